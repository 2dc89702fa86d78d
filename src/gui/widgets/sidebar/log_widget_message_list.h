// logWidget::cMessageListModel: the tree-grid model of the log panel's message list, over
// the GUI thread's copy of the panel's entries. Sidebar library (log panel), GTK back end.
#pragma once

#include <array>
#include <vector>

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/sidebar/log_widget_message_store.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

class gtkApplicationRoot;

namespace logWidget
{

// Columns of the message list.
enum column_type : unsigned
{
    column_time = 0,     // the level icon and the time of day
    column_message = 1,  // the text
    number_of_columns = 2
};

// The predefined bitmap of a severity in the list: 43, 44, 45, 42, 47, 48 and 49 for the
// levels 1 to 7 (the 16-pixel forms of the status line's icons); 0 for any other.
unsigned getSeverityBitmapId(unsigned severity);

// What the list reports to the panel; rows are positions in `rows`.
class cMessageListVirtual
{
public:
    virtual void messageListRowSelected(unsigned row, bool exclusive) = 0;
    // The whole selection went by a click (outside the rows, or on the only selected row).
    virtual void messageListSelectionCleared() = 0;
    virtual void messageListRowActivated(unsigned row) = 0;

protected:
    ~cMessageListVirtual() = default;
};

// GUI thread only; read by the grid at every paint.
class cMessageListModel : public wxTreeGridVirtual
{
public:
    cMessageListModel(gtkApplicationRoot& root, cMessageListVirtual& owner);

    // The entries shown, oldest first.
    std::vector<cEntry> rows;
    // Widths the panel measured (pixels): the time column's, and the widest text's.
    int timeColumnWidth = 100;
    int messageColumnWidth = 100;

    unsigned treeGridVirtualGetNumberOfColumns() const override;
    unsigned treeGridVirtualGetNumberOfRows() const override;
    qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned column) const override;
    qv3::cQvString treeGridVirtualGetRowHeaderLabel(unsigned row) override;
    qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) override;
    bool treeGridVirtualGetFixedColWidth(unsigned column, int& width) override;
    bool treeGridVirtualGetDefaultExpanded() const override { return false; }
    bool treeGridVirtualGetGridUsesExpanders() const override { return false; }
    void treeGridVirtualElementSelected(unsigned, unsigned, bool) override {}
    void treeGridVirtualElementDeselected(unsigned, unsigned, bool) override {}
    void treeGridVirtualRowSelected(unsigned row, bool clearing) override;
    void treeGridVirtualRowDeselected(unsigned row, bool clearing) override;
    void treeGridVirtualElementActivated(unsigned column, unsigned row) override;
    gtkQvBitmap* treeGridVirtualGetBitmap(unsigned column, unsigned row) override;

private:
    gtkApplicationRoot& root;
    cMessageListVirtual& owner;
    // One icon per severity 1 to 7, made on first use.
    std::array<gtkQvBitmap, highestSeverity> icons;
};

}  // namespace logWidget
