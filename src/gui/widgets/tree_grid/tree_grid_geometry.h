// wxTreeGridGeometry: the display state a tree grid shares with its sub-windows: counts,
// column and row orders, selections, widths, sort marks, options, fonts, colours and the
// window of visible rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"
#include "gui/widgets/tree_grid/tree_grid_expander_handler.h"
#include "gui/widgets/tree_grid/tree_grid_filters.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

class cApplicationRoot;
class cQvSystemSettings;
class gtkApplicationRoot;

namespace qv3
{
class cQvMenuEntry;
}

namespace treeGridGeometry
{

// An expander met while the visible-row window was built and the effective row showing it.
struct wxExpanderPosition
{
    unsigned effectiveRow = 0;
    unsigned expanderIndex = 0;
};

// Bits of a sort mark: the low three for ordinary sorting, the high three for the higher
// level of level-dependent sorting. A column without any sorting holds 36.
enum sort_mark : unsigned
{
    sort_ascending = 1,
    sort_descending = 2,
    sort_unsorted = 4,
    sort_high_ascending = 8,
    sort_high_descending = 16,
    sort_high_unsorted = 32,
    sort_none = 36,
};

}  // namespace treeGridGeometry

// Words used throughout the tree grid: a total column is a model column; an effective
// column a displayed column position; a data row a model row; a total (permuted) row a
// position in the grid's row order, which rowPermutation maps to a data row (positions at
// and beyond nonSuppressedRowCount hold the suppressed rows); an effective (visible) row a
// displayed row, leaving out suppressed rows, rows hidden by filters and rows inside
// collapsed expanders.
//
// The sub-windows read the fields directly; the grid (wxTreeGridImpl) implements the
// treeGridInternal operations through which they drive it. Out-of-range indices are ignored
// by the setters and answered with a neutral value by the getters: false, totalColCount
// for columns, totalRowCount for rows. GUI thread only.
class wxTreeGridGeometry : public wxTreeGridExpanderHandler,
                           public wxTreeGridFilters,
                           public cQvGuiBase
{
public:
    // Theme colours from root's settings; sizes that depend on the screen multiplied by
    // screenScale and truncated.
    wxTreeGridGeometry(cApplicationRoot& root, double screenScale);
    // The same with the GTK root's screen scale.
    explicit wxTreeGridGeometry(gtkApplicationRoot& root);
    // Virtual: a grid deleted through its geometry is destroyed whole.
    virtual ~wxTreeGridGeometry();
    wxTreeGridGeometry(const wxTreeGridGeometry&) = delete;
    wxTreeGridGeometry& operator=(const wxTreeGridGeometry&) = delete;

    // ---- the grid's internal interface, called by the sub-windows ------------------------
    virtual void treeGridInternalClearColResizeLine() = 0;
    virtual void treeGridInternalDrawColResizeLine(int x) = 0;
    virtual void treeGridInternalMoveColumns(unsigned from, unsigned to) = 0;
    virtual void treeGridInternalMoveRows(unsigned from, unsigned to) = 0;
    virtual void treeGridInternalHideColumn(unsigned position) = 0;
    virtual void treeGridInternalShowAllColumns() = 0;
    virtual void treeGridInternalRestoreColumnOrder() = 0;
    virtual void treeGridInternalProcessRowMouseWheel(int steps) = 0;
    virtual void treeGridInternalProcessColMouseWheel(int steps) = 0;
    virtual void treeGridInternalRedrawRows() = 0;
    virtual void treeGridInternalRedrawCols() = 0;
    virtual void treeGridInternalRedrawAll() = 0;
    virtual void treeGridInternalRedrawData() = 0;
    virtual bool treeGridInternalDetectColResizeAttempt(int x, int& column) = 0;
    virtual void treeGridInternalRedrawRowColIfNecessary(int x, int y) = 0;
    virtual void treeGridInternalFindText(unsigned column) = 0;
    virtual bool treeGridInternalCheckColCanBeRemoved(unsigned position) = 0;
    virtual bool treeGridInternalCheckRemovableColsSelected() = 0;
    virtual void treeGridInternalRemoveColumn(unsigned position, bool refresh) = 0;
    virtual void treeGridInternalRemoveSelectedColumns(bool refresh) = 0;
    virtual void treeGridInternalAppendMenuItemsToColMenu(unsigned position,
                                                          qv3::cQvMenuEntry& menu,
                                                          unsigned firstId) = 0;
    virtual void treeGridInternalAppendMenuItemsToRowMenu(unsigned row, qv3::cQvMenuEntry& menu,
                                                          unsigned firstId) = 0;
    virtual void treeGridInternalResizeColumn(int column, int delta) = 0;
    virtual void treeGridInternalInverseSorting(int column) = 0;
    virtual void treeGridInternalReSort(int column) = 0;
    virtual void treeGridInternalReSortLow() = 0;
    virtual void treeGridInternalReSortHigh() = 0;
    virtual void treeGridInternalShowAllSuppressedRows() = 0;
    virtual void treeGridInternalSuppressSelectedRows() = 0;
    virtual bool treeGridInternalCheckIfColCanBeMoved(unsigned column, unsigned position,
                                                      bool& towardsStart, bool& towardsEnd) = 0;
    virtual bool treeGridInternalCheckIfRowCanBeMoved(unsigned row, bool& up, bool& down) = 0;
    virtual void treeGridInternalCollapseEffectiveColumn(unsigned column) = 0;
    virtual void treeGridInternalExpandEffectiveColumn(unsigned column) = 0;
    virtual void treeGridInternalMouseActivityDetected() = 0;
    // Grid coordinates; the row's position in the row order, its displayed row, the model
    // column and the column's display position.
    virtual bool treeGridInternalHitTest(int x, int y, unsigned& rowPosition,
                                         unsigned& displayedRow, unsigned& modelColumn,
                                         unsigned& columnPosition) const = 0;
    virtual void treeGridInternalInverseRowCol() = 0;
    virtual void treeGridInternalRowSelectionCleared() = 0;
    virtual void treeGridInternalColSelectionCleared() = 0;
    virtual void treeGridInternalCellSelectionCleared() = 0;
    virtual void treeGridInternalShowFilterDialog(int column) = 0;
    virtual void treeGridInternalClearColFilters(unsigned column) = 0;
    virtual void treeGridInternalUpdateFilterRules() = 0;
    virtual bool treeGridInternalExpanding(unsigned expander, bool expand) = 0;

    // ---- construction and settings -------------------------------------------------------
    // Every default of the fields below, the colours from the root's theme, no sort labels,
    // the filter flags off, then clearGeometry.
    void setDefaults(cApplicationRoot& root, double screenScale);
    void setDefaults(gtkApplicationRoot& root);
    // No columns, no rows, no selection, no window; the filter rules cleared.
    void clearGeometry();
    void setEnableRowHeader(bool shown);
    void setEnableColHeader(bool shown);
    // Text heights and the ascent in pixels. The header height follows the row height only
    // while the column header is shown.
    void setFont(const std::string& dataFontText, const std::string& headerFontText, int textHeight,
                 int headerTextHeight, int textAscent);
    int getHeaderFontHeight() const { return headerFontHeight; }
    // Recomputes the colours when the settings' change counter moved since the last time.
    void setColours(cQvSystemSettings& settings);
    void setColoursIfNecessary(cQvSystemSettings& settings);
    // Non-empty labels switch the low and high sort levels on.
    void enableLevelDependentSorting(std::string lowLabel, std::string highLabel);
    void setTotalColLabel(unsigned column, const qv3::cQvString& label);
    void setTotalColType(unsigned column, treeGridVirtual::data_type type);
    // The column's type; data_text for a column out of range.
    treeGridVirtual::data_type getTotalColType(unsigned column) const
    {
        return column < colTypes.size() ? colTypes[column] : treeGridVirtual::data_text;
    }

    // ---- counts and conversions ----------------------------------------------------------
    unsigned getNumberOfHiddenCols() const;
    unsigned getNumberOfSupressedRows() const;
    unsigned convertEffectiveToTotalCol(unsigned effectiveCol) const;
    // totalRowCount for a row outside the visible-row window.
    unsigned convertVisibleToTotalRow(unsigned effectiveRow) const;
    unsigned convertVisibleToDataRow(unsigned effectiveRow) const;
    // The position of the data row in the row order; totalRowCount when not found.
    unsigned getTotalRowIndex(unsigned dataRow) const;
    bool checkIfColumnsHaveBeenPermuted() const;
    unsigned getWidthOfAllActiveCells();

    // ---- row counts ----------------------------------------------------------------------
    // Capped at nonSuppressedRowCount.
    void incrementEffectiveNbOfRows(unsigned n);
    // Ignored when larger than the count.
    void decrementEffectiveNbOfRows(unsigned n);

    // ---- selections: rows, columns and cells exclude each other --------------------------
    bool getDataRowIsSelected(unsigned dataRow) const;
    bool getTotalColIsSelected(unsigned totalCol) const;
    bool checkIfRowsAreSelected() const;
    bool checkIfMoreThanOneTotalColIsSelected() const;
    void setDataRowIsSelected(unsigned dataRow, bool selected);
    void setTotalColIsSelected(unsigned totalCol, bool selected);
    // index = data row x totalColCount + total column.
    void setDataCellIsSelected(unsigned index, bool selected);
    // Each clears and reports through its callback once; nothing while nothing of the kind
    // was touched since the last clearing.
    void clearRowSelection();
    void clearColSelection();
    void clearCellSelection();
    void clearCompleteSelection();
    void selectAllColumns();

    // ---- sort marks ----------------------------------------------------------------------
    void clearSortFlags();
    void clearSortFlagsIfNecessary();
    void setTotalColIsSortedAscending(unsigned totalCol);
    void setTotalColIsSortedDescending(unsigned totalCol);
    void setTotalColIsUnsorted(unsigned totalCol);
    void setRowHeaderIsSortedAscending();
    void setRowHeaderIsSortedDescending();
    void setRowHeaderIsUnsorted();

    // ---- permutations and columns --------------------------------------------------------
    // Re-sizes every column and row structure to the new counts. The column maps stay
    // consistent: fewer columns give the identity over the shown ones (hidden ones parked
    // after them); new columns follow the last shown position.
    void dataChanged(bool automaticExpanderMode, unsigned columnCount, unsigned rowCount,
                     bool resetRowOrder);
    // Ignored unless it is a permutation of the total columns; positions below
    // effectiveColCount are shown.
    void setTotalColPermutation(const std::vector<unsigned>& permutation);
    // n new columns at total column totalCol shown at effective position effectiveCol.
    void insertColumnData(unsigned effectiveCol, unsigned totalCol, unsigned n);
    // The column totalCol shown at effectiveCol; nothing unless it is shown there.
    void removeColumnData(unsigned effectiveCol, unsigned totalCol);
    static void initPermutation(std::vector<unsigned>& permutation, unsigned n, bool restart);
    static void initPermutation(std::vector<uint64_t>& permutation, unsigned n, bool restart);
    static void initPermutationInverted(std::vector<unsigned>& permutation, unsigned n);

    // ---- column positions and the visible-row window -------------------------------------
    void setFlagEffectiveColXStartPositionNeedsUpdate();
    void setFlagEffectiveColXStartPositionNeedsUpdate(unsigned first);
    void setFlagEffectiveColXStartPositionNeedsUpdate(unsigned first, unsigned last);
    void computeEffectiveColXStartPositions();
    // Pixel position and extent of the view along the row axis.
    void updateRowIndexMapIfNecessary(int position, int extent);
    // Clamps the ranges and rebuilds the window when the row range changed.
    void updateVisibleToTotalPermutedRowIndexMap(unsigned& firstRow, unsigned& lastRow,
                                                 unsigned& firstCol, unsigned& lastCol);
    // The total rows of effective rows first .. last - 1 into rows; the window stays.
    void updateVisibleToTotalPermutedRowIndexMap(unsigned first, unsigned last,
                                                 std::vector<unsigned>& rows);
    void clearVisibleToTotalPermutedRowIndexMap();
    // The rows the walk of the visible-row window displays: unsuppressed rows that pass the
    // filters, less the rows inside collapsed expanders. One pass over the row order.
    unsigned countDisplayedRows();

    // Diagnostic prints; they print nothing.
    void verifyColPermutations() const {}
    void pcw() const {}
    void prp() const {}
    void pcols() const {}
    void pvex() const {}
    void pperm() const {}

    // ---- layout measures (pixels) --------------------------------------------------------
    int rowHeight = 25;
    int colHeaderHeight = 30;  // rowHeight + 5 while the column header is shown, else 0
    int rowHeaderWidth = 70;   // 70 while the row header is shown, else 0
    int expanderWidth = 16;    // one expander glyph and one indentation step
    int textMargin = 5;        // gap between a cell border and its text
    int textOffsetY = 7;
    int halfRowHeight = 7;
    int expanderStyle = 1;  // how expander glyphs are drawn, 0 to 4

    // ---- options -------------------------------------------------------------------------
    bool automaticExpanders = false;
    bool showGridLines = true;
    bool showColLines = true;
    bool colMenuForAllColumns = true;
    bool colMenuForFirstColumn = false;
    bool columnsCanBeMoved = true;
    bool findTextMenu = false;
    bool rowHeaderShown = true;
    bool colHeaderShown = true;
    bool leftAlignedColLabels = true;
    bool columnsCanBeHidden = false;
    bool sortingEnabled = false;
    bool lowLevelSorting = false;
    bool highLevelSorting = false;
    bool caseSensitiveSorting = true;
    bool multipleSelection = true;
    bool rowHeaderSelection = true;
    bool singleLabelColHeader = false;
    bool modelRowLabels = false;
    bool fixedColWidths = false;
    bool singleSortColumn = false;
    bool rowHeaderSorting = false;
    bool rowSuppression = true;
    bool showSortIndicators = false;
    bool sortByIndicatorClick = false;
    bool cellSelection = false;
    bool colHeaderSelection = false;
    bool columnsCanBeRemoved = false;
    bool columnOrderMenu = true;
    bool expanderMenu = false;
    bool rowsAndColsInverted = false;
    bool swapButton = false;
    bool colLabelInMenu = false;
    bool headerExpanderMarks = false;
    bool columnsCanBeResized = true;
    bool repeatGroupedValues = true;
    bool stretchLastColumn = false;
    bool editOnClick = false;
    bool truncatedTextToolTips = false;
    bool outerFrame = false;
    bool noInverseSorting = false;
    bool modelCanVetoExpanding = false;
    bool hideEditorOnDataChanged = true;
    bool menuOnButtonRelease = false;

    uint32_t firstRowNumber = 1;      // number shown for the first row
    uint32_t maxRowsForColWidth = 0;  // rows measured for column widths
    uint32_t firstSortableRow = 0;    // rows before this position are never moved by sorting
    double colDragThreshold = 0;      // pixels before a drag starts; 0: no drag
    double rowDragThreshold = 0;
    double cellDragThreshold = 0;

    // ---- columns (by total column) -------------------------------------------------------
    uint32_t totalColCount = 0;
    // By total column; by model row while rowsAndColsInverted.
    std::vector<int32_t> colWidths;
    // Display position of each total column: 0 .. effectiveColCount - 1 for the shown ones
    // and the parked positions after them for the hidden ones.
    std::vector<uint32_t> totalToEffectiveCol;
    std::vector<bool> totalColShown;
    std::vector<uint32_t> sortMarks;
    std::vector<treeGridVirtual::data_type> colTypes;
    std::vector<qv3::cQvString> colLabels;
    std::vector<bool> colSelection;
    bool colSelectionFlag = false;
    uint32_t effectiveColCount = 0;
    // x start of each effective column and a final entry with the total width; of each
    // displayed row while rowsAndColsInverted.
    std::vector<uint32_t> colXStart;
    std::vector<uint32_t> effectiveToTotalCol;

    // ---- rows ----------------------------------------------------------------------------
    uint32_t totalRowCount = 0;
    std::vector<uint32_t> rowPermutation;
    std::vector<bool> rowSelection;
    bool rowSelectionFlag = false;
    std::vector<bool> cellSelectionSet;
    bool cellSelectionFlag = false;
    uint32_t nonSuppressedRowCount = 0;
    uint32_t effectiveRowCount = 0;

    // ---- sorting, texts and fonts --------------------------------------------------------
    uint32_t rowHeaderSortState = 0;  // 0 not sorted, 1 ascending, 2 descending
    std::string lowLevelSortLabel;
    std::string highLevelSortLabel;
    std::string headerFont;
    int32_t headerFontHeight = 0;
    std::string dataFont;
    bool headersUseDataFont = false;

    // ---- colours (0xAABBGGRR) ------------------------------------------------------------
    int32_t coloursSettingsStamp = -1;  // change counter at the last computation
    unsigned textColour = 0;
    unsigned backgroundColour = 0;
    unsigned selectedTextColour = 0;
    unsigned selectedBackgroundColour = 0;
    unsigned selectedHeaderTextColour = 0;
    unsigned selectedHeaderColour = 0;
    unsigned disabledTextColour = 0;
    unsigned disabledSelectedTextColour = 0;
    unsigned gridLineColour = 0;
    unsigned headerGradientTop = 0;
    unsigned headerGradientBottom = 0;
    unsigned headerBackgroundColour = 0;
    unsigned filteredHeaderTextColour = 0;
    unsigned filteredSelectedHeaderTextColour = 0;
    unsigned borderColour = 0;

    // ---- visible-row window --------------------------------------------------------------
    uint32_t windowStartExpander = 0;
    uint32_t windowStartEffectiveRow = 0;
    uint32_t windowStartPermutedRow = 0;
    uint32_t windowFirst = 0;  // effective rows windowFirst .. windowLast - 1
    uint32_t windowLast = 0;
    std::vector<uint32_t> visibleRowMap;  // total row of each effective row of the window
    std::vector<treeGridGeometry::wxExpanderPosition> expanderPositions;

    // ---- column position bookkeeping -----------------------------------------------------
    bool colXStartOutdated = true;
    uint32_t firstOutdatedCol = 0;
    uint32_t lastOutdatedCol = 0;
    bool colXStartRecomputed = false;
    int32_t lastInvertedPos = 0;
    int32_t lastInvertedExtent = 0;

private:
    // A point of the walk over the displayed rows: the total row reached, the first
    // expander not yet passed there, the effective row and the end of the furthest open
    // block passed so far.
    struct cRowWalk
    {
        uint32_t permutedRow = 0;
        uint32_t expander = 0;
        uint32_t effectiveRow = 0;
        uint32_t openBlockEnd = 0;
    };

    // Walks on until the effective row reaches last or the non-suppressed rows end; the
    // total rows of effective rows from first on go to rows, the expanders met to
    // positions (either may be null). With checkpoints the walk records a resumable point
    // outside every expander block at least every checkpointSpacing effective rows.
    void walkDisplayedRows(cRowWalk& walk, uint32_t first, uint32_t last,
                           std::vector<uint32_t>* rows,
                           std::vector<treeGridGeometry::wxExpanderPosition>* positions,
                           bool checkpoints);
    // Where a walk to effective row first starts: the direct position without expanders
    // and filters, the expander cursor without filters, else the closest checkpoint.
    cRowWalk findWalkStart(uint32_t first);
    void clearWalkCheckpoints();

    static constexpr uint32_t checkpointSpacing = 16;
    // With filtering, resumable points of the walk in increasing effective row, and the
    // furthest point reached. Cleared with the visible-row window.
    std::vector<cRowWalk> walkCheckpoints;
    cRowWalk walkFrontier;
    bool walkFrontierExhausted = false;
};
