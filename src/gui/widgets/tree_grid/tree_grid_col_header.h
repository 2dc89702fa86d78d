// wxTreeGridColHeader: the strip of column labels above the tree grid's data area: painting,
// column and row-header resizing by the borders, column moving, selecting and sorting by
// presses, drag-and-drop, the column menu, tool tips and hit tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tree_grid/tree_grid_header.h"

// Created, placed and scrolled (horizontally, with the data area) by the grid. Content x =
// pointer x + the scroll offset; the geometry's column start positions are content x values.
// While rows and columns are inverted it shows one cell per visible row. GUI thread only.
class wxTreeGridColHeader : public wxTreeGridHeader
{
public:
    wxTreeGridColHeader(gtkQvWidget* parent, wxTreeGridVirtual& model,
                        wxTreeGridGeometry& geometry);
    ~wxTreeGridColHeader() override;

    // ---- used by the grid ---------------------------------------------------------------------
    // The rectangle of the whole grid area; the header takes the strip right of the row
    // header, at most the column-header height high; hidden when it is empty.
    void resize(int x, int y, int w, int h);
    void redraw();
    // Stores a new horizontal scroll position and repaints.
    void redrawIfNecessary(int scrollX);
    // Ends an armed resize or a move: default cursor, the grid's resize line cleared.
    void resetCursor();
    // Whether content x lies less than 3 pixels from a column border; column is the
    // effective column whose right border it is, -1 for the row header's right border.
    bool detectColResizeAttempt(int x, int& column);
    // x and y in the grid's coordinates; true when a cell is hit. The row answers are the
    // counts (none) for a column, the column answers the counts for a row (inverted).
    bool hitTest(int x, int y, unsigned& totalRow, unsigned& visibleRow, unsigned& totalCol,
                 unsigned& effectiveCol);
    // The column (inverted: visible row) under content x: the last one whose start is less
    // than x; the number of shown cells when there is none. 0 in the single-label header.
    unsigned columnUnder(int x);

    // ---- events -------------------------------------------------------------------------------
    void on_display() override;
    void on_leave() override;
    void on_motion(int x, int y) override;
    bool on_mouseWheel(int delta) override;
    void on_leftDown(int x, int y) override;
    void on_doubleLeftDown(int x, int y) override;
    void on_leftUp(int x, int y) override;
    void on_rightDown(int x, int y) override;
    void on_rightUp(int x, int y) override;
    void toolTipOff() override;

    void paintTheRest(wxTreeGridDrawContext& dc);
    // The tool tip of the tool-tip column; false when none is shown.
    bool getToolTipText(std::string& text);
    // The text the widget shows as its tool tip now.
    using gtkQvWidget::getToolTipText;
    void handleMenu(int x, int y);

    // ---- state --------------------------------------------------------------------------------
    bool checkResizeArmed() const { return resizeArmed; }
    bool checkResizing() const { return resizing; }
    int getResizeColumn() const { return resizeColumn; }
    bool checkMoving() const { return moving; }
    unsigned getMoveSource() const { return moveSource; }
    unsigned getMoveTarget() const { return moveTarget; }
    unsigned getFirstShownColumn() const { return firstShownColumn; }
    const std::vector<bool>& getTruncatedLabels() const { return truncatedLabels; }

private:
    // Cells shown: visible rows while inverted, else shown columns.
    unsigned shownCellCount() const;
    void paintColumns(wxTreeGridDrawContext& dc, int w, int h, int baseline);
    void paintInverted(wxTreeGridDrawContext& dc, int w, int h, int baseline);
    void paintColumnCell(wxTreeGridDrawContext& dc, unsigned effectiveCol, int left, int right,
                         int h, int baseline, bool floating);
    // Ends resizing, arming and moving: default cursor, resize line cleared.
    void endModes();

    // First cell painted by the last paint; the search for the cell under the pointer starts
    // there.
    uint32_t firstShownColumn = 0;
    bool resizeArmed = false;
    bool resizing = false;
    // Effective column whose right border is dragged; -1 the row-header width.
    int32_t resizeColumn = 0;
    bool moving = false;
    uint32_t moveSource = 0;
    uint32_t moveTarget = 0;
    // Content x of the press and of the pointer now.
    int32_t moveStartX = 0;
    int32_t moveCurrentX = 0;
    uint32_t toolTipColumn = 0;
    // One flag per cell painted by the last paint, from the first shown column: the label
    // did not fit.
    std::vector<bool> truncatedLabels;
};
