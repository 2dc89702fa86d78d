// The message log page: filtering and prefixes by level, retargeting, clearing and the
// annotation requests of selected rows.
#include "control/gui/logging/vcu_device_logger.h"

#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"

namespace
{

constexpr uint32_t unset = vcuGuiMainData::cMessage::unset;
const char* const logClearedText = "Log Cleared.";

uint32_t argument(const cVcuAction& action, size_t index)
{
    int64_t value = 0;
    if (!action.getIntArgument(value, index))
        return unset;
    return static_cast<uint32_t>(value);
}

}  // namespace

cVcuDeviceLogger::cVcuDeviceLogger(gtkQvWidget* parent, cVcuGuiMainData& data,
                                   cVcuVirtual& pageOwner, unsigned layoutBits)
    : wxLogWidgetImpl(parent, *this, std::string(), false, 1000, layoutBits), guiData(data),
      owner(pageOwner)
{
    setWidgetLabel("cVcuDeviceLogger");
    pageContents.clear();
}

cVcuDeviceLogger::~cVcuDeviceLogger()
{
    // The panel must not call back into this part while it goes.
    setCallBackPtr(nullptr);
}

bool cVcuDeviceLogger::vcuVirtualCallBack(cVcuAction& action)
{
    return owner.vcuVirtualCallBack(action);
}

// ---- showing ---------------------------------------------------------------------------------

std::string cVcuDeviceLogger::prefixOf(const vcuGuiMainData::cMessage& message)
{
    const auto compute = [this, &message]() -> std::string {
        qv3::cDevice* device = guiData.findCrate(message.crate);
        if (device == nullptr)
            return {};
        switch (pageContents.pageType) {
        case vcu::page_system: {
            const uint32_t named = guiData.flagUsedInRuvexKx3Kx4Control ? unset : message.crate;
            return device->generateDevicePrefix(named, message.module, message.channel);
        }
        case vcu::page_crate:
            return device->generateDevicePrefix(unset, message.module, message.channel);
        case vcu::page_module:
            return message.channel <= 99999
                       ? device->getChannelName(message.module, message.channel)
                       : std::string();
        default:
            return {};
        }
    };
    if (!flagRebuilding)
        return compute();
    const auto key = std::make_tuple(message.crate, message.module, message.channel);
    const auto known = rebuildPrefixes.find(key);
    if (known != rebuildPrefixes.end())
        return known->second;
    return rebuildPrefixes.emplace(key, compute()).first->second;
}

void cVcuDeviceLogger::logMessage(const vcuGuiMainData::cMessage& message)
{
    switch (pageContents.pageType) {
    case vcu::page_system:
        break;
    case vcu::page_crate:
        if (message.crate != pageContents.crate)
            return;
        break;
    case vcu::page_module:
        if (message.crate != pageContents.crate || message.module != pageContents.module)
            return;
        break;
    case vcu::page_channel: {
        if (message.channel != pageContents.channel || message.crate != pageContents.crate)
            return;
        const bool sameModule = message.module == pageContents.module ||
                                (pageContents.module > 10000 && message.module > 100000);
        if (!sameModule)
            return;
        break;
    }
    default:
        return;
    }
    const std::string prefix =
        pageContents.pageType == vcu::page_channel ? std::string() : prefixOf(message);
    const std::string text = prefix.empty() ? message.text : prefix + ": " + message.text;
    printMessageFromThread(static_cast<int64_t>(message.time), message.severity, text,
                           message.number);
}

void cVcuDeviceLogger::addMessage(uint32_t number)
{
    vcuGuiMainData::cMessage message;
    if (guiData.findMessage(number, message))
        logMessage(message);
}

void cVcuDeviceLogger::showActiveMessages()
{
    clear();
    // Device names do not change within one rebuild: each address asks its device once.
    flagRebuilding = true;
    rebuildPrefixes.clear();
    for (const vcuGuiMainData::cMessage& message : guiData.messages)
        logMessage(message);
    flagRebuilding = false;
    rebuildPrefixes.clear();
}

void cVcuDeviceLogger::showLevel(vcu::vcu_page_type type, uint32_t crate, uint32_t module,
                                 uint32_t channel)
{
    if (pageContents.pageType == type) {
        bool same = true;
        if (type >= vcu::page_crate)
            same = same && pageContents.crate == crate;
        if (type >= vcu::page_module)
            same = same && pageContents.module == module;
        if (type >= vcu::page_channel)
            same = same && pageContents.channel == channel;
        if (same)
            return;
    }
    pageContents.clear();
    pageContents.pageType = type;
    pageContents.crate = crate;
    pageContents.module = module;
    pageContents.channel = channel;
    showActiveMessages();
}

void cVcuDeviceLogger::showOverviewMessages()
{
    showLevel(vcu::page_system, unset, unset, unset);
}

void cVcuDeviceLogger::showCrateMessages(uint32_t crate)
{
    showLevel(vcu::page_crate, crate, unset, unset);
}

void cVcuDeviceLogger::showSlotMessages(uint32_t crate, uint32_t module)
{
    showLevel(vcu::page_module, crate, module, unset);
}

void cVcuDeviceLogger::showChannelMessages(uint32_t crate, uint32_t module, uint32_t channel)
{
    showLevel(vcu::page_channel, crate, module, channel);
}

// ---- deletions in the model ------------------------------------------------------------------

bool cVcuDeviceLogger::showsCrate(uint32_t crate) const
{
    const vcu::vcu_page_type type = pageContents.pageType;
    return (type == vcu::page_crate || type == vcu::page_module || type == vcu::page_channel) &&
           pageContents.crate == crate;
}

void cVcuDeviceLogger::clearOverviewMessages()
{
    clear();
}

void cVcuDeviceLogger::clearCrateMessages(uint32_t crate)
{
    if (showsCrate(crate))
        clear();
}

void cVcuDeviceLogger::clearModuleMessages(uint32_t crate, uint32_t module)
{
    if (!showsCrate(crate))
        return;
    if (pageContents.pageType == vcu::page_crate)
        showActiveMessages();
    else if (pageContents.module == module)
        clear();
}

void cVcuDeviceLogger::clearChannelMessages(uint32_t crate, uint32_t module, uint32_t channel)
{
    if (!showsCrate(crate))
        return;
    switch (pageContents.pageType) {
    case vcu::page_crate:
        showActiveMessages();
        break;
    case vcu::page_module:
        if (pageContents.module == module)
            showActiveMessages();
        break;
    case vcu::page_channel:
        if (pageContents.module == module && pageContents.channel == channel)
            clear();
        break;
    default:
        break;
    }
}

// ---- the user's requests ---------------------------------------------------------------------

void cVcuDeviceLogger::sendLogCleared(uint32_t clearCode, uint32_t logCode,
                                      std::initializer_list<int64_t> indices)
{
    cVcuAction clearAction(clearCode);
    cVcuAction logAction(logCode);
    for (int64_t index : indices) {
        clearAction.intArguments.push_back(index);
        logAction.intArguments.push_back(index);
    }
    logAction.intArguments.push_back(1);
    logAction.stringArguments.emplace_back(logClearedText);
    static_cast<void>(vcuVirtualCallBack(clearAction));  // the answer says nothing here
    static_cast<void>(vcuVirtualCallBack(logAction));
}

void cVcuDeviceLogger::clearLogger()
{
    const bool found = guiData.findCrate(pageContents.crate) != nullptr;
    const int64_t crate = pageContents.crate;
    const int64_t module = pageContents.module;
    const int64_t channel = pageContents.channel;
    switch (pageContents.pageType) {
    case vcu::page_system:
        sendLogCleared(241, 13, {});
        break;
    case vcu::page_crate:
        if (found)
            sendLogCleared(242, 235, {crate});
        break;
    case vcu::page_module:
        if (found)
            sendLogCleared(243, 236, {crate, module});
        break;
    case vcu::page_channel:
        if (found)
            sendLogCleared(244, 237, {crate, module, channel});
        break;
    default:
        break;
    }
}

void cVcuDeviceLogger::logWidgetVirtualItemSelected(unsigned /*value*/, int64_t timeMs,
                                                    const std::string& text, uint64_t key,
                                                    bool exclusive)
{
    showAnnotationImpl(timeMs, text, key, exclusive);
}

void cVcuDeviceLogger::showAnnotationImpl(int64_t timeMs, const std::string& text, uint64_t key,
                                          bool exclusive)
{
    vcuGuiMainData::cMessage message;
    const bool found = key <= unset && guiData.findMessage(static_cast<uint32_t>(key), message);
    if (!found) {
        if (exclusive)
            static_cast<void>(vcuVirtualCallBack(272));
        return;
    }
    if (message.crate < 100000) {
        cVcuAction annotate(exclusive ? 268 : 267);
        annotate.intArguments = {message.crate, message.module, message.channel, timeMs};
        annotate.stringArguments.emplace_back(text);
        static_cast<void>(vcuVirtualCallBack(annotate));
        return;
    }
    cVcuAction annotate(exclusive ? 270 : 269);
    annotate.intArguments = {timeMs};
    annotate.stringArguments.emplace_back(text);
    static_cast<void>(vcuVirtualCallBack(annotate));
}

// ---- broadcasts ------------------------------------------------------------------------------

bool cVcuDeviceLogger::executeAction(cVcuAction& action)
{
    switch (action.commandId) {
    case 115:
    case 312:
        showOverviewMessages();
        break;
    case 304:
    case 309:
        showCrateMessages(argument(action, 0));
        break;
    case 305:
    case 310:
        showSlotMessages(argument(action, 0), argument(action, 1));
        break;
    case 306:
    case 311:
        showChannelMessages(argument(action, 0), argument(action, 1), argument(action, 2));
        break;
    case 186: {
        int64_t level = 0;
        if (action.getIntArgument(level, 0) && level >= 0)
            setSeverity(static_cast<unsigned>(level));
        break;
    }
    case 190:
        clearLogger();
        break;
    case 339:
    case 340:
    case 341:
    case 342:
        addMessage(argument(action, 0));
        break;
    case 343:
        clearOverviewMessages();
        break;
    case 344:
    case 359:
        clearCrateMessages(argument(action, 0));
        break;
    case 345:
        clearModuleMessages(argument(action, 0), argument(action, 1));
        break;
    case 346:
        clearChannelMessages(argument(action, 0), argument(action, 1), argument(action, 2));
        break;
    default:
        break;
    }
    return false;
}
