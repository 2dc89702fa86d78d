// The one instance of the file-name field for the GTK back end.
#include "gui/widgets/base_widget/gtk/file_combo_box/qv_file_edit_combo_box_gtk.h"

template class cQvFileEditComboBox<gtkQvWidget, gtkQvSingleLineEdit, gtkQvComboBox,
                                   cQvGtkBitmapButton, gtkQvBufferedDrawContext>;
