// The container's streaming exporter while a reader fills sections through the front end:
// full sweep buffers written at once, each section completed when the next one begins and
// the last when the read ends, empty sections, and the files read back by the SPICE3 reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/fake_curve_reader.h"
#include "support/temporary_directory.h"
#include "wave_parser/writers/curve_file_exporter.h"
#include "wave_parser/writers/base/curve_file_exporter_common.h"
#include "wave_parser/readers/base/curve_parser_intermediate.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/readers/curve_plot_parser.h"
#include "wave_parser/readers/curve_plot_parser_common.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"

namespace curve_file_exporter_streaming_test
{

using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataSection;
using qv3::returnCode;
namespace cfe = qv3::curveFileExporterCommon;
namespace props = qv3::curvePlotProperties;
namespace unit = qv3::curvePlotDataType;

namespace
{

// A transient section of the read: its name and number of points; curve k holds
// (k + 1) * x + section number at x = point / 8.
struct cSectionScript
{
    std::string name;
    unsigned points;
};

double value(unsigned section, unsigned curve, unsigned point)
{
    return (curve + 1.0) * (point / 8.0) + section;
}

// Fills its sections point by point and, like a reader that streams, hands the section to
// the container's exporter after every point: a full sweep buffer is written and emptied.
class cStreamingReader : public qv3::cCurveParserIntermediate
{
public:
    cStreamingReader(cCurvePlotDataFile& file, qv3::cCurvePlotParserOptions& options,
                     const std::vector<cSectionScript>& script)
        : cCurveParserIntermediate(file, options), mScript(script)
    {}

    returnCode parseFile(const std::string& path)
    {
        const qv3::cCurvePlotDataType* time =
            mDataFile.addType("time", props::data_double, unit::unit_second);
        const qv3::cCurvePlotDataType* volt =
            mDataFile.addType("voltage", props::data_double, unit::unit_volt);
        for (unsigned s = 0; s < mScript.size(); ++s) {
            createNewDataSection(mScript[s].name, path, qv3::fileDbSupport::db_csv);
            cCurvePlotDataSection& section = *mDataSection;
            section.mAnalysisType = qv3::curvePlotDataSection::analysis_tran;
            static_cast<void>(section.addSweepVariable(time, "time", 0));
            clearReloadFillOrder();
            appendToReloadFillOrder(0);
            for (const char* name : {"v(a)", "v(b)"})
                static_cast<void>(pushVariableToFillOrder(volt, name));
            // Growable buffers of 16 values at first.
            createFillOrderFromReloadFillOrder(true, 16);
            for (unsigned p = 0; p < mScript[s].points; ++p) {
                mFillOrder[0]->pushBackValue(p / 8.0);
                for (unsigned c = 0; c < 2; ++c)
                    mFillOrder[c + 1]->pushBackValue(value(s, c, p));
                // A full buffer is written and emptied for the next points.
                if (mDataFile.mExporter.exportIfNecessary(&section) == returnCode::ok) {
                    ++streamed;
                    for (qv3::cCurvePlotVariable* variable : mFillOrder)
                        variable->clearValues();
                }
            }
        }
        return returnCode::ok;
    }

    unsigned streamed = 0;

private:
    const std::vector<cSectionScript>& mScript;
};

TEST(CurveFileExporterStreaming, SectionsWrittenWhileRead)
{
    const std::vector<cSectionScript> script = {{"first", 300}, {"empty", 0}, {"second", 5}};
    qvtest::cTemporaryDirectory folder;
    qvtest::cInterruptibleLogger logger;
    {
        cCurvePlotDataFile file;
        file.mExporter.mLogger.setLoggerCallBack(&logger);
        ASSERT_EQ(file.mExporter.openFile(folder / "run", cfe::export_spice3_ascii),
                  returnCode::ok);
        ASSERT_EQ(file.mExporter.openFile(folder / "runb", cfe::export_spice3_bin), returnCode::ok);
        ASSERT_EQ(file.mExporter.openFile(folder / "psf", cfe::export_psf_bin), returnCode::ok);
        ASSERT_EQ(file.mExporter.openFile(folder / "run", cfe::export_cou), returnCode::ok);
        qv3::cCurvePlotParserCommon common;
        cStreamingReader reader(file, common, script);
        EXPECT_EQ(common.parseFromFile(reader, file, folder / "input.txt"), returnCode::ok);
        // The first section was written while its buffers filled (300 points, 16 a time).
        EXPECT_EQ(reader.streamed, 18U);
        file.mExporter.mLogger.setLoggerCallBack(nullptr);
    }
    EXPECT_EQ(qvtest::loggedMessages(logger), std::vector<std::string>{});

    // Both SPICE3 forms read back with every point of the sections that have points.
    for (const char* name : {"run.spi3asc", "runb.spi3"}) {
        SCOPED_TRACE(name);
        cCurvePlotDataFile back;
        qv3::cCurvePlotParser parser;
        ASSERT_EQ(parser.parse(back, folder / name, qv3::curvePlotParser::parser_nutmeg),
                  returnCode::ok);
        // The empty section gave no plot.
        std::vector<cCurvePlotDataSection*> sections;
        for (cCurvePlotDataSection& section : back.mDataSections)
            sections.push_back(&section);
        ASSERT_EQ(sections.size(), 2U);
        for (const unsigned s : {0U, 2U}) {
            cCurvePlotDataSection& section = *sections[s == 0 ? 0 : 1];
            ASSERT_EQ(section.mVariables.size(), 2U);
            ASSERT_EQ(section.mSweepVariables[0].loadDataFromDb(nullptr, section, 0, true),
                      returnCode::ok);
            ASSERT_EQ(section.mSweepVariables[0].getNumberOfValues(), script[s].points);
            for (unsigned c = 0; c < 2; ++c) {
                qv3::cCurvePlotVariable& curve = section.mVariables[c];
                ASSERT_EQ(curve.loadDataFromDb(nullptr, section, c, false), returnCode::ok);
                ASSERT_EQ(curve.getNumberOfValues(), script[s].points);
                const double* values = curve.doubleValues();
                ASSERT_NE(values, nullptr);
                for (unsigned p = 0; p < script[s].points; ++p)
                    ASSERT_EQ(values[p], value(s, c, p)) << c << " " << p;
            }
        }
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "psf/logFile"));
    EXPECT_TRUE(std::filesystem::exists(folder / "psf/timeSweep1"));
    EXPECT_TRUE(std::filesystem::exists(folder / "psf/timeSweep2"));
    EXPECT_TRUE(std::filesystem::exists(folder / "run.cou"));
}

// Two reads one after the other: the container completes the last section of the first
// read again when the second read adds its first section; it is written once.
TEST(CurveFileExporterStreaming, TwoReads)
{
    const std::vector<cSectionScript> script = {{"first", 20}, {"second", 3}};
    qvtest::cTemporaryDirectory folder;
    {
        cCurvePlotDataFile file;
        ASSERT_EQ(file.mExporter.openFile(folder / "run", cfe::export_spice3_ascii),
                  returnCode::ok);
        for (const char* input : {"one.txt", "two.txt"}) {
            qv3::cCurvePlotParserCommon common;
            cStreamingReader reader(file, common, script);
            EXPECT_EQ(common.parseFromFile(reader, file, folder / input), returnCode::ok);
        }
    }
    cCurvePlotDataFile back;
    qv3::cCurvePlotParser parser;
    ASSERT_EQ(parser.parse(back, folder / "run.spi3asc", qv3::curvePlotParser::parser_nutmeg),
              returnCode::ok);
    std::vector<std::uint64_t> points;
    for (cCurvePlotDataSection& section : back.mDataSections) {
        ASSERT_EQ(section.mSweepVariables[0].loadDataFromDb(nullptr, section, 0, true),
                  returnCode::ok);
        points.push_back(section.mSweepVariables[0].getNumberOfValues());
    }
    EXPECT_EQ(points, (std::vector<std::uint64_t>{20, 3, 20, 3}));
}

}  // namespace

}  // namespace curve_file_exporter_streaming_test
