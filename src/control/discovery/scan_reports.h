// Reports of the device scanners to their page (request number 0, from the scan thread);
// device discovery.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "control/actions/vcu_action.h"
#include "control/actions/vcu_virtual.h"

namespace qv3::scanReports
{

// Progress text with its percentage (code 16 unless given).
inline void sendProgress(cVcuVirtual& callBack, const std::string& text, int64_t percent,
                         uint32_t code = vcu::action_progress_message_interruptible)
{
    cVcuAction action(code);
    action.stringArguments.emplace_back(text);
    action.intArguments.push_back(percent);
    callBack.vcuVirtualCallBackFromThread(0, action);
}

// A message with its severity (code 14); `secondText` adds the empty second text that the
// serial scan sends.
inline void sendMessage(cVcuVirtual& callBack, const std::string& text, int64_t severity,
                        bool secondText = false)
{
    cVcuAction action(vcu::action_status_common_message);
    action.stringArguments.emplace_back(text);
    if (secondText)
        action.stringArguments.emplace_back(std::string());
    action.intArguments.push_back(severity);
    callBack.vcuVirtualCallBackFromThread(0, action);
}

// A probe that could not open its serial port: "Failed to open serial port <port>." (2),
// then the running process a lock file gives the port to, or the open's error number and
// the system's text (4).
inline void sendOpenFailure(cVcuVirtual& callBack, const std::string& port, int error,
                            long lockHolder)
{
    sendMessage(callBack, "Failed to open serial port " + port + ".", 2, true);
    sendMessage(callBack,
                lockHolder != 0
                    ? "The port is locked by process " + std::to_string(lockHolder) + "."
                    : std::to_string(error) + " - " + std::strerror(error),
                4, true);
}

inline void sendCode(cVcuVirtual& callBack, uint32_t code)
{
    cVcuAction action(code);
    callBack.vcuVirtualCallBackFromThread(0, action);
}

}  // namespace qv3::scanReports
