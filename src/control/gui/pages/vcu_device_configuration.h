// cVcuDeviceConfiguration: the device settings grid: the settings and values of one crate,
// module or channel in collapsible groups, edits turned into write requests, and the flag
// view of one event mask inside the event-mask dialog. Control application pages.
#pragma once

#include <cstdint>
#include <vector>

#include "control/records/data_tree_options.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_page_contents.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

class cVcuAction;
class cVcuGuiMainData;

namespace qv3
{
class cDevice;
class cVcuEditFlagsDialog;
}  // namespace qv3

// GUI thread only. The shown device is found by the page address's device id at every
// use; the grid keeps no pointer to it. Rows keep the device's values until the device
// reports new ones; edits only send write requests to the owner.
class cVcuDeviceConfiguration : public wxTreeGridImpl, public wxTreeGridVirtual, public cVcuVirtual
{
public:
    cVcuDeviceConfiguration(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    ~cVcuDeviceConfiguration() override;

    // Broadcast actions (80, 115, 118, 301, 304 to 306, 308, 313 to 316, 359); false for
    // the others.
    bool executeAction(cVcuAction& action);
    bool showOverview();
    bool showCrate(cVcuAction& action);
    bool showSlot(cVcuAction& action);
    bool showChannel(cVcuAction& action);
    void checkForUpdates();
    void generateExpanders();
    void clearDeviceConfig();

    // ---- editing and the flag view -------------------------------------------------------
    // The write code for the shown level: 222 in the editions that write to the item's
    // own address, else 223, 226, 228 or 222 by page type, 0 for others.
    uint32_t getDeviceUpdateType() const;
    bool editMask(qv3::cDevice& device, const qv3::cDeviceProperty& request);
    // Fills the grid with the bits of the mask (reversed); true when the device gave a list.
    bool showFlags(qv3::cDevice& device, const qv3::cDeviceProperty& request);
    // Sets every row's enabled flag; redraws when a row's state changed.
    void enableAllProperties();
    void disableSimilarProperties(const qv3::cDeviceProperty& property);

    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;

    // ---- model --------------------------------------------------------------------------
    unsigned treeGridVirtualGetNumberOfColumns() const override { return 2; }
    unsigned treeGridVirtualGetNumberOfRows() const override
    {
        return static_cast<unsigned>(rows.size());
    }
    qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned column) const override;
    qv3::cQvString treeGridVirtualGetRowHeaderLabel(unsigned) override { return {}; }
    qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) override;
    bool treeGridVirtualGetBooleanValue(unsigned column, unsigned row) override;
    bool treeGridVirtualGetDefaultExpanded() const override { return false; }
    bool treeGridVirtualGetGridUsesExpanders() const override { return flagUsesExpanders; }
    void treeGridVirtualElementSelected(unsigned, unsigned, bool) override {}
    void treeGridVirtualElementDeselected(unsigned, unsigned, bool) override {}
    void treeGridVirtualRowSelected(unsigned, bool) override {}
    void treeGridVirtualRowDeselected(unsigned, bool) override {}
    void treeGridVirtualElementActivated(unsigned, unsigned) override {}
    qv3::cQvString treeGridVirtualGetToolTip(unsigned, unsigned) override { return {}; }
    void treeGridVirtualContextMenu(unsigned, unsigned, unsigned) override {}
    treeGridVirtual::data_type treeGridVirtualGetColType(unsigned column) const override;
    treeGridVirtual::data_type treeGridVirtualGetCellDataType(unsigned column,
                                                              unsigned row) override;
    bool treeGridVirtualIsEnabled(unsigned column, unsigned row) override;
    bool treeGridVirtualIsEditable(unsigned column, unsigned row) override;
    qv3::cQvString treeGridVirtualGetValueForColWidthComputation(unsigned column) override;
    void treeGridVirtualToggleBooleanValue(unsigned column, unsigned row) override;
    void treeGridVirtualSetStringValue(unsigned column, unsigned row,
                                       const qv3::cQvString& value) override;
    int64_t treeGridVirtualGetIntegerValue(unsigned column, unsigned row) override;
    void treeGridVirtualSetIntegerValue(unsigned column, unsigned row, int64_t value) override;
    void treeGridVirtualGetEnumValues(unsigned column, unsigned row,
                                      std::vector<qv3::cQvString>& texts,
                                      std::vector<bool>& enabled) override;
    bool treeGridVirtualEditValueString(unsigned column, unsigned row,
                                        qv3::cQvString& text) override;

    // ---- queries ------------------------------------------------------------------------
    const vcu::cPageContents& getPageContents() const { return pageContents; }
    const std::vector<qv3::cDeviceProperty>& getRows() const { return rows; }
    const qv3::cDataTreeOptions& getTreeOptions() const { return treeOptions; }
    qv3::cVcuEditFlagsDialog* getOpenMaskDialog() const { return openMaskDialog; }
    // The device shown, found by its id; null when nothing is shown or it has gone.
    qv3::cDevice* findShownDevice() const;

private:
    void resetPageAddress();
    bool loadLevel(vcu::vcu_page_type type, cVcuAction& action);
    bool checkRowExists(unsigned row) const { return row < rows.size(); }
    void refreshRow(qv3::cDeviceProperty& row);
    void sendWrite(const qv3::cDeviceProperty& property);

    cVcuGuiMainData& guiMainData;
    cVcuVirtual& owner;
    std::vector<qv3::cDeviceProperty> rows;
    qv3::cDataTreeOptions treeOptions;
    vcu::cPageContents pageContents;
    bool flagDeviceShown = false;
    uint32_t structureCounter = 0;
    uint32_t valueCounter = 0;
    bool flagUsesExpanders = false;
    qv3::cVcuEditFlagsDialog* openMaskDialog = nullptr;
};
