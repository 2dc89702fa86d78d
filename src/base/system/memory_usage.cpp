// Virtual memory size of the process.
#include "base/system/memory_usage.h"

#include "base/text/qv_string.h"

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace qv3
{

unsigned long cMemoryUsage::getMemoryUsage(bool /*flag*/)
{
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen("/proc/self/statm", "r"),
                                                     &std::fclose);
    if (!file)
        return 0;
    char line[1024];
    if (!std::fgets(line, sizeof(line), file.get()))
        return 0;
    std::vector<cQvString> fields;
    cQvString(line).splitString(fields, ' ');
    unsigned long long pages = 0;
    if (fields.empty() || !fields.front().toUint64(pages))
        return 0;
    return static_cast<unsigned long>(pages * static_cast<unsigned long long>(getpagesize()));
}

double cMemoryUsage::getMemoryUsageGByte(bool flag)
{
    return static_cast<double>(getMemoryUsage(flag)) / (1024.0 * 1024.0 * 1024.0);
}

}  // namespace qv3
