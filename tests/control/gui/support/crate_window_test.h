// The control window in process on the emulated crate's agent: a home seeded by the seeding
// tool, and a fixture that builds the window on the test's root with its update ticks on the
// test's clock.
#pragma once

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/logging/qv_logger.h"
#include "control/gui/window/gtk_plenta_lv_hv_main_frame.h"
#include "control/gui/pages/vcu_main_spread_sheet.h"
#include "control/core/device.h"
#include "crate_agent_process.h"
#include "settings/data_base_interface.h"
#include "support/gtk/gtk_test.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace qvtest
{

// A home of its own with the configuration the seeding tool writes (the crate saved for
// reconnection), and the SNMP tools and library kept from the machine's settings. Without
// automatic reconnection, the options are written first with it switched off, so the tool
// adds only the device list.
class cSeededHome
{
public:
    explicit cSeededHome(uint16_t port, bool reconnectAutomatically = true)
        : home("HOME", folder.path()), confPath("SNMPCONFPATH", std::string()),
          mibs("MIBS", std::string()), persistent("SNMP_PERSISTENT_DIR", folder / "snmp")
    {
        if (!reconnectAutomatically) {
            cVcuGuiMainData options;
            options.setFlagUsedInPlentaLvHv(true);
            options.flagReconnectAutomatically = false;
            qv3::cQvLogger log(0);
            if (!cVcuGuiMainData::prepareConfigurationFolder(fileName()))
                return;
            qv3::cDataBaseInterface db(fileName(),
                                       qv3::sqliteDataBaseInterface::open_create_folders);
            if (!options.saveToConfig(db, log))
                return;
            db.close();
        }
        seeded = runCommand(std::string(QV_CONTROL_CONFIG) + " --port " + std::to_string(port))
                     .find("record 101") != std::string::npos;
    }
    std::string fileName() const { return folder.path() + "/.Ostrel/plenta_lv_hv_conf.db"; }

    cTemporaryDirectory folder;
    cScopedEnvironment home;
    cScopedEnvironment confPath;
    cScopedEnvironment mibs;
    cScopedEnvironment persistent;
    bool seeded = false;
};

// The window, built by startWindow() on the test's root and closed by closeWindow() (at the
// latest on tear-down, before the toolkit's).
class cCrateWindowTest : public cGtkTest
{
protected:
    void TearDown() override
    {
        closeWindow();
        cGtkTest::TearDown();
    }
    void startWindow()
    {
        clock = std::make_unique<cTestClock>(*root);
        window = new gtkPlentaLvHvMainFrame(*root, nullptr);
        // A silent agent is noticed within a tick or two.
        model().snmpManager.timeoutMicroseconds = 300000;
        model().snmpManager.readRetries = 0;
        gtk_widget_show_all(window->getGtkWidget());
        ASSERT_TRUE(runMainLoopUntil([this] { return model().flagStarted; }));
    }
    void closeWindow()
    {
        delete window;
        window = nullptr;
        clock.reset();
    }

    cVcuGuiMainData& model() { return window->getGuiData(); }
    cVcuMainSpreadSheet& sheet() { return *window->getController()->getChannelSpreadSheet(); }

    // Update ticks until the condition holds (false after a generous limit: a fault, never
    // a timing).
    bool tickUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            clock->advance(model().updateTimerInterval);
            runMainLoopUntil(done, 100);
        }
        return true;
    }
    // The row of an output (channel index) in the channel list; -1 when it is not listed.
    int rowOfOutput(unsigned output)
    {
        const auto& rows = sheet().getRows();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].item.type == qv3::deviceProperty::type_channel &&
                rows[i].device != nullptr && rows[i].item.channelIndex == static_cast<int>(output))
                return static_cast<int>(i);
        }
        return -1;
    }

    std::unique_ptr<cTestClock> clock;
    gtkPlentaLvHvMainFrame* window = nullptr;
};

}  // namespace qvtest
