// Environment variables and fixed program names.
#include "base/files/environment.h"

#include "base/logging/qv_logger.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace qv3
{

std::string evaluateEnvironmentVariableImpl(const std::string& name, const cQvLogger* logger)
{
    if (const char* value = std::getenv(name.c_str()))
        return value;
    if (logger)
        logger->noclMsg("Could not resolve system variable \"" + name + "\" .");
    return std::string();
}

std::string evaluateEnvironmentVariable(const std::string& name)
{
    return evaluateEnvironmentVariableImpl(name, nullptr);
}

std::string evaluateEnvironmentVariable(const std::string& name, const cQvLogger& logger)
{
    return evaluateEnvironmentVariableImpl(name, &logger);
}

namespace
{

// The home directory of the password database entry of the user running the program.
std::string passwordDatabaseHome()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return std::string();
    return found->pw_dir;
}

}  // namespace

std::string evaluateSpecialPath(std::string path, cQvLogger& logger)
{
    if (path.empty() || path[0] != '~')
        return path;
    std::string home = evaluateEnvironmentVariable("HOME", logger);
    // Without HOME, "~/x" must not turn into "/x" at the root of the file system: the
    // user's entry in the password database names the home directory instead, and
    // without that the path stays as it is.
    if (home.empty())
        home = passwordDatabaseHome();
    if (home.empty())
        return path;
    path.replace(0, 1, home);
    return path;
}

std::string companyName()
{
    return "Ostrel";
}

std::string copyrightString()
{
    return "Copyright (C) Ostrel. All rights reserved.";
}

std::string& simulatorName()
{
    static std::string name("Lumzo");
    return name;
}

void setSimulatorName(const std::string& name)
{
    simulatorName() = name;
}

std::string simulatorVersion()
{
    return "1.0";
}

}  // namespace qv3
