// The cost of fft(v) on top of the transform. v holds 2^20 complex values (and, second,
// 2^20 reals): topLevelEvaluate of "fft(v)" (the stored v copied into the tree, the
// transform, the result vector) against its peer, cFFTInterface::FFT alone on the same
// data, which it must keep within 1.5 times; the machine's limit beside them is memcpy of
// the input's bytes. After the benchmarks the best times are printed with their ratios.
// Run by hand:
//   build/bench/bench_vector_fft [--benchmark_filter=...]
//   taskset -c 2 build/bench/bench_vector_fft --benchmark_repetitions=5
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"
#include "wave_parser/expressions/language/waveform_expression_parser.h"
#include "wave_parser/numeric/fft_interface.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "bench_support.h"

namespace
{

using namespace qv3;

constexpr std::size_t points = std::size_t(1) << 20;

enum eCase
{
    complex_formula_case,
    complex_wrapper_case,
    complex_memcpy_case,
    real_formula_case,
    real_wrapper_case,
    real_memcpy_case,
    case_count
};
double best[case_count];

// points values (pairs when complex) of a few tones.
std::vector<double> inputValues(bool complex)
{
    std::vector<double> values(complex ? 2 * points : points);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = std::sin(0.001 * static_cast<double>(i)) + 0.25 * std::cos(0.37 * i);
    return values;
}

void runFormula(benchmark::State& state, bool complex, eCase which)
{
    cWaveformExpressionEvaluator evaluator;
    cWaveformExpression v;
    v.setOperator(complex ? baseExpression::complex_vector_type : baseExpression::real_vector_type);
    v.doubleValues() = inputValues(complex);
    evaluator.insertUserDefinedExpression("v", v);
    cWaveformExpressionParser parser;
    cWaveformExpression formula;
    if (!parser.parseString("fft(v)", formula)) {
        state.SkipWithError("fft(v) did not parse");
        return;
    }
    bool ok = true;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best[which]);
        cWaveformExpression tree = formula;
        ok = evaluator.topLevelEvaluate(tree) == baseExpression::complex_vector_type &&
             tree.doubleSize() == 2 * points && ok;
        benchmark::DoNotOptimize(tree.doubleValues().data());
    }
    if (!ok)
        state.SkipWithError("fft(v) gave no complex vector");
}

void runWrapper(benchmark::State& state, bool complex, eCase which)
{
    const std::vector<double> values = inputValues(complex);
    cFFTInterface wrapper;
    bool ok = true;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best[which]);
        const double_complex* out =
            complex ? wrapper.FFT(reinterpret_cast<const double_complex*>(values.data()),
                                  static_cast<unsigned>(points), FFTInterface::normalizeInverse)
                    : wrapper.FFT(values.data(), static_cast<unsigned>(points), true,
                                  FFTInterface::normalizeInverse);
        ok = out != nullptr && ok;
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    if (!ok)
        state.SkipWithError("the wrapper's FFT failed");
}

// The machine's limit: the input's bytes copied once, between buffers already touched.
void runMemcpy(benchmark::State& state, bool complex, eCase which)
{
    const std::vector<double> source = inputValues(complex);
    std::vector<double> target(source.size(), 1.0);
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best[which]);
        std::memcpy(target.data(), source.data(), source.size() * sizeof(double));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}

void BM_ComplexFormula(benchmark::State& state)
{
    runFormula(state, true, complex_formula_case);
}
void BM_ComplexWrapper(benchmark::State& state)
{
    runWrapper(state, true, complex_wrapper_case);
}
void BM_ComplexMemcpy(benchmark::State& state)
{
    runMemcpy(state, true, complex_memcpy_case);
}
void BM_RealFormula(benchmark::State& state)
{
    runFormula(state, false, real_formula_case);
}
void BM_RealWrapper(benchmark::State& state)
{
    runWrapper(state, false, real_wrapper_case);
}
void BM_RealMemcpy(benchmark::State& state)
{
    runMemcpy(state, false, real_memcpy_case);
}
BENCHMARK(BM_ComplexFormula)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComplexWrapper)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComplexMemcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RealFormula)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RealWrapper)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RealMemcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

void printRatio(const char* label, eCase formula, eCase wrapper, eCase copy)
{
    if (!benchSupport::measured(best[formula]) || !benchSupport::measured(best[wrapper]) ||
        !benchSupport::measured(best[copy]))
        return;
    const double ratio = best[formula] / best[wrapper];
    std::printf("fft(v), v %s of 2^20: %.2f ms, %.2f times the wrapper's FFT alone (%.2f ms; "
                "within 1.5: %s); memcpy of its bytes %.2f ms (%.3f of the formula's time)\n",
                label, best[formula] * 1e3, ratio, best[wrapper] * 1e3, ratio <= 1.5 ? "yes" : "NO",
                best[copy] * 1e3, best[copy] / best[formula]);
}

}  // namespace

int main(int argc, char** argv)
{
    std::fill(std::begin(best), std::end(best), std::numeric_limits<double>::infinity());
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    printRatio("complex", complex_formula_case, complex_wrapper_case, complex_memcpy_case);
    printRatio("real", real_formula_case, real_wrapper_case, real_memcpy_case);
    return 0;
}
