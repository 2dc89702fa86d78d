// Helpers of the GTK tests.
#include "gtk_test_script.h"

#include <gdk/gdkkeysyms.h>

// GTK, Pango, fontconfig and the X libraries keep caches for the life of the process; the
// sanitizer build's leak checker reports only what is left beyond them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgtk-x11-2.0\n"
           "leak:libgdk-x11-2.0\n"
           "leak:libglib-2.0\n"
           "leak:libgobject-2.0\n"
           "leak:libgio-2.0\n"
           "leak:libgdk_pixbuf\n"
           "leak:libfontconfig\n"
           "leak:libpango\n"
           "leak:libcairo\n"
           "leak:libharfbuzz\n"
           "leak:libfreetype\n"
           "leak:libX11\n";
}

namespace qvGtkTest
{

bool initGtk()
{
    static const bool ready = gtk_init_check(nullptr, nullptr) != FALSE;
    return ready;
}

std::vector<GtkWidget*> visibleToplevels(GType type)
{
    std::vector<GtkWidget*> found;
    GList* list = gtk_window_list_toplevels();
    for (GList* item = list; item != nullptr; item = item->next) {
        GtkWidget* widget = GTK_WIDGET(item->data);
        if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type) && gtk_widget_get_visible(widget))
            found.insert(found.begin(), widget);
    }
    g_list_free(list);
    return found;
}

GtkWidget* findVisibleToplevel(GType type)
{
    const std::vector<GtkWidget*> found = visibleToplevels(type);
    return found.empty() ? nullptr : found.front();
}

GtkWidget* findOpenMenu()
{
    for (GtkWidget* window : visibleToplevels(GTK_TYPE_WINDOW)) {
        if (gtk_window_get_window_type(GTK_WINDOW(window)) != GTK_WINDOW_POPUP)
            continue;
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
        if (child != nullptr && GTK_IS_MENU(child) && gtk_widget_get_visible(child))
            return child;
    }
    return nullptr;
}

std::vector<GtkWidget*> menuItems(GtkWidget* menu)
{
    std::vector<GtkWidget*> items;
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* child = children; child != nullptr; child = child->next)
        items.push_back(GTK_WIDGET(child->data));
    g_list_free(children);
    return items;
}

std::string menuItemLabel(GtkWidget* item)
{
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
    if (child != nullptr && GTK_IS_LABEL(child))
        return gtk_label_get_text(GTK_LABEL(child));
    return std::string();
}

cScript::cScript(stepFunction stepToRun, std::function<void()> whenExpired, unsigned limitMs)
    : step(std::move(stepToRun)), giveUp(std::move(whenExpired)), remainingTicks(limitMs / 20)
{
    source = g_timeout_add(20, &cScript::tick, this);
}

cScript::~cScript()
{
    if (source != 0)
        g_source_remove(source);
}

gboolean cScript::tick(gpointer data)
{
    auto* script = static_cast<cScript*>(data);
    if (script->step()) {
        script->done = true;
        script->source = 0;
        return FALSE;
    }
    if (script->remainingTicks-- == 0) {
        script->expired = true;
        script->source = 0;
        if (script->giveUp)
            script->giveUp();
        return FALSE;
    }
    return TRUE;
}

void sendKey(GtkWidget* widget, guint keyValue, GdkModifierType state, bool press)
{
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    GdkWindow* window = gtk_widget_get_window(top);
    if (window == nullptr)
        return;
    GdkEvent* event = gdk_event_new(press ? GDK_KEY_PRESS : GDK_KEY_RELEASE);
    event->key.window = GDK_WINDOW(g_object_ref(window));
    event->key.send_event = TRUE;
    event->key.time = GDK_CURRENT_TIME;
    event->key.state = state;
    event->key.keyval = keyValue;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), keyValue, &keys, &count) &&
        count > 0) {
        event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
        event->key.group = static_cast<guint8>(keys[0].group);
    }
    g_free(keys);
    gtk_main_do_event(event);
    gdk_event_free(event);
}

void typeKey(GtkWidget* widget, guint keyValue, GdkModifierType state)
{
    sendKey(widget, keyValue, state, true);
    sendKey(widget, keyValue, state, false);
}

void giveToplevelFocus(GtkWidget* widget)
{
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    GdkWindow* window = gtk_widget_get_window(top);
    if (window == nullptr)
        return;
    GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
    event->focus_change.window = GDK_WINDOW(g_object_ref(window));
    event->focus_change.send_event = TRUE;
    event->focus_change.in = TRUE;
    gtk_widget_send_focus_change(top, event);
    gdk_event_free(event);
}

void flushEvents()
{
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

bool runUntil(const std::function<bool()>& ready, unsigned limitMs)
{
    const gint64 end = g_get_monotonic_time() + static_cast<gint64>(limitMs) * 1000;
    while (!ready()) {
        if (g_get_monotonic_time() > end)
            return false;
        if (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        else
            g_usleep(2000);
    }
    return true;
}

bool xdotool(const std::vector<std::string>& arguments)
{
    std::vector<gchar*> argv;
    argv.push_back(const_cast<gchar*>("xdotool"));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<gchar*>(argument.c_str()));
    argv.push_back(nullptr);
    return g_spawn_async(nullptr, argv.data(), nullptr,
                         GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                     G_SPAWN_STDERR_TO_DEV_NULL),
                         nullptr, nullptr, nullptr, nullptr) != FALSE;
}

bool widgetCentreOnScreen(GtkWidget* widget, int& x, int& y)
{
    GdkWindow* window = gtk_widget_get_window(widget);
    if (window == nullptr)
        return false;
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(window, &originX, &originY);
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    if (!gtk_widget_get_has_window(widget)) {
        originX += allocation.x;
        originY += allocation.y;
    }
    x = originX + allocation.width / 2;
    y = originY + allocation.height / 2;
    return true;
}

}  // namespace qvGtkTest
