// Page addresses and channel-list columns of the control application.
#include "control/actions/vcu_page_contents.h"

#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"

namespace vcu
{

qv3::deviceProperty::property_type spreadsheet_column_type_to_device_property_type(int column)
{
    static constexpr int types[column_count] = {491, 614, 221, 223, 214, 215, 216,
                                                630, 628, 626, 224, 225, 226, 631,
                                                629, 627, 243, 218, 219, 217, 724};
    if (column < 0 || column >= column_count)
        return qv3::deviceProperty::type_none;
    return static_cast<qv3::deviceProperty::property_type>(types[column]);
}

void cPageContents::clear()
{
    *this = cPageContents();
}

void cPageContents::convert(qv3::cDeviceProperty& property) const
{
    switch (pageType) {
    case page_system:
        property.type = static_cast<qv3::deviceProperty::property_type>(23);
        break;
    case page_crate:
        property.type = static_cast<qv3::deviceProperty::property_type>(29);
        break;
    case page_module:
        property.type = static_cast<qv3::deviceProperty::property_type>(38);
        break;
    case page_channel:
        property.type = static_cast<qv3::deviceProperty::property_type>(41);
        break;
    default:
        break;
    }
    property.deviceId = static_cast<int>(crate);
    property.moduleIndex = static_cast<int>(module);
    property.channelIndex = static_cast<int>(channel);
}

bool cPageContents::checkMatches(const qv3::cDeviceProperty& property) const
{
    return static_cast<uint32_t>(property.deviceId) == crate &&
           static_cast<uint32_t>(property.moduleIndex) == module &&
           static_cast<uint32_t>(property.channelIndex) == channel;
}

uint32_t cPageContents::getDeviceUpdateTypeFromProperty(const qv3::cDeviceProperty& property)
{
    switch (static_cast<int>(property.type)) {
    case 23:
        return 223;
    case 29:
        return 226;
    case 38:
        return 228;
    case 41:
        return 222;
    default:
        return 0;
    }
}

void cPageContents::buildLevelAction(cVcuAction& action, uint32_t system, uint32_t crateCode,
                                     uint32_t moduleCode, uint32_t channelCode) const
{
    action = cVcuAction(0);
    switch (pageType) {
    case page_system:
        action.commandId = system;
        break;
    case page_crate:
        action.commandId = crateCode;
        action.intArguments = {crate};
        break;
    case page_module:
        action.commandId = moduleCode;
        action.intArguments = {crate, module};
        break;
    case page_channel:
        action.commandId = channelCode;
        action.intArguments = {crate, module, channel};
        break;
    default:
        break;
    }
}

void cPageContents::convertToShowDetailsCallbackAction(cVcuAction& action) const
{
    buildLevelAction(action, 53, 196, 197, 198);
}

void cPageContents::convertToShowDetailsAction(cVcuAction& action) const
{
    buildLevelAction(action, 115, 304, 305, 306);
}

void cPageContents::convertToShowSettingsAction(cVcuAction& action) const
{
    buildLevelAction(action, 313, 314, 315, 316);
}

void cPageContents::convertToStatusCallbackAction(cVcuAction& action) const
{
    buildLevelAction(action, 201, 202, 203, 204);
}

void cPageContents::convertToStatusAction(cVcuAction& action) const
{
    buildLevelAction(action, 317, 319, 320, 321);
}

void cPageContents::convertToShowDetailsActionFromIndices(cVcuAction& action) const
{
    action = cVcuAction(115);
    if (!checkIndexIsSet(crate))
        return;
    action.commandId = 304;
    action.intArguments = {crate};
    if (!checkIndexIsSet(module))
        return;
    action.commandId = 305;
    action.intArguments.push_back(module);
    if (!checkIndexIsSet(channel))
        return;
    action.commandId = 306;
    action.intArguments.push_back(channel);
}

}  // namespace vcu
