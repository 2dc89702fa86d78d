// Logic values, buses and enumerations drawn by their plotted record into an inverted memory
// context, read back: levels and transitions with their pens, the state codes' classes, the
// three storage layouts, bus rails, half-lines, value texts (against the same text drawn by
// the context), counts and the height rules, enumeration staircases, gaps and marks, and the
// values the drawing must survive.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <limits>
#include <string>
#include <vector>

#include "plot_typed_drawing_fixture.h"

namespace plot_logic_drawing_test
{

using namespace typedDrawingTest;
namespace codes = qv3::curvePlotProperties;
using V = std::vector<double>;
namespace busRadix = qv3::derivedCurveFunction;

enum class eLogicLayout
{
    sparse,
    interleaved,
    parameterized
};

class cLogicDrawingFixture : public cTypedDrawingFixture
{
protected:
    // x: 10 pixels per unit; y: 0 at row 30, 0.5 at row 60, 1 at row 90.
    void SetUp() override
    {
        cTypedDrawingFixture::SetUp();
        if (HasFatalFailure())
            return;
        plot(200, 100, 10, 60, -0.5);
    }

    static constexpr int low = 30, middle = 60, high = 90;

    // A curve of vectors (one byte each for single bits) at the x values, positions 0 to
    // n - 1 into them unless given.
    wxSinglePlotWidgetData& logic(eLogicLayout layout, const V& xs,
                                  const std::vector<std::string>& vectors,
                                  std::vector<std::uint64_t> positions = {},
                                  std::int32_t lineStyle = 0, std::int32_t symbol = 0)
    {
        if (positions.empty())
            for (std::size_t k = 0; k < vectors.size(); ++k)
                positions.push_back(k);
        const unsigned width = static_cast<unsigned>(vectors.front().size());
        const bool bus = width > 1;
        switch (layout) {
        case eLogicLayout::sparse:
            return curve(xs, bus ? codes::data_sparse_logic_vector : codes::data_sparse_logic,
                         width, vectors.size(), sparseBytes(positions, vectors), lineStyle,
                         symbol);
        case eLogicLayout::interleaved:
            return curve(xs,
                         bus ? codes::data_interleaved_sparse_logic_vector
                             : codes::data_interleaved_sparse_logic,
                         width, vectors.size(), interleavedBytes(positions, vectors), lineStyle,
                         symbol);
        case eLogicLayout::parameterized:
        default:
            return curve(xs,
                         bus ? codes::data_double_parameterized_logic_vector
                             : codes::data_double_parameterized_logic,
                         width, vectors.size(), parameterizedBytes(xs, vectors), lineStyle,
                         symbol);
        }
    }

    // Single bits from a string of state codes.
    wxSinglePlotWidgetData& bits(const V& xs, const std::string& states,
                                 eLogicLayout layout = eLogicLayout::sparse)
    {
        std::vector<std::string> vectors;
        for (char c : states)
            vectors.push_back(std::string(1, c));
        return logic(layout, xs, vectors);
    }
};

// Samples at x 1, 2.5, 4 and 6: columns 10, 25 (2.5 truncated from the mapping), 40, 60.
const V logicXs = {1, 2.5, 4, 6};

TEST_F(cLogicDrawingFixture, LevelsAndTransitions)
{
    // 0, 1, 0: solid segments joined by solid verticals; nothing after the last sample.
    bits({1, 2.5, 4}, "010");
    draw();
    EXPECT_TRUE(solidRow(low, 11, 24)) << picture();
    EXPECT_TRUE(solidColumn(25, low + 1, high - 1)) << picture();
    EXPECT_FALSE(lit(24, middle));
    EXPECT_FALSE(lit(26, middle));
    EXPECT_TRUE(solidRow(high, 26, 39));
    EXPECT_TRUE(solidColumn(40, low + 1, high - 1));
    EXPECT_EQ(litInRow(low, 42, width - 1), 0) << "the last level is not extended";

    // 0, z, 1: a dashed transition to the middle row, a dashed middle segment, then a solid
    // transition from the middle to the high row.
    bits(logicXs, "0z10");
    draw();
    EXPECT_TRUE(solidRow(low, 11, 24));
    EXPECT_TRUE(dashedColumn(25, low + 1, middle - 1)) << picture();
    EXPECT_EQ(litInColumn(25, middle + 1, high), 0);
    EXPECT_TRUE(dashedRow(middle, 26, 39));
    EXPECT_TRUE(solidColumn(40, middle + 1, high - 1));
    EXPECT_EQ(litInColumn(40, low + 1, middle - 2), 0);

    // 1, x, 0: the undefined stretch continues dashed at the high row without a transition
    // into it; a solid transition from there to the low row.
    bits(logicXs, "1x00");
    draw();
    EXPECT_TRUE(solidRow(high, 11, 24));
    EXPECT_EQ(litInColumn(25, low + 1, high - 1), 0) << picture();
    EXPECT_TRUE(dashedRow(high, 26, 39));
    EXPECT_TRUE(solidColumn(40, low + 1, high - 1));

    // The codes of one undefined triple: dashed at the low, middle and high rows.
    bits(logicXs, std::string{4, 5, 6, 0});
    draw();
    EXPECT_TRUE(dashedRow(low, 11, 24)) << picture();
    EXPECT_TRUE(dashedRow(middle, 26, 39));
    EXPECT_TRUE(dashedRow(high, 41, 59));
    EXPECT_EQ(litInRow(high, 11, 24) + litInRow(low, 41, 59), 0);
}

TEST_F(cLogicDrawingFixture, StateCodesDrawAsTheirClass)
{
    struct cCase
    {
        char canonical;
        const char* others;
        const char* context;  // the curve, '?' standing for the code
    };
    const cCase cases[] = {
        {'1', "HUhu", "0?0?"}, {'0', "LDdl", "1?1?"}, {'z', "TFZf", "0?10"}, {'x', "-XW?", "1?00"}};
    for (const cCase& c : cases) {
        std::string states = c.context;
        for (char& s : states)
            if (s == '?')
                s = c.canonical;
        bits(logicXs, states);
        draw();
        const auto expected = inkSet();
        for (const char* o = c.others; *o != 0; ++o) {
            std::string other = c.context;
            for (char& s : other)
                if (s == '?')
                    s = *o;
            bits(logicXs, other);
            draw();
            EXPECT_EQ(inkSet(), expected) << "'" << *o << "' as '" << c.canonical << "'";
        }
    }
}

TEST_F(cLogicDrawingFixture, LayoutsAndMarks)
{
    bits(logicXs, "0z10", eLogicLayout::sparse);
    draw();
    const auto sparse = inkSet();
    ASSERT_FALSE(sparse.empty());
    for (eLogicLayout layout : {eLogicLayout::interleaved, eLogicLayout::parameterized}) {
        bits(logicXs, "0z10", layout);
        draw();
        EXPECT_EQ(inkSet(), sparse) << static_cast<int>(layout);
    }

    // One sample: no line, only its mark (a cross of half-size 3 at the high level).
    logic(eLogicLayout::sparse, {4}, {"1"}, {}, 0, curveStyle::symbol_crosses);
    draw();
    const auto marks = inkSet();
    ASSERT_FALSE(marks.empty());
    for (const auto& [c, r] : marks) {
        EXPECT_LE(std::abs(c - 40), 4) << c << "," << r;
        EXPECT_LE(std::abs(r - high), 4) << c << "," << r;
    }

    // Data points only: one pixel per sample at its level, no trace.
    logic(eLogicLayout::sparse, logicXs, {"0", "z", "1", "x"}, {}, curveStyle::line_data_points);
    draw();
    EXPECT_EQ(inkSet(), (std::set<std::pair<int, int>>{{10, low}, {25, middle}, {40, high},
                                                       {60, low}}));
}

TEST_F(cLogicDrawingFixture, BitOfAVectorAndZoomedIncreasingCurve)
{
    // Bit 1 of 3-bit vectors through a struct member view draws as its own curve.
    bits(logicXs, "0z10");
    draw();
    const auto alone = inkSet();
    logic(eLogicLayout::sparse, logicXs, {"10x", "1zx", "11x", "10x"});
    const char* bytes = record->curveDescription.reference.getCurvePtr()->getBuffer();
    const double* xs = record->curveDescription.xAxisSweepVariableOrNull()->doubleValues();
    clear();
    record->drawLogicValue(*dc, xs, reinterpret_cast<const unsigned long long*>(bytes),
                           bytes + 4 * 8, qv3::derivedCurveFunction::monotony_increasing, 0, 4,
                           buffer, 3, 1, 4);
    EXPECT_EQ(inkSet(), alone);

    // 10^5 alternating samples one unit apart, the view from x 5000: the same picture as the
    // samples around it alone, the level entering from the left edge.
    V longXs(100000);
    std::string states(longXs.size(), '0');
    for (std::size_t k = 0; k < longXs.size(); ++k) {
        longXs[k] = static_cast<double>(k);
        states[k] = (k / 3) % 2 ? '1' : '0';
    }
    plot(200, 100, 10, 60, -0.5, 5000.4);
    bits(longXs, states);
    draw();
    const auto whole = inkSet();
    ASSERT_FALSE(whole.empty());
    EXPECT_TRUE(lit(0, (states[5000] == '1') ? high : low)) << "entering from the left edge";
    bits(V(longXs.begin() + 4990, longXs.begin() + 5040), states.substr(4990, 50));
    draw();
    EXPECT_EQ(inkSet(), whole);
}

// Columns of plain 0/1 changes drawn at once through the levels (increasing x) give the
// picture of the per-sample path (the same samples with an x order of unknown kind): clocks,
// buses, curves mixing 0, 1, z and x, in every layout, with a dense and a sparse stretch.
TEST_F(cLogicDrawingFixture, MergedColumnsEqualThePerSamplePath)
{
    plot(200, 150, 0.01, 60, -0.5);
    const auto pictureOf = [this](qv3::derivedCurveFunction::value_monotony_type order,
                                  eLogicLayout layout, const V& xs,
                                  const std::vector<std::string>& vectors) {
        monotony = order;
        logic(layout, xs, vectors);
        draw();
        std::map<std::pair<int, int>, unsigned> colours;
        for (const auto& point : inkSet())
            colours[point] = at(point.first, point.second);
        return colours;
    };
    // 6000 samples: dense (40 per column) in the first half, sparse after it.
    V xs;
    for (int k = 0; k < 3000; ++k)
        xs.push_back(0.25 * k);
    for (int k = 0; k < 3000; ++k)
        xs.push_back(750 + 6.0 * k);
    const auto curveOf = [&xs](unsigned width, const char* alphabet, unsigned period) {
        std::vector<std::string> vectors;
        for (std::size_t k = 0; k < xs.size(); ++k) {
            std::string v;
            for (unsigned b = 0; b < width; ++b)
                v += period == 1 ? "01"[(k / 3) % 2]
                                 : alphabet[((k + b * 7) / (1 + b % 3) + (k % period == 0)) %
                                            std::strlen(alphabet)];
            vectors.push_back(v);
        }
        return vectors;
    };
    struct cCase
    {
        const char* what;
        std::vector<std::string> vectors;
    };
    const cCase cases[] = {
        {"clock", curveOf(1, "01", 1000000)},
        {"mixed bit", curveOf(1, "0101z01x0", 997)},
        {"bus", curveOf(16, "01", 1000000)},
        {"mixed bus", curveOf(4, "0110z", 389)},
        {"bus flipping whole", curveOf(4, "0", 1)},
    };
    for (const cCase& c : cases) {
        for (eLogicLayout layout :
             {eLogicLayout::sparse, eLogicLayout::interleaved, eLogicLayout::parameterized}) {
            const auto merged =
                pictureOf(qv3::derivedCurveFunction::monotony_increasing, layout, xs, c.vectors);
            const auto perSample =
                pictureOf(qv3::derivedCurveFunction::monotony_none, layout, xs, c.vectors);
            EXPECT_FALSE(merged.empty()) << c.what;
            EXPECT_TRUE(merged == perSample) << c.what << " " << static_cast<int>(layout) << "\n"
                                             << picture();
        }
    }
    monotony = qv3::derivedCurveFunction::monotony_increasing;
}

// ---- buses -----------------------------------------------------------------------------------

class cBusDrawingFixture : public cLogicDrawingFixture
{
protected:
    // x: 40 pixels per unit; y: 0 at row 40, 0.5 at row 80, 1 at row 120.
    void SetUp() override
    {
        cLogicDrawingFixture::SetUp();
        if (HasFatalFailure())
            return;
        busPlot(80);
    }

    void busPlot(double yScale, int w = 300, double xScale = 40)
    {
        plot(w, 200, xScale, yScale, -0.5);
        clear();
        dc->setDcFont(textFont);
        dc->getDcTextExtent("X", charWidth, charHeight);
        lowRow = static_cast<int>(0.5 * yScale);
        highRow = static_cast<int>(1.5 * yScale);
        middleRow = static_cast<int>(yScale);
    }

    wxSinglePlotWidgetData& bus(const V& xs, const std::vector<std::string>& vectors,
                                busRadix::digital_data_type radix)
    {
        wxSinglePlotWidgetData& r = logic(eLogicLayout::sparse, xs, vectors);
        r.curveDescription.reference.digitalDataType = radix;
        return r;
    }

    // Whether the text drawn by the context with its top at row top from column matches
    // the picture in the text's box (and the box holds ink).
    ::testing::AssertionResult textAt(const std::string& text, int column, int top)
    {
        gtkQvDrawableBitmap reference;
        reference.createBitmap(static_cast<GdkDrawable*>(nullptr), width, height);
        gtkQvMemoryDrawContextInverted rdc(*root, reference);
        rdc.invertedHeight = height - 1;
        rdc.initWithColour(white);
        rdc.setDcFont(textFont);
        int ascent = 0;
        rdc.getDcTextAscentHeight(ascent);
        rdc.invertedTextAscent = ascent;
        rdc.dcTextColour = ink;
        rdc.dText(text, column, rdc.invertTextY(top));
        int w = 0, h = 0;
        rdc.getDcTextExtent(text, w, h);
        int inked = 0;
        for (int c = column; c < column + w; ++c)
            for (int r = top - h + 2; r <= top; ++r) {
                const unsigned expected = qvDrawTest::pixel(reference.getSurface(), c, height - 1 - r);
                inked += expected != white;
                if (c >= 0 && c < width && r >= 0 && r < height && at(c, r) != expected)
                    return ::testing::AssertionFailure()
                           << "\"" << text << "\" differs at " << c << "," << r << "\n"
                           << picture();
            }
        if (inked == 0)
            return ::testing::AssertionFailure() << "\"" << text << "\" has no ink";
        return ::testing::AssertionSuccess();
    }

    // Any ink in the text box at the place.
    bool inkInBox(int c0, int c1, int r0, int r1) const
    {
        for (int c = c0; c <= c1; ++c)
            if (litInColumn(c, r0, r1) > 0)
                return true;
        return false;
    }

    int charWidth = 0, charHeight = 0;
    int lowRow = 0, middleRow = 0, highRow = 0;
};

TEST_F(cBusDrawingFixture, RailsTransitionsTextsAndCounts)
{
    ASSERT_GT(80, 4 * charHeight) << "the font is too high for this picture";
    // Changes at x 1, 3, 5: columns 40, 120, 200.
    bus({1, 3, 5}, {"0000", "0101", "1111"}, busRadix::digital_hexadecimal);
    draw();
    const int lowTextTop = lowRow + charHeight;
    const int countTop = highRow - charHeight;
    // First segment: a solid low rail and the text 0, no high rail.
    EXPECT_TRUE(solidRow(lowRow, 41, 119)) << picture();
    EXPECT_EQ(litInRow(highRow, 41, 110), 0);
    EXPECT_TRUE(textAt("0", 42, lowTextTop));
    // The change: a full-height solid line with the up triangle beside it; the count 2
    // opens the next segment.
    EXPECT_TRUE(solidColumn(120, lowRow + 1, highRow - 1));
    EXPECT_TRUE(inkInBox(115, 119, highRow - 2 * charHeight - 8, highRow - charHeight));
    EXPECT_TRUE(textAt("2", 127, countTop));
    // Second segment: both rails, the text 5 standing on the low rail.
    EXPECT_TRUE(solidRow(lowRow, 121, 199));
    EXPECT_TRUE(solidRow(highRow, 121, 199));
    EXPECT_TRUE(textAt("5", 122, lowTextTop));
    EXPECT_TRUE(solidColumn(200, lowRow + 1, highRow - 1));
    // The last value has no segment of its own.
    EXPECT_EQ(litInRow(lowRow, 202, width - 1) + litInRow(highRow, 202, width - 1), 0);

    // 0000 then zzzz: a dashed lower half-line, a dashed middle rail only, the text on it.
    bus({1, 3, 5}, {"0000", "zzzz", "0000"}, busRadix::digital_hexadecimal);
    draw();
    EXPECT_TRUE(dashedColumn(120, lowRow + 1, middleRow - 1)) << picture();
    EXPECT_EQ(litInColumn(120, middleRow + 2, highRow), 0);
    EXPECT_TRUE(dashedRow(middleRow, 121, 199));
    EXPECT_EQ(litInRow(lowRow, 121, 199), 0);
    EXPECT_TRUE(textAt("0", 122, middleRow + charHeight));
    bus({1, 3, 5}, {"0000", "zzzz", "0000"}, busRadix::digital_binary);
    draw();
    EXPECT_TRUE(textAt("zzzz", 122, middleRow + charHeight));

    // All undefined: no rail, the text where a text on the low rail goes.
    bus({1, 3}, {"xxxx", "xxxx"}, busRadix::digital_binary);
    draw();
    EXPECT_EQ(litInRow(lowRow, 41, 119) + litInRow(middleRow, 41, 119) +
                  litInRow(highRow, 41, 119),
              0);
    EXPECT_TRUE(textAt("xxxx", 42, lowTextTop));
}

TEST_F(cBusDrawingFixture, ValueTextsInEachRadix)
{
    // One segment from x 0.1 to 1.6: 600 pixels, room for every text below.
    busPlot(80, 700, 400);
    const std::string tenBits = "0011111111";
    const std::string hundredBits = "1" + std::string(99, '0');  // 2^99
    struct cCase
    {
        std::string vector;
        busRadix::digital_data_type radix;
        std::string text;
    };
    const cCase cases[] = {
        {tenBits, busRadix::digital_hexadecimal, "0ff"},
        {tenBits, busRadix::digital_hexadecimal_with_base, "0ff hex"},
        {tenBits, busRadix::digital_decimal, "255"},
        {tenBits, busRadix::digital_octal, "0377"},
        {hundredBits, busRadix::digital_hexadecimal, "8" + std::string(24, '0')},
        {hundredBits, busRadix::digital_decimal, "633825300114114700748351602688"},
        {hundredBits, busRadix::digital_octal, "1" + std::string(33, '0')},
    };
    for (const cCase& c : cases) {
        bus({0.1, 1.6}, {c.vector, c.vector}, c.radix);
        draw();
        EXPECT_TRUE(textAt(c.text, 42, lowRow + charHeight))
            << c.text;
    }

    // A segment 5.5 "X" widths wide: the first 4 characters of the binary text and "+".
    busPlot(80, 300, 1);
    const double x0 = 10, x1 = 10 + 5.5 * charWidth;
    bus({x0, x1}, {"01010101", "01010101"}, busRadix::digital_binary);
    draw();
    EXPECT_TRUE(textAt("0101+", 12, lowRow + charHeight));
    // Narrower than two widths: no text at all.
    bus({x0, x0 + 1.9 * charWidth}, {"0101", "1111"}, busRadix::digital_binary);
    draw();
    EXPECT_FALSE(inkInBox(11, 10 + static_cast<int>(1.9 * charWidth) - 1, lowRow + 2,
                          lowRow + charHeight))
        << picture();
}

TEST_F(cBusDrawingFixture, HeightRules)
{
    struct cCase
    {
        double unitsOfTextHeight;
        bool text, marks;
    };
    const cCase cases[] = {{2.0, false, false}, {3.0, true, false}, {4.5, true, true}};
    for (const cCase& c : cases) {
        busPlot(c.unitsOfTextHeight * charHeight);
        bus({1, 3, 5}, {"0000", "0101", "1111"}, busRadix::digital_hexadecimal);
        draw();
        EXPECT_EQ(inkInBox(42, 60, lowRow + 2, lowRow + charHeight), c.text)
            << c.unitsOfTextHeight << "\n"
            << picture();
        // Triangle and count beside the change at column 120.
        EXPECT_EQ(inkInBox(114, 119, middleRow + 2, highRow - 2) ||
                      inkInBox(126, 140, middleRow + 2, highRow - 2),
                  c.marks)
            << c.unitsOfTextHeight << "\n"
            << picture();
    }
}

// ---- enumerations ----------------------------------------------------------------------------

class cEnumDrawingFixture : public cTypedDrawingFixture
{
protected:
    // 10 pixels per unit on both axes; state v at row 5 + 10 v.
    void SetUp() override
    {
        cTypedDrawingFixture::SetUp();
        if (HasFatalFailure())
            return;
        plot(200, 100, 10, 10, -0.5);
    }

    static int row(int state) { return 5 + 10 * state; }

    wxSinglePlotWidgetData& dense(const V& xs, const std::vector<unsigned char>& states,
                                  std::int32_t symbol = 0)
    {
        return curve(xs, codes::data_discrete, 1, states.size(),
                     std::string(states.begin(), states.end()), 0, symbol);
    }
    wxSinglePlotWidgetData& sparse(const V& xs, const std::vector<unsigned char>& states,
                                   const std::vector<std::uint64_t>& positions)
    {
        std::vector<std::string> vectors;
        for (unsigned char s : states)
            vectors.push_back(std::string(1, static_cast<char>(s)));
        return curve(xs, codes::data_interleaved_sparse_discrete, 1, states.size(),
                     interleavedBytes(positions, vectors));
    }
};

TEST_F(cEnumDrawingFixture, StaircaseGapsAndColumns)
{
    // 1, 1, 2, 0 at columns 20, 40, 60, 80.
    dense({2, 4, 6, 8}, {1, 1, 2, 0});
    draw();
    EXPECT_TRUE(solidRow(row(1), 21, 59)) << picture();
    EXPECT_TRUE(solidColumn(60, row(1), row(2)));
    EXPECT_TRUE(solidRow(row(2), 61, 79));
    EXPECT_TRUE(solidColumn(80, row(0), row(2)));
    EXPECT_EQ(litInRow(row(0), 81, width - 1), 0);
    const auto denseInk = inkSet();
    // The same records in the sparse layout.
    sparse({2, 4, 6, 8}, {1, 1, 2, 0}, {0, 1, 2, 3});
    draw();
    EXPECT_EQ(inkSet(), denseInk);

    // Ten samples alternating 3 and 5 in column 20: one vertical line there, one horizontal
    // line into the next column at the row of the last.
    V xs;
    std::vector<unsigned char> states;
    for (int k = 0; k < 10; ++k) {
        xs.push_back(2 + 0.005 * k);
        states.push_back(k % 2 ? 5 : 3);
    }
    xs.push_back(4);
    states.push_back(5);
    dense(xs, states);
    draw();
    EXPECT_TRUE(solidColumn(20, row(3), row(5))) << picture();
    EXPECT_TRUE(solidRow(row(5), 21, 39));
    EXPECT_EQ(litInRow(row(3), 21, 39), 0);

    // 2, 255, 2: the line ends at the gap sample's column; no step after the gap.
    dense({2, 4, 6, 8}, {2, 255, 2, 2}, curveStyle::symbol_crosses);
    draw();
    EXPECT_TRUE(solidRow(row(2), 21, 39));
    EXPECT_EQ(litInRow(row(2), 44, 56), 0) << picture();
    EXPECT_EQ(litInColumn(60, 0, row(2) - 4), 0);
    EXPECT_TRUE(solidRow(row(2), 61, 79));
    // The gap sample has no symbol: nothing around column 40 off the row.
    EXPECT_EQ(litInColumn(40, row(2) + 1, height - 1), 0);

    // Samples left of the view enter at the lower pixel bound column.
    plot(200, 100, 10, 10, -0.5, 5);
    dense({1, 10, 15}, {1, 2, 0});
    draw();
    EXPECT_TRUE(solidRow(row(1), 0, 49)) << picture();
    EXPECT_TRUE(solidColumn(50, row(1), row(2)));
}

TEST_F(cEnumDrawingFixture, CirclesOfTwiceTheSymbolSize)
{
    for (int size : {3, 6}) {
        settings.symbolSize = size;
        dense({4, 8}, {4, 4}, curveStyle::symbol_circles);
        draw();
        // The highest ink above the sample at column 40, row 45: the circle's top.
        int top = row(4);
        for (int r = row(4); r < height; ++r)
            if (lit(40, r))
                top = r;
        EXPECT_NEAR(top - row(4), size, 1) << size << "\n" << picture();
    }
}

// Values the drawing must survive (run under QV_SANITIZE after changing the drawing).
TEST_F(cLogicDrawingFixture, HostileValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Positions at and past the x count are skipped: 0, (1 at position 3), 0 draws no high
    // level; the same in every layout that reads positions, for buses and enumerations.
    for (eLogicLayout layout : {eLogicLayout::sparse, eLogicLayout::interleaved}) {
        logic(layout, {1, 2.5, 4}, {"0", "1", "0"}, {0, 3, 2});
        draw();
        EXPECT_EQ(litInRow(high, 0, width - 1), 0) << static_cast<int>(layout) << picture();
        EXPECT_TRUE(solidRow(low, 11, 39));
        logic(layout, {1, 2.5, 4}, {"0000", "1111", "0000"}, {0, 0xFFFFFFFFull, 2});
        draw();
        EXPECT_EQ(litInRow(high, 0, width - 1), 0) << static_cast<int>(layout);
    }
    std::string records;
    for (std::uint64_t p : {0ull, 7ull, 1ull}) {
        appendRaw(records, p);
        records += static_cast<char>(1);
    }
    curve({1, 2}, codes::data_interleaved_sparse_discrete, 1, 3, records);
    draw();

    // NaN x, one-sample buses, non-monotone x.
    monotony = qv3::derivedCurveFunction::monotony_none;
    bits({nan, 2, nan, 5}, "0101");
    draw();
    logic(eLogicLayout::sparse, {3}, {"0101"});
    draw();
    EXPECT_EQ(litInRow(low, 0, width - 1), 0);
    logic(eLogicLayout::parameterized, {5, nan, 1}, {"01", "10", "zz"});
    draw();
    curve({3, nan, 1}, codes::data_discrete, 1, 3, std::string{1, 0, 2});
    draw();
    monotony = qv3::derivedCurveFunction::monotony_increasing;

    // A logarithmic y axis: the low level, bus low rail and state 0 lie below the plot.
    y.flagLogAxis = true;
    y.updateScaleForLogAxis(0.1, 10, 0, height - 1);
    y.computeMinMaxUpdate(0, height - 1);
    bits(logicXs, "0101");
    draw();
    EXPECT_FALSE(inkSet().empty());
    logic(eLogicLayout::sparse, logicXs, {"0000", "0101", "1111", "0000"});
    draw();
    curve({1, 2, 3}, codes::data_discrete, 1, 3, std::string{0, 1, 0}, 0,
          curveStyle::symbol_circles);
    draw();
    EXPECT_FALSE(inkSet().empty());
}

}  // namespace plot_logic_drawing_test
