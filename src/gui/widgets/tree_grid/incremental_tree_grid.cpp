// The row-type independent part of the incremental tree grid: the rows' tree shape and
// the expander list rebuilt from it.
#include "gui/widgets/tree_grid/incremental_tree_grid.h"

#include <utility>

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"

namespace
{

constexpr unsigned noExpander = ~0u;

}  // namespace

wxIncrementalTreeGridBase::wxIncrementalTreeGridBase(gtkQvWidget* parent, int x, int y, int width,
                                                     int height)
    : wxTreeGridVirtual(), wxTreeGridImpl(parent, *this, x, y, width, height)
{
    setWidgetLabel("wxIncrementalTreeGrid");
    modelRowLabels = true;
    rowSuppression = false;
    multiLevelMode = true;
}

wxIncrementalTreeGridBase::~wxIncrementalTreeGridBase() = default;

qv3::cQvString wxIncrementalTreeGridBase::treeGridVirtualGetColHeaderLabel(unsigned column) const
{
    return column == 0 ? qv3::cQvString("Files") : qv3::cQvString();
}

void wxIncrementalTreeGridBase::treeGridVirtualElementActivated(unsigned, unsigned row)
{
    if (row >= shape.size()) {
        return;
    }
    const int index = incrementalRowExpanderIndex(row);
    if (index >= 0 && static_cast<unsigned>(index) < getNumberOfExpanders()) {
        expanderActivatedByUser(static_cast<unsigned>(index));
    }
}

gtkQvBitmap* wxIncrementalTreeGridBase::treeGridVirtualGetBitmap(unsigned column, unsigned row)
{
    if (column != 0 || row >= shape.size()) {
        return nullptr;
    }
    const int icon = incrementalRowIconIndex(row);
    if (icon < 0 || static_cast<size_t>(icon) >= rowIcons.size()) {
        return nullptr;
    }
    return rowIcons[static_cast<size_t>(icon)];
}

unsigned wxIncrementalTreeGridBase::getRowDepth(unsigned row) const
{
    return row < shape.size() ? shape[row].depth : 0;
}

unsigned wxIncrementalTreeGridBase::getParentExpander(unsigned row) const
{
    if (row >= shape.size() || shape[row].depth == 0) {
        return noExpander;
    }
    const unsigned depth = shape[row].depth;
    for (unsigned r = row; r-- > 0;) {
        if (shape[r].depth < depth) {
            // The rebuild makes every row's parent a head.
            const int index = incrementalRowExpanderIndex(r);
            return index >= 0 ? static_cast<unsigned>(index) : noExpander;
        }
    }
    return noExpander;
}

void wxIncrementalTreeGridBase::takeExpanderStates()
{
    for (const wxTreeGridExpander& record : expanders) {
        if (record.totalPermutedRow < shape.size()) {
            shape[record.totalPermutedRow].expanded = record.expanded;
        }
    }
}

unsigned wxIncrementalTreeGridBase::depthForInsertion(unsigned position) const
{
    return position < shape.size() ? shape[position].depth : 0;
}

unsigned wxIncrementalTreeGridBase::blockEnd(unsigned row) const
{
    if (row >= shape.size()) {
        return static_cast<unsigned>(shape.size());
    }
    unsigned end = row + 1;
    if (shape[row].head) {
        while (end < shape.size() && shape[end].depth > shape[row].depth) {
            ++end;
        }
    }
    return end;
}

unsigned wxIncrementalTreeGridBase::countExpandersBefore(unsigned row) const
{
    unsigned count = 0;
    for (unsigned r = 0; r < row && r < shape.size(); ++r) {
        count += shape[r].head ? 1 : 0;
    }
    return count;
}

void wxIncrementalTreeGridBase::spliceShape(unsigned first, unsigned removed, unsigned depth,
                                            const std::vector<bool>& heads)
{
    first = std::min<unsigned>(first, static_cast<unsigned>(shape.size()));
    removed = std::min<unsigned>(removed, static_cast<unsigned>(shape.size()) - first);
    // The selection is kept by data row: it moves with the rows, the removed rows' bits go.
    if (rowSelection.size() == shape.size()) {
        rowSelection.erase(rowSelection.begin() + first, rowSelection.begin() + first + removed);
        rowSelection.insert(rowSelection.begin() + first, heads.size(), false);
    }
    shape.erase(shape.begin() + first, shape.begin() + first + removed);
    std::vector<cRowShape> inserted(heads.size());
    for (size_t k = 0; k < heads.size(); ++k) {
        inserted[k].depth = depth;
        inserted[k].head = heads[k];
    }
    shape.insert(shape.begin() + first, inserted.begin(), inserted.end());
}

void wxIncrementalTreeGridBase::shapeChanged()
{
    rebuildExpanders();
    dataChanged(false, true);
}

void wxIncrementalTreeGridBase::rebuildExpanders()
{
    // One frame per open block: the record and its last child record so far; the frame
    // below the first is the top level.
    struct cFrame
    {
        unsigned record;
        unsigned lastChild;
    };
    std::vector<cFrame> open;
    unsigned topLastChild = noExpander;
    std::vector<wxTreeGridExpander> records;
    unsigned deepest = 0;
    const unsigned rowCount = static_cast<unsigned>(shape.size());
    for (unsigned r = 0; r < rowCount; ++r) {
        cRowShape& row = shape[r];
        while (!open.empty() && records[open.back().record].level >= row.depth) {
            wxTreeGridExpander& closed = records[open.back().record];
            closed.nbRows = r - closed.totalPermutedRow;
            open.pop_back();
        }
        // A row deeper than one below its parent (left behind by a removal) moves up.
        row.depth = static_cast<unsigned>(open.size());
        if (!row.head) {
            incrementalRowSetExpanderIndex(r, -1);
            continue;
        }
        const unsigned index = static_cast<unsigned>(records.size());
        wxTreeGridExpander record;
        record.totalPermutedRow = r;
        record.level = row.depth;
        record.expanded = row.expanded;
        record.nextIdentical = index;
        record.previousIdentical = index;
        unsigned& lastChild = open.empty() ? topLastChild : open.back().lastChild;
        if (lastChild != noExpander) {
            records[lastChild].nextIdentical = index;
            record.previousIdentical = lastChild;
        }
        lastChild = index;
        records.push_back(record);
        deepest = std::max(deepest, row.depth + 1);
        open.push_back({index, noExpander});
        incrementalRowSetExpanderIndex(r, static_cast<int>(index));
    }
    while (!open.empty()) {
        wxTreeGridExpander& closed = records[open.back().record];
        closed.nbRows = rowCount - closed.totalPermutedRow;
        open.pop_back();
    }

    expanders = std::move(records);
    hasExpanders = !expanders.empty();
    std::fill(colExpanderLevels.begin(), colExpanderLevels.end(), 0u);
    if (colExpanderLevels.empty()) {
        colExpanderLevels.resize(1, 0);
    }
    colExpanderLevels[0] = deepest;
    multiLevelMode = true;
    wxTreeGridExpanderHandler::reset();
    clearVisibleToTotalPermutedRowIndexMap();
}
