// The native menu bar.
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_menu_bar.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_native_control_helpers.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"

extern "C" {

// Entries of top-level menus, of sub-menus, and plain and check entries made from a model:
// four connections that do the same.
static void gtk_widget_menu_bar_item_activated_callback_1(GtkMenuItem* item, gpointer bar)
{
    if (bar != nullptr)
        static_cast<gtkQvMenuBar*>(bar)->handleActivated(GTK_WIDGET(item));
}

static void gtk_widget_menu_bar_item_activated_callback_2(GtkMenuItem* item, gpointer bar)
{
    if (bar != nullptr)
        static_cast<gtkQvMenuBar*>(bar)->handleActivated(GTK_WIDGET(item));
}

static void gtk_widget_menu_bar_item_activated_callback_3(GtkMenuItem* item, gpointer bar)
{
    if (bar != nullptr)
        static_cast<gtkQvMenuBar*>(bar)->handleActivated(GTK_WIDGET(item));
}

static void gtk_widget_menu_bar_item_activated_callback_4(GtkMenuItem* item, gpointer bar)
{
    if (bar != nullptr)
        static_cast<gtkQvMenuBar*>(bar)->handleActivated(GTK_WIDGET(item));
}

}  // extern "C"

namespace
{

// GTK's accelerator map is global: every bar gets paths of its own.
std::atomic<unsigned> menuBarCounter{0};

std::string validLabel(const std::string& label)
{
    return qvUtf8Text::makeValidUtf8(label);
}

}  // namespace

gtkQvMenuBar::gtkQvMenuBar(gtkQvWidget* parent) : gtkQvWidget(parent->getApplicationRoot())
{
    acceleratorPrefix = "<Qv-Window-Menu-" + std::to_string(++menuBarCounter) + ">";
    GtkWidget* bar = gtk_menu_bar_new();
    setParentWidgetPtr(parent, this);
    setGtkWidget(bar);
    flagForwardCommandEventsToParent = true;
    setMinMaxSize();
    acceleratorGroup = gtk_accel_group_new();
    if (GtkWidget* parentGtk = parent->getGtkWidget()) {
        GtkWidget* top = gtk_widget_get_toplevel(parentGtk);
        if (top != nullptr && GTK_IS_WINDOW(top))
            gtk_window_add_accel_group(GTK_WINDOW(top), acceleratorGroup);
    }
    registerEventHandlers(false, false, false, false, false, false);
}

gtkQvMenuBar::~gtkQvMenuBar()
{
    // Items kept out of their menus by showItem belong to the bar alone.
    for (auto& [id, item] : itemMap) {
        if (item.detachedParent != nullptr && item.menuItem != nullptr) {
            gtk_widget_destroy(item.menuItem);
            g_object_unref(item.menuItem);
            item.detachedParent = nullptr;
        }
    }
    if (acceleratorGroup != nullptr) {
        if (getParentWidgetPtr() != nullptr && getParentWidgetPtr()->getGtkWidget() != nullptr) {
            GtkWidget* top = gtk_widget_get_toplevel(getParentWidgetPtr()->getGtkWidget());
            if (top != nullptr && GTK_IS_WINDOW(top))
                gtk_window_remove_accel_group(GTK_WINDOW(top), acceleratorGroup);
        }
        g_object_unref(acceleratorGroup);
        acceleratorGroup = nullptr;
    }
}

GtkMenuBar* gtkQvMenuBar::menuBar() const
{
    return gtkWidget != nullptr && GTK_IS_MENU_BAR(gtkWidget) ? GTK_MENU_BAR(gtkWidget) : nullptr;
}

void gtkQvMenuBar::on_create()
{
    setMinMaxSize();
}

void gtkQvMenuBar::setMinMaxSize()
{
    int w = 1, h = 1;
    qvNativeControl::getNaturalSize(gtkWidget, w, h);
    const int least = static_cast<int>(25.0 * getApplicationRoot().getScreenScaleFactor());
    w = std::max(w, least);
    h = std::max(h, least);
    setWidgetMinimumSize(w, h);
    setWidgetMaximumSize(0, h);
}

void gtkQvMenuBar::on_show()
{
    if (gtkWidget != nullptr)
        gtk_widget_show_all(gtkWidget);
    flagShown = true;
}

void gtkQvMenuBar::showIfBarShown(GtkWidget* widget)
{
    if (flagShown && widget != nullptr)
        gtk_widget_show(widget);
}

void gtkQvMenuBar::handleActivated(GtkWidget* item)
{
    if (!flagActivationEnabled)
        return;
    const auto found = activationMap.find(item);
    if (found != activationMap.end())
        commandEventFromChild(static_cast<long>(found->second));
}

// ---------------------------------------------------------------------------------------
// Building

GtkWidget* gtkQvMenuBar::createItem(bool checkable, unsigned bitmapId, const std::string& label)
{
    const std::string text = validLabel(label);
    if (checkable)
        return gtk_check_menu_item_new_with_label(text.c_str());
    if (bitmapId != 0) {
        if (GtkWidget* image = createMenuImage(bitmapId)) {
            GtkWidget* item = gtk_image_menu_item_new_with_label(text.c_str());
            gtk_image_menu_item_set_image(GTK_IMAGE_MENU_ITEM(item), image);
            return item;
        }
    }
    return gtk_menu_item_new_with_label(text.c_str());
}

GtkWidget* gtkQvMenuBar::createMenuImage(unsigned bitmapId)
{
    cQvSystemSettings& settings = systemSettings();
    gtkQvBitmap bitmap;
    if (!bitmap.createFromBitmapIdChangeColors(
            getApplicationRoot(), bitmapId,
            settings.getSystemColor(qvSystemSettings::color_menu_text),
            settings.getSystemColor(qvSystemSettings::color_menu_highlight_background)) ||
        bitmap.getPixbuf() == nullptr)
        return nullptr;
    // The pixels live in the root's bitmap store, which the next recolouring of the same
    // id overwrites: the image keeps a copy.
    GdkPixbuf* copy = gdk_pixbuf_copy(bitmap.getPixbuf());
    if (copy == nullptr)
        return nullptr;
    GtkWidget* image = gtk_image_new_from_pixbuf(copy);
    g_object_unref(copy);
    return image;
}

void gtkQvMenuBar::pushMenu(const std::string& label, long id)
{
    GtkMenuBar* bar = menuBar();
    if (bar == nullptr)
        return;
    GtkWidget* item = gtk_menu_item_new_with_label(validLabel(label).c_str());
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), item);
    showIfBarShown(item);

    currentSubMenu = nullptr;
    currentSubMenuId = 0;
    currentMenu = gtk_menu_new();
    currentMenuId = static_cast<int>(id);
    currentMenuLabel = label;
    gtk_menu_set_accel_group(GTK_MENU(currentMenu), acceleratorGroup);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), currentMenu);

    qvMenuBar::cMenu menu;
    menu.label = label;
    menu.menuItem = item;
    menuMap.emplace(currentMenuId, menu);
    showIfBarShown(currentMenu);
}

void gtkQvMenuBar::pushMenuEntryImpl(GtkWidget* item, const std::string& label,
                                     const std::string& shortcut, long id)
{
    gtk_menu_shell_append(GTK_MENU_SHELL(currentMenu), item);
    showIfBarShown(item);
    const std::string path = acceleratorPrefix + "/" + currentMenuLabel + "/" + label;
    gtk_menu_item_set_accel_path(GTK_MENU_ITEM(item), path.c_str());
    const int key = static_cast<int>(id);
    if (key != 0) {
        activationMap[item] = static_cast<unsigned>(id);
        g_signal_connect(item, "activate",
                         G_CALLBACK(gtk_widget_menu_bar_item_activated_callback_1), this);
        qvMenuBar::cItem record;
        record.label = label;
        record.menuItem = item;
        record.acceleratorPath = path;
        itemMap.emplace(key, record);
        const auto menu = menuMap.find(currentMenuId);
        if (menu != menuMap.end())
            menu->second.pushBackItem(key, record);
    }
    if (qvMenuBar::cItem* record = findMenuEntry(id))
        record->setShortcut(shortcut);
}

void gtkQvMenuBar::pushMenuEntry(const char* const*, const std::string& label,
                                 const std::string& shortcut, long id)
{
    if (currentMenu != nullptr)
        pushMenuEntryImpl(createItem(false, 0, label), label, shortcut, id);
}

void gtkQvMenuBar::pushMenuEntryId(unsigned bitmapId, const std::string& label,
                                   const std::string& shortcut, long id)
{
    if (currentMenu != nullptr)
        pushMenuEntryImpl(createItem(false, bitmapId, label), label, shortcut, id);
}

void gtkQvMenuBar::pushCheckableMenuEntry(const std::string& label, const std::string& shortcut,
                                          long id)
{
    if (currentMenu != nullptr)
        pushMenuEntryImpl(createItem(true, 0, label), label, shortcut, id);
}

void gtkQvMenuBar::pushCheckableMenuEntry(const char* const*, const std::string& label,
                                          const std::string& shortcut, long id)
{
    pushCheckableMenuEntry(label, shortcut, id);
}

void gtkQvMenuBar::pushSeparator()
{
    if (currentMenu == nullptr)
        return;
    GtkWidget* separator = gtk_separator_menu_item_new();
    gtk_menu_shell_append(GTK_MENU_SHELL(currentMenu), separator);
    showIfBarShown(separator);
}

void gtkQvMenuBar::pushSubMenu(const char* const*, const std::string& label, long id,
                               unsigned bitmapId)
{
    if (currentMenu == nullptr)
        return;
    GtkWidget* item = createItem(false, bitmapId, label);
    gtk_menu_shell_append(GTK_MENU_SHELL(currentMenu), item);
    showIfBarShown(item);
    currentSubMenu = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(currentSubMenu), acceleratorGroup);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), currentSubMenu);
    currentSubMenuId = static_cast<int>(id);
    qvMenuBar::cMenu menu;
    menu.label = label;
    menu.menuItem = item;
    menuMap.emplace(currentSubMenuId, menu);
    showIfBarShown(currentSubMenu);
}

void gtkQvMenuBar::pushSubMenuId(unsigned bitmapId, const std::string& label, long id)
{
    pushSubMenu(nullptr, label, id, bitmapId);
}

void gtkQvMenuBar::pushSubMenuEntryImpl(GtkWidget* item, const std::string& label, long id)
{
    gtk_menu_shell_append(GTK_MENU_SHELL(currentSubMenu), item);
    showIfBarShown(item);
    const int key = static_cast<int>(id);
    if (key == 0)
        return;
    activationMap[item] = static_cast<unsigned>(id);
    g_signal_connect(item, "activate", G_CALLBACK(gtk_widget_menu_bar_item_activated_callback_2),
                     this);
    qvMenuBar::cItem record;
    record.label = label;
    record.menuItem = item;
    itemMap.emplace(key, record);
    const auto menu = menuMap.find(currentSubMenuId);
    if (menu != menuMap.end())
        menu->second.pushBackItem(key, record);
}

void gtkQvMenuBar::pushSubMenuEntry(const char* const*, const std::string& label,
                                    const std::string&, long id)
{
    if (currentSubMenu != nullptr)
        pushSubMenuEntryImpl(createItem(false, 0, label), label, id);
}

void gtkQvMenuBar::pushCheckableSubMenuEntry(const std::string& label, const std::string&, long id)
{
    if (currentSubMenu != nullptr)
        pushSubMenuEntryImpl(createItem(true, 0, label), label, id);
}

void gtkQvMenuBar::pushCheckableSubMenuEntry(const char* const*, const std::string& label,
                                             const std::string& shortcut, long id)
{
    pushCheckableSubMenuEntry(label, shortcut, id);
}

void gtkQvMenuBar::pushSubMenuSeparator()
{
    if (currentSubMenu == nullptr)
        return;
    GtkWidget* separator = gtk_separator_menu_item_new();
    gtk_menu_shell_append(GTK_MENU_SHELL(currentSubMenu), separator);
    showIfBarShown(separator);
}

void gtkQvMenuBar::forgetItem(GtkWidget* item)
{
    activationMap.erase(item);
    for (auto it = itemMap.begin(); it != itemMap.end();) {
        if (it->second.menuItem != item) {
            ++it;
            continue;
        }
        if (it->second.detachedParent != nullptr) {
            // Out of every menu and held by the bar alone.
            gtk_widget_destroy(item);
            g_object_unref(item);
        }
        it = itemMap.erase(it);
    }
}

void gtkQvMenuBar::deleteAllItems(qvMenuBar::cMenu& menu)
{
    for (auto& [id, item] : menu.items) {
        if (item.menuItem != nullptr)
            forgetItem(item.menuItem);
    }
    menu.deleteAllItems();
}

void gtkQvMenuBar::setMenuEvents(long menuId, const qv3::cQvMenuEntry& model)
{
    int screenWidth = 0, screenHeight = 0;
    getApplicationRoot().getDesktopScreenSize(screenWidth, screenHeight);
    const int maxWidth = (screenWidth < 0 ? 4000 : screenWidth) / 2;

    qvMenuBar::cMenu* menu = findMenu(menuId);
    if (menu == nullptr)
        return;
    deleteAllItems(*menu);
    GtkWidget* subMenu = menu->subMenu();
    if (subMenu == nullptr)
        return;

    for (const qv3::cQvMenuEntry& child : model.children) {
        qv3::cQvString label = child.label;
        if (model.flagAdjustMenuWidth)
            model.adjustMenuWidth(*this, label, maxWidth);
        GtkWidget* item = nullptr;
        switch (child.entryType) {
        case qv3::qvMenuEntry::entry_title:
        case qv3::qvMenuEntry::entry_item:
            item = gtk_menu_item_new_with_label(validLabel(label).c_str());
            activationMap[item] = static_cast<unsigned>(child.commandId);
            g_signal_connect(item, "activate",
                             G_CALLBACK(gtk_widget_menu_bar_item_activated_callback_3), this);
            break;
        case qv3::qvMenuEntry::entry_check_item:
        case qv3::qvMenuEntry::entry_radio_item:
            item = gtk_check_menu_item_new_with_label(validLabel(label).c_str());
            // Before the handler is connected: filling the menu sends nothing.
            gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item),
                                           child.flagChecked ? TRUE : FALSE);
            activationMap[item] = static_cast<unsigned>(child.commandId);
            g_signal_connect(item, "activate",
                             G_CALLBACK(gtk_widget_menu_bar_item_activated_callback_4), this);
            break;
        case qv3::qvMenuEntry::entry_separator:
            item = gtk_separator_menu_item_new();
            break;
        default:
            break;
        }
        if (item == nullptr)
            continue;
        gtk_menu_shell_append(GTK_MENU_SHELL(subMenu), item);
        gtk_widget_set_sensitive(item, child.flagEnabled ? TRUE : FALSE);
        showIfBarShown(item);
        if (child.entryType != qv3::qvMenuEntry::entry_separator) {
            qvMenuBar::cItem record;
            record.label = label;
            record.menuItem = item;
            menu->pushBackItem(child.commandId, record);
        }
    }
}

// ---------------------------------------------------------------------------------------
// State by id

qvMenuBar::cMenu* gtkQvMenuBar::findMenu(long menuId)
{
    const auto found = menuMap.find(static_cast<int>(menuId));
    return found != menuMap.end() ? &found->second : nullptr;
}

qvMenuBar::cItem* gtkQvMenuBar::findMenuEntryImpl(long id, std::map<int, qvMenuBar::cItem>& map)
{
    const auto found = map.find(static_cast<int>(id));
    return found != map.end() ? &found->second : nullptr;
}

qvMenuBar::cItem* gtkQvMenuBar::findMenuEntry(long id)
{
    return findMenuEntryImpl(id, itemMap);
}

qvMenuBar::cItem* gtkQvMenuBar::findMenuEntry(long, long id)
{
    return findMenuEntry(id);
}

void gtkQvMenuBar::enableMenuEntry(long id, bool enabled)
{
    qvMenuBar::cItem* item = findMenuEntry(id);
    if (item != nullptr && item->menuItem != nullptr)
        gtk_widget_set_sensitive(item->menuItem, enabled ? TRUE : FALSE);
}

void gtkQvMenuBar::enableSubMenuEntry(long menuId, long id, bool enabled)
{
    (void)menuId;
    enableMenuEntry(id, enabled);
}

void gtkQvMenuBar::checkMenuEntry(long id, bool checked)
{
    qvMenuBar::cItem* item = findMenuEntry(id);
    if (item == nullptr)
        return;
    // GTK emits "activate" for the change: that is no choice of the user.
    flagActivationEnabled = false;
    item->check(checked);
    flagActivationEnabled = true;
}

void gtkQvMenuBar::checkSubMenuEntry(long menuId, long id, bool checked)
{
    (void)menuId;
    checkMenuEntry(id, checked);
}

void gtkQvMenuBar::showItem(long id, bool shown)
{
    qvMenuBar::cItem* item = findMenuEntry(id);
    if (item == nullptr || item->menuItem == nullptr)
        return;
    if (!shown) {
        if (item->detachedParent != nullptr)
            return;
        GtkWidget* parent = gtk_widget_get_parent(item->menuItem);
        if (parent == nullptr)
            return;
        // The bar keeps the item alive while it is out of its menu.
        g_object_ref(item->menuItem);
        item->detachedParent = parent;
        gtk_container_remove(GTK_CONTAINER(parent), item->menuItem);
        return;
    }
    if (item->detachedParent != nullptr) {
        gtk_menu_shell_append(GTK_MENU_SHELL(item->detachedParent), item->menuItem);
        g_object_unref(item->menuItem);
        item->detachedParent = nullptr;
    }
    gtk_widget_show(item->menuItem);
}

void gtkQvMenuBar::setMenuShortcut(const std::string& shortcut, long id)
{
    if (qvMenuBar::cItem* item = findMenuEntry(id))
        item->setShortcut(shortcut);
}

void gtkQvMenuBar::enableMenu(long menuId, bool enabled)
{
    if (qvMenuBar::cMenu* menu = findMenu(menuId))
        menu->enableMenu(enabled);
}

void gtkQvMenuBar::uncheckMenuEntries(long menuId)
{
    qvMenuBar::cMenu* menu = findMenu(menuId);
    if (menu == nullptr)
        return;
    flagActivationEnabled = false;
    menu->uncheckAll();
    flagActivationEnabled = true;
}

void gtkQvMenuBar::checkMenuEntryInMenu(long menuId, unsigned index, bool checked)
{
    qvMenuBar::cMenu* menu = findMenu(menuId);
    if (menu == nullptr)
        return;
    flagActivationEnabled = false;
    menu->checkMenuEntry(index, checked);
    flagActivationEnabled = true;
}

void gtkQvMenuBar::removeMenuItem(long menuId, long id)
{
    qvMenuBar::cMenu* menu = findMenu(menuId);
    if (menu == nullptr)
        return;
    GtkWidget* subMenu = menu->subMenu();
    if (subMenu == nullptr)
        return;
    auto& items = menu->items;
    for (auto it = items.begin(); it != items.end();) {
        GtkWidget* item = it->second.menuItem;
        if (it->first != static_cast<int>(id) || item == nullptr) {
            ++it;
            continue;
        }
        GtkWidget* parent = gtk_widget_get_parent(item);
        const bool inMenu = parent != nullptr;
        forgetItem(item);  // destroys a detached item
        if (inMenu)
            gtk_container_remove(GTK_CONTAINER(parent), item);
        it = items.erase(it);
    }
}

void gtkQvMenuBar::enableKeyboardShortcuts(bool enabled)
{
    gtkQvWidget* parent = getParentWidgetPtr();
    if (parent == nullptr || parent->getGtkWidget() == nullptr || acceleratorGroup == nullptr)
        return;
    GtkWidget* top = gtk_widget_get_toplevel(parent->getGtkWidget());
    if (top == nullptr || !GTK_IS_WINDOW(top))
        return;
    if (enabled == flagShortcutsEnabled)
        return;
    flagShortcutsEnabled = enabled;
    for (auto& [id, item] : itemMap)
        item.enableKeyboardShortcut(enabled);
}
