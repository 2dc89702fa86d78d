// wxSidebarBook: the book of pages inside the sidebar: the current page fills the page
// area, the others are hidden. Sidebar library, GTK back end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

// Pages are layout items the book keeps but does not own; usually widgets created as
// children of the sidebar. A page widget that is destroyed leaves the book by itself (when
// it was the current page, the next enabled one becomes current and the change is reported
// from the main loop, never from inside the destruction). GUI thread only.
class wxSidebarBook : public gtkQvWidget
{
public:
    explicit wxSidebarBook(gtkQvWidget* parent);

    // False for an index or page not in the book and for a disabled page; a change of the
    // current page calls bookPageChanged once, choosing the current page again nothing.
    bool switchToPage(unsigned index);
    bool switchToPage(cQvBoxSizerVirtual* page);
    bool checkIsCurrentPage(cQvBoxSizerVirtual* page) const;
    // Places the current page in the page area and shows it; hides the others. A page is
    // resized only when the page area is at least pageResizeThreshold pixels wide and high,
    // so that a sidebar squeezed to almost nothing leaves its pages' layout alone.
    void layoutBook();

    unsigned getNumberOfPages() const { return static_cast<unsigned>(pages.size()); }
    // Null out of range.
    cQvBoxSizerVirtual* getPage(unsigned index) const;
    // -1 without a page.
    int getCurrentPageIndex() const { return currentPage; }
    cQvBoxSizerVirtual* getCurrentPage() const;
    // The page's index, -1 when it is not in the book.
    int findPage(const cQvBoxSizerVirtual* page) const;
    std::string getPageLabel(unsigned index) const;
    unsigned getPageBitmapId(unsigned index) const;
    bool checkPageIsEnabled(unsigned index) const;

    // Pixels; see layoutBook.
    int pageResizeThreshold = 10;

    void on_size(int width, int height) override;
    void on_childWidgetDeleted() override;
    void on_commandEvent(long id) override;

    // Posted to itself to look for destroyed pages once their destruction is over.
    static constexpr long checkPagesCommandId = 10131;

protected:
    // False for a null page or one already in the book; an index past the end appends. The
    // first page becomes the current one without a report.
    bool insertPage(unsigned index, cQvBoxSizerVirtual* page, const std::string& label,
                    unsigned bitmapId);
    // The page leaves the book and keeps its widget state; false when it is not in it.
    bool detachPage(cQvBoxSizerVirtual* page);
    // A disabled page stays where it is but cannot be chosen. False when not in the book.
    bool enablePage(cQvBoxSizerVirtual* page, bool enable);

    // The rectangle of the current page, in the book's coordinates.
    virtual void getPageArea(int& x, int& y, int& w, int& h) const;
    // The current page changed.
    virtual void bookPageChanged() {}
    // Pages were added, removed, enabled or disabled.
    virtual void bookPagesChanged() {}

private:
    struct cPage
    {
        cQvBoxSizerVirtual* item = nullptr;
        // The page as a widget of the toolkit, when it is one: its life can be checked.
        gtkQvWidget* widget = nullptr;
        std::weak_ptr<char> life;
        std::string label;
        unsigned bitmapId = 0;
        bool enabled = true;
    };

    bool checkPageIsAlive(const cPage& page) const { return !page.widget || !page.life.expired(); }
    // Removes the pages whose widget is gone; a lost current page is replaced and its
    // change reported later through checkPagesCommandId. True when pages were removed.
    bool removeDestroyedPages();
    // After the current page left: the enabled page nearest to index, else any page.
    void chooseCurrentPageNear(int index);

    std::vector<cPage> pages;
    int currentPage = -1;
    // A change of the current page waits to be reported from the main loop.
    bool flagPageChangePending = false;
};
