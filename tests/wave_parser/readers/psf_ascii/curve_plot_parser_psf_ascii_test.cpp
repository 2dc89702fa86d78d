// The PSF ASCII reader: its parser over the mapped and the buffered file with the fixtures
// of tests/data/psf_ascii (transient with a group, AC with complex values, operating point
// with structs, a trace missing at some points), header and syntax faults, interrupts, and
// the reader through the front end's glue with a reload into the same section.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../../parsers/base/scanner_input.h"
#include "../../support/fake_curve_reader.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/readers/curve_plot_parser_common.h"
#include "wave_parser/readers/psf_ascii/curve_plot_parser_psf_ascii.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace curve_plot_parser_psf_ascii_test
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
namespace analysis = qv3::curvePlotDataSection;

std::string fixture(const std::string& name)
{
    return qvtest::readWholeFile(std::string(QV_TEST_DATA_DIR) + "/psf_ascii/" + name);
}

std::vector<double> doubles(const cCurvePlotVariable& curve)
{
    const double* values = curve.doubleValues();
    return values == nullptr ? std::vector<double>()
                             : std::vector<double>(values, values + curve.getNumberOfValues());
}

// The y values behind the n x values of a parameterized double curve.
std::vector<double> parameterizedY(const cCurvePlotVariable& curve)
{
    const std::uint64_t n = curve.getNumberOfValues();
    const double* values = curve.doubleValues();
    return values == nullptr ? std::vector<double>()
                             : std::vector<double>(values + n, values + 2 * n);
}

std::vector<std::string> texts(const cCurvePlotVariable& curve)
{
    std::vector<std::string> out;
    for (std::uint64_t i = 0; i < curve.getNumberOfValues(); ++i)
        out.push_back(curve.getStringValue(i));
    return out;
}

// The smallest file: one sweep, one trace without property block, two points.
const std::string smallest =
    "HEADER \"PSFversion\" \"1.00\" TYPE \"V\" FLOAT DOUBLE PROP( \"units\" \"V\" ) \"sec\" FLOAT "
    "DOUBLE PROP( \"units\" \"s\" ) SWEEP \"time\" \"sec\" PROP( \"units\" \"s\" ) TRACE \"out\" "
    "\"V\" VALUE \"time\" 0 \"out\" 1.5 \"time\" 1e-9 \"out\" 1.6 END";

// The definitions of a small transient before its VALUE section.
const std::string transientDefinitions =
    "HEADER\n\"PSFversion\" \"1.00\"\nTYPE\n\"sec\" FLOAT DOUBLE PROP(\n\"units\" \"s\"\n)\n"
    "\"V\" FLOAT DOUBLE PROP(\n\"units\" \"V\"\n)\nSWEEP\n\"time\" \"sec\" PROP(\n\"units\" "
    "\"s\"\n)\nTRACE\n\"V(a)\" \"V\"\n";

template <class Iterator>
class PsfAsciiParser : public testing::Test
{
protected:
    using cParser = qv3::curvePlotParserPsfAscii::cParser<Iterator>;

    void SetUp() override { options.setLoggerCallBack(&logger); }

    returnCode read(const std::string& text)
    {
        cScannerInput<Iterator> input(text);
        parser = std::make_unique<cParser>(data, options);
        return parser->parseFileImpl(input.pos(), input.end(), false, path, {});
    }
    cCurvePlotDataSection& section()
    {
        EXPECT_EQ(data.mDataSections.size(), 1u);
        return data.mDataSections.back();
    }
    kinds::db_type kind() { return data.findDbSupport(path).mDbType; }
    const cCurvePlotVariable& curve(unsigned i) { return section().mVariables.at(i); }
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (const cCurvePlotVariable& c : section().mVariables)
            out.push_back(c.mName);
        return out;
    }

    const std::string path = "/no/such/result.psf";
    qvtest::cInterruptibleLogger logger;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParserOptions options;
    std::unique_ptr<cParser> parser;
};

using cReaderIterators =
    ::testing::Types<qv3::cParserBaseMappedIterator, qv3::cParserBaseFileIterator>;
TYPED_TEST_SUITE(PsfAsciiParser, cReaderIterators, qv3::test::cScannerIteratorNames);

// One section of kind 29: the sweep variable and the curve of the trace. The trace has no
// property block, so its type is looked up with unit 2 and the curve's unit is the one its
// name suggests (none for "out").
TYPED_TEST(PsfAsciiParser, SmallestFile)
{
    ASSERT_EQ(this->read(smallest), returnCode::ok);
    EXPECT_EQ(this->kind(), kinds::db_psf_ascii);
    cCurvePlotDataSection& s = this->section();
    ASSERT_EQ(s.mSweepVariables.size(), 1u);
    EXPECT_EQ(s.mSweepVariables[0].mName, "time");
    EXPECT_EQ(s.mSweepVariables[0].getUnitIdentifier(), units::unit_second);
    EXPECT_THAT(doubles(s.mSweepVariables[0]), ElementsAre(0.0, 1e-9));
    EXPECT_THAT(this->names(), ElementsAre("out"));
    EXPECT_THAT(doubles(this->curve(0)), ElementsAre(1.5, 1.6));
    const auto& model = *this->parser;
    ASSERT_EQ(model.mVariables.size(), 1u);
    EXPECT_EQ(model.mTypes.at(static_cast<std::size_t>(model.mVariables[0].mTypeIndex)).mUnit,
              units::unit_no_unit);
    EXPECT_EQ(this->curve(0).getUnitIdentifier(), units::unit_undefined);
    EXPECT_TRUE(s.mProperties.getProperties().empty());
}

// A transient with a group: the group's record fills its members, the members' own
// records fill the same curves; header pairs of the format and dotted names are dropped.
TYPED_TEST(PsfAsciiParser, TransientWithGroup)
{
    ASSERT_EQ(this->read(fixture("transient_group.psf")), returnCode::ok);
    cCurvePlotDataSection& s = this->section();
    EXPECT_EQ(s.mAnalysisType, analysis::analysis_tran);
    const auto& properties = s.mProperties.getProperties();
    ASSERT_EQ(properties.size(), 3u);
    EXPECT_EQ(properties[0].mName, "BINPSF creation time");
    EXPECT_EQ(properties[0].mText, "2024-03-01 10:15:02");
    EXPECT_EQ(properties[1].mText, "spectre");
    EXPECT_EQ(properties[2].mName, "temp");
    EXPECT_EQ(properties[2].mReal, 27.0);
    EXPECT_THAT(doubles(s.mSweepVariables.at(0)), ElementsAre(0.0, 1e-9, 2e-9));
    EXPECT_THAT(this->names(), ElementsAre("V(out)", "vdd:p", "in"));
    EXPECT_THAT(doubles(this->curve(0)), ElementsAre(1.5, 1.6, 1.7));
    EXPECT_THAT(doubles(this->curve(1)), ElementsAre(-2e-3, -2.1e-3, -2.2e-3));
    EXPECT_THAT(doubles(this->curve(2)), ElementsAre(0.0, 0.5, 1.0));
    EXPECT_EQ(this->curve(0).getUnitIdentifier(), units::unit_volt);
    EXPECT_EQ(this->curve(1).getUnitIdentifier(), units::unit_ampere);
    EXPECT_EQ(this->kind(), kinds::db_psf_ascii);
}

// An AC sweep: complex pairs of double and single precision, with comments, line breaks
// and the words inf and nan.
TYPED_TEST(PsfAsciiParser, AcSweepWithComplexValues)
{
    ASSERT_EQ(this->read(fixture("ac_complex.psf")), returnCode::ok);
    cCurvePlotDataSection& s = this->section();
    EXPECT_EQ(s.mAnalysisType, analysis::analysis_ac);
    EXPECT_EQ(s.mSweepVariables.at(0).getUnitIdentifier(), units::unit_herz);
    EXPECT_THAT(doubles(s.mSweepVariables[0]), ElementsAre(1e3, 1e4, 1e5));
    EXPECT_THAT(this->names(), ElementsAre("out", "g"));
    const cCurvePlotVariable& out = this->curve(0);
    ASSERT_EQ(out.getDataType(), codes::data_double_complex);
    EXPECT_EQ(out.getUnitIdentifier(), units::unit_volt);
    ASSERT_EQ(out.getNumberOfValues(), 3u);
    const std::complex<double>* z = out.doubleComplexValues();
    EXPECT_EQ(z[0], std::complex<double>(1.0, -0.5));
    EXPECT_EQ(z[1], std::complex<double>(0.9, -1.0));
    EXPECT_EQ(z[2].real(), 0.1);
    EXPECT_TRUE(std::isnan(z[2].imag()));
    const cCurvePlotVariable& g = this->curve(1);
    ASSERT_EQ(g.getDataType(), codes::data_float_complex);
    ASSERT_EQ(g.getNumberOfValues(), 3u);
    const std::complex<float>* f = g.floatComplexValues();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(f[0], std::complex<float>(2.5f, 0.0f));
    EXPECT_EQ(f[1], std::complex<float>(inf, -inf));
    EXPECT_EQ(f[2], std::complex<float>(-0.25f, 0.125f));
}

// An operating point: one curve per value with its type, unit and properties; structs of
// one member type are simplified, mixed ones stay 51.
TYPED_TEST(PsfAsciiParser, OperatingPointWithStructs)
{
    ASSERT_EQ(this->read(fixture("operating_point.psf")), returnCode::ok);
    cCurvePlotDataSection& s = this->section();
    EXPECT_EQ(s.mAnalysisType, analysis::analysis_dc);
    EXPECT_TRUE(s.mSweepVariables.empty());
    EXPECT_EQ(this->kind(), kinds::db_psf_ascii);
    EXPECT_THAT(this->names(), ElementsAre("out", "m1", "r1"));
    EXPECT_THAT(doubles(this->curve(0)), ElementsAre(1.25));
    EXPECT_EQ(this->curve(0).getUnitIdentifier(), units::unit_volt);

    const cCurvePlotVariable& m1 = this->curve(1);
    ASSERT_EQ(m1.getDataType(), codes::data_struct_scalar_double);
    EXPECT_EQ(m1.getNumberOfValues(), 1u);
    EXPECT_THAT(doubles(m1), ElementsAre(0.7));
    ASSERT_EQ(m1.usedBytes, 24u);
    double members[3];
    std::memcpy(members, m1.getBuffer(), sizeof(members));
    EXPECT_THAT(members, ElementsAre(0.7, 1.5e-05, 3.2e-04));
    const auto& fields = m1.getType()->mSubTypes;
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0]->mFieldName, "vgs");
    EXPECT_EQ(fields[0]->mUnit, units::unit_volt);
    EXPECT_EQ(fields[1]->mUnit, units::unit_ampere);
    EXPECT_EQ(fields[1]->mDescription, "Drain current");
    EXPECT_EQ(fields[2]->mFieldName, "gm");
    EXPECT_EQ(fields[2]->mUnit, units::unit_siemens);
    const auto& props = s.getCurvePropertyPtr(1)->getProperties();
    ASSERT_EQ(props.size(), 4u);
    EXPECT_EQ(props[0].mType, codes::property_model);
    EXPECT_EQ(props[0].mText, "nch");
    EXPECT_EQ(props[1].mType, codes::property_region);
    EXPECT_EQ(props[1].mText, "saturation");
    EXPECT_EQ(props[2].mName, "note");
    EXPECT_EQ(props[3].mName, "length");
    EXPECT_EQ(props[3].mReal, 1.8e-07);

    const cCurvePlotVariable& r1 = this->curve(2);
    ASSERT_EQ(r1.getDataType(), codes::data_struct_scalar);
    EXPECT_EQ(r1.getNumberOfValues(), 1u);
    ASSERT_EQ(r1.usedBytes, 8u + 4u + 8u + 4u);
    double current = 0.0;
    float power = 0.0f;
    std::memcpy(&current, r1.getBuffer(), 8);
    std::memcpy(&power, r1.getBuffer() + 8, 4);
    EXPECT_EQ(current, 2.5e-03);
    EXPECT_EQ(power, 6.25e-06f);
    EXPECT_EQ(std::string(r1.getBuffer() + 20, 4), "load");
    EXPECT_EQ(s.getCurvePropertyPtr(2)->getProperties().at(0).mType, codes::property_status);
}

// A trace missing at some points becomes a curve over its own x values; a text and an
// integer trace are padded; points of a sweep value alone are dropped, also the last.
TYPED_TEST(PsfAsciiParser, TraceMissingAtSomePoints)
{
    ASSERT_EQ(this->read(fixture("sparse_trace.psf")), returnCode::ok);
    cCurvePlotDataSection& s = this->section();
    EXPECT_THAT(doubles(s.mSweepVariables.at(0)), ElementsAre(0.0, 1.0, 2.0, 4.0));
    EXPECT_THAT(this->names(), ElementsAre("V(a)", "V(b)", "state", "steps"));
    EXPECT_THAT(doubles(this->curve(0)), ElementsAre(1.0, 2.0, 3.0, 5.0));
    const cCurvePlotVariable& b = this->curve(1);
    ASSERT_EQ(b.getDataType(), codes::data_parameterized_double);
    EXPECT_EQ(b.getUnitIdentifier(), units::unit_volt);
    EXPECT_THAT(doubles(b), ElementsAre(0.0, 2.0, 4.0));
    EXPECT_THAT(parameterizedY(b), ElementsAre(10.0, 30.0, 50.0));
    EXPECT_THAT(texts(this->curve(2)), ElementsAre("idle", "", "run", "stop"));
    const cCurvePlotVariable& steps = this->curve(3);
    ASSERT_EQ(steps.getNumberOfValues(), 4u);
    EXPECT_THAT(std::vector<std::int64_t>(steps.int64Values(), steps.int64Values() + 4),
                ElementsAre(7, 7, 9, 11));
}

// A complex trace missing at a point becomes a curve over its own x values too.
TYPED_TEST(PsfAsciiParser, ComplexTraceMissingAtAPoint)
{
    const std::string text =
        "HEADER \"PSFversion\" \"1\" TYPE \"Hz\" FLOAT DOUBLE PROP( ) \"V\" COMPLEX DOUBLE "
        "PROP( \"units\" \"V\" ) SWEEP \"freq\" \"Hz\" PROP( ) TRACE \"z\" \"V\" \"w\" \"V\" "
        "VALUE \"freq\" 1 \"z\" (1 2) \"w\" (0 0) \"freq\" 2 \"w\" (0 1) \"freq\" 3 \"z\" (3 "
        "4) \"w\" (0 2) END";
    ASSERT_EQ(this->read(text), returnCode::ok);
    const cCurvePlotVariable& z = this->curve(0);
    ASSERT_EQ(z.getDataType(), codes::data_parameterized_double_complex);
    ASSERT_EQ(z.getNumberOfValues(), 2u);
    EXPECT_THAT(doubles(z), ElementsAre(1.0, 3.0));
    std::complex<double> y[2];
    std::memcpy(y, z.getBuffer() + 16, sizeof(y));
    EXPECT_EQ(y[0], std::complex<double>(1.0, 2.0));
    EXPECT_EQ(y[1], std::complex<double>(3.0, 4.0));
    EXPECT_EQ(this->curve(1).getDataType(), codes::data_double_complex);
}

// The header decides whether the file is one: 3 until it is read.
TYPED_TEST(PsfAsciiParser, HeaderDecidesTheFormat)
{
    const std::string rest = " TYPE \"sec\" FLOAT DOUBLE PROP( ) VALUE \"t\" \"sec\" 1 END";
    const struct
    {
        const char* what;
        std::string text;
        returnCode result;
    } cases[] = {
        {"psfVersion in other letter case", "HEADER \"psfVersion\" \"1.00\"" + rest,
         returnCode::ok},
        {"a number before the version", "header \"size\" 12 \"PSFVERSION\" \"1\"" + rest,
         returnCode::ok},
        {"another first text", "HEADER \"simulator\" \"x\" \"PSFversion\" \"1.00\"" + rest,
         returnCode::failed},
        {"no header keyword", "TYPE \"sec\" FLOAT DOUBLE PROP( )", returnCode::failed},
        {"a name without value", "HEADER \"PSFversion\" \"1\" \"broken\" TYPE", returnCode::failed},
        {"only numbers", "HEADER \"a\" 1" + rest, returnCode::failed},
        {"empty", "", returnCode::failed},
        {"binary bytes", std::string("\x7f\x01\x00HEADER", 9), returnCode::failed},
    };
    for (const auto& c : cases) {
        this->data.clear();
        EXPECT_EQ(this->read(c.text), c.result) << c.what;
    }
}

// Faults after the header: 16. Struct members without property block, traces without one
// and a missing END are read.
TYPED_TEST(PsfAsciiParser, FaultsAfterTheHeader)
{
    const std::string header = "HEADER \"PSFversion\" \"1.00\"\n";
    const std::string types = "TYPE \"sec\" FLOAT DOUBLE PROP( \"units\" \"s\" )\n"
                              "\"V\" FLOAT DOUBLE PROP( \"units\" \"V\" )\n";
    const std::string sweep = "SWEEP \"time\" \"sec\" PROP( )\n";
    const std::string trace = "TRACE \"v\" \"V\"\n";
    const struct
    {
        const char* what;
        std::string text;
        returnCode result;
    } cases[] = {
        {"no TYPE", header + sweep, returnCode::file_format_recognized},
        {"TYPE entry with an unclosed property block",
         header + "TYPE \"V\" FLOAT DOUBLE PROP( \"a\"\n\"I\" FLOAT DOUBLE\nVALUE",
         returnCode::file_format_recognized},
        {"unknown type words", header + "TYPE \"V\" FLOAT QUAD PROP( ) VALUE",
         returnCode::file_format_recognized},
        {"string array of two sizes", header + "TYPE \"s\" ARRAY ( 2 3 ) STRING * PROP( ) VALUE",
         returnCode::file_format_recognized},
        {"struct inside a struct",
         header + "TYPE \"a\" STRUCT( \"b\" STRUCT( ) PROP( ) ) PROP( ) VALUE",
         returnCode::file_format_recognized},
        {"struct without its end", header + "TYPE \"a\" STRUCT( \"b\" FLOAT DOUBLE",
         returnCode::file_format_recognized},
        {"property block without )", header + "TYPE \"V\" FLOAT DOUBLE PROP( \"u\" \"V\" VALUE",
         returnCode::file_format_recognized},
        {"sweep of an unknown type", header + types + "SWEEP \"t\" \"x\" PROP( )\n" + trace,
         returnCode::file_format_recognized},
        {"sweep without property block", header + types + "SWEEP \"t\" \"sec\"\n" + trace,
         returnCode::file_format_recognized},
        {"trace of an unknown type", header + types + sweep + "TRACE \"v\" \"x\"\nVALUE",
         returnCode::file_format_recognized},
        {"trace with another word", header + types + sweep + "TRACE \"v\" SIGNAL\nVALUE",
         returnCode::file_format_recognized},
        {"traces without sweep", header + types + trace + "VALUE \"v\" 1 END",
         returnCode::file_format_recognized},
        {"no VALUE", header + types + sweep + trace + "END", returnCode::file_format_recognized},
        {"undeclared name", header + types + sweep + trace + "VALUE \"time\" 0 \"w\" 1 END",
         returnCode::file_format_recognized},
        {"unreadable value", header + types + sweep + trace + "VALUE \"time\" 0 \"v\" x END",
         returnCode::file_format_recognized},
        {"value before the first sweep value", header + types + sweep + trace + "VALUE \"v\" 1",
         returnCode::file_format_recognized},
        {"value on the next line", header + types + sweep + trace + "VALUE \"time\"\n0",
         returnCode::file_format_recognized},
        {"group larger than its members",
         header + types + sweep + "TRACE \"g\" GROUP 3 \"v\" \"V\"\nVALUE \"time\" 0 \"g\" 1 2 3",
         returnCode::file_format_recognized},
        {"values of a sweep without traces", header + types + sweep + "VALUE \"time\" 0 END",
         returnCode::file_format_recognized},
        {"scalar of an unknown type", header + types + "VALUE \"x\" \"y\" 1 END",
         returnCode::file_format_recognized},
        {"members without property block, no END",
         header + "TYPE \"inst\" STRUCT( \"file\" STRING * \"list\" ARRAY ( * ) STRING *\n) "
                  "PROP( \"key\" \"x\" )\nVALUE \"i1\" \"inst\" (\"a.psf\" (\"x\" \"y\"))",
         returnCode::ok},
        {"trace without property block, comments",
         header + types + sweep + trace + "VALUE \"time\" 0 \"v\" 1 /* c */ END", returnCode::ok},
    };
    for (const auto& c : cases) {
        this->data.clear();
        EXPECT_EQ(this->read(c.text), c.result) << c.what;
    }
}

// A point holding only its sweep value is dropped, in the middle and at the end.
TYPED_TEST(PsfAsciiParser, PointsOfASweepValueAloneAreDropped)
{
    const std::string values[] = {
        "\"time\" 0 \"V(a)\" 1 \"time\" 1 \"time\" 2 \"V(a)\" 3 \"time\" 3",
        "\"time\" 0 \"time\" 1 \"V(a)\" 1 \"time\" 2 \"V(a)\" 3 \"time\" 3 \"time\" 4",
    };
    const std::vector<double> times[] = {{0.0, 2.0}, {1.0, 2.0}};
    for (int i = 0; i < 2; ++i) {
        this->data.clear();
        ASSERT_EQ(this->read(transientDefinitions + "VALUE\n" + values[i] + "\nEND\n"),
                  returnCode::ok)
            << i;
        EXPECT_EQ(doubles(this->section().mSweepVariables.at(0)), times[i]) << i;
        EXPECT_THAT(doubles(this->curve(0)), ElementsAre(1.0, 3.0)) << i;
    }
}

// The user's interrupt is polled every 1,000,000 values: the read ends with 16 and the
// interrupted flag.
TYPED_TEST(PsfAsciiParser, InterruptEndsTheRead)
{
    std::string text = transientDefinitions + "VALUE\n";
    const std::uint64_t records = qv3::cCurvePlotParserWsfCommon::interrupt_poll_interval + 2;
    for (std::uint64_t i = 0; i < records / 2; ++i)
        text += "\"time\" 1\n\"V(a)\" 2\n";
    this->logger.interrupt = true;
    EXPECT_EQ(this->read(text), returnCode::file_format_recognized);
    EXPECT_TRUE(this->parser->mFlagInterrupted);
    EXPECT_THAT(qvtest::loggedMessages(this->logger), ElementsAre("D Parsing interrupted."));
    this->data.clear();
    this->logger.interrupt = false;
    EXPECT_EQ(this->read(text), returnCode::ok);
    EXPECT_FALSE(this->parser->mFlagInterrupted);
    EXPECT_EQ(this->curve(0).getNumberOfValues(), records / 2);
}

// The reader through the front end's glue: a mapped file, failures removed again, an
// interrupt reported as 26 and a reload into the same section.
class PsfAsciiReaderGlue : public testing::Test
{
protected:
    void SetUp() override { glue.setLoggerCallBack(&logger); }

    qvtest::cTemporaryDirectory folder;
    qvtest::cInterruptibleLogger logger;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParserCommon glue;
};

TEST_F(PsfAsciiReaderGlue, ReadsFailsAndIsInterrupted)
{
    const std::string path = folder.writeFile("small.psf", smallest);
    ASSERT_EQ(glue.parseFileWith<qv3::cCurvePlotParserPsfAscii>(data, path), returnCode::ok);
    ASSERT_EQ(data.mDataSections.size(), 1u);
    const cCurvePlotDataSection& s = data.mDataSections.front();
    EXPECT_EQ(s.getDbType(), kinds::db_psf_ascii);
    EXPECT_THAT(doubles(s.mVariables.at(0)), ElementsAre(1.5, 1.6));
    // On-demand loading has nothing to do for values read with the file.
    cCurvePlotVariable& out = data.mDataSections.front().mVariables.at(0);
    EXPECT_EQ(out.loadDataFromDb(&glue, data.mDataSections.front(), 0, false), returnCode::ok);
    EXPECT_THAT(doubles(out), ElementsAre(1.5, 1.6));

    qv3::cCurvePlotDataFile other;
    EXPECT_EQ(glue.parseFileWith<qv3::cCurvePlotParserPsfAscii>(other, folder / "missing.psf"),
              returnCode::failed);
    const std::string broken =
        folder.writeFile("broken.psf", smallest.substr(0, smallest.find("1.6")) + "x");
    EXPECT_EQ(glue.parseFileWith<qv3::cCurvePlotParserPsfAscii>(other, broken),
              returnCode::file_format_recognized);
    EXPECT_TRUE(other.mDataSections.empty());
    const std::string empty = folder.writeFile("empty.psf", "");
    EXPECT_EQ(glue.parseFileWith<qv3::cCurvePlotParserPsfAscii>(other, empty), returnCode::failed);

    std::string text = transientDefinitions + "VALUE\n";
    for (std::uint64_t i = 0; i < qv3::cCurvePlotParserWsfCommon::interrupt_poll_interval; ++i)
        text += "\"time\" 1\n";
    const std::string large = folder.writeFile("large.psf", text);
    // The glue asks before the reader starts: the request arrives once the reader runs.
    struct cLateInterrupt : qv3::cCurvePlotParserPsfAscii
    {
        returnCode parseFile(const std::string& path)
        {
            interrupt = true;
            return cCurvePlotParserPsfAscii::parseFile(path);
        }
        bool& interrupt;
    };
    cLateInterrupt late{{other, glue}, logger.interrupt};
    EXPECT_EQ(glue.parseFromFile(late, other, large), returnCode::action_interrupted);
    EXPECT_TRUE(late.mFlagInterrupted);
    EXPECT_TRUE(other.mDataSections.empty());
}

// A reload refills the same section and curves; a trace that is gone is closed.
TEST_F(PsfAsciiReaderGlue, ReloadIntoTheSameSection)
{
    const std::string path = folder.writeFile(
        "run.psf", transientDefinitions + "\"V(b)\" \"V\"\nVALUE\n\"time\" 0 \"V(a)\" 1 \"V(b)\" "
                                          "2\nEND\n");
    ASSERT_EQ(glue.parseFileWith<qv3::cCurvePlotParserPsfAscii>(data, path), returnCode::ok);
    ASSERT_EQ(data.mDataSections.size(), 1u);
    const cCurvePlotDataSection* section = &data.mDataSections.front();
    const cCurvePlotVariable* a = &section->mVariables.at(0);

    folder.writeFile("run.psf", transientDefinitions +
                                    "VALUE\n\"time\" 0 \"V(a)\" 1\n\"time\" 1 \"V(a)\" 4\nEND\n");
    qv3::cFileDbSupport& record = data.findDbSupport(path);
    ASSERT_EQ(glue.reloadFileWith<qv3::cCurvePlotParserPsfAscii>(data, record), returnCode::ok);
    ASSERT_EQ(data.mDataSections.size(), 1u);
    EXPECT_EQ(&data.mDataSections.front(), section);
    EXPECT_EQ(glue.mFirstReloadedDataSection, section);
    ASSERT_EQ(section->mVariables.size(), 2u);
    EXPECT_EQ(&section->mVariables[0], a);
    EXPECT_EQ(a->mName, "V(a)");
    EXPECT_THAT(doubles(*a), ElementsAre(1.0, 4.0));
    EXPECT_THAT(doubles(section->mSweepVariables.at(0)), ElementsAre(0.0, 1.0));
    // The curve the file no longer has stays marked for its owner to close.
    EXPECT_FALSE(a->checkMustClose());
    EXPECT_EQ(section->mVariables[1].mName, "V(b)");
    EXPECT_TRUE(section->mVariables[1].checkMustClose());
    EXPECT_EQ(record.mDbType, kinds::db_psf_ascii);
}

}  // namespace

}  // namespace curve_plot_parser_psf_ascii_test
