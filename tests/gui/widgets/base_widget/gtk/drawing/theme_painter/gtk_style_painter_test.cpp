// Theme painter: the off-screen frame (background, element, copy), the reused pixbuf,
// and painting nothing without a widget.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include "support/gtk/gtk_test.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_style_painter.h"
#include "../../support/native_controls_fixture.h"

namespace gtk_style_painter_test
{

namespace
{

// Keeps what the painter copies into it.
struct cFakeContext
{
    void dBitmap(GdkPixbuf* pixbuf, int x, int y)
    {
        last = pixbuf;
        lastX = x;
        lastY = y;
        ++calls;
    }
    GdkPixbuf* last = nullptr;
    int lastX = -1;
    int lastY = -1;
    int calls = 0;
};

struct cRgb
{
    int red, green, blue;
    bool operator==(const cRgb&) const = default;
};

cRgb pixel(GdkPixbuf* pixbuf, int x, int y)
{
    const guchar* p = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) +
                      x * gdk_pixbuf_get_n_channels(pixbuf);
    return {p[0], p[1], p[2]};
}

int pixelsOtherThan(GdkPixbuf* pixbuf, cRgb colour)
{
    int count = 0;
    for (int y = 0; y < gdk_pixbuf_get_height(pixbuf); ++y)
        for (int x = 0; x < gdk_pixbuf_get_width(pixbuf); ++x)
            count += pixel(pixbuf, x, y) == colour ? 0 : 1;
    return count;
}

class StylePainter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qvtest::initGtk()) << "no display: run the GUI tests under xvfb-run";
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        button = gtk_button_new();
        gtk_container_add(GTK_CONTAINER(window), button);
        gtk_widget_realize(button);
        drawable = gtk_widget_get_window(window);
    }
    void TearDown() override
    {
        if (window != nullptr)
            gtk_widget_destroy(window);
    }

    GtkWidget* window = nullptr;
    GtkWidget* button = nullptr;
    GdkDrawable* drawable = nullptr;
    gtkStylePainter painter;
    cFakeContext context;
};

// Without a widget nothing is painted and the answer is false.
TEST_F(StylePainter, NoWidgetPaintsNothing)
{
    EXPECT_FALSE(painter.paintCheck(nullptr, drawable, context, true, true, 0, 0, 16, 16, 0));
    EXPECT_FALSE(painter.paintToolButton(nullptr, drawable, context, true, false, true, false, 0, 0,
                                         24, 24, 0, 1));
    EXPECT_EQ(context.calls, 0);
}

// The pixmap starts as the background colour (0xAABBGGRR); a disabled tool button without
// arrow adds nothing to it; the copy lands at the asked position.
TEST_F(StylePainter, BackgroundOnly)
{
    ASSERT_TRUE(painter.paintToolButton(button, drawable, context, false, false, false, false, 7, 9,
                                        20, 12, 0x00336699, 0));
    ASSERT_EQ(context.calls, 1);
    EXPECT_EQ(context.lastX, 7);
    EXPECT_EQ(context.lastY, 9);
    ASSERT_EQ(gdk_pixbuf_get_width(context.last), 20);
    ASSERT_EQ(gdk_pixbuf_get_height(context.last), 12);
    EXPECT_EQ(pixelsOtherThan(context.last, {0x99, 0x66, 0x33}), 0);
}

// Elements paint over the background: a pressed tool button, a checked box, an expander.
TEST_F(StylePainter, ElementsPaint)
{
    const cRgb white{255, 255, 255};
    ASSERT_TRUE(painter.paintToolButton(button, drawable, context, true, false, true, false, 0, 0,
                                        24, 24, 0xFFFFFF, 4));
    EXPECT_GT(pixelsOtherThan(context.last, white), 0);
    ASSERT_TRUE(painter.paintCheck(button, drawable, context, true, true, 0, 0, 16, 16, 0xFFFFFF));
    EXPECT_GT(pixelsOtherThan(context.last, white), 0);
    ASSERT_TRUE(painter.paintExpander(button, drawable, context, true, false, false, true, 0, 0, 12,
                                      14, 0xFFFFFF));
    EXPECT_GT(pixelsOtherThan(context.last, white), 0);
    ASSERT_TRUE(painter.paintArrow(button, drawable, context, true, true, false, 0, 0, 10, 10,
                                   0xFFFFFF, 0));
    EXPECT_GT(pixelsOtherThan(context.last, white), 0);
}

// Paints of one size reuse the pixbuf; another size replaces it.
TEST_F(StylePainter, PixbufReuse)
{
    ASSERT_TRUE(painter.paintCheck(button, drawable, context, true, false, 0, 0, 16, 16, 0));
    GdkPixbuf* first = painter.getPixbuf();
    ASSERT_TRUE(painter.paintCheck(button, drawable, context, false, true, 0, 0, 16, 16, 0));
    EXPECT_EQ(painter.getPixbuf(), first);
    ASSERT_TRUE(painter.paintCheck(button, drawable, context, true, true, 0, 0, 18, 16, 0));
    EXPECT_EQ(gdk_pixbuf_get_width(painter.getPixbuf()), 18);
    EXPECT_EQ(context.last, painter.getPixbuf());
}

// The application root holds one painter for the whole run.
TEST_F(StylePainter, OwnedByTheRoot)
{
    gtkApplicationRoot root;
    gtkStylePainter& shared = root.getStylePainter();
    EXPECT_EQ(&shared, &root.getStylePainter());
    EXPECT_TRUE(shared.paintCheck(button, drawable, context, true, true, 0, 0, 16, 16, 0));
    EXPECT_DOUBLE_EQ(shared.scale, 1.0);
}

}  // namespace

}  // namespace gtk_style_painter_test
