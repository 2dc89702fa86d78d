// The editor panel: construction, layout, files, requests and call-backs.
#include "editor/app/qv_text_editor.h"

#include <list>

#include "base/files/qv_file_path.h"
#include "base/logging/qv_logger.h"
#include "editor/app/find_replace_dialog.h"
#include "editor/app/goto_line_dialog.h"
#include "editor/app/qv_file_browser.h"
#include "editor/buffer/qv_scintilla.h"
#include "gui/widgets/base_widget/clipboard/qv_clipboard_data_object.h"
#include "gui/widgets/base_widget/dialogs/qv_open_multiple_files_dialog.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_menu_bar.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "gui/widgets/sidebar/sidebar_indicator_widget.h"
#include "gui/widgets/sidebar/sidebar_main_widget_sizer.h"
#include "gui/widgets/sidebar/sidebar_widget.h"

using textEditorAction::act_type;
namespace panelIds = qvTextEditor;

cQvTextEditor::cQvTextEditor(gtkQvWidget* parent, cQvScintillaConfiguration& record,
                             cQvTextEditorVirtual& panelOwner, int flags)
    : cQvTextEditorPage(parent, record), owner(panelOwner)
{
    dialogs = std::make_unique<cQvTextEditorDialogs>(this, settings, *this);
    createTextEditor(flags);
    updateLayout(100, 100);
}

cQvTextEditor::~cQvTextEditor()
{
    stopTimer(panelIds::id_timer_check_files);
    stopTimer(panelIds::id_timer_background_styling);
}

void cQvTextEditor::createTextEditor(int flags)
{
    flagNotebookMode = (flags & panelIds::flag_notebook) != 0;
    settings.findReplace.dialog.flagAllOpenFiles = flagNotebookMode;
    settings.flagUsesNotebook = flagNotebookMode;
    styleLibrary = std::make_unique<cLexerStyleLibrary>();

    registerEventHandlers(true, false, false, true, false, true);
    setWidgetLabel("cQvTextEditor");

    if ((flags & panelIds::flag_menu_bar) != 0) {
        menuBar = new gtkQvMenuBar(this);
        menuBar->showWidget();
        addMenuToMenubar();
        settings.sidebar.flagShowMenuBar = true;
        settings.sidebar.toolbarStyle = sidebarWidgetConfiguration::toolbar_permanent_top;
    } else {
        settings.sidebar.flagShowMenuBar = false;
    }
    settings.menuActivation.clear();
    insertCommandEvent(panelIds::id_update_menus);

    if (flagNotebookMode) {
        settings.sidebar.toolbarStyle = sidebarWidgetConfiguration::toolbar_permanent_top;
    } else {
        singlePage = new cQvScintillaDetached(this, settings, *this);
        auto* buffer = new cQvScintilla(singlePage, *singlePage, settings);
        buffer->SendMsg(SCI_SETCODEPAGE, SC_CP_UTF8, 0);
        singlePage->showWidget();
        singlePage->setScintilla(buffer);
        cQvTextEditorAction showLabel(act_type::act_show_file_name_label);
        singlePage->executeAction(showLabel);
        buffer->setStyleLibrary(styleLibrary.get());
    }

    toolBar = new cQvGtkBitmapButtonBar(this, true, false);
    createStatusBar();
    createToolBarButtons();
    if ((flags & panelIds::flag_tool_bar) == 0)
        settings.sidebar.toolbarStyle = sidebarWidgetConfiguration::toolbar_none;

    settings.sidebar.sidebarStyle = (flags & panelIds::flag_sidebar) != 0
                                        ? sidebarWidgetConfiguration::style_permanent_left
                                        : sidebarWidgetConfiguration::style_none;
    if (settings.sidebar.sidebarStyle != sidebarWidgetConfiguration::style_none) {
        indicatorBar = new sidebarIndicatorWidget::cBarForIndicator(this);
        sidebar = new wxSidebarWidget(this, settings.sidebar, *this, "Browser");
    }

    completionStoreCount = 0;
    updateRecentFiles("");

    insertTimerEvent(panelIds::id_timer_background_styling);
    startEventTimer(panelIds::id_timer_background_styling, 100, false);
    insertTimerEvent(panelIds::id_timer_check_files);
    startEventTimer(panelIds::id_timer_check_files, 1000, false);

    setWidgetAcceptsFileNameDrops(qvSystemSettings::dnd_both);
}

void cQvTextEditor::createToolBarButtons()
{
    struct cToolButton
    {
        const char* label;
        unsigned bitmap;
        long id;
    };
    static const cToolButton buttons[] = {
        {"Exit", 5, panelIds::id_exit},
        {"Attach To Tabs", 13, panelIds::id_attach_to_tabs},
        {"Open File", 107, panelIds::id_open_file},
        {"Recent Files", 68, panelIds::id_recent_files},
        {"Save File", 109, panelIds::id_save_file},
        {"Save File As", 110, panelIds::id_save_file_as},
        {"New File", 111, panelIds::id_new_file},
        {"Find In File", 112, panelIds::id_find_in_file},
        {"Unfold", 104, panelIds::id_unfold},
        {"Fold", 121, panelIds::id_fold},
    };
    for (const cToolButton& button : buttons)
        toolBar->pushButton(button.bitmap, qv3::cQvString(button.label), button.id);
    if (flagNotebookMode)
        toolBar->pushButton(102, qv3::cQvString("Show Message Logger"),
                            panelIds::id_show_message_logger);
    toolBar->showButton(panelIds::id_exit, false);
    toolBar->showButton(panelIds::id_attach_to_tabs, false);
    toolBar->hideWidget();
    int w = 0;
    int h = 0;
    toolBar->getWidgetMinimumSize(w, h);
    toolBar->resizeWidget(w, h + 8);
}

void cQvTextEditor::addMenuToMenubar()
{
    menuBar->pushMenu("File", panelIds::id_menu_file);
    menuBar->pushMenuEntryId(107, "Open File", "CTRL+O", panelIds::id_open_file);
    menuBar->pushMenuEntryId(109, "Save File", "CTRL+S", panelIds::id_save_file);
    menuBar->pushMenuEntryId(110, "Save File As", "", panelIds::id_save_file_as);
    menuBar->pushMenuEntryId(111, "New File", "", panelIds::id_new_file);
    menuBar->pushSeparator();
    menuBar->pushMenuEntryId(95, "Exit", "CTRL+Q", panelIds::id_exit);

    menuBar->pushMenu("Edit", panelIds::id_menu_edit);
    menuBar->pushMenuEntryId(0, "Undo", "", panelIds::id_undo);
    menuBar->pushMenuEntryId(0, "Redo", "", panelIds::id_redo);
    menuBar->pushMenuEntryId(0, "Cut", "", panelIds::id_cut);
    menuBar->pushMenuEntryId(0, "Copy", "", panelIds::id_copy);
    menuBar->pushMenuEntryId(0, "Paste", "", panelIds::id_paste);
    menuBar->pushSeparator();
    menuBar->pushMenuEntryId(0, "Uppercase", "", panelIds::id_uppercase);
    menuBar->pushMenuEntryId(0, "Lowercase", "", panelIds::id_lowercase);
    menuBar->pushSeparator();
    menuBar->pushMenuEntryId(112, "Find In File", "CTRL+F", panelIds::id_find_in_file);
    menuBar->pushMenuEntryId(0, "Find Next", "F3", panelIds::id_find_next);
    menuBar->pushMenuEntryId(0, "Find Previous", "SHIFT+F3", panelIds::id_find_previous);
    menuBar->pushMenuEntryId(230, "Find And Replace In File", "CTRL+H",
                             panelIds::id_find_and_replace);

    menuBar->pushMenu("Options", panelIds::id_menu_options);
    menuBar->pushCheckableMenuEntry("Read Only", "", panelIds::id_read_only);
    menuBar->pushCheckableMenuEntry("Show Tab And Whitespace Characters", "",
                                    panelIds::id_show_whitespace);
    menuBar->pushCheckableMenuEntry("Show End Of Line Characters", "",
                                    panelIds::id_show_end_of_line);
    menuBar->pushMenuEntryId(0, "Convert To Windows EOL Characters", "",
                             panelIds::id_convert_eol_windows);
    menuBar->pushMenuEntryId(0, "Convert To Mac EOL Characters", "", panelIds::id_convert_eol_mac);
    menuBar->pushMenuEntryId(0, "Convert To Linux EOL Characters", "",
                             panelIds::id_convert_eol_linux);
    menuBar->pushMenuEntryId(0, "Define Font", "", panelIds::id_define_font);
}

// ---- the subclass's notebook ---------------------------------------------------------------

cQvScintillaDetached* cQvTextEditor::qvTextEditorVirtualCreateNotebookPage(const qv3::cQvString&,
                                                                           bool)
{
    return nullptr;
}

cQvScintillaDetached* cQvTextEditor::qvTextEditorVirtualGetCurrentEditorPage()
{
    return nullptr;
}

void cQvTextEditor::qvTextEditorVirtualExecuteAction(cQvTextEditorAction&) {}

void cQvTextEditor::qvTextEditorVirtualSetCodeCompletionPtr(int, const cQvScintillaCodeCompletion*)
{}

void cQvTextEditor::setNotenbookPtr(cNotebook* pages, gtkQvWidget* holder)
{
    if (notebook != nullptr)
        return;
    notebook = pages;
    notebookHolder = holder;
    if (notebookHolder != nullptr)
        notebookHolder->showWidget();
    if (notebook != nullptr)
        notebook->showWidget();
    updateLayout();
    settings.flagUsesNotebook = true;
}

cQvScintilla* cQvTextEditor::getCurrentScintillaPage()
{
    if (singlePage != nullptr)
        return singlePage->getScintilla();
    cQvScintillaDetached* page = qvTextEditorVirtualGetCurrentEditorPage();
    return page != nullptr ? page->getScintilla() : nullptr;
}

// ---- layout --------------------------------------------------------------------------------

void cQvTextEditor::updateLayout(int w, int h)
{
    wxSidebarMainWidgetSizer sizer(settings.sidebar);
    sizer.spacingHorizontal = 5;
    sizer.spacingVertical = 5;
    cQvBoxSizerVirtual* main = singlePage;
    if (main == nullptr)
        main = notebookHolder;
    if (main == nullptr)
        main = notebook;
    sizer.layout(w, h, menuBar, toolBar, sidebar, main, indicatorBar);
    repositionDialogs(getCurrentScintillaPage());
    redrawRequired(true, false);
}

void cQvTextEditor::updateLayout()
{
    updateLayout(width, height);
}

void cQvTextEditor::on_size(int w, int h)
{
    updateLayout(w, h);
}

void cQvTextEditor::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
}

void cQvTextEditor::createRecentFiles()
{
    if (sidebar == nullptr)
        return;
    if (fileBrowser == nullptr) {
        fileBrowser = new cQvFileBrowser(sidebar, settings, *this);
        static_cast<void>(
            sidebar->pushBackManagedWidget(fileBrowser, panelIds::file_browser_page_label, 37));
    }
    toolBar->showButton(panelIds::id_open_file, true);
    toolBar->showButton(panelIds::id_recent_files, false);
    updateLayout();
}

void cQvTextEditor::addUserDefinedMenuEntry(unsigned index, unsigned bitmap,
                                            const std::string& label)
{
    toolBar->pushButton(bitmap, qv3::cQvString(label),
                        panelIds::id_first_user_entry + static_cast<long>(index));
    updateLayout();
}

void cQvTextEditor::addUserDefinedMenuEntry(unsigned, const char* const*, const std::string&) {}

// ---- files -----------------------------------------------------------------------------------

void cQvTextEditor::updateRecentFiles(const std::string& name)
{
    if (!name.empty())
        settings.updateRecentFiles(name);
    if (fileBrowser != nullptr) {
        fileBrowser->recentFilesChanged();
        return;
    }
    if (toolBar == nullptr)
        return;
    qv3::cQvMenuEntry menu;
    long id = panelIds::id_first_recent_file;
    for (const std::string& file : settings.recentFiles) {
        if (id > panelIds::id_last_recent_file)
            break;
        menu.pushItem(static_cast<int>(id++), qv3::cQvString(qv3::cQvFilePath(file).fileName()));
    }
    menu.pushItem(panelIds::id_recent_files, qv3::cQvString("Other ..."));
    if (auto* button = toolBar->findButton(panelIds::id_recent_files))
        button->setMenuEvents(menu);
    toolBar->enableButton(panelIds::id_recent_files, true);
    toolBar->showButton(panelIds::id_recent_files, true);
    toolBar->showButton(panelIds::id_open_file, false);
}

void cQvTextEditor::reportBadPath(const char* message, const std::string& path)
{
    static_cast<void>(printStatusBarMessage(1, message, path));
    std::string text = message;
    const size_t at = text.find("%%");
    if (at != std::string::npos)
        text.replace(at, 2, path);
    logger().errorMsg(text);
}

bool cQvTextEditor::openFile(const std::string& path, bool readOnly, bool, int completionStore)
{
    const qv3::cQvFilePath file(path);
    if (path.empty() || !file.exists()) {
        reportBadPath("The file \"%%\" doesn't exist.", path);
        return false;
    }
    if (!file.isFile()) {
        reportBadPath("The path \"%%\" is not a file.", path);
        return false;
    }
    if (notebook != nullptr) {
        cQvTextEditorAction held(act_type::act_activate_file_page, path);
        if (executeAction(held))
            return true;
        if (!addNotebookPage(file.fileName(), true))
            return false;
    }
    if (getCurrentScintillaPage() == nullptr)
        return false;
    cQvTextEditorAction open(act_type::act_open_file, path, readOnly ? 1 : 0, completionStore);
    if (executeAction(open)) {
        statusBarMessage(1, "Opened file \"%%\".", path);
        return true;
    }
    statusBarMessage(2, "Failed to open file \"%%\".", path);
    return false;
}

bool cQvTextEditor::openMultipleFiles(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return false;
    if (!flagNotebookMode)
        return openFile(paths.back(), false, false, -1);
    bool opened = false;
    for (const std::string& path : paths)
        opened = openFile(path, false, false, -1);
    return opened;
}

void cQvTextEditor::openFileDialog()
{
    const qv3::cQvFilePath current(getCurrentFileName());
    qv3::qvDialogBoxes::cOpenMultipleFilesDialog request;
    request.flagOpenExisting = true;
    request.flagMultiple = true;
    request.title = "Open File";
    if (!current.name().empty()) {
        request.folder = current.getParentPath().name();
        request.fileName = current.fileName();
    }
    static_cast<void>(openMultipleExistingFilesDialog(request));  // always true
    for (const std::string& chosen : request.fileNames)
        static_cast<void>(openFile(chosen, false, false, -1));
}

bool cQvTextEditor::saveFile(const std::string& fileName)
{
    const std::string name = fileName.empty() ? getCurrentFileName() : fileName;
    if (name.empty())
        return saveFileAsDialog();
    cQvTextEditorAction save(act_type::act_save_file, name);
    if (executeAction(save)) {
        statusBarMessage(1, "Saved file \"%%\".", name);
        return true;
    }
    statusBarMessage(2, "Failed to save file \"%%\".", name);
    return false;
}

bool cQvTextEditor::saveFileAsDialog()
{
    const qv3::cQvFilePath current(getCurrentFileName());
    qv3::qvDialogBoxes::cOpenMultipleFilesDialog request;
    request.flagOpenExisting = false;
    request.flagMultiple = false;
    request.title = "Save File As";
    if (!current.name().empty()) {
        request.folder = current.getParentPath().name();
        request.fileName = current.fileName();
    } else if (!settings.lastSaveDirectory.empty()) {
        request.folder = settings.lastSaveDirectory;
    } else if (!settings.lastOpenDirectory.empty()) {
        request.folder = settings.lastOpenDirectory;
    } else {
        request.folder = "~";
    }
    static_cast<void>(openMultipleExistingFilesDialog(request));  // always true
    if (request.fileNames.empty())
        return false;
    const std::string chosen = request.fileNames.front();
    const bool saved = saveFile(chosen);
    settings.lastSaveDirectory = qv3::cQvFilePath(chosen).getParentPath().name();
    return saved;
}

void cQvTextEditor::openNewFileEditor()
{
    if (flagNotebookMode) {
        cQvTextEditorAction add(act_type::act_new_page);
        static_cast<void>(executeAction(add));
        return;
    }
    static_cast<void>(clearEditor());
    insertCommandEvent(panelIds::id_focus_buffer);
}

bool cQvTextEditor::clearEditor()
{
    return executeAction(act_type::act_clear_editor);
}

std::string cQvTextEditor::getCurrentFileName()
{
    cQvTextEditorAction query(act_type::act_get_file_name);
    if (!executeAction(query))
        return {};
    return std::string(query.getStringArgument(0));
}

bool cQvTextEditor::addNotebookPage(const std::string& label, bool closeButton)
{
    if (notebook == nullptr)
        return false;
    const std::string text = label.empty() ? "New File" : label;
    cQvScintillaDetached* page =
        qvTextEditorVirtualCreateNotebookPage(qv3::cQvString(text), closeButton);
    if (page == nullptr || page->getScintilla() == nullptr)
        return false;
    page->getScintilla()->setStyleLibrary(styleLibrary.get());
    raiseSideBar();
    hideDialogs();
    insertCommandEvent(panelIds::id_focus_buffer);
    return true;
}

// ---- code completion -------------------------------------------------------------------------

unsigned cQvTextEditor::pushCodeCompletion(const cQvScintillaCodeCompletion& store)
{
    auto copy = std::make_unique<cQvScintillaCodeCompletion>(store);
    copy->identifier = completionStoreCount;
    copy->sortVector();
    completionStores.push_back(std::move(copy));
    return completionStoreCount++;
}

const cQvScintillaCodeCompletion* cQvTextEditor::findCodeCompletion(unsigned index) const
{
    for (const auto& store : completionStores)
        if (store->identifier == index)
            return store.get();
    return nullptr;
}

// ---- requests ------------------------------------------------------------------------------

bool cQvTextEditor::forwardAction(cQvTextEditorAction& action)
{
    if (singlePage != nullptr) {
        static_cast<void>(singlePage->executeAction(action));
        return action.flagHandled;
    }
    if (notebook != nullptr) {
        qvTextEditorVirtualExecuteAction(action);
        return action.flagHandled;
    }
    return false;
}

bool cQvTextEditor::executeAction(textEditorAction::act_type act)
{
    cQvTextEditorAction action(act);
    return executeAction(action);
}

bool cQvTextEditor::executeAction(cQvTextEditorAction& action)
{
    switch (action.commandId) {
    case act_type::act_show_find_bar_all_files:
    case act_type::act_show_replace_bar_all_files:
    case act_type::act_show_find_bar:
    case act_type::act_show_replace_bar: {
        static const int types[] = {genericFindReplaceDialog::find_in_several_files,
                                    genericFindReplaceDialog::replace_in_several_files,
                                    genericFindReplaceDialog::find_in_current_file,
                                    genericFindReplaceDialog::replace_in_current_file};
        createFindReplaceDialog(getCurrentScintillaPage(),
                                types[action.commandId - act_type::act_show_find_bar_all_files]);
        action.flagHandled = true;
        return false;
    }
    case act_type::act_show_exit_button:
        toolBar->showButton(panelIds::id_exit, action.getIntArgument(0) != 0);
        updateLayout();
        return false;
    case act_type::act_show_attach_button:
        toolBar->showButton(panelIds::id_attach_to_tabs, action.getIntArgument(0) != 0);
        updateLayout();
        return false;
    case act_type::act_hide_bars:
        hideDialogs();
        return forwardAction(action);
    case act_type::act_find_bar_previous:
    case act_type::act_find_bar_next:
        if (findReplaceBar != nullptr)
            findReplaceBar->executeAction(action);
        return false;
    case act_type::act_hide_find_bar:
        if (findReplaceBar != nullptr)
            findReplaceBar->hideHiddenWidget(true, false);
        return false;
    case act_type::act_show_line_and_position:
        if (gotoLineBar != nullptr)
            gotoLineBar->executeAction(action);
        return false;
    case act_type::act_choose_font: {
        std::string chosen = settings.textFont;
        static_cast<void>(openFontDialog(settings.textFont, chosen));  // always true
        if (chosen != settings.textFont) {
            settings.textFont = chosen;
            static_cast<void>(executeAction(act_type::act_apply_fonts));
        }
        return false;
    }
    case act_type::act_show_goto_bar:
        createGotoLineDialog(getCurrentScintillaPage());
        action.flagHandled = true;
        return false;
    case act_type::act_new_page: {
        int64_t closeButton = 1;
        static_cast<void>(action.getIntArgument(closeButton, 0));
        action.flagHandled =
            addNotebookPage(std::string(action.getStringArgument(0)), closeButton != 0);
        return action.flagHandled;
    }
    case act_type::act_open_text_string:
        if (getCurrentScintillaPage() == nullptr && notebook != nullptr)
            static_cast<void>(addNotebookPage("", true));
        return forwardAction(action);
    default:
        return forwardAction(action);
    }
}

// ---- call-backs ------------------------------------------------------------------------------

bool cQvTextEditor::executeCallBackAction(cQvTextEditorAction& action)
{
    owner.textEditorVirtualExecuteCallBackAction(action);
    return action.flagHandled;
}

void cQvTextEditor::statusBarMessage(unsigned level, const std::string& message,
                                     const std::string& argument)
{
    cQvTextEditorAction report(act_type::act_status_message, message, argument, level);
    static_cast<void>(executeCallBackAction(report));
}

void cQvTextEditor::updateMenuActivation()
{
    insertCommandEvent(panelIds::id_update_menus);
}

void cQvTextEditor::textEditorVirtualExecuteCallBackAction(cQvTextEditorAction& action)
{
    owner.textEditorVirtualExecuteCallBackAction(action);
    if (action.flagHandled)
        return;
    const uint32_t act = action.commandId;
    switch (act) {
    case act_type::act_status_message:
        static_cast<void>(printStatusBarMessage(static_cast<unsigned>(action.getIntArgument(0)),
                                                action.getStringArgument(0),
                                                action.getStringArgument(1)));
        return;
    case act_type::act_find_bar_shown:
    case act_type::act_menu_activation_changed:
        updateMenuActivation();
        return;
    case act_type::act_find_bar_hidden:
        if (checkFindReplaceDialogHasFocus()) {
            if (cQvScintilla* buffer = getCurrentScintillaPage())
                static_cast<void>(buffer->boxSizerVirtualSetFocusToWidget());  // best effort
        }
        updateMenuActivation();
        return;
    case act_type::act_goto_bar_shown:
        settings.findReplace.flagGotoBarShown = true;
        return;
    case act_type::act_goto_bar_hidden:
        if (gotoLineBar != nullptr && gotoLineBar->checkWidgetOrChildHasFocus()) {
            if (cQvScintilla* buffer = getCurrentScintillaPage())
                static_cast<void>(buffer->boxSizerVirtualSetFocusToWidget());  // best effort
        }
        settings.findReplace.flagGotoBarShown = false;
        return;
    case act_type::act_file_name_changed:
    case act_type::act_file_opened:
        updateRecentFiles(std::string(action.getStringArgument(0)));
        return;
    case act_type::act_focus_current_buffer:
        insertCommandEvent(panelIds::id_focus_buffer);
        return;
    case act_type::act_ctrl_key: {
        int64_t character = 0;
        if (action.getIntArgument(character, 0))
            action.flagHandled = ctrlAndKeyPressed(static_cast<int>(character));
        return;
    }
    case act_type::act_open_file_request:
        static_cast<void>(openFile(std::string(action.getStringArgument(0)), false, false, -1));
        return;
    case act_type::act_may_close:
        insertCommandEvent(panelIds::id_send_close_editor);
        return;
    case act_type::act_completion_store_needed: {
        int64_t pageId = 0;
        int64_t index = 0;
        if (!action.getIntArgument(pageId, 0) || !action.getIntArgument(index, 1) || index < 0)
            return;
        const cQvScintillaCodeCompletion* store = findCodeCompletion(static_cast<unsigned>(index));
        if (store == nullptr)
            return;
        if (singlePage != nullptr)
            singlePage->setCodeCompletion(store);
        else if (flagNotebookMode)
            qvTextEditorVirtualSetCodeCompletionPtr(static_cast<int>(pageId), store);
        return;
    }
    case act_type::act_open_dropped_files: {
        std::vector<std::string> files;
        for (const qv3::cQvString& file : action.stringArguments)
            files.emplace_back(file);
        if (flagNotebookMode) {
            for (const std::string& file : files)
                static_cast<void>(openFile(file, false, false, -1));
        } else if (!files.empty()) {
            static_cast<void>(openFile(files.back(), false, false, -1));
        }
        return;
    }
    case act_type::act_caret_moved:
        if (action.convertToForwardAction())
            static_cast<void>(executeAction(action));
        return;
    case act_type::act_current_files_changed:
        if (fileBrowser != nullptr)
            fileBrowser->currentFilesChanged();
        return;
    case act_type::act_reposition_bars:
        repositionDialogs(getCurrentScintillaPage());
        return;
    case act_type::act_ask_save_one:
    case act_type::act_ask_save_several:
    case act_type::act_file_missing:
    case act_type::act_file_changed:
        if (action.convertToForwardAction())
            static_cast<void>(dialogs->executeAction(action));
        return;
    // Answers that finish a pending close run once the question and whatever loop asked it
    // have returned: the close removes pages and buffers that are still on the stack.
    case act_type::act_answer_close_changed:
    case act_type::act_page_may_be_removed:
    case act_type::act_answer_save_several:
    case act_type::act_answer_discard_several:
        if (action.convertToForwardAction()) {
            pendingAction = action;
            pendingAction.flagHandled = false;
            insertCommandEvent(panelIds::id_run_pending_action);
        }
        return;
    default:
        break;
    }
    const bool forwardHere =
        (act >= act_type::act_bar_reset_search_start &&
         act <= act_type::act_bar_replace_all_in_selection) ||
        (act >= act_type::act_bar_escape && act <= act_type::act_bar_key_down) ||
        (act >= act_type::act_bar_key_page_up && act <= act_type::act_bar_key_end) ||
        (act >= act_type::act_answer_save && act <= act_type::act_answer_keep && act % 2 == 1) ||
        act == act_type::act_goto_line_request || act == act_type::act_goto_position_request;
    if (forwardHere && action.convertToForwardAction()) {
        action.flagHandled = false;
        static_cast<void>(executeAction(action));
        updateMenuActivation();
    }
}
