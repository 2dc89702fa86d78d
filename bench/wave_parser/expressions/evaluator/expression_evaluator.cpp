// The evaluator's cost. v*2 + 1 over a vector of 10^6 reals (the stored v copied into the
// tree, two passes of arithmetic, one result vector) is compared with the machine's limit,
// memcpy of the same 8 MB in the same run, which it must reach at a quarter of the rate at
// least, and with its peer, the compiled loop out[i] = v[i]*2 + 1. A scalar formula of 20
// operators over two variables is evaluated on a fresh copy of its parsed tree each time:
// evaluations per second, next to the copy alone. After the benchmarks the best times are
// printed with their ratios. Run by hand:
//   build/bench/bench_expression_evaluator [--benchmark_filter=...]
//   taskset -c 2 build/bench/bench_expression_evaluator --benchmark_repetitions=5
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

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
using expressionBench::inputVector;
using expressionBench::parsed;
using expressionBench::vectorElements;

// 20 binary operators over x and y.
const char scalarFormula[] =
    "x*2 + y/3 - x^2 + 1.5*y - (x - y)*(x + y)/4 + pwr(x, 3) - y*y + x/7 - 2*y + (x + 1)/(y - 1)";
constexpr double scalarOperators = 20;

enum eCase
{
    vector_formula_case,
    memcpy_case,
    compiled_loop_case,
    scalar_formula_case,
    tree_copy_case,
    case_count
};
double best[case_count];

void BM_VectorFormula(benchmark::State& state)
{
    expressionBench::timeVectorFormula(state, "v*2 + 1", best[vector_formula_case]);
}
BENCHMARK(BM_VectorFormula)->Unit(benchmark::kMillisecond)->UseRealTime();

// The machine's limit: the vector's bytes copied once, between buffers already touched.
void BM_Memcpy(benchmark::State& state)
{
    benchSupport::copyValuesOnce(state, inputVector(), best[memcpy_case]);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: the same arithmetic compiled, into a buffer already touched.
void BM_CompiledLoop(benchmark::State& state)
{
    const std::vector<double> source = inputVector();
    std::vector<double> target(vectorElements, 1.0);
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best[compiled_loop_case]);
        for (std::size_t i = 0; i < vectorElements; ++i)
            target[i] = source[i] * 2.0 + 1.0;
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * vectorElements));
}
BENCHMARK(BM_CompiledLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScalarFormula(benchmark::State& state)
{
    cWaveformExpressionEvaluator evaluator;
    evaluator.insertUserDefinedParameterValue("x", 1.25);
    evaluator.insertUserDefinedParameterValue("y", -3.5);
    const cWaveformExpression formula = parsed(scalarFormula);
    constexpr int batch = 1000;
    bool ok = true;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best[scalar_formula_case]);
        for (int i = 0; i < batch; ++i) {
            cWaveformExpression tree = formula;
            ok = evaluator.topLevelEvaluate(tree) == baseExpression::real_type && ok;
            benchmark::DoNotOptimize(tree.doubleValues().data());
        }
    }
    if (!ok)
        state.SkipWithError("the formula gave no real");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
}
BENCHMARK(BM_ScalarFormula)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the formula's loop: the fresh copies of its tree alone.
void BM_TreeCopy(benchmark::State& state)
{
    const cWaveformExpression formula = parsed(scalarFormula);
    constexpr int batch = 1000;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best[tree_copy_case]);
        for (int i = 0; i < batch; ++i) {
            cWaveformExpression tree = formula;
            benchmark::DoNotOptimize(tree.operands().data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
}
BENCHMARK(BM_TreeCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    std::fill(std::begin(best), std::end(best), std::numeric_limits<double>::infinity());
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    if (benchSupport::measured(best[vector_formula_case]) &&
        benchSupport::measured(best[memcpy_case]) &&
        benchSupport::measured(best[compiled_loop_case])) {
        const double ratio = best[memcpy_case] / best[vector_formula_case];
        std::printf(
            "v*2 + 1 over 10^6 elements: %.3f ms, %.2f of memcpy's rate (%.1f GB/s; "
            "at least 0.25: %s), %.2f of the compiled loop's (%.3f ms)\n",
            best[vector_formula_case] * 1e3, ratio,
            vectorElements * sizeof(double) / best[memcpy_case] / 1e9, ratio >= 0.25 ? "yes" : "NO",
            best[compiled_loop_case] / best[vector_formula_case], best[compiled_loop_case] * 1e3);
    }
    if (benchSupport::measured(best[scalar_formula_case]) &&
        benchSupport::measured(best[tree_copy_case])) {
        const double perEvaluation = best[scalar_formula_case] / 1000;
        std::printf("20-operator formula on a fresh tree: %.0f evaluations/s (%.0f ns, %.0f ns "
                    "per operator), of which the tree's copy %.0f ns\n",
                    1.0 / perEvaluation, perEvaluation * 1e9, perEvaluation * 1e9 / scalarOperators,
                    best[tree_copy_case] / 1000 * 1e9);
    }
    return 0;
}
