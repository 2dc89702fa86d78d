// Entry points of the live-data plug-in, reached by the viewer through the plug-in
// function table. Each answer is taken under the plug-in mutex, so it reflects one
// consistent state of the buffers while device threads keep pushing.
#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_plugin.h"

using qv3::cQvScopedLock;
using qv3::cQvWpDataFile;
using qv3::cQvWpDataPlugin;
using qv3::cQvWpDataSection;

namespace
{

cQvWpDataPlugin* asPlugin(void* context)
{
    return static_cast<cQvWpDataPlugin*>(context);
}

// The viewer's hold of the plug-in mutex: device threads that wait for it go first.
class cViewerLock
{
public:
    explicit cViewerLock(void* context) : lock(yieldFirst(asPlugin(context))) {}

private:
    static qv3::cQvMutex& yieldFirst(cQvWpDataPlugin* plugin)
    {
        plugin->yieldToWaitingProducers();
        return plugin->mutex();
    }

    cQvScopedLock lock;
};

}  // namespace

extern "C" {

// The texts are fixed once the plug-in is constructed: no lock.
void qv_wp_plugin_data_get_plugin_property(void* context, int index, _qv_wp_prop_type* property)
{
    if (context)
        asPlugin(context)->getPluginProperty(index, property);
}

// The plug-in lives as long as its owner.
void qv_wp_plugin_data_release(void* /*context*/) {}

const char* qv_wp_plugin_data_get_error_message(void* context)
{
    if (!context)
        return nullptr;
    cViewerLock lock(context);
    return asPlugin(context)->getErrorMessage();
}

void* qv_wp_plugin_data_parser_parse_file(void* context, const char* file_name)
{
    if (!context || !file_name)
        return nullptr;
    cViewerLock lock(context);
    return asPlugin(context)->parseFile(file_name);
}

int qv_wp_plugin_data_parser_reload_file(void* context, void* file)
{
    if (!context || !file)
        return 1;
    cViewerLock lock(context);
    return static_cast<cQvWpDataFile*>(file)->reloadFile() ? 1 : 0;
}

int qv_wp_plugin_data_parser_release_file(void* context, void* file)
{
    if (!context || !file)
        return 1;
    cViewerLock lock(context);
    return asPlugin(context)->releaseFile(static_cast<cQvWpDataFile*>(file));
}

// The viewer never ends the live file this way.
int qv_wp_plugin_data_parser_release_all_files(void* /*context*/)
{
    return 0;
}

int qv_wp_plugin_data_parser_get_file_property(void* context, void* file, int index,
                                               _qv_wp_prop_type* property)
{
    if (!property)
        return 1;
    property->id = qv_wp_prop_invalid;
    if (!context || !file)
        return 1;
    cViewerLock lock(context);
    return static_cast<cQvWpDataFile*>(file)->getFileProperty(index, property);
}

void* qv_wp_plugin_data_get_section_handle(void* context, void* file, int index)
{
    if (!context || !file)
        return nullptr;
    cViewerLock lock(context);
    return static_cast<cQvWpDataFile*>(file)->getSectionHandle(index);
}

int qv_wp_plugin_data_get_section_property(void* context, void* /*file*/, void* section, int index,
                                           _qv_wp_prop_type* property)
{
    if (!property)
        return 1;
    property->id = qv_wp_prop_invalid;
    if (!context || !section)
        return 1;
    cViewerLock lock(context);
    return static_cast<cQvWpDataSection*>(section)->getSectionProperty(index, property);
}

int qv_wp_plugin_data_set_section_property(void* context, void* /*file*/, void* section,
                                           const _qv_wp_prop_type* property)
{
    if (!context || !section || !property)
        return 1;
    cViewerLock lock(context);
    return static_cast<cQvWpDataSection*>(section)->setSectionProperty(property);
}

int qv_wp_plugin_data_get_variable_property(void* context, void* /*file*/, void* section,
                                            int variable, int index, _qv_wp_prop_type* property)
{
    if (!property)
        return 1;
    property->id = qv_wp_prop_invalid;
    if (!context || !section || variable < 0)
        return 1;
    cViewerLock lock(context);
    return static_cast<cQvWpDataSection*>(section)->getVariableProperty(
        static_cast<unsigned>(variable), index, property);
}

int qv_wp_plugin_data_copy_variable_data(void* context, void* /*file*/, void* section, int variable,
                                         int data_type, void* destination, unsigned int size)
{
    if (!context || !section || variable < 0)
        return 1;
    cViewerLock lock(context);
    return static_cast<cQvWpDataSection*>(section)->copyVariableDataLocked(
        static_cast<unsigned>(variable), static_cast<qv_wp_data_type>(data_type), destination,
        size);
}

}  // extern "C"
