// The XML drag text the curve clipboard makes from its drag entries: 10,000 curves of one
// section must take at most 50 ms. Its peer is the export writer's XML curve list of the same
// curves (printXmlVar per curve, the work the drag text is built on); the machine's limit is
// copying the text's bytes once. After the benchmarks the best times are printed with their
// ratios. Run by hand:
//   build/bench/bench_clip_board_drag_text
//   taskset -c 2 build/bench/bench_clip_board_drag_text --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "bench_support.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_clip_board.h"
#include "viewer_curve_list_bench.h"

namespace
{

constexpr unsigned dragTextCurves = 10000;

// Best wall seconds of the drag text, the peer and the copy.
double dragTextBest[3];

// One transient section held in memory, every curve dragged.
class cDragTextData
{
public:
    cDragTextData() : data(dragTextCurves, "/nonexistent/bench_drag_text.raw", true)
    {
        board.initDragAndDropCopyOperation();
        for (unsigned i = 0; i < dragTextCurves; ++i)
            board.addDragAndDropEntry(wxCurveDescription(data.section, i));
    }

    viewerCurveListBench::cTransientSection data;
    wxZovuDiridadaClipBoard board;
};

cDragTextData& dragTextData()
{
    static cDragTextData data;
    return data;
}

void BM_ClipBoardXmlDragText(benchmark::State& state)
{
    cDragTextData& data = dragTextData();
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(dragTextBest[0]);
        static_cast<void>(data.board.createDndXmlStringFromEntries(1));
        benchmark::DoNotOptimize(data.board.dragString.data());
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * data.board.dragString.size()));
}
BENCHMARK(BM_ClipBoardXmlDragText)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: the export writer's list of the same curves.
void BM_ExporterXmlList(benchmark::State& state)
{
    viewerCurveListBench::timeExporterXmlList(state, dragTextData().data, dragTextBest[1]);
}
BENCHMARK(BM_ExporterXmlList)->Unit(benchmark::kMillisecond)->UseRealTime();

// The machine's limit: the text's bytes copied once.
void BM_CopyDragText(benchmark::State& state)
{
    cDragTextData& data = dragTextData();
    static_cast<void>(data.board.createDndXmlStringFromEntries(1));
    viewerCurveListBench::timeCopyOfText(state, data.board.dragString, dragTextBest[2]);
}
BENCHMARK(BM_CopyDragText)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    std::fill(std::begin(dragTextBest), std::end(dragTextBest),
              std::numeric_limits<double>::infinity());
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    const auto known = [](int which) { return benchSupport::measured(dragTextBest[which]); };
    if (known(0))
        std::printf("XML drag text of %u curves: %.2f ms (at most 50 ms: %s)\n", dragTextCurves,
                    dragTextBest[0] * 1e3, dragTextBest[0] <= 0.050 ? "yes" : "NO");
    if (known(0) && known(1) && known(2))
        std::printf("%.0f ns per curve, %.2f of the export writer's list, %.4f of copying the "
                    "text\n",
                    dragTextBest[0] * 1e9 / dragTextCurves, dragTextBest[1] / dragTextBest[0],
                    dragTextBest[2] / dragTextBest[0]);
    return 0;
}
