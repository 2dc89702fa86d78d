// cRecordingGeometry: a tree-grid geometry without a grid for tests and benchmarks. Every
// treeGridInternal call is recorded by name; none does anything else.
#pragma once

#include <string>
#include <vector>

#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "gui/widgets/tree_grid/tree_grid_geometry.h"

namespace qvTreeGridTest
{

class cRecordingGeometry : public wxTreeGridGeometry
{
public:
    using wxTreeGridGeometry::wxTreeGridGeometry;

    // Names of the internal calls received, in order.
    std::vector<std::string> internalCalls;

    unsigned countOf(const std::string& operation) const
    {
        unsigned count = 0;
        for (const std::string& call : internalCalls) {
            count += call == operation ? 1 : 0;
        }
        return count;
    }

    void treeGridInternalClearColResizeLine() override { note(__func__); }
    void treeGridInternalDrawColResizeLine(int) override { note(__func__); }
    void treeGridInternalMoveColumns(unsigned, unsigned) override { note(__func__); }
    void treeGridInternalMoveRows(unsigned, unsigned) override { note(__func__); }
    void treeGridInternalHideColumn(unsigned) override { note(__func__); }
    void treeGridInternalShowAllColumns() override { note(__func__); }
    void treeGridInternalRestoreColumnOrder() override { note(__func__); }
    void treeGridInternalProcessRowMouseWheel(int) override { note(__func__); }
    void treeGridInternalProcessColMouseWheel(int) override { note(__func__); }
    void treeGridInternalRedrawRows() override { note(__func__); }
    void treeGridInternalRedrawCols() override { note(__func__); }
    void treeGridInternalRedrawAll() override { note(__func__); }
    void treeGridInternalRedrawData() override { note(__func__); }
    bool treeGridInternalDetectColResizeAttempt(int, int&) override { return note(__func__); }
    void treeGridInternalRedrawRowColIfNecessary(int, int) override { note(__func__); }
    void treeGridInternalFindText(unsigned) override { note(__func__); }
    bool treeGridInternalCheckColCanBeRemoved(unsigned) override { return note(__func__); }
    bool treeGridInternalCheckRemovableColsSelected() override { return note(__func__); }
    void treeGridInternalRemoveColumn(unsigned, bool) override { note(__func__); }
    void treeGridInternalRemoveSelectedColumns(bool) override { note(__func__); }
    void treeGridInternalAppendMenuItemsToColMenu(unsigned, qv3::cQvMenuEntry&, unsigned) override
    {
        note(__func__);
    }
    void treeGridInternalAppendMenuItemsToRowMenu(unsigned, qv3::cQvMenuEntry&, unsigned) override
    {
        note(__func__);
    }
    void treeGridInternalResizeColumn(int, int) override { note(__func__); }
    void treeGridInternalInverseSorting(int) override { note(__func__); }
    void treeGridInternalReSort(int) override { note(__func__); }
    void treeGridInternalReSortLow() override { note(__func__); }
    void treeGridInternalReSortHigh() override { note(__func__); }
    void treeGridInternalShowAllSuppressedRows() override { note(__func__); }
    void treeGridInternalSuppressSelectedRows() override { note(__func__); }
    bool treeGridInternalCheckIfColCanBeMoved(unsigned, unsigned, bool&, bool&) override
    {
        return note(__func__);
    }
    bool treeGridInternalCheckIfRowCanBeMoved(unsigned, bool&, bool&) override
    {
        return note(__func__);
    }
    void treeGridInternalCollapseEffectiveColumn(unsigned) override { note(__func__); }
    void treeGridInternalExpandEffectiveColumn(unsigned) override { note(__func__); }
    void treeGridInternalMouseActivityDetected() override { note(__func__); }
    bool treeGridInternalHitTest(int, int, unsigned&, unsigned&, unsigned&,
                                 unsigned&) const override
    {
        return false;
    }
    void treeGridInternalInverseRowCol() override { note(__func__); }
    void treeGridInternalRowSelectionCleared() override { note(__func__); }
    void treeGridInternalColSelectionCleared() override { note(__func__); }
    void treeGridInternalCellSelectionCleared() override { note(__func__); }
    void treeGridInternalShowFilterDialog(int) override { note(__func__); }
    void treeGridInternalClearColFilters(unsigned) override { note(__func__); }
    void treeGridInternalUpdateFilterRules() override { note(__func__); }
    bool treeGridInternalExpanding(unsigned, bool) override { return note(__func__); }

private:
    bool note(const char* operation)
    {
        internalCalls.emplace_back(operation);
        return false;
    }
};

}  // namespace qvTreeGridTest
