// Elaboration of table functions and ranges: the worked tables, the failures, and the
// tables against SciPy's natural spline, NumPy's polyfit and interp, and the survivors of
// repeated abscissas (expression_tables_reference.py).
#include "wave_parser/expressions/language/base_expression_elab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "support/numeric_reference.h"
#include "expression_test_support.h"

namespace expression_elaboration_test
{

using namespace expressionTest;
using qv3::double_complex;

namespace
{

using cElab = qv3::cBaseExpressionElab<cWaveformExpression>;
const double undefined = std::numeric_limits<double>::quiet_NaN();
const std::vector<codes::op_type> noKinds;

cWaveformExpression reals(std::vector<double> numbers)
{
    return values(codes::real_vector_type, std::move(numbers));
}

cWaveformExpression complexes(const std::vector<double_complex>& numbers)
{
    cWaveformExpression result = values(codes::complex_vector_type, {});
    result.pushDoubleValues(numbers);
    return result;
}

// f(x, abscissas, ordinates) with the arguments evaluated.
cWaveformExpression call(codes::op_type code, cWaveformExpression abscissas,
                         cWaveformExpression ordinates)
{
    return node(code, {name("x"), std::move(abscissas), std::move(ordinates)});
}

// The value of a piecewise table (208 or 210) at x: the first interval whose end is at or
// above x, by Horner's scheme; NaN outside.
double_complex evaluatePiecewise(const cWaveformExpression& table, double x)
{
    const std::vector<double>& t = table.doubleValues();
    const bool complex = table.getOperator() == codes::complex_piecewise_table_type;
    const std::size_t m = static_cast<std::size_t>(t[0]);
    const auto position = [&t](std::size_t j) { return static_cast<std::size_t>(t[1 + j]); };
    if (!(x >= t[position(0)]))
        return {undefined, undefined};
    for (std::size_t j = 0; j < m; ++j) {
        if (x > t[position(j + 1)])
            continue;
        double_complex sum = 0;
        for (std::size_t i = position(j) + 1; i < position(j + 1); i += complex ? 2 : 1)
            sum = sum * x + (complex ? double_complex(t[i], t[i + 1]) : double_complex(t[i], 0));
        return sum;
    }
    return {undefined, undefined};
}

std::vector<double_complex> pairs(const std::vector<double>& values)
{
    std::vector<double_complex> result;
    for (std::size_t i = 0; i + 1 < values.size(); i += 2)
        result.emplace_back(values[i], values[i + 1]);
    return result;
}

const std::string& referenceFolder()
{
    static const std::string folder = qvNumericReference::referenceFolder(
        QV_EXPRESSION_TABLES_REFERENCE_SCRIPT, "expression_tables");
    return folder;
}

struct cReferenceCase
{
    std::string kind;
    std::string name;
    bool complex = false;
    std::vector<double> field(const std::string& field) const
    {
        return qvNumericReference::readDoublesAt(referenceFolder() + "/" + name + "." + field +
                                                 ".f64");
    }
};

std::vector<cReferenceCase> referenceCases(const std::string& kind)
{
    std::vector<cReferenceCase> cases;
    for (const auto& row : qvNumericReference::readTableAt(referenceFolder() + "/cases.txt")) {
        if (row[0] != kind)
            continue;
        cReferenceCase entry{row[0], row[1]};
        for (std::size_t i = 2; i < row.size(); ++i)
            entry.complex = entry.complex || row[i] == "complex=1";
        cases.push_back(entry);
    }
    return cases;
}

}  // namespace

TEST(ExpressionElaboration, StraightLines)
{
    cElab elab;
    cWaveformExpression linear =
        call(codes::interpolate_linear_type, reals({0, 1, 2}), reals({0, 10, 0}));
    EXPECT_EQ(elab.elaborateInterpolateLinear(linear, noKinds, codes::empty_type),
              codes::elaborated_type);
    EXPECT_EQ(notation(linear), "(208:[2,4,7,10,0,10,0,1,-10,20,2], x)");
    // On an inner boundary the lower interval answers.
    EXPECT_EQ(evaluatePiecewise(linear, 1.0), double_complex(10, 0));
    EXPECT_EQ(evaluatePiecewise(linear, 1.5), double_complex(5, 0));

    cWaveformExpression one = call(codes::extrapolate_linear_type, reals({2}), reals({7}));
    EXPECT_EQ(elab.elaborateInterpolateLinear(one, noKinds, codes::empty_type),
              codes::elaborated_type);
    EXPECT_EQ(notation(one), "(208:[1,3,5,2,7,2], x)");
    EXPECT_EQ(evaluatePiecewise(one, 2.0), double_complex(7, 0));
    EXPECT_TRUE(std::isnan(evaluatePiecewise(one, 2.5).real()));
    elab.modifyIntervalsForExtrapolation(one);
    EXPECT_EQ(notation(one), "(208:[1,3,5,-1e+300,7,1e+300], x)");
    EXPECT_EQ(evaluatePiecewise(one, -40.0), double_complex(7, 0));

    cWaveformExpression complexOne =
        call(codes::interpolate_linear_type, reals({2}), complexes({{1, -1}}));
    EXPECT_EQ(elab.elaborateInterpolateLinear(complexOne, noKinds, codes::empty_type),
              codes::elaborated_type);
    EXPECT_EQ(notation(complexOne), "(210:[1,3,6,2,1,-1,2], x)");

    // Splines and polynomials of one or two points are straight lines too.
    for (const codes::op_type code :
         {codes::interpolate_spline_type, codes::interpolate_poly_type}) {
        cWaveformExpression two = call(code, reals({1, 0}), reals({3, 1}));
        cWaveformExpression reference =
            call(codes::interpolate_linear_type, reals({0, 1}), reals({1, 3}));
        EXPECT_EQ(code == codes::interpolate_spline_type
                      ? elab.elaborateInterpolateSpline(two, noKinds, codes::empty_type)
                      : elab.elaborateInterpolatePoly(two, noKinds, codes::empty_type),
                  codes::elaborated_type);
        static_cast<void>(elab.elaborateInterpolateLinear(reference, noKinds, codes::empty_type));
        EXPECT_EQ(notation(two), notation(reference)) << code;
        EXPECT_EQ(notation(two), "(208:[1,3,6,0,2,1,1], x)");
    }
}

TEST(ExpressionElaboration, SplinesAndPolynomials)
{
    cElab elab;
    std::vector<double> y2;
    elab.computeSecondDerivation({0, 1, 2}, {0, 1, 0}, y2);
    EXPECT_EQ(y2, (std::vector<double>{0, -3, 0}));

    cWaveformExpression spline =
        call(codes::interpolate_spline_type, reals({0, 1, 2}), reals({0, 1, 0}));
    EXPECT_EQ(elab.elaborateInterpolateSpline(spline, noKinds, codes::empty_type),
              codes::elaborated_type);
    EXPECT_EQ(notation(spline), "(208:[2,4,9,14,0,-0.5,0,1.5,0,1,0.5,-3,4.5,-1,2], x)");
    EXPECT_EQ(evaluatePiecewise(spline, 1.5), double_complex(0.6875, 0));
    double lo;
    double hi;
    EXPECT_TRUE(spline.checkIsLimittedToInterval(lo, hi));
    EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(0.0, 2.0));

    // Far from zero the absolute-abscissa coefficients grow beyond 1e8: the spline table.
    cWaveformExpression far =
        call(codes::extrapolate_spline_type, reals({1e6, 1e6 + 1, 1e6 + 2}), reals({0, 1, 0}));
    EXPECT_EQ(elab.elaborateInterpolateSpline(far, noKinds, codes::empty_type),
              codes::elaborated_type);
    EXPECT_EQ(notation(far), "(218:[2,1e+06,1000001,1000002,0,1,0,0,-3,0], x)");
    elab.modifyIntervalsForExtrapolation(far);
    EXPECT_EQ(far.getOperator(), codes::real_extrapolating_spline_table_type);

    // Three points: the parabola through them in one interval, extrapolated.
    cWaveformExpression parabola =
        call(codes::extrapolate_poly_type, reals({1, 2, 3}), reals({1, 4, 9}));
    EXPECT_EQ(elab.elaborateInterpolatePoly(parabola, noKinds, codes::empty_type),
              codes::elaborated_type);
    ASSERT_EQ(parabola.getOperator(), codes::real_piecewise_table_type);
    elab.modifyIntervalsForExtrapolation(parabola);
    elab.modifyIntervalsForExtrapolation(parabola);
    const std::vector<double>& t = parabola.doubleValues();
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(std::vector<double>(t.begin(), t.begin() + 4),
              (std::vector<double>{1, 3, 7, -1e300}));
    EXPECT_NEAR(t[4], 1, 1e-12);
    EXPECT_NEAR(t[5], 0, 1e-12);
    EXPECT_NEAR(t[6], 0, 1e-12);
    EXPECT_EQ(t[7], 1e300);
    EXPECT_NEAR(evaluatePiecewise(parabola, 100.0).real(), 10000, 1e-6);

    // Coefficients beyond 1e8 keep the points instead.
    cWaveformExpression steep = call(codes::interpolate_poly_type, reals({1e5, 1e5 + 1, 1e5 + 2}),
                                     complexes({{0, 0}, {1, 1}, {0, 0}}));
    EXPECT_EQ(elab.elaborateInterpolatePoly(steep, noKinds, codes::empty_type),
              codes::elaborated_type);
    EXPECT_EQ(notation(steep), "(221:[2,1e+05,100001,100002,0,0,1,1,0,0], x)");
    elab.modifyIntervalsForExtrapolation(steep);
    EXPECT_EQ(steep.getOperator(), codes::complex_extrapolating_point_table_type);

    // A damaged table is left as it is.
    cWaveformExpression damaged = values(codes::real_piecewise_table_type, {undefined, 3, 5});
    elab.modifyIntervalsForExtrapolation(damaged);
    EXPECT_TRUE(std::isnan(damaged.doubleValues()[0]));
    EXPECT_EQ(damaged.doubleValues()[1], 3);
}

TEST(ExpressionElaboration, PolynomialTables)
{
    cElab elab;
    const std::vector<codes::op_type> realKinds{codes::name_type, codes::real_vector_type};
    const std::vector<codes::op_type> complexKinds{codes::name_type, codes::complex_vector_type};
    struct cCase
    {
        cWaveformExpression node;
        std::vector<codes::op_type> kinds;
        codes::op_type status;
        const char* result;
    };
    const cCase cases[] = {
        {node(codes::poly_type, {name("x"), reals({1, 2})}), realKinds, codes::real_poly_table_type,
         "(207:[1,2], x)"},
        {node(codes::poly_type, {name("x"), reals({})}), realKinds, codes::real_poly_table_type,
         "(207:[0], x)"},
        {node(codes::poly_type, {name("x"), complexes({{1, 2}})}), complexKinds,
         codes::complex_poly_table_type, "(209:[1,2], x)"},
        {node(codes::poly_type, {name("x"), complexes({})}), complexKinds,
         codes::complex_poly_table_type, "(209:[0,0], x)"},
        {node(codes::poly_type, {name("x"), number(2)}),
         {codes::name_type, codes::real_type},
         codes::poly_type,
         "(205, x, 2)"},
        {node(codes::poly_type, {name("x"), reals({1})}),
         {codes::real_vector_type},
         codes::poly_type,
         "(205, x, (21:[1]))"},
    };
    for (const cCase& entry : cases) {
        cWaveformExpression tree = entry.node;
        EXPECT_EQ(elab.elaboratePoly(tree, entry.kinds, codes::empty_type), entry.status);
        EXPECT_EQ(notation(tree), entry.result);
    }

    struct cPiecewise
    {
        cWaveformExpression boundaries;
        std::vector<cWaveformExpression> polynomials;
        codes::op_type status;
        const char* result;
    };
    const cPiecewise piecewise[] = {
        {reals({0, 1, 2}),
         {reals({1, 0}), reals({2})},
         codes::elaborated_type,
         "(208:[2,4,7,9,0,1,0,1,2,2], x)"},
        {reals({0, 1, 2}),
         {reals({1, 0}), complexes({{2, 1}})},
         codes::elaborated_type,
         "(210:[2,4,9,12,0,1,0,0,0,1,2,1,2], x)"},
        {reals({0, 1}), {reals({})}, codes::elaborated_type, "(208:[1,3,4,0,1], x)"},
        {reals({0}), {}, codes::vector_sizes_differ_type, ""},
        {reals({0, 1, 2}), {reals({1})}, codes::vector_sizes_differ_type, ""},
        {reals({0, 1}), {number(1)}, codes::piecewise_poly_type, ""},
        {complexes({{0, 0}, {1, 0}}), {reals({1})}, codes::piecewise_poly_type, ""},
    };
    for (const cPiecewise& entry : piecewise) {
        cWaveformExpression tree = node(
            codes::piecewise_poly_type,
            {name("x"), entry.boundaries, node(codes::expression_vector_type, entry.polynomials)});
        const std::string before = notation(tree);
        EXPECT_EQ(elab.elaboratePiecewisePoly(tree, noKinds, codes::empty_type), entry.status);
        EXPECT_EQ(notation(tree), *entry.result ? entry.result : before);
    }
    // piecewise_poly(x, [0, 1, 2], [[1, 0], [2]]): x on [0, 1], then 2 up to 2.
    cWaveformExpression table =
        node(codes::piecewise_poly_type,
             {name("x"), reals({0, 1, 2}),
              node(codes::expression_vector_type, {reals({1, 0}), reals({2})})});
    static_cast<void>(elab.elaboratePiecewisePoly(table, noKinds, codes::empty_type));
    EXPECT_EQ(evaluatePiecewise(table, 0.5), double_complex(0.5, 0));
    EXPECT_EQ(evaluatePiecewise(table, 1.5), double_complex(2, 0));
    EXPECT_TRUE(std::isnan(evaluatePiecewise(table, 2.5).real()));
}

// Points are checked, sorted and freed of repeated abscissas before any table is made.
TEST(ExpressionElaboration, PreparesPoints)
{
    cElab elab;
    struct cCase
    {
        cWaveformExpression node;
        codes::op_type status;
    };
    const cCase failures[] = {
        {node(codes::interpolate_linear_type, {name("x"), reals({1})}),
         codes::bad_number_of_arguments_type},
        {call(codes::interpolate_linear_type, complexes({{1, 0}}), reals({1})),
         codes::interpolate_linear_type},
        {call(codes::interpolate_spline_type, reals({1}), name("y")),
         codes::interpolate_spline_type},
        {call(codes::interpolate_poly_type, reals({}), reals({})), codes::interpolate_poly_type},
        {call(codes::interpolate_linear_type, reals({1, 2}), reals({1})),
         codes::vector_sizes_differ_type},
        {call(codes::interpolate_linear_type, reals({1, 2}),
              values(codes::complex_vector_type, {1, 0, 2})),
         codes::vector_sizes_differ_type},
    };
    for (const cCase& entry : failures) {
        cWaveformExpression tree = entry.node;
        const std::string before = notation(tree);
        EXPECT_EQ(elab.elaborateInterpolateLinear(tree, noKinds, codes::empty_type), entry.status)
            << before;
        EXPECT_EQ(elab.elaborateInterpolateSpline(tree, noKinds, codes::empty_type), entry.status)
            << before;
        EXPECT_EQ(elab.elaborateInterpolatePoly(tree, noKinds, codes::empty_type), entry.status)
            << before;
        EXPECT_EQ(notation(tree), before);
    }

    // Repeated abscissas keep one point; NaN repeats nothing and stays.
    std::vector<double> x;
    std::vector<double> y;
    bool complex = true;
    cWaveformExpression repeated =
        call(codes::interpolate_linear_type, reals({3, 1, 2, 1, 3}), reals({30, 10, 20, 11, 31}));
    EXPECT_EQ(elab.prepareInterpolation(repeated, noKinds, codes::empty_type, x, y, complex),
              codes::elaborated_type);
    EXPECT_FALSE(complex);
    EXPECT_EQ(x, (std::vector<double>{1, 2, 3}));
    ASSERT_EQ(y.size(), 3u);
    EXPECT_EQ(y[1], 20);
    cWaveformExpression withNan =
        call(codes::interpolate_linear_type, reals({undefined, 1, undefined}),
             complexes({{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(elab.prepareInterpolation(withNan, noKinds, codes::empty_type, x, y, complex),
              codes::elaborated_type);
    EXPECT_TRUE(complex);
    EXPECT_EQ(x.size(), 3u);
    EXPECT_EQ(y.size(), 6u);

    const auto cases = referenceCases("survivors");
    ASSERT_EQ(cases.size(), 3u)
        << "expression_tables_reference.py failed (python3 with NumPy needed)";
    for (const cReferenceCase& entry : cases) {
        cWaveformExpression tree =
            call(codes::interpolate_linear_type, reals(entry.field("x")), reals(entry.field("y")));
        ASSERT_EQ(elab.prepareInterpolation(tree, noKinds, codes::empty_type, x, y, complex),
                  codes::elaborated_type);
        EXPECT_EQ(x, entry.field("xs")) << entry.name;
        EXPECT_EQ(y, entry.field("ys")) << entry.name;
    }
}

TEST(ExpressionElaboration, Ranges)
{
    cElab elab;
    struct cCase
    {
        cWaveformExpression node;
        codes::op_type status;
        const char* result;
    };
    const cCase cases[] = {
        {parse("1:5").tree, codes::elaborated_type, "(227:[1,1,5])"},
        {node(codes::colon_type, {parse("1:2").tree, number(9)}), codes::elaborated_type,
         "(227:[1,2,9])"},
        {node(codes::colon_type, {number(1), parse("2:9").tree}), codes::elaborated_type,
         "(227:[1,2,9])"},
        {node(codes::colon_type, {cWaveformExpression(1.0, 1.0), number(5)}),
         codes::elaborated_type, "(228:[1,1,1,0,5,0])"},
        {node(codes::colon_type, {values(codes::integer_type, {2}), cWaveformExpression(1.0, 0.0)}),
         codes::elaborated_type, "(228:[2,0,1,0,1,0])"},
        {parse("1:n").tree, codes::elaborated_type, "(226, 1, n)"},
        {node(codes::colon_type, {parse("a:b").tree, number(9)}), codes::elaborated_type,
         "(226, a, b, 9)"},
        {parse("1+5").tree, codes::failed_type, "(59, 1, 5)"},
        {node(codes::colon_type, {number(1), number(2), number(3)}), codes::failed_type,
         "(53, 1, 2, 3)"},
    };
    for (const cCase& entry : cases) {
        cWaveformExpression tree = entry.node;
        EXPECT_EQ(elab.elaborateRange(tree), entry.status) << entry.result;
        EXPECT_EQ(notation(tree), entry.result);
    }
}

// Natural splines against SciPy: second derivatives, coefficients and values between the
// points agree within 1e-10 of the largest magnitude involved.
TEST(ExpressionElaboration, SplinesAgreeWithScipy)
{
    cElab elab;
    const auto cases = referenceCases("spline");
    ASSERT_EQ(cases.size(), 7u)
        << "expression_tables_reference.py failed (python3 with SciPy needed)";
    for (const cReferenceCase& entry : cases) {
        const std::vector<double> x = entry.field("x");
        const std::vector<double> y = entry.field("y");
        const std::vector<double_complex> expectedY2 =
            entry.complex ? pairs(entry.field("y2")) : std::vector<double_complex>();
        std::vector<double_complex> y2;
        if (entry.complex) {
            elab.computeSecondDerivation(x, y, y2);
        } else {
            std::vector<double> realY2;
            elab.computeSecondDerivation(x, y, realY2);
            for (double value : realY2)
                y2.emplace_back(value, 0);
        }
        const std::vector<double> referenceY2 = entry.field("y2");
        double scale = 1;
        for (double value : referenceY2)
            scale = std::max(scale, std::abs(value));
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double_complex expected =
                entry.complex ? expectedY2[i] : double_complex(referenceY2[i], 0);
            EXPECT_LT(std::abs(y2[i] - expected), 1e-10 * scale) << entry.name << " y2 " << i;
        }

        cWaveformExpression spline = call(codes::interpolate_spline_type, reals(x),
                                          entry.complex ? complexes(pairs(y)) : reals(y));
        ASSERT_EQ(elab.elaborateInterpolateSpline(spline, noKinds, codes::empty_type),
                  codes::elaborated_type);
        ASSERT_EQ(spline.getOperator(), entry.complex ? codes::complex_piecewise_table_type
                                                      : codes::real_piecewise_table_type);
        const std::vector<double> coefficients = entry.field("coefficients");
        const std::vector<double>& t = spline.doubleValues();
        const std::size_t width = entry.complex ? 2 : 1;
        const std::size_t m = x.size() - 1;
        for (std::size_t j = 0; j < m; ++j) {
            const std::size_t at = static_cast<std::size_t>(t[1 + j]);
            EXPECT_EQ(t[at], x[j]);
            double largest = 1;
            for (std::size_t k = 0; k < 4 * width; ++k)
                largest = std::max(largest, std::abs(coefficients[4 * width * j + k]));
            for (std::size_t k = 0; k < 4 * width; ++k)
                EXPECT_LT(std::abs(t[at + 1 + k] - coefficients[4 * width * j + k]),
                          1e-10 * largest)
                    << entry.name << " interval " << j << " coefficient " << k;
        }
        const std::vector<double> samples = entry.field("samples");
        const std::vector<double> expected = entry.field("values");
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double_complex value = evaluatePiecewise(spline, samples[i]);
            const double_complex reference =
                entry.complex ? double_complex(expected[2 * i], expected[2 * i + 1])
                              : double_complex(expected[i], 0);
            EXPECT_LT(std::abs(value - reference), 1e-9) << entry.name << " at " << samples[i];
        }
    }
}

// Interpolating polynomials against numpy.polyfit of degree n - 1, within 1e-9 of the
// largest coefficient.
TEST(ExpressionElaboration, PolynomialsAgreeWithPolyfit)
{
    cElab elab;
    const auto cases = referenceCases("poly");
    ASSERT_EQ(cases.size(), 6u)
        << "expression_tables_reference.py failed (python3 with NumPy needed)";
    for (const cReferenceCase& entry : cases) {
        const std::vector<double> x = entry.field("x");
        const std::vector<double> y = entry.field("y");
        cWaveformExpression poly = call(codes::interpolate_poly_type, reals(x),
                                        entry.complex ? complexes(pairs(y)) : reals(y));
        ASSERT_EQ(elab.elaborateInterpolatePoly(poly, noKinds, codes::empty_type),
                  codes::elaborated_type);
        ASSERT_EQ(poly.getOperator(), entry.complex ? codes::complex_piecewise_table_type
                                                    : codes::real_piecewise_table_type);
        const std::vector<double> expected = entry.field("coefficients");
        const std::vector<double>& t = poly.doubleValues();
        ASSERT_EQ(t.size(), expected.size() + 5) << entry.name;
        EXPECT_EQ(t[0], 1);
        EXPECT_EQ(t[1], 3);
        EXPECT_EQ(t[2], static_cast<double>(expected.size() + 4));
        double largest = 1;
        for (double value : expected)
            largest = std::max(largest, std::abs(value));
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_LT(std::abs(t[4 + k] - expected[k]), 1e-9 * largest) << entry.name << " " << k;
        double lo = *std::min_element(x.begin(), x.end());
        double hi = *std::max_element(x.begin(), x.end());
        EXPECT_EQ(t[3], lo);
        EXPECT_EQ(t.back(), hi);
    }
}

// Straight lines against the same formulas in NumPy (exactly) and numpy.interp between the
// points (within 1e-12).
TEST(ExpressionElaboration, StraightLinesAgreeWithNumpy)
{
    cElab elab;
    const auto cases = referenceCases("linear");
    ASSERT_EQ(cases.size(), 4u)
        << "expression_tables_reference.py failed (python3 with NumPy needed)";
    for (const cReferenceCase& entry : cases) {
        const std::vector<double> y = entry.field("y");
        cWaveformExpression linear = call(codes::interpolate_linear_type, reals(entry.field("x")),
                                          entry.complex ? complexes(pairs(y)) : reals(y));
        ASSERT_EQ(elab.elaborateInterpolateLinear(linear, noKinds, codes::empty_type),
                  codes::elaborated_type);
        const std::vector<double> xs = entry.field("xs");
        const std::vector<double> slopes = entry.field("slopes");
        const std::vector<double> intercepts = entry.field("intercepts");
        const std::vector<double>& t = linear.doubleValues();
        const std::size_t width = entry.complex ? 2 : 1;
        for (std::size_t j = 0; j + 1 < xs.size(); ++j) {
            const std::size_t at = static_cast<std::size_t>(t[1 + j]);
            EXPECT_EQ(t[at], xs[j]);
            for (std::size_t k = 0; k < width; ++k) {
                EXPECT_EQ(t[at + 1 + k], slopes[width * j + k]) << entry.name << " " << j;
                EXPECT_EQ(t[at + 1 + width + k], intercepts[width * j + k])
                    << entry.name << " " << j;
            }
        }
        EXPECT_EQ(t[static_cast<std::size_t>(t[xs.size()])], xs.back());
        const std::vector<double> samples = entry.field("samples");
        const std::vector<double> expected = entry.field("values");
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double_complex reference =
                entry.complex ? double_complex(expected[2 * i], expected[2 * i + 1])
                              : double_complex(expected[i], 0);
            EXPECT_LT(std::abs(evaluatePiecewise(linear, samples[i]) - reference), 1e-12)
                << entry.name << " at " << samples[i];
        }
    }
}

}  // namespace expression_elaboration_test
