// The PSF ASCII writer and the PSF log index: the texts byte for byte (time and frequency
// sweeps, units, complex curves), the names handed out, sections without data, refusals,
// a file that cannot be opened, and the folder read back through the log by the program's
// PSF ASCII reader.
#include "wave_parser/writers/curve_file_exporter_psf_ascii.h"

#include <gtest/gtest.h>

#include <bit>
#include <complex>
#include <filesystem>
#include <list>
#include <regex>
#include <set>

#include "base/files/environment.h"
#include "base/core/logged_exception.h"
#include "../support/export_grid_test_support.h"
#include "../support/fake_curve_reader.h"
#include "support/temporary_directory.h"
#include "wave_parser/writers/curve_file_exporter_psf_log_file.h"
#include "wave_parser/readers/curve_plot_parser.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace curve_file_exporter_psf_ascii_test
{

using exportGridTest::cGridCurves;
using qv3::cCurveFileExporterException;
using qv3::cCurveFileExporterPsfAscii;
using qv3::cCurveFileExporterPsfLogFile;
using qv3::cCurvePlotDataSection;
using qvtest::cTemporaryDirectory;
namespace props = qv3::curvePlotProperties;
using unit = qv3::curvePlotDataType::dataUnit;
namespace units = qv3::curvePlotDataType;

namespace
{

// Without the lines that name the simulator, the generator and the dates.
std::string withoutStamps(const std::string& text)
{
    return std::regex_replace(
        text, std::regex("\"(simulator|date|Log Generator|Log Time Stamp)\" \"[^\"\n]*\"\n"), "");
}

const char* const logHeader =
    "HEADER\n\"PSFversion\" \"1.00\"\nTYPE\n\"analysisInst\" STRUCT(\n"
    "\"analysisType\" STRING *\n\"dataFile\" STRING *\n\"format\" STRING *\n"
    "\"parent\" STRING *\n\"sweepVariable\" ARRAY ( * ) STRING *\n\"description\" STRING *\n"
    ")\nVALUE\n";

std::string logEntry(const std::string& name, const std::string& analysis)
{
    const std::string q = "\"" + name + "\"";
    return q + " \"analysisInst\" (\n" + (analysis.empty() ? "" : "\"" + analysis + "\"\n") + q +
           "\n\"PSF\"\n\"\"\n()\n" + q + "\n)\n";
}

class cPsfFolder
{
public:
    cCurvePlotDataSection*
    time(const std::string& name, const std::vector<double>& x,
         const std::vector<std::pair<std::string, std::vector<double>>>& curves,
         unit sweepUnit = units::unit_second)
    {
        cCurvePlotDataSection* s = grid.section(name);
        grid.addSweep(*s, "time", x, props::data_double, sweepUnit);
        const qv3::cCurvePlotDataType* volt = grid.type(props::data_double, units::unit_volt);
        for (const auto& [curveName, values] : curves)
            grid.addCurve(*s, curveName, volt, values);
        return s;
    }
    std::string path(const std::string& name) const { return folder / ("psf/" + name); }

    cGridCurves grid;
    std::list<std::string> names;
    cCurveFileExporterPsfLogFile log;
    cTemporaryDirectory folder;
};

TEST(PsfAsciiWriterTest, TimeSweepExampleAndItsLogEntry)
{
    cPsfFolder t;
    cCurvePlotDataSection* s = t.time("tran", {0}, {{"vout", {1}}, {"vin", {2}}});
    {
        cCurveFileExporterPsfAscii writer(t.names, t.log);
        ASSERT_EQ(writer.open(t.folder / "psf"), qv3::returnCode::ok);
        writer.finishSection(s);
    }
    EXPECT_EQ(t.names, std::list<std::string>{"timeSweep1"});
    EXPECT_EQ(withoutStamps(qvtest::readWholeFile(t.path("timeSweep1"))),
              "HEADER\n\"PSFversion\" \"1.00\"\n"
              "TYPE\n\"sweep\" FLOAT DOUBLE\n"
              "\"Second\" FLOAT DOUBLE PROP(\n\"key\" \"Second\"\n)\n"
              "\"Volt\" FLOAT DOUBLE PROP(\n\"units\" \"V\"\n\"key\" \"Volt\"\n)\n"
              "SWEEP\n\"time\" \"sweep\" PROP(\n\"units\" \"s\"\n)\n"
              "TRACE\n\"group\" GROUP 2\n\"vout\" \"Volt\"\n\"vin\" \"Volt\"\n"
              "VALUE\n\"time\" 0\n\"group\" 1\n2\nEND\n");
    ASSERT_TRUE(t.log.closeLogFile());
    EXPECT_EQ(withoutStamps(qvtest::readWholeFile(t.path("logFile"))),
              std::string(logHeader) + logEntry("timeSweep1", "tran"));
}

TEST(PsfAsciiWriterTest, FrequencySweepWithComplexCurve)
{
    cPsfFolder t;
    cCurvePlotDataSection* s = t.grid.section("ac");
    t.grid.addSweep(*s, "freq", std::vector<double>{1, 1e3}, props::data_double, units::unit_herz);
    t.grid.addCurve(*s, "z", t.grid.type(props::data_double_complex, units::unit_volt),
                    std::vector<std::complex<double>>{{0.5, -0.25}, {1.0 / 3, 2}});
    {
        cCurveFileExporterPsfAscii writer(t.names, t.log);
        ASSERT_EQ(writer.open(t.folder / "psf"), qv3::returnCode::ok);
        writer.finishSection(s);
    }
    EXPECT_EQ(withoutStamps(qvtest::readWholeFile(t.path("frequencySweep1"))),
              "HEADER\n\"PSFversion\" \"1.00\"\n"
              "TYPE\n\"sweep\" FLOAT DOUBLE\n"
              "\"Herz\" FLOAT DOUBLE PROP(\n\"key\" \"Herz\"\n)\n"
              "\"Volt\" COMPLEX DOUBLE PROP(\n\"units\" \"V\"\n\"key\" \"Volt\"\n)\n"
              "SWEEP\n\"freq\" \"sweep\" PROP(\n\"units\" \"Hz\"\n)\n"
              "TRACE\n\"z\" \"Volt\"\n"
              "VALUE\n\"freq\" 1\n\"z\" (0.5 -0.25)\n"
              "\"freq\" 1000\n\"z\" (0.3333333333333333 2)\nEND\n");
    ASSERT_TRUE(t.log.closeLogFile());
    EXPECT_EQ(withoutStamps(qvtest::readWholeFile(t.path("logFile"))),
              std::string(logHeader) + logEntry("frequencySweep1", "ac"));
}

TEST(PsfAsciiWriterTest, NamesSectionsAndRefusals)
{
    cPsfFolder t;
    // Names already handed out are skipped; other writers' full paths never collide.
    t.names = {"timeSweep1", "timeSweep3", "/x/timeSweep2"};
    cCurvePlotDataSection* a = t.time("a", {0, 1, 2}, {{"v", {1, 2, 3}}});
    cCurvePlotDataSection* volts = t.time("dc", {0.5}, {{"v", {4}}}, units::unit_volt);
    cCurvePlotDataSection* empty = t.time("e", {0}, {{"v", {}}});
    cCurvePlotDataSection* quote = t.time("q", {0}, {{"v\"x", {1}}});
    cCurvePlotDataSection* twoSweeps = t.time("w", {0}, {{"v", {1}}});
    t.grid.addSweep(*twoSweeps, "temp", std::vector<double>{27});
    {
        cCurveFileExporterPsfAscii writer(t.names, t.log);
        ASSERT_EQ(writer.open(t.folder / "psf"), qv3::returnCode::ok);
        writer.exportSection(a);  // points in two calls
        qvtest::setValues(a->mSweepVariables[0], std::vector<double>{3});
        qvtest::setValues(a->mVariables[0], std::vector<double>{4});
        EXPECT_THROW(static_cast<void>(writer.open(t.folder / "other")),
                     cCurveFileExporterException);
        writer.finishSection(a);
        writer.finishSection(empty);
        writer.finishSection(volts);
        EXPECT_THROW(writer.finishSection(quote), cCurveFileExporterException);
        EXPECT_THROW(writer.exportSection(twoSweeps), cCurveFileExporterException);
    }
    EXPECT_EQ(t.names, (std::list<std::string>{"timeSweep1", "timeSweep3", "/x/timeSweep2",
                                               "timeSweep2", "simulationData1", "timeSweep4"}));
    const std::string values = qvtest::readWholeFile(t.path("timeSweep2"));
    EXPECT_NE(values.find("VALUE\n\"time\" 0\n\"group\" 1\n\"time\" 1\n\"group\" 2\n"
                          "\"time\" 2\n\"group\" 3\n\"time\" 3\n\"group\" 4\nEND\n"),
              std::string::npos);
    // A sweep in volts: the time form, no analysis type in the log.
    EXPECT_NE(qvtest::readWholeFile(t.path("simulationData1"))
                  .find("\"time\" \"sweep\" PROP(\n\"units\" \"V\"\n)\n"),
              std::string::npos);
    // Two sweep variables: refused after both SWEEP lines.
    EXPECT_NE(qvtest::readWholeFile(t.path("timeSweep4"))
                  .find("SWEEP\n\"time\" \"sweep\" PROP(\n\"units\" \"s\"\n)\n"
                        "\"temp\" \"sweep\" PROP(\n"),
              std::string::npos);
    ASSERT_TRUE(t.log.closeLogFile());
    EXPECT_EQ(withoutStamps(qvtest::readWholeFile(t.path("logFile"))),
              std::string(logHeader) + logEntry("timeSweep2", "tran") +
                  logEntry("simulationData1", "") + logEntry("timeSweep4", "tran"));
    // No file for the empty and the refused sections, no temporary left behind.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(t.folder / "psf"))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files,
              (std::set<std::string>{"logFile", "timeSweep2", "simulationData1", "timeSweep4"}));

    // The index that cannot be created.
    cCurveFileExporterPsfLogFile log;
    EXPECT_THROW(log.openLogFile(t.folder / "missing/logFile"), cCurveFileExporterException);
    EXPECT_FALSE(log.isOpen());
}

// A section whose file cannot be opened (its folder gone meanwhile) is refused and never
// listed in the log; the next section is written and listed under the next name.
TEST(PsfAsciiWriterTest, FileThatCannotBeOpenedIsNotListed)
{
    cPsfFolder t;
    cCurvePlotDataSection* lost = t.time("lost", {0}, {{"v", {1}}});
    cCurvePlotDataSection* kept = t.time("kept", {0}, {{"v", {2}}});
    {
        cCurveFileExporterPsfAscii writer(t.names, t.log);
        ASSERT_EQ(writer.open(t.folder / "psf"), qv3::returnCode::ok);
        std::filesystem::rename(t.folder / "psf", t.folder / "away");
        EXPECT_THROW(writer.finishSection(lost), cCurveFileExporterException);
        std::filesystem::rename(t.folder / "away", t.folder / "psf");
        writer.finishSection(kept);
    }
    EXPECT_EQ(t.names, (std::list<std::string>{"timeSweep1", "timeSweep2"}));
    ASSERT_TRUE(t.log.closeLogFile());
    EXPECT_EQ(withoutStamps(qvtest::readWholeFile(t.path("logFile"))),
              std::string(logHeader) + logEntry("timeSweep2", "tran"));
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(t.folder / "psf"))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"logFile", "timeSweep2"}));
}

TEST(PsfAsciiWriterTest, FolderReadBackThroughTheLog)
{
    cPsfFolder t;
    const std::vector<double> x = {0, 1.0000001e-3, 1.0000003e-3, 1e300};
    const std::vector<double> v = {-0.0, 1.0 / 3, -5e-324, 123456789.123456789};
    const std::vector<double> w = {1e-310, -1.7976931348623157e308, 0.30000000000000004, 7};
    cCurvePlotDataSection* s = t.time("tran", x, {{"v", v}, {"w", w}});
    cCurvePlotDataSection* ac = t.grid.section("ac");
    t.grid.addSweep(*ac, "freq", std::vector<double>{10, 20}, props::data_double, units::unit_herz);
    t.grid.addCurve(*ac, "z", t.grid.type(props::data_double_complex, units::unit_volt),
                    std::vector<std::complex<double>>{{0.1, 0.2}, {1e-20, -3}});
    {
        cCurveFileExporterPsfAscii writer(t.names, t.log);
        ASSERT_EQ(writer.open(t.folder / "psf"), qv3::returnCode::ok);
        writer.finishSection(s);
        writer.finishSection(ac);
    }
    ASSERT_TRUE(t.log.closeLogFile());

    qvtest::cInterruptibleLogger logger;
    qv3::cCurvePlotParser parser;
    parser.setLoggerCallBack(&logger);
    qv3::cCurvePlotDataFile data;
    ASSERT_EQ(parser.parseCadenceLogFile(data, t.path("logFile")), qv3::returnCode::ok)
        << testing::PrintToString(qvtest::loggedMessages(logger));
    // The sections read from the files the log names.
    const auto sectionOf = [&](const std::string& name) -> const cCurvePlotDataSection* {
        for (const cCurvePlotDataSection& section : data.mDataSections)
            if (section.mDbSupport != nullptr && section.mDbSupport->mPath == t.path(name))
                return &section;
        return nullptr;
    };
    ASSERT_NE(sectionOf("timeSweep1"), nullptr);
    ASSERT_NE(sectionOf("frequencySweep1"), nullptr);
    const cCurvePlotDataSection& tran = *sectionOf("timeSweep1");
    ASSERT_EQ(tran.mVariables.size(), 2U);
    const auto bits = [](const double* values, std::size_t n) {
        std::vector<std::uint64_t> out;
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(std::bit_cast<std::uint64_t>(values[i]));
        return out;
    };
    ASSERT_NE(tran.mSweepVariables.at(0).doubleValues(), nullptr);
    EXPECT_EQ(bits(tran.mSweepVariables[0].doubleValues(), 4), bits(x.data(), 4));
    for (std::size_t c = 0; c < 2; ++c) {
        const std::vector<double>& expected = c == 0 ? v : w;
        ASSERT_NE(tran.mVariables[c].doubleValues(), nullptr);
        ASSERT_EQ(tran.mVariables[c].getNumberOfValues(), 4U);
        EXPECT_EQ(bits(tran.mVariables[c].doubleValues(), 4), bits(expected.data(), 4));
    }
    const cCurvePlotDataSection& read = *sectionOf("frequencySweep1");
    ASSERT_EQ(read.mVariables.size(), 1U);
    const qv3::double_complex* z = read.mVariables[0].doubleComplexValues();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z[0], std::complex<double>(0.1, 0.2));
    EXPECT_EQ(z[1], std::complex<double>(1e-20, -3));
}

}  // namespace

}  // namespace curve_file_exporter_psf_ascii_test
