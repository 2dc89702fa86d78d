// Auto-hiding edge widgets over a stand-in widget class: sliding in and out on the
// toolkit's timers with an injected clock, the auto-hide check, pinning, placement by
// edge and resizing by an edge. No display.
#include "gui/widgets/base_widget/self_drawn/qv_auto_hidden_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/self_drawn/qv_auto_hidden_indicator_widget.h"
#include "gui/widgets/base_widget/core/qv_global_event_timer.h"
#include "gui/widgets/base_widget/core/qv_widget_sizes.h"

namespace qv_auto_hidden_widget_test
{

namespace
{

using namespace autoHiddenWidget;
using qv3::cQvGlobalEventTimer;

// What the back end's widget offers the template, with the pointer, buttons, focus and
// parent under the test's control.
class cStandInWidget : public cQvWidgetSizes
{
public:
    cStandInWidget(cQvGlobalEventTimer& timer, cStandInWidget* parentWidget)
        : cQvWidgetSizes(timer), parent(parentWidget)
    {}
    ~cStandInWidget() { detachFromOtherThreads(); }

    void on_timerOccurredInThread() override {}
    void eventuallyRedraw(bool, bool) override {}
    void redrawRequired(bool, bool) override { ++redraws; }
    void on_timerEvent(long id) override { otherTimers.push_back(id); }

    // Sizes below 1 become 1, a set maximum cuts them.
    bool resizeWidget(int x, int y, int w, int h)
    {
        w = std::max(1, w);
        h = std::max(1, h);
        if (maximumWidth > 0)
            w = std::min(w, maximumWidth);
        if (maximumHeight > 0)
            h = std::min(h, maximumHeight);
        setPosXY(x, y);
        setSizeWH(w, h);
        return true;
    }
    bool resizeWidget(int w, int h) { return resizeWidget(posX, posY, w, h); }
    void showWidget() { visible = true; }
    void hideWidget() { visible = false; }
    void raiseWidget() { ++raises; }
    bool getParentWidgetSize(int& w, int& h) const
    {
        if (parent == nullptr) {
            w = h = 1;
            return false;
        }
        w = parent->width;
        h = parent->height;
        return true;
    }
    cStandInWidget* getParentWidgetPtr() { return parent; }
    bool checkMouseIsOverWidget() const { return pointerOver; }
    bool checkWidgetHasMouseCapture(bool) const { return capture; }
    bool checkPopupMenuIsShown(bool) const { return false; }
    bool checkWidgetOrChildHasFocus() const { return focus; }
    void getMouseStatus(bool& left, bool& right, bool& ctrl, bool& shift) const
    {
        left = leftHeld;
        right = ctrl = shift = false;
    }
    void getMousePositionOnWidget(int& x, int& y) const
    {
        x = mouseX;
        y = mouseY;
    }
    void setWidgetCursor(qvSystemSettings::cursor_type type) { cursor = type; }
    void releaseMouseCapture() { capture = false; }
    void registerEventHandlers(bool, bool, bool, bool, bool, bool) {}

    cStandInWidget* parent;
    bool visible = true;
    int raises = 0;
    int redraws = 0;
    bool pointerOver = false;
    bool capture = false;
    bool focus = false;
    bool leftHeld = false;
    int mouseX = 0;
    int mouseY = 0;
    qvSystemSettings::cursor_type cursor = qvSystemSettings::cursor_default;
    std::vector<long> otherTimers;
};

class cEdgeWidget : public cQvAutoHiddenWidget<cStandInWidget>
{
public:
    using cQvAutoHiddenWidget<cStandInWidget>::cQvAutoHiddenWidget;
    void autoHiddenWidgetVirtualWidgetResized() override { ++resizedReports; }
    bool autoHiddenWidgetVirtualCheckCanBeClosed() override { return canBeClosed; }
    int resizedReports = 0;
    bool canBeClosed = true;
};

class AutoHiddenWidget : public ::testing::Test
{
protected:
    AutoHiddenWidget()
    {
        timer.setTimeSource([this] { return now; });
        parent.setSizeWH(300, 200);
        parent.pointerOver = true;
        widget.setSizeWH(100, 40);
    }
    // Moves the clock on and delivers what is due.
    void advance(uint64_t milliseconds)
    {
        now += milliseconds;
        bool busy = false;
        widget.processThreadAndTimerEvents(busy);
    }
    bool slideTimerRuns() const { return widget.checkTimerIsRunning(slideTimerId); }
    bool autoHideTimerRuns() const { return widget.checkTimerIsRunning(autoHideTimerId); }

    uint64_t now = 1000000;
    cQvGlobalEventTimer timer;
    cStandInWidget parent{timer, nullptr};
    cEdgeWidget widget{timer, &parent};
};

// A bar 40 high at the top takes the parent's width, slides in 5 pixels per 30 ms step
// and stops at y = 0 in the shown state.
TEST_F(AutoHiddenWidget, SlidesInFromTheTopInEighths)
{
    widget.setHiddenWidgetPositionInParent(position_top);
    widget.setCurrentPosition(state_hidden);
    EXPECT_FALSE(widget.visible);
    EXPECT_EQ(widget.getCurrentPosition(), state_hidden);

    widget.showHiddenWidget(false);
    EXPECT_EQ(widget.width, 300);
    EXPECT_EQ(widget.getSlideStep(), 5);
    EXPECT_TRUE(widget.visible);
    EXPECT_EQ(widget.posY, -35);
    EXPECT_EQ(widget.getCurrentPosition(), state_sliding_in);
    EXPECT_TRUE(slideTimerRuns());
    EXPECT_TRUE(autoHideTimerRuns());

    const int expected[] = {-30, -25, -20, -15, -10, -5, 0};
    int previous = -35;
    for (int y : expected) {
        advance(29);
        EXPECT_EQ(widget.posY, previous) << "not yet due";
        advance(1);
        EXPECT_EQ(widget.posY, y);
        previous = y;
    }
    EXPECT_EQ(widget.getCurrentPosition(), state_shown);
    EXPECT_FALSE(slideTimerRuns());
    EXPECT_TRUE(autoHideTimerRuns());
}

// The eighth check in a row without pointer, focus or context menu starts sliding out;
// any of them resets the count; the slide out ends hidden with the check stopped.
TEST_F(AutoHiddenWidget, HidesAfterEightChecksWithoutPointer)
{
    widget.setHiddenWidgetPositionInParent(position_top);
    widget.setCurrentPosition(state_hidden);
    widget.showHiddenWidget(true);
    EXPECT_EQ(widget.getCurrentPosition(), state_shown);
    EXPECT_EQ(widget.posY, 0);

    struct cStep
    {
        bool pointer;
        bool focus;
        bool menu;
        int counter;
    };
    const cStep steps[] = {
        {false, false, false, 1}, {false, false, false, 2}, {true, false, false, 0},
        {false, false, false, 1}, {false, true, false, 0},  {false, false, false, 1},
        {false, false, true, 0},  {false, false, false, 1}, {false, false, false, 2},
        {false, false, false, 3}, {false, false, false, 4}, {false, false, false, 5},
        {false, false, false, 6}, {false, false, false, 7},
    };
    for (const cStep& s : steps) {
        widget.pointerOver = s.pointer;
        widget.focus = s.focus;
        timer.setFlagContextMenuIsShown(s.menu);
        advance(100);
        EXPECT_EQ(widget.getAutoHideCounter(), s.counter);
        EXPECT_EQ(widget.getCurrentPosition(), state_shown);
    }
    timer.setFlagContextMenuIsShown(false);
    widget.pointerOver = false;
    widget.focus = false;
    advance(100);
    EXPECT_EQ(widget.getCurrentPosition(), state_sliding_out);
    EXPECT_EQ(widget.posY, -5);
    for (int i = 0; i < 7; ++i)
        advance(30);
    EXPECT_EQ(widget.getCurrentPosition(), state_hidden);
    EXPECT_FALSE(widget.visible);
    EXPECT_FALSE(autoHideTimerRuns());
    EXPECT_FALSE(slideTimerRuns());
}

// The pointer over the widget but not over its parent, and an owner that forbids
// closing, are judged as the check says.
TEST_F(AutoHiddenWidget, PointerOverParentAndOwnerVeto)
{
    widget.pointerOver = true;
    parent.pointerOver = false;
    EXPECT_FALSE(widget.checkMouseIsOver());
    parent.pointerOver = true;
    EXPECT_TRUE(widget.checkMouseIsOver());
    widget.pointerOver = false;
    EXPECT_FALSE(widget.checkMouseIsOver());
    widget.canBeClosed = false;
    EXPECT_TRUE(widget.checkMouseIsOver());
    widget.canBeClosed = true;
    widget.capture = true;
    EXPECT_TRUE(widget.checkMouseIsOver());
}

// Pinning shows the widget fully at once and stops both timers; unknown states are
// ignored; showing at once while sliding out jumps into view and restarts the check.
TEST_F(AutoHiddenWidget, PinningAndTurningAround)
{
    widget.setHiddenWidgetPositionInParent(position_top);
    widget.setCurrentPosition(state_hidden);
    widget.setCurrentPosition(state_permanently_shown);
    EXPECT_EQ(widget.getCurrentPosition(), state_permanently_shown);
    EXPECT_TRUE(widget.visible);
    EXPECT_EQ(widget.posY, 0);
    EXPECT_FALSE(slideTimerRuns());
    EXPECT_FALSE(autoHideTimerRuns());
    EXPECT_TRUE(widget.checkIsPermanentlyShown());
    widget.setCurrentPosition(7);
    EXPECT_EQ(widget.getCurrentPosition(), state_permanently_shown);
    advance(1000);
    EXPECT_EQ(widget.getAutoHideCounter(), 0);

    widget.setCurrentPosition(state_shown);
    widget.hideHiddenWidget(false);
    EXPECT_EQ(widget.getCurrentPosition(), state_sliding_out);
    advance(30);
    EXPECT_EQ(widget.posY, -10);
    widget.showHiddenWidget(true);
    EXPECT_EQ(widget.getCurrentPosition(), state_shown);
    EXPECT_EQ(widget.posY, 0);
    EXPECT_TRUE(autoHideTimerRuns());
    EXPECT_EQ(widget.getAutoHideCounter(), 0);

    // Disabling hides it from any state and stops everything.
    widget.setCurrentPosition(state_disabled);
    EXPECT_FALSE(widget.visible);
    EXPECT_FALSE(autoHideTimerRuns());
    widget.showHiddenWidget(false);
    EXPECT_EQ(widget.getCurrentPosition(), state_disabled);
    EXPECT_FALSE(widget.visible);
}

// Each edge places the widget by its own rule: the first step and the final place.
TEST_F(AutoHiddenWidget, PlacementByEdge)
{
    struct cCase
    {
        int position;
        int offset;
        int firstX;
        int firstY;
        int finalX;
        int finalY;
        int finalWidth;
        int finalHeight;
    };
    // Parent 300 x 200; the widget starts 100 x 40, available area at (10, 20), 120 wide.
    const cCase cases[] = {
        {position_top, 0, 0, -35, 0, 0, 300, 40},
        {position_bottom, 0, 0, 195, 0, 160, 300, 40},
        {position_bottom_2, 0, 0, 195, 0, 160, 300, 40},
        {position_left, 0, -88, 20, 0, 20, 100, 200},
        {position_left_with_offset, 15, -88, 20, 15, 20, 100, 200},
        {position_right, 0, 288, 20, 200, 20, 100, 200},
        {position_right_with_offset, 15, 273, 20, 170, 20, 100, 200},
        {position_right_of_available, 0, 30, 20, 30, 20, 100, 200},
    };
    for (const cCase& c : cases) {
        cEdgeWidget edge(timer, &parent);
        edge.setSizeWH(100, 40);
        edge.setHiddenWidgetPositionInParent(c.position);
        edge.setPositionOffset(c.offset);
        edge.availableSpaceChanged(10, 20, 120, 150);
        edge.setCurrentPosition(state_hidden);
        edge.showHiddenWidget(false);
        EXPECT_EQ(edge.posX, c.firstX) << getPositionInParentTypeAsString(c.position);
        EXPECT_EQ(edge.posY, c.firstY) << getPositionInParentTypeAsString(c.position);
        for (int i = 0; i < 12 && edge.getCurrentPosition() != state_shown; ++i)
            edge.updatePosition(1);
        EXPECT_EQ(edge.getCurrentPosition(), state_shown);
        EXPECT_EQ(edge.posX, c.finalX) << getPositionInParentTypeAsString(c.position);
        EXPECT_EQ(edge.posY, c.finalY) << getPositionInParentTypeAsString(c.position);
        EXPECT_EQ(edge.width, c.finalWidth) << getPositionInParentTypeAsString(c.position);
        EXPECT_EQ(edge.height, c.finalHeight) << getPositionInParentTypeAsString(c.position);
        edge.stopAutoHideTimer();
    }
}

// At the right end of an available area of width 0 the widget stands at the area's
// start, 1 pixel wide, and the first step ends the slide.
TEST_F(AutoHiddenWidget, RightOfEmptyAvailableAreaEndsAtOnce)
{
    widget.setHiddenWidgetPositionInParent(position_right_of_available);
    widget.availableSpaceChanged(40, 12, 0, 50);
    widget.setCurrentPosition(state_hidden);
    widget.showHiddenWidget(false);
    EXPECT_EQ(widget.getCurrentPosition(), state_shown);
    EXPECT_EQ(widget.posX, 40);
    EXPECT_EQ(widget.posY, 12);
    EXPECT_EQ(widget.width, 1);
    EXPECT_FALSE(slideTimerRuns());
}

// A widget lower than 8 pixels still slides in and out: the step is at least a pixel.
TEST_F(AutoHiddenWidget, TinyWidgetFinishesItsSlide)
{
    widget.setSizeWH(100, 5);
    widget.setHiddenWidgetPositionInParent(position_top);
    widget.setCurrentPosition(state_hidden);
    widget.showHiddenWidget(false);
    EXPECT_EQ(widget.getSlideStep(), 1);
    for (int i = 0; i < 4; ++i)
        advance(30);
    EXPECT_EQ(widget.getCurrentPosition(), state_shown);
    EXPECT_EQ(widget.posY, 0);
    widget.hideHiddenWidget(false);
    for (int i = 0; i < 4; ++i)
        advance(30);
    EXPECT_EQ(widget.getCurrentPosition(), state_hidden);
}

// Dragging an edge resizes within the limits; the near edges move the widget as well;
// releasing reports the resize to the owner.
TEST_F(AutoHiddenWidget, ResizingByAnEdge)
{
    struct cCase
    {
        int border;
        int mouseX;
        int mouseY;
        int maximumWidth;
        int available;
        int x;
        int y;
        int width;
        int height;
        int userWidth;
        int userHeight;
    };
    // The widget: 200 x 30 at (50, 60), minimum 92 x 20 (resize minimum 100 x 28).
    const cCase cases[] = {
        {2, 30, 0, 0, 0, 80, 60, 170, 30, 170, 0},    {2, 150, 0, 0, 0, 150, 60, 100, 30, 100, 0},
        {2, -40, 0, 220, 0, 30, 60, 220, 30, 220, 0}, {2, -40, 0, 0, 210, 40, 60, 210, 30, 210, 0},
        {1, 260, 0, 0, 0, 50, 60, 260, 30, 260, 0},   {1, 10, 0, 0, 0, 50, 60, 100, 30, 100, 0},
        {1, 260, 0, 240, 0, 50, 60, 240, 30, 240, 0}, {3, 0, 10, 0, 0, 50, 60, 200, 28, 0, 28},
        {3, 0, 80, 0, 0, 50, 60, 200, 80, 0, 80},     {4, 0, 5, 0, 0, 50, 62, 200, 28, 0, 28},
    };
    for (const cCase& c : cases) {
        cEdgeWidget edge(timer, &parent);
        edge.setPosXY(50, 60);
        edge.setSizeWH(200, 30);
        edge.setWidgetMinimumSize(92, 20);
        edge.setWidgetMaximumSize(c.maximumWidth, 0);
        edge.availableSpaceChanged(0, 0, c.available, 0);
        edge.setResizeBorderIndex(c.border);
        edge.mouseX = c.mouseX;
        edge.mouseY = c.mouseY;
        edge.userResizeWidget();
        EXPECT_EQ(edge.posX, c.x) << c.border << " " << c.mouseX;
        EXPECT_EQ(edge.posY, c.y) << c.border << " " << c.mouseY;
        EXPECT_EQ(edge.width, c.width) << c.border << " " << c.mouseX;
        EXPECT_EQ(edge.height, c.height) << c.border << " " << c.mouseY;
        EXPECT_EQ(edge.getUserResizedWidth(), c.userWidth) << c.border;
        EXPECT_EQ(edge.getUserResizedHeight(), c.userHeight) << c.border;
    }
}

// The pointer over the right border shows the sizing cursor; a press there starts a
// resize that follows the pointer while the button is held and ends with the release.
TEST_F(AutoHiddenWidget, ResizeBorderDrag)
{
    widget.setSizeWH(200, 30);
    widget.setWidgetMinimumSize(10, 10);
    widget.setResizeBorderIndex(1);
    widget.on_motion(150, 10);
    EXPECT_EQ(widget.cursor, qvSystemSettings::cursor_arrow);
    widget.on_motion(197, 10);
    EXPECT_EQ(widget.cursor, qvSystemSettings::cursor_size_we);
    widget.on_leftDown(197, 10);
    EXPECT_TRUE(widget.getFlagResizing());
    widget.leftHeld = true;
    widget.mouseX = 240;
    widget.on_motion(240, 10);
    EXPECT_EQ(widget.width, 240);
    // The button was released outside the widget: the next motion ends the resize.
    widget.leftHeld = false;
    widget.mouseX = 100;
    widget.on_motion(100, 10);
    EXPECT_FALSE(widget.getFlagResizing());
    EXPECT_EQ(widget.width, 240);
    // A release while resizing tells the owner.
    widget.on_motion(238, 10);
    widget.on_leftDown(238, 10);
    widget.capture = true;
    widget.on_leftUp(238, 10);
    EXPECT_EQ(widget.resizedReports, 1);
    EXPECT_FALSE(widget.getFlagResizing());
    EXPECT_FALSE(widget.capture);
    // Leaving from the border restores the arrow.
    widget.on_motion(239, 10);
    widget.on_leave();
    EXPECT_EQ(widget.cursor, qvSystemSettings::cursor_arrow);
}

// Timers that are not the widget's own reach the wrapped class.
TEST_F(AutoHiddenWidget, OtherTimersGoOnToTheWrappedClass)
{
    widget.insertTimerEvent(77);
    widget.startEventTimer(77, 10, true);
    advance(10);
    EXPECT_EQ(widget.otherTimers, std::vector<long>{77});
}

class cIndicator : public cQvAutoHiddenIndicatorWidget<cStandInWidget>
{
public:
    using cQvAutoHiddenIndicatorWidget<cStandInWidget>::cQvAutoHiddenIndicatorWidget;
    void qvAutoHiddenIndicatorWidgetVirtualShow(bool clicked) override { shows.push_back(clicked); }
    std::vector<bool> shows;
};

// Resting on the indicator for 500 ms asks for the widget; moving restarts the wait,
// leaving cancels it, a press asks at once.
TEST_F(AutoHiddenWidget, IndicatorDwellAndClick)
{
    cIndicator indicator(timer, &parent);
    const auto step = [&](uint64_t ms) {
        now += ms;
        bool busy = false;
        indicator.processThreadAndTimerEvents(busy);
    };
    indicator.on_enter(1, 1);
    step(400);
    indicator.on_motion(2, 2);
    step(400);
    EXPECT_TRUE(indicator.shows.empty());
    step(100);
    EXPECT_EQ(indicator.shows, std::vector<bool>{false});
    indicator.on_enter(1, 1);
    step(200);
    indicator.on_leave();
    step(1000);
    EXPECT_EQ(indicator.shows, std::vector<bool>{false});
    indicator.on_leftDown(3, 3);
    EXPECT_EQ(indicator.shows, (std::vector<bool>{false, true}));
}

}  // namespace

}  // namespace qv_auto_hidden_widget_test
