// The emulated older serial module: a driver object that answers the single-letter
// commands from its own channel records, as a module of the chosen kind would.
#include <cmath>
#include <cstdio>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/serial/ruvex_kx3_serial_device.h"
#include "control/drivers/serial/ruvex_kx3_values.h"

namespace qv3
{

using ruvexKx3SerialDevice::differs;

namespace
{

// The emulated kinds: interface type, channel count and current format.
struct cAgentKind
{
    int kind;
    unsigned interfaceType;
    unsigned channels;
    int currentDigits;
    int currentExponent;
};

constexpr cAgentKind agentKinds[] = {
    {1, 20, 2, 5, -9},   {2, 19, 2, 5, -9},   {3, 40, 2, 5, -10},  {4, 22, 1, 5, -7},
    {5, 22, 1, 5, -9},   {8, 28, 2, 4, -5},   {9, 29, 2, 4, -6},   {10, 30, 2, 4, -7},
    {11, 31, 2, 5, -7},  {12, 32, 2, 5, -9},  {13, 33, 2, 5, -10}, {14, 34, 1, 4, -5},
    {15, 35, 1, 4, -6},  {16, 36, 1, 4, -7},  {17, 37, 1, 5, -7},  {18, 38, 1, 5, -9},
    {19, 39, 1, 5, -10}, {20, 500, 2, 5, -9},
};

bool isChannelDigit(char c)
{
    return c >= '1' && c <= '9';
}

// The value times 10^exponent; negative exponents divide by an exact power of ten, so
// that a written mantissa reads back as the same text.
double scaled(double value, int exponent)
{
    return exponent >= 0 ? value * std::pow(10.0, exponent) : value / std::pow(10.0, -exponent);
}

}  // namespace

void cRuvexKx3SerialDevice::createAgent(vcu::vcu_agent_device_type kind)
{
    unsigned type = vcu::interface_serial_kx4_19;
    {
        cQvScopedLock lock(deviceMutex);
        currentDigits = 5;
        currentExponent = -7;
        for (const cAgentKind& known : agentKinds) {
            if (known.kind != static_cast<int>(kind))
                continue;
            type = known.interfaceType;
            channels.resize(known.channels);
            for (cChannel& channel : channels)
                channel.initializeForAgent(type);
            currentDigits = known.currentDigits;
            currentExponent = known.currentExponent;
            break;
        }
    }
    initializeForAgent(type);
    {
        cQvScopedLock lock(deviceMutex);
        ++structureUpdateIndex;
        ++crateValueUpdateIndex;
    }
    createCurves();
}

void cRuvexKx3SerialDevice::serialDeviceVirtualHandleAgentRequest(const std::string& request,
                                                                  std::string& answer, bool echo)
{
    answer = echo ? request + "????" : std::string("????");
    cQvString command(request);
    command.trim();
    std::string collected = echo ? request : std::string();
    {
        cQvScopedLock lock(deviceMutex);
        static_cast<void>(handleAgentRequestImpl(command, collected, answer));  // answer tells
    }
    answer += "\r\n";
    const std::string trace = " >> request : " + request + " << answer  : " + answer + "\n";
    std::fwrite(trace.data(), 1, trace.size(), stdout);
    std::fflush(stdout);
}

// Device mutex held. `answer` holds the default answer; a command that is answered
// replaces it by the collected text (the echo) and its reply. True when answered.
bool cRuvexKx3SerialDevice::handleAgentRequestImpl(const std::string& command,
                                                   std::string& collected, std::string& answer)
{
    const auto reply = [&](const std::string& text) {
        answer = collected + text;
        return true;
    };
    if (command.size() == 1) {
        if (command == "#") {
            return reply(serialNumber + ";" + firmwareRelease + ";" + cQvString(nominalVoltage) +
                         "V;" + cQvString(nominalCurrent * 1000.0) + "mA");
        }
        if (command == "W")
            return reply("3");
        return false;
    }
    if (command.size() < 2 || command[1] == '=')
        return false;

    // One letter and the channel digit, or two letters and the channel digit.
    const bool twoLetters = !isChannelDigit(command[1]);
    const size_t digitPosition = twoLetters ? 2 : 1;
    if (command.size() <= digitPosition || !isChannelDigit(command[digitPosition]))
        return false;
    const std::string name = command.substr(0, digitPosition);
    const unsigned n = static_cast<unsigned>(command[digitPosition] - '0');
    const bool write = command.size() > digitPosition + 1;
    if (write && command[digitPosition + 1] != '=')
        return false;
    std::string value = write ? command.substr(digitPosition + 2) : std::string();

    static const char* const queries = "ADGILMNSTUV";
    static const char* const writes = "ADLV";
    bool known = false;
    if (twoLetters)
        known = name == "LB" || name == "LS";
    else
        known = std::string(write ? writes : queries).find(name[0]) != std::string::npos;
    if (!known)
        return false;
    if (n > channels.size()) {
        if (n == 1)
            return false;
        return reply("?WCN");
    }
    cChannel& channel = channels[n - 1];
    const std::string number = std::to_string(n);

    if (!write) {
        const bool kx4 = checkIsKx4Interface();
        switch (twoLetters ? (name == "LB" ? 'b' : 's') : name[0]) {
        case 'A':
            return reply(convertToUnsignedInt(channel.autoStartRegister, 3));
        case 'D':
            return reply(convertDoubleToString(channel.setVoltage));
        case 'G':
        case 'S':
            return reply("S" + number + "=" + channel.statusText);
        case 'I':
            return reply(convertDoubleToString(channel.measuredCurrent));
        case 'L':
            return reply(
                convertDoubleToString(channel.tripCurrent, currentExponent, currentDigits));
        case 'M':
            return reply(convertDoubleToString(channel.voltageLimit / nominalVoltage * 100.0));
        case 'N':
            return reply(convertDoubleToString(channel.currentLimit / nominalCurrent * 100.0));
        case 'T':
            return reply(convertToUnsignedInt(channel.statusByte, 3));
        case 'U':
            return reply(convertDoubleToString(channel.measuredVoltage));
        case 'V':
            return reply(convertToUnsignedInt(channel.rampSpeed, 3));
        case 'b':
            return kx4 && reply(convertDoubleToString(channel.tripCurrent));
        case 's':
            return kx4 && reply(convertDoubleToString(channel.tripCurrentLowRange, currentExponent,
                                                      currentDigits));
        default:
            return false;
        }
    }

    // Writes: an accepted value answers with the collected text alone.
    const auto storeReal = [this](double& field, double newValue) {
        if (differs(field, newValue)) {
            field = newValue;
            ++crateValueUpdateIndex;
        }
    };
    if (!twoLetters && (name[0] == 'A' || name[0] == 'V')) {
        unsigned long long number8 = 0;
        if (!cQvString(value).toUint64(number8))
            return false;
        if (number8 <= 255) {
            uint8_t& field = name[0] == 'A' ? channel.autoStartRegister : channel.rampSpeed;
            if (field != static_cast<uint8_t>(number8)) {
                field = static_cast<uint8_t>(number8);
                ++crateValueUpdateIndex;
            }
        }
        return reply("");
    }
    if (!twoLetters && name[0] == 'D' && interfaceType == vcu::interface_serial_integer_voltage &&
        (value.size() != 4 || value.find('.') != std::string::npos)) {
        return false;  // this module takes four integer digits only
    }
    double converted = 0.0;
    if (!convertStringToDouble(value, converted, 0))
        return false;
    if (twoLetters) {
        if (name == "LB")
            storeReal(channel.tripCurrent, scaled(converted, -7));
        else
            storeReal(channel.tripCurrentLowRange, scaled(converted, currentExponent));
    } else if (name[0] == 'D') {
        storeReal(channel.setVoltage, converted);
    } else {
        storeReal(channel.tripCurrent, scaled(converted, currentExponent));
    }
    return reply("");
}

}  // namespace qv3
