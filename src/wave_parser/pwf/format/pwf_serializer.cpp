// Tagged encoding of the PWF layer.
#include "wave_parser/pwf/format/pwf_serializer.h"

#include <bit>
#include <cstring>

namespace pwf_1
{

namespace PWFSerializer
{

std::string serializer_data_type_as_string(std::uint64_t tag)
{
    switch (tag) {
    case type_none:
        return "none";
    case type_vector:
        return "vector";
    case type_string:
        return "string";
    case type_false:
        return "false";
    case type_true:
        return "true";
    case type_float:
        return "float";
    case type_double:
        return "double";
    case type_property_table_entry:
        return "property table entry";
    case type_string_table_entry:
        return "string table entry";
    case type_type_table_entry:
        return "type table entry";
    case type_section_index_entry:
        return "section index entry";
    case type_variable:
        return "variable";
    case type_variable_data_block:
        return "variable data block";
    case type_file_record:
        return "file record";
    case type_file_contents_entry:
        return "file contents entry";
    case type_expression_variable:
        return "expression";
    case type_section_changes:
        return "section changes";
    default:
        break;
    }
    const std::uint64_t width = cPWFSerializer::getDataSize(tag);
    return width != 0 ? "uint" + std::to_string(8 * width) : "unknown";
}

}  // namespace PWFSerializer

using namespace PWFSerializer;

void cPWFSerializer::fail(const char* text)
{
    mErrorText = text;
    throw cPWFSerializerException();
}

void cPWFSerializer::failWithoutText()
{
    throw cPWFSerializerException();
}

cPWFSerializer::cDepthGuard::cDepthGuard(cPWFSerializer& serializer) : mSerializer(serializer)
{
    if (mSerializer.mVectorDepth >= maximumVectorDepth)
        mSerializer.fail("vector nesting too deep");
    ++mSerializer.mVectorDepth;
}

void cPWFSerializer::serializeDataType(std::uint64_t tag)
{
    if (tag > 254)
        fail("type identifier > 255 are not yet supported");
    const auto byte = static_cast<std::uint8_t>(tag);
    put(&byte, 1);
}

std::uint8_t cPWFSerializer::deserializeDataType()
{
    std::uint8_t tag = type_none;
    if (!get(&tag, 1))
        return type_none;
    return tag;
}

std::uint8_t cPWFSerializer::getIntegerSerializerType(std::uint64_t value)
{
    if (value <= 0xFFu)
        return type_uint8;
    if (value <= 0xFFFFu)
        return type_uint16;
    if (value <= 0xFFFFFFu)
        return type_uint24;
    if (value <= 0xFFFFFFFFu)
        return type_uint32;
    return type_uint64;
}

std::uint64_t cPWFSerializer::getDataSize(std::uint64_t tag)
{
    if (tag >= type_uint8 && tag <= type_uint64)
        return tag - type_uint8 + 1;
    if (tag >= type_uint8_b && tag <= type_uint64_b)
        return tag - type_uint8_b + 1;
    return 0;
}

std::uint8_t cPWFSerializer::getSerializerType(const std::vector<std::uint64_t>& values)
{
    std::uint8_t tag = type_uint8;
    for (std::uint64_t value : values) {
        const std::uint8_t own = getIntegerSerializerType(value);
        if (own > tag)
            tag = own;
    }
    return tag;
}

void cPWFSerializer::putInteger(std::uint8_t tag, std::uint64_t value, std::uint64_t width)
{
    std::uint8_t bytes[9];
    std::uint64_t n = 0;
    if (tag != type_none)
        bytes[n++] = tag;
    for (std::uint64_t i = 0; i < width; ++i)
        bytes[n++] = static_cast<std::uint8_t>(value >> (8 * i));
    put(bytes, n);
}

std::uint64_t cPWFSerializer::getInteger(std::uint64_t width)
{
    std::uint8_t bytes[8];
    if (!get(bytes, width))
        fail("deserialization beyond the end of the data");
    std::uint64_t value = 0;
    for (std::uint64_t i = 0; i < width; ++i)
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return value;
}

void cPWFSerializer::serializeBasic(std::uint64_t value)
{
    const std::uint8_t tag = getIntegerSerializerType(value);
    putInteger(tag, value, getDataSize(tag));
}

void cPWFSerializer::serializeBasic(bool value)
{
    serializeDataType(getSerializerType(value));
}

void cPWFSerializer::serializeBasic(double value)
{
    putInteger(type_double, std::bit_cast<std::uint64_t>(value), 8);
}

void cPWFSerializer::serializeBasic(const std::string& value)
{
    serializeDataType(type_string);
    serializeBasic(static_cast<std::uint64_t>(value.size()));
    put(value.data(), value.size());
}

void cPWFSerializer::serializeBasic(const std::vector<std::uint64_t>& values)
{
    const std::uint8_t tag = getSerializerType(values);
    const std::uint64_t width = getDataSize(tag);
    serializeDataType(tag);
    serializeBasic(static_cast<std::uint64_t>(values.size()));
    for (std::uint64_t value : values)
        putInteger(type_none, value, width);
}

void cPWFSerializer::deserializeBasic(std::uint64_t& value)
{
    const std::uint64_t width = getDataSize(deserializeDataType());
    if (width == 0)
        failWithoutText();
    value = getInteger(width);
}

void cPWFSerializer::deserializeBasic(bool& value)
{
    const std::uint8_t tag = deserializeDataType();
    if (tag != type_false && tag != type_true)
        fail("boolean deserialization type mismatch");
    value = tag == type_true;
}

void cPWFSerializer::deserializeBasic(double& value)
{
    if (deserializeDataType() != type_double)
        fail("double deserialization type mismatch");
    value = std::bit_cast<double>(getInteger(8));
}

void cPWFSerializer::deserializeBasic(std::string& value)
{
    if (deserializeDataType() != type_string)
        fail("string deserialization type mismatch");
    std::uint64_t length = 0;
    deserializeBasic(length);
    if (length > getRemainingSize())
        fail("string deserialization beyond the end of the data");
    value.assign(reinterpret_cast<const char*>(getBufferPositionPointer()), length);
    advanceBuffer(length);
}

void cPWFSerializer::deserializeBasic(std::vector<std::uint64_t>& values)
{
    const std::uint64_t width = getDataSize(deserializeDataType());
    if (width == 0)
        failWithoutText();
    std::uint64_t count = 0;
    deserializeBasic(count);
    if (count > getRemainingSize() / width)
        fail("vector size exceeds the remaining data");
    values.resize(count);
    for (std::uint64_t& value : values)
        value = getInteger(width);
}

void cPWFSerializer::deserializeUInt32(std::uint32_t& value)
{
    std::uint64_t wide = 0;
    deserializeBasic(wide);
    if (wide > 0xFFFFFFFFu)
        fail("deserialization value out of range");
    value = static_cast<std::uint32_t>(wide);
}

std::uint64_t cPWFSerializer::deserializeVectorHeader(std::uint64_t minimumElementSize)
{
    if (deserializeDataType() != type_vector)
        fail("vector deserialization type mismatch");
    std::uint64_t count = 0;
    deserializeBasic(count);
    if (count > getRemainingSize() / (1 + minimumElementSize))
        fail("vector size exceeds the remaining data");
    return count;
}

void cPWFSerializer::compressBuffer(std::uint64_t setting)
{
    if (setting != 0)
        fail("buffer compression not yet available");
}

void cPWFSerializer::decompressBuffer(std::uint64_t setting)
{
    if (setting != 0)
        fail("buffer decompression not yet available");
}

}  // namespace pwf_1
