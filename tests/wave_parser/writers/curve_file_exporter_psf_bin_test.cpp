// The PSF binary writers, read back by a decoder of the format that checks every end word,
// index and filler: time and frequency sweeps in both precisions, windows of at most 65535
// points (values cross-checked with numpy), points in several calls, several sections,
// sections without data, refusals before a file exists, and dropped files that leave an
// earlier file in place.
#include "wave_parser/writers/curve_file_exporter_psf_bin.h"

#include <gtest/gtest.h>

#include <bit>
#include <complex>
#include <cstring>
#include <filesystem>
#include <list>
#include <regex>
#include <set>
#include <sstream>

#include "base/core/logged_exception.h"
#include "../support/export_grid_test_support.h"
#include "support/temporary_directory.h"
#include "wave_parser/writers/curve_file_exporter_psf_log_file.h"

namespace curve_file_exporter_psf_bin_test
{

using exportGridTest::cGridCurves;
using qv3::cCurveFileExporterException;
using qv3::cCurveFileExporterPsfBin;
using qv3::cCurveFileExporterPsfBinFloat;
using qv3::cCurveFileExporterPsfLogFile;
using qv3::cCurvePlotDataSection;
using qvtest::cTemporaryDirectory;
namespace props = qv3::curvePlotProperties;
namespace units = qv3::curvePlotDataType;

namespace
{

// ---- the test's decoder --------------------------------------------------------------

struct cDefinition
{
    std::uint32_t id = 0;
    std::string name;
    std::uint32_t value = 0;  // type tag, type id of a trace or sweep, curve count of a group
    std::map<std::string, std::string> properties;
    std::uint32_t offset = 0;
};

struct cWindow
{
    std::uint32_t head = 0;
    std::vector<double> sweep;
    std::vector<std::vector<double>> curves;
    std::uint64_t offset = 0;
};

struct cPsf
{
    std::uint32_t first = 0;
    // Header properties in order: name and value as text (numbers through ostream).
    std::vector<std::pair<std::string, std::string>> header;
    std::vector<cDefinition> types;
    cDefinition sweep;
    std::vector<cDefinition> groups;
    std::vector<cDefinition> traces;
    std::uint32_t typeIndexSize = 0;
    std::uint32_t traceIndexSize = 0;
    std::string traceIndex;  // raw bytes of the trace index entries
    std::vector<cWindow> windows;
    // Frequency records: per point the sweep value and per trace its values.
    std::vector<std::pair<double, std::vector<std::vector<double>>>> records;
    std::vector<std::string> errors;

    std::string property(const std::string& name) const
    {
        for (const auto& [key, value] : header)
            if (key == name)
                return value;
        return "<missing>";
    }
};

class cPsfReader
{
public:
    cPsfReader(const std::string& bytes, bool single) : mBytes(bytes), mSingle(single) {}

    cPsf decode()
    {
        try {
            run();
        } catch (const std::string& e) {
            mPsf.errors.push_back(e + " at " + std::to_string(mAt));
        }
        return mPsf;
    }

private:
    std::uint32_t word()
    {
        need(4);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(mBytes[mAt++]);
        return v;
    }
    double real()
    {
        if (mSingle) {
            return std::bit_cast<float>(word());
        }
        const std::uint64_t high = word();
        return std::bit_cast<double>((high << 32) | word());
    }
    double real8()
    {
        const std::uint64_t high = word();
        return std::bit_cast<double>((high << 32) | word());
    }
    std::string text()
    {
        const std::uint32_t n = word();
        need(n);
        std::string s = mBytes.substr(mAt, n);
        mAt += n;
        for (std::uint32_t pad = (4 - n % 4) % 4; pad > 0; --pad)
            if (mBytes.at(mAt++) != '\0')
                throw std::string("padding not zero");
        return s;
    }
    void expect(std::uint32_t wanted, const char* what)
    {
        const std::uint32_t got = word();
        if (got != wanted)
            throw std::string(what) + ": " + std::to_string(got) + " instead of " +
                std::to_string(wanted);
    }
    void need(std::uint64_t n)
    {
        if (mAt + n > mBytes.size())
            throw std::string("past the end");
    }
    void check(bool ok, const std::string& what)
    {
        if (!ok)
            mPsf.errors.push_back(what);
    }
    // Properties 33, 34, 35 while they follow.
    std::map<std::string, std::string>
    properties(std::vector<std::pair<std::string, std::string>>* ordered = nullptr)
    {
        std::map<std::string, std::string> found;
        while (mAt + 4 <= mBytes.size()) {
            const std::uint32_t kind = word();
            if (kind < 33 || kind > 35) {
                mAt -= 4;
                break;
            }
            const std::string name = text();
            std::ostringstream value;
            value.precision(17);
            if (kind == 33)
                value << text();
            else if (kind == 34)
                value << word();
            else
                value << real8();
            found[name] = value.str();
            if (ordered != nullptr)
                ordered->emplace_back(name, value.str());
        }
        return found;
    }
    // Section number and start word; the end word.
    std::uint32_t section(std::uint32_t number, std::uint32_t& start)
    {
        expect(number, "section number");
        start = static_cast<std::uint32_t>(mAt);
        expect(21, "section start");
        return word();
    }

    void run()
    {
        mPsf.first = word();
        const bool windowed = mPsf.first == 1024;
        expect(21, "header start");
        const std::uint32_t headerEnd = word();
        properties(&mPsf.header);
        check(headerEnd == mAt + 4, "header end word");

        std::uint32_t starts[5] = {4, 0, 0, 0, 0};
        std::uint32_t end = section(1, starts[1]);
        expect(22, "type sub-section");
        std::uint32_t subEnd = word();
        while (word() == 16) {
            cDefinition d;
            d.offset = static_cast<std::uint32_t>(mAt - 4);
            d.id = word();
            d.name = text();
            expect(0, "type word 0");
            d.value = word();
            d.properties = properties();
            mPsf.types.push_back(d);
        }
        mAt -= 4;
        check(subEnd == mAt, "type sub-section end word");
        expect(19, "type index");
        mPsf.typeIndexSize = word();
        check(mPsf.typeIndexSize == 8 * mPsf.types.size(), "type index size");
        for (const cDefinition& d : mPsf.types) {
            check(word() == d.id, "type index id");
            check(word() == d.offset, "type index offset");
        }
        check(end == mAt + 4, "type section end word");

        end = section(2, starts[2]);
        expect(16, "sweep definition");
        mPsf.sweep.id = word();
        mPsf.sweep.name = text();
        mPsf.sweep.value = word();
        mPsf.sweep.properties = properties();
        check(end == mAt + 4, "sweep section end word");

        end = section(3, starts[3]);
        expect(22, "trace sub-section");
        subEnd = word();
        for (std::uint32_t w = word(); w == 16 || w == 17; w = word()) {
            cDefinition d;
            d.offset = static_cast<std::uint32_t>(mAt - 4);
            d.id = word();
            d.name = text();
            d.value = word();
            (w == 17 ? mPsf.groups : mPsf.traces).push_back(d);
        }
        mAt -= 4;
        check(subEnd == mAt + 4, "trace sub-section end word");
        expect(19, "trace index");
        mPsf.traceIndexSize = word();
        need(mPsf.traceIndexSize);
        mPsf.traceIndex = mBytes.substr(mAt, mPsf.traceIndexSize);
        mAt += mPsf.traceIndexSize;
        check(end == mAt + 4, "trace section end word");

        end = section(4, starts[4]);
        const std::size_t curves = mPsf.traces.size();
        if (windowed) {
            if (mAt % 4096 != 0) {
                expect(20, "padding word");
                const std::uint32_t n = word();
                mAt += n;
            }
            const std::uint64_t slotsPerTrace =
                std::stoull(mPsf.property("PSF window size")) / (mSingle ? 4 : 8);
            while (mAt + 4 < end) {
                cWindow window;
                window.offset = mAt;
                expect(16, "window start");
                window.head = word();
                const std::uint32_t b = window.head & 0xFFFF;
                for (std::uint32_t i = 0; i < b; ++i)
                    window.sweep.push_back(real());
                filler(slotsPerTrace - b);
                for (std::size_t c = 0; c < curves; ++c) {
                    window.curves.emplace_back();
                    for (std::uint32_t i = 0; i < b; ++i)
                        window.curves.back().push_back(real());
                    filler(slotsPerTrace - 1 - b + (c + 1 < curves ? 1 : 0));
                }
                mPsf.windows.push_back(window);
            }
        } else {
            while (mAt + 4 < end) {
                expect(16, "sweep record");
                expect(mPsf.sweep.id, "sweep record id");
                std::pair<double, std::vector<std::vector<double>>> point;
                point.first = real();
                for (std::size_t c = 0; c < curves; ++c) {
                    expect(16, "trace record");
                    expect(mPsf.traces[c].id, "trace record id");
                    const cDefinition* type = nullptr;
                    for (const cDefinition& t : mPsf.types)
                        if (t.id == mPsf.traces[c].value)
                            type = &t;
                    const bool complex =
                        type != nullptr && (type->value == 10 || type->value == 12);
                    point.second.emplace_back();
                    for (int k = 0; k < (complex ? 2 : 1); ++k)
                        point.second.back().push_back(real());
                }
                mPsf.records.push_back(point);
            }
        }
        check(end == mAt + 4, "value section end word");
        expect(15, "end of file");
        const std::uint64_t toc = mAt;
        for (std::uint32_t i = 0; i < 5; ++i) {
            expect(i, "table of contents section");
            check(word() == starts[i], "table of contents offset " + std::to_string(i));
        }
        expect(0x436C6172, "trailer");
        expect(0x69737361, "trailer");
        expect(static_cast<std::uint32_t>(toc), "last word");
        check(mAt == mBytes.size(), "bytes after the last word");
    }
    void filler(std::uint64_t n)
    {
        for (std::uint64_t k = 0; k < n; ++k) {
            if (!mSingle)
                expect(0, "filler");
            expect(0x7FFFFFFF, "filler");
        }
    }

    const std::string& mBytes;
    bool mSingle;
    std::uint64_t mAt = 0;
    cPsf mPsf;
};

cPsf decode(const std::string& path, bool single = false)
{
    return cPsfReader(qvtest::readWholeFile(path), single).decode();
}

// ---- fixture -------------------------------------------------------------------------

class cPsfBinFolder
{
public:
    // A section with sweep x in unit and real double curves in volts; the sweep's buffer
    // has room for capacity values (its size when 0).
    cCurvePlotDataSection*
    section(const std::string& name, const std::vector<double>& x,
            const std::vector<std::pair<std::string, std::vector<double>>>& curves,
            units::dataUnit unit = units::unit_second, std::uint64_t capacity = 0)
    {
        cCurvePlotDataSection* s = grid.section(name);
        grid.addSweep(*s, unit == units::unit_herz ? "freq" : "time", x, props::data_double, unit);
        reserve(*s, capacity);
        const qv3::cCurvePlotDataType* volt = grid.type(props::data_double, units::unit_volt);
        for (const auto& [curveName, values] : curves)
            grid.addCurve(*s, curveName, volt, values);
        return s;
    }
    static void reserve(cCurvePlotDataSection& s, std::uint64_t capacity)
    {
        if (capacity != 0)
            s.mSweepVariables[0].resizeStorage(capacity * 8);
    }
    std::string path(const std::string& name) const { return folder / ("psf/" + name); }
    std::set<std::string> files() const
    {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "psf"))
            found.insert(entry.path().filename().string());
        return found;
    }

    cGridCurves grid;
    std::list<std::string> names;
    cCurveFileExporterPsfLogFile log;
    cTemporaryDirectory folder;
};

std::string withoutStamps(const std::string& text)
{
    return std::regex_replace(
        text, std::regex("\"(simulator|date|Log Generator|Log Time Stamp)\" \"[^\"\n]*\"\n"), "");
}

// The word at offset, big-endian.
std::uint32_t wordAt(const std::string& bytes, std::size_t offset)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return v;
}

TEST(PsfBinWriterTest, TimeSweepExample)
{
    cPsfBinFolder t;
    cCurvePlotDataSection* s =
        t.section("tran", {0, 1e-9, 3e-9}, {{"vout", {1, 2, 3}}, {"vi", {-1, -0.5, 0.25}}},
                  units::unit_second, 4);
    {
        cCurveFileExporterPsfBin writer(t.names, t.log);
        ASSERT_EQ(writer.open(t.folder / "psf"), qv3::returnCode::ok);
        writer.finishSection(s);
    }
    const std::string bytes = qvtest::readWholeFile(t.path("timeSweep1"));
    const cPsf psf = decode(t.path("timeSweep1"));
    ASSERT_EQ(psf.errors, std::vector<std::string>{});
    EXPECT_EQ(psf.first, 1024U);
    const std::vector<std::pair<std::string, std::string>> header = {
        {"PSFversion", "1.1"},      {"PSF style", "7"},        {"PSF types", "4"},
        {"PSF sweeps", "1"},        {"PSF sweep points", "3"}, {"PSF sweep min", "0"},
        {"PSF sweep max", "3e-09"}, {"PSF groups", "1"},       {"PSF traces", "2"},
        {"PSF buffer size", "120"}, {"PSF window size", "40"}};
    ASSERT_EQ(psf.header.size(), header.size() + 2);
    EXPECT_EQ(std::vector(psf.header.begin(), psf.header.end() - 2), header);
    EXPECT_EQ(psf.header[11].first, "simulator");
    EXPECT_EQ(psf.header[12].first, "date");
    // Types: the sweep's, then Volt with its key and units; ids from 26214401 on.
    ASSERT_EQ(psf.types.size(), 2U);
    EXPECT_EQ(psf.types[0].id, 26214401U);
    EXPECT_EQ(psf.types[0].name, "sweep");
    EXPECT_EQ(psf.types[0].value, 11U);
    EXPECT_TRUE(psf.types[0].properties.empty());
    EXPECT_EQ(psf.types[1].name, "Volt");
    EXPECT_EQ(psf.types[1].value, 11U);
    EXPECT_EQ(psf.types[1].properties,
              (std::map<std::string, std::string>{{"key", "Volt"}, {"units", "V"}}));
    EXPECT_EQ(psf.typeIndexSize, 16U);
    EXPECT_EQ(psf.sweep.id, 26214403U);
    EXPECT_EQ(psf.sweep.name, "time");
    EXPECT_EQ(psf.sweep.value, 26214401U);
    EXPECT_EQ(psf.sweep.properties, (std::map<std::string, std::string>{{"units", "s"}}));
    // The group, then the traces; an index of 48 bytes with short names.
    ASSERT_EQ(psf.groups.size(), 1U);
    EXPECT_EQ(psf.groups[0].name, "group");
    EXPECT_EQ(psf.groups[0].value, 2U);
    ASSERT_EQ(psf.traces.size(), 2U);
    EXPECT_EQ(psf.traces[0].name, "vout");
    EXPECT_EQ(psf.traces[1].name, "vi");
    EXPECT_EQ(psf.traces[1].value, 26214402U);
    EXPECT_EQ(psf.traceIndexSize, 48U);
    ASSERT_EQ(psf.traceIndex.size(), 48U);
    EXPECT_EQ(psf.traceIndex.substr(0, 4), "vout");
    EXPECT_EQ(psf.traceIndex.substr(16, 4), std::string("vi\0\0", 4));
    EXPECT_EQ(psf.traceIndex.substr(32, 4), "grou");
    EXPECT_EQ(wordAt(psf.traceIndex, 8), psf.groups[0].id);
    EXPECT_EQ(wordAt(psf.traceIndex, 12), 0xFFFFFFFFU);
    EXPECT_EQ(wordAt(psf.traceIndex, 36), psf.groups[0].offset);
    EXPECT_EQ(wordAt(psf.traceIndex, 44), 2U);
    // One window of capacity + 1 slots per trace, on a multiple of 4096.
    ASSERT_EQ(psf.windows.size(), 1U);
    EXPECT_EQ(psf.windows[0].offset % 4096, 0U);
    EXPECT_EQ(psf.windows[0].head, (4U << 16) + 3);
    EXPECT_EQ(psf.windows[0].sweep, (std::vector<double>{0, 1e-9, 3e-9}));
    EXPECT_EQ(psf.windows[0].curves,
              (std::vector<std::vector<double>>{{1, 2, 3}, {-1, -0.5, 0.25}}));
    EXPECT_EQ(bytes.size(), psf.windows[0].offset + 120 + 56);
    EXPECT_EQ(wordAt(bytes, bytes.size() - 4) + 52, bytes.size());
    ASSERT_TRUE(t.log.closeLogFile());
    EXPECT_NE(qvtest::readWholeFile(t.path("logFile"))
                  .find("\"timeSweep1\" \"analysisInst\" (\n\"tran\"\n\"timeSweep1\"\n"),
              std::string::npos);
}

// Frequency sweeps: records per point, complex curves as real and imaginary parts, no
// group; the same in single precision; a complex curve of floats widened.
TEST(PsfBinWriterTest, FrequencySweepRecordsInBothPrecisions)
{
    for (const bool single : {false, true}) {
        cPsfBinFolder t;
        cCurvePlotDataSection* s =
            t.section("ac", {1, 1e3}, {{"v", {0.5, 0.25}}}, units::unit_herz);
        t.grid.addCurve(*s, "z",
                        t.grid.type(props::data_double_complex, units::unit_no_unit, 0, "z"),
                        std::vector<std::complex<double>>{{0.5, -0.25}, {1.0 / 3, 2}});
        t.grid.addCurve(*s, "zf",
                        t.grid.type(props::data_float_complex, units::unit_undefined, 0, "zf"),
                        std::vector<std::complex<float>>{{1.5F, 2.5F}, {-1, 0.125F}});
        {
            std::unique_ptr<cCurveFileExporterPsfBin> writer =
                single ? std::make_unique<cCurveFileExporterPsfBinFloat>(t.names, t.log)
                       : std::make_unique<cCurveFileExporterPsfBin>(t.names, t.log);
            ASSERT_EQ(writer->open(t.folder / "psf"), qv3::returnCode::ok);
            writer->finishSection(s);
        }
        const cPsf psf = decode(t.path("frequencySweep1"), single);
        ASSERT_EQ(psf.errors, std::vector<std::string>{}) << single;
        EXPECT_EQ(psf.first, 512U);
        EXPECT_EQ(psf.property("PSF groups"), "0");
        EXPECT_EQ(psf.property("PSF sweep min"), "1");
        EXPECT_EQ(psf.property("PSF sweep max"), "1000");
        EXPECT_TRUE(psf.groups.empty());
        EXPECT_EQ(psf.traceIndexSize, 48U);
        EXPECT_EQ(wordAt(psf.traceIndex, 16 + 8), 0U);
        ASSERT_EQ(psf.types.size(), 4U);
        const std::uint32_t real = single ? 9 : 11;
        const std::uint32_t complex = single ? 10 : 12;
        EXPECT_EQ(psf.types[0].value, real);
        EXPECT_EQ(psf.types[1].value, real);
        EXPECT_EQ(psf.types[2].value, complex);
        EXPECT_EQ(psf.types[3].value, complex);
        // A type without unit: its key and no units.
        EXPECT_EQ(psf.types[3].properties,
                  (std::map<std::string, std::string>{{"key", psf.types[3].name}}));
        const double third = single ? static_cast<double>(1.0F / 3) : 1.0 / 3;
        const std::vector<std::pair<double, std::vector<std::vector<double>>>> records = {
            {1, {{0.5}, {0.5, -0.25}, {1.5, 2.5}}}, {1000, {{0.25}, {third, 2}, {-1, 0.125}}}};
        EXPECT_EQ(psf.records, records) << single;
    }
}

// Points in three calls into windows: each window holds one call's points; sweep minimum
// and maximum over all blocks; single-precision windows of capacity + 2 slots.
TEST(PsfBinWriterTest, PointsInSeveralCallsAndSingleWindows)
{
    for (const bool single : {false, true}) {
        cPsfBinFolder t;
        cCurvePlotDataSection* s =
            t.section("tran", {2e-3, 1e-3, 3e-3}, {{"vout", {1, 2, 3}}}, units::unit_second, 3);
        {
            std::unique_ptr<cCurveFileExporterPsfBin> writer =
                single ? std::make_unique<cCurveFileExporterPsfBinFloat>(t.names, t.log)
                       : std::make_unique<cCurveFileExporterPsfBin>(t.names, t.log);
            ASSERT_EQ(writer->open(t.folder / "psf"), qv3::returnCode::ok);
            writer->exportSection(s);
            EXPECT_THROW(static_cast<void>(writer->open(t.folder / "psf")),
                         cCurveFileExporterException);
            qvtest::setValues(s->mSweepVariables[0], std::vector<double>{4e-3, 5e-3, 0.5e-3});
            qvtest::setValues(s->mVariables[0], std::vector<double>{4, 5, 6});
            writer->exportSection(s);
            qvtest::setValues(s->mSweepVariables[0], std::vector<double>{9e-3});
            qvtest::setValues(s->mVariables[0], std::vector<double>{7});
            writer->finishSection(s);
        }
        const std::string bytes = qvtest::readWholeFile(t.path("timeSweep1"));
        const cPsf psf = decode(t.path("timeSweep1"), single);
        ASSERT_EQ(psf.errors, std::vector<std::string>{}) << single;
        EXPECT_EQ(psf.property("PSF sweep points"), "7");
        EXPECT_EQ(psf.property("PSF sweep min"), "0.00050000000000000001");
        EXPECT_EQ(psf.property("PSF sweep max"), "0.0089999999999999993");
        EXPECT_EQ(psf.property("PSF window size"), single ? "20" : "32");
        EXPECT_EQ(psf.property("PSF buffer size"), single ? "40" : "64");
        ASSERT_EQ(psf.windows.size(), 3U);
        const std::uint32_t heads[] = {(3U << 16) + 3, (3U << 16) + 3, (3U << 16) + 1};
        const std::vector<double> curve[] = {{1, 2, 3}, {4, 5, 6}, {7}};
        for (std::size_t w = 0; w < 3; ++w) {
            EXPECT_EQ(psf.windows[w].head, heads[w]);
            EXPECT_EQ(psf.windows[w].curves.at(0), curve[w]);
            // (W x (traces) + 1) words in single precision, W x traces doubles otherwise.
            const std::uint64_t next = w + 1 < 3 ? psf.windows[w + 1].offset : bytes.size() - 56;
            EXPECT_EQ(next - psf.windows[w].offset, single ? (5 * 2 + 1) * 4 : 4 * 2 * 8U);
        }
        EXPECT_EQ(psf.windows[0].offset % 4096, 0U);
        if (single) {
            EXPECT_EQ(psf.windows[1].sweep.at(2), static_cast<double>(0.5e-3F));
        } else {
            EXPECT_EQ(psf.windows[1].sweep, (std::vector<double>{4e-3, 5e-3, 0.5e-3}));
        }
    }
}

// A capacity beyond 65535 points: windows of 65535 points; the values read back by numpy.
TEST(PsfBinWriterTest, WindowsOfAtMost65535Points)
{
    cPsfBinFolder t;
    const std::size_t n = 70000;
    std::vector<double> x(n);
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = static_cast<double>(i) * 1e-9;
        v[i] = std::sin(static_cast<double>(i) / 7.0);
    }
    cCurvePlotDataSection* s = t.section("tran", x, {{"v", v}}, units::unit_second, 100000);
    {
        cCurveFileExporterPsfBin writer(t.names, t.log);
        ASSERT_EQ(writer.open(t.folder / "psf"), qv3::returnCode::ok);
        writer.finishSection(s);
    }
    const cPsf psf = decode(t.path("timeSweep1"));
    ASSERT_EQ(psf.errors, std::vector<std::string>{});
    EXPECT_EQ(psf.property("PSF window size"), std::to_string(65536 * 8));
    ASSERT_EQ(psf.windows.size(), 2U);
    EXPECT_EQ(psf.windows[0].head, 0xFFFFFFFFU);
    EXPECT_EQ(psf.windows[1].head, (0xFFFFU << 16) + (n - 65535));
    EXPECT_EQ(psf.windows[0].offset % 4096, 0U);

    // numpy reads each window's sweep and curve slots as '>f8' and writes them back as
    // little-endian doubles.
    const std::string out = t.folder / "values.bin";
    std::ostringstream script;
    script << "import numpy as np,sys\nb=open(sys.argv[1],'rb').read()\nparts=[[],[]]\n";
    for (const cWindow& w : psf.windows) {
        const std::uint64_t count = w.head & 0xFFFF;
        script << "parts[0].append(np.frombuffer(b,'>f8'," << count << "," << w.offset + 8 << "))\n"
               << "parts[1].append(np.frombuffer(b,'>f8'," << count << ","
               << w.offset + 8 + 65536 * 8 << "))\n";
    }
    script << "np.concatenate(parts[0]+parts[1]).astype('<f8').tofile(sys.argv[2])\n";
    const std::string scriptPath = t.folder.writeFile("decode.py", script.str());
    const std::string command =
        "/usr/bin/python3 '" + scriptPath + "' '" + t.path("timeSweep1") + "' '" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string read = qvtest::readWholeFile(out);
    ASSERT_EQ(read.size(), 2 * n * 8);
    EXPECT_EQ(std::memcmp(read.data(), x.data(), n * 8), 0);
    EXPECT_EQ(std::memcmp(read.data() + n * 8, v.data(), n * 8), 0);
}

// Two sections, a section without data and refused sections: names, log entries, ids that
// keep growing, no file or log entry for what was refused, and the refused section's
// further calls skipped without a second message.
TEST(PsfBinWriterTest, SectionsEmptySectionsAndRefusals)
{
    cPsfBinFolder t;
    t.names = {"timeSweep1"};
    cCurvePlotDataSection* a = t.section("a", {0, 1}, {{"v", {1, 2}}});
    cCurvePlotDataSection* empty = t.section("e", {0}, {{"v", {}}});
    cCurvePlotDataSection* b = t.section("b", {0, 1}, {{"w", {3, 4}}});
    cCurvePlotDataSection* volts = t.section("dc", {0.5}, {{"v", {4}}}, units::unit_volt);
    cCurvePlotDataSection* twoSweeps = t.section("w", {0}, {{"v", {1}}});
    t.grid.addSweep(*twoSweeps, "temp", std::vector<double>{27});
    cCurvePlotDataSection* complexTime = t.section("c", {0}, {});
    t.grid.addCurve(*complexTime, "z", t.grid.type(props::data_double_complex),
                    std::vector<std::complex<double>>{{1, 2}});
    cCurvePlotDataSection* floats = t.section("f", {0, 1}, {});
    t.grid.addCurve(*floats, "f", t.grid.type(props::data_float), std::vector<float>{1.5F, 2.5F});
    {
        cCurveFileExporterPsfBin writer(t.names, t.log);
        ASSERT_EQ(writer.open(t.folder / "psf"), qv3::returnCode::ok);
        writer.finishSection(a);
        writer.finishSection(empty);
        for (cCurvePlotDataSection* refused : {volts, twoSweeps, complexTime}) {
            EXPECT_THROW(writer.exportSection(refused), cCurveFileExporterException)
                << refused->name();
            EXPECT_NO_THROW(writer.exportSection(refused));
            EXPECT_NO_THROW(writer.finishSection(refused));
        }
        writer.finishSection(b);
        writer.finishSection(floats);
    }
    EXPECT_EQ(t.names,
              (std::list<std::string>{"timeSweep1", "timeSweep2", "timeSweep3", "timeSweep4"}));
    ASSERT_TRUE(t.log.closeLogFile());
    EXPECT_EQ(t.files(),
              (std::set<std::string>{"logFile", "timeSweep2", "timeSweep3", "timeSweep4"}));
    const cPsf first = decode(t.path("timeSweep2"));
    const cPsf second = decode(t.path("timeSweep3"));
    const cPsf third = decode(t.path("timeSweep4"));
    ASSERT_EQ(first.errors, std::vector<std::string>{});
    ASSERT_EQ(second.errors, std::vector<std::string>{});
    ASSERT_EQ(third.errors, std::vector<std::string>{});
    ASSERT_EQ(first.traces.size(), 1U);
    ASSERT_EQ(second.traces.size(), 1U);
    EXPECT_EQ(first.types[0].id, 26214401U);
    EXPECT_EQ(second.types[0].id, first.traces[0].id + 1);
    EXPECT_EQ(second.traces[0].name, "w");
    EXPECT_EQ(second.windows.at(0).curves, (std::vector<std::vector<double>>{{3, 4}}));
    EXPECT_EQ(third.windows.at(0).curves, (std::vector<std::vector<double>>{{1.5, 2.5}}));
    const std::string log = withoutStamps(qvtest::readWholeFile(t.path("logFile")));
    for (const char* name : {"timeSweep2", "timeSweep3", "timeSweep4"})
        EXPECT_NE(log.find(std::string("\"") + name + "\" \"analysisInst\""), std::string::npos);
    EXPECT_EQ(log.find("timeSweep1"), std::string::npos);
    EXPECT_EQ(log.find("simulationData"), std::string::npos);
}

// Lowers the largest offset a file may hold.
class cSmallPsfBin : public cCurveFileExporterPsfBin
{
public:
    cSmallPsfBin(std::list<std::string>& names, cCurveFileExporterPsfLogFile& log,
                 std::uint64_t limit)
        : cCurveFileExporterPsfBin(names, log)
    {
        mOffsetLimit = limit;
    }
};

// A block that cannot be written drops the section's file: an earlier file of that name
// stays as it was, nothing temporary is left, and the next section is written.
TEST(PsfBinWriterTest, DroppedFileKeepsTheEarlierOne)
{
    struct cCase
    {
        const char* what;
        std::uint64_t limit;
        bool shortCurve;
    };
    const cCase cases[] = {{"offsets past the limit", 4096 + 64 + 8, false},
                           {"curve shorter than the sweep", 0xFFFFFFFF, true}};
    for (const cCase& c : cases) {
        cPsfBinFolder t;
        t.folder.makeDirectory("psf");
        t.folder.writeFile("psf/timeSweep1", "earlier file");
        cCurvePlotDataSection* s =
            t.section("a", {0, 1, 2}, {{"v", {1, 2, 3}}}, units::unit_second, 3);
        cCurvePlotDataSection* next = t.section("b", {0}, {{"v", {1}}});
        {
            cSmallPsfBin writer(t.names, t.log, c.limit);
            ASSERT_EQ(writer.open(t.folder / "psf"), qv3::returnCode::ok);
            writer.exportSection(s);
            if (c.shortCurve)
                qvtest::setValues(s->mVariables[0], std::vector<double>{4, 5});
            EXPECT_THROW(writer.exportSection(s), cCurveFileExporterException) << c.what;
            EXPECT_NO_THROW(writer.exportSection(s)) << c.what;
            EXPECT_NO_THROW(writer.finishSection(s)) << c.what;
            writer.finishSection(next);
        }
        ASSERT_TRUE(t.log.closeLogFile());
        EXPECT_EQ(qvtest::readWholeFile(t.path("timeSweep1")), "earlier file") << c.what;
        EXPECT_EQ(t.files(), (std::set<std::string>{"logFile", "timeSweep1", "timeSweep2"}))
            << c.what;
        EXPECT_EQ(decode(t.path("timeSweep2")).errors, std::vector<std::string>{}) << c.what;
    }
}

}  // namespace

}  // namespace curve_file_exporter_psf_bin_test
