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

#include "base/logging/qv_logger_call_back.h"
#include "control/drivers/can/can_bus_device.h"
#include "control/transports/can_communication_error_type.h"
#include "control/records/connection_data.h"
#include "control/transports/mcb_can_frame.h"
#include "control/drivers/can/mcb_commands.h"
#include "control/records/vcu_agent_device_type.h"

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

// Registers the five drivers with the device list (300/304, 305/306, 307 to 311, 312 to
// 316, 317 to 321: a device saved before its modules logged on gets its kind's driver).
void registerDeviceFactories(cVcuMainData& list);

// Frames seen before in the vector (same identifier, length and data) are removed; the
// first copy of each stays where it was. The vector is left untouched without duplicates.
void removeDuplicatedFrames(std::vector<cCanFrame>& frames);

// Where the reading pass stands with the bus, for the messages logged on a change.
enum link_state : unsigned
{
    link_unknown,      // not opened yet, or closed for a reconnection
    link_cannot_open,  // "can't open CAN bus" logged
    link_established,  // "CAN connection established" logged
    link_lost,         // "CAN connection lost" logged; reopened without a frame since
};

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
// Time: every time stamp (a new module's last-reply time, the agent's log-on spacing, the
// read plan, reply time-outs, the 1 s reopen and the 3 s watchdog of the reading pass, the
// listening time of the module-type detection) comes from the device's time source,
// milliseconds since the epoch (qv3::get_time_stamp_ms_precision unless a test sets
// another).
//
// The reading pass (canDeviceVirtualReadData, mcb_device_reading_impl.h) holds the device
// mutex only to decode what it read and to decide what to send; the frames it decides on
// (and those of the commands called meanwhile) are kept and put on the bus after it has
// released the mutex, and the bus is opened and closed without it. So a slow adapter never
// keeps the GUI waiting for the mutex. Values of the device change only under the mutex.
template <class Bus>
class cRuvexMcbDevice : public Bus, public cQvLoggerCallBack, protected mcbCommands::cCommandSink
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
    // adapter's result is not passed on: a missing reply is the reading pass's business;
    // refusals of an open bus are counted in a row (adapterFailureCount).
    void logAndWriteCanRaw(const cRuvexMcbCanFrame& frame);
    // Closes the bus; the next reading pass reopens it at once.
    void closeCanBusImpl();

    // ---- log call-back of the adapters (any thread, with or without the device mutex) ----
    // Queues the message; lockAndSendAdapterMessages sends it.
    void loggerCallBackVirtualLogMessage(unsigned int level, const std::string& text) override;
    // Sends the queued adapter messages as crate messages at their levels (takes the device
    // mutex: call without it).
    void lockAndSendAdapterMessages();

    // ---- the reading pass (reading thread, without the device mutex) --------------------
    // 1. A closed bus is reopened, at most once per second (at once after closeCanBusImpl):
    //    success sets status 8 and the connected flag, resets the line and every module's
    //    request bookkeeping (the modules wait for their new log-on: 701 = 3), counts a
    //    change of structure and values and logs "CAN connection established" (level 1;
    //    after a lost connection the flag and the message wait for the first frame);
    //    failure logs "can't open CAN bus" (level 2) once and ends the pass. A bus opened
    //    before the run started is started the same way by the run's first pass.
    // 2. The frames of one adapter read go to the communication log and are decoded
    //    (updateDeviceDataLocked).
    // 3. 3000 ms without a frame on the open bus, or five writes in a row refused by the
    //    adapter: "CAN connection lost" (level 2) once, the connected flag cleared, the
    //    modules' states logged, and the bus closed at the end of the pass.
    // 4. Requests without replies past the time-out are given up; the queued writes are
    //    turned into frames and the idle modules polled (mcb_reading_pass.h).
    // 5. A queued 145 (not while the effective status is 8) or 146: the modules are logged
    //    out, 146 switches the interface type to the new bit rate, the connected flag is
    //    cleared, the modules and their queued writes are forgotten, "Reconnecting" (with
    //    " with new bit rate") is logged and the bus is closed; the next pass reopens it.
    // Then the queued adapter messages are sent (lockAndSendAdapterMessages). True when
    // frames were read.
    bool canDeviceVirtualReadData(unsigned& first, unsigned& second) override;
    // Decodes one received frame into the module with its address: the reply bookkeeping,
    // a log-on (0xD8, also of an unknown module), the value; then the firmware rule when
    // the release changed and the firmware name is known, live-data curves for new
    // channels, and the status-change messages. True when a value changed. Device mutex
    // held (or a driver nobody else sees).
    bool updateDeviceDataLocked(const cRuvexMcbCanFrame& frame);

    // ---- writes from the GUI (device mutex taken; frames go out from the pass) ------------
    // Queued through the connection data; the first two count a value change when queued.
    bool deviceVirtualWriteData(const cDeviceProperty& property,
                                const device::cWriteDataOptions& options) override;
    bool deviceVirtualWriteData(const std::vector<cDeviceProperty>& properties,
                                const device::cWriteDataOptions& options) override;
    bool deviceVirtualWriteDataAllModuleChannels(const cDeviceProperty& property,
                                                 const device::cWriteDataOptions& options) override;
    bool deviceVirtualWriteDataAllModuleChannels(const std::vector<cDeviceProperty>& properties,
                                                 const device::cWriteDataOptions& options) override;
    bool deviceVirtualWriteDataAllCrateChannels(const cDeviceProperty& property,
                                                const device::cWriteDataOptions& options) override;
    bool deviceVirtualWriteDataAllCrateChannels(const std::vector<cDeviceProperty>& properties,
                                                const device::cWriteDataOptions& options) override;
    bool deviceVirtualWriteDataAllCrateModules(const std::vector<cDeviceProperty>& properties,
                                               const device::cWriteDataOptions& options) override;
    // Nothing: the connection data extends the writes itself.
    void
    deviceVirtualExtendDataToAllModuleChannels(const std::vector<cDeviceProperty>& request,
                                               std::vector<cDeviceProperty>& extended) override;
    void deviceVirtualExtendDataToAllCrateChannels(const std::vector<cDeviceProperty>& request,
                                                   std::vector<cDeviceProperty>& extended) override;

    // ---- commands (device mutex held, or a driver nobody else sees; mcb_commands.h) -------
    void sendMcbReadCommand(cDevicePropertyCollection& module, int address, unsigned short cmd);
    void sendMcbChannelReadCommand(cDevicePropertyCollection& module, int address,
                                   unsigned short cmd, unsigned char channel);
    void sendMcbMultiChannelReadCommand(cDevicePropertyCollection& module, int address,
                                        unsigned short cmd, bool& more);
    void sendMcsReadCommand(cDevicePropertyCollection& module, int address, unsigned char cmd,
                            bool option);
    void sendMcsChannelReadCommand(cDevicePropertyCollection& module, int address,
                                   unsigned char cmd, unsigned char channel, bool option);
    void sendMcsMultiChannelReadCommand(cDevicePropertyCollection& module, int address,
                                        unsigned char cmd, bool& more, bool option);
    bool setChannelMode(cDevicePropertyCollection& module, int address, unsigned moduleIndex,
                        unsigned channel, int mode);
    bool setChannelPolarity(cDevicePropertyCollection& module, int address, unsigned moduleIndex,
                            unsigned channel, int polarity);
    bool writeModuleControlFlag(cDevicePropertyCollection& module, int address, unsigned bit,
                                bool on);
    void resetCanLine();
    // Closes every live-data curve, then D8 00 to every module with a CAN address.
    void deviceVirtualLogOut() override;
    // The packed pair; 0 for a pair the form cannot hold (the three-argument form tells).
    unsigned createMcsFloats(double first, double second) const;
    bool createMcsFloats(double first, double second, unsigned& packed) const;
    void enableOrDisableItemsDependingOnFirmwareVersion(cDevicePropertyCollection& module,
                                                        const std::string& firmwareName,
                                                        double release);

    // ---- single values and crate information --------------------------------------------
    // Keeps the serial number (unsigned, data type 5, when not 0), firmware name and
    // description (when not empty) of the only module in crateInformation; empty with no
    // module or several. No lock (module-type detection).
    void defineMinimumCrateInformation();
    // Takes the device mutex; updateDataImpl, then the unit from the type.
    bool deviceVirtualUpdateData(cDeviceProperty& request) override;
    // All requests (under one lock); true when every one was filled.
    bool deviceVirtualUpdateData(std::vector<cDeviceProperty>& requests) override;
    // Device mutex held. A module-addressed request is the connection data's; the crate
    // level answers 21, 22, 29, 100, 190, 191, 192, 701, 703, 704, 705 (false for others).
    bool updateDataImpl(cDeviceProperty& request);
    // 491 at crate level: nothing, false.
    bool updateConnectionStatusStringAndType(cDeviceProperty& request) const;

    // ---- views (device mutex taken unless named Locked; mcb_views.cpp) --------------------
    bool deviceVirtualGenerateDataTree(const cDeviceProperty& request,
                                       std::vector<cDeviceProperty>& tree,
                                       const cDataTreeOptions& options) override;
    std::string deviceVirtualGenerateToolTip(const cDeviceProperty& request,
                                             const cDataTreeOptions& options) override;
    void deviceVirtualGenerateStatusFlags(const cDeviceProperty& request,
                                          std::vector<cDeviceProperty>& flags,
                                          const cDataTreeOptions& options) override;
    // The crate's one badge: "Connecting" (30) while not connected or at status 1,
    // "Connected" (8) at status 8, otherwise "---" (33). Device mutex held.
    void generateCrateStatusFlags(const cDeviceProperty& request,
                                  std::vector<cDeviceProperty>& flags);
    bool deviceVirtualGetDeviceFlags(const cDeviceProperty& request,
                                     device::cDeviceFlags& flags) override;
    bool deviceVirtualGetDeviceMenu(const cDeviceProperty& request, device::cDeviceMenuEntry& menu,
                                    const device::cDeviceMenuOptions& options) override;
    using Bus::deviceVirtualGetEnumValues;
    void deviceVirtualGetEnumValues(const cDeviceProperty& property,
                                    std::vector<std::string>& texts,
                                    std::vector<bool>& flags) override;
    bool deviceVirtualDefineSpreadsheetRow(const cDeviceProperty& request,
                                           std::vector<cDeviceProperty>& row) override;
    void deviceVirtualGetAssociatedCurves(const cDeviceProperty& request,
                                          std::vector<vcu::cCurveDefinition>& curves) override;
    // 2 (high-voltage hardware) for every item; no lock.
    unsigned deviceVirtualGetHardwareType(const cDeviceProperty& request) const override;
    void deviceVirtualUpdateTimerEvent() override {}
    // False without a curve-data owner; device mutex held.
    bool createCurvesLocked(unsigned moduleIndex, cDevicePropertyCollection& module);
    // Status-change messages of a module or channel (mutex held), and of a module taking
    // the mutex (call without it).
    void generateLogMessageForModuleStatusChangeLocked(unsigned moduleIndex);
    void generateLogMessageForModuleStatusChange(unsigned moduleIndex);
    void generateLogMessageForChannelStatusChange(unsigned moduleIndex, unsigned channel);

    // ---- module-type detection (a driver of the scanner's own, no lock) -------------------
    // Opens the bus (the port form: SocketCAN by interface name, the serial and PEAK kinds
    // with the bit rate of `type`; the network kind answers 10 at once), runs
    // getModuleTypeImpl, closes the bus and keeps the crate information of a found module.
    // 10 when the bus does not open or nobody logged on.
    vcu::device_interface_type getModuleType(vcu::device_interface_type type);
    vcu::device_interface_type getModuleType(std::string port, vcu::device_interface_type type);
    // Resets the line, listens 1000 ms (2000 ms on a serial adapter) decoding what arrives
    // and asking every idle two-byte module for its serial number, firmware name, release
    // and description in turn, logs everything out; 10 without modules, else the type
    // after log-on.
    vcu::device_interface_type getModuleTypeImpl(vcu::device_interface_type type);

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
    // Reading pass state (the reading thread's; the link state under the device mutex):
    // the last frame received (milliseconds), the adapter's refusals in a row, the link
    // state.
    uint64_t lastFrameTimeMs = 0;
    unsigned adapterFailureCount = 0;
    // How long the last pass held the device mutex to decode, write and poll
    // (nanoseconds, steady clock; for measurements).
    uint64_t lastPassLockHoldNs = 0;
    ruvexMcbDevice::link_state linkState = ruvexMcbDevice::link_unknown;  // device mutex
    // The agent's last log-on call that passed the one-second spacing; one per device, so
    // that several agents on one bus kind each log on.
    uint64_t agentLogOnCallMs = 0;

protected:
    // ---- the command sink (device mutex held) --------------------------------------------
    void commandSinkSendFrame(const cRuvexMcbCanFrame& frame) override;
    uint64_t commandSinkGetTimeMs() const override { return getTimeMs(); }
    void commandSinkLogCrateMessage(unsigned severity, const std::string& text) override;
    void commandSinkLogModuleMessage(unsigned module, unsigned severity,
                                     const std::string& text) override;
    void commandSinkLogChannelMessage(unsigned module, unsigned channel, unsigned severity,
                                      const std::string& text) override;
    void commandSinkCreateCurves(unsigned moduleIndex, cDevicePropertyCollection& module) override;

private:
    // The pass without the adapter messages; `runStarts` for the first pass of a run.
    bool runReadingPass(bool runStarts);
    // Reopens a closed bus (step 1); false when it stays closed.
    bool reopenCanBus(uint64_t nowMs);
    // The rest of step 1 for an open bus.
    void startWithOpenBus(uint64_t nowMs);
    // The connection is lost (step 3); device mutex held.
    void handleConnectionLostLocked();
    // Step 5; device mutex held.
    void reconnectLocked(bool changeBitRate, unsigned bitRate);
    // The effective status is 8.
    bool checkStatusIsOkLocked() const;
    // Puts the frames kept during a pass on the bus, in order.
    void sendKeptFrames();
    // getModuleType on the opened bus: getModuleTypeImpl, the bus closed, the crate
    // information of a found module kept.
    vcu::device_interface_type detectOnOpenBus(vcu::device_interface_type type);

    timeSource clock;
    ruvexMcbDevice::cAdapterMessageQueue adapterMessages;
    // While set (inside a pass, device mutex held) frames are kept in keptFrames.
    bool flagKeepFrames = false;
    std::vector<cRuvexMcbCanFrame> keptFrames;
};

extern template class cRuvexMcbDevice<cSocketCanBusDevice>;
extern template class cRuvexMcbDevice<cNetworkCanBusDevice>;
extern template class cRuvexMcbDevice<cSerialCanBusDevice>;
extern template class cRuvexMcbDevice<cPeakUsbCanBusDevice>;
extern template class cRuvexMcbDevice<cPeakBasicCanBusDevice>;

}  // namespace qv3
