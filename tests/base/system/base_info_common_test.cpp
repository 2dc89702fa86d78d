// Location of the running executable from the system's link.
#include "base/system/base_info_common.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/temporary_directory.h"

namespace base_info_common_test
{

namespace
{

using qv3::cBaseInfoCommon;

// The link target is returned as read, cut at 4095 bytes, and empty when unreadable
// or marked as removed.
TEST(BaseInfoCommon, ReadsExecutableLink)
{
    qvtest::cTemporaryDirectory folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string longTarget = "/" + std::string(4094, 'x');
    struct cCase
    {
        const char* what;
        std::string target;  // empty: no link is made
        std::string expected;
    };
    const cCase cases[] = {
        {"plain path", "/opt/tools/program", "/opt/tools/program"},
        {"removed file", "/opt/tools/program (deleted)", ""},
        {"mark not at the end", "/opt/(deleted)/program", "/opt/(deleted)/program"},
        {"longest target", longTarget, longTarget},
        {"missing link", "", ""},
    };
    int index = 0;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string link = folder / ("link" + std::to_string(index++));
        if (!c.target.empty()) {
            ASSERT_EQ(symlink(c.target.c_str(), link.c_str()), 0);
        }
        EXPECT_EQ(cBaseInfoCommon::readExecutableLink(link), c.expected);
    }
    EXPECT_EQ(cBaseInfoCommon::readExecutableLink(folder.writeFile("file", "not a link")), "");
}

// The executable's path names this test program.
TEST(BaseInfoCommon, NamesRunningExecutable)
{
    const std::string path = cBaseInfoCommon::getExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "test_base");
}

}  // namespace

}  // namespace base_info_common_test
