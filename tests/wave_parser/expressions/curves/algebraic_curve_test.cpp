// Algebraic curves: sampled values on linear and logarithmic grids, values at a point and
// gradients against NumPy (algebraic_curve_reference.py); the grids, the reuse of the last
// sampling and the constant and refused equations as tables; the section's definitions and
// the curve queries on an algebraic curve.
#include "wave_parser/expressions/curves/algebraic_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "evaluator_test_support.h"
#include "support/numeric_reference.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/post_process_curve_description.h"

namespace algebraic_curve_test
{

using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotVariable;
namespace conversion = qv3::derivedCurveFunction;

const std::string& algebraicReferenceFolder()
{
    static const std::string folder =
        qvNumericReference::referenceFolder(QV_ALGEBRAIC_CURVE_REFERENCE_SCRIPT, "algebraic_curve");
    return folder;
}

std::vector<double> readAlgebraicReference(const std::string& name, const std::string& field)
{
    return qvNumericReference::readDoublesAt(algebraicReferenceFolder() + "/" + name + "." + field +
                                             ".f64");
}

std::string algebraicParameter(const std::vector<std::string>& row, const std::string& key)
{
    for (const std::string& word : row)
        if (word.compare(0, key.size() + 1, key + "=") == 0) {
            std::string value = word.substr(key.size() + 1);
            if (value.size() >= 2 && value.front() == '\'')
                value = value.substr(1, value.size() - 2);
            return value;
        }
    return {};
}

// A section "calc" of a container, and a calculator evaluator that evaluates definitions as
// the test-script runner does before handing them to the section.
class cAlgebraicFixture : public ::testing::Test
{
protected:
    cAlgebraicFixture()
    {
        section = container.addDataSection("calc", "/nonexistent/algebraic.calc");
        session.evaluator.dataFile = &container;
    }

    // name = equation, evaluated first (the standard names substituted); the curve's index.
    unsigned define(const std::string& text)
    {
        const evaluatorTest::cOutcome outcome = session.run(text);
        unsigned index = ~0u;
        EXPECT_TRUE(section->defineOrUpdateAlgebraicCurve(container, text, outcome.tree, index))
            << text;
        return index;
    }
    cCurvePlotVariable& curve(unsigned index) { return section->mVariables.at(index); }
    qv3::cAlgebraicCurve& definition(unsigned index) { return *curve(index).mAlgebraicCurve; }
    bool sample(unsigned index, double start, double end, double step, bool log,
                const std::vector<double>& mandatory = {})
    {
        qv3::cPostProcessCurveDescription reference(section, index);
        return curve(index).updateAlgebraicCurveValues(reference, start, end, step, log, 0.0,
                                                       mandatory);
    }
    std::vector<double> xs(unsigned index)
    {
        qv3::cCurveArrays a;
        curve(index).computeDataVectorsParameterized(a);
        return a.xD != nullptr ? std::vector<double>(a.xD, a.xD + a.count) : std::vector<double>();
    }
    // Real values, or complex ones as pairs.
    std::vector<double> ys(unsigned index)
    {
        qv3::cCurveArrays a;
        curve(index).computeDataVectorsParameterized(a);
        if (a.yD != nullptr)
            return std::vector<double>(a.yD, a.yD + a.count);
        std::vector<double> pairs;
        for (std::uint64_t i = 0; a.yCD != nullptr && i < a.count; ++i) {
            pairs.push_back(a.yCD[i].real());
            pairs.push_back(a.yCD[i].imag());
        }
        return pairs;
    }

    qv3::cCurvePlotDataFile container;
    cCurvePlotDataSection* section = nullptr;
    evaluatorTest::cEvaluatorSession session;
};

// Every reference curve: the same grid as NumPy's, and values within 4 units in the last
// place of the value (of the pair's modulus for complex curves).
TEST_F(cAlgebraicFixture, SampledValuesMatchNumPy)
{
    const auto table = qvNumericReference::readTableAt(algebraicReferenceFolder() + "/cases.txt");
    ASSERT_FALSE(table.empty()) << "reference script failed";
    int sampled = 0;
    for (const auto& row : table) {
        if (row[0] != "sampled")
            continue;
        ++sampled;
        const std::string& name = row[1];
        const unsigned index = define(name + " = " + algebraicParameter(row, "expr"));
        ASSERT_EQ(definition(index).getFirstVariableName(), "t") << name;
        ASSERT_TRUE(sample(index, std::stod(algebraicParameter(row, "start")),
                           std::stod(algebraicParameter(row, "end")),
                           std::stod(algebraicParameter(row, "step")),
                           algebraicParameter(row, "log") == "1"))
            << name;
        EXPECT_EQ(xs(index), readAlgebraicReference(name, "x")) << name;
        const std::vector<double> expected = readAlgebraicReference(name, "y");
        const std::vector<double> values = ys(index);
        const bool complex = curve(index).flagComplex();
        ASSERT_EQ(values.size(), expected.size()) << name;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::size_t first = complex ? i / 2 * 2 : i;
            const double scale =
                complex ? std::hypot(expected[first], expected[first + 1]) : std::fabs(expected[i]);
            EXPECT_LE(std::fabs(values[i] - expected[i]),
                      4 * std::numeric_limits<double>::epsilon() * std::fmax(scale, 1e-300))
                << name << " [" << i << "] " << values[i] << " != " << expected[i];
        }
    }
    EXPECT_EQ(sampled, 5);
}

// Values at a point (evaluate, computeInterpolatedValue and the curve's lookup) against
// NumPy; gradients against the analytic derivative within the numerical derivative's
// agreement of 1e-4 (relative to its size).
TEST_F(cAlgebraicFixture, ValuesAndGradientsAtAPoint)
{
    const auto table = qvNumericReference::readTableAt(algebraicReferenceFolder() + "/cases.txt");
    int points = 0;
    for (const auto& row : table) {
        if (row[0] != "point")
            continue;
        ++points;
        const std::string& name = row[1];
        const double x = std::stod(algebraicParameter(row, "x"));
        const unsigned index = define(name + " = " + algebraicParameter(row, "expr"));
        const std::vector<double> value = readAlgebraicReference(name, "value");
        const std::vector<double> gradient = readAlgebraicReference(name, "gradient");
        const double scale = std::hypot(value[0], value[1]);
        const auto near = [scale](double a, double b) {
            return std::fabs(a - b) <= 8 * std::numeric_limits<double>::epsilon() * scale;
        };
        double re = 0.0;
        double im = 0.0;
        ASSERT_TRUE(definition(index).computeInterpolatedValue(x, re, im)) << name;
        EXPECT_TRUE(near(re, value[0]) && near(im, value[1])) << name << " " << re << " " << im;
        ASSERT_TRUE(definition(index).evaluate(x, 0.0, re, im, conversion::conversion_identity));
        EXPECT_TRUE(near(re, value[0]) && near(im, value[1])) << name;
        // A view applies to complex values only.
        ASSERT_TRUE(definition(index).evaluate(x, 0.0, re, im, conversion::conversion_magnitude));
        EXPECT_NEAR(re, curve(index).flagComplex() ? scale : value[0],
                    8 * std::numeric_limits<double>::epsilon() * scale)
            << name;
        EXPECT_EQ(im, 0.0) << name;

        ASSERT_TRUE(definition(index).computeGradient(x, re, im, conversion::conversion_identity))
            << name;
        const double size = std::fmax(1.0, std::hypot(gradient[0], gradient[1]));
        EXPECT_NEAR(re, gradient[0], 1e-4 * size) << name;
        EXPECT_NEAR(im, gradient[1], 1e-4 * size) << name;
    }
    EXPECT_EQ(points, 4);
}

// The grid of a sampling request, with the equation t (values equal x).
TEST_F(cAlgebraicFixture, Grids)
{
    struct cGridCase
    {
        double start, end, step;
        bool log;
        std::vector<double> mandatory;
        std::vector<double> x;
    };
    const std::vector<cGridCase> cases{
        {0, 1, 0.3, false, {}, {0, 0.3, 0.6, 1}},
        {0, 0.3, 0.1, false, {}, {0, 0.1, 0.2, 0.3}},
        {0, 1, 0.5, false, {0.25, 0.75}, {0, 0.25, 0.5, 0.75, 1}},
        {1, 1000, 10, true, {}, {1, 10, 100, 1000}},
        {1, 1000, 1, true, {}, {1000}},
        {0, 1e-99, 10, true, {}, {1e-100, 1e-99}},
        {0, 1, 1.0 / 999999, false, {}, {}},  // the most points: checked by count below
    };
    for (const cGridCase& c : cases) {
        const unsigned index = define("g = t");
        ASSERT_TRUE(sample(index, c.start, c.end, c.step, c.log, c.mandatory)) << c.step;
        if (c.x.empty()) {
            EXPECT_EQ(xs(index).size(), 1000000u);
            EXPECT_EQ(xs(index).back(), 1.0);
            continue;
        }
        EXPECT_EQ(xs(index), c.x) << c.start << " " << c.end << " " << c.step;
        EXPECT_EQ(ys(index), c.x) << c.step;
        EXPECT_EQ(curve(index).mMonotony, conversion::monotony_strictly_increasing);
        // The next case must recompute: a narrower record does not cover it.
        definition(index).defineAlgebraicCurve("t");
    }
}

// More than 10^6 points, a reversed or empty interval and a step of 0 are refused and not
// recorded: the values stay and a smaller request afterwards is sampled.
TEST_F(cAlgebraicFixture, RefusedRequests)
{
    const unsigned index = define("r = 2*t");
    ASSERT_TRUE(sample(index, 0, 1, 0.5, false));
    const std::vector<double> before = ys(index);
    struct cRefused
    {
        double start, end, step;
    };
    for (const cRefused& r :
         std::vector<cRefused>{{0, 1, 1e-7}, {1, 0, 0.1}, {0, 0, 0.1}, {0, 2, 0.0}, {0, 2, -0.1}}) {
        EXPECT_FALSE(sample(index, r.start, r.end, r.step, false)) << r.step;
        EXPECT_EQ(definition(index).getSamplingRecord().step, 0.5) << r.step;
    }
    EXPECT_TRUE(sample(index, 0, 2, 0.5, false));
    EXPECT_EQ(ys(index), (std::vector<double>{0, 1, 2, 3, 4}));
    EXPECT_EQ(before, (std::vector<double>{0, 1, 2}));
}

// A request the last sampling covers does nothing and keeps the values; a finer step, a
// wider interval, the other scale or a smaller tolerance samples again.
TEST_F(cAlgebraicFixture, ReuseOfTheLastSampling)
{
    const unsigned index = define("c = t*t");
    ASSERT_TRUE(sample(index, 0, 1, 0.25, false));
    const std::vector<double> values = ys(index);
    EXPECT_FALSE(sample(index, 0, 1, 0.25, false));
    EXPECT_FALSE(sample(index, 0.25, 0.75, 0.5, false));
    EXPECT_EQ(ys(index), values);
    EXPECT_TRUE(sample(index, 0, 1, 0.125, false));
    EXPECT_EQ(ys(index).size(), 9u);
    EXPECT_TRUE(sample(index, -1, 1, 0.125, false));
    EXPECT_EQ(xs(index).front(), -1.0);
    EXPECT_TRUE(sample(index, 1, 2, 2, true));
    EXPECT_EQ(xs(index), (std::vector<double>{1, 2}));
}

// Constants fill every value (NaN for one that is not finite); an equation with two
// variables leaves the curve empty; a redefinition in u has exactly the variable u.
TEST_F(cAlgebraicFixture, ConstantsAndSeveralVariables)
{
    const unsigned three = define("k = 3");
    ASSERT_TRUE(sample(three, 0, 1, 0.5, false));
    EXPECT_EQ(ys(three), (std::vector<double>{3, 3, 3}));
    const unsigned infinite = define("z = 1/0");
    ASSERT_TRUE(sample(infinite, 0, 1, 0.5, false));
    const std::vector<double> nan = ys(infinite);
    ASSERT_EQ(nan.size(), 3u);
    EXPECT_TRUE(std::isnan(nan[0]) && std::isnan(nan[2]));
    const unsigned two = define("w = a*t + b");
    EXPECT_EQ(curve(two).getNbOfVariablesInAlgebraicExpression(), 3u);
    EXPECT_TRUE(sample(two, 0, 1, 0.5, false));
    EXPECT_EQ(curve(two).getNumberOfValues(), 0u);
    double re = 0.0;
    double im = 0.0;
    EXPECT_FALSE(definition(two).computeGradient(0.5, re, im, conversion::conversion_identity));
    EXPECT_TRUE(definition(three).computeGradient(0.5, re, im, conversion::conversion_identity));
    EXPECT_EQ(re, 0.0);
    EXPECT_EQ(im, 0.0);

    definition(two).defineAlgebraicCurve("sin(u)");
    EXPECT_EQ(definition(two).getVariables(), (std::set<std::string>{"u"}));
    definition(two).defineAlgebraicCurve("sin(");
    EXPECT_TRUE(definition(two).getVariables().empty());
    EXPECT_EQ(definition(two).getStringExpression(), "sin(");
}

// An equation limited to [2, 5] by an interpolation function is sampled only there.
TEST_F(cAlgebraicFixture, LimitedToAnInterval)
{
    const unsigned index = define("p = interpolate_linear(t, [2, 3, 5], [1, 2, 4])");
    double lo = 0.0;
    double hi = 0.0;
    ASSERT_TRUE(curve(index).checkIsLimittedToInterval(lo, hi));
    EXPECT_EQ(lo, 2.0);
    EXPECT_EQ(hi, 5.0);
    ASSERT_TRUE(sample(index, 0, 10, 1, false));
    EXPECT_EQ(xs(index), (std::vector<double>{2, 3, 4, 5}));
    EXPECT_EQ(ys(index), (std::vector<double>{1, 2, 3, 4}));
}

// The section's forms: a second definition reuses the curve and its definition; an
// expression without a left-hand name is refused with the index unchanged; copies of the
// section hold definitions of their own.
TEST_F(cAlgebraicFixture, SectionDefinitions)
{
    const unsigned first = define("y = 2*t");
    const std::size_t definitions = section->mAlgebraicCurves.size();
    const unsigned second = define("y = 3*t");
    EXPECT_EQ(first, second);
    EXPECT_EQ(section->mAlgebraicCurves.size(), definitions);
    EXPECT_EQ(section->mVariables.size(), 1u);
    EXPECT_EQ(curve(first).getDataType(), qv3::curvePlotProperties::data_double_algebraic);
    ASSERT_NE(curve(first).mXAxisType, nullptr);
    EXPECT_EQ(curve(first).mXAxisType->mDataType, qv3::curvePlotProperties::data_double);
    EXPECT_EQ(curve(first).getFirstAlgebraicVariableName(), "t");
    EXPECT_EQ(definition(first).getStringExpression(), "y = 3*t");

    const unsigned complex = define("q = exp(j*t)");
    EXPECT_EQ(curve(complex).getDataType(),
              qv3::curvePlotProperties::data_double_complex_algebraic);

    unsigned index = 77;
    const evaluatorTest::cOutcome noName = session.run("2*t");
    EXPECT_FALSE(section->defineOrUpdateAlgebraicCurve(container, "2*t", noName.tree, index));
    EXPECT_EQ(index, 77u);
    EXPECT_FALSE(section->updateAlgebraicCurveValues("none", 0, 1, 0.1, false, 0));

    cCurvePlotDataSection copy(*section);
    ASSERT_NE(copy.mVariables[first].mAlgebraicCurve, nullptr);
    EXPECT_NE(copy.mVariables[first].mAlgebraicCurve, curve(first).mAlgebraicCurve);
    EXPECT_EQ(copy.mVariables[first].getStringExpression(), "y = 3*t");
    EXPECT_TRUE(copy.updateAlgebraicCurveValues("y", 0, 1, 0.5, false, 0));
    EXPECT_EQ(copy.mVariables[first].getNumberOfValues(), 3u);
    EXPECT_EQ(curve(first).getNumberOfValues(), 0u);
}

// The curve queries and names of an algebraic curve read its equation.
TEST_F(cAlgebraicFixture, CurveQueriesAndNames)
{
    const unsigned index = define("y = t*t");
    const cCurvePlotVariable& y = curve(index);
    // Before its first sampling the curve's values read as its equation.
    EXPECT_EQ(y.pValToString(), "y = t*t");
    ASSERT_TRUE(section->updateAlgebraicCurveValues("y", 0, 4, 1, false, 0));
    EXPECT_EQ(y.pValToString(), " 0 1 4 9 16");
    EXPECT_EQ(y.getVariableKindAsString(), "expression (y = t*t)");
    EXPECT_EQ(y.getFirstAlgebraicVariableName(), "t");
    const std::string info =
        y.computeFullCurveInfoStr(*section, {}, {}, conversion::conversion_own_values);
    EXPECT_NE(info.find("\nExpression : y = t*t"), std::string::npos) << info;

    // Between the samples the equation, not the line: 2.5^2.
    std::uint64_t hint = 0;
    double re = 0.0;
    double im = 0.0;
    ASSERT_TRUE(y.findInterpolatedValue(*section, 2.5, hint, re, im, false, 0.0));
    EXPECT_DOUBLE_EQ(re, 6.25);
    ASSERT_TRUE(y.computeExtrapolatedGradient(*section, 3.0, 0.0, 0.0, 0, 0, 1, 5, hint, re, im,
                                              conversion::conversion_own_values));
    EXPECT_NEAR(re, 6.0, 1e-4);
    std::uint64_t found = 0;
    double distance = 0.0;
    double xFound = 0.0;
    double yFound = 0.0;
    std::string text;
    ASSERT_TRUE(y.computeDistanceToValue(*section, 2.5, 6.0, 0, 0, 1, 5, found, distance, xFound,
                                         yFound, text, conversion::conversion_own_values, 1.0, 1.0,
                                         false, false, 0.0));
    EXPECT_DOUBLE_EQ(yFound, xFound * xFound);

    // The curve reference binds the first variable (in name order) to a, the second to b.
    const unsigned two = define("v = a - b");
    qv3::cPostProcessCurveDescription reference(section, two);
    reference.complexConversion = conversion::conversion_identity;
    ASSERT_TRUE(reference.findInterpolatedValue(5.0, 2.0, hint, re, im));
    EXPECT_EQ(re, 3.0);
    qv3::cPostProcessCurveDescription notAlgebraic;
    EXPECT_FALSE(notAlgebraic.findInterpolatedValue(5.0, 2.0, hint, re, im));
}

// In expressions an algebraic curve stands for its equation: its name, a call with the
// variable's value, waveform() of its section; a copy of the curve copies the equation.
TEST_F(cAlgebraicFixture, AlgebraicCurvesInExpressions)
{
    const unsigned index = define("y = t*t + 1");
    session.evaluator.clearEvaluator();
    session.evaluator.initStd();
    session.evaluator.insertLoadedCurve("y", qv3::cPostProcessCurveDescription(section, index));
    session.evaluator.currentSection = section;

    evaluatorTest::cOutcome call = session.run("y(3)");
    double value = 0.0;
    ASSERT_TRUE(call.tree.getAsDouble(value)) << call.tree.getExpressionAsString();
    EXPECT_EQ(value, 10.0);
    call = session.run("2*y(2) + 1");
    ASSERT_TRUE(call.tree.getAsDouble(value));
    EXPECT_EQ(value, 11.0);
    // With t defined, the name alone evaluates.
    session.evaluator.insertUserDefinedParameterValue("t", 4.0);
    call = session.run("y");
    ASSERT_TRUE(call.tree.getAsDouble(value)) << call.tree.getExpressionAsString();
    EXPECT_EQ(value, 17.0);
    call = session.run("waveform(" + std::to_string(section->mSectionId) + ", \"y\")");
    ASSERT_TRUE(call.tree.getAsDouble(value)) << call.tree.getExpressionAsString();
    EXPECT_EQ(value, 17.0);
    EXPECT_EQ(session.evaluator.algebraicXTypeUnit,
              static_cast<std::uint32_t>(curve(index).mXAxisType->mUnit));

    // a = t*t + t called with a computed curve: the argument stands twice in the
    // expansion and is not rewritten in place, so a(v*2) is 4v^2 + 2v.
    // With a current section, the assignment of an equation defines the algebraic curve.
    session.evaluator.removeUserDefinedExpression("t");
    const evaluatorTest::cOutcome assignment = session.run("a = t*t + t");
    ASSERT_EQ(assignment.code, qv3::baseExpression::name_type);
    const unsigned a = section->findVariableIndex("a");
    ASSERT_LT(a, section->mVariables.size());
    EXPECT_EQ(curve(a).getDataType(), qv3::curvePlotProperties::data_double_algebraic);
    EXPECT_EQ(curve(a).getFirstAlgebraicVariableName(), "t");
    call = session.run("a(3)");
    ASSERT_TRUE(call.tree.getAsDouble(value));
    EXPECT_EQ(value, 12.0);
    const unsigned v = section->addVariable(
        container.addType("v", qv3::curvePlotProperties::data_parameterized_double,
                          qv3::curvePlotDataType::unit_volt),
        "v");
    curve(v).setSize(4);
    double* values = curve(v).doubleValues();
    for (int i = 0; i < 4; ++i) {
        values[i] = i;
        values[4 + i] = 0.5 * i - 1.0;
    }
    session.evaluator.insertLoadedCurve("v", qv3::cPostProcessCurveDescription(section, v));
    call = session.run("a(v*2)");
    ASSERT_EQ(call.code, qv3::baseExpression::name_type) << call.tree.getExpressionAsString();
    const qv3::cPostProcessCurveDescription* result =
        session.evaluator.getResultCurvePtr(call.tree);
    ASSERT_NE(result, nullptr);
    qv3::cCurveArrays computed;
    result->getCurvePtr()->computeDataVectorsParameterized(computed);
    ASSERT_EQ(computed.count, 4u);
    for (int i = 0; i < 4; ++i) {
        const double x = 0.5 * i - 1.0;
        EXPECT_EQ(computed.yD[i], 4 * x * x + 2 * x) << i;
    }

    // A copy of the curve gets its own copy of the equation.
    const unsigned copyIndex = section->addVariable(nullptr, "copy");
    qv3::cPostProcessCurveDescription target(section, copyIndex);
    ASSERT_TRUE(session.evaluator.copyToVariableSameType(
        container, target, qv3::cPostProcessCurveDescription(section, index)));
    ASSERT_NE(curve(copyIndex).mAlgebraicCurve, nullptr);
    EXPECT_NE(curve(copyIndex).mAlgebraicCurve, curve(index).mAlgebraicCurve);
    EXPECT_EQ(curve(copyIndex).getStringExpression(), "y = t*t + 1");
    EXPECT_TRUE(section->updateAlgebraicCurveValues("copy", 0, 2, 1, false, 0));
    EXPECT_EQ(ys(copyIndex), (std::vector<double>{1, 2, 5}));
}

}  // namespace algebraic_curve_test
