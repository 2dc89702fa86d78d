// Two curves combined as the expression evaluator does it (common x by buildX, then the
// separate-result form) against NumPy: two_curve_reference.py builds the common x and
// applies +, -, *, /, <, == and pwr to both operands interpolated with np.interp.
#include "wave_parser/curve_operations/post_process_curve_description_user.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "curve_operations_test_support.h"
#include "support/numeric_reference.h"
#include "wave_parser/numeric/base_expression_operators.h"

namespace two_curve_reference_test
{

using curveOperationsTest::cCurveOperationsCurves;
using qv3::cPostProcessCurveDescription;
using qv3::cPostProcessCurveDescriptionUser;
using qv3::double_complex;
using qv3::float_complex;

namespace
{

struct cTwoCurveReferenceCase
{
    std::string name;
    std::map<std::string, std::string> parameters;
    std::string folder;

    std::vector<double> array(const std::string& field) const
    {
        return qvNumericReference::readDoublesAt(folder + "/" + name + "." + field + ".f64");
    }
    const std::string& operator[](const std::string& key) const { return parameters.at(key); }
};

std::vector<cTwoCurveReferenceCase> twoCurveReferenceCases()
{
    std::vector<cTwoCurveReferenceCase> cases;
    const std::string folder =
        qvNumericReference::referenceFolder(QV_TWO_CURVE_REFERENCE_SCRIPT, "two_curve");
    if (folder.empty())
        return cases;
    for (const std::vector<std::string>& row :
         qvNumericReference::readTableAt(folder + "/cases.txt")) {
        cTwoCurveReferenceCase c;
        c.name = row.at(1);
        c.folder = folder;
        for (std::size_t i = 2; i < row.size(); ++i) {
            const std::size_t equal = row[i].find('=');
            c.parameters[row[i].substr(0, equal)] = row[i].substr(equal + 1);
        }
        cases.push_back(std::move(c));
    }
    return cases;
}

template <typename T>
std::vector<T> convertedValues(const std::vector<double>& values)
{
    std::vector<T> out;
    if constexpr (curveOperationsTest::isComplex<T>) {
        using part = typename T::value_type;
        for (std::size_t i = 0; i + 1 < values.size(); i += 2)
            out.emplace_back(static_cast<part>(values[i]), static_cast<part>(values[i + 1]));
    } else {
        for (double v : values)
            out.push_back(static_cast<T>(v));
    }
    return out;
}

// The operand of the case as the curve layout it names.
cPostProcessCurveDescription referenceOperand(cCurveOperationsCurves& curves,
                                              const cTwoCurveReferenceCase& c, const char* tag)
{
    const std::string t(tag);
    const std::vector<double> x = c.array("x" + t);
    const std::vector<double> y = c.array("y" + t);
    const std::string kinds = c["x" + t] + c["y" + t];
    if (c["layout" + t] == "swept") {
        qv3::cCurvePlotDataSection* section =
            curves.container.addDataSection("swept" + t, "/nonexistent/swept.csv");
        if (kinds == "dd")
            return curves.addSweptCurve(x, y, section);
        EXPECT_EQ(kinds, "df");
        return curves.addSweptCurve(x, convertedValues<float>(y), section);
    }
    if (kinds == "dd")
        return curves.addCurve(x, y);
    if (kinds == "dz")
        return curves.addCurve(x, convertedValues<double_complex>(y));
    if (kinds == "ff")
        return curves.addCurve(convertedValues<float>(x), convertedValues<float>(y));
    EXPECT_EQ(kinds, "fc");
    return curves.addCurve(convertedValues<float>(x), convertedValues<float_complex>(y));
}

bool applyReferenceOperator(const cPostProcessCurveDescriptionUser& user, const std::string& op,
                            cPostProcessCurveDescription& result,
                            const cPostProcessCurveDescription& a,
                            const cPostProcessCurveDescription& b)
{
    const auto run = [&](auto functor) {
        return user.applyOperatorToTwoCurves(result, a, b, functor);
    };
    if (op == "+")
        return run(baseExpressionOperator::cOpPlus());
    if (op == "-")
        return run(baseExpressionOperator::cOpMinus());
    if (op == "*")
        return run(baseExpressionOperator::cOpMult());
    if (op == "/")
        return run(baseExpressionOperator::cOpDiv());
    if (op == "<")
        return run(baseExpressionOperator::cOpless());
    if (op == "==")
        return run(baseExpressionOperator::cOpeq());
    EXPECT_EQ(op, "pwr");
    return run(baseExpressionOperator::cOppwr());
}

// Equal within tolerance relative to max(1, |expected|); NaN only against NaN, infinities
// exactly.
bool closeTo(double actual, double expected, double tolerance)
{
    if (std::isnan(expected) || std::isnan(actual))
        return std::isnan(expected) && std::isnan(actual);
    if (std::isinf(expected) || std::isinf(actual))
        return actual == expected;
    return std::fabs(actual - expected) <= tolerance * std::max(1.0, std::fabs(expected));
}

}  // namespace

TEST(TwoCurveReference, MergedXAndOperatorsAgainstNumpy)
{
    const std::vector<cTwoCurveReferenceCase> cases = twoCurveReferenceCases();
    ASSERT_FALSE(cases.empty()) << "/usr/bin/python3 with NumPy is needed";
    for (const cTwoCurveReferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        cCurveOperationsCurves curves;
        const cPostProcessCurveDescription a = referenceOperand(curves, c, "a");
        const cPostProcessCurveDescription b = referenceOperand(curves, c, "b");
        cPostProcessCurveDescriptionUser user;
        qv3::cCurvePlotVariable xCurve;
        ASSERT_TRUE(user.buildX({a, b}, xCurve, false, false));
        const auto* merged = reinterpret_cast<const double*>(xCurve.getBuffer());
        const std::vector<double> x(merged, merged + xCurve.getNumberOfValues());
        ASSERT_EQ(x, c.array("x"));

        const bool complex = user.checkIfOneCurveIsComplex({a, b});
        cPostProcessCurveDescription result = curves.addResultOn(x, complex);
        ASSERT_TRUE(applyReferenceOperator(user, c["op"], result, a, b));
        // Interpolated single-precision values may round to the neighbouring float.
        const bool single = (c["ya"] + c["yb"]).find_first_of("fc") != std::string::npos;
        const double tolerance = single ? 1e-6 : 1e-12;
        std::vector<double> actual;
        if (complex) {
            for (const double_complex& v :
                 cCurveOperationsCurves::yValues<double_complex>(result.curve())) {
                actual.push_back(v.real());
                actual.push_back(v.imag());
            }
        } else {
            actual = cCurveOperationsCurves::yValues<double>(result.curve());
        }
        const std::vector<double> expected = c.array("y");
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(closeTo(actual[i], expected[i], tolerance))
                << "element " << i << " at x " << x[complex ? i / 2 : i] << ": " << actual[i]
                << " expected " << expected[i];
    }
}

}  // namespace two_curve_reference_test
