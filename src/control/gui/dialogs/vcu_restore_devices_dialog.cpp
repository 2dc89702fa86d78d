// The "Reconnect" dialog: the device grid, the start-up options and the answers.
#include "control/gui/dialogs/vcu_restore_devices_dialog.h"

#include <algorithm>

#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace vcuRestoreDevicesDialog
{

// ---- the grid --------------------------------------------------------------------------------

cVcuRestoreGrid::cVcuRestoreGrid(gtkQvWidget* parent, cVcuGuiMainData& data)
    : wxTreeGridImpl(parent, *this, 0, 0, 100, 100), guiData(data)
{
    setWidgetLabel("cVcuRestoreGrid");
    rowHeaderShown = false;
    dataChanged(false, true);
}

cVcuRestoreGrid::~cVcuRestoreGrid() = default;

unsigned cVcuRestoreGrid::treeGridVirtualGetNumberOfRows() const
{
    return static_cast<unsigned>(guiData.restoreDevices.size());
}

qv3::cQvString cVcuRestoreGrid::treeGridVirtualGetColHeaderLabel(unsigned column) const
{
    switch (column) {
    case 0:
        return qv3::cQvString(" ");
    case 1:
        return qv3::cQvString("Device");
    case 2:
        return qv3::cQvString("Connection");
    default:
        return {};
    }
}

qv3::cQvString cVcuRestoreGrid::treeGridVirtualGetValue(unsigned column, unsigned row)
{
    if (row >= guiData.restoreDevices.size())
        return {};
    const qv3::vcuMainData::cRestoreDevice& device = guiData.restoreDevices[row];
    if (column == 1)
        return qv3::cQvString(device.deviceName);
    if (column == 2)
        return qv3::cQvString(device.getConnectionAsShownString());
    return {};
}

bool cVcuRestoreGrid::treeGridVirtualGetBooleanValue(unsigned column, unsigned row)
{
    return column == 0 && row < guiData.restoreDevices.size() &&
           guiData.restoreDevices[row].flagRestore;
}

treeGridVirtual::data_type cVcuRestoreGrid::treeGridVirtualGetColType(unsigned column) const
{
    return column == 0 ? treeGridVirtual::data_bool : treeGridVirtual::data_text;
}

bool cVcuRestoreGrid::treeGridVirtualIsEditable(unsigned column, unsigned)
{
    return column == 0;
}

void cVcuRestoreGrid::treeGridVirtualToggleBooleanValue(unsigned column, unsigned row)
{
    if (column != 0 || row >= guiData.restoreDevices.size())
        return;
    bool& flag = guiData.restoreDevices[row].flagRestore;
    flag = !flag;
    redraw(true, false);
}

// ---- the options -----------------------------------------------------------------------------

cVcuRestoreFlags::cVcuRestoreFlags(gtkQvWidget* parent)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, static_cast<qvSystemSettings::border_style>(0), 0)
{
    setWidgetLabel("cVcuRestoreFlags");
    reconnectAutomatically =
        new gtkQvCheckBox(this, qv3::cQvString("Automatically reconnect on startup."), false,
                          commandReconnectAutomatically);
    neverReconnect = new gtkQvCheckBox(this, qv3::cQvString("Never reconnect on startup."), false,
                                       commandNeverReconnect);
    auto* sizer = new cQvBoxSizer(2, 1);
    sizer->maxRowPadding = 2;
    sizer->maxColPadding = 2;
    sizer->setGrowableDefaults(false, true);
    setBoxSizer(sizer);
    sizer->addManagedWidget(reconnectAutomatically);
    sizer->addManagedWidget(neverReconnect);
    reconnectAutomatically->showWidget();
    neverReconnect->showWidget();
    int width = 0;
    int height = 0;
    sizer->computeMinimumSize(width, height, false);
    setWidgetMinimumSize(width, height);
}

void cVcuRestoreFlags::on_commandEvent(long id)
{
    if (id != commandReconnectAutomatically && id != commandNeverReconnect)
        return;
    // The boxes keep their own state; only one may be checked at a time.
    reconnectAutomatically->enableWidget(true);
    neverReconnect->enableWidget(true);
    if (reconnectAutomatically->isChecked())
        neverReconnect->enableWidget(false);
    else if (neverReconnect->isChecked())
        reconnectAutomatically->enableWidget(false);
}

void cVcuRestoreFlags::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
}

bool cVcuRestoreFlags::getFlags(cVcuGuiMainData& guiData) const
{
    const bool automatic = reconnectAutomatically->isChecked();
    const bool never = neverReconnect->isChecked();
    if (automatic != guiData.flagReconnectAutomatically || never != guiData.flagNeverReconnect) {
        guiData.flagReconnectAutomatically = automatic;
        guiData.flagNeverReconnect = never;
        guiData.flagConfigurationChanged = true;
    }
    return never;
}

// ---- the body --------------------------------------------------------------------------------

cVcuRestore::cVcuRestore(gtkGenericDialog* dialog, cVcuGuiMainData& data, cVcuVirtual& receiver)
    : cQvDialogMain(dialog), guiData(data), owner(receiver)
{
    setWidgetLabel("cVcuRestore");
    auto* sizer = new cQvBoxSizer(4, 1);
    sizer->maxRowPadding = 2;
    sizer->maxColPadding = 2;
    sizer->setOffset(10, 10, 10, 10);
    sizer->setGrowableDefaults(false, true);
    setBoxSizer(sizer);
    heading =
        new cQvGtkTextWidget(this, "The connection to the following devices can be restored:");
    grid = new cVcuRestoreGrid(this, guiData);
    flags = new cVcuRestoreFlags(this);
    buttonBar = new buttonBarType(this, true, true);
    buttonBar->pushButton("Cancel", commandCancel);
    buttonBar->pushButton("Ok", commandOk);
    defaultButtonId = commandOk;
    for (gtkQvWidget* item : std::initializer_list<gtkQvWidget*>{heading, grid, flags, buttonBar}) {
        sizer->addManagedWidget(item);
        item->showWidget();
    }
    sizer->setRowIsGrowable(1, true);
    if (guiData.flagUsedInTmcDataLogger)
        flags->hideWidget();
    int width = 0;
    int height = 0;
    sizer->computeMinimumSize(width, height, false);
    setWidgetMinimumSize(std::max(width, 300), std::max(height + 5 * 4, 250));
}

void cVcuRestore::on_commandEvent(long id)
{
    if (id != commandCancel && id != commandOk)
        return;
    static_cast<void>(flags->getFlags(guiData));  // stored into the model
    if (id == commandOk)
        static_cast<void>(owner.vcuVirtualCallBack(266u));  // the controller reconnects
    closeDialog();
}

}  // namespace vcuRestoreDevicesDialog

void cVcuRestoreDevicesDialog::createDialog(cVcuGuiMainData& guiData, cVcuVirtual& owner)
{
    setContents("Reconnect", new vcuRestoreDevicesDialog::cVcuRestore(this, guiData, owner));
}

vcuRestoreDevicesDialog::cVcuRestore* cVcuRestoreDevicesDialog::getContents() const
{
    return dynamic_cast<vcuRestoreDevicesDialog::cVcuRestore*>(getBody());
}
