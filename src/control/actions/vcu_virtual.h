// cVcuVirtual: the call-back interface through which pages, the controller and devices
// hand actions to their owner; device layer.
#pragma once

#include <cstdint>
#include <initializer_list>

class cVcuAction;

namespace qv3
{
class cDeviceProperty;
}
namespace vcu
{
class cPageContents;
}

// Implemented by every page, dialog body, the notebook and the main controller.
class cVcuVirtual
{
public:
    // Handles the action or passes it up the owner chain; true when it was handled.
    // GUI thread only.
    virtual bool vcuVirtualCallBack(cVcuAction& action) = 0;
    // A result or message from another thread (a device thread, the worker queue, a
    // scanner); devices pass request number 0. May run on any thread, possibly while the
    // sender holds its device mutex: implementations copy the action into an inbox and
    // return, never calling back into the sender. The default drops it.
    virtual void vcuVirtualCallBackFromThread(unsigned requestNumber, cVcuAction& action);
    // Builds a bare action of the code and hands it to vcuVirtualCallBack; its result.
    // Implementers that override the virtual form bring this one back with a using
    // declaration.
    bool vcuVirtualCallBack(uint32_t code);

    // ---- device commands ---------------------------------------------------------------
    // Each turns the item (a device property of level 23 system, 29 crate, 38 module or
    // 41 channel) into a write request 222 carrying one copy of it with the command's
    // property type (and value where the command sets one), handed to this object's own
    // vcuVirtualCallBack. An item of a level the command does not take sends nothing.
    // GUI thread only.
    void switchOn(const qv3::cDeviceProperty& item);
    void switchOff(const qv3::cDeviceProperty& item);
    void emergencyOff(const qv3::cDeviceProperty& item);
    void clearEmergency(const qv3::cDeviceProperty& item);
    void clearChannelEvents(const qv3::cDeviceProperty& item);
    void clearEvents(const qv3::cDeviceProperty& item);
    void reset(const qv3::cDeviceProperty& item);
    void switchChannelsOn(const qv3::cDeviceProperty& item);
    void switchChannelsOff(const qv3::cDeviceProperty& item);
    void emergencyOffAllChannels(const qv3::cDeviceProperty& item);
    void clearEmergencyAllChannels(const qv3::cDeviceProperty& item);
    void setOutputMode(const qv3::cDeviceProperty& item, unsigned mode);
    void setOutputPolarity(const qv3::cDeviceProperty& item, unsigned polarity);
    // The same for the item a page shows (page types 4 to 7); other pages send nothing.
    void switchOn(const vcu::cPageContents& page);
    void switchOff(const vcu::cPageContents& page);
    void emergencyOff(const vcu::cPageContents& page);
    void clearEmergency(const vcu::cPageContents& page);
    void clearChannelEvents(const vcu::cPageContents& page);
    void clearEvents(const vcu::cPageContents& page);
    void reset(const vcu::cPageContents& page);
    void switchChannelsOn(const vcu::cPageContents& page);
    void switchChannelsOff(const vcu::cPageContents& page);
    void emergencyOffAllChannels(const vcu::cPageContents& page);
    void clearEmergencyAllChannels(const vcu::cPageContents& page);

protected:
    cVcuVirtual() = default;
    cVcuVirtual(const cVcuVirtual&) = default;
    cVcuVirtual& operator=(const cVcuVirtual&) = default;
    // Implementers are destroyed as their own type, never through this interface.
    ~cVcuVirtual() = default;

private:
    // Sends 222 with the item retyped to `type` when the item's level is one of `levels`;
    // setValue writes `value` with setIntegerValue, crateSwitch also makes the data type 6.
    void sendCommand(const qv3::cDeviceProperty& item, std::initializer_list<int> levels, int type,
                     bool setValue = false, int value = 0, bool crateSwitch = false);
    // The page's item as a property (its level type and indices) given to `command`.
    void sendPageCommand(const vcu::cPageContents& page,
                         void (cVcuVirtual::*command)(const qv3::cDeviceProperty&));
};
