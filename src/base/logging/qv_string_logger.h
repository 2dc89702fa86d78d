// cQvStringLogger: log receiver that keeps every line in memory; base library.
#pragma once

#include "base/logging/qv_logger_call_back.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace qv3
{

// Safe to use from several threads: the lines are guarded by the receiver's lock.
class cQvStringLogger : public cQvLoggerCallBack
{
public:
    cQvStringLogger() = default;

    // Appends the formatted line; every level is kept.
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override;
    // Every line followed by one line feed; empty when there are none.
    std::string getBufferAsString() const;

    // Lines carry the local time while set (the default), otherwise the elapsed time.
    std::atomic<bool> flagLocalTime{true};

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

}  // namespace qv3
