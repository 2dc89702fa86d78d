#include "base/files/qv_config_file_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace qv_config_file_dir_test
{

using qvtest::cScopedEnvironment;
using qvtest::cTemporaryDirectory;

// The hidden folder wins when it exists; else ".config" decides; the product word and
// the case of an empty company word follow the fixed rules.
TEST(QvConfigFileDir, ChoosesTheFolder)
{
    struct cCase
    {
        bool hidden;
        bool config;
        std::string company;
        std::string folder;  // below the home directory
    };
    const cCase cases[] = {
        {false, false, "", "/.Ostrel/"},         {false, true, "", "/.config/Ostrel/"},
        {true, true, "", "/.Ostrel/"},           {true, false, "", "/.Ostrel/"},
        {false, true, "acme", "/.config/acme/"}, {false, false, "acme", "/.acme/"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.folder);
        cTemporaryDirectory home;
        if (c.hidden)
            home.makeDirectory("." + (c.company.empty() ? std::string("Ostrel") : c.company));
        if (c.config)
            home.makeDirectory(".config");
        const cScopedEnvironment variable("HOME", home.path());
        EXPECT_EQ(qv3::getConfigFileDirImpl(home.path(), c.company, "any"), home.path() + c.folder);
        EXPECT_EQ(qv3::getConfigFileDirImpl("", c.company, "other"), home.path() + c.folder);
        EXPECT_EQ(qv3::getConfigFileDir(c.company, ""), home.path() + c.folder);
        EXPECT_EQ(qv3::getConfigFileName(c.company, "p"), home.path() + c.folder + "conf.db");
        EXPECT_EQ(qv3::getAllUsersConfigFileDir(c.company, "p"), "");
    }
}

// Names are not typed text: a home directory with '^' or '$' is used as it is.
TEST(QvConfigFileDir, HomeIsTakenLiterally)
{
    cTemporaryDirectory base;
    const std::string home = base.makeDirectory("a^b $X");
    base.makeDirectory("a^b $X/.Ostrel");
    const cScopedEnvironment variable("HOME", home);
    EXPECT_EQ(qv3::getConfigFileDir("", ""), home + "/.Ostrel/");
}

// Without HOME the folder lies in the account's home directory, never in "/".
TEST(QvConfigFileDir, FallsBackToThePasswordDatabase)
{
    const struct passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const std::string expectedHome = user->pw_dir;
    if (expectedHome.empty() || expectedHome == "/")
        GTEST_SKIP() << "account without a home directory";
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        const cScopedEnvironment variable("HOME",
                                          value ? std::optional<std::string>(value) : std::nullopt);
        const std::string folder = qv3::getConfigFileDir("", "");
        EXPECT_EQ(folder.rfind(expectedHome + "/.", 0), 0u) << folder;
        EXPECT_NE(folder.rfind("/.Ostrel/", 0), 0u) << folder;
    }
}

}  // namespace qv_config_file_dir_test
