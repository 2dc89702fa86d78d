// The one instantiation of the self-drawn notebook for the GTK back end.
#include "gui/widgets/base_widget/gtk/notebook/qv_notebook_gtk.h"

template class qv3::qvNotebook::cQvNotebookTabButton<cQvGtkBitmapButton>;
template class qv3::qvNotebook::cQvNotebookWidgets<gtkQvWidget, qv3::cQvString,
                                                   gtkQvBufferedDrawContext, cQvGtkBitmapButton>;
template class qv3::qvNotebook::cQvNotebookTabs<gtkQvWidget, qv3::cQvString,
                                                gtkQvBufferedDrawContext, cQvGtkBitmapButton,
                                                cQvGtkBitmapButtonBar>;
template class qv3::qvNotebook::cQvDetachedNotebookTab<
    gtkQvWidget, qv3::cQvString, gtkQvBufferedDrawContext, gtkQvTopWidget, cQvGtkBitmapButton>;
template class qv3::cQvNotebook<gtkQvWidget, qv3::cQvString, gtkQvBufferedDrawContext,
                                gtkQvTopWidget, cQvGtkBitmapButton, cQvGtkBitmapButtonBar>;
