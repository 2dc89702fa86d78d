// The auto-hiding tool bar on a real display: it slides in from the top in eighths on its
// 30 ms timer, hides itself after the pointer left, stays while the pointer rests on it,
// and can be pinned. Its timers run on a clock the tests move.
#include <memory>
#include <vector>

#include "gui/widgets/base_widget/gtk/self_drawn/qv_auto_hidden_tool_bar.h"
#include "self_drawn_test_support.h"

namespace qv_auto_hidden_tool_bar_test
{

namespace
{

using namespace autoHiddenWidget;
using qvtest::cSelfDrawnTest;
using qvtest::drainMainLoop;
using qvtest::warpPointer;

const char* const square16[] = {
    "16 16 1 1",        "a c #800000",      "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa",
};

class AutoHiddenToolBar : public cSelfDrawnTest
{
protected:
    void SetUp() override
    {
        cSelfDrawnTest::SetUp();
        if (HasFatalFailure())
            return;
        clock = std::make_unique<qvtest::cTestClock>(*root);
        bar = new cQvAutoHiddenToolBar(content);
        bar->pushMenuEntry(square16, "one", 701, false, 0);
        bar->pushMenuEntry(square16, "two", 702, false, 0);
        bar->setHiddenWidgetPositionInParent(position_top);
        bar->resizeWidget(0, 0, 100, 40);
        settle();
    }
    void TearDown() override
    {
        clock.reset();
        cSelfDrawnTest::TearDown();
    }
    // The pointer far away from the window.
    void pointerAway() { warpPointer(*content, 800, 700); }
    // Moves the clock and lets what was due happen.
    void advance(uint64_t ms)
    {
        clock->advance(ms);
        ASSERT_TRUE(drainMainLoop());
    }

    std::unique_ptr<qvtest::cTestClock> clock;
    cQvAutoHiddenToolBar* bar = nullptr;
};

// The bar starts hidden; shown, it takes the parent's width and comes down 5 pixels a
// step, the first step at once and the others 30 ms apart, until it stands at y = 0.
TEST_F(AutoHiddenToolBar, SlidesInFromTheTopInEighths)
{
    EXPECT_EQ(bar->getCurrentPosition(), state_hidden);
    EXPECT_FALSE(bar->checkWidgetIsShown());
    warpPointer(*content, 50, 20);
    bar->showHiddenWidget(false);
    EXPECT_EQ(bar->width, 400);
    std::vector<int> places{bar->posY};
    while (bar->getCurrentPosition() != state_shown && places.size() < 20) {
        advance(29);
        EXPECT_EQ(bar->posY, places.back());
        advance(1);
        places.push_back(bar->posY);
    }
    EXPECT_EQ(places, (std::vector<int>{-35, -30, -25, -20, -15, -10, -5, 0}));
    EXPECT_TRUE(bar->checkWidgetIsShown());
    EXPECT_FALSE(bar->checkTimerIsRunning(slideTimerId));
    EXPECT_TRUE(bar->checkTimerIsRunning(autoHideTimerId));
}

// With the pointer on the bar it stays; once the pointer is away it slides out after
// eight checks and ends hidden with its timers stopped.
TEST_F(AutoHiddenToolBar, HidesItselfWhenThePointerLeaves)
{
    bar->setAutoHideTimerDelay(10);
    bar->showHiddenWidget(true);
    ASSERT_EQ(bar->getCurrentPosition(), state_shown);
    warpPointer(*bar, 50, 20);
    for (int check = 0; check < 20; ++check)
        advance(10);
    EXPECT_EQ(bar->getCurrentPosition(), state_shown);
    EXPECT_EQ(bar->getAutoHideCounter(), 0);

    pointerAway();
    for (int step = 0; step < 100 && bar->getCurrentPosition() != state_hidden; ++step)
        advance(10);
    EXPECT_EQ(bar->getCurrentPosition(), state_hidden);
    EXPECT_FALSE(bar->checkWidgetIsShown());
    EXPECT_FALSE(bar->checkTimerIsRunning(autoHideTimerId));
    EXPECT_FALSE(bar->checkTimerIsRunning(slideTimerId));
}

// Pinned, the bar is fully in view at once, no timer runs and it stays; disabled, it is
// hidden and stays hidden.
TEST_F(AutoHiddenToolBar, PinnedAndDisabled)
{
    pointerAway();
    bar->setToolBarStyle(true, position_top);
    EXPECT_EQ(bar->getCurrentPosition(), state_permanently_shown);
    EXPECT_EQ(bar->posY, 0);
    EXPECT_TRUE(bar->checkWidgetIsShown());
    advance(1000);
    EXPECT_EQ(bar->getCurrentPosition(), state_permanently_shown);
    EXPECT_FALSE(bar->checkTimerIsRunning(autoHideTimerId));

    bar->disableAndHideToolBar();
    EXPECT_EQ(bar->getCurrentPosition(), state_disabled);
    EXPECT_FALSE(bar->checkWidgetIsShown());
    bar->showHiddenWidget(false);
    EXPECT_EQ(bar->getCurrentPosition(), state_disabled);
}

// Its minimum size is the button size plus 8, a size the user chose replaces it.
TEST_F(AutoHiddenToolBar, MinimumSizeFollowsButtonsAndUser)
{
    int buttonWidth = 0;
    int buttonHeight = 0;
    bar->getButtonSize(buttonWidth, buttonHeight);
    int width = 0;
    int height = 0;
    bar->boxSizerVirtualGetWidgetMinimumSize(width, height);
    EXPECT_EQ(width, buttonWidth + 8);
    EXPECT_EQ(height, buttonHeight + 8);

    bar->setCurrentPosition(state_permanently_shown);
    bar->setResizeBorderIndex(3);
    bar->resizeWidget(0, 0, 400, 40);
    warpPointer(*bar, 50, 39);
    // Dragging the bottom border: the pointer's height, at least the resize minimum.
    bar->on_motion(50, 39);
    bar->on_leftDown(50, 39);
    ASSERT_TRUE(bar->getFlagResizing());
    warpPointer(*bar, 50, 70);
    bar->userResizeWidget();
    EXPECT_EQ(bar->getUserResizedHeight(), 70);
    bar->boxSizerVirtualGetWidgetMinimumSize(width, height);
    EXPECT_EQ(height, 70);
    bar->on_leftUp(50, 70);
    EXPECT_FALSE(bar->getFlagResizing());
}

}  // namespace

}  // namespace qv_auto_hidden_tool_bar_test
