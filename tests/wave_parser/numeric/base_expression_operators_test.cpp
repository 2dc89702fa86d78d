// The operator functors on their own: the true quotient with scaled complex division, the
// sign rule of pwr, and the mixed forms computing on the real operand directly.
#include "wave_parser/numeric/base_expression_operators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace base_expression_operators_test
{

namespace
{

using qv3::double_complex;
constexpr double operatorInfinity = std::numeric_limits<double>::infinity();

}  // namespace

TEST(BaseExpressionOperators, Quotients)
{
    const baseExpressionOperator::cOpDiv div;
    EXPECT_EQ(div.op2(1.0, 0.0), operatorInfinity);
    EXPECT_EQ(div.op2(-1.0, 0.0), -operatorInfinity);
    EXPECT_TRUE(std::isnan(div.op2(0.0, 0.0)));
    EXPECT_EQ(div.op2(1e-150, 1e-150), 1.0);
    // No term overflows where the quotient is finite.
    const double_complex big(1e200, 1e200);
    EXPECT_EQ(div.op2(big, big), double_complex(1.0, 0.0));
    EXPECT_EQ(div.op2(double_complex(1e300, 0.0), double_complex(0.0, 1e300)),
              double_complex(0.0, -1.0));
    EXPECT_EQ(div.op2(double_complex(1e-300, 1e-300), double_complex(1e-300, 1e-300)),
              double_complex(1.0, 0.0));
    EXPECT_EQ(div.op2(2.0, double_complex(0.0, 2.0)), double_complex(0.0, -1.0));
    EXPECT_EQ(div.op2(double_complex(3.0, 6.0), 3.0), double_complex(1.0, 2.0));
    // A zero divisor divides each part by zero.
    const double_complex byZero = div.op2(double_complex(-1.0, 2.0), double_complex(0.0, 0.0));
    EXPECT_EQ(byZero, double_complex(-operatorInfinity, operatorInfinity));
    const double_complex zeroByZero = div.op2(double_complex(0.0, 0.0), 0.0);
    EXPECT_TRUE(std::isnan(zeroByZero.real()) && std::isnan(zeroByZero.imag()));
}

TEST(BaseExpressionOperators, Powers)
{
    const baseExpressionOperator::cOppow pow;
    const baseExpressionOperator::cOppwr pwr;
    EXPECT_TRUE(std::isnan(pow.op2(-8.0, 1.0 / 3.0)));
    EXPECT_DOUBLE_EQ(pwr.op2(-8.0, 1.0 / 3.0), -2.0);
    EXPECT_EQ(pwr.op2(-2.0, 2.0), -4.0);
    EXPECT_EQ(pwr.op2(2.0, -1.0), 0.5);
    EXPECT_EQ(pwr.op2(-0.0, 2.0), 0.0);
    EXPECT_FALSE(std::signbit(pwr.op2(-0.0, 2.0)));
    const double_complex root = pwr.op2(double_complex(-8.0, 0.0), 1.0 / 3.0);
    EXPECT_NEAR(root.real(), 1.0, 1e-15);
    EXPECT_NEAR(root.imag(), std::sqrt(3.0), 1e-15);
}

// The mixed forms keep infinities that a promotion to (x, 0) would turn into NaN.
TEST(BaseExpressionOperators, MixedForms)
{
    const baseExpressionOperator::cOpMult mult;
    const double_complex infinite(operatorInfinity, 1.0);
    EXPECT_EQ(mult.op2(2.0, infinite), double_complex(operatorInfinity, 2.0));
    EXPECT_TRUE(std::isnan(mult.op2(double_complex(2.0, 0.0), infinite).imag()));
    const baseExpressionOperator::cOpMinus minus;
    EXPECT_EQ(minus.op2(1.0, double_complex(1.0, 1.0)), double_complex(0.0, -1.0));
    EXPECT_EQ(minus.op2(double_complex(1.0, 1.0), 1.0), double_complex(0.0, 1.0));
}

// The partners for a curve on the right exchange the operands.
TEST(BaseExpressionOperators, SwappedPartners)
{
    EXPECT_EQ(baseExpressionOperator::cOpMinusComm().op2(1.0, 3.0), 2.0);
    EXPECT_EQ(baseExpressionOperator::cOpDivComm().op2(2.0, 1.0), 0.5);
    EXPECT_EQ(baseExpressionOperator::cOppowComm().op2(3.0, 2.0), 8.0);
    EXPECT_EQ(baseExpressionOperator::cOppwrComm().op2(3.0, -2.0), -8.0);
    EXPECT_EQ(baseExpressionOperator::cOpMinusComm().op2(double_complex(1.0, 1.0), 3.0),
              double_complex(2.0, -1.0));
    EXPECT_EQ(baseExpressionOperator::cOpDivComm().op2(4.0, double_complex(2.0, 2.0)),
              double_complex(0.5, 0.5));
}

}  // namespace base_expression_operators_test
