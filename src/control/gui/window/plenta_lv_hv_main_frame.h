// cPlentaLvHvMainFrame: the frame body that fills the control application's window: the
// sidebar and the body panel laid out together, routing of broadcast actions to the parts
// that must see them, the saved window size, the live-curve count of each update tick and
// the shut-down sequence; control application window.
#pragma once

#include "control/actions/vcu_page_contents.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/sidebar/sidebar_widget_configuration.h"
#include "gui/widgets/sidebar/sidebar_widget_virtual.h"

class cVcuAction;
class cVcuGuiMainData;
class cVcuGenericPage;
class cVcuMainSpreadSheet;
class cVcuTabs;
class cVcuTextStatusFlags;
class cVcuToolBar;
class wxSidebarWidget;

// GUI thread only. The body panel holds the text status line above the notebook of tabs;
// the tool bar stands above the body panel. The hardware browser page and the curves page
// come with their own pages: their receivers are skipped as missing ones are.
class cPlentaLvHvMainFrame : public gtkQvWidget, public cVcuVirtual, public wxSidebarWidgetVirtual
{
public:
    static constexpr long commandViewerPlotWindows = 23877;

    // Builds the contents (createMainFrame) as a child of the top-level window.
    cPlentaLvHvMainFrame(gtkQvWidget* parent, cVcuGuiMainData& guiData);
    ~cPlentaLvHvMainFrame() override;

    // Loads the configuration, then creates the sidebar and the body panel.
    void createMainFrame();
    void createSidebar();
    // The broadcast routing; true for every code but 112.
    bool executeAction(cVcuAction& action);
    // The exit request 37: to the owner, or (without one) the shut-down here, the parent
    // closed and the main loop ended. False for other codes.
    bool processCallBack(cVcuAction& action);
    // The shut-down sequence after an accepted close: saving when dirty, devices leave the
    // GUI, started flag cleared, 80 broadcast, devices removed, worker closed, devices
    // deleted.
    virtual void closing(int width, int height);
    void handleStartupImpl();
    // The live-curve count of each update tick (actions 301 and 302).
    void handleUpdateTimer();
    void handleCurrentPageChanges();
    void layout();
    void layout(int width, int height);
    // The start size: the saved size, -1 as 800 by 600, at least 400 by 300, at most the
    // desktop.
    void getTopWidgetSize(int& width, int& height);
    // Records a size above 100 by 100 as the saved size (dirty when it changed after a
    // configuration load).
    void saveTopWidgetSize(int width, int height);
    void configurationChanged();

    void on_size(int width, int height) override;
    void on_commandEvent(long id) override;

    void sidebarWidgetVirtualIndicatorEntered() override {}
    void sidebarWidgetVirtualIndicatorMoved() override {}
    void sidebarWidgetVirtualIndicatorClicked() override {}
    void sidebarWidgetVirtualIndicatorClicked(unsigned /*index*/) override {}
    void sidebarWidgetVirtualResized() override;
    void sidebarWidgetVirtualResizing() override;
    void sidebarWidgetVirtualCloseButtonHit() override;
    void sidebarWidgetVirtualPermanentButtonHit() override;
    void sidebarWidgetVirtualStyleChanged() override;
    void sidebarWidgetVirtualTemporaryButtonHit() override;
    void sidebarWidgetVirtualPageChanged() override;
    void sidebarWidgetVirtualSidebarShown(bool /*shown*/) override {}

    cVcuGuiMainData& guiMainData() { return *guiData; }
    // The notebook, its channel-list page and that page's spreadsheet, the tool bar (tests
    // read them).
    cVcuTabs* getNotebook() const { return notebook; }
    cVcuGenericPage* getChannelListPage() const;
    // The "Hardware Browser" page of the sidebar.
    cVcuGenericPage* getHardwareBrowser() const { return hardwareBrowser; }
    cVcuMainSpreadSheet* getChannelSpreadSheet() const;
    cVcuToolBar* getToolBar() const { return toolBar; }
    cVcuTextStatusFlags* getStatusFlags() const { return statusFlags; }

    cVcuVirtual* owner = nullptr;  // the top-level window; set after construction

protected:
    // The notebook's share of a broadcast.
    void toNotebook(cVcuAction& action);
    // The hardware browser's share of a broadcast.
    void toHardwareBrowser(cVcuAction& action);
    // The status line's share of a broadcast.
    void toStatusFlags(cVcuAction& action);
    // Action 302: the crate's details and the channel list.
    void selectCrate(cVcuAction& action);
    // Action 130: empties the ring buffers of the first live file.
    void clearLiveData();

    cVcuGuiMainData* guiData;
    wxSidebarWidget* sidebar = nullptr;
    wxSidebarWidgetConfiguration sidebarConfiguration;
    cVcuGenericPage* hardwareBrowser = nullptr;
    gtkQvWidget* bodyPanel = nullptr;
    bool flagCurvesPending = false;
    unsigned lastLiveCurveCount = 0;
    cVcuTabs* notebook = nullptr;
    cVcuToolBar* toolBar = nullptr;
    cVcuTextStatusFlags* statusFlags = nullptr;
    vcu::cPageContents currentPage;
};
