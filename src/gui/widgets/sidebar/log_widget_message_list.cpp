// The message list model of the log panel.
#include "gui/widgets/sidebar/log_widget_message_list.h"

#include <algorithm>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"

namespace logWidget
{

unsigned getSeverityBitmapId(unsigned severity)
{
    static const unsigned ids[] = {43, 44, 45, 42, 47, 48, 49};
    if (severity < 1 || severity > highestSeverity)
        return 0;
    return ids[severity - 1];
}

cMessageListModel::cMessageListModel(gtkApplicationRoot& applicationRoot, cMessageListVirtual& list)
    : root(applicationRoot), owner(list)
{}

unsigned cMessageListModel::treeGridVirtualGetNumberOfColumns() const
{
    return number_of_columns;
}

unsigned cMessageListModel::treeGridVirtualGetNumberOfRows() const
{
    return static_cast<unsigned>(rows.size());
}

qv3::cQvString cMessageListModel::treeGridVirtualGetColHeaderLabel(unsigned column) const
{
    return qv3::cQvString(column == column_time ? "Time" : "Message");
}

qv3::cQvString cMessageListModel::treeGridVirtualGetRowHeaderLabel(unsigned row)
{
    return qv3::cQvString(std::to_string(row + 1));
}

qv3::cQvString cMessageListModel::treeGridVirtualGetValue(unsigned column, unsigned row)
{
    if (row >= rows.size())
        return qv3::cQvString();
    if (column == column_time)
        return qv3::cQvString(formatTime(rows[row].timeMs, false));
    return qv3::cQvString(rows[row].text);
}

bool cMessageListModel::treeGridVirtualGetFixedColWidth(unsigned column, int& width)
{
    if (column == column_time) {
        width = timeColumnWidth;
        return true;
    }
    // The text column is as wide as its widest text, or wider when the grid stretches it.
    width = std::max(width, messageColumnWidth);
    return true;
}

void cMessageListModel::treeGridVirtualRowSelected(unsigned row, bool clearing)
{
    if (row < rows.size())
        owner.messageListRowSelected(row, clearing);
}

void cMessageListModel::treeGridVirtualRowDeselected(unsigned, bool clearing)
{
    if (clearing)
        owner.messageListSelectionCleared();
}

void cMessageListModel::treeGridVirtualElementActivated(unsigned, unsigned row)
{
    if (row < rows.size())
        owner.messageListRowActivated(row);
}

gtkQvBitmap* cMessageListModel::treeGridVirtualGetBitmap(unsigned column, unsigned row)
{
    if (column != column_time || row >= rows.size())
        return nullptr;
    const unsigned severity = rows[row].severity;
    const unsigned id = getSeverityBitmapId(severity);
    if (id == 0)
        return nullptr;
    gtkQvBitmap& icon = icons[severity - 1];
    if (!icon.checkHasPixels())
        static_cast<void>(icon.createFromBitmapId(root, id, false, 0));
    return icon.checkHasPixels() ? &icon : nullptr;
}

}  // namespace logWidget
