// Benchmark helper for benchmarks that build GTK windows: their main, which needs a display.
#pragma once

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstdio>

namespace benchSupport
{

// Initialises GTK (1 without a display) and runs the benchmarks.
inline int runOnDisplay(int argc, char** argv)
{
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchSupport
