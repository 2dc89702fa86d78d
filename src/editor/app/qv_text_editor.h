// cQvTextEditor: the editor panel a host places in a window or a tab: menu bar (optional),
// tool bar, one page with one buffer or a notebook of pages handed over by a subclass, the
// sidebar with the file browser (optional), status line, find/replace and goto-line bars,
// file dialogs, recent files and completion word stores. It turns commands, keys, drops and
// timer ticks into editor acts, sends requests down and offers every notification to its
// owner before it acts on it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/system/cpu_load.h"
#include "editor/app/qv_scintilla_detached.h"
#include "editor/app/qv_text_editor_dialogs.h"
#include "editor/app/qv_text_editor_page.h"
#include "editor/buffer/lexer_style_library.h"
#include "editor/buffer/qv_scintilla_code_completion.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_button_bar_gtk.h"
#include "gui/widgets/base_widget/gtk/notebook/gtk_qv_notebook.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_extensions.h"

class gtkQvMenuBar;
class cQvFileBrowser;

namespace sidebarIndicatorWidget
{
class cBarForIndicator;
}

namespace qvTextEditor
{

// Creation flags.
enum creation_flag : int
{
    flag_tool_bar = 0x02,
    flag_menu_bar = 0x04,
    flag_notebook = 0x08,
    flag_sidebar = 0x10
};

// Timers, own command events, menus and commands of menu bar and tool bar.
enum id_type : long
{
    id_run_pending_action = 11204,
    id_timer_background_styling = 11205,
    id_update_menus = 11206,
    id_send_close_editor = 11207,
    id_focus_buffer = 11208,
    id_timer_check_files = 11209,
    id_menu_file = 11304,
    id_menu_edit = 11305,
    id_menu_options = 11306,
    id_open_file = 11404,
    id_save_file = 11405,
    id_save_file_as = 11406,
    id_new_file = 11407,
    id_find_in_file = 11408,
    id_show_message_logger = 11409,
    id_exit = 11410,
    id_undo = 11411,
    id_redo = 11412,
    id_cut = 11413,
    id_copy = 11414,
    id_paste = 11415,
    id_find_next = 11416,
    id_find_previous = 11417,
    id_find_and_replace = 11418,
    id_read_only = 11419,
    id_fold = 11420,
    id_unfold = 11421,
    id_attach_to_tabs = 11422,
    id_show_end_of_line = 11423,
    id_convert_eol_windows = 11424,
    id_convert_eol_mac = 11425,
    id_convert_eol_linux = 11426,
    id_uppercase = 11427,
    id_lowercase = 11428,
    id_show_whitespace = 11429,
    id_define_font = 11430,
    id_recent_files = 12005,
    id_first_recent_file = 12006,
    id_last_recent_file = 13004,
    id_first_user_entry = 13005
};

// The sidebar page of the file browser.
constexpr const char* file_browser_page_label = "File Browser";

}  // namespace qvTextEditor

// GUI thread only, but executeInteractiveCommandFromThread and the status-line print of the
// page base. The notebook, when there is one, belongs to the subclass.
class cQvTextEditor : public cQvTextEditorPage
{
public:
    using cNotebook = cQvNotebookExtensions<qv3::gtkQvNotebook>;

    // flags: qvTextEditor::creation_flag bits, fixed for the panel's life.
    cQvTextEditor(gtkQvWidget* parent, cQvScintillaConfiguration& settings,
                  cQvTextEditorVirtual& owner, int flags);
    ~cQvTextEditor() override;

    // ---- the subclass's notebook -------------------------------------------------------
    virtual cQvScintillaDetached* qvTextEditorVirtualCreateNotebookPage(const qv3::cQvString& label,
                                                                        bool closeButton);
    virtual cQvScintillaDetached* qvTextEditorVirtualGetCurrentEditorPage();
    virtual void qvTextEditorVirtualExecuteAction(cQvTextEditorAction& action);
    virtual void qvTextEditorVirtualSetCodeCompletionPtr(int pageId,
                                                         const cQvScintillaCodeCompletion* store);
    // Accepted once (the spelling is the interface's).
    void setNotenbookPtr(cNotebook* notebook, gtkQvWidget* holder);

    // ---- layout --------------------------------------------------------------------------
    void updateLayout(int width, int height);
    void updateLayout();
    // With a sidebar, once: the file browser as its page "File Browser".
    void createRecentFiles();
    void addUserDefinedMenuEntry(unsigned index, unsigned bitmap, const std::string& label);
    void addUserDefinedMenuEntry(unsigned index, const char* const* image,
                                 const std::string& label);

    // ---- files ---------------------------------------------------------------------------
    // flag has no effect; completionStore -1 lets the buffer choose by the file name.
    bool openFile(const std::string& path, bool readOnly, bool flag, int completionStore);
    // False when nothing was saved (also when the save-as dialog was cancelled).
    bool saveFile(const std::string& name);
    bool saveFileAsDialog();
    void openFileDialog();
    void openNewFileEditor();
    bool openMultipleFiles(const std::vector<std::string>& paths);
    bool clearEditor();
    std::string getCurrentFileName();
    void updateRecentFiles(const std::string& name);

    // ---- actions -------------------------------------------------------------------------
    bool executeAction(cQvTextEditorAction& action);
    bool executeAction(textEditorAction::act_type act);
    void textEditorVirtualExecuteCallBackAction(cQvTextEditorAction& action) override;
    bool executeCallBackAction(cQvTextEditorAction& action);
    // Act 74 to the owner (not to the panel's own status line).
    void statusBarMessage(unsigned level, const std::string& message, const std::string& argument);
    unsigned pushCodeCompletion(const cQvScintillaCodeCompletion& store);
    const cQvScintillaCodeCompletion* findCodeCompletion(unsigned index) const;
    void updateMenuActivation();
    void updateMenuActivationIml();
    cQvScintilla* getCurrentScintillaPage();

    // ---- events --------------------------------------------------------------------------
    void on_commandEvent(long id) override;
    void handleCommandEventEmittedFromMenubar(long id) { on_commandEvent(id); }
    void on_timerEvent(long id) override;
    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string& text) override;
    bool on_keyUp(qvSystemSettings::key_code_type key, const std::string& text, bool flag) override;
    bool handleKeyDownFromParent(qvSystemSettings::key_code_type key, const std::string& text);
    bool ctrlAndKeyPressed(int character);
    bool on_drop(int x, int y, const std::string& format, const char* data, unsigned size) override;
    void on_display() override;
    void on_size(int width, int height) override;

    // ---- sidebar -------------------------------------------------------------------------
    void sidebarWidgetVirtualSidebarShown(bool shown) override;
    void sidebarWidgetVirtualIndicatorClicked(unsigned page) override;
    void sidebarWidgetVirtualIndicatorClicked() override;
    void sidebarWidgetVirtualIndicatorMoved() override;
    void sidebarWidgetVirtualIndicatorEntered() override;
    void sidebarWidgetVirtualTemporaryButtonHit() override;
    void sidebarWidgetVirtualPermanentButtonHit() override;
    void sidebarWidgetVirtualCloseButtonHit() override;
    void sidebarWidgetVirtualStyleChanged() override;
    void sidebarWidgetVirtualResized() override;
    void sidebarWidgetVirtualResizing() override {}
    void sidebarWidgetVirtualPageChanged() override {}
    bool sidebarWidgetVirtualCheckSidebarCanBeClosed() override;
    bool sidebarWidgetVirtualOnDrop(int x, int y, const std::string& format, const char* data,
                                    unsigned size) override
    {
        return on_drop(x, y, format, data, size);
    }

    // ---- parts, for the subclass and tests ----------------------------------------------
    cQvScintillaDetached* getSinglePage() const { return singlePage; }
    cQvGtkBitmapButtonBar* getToolBar() const { return toolBar; }
    gtkQvMenuBar* getMenuBar() const { return menuBar; }
    cNotebook* getNotebook() const { return notebook; }
    cQvFileBrowser* getFileBrowser() const { return fileBrowser; }
    wxSidebarWidget* getSidebar() const { return sidebar; }
    cQvTextEditorDialogs* getDialogs() const { return dialogs.get(); }
    cLexerStyleLibrary* getStyleLibrary() const { return styleLibrary.get(); }
    const cQvTextEditorAction& getPendingAction() const { return pendingAction; }
    // The CPU-load estimate of the styling timer; tests put their own in its place.
    void setCpuLoadEstimate(std::function<double()> estimate)
    {
        cpuLoadEstimate = std::move(estimate);
    }

protected:
    void createTextEditor(int flags);
    void createToolBarButtons();
    void addMenuToMenubar();
    bool addNotebookPage(const std::string& label, bool closeButton);
    // "forward": to the single page, else to the notebook; false when neither exists.
    bool forwardAction(cQvTextEditorAction& action);
    // A failed open's message: on the status line (level 1) and in the widget's log.
    void reportBadPath(const char* message, const std::string& path);
    void relayoutAndRaise();

    cQvTextEditorVirtual& owner;
    cQvScintillaDetached* singlePage = nullptr;
    cQvGtkBitmapButtonBar* toolBar = nullptr;
    gtkQvMenuBar* menuBar = nullptr;
    cNotebook* notebook = nullptr;
    gtkQvWidget* notebookHolder = nullptr;
    sidebarIndicatorWidget::cBarForIndicator* indicatorBar = nullptr;
    cQvFileBrowser* fileBrowser = nullptr;
    std::unique_ptr<cLexerStyleLibrary> styleLibrary;
    unsigned completionStoreCount = 0;
    std::vector<std::unique_ptr<cQvScintillaCodeCompletion>> completionStores;
    cQvTextEditorAction pendingAction;
    std::unique_ptr<cQvTextEditorDialogs> dialogs;
    qv3::cCpuLoad cpuLoad;
    std::function<double()> cpuLoadEstimate;
    bool flagNotebookMode = false;
};
