// Self-drawn text and bitmap labels on a real display: minimum sizes from the text and the
// image, where the image lands, and the shortened text.
#include <string>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_bitmap_widget_gtk.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"
#include "self_drawn_test_support.h"

namespace qv_labels_test
{

namespace
{

using qvtest::cScreenShot;
using qvtest::cSelfDrawnTest;
using qvtest::runMainLoopUntil;

// A red square of 32 x 32 pixels.
const char* const redSquare[] = {
    "32 32 1 1",
    "r c #FF0000",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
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
    const cPoint points[] = {{5, 5, true},   {36, 36, true},  {4, 20, false},
                             {20, 4, false}, {37, 20, false}, {20, 37, false}};
    for (const cPoint& p : points)
        EXPECT_EQ(shot.pixel(p.x, p.y) == 0x0000FF, p.red) << p.x << "," << p.y;
}

bool isValidUtf8(const std::string& text)
{
    return g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr) != FALSE;
}

// A text label's minimum size: the widest line by the number of lines (empty ones
// included); "Xq" for a label made without text; 4 higher with custom colours.
TEST_F(Labels, TextLabelMinimumSizes)
{
    int lineHeight = 0;
    content->getWidgetTextHeight(lineHeight);
    ASSERT_GT(lineHeight, 2);
    int wide = 0;
    int h = 0;
    content->getWidgetTextExtent("a wider line", wide, h);

    cQvGtkTextWidget label(content, "short\n\na wider line\r\n");
    EXPECT_EQ(label.getLabel(), "short\n\na wider line\n");
    EXPECT_EQ(label.tokens().size(), 3u);
    EXPECT_EQ(label.getNbOfNonEmptyTokens(), 2);
    EXPECT_EQ(label.minimumWidth, wide);
    EXPECT_EQ(label.minimumHeight, 3 * lineHeight);
    EXPECT_EQ(label.getWidgetLabel(), "cQvTextWidget");
    EXPECT_FALSE(label.boxSizerVirtualSetFocusToWidget());

    int xqWidth = 0;
    int xqHeight = 0;
    content->getWidgetTextExtent("Xq", xqWidth, xqHeight);
    cQvGtkTextWidget empty(content);
    EXPECT_EQ(empty.minimumWidth, xqWidth);
    EXPECT_EQ(empty.minimumHeight, xqHeight);

    cQvGtkTextWidget coloured(content, "one line");
    const int plainHeight = coloured.minimumHeight;
    coloured.setFlagUseCustomColor(true, false, 0x102030, 0xFFFFFF);
    EXPECT_EQ(coloured.minimumHeight, plainHeight + 4);
}

// Shortening at the front fits the text into the label's width with "..." ahead, never
// cutting a character of a multi-byte text; a text that fits stays whole.
TEST_F(Labels, TextLabelShortensAtTheFront)
{
    cQvGtkTextWidget label(content, "x");
    label.resizeWidget(0, 0, 120, 20);
    const std::string texts[] = {
        "/home/user/measurements/2024/channel_voltages_and_currents.csv",
        "/home/\xC3\xBCser/M\xC3\xA4ssungen/\xE2\x82\xAC/\xC3\xB6\xC3\xB6\xC3\xB6"
        "\xC3\xB6\xC3\xB6\xC3\xB6\xC3\xB6\xC3\xB6\xC3\xB6\xC3\xB6\xC3\xB6\xC3\xB6.txt",
    };
    for (const std::string& text : texts) {
        EXPECT_TRUE(label.setLabelTruncateFront(text)) << text;
        const std::string shown = label.getLabel();
        EXPECT_EQ(shown.rfind("...", 0), 0u) << shown;
        EXPECT_TRUE(isValidUtf8(shown)) << shown;
        EXPECT_LT(shown.size(), text.size());
        int width = 0;
        int height = 0;
        content->getWidgetTextExtent(shown, width, height);
        EXPECT_LE(width, 120) << shown;
        EXPECT_EQ(label.minimumWidth, width);
        // The tail of the text is kept.
        EXPECT_EQ(text.substr(text.size() - 4), shown.substr(shown.size() - 4));
    }
    EXPECT_FALSE(label.setLabelTruncateFront("fits"));
    EXPECT_EQ(label.getLabel(), "fits");
}

// With custom colours the label is filled with its own background colour.
TEST_F(Labels, TextLabelCustomBackground)
{
    auto* label = new cQvGtkTextWidget(content, "coloured");
    label->setFlagUseCustomColor(true, false, 0x204060, 0xFFFFFF);
    label->resizeWidget(5, 5, 100, 30);
    label->showWidget();
    label->redrawRequired(true, false);
    ASSERT_TRUE(runMainLoopUntil([&] { return !label->flagRedrawRequired; }));
    gdk_flush();
    const cScreenShot shot(label->getDrawableWindow());
    EXPECT_EQ(shot.pixel(98, 28), 0x204060u);
    EXPECT_EQ(shot.pixel(1, 1), 0x204060u);
}

}  // namespace

}  // namespace qv_labels_test
