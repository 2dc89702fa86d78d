// The texts of the confirmation dialog.
#include "control/gui/dialogs/plenta_confirm_text.h"

#include "control/gui/dialogs/plenta_change_can_bit_rate_dialog.h"

#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"

namespace plentaConfirmDialog
{

namespace
{

std::string lines(const std::string& a, const std::string& b, const std::string& c = std::string())
{
    return c.empty() ? a + "\n" + b : a + "\n" + b + "\n" + c;
}

std::string enabledText(const std::string& head, bool enabled, const std::string& name)
{
    return lines(head + (enabled ? " enabled for" : " disabled for"), name + ".");
}

}  // namespace

std::string getDeviceName(cVcuGuiMainData& model, unsigned deviceId)
{
    qv3::cDevice* device = model.findCrate(deviceId);
    if (device == nullptr)
        return qv3::cDeviceProperty::getTypeAsString(23);
    return device->getDeviceName();
}

std::string getDeviceName(cVcuGuiMainData& model, const qv3::cDeviceProperty& property)
{
    qv3::cDevice* device = model.findCrate(static_cast<unsigned>(property.deviceId));
    if (device == nullptr)
        return qv3::cDeviceProperty::getTypeAsString(23);
    return device->generateDevicePrefix(static_cast<unsigned>(property.deviceId),
                                        static_cast<unsigned>(property.moduleIndex),
                                        static_cast<unsigned>(property.channelIndex));
}

std::string getDeviceName(cVcuGuiMainData& model, const cVcuAction& action)
{
    if (action.properties.empty())
        return std::string();
    return getDeviceName(model, action.properties.front());
}

std::string getNewValString(const qv3::cDeviceProperty& property, const std::string& name)
{
    const int type = static_cast<int>(property.type);
    if (type >= 116 && type <= 131)
        return lines("The output mode of channel", name,
                     "will be set to " + std::to_string(type - 115) + ".");
    switch (type) {
    case 107:
        return lines("The channel", name, "will be swiched on.");
    case 108:
        return lines("The channel", name, "will be swiched off.");
    case 109:
        return lines("An emergency will be sent to channel", name + ".");
    case 110:
        return lines("The emergency for channel", name, "will be cleared.");
    case 111:
        return lines("The events of channel", name, "will be cleared.");
    case 113:
        return lines("The output polarity of channel", name, "will be set to positive.");
    case 114:
        return lines("The output polarity of channel", name, "will be set to negative.");
    case 132:
    case 143:
        return lines("All events of", name, "will be cleared.");
    case 133:
    case 144:
        return lines("The device", name, "will be reset.");
    case 134:
    case 135:
        return enabledText("Fine adjustment will be", type == 134, name);
    case 136:
    case 137:
        return enabledText("The kill option will be", type == 136, name);
    case 138:
    case 139:
        return enabledText("The voltage ramp will be", type == 138, name);
    case 140:
        return lines("The setting will be written to EEPROM for", name + ".");
    case 141:
        return lines("The crate", name, "will be swiched on.");
    case 142:
        return lines("The crate", name, "will be swiched off.");
    case 145:
        return lines("The connection to", name, "will be restablished.");
    case 150:
        return lines("Fine adjust will be enabled for all HV modules of", name + " .");
    case 151:
        return lines("Fine adjust will be disabled for all HV modules of", name + " .");
    case 152:
        return lines("The kill option will be enabled for all modules of", name + " .");
    case 153:
        return lines("The kill option will be disabled for all modules of", name + " .");
    case 158:
        return lines("All channels of ", name, "will be swiched on.");
    case 159:
        return lines("All channels of ", name, "will be swiched off.");
    case 160:
        return lines("An emergency will be sent to all channels of", name + ".");
    case 161:
        return lines("The emergencies for all channels of", name, "will be cleared.");
    case 320:
    case 555:
        return enabledText("The kill option will be", property.getBoolValue(), name);
    case 330:
        // The property says whether ramping is off: true disables the ramp.
        return enabledText("The voltage ramp will be", !property.getBoolValue(), name);
    case 492:
    case 493:
        return lines("The channel voltage changes for", name, "will be confirmed.");
    case 496:
        return lines(property.integerValue != 0 ? "The auto start function will be enabled for"
                                                : "The auto start function will be disabled for",
                     name + ".");
    case 497:
        return lines("The current will be written to eeprom for", name + ".");
    case 498:
        return lines("The voltage will be written to eeprom for", name + ".");
    case 499:
        return lines("The ramp speed will be written to eeprom for", name + ".");
    case 554:
        return enabledText("Fine adjustment will be", property.getBoolValue(), name);
    case 614:
        return lines("All channels of ", name,
                     std::string("will be swiched") +
                         (property.integerValue != 0 ? " on." : " off."));
    default:
        break;
    }
    const std::string shortName = property.getTypeAsShortString();
    const std::string value = property.getValueAsString(false, false);
    if (shortName.empty() || value.empty())
        return lines("Data will be written to", name + ".");
    return lines("The value \"" + shortName + "\" for", name, "will be set to " + value + ".");
}

std::string getDescription(cVcuGuiMainData& model, const cVcuAction& action)
{
    std::string name;
    std::string description;
    switch (action.commandId) {
    case 278:
        description = "All devices will be removed.";
        break;
    case 279:
        description = "All controlled devices will be removed.";
        break;
    case 221:
        description = plentaChangeCanBitRateDialog::getConfirmationText(model, action);
        break;
    case 277:
        name = getDeviceName(model, static_cast<unsigned>(action.getIntArgument(0)));
        description = lines("The device", name, "will be removed.");
        break;
    default:
        name = getDeviceName(model, action);
        if (!action.properties.empty())
            description = getNewValString(action.properties.front(), name);
        break;
    }
    if (description.empty())
        description = lines("A new value will be written to", name + ".");
    return description;
}

}  // namespace plentaConfirmDialog
