// The connections tab end to end, for the tests of its scanner pages: the real window with an
// empty configuration in a home of its own, and a connections page built on its controller
// (as the notebook's tab builds it) in a window of its own, with the rows of its hardware
// tree found, clicked and counted as the tests need them.
#pragma once

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstddef>
#include <string>

#include "control/actions/vcu_action.h"
#include "control/core/device.h"
#include "control/gui/pages/vcu_generic_page.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/gui/pages/vcu_hardware_pages.h"
#include "control/gui/pages/vcu_main_spread_sheet.h"
#include "control/gui/pages/vcu_main_tree_grid.h"
#include "control/gui/window/gtk_plenta_lv_hv_main_frame.h"
#include "control/gui/window/plenta_lv_hv_main_frame.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace qvtest
{

// The page body's hardware tree is the real one and its connection-type scanner a tPage
// (built on the body as the scanner it stands for); the child factories that build them
// remember both. HOME is a folder of its own, the SNMP library reads no settings of the
// machine. Destruction closes both windows, resets every child factory, then gives the
// environment back.
template <class tPage>
class cConnectionsTabWindow
{
public:
    cConnectionsTabWindow()
        : homeVariable("HOME", home.path()), confPath("SNMPCONFPATH", std::string()),
          mibs("MIBS", std::string()), persistent("SNMP_PERSISTENT_DIR", home / "snmp")
    {}
    ~cConnectionsTabWindow()
    {
        delete connectionsWindow;
        delete window;
        for (unsigned kind = 0; kind < vcuGenericPageImpl::child_page_count; ++kind)
            cVcuGenericPageImpl::setChildFactory(
                static_cast<vcuGenericPageImpl::child_page_type>(kind), {});
    }
    cConnectionsTabWindow(const cConnectionsTabWindow&) = delete;
    cConnectionsTabWindow& operator=(const cConnectionsTabWindow&) = delete;

    // Builds both windows on root (the connections page 800 by 500); a fatal failure when the
    // window does not start or the page lacks its tree or scanner.
    void open(gtkApplicationRoot& root)
    {
        window = new gtkPlentaLvHvMainFrame(root, nullptr);
        gtk_widget_show_all(window->getGtkWidget());
        ASSERT_TRUE(runMainLoopUntil([this] { return data().flagStarted; }));

        cVcuGenericPageImpl::setChildFactory(
            vcuGenericPageImpl::child_hardware_tree,
            [this](cVcuGenericPageImpl& body, cVcuGuiMainData& guiData, vcu::vcu_page_type type,
                   vcuGenericPageImpl::cChildSlot& slot) {
                tree = new cVcuMainTreeGrid(&body, guiData, body, type);
                slot.widget = tree;
                slot.execute = [grid = tree](cVcuAction& action) {
                    return vcuHardwarePages::executeTreeAction(*grid, action);
                };
            });
        cVcuGenericPageImpl::setChildFactory(
            vcuGenericPageImpl::child_connection_type_scanner,
            [this](cVcuGenericPageImpl& body, cVcuGuiMainData& guiData, vcu::vcu_page_type,
                   vcuGenericPageImpl::cChildSlot& slot) {
                scanner = new tPage(&body, guiData, body);
                slot.widget = scanner;
                slot.execute = [page = scanner](cVcuAction& action) {
                    return page->executeAction(action);
                };
            });
        connectionsWindow = new gtkQvTopWidget(root, nullptr, 800, 500);
        connections = new cVcuGenericPage(connectionsWindow, data(), *window->getController(),
                                          vcu::page_connections, 0);
        connections->resizeWidget(0, 0, 800, 500);
        gtk_widget_show_all(connectionsWindow->getGtkWidget());
        ASSERT_NE(scanner, nullptr);
        ASSERT_NE(tree, nullptr);
        ASSERT_TRUE(drainMainLoop());
    }

    cVcuGuiMainData& data() { return window->getGuiData(); }

    // Waits until the tree lists the crate of that device id with the crate's own status
    // "ok"; its row. False when that does not come within the usual limit.
    bool waitForCrateRowOk(int crateId, size_t& crateRow)
    {
        return runMainLoopUntil([&] {
            const auto& rows = tree->getRows();
            for (size_t i = 0; i < rows.size(); ++i) {
                if (rows[i].type == qv3::deviceProperty::type_crate &&
                    rows[i].deviceId == crateId) {
                    crateRow = i;
                    return rows[i].status == qv3::deviceProperty::status_ok;
                }
            }
            return false;
        });
    }

    // Clicks the tree's row (near the start of its first column) with the mouse button
    // ("1", "3") through xdotool.
    bool clickTreeRow(size_t row, const std::string& button)
    {
        wxTreeGridDataWindowImpl& rowsWindow = *tree->getDataWindow();
        tree->computeEffectiveColXStartPositions();
        int viewX = 0;
        int viewY = 0;
        rowsWindow.getWidgetViewStart(viewX, viewY);
        const int rowX = static_cast<int>(tree->colXStart[0]) + 30 - viewX;
        const int rowY = static_cast<int>(row) * tree->rowHeight + tree->rowHeight / 2 - viewY;
        return runXdotool({"mousemove", "--sync", "--window",
                           xWindowId(rowsWindow.getDrawableWindow()), std::to_string(rowX),
                           std::to_string(rowY), "click", button});
    }

    // The channels the main window's channel list shows.
    int channelRows()
    {
        int channels = 0;
        for (const auto& row : window->getController()->getChannelSpreadSheet()->getRows())
            channels += row.item.type == qv3::deviceProperty::type_channel ? 1 : 0;
        return channels;
    }

    gtkPlentaLvHvMainFrame* window = nullptr;
    gtkQvTopWidget* connectionsWindow = nullptr;
    cVcuGenericPage* connections = nullptr;
    cVcuMainTreeGrid* tree = nullptr;
    tPage* scanner = nullptr;

private:
    cTemporaryDirectory home;
    cScopedEnvironment homeVariable;
    cScopedEnvironment confPath;
    cScopedEnvironment mibs;
    cScopedEnvironment persistent;
};

}  // namespace qvtest
