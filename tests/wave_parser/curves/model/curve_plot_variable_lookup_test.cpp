// Value lookup of curves: values at an x on whole curves and cuts of sweep matrices, with
// and without views, logic levels and enumeration indices, exact samples, closest samples,
// the first sample with a y or beyond an x, and the values of derived curves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "curve_query_fixture.h"

namespace curve_plot_variable_lookup_test
{

namespace
{

using namespace qvtest;
using qv3::double_complex;
using qv3::float_complex;
namespace codes = qv3::curvePlotProperties;
namespace derived = qv3::derivedCurveFunction;

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Samples (0, 0), (1, 10), (2, 20) over the sweep variable x.
struct cRamp : cQuerySection
{
    cRamp()
    {
        addSweep("x", std::vector<double>{0, 1, 2});
        ramp = addCurve(type(codes::data_double), "v", std::vector<double>{0, 10, 20});
    }
    unsigned ramp = 0;
};

}  // namespace

// Interpolation inside the range, at its end, outside it with and without extrapolation,
// and with index hints anywhere (beyond the count as well).
TEST(CurveLookup, ValueAtX)
{
    cRamp s;
    const qv3::cCurvePlotVariable& v = s.curve(s.ramp);
    struct Case
    {
        double x;
        bool extrapolate;
        std::uint64_t hint;
        bool found;
        double value;
        std::uint64_t index;
    };
    const Case cases[] = {
        {1.5, false, 0, true, 15, 1}, {1.5, false, 7, true, 15, 1},
        {1.5, false, 2, true, 15, 1}, {2, false, 0, true, 20, 1},
        {0, false, 2, true, 0, 0},    {2.5, false, 0, false, 0, 0},
        {2.5, true, 0, true, 25, 1},  {-0.5, false, 1, false, 0, 1},
        {-0.5, true, 1, true, -5, 0}, {0.25, false, 99, true, 2.5, 0},
    };
    for (const Case& c : cases) {
        std::uint64_t index = c.hint;
        double re = -1;
        double im = -1;
        const bool found =
            v.findExtrapolatedValue(s.section, c.x, 0, 0, 1, 3, index, re, im,
                                    derived::conversion_own_values, false, 0.0, c.extrapolate);
        EXPECT_EQ(found, c.found) << c.x;
        if (found) {
            EXPECT_DOUBLE_EQ(re, c.value) << c.x;
            EXPECT_EQ(im, 0.0) << c.x;
            EXPECT_EQ(index, c.index) << c.x;
        } else {
            EXPECT_EQ(re, -1.0) << c.x;
        }
    }
    std::uint64_t index = 0;
    double re = 0;
    double im = 0;
    EXPECT_FALSE(v.findExtrapolatedValue(s.section, 1, 0, 0, 1, 0, index, re, im,
                                         derived::conversion_own_values, false, 0.0, true));
    EXPECT_TRUE(v.findInterpolatedValue(s.section, 0.5, index, re, im, false, 0.0));
    EXPECT_EQ(re, 5.0);
    // A sweep variable that does not exist: no bounds and no x.
    EXPECT_FALSE(v.findInterpolatedValue(s.section, 0.5, 3, 0, 1, 3, index, re, im,
                                         derived::conversion_own_values, false, 0.0));
}

// A logarithmic x axis, a missing sample, single precision, complex values through views and
// derived curves that take their view from the derivation.
TEST(CurveLookup, LogXMissingSamplesAndViews)
{
    std::uint64_t index = 0;
    double re = 0;
    double im = 0;

    cQuerySection log;
    log.addSweep("f", std::vector<double>{1, 100});
    const unsigned l = log.addCurve(log.type(codes::data_double), "v", std::vector<double>{0, 2});
    EXPECT_TRUE(log.curve(l).findInterpolatedValue(log.section, 10, index, re, im,
                                                   derived::conversion_own_values, true, 1e-30));
    EXPECT_DOUBLE_EQ(re, 1.0);

    cQuerySection gap;
    gap.addSweep("x", std::vector<double>{0, 1, 2});
    const unsigned g =
        gap.addCurve(gap.type(codes::data_double), "v", std::vector<double>{4, notANumber, 6});
    index = 0;
    EXPECT_TRUE(gap.curve(g).findInterpolatedValue(gap.section, 0, index, re, im, false, 0.0));
    EXPECT_EQ(re, 4.0);
    re = -1;
    EXPECT_FALSE(gap.curve(g).findInterpolatedValue(gap.section, 0.5, index, re, im, false, 0.0));
    EXPECT_EQ(re, -1.0);

    cQuerySection single;
    single.addSweep<float>("x", std::vector<float>{0, 1});
    const unsigned f =
        single.addCurve(single.type(codes::data_float), "v", std::vector<float>{1, 2});
    EXPECT_TRUE(
        single.curve(f).findInterpolatedValue(single.section, 0.5, index, re, im, false, 0));
    EXPECT_EQ(re, 1.5);

    cQuerySection complex;
    complex.addSweep("x", std::vector<double>{0, 1});
    const auto* complexType = complex.type(codes::data_double_complex);
    const unsigned c =
        complex.addCurve(complexType, "v", std::vector<double_complex>{{1, 1}, {3, 3}});
    const unsigned magnitude = complex.addDerived(complex.type(codes::data_double), "Mag(v)", c,
                                                  derived::conversion_magnitude);
    const unsigned badSource =
        complex.addDerived(complex.type(codes::data_double), "w", 9, derived::conversion_magnitude);
    index = 0;
    EXPECT_TRUE(complex.curve(c).findInterpolatedValue(complex.section, 0.5, index, re, im,
                                                       derived::conversion_own_values, false, 0));
    EXPECT_EQ(re, 2.0);
    EXPECT_EQ(im, 2.0);
    // The view is taken of each sample, then interpolated.
    const double halfway = (std::sqrt(2.0) + std::sqrt(18.0)) / 2;
    EXPECT_TRUE(complex.curve(c).findInterpolatedValue(complex.section, 0.5, index, re, im,
                                                       derived::conversion_magnitude, false, 0));
    EXPECT_DOUBLE_EQ(re, halfway);
    EXPECT_EQ(im, 0.0);
    re = 0;
    EXPECT_TRUE(complex.curve(magnitude).findInterpolatedValue(complex.section, 0.5, index, re, im,
                                                               false, 0));
    EXPECT_DOUBLE_EQ(re, halfway);
    re = 0;
    EXPECT_TRUE(complex.curve(magnitude).findInterpolatedValue(complex.section, 0.5, 0, 0, 1, 2,
                                                               index, re, im, false, 0));
    EXPECT_DOUBLE_EQ(re, halfway);
    EXPECT_FALSE(complex.curve(badSource).findInterpolatedValue(complex.section, 0.5, index, re, im,
                                                                false, 0));
}

// A struct member reads its member of every struct value, on the whole curve and on a cut.
TEST(CurveLookup, StructMember)
{
    cQuerySection s;
    s.addSweep("x", std::vector<double>{0, 1, 2});
    qv3::cCurvePlotDataType member("m", codes::data_double, qv3::curvePlotDataType::unit_volt);
    qv3::cCurvePlotDataType structType("st", codes::data_struct_scalar_double,
                                       qv3::curvePlotDataType::unit_volt);
    structType.mSubTypes = {&member, &member};
    const unsigned st =
        s.addCurve(&structType, "st", std::vector<double>{0, 100, 1, 200, 2, 300}, 3);
    const unsigned second = s.addDerived(&member, "st.b", st, derived::conversion_struct_member, 1);
    std::uint64_t index = 0;
    double re = 0;
    double im = 0;
    EXPECT_TRUE(s.curve(second).findInterpolatedValue(s.section, 1.5, index, re, im, false, 0));
    EXPECT_EQ(re, 250.0);
    // The cut of the last two values.
    index = 0;
    EXPECT_TRUE(
        s.curve(second).findInterpolatedValue(s.section, 0.5, 0, 1, 1, 2, index, re, im, false, 0));
    EXPECT_EQ(re, 250.0);
    EXPECT_TRUE(s.curve(second).findCorresponingValue(s.section, 2, 0, 0, 1, 3, index, re, im));
    EXPECT_EQ(re, 300.0);
}

// Cuts of a sweep matrix (temp 0, 1 by time 0, 1, 2): along time and along temp, and cuts
// that reach past the values held.
TEST(CurveLookup, SweepMatrixCuts)
{
    cQuerySection s;
    s.addSweep("temp", std::vector<double>{0, 1});
    s.addSweep("time", std::vector<double>{0, 1, 2});
    const unsigned c =
        s.addCurve(s.type(codes::data_double), "v", std::vector<double>{0, 1, 2, 10, 11, 12});
    const qv3::cCurvePlotVariable& v = s.curve(c);
    struct Case
    {
        std::vector<unsigned> permutation;
        std::vector<unsigned> indices;
        double x;
        double value;
    };
    const Case cases[] = {
        {{0, 1}, {1, 0}, 1.5, 11.5},
        {{0, 1}, {0, 0}, 0.5, 0.5},
        {{1, 0}, {0, 2}, 0.5, 7},
    };
    for (const Case& k : cases) {
        std::uint64_t start = 0;
        std::uint64_t stride = 0;
        std::uint64_t count = 0;
        ASSERT_TRUE(v.computeSweepMatrixCoordinates(s.section, start, stride, count, k.permutation,
                                                    k.indices));
        std::uint64_t index = 0;
        double re = 0;
        double im = 0;
        EXPECT_TRUE(v.findInterpolatedValue(s.section, k.x, k.permutation.back(), start, stride,
                                            count, index, re, im, false, 0))
            << k.x;
        EXPECT_DOUBLE_EQ(re, k.value) << k.x;
    }
    std::uint64_t index = 0;
    double re = 0;
    double im = 0;
    // A count or stride reaching past the values keeps the rows that exist; a start beyond
    // them has none.
    EXPECT_TRUE(v.findInterpolatedValue(s.section, 1.5, 1, 3, 1, 1000, index, re, im, false, 0));
    EXPECT_EQ(re, 11.5);
    EXPECT_TRUE(v.findInterpolatedValue(s.section, 0.5, 0, 5, ~std::uint64_t{0} / 2, 2, index, re,
                                        im, false, 0));
    EXPECT_EQ(re, 12.0);
    EXPECT_FALSE(v.findInterpolatedValue(s.section, 0.5, 1, 6, 1, 3, index, re, im, false, 0));
}

// Enumerated bytes (255 read as 0), interleaved enumeration records, integers behind their
// own x values.
TEST(CurveLookup, DiscreteAndIntegerValues)
{
    cQuerySection s;
    s.addSweep("x", std::vector<double>{0, 1, 2});
    const auto* names = s.enumType(codes::data_discrete, {"a", "b", "c", "d"});
    const unsigned bytes = s.addCurve(names, "d", std::vector<unsigned char>{3, 255, 1});
    cRecordBytes records;
    records.add(std::uint64_t{0}).add(std::uint8_t{2}).add(std::uint64_t{2}).add(std::uint8_t{255});
    const unsigned sparse =
        s.addCurve(s.enumType(codes::data_interleaved_sparse_discrete, {"a", "b", "c"}), "e",
                   records.bytes, 2);
    cRecordBytes own;
    own.add(0.0).add(2.0).add(std::int32_t{10}).add(std::int32_t{-10});
    const unsigned integers =
        s.addCurve(s.type(codes::data_double_parameterized_int32), "i", own.bytes, 2);

    struct Case
    {
        unsigned curve;
        double x;
        double value;
    };
    const Case cases[] = {
        {bytes, 0.2, 3}, {bytes, 1, 0},    {bytes, 2, 1},      {sparse, 0.4, 2},
        {sparse, 2, 0},  {integers, 1, 0}, {integers, 0.5, 5}, {integers, 2, -10},
    };
    for (const Case& c : cases) {
        std::uint64_t index = 99;
        double re = -1;
        double im = -1;
        EXPECT_TRUE(s.curve(c.curve).findInterpolatedValue(s.section, c.x, index, re, im, false, 0))
            << c.curve << " " << c.x;
        EXPECT_EQ(re, c.value) << c.curve << " " << c.x;
        EXPECT_EQ(im, 0.0);
    }
}

// Levels of logic texts: by class for one bit, by the classes present for wider texts (a
// zero over a one over a middle state); a text of another width is level 0.
TEST(CurveLookup, LogicLevels)
{
    cQuerySection s;
    const unsigned bit = s.section.addVariable(s.type(codes::data_sparse_logic, {}, 1), "b");
    const unsigned bus = s.section.addVariable(s.type(codes::data_sparse_logic_vector, {}, 2), "v");
    const char earlier[] = {'x', '1', 'x'};
    struct Case
    {
        unsigned curve;
        std::string text;
        std::uint64_t index;
        double level;
    };
    const Case cases[] = {
        {bit, "z", 0, 0.5}, {bit, "0", 0, 0},  {bit, "1", 0, 1},  {bit, "x", 2, 1},
        {bit, "x", 0, 0},   {bus, "1z", 0, 1}, {bus, "10", 0, 0}, {bus, "zz", 0, 0.5},
        {bus, "0z", 0, 0},  {bus, "1", 0, 0},  {bit, "10", 0, 0},
    };
    for (const Case& c : cases) {
        double re = -1;
        double im = -1;
        s.curve(c.curve).findExtrapolatedValueLogicToDouble(c.text, c.index, re, im, earlier, 1);
        EXPECT_EQ(re, c.level) << c.text;
        EXPECT_EQ(im, 0.0) << c.text;
    }
}

// Logic curves of the three layouts and a bit of a bus: the state text at x and its level.
TEST(CurveLookup, LogicCurves)
{
    cQuerySection s;
    s.addSweep("x", std::vector<double>{0, 1, 2, 3});
    cRecordBytes own;
    own.add(0.0).add(1.0).add(2.0).text("0z1");
    const unsigned parameterized =
        s.addCurve(s.type(codes::data_double_parameterized_logic, {}, 1), "p", own.bytes, 3);
    cRecordBytes sparse;
    sparse.add(std::uint64_t{0}).add(std::uint64_t{2}).text("10");
    const unsigned positions =
        s.addCurve(s.type(codes::data_sparse_logic, {}, 1), "s", sparse.bytes, 2);
    cRecordBytes interleaved;
    interleaved.add(std::uint64_t{0}).text("1z").add(std::uint64_t{2}).text("10");
    const unsigned records = s.addCurve(s.type(codes::data_interleaved_sparse_logic_vector, {}, 2),
                                        "i", interleaved.bytes, 2);
    cRecordBytes busBytes;
    busBytes.add(0.0).add(2.0).text("1001");
    const unsigned bus = s.addCurve(s.type(codes::data_double_parameterized_logic_vector, {}, 2),
                                    "bus", busBytes.bytes, 2);
    const unsigned bit1 = s.addDerived(s.type(codes::data_double_parameterized_logic, {}, 1),
                                       "bus[1]", bus, derived::conversion_struct_member, 1);
    const unsigned bit5 = s.addDerived(s.type(codes::data_double_parameterized_logic, {}, 1),
                                       "bus[5]", bus, derived::conversion_struct_member, 5);

    struct Case
    {
        unsigned curve;
        double x;
        bool found;
        std::string text;
        double level;
    };
    const Case cases[] = {
        {parameterized, 0.5, true, "0", 0},
        {parameterized, 1.5, true, "z", 0.5},
        {parameterized, 2, true, "1", 1},
        {parameterized, 2.5, false, "", 0},
        {positions, 1, true, "1", 1},
        {positions, 2, true, "0", 0},
        {positions, 2.5, false, "", 0},
        {records, 1, true, "1z", 1},
        {records, 2, true, "10", 0},
        {bit1, 0, true, "0", 0},
        {bit1, 2, true, "1", 1},
        {bit5, 0, false, "", 0},
    };
    for (const Case& c : cases) {
        std::uint64_t index = 0;
        std::string text = "old";
        EXPECT_EQ(
            s.curve(c.curve).findInterpolatedValueLogic(s.section, c.x, index, text, false, 0),
            c.found)
            << c.curve << " " << c.x;
        EXPECT_EQ(text, c.text) << c.curve << " " << c.x;
        index = 0;
        double re = -1;
        double im = -1;
        EXPECT_EQ(s.curve(c.curve).findInterpolatedValue(s.section, c.x, index, re, im, false, 0),
                  c.found)
            << c.curve << " " << c.x;
        if (c.found) {
            EXPECT_EQ(re, c.level) << c.curve << " " << c.x;
        }
    }
}

// Values only at exact samples, also through a derivation's view.
TEST(CurveLookup, CorrespondingValues)
{
    cRamp s;
    const unsigned db =
        s.addDerived(s.type(codes::data_double), "db", s.ramp, derived::conversion_magnitude_db);
    std::uint64_t index = 2;
    double re = -1;
    double im = -1;
    EXPECT_TRUE(s.curve(s.ramp).findCorresponingValue(s.section, 1, index, re, im));
    EXPECT_EQ(re, 10.0);
    EXPECT_EQ(index, 1u);
    re = -1;
    EXPECT_FALSE(s.curve(s.ramp).findCorresponingValue(s.section, 1.5, index, re, im));
    EXPECT_FALSE(s.curve(s.ramp).findCorresponingValue(s.section, 3, index, re, im));
    EXPECT_EQ(re, -1.0);
    EXPECT_TRUE(s.curve(db).findCorresponingValue(s.section, 1, index, re, im));
    EXPECT_DOUBLE_EQ(re, 20.0);
    EXPECT_TRUE(s.curve(db).findCorresponingValue(s.section, 0, 0, 0, 1, 3, index, re, im));
    EXPECT_EQ(re, -300.0);
}

// The closest sample on the sweep axis, on own x values, for a derived curve, and the
// layouts that have none.
TEST(CurveLookup, ClosestSample)
{
    cRamp s;
    const unsigned own = s.addCurve(s.type(codes::data_parameterized_double), "p",
                                    std::vector<double>{0, 5, 10, 1, 2, 3}, 3);
    const unsigned view =
        s.addDerived(s.type(codes::data_double), "m", s.ramp, derived::conversion_magnitude);
    cRecordBytes integerBytes;
    integerBytes.add(0.0).add(std::int32_t{1});
    const unsigned integers =
        s.addCurve(s.type(codes::data_double_parameterized_int32), "i", integerBytes.bytes, 1);
    struct Case
    {
        unsigned curve;
        double x;
        bool found;
        double xFound;
    };
    const Case cases[] = {
        {s.ramp, 1.4, true, 1}, {s.ramp, 1.6, true, 2}, {s.ramp, -3, true, 0},   {own, 7, true, 5},
        {own, 8, true, 10},     {view, 0.4, true, 0},   {integers, 0, false, 0},
    };
    for (const Case& c : cases) {
        std::uint64_t index = 0;
        double xFound = -1;
        EXPECT_EQ(s.curve(c.curve).findClosestXValue(s.section, 0, c.x, index, xFound), c.found)
            << c.curve << " " << c.x;
        if (c.found) {
            EXPECT_EQ(xFound, c.xFound) << c.curve << " " << c.x;
        }
    }
    std::uint64_t index = 0;
    double xFound = 0;
    EXPECT_FALSE(s.curve(s.ramp).findClosestXValue(s.section, 1, 1, index, xFound));
}

// The first sample with a y, and the first sample at or beyond an x (at or below it on a
// falling axis).
TEST(CurveLookup, FirstSamples)
{
    cQuerySection rising;
    rising.addSweep("x", std::vector<double>{1, 2, 3});
    const unsigned r =
        rising.addCurve(rising.type(codes::data_double), "v", std::vector<double>{1, 2, 3});
    const qv3::cCurvePlotVariable& v = rising.curve(r);
    EXPECT_EQ(v.findDoubleValueIndex(rising.section, 2), 1u);
    EXPECT_EQ(v.findDoubleValueIndex(rising.section, 5), 3u);
    EXPECT_EQ(v.findDoubleValueIndex(rising.section, notANumber), 3u);
    EXPECT_EQ(v.findApproxXValueIndex(rising.section, 2.5), 2u);
    EXPECT_EQ(v.findApproxXValueIndex(rising.section, 0), 0u);
    EXPECT_EQ(v.findApproxXValueIndex(rising.section, 4), 3u);

    cQuerySection falling;
    falling.addSweep("x", std::vector<double>{3, 2, 1});
    const unsigned f =
        falling.addCurve(falling.type(codes::data_float), "v", std::vector<float>{5, 6, 7});
    EXPECT_EQ(falling.curve(f).findApproxXValueIndex(falling.section, 2.5), 1u);
    EXPECT_EQ(falling.curve(f).findApproxXValueIndex(falling.section, 0.5), 3u);
    EXPECT_EQ(falling.curve(f).findDoubleValueIndex(falling.section, 7), 2u);

    cQuerySection empty;
    const unsigned e = empty.addCurve(empty.type(codes::data_double), "v", std::vector<double>{});
    EXPECT_EQ(empty.curve(e).findApproxXValueIndex(empty.section, 1), 0u);
}

// Interpolation between two stored samples of real and complex curves; NaN past the last
// pair and for other layouts.
TEST(CurveLookup, InterpolationBetweenSamples)
{
    cRamp s;
    const qv3::cCurvePlotVariable& v = s.curve(s.ramp);
    EXPECT_EQ(v.interpolatedValue(1, 1.5, 1, 2), 15.0);
    EXPECT_EQ(v.interpolatedValue(0, 4, 0, 2), 20.0);
    EXPECT_TRUE(std::isnan(v.interpolatedValue(2, 2.5, 2, 3)));
    const unsigned own =
        s.addCurve(s.type(codes::data_parameterized_float), "p", std::vector<float>{0, 1, 4, 8}, 2);
    EXPECT_EQ(s.curve(own).interpolatedValue(0, 0.25, 0, 1), 5.0);
    const unsigned complex = s.addCurve(s.type(codes::data_float_complex), "c",
                                        std::vector<float_complex>{{0, 10}, {4, 20}});
    EXPECT_EQ(s.curve(complex).interpolatedRealValue(0, 0.5, 0, 1), 2.0);
    EXPECT_EQ(s.curve(complex).interpolatedImagValue(0, 0.5, 0, 1), 15.0);
    EXPECT_EQ(s.curve(complex).interpolatedComplexValue(0, 0.25, 0, 1),
              (std::pair<double, double>(1.0, 12.5)));
    EXPECT_TRUE(std::isnan(v.interpolatedRealValue(0, 0.5, 0, 1)));
    EXPECT_TRUE(std::isnan(s.curve(complex).interpolatedValue(0, 0.5, 0, 1)));
}

// The value of a derived curve at a stored index and between two: the angle in degrees as
// view 7 gives it, dB of 0 as -300, nothing for the real or imaginary part of a real source.
TEST(CurveLookup, DerivedValues)
{
    cQuerySection s;
    const unsigned real = s.addCurve(s.type(codes::data_double), "r", std::vector<double>{0, -4});
    const unsigned complex =
        s.addCurve(s.type(codes::data_double_complex), "c",
                   std::vector<double_complex>{{-1, 0}, {0, -2}, {0, 0}, {3, 4}, {-1, 1}});
    const unsigned single = s.addCurve(s.type(codes::data_float_complex), "f",
                                       std::vector<float_complex>{{0, -2}, {3, 4}});
    const qv3::cCurvePlotVariable reference;
    const double angle = reference.evalFunction(derived::conversion_angle, -1.0, 0.0);
    const double sentinel = 1234;
    struct Case
    {
        derived::complex_data_conversion_type kind;
        unsigned source;
        std::uint64_t index;
        double first;
        double second;
    };
    const Case cases[] = {
        {derived::conversion_magnitude_db, real, 0, -300, sentinel},
        {derived::conversion_magnitude, real, 1, 4, sentinel},
        {derived::conversion_identity, real, 1, -4, sentinel},
        {derived::conversion_angle, real, 1, 0, sentinel},
        {derived::conversion_real, real, 1, sentinel, sentinel},
        {derived::conversion_imaginary, real, 1, sentinel, sentinel},
        {derived::conversion_angle, complex, 0, angle, sentinel},
        {derived::conversion_angle, complex, 1, -90, sentinel},
        {derived::conversion_angle, complex, 2, 0, sentinel},
        {derived::conversion_angle, single, 0, -90, sentinel},
        {derived::conversion_identity, complex, 3, 3, 4},
        {derived::conversion_real, complex, 4, -1, sentinel},
        {derived::conversion_imaginary, complex, 4, 1, sentinel},
        {derived::conversion_magnitude, complex, 3, 5, sentinel},
        {derived::conversion_magnitude_db, single, 1, 20 * std::log10(5.0), sentinel},
        {derived::conversion_magnitude, complex, 5, sentinel, sentinel},
        {derived::conversion_real_imaginary, complex, 3, sentinel, sentinel},
        {derived::conversion_struct_member, complex, 3, sentinel, sentinel},
    };
    for (const Case& c : cases) {
        qv3::cCurvePlotVariable view;
        view.defineDerivation(c.kind, c.source, 0);
        double first = sentinel;
        double second = sentinel;
        view.computeDerivedCurveValue(c.index, s.curve(c.source), first, second);
        EXPECT_DOUBLE_EQ(first, c.first) << c.kind << " " << c.source << " " << c.index;
        EXPECT_EQ(second, c.second) << c.kind << " " << c.source << " " << c.index;
    }

    // Between two samples: the parts are interpolated first, then converted.
    struct Between
    {
        derived::complex_data_conversion_type kind;
        unsigned source;
        std::uint64_t index;
        double x;
        double first;
        double second;
    };
    const Between between[] = {
        {derived::conversion_identity, real, 0, 0.25, -1, sentinel},
        {derived::conversion_magnitude, real, 0, 0.5, 2, sentinel},
        {derived::conversion_magnitude_db, real, 0, 0, -300, sentinel},
        {derived::conversion_real, real, 0, 0.5, sentinel, sentinel},
        {derived::conversion_identity, complex, 2, 0.5, 1.5, 2},
        {derived::conversion_magnitude, complex, 3, 0.5, std::sqrt(7.25), sentinel},
        {derived::conversion_angle, complex, 0, 0.5, std::atan(2.0) * (180 / M_PI), sentinel},
        {derived::conversion_magnitude, complex, 4, 0.5, sentinel, sentinel},
    };
    for (const Between& b : between) {
        qv3::cCurvePlotVariable view;
        view.defineDerivation(b.kind, b.source, 0);
        double first = sentinel;
        double second = sentinel;
        view.computeDerivedInterpolatedCurveValue(b.index, b.x, 0, 1, s.curve(b.source), first,
                                                  second);
        EXPECT_DOUBLE_EQ(first, b.first) << b.kind << " " << b.source << " " << b.x;
        EXPECT_EQ(second, b.second) << b.kind << " " << b.source << " " << b.x;
    }
}

}  // namespace curve_plot_variable_lookup_test
