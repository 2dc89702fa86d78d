// The tree-grid widget: the display operations on columns (hide, show, move, restore the
// model's order, insert, remove) and the swapped view of rows as columns. The model is
// never reordered; it hears about removals and swaps only.
#include <algorithm>
#include <numeric>

#include "gui/widgets/tree_grid/tree_grid_col_header.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "gui/widgets/tree_grid/tree_grid_row_header.h"

// ---- by model column ----------------------------------------------------------------------

void wxTreeGridImpl::hideTotalColumn(unsigned column)
{
    if (column < totalColCount && column < totalToEffectiveCol.size()) {
        treeGridInternalHideColumn(totalToEffectiveCol[column]);
    }
}

void wxTreeGridImpl::showTotalColumn(unsigned column)
{
    if (column >= totalColCount || column >= totalColShown.size() || totalColShown[column]) {
        return;
    }
    const unsigned parked = totalToEffectiveCol[column];
    const unsigned position = effectiveColCount;
    // The column parked at the end of the shown ones takes this column's parked place.
    for (unsigned c = 0; c < totalColCount; ++c) {
        if (totalToEffectiveCol[c] == position) {
            totalToEffectiveCol[c] = parked;
            break;
        }
    }
    totalToEffectiveCol[column] = position;
    totalColShown[column] = true;
    effectiveToTotalCol.push_back(column);
    effectiveColCount += 1;
    setFlagEffectiveColXStartPositionNeedsUpdate();
    // A sorted column is a key again: the rows follow it (as after showing all columns).
    const bool sorted =
        column < sortMarks.size() && (sortMarks[column] & treeGridGeometry::sort_unsorted) == 0;
    if (sorted && !checkModelBuiltExpanders()) {
        sort();
        if (automaticExpanders) {
            createExpanders();
        }
    }
    updateScrollbars();
    redraw(sorted, true);
}

void wxTreeGridImpl::removeTotalColumn(unsigned column)
{
    if (column < totalColCount && column < totalToEffectiveCol.size()) {
        treeGridInternalRemoveColumn(totalToEffectiveCol[column], true);
    }
}

void wxTreeGridImpl::moveTotalColumn(unsigned column, unsigned target)
{
    if (column < totalColCount && target < totalColCount && column != target &&
        column < totalToEffectiveCol.size() && target < totalToEffectiveCol.size()) {
        moveColumnsImpl(totalToEffectiveCol[column], totalToEffectiveCol[target]);
    }
}

void wxTreeGridImpl::insertTotalColumn(unsigned column, unsigned count)
{
    if (column < totalColCount && column < totalToEffectiveCol.size()) {
        insertEffectiveColumn(totalToEffectiveCol[column], count);
    }
}

// ---- by display position --------------------------------------------------------------------

void wxTreeGridImpl::treeGridInternalHideColumn(unsigned position)
{
    if (position >= effectiveColCount || position >= effectiveToTotalCol.size()) {
        return;
    }
    const unsigned column = effectiveToTotalCol[position];
    if (!totalColShown[column]) {
        return;
    }
    const unsigned shown = effectiveColCount;
    totalColShown[column] = false;
    for (uint32_t& p : totalToEffectiveCol) {
        if (p > position && p < shown) {
            --p;
        }
    }
    totalToEffectiveCol[column] = shown - 1;
    effectiveColCount -= 1;
    effectiveToTotalCol.erase(effectiveToTotalCol.begin() + position);
    setFlagEffectiveColXStartPositionNeedsUpdate();
    // The keys follow the shown columns.
    if (!checkModelBuiltExpanders()) {
        sort();
    }
    if (automaticExpanders) {
        createExpanders();
    }
    treeGridInternalRedrawRows();
    if (colHeader != nullptr) {
        colHeader->resetCursor();
    }
    updateScrollbars();
    redraw(false, true);
}

void wxTreeGridImpl::treeGridInternalShowAllColumns()
{
    std::vector<uint32_t> order(totalColCount, totalColCount);
    bool consistent = totalToEffectiveCol.size() == totalColCount;
    for (unsigned c = 0; consistent && c < totalColCount; ++c) {
        const unsigned p = totalToEffectiveCol[c];
        consistent = p < totalColCount && order[p] == totalColCount;
        if (consistent) {
            order[p] = c;
        }
    }
    if (!consistent) {
        std::iota(order.begin(), order.end(), 0u);
        totalToEffectiveCol.resize(totalColCount);
        std::iota(totalToEffectiveCol.begin(), totalToEffectiveCol.end(), 0u);
    }
    // Every column returns at the position it held: hidden ones at their parked places.
    totalColShown.assign(totalColCount, true);
    effectiveToTotalCol = order;
    effectiveColCount = totalColCount;
    setFlagEffectiveColXStartPositionNeedsUpdate();
    // Hidden sorted columns are keys again.
    if (!checkModelBuiltExpanders()) {
        sort();
    }
    if (automaticExpanders) {
        createExpanders();
    }
    updateScrollbars();
    redraw(true, true);
}

void wxTreeGridImpl::treeGridInternalMoveColumns(unsigned from, unsigned to)
{
    moveColumnsImpl(from, to);
}

void wxTreeGridImpl::moveColumnsImpl(unsigned from, unsigned to)
{
    if (from == to || from >= effectiveColCount || to >= effectiveColCount ||
        std::max(from, to) >= effectiveToTotalCol.size()) {
        return;
    }
    const unsigned low = std::min(from, to);
    // Recorded for every displayed column: should the move re-sort the rows, all
    // expanders are built anew.
    std::vector<bool> expanded;
    computeArrayTotalColShouldBeExpanded(expanded, 0);
    const unsigned column = effectiveToTotalCol[from];
    effectiveToTotalCol.erase(effectiveToTotalCol.begin() + from);
    effectiveToTotalCol.insert(effectiveToTotalCol.begin() + to, column);
    for (unsigned p = low; p <= std::max(from, to); ++p) {
        totalToEffectiveCol[effectiveToTotalCol[p]] = p;
    }
    setFlagEffectiveColXStartPositionNeedsUpdate(1);
    reorderColumns(low, expanded);
}

void wxTreeGridImpl::treeGridInternalRestoreColumnOrder()
{
    restoreColumnOrderImpl();
}

void wxTreeGridImpl::restoreColumnOrderImpl()
{
    std::vector<uint32_t> shownInOrder;
    std::vector<uint32_t> hiddenInOrder;
    for (unsigned c = 0; c < totalColCount && c < totalColShown.size(); ++c) {
        (totalColShown[c] ? shownInOrder : hiddenInOrder).push_back(c);
    }
    unsigned first = 0;
    while (first < shownInOrder.size() && first < effectiveToTotalCol.size() &&
           effectiveToTotalCol[first] == shownInOrder[first]) {
        ++first;
    }
    std::vector<bool> expanded;
    computeArrayTotalColShouldBeExpanded(expanded, 0);
    effectiveToTotalCol = shownInOrder;
    effectiveColCount = static_cast<uint32_t>(shownInOrder.size());
    totalToEffectiveCol.resize(totalColCount);
    for (unsigned p = 0; p < shownInOrder.size(); ++p) {
        totalToEffectiveCol[shownInOrder[p]] = p;
    }
    for (unsigned k = 0; k < hiddenInOrder.size(); ++k) {
        totalToEffectiveCol[hiddenInOrder[k]] = effectiveColCount + k;
    }
    setFlagEffectiveColXStartPositionNeedsUpdate(1);
    reorderColumns(first, expanded);
}

void wxTreeGridImpl::reorderColumns(unsigned first, const std::vector<bool>& expanded)
{
    // The key order follows the display order.
    bool reordered = false;
    if (!checkModelBuiltExpanders()) {
        const std::vector<uint32_t> before = rowPermutation;
        sort();
        reordered = before != rowPermutation;
    }
    if (automaticExpanders) {
        // The columns from first on group anew (a column moved there may have runs inside
        // the groups left of it). Rows that moved leave the expanders left of first behind
        // them: then all are built anew, each column keeping its all-or-nothing state.
        createExpandersPartial(reordered ? 0 : first, expanded);
        updateScrollbars();
    }
    if (colHeader != nullptr) {
        colHeader->resetCursor();
    }
    redraw(automaticExpanders || reordered, true);
    model.treeGridVirtualColumnsWereResized();
}

void wxTreeGridImpl::insertEffectiveColumn(unsigned position, unsigned count)
{
    const unsigned modelColumns = model.treeGridVirtualGetNumberOfColumns();
    if (totalColCount >= modelColumns) {
        return;
    }
    count = std::min(count, modelColumns - totalColCount);
    if (count == 0 || position >= effectiveColCount || position >= effectiveToTotalCol.size()) {
        return;
    }
    const unsigned column = effectiveToTotalCol[position];
    insertColumnData(position, column, count);
    setColLabelsAndType(column, column + count);
    // Expanders of the columns from position on moved right with them.
    if (hasExpanders) {
        for (wxTreeGridExpander& record : expanders) {
            if (record.effectiveCol >= position) {
                record.effectiveCol += count;
            }
        }
        if (colExpanderLevels.size() > position) {
            colExpanderLevels.insert(colExpanderLevels.begin() + position, count, 0);
        }
    }
    wxTreeGridExpanderHandler::resize(totalColCount);
    if (!rowsAndColsInverted) {
        updateColWidth(column, column + count);
    }
    setFlagEffectiveColXStartPositionNeedsUpdate();
    clearVisibleToTotalPermutedRowIndexMap();
    resizeWindows();
    updateScrollbars();
    redraw(false, true);
}

bool wxTreeGridImpl::treeGridInternalCheckColCanBeRemoved(unsigned position)
{
    if (position >= effectiveColCount || position >= effectiveToTotalCol.size()) {
        return false;
    }
    return model.treeGridVirtualCheckColCanBeRemoved(effectiveToTotalCol[position]);
}

bool wxTreeGridImpl::treeGridInternalCheckRemovableColsSelected()
{
    for (unsigned c = 0; c < totalColCount && c < colSelection.size(); ++c) {
        if (colSelection[c] && model.treeGridVirtualCheckColCanBeRemoved(c)) {
            return true;
        }
    }
    return false;
}

void wxTreeGridImpl::treeGridInternalRemoveColumn(unsigned position, bool refresh)
{
    if (position >= effectiveColCount || position >= effectiveToTotalCol.size()) {
        return;
    }
    const unsigned column = effectiveToTotalCol[position];
    if (!model.treeGridVirtualCheckColCanBeRemoved(column)) {
        return;
    }
    removeColumnData(position, column);
    const unsigned rows = model.treeGridVirtualGetNumberOfRows();
    model.treeGridVirtualColHasBeenRemoved(column);
    // As after hiding: the keys and the automatic expanders follow the shown columns.
    if (!checkModelBuiltExpanders()) {
        sort();
    }
    if (automaticExpanders) {
        createExpanders();
    }
    setFlagEffectiveColXStartPositionNeedsUpdate();
    if (refresh) {
        if (model.treeGridVirtualGetNumberOfRows() == rows) {
            updateScrollbars();
            redraw(false, true);
        } else {
            dataChanged(automaticExpanders, false);
        }
    }
}

void wxTreeGridImpl::treeGridInternalRemoveSelectedColumns(bool refresh)
{
    if (totalColCount == 0) {
        return;
    }
    const unsigned rows = model.treeGridVirtualGetNumberOfRows();
    bool removed = false;
    // From the last to the first, so that the indices still to visit stay valid.
    for (unsigned c = totalColCount; c-- > 0;) {
        if (c >= colSelection.size() || !colSelection[c] || c >= totalToEffectiveCol.size()) {
            continue;
        }
        const unsigned before = totalColCount;
        treeGridInternalRemoveColumn(totalToEffectiveCol[c], false);
        removed = removed || totalColCount != before;
    }
    if (!removed) {
        return;
    }
    if (totalColCount != 0) {
        model.treeGridVirtualColDeselected(0, false);
    }
    if (refresh) {
        if (model.treeGridVirtualGetNumberOfRows() == rows) {
            updateScrollbars();
            redraw(false, true);
        } else {
            dataChanged(automaticExpanders, false);
        }
    }
}

// ---- the swapped view -----------------------------------------------------------------------

void wxTreeGridImpl::treeGridInternalInverseRowCol()
{
    rowsAndColsInverted = !rowsAndColsInverted;
    if (rowsAndColsInverted) {
        swappedViewWidthComputed = false;
        swappedViewColWidth = 70;
        normalViewColWidths = colWidths;
    }
    if (colHeader != nullptr && rowHeader != nullptr) {
        bool colExtend = false;
        unsigned colAnchor = 0;
        unsigned colAnchorRow = 0;
        bool rowExtend = false;
        unsigned rowAnchor = 0;
        unsigned rowAnchorRow = 0;
        colHeader->getSelectionFlags(colExtend, colAnchor, colAnchorRow);
        rowHeader->getSelectionFlags(rowExtend, rowAnchor, rowAnchorRow);
        colHeader->setSelectionFlags(rowExtend, rowAnchor, rowAnchorRow);
        rowHeader->setSelectionFlags(colExtend, colAnchor, colAnchorRow);
    }
    dataChangedRowColInversion();
    setAbsoluteScrollPosition(0, 0);
    model.treeGridVirtualRowAndColWereInverted();
}

void wxTreeGridImpl::dataChangedRowColInversion()
{
    hideTextEditor();
    // The tables again for the same counts: the row order, the suppressed rows and the rows
    // collapsed expanders hide stay as they are.
    const uint32_t nonSuppressed = nonSuppressedRowCount;
    const uint32_t effectiveRows = effectiveRowCount;
    wxTreeGridGeometry::dataChanged(automaticExpanders, totalColCount, totalRowCount, false);
    nonSuppressedRowCount = nonSuppressed;
    effectiveRowCount = effectiveRows;
    if (!rowsAndColsInverted) {
        // The swapped view wrote its common width over the table: the normal widths come
        // back as they were and are measured again.
        normalViewColWidths.resize(totalColCount, 100);
        colWidths = normalViewColWidths;
        normalViewColWidths.clear();
    }
    setColLabelsAndType(0, totalColCount);
    const unsigned n = rowsAndColsInverted ? totalRowCount : totalColCount;
    updateHeaderAndColWidth(n, n);
    if (!filteringEnabled) {
        wxTreeGridFilters::clear();
    } else if (shownRows.size() != totalRowCount || getNbOfColsWithFilterRules() != 0) {
        filterRulesChanged();
    }
    updateScrollbars();
}
