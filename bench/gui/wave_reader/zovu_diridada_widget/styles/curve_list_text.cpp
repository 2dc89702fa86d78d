// The curve-list text of a copy or drag of every curve of one section: 1,000 and 10,000
// curves, whose times must grow linearly (10,000 curves at most 15 times 1,000). Its peer is
// the export writer's XML curve list of the same curves (printXmlVar per curve); the
// machine's limit is copying the text's bytes once. After the benchmarks the best times are
// printed with their ratios. Run by hand:
//   build/bench/bench_curve_list_text [--benchmark_filter=...]
//   taskset -c 2 build/bench/bench_curve_list_text --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "base/logging/qv_logger.h"
#include "bench_support.h"
#include "gui/wave_reader/zovu_diridada_widget/styles/list_of_curve_descriptions.h"
#include "viewer_curve_list_bench.h"

namespace
{

// Best wall seconds per case: the text, the peer and the copy, each for 1,000 and 10,000
// curves.
enum eCurveListCase
{
    text_small,
    text_large,
    peer_small,
    peer_large,
    copy_small,
    copy_large,
    curve_list_case_count
};
double curveListBest[curve_list_case_count];

// One transient section with `curves` curves, every curve in the list.
class cCurveListData
{
public:
    explicit cCurveListData(unsigned curves)
        : data(curves, "/nonexistent/bench_curve_list.raw", false)
    {
        for (unsigned i = 0; i < curves; ++i)
            list.addCurve(data.section, i, logger);
    }

    viewerCurveListBench::cTransientSection data;
    wxListOfCurveDescriptions list;
    qv3::cQvLogger logger;
};

cCurveListData& curveListData(unsigned curves)
{
    static cCurveListData small(1000);
    static cCurveListData large(10000);
    return curves == 1000 ? small : large;
}

void BM_CurveListText(benchmark::State& state)
{
    const unsigned curves = static_cast<unsigned>(state.range(0));
    const cCurveListData& data = curveListData(curves);
    std::string text;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(
            curveListBest[curves == 1000 ? text_small : text_large]);
        data.list.createDndCurveListString(0, text, false, false, nullptr, 1);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CurveListText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The peer: the export writer's XML curve list of the same curves.
void BM_ExporterCurveList(benchmark::State& state)
{
    const unsigned curves = static_cast<unsigned>(state.range(0));
    viewerCurveListBench::timeExporterXmlList(
        state, curveListData(curves).data, curveListBest[curves == 1000 ? peer_small : peer_large]);
}
BENCHMARK(BM_ExporterCurveList)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The machine's limit: the bytes of the text copied once.
void BM_CopyCurveListText(benchmark::State& state)
{
    const unsigned curves = static_cast<unsigned>(state.range(0));
    std::string text;
    curveListData(curves).list.createDndCurveListString(0, text, false, false, nullptr, 1);
    viewerCurveListBench::timeCopyOfText(state, text,
                                         curveListBest[curves == 1000 ? copy_small : copy_large]);
}
BENCHMARK(BM_CopyCurveListText)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    std::fill(std::begin(curveListBest), std::end(curveListBest),
              std::numeric_limits<double>::infinity());
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    const auto known = [](eCurveListCase which) {
        return benchSupport::measured(curveListBest[which]);
    };
    if (known(text_small) && known(text_large))
        std::printf("curve-list text: 10,000 curves %.3f ms, 1,000 curves %.3f ms: ratio %.1f "
                    "(linear: 10, at most 15)\n",
                    curveListBest[text_large] * 1e3, curveListBest[text_small] * 1e3,
                    curveListBest[text_large] / curveListBest[text_small]);
    if (known(text_large) && known(peer_large) && known(copy_large))
        std::printf("10,000 curves: %.0f ns per curve, %.2f of the export writer's list, %.4f of "
                    "copying the text\n",
                    curveListBest[text_large] * 1e9 / 10000,
                    curveListBest[peer_large] / curveListBest[text_large],
                    curveListBest[copy_large] / curveListBest[text_large]);
    return 0;
}
