#include "snmp_test_agent.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "can_gateway_emulator.h"
#include "support/scoped_environment.h"

namespace qvtest
{

namespace
{

using clock_type = std::chrono::steady_clock;

sockaddr_in loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int boundUdpSocket(uint16_t port, uint16_t& bound)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address = loopback(port);
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    bound = ntohs(address.sin_port);
    return fd;
}

}  // namespace

bool checkLoopbackPortListed(uint16_t port)
{
    char key[32];
    std::snprintf(key, sizeof(key), "%08X:%04X", htonl(INADDR_LOOPBACK), port);
    std::ifstream table("/proc/net/udp");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local;
        fields >> slot >> local;
        if (local == key)
            return true;
    }
    return false;
}

namespace
{

// ---- a small BER reader for the request fields the tests look at -----------------------

struct cBer
{
    const unsigned char* data;
    size_t size;
    size_t position = 0;

    // Reads one tag and length; the contents are [start, start + length).
    bool next(unsigned char& tag, size_t& start, size_t& length)
    {
        if (position + 2 > size)
            return false;
        tag = data[position++];
        size_t value = data[position++];
        if (value & 0x80) {
            const size_t bytes = value & 0x7f;
            if (bytes == 0 || bytes > 4 || position + bytes > size)
                return false;
            value = 0;
            for (size_t i = 0; i < bytes; ++i)
                value = value << 8 | data[position++];
        }
        if (value > size - position)
            return false;
        start = position;
        length = value;
        return true;
    }
    bool readInteger(long& value)
    {
        unsigned char tag = 0;
        size_t start = 0, length = 0;
        if (!next(tag, start, length) || tag != 0x02 || length == 0 || length > 8)
            return false;
        long result = (data[start] & 0x80) ? -1 : 0;
        for (size_t i = 0; i < length; ++i)
            result = static_cast<long>(static_cast<unsigned long>(result) << 8 | data[start + i]);
        value = result;
        position = start + length;
        return true;
    }
};

std::string decodeOid(const unsigned char* data, size_t length)
{
    std::string text;
    unsigned long value = 0;
    bool first = true;
    for (size_t i = 0; i < length; ++i) {
        value = value << 7 | (data[i] & 0x7f);
        if (data[i] & 0x80)
            continue;
        if (first) {
            const unsigned long head = value < 80 ? value / 40 : 2;
            text += "." + std::to_string(head) + "." + std::to_string(value - head * 40);
            first = false;
        } else {
            text += "." + std::to_string(value);
        }
        value = 0;
    }
    return text;
}

std::string decodeValue(cBer& ber)
{
    unsigned char tag = 0;
    size_t start = 0, length = 0;
    if (!ber.next(tag, start, length))
        return "?";
    const unsigned char* data = ber.data + start;
    if (tag == 0x02 && length >= 1 && length <= 8) {
        long long value = (data[0] & 0x80) ? -1 : 0;
        for (size_t i = 0; i < length; ++i)
            value = static_cast<long long>(static_cast<unsigned long long>(value) << 8 | data[i]);
        return std::to_string(value);
    }
    if (tag == 0x05)
        return "null";
    // Opaque wrapping the float type 0x78: 9F 78 04 and four bytes, most significant first.
    if (tag == 0x44 && length == 7 && data[0] == 0x9f && data[1] == 0x78 && data[2] == 4) {
        const uint32_t bits = uint32_t(data[3]) << 24 | uint32_t(data[4]) << 16 |
                              uint32_t(data[5]) << 8 | uint32_t(data[6]);
        float value = 0;
        std::memcpy(&value, &bits, sizeof(value));
        char text[64];
        std::snprintf(text, sizeof(text), "float:%g", static_cast<double>(value));
        return text;
    }
    char hex[8];
    std::snprintf(hex, sizeof(hex), "%02X:", tag);
    std::string text = hex;
    for (size_t i = 0; i < length; ++i) {
        std::snprintf(hex, sizeof(hex), "%02X", data[i]);
        text += hex;
    }
    return text;
}

}  // namespace

void prepareSnmpClientEnvironment()
{
    static std::unique_ptr<cTemporaryDirectory> folder;
    static std::unique_ptr<cScopedEnvironment> settings[3];
    if (folder)
        return;
    folder = std::make_unique<cTemporaryDirectory>();
    settings[0] = std::make_unique<cScopedEnvironment>("SNMPCONFPATH", std::string());
    settings[1] = std::make_unique<cScopedEnvironment>("MIBS", std::string());
    settings[2] = std::make_unique<cScopedEnvironment>("SNMP_PERSISTENT_DIR", folder->path());
}

// ---- the agent -----------------------------------------------------------------------------

cSnmpTestAgent::cSnmpTestAgent(bool withCrateSubtree)
{
    m_port = findFreeUdpPort("127.0.0.1");
    const std::string state = m_directory.writeFile("switch_state", "0\n");
    const std::string script = std::string(QV_CONTROL_TEST_TOOLS_DIR) + "/snmp_crate_pass.py";
    std::ostringstream config;
    config << "agentAddress udp:127.0.0.1:" << m_port << "\n"
           << "view crateview included .1.3.6.1.2.1.1\n"
           << "view crateview included .1.3.6.1.4.1.88213\n"
           << "rocommunity " << readCommunity << " 127.0.0.1 -V crateview\n"
           << "rwcommunity " << writeCommunity << " 127.0.0.1 -V crateview\n"
           << "rocommunity " << fullCommunity << " 127.0.0.1\n"
           << "sysDescr " << sysDescr << "\n"
           << "sysObjectID " << sysObjectId << "\n"
           << "sysContact lab\n"
           << "sysName crate1\n"
           << "sysLocation hall\n";
    if (withCrateSubtree)
        config << "pass .1.3.6.1.4.1.88213 /usr/bin/python3 " << script << " " << state << "\n";
    const std::string configFile = m_directory.writeFile("snmpd.conf", config.str());
    m_directory.makeDirectory("persistent");
    // snmpd logs a line per request: to its file, never to the launcher's pipe, which is
    // read only at the end.
    const std::string command = "env MIBS= SNMP_PERSISTENT_DIR=" + (m_directory / "persistent") +
                                " snmpd -f -Lf " + (m_directory / "snmpd.log") +
                                " -C -I -smux -c " + configFile;
    if (m_launcher.launch(command) != 0)
        return;
    const auto limit = clock_type::now() + std::chrono::seconds(20);
    while (clock_type::now() < limit) {
        if (checkLoopbackPortListed(m_port)) {
            m_ready = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string cSnmpTestAgent::readSwitchState() const
{
    std::string state = readWholeFile(m_directory / "switch_state");
    while (!state.empty() && (state.back() == '\n' || state.back() == ' '))
        state.pop_back();
    return state;
}

std::string cSnmpTestAgent::readLog() const
{
    return readWholeFile(m_directory / "snmpd.log");
}

// ---- request decoding ----------------------------------------------------------------------

bool decodeSnmpRequest(const std::string& bytes, cSnmpSeenRequest& request)
{
    cBer ber{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
    unsigned char tag = 0;
    size_t start = 0, length = 0;
    long version = 0;
    if (!ber.next(tag, start, length) || tag != 0x30 || !ber.readInteger(version))
        return false;
    if (!ber.next(tag, start, length) || tag != 0x04)  // community
        return false;
    ber.position = start + length;
    if (!ber.next(tag, start, length) || tag < 0xa0 || tag > 0xa8)
        return false;
    request.version = static_cast<int>(version);
    request.pduType = tag;
    long requestId = 0;
    if (!ber.readInteger(requestId) || !ber.readInteger(request.nonRepeaters) ||
        !ber.readInteger(request.maxRepetitions)) {
        return false;
    }
    if (!ber.next(tag, start, length) || tag != 0x30)
        return false;
    const size_t end = start + length;
    while (ber.position < end) {
        if (!ber.next(tag, start, length) || tag != 0x30)
            return false;
        const size_t bindingEnd = start + length;
        if (!ber.next(tag, start, length) || tag != 0x06)
            return false;
        request.oids.push_back(decodeOid(ber.data + start, length));
        ber.position = start + length;
        request.values.push_back(ber.position < bindingEnd ? decodeValue(ber) : "");
        ber.position = bindingEnd;
    }
    return true;
}

// ---- the proxy -----------------------------------------------------------------------------

cSnmpFaultProxy::cSnmpFaultProxy(uint16_t agentPort) : m_agentPort(agentPort)
{
    uint16_t unused = 0;
    m_client = boundUdpSocket(0, m_port);
    m_upstream = boundUdpSocket(0, unused);
    m_other = boundUdpSocket(0, unused);
    if (m_client < 0 || m_upstream < 0 || m_other < 0 || ::pipe2(m_stopPipe, O_CLOEXEC) != 0) {
        for (int fd : {m_client, m_upstream, m_other}) {
            if (fd >= 0)
                ::close(fd);
        }
        m_client = m_upstream = m_other = -1;
        return;
    }
    m_thread = std::thread([this] { run(); });
}

cSnmpFaultProxy::~cSnmpFaultProxy()
{
    if (m_thread.joinable()) {
        const char stop = 's';
        static_cast<void>(::write(m_stopPipe[1], &stop, 1));
        m_thread.join();
    }
    for (int fd : {m_client, m_upstream, m_other, m_stopPipe[0], m_stopPipe[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

void cSnmpFaultProxy::setFault(fault kind, unsigned nth)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fault = kind;
    m_nth = nth;
}

std::vector<cSnmpSeenRequest> cSnmpFaultProxy::getRequests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

size_t cSnmpFaultProxy::getRepliesSent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sent;
}

bool cSnmpFaultProxy::waitForRepliesSent(size_t count, std::chrono::milliseconds limit) const
{
    const auto end = clock_type::now() + limit;
    while (getRepliesSent() < count) {
        if (clock_type::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void cSnmpFaultProxy::onRequest(const std::string& bytes)
{
    cSnmpSeenRequest request;
    const bool decoded = decodeSnmpRequest(bytes, request);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(request);
    // A held-back reply reaches the client while its next request waits, whatever the load.
    if (!m_late.empty()) {
        m_pending.push_back({clock_type::now(), m_late});
        m_late.clear();
    }
    if (decoded && m_fault == fault::dropV2c && request.version == 1)
        return;
    const sockaddr_in agent = loopback(m_agentPort);
    static_cast<void>(::sendto(m_upstream, bytes.data(), bytes.size(), 0,
                               reinterpret_cast<const sockaddr*>(&agent), sizeof(agent)));
}

void cSnmpFaultProxy::onReply(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const unsigned number = ++m_replies;
    const bool chosen = m_nth == 0 || number == m_nth;
    const auto now = clock_type::now();
    // A copy kept from an earlier reply goes out first, to whoever asks now.
    if (!m_staleCopy.empty()) {
        m_pending.push_back({now, m_staleCopy});
        m_staleCopy.clear();
    }
    switch (m_fault) {
    case fault::delay:
        if (number == m_nth)
            m_late = bytes;
        else
            m_pending.push_back({now, bytes});
        break;
    case fault::drop:
        if (number != m_nth)
            m_pending.push_back({now, bytes});
        break;
    case fault::duplicate:
        m_pending.push_back({now, bytes});
        if (chosen) {
            m_pending.push_back({now, bytes});
            m_staleCopy = bytes;
        }
        break;
    case fault::reorder:
        if (number == m_nth) {
            m_heldBack = bytes;
        } else {
            m_pending.push_back({now, bytes});
            if (!m_heldBack.empty()) {
                m_pending.push_back({now, m_heldBack});
                m_heldBack.clear();
            }
        }
        break;
    case fault::truncate:
        m_pending.push_back({now, chosen ? bytes.substr(0, bytes.size() / 2) : bytes});
        break;
    default:
        m_pending.push_back({now, bytes});
        break;
    }
}

void cSnmpFaultProxy::sendDue()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto now = clock_type::now();
    // In order: a reply held back keeps the later ones behind it.
    while (!m_pending.empty() && m_pending.front().due <= now) {
        const std::string& bytes = m_pending.front().bytes;
        if (m_lastClient.size() == sizeof(sockaddr_in)) {
            const int from = m_fault == fault::otherPort ? m_other : m_client;
            static_cast<void>(::sendto(from, bytes.data(), bytes.size(), 0,
                                       reinterpret_cast<const sockaddr*>(m_lastClient.data()),
                                       sizeof(sockaddr_in)));
            ++m_sent;
        }
        m_pending.pop_front();
    }
}

void cSnmpFaultProxy::run()
{
    std::vector<char> buffer(65536);
    for (;;) {
        int timeout = -1;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_pending.empty()) {
                const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                    m_pending.front().due - clock_type::now());
                timeout = static_cast<int>(std::max<long long>(0, wait.count() + 1));
            }
        }
        pollfd entries[3] = {
            {m_stopPipe[0], POLLIN, 0}, {m_client, POLLIN, 0}, {m_upstream, POLLIN, 0}};
        if (::poll(entries, 3, timeout) < 0 && errno != EINTR)
            return;
        if (entries[0].revents != 0)
            return;
        if (entries[1].revents & POLLIN) {
            sockaddr_in from{};
            socklen_t length = sizeof(from);
            const ssize_t n = ::recvfrom(m_client, buffer.data(), buffer.size(), 0,
                                         reinterpret_cast<sockaddr*>(&from), &length);
            if (n > 0) {
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_lastClient.assign(reinterpret_cast<const char*>(&from),
                                        reinterpret_cast<const char*>(&from) + sizeof(from));
                }
                onRequest(std::string(buffer.data(), static_cast<size_t>(n)));
            }
        }
        if (entries[2].revents & POLLIN) {
            const ssize_t n = ::recv(m_upstream, buffer.data(), buffer.size(), 0);
            if (n > 0)
                onReply(std::string(buffer.data(), static_cast<size_t>(n)));
        }
        sendDue();
    }
}

}  // namespace qvtest
