// Live-data buffers under concurrent use: device threads push, re-find and close their
// sections while a viewer thread reloads, copies and releases the live file. Run it in
// the sanitizer build (QV_SANITIZE) to see any use of freed memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_plugin.h"
#include "live_data_viewer.h"

namespace live_data_threads_test
{

using qv3::cQvScopedLock;
using qv3::cQvWpDataPlugin;
using qv3::cQvWpDataSection;
using qvtest::cLiveCurve;
using qvtest::cLiveSection;
using qvtest::cLiveViewer;

namespace
{

constexpr unsigned ringPoints = 1000;
constexpr int pushesPerDevice = 30000;
constexpr int pushesPerLookUp = 500;  // a device looks its section up again this often
constexpr int lookUps = pushesPerDevice / pushesPerLookUp;

// Device t pushes point i as (i, 2i + t) into an own-x section "device t"; the crate
// (t = 3) pushes into a shared-time section: "time" gets i, "U" 2i + 3 and "I" 3i.
struct cDevice
{
    int number = 0;
    std::string name;
    cQvWpDataSection* section = nullptr;
    int pushedIntoSection = 0;
    int sections = 0;
};

bool checkShared(const cDevice& device)
{
    return device.number == 3;
}

// Devices and viewer go in step, so that pushes, reloads and releases overlap however
// the threads are scheduled: look-up k of every device comes after viewer round k-1, and
// viewer round k after look-up k of every device; the pushes run during the round.
struct cPacing
{
    std::atomic<int> viewerRounds{0};
    std::atomic<int> lookUpsDone[4] = {0, 0, 0, 0};
    std::atomic<int> running{4};

    void waitForViewer(int round) const
    {
        while (viewerRounds.load() < round)
            std::this_thread::yield();
    }
    void waitForDevices(int lookUp) const
    {
        for (const std::atomic<int>& done : lookUpsDone)
            while (done.load() <= lookUp && running.load() > 0)
                std::this_thread::yield();
    }
};

void runDevice(cQvWpDataPlugin& plugin, cDevice& device, cPacing& pacing)
{
    for (int i = 0; i < pushesPerDevice; ++i) {
        if (i % pushesPerLookUp == 0) {
            pacing.waitForViewer(i / pushesPerLookUp);
            cQvWpDataSection* found = plugin.lockAndFindOrPushSection(device.name);
            if (found != device.section) {
                // The viewer released the file: start over in the new live file.
                if (device.section)
                    device.section->lockAndCloseSection();
                device.section = found;
                device.pushedIntoSection = 0;
                ++device.sections;
                cQvScopedLock lock(found->mutex());
                if (checkShared(device)) {
                    found->flagOwnXBuffers = false;
                    found->findOrPushVariableLocked("U", plugin.globalBufferSize);
                    found->findOrPushVariableLocked("I", plugin.globalBufferSize);
                } else {
                    found->findOrPushVariableLocked("v", plugin.globalBufferSize);
                }
            }
            pacing.lookUpsDone[device.number].store(i / pushesPerLookUp + 1);
        }
        const double x = i;
        if (checkShared(device)) {
            device.section->lockAndPushData(1, x, 2 * x + 3);
            device.section->lockAndPushData(2, x, 3 * x);
        } else {
            device.section->lockAndPushData(0, x, 2 * x + device.number);
        }
        ++device.pushedIntoSection;
    }
}

// The point numbers i of a curve, or an empty text when the curve is consistent: its
// values belong to consecutive points of its device.
std::string checkCurve(const cLiveSection& section, const cLiveCurve& curve,
                       std::vector<long>& points)
{
    points.clear();
    const int device = section.name.back() - '0';
    for (std::size_t j = 0; j < curve.y.size(); ++j) {
        const double y = curve.y[j];
        double i = 0;
        if (curve.name == "v") {
            i = curve.x[j];
            if (y != 2 * i + device)
                return "y does not belong to x";
        } else if (curve.name == "time") {
            i = y;
        } else if (curve.name == "U") {
            i = (y - 3) / 2;
        } else if (curve.name == "I") {
            i = y / 3;
        } else {
            return "unknown curve " + curve.name;
        }
        if (i != std::floor(i) || (j > 0 && i != points.back() + 1))
            return "values are not consecutive";
        points.push_back(static_cast<long>(i));
    }
    if (curve.y.size() > ringPoints)
        return "more values than the ring holds";
    return "";
}

std::string checkViewer(const cLiveViewer& viewer)
{
    if (!viewer.fault.empty())
        return viewer.fault;
    std::vector<long> points;
    for (const cLiveSection& section : viewer.sections)
        for (const cLiveCurve& curve : section.curves) {
            const std::string fault = checkCurve(section, curve, points);
            if (!fault.empty())
                return section.name + ", " + curve.name + ": " + fault;
        }
    return "";
}

}  // namespace

// Four devices push while the viewer reloads, copies and now and then releases the
// file. Every copy is a run of consecutive points; at the end each device's curves
// hold exactly its last pushes.
TEST(LiveDataThreads, DevicesPushWhileViewerReloadsAndReleases)
{
    cQvWpDataPlugin plugin;
    plugin.lockAndSetGlobalBufferSize(ringPoints);
    plugin.fakeFileName = "live";
    _qv_wp_plugin_functions_type table{};
    table.interface_version = 1;
    ASSERT_TRUE(plugin.initialize(&table));

    std::vector<cDevice> devices(4);
    for (int t = 0; t < 4; ++t) {
        devices[t].number = t;
        devices[t].name = (t == 3 ? "crate " : "device ") + std::to_string(t);
    }

    cPacing pacing;
    std::string viewerFault;
    int reloads = 0, releases = 0;
    std::thread viewerThread([&] {
        cLiveViewer viewer(table);
        for (int round = 0; pacing.running.load() > 0; ++round, pacing.viewerRounds.store(round)) {
            pacing.waitForDevices(round);
            if (!viewerFault.empty()) {
                std::this_thread::yield();
                continue;
            }
            if (!viewer.file()) {
                viewer.open("live");
                continue;
            }
            if (viewer.reload() != cLiveViewer::reload_ok)
                viewerFault = "reload failed";
            else
                ++reloads;
            if (viewerFault.empty())
                viewerFault = checkViewer(viewer);
            // No release once the devices may have made their last look-up, so that their
            // last sections are in the live file at the end.
            if (round % 7 == 6 && round < lookUps - 2) {
                if (viewer.release() != 0)
                    viewerFault = "release failed";
                ++releases;
            }
        }
    });
    std::vector<std::thread> deviceThreads;
    for (cDevice& device : devices)
        deviceThreads.emplace_back([&plugin, &device, &pacing] {
            runDevice(plugin, device, pacing);
            pacing.running.fetch_sub(1);
        });
    for (std::thread& thread : deviceThreads)
        thread.join();
    viewerThread.join();
    EXPECT_EQ(viewerFault, "");
    EXPECT_GT(reloads, 0);
    EXPECT_GT(releases, 0);

    // Each device's last section holds its newest pushes.
    cLiveViewer viewer(table);
    ASSERT_TRUE(viewer.open("live"));
    EXPECT_EQ(checkViewer(viewer), "");
    for (const cDevice& device : devices) {
        SCOPED_TRACE(device.name);
        const long expectedCount = std::min<long>(device.pushedIntoSection, ringPoints);
        const std::vector<std::string> curves = checkShared(device)
                                                    ? std::vector<std::string>{"time", "U", "I"}
                                                    : std::vector<std::string>{"v"};
        const cLiveSection* seen = nullptr;
        for (const cLiveSection& section : viewer.sections)
            if (section.handle == device.section)
                seen = &section;
        ASSERT_NE(seen, nullptr);
        ASSERT_EQ(seen->curves.size(), curves.size());
        std::vector<long> points;
        for (std::size_t k = 0; k < curves.size(); ++k) {
            EXPECT_EQ(seen->curves[k].name, curves[k]);
            EXPECT_EQ(checkCurve(*seen, seen->curves[k], points), "");
            EXPECT_EQ(static_cast<long>(points.size()), expectedCount);
            ASSERT_FALSE(points.empty());
            EXPECT_EQ(points.back(), pushesPerDevice - 1);
        }
    }
    for (cDevice& device : devices)
        device.section->lockAndCloseSection();
}

}  // namespace live_data_threads_test
