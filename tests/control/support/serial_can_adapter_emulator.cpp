#include "serial_can_adapter_emulator.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qvtest
{

namespace
{

void makeRaw(int fd)
{
    termios settings{};
    if (::tcgetattr(fd, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(fd, TCSANOW, &settings);
    }
}

}  // namespace

cSerialCanAdapterEmulator::cSerialCanAdapterEmulator(lineKind kind) : m_kind(kind)
{
    if (::pipe2(m_stopPipe, O_CLOEXEC) != 0)
        return;
    if (kind == lineKind::pseudoTerminal) {
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
            if (master >= 0)
                ::close(master);
            return;
        }
        char name[128] = {};
        if (::ptsname_r(master, name, sizeof(name)) != 0) {
            ::close(master);
            return;
        }
        m_portPath = name;
        m_descriptor = master;
    } else {
        m_folder = std::make_unique<cTemporaryDirectory>();
        const std::string adapterLink = *m_folder / "adapter";
        const std::string emulatorLink = *m_folder / "emulator";
        if (m_socat.launch("socat pty,raw,echo=0,link=" + adapterLink +
                           " pty,raw,echo=0,link=" + emulatorLink) != 0)
            return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (::access(adapterLink.c_str(), F_OK) != 0 ||
               ::access(emulatorLink.c_str(), F_OK) != 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        m_portPath = adapterLink;
        m_descriptor = ::open(emulatorLink.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_descriptor < 0)
            return;
        makeRaw(m_descriptor);
    }
    // Holding the adapter's node open keeps the line up while the adapter closes and
    // reopens it, and shows how much the adapter has not read yet.
    m_observer = ::open(m_portPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // A serial line echoes nothing, also between two openings of the adapter (whose closing
    // restores what it found): in a terminal's default mode a late answer would be echoed
    // back, answered again and left in the line for the next opening.
    if (kind == lineKind::pseudoTerminal && m_observer >= 0)
        makeRaw(m_observer);
    m_thread = std::thread([this] { run(); });
}

cSerialCanAdapterEmulator::~cSerialCanAdapterEmulator()
{
    if (m_thread.joinable()) {
        const char stop = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_stopPipe[1], &stop, 1);
        m_thread.join();
    }
    for (int fd : {m_observer, m_descriptor, m_stopPipe[0], m_stopPipe[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

void cSerialCanAdapterEmulator::refuseCommand(const std::string& command)
{
    std::lock_guard lock(m_mutex);
    m_refused.insert(command);
}

void cSerialCanAdapterEmulator::ignoreCommand(const std::string& command)
{
    std::lock_guard lock(m_mutex);
    m_ignored.insert(command);
}

std::vector<std::string> cSerialCanAdapterEmulator::getCommands() const
{
    std::lock_guard lock(m_mutex);
    return m_commands;
}

bool cSerialCanAdapterEmulator::waitForCommands(size_t count, std::chrono::milliseconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (getCommands().size() < count) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void cSerialCanAdapterEmulator::run()
{
    std::string line;
    char chunk[512];
    for (;;) {
        pollfd entries[2] = {{m_descriptor, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (::poll(entries, 2, -1) < 0)
            continue;
        if (entries[1].revents != 0)
            return;
        const ssize_t n = ::read(m_descriptor, chunk, sizeof(chunk));
        if (n <= 0) {
            // No reader on the other side for the moment; wait for it without spinning.
            pollfd stop{m_stopPipe[0], POLLIN, 0};
            if (::poll(&stop, 1, 5) > 0)
                return;
            continue;
        }
        for (ssize_t i = 0; i < n; ++i) {
            line += chunk[i];
            if (chunk[i] == '\r') {
                answer(line);
                line.clear();
            }
        }
    }
}

void cSerialCanAdapterEmulator::answer(const std::string& command)
{
    std::string reply;
    {
        std::lock_guard lock(m_mutex);
        m_commands.push_back(command);
        if (m_ignored.count(command) != 0)
            return;
        if (m_refused.count(command) != 0)
            reply = "\a";
        else if (command == "V\r")
            reply = "V1013\r";
        else if (command == "N\r")
            reply = "NA123\r";
        else if (!command.empty() && command[0] == 't')
            reply = "z\r";
        else
            reply = "\r";
    }
    std::lock_guard lock(m_writeMutex);
    writeLocked(reply.data(), reply.size());
}

bool cSerialCanAdapterEmulator::writeLocked(const char* bytes, size_t count)
{
    size_t written = 0;
    while (written < count) {
        const ssize_t n = ::write(m_descriptor, bytes + written, count - written);
        if (n < 0 && errno != EINTR && errno != EAGAIN)
            return false;
        if (n > 0)
            written += static_cast<size_t>(n);
    }
    return true;
}

bool cSerialCanAdapterEmulator::sendText(const std::string& text)
{
    std::lock_guard lock(m_writeMutex);
    return writeLocked(text.data(), text.size());
}

bool cSerialCanAdapterEmulator::waitUntilRead(std::chrono::milliseconds limit) const
{
    // The bytes reach the adapter's input queue a little after the write: wait until the
    // queue has held them and is empty again (or never filled within a short while).
    const auto start = std::chrono::steady_clock::now();
    bool seen = false;
    for (;;) {
        int queued = 0;
        if (m_observer < 0 || ::ioctl(m_observer, FIONREAD, &queued) != 0)
            return false;
        seen = seen || queued > 0;
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (queued == 0 && (seen || elapsed > std::chrono::milliseconds(20)))
            return true;
        if (elapsed > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

bool cSerialCanAdapterEmulator::sendTextSplit(const std::string& text, size_t at)
{
    std::lock_guard lock(m_writeMutex);
    const size_t first = at < text.size() ? at : text.size();
    return writeLocked(text.data(), first) && waitUntilRead(std::chrono::seconds(10)) &&
           writeLocked(text.data() + first, text.size() - first);
}

bool cSerialCanAdapterEmulator::sendTextPaced(const std::string& text,
                                              std::chrono::microseconds perCharacter)
{
    std::lock_guard lock(m_writeMutex);
    auto next = std::chrono::steady_clock::now();
    for (char c : text) {
        std::this_thread::sleep_until(next);
        if (!writeLocked(&c, 1))
            return false;
        next += perCharacter;
    }
    return true;
}

std::string cSerialCanAdapterEmulator::frameLine(const qv3::cCanFrame& frame)
{
    char text[64];
    int n =
        std::snprintf(text, sizeof(text), "t%03X%X", frame.identifier & 0xfff, frame.length & 0xf);
    for (uint32_t i = 0; i < frame.length && i < 8; ++i)
        n += std::snprintf(text + n, sizeof(text) - static_cast<size_t>(n), "%02X", frame.data[i]);
    return std::string(text, static_cast<size_t>(n)) + "\r";
}

}  // namespace qvtest
