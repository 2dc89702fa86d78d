// cMemoryUsage: the process's virtual memory size; base library.
#pragma once

namespace qv3
{

class cMemoryUsage
{
public:
    // Total virtual memory in bytes from /proc/self/statm; 0 when it cannot be read.
    // The flag does not change the result.
    static unsigned long getMemoryUsage(bool flag);
    // The same in gibibytes.
    static double getMemoryUsageGByte(bool flag);
};

}  // namespace qv3
