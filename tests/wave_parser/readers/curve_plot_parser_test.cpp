// Reader front end: missing, empty and open files, the choice of a reader by type and
// extension with the fall-back order, the glue leaving the container as it was after a
// failed read, interrupts, pasted text and the built-in reader table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "base/core/logged_exception.h"
#include "../support/fake_curve_reader.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/readers/curve_plot_parser.h"

namespace curve_plot_parser_test
{

namespace
{

using qv3::returnCode;
using qvtest::cFakeScript;
using testing::ElementsAre;
using testing::IsEmpty;
namespace cpp = qv3::curvePlotParser;

class CurvePlotParser : public testing::Test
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
    std::vector<std::string> sectionNames() const
    {
        std::vector<std::string> names;
        for (const qv3::cCurvePlotDataSection& section : data.mDataSections)
            names.push_back(section.mName);
        return names;
    }
    std::vector<std::string> recordPaths() const
    {
        std::vector<std::string> paths;
        for (const qv3::cFileDbSupport& record : data.mDbSupports)
            paths.push_back(record.mPath);
        return paths;
    }

    qvtest::cTemporaryDirectory folder;
    qvtest::cInterruptibleLogger logger;
    qvtest::cFakeReaders readers;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParser parser;
};

// Missing and empty files are answered before any reader runs; an open file is not read
// again.
TEST_F(CurvePlotParser, MissingEmptyAndOpenFiles)
{
    const std::string missing = folder / "missing.csv";
    EXPECT_EQ(parser.parse(data, missing, cpp::parser_automatic), returnCode::file_not_found);
    const std::string empty = file("empty.csv", "");
    EXPECT_EQ(parser.parse(data, empty, cpp::parser_tabulated), returnCode::failed);
    EXPECT_THAT(readers.calls.calls, IsEmpty());
    EXPECT_THAT(messages(), ElementsAre("E The file \"" + missing + "\" does not exist.",
                                        "E The file \"" + empty + "\" is empty."));

    readers.script(cpp::reader_tabulated).result = returnCode::ok;
    const std::string table = file("table.csv");
    ASSERT_EQ(parser.parse(data, table, cpp::parser_automatic), returnCode::ok);
    const unsigned sections = data.getNumberOfDataSections();
    // The same file under another spelling of its path.
    EXPECT_EQ(parser.parse(data, folder.path() + "/./sub/../table.csv", cpp::parser_automatic),
              returnCode::ok);
    EXPECT_EQ(data.getNumberOfDataSections(), sections);
    EXPECT_EQ(readers.calls.calls.size(), 1u);
    EXPECT_EQ(messages().back(), "I The file \"" + table + "\" has already been opened.");
}

struct cChoiceCase
{
    const char* label;
    const char* fileName;
    int type;
    // The reader kinds that accept the file and with which result; all others answer 3.
    std::vector<std::pair<cpp::reader_kind, returnCode>> answers;
    std::vector<std::string> expectedReaders;
    returnCode expected;
    // The last message, "" for none.
    std::string lastMessage;
};

void PrintTo(const cChoiceCase& c, std::ostream* out)
{
    *out << c.label;
}

class CurvePlotParserChoice : public CurvePlotParser,
                              public testing::WithParamInterface<cChoiceCase>
{};

// Which readers run in which order, and the word the result is reported in. "{}" in a
// message stands for the file's full path.
TEST_P(CurvePlotParserChoice, RunsReadersInOrder)
{
    const cChoiceCase& c = GetParam();
    for (const auto& [kind, result] : c.answers)
        readers.script(kind).result = result;
    const std::string path = file(c.fileName);
    // The viewer sets it for the data plug-ins.
    parser.mFlagGenerateSweepVariable = true;
    EXPECT_EQ(parser.parse(data, path, static_cast<cpp::parser_type>(c.type)), c.expected);
    std::vector<std::string> expectedCalls;
    for (const std::string& reader : c.expectedReaders)
        expectedCalls.push_back(reader + " parse " + path);
    EXPECT_EQ(readers.calls.calls, expectedCalls);
    std::string last = c.lastMessage;
    if (const std::size_t at = last.find("{}"); at != std::string::npos)
        last.replace(at, 2, path);
    const std::vector<std::string> logged = messages();
    if (last.empty())
        EXPECT_THAT(logged, IsEmpty());
    else
        EXPECT_EQ(logged.empty() ? std::string() : logged.back(), last);
    // The built-in readers never see the option set that only plug-ins may see.
    for (bool seen : readers.calls.generateSweepVariableSeen)
        EXPECT_FALSE(seen);
}

const returnCode ok = returnCode::ok;
const returnCode partly = returnCode::partly_parsed;
const returnCode recognized = returnCode::file_format_recognized;
const returnCode interrupted = returnCode::action_interrupted;
const returnCode failed = returnCode::failed;

INSTANTIATE_TEST_SUITE_P(
    Table, CurvePlotParserChoice,
    testing::Values(cChoiceCase{"CsvRead",
                                "a.csv",
                                0,
                                {{cpp::reader_tabulated, ok}},
                                {"csv"},
                                ok,
                                "I The csv file \"{}\" was parsed succesfully."},
                    cChoiceCase{"CsvRejectedNeverTwice",
                                "a.csv",
                                0,
                                {},
                                {"csv", "nutmeg", "pwf", "html"},
                                failed,
                                "E Failed to parse the file \"{}\"."},
                    cChoiceCase{"CsvRejectedHtmlReads",
                                "a.csv",
                                0,
                                {{cpp::reader_html, ok}},
                                {"csv", "nutmeg", "pwf", "html"},
                                ok,
                                "I The html file \"{}\" was parsed succesfully."},
                    cChoiceCase{"DatTriesTecPlotFirst",
                                "a.dat",
                                0,
                                {},
                                {"dat", "nutmeg", "pwf", "html", "csv"},
                                failed,
                                "E Failed to parse the file \"{}\"."},
                    cChoiceCase{"DatRead",
                                "a.DAT",
                                0,
                                {{cpp::reader_tecplot_ascii, ok}},
                                {"dat"},
                                ok,
                                "I The dat file \"{}\" was parsed succesfully."},
                    cChoiceCase{"TecPlotByType",
                                "a.csv",
                                18,
                                {},
                                {"dat", "nutmeg", "pwf", "html", "csv"},
                                failed,
                                "E Failed to parse the file \"{}\"."},
                    // The data files of a PSF log written as "psf" (type 1).
                    cChoiceCase{"PsfByType",
                                "tran.tran",
                                1,
                                {{cpp::reader_psf_ascii, ok}},
                                {"psf"},
                                ok,
                                "I The psf file \"{}\" was parsed succesfully."},
                    cChoiceCase{"PsfRejectedFallsBack",
                                "a.csv",
                                1,
                                {{cpp::reader_tabulated, ok}},
                                {"psf", "nutmeg", "pwf", "html", "csv"},
                                ok,
                                "I The csv file \"{}\" was parsed succesfully."},
                    cChoiceCase{"PsfRecognizedEndsChoice",
                                "a.psf",
                                1,
                                {{cpp::reader_psf_ascii, recognized}},
                                {"psf"},
                                failed,
                                "E Failed to parse the psf file \"{}\"."},
                    cChoiceCase{"RawIsNutmeg",
                                "a.raw",
                                0,
                                {{cpp::reader_tabulated, partly}},
                                {"nutmeg", "pwf", "html", "csv"},
                                partly,
                                "H The csv file \"{}\" was parsed only partially ."},
                    cChoiceCase{"Spi3",
                                "a.spi3",
                                0,
                                {{cpp::reader_nutmeg, ok}},
                                {"nutmeg"},
                                ok,
                                "I The nutmeg file \"{}\" was parsed succesfully."},
                    cChoiceCase{"Spi3Asc",
                                "a.spi3asc",
                                0,
                                {{cpp::reader_nutmeg, ok}},
                                {"nutmeg"},
                                ok,
                                "I The nutmeg file \"{}\" was parsed succesfully."},
                    cChoiceCase{"UpperCasePwf",
                                "a.PWF",
                                0,
                                {{cpp::reader_pwf, ok}},
                                {"pwf"},
                                ok,
                                "I The pwf file \"{}\" was parsed succesfully."},
                    cChoiceCase{"Tab",
                                "a.tab",
                                0,
                                {{cpp::reader_tabulated, ok}},
                                {"csv"},
                                ok,
                                "I The csv file \"{}\" was parsed succesfully."},
                    cChoiceCase{"Prn",
                                "a.prn",
                                0,
                                {{cpp::reader_tabulated, ok}},
                                {"csv"},
                                ok,
                                "I The csv file \"{}\" was parsed succesfully."},
                    cChoiceCase{"Res",
                                "a.res",
                                0,
                                {{cpp::reader_tabulated, ok}},
                                {"csv"},
                                ok,
                                "I The csv file \"{}\" was parsed succesfully."},
                    cChoiceCase{"Html",
                                "a.html",
                                0,
                                {{cpp::reader_html, ok}},
                                {"html"},
                                ok,
                                "I The html file \"{}\" was parsed succesfully."},
                    // Not an extension of the table: ".htm" is asked for its form, then goes
                    // to the fall-back order.
                    cChoiceCase{"UnknownExtensionFallsBack",
                                "a.htm",
                                0,
                                {{cpp::reader_pwf, ok}},
                                {"psf", "wsf", "wsf", "nutmeg", "pwf"},
                                ok,
                                "I The pwf file \"{}\" was parsed succesfully."},
                    cChoiceCase{"NoExtension",
                                "table",
                                0,
                                {{cpp::reader_tabulated, ok}},
                                {"psf", "wsf", "wsf", "nutmeg", "pwf", "html", "csv"},
                                ok,
                                "I The csv file \"{}\" was parsed succesfully."},
                    // Files of a form no extension names: the PSF ASCII, WSF text and WSF
                    // binary readers in turn take one of theirs, read or not, and end the
                    // choice; a result of theirs that is neither leaves it to the fall-back
                    // order, and an explicit type never asks them.
                    cChoiceCase{"PsfByItsForm",
                                "logFile",
                                0,
                                {{cpp::reader_psf_ascii, ok}},
                                {"psf"},
                                ok,
                                "I The psf file \"{}\" was parsed succesfully."},
                    cChoiceCase{"WsfTextByItsForm",
                                "a.wsf",
                                0,
                                {{cpp::reader_wsf_ascii, partly}},
                                {"psf", "wsf"},
                                partly,
                                "H The wsf file \"{}\" was parsed only partially ."},
                    cChoiceCase{"WsfBinaryByItsForm",
                                "a.bin",
                                0,
                                {{cpp::reader_wsf_binary, ok}},
                                {"psf", "wsf", "wsf"},
                                ok,
                                "I The wsf file \"{}\" was parsed succesfully."},
                    cChoiceCase{"FormRecognizedEndsChoice",
                                "a.wsf",
                                0,
                                {{cpp::reader_wsf_ascii, recognized}, {cpp::reader_tabulated, ok}},
                                {"psf", "wsf"},
                                failed,
                                "E Failed to parse the wsf file \"{}\"."},
                    cChoiceCase{"FormInterruptedEndsChoice",
                                "a.tran",
                                0,
                                {{cpp::reader_psf_ascii, interrupted}},
                                {"psf"},
                                interrupted,
                                "E File parsing was interrupted while parsing \"{}\"."},
                    cChoiceCase{
                        "OtherFailureOfFormReaderGoesOn",
                        "a.sweep",
                        0,
                        {{cpp::reader_psf_ascii, returnCode::parser_error}, {cpp::reader_html, ok}},
                        {"psf", "wsf", "wsf", "nutmeg", "pwf", "html"},
                        ok,
                        "I The html file \"{}\" was parsed succesfully."},
                    cChoiceCase{"TypeBeforeExtension",
                                "a.csv",
                                13,
                                {},
                                {"pwf", "nutmeg", "html", "csv"},
                                failed,
                                "E Failed to parse the file \"{}\"."},
                    cChoiceCase{"TypeNutmeg",
                                "a.csv",
                                3,
                                {{cpp::reader_nutmeg, ok}},
                                {"nutmeg"},
                                ok,
                                "I The nutmeg file \"{}\" was parsed succesfully."},
                    cChoiceCase{"TypeTabulated",
                                "a.raw",
                                4,
                                {{cpp::reader_tabulated, ok}},
                                {"csv"},
                                ok,
                                "I The csv file \"{}\" was parsed succesfully."},
                    cChoiceCase{"TypeHtml",
                                "a.raw",
                                5,
                                {{cpp::reader_html, ok}},
                                {"html"},
                                ok,
                                "I The html file \"{}\" was parsed succesfully."},
                    cChoiceCase{"OtherTypeFallsBack",
                                "a.csv",
                                7,
                                {},
                                {"nutmeg", "pwf", "html", "csv"},
                                failed,
                                "E Failed to parse the file \"{}\"."},
                    // A reader that knows its format but cannot read the file ends the choice.
                    cChoiceCase{"RecognizedStopsAsFailed",
                                "a.csv",
                                0,
                                {{cpp::reader_tabulated, recognized}},
                                {"csv"},
                                failed,
                                "E Failed to parse the csv file \"{}\"."},
                    cChoiceCase{"RecognizedInFallBack",
                                "a.csv",
                                0,
                                {{cpp::reader_pwf, recognized}},
                                {"csv", "nutmeg", "pwf"},
                                failed,
                                "E Failed to parse the pwf file \"{}\"."},
                    cChoiceCase{"InterruptedStops",
                                "a.xyz",
                                0,
                                {{cpp::reader_nutmeg, interrupted}},
                                {"psf", "wsf", "wsf", "nutmeg"},
                                interrupted,
                                "E File parsing was interrupted while parsing \"{}\"."},
                    // Results that are neither read nor a stop let the next reader try.
                    cChoiceCase{"OtherFailuresGoOn",
                                "a.csv",
                                0,
                                {{cpp::reader_tabulated, returnCode::parser_error},
                                 {cpp::reader_nutmeg, returnCode::bad_file_format}},
                                {"csv", "nutmeg", "pwf", "html"},
                                failed,
                                "E Failed to parse the file \"{}\"."}),
    [](const testing::TestParamInfo<cChoiceCase>& info) { return info.param.label; });

// A reader that says it was interrupted while failing ends the choice with 26.
TEST_F(CurvePlotParser, InterruptedReaderEndsChoice)
{
    readers.script(cpp::reader_tabulated).interrupted = true;
    const std::string path = file("a.csv");
    EXPECT_EQ(parser.parse(data, path, cpp::parser_automatic), returnCode::action_interrupted);
    EXPECT_THAT(readers.calls.calls, ElementsAre("csv parse " + path));
    EXPECT_THAT(messages(),
                ElementsAre("E File parsing was interrupted while parsing \"" + path + "\"."));
    EXPECT_EQ(data.getNumberOfDataSections(), 0u);
}

// An interrupt request pending before a reader starts stops the choice before it runs.
TEST_F(CurvePlotParser, PendingInterruptRunsNoReader)
{
    logger.interrupt = true;
    const std::string path = file("a.csv");
    EXPECT_EQ(parser.parse(data, path, cpp::parser_automatic), returnCode::action_interrupted);
    EXPECT_THAT(readers.calls.calls, IsEmpty());
    EXPECT_THAT(messages(),
                ElementsAre("E File parsing was interrupted while parsing \"" + path + "\"."));
}

// A reader that fails, stops on an exception or runs out of memory after adding sections
// and records leaves the container as it was; the next reader starts from that state.
TEST_F(CurvePlotParser, FailedReadLeavesContainerAsItWas)
{
    readers.script(cpp::reader_tabulated).result = returnCode::ok;
    const std::string before = file("before.csv");
    ASSERT_EQ(parser.parse(data, before, cpp::parser_automatic), returnCode::ok);
    const std::vector<std::string> sections = sectionNames();
    const std::vector<std::string> records = recordPaths();

    for (const cFakeScript::eThrow throws :
         {cFakeScript::eThrow::nothing, cFakeScript::eThrow::runtimeError,
          cFakeScript::eThrow::badAlloc, cFakeScript::eThrow::integer}) {
        SCOPED_TRACE(static_cast<int>(throws));
        readers.calls.calls.clear();
        cFakeScript& csv = readers.script(cpp::reader_tabulated);
        csv = cFakeScript();
        csv.sections = {qvtest::cFakeSection{"a"}, qvtest::cFakeSection{"b"}};
        csv.throws = throws;
        // A result section would be inserted at the front, before the existing one.
        cFakeScript& nutmeg = readers.script(cpp::reader_nutmeg);
        nutmeg = cFakeScript();
        nutmeg.kind = qv3::fileDbSupport::db_tool_box_results;
        const std::string path = file("next.csv");
        EXPECT_EQ(parser.parse(data, path, cpp::parser_automatic), returnCode::failed);
        EXPECT_EQ(readers.calls.calls.size(), 4u);
        EXPECT_EQ(sectionNames(), sections);
        EXPECT_EQ(recordPaths(), records);
    }
    EXPECT_THAT(messages(),
                testing::Contains("E Reading the file \"" + folder / "next.csv" +
                                  "\" stopped on an unexpected error (scripted failure)."));
}

// A read keeps its sections: their hierarchy is built, they are named uniquely and the
// newest becomes the first new section.
TEST_F(CurvePlotParser, ReadSectionsAreNamedAndNewestIsFirst)
{
    cFakeScript& csv = readers.script(cpp::reader_tabulated);
    csv.result = returnCode::ok;
    csv.sections = {qvtest::cFakeSection{"run"}, qvtest::cFakeSection{"run"}};
    ASSERT_EQ(parser.parse(data, file("a.csv"), cpp::parser_automatic), returnCode::ok);
    ASSERT_EQ(data.getNumberOfDataSections(), 2u);
    const qv3::cCurvePlotDataSection& first = *data.getDataSectionFromIndex(0);
    const qv3::cCurvePlotDataSection& second = *data.getDataSectionFromIndex(1);
    EXPECT_EQ(parser.mFirstReloadedDataSection, &second);
    EXPECT_NE(first.completeName(false), second.completeName(false));
    EXPECT_TRUE(first.mFlagCurveHierarchyComputed);
    EXPECT_TRUE(second.mFlagCurveHierarchyComputed);
    EXPECT_EQ(data.getNumberOfDbSupports(), 1u);
    EXPECT_EQ(data.dbFile(0).mDbType, qv3::fileDbSupport::db_csv);

    // Without the option no hierarchy is built.
    parser.mFlagGenerateInstanceHierarchy = false;
    ASSERT_EQ(parser.parse(data, file("b.csv"), cpp::parser_automatic), returnCode::ok);
    EXPECT_FALSE(data.getDataSectionFromIndex(3)->mFlagCurveHierarchyComputed);
    EXPECT_EQ(parser.mFirstReloadedDataSection, data.getDataSectionFromIndex(3));
}

// Pasted text: HTML first, the tabulated reader when HTML does not know it; a recognised
// but unreadable HTML table stops with its own message.
TEST_F(CurvePlotParser, ParseString)
{
    EXPECT_EQ(parser.parseString(data, ""), returnCode::failed);
    EXPECT_THAT(readers.calls.calls, IsEmpty());

    readers.script(cpp::reader_tabulated).result = returnCode::partly_parsed;
    EXPECT_EQ(parser.parseString(data, "1;2"), returnCode::partly_parsed);
    EXPECT_THAT(readers.calls.calls, ElementsAre("html text 1;2", "csv text 1;2"));
    ASSERT_EQ(data.getNumberOfDataSections(), 1u);
    EXPECT_EQ(parser.mFirstReloadedDataSection, data.getDataSectionFromIndex(0));
    EXPECT_EQ(parser.mListOfDataSections.size(), 1u);

    readers.calls.calls.clear();
    readers.script(cpp::reader_html).result = returnCode::file_format_recognized;
    EXPECT_EQ(parser.parseString(data, "<table>"), returnCode::failed);
    EXPECT_THAT(readers.calls.calls, ElementsAre("html text <table>"));
    EXPECT_EQ(messages().back(), "E Failed to read imported data.");
    EXPECT_EQ(data.getNumberOfDataSections(), 1u);

    readers.calls.calls.clear();
    readers.script(cpp::reader_html).result = returnCode::ok;
    readers.script(cpp::reader_html).kind = qv3::fileDbSupport::db_tool_box_results;
    EXPECT_EQ(parser.parseString(data, "<table>"), returnCode::ok);
    EXPECT_THAT(readers.calls.calls, ElementsAre("html text <table>"));
    // The result section goes to the front; it is still the newest.
    ASSERT_EQ(data.getNumberOfDataSections(), 2u);
    EXPECT_EQ(parser.mFirstReloadedDataSection, data.getDataSectionFromIndex(0));
    // The list holds only the sections of this read.
    EXPECT_EQ(parser.mListOfDataSections,
              std::vector<qv3::cCurvePlotDataSection*>{data.getDataSectionFromIndex(0)});
}

// A failed text read removes what it added, whatever way it failed; the tabulated
// reader's failure is returned without a message.
TEST_F(CurvePlotParser, FailedParseStringLeavesContainerAsItWas)
{
    readers.script(cpp::reader_tabulated).result = returnCode::ok;
    ASSERT_EQ(parser.parseString(data, "1"), returnCode::ok);
    const std::vector<std::string> sections = sectionNames();
    const std::size_t records = data.getNumberOfDbSupports();
    const std::size_t logged = messages().size();
    for (const cFakeScript::eThrow throws :
         {cFakeScript::eThrow::nothing, cFakeScript::eThrow::badAlloc}) {
        readers.script(cpp::reader_tabulated) = cFakeScript();
        readers.script(cpp::reader_tabulated).result = returnCode::parser_error;
        readers.script(cpp::reader_tabulated).throws = throws;
        readers.script(cpp::reader_html).sections = {qvtest::cFakeSection{"h1"}};
        const returnCode expected =
            throws == cFakeScript::eThrow::nothing ? returnCode::parser_error : returnCode::failed;
        EXPECT_EQ(parser.parseString(data, "x"), expected);
        EXPECT_EQ(sectionNames(), sections);
        EXPECT_EQ(data.getNumberOfDbSupports(), records);
    }
    // Only the exception was reported.
    EXPECT_EQ(messages().size(), logged + 1);
}

// The constructor that reads a file throws when the read is not complete.
TEST_F(CurvePlotParser, ReadingConstructorThrowsUnlessRead)
{
    static std::vector<std::string> texts;
    texts.clear();
    qv3::cLoggedException::setNoclMessageObserver(
        [](const std::string& message, const std::string&) { texts.push_back(message); });
    const std::string path = file("a.csv", "no table here\n");
    EXPECT_THROW(qv3::cCurvePlotParser(data, path), qv3::cLoggedException);
    qv3::cLoggedException::setNoclMessageObserver(nullptr);
    EXPECT_THAT(texts, ElementsAre("EXCEPTION : cCurvePlotParser::cCurvePlotParser"));
    EXPECT_EQ(parser.parseExpression(data, "v(1)"), returnCode::failed);
}

// A reader class run through its table entry: constructed for each call, and one that
// cannot be constructed answers 3 with a message.
struct cCountingReader : qv3::cCurveParserIntermediate
{
    cCountingReader(qv3::cCurvePlotDataFile& file, qv3::cCurvePlotParserOptions& options)
        : cCurveParserIntermediate(file, options)
    {
        ++constructed;
    }
    qv3::returnCode parseFile(const std::string& path)
    {
        createNewDataSection("counted", path, qv3::fileDbSupport::db_csv);
        return qv3::returnCode::ok;
    }
    qv3::returnCode parseString(const std::string&) { return qv3::returnCode::parser_error; }
    qv3::returnCode reloadFile(const std::string&,
                               const std::vector<qv3::cCurvePlotDataSection*>& sections)
    {
        mDataSectionsToReload = sections;
        findExistingDataSection(0);
        return qv3::returnCode::ok;
    }
    static inline int constructed = 0;
};

struct cUnconstructibleReader : qv3::cCurveParserIntermediate
{
    cUnconstructibleReader(qv3::cCurvePlotDataFile& file, qv3::cCurvePlotParserOptions& options)
        : cCurveParserIntermediate(file, options)
    {
        throw std::bad_alloc();
    }
    qv3::returnCode parseFile(const std::string&) { return qv3::returnCode::ok; }
    qv3::returnCode parseString(const std::string&) { return qv3::returnCode::ok; }
    qv3::returnCode reloadFile(const std::string&, const std::vector<qv3::cCurvePlotDataSection*>&)
    {
        return qv3::returnCode::ok;
    }
};

TEST_F(CurvePlotParser, ReaderEntriesConstructTheirReader)
{
    cpp::cReaderTable table = cpp::builtInReaders();
    table[cpp::reader_tabulated] = cpp::readerEntry<cCountingReader>("csv", true);
    table[cpp::reader_html] = cpp::readerEntry<cUnconstructibleReader>("html", true);
    parser.setReaders(&table);
    cCountingReader::constructed = 0;

    const std::string path = file("a.csv");
    EXPECT_EQ(parser.parse(data, path, cpp::parser_automatic), returnCode::ok);
    EXPECT_EQ(parser.parseString(data, "1 2"), returnCode::parser_error);
    EXPECT_EQ(parser.reloadFile(data, path, ""), returnCode::ok);
    EXPECT_EQ(cCountingReader::constructed, 3);
    EXPECT_EQ(data.getNumberOfDataSections(), 1u);
    EXPECT_EQ(data.dbFile(0).mFlagReloaded, true);
    EXPECT_THAT(messages(), testing::Contains(testing::StartsWith(
                                "E Reading the imported data stopped on an unexpected error")));
    EXPECT_FALSE(cpp::readerEntry<cCountingReader>("dat", false).parseString);
}

// The built-in readers over text that no reader takes: 3 with the front end's words
// around it, nothing left in the container.
TEST_F(CurvePlotParser, BuiltInReadersFailOnTextWithoutTable)
{
    parser.setReaders(nullptr);
    const std::string path = file("a.csv", "no table here\n");
    EXPECT_EQ(parser.parse(data, path, cpp::parser_automatic), returnCode::failed);
    EXPECT_THAT(messages(), ElementsAre("E Failed to parse the file \"" + path + "\"."));
    EXPECT_EQ(parser.parseString(data, "words only"), returnCode::failed);
    const cpp::cReaderTable& builtIn = cpp::builtInReaders();
    std::vector<std::string> names;
    for (const cpp::cReaderEntry& entry : builtIn)
        names.push_back(entry.shortName);
    EXPECT_THAT(names, ElementsAre("nutmeg", "pwf", "html", "csv", "dat", "psf", "wsf", "wsf"));
    EXPECT_EQ(data.getNumberOfDataSections(), 0u);
    EXPECT_EQ(data.getNumberOfDbSupports(), 0u);
}

TEST(CurvePlotParserTypes, NamesAndReloadReaders)
{
    EXPECT_EQ(cpp::parserTypeToString(cpp::parser_automatic), "automatic");
    EXPECT_EQ(cpp::parserTypeToString(cpp::parser_psf_ascii), "psf");
    EXPECT_EQ(cpp::parserTypeToString(cpp::parser_nutmeg), "nutmeg");
    EXPECT_EQ(cpp::parserTypeToString(cpp::parser_tabulated), "csv");
    EXPECT_EQ(cpp::parserTypeToString(cpp::parser_html), "html");
    EXPECT_EQ(cpp::parserTypeToString(cpp::parser_pwf), "pwf");
    EXPECT_EQ(cpp::parserTypeToString(cpp::parser_tecplot_ascii), "dat");
    EXPECT_EQ(cpp::parserTypeToString(7), "");

    const std::pair<unsigned, int> kinds[] = {{3, -1},
                                              {4, cpp::reader_nutmeg},
                                              {9, cpp::reader_nutmeg},
                                              {10, -1},
                                              {18, cpp::reader_tabulated},
                                              {24, -1},
                                              {26, cpp::reader_wsf_ascii},
                                              {27, cpp::reader_wsf_binary},
                                              {28, -1},
                                              {29, cpp::reader_psf_ascii},
                                              {44, cpp::reader_pwf},
                                              {47, cpp::reader_html},
                                              {48, -1},
                                              {72, -1}};
    for (const auto& [kind, expected] : kinds) {
        cpp::reader_kind reader = cpp::reader_tecplot_ascii;
        const bool found = cpp::reloadReaderOfFileKind(kind, reader);
        EXPECT_EQ(found ? static_cast<int>(reader) : -1, expected) << kind;
    }
}

}  // namespace

}  // namespace curve_plot_parser_test
