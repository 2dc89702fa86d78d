// Log receiver writing to a log file with a console echo.
#include "base/logging/qv_file_logger.h"

#include "base/files/qv_file_path.h"

namespace qv3
{

cQvFileLogger::cQvFileLogger() : cQvConsoleLogger(6, false) {}

cQvFileLogger::~cQvFileLogger()
{
    const std::lock_guard<std::mutex> lock(m_receiverMutex);
    if (m_file.is_open())
        m_file.close();
}

void cQvFileLogger::loggerCallBackVirtualLogMessage(unsigned level, const std::string& text)
{
    const std::lock_guard<std::mutex> lock(m_receiverMutex);
    writeConsoleLineLocked(level, text);
    writeFileLineLocked(level, text);
}

void cQvFileLogger::writeFileLineLocked(unsigned level, const std::string& text)
{
    if (!m_file.is_open() || level > getFileMaxLevel())
        return;
    printLogMessage(m_file, level, text, true);
    m_file << std::endl;
}

bool cQvFileLogger::enableFileLogger(int level, const std::string& path)
{
    // The name is parsed before the lock: parsing may log through the path's own logger.
    const std::string name = cQvFilePath(path).name();
    const std::lock_guard<std::mutex> lock(m_receiverMutex);
    return enableFileLoggerLocked(static_cast<unsigned>(level), name);
}

bool cQvFileLogger::enableFileLoggerLocked(unsigned level, const std::string& name)
{
    if (m_file.is_open())
        m_file.close();
    m_file.clear();
    m_fileName.clear();
    m_fileMaxLevel.store(level, std::memory_order_relaxed);
    m_fileName = name;
    if (!m_fileName.empty())
        m_file.open(m_fileName, std::ios::out | std::ios::trunc);
    m_fileOpen.store(m_file.is_open(), std::memory_order_relaxed);
    return m_file.is_open();
}

void cQvFileLogger::disableFileLogger()
{
    const std::lock_guard<std::mutex> lock(m_receiverMutex);
    if (m_file.is_open())
        m_file.close();
    m_fileName.clear();
    m_fileOpen.store(false, std::memory_order_relaxed);
}

void cQvFileLogger::clearFileLogger()
{
    const std::lock_guard<std::mutex> lock(m_receiverMutex);
    const std::string name = m_fileName;
    enableFileLoggerLocked(getFileMaxLevel(), name);
}

std::string cQvFileLogger::getFileName()
{
    const std::lock_guard<std::mutex> lock(m_receiverMutex);
    return m_fileName;
}

}  // namespace qv3
