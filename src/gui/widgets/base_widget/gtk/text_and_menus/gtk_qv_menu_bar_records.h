// Records of the native menu bar: one entry with its keyboard shortcut, and one menu with
// its recorded entries; the resolution of shortcut texts to GDK keys. GTK back end.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtk/gtk.h>

namespace qvMenuBar
{

// Modifier bits of a shortcut (GDK's masks).
constexpr unsigned modifierShift = GDK_SHIFT_MASK;
constexpr unsigned modifierControl = GDK_CONTROL_MASK;
constexpr unsigned modifierAlt = GDK_MOD1_MASK;

// A shortcut text as modifier words and a key joined by "+" ("CTRL+S", "SHIFT+F3",
// "F5", "DEL"), in any case. The last piece names the key: one character is that
// character's key (a letter gives its lower-case key); "del", "ins", "esc", "enter",
// "pgup" and "pgdn" are short forms; any other name is looked up among GDK's key names
// ("F1".."F12", "Tab", "Home", "Page_Up" ...) whatever its case. The other pieces add
// Shift ("shift"), Control ("ctrl", "control") or Alt ("alt"); unknown words add nothing.
// A key name that is not found gives key 0. Any thread.
void parseShortcut(const std::string& text, unsigned& key, unsigned& modifiers);

// One entry of the bar; copied by value into the bar's maps.
class cItem
{
public:
    // Sets the GTK state when the item is a check item.
    void check(bool checked);
    // Stores text, resolves it (parseShortcut) and registers the accelerator at once.
    void setShortcut(const std::string& text);
    // on: registers the shortcut in GTK's accelerator map (replacing other users of the
    // combination); off: maps the item's path to no key. Nothing for an empty shortcut
    // text or an item without accelerator path.
    void enableKeyboardShortcut(bool on);

    std::string label;
    std::string shortcutText;
    GtkWidget* menuItem = nullptr;  // owned by the GTK menu that holds it
    bool flagAcceleratorRegistered = false;
    unsigned modifiers = 0;
    unsigned key = 0;
    GtkWidget* detachedParent = nullptr;  // set while showItem keeps the item out
    std::string acceleratorPath;          // empty: the item has no accelerator
};

// One top-level menu or sub-menu: the item that opens it and the recorded entries.
class cMenu : public cItem
{
public:
    void enableMenu(bool enabled);
    void uncheckAll();
    // Recorded entry index (separators do not count); nothing when it does not exist.
    void checkMenuEntry(unsigned index, bool checked);
    // Takes every entry out of the GTK sub-menu, separators included, and empties the list.
    void deleteAllItems();
    void pushBackItem(int id, const cItem& item) { items.emplace_back(id, item); }
    GtkWidget* subMenu() const;

    std::vector<std::pair<int, cItem>> items;
};

}  // namespace qvMenuBar
