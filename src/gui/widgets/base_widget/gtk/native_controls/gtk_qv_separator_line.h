// gtkQvSeparatorLine: a native horizontal rule in the toolkit's widget tree. GTK back end.
#pragma once

#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

// GUI thread only.
class gtkQvSeparatorLine : public gtkQvWidget
{
public:
    explicit gtkQvSeparatorLine(gtkQvWidget* parent);
    ~gtkQvSeparatorLine() override;

    // Minimum := the natural size; maximum := unlimited width, natural height.
    void setMinMaxSize();
};
