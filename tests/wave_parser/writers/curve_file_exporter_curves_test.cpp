// The export driver's curve exports: the automatic Marlex-compatible choice, the table
// formats by code, curves that cannot be loaded or added, failures that leave an existing
// file as it was, and the whole-container PWF export.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../support/export_grid_test_support.h"
#include "../support/fake_curve_reader.h"
#include "support/temporary_directory.h"
#include "wave_parser/writers/curve_file_exporter.h"
#include "wave_parser/writers/curve_file_exporter_common_options.h"
#include "wave_parser/export_grid/export_grid_data.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace curve_file_exporter_curves_test
{

using exportGridTest::cGridCurves;
using exportGridTest::ref;
using qv3::cCurveFileExporter;
using qv3::cCurvePlotDataSection;
using qv3::returnCode;
namespace cfe = qv3::curveFileExporterCommon;
namespace props = qv3::curvePlotProperties;
namespace unit = qv3::curvePlotDataType;

namespace
{

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

bool contains(const std::vector<std::string>& messages, const std::string& text)
{
    for (const std::string& message : messages) {
        if (message.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// Sections of every sweep kind the driver tells apart, two curves each.
struct cCurves
{
    cCurves()
    {
        tran = addSection("tran", unit::unit_second, false);
        tran2 = addSection("tran2", unit::unit_second, false);
        ac = addSection("ac", unit::unit_herz, true);
        acReal = addSection("acreal", unit::unit_herz, false);
        dc = addSection("dc", unit::unit_volt, false);
        matrix = addSection("matrix", unit::unit_second, false);
        grid.addSweep(*matrix, "temp", std::vector<double>{25, 50, 75}, props::data_double,
                      unit::unit_undefined);
    }

    cCurvePlotDataSection* addSection(const std::string& name, unit::dataUnit sweepUnit,
                                      bool complex)
    {
        cCurvePlotDataSection* s = grid.section(name);
        grid.addSweep(*s, "x", std::vector<double>{0, 1, 2}, props::data_double, sweepUnit);
        if (complex)
            grid.addCurve(*s, "z", grid.type(props::data_double_complex),
                          std::vector<double>{1, -1, 2, -2, 3, -3}, 3);
        else
            grid.addCurve(*s, "a", grid.type(props::data_double), std::vector<double>{1, 2, 3});
        grid.addCurve(*s, "b", grid.type(props::data_double), std::vector<double>{4, 5, 6});
        return s;
    }

    cGridCurves grid;
    cCurvePlotDataSection* tran = nullptr;
    cCurvePlotDataSection* tran2 = nullptr;
    cCurvePlotDataSection* ac = nullptr;
    cCurvePlotDataSection* acReal = nullptr;
    cCurvePlotDataSection* dc = nullptr;
    cCurvePlotDataSection* matrix = nullptr;
};

// One export through a fresh driver; the messages as "E text".
struct cExport
{
    returnCode run(cCurves& curves)
    {
        options.mLogger.setLoggerCallBack(&logger);
        cCurveFileExporter driver;
        const returnCode result = driver.exportCurves(curves.grid.container, options);
        options.mLogger.setLoggerCallBack(nullptr);
        messages = qvtest::loggedMessages(logger);
        return result;
    }

    qv3::cCurveFileExporterCommonOptions options;
    qvtest::cInterruptibleLogger logger;
    std::vector<std::string> messages;
};

TEST(CurveFileExporterCurves, FormatsByCode)
{
    cCurves curves;
    struct cCase
    {
        const char* what;
        std::int32_t code;
        cCurvePlotDataSection* cCurves::*section;
        returnCode result;
        std::int32_t codeAfter;
        const char* written;  // the file the export leaves; null: none
        const char* head;     // how it begins
    };
    const cCase cases[] = {
        {"transient: tmf", 19, &cCurves::tran, returnCode::ok, 18, "out.tmf", nullptr},
        {"AC with complex curves: amf", 19, &cCurves::ac, returnCode::ok, 14, "out.amf", nullptr},
        // The real-table writer leaves its own code 18.
        {"AC without: nmf", 19, &cCurves::acReal, returnCode::ok, 18, "out.nmf", nullptr},
        {"other sweeps: dmf", 19, &cCurves::dc, returnCode::ok, 18, "out.dmf", nullptr},
        {"two sweep variables: unresolved", 19, &cCurves::matrix, returnCode::failed, 19, nullptr,
         nullptr},
        {"CSV", 3, &cCurves::tran, returnCode::ok, 3, "out.csv", "\"x [s]\""},
        {"HTML", 4, &cCurves::tran, returnCode::ok, 4, "out.csv", "<"},
        {"MATLAB", 21, &cCurves::tran, returnCode::ok, 21, "out.csv", "MATLAB 5.0 MAT-file"},
        {"PSF binary is streaming only", 5, &cCurves::tran, returnCode::failed, 5, nullptr,
         nullptr},
        {"PSF ASCII is streaming only", 7, &cCurves::tran, returnCode::failed, 7, nullptr, nullptr},
        {"COU is streaming only", 10, &cCurves::tran, returnCode::failed, 10, nullptr, nullptr},
        {"no format", 0, &cCurves::tran, returnCode::failed, 0, nullptr, nullptr},
        {"plug-in nobody offers", 1, &cCurves::tran, returnCode::failed, 1, nullptr, nullptr},
        {"plug-in by code, nobody offers", 2, &cCurves::tran, returnCode::failed, 1, nullptr,
         nullptr},
        {"initial conditions: no table writer", 23, &cCurves::tran, returnCode::failed, 23, nullptr,
         nullptr},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::cTemporaryDirectory folder;
        cExport e;
        e.options.mExportType = static_cast<cfe::export_file_format_type>(c.code);
        e.options.mFileName = folder / "out.csv";
        e.options.mPluginExporterName = "nothing";
        for (unsigned i = 0; i < 2; ++i)
            e.options.mCurves.push_back(ref(curves.*c.section, i));
        EXPECT_EQ(e.run(curves), c.result);
        EXPECT_EQ(e.options.mExportType, c.codeAfter);
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(folder.path()))
            ++entries;
        if (c.written == nullptr) {
            EXPECT_EQ(entries, 0U);
            EXPECT_EQ(e.messages, std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(entries, 1U);
        EXPECT_EQ(e.options.mFileName, folder / c.written);
        const std::string bytes = qvtest::readWholeFile(folder / c.written);
        EXPECT_FALSE(bytes.empty());
        if (c.head != nullptr) {
            EXPECT_EQ(bytes.substr(0, std::string(c.head).size()), c.head);
        }
    }
}

// A failed export leaves a file at the path as it was; a missing folder is reported.
TEST(CurveFileExporterCurves, FailuresLeaveAnExistingFile)
{
    cCurves curves;
    struct cCase
    {
        const char* what;
        std::int32_t code;
        const char* matrixName;
        const char* message;  // null: no message
    };
    const cCase cases[] = {
        {"MATLAB without matrix name", 21, "", "E "},
        {"PSF binary", 5, "m", nullptr},
        {"unresolved automatic choice", 19, "m", nullptr},
        {"SPICE3", 9, "m", nullptr},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::cTemporaryDirectory folder;
        writeFile(folder / "out.csv", "earlier");
        cExport e;
        e.options.mExportType = static_cast<cfe::export_file_format_type>(c.code);
        e.options.mFileName = folder / "out.csv";
        e.options.mMatrixVariableName = c.matrixName;
        e.options.mCurves.push_back(ref(c.code == 19 ? curves.matrix : curves.tran, 0));
        EXPECT_EQ(e.run(curves), returnCode::failed);
        EXPECT_EQ(qvtest::readWholeFile(folder / "out.csv"), "earlier");
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(folder.path()))
            ++entries;
        EXPECT_EQ(entries, 1U);
        if (c.message == nullptr)
            EXPECT_EQ(e.messages, std::vector<std::string>{});
        else
            EXPECT_TRUE(contains(e.messages, c.message));
    }

    qvtest::cTemporaryDirectory folder;
    cExport e;
    e.options.mExportType = cfe::export_csv;
    e.options.mFileName = folder / "missing/out.csv";
    e.options.mCurves.push_back(ref(curves.tran, 0));
    EXPECT_EQ(e.run(curves), returnCode::failed);
    EXPECT_EQ(e.messages, std::vector<std::string>{"E Failed to open the file \"" +
                                                   folder / "missing/out.csv" + "\"."});
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

// Curves that cannot be loaded or added are reported and left out; the others are
// written and the result says that some were missing. Curves of two sections are merged.
TEST(CurveFileExporterCurves, CurvesLeftOutAndTwoSections)
{
    cCurves curves;
    qvtest::cTemporaryDirectory folder;
    cExport e;
    e.options.mExportType = cfe::export_csv;
    e.options.mUnixNewLine = true;
    e.options.mPrecision = 2;
    e.options.mFileName = folder / "t.csv";
    cCurvePlotDataSection* late = curves.grid.section("late");
    curves.grid.addSweep(*late, "x", std::vector<double>{0.5, 2.5});
    curves.grid.addCurve(*late, "c", curves.grid.type(props::data_double),
                         std::vector<double>{7, 8});
    e.options.mCurves = {ref(curves.tran, 0), ref(curves.tran, 7), ref(curves.ac, 1), ref(late, 0)};
    EXPECT_EQ(e.run(curves), returnCode::partially_ok);
    EXPECT_TRUE(contains(e.messages, "E The curve \""));
    EXPECT_TRUE(contains(e.messages, "\" could not be loaded."));
    EXPECT_TRUE(contains(e.messages, "\" can't be exported."));
    const std::string table = qvtest::readWholeFile(folder / "t.csv");
    EXPECT_EQ(table, "\"x [s]\",\"a [V]\",\"c [V]\"\n"
                     "0.00e+00,1.00e+00,\n"
                     "5.00e-01,,7.00e+00\n"
                     "1.00e+00,2.00e+00,\n"
                     "2.00e+00,3.00e+00,\n"
                     "2.50e+00,,8.00e+00\n");

    // Every curve refused: nothing to write, nothing left.
    cExport none;
    none.options.mExportType = cfe::export_csv;
    none.options.mFileName = folder / "none.csv";
    none.options.mCurves = {ref(curves.tran, 9)};
    EXPECT_EQ(none.run(curves), returnCode::failed);
    EXPECT_FALSE(std::filesystem::exists(folder / "none.csv"));
}

// Complex curves split as the format wants; the options' own setting comes back.
TEST(CurveFileExporterCurves, ComplexSplitPerFormat)
{
    cCurves curves;
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split);
        qvtest::cTemporaryDirectory folder;
        cExport e;
        e.options.mExportType = cfe::export_csv;
        e.options.mUnixNewLine = true;
        e.options.mSplitComplexCurves = split;
        e.options.mFileName = folder / "z.csv";
        e.options.mCurves = {ref(curves.ac, 0)};
        EXPECT_EQ(e.run(curves), returnCode::ok);
        const std::string table = qvtest::readWholeFile(folder / "z.csv");
        const std::string header = table.substr(0, table.find('\n'));
        EXPECT_EQ(std::count(header.begin(), header.end(), ','), split ? 2 : 1) << header;

        // The Marlex real table always splits, MATLAB never does; both restore the option.
        for (const std::int32_t code : {18, 21}) {
            cExport m;
            m.options.mExportType = static_cast<cfe::export_file_format_type>(code);
            m.options.mSplitComplexCurves = split;
            m.options.mFileName = folder / "m.bin";
            m.options.mCurves = {ref(curves.ac, 0)};
            static_cast<void>(m.run(curves));
            EXPECT_EQ(m.options.mSplitComplexCurves, split);
        }
    }
}

TEST(CurveFileExporterCurves, WholeContainerAsPwf)
{
    cCurves curves;
    qvtest::cTemporaryDirectory folder;
    qv3::cCurveFileExporterCommonOptions options;
    options.mFileName = folder / "all.pwf";
    options.mExportType = cfe::export_csv;
    {
        cCurveFileExporter driver;
        EXPECT_EQ(driver.exportAll(curves.grid.container, options), returnCode::failed);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "all.pwf"));

    options.mExportType = cfe::export_pwf;
    {
        cCurveFileExporter driver;
        EXPECT_NE(driver.exportAll(curves.grid.container, options), returnCode::failed);
    }
    qv3::cQvPWFDataBase pwf;
    ASSERT_EQ(pwf.openFileRead(folder / "all.pwf"), pwf_ok);
    EXPECT_EQ(pwf.getNumberOfSections(), curves.grid.container.getNumberOfDataSections());

    qvtest::cInterruptibleLogger logger;
    options.mLogger.setLoggerCallBack(&logger);
    options.mFileName = folder / "missing/all.pwf";
    {
        cCurveFileExporter driver;
        EXPECT_EQ(driver.exportAll(curves.grid.container, options), returnCode::failed);
    }
    options.mLogger.setLoggerCallBack(nullptr);
    EXPECT_EQ(qvtest::loggedMessages(logger),
              std::vector<std::string>{"E Failed to open the file \"" + folder / "missing/all.pwf" +
                                       "\"."});
}

}  // namespace

}  // namespace curve_file_exporter_curves_test
