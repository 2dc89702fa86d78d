// qv3::cRuvexKs2Device: the driver of the "Ruvex KS2" modules, multi-channel supplies
// speaking SCPI over a serial line (interface types 23 and 41): the module and channel
// records, the answer parsers, the 21-step polling plan, the write queue, the pages' rows
// and live curves, and the emulated module. Device layer, serial drivers.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "control/records/ruvex_channel.h"
#include "control/records/ruvex_module.h"
#include "control/drivers/serial/serial_device.h"
#include "control/records/vcu_agent_device_type.h"

namespace qv3
{

namespace ruvexKs2Device
{

// The family's channel record: a cRuvexChannel carrying interface type 23 (the bit
// layout of the SCPI serial modules).
class cChannel : public cRuvexChannel
{
public:
    cChannel() { interfaceType = interface_type_scpi_serial; }
};

constexpr unsigned stepCount = 21;  // query steps 0 to 18, idle steps 19 and 20
constexpr unsigned firstPollStep = 10000000;
constexpr unsigned failuresToSkip = 3;  // a counted step failing this often is skipped
// Channel counts the module may report; any other answer to ":READ:MOD:CHAN?" (a garbled
// line) leaves the records as they are.
constexpr unsigned minimumChannelCount = 1;
constexpr unsigned maximumChannelCount = 64;

// Numbers in commands, messages and the emulated module's answers: general notation with
// six significant digits ("1500", "0.0015", "1e-06", "nan"), whatever the locale.
std::string formatNumber(double value);

}  // namespace ruvexKs2Device

// Threads: the reading thread runs the passes and the exchanges without the device mutex
// and stores answers under it; the GUI thread queues writes and reads records, rows and
// curves under it (the operations without a lock of their own read only what the reading
// thread changes under the mutex, and take it). Lock order: device mutex, then the
// live-data plug-in mutex. The emulated module's request operations take no lock: their
// caller holds the device mutex when pages read the same object.
class cRuvexKs2Device : public cSerialDevice
{
public:
    // Two channel records, a fresh module record (interface type 23), no curves.
    cRuvexKs2Device(cVcuCurveData* curveData, cVcuVirtual* callBack);
    cRuvexKs2Device(const cRuvexKs2Device&) = delete;
    cRuvexKs2Device& operator=(const cRuvexKs2Device&) = delete;
    // Stops and joins the reading thread before the records go.
    ~cRuvexKs2Device() override;

    // ---- data (ruvex_ks2_device.cpp) -------------------------------------------------
    // " (@0-N-1)" for N channels from 2 on; empty for none or one.
    std::string getAllChannelString() const;
    // One channel message (without module index) per channel; takes the device mutex.
    void logAllChannelMessage(unsigned severity, const std::string& text);
    // Per poll step: skipped after 3 failures in a row; a success resets the count.
    bool checkQueryFunctionalityIsAvailable(unsigned step) const;
    void querySucceeded(unsigned step);
    void queryFailed(unsigned step);
    // Applies one property to the stored data: a channel below the count takes it, any
    // other goes to the module (whose change recomputes the device status). 143 changes
    // nothing. True when a stored value changed. Device mutex held.
    bool writeDataImpl(const cDeviceProperty& property);

    // Answer parsers: fields split and trimmed, `changed` set (never cleared) when a
    // stored value changes. Per-channel parsers need one field per channel, else false
    // and nothing changed; a field that does not convert leaves its channel alone. Device
    // mutex held, except for the two measured-value parsers, which take it.
    bool setChannelNominalVoltage(const std::vector<cQvString>& fields, bool& changed);
    bool setChannelNominalCurrent(const std::vector<cQvString>& fields, bool& changed);
    bool setChannelLimitVoltage(const std::vector<cQvString>& fields, bool& changed);
    bool setChannelLimitCurrent(const std::vector<cQvString>& fields, bool& changed);
    bool setChannelVoltage(const std::vector<cQvString>& fields, bool& changed);
    bool setChannelCurrent(const std::vector<cQvString>& fields, bool& changed);
    // Store the measured values; the points go to the live curves as one row per
    // measurement (see the polling pass), not from here.
    bool setChannelMeasuredVoltage(const std::vector<cQvString>& fields, bool& changed);
    bool setChannelMeasuredCurrent(const std::vector<cQvString>& fields, bool& changed);
    bool setChannelVctCoefficient(const std::vector<cQvString>& fields, bool& changed);
    bool setChannelTripTime(const std::vector<cQvString>& fields, bool& changed);
    bool setChannelTripAction(const std::vector<cQvString>& fields, bool& changed);
    bool setChannelInhibitAction(const std::vector<cQvString>& fields, bool& changed);
    bool setChannelStatusFlags(const std::vector<cQvString>& fields, bool& changed);
    bool setChannelControlFlags(const std::vector<cQvString>& fields, bool& changed);
    bool setChannelEventStatusFlags(const std::vector<cQvString>& fields, bool& changed);
    bool setChannelEventMask(const std::vector<cQvString>& fields, bool& changed);
    // Module answers (split at ";"): ramps in % per second (2 fields), temperature and
    // supplies (3), the four words (4; sets the device status).
    bool setModuleRamp(const std::vector<cQvString>& fields, bool& changed);
    bool setModuleTemperature(const std::vector<cQvString>& fields, bool& changed);
    bool setModuleFlags(const std::vector<cQvString>& fields, bool& changed);

    // ---- polling (ruvex_ks2_polling.cpp; the reading thread) ---------------------------
    // One exchange; true when answered. A failure is logged ("Reading from <port>
    // failed." at 3 and the command with the answer at 6) once until an exchange succeeds
    // again. The number form sets `value` only when the whole answer converts.
    bool queryRead(const std::string& command, uint64_t& value);
    bool queryRead(const std::string& command, cQvString& answer);
    // One pass: open the port, identify the module while it is not, take one queued
    // write, run one step of the plan, update the connection state. False when the pass
    // ended early (no identification, an idle step).
    bool serialDeviceVirtualReadData(unsigned& pollStep, unsigned& writeChannel) override;

    // ---- writes and timer (ruvex_ks2_writes.cpp) -------------------------------------
    // Queue owned copies for the reading thread and set the writing flag; true.
    bool deviceVirtualWriteData(const cDeviceProperty& property,
                                const device::cWriteDataOptions& options) override;
    bool deviceVirtualWriteData(const std::vector<cDeviceProperty>& properties,
                                const device::cWriteDataOptions& options) override;
    // As the vector form, with the eight per-channel types turned into their module-wide
    // counterparts (111 162, 221 154, 223 156, 246 163, 261 165, 620 164, 630 155, 631 157).
    bool deviceVirtualWriteDataAllCrateChannels(const std::vector<cDeviceProperty>& properties,
                                                const device::cWriteDataOptions& options) override;
    using cDevice::deviceVirtualWriteDataAllCrateChannels;
    // Sends one command (CR LF appended when missing) and reads its echo back; false and
    // "Writing failed." (3, for the channel) when it is not written or not echoed.
    bool write(const std::string& command, unsigned channel);
    bool deviceVirtualStartReadingOfData() override;
    // Simulated values for the live curves (nothing without a curve-data owner).
    void deviceVirtualUpdateTimerEvent() override;
    // Leaving the thread closes the live-data section: the curve links go with it.
    void deviceVirtualLogOut() override;

    // ---- presentation (ruvex_ks2_presentation.cpp; GUI thread) -----------------------
    bool deviceVirtualGenerateDataTree(const cDeviceProperty& item,
                                       std::vector<cDeviceProperty>& rows,
                                       const cDataTreeOptions& options) override;
    bool deviceVirtualUpdateData(cDeviceProperty& property) override;
    bool deviceVirtualUpdateData(std::vector<cDeviceProperty>& properties) override;
    std::string deviceVirtualGenerateToolTip(const cDeviceProperty& item,
                                             const cDataTreeOptions& options) override;
    bool deviceVirtualDefineSpreadsheetRow(const cDeviceProperty& item,
                                           std::vector<cDeviceProperty>& row) override;
    using cDevice::deviceVirtualGetEnumValues;
    void deviceVirtualGetEnumValues(deviceProperty::property_type type,
                                    std::vector<std::string>& texts,
                                    std::vector<bool>& selectable) override;
    bool deviceVirtualGetDeviceFlags(const cDeviceProperty& item,
                                     device::cDeviceFlags& flags) override;
    void deviceVirtualGetAssociatedCurves(const cDeviceProperty& item,
                                          std::vector<vcu::cCurveDefinition>& curves) override;
    // Device mutex held by the caller.
    bool generateCrateTree(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                           const cDataTreeOptions& options) const;
    bool generateAllChannelsTree(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                                 const cDataTreeOptions& options) const;
    bool generateCrateConfiguration(const cDeviceProperty& item, std::vector<cDeviceProperty>& rows,
                                    const cDataTreeOptions& options) const;
    bool generateChannelConfiguration(const cDeviceProperty& item,
                                      std::vector<cDeviceProperty>& rows,
                                      const cDataTreeOptions& options) const;
    bool updateDataImpl(cDeviceProperty& property) const;
    bool updateChannelName(cDeviceProperty& property) const;
    std::string generateChannelToolTip(const cDeviceProperty& item,
                                       const cDataTreeOptions& options) const;
    // Creates the live-data section (shared time axis) with "Vmeas<i>", "Imeas<i>" per
    // channel and "Temperature", each opened by two NaN points; nothing when the device
    // has a section already or no curve-data owner. Takes the device mutex.
    void createCurves();

    // ---- emulated module (ruvex_ks2_agent.cpp) ---------------------------------------
    // Kind 6: six channels, interface type 23; kind 7: six channels, 41; any other kind:
    // the channels as they are, 23. Identity, counters, curves, ramps.
    void createAgent(vcu::vcu_agent_device_type kind);
    // One request line of ";"-separated commands (relative ones continue the path of the
    // one before): the answers joined by ";" and CR LF, or empty; empty when a command is
    // malformed. Traces request and answer to standard output.
    void serialDeviceVirtualHandleAgentRequest(const std::string& request, std::string& answer,
                                               bool echo) override;
    // One command: false when malformed (empty answer), true otherwise (an unknown
    // command answers nothing).
    bool handleAgendRequestImpl(const std::string& command, std::string& answer);

    // ---- members (guarded by the device mutex, except the line owner's bookkeeping) ----
    std::vector<ruvexKs2Device::cChannel> channels;
    cRuvexModule module;
    std::list<cDeviceProperty> writeQueue;  // oldest first
    int32_t temperatureCurveRow = -1;
    std::vector<uint32_t> queryFailureCounts;  // by poll step (the line's owner)

private:
    // The pass's parts.
    bool identifyModule();
    void runPlanStep(unsigned step, bool& changed);
    void runMeasurementStep(bool& changed);
    void executeWrite(const cDeviceProperty& request, unsigned& pollStep);
    // Pushes one row of the shared time axis: every channel's voltage and current and the
    // module temperature (NaN where a value is missing). Device mutex held.
    void pushMeasurementRowLocked(double time, const std::vector<double>& volts,
                                  const std::vector<double>& amperes);
    // The measured-value parsers' work; `readings` gets one value per channel (NaN where
    // a field does not convert). Device mutex held.
    bool storeMeasuredLocked(const std::vector<cQvString>& fields, bool voltage, bool& changed,
                             std::vector<double>& readings);
    void logReadFailure(const std::string& command, const std::string& answer);
    // Agent helpers.
    void deriveChannelRamps(bool& changed);

    bool flagIdentificationFailed = false;  // logged once until the next success
    bool flagReadFailureLogged = false;     // logged once until the next success
};

}  // namespace qv3
