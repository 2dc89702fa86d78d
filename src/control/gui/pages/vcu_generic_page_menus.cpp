// The device pages' menus: the context menu behind "Actions" as a popup, the commands of
// the device-menu buttons and the menu-activation entries of the shared model.
#include <iterator>
#include <string>

#include "control/gui/pages/vcu_generic_page.h"
#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"

void cVcuGenericPage::showMenu()
{
    qv3::cQvMenuEntry menu;
    generateMenu(menu);
    if (menu.children.empty())
        return;
    int chosen = 0;
    showPopupMenuDialog(menu, chosen);
    if (chosen != 0)
        on_commandEvent(chosen);
}

bool cVcuGenericPage::executeDeviceMenuCommand(long id)
{
    const long count = static_cast<long>(deviceMenu.subEntries.size());
    if (id <= firstDeviceMenuId - 1 || id >= firstDeviceMenuId + 10 * count)
        return false;
    const long r = id - firstDeviceMenuId;
    const long buttonId = firstDeviceMenuId + 10 * (r / 10);
    const auto sub = static_cast<size_t>(r % 10);
    qv3::device::cDeviceMenuEntry entry =
        *std::next(deviceMenu.subEntries.begin(), static_cast<std::ptrdiff_t>(r / 10));
    bool checked = buttonBar->getFlagChecked(id);
    if (sub > 0 && entry.subEntries.size() >= sub) {
        const qv3::device::cDeviceMenuEntry chosen =
            *std::next(entry.subEntries.begin(), static_cast<std::ptrdiff_t>(sub - 1));
        // A drop-down entry has no button of its own, so the button lookup answers false:
        // its new state is the one the drop-down menu holds after the choice toggled it.
        checked = false;
        if (chosen.flagCheckable && !buttonBar->findOutIsChecked(buttonId, id, checked))
            checked = !chosen.flagChecked;
        entry = chosen;
    }
    switch (static_cast<int>(entry.propertyType)) {
    case 176:
        if (body != nullptr)
            body->executeAction(187u);
        break;
    case 177:
        if (body != nullptr)
            body->executeAction(188u);
        break;
    case 174:
        break;
    default:
        if (body != nullptr)
            static_cast<void>(body->executeDeviceMenuEntry(entry, checked));  // sent or not
        break;
    }
    return true;
}

void cVcuGenericPage::updateMenuActivation()
{
    guiData.clearMenuActivationFlags();
    qv3::cDeviceProperty item = guiData.menuActivationDevice;
    qv3::device::cDeviceFlags flags;
    if (qv3::cDevice* device = guiData.findCrate(static_cast<unsigned>(item.deviceId))) {
        static_cast<void>(device->deviceVirtualGetDeviceFlags(item, flags));
        static_cast<void>(device->deviceVirtualUpdateData(item));
    }
    const std::string text(item.name);
    if (item.type == qv3::deviceProperty::type_crate &&
        guiData.findCrate(static_cast<unsigned>(item.deviceId)) != nullptr) {
        guiData.menuRemoveDevice = true;
        guiData.menuRemoveDeviceLabel = "Remove " + text;
    }
    const auto allow = [&text](bool flag, bool& allowed, std::string& label, const char* prefix) {
        if (!flag)
            return;
        allowed = true;
        if (!text.empty())
            label = prefix + text;
    };
    allow(flags.flagShowSettings, guiData.menuShowSettings, guiData.menuShowSettingsLabel,
          "Show Settings For ");
    allow(flags.flagClearEvents, guiData.menuClearEvents, guiData.menuClearEventsLabel,
          "Clear Events For ");
    allow(flags.flagConfirmVoltageSettings, guiData.menuConfirmVoltages,
          guiData.menuConfirmVoltagesLabel, "Confirm Voltage Settings For ");
    if (getPageType() != vcu::page_channel)
        guiData.menuSaveRestoreProfile = true;
    if (guiData.flagStarted)
        sendUp(283);
    if (guiData.checkIsSinglePageMode() && guiData.checkToolbarIsShowInDetailsPages()) {
        buttonBar->enableButton(10122, guiData.menuShowSettings);
        buttonBar->setButtonTooltip(10122, qv3::cQvString(guiData.menuShowSettingsLabel));
        buttonBar->enableButton(10111, guiData.menuClearEvents);
        buttonBar->setButtonTooltip(10111, qv3::cQvString(guiData.menuClearEventsLabel));
        buttonBar->enableButton(10143, guiData.menuConfirmVoltages);
        buttonBar->setButtonTooltip(10143, qv3::cQvString(guiData.menuConfirmVoltagesLabel));
    }
}
