// cVcuConnectDialog: the modal "Connect" dialog that shows the connections page (a device
// page of type 3) instead of a notebook tab; closing it interrupts a running search.
// Control application pages.
#pragma once

#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/dialogs/gtk_generic_dialog.h"
#include "gui/widgets/base_widget/gtk/dialogs/qv_dialog_main.h"

class cVcuAction;
class cVcuGenericPage;
class cVcuGuiMainData;

namespace vcuConnectDialog
{

// The body: one device page of type 3, index 0, at least 500 by 350 pixels. Action 282
// closes the dialog (after on_close); every other request goes to the owner unchanged.
// GUI thread only.
class cVcuConnect : public cQvDialogMain, public cVcuVirtual
{
public:
    cVcuConnect(gtkQvWidget* dialogWindow, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    ~cVcuConnect() override;

    void on_commandEvent(long) override {}
    // Hands 365 to the page (its connection body interrupts its search); always true.
    bool on_close() override;
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;

    cVcuGenericPage* getPage() const { return page; }

private:
    cVcuVirtual& owner;
    cVcuGenericPage* page = nullptr;
};

}  // namespace vcuConnectDialog

// GUI thread only. The caller builds the window, calls createDialog and runs it modally.
class cVcuConnectDialog : public gtkGenericDialog
{
public:
    explicit cVcuConnectDialog(gtkQvWidget* parent);
    ~cVcuConnectDialog() override;

    void createDialog(cVcuGuiMainData& guiData, cVcuVirtual& owner);
    vcuConnectDialog::cVcuConnect* getConnectBody() const { return body; }

private:
    vcuConnectDialog::cVcuConnect* body = nullptr;
};
