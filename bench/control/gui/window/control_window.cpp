// Control window: one update tick (action 301) with the channel list's repaint over a
// device of 1,000 channels whose values change every tick, the channel list alone and in
// the notebook of tabs with every tab open; the drift of the periodic 500 ms update timer
// while every tick does that work; a repaint without new values; and 100,000 worker
// requests answered in order. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" taskset -c 0 build/bench/bench_control_window
//
// Targets: tick with repaint under 50 ms at p99 on one core (counter p99_ms), drift of each
// tick at most 30 ms (counter max_drift_ms; total_drift_ms over 20 ticks for information), no device call in a repaint without new values (counter
// device_calls), every worker request answered once and in order (counter lost, 0).
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench_support.h"
#include "gui_bench_support.h"
#include "control/gui/pages/vcu_generic_page.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/gui/pages/vcu_main_spread_sheet.h"
#include "control/gui/window/vcu_tabs.h"
#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_execution_queue.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"

namespace
{

using qv3::cDeviceProperty;
namespace dp = qv3::deviceProperty;

constexpr int moduleCount = 10;
constexpr int channelsPerModule = 100;

// 10 modules of 100 high-voltage channels; every value depends on the tick, so each tick
// changes all of them. Counts its value reads.
class cBenchDevice : public qv3::cDevice
{
public:
    cBenchDevice() : qv3::cDevice(nullptr, nullptr) { interfaceType = vcu::interface_snmp_v2c; }

    bool deviceVirtualGenerateDataTree(const cDeviceProperty& item,
                                       std::vector<cDeviceProperty>& tree,
                                       const qv3::cDataTreeOptions&) override
    {
        tree.clear();
        if (item.type == dp::type_modules) {
            for (int m = 0; m < moduleCount; ++m)
                tree.push_back(address(dp::type_module, m, -1));
            return true;
        }
        if (item.type == dp::type_module_channels) {
            for (int c = 0; c < channelsPerModule; ++c)
                tree.push_back(
                    address(dp::type_channel, item.moduleIndex, item.moduleIndex * 1000 + c));
            return true;
        }
        return false;
    }
    bool deviceVirtualUpdateData(cDeviceProperty& p) override
    {
        reads.fetch_add(1, std::memory_order_relaxed);
        p.flagRefresh = false;
        switch (static_cast<int>(p.type)) {
        case 29:
            p.name = "Bench crate";
            return true;
        case 101:
        case 38:
            p.name = "Module " + std::to_string(p.moduleIndex);
            return true;
        case 41:
            p.name = "Channel " + std::to_string(p.channelIndex);
            return true;
        case 491:
            p.dataType = dp::data_text;
            p.integerValue = (tick + p.channelIndex) % 2 ? 3 : 2;
            p.valueText = p.integerValue == 3 ? "Switched On" : "Switched Off";
            return true;
        default:
            p.dataType = dp::data_double;
            p.doubleValue =
                0.001 * static_cast<double>((tick * 7 + p.channelIndex + p.type) % 100000);
            return true;
        }
    }
    bool deviceVirtualUpdateData(std::vector<cDeviceProperty>& list) override
    {
        for (cDeviceProperty& p : list)
            deviceVirtualUpdateData(p);
        return true;
    }
    void deviceVirtualCheckForUpdates(unsigned& structure, unsigned& values) override
    {
        structure = 5;
        values = valueCounter;
    }
    unsigned deviceVirtualGetHardwareType(const cDeviceProperty&) const override { return 2; }

    // New values of every channel.
    void nextTick()
    {
        ++tick;
        ++valueCounter;
    }

    std::atomic<uint64_t> reads{0};
    int tick = 0;
    unsigned valueCounter = 1;

private:
    cDeviceProperty address(dp::property_type type, int module, int channel)
    {
        cDeviceProperty p;
        p.type = type;
        p.deviceId = static_cast<int>(deviceId);
        p.moduleIndex = module;
        p.channelIndex = channel;
        return p;
    }
};

class cNobody : public cVcuVirtual
{
public:
    bool vcuVirtualCallBack(cVcuAction&) override { return false; }
};

// A tick timer on a top widget: runs the work on each tick and records when it came.
class cTickWindow : public gtkQvTopWidget
{
public:
    cTickWindow(gtkApplicationRoot& root, int width, int height)
        : gtkQvTopWidget(root, nullptr, width, height)
    {}
    void on_timerEvent(long id) override
    {
        if (id != 7)
            return;
        ticks.push_back(std::chrono::steady_clock::now());
        if (work)
            work();
        if (ticks.size() >= wanted)
            gtk_main_quit();
    }
    std::vector<std::chrono::steady_clock::time_point> ticks;
    size_t wanted = 0;
    std::function<void()> work;
};

struct cSetup
{
    std::unique_ptr<gtkApplicationRoot> root;
    std::unique_ptr<cVcuGuiMainData> model;
    cTickWindow* top = nullptr;
    cVcuMainSpreadSheet* sheet = nullptr;
    cVcuTabs* tabs = nullptr;
    cBenchDevice* device = nullptr;
    cNobody owner;

    // everyTab: the notebook of tabs with all its tabs open (connections, channel list
    // showing the crate, properties, messages, file logger, flags, configuration, agent),
    // the channel list in front; otherwise the channel list alone.
    explicit cSetup(bool everyTab = false)
    {
        root = std::make_unique<gtkApplicationRoot>();
        model = std::make_unique<cVcuGuiMainData>();
        model->setFlagUsedInPlentaLvHv(true);
        device = new cBenchDevice();
        device->deviceId = model->nextDeviceId++;
        model->managedDevices.push_back(device);
        top = new cTickWindow(*root, 1280, 1024);
        if (everyTab) {
            tabs = new cVcuTabs(top, *model, owner);
            top->setContents("bench", tabs);
            tabs->createTabsForSingleDeviceKX4();
            tabs->showConfiguration();
            tabs->showAgent();
            model->flagStarted = true;
            cVcuAction crate(304);
            crate.setIntArgument(device->deviceId, 0);
            tabs->executeAction(crate);
            tabs->switchToNotebookTab(tabs->getChannelListPage());
            sheet = tabs->getChannelListPage()->getBody()->getChannelList();
        } else {
            sheet = new cVcuMainSpreadSheet(top, *model, owner, vcu::page_system);
            top->setContents("bench", sheet);
            sheet->showSystemOverview();
        }
        gtk_widget_show_all(top->getGtkWidget());
        while (!sheet->getDataWindow()->checkWidgetIsShown() || gtk_events_pending())
            gtk_main_iteration_do(TRUE);
        paint();
    }
    ~cSetup()
    {
        model->flagStarted = false;
        delete top;
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        model.reset();
        root.reset();
    }
    void paint()
    {
        wxTreeGridDataWindowImpl& data = *sheet->getDataWindow();
        data.flagRedrawRequired = true;
        data.on_display();
        gdk_flush();
    }
    // One update tick: the broadcast (to the channel list, or to the notebook and every
    // tab) and the repaint it asks for.
    void tick()
    {
        cVcuAction update(301);
        if (tabs != nullptr)
            tabs->executeAction(update);
        else
            sheet->executeAction(update);
        paint();
    }
};

using benchSupport::percentileMs;
using benchSupport::timeMs;

void runTicks(benchmark::State& state, bool everyTab)
{
    cSetup setup(everyTab);
    std::vector<double> times;
    for (auto _ : state) {
        setup.device->nextTick();
        times.push_back(timeMs([&] { setup.tick(); }));
    }
    state.counters["rows"] = setup.sheet->getRows().size();
    state.counters["p99_ms"] = percentileMs(times, 0.99);
    if (setup.tabs != nullptr)
        state.counters["tabs"] = setup.tabs->getNbOfNotebookPages();
}

void BM_UpdateTickWithRepaint(benchmark::State& state)
{
    runTicks(state, false);
}

void BM_UpdateTickWithRepaintEveryTab(benchmark::State& state)
{
    runTicks(state, true);
}

void BM_RepaintWithoutNewValues(benchmark::State& state)
{
    cSetup setup;
    setup.device->nextTick();
    setup.tick();
    const uint64_t before = setup.device->reads.load();
    for (auto _ : state) {
        cVcuAction update(301);
        setup.sheet->executeAction(update);
        setup.paint();
    }
    state.counters["device_calls"] = static_cast<double>(setup.device->reads.load() - before);
}

// The update timer at 500 ms while each tick does the channel list's work (alone, or in
// the notebook with every tab open).
void runDrift(benchmark::State& state, bool everyTab)
{
    for (auto _ : state) {
        cSetup setup(everyTab);
        setup.top->wanted = 21;
        setup.top->work = [&setup] {
            setup.device->nextTick();
            setup.tick();
        };
        setup.top->insertTimerEvent(7);
        setup.top->startPeriodicTimerKeepingPhase(7, 500);  // as the window's update tick
        gtk_main();
        // Per tick: how far each interval is from 500 ms; over the run: how far the last
        // tick is from where 20 intervals would put it (the timer keeps its phase).
        double drift = 0;
        const auto& t = setup.top->ticks;
        for (size_t i = 1; i < t.size(); ++i) {
            const double interval =
                std::chrono::duration<double, std::milli>(t[i] - t[i - 1]).count();
            drift = std::max(drift, std::abs(interval - 500.0));
        }
        state.counters["max_drift_ms"] = drift;
        state.counters["total_drift_ms"] =
            std::chrono::duration<double, std::milli>(t.back() - t.front()).count() -
            500.0 * static_cast<double>(t.size() - 1);
    }
}

void BM_TickDrift(benchmark::State& state)
{
    runDrift(state, false);
}

void BM_TickDriftEveryTab(benchmark::State& state)
{
    runDrift(state, true);
}

// 100,000 requests of one requester through the worker with operations that do nothing.
class cNoSnmp : public vcuExecutionQueue::cSnmpOperations
{
public:
    bool readGenericDeviceProperties(qv3::cDevice*) override { return true; }
    bool readUpdateDeviceProperties(qv3::cDevice*, bool) override { return true; }
    bool writeDeviceProperties(qv3::cDevice*, const std::vector<cDeviceProperty>&) override
    {
        return true;
    }
    bool performSnmpWalk(qv3::cDevice*, std::string&) override { return true; }
    void closeExecutionQueue() override {}
};

class cCounter : public cVcuVirtual
{
public:
    bool vcuVirtualCallBack(cVcuAction&) override { return false; }
    void vcuVirtualCallBackFromThread(unsigned number, cVcuAction&) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (number != last + 1)
            ++outOfOrder;
        last = number;
        if (++answered == expected)
            done.notify_all();
    }
    std::mutex mutex;
    std::condition_variable done;
    unsigned last = 0;
    unsigned answered = 0;
    unsigned expected = 0;
    unsigned outOfOrder = 0;
};

void BM_WorkerRequests(benchmark::State& state)
{
    constexpr unsigned count = 100000;
    for (auto _ : state) {
        cNoSnmp snmp;
        cCounter counter;
        counter.expected = count;
        {
            cVcuExecutionQueue queue;
            queue.setSnmpOperations(&snmp);
            for (unsigned i = 0; i < count; ++i)
                static_cast<void>(queue.queueSnmpRequest(&counter, cVcuAction(391), false));
            std::unique_lock<std::mutex> lock(counter.mutex);
            counter.done.wait_for(lock, std::chrono::seconds(120),
                                  [&] { return counter.answered == count; });
            lock.unlock();
            queue.closeExecutionQueue();
        }
        state.counters["lost"] = count - counter.answered;
        state.counters["out_of_order"] = counter.outOfOrder;
    }
}

BENCHMARK(BM_UpdateTickWithRepaint)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_UpdateTickWithRepaintEveryTab)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_RepaintWithoutNewValues)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_TickDrift)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TickDriftEveryTab)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WorkerRequests)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runOnDisplay(argc, argv);
}
