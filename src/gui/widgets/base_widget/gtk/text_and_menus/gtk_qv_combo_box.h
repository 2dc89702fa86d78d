// gtkQvComboBox: the native choice with an editable entry. GTK back end.
#pragma once

#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice_line_edit.h"

class gtkQvComboBox : public gtkQvChoice
{
public:
    gtkQvComboBox(gtkQvWidget* parent, long commandId) : gtkQvChoice(parent, commandId, true) {}
    ~gtkQvComboBox() override = default;
};
