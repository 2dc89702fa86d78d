// Reloading data files: by kind with the messages of gone, empty, partly and not updated
// files, marked records, reloading by path (renaming, unknown paths, companion data files),
// the record's flags afterwards and the change flags of the reloaded sections.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/fake_curve_reader.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/readers/curve_plot_parser.h"

namespace curve_plot_parser_reload_test
{

namespace
{

using qv3::returnCode;
using qvtest::cFakeScript;
using qvtest::cFakeSection;
using testing::ElementsAre;
using testing::IsEmpty;
namespace cpp = qv3::curvePlotParser;
namespace kinds = qv3::fileDbSupport;

class CurvePlotParserReload : public testing::Test
{
protected:
    void SetUp() override
    {
        parser.setLoggerCallBack(&logger);
        parser.setReaders(readers.table());
    }

    std::string file(const std::string& name, const std::string& contents = "1 2\n")
    {
        return folder.writeFile(name, contents);
    }
    std::vector<std::string> messages() const { return qvtest::loggedMessages(logger); }
    // Opens path through the fake reader of its extension with these sections.
    qv3::cFileDbSupport& open(const std::string& path, const std::vector<cFakeSection>& sections,
                              cpp::reader_kind reader = cpp::reader_tabulated)
    {
        cFakeScript& script = readers.script(reader);
        script.result = returnCode::ok;
        script.sections = sections;
        EXPECT_EQ(parser.parse(data, path, static_cast<cpp::parser_type>(typeOf(reader))),
                  returnCode::ok);
        readers.calls.calls.clear();
        return *data.findDbSupportPtr(path);
    }
    static int typeOf(cpp::reader_kind reader)
    {
        const int types[] = {cpp::parser_nutmeg, cpp::parser_pwf, cpp::parser_html,
                             cpp::parser_tabulated, cpp::parser_tecplot_ascii};
        return types[reader];
    }
    std::vector<const qv3::cCurvePlotDataSection*>
    sectionsOf(const qv3::cFileDbSupport& record) const
    {
        std::vector<const qv3::cCurvePlotDataSection*> sections;
        for (const qv3::cCurvePlotDataSection& section : data.mDataSections) {
            if (section.mDbSupport == &record)
                sections.push_back(&section);
        }
        return sections;
    }
    // The four change flags of a section as "name new added removed" digits.
    static std::string flags(const qv3::cCurvePlotDataSection& s)
    {
        return std::string() + (s.checkReloadNameChanged() ? '1' : '0') +
               (s.checkReloadNewSection() ? '1' : '0') +
               (s.checkReloadVariablesAdded() ? '1' : '0') +
               (s.checkReloadVariablesRemoved() ? '1' : '0');
    }

    qvtest::cTemporaryDirectory folder;
    qvtest::cInterruptibleLogger logger;
    qvtest::cFakeReaders readers;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParser parser;
};

struct cReloadCase
{
    const char* label;
    kinds::db_type kind;
    enum eFile
    {
        present,
        gone,
        empty
    } file;
    returnCode readerResult;
    bool interrupted;
    returnCode expected;
    // "{}" stands for the path; "" for no message.
    std::string message;
    // The fake reader that runs, or "" for none.
    std::string reader;
};

void PrintTo(const cReloadCase& c, std::ostream* out)
{
    *out << c.label;
}

class CurvePlotParserReloadByKind : public CurvePlotParserReload,
                                    public testing::WithParamInterface<cReloadCase>
{};

// The reader of the record's kind runs, and its result is reported in the words of its
// row; gone and empty files are answered before any reader.
TEST_P(CurvePlotParserReloadByKind, ChoosesReaderAndReports)
{
    const cReloadCase& c = GetParam();
    const std::string path = file("data.any");
    qv3::cFileDbSupport& record = data.findDbSupport(path, c.kind);
    data.addDataSection("run", path, c.kind);
    record.mFlagMarked = true;
    if (c.file == cReloadCase::gone)
        std::remove(path.c_str());
    if (c.file == cReloadCase::empty)
        file("data.any", "");
    for (cFakeScript& script : readers.scripts) {
        script.result = c.readerResult;
        script.interrupted = c.interrupted;
    }

    EXPECT_EQ(parser.reload(data, record, "not used"), c.expected);
    std::string message = c.message;
    if (const std::size_t at = message.find("{}"); at != std::string::npos)
        message.replace(at, 2, path);
    if (message.empty())
        EXPECT_THAT(messages(), IsEmpty());
    else
        EXPECT_THAT(messages(), ElementsAre(message));
    if (c.reader.empty())
        EXPECT_THAT(readers.calls.calls, IsEmpty());
    else
        EXPECT_THAT(readers.calls.calls, ElementsAre(c.reader + " reload " + path));
    // The mark goes with a gone file, and when a reader runs: a refilled section takes its
    // file's mark away (sections of a marked file count as must-close).
    const bool read = c.expected == returnCode::ok || c.expected == returnCode::partly_parsed;
    EXPECT_EQ(record.mFlagMarked, c.reader.empty() && c.file != cReloadCase::gone);
    EXPECT_EQ(record.mFlagFilePresent, c.file != cReloadCase::gone);
    EXPECT_EQ(record.mFlagReloaded, read && !c.reader.empty());
}

const returnCode ok = returnCode::ok;
const returnCode partly = returnCode::partly_parsed;
const returnCode failed = returnCode::failed;

INSTANTIATE_TEST_SUITE_P(
    Table, CurvePlotParserReloadByKind,
    testing::Values(
        cReloadCase{"CsvRead", kinds::db_csv, cReloadCase::present, ok, false, ok, "", "csv"},
        cReloadCase{"CsvPartly", kinds::db_csv, cReloadCase::present, partly, false, partly,
                    "E The csv file \"{}\" was only partially updated.", "csv"},
        cReloadCase{"CsvFailed", kinds::db_csv, cReloadCase::present, failed, false, failed,
                    "E The csv file \"{}\" could not be updated.", "csv"},
        cReloadCase{"RecognizedIsNotUpdated", kinds::db_csv, cReloadCase::present,
                    returnCode::file_format_recognized, false, failed,
                    "E The csv file \"{}\" could not be updated.", "csv"},
        cReloadCase{"InterruptedIsNotUpdated", kinds::db_csv, cReloadCase::present, failed, true,
                    failed, "E The csv file \"{}\" could not be updated.", "csv"},
        cReloadCase{"NutmegAscii", kinds::db_nutmeg_ascii, cReloadCase::present, failed, false,
                    failed, "E The nutmeg file \"{}\" could not be updated.", "nutmeg"},
        cReloadCase{"NutmegLastKind", kinds::db_nutmeg_binary_float_big_endian,
                    cReloadCase::present, partly, false, partly,
                    "E The nutmeg file \"{}\" was only partially updated.", "nutmeg"},
        cReloadCase{"Pwf", kinds::db_pwf, cReloadCase::present, ok, false, ok, "", "pwf"},
        cReloadCase{"Html", kinds::db_html, cReloadCase::present, failed, false, failed,
                    "E The html file \"{}\" could not be updated.", "html"},
        cReloadCase{"PsfAscii", kinds::db_psf_ascii, cReloadCase::present, failed, false, failed,
                    "E The psf file \"{}\" could not be updated.", "psf"},
        cReloadCase{"WsfAscii", kinds::db_wsf_ascii_26, cReloadCase::present, ok, false, ok, "",
                    "wsf"},
        cReloadCase{"WsfBinary", kinds::db_wsf_binary_27, cReloadCase::present, partly, false,
                    partly, "E The wsf file \"{}\" was only partially updated.", "wsf"},
        cReloadCase{"KindWithoutReader", kinds::db_tdms, cReloadCase::present, ok, false, failed,
                    "", ""},
        // Log and index files reload through their own operations, whose readers proper
        // refuse this file's text.
        cReloadCase{"PsfLogReloadsAsLog", kinds::db_psf_log_file, cReloadCase::present, ok, false,
                    failed, "E The ascii psf file \"{}\" could not be updated.", ""},
        cReloadCase{"WsfIndexReloadsAsIndex", kinds::db_wsf_ascii, cReloadCase::present, ok, false,
                    failed, "E The wsf file \"{}\" could not be updated.", ""},
        cReloadCase{"TecPlotHasNoReloadRow", kinds::db_tecplot, cReloadCase::present, ok, false,
                    failed, "", ""},
        cReloadCase{"Gone", kinds::db_csv, cReloadCase::gone, ok, false, failed,
                    "E The file \"{}\" does no longer exist.", ""},
        cReloadCase{"Empty", kinds::db_csv, cReloadCase::empty, ok, false, failed,
                    "E The file \"{}\" is empty.", ""},
        // A plug-in file without its plug-in cannot be reloaded.
        cReloadCase{"PluginWithoutPlugin", kinds::db_plugin_db_access, cReloadCase::present, ok,
                    false, failed, "", ""}),
    [](const testing::TestParamInfo<cReloadCase>& info) { return info.param.label; });

// A plug-in file (kind 48) that did not change needs no reload; one that changed needs its
// plug-in.
TEST_F(CurvePlotParserReload, PluginFileReloadsOnlyWhenChanged)
{
    const std::string path = file("live.qvl");
    qv3::cFileDbSupport& record = data.findDbSupport(path, kinds::db_plugin);
    EXPECT_EQ(parser.reload(data, record, path), returnCode::ok);
    file("live.qvl", "1 2 3 4 5\n");
    EXPECT_EQ(parser.reload(data, record, path), returnCode::failed);
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(readers.calls.calls, IsEmpty());
}

// A reload in place refills the same section and curve objects with the file's new
// values; the record is then unmarked, present and reloaded, and its sections have their
// hierarchy again.
TEST_F(CurvePlotParserReload, ReloadRefillsSameSectionsAndCurves)
{
    const std::string path = file("grow.csv");
    qv3::cFileDbSupport& record = open(path, {cFakeSection{"run", {"v1", "v2"}, {0, 1, 2}}});
    ASSERT_EQ(sectionsOf(record).size(), 1u);
    const qv3::cCurvePlotDataSection* section = sectionsOf(record)[0];
    const qv3::cCurvePlotVariable* v2 = &section->mVariables[1];
    record.mFlagMarked = true;

    readers.script(cpp::reader_tabulated).sections = {
        cFakeSection{"run", {"v1", "v2"}, {0, 1, 2, 3}}};
    EXPECT_EQ(parser.reload(data, record, path), returnCode::ok);
    ASSERT_EQ(sectionsOf(record).size(), 1u);
    EXPECT_EQ(sectionsOf(record)[0], section);
    ASSERT_EQ(section->mVariables.size(), 2u);
    EXPECT_EQ(&section->mVariables[1], v2);
    EXPECT_EQ(v2->getNumberOfValues(), 4u);
    EXPECT_EQ(v2->doubleValues()[3], 6.0);
    EXPECT_EQ(section->mSweepVariables[0].getNumberOfValues(), 4u);
    EXPECT_FALSE(section->checkMustClose());
    EXPECT_FALSE(v2->checkMustClose());
    EXPECT_TRUE(section->mFlagCurveHierarchyComputed);
    EXPECT_EQ(parser.mFirstReloadedDataSection, section);
    EXPECT_FALSE(record.mFlagMarked);
    EXPECT_TRUE(record.mFlagFilePresent);
    EXPECT_TRUE(record.mFlagReloaded);
}

// A file that holds none of its sections any more reloads as read: the record is
// unmarked and reloaded, its sections stay must-close and none is the first refilled.
TEST_F(CurvePlotParserReload, ReloadThatRefillsNothing)
{
    const std::string path = file("gone.csv");
    qv3::cFileDbSupport& record = open(path, {cFakeSection{"one"}});
    record.mFlagMarked = true;
    readers.script(cpp::reader_tabulated).sections.clear();
    EXPECT_EQ(parser.reload(data, record, path), returnCode::ok);
    EXPECT_FALSE(record.mFlagMarked);
    EXPECT_TRUE(record.mFlagReloaded);
    EXPECT_EQ(parser.mFirstReloadedDataSection, nullptr);
    ASSERT_EQ(sectionsOf(record).size(), 1u);
    EXPECT_TRUE(sectionsOf(record)[0]->checkMustClose());
}

// A failed reload removes the sections the reader began; the file's own sections stay
// marked must-close for their owner to close. An exception counts as a failure.
TEST_F(CurvePlotParserReload, FailedReloadRemovesWhatTheReaderAdded)
{
    const std::string path = file("a.csv");
    qv3::cFileDbSupport& record = open(path, {cFakeSection{"one"}});
    const unsigned records = data.getNumberOfDbSupports();
    const std::size_t opened = messages().size();
    for (const cFakeScript::eThrow throws :
         {cFakeScript::eThrow::nothing, cFakeScript::eThrow::runtimeError}) {
        cFakeScript& csv = readers.script(cpp::reader_tabulated);
        csv = cFakeScript();
        csv.sections = {cFakeSection{"one"}, cFakeSection{"two"}, cFakeSection{"three"}};
        csv.throws = throws;
        EXPECT_EQ(parser.reload(data, record, path), returnCode::failed);
        ASSERT_EQ(data.getNumberOfDataSections(), 1u);
        EXPECT_EQ(data.getNumberOfDbSupports(), records);
        EXPECT_EQ(parser.mFirstReloadedDataSection, nullptr);
        EXPECT_FALSE(record.mFlagReloaded);
    }
    const std::vector<std::string> logged = messages();
    EXPECT_THAT(std::vector<std::string>(logged.begin() + static_cast<std::ptrdiff_t>(opened),
                                         logged.end()),
                ElementsAre("E The csv file \"" + path + "\" could not be updated.",
                            "E Reading the file \"" + path +
                                "\" stopped on an unexpected error (scripted failure).",
                            "E The csv file \"" + path + "\" could not be updated."));
}

// Every marked record is reloaded in order; a kind without a reader gives 3 while the
// others are still reloaded, and unmarked records are not looked at.
TEST_F(CurvePlotParserReload, MarkedRecords)
{
    qv3::cFileDbSupport& first = open(file("first.csv"), {cFakeSection{"first"}});
    const std::string tdms = file("result.tdms");
    qv3::cFileDbSupport& noReader = data.findDbSupport(tdms, kinds::db_tdms);
    qv3::cFileDbSupport& unmarked = open(file("unmarked.csv"), {cFakeSection{"u"}});
    qv3::cFileDbSupport& last = open(file("last.csv"), {cFakeSection{"last"}});
    first.mFlagMarked = true;
    noReader.mFlagMarked = true;
    unmarked.mFlagMarked = false;
    last.mFlagMarked = true;

    std::vector<qv3::cFileDbSupport*> reloaded{&unmarked};
    EXPECT_EQ(parser.reloadMarkedFiles(data, reloaded), returnCode::failed);
    EXPECT_THAT(reloaded, ElementsAre(&first, &last));
    EXPECT_THAT(readers.calls.calls,
                ElementsAre("csv reload " + first.mPath, "csv reload " + last.mPath));
    EXPECT_TRUE(noReader.mFlagMarked);
    EXPECT_FALSE(unmarked.mFlagReloaded);

    // A partial read is the overall result when nothing failed.
    first.mFlagMarked = true;
    noReader.mFlagMarked = false;
    readers.script(cpp::reader_tabulated).result = returnCode::partly_parsed;
    EXPECT_EQ(parser.reloadMarkedFiles(data, reloaded), returnCode::partly_parsed);
    EXPECT_THAT(reloaded, ElementsAre(&first));
    EXPECT_EQ(parser.reloadMarkedFiles(data, reloaded), returnCode::ok);
    EXPECT_THAT(reloaded, IsEmpty());
}

// By path: the record of the path is reread (closed first) or renamed; an unknown path is
// opened like parse.
TEST_F(CurvePlotParserReload, ReloadFileByPath)
{
    const std::string path = file("a.csv");
    std::vector<qv3::cFileDbSupport*> reloaded;
    readers.script(cpp::reader_tabulated).result = returnCode::ok;
    EXPECT_EQ(parser.reloadFile(data, path, "", reloaded), returnCode::ok);
    EXPECT_THAT(readers.calls.calls, ElementsAre("csv parse " + path));
    EXPECT_THAT(reloaded, IsEmpty());
    qv3::cFileDbSupport* record = data.findDbSupportPtr(path);
    ASSERT_NE(record, nullptr);

    readers.calls.calls.clear();
    EXPECT_EQ(parser.reloadFile(data, folder.path() + "/./a.csv", path, reloaded), returnCode::ok);
    EXPECT_THAT(readers.calls.calls, ElementsAre("csv reload " + path));
    EXPECT_THAT(reloaded, ElementsAre(record));

    readers.calls.calls.clear();
    const std::string renamed = file("b.csv", "3 4\n");
    EXPECT_EQ(parser.reloadFile(data, path, renamed, reloaded), returnCode::ok);
    EXPECT_EQ(record->mPath, renamed);
    EXPECT_THAT(reloaded, ElementsAre(record));
    EXPECT_THAT(readers.calls.calls, ElementsAre("csv reload " + renamed));
    EXPECT_EQ(data.getNumberOfDbSupports(), 1u);

    // The three-argument form, on a record whose file has gone meanwhile.
    std::remove(renamed.c_str());
    EXPECT_EQ(parser.reloadFile(data, renamed, ""), returnCode::failed);
    EXPECT_FALSE(record->mFlagFilePresent);
    EXPECT_EQ(messages().back(), "E The file \"" + renamed + "\" does no longer exist.");
}

// With the option set, a ".dat" or ".sig" path reloads the record whose values lie in it.
TEST_F(CurvePlotParserReload, CompanionDataFiles)
{
    const std::string owner = file("sim.psfxl");
    const std::string values = file("sim.psfxl.dat");
    const std::string signals = file("sim.psfxl.sig");
    qv3::cFileDbSupport& record = data.findDbSupport(owner, kinds::db_psfxl_32);
    std::vector<qv3::cFileDbSupport*> reloaded;

    parser.setOption(137, 1.0);
    for (const std::string& companion : {values, signals}) {
        // Kind 32 has no reload reader of its own yet: 3 without a message, but the record
        // is the one reloaded.
        EXPECT_EQ(parser.reloadFile(data, companion, "", reloaded), returnCode::failed);
        EXPECT_THAT(reloaded, ElementsAre(&record));
    }
    EXPECT_THAT(readers.calls.calls, IsEmpty());
    EXPECT_EQ(data.getNumberOfDbSupports(), 1u);

    // A record of another kind is no owner; nor is one with the option cleared.
    record.initDbSupport(kinds::db_csv);
    EXPECT_EQ(parser.reloadFile(data, values, "", reloaded), returnCode::failed);
    EXPECT_THAT(reloaded, IsEmpty());
    record.initDbSupport(kinds::db_psf_binary);
    parser.setOption(137, 0.0);
    EXPECT_EQ(parser.reloadFile(data, signals, "", reloaded), returnCode::failed);
    EXPECT_THAT(reloaded, IsEmpty());
    // Both are then opened like parse: ".sig" names no reader, so the readers that know
    // their form by the header are asked first.
    EXPECT_THAT(readers.calls.calls,
                ElementsAre("dat parse " + values, "nutmeg parse " + values, "pwf parse " + values,
                            "html parse " + values, "csv parse " + values, "psf parse " + signals,
                            "wsf parse " + signals, "wsf parse " + signals,
                            "nutmeg parse " + signals, "pwf parse " + signals,
                            "html parse " + signals, "csv parse " + signals));
}

// ---- change flags after a monitored reload -------------------------------------------------------

class CurvePlotParserChanges : public CurvePlotParserReload
{
protected:
    void SetUp() override
    {
        CurvePlotParserReload::SetUp();
        parser.setFlagMonitorReloadChangesInSections(true);
    }
    // Opens a file with these sections and reloads it with those; the flags of the file's
    // sections afterwards, in container order, must-close ones left out.
    std::vector<std::string> reloadFlags(const std::vector<cFakeSection>& before,
                                         const std::vector<cFakeSection>& after)
    {
        const std::string path = file("changes.csv");
        qv3::cFileDbSupport& record = open(path, before);
        readers.script(cpp::reader_tabulated).sections = after;
        EXPECT_EQ(parser.reload(data, record, path), returnCode::ok);
        std::vector<std::string> result;
        for (const qv3::cCurvePlotDataSection* section : sectionsOf(record)) {
            if (!section->checkMustClose())
                result.push_back(section->mName + " " + flags(*section));
        }
        return result;
    }
};

TEST_F(CurvePlotParserChanges, SameContentLeavesAllClear)
{
    const std::vector<cFakeSection> same = {cFakeSection{"a"}, cFakeSection{"b"}};
    EXPECT_THAT(reloadFlags(same, same), ElementsAre("a 0000", "b 0000"));
}

TEST_F(CurvePlotParserChanges, ExtraSectionIsOnlyNew)
{
    EXPECT_THAT(reloadFlags({cFakeSection{"a"}, cFakeSection{"b"}},
                            {cFakeSection{"a"}, cFakeSection{"b"}, cFakeSection{"c"}}),
                ElementsAre("a 0000", "b 0000", "c 0100"));
}

TEST_F(CurvePlotParserChanges, CurveNotRefilledSetsRemoved)
{
    EXPECT_THAT(reloadFlags({cFakeSection{"a", {"v1", "v2"}}}, {cFakeSection{"a", {"v1"}}}),
                ElementsAre("a 0001"));
    const qv3::cCurvePlotDataSection& section = *data.getDataSectionFromIndex(0);
    EXPECT_TRUE(section.mVariables[1].checkMustClose());
}

TEST_F(CurvePlotParserChanges, NewCurveSetsAdded)
{
    EXPECT_THAT(reloadFlags({cFakeSection{"a", {"v1"}}}, {cFakeSection{"a", {"v1", "v2"}}}),
                ElementsAre("a 0010"));
}

TEST_F(CurvePlotParserChanges, ChangedRunParameterSetsNameChanged)
{
    cFakeSection before{"a"};
    before.parameters = {{"temp", 25.0}};
    cFakeSection after = before;
    after.parameters = {{"temp", 27.0}};
    EXPECT_THAT(reloadFlags({before}, {after}), ElementsAre("a 1000"));
}

TEST_F(CurvePlotParserChanges, ChangedAlterIndexSetsNameChanged)
{
    cFakeSection before{"a"};
    cFakeSection after = before;
    after.alterIndex = 2;
    EXPECT_THAT(reloadFlags({before}, {after}), ElementsAre("a 1000"));
}

// A middle section left unfilled stays must-close; the later ones are compared with the
// records of their predecessors.
TEST_F(CurvePlotParserChanges, UnfilledMiddleSectionShiftsComparison)
{
    cFakeSection a{"a"};
    cFakeSection c{"c", {"v1", "v2", "v3"}};
    a.reloadIndex = 0;
    c.reloadIndex = 2;
    EXPECT_THAT(
        reloadFlags({cFakeSection{"a"}, cFakeSection{"b"}, cFakeSection{"c", {"v1", "v2", "v3"}}},
                    {a, c}),
        ElementsAre("a 0000", "c 1010"));
}

// A section the file no longer holds stays must-close, and the one left is named anew: it
// no longer needs its section name to be told apart.
TEST_F(CurvePlotParserChanges, SectionGoneRenamesTheOthers)
{
    EXPECT_THAT(reloadFlags({cFakeSection{"a"}, cFakeSection{"b"}}, {cFakeSection{"a"}}),
                ElementsAre("a 1000"));
}

// Without monitoring the flags stay as the preparation for the reload set them.
TEST_F(CurvePlotParserChanges, UnmonitoredReloadKeepsPreparedFlags)
{
    parser.setFlagMonitorReloadChangesInSections(false);
    const std::vector<cFakeSection> same = {cFakeSection{"a"}};
    EXPECT_THAT(reloadFlags(same, same), ElementsAre("a 1011"));
}

}  // namespace

}  // namespace curve_plot_parser_reload_test
