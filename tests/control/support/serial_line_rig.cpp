// The serial drivers' test rig: socat, the serial bridge and its control channel.
#include "serial_line_rig.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "base/time/date_and_time.h"
#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_section.h"

namespace qvtest
{

namespace
{

using steadyClock = std::chrono::steady_clock;

}  // namespace

std::vector<std::pair<double, double>> curvePoints(qv3::cQvWpDataSection* section, size_t row)
{
    qv3::cQvScopedLock lock(section->mutex());
    const qv3::cQvWpDataVariable& variable = section->variables().at(row);
    const unsigned count = variable.getNumberOfValues();
    std::vector<double> values(2 * static_cast<size_t>(count));
    static_cast<void>(
        variable.copyDataLocked(qv_wp_data_double_parameterized_double, values.data(),
                                static_cast<unsigned>(values.size() * sizeof(double))));
    std::vector<std::pair<double, double>> points;
    for (unsigned i = 0; i < count; ++i)
        points.emplace_back(values[i], values[count + i]);
    return points;
}

struct cAdjustableClock::cState
{
    std::mutex mutex;
    steadyClock::time_point start = steadyClock::now();
    uint64_t base = qv3::get_time_stamp_ms_precision();
    unsigned factor = 1;

    uint64_t nowLocked() const
    {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(steadyClock::now() - start);
        return base + static_cast<uint64_t>(elapsed.count()) * factor / 1000;
    }
};

cAdjustableClock::cAdjustableClock(unsigned factor) : state(std::make_shared<cState>())
{
    state->factor = factor;
}

qv3::serialDevice::timeSource cAdjustableClock::source()
{
    std::shared_ptr<cState> shared = state;
    return [shared] {
        std::lock_guard<std::mutex> lock(shared->mutex);
        return shared->nowLocked();
    };
}

void cAdjustableClock::setFactor(unsigned factor)
{
    std::lock_guard<std::mutex> lock(state->mutex);
    state->base = state->nowLocked();
    state->start = steadyClock::now();
    state->factor = factor;
}

qv3::serialDevice::timeSource scaledClock(unsigned factor)
{
    return cAdjustableClock(factor).source();  // the source keeps the clock's state
}

struct cManualSerialClock::cState
{
    mutable std::mutex mutex;
    uint64_t now = 1'700'000'000'000;
    uint64_t calls = 0;
};

cManualSerialClock::cManualSerialClock() : state(std::make_shared<cState>()) {}

qv3::serialDevice::timeSource cManualSerialClock::source()
{
    std::shared_ptr<cState> shared = state;
    return [shared] {
        std::lock_guard<std::mutex> lock(shared->mutex);
        ++shared->calls;
        return shared->now;
    };
}

void cManualSerialClock::advance(uint64_t milliseconds)
{
    std::lock_guard<std::mutex> lock(state->mutex);
    state->now += milliseconds;
}

uint64_t cManualSerialClock::calls() const
{
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->calls;
}

bool cManualSerialClock::waitForCalls(uint64_t count)
{
    const uint64_t target = calls() + count;
    return cSerialLineRig::waitFor([&] { return calls() >= target; });
}

uint64_t cManualSerialClock::now() const
{
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->now;
}

struct cGatedSerialClock::cState
{
    std::mutex mutex;
    cSerialLineRig* rig = nullptr;
    unsigned factor = 1;
    uint64_t now = qv3::get_time_stamp_ms_precision();
    steadyClock::time_point lastStep = steadyClock::now();
    uint64_t sentAtLastStep = 0;
    bool onlyAfterInput = false;
};

cGatedSerialClock::cGatedSerialClock(cSerialLineRig& rig, unsigned factor)
    : state(std::make_shared<cState>())
{
    state->rig = &rig;
    state->factor = factor;
}

qv3::serialDevice::timeSource cGatedSerialClock::source()
{
    std::shared_ptr<cState> shared = state;
    return [shared] {
        std::lock_guard<std::mutex> lock(shared->mutex);
        const auto real = steadyClock::now();
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(real - shared->lastStep);
        const uint64_t step =
            std::min<uint64_t>(static_cast<uint64_t>(elapsed.count()) * shared->factor / 1000,
                               uint64_t{shared->factor} * qv3::serialDevice::pollIntervalMs);
        uint64_t sent = 0;
        if (step > 0 && shared->rig->checkBridgeIsIdle(sent) &&
            (!shared->onlyAfterInput || sent > shared->sentAtLastStep)) {
            shared->now += step;
            shared->lastStep = real;
            shared->sentAtLastStep = sent;
        }
        return shared->now;
    };
}

void cGatedSerialClock::setStepOnlyAfterInput(bool on)
{
    std::lock_guard<std::mutex> lock(state->mutex);
    state->onlyAfterInput = on;
}

cSerialLineRig::cSerialLineRig(const cSerialBridgeOptions& options)
    : folderPath(folder.path()), devicePath(folder / "device"),
      bridgeLinkPath(folder / "instrument"), controlPath(folder / "control")
{
    if (!startSocat())
        return;
    openObserver();
    const std::string line = std::string(QV_SERIAL_BRIDGE) + " --line " + bridgeLinkPath +
                             " --control " + controlPath + " --framing " + options.framing +
                             " --driver " + options.driver + " --kind " +
                             std::to_string(options.kind) + " --baud " +
                             std::to_string(options.baud) + (options.tcp ? " --tcp 1" : "");
    if (bridge.launch(line) != 0)
        return;
    ready = connectControl() && command("ping") == "ok";
}

cSerialLineRig::~cSerialLineRig()
{
    if (control >= 0) {
        const char quit[] = "quit\n";
        [[maybe_unused]] const ssize_t sent = ::send(control, quit, sizeof quit - 1, MSG_NOSIGNAL);
        ::close(control);
    }
    if (observer >= 0)
        ::close(observer);
    // The launchers kill and reap what still runs.
}

bool cSerialLineRig::startSocat()
{
    if (socat.launch("socat pty,raw,echo=0,link=" + devicePath +
                     " pty,raw,echo=0,link=" + bridgeLinkPath) != 0) {
        return false;
    }
    // The links may still name the ptys of a socat that was killed: wait until both
    // lead to a terminal that opens.
    return waitFor([this] {
        for (const std::string& path : {devicePath, bridgeLinkPath}) {
            const int probe = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            if (probe < 0)
                return false;
            ::close(probe);
        }
        return true;
    });
}

void cSerialLineRig::openObserver()
{
    observer = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

bool cSerialLineRig::connectControl()
{
    return waitFor([this] {
        control = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, controlPath.c_str(), sizeof address.sun_path - 1);
        if (::connect(control, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            return true;
        ::close(control);
        control = -1;
        return false;
    });
}

std::string cSerialLineRig::command(const std::string& line)
{
    std::lock_guard<std::mutex> lock(controlMutex);
    if (control < 0)
        return std::string();
    const std::string sent = line + "\n";
    // A bridge that went away fails this command instead of killing the test binary.
    if (::send(control, sent.data(), sent.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(sent.size()))
        return std::string();
    std::string reply;
    const auto deadline = steadyClock::now() + std::chrono::seconds(10);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steadyClock::now());
        if (left.count() <= 0)
            return std::string();
        pollfd entry{control, POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char c = 0;
        if (::read(control, &c, 1) != 1)
            return std::string();
        if (c == '\n')
            return reply;
        reply += c;
    }
}

unsigned cSerialLineRig::tcpPort()
{
    const std::string reply = command("tcpport");
    if (reply.rfind("ok ", 0) != 0)
        return 0;
    return static_cast<unsigned>(std::stoul(reply.substr(3)));
}

std::vector<std::string> cSerialLineRig::requests()
{
    const std::string reply = command("requests");
    std::vector<std::string> list;
    if (reply.rfind("ok", 0) != 0)
        return list;
    size_t start = 3;
    while (start < reply.size()) {
        size_t end = reply.find(' ', start);
        if (end == std::string::npos)
            end = reply.size();
        list.push_back(unescape(reply.substr(start, end - start)));
        start = end + 1;
    }
    return list;
}

bool cSerialLineRig::waitForRequests(size_t count)
{
    return waitFor([&] { return requests().size() >= count; });
}

bool cSerialLineRig::switchClockAtRequest(cAdjustableClock& clock, size_t count, unsigned factor,
                                          const std::function<bool()>& call)
{
    std::future<bool> result = std::async(std::launch::async, call);
    const bool arrived = waitForRequests(count);
    clock.setFactor(factor);
    // A call left waiting for a missed request ends within its own bounded waits.
    return result.get() && arrived;
}

bool cSerialLineRig::checkBridgeIsIdle(uint64_t& sent)
{
    const std::string reply = command("idle");
    if (reply.size() < 6 || reply.rfind("ok ", 0) != 0)
        return false;
    sent = std::strtoull(reply.c_str() + 5, nullptr, 10);
    return reply[3] == '1';
}

bool cSerialLineRig::waitUntilDriverHasRead()
{
    return waitFor([this] {
        int waiting = 0;
        return observer >= 0 && ::ioctl(observer, FIONREAD, &waiting) == 0 && waiting == 0;
    });
}

bool cSerialLineRig::waitUntilInputWaits()
{
    return waitFor([this] {
        int waiting = 0;
        return observer >= 0 && ::ioctl(observer, FIONREAD, &waiting) == 0 && waiting > 0;
    });
}

void cSerialLineRig::pullCable()
{
    static_cast<void>(socat.processControl.killProcess());  // reaped by the kill
    if (observer >= 0)
        ::close(observer);
    observer = -1;
    // The killed socat leaves its links behind; the pseudo-terminal numbers they name
    // are soon given to other programs' terminals, which nobody here may open.
    ::unlink(devicePath.c_str());
    ::unlink(bridgeLinkPath.c_str());
}

bool cSerialLineRig::plugCable()
{
    if (!startSocat())
        return false;
    openObserver();
    return true;
}

void cSerialLineRig::pauseBriefly()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string cSerialLineRig::escape(const std::string& bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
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

std::string cSerialLineRig::unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        if (c == 'r')
            out += '\r';
        else if (c == 'n')
            out += '\n';
        else if (c == '0')
            out += '\0';
        else if (c == 's')
            out += ' ';
        else if (c == 'x' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace qvtest
