// wxTreeGridRowHeader: the column of row labels left of the tree grid's data area: numbers
// or model labels with bitmaps and indentation, row selection by presses, drag-and-drop,
// resizing of its own width, the row menu, tool tips and hit tests; in the swapped view one
// cell per shown column with the column logic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tree_grid/tree_grid_header.h"

// Created, placed and scrolled (vertically, with the data area) by the grid. The row under a
// pointer y is (y + scroll offset) / row height, a visible row (inverted: an effective
// column). GUI thread only.
class wxTreeGridRowHeader : public wxTreeGridHeader
{
public:
    wxTreeGridRowHeader(gtkQvWidget* parent, wxTreeGridVirtual& model,
                        wxTreeGridGeometry& geometry);
    ~wxTreeGridRowHeader() override;

    // ---- used by the grid ---------------------------------------------------------------------
    // The rectangle of the whole grid area; the header takes the strip below the column
    // header, at most the row-header width wide; hidden when it is empty.
    void resize(int x, int y, int w, int h);
    void redraw();
    // Stores a new vertical scroll position and repaints.
    void redrawIfNecessary(int scrollY);
    // Where labels start: the label margin, at most a third of the row-header width.
    int getLabelX() const;
    // The resize line of a column or row-header border dragged within the header's width.
    void drawRowWindowColResizeLine(int x);
    void clearRowWindowColResizeLine();
    // x and y in the grid's coordinates; true when a cell is hit. The column answers are the
    // counts (none) for a row, the row answers the counts for a column (inverted).
    bool hitTest(int x, int y, unsigned& totalRow, unsigned& visibleRow, unsigned& totalCol,
                 unsigned& effectiveCol);

    // ---- events -------------------------------------------------------------------------------
    void on_display() override;
    void on_leave() override;
    void on_motion(int x, int y) override;
    bool on_mouseWheel(int delta) override;
    void on_leftDown(int x, int y) override;
    void on_doubleLeftDown(int x, int y) override;
    void on_leftUp(int x, int y) override;
    void on_rightDown(int x, int y) override;
    void toolTipOff() override;

    // Paints the header; true when at least one data cell was drawn.
    bool paintTheRest(wxTreeGridDrawContext& dc);
    void processLeftDownEvent(int x, int y, bool shift, bool ctrl);
    // The tool tip of the tool-tip row; false when none is shown.
    bool getToolTipText(std::string& text);
    // The text the widget shows as its tool tip now.
    using gtkQvWidget::getToolTipText;

    // ---- state --------------------------------------------------------------------------------
    bool checkResizeArmed() const { return resizeArmed; }
    bool checkResizing() const { return resizing; }
    bool checkMoving() const { return moving; }
    int getResizeLineX() const { return resizeLineX; }
    int getFirstShownRow() const { return firstShownRow; }
    int getLabelMargin() const { return labelMargin; }
    const std::vector<bool>& getTruncatedLabels() const { return truncatedLabels; }

private:
    // The row (inverted: effective column) under a pointer y of the header.
    unsigned rowUnder(int y) const;
    void computeFirstShownRow();
    void paintRows(wxTreeGridDrawContext& dc, int h, int firstTop, int baseline, int labelX,
                   bool& dataCellDrawn);
    void paintInverted(wxTreeGridDrawContext& dc, int w, int h, int firstTop, int baseline,
                       int labelX);
    // Ends resizing, arming and moving: default cursor, resize line cleared.
    void endModes();

    bool resizeArmed = false;
    bool resizing = false;
    // x of the resize line drawn in this header; -1 none.
    int32_t resizeLineX = -1;
    // Scroll offset / row height: the cell at the top.
    int32_t firstShownRow = 0;
    // Swapped view: a column is being dragged to a new position.
    bool moving = false;
    uint32_t moveSource = 0;
    uint32_t moveTarget = 0;
    // Pointer y of the press and now.
    int32_t moveStartY = 0;
    int32_t moveCurrentY = 0;
    // Row (inverted: column) under the pointer at the last motion; all ones after the tool
    // tip went off.
    uint32_t toolTipRow = treeGridHeader::none;
    // One flag per data cell painted by the last paint, from the top: the label did not fit.
    std::vector<bool> truncatedLabels;
    // Left margin of row labels: 20 until the first paint that draws a data cell, 3 after.
    int32_t labelMargin = 20;
};
