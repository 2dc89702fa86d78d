// The waveform data function interface's calculator: the reduce_waveform expression it
// writes, reduction into a result section and into arrays, the calculator's own section
// and the values of an unloaded source left unloaded.
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temporary_directory.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "waveform_parser_test_support.h"

namespace waveform_parser_calculator_test
{

using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotVariable;
using qv3::cPostProcessCurveDescription;
using qv3::cQvWaveformParserInterface;
using cMessages = waveformParserTest::cWaveformTestMessages;
using waveformParserTest::collectWaveformTestMessage;
namespace codes = qv3::curvePlotProperties;

void writeCalculatorDoubles(const std::string& path, const std::vector<double>& values)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(values.data()),
               static_cast<std::streamsize>(values.size() * sizeof(double)));
}

// A container whose first section (identifier 100) has a sweep variable "time" of 2001
// points and four curves; curve 3 is a damped sine.
class cWaveformCalculatorFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(wp.registerLoggerCallback(&messages, &collectWaveformTestMessage), 0);
        section = data.addDataSection("tran", "");
        auto& time = section->mSweepVariables[section->addSweepVariable(
            data.addType("time", codes::data_double, qv3::curvePlotDataType::unit_second), "time",
            0)];
        time.allowGrowth = true;
        for (int k = 0; k <= 2000; ++k) {
            time.pushBackValue(k * 1e-3);
            sourceX.push_back(k * 1e-3);
            sourceY.push_back(std::exp(-k * 1e-3) * std::sin(k * 0.02));
        }
        const auto* volts =
            data.addType("V", codes::data_double, qv3::curvePlotDataType::unit_volt);
        for (const char* name : {"a", "b", "c", "v"}) {
            auto& curve = section->mVariables[section->addVariable(volts, name)];
            curve.allowGrowth = true;
            for (double y : sourceY)
                curve.pushBackValue(y);
        }
        id = static_cast<int>(section->mSectionId);
    }
    // The largest distance of the source from the reduced curve at the source's x values,
    // interpolated by numpy.interp, relative to the source's range.
    double deviationByNumpy(const std::vector<double>& x, const std::vector<double>& y)
    {
        const qvtest::cTemporaryDirectory folder;
        writeCalculatorDoubles(folder / "sx", sourceX);
        writeCalculatorDoubles(folder / "sy", sourceY);
        writeCalculatorDoubles(folder / "rx", x);
        writeCalculatorDoubles(folder / "ry", y);
        const std::string command =
            "/usr/bin/python3 -c \"import numpy as np; f = lambda n: np.fromfile('" +
            folder.path() +
            "/' + n); sy = f('sy'); d = np.max(np.abs(np.interp(f('sx'), f('rx'), f('ry')) - sy))"
            " / (sy.max() - sy.min()); open('" +
            folder.path() + "/out', 'w').write(repr(float(d)))\"";
        if (std::system(command.c_str()) != 0)
            return INFINITY;
        double deviation = INFINITY;
        std::ifstream(folder / "out") >> deviation;
        return deviation;
    }

    cMessages messages;
    cCurvePlotDataFile data;
    cQvWaveformParserInterface wp{data};
    cCurvePlotDataSection* section = nullptr;
    int id = 0;
    std::vector<double> sourceX;
    std::vector<double> sourceY;
};

TEST_F(cWaveformCalculatorFixture, ExpressionText)
{
    ASSERT_EQ(id, 100);
    const cPostProcessCurveDescription curve(section, 3);
    const auto& calculator = wp.getCalculator();
    const std::vector<std::pair<double, std::string>> tolerances = {
        {0.001, "reduce_waveform(waveform(100, 4),0.001)"},
        {0.0001, "reduce_waveform(waveform(100, 4),0.0001)"},
        {0.00001, "reduce_waveform(waveform(100, 4),1e-05)"},
        {0.25, "reduce_waveform(waveform(100, 4),0.25)"}};
    for (const auto& [tolerance, text] : tolerances)
        EXPECT_EQ(calculator.generateExpressionReduceWaveform(curve, tolerance), text);
    // Without sweep variables the index stays; with two (a sweep matrix) it grows by 2 and
    // the cut follows.
    cCurvePlotDataSection* bare = data.addDataSection("bare", "");
    const auto* volts = data.addType("V", codes::data_double, qv3::curvePlotDataType::unit_volt);
    bare->addVariable(volts, "w");
    EXPECT_EQ(
        calculator.generateExpressionReduceWaveform(cPostProcessCurveDescription(bare, 0), 0.5),
        "reduce_waveform(waveform(" + std::to_string(bare->mSectionId) + ", 0),0.5)");
    bare->addSweepVariable(volts, "temp", 0);
    bare->addSweepVariable(volts, "time", 0);
    cPostProcessCurveDescription cut(bare, 0);
    cut.sweepVariableIndices = {0, 1};
    cut.sweepMatrixIndices = {2, 0};
    EXPECT_EQ(calculator.generateExpressionReduceWaveform(cut, 0.5),
              "reduce_waveform(waveform(" + std::to_string(bare->mSectionId) +
                  ", 2,[0,1],[2,0]),0.5)");
}

// Reduction into the calculator's own section: made once, named "reduced(<name>)" made
// unique; a result index naming a curve updates that curve.
TEST_F(cWaveformCalculatorFixture, ReduceIntoAResultSection)
{
    int resultId = id;  // a section read from a file: the calculator uses its own
    int resultIndex = 1000;
    ASSERT_EQ(wp.calcReduceCurve(id, 4, 0.001, resultId, resultIndex), 0);
    const std::uint32_t calculatorId = wp.getCalculator().mCalculatorSectionId;
    ASSERT_NE(calculatorId, 0u);
    EXPECT_EQ(resultId, static_cast<int>(calculatorId));
    EXPECT_EQ(resultIndex, 0);
    cCurvePlotDataSection* calc = data.findSectionFromId(calculatorId);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->name(), "Calculator");
    EXPECT_EQ(calc->getDbType(), qv3::fileDbSupport::db_user_defined);
    EXPECT_EQ(calc->mAnalysisType, qv3::curvePlotDataSection::analysis_post_process);
    cCurvePlotVariable& reduced = calc->mVariables[0];
    EXPECT_EQ(reduced.mName, "reduced(v)");
    ASSERT_NE(reduced.mProperties, nullptr);
    const auto* expression = reduced.findProperty(codes::property_expression);
    ASSERT_NE(expression, nullptr);
    EXPECT_EQ(expression->mText, "reduce_waveform(waveform(100, 4),0.001)");
    EXPECT_NE(reduced.findProperty(codes::property_initial_section), nullptr);
    const auto* initial = reduced.findProperty(codes::property_initial_curve);
    ASSERT_NE(initial, nullptr);
    EXPECT_EQ(initial->mText.rfind("v", 0), 0u);
    EXPECT_FALSE(std::isnan(reduced.getRealMaxYValue()));

    // Fewer points, within the tolerance times the source's range.
    const std::uint64_t n = reduced.getNumberOfValues();
    EXPECT_LT(n, sourceX.size() / 4);
    reduced.restoreCompactLayout();
    const auto* values = reinterpret_cast<const double*>(reduced.getBuffer());
    EXPECT_LE(deviationByNumpy(std::vector<double>(values, values + n),
                               std::vector<double>(values + n, values + 2 * n)),
              0.001 * (1 + 1e-9));

    // Again past the end: a second curve; naming the first: it is updated in place.
    int again = resultId;
    int index = 1000;
    ASSERT_EQ(wp.calcReduceCurve(id, 4, 0.01, again, index), 0);
    EXPECT_EQ(again, resultId);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(calc->mVariables[1].mName, "reduced(v)_1");
    index = 0;
    ASSERT_EQ(wp.calcReduceCurve(id, 4, 0.1, again, index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(calc->mVariables.size(), 2u);
    EXPECT_EQ(calc->mVariables[0].mName, "reduced(v)");
    EXPECT_LT(calc->mVariables[0].getNumberOfValues(), n);

    // A user-defined section takes the result itself; the calculator keeps its section.
    int user = wp.addSection();
    int userIndex = 0;
    ASSERT_EQ(wp.calcReduceCurve(id, 2, 0.001, user, userIndex), 0);
    EXPECT_EQ(userIndex, 0);
    EXPECT_EQ(wp.getCalculator().mCalculatorSectionId, calculatorId);
    // A bad source: 1.
    int bad = 0;
    int badIndex = 0;
    EXPECT_EQ(wp.calcReduceCurve(99, 1, 0.001, bad, badIndex), 1);
    EXPECT_EQ(wp.calcReduceCurve(id, 0, 0.001, bad, badIndex), 1);
}

// After the container was cleared behind the interface, identifiers start again: a section
// that now has the calculator's old identifier is not taken for the calculator's own.
TEST_F(cWaveformCalculatorFixture, OwnSectionOnlyWhileItIsStillTheCalculators)
{
    wp.initCalculator(0);
    const std::uint32_t first = wp.getCalculator().mCalculatorSectionId;
    ASSERT_EQ(first, 101u);
    wp.initCalculator(0);
    EXPECT_EQ(wp.getCalculator().mCalculatorSectionId, first);
    EXPECT_EQ(wp.getNumberOfSections(), 2);
    data.clear();
    ASSERT_EQ(wp.addSection(), 100);
    ASSERT_EQ(wp.addSection(), 101);
    wp.initCalculator(0);
    EXPECT_EQ(wp.getCalculator().mCalculatorSectionId, 102u);
    EXPECT_EQ(data.findSectionFromId(101)->name(), "section_101");
    EXPECT_EQ(wp.getCalculator().mResultSection, data.findSectionFromId(102));
}

TEST_F(cWaveformCalculatorFixture, ReducedArrays)
{
    int xType = 0;
    int yType = 0;
    std::int64_t xSize = 0;
    std::int64_t ySize = 0;
    const double* x = nullptr;
    const double* y = nullptr;
    ASSERT_EQ(wp.calcGetReducedCurveData(id, 4, 0.001, &xType, &xSize, &x, &yType, &ySize, &y), 0);
    EXPECT_EQ(xType, qv_wp_data_double);
    EXPECT_EQ(yType, qv_wp_data_double);
    ASSERT_GT(xSize, 0);
    EXPECT_EQ(xSize % 8, 0);
    EXPECT_EQ(ySize, xSize);
    const auto n = static_cast<std::size_t>(xSize / 8);
    EXPECT_EQ(y, x + n);
    EXPECT_EQ(x[0], 0.0);
    EXPECT_EQ(x[n - 1], 2.0);
    EXPECT_LE(deviationByNumpy(std::vector<double>(x, x + n), std::vector<double>(y, y + n)),
              0.001 * (1 + 1e-9));
    // Nothing is left in the container.
    EXPECT_EQ(wp.getNumberOfSections(), 1);
    EXPECT_EQ(wp.calcGetReducedCurveData(id, 4, 0.001, &xType, &xSize, nullptr, &yType, &ySize, &y),
              1);
    EXPECT_EQ(wp.calcGetReducedCurveData(id, 0, 0.001, &xType, &xSize, &x, &yType, &ySize, &y), 1);
}

// A source whose values were not in memory is unloaded again after the reduction.
TEST(WaveformCalculatorFiles, UnloadedSourceStaysUnloaded)
{
    cCurvePlotDataFile data;
    cQvWaveformParserInterface wp{data};
    ASSERT_EQ(wp.readFile(std::string(QV_TEST_DATA_DIR) + "/nutmeg/plots_binary.raw"),
              qv3::returnCode::ok);
    const int id = wp.getSectionId(1);
    cCurvePlotDataSection* section = data.findSectionFromId(static_cast<std::uint32_t>(id));
    ASSERT_NE(section, nullptr);
    ASSERT_FALSE(section->mVariables.empty());
    const int sweeps = static_cast<int>(section->mSweepVariables.size());
    cCurvePlotVariable& curve = section->mVariables[0];
    curve.releaseDb();
    ASSERT_EQ(curve.getNumberOfValues(), 0u);
    int xType = 0;
    int yType = 0;
    std::int64_t xSize = 0;
    std::int64_t ySize = 0;
    const double* x = nullptr;
    const double* y = nullptr;
    ASSERT_EQ(wp.calcGetReducedCurveData(id, sweeps, 0.01, &xType, &xSize, &x, &yType, &ySize, &y),
              0);
    EXPECT_GT(xSize, 0);
    EXPECT_EQ(curve.getNumberOfValues(), 0u);
    int resultId = 0;
    int resultIndex = 0;
    ASSERT_EQ(wp.calcReduceCurve(id, sweeps, 0.01, resultId, resultIndex), 0);
    EXPECT_EQ(curve.getNumberOfValues(), 0u);
}

}  // namespace waveform_parser_calculator_test
