// The eye-diagram analysis end to end on signals whose physics is known
// (eye_diagram_reference.py): NRZ and PAM4 bit sequences with linear ramps centred on the
// bit boundaries and Gaussian noise. Levels, crossings and rise and fall times must come out
// as built, and the bit interval must be found from a wrong guess.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eye_diagram_test_support.h"

namespace eye_diagram_physics_test
{

using eyeDiagramTest::cEyeOwner;
using eyeDiagramTest::cEyeSignal;
using eyeDiagramTest::eyeSignal;

namespace
{

// The distance of t from the nearest multiple of period.
double eyePhysicsOffGrid(double t, double period)
{
    return std::fabs(t - period * std::round(t / period));
}

}  // namespace

// Noise-free NRZ with ramps of 0.25 T: levels 0 and 1, every crossing at a ramp midpoint
// (a bit boundary), rise and fall times of 0.25 T for every edge, in period mode 1 and with
// the interval found in mode 0.
TEST(EyeDiagramPhysics, CleanNrz)
{
    const cEyeSignal& signal = eyeSignal("nrz_clean");
    const double T = signal.number("period");
    for (const unsigned mode : {1u, 0u}) {
        SCOPED_TRACE(mode);
        cEyeOwner owner(400, 240, T, mode);
        ASSERT_TRUE(owner.run(std::vector{signal.curve()})) << owner.message;
        const qv3::cEyeDiagramCurveData& r = owner.record;
        const double row = 1 / owner.options.getScaleY();
        const double column = 1 / owner.options.getScaleX();
        ASSERT_EQ(r.levels.size(), 2u);
        EXPECT_NEAR(r.levels[0], 0.0, row);
        EXPECT_NEAR(r.levels[1], 1.0, row);
        ASSERT_EQ(r.crossingAmplitudes.size(), 1u);
        EXPECT_NEAR(r.crossingAmplitudes[0], 0.5, 2 * row);
        ASSERT_FALSE(r.crossingTimes.empty());
        for (const double t : r.crossingTimes)
            EXPECT_LE(eyePhysicsOffGrid(t, T), column) << t;
        const qv3::eyeDiagramCurveData::cCurve& c = r.curves[0];
        for (const double time : {c.averageRiseTime, c.minRiseTime, c.maxRiseTime,
                                  c.averageFallTime, c.minFallTime, c.maxFallTime})
            EXPECT_NEAR(time, 0.25 * T, 1e-6 * T);
        EXPECT_NEAR(owner.options.getTimeInterval(), T, 1e-9 * T);
    }
}

// Gaussian noise of sigma 0.02: the levels within a row, the crossings within a column, the
// rise and fall times near 0.25 T on average. The level sigmas are those of the drawn trace:
// a straight line between two independent samples has, over its length, 2/3 of their
// variance.
TEST(EyeDiagramPhysics, NoisyNrz)
{
    const cEyeSignal& signal = eyeSignal("nrz_noisy");
    const double T = signal.number("period");
    const double sigma = signal.number("sigma");
    cEyeOwner owner(400, 240, T, 1);
    ASSERT_TRUE(owner.run(std::vector{signal.curve()})) << owner.message;
    const qv3::cEyeDiagramCurveData& r = owner.record;
    const double row = 1 / owner.options.getScaleY();
    ASSERT_EQ(r.levels.size(), 2u);
    EXPECT_NEAR(r.levels[0], 0.0, row);
    EXPECT_NEAR(r.levels[1], 1.0, row);
    ASSERT_EQ(r.levelSigmas.size(), 2u);
    for (const double s : r.levelSigmas)
        EXPECT_NEAR(s, sigma * std::sqrt(2.0 / 3), 0.1 * sigma);
    ASSERT_FALSE(r.crossingTimes.empty());
    for (const double t : r.crossingTimes)
        EXPECT_LE(eyePhysicsOffGrid(t, T), 1 / owner.options.getScaleX()) << t;
    const qv3::eyeDiagramCurveData::cCurve& c = r.curves[0];
    EXPECT_NEAR(c.averageRiseTime, 0.25 * T, 0.02 * T);
    EXPECT_NEAR(c.averageFallTime, 0.25 * T, 0.02 * T);
    EXPECT_LT(c.minRiseTime, c.maxRiseTime);
}

// Four levels at 2,000 and at 8,000 symbols alike: the levels are told apart by gaps relative
// to the density, not by a fixed density that more data never falls below. On a plot 120
// rows high the gaps between the levels are about 25 empty rows, which a density of a fixed
// 0.05 needs only while the cells stay small (2,000 symbols).
TEST(EyeDiagramPhysics, Pam4LevelsAtAnyLength)
{
    for (const char* name : {"pam4_2000", "pam4_8000"}) {
        SCOPED_TRACE(name);
        const cEyeSignal& signal = eyeSignal(name);
        const double T = signal.number("period");
        cEyeOwner owner(400, 120, T, 1);
        ASSERT_TRUE(owner.run(std::vector{signal.curve()})) << owner.message;
        const std::vector<double> expected = signal.levels();
        const double row = 1 / owner.options.getScaleY();
        ASSERT_EQ(owner.record.levels.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_NEAR(owner.record.levels[k], expected[k], row) << k;
        ASSERT_EQ(owner.record.crossingAmplitudes.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(owner.record.crossingAmplitudes[k], (expected[k] + expected[k + 1]) / 2,
                        0.25)
                << k;
    }
}

// A guess 10 % high or 20 % low on the 2,000-bit PRBS at 40 samples per bit is corrected to
// the bit interval.
TEST(EyeDiagramPhysics, BitIntervalFromWrongGuess)
{
    for (const char* name : {"nrz_clean", "nrz_noisy"}) {
        const cEyeSignal& signal = eyeSignal(name);
        const double T = signal.number("period");
        for (const double guess : {1.1 * T, 0.8 * T}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(guess / T));
            qv3::cEyeDiagramAnalysisOptions options;
            options.setTimeInterval(guess);
            qv3::cEyeDiagramCurveData record;
            qv3::cEyeDiagramAnalysis analysis(options, record);
            ASSERT_TRUE(analysis.autoCorrectTimeIntervalUntilStable(
                signal.x.data(), signal.y.data(), 1, static_cast<unsigned>(signal.x.size()), 0.0,
                1.0))
                << analysis.message;
            EXPECT_NEAR(record.timeInterval, T, 1e-5 * T);
        }
    }
}

}  // namespace eye_diagram_physics_test
