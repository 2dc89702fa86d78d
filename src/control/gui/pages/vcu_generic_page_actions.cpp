// The device pages' actions, requests and commands, and the navigation between the
// system, crate, module and channel levels.
#include <string>

#include "control/gui/pages/vcu_device_settings_dialog.h"
#include "control/gui/pages/vcu_generic_page.h"
#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"

namespace
{

// The message filter's bitmaps for the severity levels 0 to 5.
constexpr unsigned filterBitmaps[6] = {43, 44, 45, 42, 47, 48};

}  // namespace

cVcuGenericPage* cVcuGenericPage::settingsDialogPage() const
{
    if (openSettingsDialog == nullptr || openSettingsDialog->getSettingsBody() == nullptr)
        return nullptr;
    return openSettingsDialog->getSettingsBody()->getPage();
}

bool cVcuGenericPage::sendUp(cVcuAction& action)
{
    return callBack.vcuVirtualCallBack(action);
}

bool cVcuGenericPage::sendUp(uint32_t code)
{
    cVcuAction action(code);
    return sendUp(action);
}

// ---- broadcasts ------------------------------------------------------------------------------

bool cVcuGenericPage::forwardToBody(cVcuAction& action)
{
    if (body == nullptr)
        return false;
    const bool result = body->executeAction(action);
    switch (action.commandId) {
    case 115:
    case 304:
    case 305:
    case 306:
    case 308:
        configureButtons(getPageType(), true);
        return true;
    case 313:
    case 314:
    case 315:
    case 316:
        if (getPageType() == vcu::page_properties)
            configureButtons(getPageType(), true);
        return true;
    case 359:
        configureButtons(getPageType(), true);
        return result;
    default:
        return result;
    }
}

bool cVcuGenericPage::executeAction(cVcuAction& action)
{
    const vcu::vcu_page_type type = getPageType();
    const auto index = [&action](size_t i) {
        return static_cast<uint32_t>(action.getIntArgument(i));
    };
    switch (action.commandId) {
    case 311:
        showChannelDetails(index(0), index(1), index(2));
        return true;
    case 312:
        showOverview();
        return true;
    case 313:
    case 314:
    case 315:
    case 316:
        if (type == vcu::page_properties)
            return forwardToBody(action);
        showConfiguration(action);
        return true;
    case 382:
        confirmVoltageChanges();
        return true;
    case 383:
        clearEvents();
        return true;
    case 384:
        on_commandEvent(10123);
        return true;
    case 385:
        on_commandEvent(10124);
        return true;
    case 386: {
        const int crate = guiData.menuActivationDevice.deviceId;
        if (crate != 0) {
            cVcuAction remove(277);
            remove.setIntArgument(crate, 0);
            sendUp(remove);
        }
        return forwardToBody(action);
    }
    case 387:
        if (type == vcu::page_properties)
            return forwardToBody(action);
        showConfiguration();
        return true;
    case 168:
        on_commandEvent(10125);
        return true;
    case 113:
        showCurrentStatus();
        return true;
    case 119:
    case 120:
        buttonBar->showButton(10150, action.commandId == 120);
        return true;
    case 82:
        applyBarVisibility();
        configureButtons(type, true);
        return forwardToBody(action);
    case 302:
        switch (type) {
        case vcu::page_system:
            showOverview();
            return true;
        case vcu::page_connections:
            configureButtons(type, true);
            return false;
        case vcu::page_hardware_browser:
            return forwardToBody(action);
        default:
            return false;
        }
    case 309:
        if (type == vcu::page_connections) {
            configureButtons(type, true);
            return false;
        }
        showCrateDetails(index(0));
        return true;
    case 310:
        showModuleDetails(index(0), index(1));
        return true;
    case 301:
        if (cVcuGenericPage* settings = settingsDialogPage())
            settings->executeAction(action);
        handleUpdateTimer();
        return forwardToBody(action);
    default:
        return forwardToBody(action);
    }
}

// ---- requests of the body ----------------------------------------------------------------------

bool cVcuGenericPage::vcuVirtualCallBack(cVcuAction& action)
{
    qv3::device::cDeviceFlags flags;
    if (body != nullptr)
        static_cast<void>(body->getDeviceFlags(flags));
    const bool b = action.getIntArgumentAsBool(0);
    const auto index = [&action](size_t i) {
        return static_cast<uint32_t>(action.getIntArgument(i));
    };
    cQvGtkBitmapButtonBar& bar = *buttonBar;
    const bool plainView =
        body == nullptr || (!checkConfigurationIsShown() && !checkLoggerIsShown());
    switch (action.commandId) {
    case 151:
        bar.enableButton(10110, b);
        bar.enableButton(10160, b);
        return true;
    case 152:
        bar.enableButton(10111, b);
        return true;
    case 153:
        bar.enableButton(10112, b);
        return true;
    case 154:
        bar.enableButton(10133, b);
        return true;
    case 155:
        bar.enableButton(10132, b);
        return true;
    case 156:
        bar.enableButton(10113, b);
        // A text along with it is the button's tool tip (why it cannot be used).
        if (!action.stringArguments.empty())
            bar.setButtonTooltip(10113, action.getStringArgument(0));
        return true;
    case 157:
        bar.enableButton(10114, b);
        return true;
    case 158:
        bar.setFlagChecked(10125, b);
        return true;
    case 159:
        bar.setFlagChecked(10115, b);
        return true;
    case 160:
        bar.showButton(10125, true);
        bar.setFlagChecked(10125, body != nullptr && body->checkPlotIsShown());
        return true;
    case 161:
        if (plainView) {
            if (b) {
                if (flags.flagSwitchOn) {
                    bar.showButton(10127, true);
                    bar.enableButton(10127, true);
                }
                bar.showButton(10128, false);
                bar.enableButton(10128, false);
            } else {
                bar.enableButton(10127, false);
            }
        }
        return true;
    case 162:
        if (plainView) {
            if (b) {
                if (flags.flagSwitchOff) {
                    bar.showButton(10128, true);
                    bar.enableButton(10128, true);
                }
                bar.showButton(10127, false);
                bar.enableButton(10127, false);
            } else {
                bar.enableButton(10128, false);
            }
        }
        return true;
    case 163:
        bar.enableButton(10120, b);
        return true;
    case 164:
        bar.enableButton(10145, b);
        return true;
    case 232:
        showChannelDetails(index(0), index(1), index(2));
        return true;
    case 233:
        showModuleDetails(index(0), index(1));
        return true;
    case 234:
        showCrateDetails(index(0));
        return true;
    case 283:
        updateMenuActivation();
        return true;
    case 291:
        configureButtons(getPageType(), true);
        return true;
    case 231:
        if (action.intArguments.empty())
            action.setIntArgument(getGenericPageUniqueId(), 0);
        return sendUp(action);
    default:
        return sendUp(action);
    }
}

// ---- commands ----------------------------------------------------------------------------------

void cVcuGenericPage::on_commandEvent(long id)
{
    if (executeDeviceMenuCommand(id))
        return;
    const vcu::vcu_page_type type = getPageType();
    const bool scannerPage = type == vcu::page_connect_dialog || type == vcu::page_connections;
    switch (id) {
    case 10109:
        if (guiData.checkIsSinglePageMode())
            sendUp(37);
        break;
    case 10111:
        clearEvents();
        break;
    case 10114:
        removeDevice();
        break;
    case 10115:
        if (body != nullptr) {
            body->executeAction(169u);
            configureButtons(type, true);
        }
        break;
    case 10116:
        moveLevelUp();
        break;
    case 10117:
        if (type == vcu::page_hardware_browser) {
            sendUp(53);
        } else {
            const bool logger = checkLoggerIsShown();
            showOverview();
            if (logger && body != nullptr) {
                body->executeAction(170u);
                configureButtons(type, true);
            }
        }
        break;
    case 10118:
        moveLevelToNext();
        break;
    case 10119:
        moveLevelToPrevious();
        break;
    case 10120:
    case 10158:
        if (scannerPage && body != nullptr)
            body->executeAction(364u);
        break;
    case 10123:
        if (body != nullptr)
            body->executeAction(187u);
        break;
    case 10124:
        if (body != nullptr)
            body->executeAction(188u);
        break;
    case 10125:
        if (body != nullptr)
            body->executeAction(168u);
        break;
    case 10127:
    case 10128:
    case 10130:
    case 10131:
    case 10146:
    case 10147:
    case 10151:
    case 10152:
    case 10153:
    case 10154:
        sendDeviceCommand(id);
        break;
    case 10132:
        if (scannerPage) {
            if (body != nullptr)
                body->executeAction(171u);
            enableConnectButtons();
        } else {
            sendUp(50);
        }
        break;
    case 10143:
        confirmVoltageChanges();
        break;
    case 10145:
        moveLevelDown();
        break;
    case 10148:
        sendUp(282);
        break;
    case 10149:
        sendUp(39);
        break;
    case 10150:
        sendUp(38);
        break;
    case 10156:
    case 10157:
        if (body != nullptr) {
            body->executeAction(id == 10156 ? 139u : 140u);
            configureButtons(type, true);
        }
        break;
    case 10159:
        sendUp(278);
        configureButtons(type, true);
        break;
    case 10160:
        if (body != nullptr)
            body->executeAction(165u);
        break;
    case 20029:
        showMenu();
        break;
    default:
        break;
    }
    if (body != nullptr)
        commandForView(id);
}

void cVcuGenericPage::commandForView(long id)
{
    const vcu::vcu_page_type type = getPageType();
    const bool scannerPage = type == vcu::page_connect_dialog || type == vcu::page_connections;
    const auto run = [this](uint32_t code) {
        cVcuAction action(code);
        executeAction(action);
    };
    if (checkConfigurationIsShown()) {
        switch (id) {
        case 10109:
        case 10113:
        case 10121:
        case 10126:
            run(348);
            run(347);
            configureButtons(type, true);
            if (id == 10126 && body != nullptr) {
                body->executeAction(170u);
                configureButtons(type, true);
            }
            break;
        case 10112:
            run(347);
            configureButtons(type, true);
            break;
        default:
            break;
        }
        return;
    }
    if (checkLoggerIsShown()) {
        switch (id) {
        case 10109:
        case 10121:
            body->executeAction(189u);
            configureButtons(type, true);
            break;
        case 10122:
            showConfiguration();
            break;
        case 10135:
        case 10136:
        case 10137:
        case 10138:
        case 10139:
        case 10140: {
            const auto level = static_cast<unsigned>(id - 10135);
            severityLevelChanged(level);
            buttonBar->setItemBitmap(10134, filterBitmaps[level]);
            break;
        }
        case 10144:
            body->executeAction(190u);
            break;
        default:
            break;
        }
        return;
    }
    switch (id) {
    case 10110:
        body->executeAction(165u);
        if (guiData.flagUsedInTmcDataLogger && scannerPage)
            sendUp(282);
        break;
    case 10112:
        body->executeAction(scannerPage ? 365u : 166u);
        break;
    case 10113:
        body->executeAction(167u);
        break;
    case 10121:
        body->executeAction(189u);
        run(347);
        configureButtons(type, true);
        break;
    case 10122:
        showConfiguration();
        break;
    case 10126:
        body->executeAction(170u);
        configureButtons(type, true);
        break;
    case 10133:
        body->executeAction(172u);
        enableConnectButtons();
        break;
    default:
        break;
    }
}

void cVcuGenericPage::sendDeviceCommand(long id)
{
    const vcu::cPageContents& address = contents();
    switch (id) {
    case 10127:
        callBack.switchOn(address);
        break;
    case 10128:
        callBack.switchOff(address);
        break;
    case 10130:
        callBack.emergencyOff(address);
        break;
    case 10131:
        callBack.clearEmergency(address);
        break;
    case 10146:
        callBack.switchChannelsOn(address);
        break;
    case 10147:
        callBack.switchChannelsOff(address);
        break;
    case 10151:
        callBack.clearChannelEvents(address);
        break;
    case 10152:
        callBack.emergencyOffAllChannels(address);
        break;
    case 10153:
        callBack.clearEmergencyAllChannels(address);
        break;
    case 10154:
        callBack.reset(address);
        break;
    default:
        break;
    }
}

// ---- levels ------------------------------------------------------------------------------------

void cVcuGenericPage::showLevel(cVcuAction& show, uint32_t statusCode, uint32_t noticeCode,
                                uint32_t selectionCode, const std::string& title)
{
    const std::vector<int64_t> indices = show.intArguments;
    if (getPageType() == vcu::page_flags)
        show.commandId = statusCode;
    executeAction(show);
    sendUp(229);
    configureButtons(getPageType(), true);
    cVcuAction tabTitle(230);
    tabTitle.setStringArgument(title.empty() ? contents().title : title, 0);
    tabTitle.setIntArgument(getGenericPageUniqueId(), 0);
    sendUp(tabTitle);
    cVcuAction notice(noticeCode);
    notice.intArguments = indices;
    sendUp(notice);
    cVcuAction selection(selectionCode);
    selection.intArguments = indices;
    sendUp(selection);
}

void cVcuGenericPage::showOverview()
{
    cVcuAction show(115);
    showLevel(show, 317, 201, 205,
              qv3::cDeviceProperty::getTypeAsString(qv3::deviceProperty::type_system));
}

void cVcuGenericPage::showCrateDetails(uint32_t crate)
{
    cVcuAction show(304);
    show.setIntArgument(crate, 0);
    showLevel(show, 319, 202, 206, std::string());
}

void cVcuGenericPage::showModuleDetails(uint32_t crate, uint32_t module)
{
    cVcuAction show(305);
    show.setIntArgument(crate, 0);
    show.setIntArgument(module, 1);
    showLevel(show, 320, 203, 207, std::string());
}

void cVcuGenericPage::showChannelDetails(uint32_t crate, uint32_t module, uint32_t channel)
{
    cVcuAction show(306);
    show.setIntArgument(crate, 0);
    show.setIntArgument(module, 1);
    show.setIntArgument(channel, 2);
    showLevel(show, 321, 204, 208, std::string());
}

void cVcuGenericPage::reopenViews(bool settingsShown, bool loggerShown)
{
    if (settingsShown)
        showConfiguration();
    if (loggerShown && body != nullptr) {
        body->executeAction(170u);
        configureButtons(getPageType(), true);
    }
}

void cVcuGenericPage::moveLevelDown()
{
    if (body == nullptr)
        return;
    const vcu::cPageContents address = contents();
    if (getPageType() == vcu::page_properties) {
        qv3::device::cDeviceFlags flags;
        static_cast<void>(body->getDeviceFlags(flags));
        cVcuAction settings(0);
        if (address.pageType == vcu::page_crate) {
            if (flags.flagIsCrate) {
                settings.commandId = 315;
                settings.intArguments = {address.crate, 0};
            } else {
                settings.commandId = 316;
                settings.intArguments = {address.crate, -1, 0};
            }
        } else if (address.pageType == vcu::page_module) {
            settings.commandId = 316;
            settings.intArguments = {address.crate, address.module, 0};
        }
        if (settings.commandId != 0)
            executeAction(settings);
        return;
    }
    cVcuAction selected(373);
    body->executeAction(selected);
    if (selected.properties.empty())
        return;
    const qv3::cDeviceProperty& item = selected.properties.front();
    const auto crate = static_cast<uint32_t>(item.deviceId);
    const auto module = static_cast<uint32_t>(item.moduleIndex);
    const auto channel = static_cast<uint32_t>(item.channelIndex);
    switch (item.type) {
    case qv3::deviceProperty::type_crate:
        showCrateDetails(crate);
        break;
    case qv3::deviceProperty::type_module:
        showModuleDetails(crate, module);
        break;
    case qv3::deviceProperty::type_channel:
        showChannelDetails(crate, module, channel);
        break;
    default:
        break;
    }
}

void cVcuGenericPage::moveLevelUp()
{
    const bool settingsShown = checkConfigurationIsShown();
    const bool loggerShown = checkLoggerIsShown();
    const vcu::cPageContents address = contents();
    qv3::device::cDeviceFlags flags;
    if (body != nullptr)
        static_cast<void>(body->getDeviceFlags(flags));
    switch (getPageType()) {
    case vcu::page_crate:
        showOverview();
        reopenViews(false, loggerShown);
        return;
    case vcu::page_module:
        showCrateDetails(address.crate);
        break;
    case vcu::page_channel:
        if (!flags.flagIsCrate) {
            showCrateDetails(address.crate);
        } else if (qv3::cDevice* device = guiData.findCrate(address.crate)) {
            qv3::cDeviceProperty holder;
            address.convert(holder);
            holder.type = static_cast<qv3::deviceProperty::property_type>(105);
            if (device->deviceVirtualUpdateData(holder)) {
                unsigned module = 0;
                if (!holder.getValueAsInteger(module))
                    module = static_cast<unsigned>(holder.integerValue);
                showModuleDetails(address.crate, module);
            }
        }
        break;
    case vcu::page_properties: {
        cVcuAction settings(0);
        if (address.pageType == vcu::page_module) {
            settings.commandId = 314;
            settings.intArguments = {address.crate};
        } else if (address.pageType == vcu::page_channel) {
            if (flags.flagIsCrate) {
                settings.commandId = 315;
                settings.intArguments = {address.crate, address.module};
            } else {
                settings.commandId = 314;
                settings.intArguments = {address.crate};
            }
        }
        if (settings.commandId != 0)
            executeAction(settings);
        return;
    }
    default:
        break;
    }
    reopenViews(settingsShown, loggerShown);
}

void cVcuGenericPage::moveChannel(int step)
{
    const bool settingsShown = checkConfigurationIsShown();
    const bool loggerShown = checkLoggerIsShown();
    const vcu::cPageContents address = contents();
    const uint32_t channel = address.channel + static_cast<uint32_t>(step);
    switch (getPageType()) {
    case vcu::page_channel:
        showChannelDetails(address.crate, address.module, channel);
        break;
    case vcu::page_properties:
        if (address.pageType == vcu::page_channel) {
            cVcuAction settings(316);
            settings.intArguments = {address.crate, address.module, channel};
            executeAction(settings);
        }
        return;
    default:
        break;
    }
    reopenViews(settingsShown, loggerShown);
}

void cVcuGenericPage::moveLevelToNext()
{
    moveChannel(1);
}

void cVcuGenericPage::moveLevelToPrevious()
{
    moveChannel(-1);
}

// ---- device settings -----------------------------------------------------------------------------

void cVcuGenericPage::showConfiguration()
{
    cVcuAction settings(0);
    if (guiData.checkIfOnlyOverviewIsUsed()) {
        settings.fromProperty(guiData.menuActivationDevice);
        settings.convertToShowSettingsAction();
    } else {
        contents().convertToShowSettingsAction(settings);
    }
    showConfiguration(settings);
}

void cVcuGenericPage::showConfiguration(cVcuAction& showSettings)
{
    if (guiData.checkIfDeviceSettingsAreShownInDialog()) {
        auto* dialog = new cVcuDeviceSettingsDialog(this);
        dialog->createDialog(guiData, *this);
        openSettingsDialog = dialog;
        if (cVcuGenericPage* settings = settingsDialogPage())
            settings->executeAction(showSettings);
        // The modal run deletes the dialog.
        static_cast<void>(showGenericDialogModal(dialog));
        openSettingsDialog = nullptr;
        return;
    }
    // In the page: the body shows the settings of its own address.
    if (body != nullptr)
        body->executeAction(189u);
    cVcuAction show(349);
    executeAction(show);
    configureButtons(getPageType(), true);
}

void cVcuGenericPage::closeConfiguration()
{
    cVcuAction close(347);
    executeAction(close);
    configureButtons(getPageType(), true);
}

void cVcuGenericPage::applyConfiguration()
{
    cVcuAction apply(348);
    executeAction(apply);
    cVcuAction close(347);
    executeAction(close);
    configureButtons(getPageType(), true);
}

// ---- voltages, events, devices -------------------------------------------------------------------

void cVcuGenericPage::confirmVoltageChanges()
{
    qv3::cDeviceProperty item;
    uint32_t code = 0;
    if (!guiData.flagUsedInRuvexKx3Kx4Control && guiData.checkIfOnlyOverviewIsUsed()) {
        item = guiData.menuActivationDevice;
        code = vcu::cPageContents::getDeviceUpdateTypeFromProperty(item);
    } else {
        const vcu::cPageContents& address = contents();
        address.convert(item);
        switch (address.pageType) {
        case vcu::page_system:
            code = 223;
            break;
        case vcu::page_crate:
            code = 226;
            break;
        case vcu::page_module:
            code = 228;
            break;
        case vcu::page_channel:
            code = 222;
            break;
        default:
            break;
        }
    }
    confirmVoltageChanges(item, static_cast<vcu::vcu_action_type>(code));
}

void cVcuGenericPage::confirmVoltageChanges(const qv3::cDeviceProperty& item,
                                            vcu::vcu_action_type code)
{
    qv3::cDeviceProperty confirm = item;
    confirm.type = qv3::deviceProperty::type_confirm_channel_voltage;
    cVcuAction write(222, confirm);
    write.commandId = code;
    sendUp(write);
}

void cVcuGenericPage::clearEvents()
{
    const bool editionOfItems =
        !guiData.flagUsedInRuvexKx3Kx4Control && !guiData.flagUsedInBrantelControl;
    if (editionOfItems && guiData.checkIfOnlyOverviewIsUsed())
        callBack.clearEvents(guiData.menuActivationDevice);
    else
        callBack.clearEvents(contents());
}

void cVcuGenericPage::removeDevice()
{
    if (body == nullptr)
        return;
    cVcuAction selected(191);
    body->executeAction(selected);
    int64_t crate = 0;
    if (selected.flagHandled && selected.getIntReturnValue(crate, 0)) {
        cVcuAction remove(277);
        remove.setIntArgument(crate, 0);
        sendUp(remove);
    }
}

void cVcuGenericPage::showCurrentStatus()
{
    cVcuAction status(0);
    contents().convertToStatusCallbackAction(status);
    sendUp(status);
}

void cVcuGenericPage::severityLevelChanged(unsigned level)
{
    if (body != nullptr) {
        cVcuAction severity(186);
        severity.setIntArgument(level, 0);
        body->executeAction(severity);
    }
    const long entry = 10135 + static_cast<long>(level);
    buttonBar->uncheckMenuEntries(10134);
    buttonBar->checkMenuEntry(10134, entry, true);
    buttonBar->enableMenuAndItems(10134, true);
    buttonBar->enableMenuEntry(10134, entry, false);
}
