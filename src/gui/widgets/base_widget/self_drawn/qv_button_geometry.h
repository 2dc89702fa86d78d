// Geometry of the self-drawn buttons: minimum and maximum sizes of text and image buttons
// at a screen scale, the face rectangle and its split parts, and where label and image
// go. Widget toolkit core.
#pragma once

// A rectangle in a button's own coordinates, in pixels.
struct cQvButtonRectangle
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const cQvButtonRectangle& other) const = default;
};

// Pure arithmetic; no operation fails. Products with the screen scale are truncated
// toward zero, divisions too.
class cQvButtonGeometry
{
public:
    // A text button: 60 x 20 at scale 1 for an empty label, else the label's extent plus
    // 10 in each direction when that is larger. The maximum is the minimum plus 4.
    static void computeButtonMinimumSize(double scale, bool labelEmpty, int textWidth,
                                         int textHeight, int& width, int& height);
    // The face of a text button of minimum size width x height: (1, 1, width - 2, height - 2).
    static cQvButtonRectangle computeButtonRectangle(int width, int height);

    // The extra width of an image button whose glyph carries the choice or split mark:
    // 10 at scale 1; 0 without a mark.
    static int getWidthIncreaseForMenuEvents(double scale, bool choiceOrSplit);
    // An image button: the image plus 10 (10 x 10 without image), at least the theme's
    // button size in each direction, the width increased for a drop-down mark.
    static void computeBitmapButtonMinimumSize(bool hasImage, int imageWidth, int imageHeight,
                                               int themeButtonSize, int widthIncrease, int& width,
                                               int& height);
    // The face of an image button width x height: the whole button with Tk-like borders
    // or the plain tool-bar style, else 1 pixel inside.
    static cQvButtonRectangle computeBitmapButtonRectangle(int width, int height, bool tkOrPlain);
    // A button with a drop-down menu: as wide as it is high plus the drop-down increase.
    static void computeMenuButtonSize(int minimumHeight, int widthIncrease, int& width,
                                      int& height);

    // The face without the split part, the split part (empty without one) and the part
    // the pointer acts on.
    static cQvButtonRectangle getLeftPart(const cQvButtonRectangle& face, int splitSize);
    static cQvButtonRectangle getRightPart(const cQvButtonRectangle& face, int splitSize);
    static cQvButtonRectangle getActivePart(const cQvButtonRectangle& face, bool splitButton,
                                            int splitSize, bool overOrOnSplitPart);
    // Edges included.
    static bool checkIsOverButton(const cQvButtonRectangle& face, int x, int y);
    static bool checkMouseIsOverSplitButton(const cQvButtonRectangle& face, bool splitButton,
                                            int splitSize, int x);

    // Offset of a label of textWidth x textHeight in the face; ty is its baseline.
    static void computeLabelPosition(const cQvButtonRectangle& face, int textWidth, int textHeight,
                                     int ascent, int& tx, int& ty);
    // Offset of an image in an image button, from the active part; the plain tool-bar
    // style moves it 1 pixel up and left on a face of even width or height.
    static void computeImageOffset(const cQvButtonRectangle& active, const cQvButtonRectangle& face,
                                   int imageWidth, int imageHeight, bool tkBorders, bool plainStyle,
                                   int& ox, int& oy);
};
