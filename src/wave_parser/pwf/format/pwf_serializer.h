// Tagged little-endian encoder and decoder of the portable waveform file format: every
// value a PWF file or a file-server message holds goes through it.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "wave_parser/pwf/format/pwf_buffer.h"

namespace pwf_1
{

namespace PWFSerializer
{

// Type tags: the first byte of every encoded value; stored in files and sent to
// file-server clients: never renumber.
enum serializer_data_type : std::uint8_t
{
    type_none = 0,  // what a read past the end of the data gives; never accepted
    type_vector = 1,
    type_string = 2,
    type_false = 3,
    type_true = 4,
    type_uint8 = 5,
    type_uint16 = 6,
    type_uint24 = 7,
    type_uint32 = 8,
    type_uint40 = 9,
    type_uint48 = 10,
    type_uint56 = 11,
    type_uint64 = 12,
    type_float = 13,  // reserved: never written, cannot be read
    type_double = 14,
    type_uint8_b = 15,  // 15 to 22: second integer family of 1 to 8 bytes, read only
    type_uint64_b = 22,
    type_property_table_entry = 100,
    type_string_table_entry = 101,
    type_type_table_entry = 102,
    type_section_index_entry = 103,
    type_variable = 104,
    type_variable_data_block = 105,
    type_file_record = 106,
    type_file_contents_entry = 107,
    type_expression_variable = 108,
    type_section_changes = 201,
};

// A short name of a tag for diagnostics ("uint8", "vector", "file record", ...).
std::string serializer_data_type_as_string(std::uint64_t tag);

}  // namespace PWFSerializer

// Thrown by every failed encoding or decoding step. It carries no text: the step has
// stored its message in the serializer (getErrorText) before throwing.
class cPWFSerializerException : public std::exception
{
public:
    const char* what() const noexcept override { return "PWF serializer failure"; }
};

// Encodes into and decodes from its own buffer. Record types take part through
//   void serialize(cPWFSerializer&) const;  void deserialize(cPWFSerializer&);
//   static constexpr PWFSerializer::serializer_data_type serializerTag;  (element tag)
//   static constexpr std::uint64_t minimumSerializedSize;  (bytes of its smallest form)
// Every failure stores its message as the error text (some keep the text as it was)
// and throws cPWFSerializerException; bytes already appended stay in the buffer.
// Counts read from the data are checked against the bytes left before anything is
// allocated, and vectors nest at most maximumVectorDepth deep.
class cPWFSerializer : public cPWFBuffer
{
public:
    static constexpr unsigned maximumVectorDepth = 256;

    void serializeDataType(std::uint64_t tag);
    // The next byte; type_none at the end of the data.
    std::uint8_t deserializeDataType();

    static std::uint8_t getIntegerSerializerType(std::uint64_t value);
    // Payload bytes of an integer tag; 0 for every other tag.
    static std::uint64_t getDataSize(std::uint64_t tag);
    static std::uint8_t getSerializerType(const std::string&) { return PWFSerializer::type_string; }
    static std::uint8_t getSerializerType(double) { return PWFSerializer::type_double; }
    static std::uint8_t getSerializerType(float) { return PWFSerializer::type_float; }
    static std::uint8_t getSerializerType(bool value)
    {
        return value ? PWFSerializer::type_true : PWFSerializer::type_false;
    }
    static std::uint8_t getSerializerType(std::uint64_t value)
    {
        return getIntegerSerializerType(value);
    }
    static std::uint8_t getSerializerType(const std::vector<std::uint64_t>& values);

    void serializeBasic(std::uint64_t value);
    void serializeBasic(bool value);
    void serializeBasic(double value);
    void serializeBasic(const std::string& value);
    void serializeBasic(const std::vector<std::uint64_t>& values);
    void deserializeBasic(std::uint64_t& value);
    void deserializeBasic(bool& value);
    void deserializeBasic(double& value);
    void deserializeBasic(std::string& value);
    void deserializeBasic(std::vector<std::uint64_t>& values);
    // A record with its element tag first (contents entries, data blocks).
    template <class T>
    void deserializeBasic(T& record)
    {
        if (deserializeDataType() != T::serializerTag)
            fail("deserialization type mismatch");
        record.deserialize(*this);
    }
    // An unsigned integer that must fit 32 bits (codes and counts of the records).
    void deserializeUInt32(std::uint32_t& value);

    // Vector of records from the start index on.
    template <class T>
    void serializeVector(const std::vector<T>& values, std::uint64_t start = 0)
    {
        if (start > values.size())
            fail("serialization bad vector start index");
        serializeDataType(PWFSerializer::type_vector);
        serializeBasic(static_cast<std::uint64_t>(values.size() - start));
        for (std::uint64_t i = start; i < values.size(); ++i) {
            serializeDataType(T::serializerTag);
            values[i].serialize(*this);
        }
    }
    // Appends the elements read to the vector's contents.
    template <class T>
    void deserializeVector(std::vector<T>& values)
    {
        const std::uint64_t count = deserializeVectorHeader(T::minimumSerializedSize);
        cDepthGuard guard(*this);
        values.reserve(values.size() + count);
        for (std::uint64_t i = 0; i < count; ++i) {
            if (deserializeDataType() != T::serializerTag)
                fail("deserialization type mismatch");
            T element;
            element.deserialize(*this);
            values.push_back(std::move(element));
        }
    }

    void compressBuffer(std::uint64_t setting);
    void decompressBuffer(std::uint64_t setting);
    void clearBuffer() { clear(); }

    std::uint64_t getCompression() const { return mCompression; }
    void setCompression(std::uint64_t setting) { mCompression = setting; }
    const std::string& getErrorText() const { return mErrorText; }
    void clearErrorText() { mErrorText.clear(); }
    // Stores a message without failing (a check outside the encoding refused the data).
    void setErrorText(const std::string& text) { mErrorText = text; }

    // Stores the message and throws; failWithoutText keeps the current message.
    [[noreturn]] void fail(const char* text);
    [[noreturn]] void failWithoutText();

private:
    // Limits the nesting of vectors read (an expression tree from a file could
    // otherwise exhaust the stack).
    class cDepthGuard
    {
    public:
        explicit cDepthGuard(cPWFSerializer& serializer);
        ~cDepthGuard() { --mSerializer.mVectorDepth; }
        cDepthGuard(const cDepthGuard&) = delete;
        cDepthGuard& operator=(const cDepthGuard&) = delete;

    private:
        cPWFSerializer& mSerializer;
    };

    // Reads the vector tag and the element count; refuses a count that the bytes left
    // cannot hold with elements of at least minimumElementSize bytes after their tag.
    std::uint64_t deserializeVectorHeader(std::uint64_t minimumElementSize);
    void putInteger(std::uint8_t tag, std::uint64_t value, std::uint64_t width);
    std::uint64_t getInteger(std::uint64_t width);

    std::uint64_t mCompression = 0;
    std::string mErrorText;
    unsigned mVectorDepth = 0;
};

}  // namespace pwf_1
