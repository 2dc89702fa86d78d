// The logging pages under load:
//   BM_LoggingTick/N       the file logger's update tick (301) logging the system of N
//                          emulated crates of 16 channels, one row per tick (target: p99
//                          under 5 ms for 4 crates, 20 ms for 16)
//   BM_MessagePageRebuild  a system message page rebuilt from 10,000 messages (target:
//                          under 50 ms); deferred_ms: measuring the texts off screen
//                          afterwards, known_ms: a rebuild once all texts were measured
//   BM_ProfileSave/Load    a profile of 20 modules of 48 channels saved to and loaded from
//                          its file (target: under 50 ms each)
// Each reports p99_ms, the 99th percentile of one run.
//   xvfb-run -a build/bench/bench_logging_pages
#include <benchmark/benchmark.h>

#include <gtk/gtk.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "gui_bench_support.h"
#include "base/threads/qv_scoped_lock.h"
#include "control/gui/logging/vcu_device_logger.h"
#include "control/gui/logging/vcu_file_logger.h"
#include "control/drivers/snmp/snmp_tesmar_crate.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "control/model/vcu_saved_profile.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"

namespace
{

class cNobody : public cVcuVirtual
{
public:
    bool vcuVirtualCallBack(cVcuAction&) override { return false; }
};

// A folder of its own under the temporary folder, removed with its contents.
class cScratchFolder
{
public:
    cScratchFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qv_bench_logging_XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~cScratchFolder()
    {
        std::error_code code;
        if (!path.empty())
            std::filesystem::remove_all(path, code);
    }
    std::string path;
};

using benchSupport::percentileMs;
using benchSupport::timeMs;

void drain()
{
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

struct cWindow
{
    std::unique_ptr<gtkApplicationRoot> root = std::make_unique<gtkApplicationRoot>();
    std::unique_ptr<cVcuGuiMainData> model = std::make_unique<cVcuGuiMainData>();
    gtkQvTopWidget* top = nullptr;
    cNobody owner;

    cWindow()
    {
        model->setFlagUsedInPlentaLvHv(true);
        top = new gtkQvTopWidget(*root, nullptr, 1000, 700);
    }
    ~cWindow()
    {
        delete top;
        drain();
        for (qv3::cDevice* device : model->managedDevices)
            delete device;
        model->managedDevices.clear();
        model.reset();
        root.reset();
    }
    void addCrates(unsigned count)
    {
        for (unsigned i = 0; i < count; ++i) {
            auto* crate = new qv3::cSnmpTesmarCrate(nullptr, nullptr);
            qv3::cQvScopedLock lock(crate->deviceMutex);
            crate->createAgent(vcu::agent_crate_tmc,
                               {vcu::agent_slot_q17v4, vcu::agent_slot_tmv8008});
            crate->deviceId = 11 + i;
            crate->flagConnected = true;
            model->managedDevices.push_back(crate);
        }
    }
};

void BM_LoggingTick(benchmark::State& state)
{
    cWindow window;
    window.addCrates(static_cast<unsigned>(state.range(0)));
    cScratchFolder folder;
    auto* page = new qv3::cVcuFileLogger(window.top, *window.model, window.owner);
    window.top->setContents("bench", page);
    uint64_t now = 1700000000000ull;
    page->getDataLogger().setTimeSource([&now] { return now; });
    page->getFileNameBox()->setFileName(folder.path + "/log.csv");
    page->getSampleIntervalEdit()->setText("1");
    cVcuAction system(115);
    page->executeAction(system);
    cVcuAction start(404);
    page->executeAction(start);
    if (!start.flagHandled) {
        state.SkipWithError("logging did not start");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        now += 1000;
        for (qv3::cDevice* device : window.model->managedDevices)
            device->deviceVirtualSetFlagCycleIsComplete(true);
        cVcuAction tick(301);
        times.push_back(timeMs([&] { page->executeAction(tick); }));
    }
    cVcuAction stop(140);
    page->executeAction(stop);
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(folder.path + "/log.csv"));
    state.counters["p99_ms"] = percentileMs(times, 0.99);
}

void BM_MessagePageRebuild(benchmark::State& state)
{
    cWindow window;
    window.addCrates(4);
    window.model->maxNumberOfMessages = 10000;
    for (unsigned i = 0; i < 10000; ++i)
        window.model->addMessage(vcuGuiMainData::cMessage(11 + i % 4, i % 2, i % 8, 1 + i % 5,
                                                          "message " + std::to_string(i)));
    auto* page = new cVcuDeviceLogger(window.top, *window.model, window.owner,
                                      logWidgetImpl::layout_bar_hidden);
    page->setMaxNumberOfStoredMessages(10000);
    window.top->setContents("bench", page);
    cVcuAction system(115);
    page->executeAction(system);
    std::vector<double> times;
    for (auto _ : state) {
        times.push_back(timeMs([&] {
            page->showActiveMessages();
            page->updateMessageList();
        }));
    }
    state.counters["shown"] = static_cast<double>(page->getShownMessages().size());
    state.counters["p99_ms"] = percentileMs(times, 0.99);
    // The texts off screen, measured on later passes of the main loop (all at once here),
    // and a rebuild once every text is known.
    state.counters["deferred_ms"] = timeMs([&] { page->measureAllTexts(); });
    state.counters["known_ms"] = timeMs([&] {
        page->showActiveMessages();
        page->updateMessageList();
    });
}

cVcuSavedProfile makeProfile()
{
    cVcuSavedProfile profile;
    for (unsigned m = 0; m < 20; ++m) {
        vcuSavedProfile::cModuleProfile module;
        module.name = "Module " + std::to_string(m);
        module.serial = "SN" + std::to_string(1000 + m);
        module.interfaceType = 27;
        module.realValues = {{19, 10.0}, {20, 20.0}};
        for (unsigned c = 0; c < 48; ++c) {
            vcuSavedProfile::cChannelProfile channel;
            channel.realValues = {{11, 100.0 + c}, {12, 0.001 * c}, {11, 100.0 + c}};
            channel.integerValues = {{15, c % 2}};
            module.channels.push_back(channel);
        }
        profile.modules.push_back(module);
    }
    return profile;
}

void BM_ProfileSave(benchmark::State& state)
{
    cScratchFolder folder;
    cVcuSavedProfile profile = makeProfile();
    std::vector<double> times;
    for (auto _ : state) {
        bool saved = false;
        times.push_back(timeMs([&] { saved = profile.saveToFile(folder.path + "/p.db"); }));
        if (!saved)
            state.SkipWithError("save failed");
    }
    state.counters["p99_ms"] = percentileMs(times, 0.99);
}

void BM_ProfileLoad(benchmark::State& state)
{
    cScratchFolder folder;
    if (!makeProfile().saveToFile(folder.path + "/p.db")) {
        state.SkipWithError("save failed");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        cVcuSavedProfile profile;
        bool loaded = false;
        times.push_back(timeMs([&] { loaded = profile.loadFromFile(folder.path + "/p.db"); }));
        if (!loaded || profile.modules.size() != 20)
            state.SkipWithError("load failed");
    }
    state.counters["p99_ms"] = percentileMs(times, 0.99);
}

BENCHMARK(BM_LoggingTick)->Arg(4)->Arg(16)->Iterations(500);
BENCHMARK(BM_MessagePageRebuild)->Iterations(20);
BENCHMARK(BM_ProfileSave)->Iterations(50);
BENCHMARK(BM_ProfileLoad)->Iterations(50);

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runOnDisplay(argc, argv);
}
