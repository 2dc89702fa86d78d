// Searches from an index hint give the answer of the one-step walk, after jumps too.
#include "wave_parser/curves/buffers/galloping_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "wave_parser/curves/buffers/curve_plot_data.h"

namespace galloping_search_test
{

using qv3::cCurvePlotData;
using namespace qv3::derivedCurveFunction;
using qv3::gallopingSearch::gallopBackward;
using qv3::gallopingSearch::gallopForward;

namespace
{

std::uint64_t walkForward(std::uint64_t i, std::uint64_t last,
                          const std::function<bool(std::uint64_t)>& more)
{
    while (i < last && more(i))
        ++i;
    return i;
}

std::uint64_t walkBackward(std::uint64_t i, const std::function<bool(std::uint64_t)>& more)
{
    while (i > 0 && more(i))
        --i;
    return i;
}

// Non-decreasing x with long runs of equal values, so every boundary case occurs.
std::vector<double> risingWithRuns(std::mt19937& random, std::size_t count)
{
    std::uniform_int_distribution<int> step(0, 3);
    std::vector<double> x(count);
    double value = 0;
    for (double& v : x) {
        value += step(random) == 0 ? 1 : 0;
        v = value;
    }
    return x;
}

}  // namespace

// Both directions, every start, thresholds on, between and beyond the values; with
// keys that guide the probes well, and with keys that mislead them.
TEST(GallopingSearch, SameStopAsTheWalk)
{
    std::mt19937 random(11);
    for (std::size_t count : {1u, 2u, 5u, 6u, 7u, 40u, 70u, 133u, 333u, 2000u}) {
        const std::vector<double> x = risingWithRuns(random, count);
        const std::uint64_t last = count - 1;
        std::vector<double> misleading(count);
        for (std::size_t k = 0; k < count; ++k)
            misleading[k] = k % 7 == 3 ? std::nan("") : static_cast<double>((k * 7919) % 1000);
        const std::function<double(std::uint64_t)> keys[] = {
            [&](std::uint64_t k) { return x[k]; },
            [&](std::uint64_t k) { return misleading[k]; },
            [&](std::uint64_t k) { return -x[k]; },
        };
        for (double threshold = -1; threshold <= x.back() + 1;
             threshold += count > 500 ? 7.5 : 0.5) {
            const std::function<bool(std::uint64_t)> below = [&](std::uint64_t k) {
                return x[k] < threshold;
            };
            const std::function<bool(std::uint64_t)> notAbove = [&](std::uint64_t k) {
                return x[k] <= threshold;
            };
            const std::function<bool(std::uint64_t)> above = [&](std::uint64_t k) {
                return x[k] > threshold;
            };
            const std::function<bool(std::uint64_t)> notBelow = [&](std::uint64_t k) {
                return x[k] >= threshold;
            };
            for (const auto& key : keys) {
                for (std::uint64_t start = 0; start <= last; start += count > 500 ? 37 : 1) {
                    EXPECT_EQ(gallopForward(start, last, below, key, threshold),
                              walkForward(start, last, below))
                        << count << " " << start;
                    EXPECT_EQ(gallopForward(start, last, notAbove, key, threshold),
                              walkForward(start, last, notAbove))
                        << count << " " << start;
                    EXPECT_EQ(gallopBackward(start, above, key, threshold),
                              walkBackward(start, above))
                        << count << " " << start;
                    EXPECT_EQ(gallopBackward(start, notBelow, key, threshold),
                              walkBackward(start, notBelow))
                        << count << " " << start;
                }
            }
        }
    }
}

// Long jumps: a few probes on evenly spaced x, O(log d) probes whatever the spacing.
TEST(GallopingSearch, ProbesAfterAJump)
{
    struct Case
    {
        const char* what;
        std::uint64_t start;
        std::uint64_t target;
        bool geometric;
        std::uint64_t maxProbes;
    };
    const Case cases[] = {
        {"even, forward", 3, 765432, false, 16},
        {"even, backward", 999990, 12345, false, 16},
        {"geometric, forward", 3, 765432, true, 80},
        {"geometric, backward", 999990, 12345, true, 80},
        {"geometric, short jump forward", 500000, 501000, true, 50},
    };
    const std::uint64_t count = 1000000;
    for (const Case& c : cases) {
        const auto key = [&](std::uint64_t k) {
            return c.geometric ? std::pow(1.00002, static_cast<double>(k)) : static_cast<double>(k);
        };
        const double target = key(c.target) - 1e-9;
        std::uint64_t probes = 0;
        std::uint64_t stop = 0;
        if (c.start < c.target) {
            stop = gallopForward(
                c.start, count - 1,
                [&](std::uint64_t k) {
                    ++probes;
                    return k < c.target;
                },
                key, target);
            EXPECT_EQ(stop, c.target) << c.what;
        } else {
            stop = gallopBackward(
                c.start,
                [&](std::uint64_t k) {
                    ++probes;
                    return k > c.target;
                },
                key, target);
            EXPECT_EQ(stop, c.target) << c.what;
        }
        EXPECT_LE(probes, c.maxProbes) << c.what;
    }
}

// The kernels that walk from a hint settle where the one-step walk of their rules
// settles: closest x, value at x, index adjustment and interpolation, on rising and
// falling x with runs of equal values, from hints near and far.
TEST(GallopingSearch, KernelsMatchTheWalk)
{
    std::mt19937 random(5);
    const cCurvePlotData data;
    for (int round = 0; round < 4; ++round) {
        std::vector<double> x = risingWithRuns(random, 500);
        const bool falling = round % 2 == 1;
        if (falling)
            for (double& v : x)
                v = -v;
        const std::vector<double> y(x.size(), 1.0);
        const std::uint64_t last = x.size() - 1;
        std::uniform_int_distribution<std::uint64_t> anyIndex(0, last);
        std::uniform_real_distribution<double> anyX(std::min(x.front(), x.back()) - 2,
                                                    std::max(x.front(), x.back()) + 2);
        for (int query = 0; query < 400; ++query) {
            const std::uint64_t hint = anyIndex(random);
            const double at =
                query % 3 == 0 ? x[anyIndex(random)] : std::round(anyX(random) * 2) / 2;
            // The walks of the rules, in the direction of the x values.
            const auto further = [&](std::uint64_t k) { return falling ? at < x[k] : at > x[k]; };
            const auto before = [&](std::uint64_t k) { return falling ? at > x[k] : at < x[k]; };
            const std::uint64_t walked = walkBackward(walkForward(hint, last, further), before);

            // Closest x: the ends are tested first, then the walk.
            std::uint64_t index = hint;
            double closest = 0;
            ASSERT_TRUE(
                data.computeClosestXValue(at, x.data(), index, closest, x.size(),
                                          falling ? monotony_decreasing : monotony_increasing));
            const bool beyondLast = falling ? at <= x[last] : at >= x[last];
            const bool beforeFirst = falling ? at >= x[0] : at <= x[0];
            EXPECT_EQ(index, beyondLast ? last : (beforeFirst ? 0 : walked))
                << at << " from " << hint;

            // Interpolation: the same walk, then the last pair at the end.
            index = hint;
            double value = 0;
            ASSERT_TRUE(data.computeInterpolatedValue(
                at, x.data(), y.data(), index, value, conversion_real, false, 0, 0, 1, x.size(),
                falling ? monotony_decreasing : monotony_increasing, false));
            EXPECT_EQ(index, walked == last ? last - 1 : walked) << at << " from " << hint;

            // Value at an exact x: the walk with the comparisons turned around.
            const auto below = [&](std::uint64_t k) { return falling ? x[k] > at : x[k] < at; };
            const auto beyond = [&](std::uint64_t k) { return falling ? x[k] < at : x[k] > at; };
            index = hint;
            data.computeCorrespondingValue(at, x.data(), y.data(), index, value, conversion_real, 0,
                                           1, x.size(),
                                           falling ? monotony_decreasing : monotony_increasing);
            EXPECT_EQ(index, walkBackward(walkForward(hint, last, below), beyond))
                << at << " from " << hint;

            // Index adjustment with runs: forward while not beyond x, then back.
            const auto notBeyond = [&](std::uint64_t k) {
                return falling ? at <= x[k] : at >= x[k];
            };
            index = hint;
            ASSERT_TRUE(data.adjustSweepIndex(at, x.data(), std::nan(""), y.data(), index,
                                              conversion_real, 0, 1, x.size(),
                                              falling ? monotony_decreasing : monotony_increasing));
            EXPECT_EQ(index, walkBackward(walkForward(hint, last, notBeyond), before))
                << at << " from " << hint;
        }
    }
}

}  // namespace galloping_search_test
