// Definitions of cBaseExpression's operations for definitions and assignments: the names
// on the left of a definition, argument substitution in function bodies and writing into
// elements of stored vectors. Included by waveform_expression.cpp only.
#pragma once

#include "wave_parser/expressions/language/base_expression_impl.h"

#include "base/text/qv_string.h"

#include <algorithm>

namespace qv3
{

// ---- names of definitions ----

template <class T>
bool cBaseExpression<T>::getFunctionName(std::string& name) const
{
    if (m_code != baseExpression::function_call_type || m_stringValues.size() != 1)
        return false;
    name = m_stringValues[0];
    return !name.empty();
}

template <class T>
bool cBaseExpression<T>::getLhsFunctionName(std::string& name) const
{
    return m_code == baseExpression::assign_type && m_operands.size() == 2 &&
           m_operands[0].getFunctionName(name);
}

template <class T>
bool cBaseExpression<T>::getLhsVariableName(std::string& name) const
{
    if (m_code != baseExpression::assign_type || m_operands.size() != 2)
        return false;
    const cBaseExpression& target = m_operands[0];
    if (target.m_code != baseExpression::name_type || !target.m_operands.empty() ||
        target.m_stringValues.size() != 1)
        return false;
    name = target.m_stringValues[0];
    return !name.empty();
}

template <class T>
bool cBaseExpression<T>::getVectorName(std::string& name) const
{
    if (m_code != baseExpression::index_type || m_operands.size() != 2)
        return false;
    std::string text;
    if (!m_operands[0].getAsString(text) || text.empty())
        return false;
    name = text;
    return true;
}

template <class T>
bool cBaseExpression<T>::getLhsVectorName(std::string& name) const
{
    return m_code == baseExpression::assign_type && m_operands.size() == 2 &&
           m_operands[0].getVectorName(name);
}

template <class T>
bool cBaseExpression<T>::getFunctionNameAndArguments(std::string& name,
                                                     std::set<std::string>& argumentNames,
                                                     bool caseSensitive) const
{
    if (m_code != baseExpression::function_call_type || m_stringValues.size() != 1)
        return false;
    name = m_stringValues[0];
    argumentNames.clear();
    for (const T& operand : m_operands) {
        if (operand.m_code != baseExpression::name_type || operand.m_stringValues.size() != 1)
            return false;
        std::string argument = operand.m_stringValues[0];
        if (!caseSensitive)
            qvString::to_lower(argument);
        argumentNames.insert(argument);
    }
    return !name.empty();
}

template <class T>
bool cBaseExpression<T>::getLhsFunctionNameAndArguments(std::string& name,
                                                        std::set<std::string>& argumentNames,
                                                        bool caseSensitive) const
{
    return m_code == baseExpression::assign_type && m_operands.size() == 2 &&
           m_operands[0].getFunctionNameAndArguments(name, argumentNames, caseSensitive);
}

template <class T>
void cBaseExpression<T>::computeVariableNames(std::set<std::string>& names) const
{
    std::vector<const cBaseExpression*> pending{this};
    while (!pending.empty()) {
        const cBaseExpression* node = pending.back();
        pending.pop_back();
        if (node->m_code == baseExpression::name_type && node->m_stringValues.size() == 1)
            names.insert(node->m_stringValues[0]);
        for (const T& operand : node->m_operands)
            pending.push_back(&operand);
    }
}

// ---- substitution ----

template <class T>
bool cBaseExpression<T>::substituteFunctionArguments(const std::vector<T>& formals,
                                                     const std::vector<T>& actuals,
                                                     bool caseSensitive)
{
    if (formals.size() != actuals.size())
        return false;
    std::map<std::string, std::size_t> positions;
    for (std::size_t i = 0; i < formals.size(); ++i) {
        const cBaseExpression& formal = formals[i];
        if (formal.m_code != baseExpression::name_type || formal.m_stringValues.size() != 1)
            return false;
        std::string name = formal.m_stringValues[0];
        if (!caseSensitive)
            qvString::to_lower(name);
        positions.emplace(name, i);  // a repeated name keeps its first position
    }
    if (positions.empty())
        return true;
    substituteFunctionArgumentsImpl(positions, actuals, caseSensitive);
    return true;
}

template <class T>
bool cBaseExpression<T>::substituteSingleFunctionArgument(const T& call, bool caseSensitive)
{
    const cBaseExpression& callNode = call;
    if (callNode.m_operands.empty())
        return true;
    if (callNode.m_operands.size() >= 2)
        return false;
    std::set<std::string> names;
    computeVariableNames(names);
    if (names.empty())
        return true;
    std::set<std::string> distinct;
    for (std::string name : names) {
        if (!caseSensitive)
            qvString::to_lower(name);
        distinct.insert(name);
    }
    if (distinct.size() != 1)
        return false;
    // The argument is copied first: the call may lie inside this body.
    const std::vector<T> actuals{callNode.m_operands[0]};
    const std::map<std::string, std::size_t> positions{{*distinct.begin(), 0}};
    substituteFunctionArgumentsImpl(positions, actuals, caseSensitive);
    return true;
}

template <class T>
void cBaseExpression<T>::substituteFunctionArgumentsImpl(
    const std::map<std::string, std::size_t>& map, const std::vector<T>& actuals,
    bool caseSensitive)
{
    std::vector<cBaseExpression*> pending{this};
    std::string name;
    while (!pending.empty()) {
        cBaseExpression* node = pending.back();
        pending.pop_back();
        if (node->m_code == baseExpression::name_type && node->m_stringValues.size() == 1) {
            name = node->m_stringValues[0];
            if (!caseSensitive)
                qvString::to_lower(name);
            const auto found = map.find(name);
            if (found != map.end() && found->second < actuals.size())
                static_cast<T&>(*node) = actuals[found->second];  // not searched again
            continue;
        }
        for (T& operand : node->m_operands)
            pending.push_back(&operand);
    }
}

// ---- vector elements ----

template <class T>
std::size_t cBaseExpression<T>::vectorElementCount() const
{
    switch (m_code) {
    case baseExpression::real_vector_type:
        return m_doubleValues.size();
    case baseExpression::complex_vector_type:
        return m_doubleValues.size() / 2;
    case baseExpression::expression_vector_type:
        return m_operands.size();
    default:
        return 0;
    }
}

// Grows a vector node to hold the elements (new numbers NaN, new operands empty nodes);
// false for a node that is no vector.
template <class T>
bool cBaseExpression<T>::growVectorTo(std::size_t elements)
{
    switch (m_code) {
    case baseExpression::real_vector_type:
        if (m_doubleValues.size() < elements)
            m_doubleValues.resize(elements, baseExpressionDetail::notANumber);
        return true;
    case baseExpression::complex_vector_type:
        if (m_doubleValues.size() < 2 * elements)
            m_doubleValues.resize(2 * elements, baseExpressionDetail::notANumber);
        return true;
    case baseExpression::expression_vector_type:
        if (m_operands.size() < elements)
            m_operands.resize(elements);
        return true;
    default:
        return false;
    }
}

namespace baseExpressionDetail
{

// Whether a node lies at or directly inside another: such a source would move while the
// target grows, so it is copied first.
template <class Node>
bool checkMayMoveWith(const Node& target, const Node& source)
{
    if (&target == &source)
        return true;
    const auto& operands = target.operands();
    return !operands.empty() && &source >= operands.data() &&
           &source < operands.data() + operands.size();
}

}  // namespace baseExpressionDetail

template <class T>
bool cBaseExpression<T>::assignVectorValue(std::int64_t index, const T& source)
{
    if (index < 0 || index >= baseExpression::maximumVectorElements)
        return false;
    if (m_code != baseExpression::real_vector_type &&
        m_code != baseExpression::complex_vector_type &&
        m_code != baseExpression::expression_vector_type)
        return false;
    if (baseExpressionDetail::checkMayMoveWith(self(), source)) {
        const T copy(source);
        return assignVectorValue(index, copy);
    }
    const cBaseExpression& from = source;
    double re = baseExpressionDetail::notANumber;
    double im = baseExpressionDetail::notANumber;
    if (from.m_code == baseExpression::real_type && from.m_doubleValues.size() == 1) {
        re = from.m_doubleValues[0];
        im = std::isnan(re) ? re : 0.0;
    } else if (from.m_code == baseExpression::complex_type && from.m_doubleValues.size() == 2) {
        extendToDoubleVector();
        re = from.m_doubleValues[0];
        im = from.m_doubleValues[1];
    } else {
        extendToExpressionVector();
    }
    const std::size_t element = static_cast<std::size_t>(index);
    growVectorTo(element + 1);
    switch (m_code) {
    case baseExpression::complex_vector_type:
        m_doubleValues[2 * element] = re;
        m_doubleValues[2 * element + 1] = im;
        return true;
    case baseExpression::expression_vector_type:
        m_operands[element] = source;
        return true;
    case baseExpression::real_vector_type:
        m_doubleValues[element] = re;
        return true;
    default:
        return false;
    }
}

template <class T>
bool cBaseExpression<T>::assignVectorValues(std::int64_t first, std::int64_t step,
                                            std::int64_t last, const T& source)
{
    if (m_code != baseExpression::real_vector_type &&
        m_code != baseExpression::complex_vector_type &&
        m_code != baseExpression::expression_vector_type)
        return false;
    // The walk grows the vector to element max(first, last); a step of 0 only to first.
    const std::int64_t highest = step == 0 ? first : std::max(first, last);
    if (highest >= baseExpression::maximumVectorElements)
        return false;
    // The walk's first element that can exist (none below 0); nothing is changed when the
    // walk reaches no element at all. Positions are computed in 128 bits, so no step
    // overflows.
    using wide = __int128;
    wide start = first;
    wide skipped = 0;
    if (step > 0 && start < 0) {
        skipped = (-start + step - 1) / step;
        start += skipped * step;
    }
    const bool writes = step > 0   ? start <= last
                        : step < 0 ? first >= last && first >= 0
                                   : first >= 0;
    if (!writes)
        return false;
    if (baseExpressionDetail::checkMayMoveWith(self(), source)) {
        const T copy(source);
        return assignVectorValues(first, step, last, copy);
    }

    const cBaseExpression& from = source;
    double re = baseExpressionDetail::notANumber;
    double im = baseExpressionDetail::notANumber;
    bool elementwise = false;
    switch (from.m_code) {
    case baseExpression::real_type:
        if (from.m_doubleValues.size() == 1) {
            re = from.m_doubleValues[0];
            im = std::isnan(re) ? re : 0.0;
        } else {
            extendToExpressionVector();
        }
        break;
    case baseExpression::complex_type:
        if (from.m_doubleValues.size() == 2) {
            extendToDoubleVector();
            re = from.m_doubleValues[0];
            im = from.m_doubleValues[1];
        } else {
            extendToExpressionVector();
        }
        break;
    case baseExpression::complex_vector_type:
        extendToDoubleVector();
        elementwise = true;
        break;
    case baseExpression::real_vector_type:
        elementwise = true;
        break;
    case baseExpression::expression_vector_type:
        extendToExpressionVector();
        elementwise = true;
        break;
    default:
        extendToExpressionVector();
        break;
    }
    growVectorTo(static_cast<std::size_t>(highest) + 1);

    bool written = false;
    const auto writeElement = [&](wide k, wide j) {
        if (elementwise)
            assignVectorValuesImpl(static_cast<std::int64_t>(k), static_cast<std::int64_t>(j),
                                   source, written);
        else
            assignVectorValuesImpl(re, im, static_cast<std::int64_t>(j), source, written);
    };
    if (step == 0) {
        writeElement(0, first);
        return written;
    }
    // Element k of the walk is first + k * step; below 0 no element exists, so a falling
    // walk ends there.
    for (wide k = skipped, j = start; step > 0 ? j <= last : j >= last && j >= 0; ++k, j += step)
        writeElement(k, j);
    return written;
}

template <class T>
void cBaseExpression<T>::assignVectorValuesImpl(std::int64_t i, std::int64_t j, const T& source,
                                                bool& written)
{
    if (i < 0 || j < 0 || static_cast<std::size_t>(j) >= vectorElementCount())
        return;
    const cBaseExpression& from = source;
    const std::size_t si = static_cast<std::size_t>(i);
    const std::size_t sj = static_cast<std::size_t>(j);
    const std::vector<double>& values = from.m_doubleValues;
    switch (m_code) {
    case baseExpression::complex_vector_type: {
        double re = baseExpressionDetail::notANumber;
        double im = baseExpressionDetail::notANumber;
        if (from.m_code == baseExpression::complex_vector_type && 2 * si + 1 < values.size()) {
            re = values[2 * si];
            im = values[2 * si + 1];
        } else if (from.m_code == baseExpression::real_vector_type && si < values.size()) {
            re = values[si];
            im = 0.0;
        }
        m_doubleValues[2 * sj] = re;
        m_doubleValues[2 * sj + 1] = im;
        break;
    }
    case baseExpression::expression_vector_type:
        // A number vector's elements are stored as number nodes, so none is lost.
        if (from.m_code == baseExpression::real_vector_type && si < values.size())
            m_operands[sj] = T(values[si]);
        else if (from.m_code == baseExpression::complex_vector_type && 2 * si + 1 < values.size())
            m_operands[sj] = T(values[2 * si], values[2 * si + 1]);
        else if (si < from.m_operands.size())
            m_operands[sj] = from.m_operands[si];
        else
            m_operands[sj] = T();
        break;
    case baseExpression::real_vector_type:
        m_doubleValues[sj] =
            si < values.size() && from.m_code != baseExpression::complex_vector_type
                ? values[si]
                : baseExpressionDetail::notANumber;
        break;
    default:
        return;
    }
    written = true;
}

template <class T>
void cBaseExpression<T>::assignVectorValuesImpl(double re, double im, std::int64_t j,
                                                const T& source, bool& written)
{
    if (j < 0 || static_cast<std::size_t>(j) >= vectorElementCount())
        return;
    const std::size_t sj = static_cast<std::size_t>(j);
    switch (m_code) {
    case baseExpression::complex_vector_type:
        m_doubleValues[2 * sj] = re;
        m_doubleValues[2 * sj + 1] = im;
        break;
    case baseExpression::expression_vector_type:
        m_operands[sj] = source;
        break;
    case baseExpression::real_vector_type:
        m_doubleValues[sj] = re;
        break;
    default:
        return;
    }
    written = true;
}

}  // namespace qv3
