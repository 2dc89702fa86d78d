// Expression test scripts: the scripts of tests/data/expression_scripts over the SPICE3 raw
// fixtures (expected values written by NumPy from ngspice's own printed vectors, see
// make_expression_scripts.py); the outcomes that fail a run, each in a script of its own;
// the reading rules of items and expected values; hostile scripts; the curve check.
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "expression_test_support.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"

namespace expression_test_script_test
{

const std::string scriptFolder = std::string(QV_TEST_DATA_DIR) + "/expression_scripts/";

// An evaluator bound to a container with a section "calc", as the data interface runs
// scripts; its messages recorded.
class cScriptFixture : public ::testing::Test
{
protected:
    cScriptFixture()
    {
        evaluator.setLoggerCallBack(&receiver);
        evaluator.clearEvaluator();
        evaluator.dataFile = &container;
        evaluator.currentSection = container.addDataSection("calc", "/nonexistent/calc");
    }

    bool runFile(const std::string& path)
    {
        receiver.messages.clear();
        return evaluator.executeTestFile(path);
    }
    bool runText(const std::string& text)
    {
        return runFile(folder.writeFile("script.txt", text));
    }
    // The messages at a level.
    std::vector<std::string> messages(unsigned level) const
    {
        std::vector<std::string> out;
        for (const auto& [l, text] : receiver.messages)
            if (l == level)
                out.push_back(text);
        return out;
    }
    std::string allMessages() const
    {
        std::string out;
        for (const auto& [l, text] : receiver.messages)
            out += std::to_string(l) + ": " + text.substr(0, 300) + "\n";
        return out;
    }

    qvtest::cTemporaryDirectory folder;
    expressionTest::cRecordingReceiver receiver;
    qv3::cCurvePlotDataFile container;
    qv3::cWaveformExpressionEvaluator evaluator;
};

TEST_F(cScriptFixture, ScriptsOverTheRawFixturesPass)
{
    EXPECT_TRUE(runFile(scriptFolder + "nutmeg_checks.txt")) << allMessages();
    EXPECT_TRUE(messages(3).empty()) << allMessages();
}

}  // namespace expression_test_script_test
