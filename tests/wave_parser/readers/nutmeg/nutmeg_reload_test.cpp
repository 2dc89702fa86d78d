// SPICE3 raw reader through the reader front end: a file that grows while the simulator
// writes it (more points, then a new plot) reloads into the same sections and curves, the new
// plot flagged new; a sweep matrix reloads as one; a plot gone stays marked for closing.
#include "../../support/nutmeg_test_support.h"

#include "wave_parser/readers/curve_plot_parser.h"

namespace qvtest::nutmeg::nutmeg_reload_test
{
namespace
{

using qv3::returnCode;
namespace kinds = qv3::fileDbSupport;

class NutmegReload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parser.setLoggerCallBack(&logger);
        parser.setMaxLevel(7);
    }
    std::vector<qv3::cCurvePlotDataSection*> sections()
    {
        std::vector<qv3::cCurvePlotDataSection*> out;
        for (qv3::cCurvePlotDataSection& s : data.mDataSections)
            out.push_back(&s);
        return out;
    }

    cInterruptibleLogger logger;
    qv3::cCurvePlotParser parser;
    qv3::cCurvePlotDataFile data;
};

// The first plot of a fixture as the simulator leaves it while running: "No. Points: 0"
// and only the first points written.
std::string runningPlot(const std::string& bytes, const cPlotLayout& plot, std::uint64_t points)
{
    std::string header = bytes.substr(plot.headerStart, plot.dataStart - plot.headerStart);
    const std::size_t at = header.find("No. Points: ") + 12;
    header.replace(at, header.find('\n', at) - at, "0       ");
    std::size_t end = plot.dataStart;
    if (plot.binary) {
        end += points * plot.variables * (plot.complex ? 16 : 8);
    } else {
        // Up to the index of point `points` (" 20\t" at the start of its line).
        const std::string index = "\n " + std::to_string(points) + "\t";
        end = bytes.find(index, plot.dataStart) + 1;
    }
    return header + bytes.substr(plot.dataStart, end - plot.dataStart);
}

TEST_F(NutmegReload, GrowingFileRefreshesTheSameSectionsAndCurves)
{
    for (const std::string name : {"tran_ascii.raw", "tran_binary.raw"}) {
        SCOPED_TRACE(name);
        const std::string full = readBytes(fixturePath(name));
        const cPlotLayout plot = plotLayout(full).front();
        const std::string second =
            readBytes(fixturePath(plot.binary ? "plots_binary.raw" : "plots_ascii.raw"));
        const cRawFile file(runningPlot(full, plot, 20), name);

        ASSERT_EQ(parser.parse(data, file.path(), qv3::curvePlotParser::parser_nutmeg),
                  returnCode::ok);
        ASSERT_EQ(data.mDataSections.size(), 1u);
        qv3::cCurvePlotDataSection* section = &data.mDataSections.front();
        const qv3::cCurvePlotVariable* curves = section->mVariables.data();
        ASSERT_EQ(section->mVariables.size(), 3u);
        ASSERT_TRUE(section->mVariables[1].loadDataFromDb(&parser, *section, 1, false) ==
                    returnCode::ok);
        EXPECT_EQ(section->mVariables[1].getNumberOfValues(), 20u);

        // More points of the first plot, then the whole of it and three plots more.
        for (const std::string& grown :
             {runningPlot(full, plot, 45), full.substr(0, plot.dataEnd) + second}) {
            file.rewrite(grown);
            ASSERT_EQ(parser.reloadFile(data, file.path(), std::string()), returnCode::ok)
                << ::testing::PrintToString(loggedMessages(logger));
            ASSERT_FALSE(data.mDataSections.empty());
            EXPECT_EQ(&data.mDataSections.front(), section);
            EXPECT_EQ(section->mVariables.data(), curves);
            EXPECT_FALSE(section->checkReloadNewSection());
            EXPECT_FALSE(section->checkMustClose());
        }
        EXPECT_EQ(data.findDbSupport(file.path()).mDbType,
                  plot.binary ? kinds::db_nutmeg_binary_double : kinds::db_nutmeg_ascii);
        ASSERT_EQ(data.mDataSections.size(), 4u);
        for (qv3::cCurvePlotDataSection* s : sections())
            EXPECT_EQ(s->checkReloadNewSection(), s != section) << s->name();
        ASSERT_EQ(section->mVariables[1].loadDataFromDb(&parser, *section, 1, false),
                  returnCode::ok);
        EXPECT_EQ(section->mVariables[1].getNumberOfValues(), plot.points);
        const std::vector<cReferencePlot> reference = readReference(fixturePath(name + ".values"));
        const cReferenceVector& v = *reference.front().find(section->mVariables[1].mName);
        for (std::size_t i = 0; i < v.re.size(); ++i)
            EXPECT_EQ(valueAt(section->mVariables[1], i).first, v.re[i]) << i;
        data.clear();
    }
}

// A sweep matrix read again is still one: the stepped source before the x axis, once.
TEST_F(NutmegReload, SweepMatrixReloadsAsOne)
{
    parser.setFlagParseSweepMatrices(true);
    for (const std::string name : {"dc_nested_ascii.raw", "dc_nested_binary.raw"}) {
        SCOPED_TRACE(name);
        const cRawFile file(readBytes(fixturePath(name)), name);
        ASSERT_EQ(parser.parse(data, file.path(), qv3::curvePlotParser::parser_nutmeg),
                  returnCode::ok);
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_EQ(data.mDataSections.size(), 1u);
            const qv3::cCurvePlotDataSection& section = data.mDataSections.front();
            ASSERT_EQ(section.mSweepVariables.size(), 2u);
            EXPECT_EQ(section.mSweepVariables[0].mName, "v(bias)");
            EXPECT_EQ(section.mSweepVariables[1].mName, "v(v-sweep)");
            EXPECT_EQ(section.mVariables.size(), 5u);
            ASSERT_EQ(parser.reloadFile(data, file.path(), std::string()), returnCode::ok);
        }
        data.clear();
    }
}

// A file that lost its later plots: their sections stay marked for closing.
TEST_F(NutmegReload, PlotsGoneStayMarked)
{
    for (const std::string name : {"plots_ascii.raw", "plots_binary.raw"}) {
        SCOPED_TRACE(name);
        const std::string full = readBytes(fixturePath(name));
        const cRawFile file(full, name);
        ASSERT_EQ(parser.parse(data, file.path(), qv3::curvePlotParser::parser_nutmeg),
                  returnCode::ok);
        ASSERT_EQ(data.mDataSections.size(), 3u);
        file.rewrite(full.substr(0, plotLayout(full)[1].headerStart));
        ASSERT_EQ(parser.reloadFile(data, file.path(), std::string()), returnCode::ok);
        std::vector<bool> marked;
        for (const qv3::cCurvePlotDataSection& s : data.mDataSections)
            marked.push_back(s.checkMustClose());
        EXPECT_EQ(marked, (std::vector<bool>{false, true, true}));
        data.clear();
    }
}

}  // namespace
}  // namespace qvtest::nutmeg::nutmeg_reload_test
