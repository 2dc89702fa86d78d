// The two-curve kernels called directly: the walk of each operand, strides, NaN handling
// and what they write on one x vector; the value of an interpolated operand (held before
// the first sample, extended beyond the last, sample values at their own x, vertical
// steps), rounding to the operand's precision and complex operands.
#include "wave_parser/curve_operations/post_process_curve_description_user.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "wave_parser/numeric/base_expression_operators.h"

namespace two_curve_kernels_test
{

using baseExpressionOperator::cOpeq;
using baseExpressionOperator::cOpless;
using baseExpressionOperator::cOpMinus;
using qv3::cPostProcessCurveDescriptionUser;
using qv3::double_complex;
using qv3::float_complex;
using namespace qv3::derivedCurveFunction;  // NOLINT: the monotony codes

namespace
{

const double kernelNaN = std::numeric_limits<double>::quiet_NaN();
const double kernelInfinity = std::numeric_limits<double>::infinity();

bool sameOrBothNaN(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool sameOrBothNaN(const double_complex& a, const double_complex& b)
{
    return sameOrBothNaN(a.real(), b.real()) && sameOrBothNaN(a.imag(), b.imag());
}

// The values of operand a (x, y, stride, monotony) at the result x values: a - 0 with b
// one sample of 0.
std::vector<double> valuesOfA(const std::vector<double>& x, const std::vector<double>& y,
                              std::int64_t stride, value_monotony_type monotony,
                              const std::vector<double>& at)
{
    const cPostProcessCurveDescriptionUser user;
    cOpMinus op;
    const double zeroX = 0, zeroY = 0;
    std::vector<double> out(at.size(), -12345);
    user.applyOperatorToTwoCurvesImpl(at.data(), out.data(), at.size(), x.data(), y.data(), stride,
                                      x.size(), &zeroX, &zeroY, 1, 1, op, monotony,
                                      monotony_strictly_increasing);
    return out;
}

}  // namespace

// Operand values the interpolating kernel hands to the functor.
TEST(TwoCurveKernels, InterpolatedOperandValues)
{
    struct cCase
    {
        const char* name;
        std::vector<double> x;
        std::vector<double> y;
        std::int64_t stride;
        value_monotony_type monotony;
        std::vector<double> at;
        std::vector<double> expected;
    };
    const std::vector<cCase> cases = {
        {"increasing",
         {1, 2, 3},
         {10, 20, 40},
         1,
         monotony_strictly_increasing,
         {0, 1, 1.5, 2, 3, 4},
         {10, 10, 15, 20, 40, 60}},
        {"decreasing",
         {3, 2, 1},
         {40, 20, 10},
         1,
         monotony_strictly_decreasing,
         {0, 1, 1.5, 2, 3, 4},
         {10, 10, 15, 20, 40, 60}},
        {"decreasing with equal neighbours",
         {3, 2, 1},
         {40, 20, 10},
         1,
         monotony_decreasing,
         {0, 1.5, 4},
         {10, 15, 60}},
        {"constant walked forwards",
         {1, 1, 1},
         {1, 2, 3},
         1,
         monotony_constant,
         {0, 1, 2},
         {1, 2.5, 2.5}},
        {"vertical step inside",
         {0, 1, 1, 2},
         {0, 0, 5, 5},
         1,
         monotony_increasing,
         {0.5, 1, 1.5},
         {0, 5, 5}},
        {"vertical step at the end",
         {0, 1, 1},
         {0, 2, 4},
         1,
         monotony_increasing,
         {0.5, 1, 2},
         {1, 3, 3}},
        {"single sample", {5}, {7}, 1, monotony_constant, {-5, 5, 50}, {7, 7, 7}},
        {"stride 2",
         {0, 1, 2},
         {0, 99, 10, 99, 20, 99},
         2,
         monotony_strictly_increasing,
         {0.5, 1.5},
         {5, 15}},
        {"stride 2 backwards",
         {2, 1, 0},
         {20, 99, 10, 99, 0, 99},
         2,
         monotony_strictly_decreasing,
         {0.5, 1.5},
         {5, 15}},
        // A sample's own value at its x, whatever its neighbours hold.
        {"NaN behind a sample",
         {0, 1, 2},
         {1, 2, kernelNaN},
         1,
         monotony_strictly_increasing,
         {0.5, 1, 1.5, 2},
         {1.5, 2, kernelNaN, kernelNaN}},
        {"NaN between samples",
         {0, 1, 2},
         {1, kernelNaN, 3},
         1,
         monotony_strictly_increasing,
         {0, 0.5, 1, 1.5, 2},
         {1, kernelNaN, kernelNaN, kernelNaN, 3}},
        {"infinite sample",
         {0, 1, 2},
         {1, 2, kernelInfinity},
         1,
         monotony_strictly_increasing,
         {1, 1.5},
         {2, kernelInfinity}},
        {"result x going back",
         {0, 1, 2, 3},
         {0, 10, 20, 40},
         1,
         monotony_strictly_increasing,
         {2.5, 0.5},
         {30, -10}},
        {"NaN result x",
         {0, 1},
         {3, 4},
         1,
         monotony_strictly_increasing,
         {kernelNaN, 0.5, kernelNaN},
         {3, 3.5, kernelNaN}},
    };
    for (const cCase& c : cases) {
        const std::vector<double> values = valuesOfA(c.x, c.y, c.stride, c.monotony, c.at);
        ASSERT_EQ(values.size(), c.expected.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_TRUE(sameOrBothNaN(values[i], c.expected[i]))
                << c.name << " at " << c.at[i] << ": " << values[i];
    }
}

// A NaN reaching the value of an operand makes the point NaN before the functor runs: a
// comparison gives neither 0 nor +infinity there.
TEST(TwoCurveKernels, NaNValuesNeverReachTheFunctor)
{
    const cPostProcessCurveDescriptionUser user;
    const std::vector<double> x = {0, 1, 2}, y = {1, kernelNaN, 3};
    const double bX = 0, bY = 5;
    const std::vector<double> at = {0, 0.5, 1.5, 2};
    std::vector<double> less(at.size()), equal(at.size());
    cOpless opLess;
    cOpeq opEq;
    user.applyOperatorToTwoCurvesImpl(at.data(), less.data(), at.size(), x.data(), y.data(), 1, 3,
                                      &bX, &bY, 1, 1, opLess, monotony_strictly_increasing,
                                      monotony_strictly_increasing);
    user.applyOperatorToTwoCurvesImpl(at.data(), equal.data(), at.size(), x.data(), y.data(), 1, 3,
                                      &bX, &bY, 1, 1, opEq, monotony_strictly_increasing,
                                      monotony_strictly_increasing);
    for (std::size_t i = 0; i < at.size(); ++i) {
        const bool undefined = i == 1 || i == 2;
        EXPECT_EQ(std::isnan(less[i]), undefined) << at[i];
        EXPECT_EQ(std::isnan(equal[i]), undefined) << at[i];
    }
    EXPECT_EQ(less[0], 1.0);
    EXPECT_EQ(equal[3], 0.0);
    // NaN in the other operand, and a count of 0 or an empty operand.
    std::vector<double> out = {-1, -1};
    const double nanY = kernelNaN;
    user.applyOperatorToTwoCurvesImpl(at.data(), out.data(), 1, x.data(), y.data(), 1, 3, &bX,
                                      &nanY, 1, 1, opLess, monotony_strictly_increasing,
                                      monotony_strictly_increasing);
    EXPECT_TRUE(std::isnan(out[0]));
    EXPECT_EQ(out[1], -1);
    user.applyOperatorToTwoCurvesImpl(at.data(), out.data(), 0, x.data(), y.data(), 1, 3, &bX, &bY,
                                      1, 1, opLess, monotony_strictly_increasing,
                                      monotony_strictly_increasing);
    EXPECT_EQ(out[1], -1);
    user.applyOperatorToTwoCurvesImpl(at.data(), out.data(), 2, x.data(), y.data(), 1, 0, &bX, &bY,
                                      1, 1, opLess, monotony_strictly_increasing,
                                      monotony_strictly_increasing);
    EXPECT_TRUE(std::isnan(out[0]) && std::isnan(out[1]));
}

// Single-precision operands are rounded to float before the functor: 1/3 in float.
TEST(TwoCurveKernels, SinglePrecisionOperandsAreRounded)
{
    const cPostProcessCurveDescriptionUser user;
    cOpMinus op;
    const double at = 1;
    const std::vector<float> xf = {0, 3}, yf = {0, 1};
    const std::vector<double> xd = {0, 3}, yd = {0, 1}, zeroX = {0}, zeroY = {0};
    double single = 0, twice = 0;
    user.applyOperatorToTwoCurvesImpl(&at, &single, 1, xf.data(), yf.data(), 1, 2, zeroX.data(),
                                      zeroY.data(), 1, 1, op, monotony_strictly_increasing,
                                      monotony_strictly_increasing);
    user.applyOperatorToTwoCurvesImpl(&at, &twice, 1, xd.data(), yd.data(), 1, 2, zeroX.data(),
                                      zeroY.data(), 1, 1, op, monotony_strictly_increasing,
                                      monotony_strictly_increasing);
    EXPECT_EQ(single, 0.3333333432674408);
    EXPECT_EQ(twice, 0.3333333333333333);
    // Part by part for a float_complex operand.
    const std::vector<float_complex> yc = {{0, 0}, {1, 1}};
    double_complex complexValue;
    user.applyOperatorToTwoCurvesImpl(&at, &complexValue, 1, xf.data(), yc.data(), 1, 2,
                                      zeroX.data(), zeroY.data(), 1, 1, op,
                                      monotony_strictly_increasing, monotony_strictly_increasing);
    EXPECT_EQ(complexValue, double_complex(0.3333333432674408, 0.3333333432674408));
}

TEST(TwoCurveKernels, InterpolatedComplexOperands)
{
    const cPostProcessCurveDescriptionUser user;
    cOpMinus op;
    const std::vector<double> zeroX = {-5, 5}, zeroY = {0, 0};
    const auto valuesAt = [&](const std::vector<double>& x, const std::vector<double_complex>& y,
                              std::int64_t stride, value_monotony_type monotony,
                              const std::vector<double>& at) {
        std::vector<double_complex> out(at.size());
        user.applyOperatorToTwoCurvesImpl(at.data(), out.data(), at.size(), x.data(), y.data(),
                                          stride, x.size(), zeroX.data(), zeroY.data(), 1, 2, op,
                                          monotony, monotony_strictly_increasing);
        return out;
    };
    const double_complex undefined(kernelNaN, kernelNaN);
    // A NaN part of either sample of the segment makes the whole point NaN.
    EXPECT_TRUE(sameOrBothNaN(
        valuesAt({0, 2}, {{kernelNaN, 1}, {2, 3}}, 1, monotony_strictly_increasing, {1})[0],
        undefined));
    EXPECT_TRUE(sameOrBothNaN(
        valuesAt({0, 2}, {{1, 1}, {2, kernelNaN}}, 1, monotony_strictly_increasing, {1})[0],
        undefined));
    EXPECT_EQ(valuesAt({0, 2}, {{kernelNaN, 1}, {2, 3}}, 1, monotony_strictly_increasing, {2})[0],
              double_complex(2, 3));
    EXPECT_EQ(
        valuesAt({0, 1, 1}, {{0, 0}, {1, 2}, {3, -2}}, 1, monotony_increasing, {-1, 0.5, 1.5}),
        (std::vector<double_complex>{{0, 0}, {0.5, 1}, {2, 0}}));
    // Stride 2 over complex values, walked backwards: the (99, 99) elements are never read.
    EXPECT_EQ(valuesAt({2, 1, 0}, {{20, 2}, {99, 99}, {10, 1}, {99, 99}, {0, 0}}, 2,
                       monotony_decreasing, {0.5})[0],
              double_complex(5, 0.5));
}

// On one x vector: each operand walked by its own monotony, strides, the x of a written.
TEST(TwoCurveKernels, SharedXWalks)
{
    const cPostProcessCurveDescriptionUser user;
    cOpMinus op;
    struct cCase
    {
        const char* name;
        std::vector<double> xA;
        std::vector<double> yA;
        std::int64_t strideA;
        value_monotony_type monotonyA;
        std::vector<double> yB;
        std::int64_t strideB;
        value_monotony_type monotonyB;
        std::vector<double> x;
        std::vector<double> y;
    };
    const std::vector<cCase> cases = {
        {"both increasing",
         {1, 2, 3},
         {10, 20, 30},
         1,
         monotony_strictly_increasing,
         {1, 2, 3},
         1,
         monotony_strictly_increasing,
         {1, 2, 3},
         {9, 18, 27}},
        {"both decreasing",
         {3, 2, 1},
         {30, 20, 10},
         1,
         monotony_strictly_decreasing,
         {3, 2, 1},
         1,
         monotony_strictly_decreasing,
         {1, 2, 3},
         {9, 18, 27}},
        {"opposite directions",
         {1, 2, 3, 4},
         {10, 20, 30, 40},
         1,
         monotony_increasing,
         {4, 3, 2, 1},
         1,
         monotony_decreasing,
         {1, 2, 3, 4},
         {9, 18, 27, 36}},
        {"neutral, constant, unknown and unordered walk forwards",
         {1, 1, 1},
         {10, 20, 30},
         1,
         monotony_neutral,
         {1, 2, 3},
         1,
         monotony_constant,
         {1, 1, 1},
         {9, 18, 27}},
        {"unordered",
         {0, 2, 1},
         {10, 20, 30},
         1,
         monotony_none,
         {1, 2, 3},
         1,
         monotony_undetermined,
         {0, 2, 1},
         {9, 18, 27}},
        {"strides 2 and 3",
         {0, 1, 2},
         {10, -1, 20, -1, 30},
         2,
         monotony_strictly_increasing,
         {1, -1, -1, 2, -1, -1, 3},
         3,
         monotony_strictly_increasing,
         {0, 1, 2},
         {9, 18, 27}},
        {"stride 2 backwards",
         {2, 1, 0},
         {30, -1, 20, -1, 10},
         2,
         monotony_strictly_decreasing,
         {1, -1, -1, 2, -1, -1, 3},
         3,
         monotony_strictly_increasing,
         {0, 1, 2},
         {9, 18, 27}},
        {"NaN in a, then in b",
         {0, 1, 2},
         {kernelNaN, 20, 30},
         1,
         monotony_strictly_increasing,
         {1, kernelNaN, 3},
         1,
         monotony_strictly_increasing,
         {0, 1, 2},
         {kernelNaN, kernelNaN, 27}},
    };
    for (const cCase& c : cases) {
        const std::size_t n = c.xA.size();
        // Guards on both sides of the result arrays must stay.
        std::vector<double> x(n + 2, -7), y(n + 2, -7);
        user.applyOperatorToTwoCurvesImpl(x.data() + 1, y.data() + 1, n, c.xA.data(), c.yA.data(),
                                          c.strideA, c.yB.data(), c.strideB, op, c.monotonyA,
                                          c.monotonyB);
        EXPECT_EQ(x.front(), -7) << c.name;
        EXPECT_EQ(x.back(), -7) << c.name;
        EXPECT_EQ(y.front(), -7) << c.name;
        EXPECT_EQ(y.back(), -7) << c.name;
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(x[i + 1], c.x[i]) << c.name << " x " << i;
            EXPECT_TRUE(sameOrBothNaN(y[i + 1], c.y[i]))
                << c.name << " y " << i << ": " << y[i + 1];
        }
    }
    // count 0 touches nothing.
    double x = -7, y = -7;
    const double a = 1;
    user.applyOperatorToTwoCurvesImpl(&x, &y, 0, &a, &a, 1, &a, 1, op, monotony_strictly_increasing,
                                      monotony_strictly_increasing);
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, -7);
}

TEST(TwoCurveKernels, SharedXSingleAndComplex)
{
    const cPostProcessCurveDescriptionUser user;
    cOpMinus op;
    // float x of a copied exactly; float y with double_complex b; a NaN imaginary part of b.
    const std::vector<float> xA = {0.1f, 0.2f}, yA = {1.5f, 2.5f};
    const std::vector<double_complex> yB = {{1, 1}, {0, kernelNaN}};
    std::vector<double> x(2);
    std::vector<double_complex> y(2);
    user.applyOperatorToTwoCurvesImpl(x.data(), y.data(), 2, xA.data(), yA.data(), 1, yB.data(), 1,
                                      op, monotony_strictly_increasing,
                                      monotony_strictly_increasing);
    EXPECT_EQ(x, (std::vector<double>{0.1f, 0.2f}));
    EXPECT_NE(x[0], 0.1);
    EXPECT_EQ(y[0], double_complex(0.5, -1));
    EXPECT_TRUE(std::isnan(y[1].real()) && std::isnan(y[1].imag()));
    // Every functor gives (NaN, NaN) for a NaN part, also those that ignore complex values.
    std::vector<double_complex> z(1);
    cOpless less;
    user.applyOperatorToTwoCurvesImpl(x.data(), z.data(), 1, xA.data(), yA.data(), 1, yB.data() + 1,
                                      1, less, monotony_strictly_increasing,
                                      monotony_strictly_increasing);
    EXPECT_TRUE(std::isnan(z[0].real()) && std::isnan(z[0].imag()));
    user.applyOperatorToTwoCurvesImpl(x.data(), z.data(), 1, xA.data(), yA.data(), 1, yB.data(), 1,
                                      less, monotony_strictly_increasing,
                                      monotony_strictly_increasing);
    EXPECT_EQ(z[0], double_complex(kernelInfinity, kernelInfinity));
}

}  // namespace two_curve_kernels_test
