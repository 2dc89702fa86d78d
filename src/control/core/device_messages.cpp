// Messages of a device to the GUI: log, status and clear actions at the level of the
// system, the crate, a module or a channel.
#include "control/core/device.h"

#include "base/threads/qv_scoped_lock.h"
#include "base/threads/qv_scoped_try_lock.h"
#include "control/actions/vcu_action.h"
#include "control/actions/vcu_virtual.h"

namespace qv3
{

namespace
{

constexpr unsigned highestSentSeverity = 6;

}  // namespace

void cDevice::sendMessageLocked(uint32_t code, std::initializer_list<uint32_t> integers,
                                const std::string* text)
{
    if (callBack == nullptr)
        return;
    cVcuAction action(code);
    action.intArguments.reserve(integers.size());
    // Indices travel as unsigned 32-bit values widened to 64 bits (-1 as 4294967295).
    for (uint32_t value : integers)
        action.intArguments.push_back(static_cast<int64_t>(value));
    if (text != nullptr)
        action.stringArguments.emplace_back(*text);
    callBack->vcuVirtualCallBackFromThread(0, action);
}

void cDevice::logCommonMessageLocked(unsigned severity, const std::string& text)
{
    if (severity <= highestSentSeverity)
        sendMessageLocked(vcu::action_log_common_message, {severity}, &text);
}

void cDevice::statusCommonMessageLocked(unsigned severity, const std::string& text)
{
    if (severity <= highestSentSeverity)
        sendMessageLocked(vcu::action_status_common_message, {severity}, &text);
}

void cDevice::logCrateMessageLocked(unsigned severity, const std::string& text)
{
    if (severity <= highestSentSeverity)
        sendMessageLocked(vcu::action_log_crate_message, {deviceId, severity}, &text);
}

void cDevice::logModuleMessageLocked(unsigned module, unsigned severity, const std::string& text)
{
    if (severity <= highestSentSeverity)
        sendMessageLocked(vcu::action_log_module_message, {deviceId, module, severity}, &text);
}

void cDevice::logChannelMessageLocked(unsigned module, unsigned channel, unsigned severity,
                                      const std::string& text)
{
    if (severity <= highestSentSeverity) {
        sendMessageLocked(vcu::action_log_channel_message, {deviceId, module, channel, severity},
                          &text);
    }
}

void cDevice::statusCrateMessageLocked(unsigned severity, const std::string& text)
{
    if (severity <= highestSentSeverity)
        sendMessageLocked(vcu::action_status_crate_message, {deviceId, severity}, &text);
}

void cDevice::statusModuleMessageLocked(unsigned module, unsigned severity, const std::string& text)
{
    if (severity <= highestSentSeverity)
        sendMessageLocked(vcu::action_status_module_message, {deviceId, module, severity}, &text);
}

void cDevice::statusChannelMessageLocked(unsigned module, unsigned channel, unsigned severity,
                                         const std::string& text)
{
    if (severity <= highestSentSeverity) {
        sendMessageLocked(vcu::action_status_channel_message, {deviceId, module, channel, severity},
                          &text);
    }
}

void cDevice::clearCrateMessagesLocked()
{
    sendMessageLocked(vcu::action_clear_crate_messages, {deviceId}, nullptr);
}

void cDevice::clearModuleMessagesLocked(unsigned module)
{
    sendMessageLocked(vcu::action_clear_module_messages, {deviceId, module}, nullptr);
}

void cDevice::clearChannelMessagesLocked(unsigned module, unsigned channel)
{
    sendMessageLocked(vcu::action_clear_channel_messages, {deviceId, module, channel}, nullptr);
}

void cDevice::lockAndLogCrateMessage(unsigned severity, const std::string& text)
{
    cQvScopedLock lock(deviceMutex);
    logCrateMessageLocked(severity, text);
}

void cDevice::lockAndLogModuleMessage(unsigned module, unsigned severity, const std::string& text)
{
    cQvScopedLock lock(deviceMutex);
    logModuleMessageLocked(module, severity, text);
}

void cDevice::lockAndLogChannelMessage(unsigned module, unsigned channel, unsigned severity,
                                       const std::string& text)
{
    cQvScopedLock lock(deviceMutex);
    logChannelMessageLocked(module, channel, severity, text);
}

void cDevice::tryLockAndLogCrateMessage(unsigned severity, const std::string& text)
{
    cQvScopedTryLock lock(deviceMutex);
    if (lock.flagIsLocked)
        logCrateMessageLocked(severity, text);
}

void cDevice::tryLockAndLogModuleMessage(unsigned module, unsigned severity,
                                         const std::string& text)
{
    cQvScopedTryLock lock(deviceMutex);
    if (lock.flagIsLocked)
        logModuleMessageLocked(module, severity, text);
}

void cDevice::tryLockAndLogChannelMessage(unsigned module, unsigned channel, unsigned severity,
                                          const std::string& text)
{
    cQvScopedTryLock lock(deviceMutex);
    if (lock.flagIsLocked)
        logChannelMessageLocked(module, channel, severity, text);
}

void cDevice::logAllChannelMessageLocked(unsigned channelCount, unsigned module, int severity,
                                         const std::string& text)
{
    for (unsigned channel = 0; channel < channelCount; ++channel)
        logChannelMessageLocked(module, channel, static_cast<unsigned>(severity), text);
}

void cDevice::lockAndLogAllChannelMessage(unsigned channelCount, unsigned module, int severity,
                                          const std::string& text)
{
    cQvScopedLock lock(deviceMutex);
    logAllChannelMessageLocked(channelCount, module, severity, text);
}

void cDevice::tryLockAndLogAllChannelMessage(unsigned channelCount, unsigned module, int severity,
                                             const std::string& text)
{
    cQvScopedTryLock lock(deviceMutex);
    if (lock.flagIsLocked)
        logAllChannelMessageLocked(channelCount, module, severity, text);
}

void cDevice::callbackFromThreadLocked(cVcuAction& action)
{
    if (callBack != nullptr)
        callBack->vcuVirtualCallBackFromThread(0, action);
}

unsigned cDevice::getSeverityForStatusMessage(deviceProperty::device_status_type status)
{
    switch (status) {
    case deviceProperty::status_connecting:
    case deviceProperty::status_error:
    case deviceProperty::status_signal_caught:
    case deviceProperty::status_current_trip:
    case deviceProperty::status_external_inhibit:
    case deviceProperty::status_max_temperature_exceeded:
    case deviceProperty::status_power_supply_error:
    case deviceProperty::status_safety_loop_open:
    case deviceProperty::status_input_error:
    case deviceProperty::status_sum_error:
    case deviceProperty::status_maintenance_required:
    case deviceProperty::status_emergency_off:
    case deviceProperty::status_flag_error:
        return 2;
    default:
        return 1;
    }
}

}  // namespace qv3
