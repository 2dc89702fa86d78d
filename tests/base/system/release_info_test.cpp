// Release text and date numbers.
#include "base/system/release_info.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "support/scoped_environment.h"

namespace release_info_test
{

namespace
{

using qv3::cReleaseInfo;

// The release text of this build.
TEST(ReleaseInfo, ReleaseVersionText)
{
    EXPECT_EQ(cReleaseInfo::getReleaseVersion(), "0 svn 0 build 1610047151");
}

// Stamps become the local date as yymmdd; the stamp 0 gives 0.
TEST(ReleaseInfo, DateNumbers)
{
    qvtest::cScopedEnvironment zone("TZ", std::string("UTC0"));
    tzset();
    struct cCase
    {
        unsigned long long seconds;
        int expected;
    };
    const cCase cases[] = {
        {0, 0},
        {1681560000, 230415},  // 15 April 2023 12:00
        {1173096000, 70305},   // 5 March 2007 12:00: the leading zero of the year is lost
        {1610047151, 210107},  // the build stamp, 7 January 2021
        {4102444800, 101},     // 1 January 2100 00:00: "000101"
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(cReleaseInfo::getHumanReadable(c.seconds), c.expected);
    }
}

}  // namespace

}  // namespace release_info_test
