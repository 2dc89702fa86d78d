// qv3::cDevice: the base of every instrument connection of the control application (SNMP
// crates, serial modules, SCPI transports, CAN bus devices, plain placeholders). Device
// layer: the GUI reaches a device only through this class, and a device reaches the GUI
// only through its cVcuVirtual call-back.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/threads/qv_mutex.h"
#include "control/records/curve_definition.h"
#include "control/records/data_tree_options.h"
#include "control/records/device_flags.h"
#include "control/core/device_interface_type.h"
#include "control/records/device_menu_entry.h"
#include "control/records/device_menu_options.h"
#include "control/records/device_property.h"
#include "control/records/device_property_types.h"
#include "control/transports/ip_address.h"
#include "control/records/vcu_agent_slot_type.h"
#include "control/records/write_data_options.h"

class cVcuAction;
class cVcuVirtual;
// Net-SNMP's variable binding; only the sources that fill or print one include its headers.
struct variable_list;

namespace qv3
{

class cQvWpDataSection;
class cSnmpPdu;  // an SNMP request under construction (the SNMP crate driver's)
class cVcuCurveData;

// Locks: every device has one non-recursive mutex (deviceMutex). Operations ending in
// `Locked` expect it held, those beginning with `lockAnd` take it, `tryLockAnd` gives up
// when it is busy. It guards the flags and counters below and, in the drivers, the module
// data and the write queue. Messages to the GUI are sent while it is held, so receivers
// only queue them (cVcuVirtual). The name look-ups ask the driver, which takes it: call
// them without holding it.
//
// Threads: a driver that owns a thread (a second base cQvThread) stops it by setting its
// stop flag under the device mutex and calling requestThreadStop(); every blocking call of
// a pass is bounded, so the run ends soon after. deviceVirtualCheckCanBeRemoved stops and
// waits with tryJoinThread (100 ms, 1000 ms for the PEAK kinds) and answers true once the
// run has ended; the destructor of the most derived class that owns the thread stops it and
// calls joinThread() before anything the run uses goes. Device code never cancels a run.
class cDevice
{
public:
    cDevice(cVcuCurveData* curveData, cVcuVirtual* callBack);
    // Copies every member but the mutex (the copy gets a fresh, unlocked one) and shares
    // the three links. The source must not be written meanwhile.
    cDevice(const cDevice& other);
    cDevice& operator=(const cDevice& other);
    // Forgets the call-back and the curve-data owner; it neither logs out nor closes the
    // live-data section (leaving the thread does that).
    virtual ~cDevice();

    // ---- virtual operations (the base versions do nothing and answer false or empty) ----
    // The minimum tree (generateMinimumTree).
    virtual bool deviceVirtualGenerateDataTree(const cDeviceProperty& item,
                                               std::vector<cDeviceProperty>& tree,
                                               const cDataTreeOptions& options);
    virtual bool deviceVirtualUpdateData(cDeviceProperty& property);
    virtual bool deviceVirtualUpdateData(std::vector<cDeviceProperty>& properties);
    // Under the device mutex: structureUpdateIndex, then crateValueUpdateIndex.
    virtual void deviceVirtualCheckForUpdates(unsigned& structureIndex, unsigned& crateValueIndex);
    virtual std::string deviceVirtualGenerateToolTip(const cDeviceProperty& item,
                                                     const cDataTreeOptions& options);
    virtual void deviceVirtualGenerateStatusFlags(const cDeviceProperty& item,
                                                  std::vector<cDeviceProperty>& flags,
                                                  const cDataTreeOptions& options);
    virtual bool deviceVirtualDefineSpreadsheetRow(const cDeviceProperty& item,
                                                   std::vector<cDeviceProperty>& row);
    // 0 here; drivers answer 1 (low-voltage outputs) or 2 (high-voltage outputs).
    virtual unsigned deviceVirtualGetHardwareType(const cDeviceProperty& item) const;
    virtual bool deviceVirtualWriteData(const cDeviceProperty& property,
                                        const device::cWriteDataOptions& options);
    virtual bool deviceVirtualWriteData(const std::vector<cDeviceProperty>& properties,
                                        const device::cWriteDataOptions& options);
    virtual bool deviceVirtualWriteDataAllModuleChannels(const cDeviceProperty& property,
                                                         const device::cWriteDataOptions& options);
    virtual bool
    deviceVirtualWriteDataAllModuleChannels(const std::vector<cDeviceProperty>& properties,
                                            const device::cWriteDataOptions& options);
    virtual bool deviceVirtualWriteDataAllCrateChannels(const cDeviceProperty& property,
                                                        const device::cWriteDataOptions& options);
    virtual bool
    deviceVirtualWriteDataAllCrateChannels(const std::vector<cDeviceProperty>& properties,
                                           const device::cWriteDataOptions& options);
    virtual bool
    deviceVirtualWriteDataAllCrateModules(const std::vector<cDeviceProperty>& properties,
                                          const device::cWriteDataOptions& options);
    virtual void
    deviceVirtualExtendDataToAllModuleChannels(const std::vector<cDeviceProperty>& request,
                                               std::vector<cDeviceProperty>& extended);
    virtual void
    deviceVirtualExtendDataToAllCrateChannels(const std::vector<cDeviceProperty>& request,
                                              std::vector<cDeviceProperty>& extended);
    virtual void
    deviceVirtualExtendDataToAllCrateModules(const std::vector<cDeviceProperty>& request,
                                             std::vector<cDeviceProperty>& extended);
    virtual void deviceVirtualGetEnumValues(deviceProperty::property_type type,
                                            std::vector<std::string>& texts,
                                            std::vector<bool>& flags);
    // Calls the first form with the property's type.
    virtual void deviceVirtualGetEnumValues(const cDeviceProperty& property,
                                            std::vector<std::string>& texts,
                                            std::vector<bool>& flags);
    // The SNMP hooks of the SNMP manager and the worker queue.
    virtual bool deviceVirtualWriteSnmpData(variable_list* bindings, unsigned& number,
                                            std::string& text);
    virtual void
    deviceVirtualGenerateLogMessagesAfterWritingSnmp(const std::vector<cDeviceProperty>& properties,
                                                     bool flag);
    virtual void deviceVirtualGetUpdateInformationFailedSnmp(unsigned number,
                                                             const std::string& text);
    virtual bool deviceVirtualGetUpdateInformationSnmp(bool flag, unsigned& first, unsigned& second,
                                                       std::string& text);
    virtual bool deviceVirtualAppendPropertyForSnmpWriteOperation(cSnmpPdu& pdu,
                                                                  const cDeviceProperty& property);
    // Starts the driver's thread or polling; the base refuses (false).
    virtual bool deviceVirtualStartReadingOfData();
    // Asks the reading to stop, without waiting.
    virtual bool deviceVirtualStopReadingOfData();
    // True when the device may be destroyed: no thread of it runs any more. A driver with
    // a thread that still runs stops it, waits a bounded time (tryJoinThread) and answers
    // whether it ended. The base device has no thread: true.
    virtual bool deviceVirtualCheckCanBeRemoved();
    virtual void deviceVirtualLogOut();
    virtual bool deviceVirtualGetDeviceFlags(const cDeviceProperty& item,
                                             device::cDeviceFlags& flags);
    virtual bool deviceVirtualGetDeviceMenu(const cDeviceProperty& item,
                                            device::cDeviceMenuEntry& menu,
                                            const device::cDeviceMenuOptions& options);
    virtual void deviceVirtualGetAssociatedCurves(const cDeviceProperty& item,
                                                  std::vector<vcu::cCurveDefinition>& curves);
    virtual void deviceVirtualUpdateTimerEvent();
    virtual void deviceVirtualConnectionError();
    virtual unsigned deviceVirtualGetCrateStatus();
    virtual std::string deviceVirtualGetCrateName();
    virtual unsigned deviceVirtualGetChannelStatus();

    // ---- flags and counters (see the lock rules above) -------------------------------
    // Reading protocol: clearing the reading flag while no write is pending marks the
    // data as read back. Writing protocol: setting the writing flag marks it not read back.
    void lockAndSetFlagReadingData(bool flag);
    void setFlagReadingDataLocked(bool flag);
    bool lockAndGetFlagReadingData();
    // The device answers (its last request or reading was answered).
    bool lockAndGetFlagConnected();
    bool getFlagReadingDataLocked() const;
    void lockAndSetFlagWritingData(bool flag);
    void setFlagWritingDataLocked(bool flag);
    bool lockAndGetFlagDataHasBeenReadBack();
    void setFlagCycleIsCompleteLocked(bool flag);
    void deviceVirtualSetFlagCycleIsComplete(bool flag);
    bool deviceVirtualGetFlagCycleIsComplete();
    void lockAndSetFlagVetoClosingOfDevice(bool flag);
    bool lockAndGetFlagVetoClosingOfDevice();
    void setFlagOptionScpiIsAvailable(bool flag) { flagOptionScpiIsAvailable = flag; }
    bool getFlagOptionScpiIsAvailable() const { return flagOptionScpiIsAvailable; }
    unsigned getStructureUpdateIndex();
    unsigned getCrateValueUpdateIndex();

    // ---- leaving the device thread ---------------------------------------------------
    // Logs out (deviceVirtualLogOut), closes the live-data section and forgets the
    // section, the curve-data owner and the call-back: the device sends nothing after.
    void leaveThreadLocked();
    void lockAndLeaveThread();

    // ---- names and texts -------------------------------------------------------------
    // The names the driver answers for property types 29, 101 and 100. Call without the
    // device mutex.
    std::string getDeviceName();
    std::string getSlotName(unsigned module);
    std::string getChannelName(unsigned module, unsigned channel);
    // The device name (crate other than -1), the slot name (module below 100000) and the
    // channel name (channel below 100000), the non-empty ones joined by " | ".
    std::string generateDevicePrefix(unsigned crate, unsigned module, unsigned channel);
    // The status text; "Connecting" while not connected.
    std::string getDeviceStatusAsString() const;
    static std::string getDeviceStatusAsString(deviceProperty::device_status_type status);
    // A number, an optional scale letter (f p n u m k) and a unit letter: "1.5kV". The unit
    // is the last character even when the result is false; the number is read with
    // cQvString::toDouble ("." as decimal mark, nothing around it).
    bool toSomething(const std::string& text, double& value, char& unit) const;
    // toSomething with the unit 'V'/'v' (volts) or 'A'/'a' (amperes). A text with another
    // unit is false but leaves its value in the out-argument.
    bool toVoltage(const std::string& text, double& volts) const;
    bool toAmperage(const std::string& text, double& amperes) const;

    // ---- connection settings (only while no thread of the device runs) ---------------
    // Interface type 10, status 0, address, ports and community cleared, identified flag
    // clear, counters 1 and 0.
    // Port name, id, links, flags and lists stay.
    void clear();
    // Parses scheme "://" address ":" port into a network SCPI connection (type 71). A text
    // that does not parse leaves the address as far as it was parsed and the port 0.
    void initForNetworkScpi(const std::string& text);
    // Both SNMP (11 to 17) with the same address text and port, or both serial lines with
    // the same port name. Other families never correspond.
    bool checkCorresponds(const cDevice& other) const;
    // The address text, ":" and the port; empty when there is no address text.
    std::string getIpAddressAndPortAsString() const;
    // For the device item (type 29) with switch 10 of the options: appends the crate
    // information and a "Connection" row with the shown connection text; true. Otherwise
    // false and the tree unchanged. The tree is not emptied first.
    bool generateMinimumTree(const cDeviceProperty& item, std::vector<cDeviceProperty>& tree,
                             const cDataTreeOptions& options);

    // ---- interface types (static forms take a number, member forms interfaceType) ----
    static bool checkIsSnmpInterface(unsigned type);
    static bool checkIsSerialInterface(unsigned type);
    static bool checkIsSerialSnmpInterface(unsigned type);
    static bool checkIsSerialNetworkInterface(unsigned type);
    static bool checkIsCanInterface(unsigned type);
    static bool checkIsSocketCanInterface(unsigned type);
    static bool checkIsNetworkCanInterface(unsigned type);
    static bool checkIsSerialCanInterface(unsigned type);
    static bool checkIsUsbCanInterface(unsigned type);
    static bool checkIsPeakBasicCanInterface(unsigned type);
    static bool checkIsKx4Interface(unsigned type);
    static bool checkIsKs2Interface(unsigned type);
    static bool checkIsKr2Interface(unsigned type);
    static bool checkIsInterfaceAvoidingTimeout(unsigned type);
    // The serial line echoes every byte sent.
    static bool checkRequiresMirroredCommunication(unsigned type);
    static bool checkSetVoltageSupportsFloat(unsigned type);
    bool checkIsSnmpInterface() const { return checkIsSnmpInterface(interfaceType); }
    bool checkIsSerialInterface() const { return checkIsSerialInterface(interfaceType); }
    bool checkIsSerialSnmpInterface() const { return checkIsSerialSnmpInterface(interfaceType); }
    bool checkIsSerialNetworkInterface() const
    {
        return checkIsSerialNetworkInterface(interfaceType);
    }
    bool checkIsCanInterface() const { return checkIsCanInterface(interfaceType); }
    bool checkIsSocketCanInterface() const { return checkIsSocketCanInterface(interfaceType); }
    bool checkIsNetworkCanInterface() const { return checkIsNetworkCanInterface(interfaceType); }
    bool checkIsSerialCanInterface() const { return checkIsSerialCanInterface(interfaceType); }
    bool checkIsUsbCanInterface() const { return checkIsUsbCanInterface(interfaceType); }
    bool checkIsPeakBasicCanInterface() const
    {
        return checkIsPeakBasicCanInterface(interfaceType);
    }
    bool checkIsKx4Interface() const { return checkIsKx4Interface(interfaceType); }
    bool checkIsKs2Interface() const { return checkIsKs2Interface(interfaceType); }
    bool checkIsKr2Interface() const { return checkIsKr2Interface(interfaceType); }
    bool checkIsInterfaceAvoidingTimeout() const
    {
        return checkIsInterfaceAvoidingTimeout(interfaceType);
    }
    bool checkRequiresMirroredCommunication() const
    {
        return checkRequiresMirroredCommunication(interfaceType);
    }
    bool checkSetVoltageSupportsFloat() const
    {
        return checkSetVoltageSupportsFloat(interfaceType);
    }

    // CAN bit rate in bit/s: 125000 for 308, 309, 315, 316, 318, 319; 250000 for any other.
    static unsigned getCanBusBaudRate(unsigned type);
    unsigned getCanBusBaudRate() const { return getCanBusBaudRate(interfaceType); }
    // Switches a CAN adapter number to its twin at 125000 bit/s, or at 250000 for any
    // other value; numbers without a twin stay.
    void setCanBusBaudRate(unsigned bitRate);

    // The family display text ("Ruvex KX4", ...); empty for most numbers.
    static std::string getInterfaceTypeAsString(unsigned type);
    std::string getInterfaceTypeAsString() const { return getInterfaceTypeAsString(interfaceType); }

    // The connection text ("snmp://" address ":" port ":" community, "serial:" port name,
    // ...), parsed back by device discovery; it holds the SNMP community, so it is never
    // shown or logged. Empty for numbers without a connection form.
    std::string getConnectionAsString() const;
    // The same for showing and logging: the SNMP form ends after the port.
    std::string getConnectionAsShownString() const;
    // The grammar of both, for a device or a saved record.
    static std::string formatConnectionText(unsigned type, const std::string& address,
                                            unsigned port, unsigned secondPort,
                                            const std::string& community,
                                            const std::string& portName, bool shown);

    // ---- messages to the GUI (cVcuAction through callBack, request number 0) ---------
    // Severity 0 to 6 on the logger scale (1 information ... 6 debug); above 6 nothing is
    // sent. Nothing is sent either once the device has left its thread (no call-back).
    void logCommonMessageLocked(unsigned severity, const std::string& text);
    void statusCommonMessageLocked(unsigned severity, const std::string& text);
    void logCrateMessageLocked(unsigned severity, const std::string& text);
    void logModuleMessageLocked(unsigned module, unsigned severity, const std::string& text);
    void logChannelMessageLocked(unsigned module, unsigned channel, unsigned severity,
                                 const std::string& text);
    void statusCrateMessageLocked(unsigned severity, const std::string& text);
    void statusModuleMessageLocked(unsigned module, unsigned severity, const std::string& text);
    void statusChannelMessageLocked(unsigned module, unsigned channel, unsigned severity,
                                    const std::string& text);
    void clearCrateMessagesLocked();
    void clearModuleMessagesLocked(unsigned module);
    void clearChannelMessagesLocked(unsigned module, unsigned channel);
    void lockAndLogCrateMessage(unsigned severity, const std::string& text);
    void lockAndLogModuleMessage(unsigned module, unsigned severity, const std::string& text);
    void lockAndLogChannelMessage(unsigned module, unsigned channel, unsigned severity,
                                  const std::string& text);
    // Nothing is sent when the mutex is busy.
    void tryLockAndLogCrateMessage(unsigned severity, const std::string& text);
    void tryLockAndLogModuleMessage(unsigned module, unsigned severity, const std::string& text);
    void tryLockAndLogChannelMessage(unsigned module, unsigned channel, unsigned severity,
                                     const std::string& text);
    // One channel message for each channel 0 to channelCount - 1 of the module.
    void logAllChannelMessageLocked(unsigned channelCount, unsigned module, int severity,
                                    const std::string& text);
    void lockAndLogAllChannelMessage(unsigned channelCount, unsigned module, int severity,
                                     const std::string& text);
    void tryLockAndLogAllChannelMessage(unsigned channelCount, unsigned module, int severity,
                                        const std::string& text);
    // Sends a prepared action through the call-back (when there is one).
    void callbackFromThreadLocked(cVcuAction& action);
    // 2 for the error statuses (1, 6, 7, 11, 12, 15 to 20, 24, 30), 1 for the others.
    static unsigned getSeverityForStatusMessage(deviceProperty::device_status_type status);

    // ---- communication log (any thread; nothing without a curve-data owner) ----------
    // One line: the prefix (the device name for the first form), " writing " or
    // " reading ", and the message with carriage returns and line feeds written as \r
    // and \n. Returns before building anything while no log file is open.
    void writeMessageToCommunicationLog(const std::string& message, bool writing);
    void writeMessageToCommunicationLog(const std::string& message, bool writing,
                                        const std::string& prefix);
    // One SNMP binding: its identifier, " (", the property's long name, ") " and the
    // value by its ASN.1 type. Nothing for a null binding.
    void writeMessageToCommunicationLog(const variable_list* binding, bool writing,
                                        const std::string& prefix, const cDeviceProperty& property);
    // Fills the binding's type and value from the property through Net-SNMP's setters.
    // False, the binding unchanged, when the property has no SNMP form or a list built
    // from its text does not fit (more than 40 bytes, more than 128 sub-identifiers).
    bool convertProperty(variable_list* binding, const cDeviceProperty& property,
                         bool bitsAsBitString) const;
    // Names the binding `baseOid` followed by the property's identifier suffix, then the
    // first form. False, the binding unchanged, for a name of more than 128 sub-identifiers.
    bool convertProperty(variable_list* binding, const cDeviceProperty& property,
                         const std::vector<unsigned>& baseOid, bool bitsAsBitString) const;
    // ".1.3.6": a dot before every sub-identifier; empty for an empty list.
    std::string convertOidToString(const std::vector<unsigned>& oid) const;

    // ---- members ---------------------------------------------------------------------
    cQvMutex deviceMutex;
    unsigned deviceId = 0;  // given by the device list; device id of every property of it
    std::vector<vcu::vcu_agent_slot_type> agentSlotTypes;  // slots of an emulated crate
    cVcuVirtual* callBack;                                 // null after the device thread has left
    cVcuCurveData* curveData;                              // null after the device thread has left
    cQvWpDataSection* dataSection = nullptr;               // the driver's live-data section
    bool flagOptionScpiIsAvailable = true;
    // Also changed by the device's own thread (module log-on, bit-rate change) while
    // other threads read it, hence atomic.
    std::atomic<unsigned> interfaceType{vcu::interface_none};
    deviceProperty::device_status_type deviceStatus = deviceProperty::status_undefined;
    cIpAddress ipAddress;
    unsigned port = 0;
    unsigned secondPort = 0;
    std::string community;  // SNMP community: kept for SNMP, never shown or logged
    std::string portName;
    // Guarded by deviceMutex:
    unsigned structureUpdateIndex = 1;
    unsigned crateValueUpdateIndex = 0;
    bool flagConnected = false;
    // The SNMP manager reported that the device stopped answering; cleared (and reported)
    // by its next answer, so that a silent device is reported once, not once per request.
    // Not copied: a copy reports to its own message log.
    bool flagSilenceReported = false;
    bool flagReadingData = false;
    bool flagWritingData = false;
    bool flagDataHasBeenReadBack = true;
    bool flagCycleIsComplete = true;
    uint64_t lastReplyTimeStamp = 0;  // wall-clock milliseconds of the last reply
    device::cDeviceFlags deviceFlags;
    std::vector<cDeviceProperty> crateInformation;
    bool flagVetoClosingOfDevice = false;
    // The device answered and its data are known (set by readers and by the scanners on
    // every device they hand over).
    bool flagIdentified = false;

private:
    void sendMessageLocked(uint32_t code, std::initializer_list<uint32_t> integers,
                           const std::string* text);
    void writeLogLine(const std::string& message, bool writing, const std::string& prefix);
};

}  // namespace qv3
