// Curves in expressions, case by case: generated names and clearing, waveform() and its
// messages, definitions and element assignments, malformed left sides, curve values and
// slices, enumeration levels, size and smooth_average, where results go (in place or a new
// curve), and hostile expressions that must end with a result or a message.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "curve_expression_test_support.h"
#include "base/text/qv_string.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"

namespace curve_operand_cases_test
{

using curveExpressionTest::cCurveExpressionSession;
using curveExpressionTest::cCurveValues;
using expressionTest::cWaveformExpression;
using qv3::cPostProcessCurveDescription;
namespace codes = qv3::baseExpression;
namespace properties = qv3::curvePlotProperties;

// v: 1001 points, x = k / 1000, y = k / 4 - 10; c: 10 points in the caller's section.
class cCurveOperandFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int k = 0; k <= 1000; ++k) {
            vx.push_back(k / 1000.0);
            vy.push_back(k / 4.0 - 10.0);
        }
        session.addCurve("v", vx, vy);
        std::vector<double> cx;
        for (int k = 0; k < 10; ++k)
            cx.push_back(k);
        session.addCurve("c", cx, std::vector<double>(10, 0.0), false, session.user);
        session.addCurve("z", cx, std::vector<double>(20, 0.0), true, session.user);
    }

    cCurveValues curve(const std::string& name)
    {
        cPostProcessCurveDescription reference;
        bool temporary = false;
        if (!session.evaluator.defineCurveFromString(name, reference, temporary))
            return {};
        return cCurveExpressionSession::read(reference);
    }

    cCurveExpressionSession session;
    std::vector<double> vx;
    std::vector<double> vy;
};

std::string textOf(const evaluatorTest::cOutcome& outcome)
{
    std::string text;
    outcome.tree.getAsString(text);
    return text;
}

TEST_F(cCurveOperandFixture, GeneratedNamesStartAgainAfterClearingUnlessLoadedHoldsThem)
{
    auto& e = session.evaluator;
    std::string name;
    e.generateNewTmpCurve(name);
    EXPECT_EQ(name, "_1_");
    e.generateNewTmpCurve(name);
    EXPECT_EQ(name, "_2_");
    e.clearTemporaryCurves();
    e.generateNewTmpCurve(name);
    EXPECT_EQ(name, "_1_");
    e.clearTemporaryCurves();
    e.insertLoadedCurve("_1_", cPostProcessCurveDescription(session.data, 0));
    e.generateNewTmpCurve(name);
    EXPECT_EQ(name, "_2_");
    // An existing key keeps its reference.
    e.insertLoadedCurve("_1_", cPostProcessCurveDescription(session.user, 0));
    EXPECT_EQ(e.loadedCurves.at("_1_").section, session.data);
}

TEST_F(cCurveOperandFixture, ClearingDropsLoadedEntriesIntoTheTemporarySection)
{
    auto& e = session.evaluator;
    const auto first = session.run("v*2");
    ASSERT_EQ(first.code, codes::name_type);
    e.insertLoadedCurve("t", *e.getResultCurvePtr(first.tree));
    e.clearTemporaryCurves();
    EXPECT_EQ(e.loadedCurves.count("t"), 0u);
    EXPECT_EQ(e.loadedCurves.count("v"), 1u);
    // A new curve takes the old index: t must not resolve to it.
    ASSERT_EQ(session.run("v*3").code, codes::name_type);
    EXPECT_FALSE(curve("t").found);
}

TEST_F(cCurveOperandFixture, ResultsGoInPlaceOrToANewCurve)
{
    auto& e = session.evaluator;
    auto outcome = session.run("v + 1");
    EXPECT_EQ(textOf(outcome), "_1_");
    cCurveValues r = session.resultOf(outcome.tree);
    ASSERT_EQ(r.y.size(), 1001u);
    EXPECT_EQ(r.x, vx);
    EXPECT_EQ(r.y[8], vy[8] + 1.0);

    outcome = session.run("(v + 1) * 2");
    EXPECT_EQ(textOf(outcome), "_1_");
    EXPECT_EQ(e.temporaryCurves.count("_2_"), 0u);

    // A complex number cannot go into the real curve of v*2: a new complex curve.
    outcome = session.run("(v*2) + (1 + 2*j)");
    EXPECT_EQ(textOf(outcome), "_2_");
    const cCurveValues real = curve("_1_");
    EXPECT_FALSE(real.complex);
    EXPECT_EQ(real.y[4], vy[4] * 2);
    r = session.resultOf(outcome.tree);
    EXPECT_TRUE(r.complex);
    EXPECT_EQ(r.y[8], vy[4] * 2 + 1);
    EXPECT_EQ(r.y[9], 2.0);
    EXPECT_EQ(r.y[10], vy[5] * 2 + 1);

    // Comparisons with the curve on either side.
    outcome = session.run("3 >= v");
    r = session.resultOf(outcome.tree);
    EXPECT_EQ(r.y[52], 1.0);  // v = 3 there
    EXPECT_EQ(r.y[53], 0.0);
    outcome = session.run("v < 3");
    r = session.resultOf(outcome.tree);
    EXPECT_EQ(r.y[52], 0.0);
    EXPECT_EQ(r.y[51], 1.0);
}

// Which operands an operator may rewrite: computed curves only, never one a real curve
// that meets a complex number, nor one waveform() registered.
TEST_F(cCurveOperandFixture, OnlyComputedCurvesThatCanHoldTheResultAreReusable)
{
    auto& e = session.evaluator;
    ASSERT_EQ(textOf(session.run("v*2")), "_1_");
    // _2_ from waveform(), _3_ a complex computed curve; _1_ kept.
    for (const char* text : {"waveform(\"data\", \"v\")", "v*(1+1*j)"}) {
        cWaveformExpression tree = expressionTest::parse(text).tree;
        ASSERT_EQ(e.topLevelEvaluate(tree, false), codes::name_type);
    }
    ASSERT_EQ(e.temporaryCurves.size(), 3u);
    struct cRow
    {
        const char* left;
        const char* right;
        std::vector<bool> reusable;
    } rows[] = {
        {"_1_", "2", {true, false}},      {"2", "_1_", {false, true}},
        {"_1_", "1+2*j", {false, false}}, {"1+2*j", "_1_", {false, false}},
        {"_3_", "1+2*j", {true, false}},  {"_2_", "3", {false, false}},
        {"v", "_1_", {false, true}},      {"_1_", "_3_", {true, true}},
    };
    const auto value = [](const char* text) {
        cWaveformExpression node = expressionTest::parse(text).tree;
        if (node.getOperator() != codes::name_type) {
            evaluatorTest::cEvaluatorSession scratch;
            scratch.evaluator.topLevelEvaluate(node);
        }
        return node;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.left) + " op " + row.right);
        cWaveformExpression node(codes::plus_type, value(row.left), value(row.right));
        std::vector<cPostProcessCurveDescription> operands;
        std::vector<bool> reusable;
        ASSERT_TRUE(e.checkIfEvaluationIsPossible(node, operands, reusable));
        EXPECT_EQ(reusable, row.reusable);
    }
    // A name that is no curve: not possible.
    cWaveformExpression node(codes::plus_type, value("q"), value("2"));
    std::vector<cPostProcessCurveDescription> operands;
    std::vector<bool> reusable;
    EXPECT_FALSE(e.checkIfEvaluationIsPossible(node, operands, reusable));
}

TEST_F(cCurveOperandFixture, LoadedCurvesRegisteredAndTheirNamesSubstituted)
{
    auto& e = session.evaluator;
    e.insertLoadedCurves(*session.user);
    // c and z of the caller's section under _1_ and _2_ (v, c and z are keys already).
    ASSERT_EQ(e.loadedCurves.count("_1_"), 1u);
    EXPECT_EQ(e.loadedCurves.at("_1_").curveIndex, 0u);
    EXPECT_EQ(e.loadedCurves.at("_2_").curveIndex, 1u);
    qv3::cQvString text("c + z*2");
    e.subsituteLoadedCurveNames(text, false);
    // The entries in key order: _1_ and _2_ rewrite c and z, c and z then find nothing.
    EXPECT_EQ(text, "_1_ + _2_*2");
}

// A computed curve named twice is never rewritten under one of its names.
TEST_F(cCurveOperandFixture, AComputedCurveNamedTwiceIsNotRewrittenInPlace)
{
    ASSERT_EQ(session.run("f(x) = x*3 + x").code, codes::assign_type);
    auto outcome = session.run("f(v*2)");
    ASSERT_EQ(outcome.code, codes::name_type);
    cCurveValues r = session.resultOf(outcome.tree);
    ASSERT_EQ(r.y.size(), 1001u);
    for (std::size_t k = 0; k < r.y.size(); k += 97)
        EXPECT_EQ(r.y[k], 8.0 * vy[k]) << k;

    // Computed curves kept from the previous evaluation and named twice by the user.
    auto& e = session.evaluator;
    ASSERT_EQ(textOf(session.run("v*2")), "_1_");
    cWaveformExpression tree = expressionTest::parse("_1_*3 + _1_").tree;
    ASSERT_EQ(e.topLevelEvaluate(tree, false), codes::name_type);
    r = session.resultOf(tree);
    ASSERT_EQ(r.y.size(), 1001u);
    for (std::size_t k = 0; k < r.y.size(); k += 101)
        EXPECT_EQ(r.y[k], 8.0 * vy[k]) << k;
}

struct cWaveformMessageRow
{
    const char* text;
    codes::op_type code;
    const char* message;
};

TEST_F(cCurveOperandFixture, WaveformFindsCurvesOrSaysWhy)
{
    const cWaveformMessageRow rows[] = {
        {"waveform(\"data\", \"v\", 1)", codes::failed_type, "Bad arguments."},
        {"waveform(\"nope\", \"v\")", codes::failed_type, "Didnt't find section \"nope\"."},
        {"waveform(0, 1)", codes::failed_type, "Didnt't find section \"\"."},
        {"waveform(\"data\", 0)", codes::failed_type, "Didnt't find curve number 0."},
        {"waveform(\"data\", -1)", codes::failed_type, "Didnt't find curve \"\"."},
        {"waveform(\"data\", \"w\")", codes::failed_type, "Didnt't find curve \"w\"."},
        {"waveform(\"data\", \"v\", [0], [0])", codes::failed_type,
         "Incoherent vector sizes in \"waveform()\"."},
        {"waveform(\"data\", \"v\", 1, 2)", codes::failed_type,
         "Bad arguments for \"waveform()\"."},
    };
    for (const auto& row : rows) {
        const auto outcome = session.run(row.text);
        EXPECT_EQ(outcome.code, row.code) << row.text;
        ASSERT_EQ(outcome.messages.size(), 1u) << row.text;
        EXPECT_EQ(outcome.messages[0], row.message) << row.text;
    }
    for (const char* text :
         {"waveform(\"data\", \"v\")", "waveform(\"data\", 1)", "WaveForm(data, v)"}) {
        auto outcome = session.run(std::string(text) + " * 1");
        ASSERT_EQ(outcome.code, codes::name_type) << text;
        EXPECT_EQ(session.resultOf(outcome.tree).y, vy) << text;
        // The entry waveform() makes refers to the data file's curve: never rewritten.
        outcome = session.run(text);
        ASSERT_EQ(outcome.code, codes::name_type);
        EXPECT_EQ(session.evaluator.getResultCurvePtr(outcome.tree)->section, session.data);
    }
    // Without a container nothing is called a waveform: an unknown function.
    session.evaluator.dataFile = nullptr;
    EXPECT_EQ(session.run("waveform(\"data\", \"v\")").code, codes::failed_type);
    EXPECT_EQ(session.run("c(2.5)").code, codes::failed_type);
}

TEST_F(cCurveOperandFixture, AssignmentDefinesAndUpdatesCurvesOfTheCallersSection)
{
    auto& e = session.evaluator;
    ASSERT_EQ(session.run("x = 5").code, codes::assign_type);
    auto outcome = session.run("x = sin(v)");
    ASSERT_EQ(outcome.code, codes::name_type);
    const unsigned index = session.user->findVariableIndex("x");
    ASSERT_LT(index, session.user->mVariables.size());
    EXPECT_EQ(e.loadedCurves.at("x").curveIndex, index);
    cCurveValues x = curve("x");
    ASSERT_EQ(x.y.size(), 1001u);
    EXPECT_EQ(x.y[40], std::sin(vy[40]));
    // The user variable x is gone: x now means the curve.
    outcome = session.run("x + 1");
    ASSERT_EQ(outcome.code, codes::name_type);
    EXPECT_EQ(session.resultOf(outcome.tree).y[40], std::sin(vy[40]) + 1.0);

    ASSERT_EQ(session.run("x = cos(v)").code, codes::name_type);
    EXPECT_EQ(session.user->findVariableIndex("x"), index);
    EXPECT_EQ(curve("x").y[40], std::cos(vy[40]));
    // The definition survives the clearing of the computed curves.
    e.clearTemporaryCurves();
    EXPECT_EQ(curve("x").y[40], std::cos(vy[40]));

    // A curve defined from itself keeps its values.
    ASSERT_EQ(session.run("x = x").code, codes::name_type);
    EXPECT_EQ(curve("x").y[40], std::cos(vy[40]));

    // From a curve without values: an empty curve and a warning; the definition holds.
    session.addCurve("nothing", {}, {});
    cPostProcessCurveDescription empty;
    bool temporary = false;
    ASSERT_TRUE(e.defineCurveFromString("nothing", empty, temporary));
    session.receiver.messages.clear();
    unsigned emptyIndex = 0;
    EXPECT_TRUE(e.defineOrUpdateCurve("x", empty, emptyIndex));
    EXPECT_EQ(emptyIndex, index);
    ASSERT_EQ(session.receiver.messages.size(), 1u);
    EXPECT_EQ(session.receiver.messages[0].first, 5u);
    EXPECT_EQ(session.receiver.messages[0].second, "The curve \"x\" is empty.");
    EXPECT_TRUE(curve("x").y.empty());

    // Without the caller's section nothing is defined, and nothing is said.
    e.currentSection = nullptr;
    outcome = session.run("y = v*2");
    EXPECT_EQ(outcome.code, codes::failed_type);
    EXPECT_TRUE(outcome.messages.empty());
}

struct cAssignmentRow
{
    const char* text;
    bool firstIndexIsOne;
    std::vector<double> expected;  // c after the assignment (10 values, all 0 before)
};

TEST_F(cCurveOperandFixture, ElementAssignmentsWriteTheirRangeOfTheCurve)
{
    const std::vector<double> zero(10, 0.0);
    const auto with = [&](std::map<int, double> values) {
        std::vector<double> c = zero;
        for (const auto& [k, value] : values)
            c[k] = value;
        return c;
    };
    const cAssignmentRow rows[] = {
        {"c[3] = 1.5", false, with({{3, 1.5}})},
        {"c[3] = 1.5", true, with({{2, 1.5}})},
        {"c[0:1:2] = [7, 8, 9]", false, with({{0, 7}, {1, 8}, {2, 9}})},
        {"c[0:1:9] = [7, 8]", false, with({{0, 7}, {1, 8}})},
        {"c[2:-1:0] = 5", false, with({{2, 5}, {1, 5}, {0, 5}})},
        {"c[0:1:100] = 4", false, std::vector<double>(10, 4.0)},
        {"c[2:1e-300:5] = 1", false, with({{2, 1}})},
        {"c[-3:1:1] = [1, 2, 3, 4, 5]", false, with({{0, 4}, {1, 5}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        session.evaluator.setFlagFirstVectorIndexIsOne(row.firstIndexIsOne);
        ASSERT_EQ(session.run("c[0:1:9] = 0").code, codes::assign_type);
        const auto outcome = session.run(row.text);
        EXPECT_EQ(outcome.code, codes::assign_type);
        EXPECT_TRUE(outcome.messages.empty());
        EXPECT_EQ(curve("c").y, row.expected);
    }
    session.evaluator.setFlagFirstVectorIndexIsOne(false);
    auto outcome = session.run("c[0:0:3] = 1");
    EXPECT_EQ(outcome.code, codes::failed_type);
    ASSERT_EQ(outcome.messages.size(), 2u);
    EXPECT_EQ(outcome.messages[0], "The curve \"c\" is read-only.");
    EXPECT_EQ(outcome.messages[1], "The vector index is bad.");

    outcome = session.run("c[1] = 1 + 2*j");
    EXPECT_EQ(outcome.code, codes::failed_type);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0], "The data type is not compatible.");

    // A real number into a complex curve: (x, 0); NaN: (NaN, NaN).
    ASSERT_EQ(session.run("z[1] = 3").code, codes::assign_type);
    ASSERT_EQ(session.run("z[2] = undef").code, codes::assign_type);
    const cCurveValues z = curve("z");
    EXPECT_EQ(z.y[2], 3.0);
    EXPECT_EQ(z.y[3], 0.0);
    EXPECT_TRUE(std::isnan(z.y[4]) && std::isnan(z.y[5]));

    // A curve of another section is not written.
    EXPECT_EQ(session.run("v[1] = 3").code, codes::failed_type);
    EXPECT_EQ(curve("v").y, vy);
}

struct cMalformedRow
{
    const char* text;
    const char* message;  // null: well formed
};

TEST_F(cCurveOperandFixture, MalformedLeftSidesAreNamed)
{
    const cMalformedRow rows[] = {
        {"f(2) = x", "Only string arguments are allowed in function definitions."},
        {"f() = 1", "The function definition must have at least one argument."},
        {"3 = x", "The left hand side of the expression is malformed."},
        {"a + b = x", "The left hand side of the expression is malformed."},
        {"f(a, b) = a", nullptr},
        {"a = 1", nullptr},
        {"a[2] = 1", nullptr},
        {"a + 1", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const auto parsed = expressionTest::parse(row.text);
        ASSERT_TRUE(parsed.ok);
        session.receiver.messages.clear();
        EXPECT_EQ(session.evaluator.checkForMalformedExpression(parsed.tree),
                  row.message != nullptr);
        if (row.message != nullptr) {
            ASSERT_EQ(session.receiver.messages.size(), 1u);
            EXPECT_EQ(session.receiver.messages[0].second, row.message);
        }
        EXPECT_EQ(session.evaluator.checkIfEvaluationResultMakesSense(parsed.tree),
                  std::string(row.text) != "3 = x" && std::string(row.text) != "a + b = x");
    }
}

TEST_F(cCurveOperandFixture, PointsAndSlicesOfACurve)
{
    auto& e = session.evaluator;
    e.setFlagFirstVectorIndexIsOne(true);
    auto outcome = session.run("v[3]");
    ASSERT_EQ(outcome.code, codes::real_vector_type);
    EXPECT_EQ(outcome.tree.doubleValues(), (std::vector<double>{vx[2], vy[2]}));
    outcome = session.run("v[1:1:3]");
    ASSERT_EQ(outcome.code, codes::expression_vector_type);
    ASSERT_EQ(outcome.tree.size(), 2u);
    EXPECT_EQ(outcome.tree.operands()[1].doubleValues(),
              (std::vector<double>{vy[0], vy[1], vy[2]}));
    e.setFlagFirstVectorIndexIsOne(false);
    outcome = session.run("v[3]");
    EXPECT_EQ(outcome.tree.doubleValues(), (std::vector<double>{vx[3], vy[3]}));
    outcome = session.run("v[2.9]");
    EXPECT_EQ(outcome.tree.doubleValues(), (std::vector<double>{vx[2], vy[2]}));
    outcome = session.run("v[1001]");
    ASSERT_EQ(outcome.code, codes::real_vector_type);
    EXPECT_TRUE(std::isnan(outcome.tree.doubleValues()[0]) &&
                std::isnan(outcome.tree.doubleValues()[1]));
    outcome = session.run("v[998:1:1005]");
    ASSERT_EQ(outcome.code, codes::expression_vector_type);
    EXPECT_EQ(outcome.tree.operands()[0].doubleValues(),
              (std::vector<double>{vx[998], vx[999], vx[1000]}));
    // A complex point [x, (re, im)], read once more as a vector literal: complex.
    outcome = session.run("(v*(1+1*j))[4]");
    ASSERT_EQ(outcome.code, codes::complex_vector_type);
    EXPECT_EQ(outcome.tree.doubleValues(), (std::vector<double>{vx[4], 0.0, vy[4], vy[4]}));
    // A curve of the caller's section called with x values is interpolated there, NaN
    // beyond its ends; a curve of another section is no function.
    ASSERT_EQ(session.run("c[3] = 4").code, codes::assign_type);
    outcome = session.run("c(2.5)");
    ASSERT_EQ(outcome.code, codes::real_type);
    EXPECT_EQ(outcome.tree.doubleValues()[0], 2.0);
    outcome = session.run("c([2.5, 3, 20])");
    ASSERT_EQ(outcome.code, codes::real_vector_type);
    ASSERT_EQ(outcome.tree.doubleSize(), 3u);
    EXPECT_EQ(outcome.tree.doubleValues()[1], 4.0);
    EXPECT_TRUE(std::isnan(outcome.tree.doubleValues()[2]));
    EXPECT_EQ(session.run("c(1, 2)").code, codes::failed_type);
    EXPECT_EQ(session.run("v(0.5)").code, codes::failed_type);
}

TEST_F(cCurveOperandFixture, SizeAndSmoothingWindows)
{
    auto outcome = session.run("size(v)");
    ASSERT_EQ(outcome.code, codes::integer_type);
    EXPECT_EQ(outcome.tree.doubleValues()[0], 1001.0);
    EXPECT_EQ(session.run("size(2)").code, codes::name_type);

    const auto smoothed = [&](const std::string& text) {
        const auto result = session.run(text);
        EXPECT_EQ(result.code, codes::name_type) << text;
        return session.resultOf(result.tree).y;
    };
    EXPECT_EQ(smoothed("smooth_average(v, 0)"), smoothed("smooth_average(v, 1)"));
    EXPECT_EQ(smoothed("smooth_average(v, 3.7)"), smoothed("smooth_average(v, 3)"));
    EXPECT_EQ(smoothed("smooth_average(v)"), smoothed("smooth_average(v*1)"));
    // A window wider than the curve is as wide as each point allows: a line stays a line.
    const std::vector<double> wide = smoothed("smooth_average(v, 1e9)");
    ASSERT_EQ(wide.size(), vy.size());
    for (std::size_t k = 0; k < wide.size(); k += 50)
        EXPECT_NEAR(wide[k], vy[k], 1e-9) << k;
    outcome = session.run("smooth_average(v, \"a\")");
    EXPECT_EQ(outcome.code, codes::name_type);
    EXPECT_EQ(outcome.tree.getOperator(), codes::smooth_average_type);
}

TEST_F(cCurveOperandFixture, EnumerationLevelTables)
{
    auto& e = session.evaluator;
    qv3::cCurvePlotDataType* trueFalse = session.container.addType(
        "tf", properties::data_parameterized_discrete, qv3::curvePlotDataType::unit_undefined);
    trueFalse->mEnumValues = {"true", "false"};
    e.createEnumLevels(trueFalse, {});
    EXPECT_EQ(e.enumLevels, (std::vector<double>{1.0, 0.0}));
    trueFalse->mEnumValues = {"False", "TRUE"};
    e.createEnumLevels(trueFalse, {});
    EXPECT_EQ(e.enumLevels, (std::vector<double>{0.0, 1.0}));
    trueFalse->mEnumValues = {"idle", "run", "stop"};
    e.createEnumLevels(trueFalse, {{"stop", 7.5}});
    EXPECT_EQ(e.enumLevels, (std::vector<double>{0.0, 1.0, 7.5}));

    qv3::cCurvePlotDataType* logic = session.container.addType(
        "l9", properties::data_parameterized_logic, qv3::curvePlotDataType::unit_undefined);
    logic->mEnumValues = {"U", "X", "0", "1", "Z", "W", "L", "H", "-"};
    e.createEnumLevels(logic, {});
    ASSERT_EQ(e.enumLevels.size(), 256u);
    EXPECT_EQ(e.enumLevels['0'], e.logicLevelLow);
    EXPECT_EQ(e.enumLevels['z'], e.logicLevelHighImpedance);
    EXPECT_EQ(e.enumLevels['U'], 0.0);
    EXPECT_EQ(e.enumLevels['q'], static_cast<double>('q'));
    // One user level switches the default logic levels off.
    e.createEnumLevels(logic, {{"W", 9.0}});
    EXPECT_EQ(e.enumLevels['W'], 9.0);
    EXPECT_EQ(e.enumLevels['0'], 2.0);
}

// Each ends with a result or a message, never a crash or a hang.
TEST_F(cCurveOperandFixture, HostileExpressionsEnd)
{
    ASSERT_EQ(session.run("a = a").code, codes::assign_type);
    auto outcome = session.run("a");
    EXPECT_EQ(outcome.code, codes::failed_type);
    EXPECT_EQ(outcome.messages.size(), 1u);

    outcome = session.run("c[2:1e-300:5] = 1");
    EXPECT_EQ(outcome.code, codes::assign_type);
    outcome = session.run("v[2:1e-300:5]");
    ASSERT_EQ(outcome.code, codes::expression_vector_type);
    EXPECT_LE(outcome.tree.operands()[0].doubleSize(), 1002u);
    outcome = session.run("v[1:1e300:1e308]");
    ASSERT_EQ(outcome.code, codes::expression_vector_type);
    EXPECT_EQ(outcome.tree.operands()[0].doubleSize(), 1u);

    outcome = session.run("smooth_average(v, 1e9)");
    EXPECT_EQ(outcome.code, codes::name_type);
    outcome = session.run("smooth_average(v, -1e300)");
    EXPECT_EQ(outcome.code, codes::name_type);
    outcome = session.run("smooth_average(v, undef)");
    EXPECT_EQ(outcome.code, codes::name_type);

    // A name that is no curve stays symbolic without a message.
    outcome = session.run("q + 1");
    EXPECT_EQ(outcome.code, codes::name_type);
    EXPECT_TRUE(outcome.messages.empty());
    // A vector with a curve: the curve path declines.
    outcome = session.run("v + [1, 2]");
    EXPECT_TRUE(outcome.messages.empty() || outcome.code == codes::failed_type);
}

TEST_F(cCurveOperandFixture, SimplifyMakesComplexCurvesWithoutImaginaryPartsReal)
{
    auto outcome = session.run("simplify(v*(1+0*j))");
    ASSERT_EQ(outcome.code, codes::name_type);
    const std::string name = textOf(outcome);
    cCurveValues r = session.resultOf(outcome.tree);
    EXPECT_FALSE(r.complex);
    EXPECT_EQ(r.y, vy);
    EXPECT_EQ(name, "_1_");
    // A curve of the data: a new real curve; one non-zero imaginary part: unchanged.
    session.addCurve("w", {0, 1}, {1, 0, 2, 0}, true);
    outcome = session.run("simplify(w)");
    ASSERT_EQ(outcome.code, codes::name_type);
    EXPECT_NE(textOf(outcome), "w");
    EXPECT_FALSE(session.resultOf(outcome.tree).complex);
    session.addCurve("u", {0, 1}, {1, 0, 2, 1e-300}, true);
    outcome = session.run("simplify(u)");
    EXPECT_EQ(textOf(outcome), "u");
}

}  // namespace curve_operand_cases_test
