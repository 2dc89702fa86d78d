// The complex and real elementary functions, the error function and its inverse, the
// Gaussian random numbers and Boost's assertion handlers.
#include "wave_parser/numeric/boost_math_policy.h"

#include "wave_parser/numeric/basic_operators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "base/core/logged_exception.h"
#include "support/numeric_reference.h"

namespace basic_operators_test
{

using qv3::double_complex;
namespace ops = qvBasicOperators;
namespace reference = qvNumericReference;

namespace
{

const double inf = std::numeric_limits<double>::infinity();
const double eps = std::numeric_limits<double>::epsilon();

// Equal within a few units of the value's magnitude; zeros must carry the same sign,
// NaN matches NaN and infinities match exactly.
::testing::AssertionResult sameNumber(double actual, double expected, double scale)
{
    if (std::isnan(expected)   ? std::isnan(actual)
        : std::isinf(expected) ? actual == expected
        : expected == 0        ? actual == 0 && std::signbit(actual) == std::signbit(expected)
                               : std::abs(actual - expected) <= 8 * eps * scale)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << actual << " expected " << expected << " (scale " << scale << ")";
}

}  // namespace

// Hand-worked cases of the complex functions: log10 and pow on the branch cut, and the
// inverse functions' values at their special points.
TEST(BasicOperators, ComplexCases)
{
    double_complex z(100, 0);
    ops::log10(z);
    EXPECT_EQ(z, double_complex(2, 0));
    z = double_complex(-1, 0);
    ops::log10(z);
    EXPECT_DOUBLE_EQ(z.real(), 0);
    EXPECT_DOUBLE_EQ(z.imag(), 1.3643763538418412);
    z = double_complex(-1, -0.0);
    ops::log10(z);
    EXPECT_DOUBLE_EQ(z.imag(), -1.3643763538418412);

    z = double_complex(0, 1);
    ops::pow(z, double_complex(2, 0));
    EXPECT_DOUBLE_EQ(z.real(), -1);
    EXPECT_NEAR(z.imag(), 0, 1e-15);

    z = double_complex(0.5, 0);
    ops::acosh(z);
    EXPECT_DOUBLE_EQ(z.real(), 0);
    EXPECT_DOUBLE_EQ(z.imag(), std::acos(0.5));
    z = double_complex(1, 0);
    ops::atanh(z);
    EXPECT_EQ(z.real(), inf);
    z = double_complex(2, 0);
    ops::asin(z);
    EXPECT_DOUBLE_EQ(z.real(), M_PI / 2);
    EXPECT_GT(z.imag(), 0);
}

// Real inverse hyperbolic functions: out of the domain NaN, at +-1 atanh +-infinity.
TEST(BasicOperators, RealCases)
{
    struct Case
    {
        void (*function)(double&);
        double x;
        double expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {&ops::acosh, 0.5, nan}, {&ops::acosh, 1, 0},     {&ops::acosh, -2, nan},
        {&ops::atanh, 1, inf},   {&ops::atanh, -1, -inf}, {&ops::atanh, 1.5, nan},
        {&ops::atanh, 0, 0},     {&ops::asinh, 0, 0},     {&ops::asinh, -inf, -inf},
        {&ops::asinh, nan, nan}, {&ops::atanh, nan, nan}, {&ops::acosh, inf, inf},
    };
    for (const Case& c : cases) {
        double x = c.x;
        c.function(x);
        EXPECT_TRUE(sameNumber(x, c.expected, 1)) << "x " << c.x;
    }
}

// Every complex function and pow against NumPy, both sides of every branch cut included
// (signed zeros); the real inverse hyperbolic functions likewise.
TEST(BasicOperators, AgainstNumpy)
{
    ASSERT_FALSE(reference::folder().empty()) << "no references: /usr/bin/python3 is needed";
    using complexFunction = void (*)(double_complex&);
    const std::map<std::string, complexFunction> functions = {
        {"sin", &ops::sin},     {"cos", &ops::cos},     {"tan", &ops::tan},
        {"sinh", &ops::sinh},   {"cosh", &ops::cosh},   {"tanh", &ops::tanh},
        {"exp", &ops::exp},     {"log", &ops::log},     {"log10", &ops::log10},
        {"sqrt", &ops::sqrt},   {"asin", &ops::asin},   {"acos", &ops::acos},
        {"atan", &ops::atan},   {"asinh", &ops::asinh}, {"acosh", &ops::acosh},
        {"atanh", &ops::atanh},
    };
    const auto table = reference::readTable("complex.txt");
    ASSERT_GT(table.size(), 900u);
    for (const auto& row : table) {
        std::vector<double> v;
        for (std::size_t i = 1; i < row.size(); ++i)
            v.push_back(reference::toDouble(row[i]));
        double_complex z(v[0], v[1]);
        double_complex expected;
        if (row[0] == "pow") {
            ops::pow(z, double_complex(v[2], v[3]));
            expected = double_complex(v[4], v[5]);
        } else {
            functions.at(row[0])(z);
            expected = double_complex(v[2], v[3]);
        }
        const double scale = std::abs(expected);
        if (row[0] == "pow") {
            // NumPy multiplies out small integer powers, so its zero parts are exact where
            // cpow (through exp and log) leaves a rounding error.
            EXPECT_LE(std::abs(z - expected), 8 * eps * scale)
                << "pow (" << v[0] << ", " << v[1] << ") to (" << v[2] << ", " << v[3] << ")";
            continue;
        }
        EXPECT_TRUE(sameNumber(z.real(), expected.real(), scale))
            << row[0] << " (" << v[0] << ", " << v[1] << ") real part";
        EXPECT_TRUE(sameNumber(z.imag(), expected.imag(), scale))
            << row[0] << " (" << v[0] << ", " << v[1] << ") imaginary part";
    }
    using realFunction = void (*)(double&);
    const std::map<std::string, realFunction> realFunctions = {
        {"acosh", &ops::acosh}, {"atanh", &ops::atanh}, {"asinh", &ops::asinh}};
    for (const auto& row : reference::readTable("real.txt")) {
        double x = reference::toDouble(row[1]);
        const double expected = reference::toDouble(row[2]);
        realFunctions.at(row[0])(x);
        EXPECT_TRUE(sameNumber(x, expected, std::abs(expected))) << row[0] << " " << row[1];
    }
}

// The error function and its inverse: the values the approximations are known for, and
// SciPy's erf and erfinv within the approximations' errors.
TEST(BasicOperators, ErrorFunctions)
{
    EXPECT_EQ(ops::error_function(0), 0);
    EXPECT_NEAR(ops::error_function(1), 0.842716825727904, 1e-15);
    EXPECT_EQ(ops::error_function(-1), -ops::error_function(1));
    EXPECT_EQ(ops::error_function(inf), 1);
    EXPECT_TRUE(std::isnan(ops::error_function(std::nan(""))));
    EXPECT_EQ(ops::inverse_error_function(0), 0);
    EXPECT_EQ(ops::inverse_error_function(1), inf);
    EXPECT_EQ(ops::inverse_error_function(-1), -inf);
    EXPECT_EQ(ops::inverse_error_function(-0.5), -ops::inverse_error_function(0.5));
    EXPECT_TRUE(std::isnan(ops::inverse_error_function(1.5)));

    ASSERT_FALSE(reference::folder().empty()) << "no references: /usr/bin/python3 is needed";
    int checked = 0;
    for (const auto& row : reference::readTable("special.txt")) {
        const double x = reference::toDouble(row[1]);
        const double expected = reference::toDouble(row[2]);
        if (row[0] == "erf")
            EXPECT_NEAR(ops::error_function(x), expected, 2.2e-5) << "erf " << x;
        else
            // Below about 1e-6 the formula loses its digits to cancellation (it gives 0
            // for 1e-16), hence the small absolute floor.
            EXPECT_NEAR(ops::inverse_error_function(x), expected,
                        std::max(2e-3 * std::abs(expected), 1e-15))
                << "erfinv " << x;
        ++checked;
    }
    EXPECT_GT(checked, 300);
}

// One draw per call from rand(): mean + sigma * sqrt(2) * erfinv(2 rand / (2^31 - 1) - 1),
// and a large sample has the asked mean and spread (within the approximation).
TEST(BasicOperators, GaussianRandomNumbers)
{
    std::srand(12345);
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i)
        draws.push_back(std::rand());
    std::srand(12345);
    for (const int draw : draws) {
        const double u = 2.0 * draw / 2147483647.0 - 1.0;
        EXPECT_EQ(ops::rand_gauss_distrib(3, 0.5),
                  3 + 0.5 * std::sqrt(2.0) * ops::inverse_error_function(u));
    }
    double sum = 0, squares = 0;
    const int count = 200000;
    for (int i = 0; i < count; ++i) {
        const double value = ops::rand_gauss_distrib(-2, 4);
        sum += value;
        squares += value * value;
    }
    const double mean = sum / count;
    EXPECT_NEAR(mean, -2, 0.05);
    EXPECT_NEAR(std::sqrt(squares / count - mean * mean), 4, 0.05);
}

namespace
{

std::vector<std::string> observedTexts;

void observe(const std::string& message, const std::string&)
{
    observedTexts.push_back(message);
}

}  // namespace

// Boost's assertion hooks throw cBoostException with the fixed text; a failed
// BOOST_ASSERT inside a guarded function ends as NaN.
TEST(BasicOperators, BoostAssertionHandlers)
{
    observedTexts.clear();
    qv3::cLoggedException::setNoclMessageObserver(&observe);
    EXPECT_THROW(boost::assertion_failed("x == 1", "f(int)", "a.hpp", 212), qv3::cBoostException);
    EXPECT_THROW(boost::assertion_failed_msg("y > 0", "bad y", "g()", "b.hpp", 7),
                 qv3::cBoostException);
    try {
        BOOST_ASSERT(observedTexts.size() == 99);
        ADD_FAILURE() << "BOOST_ASSERT did not reach the handler";
    } catch (const qv3::cBoostException& exception) {
        // The standard text, not the message.
        EXPECT_STREQ(exception.what(), "std::exception");
    }
    qv3::cLoggedException::setNoclMessageObserver(nullptr);
    ASSERT_EQ(observedTexts.size(), 3u);
    EXPECT_EQ(observedTexts[0], "EXCEPTION : Expr: x == 1 Function: f(int) File: a.hpp Line: 212");
    EXPECT_EQ(observedTexts[1],
              "EXCEPTION : Expr: y > 0 Message: bad y Function: g() File: b.hpp Line: 7");
    EXPECT_TRUE(observedTexts[2].starts_with("EXCEPTION : Expr: observedTexts.size() == 99 "))
        << observedTexts[2];
    EXPECT_NE(observedTexts[2].find("basic_operators_test.cpp Line: "), std::string::npos);

    double_complex z(0.5, 0.5);
    ops::detail::applyGuarded(z, [](const double_complex& v) {
        BOOST_ASSERT(v.real() == 1);
        return v;
    });
    EXPECT_TRUE(std::isnan(z.real()) && std::isnan(z.imag()));
}

}  // namespace basic_operators_test
