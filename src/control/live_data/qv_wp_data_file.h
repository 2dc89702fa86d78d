// The live-data file: the sections of all devices, offered to the embedded viewer as
// one growing data file. Live-data buffers of the device layer.
#pragma once

#include <list>
#include <string>

#include "base/threads/qv_mutex.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/live_data/qv_wp_plugin_file.h"

namespace qv3
{

class cQvWpDataPlugin;

extern template class cQvWpPluginFile<cQvWpDataPlugin, cQvWpDataSection>;

// Operations without lockAnd expect the plug-in mutex held.
class cQvWpDataFile : public cQvWpPluginFile<cQvWpDataPlugin, cQvWpDataSection>
{
public:
    cQvWpDataFile(cQvWpDataPlugin* plugin, const std::string& name);

    cQvMutex& mutex() const;
    unsigned getGlobalBufferSize() const;

    // resizeDataBuffersLocked of every section; marks the file changed.
    void resizeDataBuffersLocked(unsigned points);
    // Ends the file: the file and every section are marked closed.
    void lockAndMarkFileAsClosed();
    // Destroys the closed sections, keeping the order of the others.
    void removeClosedSections();
    // removeClosedSections, then true once the file was closed by its producer.
    bool reloadFile();
    // File property n as the viewer reads it (0 filled, 1 with code 0 otherwise).
    // Reading the changed flag (number 2) clears it.
    int getFileProperty(int n, _qv_wp_prop_type* property);

    bool flagChanged = true;  // something changed since the viewer last asked
    bool flagClosed = false;  // the producer has ended the file
};

}  // namespace qv3
