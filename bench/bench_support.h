// Benchmark helper: the main of a benchmark that ends with a comparison against an outside
// program (NumPy, SciPy, pandas, ngspice), which one command-line flag turns off.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace benchSupport
{

// Removes every `flag` from the arguments; true when it was given.
inline bool takeFlag(int& argc, char** argv, const char* flag)
{
    bool given = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0) {
            given = true;
            for (int k = i; k + 1 < argc; ++k)
                argv[k] = argv[k + 1];
            --argc;
            --i;
        }
    }
    return given;
}

// Runs the benchmarks (those `registerBenchmarks` adds at run time too, when given), then
// `compare` unless `skipFlag` is among the arguments. The exit status of main: 1 for an
// argument neither Google Benchmark nor the skip flag knows.
inline int runWithComparison(int argc, char** argv, const char* skipFlag, void (*compare)(),
                             void (*registerBenchmarks)() = nullptr)
{
    const bool comparing = !takeFlag(argc, argv, skipFlag);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (registerBenchmarks != nullptr)
        registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (comparing) {
        // The comparing program writes to the same output: ours goes first.
        std::fflush(stdout);
        compare();
    }
    return 0;
}

}  // namespace benchSupport
