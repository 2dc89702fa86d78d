// The generator functions in expressions: create_waveform from vectors (and the checks of
// its equation form), create_random_waveform, resample_waveform of curves and equations,
// reduce_waveform of loaded and computed curves; hostile counts refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "curve_expression_test_support.h"

namespace waveform_functions_test
{

using curveExpressionTest::cCurveExpressionSession;
using curveExpressionTest::cCurveValues;
namespace codes = qv3::baseExpression;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct cGeneratorCase
{
    const char* text;
    bool made;
    std::string message;  // the one message logged, "" for none
    bool complex;
    std::vector<double> x;
    std::vector<double> y;
};

class cWaveformFunctionsFixture : public ::testing::Test
{
protected:
    void check(const cGeneratorCase& test)
    {
        const auto outcome = session.run(test.text);
        if (!test.made) {
            EXPECT_NE(outcome.code, codes::name_type) << test.text;
            if (test.message.empty())
                EXPECT_TRUE(outcome.messages.empty() ||
                            outcome.messages.front() == "Bad arguments.")
                    << test.text << ": " << outcome.messages.front();
            else
                EXPECT_TRUE(!outcome.messages.empty() && outcome.messages.front() == test.message)
                    << test.text;
            return;
        }
        ASSERT_EQ(outcome.code, codes::name_type) << test.text;
        EXPECT_TRUE(outcome.messages.empty()) << test.text;
        const cCurveValues values = session.resultOf(outcome.tree);
        ASSERT_TRUE(values.found) << test.text;
        EXPECT_EQ(values.complex, test.complex) << test.text;
        EXPECT_EQ(values.x, test.x) << test.text;
        ASSERT_EQ(values.y.size(), test.y.size()) << test.text;
        for (std::size_t i = 0; i < test.y.size(); ++i)
            EXPECT_TRUE(evaluatorTest::checkSameNumber(values.y[i], test.y[i]) ||
                        std::fabs(values.y[i] - test.y[i]) <= 1e-12 * std::fabs(test.y[i]))
                << test.text << " [" << i << "] " << values.y[i];
    }

    cCurveExpressionSession session;
};

TEST_F(cWaveformFunctionsFixture, CreateWaveformFromVectorsAndItsMessages)
{
    const std::string sizes = "Incoherent vector sizes in \"create_waveform()\".";
    const std::string bad = "Bad arguments for \"create_waveform()\".";
    const std::vector<cGeneratorCase> cases = {
        {"create_waveform(\"t\", \"v\", [1, 2, 3])", true, "", false, {0, 1, 2}, {1, 2, 3}},
        {"create_waveform(t, v, [0, 0.5], [4, 5])", true, "", false, {0, 0.5}, {4, 5}},
        {"create_waveform(\"t\", \"v\", [0, 1], [1+2*j, 3])", true, "", true, {0, 1}, {1, 2, 3, 0}},
        {"create_waveform(\"t\", \"v\", [])", false, sizes, false, {}, {}},
        {"create_waveform(\"t\", \"v\", [0, 1], [5])", false, sizes, false, {}, {}},
        {"create_waveform(\"t\", \"v\", 1, [5])", false, bad, false, {}, {}},
        {"create_waveform(1, \"v\", [5])", false, bad, false, {}, {}},
        {"create_waveform(\"x\", \"v\", sin(time))",
         false,
         bad + " The x-axis variable must correspond to the equation's variable.",
         false,
         {},
         {}},
        {"create_waveform(\"t\", \"v\", a*t+b)",
         false,
         bad + " The equation has more than one unknown variable.",
         false,
         {},
         {}},
        {"create_waveform(\"t\", \"v\")", false, "", false, {}, {}},
    };
    for (const cGeneratorCase& test : cases)
        check(test);
}

// With an equation the new curve is an algebraic curve of the equation's variable, sampled
// when asked for; a constant equation is accepted; a complex equation gives a complex curve.
TEST_F(cWaveformFunctionsFixture, CreateWaveformFromAnEquation)
{
    qv3::cCurvePlotDataSection& section = session.evaluator.temporarySection();
    const auto created = [&](const std::string& text) -> qv3::cCurvePlotVariable* {
        const auto outcome = session.run(text);
        EXPECT_EQ(outcome.code, codes::name_type) << text;
        std::string name;
        if (!outcome.tree.getAsString(name))
            return nullptr;
        const unsigned index = section.findVariableIndex(name);
        return index < section.mVariables.size() ? &section.mVariables[index] : nullptr;
    };
    qv3::cCurvePlotVariable* sine = created("create_waveform(\"time\", \"v\", 2*sin(time))");
    ASSERT_NE(sine, nullptr);
    EXPECT_EQ(sine->getDataType(), qv3::curvePlotProperties::data_double_algebraic);
    EXPECT_EQ(sine->getFirstAlgebraicVariableName(), "time");
    EXPECT_EQ(sine->getUnitIdentifier(), qv3::curvePlotDataType::unit_volt);
    EXPECT_EQ(sine->getNumberOfValues(), 0u);
    ASSERT_TRUE(section.updateAlgebraicCurveValues(sine->mName, 0, 1, 0.5, false, 0));
    qv3::cCurveArrays a;
    sine->computeDataVectorsParameterized(a);
    ASSERT_EQ(a.count, 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.yD[i], 2 * std::sin(0.5 * i)) << i;

    qv3::cCurvePlotVariable* constant = created("create_waveform(\"t\", \"v\", 5)");
    ASSERT_NE(constant, nullptr);
    ASSERT_TRUE(section.updateAlgebraicCurveValues(constant->mName, 0, 2, 1, false, 0));
    EXPECT_EQ(constant->getNumberOfValues(), 3u);

    qv3::cCurvePlotVariable* rotating = created("create_waveform(\"t\", \"v\", exp(j*t))");
    ASSERT_NE(rotating, nullptr);
    EXPECT_EQ(rotating->getDataType(), qv3::curvePlotProperties::data_double_complex_algebraic);
}

TEST_F(cWaveformFunctionsFixture, RandomWaveformsDrawFromTheEvaluatorsGenerator)
{
    // The curve's values are the draws random_number makes from the same state.
    const std::string call =
        "create_random_waveform(\"t\", \"v\", 10.9, 1e-3, normal_distribution(2, 0.5))";
    session.evaluator.setState(1, 2, 3);
    const auto outcome = session.run(call);
    ASSERT_EQ(outcome.code, codes::name_type);
    const cCurveValues values = session.resultOf(outcome.tree);
    ASSERT_EQ(values.x.size(), 10u);
    session.evaluator.setState(1, 2, 3);
    for (std::size_t i = 0; i < values.x.size(); ++i) {
        EXPECT_NEAR(values.x[i], 1e-3 * static_cast<double>(i), 1e-18);
        const auto draw = session.run("random_number(normal_distribution(2, 0.5))");
        ASSERT_EQ(draw.code, codes::real_type);
        EXPECT_EQ(values.y[i], draw.tree.doubleValues()[0]) << i;
    }
    // Bad counts, steps and distributions; 1e10 points would be 160 GB.
    for (const char* text :
         {"create_random_waveform(\"t\", \"v\", 0.5, 1e-3, normal_distribution(0, 1))",
          "create_random_waveform(\"t\", \"v\", 10, 0, normal_distribution(0, 1))",
          "create_random_waveform(\"t\", \"v\", 10, 1e-3, uniform_distribution(0, 1))",
          "create_random_waveform(\"t\", \"v\", 10, 1e-3, 1)",
          "create_random_waveform(\"t\", \"v\", 1e10, 1e-3, normal_distribution(0, 1))",
          "create_random_waveform(\"t\", \"v\", 10, undef, normal_distribution(0, 1))"})
        check({text, false, "", false, {}, {}});
}

TEST_F(cWaveformFunctionsFixture, ResampleCurvesAndEquations)
{
    session.addCurve("c", {0.5, 1.0, 1.5}, {1.0, 3.0, 2.0});
    const std::vector<cGeneratorCase> cases = {
        {"resample_waveform(c, [0, 0.75, 1, 2])",
         true,
         "",
         false,
         {0, 0.75, 1, 2},
         {nan, 2, 3, nan}},
        {"resample_waveform(2*t, [1, 2, 3])", true, "", false, {1, 2, 3}, {2, 4, 6}},
        {"resample_waveform(5, [1, 2, 3])", true, "", false, {1, 2, 3}, {5, 5, 5}},
        {"resample_waveform(c * 2, [1])", true, "", false, {1}, {6}},
        {"resample_waveform(x*y, [1, 2])", false, "", false, {}, {}},
        {"resample_waveform(c, 1)", false, "", false, {}, {}},
        {"resample_waveform(c)", false, "", false, {}, {}},
    };
    for (const cGeneratorCase& test : cases)
        check(test);
}

TEST_F(cWaveformFunctionsFixture, ReduceLoadedCurvesIntoNewOnesAndComputedOnesInPlace)
{
    const qv3::cPostProcessCurveDescription c =
        session.addCurve("c", {0, 1, 2, 3, 4}, {0, 1, 2, 1, 0});
    // Tolerance 0.25 of the range 2: 0.5.
    check({"reduce_waveform(c, 0.25)", true, "", false, {0, 2, 4}, {0, 2, 0}});
    EXPECT_EQ(cCurveExpressionSession::read(c).x.size(), 5u);
    const auto outcome =
        session.run("reduce_waveform(resample_waveform(c, [0, 1, 2, 3, 4]), 0.25)");
    ASSERT_EQ(outcome.code, codes::name_type);
    std::string name;
    ASSERT_TRUE(outcome.tree.getAsString(name));
    EXPECT_EQ(session.resultOf(outcome.tree).x, (std::vector<double>{0, 2, 4}));
    // The same computed curve, reduced where it is: its name is the inner call's.
    EXPECT_EQ(name, "_1_");
    check({"reduce_waveform(c, undef)", true, "", false, {0, 4}, {0, 0}});
    check({"reduce_waveform(nothing, 0.1)", false, "", false, {}, {}});
    check({"reduce_waveform(c, [1])", false, "", false, {}, {}});
}

TEST_F(cWaveformFunctionsFixture, ReduceTurnsLogicCurvesIntoLevels)
{
    const std::vector<double> x = {0, 1, 2, 3};
    const std::string states = "01xz";
    const qv3::cCurvePlotDataType* type =
        session.container.addType("s", qv3::curvePlotProperties::data_double_parameterized_logic,
                                  qv3::curvePlotDataType::unit_undefined, 1u);
    const unsigned index = session.data->addVariable(type, "l");
    qv3::cCurvePlotVariable& curve = session.data->mVariables[index];
    curve.resizeStorage(x.size() * 9);
    curve.setSize(x.size());
    std::memcpy(curve.getBuffer(), x.data(), x.size() * sizeof(double));
    std::memcpy(curve.getBuffer() + x.size() * sizeof(double), states.data(), states.size());
    session.evaluator.insertLoadedCurve("l",
                                        qv3::cPostProcessCurveDescription(session.data, index));
    const auto outcome = session.run("reduce_waveform(l, 0.5)");
    ASSERT_EQ(outcome.code, codes::name_type);
    const cCurveValues values = session.resultOf(outcome.tree);
    // Low 0, high 1, unknown 0.5, high impedance 0.3; each edge 1e-15 wide; not reduced.
    EXPECT_EQ(values.y, (std::vector<double>{0, 0, 1, 1, 0.5, 0.5, 0.3}));
    ASSERT_EQ(values.x.size(), 7u);
    EXPECT_EQ(values.x[0], 0.0);
    EXPECT_EQ(values.x[1], 1.0 - 1e-15);
    EXPECT_EQ(values.x[2], 1.0);
    EXPECT_EQ(values.x[6], 3.0);
}

}  // namespace waveform_functions_test
