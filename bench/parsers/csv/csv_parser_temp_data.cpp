// The text-table store over a generated table of 10^6 rows and 10 columns (10^7 cells):
// an index, six numeric columns, an enumeration in runs, a free text and a date-and-time
// column. Run by hand:
//   build/bench/bench_csv_parser_temp_data
//   QV_BENCH_CSV_ROWS=200000 build/bench/bench_csv_parser_temp_data
// BM_Fill hands every cell to the store as the scanner does (numbers converted in place,
// texts as spans of the input), BM_FillCopied without the input registered, so that every
// text is copied, and BM_ScanOnly the same walk without the store (the store's own share is
// the difference); BM_Analyse times the type analysis and the text analysis (dates,
// enumerations) of a filled store. Counters: nanoseconds and bytes held per cell
// ("ns_per_cell", "bytes_per_cell"), the store's bytes ("held_MB"), the input's bytes
// ("input_MB"), a cell record's size for comparison ("entry_bytes") and the process's peak
// resident memory so far ("peak_rss_MB").
#include "parsers/base/parser_base.h"
#include "parsers/csv/csv_parser_temp_data.h"

#include "base/logging/qv_logger.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace
{

using namespace qv3;

constexpr unsigned columns = 10;
// Columns that hold numbers; the others are texts handed in as strings.
constexpr bool numericColumn[columns] = {true, true, true,  true,  true,
                                         true, true, false, false, false};

unsigned rowCount()
{
    const char* rows = std::getenv("QV_BENCH_CSV_ROWS");
    return rows ? static_cast<unsigned>(std::strtoul(rows, nullptr, 10)) : 1000000u;
}

const std::string& tableText()
{
    static const std::string text = [] {
        std::string out;
        unsigned rows = rowCount();
        out.reserve(std::size_t(rows) * 120);
        char buffer[64];
        std::tm start{};
        start.tm_year = 120;
        start.tm_mday = 1;
        std::time_t t0 = std::mktime(&start);
        std::srand(7);
        for (unsigned r = 0; r < rows; ++r) {
            int n = std::snprintf(buffer, sizeof buffer, "%u", r);
            out.append(buffer, static_cast<std::size_t>(n));
            for (unsigned c = 1; c < 7; ++c) {
                double value = (std::rand() / double(RAND_MAX) - 0.5) * (c * 1000.0);
                n = std::snprintf(buffer, sizeof buffer, ",%.6e", value);
                out.append(buffer, static_cast<std::size_t>(n));
            }
            out += (r / 1000) % 2 ? ",off" : ",on";
            n = std::snprintf(buffer, sizeof buffer, ",id%u", r);
            out.append(buffer, static_cast<std::size_t>(n));
            std::time_t t = t0 + r;
            std::tm local{};
            localtime_r(&t, &local);
            n = static_cast<int>(
                std::strftime(buffer, sizeof buffer, ",%Y-%m-%d %H:%M:%S", &local));
            out.append(buffer, static_cast<std::size_t>(n));
            n = std::snprintf(buffer, sizeof buffer, ".%03u\n", r % 1000);
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }();
    return text;
}

double peakRssMegabytes()
{
    struct rusage usage;
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Hands every cell of the text to the store, as the scanner would.
void fill(cCsvParserTempData& store, const std::string& text, bool spans)
{
    if (spans)
        store.setTextSource(text.data(), text.size());
    store.cells.reserve(std::size_t(rowCount()) * columns);
    cParserBase<cParserBaseMappedIterator> scanner;
    const char* first = text.data();
    cParserBaseMappedIterator pos(first, first);
    const cParserBaseMappedIterator end(first, first + text.size());
    unsigned column = 0;
    while (pos < end) {
        const char* cellStart = pos.data();
        double value;
        if (numericColumn[column] && scanner.parseDoubleNoUnitsFast(pos, end, value)) {
            store.addDoubleValue(value, std::string_view(cellStart, pos.data() - cellStart));
        } else {
            while (pos < end && *pos != ',' && *pos != '\n')
                ++pos;
            store.addStringValue(std::string_view(cellStart, pos.data() - cellStart));
        }
        char separator = *pos;
        ++pos;
        if (separator == '\n') {
            store.newDataLine();
            column = 0;
        } else {
            ++column;
        }
    }
}

// The same walk over the input without the store: what the scanning costs alone.
void BM_ScanOnly(benchmark::State& state)
{
    const std::string& text = tableText();
    cParserBase<cParserBaseMappedIterator> scanner;
    double checksum = 0;
    std::size_t cells = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const char* first = text.data();
        cParserBaseMappedIterator pos(first, first);
        const cParserBaseMappedIterator end(first, first + text.size());
        unsigned column = 0;
        cells = 0;
        while (pos < end) {
            const char* cellStart = pos.data();
            double value;
            if (numericColumn[column] && scanner.parseDoubleNoUnitsFast(pos, end, value)) {
                checksum += value;
            } else {
                while (pos < end && *pos != ',' && *pos != '\n')
                    ++pos;
                checksum += static_cast<double>(pos.data() - cellStart);
            }
            ++cells;
            char separator = *pos;
            ++pos;
            column = separator == '\n' ? 0 : column + 1;
        }
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["ns_per_cell"] = seconds * 1e9 / static_cast<double>(cells);
    }
    benchmark::DoNotOptimize(checksum);
    state.counters["input_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["peak_rss_MB"] = peakRssMegabytes();
}

// What one run left behind: its time and the store's size.
struct cRun
{
    double seconds = 0;
    double cells = 0;
    double heldBytes = 0;
};

cRun measure(const cCsvParserTempData& store, std::chrono::steady_clock::time_point t0)
{
    cRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    run.cells = static_cast<double>(store.cells.size());
    run.heldBytes = static_cast<double>(store.heldBytes());
    return run;
}

void report(benchmark::State& state, const cRun& run)
{
    if (run.cells != double(rowCount()) * columns)
        state.SkipWithError("the store does not hold every cell");
    state.counters["ns_per_cell"] = run.seconds * 1e9 / run.cells;
    state.counters["bytes_per_cell"] = run.heldBytes / run.cells;
    state.counters["held_MB"] = run.heldBytes / 1e6;
    state.counters["input_MB"] = static_cast<double>(tableText().size()) / 1e6;
    state.counters["entry_bytes"] = sizeof(cCsvParserTempDataEntry);
    state.counters["peak_rss_MB"] = peakRssMegabytes();
}

template <bool Spans>
void BM_Fill(benchmark::State& state)
{
    const std::string& text = tableText();
    cQvLogger logger;
    cRun run;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto store = std::make_unique<cCsvParserTempData>(logger);
        fill(*store, text, Spans);
        run = measure(*store, t0);
        state.PauseTiming();  // the store is released outside the timing
        store.reset();
        state.ResumeTiming();
    }
    report(state, run);
}

void BM_Analyse(benchmark::State& state)
{
    const std::string& text = tableText();
    cQvLogger logger;
    cRun run;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<cCsvParserTempData>(logger);
        fill(*store, text, true);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        store->analyzeColumnTypes();
        store->computeStringSizesForAllColumns(true);
        run = measure(*store, t0);
        state.PauseTiming();
        if (store->cols[9].type != csvParserTempData::date_and_time_col ||
            store->cols[7].type != csvParserTempData::enumeration_in_runs_col ||
            store->cols[0].type != csvParserTempData::index_col)
            state.SkipWithError("the columns were not typed as generated");
        store.reset();
        state.ResumeTiming();
    }
    report(state, run);
}

BENCHMARK(BM_ScanOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Fill<true>)->Name("BM_Fill")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Fill<false>)->Name("BM_FillCopied")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Analyse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
