// The waveform data function interface: a section written to a file in the format its
// extension names or a per-format call sets, and everything into one PWF file. What the
// interface chooses and sets is checked here, the files read back by peers (Python's csv
// module, scipy.io.loadmat, ngspice) and by the reader front end.
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "export_grid_test_support.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "waveform_parser_test_support.h"

namespace waveform_parser_export_test
{

using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataSection;
using qv3::cQvWaveformParserInterface;
using cMessages = waveformParserTest::cWaveformTestMessages;
using waveformParserTest::collectWaveformTestMessage;
namespace codes = qv3::curvePlotProperties;
namespace cfe = qv3::curveFileExporterCommon;

std::string readExportedBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string doubleBits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, 8);
    return std::to_string(bits);
}

// Cells "row column kind value" of a CSV file as Python's csv module reads it.
std::map<std::pair<int, int>, std::string>
csvCells(const std::string& path, const std::string& separator, const std::string& result)
{
    std::map<std::pair<int, int>, std::string> cells;
    for (const std::string& line :
         exportGridTest::peerListing("/usr/bin/python3 '" QV_TABLE_WRITERS_PEER_SCRIPT "' csv '" +
                                         path + "' '" + separator + "'",
                                     result)) {
        std::istringstream words(line);
        std::string reader, kind, value;
        int row = 0;
        int column = 0;
        if (words >> reader >> row >> column >> kind >> value && reader == "csv")
            cells[{row, column}] = kind + " " + value;
    }
    return cells;
}

// A section "tran": time 0, 1 ns, 2 ns (seconds); v(a) 1, 2, 3 and v(b) 4, 5, 6 (volts).
class cWaveformExportFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(wp.registerLoggerCallback(&messages, &collectWaveformTestMessage), 0);
        wp.mExporterOptions.mCreationDate = "Mon Jan  1 00:00:00 2024";
        section = data.addDataSection("tran", "");
        auto& time = section->mSweepVariables[section->addSweepVariable(
            data.addType("time", codes::data_double, qv3::curvePlotDataType::unit_second), "time",
            0)];
        time.allowGrowth = true;
        for (double t : {0.0, 1e-9, 2e-9})
            time.pushBackValue(t);
        const auto* volts =
            data.addType("V", codes::data_double, qv3::curvePlotDataType::unit_volt);
        const std::vector<std::pair<std::string, std::vector<double>>> curves = {
            {"v(a)", {1, 2, 3}}, {"v(b)", {4, 5, 6}}};
        for (const auto& [name, values] : curves) {
            auto& curve = section->mVariables[section->addVariable(volts, name)];
            curve.allowGrowth = true;
            for (double y : values)
                curve.pushBackValue(y);
        }
        id = static_cast<int>(section->mSectionId);
    }
    std::string file(const std::string& name) const { return folder / name; }

    cMessages messages;
    cCurvePlotDataFile data;
    cQvWaveformParserInterface wp{data};
    cCurvePlotDataSection* section = nullptr;
    int id = 0;
    qvtest::cTemporaryDirectory folder;
};

// The format from the file name's extension (lower-cased, without its dot) or from an
// extension argument ("*.pwf", ".mat"); what cannot name a format gives 9, what names no
// exporter fails.
TEST_F(cWaveformExportFixture, FormatFromTheExtension)
{
    const std::string csv = file("X.CSV");
    ASSERT_EQ(wp.exportSectionFromExtension(id, csv.c_str(), nullptr), 0);
    EXPECT_EQ(wp.mExporterOptions.mExportType, cfe::export_csv);
    EXPECT_EQ(wp.mExporterOptions.mPluginExporterName, "csv");
    const auto cells = csvCells(csv, ",", file("csv.txt"));
    ASSERT_EQ(cells.size(), 12u);
    EXPECT_EQ(cells.at({1, 0}), "f " + doubleBits(1e-9));
    EXPECT_EQ(cells.at({2, 2}), "f " + doubleBits(6));

    // "tab" keeps CSV with a tab; the next export by extension resets the separator.
    const std::string tab = file("t.txt");
    ASSERT_EQ(wp.exportSectionFromExtension(id, tab.c_str(), "TAB"), 0);
    EXPECT_EQ(wp.mExporterOptions.mSeparator, "\t");
    EXPECT_EQ(csvCells(tab, "\t", file("tab.txt")).size(), 12u);

    // PWF, read back through the reader front end.
    const std::string pwf = file("x.data");
    ASSERT_EQ(wp.exportSectionFromExtension(id, pwf.c_str(), "*.pwf"), 0);
    EXPECT_EQ(wp.mExporterOptions.mExportType, cfe::export_pwf);
    ASSERT_EQ(wp.readFile(pwf), qv3::returnCode::ok);
    ASSERT_EQ(wp.getNumberOfSections(), 2);
    const int readId = wp.getSectionId(1);
    EXPECT_EQ(wp.getNbCurves(readId), 2);
    EXPECT_STREQ(wp.getCurveName(readId, 1), "v(b)");
    EXPECT_EQ(wp.releaseSection(readId, true), 0);

    // MATLAB level 5, read by scipy.io.loadmat.
    const std::string mat = file("m.bin");
    ASSERT_EQ(wp.exportSectionFromExtension(id, mat.c_str(), ".mat"), 0);
    EXPECT_EQ(wp.mExporterOptions.mExportType, cfe::export_matlab_v5);
    const auto lines = exportGridTest::peerListing(
        "/usr/bin/python3 '" QV_TABLE_FORMATS_PEER_SCRIPT "' mat '" + mat + "'", file("mat.txt"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "var curve_data"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "shape 3 3"), lines.end());

    // Arguments that name no format.
    EXPECT_EQ(wp.exportSectionFromExtension(id, nullptr, "csv"), qv_return_bad_function_arguments);
    EXPECT_EQ(wp.exportSectionFromExtension(id, file("noext").c_str(), nullptr),
              qv_return_bad_function_arguments);
    EXPECT_EQ(wp.exportSectionFromExtension(id, file("e.csv").c_str(), ""),
              qv_return_bad_function_arguments);
    EXPECT_EQ(wp.exportSectionFromExtension(99, file("e.csv").c_str(), "csv"), 1);
    const int empty = wp.addSection();
    EXPECT_EQ(wp.exportSectionFromExtension(empty, file("e.csv").c_str(), "csv"),
              qv_return_bad_selection);
}

// A refused export and a failing one leave a file that is already there as it was.
TEST_F(cWaveformExportFixture, FailedExportsLeaveExistingFiles)
{
    const std::string kept = file("kept.q");
    const std::string original = "original contents\n";
    std::ofstream(kept, std::ios::binary) << original;
    // A one-letter extension stays as it is and names no exporter: the driver refuses.
    EXPECT_EQ(wp.exportSectionFromExtension(id, kept.c_str(), nullptr), 1);
    EXPECT_EQ(wp.mExporterOptions.mExportType, cfe::export_plugin_by_name);
    EXPECT_EQ(wp.mExporterOptions.mPluginExporterName, "q");
    EXPECT_EQ(readExportedBytes(kept), original);
    // PSF binary is no table format of the driver: it fails and writes nothing.
    EXPECT_EQ(wp.exportSectionFromExtension(id, kept.c_str(), "psf"), 1);
    EXPECT_EQ(readExportedBytes(kept), original);
    // A time scale that does not parse is refused before anything is written.
    EXPECT_EQ(wp.exportSectionAsVcd(id, kept.c_str(), "0ns", 5), qv_return_bad_function_arguments);
    EXPECT_EQ(readExportedBytes(kept), original);
    // A file in a folder that does not exist cannot be written.
    EXPECT_EQ(wp.exportSectionAsCSV(id, file("none/x.csv").c_str(), ",", 5, 1, -1, 0), 1);
}

TEST_F(cWaveformExportFixture, PerFormatSettings)
{
    // CSV: the first n curves (all for -1), the separator, line ends, rows. Without curves
    // the table has no rows, and the driver writes nothing.
    const std::string csv = file("c.csv");
    EXPECT_EQ(wp.exportSectionAsCSV(id, csv.c_str(), ";", 7, 1, 0, 0), 1);
    EXPECT_TRUE(wp.mExporterOptions.mCurves.empty());
    ASSERT_EQ(wp.exportSectionAsCSV(id, csv.c_str(), ";", 7, 1, 1, 2), 0);
    EXPECT_EQ(csvCells(csv, ";", file("c1.txt")).size(), 6u);
    EXPECT_EQ(readExportedBytes(csv).find('\r'), std::string::npos);
    ASSERT_EQ(wp.exportSectionAsCSV(id, csv.c_str(), ";", 7, 0, -1, 0), 0);
    EXPECT_EQ(csvCells(csv, ";", file("c2.txt")).size(), 12u);
    EXPECT_NE(readExportedBytes(csv).find("\r\n"), std::string::npos);
    EXPECT_EQ(wp.mExporterOptions.mPrecision, 7);
    // The separator stays for the next per-format export.
    ASSERT_EQ(wp.exportSectionAsHtml(id, file("h.html").c_str(), 5, 1), 0);
    EXPECT_EQ(wp.mExporterOptions.mSeparator, ";");

    // VCD time scales: automatic for "" and "auto", a unit of the six, else 9.
    const std::string vcd = file("v.vcd");
    const std::vector<std::pair<const char*, int>> scales = {
        {"auto", 0}, {"", 0}, {"10ns", 0}, {"1fs", 0}, {"3xs", 9}, {"0ns", 9}, {"-1s", 9}};
    for (const auto& [scale, result] : scales)
        EXPECT_EQ(wp.exportSectionAsVcd(id, vcd.c_str(), scale, 5), result) << scale;
    EXPECT_EQ(wp.exportSectionAsVcd(id, vcd.c_str(), nullptr, 5), qv_return_bad_function_arguments);
    ASSERT_EQ(wp.exportSectionAsVcd(id, vcd.c_str(), "10ns", 5), 0);
    EXPECT_EQ(wp.mExporterOptions.mVcdTimeScale, "10ns");
    EXPECT_TRUE(wp.mExporterOptions.mSplitComplexCurves);

    // TDMS takes the section's complete name; PWF of everything takes the pauses.
    ASSERT_EQ(wp.exportSectionAsTdms(id, file("t.tdms").c_str()), 0);
    EXPECT_EQ(wp.mExporterOptions.mTableSectionName, section->completeName(false));
    EXPECT_FALSE(wp.mExporterOptions.mSplitComplexCurves);
    ASSERT_EQ(wp.exportSectionAsPwf(id, file("s.pwf").c_str()), 0);
    wp.mPWFValuePause = 1;
    const std::string all = file("all.pwf");
    ASSERT_EQ(wp.exportAllSectionsAsPwf(all.c_str()), 0);
    EXPECT_EQ(wp.mExporterOptions.mWaitValuesUs, 1u);
    EXPECT_EQ(wp.exportAllSectionsAsPwf(file("none/all.pwf").c_str()), 1);
    EXPECT_EQ(wp.exportSectionAsPwf(99, file("s.pwf").c_str()), 1);
}

// SPICE piecewise-linear sources: ngspice drives two resistors with them and prints the
// values at the points.
TEST_F(cWaveformExportFixture, SpicePwlSourcesDriveNgspice)
{
    const std::string pwl = file("sources.pwl");
    ASSERT_EQ(wp.exportSectionAsSpicePwl(id, pwl.c_str(), 6, 1), 0);
    EXPECT_EQ(wp.mExporterOptions.mExportType, cfe::export_spice_pwl);
    std::ofstream(file("circuit.cir")) << "sources\n.include " << pwl << "\n"
                                       << "r1 n1 n0 1k\nr2 n3 n2 1k\nr0 n0 0 1\nr3 n2 0 1\n"
                                       << ".tran 0.5n 2n\n.control\nrun\nprint v(n0,n1) "
                                          "v(n2,n3)\n.endc\n.end\n";
    const std::string output = file("out.txt");
    // ngspice's exit code proves little: the printed values are checked.
    static_cast<void>(
        std::system(("ngspice -b " + file("circuit.cir") + " > " + output + " 2>&1").c_str()));
    std::ifstream in(output);
    std::vector<std::vector<double>> atPoints;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        double index = 0, time = 0, a = 0, b = 0;
        if (!(words >> index >> time >> a >> b))
            continue;
        for (const double at : {0.0, 1e-9, 2e-9})
            if (std::fabs(time - at) < 1e-15)
                atPoints.push_back({at, a, b});
    }
    EXPECT_EQ(atPoints, (std::vector<std::vector<double>>{{0, 1, 4}, {1e-9, 2, 5}, {2e-9, 3, 6}}))
        << readExportedBytes(output) << readExportedBytes(pwl);
}

}  // namespace waveform_parser_export_test
