// The export table's cells: texts and values of real, integer, complex, logic and sparse
// curves, rows without a sample (empty, NaN or interpolated), number formats, bus
// representations, enabled cells and the column statistics of VCD time scales.
#include "wave_parser/export_grid/export_grid_data.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "../support/export_grid_test_support.h"
#include "support/comma_locale.h"

namespace export_grid_cells_test
{

using namespace qv3::curvePlotProperties;
using namespace qv3::derivedCurveFunction;
using exportGridTest::cGridCurves;
using exportGridTest::ref;
using qv3::cCurvePlotDataSection;

namespace
{

const double notANumber = std::numeric_limits<double>::quiet_NaN();
using cRecord = cExportGridSectionData<qv3::cPostProcessCurveDescription>;

cCurvePlotDataSection*
section(cGridCurves& curves, const std::string& name, const std::vector<double>& x,
        const std::vector<double>& y,
        qv3::curvePlotDataType::dataUnit unit = qv3::curvePlotDataType::unit_second)
{
    cCurvePlotDataSection* s = curves.section(name);
    curves.addSweep(*s, "time", x, data_double, unit);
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

// A section whose sweep matrix has one value of "run" and the x values, for tables with
// two sweep columns.
cCurvePlotDataSection* matrixSection(cGridCurves& curves, const std::vector<double>& x)
{
    cCurvePlotDataSection* s = curves.section("m");
    curves.addSweep(*s, "run", std::vector<double>{1});
    curves.addSweep(*s, "time", x);
    return s;
}

qv3::cPostProcessCurveDescription matrixRef(cCurvePlotDataSection* s, unsigned index)
{
    qv3::cPostProcessCurveDescription r(s, index);
    r.initForSweepMatrixIfNecessary();
    return r;
}

// Sparse logic vector records (code 71): the positions, then the states of each.
std::vector<char> sparseLogic(const std::vector<std::uint64_t>& positions,
                              const std::vector<std::string>& states)
{
    std::vector<char> bytes(positions.size() * 8);
    std::memcpy(bytes.data(), positions.data(), bytes.size());
    for (const std::string& s : states)
        bytes.insert(bytes.end(), s.begin(), s.end());
    return bytes;
}

}  // namespace

// NaN values are written "-" and read NaN; an int_8 -5 and a uint_8 200 are numbers, with one
// and with several sweep columns; the largest uint_64 reads as 2^64.
TEST(ExportGridCells, NumbersAndIntegers)
{
    for (const bool several : {false, true}) {
        cGridCurves curves;
        const std::vector<double> x{0, 1};
        cCurvePlotDataSection* s =
            several ? matrixSection(curves, x) : section(curves, "a", x, {notANumber, 1});
        if (several)
            curves.addCurve(*s, "v", curves.type(data_double), std::vector<double>{notANumber, 1});
        curves.addCurve(*s, "i8", curves.type(data_int_8), std::vector<std::int8_t>{-5, 1});
        curves.addCurve(*s, "u8", curves.type(data_uint_8), std::vector<std::uint8_t>{200, 1});
        curves.addCurve(*s, "u64", curves.type(data_uint_64),
                        std::vector<std::uint64_t>{~std::uint64_t{0}, 1});
        cExportGridData grid;
        for (unsigned i = 0; i < 4; ++i)
            ASSERT_TRUE(grid.addCurveToPlotData(several ? matrixRef(s, i) : ref(s, i),
                                                conversion_identity));
        ASSERT_TRUE(grid.handleAddedSectionData());
        const unsigned first = grid.getNumberOfSweepVariables();
        ASSERT_EQ(first, several ? 2u : 1u);
        ASSERT_EQ(grid.getNumberOfRows(), 2u);
        EXPECT_EQ(grid.getValueImpl(first, 0), "-") << several;
        EXPECT_TRUE(std::isnan(grid.getDoubleValueImpl(first, 0))) << several;
        EXPECT_EQ(grid.getValueImpl(first + 1, 0), "-5") << several;
        EXPECT_EQ(grid.getDoubleValueImpl(first + 1, 0), -5.0) << several;
        EXPECT_EQ(grid.getValueImpl(first + 2, 0), "200") << several;
        EXPECT_EQ(grid.getDoubleValueImpl(first + 2, 0), 200.0) << several;
        EXPECT_EQ(grid.getValueImpl(first + 3, 0), "18446744073709551615") << several;
        EXPECT_EQ(grid.getDoubleValueImpl(first + 3, 0), 18446744073709551616.0) << several;
        EXPECT_EQ(grid.getValueImpl(first + 3, 1), "1") << several;
        // Beyond the columns.
        EXPECT_EQ(grid.getValueImpl(first + 4, 0), "");
        EXPECT_EQ(grid.getDoubleValueImpl(first + 4, 0), 0.0);
    }
}

// Precision and notation of real texts, also under a comma-decimal locale.
TEST(ExportGridCells, PrecisionAndNotation)
{
    cGridCurves curves;
    cExportGridData grid;
    build(grid, {section(curves, "a", {0.000123456789, 1}, {1234.5678, -0.5})});
    EXPECT_EQ(grid.getValueImpl(1, 0), "1234.6");
    EXPECT_EQ(grid.getValueImpl(0, 0), "0.00012346");
    grid.setFlagScientific(true);
    EXPECT_EQ(grid.getValueImpl(1, 0), "1.23457e+03");
    EXPECT_EQ(grid.getValueImpl(0, 0), "1.23457e-04");
    grid.setPrecision(2);
    EXPECT_EQ(grid.getValueImpl(1, 1), "-5.00e-01");
    grid.setFlagScientific(false);

    // The process locale's decimal mark does not reach the texts.
    const char* comma = qvtest::commaLocaleName();
    if (comma == nullptr || std::setlocale(LC_ALL, comma) == nullptr)
        return;
    const std::locale before = std::locale::global(std::locale(comma));
    EXPECT_EQ(grid.getValueImpl(1, 1), "-0.5");
    std::locale::global(before);
    std::setlocale(LC_ALL, "C");
}

// Rows before a section's first sample and after its last give empty texts and NaN;
// between its samples they are interpolated, or empty and NaN with interpolation off.
TEST(ExportGridCells, MissingSamples)
{
    cGridCurves curves;
    cExportGridData grid;
    build(grid, {section(curves, "a", {1, 2, 4}, {10, 20, 40}),
                 section(curves, "b", {0, 1.5, 3, 5}, {0, 0, 0, 0})});
    ASSERT_EQ(grid.getNumberOfRows(), 7u);
    struct cRow
    {
        double x;
        std::string text;
        double value;
    };
    // Before a's first sample, between its samples, after its last one.
    const std::vector<cRow> rows{{0, "", notANumber}, {1, "10", 10}, {1.5, "15", 15},
                                 {2, "20", 20},       {3, "30", 30}, {4, "40", 40},
                                 {5, "", notANumber}};
    for (unsigned r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(grid.getDoubleValueImpl(0, r), rows[r].x);
        EXPECT_EQ(grid.getValueImpl(1, r), rows[r].text) << r;
        const double value = grid.getDoubleValueImpl(1, r);
        EXPECT_TRUE(std::isnan(rows[r].value) ? std::isnan(value) : value == rows[r].value) << r;
    }
    grid.setInterpolateMissingValues(false);
    EXPECT_EQ(grid.getValueImpl(1, 2), "");
    EXPECT_TRUE(std::isnan(grid.getDoubleValueImpl(1, 2)));
    EXPECT_EQ(grid.getValueImpl(1, 3), "20");
}

// Two samples of equal x interpolate to the mean of their values; NaN samples give "-".
TEST(ExportGridCells, InterpolationEdges)
{
    const cRecord record;
    cRecord::cCurveArrays arrays;
    const double x[2] = {1, 1};
    const double y[2] = {10, 20};
    arrays.valid = true;
    arrays.xD = x;
    arrays.yD = y;
    arrays.count = 2;
    arrays.nbOfValues = 2;
    EXPECT_EQ(record.interpolateCurrentDoubleValue(1, arrays, 0), 15.0);
    EXPECT_TRUE(std::isnan(record.interpolateCurrentDoubleValue(1.5, arrays, 0)));
    EXPECT_TRUE(std::isnan(record.interpolateCurrentDoubleValue(1, arrays, 1)));
    qv3::cCurvePlotVariable variable;
    EXPECT_EQ(record.interpolateCurrentValue(1, variable, 0, arrays, 0, 5, false), "15");
    const double withNan[2] = {10, notANumber};
    arrays.yD = withNan;
    EXPECT_EQ(record.interpolateCurrentValue(1, variable, 0, arrays, 0, 5, false), "-");
    EXPECT_TRUE(std::isnan(record.interpolateCurrentDoubleValue(1, arrays, 0)));
}

// A date/time x: a missing cell is interpolated in its text but NaN as a real value.
TEST(ExportGridCells, DateTimeX)
{
    const double t0 = 1.7e9;
    cGridCurves curves;
    cExportGridData grid;
    build(grid, {section(curves, "a", {t0, t0 + 2}, {0, 20}, qv3::curvePlotDataType::unit_date),
                 section(curves, "b", {t0 + 1}, {5}, qv3::curvePlotDataType::unit_date)});
    ASSERT_EQ(grid.currentSweepValues()[0].sweepValueType, exportGridSectionData::sweep_value_date);
    ASSERT_EQ(grid.getNumberOfRows(), 3u);
    EXPECT_EQ(grid.getDoubleValueImpl(0, 1), t0 + 1);
    EXPECT_EQ(grid.getValueImpl(1, 1), "10");
    EXPECT_TRUE(std::isnan(grid.getDoubleValueImpl(1, 1)));
    EXPECT_EQ(grid.getDoubleValueImpl(1, 2), 20.0);
}

// Logic columns: each in its own bus representation, or all in the global one; sparse
// cells are enabled only where their curve has a record.
TEST(ExportGridCells, LogicColumns)
{
    cGridCurves curves;
    cCurvePlotDataSection* s = curves.section("logic");
    curves.addSweep(*s, "time", std::vector<double>{0, 1, 2, 3, 4});
    const auto* bus =
        curves.type(data_sparse_logic_vector, qv3::curvePlotDataType::unit_no_unit, 8);
    curves.addCurve(*s, "a", bus, sparseLogic({1, 3}, {"00001111", "11110000"}), 2);
    curves.addCurve(*s, "b", bus, sparseLogic({3}, {"10100101"}), 1);
    qv3::cPostProcessCurveDescription a = ref(s, 0);
    a.digitalDataType = digital_binary;
    qv3::cPostProcessCurveDescription b = ref(s, 1);
    b.digitalDataType = digital_decimal;
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(a, conversion_identity));
    ASSERT_TRUE(grid.addCurveToPlotData(b, conversion_identity));
    EXPECT_TRUE(grid.checkIfSparseModeChanged());
    ASSERT_TRUE(grid.handleAddedSectionData());
    ASSERT_EQ(grid.getNumberOfRows(), 2u);
    EXPECT_EQ(grid.getDoubleValueImpl(0, 0), 1.0);
    EXPECT_EQ(grid.getDoubleValueImpl(0, 1), 3.0);

    EXPECT_EQ(grid.getValueImpl(1, 0), "00001111");
    EXPECT_EQ(grid.getValueImpl(1, 1), "11110000");
    EXPECT_EQ(grid.getValueImpl(2, 0), "");  // no record of b covers x index 1
    EXPECT_EQ(grid.getValueImpl(2, 1), "165");
    EXPECT_TRUE(grid.isEnabled(0, 0));
    EXPECT_TRUE(grid.isEnabled(1, 0));
    EXPECT_FALSE(grid.isEnabled(2, 0));
    EXPECT_TRUE(grid.isEnabled(2, 1));
    EXPECT_FALSE(grid.isEnabled(3, 1));

    grid.setGlobalDigitalBusType(digital_hexadecimal);
    std::string hexA = "11110000";
    qv3::cDerivedCurveFunction::convertDigitalVectorToString(hexA, digital_hexadecimal);
    std::string hexB = "10100101";
    qv3::cDerivedCurveFunction::convertDigitalVectorToString(hexB, digital_hexadecimal);
    EXPECT_NE(hexA, "11110000");
    EXPECT_EQ(grid.getValueImpl(1, 1), hexA);
    EXPECT_EQ(grid.getValueImpl(2, 1), hexB);
    grid.setDigitalBusRepresentation(2, digital_binary);
    grid.setGlobalDigitalBusType(cExportGridData::no_global_digital_bus_type);
    EXPECT_EQ(grid.getValueImpl(2, 1), "10100101");
}

// A complex column in the magnitude view reads as the magnitude and as its two parts, with
// one and with several sweep columns.
TEST(ExportGridCells, MagnitudeView)
{
    for (const bool several : {false, true}) {
        cGridCurves curves;
        const std::vector<double> x{0, 1};
        cCurvePlotDataSection* s = several ? matrixSection(curves, x) : curves.section("a");
        if (!several)
            curves.addSweep(*s, "time", x);
        curves.addCurve(*s, "c", curves.type(data_double_complex),
                        std::vector<qv3::double_complex>{{3, 4}, {6, 8}});
        cExportGridData grid;
        ASSERT_TRUE(
            grid.addCurveToPlotData(several ? matrixRef(s, 0) : ref(s, 0), conversion_magnitude));
        ASSERT_TRUE(grid.handleAddedSectionData());
        const unsigned col = grid.getNumberOfSweepVariables();
        EXPECT_EQ(grid.getDoubleValueImpl(col, 1), 10.0) << several;
        EXPECT_EQ(grid.getValueImpl(col, 1), "10") << several;
        double re = 0;
        double im = 0;
        grid.getDoubleVectorValueImpl(col, 1, re, im);
        EXPECT_EQ(re, 6.0) << several;
        EXPECT_EQ(im, 8.0) << several;
        std::vector<double> pair{1, 2, 3};
        grid.getDoubleVectorValueImpl(col, 0, pair);
        EXPECT_EQ(pair, (std::vector<double>{3, 4})) << several;
        grid.getDoubleVectorValueImpl(0, 0, pair);
        EXPECT_TRUE(pair.empty());
        grid.getDoubleVectorValueImpl(0, 0, re, im);
        EXPECT_TRUE(std::isnan(re) && std::isnan(im));
    }
}

// A complex column between two samples is interpolated in its view; a real curve gives no
// pair.
TEST(ExportGridCells, ComplexInterpolation)
{
    cGridCurves curves;
    cCurvePlotDataSection* a = curves.section("a");
    curves.addSweep(*a, "time", std::vector<double>{0, 2});
    curves.addCurve(*a, "c", curves.type(data_double_complex),
                    std::vector<qv3::double_complex>{{0, 0}, {2, 4}});
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(ref(a, 0), conversion_identity));
    build(grid, {section(curves, "b", {1}, {7})});
    ASSERT_EQ(grid.getNumberOfRows(), 3u);
    double re = 0;
    double im = 0;
    grid.getDoubleVectorValueImpl(1, 1, re, im);
    EXPECT_EQ(re, 1.0);
    EXPECT_EQ(im, 2.0);
    EXPECT_EQ(grid.getValueImpl(1, 1), "(1,2)");
    grid.getDoubleVectorValueImpl(2, 1, re, im);
    EXPECT_TRUE(std::isnan(re) && std::isnan(im));
}

// The largest grain and the smallest delta of a column (VCD time scales).
TEST(ExportGridCells, GrainAndDelta)
{
    struct cCase
    {
        std::vector<double> x;
        double grain;
    };
    const double t0 = 1.7e9;
    const std::vector<cCase> cases{
        {{0, 0.5, 1.25}, 0.01},
        {{1e-9, 3e-9}, 1e-9},
        {{1e-5}, 1e-5},
        {{0, 1, 2}, 1},
        {{0, 1e-15, 3e-15}, 1e-15},
        // Wall-clock time stamps measured from the first one.
        {{t0, t0 + 0.001, t0 + 0.002, t0 + 0.005}, 1e-3},
        {{t0, t0 + 0.5, t0 + 1.5}, 0.1},
    };
    for (const cCase& test : cases) {
        cGridCurves curves;
        cExportGridData grid;
        build(grid, {section(curves, "a", test.x, std::vector<double>(test.x.size(), 0))});
        EXPECT_DOUBLE_EQ(grid.getLargestGrain(0), test.grain) << test.x.back();
    }
    cGridCurves curves;
    cExportGridData grid;
    EXPECT_EQ(grid.getLargestGrain(0), 0.0);
    EXPECT_EQ(grid.getSmallestDelta(0), 0.0);
    build(grid, {section(curves, "a", {0, 1, 2, 3}, {0, 0.5, 0.5, 2})});
    EXPECT_EQ(grid.getSmallestDelta(1), 0.5);
    EXPECT_EQ(grid.getSmallestDelta(0), 1.0);
}

// The scale factor of an unsigned 64-bit sweep column is its property "Scale", 1 without it;
// other columns give 0.
TEST(ExportGridCells, ScaleFactor)
{
    cGridCurves curves;
    cCurvePlotDataSection* s = curves.section("a");
    curves.addSweep(*s, "tick", std::vector<std::uint64_t>{10, 20}, data_uint_64);
    curves.addCurve(*s, "v", curves.type(data_double), std::vector<double>{1, 2});
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(ref(s, 0), conversion_identity));
    ASSERT_TRUE(grid.handleAddedSectionData());
    EXPECT_EQ(grid.getValueImpl(0, 1), "20");
    EXPECT_EQ(grid.getDoubleValueImpl(0, 1), 20.0);
    EXPECT_EQ(grid.getVariableScaleFactor(0), 1.0);
    EXPECT_EQ(grid.getVariableScaleFactor(1), 0.0);
    qv3::cCurvePlotProperties scale;
    scale.addProperty(property_scale, 1e-9);
    s->addSweepVariableProperties(0, scale);
    EXPECT_EQ(grid.getVariableScaleFactor(0), 1e-9);
}

// Sweep value texts by kind; a time-stamp column needs no date when its values fall on the
// current day.
TEST(ExportGridCells, SweepValueTexts)
{
    exportGridSectionData::cSweepValue value;
    value.clear();
    EXPECT_EQ(value.getValueAsString(5, false, false, 0), "");
    value.sweepValueType = exportGridSectionData::sweep_value_uint64;
    value.integerValue = 12345678901234567890ull;
    EXPECT_EQ(value.getValueAsString(5, false, false, 0), "12345678901234567890");
    value.sweepValueType = exportGridSectionData::sweep_value_real;
    value.realValue = notANumber;
    EXPECT_EQ(value.getValueAsString(5, false, false, 0), "-");
    value.sweepValueType = exportGridSectionData::sweep_value_string;
    value.stringValue = "corner ff";
    EXPECT_EQ(value.getValueAsString(5, false, false, 0), "corner ff");

    value.sweepValueType = exportGridSectionData::sweep_value_date;
    value.setTableTimeConversion(time_day_month_year);
    const double now = 1.7e9;
    value.checkIfDateIsRequired(now - 10, now + 10, false, 0, now);
    EXPECT_FALSE(value.flagDateIsRequired);
    EXPECT_EQ(value.timeConversion, time_of_day);
    value.checkIfDateIsRequired(now - 2 * 86400, now, false, 0, now);
    EXPECT_TRUE(value.flagDateIsRequired);
    EXPECT_EQ(value.timeConversion, time_day_month_year);
    value.clear();
    EXPECT_EQ(value.tableTimeConversion, time_day_month_year);
    EXPECT_EQ(value.timeConversion, time_month_day_year);
}

// A one-record table reads real cells through the curves' value arrays: a float and a double
// curve over a float x, a curve shorter than the x (NaN beyond its values, also when read
// after other rows), and the new values after the rows are built again.
TEST(ExportGridCells, OneRecordRealCells)
{
    cGridCurves curves;
    cCurvePlotDataSection* s = curves.section("a");
    curves.addSweep(*s, "time", std::vector<float>{0.5f, 1.5f, 2.5f}, data_float);
    curves.addCurve(*s, "f", curves.type(data_float), std::vector<float>{1.25f, -2.5f, 4.0f});
    curves.addCurve(*s, "d", curves.type(data_double), std::vector<double>{10, 20, 30});
    curves.addCurve(*s, "short", curves.type(data_double), std::vector<double>{7, 8});
    cExportGridData grid;
    for (unsigned c = 0; c < 3; ++c)
        ASSERT_TRUE(grid.addCurveToPlotData(ref(s, c), conversion_identity));
    ASSERT_TRUE(grid.handleAddedSectionData());
    ASSERT_EQ(grid.getNumberOfRows(), 3u);
    const std::vector<std::vector<double>> expected{
        {0.5, 1.25, 10, 7}, {1.5, -2.5, 20, 8}, {2.5, 4.0, 30, notANumber}};
    // Row by row, then column by column (each read positions the record again).
    for (unsigned row = 0; row < 3; ++row)
        for (unsigned col = 0; col < 4; ++col) {
            const double value = grid.getDoubleValueImpl(col, row);
            if (std::isnan(expected[row][col]))
                EXPECT_TRUE(std::isnan(value)) << row << " " << col;
            else
                EXPECT_EQ(value, expected[row][col]) << row << " " << col;
        }
    const std::vector<std::vector<std::string>> texts{
        {"0.5", "1.25", "10", "7"}, {"1.5", "-2.5", "20", "8"}, {"2.5", "4", "30", ""}};
    for (unsigned col = 0; col < 4; ++col)
        for (unsigned row : {2u, 0u, 1u})
            EXPECT_EQ(grid.getValueImpl(col, row), texts[row][col]) << row << " " << col;
    EXPECT_TRUE(std::isnan(grid.getDoubleValueImpl(3, 2)));
    EXPECT_EQ(grid.getDoubleValueImpl(3, 1), 8.0);
    EXPECT_TRUE(std::isnan(grid.getDoubleValueImpl(3, 5)));

    // Longer values of the x and of a curve (new buffers), then the rows built again.
    qvtest::setValues(s->mSweepVariables[0], std::vector<float>{3.5f, 4.5f, 5.5f, 6.5f});
    qvtest::setValues(s->mVariables[1], std::vector<double>{-1, -2, -3, -4});
    ASSERT_TRUE(grid.handleAddedSectionData());
    ASSERT_EQ(grid.getNumberOfRows(), 4u);
    EXPECT_EQ(grid.getDoubleValueImpl(0, 3), 6.5);
    EXPECT_EQ(grid.getDoubleValueImpl(2, 3), -4.0);
    EXPECT_EQ(grid.getDoubleValueImpl(2, 0), -1.0);
    EXPECT_EQ(grid.getValueImpl(0, 1), "4.5");
}

// The texts the table writers append are the cell texts, whichever route a cell takes:
// real columns of one-record tables (float and double curves, NaN, a curve shorter than
// the x, a derived copy, integers, complex curves and logic beside them), merged
// sections, a sweep matrix and a date x, at several number formats, read row by row and
// in a scrambled order.
TEST(ExportGridCells, AppendedTextsAreTheCellTexts)
{
    cGridCurves curves;
    std::vector<std::vector<qv3::cPostProcessCurveDescription>> tables;

    cCurvePlotDataSection* one = curves.section("one");
    curves.addSweep(*one, "time", std::vector<float>{0.5f, 1.5f, 2.5f, 3.5f}, data_float);
    curves.addCurve(*one, "f", curves.type(data_float), std::vector<float>{1.25f, -2.5f, 4, 1e-7f});
    curves.addCurve(*one, "d", curves.type(data_double),
                    std::vector<double>{1.0 / 3, notANumber, -123456.789, 9.999995});
    curves.addCurve(*one, "short", curves.type(data_double), std::vector<double>{7, 8});
    curves.addCurve(*one, "i", curves.type(data_int_32), std::vector<std::int32_t>{1, -2, 3, 4});
    curves.addCurve(*one, "c", curves.type(data_double_complex),
                    std::vector<qv3::double_complex>{{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    const unsigned copy = one->addVariable(curves.type(data_double), "copy");
    one->mVariables[copy].defineDerivation(conversion_identity, 1, 0);
    const auto* bus =
        curves.type(data_sparse_logic_vector, qv3::curvePlotDataType::unit_no_unit, 8);
    curves.addCurve(*one, "bus", bus, sparseLogic({0, 2}, {"00001111", "11110000"}), 2);
    tables.push_back({});
    for (unsigned c = 0; c < one->mVariables.size(); ++c)
        tables.back().push_back(ref(one, c));

    tables.push_back({ref(section(curves, "a", {0, 2, 4}, {1.5, 2.5, 3.5}), 0),
                      ref(section(curves, "b", {1, 2, 5}, {-1, -2, -3}), 0)});

    cCurvePlotDataSection* m = matrixSection(curves, {0, 1, 2});
    curves.addCurve(*m, "g", curves.type(data_double), std::vector<double>{0.125, 2e10, -3});
    tables.push_back({matrixRef(m, 0)});

    const double t0 = 1.7e9;
    tables.push_back({ref(
        section(curves, "date", {t0, t0 + 0.5}, {1, 2}, qv3::curvePlotDataType::unit_date), 0)});

    for (std::size_t t = 0; t < tables.size(); ++t) {
        cExportGridData grid;
        for (const qv3::cPostProcessCurveDescription& description : tables[t])
            ASSERT_TRUE(grid.addCurveToPlotData(description, conversion_identity)) << t;
        static_cast<void>(grid.checkIfSparseModeChanged());
        ASSERT_TRUE(grid.handleAddedSectionData()) << t;
        const unsigned rows = grid.getNumberOfRows();
        const unsigned columns = grid.getNumberOfColumns();
        ASSERT_GT(rows, 1u) << t;
        struct cFormat
        {
            unsigned precision;
            bool scientific;
        };
        for (const cFormat format : {cFormat{5, true}, cFormat{17, true}, cFormat{0, true},
                                     cFormat{3, false}, cFormat{70, true}}) {
            grid.setPrecision(format.precision);
            grid.setFlagScientific(format.scientific);
            const auto check = [&](unsigned col, unsigned row) {
                std::string text = "<";
                grid.appendValueText(col, row, text);
                EXPECT_EQ(text, "<" + grid.getValueImpl(col, row))
                    << t << " " << col << " " << row << " " << format.precision;
            };
            for (unsigned row = 0; row < rows; ++row)
                for (unsigned col = 0; col <= columns; ++col)
                    check(col, row);
            for (unsigned k = 0; k < rows * (columns + 1); ++k)
                check((k * 7) % (columns + 1), (k * 5 + 3) % (rows + 1));
        }
    }
}

}  // namespace export_grid_cells_test
