// Test tool: the emulated-module program (can_agent_emulator) as a child process of a
// test, with its "ready" line, input switches and traced output lines. Kept for the CAN
// driver tests.
#pragma once

#include "base/system/execute_wrapper_launcher.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace qvtest
{

// The program as a child process (killed and reaped with the launcher).
class cAgentEmulator
{
public:
    // Starts it and waits for its "ready" line; the text after "ready " or empty.
    // Tracing on (--trace) also for the program.
    std::string start(const std::string& arguments)
    {
        tracing = true;
        if (launcher.launch(std::string(QV_CAN_AGENT_EMULATOR) + " --trace " + arguments) != 0)
            return "";
        std::string line;
        if (!readLine(line) || line.rfind("ready ", 0) != 0)
            return "";
        return line.substr(6);
    }
    // One line for the program's input (a switch, "clear"); with tracing, waits until the
    // program has taken it.
    bool command(const std::string& line)
    {
        return launcher.sendCommand(line) == 0 && (!tracing || waitForLine("ok " + line));
    }
    // Reads output lines until one equals `expected`; false after the limit.
    bool waitForLine(const std::string& expected)
    {
        std::string line;
        while (readLine(line))
            if (line == expected)
                return true;
        return false;
    }
    // Reads whatever output waits (a busy bus prints a line per frame; an unread pipe
    // would stop the program).
    void drainOutput()
    {
        char chunk[4096];
        pollfd entry{launcher.outputPipe, POLLIN, 0};
        while (::poll(&entry, 1, 0) > 0 && (entry.revents & POLLIN) &&
               ::read(launcher.outputPipe, chunk, sizeof(chunk)) > 0) {
        }
    }
    // Reads whatever output waits without blocking and keeps its whole lines.
    void collectOutput()
    {
        char chunk[4096];
        pollfd entry{launcher.outputPipe, POLLIN, 0};
        ssize_t size = 0;
        while (::poll(&entry, 1, 0) > 0 && (entry.revents & POLLIN) &&
               (size = ::read(launcher.outputPipe, chunk, sizeof(chunk))) > 0) {
            partial.append(chunk, static_cast<size_t>(size));
            for (size_t end; (end = partial.find('\n')) != std::string::npos;) {
                seen.push_back(partial.substr(0, end));
                partial.erase(0, end + 1);
            }
        }
    }
    // Collects the output; true once a line equal to `expected` was kept.
    bool sawLine(const std::string& expected)
    {
        collectOutput();
        for (const std::string& line : seen)
            if (line == expected)
                return true;
        return false;
    }
    // Every whole line collected so far, one per line (for a failing test's message).
    std::string transcript()
    {
        collectOutput();
        std::string text;
        for (const std::string& line : seen)
            text += line + "\n";
        return text;
    }
    bool tracing = false;

private:
    std::string partial;
    std::vector<std::string> seen;

    bool readLine(std::string& line)
    {
        line.clear();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd entry{launcher.outputPipe, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&entry, 1, int(left.count())) <= 0)
                return false;
            char c = 0;
            if (::read(launcher.outputPipe, &c, 1) != 1)
                return false;
            if (c == '\n')
                return true;
            line += c;
        }
    }

private:
    qv3::cExecuteWrapperLauncher launcher;
};

}  // namespace qvtest
