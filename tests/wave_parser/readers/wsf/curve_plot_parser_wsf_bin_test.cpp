// The WSF binary reader: compact numbers and strings as tables of bytes, files written by the
// test-side encoder (types reduced by their sizes, sweeps over floats, doubles and integers,
// groups, string vectors, trailer and end), the layouts it refuses, cut files, and the reader
// through the front end's glue with a reload.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/fake_curve_reader.h"
#include "support/temporary_directory.h"
#include "../../support/tabulated_reader_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/readers/curve_plot_parser_common.h"
#include "wave_parser/readers/wsf/curve_plot_parser_wsf_bin.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "../../support/wsf_binary_writer.h"

namespace curve_plot_parser_wsf_bin_test
{

namespace
{

using qv3::returnCode;
using qvtest::cWsfBinaryWriter;
using testing::ElementsAre;
namespace kinds = qv3::fileDbSupport;

class WsfBinReader : public testing::Test
{
protected:
    void SetUp() override { options.setLoggerCallBack(&logger); }

    returnCode read(const std::string& bytes)
    {
        data.mDataSections.clear();
        data.mDbSupports.clear();
        std::istringstream in(bytes);
        return reader.parseStream(in, false, path, {});
    }
    std::string described()
    {
        EXPECT_EQ(data.mDataSections.size(), 1u);
        return data.mDataSections.empty() ? std::string()
                                          : qvtest::describeSection(data.mDataSections.back());
    }

    const std::string path = "/no/such/result.wsfb";
    qvtest::cInterruptibleLogger logger;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParserOptions options;
    qv3::cCurvePlotParserWsfBin reader{data, options};
};

// Compact unsigned numbers: one byte, or with bit 0x40 the low four bits and a second byte.
TEST_F(WsfBinReader, CompactUnsigned)
{
    const struct
    {
        std::string bytes;
        bool read;
        unsigned value;
    } cases[] = {
        {"\x05", true, 5},   {"\x41\x02", true, 258},  {"\x4F\xFF", true, 4095},
        {"\x85", true, 133}, {"\x7F\x01", true, 3841}, {"", false, 0},
        {"\x41", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        std::istringstream in(c.bytes);
        unsigned value = 99;
        EXPECT_EQ(reader.parseUnsigned(in, value), c.read);
        EXPECT_EQ(value, c.value);
    }
}

// Strings: a length byte, the text and a terminator; 0 is no string.
TEST_F(WsfBinReader, Strings)
{
    const struct
    {
        std::string bytes;
        bool read;
        std::string text;
        bool vectorRead;
    } cases[] = {
        {std::string("\x03"
                     "ab\0",
                     4),
         true, "ab", true},
        {std::string("\x01\0", 2), true, "", true},
        {std::string("\0", 1), false, "unchanged", false},
        {"", false, "unchanged", false},
        {"\x03"
         "ab",
         false, "unchanged", false},
        {"\x03"
         "abx",
         true, "ab", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        std::istringstream in(c.bytes);
        std::string text = "unchanged";
        EXPECT_EQ(reader.parseStringPsf(in, text), c.read);
        EXPECT_EQ(text, c.text);
        std::istringstream again(c.bytes);
        std::vector<std::string> texts{"old"};
        EXPECT_EQ(reader.parseStringVectorPsf(again, texts), c.vectorRead);
    }
    std::istringstream identifiers(std::string("\x01\x07\x08\0", 4));
    EXPECT_EQ(reader.parseSectionIdentifier(identifiers), 1u);
    EXPECT_EQ(reader.parseSectionIdentifier(identifiers), 7u);
    EXPECT_EQ(reader.parseSectionIdentifier(identifiers), 0u);
    EXPECT_EQ(reader.parseSectionIdentifier(identifiers), 0u);
    EXPECT_EQ(reader.parseSectionIdentifier(identifiers), 0u);
}

// The encoder's transient: header texts, types reduced by their sizes, the section kind.
TEST_F(WsfBinReader, SmallTransient)
{
    ASSERT_EQ(read(qvtest::smallWsfBinaryTransient()), returnCode::ok);
    EXPECT_EQ(described(), "run 0 | time:18[0,1e-09] | v:17[1.5,2.5]");
    EXPECT_EQ(data.findDbSupport(path).mDbType, kinds::db_wsf_binary_27);
    const auto& properties = data.mDataSections.back().mProperties.getProperties();
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_EQ(properties[0].mName, "WSFVersion");
    EXPECT_EQ(properties[1].mText, "wsim");
    EXPECT_EQ(reader.mSweeps.at(0).mMonotony, qv3::derivedCurveFunction::monotony_increasing);
    EXPECT_EQ(reader.mSweeps.at(0).mSecondValue, 1e-9);
}

// The definitions before the values of one variable of the given type (type 2), the sweep
// over type 1 (double).
cWsfBinaryWriter definitions(const std::function<void(cWsfBinaryWriter&)>& secondType)
{
    cWsfBinaryWriter w;
    w.header().none();
    w.byte(2).realType("s", 52, -1022, 1023);
    secondType(w);
    w.none().byte(3).text("x").byte(1).word(0).real(0.0).real(1.0).none();
    w.byte(4).text("a").compact(2).none().byte(5);
    return w;
}

struct cFileCase
{
    const char* label;
    std::string bytes;
    returnCode result;
    const char* section;
};

// Whole files: types, values and tails accepted, and every fault after the header (16) or
// in it (3).
TEST_F(WsfBinReader, Files)
{
    const returnCode ok = returnCode::ok;
    const returnCode recognized = returnCode::file_format_recognized;
    const returnCode failed = returnCode::failed;
    auto real = [](unsigned mantissa, std::int32_t smallest, std::int32_t largest) {
        return [=](cWsfBinaryWriter& w) { w.realType("t", mantissa, smallest, largest); };
    };
    auto twoPoints = [](cWsfBinaryWriter w, const std::function<void(cWsfBinaryWriter&)>& value) {
        w.compact(1).real(0.0).compact(2);
        value(w);
        w.compact(1).real(1.0).compact(2);
        value(w);
        return w;
    };
    const auto asFloat = [](cWsfBinaryWriter& w) { w.real(0.5f); };
    const auto asDouble = [](cWsfBinaryWriter& w) { w.real(0.5); };
    const std::string transient = qvtest::smallWsfBinaryTransient();
    const std::string values = transient.substr(0, transient.find("\x06\x05stop"));

    const cFileCase cases[] = {
        {"single precision (exponent 65410 read unsigned)",
         twoPoints(definitions(real(23, -126, 127)), asFloat).byte(0).bytes, ok,
         "run 0 | x:18[0,1] | a:17[0.5,0.5]"},
        {"largest exponent 1023 stays double",
         twoPoints(definitions(real(23, -126, 1023)), asDouble).byte(0).bytes, ok,
         "run 0 | x:18[0,1] | a:18[0.5,0.5]"},
        {"complex float",
         twoPoints(definitions([](cWsfBinaryWriter& w) {
                       w.text("c").word(16).word(1).word(2).word(15).word(23).word(65410).word(127);
                   }),
                   [](cWsfBinaryWriter& w) { w.real(1.0f).real(-1.0f); })
             .bytes,
         ok, "run 0 | x:18[0,1] | a:19[(1,-1),(1,-1)]"},
        {"integer of 16 bits",
         twoPoints(definitions([](cWsfBinaryWriter& w) { w.text("i").word(13).word(16); }),
                   [](cWsfBinaryWriter& w) { w.word(0xFFFE); })
             .bytes,
         ok, "run 0 | x:18[0,1] | a:9[?,?]"},
        {"text",
         twoPoints(definitions([](cWsfBinaryWriter& w) { w.text("l").word(10); }),
                   [](cWsfBinaryWriter& w) { w.text("on"); })
             .bytes,
         ok, "run 0 | x:18[0,1] | a:2[?,?]"},
        {"string vector of width 2",
         twoPoints(definitions(
                       [](cWsfBinaryWriter& w) { w.text("v").word(16).word(1).word(2).word(10); }),
                   [](cWsfBinaryWriter& w) { w.text("p").none(); })
             .bytes,
         ok, "run 0 | x:18[0,1] | a:69[?,?]"},
        {"string vector of open width",
         twoPoints(definitions(
                       [](cWsfBinaryWriter& w) { w.text("v").word(16).word(1).word(0).word(10); }),
                   [](cWsfBinaryWriter& w) { w.text("p"); })
             .bytes,
         ok, "run 0 | x:18[0,1] | a:69[?,?]"},
        {"values ended by the end of the input", values.substr(0, values.size() - 1), ok,
         "run 0 | time:18[0,1e-09] | v:17[1.5,2.5]"},
        {"values followed by the end identifier", values + std::string("\x07\x00", 2), ok,
         "run 0 | time:18[0,1e-09] | v:17[1.5,2.5]"},
        {"values followed by anything else", values + "\x09", ok,
         "run 0 | time:18[0,1e-09] | v:17[1.5,2.5]"},
        {"trailer name without value", values + std::string("\x06\x02k\x00", 4), recognized, ""},
        {"trailer at the end of the input", values + std::string("\x06\x02k\x00\x02v\x00", 7), ok,
         "run 0 | time:18[0,1e-09] | v:17[1.5,2.5]"},
        {"a value cut short", values.substr(0, values.size() - 3), recognized, ""},
        {"entry number too large", values.substr(0, values.size() - 1) + "\x03", recognized, ""},
        {"real type with dimensions 3",
         definitions([](cWsfBinaryWriter& w) {
             w.text("c").word(16).word(1).word(3).word(15).word(23).word(65410).word(127);
         }).bytes,
         recognized, ""},
        {"integer array", definitions([](cWsfBinaryWriter& w) {
                              w.text("c").word(16).word(1).word(3).word(13).word(8);
                          }).bytes,
         recognized, ""},
        {"text of two dimensions", definitions([](cWsfBinaryWriter& w) {
                                       w.text("c").word(16).word(2).word(3).word(3).word(10);
                                   }).bytes,
         recognized, ""},
        {"unknown type kind", definitions([](cWsfBinaryWriter& w) { w.text("c").word(11); }).bytes,
         recognized, ""},
        {"variable without type has no value layout",
         cWsfBinaryWriter()
             .header()
             .none()
             .byte(2)
             .realType("s", 52, -1022, 1023)
             .none()
             .byte(3)
             .text("x")
             .byte(1)
             .word(0)
             .real(0.0)
             .real(1.0)
             .none()
             .byte(4)
             .text("a")
             .compact(0)
             .byte(7)
             .none()
             .byte(5)
             .compact(1)
             .real(0.0)
             .compact(2)
             .real(1.0)
             .bytes,
         recognized, ""},
        {"first byte 1", std::string("\x01\x01", 2) + transient.substr(2), failed, ""},
        {"no header identifier", std::string("\x00\x02", 2) + transient.substr(2), failed, ""},
        {"header name without value", std::string("\x00\x01\x0bWSFVersion\x00\x00", 15), failed,
         ""},
        {"header of another format",
         cWsfBinaryWriter().byte(0).byte(1).text("PSFversion").text("1").bytes, failed, ""},
    };
    for (const cFileCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(read(c.bytes), c.result);
        if (c.result == returnCode::ok) {
            EXPECT_EQ(described(), c.section);
        }
    }
}

// Sweeps read their two values in the layout of their type: 4-byte floats (code 17),
// doubles, 4-byte integers (code 11); any other code fails the file.
TEST_F(WsfBinReader, SweepValues)
{
    auto file = [](const std::function<void(cWsfBinaryWriter&)>& type,
                   const std::function<void(cWsfBinaryWriter&)>& limits) {
        cWsfBinaryWriter w;
        w.header().none().byte(2);
        type(w);
        w.realType("v", 52, -1022, 1023).none().byte(3).text("x").byte(1).word(21);
        limits(w);
        w.none().byte(4).text("a").compact(2).none().byte(5).compact(0);
        return w.bytes;
    };
    ASSERT_EQ(read(file([](cWsfBinaryWriter& w) { w.realType("f", 23, -126, 127); },
                        [](cWsfBinaryWriter& w) { w.real(2.5f).real(-1.0f); })),
              returnCode::ok);
    EXPECT_EQ(reader.mSweeps.at(0).mFirstValue, 2.5);
    EXPECT_EQ(reader.mSweeps.at(0).mSecondValue, -1.0);
    EXPECT_EQ(reader.mSweeps.at(0).mMonotony, qv3::derivedCurveFunction::monotony_decreasing);
    ASSERT_EQ(read(file([](cWsfBinaryWriter& w) { w.text("i").word(13).word(32); },
                        [](cWsfBinaryWriter& w) { w.int32(-7).int32(9); })),
              returnCode::ok);
    EXPECT_EQ(reader.mSweeps.at(0).mFirstValue, -7.0);
    EXPECT_EQ(reader.mSweeps.at(0).mSecondValue, 9.0);
    EXPECT_EQ(read(file([](cWsfBinaryWriter& w) { w.text("i").word(13).word(16); },
                        [](cWsfBinaryWriter& w) { w.word(1).word(2); })),
              returnCode::file_format_recognized);
}

// Groups: the group's record fills its members, the members' own records the same curves.
// A vector-typed member reached through the group and a curve that became sparse have no
// binary layout.
TEST_F(WsfBinReader, GroupsAndRefusedLayouts)
{
    auto file = [](bool vectorMember, const std::function<void(cWsfBinaryWriter&)>& values) {
        cWsfBinaryWriter w;
        w.header().none().byte(2).realType("s", 52, -1022, 1023);
        if (vectorMember)
            w.text("v").word(16).word(1).word(2).word(10);
        w.none().byte(3).text("x").byte(1).word(20).real(0.0).real(1.0).none();
        w.byte(4).text("g").compact(0).byte(30).compact(2).text("m1").compact(1);
        w.text("m2").compact(vectorMember ? 2 : 1).none().byte(5);
        values(w);
        return w.bytes;
    };
    ASSERT_EQ(read(file(false,
                        [](cWsfBinaryWriter& w) {
                            w.compact(1).real(0.0).compact(2).real(1.0).real(2.0);
                            w.compact(1).real(1.0).compact(3).real(3.0).compact(4).real(4.0);
                            w.compact(0);
                        })),
              returnCode::ok);
    EXPECT_EQ(described(), "run 0 | x:18[0,1] | m1:18[1,3] | m2:18[2,4]");
    EXPECT_THAT(reader.mEntryCurveCount, ElementsAre(1, 2, 1, 1));

    // The member's own record has the width of its type; through the group it has none.
    EXPECT_EQ(read(file(true,
                        [](cWsfBinaryWriter& w) {
                            w.compact(1).real(0.0).compact(3).real(1.0).compact(4).text("a").text(
                                "b");
                            w.compact(0);
                        })),
              returnCode::ok);
    EXPECT_EQ(read(file(true,
                        [](cWsfBinaryWriter& w) {
                            w.compact(1).real(0.0).compact(2).real(1.0).text("a").text("b");
                        })),
              returnCode::file_format_recognized);
    // m2 misses the second point and becomes sparse at the third.
    EXPECT_EQ(read(file(false,
                        [](cWsfBinaryWriter& w) {
                            w.compact(1).real(0.0).compact(2).real(1.0).real(2.0);
                            w.compact(1).real(1.0).compact(3).real(3.0);
                            w.compact(1).real(2.0).compact(2).real(5.0).real(6.0).compact(0);
                        })),
              returnCode::file_format_recognized);
}

// Through the glue: a missing file is 3, a reload refills the same section.
TEST(WsfBinReaderGlue, OpenAndReload)
{
    qvtest::cTemporaryDirectory folder;
    qvtest::cInterruptibleLogger logger;
    qv3::cCurvePlotDataFile data;
    qv3::cCurvePlotParserCommon glue;
    glue.setLoggerCallBack(&logger);
    EXPECT_EQ(glue.parseFileWith<qv3::cCurvePlotParserWsfBin>(data, folder.path() + "/none"),
              returnCode::failed);
    const std::string path = folder.writeFile("run.wsfb", qvtest::smallWsfBinaryTransient());
    ASSERT_EQ(glue.parseFileWith<qv3::cCurvePlotParserWsfBin>(data, path), returnCode::ok);
    const qv3::cCurvePlotDataSection* section = &data.mDataSections.front();
    ASSERT_EQ(glue.reloadFileWith<qv3::cCurvePlotParserWsfBin>(data, data.findDbSupport(path)),
              returnCode::ok);
    ASSERT_EQ(data.mDataSections.size(), 1u);
    EXPECT_EQ(&data.mDataSections.front(), section);
    EXPECT_EQ(qvtest::describeSection(*section), "run 0 | time:18[0,1e-09] | v:17[1.5,2.5]");
}

}  // namespace

namespace
{

// Writes the seeds of the fuzz target wsf_binary_reader into fuzz/corpus (run by hand).
TEST(WsfBinaryFuzzSeeds, DISABLED_WriteSeedFiles)
{
    const std::filesystem::path corpus =
        std::filesystem::path(QV_TEST_DATA_DIR).parent_path().parent_path() / "fuzz" / "corpus" /
        "wsf_binary_reader";
    std::filesystem::create_directories(corpus);
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream out(corpus / name, std::ios::binary);
        out << bytes;
    };
    write("transient", qvtest::smallWsfBinaryTransient());

    cWsfBinaryWriter group;
    group.header().none().byte(2).realType("s", 52, -1022, 1023).text("l").word(10);
    group.text("v").word(16).word(1).word(0).word(10).text("i").word(13).word(8).none();
    group.byte(3).text("x").byte(1).word(21).real(1.0).real(0.0).none();
    group.byte(4).text("g").compact(0).byte(30).compact(2).text("m1").compact(1).text("m2");
    group.compact(2).text("names").compact(3).text("n").compact(4).text("none").compact(0).byte(1);
    group.none().byte(5).compact(1).real(1.0).compact(2).real(2.0).text("on").compact(5).text("a");
    group.compact(6).byte(0xFF).compact(1).real(0.0).compact(3).real(3.0).compact(4).text("off");
    group.compact(0).byte(6).text("k").text("v").none().byte(7).byte(0);
    write("group_texts", group.bytes);

    cWsfBinaryWriter index;
    index.header().none().byte(2).text("n").word(13).word(32);
    index.text("files").word(16).word(1).word(2).word(10).none();
    index.byte(3).text("n").byte(1).word(20).int32(1).int32(1).none();
    index.byte(4).text("File").compact(2).none().byte(5);
    index.compact(1).int32(1).compact(2).text("a.wsf").text("").compact(0);
    write("index", index.bytes);
}

}  // namespace

}  // namespace curve_plot_parser_wsf_bin_test
