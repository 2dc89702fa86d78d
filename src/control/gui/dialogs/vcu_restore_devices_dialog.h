// cVcuRestoreDevicesDialog: the modal "Reconnect" dialog of the start-up: the previously
// connected devices with a check box each and the two start-up options; control
// application dialogs.
#pragma once

#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/dialogs/gtk_generic_dialog.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_check_box.h"
#include "gui/widgets/base_widget/gtk/dialogs/qv_dialog_main.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

class cVcuGuiMainData;

namespace vcuRestoreDevicesDialog
{

constexpr long commandCancel = 10112;
constexpr long commandOk = 10113;
constexpr long commandReconnectAutomatically = 10114;
constexpr long commandNeverReconnect = 10115;

// The list of previously connected devices of the model, one row each; keeps no copy.
class cVcuRestoreGrid : public wxTreeGridImpl, public wxTreeGridVirtual
{
public:
    cVcuRestoreGrid(gtkQvWidget* parent, cVcuGuiMainData& guiData);
    ~cVcuRestoreGrid() override;

    unsigned treeGridVirtualGetNumberOfColumns() const override { return 3; }
    unsigned treeGridVirtualGetNumberOfRows() const override;
    qv3::cQvString treeGridVirtualGetColHeaderLabel(unsigned column) const override;
    qv3::cQvString treeGridVirtualGetRowHeaderLabel(unsigned) override { return {}; }
    // Name and connection text (shown without the SNMP community).
    qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) override;
    bool treeGridVirtualGetBooleanValue(unsigned column, unsigned row) override;
    treeGridVirtual::data_type treeGridVirtualGetColType(unsigned column) const override;
    bool treeGridVirtualIsEditable(unsigned column, unsigned row) override;
    // Inverts the device's restore flag at once (Cancel does not undo it).
    void treeGridVirtualToggleBooleanValue(unsigned column, unsigned row) override;
    bool treeGridVirtualGetDefaultExpanded() const override { return false; }
    bool treeGridVirtualGetGridUsesExpanders() const override { return false; }
    void treeGridVirtualElementSelected(unsigned, unsigned, bool) override {}
    void treeGridVirtualElementDeselected(unsigned, unsigned, bool) override {}
    void treeGridVirtualRowSelected(unsigned, bool) override {}
    void treeGridVirtualRowDeselected(unsigned, bool) override {}

private:
    cVcuGuiMainData& guiData;
};

// The two start-up options; at most one can be checked.
class cVcuRestoreFlags : public gtkQvWidget
{
public:
    explicit cVcuRestoreFlags(gtkQvWidget* parent);
    void on_commandEvent(long id) override;
    void on_display() override;
    // Stores both options into the model when either changed (and marks the settings
    // changed); the never-reconnect box's state.
    bool getFlags(cVcuGuiMainData& guiData) const;
    gtkQvCheckBox* reconnectBox() const { return reconnectAutomatically; }
    gtkQvCheckBox* neverBox() const { return neverReconnect; }

private:
    gtkQvCheckBox* reconnectAutomatically = nullptr;
    gtkQvCheckBox* neverReconnect = nullptr;
};

// The body. "Ok" stores the options and asks the owner to reconnect (266); "Cancel" stores
// the options; Escape closes without either.
class cVcuRestore : public cQvDialogMain
{
public:
    cVcuRestore(gtkGenericDialog* dialog, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    void on_commandEvent(long id) override;
    cVcuRestoreGrid* getGrid() const { return grid; }
    cVcuRestoreFlags* getFlagsWidget() const { return flags; }
    cQvGtkTextWidget* getHeading() const { return heading; }

private:
    cVcuGuiMainData& guiData;
    cVcuVirtual& owner;
    cQvGtkTextWidget* heading = nullptr;
    cVcuRestoreGrid* grid = nullptr;
    cVcuRestoreFlags* flags = nullptr;
};

}  // namespace vcuRestoreDevicesDialog

// Built by createDialog, run once by the caller with showGenericDialogModal.
class cVcuRestoreDevicesDialog : public gtkGenericDialog
{
public:
    explicit cVcuRestoreDevicesDialog(gtkQvWidget* parent) : gtkGenericDialog(parent) {}
    void createDialog(cVcuGuiMainData& guiData, cVcuVirtual& owner);
    vcuRestoreDevicesDialog::cVcuRestore* getContents() const;
};
