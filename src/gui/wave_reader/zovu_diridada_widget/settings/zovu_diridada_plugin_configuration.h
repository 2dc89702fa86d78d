// wxZovuDiridadaPluginConfiguration: one GUI-extension plug-in of the viewer (a shared
// library, or a table of functions from a host program) with its entry points, its name and
// its menu entries, as the property exchange with the plug-in reported them; and the
// loader of plug-in libraries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/qv_lmzwave_gtk_plugin_types.h"

namespace zovuDiridadaPluginConfiguration
{

// The entry points of one plug-in, ten pointer-sized words, all null when absent.
struct cPluginFunctions
{
    // From init_plugin or the host's table; first argument of every other entry point.
    void* pluginHandle = nullptr;
    qv_lmzwave_gtk_init_plugin_function initPlugin = nullptr;
    qv_lmzwave_gtk_release_plugin_function releasePlugin = nullptr;
    qv_lmzwave_gtk_get_plugin_property_function getPluginProperty = nullptr;
    qv_lmzwave_gtk_create_widget_function createWidget = nullptr;
    qv_lmzwave_gtk_get_widget_property_function getWidgetProperty = nullptr;
    qv_lmzwave_gtk_execute_widget_action_function executeWidgetAction = nullptr;
    qv_lmzwave_gtk_register_widget_callback_function registerWidgetCallback = nullptr;
    qv_lmzwave_gtk_register_waveform_parser_functions_function registerWaveformParserFunctions =
        nullptr;
    qv_lmzwave_gtk_register_waveform_parser_function registerWaveformParser = nullptr;
};
static_assert(sizeof(cPluginFunctions) == 10 * sizeof(void*));

struct cMenuEntry
{
    // Choosing the entry again opens a further page (widget property 6).
    bool flagSeveralPages = false;
    // Menu text and default name of the page opened from the entry.
    std::string text;
    // Given by the menu bar; 0 until then.
    std::int32_t commandId = 0;
};

// The name a plug-in has until it reports one.
inline constexpr const char* defaultPluginName = "Lumzo Wave Extension";
// The property exchange asks for at most this many properties: a plug-in that has not
// ended it by then is refused.
inline constexpr unsigned maximumNumberOfProperties = 1000;
// A plug-in announcing more menu entries gets this many.
inline constexpr std::int32_t maximumNumberOfMenuEntries = 64;

}  // namespace zovuDiridadaPluginConfiguration

// A value: copies share the loaded library and the plug-in handle; neither copying nor
// destruction loads, unloads or releases anything. Libraries are kept by the file they
// were loaded from (the canonical path): one whose exchange succeeded, or whose
// init_plugin ran, stays mapped until the process ends, and loading the same file again
// (under another name, through a link, or after its record was dropped) reuses the
// library and its plug-in handle, so init_plugin runs once. GUI thread; the library
// registry has a lock of its own.
class wxZovuDiridadaPluginConfiguration
{
public:
    using cPluginFunctions = zovuDiridadaPluginConfiguration::cPluginFunctions;
    using cMenuEntry = zovuDiridadaPluginConfiguration::cMenuEntry;

    wxZovuDiridadaPluginConfiguration() = default;

    // Loads the library at path (a path with a folder; the loader's search is not used),
    // binding every symbol at once and locally, looks the nine entry points up and runs the
    // exchange. True when both succeeded. A library that does not load gives false without
    // a message. When the exchange fails: a plug-in handle init_plugin made in this call is
    // given to release_plugin (when present) and the library stays mapped; a library whose
    // init_plugin never ran is closed again (unless an earlier load keeps it).
    [[nodiscard]] bool loadPluginLibrary(const std::string& path);
    // The property exchange on the entry points held: false at once without
    // get_plugin_property or create_widget; init_plugin while the handle is null; the name
    // set to "Lumzo Wave Extension"; then properties 0, 1, 2, ... until the plug-in ends the
    // exchange (true), sends a toolkit other than "gtk" or a host other than "lmzwave"
    // (false), or has sent 1,000 properties (false, logged). Name and entries read before a
    // failure stay.
    [[nodiscard]] bool retrieveInformationOnPlugin();
    // A host program's plug-in: copies its table (no library, no init_plugin) and runs the
    // exchange. The host lists the plug-in only on true.
    [[nodiscard]] bool initFromHostTable(const qv_lmzwave_gtk_plugin_type& table);

    cPluginFunctions functions;
    // Handle of the dynamic loader; null for a host's plug-in or after a failed load.
    void* libraryHandle = nullptr;
    // As given; empty for a host's plug-in. Identifies the plug-in for the duplicate test
    // and for unregistering.
    std::string libraryPath;
    // Text: the plug-in's name. Command id: its sub-menu, given by the menu bar.
    cMenuEntry mainMenuEntry;
    std::vector<cMenuEntry> menuEntries;
    // Refusals of the exchange; the owner connects it.
    qv3::cQvLogger logger;

private:
    // The exchange; init_plugin only when mayInit. initRan tells whether it was called.
    bool exchangeProperties(bool mayInit, bool& initRan);
    // "The plugin library "path"", or "The plugin "name"" for a host's plug-in.
    std::string describe() const;
};
