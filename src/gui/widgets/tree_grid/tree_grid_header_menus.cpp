// The tree grid's header menus: the column menu and the row menu built from the grid's
// options, state and the model's answers, shown at the pointer, and their commands.
#include <memory>
#include <string>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "gui/widgets/tree_grid/tree_grid_geometry.h"
#include "gui/widgets/tree_grid/tree_grid_header.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

using namespace treeGridHeader;

namespace
{

// The words of the menu texts: columns, or rows while the view is swapped.
struct cMenuWords
{
    explicit cMenuWords(bool inverted)
        : noun(inverted ? "Row" : "Column"), earlier(inverted ? "Up" : "Left"),
          later(inverted ? "Down" : "Right")
    {}
    std::string noun;
    std::string earlier;
    std::string later;
};

qv3::cQvMenuEntry subMenu(const std::string& text)
{
    return qv3::cQvMenuEntry(0, qv3::qvMenuEntry::entry_sub_menu, text, false, true, 0);
}

// The model column at a position of the column order: the shown columns first, the hidden
// ones parked after them; totalColCount past the end.
unsigned totalColumnAtPosition(const wxTreeGridGeometry& geometry, unsigned position)
{
    if (position < geometry.effectiveColCount && position < geometry.effectiveToTotalCol.size()) {
        return geometry.effectiveToTotalCol[position];
    }
    for (unsigned c = 0; c < geometry.totalToEffectiveCol.size(); ++c) {
        if (geometry.totalToEffectiveCol[c] == position) {
            return c;
        }
    }
    return geometry.totalColCount;
}

}  // namespace

// ---- building -------------------------------------------------------------------------------

bool wxTreeGridHeader::buildColHeaderContextMenu(unsigned col, qv3::cQvMenuEntry& menu)
{
    const bool singleLabel = geometry.singleLabelColHeader && !geometry.rowsAndColsInverted;
    if (singleLabel && !geometry.colMenuForFirstColumn) {
        return false;
    }
    if (singleLabel) {
        col = 0;
    }
    const unsigned t = singleLabel ? 0 : totalColumnAtPosition(geometry, col);
    if (t >= geometry.totalColCount) {
        return false;
    }
    if (!geometry.colMenuForAllColumns && !(t == 0 && geometry.colMenuForFirstColumn)) {
        return false;
    }
    menuTarget = col;
    menuTotalColumn = t;
    const cMenuWords words(geometry.rowsAndColsInverted);
    const bool shownColumn = col < geometry.effectiveColCount;
    const std::string label =
        t < geometry.colLabels.size() ? std::string(geometry.colLabels[t]) : std::string();
    const uint32_t marks = t < geometry.sortMarks.size() ? geometry.sortMarks[t] : 0;

    size_t titleCount = 0;
    if (geometry.colLabelInMenu && shownColumn && !label.empty()) {
        menu.pushItem(menu_title, label);
        menu.pushSeparator();
        titleCount = 1;
    }
    if (shownColumn) {
        bool anyExpanded = false;
        bool anyCollapsed = false;
        if (geometry.expanderMenu &&
            geometry.checkIfEffectiveColHasExpanders(col, anyExpanded, anyCollapsed)) {
            qv3::cQvMenuEntry expanders = subMenu("Expanders");
            expanders.pushItem(menu_expand, "Expand", anyCollapsed);
            expanders.pushItem(menu_collapse, "Collapse", anyExpanded);
            menu.children.push_back(expanders);
        }
        if (geometry.columnsCanBeHidden) {
            menu.pushItem(menu_hide_column, "Hide " + words.noun);
            menu.pushItem(menu_show_all_columns, "Show All " + words.noun + "s",
                          geometry.getNumberOfHiddenCols() != 0);
        }
        bool canAscending = false;
        bool canDescending = false;
        bool canUnsort = false;
        if (geometry.sortingEnabled &&
            model.treeGridVirtualCheckColCanBeSorted(t, canAscending, canDescending, canUnsort)) {
            const bool direct = geometry.colLabelInMenu;
            qv3::cQvMenuEntry sorting = subMenu("Sorting");
            qv3::cQvMenuEntry& target = direct ? menu : sorting;
            if (canAscending) {
                target.pushItem(menu_sort_ascending,
                                direct ? "Sort " + label + " Ascending" : "Sort Ascending",
                                (marks & treeGridGeometry::sort_ascending) == 0);
            }
            if (canDescending) {
                target.pushItem(menu_sort_descending,
                                direct ? "Sort " + label + " Descending" : "Sort Descending",
                                (marks & treeGridGeometry::sort_descending) == 0);
            }
            if (canUnsort) {
                target.pushItem(menu_unsorted, direct ? "Don't Sort " + label : "Don't Sort",
                                (marks & treeGridGeometry::sort_unsorted) == 0);
            }
            if (!direct && !sorting.children.empty()) {
                menu.children.push_back(sorting);
            }
        }
        if (geometry.highLevelSorting) {
            const std::string& level = geometry.highLevelSortLabel;
            menu.pushItem(menu_high_sort_ascending, "Sort " + level + " Ascending",
                          (marks & treeGridGeometry::sort_high_ascending) == 0);
            menu.pushItem(menu_high_sort_descending, "Sort " + level + " Descending",
                          (marks & treeGridGeometry::sort_high_descending) == 0);
            menu.pushItem(menu_high_unsorted, "Don't Sort " + level,
                          (marks & treeGridGeometry::sort_high_unsorted) == 0);
        }
        if (geometry.lowLevelSorting) {
            const std::string& level = geometry.lowLevelSortLabel;
            menu.pushItem(menu_low_sort_ascending, "Sort " + level + " Ascending",
                          (marks & treeGridGeometry::sort_ascending) == 0);
            menu.pushItem(menu_low_sort_descending, "Sort " + level + " Descending",
                          (marks & treeGridGeometry::sort_descending) == 0);
            menu.pushItem(menu_low_unsorted, "Don't Sort " + level,
                          (marks & treeGridGeometry::sort_unsorted) == 0);
        }
        if (geometry.columnOrderMenu) {
            // The model's default answer leaves both directions open.
            bool canEarlier = true;
            bool canLater = true;
            if (!geometry.treeGridInternalCheckIfColCanBeMoved(t, col, canEarlier, canLater)) {
                canEarlier = false;
                canLater = false;
            }
            qv3::cQvMenuEntry order = subMenu(words.noun + " Order");
            order.pushItem(menu_move_earlier, "Move " + words.earlier, col > 0 && canEarlier);
            order.pushItem(menu_move_later, "Move " + words.later,
                           col + 1 < geometry.effectiveColCount && canLater);
            order.pushItem(menu_restore_column_order, "Restore Default Order",
                           geometry.checkIfColumnsHaveBeenPermuted());
            menu.children.push_back(order);
        }
        if (geometry.filteringEnabled && model.treeGridVirtualCheckIfColumnAcceptsFilters(t)) {
            qv3::cQvMenuEntry filter = subMenu("Filter");
            filter.pushItem(menu_define_filters, "Define Filters");
            filter.pushItem(menu_clear_filters, "Clear Filters",
                            geometry.checkIfColHasActiveFilters(t));
            menu.children.push_back(filter);
        }
        if (geometry.findTextMenu) {
            menu.pushItem(menu_find_text, "Find Text");
        }
        if (geometry.columnsCanBeRemoved) {
            menu.pushItem(menu_remove_column, "Remove " + words.noun,
                          geometry.treeGridInternalCheckColCanBeRemoved(col));
            menu.pushItem(menu_remove_selected_columns, "Remove Selected " + words.noun + "s",
                          geometry.treeGridInternalCheckRemovableColsSelected());
        }
    } else if (geometry.getNumberOfHiddenCols() != 0 && geometry.columnsCanBeHidden) {
        // The empty end of the header.
        menu.pushItem(menu_show_all_columns, "Show All " + words.noun + "s");
    }
    geometry.treeGridInternalAppendMenuItemsToColMenu(col, menu, firstModelMenuId);
    // A title and its separator make two entries: a titled menu always shows.
    return menu.children.size() > titleCount;
}

bool wxTreeGridHeader::buildRowHeaderContextMenu(unsigned row, qv3::cQvMenuEntry& menu)
{
    if (geometry.rowHeaderSorting && geometry.sortingEnabled) {
        const uint32_t state = geometry.rowHeaderSortState;
        menu.pushItem(menu_row_sort_ascending, "Sort Ascending", state != 1);
        menu.pushItem(menu_row_sort_descending, "Sort Descending", state != 2);
        menu.pushItem(menu_row_unsorted, "Don't Sort", state != 0);
    }
    if (geometry.rowSuppression) {
        menu.pushItem(menu_show_all_suppressed_rows, "Show All Suppressed Rows",
                      geometry.getNumberOfSupressedRows() != 0);
        menu.pushItem(menu_suppress_selected_rows, "Suppress Selected Rows",
                      geometry.checkIfRowsAreSelected());
    }
    geometry.treeGridInternalAppendMenuItemsToRowMenu(row, menu, firstModelMenuId);
    return !menu.children.empty();
}

// ---- showing ----------------------------------------------------------------------------------

void wxTreeGridHeader::handleColHeaderContextMenu(int, int, unsigned col)
{
    qv3::cQvMenuEntry menu;
    if (!buildColHeaderContextMenu(col, menu)) {
        return;
    }
    rowMenu = false;
    showPopupMenu(menu);
}

void wxTreeGridHeader::handleRowHeaderContextMenu(int, int, unsigned row)
{
    qv3::cQvMenuEntry menu;
    if (!buildRowHeaderContextMenu(row, menu)) {
        return;
    }
    menuTarget = row;
    rowMenu = true;
    showPopupMenu(menu);
}

void wxTreeGridHeader::showPopupMenu(qv3::cQvMenuEntry& menu)
{
    model.treeGridVirtualPopupMenuShown(true);
    const std::weak_ptr<char> alive = getLifeToken();
    int chosen = 0;
    static_cast<void>(showPopupMenuDialog(menu, chosen));  // 0 when nothing was chosen
    if (alive.expired()) {
        return;
    }
    handleMenuSelection(chosen);
    // The command may have ended the grid (a model action).
    if (!alive.expired()) {
        model.treeGridVirtualPopupMenuShown(false);
    }
}

// ---- commands ---------------------------------------------------------------------------------

void wxTreeGridHeader::handleMenuSelection(long id)
{
    const unsigned col = menuTarget;
    const unsigned t = menuTotalColumn;
    const bool sortable = t < geometry.sortMarks.size();
    const uint32_t marks = sortable ? geometry.sortMarks[t] : 0;
    switch (id) {
    case menu_show_all_suppressed_rows:
        geometry.treeGridInternalShowAllSuppressedRows();
        return;
    case menu_suppress_selected_rows:
        geometry.treeGridInternalSuppressSelectedRows();
        return;
    case menu_row_sort_ascending:
        geometry.setRowHeaderIsSortedAscending();
        geometry.treeGridInternalReSort(-1);
        return;
    case menu_row_sort_descending:
        geometry.setRowHeaderIsSortedDescending();
        geometry.treeGridInternalReSort(-1);
        return;
    case menu_row_unsorted:
        geometry.setRowHeaderIsUnsorted();
        geometry.treeGridInternalReSort(-1);
        return;
    case menu_remove_column:
        geometry.treeGridInternalRemoveColumn(col, true);
        return;
    case menu_remove_selected_columns:
        geometry.treeGridInternalRemoveSelectedColumns(true);
        return;
    case menu_hide_column:
        geometry.treeGridInternalHideColumn(col);
        return;
    case menu_move_earlier:
        if (col > 0 && col < geometry.effectiveColCount) {
            geometry.treeGridInternalMoveColumns(col, col - 1);
        }
        return;
    case menu_move_later:
        if (col + 1 < geometry.effectiveColCount) {
            geometry.treeGridInternalMoveColumns(col, col + 1);
        }
        return;
    case menu_show_all_columns:
        geometry.treeGridInternalShowAllColumns();
        return;
    case menu_restore_column_order:
        geometry.treeGridInternalRestoreColumnOrder();
        return;
    case menu_sort_ascending:
        if (sortable) {
            geometry.setTotalColIsSortedAscending(t);
            // Only the direction changes: the current order is reversed.
            if ((marks & treeGridGeometry::sort_descending) != 0) {
                geometry.treeGridInternalInverseSorting(static_cast<int>(t));
            } else {
                geometry.treeGridInternalReSort(static_cast<int>(t));
            }
        }
        return;
    case menu_sort_descending:
        if (sortable) {
            geometry.setTotalColIsSortedDescending(t);
            if ((marks & treeGridGeometry::sort_ascending) != 0) {
                geometry.treeGridInternalInverseSorting(static_cast<int>(t));
            } else {
                geometry.treeGridInternalReSort(static_cast<int>(t));
            }
        }
        return;
    case menu_unsorted:
        if (sortable) {
            geometry.setTotalColIsUnsorted(t);
            geometry.treeGridInternalReSort(static_cast<int>(t));
        }
        return;
    case menu_low_sort_ascending:
    case menu_low_sort_descending:
    case menu_low_unsorted:
        if (sortable) {
            if (id == menu_low_sort_ascending) {
                geometry.setTotalColIsSortedAscending(t);
            } else if (id == menu_low_sort_descending) {
                geometry.setTotalColIsSortedDescending(t);
            } else {
                geometry.setTotalColIsUnsorted(t);
            }
            geometry.treeGridInternalReSortLow();
        }
        return;
    case menu_high_sort_ascending:
    case menu_high_sort_descending:
    case menu_high_unsorted:
        if (sortable) {
            const uint32_t high =
                id == menu_high_sort_ascending    ? treeGridGeometry::sort_high_ascending
                : id == menu_high_sort_descending ? treeGridGeometry::sort_high_descending
                                                  : treeGridGeometry::sort_high_unsorted;
            geometry.sortMarks[t] = (marks & 7u) | high;
            geometry.treeGridInternalReSortHigh();
        }
        return;
    case menu_find_text:
        geometry.treeGridInternalFindText(col);
        return;
    case menu_collapse:
        geometry.treeGridInternalCollapseEffectiveColumn(col);
        return;
    case menu_expand:
        geometry.treeGridInternalExpandEffectiveColumn(col);
        return;
    case menu_define_filters:
        if (t < geometry.totalColCount) {
            geometry.treeGridInternalShowFilterDialog(static_cast<int>(t));
        }
        return;
    case menu_clear_filters:
        geometry.treeGridInternalClearColFilters(t);
        return;
    case menu_move_row_up:
        if (col > 0) {
            geometry.treeGridInternalMoveRows(col, col - 1);
        }
        return;
    case menu_move_row_down:
        geometry.treeGridInternalMoveRows(col, col + 1);
        return;
    default:
        break;
    }
    if (id < firstModelMenuId) {
        return;
    }
    const auto action = static_cast<unsigned>(id - firstModelMenuId);
    if (rowMenu) {
        const unsigned dataRow = dataRowOfTotalRow(totalRowOfVisibleRow(col));
        if (dataRow < geometry.totalRowCount) {
            model.treeGridVirtualExecuteRowMenuAction(dataRow, action);
        }
    } else if (t < geometry.totalColCount) {
        model.treeGridVirtualExecuteColMenuAction(t, action);
    }
}

void wxTreeGridHeader::on_commandEvent(long id)
{
    const bool menuId = (id >= menu_title && id <= menu_move_row_down) || id >= firstModelMenuId;
    if (!menuId) {
        wxTreeGridElement::on_commandEvent(id);
        return;
    }
    hidePopupMenu();
    const std::weak_ptr<char> alive = getLifeToken();
    handleMenuSelection(id);
    if (!alive.expired()) {
        model.treeGridVirtualPopupMenuShown(false);
    }
}
