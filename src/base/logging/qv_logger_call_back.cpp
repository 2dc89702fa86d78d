// Default operations of the receiver interface and the log line format.
#include "base/logging/qv_logger_call_back.h"

#include <ostream>

namespace qv3
{

void cQvLoggerCallBack::loggerCallBackVirtualCout(const std::string& /*text*/) {}

void cQvLoggerCallBack::loggerCallBackVirtualSetActionIsInterrupted(bool /*flag*/) {}

bool cQvLoggerCallBack::loggerCallBackVirtualCheckActionIsInterrupted()
{
    return false;
}

const char* cQvLoggerCallBack::levelTag(unsigned level)
{
    static const char* const tags[] = {" - X - ", " - I - ", " - F - ", " - E - ",
                                       " - H - ", " - W - ", " - D - ", " - N - "};
    return level < sizeof(tags) / sizeof(tags[0]) ? tags[level] : tags[0];
}

std::string cQvLoggerCallBack::logMessageToString(unsigned level, const std::string& text,
                                                  bool localTime) const
{
    std::string line(levelTag(level));
    line += localTime ? getAbsoluteTime() : getElapsedTime();
    line += " - ";
    line += text;
    return line;
}

void cQvLoggerCallBack::printLogMessage(std::ostream& out, unsigned level, const std::string& text,
                                        bool localTime) const
{
    out << logMessageToString(level, text, localTime);
}

}  // namespace qv3
