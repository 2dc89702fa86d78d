// cVcuConfigurePage and cVcuConfigureTreeGrid: the "Configuration" tab in which the user
// edits the GUI options: a property grid bound to its own copy of the options and a
// vertical bar that accepts, cancels, resets to defaults and moves channel-list columns;
// control application window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "control/model/vcu_gui_flags.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_button_bar_gtk.h"
#include "gui/widgets/tree_grid/tree_grid_properties.h"
#include "gui/widgets/tree_grid/tree_grid_properties_configuration.h"

class cVcuAction;
class cVcuGuiMainData;
class wxTreeGridPropertyEntry;

// The grid of the preferences page: every editable row is bound to the grid's own copy of
// the options, so nothing reaches the shared model before getMainData. GUI thread only.
class cVcuConfigureTreeGrid : public wxTreeGridProperties, public wxTreeGridPropertiesVirtual
{
public:
    static constexpr unsigned columnRowCount = 21;

    cVcuConfigureTreeGrid(gtkQvWidget* parent, wxTreeGridPropertiesConfiguration& settings,
                          const vcuGuiMainData::cFlags& flags, cVcuVirtual& page);
    ~cVcuConfigureTreeGrid() override;

    void createGrid();
    // The grid's options into the model: interval clamped, the settings marked changed,
    // the two KX3/KX4 options handed to the live-data owner.
    void getMainData(cVcuGuiMainData& data);
    void setMainData(const vcuGuiMainData::cFlags& flags);
    void setToDefaults();
    void initSpreadsheetColumnLabels();
    // The two reconnect rows grey each other out.
    void enableOrDisableProperties();
    void moveItemUp();
    void moveItemDown();

    void treeGridVirtualElementSelected(unsigned column, unsigned row, bool clearing) override;
    void treeGridVirtualElementDeselected(unsigned column, unsigned row, bool clearing) override;
    void treeGridVirtualRowSelected(unsigned row, bool clearing) override;
    void treeGridVirtualRowDeselected(unsigned row, bool clearing) override;
    void treeGridPropertiesVirtualElementActivated(const std::string&) override {}
    void treeGridPropertiesVirtualContextMenu(std::string) override {}
    void treeGridPropertiesVirtualValueHasChanged() override;

    // The grid's copy and the recorded rows (tests read them).
    const vcuGuiMainData::cFlags& getFlags() const { return flags; }
    unsigned getAutomaticReconnectRow() const { return automaticReconnectRow; }
    unsigned getNeverReconnectRow() const { return neverReconnectRow; }
    unsigned getFirstColumnRow() const { return firstColumnRow; }
    unsigned getColumnRowEnd() const { return columnRowEnd; }
    unsigned getSelectedRow() const { return selectedRow; }
    // The names of the rows in order (group rows included).
    std::vector<std::string> getRowNames() const;

private:
    // Counts a row added to the grid.
    wxTreeGridPropertyEntry* counted(wxTreeGridPropertyEntry* entry);
    bool checkIsColumnRow(unsigned row) const;
    // Exchanges column positions p and q and selects the row of q.
    void exchangeColumns(unsigned p, unsigned q);
    void refresh();
    void sendRowState();

    vcuGuiMainData::cFlags flags;
    cVcuVirtual& page;
    std::string versionText;
    std::string configFileText;
    std::vector<std::string> guiStyles;
    std::vector<std::string> lowVoltageUnits;
    std::vector<std::string> highVoltageUnits;
    unsigned automaticReconnectRow = 0;
    unsigned neverReconnectRow = 0;
    unsigned firstColumnRow = 0;
    unsigned columnRowEnd = 0;
    unsigned selectedRow = 0;
    unsigned rowCount = 0;
    std::vector<wxTreeGridPropertyEntry*> rows;
};

// GUI thread only. Created once by the notebook, refreshed with action 87 each time its
// tab is shown again; accepting or cancelling closes the tab and keeps the page.
class cVcuConfigurePage : public gtkQvWidget, public cVcuVirtual
{
public:
    // Opens the "Access Password" dialog.
    static constexpr long commandAccessPassword = 10016;

    cVcuConfigurePage(gtkQvWidget* notebook, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    ~cVcuConfigurePage() override;

    void enableButtons(bool on);
    // 87: the grid reloads the model's options; true. Other codes: false.
    bool executeAction(cVcuAction& action);
    // The grid's notices 7 and 28; other actions go to the owner.
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;

    void on_display() override;
    void on_commandEvent(long id) override;

    cQvGtkBitmapButtonBar* getButtonBar() const { return buttonBar; }
    cVcuConfigureTreeGrid* getGrid() const { return grid; }

private:
    void closingSteps();

    cVcuGuiMainData& guiData;
    cVcuVirtual& owner;
    wxTreeGridPropertiesConfiguration gridSettings;
    cQvGtkBitmapButtonBar* buttonBar = nullptr;
    cVcuConfigureTreeGrid* grid = nullptr;
    bool flagAcceptEnabled = false;
};
