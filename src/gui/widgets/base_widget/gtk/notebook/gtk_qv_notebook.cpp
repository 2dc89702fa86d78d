// The native notebook: pages and their tab records, switching with a veto for disabled
// tabs, the page menu, and detaching pages into windows of their own.
#include "gui/widgets/base_widget/gtk/notebook/gtk_qv_notebook.h"

#include <algorithm>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/notebook/gtk_detached_notebook_tab.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/core/qv_global_event_timer.h"

extern "C" {

static void qv_gtk_notebook_page_changed(GtkNotebook*, GtkNotebookPage*, guint index, gpointer data)
{
    if (data == nullptr)
        return;
    auto* notebook = static_cast<qv3::gtkQvNotebook*>(static_cast<gtkQvWidget*>(data));
    GtkWidget* page =
        gtk_notebook_get_nth_page(GTK_NOTEBOOK(notebook->getGtkWidget()), static_cast<gint>(index));
    notebook->handlePageHasChanged(page, static_cast<int>(index));
}

static gboolean gtk_notebook_button_press_callback(GtkWidget*, GdkEventButton* event, gpointer data)
{
    if (data == nullptr)
        return TRUE;
    return static_cast<qv3::gtkQvNotebook*>(static_cast<gtkQvWidget*>(data))
                   ->handleButtonPressed(event)
               ? TRUE
               : FALSE;
}

static void qv_gtk_notebook_bitmap_close_button_clicked(GtkToolButton*, gpointer data)
{
    auto* tab = static_cast<qv3::qvNotebook::gtkQvNotebookTab*>(data);
    if (tab != nullptr && tab->notebook != nullptr)
        tab->notebook->removeNotebookPageWithoutDeleting(tab->widget, false);
}

static void qv_gtk_notebook_bitmap_detach_button_clicked(GtkToolButton*, gpointer data)
{
    auto* tab = static_cast<qv3::qvNotebook::gtkQvNotebookTab*>(data);
    if (tab == nullptr || tab->notebook == nullptr)
        return;
    int index = -1;
    if (tab->notebook->getNotebookPageIndex(tab->widget, index))
        tab->notebook->detachNotebookPage(index);
}

}  // extern "C"

namespace qv3
{

namespace
{

constexpr unsigned bitmapDetach = 74;
constexpr unsigned bitmapClose = 72;

// The image of a predefined bitmap as a new GTK image, or null when there is none.
GtkWidget* createBitmapImage(gtkApplicationRoot& root, unsigned bitmapId)
{
    gtkQvBitmap bitmap;
    bitmap.createFromBitmapId(root, bitmapId, false, 0xFFFFFF);
    GdkPixbuf* pixbuf = bitmap.getPixbuf();
    if (pixbuf == nullptr)
        return nullptr;
    GtkWidget* image = gtk_image_new_from_pixbuf(pixbuf);
    const int w = gdk_pixbuf_get_width(pixbuf);
    gtk_widget_set_size_request(image, w, w);
    return image;
}

GtkWidget* createToolButton(gtkApplicationRoot& root, unsigned bitmapId, int size,
                            GCallback callback, gpointer data)
{
    GtkWidget* icon = createBitmapImage(root, bitmapId);
    GtkToolItem* button = gtk_tool_button_new(icon, nullptr);
    GtkWidget* widget = GTK_WIDGET(button);
    gtk_widget_set_size_request(widget, size, size);
    g_signal_connect(button, "clicked", callback, data);
    return widget;
}

}  // namespace

namespace qvNotebook
{

gtkQvNotebookTab::gtkQvNotebookTab(gtkQvWidget* page, const cQvString& pageText, unsigned id,
                                   bool closeFlag, bool detachFlag)
{
    gtkQvNotebookPageData::clear();
    widget = page;
    gtkWidget = page != nullptr ? page->getGtkWidget() : nullptr;
    text = pageText;
    pageId = id;
    flagCloseButton = closeFlag;
    flagDetachButton = detachFlag;
}

void gtkQvNotebookTab::init(gtkQvNotebook* owner)
{
    flagEnabled = true;
    notebook = owner;
    box = gtk_hbox_new(FALSE, 0);
    gtk_container_set_border_width(GTK_CONTAINER(box), 0);
    label = gtk_label_new(text.c_str());
    if (notebook != nullptr) {
        gtkApplicationRoot& root = notebook->getApplicationRoot();
        if (bitmapId != 0)
            image = createBitmapImage(root, bitmapId);
        const int size = root.getSystemMetric(qvSystemSettings::metric_small_toolbar_button);
        if (flagDetachButton && root.flagShowDetachButtons)
            detachButton =
                createToolButton(root, bitmapDetach, size,
                                 G_CALLBACK(qv_gtk_notebook_bitmap_detach_button_clicked), this);
        if (flagCloseButton)
            closeButton =
                createToolButton(root, bitmapClose, size,
                                 G_CALLBACK(qv_gtk_notebook_bitmap_close_button_clicked), this);
    }
    if (image != nullptr)
        gtk_box_pack_start(GTK_BOX(box), image, FALSE, FALSE, 2);
    gtk_box_pack_start(GTK_BOX(box), label, FALSE, FALSE, 2);
    if (closeButton != nullptr)
        gtk_box_pack_end(GTK_BOX(box), closeButton, FALSE, FALSE, 0);
    if (detachButton != nullptr)
        gtk_box_pack_end(GTK_BOX(box), detachButton, FALSE, FALSE, 0);
}

void gtkQvNotebookTab::updateBitmap(unsigned id)
{
    if (id == 0) {
        bitmapId = 0;
        if (image != nullptr) {
            gtk_widget_destroy(image);
            image = nullptr;
        }
        return;
    }
    if (id == bitmapId || notebook == nullptr || box == nullptr)
        return;
    bitmapId = id;
    gtkQvBitmap bitmap;
    bitmap.createFromBitmapId(notebook->getApplicationRoot(), id, false, 0xFFFFFF);
    GdkPixbuf* pixbuf = bitmap.getPixbuf();
    if (pixbuf == nullptr)
        return;
    if (image != nullptr) {
        gtk_image_set_from_pixbuf(GTK_IMAGE(image), pixbuf);
    } else {
        image = gtk_image_new_from_pixbuf(pixbuf);
        gtk_box_pack_start(GTK_BOX(box), image, FALSE, FALSE, 0);
        gtk_box_reorder_child(GTK_BOX(box), image, 0);
        gtk_widget_show(image);
    }
    const int w = gdk_pixbuf_get_width(pixbuf);
    gtk_widget_set_size_request(image, w, w);
}

void gtkQvNotebookTab::enableTab(bool enable)
{
    if (box == nullptr)
        return;
    gtk_widget_set_sensitive(box, enable ? TRUE : FALSE);
    flagEnabled = enable;
}

void gtkQvNotebookTab::clear()
{
    box = nullptr;
    label = nullptr;
    closeButton = nullptr;
    detachButton = nullptr;
    image = nullptr;
    notebook = nullptr;
    flagEnabled = true;
}

}  // namespace qvNotebook

// ---------------------------------------------------------------------------------------
// Construction

gtkQvNotebook::gtkQvNotebook(gtkQvWidget* parent) : gtkQvWidget(parent->getApplicationRoot())
{
    setWidgetLabel("gtkQvNotebook");
    setParentWidgetPtr(parent, this);
    setGtkWidget(gtk_notebook_new());
    setFlagCanFocus(false);
    gtk_notebook_set_scrollable(gtkNotebook(), TRUE);
    GtkRequisition requisition = {1, 1};
    gtk_widget_size_request(getGtkWidget(), &requisition);
    setWidgetMinimumSize(requisition.width, requisition.height);
    switchHandler = connectSignal("switch-page", G_CALLBACK(qv_gtk_notebook_page_changed), true);
    connectSignal("button_press_event", G_CALLBACK(gtk_notebook_button_press_callback), true);
    registerEventHandlers(true, false, false, false, false, false);
}

gtkQvNotebook::~gtkQvNotebook()
{
    // The windows of detached pages stay open; their later close must not reach here.
    for (auto* window : detachedPages)
        window->forgetNotebook();
    detachedPages.clear();
    // The tab records point at GTK widgets about to go with the GTK notebook.
    for (auto& tab : tabs)
        tab->clear();
}

GtkNotebook* gtkQvNotebook::gtkNotebook() const
{
    GtkWidget* widget = getGtkWidget();
    return widget != nullptr && GTK_IS_NOTEBOOK(widget) ? GTK_NOTEBOOK(widget) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Shape

void gtkQvNotebook::restyleBackgrounds(int style)
{
    for (const auto& tab : tabs) {
        gtkQvWidget* page = tab->widget;
        if (page == nullptr)
            continue;
        if (page->bgStyle == qvSystemSettings::bg_style_widget ||
            page->bgStyle == qvSystemSettings::bg_style_window ||
            page->bgStyle == qvSystemSettings::bg_style_notebook)
            page->setBackgroundStyleRecursive(style);
    }
}

void gtkQvNotebook::setFlagShowTabs(bool show)
{
    GtkNotebook* notebook = gtkNotebook();
    if (notebook == nullptr)
        return;
    if (!show && flagShowTabs)
        savedBorderWidth = gtk_container_get_border_width(GTK_CONTAINER(notebook));
    flagShowTabs = show;
    gtk_notebook_set_show_tabs(notebook, show ? TRUE : FALSE);
    gtk_notebook_set_show_border(notebook, show ? TRUE : FALSE);
    gtk_container_set_border_width(GTK_CONTAINER(notebook), show ? savedBorderWidth : 0);
    restyleBackgrounds(show ? qvSystemSettings::bg_style_notebook
                            : qvSystemSettings::bg_style_window);
}

void gtkQvNotebook::adjustBackground(bool active)
{
    restyleBackgrounds(active ? qvSystemSettings::bg_style_notebook
                              : qvSystemSettings::bg_style_window);
}

// ---------------------------------------------------------------------------------------
// Pages

gtkQvWidget* gtkQvNotebook::addNotebookPage(gtkQvWidget* page, const cQvString& text, bool select,
                                            unsigned bitmapId)
{
    GtkNotebook* notebook = gtkNotebook();
    if (page == nullptr || page->getGtkWidget() == nullptr || notebook == nullptr)
        return nullptr;
    page->incrementRefCountIfNecessary();
    page->registerSizeAllocationEvent();
    if (page->bgStyle == qvSystemSettings::bg_style_widget ||
        page->bgStyle == qvSystemSettings::bg_style_window ||
        page->bgStyle == qvSystemSettings::bg_style_notebook) {
        page->setBackgroundStyleRecursive(flagShowTabs ? qvSystemSettings::bg_style_notebook
                                                       : qvSystemSettings::bg_style_window);
        page->redrawRequired(true, true);
    }
    GtkWidget* pageGtk = page->getGtkWidget();
    // A page made as a child of the notebook is a GTK page already; it does not count.
    const int before = getNbOfNotebookPages() - (gtk_notebook_page_num(notebook, pageGtk) >= 0);
    if (before == 0)
        select = true;
    page->showWidget();

    // GTK switches to the first page it is given; that switch is reported below, once the
    // page has been added.
    flagSilentSwitch = true;
    int index = gtk_notebook_page_num(notebook, pageGtk);
    cTab record(page, text, pageCounter, flagPagesCanBeClosed, flagAllowToDetachTabs);
    record.bitmapId = bitmapId;
    if (index >= 0) {
        while (tabs.size() <= static_cast<size_t>(index))
            tabs.push_back(std::make_unique<cTab>());
        *tabs[static_cast<size_t>(index)] = record;
        tabs[static_cast<size_t>(index)]->init(this);
    } else {
        g_object_ref(pageGtk);
        if (GtkWidget* container = gtk_widget_get_parent(pageGtk))
            gtk_container_remove(GTK_CONTAINER(container), pageGtk);
        tabs.push_back(std::make_unique<cTab>(record));
        tabs.back()->init(this);
        index = gtk_notebook_append_page(notebook, pageGtk, nullptr);
        g_object_unref(pageGtk);
        if (index >= 0 && tabs.size() != static_cast<size_t>(index) + 1)
            index = static_cast<int>(tabs.size()) - 1;
    }
    setNotebookPageText(index, text);
    ++pageCounter;
    flagSilentSwitch = false;
    if (index < 0)
        return nullptr;
    on_notebookPageAdded(page, text);

    if (page->checkParentWidgetCorresponds()) {
        if (select) {
            flagSilentSwitch = true;
            if (checkTabIsEnabled(index))
                gtk_notebook_set_current_page(notebook, index);
            flagSilentSwitch = false;
        }
    } else {
        // A page whose toolkit parent is elsewhere is no page of ours; its GTK page keeps
        // an empty record so that the positions of the others stay right.
        *tabs[static_cast<size_t>(index)] = cTab();
    }
    reportCurrentPageChange();
    return page;
}

void gtkQvNotebook::reportCurrentPageChange()
{
    int current = -1;
    getCurrentNotebookPageIndex(current);
    if (current == shownIndex)
        return;
    const int previous = shownIndex;
    shownIndex = current;
    if (current >= 0)
        on_notebookPageChanged(previous, current);
}

void gtkQvNotebook::removeGtkPageAndRecord(int index)
{
    GtkNotebook* notebook = gtkNotebook();
    int current = -1;
    getCurrentNotebookPageIndex(current);
    flagSilentSwitch = true;
    gtk_notebook_remove_page(notebook, index);
    if (static_cast<size_t>(index) < tabs.size())
        tabs.erase(tabs.begin() + index);
    flagSilentSwitch = false;
    if (current == index) {
        // The page reported as current is gone: its successor has no previous page.
        shownIndex = -1;
        reportCurrentPageChange();
    } else {
        // Only positions moved.
        getCurrentNotebookPageIndex(shownIndex);
    }
}

void gtkQvNotebook::removeNotebookPageWithoutDeleting(int index, bool force)
{
    if (!checkValidIndex(index))
        return;
    gtkQvWidget* page = getNotebookPage(index);
    if (!force && !on_notebookPageCanBeRemoved(page))
        return;
    removeGtkPageAndRecord(index);
    if (page != nullptr)
        on_notebookPageRemoved(page);
}

void gtkQvNotebook::removeNotebookPageWithoutDeleting(gtkQvWidget* page, bool force)
{
    int index = -1;
    if (!getNotebookPageIndex(page, index)) {
        attachNotebookPage(page);
        if (!getNotebookPageIndex(page, index))
            return;
    }
    removeNotebookPageWithoutDeleting(index, force);
}

bool gtkQvNotebook::switchToNotebookTab(int index)
{
    if (!checkValidIndex(index) || !checkTabIsEnabled(index))
        return false;
    int current = -1;
    if (getCurrentNotebookPageIndex(current) && current == index)
        return false;
    // The switch-page handler reports the change; a switch it did not see is reported
    // here, so that it is reported once either way.
    gtk_notebook_set_current_page(gtkNotebook(), index);
    reportCurrentPageChange();
    return true;
}

bool gtkQvNotebook::switchToNotebookTab(gtkQvWidget* page)
{
    int index = -1;
    return getNotebookPageIndex(page, index) && switchToNotebookTab(index);
}

void gtkQvNotebook::handlePageHasChanged(GtkWidget*, int index)
{
    if (flagSilentSwitch)
        return;
    const cTab* tab = getTab(index);
    if (tab == nullptr || tab->widget == nullptr)
        return;
    if (!tab->flagEnabled) {
        g_signal_handler_block(getGtkWidget(), switchHandler);
        if (checkValidIndex(shownIndex))
            gtk_notebook_set_current_page(gtkNotebook(), shownIndex);
        g_signal_handler_unblock(getGtkWidget(), switchHandler);
        return;
    }
    const int previous = shownIndex;
    shownIndex = index;
    if (previous != index)
        on_notebookPageChanged(previous, index);
}

void gtkQvNotebook::enableTab(int index, bool enable)
{
    if (!checkValidIndex(index))
        return;
    if (cTab* tab = getTab(index))
        tab->enableTab(enable);
    int current = -1;
    if (enable || !getCurrentNotebookPageIndex(current) || current != index)
        return;
    for (int i = index - 1; i >= 0; --i)
        if (switchToNotebookTab(i))
            return;
    for (int i = index + 1; i < getNbOfNotebookPages(); ++i)
        if (switchToNotebookTab(i))
            return;
}

void gtkQvNotebook::enableTab(gtkQvWidget* page, bool enable)
{
    int index = -1;
    if (getNotebookPageIndex(page, index))
        enableTab(index, enable);
}

bool gtkQvNotebook::checkTabIsEnabled(int index) const
{
    const cTab* tab = checkValidIndex(index) ? getTab(index) : nullptr;
    return tab == nullptr || tab->flagEnabled;
}

bool gtkQvNotebook::checkTabIsEnabled(gtkQvWidget* page) const
{
    int index = -1;
    return !getNotebookPageIndex(page, index) || checkTabIsEnabled(index);
}

void gtkQvNotebook::setNotebookPageText(int index, const cQvString& text)
{
    cTab* tab = checkValidIndex(index) ? getTab(index) : nullptr;
    if (tab == nullptr || tab->label == nullptr || tab->box == nullptr)
        return;
    gtk_widget_show_all(tab->box);
    gtk_label_set_text(GTK_LABEL(tab->label), text.c_str());
    GtkWidget* page = gtk_notebook_get_nth_page(gtkNotebook(), index);
    if (gtk_notebook_get_tab_label(gtkNotebook(), page) != tab->box)
        gtk_notebook_set_tab_label(gtkNotebook(), page, tab->box);
}

void gtkQvNotebook::notebookEventVirtualChangePageLabel(void* page, const std::string& text)
{
    int index = -1;
    if (getNotebookPageIndex(static_cast<gtkQvWidget*>(page), index))
        setNotebookPageText(index, cQvString(text));
}

void gtkQvNotebook::setNotebookPageToolTip(int index, const cQvString& text)
{
    const cTab* tab = checkValidIndex(index) ? getTab(index) : nullptr;
    if (tab != nullptr && tab->label != nullptr)
        getApplicationRoot().setToolTipForWidget(tab->label, text);
}

void gtkQvNotebook::setNotebookPageBitmapId(int index, unsigned bitmapId)
{
    if (cTab* tab = checkValidIndex(index) ? getTab(index) : nullptr)
        tab->updateBitmap(bitmapId);
}

void gtkQvNotebook::getFlagsForTab(int index, bool& close, bool& detach) const
{
    close = flagPagesCanBeClosed;
    detach = flagAllowToDetachTabs;
    if (const cTab* tab = checkValidIndex(index) ? getTab(index) : nullptr) {
        close = tab->flagCloseButton;
        detach = tab->flagDetachButton;
    }
}

// ---------------------------------------------------------------------------------------
// Queries

int gtkQvNotebook::getNbOfNotebookPages() const
{
    GtkNotebook* notebook = gtkNotebook();
    return notebook != nullptr ? gtk_notebook_get_n_pages(notebook) : 0;
}

bool gtkQvNotebook::getCurrentNotebookPageIndex(int& index) const
{
    GtkNotebook* notebook = gtkNotebook();
    index = notebook != nullptr ? gtk_notebook_get_current_page(notebook) : -1;
    return index >= 0;
}

bool gtkQvNotebook::getNotebookPageIndex(gtkQvWidget* page, int& index) const
{
    index = -1;
    GtkNotebook* notebook = gtkNotebook();
    if (page == nullptr || notebook == nullptr || page->getGtkWidget() == nullptr)
        return false;
    index = gtk_notebook_page_num(notebook, page->getGtkWidget());
    return index >= 0;
}

gtkQvWidget* gtkQvNotebook::getNotebookPage(int index) const
{
    GtkNotebook* notebook = gtkNotebook();
    if (notebook == nullptr || !checkValidIndex(index))
        return nullptr;
    return findNotebookPage(gtk_notebook_get_nth_page(notebook, index));
}

gtkQvWidget* gtkQvNotebook::getCurrentNotebookPage() const
{
    int index = -1;
    return getCurrentNotebookPageIndex(index) ? getNotebookPage(index) : nullptr;
}

gtkQvWidget* gtkQvNotebook::findNotebookPage(GtkWidget* widget) const
{
    if (widget == nullptr)
        return nullptr;
    for (const auto& tab : tabs)
        if (tab->widget != nullptr && tab->gtkWidget == widget)
            return tab->widget;
    return nullptr;
}

qvNotebook::gtkQvNotebookTab* gtkQvNotebook::getTab(int index)
{
    return index >= 0 && static_cast<size_t>(index) < tabs.size() && index < getNbOfNotebookPages()
               ? tabs[static_cast<size_t>(index)].get()
               : nullptr;
}

const qvNotebook::gtkQvNotebookTab* gtkQvNotebook::getTab(int index) const
{
    return const_cast<gtkQvNotebook*>(this)->getTab(index);
}

GtkWidget* gtkQvNotebook::getNotebookPageLabel(int index) const
{
    const cTab* tab = getTab(index);
    return tab != nullptr ? tab->label : nullptr;
}

cQvString gtkQvNotebook::getNotebookPageText(int index) const
{
    GtkWidget* label = getNotebookPageLabel(index);
    if (label == nullptr)
        return cQvString();
    const gchar* text = gtk_label_get_text(GTK_LABEL(label));
    return cQvString(text != nullptr ? text : "");
}

bool gtkQvNotebook::notebookTabHitTest(int x, int y, int& index) const
{
    index = 0;
    for (const auto& tab : tabs) {
        if (tab->box != nullptr) {
            GtkAllocation box;
            gtk_widget_get_allocation(tab->box, &box);
            const int border =
                static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(tab->box)));
            if (x >= box.x - border && x <= box.x + box.width + border && y >= box.y - border &&
                y <= box.y + box.height + border)
                return true;
        }
        ++index;
    }
    return false;
}

void gtkQvNotebook::getAvailableSpaceForWidget(int& x, int& y, int& width, int& height) const
{
    if (gtkQvWidget* page = getCurrentNotebookPage()) {
        GtkAllocation allocation;
        gtk_widget_get_allocation(page->getGtkWidget(), &allocation);
        x = allocation.x;
        y = allocation.y;
        width = allocation.width;
        height = allocation.height;
        return;
    }
    boxSizerVirtualGetWidgetPositionAndSize(x, y, width, height);
    width -= 4;
    height -= 35;
    x = 2;
    y = 33;
}

void gtkQvNotebook::notebookEventVirtualGetAvailableSpaceForWidget(int& x, int& y, int& width,
                                                                   int& height)
{
    getAvailableSpaceForWidget(x, y, width, height);
}

// ---------------------------------------------------------------------------------------
// Detaching and attaching

void gtkQvNotebook::detachNotebookPage(int index)
{
    if (!checkValidIndex(index))
        return;
    cPageData copy;
    if (const cTab* tab = getTab(index))
        copy = *tab;
    if (copy.widget == nullptr)
        return;
    copy.flagDetached = true;
    removeGtkPageAndRecord(index);

    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    getAvailableSpaceForWidget(x, y, width, height);
    on_estimateDetachedNotebookPageSize(copy.widget, width, height);

    auto* window = new qvNotebook::gtkDetachedNotebookTab(this, this, copy, detachedTitlePrefix);
    detachedPages.push_back(window);
    window->setTopWidgetSize(width, height);
    window->show();
    on_notebookPageDetached(copy.widget);
}

void gtkQvNotebook::detachNotebookPage(gtkQvWidget* page)
{
    int index = -1;
    if (getNotebookPageIndex(page, index))
        detachNotebookPage(index);
}

int gtkQvNotebook::findDetachedWindow(gtkQvWidget* page) const
{
    for (size_t i = 0; i < detachedPages.size(); ++i)
        if (page != nullptr && detachedPages[i]->getPageData().widget == page)
            return static_cast<int>(i);
    return -1;
}

void gtkQvNotebook::attachNotebookPage(gtkQvWidget* page)
{
    const int i = findDetachedWindow(page);
    if (i < 0)
        return;
    qvNotebook::gtkDetachedNotebookTab* window = detachedPages[static_cast<size_t>(i)];
    detachedPages.erase(detachedPages.begin() + i);
    flagAttaching = true;
    attachPageImpl(window->getPageData());
    window->clearContents();
    // Deleting the window closes it without a close notice.
    delete window;
    flagAttaching = false;
}

void gtkQvNotebook::attachAllFloatingPages()
{
    while (!detachedPages.empty())
        attachNotebookPage(detachedPages.front()->getPageData().widget);
}

int gtkQvNotebook::attachPageImpl(const cPageData& pageData)
{
    gtkQvWidget* page = pageData.widget;
    if (page == nullptr || page->getGtkWidget() == nullptr)
        return -1;
    GtkWidget* pageGtk = page->getGtkWidget();
    g_object_ref(pageGtk);
    if (GtkWidget* container = gtk_widget_get_parent(pageGtk))
        gtk_container_remove(GTK_CONTAINER(container), pageGtk);
    page->setParentWidgetPtr(this, page);
    const bool closeDefault = flagPagesCanBeClosed;
    const bool detachDefault = flagAllowToDetachTabs;
    flagPagesCanBeClosed = pageData.flagCloseButton;
    flagAllowToDetachTabs = pageData.flagDetachButton;
    page->showWidget();
    addNotebookPage(page, pageData.text, false, pageData.bitmapId);
    flagPagesCanBeClosed = closeDefault;
    flagAllowToDetachTabs = detachDefault;
    on_notebookPageAttached(page);
    g_object_unref(pageGtk);
    return static_cast<int>(tabs.size()) - 1;
}

bool gtkQvNotebook::bringDetachedNotebookPageToFront(gtkQvWidget* page)
{
    const int i = findDetachedWindow(page);
    if (i < 0)
        return false;
    detachedPages[static_cast<size_t>(i)]->bringToFront();
    return true;
}

gtkQvWidget* gtkQvNotebook::getDetachedNotebookPage(unsigned i) const
{
    return i < detachedPages.size() ? detachedPages[i]->getPageData().widget : nullptr;
}

qvNotebook::gtkDetachedNotebookTab* gtkQvNotebook::getDetachedWindow(unsigned i) const
{
    return i < detachedPages.size() ? detachedPages[i] : nullptr;
}

void gtkQvNotebook::notebookEventVirtualDetachedPageCloses(unsigned pageId, bool closePage)
{
    if (flagAttaching)
        return;
    auto found = std::find_if(detachedPages.begin(), detachedPages.end(),
                              [&](auto* window) { return window->getPageData().pageId == pageId; });
    if (found == detachedPages.end())
        return;
    const cPageData pageData = (*found)->getPageData();
    // Dropped first: the window closes on its own once this returns.
    detachedPages.erase(found);
    gtkQvWidget* page = pageData.widget;
    if (pageData.flagCloseButton && closePage) {
        if (page != nullptr && page->getGtkWidget() != nullptr) {
            // Back under the notebook without becoming a GTK page on the way.
            GtkWidget* pageGtk = page->getGtkWidget();
            g_object_ref(pageGtk);
            if (GtkWidget* container = gtk_widget_get_parent(pageGtk))
                gtk_container_remove(GTK_CONTAINER(container), pageGtk);
            page->setParentWidgetPtr(this, page);
            page->hideWidget();
            g_object_unref(pageGtk);
        }
        if (page != nullptr)
            on_notebookPageRemoved(page);
    } else {
        attachPageImpl(pageData);
    }
}

// ---------------------------------------------------------------------------------------
// Page menu and events

bool gtkQvNotebook::createContextMenu(int index, cQvMenuEntry& menu)
{
    if (!checkValidIndex(index))
        return false;
    bool close = false;
    bool detach = false;
    getFlagsForTab(index, close, detach);
    const bool anyDetached = !detachedPages.empty();
    if (!close && !detach && !anyDetached)
        return false;
    menu = cQvMenuEntry();
    on_notebookAddToContextMenu(menu, index, 0);
    if (close) {
        menu.pushItem(qvNotebook::command_close_page, "Close Page", true);
        menu.pushItem(qvNotebook::command_close_all_pages, "Close All Pages",
                      getNbOfNotebookPages() > 0);
        menu.pushItem(qvNotebook::command_close_all_other_pages, "Close All Other Pages", true);
        if (detach || anyDetached)
            menu.pushSeparator();
    }
    on_notebookAddToContextMenu(menu, index, 1);
    if (detach || anyDetached) {
        menu.pushItem(qvNotebook::command_detach_page, "Detach Page", detach);
        menu.pushItem(qvNotebook::command_attach_floating_pages, "Attach Floating Pages",
                      anyDetached);
    }
    on_notebookAddToContextMenu(menu, index, 2);
    return true;
}

void gtkQvNotebook::showContextMenu(int index)
{
    if (!checkValidIndex(index))
        return;
    bool close = false;
    bool detach = false;
    getFlagsForTab(index, close, detach);
    if (!close && !detach && detachedPages.empty())
        return;
    popupMenuSelection = index;
    getApplicationRoot().setFlagContextMenuIsShown(true);
    on_notebookContextMenuShown(true);
    cQvMenuEntry menu;
    createContextMenu(index, menu);
    int chosen = 0;
    showPopupMenuDialog(menu, chosen);
    if (chosen != 0)
        insertCommandEvent(chosen);
    getApplicationRoot().setFlagContextMenuIsShown(false);
    on_notebookContextMenuShown(false);
}

void gtkQvNotebook::on_rightDown(int x, int y)
{
    GtkWidget* notebook = getGtkWidget();
    int index = 0;
    for (const auto& tab : tabs) {
        if (tab->box != nullptr && tab->flagEnabled && notebook != nullptr) {
            int bx = 0;
            int by = 0;
            GtkAllocation box;
            gtk_widget_get_allocation(tab->box, &box);
            if (gtk_widget_translate_coordinates(notebook, tab->box, x, y, &bx, &by) && bx >= 0 &&
                by >= 0 && bx < box.width && by < box.height) {
                showContextMenu(index);
                return;
            }
        }
        ++index;
    }
    showContextMenu(-1);
}

bool gtkQvNotebook::handleButtonPressed(GdkEventButton* event)
{
    if (event == nullptr || event->type != GDK_BUTTON_PRESS || event->button != 3)
        return true;
    // The event comes from the notebook's input window over its tab strip: positions are
    // made relative to the notebook's allocation first.
    double ex = event->x;
    double ey = event->y;
    GtkWidget* notebook = getGtkWidget();
    if (notebook != nullptr && event->window != gtk_widget_get_window(notebook)) {
        int wx = 0;
        int wy = 0;
        gdk_window_get_position(event->window, &wx, &wy);
        GtkAllocation allocation;
        gtk_widget_get_allocation(notebook, &allocation);
        ex += wx - allocation.x;
        ey += wy - allocation.y;
    }
    // The page menu is opened for this press (its button tells GTK's menu which release
    // belongs to the opening click).
    gtkApplicationRoot& root = getApplicationRoot();
    root.currentButtonEvent = reinterpret_cast<GdkEvent*>(event);
    root.currentButton = static_cast<int>(event->button);
    on_rightDown(static_cast<int>(ex + viewStartX), static_cast<int>(ey + viewStartY));
    root.currentButtonEvent = nullptr;
    return true;
}

void gtkQvNotebook::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, bgColour);
}

bool gtkQvNotebook::on_drop(int x, int y, const std::string& format, const char* data,
                            unsigned length)
{
    return on_notebookDrop(x, y, format, data, length);
}

}  // namespace qv3
