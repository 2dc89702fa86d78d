// Generic part of a data plug-in: the texts it reports to the viewer and the files it
// holds. Live-data buffers of the device layer.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <vector>

#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace qv3
{

// The texts (extensions, exporters, name, version) are set at construction and then only
// read, so plug-in properties need no lock. The file list is guarded by the plug-in
// mutex of the concrete plug-in; the caller holds it for every file operation.
template <class File>
class cQvWpPlugin
{
public:
    cQvWpPlugin() = default;
    cQvWpPlugin(const cQvWpPlugin&) = delete;
    cQvWpPlugin& operator=(const cQvWpPlugin&) = delete;

    std::list<File>& files() { return m_files; }
    const std::list<File>& files() const { return m_files; }

    const std::string& errorMessage() const { return m_errorMessage; }
    const char* getErrorMessage() const { return m_errorMessage.c_str(); }
    void setErrorMessage(const std::string& text) { m_errorMessage = text; }
    void setPluginName(const std::string& text) { pluginName = text; }
    void setPluginVersion(const std::string& text) { pluginVersion = text; }
    void registerFileExtension(const std::string& text) { handledExtensions.push_back(text); }
    void registerExporter(const std::string& text) { exporterNames.push_back(text); }

    // A plug-in that reads real files provides its own.
    File* parseFile(const char* /*name*/) { return nullptr; }

    // The first file whose name equals `name` exactly, or null.
    File* findFile(const std::string& name)
    {
        for (File& file : m_files)
            if (file.fileName() == name)
                return &file;
        return nullptr;
    }
    File* findFile(const char* name) { return name ? findFile(std::string(name)) : nullptr; }

    // Property n: the handled extensions (111), the exporter names (113), the name when
    // set (110), the version when set (112); code 0 beyond and for a negative n. The
    // texts point at the plug-in's own strings.
    void getPluginProperty(int n, _qv_wp_prop_type* property) const
    {
        if (!property)
            return;
        property->id = qv_wp_prop_invalid;
        if (n < 0)
            return;
        std::size_t i = static_cast<std::size_t>(n);
        auto answer = [property](int code, const std::string& text) {
            property->id = code;
            property->data_type = qv_wp_data_string;
            property->string_value = text.c_str();
        };
        if (i < handledExtensions.size())
            return answer(qv_wp_prop_plugin_handled_extension, handledExtensions[i]);
        i -= handledExtensions.size();
        if (i < exporterNames.size())
            return answer(qv_wp_prop_plugin_exporter_name, exporterNames[i]);
        i -= exporterNames.size();
        if (!pluginName.empty()) {
            if (i == 0)
                return answer(qv_wp_prop_plugin_name, pluginName);
            --i;
        }
        if (!pluginVersion.empty() && i == 0)
            answer(qv_wp_prop_plugin_version, pluginVersion);
    }

    // Removes and destroys that file with its sections: 0, or 1 when it is not a file of
    // this plug-in.
    int releaseFile(File* file)
    {
        for (auto it = m_files.begin(); it != m_files.end(); ++it)
            if (&*it == file) {
                m_files.erase(it);
                return 0;
            }
        return 1;
    }
    int releaseAllFiles()
    {
        m_files.clear();
        return 0;
    }
    void popFile()
    {
        if (!m_files.empty())
            m_files.pop_back();
    }

    std::vector<std::string> handledExtensions;
    std::vector<std::string> exporterNames;

protected:
    std::string m_errorMessage;

public:
    std::string pluginName;
    std::string pluginVersion;

protected:
    std::list<File> m_files;
};

}  // namespace qv3
