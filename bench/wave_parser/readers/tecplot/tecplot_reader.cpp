// The TecPlot ASCII reader end to end against the tabulated reader: the reader front end
// parses a generated point-packed TecPlot file (about 100 MB, QV_BENCH_CSV_MB to change)
// and the same numbers written as CSV by the same table generator (same seed, 8 columns,
// "%.9e" time and "%.6e" values), each into a fresh container, and every curve is loaded.
// Beside every read the same file is read into fresh memory with read(2) (small and huge
// pages): the machine's limit in the same run. The closing report gives each reader's
// median time against the limits, the TecPlot reader's also against the tabulated
// reader's (meant to stay within 1.5 times its time). Run by hand:
//   build/bench/bench_tecplot_reader [--benchmark_filter=...]
//   taskset -c 2 build/bench/bench_tecplot_reader --benchmark_repetitions=5
#include "bench_support.h"
#include "csv_table_generator.h"
#include "machine_limits.h"

#include "base/logging/qv_logger.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/readers/curve_plot_parser.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <vector>
#include <string>

namespace
{

using namespace qv3;

constexpr int columns = 8;

const qvbench::cGeneratedCsvTable& csvTable()
{
    static const qvbench::cGeneratedCsvTable table({columns, ',', false, "%.9e", "%.6e"}, 41,
                                                   "tecplot_csv");
    return table;
}

// The same numbers separated by blanks behind a TecPlot header, removed on exit.
class cTecPlotFile
{
public:
    cTecPlotFile()
    {
        const qvbench::cGeneratedCsvTable blanks({columns, ' ', false, "%.9e", "%.6e"}, 41,
                                                 "tecplot_blanks");
        rows = blanks.rows();
        bytes = blanks.bytes();
        path = blanks.path() + ".dat";
        std::ofstream out(path, std::ios::binary);
        out << "TITLE = \"generated\"\nVARIABLES = \"TIME\"";
        for (int c = 1; c < columns; ++c)
            out << " \"V" << c << "\"";
        out << "\nZONE T=\"generated\" F=POINT\n";
        std::ifstream in(blanks.path(), std::ios::binary);
        out << in.rdbuf();
    }
    ~cTecPlotFile() { std::remove(path.c_str()); }
    cTecPlotFile(const cTecPlotFile&) = delete;
    cTecPlotFile& operator=(const cTecPlotFile&) = delete;

    std::string path;
    unsigned long long rows = 0;
    unsigned long long bytes = 0;
};

const cTecPlotFile& tecPlotFile()
{
    static const cTecPlotFile file;
    return file;
}

std::uint64_t loadAll(cCurvePlotDataFile& data, cQvLogger& logger)
{
    std::uint64_t values = 0;
    for (cCurvePlotDataSection& section : data.mDataSections) {
        for (unsigned i = 0; i < section.mSweepVariables.size(); ++i) {
            static_cast<void>(section.mSweepVariables[i].loadDataFromDb(&logger, section, i, true));
            values += section.mSweepVariables[i].getNumberOfValues();
        }
        for (unsigned i = 0; i < section.mVariables.size(); ++i) {
            static_cast<void>(section.mVariables[i].loadDataFromDb(&logger, section, i, false));
            values += section.mVariables[i].getNumberOfValues();
        }
    }
    return values;
}

const char* const caseNames[] = {"tecplot", "csv"};

void BM_Read(benchmark::State& state)
{
    const bool tecplot = state.range(0) == 0;
    const std::string path = tecplot ? tecPlotFile().path : csvTable().path();
    const unsigned long long rows = tecplot ? tecPlotFile().rows : csvTable().rows();
    const unsigned long long bytes = tecplot ? tecPlotFile().bytes : csvTable().bytes();
    bool ok = true;
    std::uint64_t values = 0;
    benchLimits::cReadTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        benchLimits::resetPeakMemory();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        cCurvePlotDataFile data;
        cCurvePlotParser parser;
        ok = ok && parser.parse(data, path, curvePlotParser::parser_automatic) == returnCode::ok;
        values = loadAll(data, parser);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        times.own.push_back(wall.count());
        state.PauseTiming();
        times.peakBytes = std::max(times.peakBytes, benchLimits::peakMemoryBytes());
        data.clear();
        times.measureLimits(path);
        state.ResumeTiming();
    }
    if (!ok || values != rows * columns)
        state.SkipWithError("the table read differs from the table written");
    times.report(caseNames[tecplot ? 0 : 1], static_cast<double>(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    state.SetLabel(tecplot ? "tecplot" : "csv");
}

BENCHMARK(BM_Read)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("csv")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// The tabulated reader over the same numbers is the TecPlot reader's peer.
void compareWithCsv()
{
    const benchSupport::cRatioReport::cRow& csv = benchSupport::ratioReport().row("csv");
    if (csv.seconds > 0)
        benchSupport::ratioReport().row("tecplot").peers.push_back(
            {"tabulated reader (CSV)", csv.seconds});
}

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runWithComparison(argc, argv, "--no_csv", compareWithCsv);
}
