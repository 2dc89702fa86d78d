// Expressions over curves against NumPy (curve_expression_reference.py): operators and
// functions point by point, a curve with a number, two curves on different x, smoothing,
// linear inter- and extrapolation, on in-memory curves and on curves of SPICE3 raw files
// read through waveform(); and in-place reuse of computed curves as a property: the same
// values with reuse switched off.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "curve_expression_test_support.h"
#include "support/numeric_reference.h"
#include "wave_parser/readers/curve_plot_parser.h"

namespace curve_expressions_test
{

using curveExpressionTest::cCurveExpressionSession;
using curveExpressionTest::cCurveValues;
using expressionTest::cWaveformExpression;
namespace codes = qv3::baseExpression;

const std::string& curveExpressionReferenceFolder()
{
    static const std::string folder = qvNumericReference::referenceFolder(
        QV_CURVE_EXPRESSION_REFERENCE_SCRIPT, "curve_expression");
    return folder;
}

std::vector<double> readReference(const std::string& name, const std::string& field)
{
    return qvNumericReference::readDoublesAt(curveExpressionReferenceFolder() + "/" + name + "." +
                                             field + ".f64");
}

// The text of a parameter written by Python's repr: the quotes of a string removed.
std::string parameter(const std::vector<std::string>& row, const std::string& key)
{
    for (const std::string& word : row)
        if (word.compare(0, key.size() + 1, key + "=") == 0) {
            std::string value = word.substr(key.size() + 1);
            if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"'))
                value = value.substr(1, value.size() - 2);
            return value;
        }
    return {};
}

// Within 16 units in the last place of the larger magnitude (of the pair for complex
// values); NaN matches NaN only.
bool checkNear(double value, double expected, double scale)
{
    if (std::isnan(expected) || std::isnan(value))
        return std::isnan(expected) && std::isnan(value);
    if (std::isinf(expected))
        return value == expected;
    return std::fabs(value - expected) <=
           16.0 * std::numeric_limits<double>::epsilon() * std::fmax(scale, 1e-300);
}

void expectValues(const std::vector<double>& values, const std::vector<double>& expected,
                  bool complex, const std::string& what, double tolerance = 0.0)
{
    ASSERT_EQ(values.size(), expected.size()) << what;
    for (std::size_t i = 0; i < values.size(); ++i) {
        double scale = std::fabs(expected[i]);
        if (complex) {
            const std::size_t first = i / 2 * 2;
            scale = std::hypot(expected[first], expected[first + 1]);
        }
        const bool near = tolerance > 0.0 && std::isfinite(expected[i])
                              ? std::fabs(values[i] - expected[i]) <= tolerance
                              : checkNear(values[i], expected[i], scale);
        EXPECT_TRUE(near) << what << " [" << i << "]: " << values[i] << " != " << expected[i];
    }
}

class cCurveExpressionsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(curveExpressionReferenceFolder().empty())
            << "the NumPy reference could not be made";
        rows = qvNumericReference::readTableAt(curveExpressionReferenceFolder() + "/cases.txt");
        ASSERT_GE(rows.size(), 15u);
    }

    // The in-memory operands under their names, xs as a user vector.
    static void addInputs(cCurveExpressionSession& session)
    {
        for (const char* name : {"v", "i", "c1", "c2"})
            session.addCurve(name, readReference("inputs", std::string(name) + "_x"),
                             readReference("inputs", std::string(name) + "_y"),
                             std::string(name) == "i");
        cWaveformExpression xs;
        xs.setOperator(codes::real_vector_type);
        xs.doubleValues() = readReference("inputs", "xs");
        session.evaluator.insertUserDefinedExpression("xs", xs);
    }

    // Evaluates the case's expression and checks it against the reference.
    static void checkCase(cCurveExpressionSession& session, const std::vector<std::string>& row,
                          unsigned firstSectionId = 1)
    {
        const std::string& name = row[0];
        std::string expr = parameter(row, "expr");
        const std::string tol = parameter(row, "tol");
        const double tolerance = tol.empty() ? 0.0 : qvNumericReference::toDouble(tol);
        // The sections of a raw file are numbered from the container's first id.
        for (std::size_t at = expr.find("waveform(1,"); at != std::string::npos;
             at = expr.find("waveform(1,", at + 1))
            expr.replace(at, 11, "waveform(" + std::to_string(firstSectionId) + ",");
        const bool complex = parameter(row, "complex") == "1";
        const auto outcome = session.run(expr);
        EXPECT_TRUE(outcome.messages.empty()) << expr << ": " << outcome.messages.front();
        const auto kind = static_cast<codes::op_type>(std::stoi(parameter(row, "kind")));
        if (kind == codes::name_type) {
            ASSERT_EQ(outcome.code, codes::name_type) << expr;
            const cCurveValues result = session.resultOf(outcome.tree);
            ASSERT_TRUE(result.found) << expr;
            EXPECT_EQ(result.complex, complex) << expr;
            expectValues(result.x, readReference(name, "x"), false, expr + " x");
            expectValues(result.y, readReference(name, "y"), complex, expr + " y", tolerance);
        } else {
            ASSERT_EQ(outcome.code, complex ? codes::complex_vector_type : codes::real_vector_type)
                << expr;
            expectValues(outcome.tree.doubleValues(), readReference(name, "y"), complex, expr);
        }
    }

    std::vector<std::vector<std::string>> rows;
};

TEST_F(cCurveExpressionsFixture, InMemoryCurvesAgreeWithNumPy)
{
    cCurveExpressionSession session;
    addInputs(session);
    unsigned checked = 0;
    for (const auto& row : rows) {
        if (row[0] == "inputs" || !parameter(row, "file").empty())
            continue;
        SCOPED_TRACE(row[0]);
        checkCase(session, row);
        ++checked;
    }
    EXPECT_GE(checked, 15u);
}

TEST_F(cCurveExpressionsFixture, RawFileCurvesThroughWaveformAgreeWithNumPy)
{
    unsigned checked = 0;
    for (const auto& row : rows) {
        const std::string file = parameter(row, "file");
        if (file.empty())
            continue;
        SCOPED_TRACE(row[0]);
        cCurveExpressionSession session;
        qv3::cCurvePlotDataFile container;
        qv3::cCurvePlotParser parser;
        parser.setLoggerCallBack(&session.receiver);
        ASSERT_EQ(parser.parse(container, std::string(QV_TEST_DATA_DIR) + "/nutmeg/" + file,
                               qv3::curvePlotParser::parser_nutmeg),
                  qv3::returnCode::ok);
        ASSERT_FALSE(container.mDataSections.empty());
        session.evaluator.dataFile = &container;
        session.evaluator.currentSection = nullptr;
        checkCase(session, row, container.mDataSections.front().mSectionId);
        ++checked;
    }
    EXPECT_EQ(checked, 4u);
}

// The same expressions with the computed curves rewritten in place and with every result
// in a curve of its own give the same values, point by point.
TEST_F(cCurveExpressionsFixture, ReuseOfComputedCurvesChangesNoValue)
{
    const char* const expressions[] = {
        "(v*2+1)/3",         "-(v*v)+v",      "sqrt(abs(v*3))*(v-1)",    "(v+1)*(v+2)-(v*3)",
        "2-(v*0.5)",         "(i*2)+(1+2*j)", "abs(i*(1-1*j))/2",        "(v*2)+(i*0+v)",
        "(c1*2)+(c2*3)",     "(c2*3)-(c1*2)", "smooth_average(v*2,7)+v", "(v>0.5)*(v*2)",
        "sin(v*2)/cos(v*2)", "(v*2)^2-v",     "sign(v*2,v-1)",           "1/(v*2)+1/(v*3)",
    };
    cCurveExpressionSession reusing;
    cCurveExpressionSession separate;
    addInputs(reusing);
    addInputs(separate);
    separate.evaluator.flagReuseTemporaryCurves = false;
    for (const char* text : expressions) {
        SCOPED_TRACE(text);
        const auto a = reusing.run(text);
        const auto b = separate.run(text);
        ASSERT_EQ(a.code, codes::name_type);
        ASSERT_EQ(b.code, codes::name_type);
        const cCurveValues x = reusing.resultOf(a.tree);
        const cCurveValues y = separate.resultOf(b.tree);
        ASSERT_TRUE(x.found && y.found);
        ASSERT_EQ(x.complex, y.complex);
        ASSERT_EQ(x.y.size(), y.y.size());
        EXPECT_EQ(x.x, y.x);
        for (std::size_t k = 0; k < x.y.size(); ++k)
            EXPECT_TRUE((std::isnan(x.y[k]) && std::isnan(y.y[k])) || x.y[k] == y.y[k])
                << k << ": " << x.y[k] << " != " << y.y[k];
        // Reuse makes fewer curves.
        EXPECT_LE(reusing.evaluator.temporaryCurves.size(),
                  separate.evaluator.temporaryCurves.size());
    }
}

}  // namespace curve_expressions_test
