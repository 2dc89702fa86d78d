// Values of a PWF curve: appending, overwriting and handing out the buffered values of
// every data format.
#include <algorithm>
#include <cstring>
#include <limits>

#include "wave_parser/pwf/format/pwf_variable.h"

namespace pwf_1
{

namespace
{

template <class Target, class Source>
void putConverted(cPWFBuffer& buffer, const Source* values, std::uint64_t n)
{
    for (std::uint64_t i = 0; i < n; ++i) {
        const auto value = static_cast<Target>(values[i]);
        buffer.put(&value, sizeof(value));
    }
}

// One real part or pair of parts into the buffer as Target.
template <class Target>
void putSingle(cPWFBuffer& buffer, double real)
{
    const auto value = static_cast<Target>(real);
    buffer.put(&value, sizeof(value));
}

// n * width values of the preferred type, or converted from the other; false when the
// record gives neither.
template <class Target, class Other>
bool putRun(cPWFBuffer& buffer, const Target* preferred, const Other* other, std::uint64_t n)
{
    if (preferred != nullptr) {
        buffer.put(preferred, n * sizeof(Target));
        return true;
    }
    if (other != nullptr) {
        putConverted<Target>(buffer, other, n);
        return true;
    }
    return false;
}

}  // namespace

pwf_return_code_type cPWFVariable::addValue(const pwf_data_value_type& value)
{
    const bool textCurve =
        mDataFormat == pwf_format_string || mDataFormat == pwf_format_fixed_length_text;
    if (value.mDataFormat != pwf_format_not_given && value.mDataFormat != mDataFormat &&
        !(textCurve && value.mDataFormat == pwf_format_string))
        return pwf_error_occurred;
    const std::uint64_t n = value.mNbOfValues;
    const bool single = n == 0;
    // The parameterised forms need both vectors of one choice.
    const bool floatPair = value.mFloatXVector != nullptr && value.mFloatYVector != nullptr;
    const bool doublePair = value.mDoubleXVector != nullptr && value.mDoubleYVector != nullptr;

    switch (mDataFormat) {
    case pwf_format_string:
        if (single) {
            if (value.mStringValue == nullptr)
                return pwf_error_occurred;
            mYBuffer.put(value.mStringValue, std::strlen(value.mStringValue) + 1);
        } else {
            if (value.mStringVector == nullptr)
                return pwf_error_occurred;
            for (std::uint64_t i = 0; i < n; ++i) {
                const char* text = value.mStringVector[i] != nullptr ? value.mStringVector[i] : "";
                mYBuffer.put(text, std::strlen(text) + 1);
            }
        }
        break;
    case pwf_format_float:
    case pwf_format_float_complex: {
        const std::uint64_t parts = mDataFormat == pwf_format_float ? 1 : 2;
        if (single) {
            putSingle<float>(mYBuffer, value.mDoubleRealValue);
            if (parts == 2)
                putSingle<float>(mYBuffer, value.mDoubleImagValue);
        } else if (!putRun(mYBuffer, value.mFloatYVector, value.mDoubleYVector, n * parts)) {
            return pwf_error_occurred;
        }
        break;
    }
    case pwf_format_double:
    case pwf_format_double_complex: {
        const std::uint64_t parts = mDataFormat == pwf_format_double ? 1 : 2;
        if (single) {
            putSingle<double>(mYBuffer, value.mDoubleRealValue);
            if (parts == 2)
                putSingle<double>(mYBuffer, value.mDoubleImagValue);
        } else if (!putRun(mYBuffer, value.mDoubleYVector, value.mFloatYVector, n * parts)) {
            return pwf_error_occurred;
        }
        break;
    }
    case pwf_format_float_parameterized_float:
    case pwf_format_float_parameterized_float_complex: {
        const std::uint64_t parts = mDataFormat == pwf_format_float_parameterized_float ? 1 : 2;
        if (single) {
            putSingle<float>(mXBuffer, value.mXValue);
            putSingle<float>(mYBuffer, value.mDoubleRealValue);
            if (parts == 2)
                putSingle<float>(mYBuffer, value.mDoubleImagValue);
        } else if (floatPair) {
            putRun<float, double>(mXBuffer, value.mFloatXVector, nullptr, n);
            putRun<float, double>(mYBuffer, value.mFloatYVector, nullptr, n * parts);
        } else if (doublePair) {
            putConverted<float>(mXBuffer, value.mDoubleXVector, n);
            putConverted<float>(mYBuffer, value.mDoubleYVector, n * parts);
        } else {
            return pwf_error_occurred;
        }
        break;
    }
    case pwf_format_double_parameterized_double:
    case pwf_format_double_parameterized_double_complex: {
        const std::uint64_t parts = mDataFormat == pwf_format_double_parameterized_double ? 1 : 2;
        if (single) {
            putSingle<double>(mXBuffer, value.mXValue);
            putSingle<double>(mYBuffer, value.mDoubleRealValue);
            if (parts == 2)
                putSingle<double>(mYBuffer, value.mDoubleImagValue);
        } else if (doublePair) {
            putRun<double, float>(mXBuffer, value.mDoubleXVector, nullptr, n);
            putRun<double, float>(mYBuffer, value.mDoubleYVector, nullptr, n * parts);
        } else if (floatPair) {
            putConverted<double>(mXBuffer, value.mFloatXVector, n);
            putConverted<double>(mYBuffer, value.mFloatYVector, n * parts);
        } else {
            return pwf_error_occurred;
        }
        break;
    }
    case pwf_format_fixed_length_text:
        if (!single || value.mStringValue == nullptr ||
            std::strlen(value.mStringValue) != mVectorSize)
            return pwf_error_occurred;
        mXBuffer.put(&value.mIntegerValue, sizeof(value.mIntegerValue));
        mYBuffer.put(value.mStringValue, mVectorSize);
        break;
    default:
        return pwf_error_occurred;
    }
    const std::uint64_t added = single ? 1 : n;
    mNbOfValues += added;
    mNbOfUnsavedValues += added;
    return pwf_ok;
}

pwf_return_code_type cPWFVariable::setValue(std::uint64_t index, const pwf_data_value_type& value)
{
    if (index >= mNbOfValues)
        return pwf_error_occurred;
    switch (mDataFormat) {
    case pwf_format_double:
    case pwf_format_double_complex: {
        const std::uint64_t parts = mDataFormat == pwf_format_double ? 1 : 2;
        const std::uint64_t offset = index * parts * sizeof(double);
        // Values not in memory (released, or never loaded) cannot be overwritten.
        if (mYBuffer.getBufferSize() < offset + parts * sizeof(double))
            return pwf_error_occurred;
        const double pair[2] = {value.mDoubleRealValue, value.mDoubleImagValue};
        mYBuffer.putAtPosition(offset, pair, parts * sizeof(double));
        return pwf_ok;
    }
    case pwf_format_string: {
        std::uint64_t position = 0;
        std::uint64_t size = 0;
        if (mYBuffer.getBufferSize() == 0 || !findText(index, position, size))
            return pwf_error_occurred;
        const char* text = value.mStringValue != nullptr ? value.mStringValue : "";
        const std::uint64_t length = std::strlen(text);
        mYBuffer.insertEmptySpace(position, static_cast<std::int64_t>(length) -
                                                static_cast<std::int64_t>(size));
        mYBuffer.putAtPosition(position, text, length);
        return pwf_ok;
    }
    default:
        return pwf_error_occurred;
    }
}

pwf_return_code_type cPWFVariable::getValues(pwf_data_value_type& value)
{
    std::uint64_t xSize = 0;
    std::uint64_t ySize = 0;
    getDataSize(xSize, ySize);
    const std::uint64_t xBytes = mXBuffer.getBufferSize();
    const std::uint64_t yBytes = mYBuffer.getBufferSize();
    const auto* x = mXBuffer.getBufferStart();
    const auto* y = mYBuffer.getBufferStart();
    std::uint64_t count = 0;

    switch (mDataFormat) {
    case pwf_format_string: {
        if (mNbOfValues == 0) {
            value.mNbOfValues = 0;
            return pwf_ok;
        }
        if (yBytes == 0)
            return pwf_error_occurred;
        // One pointer per terminator at most: a count from a damaged file must not size
        // the array.
        const std::uint64_t most = std::min(mNbOfValues, yBytes);
        const char** texts = resizeTmpStringVector(most + 1);
        const auto* data = reinterpret_cast<const char*>(y);
        texts[0] = data;
        for (std::uint64_t i = 0; i < yBytes && count < most; ++i)
            if (data[i] == 0)
                texts[++count] = data + i + 1;
        value.mStringVector = texts;
        break;
    }
    case pwf_format_float:
    case pwf_format_float_complex:
        value.mFloatYVector = reinterpret_cast<const float*>(y);
        count = yBytes / ySize;
        break;
    case pwf_format_double:
    case pwf_format_double_complex:
        value.mDoubleYVector = reinterpret_cast<const double*>(y);
        count = yBytes / ySize;
        break;
    case pwf_format_float_parameterized_float:
    case pwf_format_float_parameterized_float_complex:
        value.mFloatXVector = reinterpret_cast<const float*>(x);
        value.mFloatYVector = reinterpret_cast<const float*>(y);
        count = std::min(yBytes / ySize, xBytes / xSize);
        break;
    case pwf_format_double_parameterized_double:
    case pwf_format_double_parameterized_double_complex:
        value.mDoubleXVector = reinterpret_cast<const double*>(x);
        value.mDoubleYVector = reinterpret_cast<const double*>(y);
        count = std::min(yBytes / ySize, xBytes / xSize);
        break;
    case pwf_format_fixed_length_text:
        value.mIntegerXVector = reinterpret_cast<const std::int64_t*>(x);
        value.mDataBuffer = reinterpret_cast<const char*>(y);
        count = mVectorSize != 0 ? std::min(yBytes / mVectorSize, xBytes / xSize) : 0;
        break;
    default:
        return pwf_error_occurred;
    }
    // The record counts in 32 bits: more values cannot be handed out in one piece.
    if (count > std::numeric_limits<std::uint32_t>::max())
        return pwf_error_occurred;
    value.mNbOfValues = static_cast<std::uint32_t>(count);
    return pwf_ok;
}

pwf_return_code_type cPWFVariable::initializeBuffer(std::uint64_t n)
{
    if (n == mNbOfValues)
        return pwf_ok;
    if (mDataFormat == pwf_format_string) {
        if (mYBuffer.getBufferSize() != n) {
            mYBuffer.clear();
            mYBuffer.setBufferSize(n);
        }
    } else {
        std::uint64_t xSize = 0;
        std::uint64_t ySize = 0;
        getDataSize(xSize, ySize);
        std::uint64_t xBytes = 0;
        std::uint64_t yBytes = 0;
        if (__builtin_mul_overflow(n, xSize, &xBytes) || __builtin_mul_overflow(n, ySize, &yBytes))
            return pwf_error_occurred;
        const double unset = pwf_unset_double_value;
        if (mXBuffer.getBufferSize() != xBytes) {
            mXBuffer.setBufferSize(xBytes);
            mXBuffer.initializeBuffer(&unset, sizeof(unset));
        }
        if (mYBuffer.getBufferSize() != yBytes) {
            mYBuffer.setBufferSize(yBytes);
            mYBuffer.initializeBuffer(&unset, sizeof(unset));
        }
    }
    // Unsaved values follow the change of the count, within 0 to n.
    const std::uint64_t grown = mNbOfUnsavedValues + n;
    if (grown < mNbOfValues || grown - mNbOfValues > n)
        mNbOfUnsavedValues = n;
    else
        mNbOfUnsavedValues = grown - mNbOfValues;
    mNbOfValues = n;
    return pwf_ok;
}

}  // namespace pwf_1
