// Load estimate of the calling thread.
#include "base/system/cpu_load.h"

#include "base/time/date_and_time.h"

namespace qv3
{

double cCpuLoad::estimate()
{
    const unsigned long long wallMs = get_time_stamp_ms_precision();
    const unsigned long long cpuMs = get_cpu_time_ms_precision();
    double load = 1.0;
    if (m_previousTimeStampMs != 0 && wallMs != m_previousTimeStampMs) {
        load = (static_cast<double>(cpuMs) - static_cast<double>(m_previousCpuTimeMs)) /
               (static_cast<double>(wallMs) - static_cast<double>(m_previousTimeStampMs));
    }
    m_previousTimeStampMs = wallMs;
    m_previousCpuTimeMs = cpuMs;
    return load;
}

}  // namespace qv3
