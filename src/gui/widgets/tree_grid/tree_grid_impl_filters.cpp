// The tree-grid widget: filter rules and suppressed rows. wxTreeGridRowFiltering does the
// work on the geometry; this adds sorting, the filter dialog, scroll bars and repaints.
#include <memory>

#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_filter_dialog.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "gui/widgets/tree_grid/tree_grid_row_filtering.h"

wxTreeGridRowFiltering wxTreeGridImpl::rowFiltering()
{
    return wxTreeGridRowFiltering(model, *this);
}

void wxTreeGridImpl::rowsShownChanged()
{
    updateScrollbars();
    redraw(true, true);
}

// ---- rules ----------------------------------------------------------------------------------

bool wxTreeGridImpl::addFilterRule(unsigned column, const qv3::cQvString& text)
{
    if (!rowFiltering().addFilterRule(column, text)) {
        return false;
    }
    rowsShownChanged();
    return true;
}

bool wxTreeGridImpl::addFilterRule(unsigned column, const std::vector<double>& bounds)
{
    if (!rowFiltering().addFilterRule(column, bounds)) {
        return false;
    }
    rowsShownChanged();
    return true;
}

void wxTreeGridImpl::clearAllFilters()
{
    if (getNbOfColsWithFilterRules() == 0) {
        return;
    }
    clearFilterRules();
    filterRulesChanged();
    redraw(true, true);
}

void wxTreeGridImpl::updateFilterRuleSizes()
{
    if (!filteringEnabled) {
        wxTreeGridFilters::clear();
        return;
    }
    if (shownRows.size() != totalRowCount) {
        filterRulesChanged();
    }
}

void wxTreeGridImpl::filterRulesChanged()
{
    if (!filteringEnabled) {
        return;
    }
    rowFiltering().filterRulesChanged();
    rowsShownChanged();
}

void wxTreeGridImpl::filterRulesChangedUpdateRowArray(std::vector<unsigned>& counts)
{
    rowFiltering().filterRulesChangedUpdateRowArray(counts);
}

void wxTreeGridImpl::filterRulesChangedHandleExpanders(const std::vector<unsigned>& counts)
{
    rowFiltering().filterRulesChangedHandleExpanders(counts);
}

void wxTreeGridImpl::treeGridInternalClearColFilters(unsigned column)
{
    if (!checkIfColHasActiveFilters(column)) {
        return;
    }
    clearFilterRules(column);
    filterRulesChanged();
    redraw(true, true);
}

void wxTreeGridImpl::treeGridInternalUpdateFilterRules()
{
    filterRulesChanged();
}

void wxTreeGridImpl::treeGridInternalShowFilterDialog(int column)
{
    model.treeGridVirtualPopupMenuShown(true);
    const std::weak_ptr<char> alive = getLifeToken();
    auto* dialog = new wxTreeGridFilterDialog(this, *this, model, column);
    static_cast<void>(showGenericDialogModal(dialog));  // always true: it ran and is gone
    if (alive.expired()) {
        return;
    }
    model.treeGridVirtualPopupMenuShown(false);
}

// ---- suppressed rows ------------------------------------------------------------------------

void wxTreeGridImpl::suppressSelectedRows()
{
    wxTreeGridRowFiltering filtering = rowFiltering();
    filtering.suppressSelectedRows();
    sort();
    if (automaticExpanders) {
        createExpanders();
    }
    filtering.recountDisplayedRows();
    updateScrollbars();
    treeGridInternalRowSelectionCleared();
    redraw(true, false);
}

void wxTreeGridImpl::treeGridInternalSuppressSelectedRows()
{
    suppressSelectedRows();
}

void wxTreeGridImpl::treeGridInternalShowAllSuppressedRows()
{
    wxTreeGridRowFiltering filtering = rowFiltering();
    filtering.showAllSuppressedRows();
    redraw(true, true);
    if (automaticExpanders) {
        createExpanders();
    }
    filtering.recountDisplayedRows();
    updateScrollbars();
    treeGridInternalRowSelectionCleared();
    redraw(true, false);
}
