// One curve of a PWF file: description, blocks, serialization and buffer bookkeeping.
#include "wave_parser/pwf/format/pwf_variable.h"

#include <cstring>
#include <iostream>

namespace pwf_1
{

void cPWFVariableDataBlock::serialize(cPWFSerializer& serializer) const
{
    mRecord.serialize(serializer);
    serializer.serializeBasic(mNbOfValues);
}

void cPWFVariableDataBlock::deserialize(cPWFSerializer& serializer)
{
    mRecord.deserialize(serializer);
    serializer.deserializeBasic(mNbOfValues);
}

cPWFVariable::cPWFVariable(std::uint64_t name, std::uint64_t typeIndex,
                           std::uint64_t xAxisTypeIndex, const cPWFTypeTableEntry& type)
    : mName(name), mTypeIndex(typeIndex), mXAxisTypeIndex(xAxisTypeIndex),
      mDataFormat(type.mDataFormat), mVectorSize(type.mVectorSize)
{}

pwf_return_code_type cPWFVariable::initializeDataType(const cPWFTypeTable& types)
{
    if (mTypeIndex >= types.mEntries.size())
        return pwf_bad_index;
    mDataFormat = types.mEntries[mTypeIndex].mDataFormat;
    mVectorSize = types.mEntries[mTypeIndex].mVectorSize;
    return pwf_ok;
}

void cPWFVariable::getDataSize(std::uint64_t& xSize, std::uint64_t& ySize) const
{
    xSize = 0;
    ySize = 0;
    switch (mDataFormat) {
    case pwf_format_float:
        ySize = 4;
        break;
    case pwf_format_double:
    case pwf_format_float_complex:
    case pwf_format_uint64:
        ySize = 8;
        break;
    case pwf_format_double_complex:
        ySize = 16;
        break;
    case pwf_format_float_parameterized_float:
        xSize = ySize = 4;
        break;
    case pwf_format_double_parameterized_double:
        xSize = ySize = 8;
        break;
    case pwf_format_float_parameterized_float_complex:
        xSize = 4;
        ySize = 8;
        break;
    case pwf_format_double_parameterized_double_complex:
        xSize = 8;
        ySize = 16;
        break;
    case pwf_format_uint8:
        ySize = 1;
        break;
    case pwf_format_fixed_length_text:
        xSize = 8;
        ySize = mVectorSize;
        break;
    default:
        break;
    }
}

void cPWFVariable::reserveBuffers()
{
    if (mDataFormat == pwf_format_string)
        return;
    std::uint64_t xSize = 0;
    std::uint64_t ySize = 0;
    getDataSize(xSize, ySize);
    // The counts come from the file: reserve no more than its data blocks can supply.
    std::uint64_t blockBytes = 0;
    for (const cPWFVariableDataBlock& block : mDataBlocks)
        if (__builtin_add_overflow(blockBytes, block.mRecord.getSize(), &blockBytes))
            return;
    std::uint64_t bytes = 0;
    if (!__builtin_mul_overflow(mNbOfValues, xSize, &bytes))
        mXBuffer.resizeBuffer(bytes < blockBytes ? bytes : blockBytes);
    if (!__builtin_mul_overflow(mNbOfValues, ySize, &bytes))
        mYBuffer.resizeBuffer(bytes < blockBytes ? bytes : blockBytes);
}

pwf_return_code_type cPWFVariable::appendValuesFromBuffer(const cPWFSerializer& serializer,
                                                          std::uint64_t n)
{
    const std::uint8_t* data = serializer.getBufferPositionPointer();
    const std::uint64_t remaining = serializer.getRemainingSize();
    if (mDataFormat == pwf_format_string) {
        std::uint64_t texts = 0;
        for (std::uint64_t i = 0; i < remaining; ++i)
            texts += data[i] == 0 ? 1 : 0;
        if (texts != n || (remaining != 0 && data[remaining - 1] != 0))
            return pwf_error_occurred;
        mYBuffer.put(data, remaining);
        return pwf_ok;
    }
    std::uint64_t xSize = 0;
    std::uint64_t ySize = 0;
    getDataSize(xSize, ySize);
    std::uint64_t xBytes = 0;
    std::uint64_t yBytes = 0;
    if (__builtin_mul_overflow(n, xSize, &xBytes) || __builtin_mul_overflow(n, ySize, &yBytes) ||
        xBytes > remaining || yBytes != remaining - xBytes)
        return pwf_error_occurred;
    mXBuffer.put(data, xBytes);
    mYBuffer.put(data + xBytes, yBytes);
    return pwf_ok;
}

pwf_return_code_type cPWFVariable::copyValuesFromBuffer(const cPWFSerializer& serializer)
{
    if (mDataFormat == pwf_format_string) {
        mXBuffer.clear();
        mYBuffer.clear();
        return pwf_ok;
    }
    std::uint64_t xSize = 0;
    std::uint64_t ySize = 0;
    getDataSize(xSize, ySize);
    const std::uint64_t size = serializer.getBufferSize();
    std::uint64_t xBytes = 0;
    std::uint64_t yBytes = 0;
    if (__builtin_mul_overflow(mNbOfValues, xSize, &xBytes) ||
        __builtin_mul_overflow(mNbOfValues, ySize, &yBytes) || xBytes > size ||
        yBytes != size - xBytes)
        return pwf_error_occurred;
    mXBuffer.clear();
    mYBuffer.clear();
    mXBuffer.put(serializer.getBufferStart(), xBytes);
    mYBuffer.put(serializer.getBufferStart() + xBytes, yBytes);
    return pwf_ok;
}

void cPWFVariable::serializeBuffer(cPWFSerializer& serializer) const
{
    serializer.put(mXBuffer.getBufferStart(), mXBuffer.getBufferSize());
    serializer.put(mYBuffer.getBufferStart(), mYBuffer.getBufferSize());
}

void cPWFVariable::resetNumberOfUnsavedValues()
{
    mNbOfUnsavedValues = 0;
    mXBuffer.clear();
    mYBuffer.clear();
}

bool cPWFVariable::checkHasBeenLoaded() const
{
    if (mNbOfValues == 0)
        return true;
    if (mDataFormat == pwf_format_string)
        return mYBuffer.getBufferSize() != 0;
    std::uint64_t xSize = 0;
    std::uint64_t ySize = 0;
    getDataSize(xSize, ySize);
    std::uint64_t xBytes = 0;
    std::uint64_t yBytes = 0;
    if (__builtin_mul_overflow(mNbOfValues, xSize, &xBytes) ||
        __builtin_mul_overflow(mNbOfValues, ySize, &yBytes))
        return false;
    return mXBuffer.getBufferSize() == xBytes && mYBuffer.getBufferSize() == yBytes;
}

bool cPWFVariable::findText(std::uint64_t index, std::uint64_t& position, std::uint64_t& size) const
{
    const auto* data = reinterpret_cast<const char*>(mYBuffer.getBufferStart());
    const std::uint64_t total = mYBuffer.getBufferSize();
    std::uint64_t start = 0;
    for (std::uint64_t i = 0; i < index; ++i) {
        const void* end = total > start ? std::memchr(data + start, 0, total - start) : nullptr;
        if (end == nullptr)
            return false;
        start = static_cast<std::uint64_t>(static_cast<const char*>(end) - data) + 1;
    }
    if (start >= total)
        return false;
    const void* end = std::memchr(data + start, 0, total - start);
    if (end == nullptr)
        return false;
    position = start;
    size = static_cast<std::uint64_t>(static_cast<const char*>(end) - data) - start;
    return true;
}

bool cPWFVariable::getStringEntryPositionAndSize(std::uint64_t index, std::uint64_t& position,
                                                 std::uint64_t& size) const
{
    if (index >= mNbOfValues || mYBuffer.getBufferSize() == 0)
        return false;
    return findText(index, position, size);
}

const char** cPWFVariable::resizeTmpStringVector(std::uint64_t n)
{
    if (n > mTmpStrings.mPointers.size())
        mTmpStrings.mPointers.resize(n);
    return mTmpStrings.mPointers.data();
}

std::string cPWFVariable::getNameString(const cPWFStringTable& strings) const
{
    std::string text;
    if (!strings.convertToString(mName, text))
        text.clear();
    return text;
}

void cPWFVariable::release()
{
    mXBuffer.freeBuffer();
    mYBuffer.freeBuffer();
    mTmpStrings.mPointers = std::vector<const char*>();
}

void cPWFVariable::clear()
{
    mName = mTypeIndex = mXAxisTypeIndex = 0;
    mDataFormat = pwf_format_not_given;
    mVectorSize = 0;
    mNbOfValues = mNbOfUnsavedValues = 0;
    mDataBlocks.clear();
    mProperties.clear();
    mXBuffer.clear();
    mYBuffer.clear();
}

void cPWFVariable::serialize(cPWFSerializer& serializer) const
{
    serializer.serializeBasic(mName);
    serializer.serializeBasic(mTypeIndex);
    serializer.serializeBasic(mXAxisTypeIndex);
    serializer.serializeBasic(mNbOfValues);
    mProperties.serialize(serializer);
    mExpression.serialize(serializer);
    if (mExpression.mKind == 0)
        serializer.serializeVector(mDataBlocks);
}

void cPWFVariable::deserialize(cPWFSerializer& serializer)
{
    serializer.deserializeBasic(mName);
    serializer.deserializeBasic(mTypeIndex);
    serializer.deserializeBasic(mXAxisTypeIndex);
    serializer.deserializeBasic(mNbOfValues);
    mProperties.deserialize(serializer);
    mExpression.deserialize(serializer);
    if (mExpression.mKind == 0) {
        mDataBlocks.clear();
        serializer.deserializeVector(mDataBlocks);
    }
}

void cPWFVariable::print() const
{
    std::cout << " - variable \"" << mName << "\" " << std::endl;
    std::cout << "type index == " << mTypeIndex << std::endl;
    std::cout << "x-axis type index == " << mXAxisTypeIndex << std::endl;
    std::cout << " [ ";
    for (const cPWFVariableDataBlock& block : mDataBlocks)
        std::cout << block.mRecord.getPosition() << "-" << block.mRecord.getSize() << " ";
    std::cout << "]" << std::endl;
}

void cPWFVariable::printStringVariable() const
{
    const auto* data = reinterpret_cast<const char*>(mYBuffer.getBufferStart());
    const std::uint64_t total = mYBuffer.getBufferSize();
    std::uint64_t start = 0;
    for (std::uint64_t index = 0; start < total; ++index) {
        const void* end = std::memchr(data + start, 0, total - start);
        const std::uint64_t stop =
            end != nullptr ? static_cast<std::uint64_t>(static_cast<const char*>(end) - data)
                           : total;
        std::cout << "string val [" << index << "] == " << std::string(data + start, stop - start)
                  << std::endl;
        start = stop + 1;
    }
}

}  // namespace pwf_1
