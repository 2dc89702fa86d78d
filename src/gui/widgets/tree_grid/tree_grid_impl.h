// wxTreeGridImpl: the tree-grid widget: one GTK-bound widget holding the display state
// (its geometry base) and its sub-windows, bound to a wxTreeGridVirtual model.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/tree_grid/tree_grid_export.h"
#include "gui/widgets/tree_grid/tree_grid_geometry.h"
#include "gui/widgets/tree_grid/tree_grid_row_filtering.h"
#include "gui/widgets/tree_grid/tree_grid_row_ordering.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

class wxTreeGridCornerHeader;
class wxTreeGridColHeader;
class wxTreeGridRowHeader;
class wxTreeGridDataWindowImpl;

// The owner constructs it with its model (which must outlive the grid) and calls
// dataChanged after every change of the model's data. Only the grid calls the model; the
// sub-windows drive the grid through the treeGridInternal operations of the geometry.
// Indices at or beyond the counts are ignored (no effect, false, or -1 where a row is
// returned). GUI thread only.
class wxTreeGridImpl : public gtkQvWidget, public wxTreeGridGeometry
{
public:
    wxTreeGridImpl(gtkQvWidget* parent, wxTreeGridVirtual& model, int x, int y, int width,
                   int height);
    ~wxTreeGridImpl() override;

    // ---- construction, layout, data changes ----------------------------------------------
    void create(int x, int y, int width, int height);
    // Geometry defaults with the theme's default font; the model and data stay. Follow it
    // with dataChanged.
    void setDefaults();
    // Font of the grid and its headers (empty: the theme's default); takes effect with
    // the next configurationChanged or dataChanged.
    void setFont(const std::string& description);
    void resizeWindows();
    // Requests repaints: always the data window; with rows the corner and row header, with
    // cols the corner and column header (exchanged while the view is swapped).
    void redraw(bool rows, bool cols);
    // Re-reads counts, labels, types and widths and re-applies sorting, expanders and
    // filters.
    void dataChanged(bool expanderMode, bool resetRowOrder);
    // Labels and widths again (after a font change), without re-reading the counts.
    void configurationChanged();
    // Busy watch and disabled sub-windows.
    void setBusy(bool busy);
    void resetCursor();

    // ---- labels and widths ----------------------------------------------------------------
    void setColLabelsAndType(unsigned first, unsigned end);
    void updateHeaderAndColWidth(unsigned first, unsigned end);
    // True when a width changed.
    bool updateColWidth(unsigned first, unsigned end);
    int getSwappedViewColWidth() const { return swappedViewColWidth; }

    // ---- columns (display operations; model columns or display positions) ------------------
    // Each ignores a model column at or beyond the column count.
    void hideTotalColumn(unsigned column);
    // Appends the column to the shown ones; the rows are sorted again when it is a sort key.
    void showTotalColumn(unsigned column);
    void removeTotalColumn(unsigned column);
    // Moves the column to the display position of the target column (both shown).
    void moveTotalColumn(unsigned column, unsigned target);
    // New model columns (the model holds them already) shown before the given one.
    void insertTotalColumn(unsigned column, unsigned count);
    void insertEffectiveColumn(unsigned position, unsigned count);
    void moveColumnsImpl(unsigned from, unsigned to);
    void restoreColumnOrderImpl();
    // The common tail of moving and restoring: sorting, expanders from display position
    // first on rebuilt with the recorded states (per model column), repaints.
    void reorderColumns(unsigned first, const std::vector<bool>& expanded);
    // The counts and widths again after the view was swapped.
    void dataChangedRowColInversion();
    void inverseRowCol() { treeGridInternalInverseRowCol(); }

    // ---- sorting (wxTreeGridRowOrdering does the work; no repaint unless said) ------------
    void sort();
    void singleColSort(int column);
    // Every column unsorted, data-row order, repaint.
    void unsort();
    // Every column to 36 and the row-header state to 0; no sorting, no repaint.
    void resetAllSortIndicators();
    void resetAllOtherSortIndicators(unsigned column);
    bool getVectorsForSimplifiedSorting(std::vector<unsigned>& counts,
                                        std::vector<unsigned>& strides, std::vector<bool>& reversed,
                                        std::vector<unsigned>& effectiveIndices,
                                        std::vector<bool>& needsValueSort);
    bool preformSimplifiedSorting();
    void inverseSortingNoExpanders(unsigned column);
    // False, with nothing changed, when the expanders do not follow the runs.
    bool inverseSortingWithExpanders(unsigned column);
    void sortLow();
    void sortHigh();

    // ---- expanders ----------------------------------------------------------------------------
    // Automatic expanders anew in the model's default state; then the filters again.
    void createExpanders();
    // From display position start on anew (states per model column); left of it the states
    // stay.
    void createExpandersPartial(unsigned start, const std::vector<bool>& states);
    void computeArrayTotalColShouldBeExpanded(std::vector<bool>& states, unsigned start);
    // Expand and collapse; each does nothing without a data window or for an index out of
    // range. Only the ByUser forms ask the model (treeGridVirtualExpanding), which may veto
    // when modelCanVetoExpanding is on.
    void expandNoRefresh(unsigned index, bool expand);
    void expand(unsigned index);
    void expandedBySoftware(unsigned index);
    void expandedByUser(unsigned index);
    void expanderActivatedByUser(unsigned index);
    // The expander and every record of its group.
    void expandRecursive(unsigned index, bool expand);
    void treeGridInternalCollapseOrExpandEffectiveColumn(unsigned column, bool expand);

    // ---- filters and suppressed rows (wxTreeGridRowFiltering does the work) --------------
    // Hides the rows whose cell of the model column shows text; the column's number rule
    // goes. False, nothing changed, when the model refuses filters for the column or the
    // text is hidden already.
    bool addFilterRule(unsigned column, const qv3::cQvString& text);
    // The number rule of a number column ([a, b]) or complex column ([a, b, c, d]); a
    // reversed pair hides the values between. The column's hidden texts stay. False,
    // nothing changed, when refused or when the count does not fit the column type.
    bool addFilterRule(unsigned column, const std::vector<double>& bounds);
    // Every rule removed and applied; nothing, not even a repaint, when there is none.
    void clearAllFilters();
    // With filtering off the rules go; otherwise they are applied again when the shown bits
    // do not match the number of data rows.
    void updateFilterRuleSizes();
    // Applies the filter rules again to every row: the shown bits, the expanders' shown
    // flags and hidden counts, and the number of displayed rows. Nothing while filtering is
    // off.
    void filterRulesChanged();
    void filterRulesChangedUpdateRowArray(std::vector<unsigned>& counts);
    void filterRulesChangedHandleExpanders(const std::vector<unsigned>& counts);
    // The selected rows leave the display (behind the unsuppressed ones); the others are
    // sorted again.
    void suppressSelectedRows();

    // ---- export and find --------------------------------------------------------------------
    // Writes what the grid shows (wxTreeGridExport): the shown or the selected columns, the
    // unsuppressed rows that pass the filters, in display order, as separated text or HTML.
    // False, nothing written, when a column is hidden or the sizes disagree; false as well
    // when the stream failed.
    bool exportColumns(std::ostream& out, bool selectedColumnsOnly, bool honourExpanders,
                       TreeGridExportFormatType format, bool decimalComma,
                       const std::string& separator, const std::string& quote, double xMin,
                       double xMax) const;
    void exportColumnsHeader(std::ostream& out, bool selectedColumnsOnly, bool honourExpanders,
                             TreeGridExportFormatType format, const std::string& separator,
                             const std::string& quote, double xMin, double xMax,
                             std::vector<unsigned>& rows) const;
    void exportColumnsComputeUsedRowIndices(bool selectedColumnsOnly, bool honourExpanders,
                                            double xMin, double xMax, bool& anyRowLabel,
                                            std::vector<unsigned>& rows) const;
    unsigned exportColumnsComputeNumberOfVisibleDataColumns(bool selectedColumnsOnly,
                                                            bool honourExpanders, double xMin,
                                                            double xMax, bool& anyLabel,
                                                            std::vector<unsigned>& rows) const;
    // The modal find dialog on the display position's column.
    void showFindTextDialog(unsigned effectiveColumn);

    // ---- forwarders to the data window -----------------------------------------------------
    void raiseTreeGridScrollbars();
    void hideTextEditor();
    void showTextEditor(unsigned column, unsigned row);
    void ensureVisible(unsigned row);
    void removeScrollBars(bool horizontal, bool vertical);
    void updateScrollbars();
    void scroll(int dx, int dy);
    void scrollPage(int pages);
    void scrollPageX(int pages);
    void setAbsoluteScrollPosition(int x, int y);
    void setDataWindowViewStart(int x, int y);
    void getAbsoluteScrollPosition(int& x, int& y) const;
    void getDataWindowViewStart(int& x, int& y) const;
    void getDataWindowClientSize(int& w, int& h) const;
    void getDataWindowMinimumSize(int& w, int& h) const;
    void getDataWindowExpectedClientSize(int& w, int& h);
    int getLastSelectedDataRow() const;

    // ---- queries ----------------------------------------------------------------------------
    unsigned getFirstVisibleRow() const;
    bool checkIsVisible(unsigned row) const;
    int countSelectedRows() const;
    bool checkAllColumnsAreSelected() const;

    // ---- selection by the owner (model indices) ---------------------------------------------
    // With clearFirst the whole selection goes first; a column already selected or out of
    // range makes no call. No redraw.
    void selectCol(unsigned column, bool clearFirst);
    // As selectCol, with a redraw; the data window takes the row as its last selected one.
    void selectRow(unsigned row, bool clearFirst);
    // clearAll: the whole selection goes silently and nothing else happens.
    void deselectRow(unsigned row, bool clearAll);
    // Columns, rows and cells, without notification.
    void clearSelection();
    void selectAllColumns();
    // After a column header press: with exclusive the rows and cells go; the model hears the
    // column at that display position selected or deselected by its mark.
    void treeGridInternalColumnWasSelected(unsigned position, bool exclusive);
    // The model row and column under the pointer; below the rows the row is the number of
    // non-suppressed rows. False when the pointer is not over the grid's cells.
    bool hitTest(unsigned& row, unsigned& column);

    wxTreeGridVirtual& getModel() { return model; }
    wxTreeGridCornerHeader* getCornerHeader() const { return cornerHeader; }
    wxTreeGridColHeader* getColHeader() const { return colHeader; }
    wxTreeGridRowHeader* getRowHeader() const { return rowHeader; }
    wxTreeGridDataWindowImpl* getDataWindow() const { return dataWindow; }

    // ---- events -----------------------------------------------------------------------------
    void on_show() override;
    void on_size(int width, int height) override;
    bool on_keyDown(qvSystemSettings::key_code_type key, const std::string& text) override;
    bool on_keyUp(qvSystemSettings::key_code_type key, const std::string& text, bool flag) override;

    // ---- the internal interface of the sub-windows ------------------------------------------
    void treeGridInternalClearColResizeLine() override;
    void treeGridInternalDrawColResizeLine(int x) override;
    void treeGridInternalResizeColumn(int column, int delta) override;
    void treeGridInternalMoveColumns(unsigned from, unsigned to) override;
    void treeGridInternalMoveRows(unsigned from, unsigned to) override;
    void treeGridInternalHideColumn(unsigned position) override;
    void treeGridInternalShowAllColumns() override;
    void treeGridInternalRestoreColumnOrder() override;
    void treeGridInternalInverseSorting(int column) override;
    void treeGridInternalReSort(int column) override;
    void treeGridInternalReSortLow() override;
    void treeGridInternalReSortHigh() override;
    void treeGridInternalProcessRowMouseWheel(int steps) override;
    void treeGridInternalProcessColMouseWheel(int steps) override;
    void treeGridInternalShowAllSuppressedRows() override;
    void treeGridInternalSuppressSelectedRows() override;
    void treeGridInternalRedrawRows() override;
    void treeGridInternalRedrawCols() override;
    void treeGridInternalRedrawAll() override;
    void treeGridInternalRedrawData() override;
    bool treeGridInternalDetectColResizeAttempt(int x, int& column) override;
    void treeGridInternalRedrawRowColIfNecessary(int x, int y) override;
    void treeGridInternalFindText(unsigned column) override;
    bool treeGridInternalCheckColCanBeRemoved(unsigned position) override;
    void treeGridInternalRemoveColumn(unsigned position, bool refresh) override;
    bool treeGridInternalCheckRemovableColsSelected() override;
    void treeGridInternalRemoveSelectedColumns(bool refresh) override;
    void treeGridInternalAppendMenuItemsToColMenu(unsigned position, qv3::cQvMenuEntry& menu,
                                                  unsigned firstId) override;
    void treeGridInternalAppendMenuItemsToRowMenu(unsigned row, qv3::cQvMenuEntry& menu,
                                                  unsigned firstId) override;
    bool treeGridInternalCheckIfColCanBeMoved(unsigned column, unsigned position,
                                              bool& towardsStart, bool& towardsEnd) override;
    bool treeGridInternalCheckIfRowCanBeMoved(unsigned row, bool& up, bool& down) override;
    void treeGridInternalCollapseEffectiveColumn(unsigned column) override;
    void treeGridInternalExpandEffectiveColumn(unsigned column) override;
    void treeGridInternalMouseActivityDetected() override;
    bool treeGridInternalHitTest(int x, int y, unsigned& rowPosition, unsigned& displayedRow,
                                 unsigned& modelColumn, unsigned& columnPosition) const override;
    void treeGridInternalInverseRowCol() override;
    void treeGridInternalRowSelectionCleared() override;
    void treeGridInternalColSelectionCleared() override;
    void treeGridInternalCellSelectionCleared() override;
    void treeGridInternalShowFilterDialog(int column) override;
    void treeGridInternalClearColFilters(unsigned column) override;
    void treeGridInternalUpdateFilterRules() override;
    bool treeGridInternalExpanding(unsigned expander, bool expand) override;

private:
    wxTreeGridRowOrdering rowOrdering();
    wxTreeGridRowFiltering rowFiltering();
    wxTreeGridExport exporter() const;
    // After the shown rows changed: scroll bars and a repaint of rows and columns.
    void rowsShownChanged();
    // Model-built expanders follow the row order the model made: whole-grid sorting would
    // move rows out of them.
    bool checkModelBuiltExpanders() const { return hasExpanders && !automaticExpanders; }
    // After automatic expanders were rebuilt: the filters again when rules exist.
    void expandersRebuilt();
    // After the rows were sorted: automatic expanders anew, then the filter rules applied
    // once.
    void regroupAndFilter();
    // The total permuted row of a displayed row, by the walk when it is outside the window.
    unsigned totalRowOfDisplayedRow(unsigned displayedRow) const;
    int measureText(const std::string& text);
    void computeRowHeaderWidth();

    wxTreeGridVirtual& model;
    wxTreeGridCornerHeader* cornerHeader = nullptr;
    wxTreeGridColHeader* colHeader = nullptr;
    wxTreeGridRowHeader* rowHeader = nullptr;
    wxTreeGridDataWindowImpl* dataWindow = nullptr;
    // The common column width of the swapped view has been computed.
    bool swappedViewWidthComputed = false;
    int swappedViewColWidth = 70;
    // The column widths of the normal view while the view is swapped.
    std::vector<int32_t> normalViewColWidths;
    // The theme colours are taken on the first show.
    bool coloursPending = true;
};
