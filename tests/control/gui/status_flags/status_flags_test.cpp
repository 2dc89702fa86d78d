// The status flags in process under Xvfb: the flag grid (bit layout, groups, colours read
// back from the screen, requests), the flag explanations and the status-flag text file,
// and the text status line with its badges, on devices whose flag words the tests script
// and a recording owner. Theme colours are fixed by the fixture.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "control/gui/status_flags/vcu_device_status.h"
#include "control/gui/status_flags/vcu_flag_explanations.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/gui/status_flags/vcu_flag_spread_sheet.h"
#include "control/gui/pages/vcu_page_header.h"
#include "control/gui/status_flags/vcu_status_flag_widget.h"
#include "control/gui/status_flags/vcu_text_description.h"
#include "control/gui/status_flags/vcu_text_status_flags.h"
#include "control/gui/status_flags/vcu_text_status_flags_logo.h"
#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "../support/recording_owner.h"
#include "support/gtk/screen_shot.h"
#include "support/temporary_directory.h"

namespace status_flags_test
{

namespace
{

using qv3::cDeviceProperty;
using qv3::deviceProperty::property_type;

property_type T(int type)
{
    return static_cast<property_type>(type);
}

// A device whose flag groups (request type -> cell types, lowest bit first), active bits,
// counters, names, tool tip and badges the test scripts.
class cFlagDevice : public qv3::cDevice
{
public:
    cFlagDevice(cVcuGuiMainData& model, unsigned id) : qv3::cDevice(&model.curveData, nullptr)
    {
        deviceId = id;
    }
    bool deviceVirtualGenerateDataTree(const cDeviceProperty& request,
                                       std::vector<cDeviceProperty>& cells,
                                       const qv3::cDataTreeOptions& options) override
    {
        cells.clear();
        ++treeRequests;
        lastOptions = options;
        requests.push_back(request);
        const auto group = groups.find(static_cast<int>(request.type));
        if (group == groups.end())
            return false;
        for (int type : group->second) {
            cDeviceProperty cell(T(type));
            cell.dataType = qv3::deviceProperty::data_flag_uint;
            cell.bitIndex = 0;
            cell.integerValue = active[type] ? 1 : 0;
            cell.deviceId = request.deviceId;
            cells.push_back(cell);
        }
        return true;
    }
    bool deviceVirtualUpdateData(cDeviceProperty& property) override
    {
        ++updates;
        switch (static_cast<int>(property.type)) {
        case 29:
        case 38:
            property.name = qv3::cQvString("Crate " + std::to_string(deviceId));
            return true;
        case 41:
            property.name = qv3::cQvString("Channel " + std::to_string(property.channelIndex));
            return true;
        case 100:
            property.name = qv3::cQvString("Ch " + std::to_string(property.channelIndex));
            return true;
        case 101:
            property.name = qv3::cQvString("Slot " + std::to_string(property.moduleIndex));
            return true;
        case 670:
            property.dataType = qv3::deviceProperty::data_int;
            property.integerValue = channelCount;
            return true;
        default:
            property.integerValue = active[static_cast<int>(property.type)] ? 1 : 0;
            return true;
        }
    }
    void deviceVirtualCheckForUpdates(unsigned& structure, unsigned& values) override
    {
        structure = structureCounter;
        values = valueCounter;
    }
    std::string deviceVirtualGenerateToolTip(const cDeviceProperty&,
                                             const qv3::cDataTreeOptions& options) override
    {
        lastOptions = options;
        return toolTip;
    }
    void deviceVirtualGenerateStatusFlags(const cDeviceProperty&, std::vector<cDeviceProperty>& out,
                                          const qv3::cDataTreeOptions&) override
    {
        out = badges;
    }
    // A flag word of `bits` consecutive types from `first`.
    void word(int request, int first, int bits)
    {
        std::vector<int>& cells = groups[request];
        cells.clear();
        for (int i = 0; i < bits; ++i)
            cells.push_back(first + i);
    }

    std::map<int, std::vector<int>> groups;
    std::map<int, bool> active;
    std::vector<cDeviceProperty> requests;
    std::vector<cDeviceProperty> badges;
    qv3::cDataTreeOptions lastOptions;
    std::string toolTip;
    unsigned structureCounter = 1;
    unsigned valueCounter = 1;
    int64_t channelCount = 0;
    int treeRequests = 0;
    int updates = 0;
};

using qvtest::cRecordingOwner;

class StatusFlags : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        // The theme colours the Parts name: white, normal text black, insensitive grey.
        root->setSystemColor(0, 0xFFFFFF);
        root->setSystemColor(13, 0x000000);
        root->setSystemColor(15, 0x808080);
        top = new gtkQvTopWidget(*root, nullptr, 900, 500);
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        for (qv3::cDevice* device : model.managedDevices)
            delete device;
        model.managedDevices.clear();
        cGtkTest::TearDown();
    }

    cFlagDevice& addDevice(unsigned id)
    {
        auto* device = new cFlagDevice(model, id);
        model.managedDevices.push_back(device);
        return *device;
    }
    cVcuFlagSpreadSheet& makeGrid()
    {
        grid = new cVcuFlagSpreadSheet(top, model, owner);
        top->setContents("flags", grid);
        return *grid;
    }
    bool run(uint32_t code, std::vector<int64_t> arguments = {})
    {
        cVcuAction action(code);
        action.intArguments = std::move(arguments);
        return grid->executeAction(action);
    }
    std::vector<std::string> labels()
    {
        std::vector<std::string> list;
        for (unsigned r = 0; r < grid->treeGridVirtualGetNumberOfRows(); ++r)
            list.push_back(std::string(grid->treeGridVirtualGetRowHeaderLabel(r)));
        return list;
    }
    std::vector<int> rowTypes(unsigned row)
    {
        std::vector<int> types;
        for (const cDeviceProperty& cell : grid->getRows()[row].cells)
            types.push_back(static_cast<int>(cell.type));
        return types;
    }
    std::vector<std::string> headers()
    {
        std::vector<std::string> list;
        for (unsigned c = 0; c < grid->treeGridVirtualGetNumberOfColumns(); ++c)
            list.push_back(std::string(grid->treeGridVirtualGetColHeaderLabel(c)));
        return list;
    }
    // Shows the window and waits until the data window has painted.
    void showAndPaint()
    {
        gtk_widget_show_all(top->getGtkWidget());
        wxTreeGridDataWindowImpl* data = grid->getDataWindow();
        ASSERT_TRUE(qvtest::runMainLoopUntil([data] {
            data->eventuallyRedraw(true, false);
            return data->checkWidgetIsShown() && !data->flagRedrawRequired;
        }));
        ASSERT_TRUE(qvtest::drainMainLoop());
    }
    // Text and background pixels of a cell (0x00BBGGRR) as the screen shows it.
    void cellPixels(unsigned column, unsigned row, unsigned& background, bool& textOfColour,
                    unsigned textColour)
    {
        wxTreeGridDataWindowImpl* data = grid->getDataWindow();
        grid->computeEffectiveColXStartPositions();
        int viewX = 0;
        int viewY = 0;
        data->getWidgetViewStart(viewX, viewY);
        const int x0 = static_cast<int>(grid->colXStart[column]) - viewX;
        const int y0 = static_cast<int>(row) * grid->rowHeight - viewY;
        qvtest::cScreenShot shot(data->getDrawableWindow());
        background = shot.pixel(x0 + 2, y0 + 3);
        textOfColour = false;
        for (int y = y0 + 1; y < y0 + grid->rowHeight - 1; ++y)
            for (int x = x0 + 1; x < x0 + grid->colWidths[column] - 1; ++x)
                textOfColour = textOfColour || shot.pixel(x, y) == (textColour & 0xFFFFFFu);
    }

    cVcuGuiMainData model;
    cRecordingOwner owner;
    gtkQvTopWidget* top = nullptr;
    cVcuFlagSpreadSheet* grid = nullptr;
};

// ---- bit layout and groups ------------------------------------------------------------------

TEST_F(StatusFlags, WordsBecomeRowsOfEightWithBitNumbersInTheHeaders)
{
    struct cCase
    {
        int bits;
        std::vector<std::string> labels;
        std::string first;
        std::string last;
        std::vector<int> firstRow;
        std::vector<int> lastRow;
    };
    const cCase cases[] = {
        {32,
         {"Channel Status Flags", "", "", "", ""},
         "Bit 31/23/15/7",
         "Bit 24/16/8/0",
         {300, 299, 298, 297, 296, 295, 294, 293},
         {276, 275, 274, 273, 272, 271, 270, 269}},
        {8,
         {"Channel Status Flags", ""},
         "Bit 7",
         "Bit 0",
         {276, 275, 274, 273, 272, 271, 270, 269},
         {276, 275, 274, 273, 272, 271, 270, 269}},
        // Twelve bits: the four missing high bits are reserved, none of the word is lost.
        {12,
         {"Channel Status Flags", "", ""},
         "Bit 15/7",
         "Bit 8/0",
         {1, 1, 1, 1, 280, 279, 278, 277},
         {276, 275, 274, 273, 272, 271, 270, 269}},
    };
    makeGrid();
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.bits);
        model.managedDevices.clear();
        cFlagDevice& device = addDevice(c.bits);
        device.word(46, 269, c.bits);
        EXPECT_TRUE(run(306, {c.bits, 0, 1}));
        ASSERT_EQ(labels(), c.labels);
        const std::vector<std::string> names = headers();
        ASSERT_EQ(names.size(), 8u);
        EXPECT_EQ(names.front(), c.first);
        EXPECT_EQ(names.back(), c.last);
        EXPECT_EQ(rowTypes(0), c.firstRow);
        EXPECT_EQ(rowTypes(static_cast<unsigned>(c.labels.size()) - 2), c.lastRow);
        const unsigned last = static_cast<unsigned>(c.labels.size()) - 2;
        EXPECT_EQ(std::string(grid->treeGridVirtualGetValue(7, last)), "ON");
        if (c.bits == 12) {
            EXPECT_EQ(std::string(grid->treeGridVirtualGetValue(0, 0)), "-");
        }
        delete &device;
    }
    model.managedDevices.clear();
}

TEST_F(StatusFlags, SimplifiedViewLeavesOutControlFlagsAndMasks)
{
    cFlagDevice& device = addDevice(7);
    device.word(45, 482, 8);  // control
    device.word(46, 269, 8);  // status
    device.word(48, 505, 8);  // events
    device.word(49, 521, 8);  // masks
    makeGrid();
    ASSERT_TRUE(model.flagSimplifiedFlagView);
    EXPECT_TRUE(run(306, {7, 0, 0}));
    EXPECT_EQ(labels(),
              (std::vector<std::string>{"Channel Status Flags", "", "Channel Event Flags"}));

    model.flagSimplifiedFlagView = false;
    run(82);
    EXPECT_EQ(labels(),
              (std::vector<std::string>{"Channel Control Flags", "", "Channel Status Flags", "",
                                        "Channel Event Flags", "", "Channel Event Mask"}));
    // Every group is asked with the grid's fixed tree options.
    EXPECT_TRUE(device.lastOptions.flagShowReservedBits);
    EXPECT_FALSE(device.lastOptions.flagShowStatusWords);
}

TEST_F(StatusFlags, CrateWithoutStatusFlagsKeepsItsSeparator)
{
    cFlagDevice& device = addDevice(3);
    device.word(33, 390, 8);
    makeGrid();
    EXPECT_TRUE(run(304, {3}));
    EXPECT_EQ(labels(), (std::vector<std::string>{"", "Crate Event Flags"}));
    EXPECT_TRUE(grid->getRows()[0].cells.empty());
    EXPECT_EQ(grid->getPageContents().title, "Crate 3");
}

// The per-channel crate variant of the other editions: a channel count of 0 divides nothing,
// and a count far too large is clamped.
TEST_F(StatusFlags, PerChannelCrateVariantSurvivesOddChannelCounts)
{
    model.setFlagUsedInBrantelControl(true);
    cFlagDevice& device = addDevice(4);
    device.word(46, 269, 8);
    makeGrid();
    device.channelCount = 0;
    EXPECT_FALSE(run(304, {4}));
    EXPECT_EQ(grid->getRowsPerItem(), 1u);
    EXPECT_EQ(grid->getPageContents().pageType, vcu::page_crate);

    device.channelCount = 3;
    run(359, {4});
    EXPECT_TRUE(run(304, {4}));
    EXPECT_EQ(labels(), (std::vector<std::string>{"Channel 0", "Channel 1", "Channel 2"}));
    EXPECT_EQ(grid->getRowsPerItem(), 1u);

    device.channelCount = 5000000;
    device.treeRequests = 0;
    run(359, {4});
    EXPECT_TRUE(run(304, {4}));
    EXPECT_EQ(device.treeRequests, 1000);
}

// ---- queries, reloads and requests ------------------------------------------------------------

TEST_F(StatusFlags, QueriesReloadsAndRequests)
{
    cFlagDevice& device = addDevice(9);
    device.word(46, 269, 8);
    makeGrid();
    EXPECT_TRUE(run(117));
    EXPECT_FALSE(run(118));
    EXPECT_TRUE(run(306, {9, 1, 2}));
    EXPECT_FALSE(run(117));
    EXPECT_TRUE(run(118));
    // Clearing and loading each ask for the general help; nothing else climbs.
    EXPECT_EQ(owner.count(399), owner.actions.size());
    EXPECT_FALSE(owner.actions.empty());

    // The same channel again: nothing is asked, the handled flag stays clear.
    const int asked = device.treeRequests;
    cVcuAction again(306);
    again.intArguments = {9, 1, 2};
    EXPECT_FALSE(grid->executeAction(again));
    EXPECT_EQ(device.treeRequests, asked);

    // A changed option reloads a shown channel at once.
    model.flagSimplifiedFlagView = false;
    run(82);
    EXPECT_GT(device.treeRequests, asked);

    // A value change redraws, a structure change reloads.
    const int before = device.treeRequests;
    ++device.valueCounter;
    EXPECT_TRUE(run(301));
    EXPECT_EQ(device.treeRequests, before);
    ++device.structureCounter;
    run(301);
    EXPECT_GT(device.treeRequests, before);

    // Removing another device changes nothing; removing the shown one clears.
    run(359, {8});
    EXPECT_TRUE(run(118));
    run(359, {9});
    EXPECT_TRUE(run(117));
    EXPECT_EQ(grid->getPageContents().pageType, vcu::page_none);
}

TEST_F(StatusFlags, PickedCellsAskForTheirExplanation)
{
    cFlagDevice& device = addDevice(5);
    device.groups[46] = {269, 1, 282, 274, 287, 270, 521, 273};
    makeGrid();
    run(306, {5, 0, 0});
    showAndPaint();
    owner.actions.clear();
    // Columns show the word highest bit first: column 0 is 273, column 6 the reserved bit.
    wxTreeGridDataWindowImpl* data = grid->getDataWindow();
    grid->computeEffectiveColXStartPositions();
    const double y = grid->rowHeight / 2.0;
    for (unsigned column : {0u, 6u}) {
        const double x = grid->colXStart[column] + 5.0;
        qvtest::sendButton(*data, GDK_BUTTON_PRESS, 1, x, y);
        qvtest::sendButton(*data, GDK_BUTTON_RELEASE, 1, x, y);
        ASSERT_TRUE(qvtest::drainMainLoop());
    }
    ASSERT_GE(owner.actions.size(), 2u);
    EXPECT_EQ(owner.actions.front().commandId, 397u);
    EXPECT_EQ(owner.actions.front().getIntArgument(0), 273);
    EXPECT_EQ(owner.actions.back().commandId, 399u);
    EXPECT_EQ(grid->treeGridVirtualGetValue(6, 0), "-");
    EXPECT_EQ(grid->treeGridVirtualGetToolTip(6, 0), "");
    EXPECT_NE(grid->treeGridVirtualGetToolTip(0, 0), "");

    // An SNMP crate gets its own general help.
    device.interfaceType = vcu::interface_snmp_v2c;
    owner.actions.clear();
    grid->showDescription(6, 0);
    EXPECT_EQ(owner.codes(), (std::vector<uint32_t>{401}));
}

TEST_F(StatusFlags, RowHeaderWidthIsReportedOnlyAfterStartUpAndAnOutsideWidth)
{
    makeGrid();
    owner.actions.clear();
    grid->treeGridInternalResizeColumn(-1, 20);
    model.flagStarted = true;
    grid->treeGridInternalResizeColumn(-1, 20);
    EXPECT_EQ(owner.count(281), 0u);
    run(380, {120});
    EXPECT_EQ(grid->rowHeaderWidth, 120);
    EXPECT_EQ(owner.count(281), 0u);
    grid->treeGridInternalResizeColumn(-1, 20);
    ASSERT_EQ(owner.count(281), 1u);
    EXPECT_EQ(owner.actions.back().getIntArgument(0), 140);
}

// ---- colours on the screen --------------------------------------------------------------------

TEST_F(StatusFlags, ActiveFlagsShowTheirKindColours)
{
    cFlagDevice& device = addDevice(6);
    // Highest bit first on the screen: 273 error, 1 reserved, 282 error (clear), 274
    // warning, 287 information, 270 inverted, 521 inactive (inverted), 269 plain.
    device.groups[46] = {269, 521, 270, 287, 274, 282, 1, 273};
    device.active = {{273, true},  {274, true},  {287, true},
                     {270, false}, {521, false}, {269, false}};
    makeGrid();
    run(306, {6, 0, 0});
    showAndPaint();
    struct cCase
    {
        unsigned column;
        unsigned background;  // 0x00BBGGRR
        unsigned text;
        bool textCoulour;
    };
    const cCase cases[] = {
        {0, 0x0000FF, 0xFFFFFF, true},  // error: white on #FF0000
        {1, 0xFFFFFF, 0x000000, true},  // reserved "-": defaults
        {2, 0xFFFFFF, 0x000000, true},  // error flag not set
        {3, 0x00E4FF, 0x000000, true},  // warning on #FFE400
        {4, 0xFF0000, 0xFFFFFF, true},  // information: white on #0000FF
        {5, 0x00FF00, 0x000000, true},  // inverted flag, bit 0: coloured
        {6, 0xE5E5E5, 0x808080, true},  // inactive: #808080 on srgb(229,229,229)
        {7, 0xFFFFFF, 0x000000, true},  // plain flag not set
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.column);
        unsigned background = 0;
        bool text = false;
        cellPixels(c.column, 0, background, text, c.text);
        EXPECT_EQ(background, c.background);
        EXPECT_EQ(text, c.textCoulour);
    }
}

// ---- explanations ----------------------------------------------------------------------------------

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

TEST_F(StatusFlags, ExplanationsAndHelps)
{
    const std::string trip = vcuFlagExplanations::buildExplanation(505);
    const std::vector<std::string> lines = linesOf(trip);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1], "Channel event flag \"Current Trip Occurred\".");
    EXPECT_EQ(lines[3], "This flag is set if the corresponding status flag was active in the past. "
                        "It must be cleared by the user.");
    EXPECT_EQ(lines[7], "If this flag is active the module's status flags \"Sum Error\" and "
                        "\"Module Error\" will also be set.");
    EXPECT_EQ(trip.back(), '\n');
    EXPECT_EQ(vcuFlagExplanations::buildExplanation(270), "\nOn");
    EXPECT_EQ(vcuFlagExplanations::buildExplanation(301), "\n");
    EXPECT_EQ(vcuFlagExplanations::buildExplanation(212), "\nStatus\n");
    EXPECT_EQ(vcuFlagExplanations::buildExplanation(306).substr(0, 20), "\nChanel status flag ");
    EXPECT_EQ(linesOf(vcuFlagExplanations::buildGeneralHelp(true)).size(), 12u);
    EXPECT_EQ(linesOf(vcuFlagExplanations::buildGeneralHelp(false)).size(), 16u);
    EXPECT_EQ(linesOf(vcuFlagExplanations::buildSnmpHelp(true)).size(), 11u);
    EXPECT_EQ(linesOf(vcuFlagExplanations::buildSnmpHelp(false)).size(), 15u);
    EXPECT_EQ(linesOf(vcuFlagExplanations::buildGeneralHelp(true)).back(),
              "Click on a flag to see it's detailed description.");
}

TEST_F(StatusFlags, DescriptionFollowsItsActionsAndCountsOnlyTextLines)
{
    auto* panel = new gtkQvWidget(top, 0, 0, 400, 300, 0, qvSystemSettings::border_none, 0);
    top->setContents("description", panel);
    auto* description = new qv3::cVcuTextDescription(panel, model);
    EXPECT_EQ(description->getShownItem(), -1);
    cVcuAction explain(398);
    explain.setIntArgument(505, 0);
    EXPECT_TRUE(description->executeAction(explain));
    EXPECT_EQ(std::string(description->getLabel()), vcuFlagExplanations::buildExplanation(505));
    int lineHeight = 0;
    description->getWidgetTextHeight(lineHeight);
    EXPECT_EQ(description->minimumHeight, 4 * lineHeight);

    cVcuAction help(400);
    EXPECT_TRUE(description->executeAction(help));
    EXPECT_EQ(description->getShownItem(), 0);
    EXPECT_EQ(description->minimumHeight, 7 * lineHeight);
    // Type 0 while the general help is shown changes nothing.
    cVcuAction zero(398);
    EXPECT_TRUE(description->executeAction(zero));
    EXPECT_EQ(std::string(description->getLabel()), vcuFlagExplanations::buildGeneralHelp(true));
    cVcuAction snmp(402);
    EXPECT_TRUE(description->executeAction(snmp));
    EXPECT_EQ(description->getShownItem(), 1);
    cVcuAction other(401);
    EXPECT_FALSE(description->executeAction(other));

    auto* field = new qv3::cVcuTextEdit(panel);
    EXPECT_TRUE(field->executeAction(explain));
    EXPECT_EQ(field->getText(), "Current Trip Occurred");
    EXPECT_TRUE(field->executeAction(help));
    EXPECT_EQ(field->getText(), "Select a flag to see it's description.");
    cVcuAction file(192);
    EXPECT_FALSE(field->executeAction(file));
}

// ---- the status-flag text file -------------------------------------------------------------------

TEST_F(StatusFlags, StatusFlagFileHoldsNinetyExplanations)
{
    qvtest::cTemporaryDirectory folder;
    auto* description = new qv3::cVcuTextDescription(top, model);
    cVcuAction write(192);
    ASSERT_TRUE(description->generateStatusFlagText(write, folder.path()));
    const std::string path = std::string(write.getStringReturnValue(0));
    EXPECT_EQ(path, folder.path() + "/qv_status_flag_text.txt");
    std::string expected;
    std::vector<int> types;
    for (int type = 0; type <= 727; ++type) {
        if (vcuFlagExplanations::checkIsInStatusFlagFile(type)) {
            types.push_back(type);
            expected += vcuFlagExplanations::buildExplanation(type) + "\n";
        }
    }
    ASSERT_EQ(types.size(), 90u);
    EXPECT_EQ(types.front(), 212);
    EXPECT_EQ(types.back(), 472);
    EXPECT_EQ(qvtest::readWholeFile(path), expected);
    EXPECT_EQ(expected.substr(0, 30), "\nStatus\n\n\nChannel status flag ");
    EXPECT_EQ(description->getShownItem(), 472);
    struct stat st
    {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A taken name moves on to "_1" and leaves the file as it was.
    qvtest::cTemporaryDirectory second;
    second.writeFile("qv_status_flag_text.txt", "keep me");
    // A link planted at the next name is not followed: its target stays unwritten.
    ASSERT_EQ(::symlink((second.path() + "/target").c_str(),
                        (second.path() + "/qv_status_flag_text_1.txt").c_str()),
              0);
    cVcuAction again(192);
    ASSERT_TRUE(description->generateStatusFlagText(again, second.path()));
    EXPECT_EQ(std::string(again.getStringReturnValue(0)),
              second.path() + "/qv_status_flag_text_2.txt");
    EXPECT_EQ(qvtest::readWholeFile(second.path() + "/qv_status_flag_text.txt"), "keep me");
    EXPECT_NE(::access((second.path() + "/target").c_str(), F_OK), 0);

    // A folder that cannot be written reports the failure and sets no path.
    cVcuAction refused(192);
    EXPECT_FALSE(description->generateStatusFlagText(refused, second.path() + "/missing"));
    EXPECT_EQ(std::string(refused.getStringReturnValue(0)), "");
    EXPECT_FALSE(model.messages.empty());
}

// ---- the device status page ---------------------------------------------------------------------

TEST_F(StatusFlags, StatusPageTitleFollowsTheShownItem)
{
    cFlagDevice& device = addDevice(9);
    device.word(46, 269, 8);
    auto* page = new cVcuDeviceStatus(top, model, owner);
    top->setContents("status", page);

    // Before the page is built nothing answers.
    cVcuAction early(306);
    early.intArguments = {9, 1, 2};
    EXPECT_FALSE(page->executeAction(early));
    EXPECT_EQ(page->getStatusDeviceName(), "");

    page->createPage(4);
    page->createPage(4);  // a second call builds nothing more
    vcuDeviceStatus::cMainPage* main = page->getMainPage();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->getFlagGrid(), nullptr);
    ASSERT_NE(main->getTitle(), nullptr);
    EXPECT_EQ(page->boxSizer->maxColPadding, 4u);
    EXPECT_EQ(main->getTitle()->getLabel(), "Status Flags");

    struct cCase
    {
        std::vector<int64_t> address;
        bool result;
        std::string title;
    };
    const cCase cases[] = {
        {{9, 1, 2}, true, device.generateDevicePrefix(9, 1, 2)},
        {{9, 1, 2}, false, device.generateDevicePrefix(9, 1, 2)},  // the same item again
        {{9, 0, 3}, true, device.generateDevicePrefix(9, 0, 3)},
        {{77, 0, 0}, false, "Status Flags"},  // no such device: empty grid, default title
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.address[0] * 100 + c.address[2]);
        cVcuAction show(306);
        show.intArguments = c.address;
        EXPECT_EQ(page->executeAction(show), c.result);
        EXPECT_EQ(main->getTitle()->getLabel(), c.title);
        const std::string name = c.title == "Status Flags" ? "" : c.title;
        EXPECT_EQ(page->getStatusDeviceName(), name);
        EXPECT_EQ(main->getStatusDeviceName(), name);
    }
    EXPECT_NE(device.generateDevicePrefix(9, 1, 2), "");

    // The grid's requests climb through both pages to the owner.
    owner.actions.clear();
    main->getFlagGrid()->clearAllFlags(true);
    EXPECT_EQ(owner.codes(), (std::vector<uint32_t>{399}));

    // Laid out: the title sits above the grid, which gets the rest of the page.
    gtk_widget_show_all(top->getGtkWidget());
    ASSERT_TRUE(qvtest::runMainLoopUntil([main] {
        int x = 0;
        int titleY = 0;
        int gridY = 0;
        int w = 0;
        int h = 0;
        main->getTitle()->getWidgetPositionAndSize(x, titleY, w, h);
        main->getFlagGrid()->getWidgetPosition(x, gridY);
        return main->checkWidgetIsShown() && gridY >= titleY + h && h > 1;
    }));
}

// ---- text status line ------------------------------------------------------------------------------

class StatusLine : public StatusFlags
{
protected:
    cVcuTextStatusFlags& makeLine()
    {
        line = new cVcuTextStatusFlags(top, model, owner, "No connection", "");
        top->setContents("status", line);
        return *line;
    }
    bool run(uint32_t code, std::vector<int64_t> arguments = {})
    {
        cVcuAction action(code);
        action.intArguments = std::move(arguments);
        return line->executeAction(action);
    }
    std::vector<std::string> badgeTexts()
    {
        std::vector<std::string> texts;
        for (const cDeviceProperty& badge : line->getBadgeRow()->getBadges())
            texts.push_back(cVcuStatusFlagWidget::getBadgeLabel(badge));
        return texts;
    }
    cVcuTextStatusFlags* line = nullptr;
};

cDeviceProperty badge(int type, int status, const std::string& text)
{
    cDeviceProperty property(T(type));
    property.status = status;
    property.valueText = qv3::cQvString(text);
    return property;
}

// Without a selection the badge counts the devices that answer: one that times out counts
// as no connection.
TEST_F(StatusLine, CountsConnectionsWithoutASelection)
{
    makeLine();
    EXPECT_EQ(badgeTexts(), (std::vector<std::string>{"Not Connected"}));
    struct cCase
    {
        unsigned devices;
        unsigned answering;
        std::string badge;
        int status;
    };
    const cCase cases[] = {{0, 0, "No Connection", 30}, {1, 0, "No Connection", 30},
                           {1, 1, "1 Connection", 8},   {2, 1, "1 Connection", 8},
                           {2, 2, "2 Connections", 8},  {2, 0, "No Connection", 30}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.devices) + " devices, " + std::to_string(c.answering) +
                     " answering");
        while (model.managedDevices.size() < c.devices)
            addDevice(static_cast<unsigned>(model.managedDevices.size()) + 1);
        for (size_t i = 0; i < model.managedDevices.size(); ++i)
            model.managedDevices[i]->flagConnected = i < c.answering;
        run(301);
        EXPECT_EQ(line->getShownTitle(), "No Selection");
        EXPECT_EQ(badgeTexts(), (std::vector<std::string>{c.badge}));
        EXPECT_EQ(line->getBadgeRow()->getBadges().front().status, c.status);
    }
    run(115);
    EXPECT_EQ(line->getShownTitle(), "System");

    // The badge colours on the screen: the green of the connection count.
    for (qv3::cDevice* device : model.managedDevices)
        device->flagConnected = true;
    run(301);
    gtk_widget_show_all(top->getGtkWidget());
    cVcuStatusFlagWidget* row = line->getBadgeRow();
    ASSERT_TRUE(qvtest::runMainLoopUntil([row] {
        row->eventuallyRedraw(true, false);
        return row->checkWidgetIsShown() && !row->flagRedrawRequired;
    }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    {
        qvtest::cScreenShot shot(row->getDrawableWindow());
        EXPECT_EQ(shot.pixel(3, 8), 0x00FF00u);
    }
    model.managedDevices.clear();
    run(301);
    ASSERT_TRUE(qvtest::runMainLoopUntil([row] { return !row->flagRedrawRequired; }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    qvtest::cScreenShot shot(row->getDrawableWindow());
    EXPECT_EQ(shot.pixel(3, 8), 0x0000FFu);
}

TEST_F(StatusLine, ShownItemGivesTitleColumnsAndBadges)
{
    cFlagDevice& device = addDevice(12);
    device.toolTip = "one\ntwo\nthree\nfour\nfive";
    device.badges = {badge(491, 30, "Error"), badge(269, 8, "On")};
    makeLine();
    const bool names = model.dataTreeOptions.flagShowNames;
    const bool status = model.dataTreeOptions.flagShowStatus;
    owner.actions.clear();
    run(306, {12, 0, 3});
    EXPECT_EQ(std::string(line->getFirstColumn()->getLabel()), "one\ntwo\nthree");
    EXPECT_EQ(std::string(line->getSecondColumn()->getLabel()), "four\nfive\n ");
    EXPECT_EQ(badgeTexts(), (std::vector<std::string>{"Error", "On"}));
    EXPECT_EQ(owner.count(72), 1u);
    // The device was asked without name and status lines; the model's switches are back.
    EXPECT_FALSE(device.lastOptions.flagShowNames);
    EXPECT_FALSE(device.lastOptions.flagShowStatus);
    EXPECT_EQ(model.dataTreeOptions.flagShowNames, names);
    EXPECT_EQ(model.dataTreeOptions.flagShowStatus, status);

    // Nothing changed: no layout request.
    run(301);
    EXPECT_EQ(owner.count(72), 1u);
    // A two-line text stays in the first column.
    device.toolTip = "alpha\nbeta";
    run(301);
    EXPECT_EQ(std::string(line->getFirstColumn()->getLabel()), "alpha\nbeta");
    EXPECT_EQ(std::string(line->getSecondColumn()->getLabel()), "");
    EXPECT_EQ(line->getShownTitle(), "Crate 12 | Slot 0 | Ch 3");
    // A new title alone asks for a layout too, so that it is not clipped.
    run(305, {12, 0});
    EXPECT_EQ(line->getShownTitle(), "Crate 12 | Slot 0");
    EXPECT_EQ(owner.count(72), 3u);
    // Removing another device changes nothing and sends nothing.
    run(359, {99});
    EXPECT_EQ(owner.count(72), 3u);
    EXPECT_EQ(line->getPageContents().pageType, vcu::page_module);
}

TEST_F(StatusLine, BadgeToolTipsLeaveTheGapsEmptyAndTheLogoStaysLow)
{
    cFlagDevice& device = addDevice(2);
    device.badges = {badge(282, 30, "Trip"), badge(269, 8, "On")};
    makeLine();
    run(304, {2});
    gtk_widget_show_all(top->getGtkWidget());
    cVcuStatusFlagWidget* row = line->getBadgeRow();
    ASSERT_TRUE(qvtest::runMainLoopUntil([row] {
        row->eventuallyRedraw(true, false);
        return row->checkWidgetIsShown() && !row->flagRedrawRequired;
    }));
    const std::vector<int> ranges = row->getHitRanges();
    ASSERT_EQ(ranges.size(), 4u);
    EXPECT_EQ(ranges[2], ranges[1] + 5);
    row->on_motion(ranges[0] + 2, 5);
    EXPECT_EQ(std::string(row->getToolTipText()), badge(282, 30, "").getFlagToolTip());
    row->on_motion(ranges[1] + 2, 5);
    EXPECT_EQ(std::string(row->getToolTipText()), "");
    row->on_motion(ranges[2] + 2, 5);
    EXPECT_EQ(std::string(row->getToolTipText()), badge(269, 8, "").getFlagToolTip());
    row->on_leave();
    EXPECT_EQ(std::string(row->getToolTipText()), "");

    int width = 0;
    int height = 0;
    line->getLogo()->boxSizerVirtualGetWidgetMinimumSize(width, height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 12);
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    line->getLogo()->getWidgetPositionAndSize(x, y, w, h);
    EXPECT_EQ(h, 36);
}

}  // namespace

}  // namespace status_flags_test
