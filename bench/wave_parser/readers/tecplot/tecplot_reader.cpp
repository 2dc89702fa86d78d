// The TecPlot ASCII reader end to end against the tabulated reader: the reader front end
// parses a generated point-packed TecPlot file (about 100 MB, QV_BENCH_CSV_MB to change)
// and the same numbers written as CSV by the same table generator (same seed, 8 columns,
// "%.9e" time and "%.6e" values), each into a fresh container, and every curve is loaded.
// After the benchmarks the best wall time of each is printed with their ratio; the
// TecPlot reader is meant to stay within 1.5 times the tabulated reader's time. Run by hand:
//   build/bench/bench_tecplot_reader [--benchmark_filter=...]
//   taskset -c 2 build/bench/bench_tecplot_reader --benchmark_repetitions=5
#include "csv_table_generator.h"

#include "base/logging/qv_logger.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/readers/curve_plot_parser.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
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

// Best wall seconds of a read, per case (0 TecPlot, 1 CSV).
double best[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};

void BM_Read(benchmark::State& state)
{
    const bool tecplot = state.range(0) == 0;
    const std::string path = tecplot ? tecPlotFile().path : csvTable().path();
    const unsigned long long rows = tecplot ? tecPlotFile().rows : csvTable().rows();
    const unsigned long long bytes = tecplot ? tecPlotFile().bytes : csvTable().bytes();
    bool ok = true;
    std::uint64_t values = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        cCurvePlotDataFile data;
        cCurvePlotParser parser;
        ok = ok && parser.parse(data, path, curvePlotParser::parser_automatic) == returnCode::ok;
        values = loadAll(data, parser);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        best[tecplot ? 0 : 1] = std::min(best[tecplot ? 0 : 1], wall.count());
    }
    if (!ok || values != rows * columns)
        state.SkipWithError("the table read differs from the table written");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    state.SetLabel(tecplot ? "tecplot" : "csv");
}

BENCHMARK(BM_Read)->Arg(0)->Arg(1)->ArgName("csv")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (best[0] < std::numeric_limits<double>::infinity() &&
        best[1] < std::numeric_limits<double>::infinity())
        std::printf("best wall time: tecplot %.3f s, csv %.3f s, ratio %.2f (bound 1.5)\n", best[0],
                    best[1], best[0] / best[1]);
    return 0;
}
