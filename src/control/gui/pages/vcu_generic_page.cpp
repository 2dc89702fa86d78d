// The frame of the device pages: construction, button groups, device-menu buttons and the
// update refresh.
#include "control/gui/pages/vcu_generic_page.h"

#include <string>

#include "control/core/device.h"
#include "control/records/device_menu_options.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"

cVcuGenericPage::cVcuGenericPage(gtkQvWidget* parent, cVcuGuiMainData& data, cVcuVirtual& owner,
                                 vcu::vcu_page_type pageType, uint32_t uniqueId)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0), guiData(data),
      callBack(owner)
{
    setWidgetLabel("cVcuGenericPage");
    createPage(pageType, uniqueId);
}

cVcuGenericPage::~cVcuGenericPage()
{
    deviceMenu.subEntries.clear();
    // The body calls back into the page while it goes.
    destroyWidget();
    buttonBar = nullptr;
    body = nullptr;
}

void cVcuGenericPage::createPage(vcu::vcu_page_type pageType, uint32_t uniqueId)
{
    buttonBar = nullptr;
    body = nullptr;
    openSettingsDialog = nullptr;
    structureCounter = 0;
    crateValueCounter = 0;

    cQvBoxSizer* grid = nullptr;
    if (pageType == vcu::page_hardware_browser) {
        grid = new cQvBoxSizer(2, 1);
        grid->setRowIsGrowable(0, false);
        buttonBar = new cQvGtkBitmapButtonBar(this, true, false);
    } else {
        grid = new cQvBoxSizer(1, 2);
        grid->setColIsGrowable(0, false);
        grid->maxColPadding = 5;
        grid->maxRowPadding = 5;
        buttonBar = new cQvGtkBitmapButtonBar(this, false, false);
    }
    setBoxSizer(grid);
    body = new cVcuGenericPageImpl(this, guiData, *this, pageType, uniqueId);
    grid->addManagedWidget(buttonBar);
    grid->addManagedWidget(body);

    pushButtonGroup(pageType);
    configureButtons(pageType, true);

    qv3::cQvMenuEntry filter;
    filter.pushCheckItem(10135, "Show only Runtime Information Messages", false);
    filter.pushCheckItem(10136, "Show Information and Fatal Errors", false);
    filter.pushCheckItem(10137, "Show Information and all Errors", false);
    filter.pushCheckItem(10138, "Show Information, Errors and important Warnings", false);
    filter.pushCheckItem(10139, "Show Information, Errors and all Warnings", false);
    filter.pushCheckItem(10140, "Show all Messages (debug)", false);
    buttonBar->setMenuEvents(10134, filter);
    // The severity filter starts at 3 once the message log page exists.

    registerEventHandlers(true, false, false, false, false, false);
    applyBarVisibility();
}

void cVcuGenericPage::applyBarVisibility()
{
    switch (getPageType()) {
    case vcu::page_hardware_browser:
    case vcu::page_agent:
    case vcu::page_connect_dialog:
    case vcu::page_status_flags_of_details:
    case vcu::page_connections:
    case vcu::page_properties:
        return;
    default:
        break;
    }
    if (guiData.checkToolbarIsShowInDetailsPages())
        buttonBar->showWidget();
    else
        buttonBar->hideWidget();
    generateLayout();
}

void cVcuGenericPage::pushProfileButton()
{
    buttonBar->pushButton(4, "Save And Restore Profile", 10142);
    qv3::cQvMenuEntry profile;
    profile.pushItem(10123, "Save Profile");
    profile.pushItem(10124, "Restore Profile");
    buttonBar->setMenuEvents(10142, profile);
}

void cVcuGenericPage::pushButtonGroup(vcu::vcu_page_type pageType)
{
    cQvGtkBitmapButtonBar& bar = *buttonBar;
    const bool kx = guiData.flagUsedInRuvexKx3Kx4Control;
    const bool plenta = guiData.flagUsedInPlentaLvHv;
    const bool brantel = guiData.flagUsedInBrantelControl;
    if (pageType == vcu::page_hardware_browser) {
        if (!plenta) {
            bar.pushButton(105, "Show Overview", 10117);
            bar.pushButton(93, "Remove Selected Devices", 10114);
        }
        return;
    }
    if (pageType == vcu::page_file_logger) {
        bar.pushButton(69, "Start Data Logger", 10156);
        bar.pushButton(58, "Stop Data Logger", 10157);
        return;
    }
    if (pageType == vcu::page_status_flags_of_details) {
        bar.pushButton(165, "Show Status Flags", 10115);
        bar.pushButton(102, "Show Message Logger", 10126);
        bar.pushSeparator();
        bar.pushButton(42, "Message Filter", 10134);
        bar.pushButton(93, "Remove Messages", 10144);
        bar.pushButton(90, "Clear Events", 10111);
        return;
    }
    if (pageType == vcu::page_properties && !plenta) {
        bar.pushButton(95, "Close", 10148);
        bar.pushButton(89, "Show Correponding Module", 10116);
        bar.pushButton(86, "Show Channel Details", 10145);
        bar.pushButton(88, "Show Next Channel", 10118);
        bar.pushButton(87, "Show Previous Channel", 10119);
        return;
    }
    if (pageType == vcu::page_messages) {
        bar.pushButton(42, "Message Filter", 10134);
        bar.pushButton(93, "Remove Messages", 10144);
        return;
    }
    if (kx || brantel) {
        if (pageType == vcu::page_connections) {
            bar.pushButton(112, "Search For Device", 10158);
            bar.pushButton(104, "Add Selected Device", 10160);
            bar.pushButton(58, "Close Current Connection", 10159);
        } else if (kx) {
            bar.pushButton(69, "Confirm Voltage Settings (Start Ramping)", 10143);
            bar.pushButton(90, "Reset To Default Values", 10111);
            pushProfileButton();
        } else if (plenta) {
            bar.pushButton(90, "Clear Events", 10111);
            pushProfileButton();
        } else {
            bar.pushButton(144, "Switch High Voltage On", 10127);
            bar.pushButton(146, "Switch High Voltage Off", 10128);
            bar.pushButton(90, "Reset To Default Values", 10111);
        }
        return;
    }
    if (plenta) {
        // Other page types fill their bar from the device menu.
        if (pageType == vcu::page_connections) {
            bar.pushButton(112, "Search For Device", 10158);
            bar.pushButton(104, "Add Selected Device", 10160);
            bar.pushButton(58, "Close Current Connections", 10159);
        }
        return;
    }
    const bool connectDialog = pageType == vcu::page_connect_dialog;
    if (!connectDialog) {
        bar.pushButton(95, "Exit", 10109);
        bar.pushButton(13, "Attach", 10150);
        if (pageType != vcu::page_agent) {
            bar.pushButton(105, "Show Overview", 10117);
            bar.pushButton(89, "Show Correponding Module", 10116);
            bar.pushButton(86, "Show Channel Details", 10145);
            bar.pushButton(88, "Show Next Channel", 10118);
            bar.pushButton(87, "Show Previous Channel", 10119);
            bar.pushSeparator();
        }
    }
    bar.pushButton(95, "Close", 10148);
    bar.pushButton(113, "Add USB Or RS232 Device", 10132);
    bar.pushButton(152, "Add SNMP Network Device", 10133);
    bar.pushButton(112, "Start Search For Devices", 10120);
    if (!connectDialog) {
        bar.pushButton(106, "Show Curves", 10125);
        bar.pushButton(12, "Show Value Spreadsheet", 10121);
        bar.pushButton(165, "Show Status Flags", 10115);
        bar.pushButton(140, "Settings", 10122);
        bar.pushButton(102, "Show Message Logger", 10126);
        bar.pushButton(39, "Show Configuration", 10149);
        bar.pushSeparator();
        bar.pushButton(144, "Switch On", 10127);
        bar.pushButton(146, "Switch Off", 10128);
        bar.pushButton(69, "Confirm Voltage Settings (Start Ramping)", 10143);
        bar.pushButton(90, "Reset To Default Values", 10111);
        bar.pushButton(110, "Save Set Values", 10123);
        bar.pushButton(109, "Restore Set Values", 10124);
        pushProfileButton();
        bar.pushButton(115, "Actions", 20029);
        bar.pushSeparator();
        bar.pushButton(42, "Message Filter", 10134);
        bar.pushButton(93, "Remove Messages", 10144);
    }
    bar.pushButton(69, "Accept Changes", 10113);
    bar.pushButton(58, "Cancel Changes", 10112);
    bar.pushButton(104, "Add Selected Device", 10110);
    bar.pushButton(93, "Remove Selected Devices", 10114);
}

unsigned cVcuGenericPage::getBitmapIndex(int propertyType) const
{
    switch (propertyType) {
    case 107:
    case 141:
        return 144;
    case 108:
    case 142:
        return 146;
    case 109:
    case 160:
    case 179:
        return 133;
    case 110:
    case 161:
    case 180:
        return 185;
    case 111:
    case 132:
    case 143:
    case 178:
        return 8;
    case 145:
        return 113;
    case 148:
        return 1;
    case 174:
        return 4;
    case 175:
        return 190;
    case 492:
    case 493:
        return 69;
    case 623:
        return 186;
    case 625:
        return 211;
    default:
        return 91;
    }
}

void cVcuGenericPage::configureButtons(vcu::vcu_page_type pageType, bool reset)
{
    // While a popup menu or a dialog is open a chosen id must still name the entry it
    // showed: the device-menu buttons wait, and the next tick rebuilds them.
    if (!deviceMenu.subEntries.empty() &&
        (systemSettings().getFlagContextMenuIsShown() || systemSettings().getFlagDialogIsShown())) {
        flagRebuildPending = true;
        return;
    }
    flagRebuildPending = false;
    deviceMenu.subEntries.clear();
    qv3::device::cDeviceFlags flags;
    qv3::device::cDeviceMenuOptions options;
    options.flagCompactMenu = true;
    if (body != nullptr) {
        if (qv3::cDevice* device = guiData.findCrate(contents().crate))
            device->deviceVirtualCheckForUpdates(structureCounter, crateValueCounter);
        const bool menuEdition = guiData.flagUsedInRuvexKx3Kx4Control ||
                                 guiData.flagUsedInPlentaLvHv || guiData.flagUsedInBrantelControl;
        if (pageType != vcu::page_file_logger && menuEdition)
            static_cast<void>(body->getDeviceMenu(deviceMenu, options));
        else
            static_cast<void>(body->getDeviceFlags(flags));
    }
    if (deviceMenu.subEntries.empty())
        applyButtonRules(pageType, reset, flags);
    else
        buildDeviceMenuButtons(pageType);
}

void cVcuGenericPage::buildDeviceMenuButtons(vcu::vcu_page_type pageType)
{
    cQvGtkBitmapButtonBar& bar = *buttonBar;
    long id = firstDeviceMenuId;
    size_t index = 0;
    bool changed = false;
    for (qv3::device::cDeviceMenuEntry& entry : deviceMenu.subEntries) {
        entry.commandId = static_cast<int>(id);
        if (entry.propertyType == 174 && pageType != vcu::page_channel_list) {
            id += 10;
            continue;
        }
        // Ten ids per entry: more than nine sub-entries would reach the next entry's ids.
        if (entry.subEntries.size() > maxDeviceMenuSubEntries) {
            cVcuAction warning(13);
            warning.setIntArgument(5, 0);
            warning.setStringArgument("The device menu entry \"" + entry.caption + "\" has " +
                                          std::to_string(entry.subEntries.size()) +
                                          " sub-entries; only the first nine are offered.",
                                      0);
            callBack.vcuVirtualCallBack(warning);
            entry.subEntries.resize(maxDeviceMenuSubEntries);
        }
        const unsigned bitmap = getBitmapIndex(entry.propertyType);
        cQvGtkBitmapButton* button = nullptr;
        if (index < bar.size()) {
            button = bar[index];
            if (!button->boxSizerVirtualCheckWidgetIsVisibleToSizer()) {
                button->boxSizerVirtualShowWidget();
                changed = true;
            }
            button->setToolTipText(qv3::cQvString(entry.caption));
            button->eventId = id;
            if (bar.initButtonBitmap(button, nullptr, bitmap))
                changed = true;
        } else {
            button = bar.pushButton(bitmap, qv3::cQvString(entry.caption), id);
            changed = true;
        }
        button->setFlagEnabled(entry.flagEnabled);
        button->setFlagChecked(entry.flagChecked);
        qv3::cQvMenuEntry menu;
        long subId = id + 1;
        for (qv3::device::cDeviceMenuEntry& sub : entry.subEntries) {
            sub.commandId = static_cast<int>(subId);
            if (sub.flagCheckable)
                menu.pushCheckItem(static_cast<int>(subId), sub.caption, sub.flagChecked,
                                   sub.flagEnabled);
            else
                menu.pushItem(static_cast<int>(subId), sub.caption, sub.flagEnabled);
            ++subId;
        }
        button->setMenuEvents(menu);
        ++index;
        id += 10;
    }
    for (; index < bar.size(); ++index) {
        if (bar[index]->boxSizerVirtualCheckWidgetIsVisibleToSizer()) {
            bar[index]->boxSizerVirtualHideWidget();
            changed = true;
        }
    }
    if (checkWidgetIsShown() && !buttonBar->checkWidgetIsShown() &&
        !buttonBar->boxSizerVirtualCheckWidgetIsVisibleToSizer()) {
        buttonBar->showWidget();
        buttonBar->generateLayout();
        generateLayout();
    } else if (changed) {
        buttonBar->generateLayout();
        generateLayout();
    }
}

void cVcuGenericPage::handleUpdateTimer()
{
    if (body == nullptr)
        return;
    if (flagRebuildPending) {
        configureButtons(getPageType(), true);
        return;
    }
    qv3::cDevice* device = guiData.findCrate(contents().crate);
    if (device == nullptr)
        return;
    unsigned structure = 0;
    unsigned values = 0;
    device->deviceVirtualCheckForUpdates(structure, values);
    if (structure != structureCounter || values != crateValueCounter)
        configureButtons(getPageType(), false);
}

vcu::vcu_page_type cVcuGenericPage::getPageType() const
{
    return body != nullptr ? body->getPageType() : vcu::page_none;
}

uint32_t cVcuGenericPage::getGenericPageUniqueId() const
{
    return body != nullptr ? body->getUniqueId() : 0;
}

const vcu::cPageContents& cVcuGenericPage::contents() const
{
    static const vcu::cPageContents none;
    return body != nullptr ? body->contents() : none;
}

bool cVcuGenericPage::checkLoggerIsShown() const
{
    return body != nullptr && body->checkLoggerIsShown();
}

bool cVcuGenericPage::checkConfigurationIsShown() const
{
    return body != nullptr && body->checkConfigurationIsShown();
}

void cVcuGenericPage::computeMinimumSizeRecursively()
{
    if (body != nullptr)
        body->computeMinimumSizeRecursively();
    int w = 0;
    int h = 0;
    boxSizer->computeMinimumSize(w, h, false);
    setWidgetMinimumSize(w, h);
}

void cVcuGenericPage::enableConnectButtons()
{
    const bool network = body != nullptr && body->checkNetworkConnectionIsShown();
    buttonBar->enableButton(10132, network);
    buttonBar->enableButton(10133, !network);
}

void cVcuGenericPage::configurationChanged()
{
    applyBarVisibility();
}

void cVcuGenericPage::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
}
