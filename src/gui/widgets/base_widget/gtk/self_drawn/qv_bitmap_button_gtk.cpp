// The one instantiation of the self-drawn window-less buttons for the GTK back end.
#include "gui/widgets/base_widget/gtk/self_drawn/qv_bitmap_button_gtk.h"

template class cQvButton<gtkQvWidget, cQvSimpleAlienWidget, qv3::cQvString,
                         gtkQvBufferedDrawContext>;
template class cQvBitmapButton<gtkQvWidget, cQvSimpleAlienWidget, qv3::cQvString,
                               gtkQvBufferedDrawContext, gtkQvBitmap>;
