// The master side of a pseudo-terminal, for the tests of the serial lines: the port under
// test opens `slavePath`, the test writes and reads the master.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>

namespace qvtest
{

// `slavePath` stays empty when the pseudo-terminal cannot be made.
struct cPseudoTerminal
{
    cPseudoTerminal()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[128] = {};
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0 &&
            ::ptsname_r(master, name, sizeof(name)) == 0)
            slavePath = name;
    }
    ~cPseudoTerminal()
    {
        if (master >= 0)
            ::close(master);
    }
    cPseudoTerminal(const cPseudoTerminal&) = delete;
    cPseudoTerminal& operator=(const cPseudoTerminal&) = delete;

    void send(const std::string& text) const
    {
        ASSERT_EQ(::write(master, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // Everything the port's openings wrote, read once the last of them has closed (the
    // master then reads the end of the line as an error).
    std::string receiveUntilClosed() const
    {
        std::string text;
        char chunk[4096];
        ssize_t n = 0;
        while ((n = ::read(master, chunk, sizeof(chunk))) > 0)
            text.append(chunk, static_cast<size_t>(n));
        return text;
    }
    // `count` bytes, or what arrived within 10 s.
    std::string receive(size_t count) const
    {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (text.size() < count && std::chrono::steady_clock::now() < deadline) {
            char chunk[256];
            const ssize_t n = ::read(master, chunk, std::min(sizeof(chunk), count - text.size()));
            if (n > 0)
                text.append(chunk, static_cast<size_t>(n));
        }
        return text;
    }

    int master = -1;
    std::string slavePath;
};

}  // namespace qvtest
