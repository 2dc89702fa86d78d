// The sidebar on a real display with an owner acting as the main windows do: pages, style
// round trips, closing, sliding and auto-hiding, the indicator, the resize border, drops
// and the picture of a pinned sidebar.
#include <string>
#include <vector>

#include "sidebar_test_owner.h"

namespace sidebar_widget_test
{

namespace
{

using namespace sidebarTest;
using namespace autoHiddenWidget;
using qvtest::cScreenShot;
using qvtest::runMainLoopUntil;
using qvtest::runXdotool;
using qvtest::warpPointer;
using Log = std::vector<std::string>;

std::string xid(gtkQvWidget& widget)
{
    return qvtest::xWindowId(widget.getDrawableWindow());
}

using SidebarWidget = cSidebarTest;

// Pages are chosen by index and by widget; the current one fills the page area and the
// others are hidden; each change gives one PageChanged, choosing the current page again
// or a disabled, unknown or missing page none.
TEST_F(SidebarWidget, PagesByIndexAndWidget)
{
    owner->build(4, false);
    wxSidebarWidget* sidebar = owner->sidebar;
    cColourPage** pages = owner->pages;
    EXPECT_EQ(sidebar->getWidgetLabel(), "sidebar under test");
    ASSERT_EQ(sidebar->getNumberOfPages(), 3u);
    EXPECT_EQ(sidebar->getCurrentPageIndex(), 0);
    EXPECT_TRUE(owner->log.empty());

    EXPECT_TRUE(sidebar->switchToPage(1u));
    EXPECT_EQ(owner->log, Log{"PageChanged"});
    EXPECT_TRUE(sidebar->checkIsCurrentPage(pages[1]));
    EXPECT_TRUE(pages[1]->boxSizerVirtualCheckWidgetIsVisibleToSizer());
    EXPECT_FALSE(pages[0]->boxSizerVirtualCheckWidgetIsVisibleToSizer());
    // The page area: the book's offsets inside, below the header, left of the border.
    EXPECT_EQ(pages[1]->posX, 3);
    EXPECT_EQ(pages[1]->width, sidebar->width - sidebarWidget::resizeBorderWidth - 6);
    EXPECT_EQ(pages[1]->posY + pages[1]->height, sidebar->height - 4);

    EXPECT_TRUE(sidebar->switchToPage(1u));
    EXPECT_TRUE(sidebar->switchToPage(pages[2]));
    EXPECT_EQ(owner->log, (Log{"PageChanged", "PageChanged"}));
    EXPECT_EQ(sidebar->getCurrentPage(), pages[2]);

    owner->log.clear();
    sidebar->enableManagedWidget(pages[0], false);
    EXPECT_FALSE(sidebar->switchToPage(0u));
    EXPECT_FALSE(sidebar->switchToPage(pages[0]));
    EXPECT_FALSE(sidebar->switchToPage(3u));
    EXPECT_FALSE(sidebar->switchToPage(owner->mainArea));
    EXPECT_FALSE(sidebar->switchToPage(nullptr));
    // The header's page buttons: the disabled one does nothing.
    clickHeader(0);
    EXPECT_TRUE(owner->log.empty());
    EXPECT_EQ(sidebar->getCurrentPageIndex(), 2);
    clickHeader(1);
    EXPECT_EQ(owner->log, Log{"PageChanged"});
    EXPECT_EQ(sidebar->getCurrentPageIndex(), 1);
}

// Below the page-resize threshold (10 pixels of page area) the page keeps its size; the
// threshold the control window sets, -10000, resizes it whatever the area.
TEST_F(SidebarWidget, PageResizeThreshold)
{
    owner->build(4, false);
    wxSidebarWidget* sidebar = owner->sidebar;
    cColourPage* page = owner->pages[0];
    EXPECT_EQ(sidebar->pageResizeThreshold, 10);
    const int pageWidth = page->width;
    // A page area 19 wide, then 9.
    sidebar->resizeWidget(29, sidebar->height);
    EXPECT_EQ(page->width, 19);
    sidebar->resizeWidget(19, sidebar->height);
    EXPECT_EQ(page->width, 19);
    sidebar->pageResizeThreshold = -10000;
    sidebar->layoutBook();
    EXPECT_EQ(page->width, 9);
    sidebar->resizeWidget(sidebarWidget::defaultWidth, sidebar->height);
    EXPECT_EQ(page->width, pageWidth);
}

// Detaching the current page chooses the next enabled one and reports it; a destroyed
// current page leaves the book and its change arrives from the main loop, not from inside
// the destruction. Insertions keep the current page.
TEST_F(SidebarWidget, DetachedAndDestroyedPagesLeaveTheBook)
{
    owner->build(4, false);
    wxSidebarWidget* sidebar = owner->sidebar;
    cColourPage** pages = owner->pages;
    ASSERT_TRUE(sidebar->switchToPage(1u));

    auto* extra = new cColourPage(sidebar, red, 10, 10);
    EXPECT_TRUE(sidebar->insertManagedWidget(0, extra, "Inserted", 37));
    EXPECT_FALSE(sidebar->insertManagedWidget(0, extra, "Twice", 37));
    EXPECT_FALSE(sidebar->pushBackManagedWidget(nullptr, "None", 37));
    EXPECT_EQ(sidebar->getCurrentPage(), pages[1]);
    EXPECT_EQ(sidebar->getIndicator()->getNumberOfEntries(), 4u);

    owner->log.clear();
    EXPECT_TRUE(sidebar->detachManagedWidget(pages[1]));
    EXPECT_FALSE(sidebar->detachManagedWidget(pages[1]));
    EXPECT_EQ(owner->log, Log{"PageChanged"});
    EXPECT_EQ(sidebar->getCurrentPage(), pages[2]);
    EXPECT_EQ(sidebar->getNumberOfPages(), 3u);
    EXPECT_EQ(sidebar->getIndicator()->getNumberOfEntries(), 3u);

    owner->log.clear();
    delete pages[2];
    owner->pages[2] = nullptr;
    EXPECT_TRUE(owner->log.empty());
    ASSERT_TRUE(runMainLoopUntil([&] { return owner->contains("PageChanged"); }));
    EXPECT_EQ(owner->log, Log{"PageChanged"});
    EXPECT_EQ(sidebar->getNumberOfPages(), 2u);
    EXPECT_EQ(sidebar->getCurrentPage(), pages[0]);
    EXPECT_TRUE(pages[0]->boxSizerVirtualCheckWidgetIsVisibleToSizer());
    EXPECT_EQ(sidebar->getIndicator()->getNumberOfEntries(), 2u);
}

// Pinning and unpinning: 4-2-4, 5-3-5 and 6-2-6, each step one StyleChanged, the style and
// placement stored in the record, and the button operations never echoed back. The pin
// button itself only reports; the owner's answer does the change.
TEST_F(SidebarWidget, StyleRoundTrips)
{
    owner->build(4, false);
    wxSidebarWidget* sidebar = owner->sidebar;
    struct cTrip
    {
        int permanent;
        int autoHidden;
        int placement;
    };
    for (const cTrip& trip : {cTrip{4, 2, 3}, cTrip{5, 3, 5}, cTrip{6, 2, 3}}) {
        SCOPED_TRACE(trip.permanent);
        sidebar->setSidebarStyle(trip.permanent);
        ASSERT_EQ(sidebar->getCurrentPosition(), state_permanently_shown);

        owner->log.clear();
        sidebar->temporaryButtonHit();
        EXPECT_EQ(owner->log, (Log{"SidebarShown 0", "StyleChanged"}));
        EXPECT_EQ(owner->configuration->sidebarStyle, trip.autoHidden);
        EXPECT_EQ(owner->configuration->placement, trip.placement);
        EXPECT_EQ(sidebar->getPositionInParent(), trip.placement);
        EXPECT_EQ(sidebar->getCurrentPosition(), state_hidden);
        EXPECT_TRUE(sidebar->getIndicator()->boxSizerVirtualCheckWidgetIsVisibleToSizer());

        owner->log.clear();
        sidebar->permanentButtonHit();
        EXPECT_EQ(owner->log, (Log{"SidebarShown 1", "StyleChanged"}));
        EXPECT_EQ(owner->configuration->sidebarStyle, trip.permanent);
        EXPECT_EQ(sidebar->getCurrentPosition(), state_permanently_shown);
        EXPECT_FALSE(sidebar->getIndicator()->boxSizerVirtualCheckWidgetIsVisibleToSizer());
    }
    owner->log.clear();
    sidebar->setSidebarStyle(6);
    sidebar->permanentButtonHit();
    EXPECT_TRUE(owner->log.empty());

    clickHeader(sidebarWidget::header_pin_button);
    EXPECT_EQ(owner->log, (Log{"TemporaryButtonHit", "SidebarShown 0", "StyleChanged"}));
    owner->log.clear();
    sidebar->showHiddenWidget(true);
    owner->log.clear();
    clickHeader(sidebarWidget::header_pin_button);
    EXPECT_EQ(owner->log, (Log{"PermanentButtonHit", "StyleChanged"}));
    EXPECT_EQ(owner->configuration->sidebarStyle, 6);
}

// The record is read again on configurationChanged: a new style is applied with one
// StyleChanged, the header follows the flags and the page area the offsets. A disabled
// indicator stays away whatever the style.
TEST_F(SidebarWidget, ConfigurationChangedAndDisabledIndicator)
{
    owner->build(4, false);
    wxSidebarWidget* sidebar = owner->sidebar;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(sidebar->getHeaderItemRectangle(sidebarWidget::header_close_button, x, y, w, h));
    ASSERT_TRUE(sidebar->getHeaderItemRectangle(0, x, y, w, h));

    wxSidebarWidgetConfiguration& configuration = *owner->configuration;
    configuration.flagShowCloseButton = false;
    configuration.flagShowPageButtons = false;
    configuration.bookOffsetHorizontal = 1;
    sidebar->configurationChanged();
    EXPECT_TRUE(owner->log.empty());
    EXPECT_FALSE(sidebar->getHeaderItemRectangle(sidebarWidget::header_close_button, x, y, w, h));
    EXPECT_FALSE(sidebar->getHeaderItemRectangle(0, x, y, w, h));
    EXPECT_TRUE(sidebar->getHeaderItemRectangle(sidebarWidget::header_pin_button, x, y, w, h));
    EXPECT_EQ(owner->pages[0]->posX, 1);

    configuration.sidebarStyle = 3;
    sidebar->configurationChanged();
    EXPECT_EQ(owner->log, (Log{"SidebarShown 0", "StyleChanged"}));
    EXPECT_EQ(sidebar->getSidebarStyle(), 3);
    EXPECT_EQ(configuration.placement, 5);
    ASSERT_NE(sidebar->getIndicator(), nullptr);
    EXPECT_TRUE(sidebar->getIndicator()->boxSizerVirtualCheckWidgetIsVisibleToSizer());

    sidebar->disableIndicator();
    EXPECT_EQ(sidebar->getIndicator(), nullptr);
    sidebar->setSidebarStyle(2);
    sidebar->pushBackManagedWidget(new cColourPage(sidebar, red, 10, 10), "Fourth", 37);
    sidebar->setFlagIndicatorCanBeDragged(true);
    sidebar->indicatorMoved();
    EXPECT_EQ(sidebar->getIndicator(), nullptr);
    EXPECT_EQ(sidebar->getNumberOfPages(), 4u);
}

// A close the owner refuses keeps the sidebar shown, also against the auto-hide check; an
// allowed one hides an auto-hidden sidebar at once and unpins a permanent one.
TEST_F(SidebarWidget, ClosingAsksTheOwner)
{
    owner->build(2, false);
    wxSidebarWidget* sidebar = owner->sidebar;
    sidebar->setAutoHideTimerDelay(10);
    warpPointer(*owner, 500, 200);
    sidebar->showHiddenWidget(true);
    ASSERT_EQ(sidebar->getCurrentPosition(), state_shown);

    owner->allowClose = false;
    owner->log.clear();
    sidebar->closeButtonHit();
    EXPECT_EQ(sidebar->getCurrentPosition(), state_shown);
    const int checks = owner->closeChecks;
    ASSERT_TRUE(advanceUntil(10, [&] { return owner->closeChecks >= checks + 12; }));
    EXPECT_EQ(sidebar->getCurrentPosition(), state_shown);
    EXPECT_TRUE(owner->log.empty());

    owner->allowClose = true;
    clickHeader(sidebarWidget::header_close_button);
    EXPECT_EQ(owner->log, (Log{"CloseButtonHit", "SidebarShown 0"}));
    EXPECT_EQ(sidebar->getCurrentPosition(), state_hidden);
    EXPECT_FALSE(sidebar->checkWidgetIsShown());

    sidebar->setSidebarStyle(5);
    sidebar->closeSideBar(true, false);
    EXPECT_EQ(sidebar->getCurrentPosition(), state_permanently_shown);
    owner->log.clear();
    sidebar->closeButtonHit();
    EXPECT_EQ(owner->log, (Log{"SidebarShown 0", "StyleChanged"}));
    EXPECT_EQ(owner->configuration->sidebarStyle, 3);
}

// Shown with showHiddenWidget(false) the sidebar slides in over the main area and stays
// while the pointer is on it; once the pointer is elsewhere it hides itself again. The
// indicator is hidden meanwhile.
TEST_F(SidebarWidget, SlidesInAndHidesWhenThePointerLeaves)
{
    owner->build(2, false);
    wxSidebarWidget* sidebar = owner->sidebar;
    sidebarIndicatorWidget::cIndicator* indicator = sidebar->getIndicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->boxSizerVirtualCheckWidgetIsVisibleToSizer());
    sidebar->setAutoHideTimerDelay(10);
    warpPointer(*owner, 100, 200);

    sidebar->showHiddenWidget(false);
    EXPECT_EQ(owner->log, Log{"SidebarShown 1"});
    EXPECT_FALSE(indicator->boxSizerVirtualCheckWidgetIsVisibleToSizer());
    ASSERT_TRUE(advanceUntil(30, [&] { return sidebar->getCurrentPosition() == state_shown; }));
    EXPECT_EQ(sidebar->posX, 0);
    EXPECT_EQ(sidebar->posY, 5);
    EXPECT_EQ(sidebar->width, sidebarWidget::defaultWidth);
    EXPECT_EQ(sidebar->height, 390);
    const int checks = owner->closeChecks;
    ASSERT_TRUE(advanceUntil(10, [&] { return owner->closeChecks >= checks + 10; }));
    EXPECT_EQ(sidebar->getCurrentPosition(), state_shown);

    warpPointer(*owner, 500, 200);
    ASSERT_TRUE(advanceUntil(10, [&] { return sidebar->getCurrentPosition() == state_hidden; }));
    EXPECT_EQ(owner->log, (Log{"SidebarShown 1", "SidebarShown 0"}));
    EXPECT_TRUE(indicator->boxSizerVirtualCheckWidgetIsVisibleToSizer());
}

// Resting the pointer on the indicator asks the owner, which slides the sidebar in.
TEST_F(SidebarWidget, RestingOnTheIndicator)
{
    owner->build(3, false);
    sidebarIndicatorWidget::cIndicator* indicator = owner->sidebar->getIndicator();
    ASSERT_TRUE(runMainLoopUntil([&] { return indicator->checkWidgetIsShown(); }));
    // At the right edge of the main area.
    EXPECT_EQ(indicator->posX + indicator->width, 595);
    warpPointer(*indicator, 2, indicator->height - 2);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_TRUE(owner->log.empty());
    ASSERT_TRUE(advanceUntil(100, [&] { return owner->contains("IndicatorEntered"); }));
    EXPECT_EQ(owner->log, (Log{"IndicatorEntered", "SidebarShown 1"}));
    EXPECT_TRUE(owner->sidebar->checkSidebarIsShown());
}

// A click from outside on the second entry of the indicator, in a bar the owner placed,
// reports page 1; the owner then shows that page.
TEST_F(SidebarWidget, IndicatorEntryClickReportsItsPage)
{
    owner->build(2, true);
    wxSidebarWidget* sidebar = owner->sidebar;
    sidebarIndicatorWidget::cIndicator* indicator = sidebar->getIndicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->getParentWidgetPtr(), owner->bar);
    ASSERT_TRUE(runMainLoopUntil([&] { return indicator->checkWidgetIsShown(); }));
    EXPECT_EQ(owner->bar->posX, 5);
    EXPECT_EQ(owner->mainArea->posX, 5 + owner->bar->width + 5);
    ASSERT_EQ(indicator->getEntries().size(), 3u);

    // The pointer enters first and then moves onto the entry: a window-less entry becomes
    // current by a motion inside its host.
    const auto* entry = indicator->getEntries()[1];
    const std::string window = xid(*indicator);
    ASSERT_TRUE(
        runXdotool({"mousemove", "--sync", "--window", window, std::to_string(entry->posX + 2),
                    std::to_string(entry->posY + 2), "mousemove", "--sync", "--window", window,
                    std::to_string(entry->posX + entry->width / 2),
                    std::to_string(entry->posY + entry->height / 2), "click", "1"}));
    ASSERT_TRUE(runMainLoopUntil([&] { return owner->contains("IndicatorClicked 1"); }));
    EXPECT_EQ(owner->log, (Log{"IndicatorClicked 1", "PageChanged", "SidebarShown 1"}));
    EXPECT_EQ(sidebar->getCurrentPage(), owner->pages[1]);
    EXPECT_EQ(sidebar->getCurrentPosition(), state_shown);
    EXPECT_FALSE(indicator->boxSizerVirtualCheckWidgetIsVisibleToSizer());
}

// Dragged to the right half of the window, the indicator takes the sidebar to the right
// edge: one IndicatorMoved, one StyleChanged, and the indicator back at an edge.
TEST_F(SidebarWidget, DraggingTheIndicatorChangesTheSide)
{
    owner->build(2, false);
    wxSidebarWidget* sidebar = owner->sidebar;
    sidebarIndicatorWidget::cIndicator* indicator = sidebar->getIndicator();
    ASSERT_TRUE(runMainLoopUntil([&] { return indicator->checkWidgetIsShown(); }));
    EXPECT_EQ(indicator->posX, 5);
    sidebar->setFlagIndicatorCanBeDragged(true);

    qvtest::sendButton(*indicator, GDK_BUTTON_PRESS, 1, 1, 1);
    EXPECT_TRUE(owner->log.empty());
    qvtest::sendMotion(*indicator, 450, 1);
    EXPECT_GT(indicator->posX, 300);
    qvtest::sendButton(*indicator, GDK_BUTTON_RELEASE, 1, 1, 1);
    EXPECT_EQ(owner->log, (Log{"IndicatorMoved", "StyleChanged"}));
    EXPECT_EQ(owner->configuration->sidebarStyle, 3);
    EXPECT_EQ(owner->configuration->placement, 5);
    EXPECT_EQ(indicator->posX + indicator->width, 595);

    // Without the drag allowed a press is a click.
    sidebar->setFlagIndicatorCanBeDragged(false);
    owner->log.clear();
    qvtest::sendButton(*indicator, GDK_BUTTON_PRESS, 1, 1, 1);
    EXPECT_EQ(owner->log, (Log{"IndicatorClicked", "SidebarShown 1"}));
}

// Dragging the resize border: Resizing while the pointer moves, then one Resized; the user's
// width stays and the owner's layout gives the main area the rest.
TEST_F(SidebarWidget, ResizeBorderReportsResizingThenResized)
{
    owner->build(4, false);
    wxSidebarWidget* sidebar = owner->sidebar;
    ASSERT_EQ(sidebar->posX, 5);
    ASSERT_EQ(sidebar->width, sidebarWidget::defaultWidth);
    EXPECT_FALSE(sidebar->getFlagResizedByUser());
    const std::string window = xid(*owner);
    ASSERT_TRUE(runXdotool(
        {"mousemove", "--window",  window,   "10",       "10",   "mousemove", "--sync", "--window",
         window,      "203",       "200",    "sleep",    "0.1",  "mousedown", "1",      "sleep",
         "0.1",       "mousemove", "--sync", "--window", window, "213",       "200",    "sleep",
         "0.1",       "mousemove", "--sync", "--window", window, "228",       "200",    "sleep",
         "0.1",       "mousemove", "--sync", "--window", window, "243",       "200",    "sleep",
         "0.1",       "mouseup",   "1"}));
    ASSERT_TRUE(runMainLoopUntil([&] { return owner->contains("Resized"); }));
    EXPECT_GE(owner->count("Resizing"), 1u);
    EXPECT_EQ(owner->count("Resized"), 1u);
    EXPECT_EQ(owner->log.back(), "Resized");
    int w = 0;
    int h = 0;
    EXPECT_TRUE(sidebar->getFlagResizedByUser(w, h));
    EXPECT_EQ(w, 238);
    EXPECT_EQ(sidebar->width, 238);
    EXPECT_EQ(owner->mainArea->posX, 5 + 238 + 5);

    sidebar->setFlagResizedByUser(true, 150, 0);
    owner->layout();
    EXPECT_EQ(sidebar->width, 150);
}

// A real drag from the main area onto a page of the sidebar reaches OnDrop with its bytes,
// a zero byte behind them, in the sidebar's coordinates; the owner's answer is the drop's.
class cDragSource : public gtkQvWidget
{
public:
    explicit cDragSource(gtkQvWidget* parent)
        : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, -1)
    {
        registerEventHandlers(true, true, true, false, false, false);
    }
    void on_leftDown(int, int) override { pressed = true; }
    void on_doubleLeftDown(int, int) override { pressed = true; }
    void on_leftUp(int, int) override { pressed = false; }
    void on_motion(int, int) override
    {
        if (!pressed || started)
            return;
        started = executeDragAndDrop(
            new qvClipboard::gtkQvTextDataObject(qv3::cQvString("sidebar payload")), nullptr, 0);
        pressed = false;
    }
    void on_dragComplete() override { ++completions; }
    bool pressed = false;
    bool started = false;
    int completions = 0;
};

TEST_F(SidebarWidget, DropReachesOnDropWithItsBytes)
{
    owner->build(4, false);
    wxSidebarWidget* sidebar = owner->sidebar;
    sidebar->setWidgetAcceptsStringDrops(qvSystemSettings::dnd_both);
    auto* source = new cDragSource(owner);
    source->resizeWidget(300, 100, 150, 150);
    source->showWidget();
    ASSERT_TRUE(runMainLoopUntil([&] { return source->checkWidgetIsShown(); }));

    const std::string window = xid(*owner);
    ASSERT_TRUE(runXdotool(
        {"mousemove", "--window",  window,   "361",      "161",  "mousemove", "--sync", "--window",
         window,      "360",       "160",    "sleep",    "0.05", "mousedown", "1",      "sleep",
         "0.05",      "mousemove", "--sync", "--window", window, "340",       "162",    "sleep",
         "0.05",      "mousemove", "--sync", "--window", window, "250",       "164",    "sleep",
         "0.05",      "mousemove", "--sync", "--window", window, "120",       "166",    "sleep",
         "0.1",       "mousemove", "--sync", "--window", window, "100",       "170",    "sleep",
         "0.1",       "mouseup",   "1"}));
    ASSERT_TRUE(runMainLoopUntil([&] { return source->completions > 0; }));
    EXPECT_TRUE(source->started);
    ASSERT_EQ(owner->log, Log{"OnDrop text/plain:sidebar payload"});
    EXPECT_TRUE(owner->dropTerminated);
    EXPECT_EQ(owner->dropX, 100 - sidebar->posX);
    EXPECT_EQ(owner->dropY, 170 - sidebar->posY);
}

// Pinned on the left, the sidebar shows its current page beside the main area.
TEST_F(SidebarWidget, PermanentLeftShowsItsPageBesideTheMainArea)
{
    owner->build(4, false);
    wxSidebarWidget* sidebar = owner->sidebar;
    const int pageX = sidebar->posX + owner->pages[0]->posX + 10;
    const int pageY = sidebar->posY + owner->pages[0]->posY + 10;
    const int mainX = owner->mainArea->posX + 10;
    EXPECT_EQ(mainX, 5 + sidebarWidget::defaultWidth + 5 + 10);
    // Pictures are taken once the widgets have painted: reading the window while their
    // paint is pending can swallow it.
    const auto painted = [](cColourPage* page) {
        return page->displays > 0 && !page->flagRedrawRequired;
    };
    ASSERT_TRUE(
        runMainLoopUntil([&] { return painted(owner->pages[0]) && painted(owner->mainArea); }));
    gdk_flush();
    cScreenShot shot(owner->getDrawableWindow());
    EXPECT_EQ(shot.pixel(pageX, pageY), red);
    EXPECT_EQ(shot.pixel(mainX, pageY), blue);
    // The page stops short of the resize border, the main area starts after the spacing.
    const int borderX = sidebar->posX + sidebar->width - 2;
    EXPECT_NE(shot.pixel(borderX, pageY), red);
    EXPECT_NE(shot.pixel(borderX, pageY), blue);
    EXPECT_EQ(shot.pixel(owner->mainArea->posX, pageY), blue);
    EXPECT_NE(shot.pixel(owner->mainArea->posX - 1, pageY), blue);

    ASSERT_TRUE(sidebar->switchToPage(2u));
    ASSERT_TRUE(runMainLoopUntil([&] { return painted(owner->pages[2]); }));
    gdk_flush();
    EXPECT_EQ(cScreenShot(owner->getDrawableWindow()).pixel(pageX, pageY), yellow);
}

}  // namespace

}  // namespace sidebar_widget_test
