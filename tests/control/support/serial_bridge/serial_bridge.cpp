// Test tool: serves an emulated serial instrument on one end of a pseudo-terminal pair.
// It builds a driver, sets it up with createAgent(kind) and hands every request line to
// serialDeviceVirtualHandleAgentRequest, with the framing of the instrument's family
// (none, line echo, byte echo), optional pacing per character at the baud rate, and
// faults that a control channel switches on. The tests talk to it over that channel (a
// Unix socket), one command line and one answer line at a time:
//   ping                       ok
//   idle                       ok I N: I 1 when every byte that came on the line is read
//                              and everything due is sent (or held), N the bytes sent
//   answer REQUEST ANSWER      the request gets ANSWER (raw, escaped) instead of the agent's
//   answeronce REQUEST ANSWER  the same for the next time the request comes only
//   silence REQUEST            the request gets no answer
//   garble 0|1                 every request is answered with a line of garbage
//   hold 0|1                   answers wait (in order) until the hold is released
//   mute 0|1                   no answer to anything
//   delay MS COUNT             the next COUNT answers wait MS milliseconds
//   nul N                      N NUL bytes before every answer
//   splitcrlf 0|1              the CR and the LF of an answer's end are sent 20 ms apart
//   dropecho 0|1               no echo in the echoing framings
//   pace 0|1                   one character per 10 bit times at the baud rate
//   send BYTES                 sends the (escaped) bytes now
//   flood COUNT CHARACTER      sends COUNT copies of the character now
//   trickle MS CHARACTER       sends the character every MS milliseconds (0 stops)
//   interject N BYTES          sends BYTES once the N-th byte of the next request arrived
//   requests                   ok and the requests received so far (escaped, blank-separated)
//   clearrequests              forgets them
//   poke NAME VALUE            sets the agent's records: the amplifier's status, gpi, gpo,
//                              value0 ... value14; an older module's channel fields by
//                              name and channel number (measuredVoltage1, statusText2 ...);
//                              the KS2 module's channels, temperature, modulestatus and per
//                              channel i vnom<i> inom<i> vmeas<i> imeas<i> vset<i> status<i>
//   peek NAME                  ok and the record's value (the same names)
//   tcpport                    ok and the port of the TCP server (--tcp 1), or error
//   closeclients               closes every accepted TCP connection
// With --tcp 1 the bridge also serves the agent on 127.0.0.1 (a port the system picks),
// one request line at a time per connection, never echoed (the line framing is the
// serial line's alone); the faults above apply to both.
// Escapes: \r \n \0 \s (blank) \\ and \xHH. Standard output (the agent's trace) goes to
// the file of --trace, or nowhere, since nobody reads the pipe while the bridge runs.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "base/text/qv_string.h"
#include "control/drivers/serial/amplifier_kt24_device.h"
#include "control/drivers/serial/ruvex_ks2_device.h"
#include "control/drivers/serial/ruvex_kx3_serial_device.h"
#include "control/drivers/serial/serial_device.h"

namespace
{

using steadyClock = std::chrono::steady_clock;

std::string unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        switch (c) {
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        case '0':
            out += '\0';
            break;
        case 's':
            out += ' ';
            break;
        case 'x':
            if (i + 2 < text.size()) {
                out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
                i += 2;
            }
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string escape(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case ' ':
            out += "\\s";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (c < 32 || c > 126) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string::npos)
            end = line.size();
        if (end > start)
            out.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

void makeRaw(int descriptor)
{
    termios settings{};
    if (tcgetattr(descriptor, &settings) != 0)
        return;
    cfmakeraw(&settings);
    tcsetattr(descriptor, TCSANOW, &settings);
}

struct cOutput
{
    steadyClock::time_point due;
    std::string bytes;
    int target;  // the serial line (-2) or a TCP connection's descriptor
};

constexpr int serialTarget = -2;

class cBridge
{
public:
    cBridge(std::string linePath, std::string controlPath, std::string framing, unsigned baud,
            std::unique_ptr<qv3::cSerialDevice> agent, bool serveTcp)
        : linePath(std::move(linePath)), controlPath(std::move(controlPath)),
          framing(std::move(framing)), baud(baud), agent(std::move(agent))
    {
        if (serveTcp)
            startTcpServer();
    }

    int run()
    {
        listenDescriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, controlPath.c_str(), sizeof address.sun_path - 1);
        ::unlink(controlPath.c_str());
        if (listenDescriptor < 0 ||
            ::bind(listenDescriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listenDescriptor, 4) != 0) {
            std::fprintf(stderr, "serial bridge: no control socket\n");
            return 2;
        }
        openLine();
        for (;;) {
            std::vector<pollfd> entries;
            entries.push_back({listenDescriptor, POLLIN, 0});
            if (controlDescriptor >= 0)
                entries.push_back({controlDescriptor, POLLIN, 0});
            const bool waitingOutput =
                !hold && !outputs.empty() && outputs.front().due <= steadyClock::now();
            if (lineDescriptor >= 0) {
                entries.push_back({lineDescriptor,
                                   static_cast<short>(POLLIN | (waitingOutput ? POLLOUT : 0)), 0});
            }
            if (tcpListener >= 0)
                entries.push_back({tcpListener, POLLIN, 0});
            for (const auto& [descriptor, input] : tcpClients)
                entries.push_back({descriptor, POLLIN, 0});
            int timeout = trickleMilliseconds > 0 ? 1 : 20;
            if (!hold && !outputs.empty() && !waitingOutput) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    outputs.front().due - steadyClock::now());
                timeout =
                    static_cast<int>(std::max<long long>(0, std::min<long long>(20, left.count())));
            }
            if (::poll(entries.data(), entries.size(), timeout) < 0 && errno != EINTR)
                return 3;
            for (const pollfd& entry : entries) {
                if (entry.revents == 0)
                    continue;
                if (entry.fd == listenDescriptor) {
                    const int accepted =
                        ::accept4(listenDescriptor, nullptr, nullptr, SOCK_CLOEXEC);
                    if (accepted >= 0) {
                        if (controlDescriptor >= 0)
                            ::close(controlDescriptor);
                        controlDescriptor = accepted;
                        controlInput.clear();
                    }
                } else if (entry.fd == controlDescriptor) {
                    if (!readControl())
                        return 0;
                } else if (entry.fd == lineDescriptor) {
                    if (entry.revents & POLLIN)
                        readLine();
                    else if (entry.revents & (POLLHUP | POLLERR | POLLNVAL))
                        closeLine();
                } else if (entry.fd == tcpListener) {
                    const int accepted = ::accept4(tcpListener, nullptr, nullptr, SOCK_CLOEXEC);
                    if (accepted >= 0)
                        tcpClients[accepted].clear();
                } else if (tcpClients.count(entry.fd) != 0) {
                    readTcp(entry.fd);
                }
            }
            if (lineDescriptor < 0)
                openLine();
            if (trickleMilliseconds > 0 && steadyClock::now() >= nextTrickle) {
                queue(std::string(1, trickleCharacter), 0, serialTarget);
                nextTrickle = steadyClock::now() + std::chrono::milliseconds(trickleMilliseconds);
            }
            writeDue();
        }
    }

private:
    // ---- the line -------------------------------------------------------------------
    void openLine()
    {
        const auto now = steadyClock::now();
        if (now < nextOpen)
            return;
        nextOpen = now + std::chrono::milliseconds(20);
        lineDescriptor = ::open(linePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (lineDescriptor >= 0)
            makeRaw(lineDescriptor);
    }

    void closeLine()
    {
        ::close(lineDescriptor);
        lineDescriptor = -1;
        dropOutputs(serialTarget);
        lineInput.clear();
    }

    void dropOutputs(int target)
    {
        for (auto it = outputs.begin(); it != outputs.end();) {
            if (it->target == target)
                it = outputs.erase(it);
            else
                ++it;
        }
    }

    // ---- the TCP server -----------------------------------------------------------------
    void startTcpServer()
    {
        tcpListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (tcpListener < 0 ||
            ::bind(tcpListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(tcpListener, 8) != 0 ||
            ::getsockname(tcpListener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            std::fprintf(stderr, "serial bridge: no TCP server\n");
            if (tcpListener >= 0)
                ::close(tcpListener);
            tcpListener = -1;
            return;
        }
        tcpPort = ntohs(address.sin_port);
    }

    void closeTcpClient(int descriptor)
    {
        ::close(descriptor);
        tcpClients.erase(descriptor);
        dropOutputs(descriptor);
    }

    void readTcp(int descriptor)
    {
        char bytes[512];
        const ssize_t count = ::recv(descriptor, bytes, sizeof bytes, 0);
        if (count <= 0) {
            if (count == 0 || (errno != EAGAIN && errno != EINTR))
                closeTcpClient(descriptor);
            return;
        }
        std::string& input = tcpClients[descriptor];
        for (ssize_t i = 0; i < count; ++i) {
            input += bytes[i];
            if (bytes[i] != '\n')
                continue;
            const std::string request = input;
            input.clear();
            answerRequest(request, descriptor);
        }
    }

    void readLine()
    {
        char bytes[512];
        const ssize_t count = ::read(lineDescriptor, bytes, sizeof bytes);
        if (count <= 0) {
            if (count == 0 || (errno != EAGAIN && errno != EINTR))
                closeLine();
            return;
        }
        for (ssize_t i = 0; i < count; ++i) {
            const char c = bytes[i];
            lineInput += c;
            // The echo and an interjection after it leave in one write, so the device
            // never sees the echo alone and sends its next byte before the interjection.
            std::string out;
            if (framing == "byte" && !dropEcho)
                out = std::string(1, c);
            if (interjectAt > 0 && lineInput.size() == interjectAt) {
                out += interjection;
                interjectAt = 0;
            }
            if (!out.empty())
                queue(out, 0, serialTarget);
            if (c != '\n')
                continue;
            std::string request = lineInput;
            lineInput.clear();
            answerRequest(request, serialTarget);
        }
    }

    void answerRequest(const std::string& raw, int target)
    {
        std::string request = raw;
        while (!request.empty() && (request.back() == '\n' || request.back() == '\r'))
            request.pop_back();
        requests.push_back(request);
        if (framing == "line" && !dropEcho && target == serialTarget)
            queue(raw, 0, target);
        if (mute || silenced.count(request) != 0)
            return;
        std::string answer;
        const auto once = answersOnce.find(request);
        const auto scripted = scriptedAnswers.find(request);
        if (garble) {
            answer = "#%&*?\r\n";
        } else if (once != answersOnce.end()) {
            answer = once->second;
            answersOnce.erase(once);
        } else if (scripted != scriptedAnswers.end()) {
            answer = scripted->second;
        } else {
            // The bridge echoes by itself (line or bytes): the agent answers without echo.
            agent->serialDeviceVirtualHandleAgentRequest(request, answer, false);
            if (!answer.empty() && answer.back() != '\n')
                answer += "\r\n";
        }
        if (answer.empty())
            return;
        unsigned delay = 0;
        if (delayedAnswers > 0) {
            --delayedAnswers;
            delay = delayMilliseconds;
        }
        answer.insert(0, std::string(nulPrefix, '\0'));
        if (splitCrLf && answer.size() >= 2 && answer.compare(answer.size() - 2, 2, "\r\n") == 0) {
            queue(answer.substr(0, answer.size() - 1), delay, target);
            queue("\n", delay + 20, target);
        } else {
            queue(answer, delay, target);
        }
    }

    // Queues bytes to be sent `delay` ms from now (after what is queued), one character
    // per character time when pacing.
    void queue(const std::string& bytes, unsigned delay, int target)
    {
        auto due = steadyClock::now() + std::chrono::milliseconds(delay);
        if (!outputs.empty() && outputs.back().due > due)
            due = outputs.back().due;
        if (!pace || target != serialTarget) {
            outputs.push_back({due, bytes, target});
            return;
        }
        // The line carries one character at a time: the next starts when the last one
        // queued has gone out, also across calls (byte echoes come one call per byte).
        if (lineBusyUntil > due)
            due = lineBusyUntil;
        const auto characterTime = std::chrono::microseconds(10'000'000 / baud);
        for (char c : bytes) {
            outputs.push_back({due, std::string(1, c), target});
            due += characterTime;
        }
        lineBusyUntil = due;
    }

    void writeDue()
    {
        while (!hold && !outputs.empty() && outputs.front().due <= steadyClock::now()) {
            cOutput& next = outputs.front();
            const int descriptor = next.target == serialTarget ? lineDescriptor : next.target;
            if (descriptor < 0)
                return;  // the serial line is reopened; its output waits
            const ssize_t written =
                next.target == serialTarget
                    ? ::write(descriptor, next.bytes.data(), next.bytes.size())
                    : ::send(descriptor, next.bytes.data(), next.bytes.size(), MSG_NOSIGNAL);
            if (written < 0) {
                if (errno != EAGAIN && errno != EINTR) {
                    if (next.target == serialTarget)
                        closeLine();
                    else
                        closeTcpClient(next.target);
                }
                return;
            }
            if (next.target == serialTarget)
                sentToLine += static_cast<uint64_t>(written);
            next.bytes.erase(0, static_cast<size_t>(written));
            if (!next.bytes.empty())
                return;
            outputs.pop_front();
        }
    }

    // "ok I N": I is 1 when the bridge has read everything that came on the line and has
    // sent everything it means to send there (held output counts as sent), N the bytes
    // sent on the line so far. The tests' gated clock moves only while I is 1.
    std::string idleState()
    {
        int waiting = 0;
        if (lineDescriptor >= 0 && ::ioctl(lineDescriptor, FIONREAD, &waiting) != 0)
            waiting = 0;
        bool pending = false;
        for (const cOutput& output : outputs)
            pending = pending || (!hold && output.target == serialTarget);
        const bool idle = waiting == 0 && !pending;
        return std::string(idle ? "ok 1 " : "ok 0 ") + std::to_string(sentToLine);
    }

    // ---- the control channel ----------------------------------------------------------
    bool readControl()
    {
        char bytes[4096];
        const ssize_t count = ::read(controlDescriptor, bytes, sizeof bytes);
        if (count <= 0) {
            ::close(controlDescriptor);
            controlDescriptor = -1;
            return true;
        }
        controlInput.append(bytes, static_cast<size_t>(count));
        size_t end;
        while ((end = controlInput.find('\n')) != std::string::npos) {
            const std::string line = controlInput.substr(0, end);
            controlInput.erase(0, end + 1);
            if (line == "quit")
                return false;
            const std::string reply = command(words(line)) + "\n";
            if (::write(controlDescriptor, reply.data(), reply.size()) < 0)
                return true;
        }
        return true;
    }

    std::string command(const std::vector<std::string>& w)
    {
        if (w.empty())
            return "error empty";
        const std::string& name = w[0];
        const auto flag = [&] { return w.size() > 1 && w[1] == "1"; };
        if (name == "ping")
            return "ok";
        if (name == "idle")
            return idleState();
        if (name == "answer" && w.size() == 3) {
            scriptedAnswers[unescape(w[1])] = unescape(w[2]);
            return "ok";
        }
        if (name == "answeronce" && w.size() == 3) {
            answersOnce[unescape(w[1])] = unescape(w[2]);
            return "ok";
        }
        if (name == "silence" && w.size() == 2) {
            silenced.insert(unescape(w[1]));
            return "ok";
        }
        if (name == "mute")
            mute = flag();
        else if (name == "garble")
            garble = flag();
        else if (name == "hold")
            hold = flag();
        else if (name == "delay" && w.size() == 3) {
            delayMilliseconds = static_cast<unsigned>(std::stoul(w[1]));
            delayedAnswers = static_cast<unsigned>(std::stoul(w[2]));
        } else if (name == "nul" && w.size() == 2)
            nulPrefix = static_cast<unsigned>(std::stoul(w[1]));
        else if (name == "splitcrlf")
            splitCrLf = flag();
        else if (name == "dropecho")
            dropEcho = flag();
        else if (name == "pace")
            pace = flag();
        else if (name == "send" && w.size() == 2)
            queue(unescape(w[1]), 0, serialTarget);
        else if (name == "trickle" && w.size() == 3) {
            trickleMilliseconds = static_cast<unsigned>(std::stoul(w[1]));
            trickleCharacter = unescape(w[2]).at(0);
            nextTrickle = steadyClock::now();
        } else if (name == "interject" && w.size() == 3) {
            interjectAt = std::stoul(w[1]);
            interjection = unescape(w[2]);
        } else if (name == "flood" && w.size() == 3)
            queue(std::string(std::stoul(w[1]), unescape(w[2]).at(0)), 0, serialTarget);
        else if (name == "requests") {
            std::string list = "ok";
            for (const std::string& request : requests)
                list += " " + escape(request);
            return list;
        } else if (name == "clearrequests")
            requests.clear();
        else if (name == "tcpport")
            return tcpListener >= 0 ? "ok " + std::to_string(tcpPort) : "error no TCP server";
        else if (name == "closeclients") {
            while (!tcpClients.empty())
                closeTcpClient(tcpClients.begin()->first);
        } else if (name == "poke" && w.size() == 3)
            return poke(w[1], w[2]) ? "ok" : "error poke";
        else if (name == "peek" && w.size() == 2)
            return peek(w[1]);
        else
            return "error unknown";
        return "ok";
    }

    // A KS2 record by name: channels, temperature, modulestatus, and vnom, inom, vmeas,
    // imeas, vset, status followed by a channel index. Null for another name.
    static double* ks2Real(qv3::cRuvexKs2Device& module, const std::string& name)
    {
        if (name == "temperature")
            return &module.module.temperature;
        const std::pair<const char*, double qv3::cRuvexChannel::*> reals[] = {
            {"vnom", &qv3::cRuvexChannel::nominalVoltage},
            {"inom", &qv3::cRuvexChannel::nominalCurrent},
            {"vmeas", &qv3::cRuvexChannel::measuredVoltage},
            {"imeas", &qv3::cRuvexChannel::measuredCurrent},
            {"vset", &qv3::cRuvexChannel::setVoltage},
        };
        for (const auto& [prefix, member] : reals) {
            const std::string start = prefix;
            if (name.rfind(start, 0) != 0 || name.size() == start.size())
                continue;
            const size_t index = std::stoul(name.substr(start.size()));
            if (index >= module.channels.size())
                return nullptr;
            return &(module.channels[index].*member);
        }
        return nullptr;
    }

    static uint32_t* ks2Word(qv3::cRuvexKs2Device& module, const std::string& name)
    {
        if (name == "modulestatus")
            return &module.module.statusWord;
        if (name.rfind("status", 0) == 0 && name.size() > 6) {
            const size_t index = std::stoul(name.substr(6));
            return index < module.channels.size() ? &module.channels[index].statusWord : nullptr;
        }
        return nullptr;
    }

    // An older module's channel field: its name followed by the channel number.
    struct cKx3Field
    {
        qv3::ruvexKx3SerialDevice::cChannel* channel = nullptr;
        std::string field;
    };
    cKx3Field findKx3Field(qv3::cRuvexKx3SerialDevice& module, const std::string& name)
    {
        if (name.empty() || name.back() < '1' || name.back() > '9')
            return {};
        const size_t index = static_cast<size_t>(name.back() - '1');
        if (index >= module.channels.size())
            return {};
        return {&module.channels[index], name.substr(0, name.size() - 1)};
    }

    bool pokeKx3(qv3::cRuvexKx3SerialDevice& module, const std::string& name,
                 const std::string& value)
    {
        qv3::cQvScopedLock lock(module.deviceMutex);
        const cKx3Field found = findKx3Field(module, name);
        if (found.channel == nullptr)
            return false;
        qv3::ruvexKx3SerialDevice::cChannel& c = *found.channel;
        const std::string& f = found.field;
        if (f == "statusText") {
            c.setStringChannelStatus(value == "-" ? std::string() : value);
            return true;
        }
        const double number = std::stod(value);
        if (f == "measuredVoltage")
            c.measuredVoltage = number;
        else if (f == "measuredCurrent")
            c.measuredCurrent = number;
        else if (f == "setVoltage")
            c.setVoltage = number;
        else if (f == "voltageLimit")
            c.voltageLimit = number;
        else if (f == "currentLimit")
            c.currentLimit = number;
        else if (f == "tripCurrent")
            c.tripCurrent = number;
        else if (f == "tripCurrentLowRange")
            c.tripCurrentLowRange = number;
        else if (f == "statusByte")
            c.statusByte = static_cast<uint8_t>(std::stoul(value, nullptr, 0));
        else if (f == "rampSpeed")
            c.rampSpeed = static_cast<uint8_t>(std::stoul(value, nullptr, 0));
        else if (f == "autoStartRegister")
            c.autoStartRegister = static_cast<uint8_t>(std::stoul(value, nullptr, 0));
        else
            return false;
        ++module.crateValueUpdateIndex;
        return true;
    }

    std::string peekKx3(qv3::cRuvexKx3SerialDevice& module, const std::string& name)
    {
        qv3::cQvScopedLock lock(module.deviceMutex);
        const cKx3Field found = findKx3Field(module, name);
        if (found.channel == nullptr)
            return "error peek";
        const qv3::ruvexKx3SerialDevice::cChannel& c = *found.channel;
        const std::string& f = found.field;
        if (f == "statusText")
            return "ok " + c.statusText;
        if (f == "statusByte")
            return "ok " + std::to_string(c.statusByte);
        if (f == "rampSpeed")
            return "ok " + std::to_string(c.rampSpeed);
        if (f == "autoStartRegister")
            return "ok " + std::to_string(c.autoStartRegister);
        const double* number = f == "measuredVoltage"       ? &c.measuredVoltage
                               : f == "measuredCurrent"     ? &c.measuredCurrent
                               : f == "setVoltage"          ? &c.setVoltage
                               : f == "voltageLimit"        ? &c.voltageLimit
                               : f == "currentLimit"        ? &c.currentLimit
                               : f == "tripCurrent"         ? &c.tripCurrent
                               : f == "tripCurrentLowRange" ? &c.tripCurrentLowRange
                                                            : nullptr;
        if (number == nullptr)
            return "error peek";
        // The shortest text that reads back as the same value.
        char text[64];
        const auto [end, error] = std::to_chars(text, text + sizeof text, *number);
        if (error != std::errc())
            return "error peek";
        return "ok " + std::string(text, end);
    }

    bool poke(const std::string& name, const std::string& value)
    {
        if (auto* ks2 = dynamic_cast<qv3::cRuvexKs2Device*>(agent.get())) {
            qv3::cQvScopedLock lock(ks2->deviceMutex);
            if (name == "channels") {
                ks2->channels.resize(std::stoul(value));
                return true;
            }
            if (double* real = ks2Real(*ks2, name)) {
                *real = std::stod(value);
                return true;
            }
            if (uint32_t* word = ks2Word(*ks2, name)) {
                *word = static_cast<uint32_t>(std::stoul(value, nullptr, 0));
                return true;
            }
            return false;
        }
        if (auto* module = dynamic_cast<qv3::cRuvexKx3SerialDevice*>(agent.get()))
            return pokeKx3(*module, name, value);
        auto* amplifier = dynamic_cast<qv3::cBrantelKt24Device*>(agent.get());
        if (amplifier == nullptr)
            return false;
        qv3::cQvScopedLock lock(amplifier->deviceMutex);
        if (name.rfind("value", 0) == 0) {
            const unsigned index = static_cast<unsigned>(std::stoul(name.substr(5)));
            if (index >= qv3::amplifierKt24::valueCount)
                return false;
            amplifier->measuredValues[index] = std::stod(value);
            return true;
        }
        const uint64_t number = std::stoull(value, nullptr, 0);
        if (name == "status")
            amplifier->statusWord = number;
        else if (name == "gpi")
            amplifier->generalPurposeInput = number;
        else if (name == "gpo")
            amplifier->generalPurposeOutput = number;
        else
            return false;
        return true;
    }

    std::string peek(const std::string& name)
    {
        if (auto* ks2 = dynamic_cast<qv3::cRuvexKs2Device*>(agent.get())) {
            qv3::cQvScopedLock lock(ks2->deviceMutex);
            if (name == "channels")
                return "ok " + std::to_string(ks2->channels.size());
            if (const double* real = ks2Real(*ks2, name))
                return "ok " + qv3::cQvString(*real);
            if (const uint32_t* word = ks2Word(*ks2, name))
                return "ok " + std::to_string(*word);
            return "error peek";
        }
        if (auto* module = dynamic_cast<qv3::cRuvexKx3SerialDevice*>(agent.get()))
            return peekKx3(*module, name);
        auto* amplifier = dynamic_cast<qv3::cBrantelKt24Device*>(agent.get());
        if (amplifier == nullptr)
            return "error peek";
        qv3::cQvScopedLock lock(amplifier->deviceMutex);
        if (name.rfind("value", 0) == 0) {
            const unsigned index = static_cast<unsigned>(std::stoul(name.substr(5)));
            if (index >= qv3::amplifierKt24::valueCount)
                return "error peek";
            return "ok " + qv3::cQvString(amplifier->measuredValues[index]);
        }
        if (name == "status")
            return "ok " + std::to_string(amplifier->statusWord);
        if (name == "gpi")
            return "ok " + std::to_string(amplifier->generalPurposeInput);
        if (name == "gpo")
            return "ok " + std::to_string(amplifier->generalPurposeOutput);
        return "error peek";
    }

    std::string linePath;
    std::string controlPath;
    std::string framing;
    unsigned baud;
    std::unique_ptr<qv3::cSerialDevice> agent;

    int listenDescriptor = -1;
    int controlDescriptor = -1;
    int lineDescriptor = -1;
    int tcpListener = -1;
    unsigned tcpPort = 0;
    std::map<int, std::string> tcpClients;  // descriptor, unfinished request
    steadyClock::time_point nextOpen{};
    std::string controlInput;
    std::string lineInput;
    std::deque<cOutput> outputs;
    uint64_t sentToLine = 0;                  // bytes written on the line
    steadyClock::time_point lineBusyUntil{};  // end of the last paced character queued
    std::vector<std::string> requests;

    std::map<std::string, std::string> scriptedAnswers;
    std::map<std::string, std::string> answersOnce;
    bool garble = false;
    bool hold = false;
    std::set<std::string> silenced;
    bool mute = false;
    unsigned delayMilliseconds = 0;
    unsigned delayedAnswers = 0;
    unsigned nulPrefix = 0;
    bool splitCrLf = false;
    bool dropEcho = false;
    bool pace = false;
    unsigned trickleMilliseconds = 0;
    char trickleCharacter = 'x';
    steadyClock::time_point nextTrickle{};
    size_t interjectAt = 0;
    std::string interjection;
};

}  // namespace

int main(int argc, char** argv)
{
    std::string linePath;
    std::string controlPath;
    std::string framing = "none";
    std::string driver = "plain";
    std::string trace = "/dev/null";
    int kind = 0;
    unsigned baud = 9600;
    bool serveTcp = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--line")
            linePath = value;
        else if (option == "--control")
            controlPath = value;
        else if (option == "--framing")
            framing = value;
        else if (option == "--driver")
            driver = value;
        else if (option == "--kind")
            kind = std::atoi(value.c_str());
        else if (option == "--baud")
            baud = static_cast<unsigned>(std::atoi(value.c_str()));
        else if (option == "--trace")
            trace = value;
        else if (option == "--tcp")
            serveTcp = value == "1";
    }
    if (linePath.empty() || controlPath.empty() || baud == 0) {
        std::fprintf(stderr, "usage: serial_bridge --line PATH --control PATH [--framing "
                             "none|line|byte] [--driver plain|amplifier|kx3|ks2] [--kind N] "
                             "[--baud N] [--trace FILE] [--tcp 0|1]\n");
        return 1;
    }
    if (std::freopen(trace.c_str(), "w", stdout) == nullptr)
        return 1;
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<qv3::cSerialDevice> agent;
    if (driver == "kx3") {
        auto module = std::make_unique<qv3::cRuvexKx3SerialDevice>(nullptr, nullptr);
        module->createAgent(static_cast<vcu::vcu_agent_device_type>(kind));
        agent = std::move(module);
    } else if (driver == "amplifier") {
        auto amplifier = std::make_unique<qv3::cBrantelKt24Device>(nullptr, nullptr);
        amplifier->createAgent(static_cast<vcu::vcu_agent_device_type>(kind));
        agent = std::move(amplifier);
    } else if (driver == "ks2") {
        auto module = std::make_unique<qv3::cRuvexKs2Device>(nullptr, nullptr);
        module->createAgent(static_cast<vcu::vcu_agent_device_type>(kind));
        agent = std::move(module);
    } else {
        agent = std::make_unique<qv3::cSerialDevice>(nullptr, nullptr);
        agent->initializeForAgent(static_cast<unsigned>(kind));
    }
    cBridge bridge(linePath, controlPath, framing, baud, std::move(agent), serveTcp);
    return bridge.run();
}
