// The one instantiation of the self-drawn bitmap label for the GTK back end.
#include "gui/widgets/base_widget/gtk/self_drawn/qv_bitmap_widget_gtk.h"

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"

template class cQvBitmapWidget<gtkQvWidget, gtkQvWidget, gtkQvBufferedDrawContext, gtkQvBitmap>;
