// The status line on a real display: messages with their "%%" argument and shortening,
// disabled and inactive lines, reports from other threads, the Interrupt button clicked on
// the display, placement along the owner's bottom edge and the clearing of messages.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_button.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_gauge.h"
#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"
#include "status_log_test_support.h"

namespace custom_status_bar_test
{

namespace
{

using qvtest::drainMainLoop;
using qvtest::runMainLoopUntil;
using statusLogTest::cStatusOwner;

class wxCustomStatusBarTest : public statusLogTest::cStatusLogTest
{
protected:
    void SetUp() override
    {
        cStatusLogTest::SetUp();
        if (HasFatalFailure())
            return;
        owner = new cStatusOwner(top);
        showWindow(*owner);
    }
    wxCustomStatusBarImpl& line() { return *owner->statusBar; }
    int textWidth(const std::string& text)
    {
        int w = 0;
        int h = 0;
        line().getWidgetTextExtent(text, w, h);
        return w;
    }

    cStatusOwner* owner = nullptr;
};

// A new line is shown, enabled and active; a message shows its text with the first "%%"
// replaced and the icon of its level.
TEST_F(wxCustomStatusBarTest, MessageReplacesTheFirstMark)
{
    EXPECT_TRUE(line().checkWidgetIsShown());
    EXPECT_TRUE(line().getFlagEnable());
    EXPECT_TRUE(line().checkStatusBarIsActive());
    ASSERT_TRUE(line().printMessage(3, "Loaded %% of %%", "x.csv"));
    EXPECT_EQ(line().getMessageText(), "Loaded x.csv of %%");
    EXPECT_EQ(line().getShownText(), "Loaded x.csv of %%");
    EXPECT_EQ(line().getShownLevel(), 3);
    EXPECT_FALSE(line().checkProgressIsShown());
}

// A text longer than the line is cut on a character boundary and ends in "..."; what is
// shown fits the room left for text, also after the line became narrower.
TEST_F(wxCustomStatusBarTest, LongUtf8TextIsShortenedToFit)
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "Gr\xc3\xb6\xc3\x9f"
                "e \xe2\x82\xac ";
    ASSERT_TRUE(line().printMessage(1, "%%", text));
    const auto check = [&] {
        const std::string& shown = line().getShownText();
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        EXPECT_TRUE(qvUtf8Text::checkIsValidUtf8(shown));
        EXPECT_EQ(text.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0);
        EXPECT_LE(textWidth(shown), line().getTextAreaWidth());
        EXPECT_GT(line().getTextAreaWidth(), 0);
        EXPECT_LE(line().getTextAreaX() + line().getTextAreaWidth(), line().width);
    };
    check();
    const size_t wide = line().getShownText().size();
    owner->areaWidth = 200;
    owner->areaHeight = windowHeight;
    line().setStatusBarPosition();
    check();
    EXPECT_LT(line().getShownText().size(), wide);
}

// A disabled or inactive line is hidden, shows nothing, answers false and stores nothing
// from other threads; enabled and active again it shows what comes next.
TEST_F(wxCustomStatusBarTest, DisabledOrInactiveLineTakesNothing)
{
    struct cCase
    {
        const char* name;
        void (wxCustomStatusBarImpl::*set)(bool);
    };
    const cCase cases[] = {{"disabled", &wxCustomStatusBarImpl::setFlagEnable},
                           {"inactive", &wxCustomStatusBarImpl::activateStatusBar}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(line().printMessage(1, "before", ""));
        (line().*c.set)(false);
        EXPECT_FALSE(line().checkWidgetIsShown());
        EXPECT_FALSE(line().printMessage(2, "while off", ""));
        EXPECT_FALSE(line().setProgress("while off", "", 50, true));
        bool stored = true;
        std::thread([&] { stored = line().printMessageThreadsafe(2, "from a thread", ""); }).join();
        EXPECT_FALSE(stored);
        std::thread([&] {
            stored = line().setProgressThreadsafe("progress", "", 5, false);
        }).join();
        EXPECT_FALSE(stored);
        (line().*c.set)(true);
        ASSERT_TRUE(drainMainLoop());
        EXPECT_EQ(line().getMessageText(), "before");
        EXPECT_FALSE(line().checkProgressIsShown());
        EXPECT_TRUE(line().checkWidgetIsShown());
        EXPECT_TRUE(line().printMessage(4, "after", ""));
        EXPECT_EQ(line().getMessageText(), "after");
    }
}

// Four threads posting 1,000 messages each: nothing is shown before the GUI thread gets the
// thread event; then the line shows the last message stored, text and argument of the same
// message.
TEST_F(wxCustomStatusBarTest, MessagesFromThreadsShowTheLastStored)
{
    constexpr int threads = 4;
    constexpr int perThread = 1000;
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t) {
        posters.emplace_back([this, t] {
            for (int i = 0; i < perThread; ++i) {
                const std::string number = std::to_string(i);
                EXPECT_TRUE(line().printMessageThreadsafe(
                    5, "thread " + std::to_string(t) + " message " + number + " %%", number));
            }
        });
    }
    for (std::thread& poster : posters)
        poster.join();
    // The GUI thread has not run since: nothing is shown yet.
    EXPECT_EQ(line().getMessageText(), "");
    ASSERT_TRUE(runMainLoopUntil([&] { return !line().getMessageText().empty(); }));
    const std::string shown = line().getMessageText();
    // Every thread's last message is its 999th; the last stored is one of them, whole.
    EXPECT_NE(shown.find(" message 999 999"), std::string::npos) << shown;
    EXPECT_EQ(shown.rfind("thread ", 0), 0u) << shown;
    EXPECT_EQ(line().getShownLevel(), 5);
}

// An empty text from another thread stores nothing; disabling drops a message not yet shown.
TEST_F(wxCustomStatusBarTest, EmptyOrDroppedThreadMessagesShowNothing)
{
    ASSERT_TRUE(line().printMessage(1, "kept", ""));
    bool stored = true;
    std::thread([&] { stored = line().printMessageThreadsafe(2, "", "argument"); }).join();
    EXPECT_FALSE(stored);
    std::thread([&] { stored = line().printMessageThreadsafe(2, "pending", ""); }).join();
    EXPECT_TRUE(stored);
    line().setFlagEnable(false);
    line().setFlagEnable(true);
    ASSERT_TRUE(drainMainLoop());
    EXPECT_EQ(line().getMessageText(), "kept");
    // A later message arrives as usual.
    std::thread([&] { stored = line().printMessageThreadsafe(2, "later", ""); }).join();
    ASSERT_TRUE(runMainLoopUntil([&] { return line().getMessageText() == "later"; }));
}

// Progress from another thread: the gauge with the Interrupt button below 100 per cent; at
// 100 both go and the text stays. A message and a progress report show in the order they
// came.
TEST_F(wxCustomStatusBarTest, ProgressFromThreads)
{
    std::thread([&] {
        EXPECT_TRUE(line().setProgressThreadsafe("Reading %%", "a.csv", 40, true));
    }).join();
    ASSERT_TRUE(runMainLoopUntil([&] { return line().checkProgressIsShown(); }));
    EXPECT_EQ(line().getMessageText(), "Reading a.csv");
    EXPECT_EQ(line().getProgressPercent(), 40u);
    EXPECT_TRUE(line().getGauge()->checkWidgetIsShown());
    EXPECT_TRUE(line().getInterruptButton()->checkWidgetIsShown());
    EXPECT_LE(line().getTextAreaX() + line().getTextAreaWidth(), line().getGauge()->posX);

    std::thread([&] {
        EXPECT_TRUE(line().setProgressThreadsafe("Reading %%", "a.csv", 100, true));
        EXPECT_TRUE(line().printMessageThreadsafe(1, "Done", ""));
    }).join();
    ASSERT_TRUE(runMainLoopUntil([&] { return !line().checkProgressIsShown(); }));
    ASSERT_TRUE(drainMainLoop());
    EXPECT_EQ(line().getMessageText(), "Done");
    EXPECT_FALSE(line().getGauge()->checkWidgetIsShown());
    EXPECT_FALSE(line().getInterruptButton()->checkWidgetIsShown());

    std::thread([&] {
        EXPECT_TRUE(line().printMessageThreadsafe(1, "First the message", ""));
        EXPECT_TRUE(line().setProgressThreadsafe("then progress", "", 10, false));
    }).join();
    ASSERT_TRUE(runMainLoopUntil([&] { return line().checkProgressIsShown(); }));
    EXPECT_EQ(line().getMessageText(), "then progress");
    EXPECT_FALSE(line().getInterruptButton()->checkWidgetIsShown());
}

// The Interrupt button, clicked on the display: it disables itself, the application logger
// learns of the interrupt, the owner hears of it once; the next report asking for the button
// offers it again.
TEST_F(wxCustomStatusBarTest, InterruptButtonClickedOnTheDisplay)
{
    ASSERT_TRUE(line().setProgress("Parsing %%", "big.csv", 30, true));
    gtkQvButton& button = *line().getInterruptButton();
    ASSERT_TRUE(runMainLoopUntil([&] { return button.checkWidgetIsShown(); }));
    ASSERT_TRUE(drainMainLoop());
    EXPECT_TRUE(button.checkWidgetIsEnabled());
    EXPECT_FALSE(root->checkActionIsInterrupted());
    int x = 0;
    int y = 0;
    ASSERT_TRUE(qvtest::widgetCentreOnScreen(button.getGtkWidget(), x, y));
    ASSERT_TRUE(qvtest::runXdotool(
        {"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"}));
    ASSERT_TRUE(runMainLoopUntil([&] { return owner->interrupts > 0; }));
    ASSERT_TRUE(drainMainLoop());
    EXPECT_EQ(owner->interrupts, 1);
    EXPECT_FALSE(button.checkWidgetIsEnabled());
    EXPECT_TRUE(root->checkActionIsInterrupted());

    ASSERT_TRUE(line().setProgress("Parsing %%", "big.csv", 60, true));
    EXPECT_TRUE(button.checkWidgetIsEnabled());
}

// The line runs along the bottom edge of the owner's area, full width, at its own height:
// the whole body by default, the area the owner names otherwise.
TEST_F(wxCustomStatusBarTest, PositionAtTheBottomOfTheArea)
{
    struct cCase
    {
        int x;
        int y;
        int width;
        int height;
    };
    const cCase cases[] = {{0, 0, windowWidth, windowHeight}, {10, 20, 200, 150}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        if (c.x != 0 || c.y != 0) {
            owner->areaX = c.x;
            owner->areaY = c.y;
            owner->areaWidth = c.width;
            owner->areaHeight = c.height;
        }
        line().setStatusBarPosition();
        ASSERT_TRUE(drainMainLoop());
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        line().getWidgetPositionAndSize(x, y, w, h);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y + h, c.y + c.height);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, line().getLineHeight());
        EXPECT_GT(h, 10);
    }
}

// With a delay of 50 ms a shown message empties the line; the line itself stays. Negative
// delays are ignored.
TEST_F(wxCustomStatusBarTest, ClearDelayEmptiesTheLine)
{
    line().setClearLogTimerDelay(0.05);
    line().setClearLogTimerDelay(-1);
    EXPECT_DOUBLE_EQ(line().getClearLogTimerDelay(), 0.05);
    ASSERT_TRUE(line().printMessage(2, "short-lived", ""));
    EXPECT_EQ(line().getShownText(), "short-lived");
    ASSERT_TRUE(runMainLoopUntil([&] { return line().getShownText().empty(); }));
    EXPECT_EQ(line().getMessageText(), "");
    EXPECT_EQ(line().getShownLevel(), 0);
    EXPECT_TRUE(line().checkWidgetIsShown());
}

}  // namespace

}  // namespace custom_status_bar_test
