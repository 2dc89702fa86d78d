// Hardware tree and settings grid: the update check (action 301) of the browser over 16
// crates of 16 channels each, expanded, and of the settings grid showing one of their
// modules, with the devices' counters unchanged and with the value counter moving every
// tick. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_hardware_pages
//
// Target: under 5 ms at p99 for each (counter p99_ms).
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "gui_bench_support.h"
#include "control/gui/pages/vcu_device_configuration.h"
#include "control/gui/pages/vcu_main_tree_grid.h"
#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"

namespace
{

using qv3::cDeviceProperty;
using qv3::deviceProperty::property_type;

constexpr int crateCount = 16;
constexpr int channelsPerCrate = 16;

property_type typeOf(int number)
{
    return static_cast<property_type>(number);
}

// One slot of 16 channels, a handful of settings per level; counters set by the bench.
class cBenchDevice : public qv3::cDevice
{
public:
    explicit cBenchDevice(unsigned id) : qv3::cDevice(nullptr, nullptr) { deviceId = id; }

    bool deviceVirtualGenerateDataTree(const cDeviceProperty& item,
                                       std::vector<cDeviceProperty>& tree,
                                       const qv3::cDataTreeOptions&) override
    {
        if (item.type == 29) {
            cDeviceProperty slot(typeOf(38));
            slot.deviceId = static_cast<int>(deviceId);
            slot.moduleIndex = 0;
            slot.expanderIndex = 0;
            tree.push_back(slot);
        } else if (item.type == 38) {
            for (int c = 0; c < channelsPerCrate; ++c) {
                cDeviceProperty channel(typeOf(41));
                channel.deviceId = static_cast<int>(deviceId);
                channel.moduleIndex = 0;
                channel.channelIndex = c;
                tree.push_back(channel);
            }
        } else if (item.type == 59) {
            for (int c = 0; c < 8 * channelsPerCrate; ++c) {
                cDeviceProperty row(typeOf(300 + c % 8), static_cast<int>(c));
                row.deviceId = static_cast<int>(deviceId);
                row.moduleIndex = 0;
                row.expanderIndex = c % 16 == 0 ? 1 : -1;
                tree.push_back(row);
            }
        }
        return true;
    }
    bool deviceVirtualUpdateData(cDeviceProperty& property) override
    {
        property.integerValue = structure + values;
        return true;
    }
    void deviceVirtualCheckForUpdates(unsigned& s, unsigned& v) override
    {
        s = structure;
        v = values;
    }
    unsigned structure = 1;
    unsigned values = 1;
};

class cNobody : public cVcuVirtual
{
public:
    bool vcuVirtualCallBack(cVcuAction&) override { return false; }
    using cVcuVirtual::vcuVirtualCallBack;
};

struct cSetup
{
    std::unique_ptr<gtkApplicationRoot> root;
    std::unique_ptr<cVcuGuiMainData> model;
    gtkQvTopWidget* top = nullptr;
    cVcuMainTreeGrid* tree = nullptr;
    cVcuDeviceConfiguration* grid = nullptr;
    std::vector<std::unique_ptr<cBenchDevice>> devices;
    cNobody owner;

    cSetup()
    {
        root = std::make_unique<gtkApplicationRoot>();
        model = std::make_unique<cVcuGuiMainData>();
        model->setFlagUsedInPlentaLvHv(true);
        top = new gtkQvTopWidget(*root, nullptr, 800, 800);
        auto* panel = new gtkQvWidget(top, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0);
        tree = new cVcuMainTreeGrid(panel, *model, owner, vcu::page_hardware_browser);
        grid = new cVcuDeviceConfiguration(panel, *model, owner);
        for (int i = 0; i < crateCount; ++i) {
            devices.push_back(std::make_unique<cBenchDevice>(model->nextDeviceId++));
            model->managedDevices.push_back(devices.back().get());
            cVcuAction add(302);
            add.setIntArgument(devices.back()->deviceId, 0);
            tree->executeAction(add);
            drain();
        }
        // The first tick sees the counters move from 0 and rebuilds every crate once.
        tick();
        drain();
        // Every slot open: 16 channel rows below each crate.
        // (opening one moves the expanders after it, so look again after each).
        for (bool opened = true; opened;) {
            opened = false;
            const auto& rows = tree->getRows();
            for (unsigned r = 0; r < rows.size() && !opened; ++r) {
                const int e = rows[r].expanderIndex;
                if (rows[r].type == 38 && e >= 0 &&
                    !tree->expander(static_cast<unsigned>(e)).expanded) {
                    tree->expanderActivatedByUser(static_cast<unsigned>(e));
                    opened = true;
                }
            }
        }
        cVcuAction module(305);
        module.setIntArgument(devices.front()->deviceId, 0);
        module.setIntArgument(0, 1);
        grid->executeAction(module);
        tick();
        drain();
    }
    ~cSetup()
    {
        delete top;
        drain();
        model->managedDevices.clear();
        model.reset();
        root.reset();
    }
    static void drain()
    {
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
    }
    void tick()
    {
        cVcuAction update(301);
        tree->executeAction(update);
        grid->executeAction(update);
    }
};

using benchSupport::percentileMs;
using benchSupport::timeMs;

template <class Work>
void timeTicks(benchmark::State& state, cSetup& setup, bool changeValues, Work work)
{
    std::vector<double> times;
    for (auto _ : state) {
        if (changeValues)
            for (auto& device : setup.devices)
                ++device->values;
        times.push_back(timeMs(work));
        cSetup::drain();
    }
    state.counters["rows"] = static_cast<double>(setup.tree->getRows().size());
    state.counters["p99_ms"] = percentileMs(times, 0.99);
}

void BM_BrowserUpdateCheck(benchmark::State& state)
{
    cSetup setup;
    timeTicks(state, setup, state.range(0) != 0, [&setup] {
        cVcuAction update(301);
        setup.tree->executeAction(update);
    });
}

void BM_SettingsUpdateCheck(benchmark::State& state)
{
    cSetup setup;
    timeTicks(state, setup, state.range(0) != 0, [&setup] {
        cVcuAction update(301);
        setup.grid->executeAction(update);
    });
}

}  // namespace

BENCHMARK(BM_BrowserUpdateCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_SettingsUpdateCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(500);

int main(int argc, char** argv)
{
    return benchSupport::runOnDisplay(argc, argv);
}
