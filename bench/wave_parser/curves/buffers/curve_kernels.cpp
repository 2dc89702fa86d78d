// Query cost of the curve kernels on long curves (10^7 and 10^8 samples): interpolation
// of a whole resample (each query starting from the previous one's index) and of random
// jumps, closest x for a mouse sweep and for random jumps, and the hit test; then the same
// queries through a curve of a data section (findInterpolatedValue, computeDistanceToValue)
// next to std::lower_bound with linear interpolation. After the benchmarks the same data
// and queries go to NumPy (interp, searchsorted) through /usr/bin/python3 for comparison.
// Run by hand:
//   build/bench/bench_curve_kernels [--benchmark_filter=...] [--no_numpy]
// The 10^8 cases need about 2 GB of memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_support.h"
#include "wave_parser/curves/buffers/curve_plot_data.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

using qv3::cCurvePlotData;
using namespace qv3::derivedCurveFunction;

namespace
{

constexpr std::uint64_t queryCount = 1000000;

// x rising with uneven steps, y a slow sine; the queries of every case.
struct cCurve
{
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> resample;
    std::vector<double> random;
    std::vector<double> sweep;
};

const cCurve& curveOf(std::uint64_t n)
{
    static std::map<std::uint64_t, std::unique_ptr<cCurve>> curves;
    auto& slot = curves[n];
    if (!slot) {
        // Keep one curve in memory at a time.
        for (auto& [size, curve] : curves)
            if (size != n)
                curve.reset();
        slot = std::make_unique<cCurve>();
        cCurve& c = *slot;
        std::mt19937_64 random(42);
        std::uniform_real_distribution<double> step(0.5, 1.5);
        c.x.resize(n);
        c.y.resize(n);
        double x = 0;
        for (std::uint64_t i = 0; i < n; ++i) {
            c.x[i] = x;
            c.y[i] = std::sin(x * 1e-4);
            x += step(random);
        }
        const double first = c.x.front();
        const double last = c.x.back();
        c.resample.resize(queryCount);
        c.random.resize(queryCount);
        c.sweep.resize(queryCount);
        std::uniform_real_distribution<double> anywhere(first, last);
        for (std::uint64_t k = 0; k < queryCount; ++k) {
            c.resample[k] = first + (last - first) * static_cast<double>(k) / queryCount;
            c.random[k] = anywhere(random);
            // A mouse crossing a plot of 2000 pixels back and forth over the whole curve.
            const std::uint64_t pixel = k % 4000 < 2000 ? k % 2000 : 1999 - k % 2000;
            c.sweep[k] = first + (last - first) * (pixel + 0.5) / 2000;
        }
    }
    return *slot;
}

void setQueryCounters(benchmark::State& state, std::uint64_t queries)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * queries));
    // Shown in seconds with an SI prefix: "850n" is 850 ns per query.
    state.counters["per_query"] =
        benchmark::Counter(static_cast<double>(state.iterations() * queries),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void interpolateAll(benchmark::State& state, const std::vector<double> cCurve::*queries)
{
    const cCurve& c = curveOf(static_cast<std::uint64_t>(state.range(0)));
    const cCurvePlotData data;
    const std::vector<double>& q = c.*queries;
    for (auto _ : state) {
        std::uint64_t index = 0;
        double sum = 0;
        for (double at : q) {
            double value = 0;
            data.computeInterpolatedValue(at, c.x.data(), c.y.data(), index, value, conversion_real,
                                          false, 0, 0, 1, c.x.size(), monotony_strictly_increasing,
                                          false);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    setQueryCounters(state, q.size());
}

void closestAll(benchmark::State& state, const std::vector<double> cCurve::*queries)
{
    const cCurve& c = curveOf(static_cast<std::uint64_t>(state.range(0)));
    const cCurvePlotData data;
    const std::vector<double>& q = c.*queries;
    for (auto _ : state) {
        std::uint64_t index = 0;
        double sum = 0;
        for (double at : q) {
            double closest = 0;
            data.computeClosestXValue(at, c.x.data(), index, closest, c.x.size(),
                                      monotony_strictly_increasing);
            sum += closest;
        }
        benchmark::DoNotOptimize(sum);
    }
    setQueryCounters(state, q.size());
}

// The bare kernel from the same fixed hint (the middle of the curve) at every query.
void BM_InterpolateRandomJumpsFixedHint(benchmark::State& state)
{
    const cCurve& c = curveOf(static_cast<std::uint64_t>(state.range(0)));
    const cCurvePlotData data;
    for (auto _ : state) {
        double sum = 0;
        for (double at : c.random) {
            std::uint64_t index = c.x.size() / 2;
            double value = 0;
            data.computeInterpolatedValue(at, c.x.data(), c.y.data(), index, value, conversion_real,
                                          false, 0, 0, 1, c.x.size(), monotony_strictly_increasing,
                                          false);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    setQueryCounters(state, c.random.size());
}

void BM_InterpolateResample(benchmark::State& state)
{
    interpolateAll(state, &cCurve::resample);
}

void BM_InterpolateRandomJumps(benchmark::State& state)
{
    interpolateAll(state, &cCurve::random);
}

void BM_ClosestXMouseSweep(benchmark::State& state)
{
    closestAll(state, &cCurve::sweep);
}

void BM_ClosestXRandomJumps(benchmark::State& state)
{
    closestAll(state, &cCurve::random);
}

// The hit test at random points, with an x window of state.range(1) samples on
// either side (10: a zoomed plot; 15000: 3 pixels of a 2000-pixel plot of 10^7).
void BM_DistanceRandomPoints(benchmark::State& state)
{
    const cCurve& c = curveOf(static_cast<std::uint64_t>(state.range(0)));
    const cCurvePlotData data;
    const double window = static_cast<double>(state.range(1));
    const std::uint64_t queries = state.range(1) > 100 ? 2000 : 100000;
    for (auto _ : state) {
        std::uint64_t index = 0;
        double sum = 0;
        for (std::uint64_t k = 0; k < queries; ++k) {
            double distance = 0, closestX = 0, closestY = 0;
            data.computeDistanceToValue(c.x.data(), c.y.data(), c.random[k], 0.5, index, distance,
                                        closestX, closestY, conversion_real, 1000.0, window, false,
                                        false, 0, 0, 1, c.x.size(), monotony_strictly_increasing);
            sum += distance;
        }
        benchmark::DoNotOptimize(sum);
    }
    setQueryCounters(state, queries);
}

// ---- the same data as the curve "v" over the sweep variable "x" of a data section --------

struct cSectionCurve
{
    qv3::cCurvePlotDataType type{"v", qv3::curvePlotProperties::data_double,
                                 qv3::curvePlotDataType::unit_volt};
    qv3::cCurvePlotDataType xType{"x", qv3::curvePlotProperties::data_double,
                                  qv3::curvePlotDataType::unit_second};
    qv3::cCurvePlotDataSection section{"bench", nullptr, 1};
};

const cSectionCurve& sectionOf(std::uint64_t n)
{
    static std::unique_ptr<cSectionCurve> held;
    static std::uint64_t heldSize = 0;
    if (held && heldSize == n)
        return *held;
    held.reset();
    const cCurve& c = curveOf(n);
    held = std::make_unique<cSectionCurve>();
    heldSize = n;
    qv3::cCurvePlotDataSection& section = held->section;
    section.addSweepVariable(&held->xType, "x", 0);
    section.addVariable(&held->type, "v");
    qv3::cCurvePlotSweepVariable& x = section.mSweepVariables[0];
    x.setSize(n);
    std::memcpy(x.doubleValues(), c.x.data(), n * sizeof(double));
    x.computeMinMaxValues();
    x.computeMonotonyType();
    qv3::cCurvePlotVariable& v = section.mVariables[0];
    v.setSize(n);
    std::memcpy(v.doubleValues(), c.y.data(), n * sizeof(double));
    return *held;
}

// findInterpolatedValue at random x: range(1) 0 passes the previous answer back as hint,
// 1 starts every query from the middle of the curve.
void BM_CurveFindInterpolatedValue(benchmark::State& state)
{
    const std::uint64_t n = static_cast<std::uint64_t>(state.range(0));
    const bool fixedHint = state.range(1) != 0;
    const cCurve& c = curveOf(n);
    const cSectionCurve& s = sectionOf(n);
    const qv3::cCurvePlotVariable& v = s.section.mVariables[0];
    for (auto _ : state) {
        std::uint64_t index = 0;
        double sum = 0;
        for (double at : c.random) {
            if (fixedHint)
                index = n / 2;
            double re = 0;
            double im = 0;
            v.findInterpolatedValue(s.section, at, index, re, im, conversion_real, false, 0);
            sum += re;
        }
        benchmark::DoNotOptimize(sum);
    }
    setQueryCounters(state, c.random.size());
}

// std::lower_bound over all of x and linear interpolation, at the same random x.
void BM_LowerBoundInterpolate(benchmark::State& state)
{
    const cCurve& c = curveOf(static_cast<std::uint64_t>(state.range(0)));
    for (auto _ : state) {
        double sum = 0;
        for (double at : c.random) {
            const auto it = std::lower_bound(c.x.begin(), c.x.end(), at);
            std::size_t k = static_cast<std::size_t>(it - c.x.begin());
            k = std::clamp<std::size_t>(k, 1, c.x.size() - 1);
            const double x0 = c.x[k - 1];
            const double x1 = c.x[k];
            sum += c.y[k - 1] + (c.y[k] - c.y[k - 1]) * (at - x0) / (x1 - x0);
        }
        benchmark::DoNotOptimize(sum);
    }
    setQueryCounters(state, c.random.size());
}

// computeDistanceToValue of the curve at random points, with an x window of range(1)
// samples in all (half of it on either side of the point; the mean x step is 1).
void BM_CurveDistanceToValue(benchmark::State& state)
{
    const std::uint64_t n = static_cast<std::uint64_t>(state.range(0));
    const cCurve& c = curveOf(n);
    const cSectionCurve& s = sectionOf(n);
    const qv3::cCurvePlotVariable& v = s.section.mVariables[0];
    const double halfWindow = static_cast<double>(state.range(1)) / 2;
    const std::uint64_t queries = state.range(1) > 100 ? 20 : 100000;
    for (auto _ : state) {
        std::uint64_t index = 0;
        double sum = 0;
        for (std::uint64_t k = 0; k < queries; ++k) {
            double distance = 0, closestX = 0, closestY = 0;
            std::string text;
            v.computeDistanceToValue(s.section, c.random[k], 0.5, index, distance, closestX,
                                     closestY, text, conversion_real, 1000.0, halfWindow, false,
                                     false, 0);
            sum += distance;
        }
        benchmark::DoNotOptimize(sum);
    }
    setQueryCounters(state, queries);
}

BENCHMARK(BM_InterpolateResample)->Arg(10000000)->Arg(100000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterpolateRandomJumps)->Arg(10000000)->Arg(100000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosestXMouseSweep)->Arg(10000000)->Arg(100000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosestXRandomJumps)->Arg(10000000)->Arg(100000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistanceRandomPoints)
    ->Args({10000000, 10})
    ->Args({10000000, 15000})
    ->Args({100000000, 10})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterpolateRandomJumpsFixedHint)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurveFindInterpolatedValue)
    ->Args({10000000, 0})
    ->Args({10000000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowerBoundInterpolate)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurveDistanceToValue)
    ->Args({10000000, 30})
    ->Args({10000000, 3000000})
    ->Unit(benchmark::kMillisecond);

// NumPy on the same x, y and queries, timed inside the same Python process.
const char* const numpyScript = R"(
import sys, time
import numpy as np
folder = sys.argv[1]
x = np.fromfile(folder + '/x.bin')
y = np.fromfile(folder + '/y.bin')
cases = [('resample', 'interp'), ('random', 'interp'), ('sweep', 'searchsorted'), ('random', 'searchsorted')]
for name, kind in cases:
    q = np.fromfile(folder + '/' + name + '.bin')
    best = float('inf')
    for _ in range(3):
        start = time.perf_counter()
        if kind == 'interp':
            np.interp(q, x, y)
        else:
            np.searchsorted(x, q)
        best = min(best, time.perf_counter() - start)
    print('numpy %-12s %-9s n=%-10d %8.1f ns/query' % (kind, name, x.size, best / q.size * 1e9))
    sys.stdout.flush()
)";

bool writeArray(const std::string& path, const std::vector<double>& values)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool ok =
        std::fwrite(values.data(), sizeof(double), values.size(), file) == values.size();
    return std::fclose(file) == 0 && ok;
}

void runNumpy(std::uint64_t n)
{
    char folder[] = "/tmp/qv_bench_curve_kernels_XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        std::perror("mkdtemp");
        return;
    }
    const cCurve& c = curveOf(n);
    const std::string base(folder);
    const bool written = writeArray(base + "/x.bin", c.x) && writeArray(base + "/y.bin", c.y) &&
                         writeArray(base + "/resample.bin", c.resample) &&
                         writeArray(base + "/random.bin", c.random) &&
                         writeArray(base + "/sweep.bin", c.sweep);
    const std::string script = base + "/compare.py";
    FILE* file = written ? std::fopen(script.c_str(), "w") : nullptr;
    if (file != nullptr) {
        std::fputs(numpyScript, file);
        std::fclose(file);
        const std::string command = "/usr/bin/python3 " + script + " " + base;
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "NumPy comparison failed (is python3-numpy installed?)\n");
    } else {
        std::fprintf(stderr, "could not write the data for NumPy into %s\n", folder);
    }
    for (const char* name :
         {"x.bin", "y.bin", "resample.bin", "random.bin", "sweep.bin", "compare.py"})
        std::remove((base + "/" + name).c_str());
    rmdir(folder);
}

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runWithComparison(argc, argv, "--no_numpy", [] {
        runNumpy(10000000);
        runNumpy(100000000);
    });
}
