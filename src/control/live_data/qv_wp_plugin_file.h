// Generic part of a file of a data plug-in: its name, the size and time of a file of
// that name on disk, its owning plug-in and its sections. Live-data buffers.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <iterator>
#include <list>
#include <string>

#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace qv3
{

// Every operation expects the plug-in mutex held by the caller. Sections live in a list,
// so their addresses (the handles the viewer and the drivers keep) never move.
template <class Plugin, class Section>
class cQvWpPluginFile
{
public:
    cQvWpPluginFile(Plugin* plugin, const std::string& name) : m_plugin(plugin)
    {
        setFileName(name);
    }
    cQvWpPluginFile(const cQvWpPluginFile&) = delete;
    cQvWpPluginFile& operator=(const cQvWpPluginFile&) = delete;

    std::list<Section>& sections() { return m_sections; }
    const std::list<Section>& sections() const { return m_sections; }
    Plugin* plugin() const { return m_plugin; }
    const std::string& fileName() const { return m_fileName; }

    // The n-th section counting from 0, or null.
    Section* getSectionHandle(int n)
    {
        if (n < 0 || static_cast<std::size_t>(n) >= m_sections.size())
            return nullptr;
        return &*std::next(m_sections.begin(), n);
    }

    // A plug-in answers its own properties; the generic part has none (code 0, 1).
    int getFileProperty(int /*n*/, _qv_wp_prop_type* property)
    {
        if (property)
            property->id = qv_wp_prop_invalid;
        return 1;
    }

    // When the name differs: stores it (null is the empty name) and reads size and time
    // of a file of that name on disk.
    void setFileName(const std::string& name)
    {
        if (name == m_fileName)
            return;
        m_fileName = name;
        fileSize = getFileSize(name);
        lastWriteTime = getLastWriteTime(name);
    }
    void setFileName(const char* name) { setFileName(std::string(name ? name : "")); }

    // Size in bytes and modification time in seconds since the epoch of the file at
    // `path`; 0 when the path is empty or the file cannot be examined.
    std::uint64_t getFileSize(const std::string& path) const
    {
        struct stat status;
        if (path.empty() || stat(path.c_str(), &status) != 0)
            return 0;
        return static_cast<std::uint64_t>(status.st_size);
    }
    std::uint32_t getLastWriteTime(const std::string& path) const
    {
        struct stat status;
        if (path.empty() || stat(path.c_str(), &status) != 0)
            return 0;
        return static_cast<std::uint32_t>(status.st_mtime);
    }

    // Reads size and (for a non-empty file) time again; true, with both stored, when
    // either differs from what was stored.
    bool checkFileChanged()
    {
        const std::uint64_t size = getFileSize(m_fileName);
        const std::uint32_t time = size ? getLastWriteTime(m_fileName) : 0;
        if (size == fileSize && time == lastWriteTime)
            return false;
        fileSize = size;
        lastWriteTime = time;
        return true;
    }

    void setErrorMessage(const std::string& text) { m_plugin->setErrorMessage(text); }

    // Removes and destroys the last section, when there is one.
    void popSection()
    {
        if (!m_sections.empty())
            m_sections.pop_back();
    }

protected:
    std::string m_fileName;

public:
    std::uint64_t fileSize = 0;       // bytes of a file of that name on disk, else 0
    std::uint32_t lastWriteTime = 0;  // its modification time, seconds since the epoch

protected:
    Plugin* m_plugin;
    std::list<Section> m_sections;
};

}  // namespace qv3
