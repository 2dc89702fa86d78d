// Tree grid: filter rules and the export over 10^6 rows.
//   build/bench/bench_tree_grid_filters [--benchmark_filter=...]
//
// apply: a text rule on a text column and a number rule on a number column applied to
// every row (wxTreeGridRowFiltering::filterRulesChanged). Target: under 200 ms.
// addText/0: one more hidden text, then every rule applied again; addText/1: the same text
// through addFilterRule, which re-tests only the rows still shown. Both give the same
// shown rows; reads counts the model's text reads per run.
// export/0: separated text, export/1: an HTML table, of 10^6 rows x 10 columns (five
// number and five text columns) into a stream that only counts the bytes, the model's
// reads included. Target: 100 MB/s or more.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <set>
#include <streambuf>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/core/application_root.h"
#include "gui/widgets/tree_grid/tree_grid_export.h"
#include "gui/widgets/tree_grid/tree_grid_row_filtering.h"
#include "recording_tree_grid_geometry.h"

namespace
{

constexpr unsigned rowCount = 1000000;
constexpr unsigned columnCount = 10;
constexpr unsigned numberColumns = 5;  // columns 0 to 4; 5 to 9 hold texts
constexpr unsigned textRule = 5;
constexpr unsigned numberRule = 0;

// Answers from tables, as a cheap model does: each cell picks one of 4096 numbers (with
// their texts made beforehand) or one of 64 words by a hash of row and column. Counts its
// text reads.
class cVectorModel : public wxTreeGridVirtual
{
public:
    cVectorModel()
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> real(0, 1000);
        for (unsigned i = 0; i < poolSize; ++i) {
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, real(random),
                                              std::chars_format::fixed, 3);
            numberTexts.emplace_back(buffer, result.ptr);
            // The value the text shows.
            numbers.push_back(std::stod(numberTexts.back()));
        }
        std::uniform_int_distribution<int> letter('a', 'z');
        for (unsigned w = 0; w < 64; ++w) {
            std::string word(8, ' ');
            for (char& c : word) {
                c = static_cast<char>(letter(random));
            }
            words.push_back(word);
        }
    }

    unsigned treeGridVirtualGetNumberOfColumns() const override { return columnCount; }
    unsigned treeGridVirtualGetNumberOfRows() const override { return rowCount; }
    qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned column) const override
    {
        return "C" + std::to_string(column);
    }
    qv3::cQvString treeGridVirtualGetRowHeaderLabel(unsigned) override { return {}; }
    qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) override
    {
        ++reads;
        const uint32_t hash = row * 2654435761u + column * 40503u;
        return column < numberColumns ? numberTexts[hash >> 20] : words[hash >> 26];
    }
    double treeGridVirtualGetDoubleValue(unsigned column, unsigned row) override
    {
        const uint32_t hash = row * 2654435761u + column * 40503u;
        return column < numberColumns ? numbers[hash >> 20] : 0;
    }
    treeGridVirtual::data_type treeGridVirtualGetColType(unsigned column) const override
    {
        return column < numberColumns ? treeGridVirtual::data_number : treeGridVirtual::data_text;
    }
    bool treeGridVirtualCheckIfColumnAcceptsFilters(unsigned) override { return true; }
    bool treeGridVirtualGetDefaultExpanded() const override { return false; }
    bool treeGridVirtualGetGridUsesExpanders() const override { return false; }
    void treeGridVirtualElementSelected(unsigned, unsigned, bool) override {}
    void treeGridVirtualElementDeselected(unsigned, unsigned, bool) override {}
    void treeGridVirtualRowSelected(unsigned, bool) override {}
    void treeGridVirtualRowDeselected(unsigned, bool) override {}

    static constexpr unsigned poolSize = 4096;
    std::vector<double> numbers;
    std::vector<std::string> numberTexts;
    std::vector<std::string> words;
    uint64_t reads = 0;
};

cVectorModel& model()
{
    static cVectorModel instance;
    return instance;
}

struct cGrid
{
    cGrid()
    {
        geometry.dataChanged(false, columnCount, rowCount, false);
        for (unsigned c = 0; c < columnCount; ++c) {
            geometry.setTotalColType(c, model().treeGridVirtualGetColType(c));
        }
        geometry.filteringEnabled = true;
    }
    wxTreeGridRowFiltering filtering() { return wxTreeGridRowFiltering(model(), geometry); }
    // Hides the first words of the text column and keeps the numbers from 100 to 900.
    void defineRules(unsigned hiddenWords)
    {
        std::set<qv3::cQvString> texts;
        for (unsigned w = 0; w < hiddenWords; ++w) {
            texts.insert(model().words[w]);
        }
        geometry.defineFilterRules(textRule, texts, treeGridFilters::wxNumericalFilter());
        treeGridFilters::wxNumericalFilter rule;
        rule.bounds = {100, 900, NAN, NAN};
        geometry.defineFilterRules(numberRule, {}, rule);
    }

    cApplicationRoot root;
    qvTreeGridTest::cRecordingGeometry geometry{root, 1.0};
};

void apply(benchmark::State& state)
{
    cGrid grid;
    grid.defineRules(8);
    for (auto _ : state) {
        grid.filtering().filterRulesChanged();
        benchmark::DoNotOptimize(grid.geometry.shownRows);
    }
    state.counters["shown"] = grid.geometry.effectiveRowCount;
}

// state.range(0): 0 full application, 1 addFilterRule.
void addText(benchmark::State& state)
{
    cGrid grid;
    const qv3::cQvString added = model().words[8];
    uint64_t reads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.defineRules(8);
        grid.filtering().filterRulesChanged();
        const uint64_t before = model().reads;
        state.ResumeTiming();
        if (state.range(0) == 0) {
            grid.defineRules(9);
            grid.filtering().filterRulesChanged();
        } else if (!grid.filtering().addFilterRule(textRule, added)) {
            state.SkipWithError("the text was refused");
            break;
        }
        reads = model().reads - before;
        benchmark::DoNotOptimize(grid.geometry.shownRows);
    }
    state.counters["reads"] = static_cast<double>(reads);
    state.counters["shown"] = grid.geometry.effectiveRowCount;
}

// Counts what is written and keeps nothing.
class cCountingBuffer : public std::streambuf
{
public:
    uint64_t bytes = 0;

protected:
    int_type overflow(int_type c) override
    {
        ++bytes;
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        bytes += static_cast<uint64_t>(n);
        return n;
    }
};

// state.range(0): 0 separated text, 1 HTML table.
void exportRows(benchmark::State& state)
{
    cGrid grid;
    const TreeGridExportFormatType format =
        state.range(0) == 0 ? treeGridExport::export_text_table : treeGridExport::export_html_table;
    uint64_t bytes = 0;
    for (auto _ : state) {
        cCountingBuffer buffer;
        std::ostream out(&buffer);
        if (!wxTreeGridExport(model(), grid.geometry)
                 .exportColumns(out, false, false, format, false, ",", "\"",
                                treeGridExport::noLowerLimit, treeGridExport::noUpperLimit)) {
            state.SkipWithError("the export failed");
            break;
        }
        bytes += buffer.bytes;
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

}  // namespace

BENCHMARK(apply)->Unit(benchmark::kMillisecond);
BENCHMARK(addText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(exportRows)->Name("export")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
