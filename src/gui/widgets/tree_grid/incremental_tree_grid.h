// wxIncrementalTreeGrid<T>: a tree grid that is its own model over an owned list of rows
// in display order, grown and pruned one block at a time (hardware tree, file browser).
#pragma once

#include <algorithm>
#include <cassert>
#include <iterator>
#include <vector>

#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

class gtkQvBitmap;

namespace incrementalTreeGrid
{

// How the grid reaches the two members it uses of a row: the expander index (-1: the row
// opens none; in rows handed to the grid any other value asks for an expander, and the
// grid writes the expander's position there) and the icon index (a position in the grid's
// icon list; any other value shows no icon). The primary template reads members named
// expanderIndex and iconIndex; a row type with other names specialises it next to its
// own definition.
template <class T>
struct cRowAccess
{
    static int getExpanderIndex(const T& row) { return row.expanderIndex; }
    static void setExpanderIndex(T& row, int index) { row.expanderIndex = index; }
    static int getIconIndex(const T& row) { return row.iconIndex; }
};

}  // namespace incrementalTreeGrid

// The part of the incremental grid that does not depend on the row type: the tree shape of
// the rows and the grid's expander list built from it.
//
// Each row has a depth (0 top level) and may head a block: the rows after it that are
// deeper than it. The expander list is rebuilt from these after every change, so that
// after any insertion or removal every record lies over its rows again, nested records
// follow their parents, siblings are chained and each row's expander index is its
// record's position. Expander states travel with their rows. Rebuilding is linear in the
// rows, like the data change that follows it. GUI thread only.
class wxIncrementalTreeGridBase : public wxTreeGridVirtual, public wxTreeGridImpl
{
public:
    // Options: row labels from the model (empty), no row suppression (it would reorder
    // rows under the expanders), expanders drawn as a tree. The owner calls
    // dataChanged(false, true) once its own set-up is done.
    wxIncrementalTreeGridBase(gtkQvWidget* parent, int x, int y, int width, int height);
    ~wxIncrementalTreeGridBase() override;

    // Icons by icon index (not owned; they must outlive the grid); shown in column 0.
    void setRowIcons(const std::vector<gtkQvBitmap*>& icons) { rowIcons = icons; }

    // ---- model defaults: one column "Files", empty labels and tool tips ------------------
    unsigned treeGridVirtualGetNumberOfColumns() const override { return 1; }
    qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned column) const override;
    qv3::cQvString treeGridVirtualGetRowHeaderLabel(unsigned) override { return {}; }
    qv3::cQvString treeGridVirtualGetToolTip(unsigned, unsigned) override { return {}; }
    bool treeGridVirtualGetDefaultExpanded() const override { return false; }
    bool treeGridVirtualGetGridUsesExpanders() const override { return true; }
    void treeGridVirtualElementSelected(unsigned, unsigned, bool) override {}
    void treeGridVirtualElementDeselected(unsigned, unsigned, bool) override {}
    void treeGridVirtualRowSelected(unsigned, bool) override {}
    void treeGridVirtualRowDeselected(unsigned, bool) override {}
    // Activating a row that opens an expander toggles it (the model is asked first).
    void treeGridVirtualElementActivated(unsigned column, unsigned row) override;
    // Column 0: the icon list's entry at the row's icon index; null otherwise.
    gtkQvBitmap* treeGridVirtualGetBitmap(unsigned column, unsigned row) override;

    // Depth of a row (0 top level); 0 beyond the list.
    unsigned getRowDepth(unsigned row) const;
    // The expander whose block holds the row after its first row (the row's parent); -1 as
    // unsigned for a top-level row or beyond the list.
    unsigned getParentExpander(unsigned row) const;

protected:
    // The row type's side, implemented by the template.
    virtual int incrementalRowExpanderIndex(unsigned row) const = 0;
    virtual void incrementalRowSetExpanderIndex(unsigned row, int index) = 0;
    virtual int incrementalRowIconIndex(unsigned row) const = 0;

    // Copies the expander states of the grid into the rows' shape; call before the row
    // list changes.
    void takeExpanderStates();
    // The depth new rows at position take so that they do not cut a block: that of the row
    // now there (0 at the end of the list).
    unsigned depthForInsertion(unsigned position) const;
    // The row after the block the row heads (row + 1 for any other row).
    unsigned blockEnd(unsigned row) const;
    // The shape of rows [first, first + removed) replaced by inserted rows at depth,
    // heads[k] telling whether new row k opens an expander; the row selection follows.
    void spliceShape(unsigned first, unsigned removed, unsigned depth,
                     const std::vector<bool>& heads);
    // The expander list rebuilt from the shape, the rows' expander indices written, then
    // the grid told that the data changed.
    void shapeChanged();
    // Number of expanders whose first row lies before the row.
    unsigned countExpandersBefore(unsigned row) const;

private:
    struct cRowShape
    {
        unsigned depth = 0;
        bool head = false;
        bool expanded = false;
    };
    void rebuildExpanders();

    std::vector<cRowShape> shape;
    std::vector<gtkQvBitmap*> rowIcons;
};

// The grid over a list of T (copyable or movable; reached through
// incrementalTreeGrid::cRowAccess<T>). A derived class gives the cell texts and whatever
// else it shows; the row list, the expanders and the activation are the template's. Row
// indices beyond the list are answered with null, false or nothing done.
template <class T>
class wxIncrementalTreeGrid : public wxIncrementalTreeGridBase
{
public:
    using access = incrementalTreeGrid::cRowAccess<T>;

    wxIncrementalTreeGrid(gtkQvWidget* parent, int x, int y, int width, int height)
        : wxIncrementalTreeGridBase(parent, x, y, width, height)
    {}

    // The row at index; null beyond the list. Valid until the list changes.
    T* getBrowserRow(unsigned index) { return index < rows.size() ? &rows[index] : nullptr; }
    const T* getBrowserRow(unsigned index) const
    {
        return index < rows.size() ? &rows[index] : nullptr;
    }
    unsigned treeGridVirtualGetNumberOfRows() const override
    {
        return static_cast<unsigned>(rows.size());
    }

    // Inserts the rows at firstRow (the end when beyond it) as top-level rows; a position
    // inside a block would cut it, so there they join that block at its children's level.
    // Each row asking for an expander gets a new, collapsed one; their records take the
    // positions from firstExpander on (which must be the number of expanders before
    // firstRow) and consecutive ones are siblings. Later expanders move up by as many
    // places and their rows follow. Then the data change.
    void appendIncrementalRows(unsigned firstRow, unsigned firstExpander, std::vector<T> newRows)
    {
        firstRow = std::min(firstRow, treeGridVirtualGetNumberOfRows());
        assert(firstExpander == countExpandersBefore(firstRow));
        static_cast<void>(firstExpander);
        takeExpanderStates();
        const unsigned depth = depthForInsertion(firstRow);
        replaceRows(firstRow, 0, depth, std::move(newRows));
    }

    // Replaces the rows of the expander expanderPlusOne - 1: its old rows and the expanders
    // nested in them go, the new rows come one level below it (expanders as above; the
    // expander keeps its state), and the blocks around it grow or shrink with it.
    // firstRow is the row after the expander's first row. False, nothing changed, for an
    // expander that does not exist.
    bool updateIncrementalRows(unsigned firstRow, unsigned expanderPlusOne, std::vector<T> newRows)
    {
        if (expanderPlusOne == 0 || expanderPlusOne > getNumberOfExpanders()) {
            return false;
        }
        const unsigned head = expander(expanderPlusOne - 1).totalPermutedRow;
        if (head >= rows.size()) {
            return false;
        }
        assert(firstRow == head + 1);
        static_cast<void>(firstRow);
        takeExpanderStates();
        replaceRows(head + 1, blockEnd(head) - head - 1, getRowDepth(head) + 1, std::move(newRows));
        return true;
    }

    // Removes the row, with its whole block when it opens an expander; the blocks around
    // it shrink. False beyond the list.
    bool removeRow(unsigned index)
    {
        if (index >= rows.size()) {
            return false;
        }
        takeExpanderStates();
        replaceRows(index, blockEnd(index) - index, 0, {});
        return true;
    }

protected:
    // Removes the rows [first, first + count) with the blocks of the heads among them in
    // one change; for bulk reloads.
    void removeRows(unsigned first, unsigned count)
    {
        first = std::min(first, treeGridVirtualGetNumberOfRows());
        count = std::min(count, treeGridVirtualGetNumberOfRows() - first);
        if (count == 0) {
            return;
        }
        takeExpanderStates();
        unsigned end = first + count;
        for (unsigned row = first; row < first + count; ++row) {
            end = std::max(end, blockEnd(row));
        }
        replaceRows(first, end - first, 0, {});
    }

    int incrementalRowExpanderIndex(unsigned row) const override
    {
        return access::getExpanderIndex(rows[row]);
    }
    void incrementalRowSetExpanderIndex(unsigned row, int index) override
    {
        access::setExpanderIndex(rows[row], index);
    }
    int incrementalRowIconIndex(unsigned row) const override
    {
        return access::getIconIndex(rows[row]);
    }

    // The rows in display order; change them only through the operations above.
    std::vector<T> rows;

private:
    void replaceRows(unsigned first, unsigned removed, unsigned depth, std::vector<T> newRows)
    {
        std::vector<bool> heads;
        heads.reserve(newRows.size());
        for (const T& row : newRows) {
            heads.push_back(access::getExpanderIndex(row) != -1);
        }
        const auto at = rows.begin() + first;
        rows.erase(at, at + removed);
        rows.insert(rows.begin() + first, std::make_move_iterator(newRows.begin()),
                    std::make_move_iterator(newRows.end()));
        spliceShape(first, removed, depth, heads);
        shapeChanged();
    }
};
