// Definitions of cBaseExpressionEvaluator: construction, the combination of kinds, value
// setters, simplification, the default hooks and the user's names and functions. Included
// by the unit that instantiates the evaluator (base_expression_evaluator.cpp).
#pragma once

#include "wave_parser/expressions/evaluator/base_expression_evaluator.h"

#include "base/text/qv_string.h"
#include "base/time/date_and_time.h"

#include <utility>

namespace qv3
{

namespace baseExpressionEvaluatorDetail
{

// The value kinds of the combination table; every other code is "other".
inline bool checkIsCombinedKind(baseExpression::op_type code)
{
    switch (code) {
    case baseExpression::empty_type:
    case baseExpression::failed_type:
    case baseExpression::failure_passed_on_type:
    case baseExpression::integer_type:
    case baseExpression::real_type:
    case baseExpression::complex_type:
    case baseExpression::real_vector_type:
    case baseExpression::complex_vector_type:
    case baseExpression::name_type:
    case baseExpression::string_literal_type:
    case baseExpression::expression_vector_type:
        return true;
    default:
        return false;
    }
}

inline bool checkIsNumberKind(baseExpression::op_type code)
{
    return code >= baseExpression::integer_type && code <= baseExpression::complex_vector_type;
}

}  // namespace baseExpressionEvaluatorDetail

template <class T>
cBaseExpressionEvaluator<T>::cBaseExpressionEvaluator()
{
    clearEvaluator();
    seed(get_time_stamp_ms_precision());
}

// ---- the allowance of one evaluation ----

template <class T>
bool cBaseExpressionEvaluator<T>::chargeSubstitution(std::uint64_t nodes)
{
    if (m_allowanceSpent)
        return false;
    if (nodes > remainingAllowance()) {
        m_allowanceSpent = true;
        this->errorMsg("The maximum expression size has been reached.");
        return false;
    }
    substitutedNodes += nodes;
    return true;
}

template <class T>
bool cBaseExpressionEvaluator<T>::chargeCopies(const T& tree, std::uint64_t copies)
{
    if (m_allowanceSpent)
        return false;
    if (copies == 0)
        return true;
    const std::uint64_t reach = remainingAllowance() / copies;
    const std::uint64_t nodes = countNodes(tree, reach);
    return chargeSubstitution(nodes > reach ? std::numeric_limits<std::uint64_t>::max()
                                            : nodes * copies);
}

template <class T>
std::uint64_t cBaseExpressionEvaluator<T>::remainingAllowance() const
{
    if (m_allowanceSpent || substitutedNodes >= maxSubstitutedNodes)
        return 0;
    return maxSubstitutedNodes - substitutedNodes;
}

template <class T>
std::uint64_t cBaseExpressionEvaluator<T>::countNodes(const T& node, std::uint64_t limit)
{
    if (node.operands().empty())
        return 1;
    std::uint64_t nodes = 0;
    std::vector<const T*> pending{&node};
    while (!pending.empty() && nodes <= limit) {
        const T* next = pending.back();
        pending.pop_back();
        ++nodes;
        for (const T& operand : next->operands())
            pending.push_back(&operand);
    }
    return nodes;
}

// ---- kinds and values ----

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::getMaximum(op_type a, op_type b)
{
    using namespace baseExpression;
    using baseExpressionEvaluatorDetail::checkIsCombinedKind;
    using baseExpressionEvaluatorDetail::checkIsNumberKind;
    if (a == b)
        return b;
    if (!checkIsCombinedKind(a))
        return failed_type;
    switch (a) {
    case empty_type:
        return b;
    case failed_type:
        return failed_type;
    case failure_passed_on_type:
        return failure_passed_on_type;
    default:
        break;
    }
    if (b == failed_type || b == failure_passed_on_type)
        return b;
    if (b == empty_type)
        return a;
    if (a == expression_vector_type) {
        // A list keeps its kind over numbers and codes of other kinds; texts absorb it.
        return b == name_type || b == string_literal_type ? b : a;
    }
    if (!checkIsCombinedKind(b))
        return failed_type;
    if (a == name_type || a == string_literal_type)
        return a;
    // a is a number kind; texts and lists absorb it.
    if (!checkIsNumberKind(b))
        return b;
    // Two number kinds: a real vector with a complex number holds complex elements.
    if ((a == real_vector_type && b == complex_type) ||
        (a == complex_type && b == real_vector_type))
        return complex_vector_type;
    return a > b ? a : b;
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeMaxT(const T& node, cKinds& kinds,
                                                                 op_type& combinedKind) const
{
    kinds.clear();
    combinedKind = baseExpression::empty_type;
    for (const T& child : node.operands()) {
        kinds.push_back(child.getOperator());
        combinedKind = getMaximum(combinedKind, child.getOperator());
    }
    return combinedKind;
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::setComplexValue(T& node,
                                                                     const double_complex& value)
{
    node.setOperator(baseExpression::complex_type);
    node.doubleValues().assign({value.real(), value.imag()});
    node.operands().clear();
    return baseExpression::complex_type;
}

template <class T>
baseExpression::op_type
cBaseExpressionEvaluator<T>::setComplexVector(T& node, const std::vector<double>& pairs)
{
    return setComplexVector(node, std::vector<double>(pairs));
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::setComplexVector(T& node,
                                                                      std::vector<double>&& pairs)
{
    node.doubleValues() = std::move(pairs);
    node.setOperator(baseExpression::complex_vector_type);
    node.operands().clear();
    return baseExpression::complex_vector_type;
}

template <class T>
baseExpression::op_type
cBaseExpressionEvaluator<T>::setComplexVector(T& node, const double_complex* values, std::size_t n)
{
    std::vector<double> pairs(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        pairs[2 * i] = values[i].real();
        pairs[2 * i + 1] = values[i].imag();
    }
    return setComplexVector(node, std::move(pairs));
}

template <class T>
baseExpression::op_type
cBaseExpressionEvaluator<T>::setDoubleVector(T& node, const std::vector<double>& values)
{
    return setDoubleVector(node, std::vector<double>(values));
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::setDoubleVector(T& node,
                                                                     std::vector<double>&& values)
{
    node.doubleValues() = std::move(values);
    node.setOperator(baseExpression::real_vector_type);
    node.operands().clear();
    return baseExpression::real_vector_type;
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::setStringValue(T& node,
                                                                    const std::string& text)
{
    node.setStringValue(text);
    node.setOperator(baseExpression::name_type);
    node.operands().clear();
    return baseExpression::name_type;
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::setDoubleValue(T& node, double value)
{
    node.doubleValues().assign(1, value);
    node.setOperator(baseExpression::real_type);
    node.operands().clear();
    return baseExpression::real_type;
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::setIntegerValue(T& node, double value)
{
    node.doubleValues().assign(1, value);
    node.setOperator(baseExpression::integer_type);
    node.operands().clear();
    return baseExpression::integer_type;
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::simplifyExpression(T& node)
{
    switch (node.getOperator()) {
    case baseExpression::complex_type:
        // NaN is not 0: an undefined imaginary part keeps the number complex.
        if (node.doubleSize() == 2 && node.doubleValues()[1] == 0.0) {
            node.doubleValues().resize(1);
            node.setOperator(baseExpression::real_type);
            node.operands().clear();
        }
        break;
    case baseExpression::complex_vector_type:
        simplifyComplexVector(node);
        break;
    default:
        break;
    }
    return node.getOperator();
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::simplifyComplexVector(T& node)
{
    if (node.getOperator() != baseExpression::complex_vector_type)
        return node.getOperator();
    std::vector<double>& values = node.doubleValues();
    const std::size_t count = values.size() / 2;
    for (std::size_t i = 0; i < count; ++i)
        if (!(values[2 * i + 1] == 0.0))
            return node.getOperator();
    for (std::size_t i = 0; i < count; ++i)
        values[i] = values[2 * i];
    values.resize(count);
    node.setOperator(baseExpression::real_vector_type);
    return node.getOperator();
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::evaluateAsString(T&)
{
    return baseExpression::name_type;
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::evaluateAsString(const T& source, T& target)
{
    target = source;
    return baseExpression::name_type;
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::substituteExpression(T& target,
                                                                          const T& source)
{
    target = source;
    return baseExpression::evaluate_again_type;
}

// ---- default hooks ----

#define QV_BASE_EVALUATOR_DEFAULT_HOOK(name, answer)                                               \
    template <class T>                                                                             \
    baseExpression::op_type cBaseExpressionEvaluator<T>::name(T&, const cKinds&, op_type)          \
    {                                                                                              \
        return baseExpression::answer;                                                             \
    }

QV_BASE_EVALUATOR_DEFAULT_HOOK(computeReductionToInterval, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeEstimateFrequency, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeEstimateAmplitude, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeEstimateAverageValue, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeMinInInterval, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeMaxInInterval, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeInterval, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeDdt, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeIdt, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeElaboratedPwl, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeElaboratedPl, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeElaboratedPwlCte, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeElaboratedPwlLin, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computePlotV, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeColon, name_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeQuestionMark, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeDot, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeSeveralDots, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computePercent, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeIfThenElse, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeValif, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeStr, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeDollar, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeEval, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeElaboratedSinSrc, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeElaboratedCosSrc, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeElaboratedPulseSrc, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeElaboratedExpSrc, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeElaboratedAmSrc, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeElaboratedNoiseSrc, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeElaboratedSffmSrc, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeDerivative, name_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeSmoothAverage, name_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeSmoothSgolay, name_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeNormalDistribution, failed_type)
QV_BASE_EVALUATOR_DEFAULT_HOOK(computeUniformDistribution, failed_type)

#undef QV_BASE_EVALUATOR_DEFAULT_HOOK

// ---- names and user functions ----

template <class T>
std::string cBaseExpressionEvaluator<T>::normalizeName(const std::string& name) const
{
    std::string key = name;
    if (!m_flagMatchStringsCaseSensitive)
        qvString::to_lower(key);
    return key;
}

template <class T>
void cBaseExpressionEvaluator<T>::insertUserDefinedExpression(const std::string& name,
                                                              const T& node)
{
    if (name.empty())
        return;
    m_userDefinedExpressions[normalizeName(name)] = node;
}

template <class T>
void cBaseExpressionEvaluator<T>::insertUserDefinedExpression(const T& assignment)
{
    std::string name;
    if (assignment.getLhsVariableName(name))
        insertUserDefinedExpression(name, assignment.operands()[1]);
}

template <class T>
void cBaseExpressionEvaluator<T>::insertUserDefinedParameterValue(const std::string& name,
                                                                  double value)
{
    insertUserDefinedExpression(name, T(value));
}

template <class T>
void cBaseExpressionEvaluator<T>::removeUserDefinedExpression(const std::string& name)
{
    if (name.empty())
        return;
    const std::string key = normalizeName(name);
    m_userDefinedExpressions.erase(key);
    std::erase_if(m_userDefinedFunctions, [&key](const T& definition) {
        std::string functionName;
        return definition.getLhsFunctionName(functionName) && functionName == key;
    });
}

template <class T>
void cBaseExpressionEvaluator<T>::clearEvaluator()
{
    m_userDefinedExpressions.clear();
    m_userDefinedFunctions.clear();
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeString(T& node)
{
    std::string text;
    if (!node.getAsString(text))
        return node.getOperator();
    const auto found = m_userDefinedExpressions.find(normalizeName(text));
    if (found == m_userDefinedExpressions.end())
        return baseExpression::name_type;
    return substituteExpression(node, found->second);
}

template <class T>
const T* cBaseExpressionEvaluator<T>::findMatchingUserDefinedFunction(const T& call) const
{
    if (call.getOperator() != baseExpression::function_call_type || call.size() == 0 ||
        call.stringValues().size() != 1)
        return nullptr;
    const std::string key = normalizeName(call.stringValues()[0]);
    for (const T& definition : m_userDefinedFunctions) {
        if (definition.getOperator() != baseExpression::assign_type || definition.size() != 2)
            continue;
        const T& pattern = definition.operands()[0];
        if (pattern.size() == call.size() && pattern.stringValues().size() == 1 &&
            pattern.stringValues()[0] == key)
            return &definition;
    }
    return nullptr;
}

template <class T>
baseExpression::op_type
cBaseExpressionEvaluator<T>::computeUserDefinedFunction(T& node, const cKinds&, op_type)
{
    const T* definition = findMatchingUserDefinedFunction(node);
    if (definition == nullptr)
        return baseExpression::unknown_function_type;
    T body = definition->operands()[1];
    if (!body.substituteFunctionArguments(definition->operands()[0].operands(), node.operands(),
                                          m_flagMatchStringsCaseSensitive))
        return baseExpression::unknown_function_type;
    node = std::move(body);
    return baseExpression::evaluate_again_type;
}

template <class T>
bool cBaseExpressionEvaluator<T>::insertUserDefinedFunction(const T& assignment)
{
    std::string name;
    if (!assignment.getLhsFunctionName(name))
        return false;
    T copy = assignment;
    if (!m_flagMatchStringsCaseSensitive)
        qvString::to_lower(copy.operands()[0].stringValues()[0]);
    const T* existing = findMatchingUserDefinedFunction(assignment.operands()[0]);
    if (existing != nullptr)
        m_userDefinedFunctions[static_cast<std::size_t>(existing - m_userDefinedFunctions.data())] =
            std::move(copy);
    else
        m_userDefinedFunctions.push_back(std::move(copy));
    return true;
}

template <class T>
baseExpression::op_type cBaseExpressionEvaluator<T>::computeAssign(T& node, const cKinds&, op_type)
{
    // A stored definition is a copy, counted against the evaluation's allowance: a tree
    // that substitutes itself into nested definitions would otherwise be copied at every
    // level.
    std::string name;
    if (node.getLhsFunctionName(name) && !chargeCopies(node))
        return baseExpression::failed_without_message_type;
    if (insertUserDefinedFunction(node))
        return node.getOperator();
    if (node.getLhsVectorName(name))
        return assignVectorValues(node);
    if (node.getLhsVariableName(name)) {
        if (!chargeCopies(node.operands()[1]))
            return baseExpression::failed_without_message_type;
        insertUserDefinedExpression(name, node.operands()[1]);
    }
    return node.getOperator();
}

}  // namespace qv3
