// Location of the loaded file that holds a code address.
#include "base/system/base_data.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/system/base_info_common.h"
#include "base/system/qv_plugin.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace base_data_test
{

namespace
{

using qv3::cBaseData;

const std::string pluginA = QV_TEST_PLUGIN_A;

std::string resolved(const std::string& path)
{
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) == nullptr ? std::string() : std::string(buffer);
}

// This code lies in the test program itself; addresses outside every loaded file have
// no file.
TEST(BaseData, LocatesProgramAndRejectsStrayAddresses)
{
    const std::string program = cBaseData::getLibaryPath();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.front(), '/');
    EXPECT_EQ(resolved(program), resolved(qv3::cBaseInfoCommon::getExecutablePath()));

    int onTheStack = 0;
    EXPECT_EQ(cBaseData::getLibaryPath(&onTheStack), "");
    auto onTheHeap = std::make_unique<int>(0);
    EXPECT_EQ(cBaseData::getLibaryPath(onTheHeap.get()), "");
    EXPECT_EQ(cBaseData::getLibaryPath(nullptr), "");
}

// A library's path comes back exactly as loaded, completed below the working directory
// when it was loaded through a relative path, and never re-parsed: characters that
// typed paths treat specially stay as they are.
TEST(BaseData, LocatesLoadedLibrary)
{
    qvtest::cTemporaryDirectory folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string oddFolder = folder.makeDirectory("odd $HOME ^x\\y");
    const std::string copied = oddFolder + "/libqv_copy.so";
    std::filesystem::copy_file(pluginA, copied);

    struct cCase
    {
        const char* what;
        std::string workingFolder;  // empty: unchanged
        std::string loadName;
        std::string expected;
    };
    const cCase cases[] = {
        {"absolute path", "", pluginA, pluginA},
        {"special characters", "", copied, copied},
        {"relative path", oddFolder, "./libqv_copy.so", copied},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string located;
        qv3::cQvPlugin plugin;
        {
            std::optional<qvtest::cScopedWorkingDirectory> working;
            if (!c.workingFolder.empty()) {
                working.emplace(c.workingFolder);
                ASSERT_TRUE(working->changed());
            }
            ASSERT_TRUE(plugin.load(c.loadName)) << qv3::cQvPlugin::getErrorMessage();
            located = cBaseData::getLibaryPath(plugin.getSymbol("qv_test_plugin_answer"));
        }
        EXPECT_EQ(located, c.expected);
    }
}

}  // namespace

}  // namespace base_data_test
