// Helpers of the GTK tests: a scripted answer that runs from a timer inside whatever main
// loop is running (modal dialogs, popup menus), finding top-level windows, synthetic keys
// and xdotool from outside.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

namespace qvGtkTest
{

// Initialises GTK once for the process; false without a display.
bool initGtk();

// The visible top-level windows of the given type, newest first.
std::vector<GtkWidget*> visibleToplevels(GType type);
GtkWidget* findVisibleToplevel(GType type);

// The menu of the newest visible popup menu window, or none.
GtkWidget* findOpenMenu();
// The items of a menu, in order.
std::vector<GtkWidget*> menuItems(GtkWidget* menu);
// The label text of a menu item ("" for a separator).
std::string menuItemLabel(GtkWidget* item);

// Runs step every 20 ms from the main loop that is running until it answers true. After
// limitMs it stops and runs giveUp (which should end the modal loop, e.g. by destroying
// the dialog), so a broken test fails instead of hanging.
class cScript
{
public:
    using stepFunction = std::function<bool()>;
    cScript(stepFunction step, std::function<void()> giveUp, unsigned limitMs = 5000);
    ~cScript();
    cScript(const cScript&) = delete;
    cScript& operator=(const cScript&) = delete;

    bool finished() const { return done; }
    bool timedOut() const { return expired; }

private:
    static gboolean tick(gpointer data);

    stepFunction step;
    std::function<void()> giveUp;
    unsigned remainingTicks;
    guint source = 0;
    bool done = false;
    bool expired = false;
};

// Builds a key press (or release) for the key value on the window of widget's top level
// and lets GTK handle it as if it came from X: the window hands it to its focus widget.
void sendKey(GtkWidget* widget, guint keyValue, GdkModifierType state = GdkModifierType(0),
             bool press = true);
// Press and release.
void typeKey(GtkWidget* widget, guint keyValue, GdkModifierType state = GdkModifierType(0));
// Tells a top-level window that it has the keyboard focus, as the window manager would.
void giveToplevelFocus(GtkWidget* widget);
// Runs the main loop until nothing is pending.
void flushEvents();
// Runs the main loop until ready answers true or limitMs passed; the answer of ready.
bool runUntil(const std::function<bool()>& ready, unsigned limitMs = 5000);

// Starts "xdotool <arguments>" without waiting for it; false when it cannot be started.
bool xdotool(const std::vector<std::string>& arguments);
// Screen position of the centre of a widget.
bool widgetCentreOnScreen(GtkWidget* widget, int& x, int& y);

}  // namespace qvGtkTest
