// Test support for serial probes: a pseudo-terminal line on which nobody answers, and opens
// of a port from a process without CAP_SYS_ADMIN (the check that a probe claimed its port
// exclusively). Header only; the tests that use it link the base library.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "base/system/execute_wrapper_launcher.h"
#include "support/temporary_directory.h"

namespace qvtest
{

// A silent line: a socat pair of pseudo-terminals; the code under test probes the end
// `port()`, the test holds the far end and never answers. The near end is held open as
// well, so the line stays up between the probe's opening and closing.
class cSilentLine
{
public:
    cSilentLine()
    {
        const std::string near = folder / "near";
        const std::string far = folder / "far";
        if (socat.launch("socat pty,raw,echo=0,link=" + near + " pty,raw,echo=0,link=" + far) != 0)
            return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (::access(near.c_str(), F_OK) != 0 || ::access(far.c_str(), F_OK) != 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        farEnd = ::open(far.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        holder = ::open(near.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        path = near;
    }
    ~cSilentLine()
    {
        for (int fd : {farEnd, holder})
            if (fd >= 0)
                ::close(fd);
    }
    cSilentLine(const cSilentLine&) = delete;
    cSilentLine& operator=(const cSilentLine&) = delete;

    bool ready() const { return farEnd >= 0 && holder >= 0; }
    const std::string& port() const { return path; }
    // Waits (bounded) until the probe has written something; what arrived is consumed.
    bool waitForProbe(int limitMs = 10000)
    {
        pollfd entry{farEnd, POLLIN, 0};
        if (::poll(&entry, 1, limitMs) <= 0)
            return false;
        drain();
        return true;
    }
    // Whether anything arrived, without waiting; what arrived is consumed.
    bool receivedAnything() { return drain(); }

private:
    bool drain()
    {
        bool any = false;
        char chunk[256];
        while (::read(farEnd, chunk, sizeof(chunk)) > 0)
            any = true;
        return any;
    }

    cTemporaryDirectory folder;
    qv3::cExecuteWrapperLauncher socat;
    int farEnd = -1;
    int holder = -1;
    std::string path;
};

// A child without CAP_SYS_ADMIN (root with it passes an exclusive claim) that opens the
// ports it is sent read-write, one at a time. Started once, so that an open right after
// an event the test waited for costs no program start.
class cOpenerWithoutSysAdmin
{
public:
    cOpenerWithoutSysAdmin()
    {
        // A socket pair rather than pipes: sends to a child that is gone fail without
        // SIGPIPE.
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return;
        static const char* const script =
            "import os,sys\n"
            "while True:\n"
            " port = sys.stdin.readline()\n"
            " if not port:\n"
            "  break\n"
            " try:\n"
            "  os.close(os.open(port.rstrip('\\n'), os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK))\n"
            "  print('', flush=True)\n"
            " except OSError as e:\n"
            "  print(e.strerror, flush=True)\n";
        child = ::fork();
        if (child == 0) {
            ::dup2(ends[1], 0);
            ::dup2(ends[1], 1);
            ::execlp("setpriv", "setpriv", "--inh-caps=-sys_admin", "--bounding-set=-sys_admin",
                     "/usr/bin/python3", "-c", script, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ends[1]);
        if (child < 0)
            ::close(ends[0]);
        else
            channel = ends[0];
    }
    ~cOpenerWithoutSysAdmin()
    {
        if (channel >= 0)
            ::close(channel);  // the child ends at the end of its input
        if (child > 0) {
            int status = 0;
            ::waitpid(child, &status, 0);
        }
    }
    cOpenerWithoutSysAdmin(const cOpenerWithoutSysAdmin&) = delete;
    cOpenerWithoutSysAdmin& operator=(const cOpenerWithoutSysAdmin&) = delete;

    // The child's error text for opening `port`, empty when the open succeeded;
    // "no answer" when the child did not answer within `limitMs`.
    std::string open(const std::string& port, int limitMs = 10000)
    {
        const std::string line = port + "\n";
        if (channel < 0 ||
            ::send(channel, line.data(), line.size(), MSG_NOSIGNAL) != ssize_t(line.size()))
            return "no answer";
        std::string answer;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        for (;;) {
            const size_t end = answer.find('\n');
            if (end != std::string::npos)
                return answer.substr(0, end);
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            pollfd entry{channel, POLLIN, 0};
            if (left <= 0 || ::poll(&entry, 1, static_cast<int>(left)) <= 0)
                return "no answer";
            char chunk[256];
            const ssize_t n = ::read(channel, chunk, sizeof(chunk));
            if (n <= 0)
                return "no answer";
            answer.append(chunk, static_cast<size_t>(n));
        }
    }

private:
    pid_t child = -1;
    int channel = -1;
};

// One open of `port` from a fresh child without CAP_SYS_ADMIN: its error text, empty when
// the open succeeded.
inline std::string openWithoutSysAdmin(const std::string& port)
{
    cOpenerWithoutSysAdmin opener;
    return opener.open(port);
}

}  // namespace qvtest
