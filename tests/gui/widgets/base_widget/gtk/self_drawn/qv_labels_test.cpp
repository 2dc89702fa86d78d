// Self-drawn text and bitmap labels on a real display: minimum sizes from the text and the
// image, where the image lands, and the shortened text.
#include <string>

#include "gui/widgets/base_widget/gtk/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/qv_bitmap_widget_gtk.h"
#include "self_drawn_test_support.h"

namespace
{

using qvtest::cScreenShot;
using qvtest::cSelfDrawnTest;
using qvtest::runMainLoopUntil;

// A red square of 32 x 32 pixels.
const char* const redSquare[] = {
    "32 32 1 1",
    "r c #FF0000",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
};
const char* const unreadable[] = {"not an image"};

using Labels = cSelfDrawnTest;

// A bitmap label is 4 larger than its image, a glyph 4 larger than its face size whatever
// its rendered size, and unreadable data leave 4 x 4.
TEST_F(Labels, BitmapLabelMinimumSizes)
{
    cQvGtkBitmapWidget image(content, redSquare);
    EXPECT_EQ(image.minimumWidth, 36);
    EXPECT_EQ(image.minimumHeight, 36);
    EXPECT_EQ(image.getWidgetLabel(), "cQvBitmapWidget");

    ASSERT_EQ(root->getGlyphIconFontSize(50), 24);
    cQvGtkBitmapWidget glyph(content, 50u);
    EXPECT_EQ(glyph.minimumWidth, 28);
    EXPECT_EQ(glyph.minimumHeight, 28);

    cQvGtkBitmapWidget empty(content, unreadable);
    EXPECT_EQ(empty.minimumWidth, 4);
    EXPECT_EQ(empty.minimumHeight, 4);
}

// The image is centred: a 32 x 32 image in a 41 x 41 label starts at (5, 5).
TEST_F(Labels, BitmapLabelCentresItsImage)
{
    auto* image = new cQvGtkBitmapWidget(content, redSquare);
    image->resizeWidget(10, 10, 41, 41);
    image->showWidget();
    image->redrawRequired(true, false);
    ASSERT_TRUE(runMainLoopUntil([&] { return !image->flagRedrawRequired; }));
    gdk_flush();
    const cScreenShot shot(image->getDrawableWindow());
    EXPECT_EQ(shot.width, 41);
    struct cPoint
    {
        int x;
        int y;
        bool red;
    };
    const cPoint points[] = {{5, 5, true},   {36, 36, true}, {4, 20, false},
                             {20, 4, false}, {37, 20, false}, {20, 37, false}};
    for (const cPoint& p : points)
        EXPECT_EQ(shot.pixel(p.x, p.y) == 0x0000FF, p.red) << p.x << "," << p.y;
}

}  // namespace
