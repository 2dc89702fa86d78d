// The tree grid's automatic expanders: grouping of consecutive rows with equal texts in the
// leading displayed columns, the build over dimension columns and the partial rebuild after
// column moves.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "gui/widgets/tree_grid/tree_grid_geometry.h"
#include "gui/widgets/tree_grid/tree_grid_row_ordering.h"

namespace
{

constexpr unsigned noIndex = ~0u;

std::string cellText(wxTreeGridVirtual& model, unsigned column, unsigned row)
{
    qv3::cQvString text = model.treeGridVirtualGetValue(column, row);
    return std::move(static_cast<std::string&>(text));
}

// Appends a level-0 expander linked to the previous one created in the same call.
unsigned appendExpander(wxTreeGridGeometry& geometry, unsigned first, unsigned rows,
                        unsigned column, bool expanded, unsigned& previous)
{
    const unsigned index = geometry.getNumberOfExpanders();
    wxTreeGridExpander record;
    record.totalPermutedRow = first;
    record.effectiveCol = column;
    record.nbRows = rows;
    record.level = 0;
    record.expanded = expanded;
    record.shown = true;
    record.nextIdentical = 0;
    record.previousIdentical = previous == noIndex ? index : previous;
    if (previous != noIndex) {
        geometry.expander(previous).nextIdentical = index;
    }
    geometry.addExpander(record);
    previous = index;
    return index;
}

}  // namespace

bool wxTreeGridRowOrdering::expandedState(unsigned effectiveColumn, unsigned first, unsigned rows,
                                          const std::vector<bool>& states)
{
    if (oldExpanders != nullptr && effectiveColumn < keepBelow) {
        // New records come in the old list's order (first row, then column).
        const std::vector<wxTreeGridExpander>& old = *oldExpanders;
        while (oldCursor < old.size() && (old[oldCursor].totalPermutedRow < first ||
                                          (old[oldCursor].totalPermutedRow == first &&
                                           old[oldCursor].effectiveCol < effectiveColumn))) {
            ++oldCursor;
        }
        if (oldCursor < old.size() && old[oldCursor].totalPermutedRow == first &&
            old[oldCursor].effectiveCol == effectiveColumn && old[oldCursor].nbRows == rows) {
            return old[oldCursor].expanded;
        }
    }
    const unsigned t = effectiveColumn < geometry.effectiveToTotalCol.size()
                           ? geometry.effectiveToTotalCol[effectiveColumn]
                           : geometry.totalColCount;
    return t < states.size() ? states[t] : defaultExpanded;
}

void wxTreeGridRowOrdering::beginBuild(const std::vector<wxTreeGridExpander>* old, unsigned keep)
{
    oldExpanders = old;
    keepBelow = keep;
    oldCursor = 0;
}

void wxTreeGridRowOrdering::createExpanders()
{
    const std::vector<bool> states(geometry.totalColCount,
                                   model.treeGridVirtualGetDefaultExpanded());
    createExpandersPartial(0, states);
}

void wxTreeGridRowOrdering::createExpandersPartial(unsigned start, const std::vector<bool>& states)
{
    if (start == 0 || !geometry.hasExpanders) {
        beginBuild(nullptr, 0);
        if (!createExpandersSimplified(0, states)) {
            createExpandersImpl(states);
        }
    } else {
        const std::vector<wxTreeGridExpander> old = geometry.expanders;
        if (!createExpandersPartialSimplifiedRecursive(start, states, old)) {
            createExpandersPartialRecursive(start, states, old);
        }
    }
    beginBuild(nullptr, 0);
    rowOrderChanged();
}

void wxTreeGridRowOrdering::createExpandersImpl(const std::vector<bool>& states)
{
    geometry.wxTreeGridExpanderHandler::clear();
    geometry.wxTreeGridExpanderHandler::resize(geometry.effectiveColCount);
    geometry.effectiveRowCount = geometry.nonSuppressedRowCount;
    defaultExpanded = model.treeGridVirtualGetDefaultExpanded();
    const unsigned rows = sortableEnd();
    if (model.treeGridVirtualGetGridUsesExpanders() && geometry.effectiveColCount != 0 &&
        rows != 0) {
        unsigned hidden = 0;
        createExpandersRecursive(0, 0, rows, hidden, false, states);
        geometry.decrementEffectiveNbOfRows(hidden);
    }
    geometry.wxTreeGridExpanderHandler::reset();
}

bool wxTreeGridRowOrdering::createExpandersRecursive(unsigned d, unsigned first, unsigned end,
                                                     unsigned& hidden, bool parentEmpty,
                                                     const std::vector<bool>& states)
{
    hidden = 0;
    if (d >= geometry.effectiveColCount || d >= geometry.effectiveToTotalCol.size() ||
        first >= end) {
        return false;
    }
    const unsigned t = geometry.effectiveToTotalCol[d];
    const std::vector<unsigned>& order = geometry.rowPermutation;
    const bool lastColumn = d + 1 >= geometry.effectiveColCount;
    bool created = false;
    unsigned previous = noIndex;
    unsigned s = first;
    std::string text = cellText(model, t, order[s]);
    std::string next;
    while (s < end) {
        unsigned u = s + 1;
        while (u < end) {
            next = cellText(model, t, order[u]);
            if (next != text) {
                break;
            }
            ++u;
        }
        // A row equal to neither neighbour forms no run: no expander, nothing nested.
        if (u - s >= 2) {
            const bool empty = text.empty();
            // A run over the whole range is already grouped by the enclosing expander,
            // unless that one's text was empty.
            const bool withExpander = !empty && !(s == first && u == end && !parentEmpty);
            bool open = true;
            if (withExpander) {
                open = expandedState(d, s, u - s, states);
                appendExpander(geometry, s, u - s, d, open, previous);
                created = true;
            }
            if (!lastColumn) {
                unsigned nested = 0;
                createExpandersRecursive(d + 1, s, u, nested, empty, states);
                hidden += open ? nested : u - s - 1;
            } else if (!open) {
                hidden += u - s - 1;
            }
        }
        s = u;
        if (s < end) {
            text.swap(next);
        }
    }
    return created;
}

bool wxTreeGridRowOrdering::createExpandersSimplified(unsigned, const std::vector<bool>& states)
{
    std::vector<unsigned> counts;
    std::vector<unsigned> strides;
    std::vector<bool> reversed;
    std::vector<unsigned> columns;
    std::vector<bool> needsValueSort;
    if (!getVectorsForSimplifiedSorting(counts, strides, reversed, columns, needsValueSort)) {
        return false;
    }
    const unsigned rows = sortableEnd();
    if (!model.treeGridVirtualGetGridUsesExpanders() || geometry.effectiveColCount == 0 ||
        rows == 0) {
        return false;
    }
    // The blocks stand for groups only when every one holds a single value of its
    // dimension: the row order must be the enumeration in display order (a sort by one
    // dimension, or suppressed rows, may leave it otherwise).
    const size_t m = counts.size();
    const std::vector<unsigned>& order = geometry.rowPermutation;
    uint64_t blockSize = 1;
    for (size_t k = m; k-- > 0;) {
        if (blockSize > 1) {
            for (unsigned p = 0; p < rows; ++p) {
                const unsigned blockStart = static_cast<unsigned>(p - p % blockSize);
                if ((order[p] / strides[k]) % counts[k] !=
                    (order[blockStart] / strides[k]) % counts[k]) {
                    return false;
                }
            }
        }
        blockSize *= counts[k];
    }
    geometry.wxTreeGridExpanderHandler::clear();
    geometry.wxTreeGridExpanderHandler::resize(geometry.effectiveColCount);
    geometry.effectiveRowCount = geometry.nonSuppressedRowCount;
    defaultExpanded = model.treeGridVirtualGetDefaultExpanded();
    unsigned hidden = 0;
    createExpandersSimplifiedRecursive(0, counts, columns, 0, rows, hidden, states);
    geometry.decrementEffectiveNbOfRows(hidden);
    static_cast<void>(geometry.verifyNextAndPrevious());  // diagnostic only
    geometry.wxTreeGridExpanderHandler::reset();
    return true;
}

void wxTreeGridRowOrdering::createExpandersSimplifiedRecursive(
    unsigned k, const std::vector<unsigned>& counts, const std::vector<unsigned>& columns,
    unsigned first, unsigned end, unsigned& hidden, const std::vector<bool>& states)
{
    hidden = 0;
    if (k >= counts.size() || k >= columns.size()) {
        return;
    }
    uint64_t size = 1;
    for (size_t j = k + 1; j < counts.size(); ++j) {
        size *= counts[j];
    }
    // The innermost dimension gets no expanders.
    if (size <= 1) {
        return;
    }
    const unsigned column = columns[k];
    unsigned previous = noIndex;
    for (unsigned b = 0; b < counts[k]; ++b) {
        const uint64_t blockStart = uint64_t{first} + b * size;
        if (blockStart >= end) {
            break;
        }
        const auto s = static_cast<unsigned>(blockStart);
        const auto rows = static_cast<unsigned>(std::min<uint64_t>(size, end - blockStart));
        const bool open = expandedState(column, s, rows, states);
        appendExpander(geometry, s, rows, column, open, previous);
        unsigned nested = 0;
        createExpandersSimplifiedRecursive(k + 1, counts, columns, s, s + rows, nested, states);
        hidden += open ? nested : rows - 1;
    }
}

void wxTreeGridRowOrdering::createExpandersPartialRecursive(
    unsigned start, const std::vector<bool>& states, const std::vector<wxTreeGridExpander>& old)
{
    // The whole build again, the records left of start taking the states of the old
    // records with the same rows: the groups of the columns right of start then also form
    // where the column just left of start has no expander of its own (a run over its whole
    // parent, or of empty texts).
    beginBuild(&old, start);
    createExpandersImpl(states);
}

bool wxTreeGridRowOrdering::createExpandersPartialSimplifiedRecursive(
    unsigned start, const std::vector<bool>& states, const std::vector<wxTreeGridExpander>& old)
{
    beginBuild(&old, start);
    return createExpandersSimplified(start, states);
}

void wxTreeGridRowOrdering::computeArrayTotalColShouldBeExpanded(std::vector<bool>& states,
                                                                 unsigned start)
{
    const bool byDefault = model.treeGridVirtualGetDefaultExpanded();
    states.assign(geometry.totalColCount, byDefault);
    const unsigned shown = std::min<unsigned>(
        geometry.effectiveColCount, static_cast<unsigned>(geometry.effectiveToTotalCol.size()));
    for (unsigned e = start; e < shown; ++e) {
        bool anyExpanded = false;
        bool anyCollapsed = false;
        if (!geometry.checkIfEffectiveColHasExpanders(e, anyExpanded, anyCollapsed)) {
            continue;
        }
        const unsigned t = geometry.effectiveToTotalCol[e];
        if (t >= states.size()) {
            continue;
        }
        if (byDefault && !anyExpanded) {
            states[t] = false;
        } else if (!byDefault && !anyCollapsed) {
            states[t] = true;
        }
    }
}
