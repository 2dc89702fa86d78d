// cCpuLoad: the share of wall-clock time the calling thread spends in user mode;
// base library.
#pragma once

namespace qv3
{

class cCpuLoad
{
public:
    cCpuLoad() = default;

    // User CPU time of the calling thread divided by the wall-clock time since the
    // previous call; 1.0 on the first call and when no millisecond has passed.
    double estimate();

private:
    unsigned long long m_previousTimeStampMs = 0;
    unsigned long long m_previousCpuTimeMs = 0;
};

}  // namespace qv3
