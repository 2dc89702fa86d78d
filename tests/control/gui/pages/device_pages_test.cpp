// The device pages in process under Xvfb: button groups of this edition, device-menu
// buttons, bodies by page type, the body's routing, the page header and the button
// rules, on scripted devices and a recording owner. Child pages that come with their own
// pages are stood in for by recording widgets through the body's factory table.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "control/gui/pages/vcu_device_menu.h"
#include "control/gui/pages/vcu_generic_page.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/gui/pages/vcu_main_spread_sheet.h"
#include "control/gui/pages/vcu_page_header.h"
#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_test.h"
#include "../support/recording_owner.h"

namespace device_pages_test
{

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
        // The module that holds a channel (type 105), when the script names one.
        if (static_cast<int>(property.type) == 105) {
            if (holdingModule < 0)
                return false;
            static_cast<void>(property.setIntegerValue(holdingModule));
            return true;
        }
        property.name = named ? "Crate " + std::to_string(deviceId) : std::string();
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
    int holdingModule = -1;
    bool named = true;
    int flagRequests = 0;
    int menuRequests = 0;
};

using qvtest::cRecordingOwner;

// A stand-in child page: a plain widget that records the codes it receives and keeps an
// address of its own.
struct cRecordingChild
{
    std::vector<uint32_t> codes;
    std::vector<int64_t> firstArguments;  // integer argument 0 of each action
    vcu::cPageContents address;
    gtkQvWidget* widget = nullptr;
    // The flags the child adds to the body's record (a file logger: start and stop).
    bool flagStart = false;
    bool flagStop = false;
    int flagRequests = 0;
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
                child->firstArguments.push_back(action.getIntArgument(0));
                return true;
            };
            slot.address = [child] { return &child->address; };
            slot.deviceFlags = [child](qv3::device::cDeviceFlags& flags) {
                ++child->flagRequests;
                flags.flagStartLogging = child->flagStart;
                flags.flagStopLogging = child->flagStop;
                return true;
            };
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
    cRecordingOwner owner{false};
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

// With a file logger page in the body, its start and stop flags decide the buttons, over
// what the device says; its stop stays offered once the logged crate has gone.
TEST_F(DevicePages, FileLoggerChildDecidesTheLoggerButtons)
{
    plenta();
    cScriptedDevice& device = addDevice(11);
    device.flags.flagStartLogging = true;
    device.flags.flagStopLogging = true;
    cRecordingChild& logger = standIn(vcuGenericPageImpl::child_file_logger);
    makePage(vcu::page_file_logger);
    run(304, {11});
    ASSERT_NE(logger.widget, nullptr);
    EXPECT_GT(logger.flagRequests, 0);
    EXPECT_FALSE(enabled(10156));
    EXPECT_FALSE(enabled(10157));
    logger.flagStart = true;
    page->configureButtons(vcu::page_file_logger, false);
    EXPECT_TRUE(enabled(10156));
    EXPECT_FALSE(enabled(10157));
    logger.flagStart = false;
    logger.flagStop = true;
    model.managedDevices.clear();
    delete &device;
    page->configureButtons(vcu::page_file_logger, false);
    EXPECT_FALSE(enabled(10156));
    EXPECT_TRUE(enabled(10157));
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
    // The page answers the button requests 158 and 160 itself: the curves button is shown,
    // unchecked while the curves stay hidden.
    EXPECT_TRUE(owner.actions.empty());
    EXPECT_TRUE(bar().findButton(10125)->boxSizerVirtualCheckWidgetIsVisibleToSizer());
    EXPECT_FALSE(bar().getFlagChecked(10125));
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
        // The body's switch requests (161, 162) stay with the page.
        run(301);
        EXPECT_EQ(owner.find(161), nullptr);
        EXPECT_EQ(owner.find(162), nullptr);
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

// ---- page actions and level navigation ------------------------------------------------------

// The owner's codes that follow showing a level: duplicates, tab title, status, selection.
std::vector<uint32_t> levelNotices(const cRecordingOwner& owner)
{
    std::vector<uint32_t> notices;
    for (uint32_t code : owner.codes()) {
        if (code == 229 || code == 230 || (code >= 201 && code <= 208))
            notices.push_back(code);
    }
    return notices;
}

TEST_F(DevicePages, LevelActionsByPageType)
{
    addDevice(11);
    struct cCase
    {
        vcu::vcu_page_type type;
        uint32_t code;
        bool result;
        std::vector<uint32_t> notices;
    };
    const cCase cases[] = {
        {vcu::page_connections, 309, false, {}},
        {vcu::page_crate, 309, true, {229, 230, 202, 206}},
        {vcu::page_module, 302, false, {}},
        {vcu::page_system, 302, true, {229, 230, 201, 205}},
        {vcu::page_channel, 310, true, {229, 230, 203, 207}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.code));
        makePage(c.type);
        owner.actions.clear();
        EXPECT_EQ(run(c.code, {11, 2}), c.result);
        EXPECT_EQ(levelNotices(owner), c.notices);
        if (!c.notices.empty()) {
            const cVcuAction* title = owner.find(230);
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->getIntArgument(0), 110);
            EXPECT_EQ(std::string(title->getStringArgument(0)),
                      c.type == vcu::page_system ? "System" : std::string(page->contents().title));
        }
        delete page;
        page = nullptr;
    }
}

TEST_F(DevicePages, TabTitleRequestGetsThePageNumberOnlyWithoutOne)
{
    makePage(vcu::page_crate, 117);
    cVcuAction bare(231);
    bare.setStringArgument("Crate 11", 0);
    page->vcuVirtualCallBack(bare);
    cVcuAction numbered(231);
    numbered.setIntArgument(5, 0);
    page->vcuVirtualCallBack(numbered);
    ASSERT_EQ(owner.codes(), (std::vector<uint32_t>{231, 231}));
    EXPECT_EQ(owner.actions[0].getIntArgument(0), 117);
    EXPECT_EQ(owner.actions[1].getIntArgument(0), 5);
    EXPECT_EQ(owner.actions[1].intArguments.size(), 1u);
}

// Up from a channel: the crate without modules; with modules the module the device names
// for the channel, and no level at all when it cannot tell.
TEST_F(DevicePages, MoveLevelUpFromAChannel)
{
    cScriptedDevice& device = addDevice(11);
    struct cCase
    {
        bool modules;
        int holdingModule;
        std::vector<uint32_t> notices;
        std::vector<int64_t> selection;
    };
    const cCase cases[] = {
        {false, -1, {229, 230, 202, 206}, {11}},
        {true, 4, {229, 230, 203, 207}, {11, 4}},
        {true, -1, {}, {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.holdingModule);
        device.flags.flagIsCrate = c.modules;
        device.holdingModule = c.holdingModule;
        makePage(vcu::page_channel);
        run(306, {11, 1, 2});
        owner.actions.clear();
        page->moveLevelUp();
        EXPECT_EQ(levelNotices(owner), c.notices);
        if (!c.selection.empty()) {
            const cVcuAction* selection = owner.find(c.notices.back());
            ASSERT_NE(selection, nullptr);
            EXPECT_EQ(selection->intArguments, c.selection);
        }
        delete page;
        page = nullptr;
    }
}

// Filter entry 10137 (level 2) while the message log is shown: severity 2 to the log, the
// entry checked and disabled, the others enabled, the button's bitmap 45.
TEST_F(DevicePages, MessageFilterEntrySetsTheSeverity)
{
    cRecordingChild& log = standIn(vcuGenericPageImpl::child_message_log);
    makePage(vcu::page_messages);
    ASSERT_TRUE(page->checkLoggerIsShown());
    log.codes.clear();
    log.firstArguments.clear();
    page->on_commandEvent(10137);
    ASSERT_EQ(log.codes, (std::vector<uint32_t>{186}));
    EXPECT_EQ(log.firstArguments, (std::vector<int64_t>{2}));
    for (long entry = 10135; entry <= 10140; ++entry) {
        bool checked = false;
        ASSERT_TRUE(bar().findOutIsChecked(10134, entry, checked));
        EXPECT_EQ(checked, entry == 10137) << entry;
        const qv3::cQvMenuEntry* item =
            bar().findButtonMenu(10134)->findMenuEntryForId(static_cast<int>(entry));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->flagEnabled, entry != 10137) << entry;
    }
    EXPECT_EQ(bar().findButton(10134)->getBitmapId(), 45u);
}

// ---- context menus -------------------------------------------------------------------------------

std::vector<std::string> labels(const qv3::cQvMenuEntry& menu)
{
    std::vector<std::string> list;
    for (const qv3::cQvMenuEntry& entry : menu.children)
        list.push_back(entry.entryType == qv3::qvMenuEntry::entry_separator
                           ? std::string("-")
                           : std::string(entry.label));
    return list;
}

TEST_F(DevicePages, CrateContextMenuPutsTheCrateEntriesFirst)
{
    cScriptedDevice& device = addDevice(11);
    device.flags.flagIsCrate = true;
    device.flags.flagSwitchAllChannelsOn = true;
    device.flags.flagEmergencyOffAllChannels = true;
    makePage(vcu::page_crate);
    run(304, {11});
    qv3::cQvMenuEntry menu;
    page->generateMenu(menu);
    EXPECT_EQ(labels(menu), (std::vector<std::string>{"Switch All Channels On",
                                                      "Emergency Off For All Channels"}));
    device.flags.flagSwitchOn = device.flags.flagSwitchOff = device.flags.flagReset = true;
    page->generateMenu(menu);
    EXPECT_EQ(labels(menu), (std::vector<std::string>{
                                "Reset Crate", "Switch Crate On", "Switch Crate Off", "-",
                                "Switch All Channels On", "Emergency Off For All Channels"}));
    EXPECT_EQ(menu.children[0].commandId, 10154);
}

TEST(VcuDeviceMenu, CommandsAreNumberedDepthFirst)
{
    qv3::cVcuDeviceMenu menu;
    using qv3::deviceProperty::property_type;
    menu.deviceMenu.pushEntry(static_cast<property_type>(107), "e1", true, false, false);
    menu.deviceMenu.pushEntry(static_cast<property_type>(300), "e2", true, false, false);
    menu.deviceMenu.subEntries.back().pushEntry(static_cast<property_type>(108), "e3", true, false,
                                                false);
    menu.deviceMenu.subEntries.back().pushEntry(static_cast<property_type>(109), "e4", false, true,
                                                true);
    menu.deviceMenu.subEntries.back().flagEnabled = false;  // a sub-menu is never disabled
    menu.deviceMenu.pushEntry(static_cast<property_type>(110), "e5", true, false, false);
    qv3::cDeviceProperty item;
    item.type = qv3::deviceProperty::type_channel;
    item.deviceId = 11;
    item.channelIndex = 3;
    qv3::cQvMenuEntry shown;
    menu.createContextMenu(item, shown, 22333);
    ASSERT_EQ(shown.children.size(), 3u);
    EXPECT_EQ(shown.children[0].commandId, 22333);
    EXPECT_EQ(shown.children[1].entryType, qv3::qvMenuEntry::entry_sub_menu);
    EXPECT_EQ(shown.children[1].commandId, 0);
    EXPECT_TRUE(shown.children[1].flagEnabled);
    ASSERT_EQ(shown.children[1].children.size(), 2u);
    EXPECT_EQ(shown.children[1].children[0].commandId, 22334);
    const qv3::cQvMenuEntry& e4 = shown.children[1].children[1];
    EXPECT_EQ(e4.commandId, 22335);
    EXPECT_EQ(e4.entryType, qv3::qvMenuEntry::entry_check_item);
    EXPECT_TRUE(e4.flagChecked);
    EXPECT_FALSE(e4.flagEnabled);
    EXPECT_EQ(shown.children[2].commandId, 22336);

    qv3::cDeviceProperty chosen;
    EXPECT_TRUE(menu.getActionForEvent(22335, chosen));
    EXPECT_EQ(static_cast<int>(chosen.type), 109);
    EXPECT_EQ(chosen.deviceId, 11);
    EXPECT_EQ(chosen.channelIndex, 3);
    EXPECT_FALSE(menu.getActionForEvent(22337, chosen));
    EXPECT_EQ(chosen.type, qv3::deviceProperty::type_channel);
}

// Without a device the system level offers its own commands; "Emergency Off" writes to all
// crates of all devices.
TEST_F(DevicePages, SystemEmergencyOffFromTheDeviceMenu)
{
    plenta();
    makePage(vcu::page_channel_list);
    run(115);
    ASSERT_EQ(toolTip(15039), "Emergency Off");
    owner.actions.clear();
    page->on_commandEvent(15039);
    ASSERT_EQ(owner.codes(), (std::vector<uint32_t>{225}));
    ASSERT_EQ(owner.actions[0].properties.size(), 1u);
    EXPECT_EQ(static_cast<int>(owner.actions[0].properties[0].type), 160);
    // Clear Events writes to all modules of all devices.
    owner.actions.clear();
    page->on_commandEvent(15029);
    ASSERT_EQ(owner.codes(), (std::vector<uint32_t>{224}));
    EXPECT_EQ(static_cast<int>(owner.actions[0].properties[0].type), 132);
}

// A check entry of a drop-down chosen in the popup writes its new state; a tick that would
// rebuild the buttons while the popup is open waits, so the id still names that entry.
TEST_F(DevicePages, DropDownCheckEntryWritesItsNewState)
{
    plenta();
    cScriptedDevice& device = addDevice(11);
    using qv3::deviceProperty::property_type;
    device.pushMenuEntry(300, "Mode");
    device.menu.subEntries.back().pushEntry(static_cast<property_type>(613), "Fast", true, false,
                                            true);
    device.menu.subEntries.back().pushEntry(static_cast<property_type>(614), "Slow", true, true,
                                            true);
    makePage(vcu::page_crate);
    run(304, {11});
    top->setContents("page", page);
    gtk_widget_show_all(top->getGtkWidget());
    ASSERT_TRUE(qvtest::drainMainLoop());
    cQvGtkBitmapButton* button = bar().findButton(15029);
    ASSERT_NE(button, nullptr);

    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        owner.actions.clear();
        bool rebuiltWhileOpen = true;
        qvtest::cScript answer(
            [&] {
                GtkWidget* open = qvtest::findOpenMenu();
                if (open == nullptr)
                    return false;
                // The device now offers another menu: the tick must leave the buttons alone.
                device.menu.subEntries.clear();
                device.pushMenuEntry(107, "Switch On");
                ++device.valueCounter;
                const int asked = device.menuRequests;
                run(301);
                rebuiltWhileOpen = device.menuRequests != asked;
                const std::vector<GtkWidget*> items = qvtest::menuItems(open);
                gtk_menu_shell_activate_item(GTK_MENU_SHELL(open), items[index], TRUE);
                return true;
            },
            [] {
                if (GtkWidget* open = qvtest::findOpenMenu())
                    gtk_menu_shell_cancel(GTK_MENU_SHELL(open));
            });
        // What the button does when its drop-down is opened.
        int chosen = 0;
        bar().showPopupMenuDialog(button->menuEvents, chosen);
        ASSERT_TRUE(answer.finished());
        EXPECT_FALSE(rebuiltWhileOpen);
        EXPECT_EQ(chosen, 15030 + index);
        page->on_commandEvent(chosen);
        ASSERT_EQ(owner.codes(), (std::vector<uint32_t>{222}));
        const qv3::cDeviceProperty& written = owner.actions[0].properties.at(0);
        EXPECT_EQ(static_cast<int>(written.type), 613 + index);
        // "Fast" was unchecked and becomes checked; "Slow" was checked and is cleared.
        EXPECT_EQ(written.integerValue, index == 0 ? 1 : 0);
        // The next tick rebuilds the buttons from the device's new menu.
        run(301);
        EXPECT_EQ(toolTip(15029), "Switch On");
        // Back to the menu with the two modes.
        device.menu.subEntries.clear();
        device.pushMenuEntry(300, "Mode");
        device.menu.subEntries.back().pushEntry(static_cast<property_type>(613), "Fast", true,
                                                false, true);
        device.menu.subEntries.back().pushEntry(static_cast<property_type>(614), "Slow", true, true,
                                                true);
        ++device.valueCounter;
        run(301);
        button = bar().findButton(15029);
        ASSERT_NE(button, nullptr);
    }
}

// The menu activation follows the selected item: removing a crate names it, the other
// tool tips keep their texts when the item has none; a channel page offers no profiles.
TEST_F(DevicePages, MenuActivationFollowsTheSelectedItem)
{
    cScriptedDevice& device = addDevice(11);
    device.flags.flagShowSettings = true;
    device.flags.flagClearEvents = true;
    model.menuActivationDevice.type = qv3::deviceProperty::type_crate;
    model.menuActivationDevice.deviceId = 11;
    makePage(vcu::page_crate);
    page->updateMenuActivation();
    EXPECT_TRUE(model.menuRemoveDevice);
    EXPECT_EQ(model.menuRemoveDeviceLabel, "Remove Crate 11");
    EXPECT_TRUE(model.menuShowSettings);
    EXPECT_EQ(model.menuShowSettingsLabel, "Show Settings For Crate 11");
    EXPECT_EQ(model.menuClearEventsLabel, "Clear Events For Crate 11");
    EXPECT_FALSE(model.menuConfirmVoltages);
    EXPECT_TRUE(model.menuSaveRestoreProfile);
    EXPECT_EQ(owner.find(283), nullptr) << "sent only once started";

    device.named = false;
    model.flagStarted = true;
    delete page;
    makePage(vcu::page_channel);
    page->updateMenuActivation();
    EXPECT_FALSE(model.menuSaveRestoreProfile);
    EXPECT_EQ(model.menuShowSettingsLabel, "Show Settings");
    EXPECT_EQ(model.menuClearEventsLabel, "Clear Events");
    EXPECT_NE(owner.find(283), nullptr);
    model.flagStarted = false;
}

// Buttons and context-menu entries become the owner's device commands for the shown item:
// one write request (222) of the item with the command's property type.
TEST_F(DevicePages, CommandsBecomeWritesForTheShownItem)
{
    // A style with details pages: clearing events takes the page's item, not the selected one.
    model.guiStyle = vcu::gui_style_complete;
    addDevice(11);
    struct cCase
    {
        vcu::vcu_page_type type;
        long id;
        int propertyType;
    };
    const cCase cases[] = {
        {vcu::page_channel, 10127, 107}, {vcu::page_channel, 10128, 108},
        {vcu::page_channel, 10130, 109}, {vcu::page_channel, 10131, 110},
        {vcu::page_channel, 10111, 111}, {vcu::page_module, 10111, 132},
        {vcu::page_crate, 10111, 143},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.id);
        makePage(c.type);
        run(c.type == vcu::page_channel ? 306 : c.type == vcu::page_module ? 305 : 304, {11, 1, 2});
        owner.actions.clear();
        page->on_commandEvent(c.id);
        ASSERT_EQ(owner.codes(), (std::vector<uint32_t>{222}));
        ASSERT_EQ(owner.actions[0].properties.size(), 1u);
        const qv3::cDeviceProperty& item = owner.actions[0].properties[0];
        EXPECT_EQ(static_cast<int>(item.type), c.propertyType);
        EXPECT_EQ(item.deviceId, 11);
        EXPECT_EQ(item.moduleIndex, c.type == vcu::page_crate ? -1 : 1);
        delete page;
        page = nullptr;
    }
}

// Where the options show the device settings in a dialog, the page opens it with the
// level asked for, and update ticks reach the dialog's page while it is open.
TEST_F(DevicePages, DeviceSettingsOpenInADialogThatGetsTheTicks)
{
    ASSERT_TRUE(model.checkIfDeviceSettingsAreShownInDialog());
    cRecordingChild& settings = standIn(vcuGenericPageImpl::child_settings);
    addDevice(11).flags.flagShowSettings = true;
    makePage(vcu::page_crate);
    run(304, {11});
    bool shown = false;
    qvtest::cScript script(
        [&] {
            GtkWidget* window = qvtest::findWindowTitled("Device Settings");
            if (window == nullptr)
                return false;
            run(301);
            shown = true;
            gtk_widget_destroy(window);
            return true;
        },
        [] {});
    EXPECT_TRUE(run(314, {11}));
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(shown);
    ASSERT_GE(settings.codes.size(), 2u);
    EXPECT_EQ(settings.codes.front(), 314u);
    EXPECT_EQ(settings.firstArguments.front(), 11);
    EXPECT_NE(std::find(settings.codes.begin(), settings.codes.end(), 301u), settings.codes.end());
    // Once closed, ticks go to the page alone.
    settings.codes.clear();
    run(301);
    EXPECT_TRUE(settings.codes.empty());
}

}  // namespace

}  // namespace device_pages_test
