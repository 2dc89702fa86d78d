// Definitions of cBaseExpression's printer. The tree is written from a stack of pieces (a
// node, or a text between them), so a tree of any depth prints without recursion. Included
// by waveform_expression.cpp only.
#pragma once

#include "wave_parser/expressions/language/base_expression_impl.h"

#include <algorithm>
#include <iostream>
#include <locale>
#include <sstream>

namespace qv3
{

namespace baseExpressionDetail
{

// The text between the operands of the codes printed as "left text right"; null for other
// codes. "*=" and "/=" print like their neighbours "+=" and "-=".
inline const char* binaryOperatorText(baseExpression::op_type code)
{
    switch (code) {
    case baseExpression::dot_type:
        return ".";
    case baseExpression::colon_type:
        return ":";
    case baseExpression::conditional_type:
        return "?";
    case baseExpression::percent_type:
        return "%";
    case baseExpression::arrow_type:
        return "->";
    case baseExpression::multiply_type:
        return "*";
    case baseExpression::plus_type:
        return "+";
    case baseExpression::divide_type:
        return "/";
    case baseExpression::multiply_assign_type:
        return "*=";
    case baseExpression::plus_assign_type:
        return "+=";
    case baseExpression::minus_assign_type:
        return "-=";
    case baseExpression::divide_assign_type:
        return "/=";
    case baseExpression::not_equal_type:
        return "!=";
    case baseExpression::and_type:
        return "&&";
    case baseExpression::less_type:
        return "<";
    case baseExpression::less_equal_type:
        return "<=";
    case baseExpression::equal_type:
        return "==";
    case baseExpression::greater_type:
        return ">";
    case baseExpression::greater_equal_type:
        return ">=";
    case baseExpression::power_type:
        return "^";
    case baseExpression::or_type:
        return "||";
    case baseExpression::match_type:
        return "=~";
    case baseExpression::mismatch_type:
        return "!~";
    case baseExpression::bitwise_or_type:
        return "|";
    case baseExpression::bitwise_and_type:
        return "&";
    default:
        return nullptr;
    }
}

// Name of a code printed as a function call: the function names (empty for the unnamed
// codes among them, which write their bare argument list), and the string comparisons,
// which have no name text of their own.
inline const char* functionNameForPrint(baseExpression::op_type code)
{
    if (code == baseExpression::strncmp_type)
        return "strncmp";
    if (code == baseExpression::strcmp_type)
        return "strcmp";
    if ((code >= baseExpression::abs_type && code <= baseExpression::piecewise_poly_type) ||
        (code >= baseExpression::interpolate_poly_type &&
         code <= baseExpression::extrapolate_spline_type))
        return baseExpression::getOperatorAsString(code);
    return nullptr;
}

}  // namespace baseExpressionDetail

template <class T>
void cBaseExpression<T>::print(std::ostream& out) const
{
    std::vector<cPrintTask> tasks;
    tasks.push_back({&self(), {}, false});
    while (!tasks.empty()) {
        const cPrintTask task = tasks.back();
        tasks.pop_back();
        if (task.node == nullptr) {
            out.write(task.text.data(), static_cast<std::streamsize>(task.text.size()));
            continue;
        }
        if (task.bracketed && task.node->checkRequiresBrackets()) {
            out << '(';
            tasks.push_back({nullptr, ")", false});
        }
        task.node->expandForPrint(out, tasks);
    }
}

template <class T>
void cBaseExpression<T>::pushOperandTasks(std::vector<cPrintTask>& tasks, std::size_t from,
                                          std::size_t to, std::string_view separator,
                                          bool bracketed) const
{
    to = std::min(to, m_operands.size());
    for (std::size_t i = to; i-- > from;) {
        tasks.push_back({&m_operands[i], {}, bracketed});
        if (i > from)
            tasks.push_back({nullptr, separator, false});
    }
}

template <class T>
void cBaseExpression<T>::expandForPrint(std::ostream& out, std::vector<cPrintTask>& tasks) const
{
    using namespace baseExpression;
    const std::size_t count = m_operands.size();
    if (const char* text = baseExpressionDetail::binaryOperatorText(m_code)) {
        if (count >= 2)
            tasks.push_back({&m_operands[1], {}, true});
        tasks.push_back({nullptr, text, false});
        if (count >= 1)
            tasks.push_back({&m_operands[0], {}, true});
        return;
    }
    if (const char* name = baseExpressionDetail::functionNameForPrint(m_code)) {
        out << name << '(';
        tasks.push_back({nullptr, ")", false});
        pushOperandTasks(tasks, 0, count, ",", false);
        return;
    }
    const char* open = nullptr;
    const char* close = nullptr;
    switch (m_code) {
    case minus_type:
        if (count >= 2) {
            tasks.push_back({&m_operands[1], {}, true});
            tasks.push_back({nullptr, "-", false});
            tasks.push_back({&m_operands[0], {}, true});
        } else if (count == 1) {
            out << '-';
            tasks.push_back({&m_operands[0], {}, true});
        }
        return;
    case not_type:
    case negation_type:
    case bitwise_not_type:
        out << (m_code == not_type ? '!' : m_code == negation_type ? '-' : '~');
        if (count >= 1)
            tasks.push_back({&m_operands[0], {}, true});
        return;
    case index_type:
    case angle_index_type:
        tasks.push_back({nullptr, m_code == index_type ? "]" : ">", false});
        pushOperandTasks(tasks, 1, count, ",", false);
        tasks.push_back({nullptr, m_code == index_type ? "[" : "<", false});
        if (count >= 1)
            tasks.push_back({&m_operands[0], {}, false});
        return;
    case assign_type:
        if (count >= 2)
            tasks.push_back({&m_operands[1], {}, false});
        tasks.push_back({nullptr, "=", false});
        if (count >= 1)
            tasks.push_back({&m_operands[0], {}, false});
        return;
    case range_type:
        if (count == 3) {
            tasks.push_back({&m_operands[2], {}, true});
            tasks.push_back({nullptr, ":", false});
        }
        if (count >= 2)
            tasks.push_back({&m_operands[1], {}, true});
        tasks.push_back({nullptr, ":", false});
        if (count >= 1)
            tasks.push_back({&m_operands[0], {}, true});
        return;
    case expression_vector_type:
    case square_bracket_list_type:
        open = "[";
        close = "]";
        break;
    case single_quote_list_type:
        open = close = "'";
        break;
    case double_quote_list_type:
        open = close = "\"";
        break;
    case back_quote_list_type:
        open = close = "`";
        break;
    case parentheses_list_type:
        open = "(";
        close = ")";
        break;
    case brace_list_type:
        open = "{";
        close = "}";
        break;
    case angle_bracket_list_type:
        open = "<";
        close = ">";
        break;
    case function_call_type:
    case square_bracket_call_type:
    case brace_call_type:
        if (m_stringValues.empty())
            return;
        out << m_stringValues[0];
        open = m_code == function_call_type ? "(" : m_code == square_bracket_call_type ? "[" : "{";
        close = m_code == function_call_type ? ")" : m_code == square_bracket_call_type ? "]" : "}";
        break;
    default:
        printTableOrValue(out);
        return;
    }
    out << open;
    tasks.push_back({nullptr, close, false});
    pushOperandTasks(tasks, 0, count, ",", false);
}

// The codes whose text holds no operand printed after it: values, names, strings, ranges
// and the elaborated tables (whose single argument prints by a print of its own).
template <class T>
void cBaseExpression<T>::printTableOrValue(std::ostream& out) const
{
    using namespace baseExpression;
    const std::vector<double>& values = m_doubleValues;
    switch (m_code) {
    case integer_type:
        if (!values.empty()) {
            std::int32_t value;
            if (baseExpressionDetail::checkIsDefined(values[0]) &&
                baseExpressionDetail::truncateToInt32(values[0], value))
                out << value;
            else
                printDoubleValue(out, values[0]);
        }
        return;
    case real_type:
        if (!values.empty())
            printDoubleValue(out, values[0]);
        return;
    case complex_type:
        if (values.size() >= 2)
            printComplexValue(out, values[0], values[1]);
        return;
    case real_vector_type:
        printDoubleValuesAsVecor(out);
        return;
    case complex_vector_type:
        printComplexValuesAsVecor(out);
        return;
    case name_type:
        if (!m_stringValues.empty())
            out << m_stringValues[0];
        return;
    case string_literal_type:
        if (!m_stringValues.empty())
            out << '"' << m_stringValues[0] << '"';
        return;
    case dots_type:
        out << "...";
        return;
    case real_poly_table_type:
    case complex_poly_table_type:
        out << getTypeAsString() << '(';
        printFirstOperand(out, true);
        out << ',';
        if (m_code == real_poly_table_type)
            printDoubleValuesAsVecor(out);
        else
            printComplexValuesAsVecor(out);
        out << ')';
        return;
    case real_piecewise_table_type:
    case complex_piecewise_table_type:
        printRealPiecewisePoly(out, m_code == complex_piecewise_table_type);
        return;
    case real_point_table_type:
    case real_spline_table_type:
    case real_extrapolating_point_table_type:
    case real_extrapolating_spline_table_type:
        printElaboratedRealInterpolation(out);
        return;
    case complex_point_table_type:
    case complex_spline_table_type:
    case complex_extrapolating_point_table_type:
    case complex_extrapolating_spline_table_type:
        printElaboratedComplexInterpolation(out);
        return;
    case real_range_type:
        if (values.size() >= 2) {
            printDoubleValue(out, values[0]);
            out << ':';
            printDoubleValue(out, values[1]);
            if (values.size() >= 3) {
                out << ':';
                printDoubleValue(out, values[2]);
            }
        }
        return;
    case complex_range_type:
        if (values.size() >= 4) {
            printComplexValue(out, values[0], values[1]);
            out << ':';
            printComplexValue(out, values[2], values[3]);
            if (values.size() >= 6) {
                out << ':';
                printComplexValue(out, values[4], values[5]);
            }
        }
        return;
    default:
        // Statuses and evaluator-only codes write nothing.
        return;
    }
}

template <class T>
void cBaseExpression<T>::printFirstOperand(std::ostream& out, bool bracketed) const
{
    if (m_operands.size() < 1)
        return;
    const bool brackets = bracketed && m_operands[0].checkRequiresBrackets();
    if (brackets)
        out << '(';
    m_operands[0].print(out);
    if (brackets)
        out << ')';
}

template <class T>
void cBaseExpression<T>::printSecondOperand(std::ostream& out, bool bracketed) const
{
    if (m_operands.size() < 2)
        return;
    const bool brackets = bracketed && m_operands[1].checkRequiresBrackets();
    if (brackets)
        out << '(';
    m_operands[1].print(out);
    if (brackets)
        out << ')';
}

template <class T>
void cBaseExpression<T>::printThirdOperand(std::ostream& out, bool bracketed) const
{
    if (m_operands.size() < 3)
        return;
    const bool brackets = bracketed && m_operands[2].checkRequiresBrackets();
    if (brackets)
        out << '(';
    m_operands[2].print(out);
    if (brackets)
        out << ')';
}

template <class T>
void cBaseExpression<T>::printList(std::ostream& out, std::size_t from, std::size_t to,
                                   const std::string& separator) const
{
    to = std::min(to, m_operands.size());
    for (std::size_t i = from; i < to; ++i) {
        if (i > from)
            out << separator;
        m_operands[i].print(out);
    }
}

template <class T>
void cBaseExpression<T>::printList(std::ostream& out, std::size_t n) const
{
    printList(out, 0, n, ",");
}

template <class T>
void cBaseExpression<T>::printList(std::ostream& out) const
{
    printList(out, 0, m_operands.size(), ",");
}

template <class T>
void cBaseExpression<T>::printFunction(std::ostream& out, const std::string& name, std::size_t from,
                                       std::size_t to, const std::string& open,
                                       const std::string& close) const
{
    out << name << open;
    printList(out, from, to, ",");
    out << close;
}

template <class T>
void cBaseExpression<T>::printFunction(std::ostream& out, const std::string& name,
                                       std::size_t n) const
{
    printFunction(out, name, 0, n, "(", ")");
}

template <class T>
void cBaseExpression<T>::printFunction(std::ostream& out, const std::string& name) const
{
    printFunction(out, name, 0, m_operands.size(), "(", ")");
}

template <class T>
void cBaseExpression<T>::printDoubleValue(std::ostream& out, double x)
{
    if (std::isnan(x))
        out << "undef";
    else
        out << x;
}

template <class T>
void cBaseExpression<T>::printComplexValue(std::ostream& out, double re, double im)
{
    printDoubleValue(out, re);
    if (im == 0.0) {
        out << "+0*j";
    } else if (!baseExpressionDetail::checkIsDefined(im)) {
        out << '+';
        printDoubleValue(out, im);
        out << "*j";
    } else if (im < 0.0) {
        printDoubleValue(out, im);
        out << "*j";
    } else {
        out << '+';
        printDoubleValue(out, im);
        out << "*j";
    }
}

template <class T>
void cBaseExpression<T>::printDoubleValuesAsVecor(std::ostream& out, std::size_t from,
                                                  std::size_t to) const
{
    to = std::min(to, m_doubleValues.size());
    out << '[';
    for (std::size_t i = from; i < to; ++i) {
        if (i > from)
            out << ',';
        printDoubleValue(out, m_doubleValues[i]);
    }
    out << ']';
}

template <class T>
void cBaseExpression<T>::printDoubleValuesAsVecor(std::ostream& out) const
{
    printDoubleValuesAsVecor(out, 0, m_doubleValues.size());
}

template <class T>
void cBaseExpression<T>::printComplexValuesAsVecor(std::ostream& out, std::size_t from,
                                                   std::size_t to) const
{
    to = std::min(to, m_doubleValues.size());
    out << '[';
    for (std::size_t i = from; i + 1 < to; i += 2) {
        if (i > from)
            out << ',';
        printComplexValue(out, m_doubleValues[i], m_doubleValues[i + 1]);
    }
    out << ']';
}

template <class T>
void cBaseExpression<T>::printComplexValuesAsVecor(std::ostream& out) const
{
    printComplexValuesAsVecor(out, 0, m_doubleValues.size());
}

template <class T>
void cBaseExpression<T>::printElaboratedRealInterpolation(std::ostream& out) const
{
    std::size_t m = 0;
    const bool counted = m_doubleValues.empty() || readTableEntry(0, m);
    out << getTypeAsString() << '(';
    printFirstOperand(out, true);
    out << ',';
    if (!counted || m_doubleValues.size() < 2 * m + 3) {
        out << "[],[]";
    } else {
        printDoubleValuesAsVecor(out, 1, m + 2);
        out << ',';
        printDoubleValuesAsVecor(out, m + 2, 2 * m + 3);
    }
    out << ')';
}

template <class T>
void cBaseExpression<T>::printElaboratedComplexInterpolation(std::ostream& out) const
{
    std::size_t m = 0;
    const bool counted = m_doubleValues.empty() || readTableEntry(0, m);
    out << getTypeAsString() << '(';
    printFirstOperand(out, true);
    out << ',';
    if (!counted || m_doubleValues.size() < 3 * m + 4) {
        out << "[],[]";
    } else {
        printDoubleValuesAsVecor(out, 1, m + 2);
        out << ',';
        printComplexValuesAsVecor(out, m + 2, 3 * m + 4);
    }
    out << ')';
}

template <class T>
void cBaseExpression<T>::printRealPiecewisePoly(std::ostream& out, bool complex) const
{
    const std::size_t n = m_doubleValues.size();
    out << getTypeAsString() << '(';
    printFirstOperand(out, true);
    out << ",[";
    std::size_t m = 0;
    // Every position of the table is read once and checked: a damaged table prints what
    // it can, never reads outside the values.
    std::vector<std::size_t> positions;
    bool valid = n > 0 && readTableEntry(0, m) && m + 1 < n;
    for (std::size_t i = 1; valid && i <= m + 1; ++i) {
        std::size_t position = 0;
        valid = readTableEntry(i, position) && position < n;
        positions.push_back(position);
    }
    if (valid) {
        for (std::size_t i = 0; i < positions.size(); ++i) {
            if (i > 0)
                out << ',';
            printDoubleValue(out, m_doubleValues[positions[i]]);
        }
        out << "],[";
        for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
            if (i > 0)
                out << ',';
            if (complex)
                printComplexValuesAsVecor(out, positions[i] + 1, positions[i + 1]);
            else
                printDoubleValuesAsVecor(out, positions[i] + 1, positions[i + 1]);
        }
    }
    out << "])";
}

template <class T>
std::string cBaseExpression<T>::getExpressionAsString() const
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    print(stream);
    return stream.str();
}

template <class T>
std::string cBaseExpression<T>::getExpressionAsString(std::size_t maxLength) const
{
    std::string text = getExpressionAsString();
    if (text.size() > maxLength) {
        text.resize(maxLength);
        text += "...";
    }
    return text;
}

template <class T>
void cBaseExpression<T>::pl(unsigned depth) const
{
    std::vector<std::pair<const cBaseExpression*, unsigned>> pending{{this, depth}};
    while (!pending.empty()) {
        const auto [node, level] = pending.back();
        pending.pop_back();
        std::cout << std::string(2 * static_cast<std::size_t>(level), ' ')
                  << node->getExpressionAsString() << '\n';
        for (auto it = node->m_operands.rbegin(); it != node->m_operands.rend(); ++it)
            pending.emplace_back(&*it, level + 1);
    }
    std::cout.flush();
}

}  // namespace qv3
