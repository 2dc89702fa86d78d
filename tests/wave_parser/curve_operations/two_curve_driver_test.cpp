// The two-curve driver: its failure table, the choice between pairing and interpolating,
// the in-place form, and a generated table of layouts, monotonies, counts, strides and NaN
// placements in which every call either fails with an empty result or keeps the NaN rule.
#include "wave_parser/curve_operations/post_process_curve_description_user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "curve_operations_test_support.h"
#include "wave_parser/numeric/base_expression_operators.h"

namespace two_curve_driver_test
{

using baseExpressionOperator::cOpless;
using baseExpressionOperator::cOpMinus;
using baseExpressionOperator::cOpMinusComm;
using baseExpressionOperator::cOpPlus;
using curveOperationsTest::cCurveOperationsCurves;
using qv3::cPostProcessCurveDescription;
using qv3::cPostProcessCurveDescriptionUser;
using qv3::double_complex;
using qv3::float_complex;
namespace driverCodes = qv3::curvePlotProperties;

namespace
{

const double driverNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// Every failure ends with false and an empty result; an unresolved result is left alone.
TEST(TwoCurveDriver, FailureTable)
{
    struct cCase
    {
        const char* name;
        bool returns;
        std::uint64_t countAfter;
    };
    const cPostProcessCurveDescriptionUser user;
    cOpMinus op;
    const auto run = [&](const char* name, auto prepare) {
        cCurveOperationsCurves curves;
        cPostProcessCurveDescription result, a, b;
        prepare(curves, result, a, b);
        const bool resolved = result.getCurvePtr() != nullptr;
        const bool returned = user.applyOperatorToTwoCurves(result, a, b, op);
        return cCase{name, returned, resolved ? result.curve().getNumberOfValues() : 99};
    };
    using cCurves = cCurveOperationsCurves;
    using cRef = cPostProcessCurveDescription;
    const std::vector<cCase> cases = {
        run("result unresolved",
            [](cCurves& c, cRef& r, cRef& a, cRef& b) {
                r = cRef(c.results, 5);
                a = c.addCurve<double, double>({0, 1}, {1, 2});
                b = a;
            }),
        run("operand unresolved",
            [](cCurves& c, cRef& r, cRef& a, cRef& b) {
                r = c.addResultOn({0, 1}, false);
                a = c.addCurve<double, double>({0, 1}, {1, 2});
                b = cRef(c.data, 77);
            }),
        run("interpolating a non-monotone operand",
            [](cCurves& c, cRef& r, cRef& a, cRef& b) {
                r = c.addResultOn({0, 1}, false);
                a = c.addCurve<double, double>({0, 2, 1}, {1, 2, 3});
                b = c.addCurve<double, double>({0, 1}, {1, 2});
            }),
        run("float x result",
            [](cCurves& c, cRef& r, cRef& a, cRef& b) {
                r = c.addCurve<float, float>({0, 1}, {0, 0}, c.results);
                a = c.addCurve<double, double>({0, 1}, {1, 2});
                b = a;
            }),
        run("real result with a complex operand",
            [](cCurves& c, cRef& r, cRef& a, cRef& b) {
                r = c.addResultOn({0, 1}, false);
                a = c.addCurve<double, double_complex>({0, 1}, {{1, 1}, {2, 2}});
                b = c.addCurve<double, double>({0, 0.5, 1}, {1, 2, 3});
            }),
        run("two float x operands to interpolate",
            [](cCurves& c, cRef& r, cRef& a, cRef& b) {
                r = c.addResultOn({0, 0.5, 1}, false);
                a = c.addCurve<float, float>({0, 1}, {1, 2});
                b = c.addCurve<float, float>({0, 0.5, 1}, {1, 2, 3});
            }),
        run("no kernel on one x: double_complex with float",
            [](cCurves& c, cRef& r, cRef& a, cRef& b) {
                r = c.addResultOn({0, 1}, true);
                a = c.addCurve<double, double_complex>({0, 1}, {{1, 1}, {2, 2}});
                b = c.addCurve<float, float>({0, 1}, {1, 2});
            }),
        run("an empty operand and a result with points",
            [](cCurves& c, cRef& r, cRef& a, cRef& b) {
                r = c.addResultOn({0, 1}, false);
                a = c.addCurve<double, double>({0, 1}, {1, 2});
                b = c.addCurve<double, double>({}, {});
            }),
        run("an empty result and a non-monotone operand",
            [](cCurves& c, cRef& r, cRef& a, cRef& b) {
                r = c.addResultOn({}, false);
                a = c.addCurve<double, double>({0, 1}, {1, 2});
                b = c.addCurve<double, double>({0, 2, 1}, {1, 2, 3});
            }),
        run("an empty result",
            [](cCurves& c, cRef& r, cRef& a, cRef& b) {
                r = c.addResultOn({}, false);
                a = c.addCurve<double, double>({0, 1}, {1, 2});
                b = c.addCurve<double, double>({3, 2, 1}, {1, 2, 3});
            }),
        run("three empty curves",
            [](cCurves& c, cRef& r, cRef& a, cRef& b) {
                r = c.addResultOn({}, false);
                a = c.addCurve<double, double>({}, {});
                b = c.addCurve<double, double>({}, {});
            }),
    };
    const std::vector<cCase> expected = {
        {"result unresolved", false, 99},
        {"operand unresolved", false, 0},
        {"interpolating a non-monotone operand", false, 0},
        {"float x result", false, 0},
        {"real result with a complex operand", false, 0},
        {"two float x operands to interpolate", false, 0},
        {"no kernel on one x: double_complex with float", false, 0},
        {"an empty operand and a result with points", false, 0},
        {"an empty result and a non-monotone operand", false, 0},
        {"an empty result", true, 0},
        {"three empty curves", true, 0},
    };
    ASSERT_EQ(cases.size(), expected.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].returns, expected[i].returns) << cases[i].name;
        EXPECT_EQ(cases[i].countAfter, expected[i].countAfter) << cases[i].name;
    }
}

// Equal counts are not one x vector: x (0, 1, 2, 3, 4) and (1, 1.5, 2, 3, 3.5) merge into
// five points again, and both operands are interpolated there instead of paired by index.
TEST(TwoCurveDriver, EqualCountsOnDifferentXAreInterpolated)
{
    cCurveOperationsCurves curves;
    cPostProcessCurveDescriptionUser user;
    const cPostProcessCurveDescription a =
        curves.addCurve<double, double>({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4});
    const cPostProcessCurveDescription b =
        curves.addCurve<double, double>({1, 1.5, 2, 3, 3.5}, {10, 15, 20, 30, 35});
    ASSERT_FALSE(user.checkNewXRequired({a}, 0));
    ASSERT_TRUE(user.checkNewXRequired({a, b}, 0));
    qv3::cCurvePlotVariable xCurve;
    ASSERT_TRUE(user.buildX({a, b}, xCurve, false, false));
    const auto* merged = reinterpret_cast<const double*>(xCurve.getBuffer());
    const std::vector<double> x(merged, merged + xCurve.getNumberOfValues());
    ASSERT_EQ(x, (std::vector<double>{1, 1.5, 2, 3, 3.5}));
    cPostProcessCurveDescription result = curves.addResultOn(x, false);
    cOpMinus op;
    ASSERT_TRUE(user.applyOperatorToTwoCurves(result, a, b, op));
    EXPECT_EQ(cCurveOperationsCurves::yValues<double>(result.curve()),
              (std::vector<double>{-9, -13.5, -18, -27, -31.5}));
    EXPECT_EQ(cCurveOperationsCurves::xValues(result.curve()), x);
}

// One x vector, stored once decreasing and once increasing: the points pair in increasing
// x, and the result keeps its x. An operand whose monotony is not yet known has it
// classified before it is walked.
TEST(TwoCurveDriver, OneXVectorInEitherDirection)
{
    cCurveOperationsCurves curves;
    cPostProcessCurveDescriptionUser user;
    const cPostProcessCurveDescription a = curves.addCurve<double, double>({3, 2, 1}, {30, 20, 10});
    const cPostProcessCurveDescription b = curves.addCurve<double, double>({1, 2, 3}, {1, 2, 3});
    ASSERT_EQ(a.curve().mMonotony, qv3::derivedCurveFunction::monotony_undetermined);
    cPostProcessCurveDescription result = curves.addResultOn({1, 2, 3}, false);
    cOpMinus op;
    ASSERT_TRUE(user.applyOperatorToTwoCurves(result, a, b, op));
    EXPECT_EQ(cCurveOperationsCurves::xValues(result.curve()), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(cCurveOperationsCurves::yValues<double>(result.curve()),
              (std::vector<double>{9, 18, 27}));
    EXPECT_EQ(a.curve().mMonotony, qv3::derivedCurveFunction::monotony_strictly_decreasing);
    // Interpolated at other x values, the decreasing operand is still walked backwards.
    cPostProcessCurveDescription between = curves.addResultOn({1.5, 2.5}, false);
    ASSERT_TRUE(user.applyOperatorToTwoCurves(between, a, b, op));
    EXPECT_EQ(cCurveOperationsCurves::yValues<double>(between.curve()),
              (std::vector<double>{13.5, 22.5}));
    // A result whose cached monotony said otherwise is reset.
    result.curve().mMonotony = qv3::derivedCurveFunction::monotony_none;
    ASSERT_TRUE(user.applyOperatorToTwoCurves(result, a, b, op));
    EXPECT_EQ(result.curve().mMonotony, qv3::derivedCurveFunction::monotony_undetermined);
}

TEST(TwoCurveDriver, InPlace)
{
    cCurveOperationsCurves curves;
    const cPostProcessCurveDescriptionUser user;
    cOpMinus minus;
    cOpMinusComm minusComm;
    // target := target - other, and with the commuted functor other - target.
    cPostProcessCurveDescription target =
        curves.addCurve<double, double>({0, 1, 2}, {10, driverNaN, 30}, curves.results);
    const cPostProcessCurveDescription other = curves.addCurve<float, float>({0, 1, 2}, {1, 2, 3});
    ASSERT_TRUE(user.applyOperatorToTwoCurves(target, other, minus));
    std::vector<double> y = cCurveOperationsCurves::yValues<double>(target.curve());
    EXPECT_EQ(y[0], 9);
    EXPECT_TRUE(std::isnan(y[1]));
    EXPECT_EQ(y[2], 27);
    ASSERT_TRUE(user.applyOperatorToTwoCurves(target, other, minusComm));
    y = cCurveOperationsCurves::yValues<double>(target.curve());
    EXPECT_EQ(y[0], -8);
    EXPECT_EQ(y[2], -24);
    EXPECT_EQ(cCurveOperationsCurves::xValues(target.curve()), (std::vector<double>{0, 1, 2}));

    // A complex target takes every other layout; a NaN part spoils the point.
    cPostProcessCurveDescription complexTarget =
        curves.addCurve<double, double_complex>({0, 1}, {{1, 1}, {2, 2}}, curves.results);
    ASSERT_TRUE(user.applyOperatorToTwoCurves(
        complexTarget, curves.addCurve<float, float_complex>({0, 1}, {{1, 0}, {0, driverNaN}}),
        minus));
    const std::vector<double_complex> z =
        cCurveOperationsCurves::yValues<double_complex>(complexTarget.curve());
    EXPECT_EQ(z[0], double_complex(0, 1));
    EXPECT_TRUE(std::isnan(z[1].real()) && std::isnan(z[1].imag()));

    // Counts that differ change nothing: a resize would move the y values.
    cPostProcessCurveDescription longer =
        curves.addCurve<double, double>({0, 1, 2, 3}, {1, 2, 3, 4}, curves.results);
    EXPECT_FALSE(user.applyOperatorToTwoCurves(longer, other, minus));
    EXPECT_EQ(cCurveOperationsCurves::xValues(longer.curve()), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(cCurveOperationsCurves::yValues<double>(longer.curve()),
              (std::vector<double>{1, 2, 3, 4}));

    // A real target with a complex other, or an unresolved other, empties the target.
    EXPECT_FALSE(user.applyOperatorToTwoCurves(
        target, curves.addCurve<double, double_complex>({0, 1, 2}, {{1, 1}, {2, 2}, {3, 3}}),
        minus));
    EXPECT_EQ(target.curve().getNumberOfValues(), 0u);
    EXPECT_FALSE(user.applyOperatorToTwoCurves(
        longer, cPostProcessCurveDescription(curves.data, 40), minus));
    EXPECT_EQ(longer.curve().getNumberOfValues(), 0u);
    cPostProcessCurveDescription unresolved(curves.results, 40);
    EXPECT_FALSE(user.applyOperatorToTwoCurves(unresolved, other, minus));

    // A plain double curve in place.
    cPostProcessCurveDescription dense = curves.addResult(driverCodes::data_double);
    dense.curve().setSize(3);
    std::fill_n(dense.curve().doubleValues(), 3, 5.0);
    ASSERT_TRUE(user.applyOperatorToTwoCurves(dense, other, minus));
    EXPECT_EQ(std::vector<double>(dense.curve().doubleValues(), dense.curve().doubleValues() + 3),
              (std::vector<double>{4, 3, 2}));
}

// ---- generated table -------------------------------------------------------------------------
// Operands of every layout the driver reads (parameterized in both precisions, dense over a
// sweep-matrix cut of stride 1 to 3), with 0 to 3 points, x increasing, decreasing,
// constant or unordered, and NaN samples; the result built as the evaluator builds it.
// Every call either fails with an empty result or is true with each point NaN exactly
// where an operand's value is NaN (cOpless gives no NaN of its own).

namespace
{

std::uint64_t driverSplitmix(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct cGeneratedOperand
{
    std::vector<double> x;
    std::vector<double_complex> y;
    bool floatX = false;
    bool complex = false;
    bool single = false;
    bool swept = false;
    unsigned stride = 1;
};

// The operand's walk in increasing x as the kernels take it (reversed only for
// decreasing x).
void generatedWalk(const cGeneratedOperand& o, std::vector<double>& x,
                   std::vector<double_complex>& y)
{
    x = o.x;
    y = o.y;
    bool decreasing = x.size() > 1 && x.front() > x.back();
    for (std::size_t i = 1; i < x.size(); ++i)
        decreasing = decreasing && x[i] <= x[i - 1];
    if (decreasing) {
        std::reverse(x.begin(), x.end());
        std::reverse(y.begin(), y.end());
    }
}

// The operand's value at at by the interpolation rule, found by search.
double_complex generatedValue(const cGeneratedOperand& o, double at)
{
    std::vector<double> x;
    std::vector<double_complex> y;
    generatedWalk(o, x, y);
    const std::size_t n = x.size();
    std::size_t upper = 0;
    while (upper + 1 < n && at >= x[upper])
        ++upper;
    double_complex value;
    if (upper == 0) {
        value = y[0];
    } else {
        const std::size_t lower = upper - 1;
        if (x[lower] == x[upper])
            value = (y[lower] + y[upper]) * 0.5;
        else if (at == x[lower])
            value = y[lower];
        else if (at == x[upper])
            value = y[upper];
        else
            value = y[lower] + (y[upper] - y[lower]) * ((at - x[lower]) / (x[upper] - x[lower]));
    }
    return value;
}

bool hasNaNPart(const double_complex& v)
{
    return std::isnan(v.real()) || std::isnan(v.imag());
}

cGeneratedOperand generateOperand(std::uint64_t& state)
{
    cGeneratedOperand o;
    const std::uint64_t layout = driverSplitmix(state) % 6;
    o.swept = layout >= 4;
    o.floatX = layout == 2 || layout == 3 || (o.swept && driverSplitmix(state) % 2 == 0);
    o.complex = layout % 2 == 1;
    o.single = o.floatX && !o.swept ? true : (o.swept && driverSplitmix(state) % 2 == 0);
    o.stride = o.swept ? 1 + static_cast<unsigned>(driverSplitmix(state) % 3) : 1;
    const std::size_t n = driverSplitmix(state) % 4;
    const std::uint64_t shape = driverSplitmix(state) % 5;
    for (std::size_t i = 0; i < n; ++i) {
        double x =
            static_cast<double>(i) * 0.5 + static_cast<double>(driverSplitmix(state) % 3) * 0.25;
        if (shape == 1)
            x = -x;  // decreasing
        else if (shape == 2)
            x = 1;  // constant
        else if (shape == 3)
            x = static_cast<double>(driverSplitmix(state) % 4) * 0.5;  // any order
        else if (shape == 4 && i > 0)
            x = o.x.back();  // repeated values (increasing with steps)
        o.x.push_back(x);
        const double re = static_cast<double>(driverSplitmix(state) % 7) - 3;
        const double im = o.complex ? static_cast<double>(driverSplitmix(state) % 5) - 2 : 0.0;
        o.y.emplace_back(re, im);
    }
    if (shape == 0)
        std::sort(o.x.begin(), o.x.end());
    // NaN at a random place (or none), in the real or imaginary part.
    const std::uint64_t nanAt = driverSplitmix(state) % 6;
    if (nanAt < n) {
        if (o.complex && driverSplitmix(state) % 2 == 0)
            o.y[nanAt].imag(driverNaN);
        else
            o.y[nanAt].real(driverNaN);
    }
    return o;
}

// The operand as curves of its layout; values rounded to what the layout stores.
cPostProcessCurveDescription buildOperand(cCurveOperationsCurves& curves, cGeneratedOperand& o,
                                          const std::string& name)
{
    for (double& x : o.x)
        x = o.floatX ? static_cast<float>(x) : x;
    for (double_complex& y : o.y)
        if (o.single)
            y = double_complex(static_cast<float>(y.real()), static_cast<float>(y.imag()));
    if (!o.swept) {
        std::vector<float> xf(o.x.begin(), o.x.end());
        std::vector<double> yd;
        std::vector<float> yf;
        std::vector<double_complex> yz(o.y);
        std::vector<float_complex> yc;
        for (const double_complex& v : o.y) {
            yd.push_back(v.real());
            yf.push_back(static_cast<float>(v.real()));
            yc.emplace_back(static_cast<float>(v.real()), static_cast<float>(v.imag()));
        }
        if (o.floatX)
            return o.complex ? curves.addCurve(xf, yc) : curves.addCurve(xf, yf);
        return o.complex ? curves.addCurve(o.x, yz) : curves.addCurve(o.x, yd);
    }
    // A sweep matrix: sweep 0 the x values, sweep 1 the stride; the cut at the last index
    // of sweep 1 reads every stride-th value from stride - 1 on.
    qv3::cCurvePlotDataSection* section =
        curves.container.addDataSection(name, "/nonexistent/" + name + ".csv");
    const auto xType = curves.container.addType(
        "time", o.floatX ? driverCodes::data_float : driverCodes::data_double,
        qv3::curvePlotDataType::unit_second);
    section->mSweepVariables.emplace_back(nullptr, xType, "time", 0);
    section->mSweepVariables.emplace_back(
        nullptr,
        curves.container.addType("index", driverCodes::data_double,
                                 qv3::curvePlotDataType::unit_no_unit),
        "index", 0);
    qv3::cCurvePlotSweepVariable& time = section->mSweepVariables[0];
    time.setSize(o.x.size());
    for (std::size_t i = 0; i < o.x.size(); ++i) {
        if (o.floatX)
            time.floatValues()[i] = static_cast<float>(o.x[i]);
        else
            time.doubleValues()[i] = o.x[i];
    }
    qv3::cCurvePlotSweepVariable& index = section->mSweepVariables[1];
    index.setSize(o.stride);
    for (unsigned k = 0; k < o.stride; ++k)
        index.doubleValues()[k] = k;
    const driverCodes::data_type code =
        o.complex ? (o.single ? driverCodes::data_float_complex : driverCodes::data_double_complex)
                  : (o.single ? driverCodes::data_float : driverCodes::data_double);
    const unsigned curveIndex = section->addVariable(curves.type(code), "y");
    qv3::cCurvePlotVariable& curve = section->mVariables[curveIndex];
    const std::size_t total = o.x.size() * o.stride;
    curve.setSize(total);
    for (std::size_t e = 0; e < total; ++e) {
        // Filler values off the cut are 99, which no point may show.
        const double_complex v =
            e % o.stride == o.stride - 1 ? o.y[e / o.stride] : double_complex(99, 99);
        if (code == driverCodes::data_double)
            curve.doubleValues()[e] = v.real();
        else if (code == driverCodes::data_float)
            curve.floatValues()[e] = static_cast<float>(v.real());
        else if (code == driverCodes::data_double_complex)
            curve.doubleComplexValues()[e] = v;
        else
            curve.floatComplexValues()[e] =
                float_complex(static_cast<float>(v.real()), static_cast<float>(v.imag()));
    }
    cPostProcessCurveDescription reference(section, curveIndex);
    reference.setCurve(section, curveIndex, {1, 0}, {0, o.stride - 1});
    return reference;
}

}  // namespace

TEST(TwoCurveDriver, GeneratedLayoutsKeepTheNaNRule)
{
    std::uint64_t state = 20250117;
    std::size_t succeeded = 0, interpolated = 0;
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        cCurveOperationsCurves curves;
        cGeneratedOperand oa = generateOperand(state);
        cGeneratedOperand ob = generateOperand(state);
        const cPostProcessCurveDescription a = buildOperand(curves, oa, "a");
        const cPostProcessCurveDescription b = buildOperand(curves, ob, "b");
        cPostProcessCurveDescriptionUser user;
        qv3::cCurvePlotVariable xCurve;
        std::vector<double> x = {0, 0.5, 1};
        if (user.buildX({a, b}, xCurve, false, false)) {
            const auto* merged = reinterpret_cast<const double*>(xCurve.getBuffer());
            x.assign(merged, merged + xCurve.getNumberOfValues());
        }
        cPostProcessCurveDescription result =
            curves.addResultOn(x, user.checkIfOneCurveIsComplex({a, b}));
        cOpless op;
        if (!user.applyOperatorToTwoCurves(result, a, b, op)) {
            EXPECT_EQ(result.curve().getNumberOfValues(), 0u);
            continue;
        }
        ++succeeded;
        ASSERT_EQ(result.curve().getNumberOfValues(), x.size());
        std::vector<double> walkA, walkB;
        std::vector<double_complex> yA, yB;
        generatedWalk(oa, walkA, yA);
        generatedWalk(ob, walkB, yB);
        const bool paired = walkA == x && walkB == x;
        interpolated += paired ? 0 : 1;
        const bool complex = oa.complex || ob.complex;
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double_complex va = paired ? yA[i] : generatedValue(oa, x[i]);
            const double_complex vb = paired ? yB[i] : generatedValue(ob, x[i]);
            const bool undefined = hasNaNPart(va) || hasNaNPart(vb);
            double_complex got;
            if (complex)
                got = cCurveOperationsCurves::yValues<double_complex>(result.curve())[i];
            else
                got = cCurveOperationsCurves::yValues<double>(result.curve())[i];
            EXPECT_EQ(std::isnan(got.real()), undefined) << "point " << i << " at " << x[i];
            EXPECT_EQ(std::isnan(got.imag()), undefined && complex) << "point " << i;
            if (!undefined && !complex) {
                EXPECT_EQ(got.real(), va.real() < vb.real() ? 1.0 : 0.0) << "point " << i;
            }
        }
    }
    // The table reaches both paths many times.
    EXPECT_GT(succeeded, 500u);
    EXPECT_GT(interpolated, 100u);
}

}  // namespace two_curve_driver_test
