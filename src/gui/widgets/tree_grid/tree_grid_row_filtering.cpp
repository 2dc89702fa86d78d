// The tree grid's filters and suppressed rows over its model and geometry.
#include "gui/widgets/tree_grid/tree_grid_row_filtering.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>

#include "gui/widgets/tree_grid/tree_grid_geometry.h"

wxTreeGridRowFiltering::wxTreeGridRowFiltering(wxTreeGridVirtual& model,
                                               wxTreeGridGeometry& geometry)
    : model(model), geometry(geometry)
{}

bool wxTreeGridRowFiltering::addFilterRule(unsigned column, const qv3::cQvString& text)
{
    if (column >= geometry.totalColCount ||
        !model.treeGridVirtualCheckIfColumnAcceptsFilters(column)) {
        return false;
    }
    // A text rule replaces the column's number rule.
    std::set<qv3::cQvString> texts;
    if (geometry.checkIfColHasActiveFilters(column)) {
        texts = geometry.filterRules[column].hiddenTexts;
    }
    if (!texts.insert(text).second) {
        return false;
    }
    geometry.defineFilterRules(column, texts, treeGridFilters::wxNumericalFilter());
    hiddenTextAdded(column, text);
    return true;
}

bool wxTreeGridRowFiltering::addFilterRule(unsigned column, const std::vector<double>& bounds)
{
    if (column >= geometry.totalColCount ||
        !model.treeGridVirtualCheckIfColumnAcceptsFilters(column)) {
        return false;
    }
    const treeGridVirtual::data_type type = geometry.getTotalColType(column);
    treeGridFilters::wxNumericalFilter rule;
    if (type == treeGridVirtual::data_number && bounds.size() == 2) {
        const double a = bounds[0];
        const double b = bounds[1];
        // Reversed (or half-open) bounds hide the values between them. Two open sides
        // would hide every value that way: they give a rule that hides nothing.
        rule.keepInside = b >= a || (std::isnan(a) && std::isnan(b));
        rule.bounds = rule.keepInside ? std::vector<double>{a, b, NAN, NAN}
                                      : std::vector<double>{b, a, NAN, NAN};
    } else if (type == treeGridVirtual::data_complex && bounds.size() == 4) {
        const double a = bounds[0];
        const double b = bounds[1];
        const double c = bounds[2];
        const double d = bounds[3];
        if (b >= a && d >= c) {
            rule.bounds = {a, b, c, d};
        } else if (a >= b && c >= d) {
            rule.keepInside = false;
            rule.bounds = {b, a, d, c};
        } else {
            // Directions that disagree: a rule that hides nothing, the column still counts
            // as filtered.
            rule.bounds = {NAN, NAN, NAN, NAN};
        }
    } else {
        return false;
    }
    std::set<qv3::cQvString> texts;
    if (geometry.checkIfColHasActiveFilters(column)) {
        texts = geometry.filterRules[column].hiddenTexts;
    }
    geometry.defineFilterRules(column, texts, rule);
    filterRulesChanged();
    return true;
}

bool wxTreeGridRowFiltering::checkRowIsFiltered(unsigned column, unsigned row)
{
    if (column >= geometry.filterRules.size()) {
        return false;
    }
    const treeGridFilters::wxFilter& rule = geometry.filterRules[column];
    // Without hidden texts the text is not needed: one model call less per row.
    if (!rule.hiddenTexts.empty() &&
        rule.hiddenTexts.count(model.treeGridVirtualGetValue(column, row)) != 0) {
        return true;
    }
    if (rule.bounds.empty()) {
        return false;
    }
    const treeGridVirtual::data_type type = geometry.getTotalColType(column);
    if (type == treeGridVirtual::data_number) {
        return geometry.checkFilteredByNumericalFilter(
            column, model.treeGridVirtualGetDoubleValue(column, row));
    }
    if (type == treeGridVirtual::data_complex) {
        std::vector<double> value;
        model.treeGridVirtualGetDoubleVectorValue(column, row, value);
        return geometry.checkFilteredByNumericalFilter(column, value);
    }
    return false;
}

void wxTreeGridRowFiltering::filterRulesChanged()
{
    if (!geometry.filteringEnabled) {
        return;
    }
    std::vector<unsigned> counts(geometry.getNbOfColsWithFilterRules(), 0);
    filterRulesChangedUpdateRowArray(counts);
    filterRulesChangedHandleExpanders(counts);
    rulesApplied(counts);
}

void wxTreeGridRowFiltering::filterRulesChangedUpdateRowArray(std::vector<unsigned>& counts)
{
    const unsigned rows = geometry.totalRowCount;
    std::vector<bool>& shown = geometry.shownRows;
    shown.assign(rows, true);
    const unsigned columns =
        std::min<unsigned>(static_cast<unsigned>(counts.size()), geometry.totalColCount);
    for (unsigned c = 0; c < columns; ++c) {
        if (!geometry.checkIfColHasActiveFilters(c)) {
            continue;
        }
        unsigned count = 0;
        unsigned stride = 0;
        unsigned order = 0;
        if (model.treeGridVirtualCheckIfSimplifiedSortingIsPossible(c, count, stride, order) &&
            stride != 0) {
            // A dimension column: one test per value; its rows lie in blocks of stride.
            const uint64_t period = uint64_t{count} * stride;
            for (unsigned j = 0; j < count; ++j) {
                const uint64_t representative = uint64_t{j} * stride;
                if (representative >= rows ||
                    !checkRowIsFiltered(c, static_cast<unsigned>(representative))) {
                    continue;
                }
                ++counts[c];
                for (uint64_t block = representative; block < rows; block += period) {
                    const uint64_t blockEnd = std::min<uint64_t>(block + stride, rows);
                    std::fill(shown.begin() + static_cast<std::ptrdiff_t>(block),
                              shown.begin() + static_cast<std::ptrdiff_t>(blockEnd), false);
                }
            }
            continue;
        }
        // Rows already hidden by an earlier column need no test.
        for (unsigned row = 0; row < rows; ++row) {
            if (shown[row] && checkRowIsFiltered(c, row)) {
                shown[row] = false;
            }
        }
    }
}

void wxTreeGridRowFiltering::filterRulesChangedHandleExpanders(const std::vector<unsigned>& counts)
{
    const unsigned expanderCount = geometry.getNumberOfExpanders();
    if (geometry.automaticExpanders && expanderCount != 0) {
        // Each expander in array order: shown unless its own row is hidden by its column's
        // rules or its parent is hidden; the parent chain's states per column carry over.
        const unsigned columns = geometry.effectiveColCount;
        std::vector<bool> parentExpanded(columns, true);
        std::vector<bool> parentShown(columns, true);
        const unsigned last = geometry.getLastEffectiveColWithExpanders();
        const unsigned beside = last + 1 < columns ? geometry.convertEffectiveToTotalCol(last + 1)
                                                   : geometry.totalColCount;
        const unsigned besideHidden = beside < counts.size() ? counts[beside] : 0;
        for (unsigned i = 0; i < expanderCount; ++i) {
            wxTreeGridExpander& record = geometry.expander(i);
            const unsigned column = record.effectiveCol;
            if (column >= columns) {
                continue;
            }
            const unsigned totalCol = geometry.convertEffectiveToTotalCol(column);
            const unsigned ownRow = record.totalPermutedRow < geometry.rowPermutation.size()
                                        ? geometry.rowPermutation[record.totalPermutedRow]
                                        : geometry.totalRowCount;
            bool shown = !(geometry.checkIfColHasActiveFilters(totalCol) &&
                           ownRow < geometry.totalRowCount && checkRowIsFiltered(totalCol, ownRow));
            bool expanded = record.expanded;
            if (column > 0) {
                expanded = expanded && parentExpanded[column - 1];
                shown = shown && parentShown[column - 1];
            }
            record.shown = shown;
            record.hiddenValueCount = column == last && beside < counts.size() ? besideHidden : 0;
            parentExpanded[column] = expanded;
            parentShown[column] = shown;
        }
    }
    recountDisplayedRows();
}

void wxTreeGridRowFiltering::recountDisplayedRows()
{
    // The displayed rows are what the visible-row window walks: suppressed rows, rows the
    // filters hide and rows of collapsed or hidden expanders all stay out, however the
    // expanders were made.
    geometry.wxTreeGridExpanderHandler::reset();
    geometry.clearVisibleToTotalPermutedRowIndexMap();
    geometry.effectiveRowCount = geometry.countDisplayedRows();
    geometry.clearVisibleToTotalPermutedRowIndexMap();
}

void wxTreeGridRowFiltering::rulesApplied(const std::vector<unsigned>& counts)
{
    geometry.appliedRules = geometry.filterRules;
    geometry.appliedHiddenValueCounts = counts;
    geometry.wxTreeGridExpanderHandler::reset();
    geometry.clearVisibleToTotalPermutedRowIndexMap();
}

bool wxTreeGridRowFiltering::checkRefinementPossible(unsigned column, const qv3::cQvString& text)
{
    const std::vector<treeGridFilters::wxFilter>& rules = geometry.filterRules;
    const std::vector<treeGridFilters::wxFilter>& applied = geometry.appliedRules;
    if (geometry.shownRows.size() != geometry.totalRowCount || column >= rules.size() ||
        column >= geometry.totalColCount) {
        return false;
    }
    // A number rule that went away may show rows again.
    const treeGridFilters::wxFilter none;
    const treeGridFilters::wxFilter& before = column < applied.size() ? applied[column] : none;
    if (!before.bounds.empty() || !rules[column].bounds.empty()) {
        return false;
    }
    treeGridFilters::wxFilter expected = before;
    if (!expected.hiddenTexts.insert(text).second ||
        !wxTreeGridFilters::checkRulesAreEqual(expected, rules[column])) {
        return false;
    }
    const size_t n = std::max(rules.size(), applied.size());
    for (size_t c = 0; c < n; ++c) {
        if (c == column) {
            continue;
        }
        const treeGridFilters::wxFilter& now = c < rules.size() ? rules[c] : none;
        const treeGridFilters::wxFilter& then = c < applied.size() ? applied[c] : none;
        if (!wxTreeGridFilters::checkRulesAreEqual(now, then)) {
            return false;
        }
    }
    // A dimension column counts its hidden values: those come from a full application.
    unsigned count = 0;
    unsigned stride = 0;
    unsigned order = 0;
    return !model.treeGridVirtualCheckIfSimplifiedSortingIsPossible(column, count, stride, order);
}

void wxTreeGridRowFiltering::hiddenTextAdded(unsigned column, const qv3::cQvString& text)
{
    if (!geometry.filteringEnabled) {
        return;
    }
    if (!checkRefinementPossible(column, text)) {
        filterRulesChanged();
        return;
    }
    // A row shown so far passed every rule; now it must also not show the new text.
    std::vector<bool>& shown = geometry.shownRows;
    const unsigned rows = geometry.totalRowCount;
    for (unsigned row = 0; row < rows; ++row) {
        if (shown[row] && model.treeGridVirtualGetValue(column, row) == text) {
            shown[row] = false;
        }
    }
    std::vector<unsigned> counts = geometry.appliedHiddenValueCounts;
    counts.resize(geometry.getNbOfColsWithFilterRules(), 0);
    filterRulesChangedHandleExpanders(counts);
    rulesApplied(counts);
}

void wxTreeGridRowFiltering::suppressSelectedRows()
{
    std::vector<uint32_t>& order = geometry.rowPermutation;
    uint32_t end =
        std::min<uint32_t>(geometry.nonSuppressedRowCount, static_cast<uint32_t>(order.size()));
    for (uint32_t position = end; position-- > 0;) {
        if (geometry.getDataRowIsSelected(order[position])) {
            std::swap(order[position], order[end - 1]);
            --end;
        }
    }
    geometry.nonSuppressedRowCount = end;
    recountDisplayedRows();
}

void wxTreeGridRowFiltering::showAllSuppressedRows()
{
    geometry.nonSuppressedRowCount = geometry.totalRowCount;
    geometry.clearSortFlags();
    wxTreeGridGeometry::initPermutation(geometry.rowPermutation, geometry.totalRowCount, true);
    recountDisplayedRows();
}
