// The self-drawn text label instantiated for the GTK back end. GTK back end.
#pragma once

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/self_drawn/qv_text_widget.h"

// Instantiated once, in qv_text_widget_gtk.cpp.
extern template class cQvTextWidget<gtkQvWidget, gtkQvWidget, qv3::cQvString,
                                    gtkQvBufferedDrawContext>;

using cQvGtkTextWidget =
    cQvTextWidget<gtkQvWidget, gtkQvWidget, qv3::cQvString, gtkQvBufferedDrawContext>;
