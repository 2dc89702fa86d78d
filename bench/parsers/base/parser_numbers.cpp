// Number scanning throughput on a generated CSV file of 8 numeric columns (a "%.17g" and
// a "%.6e" variant): the scanner over the buffered-file, mapped-file and string inputs,
// next to strtod and std::from_chars over the same bytes. Run by hand:
//   build/bench/bench_parser_numbers            (100 MB per variant)
//   QV_BENCH_CSV_MB=20 build/bench/bench_parser_numbers
// The buffered-file runs open and read the file in every iteration (from the page cache);
// the mapped and string runs map or load it once and time the scanning, as do strtod and
// from_chars over the mapped bytes. Each result carries the bytes the input kind holds
// ("held_MB") and the process's peak resident memory so far ("peak_rss_MB"); the
// buffered-file runs come first so that their peak is not hidden by the others.
#include "csv_table_generator.h"

#include "base/buffers/qv_memory_file.h"
#include "parsers/base/parser_base.h"
#include "parsers/base/parser_base_mapped_iterator_handler.h"
#include "parsers/base/parser_base_string_iterator_handler.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

using namespace qv3;

const qvbench::cGeneratedCsvTable& csvFile(int variant)
{
    static const qvbench::cGeneratedCsvTable digits17({8, ',', false, nullptr, "%.17g"}, 11,
                                                      "numbers_0");
    static const qvbench::cGeneratedCsvTable digits7({8, ',', false, nullptr, "%.6e"}, 12,
                                                     "numbers_1");
    return variant == 0 ? digits17 : digits7;
}

using qvbench::peakRssMegabytes;

void finish(benchmark::State& state, const qvbench::cGeneratedCsvTable& file, double sum,
            unsigned long long count, double heldBytes)
{
    // %.17g texts read back exactly, so their sum matches the generator's bit for bit.
    if (count != file.values() || (state.range(0) == 0 && sum != file.checksum()))
        state.SkipWithError("values read differ from the values written");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.bytes()));
    state.counters["held_MB"] = heldBytes / 1e6;
    state.counters["peak_rss_MB"] = peakRssMegabytes();
    state.SetLabel(state.range(0) == 0 ? "%.17g" : "%.6e");
}

// Scans every value of the CSV text with the scanner's bulk reader; the file input lets
// the handler drop each finished line.
template <class Iterator, bool Fast>
double scanCsv(Iterator& pos, const Iterator& end, unsigned long long& count)
{
    cParserBase<Iterator> scanner;
    double sum = 0;
    while (pos < end) {
        double value;
        bool ok = Fast ? scanner.parseDoubleNoUnitsFast(pos, end, value)
                       : scanner.parseDoubleNoUnits(pos, end, value, false);
        if (!ok)
            return std::nan("");
        sum += value;
        ++count;
        char separator = *pos;
        ++pos;
        if constexpr (std::is_same_v<Iterator, cParserBaseFileIterator>) {
            if (separator == '\n')
                pos.advanceBuffer();
        }
    }
    return sum;
}

void BM_FileIterator(benchmark::State& state)
{
    const qvbench::cGeneratedCsvTable& file = csvFile(static_cast<int>(state.range(0)));
    double sum = 0;
    unsigned long long count = 0;
    double held = 0;
    for (auto _ : state) {
        cParserBaseFileIteratorHandler handler;
        if (handler.openTextFile(file.path(), 0) != qv3::returnCode::ok) {
            state.SkipWithError("the CSV file cannot be opened");
            return;
        }
        count = 0;
        sum = scanCsv<cParserBaseFileIterator, true>(handler.begin(), handler.end(), count);
        held = static_cast<double>(handler.storageSize());
    }
    finish(state, file, sum, count, held);
}

template <bool Fast>
void BM_MappedIterator(benchmark::State& state)
{
    const qvbench::cGeneratedCsvTable& file = csvFile(static_cast<int>(state.range(0)));
    cParserBaseMappedIteratorHandler handler;
    if (handler.openFile(file.path()) != qv3::returnCode::ok) {
        state.SkipWithError("the CSV file cannot be mapped");
        return;
    }
    double sum = 0;
    unsigned long long count = 0;
    for (auto _ : state) {
        cParserBaseMappedIterator pos = handler.begin();
        count = 0;
        sum = scanCsv<cParserBaseMappedIterator, Fast>(pos, handler.end(), count);
    }
    finish(state, file, sum, count, 0);
}

void BM_StringIterator(benchmark::State& state)
{
    const qvbench::cGeneratedCsvTable& file = csvFile(static_cast<int>(state.range(0)));
    cParserBaseStringIteratorHandler handler;
    if (handler.openTextFile(file.path(), 0) != qv3::returnCode::ok) {
        state.SkipWithError("the CSV file cannot be read");
        return;
    }
    double sum = 0;
    unsigned long long count = 0;
    for (auto _ : state) {
        handler.initIterators();
        count = 0;
        sum = scanCsv<cParserBaseStringIterator, true>(handler.begin(), handler.end(), count);
    }
    finish(state, file, sum, count, static_cast<double>(handler.ownedCapacity()));
}

// The library routines over the same mapped bytes, with the separators stepped over.
template <bool FromChars>
void BM_Library(benchmark::State& state)
{
    const qvbench::cGeneratedCsvTable& file = csvFile(static_cast<int>(state.range(0)));
    cQvMemoryFile memory;
    if (!memory.openFile(file.path())) {
        state.SkipWithError("the CSV file cannot be mapped");
        return;
    }
    double sum = 0;
    unsigned long long count = 0;
    for (auto _ : state) {
        const char* p = memory.data;
        const char* end = memory.data + memory.size;
        sum = 0;
        count = 0;
        while (p < end) {
            double value;
            if constexpr (FromChars) {
                p = std::from_chars(p, end, value).ptr;
            } else {
                char* next;
                value = std::strtod(p, &next);
                p = next;
            }
            sum += value;
            ++count;
            ++p;
        }
    }
    finish(state, file, sum, count, 0);
}

void variants(benchmark::internal::Benchmark* b)
{
    b->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_FileIterator)->Apply(variants);
BENCHMARK(BM_Library<false>)->Name("BM_Strtod")->Apply(variants);
BENCHMARK(BM_Library<true>)->Name("BM_FromChars")->Apply(variants);
BENCHMARK(BM_MappedIterator<true>)->Name("BM_MappedIterator")->Apply(variants);
BENCHMARK(BM_MappedIterator<false>)->Name("BM_MappedIterator_General")->Apply(variants);
BENCHMARK(BM_StringIterator)->Apply(variants);

}  // namespace

BENCHMARK_MAIN();
