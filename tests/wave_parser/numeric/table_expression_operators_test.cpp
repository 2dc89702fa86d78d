// The table functors on their own: the complex point and spline tables at real and
// complex arguments and in every precision the curve operations use, the range rule, and
// the layout checks that keep a table built by hand from being read outside its values.
#include "wave_parser/numeric/table_expression_operators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace table_expression_operators_test
{

using qv3::double_complex;
using qv3::float_complex;
namespace ops = baseExpressionOperator;

// (0, 0), (1, 1), (2, 4) as a complex point table, imaginary parts 0.
const std::vector<double> squarePoints = {2, 0, 1, 2, 0, 0, 1, 0, 4, 0};
// (0, 0), (1, 1), (2, 0) with the natural spline's second derivatives 0, -3, 0.
const std::vector<double> humpSpline = {2, 0, 1, 2, 0, 0, 1, 0, 0, 0, 0, 0, -3, 0, 0, 0};

TEST(TableOperators, ComplexPointTable)
{
    const ops::cOpcomplexpolyinterpol inside(squarePoints, false);
    const ops::cOpcomplexpolyinterpol outside(squarePoints, true);
    double real = 0;
    double_complex z;
    inside.op1(real, 1.5);
    EXPECT_DOUBLE_EQ(real, 2.25);
    inside.op1(real, 3.0);
    EXPECT_TRUE(std::isnan(real));
    outside.op1(real, 3.0);
    EXPECT_DOUBLE_EQ(real, 9.0);
    inside.op1(z, double_complex(1, 1));
    EXPECT_NEAR(z.real(), 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(z.imag(), 2.0);
    inside.op1(z, double_complex(-0.5, 0));
    EXPECT_TRUE(std::isnan(z.real()) && std::isnan(z.imag()));
    // The ends belong to the range.
    inside.op1(real, 0.0);
    EXPECT_EQ(real, 0.0);
    inside.op1(real, 2.0);
    EXPECT_DOUBLE_EQ(real, 4.0);
    // Every precision of the curve operations gives the same value.
    inside.op1(z, 1.5f);
    EXPECT_EQ(z, double_complex(2.25, 0));
    inside.op1(real, 1.5f);
    EXPECT_EQ(real, 2.25);
    inside.op1(z, float_complex(1, 1));
    EXPECT_DOUBLE_EQ(z.imag(), 2.0);
    // Ordinates (0, 0), (1, 1), (4, 2): a real result keeps the real part.
    const std::vector<double> mixed = {2, 0, 1, 2, 0, 0, 1, 1, 4, 2};
    ops::cOpcomplexpolyinterpol(mixed, false).op1(real, 1.5);
    EXPECT_DOUBLE_EQ(real, 2.25);
    // Parabola 2x - x^2 through the hump's points, extrapolated.
    ops::cOpcomplexpolyinterpol(std::vector<double>{2, 0, 1, 2, 0, 0, 1, 0, 0, 0}, true)
        .op1(real, -1.0);
    EXPECT_DOUBLE_EQ(real, -3.0);
}

TEST(TableOperators, ComplexSplineTable)
{
    const ops::cOpcomplexsplineinterpol inside(humpSpline, false);
    const ops::cOpcomplexsplineinterpol outside(humpSpline, true);
    double real = 0;
    inside.op1(real, 1.5);
    EXPECT_DOUBLE_EQ(real, 0.6875);
    inside.op1(real, 0.5);
    EXPECT_DOUBLE_EQ(real, 0.6875);
    inside.op1(real, 1.0);
    EXPECT_DOUBLE_EQ(real, 1.0);
    inside.op1(real, -1.0);
    EXPECT_TRUE(std::isnan(real));
    outside.op1(real, -1.0);
    EXPECT_DOUBLE_EQ(real, -1.0);
    outside.op1(real, 3.0);
    EXPECT_DOUBLE_EQ(real, -1.0);
    // A complex argument: located by its real part, its imaginary part in the arithmetic
    // (the first cubic is 1.5 t - 0.5 t^3).
    double_complex z;
    const double_complex t(0.5, 0.25);
    inside.op1(z, t);
    const double_complex expected = 1.5 * t - 0.5 * t * t * t;
    EXPECT_NEAR(z.real(), expected.real(), 1e-15);
    EXPECT_NEAR(z.imag(), expected.imag(), 1e-15);
    inside.op1(z, float_complex(0.5f, 0.25f));
    EXPECT_NEAR(z.imag(), expected.imag(), 1e-15);
}

TEST(TableOperators, RealTablesAtComplexArguments)
{
    // The real point table uses the real part alone; the real spline the whole argument.
    double_complex z;
    ops::cOprealpolyinterpol(std::vector<double>{2, 0, 1, 2, 0, 1, 4}, false)
        .op1(z, double_complex(1.5, 3));
    EXPECT_EQ(z, double_complex(2.25, 0));
    ops::cOprealsplineinterpol(std::vector<double>{2, 0, 1, 2, 0, 1, 0, 0, -3, 0}, false)
        .op1(z, double_complex(0.5, 0.25));
    const double_complex t(0.5, 0.25);
    EXPECT_NEAR(std::abs(z - (1.5 * t - 0.5 * t * t * t)), 0.0, 1e-15);
    // Horner from the highest power: x^2 + 1 at 2j is -3.
    ops::cOprealpoly(std::vector<double>{1, 0, 1}).op1(z, double_complex(0, 2));
    EXPECT_EQ(z, double_complex(-3, 0));
    double real = 0;
    ops::cOprealpoly(std::vector<double>{1, 2, 3}).op1(real, 2.0f);
    EXPECT_EQ(real, 11.0);
}

// Tables that lie about their counts or positions are refused before any read.
TEST(TableOperators, LayoutChecks)
{
    using cTable = std::vector<double>;
    // [0, 1]: x, [1, 2]: 2.
    EXPECT_TRUE(ops::cOprealpiecewisepoly::checkTable(cTable{2, 4, 7, 9, 0, 1, 0, 1, 2, 2}));
    for (const cTable& bad :
         {cTable{2, 4, 7, 90, 0, 1, 0, 1, 2, 2}, cTable{2, 7, 4, 9, 0, 1, 0, 1, 2, 2},
          cTable{0, 1, 5}, cTable{0.5, 3, 5, 0, 1, 2}, cTable{1e300}, cTable{}})
        EXPECT_FALSE(ops::cOprealpiecewisepoly::checkTable(bad));
    EXPECT_TRUE(ops::cOpcomplexpiecewisepoly::checkTable(cTable{1, 3, 6, 0, 1, 1, 2}));
    EXPECT_FALSE(ops::cOpcomplexpiecewisepoly::checkTable(cTable{1, 3, 5, 0, 1, 2}));
    EXPECT_TRUE(ops::cOprealpolyinterpol::checkTable(cTable{2, 0, 1, 2, 0, 1, 4}));
    EXPECT_FALSE(ops::cOprealpolyinterpol::checkTable(cTable{2, 0, 1, 2, 0, 1}));
    EXPECT_FALSE(ops::cOprealpolyinterpol::checkTable(cTable{-1}));
    EXPECT_FALSE(ops::cOpcomplexpolyinterpol::checkTable(cTable{2, 0, 1, 2, 0, 1, 4}));
    EXPECT_TRUE(ops::cOprealsplineinterpol::checkTable(cTable{2, 0, 1, 2, 0, 1, 0, 0, -3, 0}));
    EXPECT_FALSE(ops::cOprealsplineinterpol::checkTable(cTable{2, 0, 1, 2, 0, 1, 0, 0, -3}));
    EXPECT_FALSE(ops::cOprealsplineinterpol::checkTable(cTable{0, 1, 1, 0}));
    EXPECT_TRUE(ops::cOpcomplexsplineinterpol::checkTable(humpSpline));
}

}  // namespace table_expression_operators_test
