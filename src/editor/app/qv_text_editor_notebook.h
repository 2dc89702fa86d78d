// cQvTextEditorNotebook: the editor's notebook mode: tabs of detachable pages, one file
// each and numbered 1, 2, 3 ... for the notebook's life, plus the "Message Logger" tab shown
// on request. It labels the tabs ("* " while modified), routes the panel's requests to the
// right pages, runs the questions before pages close and collects files changed on disk.
// Every notification goes to the panel (its call-back).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "editor/app/qv_scintilla_detached.h"
#include "editor/buffer/qv_scintilla_configuration.h"
#include "editor/buffer/qv_text_editor_virtual.h"
#include "gui/widgets/base_widget/gtk/notebook/gtk_qv_notebook.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_extensions.h"
#include "gui/widgets/sidebar/log_widget_impl.h"
#include "gui/widgets/sidebar/log_widget_impl_callback.h"

namespace qvTextEditorNotebook
{

enum command_id : long
{
    id_save_page = 11451,
    id_save_all_pages = 11452
};

constexpr const char* message_logger_label = "Message Logger";
constexpr const char* modified_mark = "* ";

}  // namespace qvTextEditorNotebook

// GUI thread only. Pages are child widgets, deleted when their tab is removed.
template <class tPage, class tSettings>
class cQvTextEditorNotebook : public cQvNotebookExtensions<qv3::gtkQvNotebook>,
                              public cQvTextEditorVirtual,
                              public wxLogWidgetImplCallback
{
public:
    cQvTextEditorNotebook(gtkQvWidget* holder, tSettings& settings, cQvTextEditorVirtual& callBack);
    ~cQvTextEditorNotebook() override;

    // ---- queries -------------------------------------------------------------------------
    tPage* getCurrentEditorPage() const { return currentEditorPage; }
    int getCurrentEditorPageIndex() const { return currentEditorPageIndex; }
    tPage* getEditorPage(int tabIndex) const;
    // tabIndex -1 for a detached page; null for an unknown id.
    tPage* getEditorPageFromId(int id, int& tabIndex) const;
    gtkQvWidget* getEditorWidgetFromId(int id) const;
    std::string getNotebookPageLabel(gtkQvWidget* widget) const;
    // True when a page is modified; closable gets the others, modifiedInfo label and path
    // of each modified page.
    bool getPagesThatCanBeClosed(std::vector<gtkQvWidget*>& closable,
                                 std::vector<std::string>& modifiedInfo) const;
    wxLogWidgetImpl* getLogWidget() const { return logWidget; }
    const cQvTextEditorAction& getPendingAction() const { return pendingAction; }
    const std::map<gtkQvWidget*, tPage*>& getEditorPages() const { return editorPages; }

    // ---- pages ---------------------------------------------------------------------------
    tPage* createNotebookPage(const qv3::cQvString& name, bool closeButton);
    std::string updateNotebookPageText(tPage* page, int tabIndex, const std::string& path);
    void updateCurrentPage(int tabIndex);
    void updateCurrentFileList();
    void closePagesById(const std::vector<long long>& ids);
    void searchAllFiles(cQvTextEditorAction& action);
    void getFilesThatChangedOnDisk(cQvTextEditorAction& action);
    void getFilesThatDoNoLongerExist(cQvTextEditorAction& action);

    // ---- requests and call-backs ---------------------------------------------------------
    void executeAction(cQvTextEditorAction& action);
    bool executeAction(textEditorAction::act_type act);
    void textEditorVirtualExecuteCallBackAction(cQvTextEditorAction& action) override;

    // ---- the toolkit notebook's questions and reports --------------------------------------
    void on_notebookPageAdded(void*, const std::string&) override {}
    void on_notebookPageRemoved(void* page) override;
    bool on_notebookPageCanBeRemoved(void* page) override;
    bool on_allNotebookPagesCanBeRemoved(void* keep) override;
    void on_notebookPageChanged(int previousIndex, int newIndex) override;
    void on_notebookPageDetached(void* page) override;
    void on_notebookPageAttached(void* page) override;
    void on_notebookAddToContextMenu(qv3::cQvMenuEntry& menu, int tabIndex,
                                     unsigned position) override;
    void on_commandEvent(long id) override;

    // ---- the message logger ----------------------------------------------------------------
    void logWidgetVirtualSetSeverity(unsigned) override {}
    void logWidgetVirtualClearLog() override;
    bool logWidgetVirtualDefineLogFile(const std::string&) override { return false; }
    void logWidgetVirtualItemActivated(unsigned, int64_t, const std::string&, unsigned) override {}

private:
    tPage* findPage(gtkQvWidget* widget) const;
    int tabIndexOf(gtkQvWidget* widget) const;
    void refreshTabText(tPage* page);
    void menuFlagsCleared();
    void runPendingAction();
    void closeAllByForce();
    // The pages in the order of the ids, each present once.
    std::vector<tPage*> pagesOfIds(const std::vector<int64_t>& ids) const;

    tSettings& configuration;
    cQvTextEditorVirtual& callBack;
    wxLogWidgetImpl* logWidget = nullptr;
    gtkQvWidget* logPage = nullptr;
    unsigned pageCounter = 0;
    std::map<gtkQvWidget*, tPage*> editorPages;
    tPage* currentEditorPage = nullptr;
    int currentEditorPageIndex = -1;
    cQvTextEditorAction pendingAction;
    gtkQvWidget* pageToKeep = nullptr;
    bool flagSwitchingForSearch = false;
    bool flagBeingDestroyed = false;
};

extern template class cQvTextEditorNotebook<cQvScintillaDetached, cQvScintillaConfiguration>;
using cQvScintillaNotebook = cQvTextEditorNotebook<cQvScintillaDetached, cQvScintillaConfiguration>;
