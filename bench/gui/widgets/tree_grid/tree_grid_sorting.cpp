// Tree grid: the row order over 10^6 rows.
//   build/bench/bench_tree_grid_sorting [--benchmark_filter=...]
//
// sort/number, sort/text, sort/twoKeys: wxTreeGridRowOrdering::sort from data-row order by a
// column of random numbers, of random 8-byte texts, and by a number column of 1000 values
// then the text column; std_sort/...: std::sort over the same keys already in a vector (a
// pair of both keys for two). Target: the grid within 2x of std::sort and well under a
// second.
// inverse/...: the direction switch of the text key after the two-key sort, without and
// with automatic expanders; expanders: building the automatic expanders over groups of 10
// equal texts. Target: each under 100 ms.
// The model answers from vectors, as a cheap model does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/logging/qv_logger.h"
#include "gui/widgets/base_widget/core/application_root.h"
#include "gui/widgets/tree_grid/tree_grid_row_ordering.h"
#include "recording_tree_grid_geometry.h"

namespace
{

constexpr unsigned rowCount = 1000000;

enum column_type : unsigned
{
    column_number = 0,   // random reals
    column_text = 1,     // random 8-byte texts
    column_classes = 2,  // 1000 distinct numbers
    column_groups = 3,   // runs of 10 equal texts in data-row order
};

class cVectorModel : public wxTreeGridVirtual
{
public:
    cVectorModel()
    {
        std::mt19937 random(1);
        std::uniform_real_distribution<double> real(0, 1);
        std::uniform_int_distribution<int> letter('a', 'z');
        std::uniform_int_distribution<int> classes(0, 999);
        numbers.resize(rowCount);
        texts.resize(rowCount);
        classNumbers.resize(rowCount);
        groups.resize(rowCount);
        for (unsigned r = 0; r < rowCount; ++r) {
            numbers[r] = real(random);
            std::string text(8, ' ');
            for (char& c : text) {
                c = static_cast<char>(letter(random));
            }
            texts[r] = text;
            classNumbers[r] = classes(random);
            groups[r] = "g" + std::to_string(r / 10);
        }
    }

    unsigned treeGridVirtualGetNumberOfColumns() const override { return 4; }
    unsigned treeGridVirtualGetNumberOfRows() const override { return rowCount; }
    qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned) const override { return {}; }
    qv3::cQvString treeGridVirtualGetRowHeaderLabel(unsigned) override { return {}; }
    qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) override
    {
        switch (column) {
        case column_text:
            return texts[row];
        case column_groups:
            return groups[row];
        default:
            return {};
        }
    }
    double treeGridVirtualGetDoubleValue(unsigned column, unsigned row) override
    {
        return column == column_number ? numbers[row] : classNumbers[row];
    }
    treeGridVirtual::data_type treeGridVirtualGetColType(unsigned column) const override
    {
        return column == column_number || column == column_classes ? treeGridVirtual::data_number
                                                                   : treeGridVirtual::data_text;
    }
    bool treeGridVirtualGetDefaultExpanded() const override { return false; }
    bool treeGridVirtualGetGridUsesExpanders() const override { return true; }
    void treeGridVirtualElementSelected(unsigned, unsigned, bool) override {}
    void treeGridVirtualElementDeselected(unsigned, unsigned, bool) override {}
    void treeGridVirtualRowSelected(unsigned, bool) override {}
    void treeGridVirtualRowDeselected(unsigned, bool) override {}

    std::vector<double> numbers;
    std::vector<std::string> texts;
    std::vector<double> classNumbers;
    std::vector<std::string> groups;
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
        geometry.dataChanged(false, 4, rowCount, false);
        for (unsigned c = 0; c < 4; ++c) {
            geometry.setTotalColType(c, model().treeGridVirtualGetColType(c));
        }
    }
    wxTreeGridRowOrdering ordering() { return wxTreeGridRowOrdering(model(), geometry, logger); }

    cApplicationRoot root;
    qvTreeGridTest::cRecordingGeometry geometry{root, 1.0};
    qv3::cQvLogger logger;
};

// state.range(0): 0 number, 1 text, 2 two keys.
void sortGrid(benchmark::State& state)
{
    cGrid grid;
    wxTreeGridGeometry& g = grid.geometry;
    switch (state.range(0)) {
    case 0:
        g.setTotalColIsSortedAscending(column_number);
        break;
    case 1:
        g.setTotalColIsSortedAscending(column_text);
        break;
    default:
        g.setTotalColIsSortedAscending(column_classes);
        g.setTotalColIsSortedDescending(column_text);
        g.setTotalColPermutation({2, 1, 0, 3});
        break;
    }
    for (auto _ : state) {
        state.PauseTiming();
        wxTreeGridGeometry::initPermutation(g.rowPermutation, rowCount, true);
        state.ResumeTiming();
        grid.ordering().sort();
        benchmark::DoNotOptimize(g.rowPermutation.data());
    }
}

void stdSort(benchmark::State& state)
{
    const cVectorModel& m = model();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<double> numbers;
        std::vector<std::string> texts;
        std::vector<std::pair<double, std::string>> pairs;
        if (state.range(0) == 0) {
            numbers = m.numbers;
        } else if (state.range(0) == 1) {
            texts = m.texts;
        } else {
            pairs.reserve(rowCount);
            for (unsigned r = 0; r < rowCount; ++r) {
                pairs.emplace_back(m.classNumbers[r], m.texts[r]);
            }
        }
        state.ResumeTiming();
        if (state.range(0) == 0) {
            std::sort(numbers.begin(), numbers.end());
        } else if (state.range(0) == 1) {
            std::sort(texts.begin(), texts.end());
        } else {
            std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
                return a.first != b.first ? a.first < b.first : a.second > b.second;
            });
        }
        benchmark::DoNotOptimize(numbers.data());
        benchmark::DoNotOptimize(texts.data());
        benchmark::DoNotOptimize(pairs.data());
    }
}

// state.range(0): 0 without, 1 with automatic expanders (groups in the text column).
void inverse(benchmark::State& state)
{
    cGrid grid;
    wxTreeGridGeometry& g = grid.geometry;
    const bool expanders = state.range(0) != 0;
    const unsigned switched = expanders ? column_groups : column_text;
    g.setTotalColIsSortedAscending(column_classes);
    g.setTotalColIsSortedAscending(switched);
    // Shown: the classes, then the switched column.
    g.setTotalColPermutation(expanders ? std::vector<unsigned>{2, 3, 0, 1}
                                       : std::vector<unsigned>{2, 1, 0, 3});
    g.automaticExpanders = expanders;
    grid.ordering().sort();
    if (expanders) {
        grid.ordering().createExpanders();
    }
    bool ascending = true;
    for (auto _ : state) {
        ascending = !ascending;
        g.sortMarks[switched] =
            ascending ? treeGridGeometry::sort_ascending : treeGridGeometry::sort_descending;
        if (expanders) {
            if (!grid.ordering().inverseSortingWithExpanders(switched)) {
                state.SkipWithError("the expanders did not follow the runs");
                break;
            }
        } else {
            grid.ordering().inverseSortingNoExpanders(switched);
        }
        benchmark::DoNotOptimize(g.rowPermutation.data());
    }
}

void buildExpanders(benchmark::State& state)
{
    cGrid grid;
    wxTreeGridGeometry& g = grid.geometry;
    g.automaticExpanders = true;
    g.setTotalColPermutation({1, 2, 3, 0});
    for (auto _ : state) {
        grid.ordering().createExpanders();
        benchmark::DoNotOptimize(g.expanders.data());
    }
    state.counters["expanders"] = static_cast<double>(g.getNumberOfExpanders());
}

}  // namespace

BENCHMARK(sortGrid)->Name("sort")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(stdSort)->Name("std_sort")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(inverse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(buildExpanders)->Name("expanders")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
