// cQvBufferedLogger: file log receiver that can hold lines back and write them later
// (base library).
#pragma once

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "base/logging/qv_file_logger.h"

namespace qv3
{

class cQvBufferedLogger : public cQvFileLogger
{
public:
    cQvBufferedLogger() = default;

    // While flagBuffering is set the message is held back and nothing is written;
    // otherwise as the file receiver.
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override;
    // Writes every held-back line, in order, to standard output and to the log file with
    // the tests and levels in force now. The lines stay held, so a second call writes
    // them again.
    void dumpBufferedLogMessages();

    // Set directly by the owner.
    std::atomic<bool> flagBuffering{false};

private:
    std::vector<std::pair<unsigned, std::string>> m_heldBack;
};

}  // namespace qv3
