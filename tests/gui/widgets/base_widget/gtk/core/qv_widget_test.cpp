// Tests of the generic widget layer on GTK widgets: command routing, scroll bars and the
// layout passes, scrolling by pixels, steps and keys, delayed layout, background styles.
#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"

namespace qv_widget_test
{

namespace
{

using qvtest::cGtkTest;
using qvtest::cRecordingWidget;
using qvtest::drainMainLoop;
using qvtest::runMainLoopUntil;

// A scroll bar stand-in: 20 pixels per step, counts its update requests.
class cTestBar : public gtkQvWidget
{
public:
    explicit cTestBar(gtkQvWidget* parent)
        : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, -1)
    {}
    int boxSizerVirtualGetScrollPixelPerStep() const override { return 20; }
    void boxSizerVirtualScrollbarUpdateRequired() override { ++updates; }
    int updates = 0;
};

class cQvWidgetTest : public cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        // The first colour query probes the theme; the bar sizes are fixed afterwards.
        root->getSystemColor(0);
        root->setSystemMetric(qvSystemSettings::metric_vertical_scrollbar_width, 16);
        root->setSystemMetric(qvSystemSettings::metric_horizontal_scrollbar_height, 16);
        panel = std::make_unique<cRecordingWidget>(*root, nullptr, "panel");
        panel->resizeWidget(0, 0, 800, 600);
    }
    void TearDown() override
    {
        panel.reset();
        cGtkTest::TearDown();
    }

    // A widget of minimum size 300 x 200 in the panel with sibling bars.
    cRecordingWidget* makeScrolledWidget()
    {
        auto* scrolled = new cRecordingWidget(panel.get(), "s");
        scrolled->setWidgetMinimumSize(300, 200);
        verBar = new cTestBar(panel.get());
        horBar = new cTestBar(panel.get());
        scrolled->setActivateScrollBarsImpl(panel.get(), scrolled, verBar, horBar, false, true);
        return scrolled;
    }

    std::unique_ptr<cRecordingWidget> panel;
    cTestBar* verBar = nullptr;
    cTestBar* horBar = nullptr;
};

// A command from a child goes to the first ancestor that does not pass commands on;
// when all pass them on it is dropped, while forwarding from the child reaches the root.
TEST_F(cQvWidgetTest, CommandRoutingSkipsForwardingAncestors)
{
    struct cCase
    {
        bool rootForwards;
        bool middleForwards;
        bool leafForwards;
        const char* fromChild;  // who gets commandEventFromChild, "" nobody
        const char* forwarded;  // who gets forwardCommandEvent from the leaf
    };
    const cCase cases[] = {
        {false, false, false, "middle", "leaf"}, {false, true, false, "top", "leaf"},
        {false, true, true, "top", "top"},       {true, true, true, "", "top"},
        {true, false, true, "middle", "middle"},
    };
    for (const cCase& c : cases) {
        std::vector<std::string> log;
        cRecordingWidget top(*root, nullptr, "top");
        auto* middle = new cRecordingWidget(&top, "middle");
        auto* leaf = new cRecordingWidget(middle, "leaf");
        for (cRecordingWidget* w : {&top, middle, leaf})
            w->sharedLog = &log;
        top.flagForwardCommandEventsToParent = c.rootForwards;
        middle->flagForwardCommandEventsToParent = c.middleForwards;
        leaf->flagForwardCommandEventsToParent = c.leafForwards;
        leaf->commandEventFromChild(42);
        const std::vector<std::string> expectedFromChild =
            std::string(c.fromChild).empty()
                ? std::vector<std::string>{}
                : std::vector<std::string>{std::string(c.fromChild) + " command 42"};
        EXPECT_EQ(log, expectedFromChild);
        log.clear();
        leaf->forwardCommandEvent(43);
        EXPECT_EQ(log, (std::vector<std::string>{std::string(c.forwarded) + " command 43"}));
    }
}

// Hover moves between nested widgets: entering a child leaves the parent, leaving a child
// enters the sibling or the parent under the pointer.
TEST_F(cQvWidgetTest, HoverMovesBetweenNestedWidgets)
{
    std::vector<std::string> log;
    auto* a = new cRecordingWidget(panel.get(), "a");
    auto* b = new cRecordingWidget(panel.get(), "b");
    a->resizeWidget(10, 10, 30, 30);
    b->resizeWidget(50, 10, 30, 30);
    panel->name = "p";
    for (cRecordingWidget* w : {panel.get(), a, b}) {
        w->sharedLog = &log;
        w->recordHover = true;
    }
    struct cStep
    {
        cRecordingWidget* widget;
        bool enter;  // widgetEntered, else widgetLeft
        int x, y;    // in the widget's window
        std::vector<std::string> expected;
    };
    const cStep steps[] = {
        {a, true, 5, 5, {"a enter 5 5", "p leave"}},
        {a, false, 45, 5, {"a leave", "b enter 5 5"}},
        {b, false, 40, 50, {"b leave", "p enter 90 60"}},
        {panel.get(), false, 900, 50, {"p leave"}},
        {panel.get(), false, 900, 60, {}},
    };
    for (const cStep& step : steps) {
        log.clear();
        if (step.enter)
            step.widget->widgetEntered(step.x, step.y);
        else
            step.widget->widgetLeft(step.x, step.y);
        EXPECT_EQ(log, step.expected);
    }
    for (cRecordingWidget* w : {panel.get(), a, b})
        w->sharedLog = nullptr;
}

// The layout shows the bars the content needs, in at most three passes, and sets client
// and virtual sizes and the places of the bars and the corner.
TEST_F(cQvWidgetTest, LayoutChoosesScrollBarsAndSizes)
{
    struct cCase
    {
        int width, height;
        bool hor, ver, corner;
        int clientWidth, clientHeight;
        int virtualWidth, virtualHeight;
        int verX, verHeight;  // vertical bar's x and height when shown
        int horY, horWidth;   // horizontal bar's y and width when shown
    };
    const cCase cases[] = {
        {400, 300, false, false, false, 400, 300, 400, 300, 0, 0, 0, 0},
        {400, 150, false, true, false, 384, 150, 384, 200, 384, 150, 0, 0},
        {310, 150, true, true, true, 294, 134, 320, 200, 294, 134, 134, 294},
        {200, 300, true, false, false, 200, 284, 300, 284, 0, 0, 284, 200},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        cRecordingWidget* s = makeScrolledWidget();
        s->generateLayoutImpl(c.width, c.height, true);
        EXPECT_EQ(horBar->boxSizerVirtualCheckWidgetIsVisibleToSizer(), c.hor);
        EXPECT_EQ(verBar->boxSizerVirtualCheckWidgetIsVisibleToSizer(), c.ver);
        ASSERT_NE(s->getScrollBarCorner(), nullptr);
        EXPECT_EQ(s->getScrollBarCorner()->boxSizerVirtualCheckWidgetIsVisibleToSizer(), c.corner);
        int w = 0;
        int h = 0;
        s->getWidgetClientSize(w, h);
        EXPECT_EQ(w, c.clientWidth);
        EXPECT_EQ(h, c.clientHeight);
        s->getWidgetVirtualSize(w, h);
        EXPECT_EQ(w, c.virtualWidth);
        EXPECT_EQ(h, c.virtualHeight);
        if (c.ver) {
            EXPECT_EQ(verBar->posX, c.verX);
            EXPECT_EQ(verBar->height, c.verHeight);
            EXPECT_EQ(verBar->width, 16);
        }
        if (c.hor) {
            EXPECT_EQ(horBar->posY, c.horY);
            EXPECT_EQ(horBar->width, c.horWidth);
            EXPECT_EQ(horBar->height, 16);
        }
        if (c.corner) {
            EXPECT_EQ(s->getScrollBarCorner()->posX, c.verX);
            EXPECT_EQ(s->getScrollBarCorner()->posY, c.horY);
        }
        EXPECT_EQ(s->layoutCount, 1);
        s->deactivateScrollBars(true, true);
        delete s;
    }
}

// Scrolling clamps to the content, moves the children, skips axes without a shown bar
// and always asks the bars to follow.
TEST_F(cQvWidgetTest, ScrollingClampsAndMovesChildren)
{
    cRecordingWidget* s = makeScrolledWidget();
    auto* kid = new cRecordingWidget(s, "kid");
    kid->resizeWidget(0, 0, 10, 10);
    s->generateLayoutImpl(310, 150, true);  // client 294 x 134, virtual 320 x 200
    struct cStep
    {
        const char* what;
        int kind;  // 0 scrollAbsolute(a, b), 1 scrollDelta(a, b) in steps, 2 scrollKey
        int a, b;
        bool keyResult;
        int startX, startY;
    };
    using K = qvSystemSettings::key_code_type;
    const cStep steps[] = {
        {"far beyond the end", 0, 1000, 1000, false, 26, 66},
        {"one step up", 1, 0, -1, false, 26, 46},
        {"key up asked by the horizontal bar", 2, K::key_up, 0, true, 26, 46},
        {"key up asked by the vertical bar", 2, K::key_up, 1, true, 26, 26},
        {"home", 2, K::key_home, 1, true, 26, 0},
        {"end", 2, K::key_end, 1, true, 26, 66},
        {"page up", 2, K::key_page_up, 1, true, 26, 0},
        {"shift tab: one page left", 2, K::key_shift_tab, 0, true, 0, 0},
        {"tab: one page right, clamped", 2, K::key_tab, 0, true, 26, 0},
        {"a plain character is not a scroll key", 2, K::key_character, 1, false, 26, 0},
        {"before the start", 0, -50, -50, false, 0, 0},
    };
    for (const cStep& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.kind == 0)
            s->scrollAbsolute(step.a, step.b);
        else if (step.kind == 1)
            s->scrollDelta(step.a, step.b);
        else
            EXPECT_EQ(s->scrollKey(static_cast<K>(step.a), step.b != 0), step.keyResult);
        int x = -1;
        int y = -1;
        s->getWidgetViewStart(x, y);
        EXPECT_EQ(x, step.startX);
        EXPECT_EQ(y, step.startY);
        EXPECT_EQ(kid->posX, -step.startX);
        EXPECT_EQ(kid->posY, -step.startY);
    }
    // Nothing to scroll still updates both bars; an axis without shown bar stays put.
    const int horUpdates = horBar->updates;
    const int verUpdates = verBar->updates;
    s->scrollAbsoluteDelta(0, 0);
    EXPECT_EQ(horBar->updates, horUpdates + 1);
    EXPECT_EQ(verBar->updates, verUpdates + 1);
    s->generateLayoutImpl(400, 150, true);  // vertical bar only
    s->scrollAbsolute(50, 30);
    int x = -1;
    int y = -1;
    s->getWidgetViewStart(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 30);
}

// An unforced layout request runs only when the size, the minimum size or the sizer's
// extent changed.
TEST_F(cQvWidgetTest, UnforcedLayoutRunsOnlyWhenSomethingChanged)
{
    struct cStep
    {
        const char* what;
        int minimumWidth;  // set before the request, 0 leaves it
        int width, height;
        bool force;
        int layouts;  // layouts so far
    };
    const cStep steps[] = {
        {"first, forced", 0, 300, 200, true, 1},
        {"same size", 0, 300, 200, false, 1},
        {"same size, forced", 0, 300, 200, true, 2},
        {"wider", 0, 320, 200, false, 3},
        {"minimum size changed", 250, 320, 200, false, 4},
        {"nothing changed again", 0, 320, 200, false, 4},
    };
    auto* s = new cRecordingWidget(panel.get(), "s");
    for (const cStep& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.minimumWidth > 0)
            s->setWidgetMinimumSize(step.minimumWidth, 10);
        s->generateLayoutImpl(step.width, step.height, step.force);
        EXPECT_EQ(s->layoutCount, step.layouts);
    }
    // With a sizer an unforced request of the same size does nothing; a forced one lays
    // out again and the sizer's extent follows the items.
    auto* item = new cRecordingWidget(s, "item");
    item->setWidgetMinimumSize(100, 50);
    auto* sizer = new cQvBoxSizer(1, 1);
    sizer->addManagedWidget(item);
    s->setBoxSizer(sizer);
    s->generateLayoutImpl(320, 200, true);
    const int withSizer = s->layoutCount;
    s->generateLayoutImpl(320, 200, false);
    EXPECT_EQ(s->layoutCount, withSizer);
    item->setWidgetMinimumSize(100, 400);
    s->generateLayoutImpl(320, 200, true);
    EXPECT_EQ(s->layoutCount, withSizer + 1);
    int w = 0;
    int h = 0;
    s->getSizerSize(w, h);
    EXPECT_GE(h, 400);
}

// In delayed mode a burst of size changes gives one full layout, 100 ms after the last
// request, for the last size; a request for the size already laid out runs at once.
TEST_F(cQvWidgetTest, DelayedLayoutFoldsBurstIntoOneLayout)
{
    qvtest::cTestClock clock(*root);
    auto* s = new cRecordingWidget(panel.get(), "s");
    s->setWidgetMinimumSize(300, 200);
    EXPECT_TRUE(s->setFlagDelayLayout(true));
    for (int width : {400, 420, 440}) {
        s->generateLayoutImpl(width, 300, true);
        clock.advance(60);
    }
    ASSERT_TRUE(drainMainLoop());
    EXPECT_EQ(s->layoutCount, 0);
    int w = 0;
    int h = 0;
    s->getWidgetClientSize(w, h);
    EXPECT_EQ(w, 440);  // the quick estimate sets the client size at once
    clock.advance(39);
    ASSERT_TRUE(drainMainLoop());
    EXPECT_EQ(s->layoutCount, 0);
    clock.advance(1);
    ASSERT_TRUE(runMainLoopUntil([&] { return s->layoutCount > 0; }));
    clock.advance(1000);
    ASSERT_TRUE(drainMainLoop());
    EXPECT_EQ(s->layoutCount, 1);
    s->getWidgetVirtualSize(w, h);
    EXPECT_EQ(w, 440);
    EXPECT_EQ(h, 300);
    s->generateLayoutImpl(440, 300, true);
    EXPECT_EQ(s->layoutCount, 2);
}

// With layout switched off a request is remembered and runs when layout comes back on.
TEST_F(cQvWidgetTest, LayoutSwitchedOffRunsWhenSwitchedOn)
{
    auto* s = new cRecordingWidget(panel.get(), "s");
    s->setFlagEnableLayout(false);
    s->generateLayoutImpl(250, 120, true);
    EXPECT_EQ(s->layoutCount, 0);
    s->setFlagEnableLayout(false);
    EXPECT_EQ(s->layoutCount, 0);
    s->setFlagEnableLayout(true);
    EXPECT_EQ(s->layoutCount, 1);
    s->setFlagEnableLayout(false);
    s->setFlagEnableLayout(true);
    EXPECT_EQ(s->layoutCount, 1);
}

// Deactivating bars deletes them and the corner; nothing to deactivate answers false.
TEST_F(cQvWidgetTest, DeactivateScrollBarsDeletesBarsAndCorner)
{
    cRecordingWidget* s = makeScrolledWidget();
    const unsigned childrenWithBars = panel->getNumberOfChildren();
    EXPECT_EQ(childrenWithBars, 4u);  // the widget, two bars, the corner
    EXPECT_FALSE(s->deactivateScrollBars(false, false));
    EXPECT_TRUE(s->deactivateScrollBars(true, false));
    EXPECT_EQ(s->getVerScrollbar(), nullptr);
    EXPECT_NE(s->getHorScrollbar(), nullptr);
    EXPECT_EQ(s->getScrollBarCorner(), nullptr);
    EXPECT_EQ(panel->getNumberOfChildren(), 2u);
    panel->deactivateScrollBarsInAllChildren();
    EXPECT_EQ(s->getHorScrollbar(), nullptr);
    EXPECT_EQ(panel->getNumberOfChildren(), 1u);
}

// A recursive background style replaces only theme styles and stops below a widget with
// its own style; the corner follows its widget.
TEST_F(cQvWidgetTest, BackgroundStyleRecursiveStopsAtOwnStyles)
{
    struct cCase
    {
        int childStyle;
        int grandChildStyle;
        int expectedChild;
        int expectedGrandChild;
    };
    const cCase cases[] = {
        {2, 2, 3, 3}, {5, 2, 3, 3}, {4, 2, 4, 2}, {6, 5, 6, 5}, {3, 6, 3, 6},
    };
    for (const cCase& c : cases) {
        cRecordingWidget* s = makeScrolledWidget();
        s->bgStyle = qvSystemSettings::bg_style_widget;
        auto* child = new cRecordingWidget(s, "child");
        auto* grandChild = new cRecordingWidget(child, "grandChild");
        child->bgStyle = c.childStyle;
        grandChild->bgStyle = c.grandChildStyle;
        s->getScrollBarCorner()->bgStyle = qvSystemSettings::bg_style_notebook;
        s->setBackgroundStyleRecursive(qvSystemSettings::bg_style_window);
        EXPECT_EQ(s->bgStyle, 3);
        EXPECT_EQ(child->bgStyle, c.expectedChild);
        EXPECT_EQ(grandChild->bgStyle, c.expectedGrandChild);
        EXPECT_EQ(s->getScrollBarCorner()->bgStyle, 3);
        s->deactivateScrollBars(true, true);
        delete s;
    }
}

// The visible part of a child is cut at its parent's area less the parent's bars.
TEST_F(cQvWidgetTest, VisiblePartOfWidgetIsCutAtParent)
{
    struct cCase
    {
        int x, y, w, h;
        int visibleWidth, visibleHeight;
    };
    const cCase cases[] = {
        {10, 10, 100, 50, 100, 50},
        {750, 580, 100, 50, 50, 20},
        {900, 700, 100, 50, 0, 0},
    };
    for (const cCase& c : cases) {
        auto* k = new cRecordingWidget(panel.get(), "k");
        k->resizeWidget(c.x, c.y, c.w, c.h);
        int x = -1;
        int y = -1;
        int w = -1;
        int h = -1;
        EXPECT_TRUE(k->computeVisiblePartOfWidget(x, y, w, h));
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(w, c.visibleWidth);
        EXPECT_EQ(h, c.visibleHeight);
        delete k;
    }
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    EXPECT_FALSE(panel->computeVisiblePartOfWidget(x, y, w, h));
}

}  // namespace

}  // namespace qv_widget_test
