// wxSimpleTreeGrid: a tree grid that shows a table of strings it holds, read row by row
// (the editor's file dialogs list their files in one).
#pragma once

#include <string>
#include <vector>

#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

// Its own model: the cell of row r and column c is stringList[r x columns + c], the empty
// text past the end of the list. Row-header labels are empty, column headers those set.
// After changing the size or the list the owner calls dataChanged. GUI thread only.
class wxSimpleTreeGrid : public wxTreeGridVirtual, public wxTreeGridImpl
{
public:
    // At (0, 0), 100 x 100 pixels, empty: no rows, no columns.
    explicit wxSimpleTreeGrid(gtkQvWidget* parent);
    ~wxSimpleTreeGrid() override;

    void setSize(unsigned rows, unsigned columns);
    // Headers may be set before or after the size; a column without one shows the grid's
    // default label.
    void setColHeader(unsigned column, const std::string& text);

    unsigned treeGridVirtualGetNumberOfColumns() const override { return columnCount; }
    unsigned treeGridVirtualGetNumberOfRows() const override { return rowCount; }
    qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned column) const override;
    qv3::cQvString treeGridVirtualGetRowHeaderLabel(unsigned) override { return {}; }
    qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) override;
    bool treeGridVirtualGetDefaultExpanded() const override { return false; }
    bool treeGridVirtualGetGridUsesExpanders() const override { return false; }
    void treeGridVirtualElementSelected(unsigned, unsigned, bool) override {}
    void treeGridVirtualElementDeselected(unsigned, unsigned, bool) override {}
    void treeGridVirtualRowSelected(unsigned, bool) override {}
    void treeGridVirtualRowDeselected(unsigned, bool) override {}

    // The cell texts, row-major.
    std::vector<std::string> stringList;

private:
    unsigned rowCount = 0;
    unsigned columnCount = 0;
    std::vector<std::string> colHeaders;
};
