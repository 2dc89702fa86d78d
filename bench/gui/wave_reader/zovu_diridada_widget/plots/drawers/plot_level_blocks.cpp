// Drawing of a long increasing double curve (line, no symbols) by drawCurve into an inverted
// memory context 1920 x 400 pixels, with the curve's min/max levels. Needs a display:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_plot_level_blocks
// Curve: 10^8 points (QV_BENCH_DRAW_POINTS sets another count; 1.6 GB of values), and one
// of 10^5 points. Views: the whole curve, 1 %, 0.01 % and 1,000 points of it, starting at
// 40 % of the x range (so that the start search runs).
// Peer: the per-sample path (the same drawing without levels). Limit: the visible values
// read once. Bounds: every view of the long curve under 16 ms; the 1,000-point view costs
// the same at 10^5 and 10^8 points.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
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

namespace
{

constexpr int levelDrawWidth = 1920;
constexpr int levelDrawHeight = 400;

std::size_t levelDrawPoints()
{
    if (const char* text = std::getenv("QV_BENCH_DRAW_POINTS"))
        return static_cast<std::size_t>(std::strtoull(text, nullptr, 10));
    return 100'000'000;
}

struct cLevelDrawCurve
{
    qv3::cCurvePlotDataSection* section = nullptr;
    std::unique_ptr<wxSinglePlotWidgetData> record;
    std::size_t n = 0;
};

struct cLevelDrawScene : plotBench::cPicture
{
    wxZovuDiridadaConfiguration settings;
    wxSinglePlotWidgetAxis x{settings};
    wxSinglePlotWidgetAxis y{settings};
    wxPlotDrawerColBuffer buffer;
    qv3::cCurvePlotDataFile container;
    cLevelDrawCurve curves[2];

    cLevelDrawScene() : cPicture(levelDrawWidth, levelDrawHeight)
    {
        y.flagLogAxis = false;
        y.minValue = -1.5;
        y.maxValue = 1.5;
        y.originPixel = 0;
        y.setScale((levelDrawHeight - 1) / 3.0);
        y.computeMinMaxUpdate(0, levelDrawHeight - 1);
        view(0, 1, 1000);
        fill(curves[0], "long", levelDrawPoints());
        fill(curves[1], "short", 100'000);
    }

    void fill(cLevelDrawCurve& c, const std::string& name, std::size_t n)
    {
        c.n = n;
        c.section = container.addDataSection(name, "/nonexistent/" + name + ".csv",
                                             qv3::fileDbSupport::db_csv);
        const unsigned s = c.section->addSweepVariable(
            container.addType("time", qv3::curvePlotProperties::data_double,
                              qv3::curvePlotDataType::unit_second),
            "time", 0);
        qv3::cCurvePlotSweepVariable& sweep = c.section->mSweepVariables[s];
        sweep.mFlagDbAccess = false;
        sweep.setSize(n);
        sweep.mMonotony = qv3::derivedCurveFunction::monotony_strictly_increasing;
        const unsigned v =
            c.section->addVariable(container.addType("v", qv3::curvePlotProperties::data_double,
                                                     qv3::curvePlotDataType::unit_volt),
                                   "v");
        qv3::cCurvePlotVariable& curve = c.section->mVariables[v];
        curve.mFlagDbAccess = false;
        curve.setSize(n);
        double* xs = sweep.doubleValues();
        double* ys = curve.doubleValues();
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / static_cast<double>(n);
            xs[i] = static_cast<double>(i);
            ys[i] = std::sin(2 * M_PI * 7 * t) + 0.3 * std::sin(0.7 * static_cast<double>(i));
        }
        wxCurveStyle style;
        style.realColour = 0x000000;
        c.record = std::make_unique<wxSinglePlotWidgetData>(
            settings, wxCurveDescription(c.section, v, style), x, y);
        c.record->computeDerivedMinMaxValuesIfNecessary(false);
    }

    // The x axis shows share of the n points from 40 % on (share 1: all of them).
    void view(std::size_t n, double share, double points)
    {
        const double first = share >= 1 ? 0 : 0.4 * static_cast<double>(n);
        const double span = share > 0 ? share * static_cast<double>(n) : points;
        x.flagLogAxis = false;
        x.minValue = first;
        x.maxValue = first + span;
        x.originPixel = 0;
        x.setScale((levelDrawWidth - 1) / span);
        x.computeMinMaxUpdate(0, levelDrawWidth - 1);
    }

    void clear() { dc->initWithColour(0xFFFFFF); }
    void draw(cLevelDrawCurve& c) { c.record->drawCurve(*dc, buffer); }

    void setLevels(cLevelDrawCurve& c, bool on)
    {
        qv3::cCurvePlotVariable& curve = c.section->mVariables[0];
        qv3::cCurvePlotSweepVariable& sweep = c.section->mSweepVariables[0];
        if (on) {
            curve.buildPlotLevels();
            sweep.buildPlotLevels();
        } else {
            curve.dropLevels();
            sweep.dropLevels();
        }
    }

    // The visible values read once.
    double readVisible(const cLevelDrawCurve& c) const
    {
        const double* xs = c.section->mSweepVariables[0].doubleValues();
        const double* ys = c.section->mVariables[0].doubleValues();
        const std::size_t from = static_cast<std::size_t>(std::max(0.0, x.minValue));
        const std::size_t to = std::min(c.n, static_cast<std::size_t>(x.maxValue) + 1);
        double sum = 0;
        for (std::size_t i = from; i < to; ++i)
            sum += xs[i] + ys[i];
        return sum;
    }
};

cLevelDrawScene* levelDrawScene = nullptr;

// The views: curve, share of its points (0: `points` points).
struct cLevelDrawView
{
    const char* name;
    int curve;
    double share;
    double points;
    double fast = std::numeric_limits<double>::infinity();
    double perSample = std::numeric_limits<double>::infinity();
    double read = std::numeric_limits<double>::infinity();
};
cLevelDrawView levelDrawViews[] = {
    {"long curve, zoomed out", 0, 1, 0},       {"long curve, 1 %", 0, 0.01, 0},
    {"long curve, 0.01 %", 0, 1e-4, 0},        {"long curve, 1,000 points", 0, 0, 1000},
    {"10^5 points, 1,000 points", 1, 0, 1000},
};

void BM_DrawCurve(benchmark::State& state)
{
    cLevelDrawView& v = levelDrawViews[state.range(0)];
    const int mode = static_cast<int>(state.range(1));  // 0 levels, 1 per sample, 2 read
    cLevelDrawCurve& c = levelDrawScene->curves[v.curve];
    levelDrawScene->view(c.n, v.share, v.points);
    levelDrawScene->setLevels(c, mode == 0);
    for (auto _ : state) {
        if (mode == 2) {
            const benchSupport::cBestWallTime watch(v.read);
            benchmark::DoNotOptimize(levelDrawScene->readVisible(c));
        } else {
            levelDrawScene->clear();
            const benchSupport::cBestWallTime watch(mode == 0 ? v.fast : v.perSample);
            levelDrawScene->draw(c);
        }
    }
    levelDrawScene->setLevels(c, true);
    state.SetLabel(std::string(v.name) + (mode == 0   ? ", levels"
                                          : mode == 1 ? ", per sample"
                                                      : ", read"));
}
BENCHMARK(BM_DrawCurve)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3);
BENCHMARK(BM_DrawCurve)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    if (!plotBench::openDisplay(argc, argv))
        return 1;
    levelDrawScene = new cLevelDrawScene();
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    std::printf("\n%zu points; frame budget 16 ms\n", levelDrawScene->curves[0].n);
    for (const cLevelDrawView& v : levelDrawViews) {
        if (!benchSupport::measured(v.fast))
            continue;
        auto& row = benchSupport::ratioReport().row(v.name);
        row.seconds = v.fast;
        // The visible values' bytes (x and y), as the per-sample path reads them.
        const double points = v.share > 0
                                  ? v.share * static_cast<double>(levelDrawScene->curves[v.curve].n)
                                  : v.points;
        row.bytes = 16 * points;
        if (benchSupport::measured(v.read))
            row.limits.push_back({"visible values read once", v.read});
        if (benchSupport::measured(v.perSample))
            row.peers.push_back({"per-sample path", v.perSample});
        std::printf("%-28s %8.3f ms (%.2f of 16 ms)", v.name, v.fast * 1e3, v.fast / 0.016);
        if (benchSupport::measured(v.perSample))
            std::printf(" | per-sample path %.3f ms, %.1fx as fast", v.perSample * 1e3,
                        v.perSample / v.fast);
        if (benchSupport::measured(v.read))
            std::printf(" | visible values read once %.3f ms, %.2fx", v.read * 1e3,
                        v.read / v.fast);
        std::printf("\n");
    }
    const cLevelDrawView& longView = levelDrawViews[3];
    const cLevelDrawView& shortView = levelDrawViews[4];
    if (benchSupport::measured(longView.fast) && benchSupport::measured(shortView.fast))
        std::printf("1,000-point view: %zu points %.3f ms, 10^5 points %.3f ms, ratio %.2f\n",
                    levelDrawScene->curves[0].n, longView.fast * 1e3, shortView.fast * 1e3,
                    longView.fast / shortView.fast);
    if (!benchSupport::ratioReport().empty())
        benchSupport::ratioReport().print();
    return 0;
}
