// cSerialCanDevice: the transport for a CAN adapter on a serial line that speaks ASCII
// command and frame lines ending in CR (the SLCAN command set); device layer.
#pragma once

#include "base/logging/qv_logger.h"
#include "control/transports/can_frame.h"
#include "control/transports/serial_port_device.h"

#include <string>
#include <vector>

namespace qv3
{

// Lines: commands "C\r" (close channel), "V\r" (version), "N\r" (serial number),
// "S4\r"/"S5\r"/"S6\r" (125/250/500 kbit/s), "Z0\r" (time stamps off), "O\r" (open
// channel); the adapter acknowledges with text ending in CR and refuses with BEL. A
// frame line is "t", three identifier digits, one length digit, two digits per data
// byte and CR; characters behind the data (time stamps) are ignored.
//
// Opening fails when the bit rate has no command, or when the bit-rate command or the
// open command is refused or unanswered; the version, serial-number and time-stamp
// answers may fail twice in all. A frame line cut by the end of a read is kept and
// completed by the next read. Frame lines with a character that is no hexadecimal digit
// or a length digit above 8 are dropped. Failures are reported by the result; only a
// bit rate without command is also logged (error). One thread at a time.
class cSerialCanDevice
{
public:
    // Pause without data after which an answer read gives up.
    static constexpr unsigned kAnswerSilenceMilliseconds = 150;
    // A kept partial line longer than this is no frame line and is dropped: "T", 8 digits
    // of an extended identifier, the length digit, 16 data digits and 4 time-stamp digits.
    static constexpr size_t kMaxLineLength = 30;

    // Opens the port at 115200 baud and brings the channel up at `bitRate` bit/s
    // (125000, 250000 or 500000). A failed opening leaves the line closed.
    bool openCan(const std::string& portPath, unsigned bitRate);
    // When the port is open: "C\r", its answer, and the line closed.
    void closeCan();
    // One frame line; true only when the whole line was written. Identifiers above 0x7FF
    // (flag bits included) and lengths above 8 are refused.
    bool writeCanRaw(const cCanFrame& frame);
    // One line per frame in order; true when every line was written (a failure does not
    // stop the later frames).
    bool writeCanRaw(const std::vector<cCanFrame>& frames);
    // Reads what the adapter sent (one answer read) and appends a frame per frame line;
    // true when at least one frame was appended.
    bool readCanRaw(std::vector<cCanFrame>& frames);
    // Not offered: always false, nothing is read.
    bool readCanRaw(cCanFrame& frame);
    // Reads one answer: chunks until one ends in CR (true) or BEL (false), or 150 ms pass
    // without data (false); `out` holds everything read.
    bool readSerial(std::string& out);
    // The same, one byte per read.
    bool readSingleSerial(std::string& out);
    // Parses one frame line (without its CR). False for lines of 4 characters or fewer,
    // lines not starting with "t", a character that is no hexadecimal digit, a length
    // above 8, or data cut short.
    static bool stringToCanFrame(const std::string& text, cCanFrame& frame);
    // Value of a hexadecimal digit (either case); 0 for any other character.
    static unsigned charToHex(char character);

    cSerialPortDevice& getSerialPort() { return serialPort; }
    const cSerialPortDevice& getSerialPort() const { return serialPort; }
    // Receives the message about a bit rate without command.
    cQvLogger& getLogger() { return logger; }

private:
    bool sendCommand(const std::string& command, std::string& answer);
    bool readAnswer(std::string& out, size_t chunkSize);

    cSerialPortDevice serialPort;
    // The end of the last read after its last CR: the start of a frame line whose CR had
    // not arrived yet.
    std::string pendingLine;
    cQvLogger logger;
};

}  // namespace qv3
