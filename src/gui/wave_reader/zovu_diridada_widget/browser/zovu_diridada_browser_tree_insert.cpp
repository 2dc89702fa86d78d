// The browser tree's side of the insert operation: finding existing items by walking sibling
// links, keeping a parent's "..." row last, and inserting a batch into the row list and the
// expander list in one step.
#include <algorithm>
#include <cstddef>

#include "gui/wave_reader/zovu_diridada_widget/browser/zovu_diridada_browser_tree_grid.h"

using zovuDiridadaBrowserTreeGrid::wxInsertOperationExpander;

// ---- searches -----------------------------------------------------------------------------------

bool wxZovuDiridadaBrowserTreeGrid::findExistingItem(wxInsertOperation& operation,
                                                     const std::string& text, browser_row_type type,
                                                     const void* object)
{
    const unsigned level = operation.mCurrentExpanderLevel;
    operation.resizeExpanderArray(level);
    if (level > 0) {
        const wxInsertOperationExpander& parent = operation.mExpandersByLevel[level - 1];
        if (parent.checkHasNew() || parent.mExistingIndex < 0) {
            return false;
        }
        const unsigned parentIndex = static_cast<unsigned>(parent.mExistingIndex);
        if (parentIndex >= getNumberOfExpanders()) {
            return false;
        }
        const wxTreeGridExpander& record = expanders[parentIndex];
        if (static_cast<size_t>(record.totalPermutedRow) + record.nbRows > mRows.size()) {
            return false;
        }
        if (findExpanderInSiblingsAndDefineInsertPosition(operation, parentIndex + 1, level, text,
                                                          type, object)) {
            fixInsertRow(operation);
            return true;
        }
        // Behind the parent's subtree; the entry of this level names its last child.
        const unsigned row = record.totalPermutedRow + record.nbRows;
        const unsigned next = getNextEquivalentExpander(parentIndex);
        operation.setInsertRow(row);
        operation.mInsertExpanderIndex = next;
        operation.mCurrentExpanderIndex = next;
        operation.setInsertExpanderLevel(level);
        fixInsertRow(operation);
        return false;
    }
    if (findExpanderInSiblingsAndDefineInsertPosition(operation, 0, 0, text, type, object)) {
        fixInsertRow(operation);
        return true;
    }
    operation.setInsertRowAndExpander(static_cast<unsigned>(mRows.size()), getNumberOfExpanders(),
                                      0);
    fixInsertRow(operation);
    return false;
}

const wxTreeGridExpander* wxZovuDiridadaBrowserTreeGrid::findExpanderInSiblings(
    unsigned& position, unsigned level, const std::string& text, browser_row_type type,
    const void* object) const
{
    const unsigned n = getNumberOfExpanders();
    unsigned j = position;
    while (j < n) {
        position = j;
        const wxTreeGridExpander& record = expanders[j];
        if (record.level < level) {
            return nullptr;
        }
        if (record.level > level) {
            ++j;
            continue;
        }
        if (record.totalPermutedRow >= mRows.size()) {
            return nullptr;
        }
        if (mRows[record.totalPermutedRow].matches(text, type, object)) {
            return &record;
        }
        if (record.nextIdentical <= j) {
            return nullptr;
        }
        j = record.nextIdentical;
    }
    return nullptr;
}

bool wxZovuDiridadaBrowserTreeGrid::findExpanderInSiblingsAndDefineInsertPosition(
    wxInsertOperation& operation, unsigned start, unsigned level, const std::string& text,
    browser_row_type type, const void* object)
{
    unsigned position = start;
    const wxTreeGridExpander* found = findExpanderInSiblings(position, level, text, type, object);
    if (found != nullptr) {
        const unsigned index = position;
        const wxTreeGridExpander record = *found;
        operation.setExistingExpandersByLevel(index, record.level, record.expanded);
        operation.setInsertRow(record.totalPermutedRow + record.nbRows);
        const unsigned next = getNextEquivalentExpander(index);
        operation.mInsertExpanderIndex = next;
        operation.mCurrentExpanderIndex = next;
        operation.setInsertExpanderLevel(record.level + 1);
        unsigned child = index + 1;
        if (findLastChildExpander(child, record.level + 1) != nullptr) {
            operation.defineExistingSibling(child);
        }
        return true;
    }
    // Walk on from where the search stopped to the last sibling of the level.
    unsigned last = std::max(start, position);
    if (findLastChildExpander(last, level) != nullptr) {
        operation.defineExistingSibling(last);
    }
    return false;
}

const wxTreeGridExpander* wxZovuDiridadaBrowserTreeGrid::findLastChildExpander(unsigned& position,
                                                                               unsigned level) const
{
    const unsigned n = getNumberOfExpanders();
    const wxTreeGridExpander* last = nullptr;
    unsigned lastIndex = position;
    unsigned j = position;
    while (j < n) {
        const wxTreeGridExpander& record = expanders[j];
        if (record.level < level) {
            break;
        }
        if (record.level > level) {
            ++j;
            continue;
        }
        last = &record;
        lastIndex = j;
        if (record.nextIdentical <= j) {
            break;
        }
        j = record.nextIdentical;
    }
    position = lastIndex;
    return last;
}

int wxZovuDiridadaBrowserTreeGrid::getExistingParentExpanderFirstRowIndex(
    const wxInsertOperation& operation) const
{
    const int index = operation.getExistingParentExpanderIndex();
    if (index < 0 || static_cast<unsigned>(index) >= getNumberOfExpanders()) {
        return -1;
    }
    return static_cast<int>(expanders[static_cast<unsigned>(index)].totalPermutedRow);
}

// ---- the "..." row stays last ---------------------------------------------------------------------

void wxZovuDiridadaBrowserTreeGrid::fixInsertRow(wxInsertOperation& operation)
{
    operation.setFlagHasDots(false);
    const unsigned row = operation.mInsertRowIndex;
    if (row > 0 && row - 1 < mRows.size() &&
        mRows[row - 1].matches("...", zovuDiridadaBrowserTreeGrid::row_dots, nullptr)) {
        fixInsertRowForExistingExpanders(operation);
    }
}

void wxZovuDiridadaBrowserTreeGrid::fixInsertRowForExistingExpanders(wxInsertOperation& operation)
{
    const unsigned dots = operation.mInsertRowIndex - 1;
    const unsigned level = operation.mCurrentExpanderLevel;
    const auto contains = [](const wxTreeGridExpander& record, unsigned row) {
        return row >= record.totalPermutedRow && row - record.totalPermutedRow < record.nbRows;
    };
    if (level > 0) {
        const wxInsertOperationExpander* parent = operation.levelEntry(level - 1);
        if (parent == nullptr) {
            return;
        }
        const wxTreeGridExpander* record = operation.newExpander(parent->mNewIndex);
        if (record == nullptr) {
            if (parent->mExistingIndex < 0 ||
                static_cast<unsigned>(parent->mExistingIndex) >= getNumberOfExpanders()) {
                return;
            }
            record = &expanders[static_cast<unsigned>(parent->mExistingIndex)];
        }
        if (!contains(*record, dots)) {
            return;
        }
    }
    if (const wxInsertOperationExpander* sibling = operation.levelEntry(level)) {
        const wxTreeGridExpander* record = operation.newExpander(sibling->mNewIndex);
        if (record == nullptr && sibling->mExistingIndex >= 0 &&
            static_cast<unsigned>(sibling->mExistingIndex) < getNumberOfExpanders()) {
            record = &expanders[static_cast<unsigned>(sibling->mExistingIndex)];
        }
        if (record != nullptr && contains(*record, dots)) {
            return;
        }
    }
    operation.setInsertRow(dots);
    operation.setFlagHasDots(true);
}

// ---- inserting a batch ------------------------------------------------------------------------------

void wxZovuDiridadaBrowserTreeGrid::executeInsertOperator(wxInsertOperation& operation)
{
    if (!operation.mNewRows.empty()) {
        insertRowsAndExpanders(operation);
    }
    operation.clearInserted();
}

void wxZovuDiridadaBrowserTreeGrid::insertRowsAndExpanders(wxInsertOperation& operation)
{
    insertNewRows(operation);
    insertNewExpanders(operation);
    for (unsigned e = operation.mCurrentExpanderIndex; e < getNumberOfExpanders(); ++e) {
        const unsigned row = expanders[e].totalPermutedRow;
        if (row < mRows.size()) {
            mRows[row].mExpanderIndex = static_cast<int>(e);
        }
    }
    static_cast<void>(updateEffectiveNbOfRows(operation));
    clearVisibleToTotalPermutedRowIndexMap();
    wxTreeGridExpanderHandler::reset();
}

void wxZovuDiridadaBrowserTreeGrid::insertNewRows(wxInsertOperation& operation)
{
    // One shift of the rows behind the insertion point, whatever the batch's size.
    const size_t at = std::min<size_t>(operation.mInsertRowIndex, mRows.size());
    mRows.insert(mRows.begin() + static_cast<std::ptrdiff_t>(at), operation.mNewRows.begin(),
                 operation.mNewRows.end());
}

void wxZovuDiridadaBrowserTreeGrid::insertNewExpanders(wxInsertOperation& operation)
{
    const unsigned m = getNumberOfExpanders();
    const unsigned k = static_cast<unsigned>(operation.mNewExpanders.size());
    const unsigned n = static_cast<unsigned>(operation.mNewRows.size());
    const unsigned at = std::min(operation.mInsertExpanderIndex, m);
    // The expanders behind the insertion point move k places back and n rows down.
    expanders.resize(static_cast<size_t>(m) + k);
    if (at < m) {
        moveExpandersBackWard(at, m, static_cast<int>(k), static_cast<int>(n));
    }
    insertExpanders(at, operation.mNewExpanders);
    // The known ancestors of the insertion point hold the new rows; a next sibling of
    // theirs behind the point moved with it. The walk ends at the first entry that is no
    // existing expander (new ones lie below the insertion level).
    unsigned level = 0;
    for (; level < operation.mExpandersByLevel.size() && level < operation.mInsertExpanderLevel;
         ++level) {
        const wxInsertOperationExpander& entry = operation.mExpandersByLevel[level];
        if (entry.checkHasNew() || entry.mExistingIndex < 0 ||
            static_cast<unsigned>(entry.mExistingIndex) >= at) {
            break;
        }
        const unsigned index = static_cast<unsigned>(entry.mExistingIndex);
        wxTreeGridExpander& ancestor = expanders[index];
        ancestor.nbRows += n;
        const unsigned next = ancestor.nextIdentical;
        if (k > 0 && next > index && next >= at && next < m) {
            ancestor.nextIdentical = next + k;
            expanders[next + k].previousIdentical = index;
        }
    }
    // The last existing sibling at the insertion level links to the first new expander.
    if (k > 0 && level == operation.mInsertExpanderLevel &&
        level < operation.mExpandersByLevel.size()) {
        const wxInsertOperationExpander& entry = operation.mExpandersByLevel[level];
        if (entry.mExistingIndex >= 0 && static_cast<unsigned>(entry.mExistingIndex) < at &&
            expanders[static_cast<unsigned>(entry.mExistingIndex)].level == level) {
            const unsigned sibling = static_cast<unsigned>(entry.mExistingIndex);
            expanders[sibling].nextIdentical = at;
            expanders[at].previousIdentical = sibling;
        }
    }
}

unsigned wxZovuDiridadaBrowserTreeGrid::updateEffectiveNbOfRows(wxInsertOperation& operation)
{
    if (operation.mInsertExpanderLevel > 0) {
        const wxInsertOperationExpander* parent =
            operation.levelEntry(operation.mInsertExpanderLevel - 1);
        if (parent == nullptr || parent->checkHasNew() || !parent->mExistingIsExpanded) {
            return 0;
        }
    }
    // New expanders are collapsed: the batch shows its rows at the insertion level, each
    // new top expander with its own row only.
    unsigned added = 0;
    const std::vector<wxTreeGridExpander>& records = operation.mNewExpanders;
    unsigned row = operation.mInsertRowIndex;
    size_t e = 0;
    const unsigned end =
        operation.mInsertRowIndex + static_cast<unsigned>(operation.mNewRows.size());
    while (row < end) {
        ++added;
        while (e < records.size() && records[e].totalPermutedRow < row) {
            ++e;
        }
        if (e < records.size() && records[e].totalPermutedRow == row) {
            row += std::max(1u, records[e].nbRows);
        } else {
            ++row;
        }
    }
    incrementEffectiveNbOfRows(added);
    return added;
}
