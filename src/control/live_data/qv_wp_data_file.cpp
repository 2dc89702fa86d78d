// The live-data file: closing, removal of closed sections and the file properties.
#include "control/live_data/qv_wp_data_file.h"

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_plugin.h"
#include "control/live_data/qv_wp_property_answer.h"

namespace qv3
{

template class cQvWpPluginFile<cQvWpDataPlugin, cQvWpDataSection>;

using namespace qvWpPropertyAnswer;

cQvWpDataFile::cQvWpDataFile(cQvWpDataPlugin* plugin, const std::string& name)
    : cQvWpPluginFile(plugin, name)
{}

cQvMutex& cQvWpDataFile::mutex() const
{
    return m_plugin->mutex();
}

unsigned cQvWpDataFile::getGlobalBufferSize() const
{
    return m_plugin->globalBufferSize;
}

void cQvWpDataFile::resizeDataBuffersLocked(unsigned points)
{
    for (cQvWpDataSection& section : m_sections)
        section.resizeDataBuffersLocked(points);
    flagChanged = true;
}

void cQvWpDataFile::lockAndMarkFileAsClosed()
{
    cQvScopedLock lock(mutex());
    flagClosed = true;
    flagChanged = true;
    for (cQvWpDataSection& section : m_sections)
        section.flagClosed = true;
}

void cQvWpDataFile::removeClosedSections()
{
    m_sections.remove_if([](const cQvWpDataSection& section) { return section.flagClosed; });
}

bool cQvWpDataFile::reloadFile()
{
    removeClosedSections();
    return flagClosed;
}

int cQvWpDataFile::getFileProperty(int n, _qv_wp_prop_type* property)
{
    if (!property)
        return 1;
    property->id = qv_wp_prop_invalid;
    if (flagClosed) {
        if (n != 0)
            return 1;
        setInteger(property, qv_wp_prop_file_closed, 1);
        return 0;
    }
    switch (n) {
    case 0:
        // Curve values are fetched on demand through copy_variable_data.
        setInteger(property, qv_wp_prop_file_data_base_access, 1);
        break;
    case 1:
        setInteger(property, qv_wp_prop_file_number_of_sections,
                   static_cast<std::int64_t>(m_sections.size()));
        break;
    case 2:
        setInteger(property, qv_wp_prop_file_changed, flagChanged ? 1 : 0);
        flagChanged = false;
        break;
    default:
        return 1;
    }
    return 0;
}

}  // namespace qv3
