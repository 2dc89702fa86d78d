// The main controller's write path and device management.
#include "control/gui/model_glue/vcu_device_requests.h"

#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "control/model/vcu_write_range.h"

namespace vcuDeviceRequests
{

const char* const passwordQuestion =
    "This value is protected.\nPlease enter the required password\nto write to the device.";
const char* const noPasswordHint =
    "No access password is set. Set one under Preferences, \"Access Password\", or with "
    "qv_control_config --set-password.";

void answerPasswordQuestion(cVcuGuiMainData& model, const std::string& text)
{
    model.flagAccessGranted = false;
    if (model.accessPassword.checkPassword(text))
        model.flagAccessGranted = true;
}

bool checkNeedsPassword(int propertyType)
{
    return propertyType == 423 || propertyType == 449;
}

bool checkNeedsNoConfirmation(int propertyType)
{
    return propertyType == 147 || propertyType == 149;
}

}  // namespace vcuDeviceRequests

namespace
{

bool checkIsAnySnmpCrate(const qv3::cDevice& device)
{
    return device.checkIsSnmpInterface() || device.checkIsSerialSnmpInterface();
}

// Serial, CAN and network-serial devices: values go into the driver's write queue.
bool checkTakesDriverWrites(const qv3::cDevice& device)
{
    return device.checkIsSerialInterface() || device.checkIsSocketCanInterface() ||
           device.checkIsNetworkCanInterface() || device.checkIsSerialCanInterface() ||
           device.checkIsUsbCanInterface() || device.checkIsPeakBasicCanInterface() ||
           device.checkIsSerialNetworkInterface();
}

}  // namespace

cVcuDeviceRequests::cVcuDeviceRequests(cVcuGuiMainData& data, vcuDeviceRequests::cOwner& receiver)
    : model(data), owner(receiver)
{}

// ---- the question ----------------------------------------------------------------------

bool cVcuDeviceRequests::confirmBeforeWritingToDevice(const cVcuAction& action)
{
    bool needsPassword = false;
    // Only an action made of commands that need no confirmation skips it: one such
    // property must not let a value written beside it through unasked.
    bool onlyUnconfirmed = !action.properties.empty();
    for (const qv3::cDeviceProperty& property : action.properties) {
        const int type = static_cast<int>(property.type);
        needsPassword = needsPassword || vcuDeviceRequests::checkNeedsPassword(type);
        onlyUnconfirmed = onlyUnconfirmed && vcuDeviceRequests::checkNeedsNoConfirmation(type);
    }
    // An applied profile suppresses the question for its own writes only.
    const bool ask =
        model.flagConfirmWrites && model.confirmationSuppressed == 0 && !onlyUnconfirmed;
    model.flagAccessGranted = false;
    if (needsPassword) {
        if (!model.accessPassword.checkIsSet()) {
            owner.deviceRequestsStatusMessage(2, "Bad Password.",
                                              vcuDeviceRequests::noPasswordHint);
            logMessage(2, std::string("Bad Password. ") + vcuDeviceRequests::noPasswordHint);
            return false;
        }
        owner.deviceRequestsShowPasswordDialog(vcuDeviceRequests::passwordQuestion);
        if (model.flagAccessGranted)
            return true;
        owner.deviceRequestsStatusMessage(2, "Bad Password.", std::string());
        return false;
    }
    if (!ask)
        return true;
    owner.deviceRequestsShowConfirmDialog(action);
    return model.flagAccessGranted;
}

// ---- writes ----------------------------------------------------------------------------

std::vector<cVcuDeviceRequests::cGroup> cVcuDeviceRequests::groupByDevice(const cVcuAction& action)
{
    std::vector<cGroup> groups;
    for (const qv3::cDeviceProperty& property : action.properties) {
        qv3::cDevice* device = model.findCrate(static_cast<unsigned>(property.deviceId));
        if (device == nullptr)
            continue;
        cGroup* group = nullptr;
        for (cGroup& g : groups) {
            if (g.device == device)
                group = &g;
        }
        if (group == nullptr) {
            groups.emplace_back();
            group = &groups.back();
            group->device = device;
        }
        group->properties.push_back(property);
    }
    return groups;
}

void cVcuDeviceRequests::queueWrite(qv3::cDevice* device, const cVcuAction& request)
{
    device->lockAndSetFlagWritingData(true);
    // A closed queue answers nothing: the flag would never be cleared.
    if (!owner.deviceRequestsQueue(request))
        device->lockAndSetFlagWritingData(false);
}

bool cVcuDeviceRequests::refuseValuesOutOfRange(const cVcuAction& action, fanOut kind,
                                                bool everyDevice)
{
    vcuWriteRange::reach reach = vcuWriteRange::reach::items;
    switch (kind) {
    case fanOut::single:
        break;
    case fanOut::moduleChannels:
        reach = vcuWriteRange::reach::moduleChannels;
        break;
    case fanOut::crateChannels:
        reach = vcuWriteRange::reach::crateChannels;
        break;
    case fanOut::crateModules:
        reach = vcuWriteRange::reach::crateModules;
        break;
    }
    const std::string refusal = vcuWriteRange::findRefusal(model, action, reach, everyDevice);
    if (refusal.empty())
        return false;
    owner.deviceRequestsStatusMessage(2, refusal, std::string());
    logMessage(2, refusal);
    return true;
}

bool cVcuDeviceRequests::write(cVcuAction& action, bool confirmed, fanOut kind, bool rangeChecked)
{
    if (!rangeChecked && refuseValuesOutOfRange(action, kind, false))
        return false;
    if (!confirmed && !confirmBeforeWritingToDevice(action))
        return false;
    const qv3::device::cWriteDataOptions& options = model.writeDataOptions;
    for (cGroup& group : groupByDevice(action)) {
        qv3::cDevice* device = group.device;
        if (checkIsAnySnmpCrate(*device)) {
            if (kind == fanOut::single) {
                cVcuAction request(action);
                request.properties = group.properties;
                request.convertToFwdAction();
                request.device = device;
                queueWrite(device, request);
                continue;
            }
            cVcuAction request(367);
            request.device = device;
            if (kind == fanOut::moduleChannels)
                device->deviceVirtualExtendDataToAllModuleChannels(group.properties,
                                                                   request.properties);
            else if (kind == fanOut::crateChannels)
                device->deviceVirtualExtendDataToAllCrateChannels(group.properties,
                                                                  request.properties);
            else
                device->deviceVirtualExtendDataToAllCrateModules(group.properties,
                                                                 request.properties);
            queueWrite(device, request);
        } else if (checkTakesDriverWrites(*device)) {
            // A refused value is reported by the driver itself.
            switch (kind) {
            case fanOut::single:
                static_cast<void>(device->deviceVirtualWriteData(group.properties, options));
                break;
            case fanOut::moduleChannels:
                static_cast<void>(
                    device->deviceVirtualWriteDataAllModuleChannels(group.properties, options));
                break;
            case fanOut::crateChannels:
                static_cast<void>(
                    device->deviceVirtualWriteDataAllCrateChannels(group.properties, options));
                break;
            case fanOut::crateModules:
                static_cast<void>(
                    device->deviceVirtualWriteDataAllCrateModules(group.properties, options));
                break;
            }
        }
    }
    return false;
}

bool cVcuDeviceRequests::writeDeviceData(cVcuAction& action, bool confirmed)
{
    return write(action, confirmed, fanOut::single);
}

bool cVcuDeviceRequests::writeDeviceDataAllModuleChannels(cVcuAction& action, bool confirmed)
{
    return write(action, confirmed, fanOut::moduleChannels);
}

bool cVcuDeviceRequests::writeDeviceDataAllCrateChannels(cVcuAction& action, bool confirmed)
{
    return write(action, confirmed, fanOut::crateChannels);
}

bool cVcuDeviceRequests::writeDeviceDataAllCrateModules(cVcuAction& action, bool confirmed)
{
    return write(action, confirmed, fanOut::crateModules);
}

bool cVcuDeviceRequests::writeAllDevices(cVcuAction& action, bool confirmed, fanOut kind)
{
    if (refuseValuesOutOfRange(action, kind, true))
        return false;
    if (!confirmed && !confirmBeforeWritingToDevice(action))
        return false;
    // A copy: a write may broadcast, and a receiver may change the list.
    const std::vector<qv3::cDevice*> devices = model.managedDevices;
    for (qv3::cDevice* device : devices) {
        if (device == nullptr || !model.checkDeviceExists(device))
            continue;
        cVcuAction copy(action);
        for (qv3::cDeviceProperty& property : copy.properties)
            property.deviceId = static_cast<int>(device->deviceId);
        if (kind == fanOut::single)
            copy.commandId = 367;
        static_cast<void>(write(copy, true, kind, true));  // answers false, like every write
    }
    return false;
}

bool cVcuDeviceRequests::writeDeviceDataAllDeviceChannels(cVcuAction& action, bool confirmed)
{
    return writeAllDevices(action, confirmed, fanOut::crateChannels);
}

bool cVcuDeviceRequests::writeDeviceDataAllDeviceModules(cVcuAction& action, bool confirmed)
{
    return writeAllDevices(action, confirmed, fanOut::crateModules);
}

bool cVcuDeviceRequests::writeDeviceDataAllDeviceCrates(cVcuAction& action, bool confirmed)
{
    return writeAllDevices(action, confirmed, fanOut::single);
}

// ---- device management -----------------------------------------------------------------

void cVcuDeviceRequests::broadcastDevice(uint32_t code, unsigned id)
{
    cVcuAction notice(code);
    notice.setIntArgument(id, 0);
    owner.deviceRequestsBroadcast(notice);
}

void cVcuDeviceRequests::queueOrderedDelete(unsigned id)
{
    cVcuAction remove(362);
    remove.setIntArgument(id, 0);
    static_cast<void>(owner.deviceRequestsQueue(remove));  // closed: deleted at the end
}

void cVcuDeviceRequests::logMessage(unsigned level, const std::string& text)
{
    cVcuAction message(78);
    message.setIntArgument(level, 0);
    message.setStringArgument(text, 0);
    owner.deviceRequestsBroadcast(message);
}

void cVcuDeviceRequests::startDevice(qv3::cDevice* device, bool adding)
{
    broadcastDevice(302, device->deviceId);
    const bool threadedOnAdd = device->checkIsSerialInterface() || device->checkIsCanInterface() ||
                               device->checkIsSerialNetworkInterface();
    cVcuAction standardRead(389);
    standardRead.device = device;
    const auto readStandardValues = [&] {
        device->lockAndSetFlagReadingData(true);
        if (!owner.deviceRequestsQueue(standardRead))
            device->lockAndSetFlagReadingData(false);
    };
    if (device->checkIsSnmpInterface()) {
        readStandardValues();
    } else if (adding ? threadedOnAdd : checkTakesDriverWrites(*device)) {
        static_cast<void>(device->deviceVirtualStartReadingOfData());  // the driver reports
    } else if (device->checkIsSerialSnmpInterface()) {
        static_cast<void>(device->deviceVirtualStartReadingOfData());
        readStandardValues();
    } else if (adding) {
        owner.deviceRequestsTriggerUpdate();
    }
    logMessage(1, "Connecting to " + device->getConnectionAsShownString() + ".");
}

bool cVcuDeviceRequests::addControlledDevice(unsigned id)
{
    qv3::cDevice* found = model.findCrate(id);
    if (found == nullptr)
        return false;
    qv3::cDevice* managed = model.appendManagedDevice(*found);
    if (managed == nullptr)
        return false;
    startDevice(managed, true);
    return true;
}

bool cVcuDeviceRequests::removeControlledDevice(cVcuAction& action)
{
    if (!confirmBeforeWritingToDevice(action))
        return false;
    const auto id = static_cast<unsigned>(action.getIntArgument(0));
    qv3::cDevice* device = model.findCrate(id);
    static_cast<void>(model.removeDevice(id));  // false: nothing listed under the id
    broadcastDevice(359, id);
    if (device == nullptr)
        return false;
    if (checkIsAnySnmpCrate(*device))
        queueOrderedDelete(id);
    static_cast<void>(device->deviceVirtualStopReadingOfData());
    return true;
}

void cVcuDeviceRequests::devicesWillBeRemoved(const std::vector<qv3::cDevice*>& devices,
                                              std::vector<unsigned>& ids)
{
    for (qv3::cDevice* device : devices) {
        if (device == nullptr)
            continue;
        if (device->lockAndGetFlagVetoClosingOfDevice()) {
            owner.deviceRequestsStatusMessage(
                2, "The file logger is still active for device " + device->getDeviceName(),
                std::string());
            continue;
        }
        ids.push_back(device->deviceId);
        if (checkIsAnySnmpCrate(*device))
            queueOrderedDelete(device->deviceId);
        static_cast<void>(device->deviceVirtualStopReadingOfData());
    }
}

void cVcuDeviceRequests::devicesWereRemoved(const std::vector<unsigned>& ids)
{
    for (unsigned id : ids)
        broadcastDevice(359, id);
}

bool cVcuDeviceRequests::removeAllDevices(cVcuAction& action)
{
    if (!confirmBeforeWritingToDevice(action))
        return false;
    std::vector<unsigned> ids;
    // Copies: the lists change while the devices are told to stop.
    const std::vector<qv3::cDevice*> managed = model.managedDevices;
    const std::vector<qv3::cDevice*> found = model.foundDevices;
    devicesWillBeRemoved(managed, ids);
    devicesWillBeRemoved(found, ids);
    if (!model.removeAllDevices())
        return false;
    // The device list changed: saved again, so that removed devices stay removed.
    model.flagDeviceListChanged = true;
    static_cast<void>(owner.deviceRequestsQueue(cVcuAction(363)));  // empties; never queued
    logMessage(4, "Closed all connections.");
    devicesWereRemoved(ids);
    return true;
}

bool cVcuDeviceRequests::removeManagedDevices(cVcuAction& /*action*/)
{
    std::vector<unsigned> ids;
    const std::vector<qv3::cDevice*> managed = model.managedDevices;
    devicesWillBeRemoved(managed, ids);
    if (!model.removeManagedDevices())
        return false;
    model.flagDeviceListChanged = true;
    logMessage(4, "Closed all connections.");
    devicesWereRemoved(ids);
    return true;
}

bool cVcuDeviceRequests::clearListOfFoundDevices()
{
    const std::vector<qv3::cDevice*> found = model.foundDevices;
    std::vector<unsigned> snmpIds;
    for (qv3::cDevice* device : found) {
        if (device == nullptr)
            continue;
        const unsigned id = device->deviceId;
        if (checkIsAnySnmpCrate(*device))
            snmpIds.push_back(id);
        static_cast<void>(model.removeDevice(id));
        broadcastDevice(359, id);
    }
    for (unsigned id : snmpIds)
        queueOrderedDelete(id);
    return true;
}
