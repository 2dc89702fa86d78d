// qv3::cBrantelKt24Device: the driver of the bipolar high-voltage amplifier on a serial
// line (interface type 151, "Brantel KT24U"), with its nine-step polling plan, its write
// queue, its presentation to the pages and its emulated amplifier. Device layer.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "control/drivers/serial/serial_device.h"
#include "control/records/vcu_agent_device_type.h"

namespace qv3
{

namespace amplifierKt24
{

constexpr unsigned valueCount = 15;
constexpr unsigned stepCount = 9;

// Indexes of measuredValues (and of the live curves, in this order).
enum value_index : unsigned
{
    value_hv_plus_voltage = 0,        // V
    value_hv_minus_voltage = 1,       // V
    value_hv_plus_current = 2,        // A
    value_hv_minus_current = 3,       // A
    value_dcdc_voltage = 4,           // V
    value_5v_supply = 5,              // V
    value_plus_15v_supply = 6,        // V
    value_minus_15v_supply = 7,       // V
    value_analog_setpoint = 8,        // V
    value_digital_setpoint = 9,       // V; no command reads it
    value_temperature_hv_plus = 10,   // degrees Celsius
    value_temperature_hv_minus = 11,  // degrees Celsius
    value_temperature_dcdc = 12,      // degrees Celsius
    value_output_voltage = 13,        // V
    value_output_current = 14,        // A
};

// The name of the live curve of a value and its curve class (property type 214, 216, 70).
const char* getCurveName(unsigned index);
deviceProperty::property_type getCurveClass(unsigned index);

// The device status the status word stands for: bit 0 16, bits 1 or 2 30, bit 3 15, bits
// 11 or 12 16, bit 7 3, otherwise 2 (only the low 32 bits are looked at).
deviceProperty::device_status_type computeStatusFromWord(uint64_t word);

}  // namespace amplifierKt24

// Threads: the reading thread runs the passes and exchanges without the device mutex and
// stores every reading under it; the GUI thread queues writes and reads values, rows and
// flags under it (operations ending in Locked or Impl, generate... and computeModuleStatus
// expect it held). Lock order: device mutex, then the live-data plug-in mutex.
class cBrantelKt24Device : public cSerialDevice
{
public:
    cBrantelKt24Device(cVcuCurveData* curveData, cVcuVirtual* callBack);
    cBrantelKt24Device(const cBrantelKt24Device&) = delete;
    cBrantelKt24Device& operator=(const cBrantelKt24Device&) = delete;
    // Stops and joins the reading thread before the members go.
    ~cBrantelKt24Device() override;

    // Status, inputs and outputs 0, readings NaN, no curves.
    void clearValues();

    // ---- protocol (reading thread, no device mutex) ----------------------------------
    // Sends the command and splits the payload at ";" into trimmed fields; on a failed
    // exchange logs "Reading from <port> failed." (3) and the command with the answer (6).
    bool queryRead(const std::string& command, std::vector<cQvString>& fields);
    // The whole payload as an unsigned integer (decimal or "#" hexadecimal) or a real;
    // one that is not is a failed exchange, logged as above, the value unchanged.
    bool queryRead(const std::string& command, uint64_t& value);
    bool queryRead(const std::string& command, double& value);
    // Sends a switching command; false and "Writing failed." (3, channel -1/-1) when it
    // is not acknowledged.
    bool write(const std::string& command);
    // Per-step failure bookkeeping; the plan runs every step in every cycle.
    void queryFailed(unsigned step);
    void querySucceeded(unsigned step);
    bool checkQueryFunctionalityIsAvailable(unsigned step) const;

    // ---- polling and writes ----------------------------------------------------------
    // One pass: open the port, identify the amplifier while it is not, carry out one
    // queued write, run one step of the plan, update the connection state.
    bool serialDeviceVirtualReadData(unsigned& step, unsigned& second) override;
    // Queue owned copies for the reading thread and set the writing flag; true.
    bool deviceVirtualWriteData(const cDeviceProperty& property,
                                const device::cWriteDataOptions& options) override;
    bool deviceVirtualWriteData(const std::vector<cDeviceProperty>& properties,
                                const device::cWriteDataOptions& options) override;
    // As the vector form, with channel types turned into their all-channels counterparts.
    bool deviceVirtualWriteDataAllCrateChannels(const std::vector<cDeviceProperty>& properties,
                                                const device::cWriteDataOptions& options) override;
    using cDevice::deviceVirtualWriteDataAllCrateChannels;
    bool deviceVirtualStartReadingOfData() override;
    void deviceVirtualUpdateTimerEvent() override {}
    bool writeDataImpl(const cDeviceProperty& /*property*/) { return false; }

    // ---- presentation (GUI thread) ---------------------------------------------------
    bool deviceVirtualGenerateDataTree(const cDeviceProperty& request,
                                       std::vector<cDeviceProperty>& rows,
                                       const cDataTreeOptions& options) override;
    bool deviceVirtualUpdateData(cDeviceProperty& property) override;
    bool deviceVirtualUpdateData(std::vector<cDeviceProperty>& properties) override;
    std::string deviceVirtualGenerateToolTip(const cDeviceProperty& item,
                                             const cDataTreeOptions& options) override;
    void deviceVirtualGenerateStatusFlags(const cDeviceProperty& item,
                                          std::vector<cDeviceProperty>& flags,
                                          const cDataTreeOptions& options) override;
    bool deviceVirtualDefineSpreadsheetRow(const cDeviceProperty& item,
                                           std::vector<cDeviceProperty>& row) override;
    using cDevice::deviceVirtualGetEnumValues;
    void deviceVirtualGetEnumValues(deviceProperty::property_type type,
                                    std::vector<std::string>& texts,
                                    std::vector<bool>& enabled) override;
    bool deviceVirtualGetDeviceFlags(const cDeviceProperty& item,
                                     device::cDeviceFlags& flags) override;
    bool deviceVirtualGetDeviceMenu(const cDeviceProperty& item, device::cDeviceMenuEntry& menu,
                                    const device::cDeviceMenuOptions& options) override;
    void deviceVirtualGetAssociatedCurves(const cDeviceProperty& item,
                                          std::vector<vcu::cCurveDefinition>& curves) override;

    // Device mutex held by the caller.
    bool updateDataImpl(cDeviceProperty& property) const;
    bool generateCrateTree(const cDeviceProperty& request, std::vector<cDeviceProperty>& rows,
                           const cDataTreeOptions& options) const;
    bool generateCrateConfiguration(const cDeviceProperty& request,
                                    std::vector<cDeviceProperty>& rows,
                                    const cDataTreeOptions& options) const;
    deviceProperty::device_status_type computeModuleStatus() const;
    // Creates the live-data section and the fifteen curves once (takes the device mutex);
    // nothing without a curve-data owner or with a section already.
    void createCurves();

    // ---- emulated amplifier ----------------------------------------------------------
    // Sets the object up as an emulated amplifier (kind 29; any other kind gets
    // interface type 10): identity, counters, state, curves.
    void createAgent(vcu::vcu_agent_device_type kind);
    // Answers one framed request ("$", address, command): "$0", the address and the
    // payload, or "$9" and the address; CR LF after a non-empty answer. Other requests
    // leave the answer as passed. Traces request and answer to standard output.
    void serialDeviceVirtualHandleAgentRequest(const std::string& request, std::string& answer,
                                               bool echo) override;
    // One command without frame: true with the payload, false when refused.
    bool handleAgendRequestImpl(const std::string& command, std::string& payload);

    // ---- members (guarded by the device mutex, except the bookkeeping of the line) ---
    uint64_t generalPurposeInput = 0;
    uint64_t generalPurposeOutput = 0;
    std::array<double, amplifierKt24::valueCount> measuredValues{};
    uint64_t statusWord = 0;
    std::list<cDeviceProperty> writeQueue;  // oldest first
    std::array<uint32_t, amplifierKt24::valueCount> curveRows{};

private:
    // Logs the two messages of a failed read.
    void logReadFailure(const std::string& command, const std::string& answer);
    // Stores a converted reading (with its factor applied) and pushes its curve point.
    void storeValueLocked(unsigned index, double value, double time);
    void runStep(unsigned step, double time);
    void executeWrite(const cDeviceProperty& property, unsigned& step);

    std::vector<unsigned> stepFailures;     // the line's owner
    bool flagIdentificationFailed = false;  // logged once until the next success
    bool flagReadFailureLogged = false;     // logged once until the next success
};

}  // namespace qv3
