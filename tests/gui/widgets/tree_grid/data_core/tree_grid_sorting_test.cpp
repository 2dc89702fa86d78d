// The tree grid's sorting without a display: the key comparisons, the sort by cached keys
// against the comparators under the heap sort on random tables, single-column sorting,
// simplified sorting over dimension columns, fixed and suppressed positions, inverse
// sorting against a full re-sort, and the level-dependent sorts of model-built expanders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "base/logging/qv_string_logger.h"
#include "gui/widgets/tree_grid/tree_grid_sorters.h"
#include "row_ordering_fixture.h"

namespace tree_grid_sorting_test
{

namespace
{

using qvTreeGridTest::cRowOrderingTest;
using treeGridGeometry::sort_ascending;
using treeGridGeometry::sort_descending;
using treeGridGeometry::sort_none;

using TreeGridSorting = cRowOrderingTest;

std::vector<std::vector<std::string>> column(const std::vector<std::string>& values)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string& value : values) {
        rows.push_back({value});
    }
    return rows;
}

// NaN is the greatest number and equal to NaN; vectors compare element by element, then by
// length; texts by unsigned bytes with a prefix first.
TEST(TreeGridSortingRules, KeyComparisons)
{
    using namespace treeGridSorting;
    EXPECT_LT(compareNumbers(1, 2), 0);
    EXPECT_EQ(compareNumbers(2, 2), 0);
    EXPECT_GT(compareNumbers(NAN, 1e300), 0);
    EXPECT_LT(compareNumbers(-INFINITY, NAN), 0);
    EXPECT_EQ(compareNumbers(NAN, NAN), 0);
    EXPECT_LT(compareVectors({1, 2}, {1, 2, 0}), 0);
    EXPECT_LT(compareVectors({1, 2, 0}, {1, 3}), 0);
    EXPECT_LT(compareVectors({}, {-5}), 0);
    EXPECT_LT(compareVectors({1, 5}, {NAN, 0}), 0);
    EXPECT_EQ(compareVectors({NAN, 1}, {NAN, 1}), 0);
    EXPECT_LT(compareTexts("10", "9"), 0);
    EXPECT_LT(compareTexts("ab", "abc"), 0);
    EXPECT_LT(compareTexts("B", "a"), 0);
    EXPECT_LT(compareTexts("z", "\xE9"), 0);  // bytes above 127 after ASCII
    EXPECT_EQ(multiColumnKeyKind(treeGridVirtual::data_bitmap), key_text);
    EXPECT_EQ(singleColumnKeyKind(treeGridVirtual::data_bitmap), key_number);
    EXPECT_EQ(multiColumnKeyKind(treeGridVirtual::data_complex), key_vector);
    EXPECT_EQ(singleColumnKeyKind(treeGridVirtual::data_complex), key_text);
}

struct cOrderCase
{
    const char* name;
    std::vector<std::string> values;
    treeGridVirtual::data_type type;
    bool caseSensitive;
    unsigned marks;
    std::vector<unsigned> expected;  // data rows in the sorted order
};

// One sorted column: the order by its type, ties in data-row order in both directions.
TEST_F(TreeGridSorting, OneColumnOrders)
{
    const std::vector<cOrderCase> cases = {
        {"without case", {"B", "a"}, treeGridVirtual::data_text, false, sort_ascending, {1, 0}},
        {"with case", {"a", "B"}, treeGridVirtual::data_text, true, sort_ascending, {1, 0}},
        {"bytewise digits", {"9", "10"}, treeGridVirtual::data_text, true, sort_ascending, {1, 0}},
        {"numbers", {"9", "10"}, treeGridVirtual::data_number, true, sort_ascending, {0, 1}},
        {"ties ascending",
         {"x", "a", "x", "a"},
         treeGridVirtual::data_text,
         true,
         sort_ascending,
         {1, 3, 0, 2}},
        {"ties descending",
         {"x", "a", "x", "a"},
         treeGridVirtual::data_text,
         true,
         sort_descending,
         {0, 2, 1, 3}},
        {"NaN last ascending",
         {"2", "-", "3", "1", "4"},
         treeGridVirtual::data_number,
         true,
         sort_ascending,
         {3, 0, 2, 4, 1}},
        {"NaN first descending",
         {"2", "-", "3", "-", "1"},
         treeGridVirtual::data_number,
         true,
         sort_descending,
         {1, 3, 2, 0, 4}},
        {"bitmap by text", {"b", "a"}, treeGridVirtual::data_bitmap, true, sort_ascending, {1, 0}},
    };
    for (const cOrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(column(c.values), {c.type});
        geometry->caseSensitiveSorting = c.caseSensitive;
        geometry->sortMarks[0] = c.marks;
        ordering().sort();
        EXPECT_EQ(order(), c.expected);
    }
}

// Vectors: (1, 2) before (1, 2, 0) before (1, 3); the empty vector first.
TEST_F(TreeGridSorting, VectorColumn)
{
    load(column({"v", "v", "v", "v"}), {treeGridVirtual::data_number_vector});
    model.vectorValues = {{{0, 0}, {1, 3}}, {{0, 1}, {1, 2, 0}}, {{0, 2}, {}}, {{0, 3}, {1, 2}}};
    ascending(0);
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{2, 3, 1, 0}));
}

// Several keys follow the display order; hidden columns are no keys; sorting an order that
// is already sorted, or two rows, or one row, changes nothing.
TEST_F(TreeGridSorting, KeysInDisplayOrder)
{
    load({{"1", "b", "x"}, {"2", "a", "x"}, {"1", "a", "y"}, {"2", "b", "y"}},
         {treeGridVirtual::data_number, treeGridVirtual::data_text, treeGridVirtual::data_text});
    descending(0);
    ascending(1);
    display({1, 2, 0});
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{1, 2, 3, 0}));
    display({0, 2, 1});
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{1, 3, 2, 0}));
    display({2, 1});
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{1, 2, 0, 3}));
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{1, 2, 0, 3}));

    load(column({"b"}));
    ascending(0);
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{0}));
}

// The rows before firstSortableRow and the suppressed rows (from nonSuppressedRowCount on)
// keep their positions in every way of sorting; the others fill the positions between.
TEST_F(TreeGridSorting, FixedAndSuppressedPositions)
{
    const std::vector<std::string> values = {"5", "3", "4", "1", "2", "0"};
    load(column(values), {treeGridVirtual::data_number});
    const std::vector<unsigned> start = {4, 0, 1, 2, 5, 3};
    const auto prepare = [&] {
        geometry->rowPermutation = start;
        geometry->firstSortableRow = 1;
        geometry->nonSuppressedRowCount = 4;
    };
    prepare();
    ascending(0);
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{4, 1, 2, 0, 5, 3}));
    prepare();
    geometry->singleSortColumn = true;
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{4, 1, 2, 0, 5, 3}));
    prepare();
    ordering().unsort();
    EXPECT_EQ(order(), (std::vector<unsigned>{4, 0, 1, 2, 5, 3}));
    EXPECT_EQ(geometry->sortMarks[0], unsigned{sort_none});
    // The dimension shortcut: data rows ordered by the column, reversed.
    model.simplifiedSorting[0] = {6, 1, 2};
    prepare();
    ascending(0);
    ordering().singleColSort(0);
    EXPECT_EQ(order(), (std::vector<unsigned>{4, 2, 1, 0, 5, 3}));
    prepare();
    ordering().inverseSortingReverseAll();
    EXPECT_EQ(order(), (std::vector<unsigned>{4, 2, 1, 0, 5, 3}));
}

// Dimension columns: without a sorted column the rows enumerate the dimensions in display
// order, the leftmost slowest; sorted dimensions run their value indices backwards by their
// order, or sorted by value; the single-column shortcut only for the outermost dimension.
TEST_F(TreeGridSorting, DimensionColumns)
{
    // Data row = a x 3 + b: A (count 2, stride 3), B (count 3, stride 1), both ascending in
    // their value indices; C holds other values.
    std::vector<std::vector<std::string>> rows;
    for (unsigned r = 0; r < 6; ++r) {
        rows.push_back({std::to_string(r / 3), std::to_string(r % 3), std::to_string(5 - r)});
    }
    const std::vector<treeGridVirtual::data_type> types(3, treeGridVirtual::data_number);
    load(rows, types);
    model.simplifiedSorting = {{0, {2, 3, 1}}, {1, {3, 1, 1}}};
    display({1, 0, 2});
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{0, 3, 1, 4, 2, 5}));
    display({0, 1, 2});
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));

    descending(1);
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{2, 1, 0, 5, 4, 3}));
    // One sort column: B is no outermost dimension, so its values sort.
    geometry->singleSortColumn = true;
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{2, 5, 1, 4, 0, 3}));
    geometry->sortMarks[1] = sort_none;
    descending(0);
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{5, 4, 3, 2, 1, 0}));

    // A dimension whose values do not grow with the index (order 0) sorts its values.
    geometry->singleSortColumn = false;
    model.simplifiedSorting[1] = {3, 1, 0};
    model.cells = {{"0", "7"}, {"0", "9"}, {"0", "8"}, {"1", "7"}, {"1", "9"}, {"1", "8"}};
    geometry->sortMarks[0] = sort_none;
    ascending(1);
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{0, 2, 1, 3, 5, 4}));

    // A sorted column that is no dimension column: comparisons.
    geometry->sortMarks[1] = sort_none;
    descending(2);
    model.cells = rows;
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
}

// Answers that do not form a grid (two dimensions naming the same rows) fall back to data-row
// order instead of writing rows twice; counts beyond the rows are refused.
TEST_F(TreeGridSorting, InconsistentDimensionsFallBack)
{
    load({{"a", "x"}, {"b", "x"}, {"c", "x"}, {"d", "y"}, {"e", "y"}, {"f", "y"}});
    model.simplifiedSorting = {{0, {2, 1, 1}}, {1, {3, 1, 1}}};
    geometry->rowPermutation = {5, 4, 3, 2, 1, 0};
    EXPECT_FALSE(ordering().preformSimplifiedSorting());
    EXPECT_EQ(order(), (std::vector<unsigned>{5, 4, 3, 2, 1, 0}));
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
    model.simplifiedSorting = {{0, {2, 6, 1}}, {1, {3, 1, 1}}};
    std::vector<unsigned> counts, strides, indices;
    std::vector<bool> reversed, valueSort;
    EXPECT_FALSE(
        ordering().getVectorsForSimplifiedSorting(counts, strides, reversed, indices, valueSort));
}

// The sort by cached keys gives what the comparators give under the heap sort: random
// tables of every column kind, one to three keys in random directions and display order,
// both case rules, fixed first rows and suppressed rows; and the single-column sorts, a
// column of per-cell types included.
TEST_F(TreeGridSorting, CachedKeysAgreeWithComparators)
{
    std::mt19937 random(20240517);
    const auto pick = [&random](unsigned n) {
        return std::uniform_int_distribution<unsigned>(0, n - 1)(random);
    };
    for (unsigned round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const unsigned rows = 1 + pick(60);
        const unsigned columns = 1 + pick(4);
        const qvTreeGridTest::cRandomTable table =
            qvTreeGridTest::makeRandomTable(random, rows, columns, model);
        load(table.rows, table.types);
        std::vector<unsigned> shown(columns);
        std::iota(shown.begin(), shown.end(), 0u);
        std::shuffle(shown.begin(), shown.end(), random);
        display(shown);
        geometry->caseSensitiveSorting = pick(2) == 0;
        const bool single = round % 3 == 0;
        geometry->singleSortColumn = single;
        const unsigned keys = single ? 1 : 1 + pick(std::min(columns, 3u));
        for (unsigned k = 0; k < keys; ++k) {
            geometry->sortMarks[shown[k]] = pick(2) == 0 ? sort_ascending : sort_descending;
        }
        std::shuffle(geometry->rowPermutation.begin(), geometry->rowPermutation.end(), random);
        geometry->firstSortableRow = pick(3) == 0 ? 1 : 0;
        geometry->nonSuppressedRowCount = rows - pick(std::min(rows, 4u));
        if (single && pick(2) == 0) {
            geometry->colTypes[shown[0]] = treeGridVirtual::data_per_cell;
            for (unsigned r = 0; r < rows; ++r) {
                model.cellTypes[{shown[0], r}] =
                    pick(2) == 0 ? treeGridVirtual::data_number : treeGridVirtual::data_text;
            }
        }
        const std::vector<unsigned> before = order();
        const unsigned first =
            std::min<unsigned>(geometry->firstSortableRow, geometry->nonSuppressedRowCount);
        ordering().sort();
        const std::vector<unsigned> sorted = order();
        geometry->rowPermutation = before;
        if (single) {
            wxTreeGridImplSingleColSorter sorter(model, *geometry, static_cast<int>(shown[0]));
            sorter.sort(first, geometry->nonSuppressedRowCount, sorter);
            if (geometry->colTypes[shown[0]] != treeGridVirtual::data_per_cell) {
                EXPECT_TRUE(sorter.verify(first, geometry->nonSuppressedRowCount, sorter));
            }
        } else {
            wxTreeGridImplSorter sorter(model, *geometry);
            sorter.sort(first, geometry->nonSuppressedRowCount, sorter);
            EXPECT_TRUE(sorter.verify(first, geometry->nonSuppressedRowCount, sorter));
        }
        EXPECT_EQ(sorted, order());
        model.cellTypes.clear();
    }
}

// Switching the direction of a sorted column and reversing its runs gives what a full
// re-sort in the new direction gives: one to three keys (texts under both case rules,
// numbers with NaN, vectors), the switched one anywhere among them, with fixed first rows
// and suppressed rows.
TEST_F(TreeGridSorting, InverseSortingEqualsResort)
{
    std::mt19937 random(77);
    const auto pick = [&random](unsigned n) {
        return std::uniform_int_distribution<unsigned>(0, n - 1)(random);
    };
    for (unsigned round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const unsigned rows = 1 + pick(50);
        const unsigned columns = 1 + pick(4);
        const qvTreeGridTest::cRandomTable table =
            qvTreeGridTest::makeRandomTable(random, rows, columns, model);
        load(table.rows, table.types);
        std::vector<unsigned> shown(columns);
        std::iota(shown.begin(), shown.end(), 0u);
        std::shuffle(shown.begin(), shown.end(), random);
        display(shown);
        geometry->caseSensitiveSorting = pick(2) == 0;
        const unsigned keys = 1 + pick(std::min(columns, 3u));
        // Sorted columns among the shown ones, not necessarily the leading ones.
        std::vector<unsigned> sortedColumns(shown.begin(), shown.end());
        std::shuffle(sortedColumns.begin(), sortedColumns.end(), random);
        sortedColumns.resize(keys);
        for (unsigned c : sortedColumns) {
            geometry->sortMarks[c] = pick(2) == 0 ? sort_ascending : sort_descending;
        }
        std::shuffle(geometry->rowPermutation.begin(), geometry->rowPermutation.end(), random);
        geometry->firstSortableRow = pick(3) == 0 ? 1 : 0;
        geometry->nonSuppressedRowCount = rows - pick(std::min(rows, 4u));
        ordering().sort();
        const unsigned switched = sortedColumns[pick(keys)];
        geometry->sortMarks[switched] ^= sort_ascending | sort_descending;
        ordering().inverseSortingNoExpanders(switched);
        const std::vector<unsigned> reversed = order();
        ordering().sort();
        EXPECT_EQ(reversed, order());
    }
}

// The runs reverse only inside blocks where every sorted column left of the switched one
// agrees, not only the nearest one; equal values keep data-row order; a NaN run moves whole.
TEST_F(TreeGridSorting, InverseSortingBlocks)
{
    load({{"1", "x", "1"}, {"1", "x", "2"}, {"2", "x", "1"}, {"2", "x", "2"}},
         {treeGridVirtual::data_number, treeGridVirtual::data_text, treeGridVirtual::data_number});
    ascending(0);
    ascending(1);
    ascending(2);
    ordering().sort();
    descending(2);
    ordering().inverseSortingNoExpanders(2);
    EXPECT_EQ(order(), (std::vector<unsigned>{1, 0, 3, 2}));
    EXPECT_EQ(ordering().inverseSortingNoExpandersGetRowBlock(2, 0), 2u);

    load(column({"1", "1", "2", "-", "-"}), {treeGridVirtual::data_number});
    ascending(0);
    ordering().sort();
    descending(0);
    ordering().inverseSortingNoExpanders(0);
    EXPECT_EQ(order(), (std::vector<unsigned>{3, 4, 2, 0, 1}));

    // With one sort column the reversal is plain: equal values change places too.
    ordering().inverseSortingReverseAll();
    EXPECT_EQ(order(), (std::vector<unsigned>{1, 0, 2, 4, 3}));
}

// Model-built expanders: the low-level sort orders the rows below each innermost expander
// (not an expander holding nested ones, nor one the model keeps); the high-level sort orders
// the top-level blocks by the first shown column with their expanders, unless the model
// keeps the first block first.
TEST_F(TreeGridSorting, LevelDependentSorts)
{
    // Rows: a group "g2" with two sub-groups, then a group "g1" with one.
    load(column({"g2", "s2", "3", "1", "s1", "9", "2", "g1", "s0", "5", "4"}));
    const auto build = [this] {
        geometry->wxTreeGridExpanderHandler::clear();
        geometry->wxTreeGridExpanderHandler::resize(1);
        const auto add = [this](unsigned first, unsigned rows, unsigned level, unsigned previous,
                                unsigned next) {
            wxTreeGridExpander record;
            record.totalPermutedRow = first;
            record.nbRows = rows;
            record.level = level;
            record.previousIdentical = previous;
            record.nextIdentical = next;
            record.expanded = true;
            geometry->addExpander(record);
        };
        add(0, 7, 0, 0, 3);
        add(1, 3, 1, 1, 2);
        add(4, 3, 1, 1, 0);
        add(7, 4, 0, 0, 0);
        add(8, 3, 1, 4, 0);
        geometry->rowPermutation = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    };
    build();
    geometry->lowLevelSorting = true;
    ascending(0);
    model.unsortableExpanders = {2};
    ordering().sortLow();
    EXPECT_EQ(order(), (std::vector<unsigned>{0, 1, 3, 2, 4, 5, 6, 7, 8, 10, 9}));

    build();
    model.unsortableExpanders.clear();
    geometry->sortMarks[0] = sort_ascending | treeGridGeometry::sort_high_ascending;
    ASSERT_TRUE(ordering().sortHigh());
    EXPECT_EQ(order(), (std::vector<unsigned>{7, 8, 9, 10, 0, 1, 2, 3, 4, 5, 6}));
    const std::vector<std::vector<unsigned>> expected = {// first row, rows, level, previous, next
                                                         {0, 4, 0, 0, 2},
                                                         {1, 3, 1, 1, 0},
                                                         {4, 7, 0, 0, 0},
                                                         {5, 3, 1, 3, 4},
                                                         {8, 3, 1, 3, 0}};
    ASSERT_EQ(geometry->getNumberOfExpanders(), expected.size());
    for (unsigned i = 0; i < expected.size(); ++i) {
        const wxTreeGridExpander& record = geometry->expander(i);
        EXPECT_EQ((std::vector<unsigned>{record.totalPermutedRow, record.nbRows, record.level,
                                         record.previousIdentical, record.nextIdentical}),
                  expected[i])
            << i;
    }

    build();
    model.firstExpanderCanBeSortedHigh = false;
    ASSERT_TRUE(ordering().sortHigh());
    EXPECT_EQ(order(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// A chain of top-level expanders that meets one of level 1 logs the failure at level 7 and
// keeps the order.
TEST_F(TreeGridSorting, HighLevelSortFailure)
{
    load(column({"b", "x", "a"}));
    qv3::cQvStringLogger messages;
    logger.setLoggerCallBack(&messages);
    wxTreeGridExpander record;
    record.nbRows = 2;
    record.nextIdentical = 1;
    geometry->addExpander(record);
    record.totalPermutedRow = 2;
    record.nbRows = 1;
    record.level = 1;
    record.previousIdentical = 0;
    record.nextIdentical = 0;
    geometry->addExpander(record);
    geometry->sortMarks[0] = sort_ascending | treeGridGeometry::sort_high_ascending;
    EXPECT_FALSE(ordering().sortHigh());
    EXPECT_EQ(order(), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_NE(messages.getBufferAsString().find(" - N - "), std::string::npos);
    EXPECT_NE(messages.getBufferAsString().find("tree grid sort high : failed."),
              std::string::npos);
    logger.setLoggerCallBack(nullptr);
}

}  // namespace

}  // namespace tree_grid_sorting_test
