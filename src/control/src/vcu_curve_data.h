// Owner of the control application's curve data: the live-data plug-in that device
// threads push into and the embedded viewer reads. Device layer.
#pragma once

#include <string>

#include "control/src/qv_wp_data_plugin.h"

namespace qv3
{

// One per application, held by the device list and linked to every device.
class cVcuCurveData
{
public:
    // Constructs the plug-in and gives it columns of 10000 points.
    cVcuCurveData();
    cVcuCurveData(const cVcuCurveData&) = delete;
    cVcuCurveData& operator=(const cVcuCurveData&) = delete;

    // Names the live file (the edition key), creating it when there is none yet.
    void setFakeFileName(const std::string& name);

    // Points per value column of the live data.
    static constexpr unsigned liveBufferSize = 10000;

    cQvWpDataPlugin plugin;
};

}  // namespace qv3
