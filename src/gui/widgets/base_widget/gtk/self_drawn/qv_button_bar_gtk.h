// The button bars instantiated for the GTK back end: a row of native push buttons (the
// button rows of dialogs) and a row of window-less image buttons. GTK back end.
#pragma once

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_button.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_bitmap_button_gtk.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_simple_alien_widget.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_bar.h"

// Instantiated once, in qv_button_bar_gtk.cpp.
extern template class cQvPlaceholder<gtkQvWidget, cQvSimpleAlienWidget, gtkQvBufferedDrawContext>;
extern template class cQvButtonBar<gtkQvWidget, gtkQvWidget, qv3::cQvString,
                                   gtkQvBufferedDrawContext, gtkQvButton>;
extern template class cQvButtonBar<gtkQvWidget, gtkQvWidget, qv3::cQvString,
                                   gtkQvBufferedDrawContext, cQvGtkBitmapButton>;

using cQvGtkButtonBar =
    cQvButtonBar<gtkQvWidget, gtkQvWidget, qv3::cQvString, gtkQvBufferedDrawContext, gtkQvButton>;
using cQvGtkBitmapButtonBar = cQvButtonBar<gtkQvWidget, gtkQvWidget, qv3::cQvString,
                                           gtkQvBufferedDrawContext, cQvGtkBitmapButton>;
