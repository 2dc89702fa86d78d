// Curve copies and type conversions of cPostProcessCurveDescriptionUser: operand types,
// imaginary-part test, copies between layouts, number vectors into curves, real parts,
// complex curves made real in place, time vectors.
#include "wave_parser/curve_operations/post_process_curve_description_user.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "curve_operations_test_support.h"

namespace curve_copies_test
{

using curveOperationsTest::cCurveOperationsCurves;
using qv3::cPostProcessCurveDescription;
using qv3::cPostProcessCurveDescriptionUser;
using qv3::double_complex;
using qv3::float_complex;
namespace copiesCodes = qv3::curvePlotProperties;

namespace
{

const double copiesNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(CurveCopies, OperandTypes)
{
    cCurveOperationsCurves curves;
    cPostProcessCurveDescriptionUser user;
    // A dense curve in a section without sweep variables has a y type but no x type.
    const unsigned dense =
        curves.results->addVariable(curves.type(copiesCodes::data_double_complex), "dense");
    const cPostProcessCurveDescription yOnly(curves.results, dense);
    const cPostProcessCurveDescription both = curves.addCurve<double, double>({0, 1}, {1, 2});
    const qv3::cCurvePlotDataType* xType = nullptr;
    const qv3::cCurvePlotDataType* yType = nullptr;
    user.findCurveDescriptionTypes({yOnly, both}, &xType, &yType);
    EXPECT_EQ(xType, both.getXAxisTypePtr());
    EXPECT_EQ(yType, yOnly.getYAxisTypePtr());
    user.findCurveDescriptionTypes({}, &xType, &yType);
    EXPECT_EQ(xType, nullptr);
    EXPECT_EQ(yType, nullptr);

    EXPECT_TRUE(user.checkIfOneCurveIsComplex({both, yOnly}));
    EXPECT_FALSE(user.checkIfOneCurveIsComplex({both, cPostProcessCurveDescription()}));
    EXPECT_FALSE(user.checkIfOneCurveIsComplex({}));
}

// Tolerance 0 asks for exactly 0.0 (NaN fails); any other tolerance for |im| <= tolerance
// (NaN passes). Both precisions, through the stride of a parameterized curve.
TEST(CurveCopies, ImaginaryPartIsZero)
{
    struct cCase
    {
        std::vector<double_complex> values;
        double tolerance;
        bool zero;
    };
    const std::vector<cCase> cases = {
        {{{1, 0}, {2, -0.0}}, 0, true},       {{{1, 1e-20}}, 0, false},
        {{{1, 1e-20}}, 1e-12, true},          {{{1, copiesNaN}}, 0, false},
        {{{1, copiesNaN}}, 1e-12, true},      {{{1, 5}}, copiesNaN, true},
        {{{1, 0}, {1, 2e-12}}, 1e-12, false}, {{}, 0, true},
    };
    for (const cCase& c : cases) {
        cCurveOperationsCurves curves;
        cPostProcessCurveDescriptionUser user;
        const std::vector<double> x(c.values.size(), 1.0);
        std::vector<float_complex> single;
        for (const double_complex& v : c.values)
            single.emplace_back(static_cast<float>(v.real()), static_cast<float>(v.imag()));
        for (const cPostProcessCurveDescription& reference :
             {curves.addCurve<double, double_complex>(x, c.values),
              curves.addCurve<float, float_complex>(std::vector<float>(x.begin(), x.end()),
                                                    single)}) {
            bool isComplex = false;
            EXPECT_EQ(user.checkImagPartIsZero(reference, isComplex, c.tolerance), c.zero)
                << c.values.size() << " values, tolerance " << c.tolerance;
            EXPECT_TRUE(isComplex);
        }
    }
    cCurveOperationsCurves curves;
    cPostProcessCurveDescriptionUser user;
    bool isComplex = true;
    EXPECT_TRUE(user.checkImagPartIsZero(curves.addCurve<double, double>({0}, {1}), isComplex, 0));
    EXPECT_FALSE(isComplex);
    isComplex = true;
    EXPECT_TRUE(user.checkImagPartIsZero(cPostProcessCurveDescription(), isComplex, 0));
    EXPECT_FALSE(isComplex);
}

// Number vectors into a curve: the count and mode rules, complex pairs, float targets.
TEST(CurveCopies, CopyToVariable)
{
    struct cCase
    {
        copiesCodes::data_type code;
        std::vector<double> x;
        std::vector<double> y;
        std::vector<double> expectedX;
        std::vector<double_complex> expectedY;
    };
    const auto real = [](std::vector<double> values) {
        return std::vector<double_complex>(values.begin(), values.end());
    };
    const std::vector<cCase> cases = {
        {copiesCodes::data_parameterized_double, {1, 2, 3}, {5}, {1, 2, 3}, real({5, 5, 5})},
        {copiesCodes::data_parameterized_double, {}, {4, 5, 6}, {0, 1, 2}, real({4, 5, 6})},
        {copiesCodes::data_parameterized_double, {1, 2, 3}, {7, 8}, {1, 2}, real({7, 8})},
        {copiesCodes::data_parameterized_double, {1}, {5}, {1}, real({5})},
        {copiesCodes::data_parameterized_double, {1, 2}, {}, {}, {}},
        {copiesCodes::data_parameterized_double_complex, {7}, {1, 2, 3}, {7}, {{1, 2}}},
        {copiesCodes::data_parameterized_double_complex,
         {1, 2, 3, 4},
         {1, 2, 3},
         {1, 2, 3, 4},
         {{1, 2}, {1, 2}, {1, 2}, {1, 2}}},
        {copiesCodes::data_parameterized_float,
         {0.1, 0.2},
         {0.3, 0.4},
         {0.1f, 0.2f},
         real({0.3f, 0.4f})},
        {copiesCodes::data_parameterized_float_complex, {}, {0.1, 0.2}, {0}, {{0.1f, 0.2f}}},
    };
    for (const cCase& c : cases) {
        cCurveOperationsCurves curves;
        cPostProcessCurveDescriptionUser user;
        cPostProcessCurveDescription target = curves.addResult(c.code);
        ASSERT_TRUE(user.copyToVariable(target, c.x, c.y)) << c.code;
        const qv3::cCurvePlotVariable& curve = target.curve();
        EXPECT_EQ(cCurveOperationsCurves::xValues(curve), c.expectedX) << c.code;
        std::vector<double_complex> y;
        switch (c.code) {
        case copiesCodes::data_parameterized_double:
            for (double v : cCurveOperationsCurves::yValues<double>(curve))
                y.emplace_back(v);
            break;
        case copiesCodes::data_parameterized_float:
            for (float v : cCurveOperationsCurves::yValues<float>(curve))
                y.emplace_back(v);
            break;
        case copiesCodes::data_parameterized_float_complex:
            for (float_complex v : cCurveOperationsCurves::yValues<float_complex>(curve))
                y.emplace_back(v.real(), v.imag());
            break;
        default:
            y = cCurveOperationsCurves::yValues<double_complex>(curve);
        }
        EXPECT_EQ(y, c.expectedY) << c.code;
    }
    // A plain double curve takes y only; a plain complex curve has no writable blocks.
    cCurveOperationsCurves curves;
    cPostProcessCurveDescriptionUser user;
    cPostProcessCurveDescription dense = curves.addResult(copiesCodes::data_double);
    ASSERT_TRUE(user.copyToVariable(dense, {1, 2}, {3, 4}));
    EXPECT_EQ(dense.curve().getNumberOfValues(), 2u);
    EXPECT_EQ(dense.curve().doubleValues()[1], 4.0);
    cPostProcessCurveDescription complexDense = curves.addResult(copiesCodes::data_double_complex);
    complexDense.curve().setSize(5);
    EXPECT_FALSE(user.copyToVariable(complexDense, {1, 2}, {3, 4, 5, 6}));
    EXPECT_EQ(complexDense.curve().getNumberOfValues(), 0u);
    cPostProcessCurveDescription unresolved(curves.results, 99);
    EXPECT_FALSE(user.copyToVariable(unresolved, {1}, {1}));
}

// One curve into another: the rows of the copy table and the failures that empty the target.
TEST(CurveCopies, CopyVariable)
{
    cCurveOperationsCurves curves;
    cPostProcessCurveDescriptionUser user;
    const auto copyReal = [&](const cPostProcessCurveDescription& source) {
        cPostProcessCurveDescription target =
            curves.addResult(copiesCodes::data_parameterized_double);
        const bool copied = user.copyVariable(target, source);
        return std::make_pair(copied, cCurveOperationsCurves::yValues<double>(target.curve()));
    };
    // Integer layouts: unsigned values stay positive.
    EXPECT_EQ(copyReal(curves.addIntegerCurve<std::uint8_t>(
                  copiesCodes::data_double_parameterized_uint8, {0, 1}, {255, 7})),
              std::make_pair(true, std::vector<double>{255, 7}));
    EXPECT_EQ(copyReal(curves.addIntegerCurve<std::uint32_t>(
                  copiesCodes::data_double_parameterized_uint32, {0}, {4294967295u})),
              std::make_pair(true, std::vector<double>{4294967295.0}));
    EXPECT_EQ(copyReal(curves.addIntegerCurve<std::int32_t>(
                  copiesCodes::data_double_parameterized_int32, {0, 1}, {-5, 3})),
              std::make_pair(true, std::vector<double>{-5, 3}));
    // float x and y widened; x copied as well.
    const cPostProcessCurveDescription single =
        curves.addCurve<float, float>({0.1f, 0.2f}, {0.3f, 0.4f});
    cPostProcessCurveDescription target = curves.addResult(copiesCodes::data_parameterized_double);
    ASSERT_TRUE(user.copyVariable(target, single));
    EXPECT_EQ(cCurveOperationsCurves::xValues(target.curve()), (std::vector<double>{0.1f, 0.2f}));
    EXPECT_EQ(cCurveOperationsCurves::yValues<double>(target.curve()),
              (std::vector<double>{0.3f, 0.4f}));

    // Complex into real only through a complex view of another curve.
    const cPostProcessCurveDescription complexCurve =
        curves.addCurve<double, double_complex>({0, 1}, {{3, 4}, {0, -2}});
    EXPECT_EQ(copyReal(complexCurve), std::make_pair(false, std::vector<double>{}));
    const unsigned view =
        curves.data->addVariable(curves.type(copiesCodes::data_parameterized_double), "mag");
    curves.data->mVariables[view].defineDerivation(qv3::derivedCurveFunction::conversion_magnitude,
                                                   complexCurve.curveIndex, 0);
    EXPECT_EQ(copyReal(cPostProcessCurveDescription(curves.data, view)),
              std::make_pair(true, std::vector<double>{5, 2}));
    cPostProcessCurveDescription complexTarget =
        curves.addResult(copiesCodes::data_parameterized_double_complex);
    ASSERT_TRUE(user.copyVariable(complexTarget, complexCurve));
    EXPECT_EQ(cCurveOperationsCurves::yValues<double_complex>(complexTarget.curve()),
              (std::vector<double_complex>{{3, 4}, {0, -2}}));
    // Integers into a complex target get imaginary part +0.
    ASSERT_TRUE(user.copyVariable(complexTarget,
                                  curves.addIntegerCurve<std::uint8_t>(
                                      copiesCodes::data_double_parameterized_uint8, {0}, {200})));
    EXPECT_EQ(cCurveOperationsCurves::yValues<double_complex>(complexTarget.curve()),
              (std::vector<double_complex>{{200, 0}}));
    // A real curve into a complex target, and anything into a float-x target, fail.
    EXPECT_FALSE(user.copyVariable(complexTarget, curves.addCurve<double, double>({0}, {1})));
    EXPECT_EQ(complexTarget.curve().getNumberOfValues(), 0u);
    cPostProcessCurveDescription floatTarget =
        curves.addResult(copiesCodes::data_parameterized_float);
    EXPECT_FALSE(user.copyVariable(floatTarget, single));
    // An empty source copies as an empty curve.
    EXPECT_EQ(copyReal(curves.addCurve<double, double>({}, {})),
              std::make_pair(true, std::vector<double>{}));
    // An unresolved side changes nothing.
    target.curve().setSize(2);
    EXPECT_FALSE(user.copyVariable(target, cPostProcessCurveDescription(curves.data, 999)));
    EXPECT_EQ(target.curve().getNumberOfValues(), 2u);
}

// A target with an explicit value count of 5 still ends with the source's 2 values.
TEST(CurveCopies, ExplicitCountOfTheTargetIsReplaced)
{
    cCurveOperationsCurves curves;
    cPostProcessCurveDescriptionUser user;
    cPostProcessCurveDescription target = curves.addResult(copiesCodes::data_parameterized_double);
    target.curve().setSize(5);
    target.curve().nbOfValues = 5;
    ASSERT_TRUE(user.copyVariable(target, curves.addCurve<double, double>({1, 2}, {3, 4})));
    EXPECT_EQ(cCurveOperationsCurves::xValues(target.curve()), (std::vector<double>{1, 2}));
    EXPECT_EQ(cCurveOperationsCurves::yValues<double>(target.curve()), (std::vector<double>{3, 4}));
}

TEST(CurveCopies, RealPartsAndSameType)
{
    cCurveOperationsCurves curves;
    cPostProcessCurveDescriptionUser user;
    const cPostProcessCurveDescription source =
        curves.addCurve<float, float_complex>({0.5f, 1.5f}, {{1.25f, 9}, {-2, 3}});
    for (const auto code :
         {copiesCodes::data_parameterized_double, copiesCodes::data_parameterized_float}) {
        cPostProcessCurveDescription target = curves.addResult(code);
        ASSERT_TRUE(user.copyRealPartOfVariable(target, source)) << code;
        EXPECT_EQ(cCurveOperationsCurves::xValues(target.curve()), (std::vector<double>{0.5, 1.5}));
    }
    cPostProcessCurveDescription target = curves.addResult(copiesCodes::data_parameterized_double);
    ASSERT_TRUE(user.copyRealPartOfVariable(target, source));
    EXPECT_EQ(cCurveOperationsCurves::yValues<double>(target.curve()),
              (std::vector<double>{1.25, -2}));
    EXPECT_FALSE(user.copyRealPartOfVariable(target, curves.addCurve<double, double>({0}, {1})));
    EXPECT_EQ(target.curve().getNumberOfValues(), 0u);

    // The same kind of type as the source: complex parameterized with the x type's name.
    cPostProcessCurveDescription copy = curves.addResult(copiesCodes::data_double);
    ASSERT_TRUE(user.copyToVariableSameType(curves.container, copy, source));
    EXPECT_EQ(copy.curve().getDataType(), copiesCodes::data_parameterized_double_complex);
    EXPECT_EQ(copy.curve().mXAxisType->mStringUnit, source.getXAxisTypePtr()->mStringUnit);
    EXPECT_EQ(copy.curve().mXAxisType->mUnit, qv3::curvePlotDataType::unit_second);
    EXPECT_EQ(copy.curve().mXAxisType->mDataType, copiesCodes::data_double);
    EXPECT_EQ(cCurveOperationsCurves::yValues<double_complex>(copy.curve()),
              (std::vector<double_complex>{{1.25, 9}, {-2, 3}}));
    // An algebraic source without a definition gives the algebraic types and false.
    const cPostProcessCurveDescription algebraic = curves.addCurve<double, double>({0}, {1});
    algebraic.section->mVariables[algebraic.curveIndex].setType(
        curves.type(copiesCodes::data_double_algebraic));
    EXPECT_FALSE(user.copyToVariableSameType(curves.container, copy, algebraic));
    EXPECT_EQ(copy.curve().getDataType(), copiesCodes::data_double_algebraic);
}

TEST(CurveCopies, MakeVariableReal)
{
    cCurveOperationsCurves curves;
    cPostProcessCurveDescriptionUser user;
    cPostProcessCurveDescription curve =
        curves.addCurve<double, double_complex>({0, 1, 2}, {{1, 5}, {2, 6}, {3, 7}});
    ASSERT_TRUE(user.makeVariableReal(curves.container, curve));
    EXPECT_EQ(curve.curve().getDataType(), copiesCodes::data_parameterized_double);
    EXPECT_EQ(cCurveOperationsCurves::xValues(curve.curve()), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(cCurveOperationsCurves::yValues<double>(curve.curve()),
              (std::vector<double>{1, 2, 3}));

    cPostProcessCurveDescription single =
        curves.addCurve<float, float_complex>({0, 1}, {{0.5f, 5}, {-1, 6}});
    ASSERT_TRUE(user.makeVariableReal(curves.container, single));
    EXPECT_EQ(single.curve().getDataType(), copiesCodes::data_parameterized_float);
    EXPECT_EQ(cCurveOperationsCurves::yValues<float>(single.curve()),
              (std::vector<float>{0.5f, -1}));

    cPostProcessCurveDescription real = curves.addCurve<double, double>({0}, {4});
    EXPECT_FALSE(user.makeVariableReal(curves.container, real));
    EXPECT_EQ(cCurveOperationsCurves::yValues<double>(real.curve()), (std::vector<double>{4}));
}

TEST(CurveCopies, TimeVectors)
{
    cCurveOperationsCurves curves;
    cPostProcessCurveDescriptionUser user;
    cPostProcessCurveDescription target = curves.addResult(copiesCodes::data_parameterized_double);
    ASSERT_TRUE(user.createTimeVectorFromVariable(
        target, curves.addCurve<double, double_complex>({1, 2}, {{0, 0}, {0, 0}})));
    EXPECT_EQ(cCurveOperationsCurves::yValues<double>(target.curve()), (std::vector<double>{1, 2}));
    EXPECT_FALSE(
        user.createTimeVectorFromVariable(target, curves.addCurve<float, float>({1, 2}, {0, 0})));
    EXPECT_EQ(target.curve().getNumberOfValues(), 0u);

    cPostProcessCurveDescription complexTarget =
        curves.addResult(copiesCodes::data_parameterized_double_complex);
    const cPostProcessCurveDescription source = curves.addCurve<double, double>({3, 4}, {0, 0});
    ASSERT_TRUE(user.createTimeVectorFromVariable(complexTarget, source.curve()));
    EXPECT_EQ(cCurveOperationsCurves::xValues(complexTarget.curve()), (std::vector<double>{3, 4}));
    EXPECT_EQ(cCurveOperationsCurves::yValues<double_complex>(complexTarget.curve()),
              (std::vector<double_complex>{{3, 0}, {4, 0}}));
}

}  // namespace curve_copies_test
