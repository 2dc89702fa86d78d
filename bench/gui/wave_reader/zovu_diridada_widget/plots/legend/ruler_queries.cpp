// Ruler and tool-tip queries of the plot window, without a display:
//   build/bench/bench_ruler_queries
//
// Jump: a ruler moved alternately to the left and the right edge of a 1,000-pixel plot over a
// curve of 10^8 points (each move recomputes the value from the hint of the other edge).
// Peer: the curve's own interpolation kernel called with the same hints. Limit: a binary
// search of the x values (std::lower_bound). Target: within 1 ms a curve.
//
// Tool tip: the closest-curve search at 200 random pixels over 20 curves of 10^7 points,
// whole range shown (10^4 points a pixel column). Peer: the per-sample search, every sample
// of the window measured against the point. Limit: reading the window's values once. Both
// searches give the same curve at every pixel (checked). Target: within 16 ms a search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_x_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_y_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/legend/single_plot_widget_legend.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/legend/single_plot_widget_ruler.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace
{

constexpr int rulerBenchWidth = 1000;
constexpr int rulerBenchHeight = 400;

// A plot over one section of curves held in memory; x is the sample number.
struct cRulerScene
{
    wxZovuDiridadaConfiguration settings;
    qv3::cCurvePlotDataFile container;
    qv3::cCurvePlotDataSection* section = nullptr;
    wxSinglePlotWidgetXAxis x{settings};
    wxSinglePlotWidgetYAxis y0{settings};
    wxSinglePlotWidgetYAxis y1{settings};
    std::vector<wxSinglePlotWidgetData> curves;
    std::unique_ptr<wxSinglePlotWidgetLegend> legend;
    std::unique_ptr<wxSinglePlotWidgetRuler> ruler;
    std::size_t points = 0;

    cRulerScene(std::size_t count, unsigned numberOfCurves) : points(count)
    {
        settings.flagSnapToExistingXValues = false;
        settings.rulerStyle = zovuDiridadaConfiguration::ruler_no_values;
        section =
            container.addDataSection("bench", "/nonexistent/bench.csv", qv3::fileDbSupport::db_csv);
        const auto* xType = container.addType("time", qv3::curvePlotProperties::data_double,
                                              qv3::curvePlotDataType::unit_second);
        const auto* yType = container.addType("v", qv3::curvePlotProperties::data_double,
                                              qv3::curvePlotDataType::unit_volt);
        qv3::cCurvePlotSweepVariable& sweep =
            section->mSweepVariables[section->addSweepVariable(xType, "time", 0)];
        sweep.mFlagDbAccess = false;
        sweep.setSize(count);
        double* xs = sweep.doubleValues();
        for (std::size_t i = 0; i < count; ++i)
            xs[i] = double(i);
        sweep.mMonotony = qv3::derivedCurveFunction::monotony_increasing;
        for (unsigned c = 0; c < numberOfCurves; ++c) {
            qv3::cCurvePlotVariable& curve =
                section->mVariables[section->addVariable(yType, "v" + std::to_string(c))];
            curve.mFlagDbAccess = false;
            curve.setSize(count);
            double* ys = curve.doubleValues();
            const double f = 2 * M_PI * (3 + c) / double(count);
            for (std::size_t i = 0; i < count; ++i)
                ys[i] = std::sin(f * double(i)) + 0.01 * c + 0.05 * std::sin(0.37 * double(i));
        }
        curves.reserve(numberOfCurves);
        for (unsigned c = 0; c < numberOfCurves; ++c) {
            curves.emplace_back(settings, wxCurveDescription(section, c), x, y0);
            curves.back().computeDerivedMinMaxValuesIfNecessary(false);
        }
        for (wxSinglePlotWidgetAxis* axis :
             std::initializer_list<wxSinglePlotWidgetAxis*>{&x, &y0, &y1}) {
            axis->flagLogAxis = false;
            axis->originPixel = 0;
        }
        x.minValue = 0;
        x.setScale(rulerBenchWidth / double(count));
        y0.minValue = y1.minValue = -1.5;
        y0.setScale(rulerBenchHeight / 3.2);
        y1.setScale(rulerBenchHeight / 3.2);
        y1.flagSecondYAxis = true;
        x.computeMinMaxUpdate(0, rulerBenchWidth - 1);
        y0.computeMinMaxUpdate(0, rulerBenchHeight - 1);
        legend = std::make_unique<wxSinglePlotWidgetLegend>(nullptr, settings, curves);
        legend->update(rulerBenchWidth, rulerBenchHeight);
        ruler = std::make_unique<wxSinglePlotWidgetRuler>(x, y0, y1, *legend);
    }
};

cRulerScene* jumpScene = nullptr;
cRulerScene* tipScene = nullptr;
double bestJump = std::numeric_limits<double>::infinity();
double bestKernel = std::numeric_limits<double>::infinity();
double bestBisection = std::numeric_limits<double>::infinity();
double bestTip = std::numeric_limits<double>::infinity();
double bestPerSample = std::numeric_limits<double>::infinity();
double bestWindowRead = std::numeric_limits<double>::infinity();
constexpr int jumpsPerRun = 100;
constexpr int tipPixels = 200;
unsigned tipDisagreements = 0;

void BM_RulerJump(benchmark::State& state)
{
    int edge = 0;
    for (auto _ : state) {
        benchSupport::cBestWallTime timer(bestJump);
        for (int k = 0; k < jumpsPerRun; ++k, edge ^= 1)
            benchmark::DoNotOptimize(jumpScene->ruler->setPosition(edge ? 990 : 10, 200));
    }
}
BENCHMARK(BM_RulerJump)->Unit(benchmark::kMillisecond);

void BM_KernelJump(benchmark::State& state)
{
    const qv3::cCurvePlotVariable& curve = jumpScene->section->mVariables[0];
    std::uint64_t index = 0;
    int edge = 0;
    for (auto _ : state) {
        benchSupport::cBestWallTime timer(bestKernel);
        for (int k = 0; k < jumpsPerRun; ++k, edge ^= 1) {
            double re = 0, im = 0;
            benchmark::DoNotOptimize(curve.findInterpolatedValue(
                *jumpScene->section, jumpScene->x.toDouble(edge ? 990 : 10), index, re, im, false,
                0));
        }
    }
}
BENCHMARK(BM_KernelJump)->Unit(benchmark::kMillisecond);

void BM_Bisection(benchmark::State& state)
{
    const double* xs = jumpScene->section->mSweepVariables[0].doubleValues();
    const std::size_t n = jumpScene->points;
    int edge = 0;
    for (auto _ : state) {
        benchSupport::cBestWallTime timer(bestBisection);
        for (int k = 0; k < jumpsPerRun; ++k, edge ^= 1)
            benchmark::DoNotOptimize(
                std::lower_bound(xs, xs + n, jumpScene->x.toDouble(edge ? 990 : 10)));
    }
}
BENCHMARK(BM_Bisection)->Unit(benchmark::kMillisecond);

std::vector<std::pair<int, int>> tipPoints()
{
    std::mt19937 random(115);
    std::uniform_int_distribution<int> px(5, rulerBenchWidth - 5), py(20, rulerBenchHeight - 20);
    std::vector<std::pair<int, int>> out;
    for (int k = 0; k < tipPixels; ++k)
        out.emplace_back(px(random), py(random));
    return out;
}

// The per-sample search: every sample within the window, distance to the segments around
// it, the later curve on ties, stopping at a curve within one pixel; the curve found, noCurve
// when none is within the tolerance.
unsigned perSampleClosest(const cRulerScene& s, int px, int py)
{
    const double x = s.x.toDouble(px), y = s.y0.toDouble(py);
    const double tolerance = 6 * s.x.valuePerPixel;
    const double ratio = s.y0.scale / s.x.scale;
    const double* xs = s.section->mSweepVariables[0].doubleValues();
    const std::size_t n = s.points;
    const std::size_t first = std::size_t(std::max(0.0, std::floor(x - tolerance)));
    const std::size_t last = std::min(n - 1, std::size_t(std::ceil(x + tolerance)) + 1);
    double best = 1e300;
    unsigned found = wxSinglePlotWidgetLegend::noCurve;
    for (unsigned c = unsigned(s.curves.size()); c-- > 0;) {
        const double* ys = s.section->mVariables[c].doubleValues();
        double d = 1e300;
        for (std::size_t i = first; i < last; ++i) {
            const double ax = xs[i], ay = ys[i] * ratio, bx = xs[i + 1], by = ys[i + 1] * ratio;
            const double dx = bx - ax, dy = by - ay, qx = x - ax, qy = y * ratio - ay;
            const double t = std::clamp((qx * dx + qy * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            d = std::min(d, std::hypot(qx - t * dx, qy - t * dy));
        }
        if (d < best) {
            best = d;
            found = c;
            if (static_cast<long long>(s.x.scale * d) == 0)
                return found;  // within a pixel: the search stops, as the ruler's does
        }
    }
    return tolerance > best ? found : wxSinglePlotWidgetLegend::noCurve;
}

void BM_ToolTipSearch(benchmark::State& state)
{
    const auto points = tipPoints();
    for (auto _ : state) {
        benchSupport::cBestWallTime timer(bestTip);
        for (const auto& [px, py] : points) {
            unsigned curve = 0;
            bool imag = false;
            benchmark::DoNotOptimize(tipScene->ruler->findClosestCurveIndex(px, py, curve, imag));
        }
    }
}
BENCHMARK(BM_ToolTipSearch)->Unit(benchmark::kMillisecond);

void BM_PerSampleSearch(benchmark::State& state)
{
    const auto points = tipPoints();
    for (auto _ : state) {
        benchSupport::cBestWallTime timer(bestPerSample);
        for (const auto& [px, py] : points)
            benchmark::DoNotOptimize(perSampleClosest(*tipScene, px, py));
    }
}
BENCHMARK(BM_PerSampleSearch)->Unit(benchmark::kMillisecond);

void BM_WindowReadOnce(benchmark::State& state)
{
    const auto points = tipPoints();
    const cRulerScene& s = *tipScene;
    for (auto _ : state) {
        benchSupport::cBestWallTime timer(bestWindowRead);
        double sum = 0;
        for (const auto& [px, py] : points) {
            const double x = s.x.toDouble(px), tolerance = 6 * s.x.valuePerPixel;
            const std::size_t first = std::size_t(std::max(0.0, x - tolerance));
            const std::size_t last = std::min(s.points, std::size_t(x + tolerance) + 2);
            for (const wxSinglePlotWidgetData& c : s.curves) {
                const double* ys = c.curveDescription.reference.getCurvePtr()->doubleValues();
                for (std::size_t i = first; i < last; ++i)
                    sum += ys[i];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WindowReadOnce)->Unit(benchmark::kMillisecond);

void checkSameAnswers()
{
    for (const auto& [px, py] : tipPoints()) {
        unsigned curve = wxSinglePlotWidgetLegend::noCurve;
        bool imag = false;
        if (!tipScene->ruler->findClosestCurveIndex(px, py, curve, imag))
            curve = wxSinglePlotWidgetLegend::noCurve;
        if (curve != perSampleClosest(*tipScene, px, py))
            ++tipDisagreements;
    }
}

void report(const char* name, double best, double perRun, const char* peer, double peerBest,
            const char* limit, double limitBest, const char* unit)
{
    if (!benchSupport::measured(best))
        return;
    auto& row = benchSupport::ratioReport().row(name);
    row.seconds = best;
    if (benchSupport::measured(peerBest))
        row.peers.push_back({peer, peerBest});
    if (benchSupport::measured(limitBest))
        row.limits.push_back({limit, limitBest});
    std::printf("%s: %.1f us %s\n", name, best * 1e6 / perRun, unit);
}

}  // namespace

int main(int argc, char** argv)
{
    jumpScene = new cRulerScene(100'000'000, 1);
    tipScene = new cRulerScene(10'000'000, 20);
    checkSameAnswers();
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    report("ruler jump across the plot, 10^8 points", bestJump, jumpsPerRun,
           "interpolation kernel alone", bestKernel, "binary search of x", bestBisection,
           "a jump (one curve)");
    report("closest-curve search, 20 curves of 10^7 points", bestTip, tipPixels,
           "per-sample search", bestPerSample, "window values read once", bestWindowRead,
           "a search");
    std::printf("tool-tip answers differing from the per-sample search: %u of %d\n",
                tipDisagreements, tipPixels);
    if (!benchSupport::ratioReport().empty())
        benchSupport::ratioReport().print();
    delete tipScene;
    delete jumpScene;
    return 0;
}
