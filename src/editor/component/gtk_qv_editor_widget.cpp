// The GObject widget of the editing component: a table that holds one gtkQvEditorView (and
// through it one cEditorComponent) and turns its notifications into "sci-notify".
#include "editor/component/editor_component_widget.h"
#include "editor/component/gtk_qv_editor_view.h"

namespace
{

guint editorWidgetNotifySignal = 0;

gtkQvEditorView* editorWidgetView(QvEditorWidget* widget)
{
    return widget == nullptr ? nullptr : static_cast<gtkQvEditorView*>(widget->view);
}

}  // namespace

G_DEFINE_TYPE(QvEditorWidget, qv_editor_widget, GTK_TYPE_TABLE)

static void qv_editor_widget_destroy(GtkObject* object)
{
    QvEditorWidget* widget = QV_EDITOR_WIDGET(object);
    // Messages sent while the view goes (from its last notifications) answer 0.
    gtkQvEditorView* view = editorWidgetView(widget);
    widget->view = nullptr;
    delete view;
    GTK_OBJECT_CLASS(qv_editor_widget_parent_class)->destroy(object);
}

static void qv_editor_widget_grab_focus(GtkWidget* self)
{
    // The keys belong to the text area.
    gtkQvEditorView* view = editorWidgetView(QV_EDITOR_WIDGET(self));
    if (view != nullptr)
        gtk_widget_grab_focus(view->textArea());
}

static void qv_editor_widget_class_init(QvEditorWidgetClass* klass)
{
    GTK_OBJECT_CLASS(klass)->destroy = qv_editor_widget_destroy;
    GTK_WIDGET_CLASS(klass)->grab_focus = qv_editor_widget_grab_focus;
    editorWidgetNotifySignal = g_signal_new(
        "sci-notify", G_TYPE_FROM_CLASS(klass), static_cast<GSignalFlags>(G_SIGNAL_RUN_LAST), 0,
        nullptr, nullptr, nullptr, G_TYPE_NONE, 2, G_TYPE_INT, G_TYPE_POINTER);
}

static void qv_editor_widget_init(QvEditorWidget* widget)
{
    gtk_table_resize(GTK_TABLE(widget), 2, 2);
    auto* view = new gtkQvEditorView(GTK_WIDGET(widget));
    widget->view = view;
    view->component().setNotificationSource(widget);
    scintilla_set_id(widget, 0);
}

extern "C" GtkWidget* scintilla_new(void)
{
    return GTK_WIDGET(g_object_new(QV_TYPE_EDITOR_WIDGET, nullptr));
}

extern "C" void scintilla_set_id(QvEditorWidget* widget, uptr_t id)
{
    gtkQvEditorView* view = editorWidgetView(widget);
    if (view == nullptr)
        return;
    view->component().setNotificationSink(
        [widget, id](SCNotification& notification) {
            g_signal_emit(widget, editorWidgetNotifySignal, 0, static_cast<gint>(id),
                          &notification);
        },
        id);
}

extern "C" sptr_t scintilla_send_message(QvEditorWidget* widget, unsigned int message,
                                         uptr_t wParam, sptr_t lParam)
{
    gtkQvEditorView* view = editorWidgetView(widget);
    if (view == nullptr)
        return 0;
    return view->sendMessage(message, wParam, lParam);
}
