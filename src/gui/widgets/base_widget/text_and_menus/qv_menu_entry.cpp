// Menu model: construction, shortcut texts and operations by command id.
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"

namespace qv3
{

namespace qvMenuEntry
{

const char* getMenuEntryTypeAsString(int type)
{
    switch (type) {
    case entry_none:
        return "none";
    case entry_title:
        return "title";
    case entry_item:
        return "item";
    case entry_check_item:
        return "check item";
    case entry_radio_item:
        return "radio item";
    case entry_separator:
        return "separator";
    case entry_sub_menu:
        return "sub-menu";
    default:
        return "";
    }
}

}  // namespace qvMenuEntry

namespace
{

// Label before the first TAB, shortcut after it; both trimmed.
void splitLabel(const cQvString& text, cQvString& label, cQvString& shortcut)
{
    const size_t tab = text.find('\t');
    if (tab == std::string::npos) {
        label = text;
        shortcut.clear();
    } else {
        label = text.substr(0, tab);
        shortcut = text.substr(tab + 1);
    }
    label.trim();
    shortcut.trim();
}

}  // namespace

void cQvMenuEntry::normaliseShortcut(cQvString& shortcut)
{
    shortcut.lowerCase();
    const size_t plus = shortcut.find('+');
    if (plus == std::string::npos)
        return;
    shortcut.upperCaseLetter(0);
    shortcut.upperCaseLetter(static_cast<unsigned>(plus + 1));
}

cQvMenuEntry::cQvMenuEntry(const cQvString& title)
{
    children.emplace_back(0, qvMenuEntry::entry_title, cQvString(), cQvString(), false, true, 0);
    children.back().label = title;
    children.emplace_back(0, qvMenuEntry::entry_separator, cQvString(), cQvString(), false, true,
                          0);
}

cQvMenuEntry::cQvMenuEntry(int id, qvMenuEntry::menu_entry_type type, const cQvString& text,
                           bool checked, bool enabled, uint32_t bitmap)
    : commandId(id), entryType(type), flagChecked(checked), flagEnabled(enabled), bitmapId(bitmap)
{
    splitLabel(text, label, shortcutText);
    normaliseShortcut(shortcutText);
}

cQvMenuEntry::cQvMenuEntry(int id, qvMenuEntry::menu_entry_type type, const cQvString& labelText,
                           const cQvString& shortcut, bool checked, bool enabled, uint32_t bitmap)
    : commandId(id), entryType(type), label(labelText), shortcutText(shortcut),
      flagChecked(checked), flagEnabled(enabled), bitmapId(bitmap)
{
    label.trim();
    shortcutText.trim();
    normaliseShortcut(shortcutText);
}

void cQvMenuEntry::pushItem(int id, const cQvString& text, bool enabled, uint32_t bitmap)
{
    children.emplace_back(id, qvMenuEntry::entry_item, text, false, enabled, bitmap);
}

void cQvMenuEntry::pushCheckItem(int id, const cQvString& text, bool checked, bool enabled)
{
    children.emplace_back(id, qvMenuEntry::entry_check_item, text, checked, enabled, 0);
}

void cQvMenuEntry::pushSeparator()
{
    if (children.empty())
        return;
    children.emplace_back(0, qvMenuEntry::entry_separator, cQvString(), cQvString(), false, true,
                          0);
}

void cQvMenuEntry::defineIncrementalEventIdsOfSubItems(int firstId)
{
    for (cQvMenuEntry& child : children)
        child.commandId = firstId++;
}

void cQvMenuEntry::adjustKeyboardShortCut()
{
    normaliseShortcut(shortcutText);
}

cQvMenuEntry* cQvMenuEntry::findDescendant(int id, cQvMenuEntry*& parent)
{
    for (cQvMenuEntry& child : children) {
        if (child.commandId == id) {
            parent = this;
            return &child;
        }
        if (cQvMenuEntry* found = child.findDescendant(id, parent))
            return found;
    }
    return nullptr;
}

cQvMenuEntry* cQvMenuEntry::findMenuEntryForId(int id)
{
    if (commandId == id)
        return this;
    cQvMenuEntry* parent = nullptr;
    return findDescendant(id, parent);
}

const cQvMenuEntry* cQvMenuEntry::findMenuEntryForId(int id) const
{
    return const_cast<cQvMenuEntry*>(this)->findMenuEntryForId(id);
}

bool cQvMenuEntry::checkEventIdMatches(int id) const
{
    return findMenuEntryForId(id) != nullptr;
}

bool cQvMenuEntry::enableMenuEntry(int id, bool enabled)
{
    cQvMenuEntry* entry = findMenuEntryForId(id);
    if (entry != nullptr)
        entry->flagEnabled = enabled;
    return entry != nullptr;
}

bool cQvMenuEntry::showMenuEntry(int id, bool shown)
{
    cQvMenuEntry* entry = findMenuEntryForId(id);
    if (entry != nullptr)
        entry->flagShown = shown;
    return entry != nullptr;
}

bool cQvMenuEntry::findOutIsChecked(int id, bool& checked) const
{
    const cQvMenuEntry* entry = findMenuEntryForId(id);
    if (entry != nullptr)
        checked = entry->flagChecked;
    return entry != nullptr;
}

void cQvMenuEntry::uncheckChildren()
{
    for (cQvMenuEntry& child : children)
        child.flagChecked = false;
}

bool cQvMenuEntry::checkMenuEntry(int id, bool checked)
{
    if (commandId == id) {
        if (entryType == qvMenuEntry::entry_check_item ||
            entryType == qvMenuEntry::entry_radio_item)
            flagChecked = checked;
        return true;
    }
    cQvMenuEntry* parent = nullptr;
    cQvMenuEntry* entry = findDescendant(id, parent);
    if (entry == nullptr)
        return false;
    if (entry->entryType == qvMenuEntry::entry_radio_item)
        parent->uncheckChildren();
    entry->flagChecked = checked;
    return true;
}

bool cQvMenuEntry::checkOrUncheckMenuEntry(int id)
{
    if (commandId == id) {
        flagChecked = !flagChecked;
        return true;
    }
    cQvMenuEntry* parent = nullptr;
    cQvMenuEntry* entry = findDescendant(id, parent);
    if (entry == nullptr)
        return false;
    const bool wasChecked = entry->flagChecked;
    if (entry->entryType == qvMenuEntry::entry_radio_item && !wasChecked)
        parent->uncheckChildren();
    entry->flagChecked = !wasChecked;
    return true;
}

bool cQvMenuEntry::setMenuShortcut(const cQvString& shortcut, int id)
{
    cQvMenuEntry* entry = findMenuEntryForId(id);
    if (entry == nullptr)
        return false;
    entry->shortcutText = shortcut;
    normaliseShortcut(entry->shortcutText);
    return true;
}

void cQvMenuEntry::uncheckMenuEntries()
{
    flagChecked = false;
    for (cQvMenuEntry& child : children)
        child.uncheckMenuEntries();
}

void cQvMenuEntry::enableMenuAndItems(bool enabled)
{
    flagEnabled = enabled;
    for (cQvMenuEntry& child : children)
        child.enableMenuAndItems(enabled);
}

}  // namespace qv3
