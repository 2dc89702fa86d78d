// wxTreeGridFilters: the filter rules of one tree grid (per model column, hidden cell texts
// and a number interval) and the shown bit of every model row after applying them.
#pragma once

#include <set>
#include <vector>

#include "base/text/qv_string.h"

namespace treeGridFilters
{

// The number rule of a column: an interval of the value, or of the real and imaginary part
// of a complex value. NaN leaves that side open.
class wxNumericalFilter
{
public:
    // True: values inside the bounds stay shown, values outside are hidden; false: values
    // inside are hidden.
    bool keepInside = true;
    // Empty: no number rule. Otherwise [real minimum, real maximum, imaginary minimum,
    // imaginary maximum]; a number column uses the first two.
    std::vector<double> bounds;
};

// All rules of one column: the number rule and the texts that hide a row.
class wxFilter : public wxNumericalFilter
{
public:
    wxFilter() = default;
    wxFilter(const wxFilter& other) = default;
    wxFilter& operator=(const wxFilter& other) = default;
    ~wxFilter() = default;

    std::set<qv3::cQvString> hiddenTexts;
};

}  // namespace treeGridFilters

// One per grid (a base of the grid geometry). Columns are model columns. A column past the
// end of the rules has none, and a data row past the end of the shown bits counts as shown.
// How the rules are applied to the rows is the grid's. GUI thread only.
class wxTreeGridFilters
{
public:
    wxTreeGridFilters() = default;

    // Both flags false; the rules stay.
    void setDefaults();
    // All rules removed, shown bits and the record of the last application emptied.
    void clear();
    void clearFilterRules();
    // The column's rules reset to none.
    void clearFilterRules(unsigned column);
    // Exactly n rule entries.
    void forceSize(unsigned n);
    // At least n rule entries; never shrinks.
    void resize(unsigned n);
    // Replaces the column's hidden texts and number rule. A column past the end grows the
    // rules unless the texts are empty and the rule has no bound.
    void defineFilterRules(unsigned column, const std::set<qv3::cQvString>& texts,
                           const treeGridFilters::wxNumericalFilter& rule);

    // Hidden texts not empty or at least one bound (NaN counts).
    bool checkIfColHasActiveFilters(unsigned column) const;
    bool checkIfColHasActiveTextFilters(unsigned column) const;
    // 1 + the last column with active filters; 0 when none.
    unsigned getNbOfColsWithFilterRules() const;
    bool checkIfRowIsShown(unsigned dataRow) const;

    // x within the real bounds; a NaN bound leaves that side open, a NaN x is outside any
    // finite bound.
    static bool
    checkIncludedByNumericalFilterInterval(const treeGridFilters::wxNumericalFilter& rule,
                                           double x);
    // Equal hidden texts, keepInside and bounds, NaN bounds equal to NaN.
    static bool checkRulesAreEqual(const treeGridFilters::wxFilter& a,
                                   const treeGridFilters::wxFilter& b);
    // value[0] within the real and value[1] within the imaginary bounds; a missing bound is
    // open; false for a value of fewer than two elements.
    static bool
    checkIncludedByNumericalFilterInterval(const treeGridFilters::wxNumericalFilter& rule,
                                           const std::vector<double>& value);
    // True when the column's number rule hides x; false without a rule of two bounds.
    bool checkFilteredByNumericalFilter(unsigned column, double x) const;
    // The same for a complex value; false without four bounds or unless value has two
    // elements.
    bool checkFilteredByNumericalFilter(unsigned column, const std::vector<double>& value) const;

    // The corner header offers a filter button for all columns.
    bool cornerFilterButton = false;
    // Filters are offered and applied.
    bool filteringEnabled = false;
    // Rules by model column; may be shorter than the number of columns.
    std::vector<treeGridFilters::wxFilter> filterRules;
    // By data row: false = hidden by a filter.
    std::vector<bool> shownRows;
    // The rules the shown bits were last computed from and the hidden-value counts of that
    // application (by column). The grid compares them with the current rules to re-test
    // only the rows still shown when a hidden text is all that was added since.
    std::vector<treeGridFilters::wxFilter> appliedRules;
    std::vector<unsigned> appliedHiddenValueCounts;
};
