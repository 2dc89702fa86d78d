// The viewer settings object without a settings file: derived colours, key bindings, the
// time zone, recent files and folders, plot names, package folders, settings chosen by
// name and the complex-view menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "base/files/qv_file_path.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"

namespace zovu_diridada_configuration_test
{

namespace zc = zovuDiridadaConfiguration;
namespace wt = zovuDiridadaWidgetVirtual;

// The output of a shell command, without its last line end.
std::string configurationShellOutput(const std::string& command)
{
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "popen failed";
    std::string output;
    char buffer[256];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    ::pclose(pipe);
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

// ---- values and colours ---------------------------------------------------------------------------

TEST(ViewerConfigurationColours, DerivedColoursOnBothBackgrounds)
{
    struct cCase
    {
        bool white;
        std::uint32_t grid, axis, disabledAxis, delta, disabledDelta, coarse, fine, scrollBar;
    };
    // mix(a, b): per channel (a + b) / 2 rounded down, alpha 0.
    const cCase cases[] = {
        {false, 0x808080, 0xD3D3D3, 0x696969, 0xFF8080, 0x7F4040, 0x404040, 0x202020, 0xB8B8B8},
        {true, 0xA0A0A0, 0x202020, 0x8F8F8F, 0xFF0000, 0xFF7F7F, 0xCFCFCF, 0xE7E7E7, 0x3B3B3B},
    };
    for (const cCase& c : cases) {
        wxZovuDiridadaConfiguration settings;
        settings.setFlagUseWhiteBackground(c.white);
        EXPECT_EQ(settings.getGridColor(), c.grid) << c.white;
        EXPECT_EQ(settings.getZeroLineColor(), c.grid) << c.white;
        EXPECT_EQ(settings.getAxisColor(), c.axis) << c.white;
        EXPECT_EQ(settings.getDisabledAxisColor(), c.disabledAxis) << c.white;
        EXPECT_EQ(settings.getDeltaAxisColor(), c.delta) << c.white;
        EXPECT_EQ(settings.getDisabledDeltaAxisColor(), c.disabledDelta) << c.white;
        EXPECT_EQ(settings.getCoarseGridColor(), c.coarse) << c.white;
        EXPECT_EQ(settings.getFineGridColor(), c.fine) << c.white;
        EXPECT_EQ(settings.getWidgetScrollBarColor(), c.scrollBar) << c.white;
    }
}

TEST(ViewerConfigurationColours, ZoomBoxFollowsTheBackgroundOnlyFromBlackOrWhite)
{
    struct cCase
    {
        std::uint32_t before;
        bool white;
        std::uint32_t after;
    };
    const cCase cases[] = {
        {0xFFFFFF, true, 0x000000},
        {0x000000, false, 0xFFFFFF},
        {0x00FF00, true, 0x00FF00},
        {0x00FF00, false, 0x00FF00},
    };
    for (const cCase& c : cases) {
        wxZovuDiridadaConfiguration settings;
        settings.setFlagUseWhiteBackground(!c.white);
        settings.zoomBoxColor = c.before;
        settings.setFlagUseWhiteBackground(c.white);
        EXPECT_EQ(settings.getZoomBoxColor(), c.after) << std::hex << c.before << " " << c.white;
    }
}

TEST(ViewerConfigurationValues, ExportFormatCodes)
{
    wxZovuDiridadaConfiguration settings;
    unsigned index = 77;
    settings.exportFileFormat = 9;
    EXPECT_TRUE(settings.checkIfPluginExportIsSelected(index));
    EXPECT_EQ(index, 0u);
    settings.exportFileFormat = 99999;
    EXPECT_TRUE(settings.checkIfPluginExportIsSelected(index));
    EXPECT_EQ(index, 99990u);
    settings.selectPwfExportIsSelected();
    EXPECT_FALSE(settings.checkIfPluginExportIsSelected(index));
    EXPECT_TRUE(settings.checkIfPwfExportIsSelected());
    settings.exportFileFormat = 8;
    EXPECT_FALSE(settings.checkIfPluginExportIsSelected(index));
    EXPECT_TRUE(settings.checkIfSpiceIcExportIsSelected());
}

TEST(ViewerConfigurationValues, ChangedFlagsAndRecentFileLimit)
{
    wxZovuDiridadaConfiguration settings;
    EXPECT_FALSE(settings.getFlagConfigChanged());
    settings.calculatorSettings.flagCalculatorChanged = true;
    settings.basicSettings.flagWindowLayoutChanged = true;
    settings.postProcessSettings.flagPostProcessChanged = true;
    settings.browserConfiguration.copyToConfigToBeSaved();
    settings.setFlagConfigChanged(false);
    EXPECT_FALSE(settings.calculatorSettings.flagCalculatorChanged);
    EXPECT_FALSE(settings.basicSettings.flagWindowLayoutChanged);
    EXPECT_TRUE(settings.getFlagConfigChanged());  // post-processing and browser stay

    // The limit is kept within 1..99 however it is set.
    const std::pair<std::int32_t, std::int32_t> limits[] = {{-3, 1},  {0, 1},    {2, 2},
                                                            {99, 99}, {100, 99}, {14200, 99}};
    for (const auto& [given, kept] : limits) {
        settings.setMaxNbOfLastOpenedFiles(given);
        EXPECT_EQ(settings.maxNbOfLastOpenedFiles, kept) << given;
    }
    for (const char* path : {"/e", "/d", "/c", "/b", "/a"})
        settings.lastOpenedFiles.push_front(path);
    settings.maxNbOfLastOpenedFiles = -1;  // written directly by the settings editor
    settings.configurationChanged();
    EXPECT_EQ(settings.lastOpenedFiles, (std::list<std::string>{"/a"}));
    EXPECT_EQ(settings.maxNbOfLastOpenedFiles, 1);
}

TEST(ViewerConfigurationValues, PlotNamesOfWindowTypes)
{
    const std::pair<int, const char*> names[] = {
        {0, "plot"},        {1, "plot"},       {2, "connected"}, {3, "spreadsheet"},
        {4, "eye diagram"}, {5, "fft"},        {9, "psd"},       {10, "compare"},
        {13, "plot3d"},     {14, "reduction"}, {15, "plot"},
    };
    for (const auto& [type, name] : names)
        EXPECT_EQ(wxZovuDiridadaConfiguration::plotTypeToName(static_cast<wt::window_type>(type)),
                  name);
}

// ---- key bindings -----------------------------------------------------------------------------------

TEST(ViewerConfigurationKeys, FindKeyBinding)
{
    wxZovuDiridadaConfiguration settings;
    const std::pair<const char*, unsigned> cases[] = {
        {"p", 1},  {"P", zc::keyBindingNotFound}, {"+", 14}, {"-", 15},
        {"1", 19}, {"q", zc::keyBindingNotFound}, {"", 0},
    };
    for (const auto& [key, index] : cases)
        EXPECT_EQ(settings.findKeyBinding(key), index) << key;
}

TEST(ViewerConfigurationKeys, BindingReferencesAndMenuTexts)
{
    wxZovuDiridadaConfiguration settings;
    settings.keyBindings.clear();
    EXPECT_EQ(settings.keyBinding(40), "");
    EXPECT_TRUE(settings.keyBindings.empty());
    settings.keyBinding(5) = "v";
    EXPECT_EQ(settings.keyBindings.size(), 29u);
    EXPECT_EQ(settings.keyBindings[5], "v");

    settings.setDefaultKeyBindings();
    EXPECT_EQ(settings.getStringWithKeyBinding(zc::key_unzoom), "Unzoom\t1");
    EXPECT_EQ(settings.getStringWithKeyBinding(zc::key_reload_all_files), "Reload All Files");
    EXPECT_EQ(settings.getStringWithKeyBinding(zc::key_unzoom, false), "Unzoom");
    settings.flagShowKeyBindingsInMenus = false;
    EXPECT_EQ(settings.getStringWithKeyBinding(zc::key_unzoom, true), "Unzoom");
    EXPECT_EQ(zc::cConfigData::getString(zc::key_show_configuration), "Show Configuration");
    EXPECT_EQ(zc::cConfigData::getString(static_cast<zc::key_binding_type>(29)), "");
}

// ---- time zone ------------------------------------------------------------------------------------------

TEST(ViewerConfigurationTimeZone, FixedTypes)
{
    struct cCase
    {
        std::uint32_t type;
        double offsetHours;
        bool local;
        int seconds;
        const char* name;
    };
    const cCase cases[] = {
        {3, 2, false, 7200, "UTC+2"},      {3, -1.5, false, -5400, "UTC-1.5"},
        {3, 5.5, false, 19800, "UTC+5.5"}, {3, 0, false, 0, "UTC"},
        {2, 7, false, 0, "UTC"},           {0, 3, true, 10800, ""},
    };
    for (const cCase& c : cases) {
        wxZovuDiridadaConfiguration settings;
        settings.timeZoneType = c.type;
        settings.utcOffsetHours = c.offsetHours;
        settings.computeTimeZoneOffset();
        int seconds = 1;
        EXPECT_EQ(settings.checkIfLocalTimeIsUsed(seconds), c.local)
            << c.type << " " << c.offsetHours;
        EXPECT_EQ(seconds, c.seconds) << c.type << " " << c.offsetHours;
        EXPECT_EQ(settings.timeZoneName, c.name) << c.type << " " << c.offsetHours;
    }
}

// Type 1 takes the zone's standard time even in its summer: compared with date(1) at a
// winter date of each zone; the clock stands in each zone's summer.
TEST(ViewerConfigurationTimeZone, LocalZoneWithoutDaylightSaving)
{
    struct cCase
    {
        const char* zone;
        const char* summer;  // the injected clock
        const char* winter;  // where date(1) reports standard time
    };
    const cCase cases[] = {
        {"Europe/Berlin", "2026-07-15 12:00", "2026-01-15 12:00"},
        {"America/New_York", "2026-07-15 12:00", "2026-01-15 12:00"},
        {"Australia/Adelaide", "2026-01-15 12:00", "2026-07-15 12:00"},
    };
    for (const cCase& c : cases) {
        const std::string zoneFile = std::string("/usr/share/zoneinfo/") + c.zone;
        if (!qv3::cQvFilePath(zoneFile).isFile()) {
            ADD_FAILURE() << "time zone data missing: " << zoneFile;
            continue;
        }
        const std::string summer = configurationShellOutput("TZ=" + std::string(c.zone) +
                                                            " date -d '" + c.summer + "' +%s");
        const std::string expected = configurationShellOutput(
            "TZ=" + std::string(c.zone) + " date -d '" + c.winter + "' +'%z %Z'");
        qvtest::cScopedEnvironment tz("TZ", std::string(c.zone));
        ::tzset();
        wxZovuDiridadaConfiguration settings;
        const std::time_t now = static_cast<std::time_t>(std::stoll(summer));
        settings.timeZoneClock = [now] { return now; };
        settings.timeZoneType = zc::time_zone_local_no_daylight_saving;
        settings.computeTimeZoneOffset();
        const int minutes = static_cast<int>(settings.utcOffsetHours * 60);
        char offset[16];
        std::snprintf(offset, sizeof offset, "%c%02d%02d", minutes < 0 ? '-' : '+',
                      std::abs(minutes) / 60, std::abs(minutes) % 60);
        EXPECT_EQ(std::string(offset) + " " + settings.timeZoneName, expected) << c.zone;
    }
    ::tzset();
}

TEST(ViewerConfigurationTimeZone, ChosenByName)
{
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"Universal Time", 2},
        {"universal time", 2},
        {"Universal_Time", 2},
        {"local_time_zone", 0},
        {"Local_Time_Zone,_no_Daylight_Saving_Time", 1},
        {"USE UNIVERSAL TIME WITH OFFSET", 3},
        {"Local Time", 3},  // no match: unchanged
    };
    for (const auto& [name, type] : cases) {
        wxZovuDiridadaConfiguration settings;
        settings.timeZoneType = 3;
        settings.utcOffsetHours = 4;
        settings.setTimeZone(name);
        EXPECT_EQ(settings.timeZoneType, type) << name;
    }
    wxZovuDiridadaConfiguration settings;
    settings.utcOffsetHours = 4;
    settings.setTimeZone("universal time");
    EXPECT_EQ(settings.utcOffsetHours, 0);
    EXPECT_EQ(settings.timeZoneName, "UTC");
}

// ---- recent files, folders and plot names ---------------------------------------------------------------

TEST(ViewerConfigurationRecent, RecentFileList)
{
    qvtest::cTemporaryDirectory folder;
    wxZovuDiridadaConfiguration settings;
    settings.addLastOpenedFiles("");
    EXPECT_FALSE(settings.getFlagConfigChanged());
    settings.addLastOpenedFiles(folder / "a");
    settings.addLastOpenedFiles(folder / "b");
    settings.addLastOpenedFiles(folder / "a");
    EXPECT_EQ(settings.lastOpenedFiles, (std::list<std::string>{folder / "a", folder / "b"}));
    EXPECT_EQ(settings.lastDirectory, folder.path());
    EXPECT_TRUE(settings.getFlagConfigChanged());

    settings.lastOpenedFiles.clear();
    for (int i = 0; i < 10; ++i)
        settings.addLastOpenedFiles(folder / ("f" + std::to_string(i)));
    settings.addLastOpenedFiles(folder / "f5");  // already there: nothing dropped
    EXPECT_EQ(settings.lastOpenedFiles.size(), 10u);
    EXPECT_EQ(settings.getLastOpenedFiles(0), folder / "f5");
    EXPECT_EQ(settings.getLastOpenedFiles(9), folder / "f0");
    EXPECT_EQ(settings.getLastOpenedFiles(10), "");
    settings.addLastOpenedFiles(folder / "new");
    EXPECT_EQ(settings.lastOpenedFiles.size(), 10u);
    EXPECT_EQ(settings.getLastOpenedFiles(9), folder / "f1");

    folder.writeFile("f3", "x");
    folder.writeFile("new", "x");
    settings.removeNonExistingLastOpened();
    EXPECT_EQ(settings.lastOpenedFiles, (std::list<std::string>{folder / "new", folder / "f3"}));
}

TEST(ViewerConfigurationRecent, Folders)
{
    qvtest::cTemporaryDirectory folder;
    folder.makeDirectory("sub");
    struct cCase
    {
        std::string path;
        std::string commandFolder;  // "" when nothing is set
    };
    const cCase cases[] = {
        {folder / "sub", folder / "sub"},
        {folder / "sub/missing.cmd", folder / "sub"},
        {folder / "missing/x.cmd", ""},
        {"", ""},
    };
    for (const cCase& c : cases) {
        wxZovuDiridadaConfiguration settings;
        settings.setLastCommandFileDirectory(c.path);
        EXPECT_EQ(settings.lastCommandFileDirectory, c.commandFolder) << c.path;
        EXPECT_EQ(settings.getFlagConfigChanged(), !c.commandFolder.empty()) << c.path;
    }
    wxZovuDiridadaConfiguration settings;
    settings.setLastExportAsImageDirectory(folder / "missing/picture.png");
    EXPECT_EQ(settings.lastExportAsImageDirectory, "./");
    settings.setLastExportAsImageDirectory(folder / "sub/picture.png");
    EXPECT_EQ(settings.lastExportAsImageDirectory, folder / "sub");
}

TEST(ViewerConfigurationRecent, MappingDialogPairs)
{
    struct cCase
    {
        std::vector<std::string> stored;
        std::string first, second;
        std::vector<std::string> expected;
    };
    std::vector<std::string> eleven;
    for (int i = 0; i < 11; ++i) {
        eleven.push_back("a" + std::to_string(i));
        eleven.push_back("b" + std::to_string(i));
    }
    std::vector<std::string> newTen = {"n", "m"};
    newTen.insert(newTen.end(), eleven.begin(), eleven.begin() + 18);
    const cCase cases[] = {
        {{"p1", "q1", "p2", "q2", "p3", "q3"}, "p1", "q2", {"p1", "q2", "p3", "q3"}},
        {{"p1", "q1"}, "", "", {"p1", "q1"}},
        {{"p1", "q1"}, "x", "", {"x", "", "p1", "q1"}},
        {{"p1", "q1", "odd"}, "x", "y", {"x", "y", "p1", "q1"}},
        {eleven, "n", "m", newTen},
    };
    for (const cCase& c : cases) {
        wxZovuDiridadaConfiguration settings;
        settings.mappingDialogRecentChoices = c.stored;
        settings.appendMappingDialogRecentChoice(c.first, c.second);
        EXPECT_EQ(settings.mappingDialogRecentChoices, c.expected) << c.first << "/" << c.second;
    }
}

TEST(ViewerConfigurationRecent, PlotNames)
{
    wxZovuDiridadaConfiguration settings;
    const std::pair<const char*, std::uint32_t> attributed[] = {
        {"fft 12", 12}, {"fft 12a", 3}, {"fft12", 3},         {"fft ", 3},
        {"fft -4", 3},  {"plot 2", 3},  {"eye diagram 7", 7}, {"fft 99999999999", 3},
    };
    for (const auto& [name, counter] : attributed) {
        settings.plotNameCounter = 3;
        settings.curvePlotNameAttributed(name);
        EXPECT_EQ(settings.plotNameCounter, counter) << name;
    }
    settings.plotNameCounter = 3;
    settings.curvePlotNameAttributed("fft 12");
    EXPECT_EQ(settings.generateCurvePlotName(wt::fft), "fft 13");
    EXPECT_EQ(settings.generateCurvePlotName(wt::analog), "plot 14");

    // A section named like the next plot is passed over.
    qv3::cCurvePlotDataFile container;
    ASSERT_NE(container.addDataSection("plot 1", ""), nullptr);
    wxZovuDiridadaConfiguration withData;
    withData.dataContainer = &container;
    EXPECT_EQ(withData.generateCurvePlotName(wt::analog), "plot 2");
}

// ---- package folders ----------------------------------------------------------------------------------------

TEST(ViewerConfigurationPackage, FoldersUnderThePackageRoot)
{
    qvtest::cTemporaryDirectory package;
    for (const char* name :
         {"documentation", "examples", "examples/lmzwave", "examples/lmzwave/example"})
        package.makeDirectory(name);
    package.writeFile("plenta-lv-hv.package", "");
    package.writeFile("documentation/lmzwave-user-guide.pdf", "%PDF");
    package.writeFile("examples/lmzwave/example/fourbitadder.spi3", "x");
    package.makeDirectory("bin");
    wxZovuDiridadaConfiguration settings;
    settings.executableFileLocation = package / "bin/viewer";
    EXPECT_EQ(settings.getExamplesLocation(), package / "examples");
    EXPECT_EQ(settings.getDocumentationLocation(), package / "documentation");
    EXPECT_EQ(settings.getPlatformDirectoryLocation(), "");
    EXPECT_EQ(settings.getUserGuideLocation(), package / "documentation/lmzwave-user-guide.pdf");
    EXPECT_EQ(settings.getExamples(false), (std::vector<std::string>{"fourbitadder.spi3"}));
    package.writeFile("examples/lmzwave/example/fourbitadder.csv", "x");
    EXPECT_EQ(settings.getExamples(false),
              (std::vector<std::string>{"fourbitadder.csv", "fourbitadder.spi3"}));
    EXPECT_EQ(settings.getExamples(true),
              (std::vector<std::string>{package / "examples/lmzwave/example/fourbitadder.csv",
                                        package / "examples/lmzwave/example/fourbitadder.spi3"}));

    // Without the marker, without a location or near the root nothing is found.
    for (const std::string& program : {std::string(), std::string("viewer"), std::string("/viewer"),
                                       std::string("/bin/viewer")}) {
        settings.executableFileLocation = program;
        EXPECT_EQ(settings.getDocumentationLocation(), "") << program;
        EXPECT_TRUE(settings.getExamples(true).empty()) << program;
    }
    settings.executableFileLocation = package / "bin/viewer";
    ASSERT_TRUE(qv3::cQvFilePath(package / "plenta-lv-hv.package").deleteFile());
    EXPECT_EQ(settings.getExamplesLocation(), "");
    EXPECT_EQ(settings.getUserGuideLocation(), "");
}

// ---- plug-in list and settings by name --------------------------------------------------------------------------

TEST(ViewerConfigurationByName, UnregisterPlugin)
{
    wxZovuDiridadaConfiguration settings;
    for (int i = 0; i < 3; ++i) {
        wxZovuDiridadaPluginConfiguration record;
        record.libraryPath = "/p/" + std::to_string(i);
        record.menuEntries.resize(2);
        record.menuEntries[0].commandId = 500 + i;
        record.mainMenuEntry.commandId = i == 1 ? 0 : 400 + i;
        settings.pluginRecords.push_back(record);
    }
    unsigned commandId = 9;
    EXPECT_FALSE(settings.unregisterPlugin("/p/9", commandId));
    EXPECT_EQ(commandId, 0u);
    EXPECT_TRUE(settings.checkIfPluginHasBeenRegistered("/p/1"));
    EXPECT_TRUE(settings.unregisterPlugin("/p/1", commandId));
    EXPECT_EQ(commandId, 501u);  // no main entry id: the first menu entry's
    EXPECT_FALSE(settings.checkIfPluginHasBeenRegistered("/p/1"));
    ASSERT_EQ(settings.pluginRecords.size(), 2u);
    EXPECT_EQ(settings.pluginRecords[0].libraryPath, "/p/0");
    EXPECT_EQ(settings.pluginRecords[1].libraryPath, "/p/2");
    EXPECT_TRUE(settings.unregisterPlugin("/p/2", commandId));
    EXPECT_EQ(commandId, 402u);
}

TEST(ViewerConfigurationByName, LegendAndBrowserDisplay)
{
    const std::pair<const char*, int> legends[] = {
        {"ON THE RIGHT", 4}, {"on the right", 4}, {"no legend", 0}, {"right", -1}, {"", -1}};
    for (const auto& [name, type] : legends) {
        wxZovuDiridadaConfiguration settings;
        settings.legendPosition = 2;
        EXPECT_EQ(settings.setDefaultLegendType(name), type >= 0) << name;
        EXPECT_EQ(settings.legendPosition, type >= 0 ? std::uint32_t(type) : 2u) << name;
    }
    wxZovuDiridadaConfiguration settings;
    EXPECT_TRUE(settings.setUseRunParameterOrIndicesInBrowser("parameter hierarchy"));
    EXPECT_EQ(settings.browserParameterType, 3u);
    EXPECT_FALSE(settings.setUseRunParameterOrIndicesInBrowser("parameter_hierarchy"));
    EXPECT_EQ(settings.browserParameterType, 3u);
}

TEST(ViewerConfigurationByName, CustomerSpecialization)
{
    qvtest::cTemporaryDirectory folder;
    qvtest::cScopedWorkingDirectory inFolder(folder.path());
    wxZovuDiridadaConfiguration settings;
    settings.setCustomerSpecializationType(" Halvern_left_button_dnd ");
    EXPECT_EQ(settings.customerSpecializationType, 2u);
    EXPECT_EQ(settings.keyBinding(zc::key_unzoom), "1");
    EXPECT_EQ(settings.keyBinding(zc::key_zoom_in), "I");
    EXPECT_EQ(settings.keyBinding(zc::key_zoom_out), "O");
    EXPECT_EQ(settings.zoomBoxColor, 0x0000FFu);
    EXPECT_EQ(settings.lastDirectory, qv3::cQvFilePath::getCurrentPathName());

    settings.setCustomerSpecializationType("none");
    EXPECT_EQ(settings.customerSpecializationType, 0u);
    EXPECT_EQ(settings.keyBinding(zc::key_zoom_in), "I");
    EXPECT_EQ(settings.zoomBoxColor, 0x0000FFu);

    const std::pair<const char*, std::uint32_t> names[] = {
        {"Halvern right button dnd", 1}, {"HALVERN_RIGHT_BUTTON_DND", 1}, {"halvern", 0}};
    for (const auto& [name, type] : names) {
        settings.setCustomerSpecializationType(name);
        EXPECT_EQ(settings.customerSpecializationType, type) << name;
    }
}

TEST(ViewerConfigurationByName, ComplexViewMenu)
{
    wxZovuDiridadaConfiguration settings;
    qv3::cQvMenuEntry menu;
    menu.pushItem(1, "stale");
    settings.createComplexCurveRepresentationChoiceMenu(menu, 300, 5u, false);
    ASSERT_EQ(menu.children.size(), 8u);
    const char* labels[] = {
        "Real Part",           "Imaginary Part",           "Angle",
        "Magnitude",           "Magnitude in DB",          "Real and Imaginary Part",
        "Magnitude and Angle", "Magnitude in DB and Angle"};
    for (std::size_t i = 0; i < 8; ++i) {
        const qv3::cQvMenuEntry& child = menu.children[i];
        EXPECT_EQ(child.commandId, int(300 + i));
        EXPECT_EQ(child.entryType, qv3::qvMenuEntry::entry_radio_item);
        EXPECT_EQ(std::string(child.label), labels[i]);
        EXPECT_EQ(child.flagChecked, i == 3) << i;
        EXPECT_FALSE(child.flagEnabled);
    }
}

}  // namespace zovu_diridada_configuration_test
