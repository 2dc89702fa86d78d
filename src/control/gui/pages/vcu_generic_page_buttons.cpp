// The button rules of the device pages: which buttons each page type shows, their tool
// tips and states, the context menu behind "Actions" and the level navigation.
#include <string>

#include "control/gui/pages/vcu_generic_page.h"
#include "control/records/device_property_types.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"

void cVcuGenericPage::showButton(long id, const char* toolTip)
{
    buttonBar->showButton(id, true);
    buttonBar->setButtonTooltip(id, qv3::cQvString(toolTip));
}

void cVcuGenericPage::showButton(long id)
{
    buttonBar->showButton(id, true);
}

void cVcuGenericPage::applyButtonRules(vcu::vcu_page_type pageType, bool reset,
                                       const qv3::device::cDeviceFlags& deviceFlags)
{
    cQvGtkBitmapButtonBar& bar = *buttonBar;
    // One layout of the bar for the whole pass.
    bar.setFlagEnableLayout(false);
    if (reset)
        bar.showAllButtons(false);
    qv3::device::cDeviceFlags f = deviceFlags;
    const std::string word = f.flagIsCrate ? "Crate" : "Device";
    bool navigation = guiData.checkShowNavigationButtons();
    const bool kx = guiData.flagUsedInRuvexKx3Kx4Control;
    const bool plenta = guiData.flagUsedInPlentaLvHv;
    const bool brantel = guiData.flagUsedInBrantelControl;
    const bool statusInDetails = guiData.checkIfStatusFlagsAreShownInDetailsPage();
    const bool statusInExtraWindow = guiData.checkIfStatusIsShowInExtraWindow();
    const auto raiseByEdition = [&] {
        if (kx)
            f.flagClearEvents = f.flagConfirmVoltageSettings = true;
        if (plenta)
            f.flagClearEvents = true;
        if (brantel)
            f.flagClearEvents = f.flagSwitchAllChannelsOn = f.flagSwitchAllChannelsOff = true;
    };
    const auto loggerAndCurves = [&] {
        if (!statusInExtraWindow)
            showButton(10126, "Show Message Logger");
        bar.setButtonTooltip(10125, "Show Curves");
    };

    switch (pageType) {
    case vcu::page_hardware_browser:
        showButton(10117);
        showButton(10114, "Remove Selected Devices");
        bar.enableButton(10114, false);
        break;
    case vcu::page_agent:
        showButton(10113, "Start Agent");
        showButton(10112, "Stop Agent");
        showButton(10111, "Reset To Default Values");
        bar.enableButton(10112, false);
        break;
    case vcu::page_connect_dialog:
    case vcu::page_connections:
        if (kx || brantel || plenta) {
            if (reset) {
                showButton(10159);
                showButton(10160);
                showButton(10158);
            }
            bar.enableButton(10160, false);
            bar.enableButton(10158, true);
            bar.enableButton(10159, !guiData.managedDevices.empty());
        } else {
            if (reset) {
                if (guiData.checkIfConnectionPageIsShownInDialog())
                    showButton(10148);
                showButton(10132);
                showButton(10133);
                showButton(10120, "Start Search For Devices");
                showButton(10112, "Interrupt Search For Devices");
                showButton(10110, "Add Selected Device");
            }
            bar.enableButton(10120, true);
            bar.enableButton(10112, false);
            bar.enableButton(10110, false);
            enableConnectButtons();
        }
        break;
    case vcu::page_system:
        if (guiData.checkIsSinglePageMode()) {
            showButton(10109, "Exit");
            showButton(10149);
            showButton(10122);
            showButton(10111, "Clear Events");
            showButton(10143);
            if (statusInDetails)
                showButton(10115, "Show Status Flags");
            showButton(10132);
            showButton(10133);
        }
        showButton(10121);
        if (!statusInExtraWindow)
            showButton(10126, "Show Message Logger");
        bar.setButtonTooltip(10125, "Show Curves");
        showButton(10142, "Save And Restore Profile For All Devices");
        if (f.flagShowStatusFlags && statusInDetails)
            showButton(10115, "Show Status Flags");
        break;
    case vcu::page_crate:
        raiseByEdition();
        if (f.flagClearEvents)
            showButton(10111, "Clear Events");
        if (f.flagSwitchAllChannelsOn)
            showButton(10127);
        if (f.flagSwitchAllChannelsOff)
            showButton(10128);
        if (f.flagConfirmVoltageSettings)
            showButton(10143);
        if (f.flagShowStatusFlags && statusInDetails)
            showButton(10115, "Show Crate Status Flags");
        showButton(10121);
        if (f.flagShowSettings)
            showButton(10122, (word + " Settings").c_str());
        showButton(10142, "Save And Restore Profile");
        loggerAndCurves();
        break;
    case vcu::page_module:
        if (f.flagClearEvents)
            showButton(10111, "Clear Events");
        if (f.flagConfirmVoltageSettings)
            showButton(10143);
        if (f.flagShowStatusFlags && statusInDetails)
            showButton(10115, "Show Module Status Flags");
        showButton(10121);
        if (f.flagShowSettings)
            showButton(10122, "Module Settings");
        showButton(10142, ("Save And Restore Profile For " + word).c_str());
        loggerAndCurves();
        break;
    case vcu::page_channel:
        if (f.flagClearEvents)
            showButton(10111, "Clear Events");
        if (f.flagConfirmVoltageSettings)
            showButton(10143);
        if (f.flagShowStatusFlags && statusInDetails)
            showButton(10115, "Show Channel Status Flags");
        showButton(10121);
        if (f.flagShowSettings)
            showButton(10122, "Channel Settings");
        // The status the body renews at each tick (the channel list's address carries
        // none).
        if (body != nullptr &&
            body->ownContents().status == qv3::deviceProperty::status_switched_off) {
            if (f.flagSwitchOn)
                showButton(10127, "Switch Channel On");
        } else if (f.flagSwitchOff) {
            showButton(10128, "Switch Channel Off");
        }
        loggerAndCurves();
        break;
    case vcu::page_status_flags_of_details:
        showButton(10115, "Show Status Flags");
        showButton(10126, "Show Message Logger");
        showButton(10122, "Settings");
        if (!checkLoggerIsShown() && !checkConfigurationIsShown())
            showButton(10111);
        break;
    case vcu::page_properties:
        if (!plenta) {
            navigation = true;
            if (guiData.checkIfConnectionPageIsShownInDialog())
                showButton(10148);
        }
        break;
    case vcu::page_messages:
        if (reset) {
            showButton(10134);
            showButton(10144);
        }
        break;
    case vcu::page_channel_list:
        raiseByEdition();
        if (f.flagClearEvents)
            showButton(10111, "Clear Events");
        if (f.flagSwitchAllChannelsOn)
            showButton(10127);
        if (f.flagSwitchAllChannelsOff)
            showButton(10128);
        if (f.flagConfirmVoltageSettings)
            showButton(10143);
        showButton(10142, "Save And Restore Profile");
        if (plenta) {
            // Profiles and clearing events of the whole list, not of one channel.
            const bool wholeList = contents().channel > 9999;
            bar.enableButton(10142, wholeList);
            bar.enableButton(10111, wholeList);
        }
        break;
    case vcu::page_file_logger:
        if (reset) {
            showButton(10156);
            showButton(10157);
        }
        bar.enableButton(10156, f.flagStartLogging);
        bar.enableButton(10157, f.flagStopLogging);
        break;
    default:
        break;
    }

    // States common to every page type.
    const bool loggerShown = checkLoggerIsShown();
    if (body != nullptr && body->checkStatusIsShown()) {
        bar.setFlagChecked(10115, true);
        if (pageType == vcu::page_status_flags_of_details)
            bar.enableButton(10115, false);
    }
    bar.setFlagChecked(10121, false);
    bar.enableButton(10121, true);
    if (body != nullptr && body->checkSpreadSheetIsShown()) {
        bar.setFlagChecked(10121, true);
        bar.enableButton(10121, false);
    }
    if (body != nullptr) {
        body->updateButtonActivation();
        if (body->checkPlotIsShown())
            bar.setFlagChecked(10125, true);
    }
    qv3::cQvMenuEntry actions;
    generateMenu(actions);
    if (!actions.children.empty()) {
        showButton(20029);
        bar.enableButton(20029, true);
    }
    if (navigation)
        applyLevelNavigation(pageType, f);
    if (loggerShown) {
        bar.setFlagChecked(10126, true);
        bar.enableButton(10126, false);
        if (pageType != vcu::page_status_flags_of_details)
            bar.enableButton(10115, false);
        if (reset) {
            showButton(10144);
            showButton(10134);
        }
        if (guiData.checkIfDeviceSettingsAreShownInDialog())
            bar.enableButton(10122, false);
        bar.enableButton(10143, false);
        bar.enableButton(10111, false);
    } else if (checkConfigurationIsShown()) {
        bar.setFlagChecked(10122, true);
        bar.enableButton(10122, false);
        if (pageType != vcu::page_status_flags_of_details)
            bar.enableButton(10115, false);
    }
    bar.setFlagEnableLayout(true);
}

void cVcuGenericPage::applyLevelNavigation(vcu::vcu_page_type pageType,
                                           const qv3::device::cDeviceFlags& f)
{
    cQvGtkBitmapButtonBar& bar = *buttonBar;
    bar.enableButton(10145, false);
    bar.enableButton(10118, false);
    bar.enableButton(10119, false);
    bar.enableButton(10117, true);
    bar.setFlagChecked(10117, false);
    const vcu::vcu_page_type level =
        pageType == vcu::page_properties ? contents().pageType : pageType;
    const std::string word = f.flagIsCrate ? "Crate" : "Device";
    switch (level) {
    case vcu::page_system:
        showButton(10117);
        bar.enableButton(10117, false);
        bar.setFlagChecked(10117, true);
        showButton(10145, "Show Details");
        break;
    case vcu::page_crate:
        showButton(10117);
        showButton(10118, "Show Next");
        showButton(10119, "Show Previous");
        showButton(10145, "Show Details");
        showButton(10116, "");
        bar.enableButton(10116, false);
        break;
    case vcu::page_module:
        showButton(10117);
        showButton(10116, "Show Correponding Crate");
        showButton(10118, "Show Next Module");
        showButton(10119, "Show Previous Module");
        showButton(10145, "Show Channel Details");
        break;
    case vcu::page_channel:
        showButton(10117);
        showButton(10116, ("Show Correponding " + word).c_str());
        showButton(10118, "Show Next Channel");
        bar.enableButton(10118, f.flagShowNextChannel);
        showButton(10119, "Show Previous Channel");
        bar.enableButton(10119, f.flagShowPreviousChannel);
        showButton(10145, "");
        break;
    default:
        break;
    }
    if (pageType == vcu::page_properties && level != vcu::page_channel)
        bar.enableButton(10145, true);
}

void cVcuGenericPage::generateMenu(qv3::cQvMenuEntry& menu)
{
    menu.children.clear();
    qv3::device::cDeviceFlags f;
    if (body != nullptr)
        static_cast<void>(body->getDeviceFlags(f));
    const std::string word = f.flagIsCrate ? "Crate" : "Device";
    const bool onEnabled = buttonBar->getFlagButtonEnabled(10127);
    const bool offEnabled = buttonBar->getFlagButtonEnabled(10128);
    const auto add = [&menu](bool flag, int id, const std::string& text, bool enabled) {
        if (flag)
            menu.pushItem(id, text, enabled);
    };
    const vcu::vcu_page_type type = getPageType();
    switch (type) {
    case vcu::page_system:
        add(f.flagConfirmVoltageSettings, 10143,
            "Confirm Voltage Settings For All KX4/KX3 Devices (Start Ramping)", true);
        break;
    case vcu::page_crate:
    case vcu::page_module: {
        const bool crate = type == vcu::page_crate;
        if (crate) {
            add(f.flagReset, 10154, "Reset " + word, true);
            add(f.flagSwitchOn, 10127, "Switch " + word + " On", onEnabled);
            add(f.flagSwitchOff, 10128, "Switch " + word + " Off", offEnabled);
            if (!menu.children.empty())
                menu.pushSeparator();
        }
        add(f.flagSwitchAllChannelsOn, 10146, "Switch All Channels On", crate || onEnabled);
        add(f.flagSwitchAllChannelsOff, 10147, "Switch All Channels Off", crate || offEnabled);
        add(f.flagClearAllChannelsEvents, 10151, "Clear All Channels Events", true);
        add(f.flagEmergencyOff, 10130, "Emergency Off", true);
        add(f.flagClearEmergency, 10131, "Clear Emergency", true);
        add(f.flagEmergencyOffAllChannels, 10152, "Emergency Off For All Channels", true);
        add(f.flagClearEmergencyAllChannels, 10153, "Clear Emergency For All Channels", true);
        break;
    }
    case vcu::page_channel:
        add(f.flagSwitchOn, 10127, "Switch Channel On", onEnabled);
        add(f.flagSwitchOff, 10128, "Switch Channel Off", offEnabled);
        add(f.flagEmergencyOff, 10130, "Emergency Off", true);
        add(f.flagClearEmergency, 10131, "Clear Emergency", true);
        break;
    default:
        break;
    }
}
