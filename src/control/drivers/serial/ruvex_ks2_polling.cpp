// The KS2 driver's polling pass: identification with the channel count, the 21-step
// query plan, the measurement rows of the live curves and the connection state.
#include <cmath>

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/drivers/serial/ruvex_ks2_device.h"

namespace qv3
{

namespace
{

using parser = bool (cRuvexKs2Device::*)(const std::vector<cQvString>&, bool&);

// One step of the plan: the command, whether the channel list follows it, the separator
// of its answer, the parser and whether its failures are counted. Steps 4 and 17 are
// handled on their own; 19 and 20 are idle.
struct cPollStep
{
    const char* command;
    bool channelList;
    char separator;
    parser parse;
    bool counted;
};

const cPollStep pollSteps[] = {
    {":READ:VOLT:NOM?", true, ',', &cRuvexKs2Device::setChannelNominalVoltage, false},
    {":READ:CURR:NOM?", true, ',', &cRuvexKs2Device::setChannelNominalCurrent, false},
    {":READ:VOLT:BOU?", true, ',', &cRuvexKs2Device::setChannelLimitVoltage, false},
    {":READ:CURR:BOU?", true, ',', &cRuvexKs2Device::setChannelLimitCurrent, true},
    {":CONF:AVER?", false, 0, nullptr, true},
    {":READ:RAMP:VOLT?;CURR?", false, ';', &cRuvexKs2Device::setModuleRamp, true},
    {":READ:MOD:TEMP?;SUP:P24V?;P5V?", false, ';', &cRuvexKs2Device::setModuleTemperature, false},
    {":READ:CHAN:EV:MASK?", true, ',', &cRuvexKs2Device::setChannelEventMask, true},
    {":READ:CHAN:CONT?", true, ',', &cRuvexKs2Device::setChannelControlFlags, false},
    {":CONF:TRIP:TIME?", true, ',', &cRuvexKs2Device::setChannelTripTime, true},
    {":CONF:TRIP:ACT?", true, ',', &cRuvexKs2Device::setChannelTripAction, true},
    {":CONF:INH:ACT?", true, ',', &cRuvexKs2Device::setChannelInhibitAction, true},
    {":READ:MOD:CONT?;STAT?;EV:STAT?;MASK?", false, ';', &cRuvexKs2Device::setModuleFlags, false},
    {":READ:CHAN:STAT?", true, ',', &cRuvexKs2Device::setChannelStatusFlags, false},
    {":READ:CHAN:EV:STAT?", true, ',', &cRuvexKs2Device::setChannelEventStatusFlags, false},
    {":READ:VOLT?", true, ',', &cRuvexKs2Device::setChannelVoltage, false},
    {":READ:CURR?", true, ',', &cRuvexKs2Device::setChannelCurrent, false},
    {":MEAS:VOLT?", true, ',', nullptr, false},
    {":CONF:VCT:COEF?", true, ',', &cRuvexKs2Device::setChannelVctCoefficient, true},
};
constexpr unsigned averagingStep = 4;
constexpr unsigned measurementStep = 17;
constexpr unsigned lastQueryStep = 18;
// Pause after a pass that could not identify the module (nothing else to do).
constexpr unsigned identificationPauseMs = 1000;

std::vector<cQvString> split(const cQvString& answer, char separator)
{
    std::vector<cQvString> fields;
    answer.splitString(fields, separator, true);
    return fields;
}

}  // namespace

// ---- exchanges ------------------------------------------------------------------------------------

void cRuvexKs2Device::logReadFailure(const std::string& command, const std::string& answer)
{
    // Once until an exchange succeeds again: a silent module would otherwise add two
    // messages every few seconds. A stop is no failure to report.
    if (flagReadFailureLogged || checkStopReading())
        return;
    flagReadFailureLogged = true;
    lockAndLogCrateMessage(3, "Reading from " + portName + " failed.");
    cQvString shown(answer);
    shown.replaceAll('\r', ' ');
    shown.replaceAll('\n', ' ');
    lockAndLogCrateMessage(6, "command: " + command + " answer: " + shown);
}

bool cRuvexKs2Device::queryRead(const std::string& command, cQvString& answer)
{
    if (query(command, answer) != vcu::serial_read_ok) {
        logReadFailure(command, answer);
        return false;
    }
    flagReadFailureLogged = false;
    return true;
}

bool cRuvexKs2Device::queryRead(const std::string& command, uint64_t& value)
{
    cQvString answer;
    if (!queryRead(command, answer))
        return false;
    unsigned long long converted = 0;
    if (answer.toUint64(converted))
        value = converted;
    return true;
}

// ---- the pass --------------------------------------------------------------------------------------

bool cRuvexKs2Device::identifyModule()
{
    const unsigned remembered = interfaceType.load();
    cQvString identification;
    const vcu::device_interface_type found = getScpiModuleType(identification);
    if (serialNumber.empty()) {
        interfaceType = remembered;
        return false;
    }
    interfaceType = found;
    cQvString answer;
    if (queryRead(":READ:MOD:CHAN?", answer)) {
        unsigned long long count = 0;
        const bool number = answer.toUint64(count);
        if (number && count >= ruvexKs2Device::minimumChannelCount &&
            count <= ruvexKs2Device::maximumChannelCount) {
            {
                cQvScopedLock lock(deviceMutex);
                channels.resize(static_cast<size_t>(count));
            }
            createCurves();
        } else {
            // A garbled answer must not build thousands of channel records.
            lockAndLogCrateMessage(
                3, "The module reports " + (number ? std::to_string(count) : "\"" + answer + "\"") +
                       " channels; 1 to " + std::to_string(ruvexKs2Device::maximumChannelCount) +
                       " are taken. The channel records stay.");
        }
    }
    cQvScopedLock lock(deviceMutex);
    ++structureUpdateIndex;
    if (dataSection != nullptr) {
        const std::string name = getModuleNameText();
        cQvScopedLock sectionLock(dataSection->mutex());
        dataSection->name = name;
    }
    return true;
}

void cRuvexKs2Device::pushMeasurementRowLocked(double time, const std::vector<double>& volts,
                                               const std::vector<double>& amperes)
{
    for (size_t i = 0; i < channels.size(); ++i) {
        const double volt = i < volts.size() ? volts[i] : std::nan("");
        const double ampere = i < amperes.size() ? amperes[i] : std::nan("");
        channels[i].appendCurveValue(curveData, deviceProperty::type_vterm, time, volt);
        channels[i].appendCurveValue(curveData, deviceProperty::type_imeas, time, ampere);
    }
    const uint32_t row = static_cast<uint32_t>(temperatureCurveRow);
    if (dataSection != nullptr && row < serialDevice::firstInvalidCurveRow)
        dataSection->lockAndPushData(row, time, module.temperature);
}

void cRuvexKs2Device::runMeasurementStep(bool& changed)
{
    const std::string list = getAllChannelString();
    // Both queries run, the second also when the first failed. A field list of the wrong
    // length counts as a failed exchange at once, before the next exchange.
    const auto read = [&](const char* command, std::vector<cQvString>& fields) {
        cQvString answer;
        if (!queryRead(command + list, answer))
            return false;
        fields = split(answer, ',');
        if (fields.size() != channels.size()) {
            markLastExchangeFailed();
            return false;
        }
        return true;
    };
    std::vector<cQvString> voltFields;
    std::vector<cQvString> ampereFields;
    const bool volts = read(":MEAS:VOLT?", voltFields);
    const bool amperes = read(":MEAS:CURR?", ampereFields);
    const double time = static_cast<double>(getTimeMs()) / 1000.0;
    cQvScopedLock lock(deviceMutex);
    std::vector<double> voltReadings(channels.size(), std::nan(""));
    std::vector<double> ampereReadings(channels.size(), std::nan(""));
    if (volts)
        static_cast<void>(storeMeasuredLocked(voltFields, true, changed, voltReadings));  // shaped
    if (amperes)
        static_cast<void>(storeMeasuredLocked(ampereFields, false, changed, ampereReadings));
    // One row for every curve of the shared time axis, so that they stay aligned.
    pushMeasurementRowLocked(time, voltReadings, ampereReadings);
}

void cRuvexKs2Device::runPlanStep(unsigned step, bool& changed)
{
    if (step == measurementStep) {
        runMeasurementStep(changed);
        return;
    }
    const cPollStep& plan = pollSteps[step];
    bool answered = false;
    if (step == averagingStep) {
        uint64_t averaging = 0;
        bool converted = false;
        cQvString answer;
        answered = queryRead(plan.command, answer);
        if (answered) {
            unsigned long long value = 0;
            converted = answer.toUint64(value);
            averaging = value;
        }
        if (converted) {
            cQvScopedLock lock(deviceMutex);
            const uint32_t low = static_cast<uint32_t>(averaging);
            if (low != module.averaging) {
                module.averaging = low;
                changed = true;
            }
        }
    } else {
        const std::string command =
            plan.channelList ? plan.command + getAllChannelString() : std::string(plan.command);
        cQvString answer;
        answered = queryRead(command, answer);
        if (answered) {
            const std::vector<cQvString> fields = split(answer, plan.separator);
            bool shaped = false;
            {
                cQvScopedLock lock(deviceMutex);
                shaped = (this->*plan.parse)(fields, changed);
            }
            // Not the answer to this command: nothing stored, and the line counts it.
            if (!shaped)
                markLastExchangeFailed();
        }
    }
    if (plan.counted) {
        if (answered)
            querySucceeded(step);
        else
            queryFailed(step);
    }
}

bool cRuvexKs2Device::serialDeviceVirtualReadData(unsigned& pollStep, unsigned& writeChannel)
{
    bool changed = false;
    const bool open = openPortForPass();
    if (checkStopReading())
        return false;
    if (serialNumber.empty()) {
        const bool identified = open && identifyModule();
        if (!identified) {
            if (!getFlagOptionScpiIsAvailable()) {
                if (!flagIdentificationFailed)
                    lockAndLogCrateMessage(2, "Failed to read data from SCPI device.");
                flagIdentificationFailed = true;
                static_cast<void>(waitMilliseconds(identificationPauseMs));  // a stop ends it
                return false;
            }
            // Without a module the plan runs on the channel records as they are; a port
            // that would not open is not asked.
            if (!open) {
                static_cast<void>(waitMilliseconds(identificationPauseMs));  // a stop ends it
                return false;
            }
        } else {
            flagIdentificationFailed = false;
        }
    }

    cDeviceProperty request;
    bool haveRequest = false;
    {
        cQvScopedLock lock(deviceMutex);
        if (!writeQueue.empty()) {
            request = writeQueue.front();
            writeQueue.pop_front();
            haveRequest = true;
        }
    }
    writeChannel = 0;
    // Starting at ten million, the first pass runs step 0.
    pollStep = pollStep + 1 >= ruvexKs2Device::stepCount ? 0 : pollStep + 1;
    if (haveRequest) {
        writeChannel = static_cast<unsigned>(request.channelIndex);
        executeWrite(request, pollStep);
    }

    const unsigned step = pollStep;
    if (checkQueryFunctionalityIsAvailable(step)) {
        if (step > lastQueryStep)
            return false;
        runPlanStep(step, changed);
    }

    cQvScopedLock lock(deviceMutex);
    if (changed)
        ++crateValueUpdateIndex;
    if (writeQueue.empty())
        setFlagWritingDataLocked(false);
    if (!flagStopReading) {
        const bool wasConnected = flagConnected;
        updateConnectionStateLocked();
        // Back after a lost connection: steps that failed meanwhile are asked again.
        if (!wasConnected && flagConnected)
            queryFailureCounts.clear();
    }
    return true;
}

}  // namespace qv3
