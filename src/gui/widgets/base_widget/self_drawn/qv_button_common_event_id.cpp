// Command id and drop-down menu of a button.
#include "gui/widgets/base_widget/self_drawn/qv_button_common_event_id.h"

bool cQvButtonCommonEventId::checkEventIdMatches(long id) const
{
    if (eventId != 0 && eventId == id)
        return true;
    return menuEvents.checkEventIdMatches(static_cast<int>(id));
}

bool cQvButtonCommonEventId::checkSubMenuEntry(long buttonId, long id, bool checked)
{
    if (buttonId != eventId)
        return false;
    return menuEvents.checkMenuEntry(static_cast<int>(id), checked);
}

bool cQvButtonCommonEventId::showSubMenuEntry(long buttonId, long id, bool shown)
{
    if (buttonId != eventId)
        return false;
    return menuEvents.showMenuEntry(static_cast<int>(id), shown);
}

bool cQvButtonCommonEventId::enableSubMenuEntry(long buttonId, long id, bool enabled)
{
    if (buttonId != eventId)
        return false;
    return menuEvents.enableMenuEntry(static_cast<int>(id), enabled);
}

bool cQvButtonCommonEventId::handleKeyLocally(const std::string& /*text*/, unsigned /*keyValue*/,
                                              unsigned /*state*/,
                                              qvSystemSettings::key_code_type& /*key*/,
                                              bool /*flag1*/, bool /*flag2*/, bool /*flag3*/)
{
    return true;
}
