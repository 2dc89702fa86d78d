// Test support: a fresh folder under the system's temporary folder, removed with
// everything in it when the object goes away.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qvtest
{

class cTemporaryDirectory
{
public:
    // An empty path() when no folder could be made (the test then fails on its first use).
    cTemporaryDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv_test_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~cTemporaryDirectory()
    {
        if (m_path.empty())
            return;
        std::error_code ignored;
        // Entries made read-only by a test must not keep the tree alive.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    cTemporaryDirectory(const cTemporaryDirectory&) = delete;
    cTemporaryDirectory& operator=(const cTemporaryDirectory&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    // Writes `contents` to the file `name` below the directory; returns its full name.
    std::string writeFile(const std::string& name, const std::string& contents) const
    {
        const std::string full = *this / name;
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out << contents;
        return full;
    }
    std::string makeDirectory(const std::string& name) const
    {
        const std::string full = *this / name;
        ::mkdir(full.c_str(), 0777);
        return full;
    }

private:
    std::string m_path;
};

inline std::string readWholeFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace qvtest
