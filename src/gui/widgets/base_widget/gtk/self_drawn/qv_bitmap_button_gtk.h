// The self-drawn window-less buttons instantiated for the GTK back end: hosted by a
// gtkQvWidget, drawn into its buffered context, with images as gtkQvBitmap. GTK back end.
#pragma once

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_style_painter.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_simple_alien_widget.h"
#include "gui/widgets/base_widget/self_drawn/qv_bitmap_button.h"
#include "gui/widgets/base_widget/self_drawn/qv_button.h"

// Instantiated once, in qv_bitmap_button_gtk.cpp.
extern template class cQvButton<gtkQvWidget, cQvSimpleAlienWidget, qv3::cQvString,
                                gtkQvBufferedDrawContext>;
extern template class cQvBitmapButton<gtkQvWidget, cQvSimpleAlienWidget, qv3::cQvString,
                                      gtkQvBufferedDrawContext, gtkQvBitmap>;

using cQvGtkButton =
    cQvButton<gtkQvWidget, cQvSimpleAlienWidget, qv3::cQvString, gtkQvBufferedDrawContext>;
using cQvGtkBitmapButton = cQvBitmapButton<gtkQvWidget, cQvSimpleAlienWidget, qv3::cQvString,
                                           gtkQvBufferedDrawContext, gtkQvBitmap>;
