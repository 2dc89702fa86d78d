// Parts of the control window in process under Xvfb, each on a recording owner: the
// notebook of tabs in an edition with several details pages (reuse, closing, matching,
// the query-close veto, tab changes), the main tool bar (buttons of the edition, menu
// buttons, one refresh for several notices) and the preferences page (rows of the
// edition, reconnect rows, moving columns, accepting).
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "control/gui/window/vcu_configure_page.h"
#include "control/gui/pages/vcu_generic_page.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/gui/window/vcu_tabs.h"
#include "control/gui/window/vcu_tool_bar.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_test.h"
#include "../support/recording_owner.h"

namespace main_window_parts_test
{

namespace
{

using qvtest::cRecordingOwner;

// ---- the notebook ------------------------------------------------------------------------------

class NotebookOfTabs : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        // No edition and the complete style: a details page per level and address.
        model.guiStyle = vcu::gui_style_complete;
        top = new gtkQvTopWidget(*root, nullptr, 900, 600);
        tabs = new cVcuTabs(top, model, owner);
        top->setContents("tabs", tabs);
        tabs->createTabsForSingleDeviceKX4();
        // As at start-up (318): the connections tab comes to the front.
        cVcuAction defaultTab(318);
        tabs->executeAction(defaultTab);
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(qvtest::drainMainLoop());
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        cVcuGenericPageImpl::setChildFactory(vcuGenericPageImpl::child_curves, {});
        cGtkTest::TearDown();
    }
    bool show(uint32_t code, std::vector<int64_t> indices)
    {
        cVcuAction action(code);
        action.intArguments = std::move(indices);
        return tabs->executeAction(action);
    }
    std::vector<std::string> tabTexts()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < tabs->getNbOfNotebookPages(); ++i)
            texts.push_back(tabs->getNotebookPageText(i));
        return texts;
    }

    cVcuGuiMainData model;
    cRecordingOwner owner{false};
    gtkQvTopWidget* top = nullptr;
    cVcuTabs* tabs = nullptr;
};

TEST_F(NotebookOfTabs, FirstTabsOfAnEditionWithSeveralDetailsPages)
{
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"Add Connection", "Properties", "Messages",
                                                    "File Logger"}));
    // Messages came to the front when it was made; start-up brought the connections tab.
    EXPECT_EQ(tabs->getCurrentNotebookPage(), tabs->getConnectionsPage());
    EXPECT_EQ(tabs->getChannelListPage(), nullptr);
    EXPECT_EQ(tabs->getConnectionsPage()->getGenericPageUniqueId(), 110u);
    EXPECT_EQ(tabs->getPropertiesPage()->getGenericPageUniqueId(), 111u);
    EXPECT_EQ(tabs->getMessagesPage()->getGenericPageUniqueId(), 112u);
    EXPECT_EQ(tabs->getFileLoggerPage()->getGenericPageUniqueId(), 113u);
    EXPECT_TRUE(model.shownTabFlags[vcuGuiMainData::tab_connections]);
    EXPECT_FALSE(model.shownTabFlags[vcuGuiMainData::tab_messages]);
    EXPECT_TRUE(owner.actions.empty()) << "nothing climbs before start-up";
}

// Module 2 of crate 1 asked twice reuses its tab; after its tab was closed the page is
// kept until the next tick, deleted then, and the next request makes a new page.
TEST_F(NotebookOfTabs, DetailsPagesAreReusedAndDeletedAfterTheirTabClosed)
{
    show(305, {1, 2});
    const int count = tabs->getNbOfNotebookPages();
    cVcuGenericPage* module = tabs->getCurrentPage();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->getPageType(), vcu::page_module);
    EXPECT_EQ(module->getGenericPageUniqueId(), 114u);
    show(115, {});
    EXPECT_EQ(tabs->getCurrentPage()->getPageType(), vcu::page_system);
    EXPECT_EQ(tabTexts().back(), "System");
    show(305, {1, 2});
    EXPECT_EQ(tabs->getCurrentPage(), module);
    EXPECT_EQ(tabs->getNbOfNotebookPages(), count + 1);

    tabs->removeNotebookPageWithoutDeleting(module, false);
    ASSERT_EQ(tabs->getKeptPages().size(), 1u);
    EXPECT_EQ(tabs->getKeptPages().front(), module);
    EXPECT_EQ(std::count(tabs->getPages().begin(), tabs->getPages().end(), module), 0);
    show(301, {});
    EXPECT_TRUE(tabs->getKeptPages().empty());
    show(305, {1, 2});
    EXPECT_EQ(tabs->getCurrentPage()->getPageType(), vcu::page_module);
    EXPECT_EQ(tabs->getCurrentPage()->getGenericPageUniqueId(), 116u);
}

TEST_F(NotebookOfTabs, ChannelPagesOfModulesAbove1000Match)
{
    show(306, {1, 1001, 3});
    cVcuGenericPage* channel = tabs->getCurrentPage();
    ASSERT_NE(channel, nullptr);
    ASSERT_EQ(channel->contents().module, 1001u);
    struct cCase
    {
        std::vector<int64_t> indices;
        bool same;
    };
    const cCase cases[] = {
        {{1, 1002, 3}, true},  {{1, 1001, 3}, true},  {{1, 2, 3}, false},
        {{1, 1002, 4}, false}, {{2, 1001, 3}, false},
    };
    for (const cCase& c : cases) {
        cVcuAction query(306);
        query.intArguments = c.indices;
        EXPECT_EQ(tabs->findMatchingDetailsPages(vcu::page_channel, query) == channel, c.same)
            << c.indices[0] << " " << c.indices[1] << " " << c.indices[2];
    }
}

// A page that vetoes the query close (79) keeps it from the later pages.
TEST_F(NotebookOfTabs, VetoedQueryCloseIsNotPassedOn)
{
    std::vector<std::string> received;
    int made = 0;
    cVcuGenericPageImpl::setChildFactory(
        vcuGenericPageImpl::child_curves,
        [&received, &made](cVcuGenericPageImpl& body, cVcuGuiMainData&, vcu::vcu_page_type,
                           vcuGenericPageImpl::cChildSlot& slot) {
            const std::string name = "page " + std::to_string(++made);
            slot.widget = new gtkQvWidget(&body, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0);
            slot.execute = [&received, name](cVcuAction& action) {
                if (action.commandId != 79)
                    return false;
                received.push_back(name);
                action.flagHandled = name == "page 1";
                return false;
            };
        });
    show(304, {1});
    show(304, {2});
    ASSERT_EQ(made, 2);
    cVcuAction query(79);
    tabs->executeAction(query);
    EXPECT_TRUE(query.flagHandled);
    EXPECT_EQ(received, (std::vector<std::string>{"page 1"}));
}

// The tab change of a system page: the overview flag, then 113 to the page and 205, 292
// and 54 to the owner; a tab title request for no page or without text changes nothing.
TEST_F(NotebookOfTabs, TabChangeToASystemPage)
{
    model.flagStarted = true;
    owner.actions.clear();
    show(115, {});
    cVcuGenericPage* system = tabs->getCurrentPage();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(model.shownTabFlags[vcuGuiMainData::tab_overview]);
    EXPECT_FALSE(model.shownTabFlags[vcuGuiMainData::tab_messages]);
    std::vector<uint32_t> changeCodes;
    for (uint32_t code : owner.codes()) {
        if (code == 201 || code == 205 || code == 292 || code == 54)
            changeCodes.push_back(code);
    }
    // 201: the page answered 113 with its status notice.
    EXPECT_EQ(changeCodes, (std::vector<uint32_t>{201, 205, 292, 54}));

    tabs->switchToNotebookTab(tabs->getMessagesPage());
    EXPECT_FALSE(model.shownTabFlags[vcuGuiMainData::tab_overview]);
    EXPECT_TRUE(model.shownTabFlags[vcuGuiMainData::tab_messages]);

    const std::string before = tabTexts().back();
    for (const auto& [number, text] : std::vector<std::pair<int64_t, std::string>>{
             {999, "Elsewhere"}, {static_cast<int64_t>(system->getGenericPageUniqueId()), ""}}) {
        cVcuAction title(231);
        title.setIntArgument(number, 0);
        title.setStringArgument(text, 0);
        EXPECT_TRUE(tabs->vcuVirtualCallBack(title));
    }
    EXPECT_EQ(tabTexts().back(), before);
    cVcuAction title(231);
    title.setIntArgument(system->getGenericPageUniqueId(), 0);
    title.setStringArgument("Overview", 0);
    tabs->vcuVirtualCallBack(title);
    EXPECT_EQ(tabTexts().back(), "Overview");
    model.flagStarted = false;
}

// Requests of the pages climb only while the application runs.
TEST_F(NotebookOfTabs, RequestsClimbOnlyWhileStarted)
{
    cVcuAction early(50);
    EXPECT_FALSE(tabs->vcuVirtualCallBack(early));
    EXPECT_TRUE(owner.actions.empty());
    model.flagStarted = true;
    cVcuAction running(50);
    tabs->vcuVirtualCallBack(running);
    EXPECT_EQ(owner.codes(), (std::vector<uint32_t>{50}));
    model.flagStarted = false;
}

// Where the options show the connections in a dialog, showing them runs the modal
// connect dialog and makes no tab; the tab made before is taken off.
TEST_F(NotebookOfTabs, ConnectionsInADialogMakeNoTab)
{
    model.guiStyle = vcu::gui_style_reduced;
    ASSERT_TRUE(model.checkIfConnectionPageIsShownInDialog());
    GtkWidget* main = top->getGtkWidget();
    bool shown = false;
    qvtest::cScript script(
        [&] {
            for (GtkWidget* window : qvtest::visibleToplevels(GTK_TYPE_WINDOW)) {
                if (window == main)
                    continue;
                shown = true;
                gtk_widget_destroy(window);
                return true;
            }
            return false;
        },
        [] {});
    cVcuAction connections(110);
    tabs->executeAction(connections);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(shown);
    int index = -1;
    EXPECT_TRUE(tabs->getNotebookPageIndex(tabs->getConnectionsPage(), index));
    tabs->configurationChanged();
    EXPECT_FALSE(tabs->getNotebookPageIndex(tabs->getConnectionsPage(), index));
}

// ---- the tool bar ------------------------------------------------------------------------------

class cCountingToolBar : public cVcuToolBar
{
public:
    using cVcuToolBar::cVcuToolBar;
    void on_commandEvent(long id) override
    {
        if (id == commandRefresh)
            ++refreshes;
        cVcuToolBar::on_commandEvent(id);
    }
    int refreshes = 0;
};

class MainToolBar : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        model.setFlagUsedInPlentaLvHv(true);
        top = new gtkQvTopWidget(*root, nullptr, 900, 100);
        bar = new cCountingToolBar(top, model, owner);
        bar->createToolbar();
        top->setContents("bar", bar);
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(qvtest::drainMainLoop());
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        cGtkTest::TearDown();
    }
    std::vector<std::string> shownToolTips(bool shown)
    {
        std::vector<std::string> tips;
        for (cQvGtkBitmapButton* button : *bar) {
            if (button->boxSizerVirtualCheckWidgetIsVisibleToSizer() == shown)
                tips.push_back(button->getToolTipText());
        }
        return tips;
    }

    cVcuGuiMainData model;
    cRecordingOwner owner{false};
    gtkQvTopWidget* top = nullptr;
    cCountingToolBar* bar = nullptr;
};

TEST_F(MainToolBar, ButtonsOfThisEdition)
{
    EXPECT_EQ(shownToolTips(true),
              (std::vector<std::string>{"Exit", "Show Hardware Browser", "Show Curves",
                                        "Add New Connection", "Show Channel List",
                                        "Show Device Properties", "Show Messages",
                                        "Show File Logger", "Show Flags", "Show Configuration",
                                        "Show Text Editor", "Tools"}));
    EXPECT_EQ(
        shownToolTips(false),
        (std::vector<std::string>{"Show Device Information", "Show Overview",
                                  "Show Waveform Viewer", "Show Or Hide Curves", "Show Settings",
                                  "Confirm Voltage Settings (Start Ramping)", "Clear Events",
                                  "Save And Restore Profile", "Remove Managed Device"}));
    EXPECT_EQ(bar->findButton(11145), nullptr) << "no extended tools";
}

// Menu buttons send nothing, their entries and the other buttons their action.
TEST_F(MainToolBar, CommandsGoUpAsBareActions)
{
    for (long id : {11133L, 11128L, 11146L, 99999L})
        bar->on_commandEvent(id);
    EXPECT_TRUE(owner.actions.empty());
    for (long id : {11111L, 11113L, 11144L, 11134L, 11147L, 11130L})
        bar->on_commandEvent(id);
    EXPECT_EQ(owner.codes(), (std::vector<uint32_t>{37, 39, 67, 56, 69, 288}));
    for (const cVcuAction& action : owner.actions)
        EXPECT_TRUE(action.intArguments.empty() && action.stringArguments.empty());
}

// Several notices 85 before the queue drains give one refresh, which greys the button of
// the tab in front.
TEST_F(MainToolBar, SeveralNoticesGiveOneRefresh)
{
    model.shownTabFlags[vcuGuiMainData::tab_preferences] = true;
    for (int i = 0; i < 4; ++i) {
        cVcuAction notice(85);
        EXPECT_TRUE(bar->executeAction(notice));
    }
    EXPECT_TRUE(bar->getFlagButtonEnabled(11113)) << "not before the queue drains";
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(bar->refreshes, 1);
    EXPECT_FALSE(bar->getFlagButtonEnabled(11113));
    EXPECT_TRUE(bar->getFlagButtonEnabled(11116));
    model.shownTabFlags[vcuGuiMainData::tab_preferences] = false;
    model.shownTabFlags[vcuGuiMainData::tab_messages] = true;
    cVcuAction notice(85);
    bar->executeAction(notice);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(bar->refreshes, 2);
    EXPECT_TRUE(bar->getFlagButtonEnabled(11113));
    EXPECT_FALSE(bar->getFlagButtonEnabled(11116));
}

// ---- the preferences page ------------------------------------------------------------------------

class PreferencesPage : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        model.setFlagUsedInPlentaLvHv(true);
        top = new gtkQvTopWidget(*root, nullptr, 900, 700);
        page = new cVcuConfigurePage(top, model, owner);
        top->setContents("page", page);
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(qvtest::drainMainLoop());
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        cGtkTest::TearDown();
    }
    cVcuConfigureTreeGrid& grid() { return *page->getGrid(); }
    unsigned rowOf(const std::string& name)
    {
        const std::vector<std::string> names = grid().getRowNames();
        return static_cast<unsigned>(std::find(names.begin(), names.end(), name) - names.begin());
    }
    bool accepting() { return page->getButtonBar()->getFlagButtonEnabled(10013); }

    cVcuGuiMainData model;
    cRecordingOwner owner{false};
    gtkQvTopWidget* top = nullptr;
    cVcuConfigurePage* page = nullptr;
};

TEST_F(PreferencesPage, RowsOfThisEdition)
{
    const std::vector<std::string> names = grid().getRowNames();
    for (const char* absent :
         {"User Interface", "Style", "KX4/KX3", "Show waveforms in newly created page",
          "Show voltages in plot", "Show currents in plot"})
        EXPECT_EQ(std::count(names.begin(), names.end(), absent), 0) << absent;
    for (const char* present : {"Startup", "Preferred Units", "Behavior", "Channel List Columns",
                                "Waveform Viewer", "Show symbols on curve points", "Debug"})
        EXPECT_EQ(std::count(names.begin(), names.end(), present), 1) << present;
    EXPECT_EQ(names[0], "Software version");
    EXPECT_EQ(std::string(grid().treeGridVirtualGetValue(1, 0)), "2020.09.07 - 27");
    EXPECT_EQ(names[1], "Configuration File");
    EXPECT_EQ(std::string(grid().treeGridVirtualGetValue(1, 1)), model.getConfigFileName());
    EXPECT_EQ(std::string(grid().treeGridVirtualGetColHeaderLabel(0)),
              "Ostrel - Plenta LV | HV Configuration");
    EXPECT_EQ(grid().getColumnRowEnd() - grid().getFirstColumnRow(), 21u);
    EXPECT_FALSE(accepting());
}

// Setting one reconnect row greys the other out; clearing it enables both again.
TEST_F(PreferencesPage, ReconnectRowsGreyEachOtherOut)
{
    const unsigned automatic = grid().getAutomaticReconnectRow();
    const unsigned never = grid().getNeverReconnectRow();
    struct cCase
    {
        unsigned toggled;
        bool automaticEnabled;
        bool neverEnabled;
    };
    const cCase cases[] = {
        {automatic, true, false},
        {automatic, true, true},
        {never, false, true},
        {never, true, true},
    };
    for (const cCase& c : cases) {
        grid().treeGridVirtualToggleBooleanValue(1, c.toggled);
        EXPECT_EQ(grid().treeGridVirtualIsEnabled(1, automatic), c.automaticEnabled);
        EXPECT_EQ(grid().treeGridVirtualIsEnabled(1, never), c.neverEnabled);
    }
    EXPECT_TRUE(accepting());
    EXPECT_FALSE(model.flagReconnectAutomatically) << "the model waits for Accept";
}

// Moving a hidden column up keeps it hidden at its new place; the labels follow.
TEST_F(PreferencesPage, MovedColumnKeepsItsShownState)
{
    const unsigned first = grid().getFirstColumnRow();
    // Position 7 holds column 7, hidden by default; position 6 a shown one.
    ASSERT_FALSE(grid().getFlags().spreadsheetColumnVisible[7]);
    ASSERT_TRUE(grid().getFlags().spreadsheetColumnVisible[6]);
    const std::string hiddenLabel = grid().getRowNames()[first + 7];
    const std::string shownLabel = grid().getRowNames()[first + 6];
    grid().selectRow(first + 7, true);
    EXPECT_TRUE(page->getButtonBar()->getFlagButtonEnabled(10014));
    EXPECT_TRUE(page->getButtonBar()->getFlagButtonEnabled(10015));
    page->on_commandEvent(10014);
    EXPECT_EQ(grid().getFlags().spreadsheetColumnOrder[6], 7);
    EXPECT_FALSE(grid().getFlags().spreadsheetColumnVisible[6]);
    EXPECT_TRUE(grid().getFlags().spreadsheetColumnVisible[7]);
    EXPECT_EQ(grid().getRowNames()[first + 6], hiddenLabel);
    EXPECT_EQ(grid().getRowNames()[first + 7], shownLabel);
    EXPECT_EQ(grid().getSelectedRow(), first + 6);
    EXPECT_TRUE(accepting());
    // The first column row can only go down; a row outside the columns neither way.
    grid().selectRow(first, true);
    EXPECT_FALSE(page->getButtonBar()->getFlagButtonEnabled(10014));
    EXPECT_TRUE(page->getButtonBar()->getFlagButtonEnabled(10015));
    grid().selectRow(grid().getAutomaticReconnectRow(), true);
    EXPECT_FALSE(page->getButtonBar()->getFlagButtonEnabled(10014));
    EXPECT_FALSE(page->getButtonBar()->getFlagButtonEnabled(10015));
}

// Accepting clamps the interval, marks the settings changed, tells the owner (8) and
// closes the tab (27); the defaults leave the model alone; cancelling restores it.
TEST_F(PreferencesPage, AcceptDefaultsAndCancel)
{
    const unsigned interval = rowOf("Update timer interval [ms]");
    struct cCase
    {
        const char* typed;
        uint32_t stored;
    };
    for (const cCase& c : {cCase{"100", 500}, cCase{"20000", 10000}, cCase{"750", 750}}) {
        owner.actions.clear();
        model.flagConfigurationChanged = false;
        grid().treeGridVirtualSetStringValue(1, interval, c.typed);
        EXPECT_TRUE(accepting());
        page->on_commandEvent(10013);
        EXPECT_EQ(model.updateTimerInterval, c.stored) << c.typed;
        EXPECT_TRUE(model.flagConfigurationChanged);
        EXPECT_EQ(owner.codes(), (std::vector<uint32_t>{8, 27}));
        EXPECT_FALSE(accepting());
    }

    owner.actions.clear();
    grid().treeGridVirtualSetStringValue(1, interval, "900");
    page->on_commandEvent(10011);
    EXPECT_EQ(grid().getFlags().updateTimerInterval, 500u);
    EXPECT_FALSE(page->getButtonBar()->getFlagButtonEnabled(10011));
    EXPECT_TRUE(accepting());
    EXPECT_EQ(model.updateTimerInterval, 750u);
    page->on_commandEvent(10012);
    EXPECT_EQ(grid().getFlags().updateTimerInterval, 750u);
    EXPECT_EQ(owner.codes(), (std::vector<uint32_t>{27}));
}

// The access password is set from the preferences: its button opens the dialog.
TEST_F(PreferencesPage, AccessPasswordButtonOpensItsDialog)
{
    std::string title;
    qvtest::cScript script(
        [&] {
            GtkWidget* window = qvtest::findWindowTitled("Access Password");
            if (window == nullptr)
                return false;
            title = gtk_window_get_title(GTK_WINDOW(window));
            gtk_widget_destroy(window);
            return true;
        },
        [] {});
    page->on_commandEvent(cVcuConfigurePage::commandAccessPassword);
    EXPECT_EQ(title, "Access Password");
    EXPECT_TRUE(owner.actions.empty());
}

}  // namespace

}  // namespace main_window_parts_test
