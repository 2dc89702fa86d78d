// Test tool for the USB transports: a log receiver that keeps each message with its
// level, and byte-vector helpers.
#pragma once

#include "base/logging/qv_logger_call_back.h"

#include <mutex>
#include <string>
#include <vector>

namespace qvtest
{

// Keeps "level text" of every message, e.g. "3 USB : cUsbDevice (libusb_open) : ...".
class cRecordingLog : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        std::lock_guard lock(mutex);
        lines.push_back(std::to_string(level) + " " + text);
    }
    std::vector<std::string> take()
    {
        std::lock_guard lock(mutex);
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};

using bytes = std::vector<unsigned char>;

// `size` bytes: the given ones followed by zeros.
inline bytes padded(bytes head, size_t size)
{
    head.resize(size, 0);
    return head;
}

}  // namespace qvtest
