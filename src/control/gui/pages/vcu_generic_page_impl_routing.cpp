// Routing of the device page body: actions from the frame to the children and requests
// from the children to the frame.
#include <initializer_list>

#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/gui/pages/vcu_main_spread_sheet.h"
#include "control/gui/pages/vcu_page_header.h"
#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"

using vcuGenericPageImpl::cChildSlot;

bool cVcuGenericPageImpl::executeAction(uint32_t code)
{
    cVcuAction action(code);
    return executeAction(action);
}

bool cVcuGenericPageImpl::executeAction(cVcuAction& action)
{
    const vcu::vcu_page_type type = pageContents.pageType;
    switch (action.commandId) {
    case 1:
    case 2:
        if (agentPage.exists())
            return agentPage.executeAction(action);
        return forwardAndFollow(action, false);
    case 82:
        configurationChanged();
        return forwardAndFollow(action, false);
    case 106:
        if (!curvesPage.exists() || action.getIntArgument(0) != static_cast<int64_t>(uniqueId))
            return false;
        curvesPage.executeAction(action);
        action.flagHandled = true;
        showPlotPage(guiData.flagShowWaveformsInNewPage);
        owner.vcuVirtualCallBack(160u);
        return true;
    case 117:
        if (channelList != nullptr)
            return channelList->executeAction(action);
        if (type == vcu::page_status_flags_of_details)
            return statusFlagGrid.executeAction(action);
        return false;
    case 138:
    case 139:
    case 140:
        if (fileLoggerPage.exists())
            return fileLoggerPage.executeAction(action);
        return forwardAndFollow(action, false);
    case 165:
        if ((type == vcu::page_connect_dialog || type == vcu::page_connections) &&
            hardwareTree.exists())
            return hardwareTree.executeAction(action);
        return forwardAndFollow(action, false);
    case 168:
        if (curvesPage.exists())
            showPlotPage(!curvesPage.isShown());
        forwardAndFollow(action, false);
        return false;
    case 169:
        showStatusFlags(!statusFlagGrid.isShown());
        forwardAndFollow(action, false);
        return false;
    case 170:
        showLogger();
        forwardAndFollow(action, false);
        return false;
    case 171:
        if (serialScannerPage.exists())
            bringScannerForward(serialScannerPage);
        return true;
    case 172:
        if (serialScannerPage.exists())
            bringScannerForward(snmpScanPage);
        return true;
    case 174:
    case 175:
    case 177:
    case 178:
        if (connectionTypeScannerPage.exists()) {
            bringScannerForward(connectionTypeScannerPage);
            connectionTypeScannerPage.executeAction(action);
        }
        return true;
    case 176:
        if (canGatewayPage.exists())
            bringScannerForward(canGatewayPage);
        return true;
    case 186:
    case 190:
    case 339:
    case 340:
    case 341:
    case 342:
    case 344:
    case 345:
    case 346:
        if (messageLog.exists())
            return messageLog.executeAction(action);
        return forwardAndFollow(action, false);
    case 189:
        messageLog.show(false);
        if (channelList != nullptr)
            channelList->showWidget();
        statusFlagGrid.show(true);
        if (statusFlagLabel != nullptr)
            statusFlagLabel->showWidget();
        generateLayout();
        forwardAndFollow(action, false);
        return false;
    case 191:
        return hardwareTree.executeAction(action);
    case 301:
        handleUpdateTick();
        forwardAndFollow(action, false);
        return false;
    case 313:
    case 314:
    case 315:
    case 316:
        if (settingsGrid.exists()) {
            settingsGrid.executeAction(action);
            if (label != nullptr) {
                const vcu::cPageContents* address = settingsGrid.contents();
                std::string title = address != nullptr ? address->title : std::string();
                if (title.empty())
                    title = "Device Settings";
                if (label->setLabel(title))
                    generateLayout();
            }
        }
        return true;
    case 317:
    case 319:
    case 320:
    case 321:
    case 359:
        return handleStatusAction(action);
    case 326:
    case 327:
    case 328:
    case 329:
    case 330:
    case 374:
    case 375:
    case 376:
    case 377:
        showPlotPage(true);
        return curvesPage.executeAction(action);
    case 332:
        if (!pageContents.title.empty()) {
            action.setStringReturnValue(qv3::cQvString(pageContents.title), 0);
            return true;
        }
        return forwardAndFollow(action, false);
    case 347:
        closeConfiguration();
        return true;
    case 348:
        return settingsGrid.executeAction(action);
    case 349:
        showConfiguration();
        return true;
    case 364:
        // The hardware tree drops its device rows first once it exists.
        hardwareTree.executeAction(action);
        return handleScanAction(action);
    case 95:
    case 365:
        return handleScanAction(action);
    case 373:
        return channelList != nullptr && channelList->executeAction(action);
    default:
        return forwardAndFollow(action, false);
    }
}

bool cVcuGenericPageImpl::forwardAndFollow(cVcuAction& action, bool result)
{
    const vcu::vcu_page_type type = pageContents.pageType;
    const bool forwards =
        (type >= vcu::page_hardware_browser && type <= vcu::page_channel) ||
        (type >= vcu::page_status_flags_of_details && type <= vcu::page_file_logger);
    if (forwards) {
        // The fixed order: agent, tree, channel list, curves, settings, status flags,
        // message log, file logger, the four scanner pages.
        const auto toSlot = [&action, &result](const cChildSlot& slot) {
            if (slot.exists())
                result = slot.executeAction(action);
        };
        toSlot(agentPage);
        toSlot(hardwareTree);
        if (channelList != nullptr)
            result = channelList->executeAction(action);
        for (const cChildSlot* slot :
             {&curvesPage, &settingsGrid, &statusFlagGrid, &messageLog, &fileLoggerPage,
              &snmpScanPage, &serialScannerPage, &canGatewayPage, &connectionTypeScannerPage})
            toSlot(*slot);
    }
    switch (action.commandId) {
    case 115:
        updateHeader(true);
        if (label != nullptr)
            label->hideWidget();
        generateLayout();
        break;
    case 304:
    case 309:
        showCrate(action);
        break;
    case 305:
    case 310:
        showSlot(action);
        break;
    case 306:
    case 311:
        showChannel(action);
        break;
    default:
        break;
    }
    return result;
}

void cVcuGenericPageImpl::handleUpdateTick()
{
    if (label != nullptr && pageContents.pageType != vcu::page_status_flags_of_details) {
        if (qv3::cDevice* device = guiData.findCrate(pageContents.crate)) {
            qv3::cDeviceProperty item;
            pageContents.convert(item);
            if (device->deviceVirtualUpdateData(item)) {
                pageContents.status = item.status;
                sendToOwner(item.status == qv3::deviceProperty::status_switched_off ? 161u : 162u,
                            1);
            }
            const std::string tip =
                device->deviceVirtualGenerateToolTip(item, guiData.dataTreeOptions);
            bool grown = false;
            if (!tip.empty() && label->setLabel(tip, grown) && grown)
                generateLayout();
        }
    }
    updateHeader(false);
}

bool cVcuGenericPageImpl::handleStatusAction(cVcuAction& action)
{
    if (!statusFlagGrid.exists())
        return forwardAndFollow(action, false);
    bool result = statusFlagGrid.executeAction(action);
    const vcu::vcu_page_type type = pageContents.pageType;
    if (type == vcu::page_flags) {
        updateHeader(true);
        return forwardAndFollow(action, result);
    }
    const vcu::cPageContents* address = statusFlagGrid.contents();
    const std::string title = address != nullptr ? address->title : std::string();
    const std::string headerText = address != nullptr ? address->headerText : std::string();
    if (type == vcu::page_status_flags_of_details) {
        if (header != nullptr) {
            if (header->setHeader(headerText.empty() ? std::string("Status Flags") : headerText))
                generateLayout();
        } else if (label != nullptr &&
                   label->setLabel(title.empty() ? std::string("Status Flags") : title)) {
            generateLayout();
        }
        cVcuAction copy = action;
        switch (action.commandId) {
        case 317:
            copy.commandId = 115;
            break;
        case 319:
            copy.commandId = 304;
            break;
        case 320:
            copy.commandId = 305;
            break;
        case 321:
            copy.commandId = 306;
            break;
        default:
            break;
        }
        settingsGrid.executeAction(copy);
        messageLog.executeAction(copy);
        return result;
    }
    if (header != nullptr) {
        if (header->setHeader(headerText.empty() ? std::string("Status Flags") : headerText))
            generateLayout();
    } else if (statusFlagLabel != nullptr) {
        const bool plain = title.empty() || guiData.flagUsedInRuvexKx3Kx4Control ||
                           guiData.flagUsedInBrantelControl;
        if (statusFlagLabel->setLabel(plain ? std::string("Status Flags") : title))
            generateLayout();
    }
    return forwardAndFollow(action, result);
}

bool cVcuGenericPageImpl::handleScanAction(cVcuAction& action)
{
    if (canGatewayPage.isShown())
        return canGatewayPage.executeAction(action);
    if (connectionTypeScannerPage.isShown())
        return connectionTypeScannerPage.executeAction(action);
    if (!snmpScanPage.exists()) {
        if (serialScannerPage.exists())
            return serialScannerPage.executeAction(action);
        return forwardAndFollow(action, false);
    }
    if (serialScannerPage.exists())
        return snmpScanPage.isShown() ? snmpScanPage.executeAction(action)
                                      : serialScannerPage.executeAction(action);
    return forwardAndFollow(action, false);
}

void cVcuGenericPageImpl::bringScannerForward(cChildSlot& page)
{
    for (cChildSlot* scanner :
         {&snmpScanPage, &serialScannerPage, &canGatewayPage, &connectionTypeScannerPage})
        scanner->show(false);
    page.show(true);
    owner.vcuVirtualCallBack(254u);
    generateLayout();
}

bool cVcuGenericPageImpl::vcuVirtualCallBack(cVcuAction& action)
{
    const uint32_t code = action.commandId;
    if (code == 36) {
        redrawRequired(true, true);
        return true;
    }
    if (code == 73) {
        updateHeader(true);
        return true;
    }
    const vcu::vcu_page_type type = pageContents.pageType;
    if (type == vcu::page_connect_dialog || type == vcu::page_connections) {
        // 256 shows a found device in the hardware tree, 395 refreshes it.
        if (code == 256 || code == 395) {
            if (code == 256)
                hardwareTree.executeAction(action);
            if (code == 395 && hardwareTree.exists()) {
                cVcuAction tick(301);
                hardwareTree.executeAction(tick);
            }
            return true;
        }
        return sendToOwner(action);
    }
    if (type == vcu::page_agent)
        return sendToOwner(action);
    if ((code >= 210 && code <= 214) || (code >= 267 && code <= 270)) {
        if (!curvesPage.exists())
            return sendToOwner(action);
        action.convertToFwdAction();
        return curvesPage.executeAction(action);
    }
    if (code == 280) {
        cVcuAction width = action;
        width.commandId = 380;
        statusFlagGrid.executeAction(width);
        return true;
    }
    if (code == 281) {
        if (channelList != nullptr) {
            cVcuAction width = action;
            width.commandId = 380;
            channelList->executeAction(width);
        }
        return true;
    }
    if (code == 397 || code == 399 || code == 401) {
        cVcuAction request = action;
        request.commandId = code + 1;
        flagDescription.executeAction(request);
        return true;
    }
    return sendToOwner(action);
}
