// The editor notebook: pages, tab texts, routing of requests, closing with questions,
// searching across pages and the message logger.
#include "editor/app/qv_text_editor_notebook.h"

#include <algorithm>

#include "base/files/qv_file_path.h"
#include "base/logging/qv_logger.h"
#include "editor/buffer/qv_scintilla.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"

using textEditorAction::act_type;
namespace notebookIds = qvTextEditorNotebook;

template <class tPage, class tSettings>
cQvTextEditorNotebook<tPage, tSettings>::cQvTextEditorNotebook(gtkQvWidget* holder,
                                                               tSettings& settings,
                                                               cQvTextEditorVirtual& panel)
    : cQvNotebookExtensions<qv3::gtkQvNotebook>(holder), configuration(settings), callBack(panel)
{
    setWidgetLabel("cQvTextEditorNotebook");
    setFlagShowTabs(true);
    logWidget = new wxLogWidgetImpl(this, *this, "", false, 1000, 2);
    flagPagesCanBeClosed = true;
    logPage =
        addNotebookPage(logWidget, qv3::cQvString(notebookIds::message_logger_label), true, 102);
    // The logger exists from now on but is a tab only once act 20 asks for it.
    if (logPage != nullptr)
        removeNotebookPageWithoutDeleting(logPage, true);
    logWidget->hideWidget();
    flagAllowToDetachTabs = true;
    pageCounter = 0;
    detachedTitlePrefix = qv3::cQvString(configuration.windowTitle);
}

template <class tPage, class tSettings>
cQvTextEditorNotebook<tPage, tSettings>::~cQvTextEditorNotebook()
{
    // Detached pages report to this notebook: their windows must not outlive it. They come
    // back as tabs and go with the widget tree; the panel, being destroyed, hears nothing.
    flagBeingDestroyed = true;
    attachAllFloatingPages();
}

// ---- queries ---------------------------------------------------------------------------------

template <class tPage, class tSettings>
tPage* cQvTextEditorNotebook<tPage, tSettings>::findPage(gtkQvWidget* widget) const
{
    const auto found = editorPages.find(widget);
    return found != editorPages.end() ? found->second : nullptr;
}

template <class tPage, class tSettings>
int cQvTextEditorNotebook<tPage, tSettings>::tabIndexOf(gtkQvWidget* widget) const
{
    int index = -1;
    return widget != nullptr && getNotebookPageIndex(widget, index) ? index : -1;
}

template <class tPage, class tSettings>
tPage* cQvTextEditorNotebook<tPage, tSettings>::getEditorPage(int tabIndex) const
{
    return findPage(getNotebookPage(tabIndex));
}

template <class tPage, class tSettings>
tPage* cQvTextEditorNotebook<tPage, tSettings>::getEditorPageFromId(int id, int& tabIndex) const
{
    tabIndex = -1;
    for (const auto& [widget, page] : editorPages) {
        if (static_cast<int>(page->getUniqueId()) == id) {
            tabIndex = tabIndexOf(widget);
            return page;
        }
    }
    return nullptr;
}

template <class tPage, class tSettings>
gtkQvWidget* cQvTextEditorNotebook<tPage, tSettings>::getEditorWidgetFromId(int id) const
{
    int tabIndex = -1;
    return getEditorPageFromId(id, tabIndex);
}

template <class tPage, class tSettings>
std::string cQvTextEditorNotebook<tPage, tSettings>::getNotebookPageLabel(gtkQvWidget* widget) const
{
    const int index = tabIndexOf(widget);
    if (index < 0)
        return {};
    std::string text(getNotebookPageText(index));
    if (text.rfind(notebookIds::modified_mark, 0) == 0)
        text.erase(0, 2);
    return text;
}

template <class tPage, class tSettings>
bool cQvTextEditorNotebook<tPage, tSettings>::getPagesThatCanBeClosed(
    std::vector<gtkQvWidget*>& closable, std::vector<std::string>& modifiedInfo) const
{
    bool modified = false;
    for (const auto& [widget, page] : editorPages) {
        if (!page->GetModify()) {
            closable.push_back(widget);
            continue;
        }
        modified = true;
        std::string label = getNotebookPageLabel(widget);
        if (label.empty())
            label = page->getShortFileName();
        modifiedInfo.push_back(label);
        modifiedInfo.push_back(page->getFileName());
    }
    return modified;
}

// ---- pages -----------------------------------------------------------------------------------

template <class tPage, class tSettings>
tPage* cQvTextEditorNotebook<tPage, tSettings>::createNotebookPage(const qv3::cQvString& name,
                                                                   bool closeButton)
{
    auto* page = new tPage(this, configuration, *this);
    ++pageCounter;
    page->setFlagInNotebook(true);
    page->setUniqueId(pageCounter);
    page->showWidget();
    flagPagesCanBeClosed = closeButton;
    gtkQvWidget* tab = addNotebookPage(page, name, true, 0);
    flagPagesCanBeClosed = true;
    if (tab == nullptr) {
        delete page;
        return nullptr;
    }
    editorPages[tab] = page;
    int current = -1;
    updateCurrentPage(getCurrentNotebookPageIndex(current) ? current : -1);
    return page;
}

template <class tPage, class tSettings>
std::string cQvTextEditorNotebook<tPage, tSettings>::updateNotebookPageText(tPage* page,
                                                                            int tabIndex,
                                                                            const std::string& path)
{
    if (page == nullptr || tabIndex < 0)
        return {};
    std::string text(getNotebookPageText(tabIndex));
    if (!path.empty()) {
        text = qv3::cQvFilePath(path).fileName();
        setNotebookPageToolTip(tabIndex, qv3::cQvString(path));
    } else if (text.rfind(notebookIds::modified_mark, 0) == 0) {
        text.erase(0, 2);
    }
    if (page->GetModify())
        text = notebookIds::modified_mark + text;
    setNotebookPageText(tabIndex, qv3::cQvString(text));
    return text;
}

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::refreshTabText(tPage* page)
{
    const int index = tabIndexOf(page);
    if (index >= 0)
        static_cast<void>(updateNotebookPageText(page, index, ""));
}

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::updateCurrentPage(int tabIndex)
{
    if (flagBeingDestroyed)
        return;
    currentEditorPage = nullptr;
    currentEditorPageIndex = -1;
    if (tPage* page = getEditorPage(tabIndex)) {
        currentEditorPage = page;
        currentEditorPageIndex = tabIndex;
    }
    if (currentEditorPage != nullptr) {
        cQvTextEditorAction current(act_type::act_report_menu_activation);
        currentEditorPage->executeAction(current);
        cQvTextEditorAction name(act_type::act_file_name_changed, currentEditorPage->getFileName());
        callBack.textEditorVirtualExecuteCallBackAction(name);
        if (!flagSwitchingForSearch) {
            cQvTextEditorAction focus(act_type::act_focus_current_buffer);
            callBack.textEditorVirtualExecuteCallBackAction(focus);
        }
    } else {
        cQvTextEditorAction name(act_type::act_file_name_changed, std::string());
        callBack.textEditorVirtualExecuteCallBackAction(name);
    }
    gtkQvWidget* tab = getNotebookPage(tabIndex);
    if (tab != nullptr && tab == logPage) {
        configuration.menuActivation.activePage = 2;
        cQvTextEditorAction changed(act_type::act_menu_activation_changed);
        callBack.textEditorVirtualExecuteCallBackAction(changed);
    }
    updateCurrentFileList();
}

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::updateCurrentFileList()
{
    if (flagBeingDestroyed)
        return;
    configuration.currentFiles.clear();
    for (const auto& [widget, page] : editorPages) {
        const std::string file = page->getFileName();
        if (!file.empty() && qv3::cQvFilePath(file).exists())
            configuration.currentFiles.insert(file);
    }
    cQvTextEditorAction changed(act_type::act_current_files_changed);
    callBack.textEditorVirtualExecuteCallBackAction(changed);
}

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::menuFlagsCleared()
{
    if (flagBeingDestroyed)
        return;
    configuration.menuActivation.clear();
    cQvTextEditorAction changed(act_type::act_menu_activation_changed);
    callBack.textEditorVirtualExecuteCallBackAction(changed);
}

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::closePagesById(const std::vector<long long>& ids)
{
    for (long long id : ids) {
        int tabIndex = -1;
        tPage* page = getEditorPageFromId(static_cast<int>(id), tabIndex);
        if (page == nullptr)
            continue;
        cQvTextEditorAction clear(act_type::act_pending_clear);
        page->executeAction(clear);
        removeNotebookPageWithoutDeleting(page, true);
    }
}

template <class tPage, class tSettings>
std::vector<tPage*>
cQvTextEditorNotebook<tPage, tSettings>::pagesOfIds(const std::vector<int64_t>& ids) const
{
    std::vector<tPage*> pages;
    for (int64_t id : ids) {
        int tabIndex = -1;
        tPage* page = getEditorPageFromId(static_cast<int>(id), tabIndex);
        if (page != nullptr && std::find(pages.begin(), pages.end(), page) == pages.end())
            pages.push_back(page);
    }
    return pages;
}

// ---- search and files on disk ----------------------------------------------------------------

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::searchAllFiles(cQvTextEditorAction& action)
{
    if (currentEditorPage == nullptr)
        return;
    if (currentEditorPage->executeAction(action)) {
        action.flagHandled = true;
        return;
    }
    const int n = getNbOfNotebookPages();
    const int current = currentEditorPageIndex;
    for (int step = 1; step < n; ++step) {
        const int index = (current + step) % n;
        tPage* page = getEditorPage(index);
        if (page == nullptr || page->getFlagDetached())
            continue;
        page->clearLoopFlags();
        action.flagHandled = false;
        if (!page->executeAction(action))
            continue;
        flagSwitchingForSearch = true;
        static_cast<void>(switchToNotebookTab(index));
        flagSwitchingForSearch = false;
        action.flagHandled = true;
        return;
    }
    action.flagHandled = false;
}

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::getFilesThatChangedOnDisk(cQvTextEditorAction& action)
{
    action.stringArguments.clear();
    action.intArguments.clear();
    for (const auto& [widget, page] : editorPages) {
        if (!page->checkIfFileChangedOnDisk())
            continue;
        const int index = tabIndexOf(widget);
        if (index >= 0)
            action.stringArguments.emplace_back(updateNotebookPageText(page, index, ""));
        else
            action.stringArguments.emplace_back(page->getShortFileName());
        action.stringArguments.emplace_back(page->getFileName());
        action.intArguments.push_back(page->getUniqueId());
    }
}

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::getFilesThatDoNoLongerExist(
    cQvTextEditorAction& action)
{
    action.stringArguments.clear();
    action.intArguments.clear();
    for (const auto& [widget, page] : editorPages) {
        const int index = tabIndexOf(widget);
        if (index < 0 || !page->checkIfFileDoesNoLongerExist())
            continue;
        action.stringArguments.emplace_back(updateNotebookPageText(page, index, ""));
        action.stringArguments.emplace_back(page->getFileName());
        action.intArguments.push_back(page->getUniqueId());
    }
}

// ---- requests --------------------------------------------------------------------------------

template <class tPage, class tSettings>
bool cQvTextEditorNotebook<tPage, tSettings>::executeAction(textEditorAction::act_type act)
{
    cQvTextEditorAction action(act);
    executeAction(action);
    return action.flagHandled;
}

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::runPendingAction()
{
    cQvTextEditorAction pending = pendingAction;
    pendingAction = cQvTextEditorAction();
    executeAction(pending);
}

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::closeAllByForce()
{
    gtkQvWidget* keep = pageToKeep;
    pageToKeep = nullptr;
    if (keep != nullptr && tabIndexOf(keep) >= 0) {
        static_cast<void>(switchToNotebookTab(keep));
        closeOtherNotebookPages(true);
    } else {
        closeAllNotebookPages(true);
    }
}

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::executeAction(cQvTextEditorAction& action)
{
    const uint32_t act = action.commandId;
    switch (act) {
    case act_type::act_save_current_file: {
        tPage* target = currentEditorPage;
        if (target == nullptr || !target->checkWidgetOrChildHasFocus()) {
            for (const auto& [widget, page] : editorPages)
                if (page->checkWidgetOrChildHasFocus()) {
                    target = page;
                    break;
                }
        }
        if (target != nullptr)
            action.flagHandled = target->executeAction(action);
        return;
    }
    case act_type::act_reset_search_start:
        if (currentEditorPage != nullptr) {
            long long start = currentEditorPage->GetSelectionStart();
            if (start < 0)
                start = currentEditorPage->GetCurrentPos();
            configuration.findReplace.defineSearchStartPosition(currentEditorPageIndex,
                                                                static_cast<int32_t>(start));
        }
        for (const auto& [widget, page] : editorPages)
            page->executeAction(action);
        return;
    case act_type::act_find_next:
    case act_type::act_find_previous:
        if (configuration.findReplace.dialog.flagAllOpenFiles)
            searchAllFiles(action);
        else if (currentEditorPage != nullptr)
            action.flagHandled = currentEditorPage->executeAction(action);
        return;
    case act_type::act_next_search_page:
        if (switchToNextPage() && currentEditorPage != nullptr)
            currentEditorPage->clearLoopFlags();
        return;
    case act_type::act_replace_all_in_files:
        for (const auto& [widget, page] : editorPages) {
            const bool before = page->GetModify();
            page->executeAction(action);
            if (!before && page->GetModify())
                refreshTabText(page);
        }
        return;
    case act_type::act_show_message_logger: {
        const int index = tabIndexOf(logPage);
        if (index >= 0) {
            static_cast<void>(switchToNotebookTab(index));
        } else {
            logWidget->showWidget();
            logPage = addNotebookPage(logWidget, qv3::cQvString(notebookIds::message_logger_label),
                                      true, 102);
        }
        return;
    }
    case act_type::act_log_message:
        logWidget->logMsgImpl(static_cast<unsigned>(action.getIntArgument(0)),
                              std::string(action.getStringArgument(0)), "");
        return;
    case act_type::act_query_close:
        closeAllNotebookPages(false);
        if (getNbOfNotebookPages() > 0) {
            pendingAction = cQvTextEditorAction(act_type::act_pending_close);
            action.flagHandled = false;
        } else {
            action.flagHandled = true;
        }
        return;
    case act_type::act_hide_bars:
    case act_type::act_release_focus:
        for (const auto& [widget, page] : editorPages)
            page->executeAction(action);
        return;
    case act_type::act_style_in_background:
    case act_type::act_activate_file_page: {
        tPage* handler = nullptr;
        if (currentEditorPage != nullptr && currentEditorPage->executeAction(action))
            handler = currentEditorPage;
        for (auto it = editorPages.begin(); handler == nullptr && it != editorPages.end(); ++it) {
            action.flagHandled = false;
            if (it->second->executeAction(action))
                handler = it->second;
        }
        action.flagHandled = handler != nullptr;
        if (handler != nullptr && act == act_type::act_activate_file_page) {
            if (handler->getFlagDetached())
                static_cast<void>(bringDetachedNotebookPageToFront(handler));
            else
                static_cast<void>(switchToNotebookTab(handler));
        }
        return;
    }
    case act_type::act_save_then_continue:
    case act_type::act_save_as_then_continue:
    case act_type::act_cancel_pending:
    case act_type::act_continue_without_saving:
    case act_type::act_reload_changed_file:
    case act_type::act_keep_text:
        for (tPage* page : pagesOfIds(action.intArguments)) {
            action.flagHandled = false;
            page->executeAction(action);
        }
        return;
    case act_type::act_close_pages: {
        std::vector<long long> ids(action.intArguments.begin(), action.intArguments.end());
        closePagesById(ids);
        return;
    }
    case act_type::act_cancel_pending_close:
        pendingAction = cQvTextEditorAction();
        return;
    case act_type::act_save_all_then_close: {
        if (editorPages.empty()) {
            runPendingAction();
            return;
        }
        bool saved = true;
        // A page's save may close nothing, but take a copy: saving reports upwards.
        const std::map<gtkQvWidget*, tPage*> pages = editorPages;
        for (const auto& [widget, page] : pages) {
            if (editorPages.count(widget) == 0 || !page->GetModify())
                continue;
            cQvTextEditorAction save(act_type::act_save_file);
            static_cast<void>(page->executeAction(save));
            if (!save.flagHandled)
                saved = false;
            refreshTabText(page);
        }
        if (saved)
            runPendingAction();
        updateCurrentFileList();
        pendingAction = cQvTextEditorAction();
        return;
    }
    case act_type::act_close_without_saving:
        runPendingAction();
        return;
    case act_type::act_remove_page: {
        int tabIndex = -1;
        if (tPage* page = getEditorPageFromId(static_cast<int>(action.getIntArgument(0)), tabIndex))
            removeNotebookPageWithoutDeleting(page, true);
        return;
    }
    case act_type::act_close_other_pages:
        closeAllByForce();
        return;
    case act_type::act_pending_close: {
        cQvTextEditorAction done(act_type::act_may_close);
        callBack.textEditorVirtualExecuteCallBackAction(done);
        return;
    }
    case act_type::act_check_can_replace:
        action.flagHandled =
            std::none_of(editorPages.begin(), editorPages.end(),
                         [](const auto& entry) { return entry.second->GetModify(); });
        return;
    case act_type::act_query_close_pages:
        return;
    default:
        if (currentEditorPage != nullptr)
            action.flagHandled = currentEditorPage->executeAction(action);
        return;
    }
}

// ---- call-backs from pages -------------------------------------------------------------------

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::textEditorVirtualExecuteCallBackAction(
    cQvTextEditorAction& action)
{
    if (flagBeingDestroyed)
        return;
    int tabIndex = -1;
    switch (action.commandId) {
    case act_type::act_focus_in: {
        tPage* page = getEditorPageFromId(static_cast<int>(action.getIntArgument(0)), tabIndex);
        if (page != nullptr && !page->getFlagDetached()) {
            cQvTextEditorAction docked(act_type::act_docked_page_focused);
            callBack.textEditorVirtualExecuteCallBackAction(docked);
        }
        break;
    }
    case act_type::act_file_name_changed:
    case act_type::act_file_opened: {
        int64_t id = 0;
        if (action.getIntArgument(id, 0)) {
            tPage* page = getEditorPageFromId(static_cast<int>(id), tabIndex);
            if (page != nullptr && tabIndex >= 0)
                static_cast<void>(updateNotebookPageText(page, tabIndex, page->getFileName()));
        }
        updateCurrentFileList();
        break;
    }
    case act_type::act_menu_activation_changed:
        if (currentEditorPage != nullptr && currentEditorPage->getFlagTabMarkedAsModified() !=
                                                configuration.menuActivation.flagModified) {
            currentEditorPage->setFlagTabMarkedAsModified(
                configuration.menuActivation.flagModified);
            refreshTabText(currentEditorPage);
        }
        break;
    case act_type::act_attach_page:
        if (tPage* page = getEditorPageFromId(static_cast<int>(action.getIntArgument(0)), tabIndex))
            attachNotebookPage(page);
        return;
    case act_type::act_file_missing:
        getFilesThatDoNoLongerExist(action);
        break;
    case act_type::act_file_changed:
        getFilesThatChangedOnDisk(action);
        break;
    default:
        break;
    }
    callBack.textEditorVirtualExecuteCallBackAction(action);
}

// ---- the toolkit notebook's questions and reports ----------------------------------------------

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::on_notebookPageRemoved(void* removed)
{
    auto* widget = static_cast<gtkQvWidget*>(removed);
    if (tPage* page = findPage(widget)) {
        if (page == currentEditorPage) {
            currentEditorPage = nullptr;
            currentEditorPageIndex = -1;
        }
        if (pageToKeep == widget)
            pageToKeep = nullptr;
        editorPages.erase(widget);
        delete page;
        updateCurrentFileList();
    }
    if (getNbOfNotebookPages() == 0)
        menuFlagsCleared();
}

template <class tPage, class tSettings>
bool cQvTextEditorNotebook<tPage, tSettings>::on_notebookPageCanBeRemoved(void* widget)
{
    tPage* page = findPage(static_cast<gtkQvWidget*>(widget));
    if (page == nullptr)
        return true;
    if (getFlagClosingAllPages())
        return !page->GetModify();
    cQvTextEditorAction query(act_type::act_query_remove, getNotebookPageLabel(page));
    page->executeAction(query);
    return query.flagHandled;
}

template <class tPage, class tSettings>
bool cQvTextEditorNotebook<tPage, tSettings>::on_allNotebookPagesCanBeRemoved(void* keep)
{
    std::vector<gtkQvWidget*> closable;
    std::vector<std::string> modifiedInfo;
    if (!getPagesThatCanBeClosed(closable, modifiedInfo))
        return true;
    gtkQvWidget* current = getCurrentNotebookPage();
    bool currentToo = false;
    for (gtkQvWidget* widget : closable) {
        if (widget == keep)
            continue;
        if (widget == current) {
            currentToo = true;
            continue;
        }
        removeNotebookPageWithoutDeleting(widget, true);
    }
    if (currentToo && findPage(current) != nullptr)
        removeNotebookPageWithoutDeleting(current, true);
    pendingAction = cQvTextEditorAction(act_type::act_close_other_pages);
    pageToKeep = static_cast<gtkQvWidget*>(keep);
    cQvTextEditorAction ask(act_type::act_ask_save_several);
    for (const std::string& text : modifiedInfo)
        ask.stringArguments.emplace_back(text);
    callBack.textEditorVirtualExecuteCallBackAction(ask);
    return false;
}

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::on_notebookPageChanged(int, int newIndex)
{
    updateCurrentPage(newIndex);
}

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::on_notebookPageDetached(void* widget)
{
    if (tPage* page = findPage(static_cast<gtkQvWidget*>(widget)))
        page->setFlagDetached(true);
    if (getNbOfNotebookPages() == 0)
        menuFlagsCleared();
}

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::on_notebookPageAttached(void* widget)
{
    tPage* page = findPage(static_cast<gtkQvWidget*>(widget));
    if (page == nullptr)
        return;
    page->setFlagDetached(false);
    if (page->GetModify())
        refreshTabText(page);
}

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::on_notebookAddToContextMenu(qv3::cQvMenuEntry& menu,
                                                                          int tabIndex,
                                                                          unsigned position)
{
    if (position != 1)
        return;
    tPage* page = getEditorPage(tabIndex);
    if (page == nullptr)
        return;
    const bool modified = page->GetModify();
    const bool anyModified =
        modified || std::any_of(editorPages.begin(), editorPages.end(),
                                [](const auto& entry) { return entry.second->GetModify(); });
    menu.pushItem(notebookIds::id_save_page, qv3::cQvString("Save"), modified);
    menu.pushItem(notebookIds::id_save_all_pages, qv3::cQvString("Save All"), anyModified);
    menu.pushSeparator();
}

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::on_commandEvent(long id)
{
    if (id == notebookIds::id_save_page) {
        if (tPage* page = getEditorPage(getPopupMenuSelection())) {
            cQvTextEditorAction save(act_type::act_save_file);
            page->executeAction(save);
            refreshTabText(page);
        }
        return;
    }
    if (id == notebookIds::id_save_all_pages) {
        pendingAction = cQvTextEditorAction();
        static_cast<void>(executeAction(act_type::act_save_all_then_close));
        return;
    }
    cQvNotebookExtensions<qv3::gtkQvNotebook>::on_commandEvent(id);
}

template <class tPage, class tSettings>
void cQvTextEditorNotebook<tPage, tSettings>::logWidgetVirtualClearLog()
{
    logger().infoMsg("The message log was cleared.");
}

template class cQvTextEditorNotebook<cQvScintillaDetached, cQvScintillaConfiguration>;
