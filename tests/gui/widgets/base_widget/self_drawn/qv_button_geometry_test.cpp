#include "gui/widgets/base_widget/self_drawn/qv_button_geometry.h"

#include <gtest/gtest.h>

namespace qv_button_geometry_test
{

namespace
{

using R = cQvButtonRectangle;

// A text button is at least 60 x 20 times the scale, or its label plus 10 times the
// scale; the maximum adds 4 and the face lies 1 pixel inside.
TEST(ButtonGeometryTest, TextButtonSizesAtScales)
{
    struct cCase
    {
        double scale;
        bool empty;
        int textWidth;
        int textHeight;
        int width;
        int height;
    };
    const cCase cases[] = {
        {1.0, true, 0, 0, 60, 20},    {1.5, true, 0, 0, 90, 30},   {1.0, false, 30, 12, 60, 22},
        {1.5, false, 30, 12, 90, 30}, {1.0, false, 51, 9, 61, 20}, {1.5, false, 76, 16, 91, 31},
        {1.5, false, 75, 15, 90, 30},  // 75 + 15 and 15 + 15 just reach the minimum
    };
    for (const cCase& c : cases) {
        int width = 0;
        int height = 0;
        cQvButtonGeometry::computeButtonMinimumSize(c.scale, c.empty, c.textWidth, c.textHeight,
                                                    width, height);
        EXPECT_EQ(width, c.width) << c.scale << " " << c.textWidth;
        EXPECT_EQ(height, c.height) << c.scale << " " << c.textWidth;
    }
    EXPECT_EQ(cQvButtonGeometry::computeButtonRectangle(90, 30), (R{1, 1, 88, 28}));
}

// An image button is its image plus 10, at least the theme's button size, wider by the
// drop-down increase (10 times the scale) when its glyph has a choice or split mark.
TEST(ButtonGeometryTest, ImageButtonSizesAtScales)
{
    struct cCase
    {
        double scale;
        bool hasImage;
        int image;
        int themeSize;
        bool mark;
        int width;
        int height;
    };
    const cCase cases[] = {
        {1.0, true, 16, 26, false, 26, 26}, {1.0, true, 16, 26, true, 36, 26},
        {1.5, true, 24, 26, false, 34, 34}, {1.5, true, 24, 26, true, 49, 34},
        {1.0, false, 0, 0, false, 10, 10},  {1.0, false, 0, 26, false, 26, 26},
        {1.0, true, 40, 26, false, 50, 50},
    };
    for (const cCase& c : cases) {
        const int increase = cQvButtonGeometry::getWidthIncreaseForMenuEvents(c.scale, c.mark);
        int width = 0;
        int height = 0;
        cQvButtonGeometry::computeBitmapButtonMinimumSize(c.hasImage, c.image, c.image, c.themeSize,
                                                          increase, width, height);
        EXPECT_EQ(width, c.width) << c.scale << " " << c.image << " " << c.mark;
        EXPECT_EQ(height, c.height) << c.scale << " " << c.image << " " << c.mark;
    }
    // A drop-down menu makes the button as wide as high plus the increase.
    int width = 0;
    int height = 0;
    cQvButtonGeometry::computeMenuButtonSize(34, 15, width, height);
    EXPECT_EQ(width, 49);
    EXPECT_EQ(height, 34);
    EXPECT_EQ(cQvButtonGeometry::computeBitmapButtonRectangle(26, 26, true), (R{0, 0, 26, 26}));
    EXPECT_EQ(cQvButtonGeometry::computeBitmapButtonRectangle(26, 26, false), (R{1, 1, 24, 24}));
}

// The split part is the right end of the face; the pointer acts on it only while it is
// over it, and the edges of the face still count as over the button.
TEST(ButtonGeometryTest, SplitPartsAndHitTests)
{
    const R face{1, 1, 34, 24};
    EXPECT_EQ(cQvButtonGeometry::getLeftPart(face, 10), (R{1, 1, 24, 24}));
    EXPECT_EQ(cQvButtonGeometry::getRightPart(face, 10), (R{25, 1, 10, 24}));
    EXPECT_EQ(cQvButtonGeometry::getRightPart(face, 0), (R{1, 1, 0, 0}));
    EXPECT_EQ(cQvButtonGeometry::getActivePart(face, false, 10, true), face);
    EXPECT_EQ(cQvButtonGeometry::getActivePart(face, true, 10, true), (R{25, 1, 10, 24}));
    EXPECT_EQ(cQvButtonGeometry::getActivePart(face, true, 10, false), (R{1, 1, 24, 24}));

    struct cCase
    {
        int x;
        int y;
        bool over;
        bool overSplit;
    };
    const cCase cases[] = {
        {1, 1, true, false},   {35, 25, true, true}, {0, 10, false, false},  {36, 10, false, true},
        {24, 10, true, false}, {25, 10, true, true}, {10, 26, false, false},
    };
    for (const cCase& c : cases) {
        EXPECT_EQ(cQvButtonGeometry::checkIsOverButton(face, c.x, c.y), c.over)
            << c.x << "," << c.y;
        EXPECT_EQ(cQvButtonGeometry::checkMouseIsOverSplitButton(face, true, 10, c.x), c.overSplit)
            << c.x;
        EXPECT_FALSE(cQvButtonGeometry::checkMouseIsOverSplitButton(face, false, 10, c.x));
    }
}

// Labels are centred in the face with their baseline at half the spare height plus the
// ascent; images centred in the active part, with the Tk and plain corrections.
TEST(ButtonGeometryTest, LabelAndImagePlacement)
{
    int tx = -1;
    int ty = -1;
    cQvButtonGeometry::computeLabelPosition(R{1, 1, 58, 18}, 30, 12, 10, tx, ty);
    EXPECT_EQ(tx, 14);
    EXPECT_EQ(ty, 13);
    cQvButtonGeometry::computeLabelPosition(R{1, 1, 20, 8}, 30, 12, 3, tx, ty);
    EXPECT_EQ(tx, 0);
    EXPECT_EQ(ty, 1);

    struct cCase
    {
        R face;
        int image;
        bool tk;
        bool plain;
        int ox;
        int oy;
    };
    const cCase cases[] = {
        {{1, 1, 24, 24}, 16, false, false, 5, 5}, {{0, 0, 26, 26}, 16, true, false, 5, 6},
        {{0, 0, 26, 26}, 16, false, true, 5, 5},  {{0, 0, 27, 26}, 16, false, true, 6, 5},
        {{1, 1, 24, 24}, 30, false, false, 0, 0},
    };
    for (const cCase& c : cases) {
        int ox = -1;
        int oy = -1;
        cQvButtonGeometry::computeImageOffset(c.face, c.face, c.image, c.image, c.tk, c.plain, ox,
                                              oy);
        EXPECT_EQ(ox, c.ox) << c.face.width << " " << c.tk << c.plain;
        EXPECT_EQ(oy, c.oy) << c.face.width << " " << c.tk << c.plain;
    }
}

}  // namespace

}  // namespace qv_button_geometry_test
