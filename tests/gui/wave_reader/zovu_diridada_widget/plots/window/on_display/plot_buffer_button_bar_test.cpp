// The plot window's off-screen buffer and button bar: draw states, scrolling by copy that
// redraws only the uncovered stripe and equals a full redraw pixel for pixel, and the
// button bar's geometry at screen scale 1.5, hit tests at its edges and its picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "gui/wave_reader/zovu_diridada_widget/plots/window/plot_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/window/plot_widget_button_bar.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/surface_pixels.h"

namespace plot_buffer_button_bar_test
{

using qvDrawTest::pixel;

class PlotBufferTest : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        qvtest::cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        widget = std::make_unique<gtkQvWidget>(*root);
        buffer = std::make_unique<wxPlotBuffer>(widget.get(), settings);
        background = settings.basicSettings.getBackgroundColor() & 0xFFFFFF;
    }

    void TearDown() override
    {
        buffer.reset();
        widget.reset();
        qvtest::cGtkTest::TearDown();
    }

    // A picture of the view shifted by (ox, oy), drawn into the columns x0..x1 and rows
    // y0..y1 (device, inclusive) of bitmap: vertical lines every 7 and horizontal lines
    // every 5 view pixels, and a diagonal that changes both ways.
    void drawView(gtkQvDrawableBitmap& bitmap, int ox, int oy, int x0, int y0, int x1, int y1,
                  bool clear)
    {
        gtkQvMemoryDrawContext dc(*root, bitmap);
        if (clear)
            dc.initWithColour(background);
        for (int x = x0; x <= x1; ++x) {
            for (int y = y0; y <= y1; ++y) {
                const int vx = x + ox;
                const int vy = y + oy;
                if (vx % 7 == 0 || vy % 5 == 0)
                    dc.dPoint(x, y, vx % 7 == 0 ? 0x0000C0 : 0xC00000);
                else if ((vx + 2 * vy) % 13 == 0)
                    dc.dPoint(x, y, 0x00A000);
            }
        }
    }

    void expectSamePixels(gtkQvDrawableBitmap& a, gtkQvDrawableBitmap& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                ASSERT_EQ(pixel(a.getSurface(), x, y), pixel(b.getSurface(), x, y))
                    << x << "," << y;
    }

    wxZovuDiridadaConfiguration settings;
    std::unique_ptr<gtkQvWidget> widget;
    std::unique_ptr<wxPlotBuffer> buffer;
    unsigned background = 0;
    static constexpr int width = 120;
    static constexpr int height = 60;
};

TEST_F(PlotBufferTest, DrawStates)
{
    EXPECT_EQ(buffer->getBufferSatus(), "(none-none)");
    buffer->resizeBuffer(width, height);
    buffer->resizeCompleteBuffer(width + 40, height + 30);
    buffer->drawnCurves = 3;
    buffer->setDrawingComplete();
    EXPECT_EQ(buffer->getBufferSatus(), "(complete-complete)");
    buffer->resizeBuffer(width, height);
    EXPECT_EQ(buffer->getBufferSatus(), "(complete-complete)") << "same size";
    EXPECT_EQ(buffer->drawnCurves, 3);
    buffer->setCompleteBufferAxesRedrawRequired();
    buffer->setAddedCurve();
    EXPECT_EQ(buffer->getBufferSatus(), "(add curve-only axes)");
    buffer->resizeBuffer(width + 1, height);
    EXPECT_EQ(buffer->getBufferSatus(), "(none-none)");
    EXPECT_EQ(buffer->drawnCurves, 0);
    EXPECT_EQ(buffer->getBufferSatus(plotBuffer::draw_status_type(7)), "");
    EXPECT_EQ(buffer->getBufferSatus(plotBuffer::draw_background), "bg");
}

// A scroll copies what stays and leaves a stripe to redraw: dx + 1 columns (dy + 2 rows)
// on the uncovered side; drawing the shifted view there gives exactly the picture of a
// full redraw. A shift of the whole width, or a bitmap that was not complete, asks for a
// full redraw; a shift of 0 keeps everything.
TEST_F(PlotBufferTest, ScrollRedrawsOnlyTheUncoveredStripe)
{
    gtkQvDrawableBitmap full;
    full.createBitmap(static_cast<GdkDrawable*>(nullptr), width, height);
    struct cCase
    {
        int dx;
        int dy;
    };
    for (const cCase& c :
         {cCase{13, 0}, cCase{-9, 0}, cCase{1, 0}, cCase{0, 4}, cCase{0, -6}, cCase{0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
        buffer->resizeBuffer(width, height);
        drawView(buffer->plotBitmap, 100, 200, 0, 0, width - 1, height - 1, true);
        buffer->setDrawingComplete();
        if (c.dy == 0)
            buffer->scrollX(widget.get(), c.dx);
        else
            buffer->scrollY(widget.get(), c.dy);
        EXPECT_EQ(buffer->drawStatus, plotBuffer::draw_add_curve);
        // The redraw rectangle in plot coordinates (y upward, right and top ends excluded),
        // narrowed to the stripe.
        int x0 = 0;
        int y0 = 0;
        int x1 = width;
        int y1 = height;
        buffer->adjustForScrolledBuffer(x0, y0, x1, y1);
        const int columns = x1 - x0;
        const int rows = y1 - y0;
        if (c.dx > 0)
            EXPECT_EQ(columns, c.dx + 1);
        if (c.dx < 0)
            EXPECT_EQ(columns, -c.dx + 1);
        if (c.dy != 0)
            EXPECT_EQ(rows, std::abs(c.dy) + 2);
        if (c.dx == 0 && c.dy == 0)
            EXPECT_EQ(columns * rows, width * height);
        // Content moves up on the screen for dy < 0: the view's device rows shift by dy.
        const int ox = 100 + c.dx;
        const int oy = 200 - c.dy;
        drawView(buffer->plotBitmap, ox, oy, x0, height - y1, x1 - 1, height - 1 - y0, false);
        drawView(full, ox, oy, 0, 0, width - 1, height - 1, true);
        expectSamePixels(buffer->plotBitmap, full);
    }
    buffer->setDrawingComplete();
    buffer->scrollX(widget.get(), width);
    EXPECT_EQ(buffer->getBufferSatus(), "(none-none)");
    buffer->setDrawingComplete();
    buffer->scrollY(widget.get(), -height);
    EXPECT_EQ(buffer->drawStatus, plotBuffer::draw_none);
    buffer->setDrawingComplete();
    buffer->setAddedCurve();
    buffer->scrollX(widget.get(), 3);
    EXPECT_EQ(buffer->drawStatus, plotBuffer::draw_none) << "not complete before";
    EXPECT_EQ(buffer->scrolledRight, 0);
}

class PlotButtonBarTest : public qvtest::cGtkTest
{};

// Screen scale 1.5: 21-pixel buttons, 6 pixels apart, a bar 33 high. Hiding the close
// button moves the others right by one button; hits end exactly at the bar's edges.
TEST_F(PlotButtonBarTest, GeometryAndHitTests)
{
    root->computeScreenScaleFactor(144);
    wxPlotWidgetButtonBar bar(*root);
    EXPECT_EQ(bar.buttonSize, 21);
    EXPECT_EQ(bar.buttonSpacing, 6);
    EXPECT_EQ(bar.getButtonBarHeight(), 33);
    EXPECT_EQ(bar.iconOffsetY, 16);
    EXPECT_EQ(bar.iconOffsetX, -16);

    bar.showRulers = false;  // as the plot window's constructor leaves it
    int barWidth = 0;
    int barHeight = 0;
    bar.getButtonBarDimensions(barWidth, barHeight);
    EXPECT_EQ(barWidth, 6 + 21 + 6);
    EXPECT_EQ(barHeight, 33);

    using namespace plotWidgetButtonBar;
    using namespace singlePlotWidgetImpl;
    const int w = 300;
    const int h = 200;
    const auto hit = [&](int x, int y) {
        plot_widget_button_type button = button_close;
        const bool over = bar.checkIsOverButtonBar(x, y, w, h, button);
        mouse_position_type position = mouse_nowhere;
        EXPECT_EQ(bar.adaptMousePositionFromButtonBar(x, y, w, h, position), over);
        EXPECT_EQ(over, button != button_none);
        return std::make_pair(button, position);
    };
    // Fit alone: its edge lies at w - 3 - 27.
    EXPECT_EQ(hit(271, 190), std::make_pair(button_fit, mouse_unzoom_button));
    EXPECT_EQ(hit(300, 200), std::make_pair(button_fit, mouse_unzoom_button));
    EXPECT_EQ(hit(300, 173), std::make_pair(button_fit, mouse_unzoom_button));
    EXPECT_EQ(hit(270, 190), std::make_pair(button_none, mouse_plot_area));
    EXPECT_EQ(hit(266, 190), std::make_pair(button_none, mouse_plot_area)) << "left of the bar";
    EXPECT_EQ(hit(290, 172), std::make_pair(button_none, mouse_plot_area)) << "below";
    EXPECT_EQ(hit(290, 201), std::make_pair(button_none, mouse_plot_area)) << "above";
    EXPECT_EQ(hit(301, 190), std::make_pair(button_none, mouse_plot_area)) << "right";

    bar.showClose = true;
    bar.showLegendButton = true;
    EXPECT_EQ(hit(280, 190), std::make_pair(button_close, mouse_close_button));
    EXPECT_EQ(hit(250, 190), std::make_pair(button_fit, mouse_unzoom_button));
    EXPECT_EQ(hit(220, 190), std::make_pair(button_legend, mouse_legend_button));
    EXPECT_EQ(hit(216, 190), std::make_pair(button_none, mouse_plot_area)) << "left of all";
    bar.showClose = false;
    EXPECT_EQ(hit(280, 190), std::make_pair(button_fit, mouse_unzoom_button));
    EXPECT_EQ(hit(250, 190), std::make_pair(button_legend, mouse_legend_button));
    EXPECT_EQ(hit(220, 190), std::make_pair(button_none, mouse_plot_area));
}

// The bar is a frame at the top edge with the shown glyphs centred in their slots, in the
// axis colour when the window is active and in the disabled one otherwise; hiding the close
// button moves the other glyphs right by one slot.
TEST_F(PlotButtonBarTest, Picture)
{
    wxZovuDiridadaConfiguration settings;
    settings.axisColor = 0x0000C0;
    settings.disabledAxisColor = 0x808080;
    const unsigned background = settings.basicSettings.getBackgroundColor() & 0xFFFFFF;
    // A canvas unlike the bar's own background, so that the bar's extent shows.
    const unsigned canvas = background == 0 ? 0x202020 : 0xE0E0E0;
    wxPlotWidgetButtonBar bar(*root);
    bar.showClose = true;
    bar.showRulers = false;  // as the plot window's constructor leaves it
    const int w = 200;
    const int h = 100;
    const auto draw = [&](bool active, gtkQvDrawableBitmap& bitmap) {
        bitmap.createBitmap(static_cast<GdkDrawable*>(nullptr), w, h);
        gtkQvMemoryDrawContextInverted dc(*root, bitmap);
        dc.initWithColour(canvas);
        dc.invertedHeight = h;
        bar.drawButtonBar(dc, settings, active, w, h);
    };
    const auto inkIn = [&](gtkQvDrawableBitmap& bitmap, unsigned colour, int cx, int cy) {
        int n = 0;
        for (int y = cy - 6; y <= cy + 6; ++y)
            for (int x = cx - 6; x <= cx + 6; ++x)
                n += pixel(bitmap.getSurface(), x, y) == colour;
        return n;
    };
    gtkQvDrawableBitmap active;
    draw(true, active);
    // Close then fit from the right; centres at the slot's middle, 11 rows down.
    EXPECT_GT(inkIn(active, 0x0000C0, w - 11, 11), 3);
    EXPECT_GT(inkIn(active, 0x0000C0, w - 29, 11), 3);
    EXPECT_EQ(inkIn(active, 0x0000C0, w - 47, 40), 0);
    // The frame: its left edge and its bottom edge.
    const int left = w - (14 + 8 + 18);
    // The frame's outline runs through the pixel edges at x = w - 40 and y = 22.
    int firstInk = -1;
    for (int x = left - 6; x < left + 3 && firstInk < 0; ++x)
        if (pixel(active.getSurface(), x, 10) != canvas)
            firstInk = x;
    EXPECT_TRUE(firstInk == left - 1 || firstInk == left) << firstInk;
    int lastInk = -1;
    for (int y = 16; y < 30; ++y)
        if (pixel(active.getSurface(), left + 5, y) != canvas)
            lastInk = y;
    EXPECT_TRUE(lastInk == 21 || lastInk == 22) << lastInk;

    gtkQvDrawableBitmap inactive;
    draw(false, inactive);
    EXPECT_EQ(inkIn(inactive, 0x0000C0, w - 11, 11), 0);
    EXPECT_GT(inkIn(inactive, 0x808080, w - 11, 11), 3);

    bar.showClose = false;
    gtkQvDrawableBitmap shifted;
    draw(true, shifted);
    // The fit glyph now stands where the close glyph stood (inside the frame).
    for (int y = 2; y < 20; ++y)
        for (int x = w - 17; x < w - 3; ++x)
            ASSERT_EQ(pixel(shifted.getSurface(), x, y) == 0x0000C0u,
                      pixel(active.getSurface(), x - 18, y) == 0x0000C0u)
                << x << "," << y;
}

}  // namespace plot_buffer_button_bar_test
