// The live-data plug-in: the live file, the global buffer size, released files and the
// viewer's function table.
#include "control/live_data/qv_wp_data_plugin.h"

#include <chrono>
#include <thread>

#include "base/threads/qv_scoped_lock.h"

namespace qv3
{

template class cQvWpPlugin<cQvWpDataFile>;

cQvWpDataPlugin::cQvWpDataPlugin()
{
    registerFileExtension("*");
    setPluginName("Data Parser Plugin");
}

// Released files go first, then the members of the base (the files).
cQvWpDataPlugin::~cQvWpDataPlugin() = default;

cQvWpDataFile* cQvWpDataPlugin::createLiveFileLocked()
{
    m_files.emplace_back(this, fakeFileName);
    return &m_files.back();
}

cQvWpDataSection* cQvWpDataPlugin::lockAndFindOrPushSection(const std::string& name)
{
    cQvWpProducerLock lock(*this);
    destroyReleasedSectionsLocked();
    cQvWpDataFile* file = m_files.empty() ? createLiveFileLocked() : &m_files.front();
    for (cQvWpDataSection& section : file->sections())
        if (!section.flagClosed && section.name == name)
            return &section;
    file->flagChanged = true;
    file->sections().emplace_back(file, name);
    return &file->sections().back();
}

void cQvWpDataPlugin::lockAndSetGlobalBufferSize(unsigned points)
{
    cQvScopedLock lock(pluginMutex);
    if (points == globalBufferSize)
        return;
    globalBufferSize = points;
    for (cQvWpDataFile& file : m_files)
        file.resizeDataBuffersLocked(points);
}

void cQvWpDataPlugin::lockAndSetFakeFileName(const std::string& name)
{
    cQvScopedLock lock(pluginMutex);
    destroyReleasedSectionsLocked();
    fakeFileName = name;
    if (m_files.empty())
        createLiveFileLocked();
    else
        m_files.front().setFileName(name);
}

cQvWpDataFile* cQvWpDataPlugin::parseFile(const char* name)
{
    return findFile(name);
}

int cQvWpDataPlugin::releaseFile(cQvWpDataFile* file)
{
    for (auto it = m_files.begin(); it != m_files.end(); ++it)
        if (&*it == file) {
            // splice keeps the file's address, so the links of its sections stay valid.
            releasedFiles.splice(releasedFiles.end(), m_files, it);
            destroyReleasedSectionsLocked();
            return 0;
        }
    return 1;
}

int cQvWpDataPlugin::releaseAllFiles()
{
    releasedFiles.splice(releasedFiles.end(), m_files);
    destroyReleasedSectionsLocked();
    return 0;
}

void cQvWpDataPlugin::popFile()
{
    if (!m_files.empty())
        releaseFile(&m_files.back());
}

void cQvWpDataPlugin::destroyReleasedSectionsLocked()
{
    for (auto it = releasedFiles.begin(); it != releasedFiles.end();) {
        it->removeClosedSections();
        if (it->sections().empty())
            it = releasedFiles.erase(it);
        else
            ++it;
    }
}

void cQvWpDataPlugin::yieldToWaitingProducers() const
{
    if (producersWaiting.load(std::memory_order_relaxed) == 0)
        return;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
    while (producersWaiting.load(std::memory_order_relaxed) != 0 &&
           std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
}

bool cQvWpDataPlugin::initialize(_qv_wp_plugin_functions_type* table)
{
    if (!table || table->interface_version <= 0)
        return false;
    *table = _qv_wp_plugin_functions_type{};
    table->interface_version = 1;
    table->plugin_context = this;
    table->get_plugin_property = qv_wp_plugin_data_get_plugin_property;
    table->release = qv_wp_plugin_data_release;
    table->get_error_message = qv_wp_plugin_data_get_error_message;
    table->parser_parse_file = qv_wp_plugin_data_parser_parse_file;
    table->parser_reload_file = qv_wp_plugin_data_parser_reload_file;
    table->parser_release_file = qv_wp_plugin_data_parser_release_file;
    table->parser_release_all_files = qv_wp_plugin_data_parser_release_all_files;
    table->parser_get_file_property = qv_wp_plugin_data_parser_get_file_property;
    table->get_section_handle = qv_wp_plugin_data_get_section_handle;
    table->get_section_property = qv_wp_plugin_data_get_section_property;
    table->set_section_property = qv_wp_plugin_data_set_section_property;
    table->get_variable_property = qv_wp_plugin_data_get_variable_property;
    table->copy_variable_data = qv_wp_plugin_data_copy_variable_data;
    return true;
}

}  // namespace qv3
