// Environment variables and fixed program names.
#include "base/environment.h"

#include "base/qv_logger.h"

#include <cstdlib>

namespace qv3 {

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

std::string evaluateSpecialPath(std::string path, cQvLogger& logger)
{
    if (path.empty() || path[0] != '~')
        return path;
    path.replace(0, 1, evaluateEnvironmentVariable("HOME", logger));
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

} // namespace qv3
