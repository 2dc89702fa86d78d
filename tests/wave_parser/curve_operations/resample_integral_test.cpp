// Resampling onto grids and given x values, the cut to an interval, the integral and the
// average of curves, against NumPy (waveform_functions_reference.py: np.interp with NaN
// outside, np.trapz over the interval with interpolated ends).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "curve_operations_test_support.h"
#include "support/numeric_reference.h"
#include "wave_parser/curve_operations/post_process_curve_description_user.h"

namespace resample_integral_test
{

using curveOperationsTest::cCurveOperationsCurves;
using qv3::cPostProcessCurveDescription;
namespace codes = qv3::curvePlotProperties;

const std::string& resampleReferenceFolder()
{
    static const std::string folder = qvNumericReference::referenceFolder(
        QV_WAVEFORM_FUNCTIONS_REFERENCE_SCRIPT, "waveform_functions");
    return folder;
}

std::vector<double> resampleReference(const std::string& name, const std::string& field)
{
    return qvNumericReference::readDoublesAt(resampleReferenceFolder() + "/" + name + "." + field +
                                             ".f64");
}

class cResampleIntegralFixture : public ::testing::Test
{
protected:
    cCurveOperationsCurves curves;
    qv3::cPostProcessCurveDescriptionUser user;
    const double nan = std::numeric_limits<double>::quiet_NaN();
};

TEST_F(cResampleIntegralFixture, GridsGiveTheirPointsBeforeTheEnd)
{
    const cPostProcessCurveDescription source =
        curves.addCurve<double, double>({-1.0, 3.0}, {-1.0, 3.0});
    struct cGridCase
    {
        double start, step, end;
        bool accepted;
        std::vector<double> x;
    };
    const std::vector<cGridCase> cases = {
        {0.0, 0.25, 1.0, true, {0.0, 0.25, 0.5, 0.75}},
        {1.0, -0.25, 0.0, true, {1.0, 0.75, 0.5, 0.25}},
        {0.0, 0.0, 1.0, true, {}},
        {0.0, -0.25, 1.0, false, {}},
        {1.0, 0.25, 0.0, false, {}},
        // 0.3 / 0.1 is 2.9999999999999996: three points, not two.
        {0.0, 0.1, 0.3, true, {0.0, 0.1, 0.2}},
        {0.0, 1.0, std::numeric_limits<double>::quiet_NaN(), true, {}},
    };
    for (const cGridCase& grid : cases) {
        cPostProcessCurveDescription target = curves.addResult(codes::data_parameterized_double);
        ASSERT_EQ(
            user.resampleCurve(curves.container, target, source, grid.start, grid.step, grid.end),
            grid.accepted)
            << grid.start << " by " << grid.step << " to " << grid.end;
        if (!grid.accepted)
            continue;
        const std::vector<double> x = cCurveOperationsCurves::xValues(target.curve());
        ASSERT_EQ(x.size(), grid.x.size()) << grid.start << " by " << grid.step;
        for (std::size_t i = 0; i < x.size(); ++i) {
            EXPECT_DOUBLE_EQ(x[i], grid.x[i]);
            // y = x on the source: the resampled values are the grid's x.
            EXPECT_NEAR(cCurveOperationsCurves::yValues<double>(target.curve())[i], x[i], 1e-15);
        }
    }
}

TEST_F(cResampleIntegralFixture, PointLimitHoldsInBothForms)
{
    const cPostProcessCurveDescription source =
        curves.addCurve<double, double>({0.0, 1.0}, {0.0, 1.0});
    cPostProcessCurveDescription target = curves.addResult(codes::data_parameterized_double);
    EXPECT_TRUE(user.resampleCurve(curves.container, target, source, 0.0, 1.0, 1e6));
    EXPECT_EQ(target.curve().getNumberOfValues(), 1000000u);
    cPostProcessCurveDescription refused = curves.addResult(codes::data_parameterized_double);
    EXPECT_FALSE(user.resampleCurve(curves.container, refused, source, 0.0, 1.0, 1e6 + 1.0));
    EXPECT_FALSE(user.resampleCurve(curves.container, refused, source, 0.0, 1e-300, 1.0));
    EXPECT_FALSE(
        user.resampleCurve(curves.container, refused, source, std::vector<double>(1000001, 0.5)));
    EXPECT_EQ(refused.curve().getNumberOfValues(), 0u);
}

TEST_F(cResampleIntegralFixture, ResampledValuesMatchInterpWithNaNOutside)
{
    ASSERT_FALSE(resampleReferenceFolder().empty()) << "the NumPy reference could not be made";
    const cPostProcessCurveDescription source = curves.addCurve<double, double>(
        resampleReference("source", "x"), resampleReference("source", "y"));
    cPostProcessCurveDescription target = curves.addResult(codes::data_parameterized_double);
    ASSERT_TRUE(
        user.resampleCurve(curves.container, target, source, resampleReference("resample", "x")));
    const std::vector<double> expected = resampleReference("resample", "y");
    const std::vector<double> y = cCurveOperationsCurves::yValues<double>(target.curve());
    ASSERT_EQ(y.size(), expected.size());
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(y[i])) << i;
        else
            EXPECT_NEAR(y[i], expected[i], 1e-12) << i;
    }
}

TEST_F(cResampleIntegralFixture, CutKeepsTheHalfOpenInterval)
{
    const cPostProcessCurveDescription source =
        curves.addCurve<double, double>({0.0, 1.0, 2.0, 3.0, 4.0}, {10.0, 11.0, 12.0, 13.0, 14.0});
    struct cCutCase
    {
        double from, to;
        std::vector<double> x;
    };
    for (const cCutCase& cut : std::vector<cCutCase>{{1.0, 3.0, {1.0, 2.0}},
                                                     {0.5, 9.0, {1.0, 2.0, 3.0, 4.0}},
                                                     {1.0, 1.0, {}},
                                                     {3.0, 1.0, {}},
                                                     {nan, 2.0, {}}}) {
        cPostProcessCurveDescription target = curves.addResult(codes::data_parameterized_double);
        EXPECT_EQ(user.reduceWaveformToInterval(target, source, cut.from, cut.to), !cut.x.empty())
            << cut.from << " to " << cut.to;
        EXPECT_EQ(cCurveOperationsCurves::xValues(target.curve()), cut.x);
        std::vector<double> y;
        for (double x : cut.x)
            y.push_back(10.0 + x);
        EXPECT_EQ(cCurveOperationsCurves::yValues<double>(target.curve()), y);
    }
}

TEST_F(cResampleIntegralFixture, IntegralAndAverageMatchTrapezoidsWithInterpolatedEnds)
{
    ASSERT_FALSE(resampleReferenceFolder().empty()) << "the NumPy reference could not be made";
    cPostProcessCurveDescription source = curves.addCurve<double, double>(
        resampleReference("source", "x"), resampleReference("source", "y"));
    const auto rows = qvNumericReference::readTableAt(resampleReferenceFolder() + "/cases.txt");
    unsigned checked = 0;
    for (const auto& row : rows) {
        if (row.empty() || row[0] != "integral")
            continue;
        const auto number = [&](const std::string& key) {
            for (const std::string& word : row)
                if (word.compare(0, key.size() + 1, key + "=") == 0)
                    return qvNumericReference::toDouble(word.substr(key.size() + 1));
            return std::numeric_limits<double>::quiet_NaN();
        };
        const double low = number("low");
        const double high = number("high");
        EXPECT_NEAR(user.integrateCurve(source, low, high).real(), number("value"), 1e-12)
            << row[1];
        EXPECT_NEAR(user.computeCurveAverage(source, low, high).real(), number("average"), 1e-12)
            << row[1];
        ++checked;
    }
    EXPECT_EQ(checked, 6u);
}

TEST_F(cResampleIntegralFixture, IntegralEdgeCases)
{
    // y = x on 0 .. 3: over [0, 2] the integral is 2 and the mean 1, xTo being a sample.
    cPostProcessCurveDescription line =
        curves.addCurve<double, double>({0.0, 1.0, 2.0, 3.0}, {0.0, 1.0, 2.0, 3.0});
    EXPECT_DOUBLE_EQ(user.integrateCurve(line, 0.0, 2.0).real(), 2.0);
    EXPECT_DOUBLE_EQ(user.computeCurveAverage(line, 0.0, 2.0).real(), 1.0);
    EXPECT_TRUE(std::isnan(user.integrateCurve(line, 0.0, 2.0).imag()));
    EXPECT_DOUBLE_EQ(user.integrateCurve(line, nan, nan).real(), 4.5);
    EXPECT_DOUBLE_EQ(user.computeCurveAverage(line, nan, nan).real(), 1.5);
    EXPECT_DOUBLE_EQ(user.integrateCurve(line, 2.0, 1.0).real(), 0.0);
    EXPECT_DOUBLE_EQ(user.integrateCurve(line, 1.0, 1.0).real(), 0.0);
    // A curve of one x: no width to average over.
    cPostProcessCurveDescription point = curves.addCurve<double, double>({1.0, 1.0}, {2.0, 4.0});
    EXPECT_TRUE(std::isnan(user.computeCurveAverage(point, nan, nan).real()));
    // Complex and single-precision curves are not integrated.
    cPostProcessCurveDescription complex = curves.addCurve<double, qv3::double_complex>(
        {0.0, 1.0}, {qv3::double_complex(1.0, 1.0), qv3::double_complex(2.0, 0.0)});
    EXPECT_TRUE(std::isnan(user.integrateCurve(complex, nan, nan).real()));
    EXPECT_TRUE(std::isnan(user.computeCurveAverage(complex, nan, nan).real()));
    cPostProcessCurveDescription single = curves.addCurve<float, float>({0.0f, 1.0f}, {1.0f, 2.0f});
    EXPECT_TRUE(std::isnan(user.integrateCurve(single, nan, nan).real()));
    // A NaN sample inside the interval makes the integral NaN.
    cPostProcessCurveDescription gap =
        curves.addCurve<double, double>({0.0, 1.0, 2.0}, {1.0, nan, 1.0});
    EXPECT_TRUE(std::isnan(user.integrateCurve(gap, 0.0, 1.5).real()));
}

}  // namespace resample_integral_test
