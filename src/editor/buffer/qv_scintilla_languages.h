// The built-in look of the stock lexers' languages: per language its lexer number, keyword
// lists, lexer properties and the colour slots of its styles. The styles layer of the buffer
// sends them; slots index the settings' colour lists (0 to 12), text_colours means the text's
// own colours.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qvScintillaLanguages
{

inline constexpr int text_colours = -1;
struct cStyleColours
{
    cStyleColours(int styleNumber, int slot)
        : style(styleNumber), foreground(slot), background(slot)
    {}
    cStyleColours(int styleNumber, int foregroundSlot, int backgroundSlot)
        : style(styleNumber), foreground(foregroundSlot), background(backgroundSlot)
    {}
    int style;
    int foreground;
    int background;
};

struct cLanguage
{
    const char* name;
    int lexer;
    std::vector<std::pair<int, std::string>> keywords;
    std::vector<std::pair<std::string, std::string>> properties;
    // The colours the editor gives the lexer's styles (styles not listed keep the default's).
    std::vector<cStyleColours> colours;
};

inline const char* const matlab0Words =
    "classdef enumeration break case catch continue else elseif end for function global "
    "if otherwise persistent return switch try while";
inline const char* const python0Words =
    "and as assert break class continue def del elif else except exec finally for from "
    "global if import in is lambda None not or pass print raise return triple try while "
    "with yield";
inline const char* const tcl2Words =
    "=@scope body class code common component configbody constructor define destructor "
    "hull import inherit itcl itk itk_component itk_initialize itk_interior itk_option "
    "iwidgets keep method private protected public";
inline const char* const vhdl1Words =
    "abs and mod nand nor not or rem rol ror sla sll sra srl xnor xor";
inline const char* const vhdl2Words =
    "left right low high ascending image value pos val succ pred leftof rightof base "
    "range reverse_range length delayed stable quiet transaction event active last_event "
    "last_active last_value driving driving_value simple_name path_name instance_name";
inline const char* const vhdl3Words =
    "now readline read writeline write endfile resolved to_bit to_bitvector to_stdulogic "
    "to_stdlogicvector to_stdulogicvector to_x01 to_x01z to_UX01 rising_edge "
    "falling_edge is_x shift_left shift_right rotate_left rotate_right resize to_integer "
    "to_unsigned to_signed std_match to_01";
inline const char* const vhdl4Words =
    "std ieee work standard textio std_logic_1164 std_logic_arith std_logic_misc "
    "std_logic_signed std_logic_textio std_logic_unsigned numeric_bit numeric_std "
    "math_complex math_real vital_primitives vital_timing";
inline const char* const vhdl5Words =
    "boolean bit character severity_level integer real time delay_length natural "
    "positive string bit_vector file_open_kind file_open_status line text side width "
    "std_ulogic std_ulogic_vector std_logic std_logic_vector X01 X01Z UX01 UX01Z "
    "unsigned signed analog electrical analog_vector electrical_vector";
inline const char* const verilog2Words =
    "integer real realtime reg inout input output electrical analog";
inline const char* const tcl0Words =
    "after append array auto_execok auto_import auto_load auto_load_index auto_qualify "
    "beep bgerror binary break case catch cd clock close concat continue dde default "
    "echo else elseif encoding eof error eval exec exit expr fblocked fconfigure fcopy "
    "file fileevent flush for foreach format gets glob global history http if incr info "
    "interp join lappend lindex linsert list llength load loadTk lrange lreplace lsearch "
    "lset lsort memory msgcat namespace open package pid pkg::create pkg_mkIndex "
    "Platform-specific proc puts pwd re_syntax read regexp registry regsub rename "
    "resource return scan seek set socket source split string subst switch tclLog "
    "tclMacPkgSearch tclPkgSetup tclPkgUnknown tell time trace unknown unset update "
    "uplevel upvar variable vwait while";
inline const char* const tcl1Words =
    "bell bind bindtags bitmap button canvas checkbutton clipboard colors console "
    "cursors destroy entry event focus font frame grab grid image Inter-client keysyms "
    "label labelframe listbox lower menu menubutton message option options pack "
    "panedwindow photo place radiobutton raise scale scrollbar selection send spinbox "
    "text tk tk_chooseColor tk_chooseDirectory tk_dialog tk_focusNext tk_getOpenFile "
    "tk_messageBox tk_optionMenu tk_popup tk_setPalette tkerror tkvars tkwait toplevel "
    "winfo wish wm";
inline const char* const tcl3Words =
    "tk_bisque tk_chooseColor tk_dialog tk_focusFollowsMouse tk_focusNext tk_focusPrev "
    "tk_getOpenFile tk_getSaveFile tk_messageBox tk_optionMenu tk_popup tk_setPalette "
    "tk_textCopy tk_textCut tk_textPaste tkButtonAutoInvoke tkButtonDown tkButtonEnter "
    "tkButtonInvoke tkButtonLeave tkButtonUp tkCancelRepeat tkCheckRadioDown "
    "tkCheckRadioEnter tkCheckRadioInvoke tkColorDialog tkColorDialog_BuildDialog "
    "tkColorDialog_CancelCmd tkColorDialog_Config tkColorDialog_CreateSelector "
    "tkColorDialog_DrawColorScale tkColorDialog_EnterColorBar "
    "tkColorDialog_HandleRGBEntry tkColorDialog_HandleSelEntry tkColorDialog_InitValues "
    "tkColorDialog_LeaveColorBar tkColorDialog_MoveSelector tkColorDialog_OkCmd "
    "tkColorDialog_RedrawColorBars tkColorDialog_RedrawFinalColor "
    "tkColorDialog_ReleaseMouse tkColorDialog_ResizeColorBars tkColorDialog_RgbToX "
    "tkColorDialog_SetRGBValue tkColorDialog_StartMove tkColorDialog_XToRgb "
    "tkConsoleAbout tkConsoleBind tkConsoleExit tkConsoleHistory tkConsoleInit "
    "tkConsoleInsert tkConsoleInvoke tkConsoleOutput tkConsolePrompt tkConsoleSource "
    "tkDarken tkEntryAutoScan tkEntryBackspace tkEntryButton1 tkEntryClosestGap "
    "tkEntryGetSelection tkEntryInsert tkEntryKeySelect tkEntryMouseSelect "
    "tkEntryNextWord tkEntryPaste tkEntryPreviousWord tkEntrySeeInsert tkEntrySetCursor "
    "tkEntryTranspose tkEventMotifBindings tkFDGetFileTypes tkFirstMenu "
    "tkFocusGroup_BindIn tkFocusGroup_BindOut tkFocusGroup_Create tkFocusGroup_Destroy "
    "tkFocusGroup_In tkFocusGroup_Out tkFocusOK tkGenerateMenuSelect tkIconList "
    "tkIconList_Add tkIconList_Arrange tkIconList_AutoScan tkIconList_Btn1 "
    "tkIconList_Config tkIconList_Create tkIconList_CtrlBtn1 tkIconList_Curselection "
    "tkIconList_DeleteAll tkIconList_Double1 tkIconList_DrawSelection tkIconList_FocusIn "
    "tkIconList_FocusOut tkIconList_Get tkIconList_Goto tkIconList_Index "
    "tkIconList_Invoke tkIconList_KeyPress tkIconList_Leave1 tkIconList_LeftRight "
    "tkIconList_Motion1 tkIconList_Reset tkIconList_ReturnKey tkIconList_See "
    "tkIconList_Select tkIconList_Selection tkIconList_ShiftBtn1 tkIconList_UpDown "
    "tkListbox tkListboxAutoScan tkListboxBeginExtend tkListboxBeginSelect "
    "tkListboxBeginToggle tkListboxCancel tkListboxDataExtend tkListboxExtendUpDown "
    "tkListboxKeyAccel_Goto tkListboxKeyAccel_Key tkListboxKeyAccel_Reset "
    "tkListboxKeyAccel_Set tkListboxKeyAccel_Unset tkListboxMotion tkListboxSelectAll "
    "tkListboxUpDown tkMbButtonUp tkMbEnter tkMbLeave tkMbMotion tkMbPost "
    "tkMenuButtonDown tkMenuDownArrow tkMenuDup tkMenuEscape tkMenuFind tkMenuFindName "
    "tkMenuFirstEntry tkMenuInvoke tkMenuLeave tkMenuLeftArrow tkMenuMotion "
    "tkMenuNextEntry tkMenuNextMenu tkMenuRightArrow tkMenuUnpost tkMenuUpArrow "
    "tkMessageBox tkMotifFDialog tkMotifFDialog_ActivateDList "
    "tkMotifFDialog_ActivateFEnt tkMotifFDialog_ActivateFList "
    "tkMotifFDialog_ActivateSEnt tkMotifFDialog_BrowseDList tkMotifFDialog_BrowseFList "
    "tkMotifFDialog_BuildUI tkMotifFDialog_CancelCmd tkMotifFDialog_Config "
    "tkMotifFDialog_Create tkMotifFDialog_FileTypes tkMotifFDialog_FilterCmd "
    "tkMotifFDialog_InterpFilter tkMotifFDialog_LoadFiles tkMotifFDialog_MakeSList "
    "tkMotifFDialog_OkCmd tkMotifFDialog_SetFilter tkMotifFDialog_SetListMode "
    "tkMotifFDialog_Update tkPostOverPoint tkRecolorTree tkRestoreOldGrab tkSaveGrabInfo "
    "tkScaleActivate tkScaleButton2Down tkScaleButtonDown tkScaleControlPress "
    "tkScaleDrag tkScaleEndDrag tkScaleIncrement tkScreenChanged tkScrollButton2Down "
    "tkScrollButtonDown tkScrollButtonDrag tkScrollButtonUp tkScrollByPages "
    "tkScrollByUnits tkScrollDrag tkScrollEndDrag tkScrollSelect tkScrollStartDrag "
    "tkScrollTopBottom tkScrollToPos tkTabToWindow tkTearOffMenu tkTextAutoScan "
    "tkTextButton1 tkTextClosestGap tkTextInsert tkTextKeyExtend tkTextKeySelect "
    "tkTextNextPara tkTextNextPos tkTextNextWord tkTextPaste tkTextPrevPara "
    "tkTextPrevPos tkTextPrevWord tkTextResetAnchor tkTextScrollPages tkTextSelectTo "
    "tkTextSetCursor tkTextTranspose tkTextUpDownLine tkTraverseToMenu "
    "tkTraverseWithinMenu";
inline const char* const vhdl0Words =
    "access after alias all architecture array assert attribute begin block body buffer "
    "bus case component configuration constant disconnect downto else elsif end entity "
    "exit file for function generate generic group guarded if impure in inertial inout "
    "is label library linkage literal loop map new next null of on open others out "
    "package port postponed procedure process pure range record register reject report "
    "return select severity shared signal subtype then to transport type unaffected "
    "units until use variable wait when while with state relation procedural equation "
    "pin coupling";
inline const char* const verilog0Words =
    "always and assign attribute begin buf bufif0 bufif1 case casex casez cmos deassign "
    "default defparam disable edge else end endattribute endcase endfunction endmodule "
    "endprimitive endspecify endtable endtask event for force forever fork function "
    "highz0 highz1 if ifnone initial join medium module large localparam macromodule "
    "nand negedge nmos nor not notif0 notif1 or parameter pmos posedge primitive pull0 "
    "pull1 pulldown pullup rcmos release repeat rnmos rpmos rtran rtranif0 rtranif1 "
    "scalared signed small specify specparam strength strong0 strong1 supply0 supply1 "
    "table task time tran tranif0 tranif1 tri tri0 tri1 triand trior trireg unsigned "
    "vectored wait wand weak0 weak1 while wire wor xnor xor";
inline const char* const verilog1Words =
    "$readmemb $readmemh $sreadmemb $sreadmemh $display $write $strobe $monitor "
    "$fdisplay $fwrite $fstrobe $fmonitor $fopen $fclose $time $stime $realtime $scale "
    "$printtimescale $timeformat $stop $finish $save $incsave $restart $input $log "
    "$nolog $key $nokey $scope $showscopes $showscopes $showvars $showvars $countdrivers "
    "$list $monitoron $monitoroff $dumpon $dumpoff $dumpfile $dumplimit $dumpflush "
    "$dumpvars $dumpall $reset $reset $reset $reset $reset $random $getpattern $rtoi "
    "$itor $realtobits $bitstoreal $setup $hold $setuphold $period $width $skew "
    "$recovery";
inline const char* const cmake0Words =
    "add_custom_command add_custom_target add_definitions add_dependencies "
    "add_executable add_library add_subdirectory add_test aux_source_directory "
    "build_command build_name cmake_minimum_required configure_file "
    "create_test_sourcelist else elseif enable_language enable_testing endforeach endif "
    "endmacro endwhile exec_program execute_process export_library_dependencies file "
    "find_file find_library find_package find_path find_program fltk_wrap_ui foreach "
    "get_cmake_property get_directory_property get_filename_component "
    "get_source_file_property get_target_property get_test_property if include "
    "include_directories include_external_msproject include_regular_expression install "
    "install_files install_programs install_targets link_directories link_libraries list "
    "load_cache load_command macro make_directory mark_as_advanced math message option "
    "output_required_files project qt_wrap_cpp qt_wrap_ui remove remove_definitions "
    "separate_arguments set set_directory_properties set_source_files_properties "
    "set_target_properties set_tests_properties site_name source_group string "
    "subdir_depends subdirs target_link_libraries try_compile try_run use_mangled_mesa "
    "utility_source variable_requires vtk_make_instantiator vtk_wrap_java "
    "vtk_wrap_python vtk_wrap_tcl while write_file";
inline const char* const cpp0Words =
    "and and_eq asm auto bitand bitor bool break case catch char class compl const "
    "const_cast continue default delete do double dynamic_cast else enum explicit export "
    "extern false float for friend goto if inline int long mutable namespace new not "
    "not_eq operator or or_eq private protected public register reinterpret_cast return "
    "short signed sizeof static static_cast struct switch template this throw true try "
    "typedef typeid typename union unsigned using virtual void volatile wchar_t while "
    "xor xor_eq FILE NULL fclose fopen exit printf strcmp strncmp abort abs acos asctime "
    "asin assert atan atexit atof atoi atol auto bool ceil chdir clock dup dup2 exit "
    "fabs floor fork fputc fputs goto size_t time_t uintmax_t uint16_t int16_t uint32_t "
    "int32_t uint64_t int64_t";
inline const char* const java0Words =
    "__int32 __int64 aggregatable allocate appobject arrays async async_uuid attribute "
    "auto_handle bindable boolean broadcast byte byte_count call_as callback char "
    "coclass code comm_status const context_handle context_handle_noserialize "
    "context_handle_serialize control cpp_quote custom decode default defaultbind "
    "defaultcollelem defaultvalue defaultvtable dispinterface displaybind dllname double "
    "dual enable_allocate encode endpoint entry enum error_status_t explicit_handle "
    "fault_status first_is float handle_t heap helpcontext helpfile helpstring "
    "helpstringcontext helpstringdll hidden hyper id idempotent ignore iid_as iid_is "
    "immediatebind implicit_handle import importlib in in_line include inout int "
    "interface last_is lcid length_is library licensed local long max_is maybe message "
    "methods midl_pragma midl_user_allocate midl_user_free min_is module ms_union native "
    "ncacn_at_dsp ncacn_dnet_nsp ncacn_http ncacn_ip_tcp ncacn_nb_ipx ncacn_nb_nb "
    "ncacn_nb_tcp ncacn_np ncacn_spx ncacn_vns_spp ncadg_ip_udp ncadg_ipx ncadg_mq "
    "ncalrpc nocode nonbrowsable noncreatable nonextensible noscript notify object odl "
    "oleautomation optimize optional out out_of_line pipe pointer_default pragma "
    "properties propget propput propputref ptr public range readonly ref represent_as "
    "requestedit restricted retval scriptable shape shared short signed size_is small "
    "source strict_context_handle string struct switch switch_is switch_type transmit_as "
    "typedef uidefault union unique unsigned user_marshal usesgetlasterror uuid v1_enum "
    "vararg version void wchar_t wire_marshal wstring";

// Every language, built on each call (a refresh of the settings is rare).
inline std::vector<cLanguage> editorLanguages()
{
    const std::vector<std::pair<std::string, std::string>> cppProperties = {
        {"fold", "1"},         {"fold.html", "1"},         {"fold.comment", "1"},
        {"fold.compact", "0"}, {"fold.preprocessor", "1"}, {"lexer.cpp.track.preprocessor", "0"}};
    const std::vector<cStyleColours> cppColours = {{0, text_colours},
                                                   {1, 11},
                                                   {2, 7},
                                                   {3, 7},
                                                   {4, 10},
                                                   {5, 0},
                                                   {6, 9, text_colours},
                                                   {7, 9, text_colours},
                                                   {8, text_colours},
                                                   {9, 8},
                                                   {10, 0, text_colours},
                                                   {11, text_colours},
                                                   {12, text_colours},
                                                   {13, text_colours},
                                                   {14, text_colours},
                                                   {15, 7, 11},
                                                   {16, text_colours},
                                                   {17, 7, 11},
                                                   {18, 7, 11},
                                                   {19, text_colours},
                                                   {20, text_colours},
                                                   {21, text_colours}};
    return {
        {"null", 1, {}, {}, {}},
        {"python",
         2,
         {{0, python0Words}},
         {{"fold", "1"},
          {"fold.comment.python", "1"},
          {"fold.quotes.python", "1"},
          {"fold.compact", "1"}},
         {{0, text_colours},
          {1, 7},
          {2, text_colours},
          {3, 9},
          {4, 9},
          {5, 0},
          {6, text_colours},
          {7, text_colours},
          {8, 12},
          {9, 12},
          {10, 0},
          {11, text_colours},
          {12, 7},
          {13, text_colours},
          {14, 0},
          {15, text_colours}}},
        {"cpp", 3, {{0, cpp0Words}}, cppProperties, cppColours},
        {"java", 3, {{0, java0Words}}, cppProperties, cppColours},
        {"xml",
         5,
         {},
         {{"fold", "1"}, {"fold.html", "1"}},
         {{1, 0},
          {2, 1},
          {3, 2},
          {4, 3},
          {5, 4},
          {6, 5},
          {7, 6},
          {8, 7},
          {9, 11},
          {11, 8},
          {12, 9},
          {13, 10},
          {14, 12},
          {15, text_colours}}},
        {"tcl",
         25,
         {{0, tcl0Words}, {1, tcl1Words}, {2, tcl2Words}, {3, tcl3Words}},
         {{"fold.comment", "1"}},
         {{0, text_colours},
          {1, 7},
          {2, 7},
          {3, 8},
          {4, 9},
          {5, 9},
          {6, 0},
          {7, text_colours},
          {8, 10},
          {9, text_colours},
          {10, text_colours},
          {11, text_colours},
          {12, 0},
          {13, 12},
          {14, 8},
          {15, 3},
          {16, text_colours},
          {17, text_colours},
          {18, text_colours},
          {19, text_colours},
          {20, 11},
          {21, 11}}},
        {"matlab",
         32,
         {{0, matlab0Words}},
         {{"fold", "1"}},
         {{1, 7}, {3, 4}, {4, 0}, {5, 9}, {8, 9}}},
        {"verilog",
         56,
         {{0, verilog0Words}, {1, verilog1Words}, {2, verilog2Words}},
         {{"fold", "1"}, {"fold.verilog.flags", "1"}, {"fold.comment", "1"}},
         {{0, text_colours},
          {1, 7},
          {2, 7},
          {3, 7},
          {4, 10},
          {5, 0},
          {6, 9},
          {7, 12},
          {8, 12},
          {9, 8},
          {10, 0},
          {11, text_colours},
          {12, text_colours},
          {19, text_colours}}},
        {"vhdl",
         64,
         {{0, vhdl0Words},
          {1, vhdl1Words},
          {2, vhdl2Words},
          {3, vhdl3Words},
          {4, vhdl4Words},
          {5, vhdl5Words}},
         {{"fold", "1"},
          {"fold.comment", "1"},
          {"fold.compact", "1"},
          {"fold.at.else", "1"},
          {"fold.at.Begin", "1"},
          {"fold.at.Parenthese", "1"}},
         {{0, text_colours},
          {1, 7},
          {2, 7},
          {3, 10},
          {4, 9},
          {5, 0},
          {6, text_colours},
          {7, text_colours},
          {8, 0},
          {9, 12},
          {10, 0},
          {11, 12},
          {12, 0},
          {13, 12},
          {14, text_colours}}},
        {"cmake",
         80,
         {{0, cmake0Words}},
         {},
         {{0, text_colours},
          {1, 7},
          {2, text_colours},
          {3, text_colours},
          {4, text_colours},
          {5, 0},
          {6, text_colours},
          {7, text_colours},
          {8, text_colours},
          {9, text_colours},
          {10, text_colours},
          {11, text_colours},
          {12, text_colours},
          {13, text_colours},
          {14, text_colours}}},
    };
}

// The language of that name ("cpp", "java", "python", ...); an empty one when unknown.
inline cLanguage editorLanguage(const std::string& name)
{
    for (cLanguage& language : editorLanguages()) {
        if (name == language.name)
            return language;
    }
    return {};
}

}  // namespace qvScintillaLanguages
