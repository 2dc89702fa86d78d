// The streaming writers over one transient of 10^7 points (QV_BENCH_POINTS to change) by
// 10 curves, written into the page cache below the temporary folder. The section's buffers
// hold 65535 points, refilled and handed to the writer as a reader does (exportSection per
// full buffer, finishSection for the rest). Run by hand:
//   build/bench/bench_streaming_writers
//   QV_BENCH_POINTS=1000000 build/bench/bench_streaming_writers --benchmark_filter=Cou
// Throughput is the written file's bytes per wall second, the refills left out. Beside
// every export the same number of bytes is written with write(2) into a new file of the
// same folder: the machine's limit in the same run. The closing report gives each
// writer's median time against it (binary writers: three exports, text writers: one).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "machine_limits.h"
#include "wave_parser/writers/curve_file_exporter_cou.h"
#include "wave_parser/writers/curve_file_exporter_psf_ascii.h"
#include "wave_parser/writers/curve_file_exporter_psf_bin.h"
#include "wave_parser/writers/curve_file_exporter_psf_log_file.h"
#include "wave_parser/writers/curve_file_exporter_spi3.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace
{

using namespace qv3;

constexpr int curves = 10;
constexpr std::uint64_t capacity = 65535;

std::uint64_t totalPoints()
{
    const char* points = std::getenv("QV_BENCH_POINTS");
    return points != nullptr ? std::strtoull(points, nullptr, 10) : 10000000ULL;
}

// One transient section whose buffers are refilled with the points from first on.
class cStreamedSection
{
public:
    cStreamedSection()
    {
        mSection = mFile.addDataSection("tran", "/nonexistent/bench.tr0");
        mSection->setAnalysisType(curvePlotDataSection::analysis_tran);
        const cCurvePlotDataType* seconds =
            mFile.addType("time", curvePlotProperties::data_double, curvePlotDataType::unit_second);
        const cCurvePlotDataType* volts =
            mFile.addType("v", curvePlotProperties::data_double, curvePlotDataType::unit_volt);
        mSection->addSweepVariable(seconds, "time", 0);
        for (int c = 0; c < curves; ++c)
            mSection->addVariable(volts, "v(n" + std::to_string(c) + ")");
        mSection->mSweepVariables[0].resize(capacity);
        for (cCurvePlotVariable& curve : mSection->mVariables)
            curve.resize(capacity);
    }
    // Points first to first + n - 1 into the buffers.
    void fill(std::uint64_t first, std::uint64_t n)
    {
        cCurvePlotSweepVariable& sweep = mSection->mSweepVariables[0];
        sweep.setSize(n);
        double* x = sweep.doubleValues();
        for (std::uint64_t i = 0; i < n; ++i)
            x[i] = static_cast<double>(first + i) * 1e-9;
        for (int c = 0; c < curves; ++c) {
            cCurvePlotVariable& curve = mSection->mVariables[c];
            curve.setSize(n);
            double* y = curve.doubleValues();
            for (std::uint64_t i = 0; i < n; ++i)
                y[i] = std::sin(static_cast<double>(first + i) * 1e-3 + c) * (c + 1);
        }
    }
    cCurvePlotDataSection* section() { return mSection; }

private:
    cCurvePlotDataFile mFile;
    cCurvePlotDataSection* mSection = nullptr;
};

// Streams the section into the writer (opened on target) and counts the bytes it wrote;
// the time of refilling the buffers is left out.
template <class MAKE>
void run(benchmark::State& state, const char* name, const std::string& target, MAKE make)
{
    static cStreamedSection data;
    const std::uint64_t points = totalPoints();
    std::uint64_t bytes = 0;
    std::vector<double> own, limit;
    for (auto _ : state) {
        // Made and removed outside the timed part.
        state.PauseTiming();
        std::optional<benchSupport::cBenchFolder> folder(std::in_place, "qv_bench_streaming");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        double refills = 0;
        std::list<std::string> names;
        cCurveFileExporterPsfLogFile log;
        {
            std::unique_ptr<cCurveFileExporterCommon> writer = make(names, log);
            if (writer->open(folder->file(target)) != returnCode::ok) {
                state.SkipWithError("the writer could not be opened");
                return;
            }
            for (std::uint64_t first = 0; first < points; first += capacity) {
                const std::uint64_t n = std::min(capacity, points - first);
                state.PauseTiming();
                refills += benchSupport::timeMs([&] { data.fill(first, n); }) / 1e3;
                state.ResumeTiming();
                if (first + n < points)
                    writer->exportSection(data.section());
                else
                    writer->finishSection(data.section());
            }
        }
        static_cast<void>(log.closeLogFile());
        own.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() -
            refills);
        state.PauseTiming();
        bytes = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder->file("")))
            if (entry.is_regular_file())
                bytes += entry.file_size();
        limit.push_back(benchLimits::writeBytes(folder->file("limit.bin"), bytes).seconds);
        folder.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    benchSupport::cRatioReport::cRow& row = benchSupport::ratioReport().row(name);
    row.bytes = static_cast<double>(bytes);
    row.seconds = benchLimits::median(own);
    row.limits = {{"write(2)", benchLimits::median(limit)}};
}

using cNames = std::list<std::string>;
using cLog = cCurveFileExporterPsfLogFile;

void Spice3Binary(benchmark::State& state)
{
    run(state, "Spice3Binary", "out.raw",
        [](cNames& names, cLog&) { return std::make_unique<cCurveFileExporterSpi3Bin>(names); });
}
void Spice3Ascii(benchmark::State& state)
{
    run(state, "Spice3Ascii", "out.raw",
        [](cNames& names, cLog&) { return std::make_unique<cCurveFileExporterSpi3Ascii>(names); });
}
void PsfBinary(benchmark::State& state)
{
    run(state, "PsfBinary", "psf", [](cNames& names, cLog& log) {
        return std::make_unique<cCurveFileExporterPsfBin>(names, log);
    });
}
void PsfBinaryFloat(benchmark::State& state)
{
    run(state, "PsfBinaryFloat", "psf", [](cNames& names, cLog& log) {
        return std::make_unique<cCurveFileExporterPsfBinFloat>(names, log);
    });
}
void PsfAscii(benchmark::State& state)
{
    run(state, "PsfAscii", "psf", [](cNames& names, cLog& log) {
        return std::make_unique<cCurveFileExporterPsfAscii>(names, log);
    });
}
void Cou(benchmark::State& state)
{
    run(state, "Cou", "out.cou",
        [](cNames& names, cLog&) { return std::make_unique<cCurveFileExporterCou>(names); });
}

BENCHMARK(Spice3Binary)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(PsfBinary)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(PsfBinaryFloat)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(Cou)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(Spice3Ascii)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(PsfAscii)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void noPeer() {}

}  // namespace

// No outside program writes these formats: the report has the limit only.
int main(int argc, char** argv)
{
    return benchSupport::runWithComparison(argc, argv, "--no_peer", noPeer);
}
