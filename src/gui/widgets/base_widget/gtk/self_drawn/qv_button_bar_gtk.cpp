// The one instantiation of the button bars for the GTK back end.
#include "gui/widgets/base_widget/gtk/self_drawn/qv_button_bar_gtk.h"

template class cQvPlaceholder<gtkQvWidget, cQvSimpleAlienWidget, gtkQvBufferedDrawContext>;
template class cQvButtonBar<gtkQvWidget, gtkQvWidget, qv3::cQvString, gtkQvBufferedDrawContext,
                            gtkQvButton>;
template class cQvButtonBar<gtkQvWidget, gtkQvWidget, qv3::cQvString, gtkQvBufferedDrawContext,
                            cQvGtkBitmapButton>;
