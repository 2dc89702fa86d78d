// Drag and drop of the GTK widget wrapper: drop targets with their accepted formats and
// drag sources that own the data object of their drag.
#include <string>

#include <gtk/gtk.h>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/clipboard/gtk_qv_data_object.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

extern "C" {

static gboolean gtk_widget_target_drag_motion_callback(GtkWidget*, GdkDragContext* context, gint x,
                                                       gint y, guint time, gpointer data)
{
    return static_cast<gtkQvWidget*>(data)->handleDragMotion(context, x, y, time) ? TRUE : FALSE;
}

static gboolean gtk_widget_target_drag_drop_callback(GtkWidget*, GdkDragContext* context, gint x,
                                                     gint y, guint time, gpointer data)
{
    return static_cast<gtkQvWidget*>(data)->handleDragDrop(context, x, y, time) ? TRUE : FALSE;
}

static void gtk_widget_target_drag_data_received_callback(GtkWidget*, GdkDragContext* context,
                                                          gint x, gint y,
                                                          GtkSelectionData* selection, guint,
                                                          guint time, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->handleDragDataReceived(context, x, y, selection, time);
}

static void gtk_widget_target_drag_leave_callback(GtkWidget*, GdkDragContext*, guint, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->leavingWidgetDropAsTarget();
}

static void gtk_widget_source_drag_data_get(GtkWidget*, GdkDragContext*,
                                            GtkSelectionData* selection, guint info, guint,
                                            gpointer data)
{
    static_cast<gtkQvWidget*>(data)->handleDragDataGet(selection, info);
}

static void gtk_widget_source_drag_end(GtkWidget*, GdkDragContext*, gpointer data)
{
    static_cast<gtkQvWidget*>(data)->handleDragEnd();
}

}  // extern "C"

namespace
{

GList* offeredTargets(GdkDragContext* context)
{
    return context != nullptr ? gdk_drag_context_list_targets(context) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Drop target

void gtkQvWidget::setAcceptDrops(bool accept)
{
    if (accept == acceptDrops || gtkWidget == nullptr)
        return;
    if (accept) {
        gtk_drag_dest_set(gtkWidget, static_cast<GtkDestDefaults>(0), nullptr, 0,
                          static_cast<GdkDragAction>(0));
        connectSignal("drag_leave", G_CALLBACK(gtk_widget_target_drag_leave_callback));
        connectSignal("drag_motion", G_CALLBACK(gtk_widget_target_drag_motion_callback));
        connectSignal("drag_drop", G_CALLBACK(gtk_widget_target_drag_drop_callback));
        connectSignal("drag_data_received",
                      G_CALLBACK(gtk_widget_target_drag_data_received_callback));
    } else {
        gtk_drag_dest_unset(gtkWidget);
        for (auto callback : {G_CALLBACK(gtk_widget_target_drag_leave_callback),
                              G_CALLBACK(gtk_widget_target_drag_motion_callback),
                              G_CALLBACK(gtk_widget_target_drag_drop_callback),
                              G_CALLBACK(gtk_widget_target_drag_data_received_callback)})
            g_signal_handlers_disconnect_by_func(gtkWidget, reinterpret_cast<gpointer>(callback),
                                                 this);
        leavingWidgetDropAsTarget();
    }
    acceptDrops = accept;
}

void gtkQvWidget::setWidgetAcceptsFileNameDrops(qvSystemSettings::dnd_type dnd)
{
    setAcceptDrops(true);
    dropFormats.registerFileNameFormat(dnd);
}

void gtkQvWidget::setWidgetAcceptsStringDrops(qvSystemSettings::dnd_type dnd)
{
    setAcceptDrops(true);
    dropFormats.registerTextFormatImpl(dnd);
}

void gtkQvWidget::setWidgetAcceptsHtmlDrops(qvSystemSettings::dnd_type dnd)
{
    setAcceptDrops(true);
    dropFormats.registerHtmlFormatImpl(dnd);
}

void gtkQvWidget::setWidgetAcceptsDrops(const std::string& formatName,
                                        qvSystemSettings::dnd_type dnd, bool atFront)
{
    setAcceptDrops(true);
    dropFormats.addDataFormat(formatName, dnd, atFront);
}

void gtkQvWidget::clearWidgetDropFormats()
{
    setAcceptDrops(false);
    dropFormats.clearFormats();
}

void gtkQvWidget::enteringWidgetDropAsTarget()
{
    root->dropTargetWidget = this;
}

void gtkQvWidget::leavingWidgetDropAsTarget()
{
    if (root->dropTargetWidget == this)
        root->dropTargetWidget = nullptr;
}

bool gtkQvWidget::handleDragMotion(GdkDragContext* context, int, int, unsigned time)
{
    enteringWidgetDropAsTarget();
    if (dropFormats.getAcceptableFormat(offeredTargets(context)) == GDK_NONE)
        return false;
    const GdkDragAction actions = gdk_drag_context_get_actions(context);
    if (actions & GDK_ACTION_COPY) {
        gdk_drag_status(context, GDK_ACTION_COPY, time);
        return true;
    }
    if (actions & GDK_ACTION_MOVE) {
        gdk_drag_status(context, GDK_ACTION_MOVE, time);
        return true;
    }
    return false;
}

bool gtkQvWidget::handleDragDrop(GdkDragContext* context, int, int, unsigned time)
{
    const GdkAtom target = dropFormats.getAcceptableFormat(offeredTargets(context));
    if (target == GDK_NONE || gtkWidget == nullptr) {
        gtk_drag_finish(context, FALSE, FALSE, time);
        return false;
    }
    gtk_drag_get_data(gtkWidget, context, target, time);
    return true;
}

void gtkQvWidget::handleDragDataReceived(GdkDragContext* context, int x, int y,
                                         GtkSelectionData* selection, unsigned time)
{
    const gint length = selection != nullptr ? gtk_selection_data_get_length(selection) : -1;
    const auto* bytes = selection != nullptr
                            ? reinterpret_cast<const char*>(gtk_selection_data_get_data(selection))
                            : nullptr;
    uint32_t id = 0;
    std::string name;
    if (length <= 0 || bytes == nullptr || gtk_selection_data_get_format(selection) != 8 ||
        !dropFormats.getAcceptableFormat(offeredTargets(context), id, name)) {
        gtk_drag_finish(context, FALSE, FALSE, time);
        return;
    }
    if (name.empty())
        name = dropFormats.getFormatAsString(id);
    bool accepted = false;
    std::string converted;
    if (qvClipboardDataObject::convert_received_data(name, bytes, static_cast<size_t>(length),
                                                     converted))
        accepted = on_drop(x, y, name, converted.data(), static_cast<unsigned>(converted.size()));
    else
        accepted = on_drop(x, y, name, bytes, static_cast<unsigned>(length));
    gtk_drag_finish(context, accepted ? TRUE : FALSE, FALSE, time);
}

// ---------------------------------------------------------------------------------------
// Drag source

bool gtkQvWidget::executeDragAndDrop(qvClipboard::gtkQvDataObject* data, const char* const* iconXpm,
                                     unsigned)
{
    // The widget owns the object from here on, whether the drag starts or not.
    std::unique_ptr<qvClipboard::gtkQvDataObject> object(data);
    if (object == nullptr || gtkWidget == nullptr || root->currentButtonEvent == nullptr ||
        root->currentButton == 0)
        return false;
    dragObject = std::move(object);
    GtkTargetList* targets = dragObject->createNewTargetList();
    connectDragCallBacks();
    GdkDragContext* context = gtk_drag_begin(
        gtkWidget, targets, static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE),
        root->currentButton, root->currentButtonEvent);
    gtk_target_list_unref(targets);
    if (context == nullptr) {
        dragObject.reset();
        return false;
    }
    if (iconXpm != nullptr) {
        // GTK reads XPM data through a non-const pointer but does not change it.
        if (GdkPixbuf* icon = gdk_pixbuf_new_from_xpm_data(const_cast<const char**>(iconXpm))) {
            gtk_drag_set_icon_pixbuf(context, icon, 0, 0);
            g_object_unref(icon);
        }
    }
    return true;
}

void gtkQvWidget::removeDragObject()
{
    dragObject.reset();
}

void gtkQvWidget::handleDragEnd()
{
    dragObject.reset();
    on_dragComplete();
}

void gtkQvWidget::handleDragDataGet(GtkSelectionData* selection, unsigned info)
{
    if (dragObject != nullptr)
        dragObject->getSelection(selection, info);
}

void gtkQvWidget::connectDragCallBacks()
{
    if (dragSourceConnected || gtkWidget == nullptr)
        return;
    connectSignal("drag_data_get", G_CALLBACK(gtk_widget_source_drag_data_get));
    connectSignal("drag_end", G_CALLBACK(gtk_widget_source_drag_end));
    dragSourceConnected = true;
}

void gtkQvWidget::disconnectDragCallBacks()
{
    if (!dragSourceConnected || gtkWidget == nullptr)
        return;
    for (auto callback :
         {G_CALLBACK(gtk_widget_source_drag_data_get), G_CALLBACK(gtk_widget_source_drag_end)})
        g_signal_handlers_disconnect_by_func(gtkWidget, reinterpret_cast<gpointer>(callback), this);
    dragSourceConnected = false;
}
