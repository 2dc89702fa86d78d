// The tree grid's row order: inverse sorting after a direction switch (with and without
// automatic expanders) and the level-dependent sorts of expanders built by the model.
#include <algorithm>
#include <cstdint>

#include "base/logging/qv_logger.h"
#include "gui/widgets/tree_grid/tree_grid_geometry.h"
#include "gui/widgets/tree_grid/tree_grid_row_ordering.h"

namespace
{

using treeGridSorting::cGroupingKey;

bool isSorted(const wxTreeGridGeometry& geometry, unsigned column)
{
    return column < geometry.sortMarks.size() &&
           (geometry.sortMarks[column] & treeGridGeometry::sort_unsorted) == 0;
}

// Shifts a copied group member's sibling links by shift; false when a link leaves the group
// [from, to). A missing next sibling becomes 0, a missing previous one the own index.
bool shiftMemberLinks(wxTreeGridExpander& record, unsigned index, unsigned from, unsigned to,
                      int64_t shift)
{
    const auto moved = [shift](unsigned value) { return static_cast<unsigned>(value + shift); };
    if (record.previousIdentical < index) {
        if (record.previousIdentical < from) {
            return false;
        }
        record.previousIdentical = moved(record.previousIdentical);
    } else {
        record.previousIdentical = moved(index);
    }
    if (record.nextIdentical > index) {
        if (record.nextIdentical >= to) {
            return false;
        }
        record.nextIdentical = moved(record.nextIdentical);
    } else {
        record.nextIdentical = 0;
    }
    return true;
}

}  // namespace

void wxTreeGridRowOrdering::forgetKeys()
{
    groupingColumn = ~0u;
    groupingKeys.clear();
    groupingValues.clear();
    runValues = treeGridSorting::cColumnKeys();
    blockCursor = 0;
    blockCursorStart = 0;
}

void wxTreeGridRowOrdering::prepareGrouping(unsigned effectiveColumn, bool withExpanders)
{
    if (groupingColumn == effectiveColumn && groupingWithExpanders == withExpanders) {
        return;
    }
    groupingColumn = effectiveColumn;
    groupingWithExpanders = withExpanders;
    groupingKeys.clear();
    // Every sorted column left of the switched one groups, not only the nearest: a run
    // reversed across a change of a column further left would reverse that column too.
    const unsigned shown =
        std::min<unsigned>({effectiveColumn, geometry.effectiveColCount,
                            static_cast<unsigned>(geometry.effectiveToTotalCol.size())});
    for (unsigned position = 0; position < shown; ++position) {
        const unsigned t = geometry.effectiveToTotalCol[position];
        if (isSorted(geometry, t)) {
            groupingKeys.push_back(
                {{t, treeGridSorting::multiColumnKeyKind(geometry.getTotalColType(t)), true},
                 geometry.caseSensitiveSorting});
        } else if (withExpanders && geometry.checkIfEffectiveColHasExpanders(position)) {
            groupingKeys.push_back({{t, treeGridSorting::key_text, true}, true});
        }
    }
    const std::vector<char> rows =
        treeGridSorting::rowsAt(geometry.rowPermutation, sortableStart(), sortableEnd());
    groupingValues.resize(groupingKeys.size());
    for (size_t k = 0; k < groupingKeys.size(); ++k) {
        groupingValues[k].fill(model, groupingKeys[k].key.column, groupingKeys[k].key.kind,
                               groupingKeys[k].caseSensitive, rows,
                               static_cast<unsigned>(geometry.rowPermutation.size()), true);
    }
}

namespace
{

// How far ahead of the position being compared the key values are prefetched.
constexpr unsigned prefetchDistance = 16;

}  // namespace

unsigned wxTreeGridRowOrdering::findBlockEnd(unsigned start, unsigned end)
{
    const std::vector<unsigned>& order = geometry.rowPermutation;
    end = std::min<unsigned>(end, static_cast<unsigned>(order.size()));
    if (start >= end || groupingValues.empty()) {
        return end;
    }
    const unsigned first = order[start];
    for (unsigned p = start + 1; p < end; ++p) {
        if (p + prefetchDistance < end) {
            for (const treeGridSorting::cColumnKeys& values : groupingValues) {
                values.prefetch(order[p + prefetchDistance]);
            }
        }
        for (const treeGridSorting::cColumnKeys& values : groupingValues) {
            if (!values.equal(first, order[p])) {
                return p;
            }
        }
    }
    return end;
}

// ---- inverse sorting without expanders --------------------------------------------------

void wxTreeGridRowOrdering::inverseSortingReverseAll()
{
    std::vector<unsigned>& order = geometry.rowPermutation;
    std::reverse(order.begin() + sortableStart(), order.begin() + sortableEnd());
    rowOrderChanged();
}

unsigned wxTreeGridRowOrdering::inverseSortingNoExpandersGetRowBlock(unsigned effectiveColumn,
                                                                     unsigned start)
{
    prepareGrouping(effectiveColumn, false);
    return findBlockEnd(start, sortableEnd());
}

unsigned wxTreeGridRowOrdering::inverseSortingGetRowBlockOfIdenticalData(unsigned column,
                                                                         unsigned position,
                                                                         unsigned end)
{
    // Equal as the sort compares them: NaN equal to NaN, vectors of different lengths apart,
    // texts by the sort's case rule.
    end = std::min(end, sortableEnd());
    if (position >= end) {
        return end;
    }
    const std::vector<unsigned>& order = geometry.rowPermutation;
    const treeGridSorting::key_kind kind =
        treeGridSorting::multiColumnKeyKind(geometry.getTotalColType(column));
    if (!runValues.checkHolds(column, kind, geometry.caseSensitiveSorting)) {
        runValues.fill(model, column, kind, geometry.caseSensitiveSorting,
                       treeGridSorting::rowsAt(order, sortableStart(), sortableEnd()),
                       static_cast<unsigned>(order.size()), true);
    }
    const unsigned first = order[position];
    for (unsigned p = position + 1; p < end; ++p) {
        if (p + prefetchDistance < end) {
            runValues.prefetch(order[p + prefetchDistance]);
        }
        if (!runValues.equal(first, order[p])) {
            return p;
        }
    }
    return end;
}

void wxTreeGridRowOrdering::inverseSortingCopyToPermArray(unsigned from, unsigned count,
                                                          unsigned to,
                                                          std::vector<unsigned>& newOrder) const
{
    const std::vector<unsigned>& order = geometry.rowPermutation;
    std::copy(order.begin() + from, order.begin() + from + count, newOrder.begin() + to);
}

void wxTreeGridRowOrdering::inverseSortingInverseBlockInPermArray(unsigned column, unsigned start,
                                                                  unsigned end,
                                                                  std::vector<unsigned>& newOrder)
{
    unsigned destination = end;
    unsigned p = start;
    while (p < end) {
        const unsigned q = inverseSortingGetRowBlockOfIdenticalData(column, p, end);
        const unsigned count = q - p;
        destination = destination >= start + count ? destination - count : start;
        inverseSortingCopyToPermArray(p, count, destination, newOrder);
        p = q;
    }
}

void wxTreeGridRowOrdering::inverseSortingNoExpanders(unsigned totalColumn)
{
    if (totalColumn >= geometry.totalColCount ||
        totalColumn >= geometry.totalToEffectiveCol.size()) {
        return;
    }
    const unsigned e = geometry.totalToEffectiveCol[totalColumn];
    if (e >= geometry.effectiveColCount) {
        return;
    }
    const unsigned end = sortableEnd();
    std::vector<unsigned> newOrder = geometry.rowPermutation;
    forgetKeys();
    unsigned start = sortableStart();
    while (start < end) {
        const unsigned stop = inverseSortingNoExpandersGetRowBlock(e, start);
        inverseSortingInverseBlockInPermArray(totalColumn, start, stop, newOrder);
        start = stop;
    }
    geometry.rowPermutation.swap(newOrder);
    rowOrderChanged();
}

// ---- inverse sorting with automatic expanders -------------------------------------------

unsigned wxTreeGridRowOrdering::inverseSortingWithExpandersGetRowBlock(unsigned effectiveColumn,
                                                                       unsigned start,
                                                                       unsigned& expander)
{
    prepareGrouping(effectiveColumn, true);
    const unsigned n = geometry.getNumberOfExpanders();
    expander = effectiveColumn == 0 ? 0 : n;
    // Blocks are asked for in increasing order: the search goes on from the last one.
    if (start < blockCursorStart) {
        blockCursor = 0;
    }
    blockCursorStart = start;
    while (blockCursor < n && geometry.expander(blockCursor).totalPermutedRow < start) {
        ++blockCursor;
    }
    for (unsigned k = blockCursor; k < n && effectiveColumn != 0; ++k) {
        const wxTreeGridExpander& record = geometry.expander(k);
        if (record.totalPermutedRow > start) {
            break;
        }
        if (record.effectiveCol < effectiveColumn) {
            expander = k;
            break;
        }
    }
    return findBlockEnd(start, sortableEnd());
}

unsigned wxTreeGridRowOrdering::inverseSortingWithExpanderGetRowBlockOfIdenticalData(
    unsigned, unsigned column, unsigned position, unsigned end)
{
    return inverseSortingGetRowBlockOfIdenticalData(column, position, end);
}

bool wxTreeGridRowOrdering::inverseSortingCopyToExpanderArray(
    unsigned from, unsigned to, unsigned destination, int64_t rowShift, unsigned effectiveColumn,
    std::vector<wxTreeGridExpander>& newList) const
{
    const int64_t indexShift = int64_t{destination} - from;
    for (unsigned k = from; k < to; ++k) {
        wxTreeGridExpander record = geometry.expanders[k];
        record.totalPermutedRow = static_cast<unsigned>(record.totalPermutedRow + rowShift);
        if (record.effectiveCol != effectiveColumn &&
            !shiftMemberLinks(record, k, from, to, indexShift)) {
            return false;
        }
        newList[static_cast<size_t>(k + indexShift)] = record;
    }
    return true;
}

bool wxTreeGridRowOrdering::inverseSortingWithExpandersInverseBlockInPermArray(
    unsigned effectiveColumn, unsigned column, unsigned start, unsigned end, unsigned& expander,
    std::vector<unsigned>& newOrder, std::vector<wxTreeGridExpander>& newList,
    std::vector<unsigned>& newIndex)
{
    const std::vector<wxTreeGridExpander>& old = geometry.expanders;
    const auto n = static_cast<unsigned>(old.size());
    // The expanders of left columns open at the block start stay where they are; no other
    // one may start inside the block (its borders end blocks).
    while (expander < n && old[expander].totalPermutedRow == start &&
           old[expander].effectiveCol < effectiveColumn) {
        ++expander;
    }
    struct cRun
    {
        unsigned first;
        unsigned end;
        unsigned firstExpander;
        unsigned endExpander;
    };
    std::vector<cRun> runs;
    unsigned p = start;
    while (p < end) {
        unsigned q =
            inverseSortingWithExpanderGetRowBlockOfIdenticalData(effectiveColumn, column, p, end);
        // A run carries every group that starts in it, whole.
        unsigned k = expander;
        while (k < n && old[k].totalPermutedRow < q) {
            if (old[k].totalPermutedRow < p || old[k].effectiveCol < effectiveColumn) {
                return false;
            }
            const uint64_t groupEnd =
                uint64_t{old[k].totalPermutedRow} + std::max(old[k].nbRows, 1u);
            if (groupEnd > end) {
                return false;
            }
            q = std::max(q, static_cast<unsigned>(groupEnd));
            ++k;
        }
        runs.push_back({p, q, expander, k});
        expander = k;
        p = q;
    }
    unsigned destination = end;
    unsigned destinationIndex = expander;
    for (const cRun& run : runs) {
        const unsigned count = run.end - run.first;
        destination -= count;
        destinationIndex -= run.endExpander - run.firstExpander;
        inverseSortingCopyToPermArray(run.first, count, destination, newOrder);
        if (!inverseSortingCopyToExpanderArray(run.firstExpander, run.endExpander, destinationIndex,
                                               int64_t{destination} - run.first, effectiveColumn,
                                               newList)) {
            return false;
        }
        for (unsigned k = run.firstExpander; k < run.endExpander; ++k) {
            newIndex[k] = destinationIndex + (k - run.firstExpander);
        }
    }
    return true;
}

bool wxTreeGridRowOrdering::inverseSortingWithExpanders(unsigned totalColumn)
{
    if (totalColumn >= geometry.totalColCount ||
        totalColumn >= geometry.totalToEffectiveCol.size()) {
        return false;
    }
    const unsigned e = geometry.totalToEffectiveCol[totalColumn];
    if (e >= geometry.effectiveColCount) {
        return false;
    }
    const std::vector<wxTreeGridExpander>& old = geometry.expanders;
    const auto n = static_cast<unsigned>(old.size());
    const unsigned first = sortableStart();
    const unsigned end = sortableEnd();
    // A row kept before the sortable ones could join the group moved next to it, which
    // only a rebuild shows.
    if (first != 0) {
        return false;
    }

    std::vector<unsigned> newOrder = geometry.rowPermutation;
    std::vector<wxTreeGridExpander> newList = old;
    forgetKeys();
    std::vector<unsigned> newIndex(n);
    for (unsigned k = 0; k < n; ++k) {
        newIndex[k] = k;
    }
    // Where a group of a column left of the switched one starts or ends: such a border
    // inside a block (texts that differ only in case under case-insensitive sorting, say)
    // would see the runs move rows across it.
    const auto rows = static_cast<unsigned>(geometry.rowPermutation.size());
    std::vector<char> borders(size_t{rows} + 1, 0);
    for (const wxTreeGridExpander& record : old) {
        if (record.effectiveCol < e) {
            borders[std::min(record.totalPermutedRow, rows)] = 1;
            borders[static_cast<size_t>(
                std::min<uint64_t>(uint64_t{record.totalPermutedRow} + record.nbRows, rows))] = 1;
        }
    }
    unsigned expander = 0;
    unsigned start = first;
    while (start < end) {
        unsigned blockExpander = 0;
        const unsigned stop = inverseSortingWithExpandersGetRowBlock(e, start, blockExpander);
        if (std::find(borders.begin() + start + 1, borders.begin() + stop, 1) !=
            borders.begin() + stop) {
            return false;
        }
        if (!inverseSortingWithExpandersInverseBlockInPermArray(
                e, totalColumn, start, stop, expander, newOrder, newList, newIndex)) {
            return false;
        }
        start = stop;
    }

    // The sibling chains of the switched column: the same members in their new order.
    std::vector<unsigned> chain;
    for (unsigned x = 0; x < n; ++x) {
        if (old[x].effectiveCol != e || old[x].previousIdentical < x) {
            continue;
        }
        chain.assign(1, x);
        unsigned current = x;
        while (old[current].nextIdentical > current && old[current].nextIdentical < n &&
               old[old[current].nextIdentical].effectiveCol == e) {
            current = old[current].nextIdentical;
            chain.push_back(current);
        }
        for (unsigned& member : chain) {
            member = newIndex[member];
        }
        std::sort(chain.begin(), chain.end());
        for (size_t k = 0; k < chain.size(); ++k) {
            wxTreeGridExpander& record = newList[chain[k]];
            record.previousIdentical = k == 0 ? chain[k] : chain[k - 1];
            record.nextIdentical = k + 1 < chain.size() ? chain[k + 1] : 0;
        }
    }

    geometry.rowPermutation.swap(newOrder);
    geometry.expanders.swap(newList);
    static_cast<void>(geometry.verifyNextAndPrevious());  // diagnostic only
    rowOrderChanged();
    return true;
}

// ---- level-dependent sorting ------------------------------------------------------------

template <class tSorter>
void wxTreeGridRowOrdering::sortLowImpl(tSorter& sorter)
{
    const unsigned n = geometry.getNumberOfExpanders();
    const unsigned first = sortableStart();
    const unsigned end = sortableEnd();
    for (unsigned i = 0; i < n; ++i) {
        const wxTreeGridExpander& record = geometry.expander(i);
        const uint64_t stop = uint64_t{record.totalPermutedRow} + record.nbRows;
        if (i + 1 < n) {
            // Only innermost expanders: one that holds nested expanders keeps its rows.
            const wxTreeGridExpander& next = geometry.expander(i + 1);
            const bool nested =
                next.level > record.level ||
                (next.effectiveCol > record.effectiveCol &&
                 next.totalPermutedRow > record.totalPermutedRow && next.totalPermutedRow < stop);
            if (nested) {
                continue;
            }
        }
        if (!model.treeGridVirtualCheckExpanderCanBeSorted(i)) {
            continue;
        }
        const unsigned from = std::max(record.totalPermutedRow + 1, first);
        const auto to = static_cast<unsigned>(std::min<uint64_t>(stop, end));
        if (from + 1 < to) {
            sorter.sort(from, to, sorter);
        }
    }
}

void wxTreeGridRowOrdering::sortLow()
{
    if (geometry.automaticExpanders) {
        return;
    }
    if (!geometry.singleSortColumn) {
        wxTreeGridImplSorter sorter(model, geometry);
        sortLowImpl(sorter);
    } else {
        const bool ascending = !geometry.sortMarks.empty() &&
                               (geometry.sortMarks[0] & treeGridGeometry::sort_ascending) != 0;
        model.treeGridVirtualPrepareColumnSorting(0, ascending);
        model.treeGridVirtualPrepareColumnSorting(0, ascending);
        wxTreeGridImplSingleColSorter sorter(model, geometry, 0);
        sortLowImpl(sorter);
    }
    rowOrderChanged();
}

bool wxTreeGridRowOrdering::sortHigh()
{
    if (geometry.automaticExpanders) {
        return true;
    }
    const unsigned n = geometry.getNumberOfExpanders();
    if (n == 0) {
        return true;
    }
    const auto fail = [this] {
        logger.noclMsg("tree grid sort high : failed.");
        return false;
    };
    std::vector<wxTreeGridExpander> copy = geometry.expanders;
    std::vector<unsigned> tops;
    for (unsigned i = 0; i < n;) {
        if (copy[i].level != 0) {
            return fail();
        }
        tops.push_back(i);
        const unsigned next = copy[i].nextIdentical;
        if (next <= i || next >= n) {
            copy[i].nextIdentical = n;
            break;
        }
        i = next;
    }
    // Block b owns the expanders from its head to the next head and the rows from its
    // first row to the next block's first row (rows after a block travel with it).
    const auto m = static_cast<unsigned>(tops.size());
    std::vector<unsigned> blockOf(n, 0);
    std::vector<unsigned> rowStart(m);
    std::vector<unsigned> rowEnd(m);
    std::vector<unsigned> indexEnd(m);
    for (unsigned b = 0; b < m; ++b) {
        blockOf[tops[b]] = b;
        rowStart[b] = copy[tops[b]].totalPermutedRow;
        indexEnd[b] = copy[tops[b]].nextIdentical;
    }
    const uint64_t lastEnd = uint64_t{rowStart[m - 1]} + copy[tops[m - 1]].nbRows;
    if (lastEnd > sortableEnd()) {
        return fail();
    }
    for (unsigned b = 0; b < m; ++b) {
        rowEnd[b] = b + 1 < m ? rowStart[b + 1] : static_cast<unsigned>(lastEnd);
        if (rowEnd[b] < rowStart[b] || uint64_t{rowStart[b]} + copy[tops[b]].nbRows > rowEnd[b]) {
            return fail();
        }
        for (unsigned k = tops[b]; k < indexEnd[b]; ++k) {
            const uint64_t stop = uint64_t{copy[k].totalPermutedRow} + copy[k].nbRows;
            if (copy[k].totalPermutedRow < rowStart[b] || stop > rowEnd[b]) {
                return fail();
            }
        }
    }

    // Blocks before firstSortableRow, and the first one when the model asks for it, stay.
    unsigned fixedBlocks = model.treeGridVirtualCheckFirstExpanderCanBeSortedHigh() ? 0 : 1;
    while (fixedBlocks < m && rowStart[fixedBlocks] < geometry.firstSortableRow) {
        ++fixedBlocks;
    }
    std::vector<unsigned> sorted = tops;
    if (m > fixedBlocks + 1) {
        wxTreeGridImplHighLevelSorter sorter(model, geometry, sorted);
        sorter.sort(fixedBlocks, m, sorter);
    }

    const std::vector<unsigned>& order = geometry.rowPermutation;
    std::vector<unsigned> newOrder = order;
    std::vector<wxTreeGridExpander> newList = copy;
    unsigned position = rowStart[0];
    unsigned index = tops[0];
    unsigned previousHead = ~0u;
    for (unsigned head : sorted) {
        const unsigned b = blockOf[head];
        const int64_t rowShift = int64_t{position} - rowStart[b];
        const int64_t indexShift = int64_t{index} - head;
        std::copy(order.begin() + rowStart[b], order.begin() + rowEnd[b],
                  newOrder.begin() + position);
        for (unsigned k = head; k < indexEnd[b]; ++k) {
            wxTreeGridExpander record = copy[k];
            record.totalPermutedRow = static_cast<unsigned>(record.totalPermutedRow + rowShift);
            if (k != head && !shiftMemberLinks(record, k, head, indexEnd[b], indexShift)) {
                return fail();
            }
            newList[static_cast<size_t>(k + indexShift)] = record;
        }
        wxTreeGridExpander& moved = newList[index];
        moved.previousIdentical = previousHead == ~0u ? index : previousHead;
        moved.nextIdentical = 0;
        if (previousHead != ~0u) {
            newList[previousHead].nextIdentical = index;
        }
        previousHead = index;
        position += rowEnd[b] - rowStart[b];
        index += indexEnd[b] - head;
    }
    geometry.rowPermutation.swap(newOrder);
    geometry.expanders.swap(newList);
    static_cast<void>(geometry.verifyNextAndPrevious());  // diagnostic only
    rowOrderChanged();
    return true;
}
