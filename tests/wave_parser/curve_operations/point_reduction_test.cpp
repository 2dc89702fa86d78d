// Point reduction on a linear and a logarithmic x axis: the kept points of small curves,
// runs of undefined values, forced x values, and a reduced sine re-interpolated within
// its tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "curve_operations_test_support.h"
#include "wave_parser/curve_operations/post_process_curve_description_user.h"

namespace point_reduction_test
{

using curveOperationsTest::cCurveOperationsCurves;
using qv3::cPostProcessCurveDescription;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct cReductionCase
{
    const char* what;
    std::vector<double> x;
    std::vector<double> y;
    double tolerance;
    std::vector<double> forced;
    bool logX;
    std::vector<double> keptX;
};

class cPointReductionFixture : public ::testing::Test
{
protected:
    cCurveOperationsCurves curves;
    qv3::cPostProcessCurveDescriptionUser user;
};

TEST_F(cPointReductionFixture, KeepsThePointsTheLinesNeed)
{
    const std::vector<cReductionCase> cases = {
        {"two points", {0, 1}, {5, nan}, 0.0, {}, false, {0, 1}},
        {"straight line, tolerance 0", {0, 1, 2, 3}, {0, 2, 4, 6}, 0.0, {}, false, {0, 3}},
        {"peak", {0, 1, 2, 3, 4}, {0, 1, 2, 1, 0}, 0.5, {}, false, {0, 2, 4}},
        {"gap stays visible",
         {0, 1, 2, 3, 4, 5, 6, 7},
         {1, 2, nan, nan, nan, nan, 7, 8},
         0.5,
         {},
         false,
         {0, 1, 2, 5, 6, 7}},
        {"leading NaN dropped", {0, 1, 2, 3}, {nan, 1, 2, 3}, 0.1, {}, false, {1, 3}},
        {"last NaN dropped", {0, 1, 2, 3}, {0, 1, 2, nan}, 0.1, {}, false, {0, 2}},
        {"nothing defined", {0, 1, 2}, {nan, nan, 1}, 0.1, {}, false, {}},
        {"forced point stays", {0, 1, 2, 3}, {0, 2, 4, 6}, 0.0, {2}, false, {0, 2, 3}},
        {"unmatched forced stops the list",
         {0, 1, 2, 3, 4},
         {0, 1, 2, 3, 4},
         0.0,
         {1.5, 2},
         false,
         {0, 4}},
        {"NaN tolerance removes nothing it must keep",
         {0, 1, 2, 3, 4},
         {0, 1, 2, 1, 0},
         nan,
         {},
         false,
         {0, 4}},
        // y linear in log10(x): one line from the first to the last point.
        {"log x line", {1, 10, 100, 1000}, {0, 1, 2, 3}, 1e-12, {}, true, {1, 1000}},
        // NaN deviations never exceed the tolerance; the ends stay whatever they hold.
        {"log x keeps the ends", {0, 1, 2}, {nan, 1, nan}, 0.0, {}, true, {0, 2}},
        {"log x forced", {1, 10, 100, 1000}, {0, 1, 2, 3}, 1e-12, {100}, true, {1, 100, 1000}},
        // Below 1e-100 counts as 1e-100: -5 and 0 share one logarithm, so the line through
        // them is their mean, 2, which the last point matches.
        {"log x of zero and negative", {-5, 0, 1e-50}, {1, 3, 2}, 0.1, {}, true, {-5, 1e-50}},
    };
    for (const cReductionCase& test : cases) {
        cPostProcessCurveDescription curve = curves.addCurve<double, double>(test.x, test.y);
        const bool reduced = test.logX
                                 ? user.reduceNumberOfPointsLogX(curve, test.tolerance, test.forced)
                                 : user.reduceNumberOfPoints(curve, test.tolerance, test.forced);
        ASSERT_TRUE(reduced) << test.what;
        EXPECT_EQ(cCurveOperationsCurves::xValues(curve.curve()), test.keptX) << test.what;
        // Kept points keep their values.
        const std::vector<double> y = cCurveOperationsCurves::yValues<double>(curve.curve());
        for (std::size_t i = 0; i < y.size() && i < test.keptX.size(); ++i) {
            std::size_t k = 0;
            while (test.x[k] != test.keptX[i])
                ++k;
            EXPECT_TRUE(y[i] == test.y[k] || (std::isnan(y[i]) && std::isnan(test.y[k])))
                << test.what << " at " << test.keptX[i];
        }
    }
}

TEST_F(cPointReductionFixture, ReducedSineStaysWithinItsTolerance)
{
    std::vector<double> x;
    std::vector<double> y;
    for (int i = 0; i <= 10000; ++i) {
        x.push_back(i * 1e-3);
        y.push_back(std::sin(x.back()) + 0.25 * std::sin(7.0 * x.back()));
    }
    for (const double tolerance : {1e-2, 1e-3, 1e-4}) {
        cPostProcessCurveDescription curve = curves.addCurve<double, double>(x, y);
        ASSERT_TRUE(user.reduceNumberOfPoints(curve, tolerance));
        const std::vector<double> keptX = cCurveOperationsCurves::xValues(curve.curve());
        const std::vector<double> keptY = cCurveOperationsCurves::yValues<double>(curve.curve());
        ASSERT_GE(keptX.size(), 2u);
        EXPECT_LT(keptX.size(), x.size() / 2) << tolerance;
        EXPECT_EQ(keptX.front(), x.front());
        EXPECT_EQ(keptX.back(), x.back());
        // Every dropped point lies within the tolerance of the kept polyline.
        std::size_t segment = 0;
        double worst = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            while (segment + 2 < keptX.size() && keptX[segment + 1] < x[i])
                ++segment;
            const double a = keptX[segment];
            const double b = keptX[segment + 1];
            const double line =
                keptY[segment] + (keptY[segment + 1] - keptY[segment]) * (x[i] - a) / (b - a);
            worst = std::fmax(worst, std::fabs(line - y[i]));
        }
        EXPECT_LE(worst, tolerance) << tolerance;
    }
}

TEST_F(cPointReductionFixture, ComplexValuesAndRefusedCurves)
{
    using qv3::double_complex;
    cPostProcessCurveDescription complex = curves.addCurve<double, double_complex>(
        {0, 1, 2, 3, 4}, {double_complex(0, 0), double_complex(1, 0), double_complex(2, 0),
                          double_complex(3, 1), double_complex(4, 0)});
    ASSERT_TRUE(user.reduceNumberOfPoints(complex, 0.5));
    EXPECT_EQ(cCurveOperationsCurves::xValues(complex.curve()), (std::vector<double>{0, 2, 3, 4}));
    // Single precision is not reduced, and stays as it was.
    cPostProcessCurveDescription single =
        curves.addCurve<float, float>({0.0f, 1.0f, 2.0f}, {0.0f, 1.0f, 2.0f});
    EXPECT_FALSE(user.reduceNumberOfPoints(single, 0.0));
    EXPECT_EQ(single.curve().getNumberOfValues(), 3u);
    cPostProcessCurveDescription unresolved;
    EXPECT_FALSE(user.reduceNumberOfPoints(unresolved, 0.0));
}

}  // namespace point_reduction_test
