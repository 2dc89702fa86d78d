// Line drawer: 10^7 visible points of a curve over 1,000 pixel columns (about 10,000 points a
// column, so nearly all of them merge into column runs), fed through the unclipped and the
// clipping line operation into an inverted memory context of 1100 x 400 pixels. Needs a
// display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_plot_drawer
//
// Peer: mapping every point to its pixel alone (the least a drawer does per point). Limit:
// reading the values once. Allocations while drawing are counted (expected: none).
// Target: under 10 ns per point unclipped, under 20 ns through the clipping operation.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "../plot_bench_support.h"
#include "bench_support.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/plot_drawer.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"

namespace
{

std::atomic<unsigned long long> drawerBenchAllocations{0};

}  // namespace

void* operator new(std::size_t size)
{
    drawerBenchAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{

constexpr std::size_t drawerBenchPoints = 10'000'000;
constexpr int drawerBenchWidth = 1100;
constexpr int drawerBenchHeight = 400;

using cBenchDrawer = wxPlotDrawer<double, unsigned long long, double>;

struct cDrawerScene : plotBench::cPicture
{
    wxZovuDiridadaConfiguration settings;
    wxSinglePlotWidgetAxis x{settings};
    wxSinglePlotWidgetAxis y{settings};
    std::vector<double> xs;
    std::vector<double> ys;

    cDrawerScene() : cPicture(drawerBenchWidth, drawerBenchHeight)
    {
        dc->initWithColour(0xFFFFFF);
        dc->setDcPen(0x000000);
        x.minValue = 0;
        x.originPixel = 50;
        x.setScale(1000.0);
        x.maxValue = 1.0;
        y.minValue = -1.2;
        y.originPixel = 20;
        y.setScale(300 / 2.4);
        y.maxValue = 1.2;
        xs.resize(drawerBenchPoints);
        ys.resize(drawerBenchPoints);
        for (std::size_t i = 0; i < drawerBenchPoints; ++i) {
            xs[i] = double(i) / double(drawerBenchPoints);
            ys[i] = std::sin(2 * M_PI * 7 * xs[i]) + 0.1 * std::sin(2 * M_PI * 3001 * xs[i]);
        }
    }

    void draw(bool clipped)
    {
        cBenchDrawer drawer;
        drawer.begin(*dc, x, y, nullptr);
        drawer.pointX[0] = xs[0];
        drawer.pointY[0] = ys[0];
        const double* px = xs.data();
        const double* py = ys.data();
        if (clipped) {
            for (std::size_t i = 1; i < drawerBenchPoints; ++i) {
                drawer.safeDrawLineImpl(px + i, py + i);
                drawer.pointX[0] = px[i];
                drawer.pointY[0] = py[i];
            }
        } else {
            for (std::size_t i = 1; i < drawerBenchPoints; ++i)
                drawer.drawLine(px + i, py + i);
        }
        drawer.flushColumn();
    }

    long long mapOnly() const
    {
        long long sum = 0;
        for (std::size_t i = 0; i < drawerBenchPoints; ++i)
            sum +=
                plotDrawer::clampPixel(x.toPixel(xs[i])) + plotDrawer::clampPixel(y.toPixel(ys[i]));
        return sum;
    }

    double readOnce() const
    {
        double sum = 0;
        for (std::size_t i = 0; i < drawerBenchPoints; ++i)
            sum += xs[i] + ys[i];
        return sum;
    }
};

cDrawerScene* drawerScene = nullptr;
double bestUnclipped = std::numeric_limits<double>::infinity();
double bestClipped = std::numeric_limits<double>::infinity();
double bestMapping = std::numeric_limits<double>::infinity();
double bestRead = std::numeric_limits<double>::infinity();
unsigned long long allocationsWhileDrawing = 0;

void BM_DrawerLines(benchmark::State& state)
{
    const bool clipped = state.range(0) != 0;
    double& best = clipped ? bestClipped : bestUnclipped;
    for (auto _ : state) {
        const unsigned long long before = drawerBenchAllocations.load();
        {
            benchSupport::cBestWallTime timer(best);
            drawerScene->draw(clipped);
        }
        allocationsWhileDrawing += drawerBenchAllocations.load() - before;
    }
}
BENCHMARK(BM_DrawerLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PixelMappingOnly(benchmark::State& state)
{
    for (auto _ : state) {
        benchSupport::cBestWallTime timer(bestMapping);
        benchmark::DoNotOptimize(drawerScene->mapOnly());
    }
}
BENCHMARK(BM_PixelMappingOnly)->Unit(benchmark::kMillisecond);

void BM_ReadValuesOnce(benchmark::State& state)
{
    for (auto _ : state) {
        benchSupport::cBestWallTime timer(bestRead);
        benchmark::DoNotOptimize(drawerScene->readOnce());
    }
}
BENCHMARK(BM_ReadValuesOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!plotBench::openDisplay(argc, argv))
        return 1;
    drawerScene = new cDrawerScene();
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    for (const auto& [name, best] :
         {std::pair<const char*, double>{"drawer, unclipped line operation", bestUnclipped},
          std::pair<const char*, double>{"drawer, clipping line operation", bestClipped}}) {
        if (!benchSupport::measured(best))
            continue;
        auto& row = benchSupport::ratioReport().row(name);
        row.seconds = best;
        if (benchSupport::measured(bestRead))
            row.limits.push_back({"values read once", bestRead});
        if (benchSupport::measured(bestMapping))
            row.peers.push_back({"pixel mapping alone", bestMapping});
        std::printf("%s: %.2f ns per point\n", name, best * 1e9 / double(drawerBenchPoints));
    }
    std::printf("allocations while drawing: %llu\n", allocationsWhileDrawing);
    if (!benchSupport::ratioReport().empty())
        benchSupport::ratioReport().print();
    delete drawerScene;
    return 0;
}
