// The element operations op2 of the two-operand functors: real, complex and mixed forms in
// both precisions, the true quotient, signed and single-precision powers, the validity
// rule of equality and logic, the commuted twins, and the value forms of the evaluator.
#include "wave_parser/numeric/base_expression_operators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace base_expression_operators_test
{

using qv3::double_complex;
using qv3::float_complex;
namespace ops = baseExpressionOperator;

namespace
{

const double operatorsNaN = std::numeric_limits<double>::quiet_NaN();
const double operatorsInfinity = std::numeric_limits<double>::infinity();

template <typename Op, typename A, typename B>
auto applyOp2(const A& a, const B& b)
{
    constexpr bool complex = ops::detail::isComplex<A> || ops::detail::isComplex<B>;
    std::conditional_t<complex, double_complex, double> result{};
    Op().op2(result, a, b);
    return result;
}

// Bit-for-bit equality (NaN equals NaN, -0 differs from +0).
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}
bool sameBits(const double_complex& a, const double_complex& b)
{
    return sameBits(a.real(), b.real()) && sameBits(a.imag(), b.imag());
}

}  // namespace

TEST(BaseExpressionOperators, RealOperations)
{
    struct cCase
    {
        const char* name;
        double result;
        double expected;
    };
    const std::vector<cCase> cases = {
        {"2 + 3", applyOp2<ops::cOpPlus>(2.0, 3.0), 5},
        {"2 - 3", applyOp2<ops::cOpMinus>(2.0, 3.0), -1},
        {"comm 2 - 3", applyOp2<ops::cOpMinusComm>(2.0, 3.0), 1},
        {"2 * 3", applyOp2<ops::cOpMult>(2.0, 3.0), 6},
        {"7 / 2", applyOp2<ops::cOpDiv>(7.0, 2.0), 3.5},
        {"1 / 0", applyOp2<ops::cOpDiv>(1.0, 0.0), operatorsInfinity},
        {"-1 / 0", applyOp2<ops::cOpDiv>(-1.0, 0.0), -operatorsInfinity},
        {"0 / 0", applyOp2<ops::cOpDiv>(0.0, 0.0), operatorsNaN},
        {"1e-150 / 1e-150", applyOp2<ops::cOpDiv>(1e-150, 1e-150), 1},
        {"1 / 2e-100", applyOp2<ops::cOpDiv>(1.0, 2e-100), 5e99},
        {"comm 7 / 2", applyOp2<ops::cOpDivComm>(7.0, 2.0), 2.0 / 7.0},
        {"pwr(-4, 0.5)", applyOp2<ops::cOppwr>(-4.0, 0.5), -2},
        {"pwr(-2, 2)", applyOp2<ops::cOppwr>(-2.0, 2.0), -4},
        {"pwr(-0, 2)", applyOp2<ops::cOppwr>(-0.0, 2.0), 0},
        {"pwr(-8, 1/3)", applyOp2<ops::cOppwr>(-8.0, 1.0 / 3), -2},
        {"comm pwr", applyOp2<ops::cOppwrComm>(0.5, -4.0), -2},
        {"pow(-2, 2)", applyOp2<ops::cOppow>(-2.0, 2.0), 4},
        {"pow(-8, 1/3)", applyOp2<ops::cOppow>(-8.0, 1.0 / 3), operatorsNaN},
        {"pow(1, NaN)", applyOp2<ops::cOppow>(1.0, operatorsNaN), 1},
        {"comm pow", applyOp2<ops::cOppowComm>(3.0, 2.0), 8},
        {"pwr of floats in double", applyOp2<ops::cOppwr>(1.1f, 3.3f),
         std::pow(static_cast<double>(1.1f), static_cast<double>(3.3f))},
        {"pow of floats in float", applyOp2<ops::cOppow>(1.1f, 3.3f),
         static_cast<double>(std::pow(1.1f, 3.3f))},
        {"comm pow of floats", applyOp2<ops::cOppowComm>(3.3f, 1.1f),
         static_cast<double>(std::pow(1.1f, 3.3f))},
        {"pow of float and double", applyOp2<ops::cOppow>(1.1f, 3.3),
         std::pow(static_cast<double>(1.1f), 3.3)},
        {"float widened", applyOp2<ops::cOpPlus>(0.1f, 0.0), static_cast<double>(0.1f)},
        {"1 < 2", applyOp2<ops::cOpless>(1.0, 2.0), 1},
        {"NaN < 2", applyOp2<ops::cOpless>(operatorsNaN, 2.0), 0},
        {"2 <= 2", applyOp2<ops::cOpleq>(2.0, 2.0), 1},
        {"2 > 2", applyOp2<ops::cOpgreater>(2.0, 2.0), 0},
        {"3 >= 2", applyOp2<ops::cOpgeq>(3.0f, 2.0), 1},
        {"1 == 1", applyOp2<ops::cOpeq>(1.0, 1.0), 1},
        {"0 == -0", applyOp2<ops::cOpeq>(0.0, -0.0), 1},
        {"double 1e-40 is normal", applyOp2<ops::cOpeq>(1e-40, 1e-40), 1},
        {"float 1e-40 is subnormal", applyOp2<ops::cOpeq>(1e-40f, 1e-40f), operatorsInfinity},
        {"infinite operand", applyOp2<ops::cOpneq>(1.0, operatorsInfinity), operatorsInfinity},
        {"NaN operand", applyOp2<ops::cOpand>(operatorsNaN, 1.0), operatorsInfinity},
        {"1 != 2", applyOp2<ops::cOpneq>(1.0, 2.0), 1},
        {"1 && 0", applyOp2<ops::cOpand>(1.0, 0.0), 0},
        {"0 || 2", applyOp2<ops::cOpor>(0.0, 2.0), 1},
        {"0 || 0", applyOp2<ops::cOpor>(0.0, -0.0), 0},
        {"sign(3, -1)", applyOp2<ops::cOpsignTwoArguments>(3.0, -1.0), -3},
        {"sign(-3, -0)", applyOp2<ops::cOpsignTwoArguments>(-3.0, -0.0), 3},
        {"sign(-3, NaN)", applyOp2<ops::cOpsignTwoArguments>(-3.0, operatorsNaN), 3},
        {"comm sign", applyOp2<ops::cOpsignTwoArgumentsComm>(-1.0, 3.0), -3},
    };
    for (const cCase& c : cases)
        EXPECT_TRUE(sameBits(c.result, c.expected)) << c.name << ": " << c.result;
}

TEST(BaseExpressionOperators, ComplexOperations)
{
    const double_complex inf2(operatorsInfinity, operatorsInfinity);
    const double_complex nan2(operatorsNaN, operatorsNaN);
    struct cCase
    {
        const char* name;
        double_complex result;
        double_complex expected;
    };
    const std::vector<cCase> cases = {
        {"(1,2) + (3,4)",
         applyOp2<ops::cOpPlus>(double_complex(1, 2), double_complex(3, 4)),
         {4, 6}},
        {"1 - (1,1)", applyOp2<ops::cOpMinus>(1.0, double_complex(1, 1)), {0, -1}},
        {"(1,1) - 2", applyOp2<ops::cOpMinus>(double_complex(1, 1), 2.0), {-1, 1}},
        {"comm (1,1) - 2", applyOp2<ops::cOpMinusComm>(double_complex(1, 1), 2.0), {1, -1}},
        {"(1,2) * (3,4)",
         applyOp2<ops::cOpMult>(double_complex(1, 2), double_complex(3, 4)),
         {-5, 10}},
        {"float complex * float", applyOp2<ops::cOpMult>(float_complex(0.5f, 1.5f), 2.0f), {1, 3}},
        {"scaled quotient",
         applyOp2<ops::cOpDiv>(double_complex(1e200, 1e200), double_complex(1e200, 1e200)),
         {1, 0}},
        {"(1,2) / (0,0)", applyOp2<ops::cOpDiv>(double_complex(1, 2), double_complex(0, 0)), inf2},
        {"(0,0) / (0,0)", applyOp2<ops::cOpDiv>(double_complex(0, 0), double_complex(0, 0)), nan2},
        {"(-1,0) / 0 part by part",
         applyOp2<ops::cOpDiv>(double_complex(-1, 0), 0.0),
         {-operatorsInfinity, operatorsNaN}},
        {"(1,inf) / 2 keeps the infinite part",
         applyOp2<ops::cOpDiv>(double_complex(1, operatorsInfinity), 2.0),
         {0.5, operatorsInfinity}},
        {"2 / (0,1)", applyOp2<ops::cOpDiv>(2.0, double_complex(0, 1)), {0, -2}},
        {"(3,4) / (1,2)",
         applyOp2<ops::cOpDiv>(double_complex(3, 4), double_complex(1, 2)),
         {2.2, -0.4}},
        {"comm 2 / (0,1)", applyOp2<ops::cOpDivComm>(double_complex(0, 1), 2.0), {0, -2}},
        {"(-8)^(1/3) complex", applyOp2<ops::cOppwr>(double_complex(-8, 0), 1.0 / 3),
         std::pow(double_complex(-8, 0), double_complex(1.0 / 3, 0))},
        {"comm pwr complex", applyOp2<ops::cOppwrComm>(double_complex(0.5, 0), -4.0),
         std::pow(double_complex(-4, 0), double_complex(0.5, 0))},
        {"(1,2) < 3", applyOp2<ops::cOpless>(double_complex(1, 2), 3.0), inf2},
        {"sign of complex", applyOp2<ops::cOpsignTwoArguments>(1.0, float_complex(1, 0)), inf2},
        {"(2,0) == 2", applyOp2<ops::cOpeq>(double_complex(2, 0), 2.0), {1, 0}},
        {"(2,1) == 2", applyOp2<ops::cOpeq>(double_complex(2, 1), 2.0f), {0, 0}},
        {"subnormal part", applyOp2<ops::cOpeq>(double_complex(2, 1e-310), 2.0), inf2},
        {"float subnormal part", applyOp2<ops::cOpneq>(float_complex(2, 1e-40f), 2.0), inf2},
        {"(0,1) && 1", applyOp2<ops::cOpand>(double_complex(0, 1), 1.0), {1, 0}},
        {"(0,0) || 0", applyOp2<ops::cOpor>(double_complex(0, 0), 0.0), {0, 0}},
    };
    for (const cCase& c : cases) {
        const bool close = std::abs(c.result - c.expected) <= 1e-15 * std::abs(c.expected);
        EXPECT_TRUE(sameBits(c.result, c.expected) || close)
            << c.name << ": " << c.result.real() << ", " << c.result.imag();
    }
    // The complex power equals the plain power's for both signed and plain functors.
    EXPECT_TRUE(sameBits(applyOp2<ops::cOppwr>(double_complex(-8, 0), 1.0 / 3),
                         applyOp2<ops::cOppow>(double_complex(-8, 0), 1.0 / 3)));
    // The result may be the first operand itself, as in the in-place forms.
    double_complex z(3, 4);
    ops::cOpMult().op2(z, z, double_complex(0, 1));
    EXPECT_EQ(z, double_complex(-4, 3));
}

// A Comm functor on (a, b) is its namesake on (b, a), bit for bit, in every pairing.
TEST(BaseExpressionOperators, CommutedTwins)
{
    const auto check = [](auto twin, auto namesake, const char* name) {
        using Twin = decltype(twin);
        using Namesake = decltype(namesake);
        const std::vector<double> r = {-2.5, -0.0, 0, 0.75, 3, operatorsNaN, operatorsInfinity};
        const std::vector<double_complex> c = {{1, -2}, {0, 0}, {-0.5, 0.25}, {2, operatorsNaN}};
        for (double a : r) {
            for (double b : r) {
                EXPECT_TRUE(sameBits(applyOp2<Twin>(a, b), applyOp2<Namesake>(b, a)))
                    << name << " " << a << " " << b;
                EXPECT_TRUE(
                    sameBits(applyOp2<Twin>(static_cast<float>(a), static_cast<float>(b)),
                             applyOp2<Namesake>(static_cast<float>(b), static_cast<float>(a))))
                    << name << " float " << a << " " << b;
            }
            for (const double_complex& z : c) {
                EXPECT_TRUE(sameBits(applyOp2<Twin>(a, z), applyOp2<Namesake>(z, a))) << name;
                EXPECT_TRUE(sameBits(applyOp2<Twin>(z, a), applyOp2<Namesake>(a, z))) << name;
                EXPECT_TRUE(sameBits(applyOp2<Twin>(z, z * 0.5), applyOp2<Namesake>(z * 0.5, z)))
                    << name;
            }
        }
    };
    check(ops::cOpMinusComm(), ops::cOpMinus(), "minus");
    check(ops::cOpDivComm(), ops::cOpDiv(), "div");
    check(ops::cOppwrComm(), ops::cOppwr(), "pwr");
    check(ops::cOppowComm(), ops::cOppow(), "pow");
    check(ops::cOpsignTwoArgumentsComm(), ops::cOpsignTwoArguments(), "sign");
}

// The value forms op2(a, b) give what the element operation writes, for every functor.
TEST(BaseExpressionOperators, ValueFormsAreTheElementOperation)
{
    const std::vector<double> r = {-2.5, -0.0, 0, 0.75, 3, 1e-310, operatorsNaN, operatorsInfinity};
    const std::vector<double_complex> c = {{1, -2}, {0, 0}, {-0.5, 0.25}, {2, operatorsNaN}};
    const auto check = [&](auto op, const char* name) {
        using Op = decltype(op);
        for (double a : r) {
            for (double b : r)
                EXPECT_TRUE(sameBits(op.op2(a, b), applyOp2<Op>(a, b)))
                    << name << " " << a << " " << b;
            for (const double_complex& z : c) {
                EXPECT_TRUE(sameBits(op.op2(a, z), applyOp2<Op>(a, z))) << name << " " << a;
                EXPECT_TRUE(sameBits(op.op2(z, a), applyOp2<Op>(z, a))) << name << " " << a;
                EXPECT_TRUE(sameBits(op.op2(z, z * a), applyOp2<Op>(z, z * a))) << name << " " << a;
            }
        }
    };
    check(ops::cOpPlus(), "plus");
    check(ops::cOpMinus(), "minus");
    check(ops::cOpMinusComm(), "minus comm");
    check(ops::cOpMult(), "mult");
    check(ops::cOpDiv(), "div");
    check(ops::cOpDivComm(), "div comm");
    check(ops::cOppwr(), "pwr");
    check(ops::cOppwrComm(), "pwr comm");
    check(ops::cOppow(), "pow");
    check(ops::cOppowComm(), "pow comm");
    check(ops::cOpless(), "less");
    check(ops::cOpleq(), "leq");
    check(ops::cOpgreater(), "greater");
    check(ops::cOpgeq(), "geq");
    check(ops::cOpeq(), "eq");
    check(ops::cOpneq(), "neq");
    check(ops::cOpand(), "and");
    check(ops::cOpor(), "or");
    check(ops::cOpsignTwoArguments(), "sign");
    check(ops::cOpsignTwoArgumentsComm(), "sign comm");
    // The real forms that say so give NaN for a NaN operand by themselves.
    static_assert(ops::cOpPlus::realFormKeepsNaN && ops::cOpDiv::realFormKeepsNaN);
    for (double a : r) {
        EXPECT_TRUE(std::isnan(ops::cOpMult().op2(a, operatorsNaN)));
        EXPECT_TRUE(std::isnan(ops::cOpDivComm().op2(operatorsNaN, a)));
    }
}

}  // namespace base_expression_operators_test
