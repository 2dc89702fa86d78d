// cQvFileLogger: log receiver that writes lines with the local time to a log file and,
// like the console receiver, echoes them to standard output (base library).
#pragma once

#include <atomic>
#include <fstream>
#include <string>

#include "base/logging/qv_console_logger.h"

namespace qv3
{

// Console echo is off after construction (console maximum level 6); nothing reaches a
// file before a successful enableFileLogger. Every file line is flushed. Safe to use
// from several threads: lines are written whole under the receiver's lock.
class cQvFileLogger : public cQvConsoleLogger
{
public:
    cQvFileLogger();
    ~cQvFileLogger();

    // Console echo first (the console receiver's test), then the line with local time to
    // the log file when the level is at most the file maximum level.
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override;

    // Closes the current file, sets the level and the normalised name, and opens that
    // file with truncation. The level and the name stay set also when the open fails;
    // the result says whether a log file is open. Reports nothing through any logger.
    [[nodiscard]] bool enableFileLogger(int level, const std::string& path);
    // Closes the file and clears the name; the level stays.
    void disableFileLogger();
    // Empties the log file and goes on logging into it (nothing without a name).
    void clearFileLogger();
    bool checkFileLoggerIsEnabled() const { return m_fileOpen.load(std::memory_order_relaxed); }

    std::string getFileName();
    unsigned getFileMaxLevel() const { return m_fileMaxLevel.load(std::memory_order_relaxed); }

protected:
    // The file part of a message; the caller holds m_receiverMutex.
    void writeFileLineLocked(unsigned level, const std::string& text);

private:
    bool enableFileLoggerLocked(unsigned level, const std::string& name);

    std::ofstream m_file;
    std::atomic<unsigned> m_fileMaxLevel{6};
    std::string m_fileName;
    std::atomic<bool> m_fileOpen{false};
};

}  // namespace qv3
