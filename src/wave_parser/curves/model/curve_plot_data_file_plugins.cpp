// Curve data container: the registry of data plug-ins (registration from a table, a
// library or a folder scan, removal, and the queries over all plug-ins).
#include <iterator>
#include <vector>

#include "base/system/base_data.h"
#include "base/files/qv_file_path.h"
#include "base/files/qv_file_path_iterator.h"
#include "base/logging/qv_logger.h"
#include "base/text/qv_string.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"

namespace qv3
{

namespace
{

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// "qv_plugin_" after an optional leading "lib", extension ".so" in any case.
bool checkIsPluginLibraryName(const cQvFilePath& path)
{
    if (path.extensionLowerCase() != ".so")
        return false;
    std::string name = path.fileName();
    if (name.compare(0, 3, "lib") == 0)
        name.erase(0, 3);
    return name.compare(0, 10, "qv_plugin_") == 0;
}

// The folder of the running program.
std::string programFolder()
{
    cQvFilePath program(cBaseData::getLibaryPath());
    program.removeFileName();
    return program.name();
}

}  // namespace

cCurvePlotDataFile::cPluginIterator cCurvePlotDataFile::removePlugin(cPluginIterator plugin)
{
    removePtrToPlugin(&*plugin);
    return mPlugins.erase(plugin);
}

void cCurvePlotDataFile::removePtrToPlugin(const cCurvePlotParserPlugin* plugin)
{
    for (cFileDbSupport& record : mDbSupports) {
        if (record.mPlugin == plugin)
            record.mPlugin = nullptr;
    }
}

bool cCurvePlotDataFile::registerPlugin(cQvLogger& logger,
                                        const _qv_wp_plugin_functions_type* table)
{
    cCurvePlotParserPlugin& plugin = mPlugins.emplace_back(*this, logger);
    const cPluginIterator added = std::prev(mPlugins.end());
    if (table != nullptr && table->plugin_context != nullptr) {
        for (auto other = mPlugins.begin(); other != added;) {
            if (other->getPluginContext() == table->plugin_context)
                other = removePlugin(other);
            else
                ++other;
        }
    }
    if (!plugin.initialize(table)) {
        removePlugin(added);
        return false;
    }
    if (!plugin.mName.empty())
        logger.infoMsg("Registered plugin " + quoted(plugin.mName) + ".");
    if (!plugin.mVersion.empty())
        logger.infoMsg("Plugin version =" + quoted(plugin.mVersion) + ".");
    return true;
}

bool cCurvePlotDataFile::registerPlugin(cQvLogger& logger, const std::string& libraryPath)
{
    const cQvFilePath given(libraryPath);
    const std::string fileName = given.fileName();
    const bool absolute = cQvFilePath::checkIsAbsoluteFilePath(libraryPath);
    // The directory part of a relative path is not used.
    const std::string first =
        absolute ? given.name() : cQvFilePath(cQvFilePath::getCurrentPathName(), fileName).name();

    cCurvePlotParserPlugin& plugin = mPlugins.emplace_back(*this, logger);
    const cPluginIterator added = std::prev(mPlugins.end());
    // Replaces earlier registrations of the path; the new record has no path yet.
    const auto loadFrom = [&](const std::string& candidate) {
        static_cast<void>(unregisterPlugin(logger, candidate));
        return plugin.mLibrary.load(candidate);
    };
    bool loaded = loadFrom(first);
    if (!loaded && !absolute && !cQvFilePath::existsImpl(first)) {
        const std::string second = cQvFilePath(programFolder(), fileName).name();
        if (cQvFilePath::existsImpl(second)) {
            // Only the second attempt's message tells what went wrong.
            static_cast<void>(cCurvePlotParserPlugin::getErrorMessage());
            loaded = loadFrom(second);
        }
    }
    if (!loaded) {
        const std::string error = cCurvePlotParserPlugin::getErrorMessage();
        if (!error.empty())
            logger.errorMsg(error);
        removePlugin(added);
        return false;
    }
    if (!plugin.initialize()) {
        logger.errorMsg("Failed to initialize plugin " + quoted(fileName) + ".");
        removePlugin(added);
        return false;
    }
    logger.infoMsg("Registered plugin " + quoted(fileName) + ".");
    if (!plugin.mVersion.empty())
        logger.infoMsg("Plugin version =" + quoted(plugin.mVersion) + ".");
    return true;
}

unsigned cCurvePlotDataFile::registerAvailablePlugins(cQvLogger& logger, const std::string& folder)
{
    cQvFilePath scanned;
    if (folder.empty())
        scanned.setPath(programFolder());
    else if (!cQvFilePath::checkIsAbsoluteFilePath(folder))
        scanned.setPath(cQvFilePath::getCurrentPathName(), folder);
    else
        scanned.setPath(folder);

    unsigned registered = 0;
    if (scanned.isDirectory()) {
        // Collected first: registering opens libraries, which must not disturb the walk.
        std::vector<std::string> candidates;
        for (cQvFilePathIterator entry(scanned), end; entry != end; ++entry) {
            const cQvFilePath path = entry.path();
            if (checkIsPluginLibraryName(path))
                candidates.push_back(path.name());
        }
        for (const std::string& candidate : candidates) {
            if (registerPlugin(logger, candidate))
                ++registered;
        }
    }
    if (registered == 0)
        logger.errorMsg("No plugin found in " + quoted(scanned.name()) + ".");
    return registered;
}

bool cCurvePlotDataFile::unregisterPlugin(cQvLogger&, const _qv_wp_plugin_functions_type* table)
{
    if (table == nullptr || table->plugin_context == nullptr)
        return false;
    bool removed = false;
    for (auto plugin = mPlugins.begin(); plugin != mPlugins.end();) {
        if (plugin->getPluginContext() == table->plugin_context) {
            plugin = removePlugin(plugin);
            removed = true;
        } else {
            ++plugin;
        }
    }
    return removed;
}

void cCurvePlotDataFile::unregisterPluginsReportingTo(const cQvLogger& logger)
{
    for (auto plugin = mPlugins.begin(); plugin != mPlugins.end();) {
        if (&plugin->mLogger == &logger)
            plugin = removePlugin(plugin);
        else
            ++plugin;
    }
}

bool cCurvePlotDataFile::unregisterPlugin(cQvLogger&, const std::string& libraryPath)
{
    if (libraryPath.empty())
        return false;
    bool removed = false;
    for (auto plugin = mPlugins.begin(); plugin != mPlugins.end();) {
        if (plugin->getLibraryPath() == libraryPath) {
            plugin = removePlugin(plugin);
            removed = true;
        } else {
            ++plugin;
        }
    }
    return removed;
}

void cCurvePlotDataFile::unregisterAllPlugins(cQvLogger&)
{
    for (cFileDbSupport& record : mDbSupports)
        record.mPlugin = nullptr;
    mPlugins.clear();
}

cCurvePlotParserPlugin* cCurvePlotDataFile::findExporterPlugin(const std::string& exporterName,
                                                               bool& complexSupported)
{
    for (cCurvePlotParserPlugin& plugin : mPlugins) {
        if (plugin.checkPluginHandlesExporter(exporterName, complexSupported))
            return &plugin;
    }
    return nullptr;
}

std::string cCurvePlotDataFile::getPluginExporterName(unsigned index) const
{
    std::string name;
    for (const cCurvePlotParserPlugin& plugin : mPlugins) {
        if (plugin.getPluginExporterName(index, name))
            return name;
    }
    return std::string();
}

}  // namespace qv3
