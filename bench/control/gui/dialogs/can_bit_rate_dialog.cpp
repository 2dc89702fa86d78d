// CAN bit-rate change: the dialog runs the whole change (all channels off, 125 kb/s chosen)
// on its real 1 s step timer against a fake CAN device that answers at once, and the times
// of the step transitions (ramped down, stop, bit rate, reset, reconnected) are taken on the
// steady clock. Needs a display:
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_can_bit_rate_dialog
//
// Target: every interval between transitions 1000 ms +/- 50 ms (counters interval_min_ms,
// interval_max_ms, worst_deviation_ms; transitions = 5 per change, succeeded = 1).
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

#include "gui_bench_support.h"
#include "control/gui/dialogs/plenta_change_can_bit_rate_dialog.h"
#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"

namespace
{

using clock_type = std::chrono::steady_clock;
namespace dp = qv3::deviceProperty;
namespace rate = plentaChangeCanBitRateDialog;

constexpr unsigned serialCan = 311;  // serial CAN adapter at 250k, logged on

// A CAN device at 250 kb/s offering 125 and 250 kb/s with every channel off and two modules;
// after the reconnect command it answers at the rate given there.
class cFakeCanDevice : public qv3::cDevice
{
public:
    explicit cFakeCanDevice(unsigned id) : qv3::cDevice(nullptr, nullptr)
    {
        deviceId = id;
        interfaceType = serialCan;
        values = {
            {dp::type_current_can_bit_rate, 250000},    {dp::type_can_bit_rate_125k, 125000},
            {dp::type_can_bit_rate_250k, 250000},       {dp::type_all_channels_switched_off, 1},
            {dp::type_some_channels_ramping_down, 0},   {dp::type_is_socket_can, 0},
            {dp::type_connection_status, dp::status_ok}};
    }
    bool deviceVirtualUpdateData(qv3::cDeviceProperty& property) override
    {
        const auto found = values.find(static_cast<int>(property.type));
        if (found == values.end())
            return false;
        property.dataType = dp::data_int;
        property.integerValue = found->second;
        return true;
    }
    bool deviceVirtualGenerateDataTree(const qv3::cDeviceProperty&,
                                       std::vector<qv3::cDeviceProperty>& tree,
                                       const qv3::cDataTreeOptions&) override
    {
        for (int i = 0; i < 2; ++i) {
            qv3::cDeviceProperty row{dp::type_crate};
            row.moduleIndex = i;
            tree.push_back(row);
        }
        return true;
    }
    bool deviceVirtualWriteData(const std::vector<qv3::cDeviceProperty>& properties,
                                const qv3::device::cWriteDataOptions&) override
    {
        for (const qv3::cDeviceProperty& property : properties) {
            if (property.type == dp::type_reconnect_with_bit_rate)
                values[dp::type_current_can_bit_rate] = static_cast<int>(property.integerValue);
        }
        return true;
    }
    std::map<int, int> values;
};

class cSilentOwner : public cVcuVirtual
{
public:
    bool vcuVirtualCallBack(cVcuAction&) override { return false; }
    using cVcuVirtual::vcuVirtualCallBack;
};

void BM_BitRateChangeSteps(benchmark::State& state)
{
    gtkApplicationRoot root;
    auto* top = new gtkQvTopWidget(root, nullptr, 300, 200);
    top->showWidget();
    double minimum = 1e9;
    double maximum = 0;
    int64_t transitions = 0;
    bool succeeded = true;
    for (auto _ : state) {
        cVcuGuiMainData data;
        auto* device = new cFakeCanDevice(6);
        data.managedDevices.push_back(device);  // the model owns it from here
        cSilentOwner owner;
        cVcuAction request(221);
        qv3::cDeviceProperty item{dp::type_crate};
        item.deviceId = 6;
        request.properties.push_back(item);
        auto* dialog = new cPlentaChangeCanBitRateDialog(top, data, owner, request);
        gtk_widget_show_all(GTK_WIDGET(dialog->getDialogWindow()));
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        rate::cContents& contents = *dialog->getContents();
        contents.on_commandEvent(rate::commandApply);
        // Each transition is taken as the main loop returns from the timer event that made
        // it; the change ends back at step 0 (or gives up after 20 s, counted as failed).
        int step = contents.getStep();
        auto last = clock_type::now();
        const auto limit = last + std::chrono::seconds(20);
        while (step != 0 && clock_type::now() < limit) {
            gtk_main_iteration_do(TRUE);
            if (contents.getStep() == step)
                continue;
            const auto now = clock_type::now();
            const double interval = std::chrono::duration<double, std::milli>(now - last).count();
            minimum = std::min(minimum, interval);
            maximum = std::max(maximum, interval);
            last = now;
            step = contents.getStep();
            ++transitions;
        }
        succeeded = succeeded && step == 0 && data.flagAccessGranted;
        delete dialog;
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
    }
    state.counters["interval_min_ms"] = minimum;
    state.counters["interval_max_ms"] = maximum;
    state.counters["worst_deviation_ms"] =
        std::max(std::fabs(minimum - 1000.0), std::fabs(maximum - 1000.0));
    state.counters["transitions"] =
        static_cast<double>(transitions) / static_cast<double>(state.iterations());
    state.counters["succeeded"] = succeeded ? 1 : 0;
    delete top;
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}
BENCHMARK(BM_BitRateChangeSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runOnDisplay(argc, argv);
}
