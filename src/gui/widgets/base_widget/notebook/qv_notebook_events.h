// Notebook event interface shared by the native and the self-drawn notebook: hooks the
// notebook calls on itself and requests its pages and detached windows send to it.
// Widget toolkit core.
#pragma once

#include <string>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"

namespace qv3::qvNotebook
{

// Command ids of the notebooks' page menus and the command layer. Fixed numbers.
enum notebook_command : long
{
    command_close_page = 11428,
    command_close_all_pages = 11429,
    command_close_all_other_pages = 11430,
    command_detach_page = 11431,
    command_reserved = 11432,
    command_close_current_page = 11433,
    command_close_pages_but_current = 11434,
    command_attach_floating_pages = 11435
};
const char* getNotebookCommandAsString(long id);

// Pages are passed as untyped pointers to their toolkit widgets. Owners subclass the
// notebook and override the hooks; the notebook implements the requests. GUI thread only.
class cQvNotebookEvents
{
public:
    cQvNotebookEvents() = default;
    virtual ~cQvNotebookEvents() = default;
    cQvNotebookEvents(const cQvNotebookEvents&) = delete;
    cQvNotebookEvents& operator=(const cQvNotebookEvents&) = delete;

    // ---- hooks, in slot order ---------------------------------------------------------
    virtual void on_notebookContextMenuShown(bool /*shown*/) {}
    virtual void on_notebookPageAdded(void* /*page*/, const std::string& /*text*/) {}
    virtual void on_notebookPageRemoved(void* /*page*/) {}
    // False vetoes an unforced removal.
    virtual bool on_notebookPageCanBeRemoved(void* /*page*/) { return true; }
    // Asked before closing all pages (null page) or all but the current one; true lets
    // them go without asking for each.
    virtual bool on_allNotebookPagesCanBeRemoved(void* /*page*/) { return true; }
    // previousIndex is -1 when no page was current before.
    virtual void on_notebookPageChanged(int /*previousIndex*/, int /*newIndex*/) {}
    virtual bool on_notebookDrop(int /*x*/, int /*y*/, const std::string& /*format*/,
                                 const char* /*data*/, unsigned /*length*/)
    {
        return false;
    }
    virtual void on_estimateDetachedNotebookPageSize(void* /*page*/, int& /*width*/,
                                                     int& /*height*/)
    {}
    virtual void on_notebookPageDetached(void* /*page*/) {}
    virtual void on_notebookPageAttached(void* /*page*/) {}
    // position: 0 before the close items, 1 between close and detach items, 2 after the
    // detach items; the self-drawn notebook adds 3 after its page list.
    virtual void on_notebookAddToContextMenu(cQvMenuEntry& /*menu*/, int /*tabIndex*/,
                                             unsigned /*position*/)
    {}

    // ---- requests, implemented by the notebook ----------------------------------------
    virtual void notebookEventVirtualChangePageLabel(void* page, const std::string& text) = 0;
    virtual void notebookEventVirtualClosePageDelayed(void* page) = 0;
    virtual int notebookEventVirtualGetNumberOfPages() = 0;
    virtual void notebookEventVirtualDetachedPageCloses(unsigned /*pageId*/, bool /*closePage*/) {}
    virtual void notebookEventVirtualGetAvailableSpaceForWidget(int& /*x*/, int& /*y*/,
                                                                int& /*width*/, int& /*height*/)
    {}

    // Index of the tab whose page menu was opened last; written before each menu shows.
    int popupMenuSelection = -1;
    // Put before the page text in a detached window's title; owners assign it.
    cQvString detachedTitlePrefix;
};

}  // namespace qv3::qvNotebook
