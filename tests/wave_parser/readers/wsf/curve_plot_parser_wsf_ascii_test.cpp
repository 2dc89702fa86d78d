// The WSF text reader: its parser over the mapped and the buffered file with the fixtures of
// tests/data/wsf (comments, mixed-case keywords, a group, texts and a string vector), the
// type descriptions, value records by entry number, faults, and the reader through the
// front end's glue with a reload into the same section.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../../parsers/base/scanner_input.h"
#include "../../support/fake_curve_reader.h"
#include "support/temporary_directory.h"
#include "../../support/tabulated_reader_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/readers/curve_plot_parser_common.h"
#include "wave_parser/readers/wsf/curve_plot_parser_wsf_ascii.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace curve_plot_parser_wsf_ascii_test
{

namespace
{

using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotVariable;
using qv3::returnCode;
using qv3::test::cScannerInput;
using testing::ElementsAre;
namespace codes = qv3::curvePlotProperties;
namespace units = qv3::curvePlotDataType;
namespace kinds = qv3::fileDbSupport;

std::string fixture(const std::string& name)
{
    return qvtest::readWholeFile(std::string(QV_TEST_DATA_DIR) + "/wsf/" + name);
}

std::vector<std::string> vectorTexts(const cCurvePlotVariable& curve)
{
    std::vector<std::string> out;
    for (std::uint64_t i = 0; i < curve.getNumberOfValues(); ++i) {
        std::vector<std::string> texts;
        curve.getStringVector(i, texts);
        std::string joined;
        for (const std::string& text : texts)
            joined += (joined.empty() ? "" : "|") + text;
        out.push_back(joined);
    }
    return out;
}

std::vector<std::string> stringValues(const cCurvePlotVariable& curve)
{
    std::vector<std::string> out;
    for (std::uint64_t i = 0; i < curve.getNumberOfValues(); ++i)
        out.push_back(curve.getStringValue(i));
    return out;
}

template <class Iterator>
class WsfAsciiParser : public testing::Test
{
protected:
    using cParser = qv3::curvePlotParserWsfAscii::cParser<Iterator>;

    void SetUp() override { options.setLoggerCallBack(&logger); }

    returnCode read(const std::string& text)
    {
        cScannerInput<Iterator> input(text);
        parser = std::make_unique<cParser>(data, options);
        return parser->parseFileImpl(input.pos(), input.end(), false, path, {});
    }
    // Only the type section, into a fresh parser.
    bool readTypes(const std::string& text)
    {
        cScannerInput<Iterator> input(text);
        parser = std::make_unique<cParser>(data, options);
        return parser->parseType(input.pos(), input.end());
    }
    cCurvePlotDataSection& section()
    {
        EXPECT_EQ(data.mDataSections.size(), 1u);
        return data.mDataSections.back();
    }
    std::string described() { return qvtest::describeSection(section()); }

    const std::string path = "/no/such/result.wsf";
    qvtest::cInterruptibleLogger logger;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParserOptions options;
    std::unique_ptr<cParser> parser;
};

using cReaderIterators =
    ::testing::Types<qv3::cParserBaseMappedIterator, qv3::cParserBaseFileIterator>;
TYPED_TEST_SUITE(WsfAsciiParser, cReaderIterators, qv3::test::cScannerIteratorNames);

// The fixture: header texts and reals, the float and double curves, the group filled by its
// own record and by its members' records, texts, string vectors and a 16-bit integer.
TYPED_TEST(WsfAsciiParser, TransientFixture)
{
    ASSERT_EQ(this->read(fixture("transient.wsf")), returnCode::ok);
    EXPECT_EQ(this->data.findDbSupport(this->path).mDbType, kinds::db_wsf_ascii_26);
    cCurvePlotDataSection& s = this->section();
    EXPECT_EQ(this->described(),
              "run 0 | time:18[0,1e-09,2e-09] | v(out):17[1.5,1.625,1.75] | "
              "i(r1):18[0.001,0.0011,0.0012] | i(r2):18[0.002,0.0021,0.0022] | state:2[?,?,?] | "
              "tags:69[?,?,?] | n:9[?,?,?]");
    EXPECT_THAT(stringValues(s.mVariables.at(3)), ElementsAre("start", "run", "stop"));
    EXPECT_THAT(vectorTexts(s.mVariables.at(4)), ElementsAre("a|b", "c|d", "e|f"));
    const std::int16_t* counts =
        reinterpret_cast<const std::int16_t*>(s.mVariables.at(5).getBuffer());
    EXPECT_THAT(std::vector<std::int16_t>(counts, counts + 3), ElementsAre(1, 2, 3));
    EXPECT_EQ(s.mVariables.at(0).getUnitIdentifier(), units::unit_volt);
    EXPECT_EQ(s.mVariables.at(1).getUnitIdentifier(), units::unit_ampere);
    EXPECT_EQ(s.mSweepVariables.at(0).getUnitIdentifier(), units::unit_second);

    const auto& properties = s.mProperties.getProperties();
    ASSERT_EQ(properties.size(), 3u);
    EXPECT_EQ(properties[0].mName, "WSFVersion");
    EXPECT_EQ(properties[0].mText, "1.0");
    EXPECT_EQ(properties[1].mText, "wsim");
    EXPECT_EQ(properties[2].mName, "temp");
    EXPECT_TRUE(properties[2].isDouble());
    EXPECT_EQ(properties[2].mReal, 27.5);

    const auto& model = *this->parser;
    ASSERT_EQ(model.mSweeps.size(), 1u);
    EXPECT_EQ(model.mSweeps[0].mMonotony, qv3::derivedCurveFunction::monotony_increasing);
    EXPECT_EQ(model.mSweeps[0].mSecondValue, 2e-9);
    EXPECT_THAT(model.mEntryCurveCount, ElementsAre(1, 1, 2, 1, 1, 1, 1, 1));
}

// Lower-case keywords, a complex type over a decimal sweep direction word ("var").
TYPED_TEST(WsfAsciiParser, LowerCaseAndComplex)
{
    ASSERT_EQ(this->read(fixture("ac.wsf")), returnCode::ok);
    EXPECT_EQ(this->described(), "run 0 | freq:18[1,10] | v(in):19[(1,0.5),(0.5,-0.25)]");
    EXPECT_EQ(this->section().mAnalysisType, qv3::curvePlotDataSection::analysis_ac);
    EXPECT_EQ(this->parser->mSweeps.at(0).mMonotony, qv3::derivedCurveFunction::monotony_none);
}

struct cTypeCase
{
    const char* description;
    bool read;
    codes::data_type code;
};

// Type descriptions: codes reduced to the sizes given; unusable descriptions fail the
// type section.
TYPED_TEST(WsfAsciiParser, TypeDescriptions)
{
    const cTypeCase cases[] = {
        {"ARRAY ( 2 ) FLOAT 23 -126 127", true, codes::data_float_complex},
        {"array(2) float 52 -1022 1023", true, codes::data_double_complex},
        {"ARRAY ( 3 ) FLOAT 23 -126 127", false, codes::data_unclear},
        {"ARRAY ( 2 2 ) FLOAT 23 -126 127", false, codes::data_unclear},
        {"FLOAT 52 -1022 1023", true, codes::data_double},
        {"Float 23 -126 127", true, codes::data_float},
        {"FLOAT 23 /* bits */ -126 127", true, codes::data_float},
        {"FLOAT 23 -126", false, codes::data_unclear},
        {"FLOAT 23x -126 127", false, codes::data_unclear},
        {"INT 16", true, codes::data_int_16},
        {"INT 64", true, codes::data_int_64},
        {"UNSIGNED 1", true, codes::data_uint_8},
        {"COMPRESSED 32", true, codes::data_uint_32},
        {"LOGIC", true, codes::data_uint_8},
        {"CHAR", true, codes::data_string},
        {"ARRAY ( 4 ) CHAR", true, codes::data_string_vector},
        {"ARRAY ( * ) CHAR", true, codes::data_string_vector},
        {"ARRAY ( 2 3 ) CHAR", false, codes::data_unclear},
        {"ARRAY ( 2 ) INT 8", false, codes::data_unclear},
        {"INT", false, codes::data_unclear},
        {"DOUBLE", false, codes::data_unclear},
    };
    for (const cTypeCase& c : cases) {
        SCOPED_TRACE(c.description);
        const bool read = this->readTypes("TYPE \"t\" " + std::string(c.description) + "\n");
        EXPECT_EQ(read, c.read);
        if (read) {
            ASSERT_EQ(this->parser->mTypes.size(), 1u);
            EXPECT_EQ(this->parser->mTypes[0].mDataType, c.code);
        }
    }
    // A logic type is named after its unit; a string vector keeps its width.
    ASSERT_TRUE(this->readTypes("TYPE \"bits\" LOGIC \"names\" ARRAY ( * ) CHAR"));
    EXPECT_EQ(this->parser->mTypes[0].mName, "logic_state");
    EXPECT_EQ(this->parser->mTypes[0].mUnit, units::unit_logic_state);
    EXPECT_THAT(this->parser->mTypes[1].mDimensions, ElementsAre(-1));
    EXPECT_FALSE(this->readTypes("TYPE\n"));
}

struct cFileCase
{
    const char* label;
    std::string text;
    returnCode result;
    const char* section;  // "" when the result is a failure
};

const std::string definitions = "HEADER \"WSFVersion\" \"1\"\nTYPE \"s\" FLOAT 52 -1022 1023\n"
                                "\"v\" FLOAT 52 -1022 1023\nSWEEP \"x\" 1 INC 0 1\n"
                                "VARIABLE \"a\" 2\n";
const std::string tail = "TRAILER \"k\" \"v\"\nEND\n";

// Whole files: the value protocol, entry numbers and the sections that must be there.
TYPED_TEST(WsfAsciiParser, Files)
{
    const returnCode ok = returnCode::ok;
    const returnCode recognized = returnCode::file_format_recognized;
    const returnCode failed = returnCode::failed;
    const cFileCase cases[] = {
        {"plain", definitions + "VALUE 1 0 2 5 1 1 2 6\n" + tail, ok,
         "run 0 | x:18[0,1] | a:18[5,6]"},
        {"keywords in any case",
         "/* c */\nheader \"wsfVERSION\" \"1\" Type \"s\" float 52 -1022 1023 SWEEP \"x\" 1 dec 1 "
         "0 "
         "variable \"a\" 1 Value 1 1 2 2 trailer End",
         ok, "run 0 | x:18[1] | a:18[2]"},
        {"two sweep records", definitions + "VALUE 1 0 1 1 2 6\n" + tail, ok,
         "run 0 | x:18[1] | a:18[6]"},
        {"a last sweep record alone", definitions + "VALUE 1 0 2 5 1 1\n" + tail, ok,
         "run 0 | x:18[0] | a:18[5]"},
        {"empty value list", definitions + "VALUE\n" + tail, ok, "run 0 | x:18[] | a:18[]"},
        {"entry number 0", definitions + "VALUE 1 0 0 5\n" + tail, recognized, ""},
        {"entry number too large", definitions + "VALUE 1 0 3 5\n" + tail, recognized, ""},
        {"a value that is no number", definitions + "VALUE 1 0 2 \"five\"\n" + tail, recognized,
         ""},
        {"no trailer", definitions + "VALUE 1 0 2 5\nEND\n", recognized, ""},
        {"no end", definitions + "VALUE 1 0 2 5\nTRAILER \"k\" \"v\"\n", recognized, ""},
        {"trailer name without value", definitions + "VALUE 1 0 2 5\nTRAILER \"k\"\nEND",
         recognized, ""},
        {"no sweep with a type",
         "HEADER \"WSFVersion\" \"1\" TYPE \"s\" CHAR SWEEP \"x\" 2 INC 0 1 VARIABLE \"a\" 1 "
         "VALUE TRAILER END",
         recognized, ""},
        {"a sweep over type 0 is passed over",
         "HEADER \"WSFVersion\" \"1\" TYPE \"s\" FLOAT 52 -1022 1023 SWEEP \"y\" 0 INC 0 1 "
         "\"x\" 1 INC 0 1 VARIABLE \"a\" 1 VALUE 1 3 2 4 TRAILER END",
         ok, "run 0 | x:18[3] | a:18[4]"},
        {"two sweeps",
         "HEADER \"WSFVersion\" \"1\" TYPE \"s\" FLOAT 52 -1022 1023 SWEEP \"y\" 1 INC 0 1 "
         "\"x\" 1 INC 0 1 VARIABLE \"a\" 1 VALUE TRAILER END",
         recognized, ""},
        {"variable type beyond the types", definitions + "\"b\" 3\nVALUE\n" + tail, recognized, ""},
        {"variable type word", definitions + "\"b\" real\nVALUE\n" + tail, recognized, ""},
        {"values of a variable without type", definitions + "\"b\" none\nVALUE 1 0 3 1\n" + tail,
         recognized, ""},
        {"a variable without type and no values", definitions + "\"b\" 0\nVALUE 1 0 2 1\n" + tail,
         ok, "run 0 | x:18[0] | a:18[1] | b:1[]"},
        {"group beyond the variables", definitions + "\"g\" GROUP 2\nVALUE 1 0 3 1 2\n" + tail,
         recognized, ""},
        {"no variables",
         "HEADER \"WSFVersion\" \"1\" TYPE \"s\" FLOAT 52 -1022 1023 SWEEP \"x\" 1 "
         "INC 0 1 VARIABLE VALUE TRAILER END",
         recognized, ""},
        {"header of another format", "HEADER \"PSFversion\" \"1\"\n", failed, ""},
        {"header version without text", "HEADER \"WSFVersion\" 1\n", failed, ""},
        {"header name without value", "HEADER \"WSFVersion\" \"1\" \"k\" TYPE", failed, ""},
        {"no header", "TYPE \"s\" CHAR", failed, ""},
    };
    for (const cFileCase& c : cases) {
        SCOPED_TRACE(c.label);
        this->data.mDataSections.clear();
        this->data.mDbSupports.clear();
        EXPECT_EQ(this->read(c.text), c.result);
        if (c.result == returnCode::ok) {
            EXPECT_EQ(this->described(), c.section);
        }
    }
}

// A group's record and the members' own records fill the same curves; a double curve
// missing at a point becomes a curve over its own x values.
TYPED_TEST(WsfAsciiParser, GroupsAndMissingValues)
{
    const std::string text = definitions +
                             "\"g\" GROUP 2 \"m1\" 2 \"m2\" 2\n"
                             "VALUE 1 0 2 1 3 10 20\n1 1 2 2 4 11 5 21\n"
                             "1 2 3 12 22\n1 3 2 4 3 13 23\n" +
                             tail;
    ASSERT_EQ(this->read(text), returnCode::ok);
    EXPECT_EQ(
        this->described(),
        "run 0 | x:18[0,1,2,3] | a:30[0:1,1:2,3:4] | m1:18[10,11,12,13] | m2:18[20,21,22,23]");
}

// A reader that cannot open its file answers the buffered reader's code; through the glue a
// reload refills the same section.
TEST(WsfAsciiReader, OpenAndReloadThroughGlue)
{
    qvtest::cTemporaryDirectory folder;
    qvtest::cInterruptibleLogger logger;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParserCommon glue;
    glue.setLoggerCallBack(&logger);
    EXPECT_EQ(glue.parseFileWith<qv3::cCurvePlotParserWsfAscii>(data, folder.path() + "/none.wsf"),
              returnCode::file_not_found);

    const std::string path = folder.writeFile("run.wsf", definitions + "VALUE 1 0 2 5\n" + tail);
    ASSERT_EQ(glue.parseFileWith<qv3::cCurvePlotParserWsfAscii>(data, path), returnCode::ok);
    ASSERT_EQ(data.mDataSections.size(), 1u);
    const cCurvePlotDataSection* section = &data.mDataSections.front();
    folder.writeFile("run.wsf", definitions + "VALUE 1 0 2 5 1 1 2 7\n" + tail);
    ASSERT_EQ(glue.reloadFileWith<qv3::cCurvePlotParserWsfAscii>(data, data.findDbSupport(path)),
              returnCode::ok);
    ASSERT_EQ(data.mDataSections.size(), 1u);
    EXPECT_EQ(&data.mDataSections.front(), section);
    EXPECT_EQ(qvtest::describeSection(*section), "run 0 | x:18[0,1] | a:18[5,7]");

    // A file that fails after the header leaves nothing behind.
    const std::string bad = folder.writeFile("bad.wsf", definitions + "VALUE 1 0 9 5\n" + tail);
    EXPECT_EQ(glue.parseFileWith<qv3::cCurvePlotParserWsfAscii>(data, bad),
              returnCode::file_format_recognized);
    EXPECT_EQ(data.mDataSections.size(), 1u);
}

}  // namespace

}  // namespace curve_plot_parser_wsf_ascii_test
