// The drawing helpers over the cairo core, plain and with the y axis up: figures,
// backgrounds by style, the mirror rules of the inverted instance and edited text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "support/gtk/surface_pixels.h"
#include "gui/widgets/base_widget/core/application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/cairo_qv_draw_context.h"
#include "gui/widgets/base_widget/gtk/drawing/qv_draw_context_extensions.h"
#include "gui/widgets/base_widget/gtk/drawing/qv_draw_context_inverted.h"

namespace draw_context_extensions_test
{

namespace
{

using qvDrawTest::picture;
using qvDrawTest::pixel;
using plainContext = qvDrawContext::cExtensions<cairoQvDrawContext>;
using invertedContext = qvDrawContext::cExtensions<cQvDrawContextInverted<cairoQvDrawContext>>;

constexpr unsigned white = 0xFFFFFF;
constexpr unsigned black = 0x000000;

// A context of the given type on its own white image surface.
template <class tContext>
struct cCanvas
{
    cCanvas(cApplicationRoot& root, int w, int h) : width(w), height(h), dc(root)
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        dc.setCairoRenderer(cairo_create(surface), w, h);
        dc.initWithColour(white);
    }
    ~cCanvas()
    {
        dc.deleteCairoRenderer();
        cairo_surface_destroy(surface);
    }
    std::vector<std::string> rows() { return picture(surface, 0, 0, width, height, white, black); }

    int width;
    int height;
    cairo_surface_t* surface = nullptr;
    tContext dc;
};

class DrawContextExtensionsTest : public ::testing::Test
{
protected:
    cApplicationRoot root;
};

// A context that records the primitives the helpers call instead of drawing them.
class cRecordingContext : public cairoQvDrawContext
{
public:
    explicit cRecordingContext(cApplicationRoot& root) : cairoQvDrawContext(root) {}
    void dLine(int x1, int y1, int x2, int y2) { add("line", x1, y1, x2, y2); }
    void dLineNoCorrection(double x1, double y1, double x2, double y2)
    {
        add("exact line", x1, y1, x2, y2);
    }
    void dBox(int x, int y, int w, int h) { add("box", x, y, w, h); }
    void dRectangle(int x, int y, int w, int h) { add("rectangle", x, y, w, h); }
    void pushPoint(int x, int y) { add("point", x, y); }
    void pushDoublePoint(double x, double y) { add("exact point", x, y); }
    void dPolygon() { add("polygon"); }
    void dText(const std::string& text, int x, int y) { add("text " + text, x, y); }

    std::vector<std::string> calls;

private:
    template <class... tValues>
    void add(const std::string& what, tValues... values)
    {
        std::string call = what;
        ((call += ' ' + std::to_string(static_cast<double>(values))), ...);
        calls.push_back(call);
    }
};

using recordingPlain = qvDrawContext::cExtensions<cRecordingContext>;
using recordingInverted = qvDrawContext::cExtensions<cQvDrawContextInverted<cRecordingContext>>;

// The plain calls with the mirror rule applied: points to (x, H - y), boxes to
// (x, H - y - h, w, h), texts to (x, T + H - y).
std::vector<std::string> mirrored(cApplicationRoot& root, const std::vector<std::string>& plain,
                                  int mirrorHeight, int textAscent)
{
    cRecordingContext expected(root);
    for (const std::string& call : plain) {
        std::istringstream in(call);
        std::string word;
        std::string kind;
        std::vector<double> v;
        while (in >> word) {
            if (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-') {
                v.push_back(std::stod(word));
            } else {
                kind += (kind.empty() ? "" : " ") + word;
            }
        }
        const auto h = static_cast<double>(mirrorHeight);
        if (kind == "line") {
            expected.dLine(int(v[0]), int(h - v[1]), int(v[2]), int(h - v[3]));
        } else if (kind == "exact line") {
            expected.dLineNoCorrection(v[0], h - v[1], v[2], h - v[3]);
        } else if (kind == "box") {
            expected.dBox(int(v[0]), int(h - v[1] - v[3]), int(v[2]), int(v[3]));
        } else if (kind == "rectangle") {
            expected.dRectangle(int(v[0]), int(h - v[1] - v[3]), int(v[2]), int(v[3]));
        } else if (kind == "point") {
            expected.pushPoint(int(v[0]), int(h - v[1]));
        } else if (kind == "polygon") {
            expected.dPolygon();
        } else if (kind.rfind("text ", 0) == 0) {
            expected.dText(kind.substr(5), int(v[0]), int(textAscent + h - v[1]));
        } else {
            expected.calls.push_back(call);  // not mirrored
        }
    }
    return expected.calls;
}

// Every helper of the inverted instance calls the primitives of the plain one with the
// mirror rule applied, except the anti-aliased arrows (unchanged) and the minimize
// frames (x positions exchanged).
TEST_F(DrawContextExtensionsTest, InvertedInstanceAppliesTheMirrorRule)
{
    struct cCase
    {
        const char* name;
        std::function<void(recordingPlain&)> plain;
        std::function<void(recordingInverted&)> inverted;
    };
#define QV_BOTH(call) [](recordingPlain& c) { c.call; }, [](recordingInverted& c) { c.call; }
    const std::vector<cCase> cases = {
        {"dVerLine", QV_BOTH(dVerLine(1, 9, 3))},
        {"dHorLine", QV_BOTH(dHorLine(1, 9, 2))},
        {"dDiagDownLine", QV_BOTH(dDiagDownLine(1, 9, 3))},
        {"dDiagUpLine", QV_BOTH(dDiagUpLine(1, 2, 3))},
        {"dOpenRectangle", QV_BOTH(dOpenRectangle(1, 2))},
        {"drawWindowBorder", QV_BOTH(drawWindowBorder(1, 1, 8, 5))},
        {"drawBorderAroundWidget", QV_BOTH(drawBorderAroundWidget(&c, 3, 4, 10, 6))},
        {"drawVerticalResizeBar", QV_BOTH(drawVerticalResizeBar(6, 12, 3))},
        {"drawHorizontalResizeBar", QV_BOTH(drawHorizontalResizeBar(12, 6, 3))},
        {"dTkBorder", QV_BOTH(dTkBorder(1, 2, 8, 6))},
        {"dTkInvertedBorder", QV_BOTH(dTkInvertedBorder(1, 2, 8, 6))},
        {"dRightTriangle", QV_BOTH(dRightTriangle(6, 6, 3))},
        {"dLeftTriangle", QV_BOTH(dLeftTriangle(8, 6, 3))},
        {"dDownTriangle", QV_BOTH(dDownTriangle(6, 6, 3))},
        {"dUpTriangle", QV_BOTH(dUpTriangle(6, 6, 3))},
        {"dDiamond", QV_BOTH(dDiamond(6, 6, 3))},
        {"dCross", QV_BOTH(dCross(6, 6, 3))},
        {"dPlus", QV_BOTH(dPlus(2, 3))},
        {"dLeftArrow", QV_BOTH(dLeftArrow(2, 6))},
        {"dUpArrow", QV_BOTH(dUpArrow(6, 3))},
        {"dDownArrow", QV_BOTH(dDownArrow(6, 3, 4))},
        {"dRightArrow", QV_BOTH(dRightArrow(6, 6))},
        {"dDownRightArrow", QV_BOTH(dDownRightArrow(6, 6))},
        {"dToolButton", QV_BOTH(dToolButton(1, 1, 11, 11))},
        {"dTemporaryButton", QV_BOTH(dTemporaryButton(1, 1, 11, 11))},
        {"dPermanentButton", QV_BOTH(dPermanentButton(1, 1, 11, 11))},
        {"dOkButton", QV_BOTH(dOkButton(1, 1, 11, 11))},
        {"dCloseButton", QV_BOTH(dCloseButton(1, 1, 11, 11))},
        {"dMaximizeButton", QV_BOTH(dMaximizeButton(1, 1, 11, 11))},
        {"dSplitTopBottomButton", QV_BOTH(dSplitTopBottomButton(1, 1, 11, 11))},
        {"dSplitLeftRightButton", QV_BOTH(dSplitLeftRightButton(1, 1, 11, 11))},
        {"dFilterButton", QV_BOTH(dFilterButton(1, 1, 11, 11))},
        {"dMoveRightButton", QV_BOTH(dMoveRightButton(1, 1, 11, 11))},
        {"dMoveLeftButton", QV_BOTH(dMoveLeftButton(1, 1, 11, 11))},
        {"dMoveDownButton", QV_BOTH(dMoveDownButton(1, 1, 11, 11))},
        {"dMoveUpButton", QV_BOTH(dMoveUpButton(1, 1, 11, 11))},
        {"dMenuButton", QV_BOTH(dMenuButton(1, 1, 11, 11))},
        {"dLegendButton", QV_BOTH(dLegendButton(1, 1, 11, 11))},
        {"dRectangleWithBackgroundColour",
         QV_BOTH(dRectangleWithBackgroundColour(6, 0, 2, 3, 4, 5))},
    };
#undef QV_BOTH
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        recordingPlain plain(root);
        recordingInverted inverted(root);
        inverted.invertedHeight = 100;
        inverted.invertedTextAscent = 9;
        c.plain(plain);
        c.inverted(inverted);
        EXPECT_FALSE(plain.calls.empty());
        EXPECT_EQ(inverted.calls, mirrored(root, plain.calls, 100, 9));
    }

    // Minimize: the mirrored boxes with their x positions exchanged.
    recordingInverted inverted(root);
    inverted.invertedHeight = 100;
    inverted.dMinimizeButton(1, 1, 11, 11);
    cRecordingContext expected(root);
    // c = 4, f = 6: plain boxes (1, 6, 6, 4) and (5, 2, 6, 4).
    expected.dBox(5, 100 - 11 + 1, 6, 4);
    expected.dBox(1, 100 - 1 - 1 - 4, 6, 4);
    EXPECT_EQ(inverted.calls, expected.calls);

    // Edited text: rectangle and text mirrored.
    recordingPlain plainEdit(root);
    recordingInverted invertedEdit(root);
    invertedEdit.invertedHeight = 100;
    invertedEdit.invertedTextAscent = 9;
    qvDrawContext::cQvEditedText edit;
    edit.text = "abc";
    edit.x = 1;
    edit.y = 2;
    edit.width = 30;
    edit.height = 12;
    edit.textX = 3;
    edit.textY = 11;
    plainEdit.dEditedText(edit);
    invertedEdit.dEditedText(edit);
    EXPECT_EQ(invertedEdit.calls, mirrored(root, plainEdit.calls, 100, 9));
}

// With invertedHeight 100 plot height 0 is device row 100 and plot height 100 row 0;
// a box (x, y, w, h) occupies device rows from H - y - h.
TEST_F(DrawContextExtensionsTest, InvertedMapsPlotHeightsToDeviceRows)
{
    cCanvas<invertedContext> canvas(root, 8, 104);
    canvas.dc.invertedHeight = 100;
    canvas.dc.setDcPen(black);
    canvas.dc.dHorLine(0, 4, 0);
    canvas.dc.dHorLine(0, 4, 100);
    EXPECT_EQ(pixel(canvas.surface, 1, 100), black);
    EXPECT_EQ(pixel(canvas.surface, 1, 0), black);
    EXPECT_EQ(pixel(canvas.surface, 1, 99), white);

    canvas.dc.dRectangleWithBackgroundColour(qvSystemSettings::bg_style_colour, black, 5, 10, 2, 3);
    int first = 0;
    int last = 0;
    qvDrawTest::inkRows(canvas.surface, 5, 0, 3, 104, white, first, last);
    EXPECT_EQ(first, 87);
    EXPECT_EQ(last, 89);
}

// A text drawn by the helpers at plot height y has its baseline at T + H - y.
TEST_F(DrawContextExtensionsTest, InvertedTextBaseline)
{
    for (int ascent : {0, 7}) {
        SCOPED_TRACE(ascent);
        cCanvas<invertedContext> canvas(root, 40, 60);
        canvas.dc.invertedHeight = 50;
        canvas.dc.invertedTextAscent = ascent;
        qvDrawContext::cQvEditedText edit;
        edit.text = "H";
        edit.backgroundColour = white;
        edit.textColour = black;
        edit.textX = 4;
        edit.textY = 30;
        canvas.dc.dEditedText(edit);
        int first = 0;
        int last = 0;
        qvDrawTest::inkRows(canvas.surface, 0, 0, 40, 60, white, first, last);
        EXPECT_EQ(last, ascent + 50 - 30 - 1);
    }
}

// The four anti-aliased arrows keep their coordinates on an inverted context; the plain
// left arrow is mirrored.
TEST_F(DrawContextExtensionsTest, SmoothArrowsAreNotMirrored)
{
    const std::vector<std::function<void(plainContext&)>> plainCalls = {
        [](plainContext& c) { c.dUpArrow(6, 3); },
        [](plainContext& c) { c.dDownArrow(6, 3); },
        [](plainContext& c) { c.dRightArrow(6, 6); },
        [](plainContext& c) { c.dDownRightArrow(6, 6); },
    };
    const std::vector<std::function<void(invertedContext&)>> invertedCalls = {
        [](invertedContext& c) { c.dUpArrow(6, 3); },
        [](invertedContext& c) { c.dDownArrow(6, 3); },
        [](invertedContext& c) { c.dRightArrow(6, 6); },
        [](invertedContext& c) { c.dDownRightArrow(6, 6); },
    };
    for (std::size_t i = 0; i < plainCalls.size(); ++i) {
        SCOPED_TRACE(i);
        cCanvas<plainContext> plain(root, 14, 14);
        cCanvas<invertedContext> inverted(root, 14, 14);
        inverted.dc.invertedHeight = 13;
        for (auto* dc : {static_cast<cairoQvDrawContext*>(&plain.dc),
                         static_cast<cairoQvDrawContext*>(&inverted.dc)}) {
            dc->setDcPenTransparent();
            dc->setDcBrush(black);
        }
        plainCalls[i](plain.dc);
        invertedCalls[i](inverted.dc);
        EXPECT_EQ(inverted.rows(), plain.rows());
        // Anti-aliasing is switched off again afterwards.
        plain.dc.setDcPen(black);
        plain.dc.dLineNoCorrection(0, 0.5, 13, 12.5);
        for (const std::string& row : plain.rows()) {
            EXPECT_EQ(row.find('o', 0) != std::string::npos && row.find('#') == std::string::npos,
                      false);
        }
    }
    // dLeftArrow: the plain apex is on row 6, the inverted one on row 13 - 6 = 7.
    cCanvas<plainContext> plain(root, 14, 14);
    cCanvas<invertedContext> inverted(root, 14, 14);
    inverted.dc.invertedHeight = 13;
    plain.dc.setDcPen(black);
    inverted.dc.setDcPen(black);
    plain.dc.dLeftArrow(2, 6);
    inverted.dc.dLeftArrow(2, 6);
    EXPECT_EQ(plain.rows()[6].find('#'), 2u);
    EXPECT_EQ(inverted.rows()[7].find('#'), 2u);
}

// The default arrow size is 5; the down-right arrow uses the arrow size less 2.
TEST_F(DrawContextExtensionsTest, ArrowSizes)
{
    cCanvas<plainContext> byDefault(root, 14, 14);
    cCanvas<plainContext> explicitSize(root, 14, 14);
    EXPECT_EQ(byDefault.dc.getArrowSize(), 5u);
    for (auto* canvas : {&byDefault, &explicitSize}) {
        canvas->dc.setDcPenTransparent();
        canvas->dc.setDcBrush(black);
    }
    byDefault.dc.dDownRightArrow(6, 6);
    explicitSize.dc.dDownRightArrow(6, 6, 3);
    EXPECT_EQ(byDefault.rows(), explicitSize.rows());
    byDefault.dc.setArrowSize(7);
    EXPECT_EQ(byDefault.dc.getArrowSize(), 7u);
}

// The plain figures where the names promise a direction or a gap.
TEST_F(DrawContextExtensionsTest, PlainFigures)
{
    struct cCase
    {
        const char* name;
        std::function<void(plainContext&)> draw;
        std::vector<std::string> expected;  // top-left 8 x 6
    };
    const std::vector<cCase> cases = {
        {"spans cover x1 to x2 - 1",
         [](auto& c) {
             c.setDcPen(black);
             c.dHorLine(1, 6, 0);
             c.dVerLine(2, 5, 7);
         },
         {".#####..", "........", ".......#", ".......#", ".......#", "........"}},
        {"open rectangle leaves its corners",
         [](auto& c) {
             c.setDcPen(black);
             c.dOpenRectangle(0, 0, 4, 3);
         },
         {".###....", "#...#...", "#...#...", ".###....", "........", "........"}},
        {"down triangle has its apex at the smaller y",
         [](auto& c) {
             c.setDcPen(black);
             c.dDownTriangle(3, 4, 2);
         },
         {"........", "..###...", "..#.#...", ".##.##..", ".#####..", "........"}},
        {"legend lines two pixels apart",
         [](auto& c) {
             c.setDcPen(black);
             c.dLegendButton(0, 0, 7, 9);
         },
         {"........", "........", "........", "..###...", "........", "..###..."}},
        {"legend needs more than 5 pixels of height",
         [](auto& c) {
             c.setDcPen(black);
             c.dLegendButton(0, 0, 7, 5);
         },
         {"........", "........", "........", "........", "........", "........"}},
        {"cross between pixel corners",
         [](auto& c) {
             c.setDcPen(black);
             c.dCross(2, 2, 2);
         },
         {"#..#....", ".##.....", ".##.....", "#..#....", "........", "........"}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cCanvas<plainContext> canvas(root, 8, 6);
        c.draw(canvas.dc);
        EXPECT_EQ(canvas.rows(), c.expected);
    }
}

// On an inverted context the two minimize frames are mirrored with their x positions
// exchanged.
TEST_F(DrawContextExtensionsTest, InvertedMinimizeButtonExchangesItsFrames)
{
    cCanvas<plainContext> plain(root, 14, 14);
    cCanvas<invertedContext> inverted(root, 14, 14);
    inverted.dc.invertedHeight = 13;
    plain.dc.setDcPen(black);
    inverted.dc.setDcPen(black);
    plain.dc.dMinimizeButton(1, 1, 11, 11);
    inverted.dc.dMinimizeButton(1, 1, 11, 11);
    // Plain: c = 4, f = 6: boxes (1, 6, 6, 4) and (5, 2, 6, 4).
    const std::vector<std::string> rows = plain.rows();
    EXPECT_EQ(rows[2].substr(0, 13), ".....#######.");
    EXPECT_EQ(rows[10].substr(0, 13), ".#######.....");
    // Inverted: boxes (5, 3, 6, 4) and (1, 7, 6, 4).
    const std::vector<std::string> mirrored = inverted.rows();
    EXPECT_EQ(mirrored[3].substr(0, 13), ".....#######.");
    EXPECT_EQ(mirrored[11].substr(0, 13), ".#######.....");
}

// Backgrounds by style: 3 and 4 fill only once the theme has its own window colour,
// while the rectangle helper then falls back to colour 20; unknown styles do nothing
// first and take the given colour in the rectangle.
TEST_F(DrawContextExtensionsTest, BackgroundStyles)
{
    root.setSystemColor(qvSystemSettings::color_widget_background, 0x202020);
    root.setSystemColor(qvSystemSettings::color_notebook_background, 0x262626);
    struct cCase
    {
        int style;
        bool windowColourDefined;
        unsigned initFill;  // what initWithBackgroundColour leaves (red: untouched)
        unsigned rectangleFill;
    };
    constexpr unsigned red = 0x0000FF;
    constexpr unsigned given = 0x445566;
    const cCase cases[] = {
        {0, false, red, given},         {1, false, red, given},
        {2, false, 0x202020, 0x202020}, {3, false, red, 0x202020},
        {4, false, red, 0x202020},      {3, true, 0x101010, 0x101010},
        {4, true, 0x101010, 0x101010},  {5, false, 0x262626, 0x262626},
        {6, false, given, given},       {7, false, red, given},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.style * 10 + c.windowColourDefined);
        if (c.windowColourDefined) {
            root.setSystemColor(qvSystemSettings::color_window_background, 0x101010);
        }
        cCanvas<plainContext> canvas(root, 6, 6);
        canvas.dc.initWithColour(red);
        canvas.dc.initWithBackgroundColour(c.style, given);
        EXPECT_EQ(pixel(canvas.surface, 5, 5), c.initFill);
        canvas.dc.setDcPen(black);
        canvas.dc.dRectangleWithBackgroundColour(c.style, given, 1, 1, 2, 2);
        EXPECT_EQ(pixel(canvas.surface, 1, 1), c.rectangleFill);
        EXPECT_EQ(pixel(canvas.surface, 3, 3), c.initFill) << "the pen stays off";
    }
}

// Theme pens and brushes: a brush delta saturates per channel.
TEST_F(DrawContextExtensionsTest, ThemeColoursAndBrushDelta)
{
    root.setSystemColor(qvSystemSettings::color_widget_background, 0x10F080);
    cCanvas<plainContext> canvas(root, 4, 4);
    canvas.dc.setDcPenTransparent();
    canvas.dc.setDcBrushType(qvSystemSettings::color_widget_background, 0x20);
    canvas.dc.dRectangle(0, 0, 2, 2);
    EXPECT_EQ(pixel(canvas.surface, 0, 0), 0x30FFA0u);
    canvas.dc.setDcBrushType(qvSystemSettings::color_widget_background, -0x20);
    canvas.dc.dRectangle(0, 0, 2, 2);
    EXPECT_EQ(pixel(canvas.surface, 1, 1), 0x00D060u);
    canvas.dc.setDcTextColourType(qvSystemSettings::color_widget_background);
    EXPECT_EQ(canvas.dc.dcTextColour, 0x10F080u);
    // The plain look draws a frame of colour 24 without its corner pixels.
    canvas.dc.initWithColour(white);
    canvas.dc.dTkBorder(0, 0, 4, 4);
    const unsigned edge = root.getSystemColor(qvSystemSettings::color_border_dark);
    EXPECT_EQ(pixel(canvas.surface, 0, 0), white);
    EXPECT_EQ(pixel(canvas.surface, 1, 0), edge);
    EXPECT_EQ(pixel(canvas.surface, 3, 2), edge);
    EXPECT_EQ(pixel(canvas.surface, 3, 3), white);
}

// Edited text: the background of the edit rectangle, the selection band from the end of
// the text before it over the selected characters, and the two-pixel cursor.
TEST_F(DrawContextExtensionsTest, EditedText)
{
    constexpr unsigned background = 0xEEEEEE;
    constexpr unsigned selection = 0x800000;
    struct cCase
    {
        const char* name;
        unsigned start;
        unsigned end;
        unsigned cursor;
        unsigned bandFrom;    // characters before the band
        unsigned bandLength;  // characters in the band; 0: cursor instead
        unsigned cursorAfter;
    };
    const cCase cases[] = {
        {"selection in the middle", 2, 4, 0, 2, 2, 0},
        {"selection from the start", 0, 3, 0, 0, 3, 0},
        {"selection past the end stops at the end", 4, 99, 0, 4, 2, 0},
        {"cursor inside", 0, 0, 3, 0, 0, 3},
        {"cursor beyond the text stands after it", 5, 5, 40, 0, 0, 6},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cCanvas<plainContext> canvas(root, 120, 30);
        qvDrawContext::cQvEditedText edit;
        edit.text = "WWWWWW";
        edit.selectionStart = c.start;
        edit.selectionEnd = c.end;
        edit.cursorPosition = c.cursor;
        edit.backgroundColour = background;
        edit.textColour = black;
        edit.selectionBackgroundColour = selection;
        edit.selectionTextColour = white;
        edit.x = 2;
        edit.y = 3;
        edit.width = 110;
        edit.height = 20;
        edit.textX = 5;
        edit.textY = 18;
        edit.flagActive = true;
        canvas.dc.dEditedText(edit);
        EXPECT_EQ(pixel(canvas.surface, 2, 3), background);
        EXPECT_EQ(pixel(canvas.surface, 111, 22), background);
        EXPECT_EQ(pixel(canvas.surface, 112, 22), white);
        int before = 0;
        int through = 0;
        int ignored = 0;
        canvas.dc.getDcTextExtent(edit.text.substr(0, c.bandFrom), before, ignored);
        if (c.bandLength > 0) {
            canvas.dc.getDcTextExtent(edit.text.substr(0, c.bandFrom + c.bandLength), through,
                                      ignored);
            // The band is as high as the edit rectangle; rows 3 and 22 carry no text.
            EXPECT_EQ(pixel(canvas.surface, 5 + before, 3), selection);
            EXPECT_EQ(pixel(canvas.surface, 5 + before, 22), selection);
            EXPECT_EQ(pixel(canvas.surface, 5 + before - 1, 3), background);
            EXPECT_EQ(pixel(canvas.surface, 4 + through, 22), selection);
            EXPECT_EQ(pixel(canvas.surface, 5 + through, 22), background);
        } else {
            canvas.dc.getDcTextExtent(edit.text.substr(0, c.cursorAfter), before, ignored);
            for (int x : {5 + before - 1, 5 + before}) {
                EXPECT_EQ(pixel(canvas.surface, x, 3), black);
                EXPECT_EQ(pixel(canvas.surface, x, 22), black);
            }
            EXPECT_EQ(pixel(canvas.surface, 5 + before + 1, 22), background);
        }
    }
}

}  // namespace

}  // namespace draw_context_extensions_test
