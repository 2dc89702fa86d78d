// cQvConsoleLogger: log receiver that writes lines with the elapsed time to standard
// output; base library.
#pragma once

#include "base/logging/qv_logger_call_back.h"

#include <atomic>
#include <mutex>

namespace qv3
{

// Safe to use from several threads: a line is written whole under the receiver's lock.
class cQvConsoleLogger : public cQvLoggerCallBack
{
public:
    // Messages up to `maxLevel` are printed while `enabled` is set.
    cQvConsoleLogger(unsigned maxLevel, bool enabled);

    // The line with elapsed time and std::endl, when output is on and the level passes.
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override;
    // "++ " and the text, no line end and no flush.
    void loggerCallBackVirtualCout(const std::string& text) override;

    void setConsoleOutput(bool enabled)
    {
        m_consoleOutput.store(enabled, std::memory_order_relaxed);
    }
    bool checkConsoleOutput() const { return m_consoleOutput.load(std::memory_order_relaxed); }
    void setConsoleMaxLevel(unsigned maxLevel)
    {
        m_consoleMaxLevel.store(maxLevel, std::memory_order_relaxed);
    }
    unsigned getConsoleMaxLevel() const
    {
        return m_consoleMaxLevel.load(std::memory_order_relaxed);
    }

protected:
    // The console part of a message, for receivers that also write elsewhere; the
    // caller holds m_receiverMutex.
    void writeConsoleLineLocked(unsigned level, const std::string& text);

    // Guards everything the receiver writes; derived receivers use it for their own state.
    std::mutex m_receiverMutex;

private:
    std::atomic<bool> m_consoleOutput;
    std::atomic<unsigned> m_consoleMaxLevel;
};

}  // namespace qv3
