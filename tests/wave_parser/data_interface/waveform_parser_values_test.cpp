// The waveform data function interface: typed values of curves and sweep variables, their
// texts and types, evaluation at any x against NumPy, and whole-curve arrays.
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "support/numeric_reference.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/data_interface/qv_waveform_parser_entry_points.h"

namespace waveform_parser_values_test
{

using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataSection;
using qv3::cQvWaveformParserInterface;
namespace codes = qv3::curvePlotProperties;
using qv3::curvePlotDataType::unit_second;
using qv3::curvePlotDataType::unit_volt;

template <class T>
void fillValuesTestCurve(qv3::cCurvePlotVariable& curve, const std::vector<T>& values)
{
    curve.allowGrowth = true;
    for (const T& value : values)
        curve.pushBackValue(value);
}

// Section "values": sweep variable "time" (0, 1, 2 s) and curves of several storage types,
// each at the curve index of its enumerator.
class cWaveformValuesFixture : public testing::Test
{
protected:
    enum : int
    {
        doubleCurve,
        floatCurve,
        complexCurve,
        parameterizedFloat,
        parameterizedDouble,
        stringCurve,
        enumCurve
    };
    void SetUp() override
    {
        section = data.addDataSection("values", "");
        id = static_cast<int>(section->mSectionId);
        fillValuesTestCurve(section->mSweepVariables[section->addSweepVariable(
                                data.addType("time", codes::data_double, unit_second), "time", 0)],
                            std::vector<double>{0.0, 1.0, 2.0});
        add(codes::data_double, "d", std::vector<double>{1.5, 0.1234567, 1234567.891});
        add(codes::data_float, "f", std::vector<float>{0.25f, -1.0f, 8.0f});
        add(codes::data_double_complex, "z",
            std::vector<qv3::double_complex>{{1, 2}, {3, 4}, {5, 6}});
        auto& pf =
            section->mVariables[add(codes::data_parameterized_float, "pf", std::vector<float>{})];
        pf.pushBackValuePair(10.0f, 1.0f);
        pf.pushBackValuePair(20.0f, 2.0f);
        pf.balanceParameterizedValues(0.0f, 0.0f);
        auto& pd =
            section->mVariables[add(codes::data_parameterized_double, "pd", std::vector<double>{})];
        pd.pushBackValuePair(1.0, -1.0);
        pd.pushBackValuePair(2.0, -2.0);
        pd.balanceParameterizedValues(0.0, 0.0);
        auto& s = section->mVariables[add(codes::data_string, "s", std::vector<double>{})];
        s.allowGrowth = true;
        s.pushBackStringValue("first");
        s.pushBackStringValue("second");
        const auto* states = data.addType("state", codes::data_parameterized_discrete, unit_volt,
                                          std::vector<std::string>{"off", "on"});
        auto& e = section->mVariables[section->addVariable(states, "e")];
        e.allowGrowth = true;
        e.pushBackValue(0.0);
        e.pushBackValue(1.0);
        e.pushBackValue(std::uint8_t{1});
        e.pushBackValue(std::uint8_t{7});
        e.nbOfValues = 2;
    }
    template <class T>
    unsigned add(codes::data_type code, const std::string& name, const std::vector<T>& values)
    {
        const unsigned index = section->addVariable(data.addType(name, code, unit_volt), name);
        fillValuesTestCurve(section->mVariables[index], values);
        return index;
    }
    int variable(int curve) const { return curve + 1; }

    cCurvePlotDataFile data;
    cQvWaveformParserInterface wp{data};
    cCurvePlotDataSection* section = nullptr;
    int id = 0;
};

TEST_F(cWaveformValuesFixture, SingleValuesAsDoubleAndText)
{
    struct cRow
    {
        int curve;
        int i;
        double value;
    };
    const cRow rows[] = {
        {doubleCurve, 2, 1234567.891}, {doubleCurve, 3, 0.0},        {doubleCurve, -1, 0.0},
        {floatCurve, 1, -1.0},         {floatCurve, 3, 0.0},         {complexCurve, 0, 1.0},
        {complexCurve, 5, 6.0},        {complexCurve, 6, 0.0},       {parameterizedFloat, 0, 1.0},
        {parameterizedFloat, 1, 2.0},  {parameterizedFloat, 2, 0.0}, {parameterizedDouble, 1, -2.0},
        {stringCurve, 0, 0.0},
    };
    for (const cRow& row : rows)
        EXPECT_EQ(wp.getVariableDataDouble(id, row.curve, row.i), row.value)
            << row.curve << " " << row.i;

    EXPECT_STREQ(wp.getVariableDataAsString(id, doubleCurve, 1), "0.123457");
    EXPECT_STREQ(wp.getVariableDataAsString(id, doubleCurve, 2), "1.23457e+06");
    EXPECT_STREQ(wp.getVariableDataAsString(id, enumCurve, 0), "on");
    // An enumeration index past the names gives the empty text.
    EXPECT_STREQ(wp.getVariableDataAsString(id, enumCurve, 1), "");
    EXPECT_STREQ(wp.getVariableDataAsString(id, 99, 0), "");
    EXPECT_STREQ(wp.getVariableDataString(id, stringCurve, 1), "second");
    EXPECT_EQ(wp.getVariableDataString(id, stringCurve, 2), nullptr);
    EXPECT_EQ(wp.getVariableDataString(id, doubleCurve, 0), nullptr);
}

TEST_F(cWaveformValuesFixture, TypesUnitsAndXValues)
{
    EXPECT_EQ(wp.getVariableDataType(id, floatCurve), 0);
    EXPECT_EQ(wp.getVariableDataType(id, doubleCurve), 10);
    EXPECT_EQ(wp.getVariableDataType(id, parameterizedDouble), 16);
    EXPECT_EQ(wp.getVariableUnit(id, doubleCurve), 4);
    EXPECT_EQ(wp.getSweepVariableUnit(id), 2);
    EXPECT_EQ(wp.getSweepVariableDataType(id), 10);
    EXPECT_EQ(wp.getNumberOfCurveYValues(id, complexCurve), 3);
    EXPECT_EQ(wp.getNbOfSweepValuesInCurves(id), 3);
    EXPECT_EQ(wp.getVariableXAxisDataDouble(id, doubleCurve, 2), 2.0);
    EXPECT_EQ(wp.getVariableXAxisDataDouble(id, parameterizedFloat, 1), 20.0);
    EXPECT_EQ(wp.getVariableXAxisDataDouble(id, parameterizedDouble, 2), 0.0);
    EXPECT_EQ(wp.getSweepVariableDataDouble(id, 1), 1.0);

    // Typed arrays: the y half of parameterized curves, null for other types.
    const float* pf = wp.getVariableDataFloat(id, parameterizedFloat);
    ASSERT_NE(pf, nullptr);
    EXPECT_EQ(pf[1], 2.0f);
    const double* pd = wp.getVariableDataDouble(id, parameterizedDouble);
    ASSERT_NE(pd, nullptr);
    EXPECT_EQ(pd[0], -1.0);
    EXPECT_EQ(wp.getVariableDataDouble(id, floatCurve), nullptr);
    EXPECT_EQ(wp.getVariableDataInt8(id, doubleCurve), nullptr);
    EXPECT_EQ(wp.getVariableDataChar(id, doubleCurve), nullptr);
    // Double x halves as doubles; the single-precision ones only as floats.
    const double* xd = wp.getVariableXAxisDataDouble(id, parameterizedDouble);
    ASSERT_NE(xd, nullptr);
    EXPECT_EQ(xd[1], 2.0);
    EXPECT_EQ(wp.getVariableXAxisDataDouble(id, parameterizedFloat), nullptr);
    const float* xf = wp.getVariableXAxisDataFloat(id, parameterizedFloat);
    ASSERT_NE(xf, nullptr);
    EXPECT_EQ(xf[1], 20.0f);
    EXPECT_EQ(wp.getVariableXAxisDataFloat(id, parameterizedDouble), nullptr);
    EXPECT_EQ(wp.getSweepVariableDataFloat(id), nullptr);
    ASSERT_NE(wp.getSweepVariableDataDouble(id), nullptr);
    EXPECT_EQ(wp.getSweepVariableDataDouble(id)[2], 2.0);
}

TEST_F(cWaveformValuesFixture, WholeCurveArraysWithoutCopies)
{
    int type = -1;
    std::int64_t size = -1;
    // A float curve is not double: null, type 0, size 0.
    EXPECT_EQ(wp.curveValueGetCurveDataDouble(id, variable(floatCurve), &type, &size), nullptr);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(size, 0);

    std::vector<double> thousand(1000);
    for (std::size_t i = 0; i < thousand.size(); ++i)
        thousand[i] = 0.5 * static_cast<double>(i);
    const int big = static_cast<int>(add(codes::data_double, "big", thousand));
    const double* values = wp.curveValueGetCurveDataDouble(id, variable(big), &type, &size);
    EXPECT_EQ(type, 10);
    EXPECT_EQ(size, 8000);
    // The curve's own buffer is handed out.
    EXPECT_EQ(values, section->mVariables[static_cast<unsigned>(big)].doubleValues());

    EXPECT_NE(wp.curveValueGetCurveDataFloat(id, variable(floatCurve), &type, &size), nullptr);
    EXPECT_EQ(type, 9);
    EXPECT_EQ(size, 12);
    EXPECT_NE(wp.curveValueGetCurveDataDouble(id, variable(complexCurve), &type, &size), nullptr);
    EXPECT_EQ(type, 12);
    EXPECT_EQ(size, 48);
    EXPECT_NE(wp.curveValueGetCurveDataDouble(id, 0, &type, &size), nullptr);
    EXPECT_EQ(size, 24);

    int xType = 0;
    int yType = 0;
    std::int64_t xSize = 0;
    std::int64_t ySize = 0;
    const double* x = nullptr;
    const double* y = nullptr;
    ASSERT_EQ(wp.curveValueGetCurveXYDataDouble(id, variable(parameterizedDouble), &xType, &xSize,
                                                &x, &yType, &ySize, &y),
              0);
    EXPECT_EQ(xSize, 16);
    EXPECT_EQ(y - x, 2);
    EXPECT_EQ(y[1], -2.0);
    ASSERT_EQ(wp.curveValueGetCurveXYDataDouble(id, variable(complexCurve), &xType, &xSize, &x,
                                                &yType, &ySize, &y),
              0);
    EXPECT_EQ(yType, 12);
    EXPECT_EQ(ySize, 48);
    // A second sweep variable makes a sweep matrix: no x/y arrays.
    static_cast<void>(
        section->addSweepVariable(data.addType("temp", codes::data_double, unit_volt), "temp", 0));
    EXPECT_EQ(wp.curveValueGetCurveXYDataDouble(id, 2 + doubleCurve, &xType, &xSize, &x, &yType,
                                                &ySize, &y),
              1);
    EXPECT_EQ(x, nullptr);
    EXPECT_EQ(xSize, 0);
}

TEST_F(cWaveformValuesFixture, EvaluationRecordsAndRanges)
{
    _qv_wp_value_type x{};
    _qv_wp_value_type value{};
    x.data_type = qv_wp_data_float;
    x.real_value = 1.0;
    EXPECT_EQ(wp.evaluateCurveValue(id, variable(doubleCurve), &x, &value), 9);
    EXPECT_EQ(wp.evaluateCurveValue(id, variable(doubleCurve), &x, nullptr), 9);
    x.data_type = qv_wp_data_double;
    EXPECT_EQ(wp.evaluateCurveValue(id, 0, &x, &value), 8);
    EXPECT_EQ(wp.evaluateCurveValue(id, 99, &x, &value), 8);
    EXPECT_EQ(wp.evaluateCurveValue(id + 1000, 1, &x, &value), 8);
    x.real_value = -0.5;
    EXPECT_EQ(wp.evaluateCurveValue(id, variable(doubleCurve), &x, &value), 8);
    x.real_value = 0.5;
    ASSERT_EQ(wp.evaluateCurveValue(id, variable(complexCurve), &x, &value), 0);
    EXPECT_EQ(value.data_type, 12);
    EXPECT_DOUBLE_EQ(value.real_value, 2.0);
    EXPECT_DOUBLE_EQ(value.imag_value, 3.0);
    // The enumeration name stored at the sample found, not an interpolated index.
    x.real_value = 0.9;
    ASSERT_EQ(wp.evaluateCurveValue(id, variable(enumCurve), &x, &value), 0);
    EXPECT_EQ(value.data_type, 2);
    EXPECT_STREQ(value.string_value, "on");
    EXPECT_EQ(qv_fp_wp_evaluate_curve_value(nullptr, id, 1, &x, &value), 12);
    _qv_wp_access_functions_type table;
    ASSERT_EQ(wp.getWaveformParserCallbackFunctions(&table, false), 0);
    ASSERT_NE(table.evaluate_curve_value, nullptr);
    x.real_value = 1.5;
    EXPECT_EQ(table.evaluate_curve_value(table.wp, id, variable(doubleCurve), &x, &value), 0);
    EXPECT_DOUBLE_EQ(value.real_value, 0.5 * (0.1234567 + 1234567.891));
}

// np.interp inside the x range; outside it the interface has no value (8) where NumPy
// clamps to the end values.
TEST(WaveformEvaluateReference, MatchesNumpyInterpolation)
{
    const std::string folder =
        qvNumericReference::referenceFolder(QV_EVALUATE_CURVE_REFERENCE_SCRIPT, "evaluate_curve");
    ASSERT_FALSE(folder.empty()) << "the NumPy reference script failed";
    cCurvePlotDataFile data;
    cQvWaveformParserInterface wp{data};
    cCurvePlotDataSection* section = data.addDataSection("reference", "");
    const int id = static_cast<int>(section->mSectionId);
    const auto cases = qvNumericReference::readTableAt(folder + "/cases.txt");
    ASSERT_EQ(cases.size(), 4u);
    for (const auto& line : cases) {
        const std::string& name = line.at(0);
        const bool complex = line.at(1) == "complex=1";
        const auto read = [&](const char* field) {
            return qvNumericReference::readDoublesAt(folder + "/" + name + "." + field + ".f64");
        };
        const std::vector<double> x = read("x");
        const std::vector<double> y = read("y");
        const std::vector<double> q = read("q");
        const std::vector<double> r = read("r");
        const auto code =
            complex ? codes::data_parameterized_double_complex : codes::data_parameterized_double;
        auto& curve =
            section->mVariables[section->addVariable(data.addType(name, code, unit_volt), name)];
        curve.allowGrowth = true;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (complex)
                curve.pushBackValuePair(x[i], qv3::double_complex(y[2 * i], y[2 * i + 1]));
            else
                curve.pushBackValuePair(x[i], y[i]);
        }
        const int variable = static_cast<int>(section->mVariables.size() - 1);
        _qv_wp_value_type at{};
        at.data_type = qv_wp_data_double;
        _qv_wp_value_type value{};
        for (std::size_t k = 0; k < q.size(); ++k) {
            at.real_value = q[k];
            ASSERT_EQ(wp.evaluateCurveValue(id, variable, &at, &value), 0) << name << " " << k;
            const double re = complex ? r[2 * k] : r[k];
            EXPECT_NEAR(value.real_value, re, 1e-12 * (1 + std::abs(re))) << name << " " << k;
            if (complex)
                EXPECT_NEAR(value.imag_value, r[2 * k + 1], 1e-12 * (1 + std::abs(r[2 * k + 1])));
        }
        for (const double outside : {x.front() - 1e-6, x.back() + 1.0}) {
            at.real_value = outside;
            EXPECT_EQ(wp.evaluateCurveValue(id, variable, &at, &value), 8) << name;
        }
    }
}

}  // namespace waveform_parser_values_test
