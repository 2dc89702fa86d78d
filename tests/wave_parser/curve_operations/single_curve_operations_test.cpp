// One curve with an operator functor (applyOperatorToSingleCurve in place and into a result
// curve) and the named shortcuts: what is read and written, NaN, the layouts that fail, a
// cut through a sweep matrix read through the reader front end, and the same values
// whatever the number of processors.
#include "wave_parser/curve_operations/post_process_curve_description_user.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "nutmeg_test_support.h"
#include "single_curve_test_support.h"
#include "wave_parser/numeric/base_expression_operators.h"
#include "wave_parser/numeric/table_expression_operators.h"
#include "wave_parser/numeric/unary_expression_operators.h"
#include "wave_parser/readers/curve_plot_parser.h"

namespace single_curve_operations_test
{

using qv3::cCurvePlotVariable;
using qv3::cPostProcessCurveDescriptionUser;
using singleCurveTest::cCurveOperationsCurves;
using singleCurveTest::checkClose;
namespace codes = qv3::curvePlotProperties;
using singleCurveTest::cPostProcessCurveDescription;
using singleCurveTest::double_complex;
using singleCurveTest::indexX;
namespace bo = baseExpressionOperator;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

class cSingleCurveOperationsFixture : public ::testing::Test
{
protected:
    // x 0, 1, ... in the precision of the values (parameterized 29 to 32).
    template <typename Y>
    cPostProcessCurveDescription curveOf(const std::vector<Y>& y)
    {
        const std::vector<double> x = indexX(y.size());
        if constexpr (std::is_same_v<Y, float> || std::is_same_v<Y, qv3::float_complex>)
            return curves.addCurve(std::vector<float>(x.begin(), x.end()), y);
        else
            return curves.addCurve(x, y);
    }
    std::vector<double> realValues(const cPostProcessCurveDescription& r)
    {
        return cCurveOperationsCurves::yValues<double>(r.curve());
    }
    std::vector<double_complex> complexValues(const cPostProcessCurveDescription& r)
    {
        return cCurveOperationsCurves::yValues<double_complex>(r.curve());
    }
    static std::uint64_t points(const cPostProcessCurveDescription& r)
    {
        return r.curve().getNumberOfValues();
    }
    // Into a fresh result of 30 and in place on a copy: both must give expected.
    template <typename Op>
    void expectReal(Op op, const std::vector<double>& y, const std::vector<double>& expected)
    {
        cPostProcessCurveDescription result = curves.addResult(codes::data_parameterized_double);
        ASSERT_TRUE(user.applyOperatorToSingleCurve(result, curveOf(y), op));
        cPostProcessCurveDescription inPlace = curveOf(y);
        ASSERT_TRUE(user.applyOperatorToSingleCurve(inPlace, op));
        for (const cPostProcessCurveDescription* r : {&result, &inPlace}) {
            const std::vector<double> got = realValues(*r);
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t i = 0; i < got.size(); ++i)
                EXPECT_TRUE(checkClose(got[i], expected[i], 1e-15))
                    << i << ": " << got[i] << " expected " << expected[i];
        }
    }
    template <typename Op, typename Y>
    void expectComplex(Op op, const std::vector<Y>& y, const std::vector<double_complex>& expected)
    {
        cPostProcessCurveDescription result =
            curves.addResult(codes::data_parameterized_double_complex);
        ASSERT_TRUE(user.applyOperatorToSingleCurve(result, curveOf(y), op));
        std::vector<cPostProcessCurveDescription*> checked{&result};
        cPostProcessCurveDescription inPlace;
        if constexpr (std::is_same_v<Y, double_complex>) {
            inPlace = curveOf(y);
            ASSERT_TRUE(user.applyOperatorToSingleCurve(inPlace, op));
            checked.push_back(&inPlace);
        }
        for (const cPostProcessCurveDescription* r : checked) {
            const std::vector<double_complex> got = complexValues(*r);
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t i = 0; i < got.size(); ++i)
                EXPECT_TRUE(checkClose(got[i], expected[i], 1e-15))
                    << i << ": " << got[i] << " expected " << expected[i];
        }
    }

    cCurveOperationsCurves curves;
    const cPostProcessCurveDescriptionUser user;
};

template <typename Op>
Op withConstant(double c)
{
    Op op;
    op.realOperand = c;
    op.complexOperand = {c, 0.0};
    return op;
}

template <typename Op>
Op withComplexConstant(double re, double im)
{
    Op op;
    op.complexOperand = {re, im};
    return op;
}

// ---- mechanics of the two forms -------------------------------------------------------------

TEST_F(cSingleCurveOperationsFixture, ResultGetsTheSourcesPointsAndWidenedFloatX)
{
    // Floats that are not exact decimals: the result's x must be exactly their widening.
    const std::vector<float> x{0.1f, 0.7f, 1e-3f, 12345.678f};
    const std::vector<float> y{1.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), 0.25f};
    const cPostProcessCurveDescription source = curves.addCurve(x, y);
    cPostProcessCurveDescription result = curves.addResult(codes::data_parameterized_double);
    bo::cOpneg neg;
    ASSERT_TRUE(user.applyOperatorToSingleCurve(result, source, neg));
    const std::vector<double> rx = cCurveOperationsCurves::xValues(result.curve());
    ASSERT_EQ(rx.size(), 4u);
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(rx[i], static_cast<double>(x[i]));
    const std::vector<double> ry = realValues(result);
    EXPECT_EQ(ry[0], -1.0);
    EXPECT_EQ(ry[1], 2.0);
    EXPECT_TRUE(std::isnan(ry[2]));
    EXPECT_EQ(ry[3], -0.25);
}

TEST_F(cSingleCurveOperationsFixture, ComplexValueWithOneNaNPartGivesNaNInBothParts)
{
    const std::vector<double_complex> y{{1.0, nan}, {nan, 2.0}, {3.0, 4.0}};
    for (bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "into a result");
        bo::cOpconj conj;
        cPostProcessCurveDescription target = curveOf(y);
        cPostProcessCurveDescription result =
            curves.addResult(codes::data_parameterized_double_complex);
        ASSERT_TRUE(inPlace ? user.applyOperatorToSingleCurve(target, conj)
                            : user.applyOperatorToSingleCurve(result, target, conj));
        const std::vector<double_complex> got = complexValues(inPlace ? target : result);
        ASSERT_EQ(got.size(), 3u);
        for (int i : {0, 1}) {
            EXPECT_TRUE(std::isnan(got[i].real()) && std::isnan(got[i].imag())) << i;
            // The quiet NaN without payload, also where the operand's NaN had one.
            std::uint64_t bits = 0;
            std::memcpy(&bits, &got[i], sizeof bits);
            EXPECT_EQ(bits & 0xfffffffffffffull, 0x8000000000000ull) << i;
        }
        EXPECT_EQ(got[2], double_complex(3.0, -4.0));
    }
}

TEST_F(cSingleCurveOperationsFixture, LayoutsThatFail)
{
    const cPostProcessCurveDescription complexSource =
        curveOf(std::vector<double_complex>{{1.0, 1.0}, {2.0, 0.0}});
    const cPostProcessCurveDescription realSource = curveOf(std::vector<double>{1.0, 2.0});
    bo::cOpsqrt sqrtOp;
    struct cCase
    {
        const char* name;
        codes::data_type result;
        const cPostProcessCurveDescription* source;
    };
    for (const cCase& c : std::vector<cCase>{
             {"complex source into parameterized_double", codes::data_parameterized_double,
              &complexSource},
             {"complex source into double_algebraic", codes::data_double_algebraic, &complexSource},
             {"result without x (double)", codes::data_double, &realSource},
             {"single-precision result", codes::data_parameterized_float, &realSource},
             {"single-precision complex result", codes::data_parameterized_float_complex,
              &complexSource},
             {"dense complex result", codes::data_double_complex, &complexSource}}) {
        SCOPED_TRACE(c.name);
        cPostProcessCurveDescription result = curves.addResultOn({5.0, 6.0, 7.0}, false);
        result.curve().setType(curves.type(c.result));
        EXPECT_FALSE(user.applyOperatorToSingleCurve(result, *c.source, sqrtOp));
        EXPECT_EQ(points(result), 0u);
    }
    // In place only on double or double complex values.
    cPostProcessCurveDescription floatCurve =
        curves.addSweptCurve(std::vector<double>{0, 1, 2}, std::vector<float>{1, 4, 9});
    EXPECT_FALSE(user.applyOperatorToSingleCurve(floatCurve, sqrtOp));
    EXPECT_EQ(points(floatCurve), 0u);
    cPostProcessCurveDescription floatParameterized =
        curves.addCurve(std::vector<float>{0, 1}, std::vector<float>{1, 4});
    EXPECT_FALSE(user.applyOperatorToSingleCurve(floatParameterized, sqrtOp));
    EXPECT_EQ(points(floatParameterized), 0u);
}

TEST_F(cSingleCurveOperationsFixture, UnresolvedCurvesAndEmptySource)
{
    bo::cOpabs absOp;
    const cPostProcessCurveDescription source = curveOf(std::vector<double>{-1.0, 2.0});
    const cPostProcessCurveDescription nowhere(curves.data, 999);
    // A result that does not resolve: false, the source as it was.
    cPostProcessCurveDescription noResult(curves.results, 999);
    EXPECT_FALSE(user.applyOperatorToSingleCurve(noResult, source, absOp));
    EXPECT_EQ(realValues(source), (std::vector<double>{-1.0, 2.0}));
    EXPECT_FALSE(user.applyOperatorToSingleCurve(noResult, absOp));
    // A source that does not resolve empties the result.
    cPostProcessCurveDescription result = curves.addResultOn({0.0, 1.0}, false);
    EXPECT_FALSE(user.applyOperatorToSingleCurve(result, nowhere, absOp));
    EXPECT_EQ(points(result), 0u);
    // An empty source gives an empty result and success.
    cPostProcessCurveDescription filled = curves.addResultOn({0.0, 1.0, 2.0}, false);
    EXPECT_TRUE(user.applyOperatorToSingleCurve(filled, curveOf(std::vector<double>{}), absOp));
    EXPECT_EQ(points(filled), 0u);
    // The result named as its own source: refused, nothing changed.
    cPostProcessCurveDescription self = curveOf(std::vector<double>{-3.0});
    EXPECT_FALSE(user.applyOperatorToSingleCurve(self, self, absOp));
    EXPECT_EQ(realValues(self), std::vector<double>{-3.0});
}

TEST_F(cSingleCurveOperationsFixture, InPlaceKeepsXAndCount)
{
    cPostProcessCurveDescription curve =
        curves.addCurve(std::vector<double>{0.5, 1.5, 4.0}, std::vector<double>{1.0, -8.0, nan});
    bo::cOpMult times = withConstant<bo::cOpMult>(-2.0);
    ASSERT_TRUE(user.applyOperatorToSingleCurve(curve, times));
    EXPECT_EQ(cCurveOperationsCurves::xValues(curve.curve()), (std::vector<double>{0.5, 1.5, 4.0}));
    const std::vector<double> y = realValues(curve);
    ASSERT_EQ(y.size(), 3u);
    EXPECT_EQ(y[0], -2.0);
    EXPECT_EQ(y[1], 16.0);
    EXPECT_TRUE(std::isnan(y[2]));
}

// A cut through ngspice's nested DC sweep (v(mid) over v(bias), v-sweep fixed), read through
// the reader front end: the cut's points at the matrix's stride.
TEST_F(cSingleCurveOperationsFixture, CutThroughNestedDcSweepReadsWithItsStride)
{
    const std::string path = qvtest::nutmeg::fixturePath("dc_nested_binary.raw");
    const std::vector<qvtest::nutmeg::cReferencePlot> reference =
        qvtest::nutmeg::readReference(path + ".values");
    ASSERT_EQ(reference.size(), 1u);
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParser parser;
    parser.setFlagParseSweepMatrices(true);
    ASSERT_EQ(parser.parse(data, path, qv3::curvePlotParser::parser_automatic),
              qv3::returnCode::ok);
    qv3::cCurvePlotDataSection& section = data.mDataSections.front();
    ASSERT_EQ(section.mSweepVariables.size(), 2u);
    std::vector<unsigned> indices(section.mVariables.size());
    for (unsigned i = 0; i < indices.size(); ++i)
        indices[i] = i;
    std::vector<qv3::returnCode> results;
    std::vector<qv3::returnCode> sweepResults;
    section.loadDataFromDb(&parser, indices, results, sweepResults);
    const unsigned mid = section.findVariableIndex("v(mid)");
    const qvtest::nutmeg::cReferenceVector& midValues = *reference[0].find("v(mid)");
    const qvtest::nutmeg::cReferenceVector& bias = *reference[0].find("v(bias)");
    // Five v-sweep values inside, five v(bias) values outside: value (b, s) at 5 b + s.
    for (unsigned fixed : {0u, 2u, 4u}) {
        SCOPED_TRACE(fixed);
        cPostProcessCurveDescription cut(&section, mid);
        // x axis v(bias) (sweep variable 0); v-sweep (1) at its value index `fixed`.
        cut.sweepVariableIndices = {1, 0};
        cut.sweepMatrixIndices = {0, 0};
        cut.sweepMatrixIndices[1] = fixed;
        cPostProcessCurveDescription result = curves.addResult(codes::data_parameterized_double);
        bo::cOpMult times = withConstant<bo::cOpMult>(2.0);
        ASSERT_TRUE(user.applyOperatorToSingleCurve(result, cut, times));
        const std::vector<double> y = realValues(result);
        const std::vector<double> x = cCurveOperationsCurves::xValues(result.curve());
        ASSERT_EQ(y.size(), 5u);
        for (unsigned b = 0; b < 5; ++b) {
            EXPECT_EQ(y[b], 2.0 * midValues.re[5 * b + fixed]) << b;
            EXPECT_EQ(x[b], bias.re[5 * b]) << b;
        }
    }
}

// Long curves are split over the processors in chunks: the x and y values are those of one
// processor.
TEST_F(cSingleCurveOperationsFixture, SameValuesWhateverTheNumberOfProcessors)
{
    const std::size_t n = 3 * 32768 + 17;
    std::vector<double> y(n);
    std::vector<double_complex> z(n);
    for (std::size_t i = 0; i < n; ++i) {
        y[i] = std::sin(static_cast<double>(i) * 0.37) * 1e3;
        z[i] = {y[i], std::cos(static_cast<double>(i))};
    }
    y[n / 2] = nan;
    const cPostProcessCurveDescription real = curveOf(y);
    const cPostProcessCurveDescription complex = curveOf(z);
    const auto run = [&](const cPostProcessCurveDescription& source, bool isComplex) {
        cPostProcessCurveDescription r =
            curves.addResult(isComplex ? codes::data_parameterized_double_complex
                                       : codes::data_parameterized_double);
        bo::cOpdb db;
        EXPECT_TRUE(user.applyOperatorToSingleCurve(r, source, db));
        EXPECT_TRUE(cCurveOperationsCurves::xValues(r.curve()) == indexX(n));
        return cCurveOperationsCurves::yValues<double>(r.curve());
    };
    const std::vector<double> many = run(real, false);
    const std::vector<double> manyComplex = run(complex, true);
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const std::vector<double> single = run(real, false);
    const std::vector<double> singleComplex = run(complex, true);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    ASSERT_EQ(many.size(), n);
    EXPECT_EQ(std::memcmp(many.data(), single.data(), n * sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(manyComplex.data(), singleComplex.data(), n * sizeof(double)), 0);
    EXPECT_TRUE(std::isnan(many[n / 2]));
    EXPECT_EQ(many[1], 20.0 * std::log10(std::fabs(y[1])));
}

TEST_F(cSingleCurveOperationsFixture, NamedShortcuts)
{
    cPostProcessCurveDescription target = curveOf(std::vector<double>{5.0, 5.0, nan});
    const cPostProcessCurveDescription other = curveOf(std::vector<double>{1.0, 2.0, 3.0});
    ASSERT_TRUE(user.subCurve(target, other));
    EXPECT_EQ(realValues(target)[0], 4.0);
    EXPECT_EQ(realValues(target)[1], 3.0);
    EXPECT_TRUE(std::isnan(realValues(target)[2]));
    ASSERT_TRUE(user.addCurve(target, other));
    EXPECT_EQ(realValues(target)[0], 5.0);
    EXPECT_EQ(realValues(target)[1], 5.0);

    cPostProcessCurveDescription sine = curves.addResult(codes::data_parameterized_double);
    const cPostProcessCurveDescription angles = curveOf(std::vector<float>{0.5f, -1.0f});
    ASSERT_TRUE(user.computeSinusOfCurve(sine, angles));
    // A float curve takes the single-precision sine.
    EXPECT_EQ(realValues(sine), (std::vector<double>{std::sin(0.5f), std::sin(-1.0f)}));
    cPostProcessCurveDescription inPlace = curveOf(std::vector<double_complex>{{0.0, 1.0}});
    ASSERT_TRUE(user.computeSinusOfCurve(inPlace));
    EXPECT_TRUE(checkClose(complexValues(inPlace)[0], {0.0, std::sinh(1.0)}, 1e-15));

    cPostProcessCurveDescription undefined =
        curveOf(std::vector<double>{inf, -inf, 1e-310, 0.0, -0.0, 2.5, nan});
    ASSERT_TRUE(user.unifyUndefinedValues(undefined));
    const std::vector<double> unified = realValues(undefined);
    for (int i : {0, 1, 2, 6})
        EXPECT_TRUE(std::isnan(unified[i])) << i;
    EXPECT_EQ(unified[3], 0.0);
    EXPECT_TRUE(std::signbit(unified[4]));
    EXPECT_EQ(unified[5], 2.5);
    cPostProcessCurveDescription undefinedComplex =
        curveOf(std::vector<double_complex>{{1.0, inf}, {1.0, 2.0}});
    ASSERT_TRUE(user.unifyUndefinedValues(undefinedComplex));
    EXPECT_TRUE(std::isnan(complexValues(undefinedComplex)[0].real()));
    EXPECT_EQ(complexValues(undefinedComplex)[1], double_complex(1.0, 2.0));

    // multiplyCurve: a real factor into a real result, a complex one into a complex result;
    // a real result cannot hold a complex factor's products.
    const cPostProcessCurveDescription source = curveOf(std::vector<double>{1.0, -2.0});
    cPostProcessCurveDescription realResult = curves.addResult(codes::data_parameterized_double);
    ASSERT_TRUE(user.multiplyCurve(realResult, source, {3.0, 0.0}));
    EXPECT_EQ(realValues(realResult), (std::vector<double>{3.0, -6.0}));
    cPostProcessCurveDescription complexResult =
        curves.addResult(codes::data_parameterized_double_complex);
    ASSERT_TRUE(user.multiplyCurve(complexResult, source, {0.0, 2.0}));
    EXPECT_EQ(complexValues(complexResult)[1], double_complex(-0.0, -4.0));
    EXPECT_FALSE(user.multiplyCurve(realResult, source, {0.0, 2.0}));
    EXPECT_EQ(points(realResult), 0u);
}

// ---- the operators' cases ------------------------------------------------------------------

TEST_F(cSingleCurveOperationsFixture, ArithmeticWithAConstant)
{
    // 5 - [1, 2, NaN] (constant on the left: the commuted functor).
    expectReal(withConstant<bo::cOpMinusComm>(5.0), {1.0, 2.0, nan}, {4.0, 3.0, nan});
    // A real curve plus a NaN constant: NaN everywhere.
    expectReal(withConstant<bo::cOpPlus>(nan), {1.0, -2.0}, {nan, nan});
    expectReal(withConstant<bo::cOpPlus>(-inf), {inf, 1.0}, {nan, -inf});
    // (1, 2) x (0, 1); (1, 2) + 3 keeps the imaginary part; 5 - (1, 2).
    expectComplex(withComplexConstant<bo::cOpMult>(0.0, 1.0), std::vector<double_complex>{{1, 2}},
                  {{-2.0, 1.0}});
    expectComplex(withConstant<bo::cOpPlus>(3.0), std::vector<double_complex>{{1, 2}},
                  {{4.0, 2.0}});
    expectComplex(withConstant<bo::cOpMinusComm>(5.0), std::vector<double_complex>{{1, 2}},
                  {{4.0, -2.0}});
    // A real curve into a complex result with a complex constant.
    expectComplex(withComplexConstant<bo::cOpPlus>(1.0, -1.0), std::vector<double>{3.0},
                  {{4.0, -1.0}});
    expectComplex(withComplexConstant<bo::cOpMinusComm>(1.0, 2.0), std::vector<double>{3.0},
                  {{-2.0, 2.0}});
    expectComplex(withComplexConstant<bo::cOpMult>(1.0, 3.0), std::vector<double>{2.0},
                  {{2.0, 6.0}});
    // (inf, 1) x 2 is the full product with (2, 0).
    expectComplex(withConstant<bo::cOpMult>(2.0), std::vector<double_complex>{{inf, 1.0}},
                  {{inf, nan}});
}

TEST_F(cSingleCurveOperationsFixture, DivisionIsTheTrueQuotient)
{
    expectReal(withConstant<bo::cOpDivComm>(1.0), {2.0, -4.0, 0.0, 1e-101, nan},
               {0.5, -0.25, inf, 1e101, nan});
    expectReal(withConstant<bo::cOpDiv>(0.0), {1.0, -3.0, 0.0, nan}, {inf, -inf, nan, nan});
    expectReal(withConstant<bo::cOpDiv>(1e-150), {1e-200}, {1e-50});
    expectReal(withConstant<bo::cOpDiv>(2e-100), {1.0, -3.0, 0.0}, {5e99, -1.5e100, 0.0});
    expectComplex(withComplexConstant<bo::cOpDiv>(1e200, 1e200),
                  std::vector<double_complex>{{1e200, 1e200}}, {{1.0, 0.0}});
    expectComplex(withComplexConstant<bo::cOpDiv>(3.0, 4.0), std::vector<double_complex>{{1, 2}},
                  {{0.44, 0.08}});
    expectComplex(withComplexConstant<bo::cOpDiv>(0.0, 1.0), std::vector<double>{2.0},
                  {{0.0, -2.0}});
    expectComplex(withComplexConstant<bo::cOpDivComm>(0.0, 1.0), std::vector<double>{2.0},
                  {{0.0, 0.5}});
}

TEST_F(cSingleCurveOperationsFixture, SignedPower)
{
    // Base -2 over the exponents (2, 3, 0, 0.5), base 0 and a NaN base.
    expectReal(withConstant<bo::cOppwrComm>(-2.0), {2.0, 3.0, 0.0, 0.5},
               {-4.0, -8.0, -1.0, -std::sqrt(2.0)});
    expectReal(withConstant<bo::cOppwrComm>(0.0), {-1.0, 0.0, 2.0}, {inf, 1.0, 0.0});
    expectReal(withConstant<bo::cOppwrComm>(nan), {0.0, 1.0, nan}, {1.0, nan, nan});
    // The curve as base.
    expectReal(withConstant<bo::cOppwr>(3.0), {-2.0, 2.0}, {-8.0, 8.0});
    // Complex: the principal power, no sign rule; in place the exponent is the old value.
    expectComplex(withConstant<bo::cOppwrComm>(-8.0), std::vector<double_complex>{{1.0 / 3.0, 0.0}},
                  {{1.0, std::sqrt(3.0)}});
    expectComplex(withComplexConstant<bo::cOppwrComm>(4.0, 0.0),
                  std::vector<double_complex>{{0.5, 0.0}}, {{2.0, 0.0}});
}

TEST_F(cSingleCurveOperationsFixture, EqualityAndLogic)
{
    // (1, 2, 3) == 2 and != 2; the constant on the left uses the same object.
    expectReal(withConstant<bo::cOpeq>(2.0), {1.0, 2.0, 3.0, nan}, {0.0, 1.0, 0.0, nan});
    expectReal(withConstant<bo::cOpneq>(2.0), {1.0, 2.0, 3.0}, {1.0, 0.0, 1.0});
    expectReal(withConstant<bo::cOpeq>(inf), {inf, -inf, 1.0}, {inf, inf, inf});
    expectReal(withConstant<bo::cOpeq>(0.0), {-0.0, 1e-310}, {1.0, inf});
    expectReal(withConstant<bo::cOpeq>(nan), {1.0, nan}, {inf, nan});
    expectComplex(withComplexConstant<bo::cOpeq>(2.0, 3.0),
                  std::vector<double_complex>{{2, 3}, {2, 0}}, {{1.0, 0.0}, {0.0, 0.0}});
    expectComplex(withConstant<bo::cOpneq>(2.0), std::vector<double_complex>{{2, -0.0}, {1, inf}},
                  {{0.0, 0.0}, {inf, inf}});
    // A float 0.1 is not 0.1; a float subnormal is a number into a real result, not into a
    // complex one.
    const cPostProcessCurveDescription floats = curveOf(std::vector<float>{0.1f, 1e-40f});
    cPostProcessCurveDescription realResult = curves.addResult(codes::data_parameterized_double);
    bo::cOpeq eq = withConstant<bo::cOpeq>(0.1);
    ASSERT_TRUE(user.applyOperatorToSingleCurve(realResult, floats, eq));
    EXPECT_EQ(realValues(realResult), (std::vector<double>{0.0, 0.0}));
    cPostProcessCurveDescription complexResult =
        curves.addResult(codes::data_parameterized_double_complex);
    ASSERT_TRUE(user.applyOperatorToSingleCurve(complexResult, floats, eq));
    EXPECT_EQ(complexValues(complexResult)[1], double_complex(inf, inf));
    // (0, 2.5, -3) && 5 and || 0; -0 is false; an infinite sample is not usable.
    expectReal(withConstant<bo::cOpand>(5.0), {0.0, 2.5, -3.0, -0.0, inf},
               {0.0, 1.0, 1.0, 0.0, inf});
    expectReal(withConstant<bo::cOpor>(0.0), {0.0, 2.5, -3.0, -0.0, nan},
               {0.0, 1.0, 1.0, 0.0, nan});
    expectComplex(withConstant<bo::cOpand>(1.0), std::vector<double_complex>{{0, 2}}, {{1.0, 0.0}});
    expectComplex(withComplexConstant<bo::cOpand>(0.0, 1.0), std::vector<double>{3.0, 0.0},
                  {{1.0, 0.0}, {0.0, 0.0}});
    // Order comparisons of a complex result are not defined.
    expectComplex(withConstant<bo::cOpless>(1.0), std::vector<double_complex>{{0, 0}},
                  {{inf, inf}});
}

TEST_F(cSingleCurveOperationsFixture, UnaryDegreeAndSignFunctors)
{
    expectReal(bo::cOpToPhase<bo::cOpsin>(), {30.0}, {0.49999999999999994});
    expectReal(bo::cOpToPhase<bo::cOpcos>(), {90.0}, {6.123233995736766e-17});
    expectReal(bo::cOpToDegree<bo::cOpatan>(), {1.0}, {45.0});
    expectReal(bo::cOpToDegree<bo::cOpasin>(), {1.0, 2.0}, {90.0, nan});
    expectComplex(bo::cOpToDegree<bo::cOpphase>(),
                  std::vector<double_complex>{{-1, 0}, {0, -2}, {0, 0}, {-1, -1}},
                  {{180.0, 0.0}, {-90.0, 0.0}, {0.0, 0.0}, {-135.0, 0.0}});
    // The phase of a negative real is pi, as on values.
    expectReal(bo::cOpToDegree<bo::cOpphase>(), {-1.0, 2.0}, {180.0, 0.0});
    expectReal(bo::cOpsign(), {0.0, -0.0, -2.5}, {1.0, 1.0, -1.0});
    expectReal(bo::cOpsgn(), {0.0, -0.0, -2.5, 7.0}, {0.0, 0.0, -1.0, 1.0});
    expectComplex(bo::cOpsign(), std::vector<double_complex>{{1, 2}, {nan, 2}},
                  {{inf, inf}, {nan, nan}});
    // trunc over the whole range of doubles.
    expectReal(bo::cOptrunc(), {3e9, -2.7, -3e9, 1e300}, {3e9, -2.0, -3e9, 1e300});
    expectReal(bo::cOpround(), {-2.5, 0.49999999999999994, 2.5}, {-3.0, 0.0, 3.0});
    expectComplex(bo::cOpceil(), std::vector<double_complex>{{1.2, -1.2}}, {{2.0, -1.0}});
    // A real source into a complex result: the complex function of (v, 0).
    expectComplex(bo::cOpsqrt(), std::vector<double>{-4.0, 4.0}, {{0.0, 2.0}, {2.0, 0.0}});
    expectComplex(bo::cOplognat(), std::vector<double>{-1.0}, {{0.0, 3.141592653589793}});
    expectComplex(bo::cOpneg(), std::vector<double>{2.0}, {{-2.0, 0.0}});
    expectReal(bo::cOpsqrt(), {-4.0, 4.0}, {nan, 2.0});
    expectReal(bo::cOpdb(), {0.0, 1e-301, 100.0}, {-300.0, -300.0, 40.0});
    expectReal(bo::cOpnot(), {0.0, -7.0, inf}, {1.0, 0.0, inf});
    // A float subnormal: a number into a real result, not usable into a complex one.
    const cPostProcessCurveDescription floats = curveOf(std::vector<float>{1e-40f});
    cPostProcessCurveDescription realResult = curves.addResult(codes::data_parameterized_double);
    bo::cOpnot notOp;
    ASSERT_TRUE(user.applyOperatorToSingleCurve(realResult, floats, notOp));
    EXPECT_EQ(realValues(realResult), std::vector<double>{0.0});
    cPostProcessCurveDescription complexResult =
        curves.addResult(codes::data_parameterized_double_complex);
    ASSERT_TRUE(user.applyOperatorToSingleCurve(complexResult, floats, notOp));
    EXPECT_EQ(complexValues(complexResult)[0], double_complex(inf, inf));
}

// round through the curve walk (vectorized) against the library's round, bit for bit: a
// table of edges, then batches of random doubles of every magnitude and of halves and their
// neighbours, into a result and in place.
std::uint64_t roundTestBits(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

TEST_F(cSingleCurveOperationsFixture, RoundMatchesTheLibraryBitForBit)
{
    const double twoTo52 = 4503599627370496.0;
    const double sNaN = std::numeric_limits<double>::signaling_NaN();
    const double least = std::numeric_limits<double>::denorm_min();
    const std::vector<double> edges{0.0,
                                    -0.0,
                                    0.5,
                                    -0.5,
                                    1.5,
                                    -1.5,
                                    2.5,
                                    -2.5,
                                    -0.4,
                                    0.4,
                                    0.49999999999999994,
                                    -0.49999999999999994,
                                    twoTo52 - 0.5,
                                    -(twoTo52 - 0.5),
                                    twoTo52 - 1.5,
                                    twoTo52,
                                    -twoTo52,
                                    twoTo52 + 1.0,
                                    2 * twoTo52 + 1.0,
                                    2 * twoTo52 + 2.0,
                                    -(2 * twoTo52 + 2.0),
                                    twoTo52 / 2 + 0.5,
                                    twoTo52 / 2 - 0.5,
                                    least,
                                    -least,
                                    1e-310,
                                    std::numeric_limits<double>::min(),
                                    1e300,
                                    -std::numeric_limits<double>::max(),
                                    inf,
                                    -inf,
                                    nan,
                                    -nan,
                                    sNaN,
                                    0.9999999999999999,
                                    1.0000000000000002,
                                    3.5,
                                    4.5,
                                    -7.5};
    const auto check = [](const std::vector<double>& in, const std::vector<double>& got,
                          const char* form) {
        ASSERT_EQ(got.size(), in.size());
        int failures = 0;
        for (std::size_t i = 0; i < in.size() && failures < 10; ++i) {
            const std::uint64_t expected = roundTestBits(std::round(in[i]));
            if (roundTestBits(got[i]) != expected) {
                ++failures;
                ADD_FAILURE() << form << " round(" << in[i] << " = 0x" << std::hex
                              << roundTestBits(in[i]) << ") gave 0x" << roundTestBits(got[i])
                              << ", expected 0x" << expected;
            }
        }
    };
    // Ten batches of 2^20, each starting with the edges in a turned order.
    const bo::cOpround op;
    std::mt19937_64 random(20261218);
    const std::size_t batch = std::size_t(1) << 20;
    std::vector<double> values(batch);
    cPostProcessCurveDescription source = curveOf(values);
    cPostProcessCurveDescription result = curves.addResult(codes::data_parameterized_double);
    char* const y = source.curve().getBuffer() + batch * sizeof(double);
    for (std::size_t pass = 0; pass < 10; ++pass) {
        for (std::size_t i = 0; i < batch; ++i) {
            const std::uint64_t bits = random();
            if (i < edges.size()) {
                values[i] = edges[(i + pass) % edges.size()];
            } else if (bits & 1) {
                std::memcpy(&values[i], &bits, sizeof bits);  // any magnitude, NaN included
            } else {
                // An integer or a half of up to 2^54, or a neighbour of one.
                const unsigned width = static_cast<unsigned>((bits >> 1) % 55);
                const std::uint64_t whole = (bits >> 8) & ((std::uint64_t(1) << width) - 1);
                double v = static_cast<double>(whole) + ((bits >> 7) & 1 ? 0.5 : 0.0);
                for (std::uint64_t s = 0; s < ((bits >> 62) & 3); ++s)
                    v = std::nextafter(v, (bits >> 61) & 1 ? inf : -inf);
                values[i] = (bits >> 60) & 1 ? -v : v;
            }
        }
        std::memcpy(y, values.data(), batch * sizeof(double));
        auto roundOp = op;
        ASSERT_TRUE(user.applyOperatorToSingleCurve(result, source, roundOp));
        check(values, realValues(result), "into a result:");
        ASSERT_TRUE(user.applyOperatorToSingleCurve(source, roundOp));
        check(values, realValues(source), "in place:");
    }
}

TEST_F(cSingleCurveOperationsFixture, TableFunctors)
{
    // poly [2, 0, 1] at 3 and at i.
    const std::vector<double> poly{2.0, 0.0, 1.0};
    expectReal(bo::cOprealpoly(poly), {3.0, nan}, {19.0, nan});
    expectComplex(bo::cOprealpoly(poly), std::vector<double_complex>{{0.0, 1.0}}, {{-1.0, 0.0}});
    // Piecewise over breakpoints 0, 1, 2: v on [0, 1], 2 - v... as 2 v + 0 and -v + 3;
    // outside the breakpoints NaN; an inner breakpoint belongs to the left piece.
    const std::vector<double> pieces{2, 4, 7, 10, 0.0, 2.0, 0.0, 1.0, -1.0, 3.0, 2.0};
    expectReal(bo::cOprealpiecewisepoly(pieces), {-0.5, 0.0, 1.0, 1.5, 2.0, 2.5},
               {nan, 0.0, 2.0, 1.5, 1.0, nan});
    // A complex table on a real curve: its values are complex, so only a complex result
    // (or curve) takes them.
    const std::vector<double> complexPoly{0.0, 1.0, 1.0, 0.0};  // i v + 1
    bo::cOpcomplexpoly complexOp(complexPoly);
    expectComplex(complexOp, std::vector<double>{2.0}, {{1.0, 2.0}});
    cPostProcessCurveDescription realResult = curves.addResult(codes::data_parameterized_double);
    EXPECT_FALSE(
        user.applyOperatorToSingleCurve(realResult, curveOf(std::vector<double>{2.0}), complexOp));
    EXPECT_EQ(points(realResult), 0u);
    cPostProcessCurveDescription realCurve = curveOf(std::vector<double>{2.0});
    EXPECT_FALSE(user.applyOperatorToSingleCurve(realCurve, complexOp));
    EXPECT_EQ(points(realCurve), 0u);
    static_assert(baseExpressionOperator::checkGivesComplexValues<bo::cOpcomplexsplineinterpol>());
    static_assert(!baseExpressionOperator::checkGivesComplexValues<bo::cOprealsplineinterpol>());
}

// ---- every functor over every layout -------------------------------------------------------

// A source of one layout holding the values y (real or complex pairs), with the x values
// 0, 1, ...; cuts and derived curves give the same values through another path.
struct cLayoutSource
{
    std::string name;
    cPostProcessCurveDescription reference;
    bool complex = false;
    // A curve without points (its values are text).
    bool empty = false;
};

class cSingleCurveLayoutTable
{
public:
    explicit cSingleCurveLayoutTable(std::size_t count) : mCount(count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            const double v = i % 7 == 3 ? nan : std::sin(static_cast<double>(i)) * 3.0;
            mReal.push_back(v);
            mComplex.push_back({v, i % 5 == 1 ? nan : std::cos(static_cast<double>(i))});
        }
        const std::vector<double> x = indexX(count);
        const auto floats = [](const std::vector<double>& v) {
            return std::vector<float>(v.begin(), v.end());
        };
        std::vector<qv3::float_complex> complexFloats;
        for (const double_complex& z : mComplex)
            complexFloats.emplace_back(static_cast<float>(z.real()), static_cast<float>(z.imag()));
        add("29", mCurves.addCurve(floats(x), floats(mReal)), false);
        add("30", mCurves.addCurve(x, mReal), false);
        add("31", mCurves.addCurve(floats(x), complexFloats), true);
        add("32", mCurves.addCurve(x, mComplex), true);
        add("17", mCurves.addSweptCurve(x, floats(mReal)), false);
        add("18", mCurves.addSweptCurve(x, mReal), false);
        add("19", mCurves.addSweptCurve(x, complexFloats), true);
        add("20", mCurves.addSweptCurve(x, mComplex), true);
        cPostProcessCurveDescription algebraic = mCurves.addCurve(x, mReal);
        algebraic.curve().setType(mCurves.type(codes::data_double_algebraic));
        add("48", algebraic, false);
        cPostProcessCurveDescription complexAlgebraic = mCurves.addCurve(x, mComplex);
        complexAlgebraic.curve().setType(mCurves.type(codes::data_double_complex_algebraic));
        add("49", complexAlgebraic, true);
        // A derived copy of the 30 curve: its source's values.
        const unsigned derived =
            mCurves.data->addVariable(mCurves.type(codes::data_parameterized_double), "derived");
        cCurvePlotVariable& copy = mCurves.data->mVariables[derived];
        copy.mDerivationConversion = qv3::derivedCurveFunction::conversion_identity;
        copy.mDerivationSource = mSources[1].reference.curveIndex;
        add("derived", cPostProcessCurveDescription(mCurves.data, derived), false);
        addMatrices(x);
        // Strings hold no y values.
        const unsigned text = mCurves.data->addVariable(mCurves.type(codes::data_string), "text");
        add("string", cPostProcessCurveDescription(mCurves.data, text), false, true);
    }

    // Runs op from every source into every result layout and in place on copies of the
    // double layouts; checks the outcome of each.
    template <typename Op>
    void check(Op op, const char* name)
    {
        SCOPED_TRACE(name);
        const cPostProcessCurveDescriptionUser user;
        constexpr bool complexValues = baseExpressionOperator::checkGivesComplexValues<Op>();
        for (const cLayoutSource& source : mSources) {
            for (codes::data_type code :
                 {codes::data_float, codes::data_double, codes::data_float_complex,
                  codes::data_double_complex, codes::data_float_sweep_matrix,
                  codes::data_double_complex_sweep_matrix, codes::data_parameterized_float,
                  codes::data_parameterized_double, codes::data_parameterized_float_complex,
                  codes::data_parameterized_double_complex, codes::data_double_algebraic,
                  codes::data_double_complex_algebraic}) {
                SCOPED_TRACE(source.name + " into " + std::to_string(code));
                cPostProcessCurveDescription result = mCurves.addResultOn({1.0, 2.0}, false);
                result.curve().setType(mCurves.type(code));
                const bool done = user.applyOperatorToSingleCurve(result, source.reference, op);
                const bool complexResult = code == codes::data_parameterized_double_complex ||
                                           code == codes::data_double_complex_algebraic;
                const bool realResult = code == codes::data_parameterized_double ||
                                        code == codes::data_double_algebraic;
                const bool expected =
                    complexResult || (realResult && !source.complex && !complexValues);
                ASSERT_EQ(done, expected);
                if (!done) {
                    EXPECT_EQ(result.curve().getNumberOfValues(), 0u);
                    continue;
                }
                ASSERT_EQ(result.curve().getNumberOfValues(), source.empty ? 0u : mCount);
                checkNaNRule(result, complexResult, source.complex);
            }
        }
        for (codes::data_type code :
             {codes::data_double, codes::data_parameterized_double,
              codes::data_parameterized_double_complex, codes::data_double_algebraic,
              codes::data_double_complex_algebraic, codes::data_float,
              codes::data_parameterized_float}) {
            SCOPED_TRACE("in place on " + std::to_string(code));
            const bool complex = code == codes::data_parameterized_double_complex ||
                                 code == codes::data_double_complex_algebraic;
            cPostProcessCurveDescription curve = complex
                                                     ? mCurves.addCurve(indexX(mCount), mComplex)
                                                     : mCurves.addCurve(indexX(mCount), mReal);
            if (code == codes::data_double || code == codes::data_float) {
                // The dense layouts hold y alone.
                cCurvePlotVariable& c = curve.curve();
                c.setType(mCurves.type(code));
                c.setSize(mCount);
                if (code == codes::data_double && mCount != 0)
                    std::memcpy(c.getBuffer(), mReal.data(), mCount * sizeof(double));
            } else {
                curve.curve().setType(mCurves.type(code));
            }
            const bool done = user.applyOperatorToSingleCurve(curve, op);
            const bool expected = code != codes::data_float &&
                                  code != codes::data_parameterized_float &&
                                  (complex || !complexValues);
            ASSERT_EQ(done, expected);
            if (!done) {
                EXPECT_EQ(curve.curve().getNumberOfValues(), 0u);
                continue;
            }
            ASSERT_EQ(curve.curve().getNumberOfValues(), mCount);
            checkNaNRule(curve, complex, complex, code == codes::data_double);
        }
    }

private:
    void add(const std::string& name, const cPostProcessCurveDescription& reference, bool complex,
             bool empty = false)
    {
        mSources.push_back({name, reference, complex, empty});
    }

    // A section whose sweep matrix of 3 outer values by mCount inner ones holds, at outer
    // index 1, the values; the cut along the inner axis (stride 1) and along the outer
    // axis with the values spread by mCount (a section of its own: stride 3, 3 points).
    void addMatrices(const std::vector<double>& x)
    {
        for (bool complex : {false, true}) {
            qv3::cCurvePlotDataSection* section = mCurves.container.addDataSection(
                complex ? "complex matrix" : "matrix", "/nonexistent/matrix.csv");
            const auto* doubleType = mCurves.type(codes::data_double);
            section->mSweepVariables.emplace_back(nullptr, doubleType, "outer", 0);
            section->mSweepVariables.back().setSize(3);
            const double outer[3] = {10.0, 20.0, 30.0};
            std::memcpy(section->mSweepVariables.back().getBuffer(), outer, sizeof outer);
            section->mSweepVariables.emplace_back(nullptr, doubleType, "time", 1);
            section->mSweepVariables.back().setSize(mCount);
            if (mCount != 0)
                std::memcpy(section->mSweepVariables.back().getBuffer(), x.data(),
                            mCount * sizeof(double));
            const unsigned index =
                section->addVariable(mCurves.type(complex ? codes::data_double_complex_sweep_matrix
                                                          : codes::data_double_sweep_matrix),
                                     "m");
            cCurvePlotVariable& matrix = section->mVariables[index];
            const std::size_t width = complex ? sizeof(double_complex) : sizeof(double);
            matrix.setSize(3 * mCount);
            std::vector<char> bytes(3 * mCount * width, 0);
            if (mCount != 0)
                std::memcpy(bytes.data() + mCount * width,
                            complex ? static_cast<const void*>(mComplex.data())
                                    : static_cast<const void*>(mReal.data()),
                            mCount * width);
            if (!bytes.empty())
                std::memcpy(matrix.getBuffer(), bytes.data(), bytes.size());
            cPostProcessCurveDescription cut(section, index);
            cut.sweepVariableIndices = {0, 1};
            cut.sweepMatrixIndices = {1, 0};
            add(complex ? "26 cut" : "24 cut", cut, complex);
        }
    }

    // NaN exactly where the source value has a NaN part; x the indices.
    void checkNaNRule(const cPostProcessCurveDescription& result, bool complexResult,
                      bool complexSource, bool dense = false)
    {
        const cCurvePlotVariable& curve = result.curve();
        const std::uint64_t n = curve.getNumberOfValues();
        if (!dense) {
            const std::vector<double> x = cCurveOperationsCurves::xValues(curve);
            for (std::uint64_t i = 0; i < n; ++i)
                ASSERT_EQ(x[i], static_cast<double>(i));
        }
        const char* bytes = curve.getBuffer() + (dense ? 0 : n * sizeof(double));
        for (std::uint64_t i = 0; i < n; ++i) {
            const bool nanIn =
                complexSource ? std::isnan(mComplex[i].real()) || std::isnan(mComplex[i].imag())
                              : std::isnan(mReal[i]);
            if (!nanIn)
                continue;
            double parts[2];
            std::memcpy(parts, bytes + i * (complexResult ? 16 : 8), complexResult ? 16 : 8);
            ASSERT_TRUE(std::isnan(parts[0])) << i;
            if (complexResult)
                ASSERT_TRUE(std::isnan(parts[1])) << i;
        }
    }

    std::size_t mCount;
    std::vector<double> mReal;
    std::vector<double_complex> mComplex;
    cCurveOperationsCurves mCurves;
    std::vector<cLayoutSource> mSources;
};

template <typename Op>
Op filledConstant()
{
    return withConstant<Op>(1.5);
}

// Meant for the QV_SANITIZE build as well: every functor over every source layout (cuts and
// derived curves included) into every result layout, for several counts.
TEST(SingleCurveLayouts, EveryFunctorOverEveryLayout)
{
    const std::vector<double> coefficients{1.0, -2.0, 0.5};
    const std::vector<double> complexCoefficients{1.0, 0.5, -2.0, 0.0};
    const std::vector<double> piecewise{2, 4, 7, 10, -4.0, 2.0, 0.0, 1.0, -1.0, 3.0, 4.0};
    const std::vector<double> complexPiecewise{1, 3, 6, -4.0, 1.0, 0.5, 4.0};
    const std::vector<double> pointTable{2, -3.0, 0.0, 3.0, 1.0, -1.0, 2.0};
    const std::vector<double> complexPointTable{2, -3.0, 0.0, 3.0, 1.0, 0.0, -1.0, 1.0, 2.0, 0.5};
    const std::vector<double> splineTable{2, -3.0, 0.0, 3.0, 1.0, -1.0, 2.0, 0.0, 1.0, 0.0};
    const std::vector<double> complexSplineTable{2,   -3.0, 0.0, 3.0, 1.0, 0.0, -1.0, 1.0,
                                                 2.0, 0.5,  0.0, 0.0, 1.0, 1.0, 0.0,  0.0};
    for (std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(9)}) {
        SCOPED_TRACE(count);
        cSingleCurveLayoutTable table(count);
#define QV_CHECK(OP) table.check(OP, #OP)
        QV_CHECK(filledConstant<bo::cOpPlus>());
        QV_CHECK(filledConstant<bo::cOpMinus>());
        QV_CHECK(filledConstant<bo::cOpMinusComm>());
        QV_CHECK(filledConstant<bo::cOpMult>());
        QV_CHECK(filledConstant<bo::cOpDiv>());
        QV_CHECK(filledConstant<bo::cOpDivComm>());
        QV_CHECK(filledConstant<bo::cOppwr>());
        QV_CHECK(filledConstant<bo::cOppwrComm>());
        QV_CHECK(filledConstant<bo::cOppow>());
        QV_CHECK(filledConstant<bo::cOppowComm>());
        QV_CHECK(filledConstant<bo::cOpeq>());
        QV_CHECK(filledConstant<bo::cOpneq>());
        QV_CHECK(filledConstant<bo::cOpand>());
        QV_CHECK(filledConstant<bo::cOpor>());
        QV_CHECK(filledConstant<bo::cOpless>());
        QV_CHECK(filledConstant<bo::cOpleq>());
        QV_CHECK(filledConstant<bo::cOpgreater>());
        QV_CHECK(filledConstant<bo::cOpgeq>());
        QV_CHECK(filledConstant<bo::cOpsignTwoArguments>());
        QV_CHECK(filledConstant<bo::cOpsignTwoArgumentsComm>());
        QV_CHECK(bo::cOpsin());
        QV_CHECK(bo::cOpcos());
        QV_CHECK(bo::cOptan());
        QV_CHECK(bo::cOpsinh());
        QV_CHECK(bo::cOpcosh());
        QV_CHECK(bo::cOptanh());
        QV_CHECK(bo::cOpasin());
        QV_CHECK(bo::cOpacos());
        QV_CHECK(bo::cOpatan());
        QV_CHECK(bo::cOpasinh());
        QV_CHECK(bo::cOpacosh());
        QV_CHECK(bo::cOpatanh());
        QV_CHECK(bo::cOpexp());
        QV_CHECK(bo::cOplognat());
        QV_CHECK(bo::cOplog10());
        QV_CHECK(bo::cOpsqrt());
        QV_CHECK(bo::cOpabs());
        QV_CHECK(bo::cOpdb());
        QV_CHECK(bo::cOpphase());
        QV_CHECK(bo::cOpreal());
        QV_CHECK(bo::cOpimag());
        QV_CHECK(bo::cOpconj());
        QV_CHECK(bo::cOpneg());
        QV_CHECK(bo::cOpnot());
        QV_CHECK(bo::cOpfloor());
        QV_CHECK(bo::cOpceil());
        QV_CHECK(bo::cOpround());
        QV_CHECK(bo::cOptrunc());
        QV_CHECK(bo::cOpsign());
        QV_CHECK(bo::cOpsgn());
        QV_CHECK(bo::cOpToDegree<bo::cOpphase>());
        QV_CHECK(bo::cOpToDegree<bo::cOpasin>());
        QV_CHECK(bo::cOpToDegree<bo::cOpacos>());
        QV_CHECK(bo::cOpToDegree<bo::cOpatan>());
        QV_CHECK(bo::cOpToDegree<bo::cOpasinh>());
        QV_CHECK(bo::cOpToDegree<bo::cOpacosh>());
        QV_CHECK(bo::cOpToDegree<bo::cOpatanh>());
        QV_CHECK(bo::cOpToPhase<bo::cOpsin>());
        QV_CHECK(bo::cOpToPhase<bo::cOpcos>());
        QV_CHECK(bo::cOpToPhase<bo::cOptan>());
        QV_CHECK(bo::cOpToPhase<bo::cOpsinh>());
        QV_CHECK(bo::cOpToPhase<bo::cOpcosh>());
        QV_CHECK(bo::cOpToPhase<bo::cOptanh>());
        QV_CHECK(bo::cOprealpoly(coefficients));
        QV_CHECK(bo::cOpcomplexpoly(complexCoefficients));
        QV_CHECK(bo::cOprealpiecewisepoly(piecewise));
        QV_CHECK(bo::cOpcomplexpiecewisepoly(complexPiecewise));
        QV_CHECK(bo::cOprealpolyinterpol(pointTable, true));
        QV_CHECK(bo::cOpcomplexpolyinterpol(complexPointTable, false));
        QV_CHECK(bo::cOprealsplineinterpol(splineTable, false));
        QV_CHECK(bo::cOpcomplexsplineinterpol(complexSplineTable, true));
    }
    // Curves long enough to be split over the processors.
    cSingleCurveLayoutTable table(70001);
    QV_CHECK(filledConstant<bo::cOpDivComm>());
    QV_CHECK(bo::cOpsin());
    QV_CHECK(bo::cOpcomplexpoly(complexCoefficients));
    QV_CHECK(bo::cOprealsplineinterpol(splineTable, false));
#undef QV_CHECK
}

}  // namespace single_curve_operations_test
