// The self-drawn bitmap label instantiated for the GTK back end. GTK back end.
#pragma once

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/self_drawn/qv_bitmap_widget.h"

// Instantiated once, in qv_bitmap_widget_gtk.cpp.
extern template class cQvBitmapWidget<gtkQvWidget, gtkQvWidget, gtkQvBufferedDrawContext,
                                      gtkQvBitmap>;

using cQvGtkBitmapWidget =
    cQvBitmapWidget<gtkQvWidget, gtkQvWidget, gtkQvBufferedDrawContext, gtkQvBitmap>;
