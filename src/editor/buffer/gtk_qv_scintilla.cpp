// The widget around one editing component: creation, signals and the message path.
#include "editor/buffer/gtk_qv_scintilla.h"

#include "gui/widgets/base_widget/core/qv_gui_base.h"

gtkQvScintilla::gtkQvScintilla(gtkQvWidget* parent, cQvTextEditorVirtual& owner)
    : gtkQvWidget(parent->getApplicationRoot()), owner(owner)
{
    setWidgetLabel("gtkQvScintilla");
    GtkWidget* made = scintilla_new();
    scintilla = QV_EDITOR_WIDGET(made);
    // Notifications then carry the component object itself as their identifier.
    scintilla_set_id(scintilla, reinterpret_cast<uptr_t>(scintilla));
    setParentWidgetPtr(parent, this);
    setGtkWidget(made);
    showWidget();
    g_signal_connect_data(made, "sci-notify", G_CALLBACK(gtk_scinitilla_notify), this, nullptr,
                          GConnectFlags(0));
    g_signal_connect_data(made, "button_press_event", G_CALLBACK(gtk_scinitilla_button_pressed),
                          this, nullptr, GConnectFlags(0));
    g_signal_connect_data(made, "enter_notify_event", G_CALLBACK(gtk_scinitilla_enter), this,
                          nullptr, GConnectFlags(0));
    g_signal_connect_data(made, "leave_notify_event", G_CALLBACK(gtk_scinitilla_leave), this,
                          nullptr, GConnectFlags(0));
}

gtkQvScintilla::~gtkQvScintilla()
{
    // The component goes with the GTK widget; no signal may reach this half-destroyed object.
    if (GtkWidget* widget = getGtkWidget())
        g_signal_handlers_disconnect_by_data(widget, this);
    scintilla = nullptr;
}

long long gtkQvScintilla::msg(unsigned long long message, unsigned long long wParam,
                              unsigned long long lParam) const
{
    // The wrapper forgets a GTK widget that GTK destroyed; the component went with it.
    if (scintilla == nullptr || getGtkWidget() == nullptr || scintilla->view == nullptr)
        return 0;
    return static_cast<long long>(
        scintilla_send_message(scintilla, static_cast<unsigned int>(message),
                               static_cast<uptr_t>(wParam), static_cast<sptr_t>(lParam)));
}

void gtkQvScintilla::setFlagRedoUndoEnabled(bool flag)
{
    flagRedoUndoEnabled = flag;
    if (!flag)
        registerKeyEventHandlers();
}

bool gtkQvScintilla::handleKeyPress(GdkEventKey* event)
{
    // A bare modifier key carries no text of its own (GDK gives it an empty one).
    if (flagRedoUndoEnabled || event == nullptr || event->string == nullptr ||
        event->is_modifier != 0)
        return false;
    // The modifiers the key was pressed with, as the event tells them.
    const bool shift = (event->state & GDK_SHIFT_MASK) != 0;
    const bool control = (event->state & GDK_CONTROL_MASK) != 0;
    const bool alt = (event->state & GDK_MOD1_MASK) != 0;
    qvSystemSettings::key_code_type code = qvSystemSettings::key_character;
    std::string text;
    cQvGuiBase::computeKeyString(event, code, text);
    if (code == qvSystemSettings::key_f3 || code == qvSystemSettings::key_shift_f3)
        return keyDownFromChild(code, text);
    return on_scintillaNotConsumedKey(shift, alt, control, static_cast<int>(event->keyval));
}

void gtkQvScintilla::on_scintillaNotification(SCNotification&) {}

void gtkQvScintilla::on_scintillaSizeChanged(int, int) {}

bool gtkQvScintilla::on_rightButtonPressed(int, int)
{
    return false;
}

void gtkQvScintilla::on_scintillaEntered(int, int) {}

void gtkQvScintilla::on_scintillaLeft() {}

bool gtkQvScintilla::on_scintillaNotConsumedKey(bool, bool, bool, int)
{
    return false;
}

void gtkQvScintilla::on_commandEvent(long) {}

void gtkQvScintilla::boxSizerVirtualGetWidgetPositionAndSize(int& x, int& y, int& w, int& h) const
{
    GtkWidget* widget = getGtkWidget();
    if (scintilla == nullptr || widget == nullptr) {
        x = 0;
        y = 0;
        w = 1;
        h = 1;
        return;
    }
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    x = allocation.x;
    y = allocation.y;
    w = allocation.width;
    h = allocation.height;
}

void gtkQvScintilla::gtk_scinitilla_notify(GtkWidget*, gint, SCNotification* notification,
                                           gpointer self)
{
    if (self != nullptr && notification != nullptr)
        static_cast<gtkQvScintilla*>(self)->on_scintillaNotification(*notification);
}

gboolean gtkQvScintilla::gtk_scinitilla_button_pressed(GtkWidget*, GdkEventButton* event,
                                                       gpointer self)
{
    if (self == nullptr || event == nullptr || event->type != GDK_BUTTON_PRESS ||
        event->button != 3 || (event->state & (GDK_SHIFT_MASK | GDK_CONTROL_MASK)) != 0)
        return FALSE;
    return static_cast<gtkQvScintilla*>(self)->on_rightButtonPressed(static_cast<int>(event->x),
                                                                     static_cast<int>(event->y))
               ? TRUE
               : FALSE;
}

gboolean gtkQvScintilla::gtk_scinitilla_enter(GtkWidget*, GdkEventCrossing*, gpointer self)
{
    if (self != nullptr)
        static_cast<gtkQvScintilla*>(self)->on_scintillaEntered(0, 0);
    return FALSE;
}

gboolean gtkQvScintilla::gtk_scinitilla_leave(GtkWidget*, GdkEventCrossing*, gpointer self)
{
    if (self != nullptr)
        static_cast<gtkQvScintilla*>(self)->on_scintillaLeft();
    return FALSE;
}
