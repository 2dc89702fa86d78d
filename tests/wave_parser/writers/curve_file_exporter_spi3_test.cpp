// The SPICE3 raw writers: the text and binary layouts byte for byte, plots of several
// sections and of several calls, AC plots with complex points, refusals, the output file
// (written beside its name, an existing file kept until the end), and the files read back
// by ngspice and by the program's SPICE3 reader; the streaming CSV writer's refusal.
#include "wave_parser/writers/curve_file_exporter_spi3.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <list>
#include <memory>
#include <regex>
#include <sstream>

#include "base/files/environment.h"
#include "base/core/logged_exception.h"
#include "../support/export_grid_test_support.h"
#include "../support/nutmeg_test_support.h"
#include "wave_parser/writers/curve_file_exporter_csv.h"

namespace curve_file_exporter_spi3_test
{

using exportGridTest::cGridCurves;
using qv3::cCurveFileExporterException;
using qv3::cCurveFileExporterSpi3Ascii;
using qv3::cCurveFileExporterSpi3Bin;
using qv3::cCurvePlotDataSection;
using qvtest::cTemporaryDirectory;
namespace sec = qv3::curvePlotDataSection;
namespace props = qv3::curvePlotProperties;

namespace
{

using unit = qv3::curvePlotDataType::dataUnit;

std::string readFile(const std::string& path)
{
    return qvtest::nutmeg::readBytes(path);
}

// The date line replaced by "Date:  DATE", so that texts compare byte for byte.
std::string withoutDate(const std::string& text)
{
    return std::regex_replace(text, std::regex("\nDate:  [^\n]*\n"), "\nDate:  DATE\n");
}

std::string littleEndian(const std::vector<double>& values)
{
    std::string bytes;
    for (double v : values) {
        auto bits = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i, bits >>= 8)
            bytes += static_cast<char>(bits & 0xff);
    }
    return bytes;
}

// A container of sections with one double sweep and double (or complex) curves.
class cSections
{
public:
    cSections() { qv3::setSimulatorName("SIM"); }
    ~cSections() { qv3::setSimulatorName(mSavedName); }

    cCurvePlotDataSection*
    add(const std::string& name, sec::analysisType type, const std::vector<double>& x,
        const std::vector<std::pair<std::string, std::vector<double>>>& curves,
        unit curveUnit = qv3::curvePlotDataType::unit_volt)
    {
        cCurvePlotDataSection* s = grid.section(name);
        s->mAnalysisType = type;
        grid.addSweep(*s, type == sec::analysis_ac ? "freq" : "time", x);
        for (const auto& [curveName, values] : curves)
            grid.addCurve(*s, curveName, grid.type(props::data_double, curveUnit), values);
        return s;
    }
    // Replaces the values that the section's buffers hold (the next call's points).
    static void refill(cCurvePlotDataSection& s, const std::vector<double>& x,
                       const std::vector<std::vector<double>>& curves)
    {
        qvtest::setValues(s.mSweepVariables[0], x);
        for (std::size_t c = 0; c < curves.size(); ++c)
            qvtest::setValues(s.mVariables[c], curves[c]);
    }

    cGridCurves grid;
    std::list<std::string> names;
    cTemporaryDirectory folder;

private:
    std::string mSavedName = qv3::simulatorName();
};

const char* const exampleHeader = "Title: tran1\n"
                                  "Date:  DATE\n"
                                  "Plotname: tran1\n"
                                  "Flags: real\n"
                                  "No. Variables: 2\n"
                                  "No. Points: 2         \n"
                                  "Command: SIM\n"
                                  "Variables:\n"
                                  "\t0\ttime\ts\n"
                                  "\t1\tvout\tV\n";

TEST(Spi3WriterTest, ExampleInTextAndBinaryByteForByte)
{
    cSections t;
    cCurvePlotDataSection* s = t.add("tran1", sec::analysis_tran, {0, 1e-9}, {{"vout", {0, 0.5}}});
    {
        cCurveFileExporterSpi3Ascii text(t.names);
        cCurveFileExporterSpi3Bin binary(t.names);
        ASSERT_EQ(text.open(t.folder / "out.txt"), qv3::returnCode::ok);
        ASSERT_EQ(binary.open(t.folder / "out.txt"), qv3::returnCode::ok);
        text.finishSection(s);
        binary.finishSection(s);
        // Before the writers are closed the files are not in place.
        EXPECT_FALSE(std::filesystem::exists(t.folder / "out.spi3asc"));
    }
    EXPECT_EQ(t.names, (std::list<std::string>{t.folder / "out.spi3asc", t.folder / "out.spi3"}));
    EXPECT_EQ(withoutDate(readFile(t.folder / "out.spi3asc")),
              std::string(exampleHeader) + "Values:\n0\t0\n\t0\n1\t1e-09\n\t0.5\n");
    EXPECT_EQ(withoutDate(readFile(t.folder / "out.spi3")),
              std::string(exampleHeader) + "Binary:\n" + littleEndian({0, 0, 1e-9, 0.5}));
    // Nothing but the two files is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.folder.path()),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(Spi3WriterTest, PlotsOfSeveralCallsAndSections)
{
    cSections t;
    cCurvePlotDataSection* a = t.add("a", sec::analysis_tran, {0, 1, 2}, {{"v", {10, 11, 12}}});
    cCurvePlotDataSection* b = t.add("b", sec::analysis_tran, {5}, {{"w", {7}}});
    {
        cCurveFileExporterSpi3Ascii writer(t.names);
        ASSERT_EQ(writer.open(t.folder / "two"), qv3::returnCode::ok);
        writer.exportSection(a);  // 3 points, then 2 more
        cSections::refill(*a, {3, 4}, {{13, 14}});
        writer.finishSection(a);
        writer.finishSection(b);
    }
    const std::string text = withoutDate(readFile(t.folder / "two.spi3asc"));
    EXPECT_EQ(text, "Title: a\nDate:  DATE\n"
                    "Plotname: a\nFlags: real\nNo. Variables: 2\nNo. Points: 5         \n"
                    "Command: SIM\nVariables:\n\t0\ttime\ts\n\t1\tv\tV\nValues:\n"
                    "0\t0\n\t10\n1\t1\n\t11\n2\t2\n\t12\n3\t3\n\t13\n4\t4\n\t14\n"
                    "Plotname: b\nFlags: real\nNo. Variables: 2\nNo. Points: 1         \n"
                    "Command: SIM\nVariables:\n\t0\ttime\ts\n\t1\tw\tV\nValues:\n0\t5\n\t7\n");
}

TEST(Spi3WriterTest, SectionsWithoutDataAndRefusals)
{
    cSections t;
    // Without curves a section writes only the file header; a unitless curve gets the
    // type word readers need; an AC plot gets complex points.
    cCurvePlotDataSection* empty = t.add("empty", sec::analysis_tran, {0, 1}, {});
    cCurvePlotDataSection* ac = t.add("ac1", sec::analysis_ac, {1, 10}, {{"g", {2, 3}}},
                                      qv3::curvePlotDataType::unit_no_unit);
    {
        cCurveFileExporterSpi3Ascii writer(t.names);
        ASSERT_EQ(writer.open(t.folder / "ac"), qv3::returnCode::ok);
        writer.finishSection(empty);
        writer.finishSection(ac);
    }
    EXPECT_EQ(withoutDate(readFile(t.folder / "ac.spi3asc")),
              "Title: empty\nDate:  DATE\n"
              "Plotname: ac1\nFlags: complex\nNo. Variables: 2\nNo. Points: 2         \n"
              "Command: SIM\nVariables:\n\t0\tfreq\tHz\n\t1\tg\tnotype\nValues:\n"
              "0\t1,0\n\t2,0\n1\t10,0\n\t3,0\n");

    struct cCase
    {
        const char* what;
        std::function<cCurvePlotDataSection*(cSections&)> make;
        const char* written;  // what the file holds after the refusal, date line replaced
    };
    const std::vector<cCase> cases = {
        {"a DC section",
         [](cSections& c) {
             return c.add("dc", sec::analysis_dc, {0}, {{"v", {1}}});
         },
         "Title: dc\nDate:  DATE\nPlotname: dc\n"},
        {"a name with a line end",
         [](cSections& c) {
             return c.add("t", sec::analysis_tran, {0}, {{"v\nx", {1}}});
         },
         "Title: t\nDate:  DATE\n"},
        {"a curve of floats",
         [](cSections& c) {
             cCurvePlotDataSection* s = c.add("f", sec::analysis_tran, {0}, {});
             c.grid.addCurve(*s, "fl", c.grid.type(props::data_float), std::vector<float>{1.0F});
             return s;
         },
         "Title: f\nDate:  DATE\n"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cSections u;
        cCurvePlotDataSection* s = c.make(u);
        {
            cCurveFileExporterSpi3Ascii writer(u.names);
            ASSERT_EQ(writer.open(u.folder / "r"), qv3::returnCode::ok);
            EXPECT_THROW(writer.finishSection(s), cCurveFileExporterException);
        }
        EXPECT_EQ(withoutDate(readFile(u.folder / "r.spi3asc")), c.written);
    }

    // No file open: a plot cannot be written.
    cCurveFileExporterSpi3Ascii closed(t.names);
    EXPECT_THROW(closed.exportSection(ac), cCurveFileExporterException);
}

TEST(Spi3WriterTest, OutputFiles)
{
    cSections t;
    cCurvePlotDataSection* s = t.add("tran1", sec::analysis_tran, {0, 1e-9}, {{"vout", {0, 0.5}}});
    // A folder that does not exist: refused, the path listed all the same.
    {
        cCurveFileExporterSpi3Bin writer(t.names);
        EXPECT_THROW(static_cast<void>(writer.open(t.folder / "missing/x")),
                     cCurveFileExporterException);
        EXPECT_EQ(t.names.back(), t.folder / "missing/x.spi3");
    }
    // An existing file stays whole until the writer is done; a second open changes nothing.
    const std::string old = t.folder / "old.spi3asc";
    std::ofstream(old) << "earlier";
    {
        cCurveFileExporterSpi3Ascii writer(t.names);
        ASSERT_EQ(writer.open(old), qv3::returnCode::ok);
        ASSERT_EQ(writer.open(t.folder / "other"), qv3::returnCode::ok);
        writer.exportSection(s);
        EXPECT_EQ(readFile(old), "earlier");
        EXPECT_TRUE(writer.close());
    }
    EXPECT_EQ(t.names.back(), old);
    EXPECT_FALSE(std::filesystem::exists(t.folder / "other.spi3asc"));
    EXPECT_EQ(readFile(old).substr(0, 13), "Title: tran1\n");

    // The streaming CSV writer never writes data: it refuses and creates nothing.
    qv3::cCurveFileExporterCSV csv(t.names);
    const std::size_t listed = t.names.size();
    EXPECT_EQ(csv.open(t.folder / "table.txt"), qv3::returnCode::failed);
    csv.finishSection(s);
    EXPECT_FALSE(std::filesystem::exists(t.folder / "table.csv"));
    EXPECT_EQ(t.names.size(), listed);
}

// ---- peers -------------------------------------------------------------------------------------

// Values that %g would merge, extremes and negative zero.
const std::vector<double> peerX = {0, 1.0000001e-3, 1.0000003e-3, 0.1, 1e300};
const std::vector<double> peerV = {-0.0, 1.0 / 3, 2.0 / 3, -5e-324, 123456789.123456789};
const std::vector<double> peerW = {1e-310, -1.7976931348623157e308, 0.30000000000000004, 7, 8};

// ngspice's "print" of every vector of the loaded file at 17 digits, as name -> values.
std::map<std::string, std::vector<double>> ngspicePrint(const std::string& folder,
                                                        const std::string& file)
{
    const std::string deck = folder + "/print.cir";
    std::ofstream(deck) << "* print\n.control\nset numdgt=17\nset width=100000\n"
                           "set height=1000000\nset nobreak\nload "
                        << file << "\nprint all\n.endc\n.end\n";
    const std::string command = "cd '" + folder + "' && ngspice -b print.cir 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string output;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
        output += buffer;
    std::map<std::string, std::vector<double>> vectors;
    std::vector<std::string> names;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "Index") {
            names.clear();
            for (std::string name; words >> name;)
                names.push_back(name);
        } else if (!names.empty() && !first.empty() &&
                   first.find_first_not_of("0123456789") == std::string::npos) {
            for (const std::string& name : names) {
                std::string value;
                words >> value;
                vectors[name].push_back(std::strtod(value.c_str(), nullptr));
            }
        }
    }
    return vectors;
}

TEST(Spi3WriterTest, ReadBackByNgspiceAndTheReader)
{
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        cSections t;
        cCurvePlotDataSection* s =
            t.add("tran1", sec::analysis_tran, peerX, {{"v", peerV}, {"w", peerW}});
        {
            std::unique_ptr<cCurveFileExporterSpi3Ascii> writer =
                binary ? std::make_unique<cCurveFileExporterSpi3Bin>(t.names)
                       : std::make_unique<cCurveFileExporterSpi3Ascii>(t.names);
            ASSERT_EQ(writer->open(t.folder / "peer"), qv3::returnCode::ok);
            writer->finishSection(s);
        }
        const std::string file = binary ? "peer.spi3" : "peer.spi3asc";

        const auto printed = ngspicePrint(t.folder.path(), file);
        const std::map<std::string, std::vector<double>> expected = {
            {"time", peerX}, {"v", peerV}, {"w", peerW}};
        for (const auto& [name, values] : expected) {
            SCOPED_TRACE(name);
            ASSERT_EQ(printed.count(name), 1U);
            ASSERT_EQ(printed.at(name).size(), values.size());
            for (std::size_t i = 0; i < values.size(); ++i)
                EXPECT_EQ(std::bit_cast<std::uint64_t>(printed.at(name)[i]),
                          std::bit_cast<std::uint64_t>(values[i]))
                    << i;
        }

        qvtest::nutmeg::cReadContext context;
        ASSERT_EQ(
            qvtest::nutmeg::readRaw(context, t.folder / file, qvtest::nutmeg::eInput::buffered),
            qv3::returnCode::ok);
        ASSERT_TRUE(qvtest::nutmeg::loadAll(context));
        ASSERT_EQ(context.file.mDataSections.size(), 1U);
        const cCurvePlotDataSection& read = context.file.mDataSections.front();
        ASSERT_EQ(read.mVariables.size(), 2U);
        for (std::size_t c = 0; c < 2; ++c) {
            const std::vector<double>& values = c == 0 ? peerV : peerW;
            for (std::size_t i = 0; i < values.size(); ++i)
                EXPECT_EQ(std::bit_cast<std::uint64_t>(
                              qvtest::nutmeg::valueAt(read.mVariables[c], i).first),
                          std::bit_cast<std::uint64_t>(values[i]));
        }
    }
}

}  // namespace

}  // namespace curve_file_exporter_spi3_test
