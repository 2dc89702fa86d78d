// Plot axes: one paint's axis work for three 1,000-pixel axes (the x axis and two y axes):
// tick layouts, the three grid levels and the axes with their labels, in an inverted memory
// context of 1100 x 1100 pixels. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_plot_axes_paint
//
// Peer: drawing the same tick marks, grid lines and label texts alone (what the layout adds
// to the drawing). Limit: filling the bitmap once (the machine's drawing speed).
// Target: under 1 ms per paint.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "../plot_bench_support.h"
#include "bench_support.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_x_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_y_axis.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"

namespace
{

constexpr int axesPaintSize = 1100;
constexpr int axesLength = 1000;

struct cAxesScene : plotBench::cPicture
{
    wxZovuDiridadaConfiguration settings;
    wxSinglePlotWidgetXAxis x{settings};
    wxSinglePlotWidgetYAxis y{settings};
    wxSinglePlotWidgetYAxis y2{settings};

    cAxesScene() : cPicture(axesPaintSize, axesPaintSize)
    {
        dc->setDcFont(std::string("DejaVu Sans 9"));
        dc->getDcTextAscentHeight(dc->invertedTextAscent);
        show(x, -3.7e-3, 8.1e-3, 60, 40);
        show(y, -12.5, 47.25, 60, 60);
        show(y2, 1e6 + 1.3e-5, 1e6 + 1.13e-4, 60, 30);
        y.label = "U [V]";
        y2.label = "I [A]";
        y.maxLabelWidth = y2.maxLabelWidth = 60;
    }

    static void show(wxSinglePlotWidgetAxis& axis, double vmin, double vmax, int origin, int cross)
    {
        axis.originPixel = origin;
        axis.axisPosition = cross;
        axis.minValue = vmin;
        axis.setScale(axesLength / (vmax - vmin));
        axis.maxValue = axis.toDouble(origin + axesLength);
        axis.setBoundingBox(vmin - (vmax - vmin), vmax);
    }

    // One paint's axis work; zoomed forces a new tick spacing as a zoom does.
    void paint(bool zoomed)
    {
        if (zoomed)
            x.cachedScale = y.cachedScale = y2.cachedScale = 0;
        const int end = 60 + axesLength;
        x.computeAxesTicks(*dc, end, 0);
        y.computeAxesTicks(*dc, 0, end);
        y2.computeAxesTicks(*dc, 0, end);
        x.drawGridFine(*dc, true, true, true, 0, 60, 60, end, end);
        y.drawGridFine(*dc, true, true, true, 0, 60, 60, end, end);
        x.drawGridCoarse(*dc, true, true, true, 0, 60, 60, end, end);
        y.drawGridCoarse(*dc, true, true, true, 0, 60, 60, end, end);
        x.drawGridZero(*dc, true, true, true, 0, 60, 60, end, end);
        y.drawGridZero(*dc, true, true, true, 0, 60, 60, end, end);
        x.draw(*dc, end, 0, 0x0000FF, false);
        y.draw(*dc, 0, end, 0x0000FF, 0, 0, false, true);
        y2.draw(*dc, 0, end, 0x0000FF, 0, 0, false, true);
    }

    // The same marks, lines and texts drawn without computing them.
    void drawOutputOnly()
    {
        const int end = 60 + axesLength;
        for (const wxSinglePlotWidgetAxis* axis :
             {static_cast<wxSinglePlotWidgetAxis*>(&x), static_cast<wxSinglePlotWidgetAxis*>(&y),
              static_cast<wxSinglePlotWidgetAxis*>(&y2)}) {
            const bool vertical = axis == &x;
            for (const auto& tick : axis->tickLabels) {
                const int p = int(tick.pixel);
                if (vertical) {
                    dc->dLine(p, dc->invertY(60), p, dc->invertY(end));
                    dc->dLine(p, dc->invertY(40), p, dc->invertY(35));
                } else {
                    dc->dLine(60, dc->invertY(p), end, dc->invertY(p));
                    dc->dLine(axis->axisPosition, dc->invertY(p), axis->axisPosition - 5,
                              dc->invertY(p));
                }
                if (tick.textPosition >= 0 && !tick.text.empty())
                    dc->dText(tick.text, vertical ? tick.textPosition : 2,
                              dc->invertTextY(vertical ? 35 : tick.textPosition));
            }
        }
    }
};

cAxesScene* axesScene = nullptr;
double bestPaint = std::numeric_limits<double>::infinity();
double bestZoomedPaint = std::numeric_limits<double>::infinity();
double bestOutput = std::numeric_limits<double>::infinity();
double bestFill = std::numeric_limits<double>::infinity();

void BM_AxesPaint(benchmark::State& state)
{
    const bool zoomed = state.range(0) != 0;
    double& best = zoomed ? bestZoomedPaint : bestPaint;
    for (auto _ : state) {
        benchSupport::cBestWallTime timer(best);
        axesScene->paint(zoomed);
    }
    state.counters["ticks"] =
        double(axesScene->x.tickLabels.size() + axesScene->y.tickLabels.size() +
               axesScene->y2.tickLabels.size());
}
BENCHMARK(BM_AxesPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AxesOutputOnly(benchmark::State& state)
{
    axesScene->paint(true);
    for (auto _ : state) {
        benchSupport::cBestWallTime timer(bestOutput);
        axesScene->drawOutputOnly();
    }
}
BENCHMARK(BM_AxesOutputOnly)->Unit(benchmark::kMicrosecond);

void BM_BitmapFill(benchmark::State& state)
{
    for (auto _ : state) {
        benchSupport::cBestWallTime timer(bestFill);
        axesScene->dc->initWithColour(0xFFFFFF);
    }
}
BENCHMARK(BM_BitmapFill)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!plotBench::openDisplay(argc, argv))
        return 1;
    axesScene = new cAxesScene();
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    for (const auto& [name, best] :
         {std::pair<const char*, double>{"axes paint, scrolled (cached spacing)", bestPaint},
          std::pair<const char*, double>{"axes paint, zoomed (new spacing)", bestZoomedPaint}}) {
        if (!benchSupport::measured(best))
            continue;
        auto& row = benchSupport::ratioReport().row(name);
        row.seconds = best;
        if (benchSupport::measured(bestFill))
            row.limits.push_back({"bitmap fill", bestFill});
        if (benchSupport::measured(bestOutput))
            row.peers.push_back({"same output drawn alone", bestOutput});
        std::printf("%s: %.3f ms per paint (target under 1 ms)\n", name, best * 1e3);
    }
    if (!benchSupport::ratioReport().empty())
        benchSupport::ratioReport().print();
    delete axesScene;
    return 0;
}
