// Expression test scripts: the scripts of tests/data/expression_scripts over the SPICE3 raw
// fixtures (expected values written by NumPy from ngspice's own printed vectors, see
// make_expression_scripts.py); the outcomes that fail a run, each in a script of its own;
// the reading rules of items and expected values; hostile scripts; the curve check.
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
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
    bool runText(const std::string& text) { return runFile(folder.writeFile("script.txt", text)); }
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

// The checks over the fixtures pass, each reported; nothing after "end" runs.
TEST_F(cScriptFixture, ScriptsOverTheRawFixturesPass)
{
    EXPECT_TRUE(runFile(scriptFolder + "nutmeg_checks.txt")) << allMessages();
    EXPECT_TRUE(messages(3).empty()) << allMessages();
    const std::vector<std::string> passed = messages(1);
    EXPECT_EQ(passed.size(), 10u) << allMessages();
    EXPECT_EQ(passed.front(), "Evaluation 1+2 => 3");
    EXPECT_EQ(std::count(passed.begin(), passed.end(), "Curve evaluation \"y\" OK"), 1);
}

// Each outcome that fails a run, alone in a script: the run is false with the message;
// the outcomes that pass leave it true.
TEST_F(cScriptFixture, OutcomesOfARun)
{
    struct cRunCase
    {
        std::string script;
        bool result;
        std::string message;  // an error expected among the messages ("" none)
    };
    const std::vector<cRunCase> cases{
        {"", true, ""},
        {"# only a remark\n\n   \n", true, ""},
        {"end \nevaluate_expression\n1\n1\n", false, "File parser error ... in line #1"},
        {"evaluate_expression\n1\n1\nEnd\n", false, "File parser error ... in line #4"},
        {"evaluate_expression\n1.000001\n1\n", true, ""},
        {"evaluate_expression\n1.0001\n1\n", false,
         "Evaluation check error ... (1.0001 => 1.0001 != 1)"},
        {"evaluate_expression\n-1\n1\n", false, "Evaluation check error ... (-1 => -1 != 1)"},
        {"evaluate_expression\n0\n0\nevaluate_expression\nsin(Pi)\n0\n", true, ""},
        {"evaluate_expression\n1/0\n1\n", false, ""},
        {"evaluate_expression\n2*j\n(0, 2)\nevaluate_expression\n1-2*j\n1 - 2j\n", true, ""},
        // A lone imaginary number is no complex number: 2, then "j" as a command line.
        {"evaluate_expression\n2\n2j\n", false, "File parser error ... in line #3"},
        {"evaluate_expression\n\"ab\"\n\"ab\"\n", true, ""},
        {"evaluate_expression\n1+\n1\n", false, "Expression parser error ... (1+)"},
        {"evaluate_expression\nwaveform(999,\"x\")\n1\n", false,
         "Expression evaluation error ... (waveform(999,\"x\"))"},
        {"evaluate_expression\n2 = 3\n1\n", false, "malformed expression ... (2 = 3)"},
        {"evaluate_expression\n2\n2 # remark\nevaluate_expression\n2\n2 word\n", false,
         "File parser error ... in line #6"},
        {"define_algebraic_waveform\n2*t\n", false,
         "Failed to define algebraic curve from ... (2*t)"},
        {"define_algebraic_waveform\ny = t\nupdate_algebraic_waveform_values\ny 0 1 0.5 0\n0 0.5 "
         "1\n"
         "update_algebraic_waveform_values\ny 0 1 0.5 0\n0 0.5 1\n",
         false, "Failed to update algebraic curve values for \"y\"."},
        {"define_algebraic_waveform\ny = t\nupdate_algebraic_waveform_values\ny 0 1 0.5 0\n0 0.5 "
         "2\n",
         false, "Curve comparison \"y\" failed."},
        {"update_algebraic_waveform_values\nnone 0 1 0.5 0\n1\n", false,
         "Failed to update algebraic curve values for \"none\"."},
        // An item that cannot be read ends the run with the flag as it was.
        {"update_algebraic_waveform_values\ny 0 1\n0.5 0\n", true, ""},
        {"evaluate_expression\n", true, ""},
    };
    for (const cRunCase& c : cases) {
        EXPECT_EQ(runText(c.script), c.result) << c.script << allMessages();
        if (!c.message.empty()) {
            const std::vector<std::string> errors = messages(3);
            EXPECT_NE(std::find(errors.begin(), errors.end(), c.message), errors.end())
                << c.script << allMessages();
        }
    }
}

// Data files: a curve check that fails, a data file that is not read (the run ends there),
// a script that cannot be opened.
TEST_F(cScriptFixture, FailedChecksAndMissingFiles)
{
    EXPECT_FALSE(runFile(scriptFolder + "nutmeg_failed_curve_check.txt"));
    EXPECT_EQ(messages(3), std::vector<std::string>{"Curve comparison \"twice\" failed."});

    EXPECT_FALSE(runFile(scriptFolder + "missing_data_file.txt"));
    EXPECT_EQ(messages(3), std::vector<std::string>{"Failed to parse wave file " + scriptFolder +
                                                    "no such file.raw."})
        << allMessages();

    EXPECT_FALSE(runFile(folder / "absent.txt"));
    EXPECT_EQ(messages(3),
              std::vector<std::string>{"Can't open file \"" + (folder / "absent.txt") + "\""});
}

// Without a data container files are not read and a definition reads no expected values:
// the line after it is taken as a command line.
TEST_F(cScriptFixture, WithoutAContainer)
{
    evaluator.dataFile = nullptr;
    EXPECT_TRUE(runText("open_file\nnothing.raw\nevaluate_expression\n1\n1\n")) << allMessages();
    EXPECT_FALSE(runText("define_algebraic_waveform\ny = 2*t\n1 2 3\n"));
    EXPECT_EQ(messages(3), std::vector<std::string>{"File parser error ... in line #3"});
}

// Hostile scripts end with false and messages, never a crash: 10^5 unknown lines, a line of
// 10 MB, binary bytes; a failed check of a long curve writes a bounded number of values.
TEST_F(cScriptFixture, HostileScripts)
{
    std::string lines;
    for (int i = 0; i < 100000; ++i)
        lines += "no_command\n";
    EXPECT_FALSE(runText(lines));
    EXPECT_EQ(messages(3).size(), 100000u);
    EXPECT_EQ(messages(3).back(), "File parser error ... in line #100000");

    EXPECT_FALSE(runText("evaluate_expression\n" + std::string(10 << 20, '(') + "\n1\n"));
    for (const std::string& message : messages(3))
        EXPECT_LT(message.size(), 2000u);

    std::string garbage;
    for (int i = 0; i < 65536; ++i)
        garbage += static_cast<char>((i * 7919) & 0xff);
    EXPECT_FALSE(runText(garbage));
    EXPECT_FALSE(messages(3).empty());

    testing::internal::CaptureStdout();
    EXPECT_FALSE(runText("define_algebraic_waveform\ny = t\nupdate_algebraic_waveform_values\n"
                         "y 0 1 2e-6 0\n1\n"));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), ' '),
              static_cast<long>(qv3::cWaveformExpressionEvaluator::maximumPrintedValues));
}

// The curve check: counts, the relative sum of differences against the tolerance, the text
// form (values as pValToString writes them, trimmed), complex curves, other layouts.
TEST_F(cScriptFixture, CompareValues)
{
    qv3::cCurvePlotDataSection& section = *evaluator.currentSection;
    const auto makeCurve = [&](qv3::curvePlotProperties::data_type code,
                               const std::vector<double>& y) -> qv3::cCurvePlotVariable& {
        const bool complex = code == qv3::curvePlotProperties::data_parameterized_double_complex;
        const unsigned index = section.addVariable(
            container.addType("v", code, qv3::curvePlotDataType::unit_volt), "c");
        qv3::cCurvePlotVariable& curve = section.mVariables[index];
        const std::size_t n = complex ? y.size() / 2 : y.size();
        curve.setSize(n);
        qv3::cWritableCurveArrays a;
        curve.computeDataVectorsParameterized(a);
        for (std::size_t i = 0; i < n; ++i) {
            a.xD[i] = static_cast<double>(i);
            if (complex)
                a.yCD[i] = qv3::double_complex(y[2 * i], y[2 * i + 1]);
            else
                a.yD[i] = y[i];
        }
        return curve;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const qv3::cCurvePlotVariable& real =
        makeCurve(qv3::curvePlotProperties::data_parameterized_double, {1, 2, 3, 4, 5, 6, 7, 8});
    struct cRealCase
    {
        std::vector<double> expected;
        std::uint32_t count;
        bool result;
    };
    for (const cRealCase& c : std::vector<cRealCase>{
             {{1, 2, 3, 4, 5}, 5, true},
             {{1, 2, 3, 4, 5, 6, 7, 8}, 5, false},
             {{1, 2, 3, 4, 5, 6, 7, 8}, ~0u, true},
             {{1, 2, 3, 4, 5.0001}, 5, true},
             {{1, 2, 3, 4, 5.01}, 5, false},
             {{1, 2, 3, 4}, 5, false},
         })
        EXPECT_EQ(evaluator.compareValues(real, c.expected, {}, "", 1e-5, c.count), c.result)
            << c.expected.size() << " " << c.count;
    EXPECT_FALSE(evaluator.compareValues(real, {}, {{1, 0}, {2, 0}}, "", 1e-5, 2));

    const qv3::cCurvePlotVariable& undefined =
        makeCurve(qv3::curvePlotProperties::data_parameterized_double, {nan, 1, 2});
    EXPECT_TRUE(evaluator.compareValues(undefined, {}, {}, " undef 1 2 ", 1e-5, ~0u));
    EXPECT_FALSE(evaluator.compareValues(undefined, {1, 2}, {}, "", 1e-5, ~0u));
    EXPECT_FALSE(evaluator.compareValues(undefined, {0, 1, 2}, {}, "", 1e-5, ~0u));

    const qv3::cCurvePlotVariable& complex =
        makeCurve(qv3::curvePlotProperties::data_parameterized_double_complex, {1, 2, 3, 4});
    EXPECT_TRUE(evaluator.compareValues(complex, {}, {{1, 2}, {3, 4}}, "", 1e-5, ~0u));
    EXPECT_FALSE(evaluator.compareValues(complex, {}, {{1, 2}, {3, 4.1}}, "", 1e-5, ~0u));
    EXPECT_FALSE(evaluator.compareValues(complex, {1, 2}, {}, "", 1e-5, ~0u));
    EXPECT_TRUE(evaluator.compareValues(complex, {}, {}, "(1,2) (3,4)", 1e-5, ~0u));

    const qv3::cCurvePlotVariable& dense = makeCurve(qv3::curvePlotProperties::data_double, {});
    EXPECT_FALSE(evaluator.compareValues(dense, {}, {}, "", 1e-5, ~0u));
}

}  // namespace expression_test_script_test
