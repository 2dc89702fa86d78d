// The device settings grid, its edits, the event-mask dialog and the settings dialog in
// process under Xvfb on a scripted device and a recording owner.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <string>
#include <utility>
#include <vector>

#include "control/gui/pages/vcu_device_configuration.h"
#include "control/gui/pages/vcu_device_settings_dialog.h"
#include "control/gui/pages/vcu_edit_flags_dialog.h"
#include "control/gui/pages/vcu_generic_page.h"
#include "control/gui/pages/vcu_hardware_pages.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "hardware_fake_device.h"
#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"

namespace device_settings_test
{

namespace
{

using qv3::cDeviceProperty;
using qv3::deviceProperty::property_type;
using qvtest::cHardwareDevice;

cDeviceProperty setting(int type, int dataType, int64_t value = 0, int expander = -1)
{
    cDeviceProperty row(static_cast<property_type>(type));
    row.dataType = dataType;
    row.integerValue = value;
    row.moduleIndex = 1;
    row.expanderIndex = expander;
    return row;
}

class DeviceSettings : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, 600, 600);
        model.setFlagUsedInPlentaLvHv(true);
        device = new cHardwareDevice(model, 11);
        model.managedDevices.push_back(device);
        using namespace qv3::deviceProperty;
        device->settings = {
            setting(300, data_int, 0, 1),        // group head
            setting(301, data_int, 5),           // integer setting
            setting(29, data_text),              // name setting
            setting(330, data_flag_uint, 0),     // "Use Ramping"
            setting(302, data_enum_uint, 5),     // enumeration beyond its texts
            setting(303, data_enum_uint, 1),     // enumeration
            setting(304, data_flag_uint, 0, 1),  // second group: two similar flags
            setting(304, data_flag_uint, 0),
            setting(473, data_uint, 0),
            setting(362, data_uint, 0),
            setting(570, data_uint, 0),
            setting(571, data_uint, 0),
            setting(572, data_uint, 0),
            setting(520, data_uint, 0),
        };
        device->settings[6].bitIndex = 0;
        device->settings[7].bitIndex = 1;
        device->enumTexts = {"Off", "On", "Auto"};
        grid = new cVcuDeviceConfiguration(top, model, owner);
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        model.managedDevices.clear();
        delete device;
        cGtkTest::TearDown();
    }
    bool run(uint32_t code, std::vector<int64_t> arguments = {})
    {
        cVcuAction action(code);
        action.intArguments = std::move(arguments);
        return grid->executeAction(action);
    }
    unsigned rowOf(int type) const
    {
        const auto& rows = grid->getRows();
        for (unsigned i = 0; i < rows.size(); ++i)
            if (rows[i].type == type)
                return i;
        return ~0u;
    }
    int requestsOf(int type) const
    {
        int n = 0;
        for (int request : device->requests)
            n += request == type;
        return n;
    }

    cVcuGuiMainData model;
    qvtest::cRecordingOwner owner;
    gtkQvTopWidget* top = nullptr;
    cHardwareDevice* device = nullptr;
    cVcuDeviceConfiguration* grid = nullptr;
};

// The same crate twice asks the device once; captions name device and item.
TEST_F(DeviceSettings, LevelsAndCaptions)
{
    EXPECT_TRUE(run(304, {11}));
    EXPECT_TRUE(run(304, {11}));
    EXPECT_EQ(requestsOf(58), 1);
    EXPECT_EQ(grid->getPageContents().title, "Crate 11");

    run(305, {11, 1});
    EXPECT_EQ(grid->getPageContents().title,
              device->generateDevicePrefix(11, 4294967295u, 4294967295u) + ": Slot 1");
    EXPECT_EQ(std::string(grid->treeGridVirtualGetColHeaderLabel(0)),
              grid->getPageContents().title + " Configuration");
    run(306, {11, 1, 0});
    EXPECT_EQ(grid->getPageContents().title,
              device->generateDevicePrefix(11, 1, 4294967295u) + ": Output 0");
    // An argument with high bits set is another index.
    run(306, {11 + (int64_t{1} << 32), 1, 0});
    EXPECT_EQ(requestsOf(60), 2);

    run(115);
    EXPECT_EQ(grid->treeGridVirtualGetColHeaderLabel(0), "System Configuration");
    EXPECT_TRUE(grid->getRows().empty());
    EXPECT_FALSE(run(118));

    run(305, {11, 1});
    EXPECT_TRUE(run(118));
    EXPECT_TRUE(run(359, {12}));
    EXPECT_FALSE(grid->getRows().empty());
    run(359, {11});
    EXPECT_EQ(grid->getPageContents().title, "System");
    EXPECT_FALSE(run(80));
    EXPECT_EQ(grid->getPageContents().pageType, vcu::page_none);
}

// Cells: enumeration texts and "<set>", the inverted "Use Ramping", the cell kinds, and
// the simplified view leaving the mask rows out.
TEST_F(DeviceSettings, CellsAndTheSimplifiedView)
{
    model.flagSimplifiedFlagView = true;
    run(305, {11, 1});
    for (int type : {473, 362, 570, 571, 572})
        EXPECT_EQ(rowOf(type), ~0u) << type;
    EXPECT_FALSE(device->lastOptions.flagOption18);
    EXPECT_EQ(grid->treeGridVirtualGetValue(1, rowOf(302)), "<set>");
    EXPECT_EQ(grid->treeGridVirtualGetValue(1, rowOf(303)), "On");
    EXPECT_TRUE(grid->treeGridVirtualGetBooleanValue(1, rowOf(330)));
    EXPECT_EQ(grid->treeGridVirtualGetCellDataType(1, rowOf(303)),
              treeGridVirtual::data_enumeration);
    EXPECT_EQ(grid->treeGridVirtualGetCellDataType(1, rowOf(330)), treeGridVirtual::data_bool);
    EXPECT_EQ(grid->treeGridVirtualGetCellDataType(1, rowOf(301)), treeGridVirtual::data_number);
    EXPECT_TRUE(grid->treeGridVirtualGetGridUsesExpanders());
    EXPECT_EQ(grid->getNumberOfExpanders(), 2u);

    model.flagSimplifiedFlagView = false;
    run(306, {11, 1, 0});
    run(305, {11, 1});
    for (int type : {473, 362, 570, 571, 572}) {
        ASSERT_NE(rowOf(type), ~0u) << type;
        EXPECT_EQ(grid->treeGridVirtualGetCellDataType(1, rowOf(type)),
                  treeGridVirtual::data_model_edited_text);
    }
}

// Typed values: what is sent (every write is 222 in this edition) and what is refused.
TEST_F(DeviceSettings, TypedValuesBecomeWriteRequests)
{
    run(305, {11, 1});
    struct cCase
    {
        int type;
        const char* text;
        bool sent;
        int64_t integer;
        const char* valueText;
    };
    const cCase cases[] = {
        {301, "12", true, 12, ""},   {301, "12a", false, 0, ""},  {301, "3000000000", false, 0, ""},
        {29, "123", true, 0, "123"}, {29, "abc", true, 0, "abc"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        owner.actions.clear();
        grid->treeGridVirtualSetStringValue(1, rowOf(c.type), qv3::cQvString(c.text));
        ASSERT_EQ(owner.actions.size(), c.sent ? 1u : 0u);
        if (!c.sent)
            continue;
        EXPECT_EQ(owner.actions[0].commandId, 222u);
        ASSERT_EQ(owner.actions[0].properties.size(), 1u);
        const cDeviceProperty& sent = owner.actions[0].properties[0];
        EXPECT_EQ(sent.type, c.type);
        EXPECT_EQ(sent.deviceId, 11);
        if (c.type == 29)
            EXPECT_EQ(std::string(sent.valueText), c.valueText);
        else
            EXPECT_EQ(sent.integerValue, c.integer);
    }
    // The third enumeration text sends 2; the row keeps its value.
    owner.actions.clear();
    grid->treeGridVirtualSetIntegerValue(1, rowOf(303), 2);
    ASSERT_EQ(owner.actions.size(), 1u);
    EXPECT_EQ(owner.actions[0].properties.at(0).integerValue, 2);
    EXPECT_EQ(grid->getRows()[rowOf(303)].integerValue, 1);
}

// A toggled box greys it and its similar rows until the device reports read-back.
TEST_F(DeviceSettings, ToggleGreysSimilarRowsUntilReadBack)
{
    run(305, {11, 1});
    const unsigned first = rowOf(304);
    const unsigned second = first + 1;
    device->markWritePending();
    owner.actions.clear();
    grid->treeGridVirtualToggleBooleanValue(1, first);
    ASSERT_EQ(owner.actions.size(), 1u);
    EXPECT_EQ(owner.actions[0].commandId, 222u);
    EXPECT_TRUE(owner.actions[0].properties.at(0).getBoolValue());
    EXPECT_FALSE(grid->getRows()[first].getBoolValue());
    EXPECT_FALSE(grid->treeGridVirtualIsEnabled(1, first));
    EXPECT_FALSE(grid->treeGridVirtualIsEnabled(1, second));
    EXPECT_TRUE(grid->treeGridVirtualIsEnabled(1, rowOf(330)));
    grid->treeGridVirtualToggleBooleanValue(1, second);
    EXPECT_EQ(owner.actions.size(), 1u);

    run(301);
    EXPECT_FALSE(grid->treeGridVirtualIsEnabled(1, first));
    device->markReadBack();
    run(301);
    EXPECT_TRUE(grid->treeGridVirtualIsEnabled(1, first));
    EXPECT_TRUE(grid->treeGridVirtualIsEnabled(1, second));
}

// A structure change reloads the level on the next tick; a change of values only marks.
TEST_F(DeviceSettings, UpdateTickReloadsOnStructureChanges)
{
    run(305, {11, 1});
    run(301);
    EXPECT_EQ(requestsOf(59), 1);
    device->valueCounter = 3;
    run(301);
    EXPECT_EQ(requestsOf(59), 1);
    EXPECT_TRUE(grid->getRows()[rowOf(301)].flagRefresh);
    device->structureCounter = 4;
    run(301);
    EXPECT_EQ(requestsOf(59), 2);
    EXPECT_EQ(grid->getPageContents().pageType, vcu::page_module);
}

// Runs the modal mask dialog opened by a click on the row's cell; inside it, check runs
// with the dialog, then the dialog is closed. False when no dialog opened.
bool clickMask(cVcuDeviceConfiguration& grid, unsigned row,
               const std::function<void(qv3::cVcuEditFlagsDialog&)>& check)
{
    bool opened = false;
    qvtest::cScript script(
        [&]() {
            qv3::cVcuEditFlagsDialog* dialog = grid.getOpenMaskDialog();
            if (dialog == nullptr || dialog->getDialogWindow() == nullptr ||
                !gtk_widget_get_visible(GTK_WIDGET(dialog->getDialogWindow())))
                return false;
            opened = true;
            check(*dialog);
            dialog->getContents()->on_commandEvent(10113);
            return true;
        },
        [&grid]() {
            if (qv3::cVcuEditFlagsDialog* dialog = grid.getOpenMaskDialog())
                gtk_widget_destroy(GTK_WIDGET(dialog->getDialogWindow()));
        });
    qv3::cQvString text;
    EXPECT_FALSE(grid.treeGridVirtualEditValueString(1, row, text));
    EXPECT_EQ(grid.getOpenMaskDialog(), nullptr);
    return opened;
}

TEST_F(DeviceSettings, MaskCellsOpenTheEventMaskDialog)
{
    model.flagSimplifiedFlagView = false;
    using namespace qv3::deviceProperty;
    for (int bit = 0; bit < 3; ++bit) {
        cDeviceProperty flag = setting(600, data_flag_uint, 0);
        flag.bitIndex = bit;
        flag.flagWritable = false;
        flag.deviceId = 11;
        device->maskBits.push_back(flag);
    }
    device->maskBits[1].type = static_cast<property_type>(1);  // reserved
    run(305, {11, 1});

    struct cCase
    {
        int type;
        const char* title;
        int request;
    };
    for (const cCase& c : {cCase{570, "Define Module Event Channel Mask", 57},
                           cCase{520, "Define Channel Event Mask", 49},
                           cCase{473, "Define Module Event Mask", 56}}) {
        SCOPED_TRACE(c.title);
        std::string title;
        std::vector<int> bits;
        std::vector<bool> writable;
        int width = 0;
        int height = 0;
        std::vector<cVcuAction> writes;
        const bool opened = clickMask(*grid, rowOf(c.type), [&](qv3::cVcuEditFlagsDialog& dialog) {
            title = gtk_window_get_title(GTK_WINDOW(dialog.getDialogWindow()));
            cVcuDeviceConfiguration& inner = *dialog.getContents()->getGrid();
            for (const cDeviceProperty& row : inner.getRows()) {
                bits.push_back(row.bitIndex);
                writable.push_back(row.flagWritable);
            }
            dialog.getContents()->boxSizerVirtualGetWidgetMinimumSize(width, height);
            // One click writes one bit through the opening grid to its owner.
            owner.actions.clear();
            inner.treeGridVirtualToggleBooleanValue(1, 0);
            writes = owner.actions;
            // Ticks reach the dialog's grid while it is open.
            cVcuAction tick(301);
            grid->executeAction(tick);
        });
        ASSERT_TRUE(opened);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(device->requests.back(), c.request);
        EXPECT_EQ(bits, (std::vector<int>{2, 1, 0}));
        EXPECT_EQ(writable, (std::vector<bool>{true, false, true}));
        EXPECT_GE(width, 450);
        EXPECT_GE(height, 400);
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].commandId, 222u);
        EXPECT_EQ(writes[0].properties.at(0).bitIndex, 2);
    }
    for (int type : {362, 572})
        EXPECT_FALSE(clickMask(*grid, rowOf(type), [](qv3::cVcuEditFlagsDialog&) {})) << type;
}

// A bit clicked on the screen (xdotool, inside the modal dialog) writes that bit.
TEST_F(DeviceSettings, MaskBitClickedOnTheScreenIsWritten)
{
    model.flagSimplifiedFlagView = false;
    using namespace qv3::deviceProperty;
    for (int bit = 0; bit < 3; ++bit) {
        cDeviceProperty flag = setting(600 + bit, data_flag_uint, 0);
        flag.bitIndex = bit;
        flag.deviceId = 11;
        device->maskBits.push_back(flag);
    }
    device->maskBits[1].type = static_cast<property_type>(1);  // reserved
    run(305, {11, 1});
    gtk_widget_show_all(top->getGtkWidget());

    // Rows of the dialog, highest bit first: 0 is bit 2, 1 the reserved bit, 2 bit 0.
    std::vector<cVcuAction> writes;
    int step = 0;
    qvtest::cScript script(
        [&]() {
            qv3::cVcuEditFlagsDialog* dialog = grid->getOpenMaskDialog();
            if (dialog == nullptr || dialog->getDialogWindow() == nullptr)
                return false;
            cVcuDeviceConfiguration& inner = *dialog->getContents()->getGrid();
            wxTreeGridDataWindowImpl* data = inner.getDataWindow();
            if (!data->checkWidgetIsShown() || data->flagRedrawRequired ||
                inner.getRows().size() != 3u)
                return false;
            if (step == 0) {
                inner.computeEffectiveColXStartPositions();
                int viewX = 0;
                int viewY = 0;
                data->getWidgetViewStart(viewX, viewY);
                const int x = static_cast<int>(inner.colXStart[1]) + inner.colWidths[1] / 2 - viewX;
                const int y = 2 * inner.rowHeight + inner.rowHeight / 2 - viewY;
                owner.actions.clear();
                step = 1;
                return !qvtest::startXdotool({"mousemove", "--window",
                                              qvtest::xWindowId(data->getDrawableWindow()),
                                              std::to_string(x), std::to_string(y), "click", "1"});
            }
            if (owner.actions.empty())
                return false;
            writes = owner.actions;
            dialog->getContents()->on_commandEvent(10113);
            return true;
        },
        [this]() {
            if (qv3::cVcuEditFlagsDialog* dialog = grid->getOpenMaskDialog())
                gtk_widget_destroy(GTK_WIDGET(dialog->getDialogWindow()));
        });
    qv3::cQvString text;
    EXPECT_FALSE(grid->treeGridVirtualEditValueString(1, rowOf(473), text));
    EXPECT_FALSE(script.timedOut());
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].commandId, 222u);
    EXPECT_EQ(writes[0].properties.at(0).bitIndex, 0);
    EXPECT_EQ(writes[0].properties.at(0).integerValue, 1);
}

// The settings dialog: at least 500 by 350, 282 closes it, other requests pass unchanged.
TEST_F(DeviceSettings, SettingsDialogPassesRequestsAndClosesOn282)
{
    vcuHardwarePages::registerChildPages();
    auto* dialog = new cVcuDeviceSettingsDialog(top);
    dialog->createDialog(model, owner);
    vcuDeviceSettingsDialog::cVcuDeviceSettings* body = dialog->getSettingsBody();
    cVcuAction show(314);
    show.setIntArgument(11, 0);
    body->getPage()->executeAction(show);
    bool closedByRequest = false;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> passed;
    qvtest::cScript script(
        [&]() {
            if (!gtk_widget_get_visible(GTK_WIDGET(dialog->getDialogWindow())))
                return false;
            body->boxSizerVirtualGetWidgetMinimumSize(width, height);
            cVcuAction write(222, cDeviceProperty(static_cast<property_type>(301)));
            body->vcuVirtualCallBack(write);
            cVcuAction close(282);
            closedByRequest = !body->vcuVirtualCallBack(close);
            return true;
        },
        [&]() { gtk_widget_destroy(GTK_WIDGET(dialog->getDialogWindow())); });
    EXPECT_TRUE(top->showGenericDialogModal(dialog));
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(closedByRequest);
    EXPECT_GE(width, 500);
    EXPECT_GE(height, 350);
    ASSERT_EQ(owner.actions.size(), 1u);
    EXPECT_EQ(owner.actions[0].commandId, 222u);
    EXPECT_EQ(owner.actions[0].properties.at(0).type, 301);
    EXPECT_EQ(requestsOf(58), 1);
    for (unsigned kind = 0; kind < vcuGenericPageImpl::child_page_count; ++kind)
        cVcuGenericPageImpl::setChildFactory(static_cast<vcuGenericPageImpl::child_page_type>(kind),
                                             {});
}

}  // namespace

}  // namespace device_settings_test
