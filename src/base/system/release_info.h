// The release text and date numbers the program reports about itself. Base library.
#pragma once

#include <string>

namespace qv3
{

class cReleaseInfo
{
public:
    // The local date of `seconds` since the epoch as the number yymmdd; 0 for 0.
    static int getHumanReadable(unsigned long long seconds);
    // "<release date number> svn <revision> build <build stamp>".
    static std::string getReleaseVersion();
    // Seconds since the epoch when the program was built.
    static unsigned long long getBuildStamp();
};

}  // namespace qv3
