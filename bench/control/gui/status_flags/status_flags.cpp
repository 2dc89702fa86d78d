// The update tick (action 301) of the status-flag grid showing a crate and of the text
// status line showing the same crate, an emulated crate of 16 channels (two modules of
// eight):
//   BM_FlagGridUnchanged / BM_FlagGridChanged       counters unchanged / value counter moved
//   BM_StatusLineUnchanged / BM_StatusLineChanged   the same for the status line
// Each reports p99_ms, the 99th percentile of one update check (target: under 2 ms).
//   xvfb-run -a build/bench/bench_status_flags
#include <benchmark/benchmark.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "gui_bench_support.h"
#include "base/threads/qv_scoped_lock.h"
#include "control/gui/status_flags/vcu_flag_spread_sheet.h"
#include "control/gui/status_flags/vcu_text_status_flags.h"
#include "control/drivers/snmp/snmp_tesmar_crate.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"

namespace
{

class cNobody : public cVcuVirtual
{
public:
    bool vcuVirtualCallBack(cVcuAction&) override { return false; }
};

struct cSetup
{
    std::unique_ptr<gtkApplicationRoot> root;
    std::unique_ptr<cVcuGuiMainData> model;
    gtkQvTopWidget* top = nullptr;
    cVcuFlagSpreadSheet* grid = nullptr;
    cVcuTextStatusFlags* line = nullptr;
    qv3::cSnmpTesmarCrate* crate = nullptr;
    cNobody owner;

    cSetup()
    {
        root = std::make_unique<gtkApplicationRoot>();
        model = std::make_unique<cVcuGuiMainData>();
        model->setFlagUsedInPlentaLvHv(true);
        crate = new qv3::cSnmpTesmarCrate(nullptr, nullptr);
        {
            qv3::cQvScopedLock lock(crate->deviceMutex);
            crate->createAgent(vcu::agent_crate_tmc,
                               {vcu::agent_slot_q17v4, vcu::agent_slot_tmv8008});
            crate->deviceId = 1;
            crate->flagConnected = true;
        }
        model->managedDevices.push_back(crate);
        top = new gtkQvTopWidget(*root, nullptr, 1000, 700);
        auto* panel = new gtkQvWidget(top, 0, 0, 1000, 700, 0, qvSystemSettings::border_none, 0);
        top->setContents("bench", panel);
        grid = new cVcuFlagSpreadSheet(panel, *model, owner);
        grid->resizeWidget(0, 0, 900, 400);
        line = new cVcuTextStatusFlags(panel, *model, owner, "No connection", "");
        line->resizeWidget(0, 420, 900, 120);
        cVcuAction crateLevel(304);
        crateLevel.setIntArgument(1, 0);
        grid->executeAction(crateLevel);
        line->executeAction(crateLevel);
        gtk_widget_show_all(top->getGtkWidget());
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
    }
    ~cSetup()
    {
        delete top;
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        model->managedDevices.clear();
        delete crate;
        model.reset();
        root.reset();
    }
    void moveValues()
    {
        qv3::cQvScopedLock lock(crate->deviceMutex);
        ++crate->crateValueUpdateIndex;
    }
};

using benchSupport::percentileMs;
using benchSupport::timeMs;

template <class tTick>
void measure(benchmark::State& state, bool changed, tTick tick)
{
    cSetup setup;
    std::vector<double> times;
    for (auto _ : state) {
        if (changed)
            setup.moveValues();
        times.push_back(timeMs([&] { tick(setup); }));
    }
    state.counters["rows"] = static_cast<double>(setup.grid->getRows().size());
    state.counters["p99_ms"] = percentileMs(times, 0.99);
}

void gridTick(cSetup& setup)
{
    cVcuAction update(301);
    setup.grid->executeAction(update);
}

void lineTick(cSetup& setup)
{
    cVcuAction update(301);
    setup.line->executeAction(update);
}

void BM_FlagGridUnchanged(benchmark::State& state)
{
    measure(state, false, gridTick);
}
void BM_FlagGridChanged(benchmark::State& state)
{
    measure(state, true, gridTick);
}
void BM_StatusLineUnchanged(benchmark::State& state)
{
    measure(state, false, lineTick);
}
void BM_StatusLineChanged(benchmark::State& state)
{
    measure(state, true, lineTick);
}

BENCHMARK(BM_FlagGridUnchanged)->Iterations(2000);
BENCHMARK(BM_FlagGridChanged)->Iterations(2000);
BENCHMARK(BM_StatusLineUnchanged)->Iterations(2000);
BENCHMARK(BM_StatusLineChanged)->Iterations(2000);

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runOnDisplay(argc, argv);
}
