// The common x axis of several curves: merges with and without the full union, copies of
// one or of matching non-monotone arrays, the exact-match question, and the x helpers.
#include "wave_parser/curve_operations/post_process_curve_description_user.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "curve_operations_test_support.h"

namespace common_x_test
{

using curveOperationsTest::cCurveOperationsCurves;
using qv3::cPostProcessCurveDescription;
using qv3::cPostProcessCurveDescriptionUser;

namespace
{

const double commonXNaN = std::numeric_limits<double>::quiet_NaN();
const std::string nonMonotoneMessage = "Can't post process curves with non-monotone x-axis data.";

std::vector<double> xCurveValues(const qv3::cCurvePlotVariable& xCurve)
{
    const auto* values = reinterpret_cast<const double*>(xCurve.getBuffer());
    const std::uint64_t n = xCurve.getNumberOfValues();
    return values != nullptr ? std::vector<double>(values, values + n) : std::vector<double>{};
}

// Element-wise equality in which NaN equals NaN.
bool sameValues(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
            return false;
    return true;
}

}  // namespace

// Merges of monotone arrays: the range of the common part, or the whole union.
TEST(CommonX, MergeOfMonotoneArrays)
{
    struct cCase
    {
        const char* name;
        std::vector<std::vector<double>> arrays;
        std::vector<double> common;
        std::vector<double> full;
    };
    const std::vector<cCase> cases = {
        {"overlap",
         {{0, 1, 2, 3}, {1.5, 2.5, 3.5, 4.5}},
         {1.5, 2, 2.5, 3},
         {0, 1, 1.5, 2, 2.5, 3, 3.5, 4.5}},
        {"shared values once", {{0, 1, 2}, {1, 2}}, {1, 2}, {0, 1, 2}},
        {"decreasing walked backwards",
         {{3, 2, 1}, {1.5, 2.5}},
         {1.5, 2, 2.5},
         {1, 1.5, 2, 2.5, 3}},
        {"repeated values of one array",
         {{0, 1, 1, 2}, {0.5, 1, 1.5}},
         {0.5, 1, 1, 1.5},
         {0, 0.5, 1, 1, 1.5, 2}},
        {"NaN at the start never advances", {{commonXNaN, 1, 2}, {0, 1, 2, 3}}, {}, {0, 1, 2, 3}},
        {"three arrays", {{0, 4}, {1, 2, 3}, {2.5, 3.5}}, {2.5, 3}, {0, 1, 2, 2.5, 3, 3.5, 4}},
        {"no overlap", {{0, 1}, {2, 3}}, {}, {0, 1, 2, 3}},
        {"one point inside", {{5}, {0, 2, 4, 6, 8, 10}}, {5}, {0, 2, 4, 5, 6, 8, 10}},
        {"constant array", {{1, 1, 1}, {0, 1, 2}}, {1, 1, 1}, {0, 1, 1, 1, 2}},
        {"values from 1e300 end it", {{0, 1, 1e300}, {0.5, 2e300}}, {0.5, 1}, {0, 0.5, 1}},
    };
    for (const cCase& c : cases) {
        for (const bool fullUnion : {false, true}) {
            cCurveOperationsCurves curves;
            std::vector<cPostProcessCurveDescription> references;
            std::uint64_t total = 0;
            for (const std::vector<double>& x : c.arrays) {
                references.push_back(
                    curves.addCurve<double, double>(x, std::vector<double>(x.size())));
                total += x.size();
            }
            cPostProcessCurveDescriptionUser user;
            qv3::cCurvePlotVariable xCurve;
            ASSERT_TRUE(user.buildX(references, xCurve, fullUnion, true)) << c.name;
            EXPECT_TRUE(sameValues(xCurveValues(xCurve), fullUnion ? c.full : c.common))
                << c.name << (fullUnion ? " (full union)" : "");
            EXPECT_EQ(xCurve.getAllocatedBytes(), total * sizeof(double)) << c.name;
            EXPECT_TRUE(user.errorText.empty());
        }
    }
}

// A float array takes part in float precision: a double and a float value that are equal in
// float give the double one.
TEST(CommonX, FloatArraysMergeInFloatPrecision)
{
    cCurveOperationsCurves curves;
    const std::vector<cPostProcessCurveDescription> references = {
        curves.addCurve<double, double>({0.1, 0.5}, {0, 0}),
        curves.addCurve<float, float>({0.1f, 0.3f, 0.5f}, {0, 0, 0})};
    cPostProcessCurveDescriptionUser user;
    qv3::cCurvePlotVariable xCurve;
    ASSERT_TRUE(user.buildX(references, xCurve, true, false));
    EXPECT_EQ(xCurveValues(xCurve), (std::vector<double>{0.1, 0.3f, 0.5}));
    // With the arrays of the second list, a sweep variable already taken counts once.
    const cPostProcessCurveDescription swept =
        curves.addSweptCurve<double, double>({0, 0.2, 0.4}, {1, 2, 3});
    const cPostProcessCurveDescription sameSweep =
        curves.addSweptCurve<double, double>({}, {4, 5, 6});
    ASSERT_TRUE(user.buildX({swept}, {sameSweep, references[1]}, xCurve, false, false));
    EXPECT_EQ(xCurveValues(xCurve), (std::vector<double>{0.1f, 0.2, 0.3f, 0.4}));
}

// Arrays that are not all monotone are copied when they match exactly, else refused.
TEST(CommonX, NonMonotoneArrays)
{
    cCurveOperationsCurves curves;
    const cPostProcessCurveDescription zigzag =
        curves.addCurve<double, double>({0, 2, 1}, {0, 0, 0});
    const cPostProcessCurveDescription same = curves.addCurve<double, double>({0, 2, 1}, {1, 1, 1});
    const cPostProcessCurveDescription other =
        curves.addCurve<double, double>({0, 3, 1}, {0, 0, 0});
    const cPostProcessCurveDescription rising =
        curves.addCurve<double, double>({0, 1, 2}, {0, 0, 0});
    qv3::cCurvePlotVariable xCurve;
    {
        cPostProcessCurveDescriptionUser user;
        ASSERT_TRUE(user.buildX({zigzag}, xCurve, false, false));
        EXPECT_EQ(xCurveValues(xCurve), (std::vector<double>{0, 2, 1}));
        ASSERT_TRUE(user.buildX({zigzag, same}, xCurve, false, false));
        EXPECT_EQ(xCurveValues(xCurve), (std::vector<double>{0, 2, 1}));
        EXPECT_TRUE(user.errorText.empty());
    }
    for (const auto& list : {std::vector<cPostProcessCurveDescription>{zigzag, other},
                             std::vector<cPostProcessCurveDescription>{rising, other}}) {
        cPostProcessCurveDescriptionUser user;
        EXPECT_FALSE(user.buildX(list, xCurve, false, false));
        EXPECT_EQ(user.errorText, nonMonotoneMessage);
        EXPECT_EQ(xCurve.getNumberOfValues(), 0u);
        EXPECT_TRUE(xCurve.allowGrowth);
    }
    cPostProcessCurveDescriptionUser user;
    EXPECT_FALSE(user.buildX({zigzag}, xCurve, false, true));
    EXPECT_EQ(user.errorText, nonMonotoneMessage);
    EXPECT_TRUE(user.buildX({}, xCurve, false, true));
    EXPECT_EQ(xCurve.getNumberOfValues(), 0u);
}

TEST(CommonX, CollectionFailures)
{
    cCurveOperationsCurves curves;
    const cPostProcessCurveDescription integers = curves.addIntegerCurve<std::int32_t>(
        qv3::curvePlotProperties::data_double_parameterized_int32, {0, 1}, {1, 2});
    const cPostProcessCurveDescription rising = curves.addCurve<double, double>({0, 1}, {0, 0});
    qv3::cCurvePlotVariable xCurve;
    cPostProcessCurveDescriptionUser user;
    EXPECT_FALSE(user.buildX({rising, integers}, xCurve, false, false));
    EXPECT_TRUE(user.flagDataTypeError);
    EXPECT_TRUE(user.errorText.empty());
    cPostProcessCurveDescriptionUser other;
    EXPECT_FALSE(other.buildX({rising, cPostProcessCurveDescription(curves.data, 50)}, xCurve,
                              false, false));
    EXPECT_FALSE(other.flagDataTypeError);
    // A dense curve naming a sweep variable the section does not have.
    const cPostProcessCurveDescription swept = curves.addSweptCurve<double, double>({0, 1}, {0, 0});
    cPostProcessCurveDescription badSweep = swept;
    badSweep.setCurve(curves.data, swept.curveIndex, {3}, {0, 0, 0, 0});
    EXPECT_FALSE(other.buildX({badSweep}, xCurve, false, false));
    EXPECT_TRUE(other.checkNewXRequired({rising, badSweep}, 0));
    // References without a section are skipped.
    EXPECT_TRUE(other.buildX({cPostProcessCurveDescription(), rising}, xCurve, false, false));
    EXPECT_EQ(xCurveValues(xCurve), (std::vector<double>{0, 1}));
}

TEST(CommonX, NewXRequired)
{
    cCurveOperationsCurves curves;
    cPostProcessCurveDescriptionUser user;
    const auto curve = [&](std::vector<double> x) {
        return curves.addCurve<double, double>(x, std::vector<double>(x.size()));
    };
    const cPostProcessCurveDescription a = curve({0, 1, 2});
    EXPECT_FALSE(user.checkNewXRequired({a}, 0));
    EXPECT_FALSE(user.checkNewXRequired({a, curve({0, 1, 2})}, 0));
    EXPECT_TRUE(user.checkNewXRequired({a, curve({2, 1, 0})}, 0));
    EXPECT_TRUE(user.checkNewXRequired({a, curve({0, 1, 2.5})}, 0));
    EXPECT_FALSE(user.checkNewXRequired({a, curve({0, 1, 2.5})}, 0.5));
    EXPECT_TRUE(user.checkNewXRequired({a, curve({0, 1})}, 0));
    EXPECT_FALSE(user.checkNewXRequired({a, curve({0, commonXNaN, 2})}, 0));
    EXPECT_FALSE(
        user.checkNewXRequired({a, curves.addCurve<float, float>({0, 1, 2}, {5, 5, 5})}, 0));
    const cPostProcessCurveDescription s1 = curves.addSweptCurve<double, double>({0, 1}, {1, 2});
    const cPostProcessCurveDescription s2 = curves.addSweptCurve<double, double>({}, {3, 4});
    EXPECT_FALSE(user.checkNewXRequired({s1, s2}, 0));
    EXPECT_TRUE(user.checkNewXRequired({a, cPostProcessCurveDescription(curves.data, 99)}, 0));
}

TEST(CommonX, Helpers)
{
    cPostProcessCurveDescriptionUser user;
    std::vector<double> d(3, -1);
    std::vector<float> f(3, -1);
    ASSERT_TRUE(user.createEquiDistantXVector(3, 0.5, d.data(), f.data()));
    EXPECT_EQ(d, (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(f, (std::vector<float>(3, -1)));
    ASSERT_TRUE(user.createEquiDistantXVector(3, 0.1, nullptr, f.data()));
    EXPECT_EQ(f, (std::vector<float>{0, 0.1f, 0.2f}));
    EXPECT_FALSE(user.createEquiDistantXVector(3, 0.1, nullptr, nullptr));

    const std::vector<double> sourceD = {0.1, 1e300};
    const std::vector<float> sourceF = {0.25f, 2};
    std::vector<double> toD(2);
    std::vector<float> toF(2);
    ASSERT_TRUE(user.copyX(toD.data(), toF.data(), nullptr, sourceF.data(), 2));
    EXPECT_EQ(toD, (std::vector<double>{0.25, 2}));
    ASSERT_TRUE(user.copyX(nullptr, toF.data(), sourceD.data(), sourceF.data(), 2));
    EXPECT_EQ(toF, (std::vector<float>{0.1f, std::numeric_limits<float>::infinity()}));
    EXPECT_FALSE(user.copyX(toD.data(), toF.data(), nullptr, nullptr, 2));
    EXPECT_FALSE(user.copyX(nullptr, nullptr, sourceD.data(), nullptr, 2));

    cCurveOperationsCurves curves;
    cPostProcessCurveDescription reference = curves.addCurve<double, double>({2, 5, 3}, {0, 0, 0});
    double from = commonXNaN, to = 4;
    user.computeMinMaxXValues(reference, reference.curve(), from, to);
    EXPECT_EQ(from, 2.0);
    EXPECT_EQ(to, 4.0);
}

}  // namespace common_x_test
