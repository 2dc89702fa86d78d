// Member definitions of cAsciiParserBase, the lexical rules of the PSF-like text readers.
// Included only where the template is instantiated (ascii_parser_base_instance.cpp).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "base/core/qv_complex.h"
#include "wave_parser/readers/base/ascii_parser_base.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace qv3
{

template <class Iterator>
bool cAsciiParserBase<Iterator>::skipComment(Iterator& it, const Iterator& end) const
{
    if (!(it < end) || *it != '/')
        return false;
    Iterator p = it;
    ++p;
    if (!(p < end) || *p != '*')
        return false;
    ++p;
    while (p < end) {
        const char c = *p;
        ++p;
        if (c == '*' && p < end && *p == '/') {
            ++p;
            it = p;
            return true;
        }
    }
    return false;
}

template <class Iterator>
void cAsciiParserBase<Iterator>::skipCommentAndNewLine(Iterator& it, const Iterator& end) const
{
    while (it < end) {
        const char c = *it;
        if (parserBase::isWhite(c))
            ++it;
        else if (c != '/' || !skipComment(it, end))
            return;
    }
}

template <class Iterator>
void cAsciiParserBase<Iterator>::skipCommentAndWhiteSpace(Iterator& it, const Iterator& end) const
{
    while (it < end) {
        const char c = *it;
        if (parserBase::isBlank(c))
            ++it;
        else if (c != '/' || !skipComment(it, end))
            return;
    }
}

template <class Iterator>
bool cAsciiParserBase<Iterator>::parseOpenParentheses(Iterator& it, const Iterator& end) const
{
    if (!(it < end) || *it != '(')
        return false;
    ++it;
    skipCommentAndNewLine(it, end);
    return true;
}

template <class Iterator>
bool cAsciiParserBase<Iterator>::parseCloseParentheses(Iterator& it, const Iterator& end) const
{
    if (!(it < end) || *it != ')')
        return false;
    ++it;
    skipCommentAndNewLine(it, end);
    return true;
}

template <class Iterator>
bool cAsciiParserBase<Iterator>::parseReal(Iterator& it, const Iterator& end, double& value) const
{
    if (!(it < end))
        return false;
    return this->parseDoubleNoUnits(it, end, value, false) ||
           this->parseDoubleInfNan(it, end, value);
}

template <class Iterator>
bool cAsciiParserBase<Iterator>::parseTwoValues(Iterator& it, const Iterator& end, double& a,
                                                double& b) const
{
    const Iterator start = it;
    if (!(it < end) || *it != '(')
        return false;
    ++it;
    if (!(it < end)) {
        it = start;
        return false;
    }
    skipCommentAndNewLine(it, end);
    if (!parseReal(it, end, a))
        return false;
    skipCommentAndNewLine(it, end);
    if (!parseReal(it, end, b))
        return false;
    skipCommentAndNewLine(it, end);
    if (!(it < end) || *it != ')') {
        it = start;
        return false;
    }
    ++it;
    skipCommentAndNewLine(it, end);
    return true;
}

template <class Iterator>
bool cAsciiParserBase<Iterator>::parseStringSize(Iterator& it, const Iterator& end,
                                                 long long& size) const
{
    if (!(it < end))
        return false;
    if (*it == '*') {
        ++it;
        size = -1;
        return true;
    }
    return this->parseUInt(it, end, size);
}

template <class Iterator>
bool cAsciiParserBase<Iterator>::parseArraySize(Iterator& it, const Iterator& end,
                                                std::vector<std::int32_t>& sizes) const
{
    if (!(it < end) || *it != '(')
        return false;
    const Iterator start = it;
    ++it;
    if (!(it < end)) {
        it = start;
        return false;
    }
    this->skipWhiteSpace(it, end);
    long long size = 0;
    while (parseStringSize(it, end, size)) {
        sizes.push_back(static_cast<std::int32_t>(size));
        skipCommentAndNewLine(it, end);
    }
    if (it < end && *it == ')') {
        ++it;
        return true;
    }
    return false;
}

template <class Iterator>
bool cAsciiParserBase<Iterator>::parseOneValue(Iterator& it, const Iterator& end,
                                               cCurvePlotVariable& curve) const
{
    const data_type code = curve.getDataType();
    if (code != curvePlotProperties::data_string &&
        (code < curvePlotProperties::data_char || code > curvePlotProperties::data_uint_64))
        return false;
    return parseOneOrSeveralValues(it, end, curve, code, 0);
}

template <class Iterator>
bool cAsciiParserBase<Iterator>::parseOneOrSeveralValues(Iterator& it, const Iterator& end,
                                                         cCurvePlotVariable& curve,
                                                         std::uint64_t extra) const
{
    return parseOneOrSeveralValues(it, end, curve, curve.getDataType(), extra);
}

template <class Iterator>
bool cAsciiParserBase<Iterator>::parseOneOrSeveralValues(Iterator& it, const Iterator& end,
                                                         cCurvePlotVariable& curve,
                                                         data_type dataType,
                                                         std::uint64_t extra) const
{
    namespace codes = curvePlotProperties;
    long long integer = 0;
    double value = 0.0;
    double imaginary = 0.0;
    switch (dataType) {
    case codes::data_string:
    case codes::data_scalar_string: {
        std::string text;
        if (!this->parseQuotedString(it, end, text))
            return false;
        curve.pushBackStringValue(text);
        break;
    }
    case codes::data_char:
    case codes::data_int_8:
    case codes::data_scalar_int_8:
    case codes::data_uint_8:
    case codes::data_int_16:
    case codes::data_uint_16:
    case codes::data_int_32:
    case codes::data_uint_32:
    case codes::data_int_64:
    case codes::data_scalar_int_64:
    case codes::data_uint_64:
        if (!this->parseInt(it, end, integer, false))
            return false;
        switch (dataType) {
        case codes::data_char:
            curve.pushBackValue(static_cast<char>(integer));
            break;
        case codes::data_int_8:
        case codes::data_scalar_int_8:
            curve.pushBackValue(static_cast<std::int8_t>(integer));
            break;
        case codes::data_uint_8:
            curve.pushBackValue(static_cast<std::uint8_t>(integer));
            break;
        case codes::data_int_16:
            curve.pushBackValue(static_cast<std::int16_t>(integer));
            break;
        case codes::data_uint_16:
            curve.pushBackValue(static_cast<std::uint16_t>(integer));
            break;
        case codes::data_int_32:
            curve.pushBackValue(static_cast<std::int32_t>(integer));
            break;
        case codes::data_uint_32:
            curve.pushBackValue(static_cast<std::uint32_t>(integer));
            break;
        case codes::data_uint_64:
            curve.pushBackValue(static_cast<std::uint64_t>(integer));
            break;
        default:
            curve.pushBackValue(static_cast<std::int64_t>(integer));
            break;
        }
        break;
    case codes::data_float:
    case codes::data_scalar_float:
        if (!parseReal(it, end, value))
            return false;
        curve.pushBackValue(static_cast<float>(value));
        break;
    case codes::data_double:
    case codes::data_scalar_double:
        if (!parseReal(it, end, value))
            return false;
        curve.pushBackValue(value);
        break;
    case codes::data_sparse_8:
        if (!parseReal(it, end, value))
            return false;
        curve.pushBackValuePair(static_cast<std::uint32_t>(extra), static_cast<float>(value));
        break;
    case codes::data_sparse_16:
        if (!parseReal(it, end, value))
            return false;
        curve.pushBackValuePair(extra, value);
        break;
    // The complex forms skip the white space behind their ")" themselves.
    case codes::data_float_complex:
    case codes::data_scalar_float_complex:
        if (!parseTwoValues(it, end, value, imaginary))
            return false;
        curve.pushBackValue(
            float_complex(static_cast<float>(value), static_cast<float>(imaginary)));
        return true;
    case codes::data_double_complex:
    case codes::data_scalar_double_complex:
        if (!parseTwoValues(it, end, value, imaginary))
            return false;
        curve.pushBackValue(double_complex(value, imaginary));
        return true;
    // Complex curves become sparse like real ones when values are left out; their later
    // values arrive with their point number.
    case codes::data_sparse_12:
        if (!parseTwoValues(it, end, value, imaginary))
            return false;
        curve.pushBackValuePair(
            static_cast<std::uint32_t>(extra),
            float_complex(static_cast<float>(value), static_cast<float>(imaginary)));
        return true;
    case codes::data_sparse_24:
        if (!parseTwoValues(it, end, value, imaginary))
            return false;
        curve.pushBackValuePair(extra, double_complex(value, imaginary));
        return true;
    case codes::data_struct_scalar:
    case codes::data_struct_vector:
    case codes::data_struct_scalar_double:
    case codes::data_struct_scalar_float:
    case codes::data_struct_scalar_double_complex:
    case codes::data_struct_scalar_float_complex:
    case codes::data_struct_vector_double:
    case codes::data_struct_vector_float:
    case codes::data_struct_vector_double_complex:
    case codes::data_struct_vector_float_complex:
        return parseStruct(it, end, curve, extra);
    case codes::data_string_vector:
        return parseStringVector(it, end, curve);
    default:
        return false;
    }
    skipCommentAndNewLine(it, end);
    return true;
}

template <class Iterator>
bool cAsciiParserBase<Iterator>::parseStruct(Iterator& it, const Iterator& end,
                                             cCurvePlotVariable& curve, std::uint64_t extra) const
{
    const cCurvePlotDataType* type = curve.getType();
    if (type == nullptr || !parseOpenParentheses(it, end))
        return false;
    const std::uint64_t storedCount = curve.nbOfValues;
    const std::uint64_t count = curve.getNumberOfValues();
    const std::uint32_t elementSize = curve.elementSize;
    // The members go in one after another; the struct counts as one value.
    curve.elementSize = 0;
    for (const cCurvePlotDataType* member : type->mSubTypes) {
        // A member that is a struct would read the curve's own members again without end.
        if (member == nullptr || member->checkIsStruct() ||
            !parseOneOrSeveralValues(it, end, curve, member->mDataType, extra)) {
            curve.elementSize = elementSize;
            curve.nbOfValues = storedCount;
            return false;
        }
    }
    curve.elementSize = elementSize;
    curve.nbOfValues = count + 1;
    return parseCloseParentheses(it, end);
}

template <class Iterator>
bool cAsciiParserBase<Iterator>::parseStringVector(Iterator& it, const Iterator& end,
                                                   cCurvePlotVariable& curve) const
{
    if (!parseOpenParentheses(it, end))
        return false;
    std::vector<std::string> texts;
    std::string text;
    while (this->parseQuotedString(it, end, text)) {
        texts.push_back(text);
        skipCommentAndNewLine(it, end);
    }
    skipCommentAndNewLine(it, end);
    if (!parseCloseParentheses(it, end))
        return false;
    // The buffer counts the strings of a vector; the curve counts vectors.
    const std::uint64_t count = curve.getNumberOfValues();
    curve.pushBackStringVector(texts);
    curve.nbOfValues = count + 1;
    return true;
}

// ---- SPICE netlist rules -------------------------------------------------------------------

template <class Iterator>
bool cAsciiParserBase<Iterator>::skipSpiceCommentLines(Iterator& it, const Iterator& end) const
{
    bool skipped = false;
    while (it < end) {
        while (it < end && parserBase::isLineEnd(*it))
            ++it;
        if (!(it < end) || (*it != '*' && *it != '!' && *it != ';'))
            break;
        while (it < end && !parserBase::isLineEnd(*it))
            ++it;
        skipped = true;
    }
    return skipped;
}

template <class Iterator>
bool cAsciiParserBase<Iterator>::skipSpiceWhiteSpace(Iterator& it, const Iterator& end) const
{
    if (!(it < end))
        return false;
    bool consumed = false;
    while (it < end) {
        const char c = *it;
        if (parserBase::isBlank(c)) {
            ++it;
            consumed = true;
            continue;
        }
        if (!parserBase::isLineEnd(c))
            break;
        Iterator look = it;
        while (look < end && parserBase::isLineEnd(*look))
            ++look;
        if (!(look < end) || *look != '+')
            break;
        it = look;
        ++it;
        consumed = true;
    }
    return consumed;
}

template <class Iterator>
bool cAsciiParserBase<Iterator>::skipSpiceWhiteSpaceAndComments(Iterator& it,
                                                                const Iterator& end) const
{
    if (!(it < end))
        return false;
    bool consumed = false;
    while (it < end) {
        const char c = *it;
        if (parserBase::isBlank(c)) {
            ++it;
            consumed = true;
            continue;
        }
        Iterator stop = it;
        Iterator look = it;
        if (c == '!') {
            while (look < end && !parserBase::isLineEnd(*look))
                ++look;
            stop = look;
        } else if (!parserBase::isLineEnd(c)) {
            break;
        }
        while (look < end && parserBase::isLineEnd(*look))
            ++look;
        if (c != '!' && look < end && *look == '*') {
            // One comment line between a line end and a continuation.
            while (look < end && !parserBase::isLineEnd(*look))
                ++look;
            stop = look;
            while (look < end && parserBase::isLineEnd(*look))
                ++look;
        }
        if (look < end && *look == '+') {
            it = look;
            ++it;
            consumed = true;
            continue;
        }
        it = stop;
        break;
    }
    return consumed;
}

template <class Iterator>
bool cAsciiParserBase<Iterator>::skipCurrentSpiceLine(Iterator& it, const Iterator& end) const
{
    const Iterator start = it;
    while (skipSpiceWhiteSpace(it, end)) {
        while (it < end && !parserBase::isLineEnd(*it))
            ++it;
    }
    while (it < end && parserBase::isLineEnd(*it))
        ++it;
    return !(it == start);
}

}  // namespace qv3
