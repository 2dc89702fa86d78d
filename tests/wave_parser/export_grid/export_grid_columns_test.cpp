// The export table's columns: column, data and VCD types by data type and property, complex
// views and their split, headers, variable names, lookups and moves.
#include "wave_parser/export_grid/export_grid_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../support/export_grid_test_support.h"
#include "wave_parser/curves/types/curve_plot_properties.h"

namespace export_grid_columns_test
{

using namespace qv3::curvePlotProperties;
using namespace qv3::derivedCurveFunction;
using exportGridTest::cGridCurves;
using exportGridTest::ref;
using qv3::cCurvePlotDataSection;

namespace
{

// A section with x "time" (3 values, seconds).
cCurvePlotDataSection* timeSection(cGridCurves& curves)
{
    cCurvePlotDataSection* s = curves.section("s");
    curves.addSweep(*s, "time", std::vector<double>{0, 1, 2});
    return s;
}

}  // namespace

// Column type, data type and VCD type (with width) by data type, view and the property
// "Variable Type".
TEST(ExportGridColumns, Types)
{
    struct cCase
    {
        data_type code;
        unsigned width;
        complex_data_conversion_type view;
        std::string variableType;  // "" for none
        unsigned colType;
        unsigned dataType;
        std::string vcd;
    };
    const std::vector<cCase> cases{
        {data_double, 0, conversion_identity, "", 18, 18, "real 64"},
        {data_float, 0, conversion_identity, "", 18, 17, "real 64"},
        {data_int_8, 0, conversion_identity, "", 18, 7, "real 64"},
        {data_double_complex, 0, conversion_identity, "", 20, 20, "real 64"},
        {data_double_complex, 0, conversion_real_imaginary, "", 20, 20, "real 64"},
        {data_double_complex, 0, conversion_magnitude, "", 18, 18, "real 64"},
        {data_float_complex, 0, conversion_angle, "", 18, 18, "real 64"},
        {data_string, 0, conversion_identity, "", 2, 2, ""},
        {data_uint_128, 0, conversion_identity, "", 2, 16, ""},
        {data_sparse_logic, 1, conversion_identity, "", 18, 70, "real 64"},
        {data_sparse_logic_vector, 8, conversion_identity, "", 18, 71, "real 64"},
        {data_double_parameterized_logic, 1, conversion_identity, "", 2, 72, ""},
        {data_interleaved_sparse_logic, 1, conversion_identity, "", 2, 74, ""},
        {data_interleaved_sparse_logic_vector, 8, conversion_identity, "", 2, 75, ""},
        {data_interleaved_sparse_discrete, 0, conversion_identity, "", 2, 77, ""},
        {data_discrete, 0, conversion_identity, "", 2, 78, ""},
        {data_sparse_logic_vector, 8, conversion_identity, "wire", 18, 71, "wire 8"},
        {data_interleaved_sparse_logic_vector, 8, conversion_identity, "reg", 2, 75, "reg 8"},
        {data_double, 0, conversion_identity, "real", 18, 18, "real 64"},
        {data_interleaved_sparse_logic, 1, conversion_identity, "port", 2, 74, ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const cCase& test = cases[i];
        cGridCurves curves;
        cCurvePlotDataSection* s = timeSection(curves);
        const unsigned index = s->addVariable(
            curves.type(test.code, qv3::curvePlotDataType::unit_volt, test.width), "c");
        if (!test.variableType.empty()) {
            qv3::cCurvePlotProperties properties;
            properties.addProperty(property_variable_type, test.variableType);
            s->addCurveProperties(index, properties);
        }
        cExportGridData grid;
        ASSERT_TRUE(grid.addCurveToPlotData(ref(s, index), test.view)) << i;
        EXPECT_EQ(grid.getColTypeImpl(1), test.colType) << i;
        EXPECT_EQ(grid.getColDataType(1), test.dataType) << i;
        unsigned width = 99;
        EXPECT_EQ(grid.getColVcdType(1, width), test.vcd) << i;
        EXPECT_EQ(width, s->mVariables[index].getVectorSize()) << i;
        unsigned digitalWidth = 0;
        EXPECT_EQ(grid.checkIfCurveIsDigital(1, digitalWidth),
                  s->mVariables[index].checkCurveIsDigital())
            << i;
        // The sweep column and columns beyond the table.
        EXPECT_EQ(grid.getColTypeImpl(0), 18u);
        EXPECT_EQ(grid.getColVcdType(0, width), "");
        EXPECT_EQ(width, 0u);
        EXPECT_EQ(grid.getColTypeImpl(2), 2u);
        EXPECT_EQ(grid.getColDataType(2), 2u);
    }
}

// A default complex column is shown as real and imaginary part (column type 20, no
// function in its header); the split makes a "Re" and an "Im" column of type 18.
TEST(ExportGridColumns, ComplexSplit)
{
    cGridCurves curves;
    cCurvePlotDataSection* s = timeSection(curves);
    curves.addCurve(*s, "vout", curves.type(data_double_complex),
                    std::vector<qv3::double_complex>{{1, 2}, {3, 4}, {5, 6}});
    curves.addCurve(*s, "w", curves.type(data_double), std::vector<double>{7, 8, 9});
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(ref(s, 0), conversion_identity));
    ASSERT_TRUE(grid.addCurveToPlotData(ref(s, 1), conversion_identity));
    complex_data_conversion_type view = conversion_none;
    ASSERT_TRUE(grid.checkIfCurveIsComplex(1, view));
    EXPECT_EQ(view, conversion_real_imaginary);
    EXPECT_FALSE(grid.checkIfCurveIsComplex(2, view));
    EXPECT_EQ(grid.getColTypeImpl(1), 20u);
    EXPECT_EQ(grid.getColHeaderLabelImpl(1), "vout [V]");
    ASSERT_TRUE(grid.handleAddedSectionData());
    EXPECT_EQ(grid.getValueImpl(1, 1), "(3,4)");

    EXPECT_TRUE(grid.splitComplexCurves());
    ASSERT_EQ(grid.getNumberOfColumns(), 4u);
    EXPECT_EQ(grid.getColHeaderLabelImpl(1), "Re(vout) [V]");
    EXPECT_EQ(grid.getColHeaderLabelImpl(2), "Im(vout) [V]");
    EXPECT_EQ(grid.getColHeaderLabelImpl(3), "w [V]");
    EXPECT_EQ(grid.getColTypeImpl(1), 18u);
    EXPECT_EQ(grid.getColTypeImpl(2), 18u);
    EXPECT_EQ(grid.getValueImpl(1, 2), "5");
    EXPECT_EQ(grid.getValueImpl(2, 2), "6");
    EXPECT_EQ(grid.getDoubleValueImpl(2, 0), 2.0);
    EXPECT_FALSE(grid.splitComplexCurves());

    // A view change reaches only complex columns.
    grid.setCurveComplexConversion(1, conversion_magnitude);
    grid.setCurveComplexConversion(3, conversion_magnitude);
    EXPECT_EQ(grid.getColHeaderLabelImpl(1), "Mag(vout) [V(mag)]");
    EXPECT_EQ(grid.getColHeaderLabelImpl(3), "w [V]");
}

// Headers: the function of the view and the unit in brackets; no unit part when the unit
// equals the name; sweep columns by name and unit, or by the full unit name when unnamed.
TEST(ExportGridColumns, Headers)
{
    cGridCurves curves;
    cCurvePlotDataSection* s = timeSection(curves);
    curves.addCurve(*s, "v(out)", curves.type(data_double_complex),
                    std::vector<qv3::double_complex>{{3, 4}, {3, 4}, {3, 4}});
    curves.addCurve(*s, "V", curves.type(data_double), std::vector<double>{1, 2, 3});
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(ref(s, 0), conversion_magnitude));
    ASSERT_TRUE(grid.addCurveToPlotData(ref(s, 1), conversion_identity));
    EXPECT_EQ(grid.getColHeaderLabelImpl(0), "time [s]");
    // The unit is the curve's unit seen through the view: a voltage's magnitude is "V(mag)".
    EXPECT_EQ(grid.getColHeaderLabelImpl(1), "Mag(v(out)) [V(mag)]");
    EXPECT_EQ(grid.getColHeaderLabelImpl(2), "V");
    EXPECT_EQ(grid.getColHeaderLabelImpl(3), "");
    EXPECT_EQ(grid.getColHeaderToolTipImpl(0), "");
    EXPECT_NE(grid.getColHeaderToolTipImpl(1).find("v(out)"), std::string::npos);

    std::string unit = "old";
    EXPECT_EQ(grid.getColVariableName(0, conversion_identity, unit), "time");
    EXPECT_EQ(unit, "s");
    EXPECT_EQ(grid.getColVariableName(1, conversion_identity, unit), "Mag(v(out))");
    EXPECT_EQ(unit, "V(mag)");
    EXPECT_EQ(grid.getColVariableName(1, conversion_imaginary, unit), "Im(v(out))");
    EXPECT_EQ(grid.getColVariableName(9, conversion_identity, unit), "");
    EXPECT_EQ(unit, "");

    // An unnamed sweep variable is headed by its full unit name.
    s->mSweepVariables[0].mName.clear();
    const std::string full = s->mSweepVariables[0].getUnitFullStr(conversion_identity);
    EXPECT_FALSE(full.empty());
    EXPECT_EQ(grid.getColHeaderLabelImpl(0), full);
}

// A parameterized curve's sweep column is named by its x type and headed by its x unit.
TEST(ExportGridColumns, ParameterizedSweepColumn)
{
    cGridCurves curves;
    cCurvePlotDataSection* p = curves.section("p");
    curves.addParameterized(*p, "pv", {0, 1}, {2, 3});
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(ref(p, 0), conversion_identity));
    const qv3::cCurvePlotVariable& curve = p->mVariables[0];
    EXPECT_EQ(grid.getColHeaderLabelImpl(0), curve.getXUnitFullStr());
    std::string unit;
    EXPECT_EQ(grid.getColVariableName(0, conversion_identity, unit),
              curve.mXAxisType->getUnitTypeOrName());
    EXPECT_EQ(unit, "s");
}

// findColIndex keeps a column that holds the reference, else finds the first that does, else
// answers the number of curve columns; moves keep to their group's edges.
TEST(ExportGridColumns, LookupAndMoves)
{
    cGridCurves curves;
    cCurvePlotDataSection* s = timeSection(curves);
    for (const char* name : {"a", "b", "c"})
        curves.addCurve(*s, name, curves.type(data_double), std::vector<double>{1, 2, 3});
    cExportGridData grid;
    for (unsigned i = 0; i < 3; ++i)
        ASSERT_TRUE(grid.addCurveToPlotData(ref(s, i), conversion_identity));
    unsigned col = 1;
    EXPECT_TRUE(grid.findColIndex(ref(s, 1), conversion_own_values, col));
    EXPECT_EQ(col, 1u);
    col = 0;
    EXPECT_TRUE(grid.findColIndex(ref(s, 2), conversion_own_values, col));
    EXPECT_EQ(col, 2u);
    col = 1;
    EXPECT_FALSE(grid.findColIndex(ref(s, 2), conversion_real, col));
    EXPECT_EQ(col, 3u);
    const qv3::cPostProcessCurveDescription* held = grid.getDescPtrFromColIndex(2);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->curveIndex, 1u);
    EXPECT_EQ(grid.getDescPtrFromColIndex(0), nullptr);
    EXPECT_EQ(grid.getDescPtrFromColIndex(4), nullptr);

    struct cMove
    {
        unsigned from;
        unsigned to;
        bool left;
        bool right;
    };
    // Columns: 0 sweep, 1 to 3 curves.
    for (const cMove& move : std::vector<cMove>{{0, 0, false, false},
                                                {2, 1, false, true},
                                                {1, 3, true, false},
                                                {3, 2, true, true},
                                                {0, 2, true, true}}) {
        bool left = true;
        bool right = true;
        EXPECT_TRUE(grid.checkIfColCanBeMoved(move.from, move.to, left, right));
        EXPECT_EQ(left, move.left) << move.from << " " << move.to;
        EXPECT_EQ(right, move.right) << move.from << " " << move.to;
    }
}

// Sweep columns of a sweep matrix: two sweep variables with their own headers; a complex
// sweep column reports its view, which a change sets in the table and the records.
TEST(ExportGridColumns, SweepColumns)
{
    cGridCurves curves;
    cCurvePlotDataSection* s = curves.section("m");
    curves.addSweep(*s, "vdd", std::vector<double>{1, 2}, data_double,
                    qv3::curvePlotDataType::unit_volt);
    curves.addSweep(*s, "freq", std::vector<qv3::double_complex>{{1, 1}, {2, 2}},
                    data_double_complex, qv3::curvePlotDataType::unit_herz);
    curves.addCurve(*s, "g", curves.type(data_double), std::vector<double>{1, 2, 3, 4});
    qv3::cPostProcessCurveDescription reference(s, 0);
    reference.initForSweepMatrixIfNecessary();
    cExportGridData grid;
    ASSERT_TRUE(grid.addCurveToPlotData(reference, conversion_identity));
    ASSERT_EQ(grid.getNumberOfSweepVariables(), 2u);
    EXPECT_EQ(grid.getColHeaderLabelImpl(0), "vdd [V]");
    complex_data_conversion_type view = conversion_none;
    EXPECT_FALSE(grid.checkIfSweepVariableIsComplex(0, view));
    ASSERT_TRUE(grid.checkIfSweepVariableIsComplex(1, view));
    EXPECT_EQ(view, conversion_identity);
    EXPECT_EQ(grid.getColTypeImpl(1), 20u);
    ASSERT_TRUE(grid.handleAddedSectionData());
    EXPECT_EQ(grid.getValueImpl(1, 1), "(2,2)");
    double re = 0;
    double im = 0;
    grid.getDoubleVectorValueImpl(1, 1, re, im);
    EXPECT_EQ(re, 2.0);
    EXPECT_EQ(im, 2.0);
    grid.setSweepVariableComplexConversion(1, conversion_magnitude);
    EXPECT_EQ(grid.getColTypeImpl(1), 18u);
    EXPECT_EQ(grid.sectionData().front().tmpSweepValues()[1].complexConversion,
              conversion_magnitude);
    EXPECT_EQ(grid.getValueImpl(1, 0),
              qv3::cDerivedCurveFunction().convertValueToString(
                  conversion_magnitude, qv3::double_complex(1, 1), 5, false));
}

}  // namespace export_grid_columns_test
