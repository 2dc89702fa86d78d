// The channel spreadsheet's rows as a whole: details on a double click, the selection, the
// row menu with the device's commands, the row-label width, and saving and restoring
// profiles of the modules shown.
#include <filesystem>

#include "control/gui/pages/vcu_main_spread_sheet.h"
#include "control/gui/pages/vcu_restore_profile_dialog.h"
#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "gui/widgets/base_widget/dialogs/qv_open_multiple_files_dialog.h"
#include "control/gui/pages/vcu_page_rows.h"

namespace
{

using vcuPageRows::unsetIndex;

using qv3::cDeviceProperty;

constexpr unsigned entryRemoveDevice = 17;
constexpr unsigned entryShowSettings = 18;
constexpr unsigned firstDeviceEntry = 77;

int levelOf(const cDeviceProperty& item)
{
    return static_cast<int>(item.type);
}

bool isCrateLevel(int level)
{
    return level == 29 || level == 35 || level == 36;
}

void sendFileMessage(cVcuVirtual& owner, const std::string& text)
{
    cVcuAction message(14);
    message.stringArguments = {qv3::cQvString(text), qv3::cQvString()};
    message.intArguments.push_back(2);
    static_cast<void>(owner.vcuVirtualCallBack(message));  // a notice
}

void prepareProfileChooser(qv3::qvDialogBoxes::cOpenMultipleFilesDialog& request,
                           const std::string& title, const std::string& lastPath, bool save)
{
    request.title = title;
    request.flagMultiple = false;
    request.flagDirectory = false;
    request.flagOpenExisting = !save;
    const std::filesystem::path last(lastPath);
    request.folder = last.parent_path().string();
    request.fileName = lastPath;
    request.addAllFilesExtension();
    request.addExtension("db");
}

// Calls `use` with the first row of each module in turn (rows of one module follow each
// other), skipping rows without a device or a module.
template <class tUse>
void forEachModuleRow(const std::vector<vcuMainTreeGrid::cChannel>& rows, tUse use)
{
    int lastDevice = -1;  // no module taken yet: no row with a module matches it
    int lastModule = -1;
    for (const vcuMainTreeGrid::cChannel& row : rows) {
        const cDeviceProperty& item = row.item;
        if (row.device == nullptr || item.deviceId < 0 || item.moduleIndex < 0)
            continue;
        if (item.deviceId == lastDevice && item.moduleIndex == lastModule)
            continue;
        lastDevice = item.deviceId;
        lastModule = item.moduleIndex;
        use(row);
    }
}

}  // namespace

// ---- details and selection -------------------------------------------------------------------

void cVcuMainSpreadSheet::treeGridVirtualRowHeaderActivated(unsigned row)
{
    if (guiData.checkIfOnlyOverviewIsUsed() || row >= rows.size())
        return;
    const cDeviceProperty& item = rows[row].item;
    const int level = levelOf(item);
    if (isCrateLevel(level)) {
        if (pageContents.pageType != vcu::page_crate) {
            cVcuAction open(234);
            open.intArguments = {item.deviceId};
            static_cast<void>(vcuVirtualCallBack(open));
        }
    } else if (level == 38) {
        if (pageContents.pageType != vcu::page_module) {
            cVcuAction open(233);
            open.intArguments = {item.deviceId, item.moduleIndex};
            static_cast<void>(vcuVirtualCallBack(open));
        }
    } else if (level == 41) {
        if (pageContents.pageType != vcu::page_channel) {
            cVcuAction open(232);
            open.intArguments = {item.deviceId, item.moduleIndex, item.channelIndex};
            static_cast<void>(vcuVirtualCallBack(open));
        }
    }
}

void cVcuMainSpreadSheet::treeGridVirtualRowSelected(unsigned row, bool /*clearing*/)
{
    selectedRow = unsetIndex;
    bool details = false;
    if (row < rows.size()) {
        const int level = levelOf(rows[row].item);
        const vcu::vcu_page_type type = pageContents.pageType;
        details = (isCrateLevel(level) && type != vcu::page_crate) ||
                  (level == 38 && type != vcu::page_module) ||
                  (level == 41 && type != vcu::page_channel);
    }
    if (details)
        selectedRow = row;
    cVcuAction button(164);
    button.intArguments = {details ? 1 : 0};
    static_cast<void>(vcuVirtualCallBack(button));
    if (pageContents.pageType != vcu::page_system || !guiData.checkIfOnlyOverviewIsUsed() ||
        row >= rows.size())
        return;
    const cDeviceProperty& item = rows[row].item;
    const int level = levelOf(item);
    unsigned offset = 0;
    std::vector<int64_t> arguments;
    if (isCrateLevel(level)) {
        offset = 1;
        arguments = {item.deviceId};
    } else if (level == 38) {
        offset = 2;
        arguments = {item.deviceId, item.moduleIndex};
    } else if (level == 41) {
        offset = 3;
        arguments = {item.deviceId, item.moduleIndex, item.channelIndex};
    }
    cVcuAction status(201 + offset);
    status.intArguments = arguments;
    static_cast<void>(vcuVirtualCallBack(status));
    cVcuAction follow(210 + offset);
    follow.intArguments = arguments;
    static_cast<void>(vcuVirtualCallBack(follow));
    guiData.menuActivationDevice = item;
    static_cast<void>(vcuVirtualCallBack(283u));
}

void cVcuMainSpreadSheet::treeGridVirtualRowDeselected(unsigned /*row*/, bool /*clearing*/)
{
    if (pageContents.pageType == vcu::page_system && guiData.checkIfOnlyOverviewIsUsed() &&
        selectedRow != unsetIndex) {
        guiData.clearDeviceForMenuActivation();
        static_cast<void>(vcuVirtualCallBack(283u));
    }
    selectedRow = unsetIndex;
}

// ---- the row menu ----------------------------------------------------------------------------

void cVcuMainSpreadSheet::treeGridVirtualAppendMenuItemsToRowMenu(unsigned row,
                                                                  qv3::cQvMenuEntry& menu,
                                                                  unsigned firstId)
{
    if (guiData.flagUsedInRuvexKx3Kx4Control)
        return;
    menuDevice = nullptr;
    flagMenuItemValid = false;
    if (row >= rows.size())
        return;
    menuItem = rows[row].item;
    flagMenuItemValid = true;
    menuDevice = guiData.findCrate(static_cast<unsigned>(menuItem.deviceId));
    if (guiData.checkIfBrowserIsUsed()) {
        deviceMenu = qv3::cVcuDeviceMenu();
        if (menuDevice != nullptr && menuDevice->deviceVirtualGetDeviceMenu(
                                         menuItem, deviceMenu.deviceMenu, deviceMenuOptions)) {
            menuFirstId = firstId;
            deviceMenu.createContextMenu(menuItem, menu, firstId + firstDeviceEntry);
        }
        return;
    }
    if (isCrateLevel(levelOf(menuItem))) {
        const bool enabled =
            menuDevice == nullptr || !menuDevice->lockAndGetFlagVetoClosingOfDevice();
        menu.pushItem(static_cast<int>(firstId + entryRemoveDevice),
                      qv3::cQvString("Remove Device"), enabled);
    }
    if (guiData.checkIfOnlyOverviewIsUsed() && levelOf(menuItem) != 23)
        menu.pushItem(static_cast<int>(firstId + entryShowSettings),
                      qv3::cQvString("Show Settings"), true);
}

void cVcuMainSpreadSheet::treeGridVirtualExecuteRowMenuAction(unsigned /*row*/, unsigned entry)
{
    // The copy taken when the menu was built: the rows may have been rebuilt since.
    if (!flagMenuItemValid)
        return;
    if (entry == entryRemoveDevice) {
        cVcuAction remove(277);
        remove.intArguments = {menuItem.deviceId};
        static_cast<void>(vcuVirtualCallBack(remove));
    } else if (entry == entryShowSettings) {
        cVcuAction show(0);
        show.fromProperty(menuItem);
        show.convertToShowSettingsCallbackAction();
        static_cast<void>(vcuVirtualCallBack(show));
    } else if (entry >= firstDeviceEntry) {
        cDeviceProperty command;
        if (!deviceMenu.getActionForEvent(entry + menuFirstId, command))
            return;
        cVcuAction write(222, command);
        static_cast<void>(vcuVirtualCallBack(write));
    }
}

bool cVcuMainSpreadSheet::treeGridVirtualRowIsDragged(unsigned, bool)
{
    return false;
}

void cVcuMainSpreadSheet::treeGridVirtualRowHeaderWasResized(int width)
{
    if (flagApplyingRowHeaderWidth || !guiData.flagStarted)
        return;
    cVcuAction resized(280);
    resized.intArguments = {width};
    static_cast<void>(vcuVirtualCallBack(resized));
}

// ---- profiles --------------------------------------------------------------------------------

void cVcuMainSpreadSheet::generateHandledDevices(std::vector<vcuMainTreeGrid::cChannel>& list) const
{
    list.clear();
    forEachModuleRow(rows, [&list](const vcuMainTreeGrid::cChannel& row) {
        if (row.item.deviceId > 99999 || row.item.moduleIndex > 99999)
            return;
        vcuMainTreeGrid::cChannel copy = row;
        copy.item.type = static_cast<qv3::deviceProperty::property_type>(38);
        copy.item.channelIndex = -1;
        list.push_back(std::move(copy));
    });
}

void cVcuMainSpreadSheet::saveProfile()
{
    cVcuSavedProfile& profile = guiData.savedProfile;
    profile.clear();
    bool any = false;
    forEachModuleRow(rows, [&profile, &any](const vcuMainTreeGrid::cChannel& row) {
        if (profile.appendModule(*row.device, static_cast<unsigned>(row.item.deviceId),
                                 static_cast<unsigned>(row.item.moduleIndex)))
            any = true;
    });
    if (!any)
        return;
    qv3::qvDialogBoxes::cOpenMultipleFilesDialog request;
    prepareProfileChooser(request, "Save Profile", guiData.savedProfileFileName, true);
    static_cast<void>(openMultipleExistingFilesDialog(request));  // always true
    if (request.fileNames.empty() || request.fileNames.front().empty())
        return;
    static_cast<void>(saveProfileToFile(request.fileNames.front()));  // reported inside
}

bool cVcuMainSpreadSheet::saveProfileToFile(const std::string& path)
{
    std::string reason;
    if (!guiData.savedProfile.saveToFile(path, &reason)) {
        sendFileMessage(*this, "Failed to save profile \"" + path + "\": " + reason + ".");
        return false;
    }
    guiData.savedProfileFileName = path;
    guiData.flagConfigurationChanged = true;
    return true;
}

void cVcuMainSpreadSheet::restoreProfile()
{
    qv3::qvDialogBoxes::cOpenMultipleFilesDialog request;
    prepareProfileChooser(request, "Restore Profile", guiData.savedProfileFileName, false);
    static_cast<void>(openMultipleExistingFilesDialog(request));  // always true
    if (request.fileNames.empty() || request.fileNames.front().empty())
        return;
    static_cast<void>(restoreProfileFromFile(request.fileNames.front()));  // reported inside
}

bool cVcuMainSpreadSheet::restoreProfileFromFile(const std::string& path)
{
    if (!guiData.savedProfile.loadFromFile(path)) {
        sendFileMessage(*this, "Failed to open file.");
        return false;
    }
    std::vector<vcuMainTreeGrid::cChannel> modules;
    generateHandledDevices(modules);
    auto* dialog = new cVcuRestoreProfileDialog(this);
    dialog->createDialog(guiData, *this, modules);
    static_cast<void>(showGenericDialogModal(dialog));  // deletes the dialog
    return true;
}
