// Window-less children in a real host window: the host's pointer, key and command
// dispatch, hover and tool tips, layout-item behaviour, removal and timers.
#include <memory>
#include <string>
#include <vector>

#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_simple_alien_widget.h"

namespace qv_simple_alien_widget_test
{

namespace
{

using qvtest::cGtkTest;
using qvtest::cRecordingWidget;
using qvtest::runMainLoopUntil;
using qvtest::sendButton;
using qvtest::sendMotion;

// Records what reaches it as "name event a b".
class cRecordingAlien : public cQvSimpleAlienWidget
{
public:
    cRecordingAlien(gtkQvWidget* host, std::string alienName, std::vector<std::string>& events)
        : cQvSimpleAlienWidget(host), name(std::move(alienName)), log(events)
    {
        setWidgetLabel(name);
    }
    ~cRecordingAlien() override { detachFromOtherThreads(); }

    void on_displayAlien(gtkQvBufferedDrawContext&, int, int) override {}
    void on_enter(int x, int y) override { add("enter", x, y); }
    void on_leave() override { log.push_back(name + " leave"); }
    void on_motion(int x, int y) override { add("motion", x, y); }
    void on_leftDown(int x, int y) override { add("leftDown", x, y); }
    void on_leftUp(int x, int y) override { add("leftUp", x, y); }
    void on_rightDown(int x, int y) override { add("rightDown", x, y); }
    void on_rightUp(int x, int y) override { add("rightUp", x, y); }
    void on_middleDown(int x, int y) override { add("middleDown", x, y); }
    void on_size(int w, int h) override { add("size", w, h); }
    void on_timerEvent(long id) override { log.push_back(name + " timer " + std::to_string(id)); }
    void on_threadEvent(long id) override { log.push_back(name + " thread " + std::to_string(id)); }
    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string&) override
    {
        log.push_back(name + " key " + std::to_string(static_cast<int>(key)));
        return true;
    }
    void on_focusIn() override { log.push_back(name + " focusIn"); }
    void on_focusLost() override { log.push_back(name + " focusLost"); }

    std::string name;
    std::vector<std::string>& log;

private:
    void add(const char* what, int a, int b)
    {
        log.push_back(name + " " + what + " " + std::to_string(a) + " " + std::to_string(b));
    }
};


class SimpleAlienWidget : public cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, 300, 200);
        host = new cRecordingWidget(top, "host");
        host->registerEventHandlers(true, true, true, true, false, true);
        host->sharedLog = &events;
        top->setContents("window-less children", host);
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(
            runMainLoopUntil([&] { return host->checkWidgetIsShown() && host->width == 300; }));
        a = new cRecordingAlien(host, "a", events);
        b = new cRecordingAlien(host, "b", events);
        c = new cRecordingAlien(host, "c", events);
        a->resizeWidget(10, 20, 30, 15);
        b->resizeWidget(50, 20, 30, 15);
        c->resizeWidget(90, 20, 30, 15);
        a->setToolTipText("tip a");
        b->setToolTipText("tip b");
        events.clear();
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        cGtkTest::TearDown();
    }
    // Events of the window-less children and the host's pointer events, in order.
    std::vector<std::string> take()
    {
        std::vector<std::string> kept;
        for (const std::string& e : events) {
            const bool wakeUp = e == "host command 12" || e == "host command 13";
            if (!wakeUp && e.rfind("host size", 0) != 0 && e.rfind("host show", 0) != 0)
                kept.push_back(e);
        }
        events.clear();
        return kept;
    }

    gtkQvTopWidget* top = nullptr;
    cRecordingWidget* host = nullptr;
    cRecordingAlien* a = nullptr;
    cRecordingAlien* b = nullptr;
    cRecordingAlien* c = nullptr;
    std::vector<std::string> events;
};

// Motion is inside a child from its top-left pixel to one short of its size; the host
// gets motion that no child takes, and the tool tip follows the child under the pointer.
TEST_F(SimpleAlienWidget, MotionEnterLeaveAndToolTips)
{
    struct cStep
    {
        int x;
        int y;
        std::vector<std::string> events;
        const char* toolTip;
    };
    const cStep steps[] = {
        {10, 20, {"a enter 0 0", "a motion 0 0"}, "tip a"},
        {39, 34, {"a motion 29 14"}, "tip a"},
        {40, 20, {"a leave", "host motion 40 20"}, ""},
        {60, 25, {"b enter 10 5", "b motion 10 5"}, "tip b"},
        {12, 22, {"b leave", "a enter 2 2", "a motion 2 2"}, "tip a"},
        {5, 5, {"a leave", "host motion 5 5"}, ""},
    };
    for (const cStep& s : steps) {
        sendMotion(*host, s.x, s.y);
        EXPECT_EQ(take(), s.events) << s.x << "," << s.y;
        EXPECT_EQ(host->getToolTipText(), s.toolTip) << s.x << "," << s.y;
    }
}

// A hidden child ignores motion; a disabled one gets motion but no enter or leave and
// leaves the tool tip alone.
TEST_F(SimpleAlienWidget, HiddenAndDisabledChildren)
{
    b->boxSizerVirtualHideWidget();
    sendMotion(*host, 60, 25);
    EXPECT_EQ(take(), (std::vector<std::string>{"host motion 60 25"}));
    EXPECT_FALSE(host->checkIfCurrentAlienChildrenIsDefined());

    b->boxSizerVirtualShowWidget();
    b->flagEnabled = false;
    host->setToolTipText("before");
    sendMotion(*host, 60, 25);
    EXPECT_EQ(host->getToolTipText(), "before");
    sendMotion(*host, 61, 25);
    sendMotion(*host, 45, 25);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"b motion 10 5", "b motion 11 5", "host motion 45 25"}));
    EXPECT_EQ(host->getToolTipText(), "");
}

// Presses and releases go to the current child in its own coordinates; without a current
// child the host gets them. After a release the hover follows the pointer.
TEST_F(SimpleAlienWidget, ButtonsGoToTheCurrentChild)
{
    sendButton(*host, GDK_BUTTON_PRESS, 1, 200, 100);
    sendButton(*host, GDK_BUTTON_RELEASE, 1, 200, 100);
    EXPECT_EQ(take(), (std::vector<std::string>{"host leftDown 200 100", "host leftUp 200 100"}));

    sendMotion(*host, 55, 22);
    take();
    sendButton(*host, GDK_BUTTON_PRESS, 1, 55, 22);
    sendButton(*host, GDK_BUTTON_RELEASE, 1, 95, 22);
    EXPECT_EQ(take(), (std::vector<std::string>{"b leftDown 5 2", "b leftUp 45 2", "b leave",
                                                "c enter 5 2", "c motion 5 2"}));
    sendButton(*host, GDK_BUTTON_PRESS, 3, 96, 23);
    sendButton(*host, GDK_BUTTON_RELEASE, 3, 96, 23);
    sendButton(*host, GDK_BUTTON_PRESS, 2, 96, 23);
    EXPECT_EQ(take(), (std::vector<std::string>{"c rightDown 6 3", "c rightUp 6 3", "c motion 6 3",
                                                "c middleDown 6 3"}));
}

// Removing a child keeps the current child current: the next press reaches the same
// child, never the one that moved into its place in the list.
TEST_F(SimpleAlienWidget, RemovingAChildKeepsTheCurrentOne)
{
    sendMotion(*host, 55, 22);
    take();
    delete a;
    a = nullptr;
    sendButton(*host, GDK_BUTTON_PRESS, 1, 55, 22);
    EXPECT_EQ(take(), (std::vector<std::string>{"b leftDown 5 2"}));
    sendButton(*host, GDK_BUTTON_RELEASE, 1, 55, 22);
    take();

    // The current child itself goes: presses reach the host until the pointer moves.
    delete b;
    b = nullptr;
    EXPECT_FALSE(host->checkIfCurrentAlienChildrenIsDefined());
    sendButton(*host, GDK_BUTTON_PRESS, 1, 55, 22);
    EXPECT_EQ(take(), (std::vector<std::string>{"host leftDown 55 22"}));
    sendButton(*host, GDK_BUTTON_RELEASE, 1, 55, 22);
    ASSERT_EQ(host->getAlienWidgets().size(), 1u);
    EXPECT_EQ(host->getAlienWidgets()[0], c);
}

// Resizing as a layout item floors the size at 1 but reports the arguments unchanged;
// it is never inside its parent's box and counts as enabled.
TEST_F(SimpleAlienWidget, LayoutItemResize)
{
    a->boxSizerVirtualResizeWidget(5, 5, 0, -3);
    EXPECT_EQ(take(), (std::vector<std::string>{"a size 0 -3"}));
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    a->boxSizerVirtualGetWidgetPositionAndSize(x, y, w, h);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    EXPECT_FALSE(a->boxSizerVirtualCheckIsInWidgetBBoxInParentCoordinates(5, 5));
    a->flagEnabled = false;
    EXPECT_TRUE(a->boxSizerVirtualGetFlagEnabled());
}

// Keys reach the first child with the focus, then the host; focus comes and goes with
// its notifications.
TEST_F(SimpleAlienWidget, KeysGoToTheFocusedChild)
{
    EXPECT_FALSE(host->keyDownFromChild(qvSystemSettings::key_space, " "));
    EXPECT_EQ(take(), (std::vector<std::string>{"host keyDown 9  "}));
    EXPECT_TRUE(b->boxSizerVirtualSetFocusToWidget());
    EXPECT_TRUE(b->boxSizerVirtualCheckWidgetHasFocus());
    EXPECT_TRUE(host->keyDownFromChild(qvSystemSettings::key_return, ""));
    EXPECT_EQ(take(), (std::vector<std::string>{"b focusIn", "b key 13"}));
    host->clearFocusFromAlienChildren();
    host->clearFocusFromAlienChildren();
    EXPECT_EQ(take(), (std::vector<std::string>{"b focusLost"}));
}

// A command of a child reaches the host, or the first ancestor that does not pass
// commands on.
TEST_F(SimpleAlienWidget, CommandsClimbFromTheHost)
{
    a->commandEventFromChild(4711);
    EXPECT_EQ(take(), (std::vector<std::string>{"host command 4711"}));
    auto* inner = new cRecordingWidget(host, "inner");
    inner->sharedLog = &events;
    inner->flagForwardCommandEventsToParent = true;
    cRecordingAlien nested(inner, "n", events);
    nested.commandEventFromChild(12345);
    EXPECT_EQ(take(), (std::vector<std::string>{"host command 12345"}));
}

// Timers and thread events of a window-less child are delivered: the child wakes its
// host, which hands them on.
TEST_F(SimpleAlienWidget, TimersAndThreadEventsOfChildrenArrive)
{
    qvtest::cTestClock clock(*root);
    a->insertTimerEvent(321);
    a->startEventTimer(321, 20, true);
    a->insertThreadEvent(77);
    clock.advance(20);
    EXPECT_TRUE(runMainLoopUntil([&] { return events.size() >= 2; }));
    // A one-shot timer: nothing more comes however long one waits.
    clock.advance(1000);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(take(), (std::vector<std::string>{"a thread 77", "a timer 321"}));
}

}  // namespace

}  // namespace qv_simple_alien_widget_test
