// Reports of the device scanners to their page (request number 0, from the scan thread);
// device discovery.
#pragma once

#include <cstdint>
#include <string>

#include "control/src/vcu_action.h"
#include "control/src/vcu_virtual.h"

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

inline void sendCode(cVcuVirtual& callBack, uint32_t code)
{
    cVcuAction action(code);
    callBack.vcuVirtualCallBackFromThread(0, action);
}

}  // namespace qv3::scanReports
