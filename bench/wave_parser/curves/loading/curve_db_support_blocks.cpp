// Block readers of curve value locations over a 1 GB mapped file, next to a memcpy of the
// same bytes in the same run: little-endian doubles, big-endian doubles and floats widened
// to doubles (bytes/s), interleaved TDMS values and compressed WDB15 streams (values/s).
//   build/bench/bench_curve_db_support_blocks [--benchmark_filter=...]
// Writes its files into a fresh folder under TMPDIR (about 1.2 GB, removed at the end) and
// needs about 4 GB of memory besides the page cache.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "parsers/base/bit_wise_parser.h"
#include "wave_parser/curves/loading/curve_db_support.h"

namespace
{

using qv3::cBitWiseParser;
using qv3::cCurveDbSupport;
using qv3::cQvMemoryFile;
namespace codes = qv3::curvePlotProperties;

constexpr std::uint64_t fileBytes = std::uint64_t{1} << 30;
constexpr std::uint64_t wdbValues = std::uint64_t{32} << 20;

// The mapped files and one destination, made once for all benchmarks.
class cBlockFiles
{
public:
    cBlockFiles()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qv_bench_blocks_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        mFolder = pattern;
        writeValues();
        writeWdbStream();
        if (!mValues.openFile(mFolder + "/values") || !mWdb.openFile(mFolder + "/wdb"))
            std::abort();
        // Twice the file: floats widened to doubles.
        mDestination.reset(new char[2 * fileBytes]);
        std::memset(mDestination.get(), 1, 2 * fileBytes);
    }
    ~cBlockFiles()
    {
        mValues.closeFile();
        mWdb.closeFile();
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }

    cBitWiseParser<cQvMemoryFile>& values() { return mValues; }
    cBitWiseParser<cQvMemoryFile>& wdb() { return mWdb; }
    std::uint64_t wdbBytes() const { return mWdbBytes; }
    char* destination() { return mDestination.get(); }

private:
    // A slow sine as little-endian doubles.
    void writeValues()
    {
        std::ofstream out(mFolder + "/values", std::ios::binary);
        std::vector<double> piece(1 << 20);
        for (std::uint64_t done = 0; done < fileBytes; done += piece.size() * 8) {
            for (std::size_t i = 0; i < piece.size(); ++i)
                piece[i] = std::sin(1e-6 * static_cast<double>(done / 8 + i));
            out.write(reinterpret_cast<const char*>(piece.data()),
                      static_cast<std::streamsize>(piece.size() * 8));
        }
    }

    // One WDB15 double section of a ramp: the high halves as a stream of method 1 (small
    // differences), the low halves as a table-driven stream of 4 corrections.
    void writeWdbStream()
    {
        std::vector<unsigned char> bytes;
        auto word = [&](std::uint32_t w) {
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.push_back(static_cast<unsigned char>(w >> shift));
        };
        word(0x40000000u);
        bytes.push_back(1);
        for (std::uint64_t i = 1; i < wdbValues; ++i)
            bytes.push_back(i % 1000 == 0 ? 1 : 0);
        word(0);
        bytes.push_back(132);
        for (int c : {25, 26, 27, 17})
            bytes.push_back(static_cast<unsigned char>(c));
        bytes.push_back(0xF0);  // correction 4: -16
        bytes.push_back(0);     // indexes into the corrections
        for (std::uint64_t i = 0; i < (wdbValues - 1 + 3) / 4; ++i)
            bytes.push_back(static_cast<unsigned char>(0x1B ^ (i & 0xFF)));
        mWdbBytes = bytes.size();
        std::ofstream out(mFolder + "/wdb", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    std::string mFolder;
    cBitWiseParser<cQvMemoryFile> mValues;
    cBitWiseParser<cQvMemoryFile> mWdb;
    std::uint64_t mWdbBytes = 0;
    std::unique_ptr<char[]> mDestination;
};

cBlockFiles& files()
{
    static cBlockFiles instance;
    return instance;
}

// One contiguous TDMS chunk over the whole file.
cCurveDbSupport wholeFileChunk(std::uint64_t count, std::uint64_t width, std::uint64_t stride,
                               codes::data_type code)
{
    cCurveDbSupport location;
    location.setDbSize(count);
    location.addDbEntry(0, count);
    location.addDbEntry(stride, 0);
    location.addDbEntry(width, code);
    return location;
}

// The bytes of the file copied once: the reference for the block readers.
void memcpyOfBytes(benchmark::State& state)
{
    auto& f = files();
    for (auto _ : state) {
        std::memcpy(f.destination(), f.values().data, fileBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fileBytes));
}

void littleEndianDoubles(benchmark::State& state)
{
    auto& f = files();
    auto* destination = reinterpret_cast<double*>(f.destination());
    for (auto _ : state) {
        cCurveDbSupport location = wholeFileChunk(fileBytes / 8, 8, 8, codes::data_double);
        if (location.loadDataFromTdmsDb(f.values(), destination, codes::data_double) !=
            qv3::returnCode::ok)
            state.SkipWithError("load failed");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fileBytes));
}

void bigEndianDoubles(benchmark::State& state)
{
    auto& f = files();
    auto* destination = reinterpret_cast<double*>(f.destination());
    for (auto _ : state) {
        cCurveDbSupport location = wholeFileChunk(fileBytes / 8, 8, 8, codes::data_double);
        if (location.loadDataFromTdmsDbBigEndian(f.values(), destination, codes::data_double) !=
            qv3::returnCode::ok)
            state.SkipWithError("load failed");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fileBytes));
}

void floatToDouble(benchmark::State& state)
{
    auto& f = files();
    auto* destination = reinterpret_cast<double*>(f.destination());
    for (auto _ : state) {
        cCurveDbSupport location;
        f.values().setStreamPosition(0);
        if (!location.getBlockOfData(f.values(), destination,
                                     static_cast<std::uint32_t>(fileBytes / 4), codes::data_float))
            state.SkipWithError("load failed");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fileBytes));
}

// Every third double of the file (one channel of three interleaved).
void interleavedTdms(benchmark::State& state)
{
    auto& f = files();
    auto* destination = reinterpret_cast<double*>(f.destination());
    const std::uint64_t count = fileBytes / 24;
    for (auto _ : state) {
        cCurveDbSupport location = wholeFileChunk(count, 8, 24, codes::data_double);
        if (location.loadDataFromTdmsDb(f.values(), destination, codes::data_double) !=
            qv3::returnCode::ok)
            state.SkipWithError("load failed");
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

// A compressed WDB15 double section: both halves, two coding methods.
void wdb15Stream(benchmark::State& state)
{
    auto& f = files();
    auto* destination = reinterpret_cast<double*>(f.destination());
    for (auto _ : state) {
        cCurveDbSupport location;
        f.wdb().setStreamPosition(0);
        if (!location.loadDataFromWdb15DbDoubleSection(f.wdb(), f.wdbBytes(), destination,
                                                       wdbValues))
            state.SkipWithError("decoding failed");
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(wdbValues));
}

}  // namespace

BENCHMARK(memcpyOfBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(littleEndianDoubles)->Unit(benchmark::kMillisecond);
BENCHMARK(bigEndianDoubles)->Unit(benchmark::kMillisecond);
BENCHMARK(floatToDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(interleavedTdms)->Unit(benchmark::kMillisecond);
BENCHMARK(wdb15Stream)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
