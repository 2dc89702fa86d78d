// Distance, crossing and gradient queries of curves: the window tests on rising and falling
// axes, distances in plotted coordinates, names of enumeration and logic states, crossings by
// inverse interpolation, and gradients of real, complex, enumerated and logic curves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "curve_query_fixture.h"
#include "wave_parser/curves/model/post_process_curve_description.h"

namespace curve_plot_variable_distance_test
{

namespace
{

using namespace qvtest;
using qv3::double_complex;
namespace codes = qv3::curvePlotProperties;
namespace derived = qv3::derivedCurveFunction;

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double noDistance = 1e300;
constexpr auto own = derived::conversion_own_values;

}  // namespace

// A point farther than the window beyond the x range: false with the index on the nearer
// end, mirrored on a falling axis; the crossing query applies the same test.
TEST(CurveDistance, WindowTests)
{
    struct Case
    {
        std::vector<double> x;
        double pointX;
        bool found;
        std::uint64_t index;
    };
    const Case cases[] = {
        {{0, 1, 2}, -5, false, 0}, {{0, 1, 2}, 7, false, 2},   {{2, 1, 0}, -5, false, 2},
        {{2, 1, 0}, 7, false, 0},  {{0, 1, 2}, -0.5, true, 0}, {{0, 1, 2}, 2.9, true, 1},
    };
    for (const Case& c : cases) {
        cQuerySection s;
        s.addSweep("x", c.x);
        const unsigned v =
            s.addCurve(s.type(codes::data_double), "v", std::vector<double>{0, 1, 2});
        std::uint64_t index = 1;
        double distance = -1;
        double xFound = 0;
        double yFound = 0;
        std::string text = "old";
        EXPECT_EQ(s.curve(v).computeDistanceToValue(s.section, c.pointX, 0, index, distance, xFound,
                                                    yFound, text, own, 1, 1, false, false, 0),
                  c.found)
            << c.pointX;
        EXPECT_EQ(text, "");
        if (!c.found) {
            EXPECT_EQ(index, c.index) << c.pointX;
            EXPECT_EQ(distance, -1.0);
        }
        index = 1;
        EXPECT_EQ(s.curve(v).findClosestXValueForGivenY(s.section, c.pointX, 0.5, index, distance,
                                                        xFound, own, 1, false, false, 0, text),
                  c.found)
            << c.pointX;
        if (!c.found) {
            EXPECT_EQ(index, c.index) << c.pointX;
        }
    }

    // In log10 x: 0.7 is less than 0.2 decades left of 1, so the window of 0.2 reaches.
    cQuerySection log;
    log.addSweep("f", std::vector<double>{1, 10, 100});
    const unsigned l =
        log.addCurve(log.type(codes::data_double), "v", std::vector<double>{0, 1, 2});
    std::uint64_t index = 2;
    double distance = 0;
    double xFound = 0;
    double yFound = 0;
    std::string text;
    EXPECT_TRUE(log.curve(l).computeDistanceToValue(log.section, 0.7, 0, index, distance, xFound,
                                                    yFound, text, own, 1, 0.2, false, true, 1e-30));
    EXPECT_NEAR(distance, -std::log10(0.7), 1e-12);
    EXPECT_FALSE(log.curve(l).computeDistanceToValue(log.section, 0.5, 0, index, distance, xFound,
                                                     yFound, text, own, 1, 0.2, false, true,
                                                     1e-30));
    EXPECT_EQ(index, 0u);
}

// Distances in plotted coordinates on real, complex and cut curves: y scaled, segments or
// samples only, nothing in the window.
TEST(CurveDistance, Distances)
{
    cQuerySection s;
    s.addSweep("x", std::vector<double>{0, 1, 2});
    const unsigned v = s.addCurve(s.type(codes::data_double), "v", std::vector<double>{0, 10, 20});
    const unsigned c = s.addCurve(s.type(codes::data_double_complex), "c",
                                  std::vector<double_complex>{{3, 4}, {6, 8}, {0, 0}});
    struct Case
    {
        unsigned curve;
        double x;
        double y;
        derived::complex_data_conversion_type view;
        double yScale;
        double window;
        bool pointsOnly;
        double distance;
        double xFound;
        double yFound;
    };
    const Case cases[] = {
        {v, 1, 10, own, 1, 1, false, 0, 1, 10},
        {v, 1, 12, own, 2, 0.5, true, 4, 1, 20},
        {v, 1, 12, own, 2, 1, false, 4 / std::sqrt(401.0), 1 + 80 / 401.0, 20 + 1600 / 401.0},
        {v, 0.5, 5, own, 1, 1, false, 0, 0.5, 5},
        {v, 0.5, 5, own, 1, 1, true, std::sqrt(25.25), 0, 0},
        {c, 1, 10, derived::conversion_magnitude, 1, 1, false, 0, 1, 10},
        {c, 0, 4, derived::conversion_imaginary, 1, 0.5, true, 0, 0, 4},
    };
    for (const Case& k : cases) {
        std::uint64_t index = 0;
        double distance = -1;
        double xFound = 0;
        double yFound = 0;
        std::string text;
        EXPECT_TRUE(s.curve(k.curve).computeDistanceToValue(s.section, k.x, k.y, index, distance,
                                                            xFound, yFound, text, k.view, k.yScale,
                                                            k.window, k.pointsOnly, false, 0))
            << k.x << " " << k.y;
        EXPECT_DOUBLE_EQ(distance, k.distance) << k.x << " " << k.y;
        if (k.distance != noDistance) {
            EXPECT_DOUBLE_EQ(xFound, k.xFound) << k.x << " " << k.y;
            EXPECT_DOUBLE_EQ(yFound, k.yFound) << k.x << " " << k.y;
        }
    }

    // The cut (temp = 1) of a sweep matrix.
    cQuerySection m;
    m.addSweep("temp", std::vector<double>{0, 1});
    m.addSweep("time", std::vector<double>{0, 1, 2});
    const unsigned w =
        m.addCurve(m.type(codes::data_double), "w", std::vector<double>{0, 1, 2, 10, 11, 12});
    std::uint64_t index = 0;
    double distance = 0;
    double xFound = 0;
    double yFound = 0;
    std::string text;
    EXPECT_TRUE(m.curve(w).computeDistanceToValue(m.section, 1, 11, 1, 3, 1, 3, index, distance,
                                                  xFound, yFound, text, own, 1, 1, true, false, 0));
    EXPECT_EQ(distance, 0.0);
    EXPECT_EQ(xFound, 1.0);
    EXPECT_EQ(yFound, 11.0);
}

// Enumerated and logic curves: the distance to their level steps and the name or state at
// the closest position.
TEST(CurveDistance, EnumerationAndLogicTexts)
{
    cQuerySection s;
    s.addSweep("x", std::vector<double>{0, 1, 2, 3});
    const auto* names = s.enumType(codes::data_discrete, {"lo", "mid", "hi", "off"});
    const unsigned bytes = s.addCurve(names, "d", std::vector<unsigned char>{0, 2, 1, 1});
    cRecordBytes records;
    records.add(std::uint64_t{0}).add(std::uint8_t{1}).add(std::uint64_t{2}).add(std::uint8_t{3});
    const unsigned sparse =
        s.addCurve(s.enumType(codes::data_interleaved_sparse_discrete, {"lo", "mid", "hi", "off"}),
                   "e", records.bytes, 2);
    cRecordBytes ownX;
    ownX.add(0.0).add(1.0).add(2.0).add(3.0).text("01z1");
    const unsigned logic =
        s.addCurve(s.type(codes::data_double_parameterized_logic, {}, 1), "l", ownX.bytes, 4);
    cRecordBytes busBytes;
    busBytes.add(0.0).add(2.0).text("0110");
    const unsigned bus = s.addCurve(s.type(codes::data_double_parameterized_logic_vector, {}, 2),
                                    "bus", busBytes.bytes, 2);
    const unsigned bit = s.addDerived(s.type(codes::data_double_parameterized_logic, {}, 1),
                                      "bus[0]", bus, derived::conversion_struct_member, 0);
    struct Case
    {
        unsigned curve;
        double x;
        double y;
        std::string text;
        double distance;
    };
    const Case cases[] = {
        {bytes, 1.5, 2, "hi", 0},     {bytes, 2.5, 1.2, "mid", 0.2}, {sparse, 1, 1, "mid", 0},
        {sparse, 2.5, 3, "off", 0.5}, {logic, 2.5, 0.5, "z", 0},     {logic, 0.5, 0, "0", 0},
        {bit, 1, 0, "0", 0},          {bit, 2.5, 1, "1", 0.5},
    };
    for (const Case& c : cases) {
        std::uint64_t index = 0;
        double distance = -1;
        double xFound = 0;
        double yFound = 0;
        std::string text;
        EXPECT_TRUE(s.curve(c.curve).computeDistanceToValue(
            s.section, c.x, c.y, index, distance, xFound, yFound, text,
            derived::conversion_own_values, 1, 0.6, false, false, 0))
            << c.curve << " " << c.x;
        EXPECT_EQ(text, c.text) << c.curve << " " << c.x;
        EXPECT_NEAR(distance, c.distance, 1e-12) << c.curve << " " << c.x;
    }
}

// The x near a given x where the curve reaches a level: inverse interpolation on segments,
// exact samples only with pointsOnly, the middle of a level segment, logic edges.
TEST(CurveDistance, Crossings)
{
    cQuerySection s;
    s.addSweep("x", std::vector<double>{0, 1, 2, 3});
    const unsigned v =
        s.addCurve(s.type(codes::data_double), "v", std::vector<double>{0, 10, 20, 20});
    cRecordBytes ownX;
    ownX.add(0.0).add(1.0).add(2.0).text("011");
    const unsigned logic =
        s.addCurve(s.type(codes::data_double_parameterized_logic, {}, 1), "l", ownX.bytes, 3);
    struct Case
    {
        unsigned curve;
        double x;
        double level;
        bool pointsOnly;
        double distance;
        double xFound;
    };
    const Case cases[] = {
        {v, 0, 15, false, 1.5, 1.5},      {v, 2, 5, false, 1.5, 0.5},
        {v, 0, 10, true, 1, 1},           {v, 0, 15, true, noDistance, 0},
        {v, 3, 20, false, 0.5, 2.5},      {v, 0.4, 25, false, noDistance, 0},
        {logic, 0.8, 0.5, false, 0.2, 1},
    };
    for (const Case& c : cases) {
        std::uint64_t index = 0;
        double distance = -1;
        double xFound = -1;
        std::string text;
        EXPECT_TRUE(s.curve(c.curve).findClosestXValueForGivenY(
            s.section, c.x, c.level, index, distance, xFound, own, 3, c.pointsOnly, false, 0, text))
            << c.x << " " << c.level;
        EXPECT_DOUBLE_EQ(distance, c.distance) << c.x << " " << c.level;
        if (c.distance != noDistance) {
            EXPECT_DOUBLE_EQ(xFound, c.xFound) << c.x << " " << c.level;
        }
    }
}

// Gradients: the slope of real curves and of complex ones through a view, a vertical step,
// the levels enumerated and logic curves hold, and x outside the range.
TEST(CurveDistance, Gradients)
{
    cQuerySection s;
    s.addSweep("x", std::vector<double>{0, 1, 2, 3});
    const unsigned v =
        s.addCurve(s.type(codes::data_double), "v", std::vector<double>{0, 10, 30, 30});
    const unsigned c = s.addCurve(s.type(codes::data_double_complex), "c",
                                  std::vector<double_complex>{{0, 0}, {2, 4}, {4, 8}, {6, 12}});
    const unsigned e = s.addCurve(s.enumType(codes::data_discrete, {"a", "b", "c"}), "e",
                                  std::vector<unsigned char>{0, 2, 2, 1});
    cRecordBytes ownX;
    ownX.add(0.0).add(1.0).add(2.0).add(3.0).text("1z01");
    const unsigned logic =
        s.addCurve(s.type(codes::data_double_parameterized_logic, {}, 1), "l", ownX.bytes, 4);

    cQuerySection step;
    step.addSweep("x", std::vector<double>{0, 1, 1, 2});
    const unsigned vertical =
        step.addCurve(step.type(codes::data_double), "v", std::vector<double>{0, 0, 10, 10});

    struct Case
    {
        cQuerySection* section;
        unsigned curve;
        double x;
        double levelReal;
        double levelImaginary;
        derived::complex_data_conversion_type view;
        bool found;
        double real;
        double imaginary;
    };
    const Case cases[] = {
        {&s, v, 0.5, 5, 0, own, true, 10, 0},
        {&s, v, 1.5, 20, 0, own, true, 20, 0},
        {&s, c, 0.5, 1, 2, own, true, 2, 4},
        {&s, c, 0.5, 0, 0, derived::conversion_imaginary, true, 4, 0},
        {&s, v, 3.5, 0, 0, own, false, 0, 0},
        {&s, e, 1.5, 2, 0, own, true, 0, 0},
        {&s, e, 1.5, 2.5, 0, own, true, infinity, 0},
        {&s, e, 1.5, 1.0 + 1e-16, 0, own, true, 0, 0},
        {&s, e, 1.5, 0, 0, own, true, 0, 0},
        {&s, logic, 1.5, 0.5, 0, own, true, 0, 0},
        {&s, logic, 0.5, 0.5, 0, own, true, infinity, 0},
        {&s, logic, 0.5, 1, 0, own, true, 0, 0},
        {&s, logic, 2.5, 0.3, 0, own, true, infinity, 0},
        {&step, vertical, 1, 5, 0, own, true, infinity, 0},
    };
    for (const Case& k : cases) {
        std::uint64_t index = 0;
        double real = -1;
        double imaginary = -1;
        EXPECT_EQ(k.section->curve(k.curve).computeExtrapolatedGradient(
                      k.section->section, k.x, k.levelReal, k.levelImaginary, 0, 0, 1, 4, index,
                      real, imaginary, k.view),
                  k.found)
            << k.curve << " " << k.x << " " << k.levelReal;
        if (k.found) {
            EXPECT_EQ(real, k.real) << k.curve << " " << k.x << " " << k.levelReal;
            EXPECT_EQ(imaginary, k.imaginary) << k.curve << " " << k.x << " " << k.levelReal;
        }
    }
}

// Gradients through a curve reference: the reference's section, x-axis sweep variable and
// sweep-matrix cut (the whole curve when the cut no longer fits), derived views read from
// the source, and an unresolved reference.
TEST(CurveDistance, GradientThroughReference)
{
    using qv3::cPostProcessCurveDescription;
    // A sweep matrix: vdd {1, 2} by time {0, 1, 2, 3}, time varying fastest.
    cQuerySection m;
    m.addSweep("vdd", std::vector<double>{1, 2});
    m.addSweep("time", std::vector<double>{0, 1, 2, 3});
    const unsigned v = m.addCurve(m.type(codes::data_double_sweep_matrix), "v",
                                  std::vector<double>{0, 10, 30, 30, 0, 5, 5, 20});
    // A plain curve and a magnitude view of a complex one.
    cQuerySection p;
    p.addSweep("time", std::vector<double>{0, 1, 2, 3});
    const unsigned plain =
        p.addCurve(p.type(codes::data_double), "w", std::vector<double>{0, 2, 6, 12});
    const unsigned c = p.addCurve(p.type(codes::data_double_complex), "c",
                                  std::vector<double_complex>{{0, 0}, {3, 4}, {6, 8}, {9, 12}});
    const unsigned magnitude =
        p.addDerived(p.type(codes::data_double), "mag(c)", c, derived::conversion_magnitude);
    // A view of a view: its source is asked once, and reads itself as it is (it would
    // otherwise ask itself for ever).
    const unsigned realPart =
        p.addDerived(p.type(codes::data_double), "re(c)", c, derived::conversion_real);
    const unsigned chain =
        p.addDerived(p.type(codes::data_double), "re(re(c))", realPart, derived::conversion_real);

    const auto reference = [](cQuerySection& s, unsigned curve, std::vector<unsigned> sweeps,
                              std::vector<unsigned> matrix) {
        cPostProcessCurveDescription r(&s.section, curve);
        r.initForSweepMatrix(sweeps, matrix);
        return r;
    };
    const struct
    {
        const char* what;
        cPostProcessCurveDescription reference;
        double x;
        derived::complex_data_conversion_type view;
        // What the reference stands for: the curve asked, sweep index, cut and view.
        unsigned asked;
        unsigned sweepIndex;
        std::uint64_t start, stride, count;
        derived::complex_data_conversion_type askedView;
        double real, imaginary;
    } cases[] = {
        {"cut vdd = 2 over time", reference(m, v, {0, 1}, {1, 0}), 2.5, own, v, 1, 4, 1, 4, own, 15,
         0},
        {"cut time = 2 over vdd", reference(m, v, {1, 0}, {0, 2}), 1.5, own, v, 0, 2, 4, 2, own,
         -25, 0},
        {"cut out of range: whole curve", reference(m, v, {0, 1}, {5, 0}), 1.5, own, v, 1, 0, 1, 8,
         own, 20, 0},
        {"plain curve", reference(p, plain, {}, {}), 2.5, own, plain, 0, 0, 1, 4, own, 6, 0},
        {"complex curve", reference(p, c, {}, {}), 0.5, own, c, 0, 0, 1, 4, own, 3, 4},
        {"view 0 of a derived curve", reference(p, magnitude, {}, {}), 1.5, own, c, 0, 0, 1, 4,
         derived::conversion_magnitude, 5, 0},
        {"view 3 of a derived curve", reference(p, magnitude, {}, {}), 1.5,
         derived::conversion_real, c, 0, 0, 1, 4, derived::conversion_magnitude, 5, 0},
        {"view 4 of a derived curve", reference(p, magnitude, {}, {}), 1.5,
         derived::conversion_imaginary, magnitude, 0, 0, 1, 4, derived::conversion_imaginary, 4, 0},
        {"chain of derivations", reference(p, chain, {}, {}), 1.5, own, realPart, 0, 0, 1, 4,
         derived::conversion_real, 3, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        qv3::cCurvePlotDataSection& section = *k.reference.section;
        const qv3::cCurvePlotVariable& curve = k.reference.curve();
        std::uint64_t index = 0;
        double real = -1;
        double imaginary = -1;
        ASSERT_TRUE(curve.computeInterpolatedGradient(k.reference, k.x, 0.5, 0, index, real,
                                                      imaginary, k.view));
        EXPECT_DOUBLE_EQ(real, k.real);
        EXPECT_DOUBLE_EQ(imaginary, k.imaginary);
        std::uint64_t directIndex = 0;
        double directReal = -1;
        double directImaginary = -1;
        ASSERT_TRUE(section.mVariables[k.asked].computeExtrapolatedGradient(
            section, k.x, 0.5, 0, k.sweepIndex, k.start, k.stride, k.count, directIndex, directReal,
            directImaginary, k.askedView));
        EXPECT_EQ(real, directReal);
        EXPECT_EQ(imaginary, directImaginary);
        EXPECT_EQ(index, directIndex);
    }

    // Unresolved references: false, outputs unchanged.
    for (const cPostProcessCurveDescription& none :
         {cPostProcessCurveDescription(), cPostProcessCurveDescription(&p.section, 9)}) {
        std::uint64_t index = 7;
        double real = -1;
        double imaginary = -1;
        EXPECT_FALSE(p.curve(plain).computeInterpolatedGradient(none, 1.5, 0, 0, index, real,
                                                                imaginary, own));
        EXPECT_EQ(index, 7u);
        EXPECT_EQ(real, -1.0);
        EXPECT_EQ(imaginary, -1.0);
    }
}

}  // namespace curve_plot_variable_distance_test
