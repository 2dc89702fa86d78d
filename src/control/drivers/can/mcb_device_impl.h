// The member definitions of cRuvexMcbDevice<Bus> (the reading pass, commands, views and
// detection in mcb_device_reading_impl.h, included at the end). Included by mcb_device.cpp,
// which builds the five bus kinds once, and only by code that puts another bus under the
// driver (the tests' in-process bus); everybody else includes mcb_device.h.
#pragma once

#include "base/time/date_and_time.h"
#include "control/drivers/can/mcb_agent.h"
#include "control/drivers/can/mcb_device.h"
#include "control/live_data/vcu_curve_data.h"

namespace qv3
{

namespace ruvexMcbDevice
{

// The module with the CAN address, or a new empty one appended with the time as its
// last-reply time and 700 = address.
cDevicePropertyCollection& findOrCreateModule(std::vector<cDevicePropertyCollection>& modules,
                                              unsigned char address, uint64_t nowMs);

}  // namespace ruvexMcbDevice

template <class Bus>
cRuvexMcbDevice<Bus>::cRuvexMcbDevice(cVcuCurveData* curveData, cVcuVirtual* guiCallBack)
    : Bus(curveData, guiCallBack)
{
    init();
}

template <class Bus>
cRuvexMcbDevice<Bus>::~cRuvexMcbDevice()
{
    // The loop calls this class's pass and log-out: it must end before this part goes.
    this->stopAndJoinReadingThread();
    if constexpr (std::is_same_v<Bus, cPeakUsbCanBusDevice>)
        this->adapter.getLogger().setLoggerCallBack(nullptr);
    if constexpr (std::is_same_v<Bus, cPeakBasicCanBusDevice>)
        this->messageLogger.setLoggerCallBack(nullptr);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::init()
{
    device::cDeviceFlags& flags = this->deviceFlags;
    flags.flagIsCrate = true;
    flags.flagSwitchOff = true;
    flags.flagSwitchOn = false;
    flags.flagClearEvents = false;
    flags.flagEmergencyOff = false;
    flags.flagClearEmergency = false;
    lastReconnectionAttemptMs = 0;
    if constexpr (std::is_same_v<Bus, cPeakUsbCanBusDevice>)
        this->adapter.getLogger().setLoggerCallBack(this);
    if constexpr (std::is_same_v<Bus, cPeakBasicCanBusDevice>)
        this->messageLogger.setLoggerCallBack(this);
}

// ---- modules ---------------------------------------------------------------------------------

template <class Bus>
cDevicePropertyCollection* cRuvexMcbDevice<Bus>::findFrontEndDevice(unsigned char address,
                                                                    unsigned int& index)
{
    return mcbAgent::findModule(connectionData.modules, address, index);
}

template <class Bus>
cDevicePropertyCollection* cRuvexMcbDevice<Bus>::findFrontEndDevice(unsigned char address)
{
    unsigned index = 0;
    return findFrontEndDevice(address, index);
}

template <class Bus>
cDevicePropertyCollection& cRuvexMcbDevice<Bus>::findOrCreateFrontEndDevice(unsigned char address,
                                                                            bool)
{
    return ruvexMcbDevice::findOrCreateModule(connectionData.modules, address, getTimeMs());
}

template <class Bus>
cDevicePropertyCollection& cRuvexMcbDevice<Bus>::defineNewModule(const cRuvexMcbCanFrame& logOn)
{
    return ruvexMcbDevice::defineNewModule(connectionData.modules, logOn, getTimeMs());
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::handleDeviceLogOn(const cRuvexMcbCanFrame& logOn)
{
    if (logOn.length != 3)
        return false;
    cDevicePropertyCollection& module = defineNewModule(logOn);
    const bool oneByteCommands = module.checkIsMcsModule();
    const int address = static_cast<int>(ruvexMcbCanFrame::addressOf(logOn.identifier));
    cRuvexMcbCanFrame acknowledgement;
    // Through the sink: inside a reading pass they go out once the mutex is released.
    acknowledgement.createMcsCommandUi8(address, 0xD8, 1);
    commandSinkSendFrame(acknowledgement);
    if (!oneByteCommands) {
        acknowledgement.createMcbCommandUi16(address, 0x12A0, 1);
        commandSinkSendFrame(acknowledgement);
    }
    defineInterfaceTypeAfterLogOn(vcu::interface_none);
    module.insertProperty(cDeviceProperty(deviceProperty::type_connection_status, 5));
    module.outstandingRequests = 0;
    module.lastCommand = 0;
    return true;
}

template <class Bus>
vcu::device_interface_type
cRuvexMcbDevice<Bus>::defineInterfaceTypeAfterLogOn(vcu::device_interface_type type)
{
    const unsigned result =
        ruvexMcbDevice::getInterfaceTypeAfterLogOn(Bus::kBusKind, this->interfaceType.load(), type);
    this->interfaceType = result;
    return static_cast<vcu::device_interface_type>(result);
}

// ---- the bus ----------------------------------------------------------------------------------

template <class Bus>
void cRuvexMcbDevice<Bus>::writeCanFramesToCommunicationLog(const cCanFrame& frame, bool sent)
{
    // Checked first: the frame's text and the connection text cost more than the line.
    if (this->curveData == nullptr || !this->curveData->checkCommunicationLogIsOpen())
        return;
    this->writeMessageToCommunicationLog(frame.toString(), sent,
                                         this->getConnectionAsShownString());
}

template <class Bus>
void cRuvexMcbDevice<Bus>::writeCanFramesToCommunicationLog(const std::vector<cCanFrame>& frames,
                                                            bool sent)
{
    for (const cCanFrame& frame : frames)
        writeCanFramesToCommunicationLog(frame, sent);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::logAndWriteCanRaw(const cRuvexMcbCanFrame& frame)
{
    writeCanFramesToCommunicationLog(frame, true);
    // Refusals in a row are counted: the reading pass closes a bus that keeps refusing.
    if (this->writeCanFrame(frame))
        adapterFailureCount = 0;
    else if (this->checkCanBusIsOpen())
        ++adapterFailureCount;
}

template <class Bus>
void cRuvexMcbDevice<Bus>::closeCanBusImpl()
{
    this->closeCanBus();
    lastReconnectionAttemptMs = 0;
}

template <class Bus>
void cRuvexMcbDevice<Bus>::loggerCallBackVirtualLogMessage(unsigned int level,
                                                           const std::string& text)
{
    adapterMessages.push(level, text);
}

template <class Bus>
void cRuvexMcbDevice<Bus>::lockAndSendAdapterMessages()
{
    for (const auto& [level, text] : adapterMessages.take())
        this->lockAndLogCrateMessage(level, text);
}

// ---- the emulated module ----------------------------------------------------------------------

template <class Bus>
bool cRuvexMcbDevice<Bus>::createAgent(vcu::vcu_agent_device_type kind, unsigned count)
{
    static_cast<void>(connectionData.createAgent(kind, count, this->curveData));  // always true
    if (!connectionData.modules.empty()) {
        cDeviceProperty state(deviceProperty::type_connection_status, 0);
        state.dataType = deviceProperty::data_int_7;
        connectionData.modules.front().insertProperty(state);
    }
    ++this->structureUpdateIndex;
    ++this->crateValueUpdateIndex;
    return true;
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::canDeviceVirtualHandleAgentRequest(
    const cRuvexMcbCanFrame& request, std::vector<cRuvexMcbCanFrame>& replies,
    vcu::can_communication_error_type& error)
{
    return mcbAgent::handleRequest(connectionData.modules, request, replies, error);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::canDeviceVirtualHandleAgentRequest(
    std::vector<cRuvexMcbCanFrame>& replies, vcu::can_communication_error_type&)
{
    return mcbAgent::handlePeriodic(connectionData.modules, replies, getTimeMs(), agentLogOnCallMs);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::findAndCreateAgentReplyMcbUi16(unsigned char address,
                                                          deviceProperty::property_type type,
                                                          std::vector<cRuvexMcbCanFrame>& replies,
                                                          cRuvexMcbCanFrame& frame,
                                                          int replyAddress, unsigned short command)
{
    return mcbAgent::findAndCreateAgentReplyMcbUi16(connectionData.modules, address, type, replies,
                                                    frame, replyAddress, command);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::findAndCreateAgentReplyMcbUi32(unsigned char address,
                                                          deviceProperty::property_type type,
                                                          std::vector<cRuvexMcbCanFrame>& replies,
                                                          cRuvexMcbCanFrame& frame,
                                                          int replyAddress, unsigned short command)
{
    return mcbAgent::findAndCreateAgentReplyMcbUi32(connectionData.modules, address, type, replies,
                                                    frame, replyAddress, command);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::findAndCreateAgentReplyMcbFloat(unsigned char address,
                                                           deviceProperty::property_type type,
                                                           std::vector<cRuvexMcbCanFrame>& replies,
                                                           cRuvexMcbCanFrame& frame,
                                                           int replyAddress, unsigned short command)
{
    return mcbAgent::findAndCreateAgentReplyMcbFloat(connectionData.modules, address, type, replies,
                                                     frame, replyAddress, command);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::findAndCreateAgentReplyMcbString(unsigned char address,
                                                            deviceProperty::property_type type,
                                                            std::vector<cRuvexMcbCanFrame>& replies,
                                                            cRuvexMcbCanFrame& frame,
                                                            int replyAddress,
                                                            unsigned short command)
{
    return mcbAgent::findAndCreateAgentReplyMcbString(connectionData.modules, address, type,
                                                      replies, frame, replyAddress, command);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::findAndCreateAgentReplyMcsString(unsigned char address,
                                                            deviceProperty::property_type type,
                                                            std::vector<cRuvexMcbCanFrame>& replies,
                                                            cRuvexMcbCanFrame& frame,
                                                            int replyAddress,
                                                            unsigned short command)
{
    return mcbAgent::findAndCreateAgentReplyMcsString(connectionData.modules, address, type,
                                                      replies, frame, replyAddress, command);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::findAndCreateAgentReplyMcbMultiFrameString(
    unsigned char address, deviceProperty::property_type type,
    std::vector<cRuvexMcbCanFrame>& replies, cRuvexMcbCanFrame& frame, int replyAddress,
    unsigned short command)
{
    return mcbAgent::findAndCreateAgentReplyMcbMultiFrameString(
        connectionData.modules, address, type, replies, frame, replyAddress, command);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::findAndCreateChannelAgentReplyMcbUi16(
    unsigned char address, unsigned char channel, deviceProperty::property_type type,
    std::vector<cRuvexMcbCanFrame>& replies, cRuvexMcbCanFrame& frame, int replyAddress,
    unsigned short command)
{
    return mcbAgent::findAndCreateChannelAgentReplyMcbUi16(
        connectionData.modules, address, channel, type, replies, frame, replyAddress, command);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::findAndCreateChannelAgentReplyMcbUi8(
    unsigned char address, unsigned char channel, deviceProperty::property_type type,
    std::vector<cRuvexMcbCanFrame>& replies, cRuvexMcbCanFrame& frame, int replyAddress,
    unsigned short command)
{
    return mcbAgent::findAndCreateChannelAgentReplyMcbUi8(
        connectionData.modules, address, channel, type, replies, frame, replyAddress, command);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::findAndCreateChannelAgentReplyMcbFloat(
    unsigned char address, unsigned char channel, deviceProperty::property_type type,
    std::vector<cRuvexMcbCanFrame>& replies, cRuvexMcbCanFrame& frame, int replyAddress,
    unsigned short command)
{
    return mcbAgent::findAndCreateChannelAgentReplyMcbFloat(
        connectionData.modules, address, channel, type, replies, frame, replyAddress, command);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::findAndCreateChannelAgentReplyMcbFloatUi8(
    unsigned char address, unsigned char channel, deviceProperty::property_type type,
    std::vector<cRuvexMcbCanFrame>& replies, cRuvexMcbCanFrame& frame, int replyAddress,
    unsigned short command)
{
    return mcbAgent::findAndCreateChannelAgentReplyMcbFloatUi8(
        connectionData.modules, address, channel, type, replies, frame, replyAddress, command);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::findAndCreateMultiChannelAgentReplyMcbUi16(
    unsigned char address, uint64_t mask, deviceProperty::property_type type,
    std::vector<cRuvexMcbCanFrame>& replies, cRuvexMcbCanFrame& frame, int replyAddress,
    unsigned short command)
{
    return mcbAgent::findAndCreateMultiChannelAgentReplyMcbUi16(
        connectionData.modules, address, mask, type, replies, frame, replyAddress, command);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::findAndCreateMultiChannelAgentReplyMcbUi8(
    unsigned char address, uint64_t mask, deviceProperty::property_type type,
    std::vector<cRuvexMcbCanFrame>& replies, cRuvexMcbCanFrame& frame, int replyAddress,
    unsigned short command)
{
    return mcbAgent::findAndCreateMultiChannelAgentReplyMcbUi8(
        connectionData.modules, address, mask, type, replies, frame, replyAddress, command);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::findAndCreateMultiChannelAgentReplyMcbFloat(
    unsigned char address, uint64_t mask, deviceProperty::property_type type,
    std::vector<cRuvexMcbCanFrame>& replies, cRuvexMcbCanFrame& frame, int replyAddress,
    unsigned short command)
{
    return mcbAgent::findAndCreateMultiChannelAgentReplyMcbFloat(
        connectionData.modules, address, mask, type, replies, frame, replyAddress, command);
}

template <class Bus>
bool cRuvexMcbDevice<Bus>::findAndCreateMultiChannelAgentReplyMcbFloatUi8(
    unsigned char address, uint64_t mask, deviceProperty::property_type type,
    std::vector<cRuvexMcbCanFrame>& replies, cRuvexMcbCanFrame& frame, int replyAddress,
    unsigned short command)
{
    return mcbAgent::findAndCreateMultiChannelAgentReplyMcbFloatUi8(
        connectionData.modules, address, mask, type, replies, frame, replyAddress, command);
}

// ---- time -------------------------------------------------------------------------------------

template <class Bus>
void cRuvexMcbDevice<Bus>::setTimeSource(timeSource source)
{
    clock = std::move(source);
}

template <class Bus>
uint64_t cRuvexMcbDevice<Bus>::getTimeMs() const
{
    return clock ? clock() : static_cast<uint64_t>(get_time_stamp_ms_precision());
}

}  // namespace qv3

#include "control/drivers/can/mcb_device_reading_impl.h"
