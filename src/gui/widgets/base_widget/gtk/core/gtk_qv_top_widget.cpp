// Top-level windows of the GTK back end.
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"

#include <algorithm>

#include "gui/widgets/base_widget/gtk/core/qv_window_icons.h"

extern "C" {

static void gtk_window_size_allocate_callback(GtkWidget*, GtkAllocation* allocation, gpointer data)
{
    if (data != nullptr)
        static_cast<gtkQvTopWidget*>(data)->handleTopWidgetSizeAllocation(allocation);
}

static gboolean gtk_window_state_event_callback(GtkWidget*, GdkEventWindowState* event,
                                                gpointer data)
{
    if (data != nullptr)
        static_cast<gtkQvTopWidget*>(data)->handleTopWidgetStateEvent(
            reinterpret_cast<GdkEvent*>(event));
    return FALSE;
}

static gboolean gtk_window_delete_callback(GtkWidget*, GdkEvent* event, gpointer data)
{
    if (data == nullptr)
        return FALSE;
    return static_cast<gtkQvTopWidget*>(data)->handleDeleteEvent(event) ? TRUE : FALSE;
}

// A window destroyed while its loop runs ends the loop too.
static void gtk_window_loop_destroyed_callback(GtkObject*, gpointer data)
{
    bool* loopEnded = static_cast<bool*>(data);
    if (!*loopEnded) {
        *loopEnded = true;
        gtk_main_quit();
    }
}

}  // extern "C"

gtkQvTopWidget::gtkQvTopWidget(gtkApplicationRoot& root, GtkWidget*) : gtkQvWidget(root)
{
    createTopLevel();
}

gtkQvTopWidget::gtkQvTopWidget(gtkApplicationRoot& root, GtkWidget*, int w, int h)
    : gtkQvWidget(root)
{
    createTopLevel();
    setTopWidgetSize(w, h);
}

gtkQvTopWidget::gtkQvTopWidget(gtkQvWidget* parent, bool, bool)
    : gtkQvWidget(parent->getApplicationRoot())
{
    createTopLevel();
}

gtkQvTopWidget::~gtkQvTopWidget()
{
    releaseIcons();
}

void gtkQvTopWidget::createTopLevel()
{
    createTopLevel(gtk_window_new(GTK_WINDOW_TOPLEVEL));
}

void gtkQvTopWidget::createTopLevel(GtkWidget* newWindow)
{
    setGtkWidget(newWindow);
    setWidgetLabel("gtkQvTopWidget");
    content = nullptr;
    topWidth = 100;
    topHeight = 100;
    refuseClose = false;
    registerCloseEventHandler();
    registerSizeRequestEvent();
    registerRealizeAndDestroyEvent();
    connectSignal("size_allocate", G_CALLBACK(gtk_window_size_allocate_callback));
    connectSignal("window_state_event", G_CALLBACK(gtk_window_state_event_callback));
}

GtkWindow* gtkQvTopWidget::window() const
{
    return gtkWidget != nullptr && GTK_IS_WINDOW(gtkWidget) ? GTK_WINDOW(gtkWidget) : nullptr;
}

void gtkQvTopWidget::setContents(const std::string& title, gtkQvWidget* newContent)
{
    content = newContent;
    setWindowTitle(qv3::cQvString(title));
}

void gtkQvTopWidget::setWindowTitle(const qv3::cQvString& title)
{
    if (GtkWindow* w = window())
        gtk_window_set_title(w, title.c_str());
}

void gtkQvTopWidget::setTopWidgetSize(int w, int h)
{
    if (GtkWindow* gtkWindow = window())
        gtk_window_set_default_size(gtkWindow, w < 1 ? 100 : w, h < 1 ? 100 : h);
}

void gtkQvTopWidget::getTopWidgetSize(int& w, int& h) const
{
    w = topWidth;
    h = topHeight;
}

void gtkQvTopWidget::moveTopWidget(int x, int y)
{
    if (GtkWindow* w = window())
        gtk_window_move(w, x, y);
}

void gtkQvTopWidget::releaseIcons()
{
    for (GdkPixbuf** icon : {&largeIcon, &smallIcon}) {
        if (*icon != nullptr) {
            g_object_unref(*icon);
            *icon = nullptr;
        }
    }
}

void gtkQvTopWidget::setIcons(const char* const* largeXpm, const char* const* smallXpm)
{
    releaseIcons();
    // GTK reads XPM data through a non-const pointer but does not change it.
    if (largeXpm != nullptr)
        largeIcon = gdk_pixbuf_new_from_xpm_data(const_cast<const char**>(largeXpm));
    if (smallXpm != nullptr)
        smallIcon = gdk_pixbuf_new_from_xpm_data(const_cast<const char**>(smallXpm));
    GList* icons = nullptr;
    if (smallIcon != nullptr)
        icons = g_list_append(icons, smallIcon);
    if (largeIcon != nullptr)
        icons = g_list_append(icons, largeIcon);
    gtk_window_set_default_icon_list(icons);
    g_list_free(icons);
}

void gtkQvTopWidget::setIcons()
{
    setIcons(qvWindowIcons::applicationIcon64, qvWindowIcons::applicationIcon32);
}

void gtkQvTopWidget::setIconsRurEriz()
{
    setIcons(qvWindowIcons::editorIcon64, qvWindowIcons::editorIcon32);
}

void gtkQvTopWidget::on_show()
{
    if (content != nullptr)
        content->resizeWidget(0, 0, topWidth, topHeight);
}

bool gtkQvTopWidget::on_close()
{
    return !refuseClose;
}

void gtkQvTopWidget::bringToFront()
{
    showWidget();
    if (GtkWindow* w = window())
        gtk_window_present(w);
}

bool gtkQvTopWidget::runEventLoop()
{
    if (gtkWidget == nullptr)
        return true;
    // Runs after the close handling of the wrapper, only when on_close allowed the close.
    const gulong handler = connectSignal("delete-event", G_CALLBACK(gtk_window_delete_callback));
    GtkWidget* gtkWindow = gtkWidget;
    g_object_ref(gtkWindow);
    bool loopEnded = false;
    const gulong destroyHandler = g_signal_connect(
        gtkWindow, "destroy", G_CALLBACK(gtk_window_loop_destroyed_callback), &loopEnded);
    gtk_widget_show_all(gtkWindow);
    gtk_main();
    loopEnded = true;
    // The handlers go with the loop, so that later loops do not collect handlers.
    for (gulong id : {handler, destroyHandler}) {
        if (id != 0 && g_signal_handler_is_connected(gtkWindow, id))
            g_signal_handler_disconnect(gtkWindow, id);
    }
    g_object_unref(gtkWindow);
    return true;
}

void gtkQvTopWidget::showAllAndRunEventLoop()
{
    if (gtkWidget == nullptr)
        return;
    gtk_widget_show_all(gtkWidget);
    gtk_main();
}

void gtkQvTopWidget::handleTopWidgetSizeAllocation(const GdkRectangle* allocation)
{
    topWidth = allocation->width > 0 ? allocation->width : 1;
    topHeight = allocation->height > 0 ? allocation->height : 1;
    if (content != nullptr)
        content->resizeWidget(0, 0, topWidth, topHeight);
}

bool gtkQvTopWidget::handleTopWidgetStateEvent(const GdkEvent* event)
{
    if ((event->window_state.changed_mask & GDK_WINDOW_STATE_ICONIFIED) != 0)
        on_hide();
    return false;
}

bool gtkQvTopWidget::handleDeleteEvent(const GdkEvent*)
{
    gtk_main_quit();
    return true;
}
