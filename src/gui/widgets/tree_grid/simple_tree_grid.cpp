// The simple string grid: a table of strings held by the grid itself.
#include "gui/widgets/tree_grid/simple_tree_grid.h"

#include <cstdint>

wxSimpleTreeGrid::wxSimpleTreeGrid(gtkQvWidget* parent)
    : wxTreeGridVirtual(), wxTreeGridImpl(parent, *this, 0, 0, 100, 100)
{
    setWidgetLabel("wxSimpleTreeGrid");
    modelRowLabels = true;
}

wxSimpleTreeGrid::~wxSimpleTreeGrid() = default;

void wxSimpleTreeGrid::setSize(unsigned rows, unsigned columns)
{
    rowCount = rows;
    columnCount = columns;
}

void wxSimpleTreeGrid::setColHeader(unsigned column, const std::string& text)
{
    if (column >= colHeaders.size()) {
        colHeaders.resize(static_cast<size_t>(column) + 1);
    }
    colHeaders[column] = text;
}

qv3::cQvString wxSimpleTreeGrid::treeGridVirtualGetColHeaderLabel(unsigned column) const
{
    return column < colHeaders.size() ? qv3::cQvString(colHeaders[column]) : qv3::cQvString();
}

qv3::cQvString wxSimpleTreeGrid::treeGridVirtualGetValue(unsigned column, unsigned row)
{
    if (column >= columnCount || row >= rowCount) {
        return {};
    }
    // 64-bit: rows x columns may pass 2^32 although neither does.
    const uint64_t index = uint64_t{row} * columnCount + column;
    return index < stringList.size() ? qv3::cQvString(stringList[index]) : qv3::cQvString();
}
