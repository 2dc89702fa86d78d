// Shared libraries opened at run time: loading, symbol look-up, closing, refusals.
#include "base/system/qv_plugin.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "support/scoped_environment.h"

namespace qv_plugin_test
{

namespace
{

using qv3::cQvPlugin;

const std::string pluginA = QV_TEST_PLUGIN_A;  // answers 41
const std::string pluginB = QV_TEST_PLUGIN_B;  // answers 42
// Calls qv_test_plugin_answer, which it finds only in a library loaded globally.
const std::string pluginUser = QV_TEST_PLUGIN_USER;

// True while the process has the library at `path` open through anyone.
bool checkIsOpen(const std::string& path)
{
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    dlclose(handle);
    return true;
}

int callAnswer(const cQvPlugin& plugin)
{
    auto answer = reinterpret_cast<int (*)()>(plugin.getSymbol("qv_test_plugin_answer"));
    return answer == nullptr ? -1 : answer();
}

// A loaded library gives its symbols; unloading closes it and forgets its path.
TEST(QvPlugin, LoadsLooksUpAndCloses)
{
    cQvPlugin plugin;
    EXPECT_FALSE(plugin.isLoaded());
    EXPECT_EQ(plugin.getSymbol("qv_test_plugin_answer"), nullptr);
    ASSERT_TRUE(plugin.load(pluginA)) << cQvPlugin::getErrorMessage();
    EXPECT_TRUE(plugin.isLoaded());
    EXPECT_EQ(plugin.path, pluginA);
    EXPECT_EQ(callAnswer(plugin), 41);
    auto* value = static_cast<int*>(plugin.getSymbol("qv_test_plugin_value"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, 410);
    EXPECT_EQ(plugin.getSymbol("qv_test_plugin_missing"), nullptr);
    EXPECT_TRUE(plugin.hasSymbol("qv_test_plugin_answer"));
    EXPECT_FALSE(plugin.hasSymbol("qv_test_plugin_missing"));
    char resolved[PATH_MAX];
    ASSERT_NE(realpath(pluginA.c_str(), resolved), nullptr);
    EXPECT_EQ(plugin.getFullPath(), resolved);
    EXPECT_TRUE(checkIsOpen(pluginA));

    plugin.unload();
    EXPECT_FALSE(plugin.isLoaded());
    EXPECT_EQ(plugin.path, "");
    EXPECT_EQ(plugin.handle, nullptr);
    EXPECT_EQ(plugin.getFullPath(), "");
    EXPECT_FALSE(checkIsOpen(pluginA));
    plugin.unload();
    EXPECT_FALSE(plugin.isLoaded());
}

// Each load form opens the library; only the global one lets a library loaded later
// bind to its symbols.
TEST(QvPlugin, LoadFormsAndGlobalVisibility)
{
    struct cCase
    {
        const char* what;
        bool (*loadIt)(cQvPlugin&, const std::string&);
        bool expectedGlobal;
    };
    const cCase cases[] = {
        {"load", [](cQvPlugin& p, const std::string& n) { return p.load(n); }, false},
        {"loadLazy", [](cQvPlugin& p, const std::string& n) { return p.loadLazy(n); }, false},
        {"load with flags", [](cQvPlugin& p, const std::string& n) { return p.load(n, RTLD_NOW); },
         false},
        {"loadSystemLibrary with a path",
         [](cQvPlugin& p, const std::string& n) { return p.loadSystemLibrary(n, RTLD_LAZY); },
         false},
        {"loadGlobal", [](cQvPlugin& p, const std::string& n) { return p.loadGlobal(n); }, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        {
            cQvPlugin plugin;
            ASSERT_TRUE(c.loadIt(plugin, pluginB)) << cQvPlugin::getErrorMessage();
            EXPECT_EQ(callAnswer(plugin), 42);
            // This library calls the answer of whatever library offers it globally.
            cQvPlugin user;
            EXPECT_EQ(user.load(pluginUser), c.expectedGlobal) << cQvPlugin::getErrorMessage();
            if (c.expectedGlobal) {
                auto forwarded =
                    reinterpret_cast<int (*)()>(user.getSymbol("qv_test_plugin_forwarded"));
                ASSERT_NE(forwarded, nullptr);
                EXPECT_EQ(forwarded(), 43);
            }
        }
        EXPECT_FALSE(checkIsOpen(pluginB)) << "the destructor left the library open";
    }
}

// A failed load leaves nothing held (a library held before is closed), and the reason
// can be read once.
TEST(QvPlugin, FailedLoadHoldsNothing)
{
    struct cCase
    {
        const char* what;
        std::string name;
        const char* expectedInMessage;
    };
    const cCase cases[] = {
        {"missing file", "/nonexistent/folder/libqv_nothing.so", "libqv_nothing.so"},
        {"not a library", "/dev/null", "/dev/null"},
        {"bare name", "libqv_test_plugin_a.so", "not a path"},
        {"empty name", "", "no library name"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cQvPlugin plugin;
        ASSERT_TRUE(plugin.load(pluginA));
        EXPECT_FALSE(plugin.load(c.name));
        const std::string message = cQvPlugin::getErrorMessage();
        EXPECT_NE(message.find(c.expectedInMessage), std::string::npos) << message;
        EXPECT_EQ(cQvPlugin::getErrorMessage(), "");
        EXPECT_FALSE(plugin.isLoaded());
        EXPECT_EQ(plugin.path, "");
        EXPECT_FALSE(checkIsOpen(pluginA));
    }
}

// A bare name is never taken from the current directory, not even when the library
// lies there.
TEST(QvPlugin, BareNameNotTakenFromCurrentDirectory)
{
    const std::string folder = pluginA.substr(0, pluginA.rfind('/'));
    const std::string name = pluginA.substr(pluginA.rfind('/') + 1);
    qvtest::cScopedWorkingDirectory working(folder);
    ASSERT_TRUE(working.changed());
    cQvPlugin plugin;
    EXPECT_FALSE(plugin.load(name));
    EXPECT_FALSE(plugin.loadSystemLibrary(name, RTLD_NOW));
    EXPECT_TRUE(plugin.load("./" + name));
    EXPECT_EQ(callAnswer(plugin), 41);
}

// Loading a second library with the same object closes the first one.
TEST(QvPlugin, SecondLoadClosesFirst)
{
    cQvPlugin plugin;
    ASSERT_TRUE(plugin.load(pluginA));
    ASSERT_TRUE(plugin.load(pluginB));
    EXPECT_FALSE(checkIsOpen(pluginA));
    EXPECT_EQ(plugin.path, pluginB);
    EXPECT_EQ(callAnswer(plugin), 42);
}

// A copy holds its own reference: either object can close without pulling the library
// from under the other.
TEST(QvPlugin, CopyHoldsOwnReference)
{
    auto original = std::make_unique<cQvPlugin>();
    ASSERT_TRUE(original->load(pluginA));
    cQvPlugin copy(*original);
    cQvPlugin assigned;
    ASSERT_TRUE(assigned.load(pluginB));
    assigned = *original;
    EXPECT_FALSE(checkIsOpen(pluginB));
    original.reset();
    EXPECT_TRUE(copy.isLoaded());
    EXPECT_EQ(copy.path, pluginA);
    EXPECT_EQ(callAnswer(copy), 41);
    copy.unload();
    EXPECT_EQ(callAnswer(assigned), 41);
    assigned.unload();
    EXPECT_FALSE(checkIsOpen(pluginA));

    cQvPlugin empty;
    cQvPlugin emptyCopy(empty);
    EXPECT_FALSE(emptyCopy.isLoaded());
    EXPECT_EQ(emptyCopy.path, "");
}

}  // namespace

}  // namespace qv_plugin_test
