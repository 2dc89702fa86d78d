// The table exporter's binary and simulator formats: MATLAB level 5, TDMS, Marlex-compatible
// tables, VCD and SPICE sources, by their byte layouts and lines, and read back by peers
// (scipy.io.loadmat, a TDMS layout decoder, numpy.fromfile, vcd2fst/fst2vcd, ngspice).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/logging/qv_string_logger.h"
#include "../../support/export_grid_test_support.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/types/curve_plot_properties.h"
#include "wave_parser/export_grid/export_grid_data.h"
#include "wave_parser/export_grid/formats/grid_exporter.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace grid_exporter_formats_test
{

using namespace qv3::curvePlotProperties;
using namespace qv3::derivedCurveFunction;
using exportGridTest::cGridCurves;
using exportGridTest::ref;
using qv3::cCurvePlotDataSection;

namespace
{

using cExporter = qv3::cGridExporter<cExportGridData>;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

struct cTable
{
    cTable() { options.mCreationDate = "Mon Jan  1 00:00:00 2024"; }
    // Section "s": x "time" and the real curves; every curve of the section in the table.
    cCurvePlotDataSection* realTable(const std::vector<double>& x,
                                     const std::vector<std::vector<double>>& ys,
                                     const std::vector<std::string>& names)
    {
        cCurvePlotDataSection* s = curves.section("s");
        curves.addSweep(*s, "time", x);
        for (std::size_t i = 0; i < ys.size(); ++i)
            curves.addCurve(*s, names[i], curves.type(data_double), ys[i]);
        return s;
    }
    void build(cCurvePlotDataSection* s)
    {
        for (unsigned i = 0; i < s->mVariables.size(); ++i)
            EXPECT_TRUE(grid.addCurveToPlotData(ref(s, i), conversion_identity));
        static_cast<void>(grid.checkIfSparseModeChanged());
        ASSERT_TRUE(grid.handleAddedSectionData());
    }
    template <typename F>
    std::string run(F&& exportTo, bool expected = true)
    {
        std::ostringstream out;
        EXPECT_EQ(exportTo(out), expected);
        return out.str();
    }

    cGridCurves curves;
    cExportGridData grid;
    qv3::cCurveFileExporterCommonOptions options;
    cExporter exporter{curves.container, options, grid};
};

std::uint32_t u32(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}
std::uint64_t u64(const std::string& bytes, std::size_t at)
{
    std::uint64_t v = 0;
    std::memcpy(&v, bytes.data() + at, 8);
    return v;
}
double f64(const std::string& bytes, std::size_t at)
{
    double v = 0;
    std::memcpy(&v, bytes.data() + at, 8);
    return v;
}

std::string bits(double value)
{
    std::uint64_t b = 0;
    std::memcpy(&b, &value, 8);
    return std::to_string(b);
}

// One curve of a PWF file as the database reads it back: name, sweep flag, data format,
// values (complex as re, im), logic texts and their row indices.
struct cPwfCurve
{
    std::string name;
    bool sweep = false;
    pwf_data_format_type format = pwf_format_not_given;
    std::vector<double> y;
    std::vector<std::string> texts;
    std::vector<std::int64_t> rows;
};

cPwfCurve readPwfCurve(qv3::cQvPWFDataBase& db, std::uint64_t section, std::uint64_t curve)
{
    cPwfCurve read;
    pwf_curve_type record;
    EXPECT_EQ(db.getCurve(section, curve, record), pwf_ok);
    read.name = record.mName != nullptr ? record.mName : "";
    read.sweep = record.mFlagSweepVariable != 0;
    pwf_variable_type_type type;
    EXPECT_EQ(db.getType(static_cast<std::uint64_t>(record.mTypeIndex), type), pwf_ok);
    read.format = type.mDataFormat;
    pwf_data_value_type values;
    if (db.getCurveValues(section, curve, values) != pwf_ok)
        return read;
    const std::uint64_t parts = pwf_1::pwf_check_data_format_is_complex(read.format) ? 2 : 1;
    for (std::uint64_t i = 0; i < values.mNbOfValues; ++i) {
        if (read.format == pwf_format_fixed_length_text) {
            read.texts.emplace_back(values.mDataBuffer + i * type.mVectorSize, type.mVectorSize);
            read.rows.push_back(values.mIntegerXVector[i]);
        } else if (values.mStringVector != nullptr) {
            read.texts.emplace_back(values.mStringVector[i]);
        }
        for (std::uint64_t p = 0; values.mDoubleYVector != nullptr && p < parts; ++p)
            read.y.push_back(values.mDoubleYVector[i * parts + p]);
    }
    return read;
}

// Lines of the peer's listing of a file; empty when the peer failed.
std::vector<std::string> peer(const std::string& mode, const std::string& bytes,
                              const std::string& suffix)
{
    qvtest::cTemporaryDirectory folder;
    const std::string file = folder.path() + "/table." + suffix;
    const std::string result = folder.path() + "/result.txt";
    {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    return exportGridTest::peerListing(
        "/usr/bin/python3 '" QV_TABLE_FORMATS_PEER_SCRIPT "' " + mode + " '" + file + "'", result);
}

// Offset of the matrix element's real part in an uncompressed MAT file without name and
// unit arrays: header, tag, flags, dimensions, name.
std::size_t matlabRealPart(const std::string& bytes)
{
    std::size_t at = 128 + 8 + 16 + 16;
    const std::uint32_t nameTag = u32(bytes, at);
    at += (nameTag >> 16) != 0 ? 8 : 8 + (u32(bytes, at + 4) + 7) / 8 * 8;
    return at;
}

}  // namespace

// Matrix layouts by precision and complexity, the class word, array names in both forms,
// the row range, cell sizes and the cut header.
TEST(GridExporterFormats, MatlabLayout)
{
    struct cCase
    {
        unsigned curves;
        bool complex;
        bool doublePrecision;
        std::uint32_t classWord;
        std::uint32_t partType;
        std::uint32_t partBytes;
        std::uint32_t padding;
    };
    const std::vector<cCase> cases{
        {1, false, true, 6, 9, 48, 0},      // x and a, 3 rows
        {1, false, false, 7, 7, 24, 0},     // single precision
        {0, false, false, 7, 7, 12, 4},     // a masked off: 3 floats and 4 zero bytes
        {1, true, true, 0x806, 9, 72, 0},   // x, a and a complex column
        {1, true, false, 0x807, 7, 36, 4},  // the same in single precision
    };
    for (const cCase& test : cases) {
        cTable t;
        cCurvePlotDataSection* s = t.realTable({1, 2, 3}, {}, {});
        t.curves.addCurve(*s, "a", t.curves.type(data_double), std::vector<double>{4, 5, 6});
        if (test.curves == 0)
            t.options.mColumnMask = {true, false};
        if (test.complex)
            t.curves.addCurve(*s, "z", t.curves.type(data_double_complex),
                              std::vector<qv3::double_complex>{{1, -1}, {2, -2}, {3, -3}});
        t.build(s);
        t.options.mCompress = false;
        t.options.mDoublePrecision = test.doublePrecision;
        t.options.mColumnVectorVariableName.clear();
        t.options.mUnitVectorVariableName.clear();
        t.options.mMatrixVariableName = "data";
        const std::string bytes =
            t.run([&](std::ostream& o) { return t.exporter.exportToMatlabV5(o); });
        const std::string what =
            std::to_string(test.classWord) + " " + std::to_string(test.partBytes);
        ASSERT_GE(bytes.size(), 200u) << what;
        EXPECT_EQ(u32(bytes, 128), 14u) << what;
        EXPECT_EQ(u32(bytes, 128 + 4) + 136, bytes.size()) << what;  // one element after the header
        EXPECT_EQ(u32(bytes, 128 + 16), test.classWord) << what;
        EXPECT_EQ(u32(bytes, 128 + 32), 3u) << what;  // rows
        // The name "data" in the small form.
        EXPECT_EQ(u32(bytes, 128 + 40), (4u << 16) | 1u) << what;
        EXPECT_EQ(bytes.substr(128 + 44, 4), "data") << what;
        const std::size_t real = matlabRealPart(bytes);
        EXPECT_EQ(u32(bytes, real), test.partType) << what;
        EXPECT_EQ(u32(bytes, real + 4), test.partBytes) << what;
        const std::size_t partEnd = real + 8 + test.partBytes + test.padding;
        EXPECT_EQ(bytes.substr(real + 8 + test.partBytes, test.padding),
                  std::string(test.padding, '\0'));
        if (test.complex) {
            EXPECT_EQ(u32(bytes, partEnd), test.partType) << what;
            EXPECT_EQ(u32(bytes, partEnd + 4), test.partBytes) << what;
            // The real columns have zero imaginary parts; the complex one its own.
            if (test.doublePrecision) {
                EXPECT_EQ(f64(bytes, partEnd + 8), 0.0);
                EXPECT_EQ(f64(bytes, partEnd + 8 + 6 * 8), -1.0);
                EXPECT_EQ(f64(bytes, real + 8 + 6 * 8), 1.0);
            }
            EXPECT_EQ(partEnd + 8 + test.partBytes + test.padding, bytes.size()) << what;
        } else {
            EXPECT_EQ(partEnd, bytes.size()) << what;
        }
    }

    // A name of 10 characters in the normal form; cells of 3 and 9 characters; the rows
    // from mStart to mStop; the header cut at 116 characters.
    cTable t;
    t.build(t.realTable({1, 2, 3, 4}, {{5, 6, 7, 8}, {1, 1, 1, 1}}, {"abc", "abcdefghi"}));
    t.options.mCompress = false;
    t.options.mUnitVectorVariableName.clear();
    t.options.mColumnVectorVariableName = "names";
    t.options.mMatrixVariableName = "matrix_ten";
    t.options.mStart = 2;
    t.options.mStop = 3;
    t.options.mCreationDate = std::string(100, 'd');
    const std::string bytes =
        t.run([&](std::ostream& o) { return t.exporter.exportToMatlabV5(o); });
    EXPECT_EQ(bytes.substr(0, 116),
              ("MATLAB 5.0 MAT-file, Platform: GLNXA64, Created on: " + std::string(100, 'd'))
                  .substr(0, 116));
    EXPECT_EQ(bytes.substr(116, 12), std::string("\0\0\0\0\0\0\0\0\0\1IM", 12));
    // The names' cell array: tag, flags (cell), dimensions 1 x 3, name "names" in 16 bytes.
    std::size_t at = 128;
    EXPECT_EQ(u32(bytes, at + 16), 1u);
    EXPECT_EQ(u32(bytes, at + 32), 1u);
    EXPECT_EQ(u32(bytes, at + 36), 3u);
    at += 40 + 16;
    const std::vector<std::uint32_t> cellSizes{48, 48, 64};  // "time", "abc", "abcdefghi"
    for (const std::uint32_t size : cellSizes) {
        EXPECT_EQ(u32(bytes, at), 14u);
        EXPECT_EQ(u32(bytes, at + 4), size);
        at += 8 + size;
    }
    EXPECT_EQ(u32(bytes, 128 + 4) + 136, at);
    // The matrix: 2 rows, its name in the normal form (u32 1, u32 10, 10 bytes, 6 zeros).
    EXPECT_EQ(u32(bytes, at + 32), 2u);
    EXPECT_EQ(u32(bytes, at + 36), 3u);
    EXPECT_EQ(u32(bytes, at + 40), 1u);
    EXPECT_EQ(u32(bytes, at + 44), 10u);
    EXPECT_EQ(bytes.substr(at + 48, 16), std::string("matrix_ten\0\0\0\0\0\0", 16));
    EXPECT_EQ(f64(bytes, at + 72), 2.0);
    EXPECT_EQ(f64(bytes, at + 72 + 16), 6.0);

    // No row at mStart or later: an empty matrix (not the whole table).
    t.options.mColumnVectorVariableName.clear();
    t.options.mStart = 10;
    t.options.mStop = 1e300;
    const std::string empty =
        t.run([&](std::ostream& o) { return t.exporter.exportToMatlabV5(o); });
    EXPECT_EQ(u32(empty, 128 + 32), 0u);
    EXPECT_EQ(u32(empty, 128 + 36), 3u);

    // Refusals before anything is written.
    qv3::cQvStringLogger log;
    t.options.mLogger.setLoggerCallBack(&log);
    t.options.mMatrixVariableName.clear();
    EXPECT_EQ(t.run([&](std::ostream& o) { return t.exporter.exportToMatlabV5(o); }, false), "");
    EXPECT_NE(log.getBufferAsString().find("No matrix name defined."), std::string::npos)
        << log.getBufferAsString();
    t.options.mLogger.setLoggerCallBack(nullptr);
}

// scipy.io.loadmat reads names, units (texts beyond ASCII among them), double and single
// matrices, complex values and NaN, compressed or not.
TEST(GridExporterFormats, MatlabPeer)
{
    for (const bool compress : {true, false})
        for (const bool doublePrecision : {true, false}) {
            cTable t;
            cCurvePlotDataSection* s =
                t.realTable({0, 0.5, 1}, {{1.25, notANumber, -3e-7}}, {"v(out)"});
            t.curves.addCurve(
                *s, "z", t.curves.type(data_double_complex, qv3::curvePlotDataType::unit_ampere),
                std::vector<qv3::double_complex>{{1, -1}, {0.1, 2}, {3, 1e10}});
            t.curves.addCurve(*s, "r", t.curves.type(data_double, qv3::curvePlotDataType::unit_ohm),
                              std::vector<double>{1, 2, 3});
            t.build(s);
            t.options.mCompress = compress;
            t.options.mDoublePrecision = doublePrecision;
            const std::string bytes =
                t.run([&](std::ostream& o) { return t.exporter.exportToMatlabV5(o); });
            const std::vector<std::string> lines = peer("mat", bytes, "mat");
            std::vector<std::string> expected{
                "var curve_data", doublePrecision ? "dtype complex128" : "dtype complex64",
                "shape 3 4"};
            const std::vector<std::vector<qv3::double_complex>> columns{
                {{0, 0}, {0.5, 0}, {1, 0}},
                {{1.25, 0}, {notANumber, 0}, {-3e-7, 0}},
                {{1, -1}, {0.1, 2}, {3, 1e10}},
                {{1, 0}, {2, 0}, {3, 0}}};
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c) {
                    qv3::double_complex v = columns[c][r];
                    if (!doublePrecision)
                        v = {static_cast<float>(v.real()), static_cast<float>(v.imag())};
                    expected.push_back("v " + std::to_string(r) + " " + std::to_string(c) + " " +
                                       bits(v.real()) + " " + bits(v.imag()));
                }
            std::vector<std::string> names{"var curve_names"};
            std::vector<std::string> units{"var curve_units"};
            for (const auto& column : t.exporter.mColumns) {
                names.push_back("text " + column.mName);
                units.push_back("text " + column.mUnit);
            }
            expected.insert(expected.end(), names.begin(), names.end());
            expected.insert(expected.end(), units.begin(), units.end());
            EXPECT_EQ(lines, expected) << compress << doublePrecision;
        }
}

// TDMS: 5 objects with their paths, offsets, string channels with offsets and sizes, the
// default group, unique names with quotes doubled, the row range and two segments, all
// read back by the layout decoder.
TEST(GridExporterFormats, Tdms)
{
    cTable t;
    cCurvePlotDataSection* s = t.realTable({1, 2, 3}, {{4, 5, 6}, {7, 8, 9}}, {"V(out)", "V(out)"});
    t.build(s);
    const std::string bytes =
        t.run([&](std::ostream& o) { return t.exporter.exportToTdms(o, ""); });
    ASSERT_GE(bytes.size(), 28u);
    EXPECT_EQ(bytes.substr(0, 4), "TDSm");
    EXPECT_EQ(u32(bytes, 4), 14u);
    EXPECT_EQ(u32(bytes, 8), 4712u);
    EXPECT_EQ(u64(bytes, 12), bytes.size() - 28);
    EXPECT_EQ(u64(bytes, 20), bytes.size() - 28 - 9 * 8);  // the meta data before 9 doubles
    EXPECT_EQ(u32(bytes, 28), 5u);
    EXPECT_EQ(f64(bytes, bytes.size() - 8), 9.0);
    std::vector<std::string> lines = peer("tdms", bytes, "tdms");
    const std::vector<std::string> head{"segment " + std::to_string(bytes.size() - 28) + " " +
                                            std::to_string(bytes.size() - 100),
                                        "object /",
                                        "object /'group'",
                                        "channel /'group'/'time' 10 3",
                                        "prop unit_string s",
                                        "channel /'group'/'V(out)' 10 3",
                                        "prop unit_string V",
                                        "channel /'group'/'V(out)_1' 10 3",
                                        "prop unit_string V"};
    ASSERT_GE(lines.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
    EXPECT_EQ(lines.back(), "d /'group'/'V(out)_1' 2 " + bits(9));

    // Texts "ab" and "c": offsets 2 and 3, then the characters; 11 bytes of raw data. A
    // quote in a name is doubled; mStart 2 over 1, 2, 3, 1, 4 keeps the last row only.
    cTable u;
    cCurvePlotDataSection* s2 = u.realTable({1, 2}, {}, {});
    const unsigned texts = s2->addVariable(u.curves.type(data_string), "it's");
    s2->mVariables[texts].pushBackStringValue("ab");
    s2->mVariables[texts].pushBackStringValue("c");
    u.build(s2);
    std::ostringstream two;
    ASSERT_TRUE(u.exporter.exportToTdms(two, "g'1"));
    const std::string first = two.str();
    EXPECT_NE(first.find(std::string("\x02\0\0\0\x03\0\0\0abc", 11)), std::string::npos);
    EXPECT_EQ(u.exporter.mColumns[1].mStringDataSize, 11u);
    EXPECT_EQ(u64(first, u.exporter.mColumns[1].mStringSizePosition), 11u);
    ASSERT_TRUE(u.exporter.exportToTdms(two, "g'1"));
    EXPECT_EQ(u.exporter.mSegmentStart, first.size());
    lines = peer("tdms", two.str(), "tdms");
    std::vector<std::string> strings;
    for (const std::string& line : lines)
        if (line.rfind("s ", 0) == 0 || line.rfind("segment", 0) == 0 ||
            line.rfind("object /'", 0) == 0)
            strings.push_back(line);
    const std::vector<std::string> segment{"segment " + std::to_string(first.size() - 28) + " " +
                                               std::to_string(first.size() - 28 - 16 - 11),
                                           "object /'g''1'", "s /'g''1'/'it''s' 0 ab",
                                           "s /'g''1'/'it''s' 1 c"};
    std::vector<std::string> both = segment;
    both.insert(both.end(), segment.begin(), segment.end());
    EXPECT_EQ(strings, both);

    cTable r;
    r.build(r.realTable({1, 2, 3, 1, 4}, {{10, 20, 30, 40, 50}}, {"a"}));
    r.options.mStart = 2;
    const std::string ranged =
        r.run([&](std::ostream& o) { return r.exporter.exportToTdms(o, "g"); });
    EXPECT_EQ(u32(ranged, ranged.find("'a'") + 3 + 12), 1u);  // one value per channel
    EXPECT_EQ(f64(ranged, ranged.size() - 8), 50.0);
    cTable none;
    EXPECT_EQ(none.run([&](std::ostream& o) { return none.exporter.exportToTdms(o, "g"); }, false),
              "");
}

// Marlex-compatible tables: the 19-byte header, 16 and 24 bytes a row, the range once begun,
// complex parts and pairs, read back by numpy.fromfile.
TEST(GridExporterFormats, Marlex)
{
    cTable t;
    t.build(t.realTable({0, 1}, {{1, 2}, {3, 4}}, {"a", "bb"}));
    const std::string tmf = t.run([&](std::ostream& o) { return t.exporter.exportToTmf(o); });
    EXPECT_EQ(tmf.substr(0, 19), std::string("\x02\0\0\0\x02\0\0\0a\0\x01\0\x03\0\0\0bb\0", 19));
    EXPECT_EQ(tmf.size(), 19u + 2 * 24);
    EXPECT_EQ(t.options.mExportType, qv3::curveFileExporterCommon::export_tmf);

    cTable one;
    one.build(one.realTable({1, 2, 3, 1}, {{2.5, 3, 4, 5}}, {"a"}));
    one.options.mStart = 2;
    const std::string rows = one.run([&](std::ostream& o) { return one.exporter.exportToTmf(o); });
    EXPECT_EQ(rows.size(), 10u + 3 * 16);
    EXPECT_EQ(rows.substr(0, 10), std::string("\x01\0\0\0\x02\0\0\0a\0", 10));
    EXPECT_EQ(peer("tmf", rows, "tmf"),
              (std::vector<std::string>{"names a", "v 0 0 " + bits(2), "v 0 1 " + bits(3),
                                        "v 1 0 " + bits(3), "v 1 1 " + bits(4), "v 2 0 " + bits(1),
                                        "v 2 1 " + bits(5)}));
    one.options.mStart = -1e300;
    const std::string amf = one.run([&](std::ostream& o) { return one.exporter.exportToAmf(o); });
    EXPECT_EQ(amf.size(), 10u + 4 * 24);
    EXPECT_EQ(f64(amf, 10 + 8), 2.5);
    EXPECT_EQ(f64(amf, 10 + 16), 0.0);

    cTable z;
    cCurvePlotDataSection* s = z.realTable({0, 1}, {}, {});
    z.curves.addCurve(*s, "z", z.curves.type(data_double_complex),
                      std::vector<qv3::double_complex>{{1, -1}, {2, -2}});
    z.build(s);
    EXPECT_EQ(peer("tmf", z.run([&](std::ostream& o) { return z.exporter.exportToTmf(o); }), "tmf"),
              (std::vector<std::string>{"names Re(z) Im(z)", "v 0 0 " + bits(0), "v 0 1 " + bits(1),
                                        "v 0 2 " + bits(-1), "v 1 0 " + bits(1), "v 1 1 " + bits(2),
                                        "v 1 2 " + bits(-2)}));
    EXPECT_EQ(peer("amf", z.run([&](std::ostream& o) { return z.exporter.exportToAmf(o); }), "amf"),
              (std::vector<std::string>{"names z", "v 0 0 " + bits(0), "v 0 1 " + bits(1),
                                        "v 0 2 " + bits(-1), "v 1 0 " + bits(1), "v 1 1 " + bits(2),
                                        "v 1 2 " + bits(-2)}));
    cTable none;
    none.build(none.realTable({0, 1}, {}, {}));
    EXPECT_EQ(none.run([&](std::ostream& o) { return none.exporter.exportToTmf(o); }, false), "");
}

// VCD: the scope from V(a.b) and V(a.c) with the codes ! and ", NaN in the dump, a time
// that repeats (only its first row), unchanged values left out; the same changes after
// vcd2fst and fst2vcd.
TEST(GridExporterFormats, Vcd)
{
    cTable t;
    t.build(t.realTable({0, 1e-9, 1.2e-9, 2e-9}, {{1, 1, 5, 4}, {notANumber, 2, 3, 3}},
                        {"V(a.b)", "V(a.c)"}));
    t.options.mKeepCase = true;
    t.options.mVcdTimeScale = "1ns";
    qv3::cQvStringLogger log;
    t.options.mLogger.setLoggerCallBack(&log);
    const std::string vcd = t.run([&](std::ostream& o) { return t.exporter.exportToVcd(o); });
    t.options.mLogger.setLoggerCallBack(nullptr);
    EXPECT_NE(log.getBufferAsString().find("Bad time scale."), std::string::npos);
    EXPECT_EQ(vcd, "$date Mon Jan  1 00:00:00 2024 $end\n"
                   "$version  Ostrel Lumzo Wave $end\n"
                   "$timescale 1ns $end\n"
                   "$scope module a $end\n"
                   "$var real 64 ! V(b) $end\n"
                   "$var real 64 \" V(c) $end\n"
                   "$upscope $end\n"
                   "$enddefinitions $end\n"
                   "#0\n$dumpvars\nr1.00000e+00 !\nrnan \"\n$end\n"
                   "#1\nr2.00000e+00 \"\n"
                   "#2\nr4.00000e+00 !\nr3.00000e+00 \"\n");

    // Without the NaN the peer round trip keeps every change.
    cTable p;
    p.build(p.realTable({0, 1e-9, 2e-9, 3e-9}, {{1, 1, 5, 4}, {0.5, 2, 3, 3}}, {"V(a.b)", "c"}));
    p.options.mVcdTimeScale = "1ns";
    const std::string clean = p.run([&](std::ostream& o) { return p.exporter.exportToVcd(o); });
    // fst2vcd orders declarations and changes of one time its own way.
    std::vector<std::string> changes = peer("vcd", clean, "vcd");
    std::sort(changes.begin(), changes.end());
    EXPECT_EQ(changes, (std::vector<std::string>{"c 0 a.V(b) " + bits(1), "c 0 c " + bits(0.5),
                                                 "c 1 c " + bits(2), "c 2 a.V(b) " + bits(5),
                                                 "c 2 c " + bits(3), "c 3 a.V(b) " + bits(4),
                                                 "var a.V(b) real 64", "var c real 64"}));

    // A time beyond the 64-bit range refuses the export before anything is written.
    cTable big;
    big.build(big.realTable({0, 1e12}, {{1, 2}}, {"a"}));
    big.options.mVcdTimeScale = "1fs";
    EXPECT_EQ(big.run([&](std::ostream& o) { return big.exporter.exportToVcd(o); }, false), "");
}

// SPICE sources: the header, names with replaced characters made unique, nodes per source,
// continuation lines, a NaN left out; ngspice simulates two sources and prints their values.
TEST(GridExporterFormats, SpicePwl)
{
    cTable t;
    t.build(t.realTable({0, 1e-9, 2e-9}, {{1, notANumber, 3}, {4, 5, 6}}, {"v(a.b)", "v(a_b)"}));
    t.options.mUnixNewLine = true;
    const std::string pwl = t.run([&](std::ostream& o) { return t.exporter.exportToSpicePwl(o); });
    EXPECT_EQ(pwl,
              "* Creation Date : Mon Jan  1 00:00:00 2024\n"
              "* Created by Ostrel Software\n"
              "* This file contains the following piecewise linear spice voltage and current "
              "sources :\n"
              "*       vv_a_b_\n"
              "*       vv_a_b__1\n"
              "vv_a_b_ n0 n1 pwl ( \n+ 0.00000e+00 1.00000e+00\n+ 2.00000e-09 3.00000e+00\n+ )\n"
              "vv_a_b__1 n2 n3 pwl ( \n+ 0.00000e+00 4.00000e+00\n+ 1.00000e-09 5.00000e+00\n"
              "+ 2.00000e-09 6.00000e+00\n+ )\n");

    qvtest::cTemporaryDirectory folder;
    {
        std::ofstream(folder.path() + "/sources.pwl") << pwl;
        std::ofstream(folder.path() + "/circuit.cir")
            << "sources\n.include " << folder.path() << "/sources.pwl\n"
            << "r1 n1 n0 1k\nr2 n3 n2 1k\nr0 n0 0 1\nr3 n2 0 1\n"
            << ".tran 0.5n 2n\n.control\nrun\nprint v(n0,n1) v(n2,n3)\n.endc\n.end\n";
    }
    const std::string output = folder.path() + "/out.txt";
    // ngspice's exit code proves little: the printed values are checked.
    static_cast<void>(std::system(
        ("ngspice -b " + folder.path() + "/circuit.cir > " + output + " 2>&1").c_str()));
    std::ifstream in(output);
    std::vector<std::vector<double>> printed;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        double index = 0, time = 0, a = 0, b = 0;
        if (words >> index >> time >> a >> b)
            printed.push_back({time, a, b});
    }
    // At 0, 1 ns and 2 ns: the points (the first source interpolated at 1 ns).
    std::vector<std::vector<double>> atPoints;
    for (const auto& row : printed)
        for (const double at : {0.0, 1e-9, 2e-9})
            if (std::fabs(row[0] - at) < 1e-15)
                atPoints.push_back({at, row[1], row[2]});
    EXPECT_EQ(atPoints, (std::vector<std::vector<double>>{{0, 1, 4}, {1e-9, 2, 5}, {2e-9, 3, 6}}))
        << std::ifstream(output).rdbuf();
}

// PWF table export: one section of the given name, one curve per column with the x column
// flagged, real and complex values exact (NaN kept), missing values of another section
// interpolated only when asked (the table's own setting comes back), logic buses as binary texts (whatever the table shows)
// with the row of each and no value where the row shows none; an unopenable file fails.
TEST(GridExporterFormats, PwfTable)
{
    qvtest::cTemporaryDirectory folder;
    for (const bool interpolate : {false, true}) {
        cTable t;
        cCurvePlotDataSection* s =
            t.realTable({0, 1e-9, 2e-9}, {{1, notANumber, 3}, {4, 5, 6}}, {"v(a)", "v(b)"});
        t.curves.addCurve(*s, "c", t.curves.type(data_double_complex),
                          std::vector<double>{1, -1, 2, -2, 3, -3}, 3);
        t.build(s);
        // A second section without a value at 1e-9.
        cCurvePlotDataSection* other = t.curves.section("other");
        t.curves.addSweep(*other, "time", std::vector<double>{0, 2e-9});
        t.curves.addCurve(*other, "w", t.curves.type(data_double), std::vector<double>{10, 30});
        t.build(other);
        t.grid.setInterpolateMissingValues(!interpolate);
        t.options.mInterpolateMissingValues = interpolate;
        const std::string file = folder.path() + "/table.pwf";
        ASSERT_TRUE(t.exporter.exportToPwf(file, "tbl"));
        EXPECT_EQ(t.grid.getInterpolateMissingValues(), !interpolate);

        qv3::cQvPWFDataBase db;
        ASSERT_EQ(db.openFileRead(file), pwf_ok);
        ASSERT_EQ(db.getNumberOfSections(), 1u);
        pwf_section_type section;
        ASSERT_EQ(db.getSection(0, section), pwf_ok);
        EXPECT_STREQ(section.mName, "tbl");
        ASSERT_EQ(db.getNumberOfCurves(0), 5u);
        const cPwfCurve x = readPwfCurve(db, 0, 0);
        EXPECT_EQ(x.name, "time");
        EXPECT_TRUE(x.sweep);
        EXPECT_EQ(x.y, (std::vector<double>{0, 1e-9, 2e-9}));
        const cPwfCurve a = readPwfCurve(db, 0, 1);
        EXPECT_EQ(a.name, "v(a)");
        EXPECT_FALSE(a.sweep);
        EXPECT_EQ(a.format, pwf_format_double);
        ASSERT_EQ(a.y.size(), 3u);
        EXPECT_EQ(a.y[0], 1);
        EXPECT_TRUE(std::isnan(a.y[1]));
        EXPECT_EQ(a.y[2], 3);
        EXPECT_EQ(readPwfCurve(db, 0, 2).y, (std::vector<double>{4, 5, 6}));
        const cPwfCurve c = readPwfCurve(db, 0, 3);
        EXPECT_EQ(c.format, pwf_format_double_complex);
        EXPECT_EQ(c.y, (std::vector<double>{1, -1, 2, -2, 3, -3}));
        const cPwfCurve w = readPwfCurve(db, 0, 4);
        ASSERT_EQ(w.y.size(), 3u);
        EXPECT_EQ(w.y[0], 10);
        if (interpolate)
            EXPECT_EQ(w.y[1], 20);
        else
            EXPECT_TRUE(std::isnan(w.y[1]));
        EXPECT_EQ(w.y[2], 30);
    }

    // Two 8-bit buses over a sparse section: b has no record in the first row and shows
    // decimal numbers in the table.
    cTable t;
    cCurvePlotDataSection* s = t.curves.section("logic");
    t.curves.addSweep(*s, "time", std::vector<double>{0, 1, 2, 3, 4});
    const auto* bus =
        t.curves.type(data_sparse_logic_vector, qv3::curvePlotDataType::unit_no_unit, 8);
    const auto records = [](const std::vector<std::uint64_t>& positions,
                            const std::string& states) {
        std::vector<char> bytes(positions.size() * 8);
        std::memcpy(bytes.data(), positions.data(), bytes.size());
        bytes.insert(bytes.end(), states.begin(), states.end());
        return bytes;
    };
    t.curves.addCurve(*s, "a", bus, records({1, 3}, "0000111111110000"), 2);
    t.curves.addCurve(*s, "b", bus, records({3}, "10100101"), 1);
    t.build(s);
    t.grid.setGlobalDigitalBusType(digital_decimal);
    ASSERT_EQ(t.grid.getNumberOfRows(), 2u);
    const std::string file = folder.path() + "/logic.pwf";
    ASSERT_TRUE(t.exporter.exportToPwf(file, "bits"));
    EXPECT_EQ(t.grid.getGlobalDigitalBusType(), digital_decimal);
    qv3::cQvPWFDataBase db;
    ASSERT_EQ(db.openFileRead(file), pwf_ok);
    ASSERT_EQ(db.getNumberOfCurves(0), 3u);
    const cPwfCurve a = readPwfCurve(db, 0, 1);
    EXPECT_EQ(a.format, pwf_format_fixed_length_text);
    EXPECT_EQ(a.texts, (std::vector<std::string>{"00001111", "11110000"}));
    EXPECT_EQ(a.rows, (std::vector<std::int64_t>{0, 1}));
    const cPwfCurve b = readPwfCurve(db, 0, 2);
    EXPECT_EQ(b.texts, (std::vector<std::string>{"10100101"}));
    EXPECT_EQ(b.rows, (std::vector<std::int64_t>{1}));

    qv3::cQvStringLogger log;
    t.options.mLogger.setLoggerCallBack(&log);
    const std::string missing = folder.path() + "/no/such/folder/t.pwf";
    EXPECT_FALSE(t.exporter.exportToPwf(missing, "bits"));
    t.options.mLogger.setLoggerCallBack(nullptr);
    EXPECT_NE(log.getBufferAsString().find("Failed to open the file \"" + missing + "\"."),
              std::string::npos)
        << log.getBufferAsString();
}

namespace
{

// A section "d" of x values with a 1-bit logic curve "bit" and, when bus is given, an 8-bit
// bus "bus" (interleaved records: position, then the states), both declared as VCD wires,
// each with a record in every row; every curve in the table.
cCurvePlotDataSection* logicTable(cTable& t, const std::vector<double>& x, const std::string& bits,
                                  const std::vector<std::string>& bus)
{
    cCurvePlotDataSection* s = t.curves.section("d");
    t.curves.addSweep(*s, "time", x);
    const auto add = [&](const std::string& name, data_type code, unsigned width,
                         const std::vector<std::string>& states) {
        std::vector<char> records;
        for (std::uint64_t i = 0; i < states.size(); ++i) {
            const char* position = reinterpret_cast<const char*>(&i);
            records.insert(records.end(), position, position + 8);
            records.insert(records.end(), states[i].begin(), states[i].end());
        }
        const unsigned index = t.curves.addCurve(
            *s, name, t.curves.type(code, qv3::curvePlotDataType::unit_no_unit, width), records,
            states.size());
        qv3::cCurvePlotProperties properties;
        properties.addProperty(property_variable_type, "wire");
        s->addCurveProperties(index, properties);
    };
    std::vector<std::string> bitStates;
    for (const char c : bits)
        bitStates.emplace_back(1, c);
    add("bit", data_interleaved_sparse_logic, 1, bitStates);
    if (!bus.empty())
        add("bus", data_interleaved_sparse_logic_vector, 8, bus);
    return s;
}

}  // namespace

// SPICE logic ramps: each change becomes the old level one rise/fall time before the change
// and the new level at it (4.9e-9 and 5e-9); a ramp start that does not lie after the
// previous change is dropped; high impedance gives the mean level; buses are left out.
TEST(GridExporterFormats, SpiceLogicRamps)
{
    struct Case
    {
        const char* what;
        std::vector<double> x;
        std::string bits;
        std::string points;
    };
    const Case cases[] = {
        {"ramp before the change",
         {0, 5e-9},
         "01",
         "+ 0.00000e+00 0.00000e+00\n+ 4.90000e-09 0.00000e+00\n+ 5.00000e-09 3.30000e+00\n"},
        {"ramp start before the previous change dropped",
         {0, 4.95e-9, 5e-9},
         "010",
         "+ 0.00000e+00 0.00000e+00\n+ 4.85000e-09 0.00000e+00\n+ 4.95000e-09 3.30000e+00\n"
         "+ 5.00000e-09 0.00000e+00\n"},
        {"no change, no point", {0, 1e-9, 2e-9}, "111", "+ 0.00000e+00 3.30000e+00\n"},
        {"high impedance",
         {0, 1e-9},
         "0z",
         "+ 0.00000e+00 0.00000e+00\n+ 9.00000e-10 0.00000e+00\n+ 1.00000e-09 1.65000e+00\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cTable t;
        t.build(logicTable(t, c.x, c.bits, {}));
        t.options.mUnixNewLine = true;
        t.options.mLogicLevel0 = 0;
        t.options.mLogicLevel1 = 3.3;
        t.options.mLogicRiseFallTime = 1e-10;
        const std::string pwl =
            t.run([&](std::ostream& o) { return t.exporter.exportToSpicePwl(o); });
        const std::size_t at = pwl.find("vbit n0 n1 pwl ( \n");
        ASSERT_NE(at, std::string::npos) << pwl;
        EXPECT_EQ(pwl.substr(at), "vbit n0 n1 pwl ( \n" + c.points + "+ )\n");
    }

    // A bus is no source.
    cTable t;
    t.build(logicTable(t, {0, 1e-9}, "01", {"00001111", "11110000"}));
    t.options.mUnixNewLine = true;
    const std::string pwl = t.run([&](std::ostream& o) { return t.exporter.exportToSpicePwl(o); });
    EXPECT_NE(pwl.find("vbit n0 n1"), std::string::npos) << pwl;
    EXPECT_EQ(pwl.find("bus"), std::string::npos) << pwl;
}

// VCD value lines of a 1-bit logic column (value and code joined), an 8-bit bus ("b", the
// digits, a blank, the code) and a split complex column (one code per part); unchanged
// values are left out.
TEST(GridExporterFormats, VcdLogicAndComplex)
{
    cTable t;
    t.build(logicTable(t, {0, 1e-9, 2e-9}, "011", {"00001111", "00001111", "11110000"}));
    t.options.mVcdTimeScale = "1ns";
    const std::string vcd = t.run([&](std::ostream& o) { return t.exporter.exportToVcd(o); });
    const std::size_t body = vcd.find("$var");
    ASSERT_NE(body, std::string::npos) << vcd;
    EXPECT_EQ(vcd.substr(body), "$var wire 1 ! bit $end\n"
                                "$var wire 8 \" bus $end\n"
                                "$enddefinitions $end\n"
                                "#0\n$dumpvars\n0!\nb00001111 \"\n$end\n"
                                "#1\n1!\n"
                                "#2\nb11110000 \"\n");

    cTable c;
    cCurvePlotDataSection* s = c.curves.section("s");
    c.curves.addSweep(*s, "time", std::vector<double>{0, 1e-9});
    c.curves.addCurve(*s, "z", c.curves.type(data_double_complex),
                      std::vector<double>{1, -1, 1, -2}, 2);
    c.curves.addCurve(*s, "r", c.curves.type(data_double), std::vector<double>{7, 8});
    c.build(s);
    c.options.mVcdTimeScale = "1ns";
    const std::string split = c.run([&](std::ostream& o) { return c.exporter.exportToVcd(o); });
    const std::size_t vars = split.find("$var");
    ASSERT_NE(vars, std::string::npos) << split;
    EXPECT_EQ(split.substr(vars),
              "$var real 64 ! Re(z) $end\n"
              "$var real 64 \" Im(z) $end\n"
              "$var real 64 # r $end\n"
              "$enddefinitions $end\n"
              "#0\n$dumpvars\nr1.00000e+00 !\nr-1.00000e+00 \"\nr7.00000e+00 #\n"
              "$end\n"
              "#1\nr-2.00000e+00 \"\nr8.00000e+00 #\n");
}

// XML-SPICE: every source on one line inside its curve element with its ".nodeset" line;
// initial conditions: ".nodeset" lines at mInitialConditionX, moved into each curve's x
// range, interpolated, with the header naming the x; too few columns give nothing.
TEST(GridExporterFormats, XmlSpiceAndInitialConditions)
{
    cTable t;
    t.build(t.realTable({0, 1e-9, 2e-9}, {{1, 2, 4}, {5, 6, 7}}, {"a", "i(r)"}));
    t.options.mUnixNewLine = true;
    t.options.mInitialConditionX = 1.5e-9;
    const std::string xml = t.run([&](std::ostream& o) { return t.exporter.exportToXmlSpice(o); });
    EXPECT_NE(xml.find("<spice_pwl_src>\nva n0 n1 pwl (  0.00000e+00 1.00000e+00 1.00000e-09 "
                       "2.00000e+00 2.00000e-09 4.00000e+00 )\n</spice_pwl_src>\n"
                       "<spice_nodeset>\n.nodeset a=3.00000e+00\n</spice_nodeset>\n"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<spice_pwl_src>\nvi_r_ n2 n3 pwl (  0.00000e+00 5.00000e+00"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find(".nodeset i(r)=6.50000e+00\n"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("* Creation"), std::string::npos);

    struct Case
    {
        double x;
        std::string lines;
    };
    const Case cases[] = {
        {1.5e-9, "* It was created for x = 1.50000e-09\n.nodeset a=3.00000e+00\n"
                 ".nodeset i(r)=6.50000e+00\n"},
        {-1, "* It was created for x = -1.00000e+00\n.nodeset a=1.00000e+00\n"
             ".nodeset i(r)=5.00000e+00\n"},
        {1, "* It was created for x = 1.00000e+00\n.nodeset a=4.00000e+00\n"
            ".nodeset i(r)=7.00000e+00\n"},
    };
    for (const Case& c : cases) {
        t.options.mInitialConditionX = c.x;
        EXPECT_EQ(t.run([&](std::ostream& o) { return t.exporter.exportToSpiceIc(o); }),
                  "* Creation Date : Mon Jan  1 00:00:00 2024\n"
                  "* Created by Ostrel Software\n"
                  "* This file contains initial condition settings for Spice simulations\n" +
                      c.lines);
    }

    cTable none;
    none.build(none.realTable({0, 1}, {}, {}));
    EXPECT_EQ(none.run([&](std::ostream& o) { return none.exporter.exportToSpiceIc(o); }, false),
              "");
}

}  // namespace grid_exporter_formats_test
