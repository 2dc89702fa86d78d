// The tree grid's row order: sorting by the sort marks, single-column sorting and simplified
// sorting over dimension columns.
#include "gui/widgets/tree_grid/tree_grid_row_ordering.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "gui/widgets/tree_grid/tree_grid_geometry.h"

wxTreeGridRowOrdering::wxTreeGridRowOrdering(wxTreeGridVirtual& model, wxTreeGridGeometry& geometry,
                                             const qv3::cQvLogger& logger)
    : model(model), geometry(geometry), logger(logger)
{}

// ---- helpers ----------------------------------------------------------------------------

unsigned wxTreeGridRowOrdering::sortableEnd() const
{
    return std::min<unsigned>(geometry.nonSuppressedRowCount,
                              static_cast<unsigned>(geometry.rowPermutation.size()));
}

unsigned wxTreeGridRowOrdering::sortableStart() const
{
    return std::min<unsigned>(geometry.firstSortableRow, sortableEnd());
}

void wxTreeGridRowOrdering::rowOrderChanged()
{
    geometry.wxTreeGridExpanderHandler::reset();
    geometry.clearVisibleToTotalPermutedRowIndexMap();
}

void wxTreeGridRowOrdering::applyNewOrder(const std::vector<unsigned>& newOrder)
{
    std::vector<unsigned>& order = geometry.rowPermutation;
    const size_t n = order.size();
    if (newOrder.size() != n) {
        return;
    }
    const unsigned first = sortableStart();
    const unsigned end = sortableEnd();
    if (first == 0 && end == n) {
        order = newOrder;
        return;
    }
    // The rows of the fixed positions keep them; the others fill the positions between in
    // the relative order of the new order.
    std::vector<bool> fixed(n, false);
    for (size_t p = 0; p < n; ++p) {
        if ((p < first || p >= end) && order[p] < n) {
            fixed[order[p]] = true;
        }
    }
    unsigned p = first;
    for (unsigned row : newOrder) {
        if (p >= end) {
            break;
        }
        if (row < n && !fixed[row]) {
            order[p++] = row;
        }
    }
}

void wxTreeGridRowOrdering::setDataRowOrder(bool reversed)
{
    std::vector<unsigned> newOrder;
    if (reversed) {
        wxTreeGridGeometry::initPermutationInverted(
            newOrder, static_cast<unsigned>(geometry.rowPermutation.size()));
    } else {
        wxTreeGridGeometry::initPermutation(
            newOrder, static_cast<unsigned>(geometry.rowPermutation.size()), true);
    }
    applyNewOrder(newOrder);
}

// ---- sorting ------------------------------------------------------------------------------

void wxTreeGridRowOrdering::sort()
{
    const std::vector<treeGridSorting::cSortKey> keys = treeGridSorting::collectSortKeys(geometry);
    if (keys.empty()) {
        if (!preformSimplifiedSorting()) {
            setDataRowOrder(false);
        }
    } else if (keys.size() == 1 && geometry.singleSortColumn) {
        singleColSort(static_cast<int>(keys.front().column));
    } else if (!preformSimplifiedSorting()) {
        treeGridSorting::sortByKeys(model, geometry.rowPermutation, sortableStart(), sortableEnd(),
                                    keys, geometry.caseSensitiveSorting);
    }
    rowOrderChanged();
}

void wxTreeGridRowOrdering::singleColSort(int column)
{
    const unsigned columns = std::min<unsigned>(geometry.totalColCount,
                                                static_cast<unsigned>(geometry.sortMarks.size()));
    const bool inRange = column >= 0 && static_cast<unsigned>(column) < columns;
    const auto t = static_cast<unsigned>(column);
    if (inRange && (geometry.sortMarks[t] & treeGridGeometry::sort_unsorted) != 0) {
        setDataRowOrder(false);
        rowOrderChanged();
        return;
    }
    const bool ascending = inRange ? (geometry.sortMarks[t] & treeGridGeometry::sort_ascending) != 0
                                   : geometry.rowHeaderSortState == 1;
    if (inRange) {
        unsigned count = 0;
        unsigned stride = 0;
        unsigned order = 0;
        const uint64_t rows = geometry.rowPermutation.size();
        // The data rows are in the column's order only when it is the outermost dimension.
        if (model.treeGridVirtualCheckIfSimplifiedSortingIsPossible(t, count, stride, order) &&
            order != 0 && uint64_t{count} * stride == rows && rows != 0) {
            const bool descending =
                (geometry.sortMarks[t] & treeGridGeometry::sort_descending) != 0;
            setDataRowOrder((order == 2 && ascending) || (order == 1 && descending));
            rowOrderChanged();
            return;
        }
    }
    const bool firstAscending = !geometry.sortMarks.empty() &&
                                (geometry.sortMarks[0] & treeGridGeometry::sort_ascending) != 0;
    model.treeGridVirtualPrepareColumnSorting(0, firstAscending);
    model.treeGridVirtualPrepareColumnSorting(static_cast<unsigned>(column), ascending);
    const treeGridVirtual::data_type type = geometry.getTotalColType(t);
    const bool perCell = !inRange || type == treeGridVirtual::data_per_cell;
    if (perCell) {
        // Cell types may differ from row to row, so the comparison is no fixed order: the
        // heap sort, which copes with any comparison, runs with the comparator itself.
        wxTreeGridImplSingleColSorter sorter(model, geometry, column);
        sorter.sort(sortableStart(), sortableEnd(), sorter);
    } else {
        const std::vector<treeGridSorting::cSortKey> keys = {
            {t, treeGridSorting::singleColumnKeyKind(type), ascending}};
        treeGridSorting::sortByKeys(model, geometry.rowPermutation, sortableStart(), sortableEnd(),
                                    keys, geometry.caseSensitiveSorting);
    }
    rowOrderChanged();
}

void wxTreeGridRowOrdering::unsort()
{
    geometry.clearSortFlags();
    setDataRowOrder(false);
    rowOrderChanged();
}

// ---- simplified sorting -----------------------------------------------------------------

bool wxTreeGridRowOrdering::getVectorsForSimplifiedSorting(std::vector<unsigned>& counts,
                                                           std::vector<unsigned>& strides,
                                                           std::vector<bool>& reversed,
                                                           std::vector<unsigned>& effectiveIndices,
                                                           std::vector<bool>& needsValueSort)
{
    counts.clear();
    strides.clear();
    reversed.clear();
    effectiveIndices.clear();
    needsValueSort.clear();
    const unsigned shown = std::min<unsigned>(
        geometry.effectiveColCount, static_cast<unsigned>(geometry.effectiveToTotalCol.size()));
    const uint64_t rows = geometry.rowPermutation.size();
    if (shown == 0 || rows == 0) {
        return false;
    }
    uint64_t product = 1;
    for (unsigned e = 0; e < shown; ++e) {
        const unsigned t = geometry.effectiveToTotalCol[e];
        if (t >= geometry.sortMarks.size()) {
            continue;
        }
        const unsigned marks = geometry.sortMarks[t];
        unsigned count = 0;
        unsigned stride = 0;
        unsigned order = 0;
        if (model.treeGridVirtualCheckIfSimplifiedSortingIsPossible(t, count, stride, order)) {
            // A value index must name a data row; the model is trusted otherwise.
            if (count == 0 || stride == 0 || uint64_t{count - 1} * stride >= rows) {
                return false;
            }
            counts.push_back(count);
            strides.push_back(stride);
            effectiveIndices.push_back(e);
            const bool ascending = (marks & treeGridGeometry::sort_ascending) != 0;
            const bool descending = (marks & treeGridGeometry::sort_descending) != 0;
            reversed.push_back((order == 2 && ascending) || (order == 1 && descending));
            needsValueSort.push_back(order == 0);
            product = std::min<uint64_t>(product * count, rows + 1);
        } else if ((marks & treeGridGeometry::sort_unsorted) == 0) {
            return false;
        }
    }
    return !counts.empty() && product == rows;
}

bool wxTreeGridRowOrdering::simplifiedSortingCreatePartialSortVector(unsigned effectiveIndex,
                                                                     std::vector<unsigned>& values,
                                                                     unsigned count,
                                                                     unsigned stride)
{
    if (effectiveIndex >= geometry.effectiveColCount ||
        effectiveIndex >= geometry.effectiveToTotalCol.size()) {
        return false;
    }
    values.resize(count);
    std::iota(values.begin(), values.end(), 0u);
    if (count >= 2) {
        wxTreeGridImplSimplifiedSorter sorter(
            model, geometry, geometry.effectiveToTotalCol[effectiveIndex], stride, values);
        sorter.sort(count, sorter);
    }
    return true;
}

void wxTreeGridRowOrdering::preformSimplifiedSortingRecursive(
    unsigned k, unsigned base, const std::vector<unsigned>& counts,
    const std::vector<unsigned>& strides, const std::vector<bool>& reversed,
    const std::vector<std::vector<unsigned>>& valueOrders, std::vector<unsigned>& rows)
{
    if (k >= counts.size()) {
        return;
    }
    const unsigned count = counts[k];
    const bool last = k + 1 == counts.size();
    const size_t full = geometry.rowPermutation.size();
    for (unsigned i = 0; i < count && rows.size() < full; ++i) {
        unsigned v = 0;
        if (k < valueOrders.size() && valueOrders[k].size() == count) {
            v = valueOrders[k][i];
        } else {
            v = reversed[k] ? count - 1 - i : i;
        }
        const uint64_t next = uint64_t{base} + uint64_t{v} * strides[k];
        // Out-of-range sums are caught by the caller's check of the result.
        const unsigned row = next > UINT32_MAX ? UINT32_MAX : static_cast<unsigned>(next);
        if (last) {
            rows.push_back(row);
        } else {
            preformSimplifiedSortingRecursive(k + 1, row, counts, strides, reversed, valueOrders,
                                              rows);
        }
    }
}

bool wxTreeGridRowOrdering::buildEnumeration(const std::vector<unsigned>& counts,
                                             const std::vector<unsigned>& strides,
                                             const std::vector<bool>& reversed,
                                             const std::vector<std::vector<unsigned>>& valueOrders,
                                             std::vector<unsigned>& rows)
{
    const size_t n = geometry.rowPermutation.size();
    rows.clear();
    rows.reserve(n);
    preformSimplifiedSortingRecursive(0, 0, counts, strides, reversed, valueOrders, rows);
    if (rows.size() != n) {
        return false;
    }
    // Answers that do not form a grid would name rows twice or not at all.
    std::vector<bool> seen(n, false);
    for (unsigned row : rows) {
        if (row >= n || seen[row]) {
            return false;
        }
        seen[row] = true;
    }
    return true;
}

bool wxTreeGridRowOrdering::preformSimplifiedSorting()
{
    std::vector<unsigned> counts;
    std::vector<unsigned> strides;
    std::vector<bool> reversed;
    std::vector<unsigned> effectiveIndices;
    std::vector<bool> needsValueSort;
    if (!getVectorsForSimplifiedSorting(counts, strides, reversed, effectiveIndices,
                                        needsValueSort)) {
        return false;
    }
    std::vector<std::vector<unsigned>> valueOrders(counts.size());
    for (size_t k = 0; k < counts.size(); ++k) {
        if (needsValueSort[k] && !simplifiedSortingCreatePartialSortVector(
                                     effectiveIndices[k], valueOrders[k], counts[k], strides[k])) {
            return false;
        }
    }
    std::vector<unsigned> rows;
    if (!buildEnumeration(counts, strides, reversed, valueOrders, rows)) {
        return false;
    }
    applyNewOrder(rows);
    rowOrderChanged();
    return true;
}
