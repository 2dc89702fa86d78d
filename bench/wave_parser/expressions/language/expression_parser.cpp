// The expression parser's cost. Typical formulas (calculator and curve definitions: calls,
// operators of every level, indexes, ranges, tables, strings; about 1 MB of 20,000
// formulas) are parsed into trees, next to two floors over the same bytes: its peer, the
// scanner reading only their names and numbers (no tree), and the machine's limit, reading
// the bytes once. Long sums show the insertion by precedence: a sum of 10^5 terms must take
// at most 15 times a sum of 10^4 terms (linear, not quadratic). After the benchmarks the
// best times are printed with their ratios. Run by hand:
//   build/bench/bench_expression_parser [--benchmark_filter=...]
//   taskset -c 2 build/bench/bench_expression_parser --benchmark_repetitions=5
#include "wave_parser/expressions/language/waveform_expression_parser.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"

namespace
{

using namespace qv3;

// Formulas of the kinds users write, with their names and numbers varied.
const std::vector<std::string>& formulas()
{
    static const std::vector<std::string> texts = [] {
        const char* const templates[] = {
            "sin(2*3.14159*F*t)+0.5*cos(2*3.14159*3*F*t+N)",
            "db(mag(A/B))",
            "interpolate_spline(time,[0,1e-9,2e-9,N],[0,0.8,1.2,1])",
            "(A-B)/N",
            "f(x)=x^2+N*x+1",
            "A[1:10]+B[3]*N",
            "t > N ? vdd : -vdd",
            "-abs(A)*1e3+N",
            "max(A,B,C)-min(A,B,C)",
            "sqrt(real(A)^2+imag(A)^2)",
            "\"node_a\" == A && B != N",
            "poly(x,[1,-2.5,N])",
            "A = B*exp(-t/N)",
            "piecewise_poly(x,[0,1,2],[[N,0],[2]])",
        };
        std::mt19937 random(7);
        std::vector<std::string> result;
        std::size_t bytes = 0;
        while (bytes < 1000000) {
            std::string text = templates[random() % std::size(templates)];
            for (std::size_t at; (at = text.find_first_of("ABCFN")) != std::string::npos;) {
                std::string replacement;
                if (text[at] == 'N') {
                    char number[32];
                    std::snprintf(
                        number, sizeof number, "%.6g",
                        std::ldexp(1.0 + random() % 1000, static_cast<int>(random() % 40) - 30));
                    replacement = number;
                } else {
                    replacement = std::string("v_") + static_cast<char>('a' + random() % 26) +
                                  std::to_string(random() % 100);
                }
                text.replace(at, 1, replacement);
            }
            bytes += text.size();
            result.push_back(text);
        }
        return result;
    }();
    return texts;
}

std::size_t formulaBytes()
{
    std::size_t bytes = 0;
    for (const std::string& text : formulas())
        bytes += text.size();
    return bytes;
}

// Best wall seconds per case.
enum eCase
{
    parse_case,
    tokenize_case,
    read_case,
    short_sum_case,
    long_sum_case,
    case_count
};
double best[case_count] = {
    std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::infinity()};

void BM_ParseFormulas(benchmark::State& state)
{
    cWaveformExpressionParser parser;
    std::size_t nodes = 0;
    bool ok = true;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best[parse_case]);
        for (const std::string& text : formulas()) {
            cWaveformExpression tree;
            ok = parser.parseString(text, tree) && ok;
            nodes += tree.size();
        }
    }
    if (!ok)
        state.SkipWithError("a formula did not parse");
    benchmark::DoNotOptimize(nodes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * formulaBytes()));
}
BENCHMARK(BM_ParseFormulas)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: the same bytes read as names and numbers by the scanner, without a tree.
void BM_TokenizeFormulas(benchmark::State& state)
{
    cWaveformExpressionParser scanner;
    std::size_t tokens = 0;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best[tokenize_case]);
        for (const std::string& text : formulas()) {
            cParserBaseStringIterator pos(0, 0, text.data());
            const cParserBaseStringIterator end(0, text.size(), nullptr);
            std::string name;
            double number;
            while (pos < end) {
                if (scanner.parseDoubleNoUnits(pos, end, number, false) ||
                    scanner.parseFunctionName(pos, end, name))
                    ++tokens;
                else
                    ++pos;
            }
        }
    }
    benchmark::DoNotOptimize(tokens);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * formulaBytes()));
}
BENCHMARK(BM_TokenizeFormulas)->Unit(benchmark::kMillisecond)->UseRealTime();

// The machine's limit: the bytes read once.
void BM_ReadBytes(benchmark::State& state)
{
    std::size_t found = 0;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best[read_case]);
        found += benchSupport::readBytesOnce(formulas());
    }
    benchmark::DoNotOptimize(found);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * formulaBytes()));
}
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// A sum of n terms a0+a1+..., read into a tree n levels deep.
void BM_ParseSum(benchmark::State& state)
{
    const std::size_t terms = static_cast<std::size_t>(state.range(0));
    std::string text = "a0";
    for (std::size_t i = 1; i < terms; ++i)
        text += "+a" + std::to_string(i % 1000);
    cWaveformExpressionParser parser;
    bool ok = true;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(
            best[terms >= 100000 ? long_sum_case : short_sum_case]);
        cWaveformExpression tree;
        ok = parser.parseString(text, tree) && ok;
    }
    if (!ok)
        state.SkipWithError("the sum did not parse");
    state.counters["s_per_term"] = benchmark::Counter(
        static_cast<double>(terms),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseSum)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    const double megabytes = static_cast<double>(formulaBytes()) / 1e6;
    if (benchSupport::measured(best[parse_case]) && benchSupport::measured(best[tokenize_case]) &&
        benchSupport::measured(best[read_case]))
        std::printf("typical formulas: %.1f MB/s, %.2f of the scanner's tokenizing (%.1f MB/s), "
                    "%.4f of reading the bytes (%.0f MB/s)\n",
                    megabytes / best[parse_case], best[tokenize_case] / best[parse_case],
                    megabytes / best[tokenize_case], best[read_case] / best[parse_case],
                    megabytes / best[read_case]);
    if (benchSupport::measured(best[short_sum_case]) && benchSupport::measured(best[long_sum_case]))
        std::printf("sum of 10^5 terms %.2f ms, of 10^4 terms %.2f ms: ratio %.1f (at most 15)\n",
                    best[long_sum_case] * 1e3, best[short_sum_case] * 1e3,
                    best[long_sum_case] / best[short_sum_case]);
    return 0;
}
