// The export driver's streaming side: writers by code and by name, failed openings, and
// sections passed on with the writers' failures caught and logged.
#include "wave_parser/writers/curve_file_exporter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../support/export_grid_test_support.h"
#include "../support/fake_curve_reader.h"
#include "support/temporary_directory.h"
#include "wave_parser/writers/base/curve_file_exporter_common.h"

namespace curve_file_exporter_test
{

using exportGridTest::cGridCurves;
using qv3::cCurveFileExporter;
using qv3::cCurvePlotDataSection;
using qv3::returnCode;
namespace sec = qv3::curvePlotDataSection;
namespace props = qv3::curvePlotProperties;

namespace
{

TEST(CurveFileExporterTest, OpeningByCodeAndName)
{
    qvtest::cTemporaryDirectory folder;
    struct cCase
    {
        std::int32_t code;
        const char* name;
        returnCode result;
        const char* file;  // what the opening created
    };
    const cCase cases[] = {
        {3, "csv", returnCode::failed, nullptr},  // the CSV streaming writer writes nothing
        {5, "psfbin", returnCode::ok, "psf/logFile"},
        {6, "psfbinf", returnCode::ok, "psf/logFile"},
        {7, "psfascii", returnCode::ok, "psf/logFile"},
        {8, "spice3", returnCode::ok, "s.spi3"},
        {9, "spice3ascii", returnCode::ok, "s.spi3asc"},
        {10, "cou", returnCode::ok, "s.cou"},
        {4, "html", returnCode::failed, nullptr},
        {0, "nothing", returnCode::failed, nullptr},
    };
    for (const bool byName : {false, true}) {
        for (const cCase& c : cases) {
            SCOPED_TRACE(c.name);
            qvtest::cTemporaryDirectory out;
            const std::string name = c.code >= 5 && c.code <= 7 ? out / "psf" : out / "s.txt";
            {
                cCurveFileExporter driver;
                EXPECT_EQ(byName ? driver.openFile(name, std::string(c.name))
                                 : driver.openFile(name, c.code),
                          c.result);
            }
            std::size_t entries = 0;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(out.path()))
                entries += entry.is_regular_file() ? 1 : 0;
            EXPECT_EQ(entries, c.file != nullptr ? 1U : 0U);
            if (c.file != nullptr) {
                EXPECT_TRUE(std::filesystem::exists(out / c.file));
            }
        }
    }

    // A folder that does not exist: failed and logged; the next opening tries again.
    qvtest::cInterruptibleLogger logger;
    cCurveFileExporter driver;
    driver.mLogger.setLoggerCallBack(&logger);
    EXPECT_EQ(driver.openSpi3AsciiFile(folder / "missing/x"), returnCode::failed);
    EXPECT_EQ(qvtest::loggedMessages(logger).size(), 1U);
    EXPECT_EQ(driver.openSpi3AsciiFile(folder / "x"), returnCode::ok);
    EXPECT_EQ(driver.writtenFiles(),
              (std::list<std::string>{folder / "missing/x.spi3asc", folder / "x.spi3asc"}));
}

TEST(CurveFileExporterTest, SectionsPassedOnAndFailuresCaught)
{
    qvtest::cTemporaryDirectory folder;
    cGridCurves grid;
    cCurvePlotDataSection* tran = grid.section("tran");
    tran->mAnalysisType = sec::analysis_tran;
    grid.addSweep(*tran, "time", std::vector<double>{0, 1});
    grid.addCurve(*tran, "v", grid.type(props::data_double), std::vector<double>{2, 3});
    cCurvePlotDataSection* dc = grid.section("dc");
    dc->mAnalysisType = sec::analysis_dc;
    grid.addSweep(*dc, "x", std::vector<double>{0});
    grid.addCurve(*dc, "v", grid.type(props::data_double), std::vector<double>{1});

    qvtest::cInterruptibleLogger logger;
    {
        cCurveFileExporter driver;
        driver.mLogger.setLoggerCallBack(&logger);
        ASSERT_EQ(
            driver.openFile(folder / "out", qv3::curveFileExporterCommon::export_spice3_ascii),
            returnCode::ok);
        ASSERT_EQ(driver.openFile(folder / "psf", qv3::curveFileExporterCommon::export_psf_ascii),
                  returnCode::ok);
        ASSERT_EQ(driver.openFile(folder / "out", qv3::curveFileExporterCommon::export_cou),
                  returnCode::ok);
        EXPECT_EQ(driver.exportIfNecessary(nullptr), returnCode::nothing_to_do);
        // A full sweep buffer is written at once, and again when the section is complete.
        EXPECT_EQ(driver.exportIfNecessary(tran), returnCode::ok);
        qvtest::setValues(tran->mSweepVariables[0], std::vector<double>{2});
        qvtest::setValues(tran->mVariables[0], std::vector<double>{4});
        driver.finishExportingOfDataSection(tran);
        // The DC section is refused by the SPICE3 writer and logged; nothing escapes.
        EXPECT_NO_THROW(driver.finishExportingOfDataSection(dc));
    }
    const std::vector<std::string> messages = qvtest::loggedMessages(logger);
    // SPICE3 and COU refuse the DC section.
    ASSERT_EQ(messages.size(), 2U);
    for (const std::string& message : messages)
        EXPECT_NE(message.find("\"dc\""), std::string::npos);
    const std::string spice = qvtest::readWholeFile(folder / "out.spi3asc");
    EXPECT_NE(spice.find("No. Points: 3         \n"), std::string::npos);
    EXPECT_NE(spice.find("Values:\n0\t0\n\t2\n1\t1\n\t3\n2\t2\n\t4\nPlotname: dc\n"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "psf/timeSweep1"));
    EXPECT_TRUE(std::filesystem::exists(folder / "psf/timeSweep2"));
    EXPECT_TRUE(std::filesystem::exists(folder / "out.cou"));
}

}  // namespace

}  // namespace curve_file_exporter_test
