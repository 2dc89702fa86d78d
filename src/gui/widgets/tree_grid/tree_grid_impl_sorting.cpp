// The tree-grid widget: the re-sort entries of the internal interface (full, inverse, low and
// high level), the automatic expanders and expanding and collapsing. The row order and the
// expander list are computed by wxTreeGridRowOrdering; this adds the filters and repaints.
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"

wxTreeGridRowOrdering wxTreeGridImpl::rowOrdering()
{
    return wxTreeGridRowOrdering(model, *this, getApplicationRoot());
}

// ---- sorting ------------------------------------------------------------------------------

void wxTreeGridImpl::sort()
{
    rowOrdering().sort();
}

void wxTreeGridImpl::singleColSort(int column)
{
    rowOrdering().singleColSort(column);
}

void wxTreeGridImpl::unsort()
{
    rowOrdering().unsort();
    regroupAndFilter();
    updateScrollbars();
    redraw(true, true);
}

void wxTreeGridImpl::resetAllSortIndicators()
{
    clearSortFlags();
}

void wxTreeGridImpl::resetAllOtherSortIndicators(unsigned column)
{
    for (unsigned c = 0; c < sortMarks.size(); ++c) {
        if (c != column) {
            sortMarks[c] = treeGridGeometry::sort_none;
        }
    }
}

bool wxTreeGridImpl::getVectorsForSimplifiedSorting(std::vector<unsigned>& counts,
                                                    std::vector<unsigned>& strides,
                                                    std::vector<bool>& reversed,
                                                    std::vector<unsigned>& effectiveIndices,
                                                    std::vector<bool>& needsValueSort)
{
    return rowOrdering().getVectorsForSimplifiedSorting(counts, strides, reversed, effectiveIndices,
                                                        needsValueSort);
}

bool wxTreeGridImpl::preformSimplifiedSorting()
{
    return rowOrdering().preformSimplifiedSorting();
}

void wxTreeGridImpl::inverseSortingNoExpanders(unsigned column)
{
    rowOrdering().inverseSortingNoExpanders(column);
}

bool wxTreeGridImpl::inverseSortingWithExpanders(unsigned column)
{
    return rowOrdering().inverseSortingWithExpanders(column);
}

void wxTreeGridImpl::sortLow()
{
    rowOrdering().sortLow();
}

void wxTreeGridImpl::sortHigh()
{
    static_cast<void>(rowOrdering().sortHigh());  // a failure is logged and changes nothing
}

void wxTreeGridImpl::treeGridInternalReSort(int column)
{
    if (column > 0 && static_cast<unsigned>(column) < totalColCount && singleSortColumn) {
        singleColSort(column);
    } else {
        sort();
    }
    regroupAndFilter();
    updateScrollbars();
    redraw(true, true);
    model.treeGridVirtualColumnsWereResized();
}

void wxTreeGridImpl::treeGridInternalInverseSorting(int column)
{
    unsigned count = 0;
    unsigned stride = 0;
    unsigned order = 0;
    if (noInverseSorting || column < 0 || static_cast<unsigned>(column) >= totalColCount ||
        model.treeGridVirtualCheckIfSimplifiedSortingIsPossible(static_cast<unsigned>(column),
                                                                count, stride, order)) {
        treeGridInternalReSort(column);
        return;
    }
    const auto t = static_cast<unsigned>(column);
    // A hidden or unsorted column is no key: nothing to reverse.
    if (t >= totalColShown.size() || !totalColShown[t] || t >= sortMarks.size() ||
        (sortMarks[t] & treeGridGeometry::sort_unsorted) != 0) {
        treeGridInternalReSort(column);
        return;
    }
    if (hasExpanders) {
        // Expanders are looked at before the single sort column: a plain reversal would
        // leave them over other rows.
        if (!automaticExpanders || !inverseSortingWithExpanders(t)) {
            treeGridInternalReSort(column);
            return;
        }
    } else if (singleSortColumn) {
        rowOrdering().inverseSortingReverseAll();
    } else {
        inverseSortingNoExpanders(t);
    }
    filterRulesChanged();
    updateScrollbars();
    redraw(true, true);
    model.treeGridVirtualColumnsWereResized();
}

void wxTreeGridImpl::treeGridInternalReSortLow()
{
    sortLow();
    redraw(true, hasExpanders);
    model.treeGridVirtualColumnsWereResized();
}

void wxTreeGridImpl::treeGridInternalReSortHigh()
{
    sortHigh();
    redraw(true, hasExpanders);
    model.treeGridVirtualColumnsWereResized();
}

// ---- automatic expanders ------------------------------------------------------------------

void wxTreeGridImpl::expandersRebuilt()
{
    clearVisibleToTotalPermutedRowIndexMap();
    if (getNbOfColsWithFilterRules() != 0) {
        filterRulesChanged();
    }
}

void wxTreeGridImpl::regroupAndFilter()
{
    // The groups follow the rows. Rebuilt expanders have the rules applied already when
    // there are any: once is enough.
    if (automaticExpanders) {
        createExpanders();
        if (getNbOfColsWithFilterRules() != 0) {
            return;
        }
    }
    filterRulesChanged();
}

void wxTreeGridImpl::createExpanders()
{
    rowOrdering().createExpanders();
    expandersRebuilt();
}

void wxTreeGridImpl::createExpandersPartial(unsigned start, const std::vector<bool>& states)
{
    rowOrdering().createExpandersPartial(start, states);
    expandersRebuilt();
}

void wxTreeGridImpl::computeArrayTotalColShouldBeExpanded(std::vector<bool>& states, unsigned start)
{
    rowOrdering().computeArrayTotalColShouldBeExpanded(states, start);
}

// ---- expanding and collapsing -------------------------------------------------------------

void wxTreeGridImpl::expandNoRefresh(unsigned index, bool expand)
{
    if (dataWindow != nullptr) {
        dataWindow->expandNoRefresh(index, expand);
    }
}

void wxTreeGridImpl::expand(unsigned index)
{
    if (dataWindow != nullptr) {
        dataWindow->expand(index);
    }
}

void wxTreeGridImpl::expandedBySoftware(unsigned index)
{
    if (dataWindow != nullptr) {
        dataWindow->expandedBySoftware(index);
    }
}

void wxTreeGridImpl::expandedByUser(unsigned index)
{
    if (dataWindow != nullptr) {
        dataWindow->expandedByUser(index);
    }
}

void wxTreeGridImpl::expanderActivatedByUser(unsigned index)
{
    if (dataWindow != nullptr) {
        dataWindow->expanderActivatedByUser(index);
    }
}

void wxTreeGridImpl::expandRecursive(unsigned index, bool expand)
{
    const unsigned count = getNumberOfExpanders();
    if (dataWindow == nullptr || index >= count) {
        return;
    }
    // The record first: its nested records then count only while it is open.
    const unsigned end = getNextEquivalentExpander(index);
    for (unsigned i = index; i < end && i < count; ++i) {
        dataWindow->expandNoRefresh(i, expand);
    }
    dataWindow->updateScrollbars();
    redraw(true, true);
}

void wxTreeGridImpl::treeGridInternalCollapseOrExpandEffectiveColumn(unsigned column, bool expand)
{
    if (dataWindow == nullptr || !hasExpanders) {
        return;
    }
    const unsigned count = getNumberOfExpanders();
    for (unsigned i = 0; i < count; ++i) {
        if (expander(i).effectiveCol == column) {
            dataWindow->expandNoRefresh(i, expand);
        }
    }
    dataWindow->updateScrollbars();
    redraw(true, true);
}

void wxTreeGridImpl::treeGridInternalExpandEffectiveColumn(unsigned column)
{
    treeGridInternalCollapseOrExpandEffectiveColumn(column, true);
}

void wxTreeGridImpl::treeGridInternalCollapseEffectiveColumn(unsigned column)
{
    treeGridInternalCollapseOrExpandEffectiveColumn(column, false);
}
