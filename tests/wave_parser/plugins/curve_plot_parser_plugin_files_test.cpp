// Tests of reading and reloading files through a reader/writer plug-in: file kinds 48 and
// 49, sections and sweep variables, reloads (unchanged, closed by the producer, sections that
// went, curves that kept their values) and the property messages.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_test_support.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace curve_plot_parser_plugin_files_test
{

namespace
{

using qvtest::intProp;
using qvtest::scriptedCurve;
using qvtest::scriptedFile;
using qvtest::scriptedSection;
using qvtest::textProp;

using cPluginFileTest = qvtest::cPluginTest;

// Kind 48 reads the values at once and gives the file back; kind 49 keeps the file and
// loads values on demand. Curves with property 45 become sweep variables.
TEST_F(cPluginFileTest, KindsAndSweepVariables)
{
    for (const bool dbAccess : {false, true}) {
        SCOPED_TRACE(dbAccess);
        data.clear();
        script.files["live"] = qvtest::timeFile(dbAccess);
        script.calls.fill(0);
        qv3::cCurvePlotParserPlugin& plugin = registerScript();
        ASSERT_EQ(parse("live"), qv3::returnCode::ok);
        ASSERT_EQ(data.getNumberOfDataSections(), 1u);
        const qv3::cFileDbSupport& record = *data.findDbSupportPtr("live");
        EXPECT_EQ(record.mDbType, dbAccess ? qv3::fileDbSupport::db_plugin_db_access
                                           : qv3::fileDbSupport::db_plugin);
        EXPECT_EQ(record.mPlugin, &plugin);
        qv3::cCurvePlotDataSection& s = section();
        EXPECT_EQ(s.name(), "tran");
        ASSERT_EQ(s.mSweepVariables.size(), 1u);
        EXPECT_EQ(s.mSweepVariables[0].mName, "time");
        ASSERT_EQ(s.mVariables.size(), 2u);
        EXPECT_EQ(s.mVariables[0].mName, "v1");
        EXPECT_EQ(s.mVariables[1].mName, "v2");
        // The plug-in was told the container's section id.
        EXPECT_EQ(script.files["live"].sections[0].identifiers,
                  std::vector<std::int64_t>{s.mSectionId});
        EXPECT_EQ(plugin.mFileHandles.size(), dbAccess ? 1u : 0u);
        EXPECT_EQ(script.calls[7], dbAccess ? 0 : 1);
        if (dbAccess) {
            EXPECT_TRUE(values(s.mVariables[1]).empty());
            EXPECT_EQ(s.mVariables[1].loadDataFromDb(nullptr, s, 1, false), qv3::returnCode::ok);
            EXPECT_EQ(s.mSweepVariables[0].loadDataFromDb(nullptr, s, 0, true),
                      qv3::returnCode::ok);
        }
        EXPECT_EQ(values(s.mVariables[1]), (std::vector<double>{20, 21, 22}));
        EXPECT_EQ(values(s.mSweepVariables[0]), (std::vector<double>{0, 1, 2}));
        data.unregisterAllPlugins(logger);
    }
}

// Extensions select the plug-in; an open path is not read twice; a file the plug-in does
// not take goes on to the built-in readers.
TEST_F(cPluginFileTest, ExtensionsAndFilesAlreadyOpen)
{
    script.pluginProperties = {textProp(qv_wp_prop_plugin_handled_extension, ".live")};
    script.files["a.live"] = qvtest::timeFile(true);
    script.files["b.other"] = qvtest::timeFile(true);
    registerScript();
    EXPECT_EQ(parse("a.live"), qv3::returnCode::ok);
    clearMessages();
    EXPECT_EQ(parse("a.live"), qv3::returnCode::ok);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"I The file \"a.live\" has already been opened."});
    EXPECT_EQ(data.getNumberOfDbSupports(), 1u);
    EXPECT_EQ(parse("b.other"), qv3::returnCode::file_not_found);
    EXPECT_EQ(script.calls[5], 1);
}

// A reload of a file that reports no change calls neither word 6 nor word 10 and leaves
// every section and curve as it was.
TEST_F(cPluginFileTest, UnchangedFileReloadsNothing)
{
    script.files["live"] = qvtest::timeFile(true);
    registerScript();
    ASSERT_EQ(parse("live"), qv3::returnCode::ok);
    qv3::cCurvePlotDataSection& s = section();
    ASSERT_EQ(s.mVariables[0].loadDataFromDb(nullptr, s, 0, false), qv3::returnCode::ok);
    script.files["live"].properties.push_back(intProp(qv_wp_prop_file_changed, 0));
    const int reloads = script.calls[6];
    const int sections = script.calls[10];
    EXPECT_EQ(reload("live"), qv3::returnCode::ok);
    EXPECT_EQ(script.calls[6], reloads);
    EXPECT_EQ(script.calls[10], sections);
    EXPECT_FALSE(s.checkMustClose());
    EXPECT_FALSE(s.mVariables[0].checkMustClose());
    EXPECT_EQ(values(s.mVariables[0]), (std::vector<double>{10, 11, 12}));
}

// Reload outcomes of word 6 and property 11.
TEST_F(cPluginFileTest, ReloadOutcomes)
{
    struct cCase
    {
        const char* what;
        bool reloadWord;
        int reloadResult;
        bool closed;
        qv3::returnCode result;
        std::vector<std::string> messages;
    };
    const std::vector<cCase> cases = {
        {"closed by its producer", true, 1, true, qv3::returnCode::ok, {}},
        {"closed, word 6 answering 0", true, 0, true, qv3::returnCode::ok, {}},
        {"failed reload",
         true,
         1,
         false,
         qv3::returnCode::failed,
         {"E Plugin scripted : Failed to reload the file live.",
          "E The file \"live\" could not be updated."}},
        {"no reload word",
         false,
         0,
         false,
         qv3::returnCode::failed,
         {"E Plugin scripted : No reload function found.",
          "E Plugin scripted : Failed to reload the file live.",
          "E The file \"live\" could not be updated."}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        data.clear();
        data.unregisterAllPlugins(logger);
        script.files["live"] = qvtest::timeFile(true);
        script.words[6] = c.reloadWord;
        registerScript();
        ASSERT_EQ(parse("live"), qv3::returnCode::ok);
        qv3::cFileDbSupport& record = *data.findDbSupportPtr("live");
        record.mFlagFileCanBeClosedByUser = false;
        script.files["live"].reloadResult = c.reloadResult;
        if (c.closed)
            script.files["live"].properties.push_back(intProp(qv_wp_prop_file_closed, 1));
        clearMessages();
        EXPECT_EQ(reload("live"), c.result);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(record.mFlagFilePresent, !c.closed);
        EXPECT_EQ(record.mFlagFileCanBeClosedByUser, c.closed);
    }
}

// The record asks its plug-in about changes: news, or a file its producer closed (marked,
// no longer present).
TEST_F(cPluginFileTest, ChangeDetectionThroughThePlugin)
{
    script.files["live"] = qvtest::timeFile(true);
    registerScript();
    ASSERT_EQ(parse("live"), qv3::returnCode::ok);
    qv3::cFileDbSupport& record = *data.findDbSupportPtr("live");
    auto& properties = script.files["live"].properties;
    properties.push_back(intProp(qv_wp_prop_file_changed, 0));
    EXPECT_FALSE(record.checkFileChanged());
    properties.back().integer = 1;
    EXPECT_TRUE(record.checkFileChanged());
    properties.back().integer = 0;
    EXPECT_TRUE(record.checkFileChanged());  // still pending until read
    EXPECT_EQ(reload("live"), qv3::returnCode::ok);
    EXPECT_FALSE(record.checkFileChanged());
    properties.push_back(intProp(qv_wp_prop_file_closed, 1));
    EXPECT_TRUE(record.checkFileChanged());
    EXPECT_TRUE(record.mFlagMarked);
    EXPECT_FALSE(record.mFlagFilePresent);
}

// A section word 10 no longer gives loses its handle, and its container section stays
// marked to close; a section that reports no change keeps its curves usable.
TEST_F(cPluginFileTest, SectionsThatGoAndSectionsUnchanged)
{
    script.files["live"] =
        scriptedFile(true, {scriptedSection("one", {scriptedCurve("a", {1, 2})}),
                            scriptedSection("two", {scriptedCurve("b", {3, 4})})});
    qv3::cCurvePlotParserPlugin& plugin = registerScript();
    ASSERT_EQ(parse("live"), qv3::returnCode::ok);
    ASSERT_EQ(data.getNumberOfDataSections(), 2u);
    qv3::cCurvePlotDataSection& one = section(0);
    qv3::cCurvePlotDataSection& two = section(1);
    auto& sections = script.files["live"].sections;
    sections[0].properties.push_back(intProp(qv_wp_prop_section_changed, 0));
    sections[1].hidden = true;
    EXPECT_EQ(reload("live"), qv3::returnCode::ok);
    EXPECT_EQ(plugin.mSectionHandles.size(), 1u);
    EXPECT_TRUE(two.checkMustClose());
    EXPECT_FALSE(one.checkMustClose());
    EXPECT_FALSE(one.mVariables[0].checkMustClose());
    EXPECT_EQ(one.mVariables[0].loadDataFromDb(nullptr, one, 0, false), qv3::returnCode::ok);
    EXPECT_EQ(values(one.mVariables[0]), (std::vector<double>{1, 2}));
}

// In a changed section a mapped curve whose property 48 is 0 keeps its loaded values; a
// curve without it is redefined with its new count and values.
TEST_F(cPluginFileTest, CurvesReportedUnchangedKeepTheirValues)
{
    script.files["live"] = qvtest::timeFile(true);
    registerScript();
    ASSERT_EQ(parse("live"), qv3::returnCode::ok);
    qv3::cCurvePlotDataSection& s = section();
    for (unsigned i = 0; i < 2; ++i)
        ASSERT_EQ(s.mVariables[i].loadDataFromDb(nullptr, s, i, false), qv3::returnCode::ok);
    auto& curves = script.files["live"].sections[0].curves;
    curves[1] = scriptedCurve("v1", {99, 99, 99});
    curves[1].properties.push_back(intProp(qv_wp_prop_variable_changed, 0));
    curves[2] = scriptedCurve("v2", {30, 31, 32, 33});
    EXPECT_EQ(reload("live"), qv3::returnCode::ok);
    ASSERT_EQ(s.mVariables.size(), 2u);
    EXPECT_FALSE(s.mVariables[0].checkWasReloaded());
    EXPECT_EQ(values(s.mVariables[0]), (std::vector<double>{10, 11, 12}));
    EXPECT_TRUE(s.mVariables[1].checkWasReloaded());
    EXPECT_EQ(s.mVariables[1].getDbSize(), 4u);
    EXPECT_EQ(s.mVariables[1].loadDataFromDb(nullptr, s, 1, false), qv3::returnCode::ok);
    EXPECT_EQ(values(s.mVariables[1]), (std::vector<double>{30, 31, 32, 33}));
}

// A file without database access is read anew at every reload: every curve is redefined
// in the sections it had, none appended twice.
TEST_F(cPluginFileTest, ReloadWithoutDatabaseAccessRedefinesEverything)
{
    script.files["live"] = qvtest::timeFile(false);
    registerScript();
    ASSERT_EQ(parse("live"), qv3::returnCode::ok);
    auto& curves = script.files["live"].sections[0].curves;
    curves[1].properties.push_back(intProp(qv_wp_prop_variable_changed, 0));
    curves[2] = scriptedCurve("v2", {40, 41, 42});
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(reload("live"), qv3::returnCode::ok);
        ASSERT_EQ(data.getNumberOfDataSections(), 1u);
        qv3::cCurvePlotDataSection& s = section();
        ASSERT_EQ(s.mSweepVariables.size(), 1u);
        ASSERT_EQ(s.mVariables.size(), 2u);
        EXPECT_FALSE(s.checkMustClose());
        for (const qv3::cCurvePlotVariable& curve : s.mVariables)
            EXPECT_TRUE(curve.checkWasReloaded());
        EXPECT_EQ(values(s.mVariables[1]), (std::vector<double>{40, 41, 42}));
    }
}

// Curve property messages: a constant-size string curve without its string size is
// warned about; a property of the wrong value type is reported and skipped.
TEST_F(cPluginFileTest, CurvePropertyMessages)
{
    qvtest::cCurve text = scriptedCurve("state", {}, false, qv_wp_data_constant_size_string);
    qvtest::cCurve sized = scriptedCurve("mode", {}, false, qv_wp_data_constant_size_string);
    sized.properties.push_back(intProp(qv_wp_prop_variable_string_data_size, 8));
    qvtest::cCurve wrong = scriptedCurve("v", {1});
    wrong.properties.push_back(textProp(qv_wp_prop_variable_sweep_variable, "yes"));
    script.files["live"] = scriptedFile(true, {scriptedSection("s", {text, sized, wrong})});
    registerScript();
    clearMessages();
    ASSERT_EQ(parse("live"), qv3::returnCode::ok);
    const std::vector<std::string> logged = messages();
    ASSERT_GE(logged.size(), 2u);
    EXPECT_EQ(logged[0], "W Plugin scripted : The property "
                         "\"qv_wp_prop_variable_string_data_size\" has not been given for "
                         "curve \"state\".");
    EXPECT_EQ(logged[1].rfind("E Plugin scripted : Could not retrieve variable property "
                              "prop_variable_sweep_variable",
                              0),
              0u)
        << logged[1];
    EXPECT_EQ(section().mVariables.size(), 3u);
    EXPECT_EQ(section().mVariables[1].getType()->getDataSize(), 8u);
}

// A section without sweep variables gets a generated x axis when the option asks for one,
// also in a file whose plug-in loads the values itself; all-parameterized sections do not.
TEST_F(cPluginFileTest, GeneratedSweepVariable)
{
    script.files["plain"] =
        scriptedFile(true, {scriptedSection("s", {scriptedCurve("v", {5, 6, 7})})});
    script.files["pairs"] = scriptedFile(
        true, {scriptedSection("s", {scriptedCurve("p", {1, 2, 5, 6}, false,
                                                   qv_wp_data_double_parameterized_double)})});
    registerScript();
    parser.mFlagGenerateSweepVariable = true;
    ASSERT_EQ(parse("plain"), qv3::returnCode::ok);
    parser.mFlagGenerateSweepVariable = true;
    ASSERT_EQ(parse("pairs"), qv3::returnCode::ok);
    qv3::cCurvePlotDataSection& plain = section(0);
    ASSERT_EQ(plain.mSweepVariables.size(), 1u);
    EXPECT_EQ(plain.mSweepVariables[0].loadDataFromDb(nullptr, plain, 0, true),
              qv3::returnCode::ok);
    EXPECT_EQ(values(plain.mSweepVariables[0]), (std::vector<double>{0, 1, 2}));
    EXPECT_TRUE(section(1).mSweepVariables.empty());
}

}  // namespace

}  // namespace curve_plot_parser_plugin_files_test
