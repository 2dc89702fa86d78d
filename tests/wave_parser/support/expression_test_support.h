// Test support of the expression language's tests: trees written in the (code, a, b)
// notation, a parse that records its messages, and a thread with a small stack.
#pragma once

#include "base/logging/qv_logger_call_back.h"
#include "wave_parser/expressions/language/waveform_expression.h"
#include "wave_parser/expressions/language/waveform_expression_parser.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <charconv>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace expressionTest
{

using qv3::cWaveformExpression;
namespace codes = qv3::baseExpression;

// A number as the shortest text that reads back.
inline std::string numberText(double value)
{
    char text[40];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The tree in the notation of the tests: a real is its number, a name its text, a string
// literal its text in double quotes, any other node "(code, operand, ...)" with the name of
// a call after its code ("(40 f, x)") and the values of other value nodes as "code:[...]".
inline std::string notation(const cWaveformExpression& node)
{
    const codes::op_type code = node.getOperator();
    if (code == codes::real_type && node.doubleSize() == 1 && node.size() == 0)
        return numberText(node.doubleValues()[0]);
    if (code == codes::name_type && node.stringValues().size() == 1 && node.size() == 0)
        return node.stringValues()[0];
    if (code == codes::string_literal_type && node.stringValues().size() == 1)
        return "\"" + node.stringValues()[0] + "\"";
    std::string text = "(" + std::to_string(code);
    if (code == codes::function_call_type && !node.stringValues().empty())
        text += " " + node.stringValues()[0];
    if (node.doubleSize() > 0) {
        text += ":[";
        for (std::size_t i = 0; i < node.doubleSize(); ++i)
            text += (i ? "," : "") + numberText(node.doubleValues()[i]);
        text += "]";
    }
    for (const cWaveformExpression& operand : node.operands())
        text += ", " + notation(operand);
    return text + ")";
}

// Receives the messages of a parser, level and text.
class cRecordingReceiver : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        messages.emplace_back(level, text);
    }
    std::vector<std::pair<unsigned, std::string>> messages;
};

struct cParsed
{
    bool ok = false;
    cWaveformExpression tree;
    std::vector<std::pair<unsigned, std::string>> messages;
};

inline cParsed parse(const std::string& text)
{
    cRecordingReceiver receiver;
    qv3::cQvLogger logger;
    logger.setLoggerCallBack(&receiver);
    qv3::cWaveformExpressionParser parser(logger);
    cParsed result;
    result.ok = parser.parseString(text, result.tree);
    result.messages = receiver.messages;
    return result;
}

// Builders for trees in the tests.
inline cWaveformExpression name(const std::string& text)
{
    return cWaveformExpression(text);
}
inline cWaveformExpression number(double value)
{
    return cWaveformExpression(value);
}
inline cWaveformExpression node(codes::op_type code, std::vector<cWaveformExpression> operands)
{
    cWaveformExpression result;
    result.setOperator(code);
    result.operands() = std::move(operands);
    return result;
}
inline cWaveformExpression values(codes::op_type code, std::vector<double> numbers)
{
    cWaveformExpression result;
    result.setOperator(code);
    result.doubleValues() = std::move(numbers);
    return result;
}

// Unoptimised and sanitised builds have much larger frames: their small stack is larger.
#if !defined(__OPTIMIZE__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr std::size_t stackScale = 8;
#else
inline constexpr std::size_t stackScale = 1;
#endif

// Runs work on a thread whose stack is stackBytes, and waits for it: a recursion the code
// does not bound overflows it.
inline void runOnSmallStack(const std::function<void()>& work, std::size_t stackBytes = 256 * 1024)
{
    stackBytes *= stackScale;
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, stackBytes), 0);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    const int started =
        pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work));
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(started, 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

}  // namespace expressionTest
