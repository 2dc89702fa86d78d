// The export table's rows: the merge of several sections' samples with their row indices
// and correspondence, tolerance, walking order, sweep matrices, algebraic curves, sweep
// value comparison and ordering, positioning, and the limits of the merge.
#include "wave_parser/export_grid/export_grid_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "../support/export_grid_test_support.h"
#include "wave_parser/expressions/language/waveform_expression_parser.h"

namespace export_grid_rows_test
{

using namespace qv3::curvePlotProperties;
using namespace qv3::derivedCurveFunction;
using exportGridSectionData::cSweepValue;
using exportGridTest::cGridCurves;
using exportGridTest::ref;
using qv3::cCurvePlotDataSection;

namespace
{

const double notANumber = std::numeric_limits<double>::quiet_NaN();

// A section with x (double seconds) and a double curve "v" of y.
cCurvePlotDataSection* section(cGridCurves& curves, const std::string& name,
                               const std::vector<double>& x, const std::vector<double>& y)
{
    cCurvePlotDataSection* s = curves.section(name);
    curves.addSweep(*s, "time", x);
    curves.addCurve(*s, "v", curves.type(data_double), y);
    return s;
}

// A table of curve 0 of every section, rows built.
void build(cExportGridData& grid, const std::vector<cCurvePlotDataSection*>& sections)
{
    for (cCurvePlotDataSection* s : sections)
        ASSERT_TRUE(grid.addCurveToPlotData(ref(s, 0), conversion_identity));
    static_cast<void>(grid.checkIfSparseModeChanged());
    ASSERT_TRUE(grid.handleAddedSectionData());
}

std::vector<double> column(cExportGridData& grid, unsigned col)
{
    std::vector<double> values;
    for (unsigned row = 0; row < grid.getNumberOfRows(); ++row)
        values.push_back(grid.getDoubleValueImpl(col, row));
    return values;
}

cSweepValue real(double value, value_monotony_type monotony = monotony_undetermined)
{
    cSweepValue v;
    v.sweepValueType = exportGridSectionData::sweep_value_real;
    v.realValue = value;
    v.monotony = monotony;
    return v;
}

}  // namespace

// x 0, 1, 2 and 1.5, 2, 3: five rows; each section's sample index and correspondence per
// row, and the cells they give.
TEST(ExportGridRows, TwoSectionsMerge)
{
    cGridCurves curves;
    cExportGridData grid;
    build(grid, {section(curves, "a", {0, 1, 2}, {10, 11, 12}),
                 section(curves, "b", {1.5, 2, 3}, {20, 21, 22})});
    ASSERT_EQ(grid.getNumberOfRows(), 5u);
    struct cRow
    {
        double x;
        std::int64_t indexA;
        bool correspondA;
        std::int64_t indexB;
        bool correspondB;
        double a;
        double b;
    };
    const std::vector<cRow> rows{
        {0.0, 0, true, -1, false, 10.0, notANumber}, {1.0, 1, true, -1, false, 11.0, notANumber},
        {1.5, 1, false, 0, true, 11.5, 20.0},        {2.0, 2, true, 1, true, 12.0, 21.0},
        {3.0, 2, false, 2, true, notANumber, 22.0},
    };
    for (unsigned r = 0; r < rows.size(); ++r) {
        const cRow& expected = rows[r];
        EXPECT_TRUE(grid.initializeCurrentRowIndex(r)) << r;
        const auto& a = grid.sectionData().front();
        const auto& b = grid.sectionData().back();
        EXPECT_EQ(a.getCurrentRowIndex(), expected.indexA) << r;
        EXPECT_EQ(a.getTmpSweepValuesCorrespond(), expected.correspondA) << r;
        EXPECT_EQ(b.getCurrentRowIndex(), expected.indexB) << r;
        EXPECT_EQ(b.getTmpSweepValuesCorrespond(), expected.correspondB) << r;
        EXPECT_EQ(grid.getDoubleValueImpl(0, r), expected.x) << r;
        const double va = grid.getDoubleValueImpl(1, r);
        const double vb = grid.getDoubleValueImpl(2, r);
        EXPECT_TRUE(std::isnan(expected.a) ? std::isnan(va) : va == expected.a) << r << " " << va;
        EXPECT_TRUE(std::isnan(expected.b) ? std::isnan(vb) : vb == expected.b) << r << " " << vb;
    }
}

// With the relative tolerance 0, 2.0 and 2.0000001 are two rows; with 1e-6 one.
TEST(ExportGridRows, Tolerance)
{
    for (const auto& [eps, rows] : std::vector<std::pair<double, unsigned>>{{0.0, 4}, {1e-6, 3}}) {
        cGridCurves curves;
        cExportGridData grid;
        grid.setTableCompareValuesRelEps(eps);
        build(grid, {section(curves, "a", {1, 2.0}, {1, 2}),
                     section(curves, "b", {2.0000001, 3}, {3, 4})});
        EXPECT_EQ(grid.getNumberOfRows(), rows) << eps;
        EXPECT_EQ(grid.checkIfEpsIsAcceptable(), eps == 0.0);
    }
}

// Decreasing x in every section: rows from the largest x down. Increasing and decreasing
// sections: the merged monotony is "none" and the merge walks upward.
TEST(ExportGridRows, WalkingOrder)
{
    {
        cGridCurves curves;
        cExportGridData grid;
        build(grid, {section(curves, "a", {2, 1, 0}, {1, 2, 3}),
                     section(curves, "b", {3, 2, 1.5}, {4, 5, 6})});
        EXPECT_EQ(grid.currentSweepValues()[0].monotony, monotony_strictly_decreasing);
        EXPECT_EQ(column(grid, 0), (std::vector<double>{3, 2, 1.5, 1, 0}));
    }
    {
        cGridCurves curves;
        cExportGridData grid;
        build(grid, {section(curves, "a", {0, 1, 2}, {1, 2, 3}),
                     section(curves, "b", {3, 2, 1.5}, {4, 5, 6})});
        EXPECT_EQ(grid.currentSweepValues()[0].monotony, monotony_none);
        EXPECT_EQ(column(grid, 0), (std::vector<double>{0, 1, 2, 3, 2, 1.5}));
    }
}

// A sweep matrix of 3 x 4 points with several sweep variables accepted: 12 rows, the x
// column changes every row, the other every 4 rows; the curve's cells in storage order.
TEST(ExportGridRows, SweepMatrix)
{
    cGridCurves curves;
    cCurvePlotDataSection* s = curves.section("m");
    curves.addSweep(*s, "temp", std::vector<double>{10, 20, 30});
    curves.addSweep(*s, "time", std::vector<double>{0, 1, 2, 3});
    std::vector<double> y(12);
    for (int i = 0; i < 12; ++i)
        y[i] = 100 + i;
    curves.addCurve(*s, "v", curves.type(data_double), y);
    qv3::cPostProcessCurveDescription reference(s, 0);
    reference.initForSweepMatrixIfNecessary();
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(reference, conversion_identity));
    ASSERT_EQ(grid.getNumberOfSweepVariables(), 2u);
    ASSERT_TRUE(grid.handleAddedSectionData());
    ASSERT_EQ(grid.getNumberOfRows(), 12u);
    EXPECT_EQ(grid.currentSweepValues()[0].rowDivisor, 4u);
    EXPECT_EQ(grid.currentSweepValues()[0].rowModulo, 3u);
    for (unsigned row = 0; row < 12; ++row) {
        EXPECT_EQ(grid.getDoubleValueImpl(0, row), 10.0 * (1 + row / 4)) << row;
        EXPECT_EQ(grid.getDoubleValueImpl(1, row), row % 4) << row;
        EXPECT_EQ(grid.getDoubleValueImpl(2, row), 100.0 + row) << row;
    }
    EXPECT_FALSE(grid.initializeCurrentRowIndex(12));
    std::uint64_t count = 0;
    std::uint64_t block = 0;
    ASSERT_TRUE(grid.sectionData().front().checkIfSimplifiedSortingIsPossible(0, count, block));
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(block, 4u);
}

// Sweep-matrix divisors follow the section's storage order whatever the column order: a
// permutation (B, A, x) of A (3 values), B (2 values), x (4 values).
TEST(ExportGridRows, SweepMatrixPermutation)
{
    cGridCurves curves;
    cCurvePlotDataSection* s = curves.section("m");
    curves.addSweep(*s, "A", std::vector<double>{0, 1, 2});
    curves.addSweep(*s, "B", std::vector<double>{10, 11});
    curves.addSweep(*s, "x", std::vector<double>{20, 21, 22, 23});
    curves.addCurve(*s, "v", curves.type(data_double), std::vector<double>(24, 1.0));
    qv3::cPostProcessCurveDescription reference(s, 0);
    reference.setCurve(s, 0, {1, 0, 2}, {0, 0, 0});
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(reference, conversion_identity));
    ASSERT_TRUE(grid.handleAddedSectionData());
    const auto& values = grid.currentSweepValues();
    EXPECT_EQ(values[0].rowDivisor, 4u);
    EXPECT_EQ(values[0].rowModulo, 2u);
    EXPECT_EQ(values[1].rowDivisor, 8u);
    EXPECT_EQ(values[1].rowModulo, 3u);
    // Section row 13: A[1], B[1], x[1].
    EXPECT_EQ(grid.getDoubleValueImpl(0, 13), 11.0);
    EXPECT_EQ(grid.getDoubleValueImpl(1, 13), 1.0);
    EXPECT_EQ(grid.getDoubleValueImpl(2, 13), 21.0);
}

// Correspondence of sweep values by kind: zero only to zero, NaN references to anything,
// NaN candidates not to zero, complex values imaginary part first, texts exactly, kind 0
// never.
TEST(ExportGridRows, Correspondence)
{
    const auto of = [](exportGridSectionData::sweep_value_type kind, double re, double im,
                       std::uint64_t integer, const std::string& text) {
        cSweepValue v;
        v.sweepValueType = kind;
        v.realValue = re;
        v.imagValue = im;
        v.integerValue = integer;
        v.stringValue = text;
        return v;
    };
    using namespace exportGridSectionData;
    struct cCase
    {
        cSweepValue reference;
        cSweepValue candidate;
        double eps;
        bool correspond;
    };
    const std::vector<cCase> cases{
        {of(sweep_value_real, 0, 0, 0, ""), of(sweep_value_real, 0, 0, 0, ""), 0.0, true},
        {of(sweep_value_real, 0, 0, 0, ""), of(sweep_value_real, 1e-300, 0, 0, ""), 0.99, false},
        {of(sweep_value_real, 0, 0, 0, ""), of(sweep_value_real, 1e-300, 0, 0, ""), 1.0, true},
        {of(sweep_value_real, notANumber, 0, 0, ""), of(sweep_value_real, 5, 0, 0, ""), 0.0, true},
        {of(sweep_value_real, 5, 0, 0, ""), of(sweep_value_real, notANumber, 0, 0, ""), 0.0, true},
        {of(sweep_value_real, 0, 0, 0, ""), of(sweep_value_real, notANumber, 0, 0, ""), 0.0, false},
        {of(sweep_value_date, 1, 0, 0, ""), of(sweep_value_date, 1.0000001, 0, 0, ""), 0.0, false},
        {of(sweep_value_date, 1, 0, 0, ""), of(sweep_value_date, 1.0000001, 0, 0, ""), 1e-6, true},
        {of(sweep_value_uint64, 0, 0, 20, ""), of(sweep_value_uint64, 0, 0, 15, ""), 0.0, false},
        {of(sweep_value_uint64, 0, 0, 15, ""), of(sweep_value_uint64, 0, 0, 20, ""), 0.5, true},
        {of(sweep_value_uint64, 0, 0, ~0ull, ""), of(sweep_value_uint64, 0, 0, 0, ""), 0.99, false},
        {of(sweep_value_complex, 1, 0, 0, ""), of(sweep_value_complex, 1, 0, 0, ""), 0.0, true},
        {of(sweep_value_complex, 1, 0, 0, ""), of(sweep_value_complex, 1, 2, 0, ""), 0.5, false},
        {of(sweep_value_string, 0, 0, 0, "ab"), of(sweep_value_string, 0, 0, 0, "ab"), 0.0, true},
        {of(sweep_value_string, 0, 0, 0, "ab"), of(sweep_value_string, 0, 0, 0, "abc"), 0.0, false},
        {of(sweep_value_undefined, 1, 0, 0, ""), of(sweep_value_undefined, 1, 0, 0, ""), 1.0,
         false},
    };
    const cExportGridSectionData<qv3::cPostProcessCurveDescription> record;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const cCase& test = cases[i];
        EXPECT_EQ(record.checkValuesCorrespond({test.reference}, {test.candidate}, test.eps),
                  test.correspond)
            << i;
    }
}

// Walking order: the smaller value first (the larger on decreasing columns), complex values
// by real then imaginary part, texts by bytes with a prefix first; NaN changes nothing.
TEST(ExportGridRows, WalkingOrderOfValues)
{
    const cExportGridSectionData<qv3::cPostProcessCurveDescription> record;
    std::vector<cSweepValue> current{real(2.0), real(2.0, monotony_strictly_decreasing), real(2.0),
                                     real(notANumber)};
    record.replaceIfSmaller(current, {real(1.0), real(1.0), real(notANumber), real(1.0)});
    EXPECT_EQ(current[0].realValue, 1.0);
    EXPECT_EQ(current[1].realValue, 2.0);
    EXPECT_EQ(current[2].realValue, 2.0);
    EXPECT_TRUE(std::isnan(current[3].realValue));
    record.replaceIfLarger(current, {real(5.0), real(0.5)});
    EXPECT_EQ(current[0].realValue, 5.0);
    EXPECT_EQ(current[1].realValue, 0.5);

    cSweepValue text;
    text.sweepValueType = exportGridSectionData::sweep_value_string;
    text.stringValue = "abc";
    std::vector<cSweepValue> texts{text};
    text.stringValue = "ab";
    record.replaceIfSmaller(texts, {text});
    EXPECT_EQ(texts[0].stringValue, "ab");
    text.stringValue = "\xe4";  // bytes compare unsigned: after "z"
    record.replaceIfLarger(texts, {text});
    EXPECT_EQ(texts[0].stringValue, "\xe4");

    cSweepValue complex;
    complex.sweepValueType = exportGridSectionData::sweep_value_complex;
    complex.realValue = 1;
    complex.imagValue = 5;
    std::vector<cSweepValue> complexes{complex};
    complex.imagValue = 2;
    record.replaceIfSmaller(complexes, {complex});
    EXPECT_EQ(complexes[0].imagValue, 2.0);
}

// A table of algebraic curves only samples them over its default x range (0 to 1 by 0.1
// at first); a range a curve's last sampling covers, a decreasing range and start = stop
// leave the values as they are.
TEST(ExportGridRows, AlgebraicCurves)
{
    cGridCurves curves;
    cCurvePlotDataSection* p = curves.section("alg");
    unsigned a = 0;
    unsigned b = 0;
    const auto define = [&](const std::string& text, unsigned& index) {
        qv3::cWaveformExpression expression;
        ASSERT_TRUE(qv3::cWaveformExpressionParser().parseString(text, expression));
        ASSERT_TRUE(p->defineOrUpdateAlgebraicCurve(curves.container, text, expression, index));
    };
    define("a = 2*x", a);
    define("b = x*x", b);
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(ref(p, a), conversion_identity));
    ASSERT_TRUE(grid.addCurveToPlotData(ref(p, b), conversion_identity));
    ASSERT_TRUE(grid.handleAddedSectionData());
    EXPECT_EQ(grid.currentSweepValues()[0].monotony, monotony_strictly_increasing);
    ASSERT_EQ(grid.getNumberOfRows(), 11u);
    EXPECT_NEAR(grid.getDoubleValueImpl(0, 10), 1.0, 1e-12);
    EXPECT_NEAR(grid.getDoubleValueImpl(1, 5), 1.0, 1e-12);
    EXPECT_NEAR(grid.getDoubleValueImpl(2, 5), 0.25, 1e-12);

    // Wider and coarser: sampled again over 0 to 2 by 0.5.
    grid.setDefaultValuesForAlgebraicCurves(0, 2, 0.5, false);
    ASSERT_TRUE(grid.handleAddedSectionData());
    EXPECT_EQ(column(grid, 0), (std::vector<double>{0, 0.5, 1, 1.5, 2}));
    EXPECT_EQ(column(grid, 2), (std::vector<double>{0, 0.25, 1, 2.25, 4}));

    // Covered by the last sampling, decreasing, or empty: the curves keep their values.
    for (const std::vector<double>& range :
         std::vector<std::vector<double>>{{0.5, 1.5, 0.5}, {1, 0, -0.25}, {2, 2, 0.1}}) {
        grid.setDefaultValuesForAlgebraicCurves(range[0], range[1], range[2], false);
        ASSERT_TRUE(grid.handleAddedSectionData());
        EXPECT_EQ(column(grid, 1), (std::vector<double>{0, 1, 2, 3, 4})) << range[0];
    }
}

// Positioning a table of several records at or beyond its rows answers false and leaves
// the records and the sweep values as they were.
TEST(ExportGridRows, PositioningPastTheEnd)
{
    cGridCurves curves;
    cExportGridData grid;
    build(grid, {section(curves, "a", {0, 1}, {1, 2}), section(curves, "b", {0.5}, {3})});
    ASSERT_EQ(grid.getNumberOfRows(), 3u);
    ASSERT_TRUE(grid.initializeCurrentRowIndex(1));
    const double x = grid.currentSweepValues()[0].realValue;
    const std::int64_t index = grid.sectionData().front().getCurrentRowIndex();
    EXPECT_FALSE(grid.initializeCurrentRowIndex(3));
    EXPECT_FALSE(grid.initializeCurrentRowIndex(~0u));
    EXPECT_EQ(grid.currentSweepValues()[0].realValue, x);
    EXPECT_EQ(grid.sectionData().front().getCurrentRowIndex(), index);
    EXPECT_EQ(grid.getDoubleValueImpl(1, 1), 1.5);
}

// Sweep values that never correspond (an int_32 x with a parameterized curve beside it)
// end the merge instead of repeating one row.
TEST(ExportGridRows, UndefinedKindEndsTheMerge)
{
    cGridCurves curves;
    cCurvePlotDataSection* s = curves.section("a");
    curves.addSweep(*s, "n", std::vector<std::int32_t>{1, 2, 3}, data_int_32);
    curves.addCurve(*s, "v", curves.type(data_double), std::vector<double>{1, 2, 3});
    cCurvePlotDataSection* p = curves.section("p");
    curves.addParameterized(*p, "pv", {1, 2}, {5, 6});
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(ref(s, 0), conversion_identity));
    ASSERT_TRUE(grid.addCurveToPlotData(ref(p, 0), conversion_identity));
    ASSERT_EQ(grid.sectionData().size(), 2u);
    static_cast<void>(grid.handleAddedSectionData());
    EXPECT_EQ(grid.getNumberOfRows(), 1u);
}

// Two records none of which can read its first sample (values not held): no rows.
TEST(ExportGridRows, NoFirstSample)
{
    cGridCurves curves;
    cCurvePlotDataSection* p = curves.section("p");
    const unsigned a = curves.addParameterized(*p, "a", {1, 2}, {5, 6});
    const unsigned b = curves.addParameterized(*p, "b", {1, 2}, {5, 6});
    for (unsigned i : {a, b}) {
        p->mVariables[i].freeStorage();
        p->mVariables[i].nbOfValues = 2;
    }
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(ref(p, a), conversion_identity));
    ASSERT_TRUE(grid.addCurveToPlotData(ref(p, b), conversion_identity));
    EXPECT_FALSE(grid.handleAddedSectionData());
    EXPECT_EQ(grid.getNumberOfRows(), 0u);
}

// A table that would pass 2^32 - 1 rows is refused with a message and has no rows.
TEST(ExportGridRows, RowLimit)
{
    for (const std::uint64_t count : {std::uint64_t{0xFFFFFFFFu}, std::uint64_t{0x100000000u}}) {
        cGridCurves curves;
        cCurvePlotDataSection* s = section(curves, "a", {0, 1, 2, 3}, {1, 2, 3, 4});
        // Value counts as recorded for a file, without the values.
        s->mSweepVariables[0].nbOfValues = count;
        s->mVariables[0].nbOfValues = count;
        cExportGridData grid;
        ASSERT_TRUE(grid.addCurveToPlotData(ref(s, 0), conversion_identity));
        static_cast<void>(grid.handleAddedSectionData());
        const bool refused = count > 0xFFFFFFFFu;
        EXPECT_EQ(grid.getNumberOfRows(), refused ? 0u : 0xFFFFFFFFu) << count;
        EXPECT_EQ(grid.errorMessage(),
                  refused ? "The table would have more than 4294967295 rows." : "")
            << count;
    }
}

}  // namespace export_grid_rows_test
