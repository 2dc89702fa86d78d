// Address of one record of a PWF file (position and size in bytes), as the contents,
// the section index and the curves' data-block lists store it.
#pragma once

#include <cstdint>
#include <string>

#include "wave_parser/pwf/format/pwf_serializer.h"

namespace pwf_1
{

// Position 0 and size 0 mark a record that has not been written yet.
class cPWFFileRecord
{
public:
    static constexpr PWFSerializer::serializer_data_type serializerTag =
        PWFSerializer::type_file_record;
    static constexpr std::uint64_t minimumSerializedSize = 4;

    cPWFFileRecord() = default;
    cPWFFileRecord(std::uint64_t position, std::uint64_t size) : mPosition(position), mSize(size) {}

    void clear() { mPosition = mSize = 0; }
    bool checkIsEmpty() const { return mPosition == 0 && mSize == 0; }
    std::uint64_t getPosition() const { return mPosition; }
    std::uint64_t getSize() const { return mSize; }
    void setPosition(std::uint64_t position) { mPosition = position; }
    void setSize(std::uint64_t size) { mSize = size; }

    void serialize(cPWFSerializer& serializer) const;
    void deserialize(cPWFSerializer& serializer);
    static std::uint8_t getSerializerType() { return serializerTag; }
    // "( position , size )" on standard output.
    void print() const;
    std::string toString() const;

    bool operator==(const cPWFFileRecord&) const = default;

private:
    std::uint64_t mPosition = 0;
    std::uint64_t mSize = 0;
};

}  // namespace pwf_1
