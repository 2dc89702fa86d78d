// cQvNotebookTabs: the tab strip of the self-drawn notebook: holds the page records,
// paints one tab per page, scrolls them horizontally, carries the previous/next bar and
// builds the tab menu and the page menu. Widget toolkit (generic over the back-end types).
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/self_drawn/qv_button_common.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_events.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_widgets.h"
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

namespace qv3::qvNotebook
{

// tWidget: the back-end widget class (the strip is one, a child of the notebook);
// tString: the text type; tDrawContext: its buffered drawing context; tBitmapButton: the
// window-less image button of the tabs; tButtonBar: the bar of such buttons.
//
// The strip decides nothing about pages: its clicks, buttons and menu choices go to the
// notebook as commands, and only the notebook changes the shown index. Menus are
// reported to the notebook's event interface. GUI thread only; indices that are no tab
// change nothing.
template <class tWidget, class tString, class tDrawContext, class tBitmapButton, class tButtonBar>
class cQvNotebookTabs : public cQvButtonCommon<tWidget, tWidget, tDrawContext>
{
    using tCommon = cQvButtonCommon<tWidget, tWidget, tDrawContext>;

public:
    using tRecord = cQvNotebookWidgets<tWidget, tString, tDrawContext, tBitmapButton>;

    // Margin in pixels the shown tab keeps to the strip's ends where it fits.
    static constexpr int viewMargin = 10;

    cQvNotebookTabs(tWidget* notebook, cQvNotebookEvents& notebookEvents)
        : tCommon(notebook), events(notebookEvents)
    {
        using namespace qvSystemSettings;
        this->setWidgetLabel("cQvNotebookTabs");
        buttonSize = this->systemSettings().getSystemMetric(metric_small_toolbar_button);
        int textHeight = 0;
        this->getWidgetTextHeight(textHeight);
        flagSmallIcons =
            textHeight < static_cast<int>(16 * this->getApplicationRoot().getScreenScaleFactor());
        this->registerEventHandlers(true, true, true, false, true, false);
        bar = new tButtonBar(this, true, false);
        bar->setButtonSize(buttonSize, buttonSize);
        bar->pushButton(static_cast<unsigned>(bitmap_previous_page), tString("Previous Page"),
                        command_previous_page);
        bar->pushButton(static_cast<unsigned>(bitmap_next_page), tString("Next Page"),
                        command_next_page);
        bar->setSizerOffset(3, 0, 3, 0);
        bar->enableButton(command_previous_page, false);
        bar->enableButton(command_next_page, false);
        int w = 0;
        int h = 0;
        bar->getWidgetMinimumSize(w, h);
        bar->resizeWidget(0, 0, w, h + 2);
        bar->showWidget();
        bar->generateLayout();
        this->bgStyle = bg_style_window;
    }
    // The tab buttons go while the strip can still take them off its list.
    ~cQvNotebookTabs() override { tabs.clear(); }

    // ---- records ------------------------------------------------------------------------
    std::vector<tRecord>& getTabs() { return tabs; }
    const std::vector<tRecord>& getTabs() const { return tabs; }
    int getNumberOfTabs() const { return static_cast<int>(tabs.size()); }
    bool checkIsTab(int i) const { return i >= 0 && i < getNumberOfTabs(); }
    tRecord* getTab(int i) { return checkIsTab(i) ? &tabs[static_cast<size_t>(i)] : nullptr; }
    const tRecord* getTab(int i) const
    {
        return checkIsTab(i) ? &tabs[static_cast<size_t>(i)] : nullptr;
    }
    // The index of the tab with the serial; false when no tab has it.
    bool findTabBySerial(unsigned serial, int& i) const
    {
        for (i = 0; i < getNumberOfTabs(); ++i)
            if (tabs[static_cast<size_t>(i)].tabSerial == serial)
                return true;
        return false;
    }

    // Appends a copy of the record with the strip's defaults, a new serial, its buttons
    // and its widths.
    void pushTab(const tRecord& record)
    {
        tabs.push_back(record);
        tRecord& tab = tabs.back();
        tab.closable = flagClosableDefault;
        tab.detachable = flagDetachableDefault;
        tab.tabSerial = serialCounter++;
        tab.createButtons(this, buttonSize, flagSmallIcons, &commandSender);
        tab.computeWidths(*this, buttonSize);
        layoutTabs();
        updatePreviousNextStates();
        fitShownTabIntoView();
        this->redrawRequired(true, false);
    }

    // Removes tab i with its buttons; no event is reported and the shown index is left to
    // the notebook. Tabs after the shown one keep their screen places; a scrolled strip
    // leaves no empty room at its right end.
    void removeTab(int i)
    {
        if (!checkIsTab(i))
            return;
        bool wasScrolled = false;
        if (i <= shownIndex)
            scrollOffset += tabs[static_cast<size_t>(i)].tabWidth;
        else
            wasScrolled = scrollOffset < 0;
        tabs.erase(tabs.begin() + i);
        this->redrawRequired(true, false);
        layoutTabs();
        if (wasScrolled && !tabs.empty()) {
            const tRecord& last = tabs.back();
            const int gap = availableWidth - (last.x + last.tabWidth);
            if (gap > 0) {
                scrollOffset += gap;
                layoutTabs();
            }
        }
        if (tabs.empty()) {
            shownIndex = 0;
            hoverIndex = -1;
            scrollOffset = 0;
        }
        if (scrollOffset > 0) {
            scrollOffset = 0;
            layoutTabs();
        }
        updatePreviousNextStates();
    }

    // Forgets every record and destroys the tab buttons.
    void clearTabs()
    {
        tabs.clear();
        shownIndex = 0;
        hoverIndex = -1;
        scrollOffset = 0;
        updatePreviousNextStates();
        this->redrawRequired(true, true);
    }

    // A new label or bitmap of tab i: the widths follow.
    void setTabLabel(int i, const tString& text)
    {
        if (tRecord* tab = getTab(i)) {
            tab->label = text;
            tabContentChanged(*tab);
        }
    }
    void setTabBitmapId(int i, unsigned bitmapId)
    {
        if (tRecord* tab = getTab(i)) {
            tab->bitmapId = bitmapId;
            tabContentChanged(*tab);
        }
    }

    // Closable and detachable of tab i (false for no tab), and whether a tab other than i
    // (any tab when i is none) is closable.
    void getFlagsForTab(int i, bool& closable, bool& detachable, bool& otherClosable) const
    {
        const tRecord* tab = getTab(i);
        closable = tab != nullptr && tab->closable;
        detachable = tab != nullptr && tab->detachable;
        otherClosable = false;
        for (int k = 0; k < getNumberOfTabs(); ++k)
            if (k != i && tabs[static_cast<size_t>(k)].closable)
                otherClosable = true;
    }

    // ---- shown tab and scrolling ----------------------------------------------------------
    int getShownIndex() const { return shownIndex; }
    // Only the index: the notebook shows and reports.
    void setShownIndexValue(int i) { shownIndex = i; }
    int getHoverIndex() const { return hoverIndex; }
    int getScrollOffset() const { return scrollOffset; }
    int getAvailableWidth() const { return availableWidth; }
    // True when it changed.
    bool setAvailableWidth(int width)
    {
        if (width == availableWidth)
            return false;
        availableWidth = width;
        return true;
    }

    // "Previous Page" while a tab before the shown one exists, "Next Page" while one
    // follows it.
    void updatePreviousNextStates()
    {
        bar->enableButton(command_previous_page, !tabs.empty() && shownIndex != 0);
        bar->enableButton(command_next_page, shownIndex + 1 < getNumberOfTabs());
    }

    // Scrolls so that the shown tab keeps the margin to the strip's ends where it fits,
    // and leaves no empty room at the right end while the strip is scrolled.
    void fitShownTabIntoView()
    {
        const int A = availableWidth;
        int T = 0;
        for (const tRecord& tab : tabs)
            T += tab.tabWidth;
        int L = 0;
        int R = 0;
        if (checkIsTab(shownIndex)) {
            for (int k = 0; k < shownIndex; ++k)
                L += tabs[static_cast<size_t>(k)].tabWidth;
            R = L + tabs[static_cast<size_t>(shownIndex)].tabWidth;
        }
        int& o = scrollOffset;
        const int before = o;
        if (o + T + viewMargin < A && o < 0) {
            o = A - T - viewMargin;
            if (o > 0)
                o = 0;
        }
        if (o + R + viewMargin > A)
            o = A - R - viewMargin;
        if (L < -o) {
            o = -L;
            if (L > viewMargin && R - L + viewMargin < A)
                o = viewMargin - L;
            layoutTabs();
            this->redrawRequired(true, true);
        } else if (o != before) {
            layoutTabs();
            this->redrawRequired(true, true);
        }
    }

    // The tab under a point in strip coordinates: the first whose right edge lies right
    // of the point; none outside the tab area.
    bool findTabAt(int px, int py, int& i) const
    {
        i = -1;
        if (px < 0 || px >= availableWidth || py < 0 || py >= this->height)
            return false;
        for (int k = 0; k < getNumberOfTabs(); ++k) {
            const int right =
                tabs[static_cast<size_t>(k)].x + tabs[static_cast<size_t>(k)].tabWidth;
            if (right > px) {
                i = k;
                return true;
            }
            if (right > availableWidth)
                return false;
        }
        return false;
    }

    // ---- defaults and flags ---------------------------------------------------------------
    void setFlagClosableDefault(bool flag) { flagClosableDefault = flag; }
    bool getFlagClosableDefault() const { return flagClosableDefault; }
    void setFlagDetachableDefault(bool flag) { flagDetachableDefault = flag; }
    bool getFlagDetachableDefault() const { return flagDetachableDefault; }
    void setFlagDetachedTabsExist(bool flag) { flagDetachedTabsExist = flag; }
    bool getFlagDetachedTabsExist() const { return flagDetachedTabsExist; }
    bool getFlagSmallIcons() const { return flagSmallIcons; }
    int getButtonSize() const { return buttonSize; }
    tButtonBar* getButtonBar() const { return bar; }
    // The serial of the tab whose button is delivering its command; none otherwise.
    std::optional<unsigned> getCommandSender() const { return commandSender; }

    // ---- menus ----------------------------------------------------------------------------
    // One check entry per tab, firstId + index: checked for the shown tab, enabled for the
    // other enabled tabs.
    void setListOfNoteBookPages(unsigned firstId, cQvMenuEntry& menu) const
    {
        for (int k = 0; k < getNumberOfTabs(); ++k) {
            const tRecord& tab = tabs[static_cast<size_t>(k)];
            menu.pushCheckItem(static_cast<int>(firstId) + k, cQvString(std::string(tab.label)),
                               k == shownIndex, k != shownIndex && tab.enabled);
        }
    }

    // The page menu of the shown tab.
    void createPageMenu(cQvMenuEntry& menu) const
    {
        bool closable = false;
        bool detachable = false;
        bool other = false;
        getFlagsForTab(shownIndex, closable, detachable, other);
        const bool offerDetach = detachable || flagDetachedTabsExist;
        if (closable) {
            menu.pushItem(command_close_page, "Close Current Page", true);
            menu.pushItem(command_close_all_pages, "Close All Pages", other);
            menu.pushItem(command_close_all_other_pages, "Close All Other Pages",
                          other && shownIndex != -1);
            if (offerDetach)
                menu.pushSeparator();
        }
        if (offerDetach) {
            menu.pushItem(command_detach_page, "Detach Current Page", detachable);
            menu.pushItem(command_attach_floating_pages, "Attach Floating Pages",
                          flagDetachedTabsExist);
        }
        appendPageList(menu);
    }

    // The menu of tab i, with the owner's additions at stages 0 to 3.
    void createTabMenu(int i, cQvMenuEntry& menu)
    {
        bool closable = false;
        bool detachable = false;
        bool other = false;
        getFlagsForTab(i, closable, detachable, other);
        const bool offerDetach = detachable || flagDetachedTabsExist;
        events.on_notebookAddToContextMenu(menu, i, 0);
        if (closable) {
            menu.pushItem(command_close_page, "Close Page", true);
            menu.pushItem(command_close_all_pages, "Close All Pages", other);
            menu.pushItem(command_close_all_other_pages, "Close All Other Pages",
                          other && shownIndex != -1);
            if (offerDetach && !menu.children.empty())
                menu.pushSeparator();
        }
        events.on_notebookAddToContextMenu(menu, i, 1);
        if (offerDetach) {
            menu.pushItem(command_detach_page, "Detach Page", detachable);
            menu.pushItem(command_attach_floating_pages, "Attach Floating Pages",
                          flagDetachedTabsExist);
        }
        events.on_notebookAddToContextMenu(menu, i, 2);
        appendPageList(menu);
        events.on_notebookAddToContextMenu(menu, i, 3);
    }

    // Shows the page menu of the shown tab, at the bar's button 10609 when asked and
    // there is one, else at the pointer. An empty menu is not shown.
    void showNotebookMenu(bool atButton)
    {
        events.popupMenuSelection = shownIndex;
        cQvMenuEntry menu;
        createPageMenu(menu);
        if (!menu.children.empty())
            showMenu(menu, atButton);
    }

    // ---- events ---------------------------------------------------------------------------
    void on_leftDown(int, int y) override
    {
        events.popupMenuSelection = -1;
        if (y > 3 && y < this->height - 3)
            this->commandEventFromChild(command_select_tab_under_pointer);
    }

    // The menu of the tab under the pointer; beside the tabs the page menu.
    void on_rightDown(int x, int y) override
    {
        events.popupMenuSelection = -1;
        int i = -1;
        if (!findTabAt(x, y, i)) {
            showNotebookMenu(false);
            return;
        }
        events.popupMenuSelection = i;
        cQvMenuEntry menu;
        createTabMenu(i, menu);
        if (!menu.children.empty())
            showMenu(menu, false);
    }

    // The hover index and the tool tip follow the tab under the pointer.
    void on_motion(int x, int y) override
    {
        int i = -1;
        if (findTabAt(x, y, i)) {
            if (i != hoverIndex) {
                hoverIndex = i;
                this->redrawRequired(true, false);
            }
            this->setToolTipText(cQvString(std::string(tabs[static_cast<size_t>(i)].tooltip)));
            return;
        }
        if (checkIsTab(hoverIndex)) {
            hoverIndex = -1;
            this->redrawRequired(true, false);
        }
        this->setToolTipText(cQvString());
    }

    void on_leave() override
    {
        if (checkIsTab(hoverIndex)) {
            hoverIndex = -1;
            this->redrawRequired(true, false);
        }
    }

    // Commands of the tab buttons and the bar go on to the notebook; afterwards no menu
    // counts as shown.
    void on_commandEvent(long id) override
    {
        // 12 and 13 wake the strip for its own timers and thread events.
        if (id == 0 || id == 12 || id == 13)
            return;
        const auto alive = this->getLifeToken();
        this->commandEventFromChild(id);
        if (alive.expired())
            return;
        this->hidePopupMenu();
        this->systemSettings().setFlagContextMenuIsShown(false);
        events.on_notebookContextMenuShown(false);
    }

    // The tabs before the shown one, the room of the shown one and the tabs after it,
    // then the shown tab on top in the notebook's face colour; the base line leaves the
    // shown tab open towards its page.
    void on_display() override
    {
        using namespace qvSystemSettings;
        if (!this->flagRedrawRequired) {
            this->drawBufferedBitmap();
            return;
        }
        tDrawContext dc(this, false);
        dc.initWithBackgroundColour(this->bgStyle, this->getWidgetBackgroundColour());
        const int W = this->width;
        const int H = this->height;
        availableWidth = W - bar->width;
        if (tabs.empty())
            return;
        auto& settings = this->systemSettings();
        dc.setDcFont(this->fontDescription.empty() ? settings.getSystemFont(0)
                                                   : this->fontDescription);
        int ascent = 0;
        dc.getDcTextAscentHeight(ascent);
        const int textY = (H + ascent) / 2;
        const unsigned light = settings.getSystemColor(color_border_dark);
        const unsigned dark = settings.getSystemColor(color_border_light);
        const unsigned face = settings.getSystemColor(color_scrollbar_trough);
        dc.setDcClippingRegion(0, 0, availableWidth, H);
        int x = scrollOffset;
        int selectedX = W;
        int selectedRight = 0;
        for (int k = 0; k < getNumberOfTabs(); ++k) {
            tRecord& tab = tabs[static_cast<size_t>(k)];
            if (k == shownIndex) {
                selectedX = x;
                tab.x = x;
                x += tab.tabWidth;
                continue;
            }
            tab.drawTabClassic(dc, x, 0, H, textY, face, light, dark, buttonSize);
        }
        if (checkIsTab(shownIndex)) {
            selectedRight = selectedX;
            tabs[static_cast<size_t>(shownIndex)].drawTabClassic(
                dc, selectedRight, 0, H, textY, settings.getSystemColor(color_notebook_background),
                light, dark, buttonSize);
        }
        this->drawAlienWidgets(dc, 0, 0);
        dc.destroyDcClippingRegion();
        const int look = settings.getDrawingStyle();
        dc.setDcPen(settings.getSystemColor(
            look == 10 || look == 12 || look == 14 ? color_border_dark : color_border_light));
        dc.dLine(0, H - 1, selectedX, H - 1);
        dc.dLine(std::min(availableWidth, selectedRight), H - 1, W, H - 1);
    }

private:
    // x of every tab from the scroll offset and the widths before it.
    void layoutTabs()
    {
        int x = scrollOffset;
        for (tRecord& tab : tabs) {
            tab.x = x;
            x += tab.tabWidth;
        }
    }

    void tabContentChanged(tRecord& tab)
    {
        tab.computeWidths(*this, buttonSize);
        layoutTabs();
        fitShownTabIntoView();
        this->setToolTipText(cQvString());
        this->redrawRequired(true, true);
    }

    void appendPageList(cQvMenuEntry& menu) const
    {
        if (tabs.empty())
            return;
        if (!menu.children.empty())
            menu.pushSeparator();
        setListOfNoteBookPages(command_show_page, menu);
    }

    // Runs the menu with the context-menu flag raised; the chosen id goes to the notebook
    // as a command of the strip.
    void showMenu(cQvMenuEntry& menu, bool atButton)
    {
        auto& settings = this->systemSettings();
        settings.setFlagContextMenuIsShown(true);
        events.on_notebookContextMenuShown(true);
        const auto alive = this->getLifeToken();
        int chosen = 0;
        int mx = 0;
        int my = 0;
        if (atButton && bar->getButtonPositionForMenu(command_show_page_menu, mx, my))
            this->showPopupMenuDialog(menu, mx, my, chosen);
        else
            this->showPopupMenuDialog(menu, chosen);
        if (alive.expired())
            return;
        if (chosen != 0) {
            this->commandEventFromChild(chosen);
            if (alive.expired())
                return;
        }
        settings.setFlagContextMenuIsShown(false);
        events.on_notebookContextMenuShown(false);
    }

    cQvNotebookEvents& events;
    tButtonBar* bar = nullptr;  // a child widget
    std::vector<tRecord> tabs;
    int shownIndex = 0;
    int hoverIndex = -1;
    bool flagClosableDefault = true;
    bool flagDetachableDefault = false;
    bool flagDetachedTabsExist = false;
    unsigned serialCounter = 0;
    // Horizontal shift of all tabs in pixels: 0 or negative.
    int scrollOffset = 0;
    // Strip width less the previous/next bar.
    int availableWidth = 0;
    // Size S of the tab buttons and the bar buttons (pixels).
    int buttonSize = 0;
    bool flagSmallIcons = false;
    // Set by a tab button while it delivers its command.
    std::optional<unsigned> commandSender;
};

}  // namespace qv3::qvNotebook
