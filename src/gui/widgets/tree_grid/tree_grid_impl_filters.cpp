// The tree-grid widget: applying the filter rules to the rows, to the expanders the grid
// built from the data and to the number of displayed rows.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"

bool wxTreeGridImpl::checkRowIsFiltered(unsigned column, unsigned row)
{
    if (column >= filterRules.size()) {
        return false;
    }
    const treeGridFilters::wxFilter& rule = filterRules[column];
    if (rule.hiddenTexts.count(model.treeGridVirtualGetValue(column, row)) != 0) {
        return true;
    }
    const treeGridVirtual::data_type type =
        column < colTypes.size() ? colTypes[column] : treeGridVirtual::data_text;
    if (type == treeGridVirtual::data_number) {
        return checkFilteredByNumericalFilter(column,
                                              model.treeGridVirtualGetDoubleValue(column, row));
    }
    if (type == treeGridVirtual::data_complex) {
        std::vector<double> value;
        model.treeGridVirtualGetDoubleVectorValue(column, row, value);
        return checkFilteredByNumericalFilter(column, value);
    }
    return false;
}

void wxTreeGridImpl::filterRulesChanged()
{
    if (!filteringEnabled) {
        return;
    }
    std::vector<unsigned> counts(getNbOfColsWithFilterRules(), 0);
    filterRulesChangedUpdateRowArray(counts);
    filterRulesChangedHandleExpanders(counts);
    wxTreeGridExpanderHandler::reset();
    clearVisibleToTotalPermutedRowIndexMap();
    if (getDataWindow() != nullptr) {
        getDataWindow()->updateScrollbars();
    }
    redraw(true, true);
}

void wxTreeGridImpl::filterRulesChangedUpdateRowArray(std::vector<unsigned>& counts)
{
    shownRows.assign(totalRowCount, true);
    const unsigned columns =
        std::min<unsigned>(static_cast<unsigned>(counts.size()), totalColCount);
    for (unsigned c = 0; c < columns; ++c) {
        if (!checkIfColHasActiveFilters(c)) {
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
                if (representative >= totalRowCount ||
                    !checkRowIsFiltered(c, static_cast<unsigned>(representative))) {
                    continue;
                }
                ++counts[c];
                for (uint64_t block = representative; block < totalRowCount && period != 0;
                     block += period) {
                    const uint64_t blockEnd = std::min<uint64_t>(block + stride, totalRowCount);
                    std::fill(shownRows.begin() + static_cast<ptrdiff_t>(block),
                              shownRows.begin() + static_cast<ptrdiff_t>(blockEnd), false);
                }
            }
            continue;
        }
        for (unsigned row = 0; row < totalRowCount; ++row) {
            if (shownRows[row] && checkRowIsFiltered(c, row)) {
                shownRows[row] = false;
            }
        }
    }
}

void wxTreeGridImpl::filterRulesChangedHandleExpanders(const std::vector<unsigned>& counts)
{
    const unsigned expanderCount = getNumberOfExpanders();
    if (!automaticExpanders) {
        if (hasExpanders && expanderCount != 0) {
            // Expanders of the model: the displayed rows are what the walk of the visible-row
            // window shows, collapsed blocks and filters together.
            effectiveRowCount = nonSuppressedRowCount;
            clearVisibleToTotalPermutedRowIndexMap();
            std::vector<unsigned> rows;
            constexpr unsigned chunk = 4096;
            unsigned displayed = 0;
            for (;;) {
                updateVisibleToTotalPermutedRowIndexMap(displayed, displayed + chunk, rows);
                displayed += static_cast<unsigned>(rows.size());
                if (rows.size() < chunk) {
                    break;
                }
            }
            effectiveRowCount = displayed;
            return;
        }
        // Unsuppressed rows that pass the filters.
        unsigned displayed = 0;
        const unsigned end =
            std::min<unsigned>(nonSuppressedRowCount, static_cast<unsigned>(rowPermutation.size()));
        for (unsigned position = 0; position < end; ++position) {
            displayed += checkIfRowIsShown(rowPermutation[position]) ? 1 : 0;
        }
        effectiveRowCount = displayed;
        return;
    }
    const unsigned columns = effectiveColCount;
    int64_t displayed = totalRowCount;
    std::vector<bool> parentExpanded(columns, true);
    std::vector<bool> parentShown(columns, true);
    const unsigned last = getLastEffectiveColWithExpanders();
    const unsigned beside =
        last + 1 < columns ? convertEffectiveToTotalCol(last + 1) : totalColCount;
    const unsigned besideHidden = beside < counts.size() ? counts[beside] : 0;
    for (unsigned i = 0; i < expanderCount; ++i) {
        wxTreeGridExpander& record = expander(i);
        const unsigned column = record.effectiveCol;
        if (column >= columns) {
            continue;
        }
        const unsigned totalCol = convertEffectiveToTotalCol(column);
        const unsigned ownRow = record.totalPermutedRow < rowPermutation.size()
                                    ? rowPermutation[record.totalPermutedRow]
                                    : totalRowCount;
        bool shown = true;
        if (checkIfColHasActiveFilters(totalCol) && ownRow < totalRowCount &&
            checkRowIsFiltered(totalCol, ownRow)) {
            shown = false;
        }
        bool expanded = record.expanded;
        bool parentOpen = true;
        if (column > 0) {
            parentOpen = parentExpanded[column - 1] && parentShown[column - 1];
            expanded = expanded && parentExpanded[column - 1];
            shown = shown && parentShown[column - 1];
        }
        if (parentOpen) {
            if (!shown) {
                displayed -= record.nbRows;
            } else if (!expanded) {
                displayed += 1 - int64_t{record.nbRows};
            } else if (column == last && beside < counts.size()) {
                displayed -= besideHidden;
            }
        }
        record.shown = shown;
        record.hiddenValueCount = column == last && beside < counts.size() ? besideHidden : 0;
        parentExpanded[column] = expanded;
        parentShown[column] = shown;
    }
    effectiveRowCount =
        static_cast<uint32_t>(std::clamp<int64_t>(displayed, 0, nonSuppressedRowCount));
}
