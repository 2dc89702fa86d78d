// The PSF ASCII reader over a generated transient (a time sweep and 10 traces, every value
// with 17 significant digits; about 100 MB, QV_BENCH_PSF_MB to change), run as the headless
// loader runs a reader: through the front end's glue, then every curve loaded. "Reload"
// refills the same section from the same file. Run by hand:
//   build/bench/bench_psf_ascii_reader
//   QV_BENCH_PSF_MB=20 build/bench/bench_psf_ascii_reader --benchmark_filter=Parse
// Throughput is the file's bytes per second; counter: the process's peak resident memory
// during a read. Beside every read the same file is read into fresh memory with read(2)
// (small and huge pages): the machine's limit in the same run; no outside program reads
// the format, so the closing report gives the median against the limits only.
#include "bench_support.h"
#include "csv_table_generator.h"
#include "machine_limits.h"

#include "base/logging/qv_logger.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/readers/curve_plot_parser_common.h"
#include "wave_parser/readers/psf_ascii/curve_plot_parser_psf_ascii.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace qv3;

constexpr int traces = 10;

// The generated file, removed on destruction.
class cGeneratedPsfFile
{
public:
    cGeneratedPsfFile()
    {
        const char* megabytes = std::getenv("QV_BENCH_PSF_MB");
        const unsigned long long target =
            (megabytes ? std::strtoull(megabytes, nullptr, 10) : 100) * 1000000ULL;
        const char* tmp = std::getenv("TMPDIR");
        m_path = std::string(tmp ? tmp : "/tmp") + "/qv_bench_psf_ascii_" +
                 std::to_string(::getpid()) + ".psf";
        std::FILE* out = std::fopen(m_path.c_str(), "wb");
        if (!out)
            return;
        std::string head =
            "HEADER\n\"PSFversion\" \"1.00\"\n\"simulator\" \"bench\"\n"
            "\"analysis type\" \"tran\"\nTYPE\n\"sweep\" FLOAT DOUBLE PROP(\n"
            "\"key\" \"sweep\"\n)\n\"V\" FLOAT DOUBLE PROP(\n\"key\" \"node\"\n"
            "\"units\" \"V\"\n)\nSWEEP\n\"time\" \"sweep\" PROP(\n\"units\" \"s\"\n)\n"
            "TRACE\n";
        for (int t = 0; t < traces; ++t)
            head += "\"V(n" + std::to_string(t) + ")\" \"V\"\n";
        head += "VALUE\n";
        write(out, head);
        std::mt19937_64 random(71);
        std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
        std::uniform_int_distribution<int> exponent(-12, 12);
        char line[64];
        while (m_bytes < target) {
            int n = std::snprintf(line, sizeof line, "\"time\" %.16e\n",
                                  static_cast<double>(m_points) * 1e-9);
            write(out, std::string(line, static_cast<std::size_t>(n)));
            for (int t = 0; t < traces; ++t) {
                const double value = mantissa(random) * std::pow(10.0, exponent(random));
                n = std::snprintf(line, sizeof line, "\"V(n%d)\" %.16e\n", t, value);
                write(out, std::string(line, static_cast<std::size_t>(n)));
            }
            ++m_points;
        }
        write(out, "END\n");
        std::fclose(out);
    }
    ~cGeneratedPsfFile() { std::remove(m_path.c_str()); }
    cGeneratedPsfFile(const cGeneratedPsfFile&) = delete;
    cGeneratedPsfFile& operator=(const cGeneratedPsfFile&) = delete;

    const std::string& path() const { return m_path; }
    unsigned long long bytes() const { return m_bytes; }
    unsigned long long points() const { return m_points; }

private:
    void write(std::FILE* out, const std::string& text)
    {
        std::fwrite(text.data(), 1, text.size(), out);
        m_bytes += text.size();
    }

    std::string m_path;
    unsigned long long m_bytes = 0;
    unsigned long long m_points = 0;
};

const cGeneratedPsfFile& file()
{
    static const cGeneratedPsfFile generated;
    return generated;
}

// Every curve loaded, as the headless loader does; false when one fails or a count is off.
bool loadAll(cCurvePlotDataFile& data, cQvLogger& logger, unsigned long long points)
{
    if (data.mDataSections.size() != 1)
        return false;
    cCurvePlotDataSection& section = data.mDataSections.front();
    bool ok = section.mVariables.size() == traces && section.mSweepVariables.size() == 1;
    for (unsigned i = 0; ok && i < section.mSweepVariables.size(); ++i)
        ok = section.mSweepVariables[i].loadDataFromDb(&logger, section, i, true) ==
                 returnCode::ok &&
             section.mSweepVariables[i].getNumberOfValues() == points;
    for (unsigned i = 0; ok && i < section.mVariables.size(); ++i)
        ok = section.mVariables[i].loadDataFromDb(&logger, section, i, false) == returnCode::ok &&
             section.mVariables[i].getNumberOfValues() == points;
    return ok;
}

void finish(benchmark::State& state, bool ok, const char* name,
            const benchLimits::cReadTimes& times)
{
    if (!ok)
        state.SkipWithError("the file read differs from the file written");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file().bytes()));
    state.counters["peak_rss_MB"] = times.peakBytes / 1048576.0;
    times.report(name, static_cast<double>(file().bytes()));
}

void BM_Parse(benchmark::State& state)
{
    const cGeneratedPsfFile& generated = file();
    bool ok = true;
    benchLimits::cReadTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        benchLimits::resetPeakMemory();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        cCurvePlotDataFile data;
        cCurvePlotParserCommon glue;
        ok = glue.parseFileWith<cCurvePlotParserPsfAscii>(data, generated.path()) ==
                 returnCode::ok &&
             loadAll(data, glue, generated.points());
        times.own.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        times.peakBytes = std::max(times.peakBytes, benchLimits::peakMemoryBytes());
        data.clear();  // the container's teardown is not the reader's time
        times.measureLimits(generated.path());
        state.ResumeTiming();
    }
    finish(state, ok, "psf ascii", times);
}

void BM_Reload(benchmark::State& state)
{
    const cGeneratedPsfFile& generated = file();
    cCurvePlotDataFile data;
    cCurvePlotParserCommon glue;
    bool ok =
        glue.parseFileWith<cCurvePlotParserPsfAscii>(data, generated.path()) == returnCode::ok;
    benchLimits::cReadTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        benchLimits::resetPeakMemory();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        ok = ok &&
             glue.reloadFileWith<cCurvePlotParserPsfAscii>(
                 data, data.findDbSupport(generated.path())) == returnCode::ok &&
             loadAll(data, glue, generated.points());
        times.own.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        times.peakBytes = std::max(times.peakBytes, benchLimits::peakMemoryBytes());
        times.measureLimits(generated.path());
        state.ResumeTiming();
    }
    finish(state, ok, "psf ascii reload", times);
}

BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Reload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void noPeer() {}

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runWithComparison(argc, argv, "--no_peer", noPeer);
}
