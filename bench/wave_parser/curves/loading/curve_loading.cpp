// Loading curves on demand from a mapped 1 GB file of strided records (8 doubles a record,
// one curve per column, as nutmeg binary files hold them), next to a memcpy of the file in
// the same run: one curve through the curve's loader, little-endian (kind 6) and reversed
// (kind 7), counted over the bytes it spans; the 8 curves one after another and the 8 in
// one pass (the section's loading of several curves), counted over the file.
//   build/bench/bench_curve_loading [--benchmark_filter=...]
// Writes its file into a fresh folder under TMPDIR (1 GB, removed at the end) and needs
// about 3 GB of memory besides the page cache.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "parsers/base/bit_wise_parser.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace
{

using qv3::cCurvePlotDataSection;
using qv3::cFileDbSupport;
namespace kinds = qv3::fileDbSupport;

constexpr std::uint64_t fileBytes = std::uint64_t{1} << 30;
constexpr std::uint64_t columns = 8;
constexpr std::uint64_t records = fileBytes / (8 * columns);

const qv3::cCurvePlotDataType doubleType("v", qv3::curvePlotProperties::data_double,
                                         qv3::curvePlotDataType::unit_volt);

// The file, opened mapped as two data files (kinds 6 and 7), and one section of 8 curves
// on each.
class cStridedFile
{
public:
    cStridedFile()
    {
        if (mFolder.path().empty())
            std::abort();
        const std::string path = mFolder.file("raw");
        {
            std::ofstream out(path, std::ios::binary);
            std::vector<double> piece(columns << 16);
            for (std::uint64_t done = 0; done < fileBytes; done += piece.size() * 8) {
                for (std::size_t i = 0; i < piece.size(); ++i)
                    piece[i] = std::sin(1e-6 * static_cast<double>(done / 8 + i));
                out.write(reinterpret_cast<const char*>(piece.data()),
                          static_cast<std::streamsize>(piece.size() * 8));
            }
        }
        for (kinds::db_type kind :
             {kinds::db_nutmeg_binary_double, kinds::db_nutmeg_binary_double_big_endian}) {
            mFiles.push_back(std::make_unique<cFileDbSupport>(path, kind));
            if (!mFiles.back()->openFile(nullptr) || mFiles.back()->memoryFileHandle() == nullptr)
                std::abort();
            mSections.push_back(
                std::make_unique<cCurvePlotDataSection>("s", mFiles.back().get(), 1));
            for (std::uint64_t c = 0; c < columns; ++c) {
                qv3::cCurvePlotVariable& curve =
                    mSections.back()->mVariables[mSections.back()->addVariable(&doubleType, "v")];
                curve.setDbSize(records);
                curve.addDbEntry(8 * c, 8 * columns);
            }
        }
        mDestination.reset(new char[fileBytes]);
        std::memset(mDestination.get(), 1, fileBytes);
    }
    const char* mapped() { return mFiles[0]->memoryFileHandle()->data; }
    cCurvePlotDataSection& section(bool reversed) { return *mSections[reversed ? 1 : 0]; }
    char* destination() { return mDestination.get(); }

private:
    // Destroyed last: the sections and file records go before their file.
    benchSupport::cBenchFolder mFolder{"qv_bench_loading"};
    std::vector<std::unique_ptr<cFileDbSupport>> mFiles;
    std::vector<std::unique_ptr<cCurvePlotDataSection>> mSections;
    std::unique_ptr<char[]> mDestination;
};

cStridedFile& file()
{
    static cStridedFile instance;
    return instance;
}

void setFileBytes(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fileBytes));
}

// The reference: the whole file copied once.
void memcpyOfFile(benchmark::State& state)
{
    cStridedFile& f = file();
    std::memcpy(f.destination(), f.mapped(), fileBytes);
    for (auto _ : state) {
        std::memcpy(f.destination(), f.mapped(), fileBytes);
        benchmark::ClobberMemory();
    }
    setFileBytes(state);
}

// One column through the loader; its values span the whole file. The buffer stays between
// loads (a load empties it but keeps the storage), as it does for a curve read again.
void oneCurve(benchmark::State& state)
{
    const bool reversed = state.range(0) != 0;
    cCurvePlotDataSection& section = file().section(reversed);
    // Not timed: the first load allocates the buffer and maps in the file's pages.
    static_cast<void>(section.mVariables[3].loadDataFromDb(nullptr, section, 3, false));
    for (auto _ : state) {
        if (section.mVariables[3].loadDataFromDb(nullptr, section, 3, false) != qv3::returnCode::ok)
            state.SkipWithError("load failed");
        benchmark::ClobberMemory();
    }
    setFileBytes(state);
}

// The 8 columns, each by its own load: 8 passes over the file.
void eightCurvesOneAfterAnother(benchmark::State& state)
{
    cCurvePlotDataSection& section = file().section(false);
    for (unsigned c = 0; c < columns; ++c)
        static_cast<void>(section.mVariables[c].loadDataFromDb(nullptr, section, c, false));
    for (auto _ : state) {
        for (unsigned c = 0; c < columns; ++c) {
            if (section.mVariables[c].loadDataFromDb(nullptr, section, c, false) !=
                qv3::returnCode::ok)
                state.SkipWithError("load failed");
        }
        benchmark::ClobberMemory();
    }
    setFileBytes(state);
}

// The 8 columns asked for together: one pass over the file.
void eightCurvesInOnePass(benchmark::State& state)
{
    const bool reversed = state.range(0) != 0;
    cCurvePlotDataSection& section = file().section(reversed);
    const std::vector<unsigned> all{0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<qv3::returnCode> results;
    section.loadDataFromDb(nullptr, all, results);
    for (auto _ : state) {
        section.loadDataFromDb(nullptr, all, results);
        for (qv3::returnCode r : results) {
            if (r != qv3::returnCode::ok)
                state.SkipWithError("load failed");
        }
        benchmark::ClobberMemory();
    }
    setFileBytes(state);
}

}  // namespace

// Rates over wall time: the loads wait for memory, not for the processor alone.
BENCHMARK(memcpyOfFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(oneCurve)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("reversed")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(eightCurvesOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(eightCurvesInOnePass)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("reversed")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
