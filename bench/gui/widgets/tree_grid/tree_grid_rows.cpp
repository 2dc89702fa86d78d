// Tree grid: the cost of bringing the window of visible rows in line with a scrolled view
// of 50 rows over 10^6 rows.
//   build/bench/bench_tree_grid_rows [--benchmark_filter=...]
//
// Layouts: plain rows; a filter hiding every third row; 10^5 top-level expanders of 10
// rows, every other one collapsed; one expanded block over all rows.
// scroll: one screen down and back again, alternately, at the top or at the end (the
// walks starting points are already known, as after the first paint).
// jump: from the top to the end and back, alternately.
// afterChange: the window at the end right after the row order or filters changed
// (clearVisibleToTotalPermutedRowIndexMap, and the expanders' cursor forgotten), the
// first paint after a change: it may walk the rows once.
// Targets: a scroll at the end within 1.5x of one at the top and under 1 ms; only the
// single block walks its rows, and a jump to its end stays under 10 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "gui/widgets/base_widget/core/application_root.h"
#include "recording_tree_grid_geometry.h"

namespace
{

constexpr unsigned rowCount = 1000000;
constexpr int rowHeight = 25;
constexpr int screenRows = 50;
constexpr int extent = screenRows * rowHeight;

enum layout_type : int
{
    layout_plain = 0,
    layout_filtered = 1,
    layout_top_level = 2,
    layout_single_block = 3,
};

struct cGrid
{
    cApplicationRoot root;
    std::unique_ptr<qvTreeGridTest::cRecordingGeometry> geometry;
};

std::unique_ptr<cGrid> makeGrid(int layout)
{
    auto grid = std::make_unique<cGrid>();
    grid->geometry = std::make_unique<qvTreeGridTest::cRecordingGeometry>(grid->root, 1.0);
    wxTreeGridGeometry& g = *grid->geometry;
    const bool expanders = layout == layout_top_level || layout == layout_single_block;
    g.dataChanged(expanders, 20, rowCount, false);
    if (layout == layout_filtered) {
        g.filteringEnabled = true;
        g.shownRows.assign(rowCount, true);
        unsigned shown = rowCount;
        for (unsigned r = 2; r < rowCount; r += 3) {
            g.shownRows[r] = false;
            --shown;
        }
        g.effectiveRowCount = shown;
    } else if (layout == layout_top_level) {
        constexpr unsigned blocks = 100000;
        constexpr unsigned rowsPerBlock = rowCount / blocks;
        unsigned displayed = 0;
        for (unsigned b = 0; b < blocks; ++b) {
            wxTreeGridExpander record;
            record.totalPermutedRow = b * rowsPerBlock;
            record.nbRows = rowsPerBlock;
            record.expanded = b % 2 == 0;
            record.previousIdentical = b == 0 ? 0 : b - 1;
            record.nextIdentical = b + 1 < blocks ? b + 1 : b;
            g.addExpander(record);
            displayed += record.expanded ? rowsPerBlock : 1;
        }
        g.effectiveRowCount = displayed;
    } else if (layout == layout_single_block) {
        wxTreeGridExpander record;
        record.nbRows = rowCount;
        record.expanded = true;
        g.addExpander(record);
    }
    return grid;
}

int lastScreenPosition(const wxTreeGridGeometry& g)
{
    return static_cast<int>(g.effectiveRowCount - screenRows) * rowHeight;
}

// state.range(0): layout; state.range(1): 0 at the top, 1 at the end.
void scroll(benchmark::State& state)
{
    const auto grid = makeGrid(static_cast<int>(state.range(0)));
    wxTreeGridGeometry& g = *grid->geometry;
    const int end = lastScreenPosition(g);
    const int first = state.range(1) == 0 ? 0 : end - extent;
    const int second = state.range(1) == 0 ? extent : end;
    g.updateRowIndexMapIfNecessary(second, extent);
    g.updateRowIndexMapIfNecessary(first, extent);
    bool down = true;
    for (auto _ : state) {
        g.updateRowIndexMapIfNecessary(down ? second : first, extent);
        benchmark::DoNotOptimize(g.visibleRowMap.data());
        down = !down;
    }
    // Two rows past the view, except where the rows end.
    if (g.visibleRowMap.size() < screenRows) {
        state.SkipWithError("the window does not hold a screen of rows");
    }
}

void jump(benchmark::State& state)
{
    const auto grid = makeGrid(static_cast<int>(state.range(0)));
    wxTreeGridGeometry& g = *grid->geometry;
    const int end = lastScreenPosition(g);
    g.updateRowIndexMapIfNecessary(end, extent);
    bool down = false;
    for (auto _ : state) {
        g.updateRowIndexMapIfNecessary(down ? end : 0, extent);
        benchmark::DoNotOptimize(g.visibleRowMap.data());
        down = !down;
    }
}

void afterChange(benchmark::State& state)
{
    const auto grid = makeGrid(static_cast<int>(state.range(0)));
    wxTreeGridGeometry& g = *grid->geometry;
    const int end = lastScreenPosition(g);
    for (auto _ : state) {
        // A change of the row order rebuilds the expanders, which forgets their cursor.
        g.wxTreeGridExpanderHandler::reset();
        g.clearVisibleToTotalPermutedRowIndexMap();
        g.updateRowIndexMapIfNecessary(end, extent);
        benchmark::DoNotOptimize(g.visibleRowMap.data());
    }
}

void layouts(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"layout", "end"});
    for (int layout = layout_plain; layout <= layout_single_block; ++layout) {
        benchmark->Args({layout, 0});
        benchmark->Args({layout, 1});
    }
    benchmark->Unit(benchmark::kMicrosecond);
}

void layoutsOnly(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"layout"});
    for (int layout = layout_plain; layout <= layout_single_block; ++layout) {
        benchmark->Args({layout});
    }
    benchmark->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(scroll)->Apply(layouts);
BENCHMARK(jump)->Apply(layoutsOnly);
BENCHMARK(afterChange)->Apply(layoutsOnly);

BENCHMARK_MAIN();
