// Environment variables, the leading "~" of paths and the fixed program names.
#include "base/files/environment.h"
#include "base/logging/qv_logger.h"
#include "base/logging/qv_string_logger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

#include "support/scoped_environment.h"

namespace environment_test
{

using namespace qv3;
using qvtest::cScopedEnvironment;

namespace
{

// Lines that reached a string receiver, without their times.
std::string texts(const cQvStringLogger& receiver)
{
    std::string all = receiver.getBufferAsString();
    std::string result;
    size_t start = 0;
    while (start < all.size()) {
        const size_t end = all.find('\n', start);
        const std::string line = all.substr(start, end - start);
        result += line.substr(0, 7) + line.substr(line.find(" - ", 7) + 3) + "\n";
        start = end + 1;
    }
    return result;
}

std::string passwordHome()
{
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

}  // namespace

// Set, empty and unset variables; only an unset one is reported, at level 7.
TEST(Environment, Variables)
{
    const cScopedEnvironment set("QV_TEST_SET", "/opt/qv");
    const cScopedEnvironment empty("QV_TEST_EMPTY", "");
    const cScopedEnvironment unset("QV_TEST_UNSET", std::nullopt);

    cQvStringLogger receiver;
    receiver.flagLocalTime = false;
    cQvLogger logger(7);
    logger.setLoggerCallBack(&receiver);

    EXPECT_EQ(evaluateEnvironmentVariable("QV_TEST_SET"), "/opt/qv");
    EXPECT_EQ(evaluateEnvironmentVariable("QV_TEST_SET", logger), "/opt/qv");
    EXPECT_EQ(evaluateEnvironmentVariable("QV_TEST_EMPTY", logger), "");
    EXPECT_EQ(evaluateEnvironmentVariable("QV_TEST_UNSET"), "");
    EXPECT_EQ(receiver.getBufferAsString(), "");
    EXPECT_EQ(evaluateEnvironmentVariable("QV_TEST_UNSET", logger), "");
    EXPECT_EQ(evaluateEnvironmentVariableImpl("QV_TEST_UNSET", nullptr), "");
    EXPECT_EQ(texts(receiver), " - N - Could not resolve system variable \"QV_TEST_UNSET\" .\n");

    // At the default maximum level the report is not shown.
    cQvStringLogger quiet;
    cQvLogger defaultLogger;
    defaultLogger.setLoggerCallBack(&quiet);
    evaluateEnvironmentVariable("QV_TEST_UNSET", defaultLogger);
    EXPECT_EQ(quiet.getBufferAsString(), "");
}

// Only a leading bare "~" is replaced by the home directory.
TEST(Environment, SpecialPathWithHome)
{
    const cScopedEnvironment home("HOME", "/home/tester");
    cQvLogger logger;
    const std::pair<const char*, const char*> cases[] = {
        {"~", "/home/tester"},
        {"~/data/run.csv", "/home/tester/data/run.csv"},
        {"~bob/x", "/home/testerbob/x"},
        {"a/~/b", "a/~/b"},
        {"/abs/~", "/abs/~"},
        {"", ""},
        {"~/~", "/home/tester/~"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(evaluateSpecialPath(path, logger), expected) << path;
}

// With HOME unset or empty, "~" never becomes the root of the file system: the user's
// password database entry is used, and the unset variable is reported.
TEST(Environment, SpecialPathWithoutHome)
{
    const std::string fallback = passwordHome();
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        const cScopedEnvironment home("HOME", value);
        cQvStringLogger receiver;
        cQvLogger logger(7);
        logger.setLoggerCallBack(&receiver);
        const std::string expanded = evaluateSpecialPath("~/data", logger);
        if (fallback.empty())
            EXPECT_EQ(expanded, "~/data");
        else
            EXPECT_EQ(expanded, fallback + "/data");
        EXPECT_NE(expanded, "/data");
        EXPECT_EQ(texts(receiver),
                  value ? "" : " - N - Could not resolve system variable \"HOME\" .\n");
    }
}

// The fixed names, and the program name that can be replaced.
TEST(Environment, ProgramNames)
{
    EXPECT_EQ(companyName(), "Ostrel");
    EXPECT_EQ(simulatorVersion(), "1.0");
    EXPECT_NE(copyrightString().find("Ostrel"), std::string::npos);
    const std::string original = simulatorName();
    EXPECT_EQ(original, "Lumzo");
    setSimulatorName("Other");
    EXPECT_EQ(simulatorName(), "Other");
    setSimulatorName(original);
    EXPECT_EQ(simulatorName(), "Lumzo");
}

}  // namespace environment_test
