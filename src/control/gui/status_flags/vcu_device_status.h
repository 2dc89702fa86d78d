// cVcuDeviceStatus: a page of the shown item's status flags: a title line above the
// status-flag grid. Control application pages.
#pragma once

#include <string>

#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

class cVcuAction;
class cVcuFlagSpreadSheet;
class cVcuGuiMainData;

namespace vcuGenericPageImpl
{
class cText;
}

namespace vcuDeviceStatus
{

// The title and the flag grid. Requests of the grid go to the owner. GUI thread only.
class cMainPage : public gtkQvWidget, public cVcuVirtual
{
public:
    cMainPage(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    ~cMainPage() override;

    // Title "Status Flags" in a row that does not grow, the flag grid below it.
    void createPage();
    // The flag grid's answer; false without a grid. The title follows the shown item's
    // device prefix ("Status Flags" while there is none).
    bool executeAction(cVcuAction& action);
    // The shown item's device prefix; "" without a grid.
    std::string getStatusDeviceName() const;

    bool boxSizerVirtualResizeWidget(int x, int y, int width, int height) override;
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;

    vcuGenericPageImpl::cText* getTitle() const { return title; }
    cVcuFlagSpreadSheet* getFlagGrid() const { return flagGrid; }

private:
    cVcuGuiMainData& guiData;
    cVcuVirtual& owner;
    vcuGenericPageImpl::cText* title = nullptr;
    cVcuFlagSpreadSheet* flagGrid = nullptr;
};

}  // namespace vcuDeviceStatus

// GUI thread only. The device pages show the status flags through their own flag grid;
// this page holds the same grid with a title of its own.
class cVcuDeviceStatus : public gtkQvWidget, public cVcuVirtual
{
public:
    cVcuDeviceStatus(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    ~cVcuDeviceStatus() override;

    // One row of two cells; a border that is not negative is the spacing in pixels.
    void createPage(int border);
    // The main page's answer; false before createPage.
    bool executeAction(cVcuAction& action);
    std::string getStatusDeviceName() const;

    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;

    vcuDeviceStatus::cMainPage* getMainPage() const { return mainPage; }

private:
    cVcuGuiMainData& guiData;
    cVcuVirtual& owner;
    vcuDeviceStatus::cMainPage* mainPage = nullptr;
};
