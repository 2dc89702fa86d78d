// The tabulated text reader end to end, as the headless loader reads a file: the reader
// front end parses a generated table (about 100 MB, QV_BENCH_CSV_MB to change) into a fresh
// container and every sweep variable and curve is loaded; "Reload" reads the same file
// again into the sections of a first read. Tables of 10 columns: "%.9e" time and "%.6e"
// values with ',' ("sci"), the same with ';' and decimal commas as the European data logs
// ("sci_semicolon_comma"), "%.17g" throughout ("g17"), and a data log with a date and a
// time-of-day column before 8 "%.6e" values ("date_time"). Run by hand:
//   build/bench/bench_tabulated_reader [--no_pandas] [--benchmark_filter=...]
//   taskset -c 2-7 build/bench/bench_tabulated_reader
// Throughput is bytes per wall second; "MB_per_cpu_s" is bytes per CPU second of the
// whole process (every thread) during the reads, the per-core figure. "peak_rss_MB" is the
// process's peak resident memory during a read (reset before each), "file_MB" the table's
// size. Beside
// every read the same file is read into fresh memory with read(2) (small pages, and huge
// pages asked for): the machine's limit for that file in the same run. After the benchmarks
// pandas.read_csv (C engine) reads the same files in /usr/bin/python3, timed inside Python
// and as a whole process beside a whole process of this program that reads the file once
// (this benchmark run with --read_once FILE). The closing report gives every figure as a
// ratio to the limits and to pandas (medians).
#include "bench_support.h"
#include "csv_table_generator.h"
#include "machine_limits.h"

#include "base/logging/qv_logger.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/readers/curve_plot_parser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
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

using benchLimits::resetPeakMemory;

// Loads every item as the headless loader does; the number of values held.
std::uint64_t loadAll(cCurvePlotDataFile& data, cQvLogger& logger)
{
    std::uint64_t values = 0;
    for (cCurvePlotDataSection& section : data.mDataSections) {
        std::vector<unsigned> indices(section.mVariables.size());
        for (unsigned i = 0; i < indices.size(); ++i)
            indices[i] = i;
        std::vector<returnCode> results;
        std::vector<returnCode> sweepResults;
        section.loadDataFromDb(&logger, indices, results, sweepResults);
        for (const cCurvePlotSweepVariable& sweep : section.mSweepVariables)
            values += sweep.getNumberOfValues();
        for (const cCurvePlotVariable& curve : section.mVariables)
            values += curve.getNumberOfValues();
    }
    return values;
}

// The layouts read in this run (the comparisons take only those).
std::set<int>& measuredLayouts()
{
    static std::set<int> layouts;
    return layouts;
}

// cpu: the CPU seconds of the reads alone; times: their peak memory (the limit reads
// beside them count in neither).
void finish(benchmark::State& state, const qvbench::cGeneratedCsvTable& file, double cpu,
            const benchLimits::cReadTimes& times, std::uint64_t values, bool ok, int layout)
{
    // Every row gives a value to each column (the date and time merge into one).
    const std::uint64_t expected = file.rows() * (layout == 3 ? 9 : 10);
    if (!ok || values != expected)
        state.SkipWithError("the table read differs from the table written");
    const double bytes =
        static_cast<double>(state.iterations()) * static_cast<double>(file.bytes());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["MB_per_cpu_s"] = bytes / cpu / 1e6;
    state.counters["peak_rss_MB"] = times.peakBytes / 1048576.0;
    state.counters["file_MB"] = static_cast<double>(file.bytes()) / 1e6;
    state.SetLabel(layoutNames[layout]);
}

void BM_Parse(benchmark::State& state)
{
    const int layout = static_cast<int>(state.range(0));
    const qvbench::cGeneratedCsvTable& file = table(layout);
    std::uint64_t values = 0;
    bool ok = true;
    benchLimits::cReadTimes times;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeakMemory();
        state.ResumeTiming();
        const double cpuStart = cpuSeconds();
        const auto begin = std::chrono::steady_clock::now();
        cCurvePlotDataFile data;
        cCurvePlotParser parser;
        ok = ok &&
             parser.parse(data, file.path(), curvePlotParser::parser_automatic) == returnCode::ok;
        values = loadAll(data, parser);
        times.own.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        cpu += cpuSeconds() - cpuStart;
        state.PauseTiming();
        times.peakBytes = std::max(times.peakBytes, benchLimits::peakMemoryBytes());
        data.clear();  // the container's teardown is not the reader's time
        times.measureLimits(file.path());
        state.ResumeTiming();
    }
    finish(state, file, cpu, times, values, ok, layout);
    times.report(layoutNames[layout], static_cast<double>(file.bytes()));
    measuredLayouts().insert(layout);
}

void BM_Reload(benchmark::State& state)
{
    const int layout = static_cast<int>(state.range(0));
    const qvbench::cGeneratedCsvTable& file = table(layout);
    cCurvePlotDataFile data;
    cCurvePlotParser parser;
    bool ok = parser.parse(data, file.path(), curvePlotParser::parser_automatic) == returnCode::ok;
    std::uint64_t values = 0;
    benchLimits::cReadTimes times;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeakMemory();
        state.ResumeTiming();
        const double cpuStart = cpuSeconds();
        const auto begin = std::chrono::steady_clock::now();
        ok = ok && parser.reloadFile(data, file.path(), "") == returnCode::ok;
        values = loadAll(data, parser);
        times.own.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        cpu += cpuSeconds() - cpuStart;
        state.PauseTiming();
        times.peakBytes = std::max(times.peakBytes, benchLimits::peakMemoryBytes());
        times.measureLimits(file.path());
        state.ResumeTiming();
    }
    finish(state, file, cpu, times, values, ok, layout);
    times.report(std::string(layoutNames[layout]) + " reload", static_cast<double>(file.bytes()));
    measuredLayouts().insert(layout);
}

void cases(benchmark::internal::Benchmark* b)
{
    for (int layout = 0; layout < layoutCount; ++layout)
        b->Arg(layout);
    // Five reads, each beside its limits: the report takes medians.
    b->ArgName("layout")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
}

BENCHMARK(BM_Parse)->Apply(cases);
BENCHMARK(BM_Reload)->Apply(cases);

// pandas.read_csv (C engine) on the same files, best of 3, in one Python process; a line
// "QV-PANDAS <layout> <seconds>" per file for the report.
const char* const pandasScript = R"(
import sys, time, os
import pandas as pd
args = sys.argv[1:]
for layout, path, sep, decimal in zip(args[0::4], args[1::4], args[2::4], args[3::4]):
    size = os.path.getsize(path)
    best = float('inf')
    for _ in range(3):
        start = time.perf_counter()
        pd.read_csv(path, sep=sep, decimal=decimal, engine='c', header=None)
        best = min(best, time.perf_counter() - start)
    print('QV-PANDAS %s %.6f' % (layout, best))
    sys.stdout.flush()
)";

const char* separatorOf(int layout)
{
    return layout == 1 ? ";" : ",";
}
const char* decimalOf(int layout)
{
    return layout == 1 ? "," : ".";
}

// Whole processes, three each, medians: this program reading the file once, and pandas
// reading it in a fresh Python (its start and import counted, as a user would wait).
void compareWholeProcesses()
{
    for (int layout : measuredLayouts()) {
        const qvbench::cGeneratedCsvTable& file = table(layout);
        std::vector<double> own, peer;
        double peak = 0;
        bool ok = true;
        for (int i = 0; i < 3 && ok; ++i) {
            const benchSupport::cProcessRun run =
                benchSupport::runProcess({"/proc/self/exe", "--read_once", file.path()});
            const benchSupport::cProcessRun pandas = benchSupport::runProcess(
                {"/usr/bin/python3", "-c",
                 std::string("import sys, pandas; pandas.read_csv(sys.argv[1], sep=sys.argv[2], "
                             "decimal=sys.argv[3], engine='c', header=None)"),
                 file.path(), separatorOf(layout), decimalOf(layout)});
            ok = run.exited && pandas.exited;
            own.push_back(run.seconds);
            peer.push_back(pandas.seconds);
            peak = std::max(peak, run.peakBytes);
        }
        if (!ok) {
            std::fprintf(stderr, "whole-process comparison of %s failed\n", layoutNames[layout]);
            continue;
        }
        benchSupport::cRatioReport::cRow& row =
            benchSupport::ratioReport().row(std::string(layoutNames[layout]) + " whole process");
        row.bytes = static_cast<double>(file.bytes());
        row.seconds = benchLimits::median(own);
        row.peers = {{"pandas.read_csv process", benchLimits::median(peer)}};
        row.peakBytes = peak;
    }
}

void runPandas()
{
    benchSupport::cBenchFolder folder("qv_bench_tabulated_pandas");
    const std::string script = folder.file("read.py");
    const std::string out = folder.file("read.out");
    if (std::FILE* f = std::fopen(script.c_str(), "w")) {
        std::fputs(pandasScript, f);
        std::fclose(f);
    }
    std::vector<std::string> arguments = {"/usr/bin/python3", script};
    for (int layout : measuredLayouts()) {
        arguments.push_back(layoutNames[layout]);
        arguments.push_back(table(layout).path());
        arguments.push_back(separatorOf(layout));
        arguments.push_back(decimalOf(layout));
    }
    if (!benchSupport::runProcess(arguments, out).exited) {
        std::fprintf(stderr, "pandas comparison failed (is python3-pandas installed?)\n");
        return;
    }
    std::ifstream lines(out);
    std::string word, layout;
    double seconds = 0;
    while (lines >> word >> layout >> seconds) {
        if (word != "QV-PANDAS")
            continue;
        // A reload is measured against the same first read of pandas.
        for (const std::string& name : {layout, layout + " reload"})
            benchSupport::ratioReport().row(name).peers.push_back({"pandas.read_csv", seconds});
    }
    compareWholeProcesses();
}

// --read_once FILE: this process parses the file and loads every curve, then ends (0 when
// it read values): the whole-process run measured beside pandas.
int readOnce(const char* path)
{
    cCurvePlotDataFile data;
    cCurvePlotParser parser;
    const bool ok = parser.parse(data, path, curvePlotParser::parser_automatic) == returnCode::ok;
    return ok && loadAll(data, parser) != 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--read_once") == 0)
        return readOnce(argv[2]);
    return benchSupport::runWithComparison(argc, argv, "--no_pandas", runPandas);
}
