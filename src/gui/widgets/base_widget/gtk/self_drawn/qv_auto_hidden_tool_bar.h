// cQvAutoHiddenToolBar: the tool and menu bar as an auto-hiding edge widget with a resize
// border. GTK back end.
#pragma once

#include "gui/widgets/base_widget/gtk/self_drawn/qv_tool_or_menu_bar.h"
#include "gui/widgets/base_widget/self_drawn/qv_auto_hidden_widget.h"

extern template class cQvAutoHiddenWidget<cQvToolOrMenuBar>;

// Starts hidden (state 2). GUI thread only.
class cQvAutoHiddenToolBar : public cQvAutoHiddenWidget<cQvToolOrMenuBar>
{
public:
    explicit cQvAutoHiddenToolBar(gtkQvWidget* parent);

    // Pinned at the edge, or hidden until shown.
    void setToolBarStyle(bool permanent, int position);
    void disableAndHideToolBar();

    // The button size plus 8; a size the user chose replaces width or height.
    void boxSizerVirtualGetWidgetMinimumSize(int& width, int& height) const override;
    void on_display() override;
};
