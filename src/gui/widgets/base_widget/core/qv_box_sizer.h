// The grid layout manager: rows by columns of cells holding layout items, with margins,
// paddings, growable rows and columns and items spanning cells of a row.
// Widget toolkit core.
#pragma once

#include <vector>

#include "gui/widgets/base_widget/core/qv_box_sizer_virtual.h"
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

// One grid cell. Only `widget` moves when cells are shifted; the rest stays with the index.
class cQvBoxSizerItem
{
public:
    cQvBoxSizerVirtual* widget = nullptr;  // not owned; null = empty cell
    int cellX = 0;                         // cell position at the last layout
    int cellY = 0;
    int cellAlignment = qvSystemSettings::cell_align_fill;
    double widthWeight = 1.0;  // share of the item's minimum width this cell provides
};

// GUI thread only. Never owns its items. Out-of-range indices are ignored by setters and
// answered with null or false by getters. Cell index = row x nbOfCols + column.
class cQvBoxSizer
{
public:
    cQvBoxSizer();
    cQvBoxSizer(unsigned rows, unsigned cols);

    // Shape.
    void clear();
    void setNumberOfRowsAndCols(unsigned rows, unsigned cols);
    // Like setNumberOfRowsAndCols but keeps the computed sizes and forces the next layout.
    void rearrangeSizer(unsigned rows, unsigned cols);
    void setNumberOfCols(unsigned n);
    void setNumberOfRows(unsigned n);
    void incrementNbOfCols();
    void incrementNbOfRows();
    void removeRow(unsigned row);
    void removeCol(unsigned col);
    void copyItemsToNewVector(std::vector<cQvBoxSizerItem>& cells, unsigned rows,
                              unsigned cols) const;
    // Cell i takes the item of old cell permutation[i]; cells without a valid entry keep theirs.
    void applyPermutation(const std::vector<unsigned>& permutation);
    void removeEmptyItemsInVector();

    // Items.
    bool addManagedWidget(cQvBoxSizerVirtual* item);
    bool insertManagedWidget(unsigned index, cQvBoxSizerVirtual* item);
    bool setManagedWidget(unsigned index, cQvBoxSizerVirtual* item);
    bool detachWidget(cQvBoxSizerVirtual* item);
    cQvBoxSizerVirtual* getManagedWidget(unsigned index) const;
    cQvBoxSizerItem* getItem(unsigned row, unsigned col);
    const cQvBoxSizerItem* getItem(unsigned row, unsigned col) const;
    cQvBoxSizerItem* getItemHoldingWidget(const cQvBoxSizerVirtual* item);
    bool getPositionOfWidget(const cQvBoxSizerVirtual* item, unsigned& row, unsigned& col) const;
    bool getPositionCorrespondingToCoordinates(int x, int y, unsigned& row, unsigned& col) const;
    bool checkIfWidgetIsShown(unsigned index) const;
    unsigned getNbOfShownWidgets() const;
    bool checkIfLayoutHasBeenMessedUp() const;
    void maximizeWidget(cQvBoxSizerVirtual* item);
    void saveShownWidgets(std::vector<bool>& flags) const;
    void restoreShownWidgets(const std::vector<bool>& flags);

    // Settings.
    void setOffset(int left, int top, int right, int bottom);
    void setGrowableDefaults(bool rows, bool cols);
    void setRowIsGrowable(unsigned row, bool flag);
    void setColIsGrowable(unsigned col, bool flag);
    bool checkHasGrowableRows() const;
    bool checkHasGrowableCols() const;
    void setCellAlignment(unsigned row, unsigned col, int alignment);

    // Lays the grid out in width x height; maxWidth/maxHeight limit the total extent
    // (0 = none). False when skipped (same size, not forced) or the grid is empty.
    bool updateLayout(int width, int height, int maxWidth, int maxHeight, bool force);
    void computeMinimumSize(int& width, int& height, bool includeHidden) const;
    // Keyboard traversal over the items, row by row (reversed backwards); an item in
    // consecutive cells is asked once. True as soon as an item placed the focus.
    bool setFocusForTraversal(int& counter, bool forward, bool& found, bool flag);
    void p() const {}

    unsigned nbOfRows = 0;
    unsigned nbOfCols = 0;
    int offsetLeft = 0;
    int offsetTop = 0;
    int offsetRight = 0;
    int offsetBottom = 0;
    int lastWidth = 0;
    int lastHeight = 0;
    int usedWidth = 1;  // margins plus final column widths of the last layout
    int usedHeight = 1;
    std::vector<cQvBoxSizerItem> items;
    std::vector<bool> rowIsGrowable;
    std::vector<bool> colIsGrowable;
    std::vector<int> rowHeights;
    std::vector<int> colWidths;
    bool rowsGrowableByDefault = true;
    bool colsGrowableByDefault = true;
    bool uniformCellSize = false;  // every row as tall as the tallest, every column as wide
    unsigned maxRowPadding = 0;    // limit of the padding above and below each shown row
    unsigned maxColPadding = 0;    // limit of the padding left and right of each shown column

private:
    unsigned cellCount() const { return nbOfRows * nbOfCols; }
    void placeItem(unsigned row, unsigned col, int x, int y, int width, int height, int padX,
                   int padY);
};
