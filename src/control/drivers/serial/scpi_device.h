// qv3::cRuvexScpiDevice<Line>: the SCPI power-supply driver over a serial port
// (cSerialBusInterface, interface types 46 to 49) or a TCP connection
// (cNetworkSerialInterface, 70 to 72): connection, identification by "*IDN?", the
// connection state and the write queue. Defined in scpi_device_impl.h and built once per
// line in scpi_device.cpp. Device layer, SCPI driver.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "base/logging/qv_logger_call_back.h"
#include "base/text/qv_string.h"
#include "control/records/device_property_collection.h"
#include "control/drivers/serial/scpi_network_serial_interface.h"
#include "control/drivers/serial/scpi_serial_bus_interface.h"
#include "control/drivers/serial/serial_read_type.h"

namespace qv3
{

class cVcuMainData;

namespace ruvexScpiDevice
{

// The identity an accepted "*IDN?" answer gives.
struct cIdentity
{
    std::string deviceName;  // "Ruvex " and the first word of the model
    std::string deviceType;  // the model field
    std::string serialNumber;
    std::string firmwareRelease;
};

// The acceptance rule of an identification answer: exactly four ","-separated fields,
// the first equal (in lower case) to the firm's full name, the third and fourth numbers.
// False, `identity` untouched, otherwise.
bool parseIdentification(const std::string& answer, cIdentity& identity);
// The answer names the firm (its short name, in lower case): worth switching the module
// to the Mcb instruction set and asking again.
bool checkNamesManufacturer(const std::string& answer);
// The command with CR LF appended when it holds none.
std::string withLineEnd(const std::string& command);

// Registers the SCPI drivers for 46 to 49 (serial) and 70 to 72 (network).
void registerDeviceFactories(cVcuMainData& list);

}  // namespace ruvexScpiDevice

// No command set of the modules on these lines is known beyond the identification: a
// recognised module is one module record of kind 46 without channels, the polling plan
// (pollModules) is empty, and every queued write but "Reconnect" (145) is logged as
// ignored.
//
// Threads: the reading thread runs the passes and every exchange without the device
// mutex; the GUI thread queues writes and reads the records under it. Exchanges are the
// line owner's only: never call them with the device mutex held.
//
// Exchanges: pending input is dropped before each command; a read ends after the line's
// count of empty reads in a row (300 serial, 3 network), 10 s in all or 4 KiB without the
// awaited line ends; on the serial line the module's echo must be the command line, or
// the query fails. Every failed query adds one to failedQueryCount, an answered one sets
// it to 0.
template <class Line>
class cRuvexScpiDevice : public Line, public cQvLoggerCallBack
{
public:
    // The line part, then an empty write queue and module list; reading not started.
    cRuvexScpiDevice(cVcuCurveData* curveData, cVcuVirtual* callBack);
    cRuvexScpiDevice(const cRuvexScpiDevice&) = delete;
    cRuvexScpiDevice& operator=(const cRuvexScpiDevice&) = delete;
    // Stops and joins the reading thread before the queue and the modules go.
    ~cRuvexScpiDevice() override;

    // ---- identification (the line's owner) ---------------------------------------------
    // Opens the line, identifies, closes it again; defines the minimum crate information
    // when a module answered. 10 at once when the line does not open.
    vcu::device_interface_type getModuleType(unsigned interfaceType);
    // The same on the given port or "network-scpi://" connection text (discovery, on an
    // object of its own whose thread never runs).
    vcu::device_interface_type getModuleType(const std::string& port, unsigned interfaceType);
    // On the open line: "*IDN?"; when the answer names the firm but is not accepted,
    // "*INSTR?" and, unless it answers "mcb", "*INSTR,MCB" and "*IDN?" again. The
    // interface type found, or 10. The argument is not used.
    vcu::device_interface_type getModuleTypeImpl(unsigned interfaceType);
    // One "*IDN?" and its analysis ("Received Id String ..." at debug level). Accepted:
    // identity stored, device status 8, interface type 72 on the network line (and on a
    // serial line that carries 70 to 72), else 46; true.
    bool analyzeRuvexIdString(cQvString& answer);
    // Crate information rows (name, serial number, type, firmware) of the identified
    // module; takes the device mutex.
    void defineMinimumCrateInformation();

    // ---- exchanges (the line's owner) --------------------------------------------------
    // Empty reads in a row that end the wait for an answer: 3 on a network line, 300 on a
    // serial line.
    unsigned getMaxErrorCount() const;
    // Collects input (10 ms pause before each read) until `answer` holds `lines` line
    // feeds; the lines wanted are kept, anything behind them dropped. False after
    // getMaxErrorCount() empty reads in a row, 10 s in all, 4 KiB without the lines or a
    // stop. What arrived goes to the communication log either way.
    bool readSerialImpl(cQvString& answer, unsigned lines);
    // Sends the command (CR LF appended when missing) and reads the answer: 1 answered, 2
    // an empty answer on interface types 46 to 49, 5 not written completely, 0 no (or no
    // matching) answer. `answer` is the trimmed answer line.
    vcu::serial_read_type query(const std::string& command, cQvString& answer);
    // Sends a command without answer; on the serial line its echo must come back. The
    // module and channel are not used on these lines.
    bool write(unsigned module, const std::string& command, unsigned channel);

    // ---- polling and writes --------------------------------------------------------------
    // One pass: connect a closed line (paced on the network), identify while no module is
    // known, poll, carry out one queued write, update the connection state, pause when the
    // pass answered nothing. True when the module was polled.
    bool serialDeviceVirtualReadData(unsigned& step, unsigned& counter) override;
    // Queue owned copies for the reading thread and set the writing flag; true.
    bool deviceVirtualWriteData(const cDeviceProperty& property,
                                const device::cWriteDataOptions& options) override;
    bool deviceVirtualWriteData(const std::vector<cDeviceProperty>& properties,
                                const device::cWriteDataOptions& options) override;
    // The polling plan of the known modules: empty, since no query of theirs is known.
    virtual void pollModules(unsigned& step, unsigned& counter);

    // Log messages from parts the driver owns arrive as crate messages (any thread).
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override;

    // ---- members (guarded by the device mutex, except the line owner's bookkeeping) -----
    cQvString deviceName;
    cQvString deviceType;
    cQvString firmwareRelease;
    cQvString serialNumber;
    std::list<cDeviceProperty> writeQueue;              // oldest first
    std::vector<cDevicePropertyCollection> moduleList;  // the identified module, or none
    // A query was answered since the connection was last lost (the line's owner).
    bool flagQueryAnswered = false;
    uint64_t answeredQueries = 0;  // the line's owner

private:
    bool lockAndCheckModulesKnown();
    // Identifies the module on the open line and records it.
    void identifyModule();
    // 145 closes the line (the next pass connects again); anything else is logged as
    // ignored.
    void executeWrite(const cDeviceProperty& request);
    // Logged on after an answered query while fewer than 6 failed; not logged on, and the
    // line closed, when 6 or more did. Device mutex held.
    void updateConnectionStateLocked();
};

extern template class cRuvexScpiDevice<cSerialBusInterface>;
extern template class cRuvexScpiDevice<cNetworkSerialInterface>;

}  // namespace qv3
