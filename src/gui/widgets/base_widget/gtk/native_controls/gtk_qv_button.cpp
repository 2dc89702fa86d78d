// Native push button with an optional drop-down menu.
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_button.h"

#include <cassert>
#include <string>

#include "gui/widgets/base_widget/core/qv_gui_base.h"

namespace
{

void qv_gtk_button_clicked(GtkButton* /*button*/, gpointer data)
{
    static_cast<gtkQvButton*>(data)->handleClick();
}

}  // namespace

gtkQvButton::gtkQvButton(gtkQvWidget* parent, const qv3::cQvString& text, long commandId)
    : gtkQvButton(parent)
{
    createTextButton(parent, text, commandId);
}

gtkQvButton::gtkQvButton(gtkQvWidget* parent, unsigned bitmap, const qv3::cQvString& text,
                         long commandId)
    : gtkQvButton(parent)
{
    createTextButton(parent, text, commandId);
    bitmapId = bitmap;
}

gtkQvButton::gtkQvButton(gtkQvWidget* parent, const char* const* /*xpmData*/,
                         const qv3::cQvString& text, long commandId)
    : gtkQvButton(parent)
{
    createTextButton(parent, text, commandId);
}

gtkQvButton::gtkQvButton(gtkQvWidget* parent) : gtkQvWidget(parent->getApplicationRoot()) {}

gtkQvButton::~gtkQvButton() = default;

void gtkQvButton::createTextButton(gtkQvWidget* parent, const qv3::cQvString& text, long commandId)
{
    setWidgetLabel("gtkQvButton");
    flagChecked = false;
    eventId = commandId;
    GtkWidget* button = gtk_button_new_with_label(text.c_str());
    // Any text button may become the default of its window (its size includes the
    // default frame from the start); GTK then shows a focused button as the default.
    gtk_widget_set_can_default(button, TRUE);
    setParentWidgetPtr(parent, this);
    setGtkWidget(button);
    connectClicked();
    setMinMaxSize();
    registerKeyEventHandlers();
}

void gtkQvButton::connectClicked()
{
    connectSignal("clicked", G_CALLBACK(qv_gtk_button_clicked));
}

void gtkQvButton::setLabel(const qv3::cQvString& text)
{
    if (gtkWidget != nullptr && GTK_IS_BUTTON(gtkWidget))
        gtk_button_set_label(GTK_BUTTON(gtkWidget), text.c_str());
}

qv3::cQvString gtkQvButton::label() const
{
    if (gtkWidget == nullptr || !GTK_IS_BUTTON(gtkWidget))
        return qv3::cQvString();
    return qv3::cQvString(gtk_button_get_label(GTK_BUTTON(gtkWidget)));
}

void gtkQvButton::setFlagChecked(bool checked)
{
    if (checked == flagChecked)
        return;
    flagChecked = checked;
    if (gtkWidget != nullptr && GTK_IS_BUTTON(gtkWidget))
        gtk_button_set_relief(GTK_BUTTON(gtkWidget), checked ? GTK_RELIEF_HALF : GTK_RELIEF_NONE);
}

void gtkQvButton::setFlagEnabled(bool enabled)
{
    enableWidget(enabled);
    checkButtonActivation();
}

void gtkQvButton::checkButtonActivation()
{
    if (checkWidgetIsEnabled() && checkMouseIsOverWidget() && checkWidgetIsShown())
        return;
    if (gtkWidget != nullptr && GTK_IS_BUTTON(gtkWidget))
        gtk_button_leave(GTK_BUTTON(gtkWidget));
}

bool gtkQvButton::enableMenuEntry(long id, bool enabled)
{
    if (id == eventId) {
        enableWidget(enabled);
        checkButtonActivation();
        return true;
    }
    return menuEvents.enableMenuEntry(static_cast<int>(id), enabled);
}

void gtkQvButton::setMenuEvents(const qv3::cQvMenuEntry& root)
{
    menuEvents = qv3::cQvMenuEntry();
    menuEvents.children = root.children;
}

void gtkQvButton::setMinMaxSize()
{
    if (gtkWidget == nullptr)
        return;
    GtkRequisition natural{};
    gtk_widget_size_request(gtkWidget, &natural);
    setWidgetMinimumSize(natural.width, natural.height);
    setWidgetMaximumSize(natural.width, natural.height);
}

void gtkQvButton::setFlagDefault(bool isDefault)
{
    flagDefault = isDefault;
    if (gtkWidget == nullptr || !GTK_IS_BUTTON(gtkWidget) || !gtk_widget_get_can_default(gtkWidget))
        return;
    GtkWidget* top = gtk_widget_get_toplevel(gtkWidget);
    if (top == nullptr || !gtk_widget_is_toplevel(top) || !GTK_IS_WINDOW(top))
        return;
    if (isDefault)
        gtk_widget_grab_default(gtkWidget);
    else if (gtk_widget_has_default(gtkWidget))
        gtk_window_set_default(GTK_WINDOW(top), nullptr);
}

void gtkQvButton::handleClick()
{
    if (menuEvents.children.empty()) {
        commandEventFromChild(eventId);
        return;
    }
    int chosen = 0;
    if (showPopupMenuDialog(menuEvents, chosen) && chosen != 0)
        commandEventFromChild(chosen);
}

bool gtkQvButton::boxSizerVirtualSetFocusForTraversal(int& index, bool forward, bool& searching,
                                                      bool allowFocus)
{
    return setFocusForButtonTraversal(this, index, forward, searching, allowFocus);
}

bool gtkQvButton::handleKeyPress(GdkEventKey* event)
{
    qvSystemSettings::key_code_type key = qvSystemSettings::key_character;
    std::string text;
    cQvGuiBase::computeKeyString(event, key, text);
    if (key == qvSystemSettings::key_space) {
        handleClick();
        return true;
    }
    handleKeyToParent(getParentWidgetPtr(), key, text, false, false, true);
    return true;
}
