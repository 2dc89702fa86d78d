// Modal dialog window around a dialog body.
#include "gui/widgets/base_widget/gtk/dialogs/gtk_generic_dialog.h"

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/dialogs/qv_dialog_main.h"

namespace
{

gboolean gtk_dialog_delete_callback(GtkWidget* /*widget*/, GdkEvent* /*event*/, gpointer data)
{
    if (data == nullptr)
        return FALSE;
    return static_cast<gtkGenericDialog*>(data)->handleDeleteCallback() ? TRUE : FALSE;
}

void gtk_dialog_destroyed_callback(GtkWidget* /*widget*/, gpointer data)
{
    static_cast<gtkGenericDialog*>(data)->handleDialogDestroyed();
}

}  // namespace

gtkGenericDialog::gtkGenericDialog(gtkQvWidget* parent) : gtkQvWidget(parent->getApplicationRoot())
{
    createModalDialog(parent);
}

gtkGenericDialog::gtkGenericDialog(gtkQvWidget* parent, const qv3::cQvString& title,
                                   cQvDialogMain* dialogBody)
    : gtkGenericDialog(parent)
{
    setContents(title, dialogBody);
}

gtkGenericDialog::~gtkGenericDialog()
{
    if (cQvDialogMain* current = currentBody())
        current->releaseOpenDialogCount();
    if (dialog != nullptr) {
        GtkWidget* window = GTK_WIDGET(dialog);
        g_signal_handlers_disconnect_by_data(window, this);
        dialog = nullptr;
        gtk_widget_destroy(window);
    }
}

void gtkGenericDialog::createModalDialog(gtkQvWidget* parent)
{
    body = nullptr;
    dialog = GTK_DIALOG(gtk_dialog_new());
    GtkWindow* window = GTK_WINDOW(dialog);
    gtk_window_set_modal(window, TRUE);
    if (parent != nullptr && parent->getGtkWidget() != nullptr) {
        GtkWidget* top = gtk_widget_get_toplevel(parent->getGtkWidget());
        if (top != nullptr && gtk_widget_is_toplevel(top) && GTK_IS_WINDOW(top))
            gtk_window_set_transient_for(window, GTK_WINDOW(top));
    }
    setGtkWidget(gtk_dialog_get_content_area(dialog));
    g_signal_connect(dialog, "delete-event", G_CALLBACK(gtk_dialog_delete_callback), this);
    g_signal_connect(dialog, "destroy", G_CALLBACK(gtk_dialog_destroyed_callback), this);
}

void gtkGenericDialog::setContents(const std::string& title, cQvDialogMain* dialogBody)
{
    setWindowTitle(title);
    body = dialogBody;
    if (body == nullptr)
        return;
    body->registerSizeAllocationEvent();
    if (gtkQvButton* button = body->getDefaultButton()) {
        GtkWidget* widget = button->getGtkWidget();
        if (dialog != nullptr && widget != nullptr && GTK_IS_WIDGET(widget) &&
            gtk_widget_get_can_default(widget))
            gtk_window_set_default(GTK_WINDOW(dialog), widget);
    }
    body->setFocusToDefaultButton(true);
}

void gtkGenericDialog::setWindowTitle(const std::string& title)
{
    if (dialog != nullptr)
        gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
}

bool gtkGenericDialog::showDialogModal()
{
    getApplicationRoot().releaseMouseCapture();
    if (cQvDialogMain* current = currentBody()) {
        current->showWidget();
        current->resizeWidget(0, 0, current->getWidgetMinimumWidth(),
                              current->getWidgetMinimumHeight());
    }
    if (dialog != nullptr)
        gtk_dialog_run(dialog);
    return true;
}

bool gtkGenericDialog::handleDeleteCallback()
{
    // A body that answers false keeps its window (a dialog in the middle of a change).
    if (cQvDialogMain* current = currentBody()) {
        if (!current->on_close())
            return true;
    }
    if (dialog != nullptr)
        gtk_widget_destroy(GTK_WIDGET(dialog));
    return true;
}

cQvDialogMain* gtkGenericDialog::currentBody() const
{
    // A body deleted by its owner has left this widget's children.
    if (body == nullptr || childWidgets().count(body) == 0)
        return nullptr;
    return body;
}

void gtkGenericDialog::handleDialogDestroyed()
{
    dialog = nullptr;
}
