// The command-id part every button of the toolkit shares: its command id and its
// drop-down menu model. Widget toolkit core.
#pragma once

#include <string>

#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

// A plain base class without virtual operations. GUI thread only.
class cQvButtonCommonEventId
{
public:
    cQvButtonCommonEventId() = default;
    explicit cQvButtonCommonEventId(long id) : eventId(id) {}

    // The button's own id (when not 0) or an id of its drop-down menu.
    bool checkEventIdMatches(long id) const;
    bool checkMenuEntry(long id, bool checked) { return menuEvents.checkMenuEntry(id, checked); }
    void uncheckMenuEntries() { menuEvents.uncheckMenuEntries(); }
    // False when buttonId is not this button's id; otherwise the menu's answer.
    bool checkSubMenuEntry(long buttonId, long id, bool checked);
    bool showSubMenuEntry(long buttonId, long id, bool shown);
    bool enableSubMenuEntry(long buttonId, long id, bool enabled);
    // Buttons handle their keys themselves: always true.
    bool handleKeyLocally(const std::string& text, unsigned keyValue, unsigned state,
                          qvSystemSettings::key_code_type& key, bool flag1, bool flag2, bool flag3);

    long eventId = 0;
    // The drop-down menu: the children of this root are the entries; none when empty.
    qv3::cQvMenuEntry menuEvents;
};
