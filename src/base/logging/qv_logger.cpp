// The message sender: level filter, one-line text, hold-back buffer, raw console text.
#include "base/logging/qv_logger.h"

#include "base/logging/qv_logger_call_back.h"
#include "base/text/qv_string.h"

#include <charconv>
#include <cstdint>

namespace qv3
{

namespace
{

// Trimmed and on one line, as every receiver gets a message.
cQvString tidy(const std::string& text)
{
    cQvString line(text);
    line.trim();
    line.replaceNewlineBySpace();
    return line;
}

template <typename Integer>
std::string decimal(Integer value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::string hexadecimal(unsigned long long value)
{
    if (value == 0)
        return "0";
    char buffer[24] = {'0', 'x'};
    const auto result = std::to_chars(buffer + 2, buffer + sizeof(buffer), value, 16);
    return std::string(buffer, result.ptr);
}

}  // namespace

void cQvLogger::sendMsg(unsigned level, const std::string& text)
{
    if (level > m_maxLevel)
        return;
    const cQvString line = tidy(text);
    if (m_receiver)
        m_receiver->loggerCallBackVirtualLogMessage(level, line);
    else if (m_buffering)
        m_bufferedMessages.push_back({line, level});
}

void cQvLogger::sendMsg(unsigned level, const std::string& text) const
{
    if (level > m_maxLevel || !m_receiver)
        return;
    m_receiver->loggerCallBackVirtualLogMessage(level, tidy(text));
}

void cQvLogger::setLoggerCallBack(cQvLoggerCallBack* receiver)
{
    m_receiver = receiver;
    if (m_buffering && m_receiver)
        handleBuffer();
}

void cQvLogger::enableBuffer()
{
    m_buffering = true;
    m_bufferedMessages.clear();
}

void cQvLogger::disableBuffer()
{
    m_buffering = false;
    m_bufferedMessages.clear();
}

void cQvLogger::handleBuffer()
{
    if (!m_buffering || !m_receiver)
        return;
    // Taken out first, so a receiver that logs back into this logger cannot change
    // the list being walked.
    std::vector<qvLogger::cBufferedMessages> held;
    held.swap(m_bufferedMessages);
    for (const qvLogger::cBufferedMessages& message : held)
        m_receiver->loggerCallBackVirtualLogMessage(message.level, message.text);
}

void cQvLogger::setActionIsInterrupted(bool flag)
{
    if (m_receiver)
        m_receiver->loggerCallBackVirtualSetActionIsInterrupted(flag);
}

bool cQvLogger::checkActionIsInterrupted()
{
    return m_receiver && m_receiver->loggerCallBackVirtualCheckActionIsInterrupted();
}

void cQvLogger::stdOut(const std::string& text)
{
    if (m_receiver)
        m_receiver->loggerCallBackVirtualCout(text);
}

cQvLogger& cQvLogger::operator<<(const std::string& text)
{
    stdOut(text);
    return *this;
}

cQvLogger& cQvLogger::operator<<(std::ostream& (* /*manipulator*/)(std::ostream&))
{
    stdOut("\n");
    return *this;
}

cQvLogger& cQvLogger::operator<<(unsigned long long value)
{
    stdOut(decimal(value));
    return *this;
}

cQvLogger& cQvLogger::operator<<(long long value)
{
    stdOut(decimal(value));
    return *this;
}

cQvLogger& cQvLogger::operator<<(unsigned long value)
{
    stdOut(decimal(value));
    return *this;
}

cQvLogger& cQvLogger::operator<<(long value)
{
    stdOut(decimal(value));
    return *this;
}

cQvLogger& cQvLogger::operator<<(unsigned int value)
{
    stdOut(decimal(value));
    return *this;
}

cQvLogger& cQvLogger::operator<<(int value)
{
    stdOut(decimal(value));
    return *this;
}

cQvLogger& cQvLogger::operator<<(unsigned short value)
{
    stdOut(decimal(value));
    return *this;
}

cQvLogger& cQvLogger::operator<<(short value)
{
    stdOut(decimal(value));
    return *this;
}

cQvLogger& cQvLogger::operator<<(double value)
{
    stdOut(cQvString(value));
    return *this;
}

cQvLogger& cQvLogger::operator<<(bool value)
{
    stdOut(value ? "1" : "0");
    return *this;
}

cQvLogger& cQvLogger::operator<<(char value)
{
    stdOut(std::string(1, value));
    return *this;
}

cQvLogger& cQvLogger::operator<<(const char* value)
{
    stdOut(value ? std::string(value) : std::string());
    return *this;
}

cQvLogger& cQvLogger::operator<<(cQvString value)
{
    stdOut(value);
    return *this;
}

void cQvLogger::stdOutHex(unsigned long long value)
{
    stdOut(hexadecimal(value));
}

void cQvLogger::stdOutHex(void* pointer)
{
    stdOut(hexadecimal(static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer))));
}

}  // namespace qv3
