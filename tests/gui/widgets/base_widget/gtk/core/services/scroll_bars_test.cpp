// Scroll bars of a widget: creation in the parent, the self-drawn bar's thumb, its mouse,
// wheel, key and auto-repeat protocol, and its painting; rotated text bitmaps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/surface_pixels.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_drawable_bitmap.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/self_drawn/qv_scrollbar.h"

namespace scroll_bars_test
{

namespace
{

using namespace qvSystemSettings;
using cBar = cQvScrollbar<gtkQvWidget, gtkQvBufferedDrawContext>;

class cPlainWidget : public gtkQvWidget
{
public:
    explicit cPlainWidget(gtkQvWidget* parent)
        : gtkQvWidget(parent, 0, 0, 1, 1, 0, border_simple, 0)
    {}
};

// A host with a 200 x 200 content widget whose content is 1000 pixels high; the bars are
// 16 pixels thick and their arrows 12 pixels long (the 12-pixel arrow glyphs at scale 1).
class ScrollBars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qvtest::initGtk()) << "no display";
        root = std::make_unique<gtkApplicationRoot>();
        top = new gtkQvTopWidget(*root, nullptr, 300, 300);
        host = new cPlainWidget(top);
        top->setContents("scroll bars", host);
        host->resizeWidget(0, 0, 300, 300);
        host->showWidget();
        top->showWidget();
        qvtest::flushEvents();
        root->setSystemMetric(metric_vertical_scrollbar_width, 16);
        root->setSystemMetric(metric_horizontal_scrollbar_height, 16);
        content = new cPlainWidget(host);
        content->showWidget();
    }
    void TearDown() override
    {
        delete top;
        qvtest::flushEvents();
        root.reset();
    }

    // A vertical bar for the content, laid out with the content at 200 x 200.
    cBar* verticalBar(int contentHeight)
    {
        content->activateScrollBars(true, false, false);
        content->setWidgetMinimumSize(100, contentHeight);
        content->resizeWidget(0, 0, 200, 200);
        content->generateLayout();
        qvtest::flushEvents();
        return dynamic_cast<cBar*>(content->getVerScrollbar());
    }
    int viewStart() const
    {
        int x = 0;
        int y = 0;
        content->getWidgetViewStart(x, y);
        return y;
    }
    void scrollTo(int y) { content->scrollAbsolute(0, y); }

    std::unique_ptr<gtkApplicationRoot> root;
    gtkQvTopWidget* top = nullptr;
    cPlainWidget* host = nullptr;
    cPlainWidget* content = nullptr;
};

size_t countChildren(gtkQvWidget* widget, const std::string& label)
{
    size_t count = 0;
    for (gtkQvWidget* child : widget->childWidgets())
        if (child->getWidgetLabel() == label)
            ++count;
    return count;
}

// Both bars and the corner are made in the parent; asking again for one bar replaces
// both bars and removes the corner.
TEST_F(ScrollBars, CreatedInTheParentAndReplaced)
{
    content->activateScrollBars(true, true, false);
    EXPECT_EQ(countChildren(host, "V cQvScrollbar"), 1u);
    EXPECT_EQ(countChildren(host, "H cQvScrollbar"), 1u);
    EXPECT_EQ(countChildren(host, "ScrollbarCorner"), 1u);
    auto* vertical = dynamic_cast<cBar*>(content->getVerScrollbar());
    auto* horizontal = dynamic_cast<cBar*>(content->getHorScrollbar());
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_TRUE(vertical->getFlagVertical());
    EXPECT_FALSE(horizontal->getFlagVertical());
    EXPECT_EQ(vertical->getControlledWidgetPtr(), content);
    EXPECT_EQ(vertical->getParentWidgetPtr(), host);

    content->activateScrollBars(true, false, false);
    EXPECT_EQ(countChildren(host, "V cQvScrollbar"), 1u);
    EXPECT_EQ(countChildren(host, "H cQvScrollbar"), 0u);
    EXPECT_EQ(countChildren(host, "ScrollbarCorner"), 0u);
    EXPECT_EQ(content->getHorScrollbar(), nullptr);
    EXPECT_NE(content->getVerScrollbar(), nullptr);
}

struct ThumbCase
{
    int contentHeight;
    int start;
    int y, h;  // the thumb; x 3 and width 10 throughout
};

// Thumb position and length along the 176-pixel track (12 to 188): the scale, the
// 20-pixel minimum and the cut at the track's end.
TEST_F(ScrollBars, ThumbGeometry)
{
    const std::vector<ThumbCase> cases = {
        {1000, 0, 14, 34},  {1000, 400, 83, 34}, {1000, 800, 153, 33},
        {1000, 20, 17, 34}, {100000, 0, 14, 20}, {200, 0, 14, 172},
    };
    for (const ThumbCase& c : cases) {
        cBar* bar = verticalBar(c.contentHeight);
        ASSERT_NE(bar, nullptr);
        // Content that fits leaves the bar hidden and unsized by the layout.
        bar->resizeWidget(184, 0, 16, 200);
        EXPECT_EQ(bar->getThickness(), 16);
        EXPECT_EQ(bar->getArrowLength(), 12);
        scrollTo(c.start);
        int x = 0, y = 0, w = 0, h = 0;
        EXPECT_TRUE(bar->getRect(x, y, w, h));
        EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({1, 12, 14, 176}));
        EXPECT_TRUE(bar->getThumb(x, y, w, h)) << c.contentHeight << " " << c.start;
        EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({3, c.y, 10, c.h}))
            << c.contentHeight << " " << c.start;
    }
}

struct PressCase
{
    const char* what;
    int action;  // 0 press and release at y, 1 wheel with delta y, 2 key y
    int y;
    int expectedStart;
};

// Presses in the track page by a client height, arrow presses and wheel steps move one
// step of 20 pixels, navigation keys follow the widget's rules; a press on the track's
// first line does nothing.
TEST_F(ScrollBars, PressesWheelAndKeys)
{
    cBar* bar = verticalBar(1000);
    ASSERT_NE(bar, nullptr);
    scrollTo(400);
    const std::vector<PressCase> cases = {
        {"track before the thumb", 0, 50, 200},
        {"track after the thumb", 0, 180, 400},
        {"thumb's first row pages back", 0, 83, 200},
        {"wheel down", 1, -120, 220},
        {"wheel up", 1, 120, 200},
        {"up arrow", 0, 5, 180},
        {"down arrow", 0, 195, 200},
        {"track start line", 0, 12, 200},
        {"page down key", 2, key_page_down, 400},
        {"left key is taken without effect", 2, key_left, 400},
        {"down key", 2, key_down, 420},
    };
    for (const PressCase& c : cases) {
        if (c.action == 0) {
            bar->on_leftDown(5, c.y);
            bar->on_leftUp(5, c.y);
        } else if (c.action == 1) {
            EXPECT_TRUE(bar->on_mouseWheel(c.y));
        } else {
            EXPECT_TRUE(bar->on_keyDown(static_cast<key_code_type>(c.y), ""));
        }
        EXPECT_EQ(viewStart(), c.expectedStart) << c.what;
        EXPECT_FALSE(bar->checkTimerIsRunning(cBar::repeatTimerId)) << c.what;
    }
    EXPECT_FALSE(bar->on_keyDown(key_return, ""));
}

// Dragging the thumb maps the pointer back through the thumb's origin: a motion back to
// the press point keeps the view where it was (to within one pixel of the track), a drag
// moves it by the pointer travel over the track scale and stops at the end; the release
// ends the drag.
TEST_F(ScrollBars, DragTheThumb)
{
    cBar* bar = verticalBar(1000);
    ASSERT_NE(bar, nullptr);
    scrollTo(400);
    bar->on_leftDown(5, 90);  // 7 pixels into the thumb at 83
    EXPECT_TRUE(bar->getFlagDragging());
    EXPECT_EQ(viewStart(), 400);
    const double scale = bar->getTrackScale();
    ASSERT_GT(scale, 0.0);
    // One content pixel per track pixel less: a jump of a few track pixels would show.
    const double onePixel = 1.0 / scale;
    bar->on_motion(5, 90);
    EXPECT_LE(std::abs(viewStart() - 400), onePixel);
    bar->on_motion(5, 150);
    EXPECT_LE(std::abs(viewStart() - (400 + 60 / scale)), onePixel);
    bar->on_motion(5, 60);
    EXPECT_LE(std::abs(viewStart() - (400 - 30 / scale)), onePixel);
    bar->on_motion(5, 400);
    EXPECT_EQ(viewStart(), 800);
    bar->on_leftUp(5, 400);
    EXPECT_FALSE(bar->getFlagDragging());
    bar->on_motion(5, 20);
    EXPECT_EQ(viewStart(), 800);
}

// Holding an arrow repeats the step after 300 ms and then every 50 ms; the release stops
// it; at the start the repeat stops by itself.
TEST_F(ScrollBars, ArrowAutoRepeat)
{
    qvtest::cTestClock clock(*root);
    cBar* bar = verticalBar(1000);
    ASSERT_NE(bar, nullptr);
    scrollTo(400);
    // Moves the clock and gives the view start once what was due has happened.
    const auto after = [&](uint64_t ms) {
        clock.advance(ms);
        EXPECT_TRUE(qvtest::drainMainLoop());
        return viewStart();
    };
    bar->on_leftDown(5, 5);
    EXPECT_EQ(viewStart(), 380);
    EXPECT_EQ(after(299), 380);
    EXPECT_EQ(after(1), 360);
    EXPECT_EQ(after(49), 360);
    EXPECT_EQ(after(1), 340);
    EXPECT_EQ(after(50), 320);
    bar->on_leftUp(5, 5);
    EXPECT_FALSE(bar->checkTimerIsRunning(cBar::repeatTimerId));
    EXPECT_EQ(after(1000), 320);

    scrollTo(20);
    bar->on_leftDown(5, 5);
    EXPECT_EQ(viewStart(), 0);
    EXPECT_EQ(after(300), 0);
    EXPECT_FALSE(bar->checkTimerIsRunning(cBar::repeatTimerId));
    bar->on_leftUp(5, 5);
}

// The bar's pixels as 0x00BBGGRR words, after a full paint.
std::vector<unsigned> paintedPixels(cBar& bar, int width, int height)
{
    bar.flagRedrawRequired = true;
    bar.on_display();
    std::vector<unsigned> pixels;
    cairo_surface_t* surface = bar.getBitmapBuffer().getSurface();
    if (surface == nullptr)
        return pixels;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(qvDrawTest::pixel(image, x, y));
    cairo_surface_destroy(image);
    return pixels;
}

// The Tk look: trough in theme colour 21, thumb in colour 20. The plain look in the
// widget's own colours: the track outlined and the thumb filled in the foreground colour
// on the background colour.
TEST_F(ScrollBars, Painting)
{
    cBar* bar = verticalBar(1000);
    ASSERT_NE(bar, nullptr);
    scrollTo(0);
    std::vector<unsigned> pixels = paintedPixels(*bar, 16, 200);
    ASSERT_EQ(pixels.size(), 16u * 200u);
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * 16 + x)]; };
    EXPECT_EQ(at(8, 30), root->getSystemColor(color_widget_background) & 0xFFFFFF);
    EXPECT_EQ(at(8, 120), root->getSystemColor(color_scrollbar_trough) & 0xFFFFFF);

    const unsigned background = 0x30C0F0;
    const unsigned foreground = 0x602010;
    content->setWidgetScrollbarColours(background, foreground);
    pixels = paintedPixels(*bar, 16, 200);
    ASSERT_EQ(pixels.size(), 16u * 200u);
    // Track (1, 12, 14, 176): its outline from x 1 to 15 and y 12 to 188.
    EXPECT_EQ(at(1, 120), foreground);
    EXPECT_EQ(at(15, 120), foreground);
    EXPECT_EQ(at(8, 12), foreground);
    EXPECT_EQ(at(8, 188), foreground);
    // Inside the track beside the thumb (3, 14, 10, 34), and outside the track.
    EXPECT_EQ(at(8, 120), background);
    EXPECT_EQ(at(2, 30), background);
    EXPECT_EQ(at(0, 120), background);
    // The thumb filled and outlined.
    EXPECT_EQ(at(8, 30), foreground);
    EXPECT_EQ(at(3, 14), foreground);
    EXPECT_EQ(at(13, 48), foreground);
}

// Rotated text: the bitmap is the text's height wide and its width high; the start of
// the text is at the bottom (counter-clockwise) or at the top (clockwise).
TEST_F(ScrollBars, RotatedText)
{
    content->setWidgetFont(qv3::cQvString("Sans 14"));
    int textWidth = 0;
    int textHeight = 0;
    content->getWidgetTextExtent(".....MMMMM", textWidth, textHeight);
    for (const bool counterClockwise : {true, false}) {
        gtkQvDrawableBitmap bitmap;
        content->createRotatedTextBitmap(".....MMMMM", bitmap, counterClockwise, 0x000000,
                                         0xFFFFFF);
        ASSERT_NE(bitmap.getSurface(), nullptr);
        EXPECT_EQ(bitmap.getWidth(), textHeight);
        EXPECT_EQ(bitmap.getHeight(), textWidth);
        cairo_surface_t* image =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, textHeight, textWidth);
        cairo_t* cr = cairo_create(image);
        cairo_set_source_surface(cr, bitmap.getSurface(), 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(image);
        // Ink of the top and the bottom quarter: the dots have far less than the Ms.
        long inkTop = 0;
        long inkBottom = 0;
        for (int y = 0; y < textWidth; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image));
            for (int x = 0; x < textHeight; ++x) {
                if (y < textWidth / 4)
                    inkTop += 255 - (row[x] & 0xFF);
                else if (y >= textWidth - textWidth / 4)
                    inkBottom += 255 - (row[x] & 0xFF);
            }
        }
        cairo_surface_destroy(image);
        if (counterClockwise)
            EXPECT_GT(inkTop, 3 * inkBottom);
        else
            EXPECT_GT(inkBottom, 3 * inkTop);
    }
}

}  // namespace

}  // namespace scroll_bars_test
