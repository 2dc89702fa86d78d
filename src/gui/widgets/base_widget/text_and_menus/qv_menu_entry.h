// Menu model: a tree of entries with command ids, kinds, labels, shortcut texts and
// check, enabled and shown flags; renderers only read it. Widget toolkit core.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/text/qv_string.h"

namespace qv3
{

namespace qvMenuEntry
{

// Fixed numbers.
enum menu_entry_type : int
{
    entry_none = 0,  // root of a menu; not shown
    entry_title = 1,
    entry_item = 2,
    entry_check_item = 3,
    entry_radio_item = 4,  // checking one through the model unchecks its siblings
    entry_separator = 5,
    entry_sub_menu = 6
};
const char* getMenuEntryTypeAsString(int type);

}  // namespace qvMenuEntry

// Owns its children by value; copies copy the whole subtree. Operations by id search the
// tree depth-first, the entry before its children, and act on the first match.
class cQvMenuEntry
{
public:
    cQvMenuEntry() = default;
    // A menu root whose children are a title entry and a separator.
    explicit cQvMenuEntry(const cQvString& title);
    // text: the label, and after a TAB the shortcut text.
    cQvMenuEntry(int id, qvMenuEntry::menu_entry_type type, const cQvString& text, bool checked,
                 bool enabled, uint32_t bitmap);
    cQvMenuEntry(int id, qvMenuEntry::menu_entry_type type, const cQvString& labelText,
                 const cQvString& shortcut, bool checked, bool enabled, uint32_t bitmap);

    // Building (appends a child).
    void pushItem(int id, const cQvString& text, bool enabled = true, uint32_t bitmap = 0);
    void pushCheckItem(int id, const cQvString& text, bool checked, bool enabled = true);
    // Only after at least one child: a menu never starts with a separator.
    void pushSeparator();

    void setFlagChecked(bool checked) { flagChecked = checked; }
    // Direct children get the ids firstId, firstId + 1, ... in order.
    void defineIncrementalEventIdsOfSubItems(int firstId);
    void adjustKeyboardShortCut();

    // Whole tree, by id.
    cQvMenuEntry* findMenuEntryForId(int id);
    const cQvMenuEntry* findMenuEntryForId(int id) const;
    bool checkEventIdMatches(int id) const;
    bool enableMenuEntry(int id, bool enabled);
    bool showMenuEntry(int id, bool shown);
    // checked is unchanged when the id is not found.
    bool findOutIsChecked(int id, bool& checked) const;
    // A radio item unchecks its siblings first; the entry itself only checks when it is a
    // check or radio item.
    bool checkMenuEntry(int id, bool checked);
    // Toggles; choosing an unchecked radio item unchecks its siblings first.
    bool checkOrUncheckMenuEntry(int id);
    bool setMenuShortcut(const cQvString& shortcut, int id);
    void uncheckMenuEntries();
    void enableMenuAndItems(bool enabled);

    // Shortens a label too wide for maxWidth pixels in the widget's font by replacing its
    // start with "...", path separator by separator. Widget needs
    // getWidgetTextExtent(text, width&, height&).
    template <class Widget>
    void adjustMenuWidth(Widget& widget, cQvString& text, int maxWidth) const;

    // "CTRL+S" becomes "Ctrl+S": lower case, then upper case at the start and after the
    // first "+" (only when there is one).
    static void normaliseShortcut(cQvString& shortcut);

    int commandId = 0;
    qvMenuEntry::menu_entry_type entryType = qvMenuEntry::entry_none;
    cQvString label;
    cQvString shortcutText;
    bool flagChecked = false;
    bool flagEnabled = true;
    bool flagShown = true;
    uint32_t bitmapId = 0;
    std::vector<cQvMenuEntry> children;
    bool flagAdjustMenuWidth = false;

private:
    // The first descendant with the id and its parent, or nulls.
    cQvMenuEntry* findDescendant(int id, cQvMenuEntry*& parent);
    void uncheckChildren();
};

template <class Widget>
void cQvMenuEntry::adjustMenuWidth(Widget& widget, cQvString& text, int maxWidth) const
{
    int width = 0;
    int height = 0;
    widget.getWidgetTextExtent(text, width, height);
    if (width <= maxWidth)
        return;
    const auto findSeparator = [&text](size_t from) {
        size_t found = text.find('/', from);
        if (found == std::string::npos)
            found = text.find('\\', from);
        return found;
    };
    size_t position = findSeparator(3);
    if (position == std::string::npos || position == 3)
        position = 6;
    std::string candidate;
    bool formed = false;
    while (width > maxWidth && position < text.size()) {
        candidate = "..." + text.substr(position);
        formed = true;
        widget.getWidgetTextExtent(candidate, width, height);
        const size_t next = findSeparator(position + 2);
        position = next != std::string::npos && next > position ? next : position + 3;
    }
    if (formed)
        text = candidate;
}

}  // namespace qv3
