// One curve under every one-argument functor and the table functors, against NumPy and
// SciPy: expression_unary_reference.py writes the functions over float64, float32,
// complex128 and complex64 curves (NaN, infinities, subnormals and -0 among the values),
// expression_functions_reference.py the natural spline (CubicSpline), the polynomial through
// points (BarycentricInterpolator) and polyval over real and complex curves.
#include "wave_parser/curve_operations/post_process_curve_description_user.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/numeric_reference.h"
#include "single_curve_test_support.h"
#include "wave_parser/numeric/table_expression_operators.h"
#include "wave_parser/numeric/unary_expression_operators.h"

namespace single_curve_reference_test
{

using qv3::cPostProcessCurveDescriptionUser;
using singleCurveTest::cCurveOperationsCurves;
using singleCurveTest::checkClose;
namespace codes = qv3::curvePlotProperties;
using singleCurveTest::cPostProcessCurveDescription;
using singleCurveTest::double_complex;
using singleCurveTest::indexX;
namespace bo = baseExpressionOperator;

struct cCurveReferenceCase
{
    std::string kind;
    std::string name;
    std::map<std::string, std::string> parameters;
    std::string folder;

    std::vector<double> array(const std::string& field) const
    {
        return qvNumericReference::readDoublesAt(folder + "/" + name + "." + field + ".f64");
    }
    std::string text(const std::string& key) const
    {
        std::string value = parameters.at(key);
        if (value.size() >= 2 && value.front() == '\'')
            value = value.substr(1, value.size() - 2);
        return value;
    }
};

std::vector<cCurveReferenceCase> curveCases(const char* script, const char* prefix)
{
    std::vector<cCurveReferenceCase> cases;
    const std::string top = qvNumericReference::referenceFolder(script, prefix);
    if (top.empty())
        return cases;
    const std::string folder = top + "/curves";
    for (const std::vector<std::string>& row :
         qvNumericReference::readTableAt(folder + "/cases.txt")) {
        cCurveReferenceCase c;
        c.kind = row.at(0);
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

std::vector<double_complex> pairs(const std::vector<double>& parts)
{
    std::vector<double_complex> out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        out.emplace_back(parts[i], parts[i + 1]);
    return out;
}

// A source curve of the case's value type and the result curve the evaluator would make.
class cCurveReferenceRun
{
public:
    cPostProcessCurveDescription source(const std::vector<double>& values, char kind)
    {
        const std::size_t n = kind == 'z' || kind == 'c' ? values.size() / 2 : values.size();
        const std::vector<double> x = indexX(n);
        const std::vector<float> xF(x.begin(), x.end());
        switch (kind) {
        case 'd':
            return curves.addCurve(x, values);
        case 'f':
            return curves.addCurve(xF, std::vector<float>(values.begin(), values.end()));
        case 'z':
            return curves.addCurve(x, pairs(values));
        default: {
            std::vector<qv3::float_complex> z;
            for (const double_complex& v : pairs(values))
                z.emplace_back(static_cast<float>(v.real()), static_cast<float>(v.imag()));
            return curves.addCurve(xF, z);
        }
        }
    }
    template <typename Op>
    bool run(Op& op, const cPostProcessCurveDescription& from, bool complex)
    {
        result = curves.addResult(complex ? codes::data_parameterized_double_complex
                                          : codes::data_parameterized_double);
        return cPostProcessCurveDescriptionUser().applyOperatorToSingleCurve(result, from, op);
    }
    std::vector<double> realResult() const
    {
        return cCurveOperationsCurves::yValues<double>(result.curve());
    }
    std::vector<double_complex> complexResult() const
    {
        return cCurveOperationsCurves::yValues<double_complex>(result.curve());
    }

    cCurveOperationsCurves curves;
    cPostProcessCurveDescription result;
};

using tCurveFunction =
    std::function<bool(cCurveReferenceRun&, const cPostProcessCurveDescription&, bool)>;

template <typename Op>
tCurveFunction curveFunction()
{
    return [](cCurveReferenceRun& run, const cPostProcessCurveDescription& source, bool complex) {
        Op op;
        return run.run(op, source, complex);
    };
}

const std::map<std::string, tCurveFunction>& curveFunctions()
{
    static const std::map<std::string, tCurveFunction> functions{
        {"abs", curveFunction<bo::cOpabs>()},
        {"real", curveFunction<bo::cOpreal>()},
        {"imag", curveFunction<bo::cOpimag>()},
        {"conj", curveFunction<bo::cOpconj>()},
        {"phase", curveFunction<bo::cOpphase>()},
        {"db", curveFunction<bo::cOpdb>()},
        {"exp", curveFunction<bo::cOpexp>()},
        {"ln", curveFunction<bo::cOplognat>()},
        {"log10", curveFunction<bo::cOplog10>()},
        {"sqrt", curveFunction<bo::cOpsqrt>()},
        {"sin", curveFunction<bo::cOpsin>()},
        {"cos", curveFunction<bo::cOpcos>()},
        {"tan", curveFunction<bo::cOptan>()},
        {"sinh", curveFunction<bo::cOpsinh>()},
        {"cosh", curveFunction<bo::cOpcosh>()},
        {"tanh", curveFunction<bo::cOptanh>()},
        {"asin", curveFunction<bo::cOpasin>()},
        {"acos", curveFunction<bo::cOpacos>()},
        {"atan", curveFunction<bo::cOpatan>()},
        {"asinh", curveFunction<bo::cOpasinh>()},
        {"acosh", curveFunction<bo::cOpacosh>()},
        {"atanh", curveFunction<bo::cOpatanh>()},
        {"ceil", curveFunction<bo::cOpceil>()},
        {"floor", curveFunction<bo::cOpfloor>()},
        {"round", curveFunction<bo::cOpround>()},
        {"trunc", curveFunction<bo::cOptrunc>()},
        {"!", curveFunction<bo::cOpnot>()},
        {"-", curveFunction<bo::cOpneg>()},
        {"sind", curveFunction<bo::cOpToPhase<bo::cOpsin>>()},
        {"cosd", curveFunction<bo::cOpToPhase<bo::cOpcos>>()},
        {"tand", curveFunction<bo::cOpToPhase<bo::cOptan>>()},
        {"sinhd", curveFunction<bo::cOpToPhase<bo::cOpsinh>>()},
        {"coshd", curveFunction<bo::cOpToPhase<bo::cOpcosh>>()},
        {"tanhd", curveFunction<bo::cOpToPhase<bo::cOptanh>>()},
        {"asind", curveFunction<bo::cOpToDegree<bo::cOpasin>>()},
        {"acosd", curveFunction<bo::cOpToDegree<bo::cOpacos>>()},
        {"atand", curveFunction<bo::cOpToDegree<bo::cOpatan>>()},
        {"asinhd", curveFunction<bo::cOpToDegree<bo::cOpasinh>>()},
        {"acoshd", curveFunction<bo::cOpToDegree<bo::cOpacosh>>()},
        {"atanhd", curveFunction<bo::cOpToDegree<bo::cOpatanh>>()},
        {"angle", curveFunction<bo::cOpToDegree<bo::cOpphase>>()},
        {"sign", curveFunction<bo::cOpsign>()},
        {"sgn", curveFunction<bo::cOpsgn>()},
    };
    return functions;
}

TEST(SingleCurveReference, UnaryFunctorsOverCurvesOfEveryValueType)
{
    const std::vector<cCurveReferenceCase> cases =
        curveCases(QV_EXPRESSION_UNARY_REFERENCE_SCRIPT, "expression_unary");
    ASSERT_GT(cases.size(), 150u) << "no NumPy reference (is python3-numpy installed?)";
    for (const cCurveReferenceCase& c : cases) {
        const std::string function = c.text("function");
        const char kind = c.text("values")[0];
        const bool exact = c.parameters.at("exact") == "1";
        SCOPED_TRACE(function + " over " + kind + " (" + c.name + ")");
        const auto found = curveFunctions().find(function);
        ASSERT_NE(found, curveFunctions().end());
        // Float results of a single-precision function: a few float ulps.
        const double tolerance = exact ? 0.0 : (kind == 'f' ? 1e-6 : 4e-15);
        cCurveReferenceRun run;
        const bool complex = kind == 'z' || kind == 'c';
        const cPostProcessCurveDescription source = run.source(c.array("a"), kind);
        ASSERT_TRUE(found->second(run, source, complex));
        const std::vector<double> expected = c.array("r");
        const std::vector<double> values = c.array("a");
        if (complex) {
            const std::vector<double_complex> got = run.complexResult();
            const std::vector<double_complex> want = pairs(expected);
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < got.size(); ++i)
                EXPECT_TRUE(checkClose(got[i], want[i], tolerance))
                    << "at (" << values[2 * i] << ", " << values[2 * i + 1] << "): " << got[i]
                    << " expected " << want[i];
        } else {
            const std::vector<double> got = run.realResult();
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t i = 0; i < got.size(); ++i)
                EXPECT_TRUE(checkClose(got[i], expected[i], tolerance))
                    << "at " << values[i] << ": " << got[i] << " expected " << expected[i];
        }
    }
}

// The table functor of the case over the table read from the reference.
template <typename Real, typename Complex>
bool runTable(cCurveReferenceRun& run, const std::vector<double>& table, bool complexTable,
              bool extrapolate, const cPostProcessCurveDescription& source, bool complexResult)
{
    if (complexTable) {
        Complex op = [&] {
            if constexpr (std::is_constructible_v<Complex, const std::vector<double>&, bool>)
                return Complex(table, extrapolate);
            else
                return Complex(table);
        }();
        return run.run(op, source, complexResult);
    }
    Real op = [&] {
        if constexpr (std::is_constructible_v<Real, const std::vector<double>&, bool>)
            return Real(table, extrapolate);
        else
            return Real(table);
    }();
    return run.run(op, source, complexResult);
}

TEST(SingleCurveReference, TableFunctorsOverRealAndComplexCurves)
{
    const std::vector<cCurveReferenceCase> cases =
        curveCases(QV_EXPRESSION_FUNCTIONS_REFERENCE_SCRIPT, "expression_functions");
    ASSERT_EQ(cases.size(), 10u)
        << "no NumPy/SciPy reference (are python3-numpy and scipy installed?)";
    for (const cCurveReferenceCase& c : cases) {
        const std::string function = c.text("function");
        const bool complexTable = c.parameters.at("complex") == "1";
        const bool extrapolate = c.parameters.at("extrapolate") == "1";
        SCOPED_TRACE(c.name + " " + function + (complexTable ? " complex" : " real") +
                     (extrapolate ? " extrapolating" : ""));
        const std::vector<double> table = c.array("table");
        const auto apply = [&](cCurveReferenceRun& run, const cPostProcessCurveDescription& source,
                               bool complexResult) {
            if (function == "poly")
                return runTable<bo::cOprealpoly, bo::cOpcomplexpoly>(
                    run, table, complexTable, extrapolate, source, complexResult);
            if (function == "point")
                return runTable<bo::cOprealpolyinterpol, bo::cOpcomplexpolyinterpol>(
                    run, table, complexTable, extrapolate, source, complexResult);
            return runTable<bo::cOprealsplineinterpol, bo::cOpcomplexsplineinterpol>(
                run, table, complexTable, extrapolate, source, complexResult);
        };
        // A real curve: a real result from a real table, a complex one from a complex table.
        {
            cCurveReferenceRun run;
            const std::vector<double> a = c.array("a");
            ASSERT_TRUE(apply(run, run.source(a, 'd'), complexTable));
            const std::vector<double> ra = c.array("ra");
            if (complexTable) {
                const std::vector<double_complex> got = run.complexResult();
                const std::vector<double_complex> want = pairs(ra);
                ASSERT_EQ(got.size(), want.size());
                for (std::size_t i = 0; i < got.size(); ++i)
                    EXPECT_TRUE(checkClose(got[i], want[i], 1e-10))
                        << "at " << a[i] << ": " << got[i] << " expected " << want[i];
            } else {
                const std::vector<double> got = run.realResult();
                ASSERT_EQ(got.size(), ra.size());
                for (std::size_t i = 0; i < got.size(); ++i)
                    EXPECT_TRUE(checkClose(got[i], ra[i], 1e-10))
                        << "at " << a[i] << ": " << got[i] << " expected " << ra[i];
                // The same curve in single precision: within float rounding.
                cCurveReferenceRun floats;
                ASSERT_TRUE(apply(floats, floats.source(a, 'f'), false));
                const std::vector<double> single = floats.realResult();
                for (std::size_t i = 0; i < single.size(); ++i) {
                    const double at = static_cast<float>(a[i]);
                    // Float rounding of an argument moves the value by up to its slope;
                    // a point or spline table is compared within its abscissas (a
                    // polynomial's table holds only coefficients).
                    if (std::isnan(ra[i]) ||
                        (function != "poly" &&
                         (at < table[1] || at > table[1 + static_cast<std::size_t>(table[0])])))
                        continue;
                    EXPECT_NEAR(single[i], ra[i], 1e-4 * std::max(1.0, std::fabs(ra[i])))
                        << "at " << a[i];
                }
            }
        }
        // A complex curve.
        {
            cCurveReferenceRun run;
            const std::vector<double> z = c.array("z");
            ASSERT_TRUE(apply(run, run.source(z, 'z'), true));
            const std::vector<double_complex> got = run.complexResult();
            const std::vector<double_complex> want = pairs(c.array("rz"));
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < got.size(); ++i)
                EXPECT_TRUE(checkClose(got[i], want[i], 1e-10))
                    << "at (" << z[2 * i] << ", " << z[2 * i + 1] << "): " << got[i] << " expected "
                    << want[i];
        }
    }
}

}  // namespace single_curve_reference_test
