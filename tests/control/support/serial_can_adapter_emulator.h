// Test tool: an emulated serial CAN adapter at the far end of a pseudo-terminal, which
// answers the adapter's commands and sends frame lines. Kept for the driver tests.
#pragma once

#include "base/system/execute_wrapper_launcher.h"
#include "control/transports/can_frame.h"

#include "support/temporary_directory.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace qvtest
{

// Answers: "V\r" gets "V1013\r", "N\r" gets "NA123\r", a frame line "z\r", every other
// command "\r"; commands chosen by the test get BEL or no answer. Every line received
// (with its CR) is recorded. The line is either a pseudo-terminal opened here
// (posix_openpt; the adapter opens its slave) or a pair of pseudo-terminals made by socat
// with links in a temporary folder (the adapter opens one link, the emulator the other).
class cSerialCanAdapterEmulator
{
public:
    enum class lineKind
    {
        pseudoTerminal,
        socatPair,
    };

    explicit cSerialCanAdapterEmulator(lineKind kind = lineKind::pseudoTerminal);
    ~cSerialCanAdapterEmulator();
    cSerialCanAdapterEmulator(const cSerialCanAdapterEmulator&) = delete;
    cSerialCanAdapterEmulator& operator=(const cSerialCanAdapterEmulator&) = delete;

    bool checkIsReady() const { return m_descriptor >= 0; }
    // The node the adapter under test opens.
    const std::string& getPortPath() const { return m_portPath; }

    // The command (with its CR) is answered with BEL, or not at all.
    void refuseCommand(const std::string& command);
    void ignoreCommand(const std::string& command);

    std::vector<std::string> getCommands() const;
    bool waitForCommands(size_t count, std::chrono::milliseconds limit) const;

    // Sends text to the adapter in one write.
    bool sendText(const std::string& text);
    // Sends the first `at` bytes, waits until the adapter has read them, then the rest.
    bool sendTextSplit(const std::string& text, size_t at);
    // Sends one character every `perCharacter` (87 µs: 115200 baud with 10 bits a
    // character), on a fixed schedule.
    bool sendTextPaced(const std::string& text,
                       std::chrono::microseconds perCharacter = std::chrono::microseconds(87));
    // The frame line of a frame: "t", three identifier digits, the length digit, the data
    // digits (upper case) and CR.
    static std::string frameLine(const qv3::cCanFrame& frame);

private:
    void run();
    void answer(const std::string& command);
    bool writeLocked(const char* bytes, size_t count);
    bool waitUntilRead(std::chrono::milliseconds limit) const;

    lineKind m_kind;
    std::unique_ptr<cTemporaryDirectory> m_folder;
    qv3::cExecuteWrapperLauncher m_socat;
    int m_descriptor = -1;  // the emulator's end
    int m_observer = -1;    // the adapter's node, opened here to see its input queue
    int m_stopPipe[2] = {-1, -1};
    std::string m_portPath;
    mutable std::mutex m_mutex;
    std::mutex m_writeMutex;
    std::set<std::string> m_refused;
    std::set<std::string> m_ignored;
    std::vector<std::string> m_commands;
    std::thread m_thread;
};

}  // namespace qvtest
