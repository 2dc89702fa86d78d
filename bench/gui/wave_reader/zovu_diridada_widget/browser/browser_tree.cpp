// The data browser tree over sections held in memory. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_browser_tree
//
// - Pass: appendNewSections over 1,000 sections of 50 curves (20 files of 50 sections, each
//   told apart by its additional index), at most 1 s. Its peer is the grid's own data change
//   over the finished rows (the recount every pass ends with); the machine's limit is one
//   copy of the finished row list.
// - Matrix: one section whose two outer sweep variables have 100 values each, 50 curves:
//   500,000 curve rows in one pass; the rows' memory and the process's peak are printed.
// - Rebuild: cleanUpdate of 100 files of 100 sections with every item expanded (10,100
//   expanders kept open), at most 200 ms; its peer is the pass alone.
// After the benchmarks the best times are printed with their ratios.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "csv_table_generator.h"
#include "gui/wave_reader/zovu_diridada_widget/browser/zovu_diridada_browser_tree_grid.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_action.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"

namespace
{

enum best_index : int
{
    best_pass = 0,
    best_pass_data_changed,
    best_pass_copy,
    best_matrix,
    best_rebuild,
    best_rebuild_pass,
    best_count
};
double browserBest[best_count];
double matrixRowBytes = 0;
double matrixRows = 0;

class cBenchReceiver : public wxZovuDiridadaWidgetVirtual
{
public:
    using wxZovuDiridadaWidgetVirtualMinimum::zovuDiridadaVirtualCallBackAction;
    void zovuDiridadaVirtualCallBackAction(wxZovuDiridadaAction&) override {}
};

// A window with a tree over its own container.
class cBrowserBench
{
public:
    cBrowserBench()
    {
        root = std::make_unique<gtkApplicationRoot>();
        top = new gtkQvTopWidget(*root, nullptr, 400, 800);
        tree = new wxZovuDiridadaBrowserTreeGrid(top, configuration, receiver, container);
        top->setContents("browser", tree);
    }
    ~cBrowserBench()
    {
        delete top;
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
    }

    // files x sections sections of `curves` curves, each told apart by its additional index.
    void addSections(unsigned files, unsigned sections, unsigned curves)
    {
        for (unsigned f = 0; f < files; ++f) {
            for (unsigned s = 0; s < sections; ++s) {
                qv3::cCurvePlotDataSection& section =
                    *container.addDataSection("", "bench_file_" + std::to_string(f) + ".raw");
                section.mAdditionalDifferentiatorIndex = s + 1;
                section.addSweepVariable(container.addType(), "time", 0);
                for (unsigned c = 0; c < curves; ++c)
                    section.addVariable(container.addType(), "v(node" + std::to_string(c) + ")");
            }
        }
    }

    // One section with sweep variables a and b of n values each, then the x axis.
    void addMatrix(unsigned n, unsigned curves)
    {
        qv3::cCurvePlotDataSection& section = *container.addDataSection("", "bench_matrix.raw");
        const qv3::cCurvePlotDataType* type = container.addType(
            "v", qv3::curvePlotProperties::data_double, qv3::curvePlotDataType::unit_volt);
        for (const char* name : {"a", "b"}) {
            // Values held in memory, never read from the file.
            qv3::cCurvePlotSweepVariable& variable =
                section.mSweepVariables[section.addSweepVariable(type, name, 0)];
            variable.mFlagDbAccess = false;
            variable.setSize(n);
            for (unsigned i = 0; i < n; ++i)
                variable.doubleValues()[i] = 0.5 * i;
        }
        section.addSweepVariable(container.addType(), "time", 0);
        for (unsigned c = 0; c < curves; ++c)
            section.addVariable(container.addType(), "v(node" + std::to_string(c) + ")");
    }

    std::unique_ptr<gtkApplicationRoot> root;
    wxZovuDiridadaConfiguration configuration;
    cBenchReceiver receiver;
    qv3::cCurvePlotDataFile container;
    gtkQvTopWidget* top = nullptr;
    wxZovuDiridadaBrowserTreeGrid* tree = nullptr;
};

void BM_BrowserPass(benchmark::State& state)
{
    cBrowserBench bench;
    bench.addSections(20, 50, 50);
    for (auto _ : state) {
        bench.tree->clearBrowser();
        const benchSupport::cBestWallTime watch(browserBest[best_pass]);
        bench.tree->appendNewSections();
    }
    state.counters["rows"] = static_cast<double>(bench.tree->getRows().size());
    for (int k = 0; k < 3; ++k) {
        const benchSupport::cBestWallTime watch(browserBest[best_pass_data_changed]);
        bench.tree->dataChanged(false, true);
    }
    for (int k = 0; k < 3; ++k) {
        const benchSupport::cBestWallTime watch(browserBest[best_pass_copy]);
        std::vector<zovuDiridadaBrowserTreeGrid::wxBrowserRow> copy = bench.tree->getRows();
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_BrowserPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_BrowserSweepMatrix(benchmark::State& state)
{
    cBrowserBench bench;
    bench.addMatrix(100, 50);
    for (auto _ : state) {
        bench.tree->clearBrowser();
        const benchSupport::cBestWallTime watch(browserBest[best_matrix]);
        bench.tree->appendNewSections();
    }
    const auto& rows = bench.tree->getRows();
    double bytes = static_cast<double>(rows.capacity() * sizeof(rows[0]));
    for (const auto& row : rows)
        bytes += static_cast<double>(row.mSweepIndices.capacity() * sizeof(unsigned)) +
                 (row.mValue.capacity() > 15 ? static_cast<double>(row.mValue.capacity()) : 0.0);
    bytes += static_cast<double>(bench.tree->expanders.capacity() * sizeof(wxTreeGridExpander));
    matrixRowBytes = bytes;
    matrixRows = static_cast<double>(rows.size());
    state.counters["rows"] = matrixRows;
}
BENCHMARK(BM_BrowserSweepMatrix)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_BrowserRebuildKeepingExpanders(benchmark::State& state)
{
    cBrowserBench bench;
    bench.addSections(100, 100, 5);
    bench.tree->appendNewSections();
    for (wxTreeGridExpander& record : bench.tree->expanders)
        record.expanded = true;
    bench.tree->dataChanged(false, true);
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(browserBest[best_rebuild]);
        bench.tree->cleanUpdate();
    }
    unsigned open = 0;
    for (const wxTreeGridExpander& record : bench.tree->expanders)
        open += record.expanded ? 1 : 0;
    state.counters["expanded"] = open;
    for (int k = 0; k < 3; ++k) {
        bench.tree->clearBrowser();
        const benchSupport::cBestWallTime watch(browserBest[best_rebuild_pass]);
        bench.tree->appendNewSections();
    }
}
BENCHMARK(BM_BrowserRebuildKeepingExpanders)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 1;
    }
    std::fill(std::begin(browserBest), std::end(browserBest),
              std::numeric_limits<double>::infinity());
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    const auto known = [](int which) { return benchSupport::measured(browserBest[which]); };
    if (known(best_pass)) {
        std::printf("Pass over 1,000 sections x 50 curves: %.1f ms (at most 1 s: %s)",
                    browserBest[best_pass] * 1e3, browserBest[best_pass] <= 1.0 ? "yes" : "NO");
        if (known(best_pass_data_changed) && known(best_pass_copy))
            std::printf("; the grid's data change %.3fx, one copy of the rows %.3fx",
                        browserBest[best_pass_data_changed] / browserBest[best_pass],
                        browserBest[best_pass_copy] / browserBest[best_pass]);
        std::printf("\n");
    }
    if (known(best_matrix))
        std::printf("Sweep matrix 100 x 100 x 50 curves: %.0f rows in %.1f ms, rows and expanders "
                    "%.1f MB (%.0f bytes a row), peak resident %.0f MB\n",
                    matrixRows, browserBest[best_matrix] * 1e3, matrixRowBytes / 1e6,
                    matrixRows > 0 ? matrixRowBytes / matrixRows : 0.0,
                    qvbench::peakRssMegabytes());
    if (known(best_rebuild)) {
        std::printf("Rebuild keeping 10,100 expanded items: %.1f ms (at most 200 ms: %s)",
                    browserBest[best_rebuild] * 1e3,
                    browserBest[best_rebuild] <= 0.2 ? "yes" : "NO");
        if (known(best_rebuild_pass))
            std::printf("; the pass alone %.2fx",
                        browserBest[best_rebuild_pass] / browserBest[best_rebuild]);
        std::printf("\n");
    }
    return 0;
}
