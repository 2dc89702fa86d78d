// The notebook of tabs of the control application's window.
#include "control/gui/window/vcu_tabs.h"

#include <iterator>
#include <vector>

#include "control/gui/window/vcu_configure_page.h"
#include "control/gui/connections/vcu_connect_dialog.h"
#include "control/gui/pages/vcu_generic_page.h"
#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/clipboard/qv_clipboard_data_object.h"

namespace
{

// The drag-and-drop format of the embedded viewer's device curves.
const char* const lmzwaveDndFormat = "ostrel/lmzWaveXml";

}  // namespace

cVcuTabs::cVcuTabs(gtkQvWidget* parent, cVcuGuiMainData& data, cVcuVirtual& ownerCallBack)
    : cQvNotebookExtensions<qv3::gtkQvNotebook>(parent), guiData(data), owner(ownerCallBack)
{
    setWidgetLabel("cVcuTabs");
    createVcuTabs();
}

cVcuTabs::~cVcuTabs()
{
    // The pages are children and go with the notebook; a page removed while they go is
    // not reported to anyone.
    pages.clear();
    keptPages.clear();
}

void cVcuTabs::createVcuTabs()
{
    connectionsPage = nullptr;
    preferencesPage = nullptr;
    messagesPage = nullptr;
    propertiesPage = nullptr;
    channelListPage = nullptr;
    fileLoggerPage = nullptr;
    flagsPage = nullptr;
    agentPage = nullptr;
    viewerTab = nullptr;
    textEditorPage = nullptr;
    nextPageNumber = firstPageNumber;
    setWidgetMinimumSize(200, 200);
    flagPagesCanBeClosed = !checkIsSingleDeviceEdition();
    flagAllowToDetachTabs = false;
    setWidgetAcceptsDrops(lmzwaveDndFormat, qvSystemSettings::dnd_both, false);
}

bool cVcuTabs::checkIsSingleDeviceEdition() const
{
    return guiData.flagUsedInRuvexKx3Kx4Control || guiData.flagUsedInBrantelControl ||
           guiData.flagUsedInPlentaLvHv;
}

cVcuGenericPage* cVcuTabs::createPage(vcu::vcu_page_type type)
{
    auto* page = new cVcuGenericPage(this, guiData, *this, type, nextPageNumber);
    ++nextPageNumber;
    return page;
}

void cVcuTabs::createTabsForSingleDeviceKX4()
{
    createWaveViewer();
    showConnections();
    if (guiData.checkUsesSingleDetailsPage()) {
        channelListPage = createPage(vcu::page_channel_list);
        pages.push_back(channelListPage);
        cVcuAction crate(304);
        channelListPage->executeAction(crate);
        addNotebookPage(channelListPage, "Channel List", false, 12);
    }
    propertiesPage = createPage(vcu::page_properties);
    pages.push_back(propertiesPage);
    cVcuAction settings(314);
    propertiesPage->executeAction(settings);
    addNotebookPage(propertiesPage, "Properties", false, 140);
    showLogger();
    fileLoggerPage = createPage(vcu::page_file_logger);
    pages.push_back(fileLoggerPage);
    addNotebookPage(fileLoggerPage, "File Logger", false, 109);
    if (messagesPage != nullptr) {
        cVcuAction overview(115);
        messagesPage->executeAction(overview);
    }
    if (guiData.flagUsedInPlentaLvHv) {
        flagsPage = createPage(vcu::page_flags);
        pages.push_back(flagsPage);
        addNotebookPage(flagsPage, "Flags", false, 165);
    }
}

// ---- showing tabs --------------------------------------------------------------------------

bool cVcuTabs::checkHasTab(gtkQvWidget* page) const
{
    int index = -1;
    return page != nullptr && getNotebookPageIndex(page, index);
}

void cVcuTabs::showNamedPage(gtkQvWidget* page, const std::string& title, unsigned bitmapId)
{
    if (checkHasTab(page))
        switchToNotebookTab(page);
    else
        addNotebookPage(page, qv3::cQvString(title), true, bitmapId);
}

void cVcuTabs::showConnections()
{
    if (guiData.checkIfConnectionPageIsShownInDialog()) {
        // The connections page in the modal connect dialog; no tab is made.
        auto* dialog = new cVcuConnectDialog(this);
        dialog->createDialog(guiData, *this);
        static_cast<void>(showGenericDialogModal(dialog));  // the run deletes it
        return;
    }
    const char* title = checkIsSingleDeviceEdition() ? "Connection" : "Add Connection";
    if (connectionsPage == nullptr) {
        connectionsPage = createPage(vcu::page_connections);
        addNotebookPage(connectionsPage, title, true, 113);
        return;
    }
    showNamedPage(connectionsPage, title, 113);
}

void cVcuTabs::showLogger()
{
    if (messagesPage == nullptr) {
        messagesPage = createPage(vcu::page_messages);
        addNotebookPage(messagesPage, "Messages", true, 102);
        return;
    }
    showNamedPage(messagesPage, "Messages", 102);
}

void cVcuTabs::showAgent()
{
    if (agentPage == nullptr) {
        agentPage = createPage(vcu::page_agent);
        addNotebookPage(agentPage, qv3::cQvString(getDetailsPageTitle(agentPage)), true, 143);
        return;
    }
    showNamedPage(agentPage, getDetailsPageTitle(agentPage), 143);
}

void cVcuTabs::showConfiguration()
{
    if (preferencesPage == nullptr) {
        preferencesPage = new cVcuConfigurePage(this, guiData, *this);
        addNotebookPage(preferencesPage, "Configuration", true, 39);
        return;
    }
    cVcuAction reload(87);
    preferencesPage->executeAction(reload);
    showNamedPage(preferencesPage, "Configuration", 39);
}

void cVcuTabs::showTextEditor()
{
    if (!guiData.flagUsedInPlentaLvHv)
        return;
    // The text editor comes with the embedded editor's page; until then there is none.
    if (textEditorPage != nullptr)
        showNamedPage(textEditorPage, "Text Editor", 101);
}

void cVcuTabs::createWaveViewer()
{
    // The embedded waveform viewer comes with its own page; until then none is made.
}

void cVcuTabs::showWaveViewer()
{
    createWaveViewer();
    if (viewerTab == nullptr)
        return;
    if (!checkHasTab(viewerTab)) {
        flagAllowToDetachTabs = true;
        addNotebookPage(viewerTab, "Waveform Viewer", true, 106);
        flagAllowToDetachTabs = false;
    } else {
        switchToNotebookTab(viewerTab);
    }
}

bool cVcuTabs::createDetailsPage(vcu::vcu_page_type type, cVcuAction& action)
{
    cVcuGenericPage* page = createPage(type);
    pages.push_back(page);
    const bool result = page->executeAction(action);
    addNotebookPage(page, qv3::cQvString(getDetailsPageTitle(page)), true,
                    type == vcu::page_system ? 105 : 0);
    return result;
}

bool cVcuTabs::showMatchingDetailsPage(vcu::vcu_page_type type, cVcuAction& action)
{
    cVcuGenericPage* found = findMatchingDetailsPages(type, action);
    if (found == nullptr)
        return false;
    if (checkHasTab(found))
        switchToNotebookTab(found);
    else
        addNotebookPage(found, qv3::cQvString(getDetailsPageTitle(found)), true, 0);
    return true;
}

bool cVcuTabs::showLevel(vcu::vcu_page_type type, uint32_t levelCode, cVcuAction& action)
{
    if (showMatchingDetailsPage(type, action))
        return true;
    if (cVcuGenericPage* single = getSinglePage()) {
        switchToNotebookTab(single);
        // The pages get the level code; the broadcast itself goes on unchanged to the
        // receivers after the notebook.
        cVcuAction level = action;
        level.commandId = levelCode;
        const bool result = single->executeAction(level);
        const bool enable = type != vcu::page_system;
        for (cVcuGenericPage* page : {flagsPage, propertiesPage}) {
            if (page == nullptr)
                continue;
            page->executeAction(level);
            enableTab(page, enable);
        }
        for (cVcuGenericPage* page : {messagesPage, fileLoggerPage, channelListPage}) {
            if (page != nullptr)
                page->executeAction(level);
        }
        return result;
    }
    return createDetailsPage(type, action);
}

bool cVcuTabs::showOverviewPage(cVcuAction& action)
{
    return showLevel(vcu::page_system, 312, action);
}

bool cVcuTabs::showSlotDetails(cVcuAction& action)
{
    return showLevel(vcu::page_module, 310, action);
}

bool cVcuTabs::showChannelDetails(cVcuAction& action)
{
    return showLevel(vcu::page_channel, 311, action);
}

bool cVcuTabs::showCrateDetails(cVcuAction& action)
{
    if (showMatchingDetailsPage(vcu::page_crate, action))
        return true;
    if (cVcuGenericPage* single = getSinglePage()) {
        switchToNotebookTab(single);
        cVcuAction level = action;
        level.commandId = 309;
        const bool result = single->executeAction(level);
        for (cVcuGenericPage* page : {flagsPage, propertiesPage}) {
            if (page == nullptr)
                continue;
            page->executeAction(level);
            cVcuAction query(118);
            enableTab(page, page->executeAction(query));
        }
        for (cVcuGenericPage* page :
             {messagesPage, connectionsPage, fileLoggerPage, channelListPage}) {
            if (page != nullptr)
                page->executeAction(level);
        }
        return result;
    }
    if (checkIsSingleDeviceEdition() && !pages.empty()) {
        cVcuAction shown = action;
        shown.commandId = 308;
        bool result = false;
        unsigned count = 0;
        const std::vector<cVcuGenericPage*> first(pages.begin(), pages.end());
        for (cVcuGenericPage* page : first) {
            if (count++ == 3)
                break;
            result = page->executeAction(shown);
        }
        if (connectionsPage != nullptr)
            connectionsPage->executeAction(shown);
        return result;
    }
    return createDetailsPage(vcu::page_crate, action);
}

void cVcuTabs::showDefaultTab()
{
    if (guiData.checkIfConnectionPageIsShownInDialog()) {
        cVcuAction overview(115);
        showOverviewPage(overview);
    } else {
        showConnections();
    }
    configurationChanged();
}

void cVcuTabs::configurationChanged()
{
    qv3::cDevice* single =
        guiData.managedDevices.size() == 1 ? guiData.managedDevices.front() : nullptr;
    if (single != nullptr) {
        cVcuAction crate(304);
        crate.setIntArgument(single->deviceId, 0);
        showCrateDetails(crate);
    } else if (guiData.checkIfReducedNotebookIsUsed()) {
        setFlagShowTabs(false);
        cVcuAction overview(115);
        showOverviewPage(overview);
    } else if (channelListPage != nullptr) {
        cVcuAction overview(115);
        showOverviewPage(overview);
    } else {
        setFlagShowTabs(true);
    }
    if (guiData.checkIfConnectionPageIsShownInDialog() && checkHasTab(connectionsPage))
        removeTab(connectionsPage);
}

// ---- page maintenance ------------------------------------------------------------------------

void cVcuTabs::removeTab(gtkQvWidget* page)
{
    if (checkHasTab(page))
        removeNotebookPageWithoutDeleting(page, true);
}

bool cVcuTabs::removeObsoletePages()
{
    if (checkIsSingleDeviceEdition())
        return true;
    const bool reduced = guiData.checkIfReducedNotebookIsUsed();
    std::vector<cVcuGenericPage*> obsolete;
    for (cVcuGenericPage* page : pages) {
        if (!reduced) {
            cVcuAction query(117);
            if (page->executeAction(query))
                obsolete.push_back(page);
        } else if (!page->checkWidgetIsShown() && pages.size() > 1) {
            obsolete.push_back(page);
        }
    }
    for (cVcuGenericPage* page : obsolete)
        removeTab(page);
    return true;
}

void cVcuTabs::removeDuplicatePages()
{
    if (checkIsSingleDeviceEdition())
        return;
    cVcuGenericPage* current = getCurrentPage();
    if (current == nullptr)
        return;
    const vcu::vcu_page_type type = current->getPageType();
    bool& overview = guiData.shownTabFlags[vcuGuiMainData::tab_overview];
    if (type == vcu::page_system && !overview) {
        overview = true;
        sendToOwner(54);
    } else if (type != vcu::page_system && overview) {
        overview = false;
        sendToOwner(54);
    }
    const vcu::cPageContents& shown = current->contents();
    std::vector<cVcuGenericPage*> duplicates;
    for (cVcuGenericPage* page : pages) {
        if (page == current || page->getPageType() != type)
            continue;
        const vcu::cPageContents& other = page->contents();
        bool same = false;
        switch (type) {
        case vcu::page_system:
            same = true;
            break;
        case vcu::page_crate:
            same = other.crate == shown.crate;
            break;
        case vcu::page_module:
            same = other.crate == shown.crate && other.module == shown.module;
            break;
        case vcu::page_channel:
            same = other.crate == shown.crate && other.channel == shown.channel;
            break;
        default:
            break;
        }
        if (same)
            duplicates.push_back(page);
    }
    for (cVcuGenericPage* page : duplicates)
        removeTab(page);
}

void cVcuTabs::deleteOldPages()
{
    std::list<gtkQvWidget*> old;
    old.swap(keptPages);
    for (gtkQvWidget* page : old)
        delete page;
}

void cVcuTabs::hideTextEditor()
{
    removeTab(textEditorPage);
}

void cVcuTabs::closeConfiguration()
{
    removeTab(preferencesPage);
}

bool cVcuTabs::updateTabText(cVcuGenericPage* page, const std::string& text)
{
    int index = -1;
    if (page == nullptr || text.empty() || !getNotebookPageIndex(page, index))
        return false;
    if (!checkIsSingleDeviceEdition()) {
        const bool system = text == "System" && page->getPageType() == vcu::page_system;
        setNotebookPageBitmapId(index, system ? 105 : 0);
    }
    setNotebookPageText(index, qv3::cQvString(text));
    return true;
}

bool cVcuTabs::updateTabText(cVcuAction& action)
{
    int64_t number = 0;
    if (!action.getIntArgument(number, 0))
        return false;
    cVcuGenericPage* page = getPage(static_cast<unsigned>(number));
    return updateTabText(page, action.getStringArgument(0));
}

// ---- queries ---------------------------------------------------------------------------------

std::string cVcuTabs::getDetailsPageTitle(cVcuGenericPage* page)
{
    if (page == nullptr)
        return std::string();
    cVcuAction query(332);
    page->executeAction(query);
    qv3::cQvString title;
    if (query.getStringReturnValue(title, 0) && !title.empty())
        return title;
    switch (page->getPageType()) {
    case vcu::page_system:
        return qv3::cDeviceProperty::getTypeAsString(qv3::deviceProperty::type_system);
    case vcu::page_crate:
        return "Crate";
    case vcu::page_module:
        return "Module";
    case vcu::page_channel:
        return "Channel";
    default:
        return std::string();
    }
}

cVcuGenericPage* cVcuTabs::findMatchingDetailsPages(vcu::vcu_page_type type, cVcuAction& action)
{
    if (guiData.checkIfReducedNotebookIsUsed() || channelListPage != nullptr)
        return nullptr;
    const auto crate = static_cast<uint32_t>(action.getIntArgument(0));
    const auto module = static_cast<uint32_t>(action.getIntArgument(1));
    const auto channel = static_cast<uint32_t>(action.getIntArgument(2));
    for (cVcuGenericPage* page : pages) {
        if (page->getPageType() != type)
            continue;
        const vcu::cPageContents& shown = page->contents();
        switch (type) {
        case vcu::page_system:
            return page;
        case vcu::page_crate:
            if (shown.crate == crate)
                return page;
            break;
        case vcu::page_module:
            if (shown.crate == crate && shown.module == module)
                return page;
            break;
        case vcu::page_channel:
            if (shown.crate == crate && shown.channel == channel &&
                (shown.module == module || (shown.module > 1000 && module > 1000)))
                return page;
            break;
        default:
            break;
        }
    }
    return nullptr;
}

cVcuGenericPage* cVcuTabs::getSinglePage()
{
    if (flagsPage != nullptr && flagsPage->checkWidgetIsShown())
        return flagsPage;
    if (propertiesPage != nullptr && propertiesPage->checkWidgetIsShown())
        return propertiesPage;
    if (messagesPage != nullptr && messagesPage->checkWidgetIsShown())
        return messagesPage;
    if (fileLoggerPage != nullptr && fileLoggerPage->checkWidgetIsShown())
        return fileLoggerPage;
    if (channelListPage != nullptr)
        return channelListPage;
    if (guiData.checkIfReducedNotebookIsUsed() && !pages.empty())
        return pages.front();
    return nullptr;
}

bool cVcuTabs::checkIsListedPage(const gtkQvWidget* page) const
{
    for (const cVcuGenericPage* listed : pages) {
        if (listed == page)
            return true;
    }
    return false;
}

cVcuGenericPage* cVcuTabs::getCurrentPage(void* widget)
{
    for (cVcuGenericPage* page : pages) {
        if (static_cast<void*>(static_cast<gtkQvWidget*>(page)) == widget)
            return page;
    }
    return nullptr;
}

cVcuGenericPage* cVcuTabs::getCurrentPage()
{
    gtkQvWidget* current = getCurrentNotebookPage();
    return current != nullptr ? getCurrentPage(static_cast<void*>(current)) : nullptr;
}

cVcuGenericPage* cVcuTabs::getPage(unsigned number)
{
    for (cVcuGenericPage* page : pages) {
        if (page->getGenericPageUniqueId() == number)
            return page;
    }
    return nullptr;
}

gtkQvWidget* cVcuTabs::getCurrentWidget()
{
    gtkQvWidget* current = getCurrentNotebookPage();
    if (current == nullptr)
        return nullptr;
    if (checkIsListedPage(current))
        return current;
    for (gtkQvWidget* named :
         {static_cast<gtkQvWidget*>(connectionsPage), static_cast<gtkQvWidget*>(preferencesPage),
          static_cast<gtkQvWidget*>(messagesPage), textEditorPage, viewerTab,
          static_cast<gtkQvWidget*>(agentPage)}) {
        if (named != nullptr && named == current)
            return current;
    }
    return nullptr;
}

// ---- routing -----------------------------------------------------------------------------------

bool cVcuTabs::toAllPages(cVcuAction& action, bool result)
{
    // A page may change the list while it handles the action (a level change takes
    // duplicates off): walk a copy of it.
    const std::vector<cVcuGenericPage*> receivers(pages.begin(), pages.end());
    for (cVcuGenericPage* page : receivers) {
        result = page->executeAction(action);
        if (action.flagHandled)
            break;
    }
    return result;
}

bool cVcuTabs::executeAction(cVcuAction& action)
{
    const uint32_t code = action.commandId;
    bool result = false;
    switch (code) {
    case 1:
    case 2:
        result = agentPage != nullptr && agentPage->executeAction(action);
        break;
    case 78:
    case 92:
    case 93:
        result = messagesPage != nullptr && messagesPage->executeAction(action);
        break;
    case 339:
    case 340:
    case 341:
    case 342:
    case 343:
    case 344:
    case 345:
    case 346:
        result = messagesPage != nullptr ? messagesPage->executeAction(action)
                                         : toAllPages(action, false);
        break;
    case 79:
    case 95:
    case 106:
    case 302:
    case 359:
        if (connectionsPage != nullptr)
            result = connectionsPage->executeAction(action);
        if (!action.flagHandled)
            result = toAllPages(action, result);
        break;
    case 80:
    case 301:
    case 82: {
        if (code == 82)
            configurationChanged();
        else
            deleteOldPages();
        if (connectionsPage != nullptr)
            result = connectionsPage->executeAction(action);
        result = toAllPages(action, result);
        if (agentPage != nullptr)
            result = agentPage->executeAction(action);
        // The viewer (once it exists) follows.
        break;
    }
    case 87:
        result = preferencesPage != nullptr && preferencesPage->executeAction(action);
        break;
    case 88:
        showConfiguration();
        break;
    case 89:
        showLogger();
        break;
    case 90:
        showTextEditor();
        break;
    case 96:
        showWaveViewer();
        break;
    case 110:
        showConnections();
        break;
    case 91:
        showAgent();
        result = true;
        break;
    case 115:
        showOverviewPage(action);
        break;
    case 304:
        result = showCrateDetails(action);
        break;
    case 305:
        result = showSlotDetails(action);
        break;
    case 306:
        result = showChannelDetails(action);
        break;
    case 318:
        showDefaultTab();
        break;
    case 116:
        if (gtkQvWidget* current = getCurrentWidget(); current != nullptr) {
            int64_t resume = 0;
            if (action.getIntArgument(resume, 0))
                current->setFlagEnableLayout(resume != 0);
        }
        break;
    case 119:
    case 120:
    case 168:
    case 313:
    case 314:
    case 315:
    case 316:
    case 326:
    case 327:
    case 328:
    case 329:
    case 330:
    case 374:
    case 375:
    case 376:
    case 377:
    case 382:
    case 383:
    case 384:
    case 385:
    case 386:
    case 387:
        if (cVcuGenericPage* current = getCurrentPage())
            result = current->executeAction(action);
        break;
    case 102:
    case 103:
    case 104:
    case 105:
    case 107:
    case 108:
    case 109:
    case 136:
    case 141:
    case 350:
    case 351:
    case 352:
    case 353:
    case 354:
    case 355:
    case 356:
    case 357:
    case 358:
    case 378:
    case 379:
        // The viewer's actions; it comes with its own page.
        createWaveViewer();
        break;
    case 123:
        if (!pages.empty())
            switchToNotebookTab(pages.front());
        result = true;
        break;
    case 132:
        if (propertiesPage != nullptr)
            switchToNotebookTab(propertiesPage);
        break;
    case 133:
        if (fileLoggerPage != nullptr)
            switchToNotebookTab(fileLoggerPage);
        break;
    case 134:
        if (flagsPage != nullptr)
            switchToNotebookTab(flagsPage);
        break;
    case 135:
        showTextEditor();
        break;
    case 143:
        break;
    case 317:
    case 319:
    case 320:
    case 321:
        if (channelListPage != nullptr || guiData.checkIfStatusFlagsAreShownInDetailsPage())
            result = toAllPages(action, false);
        break;
    default:
        break;
    }
    if (code == 301 || code == 359)
        removeObsoletePages();
    if (code == 80)
        closeAllNotebookPages(true);
    return result;
}

bool cVcuTabs::sendToOwner(cVcuAction& action)
{
    if (!guiData.flagStarted)
        return false;
    return owner.vcuVirtualCallBack(action);
}

bool cVcuTabs::sendToOwner(uint32_t code)
{
    cVcuAction action(code);
    return sendToOwner(action);
}

bool cVcuTabs::vcuVirtualCallBack(cVcuAction& action)
{
    switch (action.commandId) {
    case 27:
        closeConfiguration();
        return true;
    case 29:
        if (viewerTab != nullptr) {
            attachNotebookPage(viewerTab);
            removeTab(viewerTab);
        }
        return true;
    case 30:
        if (viewerTab != nullptr)
            attachNotebookPage(viewerTab);
        return true;
    case 31:
        if (viewerTab != nullptr)
            detachNotebookPage(viewerTab);
        return true;
    case 32:
        hideTextEditor();
        return true;
    case 229:
        removeDuplicatePages();
        return true;
    case 230:
        if (!checkIsSingleDeviceEdition())
            updateTabText(action);
        return true;
    case 231:
        updateTabText(action);
        return true;
    default:
        return sendToOwner(action);
    }
}

// ---- notebook events ---------------------------------------------------------------------------

void cVcuTabs::clearCurrentTabFlags()
{
    using namespace vcuGuiMainData;
    for (shown_tab_type tab : {tab_text_editor, tab_preferences, tab_messages, tab_waveform_viewer,
                               tab_connections, tab_agent, tab_channel_list, tab_device_properties,
                               tab_flags, tab_file_logger, tab_overview})
        guiData.shownTabFlags[tab] = false;
}

void cVcuTabs::on_notebookPageChanged(int /*previousIndex*/, int newIndex)
{
    using namespace vcuGuiMainData;
    clearCurrentTabFlags();
    gtkQvWidget* shown = getNotebookPage(newIndex);
    if (shown == nullptr)
        return;
    const std::pair<gtkQvWidget*, shown_tab_type> kinds[] = {
        {textEditorPage, tab_text_editor},
        {preferencesPage, tab_preferences},
        {messagesPage, tab_messages},
        {viewerTab, tab_waveform_viewer},
        {connectionsPage, tab_connections},
        {agentPage, tab_agent},
        {channelListPage, tab_channel_list},
        {propertiesPage, tab_device_properties},
        {flagsPage, tab_flags},
        {fileLoggerPage, tab_file_logger}};
    for (const auto& [page, tab] : kinds) {
        if (page != nullptr && page == shown)
            guiData.shownTabFlags[tab] = true;
    }
    if (cVcuGenericPage* page = getCurrentPage(static_cast<void*>(shown))) {
        if (page->getPageType() == vcu::page_system)
            guiData.shownTabFlags[tab_overview] = true;
        if (guiData.flagStarted) {
            cVcuAction current(113);
            page->executeAction(current);
            if (!checkIsSingleDeviceEdition()) {
                const vcu::cPageContents& address = page->contents();
                cVcuAction selection(208);
                switch (page->getPageType()) {
                case vcu::page_system:
                    selection.commandId = 205;
                    break;
                case vcu::page_crate:
                    selection.commandId = 206;
                    selection.setIntArgument(address.crate, 0);
                    break;
                case vcu::page_module:
                    selection.commandId = 207;
                    selection.setIntArgument(address.crate, 0);
                    selection.setIntArgument(address.module, 1);
                    break;
                default:
                    selection.setIntArgument(address.crate, 0);
                    selection.setIntArgument(address.module, 1);
                    selection.setIntArgument(address.channel, 2);
                    break;
                }
                sendToOwner(selection);
            }
        }
    }
    if (guiData.flagStarted) {
        sendToOwner(292);
        sendToOwner(54);
    }
}

void cVcuTabs::on_notebookPageAttached(void* page)
{
    if (viewerTab == nullptr || page != static_cast<void*>(viewerTab))
        return;
    bool& flag = guiData.shownTabFlags[vcuGuiMainData::tab_waveform_viewer];
    flag = getNbOfNotebookPages() == 1 && getNotebookPage(0) == viewerTab;
    sendToOwner(4);
}

void cVcuTabs::on_notebookPageDetached(void* page)
{
    if (viewerTab == nullptr || page != static_cast<void*>(viewerTab))
        return;
    guiData.shownTabFlags[vcuGuiMainData::tab_waveform_viewer] = true;
    sendToOwner(4);
}

void cVcuTabs::on_notebookPageRemoved(void* removed)
{
    using namespace vcuGuiMainData;
    for (auto it = pages.begin(); it != pages.end(); ++it) {
        if (static_cast<void*>(static_cast<gtkQvWidget*>(*it)) != removed)
            continue;
        cVcuGenericPage* page = *it;
        pages.erase(it);
        if (page == channelListPage)
            channelListPage = nullptr;
        if (page == propertiesPage)
            propertiesPage = nullptr;
        if (page == fileLoggerPage)
            fileLoggerPage = nullptr;
        if (page == flagsPage)
            flagsPage = nullptr;
        cVcuAction closing(80);
        page->executeAction(closing);
        keptPages.push_back(page);
        return;
    }
    const std::pair<gtkQvWidget*, shown_tab_type> named[] = {
        {connectionsPage, tab_connections}, {preferencesPage, tab_preferences},
        {viewerTab, tab_waveform_viewer},   {textEditorPage, tab_text_editor},
        {messagesPage, tab_messages},       {agentPage, tab_agent}};
    for (const auto& [page, tab] : named) {
        if (page == nullptr || static_cast<void*>(page) != removed)
            continue;
        guiData.shownTabFlags[tab] = false;
        sendToOwner(3);
        return;
    }
}
