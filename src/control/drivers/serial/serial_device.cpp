// The serial-line device base: port set-up, raw input and output, the three exchanges,
// the older modules' number text and the reading thread.
#include "control/drivers/serial/serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "base/time/date_and_time.h"
#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_plugin.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/drivers/serial/scpi_device.h"
#include "control/live_data/vcu_curve_data.h"
#include "control/transports/serial_port_device.h"

namespace vcu
{

std::string convert_serial_read_type_to_string(int code)
{
    switch (code) {
    case serial_read_no_answer:
        return "no answer";
    case serial_read_ok:
        return "ok";
    case serial_read_error_answer:
        return "error answer";
    case serial_read_wcn:
        return "wrong command";
    case serial_read_umax:
        return "maximum voltage exceeded";
    case serial_read_write_failed:
        return "write failed";
    case serial_read_status_8:
        return "status 8 or no number";
    case serial_read_status_7:
        return "status 7";
    case serial_read_status_6:
        return "status 6";
    default:
        return "unknown";
    }
}

}  // namespace vcu

namespace qv3
{

namespace serialDevice
{

const char* const scpiManufacturerFullName = "Ruvex GmbH";
const char* const scpiManufacturerName = "ruvex";

}  // namespace serialDevice

namespace
{

constexpr unsigned receiveBufferSize = 1024;
constexpr uint32_t firstStepCounter = 10000000;

struct cLineSpeed
{
    unsigned type;
    speed_t code;
    unsigned bitsPerSecond;
};

// Line speeds by interface type; every other type runs at 9600 baud.
constexpr cLineSpeed lineSpeeds[] = {
    {101, B50, 50},           {102, B75, 75},           {103, B110, 110},
    {104, B134, 134},         {105, B150, 150},         {106, B200, 200},
    {107, B300, 300},         {108, B600, 600},         {109, B1200, 1200},
    {110, B1800, 1800},       {111, B2400, 2400},       {112, B4800, 4800},
    {114, B19200, 19200},     {115, B38400, 38400},     {116, B57600, 57600},
    {117, B115200, 115200},   {118, B230400, 230400},   {119, B460800, 460800},
    {120, B500000, 500000},   {121, B576000, 576000},   {122, B921600, 921600},
    {123, B1000000, 1000000}, {124, B1152000, 1152000}, {125, B1500000, 1500000},
    {126, B2000000, 2000000}, {127, B2500000, 2500000}, {128, B3000000, 3000000},
    {129, B3500000, 3500000}, {130, B4000000, 4000000}, {151, B115200, 115200},
};

const cLineSpeed* findLineSpeed(unsigned type)
{
    for (const cLineSpeed& speed : lineSpeeds) {
        if (speed.type == type)
            return &speed;
    }
    return nullptr;
}

bool isOlderModuleType(unsigned type)
{
    return (type >= vcu::interface_serial_kx4_19 && type <= vcu::interface_serial_kx3_22) ||
           (type >= vcu::interface_serial_kx3_first && type <= vcu::interface_serial_kx4_40) ||
           (type >= vcu::interface_serial_kx4_mirrored_42 &&
            type <= vcu::interface_serial_mirrored_45) ||
           type == vcu::interface_serial_integer_voltage;
}

bool isTemporaryReadError(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

unsigned countLineFeeds(const std::string& text)
{
    return static_cast<unsigned>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

// ---- construction -----------------------------------------------------------------------

cSerialDevice::cSerialDevice(cVcuCurveData* curveDataOwner, cVcuVirtual* callBackReceiver)
    : cDevice(curveDataOwner, callBackReceiver), cQvThread("serial device"),
      nominalVoltage(std::numeric_limits<double>::quiet_NaN()),
      nominalCurrent(std::numeric_limits<double>::quiet_NaN())
{
    clear();
    readBuffer.reserve(receiveBufferSize);
}

cSerialDevice::cSerialDevice(const cSerialDevice& other)
    : cDevice(other), cQvThread(other), deviceName(other.deviceName), deviceType(other.deviceType),
      firmwareRelease(other.firmwareRelease), serialNumber(other.serialNumber),
      nominalVoltage(other.nominalVoltage), nominalCurrent(other.nominalCurrent),
      flagStopReading(other.flagStopReading), lineErrorCount(other.lineErrorCount),
      savedLineSettings(other.savedLineSettings), readBuffer(other.readBuffer), clock(other.clock)
{
    // The descriptor and the live-data section stay with the source: two owners would
    // close them twice.
    dataSection = nullptr;
    readBuffer.reserve(receiveBufferSize);
}

cSerialDevice::~cSerialDevice()
{
    stopAndJoinThread();
    if (fileDescriptor > 0)
        closeFileDesciptor();
}

void cSerialDevice::assignFoundDevice(const cSerialDevice& found)
{
    cQvWpDataSection* ownSection = dataSection;
    cDevice::operator=(found);
    dataSection = ownSection;
    copyData(found);
    flagStopReading = found.flagStopReading;
    lineErrorCount = found.lineErrorCount;
    savedLineSettings = found.savedLineSettings;
    readBuffer = found.readBuffer;
    readBuffer.reserve(receiveBufferSize);
    clock = found.clock;
}

void cSerialDevice::copyData(const cSerialDevice& other)
{
    deviceName = other.deviceName;
    deviceType = other.deviceType;
    firmwareRelease = other.firmwareRelease;
    serialNumber = other.serialNumber;
    nominalVoltage = other.nominalVoltage;
    nominalCurrent = other.nominalCurrent;
}

void cSerialDevice::clear()
{
    cDevice::clear();
    deviceName = "Serial Device";
    deviceType.clear();
    firmwareRelease.clear();
    serialNumber.clear();
    flagStopReading = false;
    nominalVoltage = std::numeric_limits<double>::quiet_NaN();
    nominalCurrent = std::numeric_limits<double>::quiet_NaN();
}

// ---- port ---------------------------------------------------------------------------------

bool cSerialDevice::openSerial(const std::string& name)
{
    {
        cQvScopedLock lock(deviceMutex);
        portName = name;
    }
    return openSerial();
}

bool cSerialDevice::openSerial()
{
    if (fileDescriptor > 0)
        return true;
    fileDescriptor = ::open(portName.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fileDescriptor <= 0)
        return false;
    return initSerial(fileDescriptor, interfaceType);
}

bool cSerialDevice::setFileDesciptor(int descriptor, unsigned type)
{
    closeFileDesciptor();
    fileDescriptor = descriptor;
    if (descriptor <= 0)
        return false;
    return initSerial(descriptor, type);
}

bool cSerialDevice::initSerial(int descriptor, unsigned type)
{
    return serialLine::setUpRaw(descriptor, getExpectedBaudRate(type), CS8, savedLineSettings);
}

void cSerialDevice::closeFileDesciptor()
{
    cQvScopedLock lock(deviceMutex);
    if (fileDescriptor > 0) {
        serialLine::restore(fileDescriptor, savedLineSettings);
        ::close(fileDescriptor);
    }
    fileDescriptor = 0;
}

speed_t cSerialDevice::getExpectedBaudRate(unsigned type) const
{
    const cLineSpeed* speed = findLineSpeed(type);
    return speed != nullptr ? speed->code : B9600;
}

unsigned cSerialDevice::getBaudRateBitsPerSecond(unsigned type)
{
    const cLineSpeed* speed = findLineSpeed(type);
    return speed != nullptr ? speed->bitsPerSecond : 9600;
}

// ---- raw input and output -------------------------------------------------------------------

bool cSerialDevice::writeCmd(const std::string& text)
{
    if (fileDescriptor <= 0)
        return false;
    const ssize_t written = ::write(fileDescriptor, text.data(), text.size());
    return written == static_cast<ssize_t>(text.size());
}

int cSerialDevice::writeToFd(const std::string& text)
{
    if (fileDescriptor <= 0) {
        errno = EBADF;
        return -1;
    }
    const ssize_t written = ::write(fileDescriptor, text.data(), text.size());
    if (written > 0) {
        const int error = errno;
        writeMessageToCommunicationLog(text.substr(0, static_cast<size_t>(written)), true);
        errno = error;
    }
    return static_cast<int>(written);
}

int cSerialDevice::readFromFd(std::string& chunk)
{
    if (fileDescriptor <= 0) {
        errno = EBADF;
        return -1;
    }
    const ssize_t count = ::read(fileDescriptor, readBuffer.data, readBuffer.capacity);
    if (count <= 0)
        return static_cast<int>(count);
    return static_cast<int>(stripNulBytes(static_cast<size_t>(count), chunk));
}

size_t cSerialDevice::stripNulBytes(size_t count, std::string& chunk) const
{
    const char* bytes = reinterpret_cast<const char*>(readBuffer.data);
    size_t first = 0;
    while (first < count && bytes[first] == '\0')
        ++first;
    size_t end = count;
    while (end > first && bytes[end - 1] == '\0')
        --end;
    chunk.assign(bytes + first, end - first);
    return count - first;
}

cSerialDevice::chunkResult cSerialDevice::readChunk(std::string& chunk, size_t& rawBytes)
{
    chunk.clear();
    rawBytes = 0;
    if (fileDescriptor <= 0)
        return chunkResult::lost;
    const ssize_t count = ::read(fileDescriptor, readBuffer.data, readBuffer.capacity);
    if (count > 0) {
        rawBytes = static_cast<size_t>(count);
        static_cast<void>(stripNulBytes(rawBytes, chunk));  // the chunk is what counts here
        return chunkResult::data;
    }
    // 0 is a hang-up on a terminal; an error other than "nothing waiting" means the peer
    // is gone (a pseudo-terminal without its other end, an unplugged adapter).
    if (count < 0 && isTemporaryReadError(errno))
        return chunkResult::nothing;
    return chunkResult::lost;
}

bool cSerialDevice::readSerialImpl(cQvString& answer, unsigned lines)
{
    answer.clear();
    return collectLines(answer, lines, 0) == readResult::complete;
}

bool cSerialDevice::readTheRestSerialImpl(cQvString& answer, unsigned lines)
{
    return collectLines(answer, lines, countLineFeeds(answer)) == readResult::complete;
}

void cSerialDevice::waitForInput(unsigned milliseconds)
{
    if (fileDescriptor <= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    pollfd entry{fileDescriptor, POLLIN, 0};
    static_cast<void>(::poll(&entry, 1, static_cast<int>(milliseconds)));  // read tells
}

cSerialDevice::readResult cSerialDevice::collectLines(cQvString& answer, unsigned lines,
                                                      unsigned linesAlready)
{
    unsigned count = linesAlready;
    const uint64_t start = getTimeMs();
    uint64_t lastInput = start;
    size_t received = 0;
    readResult result = readResult::complete;
    while (count < lines) {
        if (checkStopReading()) {
            result = readResult::stopped;
            break;
        }
        waitForInput(serialDevice::pollIntervalMs);
        std::string chunk;
        size_t rawBytes = 0;
        const chunkResult got = readChunk(chunk, rawBytes);
        const uint64_t now = getTimeMs();
        if (got == chunkResult::lost) {
            lineLost();
            result = readResult::lost;
            break;
        }
        if (got == chunkResult::data) {
            // NUL bytes alone are no input for the silence rule, but they count
            // toward the byte limit, so a line sending nothing else still ends.
            received += rawBytes;
            if (!chunk.empty()) {
                answer += chunk;
                count += countLineFeeds(chunk);
                lastInput = now;
                if (count >= lines)
                    break;
            }
            if (received >= serialDevice::readLimitBytes) {
                result = readResult::limit;
                break;
            }
        }
        if (now - lastInput >= serialDevice::silenceLimitMs) {
            result = readResult::silent;
            break;
        }
        if (now - start >= serialDevice::readLimitMs) {
            result = readResult::limit;
            break;
        }
    }
    writeMessageToCommunicationLog(answer, false);
    return result;
}

void cSerialDevice::lineLost()
{
    if (fileDescriptor <= 0)
        return;
    if (!flagOpenFailed)
        lockAndLogCrateMessage(2, "Lost serial port " + portName + ".");
    flagOpenFailed = true;
    closeFileDesciptor();
}

void cSerialDevice::discardPendingInput()
{
    if (fileDescriptor <= 0)
        return;
    tcflush(fileDescriptor, TCIFLUSH);
    // Input that arrived between the flush and now; bounded, so a flooding peer cannot
    // keep the exchange here.
    std::string discarded;
    for (int i = 0; i < 16; ++i) {
        std::string chunk;
        size_t rawBytes = 0;
        const chunkResult got = readChunk(chunk, rawBytes);
        if (got == chunkResult::lost)
            lineLost();
        if (got != chunkResult::data)
            break;
        discarded += chunk;
    }
    if (!discarded.empty())
        writeMessageToCommunicationLog(discarded, false);
}

bool cSerialDevice::prepareExchange()
{
    if (checkStopReading())
        return false;
    if (fileDescriptor <= 0)
        return true;  // the write reports it
    if (flagResynchronize) {
        // After a failed exchange an answer may still be on its way: wait until the line
        // has been quiet for a while (at most the read limit), dropping what arrives.
        const uint64_t start = getTimeMs();
        uint64_t lastInput = start;
        std::string discarded;
        for (;;) {
            if (checkStopReading())
                return false;
            waitForInput(serialDevice::pollIntervalMs);
            std::string chunk;
            size_t rawBytes = 0;
            const chunkResult got = readChunk(chunk, rawBytes);
            const uint64_t now = getTimeMs();
            if (got == chunkResult::lost) {
                lineLost();
                break;
            }
            if (got == chunkResult::data) {
                discarded += chunk;
                lastInput = now;
            }
            if (now - lastInput >= serialDevice::quietWindowMs ||
                now - start >= serialDevice::readLimitMs || discarded.size() > 65536) {
                break;
            }
        }
        if (!discarded.empty())
            writeMessageToCommunicationLog(discarded, false);
        flagResynchronize = false;
    }
    discardPendingInput();
    return !checkStopReading();
}

// ---- exchanges ------------------------------------------------------------------------------

vcu::serial_read_type cSerialDevice::finish(const exchangeOutcome& outcome)
{
    previousLineErrorCount = lineErrorCount;
    previousExchangeAnswered = flagExchangeAnswered;
    if (!outcome.counted)
        return outcome.code;
    if (outcome.code == vcu::serial_read_ok) {
        lineErrorCount = 0;
        flagExchangeAnswered = true;
    } else {
        if (lineErrorCount < std::numeric_limits<uint32_t>::max())
            ++lineErrorCount;
        if (outcome.resynchronize)
            flagResynchronize = true;
    }
    return outcome.code;
}

void cSerialDevice::markLastExchangeFailed()
{
    lineErrorCount = previousLineErrorCount;
    if (lineErrorCount < std::numeric_limits<uint32_t>::max())
        ++lineErrorCount;
    flagExchangeAnswered = previousExchangeAnswered;
    flagResynchronize = true;
}

void cSerialDevice::countFailedExchange()
{
    if (lineErrorCount < std::numeric_limits<uint32_t>::max())
        ++lineErrorCount;
}

cSerialDevice::exchangeOutcome
cSerialDevice::plainExchange(unsigned type, const std::string& command, cQvString& answer)
{
    const std::string line = ruvexScpiDevice::withLineEnd(command);
    answer.clear();
    if (!prepareExchange())
        return {vcu::serial_read_no_answer, false, false};
    const int written = writeToFd(line);
    if (written != static_cast<int>(line.size())) {
        if (written < 0 && !isTemporaryReadError(errno))
            lineLost();
        return {vcu::serial_read_write_failed, true, false};
    }
    switch (collectLines(answer, 2, 0)) {
    case readResult::complete:
        break;
    case readResult::stopped:
        return {vcu::serial_read_no_answer, false, false};
    default:
        return {vcu::serial_read_no_answer, true, true};
    }
    // The module echoes the command first; anything else means the lines are not the
    // answer to this command.
    if (!answer.startsWith(line))
        return {vcu::serial_read_no_answer, true, true};
    answer.erase(0, line.size());
    answer.trim();
    vcu::serial_read_type code = vcu::serial_read_ok;
    if (isOlderModuleType(type)) {
        if (answer == "?WCN")
            code = vcu::serial_read_wcn;
        else if (answer == "????")
            code = vcu::serial_read_error_answer;
        else if (answer.startsWith("? UMAX"))
            code = vcu::serial_read_umax;
    } else if (checkIsKs2Interface(type)) {
        if (answer.empty())
            code = vcu::serial_read_error_answer;
    }
    return {code, true, false};
}

cSerialDevice::exchangeOutcome cSerialDevice::echoedExchange(const std::string& command,
                                                             cQvString& answer)
{
    const std::string line = ruvexScpiDevice::withLineEnd(command);
    answer.clear();
    if (!prepareExchange())
        return {vcu::serial_read_no_answer, false, false};
    const uint64_t start = getTimeMs();
    for (size_t sent = 0; sent < line.size(); ++sent) {
        const int written =
            fileDescriptor > 0 ? static_cast<int>(::write(fileDescriptor, &line[sent], 1)) : -1;
        if (written != 1) {
            if (written < 0 && !isTemporaryReadError(errno))
                lineLost();
            writeMessageToCommunicationLog(line.substr(0, sent), true);
            return {vcu::serial_read_no_answer, true, true};
        }
        // Wait for the byte's echo: any input counts; what it is, is checked at the end.
        const uint64_t waitStart = getTimeMs();
        for (;;) {
            if (checkStopReading())
                return {vcu::serial_read_no_answer, false, false};
            waitForInput(serialDevice::pollIntervalMs);
            std::string chunk;
            size_t rawBytes = 0;
            const chunkResult got = readChunk(chunk, rawBytes);
            if (got == chunkResult::data && !chunk.empty()) {
                answer += chunk;
                break;
            }
            const uint64_t now = getTimeMs();
            const bool lost = got == chunkResult::lost;
            if (lost)
                lineLost();
            if (lost || now - waitStart >= serialDevice::silenceLimitMs ||
                now - start >= serialDevice::readLimitMs) {
                writeMessageToCommunicationLog(line.substr(0, sent + 1), true);
                writeMessageToCommunicationLog(answer, false);
                return {vcu::serial_read_no_answer, true, !lost};
            }
        }
        // The module refused the command before its end: stop sending.
        if (sent + 1 < line.size() && answer.contains("????\r\n")) {
            writeMessageToCommunicationLog(line.substr(0, sent + 1), true);
            writeMessageToCommunicationLog(answer, false);
            return {vcu::serial_read_error_answer, true, false};
        }
        if (answer.size() > serialDevice::readLimitBytes) {
            writeMessageToCommunicationLog(line.substr(0, sent + 1), true);
            writeMessageToCommunicationLog(answer, false);
            return {vcu::serial_read_no_answer, true, true};
        }
    }
    writeMessageToCommunicationLog(line, true);
    switch (collectLines(answer, 2, countLineFeeds(answer))) {
    case readResult::complete:
        break;
    case readResult::stopped:
        return {vcu::serial_read_no_answer, false, false};
    default:
        return {vcu::serial_read_no_answer, true, true};
    }
    if (!answer.startsWith(line))
        return {vcu::serial_read_no_answer, true, true};
    answer.erase(0, line.size());
    answer.trim();
    vcu::serial_read_type code = vcu::serial_read_ok;
    if (answer.contains("?WCN"))
        code = vcu::serial_read_wcn;
    else if (answer.contains("????"))
        code = vcu::serial_read_error_answer;
    else if (answer.contains("? UMAX"))
        code = vcu::serial_read_umax;
    return {code, true, false};
}

cSerialDevice::exchangeOutcome cSerialDevice::framedExchange(const std::string& command,
                                                             cQvString& answer)
{
    if (command.size() < 2)
        return {vcu::serial_read_write_failed, false, false};
    std::string frame = command[0] == '$' ? command : "$Y" + command;
    if (frame.find('\r') == std::string::npos)
        frame += "\r\n";
    answer.clear();
    if (!prepareExchange())
        return {vcu::serial_read_no_answer, false, false};
    const int written = writeToFd(frame);
    if (written != static_cast<int>(frame.size())) {
        if (written < 0 && !isTemporaryReadError(errno))
            lineLost();
        return {vcu::serial_read_write_failed, true, false};
    }
    switch (collectLines(answer, 1, 0)) {
    case readResult::complete:
        break;
    case readResult::stopped:
        return {vcu::serial_read_no_answer, false, false};
    default:
        return {vcu::serial_read_no_answer, true, true};
    }
    answer.trim();
    if (answer.size() < 3 || answer[0] != '$')
        return {vcu::serial_read_error_answer, true, true};
    switch (answer[1]) {
    case '9':
        return {vcu::serial_read_error_answer, true, false};
    case '8':
        return {vcu::serial_read_status_8, true, false};
    case '7':
        return {vcu::serial_read_status_7, true, false};
    case '6':
        return {vcu::serial_read_status_6, true, false};
    case '0':
        if (answer[2] != frame[1])
            return {vcu::serial_read_error_answer, true, true};
        answer.erase(0, 3);
        return {vcu::serial_read_ok, true, false};
    default:
        return {vcu::serial_read_error_answer, true, true};
    }
}

vcu::serial_read_type cSerialDevice::queryAs(unsigned type, const std::string& command,
                                             cQvString& answer)
{
    if (checkRequiresMirroredCommunication(type))
        return finish(echoedExchange(command, answer));
    return finish(plainExchange(type, command, answer));
}

vcu::serial_read_type cSerialDevice::query(const std::string& command, cQvString& answer)
{
    return queryAs(interfaceType, command, answer);
}

template <class Integer>
vcu::serial_read_type cSerialDevice::queryInteger(const std::string& command, cQvString& answer,
                                                  Integer& value)
{
    const vcu::serial_read_type code = query(command, answer);
    if (code != vcu::serial_read_ok)
        return code;
    unsigned long long converted = 0;
    if (!answer.toUint64(converted)) {
        markLastExchangeFailed();
        return vcu::serial_read_status_8;
    }
    value = static_cast<Integer>(converted);
    return code;
}

vcu::serial_read_type cSerialDevice::query(const std::string& command, cQvString& answer,
                                           uint64_t& value)
{
    return queryInteger(command, answer, value);
}

vcu::serial_read_type cSerialDevice::query(const std::string& command, cQvString& answer,
                                           uint8_t& value)
{
    return queryInteger(command, answer, value);
}

vcu::serial_read_type cSerialDevice::query(const std::string& command, cQvString& answer,
                                           std::string& value)
{
    const vcu::serial_read_type code = query(command, answer);
    if (code == vcu::serial_read_ok)
        value = answer;
    return code;
}

vcu::serial_read_type cSerialDevice::query(const std::string& command, cQvString& answer,
                                           double& value)
{
    const vcu::serial_read_type code = query(command, answer);
    if (code != vcu::serial_read_ok)
        return code;
    std::string text = answer;
    double converted = 0.0;
    if (!convertStringToDouble(text, converted, 0)) {
        markLastExchangeFailed();
        return vcu::serial_read_status_8;
    }
    value = converted;
    return code;
}

vcu::serial_read_type cSerialDevice::query(const std::string& command, uint64_t& value)
{
    cQvString answer;
    return query(command, answer, value);
}

vcu::serial_read_type cSerialDevice::query(const std::string& command, uint8_t& value)
{
    cQvString answer;
    return query(command, answer, value);
}

vcu::serial_read_type cSerialDevice::query(const std::string& command, double& value)
{
    cQvString answer;
    return query(command, answer, value);
}

vcu::serial_read_type cSerialDevice::queryImpl(const std::string& command, cQvString& answer)
{
    return finish(plainExchange(interfaceType, command, answer));
}

vcu::serial_read_type cSerialDevice::queryWaitForMirroredByte(const std::string& command,
                                                              cQvString& answer)
{
    return finish(echoedExchange(command, answer));
}

vcu::serial_read_type cSerialDevice::queryBrantel(const std::string& command, cQvString& answer)
{
    return finish(framedExchange(command, answer));
}

// ---- number text ------------------------------------------------------------------------------

bool cSerialDevice::convertStringToDouble(std::string& text, double& value, int power) const
{
    if (text.empty())
        return false;
    bool negative = false;
    if (text[0] == '-') {
        negative = true;
        text.erase(0, 1);
    } else if (text[0] == '+') {
        text.erase(0, 1);
    }
    double mantissa = 0.0;
    double result = 0.0;
    const size_t minus = text.find('-');
    const size_t plus = text.find('+');
    if (minus != std::string::npos || plus != std::string::npos) {
        const size_t split = minus != std::string::npos ? minus : plus;
        unsigned long long exponent = 0;
        if (!cQvString(text.substr(split + 1)).toUnsignedInt(exponent) ||
            !cQvString(text.substr(0, split)).toDouble(mantissa)) {
            return false;
        }
        const double scale = std::pow(10.0, static_cast<double>(exponent));
        result = minus != std::string::npos ? mantissa / scale : mantissa * scale;
    } else {
        if (!cQvString(text).toDouble(mantissa))
            return false;
        result = power == 0 ? mantissa : mantissa * std::pow(10.0, power);
    }
    // An exponent beyond the range of a double is no reading.
    if (!std::isfinite(result))
        return false;
    value = negative ? -result : result;
    return true;
}

bool cSerialDevice::convertStringToDouble(std::string& text, double& value) const
{
    return convertStringToDouble(text, value, 0);
}

// ---- thread -----------------------------------------------------------------------------------

void cSerialDevice::executeThread()
{
    unsigned first = firstStepCounter;
    unsigned second = 0;
    for (;;) {
        static_cast<void>(serialDeviceVirtualReadData(first, second));  // the loop goes on
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (checkStopReading())
            break;
    }
    lockAndLeaveThread();
    closeFileDesciptor();
}

bool cSerialDevice::deviceVirtualStartReadingOfData()
{
    {
        cQvScopedLock lock(deviceMutex);
        if (threadState.load() == qvThread::state_running && !flagStopReading)
            return true;
    }
    // A stopped run ends within a poll interval: wait for it, then run again.
    joinThread();
    {
        cQvScopedLock lock(deviceMutex);
        flagStopReading = false;
    }
    lockAndLogCrateMessage(1, "Monitoring starts.");
    return createThread();
}

bool cSerialDevice::deviceVirtualStopReadingOfData()
{
    {
        cQvScopedLock lock(deviceMutex);
        flagStopReading = true;
    }
    requestThreadStop();
    return false;
}

bool cSerialDevice::deviceVirtualCheckCanBeRemoved()
{
    if (threadState.load() != qvThread::state_running)
        return tryJoinThread(0);
    static_cast<void>(deviceVirtualStopReadingOfData());  // answers false by design
    return tryJoinThread(100);
}

bool cSerialDevice::serialDeviceVirtualReadData(unsigned& /*first*/, unsigned& /*second*/)
{
    return false;
}

void cSerialDevice::serialDeviceVirtualHandleAgentRequest(const std::string& /*request*/,
                                                          std::string& answer, bool /*echo*/)
{
    answer = "????";
}

void cSerialDevice::stopAndJoinThread()
{
    {
        cQvScopedLock lock(deviceMutex);
        flagStopReading = true;
    }
    requestThreadStop();
    joinThread();
}

// ---- services for the passes ---------------------------------------------------------------------

void cSerialDevice::setTimeSource(serialDevice::timeSource source)
{
    clock = std::move(source);
}

uint64_t cSerialDevice::getTimeMs() const
{
    return clock ? clock() : get_time_stamp_ms_precision();
}

bool cSerialDevice::checkStopReading()
{
    if (checkThreadStopRequested())
        return true;
    cQvScopedLock lock(deviceMutex);
    return flagStopReading;
}

bool cSerialDevice::waitMilliseconds(unsigned milliseconds)
{
    const uint64_t start = getTimeMs();
    for (;;) {
        if (checkStopReading())
            return false;
        const uint64_t elapsed = getTimeMs() - start;
        if (elapsed >= milliseconds)
            return true;
        const uint64_t left = milliseconds - elapsed;
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::min<uint64_t>(left, serialDevice::pollIntervalMs)));
    }
}

bool cSerialDevice::openPortForPass()
{
    if (fileDescriptor > 0)
        return true;
    if (flagOpenAttempted) {
        const uint64_t due = lastOpenAttempt + serialDevice::reopenIntervalMs;
        const uint64_t now = getTimeMs();
        if (now < due && !waitMilliseconds(static_cast<unsigned>(due - now)))
            return false;
    }
    flagOpenAttempted = true;
    lastOpenAttempt = getTimeMs();
    bool opened = openSerial();
    if (!opened && fileDescriptor > 0)
        closeFileDesciptor();  // not a terminal: try again later
    if (fileDescriptor < 0)
        fileDescriptor = 0;
    opened = opened && fileDescriptor > 0;
    {
        cQvScopedLock lock(deviceMutex);
        ++structureUpdateIndex;
        if (opened && flagOpenFailed)
            logCrateMessageLocked(1, "Serial port " + portName + " opened again.");
        else if (!opened && !flagOpenFailed)
            logCrateMessageLocked(2, "Failed to open serial port " + portName + ".");
    }
    flagOpenFailed = !opened;
    return opened;
}

void cSerialDevice::updateConnectionStateLocked()
{
    if (lineErrorCount < serialDevice::connectionLostCount) {
        if (!flagConnected && flagExchangeAnswered) {
            flagConnected = true;
            ++crateValueUpdateIndex;
            logChannelMessageLocked(~0u, ~0u, 1, "Connection established.");
        }
    } else if (flagConnected) {
        flagConnected = false;
        flagExchangeAnswered = false;
        ++crateValueUpdateIndex;
        logChannelMessageLocked(~0u, ~0u, 2, "Connection lost.");
    }
}

// ---- live curves ----------------------------------------------------------------------------

unsigned cSerialDevice::openCurveSectionLocked(bool ownXBuffers)
{
    cQvWpDataPlugin& plugin = curveData->plugin;
    cQvWpDataSection* section = plugin.lockAndFindOrPushSection(getModuleNameText());
    unsigned bufferSize = 0;
    {
        cQvWpProducerLock pluginLock(plugin);
        section->flagOwnXBuffers = ownXBuffers;
        bufferSize = plugin.globalBufferSize;
    }
    dataSection = section;
    return bufferSize;
}

unsigned cSerialDevice::addCurveVariableLocked(const std::string& name, qv_wp_unit_type unit,
                                               unsigned bufferSize, double now)
{
    unsigned row = 0;
    {
        cQvWpProducerLock pluginLock(curveData->plugin);
        row = dataSection->findOrPushVariableLocked(name, bufferSize);
    }
    dataSection->lockAndSetVariableUnits(row, qv_wp_unit_time_stamp, unit);
    dataSection->lockAndPushData(row, now - 1.0, std::nan(""));
    dataSection->lockAndPushData(row, now, std::nan(""));
    return row;
}

}  // namespace qv3
