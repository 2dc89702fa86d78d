// The device commands of the call-back interface: switch on and off, emergency off, clear
// events, reset, output mode and polarity, each phrased as a write request 222.
#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/actions/vcu_page_contents.h"
#include "control/actions/vcu_virtual.h"

namespace
{

constexpr int levelCrate = 29;
constexpr int levelModule = 38;
constexpr int levelChannel = 41;

}  // namespace

void cVcuVirtual::sendCommand(const qv3::cDeviceProperty& item, std::initializer_list<int> levels,
                              int type, bool setValue, int value, bool crateSwitch)
{
    bool accepted = false;
    for (int level : levels)
        accepted = accepted || static_cast<int>(item.type) == level;
    if (!accepted)
        return;
    qv3::cDeviceProperty command(item);
    command.type = static_cast<qv3::deviceProperty::property_type>(type);
    if (crateSwitch)
        command.dataType = qv3::deviceProperty::data_int;
    if (setValue)
        static_cast<void>(command.setIntegerValue(value));  // a field outside the word stays
    cVcuAction action(222, command);
    static_cast<void>(vcuVirtualCallBack(action));  // the device's next update tells
}

void cVcuVirtual::switchOn(const qv3::cDeviceProperty& item)
{
    if (static_cast<int>(item.type) == levelCrate)
        sendCommand(item, {levelCrate}, 104, true, 1, true);
    else
        sendCommand(item, {levelChannel}, 107);
}

void cVcuVirtual::switchOff(const qv3::cDeviceProperty& item)
{
    if (static_cast<int>(item.type) == levelCrate)
        sendCommand(item, {levelCrate}, 104, true, 0, true);
    else
        sendCommand(item, {levelChannel}, 108);
}

void cVcuVirtual::emergencyOff(const qv3::cDeviceProperty& item)
{
    sendCommand(item, {levelChannel}, 109);
}

void cVcuVirtual::clearEmergency(const qv3::cDeviceProperty& item)
{
    sendCommand(item, {levelChannel}, 110);
}

void cVcuVirtual::clearEvents(const qv3::cDeviceProperty& item)
{
    switch (static_cast<int>(item.type)) {
    case levelChannel:
        sendCommand(item, {levelChannel}, 111);
        break;
    case levelModule:
        sendCommand(item, {levelModule}, 132);
        break;
    case levelCrate:
        sendCommand(item, {levelCrate}, 143);
        break;
    default:
        break;
    }
}

void cVcuVirtual::reset(const qv3::cDeviceProperty& item)
{
    if (static_cast<int>(item.type) == levelModule)
        sendCommand(item, {levelModule}, 133);
    else
        sendCommand(item, {levelCrate}, 144);
}

void cVcuVirtual::setOutputMode(const qv3::cDeviceProperty& item, unsigned mode)
{
    sendCommand(item, {levelChannel}, 115, true, static_cast<int>(mode));
}

void cVcuVirtual::setOutputPolarity(const qv3::cDeviceProperty& item, unsigned polarity)
{
    sendCommand(item, {levelChannel}, 112, true, static_cast<int>(polarity));
}

void cVcuVirtual::switchChannelsOn(const qv3::cDeviceProperty& item)
{
    sendCommand(item, {levelCrate, levelModule}, 158);
}

void cVcuVirtual::switchChannelsOff(const qv3::cDeviceProperty& item)
{
    sendCommand(item, {levelCrate, levelModule}, 159);
}

void cVcuVirtual::emergencyOffAllChannels(const qv3::cDeviceProperty& item)
{
    sendCommand(item, {levelCrate, levelModule}, 160);
}

void cVcuVirtual::clearEmergencyAllChannels(const qv3::cDeviceProperty& item)
{
    sendCommand(item, {levelCrate, levelModule}, 161);
}

void cVcuVirtual::clearChannelEvents(const qv3::cDeviceProperty& item)
{
    sendCommand(item, {levelCrate, levelModule}, 162);
}

// ---- page-address forms ------------------------------------------------------------------

void cVcuVirtual::sendPageCommand(const vcu::cPageContents& page,
                                  void (cVcuVirtual::*command)(const qv3::cDeviceProperty&))
{
    qv3::cDeviceProperty item;
    item.clear();
    page.convert(item);
    (this->*command)(item);
}

void cVcuVirtual::switchOn(const vcu::cPageContents& page)
{
    sendPageCommand(page, &cVcuVirtual::switchOn);
}

void cVcuVirtual::switchOff(const vcu::cPageContents& page)
{
    sendPageCommand(page, &cVcuVirtual::switchOff);
}

void cVcuVirtual::emergencyOff(const vcu::cPageContents& page)
{
    sendPageCommand(page, &cVcuVirtual::emergencyOff);
}

void cVcuVirtual::clearEmergency(const vcu::cPageContents& page)
{
    sendPageCommand(page, &cVcuVirtual::clearEmergency);
}

void cVcuVirtual::clearChannelEvents(const vcu::cPageContents& page)
{
    sendPageCommand(page, &cVcuVirtual::clearChannelEvents);
}

void cVcuVirtual::clearEvents(const vcu::cPageContents& page)
{
    sendPageCommand(page, &cVcuVirtual::clearEvents);
}

void cVcuVirtual::reset(const vcu::cPageContents& page)
{
    sendPageCommand(page, &cVcuVirtual::reset);
}

void cVcuVirtual::switchChannelsOn(const vcu::cPageContents& page)
{
    sendPageCommand(page, &cVcuVirtual::switchChannelsOn);
}

void cVcuVirtual::switchChannelsOff(const vcu::cPageContents& page)
{
    sendPageCommand(page, &cVcuVirtual::switchChannelsOff);
}

void cVcuVirtual::emergencyOffAllChannels(const vcu::cPageContents& page)
{
    sendPageCommand(page, &cVcuVirtual::emergencyOffAllChannels);
}

void cVcuVirtual::clearEmergencyAllChannels(const vcu::cPageContents& page)
{
    sendPageCommand(page, &cVcuVirtual::clearEmergencyAllChannels);
}
