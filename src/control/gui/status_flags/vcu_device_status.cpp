// The device status page and its main page.
#include "control/gui/status_flags/vcu_device_status.h"

#include "control/gui/status_flags/vcu_flag_spread_sheet.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace vcuDeviceStatus
{

namespace
{
const char* const defaultTitle = "Status Flags";
}

cMainPage::cMainPage(gtkQvWidget* parent, cVcuGuiMainData& model, cVcuVirtual& ownerCallBack)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0), guiData(model),
      owner(ownerCallBack)
{
    setWidgetLabel("vcuDeviceStatus::cMainPage");
}

cMainPage::~cMainPage() = default;

void cMainPage::createPage()
{
    if (flagGrid != nullptr)
        return;
    auto* sizer = new cQvBoxSizer(3, 1);
    sizer->setRowIsGrowable(0, false);
    setBoxSizer(sizer);
    title = new vcuGenericPageImpl::cText(this, defaultTitle);
    sizer->setManagedWidget(0, title);
    flagGrid = new cVcuFlagSpreadSheet(this, guiData, *this);
    sizer->setManagedWidget(1, flagGrid);
    title->showWidget();
    flagGrid->showWidget();
}

bool cMainPage::executeAction(cVcuAction& action)
{
    if (flagGrid == nullptr)
        return false;
    const bool result = flagGrid->executeAction(action);
    if (title != nullptr) {
        const std::string name = getStatusDeviceName();
        if (title->setLabel(name.empty() ? defaultTitle : name))
            generateLayout();
    }
    return result;
}

std::string cMainPage::getStatusDeviceName() const
{
    return flagGrid != nullptr ? flagGrid->getPageContents().headerText : std::string();
}

bool cMainPage::boxSizerVirtualResizeWidget(int x, int y, int width, int height)
{
    return resizeWidget(x, y, width, height);
}

bool cMainPage::vcuVirtualCallBack(cVcuAction& action)
{
    return owner.vcuVirtualCallBack(action);
}

}  // namespace vcuDeviceStatus

cVcuDeviceStatus::cVcuDeviceStatus(gtkQvWidget* parent, cVcuGuiMainData& model,
                                   cVcuVirtual& ownerCallBack)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0), guiData(model),
      owner(ownerCallBack)
{
    setWidgetLabel("cVcuDeviceStatus");
}

cVcuDeviceStatus::~cVcuDeviceStatus() = default;

void cVcuDeviceStatus::createPage(int border)
{
    if (mainPage != nullptr)
        return;
    auto* sizer = new cQvBoxSizer(1, 2);
    if (border >= 0) {
        sizer->maxRowPadding = static_cast<unsigned>(border);
        sizer->maxColPadding = static_cast<unsigned>(border);
    }
    setBoxSizer(sizer);
    mainPage = new vcuDeviceStatus::cMainPage(this, guiData, *this);
    mainPage->createPage();
    sizer->setManagedWidget(0, mainPage);
    mainPage->showWidget();
}

bool cVcuDeviceStatus::executeAction(cVcuAction& action)
{
    return mainPage != nullptr && mainPage->executeAction(action);
}

std::string cVcuDeviceStatus::getStatusDeviceName() const
{
    return mainPage != nullptr ? mainPage->getStatusDeviceName() : std::string();
}

bool cVcuDeviceStatus::vcuVirtualCallBack(cVcuAction& action)
{
    return owner.vcuVirtualCallBack(action);
}
