// The file-name field with history instantiated for the GTK back end: native line edit or
// combo box, a window-less bitmap button, buffered painting. GTK back end.
#pragma once

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_combo_box.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_single_line_edit.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_bitmap_button_gtk.h"
#include "gui/widgets/base_widget/file_combo_box/qv_file_edit_combo_box.h"

// Instantiated once, in qv_file_edit_combo_box_gtk.cpp.
extern template class cQvFileEditComboBox<gtkQvWidget, gtkQvSingleLineEdit, gtkQvComboBox,
                                          cQvGtkBitmapButton, gtkQvBufferedDrawContext>;

using cQvGtkFileEditComboBox = cQvFileEditComboBox<gtkQvWidget, gtkQvSingleLineEdit, gtkQvComboBox,
                                                   cQvGtkBitmapButton, gtkQvBufferedDrawContext>;
