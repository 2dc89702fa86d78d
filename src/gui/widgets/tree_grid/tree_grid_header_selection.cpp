// The tree grid's header base: the sort and expander mark zones and their hover, presses on
// column and row cells (sorting, expanding, selecting with Shift and Ctrl), the deselection
// scheduled for the release and the start of drag-and-drop.
#include <algorithm>
#include <cmath>

#include "gui/widgets/tree_grid/tree_grid_geometry.h"
#include "gui/widgets/tree_grid/tree_grid_header.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

using treeGridHeader::none;

// ---- selection marks ------------------------------------------------------------------------

void wxTreeGridHeader::clearSelectionFlags()
{
    extendMode = false;
    anchor = none;
    anchorDataRow = none;
}

void wxTreeGridHeader::getSelectionFlags(bool& extend, unsigned& anchorPosition,
                                         unsigned& anchorRow) const
{
    extend = extendMode;
    anchorPosition = anchor;
    anchorRow = anchorDataRow;
}

void wxTreeGridHeader::setSelectionFlags(bool extend, unsigned anchorPosition, unsigned anchorRow)
{
    extendMode = extend;
    anchor = anchorPosition;
    anchorDataRow = anchorRow;
}

void wxTreeGridHeader::clearScheduledOperations()
{
    scheduledOperation = treeGridHeader::scheduled_none;
    scheduledExclusive = false;
    scheduledTarget = none;
}

// ---- mark zones and hover -------------------------------------------------------------------

void wxTreeGridHeader::checkOverSortIndicator(unsigned col, int x, int y, bool& onSortMark,
                                              bool& onExpanderMark)
{
    onSortMark = false;
    onExpanderMark = false;
    if (col >= geometry.effectiveColCount) {
        return;
    }
    int right = 0;
    int top = 0;
    int bottom = 0;
    int cellHeight = 0;
    if (geometry.rowsAndColsInverted) {
        right = geometry.rowHeaderWidth;
        top = static_cast<int>(int64_t{col} * geometry.rowHeight - scrollOffset);
        bottom = top + geometry.rowHeight;
        cellHeight = geometry.rowHeight;
    } else if (geometry.singleLabelColHeader) {
        if (col != 0) {
            return;
        }
        right = width;
        bottom = geometry.colHeaderHeight;
        cellHeight = geometry.colHeaderHeight;
    } else {
        geometry.computeEffectiveColXStartPositions();
        if (size_t{col} + 1 >= geometry.colXStart.size()) {
            return;
        }
        right = static_cast<int>(geometry.colXStart[col + 1]);
        bottom = geometry.colHeaderHeight;
        cellHeight = geometry.colHeaderHeight;
    }
    const int m = markSize;
    const bool inMarkColumn = right - 2 * m < x && x < right;
    if (!inMarkColumn) {
        return;
    }
    if (geometry.sortByIndicatorClick &&
        (geometry.sortingEnabled || geometry.lowLevelSorting || geometry.highLevelSorting) &&
        top <= y && y < top + 2 * m) {
        bool canAscend = false;
        bool canDescend = false;
        bool canUnsort = false;
        onSortMark = model.treeGridVirtualCheckColCanBeSorted(
            geometry.convertEffectiveToTotalCol(col), canAscend, canDescend, canUnsort);
    }
    if (geometry.headerExpanderMarks && cellHeight > 20 && bottom - 2 * m <= y && y < bottom &&
        geometry.checkIfEffectiveColHasExpanders(col)) {
        onExpanderMark = true;
    }
}

bool wxTreeGridHeader::highlightSortIndicator(unsigned col, unsigned totalCol, int x, int y, bool)
{
    bool onSortMark = false;
    bool onExpanderMark = false;
    checkOverSortIndicator(col, x, y, onSortMark, onExpanderMark);
    const bool sameCell = hoveredCell == static_cast<int32_t>(col);
    bool redraw = false;
    if (onSortMark) {
        if ((!sameCell || expanderMarkHovered) && (sortMarkHovered || expanderMarkHovered)) {
            sortMarkHovered = false;
            expanderMarkHovered = false;
            redraw = true;
        }
        if (sortMarkHovered) {
            return redraw;
        }
        sortMarkHovered = true;
        hoveredCell = static_cast<int32_t>(col);
        hoveredTotalCol = totalCol;
        return true;
    }
    if (onExpanderMark) {
        if (sameCell ? sortMarkHovered : (sortMarkHovered || expanderMarkHovered)) {
            sortMarkHovered = false;
            expanderMarkHovered = false;
            redraw = true;
        }
        if (expanderMarkHovered) {
            return redraw;
        }
        expanderMarkHovered = true;
        hoveredCell = static_cast<int32_t>(col);
        hoveredTotalCol = totalCol;
        return true;
    }
    return clearSortIndicator();
}

bool wxTreeGridHeader::clearSortIndicator()
{
    const bool wasSet = sortMarkHovered || expanderMarkHovered;
    sortMarkHovered = false;
    expanderMarkHovered = false;
    return wasSet;
}

// ---- column presses -------------------------------------------------------------------------

bool wxTreeGridHeader::processColSelection(unsigned col, bool shift, bool ctrl, int x, int y)
{
    if (col >= geometry.effectiveColCount) {
        return false;
    }
    const unsigned t = geometry.convertEffectiveToTotalCol(col);
    if (t >= geometry.totalColCount) {
        return false;
    }
    bool onSortMark = false;
    bool onExpanderMark = false;
    checkOverSortIndicator(col, x, y, onSortMark, onExpanderMark);

    if (onSortMark) {
        bool canAscend = false;
        bool canDescend = false;
        bool canUnsort = false;
        if (model.treeGridVirtualCheckColCanBeSorted(t, canAscend, canDescend, canUnsort)) {
            const unsigned flags =
                t < geometry.sortMarks.size() ? geometry.sortMarks[t] : treeGridGeometry::sort_none;
            const bool ascending = (flags & treeGridGeometry::sort_ascending) != 0;
            const bool descending = (flags & treeGridGeometry::sort_descending) != 0;
            if (geometry.sortingEnabled) {
                // A press never returns a column to unsorted.
                if (ascending) {
                    if (canDescend) {
                        geometry.setTotalColIsSortedDescending(t);
                        geometry.treeGridInternalInverseSorting(static_cast<int>(t));
                    }
                } else if (descending) {
                    if (canAscend) {
                        geometry.setTotalColIsSortedAscending(t);
                        geometry.treeGridInternalInverseSorting(static_cast<int>(t));
                    }
                } else if (canAscend) {
                    geometry.setTotalColIsSortedAscending(t);
                    geometry.treeGridInternalReSort(static_cast<int>(t));
                }
            } else if (geometry.lowLevelSorting) {
                if (ascending) {
                    if (canDescend) {
                        geometry.setTotalColIsSortedDescending(t);
                    }
                } else if (canAscend) {
                    geometry.setTotalColIsSortedAscending(t);
                }
                geometry.treeGridInternalReSortLow();
            }
            return true;
        }
    }
    if (onExpanderMark) {
        bool anyExpanded = false;
        bool anyCollapsed = false;
        if (geometry.checkIfEffectiveColHasExpanders(col, anyExpanded, anyCollapsed)) {
            if (anyCollapsed) {
                geometry.treeGridInternalExpandEffectiveColumn(col);
                return true;
            }
            if (anyExpanded) {
                geometry.treeGridInternalCollapseEffectiveColumn(col);
                return true;
            }
        }
    }

    // An ordinary press.
    if (!geometry.colHeaderSelection) {
        return false;
    }
    if (!geometry.multipleSelection) {
        shift = false;
        ctrl = false;
    }
    if (shift && anchor < geometry.effectiveColCount) {
        extendMode = true;
        scheduledExclusive = false;
        const unsigned from = std::min<unsigned>(anchor, col);
        const unsigned to = std::max<unsigned>(anchor, col);
        for (unsigned e = from; e <= to; ++e) {
            geometry.setTotalColIsSelected(geometry.convertEffectiveToTotalCol(e), true);
        }
        anchor = col;
        model.treeGridVirtualColSelected(t, false);
        geometry.treeGridInternalRedrawAll();
        return false;
    }
    extendMode = ctrl;
    scheduledExclusive = !ctrl;
    if (ctrl) {
        if (geometry.getTotalColIsSelected(t)) {
            scheduledOperation = treeGridHeader::scheduled_deselect_col;
            scheduledTarget = t;
            anchor = none;
        } else {
            geometry.setTotalColIsSelected(t, true);
            anchor = col;
            model.treeGridVirtualColSelected(t, false);
        }
    } else {
        anchor = none;
        if (geometry.getTotalColIsSelected(t)) {
            scheduledOperation = treeGridHeader::scheduled_clear_all_for_col;
            scheduledTarget = t;
        } else {
            geometry.clearColSelection();
            geometry.setTotalColIsSelected(t, true);
            anchor = col;
            model.treeGridVirtualColSelected(t, true);
        }
    }
    geometry.treeGridInternalRedrawAll();
    return false;
}

// ---- row presses ----------------------------------------------------------------------------

void wxTreeGridHeader::processRowSelection(unsigned row, bool shift, bool ctrl)
{
    if (row >= geometry.effectiveRowCount || !geometry.rowHeaderSelection) {
        return;
    }
    if (!geometry.multipleSelection) {
        shift = false;
        ctrl = false;
    }
    const unsigned rowCount = geometry.totalRowCount;
    if (anchor < geometry.effectiveRowCount && (shift || ctrl)) {
        if (shift) {
            // The rows from the anchor towards the pressed row, listed by one walk.
            std::vector<unsigned> rows;
            const unsigned from = std::min<unsigned>(anchor, row);
            const unsigned to = std::max<unsigned>(anchor, row);
            geometry.updateVisibleToTotalPermutedRowIndexMap(from, to + 1, rows);
            if (anchor > row) {
                std::reverse(rows.begin(), rows.end());
            }
            bool added = false;
            for (unsigned position : rows) {
                const unsigned dataRow = dataRowOfTotalRow(position);
                if (dataRow >= rowCount || geometry.getDataRowIsSelected(dataRow)) {
                    continue;
                }
                geometry.setDataRowIsSelected(dataRow, true);
                model.treeGridVirtualRowSelected(dataRow, false);
                added = true;
            }
            if (added) {
                anchor = row;
                anchorDataRow = dataRowOfTotalRow(totalRowOfVisibleRow(row));
                extendMode = true;
                geometry.treeGridInternalRedrawAll();
            }
            return;
        }
        const unsigned d = dataRowOfTotalRow(totalRowOfVisibleRow(row));
        if (d >= rowCount) {
            return;
        }
        if (geometry.getDataRowIsSelected(d)) {
            scheduledOperation = treeGridHeader::scheduled_deselect_row;
            scheduledExclusive = false;
            scheduledTarget = d;
        } else {
            geometry.setDataRowIsSelected(d, true);
            model.treeGridVirtualRowSelected(d, false);
            geometry.treeGridInternalRedrawAll();
        }
        anchor = row;
        anchorDataRow = d;
        extendMode = true;
        return;
    }

    // A plain press, or no anchor.
    if (!extendMode && row != anchor) {
        // Clearing resets the anchor through the grid: read it first.
        const unsigned previousDataRow = anchor != none ? anchorDataRow : none;
        if (previousDataRow < rowCount) {
            geometry.setDataRowIsSelected(previousDataRow, false);
            model.treeGridVirtualRowDeselected(previousDataRow, false);
        }
        geometry.clearRowSelection();
    }
    const unsigned d = dataRowOfTotalRow(totalRowOfVisibleRow(row));
    if (d >= rowCount) {
        return;
    }
    if (geometry.getDataRowIsSelected(d)) {
        scheduledOperation = treeGridHeader::scheduled_clear_all_for_row;
        scheduledExclusive = true;
        scheduledTarget = d;
    } else {
        geometry.clearCompleteSelection();
        geometry.setDataRowIsSelected(d, true);
        model.treeGridVirtualRowSelected(d, true);
        geometry.treeGridInternalRedrawAll();
    }
    anchor = row;
    anchorDataRow = d;
    extendMode = false;
}

// ---- release --------------------------------------------------------------------------------

void wxTreeGridHeader::processLeftUpScheduledOperations()
{
    if (scheduledOperation == treeGridHeader::scheduled_none) {
        return;
    }
    const unsigned target = scheduledTarget;
    const bool exclusive = scheduledExclusive;
    switch (scheduledOperation) {
    case treeGridHeader::scheduled_clear_all_for_col:
        geometry.clearCompleteSelection();
        model.treeGridVirtualColDeselected(target, exclusive);
        break;
    case treeGridHeader::scheduled_deselect_col:
        geometry.setTotalColIsSelected(target, false);
        model.treeGridVirtualColDeselected(target, exclusive);
        break;
    case treeGridHeader::scheduled_deselect_row:
        geometry.setDataRowIsSelected(target, false);
        model.treeGridVirtualRowDeselected(target, false);
        break;
    case treeGridHeader::scheduled_clear_all_for_row:
        geometry.clearCompleteSelection();
        model.treeGridVirtualRowDeselected(target, exclusive);
        break;
    default:
        break;
    }
    clearScheduledOperations();
    geometry.treeGridInternalRedrawAll();
}

// ---- drag and drop --------------------------------------------------------------------------

void wxTreeGridHeader::initDragStartPosition(int x, int y)
{
    dragStartX = x;
    dragStartY = y;
    rightButtonPressed = false;
    rightDragStarted = false;
}

bool wxTreeGridHeader::startColDragAndDrop(int x, int y, unsigned col, bool ctrl)
{
    const double threshold = geometry.colDragThreshold;
    if (threshold == 0.0 ||
        (std::fabs(double(dragStartX) - x) <= threshold &&
         std::fabs(double(dragStartY) - y) <= threshold) ||
        col >= geometry.effectiveColCount) {
        return false;
    }
    clearScheduledOperations();
    const unsigned totalCol = geometry.convertEffectiveToTotalCol(col);
    if (rightButtonPressed) {
        rightDragStarted = true;
        return model.treeGridVirtualColumnIsDraggedRightButton(totalCol, ctrl);
    }
    return model.treeGridVirtualColumnIsDragged(totalCol, ctrl);
}

bool wxTreeGridHeader::startRowDragAndDrop(int x, int y, unsigned row, bool ctrl)
{
    const double threshold = geometry.rowDragThreshold;
    if (threshold == 0.0 || (std::fabs(double(dragStartX) - x) <= threshold &&
                             std::fabs(double(dragStartY) - y) <= threshold)) {
        return false;
    }
    const unsigned dataRow = dataRowOfTotalRow(totalRowOfVisibleRow(row));
    if (dataRow >= geometry.totalRowCount) {
        return false;
    }
    clearScheduledOperations();
    if (rightButtonPressed) {
        rightDragStarted = true;
    }
    return model.treeGridVirtualRowIsDragged(dataRow, ctrl);
}
