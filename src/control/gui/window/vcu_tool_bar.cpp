// The main tool bar of the control application's window.
#include "control/gui/window/vcu_tool_bar.h"

#include <cstdint>
#include <utility>

#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"

namespace
{

// The command of each button and menu entry: the action code it sends up (0: a menu
// button, which sends nothing).
constexpr std::pair<long, uint32_t> commands[] = {
    {11111, 37}, {11115, 51},  {11120, 50},  {11132, 55},  {11122, 52},  {11123, 53},
    {11117, 41}, {11139, 65},  {11116, 40},  {11141, 66},  {11144, 67},  {11113, 39},
    {11118, 42}, {11124, 284}, {11125, 290}, {11126, 285}, {11127, 286}, {11131, 289},
    {11145, 68}, {11134, 56},  {11135, 57},  {11143, 58},  {11136, 59},  {11142, 60},
    {11137, 61}, {11138, 62},  {11129, 287}, {11130, 288}, {11147, 69}};

}  // namespace

cVcuToolBar::cVcuToolBar(gtkQvWidget* parent, cVcuGuiMainData& data, cVcuVirtual& ownerCallBack)
    : cQvGtkBitmapButtonBar(parent, true, false), guiData(data), owner(ownerCallBack)
{
    setWidgetLabel("cVcuToolBar");
}

cVcuToolBar::~cVcuToolBar() = default;

void cVcuToolBar::createToolbar()
{
    const bool single = guiData.flagSinglePageMode;
    const bool plenta = guiData.flagUsedInPlentaLvHv;
    const bool extended = guiData.flagExtendedTools;
    pushButton(218, "Exit", 11111);
    if (!single)
        pushButton(37, "Show Hardware Browser", 11115);
    pushButton(176, "Show Curves", 11133);
    pushButton(113, "Add New Connection", 11120);
    pushButton(12, "Show Channel List", 11132);
    if (!single)
        pushButton(34, "Show Device Information", 11122);
    pushButton(105, "Show Overview", 11123);
    pushButton(164, "Show Waveform Viewer", 11117);
    pushButton(140, "Show Device Properties", 11139);
    pushButton(102, "Show Messages", 11116);
    pushButton(109, "Show File Logger", 11141);
    if (plenta)
        pushButton(165, "Show Flags", 11144);
    pushButton(39, "Show Configuration", 11113);
    if (plenta || extended)
        pushButton(101, "Show Text Editor", 11118);
    pushButton(106, "Show Or Hide Curves", 11124);
    pushButton(140, "Show Settings", 11125);
    pushButton(69, "Confirm Voltage Settings (Start Ramping)", 11126);
    pushButton(90, "Clear Events", 11127);
    pushButton(4, "Save And Restore Profile", 11128);
    pushButton(93, "Remove Managed Device", 11131);
    if (plenta)
        pushButton(66, "Tools", 11146);
    if (extended)
        pushButton(169, "Generate status flag text", 11145);

    qv3::cQvMenuEntry curves;
    curves.pushItem(11134, "Show Voltages");
    curves.pushItem(11135, "Show Currents");
    if (guiData.flagUsedInBrantelControl)
        curves.pushItem(11143, "Show Temperatures");
    curves.pushItem(11136, "Show Voltages And Currents");
    curves.pushItem(11142, "Show Voltages And Currents In 2 Windows");
    curves.pushItem(11137, "Hide Curves");
    curves.pushItem(11138, "Clear Curve Data");
    setMenuEvents(11133, curves);
    qv3::cQvMenuEntry profile;
    profile.pushItem(11129, "Save Profile");
    profile.pushItem(11130, "Restore Profiles");
    setMenuEvents(11128, profile);
    qv3::cQvMenuEntry tools;
    tools.pushItem(11147, "Generate .db files for EPICS snmp device driver");
    setMenuEvents(11146, tools);
    configurationChanged();
}

void cVcuToolBar::show(long id, bool shown)
{
    showButton(id, shown);
}

void cVcuToolBar::configurationChanged()
{
    setFlagEnableLayout(false);
    show(11115, guiData.checkIfBrowserIsUsed());
    show(11117, guiData.checkIfWaveformViewerIsUsed());
    if (!guiData.checkIfOnlyOverviewIsUsed())
        show(11123, true);
    show(11146, false);
    show(11131, !guiData.checkIfBrowserIsUsed());
    const auto showAll = [this](std::initializer_list<long> ids, bool shown) {
        for (long id : ids)
            show(id, shown);
    };
    if (guiData.flagUsedInRuvexKx3Kx4Control) {
        showAll({11122, 11124, 11125, 11126, 11127, 11128, 11131}, false);
        showAll({11132, 11133, 11116, 11141}, true);
    } else if (guiData.flagUsedInPlentaLvHv) {
        show(11115, true);
        showAll({11123, 11122, 11124, 11125, 11126, 11127, 11128, 11131}, false);
        showAll({11132, 11133, 11116, 11141, 11146}, true);
    } else if (guiData.flagUsedInBrantelControl) {
        showAll({11122, 11124, 11125, 11126, 11127, 11128, 11131, 11132}, false);
        showAll({11133, 11116, 11141}, true);
    } else {
        showAll({11124, 11125, 11126, 11127, 11128}, !guiData.checkToolbarIsShowInDetailsPages());
        showAll({11132, 11133, 11116, 11141}, false);
    }
    setFlagEnableLayout(true);
    updateMenuActivation();
}

void cVcuToolBar::updateMenuActivation()
{
    enableButton(11125, guiData.menuShowSettings);
    setButtonTooltip(11125, qv3::cQvString(guiData.menuShowSettingsLabel));
    enableButton(11126, guiData.menuConfirmVoltages);
    setButtonTooltip(11126, qv3::cQvString(guiData.menuConfirmVoltagesLabel));
    enableButton(11127, guiData.menuClearEvents);
    setButtonTooltip(11127, qv3::cQvString(guiData.menuClearEventsLabel));
    enableButton(11128, guiData.menuSaveRestoreProfile);
    enableButton(11131, guiData.menuRemoveDevice);
    setButtonTooltip(11131, qv3::cQvString(guiData.menuRemoveDeviceLabel));
}

bool cVcuToolBar::executeAction(cVcuAction& action)
{
    switch (action.commandId) {
    case 82:
        configurationChanged();
        return true;
    case 85:
        // One pending refresh per id: several notices before the queue drains refresh once.
        insertCommandEvent(commandRefresh);
        return true;
    case 381:
        updateMenuActivation();
        return true;
    default:
        return false;
    }
}

void cVcuToolBar::refreshTabButtons()
{
    using namespace vcuGuiMainData;
    constexpr std::pair<shown_tab_type, long> pairs[] = {
        {tab_waveform_viewer, 11117},    {tab_messages, 11116},         {tab_text_editor, 11118},
        {tab_preferences, 11113},        {tab_hardware_browser, 11115}, {tab_connections, 11120},
        {tab_device_information, 11122}, {tab_overview, 11123},         {tab_channel_list, 11132},
        {tab_device_properties, 11139},  {tab_file_logger, 11141},      {tab_flags, 11144}};
    for (const auto& [tab, id] : pairs)
        enableButton(id, !guiData.shownTabFlags[tab]);
}

void cVcuToolBar::on_commandEvent(long id)
{
    if (id == commandRefresh) {
        refreshTabButtons();
        return;
    }
    for (const auto& [command, code] : commands) {
        if (command == id) {
            static_cast<void>(owner.vcuVirtualCallBack(code));  // the controller reports itself
            return;
        }
    }
}
