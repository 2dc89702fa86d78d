// The in-place text editor.
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_edited_text.h"

gtkQvEditedText::gtkQvEditedText(gtkQvWidget* parent) : gtkQvSingleLineEdit(parent, 0)
{
    enableFrame(false);
}

gtkQvEditedText::~gtkQvEditedText() = default;

void gtkQvEditedText::setCommandEventKillFocus(long commandId)
{
    commandEventKillFocus = commandId;
    registerEventHandlers(false, false, false, true, false, true);
}

void gtkQvEditedText::setColours(unsigned, unsigned, unsigned, unsigned) {}

void gtkQvEditedText::setPasswordMode(bool on)
{
    if (GtkEntry* e = entry())
        gtk_entry_set_visibility(e, on ? FALSE : TRUE);
}

bool gtkQvEditedText::checkPasswordMode() const
{
    GtkEntry* e = entry();
    return e != nullptr && gtk_entry_get_visibility(e) == FALSE;
}

void gtkQvEditedText::on_focusLost()
{
    if (commandEventKillFocus != 0)
        commandEventFromChild(commandEventKillFocus);
}
