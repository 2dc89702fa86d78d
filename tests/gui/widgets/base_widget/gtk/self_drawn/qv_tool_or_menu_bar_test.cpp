// The tool and menu bar on a real display: clicks from outside deliver entry ids to the
// bar's parent, disabled entries deliver nothing, the layout hides entries by priority,
// and a command handler may rebuild the bar.
#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/self_drawn/qv_tool_or_menu_bar.h"
#include "self_drawn_test_support.h"

namespace qv_tool_or_menu_bar_test
{

namespace
{

using qvtest::cSelfDrawnTest;
using qvtest::drainMainLoop;
using qvtest::runMainLoopUntil;

const char* const square16[] = {
    "16 16 2 1",        "a c #008000",      "b c #FFFFFF",      "aaaaaaaaaaaaaaaa",
    "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbba", "abbbbbbbbbbbbbba", "aaaaaaaaaaaaaaaa",
};

using sidebarMenu::cQvToolOrMenuBarEntry;

class ToolOrMenuBar : public cSelfDrawnTest
{
protected:
    void SetUp() override
    {
        cSelfDrawnTest::SetUp();
        if (HasFatalFailure())
            return;
        bar = new cQvToolOrMenuBar(content);
        one = bar->pushMenuEntry(square16, "one", 501, true, 0);
        two = bar->pushMenuEntry(4u, "two", 502, false, 1);
        bar->pushSeparator();
        three = bar->pushCheckableMenuEntry(square16, "three", 503, false, 2);
        bar->flagFixedHeight = true;
        bar->getSizer().flagHorizontal = true;
        bar->getButtonSize(buttonWidth, buttonHeight);
        bar->resizeWidget(10, 10, 300, buttonHeight + 6);
        bar->showWidget();
        ASSERT_TRUE(runMainLoopUntil([&] { return bar->checkWidgetIsShown() && one->width > 1; }));
        settle();
    }

    // A click from outside the process at the centre of the entry; afterwards every event
    // it caused has been handled (see drainMainLoop).
    void clickWithXdotool(const cQvToolOrMenuBarEntry* entry)
    {
        const int x = entry->posX + entry->width / 2;
        const int y = entry->posY + entry->height / 2;
        ASSERT_TRUE(qvtest::runXdotool({"mousemove", "--window",
                                        qvtest::xWindowId(bar->getDrawableWindow()),
                                        std::to_string(x), std::to_string(y), "click", "1"}));
        ASSERT_TRUE(drainMainLoop());
    }

    cQvToolOrMenuBar* bar = nullptr;
    cQvToolOrMenuBarEntry* one = nullptr;
    cQvToolOrMenuBarEntry* two = nullptr;
    cQvToolOrMenuBarEntry* three = nullptr;
    int buttonWidth = 0;
    int buttonHeight = 0;
};

// A click on an entry delivers its id to the bar's parent; a disabled entry delivers
// nothing until it is enabled again.
TEST_F(ToolOrMenuBar, ClickOnAnEntryDeliversItsId)
{
    clickWithXdotool(three);
    ASSERT_TRUE(runMainLoopUntil([&] { return !commands().empty(); }));
    EXPECT_EQ(commands(), std::vector<long>{503});

    content->events.clear();
    bar->enableMenuEntry(501, false);
    clickWithXdotool(one);
    EXPECT_TRUE(commands().empty());

    bar->enableMenuEntry(501, true);
    clickWithXdotool(one);
    ASSERT_TRUE(runMainLoopUntil([&] { return !commands().empty(); }));
    EXPECT_EQ(commands(), std::vector<long>{501});
}

// The button size is the largest entry minimum; in a one-row bar of fixed height the
// entries stand 4 pixels apart with the separator gap between blocks, and narrowing the
// bar hides the highest priority first.
TEST_F(ToolOrMenuBar, LayoutHidesEntriesByPriority)
{
    for (const cQvToolOrMenuBarEntry* entry : {one, two, three}) {
        EXPECT_LE(entry->minimumWidth, buttonWidth);
        EXPECT_LE(entry->minimumHeight, buttonHeight);
    }
    const int widthOne = std::max(std::min(one->minimumWidth, buttonWidth), buttonHeight);
    const int widthTwo = std::max(std::min(two->minimumWidth, buttonWidth), buttonHeight);
    EXPECT_EQ(one->posX, 4);
    EXPECT_EQ(one->posY, 3);
    EXPECT_EQ(two->posX, 4 + widthOne + 4);
    EXPECT_EQ(three->posX, two->posX + widthTwo + 4 + 8);

    const int neededAll = 4 + 3 * (buttonWidth + 4) + 8;
    const int neededTwo = 4 + 2 * (buttonWidth + 4);
    struct cCase
    {
        int width;
        bool one;
        bool two;
        bool three;
    };
    const cCase cases[] = {
        {neededAll + 1, true, true, true},
        {neededAll, true, true, false},
        {neededTwo, true, false, false},
        {10, true, false, false},  // the lowest priority is never hidden
        {neededAll + 1, true, true, true},
    };
    for (const cCase& c : cases) {
        int width = c.width;
        int height = bar->height;
        bar->layoutSizer(width, height, true);
        EXPECT_EQ(one->boxSizerVirtualCheckWidgetIsShown(), c.one) << c.width;
        EXPECT_EQ(two->boxSizerVirtualCheckWidgetIsShown(), c.two) << c.width;
        EXPECT_EQ(three->boxSizerVirtualCheckWidgetIsShown(), c.three) << c.width;
    }
}

// Entries by command id: hidden by the program, found through their menus, closing the
// sidebar, checked through menus; unknown ids change nothing.
TEST_F(ToolOrMenuBar, EntriesByCommandId)
{
    bar->showItem(502, false);
    EXPECT_FALSE(two->boxSizerVirtualCheckWidgetIsShown());
    EXPECT_TRUE(two->flagPermanentlyHidden);
    EXPECT_EQ(three->posX,
              4 + std::max(std::min(one->minimumWidth, buttonWidth), buttonHeight) + 4 + 8);
    bar->showItem(502, true);
    EXPECT_TRUE(two->boxSizerVirtualCheckWidgetIsShown());

    EXPECT_TRUE(bar->checkMustCloseSidebar(501));
    EXPECT_FALSE(bar->checkMustCloseSidebar(502));
    EXPECT_FALSE(bar->checkButtonExists(777));
    qv3::cQvMenuEntry menu;
    menu.pushCheckItem(777, "check", false);
    bar->setMenuEvents(502, menu);
    EXPECT_TRUE(bar->checkButtonExists(777));
    EXPECT_EQ(two->minimumWidth, two->minimumHeight + 10);
    EXPECT_FALSE(bar->findOutIsChecked(777));
    bar->checkMenuEntry(777, true);
    EXPECT_TRUE(bar->findOutIsChecked(777));
    bar->uncheckMenuEntries(502);
    EXPECT_FALSE(bar->findOutIsChecked(777));
    EXPECT_TRUE(bar->findOutIsChecked(12345));
    bar->showItem(12345, false);
    bar->enableMenuEntry(12345, false);
    EXPECT_EQ(bar->getEntries().size(), 3u);
}

// A command handler that clears and rebuilds the bar runs safely: the entry that was
// clicked is gone, the new one takes its place.
TEST_F(ToolOrMenuBar, HandlerMayRebuildTheBar)
{
    content->commandHook = [this](long id) {
        if (id != 501)
            return;
        bar->clearMenu();
        bar->pushMenuEntry(square16, "new", 601, false, 0);
        bar->layoutSizer(true);
    };
    clickWithXdotool(one);
    ASSERT_TRUE(runMainLoopUntil([&] { return !commands().empty(); }));
    ASSERT_TRUE(drainMainLoop());
    EXPECT_EQ(commands(), std::vector<long>{501});
    ASSERT_EQ(bar->getEntries().size(), 1u);
    EXPECT_EQ(bar->getEntries()[0]->eventId, 601);
    EXPECT_EQ(bar->getAlienWidgets().size(), 1u);
}

}  // namespace

}  // namespace qv_tool_or_menu_bar_test
