// Benchmark helpers: the main of a benchmark that ends with a comparison against an outside
// program (NumPy, SciPy, pandas, ngspice), which one command-line flag turns off, a
// benchmark's own temporary folder, and the timing of single runs with their percentiles.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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

// A benchmark's own folder below the temporary folder (named prefix and a unique suffix),
// removed with everything in it on destruction.
class cBenchFolder
{
public:
    explicit cBenchFolder(const char* prefix)
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr)
            mPath = pattern;
    }
    ~cBenchFolder()
    {
        std::error_code ignored;
        if (!mPath.empty())
            std::filesystem::remove_all(mPath, ignored);
    }
    cBenchFolder(const cBenchFolder&) = delete;
    cBenchFolder& operator=(const cBenchFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return mPath; }
    std::string file(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

// Milliseconds one call of `run` takes.
template <class tRun>
double timeMs(tRun&& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The value at `fraction` (0 to 1) of the sorted values, rounded down; 0 for none.
inline double percentileMs(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

}  // namespace benchSupport
