// GUI-extension plug-ins: the property exchange over scripted plug-in libraries (the
// interface's edge cases, a never-ending exchange, a billion menu entries announced), the
// loader's keeping of libraries (closed when nothing ran in them, kept mapped and released
// after a failed exchange that ran init_plugin, one init_plugin per file whatever its name),
// and plug-ins handed over as a host's table.
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_plugin_configuration.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/system/qv_plugin.h"
#include "support/temporary_directory.h"
#include "viewer_settings_test_support.h"

namespace zovu_diridada_plugin_configuration_test
{

using qv3::cQvPlugin;
using zovuDiridadaPluginConfiguration::defaultPluginName;

qv_lmzwave_gtk_property_type textProperty(int number, const char* text)
{
    qv_lmzwave_gtk_property_type property = {};
    property.number = number;
    property.value_kind = qv_lmzwave_gtk_value_text;
    property.text = text;
    return property;
}

qv_lmzwave_gtk_property_type integerProperty(int number, int value)
{
    qv_lmzwave_gtk_property_type property = {};
    property.number = number;
    property.value_kind = qv_lmzwave_gtk_value_integer;
    property.value = value;
    return property;
}

// A fresh copy of a built plug-in variant in a folder of the test (so that no earlier test
// has loaded it), opened by the test as well: the script and the counters live in that one
// mapping, which the loader shares.
class cScriptedGuiPlugin
{
public:
    cScriptedGuiPlugin(const qvtest::cTemporaryDirectory& folder, const char* built,
                       const std::string& name)
        : path(folder / name)
    {
        std::filesystem::copy_file(built, path);
        if (!own.load(path))
            ADD_FAILURE() << "cannot open " << path << ": " << cQvPlugin::getErrorMessage();
    }

    void setScript(const std::vector<qv_lmzwave_gtk_property_type>& records, bool endless = false)
    {
        mRecords = records;
        call<void (*)(const qv_lmzwave_gtk_property_type*, int, int)>("qv_test_gui_plugin_script")(
            mRecords.data(), static_cast<int>(mRecords.size()), endless ? 1 : 0);
    }
    int initCalls() { return count(0); }
    int releaseCalls() { return count(1); }
    int propertyCalls() { return count(2); }
    int dirtyRecords() { return count(3); }
    void* ownHandle() { return call<void* (*)()>("qv_test_gui_plugin_own_handle")(); }
    void* lastHandle() { return call<void* (*)()>("qv_test_gui_plugin_last_handle")(); }
    void* releasedHandle() { return call<void* (*)()>("qv_test_gui_plugin_released_handle")(); }

    // Lets go of the test's own mapping and tells whether the library is still mapped.
    bool mappedWithoutTheTest()
    {
        own.unload();
        void* probe = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (probe != nullptr)
            dlclose(probe);
        return probe != nullptr;
    }

    const std::string path;
    cQvPlugin own;

private:
    template <typename Function>
    Function call(const char* name)
    {
        auto* function = reinterpret_cast<Function>(own.getSymbol(name));
        if (function == nullptr)
            throw std::runtime_error(std::string("no symbol ") + name);
        return function;
    }
    int count(int which) { return call<int (*)(int)>("qv_test_gui_plugin_count")(which); }

    std::vector<qv_lmzwave_gtk_property_type> mRecords;
};

class GuiPluginLoader : public ::testing::Test
{
protected:
    GuiPluginLoader() { mRecord.logger.setLoggerCallBack(&mMessages.receiver); }

    // A copy of the full plug-in with the script, loaded into mRecord.
    bool loadScripted(const std::vector<qv_lmzwave_gtk_property_type>& records,
                      const std::string& name)
    {
        cScriptedGuiPlugin plugin(mFolder, QV_TEST_GUI_PLUGIN_FULL, name);
        plugin.setScript(records);
        return mRecord.loadPluginLibrary(plugin.path);
    }
    std::vector<std::string> entryTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& entry : mRecord.menuEntries)
            texts.push_back(entry.text);
        return texts;
    }

    qvtest::cTemporaryDirectory mFolder;
    viewerSettingsTest::cKeepingLogger mMessages;
    wxZovuDiridadaPluginConfiguration mRecord;
};

// The interface's cases of the exchange, each over a library of its own.
TEST_F(GuiPluginLoader, PropertyExchange)
{
    using P = qv_lmzwave_gtk_property_type;
    struct cCase
    {
        const char* name;
        std::vector<P> script;
        bool accepted;
        std::string pluginName;
        std::vector<std::string> entries;
    };
    const std::vector<cCase> cases = {
        {"ends at once", {}, true, defaultPluginName, {}},
        {"named, no toolkit or host sent", {textProperty(1, "Scope")}, true, "Scope", {}},
        {"toolkit and host right",
         {textProperty(2, "gtk"), textProperty(3, "lmzwave"), textProperty(1, "Scope")},
         true,
         "Scope",
         {}},
        {"toolkit in capitals", {textProperty(2, "GTK")}, false, defaultPluginName, {}},
        {"toolkit as integer", {integerProperty(2, 0)}, false, defaultPluginName, {}},
        {"host as integer", {integerProperty(3, 0)}, false, defaultPluginName, {}},
        {"host null", {textProperty(3, nullptr)}, false, defaultPluginName, {}},
        {"name kept after a refusal",
         {textProperty(1, "Named"), textProperty(4, nullptr), integerProperty(4, 1),
          textProperty(5, "one"), textProperty(2, "qt")},
         false,
         "Named",
         {"one"}},
        {"null name", {textProperty(1, nullptr)}, true, "", {}},
        {"name as integer ignored", {integerProperty(1, 5)}, true, defaultPluginName, {}},
        {"three entries, four texts",
         {integerProperty(4, 3), textProperty(5, "a"), textProperty(5, "b"), textProperty(5, "c"),
          textProperty(5, "d")},
         true,
         defaultPluginName,
         {"a", "b", "c"}},
        {"integer text skips an entry",
         {integerProperty(4, 3), integerProperty(5, 7), textProperty(5, "x")},
         true,
         defaultPluginName,
         {"", "x", ""}},
        {"text before the count ignored",
         {textProperty(5, "early"), integerProperty(4, 2)},
         true,
         defaultPluginName,
         {"", ""}},
        {"counts 0 and -2 ignored",
         {integerProperty(4, 0), integerProperty(4, -2)},
         true,
         defaultPluginName,
         {}},
        {"count as text ignored", {textProperty(4, "3")}, true, defaultPluginName, {}},
        {"count 4 then 2",
         {integerProperty(4, 4), textProperty(5, "a"), textProperty(5, "b"), textProperty(5, "c"),
          integerProperty(4, 2), textProperty(5, "late")},
         true,
         defaultPluginName,
         {"a", "b"}},
        {"other numbers ignored",
         {integerProperty(0, 1), textProperty(6, "x"), integerProperty(-1, 2),
          textProperty(1000, "y")},
         true,
         defaultPluginName,
         {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const cCase& c = cases[i];
        SCOPED_TRACE(c.name);
        mRecord = wxZovuDiridadaPluginConfiguration();
        mRecord.logger.setLoggerCallBack(&mMessages.receiver);
        cScriptedGuiPlugin plugin(mFolder, QV_TEST_GUI_PLUGIN_FULL,
                                  "exchange" + std::to_string(i) + ".so");
        plugin.setScript(c.script);
        EXPECT_EQ(mRecord.loadPluginLibrary(plugin.path), c.accepted);
        EXPECT_EQ(mRecord.mainMenuEntry.text, c.pluginName);
        EXPECT_EQ(entryTexts(), c.entries);
        for (const auto& entry : mRecord.menuEntries) {
            EXPECT_FALSE(entry.flagSeveralPages);
            EXPECT_EQ(entry.commandId, 0);
        }
        EXPECT_EQ(mRecord.libraryPath, plugin.path);
        EXPECT_EQ(mRecord.libraryHandle != nullptr, c.accepted);
        EXPECT_EQ(plugin.dirtyRecords(), 0);  // every record arrived zeroed
        EXPECT_EQ(plugin.initCalls(), 1);
        EXPECT_EQ(plugin.propertyCalls(), static_cast<int>(c.script.size()) + (c.accepted ? 1 : 0));
        // Refused after init_plugin: the handle goes back, the library stays mapped.
        EXPECT_EQ(plugin.releaseCalls(), c.accepted ? 0 : 1);
        if (!c.accepted) {
            EXPECT_EQ(plugin.releasedHandle(), plugin.ownHandle());
        }
        EXPECT_TRUE(plugin.mappedWithoutTheTest());
    }
    EXPECT_TRUE(mMessages.messages().empty());
}

// What an accepted library's record holds.
TEST_F(GuiPluginLoader, AcceptedLibraryRecord)
{
    cScriptedGuiPlugin plugin(mFolder, QV_TEST_GUI_PLUGIN_FULL, "libqv_plugin_scope.so");
    plugin.setScript({textProperty(1, "Scope"), integerProperty(4, 1), textProperty(5, "Show")});
    ASSERT_TRUE(mRecord.loadPluginLibrary(plugin.path));
    const auto& f = mRecord.functions;
    EXPECT_EQ(f.pluginHandle, plugin.ownHandle());
    EXPECT_EQ(plugin.lastHandle(), plugin.ownHandle());
    for (const void* entry : {reinterpret_cast<const void*>(f.initPlugin),
                              reinterpret_cast<const void*>(f.releasePlugin),
                              reinterpret_cast<const void*>(f.getPluginProperty),
                              reinterpret_cast<const void*>(f.createWidget),
                              reinterpret_cast<const void*>(f.getWidgetProperty),
                              reinterpret_cast<const void*>(f.executeWidgetAction),
                              reinterpret_cast<const void*>(f.registerWidgetCallback),
                              reinterpret_cast<const void*>(f.registerWaveformParserFunctions),
                              reinterpret_cast<const void*>(f.registerWaveformParser)})
        EXPECT_NE(entry, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(f.createWidget),
              plugin.own.getSymbol("lmzwave_plugin_gtk_create_widget"));
    EXPECT_EQ(mRecord.mainMenuEntry.text, "Scope");
    EXPECT_EQ(mRecord.mainMenuEntry.commandId, 0);
    EXPECT_EQ(entryTexts(), std::vector<std::string>{"Show"});

    // A copy shares library and handle and changes nothing.
    {
        const wxZovuDiridadaPluginConfiguration copy = mRecord;
        EXPECT_EQ(copy.libraryHandle, mRecord.libraryHandle);
        EXPECT_EQ(copy.functions.pluginHandle, plugin.ownHandle());
    }
    EXPECT_EQ(plugin.releaseCalls(), 0);
    EXPECT_TRUE(plugin.mappedWithoutTheTest());
}

// Libraries that do not load, and the two variants the exchange needs or may miss.
TEST_F(GuiPluginLoader, MissingLibrariesAndEntryPoints)
{
    EXPECT_FALSE(mRecord.loadPluginLibrary(mFolder / "missing.so"));
    EXPECT_EQ(mRecord.libraryHandle, nullptr);
    EXPECT_EQ(mRecord.libraryPath, mFolder / "missing.so");
    // A bare name is not looked up along the loader's path.
    EXPECT_FALSE(mRecord.loadPluginLibrary("libc.so.6"));
    const std::string notALibrary = mFolder.writeFile("text.so", "not a library");
    EXPECT_FALSE(mRecord.loadPluginLibrary(notALibrary));

    // Without init_plugin: accepted, every call gets a null handle.
    {
        cScriptedGuiPlugin plugin(mFolder, QV_TEST_GUI_PLUGIN_NO_INIT, "no_init.so");
        plugin.setScript({textProperty(1, "Bare")});
        mRecord = wxZovuDiridadaPluginConfiguration();
        ASSERT_TRUE(mRecord.loadPluginLibrary(plugin.path));
        EXPECT_EQ(mRecord.functions.initPlugin, nullptr);
        EXPECT_EQ(mRecord.functions.pluginHandle, nullptr);
        EXPECT_EQ(plugin.lastHandle(), nullptr);
        EXPECT_EQ(plugin.propertyCalls(), 2);
        EXPECT_TRUE(plugin.mappedWithoutTheTest());
    }
    // Without create_widget: refused before init_plugin or any property, and closed again.
    {
        cScriptedGuiPlugin plugin(mFolder, QV_TEST_GUI_PLUGIN_NO_CREATE_WIDGET, "no_widget.so");
        mRecord = wxZovuDiridadaPluginConfiguration();
        EXPECT_FALSE(mRecord.loadPluginLibrary(plugin.path));
        EXPECT_EQ(plugin.initCalls(), 0);
        EXPECT_EQ(plugin.propertyCalls(), 0);
        EXPECT_EQ(mRecord.libraryHandle, nullptr);
        EXPECT_EQ(mRecord.functions.getPluginProperty, nullptr);  // nothing points into it
        EXPECT_FALSE(plugin.mappedWithoutTheTest());
    }
    // Refused after init_plugin without release_plugin: still mapped, nothing called.
    {
        cScriptedGuiPlugin plugin(mFolder, QV_TEST_GUI_PLUGIN_NO_RELEASE, "no_release.so");
        plugin.setScript({textProperty(3, "other host")});
        mRecord = wxZovuDiridadaPluginConfiguration();
        EXPECT_FALSE(mRecord.loadPluginLibrary(plugin.path));
        EXPECT_EQ(plugin.initCalls(), 1);
        EXPECT_TRUE(plugin.mappedWithoutTheTest());
    }
    EXPECT_TRUE(mMessages.messages().empty());
}

// A plug-in that never ends its properties is refused after 1,000 of them, its handle goes
// back and its library stays mapped; one announcing a billion menu entries gets 64.
TEST_F(GuiPluginLoader, RunawayPlugins)
{
    {
        cScriptedGuiPlugin plugin(mFolder, QV_TEST_GUI_PLUGIN_FULL, "endless.so");
        plugin.setScript({}, true);
        EXPECT_FALSE(mRecord.loadPluginLibrary(plugin.path));
        EXPECT_EQ(plugin.propertyCalls(), 1000);
        EXPECT_EQ(plugin.releaseCalls(), 1);
        EXPECT_EQ(plugin.releasedHandle(), plugin.ownHandle());
        EXPECT_TRUE(plugin.mappedWithoutTheTest());
        ASSERT_EQ(mMessages.messages().size(), 1u);
        EXPECT_EQ(mMessages.messages()[0].first, 3u);
        EXPECT_EQ(mMessages.messages()[0].second,
                  "The plugin library \"" + plugin.path +
                      "\" did not end its properties after 1000; it is refused.");
    }
    {
        std::vector<qv_lmzwave_gtk_property_type> script = {integerProperty(4, 1000000000)};
        for (int i = 0; i < 70; ++i)
            script.push_back(textProperty(5, "entry"));
        mMessages.receiver.messages.clear();
        mRecord = wxZovuDiridadaPluginConfiguration();
        mRecord.logger.setLoggerCallBack(&mMessages.receiver);
        const std::string path = mFolder / "billion.so";
        ASSERT_TRUE(loadScripted(script, "billion.so"));
        EXPECT_EQ(mRecord.menuEntries.size(), 64u);
        EXPECT_EQ(mRecord.menuEntries.back().text, "entry");
        ASSERT_EQ(mMessages.messages().size(), 1u);
        EXPECT_EQ(mMessages.messages()[0].first, 5u);
        EXPECT_EQ(mMessages.messages()[0].second,
                  "The plugin library \"" + path +
                      "\" announced 1000000000 menu entries; it gets 64.");
    }
}

// The same file, named through a link or loaded again after its record was dropped, is the
// same library: init_plugin runs once and the records share its handle. After a refusal that
// released the handle, the next load starts the plug-in afresh.
TEST_F(GuiPluginLoader, OneInitPerFile)
{
    cScriptedGuiPlugin plugin(mFolder, QV_TEST_GUI_PLUGIN_FULL, "libqv_plugin_shared.so");
    plugin.setScript({textProperty(1, "Shared")});
    const std::string link = mFolder / "link.so";
    std::filesystem::create_symlink(plugin.path, link);

    wxZovuDiridadaPluginConfiguration first;
    ASSERT_TRUE(first.loadPluginLibrary(plugin.path));
    wxZovuDiridadaPluginConfiguration throughLink;
    ASSERT_TRUE(throughLink.loadPluginLibrary(link));
    EXPECT_EQ(throughLink.libraryPath, link);
    {
        wxZovuDiridadaPluginConfiguration again;  // as after unload_plugin dropped a record
        ASSERT_TRUE(again.loadPluginLibrary(plugin.path));
        EXPECT_EQ(again.functions.pluginHandle, plugin.ownHandle());
    }
    EXPECT_EQ(plugin.initCalls(), 1);
    EXPECT_EQ(throughLink.functions.pluginHandle, first.functions.pluginHandle);
    EXPECT_EQ(throughLink.libraryHandle, first.libraryHandle);
    EXPECT_EQ(plugin.propertyCalls(), 6);  // each load asks anew

    // A refused exchange on a handle in use leaves it to the records that use it.
    plugin.setScript({textProperty(2, "qt")});
    wxZovuDiridadaPluginConfiguration refused;
    EXPECT_FALSE(refused.loadPluginLibrary(plugin.path));
    EXPECT_EQ(plugin.releaseCalls(), 0);
    EXPECT_EQ(plugin.initCalls(), 1);

    // Another file, refused after its first init_plugin: released; then accepted with a fresh
    // init_plugin.
    cScriptedGuiPlugin other(mFolder, QV_TEST_GUI_PLUGIN_FULL, "other.so");
    other.setScript({textProperty(2, "qt")});
    EXPECT_FALSE(refused.loadPluginLibrary(other.path));
    EXPECT_EQ(other.initCalls(), 1);
    EXPECT_EQ(other.releaseCalls(), 1);
    other.setScript({});
    wxZovuDiridadaPluginConfiguration accepted;
    EXPECT_TRUE(accepted.loadPluginLibrary(other.path));
    EXPECT_EQ(other.initCalls(), 2);
    EXPECT_EQ(other.releaseCalls(), 1);
    EXPECT_TRUE(other.mappedWithoutTheTest());
}

// ---- a host's table ----------------------------------------------------------------------------

int hostTableHandle = 0;
std::vector<qv_lmzwave_gtk_property_type> hostTableScript;
int hostTableReleases = 0;

int hostTableProperty(void* handle, int index, qv_lmzwave_gtk_property_type* property)
{
    if (handle != &hostTableHandle || index >= static_cast<int>(hostTableScript.size()))
        return 1;
    *property = hostTableScript[static_cast<std::size_t>(index)];
    return 0;
}
void hostTableRelease(void*)
{
    ++hostTableReleases;
}
void* hostTableCreateWidget(void*, void*, void*, int)
{
    return nullptr;
}

TEST(GuiPluginFromHostTable, TableCopiedAndExchanged)
{
    qv_lmzwave_gtk_plugin_type table = {};
    table.handle = &hostTableHandle;
    table.get_plugin_property = hostTableProperty;
    table.release_plugin = hostTableRelease;
    table.create_widget = hostTableCreateWidget;

    hostTableScript = {textProperty(1, "Host page"), integerProperty(4, 1),
                       textProperty(5, "Open")};
    wxZovuDiridadaPluginConfiguration record;
    ASSERT_TRUE(record.initFromHostTable(table));
    EXPECT_EQ(record.functions.pluginHandle, &hostTableHandle);
    EXPECT_EQ(record.functions.getPluginProperty, hostTableProperty);
    EXPECT_EQ(record.functions.releasePlugin, hostTableRelease);
    EXPECT_EQ(record.functions.createWidget, hostTableCreateWidget);
    EXPECT_EQ(record.functions.initPlugin, nullptr);
    EXPECT_EQ(record.functions.getWidgetProperty, nullptr);
    EXPECT_EQ(record.libraryHandle, nullptr);
    EXPECT_TRUE(record.libraryPath.empty());
    EXPECT_EQ(record.mainMenuEntry.text, "Host page");
    ASSERT_EQ(record.menuEntries.size(), 1u);
    EXPECT_EQ(record.menuEntries[0].text, "Open");

    // A refused exchange answers false (the host does not list it); the handle is the
    // host's and is not released.
    hostTableScript = {textProperty(1, "Wrong"), textProperty(2, "win32")};
    wxZovuDiridadaPluginConfiguration refused;
    EXPECT_FALSE(refused.initFromHostTable(table));
    EXPECT_EQ(hostTableReleases, 0);
    table.create_widget = nullptr;
    hostTableScript.clear();
    EXPECT_FALSE(refused.initFromHostTable(table));
}

}  // namespace zovu_diridada_plugin_configuration_test
