// Cost of the table and curve writers: a CSV export of a one-section table of 10^6 rows by
// 10 double curves at precision 5 (goal: 150 MB/s and five times numpy.savetxt), its HTML
// export, and the PWF export of a container of 100 curves of 10^5 doubles (goal: 200 MB/s
// of values). Beside every export as many bytes as the file holds are written with write(2)
// into a new file of the same folder: the machine's limit in the same run. After the
// benchmarks numpy.savetxt and pandas.DataFrame.to_csv write the same table through
// /usr/bin/python3 (skip with --no_numpy); the closing report gives each export's median
// time against the limit and the CSV export's against those two. Run by hand:
//   build/bench/bench_table_writers [--benchmark_filter=...] [--no_numpy]
// Files go to a folder of its own under the temporary folder, removed at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "machine_limits.h"
#include "wave_parser/writers/curve_file_exporter_common_options.h"
#include "wave_parser/writers/curve_file_exporter_pwf.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/export_grid/export_grid_data.h"
#include "wave_parser/export_grid/formats/grid_exporter.h"

namespace
{

constexpr std::uint64_t tableRows = 1000000;
constexpr unsigned tableCurves = 10;
constexpr unsigned pwfCurves = 100;
constexpr std::uint64_t pwfValues = 100000;

// The benchmark's own folder, removed at exit.
benchSupport::cBenchFolder& folder()
{
    static benchSupport::cBenchFolder instance("qv_bench_table_writers");
    return instance;
}

void fill(qv3::cCurvePlotData& data, const std::vector<double>& values)
{
    data.setSize(values.size());
    std::memcpy(data.getBuffer(), values.data(), values.size() * sizeof(double));
}

// x = k * 1e-6 s and smooth curves of full mantissas, as a simulator writes them.
std::vector<double> curveValues(unsigned c, std::uint64_t rows)
{
    std::vector<double> values(rows);
    for (std::uint64_t k = 0; k < rows; ++k)
        values[k] = std::sin(static_cast<double>(k) * 1e-3 * (c + 1)) * (c + 1.5);
    return values;
}

qv3::cCurvePlotDataSection* addSection(qv3::cCurvePlotDataFile& container, const std::string& name,
                                       unsigned curves, std::uint64_t rows)
{
    qv3::cCurvePlotDataSection* section =
        container.addDataSection(name, "/nonexistent/bench_table_writers_" + name + ".csv");
    const qv3::cCurvePlotDataType* xType = container.addType(
        "x", qv3::curvePlotProperties::data_double, qv3::curvePlotDataType::unit_second);
    const qv3::cCurvePlotDataType* yType = container.addType(
        "v", qv3::curvePlotProperties::data_double, qv3::curvePlotDataType::unit_volt);
    std::vector<double> x(rows);
    for (std::uint64_t k = 0; k < rows; ++k)
        x[k] = static_cast<double>(k) * 1e-6;
    const unsigned sweep = section->addSweepVariable(xType, "time", 0);
    fill(section->mSweepVariables[sweep], x);
    section->mSweepVariables[sweep].computeMinMaxValues();
    section->mSweepVariables[sweep].computeMonotonyType();
    for (unsigned c = 0; c < curves; ++c) {
        const unsigned index = section->addVariable(yType, "v(n" + std::to_string(c) + ")");
        fill(section->mVariables[index], curveValues(c, rows));
    }
    return section;
}

struct cTable
{
    qv3::cCurvePlotDataFile container;
    cExportGridData grid;
    qv3::cCurveFileExporterCommonOptions options;
};

cTable& table()
{
    static std::unique_ptr<cTable> instance;
    if (!instance) {
        instance = std::make_unique<cTable>();
        qv3::cCurvePlotDataSection* section =
            addSection(instance->container, "table", tableCurves, tableRows);
        for (unsigned c = 0; c < tableCurves; ++c)
            instance->grid.addCurveToPlotData(qv3::cPostProcessCurveDescription(section, c),
                                              qv3::derivedCurveFunction::conversion_identity);
        instance->grid.checkIfSparseModeChanged();
        instance->grid.handleAddedSectionData();
        instance->options.mPrecision = 5;
    }
    return *instance;
}

// One CSV export into a file; its size.
std::uint64_t writeCsv(const std::string& path)
{
    cTable& t = table();
    qv3::cGridExporter<cExportGridData> exporter(t.container, t.options, t.grid);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!exporter.exportToCsv(out))
        return 0;
    out.close();
    return std::filesystem::file_size(path);
}

// The median of the own times beside the median of write(2) of as many bytes.
void report(const std::string& name, std::uint64_t bytes, const std::vector<double>& own,
            const std::vector<double>& limit)
{
    benchSupport::cRatioReport::cRow& row = benchSupport::ratioReport().row(name);
    row.bytes = static_cast<double>(bytes);
    row.seconds = benchLimits::median(own);
    row.limits = {{"write(2)", benchLimits::median(limit)}};
}

void BM_CsvExport(benchmark::State& state)
{
    const std::string path = folder().file("table.csv");
    std::uint64_t bytes = 0;
    std::vector<double> own, limit;
    for (auto _ : state) {
        // Each export goes to a new file, as the write(2) beside it does.
        state.PauseTiming();
        std::filesystem::remove(path);
        state.ResumeTiming();
        own.push_back(benchSupport::timeMs([&] { bytes = writeCsv(path); }) / 1e3);
        state.PauseTiming();
        limit.push_back(benchLimits::writeBytes(folder().file("limit.bin"), bytes).seconds);
        state.ResumeTiming();
    }
    if (bytes == 0)
        state.SkipWithError("the CSV export failed");
    report("csv", bytes, own, limit);
    state.counters["MB_per_s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_CsvExport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_HtmlExport(benchmark::State& state)
{
    cTable& t = table();
    const std::string path = folder().file("table.html");
    std::vector<double> own, limit;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        state.ResumeTiming();
        own.push_back(benchSupport::timeMs([&] {
                          qv3::cGridExporter<cExportGridData> exporter(t.container, t.options,
                                                                       t.grid);
                          std::ofstream out(path, std::ios::binary | std::ios::trunc);
                          if (!exporter.exportToHtml(out))
                              state.SkipWithError("the HTML export failed");
                      }) /
                      1e3);
        state.PauseTiming();
        limit.push_back(
            benchLimits::writeBytes(folder().file("limit.bin"), std::filesystem::file_size(path))
                .seconds);
        state.ResumeTiming();
    }
    const double bytes = static_cast<double>(std::filesystem::file_size(path));
    report("html", static_cast<std::uint64_t>(bytes), own, limit);
    state.counters["MB_per_s"] =
        benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HtmlExport)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The whole container as PWF: 100 curves of 10^5 doubles over one sweep.
void BM_PwfExportAll(benchmark::State& state)
{
    static std::unique_ptr<qv3::cCurvePlotDataFile> container;
    if (!container) {
        container = std::make_unique<qv3::cCurvePlotDataFile>();
        addSection(*container, "pwf", pwfCurves, pwfValues);
    }
    qv3::cCurveFileExporterCommonOptions options;
    options.mFileName = folder().file("all.pwf");
    std::vector<double> own, limit;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(options.mFileName);
        state.ResumeTiming();
        own.push_back(benchSupport::timeMs([&] {
                          qv3::cCurveFileExporterPWF writer;
                          if (writer.exportAll(*container, options) != qv3::returnCode::ok)
                              state.SkipWithError("the PWF export failed");
                      }) /
                      1e3);
        state.PauseTiming();
        limit.push_back(benchLimits::writeBytes(folder().file("limit.bin"),
                                                std::filesystem::file_size(options.mFileName))
                            .seconds);
        state.ResumeTiming();
    }
    report("pwf", std::filesystem::file_size(options.mFileName), own, limit);
    const double bytes = static_cast<double>(pwfCurves * pwfValues * sizeof(double));
    state.counters["MB_per_s"] =
        benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_ratio"] =
        static_cast<double>(std::filesystem::file_size(options.mFileName)) / bytes;
}
BENCHMARK(BM_PwfExportAll)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// numpy.savetxt and pandas.DataFrame.to_csv of the same table at the same number format,
// timed inside one Python process, beside the CSV export's best time.
const char* const pythonScript = R"(
import sys, time
import numpy as np
import pandas as pd
folder, rows, ours = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
table = np.fromfile(folder + '/table.bin').reshape(-1, rows).T.copy()
def best(write):
    times = []
    for _ in range(2):
        start = time.perf_counter()
        write()
        times.append(time.perf_counter() - start)
    return min(times)
path = folder + '/peer.csv'
t_numpy = best(lambda: np.savetxt(path, table, fmt='%.5e', delimiter=','))
import os
size = os.path.getsize(path)
frame = pd.DataFrame(table)
t_pandas = best(lambda: frame.to_csv(path, float_format='%.5e', index=False))
print('CSV of %d rows x %d columns, %.1f MB' % (table.shape[0], table.shape[1], size / 1e6))
print('  this program         %8.1f MB/s' % (size / ours / 1e6))
print('  numpy.savetxt        %8.1f MB/s  (this program %.1f times faster)' % (size / t_numpy / 1e6, t_numpy / ours))
print('  pandas to_csv        %8.1f MB/s  (this program %.1f times faster)' % (size / t_pandas / 1e6, t_pandas / ours))
print('QV-PEER numpy.savetxt %.6f' % t_numpy)
print('QV-PEER pandas.to_csv %.6f' % t_pandas)
)";

void runPython()
{
    const std::string base = folder().file("");
    // The best of three CSV exports of this program.
    double ours = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (writeCsv(folder().file("table.csv")) == 0) {
            std::fprintf(stderr, "the CSV export failed\n");
            return;
        }
        ours = std::min(
            ours, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // The table's columns one after the other: x, then the curves.
    {
        std::FILE* file = std::fopen(folder().file("table.bin").c_str(), "wb");
        if (file == nullptr)
            return;
        std::vector<double> x(tableRows);
        for (std::uint64_t k = 0; k < tableRows; ++k)
            x[k] = static_cast<double>(k) * 1e-6;
        bool ok = std::fwrite(x.data(), sizeof(double), x.size(), file) == x.size();
        for (unsigned c = 0; c < tableCurves && ok; ++c) {
            const std::vector<double> y = curveValues(c, tableRows);
            ok = std::fwrite(y.data(), sizeof(double), y.size(), file) == y.size();
        }
        if (std::fclose(file) != 0 || !ok)
            return;
    }
    const std::string script = folder().file("compare.py");
    if (std::FILE* file = std::fopen(script.c_str(), "w")) {
        std::fputs(pythonScript, file);
        std::fclose(file);
        const std::string out = folder().file("compare.out");
        const benchSupport::cProcessRun run = benchSupport::runProcess(
            {"/usr/bin/python3", script, base, std::to_string(tableRows), std::to_string(ours)},
            out);
        std::ifstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("QV-PEER ", 0) == 0) {
                std::istringstream fields(line.substr(8));
                std::string peer;
                double seconds = 0;
                fields >> peer >> seconds;
                benchSupport::ratioReport().row("csv").peers.push_back({peer, seconds});
            } else {
                std::printf("%s\n", line.c_str());
            }
        }
        if (!run.exited)
            std::fprintf(stderr, "the comparison failed (python3-numpy and python3-pandas?)\n");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runWithComparison(argc, argv, "--no_numpy", runPython);
}
