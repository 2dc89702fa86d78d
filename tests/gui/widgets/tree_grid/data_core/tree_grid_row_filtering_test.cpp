// Filter rules added by the model and applied without a display: number and complex
// intervals with reversed and open sides, text rules against number rules of a column,
// refusals, dimension columns filtered per value, the re-test of the shown rows when a
// text is added, expanders whose own row is filtered, and suppressed rows with and
// without filters.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "gui/widgets/tree_grid/tree_grid_row_filtering.h"
#include "row_ordering_fixture.h"

namespace tree_grid_row_filtering_test
{

namespace
{

using qvTreeGridTest::cRowOrderingTest;

class TreeGridRowFiltering : public cRowOrderingTest
{
protected:
    wxTreeGridRowFiltering filtering() { return wxTreeGridRowFiltering(model, *geometry); }
    // load, with filtering on and every column accepting filters.
    void loadFiltered(const std::vector<std::vector<std::string>>& rows,
                      const std::vector<treeGridVirtual::data_type>& types = {})
    {
        load(rows, types);
        geometry->filteringEnabled = true;
        for (unsigned c = 0; c < geometry->totalColCount; ++c) {
            model.filterColumns.insert(c);
        }
    }
    std::vector<unsigned> shownDataRows() const
    {
        std::vector<unsigned> rows;
        for (unsigned r = 0; r < geometry->totalRowCount; ++r) {
            if (geometry->checkIfRowIsShown(r)) {
                rows.push_back(r);
            }
        }
        return rows;
    }
    // The data rows the visible-row window displays, in display order.
    std::vector<unsigned> displayedDataRows()
    {
        std::vector<unsigned> positions;
        geometry->updateVisibleToTotalPermutedRowIndexMap(0, geometry->totalRowCount + 1,
                                                          positions);
        std::vector<unsigned> rows;
        for (const unsigned p : positions) {
            rows.push_back(geometry->rowPermutation[p]);
        }
        return rows;
    }
    // Selects exactly the data rows.
    void selectRows(const std::vector<unsigned>& rows)
    {
        geometry->clearCompleteSelection();
        for (const unsigned r : rows) {
            geometry->setDataRowIsSelected(r, true);
        }
    }
};

// Compares bounds with NaN equal to NaN.
bool sameBounds(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) {
            return false;
        }
    }
    return true;
}

struct NumberRuleCase
{
    std::vector<double> given;
    std::vector<double> stored;
    bool keepInside;
    std::vector<unsigned> shown;  // of the values 0, 1, 2, 3, 4 and a NaN cell
};

// [a, b] keeps the values from a to b (NaN cells hidden); a reversed or half-open pair is
// stored the other way round and hides the values inside; two open sides hide nothing.
TEST_F(TreeGridRowFiltering, NumberRules)
{
    const std::vector<NumberRuleCase> cases = {
        {{1, 3}, {1, 3, NAN, NAN}, true, {1, 2, 3}},
        {{3, 1}, {1, 3, NAN, NAN}, false, {0, 4, 5}},
        {{1, NAN}, {NAN, 1, NAN, NAN}, false, {2, 3, 4, 5}},
        {{NAN, 1}, {1, NAN, NAN, NAN}, false, {0, 5}},
        {{2, 2}, {2, 2, NAN, NAN}, true, {2}},
        {{NAN, NAN}, {NAN, NAN, NAN, NAN}, true, {0, 1, 2, 3, 4, 5}},
    };
    for (const NumberRuleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given[0] << " " << c.given[1]);
        loadFiltered({{"0"}, {"1"}, {"2"}, {"3"}, {"4"}, {"x"}}, {treeGridVirtual::data_number});
        ASSERT_TRUE(filtering().addFilterRule(0, c.given));
        EXPECT_TRUE(sameBounds(geometry->filterRules[0].bounds, c.stored));
        EXPECT_EQ(geometry->filterRules[0].keepInside, c.keepInside);
        EXPECT_TRUE(geometry->checkIfColHasActiveFilters(0));
        EXPECT_EQ(shownDataRows(), c.shown);
        EXPECT_EQ(geometry->effectiveRowCount, c.shown.size());
        EXPECT_EQ(displayedDataRows(), c.shown);
    }
}

// A complex rule tests the real and the imaginary part; directions that disagree give four
// open bounds that hide nothing but leave the column filtered; a value that is no pair is
// never hidden.
TEST_F(TreeGridRowFiltering, ComplexRules)
{
    struct cCase
    {
        std::vector<double> given;
        std::vector<double> stored;
        bool keepInside;
        std::vector<unsigned> shown;
    };
    const std::vector<cCase> cases = {
        {{0, 2, 0, 2}, {0, 2, 0, 2}, true, {0, 3}},
        {{2, 0, 2, 0}, {0, 2, 0, 2}, false, {1, 2, 3}},
        {{0, 2, 2, 0}, {NAN, NAN, NAN, NAN}, true, {0, 1, 2, 3}},
    };
    for (const cCase& c : cases) {
        loadFiltered({{"v"}, {"v"}, {"v"}, {"v"}}, {treeGridVirtual::data_complex});
        model.vectorValues[{0, 0}] = {1, 1};
        model.vectorValues[{0, 1}] = {1, 5};
        model.vectorValues[{0, 2}] = {-1, 1};
        model.vectorValues[{0, 3}] = {1};
        ASSERT_TRUE(filtering().addFilterRule(0, c.given));
        EXPECT_TRUE(sameBounds(geometry->filterRules[0].bounds, c.stored));
        EXPECT_EQ(geometry->filterRules[0].keepInside, c.keepInside);
        EXPECT_TRUE(geometry->checkIfColHasActiveFilters(0));
        EXPECT_EQ(shownDataRows(), c.shown);
    }
}

// A text rule drops the column's number rule; a number rule keeps its texts; refusals
// (column refused or out of range, a text hidden already, bounds that do not fit the type)
// change nothing and read nothing; with filtering off the rules are stored but not applied.
TEST_F(TreeGridRowFiltering, TextAndNumberRulesOfAColumn)
{
    loadFiltered({{"1", "a"}, {"2", "b"}, {"3", "a"}, {"4", "c"}},
                 {treeGridVirtual::data_number, treeGridVirtual::data_text});
    ASSERT_TRUE(filtering().addFilterRule(0, std::vector<double>{2, 3}));
    EXPECT_EQ(shownDataRows(), (std::vector<unsigned>{1, 2}));
    ASSERT_TRUE(filtering().addFilterRule(0, qv3::cQvString("2")));
    EXPECT_TRUE(geometry->filterRules[0].bounds.empty());
    EXPECT_EQ(shownDataRows(), (std::vector<unsigned>{0, 2, 3}));
    ASSERT_TRUE(filtering().addFilterRule(0, std::vector<double>{1, 3}));
    EXPECT_EQ(geometry->filterRules[0].hiddenTexts, (std::set<qv3::cQvString>{"2"}));
    EXPECT_EQ(shownDataRows(), (std::vector<unsigned>{0, 2}));

    const std::vector<treeGridFilters::wxFilter> before = geometry->filterRules;
    const std::vector<bool> shownBefore = geometry->shownRows;
    model.clearCalls();
    EXPECT_FALSE(filtering().addFilterRule(0, qv3::cQvString("2")));
    EXPECT_EQ(model.countOf("treeGridVirtualGetValue"), 0u);
    EXPECT_EQ(model.countOf("treeGridVirtualGetDoubleValue"), 0u);
    EXPECT_FALSE(filtering().addFilterRule(1, std::vector<double>{1, 2}));  // a text column
    EXPECT_FALSE(filtering().addFilterRule(0, std::vector<double>{1, 2, 3, 4}));
    EXPECT_FALSE(filtering().addFilterRule(0, std::vector<double>{1}));
    EXPECT_FALSE(filtering().addFilterRule(2, qv3::cQvString("a")));
    model.filterColumns.erase(1);
    EXPECT_FALSE(filtering().addFilterRule(1, qv3::cQvString("a")));
    EXPECT_EQ(geometry->filterRules.size(), before.size());
    for (size_t c = 0; c < before.size(); ++c) {
        EXPECT_TRUE(wxTreeGridFilters::checkRulesAreEqual(geometry->filterRules[c], before[c]));
    }
    EXPECT_EQ(geometry->shownRows, shownBefore);

    geometry->filteringEnabled = false;
    model.filterColumns.insert(1);
    EXPECT_TRUE(filtering().addFilterRule(1, qv3::cQvString("c")));
    EXPECT_EQ(geometry->filterRules[1].hiddenTexts, (std::set<qv3::cQvString>{"c"}));
    EXPECT_EQ(geometry->shownRows, shownBefore);
    filtering().filterRulesChanged();
    EXPECT_EQ(geometry->shownRows, shownBefore);
}

// A row is shown only when no column hides it: passing one column's rules does not bring
// back a row another column hides.
TEST_F(TreeGridRowFiltering, EveryColumnMustPass)
{
    loadFiltered({{"a", "1"}, {"b", "2"}, {"a", "3"}, {"c", "9"}},
                 {treeGridVirtual::data_text, treeGridVirtual::data_number});
    ASSERT_TRUE(filtering().addFilterRule(0, qv3::cQvString("a")));
    ASSERT_TRUE(filtering().addFilterRule(1, std::vector<double>{0, 5}));
    EXPECT_EQ(shownDataRows(), (std::vector<unsigned>{1}));
    EXPECT_EQ(geometry->effectiveRowCount, 1u);
}

// A dimension column is filtered per value: one read per value, and every block of stride
// rows of a hidden value goes.
TEST_F(TreeGridRowFiltering, DimensionColumnsPerValue)
{
    std::vector<std::vector<std::string>> rows;
    for (unsigned r = 0; r < 12; ++r) {
        rows.push_back({"v" + std::to_string((r / 2) % 3), std::to_string(r)});
    }
    loadFiltered(rows);
    model.simplifiedSorting[0] = {3, 2, 1};
    model.clearCalls();
    ASSERT_TRUE(filtering().addFilterRule(0, qv3::cQvString("v1")));
    EXPECT_EQ(shownDataRows(), (std::vector<unsigned>{0, 1, 4, 5, 6, 7, 10, 11}));
    EXPECT_EQ(model.countOf("treeGridVirtualGetValue"), 3u);
    std::vector<unsigned> counts(1, 0);
    filtering().filterRulesChangedUpdateRowArray(counts);
    EXPECT_EQ(counts, (std::vector<unsigned>{1}));
}

// Adding a text reads only the rows still shown, and the result equals applying every rule
// from scratch; a change of another rule since the last application makes it apply all.
TEST_F(TreeGridRowFiltering, AddedTextRetestsOnlyShownRows)
{
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        const qvTreeGridTest::cRandomTable table =
            qvTreeGridTest::makeRandomTable(random, 60, 3, model);
        std::vector<treeGridVirtual::data_type> types = table.types;
        types[0] = treeGridVirtual::data_text;
        loadFiltered(table.rows, types);
        ASSERT_TRUE(filtering().addFilterRule(0, qv3::cQvString("a")));
        if (types[1] == treeGridVirtual::data_number) {
            ASSERT_TRUE(filtering().addFilterRule(1, std::vector<double>{0, 2}));
        }
        const unsigned shownBefore = static_cast<unsigned>(shownDataRows().size());
        model.clearCalls();
        const bool added = filtering().addFilterRule(0, qv3::cQvString("b"));
        ASSERT_TRUE(added);
        EXPECT_EQ(model.countOf("treeGridVirtualGetValue"), shownBefore);
        const std::vector<bool> refined = geometry->shownRows;
        const unsigned refinedCount = geometry->effectiveRowCount;
        filtering().filterRulesChanged();
        EXPECT_EQ(refined, geometry->shownRows);
        EXPECT_EQ(refinedCount, geometry->effectiveRowCount);

        // Another column's rule changed behind the filter's back: a full application.
        geometry->defineFilterRules(2, {"ab"}, treeGridFilters::wxNumericalFilter());
        model.clearCalls();
        ASSERT_TRUE(filtering().addFilterRule(0, qv3::cQvString("")));
        const std::vector<bool> afterFull = geometry->shownRows;
        filtering().filterRulesChanged();
        EXPECT_EQ(afterFull, geometry->shownRows);
    }
}

// An automatic expander whose own row its column's rules hide is not shown, nor are its
// nested ones; the displayed rows are what the window walks.
TEST_F(TreeGridRowFiltering, ExpanderOfAFilteredRowIsNotShown)
{
    loadFiltered({{"a", "p"}, {"a", "p"}, {"a", "q"}, {"b", "r"}, {"b", "s"}, {"c", "t"}});
    model.usesExpanders = true;
    model.defaultExpanded = true;
    geometry->automaticExpanders = true;
    ordering().createExpanders();
    ASSERT_EQ(geometry->getNumberOfExpanders(), 3u);  // a, its p, b
    ASSERT_TRUE(filtering().addFilterRule(0, qv3::cQvString("a")));
    EXPECT_FALSE(geometry->expander(0).shown);
    EXPECT_FALSE(geometry->expander(1).shown);
    EXPECT_TRUE(geometry->expander(2).shown);
    EXPECT_EQ(displayedDataRows(), (std::vector<unsigned>{3, 4, 5}));
    EXPECT_EQ(geometry->effectiveRowCount, 3u);

    // A collapsed expander shows its first row only; rows filtered inside it stay out.
    geometry->expander(2).expanded = false;
    filtering().filterRulesChanged();
    EXPECT_EQ(displayedDataRows(), (std::vector<unsigned>{3, 5}));
    EXPECT_EQ(geometry->effectiveRowCount, 2u);
}

// Suppressing rows 2 and 4 of six leaves 0, 1, 3, 5 in model order once sorted again, the
// suppressed rows behind; showing them all restores data-row order and drops every sort.
TEST_F(TreeGridRowFiltering, SuppressAndShowAll)
{
    load({{"0"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
    selectRows({2, 4});
    filtering().suppressSelectedRows();
    EXPECT_EQ(geometry->nonSuppressedRowCount, 4u);
    EXPECT_EQ(geometry->effectiveRowCount, 4u);
    ordering().sort();
    EXPECT_EQ(order(), (std::vector<unsigned>{0, 1, 3, 5, 2, 4}));
    EXPECT_EQ(displayedDataRows(), (std::vector<unsigned>{0, 1, 3, 5}));
    EXPECT_TRUE(geometry->getDataRowIsSelected(2));

    // Sorting keeps the suppressed rows out.
    descending(0);
    ordering().sort();
    EXPECT_EQ(displayedDataRows(), (std::vector<unsigned>{5, 3, 1, 0}));
    geometry->rowHeaderSortState = 1;

    filtering().showAllSuppressedRows();
    EXPECT_EQ(order(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(geometry->nonSuppressedRowCount, 6u);
    EXPECT_EQ(geometry->effectiveRowCount, 6u);
    EXPECT_EQ(geometry->sortMarks[0], static_cast<uint32_t>(treeGridGeometry::sort_none));
    EXPECT_EQ(geometry->rowHeaderSortState, 0u);
}

// Suppressed and filtered rows together: the displayed rows are the unsuppressed rows that
// pass the filters, whichever comes first, and suppressed rows never come back.
TEST_F(TreeGridRowFiltering, SuppressedAndFilteredRows)
{
    loadFiltered({{"0"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
    selectRows({2, 5});
    filtering().suppressSelectedRows();
    ordering().sort();
    ASSERT_TRUE(filtering().addFilterRule(0, qv3::cQvString("3")));
    EXPECT_EQ(geometry->effectiveRowCount, 3u);
    EXPECT_EQ(displayedDataRows(), (std::vector<unsigned>{0, 1, 4}));

    filtering().showAllSuppressedRows();
    selectRows({0});
    filtering().suppressSelectedRows();
    EXPECT_EQ(geometry->effectiveRowCount, 4u);
    EXPECT_EQ(displayedDataRows().size(), 4u);
}

}  // namespace

}  // namespace tree_grid_row_filtering_test
