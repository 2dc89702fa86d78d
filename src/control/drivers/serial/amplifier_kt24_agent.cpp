// The emulated amplifier: a driver object that answers the amplifier's framed requests
// from its own members.
#include <cstdio>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/serial/amplifier_kt24_device.h"

namespace qv3
{

namespace
{

using namespace amplifierKt24;

// Numbers as a default-formatted text stream writes them, separated by ";".
std::string joinNumbers(std::initializer_list<double> values)
{
    std::string text;
    for (double value : values) {
        if (!text.empty())
            text += ';';
        text += cQvString(value);
    }
    return text;
}

}  // namespace

void cBrantelKt24Device::createAgent(vcu::vcu_agent_device_type kind)
{
    initializeForAgent(kind == vcu::agent_serial_kt24 ? vcu::interface_serial_kt24
                                                      : vcu::interface_none);
    {
        cQvScopedLock lock(deviceMutex);
        ++crateValueUpdateIndex;
        ++structureUpdateIndex;
        measuredValues.fill(0.0);
        measuredValues[value_hv_plus_voltage] = 3000.0;
        measuredValues[value_hv_minus_voltage] = -3000.0;
        measuredValues[value_5v_supply] = 5.0;
        measuredValues[value_plus_15v_supply] = 15.0;
        measuredValues[value_minus_15v_supply] = -15.0;
        statusWord = 0x600;  // analog setpoint selected, setpoint enabled
    }
    createCurves();
}

void cBrantelKt24Device::serialDeviceVirtualHandleAgentRequest(const std::string& request,
                                                               std::string& answer, bool /*echo*/)
{
    if (request.size() > 2 && request[0] == '$') {
        cQvString command(request.substr(2));
        command.trim();
        std::string payload;
        const char address = request[1];
        if (handleAgendRequestImpl(command, payload))
            answer = std::string("$0") + address + payload;
        else
            answer = std::string("$9") + address;
    }
    if (!answer.empty())
        answer += "\r\n";
    std::string trace = " >> request : " + request + " << answer  : ";
    trace += answer.empty() ? std::string("--- \n\n") : answer + "\n";
    std::fwrite(trace.data(), 1, trace.size(), stdout);
    std::fflush(stdout);
}

bool cBrantelKt24Device::handleAgendRequestImpl(const std::string& command, std::string& payload)
{
    payload.clear();
    if (command.size() <= 1)
        return true;
    cQvString name(command.substr(0, 2));
    name.upperCase();
    const cQvString argument(command.substr(2));
    cQvScopedLock lock(deviceMutex);
    const std::array<double, valueCount>& v = measuredValues;

    if (!argument.empty()) {
        if (name == "EN" || name == "ES" || name == "SD" || name == "SS")
            return argument == "1" || argument == "0";  // acknowledged, nothing switches
        if (name == "GO") {
            unsigned long long outputs = 0;
            if (!argument.toUint64(outputs))
                return false;
            generalPurposeOutput = outputs & 0xF;
            return true;
        }
        if (name == "SV") {
            double setpoint = 0.0;
            if (!argument.toDouble(setpoint))
                return false;
            measuredValues[value_digital_setpoint] = setpoint;
            return true;
        }
        return false;
    }

    // The factors are the inverse of the driver's, so a driver reads the stored values
    // back (the temperatures included, sent in tenths of a degree).
    if (name == "RA") {
        payload = joinNumbers({v[value_hv_plus_voltage], v[value_hv_minus_voltage],
                               v[value_hv_plus_current] * 1e6, v[value_hv_minus_current] * 1e6,
                               v[value_dcdc_voltage] * 1000, v[value_5v_supply] * 1000,
                               v[value_minus_15v_supply] * 1000, v[value_plus_15v_supply] * 1000,
                               v[value_analog_setpoint] * 1000, v[value_temperature_hv_plus] * 10,
                               v[value_temperature_hv_minus] * 10, v[value_temperature_dcdc] * 10});
    } else if (name == "GI") {
        generalPurposeInput &= 0xF;
        payload = std::to_string(generalPurposeInput);
    } else if (name == "ID") {
        payload = "Brantel KT24U 1.0";
    } else if (name == "RC") {
        payload = joinNumbers({v[value_output_current] * 1e6});
    } else if (name == "RH") {
        payload = joinNumbers({v[value_hv_plus_voltage], v[value_hv_minus_voltage],
                               v[value_hv_plus_current] * 1e6, v[value_hv_minus_current] * 1e6});
    } else if (name == "RN") {
        payload = joinNumbers({v[value_analog_setpoint] * 1000});
    } else if (name == "RP") {
        payload = joinNumbers({v[value_output_voltage], v[value_output_current] * 1e6});
    } else if (name == "RS") {
        statusWord &= 0x1FFF;
        payload = std::to_string(statusWord);
    } else if (name == "RT") {
        payload = joinNumbers({v[value_temperature_hv_plus] * 10,
                               v[value_temperature_hv_minus] * 10, v[value_temperature_dcdc] * 10});
    } else if (name == "RV") {
        payload = joinNumbers({v[value_output_voltage]});
    } else if (name != "SQ" && name != "SR") {
        return false;
    }
    return true;
}

}  // namespace qv3
