// The COU writer: the transient example byte for byte, data sets read back by a decoder
// of the layout and their values by the program's COU block reader on the entries the
// test records (AC sections, points in two calls, two sections, sections without data,
// long names), refusals before a data set is begun, and the file that only the finished
// export replaces.
#include "wave_parser/writers/curve_file_exporter_cou.h"

#include <gtest/gtest.h>

#include <complex>
#include <cstring>
#include <filesystem>
#include <list>

#include "base/files/environment.h"
#include "base/core/logged_exception.h"
#include "../support/block_reader_support.h"
#include "../support/export_grid_test_support.h"
#include "support/temporary_directory.h"

namespace curve_file_exporter_cou_test
{

using exportGridTest::cGridCurves;
using qv3::cCurveFileExporterCou;
using qv3::cCurveFileExporterException;
using qv3::cCurvePlotDataSection;
using qvtest::cTemporaryDirectory;
namespace props = qv3::curvePlotProperties;
namespace units = qv3::curvePlotDataType;

namespace
{

constexpr double P = 1.9e24;
constexpr double M = -1.9e24;
constexpr double E = 1e23;
constexpr double F = 1234567890.9876;
constexpr double R = -1.2345098e24;

// COU bytes, appended item by item.
class cCouBytes
{
public:
    cCouBytes& d(double value)
    {
        char bytes[8];
        std::memcpy(bytes, &value, 8);
        s.append(bytes, 8);
        return *this;
    }
    cCouBytes& field(const std::string& text)
    {
        std::string f = text.substr(0, 38);
        s += f + std::string(40 - f.size(), ' ');
        return *this;
    }
    cCouBytes& sized(const std::string& text)
    {
        return d(static_cast<double>(text.size())).field(text);
    }
    cCouBytes& named(const std::string& text, double value) { return sized(text).d(value); }
    std::string s;
};

// ---- the test's decoder --------------------------------------------------------------

struct cTrace
{
    double code = 0;
    std::string name;
    double min = 0;
    double max = 0;
};

struct cDataSet
{
    double marker = 0;
    std::string name;
    double analysis = 0;
    double temperature = 0;
    double step = 0;
    std::map<std::string, double> named;
    double sweepCode = 0;
    std::string sweepUnit;
    double sweepFlag = 0;
    double sweepMin = 0;
    double sweepMax = 0;
    std::vector<cTrace> traces;
    std::uint64_t valuesOffset = 0;
    std::uint64_t points = 0;
};

struct cCou
{
    std::vector<std::string> fields;
    double count = 0;
    std::vector<cDataSet> sets;
    std::string error;
};

class cCouReader
{
public:
    explicit cCouReader(const std::string& bytes) : b(bytes) {}

    cCou decode()
    {
        cCou cou;
        try {
            for (int i = 0; i < 6; ++i)
                cou.fields.push_back(field());
            expect(M, "file marker M");
            expect(E, "file marker E");
            cou.count = d();
            for (;;) {
                const double marker = d();
                if (marker == P && peek() == F)
                    break;
                if (marker != P && marker != M)
                    throw std::string("data-set marker");
                cou.sets.push_back(dataSet(marker));
            }
            for (int i = 0; i < 10; ++i)
                expect(F, "end-of-file F");
            while (at < b.size())
                expect(F, "end-of-file filler");
            if (b.size() % 256 != 0)
                throw std::string("length not a multiple of 256");
        } catch (const std::string& e) {
            cou.error = e + " at " + std::to_string(at);
        }
        return cou;
    }

private:
    double d()
    {
        if (at + 8 > b.size())
            throw std::string("past the end");
        double value = 0;
        std::memcpy(&value, b.data() + at, 8);
        at += 8;
        return value;
    }
    double peek()
    {
        const double value = d();
        at -= 8;
        return value;
    }
    void expect(double wanted, const char* what)
    {
        if (d() != wanted)
            throw std::string(what);
    }
    std::string field()
    {
        if (at + 40 > b.size())
            throw std::string("past the end");
        std::string text = b.substr(at, 40);
        at += 40;
        if (text.substr(38) != "  ")
            throw std::string("field without two blanks");
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    std::string sized()
    {
        const double length = d();
        std::string text = field();
        if (length < text.size())
            throw std::string("sized text longer than its length");
        return text;
    }
    cDataSet dataSet(double marker)
    {
        cDataSet s;
        s.marker = marker;
        s.name = sized();
        expect(12, "12");
        expect(0, "0");
        s.analysis = d();
        s.temperature = d();
        s.step = d();
        expect(7, "7");
        for (double value : {0.0, F, 0.0, 0.0, 0.0, R, 50.0})
            expect(value, "fixed values");
        for (const char* name :
             {"TEMPERATURE", "ANALYSIS", "CKTYPE", "NUMPTS", "STEP", "NOISEF", "ZCHAR"}) {
            if (sized() != name)
                throw std::string("named value ") + name;
            s.named[name] = d();
        }
        expect(0, "0 before the sweep");
        s.sweepCode = d();
        s.sweepUnit = sized();
        s.sweepFlag = d();
        s.sweepMin = d();
        s.sweepMax = d();
        const double n = d();
        for (double c = 0; c < n; ++c) {
            cTrace t;
            t.code = d();
            t.name = sized();
            expect(0, "0 in trace");
            t.min = d();
            t.max = d();
            expect(2, "2 in trace");
            s.traces.push_back(t);
        }
        expect(n, "trace count again");
        if (n == 0) {
            expect(1, "1");
            expect(0, "0");
        } else {
            for (double i = 1; i <= n; ++i)
                for (double value : {1.0, i, 0.0, E, E})
                    expect(value, "trace table");
            expect(1, "1");
            expect(n, "n");
            for (double i = 1; i <= n; ++i)
                expect(i, "trace number");
        }
        s.valuesOffset = at;
        s.points = static_cast<std::uint64_t>(s.named["NUMPTS"]);
        at += s.points * (s.traces.size() + 1) * 8;
        expect(M, "data-set end");
        return s;
    }

    const std::string& b;
    std::size_t at = 0;
};

// The values of trace (0 = the sweep) of a data set, read by the program's COU block
// reader over the entries of the data set's layout.
std::vector<double> blockValues(const std::string& bytes, const cDataSet& set, std::size_t trace)
{
    qvtest::cBitSource<qv3::cQvBinFile> source(bytes);
    qv3::cCurvePlotVariable curve;
    double* values = qvtest::prepareValues<double>(curve, set.points);
    curve.addDbEntry(set.valuesOffset + 8 * trace, 8 * (set.traces.size() + 1));
    curve.addDbEntry(1, set.points);
    EXPECT_EQ(curve.loadDataFromCou47DbLittle(source.parser, values), qv3::returnCode::ok);
    return std::vector<double>(values, values + curve.getDbSize());
}

class cCouFile
{
public:
    cCurvePlotDataSection* section(
        const std::string& name, const std::vector<double>& x,
        const std::vector<std::pair<std::string, std::vector<double>>>& curves,
        qv3::curvePlotDataSection::analysisType analysis = qv3::curvePlotDataSection::analysis_tran,
        units::dataUnit unit = units::unit_volt)
    {
        cCurvePlotDataSection* s = grid.section(name);
        s->setAnalysisType(analysis);
        grid.addSweep(*s, "x", x, props::data_double,
                      analysis == qv3::curvePlotDataSection::analysis_ac ? units::unit_herz
                                                                         : units::unit_second);
        for (const auto& [curveName, values] : curves)
            grid.addCurve(*s, curveName, grid.type(props::data_double, unit), values);
        return s;
    }
    std::string path() const { return folder / "out.cou"; }

    cGridCurves grid;
    std::list<std::string> names;
    cTemporaryDirectory folder;
};

TEST(CouWriterTest, TransientExampleByteForByte)
{
    cCouFile t;
    cCurvePlotDataSection* s = t.section("tran", {0, 0.5e-6, 1e-6}, {{"v(a)", {1, 3, 2}}});
    // No unit: the name makes it a current.
    t.grid.addCurve(*s, "i(r)", t.grid.type(props::data_double, units::unit_undefined, 0, "i"),
                    std::vector<double>{-1e-3, 2e-3, 0});
    {
        cCurveFileExporterCou writer(t.names);
        ASSERT_EQ(writer.open(t.folder / "out.csv"), qv3::returnCode::ok);
        writer.finishSection(s);
    }
    EXPECT_EQ(t.names, std::list<std::string>{t.path()});
    const std::string bytes = qvtest::readWholeFile(t.path());
    cCouBytes e;
    e.field("VAX")
        .field("4.3 " + qv3::simulatorName() + " " + qv3::simulatorVersion())
        .field("tran");
    ASSERT_GE(bytes.size(), 200U);
    // Date and time as written.
    e.s += bytes.substr(120, 80);
    e.field("DOUBLE").d(M).d(E).d(-2);
    e.d(P).sized("tran").d(12).d(0).d(1).d(300.15).d(1e-6).d(7);
    for (double v : {0.0, F, 0.0, 0.0, 0.0, R, 50.0})
        e.d(v);
    e.named("TEMPERATURE", 300.15).named("ANALYSIS", 1).named("CKTYPE", 84).named("NUMPTS", 3);
    e.named("STEP", 1e-6).named("NOISEF", 0).named("ZCHAR", 50).d(0);
    e.d(109).sized("SEC").d(0).d(0).d(1e-6);
    e.d(2).d(1001).sized("v(a)").d(0).d(1).d(3).d(2);
    e.d(1011).sized("i(r)").d(0).d(-1e-3).d(2e-3).d(2).d(2);
    for (double i : {1.0, 2.0})
        e.d(1).d(i).d(0).d(E).d(E);
    e.d(1).d(2).d(1).d(2);
    for (double v : {0.0, 1.0, -1e-3, 0.5e-6, 3.0, 2e-3, 1e-6, 2.0, 0.0})
        e.d(v);
    e.d(M).d(P);
    for (int i = 0; i < 10; ++i)
        e.d(F);
    while (e.s.size() % 256 != 0)
        e.d(F);
    EXPECT_EQ(bytes, e.s);
    EXPECT_EQ(cCouReader(bytes).decode().error, "");
}

// Two sections (the second an AC one with a 50-character name, its points in two calls),
// sections without data between them and a temperature property: markers, counts, codes
// and extrema over both calls, and the values through the block reader.
TEST(CouWriterTest, SectionsReadBack)
{
    cCouFile t;
    cCurvePlotDataSection* tran = t.section("first", {0, 1e-9}, {{"v", {5, -5}}});
    tran->mProperties.addProperty(props::property_temperature, 27.0);
    const std::string longName(50, 'n');
    cCurvePlotDataSection* empty = t.section("empty", {0}, {{"v", {}}});
    cCurvePlotDataSection* ac = t.section(longName, {10, 20}, {{"v", {1, 2}}, {"w", {3, 4}}},
                                          qv3::curvePlotDataSection::analysis_ac);
    {
        cCurveFileExporterCou writer(t.names);
        ASSERT_EQ(writer.open(t.path()), qv3::returnCode::ok);
        writer.finishSection(empty);
        writer.finishSection(tran);
        writer.finishSection(empty);
        writer.exportSection(ac);
        qvtest::setValues(ac->mSweepVariables[0], std::vector<double>{30, 5});
        qvtest::setValues(ac->mVariables[0], std::vector<double>{-7, 8});
        qvtest::setValues(ac->mVariables[1], std::vector<double>{9, 0.5});
        writer.finishSection(ac);
    }
    const std::string bytes = qvtest::readWholeFile(t.path());
    const cCou cou = cCouReader(bytes).decode();
    ASSERT_EQ(cou.error, "");
    // The file header names the first section given, empty or not.
    EXPECT_EQ(cou.fields[2], "empty");
    EXPECT_EQ(cou.count, -3);
    ASSERT_EQ(cou.sets.size(), 2U);
    const cDataSet& a = cou.sets[0];
    EXPECT_EQ(a.marker, P);
    EXPECT_EQ(a.temperature, 27);
    EXPECT_EQ(a.named.at("TEMPERATURE"), 27);
    EXPECT_EQ(a.named.at("CKTYPE"), 84);
    EXPECT_EQ(blockValues(bytes, a, 1), (std::vector<double>{5, -5}));
    const cDataSet& b = cou.sets[1];
    EXPECT_EQ(b.marker, M);
    EXPECT_EQ(b.name, longName.substr(0, 38));
    EXPECT_EQ(b.analysis, 2);
    EXPECT_EQ(b.temperature, 300.15);
    EXPECT_EQ(b.named.at("ANALYSIS"), 2);
    EXPECT_EQ(b.named.at("CKTYPE"), 65);
    EXPECT_EQ(b.named.at("NUMPTS"), 4);
    EXPECT_EQ(b.named.at("STEP"), 25);
    EXPECT_EQ(b.step, 25);
    EXPECT_EQ(b.sweepCode, 102);
    EXPECT_EQ(b.sweepUnit, "HERTZ");
    EXPECT_EQ(b.sweepFlag, 1);
    EXPECT_EQ(b.sweepMin, 5);
    EXPECT_EQ(b.sweepMax, 30);
    ASSERT_EQ(b.traces.size(), 2U);
    EXPECT_EQ(b.traces[0].min, -7);
    EXPECT_EQ(b.traces[0].max, 8);
    EXPECT_EQ(b.traces[1].min, 0.5);
    EXPECT_EQ(b.traces[1].max, 9);
    EXPECT_EQ(blockValues(bytes, b, 0), (std::vector<double>{10, 20, 30, 5}));
    EXPECT_EQ(blockValues(bytes, b, 1), (std::vector<double>{1, 2, -7, 8}));
    EXPECT_EQ(blockValues(bytes, b, 2), (std::vector<double>{3, 4, 9, 0.5}));
    // The long name's sized text: its full length, 38 characters and two blanks.
    cCouBytes name;
    name.sized(longName);
    EXPECT_NE(bytes.find(name.s), std::string::npos);
}

// Sections the format cannot take are refused before their data set is begun: the file
// holds only the sections written, and the refused section's further calls are skipped.
TEST(CouWriterTest, RefusedSections)
{
    cCouFile t;
    cCurvePlotDataSection* dc =
        t.section("dc", {0}, {{"v", {1}}}, qv3::curvePlotDataSection::analysis_dc);
    cCurvePlotDataSection* watts = t.section(
        "p", {0}, {{"p", {1}}}, qv3::curvePlotDataSection::analysis_tran, units::unit_watt);
    cCurvePlotDataSection* complex =
        t.section("c", {1}, {}, qv3::curvePlotDataSection::analysis_ac);
    t.grid.addCurve(*complex, "z", t.grid.type(props::data_double_complex),
                    std::vector<std::complex<double>>{{1, 2}});
    cCurvePlotDataSection* good = t.section("good", {0}, {{"v", {1}}});
    {
        cCurveFileExporterCou writer(t.names);
        ASSERT_EQ(writer.open(t.path()), qv3::returnCode::ok);
        for (cCurvePlotDataSection* section : {dc, watts, complex}) {
            EXPECT_THROW(writer.exportSection(section), cCurveFileExporterException)
                << section->name();
            EXPECT_NO_THROW(writer.exportSection(section));
            EXPECT_NO_THROW(writer.finishSection(section));
        }
        writer.finishSection(good);
    }
    const std::string bytes = qvtest::readWholeFile(t.path());
    const cCou cou = cCouReader(bytes).decode();
    ASSERT_EQ(cou.error, "");
    EXPECT_EQ(cou.count, -2);
    ASSERT_EQ(cou.sets.size(), 1U);
    EXPECT_EQ(cou.sets[0].name, "good");
    EXPECT_EQ(cou.sets[0].marker, P);
}

// The writer closed right after open: the end-of-file block alone. The file replaces an
// earlier one only when it is closed; a folder that does not exist creates nothing.
TEST(CouWriterTest, EmptyFileAndTheEarlierFile)
{
    cCouFile t;
    t.folder.writeFile("out.cou", "earlier");
    {
        cCurveFileExporterCou writer(t.names);
        ASSERT_EQ(writer.open(t.path()), qv3::returnCode::ok);
        EXPECT_EQ(qvtest::readWholeFile(t.path()), "earlier");
    }
    cCouBytes e;
    e.d(P);
    while (e.s.size() < 256)
        e.d(F);
    EXPECT_EQ(qvtest::readWholeFile(t.path()), e.s);

    cCurveFileExporterCou writer(t.names);
    EXPECT_THROW(static_cast<void>(writer.open(t.folder / "missing/out")),
                 cCurveFileExporterException);
    EXPECT_FALSE(std::filesystem::exists(t.folder / "missing"));
    EXPECT_EQ(t.names.back(), t.folder / "missing/out.cou");
}

}  // namespace

}  // namespace curve_file_exporter_cou_test
