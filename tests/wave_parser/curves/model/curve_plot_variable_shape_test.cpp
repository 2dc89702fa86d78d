// Shape queries of a curve: monotony codes, logarithmic spacing, periodic repetition and
// constancy over periods, the sampling step, integrals over the section's x axis or the
// own x, generated-axis defaults and the value count of derived curves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "../../support/curve_buffer_access.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace curve_plot_variable_shape_test
{

namespace
{

using namespace qvtest;
using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotDataType;
using qv3::cCurvePlotVariable;
namespace codes = qv3::curvePlotProperties;
namespace units = qv3::curvePlotDataType;
namespace derived = qv3::derivedCurveFunction;

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

const cCurvePlotDataType doubles("v", codes::data_double, units::unit_volt);
const cCurvePlotDataType floats("v", codes::data_float, units::unit_volt);
const cCurvePlotDataType parameterized("v", codes::data_parameterized_double, units::unit_volt);
const cCurvePlotDataType parameterizedFloats("v", codes::data_parameterized_float,
                                             units::unit_volt);
const cCurvePlotDataType complexMatrix("v", codes::data_double_complex_sweep_matrix,
                                       units::unit_volt);

cCurvePlotVariable doubleCurve(const std::vector<double>& values,
                               const cCurvePlotDataType& type = doubles)
{
    cCurvePlotVariable curve(nullptr, &type, "v");
    setValues(curve, values);
    return curve;
}

cCurvePlotVariable floatCurve(const std::vector<float>& values,
                              const cCurvePlotDataType& type = floats)
{
    cCurvePlotVariable curve(nullptr, &type, "v");
    setValues(curve, values);
    return curve;
}

}  // namespace

// Monotony codes of the own x values (or values): the examples of every code, NaN pairs
// that count as neither rise nor fall, layouts without float or double x.
TEST(CurveShape, Monotony)
{
    struct Case
    {
        std::vector<double> values;
        derived::value_monotony_type code;
    };
    for (const Case& c :
         {Case{{1, 2, 2, 3}, derived::monotony_increasing},
          Case{{1, 2, 3}, derived::monotony_strictly_increasing},
          Case{{3, 3, 3}, derived::monotony_constant}, Case{{7}, derived::monotony_constant},
          Case{{1, 3, 2}, derived::monotony_none}, Case{{5, 5, 4}, derived::monotony_decreasing},
          Case{{3, 2, 1}, derived::monotony_strictly_decreasing},
          Case{{5, notANumber, 4}, derived::monotony_constant},
          Case{{1, 2, notANumber, 0}, derived::monotony_strictly_increasing}}) {
        cCurvePlotVariable d = doubleCurve(c.values);
        EXPECT_EQ(d.computeMonotonyType(), c.code);
        EXPECT_EQ(d.mMonotony, c.code);
        std::vector<float> asFloats(c.values.begin(), c.values.end());
        EXPECT_EQ(floatCurve(asFloats).computeMonotonyType(), c.code);
    }
    // Parameterized curves classify their x block, not their y values.
    cCurvePlotVariable p = doubleCurve({3, 2, 1, 1, 5, 9}, parameterized);
    p.setSize(3);
    EXPECT_EQ(p.computeMonotonyType(), derived::monotony_strictly_decreasing);
    EXPECT_EQ(doubleCurve({1, 2, 3, 4}, complexMatrix).computeMonotonyType(),
              derived::monotony_none);
    cCurvePlotVariable untyped;
    EXPECT_EQ(untyped.computeMonotonyType(), derived::monotony_none);
    // A count without values leaves the code undetermined.
    cCurvePlotVariable unloaded(nullptr, &doubles, "v");
    unloaded.nbOfValues = 3;
    EXPECT_EQ(unloaded.computeMonotonyType(), derived::monotony_undetermined);

    // Stored codes are kept until they are asked for again.
    cCurvePlotVariable kept = doubleCurve({1, 2});
    kept.mMonotony = derived::monotony_decreasing;
    EXPECT_EQ(kept.computeMonotonyTypeIfNecessary(), derived::monotony_decreasing);
    kept.mMonotony = derived::monotony_undetermined;
    EXPECT_TRUE(kept.checkIsNotMonotone());
    EXPECT_EQ(kept.computeMonotonyTypeIfNecessary(), derived::monotony_strictly_increasing);
    EXPECT_FALSE(kept.checkIsNotMonotone());

    // The code of the x axis a curve uses in its section.
    cCurvePlotDataSection section("s", nullptr, 1);
    section.mSweepVariables.emplace_back(nullptr, &doubles, "x", 0);
    section.mSweepVariables[0].mMonotony = derived::monotony_constant;
    EXPECT_EQ(kept.getMonotonyType(section, 0), derived::monotony_constant);
    EXPECT_EQ(kept.getMonotonyType(section, 1), derived::monotony_undetermined);
    EXPECT_EQ(p.getMonotonyType(section, 0), derived::monotony_strictly_decreasing);
}

// Logarithmic axes: positive values over at least a decade with equal steps in log10.
TEST(CurveShape, LogarithmicScale)
{
    struct Case
    {
        std::vector<double> values;
        bool result;
    };
    for (const Case& c :
         {Case{{1, 10, 100, 1000}, true}, Case{{1, 2, 3}, false}, Case{{1, 10, 100, 500}, false},
          Case{{0, 10, 100}, false}, Case{{1, 10}, false}, Case{{1e-3, 1e-2, 1e-1, 1}, true}}) {
        EXPECT_EQ(doubleCurve(c.values).checkForLogarithmicScale(), c.result);
        std::vector<float> asFloats(c.values.begin(), c.values.end());
        EXPECT_EQ(floatCurve(asFloats).checkForLogarithmicScale(), c.result);
    }
    EXPECT_FALSE(doubleCurve({1, 10, 100, 1000}, complexMatrix).checkForLogarithmicScale());
}

// Periodic repetition of a flat column, and constancy of another column over each period.
TEST(CurveShape, PeriodsAndConstancy)
{
    struct Periodic
    {
        std::vector<double> values;
        bool result;
        std::uint64_t period, periods;
    };
    for (const Periodic& c :
         {Periodic{{0, 1, 2, 0, 1, 2}, true, 3, 2}, Periodic{{0, 1, 2, 0, 1}, false, 3, 1},
          Periodic{{0, 1, 2, 0, 5, 2}, false, 3, 0}, Periodic{{1, 1, 1, 1}, true, 1, 4},
          Periodic{{0, 1, 2}, false, 3, 1}, Periodic{{4}, false, 1, 1}, Periodic{{}, false, 0, 0},
          Periodic{{notANumber, 1, notANumber}, false, 3, 1}}) {
        std::uint64_t period = 99;
        std::uint64_t periods = 99;
        cCurvePlotVariable curve = doubleCurve(c.values);
        if (c.values.empty())
            curve.setSize(0);
        EXPECT_EQ(curve.checkIsPeriodic(period, periods), c.result);
        EXPECT_EQ(period, c.period);
        EXPECT_EQ(periods, c.periods);
    }
    std::uint64_t period = 99;
    std::uint64_t periods = 99;
    EXPECT_FALSE(floatCurve({0, 1, 0, 1}).checkIsPeriodic(period, periods));  // doubles only
    EXPECT_EQ(period, 0u);

    struct Constant
    {
        std::vector<double> values;
        std::uint64_t period;
        bool result;
        std::uint64_t distinct;
    };
    for (const Constant& c :
         {Constant{{5, 5, 5, 7, 7, 7}, 3, true, 2}, Constant{{5, 5, 5, 5, 5, 5}, 3, true, 1},
          Constant{{5, 5, 6, 7, 7, 7}, 3, false, 0}, Constant{{5, 5, 5, 7, 7}, 3, false, 0},
          Constant{{5, 5}, 1, false, 0}, Constant{{5, 5}, 0, false, 0}}) {
        std::uint64_t distinct = 99;
        EXPECT_EQ(doubleCurve(c.values).checkIsConstantOverPeriod(c.period, distinct), c.result);
        EXPECT_EQ(distinct, c.distinct);
        std::vector<float> asFloats(c.values.begin(), c.values.end());
        EXPECT_EQ(floatCurve(asFloats).checkIsConstantOverPeriod(c.period, distinct), c.result);
    }
    std::uint64_t distinct = 99;
    cCurvePlotVariable empty(nullptr, &doubles, "v");
    empty.resize(4);
    EXPECT_TRUE(empty.checkIsConstantOverPeriod(2, distinct));
    EXPECT_EQ(distinct, 0u);
}

// The sampling step: the first difference, the last one on a falling axis; steps that are
// not above 0 give nothing; derived curves answer for their source.
TEST(CurveShape, SamplingStep)
{
    cCurvePlotDataSection section("s", nullptr, 1);
    section.mVariables.push_back(doubleCurve({0, 0.5, 1}));
    cCurvePlotVariable falling = doubleCurve({10, 5, 0});
    falling.mMonotony = derived::monotony_strictly_decreasing;
    section.mVariables.push_back(falling);
    section.mVariables.push_back(doubleCurve({1, 1, 2}));
    cCurvePlotVariable p = floatCurve({0, 0.25f, 7, 8}, parameterizedFloats);
    p.setSize(2);
    section.mVariables.push_back(p);
    cCurvePlotVariable view(nullptr, &doubles, "view");
    view.defineDerivation(derived::conversion_real, 1, 0);
    section.mVariables.push_back(view);
    view.defineDerivation(derived::conversion_real, 9, 0);
    section.mVariables.push_back(view);
    section.mVariables.push_back(doubleCurve({5}));
    section.mVariables.push_back(doubleCurve({0, 1}, complexMatrix));

    const std::vector<double> expected{0.5, 5,          notANumber, 0.25,
                                       5,   notANumber, notANumber, notANumber};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        double step = -1;
        const bool found = section.mVariables[i].estimateSamplingFrequency(section, step);
        EXPECT_EQ(found, !std::isnan(expected[i])) << i;
        EXPECT_EQ(step, found ? expected[i] : -1) << i;
    }
}

// Trapezoid integrals over x of the first sweep variable (as many samples as both hold),
// the absolute one splitting at zero crossings, and over the own x of parameterized
// curves (absolute form only).
TEST(CurveShape, Integrals)
{
    cCurvePlotDataSection none("n", nullptr, 1);
    cCurvePlotDataSection section("s", nullptr, 2);
    section.mSweepVariables.emplace_back(nullptr, &doubles, "x", 0);
    setValues(section.mSweepVariables[0], std::vector<double>{0, 3});
    cCurvePlotDataSection floatX("f", nullptr, 3);
    floatX.mSweepVariables.emplace_back(nullptr, &floats, "x", 0);
    setValues(floatX.mSweepVariables[0], std::vector<float>{0, 2});

    EXPECT_EQ(doubleCurve({2, 2}).computeIntegral(section), 6);
    EXPECT_EQ(doubleCurve({2, 2, 100}).computeIntegral(section), 6);  // x holds 2 values
    EXPECT_EQ(doubleCurve({2, 2}).computeIntegral(none), 0);
    EXPECT_EQ(floatCurve({1, -1}).computeIntegral(floatX), 0);
    EXPECT_EQ(floatCurve({1, -1}).computeAbsIntegral(floatX), 1);
    EXPECT_EQ(doubleCurve({1, -1}).computeAbsIntegral(floatX), 1);
    EXPECT_EQ(floatCurve({4, 4}).computeAbsIntegral(section), 12);

    cCurvePlotVariable p = doubleCurve({0, 2, 1, -1}, parameterized);
    p.setSize(2);
    EXPECT_EQ(p.computeAbsIntegral(none), 1);
    EXPECT_EQ(p.computeIntegral(section), 0);
    EXPECT_EQ(doubleCurve({1, 2}, complexMatrix).computeAbsIntegral(section), 0);
    cCurvePlotVariable untyped;
    EXPECT_EQ(untyped.computeIntegral(section), 0);
}

// Generated-axis defaults, and the value count of derived curves.
TEST(CurveShape, GeneratedDefaultsAndDerivedCounts)
{
    struct Case
    {
        bool start, step;
        double expectedStart, expectedStep;
    };
    for (const Case& c : {Case{true, true, 5, 0.25}, Case{true, false, 0, 1},
                          Case{false, true, 0, 1}, Case{false, false, 0, 1}}) {
        qv3::cCurvePlotProperties properties;
        if (c.start)
            properties.addProperty(codes::property_x_start, 5.0);
        if (c.step)
            properties.addProperty(codes::property_x_step, 0.25);
        cCurvePlotVariable curve;
        curve.mProperties = &properties;
        double start = -1;
        double step = -1;
        curve.getXStartAndStepOrDefault(start, step);
        EXPECT_EQ(start, c.expectedStart);
        EXPECT_EQ(step, c.expectedStep);
    }

    cCurvePlotDataSection section("s", nullptr, 1);
    section.mVariables.push_back(doubleCurve({1, 2, 3}));
    cCurvePlotVariable view = doubleCurve({1});
    view.defineDerivation(derived::conversion_real, 0, 0);
    EXPECT_EQ(view.getNbOfValuesForDerivedVariable(section), 3u);
    view.defineDerivation(derived::conversion_real, 4, 0);
    EXPECT_EQ(view.getNbOfValuesForDerivedVariable(section), 1u);
}

}  // namespace curve_plot_variable_shape_test
