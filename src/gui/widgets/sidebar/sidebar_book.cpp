// The sidebar's page book.
#include "gui/widgets/sidebar/sidebar_book.h"

#include <algorithm>

wxSidebarBook::wxSidebarBook(gtkQvWidget* parent)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0)
{
    setWidgetLabel("wxSidebarBook");
    bgStyle = qvSystemSettings::bg_style_window;
    registerEventHandlers(true, true, true, false, false, false);
}

bool wxSidebarBook::switchToPage(unsigned index)
{
    removeDestroyedPages();
    if (index >= pages.size() || !pages[index].enabled)
        return false;
    if (static_cast<int>(index) == currentPage)
        return true;
    currentPage = static_cast<int>(index);
    layoutBook();
    bookPageChanged();
    return true;
}

bool wxSidebarBook::switchToPage(cQvBoxSizerVirtual* page)
{
    removeDestroyedPages();
    const int index = findPage(page);
    return index >= 0 && switchToPage(static_cast<unsigned>(index));
}

bool wxSidebarBook::checkIsCurrentPage(cQvBoxSizerVirtual* page) const
{
    if (page == nullptr || currentPage < 0)
        return false;
    const cPage& current = pages[static_cast<unsigned>(currentPage)];
    return current.item == page && checkPageIsAlive(current);
}

void wxSidebarBook::layoutBook()
{
    removeDestroyedPages();
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    getPageArea(x, y, w, h);
    for (unsigned i = 0; i < pages.size(); ++i)
        if (static_cast<int>(i) != currentPage)
            pages[i].item->boxSizerVirtualHideWidget();
    if (currentPage < 0)
        return;
    cQvBoxSizerVirtual* page = pages[static_cast<unsigned>(currentPage)].item;
    if (w >= pageResizeThreshold && h >= pageResizeThreshold)
        page->boxSizerVirtualResizeWidget(x, y, std::max(w, 1), std::max(h, 1));
    page->boxSizerVirtualShowWidget();
}

cQvBoxSizerVirtual* wxSidebarBook::getPage(unsigned index) const
{
    if (index >= pages.size() || !checkPageIsAlive(pages[index]))
        return nullptr;
    return pages[index].item;
}

cQvBoxSizerVirtual* wxSidebarBook::getCurrentPage() const
{
    return currentPage < 0 ? nullptr : getPage(static_cast<unsigned>(currentPage));
}

int wxSidebarBook::findPage(const cQvBoxSizerVirtual* page) const
{
    if (page == nullptr)
        return -1;
    for (unsigned i = 0; i < pages.size(); ++i)
        if (pages[i].item == page && checkPageIsAlive(pages[i]))
            return static_cast<int>(i);
    return -1;
}

std::string wxSidebarBook::getPageLabel(unsigned index) const
{
    return index < pages.size() ? pages[index].label : std::string();
}

unsigned wxSidebarBook::getPageBitmapId(unsigned index) const
{
    return index < pages.size() ? pages[index].bitmapId : 0;
}

bool wxSidebarBook::checkPageIsEnabled(unsigned index) const
{
    return index < pages.size() && pages[index].enabled;
}

void wxSidebarBook::on_size(int, int)
{
    layoutBook();
}

void wxSidebarBook::on_childWidgetDeleted()
{
    // The child is in the middle of its destruction here: its pages are looked at once the
    // main loop comes back.
    insertCommandEvent(checkPagesCommandId);
}

void wxSidebarBook::on_commandEvent(long id)
{
    if (id != checkPagesCommandId)
        return;
    if (removeDestroyedPages())
        layoutBook();
    if (flagPageChangePending) {
        flagPageChangePending = false;
        bookPageChanged();
    }
}

bool wxSidebarBook::insertPage(unsigned index, cQvBoxSizerVirtual* page, const std::string& label,
                               unsigned bitmapId)
{
    removeDestroyedPages();
    if (page == nullptr || findPage(page) >= 0)
        return false;
    cPage entry;
    entry.item = page;
    entry.widget = dynamic_cast<gtkQvWidget*>(page);
    if (entry.widget != nullptr)
        entry.life = entry.widget->getLifeToken();
    entry.label = label;
    entry.bitmapId = bitmapId;
    index = std::min(index, static_cast<unsigned>(pages.size()));
    pages.insert(pages.begin() + index, entry);
    if (currentPage < 0)
        currentPage = static_cast<int>(index);
    else if (static_cast<int>(index) <= currentPage)
        ++currentPage;
    layoutBook();
    bookPagesChanged();
    return true;
}

bool wxSidebarBook::detachPage(cQvBoxSizerVirtual* page)
{
    removeDestroyedPages();
    const int index = findPage(page);
    if (index < 0)
        return false;
    pages.erase(pages.begin() + index);
    const bool wasCurrent = index == currentPage;
    if (wasCurrent)
        chooseCurrentPageNear(index);
    else if (index < currentPage)
        --currentPage;
    layoutBook();
    bookPagesChanged();
    if (wasCurrent)
        bookPageChanged();
    return true;
}

bool wxSidebarBook::enablePage(cQvBoxSizerVirtual* page, bool enable)
{
    removeDestroyedPages();
    const int index = findPage(page);
    if (index < 0)
        return false;
    cPage& entry = pages[static_cast<unsigned>(index)];
    if (entry.enabled != enable) {
        entry.enabled = enable;
        bookPagesChanged();
    }
    return true;
}

void wxSidebarBook::getPageArea(int& x, int& y, int& w, int& h) const
{
    x = 0;
    y = 0;
    w = width;
    h = height;
}

bool wxSidebarBook::removeDestroyedPages()
{
    bool removed = false;
    for (unsigned i = static_cast<unsigned>(pages.size()); i-- > 0;) {
        if (checkPageIsAlive(pages[i]))
            continue;
        pages.erase(pages.begin() + i);
        removed = true;
        if (static_cast<int>(i) == currentPage) {
            chooseCurrentPageNear(static_cast<int>(i));
            flagPageChangePending = true;
            insertCommandEvent(checkPagesCommandId);
        } else if (static_cast<int>(i) < currentPage) {
            --currentPage;
        }
    }
    if (removed)
        bookPagesChanged();
    return removed;
}

void wxSidebarBook::chooseCurrentPageNear(int index)
{
    currentPage = -1;
    const int count = static_cast<int>(pages.size());
    if (count == 0)
        return;
    // The page that moved into the place first, then the ones before it.
    for (int i = std::min(index, count - 1); i < count; ++i)
        if (pages[static_cast<unsigned>(i)].enabled) {
            currentPage = i;
            return;
        }
    for (int i = std::min(index, count) - 1; i >= 0; --i)
        if (pages[static_cast<unsigned>(i)].enabled) {
            currentPage = i;
            return;
        }
    currentPage = std::min(index, count - 1);
}
