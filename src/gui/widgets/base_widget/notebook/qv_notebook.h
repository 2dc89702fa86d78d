// cQvNotebook: the toolkit's self-drawn notebook: page widgets shown one at a time below
// its own tab strip, with previous/next buttons, page and tab menus, close and detach
// buttons on the tabs and pages that live in windows of their own for a while. Widget
// toolkit (generic over the back-end types).
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/notebook/qv_detached_notebook_tab.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_events.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_tabs.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_widgets.h"
#include "gui/widgets/base_widget/drawing/qv_predefined_bitmaps.h"
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

namespace qv3
{

// tWidget: the back-end widget class; tString: the text type; tDrawContext: the buffered
// drawing context; tTopWidget: the top-level window of detached pages; tBitmapButton and
// tButtonBar: the window-less image button and its bar.
//
// It has the operations, names and events of the back end's native notebook, so that
// owner code and the command layer cQvNotebookExtensions run over either; it reports to
// itself through cQvNotebookEvents, whose hooks a derived class overrides. Page widgets
// belong to the owner: they are made as children of the notebook and only shown, hidden,
// moved and reparented here. Operations taking an index ignore one that is no tab (queries
// answer false, null, an empty text); those taking a widget ignore one that is no page.
// Each change of the shown page is reported once; -1 stands for "no page was shown".
// GUI thread only.
template <class tWidget, class tString, class tDrawContext, class tTopWidget, class tBitmapButton,
          class tButtonBar>
class cQvNotebook : public tWidget, public qvNotebook::cQvNotebookEvents
{
public:
    using tTabs =
        qvNotebook::cQvNotebookTabs<tWidget, tString, tDrawContext, tBitmapButton, tButtonBar>;
    using tRecord = typename tTabs::tRecord;
    using tDetachedTab = qvNotebook::cQvDetachedNotebookTab<tWidget, tString, tDrawContext,
                                                            tTopWidget, tBitmapButton>;

    // Distance in pixels between the notebook's edge and the page area while the tabs are
    // shown.
    static constexpr int notebookMargin = 3;

    explicit cQvNotebook(tWidget* parent)
        : tWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, 0)
    {
        this->setWidgetLabel("cQvNotebook");
        createNotebook();
    }
    // Open windows of detached pages stay; their later close reaches no notebook.
    ~cQvNotebook() override
    {
        for (tDetachedTab* window : detachedWindows)
            window->forgetNotebook();
        detachedWindows.clear();
        delete tabStrip;
        tabStrip = nullptr;
    }

    void createNotebook()
    {
        flagShowTabs = false;
        flagShowBorder = true;
        flagUseActiveBackgroundForPages = false;
        flagAttaching = false;
        notebookTabHeight =
            this->systemSettings().getSystemMetric(qvSystemSettings::metric_notebook_tab_height);
        tabStrip = new tTabs(this, *this);
        tabStrip->hideWidget();
        this->registerEventHandlers(true, false, false, false, true, false);
        this->bgStyle = qvSystemSettings::bg_style_window;
        setFlagShowTabs(true);
    }

    tTabs* getTabStrip() const { return tabStrip; }
    int getNotebookTabHeight() const { return notebookTabHeight; }

    // ---- shape --------------------------------------------------------------------------
    // Shows or hides the strip; pages on a default background follow the strip when the
    // active background is used.
    void setFlagShowTabs(bool show)
    {
        flagShowTabs = show;
        if (tabStrip != nullptr) {
            if (show) {
                placeStripAndBar(this->width);
                tabStrip->showWidget();
            } else {
                tabStrip->hideWidget();
            }
        }
        if (flagUseActiveBackgroundForPages)
            for (tRecord& tab : tabStrip->getTabs())
                followStripBackground(tab.widget);
        resizeShownPage();
        redrawAll();
    }
    bool getFlagShowTabs() const { return flagShowTabs; }
    bool switchToReducedNotebook()
    {
        setFlagShowTabs(false);
        return true;
    }
    bool switchToCompleteNotebook()
    {
        setFlagShowTabs(true);
        return true;
    }
    void setFlagShowBorder(bool show)
    {
        flagShowBorder = show;
        this->redrawRequired(true, true);
    }
    bool getFlagShowBorder() const { return flagShowBorder; }
    // Takes effect for the notebook at its next paint, for pages added later and for the
    // others at the next setFlagShowTabs.
    void setFlagUseActivebackgroundForPages(bool use) { flagUseActiveBackgroundForPages = use; }
    // Defaults of tabs added later, and whether "Attach Floating Pages" is offered.
    void setFlagPagesCanBeClosed(bool flag) { tabStrip->setFlagClosableDefault(flag); }
    void setFlagAllowToDetachTabs(bool flag) { tabStrip->setFlagDetachableDefault(flag); }
    void setFlagDetachedTabsExist(bool flag) { tabStrip->setFlagDetachedTabsExist(flag); }

    // ---- pages ----------------------------------------------------------------------------
    // The page becomes the last tab. The first page is shown (selected or not); a later
    // one only when selected. A widget not made as a child of the notebook leaves no tab
    // (the owner has been told of the add already); a null widget is refused.
    tWidget* addNotebookPage(tWidget* widget, const tString& label, bool select, unsigned bitmapId)
    {
        if (widget == nullptr)
            return nullptr;
        if (flagUseActiveBackgroundForPages)
            followStripBackground(widget);
        tabStrip->pushTab(tRecord(widget, label, convertToSmallerBitmapIfNecessary(bitmapId)));
        const int last = tabStrip->getNumberOfTabs() - 1;
        on_notebookPageAdded(widget, std::string(label));
        if (!widget->checkParentWidgetCorresponds()) {
            tabStrip->removeTab(last);
            return widget;
        }
        if (select)
            switchToNotebookTab(last);
        else if (last == 0)
            switchToNotebookTab(0);
        else
            widget->hideWidget();
        return widget;
    }

    void removeNotebookPageWithoutDeleting(int i, bool force)
    {
        const tRecord* tab = tabStrip->getTab(i);
        if (tab == nullptr)
            return;
        tWidget* widget = tab->widget;
        if (!force && (widget == nullptr || !on_notebookPageCanBeRemoved(widget)))
            return;
        // The owner's answer may have changed the tabs.
        if (!tabStrip->checkIsTab(i) || tabStrip->getTab(i)->widget != widget)
            return;
        moveSelectionOff(i);
        if (!tabStrip->checkIsTab(i) || tabStrip->getTab(i)->widget != widget)
            return;
        if (widget != nullptr)
            widget->hideWidget();
        takeOutTab(i);
        if (widget != nullptr)
            on_notebookPageRemoved(widget);
    }
    // A page held by a detached window is put back first, then removed.
    void removeNotebookPageWithoutDeleting(void* widget, bool force)
    {
        int i = -1;
        if (!getNotebookPageIndex(widget, i)) {
            if (!checkIsDetachedNotebookPage(widget))
                return;
            attachNotebookPage(widget);
            if (!getNotebookPageIndex(widget, i))
                return;
        }
        removeNotebookPageWithoutDeleting(i, force);
    }

    // Forgets every page record and its buttons; no widget is hidden and nothing is
    // reported.
    void clearNotebookWithoutDeletingAndCallback()
    {
        tabStrip->clearTabs();
        shownPage = nullptr;
        this->redrawRequired(true, true);
    }

    // Shows tab i; true when it is the shown tab afterwards. A disabled tab is refused.
    bool switchToNotebookTab(int i)
    {
        const tRecord* tab = tabStrip->getTab(i);
        if (tab == nullptr || !tab->enabled)
            return false;
        if (i == tabStrip->getShownIndex() && shownPage == tab->widget && shownPage != nullptr)
            return true;
        int previous = -1;
        if (shownPage != nullptr && shownPage != tab->widget) {
            getNotebookPageIndex(shownPage, previous);
            if (previous >= tabStrip->getNumberOfTabs())
                previous = -1;
            shownPage->hideWidget();
        }
        tabStrip->setShownIndexValue(i);
        tabStrip->updatePreviousNextStates();
        tabStrip->fitShownTabIntoView();
        shownPage = tab->widget;
        resizeShownPage();
        if (shownPage != nullptr)
            shownPage->showWidget();
        on_notebookPageChanged(previous, i);
        redrawAll();
        return true;
    }
    bool switchToNotebookTab(void* widget)
    {
        int i = -1;
        return getNotebookPageIndex(widget, i) && switchToNotebookTab(i);
    }
    // The nearest enabled tab before (after) the shown one; no wrapping.
    bool switchToPreviousPage()
    {
        for (int i = tabStrip->getShownIndex() - 1; i >= 0; --i)
            if (switchToNotebookTab(i))
                return true;
        return false;
    }
    bool switchToNextPage()
    {
        for (int i = tabStrip->getShownIndex() + 1; i < tabStrip->getNumberOfTabs(); ++i)
            if (switchToNotebookTab(i))
                return true;
        return false;
    }

    // A disabled shown tab hands the selection to the nearest enabled tab before it, else
    // after it; with none it stays shown.
    void enableTab(int i, bool enable)
    {
        tRecord* tab = tabStrip->getTab(i);
        if (tab == nullptr || tab->enabled == enable)
            return;
        tab->enabled = enable;
        if (!enable && i == tabStrip->getShownIndex() && !switchToPreviousPage())
            switchToNextPage();
        redrawAll();
    }
    void enableTab(void* widget, bool enable)
    {
        int i = -1;
        if (getNotebookPageIndex(widget, i))
            enableTab(i, enable);
    }
    bool checkTabIsEnabled(int i) const
    {
        const tRecord* tab = tabStrip->getTab(i);
        return tab == nullptr || tab->enabled;
    }
    bool checkTabIsEnabled(void* widget) const
    {
        int i = -1;
        return !getNotebookPageIndex(widget, i) || checkTabIsEnabled(i);
    }

    void setNotebookPageText(int i, const tString& text)
    {
        if (!tabStrip->checkIsTab(i))
            return;
        tabStrip->setTabLabel(i, text);
        this->redrawRequired(true, false);
    }
    void setNotebookPageToolTip(unsigned i, const tString& text)
    {
        if (tRecord* tab = tabStrip->getTab(static_cast<int>(i)))
            tab->tooltip = text;
        tabStrip->setToolTipText(cQvString());
    }
    void setNotebookPageBitmapId(int i, unsigned bitmapId)
    {
        if (!tabStrip->checkIsTab(i))
            return;
        tabStrip->setTabBitmapId(i, convertToSmallerBitmapIfNecessary(bitmapId));
        this->redrawRequired(true, false);
    }

    // ---- queries ----------------------------------------------------------------------------
    int getNbOfNotebookPages() const { return tabStrip->getNumberOfTabs(); }
    int notebookEventVirtualGetNumberOfPages() override { return getNbOfNotebookPages(); }
    tWidget* getNotebookPage(int i) const
    {
        const tRecord* tab = tabStrip->getTab(i);
        return tab != nullptr ? tab->widget : nullptr;
    }
    const tRecord* getNotebookPageContents(int i) const { return tabStrip->getTab(i); }
    tString getNotebookPageText(int i) const
    {
        const tRecord* tab = tabStrip->getTab(i);
        return tab != nullptr ? tab->label : tString();
    }
    tWidget* getCurrentNotebookPage() const { return getNotebookPage(tabStrip->getShownIndex()); }
    bool getCurrentNotebookPageIndex(int& i) const
    {
        i = tabStrip->getShownIndex();
        return tabStrip->checkIsTab(i);
    }
    // i counts the pages searched: it ends at the number of pages when none holds widget.
    bool getNotebookPageIndex(void* widget, int& i) const
    {
        for (i = 0; i < getNbOfNotebookPages(); ++i)
            if (widget != nullptr && tabStrip->getTab(i)->widget == widget)
                return true;
        return false;
    }
    bool checkNotebookPageExists(void* widget, int& i) const
    {
        return getNotebookPageIndex(widget, i);
    }
    bool checkNotebookPageIndexIsValid(int i) const { return tabStrip->checkIsTab(i); }
    int getShownIndex() const { return tabStrip->getShownIndex(); }
    // Moves only the strip's selection (buttons and scrolling): no page is shown or hidden
    // and nothing is reported.
    void setShownIndex(unsigned i)
    {
        tabStrip->setShownIndexValue(static_cast<int>(i));
        tabStrip->updatePreviousNextStates();
        tabStrip->fitShownTabIntoView();
    }
    // The tab the last page or tab menu was opened for; -1 when none.
    int getPopupMenuSelection() const { return popupMenuSelection; }
    // The tab under a point in screen coordinates; no hit: false with i the number of tabs.
    bool notebookTabHitTest(int screenX, int screenY, int& i) const
    {
        int sx = 0;
        int sy = 0;
        tabStrip->getWidgetScreenPosition(sx, sy);
        if (flagShowTabs && tabStrip->findTabAt(screenX - sx, screenY - sy, i))
            return true;
        i = getNbOfNotebookPages();
        return false;
    }

    // The page area: inside the margin below the strip while the tabs are shown, inside
    // the frame when the border is on.
    void getAvailableSpaceForWidget(int& x, int& y, int& w, int& h) const
    {
        x = 1;
        y = 1;
        w = this->width;
        h = this->height;
        if (flagShowTabs && tabStrip != nullptr) {
            y += notebookMargin + notebookTabHeight - 1;
            h += 1 - notebookTabHeight - 2 * notebookMargin;
            x += notebookMargin;
            w -= 2 * notebookMargin;
        }
        if (flagShowBorder) {
            w -= 2;
            h -= 2;
        }
    }
    void notebookEventVirtualGetAvailableSpaceForWidget(int& x, int& y, int& w, int& h) override
    {
        getAvailableSpaceForWidget(x, y, w, h);
    }

    // The largest minimum width and height of the page widgets, at least 1 x 1.
    void computeMinimumSize(int& w, int& h) const
    {
        w = 1;
        h = 1;
        for (const tRecord& tab : tabStrip->getTabs()) {
            if (tab.widget == nullptr)
                continue;
            w = std::max(w, tab.widget->minimumWidth);
            h = std::max(h, tab.widget->minimumHeight);
        }
    }

    unsigned convertToSmallerBitmapIfNecessary(unsigned bitmapId) const
    {
        return tabStrip != nullptr && tabStrip->getFlagSmallIcons()
                   ? cQvPredefinedBitmaps().convertToSmallerBitmap(bitmapId)
                   : bitmapId;
    }

    // Kept for owner code written for the native notebook: no effect here.
    void setBusy(bool) {}
    void closeNotebookPageDelayed() {}
    void setActiveNotebookPage(void*) {}
    void notebookEventVirtualChangePageLabel(void*, const std::string&) override {}
    void notebookEventVirtualClosePageDelayed(void*) override {}

    // ---- detached pages ---------------------------------------------------------------------
    // Moves tab i into a window of its own over the notebook, as large as the page area
    // after the owner's estimate. Tabs without a widget are not detached.
    void detachNotebookPage(int i)
    {
        const tRecord* tab = tabStrip->getTab(i);
        if (tab == nullptr || tab->widget == nullptr)
            return;
        tWidget* widget = tab->widget;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        getAvailableSpaceForWidget(x, y, w, h);
        on_estimateDetachedNotebookPageSize(widget, w, h);
        this->getWidgetScreenPosition(x, y);
        if (!tabStrip->checkIsTab(i) || tabStrip->getTab(i)->widget != widget)
            return;
        moveSelectionOff(i);
        if (!tabStrip->checkIsTab(i) || tabStrip->getTab(i)->widget != widget)
            return;
        auto* window = new tDetachedTab(this, *this, *tabStrip->getTab(i), detachedTitlePrefix);
        takeOutTab(i);
        on_notebookPageDetached(widget);
        window->moveTopWidget(x, y);
        window->setTopWidgetSize(w, h);
        detachedWindows.push_back(window);
        tabStrip->setFlagDetachedTabsExist(true);
        window->showWidget();
    }
    void detachNotebookPage(void* widget)
    {
        int i = -1;
        if (getNotebookPageIndex(widget, i))
            detachNotebookPage(i);
    }

    // Puts the page of the window holding widget back as the last tab and closes the
    // window.
    void attachNotebookPage(void* widget)
    {
        const int k = findDetachedWindow(widget);
        if (k < 0)
            return;
        flagAttaching = true;
        attachWindow(static_cast<size_t>(k));
        tabStrip->setFlagDetachedTabsExist(!detachedWindows.empty());
        flagAttaching = false;
    }
    // Every detached page back as the last tabs, in detach order.
    void attachAllFloatingPages()
    {
        flagAttaching = true;
        while (!detachedWindows.empty())
            attachWindow(0);
        tabStrip->setFlagDetachedTabsExist(false);
        flagAttaching = false;
    }
    unsigned getNbOfDetachedNotebookPages() const
    {
        return static_cast<unsigned>(detachedWindows.size());
    }
    // The page widget of window i in detach order; null past the end.
    tWidget* getDetachedNotebookPage(unsigned i) const
    {
        return i < detachedWindows.size() ? detachedWindows[i]->getPageWidget() : nullptr;
    }
    bool bringDetachedNotebookPageToFront(void* widget)
    {
        const int k = findDetachedWindow(widget);
        if (k < 0)
            return false;
        detachedWindows[static_cast<size_t>(k)]->bringToFront();
        return true;
    }
    bool checkIsDetachedNotebookPage(void* widget) const { return findDetachedWindow(widget) >= 0; }

    // A window closes: its closable page, with closePage, is removed (hidden under the
    // notebook and reported); any other page comes back as the last tab. Ignored while
    // the attach operations close their windows themselves.
    void notebookEventVirtualDetachedPageCloses(unsigned serial, bool closePage) override
    {
        if (flagAttaching)
            return;
        const auto found = std::find_if(
            detachedWindows.begin(), detachedWindows.end(),
            [&](const tDetachedTab* window) { return window->getTabSerial() == serial; });
        if (found == detachedWindows.end())
            return;
        tDetachedTab* window = *found;
        const tRecord record = window->getPageRecord();
        detachedWindows.erase(found);
        if (tWidget* widget = record.widget) {
            widget->reparentWidget(this);
            if (record.closable && closePage) {
                widget->hideWidget();
                on_notebookPageRemoved(widget);
            } else {
                attachPageImpl(record);
            }
        }
        tabStrip->setFlagDetachedTabsExist(!detachedWindows.empty());
    }

    // The page of a record as the last tab with the record's closable and detachable
    // flags; tooltip and enabled state stay behind.
    void attachPageImpl(const tRecord& record)
    {
        tWidget* widget = record.widget;
        if (widget == nullptr)
            return;
        const bool closable = tabStrip->getFlagClosableDefault();
        const bool detachable = tabStrip->getFlagDetachableDefault();
        tabStrip->setFlagClosableDefault(record.closable);
        tabStrip->setFlagDetachableDefault(record.detachable);
        addNotebookPage(widget, record.label, false, record.bitmapId);
        tabStrip->setFlagClosableDefault(closable);
        tabStrip->setFlagDetachableDefault(detachable);
        int i = -1;
        if (getNotebookPageIndex(widget, i))
            on_notebookPageAttached(widget);
    }

    // ---- events -------------------------------------------------------------------------------
    void on_commandEvent(long id) override
    {
        using namespace qvNotebook;
        switch (id) {
        case command_previous_page:
            switchToPreviousPage();
            return;
        case command_next_page:
            switchToNextPage();
            return;
        case command_select_tab_under_pointer: {
            int i = -1;
            if (findTabUnderPointer(i))
                switchToNotebookTab(i);
            return;
        }
        case command_show_page_menu:
            tabStrip->showNotebookMenu(true);
            return;
        case command_close_button:
            rememberSender(pendingClose, command_close_pending_pages);
            return;
        case command_detach_button:
            rememberSender(pendingDetach, command_detach_pending_pages);
            return;
        case command_close_pending_pages:
            for (unsigned serial : takePending(pendingClose)) {
                int i = -1;
                if (tabStrip->findTabBySerial(serial, i))
                    removeNotebookPageWithoutDeleting(i, false);
            }
            return;
        case command_detach_pending_pages:
            for (unsigned serial : takePending(pendingDetach)) {
                int i = -1;
                if (tabStrip->findTabBySerial(serial, i))
                    detachNotebookPage(i);
            }
            return;
        default:
            break;
        }
        if (id >= command_show_page &&
            !switchToNotebookTab(static_cast<int>(id - command_show_page)))
            if (tWidget* parent = this->getParentWidgetPtr())
                parent->insertCommandEvent(id);
    }

    void on_size(int w, int h) override
    {
        if (this->getFlagDelayLayout())
            this->startDelayedLayoutTimer();
        else
            onSizeImpl(w, h);
        this->redrawRequired(true, false);
    }
    void on_delayedLayoutTimerEvent() override { onSizeImpl(this->width, this->height); }

    bool on_drop(int x, int y, const std::string& format, const char* data,
                 unsigned length) override
    {
        return on_notebookDrop(x, y, format, data, length);
    }

    // Frame lines around the page area: open towards the strip while tabs are shown.
    void on_display() override
    {
        using namespace qvSystemSettings;
        if (!this->flagRedrawRequired) {
            this->drawBufferedBitmap();
            return;
        }
        tDrawContext dc(this, false);
        const bool anyTab = getNbOfNotebookPages() > 0;
        const int style = anyTab && flagShowTabs && flagUseActiveBackgroundForPages
                              ? bg_style_notebook
                              : bg_style_window;
        dc.initWithBackgroundColour(style, this->getWidgetBackgroundColour());
        dc.setDcBrushTransparent();
        auto& settings = this->systemSettings();
        const int W = this->width;
        const int H = this->height;
        const int T = notebookTabHeight;
        if (flagShowTabs && anyTab) {
            dc.setDcPen(settings.getSystemColor(color_border_dark));
            dc.dLine(W - 1, T, W - 1, H);
            dc.dLine(0, H - 1, W - 1, H - 1);
            const int look = settings.getDrawingStyle();
            dc.setDcPen(settings.getSystemColor(
                look == 10 || look == 12 || look == 14 ? color_border_dark : color_border_light));
            dc.dLine(0, T, 0, H);
        } else if (flagShowBorder) {
            int x = 0;
            int y = 0;
            int w = 0;
            int h = 0;
            getAvailableSpaceForWidget(x, y, w, h);
            if (settings.checkUseTkStyleBorders()) {
                dc.dTkBorder(x - 1, y - 1, w + 2, h + 2);
            } else {
                // The outline runs on the pixels just outside the page area (dBox lights
                // w + 1 columns).
                dc.setDcPen(settings.getSystemColor(color_shadow));
                dc.dBox(x - 1, y - 1, w + 1, h + 1);
            }
        }
    }

    // Lays the strip, the bar and the shown page out for a width (the height is the
    // notebook's own).
    void onSizeImpl(int w, int)
    {
        if (flagShowTabs)
            placeStripAndBar(w);
        resizeShownPage();
        this->redrawRequired(true, false);
    }

private:
    // The strip across the top and the previous/next bar at its right end; a change of
    // the room for the tabs brings the shown tab into view.
    void placeStripAndBar(int w)
    {
        tabStrip->resizeWidget(0, 0, w, notebookTabHeight);
        auto* bar = tabStrip->getButtonBar();
        bar->resizeWidget(w - bar->width, 0, bar->width, bar->height);
        if (tabStrip->setAvailableWidth(w - bar->width))
            tabStrip->fitShownTabIntoView();
    }

    void resizeShownPage()
    {
        tWidget* page = getCurrentNotebookPage();
        if (page == nullptr)
            return;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        getAvailableSpaceForWidget(x, y, w, h);
        page->resizeWidget(x, y, w, h);
    }

    void redrawAll()
    {
        tabStrip->redrawRequired(true, true);
        this->redrawRequired(true, true);
    }

    // Background style 5 (tabs shown) or 3 for a page on a default background.
    void followStripBackground(tWidget* widget)
    {
        using namespace qvSystemSettings;
        if (widget == nullptr)
            return;
        if (widget->bgStyle == bg_style_widget || widget->bgStyle == bg_style_window ||
            widget->bgStyle == bg_style_notebook)
            widget->setBackgroundStyleRecursive(flagShowTabs ? bg_style_notebook : bg_style_window);
    }

    // When tab i is shown: the nearest enabled tab before it, else after it.
    void moveSelectionOff(int i)
    {
        if (i != tabStrip->getShownIndex())
            return;
        if (i != 0 && switchToPreviousPage())
            return;
        switchToNextPage();
    }

    // Takes tab i out of the strip (after moveSelectionOff), keeps the shown index on its
    // page and, when the tab could not hand the selection on, shows the page that takes
    // its place.
    void takeOutTab(int i)
    {
        if (!tabStrip->checkIsTab(i))
            return;
        const tWidget* widget = tabStrip->getTab(i)->widget;
        if (shownPage == widget)
            shownPage = nullptr;
        int shown = tabStrip->getShownIndex();
        tabStrip->removeTab(i);
        const int count = tabStrip->getNumberOfTabs();
        if (i < shown)
            --shown;
        if (count == 0) {
            shown = 0;
        } else if (shown >= count) {
            shown = count - 1;
        }
        tabStrip->setShownIndexValue(shown);
        tabStrip->updatePreviousNextStates();
        tabStrip->fitShownTabIntoView();
        if (count == 0) {
            redrawAll();
            return;
        }
        if (shownPage == nullptr) {
            // Every other tab is disabled: the tab now at the shown index is shown anyway.
            const tRecord* tab = tabStrip->getTab(shown);
            shownPage = tab->widget;
            resizeShownPage();
            if (shownPage != nullptr)
                shownPage->showWidget();
            on_notebookPageChanged(-1, shown);
            redrawAll();
        }
    }

    // The tab under the pointer, asked of the display, in strip coordinates.
    bool findTabUnderPointer(int& i) const
    {
        int x = 0;
        int y = 0;
        tabStrip->getMousePositionOnWidget(x, y);
        return tabStrip->findTabAt(x, y, i);
    }

    // The tab of the button delivering the command is kept by its serial; the action
    // runs from the posted command, after the button has finished.
    void rememberSender(std::vector<unsigned>& pending, long command)
    {
        const std::optional<unsigned> sender = tabStrip->getCommandSender();
        if (!sender)
            return;
        pending.push_back(*sender);
        this->insertCommandEvent(command);
    }
    static std::vector<unsigned> takePending(std::vector<unsigned>& pending)
    {
        std::vector<unsigned> taken;
        taken.swap(pending);
        return taken;
    }

    int findDetachedWindow(void* widget) const
    {
        for (size_t k = 0; k < detachedWindows.size(); ++k)
            if (widget != nullptr && detachedWindows[k]->getPageWidget() == widget)
                return static_cast<int>(k);
        return -1;
    }

    // Window k: its page back as a tab, the window emptied, closed and forgotten.
    void attachWindow(size_t k)
    {
        tDetachedTab* window = detachedWindows[k];
        detachedWindows.erase(detachedWindows.begin() + static_cast<long>(k));
        const tRecord record = window->getPageRecord();
        if (record.widget != nullptr)
            record.widget->reparentWidget(this);
        attachPageImpl(record);
        window->clearContents();
        // Deleting the window closes it without a close request.
        delete window;
    }

    bool flagShowTabs = false;
    bool flagShowBorder = true;
    bool flagUseActiveBackgroundForPages = false;
    bool flagAttaching = false;
    // Height of the strip in pixels.
    int notebookTabHeight = 27;
    tTabs* tabStrip = nullptr;  // a child widget
    // Windows of detached pages in detach order; they delete themselves when the user
    // closes them, after leaving this list.
    std::vector<tDetachedTab*> detachedWindows;
    // The page widget shown in the page area; none before the first page is shown.
    tWidget* shownPage = nullptr;
    // Serials of tabs whose close or detach button fired, for commands 10612 and 10613.
    std::vector<unsigned> pendingClose;
    std::vector<unsigned> pendingDetach;
};

}  // namespace qv3
