// Tests of the GTK widget wrapper and top-level windows on a real X display: sizes, mouse
// and keys from synthetic events and from xdotool, close requests, sizing, visibility,
// reparenting and destruction.
#include <algorithm>

#include <gdk/gdkkeysyms.h>

#include "support/gtk/gtk_test.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/recording_widget.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"

namespace gtk_qv_widget_test
{


namespace
{

using qvtest::cGtkTest;
using qvtest::cRecordingWidget;
using qvtest::drainMainLoop;
using qvtest::runMainLoopUntil;
using qvtest::sendButton;
using qvtest::sendDelete;
using qvtest::sendScroll;

class cRecordingTop : public gtkQvTopWidget
{
public:
    using gtkQvTopWidget::gtkQvTopWidget;
    bool on_close() override
    {
        ++closeRequests;
        return gtkQvTopWidget::on_close();
    }
    void on_hide() override { ++hides; }
    void on_destroy() override { ++destroys; }

    int closeRequests = 0;
    int hides = 0;
    int destroys = 0;
};

std::vector<std::string> withPrefix(const std::vector<std::string>& events,
                                    const std::vector<std::string>& kinds)
{
    std::vector<std::string> kept;
    for (const std::string& e : events) {
        const size_t space = e.find(' ');
        const std::string kind = e.substr(space + 1, e.find(' ', space + 1) - space - 1);
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
            kept.push_back(e);
    }
    return kept;
}

void getServerGeometry(GdkWindow* window, int& width, int& height)
{
    int x = 0;
    int y = 0;
    int depth = 0;
    gdk_window_get_geometry(window, &x, &y, &width, &height, &depth);
}

class gtkQvWidgetTest : public cGtkTest
{
protected:
    // A top-level window whose content records what reaches it, shown and laid out.
    void showWindow(int width = 640, int height = 480)
    {
        top = new cRecordingTop(*root, nullptr, width, height);
        content = new cRecordingWidget(top, "c");
        content->registerEventHandlers(true, true, true, true, false, true);
        top->setContents("test window", content);
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(runMainLoopUntil([&] {
            int w = 0;
            int h = 0;
            top->getTopWidgetSize(w, h);
            return content->checkWidgetIsShown() && w == width && h == height &&
                   content->width == width;
        }));
        ASSERT_TRUE(drainMainLoop());
    }

    void TearDown() override
    {
        delete top;
        top = nullptr;
        cGtkTest::TearDown();
    }

    cRecordingTop* top = nullptr;
    cRecordingWidget* content = nullptr;
};

// A window asked for at 640 x 480 measures 640 x 480 on the X server, and its content
// fills it.
TEST_F(gtkQvWidgetTest, WindowAskedForAt640x480Measures640x480)
{
    showWindow(640, 480);
    int width = 0;
    int height = 0;
    getServerGeometry(top->getDrawableWindow(), width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    getServerGeometry(content->getDrawableWindow(), width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(content->width, 640);
    EXPECT_EQ(content->height, 480);
    EXPECT_TRUE(content->checkIfAllocationMatchesSize());
    EXPECT_TRUE(root->getFlagFirstWidgetIsShown());
}

// A click and a fast double click from outside the process reach on_leftDown and
// on_doubleLeftDown through the toolkit's own detection; GTK's double press adds nothing.
TEST_F(gtkQvWidgetTest, ClickAndDoubleClickFromXdotool)
{
    showWindow();
    const std::string window = qvtest::xWindowId(top->getDrawableWindow());
    ASSERT_TRUE(qvtest::runXdotool({"mousemove", "--sync", "--window", window,      "50",
                                    "60",        "click",  "1",        "mousemove", "--sync",
                                    "--window",  window,   "200",      "150",       "click",
                                    "--repeat",  "2",      "--delay",  "60",        "1"}));
    const std::vector<std::string> expected = {"c leftDown 50 60",         "c leftUp 50 60",
                                               "c leftDown 200 150",       "c leftUp 200 150",
                                               "c doubleLeftDown 200 150", "c leftUp 200 150"};
    const std::vector<std::string> kinds = {"leftDown", "doubleLeftDown", "leftUp"};
    EXPECT_TRUE(runMainLoopUntil(
        [&] { return withPrefix(content->events, kinds).size() >= expected.size(); }));
    // xdotool has ended, so the server has sent every event of it before the round trip.
    ASSERT_TRUE(drainMainLoop());
    EXPECT_EQ(withPrefix(content->events, kinds), expected);
    EXPECT_EQ(root->mouseCaptureWidget, nullptr);
}

// Synthetic presses: only plain presses of buttons 1 to 3 count; two quick right clicks
// are two right presses.
TEST_F(gtkQvWidgetTest, ButtonPressesBySyntheticEvents)
{
    showWindow();
    struct cPress
    {
        GdkEventType type;
        unsigned button;
    };
    struct cCase
    {
        const char* what;
        std::vector<cPress> presses;
        std::vector<std::string> expected;
    };
    const cCase cases[] = {
        {"two quick right clicks",
         {{GDK_BUTTON_PRESS, 3},
          {GDK_BUTTON_RELEASE, 3},
          {GDK_BUTTON_PRESS, 3},
          {GDK_BUTTON_RELEASE, 3}},
         {"k rightDown 7 8", "k rightUp 7 8", "k rightDown 7 8", "k rightUp 7 8"}},
        {"middle click",
         {{GDK_BUTTON_PRESS, 2}, {GDK_BUTTON_RELEASE, 2}},
         {"k middleDown 7 8", "k middleUp 7 8"}},
        {"GTK double press alone", {{GDK_2BUTTON_PRESS, 1}}, {}},
        {"GTK triple press alone", {{GDK_3BUTTON_PRESS, 1}}, {}},
        {"buttons 4, 5 and 8",
         {{GDK_BUTTON_PRESS, 4}, {GDK_BUTTON_PRESS, 5}, {GDK_BUTTON_PRESS, 8}},
         {}},
        {"left double click with GTK's double press",
         {{GDK_BUTTON_PRESS, 1},
          {GDK_BUTTON_RELEASE, 1},
          {GDK_BUTTON_PRESS, 1},
          {GDK_2BUTTON_PRESS, 1},
          {GDK_BUTTON_RELEASE, 1}},
         {"k leftDown 7 8", "k leftUp 7 8", "k doubleLeftDown 7 8", "k leftUp 7 8"}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* k = new cRecordingWidget(content, "k");
        k->registerEventHandlers(true, true, false, false, false, false);
        k->resizeWidget(10, 10, 100, 100);
        k->showWidget();
        runMainLoopUntil([&] { return k->checkWidgetIsShown(); });
        for (const cPress& p : c.presses)
            sendButton(*k, p.type, p.button, 7.5, 8.9);
        EXPECT_EQ(withPrefix(k->events, {"leftDown", "doubleLeftDown", "leftUp", "rightDown",
                                         "rightUp", "middleDown", "middleUp"}),
                  c.expected);
        EXPECT_EQ(root->mouseCaptureWidget, nullptr);
        delete k;
    }
}

// Wheel steps: up +120, down -120, sideways nothing; a step the child does not use goes
// to its parent.
TEST_F(gtkQvWidgetTest, WheelStepsClimbToParent)
{
    showWindow();
    struct cCase
    {
        GdkScrollDirection direction;
        bool childTakes;
        std::vector<std::string> expected;
    };
    const cCase cases[] = {
        {GDK_SCROLL_UP, false, {"k wheel 120", "c wheel 120"}},
        {GDK_SCROLL_DOWN, false, {"k wheel -120", "c wheel -120"}},
        {GDK_SCROLL_DOWN, true, {"k wheel -120"}},
        {GDK_SCROLL_LEFT, false, {}},
        {GDK_SCROLL_RIGHT, false, {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        std::vector<std::string> log;
        content->sharedLog = &log;
        auto* k = new cRecordingWidget(content, "k");
        k->takeWheel = c.childTakes;
        k->registerEventHandlers(false, true, false, false, false, false);
        k->resizeWidget(0, 0, 50, 50);
        k->sharedLog = &log;
        k->showWidget();
        runMainLoopUntil([&] { return k->checkWidgetIsShown(); });
        sendScroll(*k, c.direction);
        EXPECT_EQ(log, c.expected);
        content->sharedLog = nullptr;
        delete k;
    }
}

// A motion event of a child's window is ignored by the parent.
TEST_F(gtkQvWidgetTest, MotionOfChildWindowIsIgnoredByParent)
{
    showWindow();
    auto* k = new cRecordingWidget(content, "k");
    k->resizeWidget(0, 0, 50, 50);
    k->showWidget();
    runMainLoopUntil([&] { return k->checkWidgetIsShown(); });
    struct cCase
    {
        gtkQvWidget* windowOwner;
        std::vector<std::string> expected;
    };
    const cCase cases[] = {{k, {}}, {content, {"c motion 5 6"}}};
    for (const cCase& c : cases) {
        content->events.clear();
        GdkEventMotion motion = {};
        motion.type = GDK_MOTION_NOTIFY;
        motion.window = c.windowOwner->getDrawableWindow();
        motion.x = 5.7;
        motion.y = 6.2;
        EXPECT_TRUE(content->handleMotion(&motion));
        EXPECT_EQ(withPrefix(content->events, {"motion"}), c.expected);
    }
}

// A key press goes to the widget, then up the parent chain; nobody taking it leaves it
// to GTK (false).
TEST_F(gtkQvWidgetTest, KeyPressClimbsParentChain)
{
    showWindow();
    struct cCase
    {
        bool childTakes;
        bool parentTakes;
        bool result;
        std::vector<std::string> expected;
    };
    const cCase cases[] = {
        {true, false, true, {"k keyDown 0 a"}},
        {false, true, true, {"k keyDown 0 a", "c keyDown 0 a"}},
        {false, false, false, {"k keyDown 0 a", "c keyDown 0 a"}},
    };
    for (const cCase& c : cases) {
        std::vector<std::string> log;
        content->sharedLog = &log;
        content->takeKeys = c.parentTakes;
        auto* k = new cRecordingWidget(content, "k");
        k->sharedLog = &log;
        k->takeKeys = c.childTakes;
        k->registerKeyEventHandlers();
        GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
        event->key.window = GDK_WINDOW(g_object_ref(content->getDrawableWindow()));
        event->key.keyval = GDK_KEY_a;
        event->key.state = 0;
        EXPECT_EQ(k->handleKeyPress(&event->key), c.result);
        EXPECT_TRUE(k->handleKeyRelease(&event->key));
        gdk_event_free(event);
        EXPECT_EQ(log, c.expected);
        content->sharedLog = nullptr;
        content->takeKeys = false;
        delete k;
    }
}

// A key GTK delivers to the focus widget, and then hands to the parent GTK widgets when
// nobody took it, reaches each toolkit widget once; the same for wheel steps over nested
// widgets.
TEST_F(gtkQvWidgetTest, KeyAndWheelThroughGtkReachEachToolkitWidgetOnce)
{
    showWindow();
    std::vector<std::string> log;
    auto* k = new cRecordingWidget(content, "k");
    auto* g = new cRecordingWidget(k, "g");
    for (cRecordingWidget* w : {content, k, g}) {
        w->registerEventHandlers(false, true, false, true, false, false);
        w->resizeWidget(0, 0, 100, 100);
        w->showWidget();
        w->sharedLog = &log;
    }
    ASSERT_TRUE(runMainLoopUntil([&] { return g->checkWidgetIsShown(); }));
    // The window's focus widget; whether the window itself has the X focus does not
    // matter for how GTK hands the key on.
    gtk_widget_grab_focus(g->getGtkWidget());
    ASSERT_EQ(gtk_window_get_focus(GTK_WINDOW(top->getGtkWidget())), g->getGtkWidget());

    GdkEvent* key = gdk_event_new(GDK_KEY_PRESS);
    key->key.window = GDK_WINDOW(g_object_ref(top->getDrawableWindow()));
    key->key.send_event = TRUE;
    key->key.time = GDK_CURRENT_TIME;
    key->key.keyval = GDK_KEY_b;
    gtk_main_do_event(key);
    gdk_event_free(key);
    EXPECT_EQ(log, (std::vector<std::string>{"g keyDown 0 b", "k keyDown 0 b", "c keyDown 0 b"}));

    log.clear();
    sendScroll(*g, GDK_SCROLL_UP);
    EXPECT_EQ(log, (std::vector<std::string>{"g wheel 120", "k wheel 120", "c wheel 120"}));
    for (cRecordingWidget* w : {content, k, g})
        w->sharedLog = nullptr;
}

// on_close can veto a delete event; an allowed close destroys the window, and the
// wrappers then live on without GTK widgets until their owner deletes them.
TEST_F(gtkQvWidgetTest, OnCloseVetoesDeleteEvent)
{
    showWindow();
    top->refuseClose = true;
    sendDelete(*top);
    ASSERT_TRUE(drainMainLoop());
    EXPECT_EQ(top->closeRequests, 1);
    ASSERT_NE(top->getGtkWidget(), nullptr);
    EXPECT_TRUE(gtk_widget_get_visible(top->getGtkWidget()));
    EXPECT_EQ(top->destroys, 0);

    top->refuseClose = false;
    sendDelete(*top);
    ASSERT_TRUE(runMainLoopUntil([&] { return top->getGtkWidget() == nullptr; }));
    ASSERT_TRUE(drainMainLoop());
    EXPECT_EQ(top->closeRequests, 2);
    EXPECT_EQ(top->getGtkWidget(), nullptr);
    EXPECT_EQ(content->getGtkWidget(), nullptr);
    EXPECT_EQ(top->destroys, 1);
    EXPECT_EQ(std::count(content->events.begin(), content->events.end(), "c destroy"), 1);
    // Nothing that needs the GTK widget does anything now.
    EXPECT_FALSE(content->resizeWidget(0, 0, 10, 10));
    EXPECT_FALSE(content->insertCommandEvent(100));
    EXPECT_FALSE(content->checkWidgetIsShown());
}

// runEventLoop returns after an allowed close and leaves the window alive; a refused
// close keeps the loop running.
TEST_F(gtkQvWidgetTest, RunEventLoopEndsOnAllowedClose)
{
    top = new cRecordingTop(*root, nullptr, 300, 200);
    top->refuseClose = true;
    struct cScript
    {
        cRecordingTop* top;
        int step = 0;
        bool timedOut = false;
    } script{top};
    g_timeout_add(
        60,
        [](gpointer data) -> gboolean {
            auto* s = static_cast<cScript*>(data);
            if (s->step == 0) {
                sendDelete(*s->top);  // refused
                s->step = 1;
                return TRUE;
            }
            s->top->refuseClose = false;
            sendDelete(*s->top);  // allowed: ends the loop
            s->step = 2;
            return FALSE;
        },
        &script);
    const guint guard = g_timeout_add(
        qvtest::waitLimitMs,
        [](gpointer data) -> gboolean {
            static_cast<cScript*>(data)->timedOut = true;
            gtk_main_quit();
            return FALSE;
        },
        &script);
    EXPECT_TRUE(top->runEventLoop());
    EXPECT_FALSE(script.timedOut);
    if (!script.timedOut)
        g_source_remove(guard);
    EXPECT_EQ(script.step, 2);
    EXPECT_EQ(top->closeRequests, 2);
    ASSERT_NE(top->getGtkWidget(), nullptr);
    EXPECT_EQ(top->destroys, 0);
}

// A window destroyed while runEventLoop runs ends the loop as well.
TEST_F(gtkQvWidgetTest, RunEventLoopEndsWhenWindowIsDestroyed)
{
    top = new cRecordingTop(*root, nullptr, 300, 200);
    content = new cRecordingWidget(top, "c");
    struct cScript
    {
        cRecordingTop* top;
        bool timedOut = false;
    } script{top};
    g_timeout_add(
        60,
        [](gpointer data) -> gboolean {
            gtk_widget_destroy(static_cast<cScript*>(data)->top->getGtkWidget());
            return FALSE;
        },
        &script);
    const guint guard = g_timeout_add(
        qvtest::waitLimitMs,
        [](gpointer data) -> gboolean {
            static_cast<cScript*>(data)->timedOut = true;
            gtk_main_quit();
            return FALSE;
        },
        &script);
    EXPECT_TRUE(top->runEventLoop());
    EXPECT_FALSE(script.timedOut);
    if (!script.timedOut)
        g_source_remove(guard);
    EXPECT_EQ(top->getGtkWidget(), nullptr);
    EXPECT_EQ(top->destroys, 1);
    EXPECT_EQ(std::count(content->events.begin(), content->events.end(), "c destroy"), 1);
}

// Window state changes that touch the iconified flag give on_hide, both ways.
TEST_F(gtkQvWidgetTest, IconifyAndRestoreGiveOnHide)
{
    showWindow();
    struct cCase
    {
        GdkWindowState changed;
        GdkWindowState state;
        int hides;
    };
    const cCase cases[] = {
        {GDK_WINDOW_STATE_ICONIFIED, GDK_WINDOW_STATE_ICONIFIED, 1},
        {GDK_WINDOW_STATE_ICONIFIED, static_cast<GdkWindowState>(0), 2},
        {GDK_WINDOW_STATE_MAXIMIZED, GDK_WINDOW_STATE_MAXIMIZED, 2},
    };
    for (const cCase& c : cases) {
        GdkEvent* event = gdk_event_new(GDK_WINDOW_STATE);
        event->window_state.window = GDK_WINDOW(g_object_ref(top->getDrawableWindow()));
        event->window_state.send_event = TRUE;
        event->window_state.changed_mask = c.changed;
        event->window_state.new_window_state = c.state;
        gtk_main_do_event(event);
        gdk_event_free(event);
        EXPECT_EQ(top->hides, c.hides);
    }
}

// Default sizes below 1 become 100; an allocation of 0 is stored as 1 and sizes the
// content the same way.
TEST_F(gtkQvWidgetTest, TopWidgetSizeLimits)
{
    showWindow();
    struct cCase
    {
        int width;
        int height;
        int defaultWidth;
        int defaultHeight;
    };
    const cCase cases[] = {{0, 50, 100, 50}, {-3, 0, 100, 100}, {320, 240, 320, 240}};
    for (const cCase& c : cases) {
        top->setTopWidgetSize(c.width, c.height);
        int w = 0;
        int h = 0;
        gtk_window_get_default_size(GTK_WINDOW(top->getGtkWidget()), &w, &h);
        EXPECT_EQ(w, c.defaultWidth);
        EXPECT_EQ(h, c.defaultHeight);
    }
    const GdkRectangle allocation = {0, 0, 0, 300};
    top->handleTopWidgetSizeAllocation(&allocation);
    int w = 0;
    int h = 0;
    top->getTopWidgetSize(w, h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 300);
    EXPECT_EQ(content->width, 1);
    EXPECT_EQ(content->height, 300);
}

// The default icon list is the small icon, then the large one.
TEST_F(gtkQvWidgetTest, SetIconsMakesSmallThenLargeDefaultIcons)
{
    top = new cRecordingTop(*root, nullptr);
    for (int editor = 0; editor < 2; ++editor) {
        SCOPED_TRACE(editor);
        if (editor != 0)
            top->setIconsRurEriz();
        else
            top->setIcons();
        GList* icons = gtk_window_get_default_icon_list();
        ASSERT_EQ(g_list_length(icons), 2u);
        EXPECT_EQ(gdk_pixbuf_get_width(GDK_PIXBUF(g_list_nth_data(icons, 0))), 32);
        EXPECT_EQ(gdk_pixbuf_get_width(GDK_PIXBUF(g_list_nth_data(icons, 1))), 64);
        EXPECT_EQ(gdk_pixbuf_get_height(GDK_PIXBUF(g_list_nth_data(icons, 1))), 64);
        g_list_free(icons);
    }
    gtk_window_set_default_icon_list(nullptr);
}

// resizeWidget clamps sizes, reports changes once, keeps GTK's allocation in step, and
// calls on_size only for a size change.
TEST_F(gtkQvWidgetTest, ResizeWidgetClampsAndReportsChanges)
{
    showWindow();
    struct cStep
    {
        int x, y, w, h;
        bool result;
        int posX, posY, width, height;
        int sizeEvents;  // on_size calls so far
    };
    struct cCase
    {
        const char* what;
        int maximumWidth;
        std::vector<cStep> steps;
    };
    const cCase cases[] = {
        {"zero size becomes 1 x 1", 0, {{10, 20, 0, 0, true, 10, 20, 1, 1, 0}}},
        {"maximum width cuts", 100, {{0, 0, 500, 50, true, 0, 0, 100, 50, 1}}},
        {"same twice",
         0,
         {{3, 4, 30, 40, true, 3, 4, 30, 40, 1}, {3, 4, 30, 40, false, 3, 4, 30, 40, 1}}},
        {"move only",
         0,
         {{5, 5, 30, 30, true, 5, 5, 30, 30, 1}, {8, 9, 30, 30, true, 8, 9, 30, 30, 1}}},
        {"negative size", 0, {{0, 0, -5, 7, true, 0, 0, 1, 7, 1}}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* k = new cRecordingWidget(content, "k");
        k->setWidgetMaximumSize(c.maximumWidth, 0);
        k->showWidget();
        runMainLoopUntil([&] { return gtk_widget_get_realized(k->getGtkWidget()); });
        k->events.clear();
        for (const cStep& s : c.steps) {
            k->flagRedrawRequired = false;
            EXPECT_EQ(k->resizeWidget(s.x, s.y, s.w, s.h), s.result);
            EXPECT_EQ(k->posX, s.posX);
            EXPECT_EQ(k->posY, s.posY);
            EXPECT_EQ(k->width, s.width);
            EXPECT_EQ(k->height, s.height);
            EXPECT_TRUE(k->checkIfAllocationMatchesSize());
            EXPECT_EQ(static_cast<int>(withPrefix(k->events, {"size"}).size()), s.sizeEvents);
        }
        // The last step of "move only" changed the position alone: no redraw flag.
        if (std::string(c.what) == "move only") {
            EXPECT_FALSE(k->flagRedrawRequired);
        }
        delete k;
    }
}

// A layout asked for before realization runs when the GTK widget is realized.
TEST_F(gtkQvWidgetTest, LayoutBeforeRealizationRunsAtRealization)
{
    top = new cRecordingTop(*root, nullptr, 200, 100);
    content = new cRecordingWidget(top, "c");
    top->setContents("test", content);
    auto* k = new cRecordingWidget(content, "k");
    EXPECT_TRUE(k->resizeWidget(0, 0, 50, 40));
    EXPECT_FALSE(k->generateLayout());
    EXPECT_EQ(k->layoutCount, 0);
    gtk_widget_show_all(top->getGtkWidget());
    EXPECT_TRUE(runMainLoopUntil([&] { return k->layoutCount > 0; }));
    int w = 0;
    int h = 0;
    k->getWidgetClientSize(w, h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 40);
}

// Visibility: a widget without GTK widget still leaves the layout; a top-level window
// itself is not "shown" (nothing above it), its content is.
TEST_F(gtkQvWidgetTest, VisibilityFlags)
{
    cRecordingWidget bare(*root, "bare");
    bare.hideWidget();
    EXPECT_FALSE(bare.boxSizerVirtualCheckWidgetIsVisibleToSizer());
    EXPECT_FALSE(bare.checkWidgetIsShown());
    bare.showWidget();
    EXPECT_TRUE(bare.boxSizerVirtualCheckWidgetIsVisibleToSizer());

    showWindow();
    EXPECT_FALSE(top->checkWidgetIsShown());
    EXPECT_TRUE(content->checkWidgetIsShown());
    auto* k = new cRecordingWidget(content, "k");
    k->resizeWidget(0, 0, 20, 20);
    k->showWidget();
    EXPECT_TRUE(runMainLoopUntil([&] { return k->checkWidgetIsShown(); }));
    content->hideWidget();
    EXPECT_FALSE(k->checkWidgetIsShown());
    EXPECT_FALSE(content->boxSizerVirtualCheckWidgetIsVisibleToSizer());
}

// A tool tip set before the widget is shown is installed when it is mapped; a new text
// replaces it, and stopping removes it from GTK but keeps the text for the next map.
TEST_F(gtkQvWidgetTest, ToolTipIsInstalledOnMapAndReplaced)
{
    showWindow();
    auto* k = new cRecordingWidget(content, "k");
    k->resizeWidget(0, 0, 30, 30);
    k->setToolTipText("Set voltage");
    auto toolTip = [k]() {
        gchar* text = gtk_widget_get_tooltip_text(k->getGtkWidget());
        std::string result = text != nullptr ? text : "";
        g_free(text);
        return result;
    };
    EXPECT_EQ(toolTip(), "");
    k->showWidget();
    EXPECT_TRUE(runMainLoopUntil([&] { return toolTip() == "Set voltage"; }));
    k->setToolTipText("Set current");
    EXPECT_TRUE(runMainLoopUntil([&] { return toolTip() == "Set current"; }));
    k->stopToolTip();
    EXPECT_EQ(toolTip(), "");
    EXPECT_EQ(std::string(k->getToolTipText()), "Set current");
    EXPECT_TRUE(withPrefix(k->events, {"command"}).empty());
}

// A widget embedded in a foreign GTK container takes the size GTK allocates when it
// follows size allocations.
TEST_F(gtkQvWidgetTest, EmbeddedWidgetFollowsForeignAllocation)
{
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 300, 200);
    auto* embedded = new cRecordingWidget(*root, window, "e");
    embedded->registerSizeAllocationEvent();
    gtk_widget_show_all(window);
    EXPECT_TRUE(
        runMainLoopUntil([&] { return embedded->width == 300 && embedded->height == 200; }));
    ASSERT_TRUE(drainMainLoop());
    int w = 0;
    int h = 0;
    embedded->getWidgetClientSize(w, h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(withPrefix(embedded->events, {"size"}), (std::vector<std::string>{"e size 300 200"}));
    delete embedded;
    gtk_widget_destroy(window);
}

// Reparenting moves the GTK widget and the toolkit links; to the current parent it does
// nothing.
TEST_F(gtkQvWidgetTest, ReparentMovesGtkWidgetAndChildSets)
{
    showWindow();
    auto* first = new cRecordingWidget(content, "first");
    auto* second = new cRecordingWidget(content, "second");
    auto* k = new cRecordingWidget(first, "k");
    k->resizeWidget(4, 6, 10, 10);
    k->reparentWidget(second);
    EXPECT_EQ(k->getParentWidgetPtr(), second);
    EXPECT_EQ(first->getNumberOfChildren(), 0u);
    EXPECT_EQ(second->getNumberOfChildren(), 1u);
    EXPECT_EQ(gtk_widget_get_parent(k->getGtkWidget()), second->getGtkWidget());
    EXPECT_TRUE(k->checkParentWidgetCorresponds());
    k->reparentWidget(second);
    EXPECT_EQ(second->getNumberOfChildren(), 1u);
    EXPECT_EQ(gtk_widget_get_parent(k->getGtkWidget()), second->getGtkWidget());
    // The child keeps its place in the new parent.
    int x = -1;
    int y = -1;
    gtk_container_child_get(GTK_CONTAINER(second->getGtkWidget()), k->getGtkWidget(), "x", &x, "y",
                            &y, nullptr);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 6);
}

// After destroyWidget no queued command reaches the widget and the parent has forgotten
// it; deleting a parent deletes its children.
TEST_F(gtkQvWidgetTest, DestroyWidgetDropsCommandsAndLeavesParent)
{
    showWindow();
    auto* k = new cRecordingWidget(content, "k");
    auto* grandChild = new cRecordingWidget(k, "g");
    grandChild->insertCommandEvent(100);
    k->insertCommandEvent(100);
    k->closeWidget();
    EXPECT_EQ(content->getNumberOfChildren(), 0u);
    EXPECT_EQ(k->getGtkWidget(), nullptr);
    EXPECT_EQ(k->getNumberOfChildren(), 0u);
    root->processCommandEvents();
    EXPECT_TRUE(withPrefix(k->events, {"command"}).empty());
    EXPECT_FALSE(k->insertCommandEvent(101));
    delete k;
}

}  // namespace

}  // namespace gtk_qv_widget_test
