// The cost of the one-argument functions and of the curve search. sin(v), abs(v) and db(v)
// over a vector of 10^6 reals (the stored v read where it is, the result written once)
// are compared with their peer, NumPy on the same data (within twice its time), and with
// the machine's limit, memcpy of the same 8 MB in the same run. The curve search
// prop_variable_name == "v(*" runs over a section of 10^4 curves (under 100 ms). The best
// times are printed with their ratios at the end; --no_numpy skips the peer. Run by hand:
//   taskset -c 2 build/bench/bench_value_functions [--no_numpy]
#include "wave_parser/curves/model/curve_plot_data_file.h"

#include "base/logging/qv_logger.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "bench_support.h"
#include "expression_bench_support.h"

namespace
{

using namespace qv3;

constexpr unsigned searchCurves = 10000;

enum eCase
{
    sin_case,
    abs_case,
    db_case,
    memcpy_case,
    search_case,
    case_count
};
const char* const caseNames[] = {"sin", "abs", "db"};
double best[case_count];

void runFunction(benchmark::State& state, eCase which)
{
    expressionBench::timeVectorFormula(state, std::string(caseNames[which]) + "(v)", best[which]);
}
void BM_Sin(benchmark::State& state)
{
    runFunction(state, sin_case);
}
void BM_Abs(benchmark::State& state)
{
    runFunction(state, abs_case);
}
void BM_Db(benchmark::State& state)
{
    runFunction(state, db_case);
}
BENCHMARK(BM_Sin)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Abs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Db)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Memcpy(benchmark::State& state)
{
    benchSupport::copyValuesOnce(state, expressionBench::inputVector(), best[memcpy_case]);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurveSearch(benchmark::State& state)
{
    cCurvePlotDataFile container;
    const auto* volts =
        container.addType("V", curvePlotProperties::data_double, curvePlotDataType::unit_volt);
    cCurvePlotDataSection* section = container.addDataSection("tran", "");
    static_cast<void>(section->addSweepVariable(volts, "time", 0));
    for (unsigned i = 0; i < searchCurves; ++i)
        static_cast<void>(
            section->addVariable(volts, (i % 2 ? "v(n" : "i(r") + std::to_string(i) + ")"));
    const cQvLogger logger;
    std::vector<std::pair<unsigned, unsigned>> pairs;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best[search_case]);
        container.findMatchingCurves(logger, section, "prop_variable_name == \"v(*\"", pairs);
    }
    if (pairs.size() != searchCurves / 2)
        state.SkipWithError("wrong number of matches");
}
BENCHMARK(BM_CurveSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

void compareWithNumPy()
{
    const char* script =
        "import time, numpy as np\n"
        "v = 0.5 * (np.arange(1000000) % 1000) - 7.0\n"
        "def db(x):\n"
        "    m = np.abs(x)\n"
        "    return np.where(m < 1e-300, -300.0, 20.0 * np.log10(np.maximum(m, 1e-300)))\n"
        "for f in (np.sin, np.abs, db):\n"
        "    best = 1e9\n"
        "    for _ in range(20):\n"
        "        t = time.perf_counter(); f(v); best = min(best, time.perf_counter() - t)\n"
        "    print(best)\n";
    FILE* pipe = popen(("/usr/bin/python3 -c '" + std::string(script) + "'").c_str(), "r");
    double numpy[3] = {0.0, 0.0, 0.0};
    if (pipe != nullptr) {
        for (double& t : numpy)
            if (std::fscanf(pipe, "%lf", &t) != 1)
                t = 0.0;
        pclose(pipe);
    }
    std::printf("\n%-6s %10s %10s %14s %14s\n", "", "ours ms", "NumPy ms", "ours / NumPy",
                "ours / memcpy");
    for (int i = 0; i < 3; ++i)
        std::printf("%-6s %10.3f %10.3f %14.2f %14.1f\n", caseNames[i], best[i] * 1e3,
                    numpy[i] * 1e3, numpy[i] > 0 ? best[i] / numpy[i] : 0.0,
                    best[i] / best[memcpy_case]);
    std::printf("memcpy 8 MB %.3f ms; curve search over %u curves %.2f ms (limit 100 ms)\n",
                best[memcpy_case] * 1e3, searchCurves, best[search_case] * 1e3);
}

}  // namespace

int main(int argc, char** argv)
{
    std::fill(std::begin(best), std::end(best), std::numeric_limits<double>::infinity());
    return benchSupport::runWithComparison(argc, argv, "--no_numpy", compareWithNumPy);
}
