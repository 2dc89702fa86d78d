// Geometry of the self-drawn buttons. Widget toolkit core.
#include "gui/widgets/base_widget/self_drawn/qv_button_geometry.h"

#include <algorithm>

namespace
{

int scaled(int value, double scale)
{
    return static_cast<int>(value * scale);
}

}  // namespace

void cQvButtonGeometry::computeButtonMinimumSize(double scale, bool labelEmpty, int textWidth,
                                                 int textHeight, int& width, int& height)
{
    width = scaled(60, scale);
    height = scaled(20, scale);
    if (labelEmpty)
        return;
    width = std::max(width, textWidth + scaled(10, scale));
    height = std::max(height, textHeight + scaled(10, scale));
}

cQvButtonRectangle cQvButtonGeometry::computeButtonRectangle(int width, int height)
{
    return {1, 1, width - 2, height - 2};
}

int cQvButtonGeometry::getWidthIncreaseForMenuEvents(double scale, bool choiceOrSplit)
{
    return choiceOrSplit ? scaled(10, scale) : 0;
}

void cQvButtonGeometry::computeBitmapButtonMinimumSize(bool hasImage, int imageWidth,
                                                       int imageHeight, int themeButtonSize,
                                                       int widthIncrease, int& width, int& height)
{
    width = hasImage ? imageWidth + 10 : 10;
    height = hasImage ? imageHeight + 10 : 10;
    height = std::max(height, themeButtonSize);
    width = std::max(width, themeButtonSize) + widthIncrease;
}

cQvButtonRectangle cQvButtonGeometry::computeBitmapButtonRectangle(int width, int height,
                                                                   bool tkOrPlain)
{
    if (tkOrPlain)
        return {0, 0, width, height};
    return {1, 1, width - 2, height - 2};
}

void cQvButtonGeometry::computeMenuButtonSize(int minimumHeight, int widthIncrease, int& width,
                                              int& height)
{
    width = minimumHeight + widthIncrease;
    height = minimumHeight;
}

cQvButtonRectangle cQvButtonGeometry::getLeftPart(const cQvButtonRectangle& face, int splitSize)
{
    cQvButtonRectangle left = face;
    if (splitSize != 0)
        left.width -= splitSize;
    return left;
}

cQvButtonRectangle cQvButtonGeometry::getRightPart(const cQvButtonRectangle& face, int splitSize)
{
    if (splitSize == 0)
        return {face.x, face.y, 0, 0};
    return {face.x + face.width - splitSize, face.y, splitSize, face.height};
}

cQvButtonRectangle cQvButtonGeometry::getActivePart(const cQvButtonRectangle& face,
                                                    bool splitButton, int splitSize,
                                                    bool overOrOnSplitPart)
{
    if (!splitButton)
        return face;
    return overOrOnSplitPart ? getRightPart(face, splitSize) : getLeftPart(face, splitSize);
}

bool cQvButtonGeometry::checkIsOverButton(const cQvButtonRectangle& face, int x, int y)
{
    return face.x <= x && x <= face.x + face.width && face.y <= y && y <= face.y + face.height;
}

bool cQvButtonGeometry::checkMouseIsOverSplitButton(const cQvButtonRectangle& face,
                                                    bool splitButton, int splitSize, int x)
{
    return splitButton && x >= face.x + face.width - splitSize;
}

void cQvButtonGeometry::computeLabelPosition(const cQvButtonRectangle& face, int textWidth,
                                             int textHeight, int ascent, int& tx, int& ty)
{
    ty = std::max(0, (face.height - textHeight) / 2 + ascent);
    tx = std::max(0, (face.width - textWidth) / 2);
}

void cQvButtonGeometry::computeImageOffset(const cQvButtonRectangle& active,
                                           const cQvButtonRectangle& face, int imageWidth,
                                           int imageHeight, bool tkBorders, bool plainStyle,
                                           int& ox, int& oy)
{
    ox = 0;
    oy = 0;
    if (imageWidth < active.width) {
        ox = (active.width + active.x + 2 - imageWidth) / 2;
        if (tkBorders)
            --ox;
    }
    if (imageHeight < active.height)
        oy = (active.height + active.y + 2 - imageHeight) / 2;
    if (plainStyle) {
        if (face.width % 2 == 0)
            --ox;
        if (face.height % 2 == 0)
            --oy;
    }
}
