// The editor panel's events: commands of menus, tool bar and its own queue, menu states,
// keys, drops, timers and the sidebar's call-backs.
#include <list>

#include "base/files/qv_file_path.h"
#include "editor/app/find_replace_dialog.h"
#include "editor/app/qv_text_editor.h"
#include "editor/buffer/qv_scintilla.h"
#include "gui/widgets/base_widget/clipboard/qv_clipboard_data_object.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_menu_bar.h"
#include "gui/widgets/sidebar/sidebar_indicator_widget.h"
#include "gui/widgets/sidebar/sidebar_widget.h"

using textEditorAction::act_type;
namespace panelEventIds = qvTextEditor;

void cQvTextEditor::on_commandEvent(long id)
{
    using namespace qvTextEditor;  // the command ids
    if (id >= id_first_recent_file && id <= id_last_recent_file) {
        const std::string file =
            settings.getRecentFile(static_cast<size_t>(id - id_first_recent_file));
        if (!file.empty())
            static_cast<void>(openFile(file, false, true, -1));
        return;
    }
    if (id >= id_first_user_entry) {
        cQvTextEditorAction chosen(act_type::act_user_entry_selected,
                                   static_cast<long long>(id - id_first_user_entry));
        static_cast<void>(executeCallBackAction(chosen));
        return;
    }
    const qvScintillaConfiguration::cMenuActivationFlag& flags = settings.menuActivation;
    switch (id) {
    case id_run_pending_action: {
        cQvTextEditorAction pending = pendingAction;
        pendingAction = cQvTextEditorAction();
        static_cast<void>(executeAction(pending));
        updateMenuActivation();
        break;
    }
    case id_update_menus:
        updateMenuActivationIml();
        break;
    case id_send_close_editor: {
        cQvTextEditorAction close(act_type::act_close_editor);
        static_cast<void>(executeCallBackAction(close));
        break;
    }
    case id_focus_buffer:
        if (cQvScintilla* buffer = getCurrentScintillaPage())
            static_cast<void>(buffer->boxSizerVirtualSetFocusToWidget());  // best effort
        break;
    case id_open_file:
    case id_recent_files:
        openFileDialog();
        break;
    case id_save_file:
        static_cast<void>(saveFile(""));
        break;
    case id_save_file_as:
        static_cast<void>(saveFileAsDialog());
        break;
    case id_new_file:
        openNewFileEditor();
        break;
    case id_find_in_file:
        static_cast<void>(executeAction(flagNotebookMode ? act_type::act_show_find_bar_all_files
                                                         : act_type::act_show_find_bar));
        break;
    case id_show_message_logger:
        static_cast<void>(executeAction(act_type::act_show_message_logger));
        break;
    case id_exit:
        if (executeAction(act_type::act_query_close)) {
            cQvTextEditorAction close(act_type::act_close_editor);
            static_cast<void>(executeCallBackAction(close));
        }
        break;
    case id_undo:
    case id_redo:
    case id_cut:
    case id_copy:
    case id_paste:
        static_cast<void>(executeAction(
            static_cast<act_type>(act_type::act_undo + static_cast<uint32_t>(id - id_undo))));
        break;
    case id_find_next:
    case id_find_previous: {
        cQvTextEditorAction search(id == id_find_next ? act_type::act_find_next
                                                      : act_type::act_find_previous);
        if (findReplaceBar != nullptr)
            findReplaceBar->executeAction(search);
        else
            static_cast<void>(executeAction(search));
        break;
    }
    case id_find_and_replace:
        static_cast<void>(executeAction(flagNotebookMode ? act_type::act_show_replace_bar_all_files
                                                         : act_type::act_show_replace_bar));
        break;
    case id_read_only:
        static_cast<void>(executeAction(flags.flagReadOnly ? act_type::act_clear_read_only
                                                           : act_type::act_set_read_only));
        break;
    case id_fold:
        static_cast<void>(executeAction(act_type::act_fold_all));
        break;
    case id_unfold:
        static_cast<void>(executeAction(act_type::act_unfold_all));
        break;
    case id_attach_to_tabs: {
        cQvTextEditorAction attach(act_type::act_attach_to_tabs);
        static_cast<void>(executeCallBackAction(attach));
        break;
    }
    case id_show_end_of_line:
        static_cast<void>(executeAction(flags.flagViewEndOfLine ? act_type::act_hide_end_of_line
                                                                : act_type::act_show_end_of_line));
        break;
    case id_convert_eol_windows:
        static_cast<void>(executeAction(act_type::act_convert_eol_windows));
        break;
    case id_convert_eol_mac:
        static_cast<void>(executeAction(act_type::act_convert_eol_mac));
        break;
    case id_convert_eol_linux:
        static_cast<void>(executeAction(act_type::act_convert_eol_linux));
        break;
    case id_uppercase:
        static_cast<void>(executeAction(act_type::act_to_uppercase));
        break;
    case id_lowercase:
        static_cast<void>(executeAction(act_type::act_to_lowercase));
        break;
    case id_show_whitespace:
        static_cast<void>(executeAction(flags.flagViewWhitespace ? act_type::act_hide_whitespace
                                                                 : act_type::act_show_whitespace));
        break;
    case id_define_font:
        static_cast<void>(executeAction(act_type::act_choose_font));
        break;
    default:
        gtkQvWidget::on_commandEvent(id);
        break;
    }
}

void cQvTextEditor::updateMenuActivationIml()
{
    using namespace qvTextEditor;  // the command ids
    const qvScintillaConfiguration::cMenuActivationFlag& flags = settings.menuActivation;
    cQvScintilla* buffer = getCurrentScintillaPage();
    const bool textPage = flags.activePage == 1 && buffer != nullptr;
    if (!textPage)
        static_cast<void>(executeAction(act_type::act_hide_find_bar));
    const bool barFree = findReplaceBar == nullptr || !findReplaceBar->checkBarIsShown();
    const bool named = textPage && !buffer->getFileName().empty();
    const bool saveable = named && buffer->GetModify();
    if (menuBar != nullptr) {
        const bool searchText = !settings.findReplace.dialog.currentSearchText.empty();
        const std::pair<long, bool> states[] = {
            {id_undo, flags.flagCanUndo},
            {id_redo, flags.flagCanRedo},
            {id_copy, flags.flagHasSelection},
            {id_uppercase, flags.flagHasSelection},
            {id_lowercase, flags.flagHasSelection},
            {id_paste, flags.flagCanPaste},
            {id_cut, !flags.flagReadOnly && flags.flagHasSelection},
            {id_save_file, saveable},
            {id_save_file_as, true},
            {id_find_next, searchText},
            {id_find_previous, searchText},
            {id_read_only, named},
            {id_show_end_of_line, true},
            {id_show_whitespace, true},
            {id_find_in_file, barFree},
            {id_find_and_replace, barFree},
        };
        for (const auto& [id, enabled] : states)
            menuBar->enableMenuEntry(id, textPage && enabled);
        menuBar->checkMenuEntry(id_read_only, textPage && flags.flagReadOnly);
        menuBar->checkMenuEntry(id_show_end_of_line, textPage && flags.flagViewEndOfLine);
        menuBar->checkMenuEntry(id_show_whitespace, textPage && flags.flagViewWhitespace);
    }
    if (toolBar != nullptr) {
        toolBar->enableButton(id_save_file, textPage && saveable);
        toolBar->enableButton(id_save_file_as, textPage);
        toolBar->enableButton(id_unfold, textPage && !flags.flagAllFoldsExpanded);
        toolBar->enableButton(id_fold, textPage && !flags.flagAllFoldsCollapsed);
        toolBar->enableButton(id_find_in_file, textPage && barFree);
    }
}

// ---- keys ------------------------------------------------------------------------------------

bool cQvTextEditor::on_keyDown(qvSystemSettings::key_code_type key, const std::string& text)
{
    static_cast<void>(handleKeyDownFromParent(key, text));
    return true;
}

bool cQvTextEditor::on_keyUp(qvSystemSettings::key_code_type, const std::string&, bool)
{
    return true;
}

bool cQvTextEditor::handleKeyDownFromParent(qvSystemSettings::key_code_type key,
                                            const std::string& text)
{
    if (key == qvSystemSettings::key_f3) {
        static_cast<void>(executeAction(act_type::act_find_bar_next));
        return true;
    }
    if (key == qvSystemSettings::key_shift_f3) {
        static_cast<void>(executeAction(act_type::act_find_bar_previous));
        return true;
    }
    if (key == qvSystemSettings::key_escape) {
        static_cast<void>(executeAction(act_type::act_hide_bars));
        return true;
    }
    const long long character = editorBars::singleCharacter(text);
    if (character != 0 && (key == qvSystemSettings::key_ctrl || checkCtrlIsDown()))
        return ctrlAndKeyPressed(static_cast<int>(character));
    return false;
}

bool cQvTextEditor::ctrlAndKeyPressed(int character)
{
    using namespace qvTextEditor;  // the command ids
    switch (character) {
    case 'F':
    case 'f':
        on_commandEvent(id_find_in_file);
        return true;
    case 'G':
    case 'g':
        static_cast<void>(executeAction(act_type::act_show_goto_bar));
        return false;
    case 'H':
    case 'h':
        on_commandEvent(id_find_and_replace);
        return true;
    case 'N':
    case 'n':
        on_commandEvent(id_new_file);
        return true;
    case 'O':
    case 'o':
        openFileDialog();
        return true;
    case 'Q':
    case 'q':
        // The exit flow of "Exit", once the key's handling has returned: unsaved files are
        // asked about first, and the host may remove the editor on act 107.
        insertCommandEvent(id_exit);
        return true;
    case 'S':
    case 's':
        static_cast<void>(executeAction(act_type::act_save_current_file));
        return true;
    default:
        return false;
    }
}

// ---- drops and timers ------------------------------------------------------------------------

bool cQvTextEditor::on_drop(int, int, const std::string& format, const char* data, unsigned size)
{
    const std::vector<std::string> formats = qvClipboardDataObject::get_file_name_dnd_format_str();
    if (std::find(formats.begin(), formats.end(), format) == formats.end())
        return false;
    std::list<std::string> files;
    if (data == nullptr ||
        !qv3::cQvFilePath::parseStringDefiningFileNames(std::string(data, size), files))
        return true;
    if (!flagNotebookMode) {
        static_cast<void>(openFile(files.front(), false, false, -1));
        return true;
    }
    for (const std::string& file : files)
        static_cast<void>(openFile(file, false, false, -1));
    return true;
}

void cQvTextEditor::on_timerEvent(long id)
{
    if (id == panelEventIds::id_timer_background_styling) {
        const double load = cpuLoadEstimate ? cpuLoadEstimate() : cpuLoad.estimate();
        if (load < 0.02)
            static_cast<void>(executeAction(act_type::act_style_in_background));
        return;
    }
    if (id == panelEventIds::id_timer_check_files) {
        static_cast<void>(executeAction(act_type::act_check_files_on_disk));
        return;
    }
    gtkQvWidget::on_timerEvent(id);
}

// ---- sidebar ---------------------------------------------------------------------------------

void cQvTextEditor::relayoutAndRaise()
{
    updateLayout();
    raiseSideBar();
}

void cQvTextEditor::sidebarWidgetVirtualSidebarShown(bool shown)
{
    if (sidebar == nullptr)
        return;
    sidebar->setFlagIndicatorCanBeDragged(!shown);
    raiseSideBar();
}

void cQvTextEditor::sidebarWidgetVirtualIndicatorClicked(unsigned page)
{
    if (sidebar == nullptr)
        return;
    static_cast<void>(sidebar->switchToPage(page));
    sidebar->showHiddenWidget(true);
}

void cQvTextEditor::sidebarWidgetVirtualIndicatorClicked()
{
    if (sidebar != nullptr)
        sidebar->showHiddenWidget(true);
}

void cQvTextEditor::sidebarWidgetVirtualIndicatorMoved()
{
    if (sidebar == nullptr)
        return;
    sidebar->indicatorMoved();
    raiseSideBar();
}

void cQvTextEditor::sidebarWidgetVirtualIndicatorEntered()
{
    if (sidebar != nullptr)
        sidebar->showHiddenWidget(false);
}

void cQvTextEditor::sidebarWidgetVirtualTemporaryButtonHit()
{
    if (sidebar == nullptr)
        return;
    sidebar->temporaryButtonHit();
    relayoutAndRaise();
}

void cQvTextEditor::sidebarWidgetVirtualPermanentButtonHit()
{
    if (sidebar == nullptr)
        return;
    sidebar->permanentButtonHit();
    relayoutAndRaise();
}

void cQvTextEditor::sidebarWidgetVirtualCloseButtonHit()
{
    if (sidebar == nullptr)
        return;
    if (sidebar->getSidebarStyle() !=
        sidebarWidgetConfiguration::style_permanent_left_owner_closes) {
        sidebar->closeButtonHit();
        updateLayout();
    }
    raiseSideBar();
}

void cQvTextEditor::sidebarWidgetVirtualStyleChanged()
{
    if (sidebar == nullptr)
        return;
    // A permanent sidebar is a column of the panel; an auto-hidden one slides over the
    // buffers and lives in the widget that holds them.
    gtkQvWidget* home = this;
    if (!settings.sidebar.checkGuiUsePermanentSidebar()) {
        if (notebookHolder != nullptr)
            home = notebookHolder;
        else if (notebook != nullptr)
            home = notebook;
        else if (singlePage != nullptr)
            home = singlePage;
    }
    if (sidebar->getParentWidgetPtr() != home)
        sidebar->reparentWidget(home);
    if (home == this)
        sidebar->showHiddenWidget(true);
    relayoutAndRaise();
}

void cQvTextEditor::sidebarWidgetVirtualResized()
{
    if (sidebar != nullptr)
        updateLayout();
}

bool cQvTextEditor::sidebarWidgetVirtualCheckSidebarCanBeClosed()
{
    return indicatorBar == nullptr || !indicatorBar->checkMouseIsOverWidget();
}
