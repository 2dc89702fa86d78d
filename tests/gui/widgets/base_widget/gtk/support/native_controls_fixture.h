// Test fixture for the native controls: GTK, the application root, one shown window whose
// content widget records the commands that reach it, and xdotool driving the window from
// outside. Built on the shared GTK test support.
#pragma once

#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"

namespace nativeControlsTest
{

using qvtest::drainMainLoop;
using qvtest::flushEvents;
using qvtest::runMainLoopUntil;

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

class cNativeControls : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        qvtest::cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, 400, 300);
        content = new cRecorder(top);
        content->resizeWidget(0, 0, 400, 300);
        top->setContents("native controls", content);
    }

    void TearDown() override
    {
        delete top;
        top = nullptr;
        qvtest::cGtkTest::TearDown();
    }

    // Shows the window and waits until it is on screen.
    void showWindow()
    {
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(
            runMainLoopUntil([this] { return gtk_widget_get_mapped(top->getGtkWidget()); }));
        flushEvents();
    }

    // Shows the window and gives it the keyboard focus (no window manager runs here).
    void showAndFocusWindow()
    {
        showWindow();
        gtk_window_present(GTK_WINDOW(top->getGtkWidget()));
        ASSERT_TRUE(runMainLoopUntil([this] {
            return gtk_window_has_toplevel_focus(GTK_WINDOW(top->getGtkWidget())) != FALSE;
        }));
        // Focus changes of windows of earlier tests may still be on their way.
        ASSERT_TRUE(drainMainLoop());
    }

    // Focuses the window from outside and runs xdotool with the arguments to its end; the
    // main loop keeps running meanwhile, and afterwards has handled every event xdotool
    // caused. True when xdotool ended successfully.
    bool xdotool(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> words = {
            "windowfocus", "--sync", qvtest::xWindowId(gtk_widget_get_window(top->getGtkWidget()))};
        words.insert(words.end(), arguments.begin(), arguments.end());
        const bool success = qvtest::runXdotool(words);
        return drainMainLoop() && success;
    }

    gtkQvTopWidget* top = nullptr;
    cRecorder* content = nullptr;
};

}  // namespace nativeControlsTest
