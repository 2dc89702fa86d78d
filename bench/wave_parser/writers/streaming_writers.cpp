// The streaming writers over one transient of 10^7 points (QV_BENCH_POINTS to change) by
// 10 curves, written into the page cache below the temporary folder. The section's buffers
// hold 65535 points, refilled and handed to the writer as a reader does (exportSection per
// full buffer, finishSection for the rest). Run by hand:
//   build/bench/bench_streaming_writers
//   QV_BENCH_POINTS=1000000 build/bench/bench_streaming_writers --benchmark_filter=Cou
// Throughput is the written file's bytes per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "bench_support.h"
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
void run(benchmark::State& state, const std::string& target, MAKE make)
{
    static cStreamedSection data;
    const std::uint64_t points = totalPoints();
    std::uint64_t bytes = 0;
    // Outside the loop, so that removing the files is not timed (one iteration).
    benchSupport::cBenchFolder folder("qv_bench_streaming");
    for (auto _ : state) {
        std::list<std::string> names;
        cCurveFileExporterPsfLogFile log;
        {
            std::unique_ptr<cCurveFileExporterCommon> writer = make(names, log);
            if (writer->open(folder.file(target)) != returnCode::ok) {
                state.SkipWithError("the writer could not be opened");
                return;
            }
            for (std::uint64_t first = 0; first < points; first += capacity) {
                const std::uint64_t n = std::min(capacity, points - first);
                state.PauseTiming();
                data.fill(first, n);
                state.ResumeTiming();
                if (first + n < points)
                    writer->exportSection(data.section());
                else
                    writer->finishSection(data.section());
            }
        }
        static_cast<void>(log.closeLogFile());
        state.PauseTiming();
        bytes = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.file("")))
            if (entry.is_regular_file())
                bytes += entry.file_size();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

using cNames = std::list<std::string>;
using cLog = cCurveFileExporterPsfLogFile;

void Spice3Binary(benchmark::State& state)
{
    run(state, "out.raw",
        [](cNames& names, cLog&) { return std::make_unique<cCurveFileExporterSpi3Bin>(names); });
}
void Spice3Ascii(benchmark::State& state)
{
    run(state, "out.raw",
        [](cNames& names, cLog&) { return std::make_unique<cCurveFileExporterSpi3Ascii>(names); });
}
void PsfBinary(benchmark::State& state)
{
    run(state, "psf", [](cNames& names, cLog& log) {
        return std::make_unique<cCurveFileExporterPsfBin>(names, log);
    });
}
void PsfBinaryFloat(benchmark::State& state)
{
    run(state, "psf", [](cNames& names, cLog& log) {
        return std::make_unique<cCurveFileExporterPsfBinFloat>(names, log);
    });
}
void PsfAscii(benchmark::State& state)
{
    run(state, "psf", [](cNames& names, cLog& log) {
        return std::make_unique<cCurveFileExporterPsfAscii>(names, log);
    });
}
void Cou(benchmark::State& state)
{
    run(state, "out.cou",
        [](cNames& names, cLog&) { return std::make_unique<cCurveFileExporterCou>(names); });
}

BENCHMARK(Spice3Binary)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PsfBinary)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PsfBinaryFloat)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Cou)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Spice3Ascii)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PsfAscii)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
