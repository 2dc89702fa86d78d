// Geometry of the self-drawn text and bitmap labels: lines of a label, minimum sizes,
// shortening a text at its front and where lines and images are drawn. Widget toolkit core.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/text/qv_string.h"

// Pure arithmetic over a text-measuring function; no operation fails. Sizes in pixels.
class cQvLabelGeometry
{
public:
    // Measures one text in the label's font: width and height in pixels.
    using measureFunction = std::function<void(const std::string& text, int& width, int& height)>;

    // Removes the carriage returns from label (in place) and splits it at line feeds into
    // trimmed lines; empty lines between line feeds stay, a final line feed adds none.
    static void computeLines(qv3::cQvString& label, std::vector<qv3::cQvString>& lines);
    static int countNonEmptyLines(const std::vector<qv3::cQvString>& lines);

    // The widest line by lineHeight per line; for an empty label the extent of "Xq".
    // Custom colours add 4 to the height.
    static void computeMinimumSize(const std::string& label,
                                   const std::vector<qv3::cQvString>& lines,
                                   const measureFunction& measure, int lineHeight,
                                   bool customColours, int& width, int& height);

    // Shortens text wider than availableWidth (and longer than 6 bytes) to "..." followed
    // by its end, dropping 6, 9, 12 ... bytes until it fits or no 3 more bytes can go. A
    // cut never falls inside a UTF-8 character: it moves back to the character's first
    // byte. shown, width and height are the result and its last measured extent (for an
    // empty text the extent of "Xq"). True when the text was shortened.
    static bool truncateFront(const std::string& text, int availableWidth,
                              const measureFunction& measure, std::string& shown, int& width,
                              int& height);
    // The first byte of the character that holds byte index (at most 3 bytes back).
    static size_t moveToCharacterStart(const std::string& text, size_t index);

    // Baselines of the lines in a widget widgetHeight high: one entry per line, empty
    // lines included (they are not drawn but advance by their share of the spare
    // height, at most lineHeight). alignTop places the first line at the top; otherwise
    // the block is centred by the minimum height. Custom colours move the text 2 down,
    // theme colours 1 up.
    static void computeBaselines(const std::vector<qv3::cQvString>& lines, int widgetHeight,
                                 int minimumHeight, int lineHeight, int ascent, bool alignTop,
                                 bool customColours, std::vector<int>& baselines);

    // Bitmap label: the image (or, for a glyph, its font size in both directions) plus 4.
    static void computeBitmapMinimumSize(int imageWidth, int imageHeight, double glyphSize,
                                         int& width, int& height);
    // Where an image of imageWidth x imageHeight is drawn in a widget: centred when it is
    // smaller, else at 0.
    static void computeBitmapPosition(int widgetWidth, int widgetHeight, int imageWidth,
                                      int imageHeight, int& x, int& y);
};
