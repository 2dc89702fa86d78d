/* The editing component's GTK 2 widget for C and C++: scintilla_new makes one, a table holding
   the component's display (text area and scroll bars) over one component; both go when the
   widget is destroyed. Notifications arrive through the signal "sci-notify" (the identifier
   set with scintilla_set_id and the SCNotification); "button_press_event", "key_press_event",
   "enter_notify_event" and "leave_notify_event" handlers connected to the widget run before
   it acts on the event and may stop it. */
#ifndef QV_EDITOR_COMPONENT_WIDGET_H
#define QV_EDITOR_COMPONENT_WIDGET_H

#include <gtk/gtk.h>

#include "editor/component/editor_component_interface.h"

G_BEGIN_DECLS

#define QV_TYPE_EDITOR_WIDGET (qv_editor_widget_get_type())
#define QV_EDITOR_WIDGET(object)                                                                   \
    (G_TYPE_CHECK_INSTANCE_CAST((object), QV_TYPE_EDITOR_WIDGET, QvEditorWidget))
#define QV_IS_EDITOR_WIDGET(object) (G_TYPE_CHECK_INSTANCE_TYPE((object), QV_TYPE_EDITOR_WIDGET))

struct _QvEditorWidget
{
    GtkTable table;
    /* The display with its component (a gtkQvEditorView); null once destroyed. */
    void* view;
};

typedef struct _QvEditorWidgetClass
{
    GtkTableClass parentClass;
} QvEditorWidgetClass;

GType qv_editor_widget_get_type(void);
GtkWidget* scintilla_new(void);
/* The identifier every notification carries in nmhdr.idFrom and "sci-notify" passes on. */
void scintilla_set_id(QvEditorWidget* widget, uptr_t id);

G_END_DECLS

#endif
