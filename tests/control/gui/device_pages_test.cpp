// The device pages in process under Xvfb: button groups of this edition, device-menu
// buttons, bodies by page type, the body's routing, the page header and the button
// rules, on scripted devices and a recording owner. Child pages that come with their own
// pages are stood in for by recording widgets through the body's factory table.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "control/gui/vcu_generic_page.h"
#include "control/gui/vcu_generic_page_impl.h"
#include "control/gui/vcu_main_spread_sheet.h"
#include "control/gui/vcu_page_header.h"
#include "control/src/device.h"
#include "control/src/vcu_action.h"
#include "control/src/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/gtk_qv_top_widget.h"
#include "support/gtk/gtk_test.h"

namespace
{

using qv3::deviceProperty::property_type;

// A device whose flags, menu, counters, names and status the test scripts.
class cScriptedDevice : public qv3::cDevice
{
public:
    cScriptedDevice(cVcuGuiMainData& model, unsigned id) : qv3::cDevice(&model.curveData, nullptr)
    {
        deviceId = id;
    }
    bool deviceVirtualGetDeviceFlags(const qv3::cDeviceProperty&,
                                     qv3::device::cDeviceFlags& out) override
    {
        ++flagRequests;
        out = flags;
        return true;
    }
    bool deviceVirtualGetDeviceMenu(const qv3::cDeviceProperty&,
                                    qv3::device::cDeviceMenuEntry& root,
                                    const qv3::device::cDeviceMenuOptions&) override
    {
        ++menuRequests;
        for (const auto& entry : menu.subEntries)
            root.subEntries.push_back(entry);
        return !menu.subEntries.empty();
    }
    void deviceVirtualCheckForUpdates(unsigned& structure, unsigned& values) override
    {
        structure = structureCounter;
        values = valueCounter;
    }
    bool deviceVirtualUpdateData(qv3::cDeviceProperty& property) override
    {
        property.name = "Crate " + std::to_string(deviceId);
        property.status = status;
        return true;
    }
    std::string deviceVirtualGenerateToolTip(const qv3::cDeviceProperty&,
                                             const qv3::cDataTreeOptions&) override
    {
        return toolTip;
    }
    // Appends a top-level entry with `subs` plain sub-entries.
    void pushMenuEntry(int type, const std::string& caption, unsigned subs = 0)
    {
        menu.pushEntry(static_cast<property_type>(type), caption, true, false, false);
        for (unsigned i = 0; i < subs; ++i) {
            menu.subEntries.back().pushEntry(static_cast<property_type>(107),
                                             caption + " " + std::to_string(i + 1), true, false,
                                             false);
        }
    }

    qv3::device::cDeviceFlags flags;
    qv3::device::cDeviceMenuEntry menu;
    unsigned structureCounter = 1;
    unsigned valueCounter = 1;
    int status = 3;
    std::string toolTip;
    int flagRequests = 0;
    int menuRequests = 0;
};

// Records every request that climbs out of a page.
class cRecordingOwner : public cVcuVirtual
{
public:
    bool vcuVirtualCallBack(cVcuAction& action) override
    {
        actions.push_back(action);
        return false;
    }
    using cVcuVirtual::vcuVirtualCallBack;
    std::vector<uint32_t> codes() const
    {
        std::vector<uint32_t> list;
        for (const cVcuAction& action : actions)
            list.push_back(action.commandId);
        return list;
    }
    const cVcuAction* find(uint32_t code) const
    {
        for (const cVcuAction& action : actions)
            if (action.commandId == code)
                return &action;
        return nullptr;
    }
    std::vector<cVcuAction> actions;
};

// A stand-in child page: a plain widget that records the codes it receives and keeps an
// address of its own.
struct cRecordingChild
{
    std::vector<uint32_t> codes;
    vcu::cPageContents address;
    gtkQvWidget* widget = nullptr;
};

class DevicePages : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, 900, 600);
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        for (unsigned kind = 0; kind < vcuGenericPageImpl::child_page_count; ++kind)
            cVcuGenericPageImpl::setChildFactory(
                static_cast<vcuGenericPageImpl::child_page_type>(kind), {});
        cGtkTest::TearDown();
    }

    void plenta() { model.setFlagUsedInPlentaLvHv(true); }
    cVcuGenericPage& makePage(vcu::vcu_page_type type, uint32_t uniqueId = 110)
    {
        page = new cVcuGenericPage(top, model, owner, type, uniqueId);
        return *page;
    }
    cScriptedDevice& addDevice(unsigned id)
    {
        auto* device = new cScriptedDevice(model, id);
        model.managedDevices.push_back(device);
        return *device;
    }
    // Child pages of the kind are recording widgets with the given address.
    cRecordingChild& standIn(vcuGenericPageImpl::child_page_type kind,
                             const vcu::cPageContents& address = vcu::cPageContents())
    {
        auto child = std::make_shared<cRecordingChild>();
        child->address = address;
        children[kind] = child;
        cVcuGenericPageImpl::setChildFactory(kind, [child](cVcuGenericPageImpl& body,
                                                           cVcuGuiMainData&, vcu::vcu_page_type,
                                                           vcuGenericPageImpl::cChildSlot& slot) {
            child->widget = new gtkQvWidget(&body, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0);
            slot.widget = child->widget;
            slot.execute = [child](cVcuAction& action) {
                child->codes.push_back(action.commandId);
                return true;
            };
            slot.address = [child] { return &child->address; };
        });
        return *child;
    }
    bool run(uint32_t code, std::vector<int64_t> arguments = {})
    {
        cVcuAction action(code);
        action.intArguments = std::move(arguments);
        return page->executeAction(action);
    }
    cQvGtkBitmapButtonBar& bar() { return *page->getButtonBar(); }
    // The ids of the shown buttons, in bar order.
    std::vector<long> shownIds()
    {
        std::vector<long> ids;
        for (cQvGtkBitmapButton* button : bar())
            if (button->boxSizerVirtualCheckWidgetIsVisibleToSizer())
                ids.push_back(button->eventId);
        return ids;
    }
    std::string toolTip(long id)
    {
        cQvGtkBitmapButton* button = bar().findButton(id);
        return button != nullptr ? std::string(button->getToolTipText()) : std::string("(none)");
    }
    bool enabled(long id) { return bar().getFlagButtonEnabled(id); }

    cVcuGuiMainData model;
    cRecordingOwner owner;
    gtkQvTopWidget* top = nullptr;
    cVcuGenericPage* page = nullptr;
    std::map<unsigned, std::shared_ptr<cRecordingChild>> children;
};

vcu::cPageContents systemAddress()
{
    vcu::cPageContents address;
    address.pageType = vcu::page_system;
    return address;
}

// ---- frames of this edition ------------------------------------------------------------------

TEST_F(DevicePages, FramesOfThisEditionCreateTheirGroups)
{
    plenta();
    struct cCase
    {
        vcu::vcu_page_type type;
        std::vector<long> shown;
        std::vector<std::string> toolTips;
    };
    const cCase cases[] = {
        {vcu::page_hardware_browser, {}, {}},
        {vcu::page_connect_dialog, {}, {}},
        {vcu::page_connections,
         {10158, 10160, 10159},
         {"Search For Device", "Add Selected Device", "Close Current Connections"}},
        {vcu::page_messages, {10134, 10144}, {"Message Filter", "Remove Messages"}},
        {vcu::page_file_logger, {10156, 10157}, {"Start Data Logger", "Stop Data Logger"}},
        {vcu::page_channel, {}, {}},
        {vcu::page_system, {}, {}},
        {vcu::page_module, {}, {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.type);
        makePage(c.type);
        EXPECT_EQ(shownIds(), c.shown);
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(toolTip(c.shown[i]), c.toolTips[i]);
        if (c.type == vcu::page_hardware_browser || c.type == vcu::page_connect_dialog) {
            EXPECT_TRUE(bar().empty());
        }
        delete page;
    }
}

TEST_F(DevicePages, ConnectionsTabClosesOnlyWhileADeviceIsControlled)
{
    plenta();
    makePage(vcu::page_connections);
    EXPECT_TRUE(enabled(10158));
    EXPECT_FALSE(enabled(10160));
    EXPECT_FALSE(enabled(10159));
    addDevice(11);
    page->configureButtons(vcu::page_connections, true);
    EXPECT_TRUE(enabled(10158));
    EXPECT_FALSE(enabled(10160));
    EXPECT_TRUE(enabled(10159));
}

TEST_F(DevicePages, FileLoggerButtonsFollowTheLoggerFlags)
{
    plenta();
    cScriptedDevice& device = addDevice(11);
    device.flags.flagStartLogging = true;
    makePage(vcu::page_file_logger);
    EXPECT_FALSE(enabled(10156));  // no device addressed yet
    run(304, {11});
    EXPECT_TRUE(enabled(10156));
    EXPECT_FALSE(enabled(10157));
    device.flags.flagStartLogging = false;
    device.flags.flagStopLogging = true;
    ++device.valueCounter;
    run(301);
    EXPECT_FALSE(enabled(10156));
    EXPECT_TRUE(enabled(10157));
    EXPECT_EQ(shownIds(), (std::vector<long>{10156, 10157}));
}

TEST_F(DevicePages, ChannelPageShowsButtonsOnlyOnceItsDeviceGivesAMenu)
{
    plenta();
    cScriptedDevice& device = addDevice(11);
    makePage(vcu::page_channel);
    EXPECT_TRUE(bar().empty());
    run(306, {11, 1, 2});
    EXPECT_TRUE(bar().empty());
    device.pushMenuEntry(107, "Switch On");
    device.pushMenuEntry(108, "Switch Off");
    ++device.structureCounter;
    run(301);
    EXPECT_EQ(shownIds(), (std::vector<long>{15029, 15039}));
    EXPECT_EQ(toolTip(15029), "Switch On");
    EXPECT_EQ(bar()[0]->getBitmapId(), 144u);
    EXPECT_EQ(bar()[1]->getBitmapId(), 146u);
}

// ---- device-menu buttons -----------------------------------------------------------------------

TEST_F(DevicePages, ChannelListAtSystemLevelOffersTheSystemCommands)
{
    plenta();
    makePage(vcu::page_channel_list);
    run(115);
    ASSERT_EQ(shownIds(), (std::vector<long>{15029, 15039, 15049, 15059}));
    const unsigned bitmaps[] = {8, 133, 185, 4};
    const char* texts[] = {"Clear Events", "Emergency Off", "Clear Emergency",
                           "Save And Restore Profile"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bar()[i]->getBitmapId(), bitmaps[i]) << i;
        EXPECT_EQ(toolTip(bar()[i]->eventId), texts[i]);
    }
    // The profile button's drop-down entries follow its id.
    const qv3::cQvMenuEntry& profile = bar()[3]->menuEvents;
    ASSERT_EQ(profile.children.size(), 2u);
    EXPECT_EQ(profile.children[0].commandId, 15060);
    EXPECT_EQ(profile.children[1].commandId, 15061);
}

TEST_F(DevicePages, FlagsAndPropertiesPagesNumberTheProfileEntryWithoutAButton)
{
    plenta();
    standIn(vcuGenericPageImpl::child_status_flags, systemAddress());
    standIn(vcuGenericPageImpl::child_settings, systemAddress());
    for (vcu::vcu_page_type type : {vcu::page_flags, vcu::page_properties}) {
        SCOPED_TRACE(type);
        makePage(type);
        EXPECT_EQ(shownIds(), (std::vector<long>{15029, 15039, 15049}));
        const auto& entries = page->getDeviceMenu().subEntries;
        ASSERT_EQ(entries.size(), 4u);
        EXPECT_EQ(entries.back().propertyType, 174);
        EXPECT_EQ(entries.back().commandId, 15059);
        delete page;
    }
}

TEST_F(DevicePages, BitmapsByPropertyType)
{
    plenta();
    makePage(vcu::page_messages);
    const std::pair<int, unsigned> cases[] = {
        {200, 91},  {625, 211}, {179, 133}, {107, 144}, {142, 146}, {161, 185}, {132, 8},
        {145, 113}, {148, 1},   {174, 4},   {175, 190}, {493, 69},  {623, 186}, {0, 91},
    };
    for (const auto& [type, bitmap] : cases)
        EXPECT_EQ(page->getBitmapIndex(type), bitmap) << type;
}

TEST_F(DevicePages, ShorterMenuReusesTheButtonsAndHidesTheRest)
{
    plenta();
    cScriptedDevice& device = addDevice(11);
    for (int i = 0; i < 5; ++i)
        device.pushMenuEntry(107, "Entry " + std::to_string(i));
    makePage(vcu::page_crate);
    run(304, {11});
    ASSERT_EQ(bar().size(), 5u);
    cQvGtkBitmapButton* first = bar()[0];
    device.menu.subEntries.clear();
    device.pushMenuEntry(200, "Identify");
    device.pushMenuEntry(625, "Output Configuration");
    device.pushMenuEntry(179, "Emergency Off");
    ++device.structureCounter;
    run(301);
    ASSERT_EQ(bar().size(), 5u);
    EXPECT_EQ(bar()[0], first);
    EXPECT_EQ(shownIds(), (std::vector<long>{15029, 15039, 15049}));
    EXPECT_EQ(toolTip(15039), "Output Configuration");
    EXPECT_EQ(bar()[0]->getBitmapId(), 91u);
    EXPECT_EQ(bar()[1]->getBitmapId(), 211u);
    EXPECT_EQ(bar()[2]->getBitmapId(), 133u);
    EXPECT_FALSE(bar()[3]->boxSizerVirtualCheckWidgetIsVisibleToSizer());
    EXPECT_FALSE(bar()[4]->boxSizerVirtualCheckWidgetIsVisibleToSizer());
}

TEST_F(DevicePages, EntryWithTwelveSubEntriesKeepsNineAndNeverReachesTheNextEntry)
{
    plenta();
    cScriptedDevice& device = addDevice(11);
    device.pushMenuEntry(623, "Output Mode", 12);
    device.pushMenuEntry(107, "Switch On");
    makePage(vcu::page_crate);
    run(304, {11});
    ASSERT_EQ(shownIds(), (std::vector<long>{15029, 15039}));
    const qv3::cQvMenuEntry& dropDown = bar()[0]->menuEvents;
    ASSERT_EQ(dropDown.children.size(), 9u);
    EXPECT_EQ(dropDown.children.front().commandId, 15030);
    EXPECT_EQ(dropDown.children.back().commandId, 15038);
    EXPECT_EQ(std::string(dropDown.children.back().label), "Output Mode 9");
    const auto& entries = page->getDeviceMenu().subEntries;
    EXPECT_EQ(entries.front().subEntries.size(), 9u);
    EXPECT_EQ(entries.back().commandId, 15039);
    // The rest is logged, not offered.
    const cVcuAction* warning = owner.find(13);
    ASSERT_NE(warning, nullptr);
    EXPECT_NE(std::string(warning->getStringArgument(0)).find("12 sub-entries"), std::string::npos);
}

// ---- bodies ------------------------------------------------------------------------------------

TEST_F(DevicePages, PropertiesBodyWaitsForItsDevice)
{
    plenta();
    vcu::cPageContents crate;
    crate.pageType = vcu::page_crate;
    crate.crate = 11;
    standIn(vcuGenericPageImpl::child_settings, crate);
    makePage(vcu::page_properties);
    cVcuGenericPageImpl& body = *page->getBody();
    ASSERT_NE(body.getLabel(), nullptr);
    ASSERT_NE(body.getHeader(), nullptr);
    EXPECT_EQ(body.getLabel()->getLabel(), "No Device Selected");
    EXPECT_EQ(body.getHeader()->getHeader(), "-");
    run(301);
    EXPECT_EQ(body.getHeader()->getHeader(), "-");
    addDevice(11);
    run(301);
    EXPECT_EQ(body.getHeader()->getHeader(), "Crate 11");
    EXPECT_EQ(body.getLabel()->getLabel(), "No Device Selected");
}

TEST_F(DevicePages, LabelSplitsThreeLinesOrMoreIntoTwoColumns)
{
    plenta();
    makePage(vcu::page_channel_list);
    vcuGenericPageImpl::cText& label = *page->getBody()->getLabel();
    struct cCase
    {
        std::string text;
        std::string left;
        std::string right;
    };
    const cCase cases[] = {
        {"one", "one", ""},
        {"one\ntwo", "one\ntwo", ""},
        {"one\n two \nthree", "one\ntwo", "three\n "},
        {"a\nb\nc\nd", "a\nb", "c\nd"},
        {"a\nb\nc\nd\ne", "a\nb\nc", "d\ne\n "},
    };
    for (const cCase& c : cases) {
        bool grown = false;
        EXPECT_TRUE(label.setLabel(c.text, grown)) << c.text;
        EXPECT_EQ(std::string(label.leftColumn().getLabel()), c.left) << c.text;
        EXPECT_EQ(std::string(label.rightColumn().getLabel()), c.right) << c.text;
    }
    bool grown = true;
    EXPECT_FALSE(label.setLabel(cases[4].text, grown));
    EXPECT_FALSE(grown);
    // A longer text makes the label taller.
    EXPECT_TRUE(label.setLabel("a\nb\nc\nd\ne\nf\ng\nh\ni", grown));
    EXPECT_TRUE(grown);
}

TEST_F(DevicePages, ChannelListBodyIsNeverRebuilt)
{
    plenta();
    addDevice(11);
    makePage(vcu::page_channel_list);
    cVcuGenericPageImpl& body = *page->getBody();
    cVcuMainSpreadSheet* list = body.getChannelList();
    const unsigned count = body.countChildren();
    run(304, {11});
    EXPECT_EQ(body.getPageType(), vcu::page_channel_list);
    EXPECT_EQ(body.getChannelList(), list);
    EXPECT_EQ(body.countChildren(), count);
    EXPECT_EQ(body.ownContents().crate, 11u);
    EXPECT_EQ(body.getHeader()->getHeader(), "Crate 11");
}

TEST_F(DevicePages, EmptyPageTypesHoldNoChildren)
{
    plenta();
    standIn(vcuGenericPageImpl::child_hardware_tree);
    for (vcu::vcu_page_type type : {vcu::page_none, vcu::page_unused}) {
        SCOPED_TRACE(type);
        makePage(type);
        EXPECT_EQ(page->getBody()->countChildren(), 0u);
        EXPECT_FALSE(run(301));
        delete page;
    }
    // The same factory gives a browser page its tree, which then receives the actions.
    makePage(vcu::page_hardware_browser);
    EXPECT_EQ(page->getBody()->countChildren(), 1u);
    run(301);
    EXPECT_EQ(children[vcuGenericPageImpl::child_hardware_tree]->codes,
              (std::vector<uint32_t>{301}));
}

// ---- routing ----------------------------------------------------------------------------------

TEST_F(DevicePages, ViewerWidgetGoesOnlyToThePageThatAskedForIt)
{
    model.flagStarted = true;
    cRecordingChild& curves = standIn(vcuGenericPageImpl::child_curves);
    makePage(vcu::page_channel_list, 117);
    // The body asks for its viewer widget once started.
    ASSERT_TRUE(qvtest::runMainLoopUntil([this] { return owner.find(18) != nullptr; }));
    EXPECT_EQ(owner.find(18)->getIntArgument(0), 117);
    owner.actions.clear();

    cVcuAction other(106);
    other.setIntArgument(118, 0);
    EXPECT_FALSE(page->executeAction(other));
    EXPECT_FALSE(other.flagHandled);
    EXPECT_TRUE(curves.codes.empty());
    EXPECT_TRUE(owner.actions.empty());

    cVcuAction own(106);
    own.setIntArgument(117, 0);
    EXPECT_TRUE(page->executeAction(own));
    EXPECT_TRUE(own.flagHandled);
    EXPECT_EQ(curves.codes, (std::vector<uint32_t>{106}));
    EXPECT_EQ(owner.codes(), (std::vector<uint32_t>{158, 160}));
    EXPECT_FALSE(page->getBody()->checkPlotIsShown());
}

TEST_F(DevicePages, ScannerSwitchWithoutScannersChangesNothing)
{
    plenta();
    makePage(vcu::page_connections);
    const unsigned count = page->getBody()->countChildren();
    EXPECT_TRUE(run(172));
    EXPECT_EQ(page->getBody()->countChildren(), count);
    EXPECT_TRUE(owner.actions.empty());
}

TEST_F(DevicePages, PlotRequestsStayInsideAPageWithCurves)
{
    plenta();
    makePage(vcu::page_channel_list);
    cVcuAction request(212);
    page->getBody()->vcuVirtualCallBack(request);
    EXPECT_EQ(owner.codes(), (std::vector<uint32_t>{212}));

    // With a curves page (not in this edition) the request becomes its broadcast there.
    delete page;
    owner.actions.clear();
    model.setFlagUsedInPlentaLvHv(false);
    cRecordingChild& curves = standIn(vcuGenericPageImpl::child_curves);
    makePage(vcu::page_channel_list);
    cVcuAction again(212);
    page->getBody()->vcuVirtualCallBack(again);
    EXPECT_EQ(curves.codes, (std::vector<uint32_t>{328}));
    EXPECT_EQ(owner.find(212), nullptr);
}

// ---- header --------------------------------------------------------------------------------------

TEST_F(DevicePages, HeaderReportsWhenThePageNeedsALayout)
{
    plenta();
    makePage(vcu::page_channel_list);
    qv3::cVcuPageHeader& header = *page->getBody()->getHeader();
    // The page is not on the screen: every change asks for a layout.
    EXPECT_TRUE(header.setHeader("Crate 11"));
    EXPECT_FALSE(header.setHeader("Crate 11"));
    EXPECT_TRUE(header.setHeader(""));
    EXPECT_FALSE(header.setHeader(""));

    top->setContents("page", page);
    gtk_widget_show_all(top->getGtkWidget());
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return header.checkWidgetIsShown(); }));
    EXPECT_FALSE(header.setHeader(""));  // unchanged: nothing to do
    header.setHeader("Crate 11");
    page->getBody()->generateLayout();
    qvtest::drainMainLoop();
    // On the screen: a shorter text fits, an empty one asks again.
    EXPECT_FALSE(header.setHeader("Crate"));
    EXPECT_TRUE(header.setHeader(""));
}

// ---- button rules -----------------------------------------------------------------------------

TEST_F(DevicePages, ChannelSwitchButtonFollowsStatusAndFlags)
{
    cScriptedDevice& device = addDevice(11);
    makePage(vcu::page_channel);
    run(306, {11, 1, 2});
    struct cCase
    {
        int status;
        bool switchOn;
        bool switchOff;
        bool onShown;
        bool offShown;
    };
    const cCase cases[] = {
        {2, false, true, false, false},
        {2, true, true, true, false},
        {3, false, true, false, true},
        {3, true, false, false, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.status * 10 + (c.switchOn ? 1 : 0));
        device.status = c.status;
        device.flags.flagSwitchOn = c.switchOn;
        device.flags.flagSwitchOff = c.switchOff;
        owner.actions.clear();
        run(301);
        EXPECT_NE(owner.find(c.status == 2 ? 161 : 162), nullptr);
        page->configureButtons(vcu::page_channel, true);
        EXPECT_EQ(bar().getFlagButtonShown(10127), c.onShown);
        EXPECT_EQ(bar().getFlagButtonShown(10128), c.offShown);
    }
    EXPECT_EQ(toolTip(10128), "Switch Channel Off");
}

TEST_F(DevicePages, ChannelListProfileAndClearEventsOnlyForTheWholeList)
{
    // Plenta and Brantel together: the bar holds the clear-events and profile buttons.
    model.setFlagUsedInBrantelControl(true);
    plenta();
    addDevice(11);
    makePage(vcu::page_channel_list);
    const std::pair<int64_t, bool> cases[] = {{10000, true}, {3, false}, {10001, true}};
    for (const auto& [channel, wholeList] : cases) {
        SCOPED_TRACE(channel);
        run(306, {11, 1, channel});
        EXPECT_EQ(page->contents().channel, static_cast<uint32_t>(channel));
        EXPECT_EQ(shownIds(), (std::vector<long>{10111, 10142}));
        EXPECT_EQ(enabled(10142), wholeList);
        EXPECT_EQ(enabled(10111), wholeList);
    }
}

TEST_F(DevicePages, MessageLoggerShownLocksTheOtherViews)
{
    standIn(vcuGenericPageImpl::child_message_log);
    cScriptedDevice& device = addDevice(11);
    device.flags.flagClearEvents = true;
    device.flags.flagConfirmVoltageSettings = true;
    device.flags.flagShowStatusFlags = true;
    makePage(vcu::page_crate);
    run(304, {11});
    EXPECT_TRUE(enabled(10111));
    EXPECT_TRUE(enabled(10143));
    run(170);
    ASSERT_TRUE(page->checkLoggerIsShown());
    page->configureButtons(vcu::page_crate, true);
    EXPECT_TRUE(bar().getFlagChecked(10126));
    EXPECT_FALSE(enabled(10126));
    for (long id : {10115L, 10143L, 10111L})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(bar().getFlagButtonShown(10144));
    EXPECT_TRUE(bar().getFlagButtonShown(10134));
    // The message log took the level to show, then the action itself.
    EXPECT_EQ(children[vcuGenericPageImpl::child_message_log]->codes,
              (std::vector<uint32_t>{304, 170}));
}

TEST_F(DevicePages, UnchangedCountersLeaveTheBarUntouched)
{
    plenta();
    cScriptedDevice& device = addDevice(11);
    device.pushMenuEntry(107, "Switch On");
    makePage(vcu::page_crate);
    run(304, {11});
    const int asked = device.menuRequests;
    bar().setButtonTooltip(15029, "marked");
    bar()[0]->setFlagEnabled(false);
    for (int i = 0; i < 3; ++i)
        run(301);
    EXPECT_EQ(device.menuRequests, asked);
    EXPECT_EQ(toolTip(15029), "marked");
    EXPECT_FALSE(enabled(15029));
    ++device.valueCounter;
    run(301);
    EXPECT_EQ(device.menuRequests, asked + 1);
    EXPECT_EQ(toolTip(15029), "Switch On");
    EXPECT_TRUE(enabled(15029));
}

}  // namespace
