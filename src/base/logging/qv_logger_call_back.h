// cQvLoggerCallBack: the receiver interface of log messages, raw console text and the
// interrupt request, and the log line format of the whole program; base library.
#pragma once

#include "base/time/date_and_time.h"

#include <iosfwd>
#include <string>

namespace qv3
{

// The base cDateAndTime is the receiver's own elapsed-time clock, started at its
// construction.
class cQvLoggerCallBack : public cDateAndTime
{
public:
    // Receives one message, already trimmed and on one line. Called on the thread
    // that sent it: receivers used by several threads guard their own state.
    virtual void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) = 0;
    // Receives raw console text; the default drops it.
    virtual void loggerCallBackVirtualCout(const std::string& text);
    // Sets or clears the interrupt request of the running action; the default ignores it.
    virtual void loggerCallBackVirtualSetActionIsInterrupted(bool flag);
    // Whether the user asked to interrupt the running action; the default says no.
    virtual bool loggerCallBackVirtualCheckActionIsInterrupted();

    // One log line without line end: the tag of the level, the time, " - " and the
    // text. `localTime` chooses the local ctime form, otherwise the elapsed time of
    // this receiver as HH:MM:SS.mmm.
    void printLogMessage(std::ostream& out, unsigned level, const std::string& text,
                         bool localTime) const;
    std::string logMessageToString(unsigned level, const std::string& text, bool localTime) const;

    // " - I - " for level 1 ... " - N - " for level 7, " - X - " for any other level.
    static const char* levelTag(unsigned level);

protected:
    cQvLoggerCallBack() = default;
    cQvLoggerCallBack(const cQvLoggerCallBack&) = default;
    cQvLoggerCallBack& operator=(const cQvLoggerCallBack&) = default;
    // Receivers are destroyed as their own type (mostly as a base part of a larger
    // object), never through this interface.
    ~cQvLoggerCallBack() = default;
};

}  // namespace qv3
