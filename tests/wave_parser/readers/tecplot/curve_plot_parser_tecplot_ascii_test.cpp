// The TecPlot ASCII reader: its grammar over the mapped and the buffered file (header,
// point-packed and block-packed zones, text records, comments, decimal commas, the Xyce end
// line, names separated by commas), and files read through the front end as type 18 and by
// the ".dat" extension, with the fixtures of tests/data/tecplot.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/fake_curve_reader.h"
#include "parsers/base/parser_base_file_iterator.h"
#include "parsers/base/parser_base_mapped_iterator_handler.h"
#include "support/temporary_directory.h"
#include "../../support/tabulated_reader_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"
#include "wave_parser/readers/tecplot/curve_plot_parser_tecplot_ascii.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace curve_plot_parser_tecplot_ascii_test
{

namespace
{

using qv3::returnCode;
using testing::ElementsAre;
using testing::IsEmpty;
namespace kinds = qv3::fileDbSupport;

std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/tecplot/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The two instances of the parser with the way their input is opened.
struct cMappedInput
{
    using cHandler = qv3::cParserBaseMappedIteratorHandler;
    using cIterator = qv3::cParserBaseMappedIterator;
    static returnCode open(cHandler& handler, const std::string& path)
    {
        return handler.openFile(path);
    }
    static constexpr const char* name = "mapped";
};

struct cBufferedInput
{
    using cHandler = qv3::cParserBaseFileIteratorHandler;
    using cIterator = qv3::cParserBaseFileIterator;
    static returnCode open(cHandler& handler, const std::string& path)
    {
        return handler.openBinaryFile(path, 0);
    }
    static constexpr const char* name = "buffered";
};

struct cInputNames
{
    template <class Input>
    static std::string GetName(int)
    {
        return Input::name;
    }
};

template <class Input>
class TecPlotParser : public testing::Test
{
protected:
    using cParser = qv3::curvePlotParserTecPlotAscii::cParser<typename Input::cHandler,
                                                              typename Input::cIterator>;

    void SetUp() override { options.setLoggerCallBack(&logger); }

    returnCode read(const std::string& text)
    {
        const std::string path = folder.writeFile("zones.dat", text);
        typename Input::cHandler handler;
        EXPECT_EQ(Input::open(handler, path), returnCode::ok);
        cParser parser(data, options);
        const returnCode status = parser.parseFile(false, path, handler, {});
        names = parser.mVariableNames;
        zoneTitle = parser.mZoneTitle;
        title = parser.mTitle;
        fileType = parser.mFileType;
        return status;
    }
    std::vector<std::string> described()
    {
        std::vector<std::string> out;
        for (const qv3::cCurvePlotDataSection& section : data.mDataSections)
            out.push_back(qvtest::describeSection(section));
        return out;
    }

    qvtest::cTemporaryDirectory folder;
    qvtest::cInterruptibleLogger logger;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParserOptions options;
    std::vector<std::string> names;
    std::string zoneTitle;
    std::string title;
    std::int32_t fileType = -1;
};

using cInputs = testing::Types<cMappedInput, cBufferedInput>;
TYPED_TEST_SUITE(TecPlotParser, cInputs, cInputNames);

struct cZoneCase
{
    const char* label;
    std::string text;
    returnCode status;
    std::vector<std::string> sections;
};

const std::string header = "VARIABLES = \"x\" \"y\"\n";
const std::string firstZone = header + "ZONE F=POINT\n1 2\n3 4\n";
const std::string firstZoneRead = "run 0 | x:18[1,3] | y:18[2,4]";

// Zone layouts and the guarded cases: a comma right after a closing quote separates
// names; a reading that stops before the end after zones were read answers 15.
TYPED_TEST(TecPlotParser, Zones)
{
    const returnCode ok = returnCode::ok;
    const returnCode partly = returnCode::partly_parsed;
    const returnCode recognized = returnCode::file_format_recognized;
    const returnCode invalid = returnCode::parser_error;
    const cZoneCase cases[] = {
        {"three names, seven numbers",
         "VARIABLES = \"a\" \"b\" \"c\"\nZONE F=POINT\n1 2 3 4 5 6 7\n",
         ok,
         {"run 0 | a:18[1,4,7] | b:18[2,5,nan] | c:18[3,6,nan]"}},
        {"decimal commas",
         header + "ZONE F=POINT\n1,5 2\n1,2,3\n",
         ok,
         {"run 0 | x:18[1.5,1.2] | y:18[2,3]"}},
        {"keywords in any case",
         "variables = \"x\" \"y\"\nZone DataPacking=Point\n1 2\n3 4\n",
         ok,
         {firstZoneRead}},
        {"comment inside the numbers",
         header + "ZONE F=POINT\n1 2 # first row\n# a line\n3 4\n",
         ok,
         {firstZoneRead}},
        {"names separated by commas",
         "VARIABLES = \"x\",\"y\"\nZONE F=POINT\n1 2\n3 4\n",
         ok,
         {firstZoneRead}},
        {"Xyce end line",
         firstZone + "End of Xyce(TM) Simulation\nZONE F=POINT\n9 9\n",
         ok,
         {firstZoneRead}},
        {"two zones",
         firstZone + "ZONE F=POINT\n5 6\n7 8\n",
         ok,
         {firstZoneRead, "run 0 | x:18[5,7] | y:18[6,8]"}},
        {"text record between zones",
         firstZone + "TEXT X=1 Y=2 T=\"a\"\nZONE F=POINT\n5 6\n",
         ok,
         {firstZoneRead, "run 0 | x:18[5] | y:18[6]"}},
        {"text record inside a zone record",
         header + "ZONE F=POINT TEXT X=1 T=\"t\"\n1 2\n3 4\n",
         ok,
         {firstZoneRead}},
        {"point zone without numbers", header + "ZONE T=\"empty\" F=POINT\n", recognized, {}},
        {"block-packed zone", header + "ZONE T=\"b\"\n1 2\n3 4\n", recognized, {}},
        {"block-packed zone after a point zone",
         firstZone + "ZONE F=BLOCK\n5 6\n7 8\n",
         partly,
         {firstZoneRead}},
        {"zone keyword I", header + "ZONE I=10, F=POINT\n1 2\n", recognized, {}},
        {"zone keyword I after a point zone",
         firstZone + "ZONE I=10 F=POINT\n5 6\n",
         partly,
         {firstZoneRead}},
        {"one variable name", "VARIABLES = \"x\"\nZONE F=POINT\n1\n2\n", recognized, {}},
        {"unquoted names", "VARIABLES = X Y\nZONE F=POINT\n1 2\n", invalid, {}},
        {"title without =", "TITLE \"t\"\n" + firstZone, invalid, {}},
        {"unknown file type", "FILETYPE = PARTIAL\n" + firstZone, invalid, {}},
        {"unknown header keyword", "COLUMNS = 2\n" + firstZone, invalid, {}},
        {"header without zone", header, invalid, {}},
        {"unknown packing", header + "ZONE F=FEPOINT\n1 2\n", recognized, {}},
    };
    for (const cZoneCase& c : cases) {
        SCOPED_TRACE(c.label);
        this->data.mDataSections.clear();
        this->data.mDbSupports.clear();
        EXPECT_EQ(this->read(c.text), c.status);
        EXPECT_EQ(this->described(), c.sections);
    }
}

// The header values and the zone title as the parser keeps them; text records in the
// header and between and inside zones are passed over.
TYPED_TEST(TecPlotParser, HeaderAndTextRecords)
{
    ASSERT_EQ(this->read(fixture("zones_and_text.dat")), returnCode::ok);
    EXPECT_EQ(this->title, "two zones");
    EXPECT_EQ(this->fileType, qv3::curvePlotParserTecPlotAscii::file_type_full);
    EXPECT_THAT(this->names, ElementsAre("x", "y"));
    EXPECT_THAT(this->described(),
                ElementsAre(firstZoneRead, "run 0 | x:18[1.5,3.5] | y:18[2.5,4.5]"));
    for (const qv3::cCurvePlotDataSection& section : this->data.mDataSections)
        EXPECT_EQ(section.mDbSupport->mDbType, kinds::db_tecplot);
}

// A Xyce file: the zone title names Xyce, the end line ends the reading.
TYPED_TEST(TecPlotParser, XyceFixture)
{
    ASSERT_EQ(this->read(fixture("xyce_transient.dat")), returnCode::ok);
    EXPECT_EQ(this->zoneTitle, "Xyce data");
    EXPECT_THAT(
        this->described(),
        ElementsAre("run 0 | TIME:18[0,1e-09,2e-09] | V(1):18[0,0.5,1] | V(2):18[1,0.9,0.8]"));
}

// Numbers in every form: those the bulk route reads and those it leaves to the general one
// (a mark at the end, a leading mark, a comma and a digit after a number, more than 19
// digits, subnormal values) read to the same correctly rounded values; "1.5,2" is two
// numbers, "1,5" one.
TYPED_TEST(TecPlotParser, NumberForms)
{
    ASSERT_EQ(this->read(header + "ZONE F=POINT\n1. .5\n1e5 1E+05\n-0 00012\n1.5,2 "
                                  "12345678901234567890123\n1,5 2\n0.1 3.0e-320\n+7 -2.5e-3,"),
              returnCode::ok);
    EXPECT_THAT(this->described(),
                ElementsAre("run 0 | x:18[1,100000,0,1.5,1.2345678901234568e+22,2,3e-320,-0.0025] "
                            "| y:18[0.5,100000,12,2,1.5,0.1,7,nan]"));
}

// Many rows: the bulk route across the windows of the buffered file and the steps of the
// mapped one gives every value.
TYPED_TEST(TecPlotParser, ManyRows)
{
    std::string text = header + "ZONE F=POINT\n";
    const unsigned rows = 200000;
    for (unsigned i = 0; i < rows; ++i)
        text += std::to_string(i) + " " + std::to_string(i) + ".25\n";
    ASSERT_EQ(this->read(text), returnCode::ok);
    ASSERT_EQ(this->data.mDataSections.size(), 1u);
    const qv3::cCurvePlotDataSection& section = this->data.mDataSections.front();
    const qv3::cCurvePlotVariable& x = section.mSweepVariables.at(0);
    const qv3::cCurvePlotVariable& y = section.mVariables.at(0);
    ASSERT_EQ(x.getNumberOfValues(), rows);
    ASSERT_EQ(y.getNumberOfValues(), rows);
    unsigned wrong = 0;
    for (unsigned i = 0; i < rows; ++i)
        wrong += x.doubleValues()[i] != i || y.doubleValues()[i] != i + 0.25;
    EXPECT_EQ(wrong, 0u);
}

// An interrupt during the numbers ends the read as failed with the flag set.
TYPED_TEST(TecPlotParser, Interrupt)
{
    std::string text = header + "ZONE F=POINT\n";
    for (unsigned i = 0; i < (1U << 20) + 10; ++i)
        text += "1 2\n";
    this->logger.interrupt = true;
    EXPECT_EQ(this->read(text), returnCode::failed);
}

class TecPlotReader : public qvtest::cTableReaderTest
{};

// Through the front end: ".dat" chooses the TecPlot reader; its sections get kind 72.
TEST_F(TecPlotReader, ByExtensionAndType)
{
    ASSERT_EQ(read("rc.dat", fixture("xyce_transient.dat")), returnCode::ok);
    ASSERT_EQ(data.getNumberOfDataSections(), 1u);
    EXPECT_EQ(data.findDbSupport(path).mDbType, kinds::db_tecplot);
    EXPECT_THAT(messages(), ElementsAre("I The dat file \"" + path + "\" was parsed succesfully."));
    // Type 18 reads any extension.
    ASSERT_EQ(read("zones.txt", fixture("zones_and_text.dat"),
                   qv3::curvePlotParser::parser_tecplot_ascii),
              returnCode::ok);
    EXPECT_EQ(data.getNumberOfDataSections(), 3u);
}

// A ".dat" file that is no TecPlot file goes on to the other readers; a TecPlot file read
// in part is reported and keeps its complete zones.
TEST_F(TecPlotReader, FallBackAndPartialRead)
{
    ASSERT_EQ(read("table.dat", "x,y\n1,2\n3,4\n"), returnCode::ok);
    EXPECT_THAT(described(), ElementsAre(firstZoneRead));
    ASSERT_EQ(read("part.dat", firstZone + "ZONE I=10\n5 6\n"), returnCode::partly_parsed);
    EXPECT_EQ(data.getNumberOfDataSections(), 2u);
    EXPECT_THAT(messages().back(),
                testing::HasSubstr("The dat file \"" + path + "\" was parsed only partially"));
    // A header without a readable zone: the format is known, no other reader is tried.
    ASSERT_EQ(read("empty.dat", header + "ZONE F=POINT\n"), returnCode::failed);
    EXPECT_EQ(messages().back(), "E Failed to parse the dat file \"" + path + "\".");
    EXPECT_EQ(data.getNumberOfDataSections(), 2u);
}

}  // namespace

}  // namespace curve_plot_parser_tecplot_ascii_test
