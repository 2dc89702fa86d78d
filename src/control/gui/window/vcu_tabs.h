// cVcuTabs: the notebook of tabs in the middle of the control application's window: it
// creates the tabs (connections, details pages of every level, messages, channel list,
// properties, file logger, flags, agent, preferences), reuses a details page that already
// shows the address asked for, takes duplicate and obsolete pages off, routes the
// controller's broadcasts to the tabs and passes the pages' requests up; control
// application window.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "control/actions/vcu_page_contents.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/notebook/gtk_qv_notebook.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_extensions.h"

class cVcuAction;
class cVcuConfigurePage;
class cVcuGenericPage;
class cVcuGuiMainData;

// GUI thread only. Every page is a child widget of the notebook and goes with it; the two
// lists hold pointers only. The named pages (connections, preferences, messages, agent)
// survive the closing of their tab and come back when shown again; details pages whose
// tab was closed are kept until the next update tick (301) or closing (80) and deleted
// then. The embedded waveform viewer and text editor come with their own pages: until
// then createWaveViewer and showTextEditor create nothing and their actions find no
// receiver.
class cVcuTabs : public cQvNotebookExtensions<qv3::gtkQvNotebook>, public cVcuVirtual
{
public:
    static constexpr uint32_t firstPageNumber = 110;

    cVcuTabs(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    ~cVcuTabs() override;

    // The first tabs of the main window: connections, (channel list,) properties,
    // messages, file logger, (flags), in this order. Called once by the frame body.
    void createTabsForSingleDeviceKX4();

    // A broadcast of the owner; the routing table of the notebook.
    bool executeAction(cVcuAction& action);
    // A request of one of the pages: tab requests here, the rest up while started.
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;

    // ---- showing tabs --------------------------------------------------------------------
    // A tab, or the modal connect dialog where the options show connections in a dialog.
    void showConnections();
    void showLogger();
    void showAgent();
    void showConfiguration();
    void showTextEditor();
    void showWaveViewer();
    void createWaveViewer();
    bool showOverviewPage(cVcuAction& action);
    bool showCrateDetails(cVcuAction& action);
    bool showSlotDetails(cVcuAction& action);
    bool showChannelDetails(cVcuAction& action);
    void showDefaultTab();
    // Applies the GUI options: the single device's crate, the overview or the tab row.
    void configurationChanged();

    // ---- page maintenance ----------------------------------------------------------------
    void removeDuplicatePages();
    bool removeObsoletePages();
    void deleteOldPages();
    void hideTextEditor();
    void closeConfiguration();
    bool updateTabText(cVcuGenericPage* page, const std::string& text);
    bool updateTabText(cVcuAction& action);

    // ---- queries -------------------------------------------------------------------------
    std::string getDetailsPageTitle(cVcuGenericPage* page);
    cVcuGenericPage* findMatchingDetailsPages(vcu::vcu_page_type type, cVcuAction& action);
    cVcuGenericPage* getSinglePage();
    cVcuGenericPage* getCurrentPage();
    cVcuGenericPage* getCurrentPage(void* widget);
    cVcuGenericPage* getPage(unsigned number);
    gtkQvWidget* getCurrentWidget();

    // ---- notebook events -----------------------------------------------------------------
    void on_notebookPageRemoved(void* page) override;
    void on_notebookPageChanged(int previousIndex, int newIndex) override;
    void on_notebookPageDetached(void* page) override;
    void on_notebookPageAttached(void* page) override;

    // The pages (tests and the frame read them).
    cVcuGenericPage* getConnectionsPage() const { return connectionsPage; }
    cVcuConfigurePage* getPreferencesPage() const { return preferencesPage; }
    cVcuGenericPage* getMessagesPage() const { return messagesPage; }
    cVcuGenericPage* getPropertiesPage() const { return propertiesPage; }
    cVcuGenericPage* getChannelListPage() const { return channelListPage; }
    cVcuGenericPage* getFileLoggerPage() const { return fileLoggerPage; }
    cVcuGenericPage* getFlagsPage() const { return flagsPage; }
    cVcuGenericPage* getAgentPage() const { return agentPage; }
    const std::list<cVcuGenericPage*>& getPages() const { return pages; }
    const std::list<gtkQvWidget*>& getKeptPages() const { return keptPages; }
    uint32_t getNextPageNumber() const { return nextPageNumber; }

private:
    void createVcuTabs();
    // A generic page of the type with the next unique number.
    cVcuGenericPage* createPage(vcu::vcu_page_type type);
    // Switches to the page's tab; without a tab it is added again (made current).
    void showNamedPage(gtkQvWidget* page, const std::string& title, unsigned bitmapId);
    bool checkHasTab(gtkQvWidget* page) const;
    bool checkIsSingleDeviceEdition() const;
    // One of the pages list, by pointer.
    bool checkIsListedPage(const gtkQvWidget* page) const;
    // Every page of the list in order, each answer replacing the result, stopping at the
    // first that sets the handled flag; `result` when the list is empty.
    bool toAllPages(cVcuAction& action, bool result);
    // The details page already made for the action's address in front, its tab added
    // again when it was closed; false when there is none.
    bool showMatchingDetailsPage(vcu::vcu_page_type type, cVcuAction& action);
    // Steps shared by showing a system, module or channel level.
    bool showLevel(vcu::vcu_page_type type, uint32_t levelCode, cVcuAction& action);
    // Step 3: a new details page of the level.
    bool createDetailsPage(vcu::vcu_page_type type, cVcuAction& action);
    // Takes the page's tab off the notebook (forced, no page is asked).
    void removeTab(gtkQvWidget* page);
    bool sendToOwner(cVcuAction& action);
    bool sendToOwner(uint32_t code);
    void clearCurrentTabFlags();

    cVcuGuiMainData& guiData;
    cVcuVirtual& owner;
    cVcuGenericPage* connectionsPage = nullptr;
    cVcuConfigurePage* preferencesPage = nullptr;
    cVcuGenericPage* messagesPage = nullptr;
    cVcuGenericPage* propertiesPage = nullptr;
    cVcuGenericPage* channelListPage = nullptr;
    cVcuGenericPage* fileLoggerPage = nullptr;
    cVcuGenericPage* flagsPage = nullptr;
    cVcuGenericPage* agentPage = nullptr;
    // The embedded viewer and text editor (null until they come with their own pages).
    gtkQvWidget* viewerTab = nullptr;
    gtkQvWidget* textEditorPage = nullptr;
    uint32_t nextPageNumber = firstPageNumber;
    std::list<cVcuGenericPage*> pages;
    std::list<gtkQvWidget*> keptPages;
};
