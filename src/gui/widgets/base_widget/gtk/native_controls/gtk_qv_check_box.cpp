// Native check box.
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_check_box.h"

#include <string>

#include "gui/widgets/base_widget/core/qv_gui_base.h"

namespace
{

void qv_gtk_check_box_clicked(GtkButton* /*button*/, gpointer data)
{
    static_cast<gtkQvCheckBox*>(data)->handleClicked();
}

}  // namespace

gtkQvCheckBox::gtkQvCheckBox(gtkQvWidget* parent, const qv3::cQvString& text, bool checked, long id)
    : gtkQvWidget(parent->getApplicationRoot())
{
    GtkWidget* box = gtk_check_button_new_with_label(text.c_str());
    setParentWidgetPtr(parent, this);
    setGtkWidget(box);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(box), checked ? TRUE : FALSE);
    commandId = id;
    connectSignal("clicked", G_CALLBACK(qv_gtk_check_box_clicked));
    setMinMaxSize();
    registerKeyEventHandlers();
}

gtkQvCheckBox::~gtkQvCheckBox() = default;

void gtkQvCheckBox::setGtkState(bool checked)
{
    if (gtkWidget != nullptr && GTK_IS_TOGGLE_BUTTON(gtkWidget))
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(gtkWidget), checked ? TRUE : FALSE);
}

void gtkQvCheckBox::setChecked(bool checked)
{
    // GTK emits "clicked" for every change of the state; the program's own changes are
    // not the user's and report nothing.
    flagSettingByProgram = true;
    setGtkState(checked);
    flagSettingByProgram = false;
}

bool gtkQvCheckBox::isChecked() const
{
    if (gtkWidget == nullptr || !GTK_IS_TOGGLE_BUTTON(gtkWidget))
        return false;
    return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(gtkWidget)) != FALSE;
}

void gtkQvCheckBox::setMinMaxSize()
{
    if (gtkWidget == nullptr)
        return;
    GtkRequisition natural{};
    gtk_widget_size_request(gtkWidget, &natural);
    setWidgetMinimumSize(natural.width, natural.height);
    setWidgetMaximumSize(0, natural.height);
}

void gtkQvCheckBox::handleClicked()
{
    if (!flagSettingByProgram)
        commandEventFromChild(commandId);
}

bool gtkQvCheckBox::boxSizerVirtualSetFocusForTraversal(int& index, bool forward, bool& searching,
                                                        bool allowFocus)
{
    return setFocusForButtonTraversal(this, index, forward, searching, allowFocus);
}

bool gtkQvCheckBox::handleKeyPress(GdkEventKey* event)
{
    qvSystemSettings::key_code_type key = qvSystemSettings::key_character;
    std::string text;
    cQvGuiBase::computeKeyString(event, key, text);
    if (key == qvSystemSettings::key_space) {
        // The change makes GTK emit "clicked", which reports the command id once.
        setGtkState(!isChecked());
        return true;
    }
    handleKeyToParent(getParentWidgetPtr(), key, text, false, false, true);
    return true;
}
