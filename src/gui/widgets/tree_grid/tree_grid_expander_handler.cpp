// The expander list of the tree grid: bookkeeping, walking cursor and indentation state.
#include "gui/widgets/tree_grid/tree_grid_expander_handler.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <iostream>
#include <string>

namespace
{

constexpr unsigned noIndex = ~0u;

// value + delta, not below 0.
unsigned addClamped(unsigned value, int64_t delta)
{
    const int64_t sum = static_cast<int64_t>(value) + delta;
    if (sum < 0) {
        return 0;
    }
    return static_cast<unsigned>(std::min<int64_t>(sum, UINT32_MAX));
}

bool containsAfterFirstRow(const wxTreeGridExpander& record, unsigned row)
{
    const uint64_t end = static_cast<uint64_t>(record.totalPermutedRow) + record.nbRows;
    return record.totalPermutedRow < row && row < end;
}

}  // namespace

// ---- record -----------------------------------------------------------------------------

void wxTreeGridExpander::p() const
{
    const std::string indent(2 * level, ' ');
    std::cout << indent << (expanded ? "   expanded :" : "   collapsed :") << "\n";
    std::cout << indent << "     total permuted row : " << totalPermutedRow << "\n";
    std::cout << indent << "     effective col      : " << effectiveCol << "\n";
    std::cout << indent << "     nb rows            : " << nbRows << "\n";
    std::cout << indent << "     level              : " << level << "\n";
    std::cout << indent << "     next identical     : " << nextIdentical << "\n";
    std::cout << indent << "     previous identical : " << previousIdentical << "\n";
}

// ---- helpers ----------------------------------------------------------------------------

unsigned wxTreeGridExpanderHandler::blockEnd(const wxTreeGridExpander& record)
{
    return addClamped(record.totalPermutedRow, std::max(record.nbRows, 1u));
}

bool wxTreeGridExpanderHandler::checkIsNested(const wxTreeGridExpander& e,
                                              const wxTreeGridExpander& f)
{
    return f.effectiveCol > e.effectiveCol ||
           (f.effectiveCol == e.effectiveCol && f.level > e.level);
}

bool wxTreeGridExpanderHandler::checkIsTopLevel(unsigned index) const
{
    return index < expanders.size() && expanders[index].effectiveCol == 0 &&
           expanders[index].level == 0;
}

void wxTreeGridExpanderHandler::noteColumnLevel(unsigned column, unsigned level)
{
    if (colExpanderLevels.size() <= column) {
        colExpanderLevels.resize(column + 1, 0);
    }
    colExpanderLevels[column] = std::max(colExpanderLevels[column], level);
}

// ---- building and resetting -------------------------------------------------------------

void wxTreeGridExpanderHandler::clear()
{
    expanders.clear();
    colExpanderLevels.clear();
    indentLevels.clear();
    hasExpanders = false;
    reset();
}

void wxTreeGridExpanderHandler::reset()
{
    currentTotalRow = 0;
    currentEffectiveRow = 0;
    currentExpander = 0;
    lastRequestedRow = 0;
}

void wxTreeGridExpanderHandler::resize(unsigned columns)
{
    colExpanderLevels.resize(columns, 0);
    indentLevels.resize(columns, 0);
}

wxTreeGridExpander& wxTreeGridExpanderHandler::addExpander(const wxTreeGridExpander& record)
{
    expanders.push_back(record);
    noteColumnLevel(record.effectiveCol, record.level + 1);
    hasExpanders = true;
    return expanders.back();
}

void wxTreeGridExpanderHandler::insertExpanders(unsigned index,
                                                const std::vector<wxTreeGridExpander>& records)
{
    if (records.empty()) {
        return;
    }
    if (expanders.size() < static_cast<size_t>(index) + records.size()) {
        expanders.resize(static_cast<size_t>(index) + records.size());
    }
    for (size_t k = 0; k < records.size(); ++k) {
        expanders[index + k] = records[k];
        noteColumnLevel(records[k].effectiveCol, records[k].level + 1);
    }
    hasExpanders = true;
}

void wxTreeGridExpanderHandler::pushBackExpanders(const std::vector<wxTreeGridExpander>& records)
{
    expanders.reserve(expanders.size() + records.size());
    for (const wxTreeGridExpander& record : records) {
        addExpander(record);
    }
}

void wxTreeGridExpanderHandler::setEffectiveColExpanderLevel(unsigned column, unsigned level)
{
    noteColumnLevel(column, level);
}

// ---- queries ----------------------------------------------------------------------------

wxTreeGridExpander& wxTreeGridExpanderHandler::expander(unsigned index)
{
    assert(index < expanders.size() && "expander index out of range");
    return expanders[index];
}

const wxTreeGridExpander& wxTreeGridExpanderHandler::expander(unsigned index) const
{
    assert(index < expanders.size() && "expander index out of range");
    return expanders[index];
}

unsigned wxTreeGridExpanderHandler::getEffectiveColExpandersLevel(unsigned column) const
{
    if (!hasExpanders || column >= colExpanderLevels.size()) {
        return 0;
    }
    return colExpanderLevels[column];
}

bool wxTreeGridExpanderHandler::checkIfEffectiveColHasExpanders(unsigned column) const
{
    return getEffectiveColExpandersLevel(column) != 0;
}

bool wxTreeGridExpanderHandler::checkIfEffectiveColHasExpanders(unsigned column, bool& anyExpanded,
                                                                bool& anyCollapsed) const
{
    if (!checkIfEffectiveColHasExpanders(column)) {
        return false;
    }
    anyExpanded = false;
    anyCollapsed = false;
    const unsigned n = getNumberOfExpanders();
    unsigned i = getNextExpanderInColumn(column, noIndex);
    while (i < n) {
        const wxTreeGridExpander& record = expanders[i];
        if (record.shown) {
            (record.expanded ? anyExpanded : anyCollapsed) = true;
            if (anyExpanded && anyCollapsed) {
                break;
            }
        }
        i = getNextExpanderWithIdenticalColIndex(record, i);
    }
    return true;
}

unsigned wxTreeGridExpanderHandler::getLastEffectiveColWithExpanders() const
{
    for (size_t c = colExpanderLevels.size(); c-- > 0;) {
        if (colExpanderLevels[c] != 0) {
            return static_cast<unsigned>(c);
        }
    }
    return 0;
}

bool wxTreeGridExpanderHandler::flagCheckMultiColMode() const
{
    return std::count_if(colExpanderLevels.begin(), colExpanderLevels.end(),
                         [](unsigned level) { return level != 0; }) >= 2;
}

unsigned wxTreeGridExpanderHandler::getNextEquivalentExpander(unsigned index) const
{
    if (index >= expanders.size()) {
        return index;
    }
    return getNextEquivalentExpander(expanders, expanders[index], index);
}

unsigned wxTreeGridExpanderHandler::getNextEquivalentExpander(const wxTreeGridExpander& record,
                                                              unsigned start) const
{
    return getNextEquivalentExpander(expanders, record, start);
}

unsigned wxTreeGridExpanderHandler::getNextEquivalentExpander(
    const std::vector<wxTreeGridExpander>& list, const wxTreeGridExpander& record, unsigned start)
{
    const unsigned n = static_cast<unsigned>(list.size());
    if (start >= n) {
        return start;
    }
    if (record.nextIdentical > start) {
        return std::min(record.nextIdentical, n);
    }
    for (unsigned j = start + 1; j < n; ++j) {
        if (!checkIsNested(record, list[j])) {
            return j;
        }
    }
    return n;
}

unsigned wxTreeGridExpanderHandler::getNextVisibleExpander(const wxTreeGridExpander& record,
                                                           unsigned index) const
{
    if (record.expanded) {
        return index + 1;
    }
    return getNextEquivalentExpander(record, index);
}

unsigned wxTreeGridExpanderHandler::getNextExpanderInColumn(unsigned column, unsigned start) const
{
    return getNextExpanderInColumn(expanders, column, start);
}

unsigned
wxTreeGridExpanderHandler::getNextExpanderInColumn(const std::vector<wxTreeGridExpander>& list,
                                                   unsigned column, unsigned start)
{
    const unsigned n = static_cast<unsigned>(list.size());
    for (unsigned j = start + 1; j < n; ++j) {  // start = -1 wraps to 0
        if (list[j].effectiveCol == column) {
            return j;
        }
    }
    return n;
}

unsigned
wxTreeGridExpanderHandler::getNextExpanderWithIdenticalColIndex(const wxTreeGridExpander& record,
                                                                unsigned start) const
{
    return getNextExpanderWithIdenticalColIndex(expanders, record, start);
}

unsigned wxTreeGridExpanderHandler::getNextExpanderWithIdenticalColIndex(
    const std::vector<wxTreeGridExpander>& list, const wxTreeGridExpander& record, unsigned start)
{
    const unsigned n = static_cast<unsigned>(list.size());
    if (record.nextIdentical > start) {
        return std::min(record.nextIdentical, n);
    }
    return getNextExpanderInColumn(list, record.effectiveCol, start);
}

bool wxTreeGridExpanderHandler::getParentIndex(unsigned index, unsigned& parent) const
{
    if (index >= expanders.size() || expanders[index].level == 0) {
        return false;
    }
    unsigned first = index;
    while (expanders[first].previousIdentical < first) {
        first = expanders[first].previousIdentical;
    }
    if (first == 0) {
        return false;
    }
    parent = first - 1;
    return true;
}

bool wxTreeGridExpanderHandler::getPreviousHigherLevelExpanderIndex(unsigned& index) const
{
    if (index == 0 || index >= expanders.size()) {
        return false;
    }
    unsigned column = expanders[index].effectiveCol;
    unsigned level = expanders[index].level;
    // Nothing encloses a record of column 0 and level 0. A record of level 0 in a later
    // column (automatic expanders over several columns) is enclosed by the expander of the
    // column before it, so the search goes on for it.
    if (column == 0 && level == 0) {
        return false;
    }
    unsigned current = index;
    for (;;) {
        while (expanders[current].previousIdentical < current) {
            current = expanders[current].previousIdentical;
        }
        if (current == 0) {
            return false;
        }
        const unsigned candidate = current - 1;
        const wxTreeGridExpander& record = expanders[candidate];
        if (record.effectiveCol < column ||
            (record.effectiveCol == column && record.level < level)) {
            index = candidate;
            return true;
        }
        column = record.effectiveCol;
        level = record.level;
        current = candidate;
    }
}

bool wxTreeGridExpanderHandler::checkIfParentIsCollapsed(unsigned index) const
{
    unsigned current = index;
    for (;;) {
        unsigned parent = 0;
        if (!getParentIndex(current, parent)) {
            return false;
        }
        if (!expanders[parent].expanded) {
            return true;
        }
        if (expanders[parent].level == 0) {
            return false;
        }
        current = parent;
    }
}

unsigned wxTreeGridExpanderHandler::computeVisibleNbOfRows(unsigned index) const
{
    if (index >= expanders.size()) {
        return 0;
    }
    const wxTreeGridExpander& record = expanders[index];
    int64_t count = record.nbRows;
    // Only the records nested in this one count; a last sibling's walk must not run on into
    // the groups that follow its parent.
    const unsigned end = getNextEquivalentExpander(index);
    unsigned j = index + 1;
    while (j < end) {
        const wxTreeGridExpander& nested = expanders[j];
        ++j;
        if (nested.expanded) {
            continue;
        }
        count += 1 - static_cast<int64_t>(nested.nbRows);
        while (j < end && expanders[j].level > nested.level) {
            ++j;
        }
    }
    return static_cast<unsigned>(std::max<int64_t>(count, 0));
}

unsigned
wxTreeGridExpanderHandler::computeEffectiveNbOfRows(const std::vector<wxTreeGridExpander>& list)
{
    return computeEffectiveNbOfRows(list, 0, static_cast<unsigned>(list.size()));
}

unsigned
wxTreeGridExpanderHandler::computeEffectiveNbOfRows(const std::vector<wxTreeGridExpander>& list,
                                                    unsigned first, unsigned end)
{
    end = std::min(end, static_cast<unsigned>(list.size()));
    if (first >= end) {
        return 0;
    }
    const unsigned level = list[first].level;
    int64_t count = 0;
    unsigned j = first;
    while (j < end) {
        const wxTreeGridExpander& record = list[j];
        if (record.level > level) {
            break;
        }
        if (record.expanded) {
            if (record.level == level) {
                count += record.nbRows;
            }
            ++j;
            continue;
        }
        count += record.level == level ? 1 : 1 - static_cast<int64_t>(record.nbRows);
        j = std::max(j + 1, getNextEquivalentExpander(list, record, j));
    }
    return static_cast<unsigned>(std::max<int64_t>(count, 0));
}

unsigned wxTreeGridExpanderHandler::findExpanderIndexContainingRowForward(unsigned row,
                                                                          unsigned start) const
{
    const unsigned n = getNumberOfExpanders();
    unsigned result = noIndex;
    unsigned j = start;
    while (j < n) {
        const wxTreeGridExpander& record = expanders[j];
        if (containsAfterFirstRow(record, row)) {
            result = j;
            ++j;
        } else if (record.nextIdentical > j) {
            j = record.nextIdentical;
        } else {
            break;
        }
    }
    return result;
}

unsigned wxTreeGridExpanderHandler::findExpanderIndexContainingRowBackward(unsigned row,
                                                                           unsigned start) const
{
    const unsigned n = getNumberOfExpanders();
    if (start >= n) {
        return findExpanderIndexContainingRowForward(row, 0);
    }
    int64_t j = start;
    while (j >= 0) {
        const wxTreeGridExpander& record = expanders[j];
        if (containsAfterFirstRow(record, row)) {
            return findExpanderIndexContainingRowForward(row, static_cast<unsigned>(j));
        }
        j = record.previousIdentical < j ? static_cast<int64_t>(record.previousIdentical) : j - 1;
    }
    return noIndex;
}

bool wxTreeGridExpanderHandler::checkRowColHasVisibleExpander(unsigned, unsigned) const
{
    return false;
}

unsigned wxTreeGridExpanderHandler::getNextExpanderIndex(unsigned) const
{
    return 0;
}

bool wxTreeGridExpanderHandler::convertEffectiveIndexToTotalIndex(unsigned& index) const
{
    return index >= currentEffectiveRow;
}

bool wxTreeGridExpanderHandler::verifyNextAndPrevious() const
{
    return true;
}

// ---- changes ----------------------------------------------------------------------------

bool wxTreeGridExpanderHandler::expandEffectiveColumn(unsigned column, bool expand)
{
    if (!hasExpanders) {
        return false;
    }
    bool changed = false;
    for (wxTreeGridExpander& record : expanders) {
        if (record.effectiveCol == column && record.expanded != expand) {
            record.expanded = expand;
            changed = true;
        }
    }
    return changed;
}

void wxTreeGridExpanderHandler::moveExpandersBackWard(unsigned first, unsigned end, int indexShift,
                                                      int rowShift)
{
    if (first >= end || end - first > expanders.size()) {
        return;
    }
    const unsigned count = end - first;
    const size_t destination = expanders.size() - count;
    for (unsigned k = count; k-- > 0;) {
        wxTreeGridExpander record = expanders[first + k];
        record.totalPermutedRow = addClamped(record.totalPermutedRow, rowShift);
        if (record.nextIdentical != 0) {
            record.nextIdentical = addClamped(record.nextIdentical, indexShift);
        }
        if (record.previousIdentical >= first) {
            record.previousIdentical = addClamped(record.previousIdentical, indexShift);
        }
        expanders[destination + k] = record;
    }
}

void wxTreeGridExpanderHandler::moveExpandersForWard(unsigned first, unsigned count, int rowShift)
{
    if (count == 0) {
        return;
    }
    for (size_t source = static_cast<size_t>(first) + count; source < expanders.size(); ++source) {
        wxTreeGridExpander record = expanders[source];
        record.totalPermutedRow = addClamped(record.totalPermutedRow, -int64_t{rowShift});
        if (record.nextIdentical != 0) {
            record.nextIdentical = addClamped(record.nextIdentical, -int64_t{count});
        }
        if (record.previousIdentical >= first) {
            record.previousIdentical = addClamped(record.previousIdentical, -int64_t{count});
        }
        expanders[source - count] = record;
    }
}

void wxTreeGridExpanderHandler::incrementExpanderIndicesInParents(unsigned index, int delta)
{
    unsigned current = index;
    unsigned parent = 0;
    while (getParentIndex(current, parent)) {
        wxTreeGridExpander& record = expanders[parent];
        if (record.nextIdentical > parent) {
            const int64_t sum = static_cast<int64_t>(record.nextIdentical) + delta;
            if (sum >= 0) {
                record.nextIdentical = static_cast<unsigned>(sum);
            }
        }
        current = parent;
    }
}

void wxTreeGridExpanderHandler::incrementNbOfRowsInExpanderAndParents(unsigned index, int delta)
{
    if (index >= expanders.size()) {
        return;
    }
    const auto add = [delta](wxTreeGridExpander& record) {
        const int64_t sum = static_cast<int64_t>(record.nbRows) + delta;
        if (sum > 0) {
            record.nbRows = static_cast<unsigned>(sum);
        }
    };
    add(expanders[index]);
    unsigned current = index;
    unsigned parent = 0;
    while (getParentIndex(current, parent)) {
        add(expanders[parent]);
        current = parent;
    }
}

void wxTreeGridExpanderHandler::increaseFirstRowInAllExpanders(unsigned index, int delta)
{
    for (size_t j = index; j < expanders.size(); ++j) {
        expanders[j].totalPermutedRow = addClamped(expanders[j].totalPermutedRow, delta);
    }
}

namespace
{

// Shifts the records of the group that follows index, as they were before the move: a
// later column, or the same column with a first row inside the block.
void relocateGroupMembers(std::vector<wxTreeGridExpander>& list, unsigned index, unsigned column,
                          uint64_t oldBlockEnd, int rowShift, int indexShift)
{
    for (size_t j = static_cast<size_t>(index) + 1; j < list.size(); ++j) {
        wxTreeGridExpander& record = list[j];
        const bool member = record.effectiveCol > column || (record.effectiveCol == column &&
                                                             record.totalPermutedRow < oldBlockEnd);
        if (!member) {
            break;
        }
        record.totalPermutedRow = addClamped(record.totalPermutedRow, rowShift);
        record.previousIdentical = addClamped(record.previousIdentical, indexShift);
        if (record.nextIdentical != 0) {
            const int64_t sum = static_cast<int64_t>(record.nextIdentical) + indexShift;
            if (sum > 0) {
                record.nextIdentical = static_cast<unsigned>(sum);
            }
        }
    }
}

}  // namespace

void wxTreeGridExpanderHandler::relocateExpanders(unsigned index, int rowShift, int indexShift,
                                                  unsigned newPrevious)
{
    if (index >= expanders.size()) {
        return;
    }
    wxTreeGridExpander& record = expanders[index];
    const uint64_t oldBlockEnd = static_cast<uint64_t>(record.totalPermutedRow) + record.nbRows;
    record.totalPermutedRow = addClamped(record.totalPermutedRow, rowShift);
    record.previousIdentical = newPrevious;
    // 0 stays 0: a record without a next sibling must not gain one by the shift.
    if (record.nextIdentical != 0) {
        record.nextIdentical = addClamped(record.nextIdentical, indexShift);
    }
    relocateGroupMembers(expanders, index, record.effectiveCol, oldBlockEnd, rowShift, indexShift);
}

void wxTreeGridExpanderHandler::relocateExpanders(std::vector<wxTreeGridExpander>& list,
                                                  unsigned index, int rowShift, int indexShift,
                                                  unsigned newPrevious, unsigned newNext)
{
    if (index >= list.size()) {
        return;
    }
    wxTreeGridExpander& record = list[index];
    const uint64_t oldBlockEnd = static_cast<uint64_t>(record.totalPermutedRow) + record.nbRows;
    record.totalPermutedRow = addClamped(record.totalPermutedRow, rowShift);
    record.previousIdentical = newPrevious;
    record.nextIdentical = newNext;
    relocateGroupMembers(list, index, record.effectiveCol, oldBlockEnd, rowShift, indexShift);
}

void wxTreeGridExpanderHandler::removeExpander(const wxTreeGridExpander& given, unsigned index)
{
    if (index >= expanders.size()) {
        return;
    }
    const wxTreeGridExpander record = given;  // the argument may live in the list
    const unsigned end = getNextEquivalentExpander(expanders, record, index);
    const unsigned count = end - index;
    const unsigned rows = record.nbRows;
    for (size_t j = end; j < expanders.size(); ++j) {
        wxTreeGridExpander& later = expanders[j];
        later.totalPermutedRow = later.totalPermutedRow >= rows ? later.totalPermutedRow - rows : 0;
        later.nextIdentical = later.nextIdentical >= count ? later.nextIdentical - count : 0;
        if (later.previousIdentical >= end) {
            later.previousIdentical -= count;
        }
    }
    const bool hasPrevious = record.previousIdentical < index;
    const bool hasNext = record.nextIdentical > index && record.nextIdentical < expanders.size();
    if (hasNext) {
        if (hasPrevious) {
            expanders[record.previousIdentical].nextIdentical = record.nextIdentical - count;
        }
        expanders[record.nextIdentical].previousIdentical = record.previousIdentical;
    } else if (hasPrevious) {
        expanders[record.previousIdentical].nextIdentical = record.previousIdentical;
    }
    expanders.erase(expanders.begin() + index, expanders.begin() + end);
}

// ---- walking ----------------------------------------------------------------------------

void wxTreeGridExpanderHandler::passExpandersAtRow(unsigned& expanderIndex,
                                                   unsigned& totalRow) const
{
    const unsigned n = getNumberOfExpanders();
    while (expanderIndex < n && expanders[expanderIndex].totalPermutedRow <= totalRow) {
        const wxTreeGridExpander& record = expanders[expanderIndex];
        if (!record.shown || blockEnd(record) <= totalRow) {
            expanderIndex = std::max(expanderIndex + 1, getNextEquivalentExpander(expanderIndex));
            continue;
        }
        if (record.expanded) {
            ++expanderIndex;
            continue;
        }
        totalRow = blockEnd(record) - 1;
        while (expanderIndex < n && expanders[expanderIndex].totalPermutedRow <= totalRow) {
            ++expanderIndex;
        }
        break;
    }
}

unsigned wxTreeGridExpanderHandler::countDisplayedRowsOfGroup(unsigned index) const
{
    const wxTreeGridExpander& record = expanders[index];
    if (!record.expanded) {
        return 1;
    }
    unsigned count = std::max(record.nbRows, 1u);
    const unsigned end = getNextEquivalentExpander(index);
    unsigned j = index + 1;
    while (j < end) {
        const wxTreeGridExpander& nested = expanders[j];
        if (!nested.shown) {
            j = std::max(j + 1, getNextEquivalentExpander(j));
            continue;
        }
        if (nested.expanded) {
            ++j;
            continue;
        }
        const unsigned hidden = std::max(nested.nbRows, 1u) - 1;
        count = count > hidden ? count - hidden : 0;
        const unsigned lastRow = blockEnd(nested) - 1;
        ++j;
        while (j < end && expanders[j].totalPermutedRow <= lastRow) {
            ++j;
        }
    }
    return count;
}

void wxTreeGridExpanderHandler::initExpanders(unsigned target)
{
    if (target == lastRequestedRow) {
        return;
    }
    lastRequestedRow = target;
    const unsigned n = getNumberOfExpanders();

    // Back, sibling by sibling among the top-level expanders.
    while (target < currentEffectiveRow) {
        bool moved = false;
        const unsigned current = currentExpander;
        if (current < n) {
            const unsigned previous = expanders[current].previousIdentical;
            if (previous != 0 && previous < current && checkIsTopLevel(previous) &&
                expanders[previous].shown) {
                const unsigned end = blockEnd(expanders[previous]);
                const unsigned start = expanders[current].totalPermutedRow;
                if (start >= end) {
                    // Rows between two top-level blocks lie in no expander: one row each.
                    const uint64_t back =
                        uint64_t{countDisplayedRowsOfGroup(previous)} + (start - end);
                    if (back <= currentEffectiveRow) {
                        currentEffectiveRow -= static_cast<unsigned>(back);
                        currentTotalRow = expanders[previous].totalPermutedRow;
                        currentExpander = previous;
                        moved = true;
                    }
                }
            }
        }
        if (!moved) {
            currentExpander = 0;
            currentEffectiveRow = 0;
            currentTotalRow = 0;
            break;
        }
    }

    // On, one displayed row at a time, keeping the last top-level expander met.
    unsigned x = currentExpander;
    unsigned e = currentEffectiveRow;
    unsigned v = currentTotalRow;
    while (e < target && x < n) {
        if (checkIsTopLevel(x) && expanders[x].shown && expanders[x].totalPermutedRow == v) {
            currentExpander = x;
            currentEffectiveRow = e;
            currentTotalRow = v;
        }
        passExpandersAtRow(x, v);
        ++e;
        ++v;
    }
}

void wxTreeGridExpanderHandler::initIndentLevelAutoMode(unsigned last, unsigned& expanderIndex,
                                                        unsigned& effectiveRow, unsigned& totalRow)
{
    const size_t columns = colExpanderLevels.size();
    indentLevels.assign(columns, 0);
    for (size_t c = 0; c < columns; ++c) {
        indentLevels[c] = colExpanderLevels[c] != 0 ? 1 : 0;
    }
    indentStacks.assign(columns, {});
    blockEnds.assign(columns, 0);
    initIndentLevelContinue(last, expanderIndex, effectiveRow, totalRow);
}

void wxTreeGridExpanderHandler::initIndentLevelContinue(unsigned last, unsigned& expanderIndex,
                                                        unsigned& effectiveRow, unsigned& totalRow)
{
    const unsigned n = getNumberOfExpanders();
    while (effectiveRow < last) {
        if (expanderIndex >= n) {
            totalRow = addClamped(totalRow, last - effectiveRow);
            effectiveRow = last;
            detectIfExpandersAreOver(totalRow);
            return;
        }
        while (expanderIndex < n && expanders[expanderIndex].totalPermutedRow <= totalRow) {
            const wxTreeGridExpander& record = expanders[expanderIndex];
            const unsigned column = record.effectiveCol;
            if (column < indentLevels.size() && column < indentStacks.size() &&
                column < blockEnds.size()) {
                if (multiLevelMode) {
                    std::vector<unsigned>& stack = indentStacks[column];
                    while (!stack.empty() && expanders[stack.back()].level >= record.level) {
                        stack.pop_back();
                    }
                    stack.push_back(expanderIndex);
                    indentLevels[column] = record.level + 2;
                } else {
                    indentLevels[column] = record.level + 1;
                }
                blockEnds[column] = blockEnd(record);
            }
            ++expanderIndex;
            if (!record.expanded) {
                totalRow = std::max(totalRow, blockEnd(record) - 1);
                while (expanderIndex < n && expanders[expanderIndex].totalPermutedRow <= totalRow) {
                    ++expanderIndex;
                }
                break;
            }
        }
        detectIfExpandersAreOver(totalRow + 1);
        ++effectiveRow;
        ++totalRow;
    }
}

void wxTreeGridExpanderHandler::detectIfExpandersAreOver(unsigned row)
{
    const size_t columns = std::min({indentLevels.size(), blockEnds.size(), indentStacks.size()});
    for (size_t c = 0; c < columns; ++c) {
        const unsigned outside = c < colExpanderLevels.size() && colExpanderLevels[c] != 0 ? 1 : 0;
        // A block is over at the row after it; a walk that jumped over several rows meets
        // that row late, so every end at or before the row counts.
        if (!multiLevelMode) {
            if (blockEnds[c] <= row) {
                indentLevels[c] = outside;
            }
            continue;
        }
        std::vector<unsigned>& stack = indentStacks[c];
        while (blockEnds[c] <= row) {
            if (stack.empty()) {
                indentLevels[c] = outside;
                break;
            }
            stack.pop_back();
            indentLevels[c] = outside;
            if (!stack.empty()) {
                const wxTreeGridExpander& open = expanders[stack.back()];
                indentLevels[c] = open.level + 2;
                blockEnds[c] = blockEnd(open);
            }
        }
    }
}

void wxTreeGridExpanderHandler::p() const
{
    if (!hasExpanders) {
        std::cout << "NO EXPANDERS.\n";
        return;
    }
    std::cout << expanders.size() << " expanders in columns [ ";
    for (size_t c = 0; c < colExpanderLevels.size(); ++c) {
        if (colExpanderLevels[c] != 0) {
            std::cout << c << " ";
        }
    }
    std::cout << "]\n" << expanders.size() << " indent levels [ ";
    for (unsigned level : indentLevels) {
        std::cout << level << " ";
    }
    std::cout << "]\n";
    std::cout << "current total row     : " << currentTotalRow << "\n";
    std::cout << "current effective row : " << currentEffectiveRow << "\n";
    std::cout << "current expander      : " << currentExpander << "\n";
    for (size_t i = 0; i < expanders.size(); ++i) {
        std::cout << std::string(2 * expanders[i].level, ' ') << "expander #" << i << "\n";
        expanders[i].p();
    }
}
