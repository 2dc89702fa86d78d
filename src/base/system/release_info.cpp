// Release text and date numbers.
#include "base/system/release_info.h"

#include "base/time/date_and_time.h"

namespace qv3
{

namespace
{

// Set when the program is built.
constexpr unsigned long long releaseDateStamp = 0;  // seconds since the epoch
constexpr unsigned long long revisionNumber = 0;
constexpr unsigned long long buildStamp = 1610047151;  // seconds since the epoch

}  // namespace

int cReleaseInfo::getHumanReadable(unsigned long long seconds)
{
    return getHumanReadableTimeAndDate(seconds);
}

unsigned long long cReleaseInfo::getBuildStamp()
{
    return buildStamp;
}

std::string cReleaseInfo::getReleaseVersion()
{
    return std::to_string(getHumanReadable(releaseDateStamp)) + " svn " +
           std::to_string(revisionNumber) + " build " + std::to_string(buildStamp);
}

}  // namespace qv3
