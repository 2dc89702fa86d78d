// Log receiver keeping lines in memory.
#include "base/logging/qv_string_logger.h"

namespace qv3
{

void cQvStringLogger::loggerCallBackVirtualLogMessage(unsigned level, const std::string& text)
{
    // Formatted outside the lock: the time is the expensive part.
    std::string line =
        logMessageToString(level, text, flagLocalTime.load(std::memory_order_relaxed));
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back(std::move(line));
}

std::string cQvStringLogger::getBufferAsString() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    size_t total = 0;
    for (const std::string& line : m_lines)
        total += line.size() + 1;
    std::string text;
    text.reserve(total);
    for (const std::string& line : m_lines) {
        text += line;
        text.push_back('\n');
    }
    return text;
}

}  // namespace qv3
