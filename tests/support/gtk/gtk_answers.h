// Test support for GTK tests: answering modal loops (dialogs, choosers, popup menus,
// message boxes) from a timer inside them, and finding their windows and menu items.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

namespace qvtest
{

// The visible top-level windows of the given type, newest first.
std::vector<GtkWidget*> visibleToplevels(GType type);
GtkWidget* findVisibleToplevel(GType type);
// The newest visible top-level window with the title, or none.
GtkWidget* findWindowTitled(const std::string& title);
// The first button below widget (in container order) with the label, or none.
GtkWidget* findButtonLabelled(GtkWidget* widget, const std::string& label);

// The menu of the newest visible popup menu window, or none.
GtkWidget* findOpenMenu();
// The items of a menu, in order.
std::vector<GtkWidget*> menuItems(GtkWidget* menu);
// The label text of a menu item ("" for a separator).
std::string menuItemLabel(GtkWidget* item);

// A file chooser's current folder and its selected file ("" for none).
std::string chooserFolder(GtkWidget* chooser);
std::string chooserFileName(GtkWidget* chooser);
// The text of the first visible entry below widget: the name a save chooser proposes.
std::string chooserNameField(GtkWidget* widget);

// Runs step every 20 ms from the main loop that is running until it answers true. After
// limitMs it stops and runs giveUp (which should end the modal loop, e.g. by destroying
// the dialog), so a broken test fails instead of hanging.
class cScript
{
public:
    using stepFunction = std::function<bool()>;
    cScript(stepFunction step, std::function<void()> giveUp, unsigned limitMs = 10000);
    ~cScript();
    cScript(const cScript&) = delete;
    cScript& operator=(const cScript&) = delete;

    bool finished() const { return done; }
    bool timedOut() const { return expired; }

private:
    static gboolean tick(gpointer data);

    stepFunction step;
    std::function<void()> giveUp;
    gint64 endUs;
    guint source = 0;
    bool done = false;
    bool expired = false;
};

// Answers the next popup menu: activates the item at index (cancels for -1) and keeps the
// number of its items. Gives up after 10 s.
class cMenuAnswer
{
public:
    explicit cMenuAnswer(int itemIndex);

    bool answered = false;
    int itemCount = -1;

private:
    cScript script;
};

// GTK reads HOME once and keeps its recent files below it: a temporary home folder for the
// whole process, made by the first call and removed when the process ends; its path.
const std::string& useTemporaryHomeFolder();

// Answers the next file chooser once it has loaded its folder: keeps its title, start folder
// and proposed name, then, to accept, moves to folder (when not empty), types name and
// accepts; else cancels. Gives up after 30 s (a chooser loads its folder in the background,
// slowly on a loaded machine).
class cChooserAnswer
{
public:
    static constexpr unsigned chooserLimitMs = 30000;

    cChooserAnswer(const std::string& folder, const std::string& name, bool accept);

    bool finished() const { return script.finished(); }
    bool timedOut() const { return script.timedOut(); }

    std::string title;
    std::string startFolder;
    std::string proposedName;  // the save chooser's name field

private:
    int step = 0;        // 0 look, 1 answer in the folder, 2 wait until the chooser is gone
    unsigned waits = 0;  // ticks spent waiting for the folder
    cScript script;
};

}  // namespace qvtest
