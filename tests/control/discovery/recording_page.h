// The page stand-in of the discovery tests: records every report a scanner sends.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "control/actions/vcu_action.h"
#include "control/actions/vcu_virtual.h"

namespace discoveryTest
{

// One report as a line: the code, then its texts and integers, each behind "|".
inline std::string reportLine(const cVcuAction& action)
{
    std::string line = std::to_string(action.commandId);
    for (const auto& text : action.stringArguments)
        line += "|" + text;
    for (int64_t value : action.intArguments)
        line += "|" + std::to_string(value);
    return line;
}

// The reports of a scanner as report lines.
class cRecordingPage : public cVcuVirtual
{
public:
    bool vcuVirtualCallBack(cVcuAction&) override { return false; }
    void vcuVirtualCallBackFromThread(unsigned, cVcuAction& action) override
    {
        const std::string line = reportLine(action);
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
        times.push_back(now);
        changed.notify_all();
    }
    // Waits (generously) until a report starts with `prefix`.
    bool waitFor(const std::string& prefix,
                 std::chrono::milliseconds limit = std::chrono::seconds(30))
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, limit, [&] {
            for (const auto& line : lines)
                if (line.rfind(prefix, 0) == 0)
                    return true;
            return false;
        });
    }
    std::vector<std::string> snapshot()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
    // When the scanner's thread sent the first report starting with `prefix` (false when
    // none came).
    bool timeOf(const std::string& prefix, std::chrono::steady_clock::time_point& time)
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(prefix, 0) == 0) {
                time = times[i];
                return true;
            }
        }
        return false;
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> lines;
    std::vector<std::chrono::steady_clock::time_point> times;  // of each line
};

}  // namespace discoveryTest
