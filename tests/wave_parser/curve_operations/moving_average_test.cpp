// The moving-average filter on curves: shrinking windows at the ends, NaN and infinite
// values, complex values part by part, in place from the unsmoothed values, and the running
// sum of wide windows against sums taken afresh.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "single_curve_test_support.h"
#include "wave_parser/curve_operations/post_process_curve_description_user.h"
#include "wave_parser/numeric/filter_expression_operators.h"

namespace moving_average_test
{

using baseExpressionOperator::cOpSmoothAverage;
using curveOperationsTest::cCurveOperationsCurves;
using qv3::cPostProcessCurveDescription;
using qv3::double_complex;
using singleCurveTest::checkClose;
using singleCurveTest::indexX;
namespace codes = qv3::curvePlotProperties;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The mean of each window summed afresh, as the definition reads.
std::vector<double> directMeans(const std::vector<double>& y, std::size_t w)
{
    const std::size_t n = y.size();
    std::vector<double> out(y);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const std::size_t h = std::min({i, n - 1 - i, w});
        double sum = 0.0;
        for (std::size_t k = i - h; k <= i + h; ++k)
            sum += y[k];
        out[i] = sum / static_cast<double>(2 * h + 1);
    }
    return out;
}

struct cMovingAverageRow
{
    std::vector<double> y;
    unsigned halfWidth;
    std::vector<double> expected;
};

TEST(MovingAverage, WindowsShrinkAtTheEndsAndNaNSpreadsOverItsWindows)
{
    const cMovingAverageRow rows[] = {
        {{1, 2, 3, 4, 5, 6, 7}, 2, {1, 2, 3, 4, 5, 6, 7}},
        {{0, 0, 9, 0, 0}, 2, {0, 3, 1.8, 3, 0}},
        {{4}, 3, {4}},
        {{4, 8}, 3, {4, 8}},
        {{}, 3, {}},
        {{0, 3, nan, 6, 9, 12, 15}, 1, {0, nan, nan, nan, 9, 12, 15}},
        {{nan, 3, 6, 9}, 1, {nan, nan, 6, 9}},
        {{0, 0, inf, 0, 0, 0}, 1, {0, inf, inf, inf, 0, 0}},
        {{0, inf, 0, -inf, 0}, 9, {0, inf, nan, -inf, 0}},
        // Wide windows: the running sum.
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 42, 0},
         10,
         directMeans({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 42, 0},
                     10)},
        {{1,  2,  nan, 3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
          16, 17, 18,  19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
         9,
         directMeans({1,  2,  nan, 3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                      16, 17, 18,  19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
                     9)},
        {{0, 1, inf, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0},
         12,
         directMeans({0, 1, inf, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0,
                      1, 0, 1,   0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0},
                     12)},
    };
    for (const auto& row : rows) {
        cCurveOperationsCurves curves;
        const cPostProcessCurveDescription source = curves.addCurve(indexX(row.y.size()), row.y);
        cPostProcessCurveDescription result = curves.addResult(codes::data_parameterized_double);
        cOpSmoothAverage op(row.halfWidth);
        const qv3::cPostProcessCurveDescriptionUser user;
        ASSERT_TRUE(user.applyFilterOperatorToSingleCurve(result, source, op));
        const std::vector<double> values = cCurveOperationsCurves::yValues<double>(result.curve());
        ASSERT_EQ(values.size(), row.expected.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_TRUE(checkClose(values[i], row.expected[i], 1e-14))
                << "w " << row.halfWidth << " [" << i << "]: " << values[i];
        // In place, from the values as they were: the same.
        cPostProcessCurveDescription copy = curves.addCurve(indexX(row.y.size()), row.y);
        ASSERT_TRUE(user.applyFilterOperatorToSingleCurve(copy, op));
        const std::vector<double> inPlace = cCurveOperationsCurves::yValues<double>(copy.curve());
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_TRUE(checkClose(inPlace[i], values[i])) << i;
    }
}

// Complex values part by part: a NaN part of the centre makes both parts NaN, a NaN
// imaginary part in a window only the imaginary mean; real values into a complex result
// have imaginary parts 0; x values are copied.
TEST(MovingAverage, ComplexValuesArePartByPart)
{
    cCurveOperationsCurves curves;
    const std::vector<double_complex> y = {{1, 1}, {2, nan}, {3, 3}, {4, 4},
                                           {5, 5}, {nan, 6}, {7, 7}};
    const cPostProcessCurveDescription source = curves.addCurve(indexX(y.size()), y);
    cPostProcessCurveDescription result =
        curves.addResult(codes::data_parameterized_double_complex);
    cOpSmoothAverage op(1);
    const qv3::cPostProcessCurveDescriptionUser user;
    ASSERT_TRUE(user.applyFilterOperatorToSingleCurve(result, source, op));
    const auto values = cCurveOperationsCurves::yValues<double_complex>(result.curve());
    const std::vector<double_complex> expected = {{1, 1},   {nan, nan}, {3, nan}, {4, 4},
                                                  {nan, 5}, {nan, nan}, {7, 7}};
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_TRUE(checkClose(values[i], expected[i], 1e-15))
            << i << ": " << values[i].real() << ", " << values[i].imag();
    EXPECT_EQ(cCurveOperationsCurves::xValues(result.curve()), indexX(y.size()));

    const cPostProcessCurveDescription real =
        curves.addCurve(indexX(4), std::vector<double>{2, 4, nan, 8});
    cPostProcessCurveDescription widened =
        curves.addResult(codes::data_parameterized_double_complex);
    ASSERT_TRUE(user.applyFilterOperatorToSingleCurve(widened, real, op));
    const auto w = cCurveOperationsCurves::yValues<double_complex>(widened.curve());
    EXPECT_TRUE(checkClose(w[0], double_complex(2, 0)));
    EXPECT_TRUE(checkClose(w[2], double_complex(nan, nan)));
    EXPECT_TRUE(checkClose(w[3], double_complex(8, 0)));

    // A complex source cannot go into a real result: emptied, false.
    cPostProcessCurveDescription realResult = curves.addResult(codes::data_parameterized_double);
    EXPECT_FALSE(user.applyFilterOperatorToSingleCurve(realResult, source, op));
    EXPECT_EQ(realResult.curve().getNumberOfValues(), 0u);
}

// Long curves through the running sum agree with sums taken afresh.
TEST(MovingAverage, RunningSumsAgreeWithFreshSums)
{
    std::vector<double> y(20000);
    std::uint64_t state = 98;
    for (double& value : y) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        value = static_cast<double>(state >> 11) * 0x1p-53 * 2.0 - 1.0 + 1e6;
    }
    y[7777] = nan;
    for (const unsigned w : {9u, 100u, 5000u, 15000u}) {
        cCurveOperationsCurves curves;
        const cPostProcessCurveDescription source = curves.addCurve(indexX(y.size()), y);
        cPostProcessCurveDescription result = curves.addResult(codes::data_parameterized_double);
        cOpSmoothAverage op(w);
        ASSERT_TRUE(qv3::cPostProcessCurveDescriptionUser().applyFilterOperatorToSingleCurve(
            result, source, op));
        const auto values = cCurveOperationsCurves::yValues<double>(result.curve());
        const auto expected = directMeans(y, w);
        for (std::size_t i = 0; i < y.size(); i += 7)
            EXPECT_TRUE(checkClose(values[i], expected[i], 1e-13)) << "w " << w << " [" << i << "]";
    }
}

}  // namespace moving_average_test
