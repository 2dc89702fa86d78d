#include "editor/buffer/qv_scintilla.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "base/files/qv_file_path.h"
#include "editor/buffer/qv_scintilla_code_completion.h"
#include "editor/lexers/dynamic_library_impl.h"
#include "gui/widgets/base_widget/core/qv_global_event_timer.h"
#include "gui/widgets/base_widget/dialogs/qv_open_multiple_files_dialog.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"

using textEditorAction::act_type;

namespace qvScintilla
{

cDiskStamp cDiskStamp::of(const std::string& path)
{
    cDiskStamp stamp;
    struct stat status
    {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return stamp;
    stamp.seconds = status.st_mtim.tv_sec;
    stamp.nanoseconds = status.st_mtim.tv_nsec;
    stamp.size = status.st_size;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    return stamp;
}

}  // namespace qvScintilla

namespace
{

// Seconds of the file's last write; 0 when it cannot be read (no file).
int lastWriteSecondsOf(const std::string& path)
{
    return static_cast<int>(qvScintilla::cDiskStamp::of(path).seconds);
}

}  // namespace

cQvScintilla::cQvScintilla(gtkQvWidget* parent, cQvTextEditorVirtual& owner,
                           cQvScintillaConfiguration& settings)
    : cQvScintillaStyles(parent, owner), editorSettings(&settings)
{
    createScintilla();
}

cQvScintilla::~cQvScintilla() = default;

qvScintillaConfiguration::cFindReplaceConfiguration& cQvScintilla::individualFindReplaceConf()
{
    return individualFindReplace != nullptr ? *individualFindReplace : editorSettings->findReplace;
}

qvScintillaConfiguration::cMenuActivationFlag& cQvScintilla::individualMenuActivation()
{
    return individualMenuActivationRecord != nullptr ? *individualMenuActivationRecord
                                                     : editorSettings->menuActivation;
}

std::string cQvScintilla::getShortFileName() const
{
    return fileName.empty() ? std::string() : qv3::cQvFilePath(fileName).fileName();
}

// ---- Reports ---------------------------------------------------------------------------------

void cQvScintilla::report(cQvTextEditorAction& action)
{
    owner.textEditorVirtualExecuteCallBackAction(action);
}

void cQvScintilla::reportMessage(const std::string& text, const std::string& name, int level)
{
    cQvTextEditorAction action(act_type::act_status_message, text, name, level);
    report(action);
}

void cQvScintilla::reportWithName(uint32_t act, const std::string& name)
{
    cQvTextEditorAction action(act, name, static_cast<long long>(uniqueId));
    report(action);
}

// ---- Set-up and clearing -------------------------------------------------------------------

bool cQvScintilla::createScintilla()
{
    resetSearch();
    clearEditorForced();
    configurationChanged();
    setFlagRedoUndoEnabled(false);
    // These keys then arrive as unconsumed keys and run the buffer's own undo and redo.
    const int control = SCMOD_CTRL;
    const int controlShift = SCMOD_CTRL | SCMOD_SHIFT;
    CmdKeyClear('Z', control);
    CmdKeyClear('Y', control);
    CmdKeyClear('U', control);
    CmdKeyClear('L', control);
    CmdKeyClear('Y', controlShift);
    CmdKeyClear('U', controlShift);
    CmdKeyClear('L', controlShift);
    return true;
}

bool cQvScintilla::clearEditorForced()
{
    SetReadOnly(false);
    ClearAll();
    fileName.clear();
    lastWriteTime = 0;
    diskStamp = {};
    setLexerMode(1, 0);
    codeCompletion = nullptr;
    ClearDocumentStyle();
    StartStyling(0, 255);
    SetScrollWidth(100);
    SetScrollWidthTracking(true);
    EmptyUndoBuffer();
    SetSavePoint();
    reportWithName(act_type::act_file_name_changed, "");
    updateMenuItemActivation(false);
    changeBarHistory.clear();
    MarkerDeleteAll(qvScintilla::marker_unsaved_change);
    MarkerDeleteAll(qvScintilla::marker_saved_change);
    flagAllFoldsExpanded = true;
    flagAllFoldsCollapsed = false;
    SetEOLMode(SC_EOL_CRLF);
    return true;
}

bool cQvScintilla::checkCanBeRemoved(bool ask, const std::string& text)
{
    if (!GetModify() || GetLength() <= 0)
        return true;
    if (ask) {
        cQvTextEditorAction action(act_type::act_ask_save_one, text, fileName,
                                   static_cast<long long>(uniqueId));
        report(action);
    }
    return false;
}

bool cQvScintilla::clearEditor()
{
    flagUpdateMenuActivation = false;
    if (GetModify() && GetLength() > 0) {
        pendingAction = cQvTextEditorAction(act_type::act_pending_clear);
        checkCanBeRemoved(true, "");
        flagUpdateMenuActivation = true;
        return false;
    }
    const bool result = clearEditorForced();
    flagUpdateMenuActivation = true;
    updateMenuItemActivation(false);
    return result;
}

// ---- Opening ---------------------------------------------------------------------------------

bool cQvScintilla::checkIsSameFile(const std::string& path) const
{
    if (fileName.empty())
        return false;
    const qvScintilla::cDiskStamp mine = qvScintilla::cDiskStamp::of(fileName);
    const qvScintilla::cDiskStamp theirs = qvScintilla::cDiskStamp::of(path);
    if (mine.inode != 0 && theirs.inode != 0)
        return mine.device == theirs.device && mine.inode == theirs.inode;
    return qv3::cQvFilePath(path).name() == fileName;
}

bool cQvScintilla::checkBufferHasFocus() const
{
    if (scintilla == nullptr)
        return false;
    GtkWidget* component = GTK_WIDGET(scintilla);
    GtkWidget* window = gtk_widget_get_toplevel(component);
    if (!GTK_IS_WINDOW(window) || !gtk_window_is_active(GTK_WINDOW(window)))
        return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    return focus != nullptr && (focus == component || gtk_widget_is_ancestor(focus, component));
}

int cQvScintilla::completionStoreId() const
{
    return codeCompletion != nullptr ? static_cast<int>(codeCompletion->identifier) : -1;
}

bool cQvScintilla::openFile(const std::string& path, bool readOnly, int completionId)
{
    const qv3::cQvFilePath file(path);
    if (!file.exists())
        return false;
    flagUpdateMenuActivation = false;
    if (!checkIsSameFile(path) && GetModify() && GetLength() > 0) {
        pendingAction = cQvTextEditorAction(act_type::act_pending_open_file, path,
                                            readOnly ? 1LL : 0LL, completionId);
        checkCanBeRemoved(true, "");
        flagUpdateMenuActivation = true;
        return false;
    }
    return openFileForced(path, readOnly, completionId);
}

bool cQvScintilla::openFileForced(const std::string& path, bool readOnly, int completionId)
{
    const qv3::cQvFilePath file(path);
    // The open file under another spelling keeps the name it was opened with.
    const bool reload = checkIsSameFile(path);
    const std::string name = reload ? fileName : file.name();
    bool mustLoad = true;
    if (reload) {
        saveViewPort();
        const qvScintilla::cDiskStamp now = qvScintilla::cDiskStamp::of(name);
        if (now == diskStamp)
            mustLoad = false;
        else
            clearEditorForced();
    } else {
        clearEditorForced();
    }
    fileName = name;
    const qvScintilla::cDiskStamp stamp = qvScintilla::cDiskStamp::of(fileName);
    diskStamp = stamp;
    lastWriteTime = static_cast<int>(stamp.seconds);
    const qv3::cQvFilePath named(fileName);
    if (completionId < 0)
        defineLexerMode(named.fileName(), named.extensionLowerCase());
    else
        setCodeCompletion(completionId);
    bool result = true;
    if (mustLoad)
        result = LoadFile(fileName);
    if (!mustLoad || result) {
        defineLineNumberMarginWidth();
        if (named.checkIsReadOnly()) {
            reportMessage("The file \"%%\" can't be edited (read-only).", fileName, 4);
            SetReadOnly(true);
        } else if (mustLoad && getFlagFileHasZeroBytes()) {
            // Saving would write the text back as UTF-8 and lose what the zero bytes held.
            reportMessage("The file \"%%\" can't be edited (it holds zero bytes).", fileName, 4);
            SetReadOnly(true);
        } else if (!mustLoad && getFlagFileHasZeroBytes()) {
            SetReadOnly(true);
        } else {
            SetReadOnly(readOnly);
        }
        if (reload)
            restoreViewPort();
        if (getFlagInhomogeneousEolCharacters())
            logger().warnMsg("The file \"" + fileName +
                             "\" has inhomogeneous end of line characters.");
    }
    flagUpdateMenuActivation = true;
    reportWithName(act_type::act_file_name_changed, fileName);
    if (!reload)
        reportWithName(act_type::act_file_opened, fileName);
    updateMenuItemActivation(false);
    return result;
}

bool cQvScintilla::openTextString(const std::string& text, const std::string& extension)
{
    flagUpdateMenuActivation = false;
    if (GetModify() && GetLength() > 0) {
        pendingAction = cQvTextEditorAction(act_type::act_pending_open_text, text, extension);
        checkCanBeRemoved(true, "");
        flagUpdateMenuActivation = true;
        return false;
    }
    return openTextStringForced(text, extension);
}

bool cQvScintilla::openTextStringForced(const std::string& text, const std::string& extension)
{
    clearEditorForced();
    fileName.clear();
    lastWriteTime = 0;
    diskStamp = {};
    SetSavePoint();
    AddText(text);
    defineLexerMode("a" + extension, extension);
    flagUpdateMenuActivation = true;
    reportWithName(act_type::act_file_name_changed, "unsaved" + extension);
    updateMenuItemActivation(false);
    return true;
}

void cQvScintilla::setCodeCompletion(int id)
{
    if (codeCompletion != nullptr && static_cast<int>(codeCompletion->identifier) == id) {
        setLexerMode(0, 0);
        return;
    }
    cQvTextEditorAction action(act_type::act_completion_store_needed,
                               static_cast<long long>(uniqueId), static_cast<long long>(id));
    report(action);
}

void cQvScintilla::setCodeCompletion(const cQvScintillaCodeCompletion* store)
{
    if (store != nullptr) {
        setLexerMode(1, 0);
        if (store->stylingMode == 1)
            setLexerMode(0, 0);
    }
    codeCompletion = store;
}

// ---- Saving ----------------------------------------------------------------------------------

bool cQvScintilla::saveFileImpl(const std::string& path)
{
    if (!SaveFile(path)) {
        logger().errorMsg("Failed to save file \"" + path + "\".");
        reportMessage("Failed to save file \"%%\".", path, 2);
        return false;
    }
    changeBarMarkAsSaved();
    if (path != fileName) {
        fileName = path;
        if (codeCompletion == nullptr) {
            const qv3::cQvFilePath named(fileName);
            defineLexerMode(named.fileName(), named.extensionLowerCase());
        }
        reportWithName(act_type::act_file_name_changed, fileName);
    }
    diskStamp = qvScintilla::cDiskStamp::of(fileName);
    lastWriteTime = static_cast<int>(diskStamp.seconds);
    updateMenuItemActivation(false);
    return true;
}

bool cQvScintilla::saveFile(const std::string& path)
{
    if (!path.empty() && path != fileName) {
        const bool result = saveFileImpl(path);
        reportWithName(act_type::act_file_name_changed, fileName);
        return result;
    }
    if (!GetModify())
        return true;
    if (saveFileImpl(fileName)) {
        updateMenuItemActivation(false);
        return true;
    }
    saveFileAsDialog();
    return false;
}

bool cQvScintilla::saveFileAsDialog()
{
    qv3::qvDialogBoxes::cOpenMultipleFilesDialog request;
    request.flagOpenExisting = false;
    request.flagMultiple = false;
    request.flagDirectory = false;
    request.title = "Save File As";
    if (!fileName.empty()) {
        request.folder = qv3::cQvFilePath(fileName).getParentPath().name();
        request.fileName = qv3::cQvFilePath(fileName).fileName();
    } else if (!editorSettings->lastSaveDirectory.empty()) {
        request.folder = editorSettings->lastSaveDirectory;
    } else if (!editorSettings->lastOpenDirectory.empty()) {
        request.folder = editorSettings->lastOpenDirectory;
    } else {
        request.folder = "~";
    }
    if (!openMultipleExistingFilesDialog(request) || request.fileNames.empty())
        return false;
    const std::string chosen = request.fileNames.front();
    editorSettings->lastSaveDirectory = qv3::cQvFilePath(chosen).getParentPath().name();
    return saveFileImpl(chosen);
}

// ---- Changes on disk -------------------------------------------------------------------------

void cQvScintilla::markModifiedByDisk()
{
    if (!GetModify())
        AddUndoAction(qvScintilla::disk_change_undo_token, 0);
}

bool cQvScintilla::checkIfFileChangedOnDisk()
{
    if (fileName.empty() || lastWriteTime <= 0)
        return false;
    const qvScintilla::cDiskStamp now = qvScintilla::cDiskStamp::of(fileName);
    if (now.seconds == 0 || now == diskStamp)
        return false;
    // Older than what was loaded (a file put back from a backup) counts as a change too.
    markModifiedByDisk();
    return true;
}

bool cQvScintilla::checkIfFileDoesNoLongerExist()
{
    if (fileName.empty() || lastWriteTime <= 0 || lastWriteSecondsOf(fileName) != 0)
        return false;
    markModifiedByDisk();
    return true;
}

bool cQvScintilla::checkIfAnyFileChangedOnDisk()
{
    const qv3::cQvGlobalEventTimer& timer = systemSettings();
    if (timer.getFlagContextMenuIsShown() || timer.getFlagDialogIsShown())
        return false;
    if (checkIfFileDoesNoLongerExist()) {
        reportWithName(act_type::act_file_missing, fileName);
        return true;
    }
    if (checkIfFileChangedOnDisk()) {
        reportWithName(act_type::act_file_changed, fileName);
        return true;
    }
    return false;
}

void cQvScintilla::updateLastWriteTime()
{
    if (fileName.empty())
        return;
    diskStamp = qvScintilla::cDiskStamp::of(fileName);
    lastWriteTime = static_cast<int>(diskStamp.seconds);
}

// ---- Language ----------------------------------------------------------------------------------

void cQvScintilla::defineLexerMode(const std::string& name, const std::string& extension)
{
    if (name.empty())
        return;
    const unsigned candidate = checkLibraryForAvailableLexer(name, extension);
    if (candidate != 1) {
        logger().debugMsg("Lexer mode : loaded from db.");
        setLexerMode(candidate, 0);
        return;
    }
    const auto oneOf = [&](std::initializer_list<const char*> extensions) {
        return std::any_of(extensions.begin(), extensions.end(),
                           [&](const char* e) { return extension == e; });
    };
    unsigned mode = 1;
    unsigned variant = 0;
    const char* text = nullptr;
    if (editorSettings->checkIsSpiceExtension(extension)) {
        mode = qvScintilla::spice_lexer_mode;
        text = "Lexer mode : spice.";
    } else if (extension == ".upf") {
        mode = qvScintilla::upf_lexer_mode;
        text = "Lexer mode : upf.";
    } else if (oneOf({".h", ".hpp", ".hxx", ".cpp", ".cxx", ".c", ".cc", ".hh", ".ipp", ".mm",
                      ".ino", ".sma"})) {
        mode = 3;
        text = "Lexer mode : C.";
    } else if (oneOf({".va", ".vla"})) {
        mode = 56;
        text = "Lexer mode : verilog.";
    } else if (oneOf({".vhdl", ".hdl", ".hdla"})) {
        mode = 64;
        text = "Lexer mode : vhdl.";
    } else if (extension == ".py") {
        mode = 2;
        text = "Lexer mode : Python.";
    } else if (oneOf({".tcl", ".tk"})) {
        mode = 25;
        text = "Lexer mode : Tcl.";
    } else if (name == "CMakeLists.txt" || name == "CMakeCache.txt") {
        mode = 80;
        text = "Lexer mode : Cmake.";
    } else if (extension == ".xml") {
        mode = 5;
        text = "Lexer mode : xml.";
    } else if (oneOf({".m", ".matlab", ".octave"})) {
        mode = 32;
        text = "Lexer mode : matlab.";
    } else if (oneOf({".jad", ".java", ".pde"})) {
        mode = 3;
        variant = 1;
        text = "Lexer mode : cpp.";
    } else if (lexerMode == 1) {
        text = "Lexer mode : undefined.";
    } else {
        mode = lexerMode;
        text = "Lexer mode : undefined. Reusing previous Lexer.";
    }
    logger().debugMsg(text);
    setLexerMode(mode, variant);
}

std::string cQvScintilla::chooseLexerLibrary()
{
    const std::string builtIn = qv3::dynamicLibrary::built_in_name;
    const std::string& setting = editorSettings->lexerLibraryPath;
    if (setting.empty())
        return builtIn;
    qv3::cQvFilePath folder(setting);
    if (!folder.isAbsolutePath()) {
        logger().warnMsg("The lexer library folder \"" + setting +
                         "\" is not absolute; the built-in lexers are used.");
        return builtIn;
    }
    if (!folder.isDirectory())
        folder.directoryUp();
    const std::string library =
        qv3::cQvFilePath(folder.name(), qvScintilla::lexer_library_name).name();
    struct stat status
    {};
    if (::stat(library.c_str(), &status) != 0)
        return builtIn;
    // Code loaded into the program: only from a file nobody else could have replaced.
    const bool trustedOwner = status.st_uid == 0 || status.st_uid == ::getuid();
    const bool writableByOthers = (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    bool elf = false;
    if (S_ISREG(status.st_mode)) {
        if (FILE* file = std::fopen(library.c_str(), "rb")) {
            char magic[4] = {};
            elf = std::fread(magic, 1, 4, file) == 4 && magic[0] == 0x7F && magic[1] == 'E' &&
                  magic[2] == 'L' && magic[3] == 'F';
            std::fclose(file);
        }
    }
    if (!trustedOwner || writableByOthers || !elf) {
        logger().warnMsg("The lexer library \"" + library +
                         "\" is not loaded (not a shared library, or writable by others); "
                         "the built-in lexers are used.");
        return builtIn;
    }
    return library;
}

void cQvScintilla::setLexerMode(unsigned mode, unsigned variant)
{
    if (mode != lexerMode || variant != lexerVariant) {
        lexerMode = mode;
        lexerVariant = variant;
        if (mode == qvScintilla::spice_lexer_mode || mode == qvScintilla::upf_lexer_mode)
            LoadLexerLibrary(qv3::cQvString(chooseLexerLibrary()));
        StartStyling(0, 255);
        SetLexer(static_cast<int>(mode));
    }
    if (mode == 1) {
        ClearDocumentStyle();
        configurationChanged();
    } else {
        configurationChanged();
        EnsureIsStyledToPosition(0);
    }
}

void cQvScintilla::defineSyntaxType()
{
    if (lexerMode == qvScintilla::spice_lexer_mode)
        SetPropertyStd("spicelexersyntax", "generic");
    else if (lexerMode != qvScintilla::upf_lexer_mode)
        return;
    Colourise(0, std::min(GetEndStyled(), GetLength()));
}

// ---- View, settings, menus ---------------------------------------------------------------------

void cQvScintilla::configurationChanged()
{
    const cQvScintillaConfiguration& settings = *editorSettings;
    StyleResetDefault();
    SetViewEOL(settings.flagViewEndOfLine);
    defineLineNumberMarginWidth();
    StyleSetFont(STYLE_DEFAULT, settings.textFont);
    StyleSetFont(STYLE_CALLTIP, settings.textFont);
    StyleSetFont(STYLE_LINENUMBER, settings.lineNumberFont);
    SetUseTabs(settings.flagUseTabs);
    if (settings.tabWidth >= 0)
        SetTabWidth(settings.tabWidth);
    StyleSetForeground(STYLE_DEFAULT, settings.textForeground);
    StyleSetBackground(STYLE_DEFAULT, settings.textBackground);
    StyleSetForeground(STYLE_LINENUMBER, settings.lineNumberForeground);
    StyleSetBackground(STYLE_LINENUMBER, settings.lineNumberBackground);
    if (lexerMode == qvScintilla::spice_lexer_mode || lexerMode == qvScintilla::upf_lexer_mode) {
        setSpiceStyle(settings);
        defineSyntaxType();
    }
    SetVisiblePolicy(VISIBLE_SLOP | VISIBLE_STRICT, 1);
    SetXCaretPolicy(CARET_SLOP | CARET_STRICT | CARET_EVEN, 1);
    SetYCaretPolicy(CARET_SLOP | CARET_STRICT | CARET_EVEN, 1);

    SetMarginMask(changeBarMargin, 0);
    SetMarginType(changeBarMargin, SC_MARGIN_SYMBOL);
    SetMarginWidth(changeBarMargin, 10);
    SetMarginSensitive(changeBarMargin, false);
    SetMarginMask(changeBarMargin, static_cast<int>(GetMarginMask(changeBarMargin) |
                                                    (1 << qvScintilla::marker_unsaved_change) |
                                                    (1 << qvScintilla::marker_saved_change)));
    MarkerDefine(qvScintilla::marker_unsaved_change, SC_MARK_FULLRECT, 0xFFFFFF, 0x0000FF);
    MarkerDefine(qvScintilla::marker_saved_change, SC_MARK_FULLRECT, 0xFFFFFF, 0x008000);

    SetMarginType(foldMargin, SC_MARGIN_SYMBOL);
    SetMarginMask(foldMargin, static_cast<int>(SC_MASK_FOLDERS));
    SetMarginWidth(foldMargin, 16);
    SetMarginSensitive(foldMargin, true);
    SetFoldFlags(16);
    MarkerDefine(SC_MARKNUM_FOLDEROPEN, SC_MARK_BOXMINUS, 0xFFFFFF, 0x000000);
    MarkerDefine(SC_MARKNUM_FOLDER, SC_MARK_BOXPLUS, 0xFFFFFF, 0x000000);
    MarkerDefine(SC_MARKNUM_FOLDERSUB, SC_MARK_VLINE, 0xFFFFFF, 0x000000);
    MarkerDefine(SC_MARKNUM_FOLDERTAIL, SC_MARK_LCORNER, 0xFFFFFF, 0x000000);
    MarkerDefine(SC_MARKNUM_FOLDEREND, SC_MARK_BOXPLUSCONNECTED, 0xFFFFFF, 0x000000);
    MarkerDefine(SC_MARKNUM_FOLDEROPENMID, SC_MARK_BOXMINUSCONNECTED, 0xFFFFFF, 0x000000);
    MarkerDefine(SC_MARKNUM_FOLDERMIDTAIL, SC_MARK_TCORNER, 0xFFFFFF, 0x000000);

    switch (lexerMode) {
    case 0:
        setContainerStyle(settings);
        break;
    case qvScintilla::spice_lexer_mode:
    case qvScintilla::upf_lexer_mode:
        break;
    default:
        if (setLexerStyleFromLibrary(fileName, settings))
            break;
        switch (lexerMode) {
        case 2:
            setPythonStyle(settings);
            break;
        case 3:
            setCppStyle(settings);
            if (lexerVariant == 1)
                setJavaKeywords();
            else
                setCppKeywords();
            break;
        case 5:
            setXmlStyle(settings);
            break;
        case 25:
            setTclStyle(settings);
            break;
        case 32:
            setMatlabStyle(settings);
            break;
        case 56:
            setVerilogStyle(settings);
            break;
        case 64:
            setVhdlStyle(settings);
            break;
        case 80:
            setCmakeStyle(settings);
            break;
        default:
            break;
        }
    }

    IndicatorSetStyle(11, INDIC_SQUIGGLE);
    IndicatorSetForeground(11, 0x0000FF);
    IndicatorSetUnder(11, true);
    IndicatorSetStyle(10, INDIC_ROUNDBOX);
    IndicatorSetForeground(10, 0xFF0000);
    IndicatorSetAlpha(10, 128);
    IndicatorSetUnder(10, true);
    SetIndicatorCurrent(10);
    setBraceDetectionStyle(settings.textForeground);
}

void cQvScintilla::defineLineNumberMarginWidth()
{
    const long long lines = std::max(GetLineCount(), 100LL);
    std::string sample;
    long long limit = 1;
    for (long long n = lines; n > 0; n /= 10) {
        sample += '9';
        limit *= 10;
    }
    lineNumberWidthLimit = limit;
    lineNumberMarginWidth = static_cast<int>(TextWidthStd(STYLE_LINENUMBER, sample)) + 10;
    SetMarginWidth(lineNumberMargin, lineNumberMarginWidth);
}

void cQvScintilla::updateMenuItemActivation(bool force)
{
    if (!flagUpdateMenuActivation)
        return;
    qvScintillaConfiguration::cMenuActivationFlag& record = individualMenuActivation();
    const qvScintillaConfiguration::cMenuActivationFlag before = record;
    record.activePage = 1;
    record.flagUntitled = fileName.empty();
    record.flagReadOnly = GetReadOnly();
    record.flagViewEndOfLine = GetViewEOL();
    record.flagViewWhitespace = GetViewWhiteSpace() != 0;
    record.flagModified = GetModify();
    record.flagCanUndo = CanUndo();
    record.flagCanRedo = CanRedo();
    record.flagHasSelection = GetSelectionEnd() - GetSelectionStart() > 0;
    record.flagCanPaste = CanPaste();
    record.flagAllFoldsExpanded = flagAllFoldsExpanded;
    record.flagAllFoldsCollapsed = flagAllFoldsCollapsed;
    if (force || !(record == before)) {
        cQvTextEditorAction action(act_type::act_menu_activation_changed);
        report(action);
    }
}

void cQvScintilla::saveViewPort()
{
    viewPort.caret = GetCurrentPos();
    viewPort.caretLine = LineFromPosition(viewPort.caret);
    viewPort.firstVisibleLine = GetFirstVisibleLine();
    viewPort.selectionStart = GetSelectionStart();
    viewPort.selectionEnd = GetSelectionEnd();
}

void cQvScintilla::restoreViewPort()
{
    GotoPos(std::max(viewPort.caret, 0LL));
    GotoLine(viewPort.caretLine);
    SetFirstVisibleLine(viewPort.firstVisibleLine);
    SetSelectionStart(viewPort.selectionStart);
    SetSelectionEnd(viewPort.selectionEnd);
}

void cQvScintilla::adjustViewPort(int position, int positionDelta, int line, int lineDelta)
{
    for (long long* stored : {&viewPort.caret, &viewPort.selectionStart, &viewPort.selectionEnd}) {
        if (*stored > position)
            *stored += positionDelta;
    }
    for (long long* stored : {&viewPort.caretLine, &viewPort.firstVisibleLine}) {
        if (*stored > line)
            *stored += lineDelta;
    }
}

int cQvScintilla::convertPositionToLine(unsigned position) const
{
    return static_cast<int>(LineFromPosition(position));
}

void cQvScintilla::on_MarginClick(int position, int margin)
{
    if (margin != foldMargin)
        return;
    const long long line = LineFromPosition(position);
    if ((GetFoldLevel(line) & SC_FOLDLEVELHEADERFLAG) == 0)
        return;
    ensureStyled(0, static_cast<int>(GetLength()));
    ToggleFold(line);
    if (GetFoldExpanded(line))
        flagAllFoldsCollapsed = false;
    else
        flagAllFoldsExpanded = false;
    updateMenuItemActivation(false);
}
