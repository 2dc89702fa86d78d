// Test fixture for the native controls: GTK, the application root, one shown window whose
// content widget records the commands that reach it, and helpers that run the main loop
// until something happened or drive the window with xdotool from outside.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "gui/widgets/base_widget/gtk/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/gtk/gtk_qv_widget.h"

namespace nativeControlsTest
{

// A container widget that keeps every command id that reaches it.
class cRecorder : public gtkQvWidget
{
public:
    explicit cRecorder(gtkQvWidget* parent)
        : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, 0)
    {}
    void on_commandEvent(long id) override { commands.push_back(id); }
    std::vector<long> commands;
};

// Runs the main loop until done() holds or the time is up; true when done.
inline bool runUntil(const std::function<bool()>& done, int timeoutMs = 3000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        if (!gtk_main_iteration_do(FALSE))
            g_usleep(1000);
    }
    return true;
}

// Runs the main loop for a while, for things that must settle or must not happen.
inline void runFor(int ms)
{
    runUntil([] { return false; }, ms);
}

// Handles what is pending now.
inline void flushEvents()
{
    for (int i = 0; i < 100 && gtk_events_pending(); ++i)
        gtk_main_iteration_do(FALSE);
}

class cNativeControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (gdk_display_get_default() == nullptr && !gtk_init_check(nullptr, nullptr))
            GTEST_SKIP() << "no display";
        root = std::make_unique<gtkApplicationRoot>();
        top = new gtkQvTopWidget(*root, nullptr, 400, 300);
        content = new cRecorder(top);
        content->resizeWidget(0, 0, 400, 300);
        top->setContents("native controls", content);
    }

    void TearDown() override
    {
        delete top;
        top = nullptr;
        flushEvents();
        root.reset();
    }

    // Shows the window and waits until it is on screen.
    void showWindow()
    {
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(runUntil([this] { return gtk_widget_get_mapped(top->getGtkWidget()); }));
        flushEvents();
    }

    // Shows the window and gives it the keyboard focus (no window manager runs here).
    void showAndFocusWindow()
    {
        showWindow();
        gtk_window_present(GTK_WINDOW(top->getGtkWidget()));
        ASSERT_TRUE(runUntil([this] {
            return gtk_window_has_toplevel_focus(GTK_WINDOW(top->getGtkWidget())) != FALSE;
        }));
        // Focus changes of windows of earlier tests may still be on their way.
        runFor(50);
    }

    // Focuses the window from outside and runs xdotool with the arguments; the main
    // loop keeps running meanwhile. True when xdotool ended successfully.
    bool xdotool(const std::vector<std::string>& arguments)
    {
        GdkWindow* window = gtk_widget_get_window(top->getGtkWidget());
        const std::string id = std::to_string(GDK_WINDOW_XID(window));
        std::vector<std::string> words = {"xdotool", "windowfocus", "--sync", id};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        GPid pid = 0;
        GError* error = nullptr;
        if (!g_spawn_async(
                nullptr, argv.data(), nullptr,
                static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr,
                nullptr, &pid, &error)) {
            ADD_FAILURE() << (error != nullptr ? error->message : "xdotool");
            g_clear_error(&error);
            return false;
        }
        struct cExit
        {
            bool done = false;
            int status = -1;
        };
        // Left to the watch when xdotool hangs past the time-out.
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
        const bool ended = runUntil([exitState] { return exitState->done; }, 10000);
        if (!ended)
            return false;
        const int status = exitState->status;
        delete exitState;
        flushEvents();
        return status == 0;
    }

    std::unique_ptr<gtkApplicationRoot> root;
    gtkQvTopWidget* top = nullptr;
    cRecorder* content = nullptr;
};

}  // namespace nativeControlsTest
