// Test tool: one emulated power-supply CAN module (the CAN driver's agent) behind a network
// CAN gateway on 127.0.0.2 or behind a serial CAN adapter on a pseudo-terminal, with
// switches that spoil what it sends. The driver tests run it as a child process.
//
//   can_agent_emulator --gateway --reply-port P [--port G] [options]
//       UDP on 127.0.0.2 at port G (a free one when absent), address reuse; records of
//       the frames that arrive go to the agent, every reply goes as one record in one
//       datagram to 127.0.0.1 at port P. Prints "ready G".
//   can_agent_emulator --serial LINK [options]
//       a pseudo-terminal whose device the link names; adapter commands are answered
//       ("V1013", "NA123", "\r"), frame lines with "z\r", then the replies as frame
//       lines. Prints "ready LINK".
// Options (also accepted later as lines on standard input, without the dashes):
//   --kind K            the agent kind (createAgent; default 0, a KE5 module)
//   --time-scale N      the agent's clock runs N times as fast (its 1 s log-on spacing)
//   --drop N            every N-th frame sent is dropped
//   --duplicate         every frame is sent twice
//   --delay MS          every frame waits MS milliseconds before it goes
//   --length-byte B     records carry B (9 to 255) as data length
//   --short-datagram    datagrams are cut to 35 bytes
//   --wrong-type        records carry the type 0x0081
//   --silent-on CMD     requests with this command (hexadecimal) get no reply
//   --silent            no request gets a reply
//   --foreign-sender    frames are sent from 127.0.0.3
//   --channels-off      (at the start only) every channel of the module reports the
//                       status "switched off" (0) instead of the emulated module's "on"
//                       (152), which no switch command changes
//   --bit-rate R        (serial adapter only) the module's bit rate: it hears and answers
//                       only while the adapter's rate (its last "S4", "S5" or "S6": 125000,
//                       250000, 500000) is R; a network bit-rate command (D4, the rate in
//                       kb/s) followed by a hardware reset (D0) moves it to the new rate and
//                       makes it log on again (traced as "module-rate R")
//   --trace             prints "ok LINE" after each input line, "handled CMD" (the
//                       command in hexadecimal) after each frame received and, behind a
//                       serial adapter, "adapter LINE" for each adapter command line, so
//                       that a test knows the order in which switches and frames took
//                       effect
//   clear               (input line) every spoiling switch off
//   quit                (input line) ends the program
// The agent gets every decoded frame, and its periodic handler runs after every network
// command and every 100 ms. The program ends at "quit", at the end of its input, or when
// it is killed.
#include "control/drivers/can/mcb_device.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using qv3::cCanFrame;
using qv3::cRuvexMcbCanFrame;
using cAgent = qv3::cRuvexMcbDevice<qv3::cPeakBasicCanBusDevice>;
using steadyClock = std::chrono::steady_clock;

constexpr const char* gatewayAddress = "127.0.0.2";
constexpr const char* foreignAddress = "127.0.0.3";
constexpr const char* hostAddress = "127.0.0.1";
constexpr unsigned recordSize = 36;
constexpr int tickMs = 100;

struct cSwitches
{
    unsigned drop = 0;
    bool duplicate = false;
    unsigned delayMs = 0;
    int lengthByte = -1;
    bool shortDatagram = false;
    bool wrongType = false;
    std::set<unsigned> silentOn;
    bool silent = false;
    bool foreignSender = false;

    void clear() { *this = cSwitches(); }
};

struct cSettings
{
    bool gateway = false;
    std::string link;
    bool trace = false;
    unsigned replyPort = 0;
    unsigned port = 0;
    int kind = 0;
    unsigned timeScale = 1;
    unsigned bitRate = 0;  // 0: the module hears every adapter rate
    bool channelsOff = false;
    cSwitches switches;
};

[[noreturn]] void fail(const std::string& text)
{
    std::fprintf(stderr, "can_agent_emulator: %s\n", text.c_str());
    std::exit(2);
}

bool toNumber(const std::string& text, unsigned long& value, int base = 10)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtoul(text.c_str(), &end, base);
    return end != nullptr && *end == '\0';
}

// Applies one switch with its value (when it takes one); false for an unknown name or a
// bad value. `next` gives the value.
template <class Next>
bool applySwitch(const std::string& name, cSettings& settings, Next next)
{
    cSwitches& s = settings.switches;
    unsigned long value = 0;
    if (name == "duplicate")
        s.duplicate = true;
    else if (name == "short-datagram")
        s.shortDatagram = true;
    else if (name == "wrong-type")
        s.wrongType = true;
    else if (name == "silent")
        s.silent = true;
    else if (name == "foreign-sender")
        s.foreignSender = true;
    else if (name == "clear")
        s.clear();
    else if (name == "drop" && toNumber(next(), value))
        s.drop = static_cast<unsigned>(value);
    else if (name == "delay" && toNumber(next(), value))
        s.delayMs = static_cast<unsigned>(value);
    else if (name == "length-byte" && toNumber(next(), value) && value <= 255)
        s.lengthByte = static_cast<int>(value);
    else if (name == "silent-on" && toNumber(next(), value, 16))
        s.silentOn.insert(static_cast<unsigned>(value));
    else if (name == "kind" && toNumber(next(), value))
        settings.kind = static_cast<int>(value);
    else if (name == "time-scale" && toNumber(next(), value) && value > 0)
        settings.timeScale = static_cast<unsigned>(value);
    else if (name == "reply-port" && toNumber(next(), value))
        settings.replyPort = static_cast<unsigned>(value);
    else if (name == "port" && toNumber(next(), value))
        settings.port = static_cast<unsigned>(value);
    else if (name == "bit-rate" && toNumber(next(), value))
        settings.bitRate = static_cast<unsigned>(value);
    else if (name == "channels-off")
        settings.channelsOff = true;
    else if (name == "gateway")
        settings.gateway = true;
    else if (name == "trace")
        settings.trace = true;
    else if (name == "serial")
        settings.link = next();
    else
        return false;
    return true;
}

cSettings parseArguments(int argc, char** argv)
{
    cSettings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--", 0) != 0)
            fail("unexpected argument " + argument);
        const auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (!applySwitch(argument.substr(2), settings, next))
            fail("bad option " + argument);
    }
    if (settings.gateway != settings.link.empty())
        fail("choose one of --gateway and --serial");
    if (settings.gateway && settings.replyPort == 0)
        fail("--gateway needs --reply-port");
    return settings;
}

unsigned commandOf(const cCanFrame& frame)
{
    if (frame.length == 0)
        return 0;
    if (frame.data[0] & 0x80)
        return frame.data[0];
    return frame.length > 1 ? (frame.data[0] << 8) | frame.data[1] : frame.data[0] << 8;
}

// ---- transports ---------------------------------------------------------------------------------

class cTransport
{
public:
    virtual ~cTransport() = default;
    virtual int descriptor() const = 0;
    // Frames that arrived; false when the far end is gone.
    virtual bool receive(std::vector<cCanFrame>& frames) = 0;
    virtual void send(const cCanFrame& frame, const cSwitches& switches) = 0;
    // The bit rate the adapter was last set to; 0 when the transport has none.
    virtual unsigned adapterBitRate() const { return 0; }
};

int bindUdp(const char* address, unsigned port)
{
    const int descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return -1;
    const int on = 1;
    ::setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, address, &local.sin_addr);
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

class cGatewayTransport : public cTransport
{
public:
    explicit cGatewayTransport(const cSettings& settings) : replyPort(settings.replyPort)
    {
        socketDescriptor = bindUdp(gatewayAddress, settings.port);
        foreignDescriptor = bindUdp(foreignAddress, 0);
        if (socketDescriptor < 0 || foreignDescriptor < 0)
            fail("cannot bind the gateway's sockets");
        sockaddr_in bound{};
        socklen_t size = sizeof(bound);
        ::getsockname(socketDescriptor, reinterpret_cast<sockaddr*>(&bound), &size);
        port = ntohs(bound.sin_port);
    }
    ~cGatewayTransport() override
    {
        ::close(socketDescriptor);
        ::close(foreignDescriptor);
    }

    int descriptor() const override { return socketDescriptor; }
    unsigned getPort() const { return port; }

    bool receive(std::vector<cCanFrame>& frames) override
    {
        unsigned char datagram[65536];
        const ssize_t received = ::recv(socketDescriptor, datagram, sizeof(datagram), MSG_DONTWAIT);
        const size_t size = received > 0 ? size_t(received) : 0;
        for (size_t at = 0; at + recordSize <= size; at += recordSize) {
            const unsigned char* record = datagram + at;
            if (record[0] != 0x00 || record[1] != 0x24 || record[2] != 0x00 || record[3] != 0x80)
                break;
            if (record[21] > 8)
                continue;
            cCanFrame frame;
            frame.clear();
            frame.identifier = (uint32_t(record[24]) << 24) | (uint32_t(record[25]) << 16) |
                               (uint32_t(record[26]) << 8) | record[27];
            frame.length = record[21];
            std::memcpy(frame.data, record + 28, 8);
            frames.push_back(frame);
        }
        return true;
    }

    void send(const cCanFrame& frame, const cSwitches& switches) override
    {
        unsigned char record[recordSize] = {};
        record[1] = 0x24;
        record[3] = switches.wrongType ? 0x81 : 0x80;
        record[21] = static_cast<unsigned char>(switches.lengthByte >= 0 ? switches.lengthByte
                                                                         : int(frame.length));
        record[23] = 0x80;
        for (int i = 0; i < 4; ++i)
            record[24 + i] = static_cast<unsigned char>(frame.identifier >> (24 - 8 * i));
        std::memcpy(record + 28, frame.data, 8);
        sockaddr_in host{};
        host.sin_family = AF_INET;
        host.sin_port = htons(static_cast<uint16_t>(replyPort));
        ::inet_pton(AF_INET, hostAddress, &host.sin_addr);
        const size_t size = switches.shortDatagram ? recordSize - 1 : recordSize;
        const int from = switches.foreignSender ? foreignDescriptor : socketDescriptor;
        ::sendto(from, record, size, 0, reinterpret_cast<const sockaddr*>(&host), sizeof(host));
    }

private:
    int socketDescriptor = -1;
    int foreignDescriptor = -1;
    unsigned port = 0;
    unsigned replyPort = 0;
};

class cSerialTransport : public cTransport
{
public:
    explicit cSerialTransport(const cSettings& settings)
        : link(settings.link), trace(settings.trace)
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[256] = {};
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
            ::ptsname_r(master, name, sizeof(name)) != 0) {
            fail("no pseudo-terminal");
        }
        // Held open so that the master never reads a hang-up between two openings of the
        // adapter; raw, so nothing is echoed before the adapter sets its own mode.
        observer = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        termios settingsOfLine{};
        if (observer < 0 || ::tcgetattr(observer, &settingsOfLine) != 0)
            fail("cannot open the pseudo-terminal's device");
        ::cfmakeraw(&settingsOfLine);
        ::tcsetattr(observer, TCSANOW, &settingsOfLine);
        ::unlink(link.c_str());
        if (::symlink(name, link.c_str()) != 0)
            fail("cannot make the link " + link);
    }
    ~cSerialTransport() override
    {
        ::unlink(link.c_str());
        ::close(observer);
        ::close(master);
    }

    int descriptor() const override { return master; }
    unsigned adapterBitRate() const override { return bitRate; }

    bool receive(std::vector<cCanFrame>& frames) override
    {
        char chunk[512];
        const ssize_t size = ::read(master, chunk, sizeof(chunk));
        if (size <= 0)
            return size < 0 && (errno == EAGAIN || errno == EINTR);
        pending.append(chunk, static_cast<size_t>(size));
        for (size_t end; (end = pending.find('\r')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            handleLine(line, frames);
        }
        return true;
    }

    void send(const cCanFrame& frame, const cSwitches&) override
    {
        char line[32];
        int at =
            std::snprintf(line, sizeof(line), "t%03X%u", frame.identifier & 0x7FF, frame.length);
        for (unsigned i = 0; i < frame.length && i < 8; ++i)
            at += std::snprintf(line + at, sizeof(line) - size_t(at), "%02X", frame.data[i]);
        line[at++] = '\r';
        write(line, static_cast<size_t>(at));
    }

private:
    static unsigned hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return unsigned(c - '0');
        if (c >= 'a' && c <= 'f')
            return unsigned(c - 'a' + 10);
        if (c >= 'A' && c <= 'F')
            return unsigned(c - 'A' + 10);
        return 16;
    }

    void handleLine(const std::string& line, std::vector<cCanFrame>& frames)
    {
        if (line.empty() || line[0] != 't') {
            if (trace) {
                std::printf("adapter %s\n", line.c_str());
                std::fflush(stdout);
            }
            if (line == "S4")
                bitRate = 125000;
            else if (line == "S5")
                bitRate = 250000;
            else if (line == "S6")
                bitRate = 500000;
            const std::string answer = line == "V" ? "V1013\r" : line == "N" ? "NA123\r" : "\r";
            write(answer.data(), answer.size());
            return;
        }
        write("z\r", 2);
        cCanFrame frame;
        frame.clear();
        if (line.size() < 5)
            return;
        for (size_t i = 1; i < 5; ++i)
            if (hexValue(line[i]) > 15)
                return;
        frame.identifier = (hexValue(line[1]) << 8) | (hexValue(line[2]) << 4) | hexValue(line[3]);
        frame.length = hexValue(line[4]);
        if (frame.length > 8 || line.size() < 5 + 2 * frame.length)
            return;
        for (unsigned i = 0; i < frame.length; ++i) {
            const unsigned high = hexValue(line[5 + 2 * i]);
            const unsigned low = hexValue(line[6 + 2 * i]);
            if (high > 15 || low > 15)
                return;
            frame.data[i] = static_cast<unsigned char>(high * 16 + low);
        }
        frames.push_back(frame);
    }

    void write(const char* bytes, size_t count)
    {
        while (count > 0) {
            const ssize_t written = ::write(master, bytes, count);
            if (written <= 0)
                return;
            bytes += written;
            count -= static_cast<size_t>(written);
        }
    }

    std::string link;
    bool trace = false;
    int master = -1;
    int observer = -1;
    unsigned bitRate = 0;
    std::string pending;
};

// ---- the emulation -----------------------------------------------------------------------------

class cEmulation
{
public:
    cEmulation(cSettings& settings, cTransport& transport)
        : settings(settings), transport(transport), agent(nullptr, nullptr)
    {
        const uint64_t startMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
        const steadyClock::time_point start = steadyClock::now();
        const unsigned scale = settings.timeScale;
        agent.setTimeSource([startMs, start, scale] {
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::milliseconds>(steadyClock::now() - start);
            return startMs + static_cast<uint64_t>(elapsed.count()) * scale;
        });
        agent.createAgent(vcu::vcu_agent_device_type(settings.kind), 1);
        if (settings.channelsOff) {
            for (qv3::cDevicePropertyCollection& module : agent.modules()) {
                for (unsigned channel = 0; channel < module.channels.size(); ++channel)
                    static_cast<void>(module.createSubPropertyIntegerValue(
                        channel, qv3::deviceProperty::type_channel_status, 0));
            }
        }
    }

    void handle(const cCanFrame& received)
    {
        if (!hearsTheBus()) {
            if (settings.trace) {
                std::printf("unheard %x\n", commandOf(received));
                std::fflush(stdout);
            }
            return;
        }
        followBitRateCommands(received);
        cRuvexMcbCanFrame request;
        request.init(received.identifier, received.length, received.data);
        std::vector<cRuvexMcbCanFrame> replies;
        vcu::can_communication_error_type error = vcu::can_error_none;
        static_cast<void>(agent.canDeviceVirtualHandleAgentRequest(request, replies, error));
        const cSwitches& s = settings.switches;
        if (!s.silent && s.silentOn.count(commandOf(received)) == 0)
            sendAll(replies);
        const bool network = (received.identifier & 0x005) == 0x004;
        if (network)
            periodic();
        if (settings.trace) {
            std::printf("handled %x\n", commandOf(received));
            std::fflush(stdout);
        }
    }

    void periodic()
    {
        if (!hearsTheBus())
            return;
        std::vector<cRuvexMcbCanFrame> frames;
        vcu::can_communication_error_type error = vcu::can_error_none;
        static_cast<void>(agent.canDeviceVirtualHandleAgentRequest(frames, error));
        sendAll(frames);
    }

private:
    // The module and the adapter speak the same rate (always without a module rate).
    bool hearsTheBus() const
    {
        return settings.bitRate == 0 || transport.adapterBitRate() == settings.bitRate;
    }

    // D4 (rate in kb/s, 16 bits) prepares a new rate, D0 resets the module into it: the
    // module starts afresh and wants to log on.
    void followBitRateCommands(const cCanFrame& received)
    {
        if (settings.bitRate == 0 || received.identifier != 0x004 || received.length == 0)
            return;
        if (received.data[0] == 0xD4 && received.length >= 3) {
            preparedBitRate = ((unsigned(received.data[1]) << 8) | received.data[2]) * 1000;
        } else if (received.data[0] == 0xD0 && preparedBitRate != 0) {
            settings.bitRate = preparedBitRate;
            preparedBitRate = 0;
            cRuvexMcbCanFrame logOnWanted;
            const unsigned char command = 0xC4;
            logOnWanted.init(0x004, 1, &command);
            std::vector<cRuvexMcbCanFrame> none;
            vcu::can_communication_error_type error = vcu::can_error_none;
            static_cast<void>(agent.canDeviceVirtualHandleAgentRequest(logOnWanted, none, error));
            if (settings.trace) {
                std::printf("module-rate %u\n", settings.bitRate);
                std::fflush(stdout);
            }
        }
    }

    void sendAll(const std::vector<cRuvexMcbCanFrame>& frames)
    {
        const cSwitches& s = settings.switches;
        for (const cRuvexMcbCanFrame& frame : frames) {
            ++sent;
            if (s.drop != 0 && sent % s.drop == 0)
                continue;
            if (s.delayMs != 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(s.delayMs));
            transport.send(frame, s);
            if (s.duplicate)
                transport.send(frame, s);
        }
    }

    cSettings& settings;
    cTransport& transport;
    cAgent agent;
    unsigned long sent = 0;
    unsigned preparedBitRate = 0;
};

// One line of standard input; false at "quit".
bool handleInputLine(const std::string& line, cSettings& settings)
{
    std::istringstream words(line);
    std::string name;
    if (!(words >> name))
        return true;
    if (name == "quit")
        return false;
    const auto next = [&]() -> std::string {
        std::string value;
        words >> value;
        return value;
    };
    if (!applySwitch(name, settings, next))
        std::fprintf(stderr, "can_agent_emulator: bad input line %s\n", line.c_str());
    else if (settings.trace) {
        std::printf("ok %s\n", line.c_str());
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    cSettings settings = parseArguments(argc, argv);
    cGatewayTransport* gateway = nullptr;
    std::unique_ptr<cTransport> transport;
    if (settings.gateway) {
        auto owned = std::make_unique<cGatewayTransport>(settings);
        gateway = owned.get();
        transport = std::move(owned);
    } else {
        transport = std::make_unique<cSerialTransport>(settings);
    }
    cEmulation emulation(settings, *transport);
    std::printf("ready %s\n",
                gateway ? std::to_string(gateway->getPort()).c_str() : settings.link.c_str());
    std::fflush(stdout);

    std::string input;
    auto nextTick = steadyClock::now() + std::chrono::milliseconds(tickMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - steadyClock::now());
        pollfd entries[2] = {{STDIN_FILENO, POLLIN, 0}, {transport->descriptor(), POLLIN, 0}};
        const int ready = ::poll(entries, 2, left.count() > 0 ? int(left.count()) : 0);
        if (ready < 0 && errno != EINTR)
            return 1;
        // Input lines first: a switch written before a request applies to it.
        if (entries[0].revents & (POLLIN | POLLHUP)) {
            char chunk[256];
            const ssize_t size = ::read(STDIN_FILENO, chunk, sizeof(chunk));
            if (size <= 0)
                return 0;
            input.append(chunk, static_cast<size_t>(size));
            for (size_t end; (end = input.find('\n')) != std::string::npos;) {
                const std::string line = input.substr(0, end);
                input.erase(0, end + 1);
                if (!handleInputLine(line, settings))
                    return 0;
            }
        }
        if (entries[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            std::vector<cCanFrame> frames;
            if (!transport->receive(frames))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));  // line re-opening
            for (const cCanFrame& frame : frames)
                emulation.handle(frame);
        }
        if (steadyClock::now() >= nextTick) {
            emulation.periodic();
            nextTick += std::chrono::milliseconds(tickMs);
        }
    }
}
