// cVcuGenericPage: the frame of every device page: a bar of bitmap buttons beside (or,
// on the hardware browser, above) the page body; which buttons a page type and edition
// create, the buttons built from the device's own menu, the button rules by page type
// and the refresh of the bar on each update tick. Control application pages.
#pragma once

#include <cstdint>

#include "control/gui/vcu_generic_page_impl.h"
#include "control/src/device_flags.h"
#include "control/src/device_menu_entry.h"
#include "control/src/vcu_page_contents.h"
#include "control/src/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/qv_button_bar_gtk.h"

class cVcuAction;
class cVcuGuiMainData;
class cVcuDeviceSettingsDialog;

namespace qv3
{
class cQvMenuEntry;
}

// GUI thread only. The bar and the body are children of the page and go with it.
class cVcuGenericPage : public gtkQvWidget, public cVcuVirtual
{
public:
    // The first id of the buttons built from a device menu; entry k gets first + 10·k and
    // its sub-entries that id + 1 to + 9.
    static constexpr long firstDeviceMenuId = 15029;
    static constexpr unsigned maxDeviceMenuSubEntries = 9;

    cVcuGenericPage(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& callBack,
                    vcu::vcu_page_type pageType, uint32_t uniqueId);
    ~cVcuGenericPage() override;

    void createPage(vcu::vcu_page_type pageType, uint32_t uniqueId);
    // The buttons for the page type: from the device menu when the device gives one, else
    // by the fixed rules (reset: every button hidden, unchecked and enabled first).
    void configureButtons(vcu::vcu_page_type pageType, bool reset);
    // The predefined bitmap of a device-menu button by the entry's property type.
    unsigned getBitmapIndex(int propertyType) const;
    vcu::vcu_page_type getPageType() const;
    uint32_t getGenericPageUniqueId() const;
    const vcu::cPageContents& contents() const;
    bool checkLoggerIsShown() const;
    bool checkConfigurationIsShown() const;
    void computeMinimumSizeRecursively();
    // Offers the connection kind that is not shown: 10132 or 10133.
    void enableConnectButtons();
    void configurationChanged();
    // The update refresh: the buttons again (no reset) when a device counter changed.
    void handleUpdateTimer();
    // The page's context menu (the "Actions" button) for the shown level.
    void generateMenu(qv3::cQvMenuEntry& menu);

    // Actions from the owner: the update refresh and the options, then the body; the
    // buttons follow level changes.
    bool executeAction(cVcuAction& action);
    // Requests from the body go on to the owner.
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;

    void on_display() override;

    cQvGtkBitmapButtonBar* getButtonBar() const { return buttonBar; }
    cVcuGenericPageImpl* getBody() const { return body; }
    const qv3::device::cDeviceMenuEntry& getDeviceMenu() const { return deviceMenu; }

private:
    // The buttons of the first matching group of the page type and edition.
    void pushButtonGroup(vcu::vcu_page_type pageType);
    void pushProfileButton();
    // Device-menu buttons from deviceMenu, reusing the bar's buttons by position.
    void buildDeviceMenuButtons(vcu::vcu_page_type pageType);
    // The fixed rules by page type, then the states common to every page type.
    void applyButtonRules(vcu::vcu_page_type pageType, bool reset,
                          const qv3::device::cDeviceFlags& flags);
    void applyLevelNavigation(vcu::vcu_page_type pageType, const qv3::device::cDeviceFlags& flags);
    void showButton(long id, const char* toolTip);
    void showButton(long id);
    void applyBarVisibility();

    cVcuGuiMainData& guiData;
    cVcuVirtual& callBack;
    cQvGtkBitmapButtonBar* buttonBar = nullptr;
    cVcuGenericPageImpl* body = nullptr;
    unsigned structureCounter = 0;
    unsigned crateValueCounter = 0;
    qv3::device::cDeviceMenuEntry deviceMenu;
    cVcuDeviceSettingsDialog* openSettingsDialog = nullptr;
};
