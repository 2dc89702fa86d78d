// Widget sizes: size setters and their floors, hit test, background styles, freeze counter,
// enter and leave bookkeeping, owned layout manager, traversal conditions.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/core/qv_global_event_timer.h"
#include "gui/widgets/base_widget/core/qv_widget_sizes.h"

namespace qv_widget_sizes_test
{

namespace
{

using qv3::cQvGlobalEventTimer;

class cTestWidget : public cQvWidgetSizes
{
public:
    cTestWidget(cQvGlobalEventTimer& timer, std::string widgetName,
                std::vector<std::string>& events)
        : cQvWidgetSizes(timer), name(std::move(widgetName)), log(events)
    {}
    ~cTestWidget() { detachFromOtherThreads(); }

    void on_timerOccurredInThread() override {}
    void eventuallyRedraw(bool, bool) override {}
    void redrawRequired(bool, bool) override {}
    void on_enter(int x, int y) override
    {
        log.push_back(name + " enter " + std::to_string(x) + "," + std::to_string(y));
    }
    void on_enteredAdjustCursor() override { log.push_back(name + " cursor"); }
    void eventHandlerVirtualLeave() override { log.push_back(name + " leave hook"); }
    void on_leave() override { log.push_back(name + " leave"); }

    std::string name;
    std::vector<std::string>& log;
};

class WidgetSizes : public ::testing::Test
{
protected:
    cQvGlobalEventTimer timer;
    std::vector<std::string> events;
    cTestWidget widget{timer, "w", events};
};

std::array<int, 2> wh(int a, int b)
{
    return {a, b};
}

// Sizes below 1 become 1; maximum sizes below 1 mean unlimited (0).
TEST_F(WidgetSizes, KeepsSizesAtLeastOnePixel)
{
    widget.setSizeWH(0, -5);
    EXPECT_EQ(wh(widget.width, widget.height), wh(1, 1));
    widget.setWidgetMaximumSize(-1, 300);
    EXPECT_EQ(wh(widget.maximumWidth, widget.maximumHeight), wh(0, 300));
    widget.setWidgetClientSize(-3, 40);
    widget.setWidgetVirtualSize(0, 0);
    int w = 0, h = 0;
    widget.getWidgetClientSize(w, h);
    EXPECT_EQ(wh(w, h), wh(1, 40));
    widget.getWidgetVirtualSize(w, h);
    EXPECT_EQ(wh(w, h), wh(1, 1));
    widget.setWidgetMinimumSize(20, 5);
    widget.increaseWidgetMinimumSize(10, 10);
    EXPECT_EQ(wh(widget.getWidgetMinimumWidth(), widget.getWidgetMinimumHeight()), wh(20, 10));
    widget.increaseWidgetMinimumSize(-4, 0);
    EXPECT_EQ(wh(widget.minimumWidth, widget.minimumHeight), wh(20, 10));
    widget.setWidgetMinimumSize(0, 0);
    EXPECT_EQ(wh(widget.minimumWidth, widget.minimumHeight), wh(1, 1));
    widget.setPosXY(-4, 7);
    widget.setWidgetViewStart(-2, 3);
    widget.getWidgetViewStart(w, h);
    EXPECT_EQ(wh(w, h), wh(-2, 3));
    int x = 1, y = 2;
    widget.convertMousePositionToParentCoordinates(x, y);
    EXPECT_EQ(wh(x, y), wh(-3, 9));
    widget.getWidgetOptimumSize(w, h, 500, 500);
    EXPECT_EQ(wh(w, h), wh(1, 1));
}

// The hit test excludes the edges at 0 and at the size.
TEST_F(WidgetSizes, HitTestsStrictlyInside)
{
    widget.setSizeWH(50, 20);
    const struct
    {
        int x, y;
        bool inside;
    } cases[] = {{0, 5, false}, {1, 1, true},  {49, 1, true},  {50, 1, false},
                 {5, 0, false}, {5, 19, true}, {5, 20, false}, {-1, 5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(widget.checkIsInBBox(c.x, c.y), c.inside) << c.x << "," << c.y;
}

// Scroll bars are needed when the content is larger; the end is reached at the last page.
TEST_F(WidgetSizes, ReportsScrollState)
{
    widget.setWidgetClientSize(100, 100);
    widget.setWidgetVirtualSize(300, 100);
    EXPECT_TRUE(widget.checkHorScrollBarIsUsed());
    EXPECT_FALSE(widget.checkVerScrollBarIsUsed());
    widget.setWidgetViewStart(199, 0);
    EXPECT_FALSE(widget.checkHorScrollEndReached());
    widget.setWidgetViewStart(200, 0);
    EXPECT_TRUE(widget.checkHorScrollEndReached());
    EXPECT_TRUE(widget.checkVerScrollEndReached());
}

// Background colour by style; style 3 uses colour 10 once it is defined.
TEST_F(WidgetSizes, ChoosesBackgroundColourByStyle)
{
    timer.setSystemColor(20, 0x202020);
    timer.setSystemColor(26, 0x262626);
    EXPECT_EQ(widget.bgStyle, 2);
    EXPECT_EQ(widget.getWidgetBackgroundColour(), 0x202020u);
    widget.setWidgetBackgroundColour(0x80123456);
    EXPECT_EQ(widget.bgStyle, 6);
    EXPECT_EQ(widget.getWidgetBackgroundColour(), 0x80123456u);
    widget.resetUniBackgroundStyle();
    EXPECT_EQ(widget.getWidgetBackgroundColour(), 0x202020u);  // colour 10 not defined yet
    timer.setSystemColor(10, 0x101010);
    EXPECT_EQ(widget.getWidgetBackgroundColour(), 0x101010u);
    const struct
    {
        int style;
        unsigned colour;
        bool system, redraw;
    } cases[] = {
        {0, 0x80123456, false, true}, {1, 0x80123456, true, false}, {2, 0x202020, true, false},
        {4, 0x101010, true, true},    {5, 0x262626, true, true},    {9, 0x80123456, false, true},
    };
    for (const auto& c : cases) {
        widget.bgStyle = c.style;
        EXPECT_EQ(widget.getWidgetBackgroundColour(), c.colour) << c.style;
        EXPECT_EQ(widget.checkIsSystemBackGround(), c.system) << c.style;
        EXPECT_EQ(widget.checkRedrawBackGround(), c.redraw) << c.style;
    }
}

// Freezing nests; the counter never goes below 0; a redraw while frozen is remembered.
TEST_F(WidgetSizes, CountsFreezeRequests)
{
    EXPECT_EQ(widget.decrementFreezeCounter(), 0);
    EXPECT_FALSE(widget.checkIsFrozen());
    EXPECT_EQ(widget.incrementFreezeCounter(), 1);
    EXPECT_EQ(widget.incrementFreezeCounter(), 2);
    EXPECT_TRUE(widget.checkIsFrozen());
    EXPECT_TRUE(widget.redrawWhileFrozen);
    EXPECT_EQ(widget.decrementFreezeCounter(), 1);
    EXPECT_EQ(widget.decrementFreezeCounter(), 0);
    EXPECT_TRUE(widget.redrawWhileFrozen);
    EXPECT_EQ(widget.incrementFreezeCounter(), 1);
    EXPECT_FALSE(widget.redrawWhileFrozen);
}

// Entering B while A is entered gives A its leave before B's enter; one widget at a time.
TEST_F(WidgetSizes, MovesTheEnteredMarkBetweenWidgets)
{
    cTestWidget other(timer, "b", events);
    widget.setFlagsEnterLeave(true, false, 3, 4);
    other.setFlagsEnterLeave(true, false, 5, 6);
    EXPECT_EQ(events, (std::vector<std::string>{"w enter 3,4", "w cursor", "w leave hook",
                                                "w leave", "b enter 5,6", "b cursor"}));
    EXPECT_EQ(timer.widgetUnderPointer, &other);
    EXPECT_FALSE(widget.flagEntered);
    EXPECT_TRUE(widget.flagLeft);

    events.clear();
    other.setFlagsEnterLeave(true, false, 7, 7);
    EXPECT_TRUE(events.empty());
    {
        cTestWidget gone(timer, "c", events);
        gone.setFlagsEnterLeave(true, false, 0, 0);
        EXPECT_EQ(timer.widgetUnderPointer, &gone);
    }
    EXPECT_EQ(timer.widgetUnderPointer, nullptr);
}

// A disabled widget changes its flags but hears no enter or leave.
TEST_F(WidgetSizes, DisabledWidgetsGetNoEnterOrLeave)
{
    widget.flagEnabled = false;
    widget.setFlagsEnterLeave(true, false, 1, 1);
    widget.setFlagsEnterLeave(false, true, 0, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(widget.flagEntered);
    EXPECT_TRUE(widget.flagLeft);
    EXPECT_EQ(timer.widgetUnderPointer, &widget);
}

// The widget owns one layout manager; its extent is the widget's sizer size.
TEST_F(WidgetSizes, OwnsOneLayoutManager)
{
    int w = 0, h = 0;
    widget.getSizerSize(w, h);
    EXPECT_EQ(wh(w, h), wh(1, 1));
    auto* first = new cQvBoxSizer(1, 1);
    first->usedWidth = 5;
    widget.setBoxSizerImpl(first);
    auto* second = new cQvBoxSizer(1, 1);
    second->usedWidth = 70;
    second->usedHeight = 30;
    widget.setBoxSizerImpl(second);
    widget.getSizerSize(w, h);
    EXPECT_EQ(wh(w, h), wh(70, 30));
    widget.setBoxSizerImpl(nullptr);
    EXPECT_EQ(widget.boxSizer, nullptr);
}

// Traversal goes to the layout manager only when allowed.
TEST_F(WidgetSizes, PassesTraversalToTheLayoutManager)
{
    int index = 0;
    bool searching = false;
    EXPECT_FALSE(widget.setFocusForTraversalImpl(index, true, searching, true));
    widget.setBoxSizerImpl(new cQvBoxSizer(1, 1));
    EXPECT_FALSE(widget.setFocusForTraversalImpl(index, true, searching, true));  // empty grid
    cQvBoxSizer grid(1, 1);
    struct cFocusTaker : cQvBoxSizerVirtual
    {
        void boxSizerVirtualGetWidgetPositionAndSize(int&, int&, int&, int&) const override {}
        bool boxSizerVirtualResizeWidget(int, int, int, int) override { return false; }
        bool boxSizerVirtualCheckIsInWidgetBBoxInParentCoordinates(int, int) const override
        {
            return false;
        }
        bool boxSizerVirtualCheckWidgetIsShown() override { return true; }
        bool boxSizerVirtualCheckWidgetIsVisibleToSizer() const override { return true; }
        void boxSizerVirtualCheckWidgetSetFlagIsVisibleToSizer(bool) override {}
        void boxSizerVirtualGetWidgetMinimumSize(int&, int&) const override {}
        void boxSizerVirtualGetWidgetMaximumSize(int&, int&) const override {}
        bool boxSizerVirtualCheckIsScrollableHor() const override { return false; }
        bool boxSizerVirtualCheckIsScrollableVer() const override { return false; }
        void boxSizerVirtualShowWidget() override {}
        void boxSizerVirtualHideWidget() override {}
        void boxSizerVirtualRaiseWidget() override {}
        void boxSizerVirtualLowerWidget() override {}
        void boxSizerVirtualGetWidgetOptimumSize(int&, int&, int, int) override {}
        bool boxSizerVirtualSetFocusToWidget() override { return true; }
        bool boxSizerVirtualCheckWidgetHasFocus() override { return false; }
        bool boxSizerVirtualCheckWidgetOrChildHasFocus() const override { return false; }
        std::string boxSizerVirtualGetLabel() const override { return "taker"; }
        void boxSizerVirtualRedrawRequired(bool, bool) override {}
        bool boxSizerVirtualCheckMouseIsOverWidget() const override { return false; }
        void boxSizerVirtualSetWidgetColours(unsigned, unsigned) override {}
        void boxSizerVirtualEnableWidget(bool, qvSystemSettings::cursor_type) override {}
        bool boxSizerVirtualGetFlagEnabled() const override { return true; }
        bool boxSizerVirtualSetFocusForTraversal(int&, bool, bool&, bool) override { return true; }
        bool boxSizerVirtualCheckParentWidgetCorresponds() const override { return true; }
    } taker;
    widget.boxSizer->addManagedWidget(&taker);
    EXPECT_TRUE(widget.setFocusForTraversalImpl(index, true, searching, true));
    searching = true;
    EXPECT_FALSE(widget.setFocusForTraversalImpl(index, true, searching, false));
    EXPECT_TRUE(widget.setFocusForTraversalImpl(index, true, searching, true));
    searching = false;
    EXPECT_TRUE(widget.setFocusForTraversalImpl(index, true, searching, false));
    widget.flagTraversal = false;
    EXPECT_FALSE(widget.setFocusForTraversalImpl(index, true, searching, true));
    grid.addManagedWidget(&taker);
    widget.flagTraversal = true;
    EXPECT_TRUE(widget.setFocusForTraversalImpl(&grid, index, true, searching, true));
}

}  // namespace

}  // namespace qv_widget_sizes_test
