// Definitions of qv3::cRuvexScpiDevice<Line>. Included by scpi_device.cpp, which builds
// the driver for the two lines, and by code that puts another line under it.
#pragma once

#include <algorithm>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/serial/scpi_device.h"

namespace qv3
{

namespace ruvexScpiDevice
{

constexpr unsigned readLimitMs = 10000;    // a read ends after this long in all
constexpr unsigned readLimitBytes = 4096;  // ... or with this much input without its lines

}  // namespace ruvexScpiDevice

template <class Line>
cRuvexScpiDevice<Line>::cRuvexScpiDevice(cVcuCurveData* curveDataOwner,
                                         cVcuVirtual* callBackReceiver)
    : Line(curveDataOwner, callBackReceiver)
{
    this->initThread("scpi device");
}

template <class Line>
cRuvexScpiDevice<Line>::~cRuvexScpiDevice()
{
    this->stopAndJoinThread();
}

// ---- identification ---------------------------------------------------------------------------

template <class Line>
vcu::device_interface_type cRuvexScpiDevice<Line>::getModuleType(unsigned type)
{
    if (!this->lockAndOpenSerialBus())
        return vcu::interface_none;
    const vcu::device_interface_type found = getModuleTypeImpl(type);
    this->lockAndCloseSerialBus();
    if (found != vcu::interface_none)
        defineMinimumCrateInformation();
    return found;
}

template <class Line>
vcu::device_interface_type cRuvexScpiDevice<Line>::getModuleType(const std::string& port,
                                                                 unsigned type)
{
    if (!this->lockAndOpenSerialBus(port, type))
        return vcu::interface_none;
    const vcu::device_interface_type found = getModuleTypeImpl(type);
    this->lockAndCloseSerialBus();
    if (found != vcu::interface_none)
        defineMinimumCrateInformation();
    return found;
}

template <class Line>
vcu::device_interface_type cRuvexScpiDevice<Line>::getModuleTypeImpl(unsigned /*type*/)
{
    cQvString answer;
    if (analyzeRuvexIdString(answer))
        return static_cast<vcu::device_interface_type>(this->interfaceType.load());
    if (!ruvexScpiDevice::checkNamesManufacturer(answer))
        return vcu::interface_none;
    // A module of the firm in another instruction set: switch it to Mcb and ask again.
    cQvString instructionSet;
    if (query("*INSTR?", instructionSet) != vcu::serial_read_ok)
        return vcu::interface_none;
    instructionSet.lowerCase();
    if (instructionSet == "mcb")
        return vcu::interface_none;
    cQvString ignored;
    static_cast<void>(query("*INSTR,MCB", ignored));  // the module need not answer it
    if (analyzeRuvexIdString(answer))
        return static_cast<vcu::device_interface_type>(this->interfaceType.load());
    return vcu::interface_none;
}

template <class Line>
bool cRuvexScpiDevice<Line>::analyzeRuvexIdString(cQvString& answer)
{
    if (query("*IDN?", answer) != vcu::serial_read_ok)
        return false;
    this->lockAndLogCrateMessage(6, "Received Id String \"" + answer + "\".");
    ruvexScpiDevice::cIdentity identity;
    if (!ruvexScpiDevice::parseIdentification(answer, identity))
        return false;
    cQvScopedLock lock(this->deviceMutex);
    deviceName = identity.deviceName;
    deviceType = identity.deviceType;
    serialNumber = identity.serialNumber;
    firmwareRelease = identity.firmwareRelease;
    this->deviceStatus = deviceProperty::status_ok;
    this->interfaceType = this->checkIsSerialNetworkInterface()
                              ? vcu::interface_network_scpi_identified
                              : vcu::interface_serial_kr2;
    return true;
}

template <class Line>
void cRuvexScpiDevice<Line>::defineMinimumCrateInformation()
{
    cQvScopedLock lock(this->deviceMutex);
    this->crateInformation.clear();
    const auto row = [this](const char* label, const std::string& value) {
        cDeviceProperty property;
        property.type = deviceProperty::type_text_value;
        property.name = label;
        property.dataType = deviceProperty::data_text;
        property.valueText = value;
        this->crateInformation.push_back(property);
    };
    row("Name", deviceName);
    if (!serialNumber.empty())
        row("Serial Number", serialNumber);
    if (!deviceType.empty())
        row("Type", deviceType);
    if (!firmwareRelease.empty())
        row("Firmware", firmwareRelease);
}

// ---- exchanges ----------------------------------------------------------------------------------

template <class Line>
unsigned cRuvexScpiDevice<Line>::getMaxErrorCount() const
{
    return this->checkIsSerialNetworkInterface() ? 3 : 300;
}

template <class Line>
bool cRuvexScpiDevice<Line>::readSerialImpl(cQvString& answer, unsigned lines)
{
    answer.clear();
    const unsigned emptyLimit = getMaxErrorCount();
    const uint64_t start = this->getTimeMs();
    unsigned emptyReads = 0;
    unsigned lineFeeds = 0;
    bool complete = lines == 0;
    while (!complete) {
        if (!this->waitMilliseconds(scpiLine::readPauseMs))
            break;
        std::string chunk;
        const int count = this->readLineRaw(chunk);
        if (count <= 0 || chunk.empty()) {
            if (++emptyReads >= emptyLimit)
                break;
        } else {
            emptyReads = 0;
            for (size_t i = 0; i < chunk.size() && !complete; ++i) {
                answer += chunk[i];
                if (chunk[i] == '\n' && ++lineFeeds >= lines)
                    complete = true;  // what follows the wanted lines belongs to nobody
            }
            if (!complete && answer.size() >= ruvexScpiDevice::readLimitBytes)
                break;
        }
        const uint64_t now = this->getTimeMs();
        if (!complete && now >= start && now - start >= ruvexScpiDevice::readLimitMs)
            break;
    }
    this->writeMessageToCommunicationLog(answer, false);
    return complete;
}

template <class Line>
vcu::serial_read_type cRuvexScpiDevice<Line>::query(const std::string& command, cQvString& answer)
{
    const std::string line = ruvexScpiDevice::withLineEnd(command);
    answer.clear();
    const auto failed = [this](vcu::serial_read_type code) {
        if (this->failedQueryCount < 0xFFFFFFFFu)
            ++this->failedQueryCount;
        return code;
    };
    // Input that arrived unasked (a late answer to an earlier query) is no answer to this.
    this->discardPendingInput();
    if (this->writeLineRaw(line) != static_cast<int>(line.size()))
        return failed(vcu::serial_read_write_failed);
    this->writeMessageToCommunicationLog(line, true);
    const bool echoed = !this->checkIsSerialNetworkInterface();
    cQvString received;
    if (!readSerialImpl(received, echoed ? 2 : 1)) {
        answer = received;
        return failed(vcu::serial_read_no_answer);
    }
    if (echoed) {
        // The module echoes the command line first; other lines answer something else.
        if (!received.startsWith(line)) {
            answer = received;
            return failed(vcu::serial_read_no_answer);
        }
        received.erase(0, line.size());
    }
    received.trim();
    answer = received;
    this->failedQueryCount = 0;
    flagQueryAnswered = true;
    ++answeredQueries;
    if (answer.empty() && this->checkIsKr2Interface())
        return vcu::serial_read_error_answer;
    return vcu::serial_read_ok;
}

template <class Line>
bool cRuvexScpiDevice<Line>::write(unsigned /*module*/, const std::string& command,
                                   unsigned /*channel*/)
{
    const std::string line = ruvexScpiDevice::withLineEnd(command);
    this->discardPendingInput();
    if (this->writeLineRaw(line) != static_cast<int>(line.size()))
        return false;
    this->writeMessageToCommunicationLog(line, true);
    if (this->checkIsSerialNetworkInterface())
        return true;
    cQvString echo;
    return readSerialImpl(echo, 1) && echo == line;
}

// ---- polling and writes ---------------------------------------------------------------------------

template <class Line>
bool cRuvexScpiDevice<Line>::lockAndCheckModulesKnown()
{
    cQvScopedLock lock(this->deviceMutex);
    return !moduleList.empty();
}

template <class Line>
void cRuvexScpiDevice<Line>::identifyModule()
{
    if (getModuleTypeImpl(vcu::interface_serial_kr2) == vcu::interface_none)
        return;
    {
        cQvScopedLock lock(this->deviceMutex);
        moduleList.assign(1, cDevicePropertyCollection());
        cDevicePropertyCollection& module = moduleList.front();
        module.initModule(cDevicePropertyCollection::kind_kr2, false);
        static_cast<void>(module.createPropertyStringValue(deviceProperty::type_firmware,
                                                           firmwareRelease));  // a new text
        static_cast<void>(module.createPropertyStringValue(deviceProperty::type_description,
                                                           deviceType));  // a new text
        ++this->structureUpdateIndex;
    }
    defineMinimumCrateInformation();
}

template <class Line>
void cRuvexScpiDevice<Line>::executeWrite(const cDeviceProperty& request)
{
    if (request.type == deviceProperty::type_reconnect) {
        this->lockAndCloseSerialBus();
        return;
    }
    cQvScopedLock lock(this->deviceMutex);
    this->logCrateMessageLocked(2, "Write instruction to " + this->getConnectionAsShownString() +
                                       " is ignored.\n");
}

template <class Line>
void cRuvexScpiDevice<Line>::pollModules(unsigned& /*step*/, unsigned& /*counter*/)
{}

template <class Line>
void cRuvexScpiDevice<Line>::updateConnectionStateLocked()
{
    if (this->failedQueryCount >= scpiLine::connectionLostCount) {
        if (!this->flagConnected)
            return;
        this->closeSerialBusLocked();
        this->flagConnected = false;
        flagQueryAnswered = false;
        ++this->crateValueUpdateIndex;
        this->logChannelMessageLocked(0, ~0u, 2, "Connection lost.");
    } else if (!this->flagConnected && flagQueryAnswered) {
        this->flagConnected = true;
        ++this->crateValueUpdateIndex;
        this->logChannelMessageLocked(0, ~0u, 1, "Connection established.");
    }
}

template <class Line>
bool cRuvexScpiDevice<Line>::serialDeviceVirtualReadData(unsigned& step, unsigned& counter)
{
    const uint64_t answeredBefore = answeredQueries;
    bool paused = false;
    bool attemptFailed = false;
    if (!this->checkLineIsOpen()) {
        if (!this->checkConnectionAttemptAllowed()) {
            static_cast<void>(this->waitMilliseconds(scpiLine::notAuthorizedPauseMs));  // stop
            paused = true;
        } else {
            const bool connected = this->connectLineForPass();
            cQvScopedLock lock(this->deviceMutex);
            const std::string text = this->getConnectionAsShownString();
            if (connected)
                this->logCrateMessageLocked(1, "Connected to " + text + ".\n");
            else
                this->logCrateMessageLocked(2, "Failed to connect to " + text + ".\n");
            if (connected || !moduleList.empty()) {
                moduleList.clear();
                ++this->structureUpdateIndex;
            }
            attemptFailed = !connected;
        }
    }
    if (this->checkStopReading())
        return false;

    const bool wasOpen = this->checkLineIsOpen();
    if (wasOpen && !lockAndCheckModulesKnown())
        identifyModule();

    cDeviceProperty request;
    bool haveRequest = false;
    {
        cQvScopedLock lock(this->deviceMutex);
        if (!writeQueue.empty()) {
            request = writeQueue.front();
            writeQueue.pop_front();
            haveRequest = true;
        }
    }
    bool polled = false;
    if (this->checkLineIsOpen() && lockAndCheckModulesKnown()) {
        pollModules(step, counter);
        polled = true;
    }
    if (haveRequest)
        executeWrite(request);

    if (attemptFailed && !paused) {
        static_cast<void>(this->waitMilliseconds(scpiLine::failedAttemptPauseMs));  // stop
        paused = true;
    }
    {
        cQvScopedLock lock(this->deviceMutex);
        if (writeQueue.empty())
            this->setFlagWritingDataLocked(false);
        if (wasOpen && !this->flagStopThread)
            updateConnectionStateLocked();
    }
    // A lost connection, or a pass that got no answer at all (no module, a failing line,
    // nothing to ask), waits before the next pass instead of spinning.
    if (!paused && (this->failedQueryCount >= scpiLine::connectionLostCount ||
                    answeredQueries == answeredBefore)) {
        static_cast<void>(this->waitMilliseconds(scpiLine::lostPauseMs));  // a stop ends it
    }
    return polled;
}

template <class Line>
bool cRuvexScpiDevice<Line>::deviceVirtualWriteData(const cDeviceProperty& property,
                                                    const device::cWriteDataOptions& /*options*/)
{
    cQvScopedLock lock(this->deviceMutex);
    writeQueue.push_back(property);
    this->setFlagWritingDataLocked(true);
    return true;
}

template <class Line>
bool cRuvexScpiDevice<Line>::deviceVirtualWriteData(const std::vector<cDeviceProperty>& properties,
                                                    const device::cWriteDataOptions& /*options*/)
{
    cQvScopedLock lock(this->deviceMutex);
    writeQueue.insert(writeQueue.end(), properties.begin(), properties.end());
    if (!writeQueue.empty())
        this->setFlagWritingDataLocked(true);
    return true;
}

template <class Line>
void cRuvexScpiDevice<Line>::loggerCallBackVirtualLogMessage(unsigned level,
                                                             const std::string& text)
{
    this->lockAndLogCrateMessage(level, text);
}

}  // namespace qv3
