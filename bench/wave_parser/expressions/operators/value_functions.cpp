// The cost of the one-argument functions and of the curve search. sin(v), abs(v) and db(v)
// over a vector of 10^6 reals (the stored v copied into the tree, one pass of the function)
// are compared with their peer, NumPy on the same data (within twice its time), and with
// the machine's limit, memcpy of the same 8 MB in the same run. The curve search
// prop_variable_name == "v(*" runs over a section of 10^4 curves (under 100 ms). The best
// times are printed with their ratios at the end; --no_numpy skips the peer. Run by hand:
//   taskset -c 2 build/bench/bench_value_functions [--no_numpy]
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"
#include "wave_parser/expressions/language/waveform_expression_parser.h"

#include "base/logging/qv_logger.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "bench_support.h"

namespace
{

using namespace qv3;

constexpr std::size_t vectorElements = 1000000;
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
double best[case_count] = {1e9, 1e9, 1e9, 1e9, 1e9};

class cStopwatch
{
public:
    explicit cStopwatch(eCase which) : m_case(which), m_start(std::chrono::steady_clock::now()) {}
    ~cStopwatch()
    {
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - m_start;
        best[m_case] = std::min(best[m_case], wall.count());
    }

private:
    eCase m_case;
    std::chrono::steady_clock::time_point m_start;
};

// The same values the NumPy side makes: 0.5 (i mod 1000) - 7.
std::vector<double> inputVector()
{
    std::vector<double> values(vectorElements);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = 0.5 * static_cast<double>(i % 1000) - 7.0;
    return values;
}

void runFunction(benchmark::State& state, eCase which)
{
    cWaveformExpressionEvaluator evaluator;
    cWaveformExpression v;
    v.setOperator(baseExpression::real_vector_type);
    v.doubleValues() = inputVector();
    evaluator.insertUserDefinedExpression("v", v);
    cWaveformExpressionParser parser;
    cWaveformExpression formula;
    bool ok = parser.parseString(std::string(caseNames[which]) + "(v)", formula);
    for (auto _ : state) {
        const cStopwatch watch(which);
        cWaveformExpression tree = formula;
        ok = evaluator.topLevelEvaluate(tree) == baseExpression::real_vector_type &&
             tree.doubleSize() == vectorElements && ok;
        benchmark::DoNotOptimize(tree.doubleValues().data());
    }
    if (!ok)
        state.SkipWithError("no vector");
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
    const std::vector<double> source = inputVector();
    std::vector<double> target(vectorElements, 1.0);
    for (auto _ : state) {
        const cStopwatch watch(memcpy_case);
        std::memcpy(target.data(), source.data(), vectorElements * sizeof(double));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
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
        const cStopwatch watch(search_case);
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
    return benchSupport::runWithComparison(argc, argv, "--no_numpy", compareWithNumPy);
}
