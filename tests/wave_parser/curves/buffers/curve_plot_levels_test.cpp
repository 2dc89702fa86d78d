// Min/max levels of a curve buffer: the blocks of every level against a direct scan (NaN
// blocks, element types, the x and y blocks of a two-block layout), extension by single,
// batch and pair appends equal to a fresh build, and the changes that drop them.
#include "wave_parser/curves/buffers/curve_plot_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace curve_plot_levels_test
{

using qv3::cCurvePlotData;
using qv3::cCurvePlotLevelArray;
namespace levels = qv3::curvePlotLevels;

const double levelsTestNaN = std::nan("");

// A dense buffer of values of type T.
template <typename T>
cCurvePlotData levelsTestBuffer(const std::vector<T>& values)
{
    cCurvePlotData data;
    data.elementSize = sizeof(T);
    data.allowGrowth = true;
    data.setSize(values.size());
    if (!values.empty())
        std::memcpy(data.getBuffer(), values.data(), values.size() * sizeof(T));
    return data;
}

// The blocks of level over values, scanned directly (NaN, NaN for a block with a NaN).
template <typename T>
std::vector<levels::cExtent> levelsTestScan(const std::vector<T>& values, unsigned level)
{
    const std::uint64_t size = levels::blockSize(level);
    std::vector<levels::cExtent> blocks;
    for (std::uint64_t start = 0; start + size <= values.size(); start += size) {
        double lo = INFINITY, hi = -INFINITY;
        bool nan = false;
        for (std::uint64_t k = start; k < start + size; ++k) {
            const double v = static_cast<double>(values[k]);
            nan = nan || std::isnan(v);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        blocks.push_back(nan ? levels::cExtent{levelsTestNaN, levelsTestNaN}
                             : levels::cExtent{lo, hi});
    }
    return blocks;
}

// Every level of part equals the direct scan of values; blocks identical bit for bit.
template <typename T>
void levelsTestExpectLevels(const cCurvePlotLevelArray* part, const std::vector<T>& values,
                            const std::string& what)
{
    ASSERT_NE(part, nullptr) << what;
    EXPECT_EQ(part->covered(), values.size() / 64 * 64) << what;
    for (unsigned level = 0; level < levels::maxLevels; ++level) {
        const std::vector<levels::cExtent> expected = levelsTestScan(values, level);
        ASSERT_EQ(part->blockCount(level), expected.size()) << what << " level " << level;
        for (std::size_t b = 0; b < expected.size(); ++b) {
            const levels::cExtent& got = part->block(level, b);
            if (std::isnan(expected[b].min)) {
                EXPECT_TRUE(std::isnan(got.min) && std::isnan(got.max)) << what << " " << b;
            } else {
                EXPECT_EQ(got.min, expected[b].min) << what << " level " << level << " " << b;
                EXPECT_EQ(got.max, expected[b].max) << what << " level " << level << " " << b;
            }
        }
    }
}

template <typename T>
std::vector<T> levelsTestValues(std::size_t n, std::uint64_t seed)
{
    std::vector<T> values(n);
    std::uint64_t s = seed;
    for (T& v : values) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        v = static_cast<T>(static_cast<double>(s >> 40) / 4096.0 - 1000.0);
    }
    return values;
}

TEST(CurvePlotLevels, BuildMatchesDirectScanForEveryType)
{
    // 2 blocks of level 1 and a partial block of level 0 behind them.
    const std::size_t n = 2 * 4096 + 64 * 3 + 17;
    {
        std::vector<double> v = levelsTestValues<double>(n, 1);
        v[70] = levelsTestNaN;     // block 1 of level 0, block 0 of level 1
        v[5000] = INFINITY;        // an infinity is a value
        v[n - 1] = levelsTestNaN;  // in the partial block: not seen
        v[8192 + 64] = -0.0;
        cCurvePlotData data = levelsTestBuffer(v);
        data.buildLevels(levels::element_double);
        levelsTestExpectLevels(data.findLevels(data.getBuffer()), v, "double");
        EXPECT_TRUE(std::isnan(data.findLevels(data.getBuffer())->block(1, 0).min));
        EXPECT_EQ(data.findLevels(data.getBuffer())->block(1, 1).max, INFINITY);
    }
    {
        std::vector<float> v = levelsTestValues<float>(n, 2);
        v[3] = std::nanf("");
        cCurvePlotData data = levelsTestBuffer(v);
        data.buildLevels(levels::element_float);
        levelsTestExpectLevels(data.findLevels(data.getBuffer()), v, "float");
    }
    {
        std::vector<std::int32_t> v(n);
        for (std::size_t i = 0; i < n; ++i)
            v[i] = static_cast<std::int32_t>((i * 2654435761u) % 200001) - 100000;
        v[100] = INT32_MIN;
        cCurvePlotData data = levelsTestBuffer(v);
        data.buildLevels(levels::element_int32);
        levelsTestExpectLevels(data.findLevels(data.getBuffer()), v, "int32");
    }
    {
        std::vector<std::uint32_t> v(n);
        for (std::size_t i = 0; i < n; ++i)
            v[i] = static_cast<std::uint32_t>(i * 2654435761u);
        cCurvePlotData data = levelsTestBuffer(v);
        data.buildLevels(levels::element_uint32);
        levelsTestExpectLevels(data.findLevels(data.getBuffer()), v, "uint32");
    }
    {
        std::vector<std::uint8_t> v(n);
        for (std::size_t i = 0; i < n; ++i)
            v[i] = static_cast<std::uint8_t>(i * 37);
        cCurvePlotData data = levelsTestBuffer(v);
        data.buildLevels(levels::element_uint8);
        levelsTestExpectLevels(data.findLevels(data.getBuffer()), v, "uint8");
        // Not an array the levels describe.
        EXPECT_EQ(data.findLevels(data.getBuffer() + 1), nullptr);
    }
    // Under one block: levels without blocks.
    cCurvePlotData few = levelsTestBuffer(std::vector<double>(63, 1.0));
    few.buildLevels(levels::element_double);
    ASSERT_NE(few.findLevels(few.getBuffer()), nullptr);
    EXPECT_EQ(few.findLevels(few.getBuffer())->covered(), 0u);
}

TEST(CurvePlotLevels, TwoBlockLayoutAndPairAppends)
{
    // x doubles followed by int32 y values (element size 12), then pairs appended one by one
    // (the appendable form, y block at the capacity's share), then the compact form again.
    const std::size_t n = 300, total = 9000;
    std::vector<double> xs(total);
    std::vector<std::int32_t> ys(total);
    for (std::size_t i = 0; i < total; ++i) {
        xs[i] = 0.5 * static_cast<double>(i);
        ys[i] = static_cast<std::int32_t>((i * 7919) % 1000) - 500;
    }
    cCurvePlotData data;
    data.elementSize = 12;
    data.allowGrowth = true;
    data.setSize(n);
    std::memcpy(data.getBuffer(), xs.data(), n * 8);
    std::memcpy(data.getBuffer() + n * 8, ys.data(), n * 4);
    data.buildLevels(levels::element_double, levels::element_int32);
    for (std::size_t i = n; i < total; ++i)
        data.pushBackValuePair(xs[i], ys[i]);
    ASSERT_TRUE(data.checkIsAppendable());
    ASSERT_NE(data.getLevels(), nullptr);
    levelsTestExpectLevels(&data.getLevels()->parts[0], xs, "x, appendable");
    levelsTestExpectLevels(&data.getLevels()->parts[1], ys, "y, appendable");
    data.restoreCompactLayout();
    levelsTestExpectLevels(data.findLevels(data.getBuffer()), xs, "x block");
    levelsTestExpectLevels(data.findLevels(data.getBuffer() + total * 8), ys, "y block");
}

TEST(CurvePlotLevels, AppendsExtendAsAFreshBuildWould)
{
    const std::vector<double> all = levelsTestValues<double>(70000, 3);
    struct cCase
    {
        const char* what;
        void (*append)(cCurvePlotData&, const std::vector<double>&, std::size_t, std::size_t);
    };
    const cCase cases[] = {
        {"single values",
         [](cCurvePlotData& d, const std::vector<double>& v, std::size_t from, std::size_t to) {
             for (std::size_t i = from; i < to; ++i)
                 d.pushBackValue(v[i]);
         }},
        {"batches of 1000",
         [](cCurvePlotData& d, const std::vector<double>& v, std::size_t from, std::size_t to) {
             for (std::size_t i = from; i < to; i += 1000)
                 d.pushBackValues(
                     std::vector<double>(v.begin() + static_cast<long>(i),
                                         v.begin() + static_cast<long>(std::min(to, i + 1000))));
         }},
    };
    for (const cCase& c : cases) {
        cCurvePlotData data = levelsTestBuffer(std::vector<double>(all.begin(), all.begin() + 100));
        data.buildLevels(levels::element_double);
        c.append(data, all, 100, all.size());
        levelsTestExpectLevels(data.findLevels(data.getBuffer()), all, c.what);
    }
    // Repeating the last value extends too.
    std::vector<double> repeated(all.begin(), all.begin() + 60);
    cCurvePlotData data = levelsTestBuffer(repeated);
    data.buildLevels(levels::element_double);
    data.repeatPreviousValues(10);
    repeated.insert(repeated.end(), 10, repeated.back());
    levelsTestExpectLevels(data.findLevels(data.getBuffer()), repeated, "repeat");
}

TEST(CurvePlotLevels, ChangesThatDropThem)
{
    const std::vector<double> v = levelsTestValues<double>(1000, 4);
    struct cCase
    {
        const char* what;
        void (*change)(cCurvePlotData&);
    };
    const cCase cases[] = {
        {"clearValues", [](cCurvePlotData& d) { d.clearValues(); }},
        {"release", [](cCurvePlotData& d) { d.freeStorage(); }},
        {"new size", [](cCurvePlotData& d) { d.setSize(500); }},
        {"values zeroed", [](cCurvePlotData& d) { d.resetValues(); }},
        {"last values removed", [](cCurvePlotData& d) { d.removePreviousValues(3); }},
        {"value inserted", [](cCurvePlotData& d) { d.insertValue(5, 1.0); }},
        {"trailing run popped", [](cCurvePlotData& d) { d.popLastValue(-1e9); }},
        {"dropped", [](cCurvePlotData& d) { std::as_const(d).dropLevels(); }},
    };
    for (const cCase& c : cases) {
        cCurvePlotData data = levelsTestBuffer(v);
        data.buildLevels(levels::element_double);
        ASSERT_NE(data.getLevels(), nullptr) << c.what;
        c.change(data);
        EXPECT_EQ(data.getLevels(), nullptr) << c.what;
        EXPECT_EQ(data.findLevels(data.getBuffer()), nullptr) << c.what;
    }
    // A copy starts without levels (they are a cache of the original's storage); a move
    // takes them along.
    cCurvePlotData data = levelsTestBuffer(v);
    data.buildLevels(levels::element_double);
    const cCurvePlotData copy(data);
    EXPECT_EQ(copy.getLevels(), nullptr);
    const cCurvePlotData moved(std::move(data));
    levelsTestExpectLevels(moved.findLevels(moved.getBuffer()), v, "moved");
    // Another element type rebuilds; none drops.
    cCurvePlotData again = levelsTestBuffer(v);
    again.buildLevels(levels::element_double);
    again.buildLevels(levels::element_none);
    EXPECT_EQ(again.getLevels(), nullptr);
}

}  // namespace curve_plot_levels_test
