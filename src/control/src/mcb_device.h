// qv3::cRuvexMcbDevice<Bus>: the driver of the power-supply modules on one CAN bus, written
// once over the bus device class (can_bus_device.h) and built for the five adapter kinds;
// also the emulated module ("agent") that plays the modules' side. Device layer, CAN driver.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/qv_logger_call_back.h"
#include "control/src/can_bus_device.h"
#include "control/src/can_communication_error_type.h"
#include "control/src/connection_data.h"
#include "control/src/mcb_can_frame.h"
#include "control/src/vcu_agent_device_type.h"

namespace qv3
{

class cVcuMainData;

namespace ruvexMcbDevice
{

// The interface type after a module logged on, for a device whose current type is
// `current` on a bus of kind `own`: the kinds are tested in the order network gateway,
// serial adapter, PEAK USB, PEAK basic, SocketCAN, stopping at the first that the current
// type belongs to or at the bus's own kind. The bit rate that picks between a kind's two
// numbers is that of `given`, or of `current` when `given` is 10 (none).
unsigned getInterfaceTypeAfterLogOn(canBusDevice::bus_kind own, unsigned current, unsigned given);

// The module of a log-on frame (address: identifier bits 3 to 8; class: data byte 2),
// found or appended with `nowMs` as its last-reply time, its polling state cleared and
// its property set made for the class: 4, 5, 8 one-byte commands with firmware "KM7";
// 26 two-byte commands with firmware "Q17W4"; 21 to 25 and 27 to 255 two-byte commands;
// the others one-byte commands. Its channels are dropped until it reports them again.
cDevicePropertyCollection& defineNewModule(std::vector<cDevicePropertyCollection>& modules,
                                           const cRuvexMcbCanFrame& logOn, uint64_t nowMs);

// Registers the five drivers with the device list (304, 306, 309/311, 314/316, 319/321).
void registerDeviceFactories(cVcuMainData& list);

// Messages of the adapters' loggers waiting to be sent: (level, text), oldest first. Any
// thread; a copy holds the same messages.
class cAdapterMessageQueue
{
public:
    using message = std::pair<unsigned, std::string>;

    cAdapterMessageQueue() = default;
    cAdapterMessageQueue(const cAdapterMessageQueue& other);
    cAdapterMessageQueue& operator=(const cAdapterMessageQueue& other);

    void push(unsigned level, const std::string& text);
    // The waiting messages; the queue is empty afterwards.
    std::vector<message> take();

private:
    mutable std::mutex mutex;
    std::vector<message> messages;  // guarded by mutex
};

}  // namespace ruvexMcbDevice

// Bus is one of cSocketCanBusDevice, cNetworkCanBusDevice, cSerialCanBusDevice,
// cPeakUsbCanBusDevice, cPeakBasicCanBusDevice (instantiated once in mcb_device.cpp), or
// a test bus that includes mcb_device_impl.h.
//
// Locks: while the reading thread runs, the module list, the write queue and every
// operation here that touches them are used under the device mutex (the reading pass takes
// it). The agent operations take no lock: their caller runs them on one thread or holds
// the device mutex around each call. logAndWriteCanRaw is called with or without the
// mutex. Messages of the adapters' loggers (the PEAK kinds) never take the device mutex:
// the log call-back queues them, and the reading pass, once it has released the mutex,
// sends them as crate messages (lockAndSendAdapterMessages); a write that fails inside a
// pass holding the mutex therefore cannot dead-lock the thread.
//
// Time: every time stamp (a new module's last-reply time, the agent's log-on spacing)
// comes from the device's time source, milliseconds since the epoch
// (qv3::get_time_stamp_ms_precision unless a test sets another).
template <class Bus>
class cRuvexMcbDevice : public Bus, public cQvLoggerCallBack
{
public:
    using timeSource = std::function<uint64_t()>;

    cRuvexMcbDevice(cVcuCurveData* curveData, cVcuVirtual* guiCallBack);
    // Every member: the device part (not its mutex), stop flag, endpoints, the log
    // call-back's start time, modules, write queue, times and queued adapter messages; the
    // copied thread starts as new. Only for copyable buses (the network gateway, which its
    // scanner keeps by value), and only while the source runs no thread.
    // Deleted for the other buses.
    cRuvexMcbDevice(const cRuvexMcbDevice& other) = default;
    // The same but the thread object, which stays as it is; only while neither runs one.
    cRuvexMcbDevice& operator=(const cRuvexMcbDevice& other) = default;
    // Stops the reading thread and waits for it before anything it uses goes; then the
    // adapters' loggers are detached.
    ~cRuvexMcbDevice() override;

    // Presets the device's flag record for a crate (crate and switch-off flags set;
    // switch-on, clear-events, emergency-off and clear-emergency cleared), sets the time of
    // the last reconnection attempt to 0 and connects the PEAK adapters' loggers.
    void init();

    std::vector<cDevicePropertyCollection>& modules() { return connectionData.modules; }
    const std::vector<cDevicePropertyCollection>& modules() const { return connectionData.modules; }
    std::list<cDeviceProperty>& executionQueue() { return connectionData.writeQueue; }
    const std::list<cDeviceProperty>& executionQueue() const { return connectionData.writeQueue; }

    // ---- modules by CAN address (property 700) -----------------------------------------
    // The first module in list order with the address; index: its position, or the number
    // of modules when there is none (null).
    cDevicePropertyCollection* findFrontEndDevice(unsigned char address, unsigned int& index);
    cDevicePropertyCollection* findFrontEndDevice(unsigned char address);
    // The module with the address, or a new empty one appended (last-reply time now,
    // 700 = address). The flag has no effect. The reference lasts until the list changes.
    cDevicePropertyCollection& findOrCreateFrontEndDevice(unsigned char address, bool flag);
    // See ruvexMcbDevice::defineNewModule.
    cDevicePropertyCollection& defineNewModule(const cRuvexMcbCanFrame& logOn);
    // A log-on frame (one-byte command D8): ignored unless it has 3 data bytes (false,
    // nothing sent). Defines the module, acknowledges with D8 01 and, to a two-byte-command
    // module, also 12A0 0001; the device takes its logged-on interface type; the module
    // gets 701 = 5 and no outstanding request. True.
    bool handleDeviceLogOn(const cRuvexMcbCanFrame& logOn);
    // Stores and returns the interface type after a log-on (see ruvexMcbDevice).
    vcu::device_interface_type defineInterfaceTypeAfterLogOn(vcu::device_interface_type type);

    // ---- the bus -----------------------------------------------------------------------
    // The frame's text to the communication log as sent or received, with the device's
    // shown connection text as prefix; nothing without an owner or an open log.
    void writeCanFramesToCommunicationLog(const cCanFrame& frame, bool sent);
    void writeCanFramesToCommunicationLog(const std::vector<cCanFrame>& frames, bool sent);
    // Logs the frame as sent, then puts it on the bus (the PEAK basic kind only logs). The
    // adapter's result is not passed on: a missing reply is the reading pass's business.
    void logAndWriteCanRaw(const cRuvexMcbCanFrame& frame);
    // Closes the bus; the next reading pass reopens it at once.
    void closeCanBusImpl();

    // ---- log call-back of the adapters (any thread, with or without the device mutex) ----
    // Queues the message; lockAndSendAdapterMessages sends it.
    void loggerCallBackVirtualLogMessage(unsigned int level, const std::string& text) override;
    // Sends the queued adapter messages as crate messages at their levels (takes the device
    // mutex: call without it).
    void lockAndSendAdapterMessages();

    // The reading pass: the bus device's, then the queued adapter messages are sent.
    bool canDeviceVirtualReadData(unsigned& first, unsigned& second) override;

    // ---- the emulated module -----------------------------------------------------------
    // Makes the module list one emulated module of the kind (cConnectionData::createAgent,
    // with the curve-data owner), gives it 701 = 0 (data type 7) and counts a structure and
    // a crate-value change. The count is not used. True.
    bool createAgent(vcu::vcu_agent_device_type kind, unsigned count);
    // One frame received from the bus, as the module: reads are answered by appending
    // replies (the vector is not cleared), writes and network commands change its values.
    // True for a handled request; false for every error (the error output says which), for
    // a read whose value is missing, and for short or ignored writes.
    bool canDeviceVirtualHandleAgentRequest(const cRuvexMcbCanFrame& request,
                                            std::vector<cRuvexMcbCanFrame>& replies,
                                            vcu::can_communication_error_type& error) override;
    // The log-on frames due now (at most once a second per device, each module in state 3
    // or 4 that holds a CAN address; those are then in state 4). Always false; the error
    // output is left alone.
    bool canDeviceVirtualHandleAgentRequest(std::vector<cRuvexMcbCanFrame>& replies,
                                            vcu::can_communication_error_type& error) override;

    // The reply finders: the module by `address`, replies for (replyAddress, command)
    // built in `frame` and appended. Module level: the reply of an absent value (or of a
    // missing module) is an empty reply (Ui16), value 0 (Ui32), NaN (Float) or an empty
    // text (strings; the multi-frame string sends nothing); true when the value is held.
    bool findAndCreateAgentReplyMcbUi16(unsigned char address, deviceProperty::property_type type,
                                        std::vector<cRuvexMcbCanFrame>& replies,
                                        cRuvexMcbCanFrame& frame, int replyAddress,
                                        unsigned short command);
    bool findAndCreateAgentReplyMcbUi32(unsigned char address, deviceProperty::property_type type,
                                        std::vector<cRuvexMcbCanFrame>& replies,
                                        cRuvexMcbCanFrame& frame, int replyAddress,
                                        unsigned short command);
    bool findAndCreateAgentReplyMcbFloat(unsigned char address, deviceProperty::property_type type,
                                         std::vector<cRuvexMcbCanFrame>& replies,
                                         cRuvexMcbCanFrame& frame, int replyAddress,
                                         unsigned short command);
    bool findAndCreateAgentReplyMcbString(unsigned char address, deviceProperty::property_type type,
                                          std::vector<cRuvexMcbCanFrame>& replies,
                                          cRuvexMcbCanFrame& frame, int replyAddress,
                                          unsigned short command);
    bool findAndCreateAgentReplyMcsString(unsigned char address, deviceProperty::property_type type,
                                          std::vector<cRuvexMcbCanFrame>& replies,
                                          cRuvexMcbCanFrame& frame, int replyAddress,
                                          unsigned short command);
    bool findAndCreateAgentReplyMcbMultiFrameString(unsigned char address,
                                                    deviceProperty::property_type type,
                                                    std::vector<cRuvexMcbCanFrame>& replies,
                                                    cRuvexMcbCanFrame& frame, int replyAddress,
                                                    unsigned short command);
    // Channel and selected-channel levels: nothing and false without the module, else the
    // module collection's createChannelAgentReply... / createMultiChannelAgentReply....
    bool findAndCreateChannelAgentReplyMcbUi16(unsigned char address, unsigned char channel,
                                               deviceProperty::property_type type,
                                               std::vector<cRuvexMcbCanFrame>& replies,
                                               cRuvexMcbCanFrame& frame, int replyAddress,
                                               unsigned short command);
    bool findAndCreateChannelAgentReplyMcbUi8(unsigned char address, unsigned char channel,
                                              deviceProperty::property_type type,
                                              std::vector<cRuvexMcbCanFrame>& replies,
                                              cRuvexMcbCanFrame& frame, int replyAddress,
                                              unsigned short command);
    bool findAndCreateChannelAgentReplyMcbFloat(unsigned char address, unsigned char channel,
                                                deviceProperty::property_type type,
                                                std::vector<cRuvexMcbCanFrame>& replies,
                                                cRuvexMcbCanFrame& frame, int replyAddress,
                                                unsigned short command);
    bool findAndCreateChannelAgentReplyMcbFloatUi8(unsigned char address, unsigned char channel,
                                                   deviceProperty::property_type type,
                                                   std::vector<cRuvexMcbCanFrame>& replies,
                                                   cRuvexMcbCanFrame& frame, int replyAddress,
                                                   unsigned short command);
    bool findAndCreateMultiChannelAgentReplyMcbUi16(unsigned char address, uint64_t mask,
                                                    deviceProperty::property_type type,
                                                    std::vector<cRuvexMcbCanFrame>& replies,
                                                    cRuvexMcbCanFrame& frame, int replyAddress,
                                                    unsigned short command);
    bool findAndCreateMultiChannelAgentReplyMcbUi8(unsigned char address, uint64_t mask,
                                                   deviceProperty::property_type type,
                                                   std::vector<cRuvexMcbCanFrame>& replies,
                                                   cRuvexMcbCanFrame& frame, int replyAddress,
                                                   unsigned short command);
    bool findAndCreateMultiChannelAgentReplyMcbFloat(unsigned char address, uint64_t mask,
                                                     deviceProperty::property_type type,
                                                     std::vector<cRuvexMcbCanFrame>& replies,
                                                     cRuvexMcbCanFrame& frame, int replyAddress,
                                                     unsigned short command);
    bool findAndCreateMultiChannelAgentReplyMcbFloatUi8(unsigned char address, uint64_t mask,
                                                        deviceProperty::property_type type,
                                                        std::vector<cRuvexMcbCanFrame>& replies,
                                                        cRuvexMcbCanFrame& frame, int replyAddress,
                                                        unsigned short command);

    // ---- time ----------------------------------------------------------------------------
    // Null restores the default clock. Only while no thread of the device runs.
    void setTimeSource(timeSource source);
    uint64_t getTimeMs() const;

    cConnectionData connectionData;
    // The last reconnection attempt (milliseconds); 0: the next pass may reopen at once.
    uint64_t lastReconnectionAttemptMs = 0;
    // The agent's last log-on call that passed the one-second spacing; one per device, so
    // that several agents on one bus kind each log on.
    uint64_t agentLogOnCallMs = 0;

private:
    timeSource clock;
    ruvexMcbDevice::cAdapterMessageQueue adapterMessages;
};

extern template class cRuvexMcbDevice<cSocketCanBusDevice>;
extern template class cRuvexMcbDevice<cNetworkCanBusDevice>;
extern template class cRuvexMcbDevice<cSerialCanBusDevice>;
extern template class cRuvexMcbDevice<cPeakUsbCanBusDevice>;
extern template class cRuvexMcbDevice<cPeakBasicCanBusDevice>;

}  // namespace qv3
