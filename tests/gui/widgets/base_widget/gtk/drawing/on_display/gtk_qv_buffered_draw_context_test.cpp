// Buffered drawing on a real window under X: what a paint pass draws reaches the screen,
// an empty pass shows the bitmap again, a resize gives a new bitmap, the direct window
// context refuses a widget without window, and text goes through pango.
#include <functional>

#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"
#include "support/gtk/screen_shot.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context_inverted.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_drawable_bitmap.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "base/core/logged_exception.h"

namespace gtk_qv_buffered_draw_context_test
{

namespace
{

using qvtest::cGtkTest;
using qvtest::cScreenShot;
using qvtest::drainMainLoop;
using qvtest::runMainLoopUntil;

// A widget whose paint pass runs the given drawing in a buffered context.
class cPaintedWidget : public gtkQvWidget
{
public:
    explicit cPaintedWidget(gtkQvWidget* parent)
        : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0)
    {}
    void on_display() override
    {
        ++passes;
        gtkQvBufferedDrawContext dc(this, false);
        if (paint) {
            paint(dc);
        }
    }
    std::function<void(gtkQvBufferedDrawContext&)> paint;
    int passes = 0;
};

// Last row from first to last (inclusive) with a pixel other than background in columns
// 0 to columns - 1; -1 when there is none.
int lastInkRow(const cScreenShot& shot, int first, int last, int columns, unsigned background)
{
    int found = -1;
    for (int y = first; y <= last; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (shot.pixel(x, y) != background) {
                found = y;
                break;
            }
        }
    }
    return found;
}

// The colour word of one window pixel as the X server shows it.
unsigned screenPixel(GdkWindow* window, int x, int y)
{
    return cScreenShot(window).pixel(x, y);
}

class BufferedDrawContextTest : public cGtkTest
{
protected:
    void showWindow(int width, int height)
    {
        top = new gtkQvTopWidget(*root, nullptr, width, height);
        content = new cPaintedWidget(top);
        content->registerEventHandlers(true, false, false, false, false, false);
        top->setContents("drawing", content);
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(runMainLoopUntil([&] {
            return content->checkWidgetIsShown() && content->width == width && content->passes > 0;
        }));
        // Exposures of the new window must not paint over what a test draws next.
        ASSERT_TRUE(drainMainLoop());
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        cGtkTest::TearDown();
    }
    // Paints now, through a pass of the widget's own.
    void paintNow()
    {
        const int before = content->passes;
        content->redrawRequired(true, false);
        ASSERT_TRUE(runMainLoopUntil([&] { return content->passes > before; }));
        ASSERT_TRUE(drainMainLoop());
    }

    gtkQvTopWidget* top = nullptr;
    cPaintedWidget* content = nullptr;
};

// The colours a paint pass draws are the colours on the screen.
TEST_F(BufferedDrawContextTest, PaintedColourReachesTheScreen)
{
    showWindow(200, 120);
    content->paint = [](gtkQvBufferedDrawContext& dc) {
        dc.initWithBackgroundColour(qvSystemSettings::bg_style_colour, 0x3366CC);
        dc.setDcPenTransparent();
        dc.setDcBrush(0x00A050);
        dc.dRectangle(10, 20, 30, 40);
        dc.setDcPen(0x0000FF);
        dc.dLine(100, 5, 150, 5);
    };
    paintNow();
    const cScreenShot shot(content->getDrawableWindow());
    struct cCase
    {
        int x;
        int y;
        unsigned colour;
    };
    const cCase cases[] = {{0, 0, 0x3366CC},   {199, 119, 0x3366CC}, {10, 20, 0x00A050},
                           {39, 59, 0x00A050}, {40, 59, 0x3366CC},   {100, 5, 0x0000FF},
                           {149, 5, 0x0000FF}, {149, 6, 0x3366CC}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        EXPECT_EQ(shot.pixel(c.x, c.y), c.colour);
    }
}

// A pass that draws nothing, and drawBufferedBitmap without a pass, show the bitmap as it
// was; a resize gives the next pass a bitmap of the new size.
TEST_F(BufferedDrawContextTest, EmptyPassAndResize)
{
    showWindow(100, 50);
    content->paint = [](gtkQvBufferedDrawContext& dc) { dc.initWithColour(0x204080); };
    paintNow();
    // Something else covers the window, then an empty pass repaints from the bitmap.
    content->fillWidgetBackground(0xFFFFFF);
    gdk_flush();
    content->paint = nullptr;
    paintNow();
    EXPECT_EQ(screenPixel(content->getDrawableWindow(), 50, 25), 0x204080u);
    // Showing the bitmap again needs no context at all.
    content->fillWidgetBackground(0xFFFFFF);
    content->drawBufferedBitmap();
    gdk_flush();
    EXPECT_EQ(screenPixel(content->getDrawableWindow(), 99, 49), 0x204080u);

    EXPECT_EQ(content->getBitmapBuffer().getWidth(), 100);
    gtk_window_resize(GTK_WINDOW(top->getGtkWidget()), 120, 50);
    ASSERT_TRUE(runMainLoopUntil([&] { return content->width == 120; }));
    gtkQvDrawableBitmap& after = content->getBitmapBuffer();
    EXPECT_EQ(after.getWidth(), 120);
    EXPECT_EQ(after.getHeight(), 50);
    EXPECT_NE(after.getSurface(), nullptr);
}

// The inverted buffered context of plots maps plot height 0 to the row invertedHeight.
TEST_F(BufferedDrawContextTest, InvertedPassOnScreen)
{
    showWindow(60, 60);
    content->paint = [](gtkQvBufferedDrawContext& dc) { dc.initWithColour(0xFFFFFF); };
    paintNow();
    {
        gtkQvBufferedDrawContextInverted dc(content);
        EXPECT_EQ(dc.getArrowSize(), 5u);
        dc.invertedHeight = 50;
        dc.setDcPen(0x000000);
        dc.dHorLine(0, 20, 0);
        dc.dHorLine(0, 20, 50);
    }
    // The picture is taken by a request behind the drawing's on the same connection.
    gdk_flush();
    const cScreenShot shot(content->getDrawableWindow());
    EXPECT_EQ(shot.pixel(5, 50), 0x000000u);
    EXPECT_EQ(shot.pixel(5, 0), 0x000000u);
    EXPECT_EQ(shot.pixel(5, 49), 0xFFFFFFu);
}

// Drawing straight on a window needs one: a widget without a GTK widget is refused.
TEST_F(BufferedDrawContextTest, WindowContextNeedsAWindow)
{
    qvtest::cRecordingWidget orphan(*root, "orphan");
    EXPECT_THROW(gtkQvDrawContext dc(orphan), qv3::cLoggedException);

    showWindow(80, 40);
    gtkQvDrawContext direct(*content);
    EXPECT_NE(direct.getCairoContext(), nullptr);
    EXPECT_EQ(direct.getAreaWidth(), 80);
    EXPECT_EQ(direct.getAreaHeight(), 40);
}

// Widget contexts measure and draw text through pango: a larger font is taller, and the
// lines of a text are one text height apart.
TEST_F(BufferedDrawContextTest, TextThroughPango)
{
    showWindow(200, 150);
    int small = 0;
    int large = 0;
    int ascent = 0;
    content->paint = [&](gtkQvBufferedDrawContext& dc) {
        dc.initWithColour(0xFFFFFF);
        EXPECT_NE(dc.getPangoContext(), nullptr);
        dc.setDcFont(std::string("Sans 8"));
        dc.getDcTextHeight(small);
        dc.setDcFont(std::string("Sans 20"));
        dc.getDcTextHeight(large);
        dc.getDcTextAscentHeight(ascent);
        dc.dText(std::string("H\n\nH"), 10, 40);
        int width = 0;
        int height = 0;
        dc.getDcTextExtent("H\n\nH", width, height);
        EXPECT_EQ(height, 2 * large);
        EXPECT_GT(width, 5);
    };
    paintNow();
    EXPECT_GT(large, small);
    EXPECT_GT(ascent, 0);
    // The bottom of each H sits right above its baseline, the second one text height
    // below the first.
    const cScreenShot shot(content->getDrawableWindow());
    EXPECT_EQ(lastInkRow(shot, 0, 40, 60, 0xFFFFFF), 39);
    EXPECT_EQ(lastInkRow(shot, 41, 40 + large, 60, 0xFFFFFF), 39 + large);
}

}  // namespace

}  // namespace gtk_qv_buffered_draw_context_test
