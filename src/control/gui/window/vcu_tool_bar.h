// cVcuToolBar: the main tool bar of the control application's window: a row of bitmap
// buttons and drop-down menus whose commands go up as bare actions; which buttons exist
// follows the edition, which are shown the GUI options, which are enabled the tab in
// front and the menu-activation entries of the shared model; control application window.
#pragma once

#include "gui/widgets/base_widget/gtk/self_drawn/qv_button_bar_gtk.h"

class cVcuAction;
class cVcuGuiMainData;
class cVcuVirtual;

// GUI thread only. The buttons are children of the bar and go with it.
class cVcuToolBar : public cQvGtkBitmapButtonBar
{
public:
    // Refreshes the enabling of the tab buttons; posted by action 85.
    static constexpr long commandRefresh = 12122;

    cVcuToolBar(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    ~cVcuToolBar() override;

    // The buttons and menus of this edition, then configurationChanged.
    void createToolbar();
    // Which buttons are shown, then updateMenuActivation.
    void configurationChanged();
    // The five item-command buttons from the menu-activation entries.
    void updateMenuActivation();
    // 82, 85 (posts the refresh) and 381: true. Other codes: false.
    bool executeAction(cVcuAction& action);

    void on_commandEvent(long id) override;

private:
    // Each tab button enabled exactly while its tab is not in front.
    void refreshTabButtons();
    void show(long id, bool shown);

    cVcuGuiMainData& guiData;
    cVcuVirtual& owner;
};
