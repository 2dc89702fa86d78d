// qv3::cSerialDevice: the base of every serial-line driver (older modules, SCPI-over-serial
// modules, the amplifier) and the probe that identifies the instrument on a serial port.
// Owns the port, its saved line settings and a reading thread; offers the plain, the
// byte-echoed and the amplifier's framed exchange. Device layer, serial drivers.
#pragma once

#include <termios.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/text/qv_string.h"
#include "base/threads/qv_thread.h"
#include "base/buffers/qv_vector_memory.h"
#include "control/core/device.h"
#include "control/drivers/serial/serial_read_type.h"
#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace qv3
{

class cVcuMainData;

namespace serialDevice
{

// Rows of a driver's live curves in its data section lie below this; a row at or above it
// stands for no curve.
inline constexpr uint32_t firstInvalidCurveRow = 10000;

// Clock of the line waits in milliseconds (polls, silence and read limits, reopening, the
// time stamps of live data); the wall clock by default. Tests scale it.
using timeSource = std::function<uint64_t()>;

constexpr unsigned pollIntervalMs = 10;      // longest wait between two looks at the line
constexpr unsigned silenceLimitMs = 3000;    // a read ends after this long without input
constexpr unsigned readLimitMs = 10000;      // a read ends after this long in all
constexpr unsigned readLimitBytes = 4096;    // ... or with this much input without its lines
constexpr unsigned quietWindowMs = 1000;     // silence awaited after a failed exchange
constexpr unsigned reopenIntervalMs = 1000;  // least time between two opens of a lost port
constexpr unsigned connectionLostCount = 6;  // failed exchanges in a row that lose the line

// The SCPI identification: the first "*IDN?" field must equal the full name (compared in
// lower case); the short name is searched in the lower-cased answer before the module is
// switched to the Mcb instruction set. The emulated modules answer with the full name.
extern const char* const scpiManufacturerFullName;
extern const char* const scpiManufacturerName;

// Registers the serial drivers' factories with the device list (each serial driver
// adds its kinds here; the SCPI driver's serial and network kinds come along).
void registerDeviceFactories(cVcuMainData& list);

}  // namespace serialDevice

// Threads: the thread that owns the line (the reading thread, or the discovery or GUI
// thread probing with a plain object) alone calls the raw operations, the exchanges and
// the probes; they take no lock but the device mutex for a moment (stop flag, messages,
// closing). Every wait is bounded and looks at the stop flag at least every 10 ms: a
// stop ends an exchange with code 0, uncounted. Never call an exchange, a probe or
// closeFileDesciptor with the device mutex held.
//
// Exchanges (the "sound" rules of this program): pending input is discarded before every
// command, and after a failed exchange the line must first be quiet for a second, so a
// late answer is never taken for the next one; an echo unlike the command fails the
// exchange; a read ends after 3 s of silence, 10 s in all or 4 KiB without the awaited
// line ends. Every exchange that does not end with code 1 adds one to lineErrorCount,
// code 1 sets it to 0. A lost line (the peer hung up) closes the port.
class cSerialDevice : public cDevice, public cQvThread
{
public:
    cSerialDevice(cVcuCurveData* curveData, cVcuVirtual* callBack);
    // Copies the device part and every member, but the copy gets no port (descriptor 0)
    // and no live-data section: two objects never close the same descriptor or section.
    // The copy's thread is not started.
    cSerialDevice(const cSerialDevice& other);
    cSerialDevice& operator=(const cSerialDevice&) = delete;
    // Stops the reading thread and waits for it, then closes a port still open.
    ~cSerialDevice() override;

    // Gives this object the found device's state: the device part by the device
    // assignment, the identity, flags, counters and buffers; not the descriptor or the
    // live-data section (this object keeps its own), the thread or the mutex.
    void assignFoundDevice(const cSerialDevice& found);
    // The identity: names, type, firmware, serial number, nominal values.
    void copyData(const cSerialDevice& other);
    // cDevice::clear (interface type 10), "Serial Device", texts empty, nominal values
    // NaN, stop flag false. Port, error count and buffers stay.
    void clear();

    // ---- port ------------------------------------------------------------------------
    // Stores the port name; true at once when the port is already open. Otherwise opens
    // it (read-write, no controlling terminal, non-blocking) and sets the line up for
    // the interface type. False when it cannot be opened (the negative result stays in
    // fileDescriptor) or set up (the port stays open).
    [[nodiscard]] bool openSerial(const std::string& name);
    [[nodiscard]] bool openSerial();
    // Closes the current port and adopts `descriptor`; false when it is not above 0 or
    // the line cannot be set up.
    [[nodiscard]] bool setFileDesciptor(int descriptor, unsigned interfaceType);
    // Raw line at the interface type's speed (8N1, receiver on, modem lines ignored, no
    // flow control, breaks ignored, one byte per read with a tenth of a second), saving
    // the previous settings; false when the settings are refused.
    [[nodiscard]] bool initSerial(int descriptor, unsigned interfaceType);
    // Under the device mutex: restores the saved settings, discards unread input (never
    // what was written; serialLine::restore) and closes an open port; the descriptor
    // becomes 0 in every case.
    void closeFileDesciptor();
    // The terminal speed code of the interface type (9600 baud unless the table names
    // another) and its bits per second.
    speed_t getExpectedBaudRate(unsigned interfaceType) const;
    static unsigned getBaudRateBitsPerSecond(unsigned interfaceType);
    unsigned getMaxErrorCount() const { return 300; }

    // ---- raw input and output (the line's owner only) --------------------------------
    // One write call; true when every byte was written. Nothing is logged.
    bool writeCmd(const std::string& text);
    // One write call; its result. The bytes written go to the communication log.
    int writeToFd(const std::string& text);
    // -1 when the port is not open. Otherwise one read of what is waiting (at most the
    // receive buffer's capacity) without waiting: NUL bytes at the start are skipped and
    // at the end dropped; the result is the count after the leading NULs (0 for NULs
    // only). When nothing was read, the read call's result (chunk untouched).
    int readFromFd(std::string& chunk);
    // Collects input until `answer` holds `lines` line feeds (the rest form keeps what
    // `answer` holds and counts its line feeds). False after 3 s of silence, 10 s in all,
    // 4 KiB without the lines, a lost line or a stop. What arrived goes to the
    // communication log either way.
    bool readSerialImpl(cQvString& answer, unsigned lines);
    bool readTheRestSerialImpl(cQvString& answer, unsigned lines);

    // ---- exchanges (vcu::serial_read_type codes) -------------------------------------
    // The byte-echoed exchange for the echoing interface types (42 to 45), else the plain.
    vcu::serial_read_type query(const std::string& command, cQvString& answer);
    // The same, converting an answer of code 1: integers with toUint64 (the 8-bit form
    // keeps the low 8 bits), reals with convertStringToDouble, texts copied. An answer
    // that is no number gives code 6 (counted as failed) and leaves the value alone.
    vcu::serial_read_type query(const std::string& command, cQvString& answer, uint64_t& value);
    vcu::serial_read_type query(const std::string& command, cQvString& answer, uint8_t& value);
    vcu::serial_read_type query(const std::string& command, cQvString& answer, std::string& value);
    vcu::serial_read_type query(const std::string& command, cQvString& answer, double& value);
    vcu::serial_read_type query(const std::string& command, uint64_t& value);
    vcu::serial_read_type query(const std::string& command, uint8_t& value);
    vcu::serial_read_type query(const std::string& command, double& value);
    // The plain exchange: the module echoes the command line, then answers one line.
    vcu::serial_read_type queryImpl(const std::string& command, cQvString& answer);
    // The exchange for lines that echo every byte.
    vcu::serial_read_type queryWaitForMirroredByte(const std::string& command, cQvString& answer);
    // The amplifier's framed exchange: "$Y" command CR LF out, "$" status address payload
    // back; code 1 leaves the payload in `answer`.
    vcu::serial_read_type queryBrantel(const std::string& command, cQvString& answer);

    // Older modules' number text: a mantissa and a signed decimal exponent without a
    // letter ("12345-3" is 12.345); a text without exponent is scaled by 10^power. A
    // leading sign is taken off the caller's text. False when it does not convert.
    [[nodiscard]] bool convertStringToDouble(std::string& text, double& value, int power) const;
    [[nodiscard]] bool convertStringToDouble(std::string& text, double& value) const;

    // ---- identification (results are interface types; a probe that finds nothing
    // answers 10 and keeps the device's previous type and identity) --------------------
    // Discovery: clear(), close the previous port, adopt and set up `descriptor` at the
    // speed of `interfaceType`, then the amplifier probe (for 151) and the general
    // sequence. The descriptor stays owned by the object.
    vcu::device_interface_type getModuleType(int descriptor, unsigned interfaceType);
    // The general sequence on the open port: SCPI, older modules, echoed older modules.
    vcu::device_interface_type getModuleType();
    vcu::device_interface_type getScpiModuleType(cQvString& answer);
    bool analyzeRuvexIdString(cQvString& answer);
    vcu::device_interface_type getKx4ModuleType(cQvString& answer);
    vcu::device_interface_type getKx4ModuleTypeMirroredCommunication(cQvString& answer);
    vcu::device_interface_type getBrantelModuleType(cQvString& answer);

    // ---- crate information (device mutex held by the caller, except initializeForAgent)
    std::string generateCrateToolTip(const cDeviceProperty& property,
                                     const cDataTreeOptions& options) const;
    void addCrateInformation(std::vector<cDeviceProperty>& rows) const;
    // Crate-level types 29, 38, 101, 352, 106, 435; false for the others.
    bool updateDataImpl(cDeviceProperty& property) const;
    // The identity of an emulated instrument of that interface type.
    void initializeForAgent(unsigned interfaceType);
    // "deviceName - serialNumber", or "deviceName - portName" without serial number, or
    // the name alone: the module row name and the name of the live-data section.
    std::string getModuleNameText() const;
    // The status shown: the device status while logged on, else 1 (connecting).
    deviceProperty::device_status_type getDisplayedStatusLocked() const;

    // ---- thread ----------------------------------------------------------------------
    // Read passes until the stop flag is set, 1 ms apart; then leaves the thread
    // (lockAndLeaveThread) and closes the port.
    void executeThread() override;
    // Starts the reading thread; a run still going and not stopped is left alone (true).
    // A stopped run is waited for and the stop flag cleared first. Logs "Monitoring
    // starts.". False when the platform refuses the thread.
    bool deviceVirtualStartReadingOfData() override;
    // Sets the stop flag under the device mutex and asks the thread to stop; false.
    bool deviceVirtualStopReadingOfData() override;
    // True when no run is going; otherwise stops it, waits up to 100 ms and answers
    // whether it ended. Never cancels.
    bool deviceVirtualCheckCanBeRemoved() override;
    // One read pass of the driver (the thread keeps both counters between passes; they
    // start at 10000000 and 0). The base does nothing and answers false.
    virtual bool serialDeviceVirtualReadData(unsigned& first, unsigned& second);
    // Answers one request as an emulated instrument; the base answers "????".
    virtual void serialDeviceVirtualHandleAgentRequest(const std::string& request,
                                                       std::string& answer, bool echo);

    // ---- services for the drivers' passes -------------------------------------------
    // Replaces the clock (null: the wall clock); only while no thread of it runs.
    void setTimeSource(serialDevice::timeSource source);
    uint64_t getTimeMs() const;
    // The stop flag (or the thread's stop request) is set.
    bool checkStopReading();
    // Waits `milliseconds` on the device clock, looking at the stop flag every 10 ms;
    // false when stopped.
    bool waitMilliseconds(unsigned milliseconds);
    // The open step of a pass: true when the port is open. A closed port is opened, at
    // most once a second (the pass waits for its turn); a failure and the next success
    // after it are logged once each. Every attempt adds one to the structure counter.
    bool openPortForPass();
    // End-of-pass connection state: logged on after an answered exchange while no more
    // than 5 exchanges in a row failed, "Connection established."; not logged on when
    // more did, "Connection lost." (channel messages -1/-1, counted as value changes).
    // Device mutex held by the caller.
    void updateConnectionStateLocked();
    // Live curves (device mutex held, a curve-data owner present): finds or pushes the
    // section named getModuleNameText(), makes it dataSection and sets whether each curve
    // keeps a time axis of its own; answers the plug-in's buffer size.
    unsigned openCurveSectionLocked(bool ownXBuffers);
    // Finds or pushes the variable `name` of dataSection with that buffer size, gives it
    // time stamps and `unit` and opens it with NaN points at `now` - 1 and `now` (seconds);
    // its row.
    unsigned addCurveVariableLocked(const std::string& name, qv_wp_unit_type unit,
                                    unsigned bufferSize, double now);

    // ---- members ---------------------------------------------------------------------
    cQvString deviceName;
    cQvString deviceType;
    cQvString firmwareRelease;
    cQvString serialNumber;
    double nominalVoltage;         // volts; NaN when not reported
    double nominalCurrent;         // amperes; NaN when not reported
    bool flagStopReading = false;  // guarded by deviceMutex
    uint32_t lineErrorCount = 0;   // failed exchanges in a row (the line's owner)
    int fileDescriptor = 0;        // above 0: open
    cQvVectorMemory<unsigned char> savedLineSettings;  // one termios record while open
    cQvVectorMemory<unsigned char> readBuffer;         // 1024 bytes

protected:
    // Stops the reading thread and joins it; the destructor of every driver calls it
    // first, before its own members go.
    void stopAndJoinThread();

    // The exchange with the interface type that decides echo and answer rules given
    // (the probes run them with the type they are trying, not the device's).
    vcu::serial_read_type queryAs(unsigned type, const std::string& command, cQvString& answer);
    // The last exchange answered with code 1, but its answer was no use (not a number,
    // not the expected fields): count it as failed after all.
    void markLastExchangeFailed();
    // An exchange that could not even be tried (no port) counts as failed.
    void countFailedExchange();

    // An answered exchange since the connection was last lost (the line's owner).
    bool flagExchangeAnswered = false;

private:
    enum class readResult
    {
        complete,
        silent,
        limit,
        lost,
        stopped,
    };
    enum class chunkResult
    {
        data,     // bytes arrived (the chunk may be empty: NUL bytes only)
        nothing,  // nothing waiting
        lost,     // the port is closed or the peer hung up
    };
    struct exchangeOutcome
    {
        vcu::serial_read_type code;
        bool counted;        // false: stopped, or refused before anything was sent
        bool resynchronize;  // the line may still deliver an answer to this exchange
    };

    // The rest of an older module's probe once "#" answered into `answer`: its identity,
    // the family ("LB1") and the second channel ("D2"), asked with the plain or the
    // byte-echoed line rules.
    vcu::device_interface_type identifyOlderModule(cQvString& answer, bool echoing);
    readResult collectLines(cQvString& answer, unsigned lines, unsigned linesAlready);
    chunkResult readChunk(std::string& chunk, size_t& rawBytes);
    // Strips the NUL bytes around the first `count` bytes of the receive buffer into
    // `chunk`; answers the count after the leading ones.
    size_t stripNulBytes(size_t count, std::string& chunk) const;
    // Before a command: false when stopped. After a failed exchange waits for a quiet
    // line first; then discards pending input.
    bool prepareExchange();
    void discardPendingInput();
    // Waits up to `milliseconds` for input on the port.
    void waitForInput(unsigned milliseconds);
    // The peer hung up: closes the port (logged once per change).
    void lineLost();
    exchangeOutcome plainExchange(unsigned type, const std::string& command, cQvString& answer);
    exchangeOutcome echoedExchange(const std::string& command, cQvString& answer);
    exchangeOutcome framedExchange(const std::string& command, cQvString& answer);
    // Counts the outcome in lineErrorCount and returns its code.
    vcu::serial_read_type finish(const exchangeOutcome& outcome);
    template <class Integer>
    vcu::serial_read_type queryInteger(const std::string& command, cQvString& answer,
                                       Integer& value);

    serialDevice::timeSource clock;
    bool flagResynchronize = false;  // the last exchange failed: wait for a quiet line
    bool flagOpenFailed = false;     // the port could not be opened or was lost (logged)
    bool flagOpenAttempted = false;
    uint64_t lastOpenAttempt = 0;         // device clock, ms
    uint32_t previousLineErrorCount = 0;  // before the last exchange
    bool previousExchangeAnswered = false;
};

}  // namespace qv3
