// Automatic expanders without a display: groups of equal texts in the leading displayed
// columns, the build over dimension columns, the partial rebuild after column moves with
// the states it keeps, and inverse sorting that carries the groups with their rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "row_ordering_fixture.h"

namespace tree_grid_auto_expanders_test
{

namespace
{

using qvTreeGridTest::cRowOrderingTest;
using treeGridGeometry::sort_ascending;
using treeGridGeometry::sort_descending;

// (first row, rows, displayed column, previous sibling, next sibling)
using cRecord = std::vector<unsigned>;

class TreeGridAutoExpanders : public cRowOrderingTest
{
protected:
    void loadGrouped(const std::vector<std::vector<std::string>>& rows, bool expandedByDefault)
    {
        load(rows);
        model.usesExpanders = true;
        model.defaultExpanded = expandedByDefault;
        geometry->automaticExpanders = true;
    }
    std::vector<cRecord> records() const
    {
        std::vector<cRecord> list;
        for (const wxTreeGridExpander& e : geometry->expanders) {
            list.push_back({e.totalPermutedRow, e.nbRows, e.effectiveCol, e.previousIdentical,
                            e.nextIdentical});
        }
        return list;
    }
    std::vector<bool> states() const
    {
        std::vector<bool> list;
        for (const wxTreeGridExpander& e : geometry->expanders) {
            list.push_back(e.expanded);
        }
        return list;
    }
};

// Runs of two or more equal texts group, single rows do not; a run over the whole range of
// its parent only groups when the parent's text was empty; collapsed groups hide all their
// rows but the first.
TEST_F(TreeGridAutoExpanders, GroupsOfEqualTexts)
{
    loadGrouped({{"a"}, {"a"}, {"b"}, {"c"}, {"c"}, {"c"}}, false);
    ordering().createExpanders();
    EXPECT_EQ(records(), (std::vector<cRecord>{{0, 2, 0, 0, 1}, {3, 3, 0, 0, 0}}));
    EXPECT_EQ(geometry->effectiveRowCount, 3u);

    loadGrouped({{"x", "p"}, {"x", "q"}, {"y", "r"}}, false);
    ordering().createExpanders();
    EXPECT_EQ(records(), (std::vector<cRecord>{{0, 2, 0, 0, 0}}));
    EXPECT_EQ(geometry->effectiveRowCount, 2u);

    // One text over all rows groups nothing in its column; the next column groups inside.
    loadGrouped({{"x", "p"}, {"x", "p"}, {"x", "q"}}, false);
    ordering().createExpanders();
    EXPECT_EQ(records(), (std::vector<cRecord>{{0, 2, 1, 0, 0}}));

    // Empty texts group nothing, but their rows group at the next column as if at the top.
    loadGrouped({{"", "a"}, {"", "a"}, {"b", "c"}}, true);
    ordering().createExpanders();
    EXPECT_EQ(records(), (std::vector<cRecord>{{0, 2, 1, 0, 0}}));
    EXPECT_EQ(geometry->effectiveRowCount, 3u);

    // Nested groups: the siblings of a column link within their parent only.
    loadGrouped({{"x", "p"}, {"x", "p"}, {"x", "q"}, {"x", "q"}, {"y", "r"}, {"y", "r"}}, false);
    ordering().createExpanders();
    EXPECT_EQ(records(), (std::vector<cRecord>{
                             {0, 4, 0, 0, 3}, {0, 2, 1, 1, 2}, {2, 2, 1, 1, 0}, {4, 2, 0, 0, 0}}));
    EXPECT_EQ(geometry->effectiveRowCount, 2u);
    geometry->expanders[0].expanded = true;
    geometry->expanders[2].expanded = true;
    std::vector<bool> kept;
    ordering().computeArrayTotalColShouldBeExpanded(kept, 0);
    EXPECT_EQ(kept, (std::vector<bool>{false, false}));
    geometry->expanders[1].expanded = true;
    ordering().computeArrayTotalColShouldBeExpanded(kept, 0);
    EXPECT_EQ(kept, (std::vector<bool>{false, true}));
    ordering().computeArrayTotalColShouldBeExpanded(kept, 1);
    EXPECT_EQ(kept, (std::vector<bool>{false, true}));
    ordering().createExpandersPartial(0, kept);
    EXPECT_EQ(states(), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(geometry->effectiveRowCount, 2u);

    // Without the model's consent, or for the suppressed rows, there are no groups.
    loadGrouped({{"a"}, {"a"}, {"b"}, {"b"}, {"b"}, {"b"}}, false);
    geometry->nonSuppressedRowCount = 4;
    ordering().createExpanders();
    EXPECT_EQ(records(), (std::vector<cRecord>{{0, 2, 0, 0, 1}, {2, 2, 0, 0, 0}}));
    EXPECT_EQ(geometry->effectiveRowCount, 2u);
    model.usesExpanders = false;
    ordering().createExpanders();
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(geometry->effectiveRowCount, 4u);
}

// Dimension columns group by blocks of the enumeration without reading a text: each
// dimension but the innermost gets one expander per value; a row order that is not the
// enumeration falls back to the texts.
TEST_F(TreeGridAutoExpanders, DimensionColumns)
{
    // Every text different: the groups can only come from the dimensions.
    std::vector<std::vector<std::string>> rows;
    for (unsigned r = 0; r < 12; ++r) {
        rows.push_back({"a" + std::to_string(r), "b" + std::to_string(r), "c" + std::to_string(r)});
    }
    loadGrouped(rows, true);
    model.simplifiedSorting = {{0, {3, 4, 1}}, {1, {4, 1, 1}}};
    model.clearCalls();
    ordering().createExpanders();
    EXPECT_EQ(model.countOf("treeGridVirtualGetValue"), 0u);
    EXPECT_EQ(records(), (std::vector<cRecord>{{0, 4, 0, 0, 1}, {4, 4, 0, 0, 2}, {8, 4, 0, 1, 0}}));

    model.simplifiedSorting = {{0, {3, 4, 1}}, {1, {2, 2, 1}}, {2, {2, 1, 1}}};
    ordering().createExpanders();
    EXPECT_EQ(records(), (std::vector<cRecord>{{0, 4, 0, 0, 3},
                                               {0, 2, 1, 1, 2},
                                               {2, 2, 1, 1, 0},
                                               {4, 4, 0, 0, 6},
                                               {4, 2, 1, 4, 5},
                                               {6, 2, 1, 4, 0},
                                               {8, 4, 0, 3, 0},
                                               {8, 2, 1, 7, 8},
                                               {10, 2, 1, 7, 0}}));

    geometry->rowPermutation = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    ordering().createExpanders();
    EXPECT_EQ(records(), (std::vector<cRecord>{{0, 4, 0, 0, 3},
                                               {0, 2, 1, 1, 2},
                                               {2, 2, 1, 1, 0},
                                               {4, 4, 0, 0, 6},
                                               {4, 2, 1, 4, 5},
                                               {6, 2, 1, 4, 0},
                                               {8, 4, 0, 3, 0},
                                               {8, 2, 1, 7, 8},
                                               {10, 2, 1, 7, 0}}));
    geometry->rowPermutation = {4, 1, 2, 3, 0, 5, 6, 7, 8, 9, 10, 11};
    ordering().createExpanders();
    EXPECT_TRUE(records().empty());
}

// After a move from a display position on, the groups left of it keep each its state, and
// the columns from it on keep the state all their groups had, else return to the default.
// A column without groups of its own just left of the start still lets the columns right
// of it group.
TEST_F(TreeGridAutoExpanders, PartialRebuildKeepsStates)
{
    loadGrouped({{"x", "p", "k"},
                 {"x", "p", "k"},
                 {"x", "q", "k"},
                 {"x", "q", "k"},
                 {"y", "r", "k"},
                 {"y", "s", "k"}},
                false);
    ordering().createExpanders();
    ASSERT_EQ(records(), (std::vector<cRecord>{
                             {0, 4, 0, 0, 3}, {0, 2, 1, 1, 2}, {2, 2, 1, 1, 0}, {4, 2, 0, 0, 0}}));
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        ordering().createExpanders();
        geometry->expanders[0].expanded = true;  // the first group of column 0 only
        geometry->expanders[1].expanded = true;
        geometry->expanders[2].expanded = all;
        std::vector<bool> kept;
        ordering().computeArrayTotalColShouldBeExpanded(kept, 1);
        // Column 2 (all "k") moves before column 1.
        display({0, 2, 1});
        ordering().createExpandersPartial(1, kept);
        EXPECT_EQ(records(),
                  (std::vector<cRecord>{
                      {0, 4, 0, 0, 3}, {0, 2, 2, 1, 2}, {2, 2, 2, 1, 0}, {4, 2, 0, 0, 0}}));
        EXPECT_EQ(states(), (std::vector<bool>{true, all, all, false}));
        EXPECT_EQ(geometry->effectiveRowCount, all ? 5u : 3u);
        display({0, 1, 2});
    }
}

// Inverse sorting with automatic expanders gives the order of a full re-sort and the groups
// a rebuild gives, each group keeping its expanded state: random tables whose sorted
// columns lead (texts under both case rules, numbers with NaN), any of them switched.
TEST_F(TreeGridAutoExpanders, InverseSortingCarriesGroups)
{
    std::mt19937 random(4242);
    const auto pick = [&random](unsigned n) {
        return std::uniform_int_distribution<unsigned>(0, n - 1)(random);
    };
    unsigned carried = 0;
    for (unsigned round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const unsigned rowCount = 1 + pick(40);
        const unsigned columns = 1 + pick(4);
        std::vector<treeGridVirtual::data_type> types;
        for (unsigned c = 0; c < columns; ++c) {
            types.push_back(pick(2) == 0 ? treeGridVirtual::data_text
                                         : treeGridVirtual::data_number);
        }
        const std::vector<std::string> texts = {"a", "A", "b", ""};
        std::vector<std::vector<std::string>> rows(rowCount);
        for (auto& row : rows) {
            for (unsigned c = 0; c < columns; ++c) {
                row.push_back(types[c] == treeGridVirtual::data_number
                                  ? (pick(4) == 0 ? "-" : std::to_string(pick(3)))
                                  : texts[pick(4)]);
            }
        }
        load(rows, types);
        model.usesExpanders = true;
        model.defaultExpanded = pick(2) == 0;
        geometry->automaticExpanders = true;
        geometry->caseSensitiveSorting = pick(2) == 0;
        const unsigned keys = 1 + pick(columns);
        for (unsigned c = 0; c < keys; ++c) {
            geometry->sortMarks[c] = pick(2) == 0 ? sort_ascending : sort_descending;
        }
        std::shuffle(geometry->rowPermutation.begin(), geometry->rowPermutation.end(), random);
        geometry->firstSortableRow = pick(4) == 0 ? 1 : 0;
        geometry->nonSuppressedRowCount = rowCount - pick(std::min(rowCount, 3u));
        ordering().sort();
        ordering().createExpanders();
        std::map<std::pair<unsigned, std::vector<unsigned>>, bool> before;
        for (wxTreeGridExpander& e : geometry->expanders) {
            e.expanded = pick(2) == 0;
            std::vector<unsigned> members(geometry->rowPermutation.begin() + e.totalPermutedRow,
                                          geometry->rowPermutation.begin() + e.totalPermutedRow +
                                              e.nbRows);
            std::sort(members.begin(), members.end());
            before[{e.effectiveCol, members}] = e.expanded;
        }
        const std::vector<unsigned> orderBefore = order();
        const std::vector<cRecord> recordsBefore = records();
        const unsigned switched = pick(keys);
        geometry->sortMarks[switched] ^= sort_ascending | sort_descending;
        if (!ordering().inverseSortingWithExpanders(switched)) {
            EXPECT_EQ(order(), orderBefore);
            EXPECT_EQ(records(), recordsBefore);
            continue;
        }
        ++carried;
        const std::vector<unsigned> reversed = order();
        const std::vector<cRecord> moved = records();
        for (const wxTreeGridExpander& e : geometry->expanders) {
            std::vector<unsigned> members(geometry->rowPermutation.begin() + e.totalPermutedRow,
                                          geometry->rowPermutation.begin() + e.totalPermutedRow +
                                              e.nbRows);
            std::sort(members.begin(), members.end());
            const auto found = before.find({e.effectiveCol, members});
            ASSERT_NE(found, before.end());
            EXPECT_EQ(e.expanded, found->second);
        }
        ordering().sort();
        EXPECT_EQ(reversed, order());
        ordering().createExpanders();
        EXPECT_EQ(moved, records());
    }
    EXPECT_GT(carried, 150u) << carried;
}

// When rows are fixed before the first sortable row, or a group of a left column ends inside
// a block of equal sort keys (texts that differ in case only, sorted without case), the
// groups cannot follow the runs: nothing changes and the caller sorts again.
TEST_F(TreeGridAutoExpanders, InverseSortingRefusesCutGroups)
{
    loadGrouped({{"A", "1"}, {"a", "2"}, {"a", "3"}}, true);
    geometry->caseSensitiveSorting = false;
    ascending(0);
    ascending(1);
    ordering().sort();
    ordering().createExpanders();
    ASSERT_EQ(records(), (std::vector<cRecord>{{1, 2, 0, 0, 0}}));
    descending(1);
    EXPECT_FALSE(ordering().inverseSortingWithExpanders(1));
    EXPECT_EQ(order(), (std::vector<unsigned>{0, 1, 2}));
    geometry->caseSensitiveSorting = true;
    EXPECT_TRUE(ordering().inverseSortingWithExpanders(1));
    EXPECT_EQ(order(), (std::vector<unsigned>{0, 2, 1}));

    loadGrouped({{"a"}, {"a"}, {"a"}, {"b"}}, true);
    ascending(0);
    ordering().sort();
    ordering().createExpanders();
    geometry->firstSortableRow = 1;
    descending(0);
    EXPECT_FALSE(ordering().inverseSortingWithExpanders(0));
    EXPECT_EQ(order(), (std::vector<unsigned>{0, 1, 2, 3}));
    geometry->firstSortableRow = 0;
    EXPECT_TRUE(ordering().inverseSortingWithExpanders(0));
    EXPECT_EQ(order(), (std::vector<unsigned>{3, 0, 1, 2}));
    EXPECT_EQ(records(), (std::vector<cRecord>{{1, 3, 0, 0, 0}}));
}

}  // namespace

}  // namespace tree_grid_auto_expanders_test
