// The live-data plug-in: ring buffers that device threads fill and the embedded viewer
// reads, through the reader plug-in function table, as one growing data file.
// Live-data buffers of the device layer.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <string>

#include "base/threads/qv_mutex.h"
#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_file.h"
#include "control/live_data/qv_wp_plugin.h"
#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace qv3
{

extern template class cQvWpPlugin<cQvWpDataFile>;

// Owns every file, section and variable. One non-recursive mutex guards all of them; it
// is the innermost lock of the program: nothing here takes another lock while holding it.
// Drivers push from their threads, the viewer reads from its GUI and worker threads.
//
// Releasing a file (entry 7 of the table) takes it out of the viewer's reach at once,
// but sections that are still open stay alive, held in a list of released files, until
// their producer closes them: drivers keep plain links to their sections.
class cQvWpDataPlugin : public cQvWpPlugin<cQvWpDataFile>
{
public:
    // Extension "*", name "Data Parser Plugin", buffer size 200 points, no file.
    cQvWpDataPlugin();
    ~cQvWpDataPlugin();

    cQvMutex& mutex() { return pluginMutex; }

    // The open section of that name in the live file (the first file), created when
    // absent; creates the live file, named fakeFileName, when there is none. A closed
    // section is never returned. May throw std::bad_alloc.
    cQvWpDataSection* lockAndFindOrPushSection(const std::string& name);
    // When the size changes: stores it and resizes (and so empties) every section of
    // every file. The same size keeps all values. May throw std::bad_alloc.
    void lockAndSetGlobalBufferSize(unsigned points);
    // Names the live file: stores fakeFileName, renames the first file when it differs
    // (its change flag untouched), or creates the live file when there is none.
    void lockAndSetFakeFileName(const std::string& name);

    // The file of exactly that name, or null (also for null). Takes no lock.
    cQvWpDataFile* parseFile(const char* name);

    // Take the file (all files; the last file) out of the plug-in; open sections stay
    // alive until closed (see above). releaseFile: 0, or 1 when it is not a file of the
    // plug-in. The caller holds the mutex.
    int releaseFile(cQvWpDataFile* file);
    int releaseAllFiles();
    void popFile();

    // Called by the viewer's entry points before they take the mutex: while a producer
    // waits for it, give way (for at most 200 microseconds). The mutex is not fair: a
    // viewer that copies curve after curve would otherwise take it again before a woken
    // device thread gets to it.
    void yieldToWaitingProducers() const;

    // Fills the viewer's function table with the thirteen entry points and this plug-in
    // as context (version 1). False, with the table untouched, for a null table or a
    // version entry not above 0.
    bool initialize(_qv_wp_plugin_functions_type* table);

private:
    cQvWpDataFile* createLiveFileLocked();
    // Destroys closed sections of released files, and released files left empty.
    void destroyReleasedSectionsLocked();

    friend class cQvWpDataSection;

    cQvMutex pluginMutex;

public:
    std::uint32_t globalBufferSize = 200;  // points per value column
    std::string fakeFileName;              // name under which the live file is offered
    // Producers (device threads) waiting for the mutex; see cQvWpProducerLock.
    std::atomic<unsigned> producersWaiting{0};

private:
    std::list<cQvWpDataFile> releasedFiles;
};

// Holds the plug-in mutex for a producer: counts itself as waiting until it holds it,
// so that the viewer lets it go first.
class cQvWpProducerLock
{
public:
    explicit cQvWpProducerLock(cQvWpDataPlugin& plugin)
        : waiting(announce(plugin)), lock(plugin.mutex())
    {
        waiting.fetch_sub(1, std::memory_order_relaxed);
    }
    cQvWpProducerLock(const cQvWpProducerLock&) = delete;
    cQvWpProducerLock& operator=(const cQvWpProducerLock&) = delete;

private:
    static std::atomic<unsigned>& announce(cQvWpDataPlugin& plugin)
    {
        plugin.producersWaiting.fetch_add(1, std::memory_order_relaxed);
        return plugin.producersWaiting;
    }

    std::atomic<unsigned>& waiting;
    cQvScopedLock lock;
};

}  // namespace qv3

// The plug-in's entry points, reached through the function table; the context is the
// cQvWpDataPlugin, file and section handles are its cQvWpDataFile and cQvWpDataSection
// objects. All but get_plugin_property, release and release_all_files (which change
// nothing) take the plug-in mutex for their whole run.
extern "C" {
void qv_wp_plugin_data_get_plugin_property(void* context, int index, _qv_wp_prop_type* property);
void qv_wp_plugin_data_release(void* context);
const char* qv_wp_plugin_data_get_error_message(void* context);
void* qv_wp_plugin_data_parser_parse_file(void* context, const char* file_name);
int qv_wp_plugin_data_parser_reload_file(void* context, void* file);
int qv_wp_plugin_data_parser_release_file(void* context, void* file);
int qv_wp_plugin_data_parser_release_all_files(void* context);
int qv_wp_plugin_data_parser_get_file_property(void* context, void* file, int index,
                                               _qv_wp_prop_type* property);
void* qv_wp_plugin_data_get_section_handle(void* context, void* file, int index);
int qv_wp_plugin_data_get_section_property(void* context, void* file, void* section, int index,
                                           _qv_wp_prop_type* property);
int qv_wp_plugin_data_set_section_property(void* context, void* file, void* section,
                                           const _qv_wp_prop_type* property);
int qv_wp_plugin_data_get_variable_property(void* context, void* file, void* section, int variable,
                                            int index, _qv_wp_prop_type* property);
int qv_wp_plugin_data_copy_variable_data(void* context, void* file, void* section, int variable,
                                         int data_type, void* destination, unsigned int size);
}
