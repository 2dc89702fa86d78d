// The filter rule store of the tree grid.
#include "gui/widgets/tree_grid/tree_grid_filters.h"

#include <cmath>

namespace
{

// x lies within [bounds[first], bounds[first + 1]]; a missing or NaN bound is open.
bool checkWithin(const std::vector<double>& bounds, size_t first, double x)
{
    const double minimum = first < bounds.size() ? bounds[first] : NAN;
    const double maximum = first + 1 < bounds.size() ? bounds[first + 1] : NAN;
    return (std::isnan(maximum) || x <= maximum) && (std::isnan(minimum) || x >= minimum);
}

}  // namespace

void wxTreeGridFilters::setDefaults()
{
    cornerFilterButton = false;
    filteringEnabled = false;
}

void wxTreeGridFilters::clear()
{
    clearFilterRules();
}

void wxTreeGridFilters::clearFilterRules()
{
    filterRules.clear();
    shownRows.clear();
    appliedRules.clear();
    appliedHiddenValueCounts.clear();
}

void wxTreeGridFilters::clearFilterRules(unsigned column)
{
    if (column < filterRules.size()) {
        filterRules[column] = treeGridFilters::wxFilter();
    }
}

void wxTreeGridFilters::forceSize(unsigned n)
{
    filterRules.resize(n);
}

void wxTreeGridFilters::resize(unsigned n)
{
    if (filterRules.size() < n) {
        filterRules.resize(n);
    }
}

void wxTreeGridFilters::defineFilterRules(unsigned column, const std::set<qv3::cQvString>& texts,
                                          const treeGridFilters::wxNumericalFilter& rule)
{
    if (column >= filterRules.size()) {
        if (texts.empty() && rule.bounds.empty()) {
            return;
        }
        filterRules.resize(static_cast<size_t>(column) + 1);
    }
    treeGridFilters::wxFilter& entry = filterRules[column];
    if (&texts != &entry.hiddenTexts) {
        entry.hiddenTexts = texts;
    }
    entry.keepInside = rule.keepInside;
    if (&rule.bounds != &entry.bounds) {
        entry.bounds = rule.bounds;
    }
}

bool wxTreeGridFilters::checkIfColHasActiveFilters(unsigned column) const
{
    return column < filterRules.size() &&
           (!filterRules[column].hiddenTexts.empty() || !filterRules[column].bounds.empty());
}

bool wxTreeGridFilters::checkIfColHasActiveTextFilters(unsigned column) const
{
    return column < filterRules.size() && !filterRules[column].hiddenTexts.empty();
}

unsigned wxTreeGridFilters::getNbOfColsWithFilterRules() const
{
    for (size_t c = filterRules.size(); c-- > 0;) {
        if (checkIfColHasActiveFilters(static_cast<unsigned>(c))) {
            return static_cast<unsigned>(c) + 1;
        }
    }
    return 0;
}

bool wxTreeGridFilters::checkIfRowIsShown(unsigned dataRow) const
{
    return dataRow >= shownRows.size() || shownRows[dataRow];
}

bool wxTreeGridFilters::checkIncludedByNumericalFilterInterval(
    const treeGridFilters::wxNumericalFilter& rule, double x)
{
    return checkWithin(rule.bounds, 0, x);
}

bool wxTreeGridFilters::checkIncludedByNumericalFilterInterval(
    const treeGridFilters::wxNumericalFilter& rule, const std::vector<double>& value)
{
    if (value.size() < 2) {
        return false;
    }
    return checkWithin(rule.bounds, 0, value[0]) && checkWithin(rule.bounds, 2, value[1]);
}

bool wxTreeGridFilters::checkRulesAreEqual(const treeGridFilters::wxFilter& a,
                                           const treeGridFilters::wxFilter& b)
{
    if (a.keepInside != b.keepInside || a.bounds.size() != b.bounds.size() ||
        a.hiddenTexts != b.hiddenTexts) {
        return false;
    }
    for (size_t i = 0; i < a.bounds.size(); ++i) {
        const bool bothNan = std::isnan(a.bounds[i]) && std::isnan(b.bounds[i]);
        if (!bothNan && !(a.bounds[i] == b.bounds[i])) {
            return false;
        }
    }
    return true;
}

// Also safe for a column past the rules (no rule: nothing hidden).
bool wxTreeGridFilters::checkFilteredByNumericalFilter(unsigned column, double x) const
{
    if (column >= filterRules.size() || filterRules[column].bounds.size() < 2) {
        return false;
    }
    const treeGridFilters::wxFilter& rule = filterRules[column];
    const bool included = checkIncludedByNumericalFilterInterval(rule, x);
    return rule.keepInside ? !included : included;
}

bool wxTreeGridFilters::checkFilteredByNumericalFilter(unsigned column,
                                                       const std::vector<double>& value) const
{
    if (column >= filterRules.size() || filterRules[column].bounds.size() < 4 ||
        value.size() != 2) {
        return false;
    }
    const treeGridFilters::wxFilter& rule = filterRules[column];
    const bool included = checkIncludedByNumericalFilterInterval(rule, value);
    return rule.keepInside ? !included : included;
}
