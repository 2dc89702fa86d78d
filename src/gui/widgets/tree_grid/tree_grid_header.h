// wxTreeGridHeader: the common base of the tree grid's column and row headers: painting of
// header cells (labels, selection, filter colour, sort and expander marks), the selecting
// presses with their anchor, the deselection scheduled for the release, the hover of the
// marks and the start of drag-and-drop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tree_grid/tree_grid_element.h"

class gtkQvBitmap;
class wxTreeGridVirtual;

namespace qv3
{
class cQvMenuEntry;
}

namespace treeGridHeader
{

// The deselection a header press schedules for the left-button release; the values are
// those the selection rules name.
enum scheduled_operation : int
{
    scheduled_none = 0,
    scheduled_clear_all_for_col = 1,  // clear everything, then ColDeselected(target, exclusive)
    scheduled_deselect_col = 3,       // one column, then ColDeselected(target, exclusive)
    scheduled_deselect_row = 4,       // one row, then RowDeselected(target, false)
    scheduled_clear_all_for_row = 5,  // clear everything, then RowDeselected(target, exclusive)
};

// "None" for the anchor, the anchor data row and the scheduled target.
constexpr uint32_t none = static_cast<uint32_t>(-1);

// Command ids of the header menus; stored by models that send them as command events.
enum menu_command : long
{
    menu_title = 1989,
    menu_show_all_suppressed_rows = 1990,
    menu_suppress_selected_rows = 1991,
    menu_row_sort_ascending = 1992,
    menu_row_sort_descending = 1993,
    menu_row_unsorted = 1994,
    menu_remove_column = 2130,
    menu_remove_selected_columns = 2131,
    menu_hide_column = 2132,
    menu_move_earlier = 2133,
    menu_move_later = 2134,
    menu_show_all_columns = 2135,
    menu_restore_column_order = 2136,
    menu_sort_ascending = 2137,
    menu_sort_descending = 2138,
    menu_unsorted = 2139,
    menu_low_sort_ascending = 2140,
    menu_low_sort_descending = 2141,
    menu_low_unsorted = 2142,
    menu_high_sort_ascending = 2143,
    menu_high_sort_descending = 2144,
    menu_high_unsorted = 2145,
    menu_find_text = 2146,
    menu_collapse = 2147,
    menu_expand = 2148,
    menu_define_filters = 2149,
    menu_clear_filters = 2150,
    menu_move_row_up = 2151,
    menu_move_row_down = 2152,
    // Entries a model appends get ids from here; the model receives id - firstModelMenuId.
    firstModelMenuId = 3130,
};

}  // namespace treeGridHeader

// Built by the grid with its parent, the model and the geometry; lives as long as the grid.
// Indices are the grid's: total column (model column), effective column (display position),
// data row (model row), total row (position in the row order) and visible row (displayed
// row). While rows and columns are inverted the column header runs the row logic and the
// row header the column logic; which one applies follows the geometry's
// rowsAndColsInverted. Out-of-range indices give empty texts, no drawing or no effect.
// GUI thread only.
class wxTreeGridHeader : public wxTreeGridElement
{
public:
    wxTreeGridHeader(gtkQvWidget* parent, wxTreeGridVirtual& model, wxTreeGridGeometry& geometry);
    ~wxTreeGridHeader() override;

    // ---- painting --------------------------------------------------------------------------
    // Background gradient and 3-D edge of the column header.
    void paintColHeaderBorder(wxTreeGridDrawContext& dc, int x, int y, int w, int h);
    void paintColHeaderSeparator(wxTreeGridDrawContext& dc, int x, int h);
    // Gradient cells of the row header with tops from firstTop while they are <= bottom.
    void paintRowHeaderBackground(wxTreeGridDrawContext& dc, int firstTop, int width, int bottom);
    // x of a label in left..right: the text margin from left, or centred when it fits.
    void computeColHeaderAlignment(wxTreeGridDrawContext& dc, const std::string& text, int left,
                                   int right, int& x);
    // A row cell with an optional bitmap before the label; true when the label was cut.
    bool drawSelectedRectangleAndText(wxTreeGridDrawContext& dc, bool selected, int x, int y, int w,
                                      int h, const std::string& text, int textX, int textY,
                                      gtkQvBitmap* bitmap);
    // A column cell with selection, filter colour and marks; true when the label was cut.
    bool drawSelectedRectangleAndText(wxTreeGridDrawContext& dc, int x, int y, int w, int h,
                                      const std::string& text, int textX, int textY,
                                      unsigned effectiveCol, unsigned totalCol);
    // The expander and sort marks at the right end of a column cell (right edge right, top
    // top); true when they take their area.
    bool paintSortIndicator(wxTreeGridDrawContext& dc, unsigned effectiveCol, unsigned totalCol,
                            int right, int top, bool selected);
    // The label of total column 0 over the whole width; nothing without labels.
    void paintSimplifiedColHeader(wxTreeGridDrawContext& dc, int w, int h, int textY);

    // ---- texts -----------------------------------------------------------------------------
    // The model's label of the row at that position of the row order (blank past the last
    // row) with modelRowLabels; else the number totalRow + firstRowNumber.
    void getRowLabel(unsigned totalRow, std::string& text);
    std::string getColHeaderLabelForEffectiveCol(unsigned col) const;
    std::string getColHeaderToolTipForEffectiveCol(unsigned col) const;
    std::string getRowHeaderToolTipForEffectiveRow(unsigned visibleRow);

    // ---- selection marks, used by the grid ---------------------------------------------------
    // No anchor, no extend mode.
    void clearSelectionFlags();
    void getSelectionFlags(bool& extend, unsigned& anchorPosition, unsigned& anchorRow) const;
    void setSelectionFlags(bool extend, unsigned anchorPosition, unsigned anchorRow);

    // ---- mark zones and hover -----------------------------------------------------------------
    // Whether (x, y) lies on the sort mark or the expander mark of the cell of effective
    // column col; x in content coordinates for the column header.
    void checkOverSortIndicator(unsigned col, int x, int y, bool& onSortMark, bool& onExpanderMark);
    // Follows the pointer over the marks; true when the marks must be repainted.
    bool highlightSortIndicator(unsigned col, unsigned totalCol, int x, int y, bool selected);
    // Clears both hover flags; true when one was set.
    bool clearSortIndicator();

    // ---- presses --------------------------------------------------------------------------------
    // A press on a column cell (effective column col; x in content coordinates for the
    // column header): sorts or expands by a mark, else selects. True when a mark took it.
    bool processColSelection(unsigned col, bool shift, bool ctrl, int x, int y);
    // A press on a row cell (visible row).
    void processRowSelection(unsigned row, bool shift, bool ctrl);
    // Carries out the scheduled deselection at the left-button release.
    void processLeftUpScheduledOperations();
    void clearScheduledOperations();

    // ---- drag and drop ---------------------------------------------------------------------------
    // Records the press position and clears both right-button marks.
    void initDragStartPosition(int x, int y);
    // A drag of column col (row row) once the pointer travelled beyond colDragThreshold
    // (rowDragThreshold) in x or y; a threshold of 0 never starts one. True when the model
    // accepted the drag.
    bool startColDragAndDrop(int x, int y, unsigned col, bool ctrl);
    bool startRowDragAndDrop(int x, int y, unsigned row, bool ctrl);

    // ---- context menus (tree_grid_header_menus.cpp) ---------------------------------------------
    // Builds and shows the column menu of effective column col (the empty end of the
    // header: col past the shown columns) or the row menu of visible row row, at the
    // pointer; the chosen entry runs before they return.
    void handleColHeaderContextMenu(int x, int y, unsigned col);
    void handleRowHeaderContextMenu(int x, int y, unsigned row);
    // The menus without showing them: false when there is none to show. The column menu
    // sets the menu target; the row menu leaves it to its caller.
    bool buildColHeaderContextMenu(unsigned col, qv3::cQvMenuEntry& menu);
    bool buildRowHeaderContextMenu(unsigned row, qv3::cQvMenuEntry& menu);
    // The model hears the menu shown, the chosen entry runs, the model hears it closed.
    void showPopupMenu(qv3::cQvMenuEntry& menu);
    // Runs a command id of the header menus on the menu target: 1989 to 2152, and from
    // treeGridHeader::firstModelMenuId on the model's own entries. Other ids do nothing.
    void handleMenuSelection(long id);
    // A menu id arriving as a command event: the open-popup mark goes, the id runs, the
    // model hears the menu closed. Other ids are the widget's.
    void on_commandEvent(long id) override;
    // The menu target and which menu it belongs to.
    unsigned getMenuTarget() const { return menuTarget; }
    bool checkRowMenu() const { return rowMenu; }
    void setMenuTarget(unsigned target, bool row)
    {
        menuTarget = target;
        rowMenu = row;
    }

    // ---- state --------------------------------------------------------------------------------
    int getScrollOffset() const { return scrollOffset; }
    treeGridHeader::scheduled_operation getScheduledOperation() const { return scheduledOperation; }
    unsigned getScheduledTarget() const { return scheduledTarget; }
    bool checkSortMarkHovered() const { return sortMarkHovered; }
    bool checkExpanderMarkHovered() const { return expanderMarkHovered; }
    bool checkRightDragStarted() const { return rightDragStarted; }

    // Pixel size of the glyph of predefined bitmap 207; the sort and the expander mark each
    // own a square of 2 x markSize at the right end of a cell.
    const int markSize;

protected:
    // The data row at a position of the row order; totalRowCount when out of range.
    unsigned dataRowOfTotalRow(unsigned totalRow) const;
    // The position in the row order of a visible row, also outside the visible-row window;
    // totalRowCount when it is not a visible row.
    unsigned totalRowOfVisibleRow(unsigned visibleRow);
    // Sets the header font and the header text colour for labels.
    void selectLabelFont(wxTreeGridDrawContext& dc);

    wxTreeGridVirtual& model;
    // Effective column (column menu) or visible row (row menu) of the open context menu.
    uint32_t menuTarget = 0;
    // Pixels by which the content is scrolled along the header's axis.
    int32_t scrollOffset = 0;
    // The click that set the anchor extended a selection (Shift or Ctrl).
    bool extendMode = false;
    // Effective column or visible row of the last selecting click.
    uint32_t anchor = treeGridHeader::none;
    // Data row of the anchor (row selection only).
    uint32_t anchorDataRow = treeGridHeader::none;
    treeGridHeader::scheduled_operation scheduledOperation = treeGridHeader::scheduled_none;
    bool scheduledExclusive = false;
    // Total column or data row of the scheduled operation.
    uint32_t scheduledTarget = treeGridHeader::none;
    bool sortMarkHovered = false;
    bool expanderMarkHovered = false;
    // Effective column and total column of the hovered mark.
    int32_t hoveredCell = 0;
    uint32_t hoveredTotalCol = 0;
    // Pointer position of the last press, for the drag thresholds.
    int32_t dragStartX = 0;
    int32_t dragStartY = 0;
    // The right button went down in the column header with menuOnButtonRelease on, and a
    // drag-and-drop started during that press.
    bool rightButtonPressed = false;
    bool rightDragStarted = false;
    // The open context menu is the row menu.
    bool rowMenu = false;
    // The model column of the column menu's target.
    uint32_t menuTotalColumn = 0;
};
