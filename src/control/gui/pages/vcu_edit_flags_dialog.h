// qv3::cVcuEditFlagsDialog: the modal event-mask dialog: the bits of one module or
// channel event mask as check boxes in a settings grid (its flag view), each written the
// moment it is clicked. Control application pages.
#pragma once

#include <string>

#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/dialogs/gtk_generic_dialog.h"
#include "gui/widgets/base_widget/gtk/dialogs/qv_dialog_main.h"

class cVcuAction;
class cVcuDeviceConfiguration;
class cVcuGuiMainData;

namespace qv3
{

class cDevice;
class cDeviceProperty;

namespace editFlagsDialog
{

// The dialog body: the grid and a "Close" button. Write requests of the grid go to the
// owner (the opening grid). GUI thread only.
class cContents : public cQvDialogMain, public cVcuVirtual
{
public:
    static constexpr long commandClose = 10113;

    cContents(gtkQvWidget* dialogWindow, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    ~cContents() override;

    bool showFlags(cDevice& device, const cDeviceProperty& request);
    bool executeAction(cVcuAction& action);
    void on_commandEvent(long id) override;
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;

    cVcuDeviceConfiguration* getGrid() const { return grid; }

private:
    cVcuVirtual& owner;
    cVcuDeviceConfiguration* grid = nullptr;
};

}  // namespace editFlagsDialog

// GUI thread only. The device is used while the dialog is built; later ticks find it by
// its id.
class cVcuEditFlagsDialog : public gtkGenericDialog
{
public:
    cVcuEditFlagsDialog(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner,
                        cDevice& device, const cDeviceProperty& request);
    ~cVcuEditFlagsDialog() override;

    // The title by the request's property type: 56 module mask, 57 module channel mask,
    // any other the channel mask.
    static std::string getWindowTitle(const cDeviceProperty& request);
    bool showFlags(cDevice& device, const cDeviceProperty& request);
    // The body while the window holds it; null otherwise.
    editFlagsDialog::cContents* getContents() const;

private:
    editFlagsDialog::cContents* contents = nullptr;
};

}  // namespace qv3
