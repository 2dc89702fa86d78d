// cVcuFlagSpreadSheet: the status-flag grid: the status, event and control flags and the
// event masks of one crate, module or channel, one cell per bit and eight bits per row,
// coloured by the kind of an active flag; a tree grid that is its own model. Control
// application pages.
#pragma once

#include <vector>

#include "control/gui/pages/vcu_main_tree_grid_channel.h"
#include "control/records/data_tree_options.h"
#include "control/actions/vcu_page_contents.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

class cVcuAction;
class cVcuGuiMainData;

// GUI thread only. Reads the shown item from the device model on demand, refreshes on the
// update tick (a structure change reloads the level, a value change redraws) and sends its
// requests (281 row-header width, 397 explain a flag, 399 and 401 general help) to the
// owner. Rows without a device are separators.
class cVcuFlagSpreadSheet : public wxTreeGridImpl, public wxTreeGridVirtual
{
public:
    cVcuFlagSpreadSheet(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    ~cVcuFlagSpreadSheet() override;

    // The broadcast actions 80, 82, 115, 117, 118, 301, 303, 304 to 306, 308, 317, 319 to
    // 321, 359 and 380; false for other codes.
    bool executeAction(cVcuAction& action);
    // Action 359: true when the removed device was the shown one and the grid was cleared.
    bool deviceWasRemoved(cVcuAction& action);

    // ---- levels ---------------------------------------------------------------------------
    // Each loads the flag groups of its level from the device; false (an empty grid) when
    // there is no device or it delivers no flags.
    bool showChannelFlags(cVcuAction& action);
    bool showModuleFlags(cVcuAction& action);
    bool showCrateFlags(cVcuAction& action);
    bool showOverviewFlags(cVcuAction& action);
    // Drops the rows and the address; with showHelp the owner is asked for the general help.
    void clearAllFlags(bool showHelp);
    // Appends the record's cells as rows of eight (the first row of a group keeps the
    // label); a last, shorter row is padded with reserved bits.
    void pushChannel(vcuMainTreeGrid::cChannel& record);
    void pushEmptyRow();
    // The update tick: reloads on a structure change (or while empty), redraws when values
    // changed.
    void checkForUpdates();
    void showDescription(unsigned column, unsigned row);
    void showFlagDescription();

    // ---- measures -------------------------------------------------------------------------
    unsigned getNbOfBits() const;
    unsigned computeNbOfCols() const;
    unsigned computeNumberOfRowsPerItem(unsigned divisor) const;
    void defineMinimumSize();

    const vcu::cPageContents& getPageContents() const { return pageContents; }
    const std::vector<vcuMainTreeGrid::cChannel>& getRows() const { return rows; }
    unsigned getRowsPerItem() const { return rowsPerItem; }

    // ---- events and the model ---------------------------------------------------------------
    void on_show() override;
    unsigned treeGridVirtualGetNumberOfColumns() const override;
    unsigned treeGridVirtualGetNumberOfRows() const override;
    qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned column) const override;
    qv3::cQvString treeGridVirtualGetRowHeaderLabel(unsigned row) override;
    qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) override;
    bool treeGridVirtualGetDefaultExpanded() const override { return false; }
    bool treeGridVirtualGetGridUsesExpanders() const override { return false; }
    void treeGridVirtualElementSelected(unsigned column, unsigned row, bool clearing) override;
    void treeGridVirtualElementDeselected(unsigned, unsigned, bool) override {}
    void treeGridVirtualRowSelected(unsigned, bool) override {}
    void treeGridVirtualRowDeselected(unsigned, bool) override {}
    void treeGridVirtualElementActivated(unsigned column, unsigned row) override;
    void treeGridVirtualRowHeaderWasResized(int width) override;
    void treeGridVirtualElementClicked(unsigned column, unsigned row) override;
    qv3::cQvString treeGridVirtualGetToolTip(unsigned column, unsigned row) override;
    bool treeGridVirtualGetCellColours(unsigned column, unsigned row, bool selected, unsigned& text,
                                       unsigned& background) override;

private:
    // The common steps of the three level loads.
    bool loadLevel(cVcuAction& action, vcu::vcu_page_type level);
    // Runs the open-page action of the current address on the grid itself.
    void reloadShownLevel();
    bool checkUsesPerChannelCrateFlags() const;
    void sendToOwner(cVcuAction& action);

    cVcuGuiMainData& guiData;
    cVcuVirtual& owner;
    bool flagWidthFromOutside = true;
    unsigned rowsPerItem = 1;
    unsigned numberOfColumns = 8;
    std::vector<vcuMainTreeGrid::cChannel> rows;
    vcu::cPageContents pageContents;
    bool flagFirstShow = true;
    qv3::cDataTreeOptions treeOptions;
};
