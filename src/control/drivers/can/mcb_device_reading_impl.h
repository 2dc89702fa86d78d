// The members of cRuvexMcbDevice<Bus> for the reading pass and reply decoding, the commands,
// single values and crate information, the views and the module-type detection; included
// by mcb_device_impl.h (where the template is instantiated). The work itself is done by
// the plain functions of mcb_reading_pass.h, mcb_commands.h, mcb_read_plan.h and the
// views of cConnectionData (mcb_views.cpp), so the five instances stay small.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/can/mcb_device.h"
#include "control/drivers/can/mcb_read_plan.h"
#include "control/drivers/can/mcb_reading_pass.h"
#include "control/live_data/vcu_curve_data.h"

namespace qv3
{

// ---- the reading pass --------------------------------------------------------------------------

template <class Bus>
bool cRuvexMcbDevice<Bus>::canDeviceVirtualReadData(unsigned& first, unsigned& /*second*/)
{
    const bool runStarts = first == canBusDevice::firstPassCounter;
    first = 0;
    const bool read = runReadingPass(runStarts);
    // Last, without the device mutex: the adapters' messages queued meanwhile.
    lockAndSendAdapterMessages();
    return read;
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::reopenCanBus(uint64_t nowMs)
{
    if (lastReconnectionAttemptMs != 0 && nowMs >= lastReconnectionAttemptMs &&
        nowMs - lastReconnectionAttemptMs < mcbReadingPass::reopenIntervalMs)
        return false;
    lastReconnectionAttemptMs = nowMs;
    // Without the mutex: the SocketCAN and gateway kinds take it to close what was open.
    const bool opened = this->openCanBus();
    if (!opened) {
        cQvScopedLock lock(this->deviceMutex);
        if (linkState != ruvexMcbDevice::link_cannot_open)
            this->logCrateMessageLocked(2, "can't open CAN bus");
        linkState = ruvexMcbDevice::link_cannot_open;
        this->flagConnected = false;
        return false;
    }
    startWithOpenBus(nowMs);
    return true;
}

template <class Bus>
void cRuvexMcbDevice<Bus>::startWithOpenBus(uint64_t nowMs)
{
    {
        cQvScopedLock lock(this->deviceMutex);
        this->deviceStatus = deviceProperty::status_ok;
        lastFrameTimeMs = nowMs;
        adapterFailureCount = 0;
        // The line reset asks every module to log on again; none is polled before.
        for (cDevicePropertyCollection& module : connectionData.modules) {
            mcbReadingPass::resetRequestBookkeeping(module);
            static_cast<void>(module.createPropertyIntegerValue(
                deviceProperty::type_connection_status, mcbReadingPass::module_log_on_wanted));
        }
        ++this->structureUpdateIndex;
        ++this->crateValueUpdateIndex;
        // After a lost connection the bus counts as working again with its first frame.
        if (linkState != ruvexMcbDevice::link_lost) {
            this->flagConnected = true;
            this->logCrateMessageLocked(1, "CAN connection established");
            linkState = ruvexMcbDevice::link_established;
        }
        flagKeepFrames = true;
        resetCanLine();
        flagKeepFrames = false;
    }
    sendKeptFrames();
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::runReadingPass(bool runStarts)
{
    if (!this->checkCanBusIsOpen()) {
        if (!reopenCanBus(getTimeMs()))
            return false;
    } else if (runStarts || linkState == ruvexMcbDevice::link_unknown ||
               linkState == ruvexMcbDevice::link_cannot_open) {
        // Opened before the run started (a scanner's copy, or a restart on a bus opened
        // meanwhile): the line starts now, so the silence watchdog counts from this run,
        // never from the last frame of an earlier one.
        startWithOpenBus(getTimeMs());
    }

    std::vector<cCanFrame> frames;
    const bool received = this->readCanFrames(frames) && !frames.empty();
    if (received)
        writeCanFramesToCommunicationLog(frames, false);
    const uint64_t nowMs = getTimeMs();

    bool close = false;
    std::chrono::steady_clock::time_point lockStart;
    {
        cQvScopedLock lock(this->deviceMutex);
        lockStart = std::chrono::steady_clock::now();
        flagKeepFrames = true;
        for (const cCanFrame& raw : frames) {
            cRuvexMcbCanFrame frame;
            frame.init(raw.identifier, raw.length, raw.data);
            static_cast<void>(updateDeviceDataLocked(frame));  // whether a value changed
        }
        if (received) {
            lastFrameTimeMs = nowMs;
            if (linkState == ruvexMcbDevice::link_lost) {
                this->logCrateMessageLocked(1, "CAN connection established");
                linkState = ruvexMcbDevice::link_established;
                this->flagConnected = true;
            }
        }
        const bool silent =
            nowMs >= lastFrameTimeMs && nowMs - lastFrameTimeMs > mcbReadingPass::watchdogMs;
        if (silent || adapterFailureCount >= mcbReadingPass::adapterFailureLimit) {
            handleConnectionLostLocked();
            close = true;
        } else {
            mcbReadingPass::checkReplyTimeOuts(connectionData.modules, nowMs);
            mcbReadingPass::cQueueOutcome outcome;
            mcbReadingPass::executeWrites(*this, connectionData, checkStatusIsOkLocked(), outcome);
            if (outcome.reconnect) {
                reconnectLocked(outcome.changeBitRate, outcome.bitRate);
                close = true;
            } else {
                mcbReadingPass::pollModules(*this, connectionData.modules, nowMs);
            }
        }
        flagKeepFrames = false;
    }
    lastPassLockHoldNs = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                   std::chrono::steady_clock::now() - lockStart)
                                                   .count());
    sendKeptFrames();
    if (close)
        closeCanBusImpl();  // without the mutex, as opening
    return received;
}

template <class Bus>
void cRuvexMcbDevice<Bus>::handleConnectionLostLocked()
{
    if (linkState != ruvexMcbDevice::link_lost)
        this->logCrateMessageLocked(2, "CAN connection lost");
    linkState = ruvexMcbDevice::link_lost;
    this->flagConnected = false;
    adapterFailureCount = 0;
    for (unsigned index = 0; index < connectionData.modules.size(); ++index)
        generateLogMessageForModuleStatusChangeLocked(index);
    ++this->crateValueUpdateIndex;
}

template <class Bus>
void cRuvexMcbDevice<Bus>::reconnectLocked(bool changeBitRate, unsigned bitRate)
{
    deviceVirtualLogOut();
    if (changeBitRate && bitRate != 0)
        this->setCanBusBaudRate(bitRate);
    this->flagConnected = false;
    connectionData.modules.clear();
    // Queued writes name modules of the list just forgotten.
    connectionData.writeQueue.remove_if(
        [](const cDeviceProperty& property) { return property.moduleIndex != -1; });
    ++this->structureUpdateIndex;
    ++this->crateValueUpdateIndex;
    linkState = ruvexMcbDevice::link_unknown;
    this->logCrateMessageLocked(1,
                                changeBitRate ? "Reconnecting with new bit rate" : "Reconnecting");
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::checkStatusIsOkLocked() const
{
    return this->flagConnected && this->deviceStatus == deviceProperty::status_ok;
}

template <class Bus>
void cRuvexMcbDevice<Bus>::sendKeptFrames()
{
    std::vector<cRuvexMcbCanFrame> frames;
    frames.swap(keptFrames);
    for (const cRuvexMcbCanFrame& frame : frames)
        logAndWriteCanRaw(frame);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::updateDeviceDataLocked(const cRuvexMcbCanFrame& frame)
{
    if (frame.length == 0 || frame.length > cCanFrame::kMaxLength)
        return false;
    const bool oneByte = (frame.data[0] & 0x80) != 0;
    const unsigned command =
        oneByte ? frame.data[0]
                : (unsigned(frame.data[0]) << 8) | (frame.length > 1 ? frame.data[1] : 0u);
    unsigned index = 0;
    cDevicePropertyCollection* module = findFrontEndDevice(
        static_cast<unsigned char>(ruvexMcbCanFrame::addressOf(frame.identifier)), index);
    const uint64_t nowMs = getTimeMs();
    if (module != nullptr)
        mcbReadingPass::noteReply(*module, command, nowMs);
    if (oneByte && command == 0xD8) {
        if (!handleDeviceLogOn(frame))
            return false;
        ++this->structureUpdateIndex;
        ++this->crateValueUpdateIndex;
        return true;
    }
    if (module == nullptr)
        return false;

    mcbReadPlan::cDecodeResult result;
    const bool changed = mcbReadPlan::decodeReply(*module, frame, command,
                                                  static_cast<double>(nowMs) / 1000.0, result);
    mcbReadingPass::noteDecodedReply(*module, command, result);
    if (result.releaseChanged) {
        std::string name;
        const cDeviceProperty* number =
            module->findProperty(deviceProperty::type_firmware_release_number);
        if (module->getPropertyValueAsString(deviceProperty::type_firmware, name) &&
            !name.empty() && number != nullptr && number->checkIsReal())
            enableOrDisableItemsDependingOnFirmwareVersion(*module, name, number->doubleValue);
    }
    if (result.channelsChanged) {
        ++this->structureUpdateIndex;
        if (module->curveSection != nullptr)
            static_cast<void>(createCurvesLocked(index, *module));  // false: no owner
    }
    if (result.moduleStatusChanged)
        generateLogMessageForModuleStatusChangeLocked(index);
    if (changed && result.channel >= 0 && result.item != nullptr &&
        (result.item->type == deviceProperty::type_channel_status ||
         result.item->type == deviceProperty::type_vmeas ||
         result.item->type == deviceProperty::type_vset))
        generateLogMessageForChannelStatusChange(index, static_cast<unsigned>(result.channel));
    if (changed)
        ++this->crateValueUpdateIndex;
    return changed;
}

// ---- the command sink ----------------------------------------------------------------------------

template <class Bus>
void cRuvexMcbDevice<Bus>::commandSinkSendFrame(const cRuvexMcbCanFrame& frame)
{
    if (flagKeepFrames)
        keptFrames.push_back(frame);
    else
        logAndWriteCanRaw(frame);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::commandSinkLogCrateMessage(unsigned severity, const std::string& text)
{
    this->logCrateMessageLocked(severity, text);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::commandSinkLogModuleMessage(unsigned module, unsigned severity,
                                                       const std::string& text)
{
    this->logModuleMessageLocked(module, severity, text);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::commandSinkLogChannelMessage(unsigned module, unsigned channel,
                                                        unsigned severity, const std::string& text)
{
    this->logChannelMessageLocked(module, channel, severity, text);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::commandSinkCreateCurves(unsigned moduleIndex,
                                                   cDevicePropertyCollection& module)
{
    static_cast<void>(createCurvesLocked(moduleIndex, module));  // false: no owner
}

// ---- writes from the GUI -----------------------------------------------------------------------

template <class Bus>
bool cRuvexMcbDevice<Bus>::deviceVirtualWriteData(const cDeviceProperty& property,
                                                  const device::cWriteDataOptions& options)
{
    cQvScopedLock lock(this->deviceMutex);
    const bool queued = connectionData.writeDataLocked(property, options);
    if (queued)
        ++this->crateValueUpdateIndex;
    return queued;
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::deviceVirtualWriteData(const std::vector<cDeviceProperty>& properties,
                                                  const device::cWriteDataOptions& options)
{
    cQvScopedLock lock(this->deviceMutex);
    const bool queued = connectionData.writeDataLocked(properties, options);
    if (queued)
        ++this->crateValueUpdateIndex;
    return queued;
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::deviceVirtualWriteDataAllModuleChannels(
    const cDeviceProperty& property, const device::cWriteDataOptions& options)
{
    cQvScopedLock lock(this->deviceMutex);
    return connectionData.writeDataEntireSlotLocked(property, options);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::deviceVirtualWriteDataAllModuleChannels(
    const std::vector<cDeviceProperty>& properties, const device::cWriteDataOptions& options)
{
    cQvScopedLock lock(this->deviceMutex);
    return connectionData.writeDataEntireSlotLocked(properties, options);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::deviceVirtualWriteDataAllCrateChannels(
    const cDeviceProperty& property, const device::cWriteDataOptions& options)
{
    cQvScopedLock lock(this->deviceMutex);
    return connectionData.writeDataEntireCrateLocked(property, options);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::deviceVirtualWriteDataAllCrateChannels(
    const std::vector<cDeviceProperty>& properties, const device::cWriteDataOptions& options)
{
    cQvScopedLock lock(this->deviceMutex);
    return connectionData.writeDataEntireCrateLocked(properties, options);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::deviceVirtualWriteDataAllCrateModules(
    const std::vector<cDeviceProperty>& properties, const device::cWriteDataOptions& options)
{
    cQvScopedLock lock(this->deviceMutex);
    return connectionData.writeDataAllCrateModulesLocked(properties, options);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::deviceVirtualExtendDataToAllModuleChannels(
    const std::vector<cDeviceProperty>&, std::vector<cDeviceProperty>&)
{}

template <class Bus>
void cRuvexMcbDevice<Bus>::deviceVirtualExtendDataToAllCrateChannels(
    const std::vector<cDeviceProperty>&, std::vector<cDeviceProperty>&)
{}

// ---- commands ------------------------------------------------------------------------------------

template <class Bus>
void cRuvexMcbDevice<Bus>::sendMcbReadCommand(cDevicePropertyCollection& module, int address,
                                              unsigned short cmd)
{
    mcbCommands::sendMcbReadCommand(*this, module, address, cmd);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::sendMcbChannelReadCommand(cDevicePropertyCollection& module, int address,
                                                     unsigned short cmd, unsigned char channel)
{
    mcbCommands::sendMcbChannelReadCommand(*this, module, address, cmd, channel);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::sendMcbMultiChannelReadCommand(cDevicePropertyCollection& module,
                                                          int address, unsigned short cmd,
                                                          bool& more)
{
    mcbCommands::sendMcbMultiChannelReadCommand(*this, module, address, cmd, more);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::sendMcsReadCommand(cDevicePropertyCollection& module, int address,
                                              unsigned char cmd, bool option)
{
    mcbCommands::sendMcsReadCommand(*this, module, address, cmd, option);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::sendMcsChannelReadCommand(cDevicePropertyCollection& module, int address,
                                                     unsigned char cmd, unsigned char channel,
                                                     bool option)
{
    mcbCommands::sendMcsChannelReadCommand(*this, module, address, cmd, channel, option);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::sendMcsMultiChannelReadCommand(cDevicePropertyCollection& module,
                                                          int address, unsigned char cmd,
                                                          bool& more, bool option)
{
    mcbCommands::sendMcsMultiChannelReadCommand(*this, module, address, cmd, more, option);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::setChannelMode(cDevicePropertyCollection& module, int address,
                                          unsigned moduleIndex, unsigned channel, int mode)
{
    return mcbCommands::setChannelMode(*this, module, address, moduleIndex, channel, mode);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::setChannelPolarity(cDevicePropertyCollection& module, int address,
                                              unsigned moduleIndex, unsigned channel, int polarity)
{
    return mcbCommands::setChannelPolarity(*this, module, address, moduleIndex, channel, polarity);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::writeModuleControlFlag(cDevicePropertyCollection& module, int address,
                                                  unsigned bit, bool on)
{
    return mcbCommands::writeModuleControlFlag(*this, module, address, bit, on);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::resetCanLine()
{
    mcbCommands::resetCanLine(*this);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::deviceVirtualLogOut()
{
    connectionData.closeAllCurves();
    mcbCommands::logOutModules(*this, connectionData.modules);
}

template <class Bus>
unsigned cRuvexMcbDevice<Bus>::createMcsFloats(double first, double second) const
{
    unsigned packed = 0;
    return mcbCommands::createMcsFloats(first, second, packed) ? packed : 0u;
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::createMcsFloats(double first, double second, unsigned& packed) const
{
    return mcbCommands::createMcsFloats(first, second, packed);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::enableOrDisableItemsDependingOnFirmwareVersion(
    cDevicePropertyCollection& module, const std::string& firmwareName, double release)
{
    mcbCommands::enableOrDisableItemsDependingOnFirmwareVersion(module, firmwareName, release);
}

// ---- single values and crate information -----------------------------------------------------

template <class Bus>
void cRuvexMcbDevice<Bus>::defineMinimumCrateInformation()
{
    this->crateInformation.clear();
    if (connectionData.modules.size() != 1)
        return;
    const cDevicePropertyCollection& module = connectionData.modules.front();
    int serial = 0;
    if (module.getPropertyValueAsInteger(deviceProperty::type_serial_number, serial) &&
        serial != 0) {
        // Unsigned 32-bit, as the module sends it.
        this->crateInformation.push_back(
            cDeviceProperty(deviceProperty::type_serial_number,
                            static_cast<uint64_t>(static_cast<uint32_t>(serial))));
    }
    std::string text;
    if (module.getPropertyValueAsString(deviceProperty::type_firmware, text) && !text.empty())
        this->crateInformation.push_back(cDeviceProperty(deviceProperty::type_firmware, text));
    if (module.getPropertyValueAsString(deviceProperty::type_description, text) && !text.empty())
        this->crateInformation.push_back(cDeviceProperty(deviceProperty::type_description, text));
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::deviceVirtualUpdateData(cDeviceProperty& request)
{
    cQvScopedLock lock(this->deviceMutex);
    const bool filled = updateDataImpl(request);
    request.defineUnit();
    return filled;
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::deviceVirtualUpdateData(std::vector<cDeviceProperty>& requests)
{
    cQvScopedLock lock(this->deviceMutex);
    bool all = true;
    for (cDeviceProperty& request : requests) {
        all = updateDataImpl(request) && all;
        request.defineUnit();
    }
    return all;
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::updateDataImpl(cDeviceProperty& request)
{
    using namespace deviceProperty;
    request.flagRefresh = false;
    if (static_cast<unsigned>(request.moduleIndex) < connectionData.modules.size())
        return connectionData.updateDataImpl(request, this->flagConnected);
    const int status = this->flagConnected ? this->deviceStatus : status_connecting;
    const auto replaceBy = [&request](property_type type, int dataType, int64_t value) {
        cDeviceProperty fresh(type);
        fresh.dataType = dataType;
        fresh.integerValue = value;
        request = fresh;
    };
    switch (request.type) {
    case type_connection_url:
        request.valueText = this->getConnectionAsShownString();
        if (request.dataType == data_none)
            request.dataType = data_text;
        return true;
    case type_connection_type:
        request.dataType = data_int;
        request.integerValue = this->interfaceType.load();
        return true;
    case type_crate:
        request.name = this->getConnectionAsShownString();
        request.status = status;
        return true;
    case type_channel_name:
        request.name = "Channel " + std::to_string(static_cast<unsigned>(request.channelIndex));
        return true;
    case type_all_channels_switched_off:
        replaceBy(type_all_channels_switched_off, data_int,
                  connectionData.checkAllChannelsSwitchedOff() ? 1 : 0);
        return true;
    case type_some_channels_ramping_down:
        replaceBy(type_some_channels_ramping_down, data_int,
                  connectionData.checkSomeChannelsRampingDown() ? 1 : 0);
        return true;
    case type_is_socket_can:
        replaceBy(type_is_socket_can, data_int, this->checkIsSocketCanInterface() ? 1 : 0);
        return true;
    case type_status_badge:
        return updateConnectionStatusStringAndType(request);
    case type_connection_status:
        request.valueText = this->getDeviceStatusAsString();
        request.integerValue = status;
        return true;
    case type_current_can_bit_rate:
        replaceBy(type_current_can_bit_rate, data_uint64, this->getCanBusBaudRate());
        return true;
    case type_can_bit_rate_125k:
        replaceBy(type_can_bit_rate_125k, data_uint64, 125000);
        return true;
    case type_can_bit_rate_250k:
        replaceBy(type_can_bit_rate_250k, data_uint64, 250000);
        return true;
    default:
        return false;
    }
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::updateConnectionStatusStringAndType(cDeviceProperty&) const
{
    return false;
}

// ---- views ----------------------------------------------------------------------------------------

template <class Bus>
bool cRuvexMcbDevice<Bus>::deviceVirtualGenerateDataTree(const cDeviceProperty& request,
                                                         std::vector<cDeviceProperty>& tree,
                                                         const cDataTreeOptions& options)
{
    cQvScopedLock lock(this->deviceMutex);
    tree.clear();
    if (request.type == deviceProperty::type_crate && connectionData.modules.empty())
        return this->generateMinimumTree(request, tree, options);
    const int status = this->flagConnected ? this->deviceStatus : deviceProperty::status_connecting;
    return connectionData.generateDataTreeLocked(request, tree, options, this->flagConnected,
                                                 status, this->getConnectionAsShownString());
}

template <class Bus>
std::string cRuvexMcbDevice<Bus>::deviceVirtualGenerateToolTip(const cDeviceProperty& request,
                                                               const cDataTreeOptions& options)
{
    cQvScopedLock lock(this->deviceMutex);
    const int status = this->flagConnected ? this->deviceStatus : deviceProperty::status_connecting;
    return connectionData.generateToolTipLocked(request, options, this->flagConnected, status,
                                                this->getConnectionAsShownString());
}

template <class Bus>
void cRuvexMcbDevice<Bus>::deviceVirtualGenerateStatusFlags(const cDeviceProperty& request,
                                                            std::vector<cDeviceProperty>& flags,
                                                            const cDataTreeOptions& options)
{
    cQvScopedLock lock(this->deviceMutex);
    if (request.type == deviceProperty::type_crate)
        generateCrateStatusFlags(request, flags);
    else
        connectionData.generateStatusFlagsLocked(request, flags, options, this->flagConnected);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::generateCrateStatusFlags(const cDeviceProperty&,
                                                    std::vector<cDeviceProperty>& flags)
{
    using namespace deviceProperty;
    cDeviceProperty flag;
    flag.dataType = data_text;
    if (!this->flagConnected || this->deviceStatus == status_connecting) {
        flag.status = status_flag_error;
        flag.valueText = "Connecting";
    } else if (this->deviceStatus == status_ok) {
        flag.status = status_ok;
        flag.valueText = "Connected";
    } else {
        flag.status = status_flag_off;
        flag.valueText = "---";
    }
    flags.push_back(flag);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::deviceVirtualGetDeviceFlags(const cDeviceProperty& request,
                                                       device::cDeviceFlags& flags)
{
    using namespace deviceProperty;
    cQvScopedLock lock(this->deviceMutex);
    const bool wantOutputDetails = flags.flagWantOutputDetails;
    switch (request.type) {
    case type_crate:
        flags = this->deviceFlags;
        flags.flagIsConnection = true;
        break;
    case type_module:
        flags = this->deviceFlags;
        flags.flagSwitchOn = false;
        flags.flagSwitchOff = false;
        flags.flagClearEvents = true;
        flags.flagEmergencyOff = true;
        flags.flagClearEmergency = true;
        flags.flagShowSettings = true;
        flags.flagSwitchAllChannelsOn = true;
        flags.flagSwitchAllChannelsOff = true;
        flags.flagEmergencyOffAllChannels = true;
        flags.flagClearEmergencyAllChannels = true;
        break;
    case type_channel:
    case type_channel_level_2: {
        flags = this->deviceFlags;
        flags.flagIsCrate = true;
        flags.flagSwitchOn = true;
        flags.flagSwitchOff = true;
        flags.flagEmergencyOff = true;
        flags.flagClearEmergency = true;
        flags.flagShowSettings = true;
        const cDevicePropertyCollection* channel = connectionData.findChannel(request);
        if (wantOutputDetails && channel != nullptr)
            channel->getChannelDeviceFlags(flags);
        break;
    }
    default:
        return false;
    }
    flags.flagWantOutputDetails = wantOutputDetails;
    return true;
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::deviceVirtualGetDeviceMenu(const cDeviceProperty& request,
                                                      device::cDeviceMenuEntry& menu,
                                                      const device::cDeviceMenuOptions& options)
{
    cQvScopedLock lock(this->deviceMutex);
    return connectionData.getDeviceMenuLocked(request, menu, options, this->flagConnected,
                                              this->checkIsCanInterface());
}

template <class Bus>
void cRuvexMcbDevice<Bus>::deviceVirtualGetEnumValues(const cDeviceProperty& property,
                                                      std::vector<std::string>& texts,
                                                      std::vector<bool>&)
{
    cQvScopedLock lock(this->deviceMutex);
    connectionData.getEnumValuesLocked(property, texts);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::deviceVirtualDefineSpreadsheetRow(const cDeviceProperty& request,
                                                             std::vector<cDeviceProperty>& row)
{
    cQvScopedLock lock(this->deviceMutex);
    return connectionData.defineSpreadsheetRowLocked(request, row);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::deviceVirtualGetAssociatedCurves(
    const cDeviceProperty& request, std::vector<vcu::cCurveDefinition>& curves)
{
    cQvScopedLock lock(this->deviceMutex);
    connectionData.getAssociatedCurvesLocked(request, curves);
}

template <class Bus>
unsigned cRuvexMcbDevice<Bus>::deviceVirtualGetHardwareType(const cDeviceProperty&) const
{
    return 2;
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::createCurvesLocked(unsigned moduleIndex,
                                              cDevicePropertyCollection& module)
{
    if (this->curveData == nullptr)
        return false;
    return connectionData.createCurvesLocked(moduleIndex, this->curveData, module);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::generateLogMessageForModuleStatusChangeLocked(unsigned moduleIndex)
{
    unsigned severity = 0;
    const std::string text = connectionData.generateLogMessageForModuleStatusChange(
        moduleIndex, this->flagConnected, severity);
    if (!text.empty())
        this->logModuleMessageLocked(moduleIndex, severity, text);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::generateLogMessageForModuleStatusChange(unsigned moduleIndex)
{
    cQvScopedLock lock(this->deviceMutex);
    generateLogMessageForModuleStatusChangeLocked(moduleIndex);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::generateLogMessageForChannelStatusChange(unsigned moduleIndex,
                                                                    unsigned channel)
{
    unsigned severity = 0;
    const std::string text = connectionData.generateLogMessageForChannelStatusChange(
        moduleIndex, channel, this->flagConnected, severity);
    if (!text.empty())
        this->logChannelMessageLocked(moduleIndex, channel, severity, text);
}

// ---- module-type detection ------------------------------------------------------------------------

template <class Bus>
vcu::device_interface_type cRuvexMcbDevice<Bus>::getModuleType(vcu::device_interface_type type)
{
    if (!this->openCanBus())
        return vcu::interface_none;
    return detectOnOpenBus(type);
}

template <class Bus>
vcu::device_interface_type cRuvexMcbDevice<Bus>::detectOnOpenBus(vcu::device_interface_type type)
{
    const vcu::device_interface_type answer = getModuleTypeImpl(type);
    closeCanBusImpl();
    if (answer != vcu::interface_none)
        defineMinimumCrateInformation();
    return answer;
}

template <class Bus>
vcu::device_interface_type cRuvexMcbDevice<Bus>::getModuleType(std::string port,
                                                               vcu::device_interface_type type)
{
    bool opened = false;
    if constexpr (Bus::kBusKind == canBusDevice::bus_network)
        return vcu::interface_none;  // the gateway's port form knows no address
    else if constexpr (requires(Bus & bus) { bus.openCanBus(port, unsigned(type)); })
        opened = this->openCanBus(port, type);
    else if constexpr (requires(Bus & bus) { bus.openCanBus(port); })
        opened = this->openCanBus(port);
    else
        opened = this->openCanBus();
    if (!opened)
        return vcu::interface_none;
    return detectOnOpenBus(type);
}

template <class Bus>
vcu::device_interface_type cRuvexMcbDevice<Bus>::getModuleTypeImpl(vcu::device_interface_type type)
{
    resetCanLine();
    const bool serial =
        Bus::kBusKind == canBusDevice::bus_serial || this->checkIsSerialCanInterface();
    const uint64_t endMs = getTimeMs() + (serial ? 2000 : 1000);
    std::vector<cCanFrame> frames;
    // A scanner that is being destroyed raises the probe's stop request: listen no longer.
    while (getTimeMs() < endMs && !this->checkThreadStopRequested()) {
        if (!this->readCanFrames(frames) || frames.empty())
            continue;
        ruvexMcbDevice::removeDuplicatedFrames(frames);
        writeCanFramesToCommunicationLog(frames, false);
        for (const cCanFrame& received : frames) {
            cRuvexMcbCanFrame frame;
            frame.init(received.identifier, received.length, received.data);
            static_cast<void>(updateDeviceDataLocked(frame));  // log-ons and identification
            cDevicePropertyCollection* module = findFrontEndDevice(
                static_cast<unsigned char>(ruvexMcbCanFrame::addressOf(frame.identifier)));
            if (module == nullptr || module->outstandingRequests != 0 || module->checkIsMcsModule())
                continue;
            unsigned short next = 0;
            switch (module->lastCommand) {
            case 0:
                next = 0x1200;
                break;
            case 0x1200:
                next = 0x1203;
                break;
            case 0x1203:
                next = 0x1201;
                break;
            case 0x1201:
                next = 0x1209;
                break;
            default:
                break;
            }
            int address = 0;
            if (next != 0 &&
                module->getPropertyValueAsInteger(deviceProperty::type_can_device_id, address))
                sendMcbReadCommand(*module, address, next);
        }
    }
    deviceVirtualLogOut();
    if (connectionData.modules.empty())
        return vcu::interface_none;
    return defineInterfaceTypeAfterLogOn(type);
}

}  // namespace qv3
