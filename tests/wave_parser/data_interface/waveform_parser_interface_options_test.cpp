// The waveform data function interface: the access table as a C host sees it, options,
// logger and interrupt call-backs, plug-in registration across the library boundary and
// the serialisation of entry calls.
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "c_host/waveform_c_host.h"
#include "plugin_test_support.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/data_interface/qv_waveform_parser_entry_points.h"

namespace waveform_parser_interface_options_test
{

using qv3::cCurvePlotDataFile;
using qv3::cQvWaveformParserInterface;

class cWaveformOptionsFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto* seconds = data.addType("time", qv3::curvePlotProperties::data_double,
                                           qv3::curvePlotDataType::unit_second);
        auto* section = data.addDataSection("tran", "");
        static_cast<void>(section->addSweepVariable(seconds, "time", 0));
        static_cast<void>(section->addVariable(seconds, "v(a)"));
    }
    static _qv_wp_prop_type record(int id, int dataType)
    {
        _qv_wp_prop_type r{};
        r.id = id;
        r.data_type = dataType;
        return r;
    }
    static _qv_wp_prop_type real(int id, double value)
    {
        _qv_wp_prop_type r = record(id, qv_wp_data_double);
        r.real_value = value;
        return r;
    }
    static _qv_wp_prop_type integer(int id, std::int64_t value)
    {
        _qv_wp_prop_type r = record(id, qv_wp_data_int);
        r.integer_value = value;
        return r;
    }
    static _qv_wp_prop_type text(int id, const char* value, int dataType = qv_wp_data_string)
    {
        _qv_wp_prop_type r = record(id, dataType);
        r.string_value = value;
        return r;
    }

    cCurvePlotDataFile data;
    cQvWaveformParserInterface wp{data};
};

// ---- the table through a host written in C -----------------------------------------------------

TEST_F(cWaveformOptionsFixture, CHostThroughTheTable)
{
    EXPECT_EQ(wp.getWaveformParserCallbackFunctions(nullptr, true),
              qv_return_bad_function_arguments);
    _qv_wp_access_functions_type full;
    _qv_wp_access_functions_type partial;
    std::memset(&partial, 0x5a, sizeof(partial));
    ASSERT_EQ(wp.getWaveformParserCallbackFunctions(&full, true), 0);
    ASSERT_EQ(wp.getWaveformParserCallbackFunctions(&partial, false), 0);
    char report[4096];
    EXPECT_EQ(qv_test_waveform_c_host_run(&full, &partial, 1, 100, report, sizeof(report)), 0)
        << report;
    // What the host set through word 9.
    EXPECT_EQ(wp.mExporterOptions.mPrecision, 7);
    EXPECT_EQ(wp.mPWFSectionPause, 20u);
    EXPECT_EQ(wp.mParserOptions.mLogicLevel0, 0.0);
    EXPECT_FALSE(wp.checkFileLoggerIsEnabled());
}

// ---- options -------------------------------------------------------------------------------------

TEST_F(cWaveformOptionsFixture, OptionRecords)
{
    auto& reader = wp.mParserOptions;
    auto& exporter = wp.mExporterOptions;
    // The interface's own defaults.
    EXPECT_FALSE(reader.mFlagGenerateInstanceHierarchy);
    EXPECT_FALSE(reader.mFlagConvertIntToReal2);
    EXPECT_TRUE(reader.mFlagParseSweepMatrices);

    struct cRow
    {
        const char* what;
        _qv_wp_prop_type record;
        int result;
        std::function<bool()> holds;
    };
    const cRow rows[] = {
        {"92 takes reals only", integer(92, 3), 1, [&] { return reader.mLogicLevel0 == 0.0; }},
        {"93 real", real(93, 3.3), 0, [&] { return reader.mLogicLevel1 == 3.3; }},
        {"101 truncated", real(101, 7.9), 0, [&] { return exporter.mPrecision == 7; }},
        {"101 integer", integer(101, 12), 0, [&] { return exporter.mPrecision == 12; }},
        {"101 NaN refused", real(101, std::nan("")), 1, [&] { return exporter.mPrecision == 12; }},
        {"84 both flags", integer(84, 1), 0,
         [&] { return reader.mFlagConvertIntToReal && reader.mFlagConvertIntToReal2; }},
        {"85 text refused", text(85, "1"), 1,
         [&] { return !reader.mFlagGenerateInstanceHierarchy; }},
        {"87 own flag", real(87, std::nan("")), 0,
         [&] { return wp.mFlagReleaseCurveAfterIteratorRelease; }},
        {"13 file name", text(13, "out.csv"), 0, [&] { return exporter.mFileName == "out.csv"; }},
        {"13 integer refused", integer(13, 1), 1, [&] { return exporter.mFileName == "out.csv"; }},
        {"102 refused scale", text(102, "3 parsecs"), 9,
         [&] { return exporter.mVcdTimeScale == "1s"; }},
        {"102 scale", text(102, "10ns"), 0, [&] { return exporter.mVcdTimeScale == "10ns"; }},
        {"105 name", text(105, "m"), 0, [&] { return exporter.mMatrixVariableName == "m"; }},
        {"98 reader flag", integer(98, 1), 0, [&] { return reader.mFlagReader1; }},
        {"109 PWF single as double", integer(109, 0), 0,
         [&] { return !exporter.mDoublePrecision; }},
        {"100309 any type", integer(100309, 1), 0, [&] { return reader.mFlagSinglePrecision; }},
        {"100314 companion files", text(100314, "x"), 0,
         [&] { return !reader.mFlagReloadCompanionDataFiles; }},
        {"100000 + 1001", real(101001, 20.0), 0, [&] { return wp.mPWFSectionPause == 20; }},
        {"100000 + 1001 negative", real(101001, -1.0), 1,
         [&] { return wp.mPWFSectionPause == 20; }},
        {"100300 is id 300", real(100300, 64.0), 1, [] { return true; }},
        {"FFT dimension", real(100000 + 100300, 64.0), 0,
         [&] { return wp.mFFTOptions.getDimension() == 64; }},
        {"code 0", integer(0, 1), 1, [] { return true; }},
        {"code 11", integer(11, 1), 1, [] { return true; }},
    };
    for (const cRow& row : rows) {
        EXPECT_EQ(wp.setOption(&row.record), row.result) << row.what;
        EXPECT_TRUE(row.holds()) << row.what;
    }
    EXPECT_EQ(wp.setOption(nullptr), 1);
}

TEST_F(cWaveformOptionsFixture, OptionIds)
{
    struct cRow
    {
        int id;
        double value;
        int result;
    };
    const cRow rows[] = {
        {1001, -1.0, 1}, {1001, 5.9, 0},   {100312, -1.0, 1}, {1002, 3.0, 0},
        {121, 1.0, 0},   {137, 1.0, 0},    {999, 1.0, 1},     {577, 0.0, 0},
        {77, 1.0, 0},    {100308, 1.0, 0}, {-3, 1.0, 1},
    };
    for (const cRow& row : rows)
        EXPECT_EQ(wp.setOption(row.id, row.value), row.result) << row.id << " " << row.value;
    EXPECT_EQ(wp.mPWFSectionPause, 5u);
    EXPECT_EQ(wp.mPWFValuePause, 3u);
    EXPECT_TRUE(wp.mParserOptions.mFlagOption121);
    EXPECT_TRUE(wp.mParserOptions.mFlagReloadCompanionDataFiles);
    EXPECT_FALSE(wp.mParserOptions.mFlagParseSweepMatrices);
    EXPECT_TRUE(wp.mParserOptions.mFlagSinglePrecision);
    EXPECT_TRUE(wp.mConvolutionOptions.getFlagPeriodicConvolution());

    // By name: a real option refuses a text; an unknown name gives code 0 and 1.
    EXPECT_EQ(wp.setStringOption("prop_parser_option_logic_level_1", "2"), 1);
    EXPECT_EQ(wp.setStringOption("prop_global_export_file_name", "a.pwf"), 0);
    EXPECT_EQ(wp.mExporterOptions.mFileName, "a.pwf");
    EXPECT_EQ(wp.setStringOption("no_such_option", "2"), 1);
}

TEST_F(cWaveformOptionsFixture, LogFileAndConsole)
{
    const qvtest::cTemporaryDirectory folder;
    const std::string path = (folder / "wp.log");
    _qv_wp_prop_type open = text(qv_wp_prop_global_log_file_name, path.c_str());
    ASSERT_EQ(wp.setOption(&open), 0);
    EXPECT_EQ(wp.logMessage(3, "into the file"), 1);
    EXPECT_EQ(wp.logMessage(3, nullptr), 1);
    _qv_wp_prop_type close = text(qv_wp_prop_global_log_file_name, "");
    ASSERT_EQ(wp.setOption(&close), 0);
    EXPECT_FALSE(wp.checkFileLoggerIsEnabled());
    std::ifstream in(path);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("into the file"), std::string::npos);

    const std::string unwritable = path + "/no/such";
    _qv_wp_prop_type bad = text(qv_wp_prop_global_log_file_name, unwritable.c_str());
    EXPECT_EQ(wp.setOption(&bad), 1);

    struct cRow
    {
        int level;
        bool on;
        unsigned maximum;
    };
    for (const cRow& row :
         {cRow{1, true, 0}, cRow{9, true, 5}, cRow{3, true, 2}, cRow{0, false, 2}}) {
        EXPECT_EQ(wp.registerConsoleLogger(row.level), 0);
        EXPECT_EQ(wp.checkConsoleOutput(), row.on) << row.level;
        EXPECT_EQ(wp.getConsoleMaxLevel(), row.maximum) << row.level;
    }
}

// ---- call-backs ----------------------------------------------------------------------------------

struct cWaveformInterruptAsker
{
    int answer = 0;
    int asked = 0;
    cQvWaveformParserInterface* wp = nullptr;
    int reentrant = -1;
};

int askWaveformInterrupt(void* user)
{
    auto* asker = static_cast<cWaveformInterruptAsker*>(user);
    ++asker->asked;
    if (asker->wp != nullptr)
        asker->reentrant = qv_fp_wp_register_plugin_functions(asker->wp, nullptr);
    return asker->answer;
}

unsigned long long gWaveformTestClock = 1000000;
unsigned long long waveformTestClock()
{
    return gWaveformTestClock;
}

// Asked at most once per 300 ms; a true answer holds for the rest of the entry call; a
// new entry call asks again at once.
TEST_F(cWaveformOptionsFixture, InterruptPolls)
{
    wp.setClock(&waveformTestClock);
    cWaveformInterruptAsker first;
    cWaveformInterruptAsker second;
    EXPECT_FALSE(wp.checkActionIsInterrupted());  // no call-back: never asked
    EXPECT_EQ(wp.registerInterruptCallback(nullptr, &askWaveformInterrupt), 1);
    ASSERT_EQ(wp.registerInterruptCallback(&first, &askWaveformInterrupt), 0);
    ASSERT_EQ(wp.registerInterruptCallback(&second, &askWaveformInterrupt), 0);

    struct cStep
    {
        unsigned long long advance;
        bool newEntry;
        int firstAnswer;
        bool interrupted;
        int firstAsked;
        int secondAsked;
    };
    const cStep steps[] = {
        {0, true, 0, false, 1, 1},     // asked at once
        {300, false, 1, false, 1, 1},  // within 300 ms: not asked
        {1, false, 1, true, 2, 1},     // asked; the first answers, the second is not asked
        {1, false, 0, true, 2, 1},     // the answer holds within the entry call
        {0, true, 0, false, 3, 2},     // a new entry call asks again at once
    };
    int n = 0;
    for (const cStep& step : steps) {
        gWaveformTestClock += step.advance;
        if (step.newEntry)
            wp.beginOperation();
        first.answer = step.firstAnswer;
        EXPECT_EQ(wp.checkActionIsInterrupted(), step.interrupted) << "step " << n;
        EXPECT_EQ(first.asked, step.firstAsked) << "step " << n;
        EXPECT_EQ(second.asked, step.secondAsked) << "step " << n;
        ++n;
    }
    EXPECT_EQ(wp.unregisterInterruptCallback(&first, &askWaveformInterrupt), 0);
    EXPECT_EQ(wp.unregisterInterruptCallback(&first, &askWaveformInterrupt), 1);
}

// An interrupt call-back calling an entry of the same interface while the host holds the
// data's lock: refused with 13 instead of a deadlock.
TEST_F(cWaveformOptionsFixture, ReentrantInterruptCallBack)
{
    cWaveformInterruptAsker asker;
    asker.wp = &wp;
    ASSERT_EQ(wp.registerInterruptCallback(&asker, &askWaveformInterrupt), 0);
    {
        const qv3::cQvScopedLock lock(data.mMutex);
        wp.beginOperation();
        EXPECT_FALSE(wp.checkActionIsInterrupted());
    }
    EXPECT_EQ(asker.asked, 1);
    EXPECT_EQ(asker.reentrant, qv_return_thread_error);
    // Outside the call-back the entry runs (and refuses the null table).
    EXPECT_EQ(qv_fp_wp_register_plugin_functions(&wp, nullptr), 1);
}

// ---- plug-ins across the library boundary --------------------------------------------------------

void collectWaveformPluginMessage(void* user, int, const char* text)
{
    static_cast<std::vector<std::string>*>(user)->emplace_back(text);
}

TEST_F(cWaveformOptionsFixture, PluginRegisteredThroughTheTable)
{
    const qvtest::cTemporaryDirectory folder;
    qvtest::cPluginLibraryCopy library(folder, "qv_plugin_scripted.so");
    qvtest::cScriptedPlugin& script = library.script();
    script.reset();
    script.pluginProperties = {qvtest::textProp(qv_wp_prop_plugin_name, "scripted"),
                               qvtest::textProp(qv_wp_prop_plugin_exporter_name, "vcd")};
    script.exporters["vcd"] = {qvtest::cProp::named(qv_wp_prop_plugin_exporter_option, "sep", ",")};
    _qv_wp_plugin_functions_type plugin;
    script.fill(plugin);

    std::vector<std::string> messages;
    _qv_wp_access_functions_type table;
    ASSERT_EQ(wp.getWaveformParserCallbackFunctions(&table, true), 0);
    ASSERT_EQ(table.register_logger_callback(table.wp, &messages, &collectWaveformPluginMessage),
              0);
    ASSERT_EQ(table.register_plugin_functions(table.wp, &plugin), 0);
    EXPECT_GT(script.calls[2], 0);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Registered plugin \"scripted\"."),
              messages.end());
    EXPECT_EQ(data.getNbLoadedPlugins(), 1u);
    EXPECT_EQ(data.getPluginExporterName(0), "vcd");
    // The same context again replaces the registration.
    ASSERT_EQ(table.register_plugin_functions(table.wp, &plugin), 0);
    EXPECT_EQ(data.getNbLoadedPlugins(), 1u);

    // Exporter options through the plug-in.
    _qv_wp_prop_type option{};
    ASSERT_EQ(wp.getExporterOption("vcd", 0, &option), 0);
    EXPECT_STREQ(option.name, "sep");
    EXPECT_STREQ(option.string_value, ",");
    _qv_wp_prop_type change = option;
    change.string_value = ";";
    EXPECT_EQ(wp.setExporterOption("vcd", &change), 0);
    ASSERT_EQ(wp.getExporterOption("vcd", 0, &option), 0);
    EXPECT_STREQ(option.string_value, ";");
    EXPECT_EQ(wp.setExporterOption("csv", &change), 1);
    EXPECT_EQ(wp.getExporterOption(nullptr, 0, &option), 1);

    EXPECT_EQ(table.unregister_plugin_functions(table.wp, &plugin), 0);
    EXPECT_EQ(table.unregister_plugin_functions(table.wp, &plugin), 1);
    EXPECT_EQ(data.getNbLoadedPlugins(), 0u);

    // A library: by path, and once more; the interface unregisters what reports to it when
    // it goes before the data.
    EXPECT_EQ(wp.registerPluginLibrary(library.path.c_str()), 0);
    EXPECT_EQ(wp.unregisterPluginLibrary(library.path.c_str()), 0);
    EXPECT_EQ(wp.unregisterPluginLibrary(library.path.c_str()), 1);
    {
        cQvWaveformParserInterface shortLived(data);
        EXPECT_EQ(shortLived.registerAvailablePluginLibraries(folder.path().c_str()), 1);
        EXPECT_EQ(data.getNbLoadedPlugins(), 1u);
    }
    EXPECT_EQ(data.getNbLoadedPlugins(), 0u);
}

// ---- serialisation -------------------------------------------------------------------------------

// What a logger call-back sees of the entry calls it runs in: plain counters, changed only
// inside entries; overlapping entries would be counted (and reported by the thread
// sanitizer build).
struct cWaveformOverlapProbe
{
    int inside = 0;
    int overlaps = 0;
    int calls = 0;
};

void probeWaveformOverlap(void* user, int, const char*)
{
    auto* probe = static_cast<cWaveformOverlapProbe*>(user);
    if (++probe->inside != 1)
        ++probe->overlaps;
    ++probe->calls;
    --probe->inside;
}

// Two threads calling entries run one at a time, also against a host holding the lock.
TEST_F(cWaveformOptionsFixture, EntryCallsAreSerialised)
{
    _qv_wp_access_functions_type table;
    ASSERT_EQ(wp.getWaveformParserCallbackFunctions(&table, true), 0);
    cWaveformOverlapProbe probe;
    ASSERT_EQ(table.register_logger_callback(table.wp, &probe, &probeWaveformOverlap), 0);
    constexpr int calls = 10000;
    const auto run = [&table](int& wrong) {
        for (int i = 0; i < calls; ++i) {
            // Logs "Empty property name." inside the entry.
            if (table.convert_string_to_property_type(table.wp, "") != 0 ||
                table.get_section_identifier(table.wp, 0) != 100)
                ++wrong;
        }
    };
    int wrongA = 0;
    int wrongB = 0;
    std::thread a(run, std::ref(wrongA));
    std::thread b(run, std::ref(wrongB));
    for (int i = 0; i < 100; ++i) {
        const qv3::cQvScopedLock lock(data.mMutex);
        probeWaveformOverlap(&probe, 0, "");
    }
    a.join();
    b.join();
    EXPECT_EQ(wrongA, 0);
    EXPECT_EQ(wrongB, 0);
    EXPECT_EQ(probe.overlaps, 0);
    EXPECT_EQ(probe.calls, 2 * calls + 100);
}

}  // namespace waveform_parser_interface_options_test
