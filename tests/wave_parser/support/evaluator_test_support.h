// Test support of the evaluator's tests: an evaluator with the standard names whose
// messages are recorded, the evaluation of one text with it, value nodes of the reference
// scripts and the folder of the functions' references.
#pragma once

#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "expression_test_support.h"
#include "support/numeric_reference.h"

namespace evaluatorTest
{

using expressionTest::cWaveformExpression;
using qv3::cWaveformExpressionEvaluator;
namespace codes = qv3::baseExpression;

// The outcome of one evaluation: the root's code, the tree it became and the messages.
struct cOutcome
{
    codes::op_type code = codes::empty_type;
    cWaveformExpression tree;
    std::vector<std::string> messages;
};

// An evaluator after clearEvaluator and initStd, as every caller holds it.
class cEvaluatorSession
{
public:
    cEvaluatorSession()
    {
        evaluator.setLoggerCallBack(&receiver);
        evaluator.clearEvaluator();
        evaluator.initStd();
    }
    cEvaluatorSession(const cEvaluatorSession&) = delete;
    cEvaluatorSession& operator=(const cEvaluatorSession&) = delete;

    // Parses the text (it must parse) and evaluates it from the top.
    cOutcome run(const std::string& text)
    {
        const expressionTest::cParsed parsed = expressionTest::parse(text);
        EXPECT_TRUE(parsed.ok) << text;
        return evaluate(parsed.tree);
    }
    cOutcome evaluate(cWaveformExpression tree)
    {
        cOutcome outcome;
        outcome.tree = std::move(tree);
        receiver.messages.clear();
        outcome.code = evaluator.topLevelEvaluate(outcome.tree);
        for (const auto& [level, text] : receiver.messages) {
            EXPECT_EQ(level, 3u) << text;
            outcome.messages.push_back(text);
        }
        return outcome;
    }

    expressionTest::cRecordingReceiver receiver;
    cWaveformExpressionEvaluator evaluator;
};

// Equal numbers, or both NaN.
inline bool checkSameNumber(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// A value node of the reference scripts' kind code and doubles.
inline cWaveformExpression valueNode(int kind, const std::vector<double>& values)
{
    cWaveformExpression node;
    node.setOperator(static_cast<codes::op_type>(kind));
    node.doubleValues() = values;
    return node;
}

// The references of the functions, comparisons and patterns, generated on first use.
inline const std::string& unaryReferenceFolder()
{
    static const std::string folder = qvNumericReference::referenceFolder(
        QV_EXPRESSION_UNARY_REFERENCE_SCRIPT, "expression_unary");
    return folder;
}

}  // namespace evaluatorTest
