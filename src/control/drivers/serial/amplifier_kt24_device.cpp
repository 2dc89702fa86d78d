// The amplifier driver: its readings, the framed command protocol, the nine-step polling
// pass and the write queue.
#include "control/drivers/serial/amplifier_kt24_device.h"

#include "base/core/qv_numbers.h"

#include <cmath>
#include <limits>

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_section.h"

namespace qv3
{

namespace amplifierKt24
{

deviceProperty::device_status_type computeStatusFromWord(uint64_t word)
{
    const uint32_t bits = static_cast<uint32_t>(word);
    if (bits & 0x1)
        return deviceProperty::status_power_supply_error;
    if (bits & 0x6)
        return deviceProperty::status_flag_error;
    if (bits & 0x8)
        return deviceProperty::status_max_temperature_exceeded;
    if (bits & 0x1800)
        return deviceProperty::status_power_supply_error;
    if (bits & 0x80)
        return deviceProperty::status_switched_on;
    return deviceProperty::status_switched_off;
}

}  // namespace amplifierKt24

namespace
{

using namespace amplifierKt24;

constexpr uint32_t noCurve = 0xFFFFFFFFu;

// One field of an answer: the value it fills and the factor from the wire unit.
struct cField
{
    unsigned index;
    double factor;
};

// "RA": both HV supplies, their currents (µA), the DC/DC, 5 V, -15 V and +15 V supplies and
// the analog setpoint (mV), the three temperatures (tenths of a degree).
const std::vector<cField> fieldsRA = {
    {value_hv_plus_voltage, 1.0},      {value_hv_minus_voltage, 1.0},
    {value_hv_plus_current, 1e-6},     {value_hv_minus_current, 1e-6},
    {value_dcdc_voltage, 0.001},       {value_5v_supply, 0.001},
    {value_minus_15v_supply, 0.001},   {value_plus_15v_supply, 0.001},
    {value_analog_setpoint, 0.001},    {value_temperature_hv_plus, 0.1},
    {value_temperature_hv_minus, 0.1}, {value_temperature_dcdc, 0.1},
};
const std::vector<cField> fieldsRH = {{value_hv_plus_voltage, 1.0},
                                      {value_hv_minus_voltage, 1.0},
                                      {value_hv_plus_current, 1e-6},
                                      {value_hv_minus_current, 1e-6}};
const std::vector<cField> fieldsRP = {{value_output_voltage, 1.0}, {value_output_current, 1e-6}};
const std::vector<cField> fieldsRT = {{value_temperature_hv_plus, 0.1},
                                      {value_temperature_hv_minus, 0.1},
                                      {value_temperature_dcdc, 0.1}};
const std::vector<cField> fieldsRC = {{value_output_current, 1e-6}};
const std::vector<cField> fieldsRN = {{value_analog_setpoint, 0.001}};
const std::vector<cField> fieldsRV = {{value_output_voltage, 1.0}};

// The plan: the command of each step and the fields of its answer (none for the words).
struct cStep
{
    const char* command;
    const std::vector<cField>* fields;
    bool multiField;
};

const cStep steps[stepCount] = {
    {"RS", nullptr, false},   {"GI", nullptr, false},  {"RA", &fieldsRA, true},
    {"RC", &fieldsRC, false}, {"RH", &fieldsRH, true}, {"RN", &fieldsRN, false},
    {"RP", &fieldsRP, true},  {"RT", &fieldsRT, true}, {"RV", &fieldsRV, false},
};

// The writes the amplifier knows: property type, command, message on success. "Reset
// shutdown" of the menu (111) resets the shutdown like 143.
struct cWriteCommand
{
    deviceProperty::property_type type;
    const char* command;
    const char* message;
};

const cWriteCommand writeCommands[] = {
    {deviceProperty::type_switch_on, "EN1", "HV and amplifier enabled."},
    {deviceProperty::type_switch_off, "EN0", "HV and amplifier disabled."},
    {deviceProperty::type_clear_crate_events, "SR", "Shutdown reset."},
    {deviceProperty::property_type(166), "ES1", "Setpoint enabled."},
    {deviceProperty::property_type(167), "ES0", "Setpoint disabled."},
    {deviceProperty::property_type(172), "SQ", "Shutdown."},
    {deviceProperty::type_clear_channel_events, "SR", "Shutdown reset."},
};

// Channel types and their all-channels counterparts.
const std::pair<int, int> allChannelsTypes[] = {
    {111, 162}, {221, 154}, {223, 156}, {246, 163}, {258, 164}, {261, 165}, {630, 155}, {631, 157},
};

}  // namespace

// ---- construction ---------------------------------------------------------------------------

cBrantelKt24Device::cBrantelKt24Device(cVcuCurveData* curveDataOwner, cVcuVirtual* callBackReceiver)
    : cSerialDevice(curveDataOwner, callBackReceiver)
{
    initThread("amplifier");
    clearValues();
}

cBrantelKt24Device::~cBrantelKt24Device()
{
    stopAndJoinThread();
}

void cBrantelKt24Device::clearValues()
{
    statusWord = 0;
    generalPurposeInput = 0;
    generalPurposeOutput = 0;
    measuredValues.fill(notANumber);
    curveRows.fill(noCurve);
}

// ---- protocol ---------------------------------------------------------------------------------

void cBrantelKt24Device::logReadFailure(const std::string& command, const std::string& answer)
{
    // Logged once until an exchange succeeds again; a stop is no failure to report.
    if (flagReadFailureLogged || checkStopReading())
        return;
    flagReadFailureLogged = true;
    lockAndLogCrateMessage(3, "Reading from " + portName + " failed.");
    cQvString shown(answer);
    shown.replaceAll('\r', ' ');
    shown.replaceAll('\n', ' ');
    lockAndLogCrateMessage(6, "command: " + command + " answer: " + shown);
}

bool cBrantelKt24Device::queryRead(const std::string& command, std::vector<cQvString>& fields)
{
    cQvString answer;
    if (queryBrantel(command, answer) != vcu::serial_read_ok) {
        logReadFailure(command, answer);
        return false;
    }
    flagReadFailureLogged = false;
    std::vector<cQvString> split;
    answer.splitString(split, ';', true);
    fields.swap(split);
    return true;
}

bool cBrantelKt24Device::queryRead(const std::string& command, uint64_t& value)
{
    cQvString answer;
    unsigned long long converted = 0;
    if (queryBrantel(command, answer) != vcu::serial_read_ok) {
        logReadFailure(command, answer);
        return false;
    }
    if (!answer.toUint64(converted)) {
        markLastExchangeFailed();
        logReadFailure(command, answer);
        return false;
    }
    flagReadFailureLogged = false;
    value = converted;
    return true;
}

bool cBrantelKt24Device::queryRead(const std::string& command, double& value)
{
    cQvString answer;
    double converted = 0.0;
    if (queryBrantel(command, answer) != vcu::serial_read_ok) {
        logReadFailure(command, answer);
        return false;
    }
    if (!answer.toDouble(converted)) {
        markLastExchangeFailed();
        logReadFailure(command, answer);
        return false;
    }
    flagReadFailureLogged = false;
    value = converted;
    return true;
}

bool cBrantelKt24Device::write(const std::string& command)
{
    cQvString answer;
    if (queryBrantel(command, answer) == vcu::serial_read_ok)
        return true;
    lockAndLogChannelMessage(~0u, ~0u, 3, "Writing failed.");
    return false;
}

void cBrantelKt24Device::queryFailed(unsigned step)
{
    if (step >= stepFailures.size())
        stepFailures.resize(step + 1, 0);
    ++stepFailures[step];
}

void cBrantelKt24Device::querySucceeded(unsigned step)
{
    if (step < stepFailures.size())
        stepFailures[step] = 0;
}

bool cBrantelKt24Device::checkQueryFunctionalityIsAvailable(unsigned step) const
{
    return step >= stepFailures.size() || stepFailures[step] < 3;
}

// ---- polling ------------------------------------------------------------------------------------

void cBrantelKt24Device::storeValueLocked(unsigned index, double value, double time)
{
    double& stored = measuredValues[index];
    if (value != stored || std::isnan(value) || std::isnan(stored)) {
        stored = value;
        ++crateValueUpdateIndex;
    }
    if (dataSection != nullptr && curveRows[index] < serialDevice::firstInvalidCurveRow)
        dataSection->lockAndPushDataAndReduce(curveRows[index], time, value);
}

void cBrantelKt24Device::runStep(unsigned step, double time)
{
    const cStep& plan = steps[step];
    if (step == 0) {
        uint64_t word = 0;
        if (!queryRead(plan.command, word))
            return;
        cQvScopedLock lock(deviceMutex);
        if (word == statusWord)
            return;
        statusWord = word;
        const deviceProperty::device_status_type status = computeModuleStatus();
        const bool changed = status != deviceStatus;
        if (changed)
            deviceStatus = status;
        ++crateValueUpdateIndex;
        if (changed) {
            logChannelMessageLocked(~0u, ~0u, 1,
                                    "Status changed to \"" + getDeviceStatusAsString() + "\".");
        }
        return;
    }
    if (step == 1) {
        uint64_t inputs = 0;
        if (!queryRead(plan.command, inputs))
            return;
        cQvScopedLock lock(deviceMutex);
        if (inputs != generalPurposeInput) {
            generalPurposeInput = inputs;
            ++crateValueUpdateIndex;
        }
        return;
    }
    const std::vector<cField>& fields = *plan.fields;
    if (!plan.multiField) {
        double value = 0.0;
        if (!queryRead(plan.command, value))
            return;
        cQvScopedLock lock(deviceMutex);
        storeValueLocked(fields[0].index, value * fields[0].factor, time);
        return;
    }
    std::vector<cQvString> texts;
    if (!queryRead(plan.command, texts))
        return;
    if (texts.size() != fields.size()) {
        // Not the answer to this command (the wrong number of fields): nothing is stored,
        // and the exchange counts as failed.
        markLastExchangeFailed();
        return;
    }
    cQvScopedLock lock(deviceMutex);
    for (size_t i = 0; i < fields.size(); ++i) {
        double value = 0.0;
        if (texts[i].toDouble(value))
            storeValueLocked(fields[i].index, value * fields[i].factor, time);
    }
}

void cBrantelKt24Device::executeWrite(const cDeviceProperty& property, unsigned& step)
{
    for (const cWriteCommand& known : writeCommands) {
        if (known.type != property.type)
            continue;
        if (write(known.command)) {
            lockAndLogCrateMessage(1, known.message);
            step = 0;
        }
        return;
    }
    std::string name = cDeviceProperty::getTypeAsString(property.type);
    if (name.empty())
        name = "property type " + std::to_string(static_cast<int>(property.type));
    lockAndLogCrateMessage(3,
                           "Ignored writing of " + name + ": the amplifier has no command for it.");
}

bool cBrantelKt24Device::serialDeviceVirtualReadData(unsigned& step, unsigned& /*second*/)
{
    const bool open = openPortForPass();
    if (checkStopReading())
        return false;
    if (deviceType.empty()) {
        if (!open)
            return false;
        cQvString answer;
        if (getBrantelModuleType(answer) == vcu::interface_none) {
            if (!flagIdentificationFailed && !checkStopReading())
                lockAndLogCrateMessage(2, "Failed to read data from serial interface.");
            flagIdentificationFailed = true;
            return false;
        }
        flagIdentificationFailed = false;
        createCurves();
        cQvScopedLock lock(deviceMutex);
        ++structureUpdateIndex;
        if (dataSection != nullptr) {
            cQvScopedLock sectionLock(dataSection->mutex());
            dataSection->name = getModuleNameText();
        }
    }

    cDeviceProperty queued;
    bool haveWrite = false;
    {
        cQvScopedLock lock(deviceMutex);
        if (!writeQueue.empty()) {
            queued = writeQueue.front();
            writeQueue.pop_front();
            haveWrite = true;
        }
    }
    // Starting above 8, the first pass runs step 0.
    step = step + 1 >= stepCount ? 0 : step + 1;
    if (haveWrite)
        executeWrite(queued, step);

    stepFailures.clear();
    const double time = static_cast<double>(getTimeMs()) / 1000.0;
    if (fileDescriptor > 0) {
        if (checkQueryFunctionalityIsAvailable(step))
            runStep(step, time);
    } else {
        // No line: the step could not be asked, which counts as a failed exchange.
        countFailedExchange();
    }

    cQvScopedLock lock(deviceMutex);
    if (writeQueue.empty())
        setFlagWritingDataLocked(false);
    if (!flagStopReading)
        updateConnectionStateLocked();
    return true;
}

// ---- writes -------------------------------------------------------------------------------------

bool cBrantelKt24Device::deviceVirtualWriteData(const cDeviceProperty& property,
                                                const device::cWriteDataOptions& /*options*/)
{
    cQvScopedLock lock(deviceMutex);
    writeQueue.push_back(property);
    setFlagWritingDataLocked(true);
    return true;
}

bool cBrantelKt24Device::deviceVirtualWriteData(const std::vector<cDeviceProperty>& properties,
                                                const device::cWriteDataOptions& /*options*/)
{
    cQvScopedLock lock(deviceMutex);
    writeQueue.insert(writeQueue.end(), properties.begin(), properties.end());
    if (!writeQueue.empty())
        setFlagWritingDataLocked(true);
    return true;
}

bool cBrantelKt24Device::deviceVirtualWriteDataAllCrateChannels(
    const std::vector<cDeviceProperty>& properties, const device::cWriteDataOptions& /*options*/)
{
    cQvScopedLock lock(deviceMutex);
    for (const cDeviceProperty& property : properties) {
        writeQueue.push_back(property);
        for (const auto& [channelType, allType] : allChannelsTypes) {
            if (property.type == channelType)
                writeQueue.back().type = deviceProperty::property_type(allType);
        }
    }
    if (!writeQueue.empty())
        setFlagWritingDataLocked(true);
    return true;
}

bool cBrantelKt24Device::deviceVirtualStartReadingOfData()
{
    return cSerialDevice::deviceVirtualStartReadingOfData();
}

}  // namespace qv3
