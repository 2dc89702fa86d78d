// Logic and bus curves redrawn by their plotted record into an inverted memory context of
// 1920 x 300 pixels. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_plot_logic_drawing
//
// Cases (the levels built by a first, untimed drawing):
// - a 1-bit clock of 10^7 edges zoomed out over 1920 columns (target: under 16 ms);
// - a 16-bit bus of 10^7 changes zoomed out (target: under 32 ms);
// - 1,000 edges in view of clocks of 10^5 and of 10^7 edges (target: the same time).
// Peer: the per-sample path (an x order of unknown kind takes it), timed on 10^6 edges and
// scaled to 10^7. Limit: reading the positions and states of 10^7 samples once.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../plot_bench_support.h"
#include "bench_support.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace
{

namespace logicBenchCodes = qv3::curvePlotProperties;
using logicBenchMonotony = qv3::derivedCurveFunction::value_monotony_type;

constexpr int logicBenchWidth = 1920;
constexpr int logicBenchHeight = 300;

// A sparse logic curve of n changes at x = 0, 1, 2, ... (positions 0 to n - 1), vectors of
// the given width: a clock (width 1) or a counter (every change some bits rise, some fall).
struct cLogicCurve
{
    qv3::cCurvePlotDataFile container;
    std::unique_ptr<wxSinglePlotWidgetData> record;

    cLogicCurve(wxZovuDiridadaConfiguration& settings, const wxSinglePlotWidgetAxis& x,
                const wxSinglePlotWidgetAxis& y, std::size_t n, unsigned width,
                logicBenchMonotony monotony)
    {
        qv3::cCurvePlotDataSection& section = *container.addDataSection(
            "bench", "/nonexistent/logic_bench.csv", qv3::fileDbSupport::db_csv);
        const unsigned xi =
            section.addSweepVariable(container.addType("time", logicBenchCodes::data_double,
                                                       qv3::curvePlotDataType::unit_second),
                                     "time", 0);
        qv3::cCurvePlotSweepVariable& sweep = section.mSweepVariables[xi];
        sweep.mFlagDbAccess = false;
        sweep.setSize(n);
        double* xs = sweep.doubleValues();
        for (std::size_t k = 0; k < n; ++k)
            xs[k] = static_cast<double>(k);
        sweep.mMonotony = monotony;
        const unsigned ci = section.addVariable(
            container.addType("l",
                              width > 1 ? logicBenchCodes::data_sparse_logic_vector
                                        : logicBenchCodes::data_sparse_logic,
                              qv3::curvePlotDataType::unit_volt, width),
            "v");
        qv3::cCurvePlotVariable& curve = section.mVariables[ci];
        curve.mFlagDbAccess = false;
        curve.setSize(n);
        char* bytes = curve.getBuffer();
        for (std::size_t k = 0; k < n; ++k) {
            const unsigned long long position = k;
            std::memcpy(bytes + 8 * k, &position, 8);
            for (unsigned b = 0; b < width; ++b)
                bytes[8 * n + k * width + b] = ((k + 1) >> (width - 1 - b)) & 1 ? '1' : '0';
        }
        curve.mMonotony = monotony;
        wxCurveStyle style;
        style.realColour = 0x000000;
        record = std::make_unique<wxSinglePlotWidgetData>(
            settings, wxCurveDescription(&section, ci, style), x, y);
        record->computeDerivedMinMaxValuesIfNecessary(false);
    }
};

struct cLogicScene : plotBench::cPicture
{
    wxZovuDiridadaConfiguration settings;
    wxSinglePlotWidgetAxis x{settings};
    wxSinglePlotWidgetAxis y{settings};
    wxPlotDrawerColBuffer buffer;

    cLogicScene() : cPicture(logicBenchWidth, logicBenchHeight)
    {
        y.minValue = -0.5;
        y.setScale(120);
        y.computeMinMaxUpdate(0, logicBenchHeight - 1);
    }

    // The view shows x from first to first + span.
    void view(double first, double span)
    {
        x.minValue = first;
        x.setScale(logicBenchWidth / span);
        x.computeMinMaxUpdate(0, logicBenchWidth - 1);
    }

    void draw(wxSinglePlotWidgetData& record)
    {
        dc->initWithColour(0xFFFFFF);
        dc->setDcBrushTransparent();
        record.drawCurve(*dc, buffer);
    }
};

cLogicScene* logicScene = nullptr;
std::unique_ptr<cLogicCurve> clock7, bus7, clock5, perSample6, busPerSample6;
double bestClock = std::numeric_limits<double>::infinity();
double bestBus = std::numeric_limits<double>::infinity();
double bestZoom5 = std::numeric_limits<double>::infinity();
double bestZoom7 = std::numeric_limits<double>::infinity();
double bestPerSample = std::numeric_limits<double>::infinity();
double bestBusPerSample = std::numeric_limits<double>::infinity();
double bestRead = std::numeric_limits<double>::infinity();

void logicBenchDraw(benchmark::State& state, cLogicCurve& curve, double first, double span,
                    double& best)
{
    logicScene->view(first, span);
    logicScene->draw(*curve.record);  // builds the levels
    for (auto _ : state) {
        benchSupport::cBestWallTime timer(best);
        logicScene->draw(*curve.record);
    }
}

void BM_Clock1e7ZoomedOut(benchmark::State& state)
{
    logicBenchDraw(state, *clock7, 0, 1e7, bestClock);
}
BENCHMARK(BM_Clock1e7ZoomedOut)->Unit(benchmark::kMillisecond);

void BM_Bus16Bits1e7ZoomedOut(benchmark::State& state)
{
    logicBenchDraw(state, *bus7, 0, 1e7, bestBus);
}
BENCHMARK(BM_Bus16Bits1e7ZoomedOut)->Unit(benchmark::kMillisecond);

void BM_Clock1e5Zoomed1000Edges(benchmark::State& state)
{
    logicBenchDraw(state, *clock5, 50'000, 1000, bestZoom5);
}
BENCHMARK(BM_Clock1e5Zoomed1000Edges)->Unit(benchmark::kMillisecond);

void BM_Clock1e7Zoomed1000Edges(benchmark::State& state)
{
    logicBenchDraw(state, *clock7, 5'000'000, 1000, bestZoom7);
}
BENCHMARK(BM_Clock1e7Zoomed1000Edges)->Unit(benchmark::kMillisecond);

void BM_ClockPerSamplePath1e6(benchmark::State& state)
{
    logicBenchDraw(state, *perSample6, 0, 1e6, bestPerSample);
}
BENCHMARK(BM_ClockPerSamplePath1e6)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BusPerSamplePath1e6(benchmark::State& state)
{
    logicBenchDraw(state, *busPerSample6, 0, 1e6, bestBusPerSample);
}
BENCHMARK(BM_BusPerSamplePath1e6)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadStatesOnce(benchmark::State& state)
{
    const qv3::cCurvePlotVariable& curve =
        *clock7->record->curveDescription.reference.getCurvePtr();
    const char* bytes = curve.getBuffer();
    const std::size_t n = 10'000'000;
    for (auto _ : state) {
        benchSupport::cBestWallTime timer(bestRead);
        unsigned long long sum = 0;
        for (std::size_t k = 0; k < n; ++k) {
            unsigned long long p = 0;
            std::memcpy(&p, bytes + 8 * k, 8);
            sum += p + static_cast<unsigned char>(bytes[8 * n + k]);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadStatesOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!plotBench::openDisplay(argc, argv))
        return 1;
    logicScene = new cLogicScene();
    using qv3::derivedCurveFunction::monotony_increasing;
    using qv3::derivedCurveFunction::monotony_none;
    cLogicScene& s = *logicScene;
    clock7 =
        std::make_unique<cLogicCurve>(s.settings, s.x, s.y, 10'000'000, 1, monotony_increasing);
    bus7 = std::make_unique<cLogicCurve>(s.settings, s.x, s.y, 10'000'000, 16, monotony_increasing);
    clock5 = std::make_unique<cLogicCurve>(s.settings, s.x, s.y, 100'000, 1, monotony_increasing);
    perSample6 = std::make_unique<cLogicCurve>(s.settings, s.x, s.y, 1'000'000, 1, monotony_none);
    busPerSample6 =
        std::make_unique<cLogicCurve>(s.settings, s.x, s.y, 1'000'000, 16, monotony_none);
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    const auto report = [](const char* name, double best, double peer, const char* peerName,
                           bool withRead) {
        if (!benchSupport::measured(best))
            return;
        auto& row = benchSupport::ratioReport().row(name);
        row.seconds = best;
        if (withRead && benchSupport::measured(bestRead))
            row.limits.push_back({"states read once", bestRead});
        if (benchSupport::measured(peer))
            row.peers.push_back({peerName, peer});
        std::printf("%s: %.2f ms\n", name, best * 1e3);
    };
    report("clock 1e7 edges, 1920 columns", bestClock, bestPerSample * 10,
           "per-sample path (1e6 x 10)", true);
    report("bus 16 bits 1e7 changes", bestBus, bestBusPerSample * 10, "per-sample path (1e6 x 10)",
           true);
    report("1000 edges of 1e7", bestZoom7, bestZoom5, "1000 edges of 1e5", false);
    if (!benchSupport::ratioReport().empty())
        benchSupport::ratioReport().print();
    clock7.reset();
    bus7.reset();
    clock5.reset();
    perSample6.reset();
    busPerSample6.reset();
    delete logicScene;
    return 0;
}
