// Definitions of cBaseExpressionEvaluator's comparisons, logical operators, two-argument
// sign and the text comparisons in front of == and !=; instantiated in comparisons.cpp.
#pragma once

#include "wave_parser/expressions/evaluator/base_expression_evaluator.h"
#include "wave_parser/expressions/evaluator/base_expression_evaluator_arithmetic_impl.h"
#include "wave_parser/expressions/operators/base_expression_evaluator_unary_impl.h"

#include "base/text/wild_card_pattern_match.h"
#include "wave_parser/numeric/base_expression_operators.h"
#include "wave_parser/numeric/unary_expression_operators.h"

#include <string>

namespace qv3
{

namespace baseExpressionEvaluatorComparisons
{

inline bool checkIsComplexKind(baseExpression::op_type kind)
{
    return kind == baseExpression::complex_type || kind == baseExpression::complex_vector_type;
}

// Both operands are texts: true with equal set to the comparison of == (the right text a
// wildcard pattern for the left when wildcards are on).
template <class T>
bool compareTexts(const T& node, bool wildCards, bool& equal)
{
    std::string a;
    std::string b;
    if (node.size() != 2 || !node.operands()[0].getAsStringIfStringType(a) ||
        !node.operands()[1].getAsStringIfStringType(b))
        return false;
    equal = a == b;
    if (!equal && wildCards) {
        const cWildCardPatternMatch matcher;
        equal = matcher.checkMatches(a, b);
    }
    return true;
}

}  // namespace baseExpressionEvaluatorComparisons

#define QV_ORDER_COMPARISON(step, functor)                                                         \
    template <class T>                                                                             \
    baseExpression::op_type cBaseExpressionEvaluator<T>::step(T& node, const cKinds&,              \
                                                              op_type combinedKind)                \
    {                                                                                              \
        if (baseExpressionEvaluatorComparisons::checkIsComplexKind(combinedKind))                  \
            return baseExpression::not_for_complex_type;                                           \
        baseExpressionOperator::functor op;                                                        \
        return evalEx2(node, combinedKind, op);                                                    \
    }

QV_ORDER_COMPARISON(computeLess, cOpless)
QV_ORDER_COMPARISON(computeLeq, cOpleq)
QV_ORDER_COMPARISON(computeGreater, cOpgreater)
QV_ORDER_COMPARISON(computeGeq, cOpgeq)

#undef QV_ORDER_COMPARISON

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeAnd(T& node, const cKinds&,
                                                                op_type combinedKind)
{
    baseExpressionOperator::cOpand op;
    return evalEx2(node, combinedKind, op);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeOr(T& node, const cKinds&,
                                                               op_type combinedKind)
{
    baseExpressionOperator::cOpor op;
    return evalEx2(node, combinedKind, op);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeEq(T& node, const cKinds&,
                                                               op_type combinedKind)
{
    bool equal = false;
    if (baseExpressionEvaluatorComparisons::compareTexts(
            node, getFlagAcceptWildCardsForStringComparison(), equal))
        return setIntegerValue(node, equal ? 1.0 : 0.0);
    baseExpressionOperator::cOpeq op;
    return evalEx2(node, combinedKind, op);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeNeq(T& node, const cKinds&,
                                                                op_type combinedKind)
{
    bool equal = false;
    if (baseExpressionEvaluatorComparisons::compareTexts(
            node, getFlagAcceptWildCardsForStringComparison(), equal))
        return setIntegerValue(node, equal ? 0.0 : 1.0);
    baseExpressionOperator::cOpneq op;
    return evalEx2(node, combinedKind, op);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeSign(T& node, const cKinds& kinds,
                                                                 op_type combinedKind,
                                                                 const T* storedArgument)
{
    if (baseExpressionEvaluatorComparisons::checkIsComplexKind(combinedKind))
        return baseExpression::not_for_complex_type;
    baseExpressionOperator::cOpsign op;
    if (kinds.size() == 1)
        return evalEx0(node, combinedKind, op, storedArgument);
    return evalEx2(node, combinedKind, op);
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeSgn(T& node, const cKinds&,
                                                                op_type combinedKind,
                                                                const T* storedArgument)
{
    if (baseExpressionEvaluatorComparisons::checkIsComplexKind(combinedKind))
        return baseExpression::not_for_complex_type;
    baseExpressionOperator::cOpsgn op;
    return evalEx0(node, combinedKind, op, storedArgument);
}

}  // namespace qv3
