// cVcuMainTreeGrid: the hardware tree of the control window: crate rows of the controlled,
// found or emulated devices with the rows each device supplies below them (slots,
// channels, items), the update check, the page-address selection and the row menus.
// One class for the browser (page type 1), the connections pages (3, 10) and the agent
// page (2). Control application pages.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "control/gui/pages/vcu_device_menu.h"
#include "control/records/data_tree_options.h"
#include "control/records/device_menu_options.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_page_contents.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/tree_grid/incremental_tree_grid.h"

class cVcuAction;
class cVcuGuiMainData;

namespace qv3
{
class cDevice;
class cQvMenuEntry;
}  // namespace qv3

namespace incrementalTreeGrid
{
// A device property keeps its icon index in its device status.
template <>
struct cRowAccess<qv3::cDeviceProperty>
{
    static int getExpanderIndex(const qv3::cDeviceProperty& row) { return row.expanderIndex; }
    static void setExpanderIndex(qv3::cDeviceProperty& row, int index)
    {
        row.expanderIndex = index;
    }
    static int getIconIndex(const qv3::cDeviceProperty& row) { return row.status; }
};
}  // namespace incrementalTreeGrid

namespace vcuMainTreeGrid
{

// What the tree keeps of one device it added. The device itself is looked up by its id
// (findCrate) at every use: a removed device leaves no pointer behind.
struct cCrates
{
    uint32_t deviceId = 0;
    uint32_t structureUpdateIndex = 0;
    uint32_t crateValueUpdateIndex = 0;
    bool flagStructureChanged = false;
};

// Command ids of the tree's own events and menu entries.
enum command_id : long
{
    command_remove = 21112,
    command_switch_off = 21113,
    command_switch_on = 21114,
    command_show_details = 21115,
    command_add_controlled_device = 21117,
    command_open_last_expander = 21118,
    command_structure_check = 21119,
    command_clear_events = 21120,
    command_show_settings = 21121,
    command_switch_all_on = 21122,
    command_switch_all_off = 21123,
    command_clear_all_events = 21124,
    command_emergency_off = 21125,
    command_clear_emergency = 21126,
    command_emergency_off_all = 21127,
    command_clear_emergency_all = 21128,
    command_reset = 21129,
    command_show_curve = 21130,
    command_polarity = 21132,
    command_polarity_positive = 21133,
    command_polarity_negative = 21134,
    command_output_modes = 22100,
    command_first_output_mode = 22101,
    command_last_output_mode = 22116,
    command_first_device_entry = 22333
};

}  // namespace vcuMainTreeGrid

// GUI thread only. Rows are owned by the grid; devices are reached only through their
// operations, found by the row's crate index at every use.
class cVcuMainTreeGrid : public wxIncrementalTreeGrid<qv3::cDeviceProperty>
{
public:
    static constexpr unsigned maxOutputModes = 16;

    cVcuMainTreeGrid(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner,
                     vcu::vcu_page_type pageType);
    ~cVcuMainTreeGrid() override;

    // ---- rows ---------------------------------------------------------------------------
    // False, nothing changed, for an id the device model does not hold.
    bool appendCrate(unsigned deviceId);
    bool showEmulatedDevices(unsigned deviceId) { return appendCrate(deviceId); }
    // Removes every row; the crate records stay.
    void clearDevices();
    // Rebuilds the rows below the crate (or other row) that opens the expander.
    void updateDeviceInfo(unsigned expanderIndex, unsigned row);

    // ---- updates and page address --------------------------------------------------------
    void checkForUpdates();
    void treeGridStructureChanged();
    void selectSystemOverview();
    void selectCrate(unsigned deviceId);
    void selectSlot(unsigned deviceId, unsigned module);
    void selectChannel(unsigned deviceId, unsigned module, unsigned channel);

    // ---- selection and menu -------------------------------------------------------------
    bool addControlledDevice(unsigned row);
    void showDetails(unsigned row);
    // Builds the context menu of the row into menu (empty when the row gets none) and
    // remembers the row for the commands; the popup shows it when it has entries.
    void buildContextMenu(unsigned row, qv3::cQvMenuEntry& menu);

    // The tree's share of the page's actions; 0 for codes that do not concern it.
    int executeAction(cVcuAction& action);

    void on_show() override;
    void on_commandEvent(long id) override;

    // ---- model --------------------------------------------------------------------------
    unsigned treeGridVirtualGetNumberOfColumns() const override;
    qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned column) const override;
    treeGridVirtual::data_type treeGridVirtualGetColType(unsigned column) const override;
    bool treeGridVirtualGetFixedColWidth(unsigned column, int& width) override;
    qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) override;
    treeGridVirtual::data_type treeGridVirtualGetCellDataType(unsigned column,
                                                              unsigned row) override;
    bool treeGridVirtualGetBooleanValue(unsigned column, unsigned row) override;
    gtkQvBitmap* treeGridVirtualGetBitmap(unsigned column, unsigned row) override;
    bool treeGridVirtualGetFont(unsigned column, unsigned row, qvSystemSettings::font_type& type,
                                qv3::cQvString& description) override;
    bool treeGridVirtualGetCellColours(unsigned column, unsigned row, bool selected, unsigned& text,
                                       unsigned& background) override;
    qv3::cQvString treeGridVirtualGetToolTip(unsigned column, unsigned row) override;
    bool treeGridVirtualCellIsDragged(unsigned column, unsigned row, bool ctrl) override;
    bool treeGridVirtualExpanding(unsigned expander, bool expand) override;
    void treeGridVirtualElementSelected(unsigned column, unsigned row, bool clearing) override;
    void treeGridVirtualElementDeselected(unsigned column, unsigned row, bool clearing) override;
    void treeGridVirtualRowSelected(unsigned row, bool clearing) override;
    void treeGridVirtualRowDeselected(unsigned row, bool clearing) override;
    void treeGridVirtualElementActivated(unsigned column, unsigned row) override;
    void treeGridVirtualContextMenu(unsigned column, unsigned row, unsigned expander) override;

    // ---- queries (the page and tests read them) ------------------------------------------
    vcu::vcu_page_type getPageType() const { return pageType; }
    // The connections pages (the connect dialog's and the tab's).
    bool isConnections() const
    {
        return pageType == vcu::page_connect_dialog || pageType == vcu::page_connections;
    }
    const vcu::cPageContents& getPageContents() const { return pageContents; }
    const std::map<uint32_t, vcuMainTreeGrid::cCrates>& getCrates() const { return crates; }
    const std::vector<qv3::cDeviceProperty>& getRows() const { return rows; }
    const qv3::cDataTreeOptions& getDataTreeOptions() const { return dataTreeOptions; }
    unsigned getSelectedRow() const { return selectedRow; }
    // Counts the full redraws the update check asked for.
    unsigned getValueRedrawCount() const { return valueRedrawCount; }

private:
    void createGrid();
    void defineColors();
    void refresh();
    bool isBrowser() const { return pageType == vcu::page_hardware_browser; }
    qv3::cDevice* deviceOfRow(const qv3::cDeviceProperty& row) const;
    // Fills the row from its device when its update mark is set.
    void refreshRow(qv3::cDeviceProperty& row);
    // Selects the first row of the level with the indices; the address stays cleared
    // when there is none.
    void selectLevel(qv3::deviceProperty::property_type type, unsigned deviceId, unsigned module,
                     unsigned channel);
    void sendToOwner(cVcuAction& action);
    void sendToOwner(uint32_t code, int64_t argument);
    // The open-details action of the item, or its show-settings form.
    void sendShowAction(const qv3::cDeviceProperty& item, bool settings);
    // The browser's page-address check after a structure change.
    void checkPageAddress();
    void runMenuCommand(long id);
    // Sends 264 for the device id (with 279 and 282 in the editions that want them).
    bool addDeviceById(int id);
    // The context row copy still names an item its device confirms.
    bool checkContextItemExists(qv3::cDevice*& device);
    void buildCrateMenu(qv3::cDevice& device, qv3::cQvMenuEntry& menu);
    void buildModuleMenu(qv3::cDevice& device, qv3::cQvMenuEntry& menu);
    void buildChannelMenu(qv3::cDevice& device, qv3::cQvMenuEntry& menu);

    cVcuGuiMainData& guiMainData;
    cVcuVirtual& owner;
    vcu::vcu_page_type pageType;
    std::map<uint32_t, vcuMainTreeGrid::cCrates> crates;
    // The row under the last context menu as it was when the menu was built; commands act
    // on this copy.
    bool flagContextRowSet = false;
    qv3::cDeviceProperty contextItem;
    unsigned selectedRow = 0;
    qv3::cDataTreeOptions dataTreeOptions;
    qv3::cVcuDeviceMenu deviceMenu;
    qv3::device::cDeviceMenuOptions deviceMenuOptions;
    unsigned highlightTextColour = 0;
    unsigned highlightBackgroundColour = 0;
    vcu::cPageContents pageContents;
    unsigned valueRedrawCount = 0;
    bool flagFirstShowDone = false;
};
