// The hardware tree in process under Xvfb on scripted devices and a recording owner: crate
// blocks, the update check and its re-expansion passes, the page address, selections and
// the row menus with their commands.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "control/gui/pages/vcu_main_tree_grid.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "hardware_fake_device.h"
#include "support/gtk/gtk_test.h"

namespace hardware_tree_test
{

namespace
{

using calls = std::vector<std::pair<uint32_t, int64_t>>;
using qvtest::cHardwareDevice;

class HardwareTree : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, 600, 600);
        model.setFlagUsedInPlentaLvHv(true);
        model.nextDeviceId = 20;
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        model.managedDevices.clear();
        model.foundDevices.clear();
        for (cHardwareDevice* device : devices)
            delete device;
        cGtkTest::TearDown();
    }
    cHardwareDevice& addDevice(unsigned id, bool found = false)
    {
        auto* device = new cHardwareDevice(model, id);
        devices.push_back(device);
        (found ? model.foundDevices : model.managedDevices).push_back(device);
        return *device;
    }
    cVcuMainTreeGrid& makeTree(vcu::vcu_page_type type)
    {
        tree = new cVcuMainTreeGrid(top, model, owner, type);
        return *tree;
    }
    int run(uint32_t code, std::vector<int64_t> arguments = {})
    {
        cVcuAction action(code);
        action.intArguments = std::move(arguments);
        return tree->executeAction(action);
    }
    // Appends the crate and lets its opening run.
    void appendAndOpen(unsigned id)
    {
        ASSERT_EQ(run(302, {id}), 1);
        ASSERT_TRUE(qvtest::drainMainLoop());
    }
    std::vector<int> types() const
    {
        std::vector<int> list;
        for (const qv3::cDeviceProperty& row : tree->getRows())
            list.push_back(row.type);
        return list;
    }
    // The first row of the type with the indices (-2: any).
    unsigned findRow(int type, int crate, int module = -2, int channel = -2) const
    {
        const auto& rows = tree->getRows();
        for (unsigned i = 0; i < rows.size(); ++i)
            if (rows[i].type == type && rows[i].deviceId == crate &&
                (module == -2 || rows[i].moduleIndex == module) &&
                (channel == -2 || rows[i].channelIndex == channel))
                return i;
        ADD_FAILURE() << "no row " << type << " " << crate << " " << module << " " << channel;
        return ~0u;
    }
    void toggleRow(unsigned row)
    {
        tree->expanderActivatedByUser(static_cast<unsigned>(tree->getRows()[row].expanderIndex));
    }
    std::vector<std::string> labels(const qv3::cQvMenuEntry& menu) const
    {
        std::vector<std::string> list;
        for (const qv3::cQvMenuEntry& entry : menu.children)
            list.push_back(entry.entryType == qv3::qvMenuEntry::entry_separator
                               ? std::string("-")
                               : std::string(entry.label));
        return list;
    }

    cVcuGuiMainData model;
    qvtest::cRecordingOwner owner;
    gtkQvTopWidget* top = nullptr;
    cVcuMainTreeGrid* tree = nullptr;
    std::vector<cHardwareDevice*> devices;
};

// The first device brings "System" and its crate, which opens with its slots; a second
// device follows the first block; removing all and adding one recreates "System".
TEST_F(HardwareTree, BrowserBuildsCrateBlocksBelowTheSystemRow)
{
    addDevice(11);
    addDevice(12).modules = {3};
    makeTree(vcu::page_hardware_browser);
    appendAndOpen(11);
    EXPECT_EQ(types(), (std::vector<int>{23, 29, 38, 38}));
    EXPECT_EQ(tree->treeGridVirtualGetValue(0, 0), "System");
    EXPECT_EQ(tree->treeGridVirtualGetValue(0, 1), "Crate 11");
    appendAndOpen(12);
    EXPECT_EQ(types(), (std::vector<int>{23, 29, 38, 38, 29, 38}));
    EXPECT_EQ(tree->getRows()[5].moduleIndex, 3);

    // A slot opens to its channels.
    toggleRow(2);
    EXPECT_EQ(types(), (std::vector<int>{23, 29, 38, 41, 41, 38, 29, 38}));

    run(359, {11});
    run(359, {12});
    EXPECT_EQ(types(), (std::vector<int>{23}));
    EXPECT_TRUE(tree->getCrates().empty());
    appendAndOpen(12);
    EXPECT_EQ(types(), (std::vector<int>{23, 29, 38}));
}

TEST_F(HardwareTree, UnknownDeviceAndPageKindsChangeNothing)
{
    addDevice(11);
    makeTree(vcu::page_hardware_browser);
    EXPECT_EQ(run(302, {99}), 0);
    EXPECT_TRUE(tree->getRows().empty());
    EXPECT_TRUE(tree->getCrates().empty());
    EXPECT_EQ(run(359), 0);

    // The connections page lists information rows and slots without a "System" row.
    makeTree(vcu::page_connections);
    EXPECT_EQ(tree->treeGridVirtualGetNumberOfColumns(), 2u);
    EXPECT_EQ(tree->treeGridVirtualGetColHeaderLabel(0), "Found Devices");
    EXPECT_FALSE(tree->getDataTreeOptions().flagExpandModules);
    EXPECT_TRUE(tree->getDataTreeOptions().flagShowCrateInformation);
    appendAndOpen(11);
    EXPECT_EQ(types(), (std::vector<int>{29, 38, 38}));
    cVcuAction title(332);
    tree->executeAction(title);
    EXPECT_TRUE(title.stringReturnValues.empty());
}

// Equal counters cause no redraw; a changed value counter marks every row and redraws.
TEST_F(HardwareTree, UpdateTickRedrawsOnlyWhenCountersMove)
{
    cHardwareDevice& device = addDevice(11);
    device.structureCounter = 4;
    device.valueCounter = 7;
    makeTree(vcu::page_hardware_browser);
    appendAndOpen(11);
    run(301);
    ASSERT_TRUE(qvtest::drainMainLoop());
    const unsigned redraws = tree->getValueRedrawCount();
    run(301);
    EXPECT_EQ(tree->getValueRedrawCount(), redraws);
    device.valueCounter = 8;
    run(301);
    EXPECT_EQ(tree->getValueRedrawCount(), redraws + 1);
    // A marked row asks its device once when its text is read, then no more.
    tree->treeGridVirtualGetValue(0, 1);
    const int afterFirstRead = device.updateRequests;
    tree->treeGridVirtualGetValue(0, 1);
    EXPECT_EQ(device.updateRequests, afterFirstRead);
    EXPECT_FALSE(tree->getRows()[1].flagRefresh);
}

// Two crates changed in one tick are re-expanded in two passes; a collapsed crate keeps
// its flag and is left alone.
TEST_F(HardwareTree, StructureChangesReExpandOneOpenCratePerPass)
{
    cHardwareDevice& first = addDevice(11);
    cHardwareDevice& second = addDevice(12);
    cHardwareDevice& third = addDevice(13);
    makeTree(vcu::page_hardware_browser);
    appendAndOpen(11);
    appendAndOpen(12);
    appendAndOpen(13);
    run(301);  // first tick: counters 0 -> every crate seen
    ASSERT_TRUE(qvtest::drainMainLoop());
    toggleRow(findRow(29, 13));  // collapse the third crate
    const auto crateRequests = [](const cHardwareDevice& device) {
        int n = 0;
        for (int type : device.requests)
            n += type == 29;
        return n;
    };
    const int before[] = {crateRequests(first), crateRequests(second), crateRequests(third)};
    first.structureCounter = second.structureCounter = third.structureCounter = 5;
    run(301);
    tree->treeGridStructureChanged();
    EXPECT_EQ(crateRequests(first), before[0] + 1);
    EXPECT_EQ(crateRequests(second), before[1]);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(crateRequests(second), before[1] + 1);
    EXPECT_EQ(crateRequests(third), before[2]);
    EXPECT_TRUE(tree->getCrates().at(13).flagStructureChanged);
    EXPECT_FALSE(tree->getCrates().at(11).flagStructureChanged);
}

// The page address follows the details page: a vanished slot of the shown channel selects
// the crate and tells the owner (196 with the device id).
TEST_F(HardwareTree, VanishedSlotMovesTheAddressUpOneLevel)
{
    cHardwareDevice& device = addDevice(11);
    makeTree(vcu::page_hardware_browser);
    appendAndOpen(11);
    toggleRow(findRow(38, 11, 1));
    run(325, {11, 1, 0});
    EXPECT_EQ(tree->getPageContents().pageType, vcu::page_channel);
    const unsigned channelRow = findRow(41, 11, 1, 0);
    unsigned text = 0;
    unsigned background = 0;
    EXPECT_TRUE(tree->treeGridVirtualGetCellColours(0, channelRow, false, text, background));
    EXPECT_EQ(background, 0x0095562Cu);
    EXPECT_FALSE(tree->treeGridVirtualGetCellColours(0, 1, false, text, background));

    device.modules = {0};
    device.structureCounter = 9;
    owner.actions.clear();
    run(301);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(tree->getPageContents().pageType, vcu::page_crate);
    EXPECT_EQ(tree->getPageContents().crate, 11u);
    ASSERT_FALSE(owner.actions.empty());
    EXPECT_EQ(owner.calls().back(), (std::pair<uint32_t, int64_t>{196, 11}));

    // Actions 322 to 325 concern the browser only.
    makeTree(vcu::page_connections);
    appendAndOpen(11);
    run(323, {11});
    EXPECT_EQ(tree->getPageContents().pageType, vcu::page_none);
}

// A found device's structure change does not deselect the row the user picked.
TEST_F(HardwareTree, FoundDeviceKeepsItsSelectionOnStructureChanges)
{
    cHardwareDevice& device = addDevice(11, true);
    makeTree(vcu::page_connections);
    appendAndOpen(11);
    tree->selectRow(0, true);
    owner.actions.clear();
    device.structureCounter = 3;
    run(301);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_TRUE(tree->getDataRowIsSelected(0));
    EXPECT_TRUE(owner.actions.empty());
    EXPECT_EQ(run(165), 1);
    EXPECT_EQ(owner.calls(), (calls{{264, 11}}));
}

TEST_F(HardwareTree, SelectionEnablesThePageButtons)
{
    struct cCase
    {
        vcu::vcu_page_type page;
        int status;
        bool crate;
        calls expected;
    };
    const cCase cases[] = {
        {vcu::page_hardware_browser, 8, false, {{157, 0}}},
        {vcu::page_hardware_browser, 8, true, {{157, 0}, {157, 1}}},
        {vcu::page_connections, 1, true, {{151, 0}}},
        {vcu::page_connections, 10, true, {{151, 0}}},
        {vcu::page_connections, 9, true, {{151, 0}, {151, 1}}},
        // A found crate, once read, shows its own state.
        {vcu::page_connections, 8, true, {{151, 0}, {151, 1}}},
        {vcu::page_connections, 2, true, {{151, 0}, {151, 1}}},
        {vcu::page_agent, 9, true, {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(c.status));
        model.managedDevices.clear();
        model.foundDevices.clear();
        addDevice(11, c.page != vcu::page_hardware_browser).crateStatus = c.status;
        makeTree(c.page);
        appendAndOpen(11);
        owner.actions.clear();
        tree->treeGridVirtualRowSelected(c.crate ? findRow(29, 11) : 0, false);
        EXPECT_EQ(owner.calls(), c.expected);

        qv3::cQvMenuEntry menu;
        tree->buildContextMenu(findRow(29, 11), menu);
        const bool offered = c.page == vcu::page_connections && c.status != 1 && c.status != 10;
        EXPECT_EQ(labels(menu),
                  offered ? std::vector<std::string>{"Add To Controlled Devices"} : labels(menu));
        if (c.page != vcu::page_hardware_browser && !offered) {
            EXPECT_TRUE(menu.children.empty());
        }
    }
}

TEST_F(HardwareTree, CrateMenuFromTheFlagRecord)
{
    cHardwareDevice& device = addDevice(11);
    device.flags.flagIsCrate = true;
    device.flags.flagReset = true;
    device.flags.flagSwitchOn = device.flags.flagSwitchOff = true;
    device.flags.flagSwitchAllChannelsOn = true;
    device.switchedOn = 1;
    makeTree(vcu::page_hardware_browser);
    appendAndOpen(11);
    qv3::cQvMenuEntry menu;
    tree->buildContextMenu(findRow(29, 11), menu);
    EXPECT_EQ(labels(menu),
              (std::vector<std::string>{"Show Crate Details", "Remove Crate", "Reset Crate",
                                        "Switch Crate On", "Switch Crate Off", "-",
                                        "Switch All Channels On"}));
    EXPECT_FALSE(menu.findMenuEntryForId(vcuMainTreeGrid::command_switch_on)->flagEnabled);
    EXPECT_TRUE(menu.findMenuEntryForId(vcuMainTreeGrid::command_remove)->flagEnabled);

    // A device that vetoes closing cannot be removed from this menu either.
    device.lockAndSetFlagVetoClosingOfDevice(true);
    tree->buildContextMenu(findRow(29, 11), menu);
    EXPECT_FALSE(menu.findMenuEntryForId(vcuMainTreeGrid::command_remove)->flagEnabled);

    owner.actions.clear();
    tree->on_commandEvent(vcuMainTreeGrid::command_switch_off);
    ASSERT_EQ(owner.actions.size(), 1u);
    EXPECT_EQ(owner.actions[0].commandId, 222u);
    ASSERT_EQ(owner.actions[0].properties.size(), 1u);
    EXPECT_EQ(owner.actions[0].properties[0].type, 104);
    EXPECT_EQ(owner.actions[0].properties[0].integerValue, 0);
}

// Polarity 1 ticks "Positive" and disables it; at most sixteen output modes are offered.
TEST_F(HardwareTree, ChannelMenuPolarityAndOutputModes)
{
    cHardwareDevice& device = addDevice(11);
    device.flags.outputPolarity = 1;
    device.flags.outputModeIndex = 2;
    for (int i = 0; i < 17; ++i)
        device.flags.outputModeNames.push_back("Mode " + std::to_string(i));
    makeTree(vcu::page_hardware_browser);
    appendAndOpen(11);
    toggleRow(findRow(38, 11, 0));
    qv3::cQvMenuEntry menu;
    tree->buildContextMenu(findRow(41, 11, 0, 1), menu);
    const qv3::cQvMenuEntry* positive =
        menu.findMenuEntryForId(vcuMainTreeGrid::command_polarity_positive);
    const qv3::cQvMenuEntry* negative =
        menu.findMenuEntryForId(vcuMainTreeGrid::command_polarity_negative);
    ASSERT_NE(positive, nullptr);
    ASSERT_NE(negative, nullptr);
    EXPECT_TRUE(positive->flagChecked);
    EXPECT_FALSE(positive->flagEnabled);
    EXPECT_FALSE(negative->flagChecked);
    EXPECT_TRUE(negative->flagEnabled);
    const qv3::cQvMenuEntry* modes = menu.findMenuEntryForId(vcuMainTreeGrid::command_output_modes);
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->children.size(), 16u);
    EXPECT_TRUE(
        menu.findMenuEntryForId(vcuMainTreeGrid::command_first_output_mode + 2)->flagChecked);

    owner.actions.clear();
    tree->on_commandEvent(vcuMainTreeGrid::command_first_output_mode + 5);
    ASSERT_EQ(owner.actions.size(), 1u);
    EXPECT_EQ(owner.actions[0].properties[0].type, 115);
    EXPECT_EQ(owner.actions[0].properties[0].integerValue, 5);

    device.flags.outputPolarity = 10;
    tree->buildContextMenu(findRow(41, 11, 0, 1), menu);
    EXPECT_EQ(menu.findMenuEntryForId(vcuMainTreeGrid::command_polarity), nullptr);
}

// Commands act on the row copy of the menu: once the channel is gone, nothing is sent.
TEST_F(HardwareTree, CommandOfAVanishedRowSendsNothing)
{
    cHardwareDevice& device = addDevice(11);
    device.flags.flagSwitchOn = true;
    makeTree(vcu::page_hardware_browser);
    appendAndOpen(11);
    toggleRow(findRow(38, 11, 1));
    qv3::cQvMenuEntry menu;
    tree->buildContextMenu(findRow(41, 11, 1, 1), menu);
    device.modules = {0};
    owner.actions.clear();
    tree->on_commandEvent(vcuMainTreeGrid::command_switch_on);
    EXPECT_TRUE(owner.actions.empty());
    device.modules = {0, 1};
    tree->on_commandEvent(vcuMainTreeGrid::command_switch_on);
    ASSERT_EQ(owner.actions.size(), 1u);
    const qv3::cDeviceProperty& sent = owner.actions[0].properties.at(0);
    EXPECT_EQ(sent.type, 107);
    EXPECT_EQ(sent.moduleIndex, 1);
    EXPECT_EQ(sent.channelIndex, 1);
}

// Device entries: type 147 asks for an SNMP walk (219), 145 is a plain write (222).
TEST_F(HardwareTree, DeviceSuppliedEntriesBecomeRequests)
{
    cHardwareDevice& device = addDevice(11);
    using qv3::deviceProperty::property_type;
    device.menu.pushEntry(static_cast<property_type>(147), "Walk", true, false, false);
    device.menu.pushSubEntry("More", static_cast<property_type>(0))
        .pushEntry(static_cast<property_type>(145), "Plain", true, false, false);
    makeTree(vcu::page_hardware_browser);
    appendAndOpen(11);
    qv3::cQvMenuEntry menu;
    tree->buildContextMenu(findRow(29, 11), menu);
    EXPECT_EQ(labels(menu),
              (std::vector<std::string>{"Show Device Details", "Remove Device", "Walk", "More"}));
    struct cCase
    {
        long id;
        uint32_t code;
        int type;
    };
    for (const cCase& c : {cCase{22333, 219, 147}, cCase{22334, 222, 145}}) {
        owner.actions.clear();
        tree->on_commandEvent(c.id);
        ASSERT_EQ(owner.actions.size(), 1u);
        EXPECT_EQ(owner.actions[0].commandId, c.code);
        ASSERT_EQ(owner.actions[0].properties.size(), 1u);
        EXPECT_EQ(owner.actions[0].properties[0].type, c.type);
        EXPECT_EQ(owner.actions[0].properties[0].deviceId, 11);
    }
    owner.actions.clear();
    tree->on_commandEvent(22399);
    EXPECT_TRUE(owner.actions.empty());
}

// Activation opens the row's page on the browser and adds found devices elsewhere.
TEST_F(HardwareTree, ActivationOpensDetailsOrAddsTheFoundDevice)
{
    addDevice(11);
    makeTree(vcu::page_hardware_browser);
    appendAndOpen(11);
    toggleRow(findRow(38, 11, 1));
    owner.actions.clear();
    tree->treeGridVirtualElementActivated(0, findRow(41, 11, 1, 0));
    EXPECT_EQ(owner.actions.at(0).commandId, 198u);
    EXPECT_EQ(owner.actions.at(0).intArguments, (std::vector<int64_t>{11, 1, 0}));

    addDevice(15, true);
    addDevice(25, true);
    makeTree(vcu::page_connections);
    appendAndOpen(15);
    appendAndOpen(25);
    owner.actions.clear();
    tree->treeGridVirtualElementActivated(0, findRow(38, 15, 1));
    EXPECT_EQ(owner.calls(), (calls{{264, 15}}));
    // An id at or above the next free id was never handed out.
    owner.actions.clear();
    EXPECT_FALSE(tree->addControlledDevice(findRow(29, 25)));
    EXPECT_TRUE(owner.actions.empty());
}

}  // namespace

}  // namespace hardware_tree_test
