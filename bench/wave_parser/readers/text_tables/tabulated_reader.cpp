// The tabulated text reader end to end, as the headless loader reads a file: the reader
// front end parses a generated table (about 100 MB, QV_BENCH_CSV_MB to change) into a fresh
// container and every sweep variable and curve is loaded; "Reload" reads the same file
// again into the sections of a first read. Tables of 10 columns: "%.9e" time and "%.6e"
// values with ',' ("sci"), the same with ';' and decimal commas as the European data logs
// ("sci_semicolon_comma"), "%.17g" throughout ("g17"), and a data log with a date and a
// time-of-day column before 8 "%.6e" values ("date_time"). Run by hand:
//   build/bench/bench_tabulated_reader [--no_pandas] [--benchmark_filter=...]
//   taskset -c 2 build/bench/bench_tabulated_reader --benchmark_repetitions=5
// Throughput is bytes per wall second; "MB_per_cpu_s" is bytes per CPU second of the
// whole process (every thread), the per-core figure. "peak_rss_MB" is the process's peak
// resident memory during the case (reset before it), "file_MB" the table's size. After
// the benchmarks pandas.read_csv (C engine) reads the same files in /usr/bin/python3.
#include "bench_support.h"
#include "csv_table_generator.h"

#include "base/logging/qv_logger.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/readers/curve_plot_parser.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace
{

using namespace qv3;

const char* const layoutNames[] = {"sci", "sci_semicolon_comma", "g17", "date_time"};
constexpr int layoutCount = 4;

const qvbench::cGeneratedCsvTable& table(int layout)
{
    static const qvbench::cGeneratedCsvTable sci({10, ',', false, "%.9e", "%.6e"}, 31,
                                                 "tabulated_sci");
    static const qvbench::cGeneratedCsvTable semicolon({10, ';', true, "%.9e", "%.6e"}, 32,
                                                       "tabulated_semicolon");
    static const qvbench::cGeneratedCsvTable g17({10, ',', false, "%.17g", "%.17g"}, 33,
                                                 "tabulated_g17");
    static const qvbench::cGeneratedCsvTable dates({8, ',', false, nullptr, "%.6e", true}, 34,
                                                   "tabulated_date_time");
    switch (layout) {
    case 0:
        return sci;
    case 1:
        return semicolon;
    case 2:
        return g17;
    default:
        return dates;
    }
}

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The peak resident memory is reset (Linux: 5 into clear_refs) and read from VmHWM.
void resetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

double peakMemoryMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return qvbench::peakRssMegabytes();
}

// Loads every item as the headless loader does; the number of values held.
std::uint64_t loadAll(cCurvePlotDataFile& data, cQvLogger& logger)
{
    std::uint64_t values = 0;
    for (cCurvePlotDataSection& section : data.mDataSections) {
        for (unsigned i = 0; i < section.mSweepVariables.size(); ++i) {
            static_cast<void>(section.mSweepVariables[i].loadDataFromDb(&logger, section, i, true));
            values += section.mSweepVariables[i].getNumberOfValues();
        }
        std::vector<unsigned> indices(section.mVariables.size());
        for (unsigned i = 0; i < indices.size(); ++i)
            indices[i] = i;
        std::vector<returnCode> results;
        section.loadDataFromDb(&logger, indices, results);
        for (const cCurvePlotVariable& curve : section.mVariables)
            values += curve.getNumberOfValues();
    }
    return values;
}

void finish(benchmark::State& state, const qvbench::cGeneratedCsvTable& file, double cpu,
            std::uint64_t values, bool ok, int layout)
{
    // Every row gives a value to each column (the date and time merge into one).
    const std::uint64_t expected = file.rows() * (layout == 3 ? 9 : 10);
    if (!ok || values != expected)
        state.SkipWithError("the table read differs from the table written");
    const double bytes =
        static_cast<double>(state.iterations()) * static_cast<double>(file.bytes());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["MB_per_cpu_s"] = bytes / cpu / 1e6;
    state.counters["peak_rss_MB"] = peakMemoryMegabytes();
    state.counters["file_MB"] = static_cast<double>(file.bytes()) / 1e6;
    state.SetLabel(layoutNames[layout]);
}

void BM_Parse(benchmark::State& state)
{
    const int layout = static_cast<int>(state.range(0));
    const qvbench::cGeneratedCsvTable& file = table(layout);
    resetPeakMemory();
    std::uint64_t values = 0;
    bool ok = true;
    const double start = cpuSeconds();
    for (auto _ : state) {
        cCurvePlotDataFile data;
        cCurvePlotParser parser;
        ok = ok &&
             parser.parse(data, file.path(), curvePlotParser::parser_automatic) == returnCode::ok;
        values = loadAll(data, parser);
    }
    finish(state, file, cpuSeconds() - start, values, ok, layout);
}

void BM_Reload(benchmark::State& state)
{
    const int layout = static_cast<int>(state.range(0));
    const qvbench::cGeneratedCsvTable& file = table(layout);
    resetPeakMemory();
    cCurvePlotDataFile data;
    cCurvePlotParser parser;
    bool ok = parser.parse(data, file.path(), curvePlotParser::parser_automatic) == returnCode::ok;
    std::uint64_t values = 0;
    const double start = cpuSeconds();
    for (auto _ : state) {
        ok = ok && parser.reloadFile(data, file.path(), "") == returnCode::ok;
        values = loadAll(data, parser);
    }
    finish(state, file, cpuSeconds() - start, values, ok, layout);
}

void cases(benchmark::internal::Benchmark* b)
{
    for (int layout = 0; layout < layoutCount; ++layout)
        b->Arg(layout);
    b->ArgName("layout")->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Parse)->Apply(cases);
BENCHMARK(BM_Reload)->Apply(cases);

// pandas.read_csv (C engine) on the same files, best of 3, in one Python process.
const char* const pandasScript = R"(
import sys, time, os
import pandas as pd
for path, sep, decimal in zip(sys.argv[1::3], sys.argv[2::3], sys.argv[3::3]):
    size = os.path.getsize(path)
    best = float('inf')
    for _ in range(3):
        start = time.perf_counter()
        cpu = time.process_time()
        pd.read_csv(path, sep=sep, decimal=decimal, engine='c', header=None)
        best = min(best, time.perf_counter() - start)
    print('pandas read_csv %-60s %8.1f MB/s' % (os.path.basename(path), size / best / 1e6))
    sys.stdout.flush()
)";

void runPandas()
{
    char script[] = "/tmp/qv_bench_tabulated_pandas_XXXXXX";
    const int fd = mkstemp(script);
    if (fd < 0) {
        std::perror("mkstemp");
        return;
    }
    const bool written = write(fd, pandasScript, std::strlen(pandasScript)) ==
                         static_cast<ssize_t>(std::strlen(pandasScript));
    close(fd);
    std::string command = "/usr/bin/python3 ";
    command += script;
    for (int layout = 0; layout < layoutCount; ++layout) {
        const bool european = layout == 1;
        command += " " + table(layout).path() + (european ? " ';' ','" : " ',' '.'");
    }
    if (!written || std::system(command.c_str()) != 0)
        std::fprintf(stderr, "pandas comparison failed (is python3-pandas installed?)\n");
    std::remove(script);
}

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runWithComparison(argc, argv, "--no_pandas", runPandas);
}
