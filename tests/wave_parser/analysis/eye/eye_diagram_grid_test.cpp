// The eye diagram's density grid: the segment walks (what each cell receives, the right
// border, cells outside the grid), segments with non-finite or far-away ends, the drawn
// ranges of the sections, and a fold that comes out the same on any number of threads.
#include "wave_parser/analysis/eye/eye_diagram_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/core/qv_numbers.h"

namespace eye_diagram_grid_test
{

using qv3::cEyeDiagramAnalysis;
using qv3::cEyeDiagramAnalysisOptions;
using qv3::cEyeDiagramCurveData;

namespace
{

constexpr double eyeGridInf = std::numeric_limits<double>::infinity();

// A grid of bins X by bins Y cells, scale 1 and offset 0 on both axes.
struct cEyeGridFixture
{
    cEyeGridFixture(unsigned binsX, unsigned binsY)
    {
        options.setNumberOfBinsX(binsX);
        options.setNumberOfBinsY(binsY);
        options.setScaleX(1);
        options.setScaleY(1);
        record.binningVector.assign(static_cast<std::size_t>(binsX) * binsY, 0.0);
    }
    double cell(unsigned c, unsigned r) const
    {
        return record.binningVector[c + r * options.getNumberOfBinsX()];
    }
    double total() const
    {
        double sum = 0;
        for (const double v : record.binningVector)
            sum += v;
        return sum;
    }

    cEyeDiagramAnalysisOptions options;
    cEyeDiagramCurveData record;
};

struct cEyeCell
{
    unsigned column;
    unsigned row;
    double value;
};

struct cEyeWalkCase
{
    const char* name;
    double x1, y1, x2, y2;
    std::vector<cEyeCell> cells;  // every other cell stays 0
    bool overflow;
};

}  // namespace

// On an 8 x 4 grid: each segment adds its extent along its dominant axis, cell by cell; the
// right border sets overflow after the cells before it; cells left of, below or above the
// grid are dropped. Either direction of a segment gives the same cells.
TEST(EyeDiagramGrid, SegmentWalks)
{
    const std::vector<cEyeWalkCase> cases = {
        {"horizontal", 2.25, 0.5, 4.5, 0.5, {{2, 0, 0.75}, {3, 0, 1}, {4, 0, 0.5}}, false},
        {"inside one cell", 1.1, 0.5, 1.4, 0.5, {{1, 0, 0.3}}, false},
        {"both ends in column 0", -0.5, 0.5, 0.5, 0.5, {{0, 0, 1.0}}, false},
        {"vertical", 1.5, 0.25, 1.5, 2.5, {{1, 0, 0.75}, {1, 1, 1}, {1, 2, 0.5}}, false},
        // Flatter than a diagonal: inner column c takes the row at x1 + (c - 0) columns.
        {"x direction",
         0.5,
         0.5,
         3.5,
         1.5,
         {{0, 0, 0.5}, {1, 0, 1}, {2, 1, 1}, {3, 1, 0.5}},
         false},
        {"y direction",
         0.5,
         0.5,
         1.5,
         3.5,
         {{0, 0, 0.5}, {0, 1, 1}, {1, 2, 1}, {1, 3, 0.5}},
         false},
        {"zero length", 2.5, 1.5, 2.5, 1.5, {}, false},
        {"reaches column bins X", 6.5, 0.5, 9.5, 0.5, {{6, 0, 0.5}, {7, 0, 1}}, true},
        {"above the grid", 1.5, 4.5, 5.5, 4.5, {}, false},
        {"above and beyond the border", 9.5, 5.5, 9.5, 6.5, {}, true},
        {"below the grid", 1.5, -1.5, 5.5, -1.5, {}, false},
        {"below and beyond the border", 9.5, -1.5, 12.5, -1.5, {}, false},
        {"left of the grid", -3.5, 0.5, -1.5, 0.5, {}, false},
        // Ends within (-1, 0), which truncates into column 0, after coming from further left:
        // no negative part is added to column 0.
        {"ends just left of column 0", -1.5, 0.5, -0.5, 0.5, {}, false},
        {"steep into the border", 7.5, 0.5, 8.5, 3.5, {{7, 0, 0.5}, {7, 1, 1}}, true},
    };
    for (const cEyeWalkCase& c : cases) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reversed ? " reversed" : ""));
            cEyeGridFixture f(8, 4);
            cEyeDiagramAnalysis analysis(f.options, f.record);
            bool overflow = false;
            if (reversed)
                analysis.plotLineToBinningVector(c.x2, c.y2, c.x1, c.y1, overflow);
            else
                analysis.plotLineToBinningVector(c.x1, c.y1, c.x2, c.y2, overflow);
            std::vector<double> expected(f.record.binningVector.size(), 0.0);
            for (const cEyeCell& cell : c.cells)
                expected[cell.column + 8 * cell.row] = cell.value;
            for (std::size_t i = 0; i < expected.size(); ++i)
                EXPECT_NEAR(f.record.binningVector[i], expected[i], 1e-12)
                    << "cell " << i % 8 << "," << i / 8;
            EXPECT_EQ(overflow, c.overflow);
        }
    }
}

// The point rule and the variants called directly: negative column or row nothing, column
// bins X overflow, other cells added; an index past the grid is dropped.
TEST(EyeDiagramGrid, PointsAndVariants)
{
    cEyeGridFixture f(8, 4);
    cEyeDiagramAnalysis analysis(f.options, f.record);
    bool overflow = false;
    analysis.plotPointToBinningVector(-1, 0, 5, overflow);
    analysis.plotPointToBinningVector(0, -1, 5, overflow);
    analysis.plotPointToBinningVector(2, 4, 5, overflow);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(f.total(), 0);
    analysis.plotPointToBinningVector(8, 0, 5, overflow);
    EXPECT_TRUE(overflow);
    overflow = false;
    analysis.plotPointToBinningVector(3, 2, 0.25, overflow);
    analysis.plotToBinningVector(3 + 2 * 8, 0.5);
    analysis.plotToBinningVector(32, 7);
    EXPECT_EQ(f.cell(3, 2), 0.75);
    EXPECT_EQ(f.total(), 0.75);
    // The variants with their unused coordinate.
    analysis.plotLineToBinningVectorHorizontal(2.25, 1.5, 4.5, 99, overflow);
    analysis.plotLineToBinningVectorVertical(5.5, 0.25, 99, 2.5, overflow);
    analysis.plotLineToBinningVectorInXDirection(0.5, 0.5, 3.5, 1.5, 3, 1, overflow);
    analysis.plotLineToBinningVectorInYDirection(6.5, 0.5, 7.5, 3.5, 1, 3, overflow);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(f.cell(2, 1), 0.75 + 1);  // horizontal and x direction
    EXPECT_EQ(f.cell(5, 0), 0.75);
    EXPECT_EQ(f.cell(7, 3), 0.5);
    EXPECT_NEAR(f.total(), 0.75 + 2.25 + 2.25 + 3 + 3, 1e-12);
}

// A NaN or infinite end draws nothing and a far-away end is clipped to the grid: the walks
// stay within the grid's width or height whatever the segment (a segment to 1e300 would
// otherwise walk more cells than exist).
TEST(EyeDiagramGrid, NonFiniteAndFarSegments)
{
    const double nan = qv3::notANumber;
    cEyeGridFixture f(8, 4);
    cEyeDiagramAnalysis analysis(f.options, f.record);
    bool overflow = false;
    for (const double bad : {nan, eyeGridInf, -eyeGridInf}) {
        analysis.plotLineToBinningVector(1.5, 0.5, bad, 0.5, overflow);
        analysis.plotLineToBinningVector(1.5, bad, 3.5, 0.5, overflow);
        analysis.plotLineToBinningVector(bad, bad, bad, bad, overflow);
        analysis.plotLineToBinningVectorVertical(1.5, 0.5, 0, bad, overflow);
        analysis.plotLineToBinningVectorHorizontal(bad, 0.5, 3.5, 0, overflow);
    }
    EXPECT_FALSE(overflow);
    EXPECT_EQ(f.total(), 0);

    // Up to 1e300: the rows inside the grid, nothing above.
    analysis.plotLineToBinningVector(1.5, 0.5, 1.5, 1e300, overflow);
    EXPECT_EQ(f.cell(1, 0), 0.5);
    EXPECT_EQ(f.cell(1, 3), 1);
    EXPECT_EQ(f.total(), 3.5);
    // Across the whole grid from -1e300 to 1e300: every column once, then the border.
    analysis.plotLineToBinningVector(-1e300, 2.5, 1e300, 2.5, overflow);
    EXPECT_TRUE(overflow);
    for (unsigned c = 0; c < 8; ++c)
        EXPECT_EQ(f.cell(c, 2), c == 1 ? 2 : 1) << c;
    // A steep line from far below to far above, through column 3 at row 2: rows 0 to 3.
    f.record.binningVector.assign(32, 0.0);
    overflow = false;
    analysis.plotLineToBinningVector(3.5 - 1e-290, -1e300, 3.5 + 1e-290, 1e300, overflow);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(f.total(), 4);
    for (unsigned r = 0; r < 4; ++r)
        EXPECT_EQ(f.cell(3, r), 1) << r;
    // An unsized grid receives nothing.
    f.record.binningVector.clear();
    analysis.plotLineToBinningVector(-1e300, 0.5, 1e300, 0.5, overflow);
    EXPECT_TRUE(f.record.binningVector.empty());
}

// A NaN sample breaks the polyline: the segments into and out of it are not drawn, the rest
// is. Drawing stops at the restricted interval's end (raw x) and at the right border.
TEST(EyeDiagramGrid, PolylineBreaksAndStops)
{
    const double nan = qv3::notANumber;
    const std::vector<double> x = {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5};
    const std::vector<double> y = {0.5, 0.5, nan, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    cEyeGridFixture f(8, 1);
    cEyeDiagramAnalysis analysis(f.options, f.record);
    analysis.plotCurveToBinningVector(x.data(), y.data(), 1, 0, 10, 0.0);
    const std::vector<double> expected = {0.5, 0.5, 0, 0.5, 1, 1, 1, 1};
    EXPECT_EQ(f.record.binningVector, expected);

    // The same samples from 10 onwards, x and y interleaved (step 2), restricted to x <= 4.5.
    std::vector<float> pairs;
    for (std::size_t i = 0; i < x.size(); ++i) {
        pairs.push_back(static_cast<float>(x[i] + 10));
        pairs.push_back(static_cast<float>(y[i]));
    }
    std::vector<float> xs;
    for (std::size_t i = 0; i < x.size(); ++i)
        xs.push_back(static_cast<float>(x[i] + 10));
    f.record.binningVector.assign(8, 0.0);
    f.options.restrictToInterval(0, 14.5);
    analysis.plotCurveToBinningVector(xs.data(), pairs.data() + 1, 2, 0, 10, 10.0);
    const std::vector<double> restricted = {0.5, 0.5, 0, 0.5, 0.5, 0, 0, 0};
    EXPECT_EQ(f.record.binningVector, restricted);
}

namespace
{

// Samples at x = 0 .. 44 with y 0.5, on a grid of 64 columns and one row; the current curve's
// sections start at samples 10, 20, 30 (at x 10, 20, 30) and close at 40. Column c then
// counts the sections drawn over [c, c + 1).
std::vector<double> eyeDrawnColumns(double shown, unsigned mode)
{
    cEyeGridFixture f(64, 1);
    f.options.setNumberShownIntervals(shown);
    f.options.setTriggerMode(mode);
    f.record.setCurrentCurveIndex(0);
    f.record.curves[0].sections = {{10, 10.0}, {20, 20.0}, {30, 30.0}, {40, 40.0}};
    std::vector<double> x(45);
    std::vector<double> y(45, 0.5);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<double>(i);
    cEyeDiagramAnalysis analysis(f.options, f.record);
    EXPECT_TRUE(analysis.computeBinning(x.data(), y.data(), 1, 45));
    return f.record.binningVector;
}

std::vector<double> eyeCounts(std::initializer_list<std::pair<unsigned, double>> runs)
{
    std::vector<double> counts;
    for (const auto& [length, value] : runs)
        counts.insert(counts.end(), length, value);
    counts.resize(64, 0.0);
    return counts;
}

}  // namespace

// Two shown intervals in period mode: section 10 over samples 9 .. 30, section 20 over 19 ..
// 39 (the closing index ends it), section 30 over 29 .. 39; the segment entering a section
// lies left of the grid. In a synchronisation mode every section runs to the closing index.
// Less than one shown interval counts as one.
TEST(EyeDiagramGrid, SectionsDrawnOverShownIntervals)
{
    EXPECT_EQ(eyeDrawnColumns(2, 1), eyeCounts({{9, 3}, {10, 2}, {1, 1}}));
    EXPECT_EQ(eyeDrawnColumns(2, 8), eyeCounts({{9, 3}, {10, 2}, {10, 1}}));
    EXPECT_EQ(eyeDrawnColumns(1, 1), eyeCounts({{9, 3}, {1, 2}}));
    for (const double fewer : {0.5, 0.0, -3.0, qv3::notANumber})
        EXPECT_EQ(eyeDrawnColumns(fewer, 1), eyeDrawnColumns(1, 1)) << fewer;
}

// Refusals and the empty cases: no bins, a grid whose scale places nothing, no data; no
// sections at all is a success that draws nothing.
TEST(EyeDiagramGrid, BinningRefusals)
{
    const std::vector<double> x = {0, 1, 2, 3};
    const std::vector<double> y = {0.5, 0.5, 0.5, 0.5};
    {
        cEyeGridFixture f(8, 1);
        cEyeDiagramAnalysis analysis(f.options, f.record);
        f.record.setCurrentCurveIndex(0);
        EXPECT_TRUE(analysis.computeBinning(x.data(), y.data(), 1, 4));
        f.record.curves[0].sections = {{0, 0.0}, {4, 4.0}};
        EXPECT_FALSE(analysis.computeBinning(x.data(), static_cast<const double*>(nullptr), 1, 4));
        EXPECT_FALSE(analysis.computeBinning(x.data(), y.data(), 0, 4));
        EXPECT_EQ(f.total(), 0);
        EXPECT_TRUE(analysis.computeBinning(x.data(), y.data(), 1, 4));
        EXPECT_EQ(f.total(), 3);
    }
    for (const unsigned bins : {0u, 1u}) {
        cEyeGridFixture f(bins, 1 - bins);
        cEyeDiagramAnalysis analysis(f.options, f.record);
        f.record.setCurrentCurveIndex(0);
        EXPECT_FALSE(analysis.computeBinning(x.data(), y.data(), 1, 4));
    }
    for (const double scale : {0.0, -1.0, qv3::notANumber, eyeGridInf}) {
        cEyeGridFixture f(8, 1);
        f.options.setScaleX(scale);
        f.record.setCurrentCurveIndex(0);
        f.record.curves[0].sections = {{0, 0.0}, {4, 4.0}};
        cEyeDiagramAnalysis analysis(f.options, f.record);
        EXPECT_FALSE(analysis.computeBinning(x.data(), y.data(), 1, 4)) << scale;
    }
}

// The traversal range of one bit interval and the integer offset: a width of no columns
// gives offset 0 instead of a division by zero.
TEST(EyeDiagramGrid, TraversalAndIntegerOffset)
{
    cEyeGridFixture f(100, 10);
    f.options.setTimeInterval(40);
    f.options.setNumberShownIntervals(2);
    cEyeDiagramAnalysis analysis(f.options, f.record);
    int first = -1;
    int last = -1;
    analysis.computeMinMaxXForTraversal(first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);  // maxX is 0 before computeMinMaxXY
    EXPECT_EQ(analysis.computeIntegerOffset(17), 0);
    analysis.computeMinMaxXY();
    EXPECT_EQ(analysis.minX, 0);
    EXPECT_EQ(analysis.maxX, 80);
    analysis.computeMinMaxXForTraversal(first, last);
    EXPECT_EQ(last, 40);
    EXPECT_EQ(analysis.computeIntegerOffset(17), 40);
    EXPECT_EQ(analysis.computeIntegerOffset(85), 120);
    f.options.setTriggerMode(4);
    analysis.computeMinMaxXForTraversal(first, last);
    EXPECT_EQ(last, 80);
    // Offsets and intervals beyond the range of a column stay within it.
    f.options.setOffsetX(-1e300);
    f.options.setTimeInterval(eyeGridInf);
    analysis.computeMinMaxXY();
    analysis.computeMinMaxXForTraversal(first, last);
    EXPECT_EQ(first, 99);
    EXPECT_EQ(last, 99);
}

// A long curve folds in blocks on several threads; the grid is the same, to the last bit,
// for any number of threads.
TEST(EyeDiagramGrid, SameGridOnAnyNumberOfThreads)
{
    const unsigned count = 400000;
    std::vector<double> x(count);
    std::vector<float> y(count);
    std::uint64_t state = 12345;
    for (unsigned i = 0; i < count; ++i) {
        x[i] = i * 0.125;
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const double noise = static_cast<double>(state >> 40) / (1ull << 24) - 0.5;
        y[i] = static_cast<float>(((i / 8) % 3 == 0 ? 1.0 : 0.0) + 0.1 * noise);
    }
    std::vector<double> reference;
    for (const unsigned threads : {1u, 2u, 3u, 8u}) {
        cEyeDiagramAnalysisOptions options;
        options.setNumberOfBinsX(40);
        options.setNumberOfBinsY(24);
        options.setTimeInterval(1);
        options.setTriggerMode(1);
        options.setScaleX(20);
        options.setScaleY(16);
        options.setOffsetY(-0.25);
        cEyeDiagramCurveData record;
        record.binningVector.assign(40 * 24, 0.0);
        record.setCurrentCurveIndex(0);
        cEyeDiagramAnalysis analysis(options, record);
        analysis.setNumberOfThreads(threads);
        ASSERT_TRUE(analysis.computeEyeDiagram(x.data(), y.data(), 1, count, 0.0, 1.0))
            << analysis.message;
        if (reference.empty()) {
            reference = record.binningVector;
            double total = 0;
            for (const double v : reference)
                total += v;
            EXPECT_GT(total, 1e6);
        } else {
            EXPECT_EQ(std::memcmp(reference.data(), record.binningVector.data(),
                                  reference.size() * sizeof(double)),
                      0)
                << threads << " threads";
        }
    }
}

}  // namespace eye_diagram_grid_test
