// gtkQvBufferedDrawContextInverted: the paint-pass context of plots, with the y axis up
// for the drawing helpers (cQvDrawContextInverted).
#pragma once

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_draw_context.h"
#include "gui/widgets/base_widget/gtk/drawing/qv_draw_context_extensions.h"
#include "gui/widgets/base_widget/gtk/drawing/qv_draw_context_inverted.h"

class gtkQvWidget;

class gtkQvBufferedDrawContextInverted
    : public qvDrawContext::cExtensions<cQvDrawContextInverted<gtkQvDrawContext>>
{
public:
    explicit gtkQvBufferedDrawContextInverted(gtkQvWidget* widget);
    ~gtkQvBufferedDrawContextInverted();

    unsigned estimateBgColour(gtkQvWidget* /*widget*/) const { return 0; }
    gtkQvWidget* getWidget() const { return widget; }

private:
    gtkQvWidget* widget;
};
