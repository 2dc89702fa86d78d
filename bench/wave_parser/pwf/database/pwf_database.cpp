// PWF database: writing one curve of 10^7 doubles and 100 curves of 10^5 (values added
// singly, interleaved as a simulator writes them, or in runs of 1000), reading them back,
// and opening a file of 1000 sections x 100 curves; beside fwrite and memcpy of the same
// bytes. Counters: file_ratio is the file's size over the value bytes.
//   build/bench/bench_pwf_database [--benchmark_filter=...]
// Writes files of about 80 MB into a folder of its own under the temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace
{

constexpr std::uint64_t totalValues = 10000000;
constexpr std::uint64_t valueBytes = totalValues * sizeof(double);

// The benchmark's own folder, removed at exit.
const benchSupport::cBenchFolder& folder()
{
    static const benchSupport::cBenchFolder instance("qv_bench_pwf");
    return instance;
}

const std::vector<double>& values()
{
    static const std::vector<double> data = [] {
        std::vector<double> v(totalValues);
        for (std::uint64_t i = 0; i < totalValues; ++i)
            v[i] = static_cast<double>(i) * 0.5;
        return v;
    }();
    return data;
}

pwf_data_value_type run(const double* y, std::uint64_t n)
{
    pwf_data_value_type record;
    pwf_initialize_value(&record);
    record.mNbOfValues = static_cast<std::uint32_t>(n);
    record.mDoubleYVector = y;
    if (n == 1) {
        record.mNbOfValues = 0;
        record.mDoubleRealValue = *y;
    }
    return record;
}

// Writes `curves` double curves of totalValues / curves values into one section. With
// interleave the values go in one step at a time over all curves (chunk values per
// curve and step), else curve by curve.
void writeFile(const std::string& name, std::uint64_t curves, std::uint64_t chunk, bool interleave,
               std::uint64_t threshold = 0)
{
    qv3::cQvPWFDataBase db;
    if (threshold != 0) {
        db.options().mFlagBufferThresholdGiven = true;
        db.options().mBufferThreshold = threshold;
    }
    db.openFileWrite(name);
    std::uint64_t type = 0;
    db.createType(pwf_format_double, "V", type);
    pwf_section_type section{"bench"};
    std::uint64_t index = 0;
    db.createSection(section, index);
    for (std::uint64_t c = 0; c < curves; ++c) {
        pwf_curve_type curve;
        pwf_initialize_curve(&curve);
        curve.mName = "v";
        curve.mTypeIndex = static_cast<std::int32_t>(type);
        std::uint64_t curveIndex = 0;
        db.createCurve(index, curve, curveIndex);
    }
    const std::uint64_t perCurve = totalValues / curves;
    const double* data = values().data();
    if (interleave) {
        for (std::uint64_t start = 0; start < perCurve; start += chunk)
            for (std::uint64_t c = 0; c < curves; ++c)
                db.addCurveValues(index, c, run(data + c * perCurve + start, chunk));
    } else {
        for (std::uint64_t c = 0; c < curves; ++c)
            for (std::uint64_t start = 0; start < perCurve; start += chunk)
                db.addCurveValues(index, c, run(data + c * perCurve + start, chunk));
    }
    db.closeFile();
}

void writeCurves(benchmark::State& state)
{
    const auto curves = static_cast<std::uint64_t>(state.range(0));
    const auto chunk = static_cast<std::uint64_t>(state.range(1));
    const bool interleave = state.range(2) != 0;
    const auto threshold = static_cast<std::uint64_t>(state.range(3));
    const std::string name = folder().file("write.pwf");
    for (auto _ : state)
        writeFile(name, curves, chunk, interleave, threshold);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(valueBytes));
    state.counters["file_ratio"] =
        static_cast<double>(std::filesystem::file_size(name)) / static_cast<double>(valueBytes);
}

void readCurves(benchmark::State& state)
{
    const auto curves = static_cast<std::uint64_t>(state.range(0));
    const auto chunk = static_cast<std::uint64_t>(state.range(1));
    const bool interleave = state.range(2) != 0;
    const auto threshold = static_cast<std::uint64_t>(state.range(3));
    const std::string name = folder().file("read.pwf");
    writeFile(name, curves, chunk, interleave, threshold);
    for (auto _ : state) {
        qv3::cQvPWFDataBase db;
        db.openFileRead(name);
        std::uint64_t count = 0;
        for (std::uint64_t c = 0; c < curves; ++c) {
            pwf_data_value_type read;
            db.getCurveValues(0, c, read);
            count += read.mNbOfValues;
            benchmark::DoNotOptimize(read.mDoubleYVector);
        }
        if (count != totalValues)
            state.SkipWithError("values missing");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(valueBytes));
}

// 1000 sections of 100 curves with a few values each: opening reads the index and tables.
void openLargeIndex(benchmark::State& state)
{
    const std::string name = folder().file("index.pwf");
    {
        qv3::cQvPWFDataBase db;
        db.openFileWrite(name);
        std::uint64_t type = 0;
        db.createType(pwf_format_double, "V", type);
        const double few[4] = {1, 2, 3, 4};
        for (int s = 0; s < 1000; ++s) {
            const std::string sectionName = "run " + std::to_string(s);
            pwf_section_type section{sectionName.c_str()};
            std::uint64_t index = 0;
            db.createSection(section, index);
            for (int c = 0; c < 100; ++c) {
                const std::string curveName = "v(n" + std::to_string(c) + ")";
                pwf_curve_type curve;
                pwf_initialize_curve(&curve);
                curve.mName = curveName.c_str();
                curve.mTypeIndex = static_cast<std::int32_t>(type);
                std::uint64_t curveIndex = 0;
                db.createCurve(index, curve, curveIndex);
                db.addCurveValues(index, curveIndex, run(few, 4));
            }
            db.releaseSection(index);
        }
        db.closeFile();
    }
    std::uint64_t sections = 0;
    for (auto _ : state) {
        qv3::cQvPWFDataBase db;
        db.openFileRead(name);
        sections = db.getNumberOfSections();
        db.closeFile();
    }
    state.counters["sections"] = static_cast<double>(sections);
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(name)) / 1e6;
}

void fwriteValues(benchmark::State& state)
{
    const std::string name = folder().file("fwrite.bin");
    for (auto _ : state) {
        std::FILE* file = std::fopen(name.c_str(), "wb");
        std::fwrite(values().data(), sizeof(double), totalValues, file);
        std::fclose(file);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(valueBytes));
}

void memcpyValues(benchmark::State& state)
{
    std::vector<double> target(totalValues);
    for (auto _ : state) {
        std::memcpy(target.data(), values().data(), valueBytes);
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(valueBytes));
}

}  // namespace

// Arguments: curves, values per call, interleaved, value-buffer threshold (0: the
// default of 1024 bytes; 65536 shows what the small default costs).
BENCHMARK(writeCurves)
    ->Args({1, 1, 0, 0})
    ->Args({1, 1, 0, 65536})
    ->Args({1, 1000, 0, 0})
    ->Args({100, 1, 1, 0})
    ->Args({100, 1, 1, 65536})
    ->Args({100, 1000, 1, 0})
    ->Args({100, 1000, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(readCurves)
    ->Args({1, 1000, 0, 0})
    ->Args({100, 1, 1, 0})
    ->Args({100, 1, 1, 65536})
    ->Args({100, 1000, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(openLargeIndex)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(fwriteValues)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(memcpyValues)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
