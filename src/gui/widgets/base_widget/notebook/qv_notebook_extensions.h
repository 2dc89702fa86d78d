// Command layer of the applications' notebooks: carries out the page-menu commands and
// offers closing and cycling of pages over any notebook class. Self-drawn widgets.
#pragma once

#include <string>
#include <utility>

#include "gui/widgets/base_widget/notebook/qv_notebook_events.h"

// tNotebook provides getNbOfNotebookPages, getCurrentNotebookPageIndex(int&),
// getCurrentNotebookPage, removeNotebookPageWithoutDeleting(int, bool force),
// switchToNotebookTab(int), detachNotebookPage(int), attachAllFloatingPages,
// setNotebookPageText(int, text), getPopupMenuSelection, on_commandEvent and the hooks of
// qv3::qvNotebook::cQvNotebookEvents. GUI thread only.
template <class tNotebook>
class cQvNotebookExtensions : public tNotebook
{
public:
    template <class... tArgs>
    explicit cQvNotebookExtensions(tArgs&&... args) : tNotebook(std::forward<tArgs>(args)...)
    {}
    ~cQvNotebookExtensions() override = default;

    // The page-menu ids; every other id goes to the notebook class.
    void on_commandEvent(long id) override
    {
        using namespace qv3::qvNotebook;
        int current = -1;
        switch (id) {
        case command_close_page:
            this->removeNotebookPageWithoutDeleting(this->getPopupMenuSelection(), false);
            break;
        case command_close_all_pages:
            closeAllNotebookPages(false);
            break;
        case command_close_all_other_pages:
            this->switchToNotebookTab(this->getPopupMenuSelection());
            closeOtherNotebookPages(false);
            break;
        case command_detach_page:
            this->detachNotebookPage(this->getPopupMenuSelection());
            break;
        case command_reserved:
            break;
        case command_close_current_page:
            if (this->getCurrentNotebookPageIndex(current))
                this->removeNotebookPageWithoutDeleting(current, false);
            break;
        case command_close_pages_but_current:
            if (this->getCurrentNotebookPageIndex(current)) {
                this->switchToNotebookTab(current);
                closeOtherNotebookPages(false);
            }
            break;
        case command_attach_floating_pages:
            this->attachAllFloatingPages();
            break;
        default:
            tNotebook::on_commandEvent(id);
            break;
        }
    }

    void closeCurrentNotebookPage(bool force)
    {
        int current = -1;
        if (this->getCurrentNotebookPageIndex(current))
            this->removeNotebookPageWithoutDeleting(current, force);
    }

    // Every page but the current one; unless forced, the owner is asked once for all and,
    // when it refuses, each page is asked on its own.
    void closeOtherNotebookPages(bool force)
    {
        flagClosingAllPages = true;
        if (!force)
            force = this->on_allNotebookPagesCanBeRemoved(
                static_cast<void*>(this->getCurrentNotebookPage()));
        closeOtherNotebookPagesImpl(force);
        flagClosingAllPages = false;
    }

    void closeAllNotebookPages(bool force)
    {
        flagClosingAllPages = true;
        if (!force)
            force = this->on_allNotebookPagesCanBeRemoved(nullptr);
        closeOtherNotebookPagesImpl(force);
        closeCurrentNotebookPage(force);
        flagClosingAllPages = false;
    }

    // The next page, wrapping to the first; false when there was no page to move to.
    bool switchToNextPage()
    {
        const int n = this->getNbOfNotebookPages();
        int current = -1;
        const bool hasCurrent = this->getCurrentNotebookPageIndex(current);
        if (hasCurrent && current + 1 < n) {
            this->switchToNotebookTab(current + 1);
            return true;
        }
        if (hasCurrent && current > 0) {
            this->switchToNotebookTab(0);
            return true;
        }
        if (n > 0)
            this->switchToNotebookTab(0);
        return false;
    }

    template <class tString>
    void setCurrentNotebookPageText(const tString& text)
    {
        int current = -1;
        if (this->getCurrentNotebookPageIndex(current))
            this->setNotebookPageText(current, text);
    }

    // True while a bulk close runs, so that the hooks can tell it from a single close.
    bool getFlagClosingAllPages() const { return flagClosingAllPages; }

protected:
    // Pages after the current one from the last backwards, then those before it from the
    // nearest to the first: the indices still to be removed stay valid.
    void closeOtherNotebookPagesImpl(bool force)
    {
        int current = -1;
        if (!this->getCurrentNotebookPageIndex(current))
            return;
        const int n = this->getNbOfNotebookPages();
        for (int i = n - 1; i > current; --i)
            this->removeNotebookPageWithoutDeleting(i, force);
        for (int i = current - 1; i >= 0; --i)
            this->removeNotebookPageWithoutDeleting(i, force);
    }

private:
    bool flagClosingAllPages = false;
};
