// Every data sample of the test folder opened as the headless loader opens a file: the
// automatic choice of the built-in readers, then every curve loaded. The kind of the file
// record tells which reader took it, so a file read as text by the wrong reader fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/fake_curve_reader.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/readers/curve_plot_parser.h"

namespace curve_plot_parser_samples_test
{

namespace
{

namespace fs = std::filesystem;
namespace kinds = qv3::fileDbSupport;
using qv3::returnCode;

// Files beside the samples that are no waveform data: reference values of the peers (and
// ngspice's own measurements), their scripts and circuits, and the EPICS databases of the
// control application.
bool isSample(const fs::path& path)
{
    static const char* const companions[] = {".values", ".cells", ".pandas",
                                             ".py",     ".cir",   ".meas"};
    const std::string extension = path.extension().string();
    if (std::find(std::begin(companions), std::end(companions), extension) != std::end(companions))
        return false;
    // Not data: EPICS databases and expression test scripts.
    const std::string folder = fs::relative(path, QV_TEST_DATA_DIR).begin()->string();
    return folder != "epics" && folder != "expression_scripts";
}

// The kinds the readers give each sample: by folder, and for the index files their own.
bool kindFits(const fs::path& path, std::uint32_t kind)
{
    const std::string name = path.filename().string();
    const std::string folder = path.parent_path().filename().string();
    if (folder == "nutmeg")
        return kind >= kinds::db_nutmeg_ascii && kind <= kinds::db_nutmeg_binary_float_big_endian;
    if (folder == "psf_ascii" || folder == "psf_log")
        return kind == (name == "logFile" ? kinds::db_psf_log_file : kinds::db_psf_ascii);
    if (folder == "wsf")
        return kind == (name == "index.wsf" ? kinds::db_wsf_ascii : kinds::db_wsf_ascii_26);
    if (folder == "tecplot")
        return kind == kinds::db_tecplot;
    if (path.extension() == ".html")
        return kind == kinds::db_html;
    return kind == kinds::db_csv;
}

TEST(CurvePlotParserSamples, EverySampleOpensThroughAutomaticChoice)
{
    // An HTML table whose header lies in "th" cells, which the HTML reader refuses on
    // purpose; nothing else takes it either.
    const std::vector<std::string> refused = {"text_tables/pandas_header.html"};
    unsigned opened = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(QV_TEST_DATA_DIR)) {
        if (!entry.is_regular_file() || !isSample(entry.path()))
            continue;
        const std::string path = entry.path().string();
        const std::string relative = fs::relative(entry.path(), QV_TEST_DATA_DIR).string();
        SCOPED_TRACE(relative);
        qvtest::cInterruptibleLogger logger;
        qv3::cCurvePlotDataFile data;
        qv3::cCurvePlotParser parser;
        parser.setLoggerCallBack(&logger);
        const returnCode result = parser.parse(data, path, qv3::curvePlotParser::parser_automatic);
        if (std::find(refused.begin(), refused.end(), relative) != refused.end()) {
            EXPECT_EQ(result, returnCode::failed);
            EXPECT_EQ(data.getNumberOfDataSections(), 0u);
            continue;
        }
        ++opened;
        ASSERT_EQ(result, returnCode::ok) << logger.getBufferAsString();
        const qv3::cFileDbSupport* record = data.findDbSupportPtr(path);
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(kindFits(entry.path(), record->mDbType)) << "kind " << record->mDbType;
        ASSERT_GE(data.getNumberOfDataSections(), 1u);
        std::uint64_t points = 0;
        for (qv3::cCurvePlotDataSection& section : data.mDataSections) {
            SCOPED_TRACE(section.mName);
            for (unsigned i = 0; i < section.mSweepVariables.size(); ++i)
                EXPECT_EQ(section.mSweepVariables[i].loadDataFromDb(&parser, section, i, true),
                          returnCode::ok);
            std::vector<unsigned> indices(section.mVariables.size());
            for (unsigned i = 0; i < indices.size(); ++i)
                indices[i] = i;
            std::vector<returnCode> results;
            section.loadDataFromDb(&parser, indices, results);
            for (unsigned i = 0; i < indices.size(); ++i) {
                EXPECT_EQ(results[i], returnCode::ok) << section.mVariables[i].mName;
                points += section.mVariables[i].getNumberOfValues();
            }
        }
        EXPECT_GT(points, 0u);
    }
    // The walk found the samples: a moved folder must not leave this test empty.
    EXPECT_GE(opened, 40u);
}

}  // namespace

}  // namespace curve_plot_parser_samples_test
