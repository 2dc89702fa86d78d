// Tests of the container's registry of data plug-ins and of the plug-ins' initialisation
// from a library or a filled function table.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_test_support.h"
#include "support/scoped_environment.h"

namespace curve_plot_parser_plugin_registry_test
{

namespace
{

using qvtest::cPluginLibraryCopy;
using qvtest::cPluginTest;
using qvtest::intProp;
using qvtest::textProp;

using cRegistryTest = cPluginTest;

std::set<std::string> registeredPaths(const qv3::cCurvePlotDataFile& data)
{
    std::set<std::string> paths;
    for (const qv3::cCurvePlotParserPlugin& plugin : data.mPlugins)
        paths.insert(plugin.getLibraryPath());
    return paths;
}

// The folder scan takes "qv_plugin_" names, with or without "lib", with ".so" in any case,
// and nothing else.
TEST_F(cRegistryTest, FolderScanRegistersPluginNamesOnly)
{
    qvtest::cTemporaryDirectory folder;
    struct cCase
    {
        const char* name;
        bool registered;
    };
    const cCase cases[] = {
        {"qv_plugin_a.so", true},        {"libqv_plugin_b.so", true}, {"qv_plugin_c.SO", true},
        {"qv_plugin_d.so.1", false},     {"QV_plugin_e.so", false},   {"libQv_plugin_f.so", false},
        {"liblibqv_plugin_g.so", false}, {"other.so", false},         {"qv_plugin_h.txt", false},
    };
    std::vector<std::unique_ptr<cPluginLibraryCopy>> copies;
    std::set<std::string> expected;
    for (const cCase& c : cases) {
        copies.push_back(std::make_unique<cPluginLibraryCopy>(folder, c.name));
        if (c.registered)
            expected.insert(copies.back()->path);
    }
    EXPECT_EQ(data.registerAvailablePlugins(logger, folder.path()), expected.size());
    EXPECT_EQ(registeredPaths(data), expected);
    data.unregisterAllPlugins(logger);
}

// A relative folder is taken below the working directory; a relative library path keeps
// only its file name there.
TEST_F(cRegistryTest, RelativeFolderAndRelativeLibraryPath)
{
    qvtest::cTemporaryDirectory root;
    root.makeDirectory("plugins");
    cPluginLibraryCopy inFolder(root, "plugins/qv_plugin_a.so");
    cPluginLibraryCopy inRoot(root, "qv_plugin_b.so");
    {
        qvtest::cScopedWorkingDirectory cwd(root.path());
        EXPECT_EQ(data.registerAvailablePlugins(logger, "plugins"), 1u);
        // The directory part "plugins/" is dropped: the file in the working directory is
        // loaded, and a name found in neither place fails.
        EXPECT_TRUE(data.registerPlugin(logger, "plugins/qv_plugin_b.so"));
        EXPECT_FALSE(data.registerPlugin(logger, "plugins/qv_plugin_a.so"));
    }
    EXPECT_EQ(registeredPaths(data), (std::set<std::string>{inFolder.path, inRoot.path}));
    data.unregisterAllPlugins(logger);
}

// A folder without plug-ins, or whose libraries all fail, gives 0 and the message.
TEST_F(cRegistryTest, FolderWithoutWorkingPluginsGivesZeroAndMessage)
{
    qvtest::cTemporaryDirectory folder;
    cPluginLibraryCopy noEntry(folder, "qv_plugin_a.so", QV_TEST_WP_PLUGIN_NO_ENTRY);
    cPluginLibraryCopy failing(folder, "qv_plugin_b.so");
    failing.script().initStatus = 3;
    const std::string missing = folder / "missing";
    for (const std::string& scanned : {folder.path(), missing}) {
        clearMessages();
        EXPECT_EQ(data.registerAvailablePlugins(logger, scanned), 0u);
        EXPECT_EQ(data.getNbLoadedPlugins(), 0u);
        const auto logged = messages();
        ASSERT_FALSE(logged.empty());
        EXPECT_EQ(logged.back(), "E No plugin found in \"" + scanned + "\".");
    }
}

// Registering again by table context or by library path replaces the earlier plug-in; a
// table without context never replaces anything.
TEST_F(cRegistryTest, RegistrationReplacesSameContextOrPath)
{
    _qv_wp_plugin_functions_type table;
    script.fill(table);
    EXPECT_TRUE(data.registerPlugin(logger, &table));
    EXPECT_TRUE(data.registerPlugin(logger, &table));
    EXPECT_EQ(data.getNbLoadedPlugins(), 1u);
    // Without a context (and so without functions that would need one).
    table.plugin_context = nullptr;
    table.get_plugin_property = nullptr;
    table.get_exporter_property = nullptr;
    EXPECT_TRUE(data.registerPlugin(logger, &table));
    EXPECT_TRUE(data.registerPlugin(logger, &table));
    EXPECT_EQ(data.getNbLoadedPlugins(), 3u);
    EXPECT_FALSE(data.unregisterPlugin(logger, &table));  // null context: nothing happens
    script.fill(table);
    EXPECT_TRUE(data.unregisterPlugin(logger, &table));
    EXPECT_EQ(data.getNbLoadedPlugins(), 2u);

    qvtest::cTemporaryDirectory folder;
    cPluginLibraryCopy library(folder, "qv_plugin_a.so");
    EXPECT_TRUE(data.registerPlugin(logger, library.path));
    EXPECT_TRUE(data.registerPlugin(logger, library.path));
    EXPECT_EQ(data.getNbLoadedPlugins(), 3u);
    EXPECT_EQ(data.mPlugins.back().getLibraryPath(), library.path);
    EXPECT_FALSE(data.unregisterPlugin(logger, std::string()));
    EXPECT_TRUE(data.unregisterPlugin(logger, library.path));
    EXPECT_EQ(data.getNbLoadedPlugins(), 2u);
}

// Exporters are numbered across plug-ins in registration order.
TEST_F(cRegistryTest, ExporterNumberingOverPlugins)
{
    qvtest::cScriptedPlugin second;
    script.pluginProperties.push_back(textProp(qv_wp_prop_plugin_exporter_name, "a0"));
    script.pluginProperties.push_back(textProp(qv_wp_prop_plugin_exporter_name, "a1"));
    for (const char* name : {"b0", "b1", "b2"})
        second.pluginProperties.push_back(textProp(qv_wp_prop_plugin_exporter_name, name));
    registerScript();
    _qv_wp_plugin_functions_type table;
    second.fill(table);
    ASSERT_TRUE(data.registerPlugin(logger, &table));
    const std::vector<std::string> expected = {"a0", "a1", "b0", "b1", "b2", "", ""};
    for (unsigned i = 0; i < expected.size(); ++i)
        EXPECT_EQ(data.getPluginExporterName(i), expected[i]) << i;

    // One plug-in's share: declines and lowers the index, or answers.
    unsigned index = 3;
    std::string name;
    EXPECT_FALSE(data.mPlugins.front().getPluginExporterName(index, name));
    EXPECT_EQ(index, 1u);
    EXPECT_TRUE(data.mPlugins.back().getPluginExporterName(index, name));
    EXPECT_EQ(name, "b1");
    bool complex = true;
    EXPECT_EQ(data.findExporterPlugin("b2", complex), &data.mPlugins.back());
    EXPECT_FALSE(complex);
    EXPECT_EQ(data.findExporterPlugin("c", complex), nullptr);
}

// Removing plug-ins detaches the file records read through them.
TEST_F(cRegistryTest, NoRecordPointsToRemovedPlugins)
{
    script.files["live"] = qvtest::timeFile(true);
    script.files["other"] = qvtest::timeFile(true);
    registerScript();
    ASSERT_EQ(parse("live"), qv3::returnCode::ok);
    ASSERT_EQ(parse("other"), qv3::returnCode::ok);
    for (const qv3::cFileDbSupport& record : data.mDbSupports)
        EXPECT_EQ(record.mPlugin, &data.mPlugins.front());
    data.unregisterAllPlugins(logger);
    EXPECT_EQ(data.getNbLoadedPlugins(), 0u);
    for (const qv3::cFileDbSupport& record : data.mDbSupports)
        EXPECT_EQ(record.mPlugin, nullptr);
    // A curve of a detached file loads nothing and the record goes without a plug-in.
    EXPECT_NE(section().mVariables[0].loadDataFromDb(nullptr, section(), 0, false),
              qv3::returnCode::ok);
    data.clear();
}

// Initialisation from a library: the three messages and the registry's own.
TEST_F(cRegistryTest, LibraryInitialisationMessages)
{
    struct cCase
    {
        const char* built;
        int status;
        std::intptr_t version;
        std::string message;  // "" when it succeeds
    };
    const cCase cases[] = {
        {QV_TEST_WP_PLUGIN_NO_ENTRY, 0, 1,
         "D While initializing plugin PATH : the function qv_wp_plugin_initialize does not "
         "exist."},
        {QV_TEST_WP_PLUGIN, 8, 1,
         "E While initializing plugin PATH : the plugin version does not correspond."},
        {QV_TEST_WP_PLUGIN, 0, 2,
         "E While initializing plugin PATH : the plugin version does not correspond."},
        {QV_TEST_WP_PLUGIN, 3, 1,
         "E While initializing plugin PATH : the function qv_wp_plugin_initialize failed."},
        {QV_TEST_WP_PLUGIN, 0, 1, ""},
    };
    int n = 0;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.message);
        qvtest::cTemporaryDirectory folder;
        const std::string file = "qv_plugin_" + std::to_string(++n) + ".so";
        cPluginLibraryCopy library(folder, file, c.built);
        if (c.built == std::string(QV_TEST_WP_PLUGIN)) {
            qvtest::cScriptedPlugin& s = library.script();
            s.initStatus = c.status;
            s.versionWritten = c.version;
            s.pluginProperties = {textProp(qv_wp_prop_plugin_version, "2.5")};
        }
        clearMessages();
        const bool registered = data.registerPlugin(logger, library.path);
        std::vector<std::string> expected;
        if (c.message.empty()) {
            // A version without name becomes the name (and no version message follows).
            expected = {"I Registered plugin \"" + file + "\"."};
            EXPECT_EQ(data.mPlugins.back().mName, "2.5");
        } else {
            std::string message = c.message;
            message.replace(message.find("PATH"), 4, library.path);
            expected = {message, "E Failed to initialize plugin \"" + file + "\"."};
        }
        EXPECT_EQ(registered, c.message.empty());
        EXPECT_EQ(messages(), expected);
        data.unregisterAllPlugins(logger);
    }
}

// Initialisation from a table: word 0 other than 1 is refused silently; names, versions and
// extensions are trimmed, extensions lower-cased.
TEST_F(cRegistryTest, TableInitialisation)
{
    _qv_wp_plugin_functions_type table;
    script.fill(table);
    for (const std::intptr_t version : {0, 2}) {
        table.interface_version = version;
        EXPECT_FALSE(data.registerPlugin(logger, &table));
    }
    EXPECT_FALSE(data.registerPlugin(logger, nullptr));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(data.getNbLoadedPlugins(), 0u);

    script.pluginProperties = {textProp(qv_wp_prop_plugin_handled_extension, " .CSV "),
                               textProp(qv_wp_prop_plugin_version, " 1.0 "),
                               textProp(qv_wp_prop_plugin_handled_extension, "txt"),
                               intProp(qv_wp_prop_plugin_name, 4),  // no text: skipped
                               textProp(qv_wp_prop_plugin_name, " reader ")};
    const qv3::cCurvePlotParserPlugin& plugin = registerScript();
    EXPECT_EQ(plugin.mName, "reader");
    EXPECT_EQ(plugin.mVersion, "1.0");
    EXPECT_EQ(plugin.mHandledExtensions, (std::vector<std::string>{".csv", "txt"}));
    EXPECT_EQ(messages(), (std::vector<std::string>{"I Registered plugin \"reader\".",
                                                    "I Plugin version =\"1.0\"."}));
}

// A plug-in that never ends an enumeration is cut off with a message.
TEST_F(cRegistryTest, EndlessEnumerationStops)
{
    script.endless = true;
    registerScript();
    EXPECT_EQ(script.calls[2], qv3::curvePlotParserPlugin::max_property_indices);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "E Plugin  : the plugin properties did not end after 100000 "
                              "entries; the rest is ignored."}));
}

}  // namespace

}  // namespace curve_plot_parser_plugin_registry_test
