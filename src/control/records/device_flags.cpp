// The offered-actions record of a device item.
#include "control/records/device_flags.h"

namespace qv3
{
namespace device
{

cDeviceFlags::cDeviceFlags()
{
    clear();
}

void cDeviceFlags::clear()
{
    flagWantOutputDetails = false;
    flagIsConnection = false;
    flagIsCrate = false;
    flagSwitchOn = false;
    flagSwitchOff = false;
    flagClearEvents = false;
    flagEmergencyOff = false;
    flagClearEmergency = false;
    flagShowStatusFlags = false;
    flagShowSettings = false;
    flagConfirmVoltageSettings = false;
    flagSwitchAllChannelsOn = false;
    flagSwitchAllChannelsOff = false;
    flagClearAllChannelsEvents = false;
    flagEmergencyOffAllChannels = false;
    flagClearEmergencyAllChannels = false;
    flagReset = false;
    flagStartLogging = false;
    flagStopLogging = false;
    flagShowNextChannel = false;
    flagShowPreviousChannel = false;
    outputPolarity = -1;
    outputModeIndex = -1;
    outputModeNames.clear();
}

void cDeviceFlags::mergeOtherCrate(const cDeviceFlags& other)
{
    flagSwitchOn = flagSwitchOn || other.flagSwitchOn;
    flagSwitchOff = flagSwitchOff || other.flagSwitchOff;
    flagClearEvents = flagClearEvents || other.flagClearEvents;
    flagEmergencyOff = flagEmergencyOff || other.flagEmergencyOff;
    flagClearEmergency = flagClearEmergency || other.flagClearEmergency;
    flagShowStatusFlags = flagShowStatusFlags || other.flagShowStatusFlags;
    flagConfirmVoltageSettings = flagConfirmVoltageSettings || other.flagConfirmVoltageSettings;
}

}  // namespace device
}  // namespace qv3
