// Test support for GTK tests: synthetic events, the real pointer and xdotool.
#include "gtk_input.h"

#include <signal.h>

#include "gtk_test.h"

// Last: the X11 headers define macros that clash with names in the test framework.
#include <gdk/gdkx.h>

namespace qvtest
{

void sendButton(gtkQvWidget& widget, GdkEventType type, unsigned button, double x, double y)
{
    GdkEvent* event = gdk_event_new(type);
    event->button.window = GDK_WINDOW(g_object_ref(widget.getDrawableWindow()));
    event->button.send_event = TRUE;
    event->button.time = GDK_CURRENT_TIME;
    event->button.x = x;
    event->button.y = y;
    event->button.button = button;
    event->button.device = gdk_device_get_core_pointer();
    gtk_main_do_event(event);
    gdk_event_free(event);
}

void sendMotion(gtkQvWidget& widget, double x, double y)
{
    GdkEvent* event = gdk_event_new(GDK_MOTION_NOTIFY);
    event->motion.window = GDK_WINDOW(g_object_ref(widget.getDrawableWindow()));
    event->motion.send_event = TRUE;
    event->motion.time = GDK_CURRENT_TIME;
    event->motion.x = x;
    event->motion.y = y;
    event->motion.device = gdk_device_get_core_pointer();
    gtk_main_do_event(event);
    gdk_event_free(event);
}

void sendScroll(gtkQvWidget& widget, GdkScrollDirection direction)
{
    GdkEvent* event = gdk_event_new(GDK_SCROLL);
    event->scroll.window = GDK_WINDOW(g_object_ref(widget.getDrawableWindow()));
    event->scroll.send_event = TRUE;
    event->scroll.time = GDK_CURRENT_TIME;
    event->scroll.direction = direction;
    event->scroll.device = gdk_device_get_core_pointer();
    gtk_main_do_event(event);
    gdk_event_free(event);
}

void sendDelete(gtkQvWidget& window)
{
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(window.getDrawableWindow()));
    event->any.send_event = TRUE;
    gtk_main_do_event(event);
    gdk_event_free(event);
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

void warpPointer(gtkQvWidget& widget, int x, int y)
{
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(widget.getDrawableWindow(), &originX, &originY);
    gdk_display_warp_pointer(gdk_display_get_default(), gdk_screen_get_default(), originX + x,
                             originY + y);
    gdk_display_sync(gdk_display_get_default());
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

std::string xWindowId(GdkWindow* window)
{
    return std::to_string(GDK_WINDOW_XID(window));
}

namespace
{

// Spawns the program (argument 0, looked up along PATH); pid is set when the child is to be
// reaped by the caller.
bool spawnProgram(const std::vector<std::string>& arguments, GPid* pid)
{
    if (arguments.empty()) {
        ADD_FAILURE() << "no program to run";
        return false;
    }
    std::vector<gchar*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<gchar*>(argument.c_str()));
    argv.push_back(nullptr);
    GSpawnFlags flags = GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL);
    if (pid != nullptr)
        flags = GSpawnFlags(flags | G_SPAWN_DO_NOT_REAP_CHILD);
    GError* error = nullptr;
    const bool started =
        g_spawn_async(nullptr, argv.data(), nullptr, flags, nullptr, nullptr, pid, &error);
    if (!started) {
        ADD_FAILURE() << arguments.front() << ": "
                      << (error != nullptr ? error->message : "not started");
        g_clear_error(&error);
    }
    return started;
}

struct cExit
{
    bool done = false;
    int status = -1;
};

std::vector<std::string> xdotoolCommand(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

}  // namespace

bool runXdotool(const std::vector<std::string>& arguments, int limitMs)
{
    return runProgram(xdotoolCommand(arguments), limitMs);
}

bool runProgram(const std::vector<std::string>& arguments, int limitMs)
{
    GPid pid = 0;
    if (!spawnProgram(arguments, &pid))
        return false;
    // Owned by the watch, which runs once the child is gone.
    auto* exitState = new cExit;
    g_child_watch_add(
        pid,
        [](GPid child, gint status, gpointer data) {
            auto* state = static_cast<cExit*>(data);
            state->done = true;
            state->status = status;
            g_spawn_close_pid(child);
        },
        exitState);
    bool ended = runMainLoopUntil([exitState] { return exitState->done; }, limitMs);
    if (!ended) {
        ADD_FAILURE() << arguments.front() << " did not end within " << limitMs << " ms";
        kill(pid, SIGKILL);
        ended = runMainLoopUntil([exitState] { return exitState->done; }, 2000);
        if (!ended)
            return false;  // the watch keeps its state
    }
    const bool success = exitState->status == 0;
    delete exitState;
    return success;
}

bool startXdotool(const std::vector<std::string>& arguments)
{
    return spawnProgram(xdotoolCommand(arguments), nullptr);
}

}  // namespace qvtest
