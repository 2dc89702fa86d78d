// The self-drawn notebook instantiated for the GTK back end: the notebook, its tab strip,
// its page records and the windows of detached pages. GTK back end.
#pragma once

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_bitmap_button_gtk.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_button_bar_gtk.h"
#include "gui/widgets/base_widget/notebook/qv_detached_notebook_tab.h"
#include "gui/widgets/base_widget/notebook/qv_notebook.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_tabs.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_widgets.h"

// Instantiated once, in qv_notebook_gtk.cpp.
extern template class qv3::qvNotebook::cQvNotebookTabButton<cQvGtkBitmapButton>;
extern template class qv3::qvNotebook::cQvNotebookWidgets<
    gtkQvWidget, qv3::cQvString, gtkQvBufferedDrawContext, cQvGtkBitmapButton>;
extern template class qv3::qvNotebook::cQvNotebookTabs<gtkQvWidget, qv3::cQvString,
                                                       gtkQvBufferedDrawContext, cQvGtkBitmapButton,
                                                       cQvGtkBitmapButtonBar>;
extern template class qv3::qvNotebook::cQvDetachedNotebookTab<
    gtkQvWidget, qv3::cQvString, gtkQvBufferedDrawContext, gtkQvTopWidget, cQvGtkBitmapButton>;
extern template class qv3::cQvNotebook<gtkQvWidget, qv3::cQvString, gtkQvBufferedDrawContext,
                                       gtkQvTopWidget, cQvGtkBitmapButton, cQvGtkBitmapButtonBar>;

using cQvGtkNotebookTabButton = qv3::qvNotebook::cQvNotebookTabButton<cQvGtkBitmapButton>;
using cQvGtkNotebookWidgets =
    qv3::qvNotebook::cQvNotebookWidgets<gtkQvWidget, qv3::cQvString, gtkQvBufferedDrawContext,
                                        cQvGtkBitmapButton>;
using cQvGtkNotebookTabs =
    qv3::qvNotebook::cQvNotebookTabs<gtkQvWidget, qv3::cQvString, gtkQvBufferedDrawContext,
                                     cQvGtkBitmapButton, cQvGtkBitmapButtonBar>;
using cQvGtkDetachedNotebookTab =
    qv3::qvNotebook::cQvDetachedNotebookTab<gtkQvWidget, qv3::cQvString, gtkQvBufferedDrawContext,
                                            gtkQvTopWidget, cQvGtkBitmapButton>;
using cQvGtkNotebook = qv3::cQvNotebook<gtkQvWidget, qv3::cQvString, gtkQvBufferedDrawContext,
                                        gtkQvTopWidget, cQvGtkBitmapButton, cQvGtkBitmapButtonBar>;
