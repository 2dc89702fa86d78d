// Definitions of cBaseExpression: construction, copies without recursion, accessors, value
// getters, predicates, conversions and the precedence insertion. Included by the unit that
// instantiates the node (waveform_expression.cpp) and by nothing else.
#pragma once

#include "wave_parser/expressions/language/base_expression.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <utility>

namespace qv3
{

namespace baseExpressionDetail
{

inline constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// A stored number as a 32-bit integer, truncated toward zero; false for NaN and values
// outside the range.
inline bool truncateToInt32(double value, std::int32_t& out)
{
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

// A count or position stored in a table, truncated toward zero; false for NaN, negative and
// huge values.
inline bool truncateToIndex(double value, std::size_t& out)
{
    if (!(value > -1.0 && value < 9007199254740992.0))
        return false;
    out = static_cast<std::size_t>(value);
    return true;
}

// Normal numbers and zeros.
inline bool checkIsDefined(double value)
{
    const int kind = std::fpclassify(value);
    return kind == FP_NORMAL || kind == FP_ZERO;
}

}  // namespace baseExpressionDetail

// ---- construction, copies and destruction ----

template <class T>
cBaseExpression<T>::cBaseExpression(const std::string& text)
    : m_code(baseExpression::name_type), m_stringValues{text}
{}

template <class T>
cBaseExpression<T>::cBaseExpression(double re, double im)
    : m_code(baseExpression::complex_type), m_doubleValues{re, im}
{}

template <class T>
cBaseExpression<T>::cBaseExpression(const double_complex& value)
    : cBaseExpression(value.real(), value.imag())
{}

template <class T>
cBaseExpression<T>::cBaseExpression(const float_complex& value)
    : cBaseExpression(static_cast<double>(value.real()), static_cast<double>(value.imag()))
{}

template <class T>
cBaseExpression<T>::cBaseExpression(double x) : m_code(baseExpression::real_type), m_doubleValues{x}
{}

template <class T>
cBaseExpression<T>::cBaseExpression(op_type code, T a) : m_code(code)
{
    m_operands.push_back(std::move(a));
}

template <class T>
cBaseExpression<T>::cBaseExpression(op_type code, T a, T b) : m_code(code)
{
    m_operands.reserve(2);
    m_operands.push_back(std::move(a));
    m_operands.push_back(std::move(b));
}

template <class T>
cBaseExpression<T>::cBaseExpression(const cBaseExpression& other)
    : m_code(other.m_code), m_doubleValues(other.m_doubleValues),
      m_stringValues(other.m_stringValues)
{
    if (!other.m_operands.empty())
        copyOperandsFrom(other);
}

template <class T>
cBaseExpression<T>& cBaseExpression<T>::operator=(const cBaseExpression& other)
{
    if (this != &other) {
        cBaseExpression copy(other);
        swap(copy);
    }
    return *this;
}

template <class T>
cBaseExpression<T>& cBaseExpression<T>::operator=(cBaseExpression&& other) noexcept
{
    // other may lie inside this node's operands: take it over before they go.
    if (this != &other) {
        cBaseExpression taken(std::move(other));
        swap(taken);
    }
    return *this;
}

template <class T>
cBaseExpression<T>::~cBaseExpression()
{
    if (!m_operands.empty())
        releaseOperands();
}

template <class T>
void cBaseExpression<T>::swap(cBaseExpression& other) noexcept
{
    std::swap(m_code, other.m_code);
    m_operands.swap(other.m_operands);
    m_doubleValues.swap(other.m_doubleValues);
    m_stringValues.swap(other.m_stringValues);
}

template <class T>
void cBaseExpression<T>::releaseOperands() noexcept
{
    bool deep = false;
    for (const T& operand : m_operands)
        deep = deep || !operand.m_operands.empty();
    if (!deep) {
        m_operands.clear();
        return;
    }
    // Each level is taken out of its parent before the parent goes, so every node is
    // destroyed without operands.
    std::vector<std::vector<T>> pending;
    pending.push_back(std::move(m_operands));
    m_operands.clear();
    while (!pending.empty()) {
        std::vector<T> level = std::move(pending.back());
        pending.pop_back();
        for (T& node : level) {
            if (!node.m_operands.empty()) {
                pending.push_back(std::move(node.m_operands));
                node.m_operands.clear();
            }
        }
    }
}

template <class T>
void cBaseExpression<T>::copyOperandsFrom(const cBaseExpression& other)
{
    // Pairs of a source node and its copy whose operands are still to be copied; the
    // copies' operand vectors are reserved before any address of them is kept.
    std::vector<std::pair<const cBaseExpression*, cBaseExpression*>> pending;
    pending.emplace_back(&other, this);
    while (!pending.empty()) {
        const auto [source, target] = pending.back();
        pending.pop_back();
        target->m_operands.reserve(source->m_operands.size());
        for (const T& operand : source->m_operands) {
            T& copy = target->m_operands.emplace_back();
            copy.m_code = operand.m_code;
            copy.m_doubleValues = operand.m_doubleValues;
            copy.m_stringValues = operand.m_stringValues;
            if (!operand.m_operands.empty())
                pending.emplace_back(&operand, &copy);
        }
    }
}

// ---- accessors ----

template <class T>
std::size_t cBaseExpression<T>::childSize(unsigned i) const
{
    return i < m_operands.size() ? m_operands[i].m_operands.size() : 0;
}

template <class T>
baseExpression::op_type cBaseExpression<T>::getChildOperator(unsigned i) const
{
    return i < m_operands.size() ? m_operands[i].m_code : baseExpression::empty_type;
}

template <class T>
bool cBaseExpression<T>::checkIsNumber() const
{
    return m_code == baseExpression::integer_type || m_code == baseExpression::real_type ||
           m_code == baseExpression::complex_type;
}

template <class T>
bool cBaseExpression<T>::checkChildIsNumber(unsigned i) const
{
    return i < m_operands.size() && m_operands[i].checkIsNumber();
}

template <class T>
std::size_t cBaseExpression<T>::getTotalSize() const
{
    std::size_t leaves = 0;
    std::vector<const cBaseExpression*> pending{this};
    while (!pending.empty()) {
        const cBaseExpression* node = pending.back();
        pending.pop_back();
        if (node->m_operands.empty())
            ++leaves;
        for (const T& operand : node->m_operands)
            pending.push_back(&operand);
    }
    return leaves;
}

template <class T>
void cBaseExpression<T>::clear()
{
    m_code = baseExpression::empty_type;
    releaseOperands();
    m_operands.clear();
    m_doubleValues.clear();
    m_stringValues.clear();
}

template <class T>
void cBaseExpression<T>::setStringValue(const std::string& text)
{
    m_stringValues.assign(1, text);
}

template <class T>
void cBaseExpression<T>::pushDoubleValues(const std::vector<double>& values)
{
    m_doubleValues.insert(m_doubleValues.end(), values.begin(), values.end());
}

template <class T>
void cBaseExpression<T>::pushDoubleValues(const std::vector<double_complex>& values)
{
    m_doubleValues.reserve(m_doubleValues.size() + 2 * values.size());
    for (const double_complex& value : values) {
        m_doubleValues.push_back(value.real());
        m_doubleValues.push_back(value.imag());
    }
}

template <class T>
void cBaseExpression<T>::pushOperand(const T& node)
{
    m_operands.push_back(node);
}

template <class T>
void cBaseExpression<T>::pushOperand(T&& node)
{
    m_operands.push_back(std::move(node));
}

template <class T>
void cBaseExpression<T>::pushOperand(const cBaseExpression& node)
{
    m_operands.push_back(T(node));
}

template <class T>
void cBaseExpression<T>::pushOperand(const std::vector<T>& nodes)
{
    m_operands.reserve(m_operands.size() + nodes.size());
    // Nodes still to append, last first; a group is replaced by its elements.
    std::vector<const cBaseExpression*> pending;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        pending.push_back(&*it);
    while (!pending.empty()) {
        const cBaseExpression* node = pending.back();
        pending.pop_back();
        if (node->m_code == baseExpression::parentheses_list_type) {
            for (auto it = node->m_operands.rbegin(); it != node->m_operands.rend(); ++it)
                pending.push_back(&*it);
        } else {
            m_operands.push_back(T(*node));
        }
    }
}

template <class T>
void cBaseExpression<T>::pushOperand(const std::vector<cBaseExpression>& nodes)
{
    std::vector<T> copies;
    copies.reserve(nodes.size());
    for (const cBaseExpression& node : nodes)
        copies.push_back(T(node));
    pushOperand(copies);
}

template <class T>
void cBaseExpression<T>::undefineDoubleValues()
{
    for (double& value : m_doubleValues)
        value = baseExpressionDetail::notANumber;
}

// ---- values ----

template <class T>
bool cBaseExpression<T>::checkLooksThrough(op_type code)
{
    return code == baseExpression::single_quote_list_type ||
           code == baseExpression::double_quote_list_type ||
           code == baseExpression::back_quote_list_type ||
           code == baseExpression::parentheses_list_type || code == baseExpression::brace_list_type;
}

// The node a getter reads: through lists of one element, however many.
template <class T>
const T* cBaseExpression<T>::lookThrough() const
{
    const cBaseExpression* node = this;
    while (checkLooksThrough(node->m_code) && node->m_operands.size() == 1)
        node = &node->m_operands[0];
    return static_cast<const T*>(node);
}

template <class T>
bool cBaseExpression<T>::getAsDouble(double& x) const
{
    const cBaseExpression& node = *lookThrough();
    switch (node.m_code) {
    case baseExpression::integer_type:
    case baseExpression::real_type:
        if (node.m_doubleValues.size() != 1)
            return false;
        x = node.m_doubleValues[0];
        return true;
    case baseExpression::complex_type:
        if (node.m_doubleValues.size() != 2 || node.m_doubleValues[1] != 0.0)
            return false;
        x = node.m_doubleValues[0];
        return true;
    default:
        if (checkLooksThrough(node.m_code) && node.m_operands.size() == 1)
            return false;
        x = baseExpressionDetail::notANumber;
        return false;
    }
}

template <class T>
bool cBaseExpression<T>::getChildAsDouble(unsigned i, double& x) const
{
    return i < m_operands.size() && m_operands[i].getAsDouble(x);
}

template <class T>
bool cBaseExpression<T>::getAsInteger(int& n) const
{
    const cBaseExpression& node = *lookThrough();
    if ((node.m_code != baseExpression::integer_type && node.m_code != baseExpression::real_type) ||
        node.m_doubleValues.size() != 1)
        return false;
    std::int32_t value;
    if (!baseExpressionDetail::truncateToInt32(node.m_doubleValues[0], value))
        return false;
    n = value;
    return true;
}

template <class T>
bool cBaseExpression<T>::getAsComplex(double& re, double& im) const
{
    const cBaseExpression& node = *lookThrough();
    switch (node.m_code) {
    case baseExpression::integer_type:
    case baseExpression::real_type:
        if (node.m_doubleValues.size() != 1)
            return false;
        re = node.m_doubleValues[0];
        im = 0.0;
        return true;
    case baseExpression::complex_type:
        if (node.m_doubleValues.size() != 2)
            return false;
        re = node.m_doubleValues[0];
        im = node.m_doubleValues[1];
        return true;
    default:
        re = baseExpressionDetail::notANumber;
        im = baseExpressionDetail::notANumber;
        return false;
    }
}

template <class T>
bool cBaseExpression<T>::getAsComplex(double_complex& c) const
{
    double re;
    double im;
    if (getAsComplex(re, im)) {
        c = double_complex(re, im);
        return true;
    }
    c = double_complex(baseExpressionDetail::notANumber, baseExpressionDetail::notANumber);
    return false;
}

template <class T>
bool cBaseExpression<T>::getChildAsComplex(unsigned i, double& re, double& im) const
{
    if (i < m_operands.size())
        return m_operands[i].getAsComplex(re, im);
    re = baseExpressionDetail::notANumber;
    im = baseExpressionDetail::notANumber;
    return false;
}

template <class T>
bool cBaseExpression<T>::getChildAsComplex(unsigned i, double_complex& c) const
{
    if (i < m_operands.size())
        return m_operands[i].getAsComplex(c);
    c = double_complex(baseExpressionDetail::notANumber, baseExpressionDetail::notANumber);
    return false;
}

template <class T>
bool cBaseExpression<T>::getAsString(std::string& text) const
{
    const cBaseExpression& node = *lookThrough();
    switch (node.m_code) {
    case baseExpression::integer_type: {
        std::int32_t value;
        if (node.m_doubleValues.size() != 1 ||
            !baseExpressionDetail::truncateToInt32(node.m_doubleValues[0], value))
            return false;
        text = std::to_string(value);
        return true;
    }
    case baseExpression::real_type: {
        if (node.m_doubleValues.size() != 1)
            return false;
        std::ostringstream stream;
        stream.imbue(std::locale::classic());
        stream << node.m_doubleValues[0];
        text = stream.str();
        return true;
    }
    case baseExpression::name_type:
    case baseExpression::string_literal_type:
        if (node.m_stringValues.size() != 1)
            return false;
        text = node.m_stringValues[0];
        return true;
    default:
        return false;
    }
}

template <class T>
bool cBaseExpression<T>::getAsStringIfStringType(std::string& text) const
{
    if ((m_code != baseExpression::name_type && m_code != baseExpression::string_literal_type) ||
        m_stringValues.size() != 1)
        return false;
    text = m_stringValues[0];
    return true;
}

// ---- predicates ----

template <class T>
bool cBaseExpression<T>::checkIsComplex() const
{
    std::vector<const cBaseExpression*> pending{this};
    while (!pending.empty()) {
        const cBaseExpression* node = pending.back();
        pending.pop_back();
        switch (node->m_code) {
        case baseExpression::complex_type:
        case baseExpression::complex_vector_type:
        case baseExpression::counted_as_complex_type:
        case baseExpression::complex_poly_table_type:
        case baseExpression::complex_piecewise_table_type:
        case baseExpression::complex_range_type:
            return true;
        default:
            break;
        }
        for (const T& operand : node->m_operands)
            pending.push_back(&operand);
    }
    return false;
}

template <class T>
bool cBaseExpression<T>::checkIfExpressionIsUndefined() const
{
    std::vector<const cBaseExpression*> pending{this};
    while (!pending.empty()) {
        const cBaseExpression* node = pending.back();
        pending.pop_back();
        if (node->m_code >= baseExpression::integer_type &&
            node->m_code <= baseExpression::complex_vector_type) {
            for (double value : node->m_doubleValues)
                if (!baseExpressionDetail::checkIsDefined(value))
                    return true;
            continue;
        }
        for (const T& operand : node->m_operands)
            pending.push_back(&operand);
    }
    return false;
}

template <class T>
bool cBaseExpression<T>::readTableEntry(std::size_t index, std::size_t& value) const
{
    return index < m_doubleValues.size() &&
           baseExpressionDetail::truncateToIndex(m_doubleValues[index], value);
}

template <class T>
bool cBaseExpression<T>::checkIsLimittedToInterval(double& lo, double& hi) const
{
    lo = baseExpressionDetail::notANumber;
    hi = baseExpressionDetail::notANumber;
    const std::size_t n = m_doubleValues.size();
    switch (m_code) {
    case baseExpression::piecewise_poly_type:
    case baseExpression::interpolate_poly_type:
    case baseExpression::interpolate_linear_type:
    case baseExpression::interpolate_spline_type:
        if (m_operands.size() >= 2 && m_operands[1].m_code == baseExpression::real_vector_type &&
            m_operands[1].m_doubleValues.size() >= 2) {
            lo = m_operands[1].m_doubleValues.front();
            hi = m_operands[1].m_doubleValues.back();
        }
        return true;
    case baseExpression::real_piecewise_table_type:
    case baseExpression::complex_piecewise_table_type: {
        std::size_t m;
        if (!readTableEntry(0, m) || !(m + 2 < n))
            return false;
        std::size_t first;
        std::size_t last;
        if (readTableEntry(1, first) && first < n)
            lo = m_doubleValues[first];
        if (readTableEntry(m + 1, last) && last < n)
            hi = m_doubleValues[last];
        if (lo < -1e20 || hi > 1e20) {
            lo = baseExpressionDetail::notANumber;
            hi = baseExpressionDetail::notANumber;
            return false;
        }
        return true;
    }
    case baseExpression::real_point_table_type:
    case baseExpression::real_spline_table_type:
    case baseExpression::complex_point_table_type:
    case baseExpression::complex_spline_table_type: {
        std::size_t m;
        if (!readTableEntry(0, m) || m == 0 || !(m + 1 < n))
            return false;
        lo = m_doubleValues[1];
        hi = m_doubleValues[m + 1];
        return true;
    }
    default:
        return false;
    }
}

// ---- conversions ----

template <class T>
void cBaseExpression<T>::convertComplexToDouble()
{
    if (m_code != baseExpression::complex_type || m_doubleValues.size() != 2)
        return;
    m_code = baseExpression::real_type;
    m_doubleValues.resize(1);
}

template <class T>
void cBaseExpression<T>::extendDoubleToComplex()
{
    if (m_code != baseExpression::real_type || m_doubleValues.size() != 1)
        return;
    m_code = baseExpression::complex_type;
    m_doubleValues.push_back(0.0);
}

template <class T>
void cBaseExpression<T>::extendToDoubleVector()
{
    if (m_code != baseExpression::real_vector_type)
        return;
    std::vector<double> pairs;
    pairs.reserve(2 * m_doubleValues.size());
    for (double value : m_doubleValues) {
        pairs.push_back(value);
        pairs.push_back(std::isnan(value) ? value : 0.0);
    }
    m_doubleValues.swap(pairs);
    m_code = baseExpression::complex_vector_type;
}

template <class T>
void cBaseExpression<T>::extendToExpressionVector()
{
    if (m_code != baseExpression::real_vector_type && m_code != baseExpression::complex_vector_type)
        return;
    std::vector<T> elements;
    if (m_code == baseExpression::real_vector_type) {
        elements.reserve(m_doubleValues.size());
        for (double value : m_doubleValues)
            elements.push_back(T(value));
    } else {
        elements.reserve(m_doubleValues.size() / 2);
        for (std::size_t i = 0; i + 1 < m_doubleValues.size(); i += 2)
            elements.push_back(T(m_doubleValues[i], m_doubleValues[i + 1]));
    }
    releaseOperands();
    m_operands.swap(elements);
    m_doubleValues.clear();
    m_code = baseExpression::expression_vector_type;
}

// ---- precedence insertion ----

template <class T>
void cBaseExpression<T>::insertFront(T node)
{
    cBaseExpression* target = this;
    while (!target->m_operands.empty() && precedenceIsLeq(target->m_code, node.m_code))
        target = &target->m_operands[0];
    node.m_operands.push_back(std::move(static_cast<T&>(*target)));
    static_cast<T&>(*target) = std::move(node);
}

template <class T>
bool cBaseExpression<T>::checkRequiresBrackets() const
{
    return m_operands.size() >= 2 || m_code == baseExpression::complex_type;
}

}  // namespace qv3
