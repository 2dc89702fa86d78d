// The CSV scanner filling the text-table store from generated tables of 10 columns (about
// 100 MB each, QV_BENCH_CSV_MB to change): a "%.9e" time column and "%.6e" values with
// ',' ("sci"), the same with ';' and decimal commas ("sci_semicolon_comma"), and "%.17g"
// throughout ("g17"). Run by hand:
//   build/bench/bench_csv_scanner
//   QV_BENCH_CSV_MB=20 build/bench/bench_csv_scanner --benchmark_filter=Mapped
// The scanner is set up as the tabulated-text reader sets it (comment lines, unit suffixes,
// complex cells, the validity test) with the separator given or chosen automatically.
// "Mapped" goes through the facade (mapped file, cell texts kept as spans of it);
// "Buffered" runs the buffered-file scanner, which copies every text. Throughput is the
// table's bytes per second; counters: the store's bytes ("store_MB") and the process's
// peak resident memory so far ("peak_rss_MB"). The buffered runs come first so that their
// peak is not hidden by the others.
#include "csv_table_generator.h"

#include "base/logging/qv_logger.h"
#include "parsers/csv/csv_parser.h"
#include "parsers/csv/csv_parser_scanner.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

using namespace qv3;

const char* const layoutNames[] = {"sci", "sci_semicolon_comma", "g17"};

const qvbench::cGeneratedCsvTable& table(int layout)
{
    static const qvbench::cGeneratedCsvTable sci({10, ',', false, "%.9e", "%.6e"}, 21,
                                                 "scanner_sci");
    static const qvbench::cGeneratedCsvTable semicolon({10, ';', true, "%.9e", "%.6e"}, 22,
                                                       "scanner_semicolon");
    static const qvbench::cGeneratedCsvTable g17({10, ',', false, "%.17g", "%.17g"}, 23,
                                                 "scanner_g17");
    return layout == 0 ? sci : layout == 1 ? semicolon : g17;
}

csvParser::SepT separatorOf(int layout, bool automatic)
{
    if (automatic)
        return csvParser::automatic_separator;
    return layout == 1 ? csvParser::semicolon_separator : csvParser::comma_separator;
}

template <class Parser>
void setUp(Parser& parser, csvParser::SepT kind)
{
    parser.setCommentChar('#');
    if (kind != csvParser::automatic_separator)
        parser.setSeparator(kind);
    parser.setValidityCriteria(20, 0.7, 0.3);
    parser.flagUnitSuffixesAllowed = true;
    parser.flagComplexValuesAllowed = true;
}

void finish(benchmark::State& state, const qvbench::cGeneratedCsvTable& file,
            const cCsvParserTempData& store, returnCode code, int layout)
{
    if (code != returnCode::ok || store.getNbOfCols() != 10 ||
        store.cells.size() != file.values() || store.getRowCounter() != file.rows())
        state.SkipWithError("the table read differs from the table written");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.bytes()));
    state.counters["store_MB"] = static_cast<double>(store.heldBytes()) / 1e6;
    state.counters["peak_rss_MB"] = qvbench::peakRssMegabytes();
    state.SetLabel(layoutNames[layout]);
}

// Arguments: layout, separator chosen automatically (1) or given (0).
void BM_Buffered(benchmark::State& state)
{
    const int layout = static_cast<int>(state.range(0));
    const qvbench::cGeneratedCsvTable& file = table(layout);
    cQvLogger logger;
    cCsvParserTempData store(logger);
    returnCode code = returnCode::failed;
    for (auto _ : state) {
        cParserBaseFileIteratorHandler handler;
        code = handler.openBinaryFile(file.path(), 0);
        csvParser::cFileParser parser(store);
        setUp(parser, separatorOf(layout, state.range(1) != 0));
        if (code == returnCode::ok)
            code = parser.parseCsvFile(handler);
    }
    finish(state, file, store, code, layout);
}

void BM_Mapped(benchmark::State& state)
{
    const int layout = static_cast<int>(state.range(0));
    const qvbench::cGeneratedCsvTable& file = table(layout);
    cQvLogger logger;
    cCsvParser parser(logger);
    setUp(parser, separatorOf(layout, state.range(1) != 0));
    returnCode code = returnCode::failed;
    for (auto _ : state)
        code = parser.parseCsvFile(file.path());
    finish(state, file, parser.getTempData(), code, layout);
}

void cases(benchmark::internal::Benchmark* b)
{
    for (int layout = 0; layout < 3; ++layout) {
        for (int automatic = 0; automatic < 2; ++automatic)
            b->Args({layout, automatic});
    }
    b->ArgNames({"layout", "auto"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Buffered)->Apply(cases);
BENCHMARK(BM_Mapped)->Apply(cases);

}  // namespace

BENCHMARK_MAIN();
