// Log receiver writing to standard output.
#include "base/logging/qv_console_logger.h"

#include <iostream>

namespace qv3
{

cQvConsoleLogger::cQvConsoleLogger(unsigned maxLevel, bool enabled)
    : m_consoleOutput(enabled), m_consoleMaxLevel(maxLevel)
{}

void cQvConsoleLogger::loggerCallBackVirtualLogMessage(unsigned level, const std::string& text)
{
    const std::lock_guard<std::mutex> lock(m_receiverMutex);
    writeConsoleLineLocked(level, text);
}

void cQvConsoleLogger::loggerCallBackVirtualCout(const std::string& text)
{
    const std::lock_guard<std::mutex> lock(m_receiverMutex);
    std::cout << "++ " << text;
}

void cQvConsoleLogger::writeConsoleLineLocked(unsigned level, const std::string& text)
{
    if (!checkConsoleOutput() || level > getConsoleMaxLevel())
        return;
    std::cout << logMessageToString(level, text, false) << std::endl;
}

}  // namespace qv3
