// wxTreeGridDataWindowImpl: the cell area of the tree grid: placing, scrolling, painting,
// pointer tracking, tool tips, context menu, expander toggling, selection by mouse and the
// in-place editor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/tree_grid/qv_scrolled_widget.h"
#include "gui/widgets/tree_grid/tree_grid_element.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

class gtkQvBitmap;
class gtkQvEditedText;
class wxTreeGridVirtual;

namespace treeGridDataWindow
{

// The deselection a press schedules for the left-button release; the values are those the
// selection rules name.
enum scheduled_operation : int
{
    scheduled_none = 0,
    scheduled_clear_all_cells = 1,  // clear everything, then ElementDeselected(.., true)
    scheduled_deselect_cell = 3,    // one cell, then ElementDeselected(.., false)
    scheduled_deselect_row = 4,     // one row, then RowDeselected(.., false)
    scheduled_clear_all_rows = 5,   // clear everything, then RowDeselected(.., true)
};

// Command id the in-place editor posts when it loses the focus.
constexpr long commandEditorLostFocus = 2014;
// Command id of entry 0 of an enumeration popup; entry i has this id + i.
constexpr long commandFirstMenuEntry = 12015;

}  // namespace treeGridDataWindow

// Created by the grid (wxTreeGridImpl) as its child, with the model and the grid's
// geometry; owns nothing but interaction state: counts, orders, widths, selections,
// options and colours are read from the geometry at every use and the cells from the model
// at every paint. Mouse coordinates are content coordinates (window plus view start).
// Indices from outside are checked against their counts; an index out of range makes an
// operation do nothing. GUI thread only.
class wxTreeGridDataWindowImpl : public cQvScrolledWidget<gtkQvWidget>, public wxTreeGridElementBase
{
public:
    // No row, column or cell.
    static constexpr unsigned none = static_cast<unsigned>(-1);

    wxTreeGridDataWindowImpl(gtkQvWidget* parent, wxTreeGridVirtual& model,
                             wxTreeGridGeometry& geometry);
    ~wxTreeGridDataWindowImpl() override;

    // ---- operations of the grid -----------------------------------------------------------
    // Forgets the hovered expander.
    void setDefaults();
    void redraw();
    // The rectangle of the whole grid area: the data window takes the part right of the
    // row header and below the column header, hidden when that part is empty.
    void resize(int x, int y, int width, int height);
    // Content size from the geometry as the minimum size (from which the layout derives
    // the scroll range), with the last column stretched when asked; the form without
    // arguments uses the widget's size and lays out again when the minimum size changed.
    void updateScrollbars();
    void updateScrollbars(int width, int height);
    void updateScrollbarsAndLayout(int width, int height);
    // With stretchLastColumn: the last displayed column takes the room the content leaves
    // in availableWidth, never narrowed below 100 pixels by it (the model may fix its
    // width); contentWidth follows.
    void adjustLastColWidth(int availableWidth, int64_t& contentWidth);
    void removeScrollBars(bool horizontal, bool vertical);
    // Steps of the bars (20 pixels).
    void scroll(int stepsX, int stepsY);
    // n client heights; 100000 to the bottom, -10000 to the top.
    void scrollPage(int n);
    void scrollPageX(int n);
    // Wheel turns over the row (column) header: one step, up (left) for a positive delta.
    void processRowMouseWheel(int delta);
    void processColMouseWheel(int delta);
    // Scrolls so that the data row is the third line of the view, opening the collapsed
    // expanders that hold it; a row that is not displayed (suppressed or filtered) only
    // gets its expanders opened.
    void ensureVisible(unsigned dataRow);
    // Expander toggles; an index out of range does nothing.
    void expand(unsigned index);
    void expandedBySoftware(unsigned index) { expand(index); }
    // Asks the grid (and through it the model) first.
    void expandedByUser(unsigned index);
    void expanderActivatedByUser(unsigned index);
    // Sets the state and corrects the number of displayed rows without any redraw.
    void expandNoRefresh(unsigned index, bool expanded);
    void drawDataWindowColResizeLine(int x);
    void clearDataWindowColResizeLine();
    void setLastSelectedDataRow(unsigned effectiveRow, unsigned dataRow, bool extended);
    void clearSelectionFlags();
    void clearScheduledOperations();
    // After a data change: the tool tip goes off unless the model still gives the same text.
    void checkIfToolTipIsStillOk();
    // The last selected data row, -1 as unsigned when none.
    unsigned getLastSelectedDataRow() const { return anchorDataRow; }

    // ---- the in-place editor ---------------------------------------------------------------
    // Opens the editor on the cell (model column and row) with the model's text; a password
    // cell shows invisible characters. Any other open edit is committed first.
    void showTextEditor(unsigned column, unsigned row);
    // Closes an open editor; a changed text goes to the model while its cell still exists.
    void hideTextEditor();
    // The same against counts the geometry does not hold yet (a data change): a cell at or
    // beyond them is neither read nor written.
    void hideTextEditor(unsigned columnCount, unsigned rowCount);
    // Return commits, Escape cancels while the editor is open; other keys are not taken.
    bool handleKeyDownByEditor(qvSystemSettings::key_code_type key, const std::string& text);
    bool handleKeyUpByEditor(qvSystemSettings::key_code_type key, const std::string& text);
    bool checkCellHasTextEditor(unsigned column, unsigned row) const;
    bool checkEditorIsOpen() const { return editorOpen; }
    // The cell (model column and row) of the open editor; false while none is open.
    bool getEditorCell(unsigned& column, unsigned& row) const
    {
        column = editorTotalColumn;
        row = editorDataRow;
        return editorOpen;
    }
    // Paints the edited cell's background and places the edit widget over it.
    void drawTextInEditor(wxTreeGridDrawContext& dc, int x, int y, int right);
    const gtkQvEditedText* getEditWidget() const { return editWidget; }
    // The enumeration popup of the editor cell at the pointer: entry i is texts[i] (enabled
    // unless enabled[i] is false), entry current ticked; the choice is stored as the
    // cell's integer value.
    void showPopupMenu(const std::vector<qv3::cQvString>& texts, const std::vector<bool>& enabled,
                       unsigned current);
    // Stores the popup entry of a command id (12015 + i) for the editor cell; other ids and
    // entries past the offered ones change nothing.
    void handleMenuSelection(long id);
    unsigned getMenuEntryCount() const { return menuEntryCount; }

    // ---- selection by mouse ----------------------------------------------------------------
    void processElementSelection(unsigned effectiveRow, unsigned totalRow, unsigned effectiveCol,
                                 bool shift, bool ctrl);
    void processRowSelection(unsigned effectiveRow, unsigned totalRow, bool shift, bool ctrl);
    treeGridDataWindow::scheduled_operation getScheduledOperation() const
    {
        return scheduledOperation;
    }

    // ---- pointer helpers -------------------------------------------------------------------
    // The cell under a content point: total permuted row, effective row, total column and
    // effective column, all in range; false elsewhere.
    bool hitTestCell(int x, int y, unsigned& totalRow, unsigned& effectiveRow, unsigned& totalCol,
                     unsigned& effectiveCol) const;
    // Whether content x lies on the glyph of an expander governing the cell; level is 0
    // when the cell has no expander of its column, else that expander's level + 1. Without
    // precise any point of the cell hits the candidate.
    bool expanderHitTestImpl(int x, unsigned totalRow, unsigned effectiveRow, unsigned effectiveCol,
                             bool precise, unsigned& expander, unsigned& level) const;
    bool expanderHitTest(int x, unsigned totalRow, unsigned effectiveRow, unsigned effectiveCol,
                         unsigned& expander, unsigned& level) const
    {
        return expanderHitTestImpl(x, totalRow, effectiveRow, effectiveCol, true, expander, level);
    }
    void startToolTip(unsigned totalRow, unsigned totalCol, unsigned level);
    void toolTipOff();
    void showContextMenu(int x, int y);
    void convertToScrolledCoordinates(int& x, int& y) const;
    void convertToUnscrolledCoordinates(int& x, int& y) const;
    int getResizeLineX() const { return resizeLineX; }
    bool checkExpanderHovered() const { return expanderHovered; }
    unsigned getHoveredExpander() const { return hoveredExpander; }
    bool checkResizeArmed() const { return resizeArmed; }
    bool checkResizeActive() const { return resizeActive; }
    int getResizedColumn() const { return resizedColumn; }

    // ---- painting --------------------------------------------------------------------------
    void computeUpdateRegion();
    void initDC(wxTreeGridDrawContext& dc);
    void setGridBrush(wxTreeGridDrawContext& dc, bool selected, bool enabled);
    void resetPaintFlags();
    void drawRectanglesForSelectedColumns(wxTreeGridDrawContext& dc);
    void drawSingleLevelPlainCellData(wxTreeGridDrawContext& dc, unsigned firstRow, unsigned endRow,
                                      unsigned firstCol);
    void drawSingleLevelPlainCellDataInverted(wxTreeGridDrawContext& dc, unsigned firstCol,
                                              unsigned endCol, unsigned firstRow);
    void drawSingleCellStandard(wxTreeGridDrawContext& dc, unsigned dataRow, unsigned totalCol,
                                int left, int right, int top, int indentation);
    void drawCellDataMultiLevel(wxTreeGridDrawContext& dc);
    void drawExpander(wxTreeGridDrawContext& dc, unsigned expander, unsigned line,
                      const std::vector<unsigned>& levels);
    void drawCellDataWithExpander(wxTreeGridDrawContext& dc, unsigned expander, unsigned totalRow,
                                  unsigned effectiveCol, int left, int right, int top,
                                  const std::vector<unsigned>& levels);
    void drawCellDataLine(wxTreeGridDrawContext& dc, unsigned line, unsigned totalRow,
                          const std::vector<unsigned>& levels);
    void drawSingleLevel(wxTreeGridDrawContext& dc);
    void drawSingleLevelExpanders(wxTreeGridDrawContext& dc, unsigned position, unsigned line,
                                  unsigned fromColumn);
    void drawSingleLevelExpandersTextInCollapsedLine(wxTreeGridDrawContext& dc, unsigned position);
    void drawSingleLevelExpandersBitmap(wxTreeGridDrawContext& dc, unsigned position);
    void drawExpanderBitmap(wxTreeGridDrawContext& dc, unsigned expander, int x, int y,
                            bool selected, bool customColours);
    void drawCheckBox(wxTreeGridDrawContext& dc, int x, int y, bool ticked, int right, bool enabled,
                      bool selected);
    void drawImageImpl(wxTreeGridDrawContext& dc, gtkQvBitmap* bitmap, bool selected, int x,
                       int offset, int y, int& size);
    void drawGrid(wxTreeGridDrawContext& dc);
    treeGridVirtual::data_type getColOrCellDataType(unsigned totalCol, unsigned dataRow);

    // ---- events ----------------------------------------------------------------------------
    void on_show() override;
    void on_display() override;
    void on_enter(int x, int y) override;
    void on_leave() override;
    void on_motion(int x, int y) override;
    bool on_mouseWheel(int delta) override;
    void on_leftDown(int x, int y) override;
    void on_doubleLeftDown(int x, int y) override;
    void on_leftUp(int x, int y) override;
    void on_rightDown(int x, int y) override;
    void on_rightUp(int x, int y) override;
    void on_size(int width, int height) override;
    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string& text) override;
    bool on_keyUp(qvSystemSettings::key_code_type key, const std::string& text, bool flag) override;
    // 2014 (the editor lost the focus) commits the edit; any other id but the toolkit's own
    // ends an enumeration popup, storing an entry id 12015 + i that it offered.
    void on_commandEvent(long id) override;
    void on_scrolled(int dx, int dy) override;
    void on_focusLost() override {}

private:
    // The model's view of a cell: selected by its row, its column or (cell selection) itself.
    bool checkCellSelected(unsigned dataRow, unsigned totalCol) const;
    // The data row of a total permuted row; totalRowCount when out of range.
    unsigned dataRowOf(unsigned totalRow) const;
    // Total permuted rows of effective rows first..last (both included), from the visible
    // window when it holds them, else listed by a walk.
    void collectRows(unsigned first, unsigned last, std::vector<unsigned>& rows);
    void performScheduledOperation();
    void forgetPress();
    void endBorderHover();
    void startCellDrag(bool ctrl);
    void releaseHoveredExpander();
    // The display line of a total permuted row by the walk of the visible-row window; false
    // when the row is not displayed.
    bool findDisplayLine(unsigned totalRow, unsigned& line);
    // The indentation levels of the painted columns for the plain painter.
    void fillPlainLevels();
    void drawCellText(wxTreeGridDrawContext& dc, unsigned dataRow, unsigned totalCol, int x,
                      int top, int right, bool withFont, int bitmapGap);
    void scrollToView(int x, int y);
    // What a plain click on an editable cell does by the cell's type; pending: the press
    // fell on a selected cell or row and scheduled a deselection.
    void editCellOnClick(unsigned column, unsigned row, bool pending);
    bool checkCellExists(unsigned column, unsigned row) const;

    wxTreeGridVirtual& model;

    // Column resize line across the window, -1 for none.
    int resizeLineX = -1;
    // Hover over an expander glyph.
    bool expanderHovered = false;
    unsigned hoveredExpander = 0;
    unsigned hoveredRow = 0;
    // Border resizing: the effective column whose right border is dragged, -1 the row header.
    int resizedColumn = 0;
    bool resizeArmed = false;
    bool resizeActive = false;
    // Paint context, rebuilt by every paint.
    int viewX = 0;
    int viewY = 0;
    int regionLeft = 0;
    int regionTop = 0;
    int regionRight = 0;
    int regionBottom = 0;
    int regionWidth = 0;
    int regionHeight = 0;
    unsigned firstRow = 0;
    unsigned endRow = 0;
    unsigned firstColumn = 0;
    unsigned endColumn = 0;
    // Which of the four cell brushes is set on the draw context; none: unknown.
    bool brushCache[4] = {false, false, false, false};
    // Per effective column, the indentation level the plain painters use.
    std::vector<unsigned> plainLevels;
    // Automatic expanders: per effective column the blocks open at the painted line,
    // innermost last.
    std::vector<std::vector<unsigned>> openBlocks;
    // Selection anchor.
    unsigned anchorRow = static_cast<unsigned>(-1);
    unsigned anchorColumn = static_cast<unsigned>(-1);
    unsigned anchorDataRow = static_cast<unsigned>(-1);
    unsigned anchorTotalColumn = static_cast<unsigned>(-1);
    bool anchorExtended = false;
    // Deselection for the left release.
    treeGridDataWindow::scheduled_operation scheduledOperation = treeGridDataWindow::scheduled_none;
    bool operationFlag = false;
    unsigned operationCellIndex = static_cast<unsigned>(-1);
    unsigned operationDataRow = static_cast<unsigned>(-1);
    unsigned operationTotalColumn = static_cast<unsigned>(-1);
    // In-place editor.
    bool editorOpen = false;
    unsigned editorDataRow = 0;
    unsigned editorTotalColumn = 0;
    gtkQvEditedText* editWidget = nullptr;
    // Tool tip: the cell (total permuted row, total column) and the text last set.
    unsigned toolTipRow = static_cast<unsigned>(-1);
    unsigned toolTipColumn = static_cast<unsigned>(-1);
    std::string toolTipString;
    // The last press on a cell.
    int pressX = 0;
    int pressY = 0;
    unsigned pressedRow = static_cast<unsigned>(-1);
    unsigned pressedColumn = static_cast<unsigned>(-1);
    bool rightPress = false;
    bool rightDrag = false;
    // Entries of an open enumeration popup.
    unsigned menuEntryCount = 0;
    // Measures of the data font, taken once per paint (wxTreeGridElementBase::measureFont).
    int dataFontEllipsisWidth = -1;
    int dataFontNarrowWidth = 0;
};
