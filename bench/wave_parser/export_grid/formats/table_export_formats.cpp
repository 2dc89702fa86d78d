// Cost of the table exporter's binary and simulator formats: one section of 10^7 rows by 10
// double curves over a double x, written into the page cache. Goals: TDMS, TMF, AMF and
// uncompressed MATLAB at 1 GB/s or more; compressed MATLAB no slower than
// scipy.io.savemat(..., do_compression=True) in the same run; VCD and PWL at 100 MB/s of
// output or more. Beside every export as many bytes as the file holds are written with
// write(2) into a new file of the same folder: the machine's limit in the same run. After
// the benchmarks scipy.io.savemat writes the same table through /usr/bin/python3 (skip
// with --no_scipy); the closing report gives each format's median time against the limit
// (and the compressed MATLAB file against scipy). Run by hand:
//   build/bench/bench_table_export_formats [--benchmark_filter=...] [--no_scipy]
// Files go to a folder of its own under the temporary folder, removed at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "machine_limits.h"
#include "wave_parser/writers/curve_file_exporter_common_options.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/export_grid/export_grid_data.h"
#include "wave_parser/export_grid/formats/grid_exporter.h"

namespace
{

constexpr std::uint64_t tableRows = 10000000;
constexpr unsigned tableCurves = 10;

using cExporter = qv3::cGridExporter<cExportGridData>;

// The benchmark's own folder, removed at exit.
benchSupport::cBenchFolder& folder()
{
    static benchSupport::cBenchFolder instance("qv_bench_table_formats");
    return instance;
}

double xValue(std::uint64_t k)
{
    return static_cast<double>(k) * 1e-9;
}

// Smooth curves of full mantissas, as a simulator writes them.
double curveValue(unsigned c, std::uint64_t k)
{
    return std::sin(static_cast<double>(k) * 1e-4 * (c + 1)) * (c + 1.5);
}

void fill(qv3::cCurvePlotData& data, const std::vector<double>& values)
{
    data.setSize(values.size());
    std::memcpy(data.getBuffer(), values.data(), values.size() * sizeof(double));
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
        qv3::cCurvePlotDataSection* section = instance->container.addDataSection(
            "table", "/nonexistent/bench_table_export_formats.csv");
        const qv3::cCurvePlotDataType* xType = instance->container.addType(
            "x", qv3::curvePlotProperties::data_double, qv3::curvePlotDataType::unit_second);
        const qv3::cCurvePlotDataType* yType = instance->container.addType(
            "v", qv3::curvePlotProperties::data_double, qv3::curvePlotDataType::unit_volt);
        std::vector<double> values(tableRows);
        for (std::uint64_t k = 0; k < tableRows; ++k)
            values[k] = xValue(k);
        const unsigned sweep = section->addSweepVariable(xType, "time", 0);
        fill(section->mSweepVariables[sweep], values);
        section->mSweepVariables[sweep].computeMinMaxValues();
        section->mSweepVariables[sweep].computeMonotonyType();
        for (unsigned c = 0; c < tableCurves; ++c) {
            for (std::uint64_t k = 0; k < tableRows; ++k)
                values[k] = curveValue(c, k);
            const unsigned index = section->addVariable(yType, "v(n" + std::to_string(c) + ")");
            fill(section->mVariables[index], values);
        }
        for (unsigned c = 0; c < tableCurves; ++c)
            instance->grid.addCurveToPlotData(qv3::cPostProcessCurveDescription(section, c),
                                              qv3::derivedCurveFunction::conversion_identity);
        instance->grid.checkIfSparseModeChanged();
        instance->grid.handleAddedSectionData();
        instance->options.mPrecision = 5;
        instance->options.mUnixNewLine = true;
        instance->options.mDoublePrecision = true;
        instance->options.mSinglePrecision = false;
        instance->options.mVcdTimeScale = "1ns";
    }
    return *instance;
}

// One export into a file of the folder; its size, 0 when the export failed.
std::uint64_t writeFile(const std::string& name,
                        const std::function<bool(cExporter&, std::ostream&)>& exportTo)
{
    cTable& t = table();
    const std::string path = folder().file(name);
    cExporter exporter(t.container, t.options, t.grid);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!exportTo(exporter, out))
        return 0;
    out.close();
    return out ? std::filesystem::file_size(path) : 0;
}

// Rate of the values (11 columns of doubles) for the binary formats, of the file for the
// text formats.
void runExport(benchmark::State& state, const std::string& name, bool rateOfFile,
               const std::function<bool(cExporter&, std::ostream&)>& exportTo)
{
    // The table is built once, outside the timed runs.
    static_cast<void>(table());
    std::uint64_t bytes = 0;
    std::vector<double> own, limit;
    for (auto _ : state) {
        own.push_back(benchSupport::timeMs([&] { bytes = writeFile(name, exportTo); }) / 1e3);
        state.PauseTiming();
        // Each export goes to a new file, as the write(2) beside it does.
        std::error_code ignored;
        std::filesystem::remove(folder().file(name), ignored);
        limit.push_back(benchLimits::writeBytes(folder().file("limit.bin"), bytes).seconds);
        state.ResumeTiming();
    }
    if (bytes == 0)
        state.SkipWithError("the export failed");
    benchSupport::cRatioReport::cRow& row = benchSupport::ratioReport().row(name);
    row.bytes = static_cast<double>(bytes);
    row.seconds = benchLimits::median(own);
    row.limits = {{"write(2)", benchLimits::median(limit)}};
    const double rated = rateOfFile
                             ? static_cast<double>(bytes)
                             : static_cast<double>(tableRows * (tableCurves + 1) * sizeof(double));
    state.counters["MB_per_s"] =
        benchmark::Counter(rated / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    std::error_code ignored;
    std::filesystem::remove(folder().file(name), ignored);
}

void BM_Tdms(benchmark::State& state)
{
    runExport(state, "table.tdms", false,
              [](cExporter& e, std::ostream& o) { return e.exportToTdms(o, "group"); });
}
BENCHMARK(BM_Tdms)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Tmf(benchmark::State& state)
{
    runExport(state, "table.tmf", false,
              [](cExporter& e, std::ostream& o) { return e.exportToTmf(o); });
}
BENCHMARK(BM_Tmf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Amf(benchmark::State& state)
{
    runExport(state, "table.amf", false,
              [](cExporter& e, std::ostream& o) { return e.exportToAmf(o); });
}
BENCHMARK(BM_Amf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

bool writeMatlab(cExporter& e, std::ostream& o, bool compress)
{
    table().options.mCompress = compress;
    return e.exportToMatlabV5(o);
}

void BM_Matlab(benchmark::State& state)
{
    runExport(state, "table.mat", false,
              [](cExporter& e, std::ostream& o) { return writeMatlab(e, o, false); });
}
BENCHMARK(BM_Matlab)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_MatlabCompressed(benchmark::State& state)
{
    runExport(state, "table_z.mat", false,
              [](cExporter& e, std::ostream& o) { return writeMatlab(e, o, true); });
}
BENCHMARK(BM_MatlabCompressed)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_Vcd(benchmark::State& state)
{
    runExport(state, "table.vcd", true,
              [](cExporter& e, std::ostream& o) { return e.exportToVcd(o); });
}
BENCHMARK(BM_Vcd)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_SpicePwl(benchmark::State& state)
{
    runExport(state, "table.pwl", true,
              [](cExporter& e, std::ostream& o) { return e.exportToSpicePwl(o); });
}
BENCHMARK(BM_SpicePwl)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// scipy.io.savemat of the same table, compressed, timed inside one Python process, beside
// the compressed MATLAB export's time of this program.
const char* const pythonScript = R"(
import sys, time
import numpy as np
import scipy.io
folder, rows, curves, ours = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
k = np.arange(rows, dtype=np.float64)
table = np.empty((rows, curves + 1))
table[:, 0] = k * 1e-9
for c in range(curves):
    table[:, c + 1] = np.sin(k * 1e-4 * (c + 1)) * (c + 1.5)
start = time.perf_counter()
scipy.io.savemat(folder + '/peer.mat', {'curve_data': table}, do_compression=True)
theirs = time.perf_counter() - start
mb = table.nbytes / 1e6
print('Compressed MATLAB file of %d rows x %d columns, %.1f MB of values' % (rows, curves + 1, mb))
print('  this program         %8.1f MB/s' % (mb / ours))
print('  scipy.io.savemat     %8.1f MB/s  (this program %.2f times as fast)' % (mb / theirs, theirs / ours))
print('QV-PEER %.6f' % theirs)
)";

void runScipy()
{
    const auto start = std::chrono::steady_clock::now();
    if (writeFile("table_z.mat",
                  [](cExporter& e, std::ostream& o) { return writeMatlab(e, o, true); }) == 0) {
        std::fprintf(stderr, "the compressed MATLAB export failed\n");
        return;
    }
    const double ours =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::error_code ignored;
    std::filesystem::remove(folder().file("table_z.mat"), ignored);
    const std::string script = folder().file("compare.py");
    if (std::FILE* file = std::fopen(script.c_str(), "w")) {
        std::fputs(pythonScript, file);
        std::fclose(file);
        const std::string out = folder().file("compare.out");
        const benchSupport::cProcessRun run = benchSupport::runProcess(
            {"/usr/bin/python3", script, folder().file(""), std::to_string(tableRows),
             std::to_string(tableCurves), std::to_string(ours)},
            out);
        std::ifstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("QV-PEER ", 0) == 0)
                benchSupport::ratioReport()
                    .row("table_z.mat")
                    .peers.push_back({"scipy.io.savemat", std::stod(line.substr(8))});
            else
                std::printf("%s\n", line.c_str());
        }
        if (!run.exited)
            std::fprintf(stderr, "the comparison failed (python3-scipy?)\n");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runWithComparison(argc, argv, "--no_scipy", runScipy);
}
