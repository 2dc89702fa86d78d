// Test support for GTK tests: synthetic events handed to GTK as if they came from the X
// server, the display's real pointer, and xdotool driving the display from outside.
#pragma once

#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

namespace qvtest
{

// A button press or release (type) at x, y of the widget's window.
void sendButton(gtkQvWidget& widget, GdkEventType type, unsigned button, double x, double y);
// Pointer motion to x, y of the widget's window.
void sendMotion(gtkQvWidget& widget, double x, double y);
// One wheel step.
void sendScroll(gtkQvWidget& widget, GdkScrollDirection direction);
// The window manager's close request to a top-level window.
void sendDelete(gtkQvWidget& window);
// A key press (or release) on the window of widget's top level: the window hands it to
// its focus widget.
void sendKey(GtkWidget* widget, guint keyValue, GdkModifierType state = GdkModifierType(0),
             bool press = true);
// Press and release.
void typeKey(GtkWidget* widget, guint keyValue, GdkModifierType state = GdkModifierType(0));
// Tells a top-level window that it has the keyboard focus, as a window manager would.
void giveToplevelFocus(GtkWidget* widget);

// Moves the display's real pointer to x, y of the widget's window (controls that ask the
// display where the pointer is see it there).
void warpPointer(gtkQvWidget& widget, int x, int y);
// Screen position of the centre of a widget; false while it has no window.
bool widgetCentreOnScreen(GtkWidget* widget, int& x, int& y);

// The X window id as xdotool wants it ("--window <id>", "windowfocus <id>").
std::string xWindowId(GdkWindow* window);
// Runs "xdotool <arguments>" to its end while the default main context keeps running (so
// that "--sync" and peers waiting for the program are answered); true when it ended with
// status 0. After limitMs it is killed and the answer is false.
bool runXdotool(const std::vector<std::string>& arguments, int limitMs = 10000);
// The same for any program (argument 0, looked up along PATH; its standard output dropped),
// such as a clipboard peer: {"sh", "-c", "printf x | xclip -selection clipboard"}.
bool runProgram(const std::vector<std::string>& arguments, int limitMs = 10000);
// Starts "xdotool <arguments>" and returns at once, for steps inside a modal loop, which
// wait for what it causes; false when it cannot be started.
bool startXdotool(const std::vector<std::string>& arguments);

}  // namespace qvtest
