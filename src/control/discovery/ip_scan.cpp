// Address-range scan for SNMP crates.

#include "control/discovery/ip_scan.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "base/threads/qv_scoped_lock.h"
#include "base/text/qv_string.h"
#include "control/transports/ip_address.h"
#include "control/discovery/scan_reports.h"
#include "control/drivers/snmp/snmp_device.h"
#include "control/transports/tcp_socket_http.h"
#include "control/transports/udf_socket.h"
#include "control/transports/udf_socket_ping.h"
#include "settings/data_base_sockets.h"

namespace qv3
{

namespace
{

std::mutex defaultCommunityMutex;
std::string defaultCommunity = cIpScan::kShippedScanCommunity;  // NOLINT: guarded below

constexpr uint64_t kMaximumAddresses = 65536;
// The probe datagram's one-byte lengths carry at most this much community.
constexpr size_t kMaximumCommunityLength = 92;

bool parseAddress(const std::string& text, cIpAddress& address)
{
    if (!address.setIp(text) || address.ipValues.size() != 4)
        return false;
    const bool wildcard = text.find('*') != std::string::npos;
    return wildcard ? address.getSingleWildcardPosition() != -1 : address.checkIsValid();
}

}  // namespace

std::string cIpScan::getDefaultScanCommunity()
{
    std::lock_guard<std::mutex> lock(defaultCommunityMutex);
    return defaultCommunity;
}

bool cIpScan::setDefaultScanCommunity(const std::string& community)
{
    if (community.empty() || community.size() > kMaximumCommunityLength)
        return false;
    std::lock_guard<std::mutex> lock(defaultCommunityMutex);
    defaultCommunity = community;
    return true;
}

cIpScan::cIpScan(cVcuVirtual& owner) : callBack(owner)
{
    clear();
}

cIpScan::~cIpScan()
{
    stopScanThread();
}

void cIpScan::clear()
{
    cQvScopedLock lock(mutex);
    firstIpAddress.clear();
    lastIpAddress.clear();
    snmpPort = 0;
    succeededDevices.clear();
    numberOfIpAddresses = 1;
    flagInterrupted = false;
    flagCompleted = false;
    flagRunning = false;
    snmpCommunity = getDefaultScanCommunity();
    flagCheckReachability = true;
}

bool cIpScan::resolveRange(const std::string& first, const std::string& last, cIpAddress& current,
                           cIpAddress& end, uint64_t& count)
{
    if (!parseAddress(first, current) || !parseAddress(last, end))
        return false;
    const int endWildcard = end.getSingleWildcardPosition();
    if (endWildcard != -1)
        end.ipValues[static_cast<size_t>(endWildcard)] = 255;
    current.resetWildcard();
    if (!current.checkLowerEqual(end))
        return false;
    const int position = current.getSingleWildcardPosition();
    if (position != -1) {
        // Only the wildcard octet counts up: the values from 0 while not above the end.
        cIpAddress walk = current;
        count = 1;
        while (walk.incrementWildcard() && walk.checkLowerEqual(end))
            ++count;
        return true;
    }
    count = end.getIpAsInt() - current.getIpAsInt() + 1;
    return count <= kMaximumAddresses;
}

bool cIpScan::scan(const std::string& first, const std::string& last, uint32_t port,
                   const std::string& community)
{
    if (getFlagRunning())
        return false;
    clear();
    cIpAddress current;
    cIpAddress end;
    uint64_t count = 0;
    if (!resolveRange(first, last, current, end, count) || port == 0 || port > 65535 ||
        community.empty() || community.size() > kMaximumCommunityLength)
        return false;
    {
        cQvScopedLock lock(mutex);
        firstIpAddress = first;
        lastIpAddress = last;
        snmpPort = port;
        snmpCommunity = community;
        numberOfIpAddresses =
            current.getSingleWildcardPosition() != -1 ? 256 : static_cast<uint32_t>(count);
    }
    return startScanThread(nullptr);
}

bool cIpScan::scan(const std::string& connectionText)
{
    if (getFlagRunning())
        return false;
    const cQvString text(connectionText);
    std::vector<std::string> tokens;
    const bool snmp = text.rfind("snmp://", 0) == 0;
    const bool scpi = !snmp && text.rfind("network-scpi://", 0) == 0;
    clear();
    if (!snmp && !scpi)
        return false;
    cQvString(text.substr(snmp ? 7 : 15)).splitString(tokens, ':', true);
    unsigned long long port = 0;
    if (tokens.size() != (snmp ? 3u : 2u) || !cQvString(tokens[1]).toUint64(port) || port == 0 ||
        port > 65535)
        return false;
    cIpAddress address;
    if (!parseAddress(tokens[0], address))
        return false;
    const int wildcard = address.getSingleWildcardPosition();
    if (wildcard != -1 && wildcard != 3)
        return false;  // only the fourth octet is expanded
    const std::string community = snmp ? tokens[2] : getDefaultScanCommunity();
    if (community.empty() || community.size() > kMaximumCommunityLength)
        return false;
    {
        cQvScopedLock lock(mutex);
        firstIpAddress = tokens[0];
        lastIpAddress = tokens[0];
        snmpPort = static_cast<uint32_t>(port);
        snmpCommunity = community;
        numberOfIpAddresses = 1;
        if (wildcard == 3) {
            address.ipValues[3] = 255;
            lastIpAddress = address.resolveWildcard();
            numberOfIpAddresses = 256;
        }
    }
    return startScanThread(nullptr);
}

void cIpScan::getSucceeded(std::vector<cDevice>& devices)
{
    cQvScopedLock lock(mutex);
    devices = succeededDevices;
    succeededDevices.clear();
}

void cIpScan::initializeSendPackage(cQvVectorMemory<unsigned char>& buffer,
                                    const std::string& community)
{
    cSnmpDevice::initializeSendPackageForDeviceScan(buffer, community);
}

void cIpScan::executeThread()
{
    scanImpl();
}

bool cIpScan::waitInterruptibly(unsigned milliseconds)
{
    while (milliseconds > 0) {
        if (checkInterrupted())
            return false;
        const unsigned step = milliseconds < 100 ? milliseconds : 100;
        std::this_thread::sleep_for(std::chrono::milliseconds(step));
        milliseconds -= step;
    }
    return !checkInterrupted();
}

void cIpScan::scanImpl()
{
    using scanReports::sendMessage;
    using scanReports::sendProgress;
    cUdfSocket probe;
    const bool opened = probe.openSocketOnRandomPort(true);
    const std::string openError =
        opened ? std::string() : cDataBaseSockets::getErrorMessageAndCode();

    std::string first;
    std::string last;
    uint32_t port = 0;
    std::string community;
    uint32_t number = 1;
    bool checks = true;
    {
        cQvScopedLock lock(mutex);
        first = firstIpAddress;
        last = lastIpAddress;
        port = snmpPort;
        community = snmpCommunity;
        number = numberOfIpAddresses;
        checks = flagCheckReachability;
    }
    cIpAddress current;
    cIpAddress end;
    uint64_t count = 0;
    const bool rangeValid = resolveRange(first, last, current, end, count);
    const bool wildcardWalk = current.getSingleWildcardPosition() != -1;
    const std::string firstText = current.resolveWildcard();

    sendProgress(callBack, "Starting network port scan.", 0);
    if (number <= 1)
        static_cast<void>(probe.setBlocking());
    else
        checks = false;

    unsigned found = 0;
    bool interrupted = false;
    if (!opened) {
        sendMessage(callBack, "Failed to open a probe socket (" + openError + ").", 2);
    } else if (rangeValid) {
        uint64_t done = 0;
        uint64_t outstanding = 0;
        bool more = true;
        bool deadlineSet = false;
        int64_t deadline = 0;  // seconds of the steady clock
        std::unordered_set<uint64_t> probed;
        std::unordered_set<uint64_t> answered;
        int progress = 0;
        const std::string portText = std::to_string(port);

        // One receive phase: up to `polls` polls of 100 ms, one datagram each.
        auto receivePhase = [&](int polls) {
            for (int poll = 0; poll < polls; ++poll) {
                if (outstanding == 0)
                    return;
                if (!waitInterruptibly(100)) {
                    interrupted = true;
                    return;
                }
                uint64_t sender = 0;
                int senderPort = 0;
                if (!probe.receiveData(sender, senderPort))
                    continue;
                if (senderPort != static_cast<int>(port) || probed.count(sender) == 0 ||
                    answered.count(sender) != 0 ||
                    !cSnmpDevice::checkIsDeviceScanReply(probe.dataBuffer.data,
                                                         probe.dataBuffer.used))
                    continue;
                answered.insert(sender);
                const std::string senderText = cUdfSocket::intIpToString(sender);
                sendProgress(callBack,
                             "Data received from \"" + senderText + ":" + portText + "\".",
                             progress);
                cDevice device(nullptr, nullptr);
                device.clear();
                device.interfaceType = vcu::interface_snmp_probe;
                device.ipAddress.initIpFromInt(sender);
                device.port = port;
                device.secondPort = 0;
                device.community = community;
                {
                    cQvScopedLock deviceLock(device.deviceMutex);
                    device.flagIdentified = true;
                }
                device.deviceStatus = deviceProperty::status_ok;
                cQvScopedLock lock(mutex);
                succeededDevices.push_back(device);
                --outstanding;
                scanReports::sendCode(callBack, vcu::action_ip_scan_device_found);
                ++found;
            }
        };

        while (!interrupted) {
            if (more && current.checkLowerEqual(end)) {
                progress = static_cast<int>(static_cast<double>(done) * 100.0 / number);
                sendProgress(callBack,
                             "Scanning SNMP network port \"" + current.resolveWildcard() + ":" +
                                 portText + "\" (" + std::to_string(done + 1) + "/" +
                                 std::to_string(number) + ")",
                             progress);
                initializeSendPackage(probe.dataBuffer, community);
                int taken = 0;
                while (taken < 10 && current.checkLowerEqual(end)) {
                    const uint64_t address = current.getIpAsInt();
                    if (!probe.sendData(address, static_cast<int>(port)))
                        sendMessage(callBack,
                                    "Sending data to \"" + current.resolveWildcard() + " failed (" +
                                        probe.lastErrorText + ").",
                                    2);
                    probed.insert(address);
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    more = wildcardWalk ? current.incrementWildcard() : current.increment();
                    ++done;
                    ++outstanding;
                    ++taken;
                    static_cast<void>(probe.setNonBlocking());
                    if (!more)
                        break;
                }
                receivePhase(taken == 10 ? 2 : 20);
            } else if (outstanding == 0) {
                break;
            } else {
                // The clock is read in whole seconds; the wait ends once it reads past the
                // deadline, two seconds after the first reading: usually after two
                // phases (about 4 s), the time slow hosts get to answer.
                const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count();
                if (!deadlineSet) {
                    deadlineSet = true;
                    deadline = now + 2;
                } else if (deadline < now) {
                    break;
                }
                receivePhase(20);
            }
            if (checkInterrupted())
                interrupted = true;
        }
    }

    if (opened) {
        if (found == 1)
            sendMessage(callBack, "1 device found.", 1);
        else if (found > 1)
            sendMessage(callBack, std::to_string(found) + " devices found.", 1);
        else
            sendMessage(callBack, "No device found.", 2);
    }
    if (found == 0 && checks && rangeValid && !checkInterrupted())
        checkReachability(firstText);

    markCompleted();
    scanReports::sendCode(callBack, vcu::action_ip_scan_ended);
    probe.closeSocket();
}

void cIpScan::checkReachability(const std::string& address)
{
    using scanReports::sendMessage;
    bool pinged = false;
    bool interrupted = false;
    {
        cUdfSocketPing ping;
        if (!ping.createSocket() || !ping.sendPing(address)) {
            sendMessage(callBack, "Failed to ping \"" + address + " (" + ping.lastErrorText + ").",
                        2);
        } else {
            // Five listening passes of a second each, in steps of 100 ms.
            for (int step = 0; step < 50 && !interrupted; ++step) {
                uint64_t sender = 0;
                while (ping.receiveData(sender))
                    if (cUdfSocket::intIpToString(sender) == address && ping.validate())
                        pinged = true;
                if (!waitInterruptibly(100))
                    interrupted = true;
            }
            if (pinged)
                sendMessage(callBack, "Sucessfully pinged \"" + address + ".", 1);
            else
                sendMessage(callBack,
                            "Failed to ping \"" + address + " (" + ping.lastErrorText + ").", 2);
        }
        ping.closeSocket();
    }
    if (pinged || interrupted || checkInterrupted())
        return;
    cTcpSocketHttp http;
    http.setInterruptCheck([this] { return checkInterrupted(); });
    if (http.connectToHttpServer(address, 80) && http.sendRequest("GET / HTTP/1.1\r\n\r\n") &&
        http.waitForReply())
        sendMessage(callBack, "Sucessfully connected to http server \"" + address + ":80.", 1);
    else
        sendMessage(
            callBack,
            "Failed to connect to http server \"" + address + " (" + http.lastErrorText + ").", 2);
}

}  // namespace qv3
