// GUI-extension plug-ins: the library loader, its registry of loaded libraries and the
// property exchange.
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_plugin_configuration.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "base/system/qv_plugin.h"

namespace
{

// A library the viewer keeps mapped, and the plug-in handle its init_plugin made. live:
// the handle is in use by plug-in records (false before the first successful exchange and
// after the handle was released), so init_plugin must not run again.
struct cKeptGuiPluginLibrary
{
    qv3::cQvPlugin library;
    void* pluginHandle = nullptr;
    bool live = false;
};

struct cKeptGuiPluginLibraries
{
    std::mutex mutex;
    // By canonical path.
    std::map<std::string, std::unique_ptr<cKeptGuiPluginLibrary>> byPath;
};

cKeptGuiPluginLibraries& keptGuiPluginLibraries()
{
    // Never destroyed: the libraries stay mapped until the process ends, also past the
    // destructors of static objects that may still hold their widgets or types.
    static auto* libraries = new cKeptGuiPluginLibraries;
    return *libraries;
}

template <typename Function>
Function guiPluginSymbol(const qv3::cQvPlugin& library, const char* name)
{
    return reinterpret_cast<Function>(library.getSymbol(name));
}

void lookUpGuiPluginEntryPoints(const qv3::cQvPlugin& library,
                                zovuDiridadaPluginConfiguration::cPluginFunctions& functions)
{
    functions.initPlugin = guiPluginSymbol<qv_lmzwave_gtk_init_plugin_function>(
        library, "lmzwave_plugin_gtk_init_plugin");
    functions.releasePlugin = guiPluginSymbol<qv_lmzwave_gtk_release_plugin_function>(
        library, "lmzwave_plugin_gtk_release_plugin");
    functions.getPluginProperty = guiPluginSymbol<qv_lmzwave_gtk_get_plugin_property_function>(
        library, "lmzwave_plugin_gtk_get_plugin_property");
    functions.createWidget = guiPluginSymbol<qv_lmzwave_gtk_create_widget_function>(
        library, "lmzwave_plugin_gtk_create_widget");
    functions.getWidgetProperty = guiPluginSymbol<qv_lmzwave_gtk_get_widget_property_function>(
        library, "lmzwave_plugin_gtk_get_widget_property");
    functions.executeWidgetAction = guiPluginSymbol<qv_lmzwave_gtk_execute_widget_action_function>(
        library, "lmzwave_plugin_gtk_execute_widget_action");
    functions.registerWidgetCallback =
        guiPluginSymbol<qv_lmzwave_gtk_register_widget_callback_function>(
            library, "lmzwave_plugin_gtk_register_widget_callback");
    functions.registerWaveformParserFunctions =
        guiPluginSymbol<qv_lmzwave_gtk_register_waveform_parser_functions_function>(
            library, "lmzwave_plugin_gtk_register_waveform_parser_functions");
    functions.registerWaveformParser =
        guiPluginSymbol<qv_lmzwave_gtk_register_waveform_parser_function>(
            library, "lmzwave_plugin_gtk_register_waveform_parser");
}

std::string guiPluginPropertyText(const qv_lmzwave_gtk_property_type& property)
{
    return property.text == nullptr ? std::string() : std::string(property.text);
}

}  // namespace

bool wxZovuDiridadaPluginConfiguration::loadPluginLibrary(const std::string& path)
{
    libraryPath = path;
    libraryHandle = nullptr;
    qv3::cQvPlugin opened;
    if (!opened.load(path))
        return false;
    std::string key = opened.getFullPath();
    if (key.empty())
        key = path;

    cKeptGuiPluginLibraries& kept = keptGuiPluginLibraries();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    const auto found = kept.byPath.find(key);
    cKeptGuiPluginLibrary* known = found == kept.byPath.end() ? nullptr : found->second.get();
    functions = cPluginFunctions();
    lookUpGuiPluginEntryPoints(known != nullptr ? known->library : opened, functions);
    const bool live = known != nullptr && known->live;
    functions.pluginHandle = live ? known->pluginHandle : nullptr;

    bool initRan = false;
    const bool exchanged = exchangeProperties(!live, initRan);
    if (exchanged || initRan) {
        if (known == nullptr) {
            auto entry = std::make_unique<cKeptGuiPluginLibrary>();
            entry->library = opened;
            known = entry.get();
            kept.byPath.emplace(key, std::move(entry));
        }
        if (exchanged) {
            known->pluginHandle = functions.pluginHandle;
            known->live = true;
            libraryHandle = known->library.handle;
            return true;
        }
        // The handle made here goes back to the plug-in; the library stays mapped, since
        // what init_plugin set up may still point into it.
        if (functions.releasePlugin != nullptr)
            functions.releasePlugin(functions.pluginHandle);
        known->pluginHandle = nullptr;
        known->live = false;
    }
    // A handle from an earlier load stays with the plug-in records that use it.
    functions = cPluginFunctions();
    return false;
}

bool wxZovuDiridadaPluginConfiguration::retrieveInformationOnPlugin()
{
    bool initRan = false;
    return exchangeProperties(true, initRan);
}

bool wxZovuDiridadaPluginConfiguration::initFromHostTable(const qv_lmzwave_gtk_plugin_type& table)
{
    functions = cPluginFunctions();
    functions.pluginHandle = table.handle;
    functions.getPluginProperty = table.get_plugin_property;
    functions.releasePlugin = table.release_plugin;
    functions.createWidget = table.create_widget;
    functions.getWidgetProperty = table.get_widget_property;
    functions.executeWidgetAction = table.execute_widget_action;
    functions.registerWidgetCallback = table.register_widget_callback;
    functions.registerWaveformParserFunctions = table.register_waveform_parser_functions;
    functions.registerWaveformParser = table.register_waveform_parser;
    libraryHandle = nullptr;
    libraryPath.clear();
    return retrieveInformationOnPlugin();
}

bool wxZovuDiridadaPluginConfiguration::exchangeProperties(bool mayInit, bool& initRan)
{
    using namespace zovuDiridadaPluginConfiguration;
    initRan = false;
    if (functions.createWidget == nullptr || functions.getPluginProperty == nullptr)
        return false;
    if (mayInit && functions.pluginHandle == nullptr && functions.initPlugin != nullptr) {
        functions.pluginHandle = functions.initPlugin();
        initRan = true;
    }
    mainMenuEntry.text = defaultPluginName;

    std::size_t textIndex = 0;
    for (unsigned index = 0;; ++index) {
        if (index == maximumNumberOfProperties) {
            logger.errorMsg(describe() + " did not end its properties after " +
                            std::to_string(maximumNumberOfProperties) + "; it is refused.");
            return false;
        }
        qv_lmzwave_gtk_property_type property;
        std::memset(&property, 0, sizeof property);
        if (functions.getPluginProperty(functions.pluginHandle, static_cast<int>(index),
                                        &property) != 0)
            return true;
        const bool isText = property.value_kind == qv_lmzwave_gtk_value_text;
        switch (property.number) {
        case qv_lmzwave_gtk_property_name:
            if (isText)
                mainMenuEntry.text = guiPluginPropertyText(property);
            break;
        case qv_lmzwave_gtk_property_toolkit:
            if (!isText || guiPluginPropertyText(property) != "gtk")
                return false;
            break;
        case qv_lmzwave_gtk_property_host:
            if (!isText || guiPluginPropertyText(property) != "lmzwave")
                return false;
            break;
        case qv_lmzwave_gtk_property_menu_entry_count:
            if (property.value_kind == qv_lmzwave_gtk_value_integer && property.value > 0) {
                if (property.value > maximumNumberOfMenuEntries)
                    logger.warnMsg(describe() + " announced " + std::to_string(property.value) +
                                   " menu entries; it gets " +
                                   std::to_string(maximumNumberOfMenuEntries) + ".");
                menuEntries.resize(
                    static_cast<std::size_t>(std::min(property.value, maximumNumberOfMenuEntries)));
            }
            break;
        case qv_lmzwave_gtk_property_menu_entry_text:
            if (textIndex < menuEntries.size()) {
                if (isText)
                    menuEntries[textIndex].text = guiPluginPropertyText(property);
                ++textIndex;
            }
            break;
        default:
            break;
        }
    }
}

std::string wxZovuDiridadaPluginConfiguration::describe() const
{
    if (!libraryPath.empty())
        return "The plugin library \"" + libraryPath + "\"";
    return "The plugin \"" + mainMenuEntry.text + "\"";
}
