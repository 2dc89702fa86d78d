// The frame body of the control application's window.
#include "control/gui/window/plenta_lv_hv_main_frame.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "base/threads/qv_scoped_lock.h"
#include "control/gui/status_flags/vcu_flag_pages.h"
#include "control/gui/logging/vcu_logging_pages.h"
#include "control/gui/pages/vcu_generic_page.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/gui/pages/vcu_main_spread_sheet.h"
#include "control/gui/window/vcu_tabs.h"
#include "control/gui/window/vcu_tool_bar.h"
#include "control/gui/status_flags/vcu_text_status_flags.h"
#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/sidebar/sidebar_main_widget_sizer.h"
#include "gui/widgets/sidebar/sidebar_widget.h"

cPlentaLvHvMainFrame::cPlentaLvHvMainFrame(gtkQvWidget* parent, cVcuGuiMainData& data)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0), guiData(&data)
{
    setWidgetLabel("cPlentaLvHvMainFrame");
    createMainFrame();
}

cPlentaLvHvMainFrame::~cPlentaLvHvMainFrame()
{
    // The children call back into this object while they go: take them down while the
    // frame body is still whole.
    destroyWidget();
    sidebar = nullptr;
    hardwareBrowser = nullptr;
    notebook = nullptr;
    toolBar = nullptr;
    statusFlags = nullptr;
    bodyPanel = nullptr;
}

void cPlentaLvHvMainFrame::createMainFrame()
{
    sidebar = nullptr;
    hardwareBrowser = nullptr;
    bodyPanel = nullptr;
    notebook = nullptr;
    toolBar = nullptr;
    statusFlags = nullptr;
    flagCurvesPending = false;
    lastLiveCurveCount = 0;
    currentPage.clear();
    static_cast<void>(guiData->loadFromConfig(getApplicationRoot()));
    vcuFlagPages::registerChildFactories();
    vcuLoggingPages::registerChildFactories();
    createSidebar();
    bodyPanel =
        new gtkQvWidget(this, 0, 0, 1, 1, 0, static_cast<qvSystemSettings::border_style>(1), 0);
    bodyPanel->setWidgetLabel("bodyPanel");
    notebook = new cVcuTabs(bodyPanel, *guiData, *this);
    toolBar = new cVcuToolBar(this, *guiData, *this);
    toolBar->createToolbar();
    statusFlags = new cVcuTextStatusFlags(bodyPanel, *guiData, *this, "No connection", "");
    // The status line above the notebook; the notebook takes the extra height.
    auto* sizer = new cQvBoxSizer(2, 1);
    sizer->setRowIsGrowable(0, false);
    sizer->maxRowPadding = 5;
    sizer->maxColPadding = 5;
    sizer->setManagedWidget(0, statusFlags);
    sizer->setManagedWidget(1, notebook);
    bodyPanel->setBoxSizer(sizer);
    bodyPanel->delayedLayoutTime = 10;
    bodyPanel->setFlagDelayLayout(true);
    notebook->createTabsForSingleDeviceKX4();
    bodyPanel->generateLayout();
}

cVcuGenericPage* cPlentaLvHvMainFrame::getChannelListPage() const
{
    return notebook != nullptr ? notebook->getChannelListPage() : nullptr;
}

cVcuMainSpreadSheet* cPlentaLvHvMainFrame::getChannelSpreadSheet() const
{
    cVcuGenericPage* page = getChannelListPage();
    if (page == nullptr || page->getBody() == nullptr)
        return nullptr;
    return page->getBody()->getChannelList();
}

void cPlentaLvHvMainFrame::createSidebar()
{
    sidebarConfiguration.sidebarStyle = sidebarWidgetConfiguration::style_permanent_left;
    sidebarConfiguration.bookOffsetHorizontal = 1;
    sidebarConfiguration.bookOffsetVertical = 1;
    sidebarConfiguration.flagShowPageLabel = true;
    sidebarConfiguration.flagShowPageButtons = false;
    sidebarConfiguration.flagShowCloseButton = false;
    sidebarConfiguration.flagDrawBorder = true;
    sidebar = new wxSidebarWidget(this, sidebarConfiguration, *this, std::string());
    sidebar->disableIndicator();
    guiData->shownTabFlags[vcuGuiMainData::tab_hardware_browser] = true;
    hardwareBrowser = new cVcuGenericPage(sidebar, *guiData, *this, vcu::page_hardware_browser, 0);
    hardwareBrowser->setWidgetMinimumSize(200, 200);
    static_cast<void>(sidebar->pushBackManagedWidget(hardwareBrowser, "Hardware Browser", 37));
    handleCurrentPageChanges();
}

// ---- layout and size ---------------------------------------------------------------------

void cPlentaLvHvMainFrame::layout()
{
    int width = 0;
    int height = 0;
    getWidgetSize(width, height);
    layout(width, height);
}

void cPlentaLvHvMainFrame::layout(int width, int height)
{
    wxSidebarMainWidgetSizer sizer(sidebarConfiguration);
    sizer.marginLeft = 5;
    sizer.marginTop = 5;
    sizer.marginRight = 5;
    sizer.marginBottom = 5;
    sizer.layout(width, height, nullptr, toolBar, sidebar, bodyPanel);
    handleCurrentPageChanges();
}

void cPlentaLvHvMainFrame::on_size(int width, int height)
{
    layout(width, height);
    saveTopWidgetSize(width, height);
}

void cPlentaLvHvMainFrame::saveTopWidgetSize(int width, int height)
{
    if (width <= 100 || height <= 100)
        return;
    if (guiData->flagConfigurationLoaded &&
        (width != guiData->topWindowWidth || height != guiData->topWindowHeight)) {
        guiData->flagConfigurationChanged = true;
    }
    guiData->topWindowWidth = width;
    guiData->topWindowHeight = height;
}

void cPlentaLvHvMainFrame::getTopWidgetSize(int& width, int& height)
{
    width = guiData->topWindowWidth == -1 ? 800 : guiData->topWindowWidth;
    height = guiData->topWindowHeight == -1 ? 600 : guiData->topWindowHeight;
    width = std::max(width, 400);
    height = std::max(height, 300);
    int desktopWidth = 0;
    int desktopHeight = 0;
    getApplicationRoot().getDesktopScreenSize(desktopWidth, desktopHeight);
    if (desktopWidth > 0)
        width = std::min(width, desktopWidth);
    if (desktopHeight > 0)
        height = std::min(height, desktopHeight);
}

void cPlentaLvHvMainFrame::configurationChanged()
{
    generateLayout();
}

void cPlentaLvHvMainFrame::handleCurrentPageChanges()
{
    if (toolBar == nullptr)
        return;
    cVcuAction update(85);
    toolBar->executeAction(update);
}

// ---- start-up and commands ----------------------------------------------------------------

void cPlentaLvHvMainFrame::handleStartupImpl()
{
    insertCommandEvent(commandViewerPlotWindows);
}

void cPlentaLvHvMainFrame::on_commandEvent(long id)
{
    if (id != commandViewerPlotWindows)
        return;
    if (!guiData->flagStarted) {
        insertCommandEvent(commandViewerPlotWindows);
        return;
    }
    // Two analog plot windows of the embedded viewer for the curves page.
    for (int i = 0; i < 2; ++i) {
        cVcuAction request(18);
        request.setStringArgument(qv3::cQvString(), 0);
        request.setIntArgument(0, 0);
        vcuVirtualCallBack(request);
    }
}

bool cPlentaLvHvMainFrame::processCallBack(cVcuAction& action)
{
    if (action.commandId != 37)
        return false;
    if (owner != nullptr) {
        owner->vcuVirtualCallBack(action);
        return true;
    }
    int width = 0;
    int height = 0;
    getWidgetSize(width, height);
    closing(width, height);
    if (gtkQvWidget* parent = getParentWidgetPtr())
        parent->closeWidget();
    if (gtk_main_level() > 0)
        gtk_main_quit();
    return true;
}

void cPlentaLvHvMainFrame::closing(int width, int height)
{
    if (guiData->flagConfigurationChanged || guiData->flagDeviceListChanged) {
        guiData->topWindowWidth = width;
        guiData->topWindowHeight = height;
        static_cast<void>(guiData->saveToConfig(getApplicationRoot()));
    }
    guiData->setCallBackPtr(nullptr);
    guiData->flagStarted = false;
    cVcuAction closingAction(80);
    executeAction(closingAction);
    guiData->removeAllDevices();
    guiData->closeExecutionQueue();
    static_cast<void>(guiData->deleteAllDevices());
}

// ---- broadcast routing ----------------------------------------------------------------------

void cPlentaLvHvMainFrame::toNotebook(cVcuAction& action)
{
    if (notebook != nullptr)
        notebook->executeAction(action);
}

void cPlentaLvHvMainFrame::toStatusFlags(cVcuAction& action)
{
    if (statusFlags != nullptr)
        static_cast<void>(statusFlags->executeAction(action));
}

bool cPlentaLvHvMainFrame::executeAction(cVcuAction& action)
{
    switch (action.commandId) {
    case 80:
    case 81:
        toNotebook(action);
        toHardwareBrowser(action);
        toStatusFlags(action);
        return true;
    case 82:
        layout();
        toNotebook(action);
        toStatusFlags(action);
        return true;
    case 359:
        toNotebook(action);
        toHardwareBrowser(action);
        toStatusFlags(action);
        return true;
    case 85:
        if (toolBar != nullptr)
            toolBar->executeAction(action);
        return true;
    case 381:
        // The notebook and the tool bar's item buttons follow the menu activation.
        toNotebook(action);
        if (toolBar != nullptr)
            toolBar->executeAction(action);
        return true;
    case 106:
    case 111:
        return true;
    case 112:
        return false;
    case 114:
        action.commandId = 115;
        if (guiData->managedDevices.size() == 1 && guiData->managedDevices.front() != nullptr) {
            action.commandId = 304;
            action.intArguments = {static_cast<int64_t>(guiData->managedDevices.front()->deviceId)};
        }
        toNotebook(action);
        toStatusFlags(action);
        return true;
    case 124:
    case 125:
    case 126:
    case 127:
    case 128:
        return true;
    case 129: {
        cVcuAction hidden(354);
        hidden.setStringArgument("*", 0);
        toNotebook(hidden);
        return true;
    }
    case 130:
        clearLiveData();
        return true;
    case 142:
        if (bodyPanel != nullptr)
            bodyPanel->generateLayout();
        return true;
    case 115:
    case 304:
    case 305:
    case 306:
        toNotebook(action);
        toStatusFlags(action);
        return true;
    case 301:
        handleUpdateTimer();
        toNotebook(action);
        toHardwareBrowser(action);
        toStatusFlags(action);
        return true;
    case 302:
        selectCrate(action);
        return true;
    case 322:
    case 323:
    case 324:
    case 325:
    case 388:
        toHardwareBrowser(action);
        return true;
    case 330:
    case 331:
    case 374:
    case 375:
    case 376:
    case 377:
        return true;
    case 379:
        if (action.stringArguments.empty()) {
            cVcuAction all(379);
            all.setStringArgument("*", 0);
            toNotebook(all);
        } else {
            toNotebook(action);
        }
        return true;
    default:
        toNotebook(action);
        return true;
    }
}

void cPlentaLvHvMainFrame::toHardwareBrowser(cVcuAction& action)
{
    if (hardwareBrowser != nullptr)
        hardwareBrowser->executeAction(action);
}

void cPlentaLvHvMainFrame::selectCrate(cVcuAction& action)
{
    const int64_t crate = action.getIntArgument(0);
    if (notebook == nullptr) {
        toHardwareBrowser(action);
        return;
    }
    currentPage.clear();
    currentPage.pageType = vcu::page_crate;
    currentPage.crate = static_cast<uint32_t>(crate);
    cVcuAction details(304);
    details.setIntArgument(crate, 0);
    toNotebook(details);
    toStatusFlags(details);
    cVcuAction channelList(123);
    toNotebook(channelList);
    handleUpdateTimer();
    toHardwareBrowser(action);
}

// ---- live curves ------------------------------------------------------------------------------

void cPlentaLvHvMainFrame::handleUpdateTimer()
{
    if (guiData->managedDevices.empty()) {
        lastLiveCurveCount = 0;
        flagCurvesPending = true;
        return;
    }
    unsigned total = 0;
    {
        qv3::cQvScopedLock lock(guiData->curveData.plugin.mutex());
        for (const qv3::cQvWpDataFile& file : guiData->curveData.plugin.files()) {
            if (file.flagClosed)
                continue;
            for (const qv3::cQvWpDataSection& section : file.sections()) {
                if (section.flagClosed)
                    continue;
                unsigned count = section.getNumberOfVariables();
                if (!section.flagOwnXBuffers && count > 0)
                    --count;
                total += count;
            }
        }
    }
    // Any change of the set of curves is announced, not only growth: the viewer must also
    // learn of curves that went.
    if (total != lastLiveCurveCount)
        flagCurvesPending = true;
    else if (!flagCurvesPending)
        return;
    if (total == 0) {
        lastLiveCurveCount = 0;
        return;
    }
    cVcuAction changed(141);
    executeAction(changed);
    if (lastLiveCurveCount == 0) {
        cVcuAction overview(114);
        executeAction(overview);
        if (total > 3)
            flagCurvesPending = false;
    } else if (total > 3) {
        cVcuAction refresh(331);
        executeAction(refresh);
        flagCurvesPending = false;
    }
    lastLiveCurveCount = total;
}

void cPlentaLvHvMainFrame::clearLiveData()
{
    qv3::cQvScopedLock lock(guiData->curveData.plugin.mutex());
    auto& files = guiData->curveData.plugin.files();
    if (files.empty())
        return;
    qv3::cQvWpDataFile& file = files.front();
    for (qv3::cQvWpDataSection& section : file.sections()) {
        for (qv3::cQvWpDataVariable& variable : section.variables())
            variable.clearDataLocked();
    }
    file.flagChanged = true;
}

// ---- sidebar call-backs -----------------------------------------------------------------------

void cPlentaLvHvMainFrame::sidebarWidgetVirtualPageChanged()
{
    handleCurrentPageChanges();
}

void cPlentaLvHvMainFrame::sidebarWidgetVirtualStyleChanged()
{
    layout();
}

void cPlentaLvHvMainFrame::sidebarWidgetVirtualPermanentButtonHit()
{
    sidebar->permanentButtonHit();
    guiData->shownTabFlags[vcuGuiMainData::tab_hardware_browser] = true;
    layout();
    vcuVirtualCallBack(54u);
}

void cPlentaLvHvMainFrame::sidebarWidgetVirtualTemporaryButtonHit()
{
    sidebar->temporaryButtonHit();
    handleCurrentPageChanges();
    vcuVirtualCallBack(54u);
}

void cPlentaLvHvMainFrame::sidebarWidgetVirtualCloseButtonHit()
{
    sidebar->temporaryButtonHit();
    guiData->shownTabFlags[vcuGuiMainData::tab_hardware_browser] = false;
    layout();
    vcuVirtualCallBack(54u);
}

void cPlentaLvHvMainFrame::sidebarWidgetVirtualResizing()
{
    cVcuAction suspend(116);
    suspend.setIntArgument(0, 0);
    executeAction(suspend);
    layout();
}

void cPlentaLvHvMainFrame::sidebarWidgetVirtualResized()
{
    cVcuAction resume(116);
    resume.setIntArgument(1, 0);
    executeAction(resume);
    layout();
}
