// The one instantiation of the self-drawn text label for the GTK back end.
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"

template class cQvTextWidget<gtkQvWidget, gtkQvWidget, qv3::cQvString, gtkQvBufferedDrawContext>;
