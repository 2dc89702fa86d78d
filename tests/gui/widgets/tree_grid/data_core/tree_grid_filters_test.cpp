// The filter rule store: number intervals with open (NaN) sides, complex intervals, which
// columns count as filtered, and the sizes of the rule list.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "gui/widgets/tree_grid/tree_grid_filters.h"

namespace tree_grid_filters_test
{

namespace
{

treeGridFilters::wxNumericalFilter rule(std::vector<double> bounds, bool keepInside = true)
{
    treeGridFilters::wxNumericalFilter filter;
    filter.bounds = std::move(bounds);
    filter.keepInside = keepInside;
    return filter;
}

}  // namespace

// A NaN bound leaves its side open; a NaN value lies outside any finite bound and inside
// a rule whose bounds are all open.
TEST(TreeGridFiltersTest, NumberIntervalsWithOpenSides)
{
    struct cCase
    {
        double minimum;
        double maximum;
        double x;
        bool included;
    };
    const cCase cases[] = {
        {NAN, 1, -1e300, true},      {NAN, 1, 1, true},   {NAN, 1, 1.0000001, false},
        {NAN, 1, NAN, false},        {2, NAN, 2, true},   {2, NAN, 1.999, false},
        {2, NAN, INFINITY, true},    {-1, 1, 0, true},    {-1, 1, -1, true},
        {-1, 1, 1.5, false},         {-1, 1, NAN, false}, {NAN, NAN, NAN, true},
        {NAN, NAN, -INFINITY, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << " " << c.maximum << " " << c.x);
        EXPECT_EQ(wxTreeGridFilters::checkIncludedByNumericalFilterInterval(
                      rule({c.minimum, c.maximum, NAN, NAN}), c.x),
                  c.included);

        wxTreeGridFilters store;
        store.defineFilterRules(0, {}, rule({c.minimum, c.maximum}));
        EXPECT_EQ(store.checkFilteredByNumericalFilter(0, c.x), !c.included);
        store.defineFilterRules(0, {}, rule({c.minimum, c.maximum}, false));
        EXPECT_EQ(store.checkFilteredByNumericalFilter(0, c.x), c.included);
    }
}

// A complex value is tested part by part; without four bounds or with a value that is not
// a pair nothing is hidden.
TEST(TreeGridFiltersTest, ComplexIntervals)
{
    wxTreeGridFilters store;
    store.defineFilterRules(2, {}, rule({0, 1, NAN, 0}));
    struct cCase
    {
        std::vector<double> value;
        bool hidden;
    };
    const cCase cases[] = {
        {{0.5, -3}, false}, {{0.5, 0}, false}, {{0.5, 0.1}, true},    {{1.5, -3}, true},
        {{NAN, -1}, true},  {{0.5}, false},    {{0.5, -1, 0}, false},
    };
    for (const cCase& c : cases) {
        EXPECT_EQ(store.checkFilteredByNumericalFilter(2, c.value), c.hidden)
            << testing::PrintToString(c.value);
    }
    EXPECT_FALSE(wxTreeGridFilters::checkIncludedByNumericalFilterInterval(rule({0, 1, 0, 1}),
                                                                           std::vector<double>{}));
    store.defineFilterRules(3, {}, rule({0, 1}));  // a number rule: no complex test
    EXPECT_FALSE(store.checkFilteredByNumericalFilter(3, std::vector<double>{5, 5}));
    EXPECT_TRUE(store.checkFilteredByNumericalFilter(3, 5.0));
    // Columns without a rule, also past the end of the rules, hide nothing.
    EXPECT_FALSE(store.checkFilteredByNumericalFilter(1, 5.0));
    EXPECT_FALSE(store.checkFilteredByNumericalFilter(40, 5.0));
    EXPECT_FALSE(store.checkFilteredByNumericalFilter(40, std::vector<double>{5, 5}));
}

// Hidden texts or any bound (NaN included) make a column filtered; a column past the end
// of the rules is not, and an empty rule there does not grow the list.
TEST(TreeGridFiltersTest, ActiveFiltersAndRuleSizes)
{
    wxTreeGridFilters store;
    store.defineFilterRules(5, {}, rule({}));
    EXPECT_TRUE(store.filterRules.empty());
    EXPECT_EQ(store.getNbOfColsWithFilterRules(), 0u);

    store.defineFilterRules(1, {"a", "b"}, rule({}));
    store.defineFilterRules(3, {}, rule({NAN, NAN}));
    ASSERT_EQ(store.filterRules.size(), 4u);
    EXPECT_TRUE(store.checkIfColHasActiveFilters(1));
    EXPECT_TRUE(store.checkIfColHasActiveTextFilters(1));
    EXPECT_TRUE(store.checkIfColHasActiveFilters(3));
    EXPECT_FALSE(store.checkIfColHasActiveTextFilters(3));
    EXPECT_FALSE(store.checkIfColHasActiveFilters(0));
    EXPECT_FALSE(store.checkIfColHasActiveFilters(9));
    EXPECT_EQ(store.getNbOfColsWithFilterRules(), 4u);

    // A column's own set handed back in is kept.
    store.defineFilterRules(1, store.filterRules[1].hiddenTexts, rule({1, 2}, false));
    EXPECT_EQ(store.filterRules[1].hiddenTexts, (std::set<qv3::cQvString>{"a", "b"}));
    EXPECT_FALSE(store.filterRules[1].keepInside);

    store.clearFilterRules(3);
    EXPECT_EQ(store.getNbOfColsWithFilterRules(), 2u);
    EXPECT_TRUE(store.filterRules[3].keepInside);

    store.resize(2);
    EXPECT_EQ(store.filterRules.size(), 4u);
    store.resize(6);
    EXPECT_EQ(store.filterRules.size(), 6u);
    EXPECT_TRUE(store.filterRules[5].keepInside);
    store.forceSize(1);
    EXPECT_EQ(store.filterRules.size(), 1u);
    EXPECT_EQ(store.getNbOfColsWithFilterRules(), 0u);

    store.shownRows = {true, false};
    EXPECT_TRUE(store.checkIfRowIsShown(0));
    EXPECT_FALSE(store.checkIfRowIsShown(1));
    EXPECT_TRUE(store.checkIfRowIsShown(2));
    store.filteringEnabled = true;
    store.setDefaults();
    EXPECT_FALSE(store.filteringEnabled);
    EXPECT_EQ(store.shownRows.size(), 2u);
    store.clear();
    EXPECT_TRUE(store.shownRows.empty());
    EXPECT_TRUE(store.filterRules.empty());
}

}  // namespace tree_grid_filters_test
