// Logarithmic interpolation and the second-order difference quotient.
#include "wave_parser/numeric/difference_quotient_order_2.h"
#include "wave_parser/numeric/interpolate_save_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/core/qv_complex.h"

namespace numeric_helpers_test
{

using qvBasicOperators::difference_quotient_order_2;
using qvBasicOperators::interpolate_save_log;

namespace
{

const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

}  // namespace

// The line over log10(x); equal abscissas give the mean; abscissas below 1e-100, NaN
// included, count as 1e-100.
TEST(InterpolateSaveLog, DoubleCases)
{
    struct Case
    {
        double x, x0, x1, y0, y1, expected;
    };
    const Case cases[] = {
        {10, 1, 100, 0, 2, 1},
        {31.622776601683793, 1, 10, 0, 1, 1.5},
        {1000, 1, 100, 0, 2, 3},
        {5, 2, 2, 1, 4, 2.5},
        {5, 0, 10, 0, 1, 0.997019504993426},
        {-3, 1e-100, 1, 0, 1, 0},
        {notANumber, 1e-100, 1, 0, 1, 0},
        {10, 1e-100, 100, 0, 2, 2 * 101.0 / 102.0},
        // Both ends below 1e-100 stand on one vertical line: the mean, not 0 / 0.
        {5, 0, -1, 2, 4, 3},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(interpolate_save_log(c.x, c.x0, c.x1, c.y0, c.y1), c.expected)
            << c.x << " " << c.x0;
}

// Float abscissas take their logarithms in single precision; float ordinates are
// read as they are.
TEST(InterpolateSaveLog, FloatInstances)
{
    const float x = 5, x0 = 0, x1 = 10;
    const double lx = static_cast<double>(std::log10(5.0f));
    EXPECT_EQ(interpolate_save_log(x, x0, x1, 0.0, 1.0), (lx + 100) / 101);
    EXPECT_EQ(interpolate_save_log(x, x0, x1, 0.0f, 1.0f), (lx + 100) / 101);
    EXPECT_EQ(interpolate_save_log(10.0, 1.0, 100.0, 0.0f, 2.0f), 1.0);
    EXPECT_EQ(interpolate_save_log(3.0f, 7.0f, 7.0f, 1.5f, 2.5f), 2.0);
}

// The derivative at the middle point from two neighbours, for real samples.
TEST(DifferenceQuotientOrder2, RealCases)
{
    struct Case
    {
        double x, xa, xb, y, ya, yb, expected;
    };
    const Case cases[] = {
        // y = t * t at 1 with neighbours at 0 and 3, in either order.
        {1, 0, 3, 1, 0, 9, 2},
        {1, 3, 0, 1, 9, 0, 2},
        // Both neighbours on one side: the slope toward the first one.
        {1, 2, 3, 1, 4, 9, 3},
        // A neighbour at x itself.
        {1, 1, 3, 1, 5, 9, inf},
        {1, 0, 1, 1, 0, 7, inf},
        // A missing neighbour makes the quotient NaN.
        {1, 0, 2, 1, notANumber, 4, notANumber},
    };
    for (const Case& c : cases) {
        double out = -7;
        difference_quotient_order_2(out, c.x, c.xa, c.xb, c.y, c.ya, c.yb);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(out)) << c.x << " " << c.xa << " " << c.xb;
        else
            EXPECT_DOUBLE_EQ(out, c.expected) << c.x << " " << c.xa << " " << c.xb;
    }
    float outFloat = 0;
    difference_quotient_order_2(outFloat, 1.0f, 0.0f, 3.0f, 1.0f, 0.0f, 9.0f);
    EXPECT_EQ(outFloat, 2.0f);
    difference_quotient_order_2(outFloat, 1.0, 0.0, 3.0, 1.0f, 0.0f, 9.0f);
    EXPECT_EQ(outFloat, 2.0f);
}

// Complex values are differenced part by part with the same weights.
TEST(DifferenceQuotientOrder2, ComplexParts)
{
    qv3::double_complex out;
    difference_quotient_order_2(out, 1.0, 0.0, 3.0, qv3::double_complex(1, -2),
                                qv3::double_complex(0, 0), qv3::double_complex(9, -18));
    EXPECT_DOUBLE_EQ(out.real(), 2);
    EXPECT_DOUBLE_EQ(out.imag(), -4);
    qv3::float_complex outFloat;
    difference_quotient_order_2(outFloat, 1.0f, 1.0f, 3.0f, qv3::float_complex(1, 1),
                                qv3::float_complex(0, 0), qv3::float_complex(9, 9));
    EXPECT_TRUE(std::isinf(outFloat.real()) && outFloat.real() > 0);
    EXPECT_TRUE(std::isinf(outFloat.imag()) && outFloat.imag() > 0);
}

}  // namespace numeric_helpers_test
