// gtkQvMenuBar: the native menu bar of a window, built by push operations, with entries
// addressed by command id and keyboard shortcuts as GTK accelerators. GTK back end.
#pragma once

#include <map>
#include <string>

#include <gtk/gtk.h>

#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_menu_bar_records.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

namespace qv3
{
class cQvMenuEntry;
}

// GUI thread only. A chosen entry (mouse or shortcut) delivers its command id at once to
// the parent chain (commandEventFromChild). Operations on ids the bar does not hold and
// pushes without a current menu do nothing. Accelerator paths carry a prefix of their
// own per bar, so two bars never share or switch off each other's shortcuts.
class gtkQvMenuBar : public gtkQvWidget
{
public:
    explicit gtkQvMenuBar(gtkQvWidget* parent);
    ~gtkQvMenuBar() override;

    void on_show() override;
    void on_create() override;
    void setMinMaxSize();

    // Building. XPM images are not shown; a predefined bitmap id (not 0) is.
    void pushMenu(const std::string& label, long id);
    void pushMenuEntry(const char* const* xpm, const std::string& label,
                       const std::string& shortcut, long id);
    void pushMenuEntryId(unsigned bitmapId, const std::string& label, const std::string& shortcut,
                         long id);
    void pushCheckableMenuEntry(const std::string& label, const std::string& shortcut, long id);
    void pushCheckableMenuEntry(const char* const* xpm, const std::string& label,
                                const std::string& shortcut, long id);
    void pushSeparator();
    void pushSubMenu(const char* const* xpm, const std::string& label, long id, unsigned bitmapId);
    void pushSubMenuId(unsigned bitmapId, const std::string& label, long id);
    // Entries of sub-menus get no keyboard shortcut.
    void pushSubMenuEntry(const char* const* xpm, const std::string& label,
                          const std::string& shortcut, long id);
    void pushCheckableSubMenuEntry(const std::string& label, const std::string& shortcut, long id);
    void pushCheckableSubMenuEntry(const char* const* xpm, const std::string& label,
                                   const std::string& shortcut, long id);
    void pushSubMenuSeparator();
    // Replaces the entries of menu or sub-menu menuId by the direct children of model.
    void setMenuEvents(long menuId, const qv3::cQvMenuEntry& model);

    // State by id (entries pushed with an id).
    void enableMenuEntry(long id, bool enabled);
    void enableSubMenuEntry(long menuId, long id, bool enabled);
    // No command is sent for a state the program sets.
    void checkMenuEntry(long id, bool checked);
    void checkSubMenuEntry(long menuId, long id, bool checked);
    // Hiding takes the item out of its menu; showing appends it again at the end.
    void showItem(long id, bool shown);
    void setMenuShortcut(const std::string& shortcut, long id);
    // State by menu id (top-level menus and sub-menus).
    void enableMenu(long menuId, bool enabled);
    void uncheckMenuEntries(long menuId);
    void checkMenuEntryInMenu(long menuId, unsigned index, bool checked);
    void removeMenuItem(long menuId, long id);
    void enableKeyboardShortcuts(bool enabled);
    bool getFlagShortcutsEnabled() const { return flagShortcutsEnabled; }

    // Look-ups; null when absent.
    qvMenuBar::cMenu* findMenu(long menuId);
    qvMenuBar::cItem* findMenuEntry(long id);
    qvMenuBar::cItem* findMenuEntry(long menuId, long id);
    static qvMenuBar::cItem* findMenuEntryImpl(long id, std::map<int, qvMenuBar::cItem>& map);

    // An item was activated by GTK (mouse, keyboard or accelerator).
    void handleActivated(GtkWidget* item);
    // The prefix of this bar's accelerator paths, e.g. "<Qv-Window-Menu-3>".
    const std::string& getAcceleratorPrefix() const { return acceleratorPrefix; }

private:
    GtkMenuBar* menuBar() const;
    GtkWidget* createItem(bool checkable, unsigned bitmapId, const std::string& label);
    // The image of a predefined bitmap for an entry; null when none can be made.
    GtkWidget* createMenuImage(unsigned bitmapId);
    void pushMenuEntryImpl(GtkWidget* item, const std::string& label, const std::string& shortcut,
                           long id);
    void pushSubMenuEntryImpl(GtkWidget* item, const std::string& label, long id);
    void showIfBarShown(GtkWidget* widget);
    // Removes the menu's entries from the maps and from GTK.
    void deleteAllItems(qvMenuBar::cMenu& menu);
    // Drops item-map records of a GTK item that goes away; a detached item is destroyed.
    void forgetItem(GtkWidget* item);

    GtkAccelGroup* acceleratorGroup = nullptr;
    bool flagShortcutsEnabled = true;
    GtkWidget* currentMenu = nullptr;
    int currentMenuId = 0;
    std::string currentMenuLabel;
    GtkWidget* currentSubMenu = nullptr;
    int currentSubMenuId = 0;
    std::map<GtkWidget*, unsigned> activationMap;
    bool flagActivationEnabled = true;
    std::map<int, qvMenuBar::cMenu> menuMap;
    std::map<int, qvMenuBar::cItem> itemMap;
    bool flagShown = false;
    std::string acceleratorPrefix;
};
