// cQvLogger: the message sender most objects embed. It filters by level, puts the text
// on one line and hands it to a cQvLoggerCallBack receiver; base library.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace qv3
{

class cQvLoggerCallBack;
class cQvString;

namespace qvLogger
{

// One message held back while no receiver is connected.
struct cBufferedMessages
{
    std::string text;
    unsigned level = 0;
};

// The levels of messages (see cQvLogger).
inline constexpr unsigned levelInformation = 1;
inline constexpr unsigned levelFatalError = 2;
inline constexpr unsigned levelError = 3;
inline constexpr unsigned levelHighWarning = 4;
inline constexpr unsigned levelWarning = 5;
inline constexpr unsigned levelDebug = 6;
inline constexpr unsigned levelDetail = 7;

}  // namespace qvLogger

// Levels: 1 information, 2 fatal error, 3 error, 4 high-priority warning, 5 warning,
// 6 debug, 7 extra detail. A message passes when its level is at most the maximum
// level (default 6). A logger is used by one thread at a time; the receiver it points
// to is not owned and must outlive it (or be detached first).
class cQvLogger
{
public:
    cQvLogger() = default;
    explicit cQvLogger(unsigned maxLevel) : m_maxLevel(maxLevel) {}

    // Sends one message; held back while buffering is on and no receiver is set.
    void sendMsg(unsigned level, const std::string& text);
    // The same through a const logger: never holds a message back.
    void sendMsg(unsigned level, const std::string& text) const;

    void infoMsg(const std::string& text) { sendMsg(1, text); }
    void fatalErrorMsg(const std::string& text) { sendMsg(2, text); }
    void errorMsg(const std::string& text) { sendMsg(3, text); }
    void highWarnMsg(const std::string& text) { sendMsg(4, text); }
    void warnMsg(const std::string& text) { sendMsg(5, text); }
    void debugMsg(const std::string& text) { sendMsg(6, text); }
    void noclMsg(const std::string& text) { sendMsg(7, text); }
    void infoMsg(const std::string& text) const { sendMsg(1, text); }
    void fatalErrorMsg(const std::string& text) const { sendMsg(2, text); }
    void errorMsg(const std::string& text) const { sendMsg(3, text); }
    void highWarnMsg(const std::string& text) const { sendMsg(4, text); }
    void warnMsg(const std::string& text) const { sendMsg(5, text); }
    void debugMsg(const std::string& text) const { sendMsg(6, text); }
    void noclMsg(const std::string& text) const { sendMsg(7, text); }

    // Sets or replaces the receiver (null detaches it); held messages are replayed to a
    // new receiver when buffering is on.
    void setLoggerCallBack(cQvLoggerCallBack* receiver);
    cQvLoggerCallBack* getLoggerCallBack() const { return m_receiver; }
    unsigned getMaxLevel() const { return m_maxLevel; }
    void setMaxLevel(unsigned maxLevel) { m_maxLevel = maxLevel; }

    // Buffering on (held messages emptied); off (held messages lost); replay held
    // messages to the current receiver.
    void enableBuffer();
    void disableBuffer();
    void handleBuffer();

    void setActionIsInterrupted(bool flag);
    // False without a receiver.
    bool checkActionIsInterrupted();

    // Raw console text, passed to the receiver without level or time; dropped without
    // a receiver.
    void stdOut(const std::string& text);
    cQvLogger& operator<<(const std::string& text);
    // Any manipulator (std::endl, std::flush, ...) passes one line feed.
    cQvLogger& operator<<(std::ostream& (*manipulator)(std::ostream&));
    cQvLogger& operator<<(unsigned long long value);
    cQvLogger& operator<<(long long value);
    cQvLogger& operator<<(unsigned long value);
    cQvLogger& operator<<(long value);
    cQvLogger& operator<<(unsigned int value);
    cQvLogger& operator<<(int value);
    cQvLogger& operator<<(unsigned short value);
    cQvLogger& operator<<(short value);
    cQvLogger& operator<<(double value);
    cQvLogger& operator<<(bool value);
    cQvLogger& operator<<(char value);
    cQvLogger& operator<<(const char* value);
    cQvLogger& operator<<(cQvString value);
    // Lower-case hexadecimal with "0x" ("0" for zero).
    void stdOutHex(unsigned long long value);
    void stdOutHex(void* pointer);

private:
    cQvLoggerCallBack* m_receiver = nullptr;
    bool m_buffering = false;
    std::vector<qvLogger::cBufferedMessages> m_bufferedMessages;
    unsigned m_maxLevel = 6;
};

}  // namespace qv3
