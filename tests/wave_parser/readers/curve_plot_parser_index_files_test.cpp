// Index files of the reader front end: a Cadence PSF log file whose child instance comes
// before its parent (links, step parameters, reader choice, reload after a data file
// changed), WSF index files in text and binary form listing further files, the option that
// turns referenced files off, and the simulator extension helpers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/fake_curve_reader.h"
#include "support/temporary_directory.h"
#include "../support/tabulated_reader_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/readers/curve_plot_file_reference.h"
#include "wave_parser/readers/curve_plot_parser.h"
#include "wave_parser/readers/psf_ascii/curve_plot_parser_psf_ascii.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "../support/wsf_binary_writer.h"

namespace curve_plot_parser_index_files_test
{

namespace
{

using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotParser;
using qv3::returnCode;
using testing::ElementsAre;
using testing::HasSubstr;
namespace codes = qv3::curvePlotProperties;
namespace kinds = qv3::fileDbSupport;

std::string fixture(const std::string& folder, const std::string& name)
{
    std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/" + folder + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class IndexFiles : public testing::Test
{
protected:
    void SetUp() override { parser.setLoggerCallBack(&logger); }

    std::string copy(const std::string& folderName, const std::string& name)
    {
        return folder.writeFile(name, fixture(folderName, name));
    }
    std::string copyLog()
    {
        copy("psf_log", "sweep1-001_tran.tran");
        copy("psf_log", "sweep1.sweep");
        return copy("psf_log", "logFile");
    }
    cCurvePlotDataSection* firstSectionOf(const std::string& name)
    {
        for (cCurvePlotDataSection& section : data.mDataSections) {
            if (section.mDbSupport != nullptr &&
                section.mDbSupport->mPath == folder.path() + "/" + name)
                return &section;
        }
        return nullptr;
    }
    std::vector<std::string> stepParameters(const cCurvePlotDataSection& section)
    {
        std::vector<codes::cProperty> parameters;
        section.computeListOfStepParameters(parameters);
        std::vector<std::string> out;
        for (const codes::cProperty& p : parameters)
            out.push_back(p.mName + "=" + qvtest::numberText(p.mReal));
        return out;
    }
    long long parentSectionId(const cCurvePlotDataSection& section)
    {
        const codes::cProperty* p =
            section.mProperties.findProperty(codes::property_parent_section_id);
        return p == nullptr ? -1 : p->mInteger;
    }
    std::vector<std::string> messages() const { return qvtest::loggedMessages(logger); }
    // A binary WSF index file listing these files.
    static std::string binaryIndex(const std::vector<std::string>& names)
    {
        qvtest::cWsfBinaryWriter w;
        w.header().none().byte(2).text("n").word(13).word(32);
        w.text("files").word(16).word(1).word(1).word(10).none();
        w.byte(3).text("n").byte(1).word(20).int32(1).int32(2).none();
        w.byte(4).text("File").compact(2).none().byte(5);
        for (std::size_t i = 0; i < names.size(); ++i)
            w.compact(1).int32(static_cast<std::int32_t>(i + 1)).compact(2).text(names[i]);
        return w.compact(0).bytes;
    }

    qvtest::cTemporaryDirectory folder;
    qvtest::cInterruptibleLogger logger;
    qv3::cCurvePlotDataFile data;
    cCurvePlotParser parser;
};

// The child instance is listed before its parent: the parent is linked first, so the child
// gets the parent's section identifier and, as a leaf of the sweep tree, its own and the
// parent's numbers as step parameters. An instance without data file is no reference.
TEST_F(IndexFiles, CadenceLogChildBeforeParent)
{
    const std::string log = copyLog();
    ASSERT_EQ(parser.parseCadenceLogFile(data, log), returnCode::ok);
    ASSERT_EQ(data.getNumberOfDataSections(), 3u);
    EXPECT_EQ(data.findDbSupport(log).mDbType, kinds::db_psf_log_file);
    cCurvePlotDataSection* child = firstSectionOf("sweep1-001_tran.tran");
    cCurvePlotDataSection* parent = firstSectionOf("sweep1.sweep");
    ASSERT_NE(child, nullptr);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(child->mDbSupport->mDbType, kinds::db_psf_ascii);
    EXPECT_EQ(parentSectionId(*child), parent->mSectionId);
    EXPECT_EQ(parentSectionId(*parent), -1);
    EXPECT_THAT(stepParameters(*child), ElementsAre("vdd=1.8", "temp=27"));
    EXPECT_THAT(stepParameters(*parent), ElementsAre("temp=27"));
    EXPECT_EQ(qvtest::describeSection(*child),
              "run 0 | vdd=1.8 | temp=27 | time:18[0,1e-09] | out:18[0.5,1.5]");
    EXPECT_THAT(messages(), ElementsAre("I The psf file \"" + folder.path() +
                                            "/sweep1-001_tran.tran\" was parsed succesfully.",
                                        "I The psf file \"" + folder.path() +
                                            "/sweep1.sweep\" was parsed succesfully."));
}

// The references of a log: one per instance with a data file, the data file beside the
// log, the reader choice 1 for "psf" in any letter case, the instance's properties.
TEST_F(IndexFiles, CadenceLogReferences)
{
    std::string log =
        "HEADER \"PSFversion\" \"1.00\" TYPE \"analysisInst\" STRUCT( \"dataFile\" "
        "STRING * \"format\" STRING * \"parent\" STRING * ) PROP( \"key\" \"x\" ) VALUE\n";
    const std::pair<const char*, std::int32_t> formats[] = {
        {"psf", 1}, {"PSF", 1}, {"pSf", 1}, {"psfbin", 0}, {"", 0}, {"psfxl", 0}};
    for (unsigned i = 0; i < std::size(formats); ++i)
        log += "\"i" + std::to_string(i) + "\" \"analysisInst\" ( \"sub/f" + std::to_string(i) +
               "\" \"" + formats[i].first + "\" \"p\" ) PROP( \"n\" 2 )\n";
    log += "\"empty\" \"analysisInst\" ( \"\" \"psf\" \"\" )\nEND\n";
    const std::string path = folder.writeFile("log", log);
    ASSERT_EQ(parser.parseFileWith<qv3::cCurvePlotParserPsfAscii>(data, path), returnCode::ok);
    std::vector<cCurvePlotDataSection*> sections{&data.mDataSections.front()};
    std::vector<qv3::cCurvePlotFileReference> references;
    cCurvePlotParser::getListOfFilesDefinedInCadenceLogFile(sections, references);
    ASSERT_EQ(references.size(), std::size(formats));
    for (unsigned i = 0; i < std::size(formats); ++i) {
        SCOPED_TRACE(formats[i].first);
        EXPECT_EQ(references[i].mName, "i" + std::to_string(i));
        EXPECT_EQ(references[i].mDataFile, folder.path() + "/sub/f" + std::to_string(i));
        EXPECT_EQ(references[i].mParent, "p");
        EXPECT_EQ(references[i].mParserType, formats[i].second);
        EXPECT_EQ(references[i].mProperties.getNbOfProperties(), 1u);
        EXPECT_EQ(references[i].mSection, nullptr);
    }
}

// Only the log is read when no instance names a data file, or when the option is off; a
// data file that cannot be read makes the result 15 and the others stay.
TEST_F(IndexFiles, CadenceLogWithoutReadingDataFiles)
{
    std::string log = fixture("psf_log", "logFile");
    for (const char* name : {"\"sweep1-001_tran.tran\"", "\"sweep1.sweep\""})
        log.replace(log.find(name), std::string(name).size(), "\"\"");
    ASSERT_EQ(parser.parseCadenceLogFile(data, folder.writeFile("empty.log", log)), returnCode::ok);
    EXPECT_EQ(data.getNumberOfDataSections(), 1u);

    parser.mFlagParseReferencedFiles = false;
    const std::string path = copyLog();
    ASSERT_EQ(parser.parseCadenceLogFile(data, path), returnCode::ok);
    EXPECT_EQ(data.getNumberOfDataSections(), 2u);
    EXPECT_EQ(data.findDbSupport(path).mDbType, kinds::db_psf_log_file);

    parser.mFlagParseReferencedFiles = true;
    folder.writeFile("other.log", fixture("psf_log", "logFile"));
    std::remove((folder.path() + "/sweep1.sweep").c_str());
    EXPECT_EQ(parser.parseCadenceLogFile(data, folder.path() + "/other.log"),
              returnCode::partly_parsed);
    cCurvePlotDataSection* child = firstSectionOf("sweep1-001_tran.tran");
    ASSERT_NE(child, nullptr);
    // The parent's file gave no section to link to; its properties still apply.
    EXPECT_EQ(parentSectionId(*child), -1);
    EXPECT_THAT(stepParameters(*child), ElementsAre("vdd=1.8", "temp=27"));

    // A log the PSF reader does not know ends the operation with its result.
    EXPECT_EQ(parser.parseCadenceLogFile(data, folder.writeFile("bad.log", "not psf")),
              returnCode::failed);
}

// Reloading the log after a data file changed refills the same sections and links them
// again, once.
TEST_F(IndexFiles, CadenceLogReload)
{
    const std::string log = copyLog();
    ASSERT_EQ(parser.parseCadenceLogFile(data, log), returnCode::ok);
    cCurvePlotDataSection* child = firstSectionOf("sweep1-001_tran.tran");
    cCurvePlotDataSection* parent = firstSectionOf("sweep1.sweep");
    std::string changed = fixture("psf_log", "sweep1-001_tran.tran");
    changed.replace(changed.find("END"), 3, "\"time\" 2e-09\n\"out\" 2.5\nEND");
    folder.writeFile("sweep1-001_tran.tran", changed);

    ASSERT_EQ(parser.reloadCadenceLogFile(data, data.findDbSupport(log)), returnCode::ok);
    ASSERT_EQ(data.getNumberOfDataSections(), 3u);
    EXPECT_EQ(firstSectionOf("sweep1-001_tran.tran"), child);
    EXPECT_EQ(qvtest::describeSection(*child),
              "run 0 | vdd=1.8 | temp=27 | time:18[0,1e-09,2e-09] | out:18[0.5,1.5,2.5]");
    EXPECT_EQ(parentSectionId(*child), parent->mSectionId);
    EXPECT_EQ(data.findDbSupport(log).mDbType, kinds::db_psf_log_file);

    // A log that can no longer be read is reported and left as it was.
    folder.writeFile("logFile", "broken");
    EXPECT_EQ(parser.reloadCadenceLogFile(data, data.findDbSupport(log)), returnCode::failed);
    EXPECT_EQ(messages().back(), "E The ascii psf file \"" + log + "\" could not be updated.");
}

// A WSF index file in text form: kind 24, both listed files read with the WSF readers.
TEST_F(IndexFiles, WsfTextIndex)
{
    copy("wsf", "transient.wsf");
    copy("wsf", "ac.wsf");
    const std::string index = copy("wsf", "index.wsf");
    ASSERT_EQ(parser.parseWsfIndexFile(data, index), returnCode::ok);
    EXPECT_EQ(data.findDbSupport(index).mDbType, kinds::db_wsf_ascii);
    ASSERT_EQ(data.getNumberOfDataSections(), 3u);
    EXPECT_EQ(firstSectionOf("transient.wsf")->mDbSupport->mDbType, kinds::db_wsf_ascii_26);
    EXPECT_NE(firstSectionOf("ac.wsf"), nullptr);

    std::vector<cCurvePlotDataSection*> sections;
    for (cCurvePlotDataSection& section : data.mDataSections)
        sections.push_back(&section);
    std::vector<std::string> paths;
    cCurvePlotParser::getListOfFilesDefinedInWsfIndexFile(sections, paths);
    EXPECT_THAT(paths, ElementsAre(folder.path() + "/transient.wsf", folder.path() + "/ac.wsf"));

    // With the option off only the index file is read.
    qv3::cCurvePlotDataFile other;
    parser.mFlagParseReferencedFiles = false;
    ASSERT_EQ(parser.parseWsfIndexFile(other, index), returnCode::ok);
    EXPECT_EQ(other.getNumberOfDataSections(), 1u);
    EXPECT_EQ(other.findDbSupport(index).mDbType, kinds::db_wsf_ascii);
}

// A binary index file (kind 25) listing a binary and a missing file: the one read stays,
// the result is 15. Reloading after the listed file changed refills its section, and a
// file the index lists anew is read with the WSF readers.
TEST_F(IndexFiles, WsfBinaryIndexAndReload)
{
    const auto index = binaryIndex;
    folder.writeFile("run.wsfb", qvtest::smallWsfBinaryTransient());
    const std::string path = folder.writeFile("index.bin", index({"run.wsfb", "missing.wsf"}));
    ASSERT_EQ(parser.parseWsfIndexFile(data, path), returnCode::partly_parsed);
    EXPECT_EQ(data.findDbSupport(path).mDbType, kinds::db_wsf_binary);
    ASSERT_EQ(data.getNumberOfDataSections(), 2u);
    cCurvePlotDataSection* run = firstSectionOf("run.wsfb");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->mDbSupport->mDbType, kinds::db_wsf_binary_27);

    copy("wsf", "ac.wsf");
    folder.writeFile("index.bin", index({"run.wsfb", "ac.wsf"}));
    // The second value of v, 2.5f (0x40200000), becomes 3.5f.
    std::string changed = qvtest::smallWsfBinaryTransient();
    changed[changed.find(std::string("\x40\x20\x00\x00", 4)) + 1] = '\x60';
    folder.writeFile("run.wsfb", changed);
    ASSERT_EQ(parser.reloadWsfIndexFile(data, data.findDbSupport(path), true), returnCode::ok);
    EXPECT_EQ(data.getNumberOfDataSections(), 3u);
    EXPECT_EQ(firstSectionOf("run.wsfb"), run);
    EXPECT_EQ(qvtest::describeSection(*run), "run 0 | time:18[0,1e-09] | v:17[1.5,3.5]");
    EXPECT_EQ(data.findDbSupport(path).mDbType, kinds::db_wsf_binary);
    EXPECT_EQ(firstSectionOf("ac.wsf")->mDbSupport->mDbType, kinds::db_wsf_ascii_26);

    // The index read with the wrong form fails without a message.
    const std::size_t logged = messages().size();
    EXPECT_EQ(parser.reloadWsfIndexFile(data, data.findDbSupport(path), false), returnCode::failed);
    EXPECT_EQ(messages().size(), logged);
    // A text file that fails after its header is not tried as binary.
    EXPECT_EQ(
        parser.parseWsfIndexFile(data, folder.writeFile("bad.wsf", "HEADER \"WSFVersion\" \"1\"")),
        returnCode::file_format_recognized);
}

// The automatic choice of parse knows these files by their form: a PSF or WSF file that
// names others is read as the index operations read it, with its kind, and reloads with
// the files it names; one that names none keeps the kind of a result file.
TEST_F(IndexFiles, IndexFilesThroughAutomaticChoice)
{
    const auto open = [this](qv3::cCurvePlotDataFile& into, const std::string& path) {
        return parser.parse(into, path, qv3::curvePlotParser::parser_automatic);
    };
    const std::string log = copyLog();
    ASSERT_EQ(open(data, log), returnCode::ok);
    EXPECT_EQ(data.findDbSupport(log).mDbType, kinds::db_psf_log_file);
    ASSERT_EQ(data.getNumberOfDataSections(), 3u);
    cCurvePlotDataSection* child = firstSectionOf("sweep1-001_tran.tran");
    cCurvePlotDataSection* parent = firstSectionOf("sweep1.sweep");
    ASSERT_NE(child, nullptr);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parentSectionId(*child), parent->mSectionId);
    EXPECT_EQ(parser.mFirstReloadedDataSection, &data.mDataSections.back());

    std::string changed = fixture("psf_log", "sweep1-001_tran.tran");
    changed.replace(changed.find("END"), 3, "\"time\" 2e-09\n\"out\" 2.5\nEND");
    folder.writeFile("sweep1-001_tran.tran", changed);
    data.findDbSupport(log).mFlagMarked = true;
    std::vector<qv3::cFileDbSupport*> reloaded;
    ASSERT_EQ(parser.reloadMarkedFiles(data, reloaded), returnCode::ok);
    EXPECT_EQ(data.getNumberOfDataSections(), 3u);
    EXPECT_EQ(qvtest::describeSection(*child),
              "run 0 | vdd=1.8 | temp=27 | time:18[0,1e-09,2e-09] | out:18[0.5,1.5,2.5]");

    copy("wsf", "transient.wsf");
    copy("wsf", "ac.wsf");
    const std::string index = copy("wsf", "index.wsf");
    folder.writeFile("run.wsfb", qvtest::smallWsfBinaryTransient());
    const std::string binary = folder.writeFile("index.bin", binaryIndex({"run.wsfb"}));
    const struct
    {
        std::string path;
        kinds::db_type kind;
        unsigned sections;
    } cases[] = {{folder.path() + "/sweep1.sweep", kinds::db_psf_ascii, 1},
                 {folder.path() + "/ac.wsf", kinds::db_wsf_ascii_26, 1},
                 {index, kinds::db_wsf_ascii, 3},
                 {folder.path() + "/run.wsfb", kinds::db_wsf_binary_27, 1},
                 {binary, kinds::db_wsf_binary, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        qv3::cCurvePlotDataFile other;
        ASSERT_EQ(open(other, c.path), returnCode::ok);
        EXPECT_EQ(other.findDbSupport(c.path).mDbType, c.kind);
        EXPECT_EQ(other.getNumberOfDataSections(), c.sections);
        EXPECT_EQ(parser.reload(other, other.findDbSupport(c.path), c.path), returnCode::ok);
        EXPECT_EQ(other.getNumberOfDataSections(), c.sections);
    }
    // A WSF file broken after its header is reported as one, not read as a text table.
    const std::string bad = folder.writeFile("bad.wsf", "HEADER \"WSFVersion\" \"1\"\n1 2\n3 4\n");
    EXPECT_EQ(open(data, bad), returnCode::failed);
    EXPECT_EQ(messages().back(), "E Failed to parse the wsf file \"" + bad + "\".");
}

// Simulator extensions and decimal texts.
TEST(SimulatorFileNames, ExtensionsAndNumbers)
{
    const struct
    {
        const char* extension;
        bool tr0;
        bool ic0;
        unsigned index;  // after the calls (starting at 99)
    } cases[] = {
        {".tr0", true, false, 0},   {".tr12", true, false, 12}, {".tr", true, false, 0},
        {".sw3", true, false, 3},   {".ac7", true, false, 7},   {".tra", false, false, 99},
        {".TR0", false, false, 99}, {".ic", false, true, 99},   {".ic5", false, true, 5},
        {".icx", false, false, 99}, {".i", false, false, 99},   {"", false, false, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        unsigned index = 99;
        EXPECT_EQ(cCurvePlotParser::checkIsTr0Extension(c.extension, index), c.tr0);
        EXPECT_EQ(cCurvePlotParser::checkIsIc0Extension(c.extension, index), c.ic0);
        EXPECT_EQ(index, c.index);
    }
    const struct
    {
        const char* text;
        bool read;
        unsigned value;
    } numbers[] = {{"", true, 0},
                   {"12", true, 12},
                   {"007", true, 7},
                   {"1a", false, 5},
                   {"-1", false, 5},
                   {" 1", false, 5},
                   {"4294967295", true, 4294967295u},
                   {"4294967296", false, 5}};
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.text);
        unsigned value = 5;
        EXPECT_EQ(cCurvePlotParser::convertStringToUnsigned(n.text, value), n.read);
        EXPECT_EQ(value, n.value);
    }
}

}  // namespace

}  // namespace curve_plot_parser_index_files_test
