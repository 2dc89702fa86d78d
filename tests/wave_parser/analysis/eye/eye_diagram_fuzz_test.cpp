// A fuzz loop over the eye-diagram analysis: options with bins, scales, offsets, bit
// intervals, shown intervals, modes and percentages at 0, negative, NaN and huge values, and
// curves of 0 to 3 samples or longer ones with NaN gaps, spikes to 1e300, infinities and
// repeated or receding x. Every operation answers true or false with one of its fixed
// messages and leaves a grid of finite, non-negative cells. Run it in the QV_SANITIZE build
// (add -fsanitize=float-cast-overflow, which GCC leaves out of "undefined") to see undefined
// behaviour:
//   build-asan/tests/wave_parser/test_wave_parser --gtest_filter='EyeDiagramFuzz.*'
#include "wave_parser/analysis/eye/eye_diagram_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace eye_diagram_fuzz_test
{

using qv3::cEyeDiagramAnalysis;
using qv3::cEyeDiagramAnalysisOptions;
using qv3::cEyeDiagramCurveData;

namespace
{

class cEyeFuzzRandom
{
public:
    explicit cEyeFuzzRandom(std::uint64_t seed) : state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    unsigned below(unsigned n) { return static_cast<unsigned>(next() % n); }
    double uniform(double lo, double hi)
    {
        return lo + (hi - lo) * static_cast<double>(next() >> 11) * 0x1p-53;
    }
    bool chance(unsigned percent) { return below(100) < percent; }
    template <typename T>
    T pick(std::initializer_list<T> values)
    {
        return values.begin()[below(static_cast<unsigned>(values.size()))];
    }
    // A value that is ordinary most of the time and otherwise one of the awkward ones.
    double awkward(double lo, double hi)
    {
        if (chance(70))
            return uniform(lo, hi);
        const double inf = std::numeric_limits<double>::infinity();
        return pick({0.0, -1.0, -hi, std::nan(""), 1e300, -1e300, 1e-300, inf, -inf, hi * 1e6});
    }

private:
    std::uint64_t state;
};

const std::set<std::string> eyeFuzzMessages = {
    "",
    "Curve data could not be processed.",
    "The bit interval is 0.",
    "The bit interval is too small.",
    "Too few curve sections found.",
    "Failed to compute histogram data.",
    "All computed curve sections are empty.",
    "Failed to compute crossings.",
    "Could not detect rising or falling edges.",
};

struct cEyeFuzzCurve
{
    std::vector<double> x;
    std::vector<double> y;
};

cEyeFuzzCurve eyeFuzzCurve(cEyeFuzzRandom& random)
{
    cEyeFuzzCurve c;
    const unsigned count = random.chance(30) ? random.below(4) : 20 + random.below(600);
    const double dt = random.pick({1.0, 0.25, 1e-9, 3e5});
    const unsigned period = 1 + random.below(12);
    double x = random.uniform(-5, 5) * dt;
    for (unsigned i = 0; i < count; ++i) {
        if (random.chance(90))
            x += dt * random.uniform(0.5, 1.5);
        else if (random.chance(50))
            x -= dt;  // receding
        double v = (i / period) % 2 == 0 ? 0.0 : 1.0;
        v += random.uniform(-0.1, 0.1);
        if (random.chance(3))
            v = random.pick({std::nan(""), 1e300, -1e300, std::numeric_limits<double>::infinity()});
        c.x.push_back(random.chance(2) ? std::nan("") : x);
        c.y.push_back(v);
    }
    return c;
}

void eyeFuzzOptions(cEyeFuzzRandom& random, cEyeDiagramAnalysisOptions& o, double dt)
{
    o.setNumberOfBinsX(random.pick({0u, 1u, 3u, 40u, 200u}));
    o.setNumberOfBinsY(random.pick({0u, 1u, 2u, 24u}));
    o.setTriggerMode(random.below(16));
    o.setTimeInterval(random.chance(60) ? dt * (1 + random.below(12)) : random.awkward(0, 10));
    o.setNumberShownIntervals(random.awkward(0, 4));
    const double T =
        std::isfinite(o.getTimeInterval()) && o.getTimeInterval() != 0 ? o.getTimeInterval() : 1.0;
    o.setScaleX(random.chance(60) ? o.getNumberOfBinsX() / (2 * T) : random.awkward(0, 100));
    o.setScaleY(random.chance(60) ? 10.0 : random.awkward(-20, 20));
    o.setOffsetX(random.chance(70) ? 0.0 : random.awkward(-T, T));
    o.setOffsetY(random.chance(60) ? -0.2 : random.awkward(-1, 1));
    o.setLevelComputationIntervalLower(random.awkward(0, 100));
    o.setLevelComputationIntervalUpper(random.awkward(0, 100));
    o.setRiseFallTimeComputationLowerThreshold(random.awkward(0, 100));
    o.setRiseFallTimeComputationUpperThreshold(random.awkward(0, 100));
    o.setRisingEdgeTriggerLevel(random.awkward(0, 100));
    o.setFallingEdgeTriggerLevel(random.awkward(0, 100));
    if (random.chance(20))
        o.restrictToInterval(random.awkward(-10 * T, 10 * T), random.awkward(0, 100 * T));
    else
        o.resetRestrictToInterval();
}

// The values as T (doubles beyond the range of float become infinities, not undefined
// conversions).
template <typename T>
std::vector<T> eyeFuzzAs(const std::vector<double>& values)
{
    std::vector<T> out;
    for (const double v : values) {
        if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<T>::max())
            out.push_back(
                std::copysign(std::numeric_limits<T>::infinity(), static_cast<T>(v > 0 ? 1 : -1)));
        else
            out.push_back(static_cast<T>(v));
    }
    return out;
}

template <typename X, typename Y>
void eyeFuzzRun(cEyeFuzzRandom& random, const cEyeFuzzCurve& a, const cEyeFuzzCurve& b,
                cEyeDiagramAnalysisOptions& options)
{
    const std::vector<X> x0 = eyeFuzzAs<X>(a.x);
    const std::vector<Y> y0 = eyeFuzzAs<Y>(a.y);
    const std::vector<X> x1 = eyeFuzzAs<X>(b.x);
    const std::vector<Y> y1 = eyeFuzzAs<Y>(b.y);
    cEyeDiagramCurveData record;
    const std::size_t cells =
        static_cast<std::size_t>(options.getNumberOfBinsX()) * options.getNumberOfBinsY();
    record.binningVector.assign(random.chance(90) ? cells : cells / 2, 0.0);
    cEyeDiagramAnalysis analysis(options, record);
    analysis.setNumberOfThreads(1 + random.below(3));
    const double low = random.awkward(-0.5, 0.2);
    const double high = random.awkward(0.8, 1.5);
    const auto check = [&](bool, const char* what) {
        EXPECT_EQ(eyeFuzzMessages.count(analysis.message), 1u)
            << what << ": \"" << analysis.message << "\"";
    };
    check(analysis.autoCorrectTimeIntervalUntilStable(x0.data(), y0.data(), 1,
                                                      static_cast<unsigned>(x0.size()), low, high),
          "correction");
    for (unsigned i = 0; i < 2; ++i) {
        record.setCurrentCurveIndex(i);
        const std::vector<X>& x = i == 0 ? x0 : x1;
        const std::vector<Y>& y = i == 0 ? y0 : y1;
        check(analysis.computeEyeDiagram(x.data(), y.data(), 1, static_cast<unsigned>(x.size()),
                                         low, high),
              "eye");
    }
    check(analysis.computeEyeDiagramMeasurements(), "measurement");
    for (unsigned i = 0; i < 2; ++i) {
        record.setCurrentCurveIndex(i);
        const std::vector<X>& x = i == 0 ? x0 : x1;
        const std::vector<Y>& y = i == 0 ? y0 : y1;
        check(analysis.computeRiseFallTimes(x.data(), y.data(), 1, static_cast<unsigned>(x.size())),
              "rise and fall");
    }
    // The result grid's calls with positions of every kind, and single segments.
    double mean, sigma, first, last, center;
    int left = static_cast<int>(random.below(500)) - 250;
    int right = static_cast<int>(random.below(500)) - 250;
    const auto anyInt = [&] {
        return random.chance(80) ? static_cast<int>(random.below(420)) - 10
                                 : random.pick({std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max(), -1, 0});
    };
    static_cast<void>(analysis.computeVerticalAverageAndSigmaOnInterval(
        static_cast<unsigned>(anyInt()), static_cast<unsigned>(anyInt()),
        static_cast<unsigned>(anyInt()), mean, sigma, first, last));
    static_cast<void>(analysis.computeHorizontalAverageAndSigmaOnInterval(
        static_cast<unsigned>(anyInt()), anyInt(), anyInt(), anyInt(), anyInt(), mean, sigma, first,
        last));
    static_cast<void>(
        analysis.detectHorizontalPeak(anyInt(), anyInt(), anyInt(), anyInt(), center));
    center = random.awkward(-10, 300);
    static_cast<void>(analysis.affineHorizontalPeak(center, anyInt(), anyInt(), left, right));
    analysis.affineHorizontalRangeForJitter(random.awkward(-10, 300), anyInt(), anyInt(), left,
                                            right);
    analysis.computeSigmaForHorizontalPeak(random.awkward(-10, 300), anyInt(), anyInt(), anyInt(),
                                           anyInt(), sigma);
    bool overflow = false;
    analysis.plotLineToBinningVector(random.awkward(-1, 2), random.awkward(-1, 2),
                                     random.awkward(-1, 2), random.awkward(-1, 2), overflow);
    std::vector<double> levels = record.levels;
    std::vector<double> weights(levels.size(), random.awkward(0, 5));
    analysis.eliminateBadLevels(levels, weights);
    for (const double v : record.binningVector) {
        ASSERT_TRUE(std::isfinite(v) && v >= 0) << v;
    }
}

}  // namespace

TEST(EyeDiagramFuzz, OptionsAndCurves)
{
    cEyeFuzzRandom random(0x5eed);
    for (int round = 0; round < 1500; ++round) {
        SCOPED_TRACE(round);
        const cEyeFuzzCurve a = eyeFuzzCurve(random);
        const cEyeFuzzCurve b = eyeFuzzCurve(random);
        double dt = 1;
        for (std::size_t i = 1; i < a.x.size(); ++i) {
            if (std::isfinite(a.x[i] - a.x[i - 1]) && a.x[i] > a.x[i - 1]) {
                dt = a.x[i] - a.x[i - 1];
                break;
            }
        }
        cEyeDiagramAnalysisOptions options;
        eyeFuzzOptions(random, options, dt);
        switch (round % 4) {
        case 0:
            eyeFuzzRun<double, double>(random, a, b, options);
            break;
        case 1:
            eyeFuzzRun<float, double>(random, a, b, options);
            break;
        case 2:
            eyeFuzzRun<double, float>(random, a, b, options);
            break;
        default:
            eyeFuzzRun<float, float>(random, a, b, options);
            break;
        }
    }
}

}  // namespace eye_diagram_fuzz_test
