// The export table's admission of curves: sweep columns from the first curve, refusals with
// their messages and copy failure flags, duplicates and views, records of parameterized
// curves, removal of columns and the sparse mask of logic sections.
#include "wave_parser/export_grid/export_grid_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../support/export_grid_test_support.h"

namespace export_grid_admission_test
{

using namespace qv3::curvePlotProperties;
using namespace qv3::derivedCurveFunction;
using exportGridTest::cGridCurves;
using exportGridTest::ref;
using qv3::cCurvePlotDataSection;

namespace
{

const std::vector<double> x3{0.0, 1.0, 2.0};
const std::vector<double> y3{10.0, 11.0, 12.0};

// A section with x (double seconds) and one double curve "v".
cCurvePlotDataSection* plainSection(cGridCurves& curves, const std::string& name,
                                    const std::vector<double>& x = x3)
{
    cCurvePlotDataSection* s = curves.section(name);
    curves.addSweep(*s, "time", x);
    curves.addCurve(*s, "v", curves.type(data_double), std::vector<double>(x.size(), 1.0));
    return s;
}

// A sweep matrix of 3 x 4 points over "temp" and "time", with one curve of 12 values.
cCurvePlotDataSection* matrixSection(cGridCurves& curves, const std::string& name)
{
    cCurvePlotDataSection* s = curves.section(name);
    curves.addSweep(*s, "temp", std::vector<double>{10, 20, 30});
    curves.addSweep(*s, "time", std::vector<double>{0, 1, 2, 3});
    std::vector<double> y(12);
    for (int i = 0; i < 12; ++i)
        y[i] = i;
    curves.addCurve(*s, "v", curves.type(data_double), y);
    return s;
}

qv3::cPostProcessCurveDescription matrixRef(cCurvePlotDataSection* s, unsigned index)
{
    qv3::cPostProcessCurveDescription r(s, index);
    r.initForSweepMatrixIfNecessary();
    return r;
}

struct cFlags
{
    bool dataType;
    bool x;
    bool nbSweep;
};

void expectFlags(const cExportGridData& grid, cFlags flags, const std::string& label)
{
    EXPECT_EQ(grid.getFlagIncompatDataType(), flags.dataType) << label;
    EXPECT_EQ(grid.getFlagIncompatX(), flags.x) << label;
    EXPECT_EQ(grid.getFlagIncompatNbSweepVariables(), flags.nbSweep) << label;
}

}  // namespace

// A fresh table: the settings' defaults and no columns.
TEST(ExportGridAdmission, Defaults)
{
    cExportGridData grid;
    EXPECT_EQ(grid.getDefaultXStart(), 0.0);
    EXPECT_EQ(grid.getDefaultXStop(), 1.0);
    EXPECT_EQ(grid.getDefaultXStep(), 0.1);
    EXPECT_TRUE(grid.getFlagCheckIfCurveAlreadyExists());
    EXPECT_TRUE(grid.getFlagAcceptSeveralSweepVariables());
    EXPECT_TRUE(grid.getInterpolateMissingValues());
    EXPECT_EQ(grid.getTableComplexCurveRepresentation(), conversion_identity);
    EXPECT_EQ(grid.getPrecision(), 5u);
    EXPECT_FALSE(grid.getFlagScientific());
    EXPECT_TRUE(grid.getFlagUseLocalTime());
    EXPECT_EQ(static_cast<unsigned>(grid.getGlobalDigitalBusType()), 12u);
    EXPECT_TRUE(grid.checkIsEmpty());
    EXPECT_EQ(grid.getNumberOfColumns(), 0u);
    EXPECT_EQ(grid.getNumberOfRows(), 0u);
    EXPECT_TRUE(grid.handleAddedSectionData());
}

// Refusals, table by table: the first curves make the sweep columns, the last one is refused
// with its message and flags.
TEST(ExportGridAdmission, Refusals)
{
    struct cCase
    {
        std::string name;
        // Adds the accepted curves and returns the refused one.
        qv3::cPostProcessCurveDescription (*setUp)(cGridCurves&, cExportGridData&);
        std::string message;
        cFlags flags;
    };
    const std::vector<cCase> cases{
        {"second section with two sweep columns",
         [](cGridCurves& c, cExportGridData& g) {
             EXPECT_TRUE(
                 g.addCurveToPlotData(matrixRef(matrixSection(c, "a"), 0), conversion_identity));
             return matrixRef(matrixSection(c, "b"), 0);
         },
         "",
         {false, false, false}},
        {"parameterized curve with two sweep columns",
         [](cGridCurves& c, cExportGridData& g) {
             EXPECT_TRUE(
                 g.addCurveToPlotData(matrixRef(matrixSection(c, "a"), 0), conversion_identity));
             cCurvePlotDataSection* p = c.section("p");
             return ref(p, c.addParameterized(*p, "pv", x3, y3));
         },
         "Incompatible number of sweep curves.",
         {false, false, false}},
        {"complex x against a real column",
         [](cGridCurves& c, cExportGridData& g) {
             EXPECT_TRUE(g.addCurveToPlotData(ref(plainSection(c, "a"), 0), conversion_identity));
             cCurvePlotDataSection* s = c.section("b");
             c.addSweep(*s, "freq", std::vector<qv3::double_complex>{{1, 0}, {2, 0}},
                        data_double_complex);
             return ref(s, c.addCurve(*s, "v", c.type(data_double), std::vector<double>{1, 2}));
         },
         "Incompatible x-axis data types.",
         {true, true, false}},
        {"int_32 x: another section",
         [](cGridCurves& c, cExportGridData& g) {
             cCurvePlotDataSection* s = c.section("a");
             c.addSweep(*s, "n", std::vector<std::int32_t>{1, 2, 3}, data_int_32);
             c.addCurve(*s, "v", c.type(data_double), y3);
             EXPECT_TRUE(g.addCurveToPlotData(ref(s, 0), conversion_identity));
             cCurvePlotDataSection* t = c.section("b");
             c.addSweep(*t, "n", std::vector<std::int32_t>{1, 2, 3}, data_int_32);
             return ref(t, c.addCurve(*t, "w", c.type(data_double), y3));
         },
         "Incompatible x-axis data types.",
         {true, true, false}},
        {"int_32 x: the same section",
         [](cGridCurves& c, cExportGridData& g) {
             cCurvePlotDataSection* s = c.section("a");
             c.addSweep(*s, "n", std::vector<std::int32_t>{1, 2, 3}, data_int_32);
             c.addCurve(*s, "v", c.type(data_double), y3);
             c.addCurve(*s, "w", c.type(data_double), y3);
             EXPECT_TRUE(g.addCurveToPlotData(ref(s, 0), conversion_identity));
             return ref(s, 1);
         },
         "Incompatible x-axis data types.",
         {true, true, false}},
        {"x unit differs",
         [](cGridCurves& c, cExportGridData& g) {
             EXPECT_TRUE(g.addCurveToPlotData(ref(plainSection(c, "a"), 0), conversion_identity));
             cCurvePlotDataSection* s = c.section("b");
             c.addSweep(*s, "freq", x3, data_double, qv3::curvePlotDataType::unit_herz);
             return ref(s, c.addCurve(*s, "v", c.type(data_double), y3));
         },
         "",
         {false, true, false}},
        {"parameterized x unit differs",
         [](cGridCurves& c, cExportGridData& g) {
             EXPECT_TRUE(g.addCurveToPlotData(ref(plainSection(c, "a"), 0), conversion_identity));
             cCurvePlotDataSection* p = c.section("p");
             return ref(p, c.addParameterized(*p, "pv", x3, y3, qv3::curvePlotDataType::unit_volt));
         },
         "",
         {false, true, false}},
        {"one sweep column against a sweep matrix",
         [](cGridCurves& c, cExportGridData& g) {
             EXPECT_TRUE(g.addCurveToPlotData(ref(plainSection(c, "a"), 0), conversion_identity));
             return matrixRef(matrixSection(c, "b"), 0);
         },
         "",
         {false, false, true}},
    };
    for (const cCase& test : cases) {
        cGridCurves curves;
        cExportGridData grid;
        const qv3::cPostProcessCurveDescription refused = test.setUp(curves, grid);
        const unsigned columns = grid.getNumberOfColumns();
        EXPECT_FALSE(grid.addCurveToPlotData(refused, conversion_identity)) << test.name;
        EXPECT_EQ(grid.errorMessage(), test.message) << test.name;
        expectFlags(grid, test.flags, test.name);
        EXPECT_EQ(grid.getNumberOfColumns(), columns) << test.name;
        grid.resetCopyFailureFlags();
        expectFlags(grid, {false, false, false}, test.name);
    }
}

// Float x and then double x of the same unit share the sweep column; the rows are their
// union.
TEST(ExportGridAdmission, FloatThenDoubleX)
{
    cGridCurves curves;
    cCurvePlotDataSection* a = curves.section("a");
    curves.addSweep(*a, "time", std::vector<float>{0.0f, 1.0f}, data_float);
    curves.addCurve(*a, "v", curves.type(data_double), std::vector<double>{1, 2});
    cCurvePlotDataSection* b = plainSection(curves, "b", {0.5, 1.0});
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(ref(a, 0), conversion_identity));
    ASSERT_TRUE(grid.addCurveToPlotData(ref(b, 0), conversion_identity));
    EXPECT_EQ(grid.errorMessage(), "");
    EXPECT_EQ(grid.getNumberOfSweepVariables(), 1u);
    EXPECT_EQ(grid.getNumberOfColumns(), 3u);
    EXPECT_EQ(grid.currentSweepValues()[0].sweepValueType, exportGridSectionData::sweep_value_real);
    ASSERT_TRUE(grid.handleAddedSectionData());
    ASSERT_EQ(grid.getNumberOfRows(), 3u);
    const std::vector<double> expected{0.0, 0.5, 1.0};
    for (unsigned row = 0; row < 3; ++row)
        EXPECT_EQ(grid.getDoubleValueImpl(0, row), expected[row]);
}

// An int_32 x makes a sweep column of kind 0: its cells are empty texts of real value 0,
// while the curve's cells still read.
TEST(ExportGridAdmission, IntegerXIsUndefinedKind)
{
    cGridCurves curves;
    cCurvePlotDataSection* s = curves.section("a");
    curves.addSweep(*s, "n", std::vector<std::int32_t>{4, 5, 6}, data_int_32);
    curves.addCurve(*s, "v", curves.type(data_double), y3);
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(ref(s, 0), conversion_identity));
    EXPECT_EQ(grid.currentSweepValues()[0].sweepValueType,
              exportGridSectionData::sweep_value_undefined);
    ASSERT_TRUE(grid.handleAddedSectionData());
    ASSERT_EQ(grid.getNumberOfRows(), 3u);
    for (unsigned row = 0; row < 3; ++row) {
        EXPECT_EQ(grid.getValueImpl(0, row), "");
        EXPECT_EQ(grid.getDoubleValueImpl(0, row), 0.0);
        EXPECT_EQ(grid.getDoubleValueImpl(1, row), y3[row]);
    }
}

// The same curve twice with the same view is one column (true both times); the real and
// the imaginary view of a complex curve are two.
TEST(ExportGridAdmission, DuplicatesAndViews)
{
    cGridCurves curves;
    cCurvePlotDataSection* s = plainSection(curves, "a");
    const unsigned c = curves.addCurve(*s, "c", curves.type(data_double_complex),
                                       std::vector<qv3::double_complex>{{1, 2}, {3, 4}, {5, 6}});
    cExportGridData grid;
    EXPECT_TRUE(grid.addCurveToPlotData(ref(s, 0), conversion_identity));
    EXPECT_TRUE(grid.addCurveToPlotData(ref(s, 0), conversion_identity));
    EXPECT_EQ(grid.getNumberOfOrdinaryVariables(), 1u);
    // A real curve's view becomes 0, so other views of it are the same column.
    EXPECT_TRUE(grid.addCurveToPlotData(ref(s, 0), conversion_real));
    EXPECT_EQ(grid.getNumberOfOrdinaryVariables(), 1u);
    EXPECT_TRUE(grid.addCurveToPlotData(ref(s, c), conversion_real));
    EXPECT_TRUE(grid.addCurveToPlotData(ref(s, c), conversion_imaginary));
    EXPECT_TRUE(grid.addCurveToPlotData(ref(s, c), conversion_imaginary));
    EXPECT_EQ(grid.getNumberOfOrdinaryVariables(), 3u);
    EXPECT_EQ(grid.sectionData().size(), 1u);
    // View 0 of a complex curve is the table's representation (2 by default).
    EXPECT_TRUE(grid.addCurveToPlotData(ref(s, c), conversion_own_values));
    ASSERT_EQ(grid.getNumberOfOrdinaryVariables(), 4u);
    complex_data_conversion_type view = conversion_none;
    ASSERT_NE(grid.sectionData().front().getDescPtrFromCurveIndex(3, view), nullptr);
    EXPECT_EQ(view, conversion_identity);
}

// With several sweep variables not accepted, a second curve of the section whose x is
// another sweep variable is refused.
TEST(ExportGridAdmission, IncompatibleXVariable)
{
    cGridCurves curves;
    cCurvePlotDataSection* s = matrixSection(curves, "a");
    curves.addCurve(*s, "w", curves.type(data_double), std::vector<double>(12, 1.0));
    cExportGridData grid;
    grid.setFlagAcceptSeveralSweepVariables(false);
    qv3::cPostProcessCurveDescription first(s, 0);
    first.setCurve(s, 0, {0, 1}, {0, 0});
    ASSERT_TRUE(grid.addCurveToPlotData(first, conversion_identity));
    EXPECT_EQ(grid.getNumberOfSweepVariables(), 1u);
    qv3::cPostProcessCurveDescription sameX(s, 1);
    sameX.setCurve(s, 1, {0, 1}, {2, 0});
    EXPECT_TRUE(grid.addCurveToPlotData(sameX, conversion_identity));
    qv3::cPostProcessCurveDescription otherX(s, 1);
    otherX.setCurve(s, 1, {1, 0}, {0, 0});
    EXPECT_FALSE(grid.addCurveToPlotData(otherX, conversion_identity));
    EXPECT_EQ(grid.errorMessage(), "Incompatible x-axis variable.");
    EXPECT_EQ(grid.getNumberOfOrdinaryVariables(), 2u);
}

// Every parameterized curve has a record of its own, also two of one section; their rows
// are merged.
TEST(ExportGridAdmission, ParameterizedCurvesOwnRecords)
{
    cGridCurves curves;
    cCurvePlotDataSection* p = curves.section("p");
    const unsigned first = curves.addParameterized(*p, "a", {0, 1, 2}, {10, 11, 12});
    const unsigned second = curves.addParameterized(*p, "b", {0.5, 1}, {20, 21});
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(ref(p, first), conversion_identity));
    ASSERT_TRUE(grid.addCurveToPlotData(ref(p, second), conversion_identity));
    EXPECT_TRUE(grid.addCurveToPlotData(ref(p, first), conversion_identity));
    EXPECT_EQ(grid.sectionData().size(), 2u);
    EXPECT_EQ(grid.getNumberOfColumns(), 3u);
    EXPECT_EQ(grid.currentSweepValues()[0].unit, qv3::curvePlotDataType::unit_second);
    ASSERT_TRUE(grid.handleAddedSectionData());
    EXPECT_EQ(grid.getNumberOfRows(), 4u);
    EXPECT_EQ(grid.getDoubleValueImpl(0, 1), 0.5);
    EXPECT_EQ(grid.getDoubleValueImpl(2, 2), 21.0);
    EXPECT_TRUE(std::isnan(grid.getDoubleValueImpl(2, 3)));  // after b's last sample
}

// Removing one of two curves of a record keeps the rows; removing a record's last curve
// rebuilds them from the others; removing the last curve of all clears the table.
TEST(ExportGridAdmission, Removal)
{
    cGridCurves curves;
    cCurvePlotDataSection* a = plainSection(curves, "a");
    curves.addCurve(*a, "w", curves.type(data_double), std::vector<double>{5, 6, 7});
    cCurvePlotDataSection* b = plainSection(curves, "b", {1.5, 2.0, 3.0});
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(ref(a, 0), conversion_identity));
    ASSERT_TRUE(grid.addCurveToPlotData(ref(a, 1), conversion_identity));
    ASSERT_TRUE(grid.addCurveToPlotData(ref(b, 0), conversion_identity));
    ASSERT_TRUE(grid.handleAddedSectionData());
    ASSERT_EQ(grid.getNumberOfRows(), 5u);

    EXPECT_FALSE(grid.removeCurveImpl(0));  // a sweep column
    EXPECT_FALSE(grid.removeCurveImpl(4));  // beyond the columns
    EXPECT_FALSE(grid.removeCurveImpl(1));  // v of a; w stays
    EXPECT_EQ(grid.getNumberOfRows(), 5u);
    ASSERT_EQ(grid.getNumberOfColumns(), 3u);
    EXPECT_EQ(grid.colToCurveMap()[0].second, 0u);
    EXPECT_EQ(grid.getDescPtrFromColIndex(1)->curveIndex, 1u);
    EXPECT_EQ(grid.getDoubleValueImpl(1, 0), 5.0);

    EXPECT_TRUE(grid.removeCurveImpl(2));  // the last curve of b
    EXPECT_EQ(grid.sectionData().size(), 1u);
    EXPECT_EQ(grid.getNumberOfRows(), 3u);
    EXPECT_EQ(grid.getDoubleValueImpl(0, 2), 2.0);
    EXPECT_EQ(grid.getDoubleValueImpl(1, 2), 7.0);

    EXPECT_FALSE(grid.removeCurveImpl(1));
    EXPECT_TRUE(grid.sectionData().empty());
    EXPECT_EQ(grid.getNumberOfColumns(), 0u);
    EXPECT_EQ(grid.getNumberOfRows(), 0u);
}

// A sparse logic section: records at x indices 3, 7 and 7 mark two bits and give two rows
// at those x values; a curve that is not sparse switches sparse mode off.
TEST(ExportGridAdmission, SparseMask)
{
    cGridCurves curves;
    cCurvePlotDataSection* s = curves.section("logic");
    std::vector<double> x(10);
    for (int i = 0; i < 10; ++i)
        x[i] = 0.5 * i;
    curves.addSweep(*s, "time", x);
    // Sparse logic (70): three positions, then three one-byte states.
    std::vector<char> bytes(27);
    const std::uint64_t positions[3] = {3, 7, 7};
    std::memcpy(bytes.data(), positions, sizeof(positions));
    bytes[24] = '1';
    bytes[25] = '0';
    bytes[26] = '1';
    const unsigned logic = curves.addCurve(*s, "d", curves.type(data_sparse_logic), bytes, 3);
    const unsigned dense = curves.addCurve(*s, "v", curves.type(data_double), x);

    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(ref(s, logic), conversion_identity));
    const auto& record = grid.sectionData().front();
    EXPECT_TRUE(record.getFlagSparseModeEnabled());
    EXPECT_EQ(record.getNbOfSparseRows(), 2u);
    EXPECT_TRUE(record.getFlagSparseModeMaskWasExtended());
    EXPECT_TRUE(grid.checkIfSparseModeChanged());
    EXPECT_FALSE(record.getFlagSparseModeMaskWasExtended());
    EXPECT_EQ(record.sparseModeIndexMap(), (std::vector<std::uint64_t>{3, 7}));
    ASSERT_TRUE(grid.handleAddedSectionData());
    ASSERT_EQ(grid.getNumberOfRows(), 2u);
    EXPECT_EQ(grid.getDoubleValueImpl(0, 0), 1.5);
    EXPECT_EQ(grid.getDoubleValueImpl(0, 1), 3.5);
    EXPECT_EQ(grid.getValueImpl(1, 0), "1");

    ASSERT_TRUE(grid.addCurveToPlotData(ref(s, dense), conversion_identity));
    EXPECT_FALSE(record.getFlagSparseModeEnabled());
    EXPECT_FALSE(grid.checkIfSparseModeChanged());
    ASSERT_TRUE(grid.handleAddedSectionData());
    EXPECT_EQ(grid.getNumberOfRows(), 10u);
}

// clear keeps the settings but the scientific flag and the copy failure flags;
// clear(true) also resets the x range of algebraic curves.
TEST(ExportGridAdmission, Clear)
{
    cGridCurves curves;
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(ref(plainSection(curves, "a"), 0), conversion_identity));
    grid.setFlagScientific(true);
    grid.setPrecision(9);
    grid.setFlagIncompatX(true);
    grid.setDefaultValuesForAlgebraicCurves(2, 3, 0.5, true);
    grid.clear(false);
    EXPECT_TRUE(grid.checkIsEmpty());
    EXPECT_EQ(grid.getNumberOfSweepVariables(), 0u);
    EXPECT_FALSE(grid.getFlagScientific());
    EXPECT_FALSE(grid.getFlagIncompatX());
    EXPECT_EQ(grid.getPrecision(), 9u);
    EXPECT_EQ(grid.getDefaultXStart(), 2.0);
    grid.create();
    EXPECT_EQ(grid.getDefaultXStart(), 0.0);
    EXPECT_FALSE(grid.getDefaultFlagLogX());
}

}  // namespace export_grid_admission_test
