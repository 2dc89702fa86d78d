// Records of the native menu bar and the resolution of shortcut texts.
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_menu_bar_records.h"

#include <cctype>

#include <gdk/gdkkeysyms.h>

#include "base/text/qv_string.h"

namespace qvMenuBar
{

namespace
{

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "page_up" -> "Page_Up": GDK's names start each part with a capital.
std::string capitalised(const std::string& name)
{
    std::string result = name;
    bool start = true;
    for (char& c : result) {
        c = static_cast<char>(start ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
        start = c == '_';
    }
    return result;
}

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

unsigned keyFromName(const std::string& piece)
{
    if (piece.empty())
        return 0;
    // One character, also one of several UTF-8 bytes.
    if (g_utf8_validate(piece.c_str(), static_cast<gssize>(piece.size()), nullptr) &&
        g_utf8_strlen(piece.c_str(), static_cast<gssize>(piece.size())) == 1) {
        const gunichar character = g_unichar_tolower(g_utf8_get_char(piece.c_str()));
        return gdk_unicode_to_keyval(character);
    }
    const std::string name = lower(piece);
    static const std::pair<const char*, const char*> shortForms[] = {
        {"del", "Delete"},     {"ins", "Insert"},         {"esc", "Escape"},
        {"enter", "Return"},   {"pgup", "Page_Up"},       {"pgdn", "Page_Down"},
        {"pageup", "Page_Up"}, {"pagedown", "Page_Down"}, {"backspace", "BackSpace"},
    };
    for (const auto& [shortForm, gdkName] : shortForms) {
        if (name == shortForm)
            return gdk_keyval_from_name(gdkName);
    }
    for (const std::string& candidate : {piece, name, capitalised(name), upper(name)}) {
        const unsigned key = gdk_keyval_from_name(candidate.c_str());
        if (key != 0 && key != GDK_VoidSymbol)
            return key;
    }
    return 0;
}

}  // namespace

void parseShortcut(const std::string& text, unsigned& key, unsigned& modifiers)
{
    key = 0;
    modifiers = 0;
    std::vector<qv3::cQvString> pieces;
    qv3::cQvString(text).splitString(pieces, '+');
    if (pieces.empty())
        return;
    key = keyFromName(pieces.back());
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        const std::string word = lower(pieces[i]);
        if (word == "shift")
            modifiers |= modifierShift;
        else if (word == "ctrl" || word == "control")
            modifiers |= modifierControl;
        else if (word == "alt")
            modifiers |= modifierAlt;
    }
}

void cItem::check(bool checked)
{
    if (menuItem != nullptr && GTK_IS_CHECK_MENU_ITEM(menuItem))
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(menuItem), checked ? TRUE : FALSE);
}

void cItem::setShortcut(const std::string& text)
{
    shortcutText = text;
    parseShortcut(text, key, modifiers);
    enableKeyboardShortcut(true);
}

void cItem::enableKeyboardShortcut(bool on)
{
    if (shortcutText.empty() || acceleratorPath.empty())
        return;
    const GdkModifierType mods = static_cast<GdkModifierType>(modifiers);
    if (on) {
        if (flagAcceleratorRegistered) {
            gtk_accel_map_change_entry(acceleratorPath.c_str(), key, mods, TRUE);
        } else {
            gtk_accel_map_add_entry(acceleratorPath.c_str(), key, mods);
            flagAcceleratorRegistered = true;
        }
    } else if (flagAcceleratorRegistered) {
        gtk_accel_map_change_entry(acceleratorPath.c_str(), 0, static_cast<GdkModifierType>(0),
                                   TRUE);
    }
}

GtkWidget* cMenu::subMenu() const
{
    if (menuItem == nullptr || !GTK_IS_MENU_ITEM(menuItem))
        return nullptr;
    return gtk_menu_item_get_submenu(GTK_MENU_ITEM(menuItem));
}

void cMenu::enableMenu(bool enabled)
{
    for (auto& [id, item] : items) {
        if (item.menuItem != nullptr)
            gtk_widget_set_sensitive(item.menuItem, enabled ? TRUE : FALSE);
    }
}

void cMenu::uncheckAll()
{
    for (auto& [id, item] : items)
        item.check(false);
}

void cMenu::checkMenuEntry(unsigned index, bool checked)
{
    if (index < items.size())
        items[index].second.check(checked);
}

void cMenu::deleteAllItems()
{
    if (GtkWidget* menu = subMenu()) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
        for (GList* node = children; node != nullptr; node = node->next)
            gtk_container_remove(GTK_CONTAINER(menu), GTK_WIDGET(node->data));
        g_list_free(children);
    }
    items.clear();
}

}  // namespace qvMenuBar
