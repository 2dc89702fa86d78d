// cVcuMainSpreadSheet: the channel spreadsheet: a tree grid that is its own model, one row
// per item of the shown level (system, crate, module, channel) and one column per channel
// value chosen in the options; rebuilt on structure changes, redrawn on value changes.
// Control application pages.
#pragma once

#include <vector>

#include "control/gui/pages/vcu_device_menu.h"
#include "control/gui/pages/vcu_main_tree_grid_channel.h"
#include "control/gui/pages/vcu_spread_sheet_edit.h"
#include "control/records/data_tree_options.h"
#include "control/records/device_menu_options.h"
#include "control/records/device_property_types.h"
#include "control/actions/vcu_page_contents.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

class cVcuAction;
class cVcuGuiMainData;

namespace qv3
{
class cDevice;
}

// GUI thread only. Cells ask their device for a fresh value only when drawn with their
// refresh mark set; the refresh that fills a cell clears its mark, so a repaint without
// new values asks the device nothing. Rows are dropped when their device is removed
// (action 359), so no row keeps a removed device.
class cVcuMainSpreadSheet : public wxTreeGridImpl, public wxTreeGridVirtual, public cVcuVirtual
{
public:
    cVcuMainSpreadSheet(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner,
                        vcu::vcu_page_type pageType);
    ~cVcuMainSpreadSheet() override;

    // The broadcast actions the spreadsheet follows (80, 82, 115, 117, 301, 304 to 306,
    // 308, 359, 373, 380); false for the others and where the action gives no result.
    bool executeAction(cVcuAction& action);

    // ---- levels and rows ------------------------------------------------------------------
    // Clears the address (then sets the type), the flags and the selection; page types 4
    // to 7 get a placeholder row "Channel". Existing rows are not removed.
    void definePageType(vcu::vcu_page_type type);
    void showSystemOverview();
    bool appendCrate(qv3::cDevice* device);
    bool appendCrateImpl(unsigned deviceId);
    bool appendSlot(qv3::cDevice* device, unsigned deviceId, unsigned module);
    bool appendSlotImpl(unsigned deviceId, unsigned module);
    bool appendChannel(unsigned deviceId, unsigned module, unsigned channel);
    vcuMainTreeGrid::cChannel& appendEmptyChannel(const std::string& label);
    bool appendAllCrates();
    // The cells of a new row: one cleared property per shown column, not writable, with
    // the indices; rows that are not channels get real (Status: text) data types.
    void initializeDataVector(std::vector<qv3::cDeviceProperty>& cells, unsigned deviceId,
                              unsigned module, unsigned channel);
    // Drops the columns for which no channel row has a value.
    void removeEmptyColumns();
    void clearRowData();
    // The update tick: rebuilds the level on a structure change (or while empty), else
    // redraws when values changed.
    void checkForUpdates();
    // Units, columns and order from the options again; the level is rebuilt.
    void configurationChanged();
    void update();
    // The display unit of a cell: the configured current unit of the row's voltage class
    // for the current columns, the cell's own unit for Isoft, else 0.
    qv3::deviceProperty::property_unit_type getUnit(unsigned row, unsigned cell) const;
    void defineUnits();

    const vcu::cPageContents& getPageContents() const { return pageContents; }
    const std::vector<vcuMainTreeGrid::cChannel>& getRows() const { return rows; }

    // ---- the model ------------------------------------------------------------------------
    unsigned treeGridVirtualGetNumberOfColumns() const override;
    unsigned treeGridVirtualGetNumberOfRows() const override;
    qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned column) const override;
    qv3::cQvString treeGridVirtualGetRowHeaderLabel(unsigned row) override;
    int treeGridVirtualGetRowHeaderLabelOffset(unsigned row) override;
    qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) override;
    bool treeGridVirtualGetBooleanValue(unsigned column, unsigned row) override;
    bool treeGridVirtualGetDefaultExpanded() const override { return false; }
    bool treeGridVirtualGetGridUsesExpanders() const override { return false; }
    void treeGridVirtualElementSelected(unsigned, unsigned, bool) override {}
    void treeGridVirtualElementDeselected(unsigned, unsigned, bool) override {}
    void treeGridVirtualRowSelected(unsigned row, bool clearing) override;
    void treeGridVirtualRowDeselected(unsigned row, bool clearing) override;
    qv3::cQvString treeGridVirtualGetToolTip(unsigned, unsigned) override { return {}; }
    treeGridVirtual::data_type treeGridVirtualGetColType(unsigned column) const override;
    treeGridVirtual::data_type treeGridVirtualGetCellDataType(unsigned column,
                                                              unsigned row) override;
    gtkQvBitmap* treeGridVirtualGetRowHeaderBitmap(unsigned row) override;
    qv3::cQvString treeGridVirtualGetColHeaderToolTip(unsigned column) const override;
    qv3::cQvString treeGridVirtualGetRowHeaderToolTip(unsigned row) const override;
    bool treeGridVirtualIsEditable(unsigned column, unsigned row) override;
    int64_t treeGridVirtualGetIntegerValue(unsigned, unsigned) override { return 10000; }
    void treeGridVirtualGetEnumValues(unsigned column, unsigned row,
                                      std::vector<qv3::cQvString>& texts,
                                      std::vector<bool>& enabled) override;
    bool treeGridVirtualGetCellColours(unsigned column, unsigned row, bool selected, unsigned& text,
                                       unsigned& background) override;

    // ---- editing: write requests to the owner; the cells themselves never change --------
    // A typed value (vcuSpreadSheetEdit::buildTypedValueAction). A commit of the in-place
    // editor whose row no longer holds the item it was opened on is dropped.
    void treeGridVirtualSetStringValue(unsigned column, unsigned row,
                                       const qv3::cQvString& value) override;
    // A choice of an On/Off list.
    void treeGridVirtualSetIntegerValue(unsigned column, unsigned row, int64_t value) override;
    // A click on an On/Off box.
    void treeGridVirtualToggleBooleanValue(unsigned column, unsigned row) override;
    // Remembers the identity of the cell the editor opens on.
    void treeGridVirtualTextEditorShown(bool shown) override;

    // ---- rows: details, selection, row menu, drag, row-label width --------------------------
    // A double click on a row label opens the details of the row's item (232 to 234).
    void treeGridVirtualRowHeaderActivated(unsigned row) override;
    // Builds the row menu from a copy of the row taken now; the chosen entry acts on that
    // copy even when the rows were rebuilt in between.
    void treeGridVirtualAppendMenuItemsToRowMenu(unsigned row, qv3::cQvMenuEntry& menu,
                                                 unsigned firstId) override;
    void treeGridVirtualExecuteRowMenuAction(unsigned row, unsigned entry) override;
    // No drag object for the viewer yet: a row is not dragged.
    bool treeGridVirtualRowIsDragged(unsigned row, bool ctrl) override;
    void treeGridVirtualRowHeaderWasResized(int width) override;

    // ---- profiles -------------------------------------------------------------------------
    // Takes the profile of every module shown (187) and saves it to a file the user
    // chooses; a failed save is reported (14) and the last profile path stays.
    void saveProfile();
    // Loads a profile file the user chooses (188) and opens "Apply Profile"; a file that
    // does not load is reported as "Failed to open file." and opens nothing.
    void restoreProfile();
    // The file part of both once the user chose a path; true on success.
    bool saveProfileToFile(const std::string& path);
    bool restoreProfileFromFile(const std::string& path);
    // One row per module shown (level 38, channel -1), in row order.
    void generateHandledDevices(std::vector<vcuMainTreeGrid::cChannel>& list) const;
    // The row-menu copy (tests read it).
    const qv3::cDeviceProperty& getMenuItem() const { return menuItem; }

    // Passes the action unchanged to the owner.
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;

private:
    // Shows a crate (304, 308), module (305) or channel (306) level.
    void showLevel(vcu::vcu_page_type type, unsigned deviceId, unsigned module, unsigned channel);
    // The row of a crate-level or module-level item: named and given its status by the
    // device's answer, the item and its cells addressed to the crate (and module), then
    // defined by the device, with its counters and hardware kind.
    void appendItemRow(qv3::cDevice& device, const qv3::cDeviceProperty& answer,
                       qv3::deviceProperty::property_type type, unsigned deviceId, int module);
    // Menu activation after a level change, then 283 to the owner.
    void updateMenuActivation();
    // The row's current unit for a cell of a current type, else 0.
    qv3::deviceProperty::property_unit_type currentUnitOf(const vcuMainTreeGrid::cChannel& row,
                                                          const qv3::cDeviceProperty& cell) const;
    // The cell refreshed by its device when it carries the refresh mark.
    void refreshCell(vcuMainTreeGrid::cChannel& row, qv3::cDeviceProperty& cell);
    bool checkIsMixedPage() const { return flagLowVoltageRows && flagHighVoltageRows; }
    static qv3::deviceProperty::property_unit_type unitOfOption(unsigned option);

    cVcuGuiMainData& guiData;
    cVcuVirtual& owner;
    vcu::cPageContents pageContents;
    bool flagLowVoltageRows = false;
    bool flagHighVoltageRows = false;
    unsigned numberOfColumns = 6;
    std::vector<vcuMainTreeGrid::cChannel> rows;
    qv3::cDataTreeOptions treeOptions;
    unsigned selectedRow = 4294967295u;
    bool flagApplyingRowHeaderWidth = false;
    qv3::deviceProperty::property_unit_type unitIsetLowVoltage = qv3::deviceProperty::unit_A;
    qv3::deviceProperty::property_unit_type unitImeasLowVoltage = qv3::deviceProperty::unit_A;
    qv3::deviceProperty::property_unit_type unitIsetHighVoltage = qv3::deviceProperty::unit_mA;
    qv3::deviceProperty::property_unit_type unitImeasHighVoltage = qv3::deviceProperty::unit_mA;
    // The cell the in-place editor was opened on (level 0: no editor open).
    vcuSpreadSheetEdit::cEditedCell editedCell;
    // The row menu: the device that fills it, the copy of the row it was built for, the
    // device's entries and the first id of the menu.
    qv3::cDevice* menuDevice = nullptr;
    qv3::cDeviceProperty menuItem;
    bool flagMenuItemValid = false;
    qv3::cVcuDeviceMenu deviceMenu;
    qv3::device::cDeviceMenuOptions deviceMenuOptions;
    unsigned menuFirstId = 0;
};
