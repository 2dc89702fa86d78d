// Texts of curves: complete and cut names of sweep matrices, unit texts through views and
// the Scale property, axis labels, value texts, bus and state values, the information text
// and the debug texts of values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "curve_query_fixture.h"
#include "wave_parser/curves/types/curve_plot_data_unit.h"

namespace curve_plot_variable_texts_test
{

namespace
{

using namespace qvtest;
using qv3::double_complex;
namespace codes = qv3::curvePlotProperties;
namespace units = qv3::curvePlotDataType;
namespace derived = qv3::derivedCurveFunction;

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
using indices = std::vector<unsigned>;

}  // namespace

// The name with the x axis and every fixed sweep value, or the plain name when anything it
// needs is missing; the cut name lists the selected sweep variables only.
TEST(CurveTexts, CompleteAndCutNames)
{
    cQuerySection s;
    s.addSweep("temp", std::vector<double>{0, 27, 50});
    s.addSweep("vdd", std::vector<double>{1.2, 1.8});
    s.addSweep("time", std::vector<double>{0, 1});
    const unsigned v = s.addCurve(s.type(codes::data_double), "v(out)", std::vector<double>{});
    const qv3::cCurvePlotVariable& curve = s.curve(v);
    struct Case
    {
        indices permutation;
        indices sweepIndices;
        std::string name;
    };
    const Case cases[] = {
        {{0, 1, 2}, {2, 1, 0}, "v(out) vs time - temp=50 - vdd=1.8"},
        {{1, 0, 2}, {0, 0, 1}, "v(out) vs time - vdd=1.2 - temp=0"},
        {{1, 2, 0}, {0, 1, 1}, "v(out) vs temp - vdd=1.8 - time=1"},
        {{0, 1, 2}, {3, 1, 0}, "v(out)"},
        {{0, 1, 2}, {2, 2, 0}, "v(out)"},
        {{0, 1}, {2, 1}, "v(out)"},
        {{0, 1, 2}, {2, 1}, "v(out)"},
        {{0, 1, 5}, {2, 1, 0}, "v(out)"},
        {{5, 1, 2}, {2, 1, 0}, "v(out)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(curve.getCompleteName(s.section, c.permutation, c.sweepIndices), c.name);
        EXPECT_EQ(curve.getSweepMatrixCutName(s.section, c.permutation, c.sweepIndices,
                                              {true, true, true}),
                  c.name);
    }
    EXPECT_EQ(curve.getSweepMatrixCutName(s.section, {0, 1, 2}, {2, 1, 0}, {false, false, false}),
              "v(out) vs time");
    EXPECT_EQ(curve.getSweepMatrixCutName(s.section, {0, 1, 2}, {9, 1, 0}, {false, true, false}),
              "v(out) vs time - vdd=1.8");
    EXPECT_EQ(curve.getSweepMatrixCutName(s.section, {0, 1, 2}, {2, 1, 0}, {true, true}), "v(out)");
    s.section.mSweepVariables[1].mName.clear();
    EXPECT_EQ(curve.getCompleteName(s.section, {0, 1, 2}, {2, 1, 0}), "v(out)");
    EXPECT_EQ(curve.getSweepMatrixCutName(s.section, {0, 1, 2}, {2, 1, 0}, {true, false, false}),
              "v(out) vs time - temp=50");

    cQuerySection one;
    one.addSweep("time", std::vector<double>{0, 1});
    const unsigned w = one.addCurve(one.type(codes::data_double), "w", std::vector<double>{});
    EXPECT_EQ(one.curve(w).getCompleteName(one.section, {0}, {0}), "w vs time");
    one.section.mSweepVariables[0].mName.clear();
    EXPECT_EQ(one.curve(w).getCompleteName(one.section, {0}, {0}), "w");
    cQuerySection none;
    const unsigned n = none.addCurve(none.type(codes::data_double), "n", std::vector<double>{});
    EXPECT_EQ(none.curve(n).getCompleteName(none.section, {}, {}), "n");
}

// Text of one value: 6 significant digits, "-" for NaN, both parts of complex values, the
// source's values for derived curves, stored strings; nothing for other layouts and past
// the values.
TEST(CurveTexts, ValueTexts)
{
    cQuerySection s;
    const unsigned real = s.addCurve(s.type(codes::data_double), "r",
                                     std::vector<double>{0.001, 1.5e-7, notANumber, 27, 1234567});
    const unsigned single = s.addCurve(s.type(codes::data_float), "f", std::vector<float>{0.1f});
    const unsigned complex =
        s.addCurve(s.type(codes::data_double_complex), "c",
                   std::vector<double_complex>{
                       {1, 2}, {1, notANumber}, {notANumber, -3}, {notANumber, notANumber}});
    const unsigned magnitude =
        s.addDerived(s.type(codes::data_double), "m", complex, derived::conversion_magnitude);
    const unsigned integers =
        s.addCurve(s.type(codes::data_int_32), "i", std::vector<std::int32_t>{5});
    const unsigned strings = s.section.addVariable(s.type(codes::data_string), "s");
    s.curve(strings).pushBackStringValue("fast");
    s.curve(strings).pushBackStringValue("slow");

    struct Case
    {
        unsigned curve;
        std::uint64_t index;
        std::string text;
        double re;
        double im;
    };
    const Case cases[] = {
        {real, 0, "0.001", 0.001, notANumber},
        {real, 1, "1.5e-07", 1.5e-7, notANumber},
        {real, 2, "-", notANumber, notANumber},
        {real, 3, "27", 27, notANumber},
        {real, 4, "1.23457e+06", 1234567, notANumber},
        {real, 5, "", notANumber, notANumber},
        {single, 0, "0.1", static_cast<double>(0.1f), notANumber},
        {complex, 0, "(1,2)", 1, 2},
        {complex, 1, "(1,-)", 1, notANumber},
        {complex, 2, "(-,-3)", notANumber, -3},
        {complex, 3, "(-,-)", notANumber, notANumber},
        {magnitude, 0, "(1,2)", 1, 2},
        {magnitude, 4, "", notANumber, notANumber},
        {integers, 0, "", notANumber, notANumber},
        {strings, 1, "slow", notANumber, notANumber},
    };
    // NaN compares equal to NaN here.
    const auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    for (const Case& c : cases) {
        double re = 0;
        double im = 0;
        EXPECT_EQ(s.curve(c.curve).getValueAsString(s.section, c.index, re, im), c.text)
            << c.curve << " " << c.index;
        EXPECT_TRUE(same(re, c.re)) << c.curve << " " << c.index << " " << re;
        EXPECT_TRUE(same(im, c.im)) << c.curve << " " << c.index << " " << im;
        EXPECT_EQ(s.curve(c.curve).getValueAsString(s.section, c.index), c.text);
    }
}

// Unit texts through views and the Scale property, unit names wrapped in view names, the
// x-axis units, and labels with and without a type.
TEST(CurveTexts, UnitsAndLabels)
{
    cQuerySection s;
    const unsigned volts = s.addCurve(s.type(codes::data_double), "v", std::vector<double>{});
    const auto withScale = [&s](double scale) {
        const unsigned c = s.addCurve(s.type(codes::data_double), "v", std::vector<double>{});
        qv3::cCurvePlotProperties list;
        list.addProperty(codes::property_scale, scale);
        s.section.addCurveProperties(c, list);
        return c;
    };
    const unsigned milli = withScale(0.001);
    const unsigned twoMilli = withScale(0.002);
    const unsigned zero = withScale(0);
    EXPECT_EQ(s.curve(volts).getUnitStr(), "V");
    EXPECT_EQ(s.curve(volts).getUnitStr(derived::conversion_own_values), "V");
    EXPECT_EQ(s.curve(milli).getUnitStr(derived::conversion_own_values), "mV");
    EXPECT_EQ(s.curve(twoMilli).getUnitStr(derived::conversion_own_values), "2mV");
    EXPECT_EQ(s.curve(volts).getUnitFullStr(derived::conversion_own_values),
              units::unitToFullString(units::unit_volt, 0));
    EXPECT_EQ(s.curve(milli).getUnitFullStr(derived::conversion_own_values),
              units::unitToFullString(units::unit_volt, -3));
    EXPECT_EQ(s.curve(zero).getUnitFullStr(derived::conversion_angle),
              units::unitToFullString(
                  units::convertType(units::unit_volt, derived::conversion_angle), 0));

    // A unit of its own text: "dBm" wrapped in the view's name.
    const unsigned dbm =
        s.section.addVariable(s.type(codes::data_double, units::unit_undefined_text), "p");
    auto* ownUnit = const_cast<qv3::cCurvePlotDataType*>(s.curve(dbm).mDataType);
    ownUnit->mStringUnit = "dBm";
    EXPECT_EQ(s.curve(dbm).getUnitName(), "dBm");
    EXPECT_EQ(s.curve(dbm).getUnitName(derived::conversion_magnitude), "Mag(dBm)");
    EXPECT_EQ(s.curve(dbm).getUnitName(derived::conversion_real_imaginary), "dBm");
    ownUnit->mStringUnit.clear();
    EXPECT_EQ(s.curve(dbm).getUnitName(derived::conversion_magnitude), "");

    // The x axis of a parameterized curve: its units, and its label once the extrema exist.
    const unsigned own = s.section.addVariable(s.type(codes::data_parameterized_double), "o");
    s.curve(own).mXAxisType = s.type(codes::data_double, units::unit_second);
    std::string label = "old";
    double factor = 0;
    s.curve(own).getXAxisLabelAndScaleFactor(label, factor);
    EXPECT_EQ(label, "");
    EXPECT_EQ(factor, 1.0);
    setValues(s.curve(own), std::vector<double>{0, 0.002, 5, 6}, 2);
    s.curve(own).computeMinMaxValues();
    s.curve(own).getXAxisLabelAndScaleFactor(label, factor);
    EXPECT_EQ(label, "ms");
    EXPECT_EQ(factor, 0.001);
    EXPECT_EQ(s.curve(own).getXUnitStr(), "s");
    EXPECT_EQ(s.curve(own).getXUnitFullStr(), units::unitToFullString(units::unit_second, 0));
    EXPECT_EQ(s.curve(volts).getXUnitStr(), "");
    EXPECT_EQ(s.curve(volts).getXUnitName(derived::conversion_magnitude), "");

    qv3::cCurvePlotVariable untyped;
    std::vector<std::string> names = {"a"};
    untyped.getLabelAndScaleFactor(0, 1, label, factor, names, derived::conversion_own_values);
    EXPECT_EQ(label, "");
    EXPECT_EQ(factor, 1.0);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(untyped.getUnitStr(derived::conversion_magnitude), "");
    const auto* enumerated = s.enumType(codes::data_discrete, {"lo", "hi"});
    const unsigned e = s.section.addVariable(enumerated, "e");
    s.curve(e).getLabelAndScaleFactor(0, 1, label, factor, names, derived::conversion_own_values);
    EXPECT_EQ(names, (std::vector<std::string>{"lo", "hi"}));
}

// States of logic curves in a bus representation and names of enumerated states; "?" for
// an unnamed state; false past the records, for views other than the identity and for
// other layouts.
TEST(CurveTexts, DigitalValues)
{
    cQuerySection s;
    const auto* names = s.enumType(codes::data_discrete, {"a", "", "c"});
    const unsigned discrete = s.addCurve(names, "d", std::vector<unsigned char>{1, 2, 7});
    cRecordBytes levelBytes;
    levelBytes.add(0.0).add(1.0).add(std::uint8_t{2}).add(std::uint8_t{0});
    const unsigned levels = s.addCurve(
        s.enumType(codes::data_parameterized_discrete, {"a", "b", "c"}), "l", levelBytes.bytes, 2);
    cRecordBytes pairs;
    pairs.add(std::uint64_t{0}).add(std::uint8_t{0}).add(std::uint64_t{4}).add(std::uint8_t{1});
    const unsigned sparseDiscrete = s.addCurve(
        s.enumType(codes::data_interleaved_sparse_discrete, {"x", ""}), "e", pairs.bytes, 2);
    cRecordBytes sparse;
    sparse.add(std::uint64_t{0}).text("1010");
    const unsigned bus =
        s.addCurve(s.type(codes::data_sparse_logic_vector, {}, 4), "b", sparse.bytes, 1);
    cRecordBytes interleaved;
    interleaved.add(std::uint64_t{0}).text("11");
    const unsigned records = s.addCurve(s.type(codes::data_interleaved_sparse_logic_vector, {}, 2),
                                        "i", interleaved.bytes, 1);
    cRecordBytes ownX;
    ownX.add(0.5).text("0z");
    const unsigned own = s.addCurve(s.type(codes::data_double_parameterized_logic_vector, {}, 2),
                                    "p", ownX.bytes, 1);
    const unsigned identity =
        s.addDerived(s.type(codes::data_discrete), "id", discrete, derived::conversion_identity);
    const unsigned viewed =
        s.addDerived(s.type(codes::data_discrete), "m", discrete, derived::conversion_magnitude);
    const unsigned doubles = s.addCurve(s.type(codes::data_double), "r", std::vector<double>{1});

    struct Case
    {
        unsigned curve;
        std::uint64_t index;
        derived::digital_data_type representation;
        bool found;
        std::string text;
    };
    const Case cases[] = {
        {discrete, 0, derived::digital_binary, true, "?"},
        {discrete, 1, derived::digital_binary, true, "c"},
        {discrete, 2, derived::digital_binary, true, "?"},
        {discrete, 3, derived::digital_binary, false, "old"},
        {levels, 0, derived::digital_binary, true, "c"},
        {levels, 1, derived::digital_binary, true, "a"},
        {sparseDiscrete, 1, derived::digital_binary, true, "?"},
        {sparseDiscrete, 0, derived::digital_binary, true, "x"},
        {sparseDiscrete, 2, derived::digital_binary, false, "old"},
        {bus, 0, derived::digital_binary, true, "1010"},
        {bus, 0, derived::digital_decimal, true, "10"},
        {bus, 1, derived::digital_binary, false, "old"},
        {records, 0, derived::digital_decimal, true, "3"},
        {own, 0, derived::digital_binary, true, "0z"},
        {identity, 1, derived::digital_binary, true, "c"},
        {viewed, 1, derived::digital_binary, false, "old"},
        {doubles, 0, derived::digital_binary, false, "old"},
    };
    for (const Case& c : cases) {
        std::string out = "old";
        EXPECT_EQ(s.curve(c.curve).getDigitalCurveValue(s.section, out, c.index, c.representation),
                  c.found)
            << c.curve << " " << c.index;
        EXPECT_EQ(out, c.text) << c.curve << " " << c.index;
    }
}

// The information text: the variable with its unit (and view for complex curves), the x
// axis, the fixed sweep values, the section and its run parameters.
TEST(CurveTexts, InformationText)
{
    cQuerySection s;
    s.section.mName.clear();
    const unsigned bare = s.addCurve(s.type(codes::data_double), "v(out)", std::vector<double>{});
    EXPECT_EQ(
        s.curve(bare).computeFullCurveInfoStr(s.section, {}, {}, derived::conversion_own_values),
        "Variable : v(out) [V]");

    s.section.mName = "tran1";
    s.section.pushBackStepParameter("vdd", 1.8);
    s.addSweep("time", std::vector<double>{0, 1});
    const unsigned complex =
        s.addCurve(s.type(codes::data_double_complex), "c", std::vector<double_complex>{});
    const auto info = [&s](unsigned curve, const indices& permutation, const indices& sweepIndices,
                           derived::complex_data_conversion_type view) {
        return s.curve(curve).computeFullCurveInfoStrWithoutExpression(s.section, permutation,
                                                                       sweepIndices, view);
    };
    EXPECT_EQ(info(bare, {0}, {0}, derived::conversion_own_values),
              "Variable : v(out) [V]\nPlotted vs : time\nSection : tran1\n"
              "Run Parameter : vdd = 1.8");
    EXPECT_EQ(info(complex, {}, {}, derived::conversion_magnitude),
              "Variable : Mag(c) [V(mag)]\nPlotted vs : time\nSection : tran1\n"
              "Run Parameter : vdd = 1.8");
    s.section.mSweepVariables[0].mName.clear();
    EXPECT_EQ(info(bare, {}, {}, derived::conversion_own_values),
              "Variable : v(out) [V]\nPlotted vs : s\nSection : tran1\n"
              "Run Parameter : vdd = 1.8");

    cQuerySection matrix;
    matrix.section.mName.clear();
    matrix.addSweep("temp", std::vector<double>{0, 27, 50});
    matrix.addSweep("vdd", std::vector<double>{1.2, 1.8});
    matrix.addSweep("time", std::vector<double>{0, 1});
    const unsigned m = matrix.addCurve(matrix.type(codes::data_double), "v", std::vector<double>{});
    EXPECT_EQ(matrix.curve(m).computeFullCurveInfoStr(matrix.section, {1, 0, 2}, {2, 0, 0},
                                                      derived::conversion_own_values),
              "Variable : v [V]\nPlotted vs : time\nSweep Parameter : vdd = 1.2\n"
              "Sweep Parameter : temp = 50");
    EXPECT_EQ(matrix.curve(m).computeFullCurveInfoStr(matrix.section, {1, 0, 7}, {2, 0, 0},
                                                      derived::conversion_own_values),
              "Variable : v [V]");

    const unsigned own =
        matrix.section.addVariable(matrix.type(codes::data_parameterized_double), "p");
    matrix.curve(own).mXAxisType = matrix.type(codes::data_double, units::unit_herz);
    EXPECT_EQ(matrix.curve(own).computeFullCurveInfoStr(matrix.section, {1, 0, 2}, {2, 0, 0},
                                                        derived::conversion_own_values),
              "Variable : p [V]\nPlotted vs : Hz");
}

// Debug texts of the values of parameterized curves.
TEST(CurveTexts, DebugValueTexts)
{
    cQuerySection s;
    const unsigned real = s.addCurve(s.type(codes::data_parameterized_double), "r",
                                     std::vector<double>{0, 1, 2, 1, notANumber, 3}, 3);
    const unsigned complex = s.addCurve(s.type(codes::data_parameterized_double_complex), "c",
                                        std::vector<double>{0, 1, 1, 2, notANumber, 0}, 2);
    const unsigned dense = s.addCurve(s.type(codes::data_double), "d", std::vector<double>{1});
    EXPECT_EQ(s.curve(real).pNValToString(2), " 1 undef");
    EXPECT_EQ(s.curve(real).pValToString(), " 1 undef 3");
    EXPECT_EQ(s.curve(complex).pValToString(), " (1,2) (undef, undef)");
    EXPECT_EQ(s.curve(dense).pValToString(), "");
}

}  // namespace curve_plot_variable_texts_test
