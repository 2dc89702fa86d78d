// File log receiver with a hold-back buffer.
#include "base/logging/qv_buffered_logger.h"

namespace qv3
{

void cQvBufferedLogger::loggerCallBackVirtualLogMessage(unsigned level, const std::string& text)
{
    const std::lock_guard<std::mutex> lock(m_receiverMutex);
    if (flagBuffering.load(std::memory_order_relaxed)) {
        m_heldBack.emplace_back(level, text);
        return;
    }
    writeConsoleLineLocked(level, text);
    writeFileLineLocked(level, text);
}

void cQvBufferedLogger::dumpBufferedLogMessages()
{
    const std::lock_guard<std::mutex> lock(m_receiverMutex);
    for (const auto& [level, text] : m_heldBack) {
        writeConsoleLineLocked(level, text);
        writeFileLineLocked(level, text);
    }
}

}  // namespace qv3
