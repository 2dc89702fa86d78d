// Test support: an environment variable or the working directory changed for the
// lifetime of an object and restored afterwards.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace qvtest
{

class cScopedEnvironment
{
public:
    // Sets `name` to `value`, or unsets it when `value` is std::nullopt.
    cScopedEnvironment(const std::string& name, const std::optional<std::string>& value)
        : m_name(name)
    {
        if (const char* old = getenv(name.c_str()))
            m_old = old;
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    ~cScopedEnvironment()
    {
        if (m_old) {
            setenv(m_name.c_str(), m_old->c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    cScopedEnvironment(const cScopedEnvironment&) = delete;
    cScopedEnvironment& operator=(const cScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

class cScopedWorkingDirectory
{
public:
    explicit cScopedWorkingDirectory(const std::string& directory)
    {
        char buffer[4096];
        if (getcwd(buffer, sizeof(buffer)) != nullptr)
            m_old = buffer;
        m_changed = chdir(directory.c_str()) == 0;
    }
    ~cScopedWorkingDirectory()
    {
        if (m_changed && !m_old.empty() && chdir(m_old.c_str()) != 0) {
            // Nothing more can be done in a destructor.
        }
    }
    cScopedWorkingDirectory(const cScopedWorkingDirectory&) = delete;
    cScopedWorkingDirectory& operator=(const cScopedWorkingDirectory&) = delete;
    bool changed() const { return m_changed; }

private:
    std::string m_old;
    bool m_changed = false;
};

}  // namespace qvtest
