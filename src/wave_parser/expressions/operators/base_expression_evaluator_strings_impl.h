// Definitions of cBaseExpressionEvaluator's text functions strcmp and strncmp and of the
// regular-expression operators =~ and !~; instantiated in string_operators.cpp.
#pragma once

#include "wave_parser/expressions/evaluator/base_expression_evaluator.h"

#include "base/text/regular_expression_pattern_match.h"

#include <cstring>
#include <string>

namespace qv3
{

namespace baseExpressionEvaluatorStrings
{

inline bool checkIsTextKind(baseExpression::op_type kind)
{
    return kind == baseExpression::name_type || kind == baseExpression::string_literal_type;
}

// The node's text, or the empty text when it holds not exactly one.
template <class T>
std::string textOf(const T& node)
{
    std::string text;
    if (!node.getAsString(text))
        text.clear();
    return text;
}

// The sign of a byte comparison (bytes unsigned, as strcmp) of at most count bytes, the
// texts' zero bytes ending them as they end C strings; npos compares the whole texts.
inline double compareBytes(const std::string& a, const std::string& b, std::size_t count)
{
    const int result = count == std::string::npos ? std::strcmp(a.c_str(), b.c_str())
                                                  : std::strncmp(a.c_str(), b.c_str(), count);
    return result < 0 ? -1.0 : (result > 0 ? 1.0 : 0.0);
}

// subject =~ pattern: 1 when the whole subject matches; false (no value) when an operand
// is no text.
template <class T>
bool matchPattern(const T& node, bool& matches)
{
    std::string subject;
    std::string pattern;
    if (node.size() != 2 || !node.operands()[0].getAsStringIfStringType(subject) ||
        !node.operands()[1].getAsStringIfStringType(pattern))
        return false;
    const cRegularExpressionPatternMatch matcher;
    matches = matcher.checkMatches(subject, pattern);
    return true;
}

}  // namespace baseExpressionEvaluatorStrings

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeStrcmp(T& node, const cKinds&, op_type)
{
    using baseExpressionEvaluatorStrings::checkIsTextKind;
    using baseExpressionEvaluatorStrings::textOf;
    if (node.size() != 2 || !checkIsTextKind(node.operands()[0].getOperator()) ||
        !checkIsTextKind(node.operands()[1].getOperator())) {
        this->errorMsg("Bad arguments for \"strcmp\".");
        return baseExpression::failed_type;
    }
    const double result = baseExpressionEvaluatorStrings::compareBytes(
        textOf(node.operands()[0]), textOf(node.operands()[1]), std::string::npos);
    return setDoubleValue(node, result);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeStrncmp(T& node, const cKinds&, op_type)
{
    using baseExpressionEvaluatorStrings::checkIsTextKind;
    using baseExpressionEvaluatorStrings::textOf;
    int count = 0;
    if (node.size() != 3 || !node.operands()[2].getAsInteger(count) ||
        !checkIsTextKind(node.operands()[0].getOperator()) ||
        !checkIsTextKind(node.operands()[1].getOperator())) {
        this->errorMsg("Bad arguments for \"strncmp\".");
        return baseExpression::failed_type;
    }
    // A negative count, taken as an unsigned length, compares the whole texts.
    const std::size_t length = count < 0 ? std::string::npos : static_cast<std::size_t>(count);
    const double result = baseExpressionEvaluatorStrings::compareBytes(
        textOf(node.operands()[0]), textOf(node.operands()[1]), length);
    return setDoubleValue(node, result);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeRegExpMatch(T& node, const cKinds&,
                                                                        op_type)
{
    bool matches = false;
    if (!baseExpressionEvaluatorStrings::matchPattern(node, matches))
        return evaluateAsString(node);
    return setIntegerValue(node, matches ? 1.0 : 0.0);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeRegExpMismatch(T& node, const cKinds&,
                                                                           op_type)
{
    bool matches = false;
    if (!baseExpressionEvaluatorStrings::matchPattern(node, matches))
        return evaluateAsString(node);
    return setIntegerValue(node, matches ? 0.0 : 1.0);
}

}  // namespace qv3
