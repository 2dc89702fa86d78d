#include "control/transports/serial_can_device.h"

#include "base/text/qv_string.h"

#include <termios.h>

#include <chrono>

namespace qv3
{

namespace
{

bool checkIsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The command that sets a bit rate; empty for rates without one.
std::string bitRateCommand(unsigned bitRate)
{
    switch (bitRate) {
    case 125000:
        return "S4\r";
    case 250000:
        return "S5\r";
    case 500000:
        return "S6\r";
    default:
        return std::string();
    }
}

}  // namespace

unsigned cSerialCanDevice::charToHex(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return 0;
}

bool cSerialCanDevice::readAnswer(std::string& out, size_t chunkSize)
{
    using clock = std::chrono::steady_clock;
    const auto silence = std::chrono::milliseconds(kAnswerSilenceMilliseconds);
    out.clear();
    auto deadline = clock::now() + silence;
    std::string chunk;
    for (;;) {
        const int n = serialPort.readFromFd(chunk, chunkSize);
        if (n > 0) {
            out += chunk;
            if (chunk.back() == '\r')
                return true;
            if (chunk.back() == '\a')
                return false;
            deadline = clock::now() + silence;
            continue;
        }
        if (n < 0 && !serialPort.checkSerialPortIsOpen())
            return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0)
            return false;
        // Waits in poll() for the rest of the silence; a line that is gone (hang-up)
        // returns at once and ends the read.
        if (!serialPort.waitForData(static_cast<unsigned>(left)) && clock::now() < deadline)
            return false;
    }
}

bool cSerialCanDevice::readSerial(std::string& out)
{
    return readAnswer(out, 1024);
}

bool cSerialCanDevice::readSingleSerial(std::string& out)
{
    return readAnswer(out, 1);
}

bool cSerialCanDevice::sendCommand(const std::string& command, std::string& answer)
{
    if (!serialPort.writeAll(command.data(), command.size())) {
        answer.clear();
        return false;
    }
    return readSerial(answer);
}

bool cSerialCanDevice::openCan(const std::string& portPath, unsigned bitRate)
{
    serialPort.closeSerial();
    pendingLine.clear();
    const std::string rateCommand = bitRateCommand(bitRate);
    if (rateCommand.empty()) {
        logger.errorMsg("The serial CAN adapter has no setting for the bit rate " +
                        std::to_string(bitRate) +
                        " bit/s (125000, 250000 and 500000 bit/s are supported).");
        return false;
    }
    if (!serialPort.openSerial(portPath))
        return false;
    if (!serialPort.initSerial(B115200)) {
        serialPort.closeSerial();
        return false;
    }

    unsigned errors = 0;
    std::string answer;
    // Closes a channel an earlier run left open; the answer does not matter.
    sendCommand("C\r", answer);
    if (!(sendCommand("V\r", answer) && answer.size() == 6 && answer[0] == 'V'))
        ++errors;
    if (!sendCommand("N\r", answer))
        ++errors;
    if (answer.size() < 6)
        ++errors;
    // A refused bit rate or open command leaves the channel closed or at another rate:
    // that is never reported as open.
    const bool rateSet = sendCommand(rateCommand, answer);
    if (rateSet && !sendCommand("Z0\r", answer))
        ++errors;
    const bool opened = rateSet && sendCommand("O\r", answer);
    if (!opened || errors > 2) {
        closeCan();
        return false;
    }
    return true;
}

void cSerialCanDevice::closeCan()
{
    if (!serialPort.checkSerialPortIsOpen())
        return;
    std::string answer;
    sendCommand("C\r", answer);
    serialPort.closeSerial();
    pendingLine.clear();
}

bool cSerialCanDevice::writeCanRaw(const cCanFrame& frame)
{
    if (frame.identifier > 0x7ff || !frame.checkHasValidLength())
        return false;
    static const char digits[] = "0123456789abcdef";
    char line[2 + 3 + 1 + 16 + 1];
    size_t n = 0;
    line[n++] = 't';
    line[n++] = digits[(frame.identifier >> 8) & 15];
    line[n++] = digits[(frame.identifier >> 4) & 15];
    line[n++] = digits[frame.identifier & 15];
    line[n++] = digits[frame.length];
    for (uint32_t i = 0; i < frame.length; ++i) {
        line[n++] = digits[frame.data[i] >> 4];
        line[n++] = digits[frame.data[i] & 15];
    }
    line[n++] = '\r';
    return serialPort.writeAll(line, n);
}

bool cSerialCanDevice::writeCanRaw(const std::vector<cCanFrame>& frames)
{
    bool all = true;
    for (const auto& frame : frames) {
        if (!writeCanRaw(frame))
            all = false;
    }
    return all;
}

bool cSerialCanDevice::readCanRaw(cCanFrame&)
{
    return false;
}

bool cSerialCanDevice::readCanRaw(std::vector<cCanFrame>& frames)
{
    frames.clear();
    std::string text;
    readSerial(text);
    text.insert(0, pendingLine);
    pendingLine.clear();

    // What follows the last CR (or BEL, which ends a refusal) is a line still arriving:
    // keep it for the next read unless it is already longer than any frame line.
    const size_t lastEnd = text.find_last_of("\r\a");
    const size_t tailStart = lastEnd == std::string::npos ? 0 : lastEnd + 1;
    if (tailStart < text.size()) {
        if (text.size() - tailStart <= kMaxLineLength)
            pendingLine = text.substr(tailStart);
        text.resize(tailStart);
    }

    std::vector<cQvString> lines;
    cQvString(text).splitStringIsAnyOf(lines, "\r\a", true);
    cCanFrame frame;
    for (const auto& line : lines) {
        if (stringToCanFrame(line, frame))
            frames.push_back(frame);
    }
    return !frames.empty();
}

bool cSerialCanDevice::stringToCanFrame(const std::string& text, cCanFrame& frame)
{
    if (text.size() <= 4 || text[0] != 't')
        return false;
    for (size_t i = 1; i <= 4; ++i) {
        if (!checkIsHexDigit(text[i]))
            return false;
    }
    const unsigned length = charToHex(text[4]);
    if (length > cCanFrame::kMaxLength || text.size() < 5 + 2 * static_cast<size_t>(length))
        return false;
    for (size_t i = 5; i < 5 + 2 * static_cast<size_t>(length); ++i) {
        if (!checkIsHexDigit(text[i]))
            return false;
    }
    frame.clear();
    frame.identifier = charToHex(text[1]) * 256 + charToHex(text[2]) * 16 + charToHex(text[3]);
    frame.length = length;
    for (unsigned k = 0; k < length; ++k)
        frame.data[k] = static_cast<unsigned char>(charToHex(text[5 + 2 * k]) * 16 +
                                                   charToHex(text[6 + 2 * k]));
    return true;
}

}  // namespace qv3
