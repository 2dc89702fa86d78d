// wxTreeGridCornerHeader: the block at the top left of a tree grid where the row header
// meets the column header, with the swap and filter buttons and the row-header border drag.
#pragma once

#include "gui/widgets/tree_grid/tree_grid_element.h"

// Placed and sized by the grid (resizeWindows); reads the geometry at every use. GUI
// thread only.
class wxTreeGridCornerHeader : public wxTreeGridElement
{
public:
    wxTreeGridCornerHeader(gtkQvWidget* parent, wxTreeGridGeometry& geometry);
    ~wxTreeGridCornerHeader() override;

    // Takes (x, y, min(w, row-header width), min(h, column-header height)); shown when
    // both sizes are positive, else hidden.
    void resize(int x, int y, int w, int h);
    void redraw();
    // The swap button's box: x from 0 to 2u, y from H - 2u to H.
    void getInverseButtonCoordinates(int& x1, int& y1, int& x2, int& y2) const;
    // The filter button's box: right of the swap button when that is shown.
    void getFilterButtonCoordinates(int& x1, int& y1, int& x2, int& y2) const;
    // Set a button's highlight; a change repaints.
    void enableInverseButton(bool highlighted);
    void enableFilterButton(bool highlighted);
    // Ends a hover over the border: default cursor, no resize line.
    void resetCursor();

    void paintButton(wxTreeGridDrawContext& dc);
    void paintTheRest(wxTreeGridDrawContext& dc);

    void on_display() override;
    void on_enter(int x, int y) override;
    void on_leave() override;
    void on_motion(int x, int y) override;
    void on_leftDown(int x, int y) override;
    void on_leftUp(int x, int y) override;

    bool checkOverBorder() const { return overBorder; }
    bool checkResizing() const { return resizing; }
    bool checkInverseButtonHighlighted() const { return swapButtonHighlighted; }
    bool checkFilterButtonHighlighted() const { return filterButtonHighlighted; }

private:
    // The pointer is within the row-header border zone.
    bool overBorder = false;
    // A border drag is in progress.
    bool resizing = false;
    // -1: the row header.
    int resizedColumn = 0;
    bool swapButtonHighlighted = false;
    bool filterButtonHighlighted = false;

    bool swapButtonShown() const;
    bool filterButtonShown() const;
    void endBorderHover();
};
