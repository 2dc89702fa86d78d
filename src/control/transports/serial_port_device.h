// cSerialPortDevice: the serial-line transport (raw terminal line at a given speed,
// reads bounded by a time-out) and cSerialPortDeviceScan, the listing of the machine's
// serial ports; device layer.
#pragma once

#include "base/buffers/qv_vector_memory.h"

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace qv3
{

// The raw line set-up and its undoing, shared by every serial line (cSerialPortDevice and
// the serial drivers' cSerialDevice). Only unread input is ever discarded, never what was
// written: on a pseudo-terminal that would drop what the peer has not read yet, such as a
// reset written just before a reconnection.
namespace serialLine
{
// Raw line with the speed code (B9600, B115200, ...) and the control-mode bits CSTOPB and
// CSIZE (8 data bits when any CSIZE bit is given, else 5); CREAD and CLOCAL always, no
// parity, no flow control, breaks ignored, one byte per read with a tenth of a second. The
// settings the line had go to `saved`. False when it is not a terminal or the settings are
// refused.
[[nodiscard]] bool setUpRaw(int descriptor, speed_t speed, tcflag_t flags,
                            cQvVectorMemory<unsigned char>& saved);
// Before a close: the settings in `saved` (when it holds a record) back, unread input
// discarded.
void restore(int descriptor, const cQvVectorMemory<unsigned char>& saved);
}  // namespace serialLine

// One serial device node, non-blocking for its whole life. Waiting reads block in
// poll() with the remaining time and give up after the time-out (1000 ms). Failures are
// reported by the result alone (false, -1 or 0); nothing is logged. Destroying the
// object does not close the line: owners call closeSerial first. One thread at a time.
class cSerialPortDevice
{
public:
    cSerialPortDevice();
    cSerialPortDevice(const cSerialPortDevice&) = delete;
    cSerialPortDevice& operator=(const cSerialPortDevice&) = delete;

    // Opens the node (O_RDWR, O_NOCTTY, O_NONBLOCK); false when a port is already open
    // (it stays open) or the open fails.
    bool openSerial(const std::string& path);
    // Raw line set-up with the speed code (B9600, B115200, ...) and the control-mode bits
    // CSTOPB and CSIZE (8 data bits when any CSIZE bit is given, else 5); CREAD and CLOCAL
    // always, no parity, no flow control. The settings the port had are saved for
    // closeSerial. False when the port is not a terminal or the settings are refused.
    bool initSerial(speed_t speed);
    bool initSerial(speed_t speed, tcflag_t flags);
    bool initSerialImpl(int fileDescriptor, speed_t speed);
    bool initSerialImpl(int fileDescriptor, speed_t speed, tcflag_t flags);
    // Restores the saved settings (if any), discards unread input and closes
    // (serialLine::restore).
    void closeSerial();
    bool checkSerialPortIsOpen() const { return descriptor > 0; }
    // With true on an open port: exclusive use of the terminal (TIOCEXCL).
    void setFlagExcusive(bool flag);
    // For discovery's probe objects: from here on openSerial opens as
    // cSerialPortDeviceScan::openForProbe does with `lockFolders` (exclusive use, a port
    // locked by a running process refused), and closeSerial gives the claim up first.
    void setProbeLockFolders(const std::vector<std::string>& lockFolders);
    // Whether the last open failed; then its errno and the running process a lock file
    // gives the port to (0: none, always 0 outside probe opens).
    bool checkLastOpenFailed() const { return lastOpenError != 0; }
    int getLastOpenError() const { return lastOpenError; }
    long getLastLockHolder() const { return lastLockHolder; }

    // One write call; the number written or -1.
    int writeToFd(const std::string& text);
    int writeToFd(const void* bytes, size_t count);
    // One write call; true when it wrote every byte.
    bool writeCmd(const std::string& text);

    // One chunk read of at most `maxLength` bytes (and the read buffer's 1024). Leading
    // NUL bytes are dropped. Returns the number of bytes put into `out`; 0 or -1 (and
    // an empty `out`) when nothing was waiting, on an error or at end of file; -1 when
    // the port is not open.
    int readFromFd(std::string& out, size_t maxLength);
    int readFromFd(std::string& out);
    // Empties the vector, grows it to at least 1024 bytes and reads once into its
    // storage; returns the count (the used size stays 0), -1 when not open.
    int readFromFd(cQvVectorMemory<unsigned char>& out);
    // Reads until `lineEnds` line ends have arrived (true) or the time-out passed (false;
    // `out` keeps what arrived). Line ends are counted by countLineEnds per chunk.
    bool readSerialImpl(std::string& out, unsigned lineEnds);
    // The same counting line feeds only.
    bool readLineLF(std::string& out, unsigned lineFeeds);
    // Exactly 1 or 4 bytes (host byte order), or `count` bytes, within the time-out.
    bool readBinaryFromFd(unsigned char& value);
    bool readBinaryFromFd(uint32_t& value);
    bool readBinaryVectorFromFd(unsigned char* bytes, size_t count);
    // True when now (wall clock, ms) is later than `stamp` plus the time-out; then sets
    // `stamp` to now.
    bool checkForTimeout(uint64_t& stamp) const;

    // Waits up to `milliseconds` for data to read; false on a closed port or none.
    bool waitForData(unsigned milliseconds) const;
    // Writes all bytes, waiting for room up to the time-out; true when all were written.
    bool writeAll(const void* bytes, size_t count);

    // Whether the current user (environment "USER", else "USERNAME") may use the node by
    // owning it or by membership of its group; `group` receives the node's group name
    // (empty when the node cannot be examined, which counts as usable).
    static bool checkIfGroupPermissionsAreSet(const std::string& path, std::string& group);

    // Line ends in one chunk: from the start, the next line feed counts and counting
    // goes on behind it; when no line feed follows, the next carriage return counts. So
    // CR LF counts once, and a CR counts only when no LF follows in the chunk. A chunk
    // that begins with LF right after a chunk that ended with CR does not count that LF
    // (the two are one line end).
    static unsigned countLineEnds(const char* bytes, size_t count,
                                  bool previousByteWasCarriageReturn);

    int getDescriptor() const { return descriptor; }
    uint32_t getTimeoutMilliseconds() const { return timeoutMilliseconds; }

private:
    // One read() of up to `count` bytes; remembers whether the last byte was a CR.
    ssize_t readRaw(void* bytes, size_t count);
    bool readCounted(std::string& out, unsigned wanted, bool lineFeedsOnly);
    bool readExactly(unsigned char* bytes, size_t count);

    // 0 or less: closed.
    int descriptor = 0;
    // The terminal-settings record the port had before the last set-up.
    cQvVectorMemory<unsigned char> savedLineSettings;
    // Every chunk read goes through it (1024 bytes).
    cQvVectorMemory<unsigned char> readBuffer;
    uint32_t timeoutMilliseconds = 1000;
    // The last byte read was a carriage return: an LF that follows in the next chunk or
    // the next call completes that line end.
    bool lastByteWasCarriageReturn = false;
    // Probe opens (setProbeLockFolders) and the outcome of the last open.
    bool flagProbeOpen = false;
    std::vector<std::string> probeLockFolders;
    int lastOpenError = 0;
    long lastLockHolder = 0;
};

// Lists the serial ports of the machine for discovery.
class cSerialPortDeviceScan
{
public:
    // Fills `ports` with the device node paths (`deviceFolder` + entry name) of the usable
    // serial ports listed in `sysfsRoot`, in directory order, leaving out the paths of
    // `excluded`. Ports of the serial core (drivers "serial8250" and "port") are opened
    // and listed only when TIOCGSERIAL reports a UART; other drivers are listed without
    // opening; entries without a driver only when named "rfcomm...".
    static void getAvailableSerialPorts(std::vector<std::string>& ports,
                                        const std::set<std::string>& excluded,
                                        const std::string& sysfsRoot = "/sys/class/tty/",
                                        const std::string& deviceFolder = "/dev/");
    bool scan() { return true; }

    // Opens a port for a probe: read-write, without controlling terminal, non-blocking, and
    // claimed for exclusive use (TIOCEXCL), so that other programs' opens fail while the
    // probe talks on the line. A port that a lock file ("LCK.." and the node's name, also
    // the name of the node a link leads to) in one of `lockFolders` gives to a running
    // process is not opened: -1 with errno EBUSY and the process id in `lockHolder`.
    // Otherwise the descriptor (never 0), or -1 with the open's errno.
    static int openForProbe(const std::string& path, const std::vector<std::string>& lockFolders,
                            long& lockHolder);
    // The running process a lock file of the port names, or 0 (none, stale or unreadable).
    static long findLockHolder(const std::string& path,
                               const std::vector<std::string>& lockFolders);
    // Gives up the exclusive claim of a probe's descriptor before it is closed (a claim
    // outlives a close while someone else keeps the terminal open).
    static void releaseExclusiveUse(int descriptor);
    // Where other programs leave their serial-port lock files, the probes' default.
    static std::vector<std::string> defaultLockFolders() { return {"/var/lock/", "/run/lock/"}; }

    // Paths that callers pass as the exclusion set.
    std::set<std::string> excludedPorts;
};

}  // namespace qv3
