// cVcuGenericPage: the frame of every device page: a bar of bitmap buttons beside (or,
// on the hardware browser, above) the page body; which buttons a page type and edition
// create, the buttons built from the device's own menu, the button rules by page type
// and the refresh of the bar on each update tick. Control application pages.
#pragma once

#include <cstdint>
#include <string>

#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/records/device_flags.h"
#include "control/records/device_menu_entry.h"
#include "control/actions/vcu_action_type.h"
#include "control/actions/vcu_page_contents.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_button_bar_gtk.h"

class cVcuAction;
class cVcuGuiMainData;
class cVcuDeviceSettingsDialog;

namespace qv3
{
class cDeviceProperty;
class cQvMenuEntry;
}  // namespace qv3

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

    // ---- actions, requests and commands (page actions) -----------------------------------
    // A broadcast coming down: handled here (levels, settings, voltages, events), then by
    // the body; the buttons follow level changes.
    bool executeAction(cVcuAction& action);
    // A request of the body: button states, levels and menus here, the rest up.
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;
    // Button, drop-down and context-menu commands.
    void on_commandEvent(long id) override;

    // ---- levels --------------------------------------------------------------------------
    // Shows the level on this page and tells the window: 229, 230, the status and the
    // selection notice go up.
    void showOverview();
    void showCrateDetails(uint32_t crate);
    void showModuleDetails(uint32_t crate, uint32_t module);
    void showChannelDetails(uint32_t crate, uint32_t module, uint32_t channel);
    void moveLevelDown();
    void moveLevelUp();
    void moveLevelToNext();
    void moveLevelToPrevious();

    // ---- device settings, voltages, events ------------------------------------------------
    void showConfiguration(cVcuAction& showSettings);
    void showConfiguration();
    void closeConfiguration();
    void applyConfiguration();
    void confirmVoltageChanges();
    void confirmVoltageChanges(const qv3::cDeviceProperty& item, vcu::vcu_action_type code);
    void clearEvents();
    void removeDevice();
    void showCurrentStatus();
    void severityLevelChanged(unsigned level);

    // ---- menus (page menus) ----------------------------------------------------------------
    // The context menu as a popup at the pointer; a chosen entry runs at once.
    void showMenu();
    // The menu-activation entries of the model from the selected item.
    void updateMenuActivation();

    void on_display() override;

    cQvGtkBitmapButtonBar* getButtonBar() const { return buttonBar; }
    cVcuGenericPageImpl* getBody() const { return body; }
    const qv3::device::cDeviceMenuEntry& getDeviceMenu() const { return deviceMenu; }

private:
    // The body's handling of an action and the follow-up by the code it carries then.
    bool forwardToBody(cVcuAction& action);
    // Steps 1 to 7 of showing a level; the action carries the level's show code and
    // indices.
    void showLevel(cVcuAction& show, uint32_t statusCode, uint32_t noticeCode,
                   uint32_t selectionCode, const std::string& title);
    // Reopens the device settings and the message logger when they were shown.
    void reopenViews(bool settingsShown, bool loggerShown);
    void moveChannel(int step);
    // The stage of on_commandEvent that depends on the view shown.
    void commandForView(long id);
    // An id of a device-menu button or drop-down entry: true when it was one (and ran).
    bool executeDeviceMenuCommand(long id);
    // The owner's device command of a button or menu id for the shown address.
    void sendDeviceCommand(long id);
    bool sendUp(cVcuAction& action);
    bool sendUp(uint32_t code);
    // The page inside the open device settings dialog; null without one.
    cVcuGenericPage* settingsDialogPage() const;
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
    // A rebuild skipped while a popup menu or dialog was open; the next tick runs it.
    bool flagRebuildPending = false;
};
