// Benchmark helpers: the main of a benchmark that ends with a comparison against an outside
// program (NumPy, SciPy, pandas, ngspice), which one command-line flag turns off, the report
// of its figures as ratios to the machine's limits and to its peers, a benchmark's own
// temporary folder, whole-process runs, the timing of single runs with their percentiles
// or the best of them, and the in-memory limits (texts read, reals copied).
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace benchSupport
{

// The figures of a benchmark as ratios, printed after the benchmarks and the comparison:
// per case its own time (a median of runs), the time of each limit measured beside it in
// the same run with the ratio limit / own (the share of the limit's speed reached), the
// time of each peer with the ratio peer / own (how many times as fast), and the peak
// resident memory against the file.
class cRatioReport
{
public:
    struct cFigure
    {
        std::string label;
        double seconds = 0;
    };
    struct cRow
    {
        std::string name;
        double bytes = 0;
        double seconds = 0;
        std::vector<cFigure> limits;
        std::vector<cFigure> peers;
        double peakBytes = 0;
    };

    // The row of that name, added when new.
    cRow& row(const std::string& name)
    {
        for (cRow& r : mRows)
            if (r.name == name)
                return r;
        mRows.push_back(cRow{});
        mRows.back().name = name;
        return mRows.back();
    }
    bool empty() const { return mRows.empty(); }

    void print() const
    {
        std::printf("\nRatios (own time: median of the runs; limit / own: share of the limit's "
                    "speed; peer / own: times as fast as the peer):\n");
        for (const cRow& r : mRows) {
            // A row with peers only: its own figure was not measured in this run.
            if (r.seconds <= 0)
                continue;
            std::printf("%-36s %7.1f MB %8.3f s %7.0f MB/s", r.name.c_str(), r.bytes / 1e6,
                        r.seconds, r.seconds > 0 ? r.bytes / r.seconds / 1e6 : 0.0);
            for (const cFigure& f : r.limits)
                std::printf(" | %s %.3f s %.2fx", f.label.c_str(), f.seconds,
                            r.seconds > 0 ? f.seconds / r.seconds : 0.0);
            for (const cFigure& f : r.peers)
                std::printf(" | %s %.3f s %.1fx", f.label.c_str(), f.seconds,
                            r.seconds > 0 ? f.seconds / r.seconds : 0.0);
            if (r.peakBytes > 0 && r.bytes > 0)
                std::printf(" | peak %.0f MB %.2fx file", r.peakBytes / 1e6, r.peakBytes / r.bytes);
            std::printf("\n");
        }
        std::fflush(stdout);
    }

private:
    std::vector<cRow> mRows;
};

inline cRatioReport& ratioReport()
{
    static cRatioReport report;
    return report;
}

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

// Runs the benchmarks the arguments select (those `registerBenchmarks` adds at run time
// too, when given); false, running none, for an argument Google Benchmark does not know
// (main then returns 1).
inline bool runBenchmarks(int& argc, char** argv, void (*registerBenchmarks)() = nullptr)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    if (registerBenchmarks != nullptr)
        registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

// Runs the benchmarks (those `registerBenchmarks` adds at run time too, when given), prints
// the benchmark's own figures (`printFigures`, when given), then `compare` unless `skipFlag`
// is among the arguments. The exit status of main: 1 for an
// argument neither Google Benchmark nor the skip flag knows.
inline int runWithComparison(int argc, char** argv, const char* skipFlag, void (*compare)(),
                             void (*registerBenchmarks)() = nullptr,
                             void (*printFigures)() = nullptr)
{
    const bool comparing = !takeFlag(argc, argv, skipFlag);
    if (!runBenchmarks(argc, argv, registerBenchmarks))
        return 1;
    if (printFigures != nullptr)
        printFigures();
    if (comparing) {
        // The comparing program writes to the same output: ours goes first.
        std::fflush(stdout);
        compare();
    }
    if (!ratioReport().empty())
        ratioReport().print();
    return 0;
}

// A process run to its end: wall seconds, peak resident memory, page faults, CPU seconds.
struct cProcessRun
{
    bool exited = false;  // ran and exited with status 0
    int exitStatus = -1;  // its exit status; -1 when it did not exit (127: it could not start)
    double seconds = 0;
    double peakBytes = 0;
    long faults = 0;
    double userSeconds = 0;
    double systemSeconds = 0;
};

// Runs the program (looked up in PATH) with the arguments; its standard output goes to
// `out` (/dev/null when empty), its standard error to /dev/null; `environment` entries
// ("NAME=value") are added to its environment.
inline cProcessRun runProcess(const std::vector<std::string>& arguments,
                              const std::string& out = "",
                              const std::vector<std::string>& environment = {})
{
    cProcessRun run;
    // Nothing buffered may reach the child.
    std::fflush(stdout);
    std::fflush(stderr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::FILE* o = std::freopen(out.empty() ? "/dev/null" : out.c_str(), "w", stdout);
        std::FILE* e = std::freopen("/dev/null", "w", stderr);
        if (o == nullptr || e == nullptr)
            ::_exit(127);
        for (const std::string& entry : environment)
            ::putenv(const_cast<char*>(entry.c_str()));
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    if (child < 0)
        return run;
    int status = 0;
    struct rusage usage;
    if (::wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.exited = run.exitStatus == 0;
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    run.faults = usage.ru_minflt + usage.ru_majflt;
    run.userSeconds = static_cast<double>(usage.ru_utime.tv_sec) + 1e-6 * usage.ru_utime.tv_usec;
    run.systemSeconds = static_cast<double>(usage.ru_stime.tv_sec) + 1e-6 * usage.ru_stime.tv_usec;
    return run;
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

// " key=seconds" for each best time, the arguments of a peer script.
inline std::string keyedSeconds(const std::map<std::string, double>& times)
{
    std::string arguments;
    for (const auto& [key, seconds] : times) {
        char word[96];
        std::snprintf(word, sizeof word, " %s=%.9g", key.c_str(), seconds);
        arguments += word;
    }
    return arguments;
}

// Writes the peer script's text into a folder of its own and runs it with /usr/bin/python3
// and the arguments, NumPy's own loops on one thread; `failure` goes to standard error when
// it cannot run or fails.
inline void runPythonPeer(const char* folderPrefix, const char* scriptText,
                          const std::string& arguments, const char* failure)
{
    const cBenchFolder folder(folderPrefix);
    if (folder.path().empty()) {
        std::fprintf(stderr, "no folder for the peer script\n");
        return;
    }
    const std::string script = folder.file("compare.py");
    FILE* file = std::fopen(script.c_str(), "w");
    if (file == nullptr)
        return;
    std::fputs(scriptText, file);
    std::fclose(file);
    const std::string command =
        "OMP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1 /usr/bin/python3 " + script + arguments;
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "%s\n", failure);
}

// Times the scope it lives in and keeps the shortest wall time in seconds in `best` (which
// starts at infinity).
class cBestWallTime
{
public:
    explicit cBestWallTime(double& best) : mBest(best), mStart(std::chrono::steady_clock::now()) {}
    ~cBestWallTime()
    {
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - mStart;
        mBest = std::min(mBest, wall.count());
    }
    cBestWallTime(const cBestWallTime&) = delete;
    cBestWallTime& operator=(const cBestWallTime&) = delete;

private:
    double& mBest;
    std::chrono::steady_clock::time_point mStart;
};

// Whether a best time kept by cBestWallTime was measured (it is still infinity otherwise).
inline bool measured(double best)
{
    return best < std::numeric_limits<double>::infinity();
}

// The machine's limit of a benchmark over texts: their bytes read once, as a search for a
// byte none of them holds; the number of texts without it (all of them), for
// benchmark::DoNotOptimize.
inline std::size_t readBytesOnce(const std::vector<std::string>& texts)
{
    std::size_t without = 0;
    for (const std::string& text : texts)
        without += std::memchr(text.data(), '\0', text.size()) == nullptr;
    return without;
}

// The machine's limit of a benchmark over a vector of reals: its bytes copied once per
// iteration into a buffer already touched, the best time kept in `best` (cBestWallTime).
inline void copyValuesOnce(benchmark::State& state, const std::vector<double>& source, double& best)
{
    std::vector<double> target(source.size(), 1.0);
    for (auto _ : state) {
        const cBestWallTime watch(best);
        std::memcpy(target.data(), source.data(), source.size() * sizeof(double));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

// The machine's limit of a benchmark over a number of bytes: those bytes copied once per
// iteration between two buffers already touched, the best time kept in `best`.
inline void copyBytesOnce(benchmark::State& state, std::size_t bytes, double& best)
{
    std::vector<char> from(bytes, 1), to(bytes, 2);
    for (auto _ : state) {
        const cBestWallTime watch(best);
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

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
