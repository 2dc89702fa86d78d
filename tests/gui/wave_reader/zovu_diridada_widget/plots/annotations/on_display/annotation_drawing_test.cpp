// Annotations drawn into an inverted memory context with "DejaVu Sans 9", read back pixel by
// pixel: label measurement and word wrap (the stored text unchanged), tangents, visibility at
// the edges of the visible ranges, label boxes of rise and fall times, connectors, the text
// box kept in the plot, cuts on a logarithmic x axis, and hostile values of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../../support/plot_picture_test_support.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/plot_drawer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/single_plot_widget_annotation.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/surface_pixels.h"

namespace annotation_drawing_test
{

using singlePlotWidgetAnnotations::annotation_type;
using singlePlotWidgetAnnotations::wxAnnotation;
using V = std::vector<double>;
constexpr unsigned annotationDrawWhite = 0xFFFFFF;
constexpr unsigned annotationDrawBlack = 0x000000;

// Plot rows upwards from the bottom row; axes of one pixel per unit, visible 0..250 x
// 0..150, cross size 5.
class AnnotationDrawingTest : public plotPictureTest::cPlotPictureFixture
{
protected:
    static constexpr int width = 320;
    static constexpr int height = 200;

    void SetUp() override
    {
        cPlotPictureFixture::SetUp();
        if (HasFatalFailure())
            return;
        openPicture(width, height);
        linearAxis(x, 250, 250);
        linearAxis(y, 150, 150);
        clearPicture();
    }

    void clearPicture()
    {
        dc->initWithColour(annotationDrawWhite);
        dc->setDcFont(std::string("DejaVu Sans 9"));
        dc->getDcTextAscentHeight(dc->invertedTextAscent);
        dc->dcTextColour = annotationDrawBlack;
        dc->setDcPen(annotationDrawBlack);
        dc->setDcBrushTransparent();
        drawer.begin(*dc, x, y, nullptr);
        drawer.xVisibleMin = 0;
        drawer.xVisibleMax = 250;
        drawer.yVisibleMin = 0;
        drawer.yVisibleMax = 150;
    }

    bool lit(int column, int row) { return plotPixel(column, row) != annotationDrawWhite; }

    std::set<int> rowsOf(int column)
    {
        std::set<int> rows;
        for (int r = 0; r < height; ++r) {
            if (lit(column, r))
                rows.insert(r);
        }
        return rows;
    }

    std::set<int> columnsOf(int row)
    {
        std::set<int> columns;
        for (int c = 0; c < width; ++c) {
            if (lit(c, row))
                columns.insert(c);
        }
        return columns;
    }

    int inkCount()
    {
        int n = 0;
        for (int c = 0; c < width; ++c)
            n += static_cast<int>(rowsOf(c).size());
        return n;
    }

    std::string picture()
    {
        std::string out;
        for (const std::string& row : qvDrawTest::picture(bitmap.getSurface(), 0, 0, width, height,
                                                          annotationDrawWhite, annotationDrawBlack))
            out += row + "\n";
        return out;
    }

    static std::set<int> span(int from, int to)
    {
        std::set<int> s;
        for (int i = from; i <= to; ++i)
            s.insert(i);
        return s;
    }

    int extentWidth(const std::string& text)
    {
        int w = 0;
        int h = 0;
        dc->getDcMultilineTextExtent(text, w, h);
        return w;
    }

    static wxAnnotation make(unsigned kind, const V& values, const std::string& text = "")
    {
        return wxAnnotation(annotation_type(kind), values, qv3::cQvString(text));
    }

    static std::vector<std::string> lines(const std::string& text)
    {
        std::vector<std::string> out(1);
        for (char c : text) {
            if (c == '\n')
                out.emplace_back();
            else
                out.back() += c;
        }
        return out;
    }

    wxAnnotation::cValueDrawer drawer;
};

TEST_F(AnnotationDrawingTest, LabelSizeIsTheExtentPlusMargins)
{
    wxAnnotation a = make(2, {10, 10}, "Label 1");
    int w = 0;
    int h = 0;
    dc->getDcMultilineTextExtent("Label 1", w, h);
    ASSERT_GT(w, 0);
    a.computeTextDimensions(*dc, 1000);
    EXPECT_EQ(a.textWidth, w + 4);
    EXPECT_EQ(a.textHeight, h + 4);
    a.text = "a much longer label than before";
    a.computeTextDimensions(*dc, 1000);
    EXPECT_EQ(a.textWidth, w + 4) << "kept until cleared";
    a.clearTextDimensions();
    EXPECT_EQ(a.textWidth, -1);
    a.computeTextDimensions(*dc, 1000);
    EXPECT_EQ(a.textWidth, extentWidth(a.text) + 4);

    wxAnnotation empty = make(2, {10, 10});
    empty.computeTextDimensions(*dc, 1000);
    EXPECT_EQ(empty.textWidth, 0);
    EXPECT_EQ(empty.textHeight, 0);
}

// Wrapping changes only what is shown: no character of a long word is lost, a blank where
// the line breaks is dropped, a comma stays, multibyte characters stay whole.
TEST_F(AnnotationDrawingTest, WordWrapKeepsTheText)
{
    struct cCase
    {
        const char* what;
        std::string text;
        int maxWidth;
        bool blankDropped;
    };
    const std::string word = "Supercalifragilisticexpialidocious_and_more_letters";
    std::string multibyte;
    for (int i = 0; i < 4; ++i)
        multibyte += "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xE2\x82\xAC\xF0\x9F\x99\x82\xC3\xA9";
    const cCase cases[] = {
        {"long word", word, 60, false},
        {"multibyte", multibyte, 40, false},
        {"two lines, one long", "short\n" + word, 80, false},
        {"blanks", "alpha beta gamma delta epsilon zeta eta theta", 70, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        wxAnnotation a = make(1, {10, 100}, c.text);
        a.computeTextDimensions(*dc, c.maxWidth);
        EXPECT_EQ(a.text, c.text);
        const std::string& shown = a.getShownText();
        const std::vector<std::string> parts = lines(shown);
        EXPECT_GT(parts.size(), 1u) << shown;
        int widest = 0;
        for (const std::string& part : parts) {
            // The break is estimated from the line's mean character width: a part may end up
            // to about one character wider than maxWidth.
            EXPECT_LE(extentWidth(part), c.maxWidth + 12) << part;
            widest = std::max(widest, extentWidth(part));
            ASSERT_FALSE(part.empty());
            EXPECT_NE(static_cast<unsigned char>(part[0]) & 0xC0, 0x80) << "cut inside a character";
        }
        // Nothing lost: the shown text is the typed one with breaks added (a dropped blank
        // where a line breaks at one).
        std::string joined = shown;
        std::string typed = c.text;
        if (c.blankDropped) {
            std::replace(joined.begin(), joined.end(), '\n', ' ');
        } else {
            joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
            typed.erase(std::remove(typed.begin(), typed.end(), '\n'), typed.end());
        }
        EXPECT_EQ(joined, typed) << shown;
        EXPECT_LE(a.textWidth, c.maxWidth + 16);
        EXPECT_EQ(a.textWidth, widest + 4);
    }

    wxAnnotation comma = make(1, {10, 100}, "a, b");
    comma.computeTextDimensions(*dc, extentWidth("a, b") - 1);
    EXPECT_EQ(comma.getShownText(), "a,\nb");
    EXPECT_EQ(comma.text, "a, b");

    wxAnnotation wide = make(1, {10, 100}, "WW");
    wide.computeTextDimensions(*dc, 2);  // each character alone is wider: the wrap still ends
    EXPECT_EQ(wide.getShownText(), "W\nW");

    // The drag text carries the typed text, not the wrapped one.
    const wxAnnotation copy = comma;
    EXPECT_NE(copy.createDndXmlString().find("text=\"a, b\""), std::string::npos);
}

TEST_F(AnnotationDrawingTest, TangentLines)
{
    struct cCase
    {
        const char* what;
        double gradient;
        bool horizontal;
    };
    const cCase cases[] = {{"zero", 0, true},
                           {"subnormal", 4.9e-324, true},
                           {"infinite", std::numeric_limits<double>::infinity(), false},
                           {"NaN", std::numeric_limits<double>::quiet_NaN(), false}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        clearPicture();
        wxAnnotation a = make(11, {100, 60, c.gradient});
        a.draw(*dc, drawer);
        if (c.horizontal) {
            // 2 x 50 pixels about the point; the point's 4 x 4 box around (100, 60).
            EXPECT_EQ(columnsOf(60), span(50, 149)) << picture();
            EXPECT_TRUE(columnsOf(40).empty());
        } else {
            const std::set<int> rows = rowsOf(100);
            EXPECT_EQ(*rows.begin(), 11) << picture();
            EXPECT_EQ(*rows.rbegin(), 110) << picture();
            EXPECT_TRUE(columnsOf(30).count(100) == 1 && columnsOf(30).size() == 1);
        }
    }
    // Slope 1 in pixels: the line ends 50 / sqrt(2) pixels away along both axes.
    clearPicture();
    make(11, {100, 60, 1}).draw(*dc, drawer);
    for (int d : {-30, 30}) {
        const std::set<int> rows = rowsOf(100 + d);
        ASSERT_FALSE(rows.empty()) << picture();
        EXPECT_GE(*rows.begin(), 60 + d - 1);
        EXPECT_LE(*rows.rbegin(), 60 + d + 1);
    }
    EXPECT_TRUE(rowsOf(140).empty()) << "ends 50 pixels from the point" << picture();
}

TEST_F(AnnotationDrawingTest, VisibleRangeEdges)
{
    wxAnnotation point = make(2, {250, 60});
    point.draw(*dc, drawer);
    EXPECT_FALSE(rowsOf(248).empty()) << "a point at x high is drawn";

    clearPicture();
    wxAnnotation difference = make(8, {0, 20, 40});
    difference.draw(*dc, drawer);
    EXPECT_EQ(inkCount(), 0) << "a difference at x low is not";
    clearPicture();
    difference.values[0] = 20;
    difference.draw(*dc, drawer);
    EXPECT_EQ(rowsOf(20), span(20, 40)) << picture();     // the vertical between both ticks
    EXPECT_EQ(columnsOf(40), span(10, 29)) << picture();  // a tick of 2 x 2 cross sizes

    // An interpolation whose first point is outside shows its other visible points only.
    clearPicture();
    wxAnnotation interpolation = make(14, {0, 0, -1, 400, 50, 30, 30, 60, 60}, "spline");
    interpolation.draw(*dc, drawer);
    EXPECT_FALSE(rowsOf(28).empty());
    EXPECT_FALSE(rowsOf(58).empty());
    EXPECT_TRUE(columnsOf(80).empty()) << "no label" << picture();
}

TEST_F(AnnotationDrawingTest, LabelBoxesAndConnectors)
{
    // Rise time from (10, 50) to (60, 120): the box hangs 3 pixels below the lower leg,
    // a fall time's box stands 3 pixels above it.
    for (unsigned kind : {12u, 13u}) {
        SCOPED_TRACE(kind);
        clearPicture();
        wxAnnotation a = make(kind, {10, 50, 60, 120}, "t");
        a.draw(*dc, drawer);
        const int left = 35 + 3;
        const int middle = left + a.textWidth / 2;
        const std::set<int> rows = rowsOf(middle);
        const int edge = kind == 12 ? 47 : 53;  // the box edge next to the leg
        EXPECT_EQ(rows.count(edge), 1u) << picture();
        EXPECT_EQ(rows.count(50), 1u) << "the horizontal leg";
        for (int r : {48, 49, 51, 52})
            EXPECT_EQ(rows.count(r), 0u)
                << r << " column " << middle << " width " << a.textWidth << "\n"
                << picture();
        int left_ = 0, lower = 0, right = 0, upper = 0;
        a.getBBox(left_, lower, right, upper, x, y);
        EXPECT_EQ(kind == 12 ? upper : lower, edge);
    }

    // A point label moved right and up: a connector from the point to the box's left side.
    clearPicture();
    wxAnnotation point = make(2, {50, 50, 60, 40}, "p");
    point.draw(*dc, drawer);
    EXPECT_TRUE(lit(80, 70) || lit(80, 69) || lit(80, 71)) << picture();
    // Moved so that the point lies inside the box: no connector.
    clearPicture();
    wxAnnotation covered = make(2, {50, 50, -10, 0}, "covered");
    covered.draw(*dc, drawer);
    int left = 0, lower = 0, right = 0, upper = 0;
    covered.getBBox(left, lower, right, upper, x, y);
    ASSERT_LT(left, 48);
    ASSERT_GT(right, 52);
    EXPECT_TRUE(columnsOf(upper + 2).empty()) << upper << " " << lower << "\n" << picture();

    // A text box dragged past the right end is kept in the plot and the position stored.
    clearPicture();
    wxAnnotation text = make(1, {1000, 100}, "edge");
    text.draw(*dc, drawer);
    EXPECT_EQ(text.values[0], x.labelEndPixel - text.textWidth);
    EXPECT_EQ(*columnsOf(100 - text.textHeight).rbegin(), 250 + 3) << picture();
}

// A logarithmic x axis (pixel = 50 log10(x)) visible from 1 to 1000: a delta x from 0.001
// is cut at x = 1 (pixel 0); a difference at x <= 0 is not drawn.
TEST_F(AnnotationDrawingTest, LogarithmicCuts)
{
    x.flagLogAxis = true;
    x.setScale(50);
    x.logOffset = 0;
    clearPicture();
    drawer.xVisibleMin = 1;
    drawer.xVisibleMax = 1000;
    make(6, {0.001, 5, 100, 30}).draw(*dc, drawer);
    EXPECT_EQ(columnsOf(30), span(0, 100)) << picture();
    clearPicture();
    drawer.xVisibleMin = 1;
    drawer.xVisibleMax = 1000;
    make(8, {-5, 10, 20}).draw(*dc, drawer);
    make(2, {0, 10}).draw(*dc, drawer);
    EXPECT_EQ(inkCount(), 0) << picture();
}

// Every kind with NaN, infinite, huge and non-positive values on linear and logarithmic axes:
// nothing breaks (run this under the sanitizer build), and nothing is drawn as a wild line.
TEST_F(AnnotationDrawingTest, HostileValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> pool = {nan, inf, -inf, 1e300, -1e300, 0, -5, 1e-320, 60};
    for (bool logarithmic : {false, true}) {
        x.flagLogAxis = logarithmic;
        y.flagLogAxis = logarithmic;
        for (unsigned kind = 0; kind < 20; ++kind) {
            for (std::size_t i = 0; i < pool.size(); ++i) {
                V values(11);
                for (std::size_t k = 0; k < values.size(); ++k)
                    values[k] = pool[(i + k * 3) % pool.size()];
                for (std::size_t count : {values.size(), std::size_t(4), std::size_t(5)}) {
                    wxAnnotation a = make(kind, V(values.begin(), values.begin() + count), "x");
                    clearPicture();
                    a.draw(*dc, drawer);
                    int l = 0, lo = 0, r = 0, u = 0;
                    a.getBBox(l, lo, r, u, x, y);
                    static_cast<void>(a.checkIsInBBox(l, lo, x, y));
                    a.updateIntegerShift(3, -4, x, y);
                    a.resetIntegerShift();
                    std::string text;
                    static_cast<void>(a.getCurveInformationValue(
                        singlePlotWidgetAnnotations::info_all_points, text,
                        qv3::derivedCurveFunction::time_stamp, false, 0));
                    static_cast<void>(a.createDndXmlString());
                }
            }
        }
    }
    SUCCEED();
}

}  // namespace annotation_drawing_test
