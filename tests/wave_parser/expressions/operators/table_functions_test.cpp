// The table functions evaluated through the parser: natural splines, polynomials through
// points, poly and extrapolate_linear against SciPy and NumPy (expression_functions_
// reference.py) at real and complex arguments, inside and outside the points, and the
// result kinds and exact values the language fixes.
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

#include "evaluator_test_support.h"
#include "support/numeric_reference.h"

namespace table_functions_test
{

using evaluatorTest::cEvaluatorSession;
using evaluatorTest::checkSameNumber;
using evaluatorTest::cOutcome;
using expressionTest::cWaveformExpression;
using expressionTest::values;
namespace codes = qv3::baseExpression;

const double tableNaN = std::numeric_limits<double>::quiet_NaN();

const std::string& functionsReferenceFolder()
{
    static const std::string folder = qvNumericReference::referenceFolder(
        QV_EXPRESSION_FUNCTIONS_REFERENCE_SCRIPT, "expression_functions");
    return folder;
}

// value within 1e-9 of expected, relative to the larger of 1 and |expected|; NaN to NaN.
bool checkNear(double value, double expected)
{
    if (std::isnan(expected))
        return std::isnan(value);
    return std::fabs(value - expected) <= 1e-9 * std::fmax(1.0, std::fabs(expected));
}

// Each table function on real ordinates and complex ones, at real arguments inside, on and
// outside the points, and at complex arguments (the interval by the real part).
TEST(TableFunctions, AgreeWithSciPy)
{
    const std::string folder = functionsReferenceFolder();
    ASSERT_FALSE(folder.empty()) << "the SciPy reference could not be made";
    const auto rows = qvNumericReference::readTableAt(folder + "/cases.txt");
    int tables = 0;
    for (const auto& row : rows) {
        if (row[0] != "table")
            continue;
        ++tables;
        const std::string& name = row[1];
        const bool complex = row[2] == "complex=1";
        std::string function = row[3].substr(std::string("function='").size());
        function.pop_back();
        const auto read = [&](const char* field) {
            return qvNumericReference::readDoublesAt(folder + "/" + name + "." + field + ".f64");
        };
        cEvaluatorSession session;
        session.evaluator.insertUserDefinedExpression("xs",
                                                      values(codes::real_vector_type, read("xs")));
        session.evaluator.insertUserDefinedExpression(
            "ys",
            values(complex ? codes::complex_vector_type : codes::real_vector_type, read("ys")));
        session.evaluator.insertUserDefinedExpression("at",
                                                      values(codes::real_vector_type, read("at")));
        session.evaluator.insertUserDefinedExpression(
            "zat", values(codes::complex_vector_type, read("zat")));
        const std::string arguments = function == "poly" ? "ys)" : "xs, ys)";
        for (const bool atComplex : {false, true}) {
            const std::vector<double> expected = read(atComplex ? "zvalues" : "values");
            if (expected.empty())
                continue;
            const std::string text = function + (atComplex ? "(zat, " : "(at, ") + arguments;
            const cOutcome outcome = session.run(text);
            EXPECT_TRUE(outcome.messages.empty()) << name << ": " << text;
            const std::vector<double>& got = outcome.tree.doubleValues();
            const bool expectedComplex = complex || atComplex;
            if (outcome.code == codes::complex_vector_type) {
                ASSERT_TRUE(expectedComplex) << name << ": " << text;
                ASSERT_EQ(got.size(), expected.size()) << name << ": " << text;
                for (std::size_t i = 0; i < got.size(); ++i)
                    EXPECT_TRUE(checkNear(got[i], expected[i]))
                        << name << ": " << text << " [" << i << "] " << got[i]
                        << " != " << expected[i];
            } else {
                // Real ordinates at real arguments.
                ASSERT_EQ(outcome.code, codes::real_vector_type) << name << ": " << text;
                ASSERT_FALSE(expectedComplex) << name << ": " << text;
                ASSERT_EQ(got.size(), expected.size()) << name << ": " << text;
                for (std::size_t i = 0; i < got.size(); ++i)
                    EXPECT_TRUE(checkNear(got[i], expected[i]))
                        << name << ": " << text << " [" << i << "] " << got[i]
                        << " != " << expected[i];
            }
        }
    }
    EXPECT_EQ(tables, 12);
}

struct cTableRow
{
    const char* text;
    codes::op_type code;
    std::vector<double> values;
};

// Result kinds by the argument's kind, the single coefficient, the boundaries of the
// piecewise form and the point and spline tables that large coefficients bring.
TEST(TableFunctions, KindsAndExactValues)
{
    const std::vector<cTableRow> rows = {
        {"poly(2, [1, 2, 3])", codes::real_type, {11.0}},
        {"poly(0 + 2*j, [1, 0, 1])", codes::complex_type, {-3.0, 0.0}},
        {"poly([1, 2], [5])", codes::real_type, {5.0}},
        {"poly(3, [1 + j])", codes::complex_type, {1.0, 1.0}},
        {"poly(x, [])", codes::real_type, {0.0}},
        {"poly([1, 2], [1, 1])", codes::real_vector_type, {2.0, 3.0}},
        // A complex polynomial at an integer or a real vector: complex, as at a real.
        {"poly(size([1, 2]), [j, 1])", codes::complex_type, {1.0, 2.0}},
        {"poly([0, 1], [j, 1])", codes::complex_vector_type, {1.0, 0.0, 1.0, 1.0}},
        {"poly([undef, 1], [2, 1])", codes::real_vector_type, {tableNaN, 3.0}},
        // piecewise_poly: the left interval at an inner boundary, NaN outside.
        {"piecewise_poly([0, 1, 1.5, 2, 2.5], [0, 1, 2], [[1, 0], [2]])",
         codes::real_vector_type,
         {0.0, 1.0, 2.0, 2.0, tableNaN}},
        {"piecewise_poly(3, [2, 4], [[1, 0]])", codes::real_type, {3.0}},
        {"piecewise_poly(1 + j, [0, 2], [[j, 0]])", codes::complex_type, {-1.0, 1.0}},
        {"piecewise_poly(1, [0, 2], [[j, 0]])", codes::complex_type, {0.0, 1.0}},
        {"interpolate_linear([1, 1.5, 3], [0, 1, 2], [0, 10, 0])",
         codes::real_vector_type,
         {10.0, 5.0, tableNaN}},
        {"extrapolate_linear(3, [0, 1, 2], [0, 10, 0])", codes::real_type, {-10.0}},
        {"extrapolate_linear(-4, [2], [7])", codes::real_type, {7.0}},
        // Splines through (0, 0), (1, 1), (2, 0): natural, y2 = [0, -3, 0].
        {"interpolate_spline([1.5, 1, -1], [2, 1, 0], [0, 1, 0])",
         codes::real_vector_type,
         {0.6875, 1.0, tableNaN}},
        {"extrapolate_spline(-1, [0, 1, 2], [0, 1, 0])", codes::real_type, {-1.0}},
        // The same at abscissas near 1e6: the spline table (218), extrapolated (220).
        {"interpolate_spline(1000001.5, [1e6, 1e6 + 1, 1e6 + 2], [0, 1, 0])",
         codes::real_type,
         {0.6875}},
        {"extrapolate_spline(999999, [1e6, 1e6 + 1, 1e6 + 2], [0, 1, 0])",
         codes::real_type,
         {-1.0}},
        {"interpolate_spline(1e6 + 3, [1e6, 1e6 + 1, 1e6 + 2], [0, 1, 0])",
         codes::real_type,
         {tableNaN}},
        {"interpolate_poly(1.5, [0, 1, 2], [0, 1, 4])", codes::real_type, {2.25}},
        {"extrapolate_poly(3, [0, 1, 2], [0, 1, 4])", codes::real_type, {9.0}},
    };
    cEvaluatorSession session;
    for (const cTableRow& row : rows) {
        const cOutcome outcome = session.run(row.text);
        EXPECT_EQ(outcome.code, row.code) << row.text;
        EXPECT_TRUE(outcome.messages.empty()) << row.text;
        ASSERT_EQ(outcome.tree.doubleValues().size(), row.values.size()) << row.text;
        for (std::size_t i = 0; i < row.values.size(); ++i)
            EXPECT_TRUE(checkNear(outcome.tree.doubleValues()[i], row.values[i]))
                << row.text << " [" << i << "]: " << outcome.tree.doubleValues()[i];
    }
}

// Point tables (coefficients above 1e8 in magnitude): the real table at a complex argument
// uses its real part and gives imaginary part 0; the complex table gives a real argument a
// complex value, integers and real vectors the real parts.
TEST(TableFunctions, PointTablesByArgumentKind)
{
    const std::vector<cTableRow> rows = {
        {"interpolate_poly(0.5 + j, [0, 1, 2], [0, 2e8, 0])", codes::complex_type, {1.5e8, 0.0}},
        {"interpolate_poly(0.5, [0, 1, 2], [0, 2e8, 0])", codes::real_type, {1.5e8}},
        {"interpolate_poly(1, [0, 1, 2], [0, 1e8 + j, 0])", codes::complex_type, {1e8, 1.0}},
        {"interpolate_poly(size([7]), [0, 1, 2], [0, 1e8 + j, 0])", codes::real_type, {1e8}},
        {"interpolate_poly([1, 2, 3], [0, 1, 2], [0, 1e8 + j, 0])",
         codes::real_vector_type,
         {1e8, 0.0, tableNaN}},
        {"extrapolate_poly(3, [0, 1, 2], [0, 1e8 + j, 0])", codes::complex_type, {-3e8, -3.0}},
    };
    cEvaluatorSession session;
    for (const cTableRow& row : rows) {
        const cOutcome outcome = session.run(row.text);
        EXPECT_EQ(outcome.code, row.code) << row.text;
        ASSERT_EQ(outcome.tree.doubleValues().size(), row.values.size()) << row.text;
        for (std::size_t i = 0; i < row.values.size(); ++i)
            EXPECT_TRUE(checkNear(outcome.tree.doubleValues()[i], row.values[i]))
                << row.text << " [" << i << "]: " << outcome.tree.doubleValues()[i];
    }
}

// Calls that do not evaluate: counts, sizes, kinds, and a table form built by hand whose
// positions lie outside its values.
TEST(TableFunctions, Failures)
{
    cEvaluatorSession session;
    cOutcome outcome = session.run("poly(1)");
    EXPECT_EQ(outcome.code, codes::failed_type);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{"Bad number of arguments for \"poly\"."});
    outcome = session.run("piecewise_poly(1, [0, 1])");
    EXPECT_EQ(outcome.messages,
              std::vector<std::string>{"Bad number of arguments for \"piecewise_poly\"."});
    outcome = session.run("interpolate_spline(1, [0, 1, 2], [0, 1])");
    EXPECT_EQ(outcome.messages, std::vector<std::string>{"The vector sizes do not match."});
    outcome = session.run("poly(q, [1, 2])");
    EXPECT_EQ(outcome.code, codes::name_type);
    EXPECT_TRUE(outcome.messages.empty());

    for (const codes::op_type code :
         {codes::real_piecewise_table_type, codes::complex_spline_table_type,
          codes::real_point_table_type}) {
        cWaveformExpression table = values(code, {1.0, 9.0, 40.0});
        table.pushOperand(expressionTest::number(1.0));
        outcome = session.evaluate(table);
        EXPECT_EQ(outcome.code, codes::name_type) << code;
        EXPECT_EQ(outcome.tree.doubleValues(), (std::vector<double>{1.0, 9.0, 40.0})) << code;
    }
}

// A function body keeps its table; each call evaluates it at the call's argument.
TEST(TableFunctions, DefinitionsKeepTheTable)
{
    cEvaluatorSession session;
    EXPECT_EQ(session.run("f(x) = interpolate_spline(x, [0, 1, 2], [0, 1, 0])").code,
              codes::assign_type);
    cOutcome outcome = session.run("f(1.5) + f(0.5)");
    ASSERT_EQ(outcome.code, codes::real_type);
    EXPECT_DOUBLE_EQ(outcome.tree.doubleValues()[0], 0.6875 * 2);
}

}  // namespace table_functions_test
