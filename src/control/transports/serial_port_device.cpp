#include "control/transports/serial_port_device.h"

#include "base/time/date_and_time.h"
#include "base/files/qv_file_path.h"
#include "base/files/qv_file_path_iterator.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/serial.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace qv3
{

namespace
{

using steadyClock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, 0 when it has passed.
int remainingMilliseconds(steadyClock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steadyClock::now())
            .count();
    return left > 0 ? static_cast<int>(std::min<long long>(left, 1 << 30)) : 0;
}

// Descriptor 0 means "closed" to the port: move a node that got it elsewhere.
int openNode(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd == 0) {
        const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 1);
        ::close(fd);
        fd = moved;
    }
    return fd;
}

// An error that no waiting cures (the line is gone), as opposed to "nothing yet".
bool checkIsLastingReadError()
{
    return errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
}

}  // namespace

bool serialLine::setUpRaw(int descriptor, speed_t speed, tcflag_t flags,
                          cQvVectorMemory<unsigned char>& saved)
{
    // Input only, here and below: flushing output would also drop what a pseudo-terminal's
    // peer has not read yet of an earlier opening.
    ::tcflush(descriptor, TCIFLUSH);
    termios current{};
    if (::tcgetattr(descriptor, &current) != 0)
        return false;
    saved.clear();
    saved.append(reinterpret_cast<const unsigned char*>(&current), sizeof(current));

    termios settings{};
    ::cfsetispeed(&settings, speed);
    ::cfsetospeed(&settings, speed);
    // Parity stays off even when PARENB is asked for; no caller asks for it.
    settings.c_cflag |= (flags & CSTOPB);
    settings.c_cflag |= (flags & CSIZE) != 0 ? CS8 : CS5;
    settings.c_cflag |= CREAD | CLOCAL;
    settings.c_cflag &= ~(PARENB | CRTSCTS);
    settings.c_iflag = IGNBRK;
    settings.c_oflag = 0;
    settings.c_lflag = 0;
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 1;

    if (::tcsetattr(descriptor, TCSANOW, &settings) != 0)
        return false;
    ::tcflush(descriptor, TCIFLUSH);
    return true;
}

void serialLine::restore(int descriptor, const cQvVectorMemory<unsigned char>& saved)
{
    if (saved.size() == sizeof(termios)) {
        termios previous{};
        std::memcpy(&previous, saved.data, sizeof(previous));
        ::tcsetattr(descriptor, TCSANOW, &previous);
    }
    // Unread input only: what was written still reaches the peer (a real line sends it
    // before the close returns, a pseudo-terminal's peer reads it later).
    ::tcflush(descriptor, TCIFLUSH);
}

cSerialPortDevice::cSerialPortDevice() : readBuffer(1024) {}

bool cSerialPortDevice::openSerial(const std::string& path)
{
    if (descriptor > 0)
        return false;
    lastLockHolder = 0;
    const int fd = flagProbeOpen
                       ? cSerialPortDeviceScan::openForProbe(path, probeLockFolders, lastLockHolder)
                       : openNode(path);
    lastOpenError = fd > 0 ? 0 : (errno != 0 ? errno : EIO);
    descriptor = fd > 0 ? fd : 0;
    lastByteWasCarriageReturn = false;
    return descriptor > 0;
}

void cSerialPortDevice::setProbeLockFolders(const std::vector<std::string>& lockFolders)
{
    flagProbeOpen = true;
    probeLockFolders = lockFolders;
}

bool cSerialPortDevice::initSerial(speed_t speed)
{
    return initSerialImpl(descriptor, speed, CS8);
}

bool cSerialPortDevice::initSerial(speed_t speed, tcflag_t flags)
{
    return initSerialImpl(descriptor, speed, flags);
}

bool cSerialPortDevice::initSerialImpl(int fileDescriptor, speed_t speed)
{
    return initSerialImpl(fileDescriptor, speed, CS8);
}

bool cSerialPortDevice::initSerialImpl(int fileDescriptor, speed_t speed, tcflag_t flags)
{
    if (fileDescriptor <= 0)
        return false;
    return serialLine::setUpRaw(fileDescriptor, speed, flags, savedLineSettings);
}

void cSerialPortDevice::closeSerial()
{
    if (descriptor > 0) {
        serialLine::restore(descriptor, savedLineSettings);
        if (flagProbeOpen)
            cSerialPortDeviceScan::releaseExclusiveUse(descriptor);
        ::close(descriptor);
    }
    descriptor = 0;
    lastByteWasCarriageReturn = false;
}

void cSerialPortDevice::setFlagExcusive(bool flag)
{
    if (flag && descriptor > 0)
        ::ioctl(descriptor, TIOCEXCL);
}

int cSerialPortDevice::writeToFd(const std::string& text)
{
    return writeToFd(text.data(), text.size());
}

int cSerialPortDevice::writeToFd(const void* bytes, size_t count)
{
    if (descriptor <= 0)
        return -1;
    return static_cast<int>(::write(descriptor, bytes, count));
}

bool cSerialPortDevice::writeCmd(const std::string& text)
{
    return writeToFd(text) == static_cast<int>(text.size());
}

bool cSerialPortDevice::writeAll(const void* bytes, size_t count)
{
    if (descriptor <= 0)
        return false;
    const auto deadline = steadyClock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    const auto* data = static_cast<const char*>(bytes);
    size_t written = 0;
    while (written < count) {
        const ssize_t n = ::write(descriptor, data + written, count - written);
        if (n > 0) {
            written += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && checkIsLastingReadError())
            return false;
        pollfd entry{descriptor, POLLOUT, 0};
        const int wait = remainingMilliseconds(deadline);
        if (wait == 0 || ::poll(&entry, 1, wait) <= 0)
            return false;
    }
    return true;
}

ssize_t cSerialPortDevice::readRaw(void* bytes, size_t count)
{
    if (descriptor <= 0)
        return -1;
    const ssize_t n = ::read(descriptor, bytes, count);
    if (n > 0)
        lastByteWasCarriageReturn = static_cast<const char*>(bytes)[n - 1] == '\r';
    return n;
}

int cSerialPortDevice::readFromFd(std::string& out, size_t maxLength)
{
    const size_t request = std::min<size_t>(readBuffer.capacity, maxLength);
    if (descriptor <= 0) {
        out.clear();
        return -1;
    }
    const ssize_t n = readRaw(readBuffer.data, request);
    if (n <= 0) {
        out.clear();
        return static_cast<int>(n);
    }
    const auto* begin = reinterpret_cast<const char*>(readBuffer.data);
    const char* end = begin + n;
    const char* first = std::find_if(begin, end, [](char c) { return c != '\0'; });
    out.assign(first, end);
    return static_cast<int>(end - first);
}

int cSerialPortDevice::readFromFd(std::string& out)
{
    return readFromFd(out, readBuffer.capacity);
}

int cSerialPortDevice::readFromFd(cQvVectorMemory<unsigned char>& out)
{
    out.clear();
    out.reserve(1024);
    if (descriptor <= 0)
        return -1;
    return static_cast<int>(readRaw(out.data, out.capacity));
}

bool cSerialPortDevice::waitForData(unsigned milliseconds) const
{
    if (descriptor <= 0)
        return false;
    pollfd entry{descriptor, POLLIN, 0};
    return ::poll(&entry, 1, static_cast<int>(milliseconds)) > 0 && (entry.revents & POLLIN) != 0;
}

unsigned cSerialPortDevice::countLineEnds(const char* bytes, size_t count,
                                          bool previousByteWasCarriageReturn)
{
    size_t position = 0;
    if (previousByteWasCarriageReturn && count > 0 && bytes[0] == '\n')
        position = 1;
    unsigned found = 0;
    while (position < count) {
        const char* begin = bytes + position;
        const char* end = bytes + count;
        const char* next = std::find(begin, end, '\n');
        if (next == end)
            next = std::find(begin, end, '\r');
        if (next == end)
            break;
        ++found;
        position = static_cast<size_t>(next - bytes) + 1;
    }
    return found;
}

bool cSerialPortDevice::readCounted(std::string& out, unsigned wanted, bool lineFeedsOnly)
{
    const auto deadline = steadyClock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    out.clear();
    if (wanted == 0)
        return true;
    unsigned found = 0;
    std::string chunk;
    for (;;) {
        const bool previousWasCarriageReturn = lastByteWasCarriageReturn;
        const int n = readFromFd(chunk);
        if (n > 0) {
            out += chunk;
            found += lineFeedsOnly
                         ? static_cast<unsigned>(std::count(chunk.begin(), chunk.end(), '\n'))
                         : countLineEnds(chunk.data(), chunk.size(), previousWasCarriageReturn);
            if (found >= wanted)
                return true;
        }
        if (steadyClock::now() > deadline)
            return false;
        // A closed port or a line that is gone gets no data by waiting.
        if (n < 0 && (descriptor <= 0 || checkIsLastingReadError()))
            return false;
        if (n <= 0 && chunk.empty())
            waitForData(static_cast<unsigned>(remainingMilliseconds(deadline)));
    }
}

bool cSerialPortDevice::readSerialImpl(std::string& out, unsigned lineEnds)
{
    return readCounted(out, lineEnds, false);
}

bool cSerialPortDevice::readLineLF(std::string& out, unsigned lineFeeds)
{
    return readCounted(out, lineFeeds, true);
}

bool cSerialPortDevice::readExactly(unsigned char* bytes, size_t count)
{
    const auto deadline = steadyClock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    size_t have = 0;
    while (have < count) {
        if (descriptor <= 0)
            return false;
        const ssize_t n = readRaw(bytes + have, count - have);
        if (n > 0)
            have += static_cast<size_t>(n);
        // A value that is complete counts, whenever its last byte came.
        if (have == count)
            return true;
        if (steadyClock::now() > deadline)
            return false;
        if (n < 0 && checkIsLastingReadError())
            return false;
        if (n <= 0)
            waitForData(static_cast<unsigned>(remainingMilliseconds(deadline)));
    }
    return true;
}

bool cSerialPortDevice::readBinaryFromFd(unsigned char& value)
{
    if (!readExactly(readBuffer.data, 1))
        return false;
    value = readBuffer.data[0];
    return true;
}

bool cSerialPortDevice::readBinaryFromFd(uint32_t& value)
{
    if (!readExactly(readBuffer.data, 4))
        return false;
    std::memcpy(&value, readBuffer.data, 4);
    return true;
}

bool cSerialPortDevice::readBinaryVectorFromFd(unsigned char* bytes, size_t count)
{
    return readExactly(bytes, count);
}

bool cSerialPortDevice::checkForTimeout(uint64_t& stamp) const
{
    const uint64_t now = get_time_stamp_ms_precision();
    if (now > stamp + timeoutMilliseconds) {
        stamp = now;
        return true;
    }
    return false;
}

bool cSerialPortDevice::checkIfGroupPermissionsAreSet(const std::string& path, std::string& group)
{
    const std::string owner = cQvFilePath::getFileOwner(path);
    group = cQvFilePath::getFileGroup(path);
    if (group.empty())
        return true;
    std::string user;
    if (const char* value = std::getenv("USER"); value != nullptr)
        user = value;
    if (user.empty()) {
        if (const char* value = std::getenv("USERNAME"); value != nullptr)
            user = value;
    }
    if (user.empty() || user == owner)
        return true;

    std::vector<char> text(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwnam_r(user.c_str(), &entry, text.data(), text.size(), &found) != 0 ||
        found == nullptr)
        return false;

    std::vector<gid_t> groups(1024);
    bool listed = false;
    for (int attempt = 0; attempt < 10 && !listed; ++attempt) {
        int count = static_cast<int>(groups.size());
        if (::getgrouplist(user.c_str(), entry.pw_gid, groups.data(), &count) >= 0) {
            groups.resize(static_cast<size_t>(count));
            listed = true;
        } else {
            groups.resize(std::max(groups.size() + 1024, static_cast<size_t>(count)));
        }
    }
    if (!listed)
        return false;
    for (const gid_t id : groups) {
        struct group groupEntry
        {};
        struct group* groupFound = nullptr;
        std::vector<char> groupText(16384);
        if (::getgrgid_r(id, &groupEntry, groupText.data(), groupText.size(), &groupFound) == 0 &&
            groupFound != nullptr && group == groupEntry.gr_name)
            return true;
    }
    return false;
}

namespace
{

// The process id of a lock file: decimal text (the usual form) or, in files of exactly four
// bytes that are no text, a binary int; 0 when it has none.
long readLockFile(const std::string& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return 0;
    const std::string content((std::istreambuf_iterator<char>(stream)),
                              std::istreambuf_iterator<char>());
    size_t at = content.find_first_not_of(" \t");
    if (at != std::string::npos && content[at] >= '0' && content[at] <= '9') {
        long pid = 0;
        for (; at < content.size() && content[at] >= '0' && content[at] <= '9'; ++at) {
            pid = pid * 10 + (content[at] - '0');
            if (pid > 1L << 30)
                return 0;
        }
        return pid;
    }
    if (content.size() == sizeof(int32_t)) {
        int32_t pid = 0;
        std::memcpy(&pid, content.data(), sizeof(pid));
        return pid;
    }
    return 0;
}

bool checkProcessIsRunning(long pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

long cSerialPortDeviceScan::findLockHolder(const std::string& path,
                                           const std::vector<std::string>& lockFolders)
{
    std::vector<std::string> names;
    const auto nameOf = [](const std::string& node) {
        const size_t slash = node.rfind('/');
        return slash == std::string::npos ? node : node.substr(slash + 1);
    };
    names.push_back(nameOf(path));
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        const std::string target = nameOf(resolved);
        std::free(resolved);
        if (target != names[0])
            names.push_back(target);
    }
    const int savedError = errno;
    for (const std::string& folder : lockFolders) {
        if (folder.empty())
            continue;
        const std::string prefix = folder.back() == '/' ? folder : folder + '/';
        for (const std::string& name : names) {
            const long pid = readLockFile(prefix + "LCK.." + name);
            if (checkProcessIsRunning(pid)) {
                errno = savedError;
                return pid;
            }
        }
    }
    errno = savedError;
    return 0;
}

int cSerialPortDeviceScan::openForProbe(const std::string& path,
                                        const std::vector<std::string>& lockFolders,
                                        long& lockHolder)
{
    lockHolder = findLockHolder(path, lockFolders);
    if (lockHolder != 0) {
        errno = EBUSY;
        return -1;
    }
    const int fd = openNode(path);
    if (fd <= 0)
        return -1;
    // A node that is no terminal refuses the claim; its probe fails on its own.
    static_cast<void>(::ioctl(fd, TIOCEXCL));
    return fd;
}

void cSerialPortDeviceScan::releaseExclusiveUse(int descriptor)
{
    if (descriptor > 0)
        static_cast<void>(::ioctl(descriptor, TIOCNXCL));
}

void cSerialPortDeviceScan::getAvailableSerialPorts(std::vector<std::string>& ports,
                                                    const std::set<std::string>& excluded,
                                                    const std::string& sysfsRoot,
                                                    const std::string& deviceFolder)
{
    ports.clear();
    if (!cQvFilePath::isDirectoryImpl(sysfsRoot))
        return;
    std::string folder = deviceFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    for (cQvFilePathIterator entry{cQvFilePath(sysfsRoot)}, end; entry != end; ++entry) {
        const std::string name = entry.entryName();
        const std::string portPath = folder + name;
        if (excluded.count(portPath) != 0)
            continue;
        cQvFilePath driver = entry.path();
        driver /= "device";
        driver /= "driver";
        driver.resolveSymbolicLinks();
        if (!driver.exists()) {
            if (name.compare(0, 6, "rfcomm") == 0)
                ports.push_back(portPath);
            continue;
        }
        const std::string driverName = driver.fileName();
        if (driverName != "serial8250" && driverName != "port") {
            ports.push_back(portPath);
            continue;
        }
        // Serial-core ports exist for every possible UART: ask the port whether a UART
        // is behind it.
        const int fd = openNode(portPath);
        if (fd <= 0)
            continue;
        serial_struct info{};
        if (::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN)
            ports.push_back(portPath);
        ::close(fd);
    }
}

}  // namespace qv3
