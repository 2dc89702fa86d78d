// Connection-type scanner page: a thread sends 10,000 progress reports (action 16) through
// the page's inbox as fast as it can while a 100 ms GTK tick runs; the page hands them to
// its owner on the GUI thread. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_connection_pages
//
// Target: every report handled, in order (counters handled = 10000, in_order = 1), and
// the tick late by at most 30 ms (counter tick_drift_ms).
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "gui_bench_support.h"
#include "control/gui/connections/vcu_device_scanner.h"
#include "control/gui/model_glue/vcu_virtual_with_thread_queue.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"

namespace
{

using clock_type = std::chrono::steady_clock;
constexpr int reportCount = 10000;
constexpr int tickMs = 100;

// Counts the progress reports and checks their order.
class cCountingOwner : public cVcuVirtual
{
public:
    bool vcuVirtualCallBack(cVcuAction& action) override
    {
        if (action.commandId == 16) {
            if (action.getIntArgument(0) != received)
                inOrder = false;
            ++received;
        }
        return false;
    }
    using cVcuVirtual::vcuVirtualCallBack;
    int64_t received = 0;
    bool inOrder = true;
};

struct cTick
{
    clock_type::time_point due;
    double worstMs = 0;
};

gboolean onTick(gpointer data)
{
    auto* tick = static_cast<cTick*>(data);
    const auto now = clock_type::now();
    tick->worstMs =
        std::max(tick->worstMs, std::chrono::duration<double, std::milli>(now - tick->due).count());
    tick->due = now + std::chrono::milliseconds(tickMs);
    return TRUE;
}

void BM_InboxReports(benchmark::State& state)
{
    gtkApplicationRoot root;
    cVcuGuiMainData model;
    model.setFlagUsedInPlentaLvHv(true);
    model.flagStarted = true;
    auto* top = new gtkQvTopWidget(root, nullptr, 800, 600);
    cCountingOwner owner;
    auto* page = new cVcuVirtualWithTreadQueue<qv3::cVcuDeviceScanner>(top, model, owner);
    int64_t handled = 0;
    bool inOrder = true;
    double drift = 0;
    for (auto _ : state) {
        owner.received = 0;
        owner.inOrder = true;
        cTick tick{clock_type::now() + std::chrono::milliseconds(tickMs), 0};
        const guint source = g_timeout_add(tickMs, onTick, &tick);
        std::thread producer([page] {
            for (int i = 0; i < reportCount; ++i) {
                cVcuAction report(16);
                report.setIntArgument(i, 0);
                page->vcuVirtualCallBackFromThread(0, report);
            }
        });
        // At least two ticks, and until every report arrived.
        const auto minimum = clock_type::now() + std::chrono::milliseconds(2 * tickMs + 10);
        while (owner.received < reportCount || clock_type::now() < minimum)
            gtk_main_iteration_do(TRUE);
        producer.join();
        g_source_remove(source);
        handled = owner.received;
        inOrder = inOrder && owner.inOrder;
        drift = std::max(drift, tick.worstMs);
    }
    state.counters["handled"] = static_cast<double>(handled);
    state.counters["in_order"] = inOrder ? 1 : 0;
    state.counters["tick_drift_ms"] = drift;
    delete top;
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}
BENCHMARK(BM_InboxReports)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runOnDisplay(argc, argv);
}
