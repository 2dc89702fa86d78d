// One curve ("variable") of a PWF file: name, type, properties, derivation, the data
// blocks its values lie in, and the x and y value buffers being written or loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wave_parser/pwf/format/pwf_buffer.h"
#include "wave_parser/pwf/format/pwf_expression_variable.h"
#include "wave_parser/pwf/format/pwf_file_record.h"
#include "wave_parser/pwf/interface/pwf_interface.h"
#include "wave_parser/pwf/format/pwf_property_table.h"
#include "wave_parser/pwf/format/pwf_string_table.h"
#include "wave_parser/pwf/format/pwf_type_table.h"

namespace pwf_1
{

// One block of a curve's values in the file: raw bytes, the x parts of its values, then
// their y parts (texts with their terminators for string curves).
class cPWFVariableDataBlock
{
public:
    static constexpr PWFSerializer::serializer_data_type serializerTag =
        PWFSerializer::type_variable_data_block;
    static constexpr std::uint64_t minimumSerializedSize = 6;

    cPWFVariableDataBlock() = default;
    cPWFVariableDataBlock(const cPWFFileRecord& record, std::uint64_t nbOfValues)
        : mRecord(record), mNbOfValues(nbOfValues)
    {}

    void serialize(cPWFSerializer& serializer) const;
    void deserialize(cPWFSerializer& serializer);
    static std::uint8_t getSerializerType() { return serializerTag; }

    cPWFFileRecord mRecord;
    std::uint64_t mNbOfValues = 0;
};

// Values lie in two buffers by data format (x part, y part in bytes): string (none, text
// and terminator), float (-, 4), double (-, 8), float complex (-, 8), double complex
// (-, 16), parameterised float (4, 4), double (8, 8), float complex (4, 8), double complex
// (8, 16), uint64 (-, 8), uint8 (-, 1), fixed-length text (8, vector size); the other
// formats store no values. Results are pwf_return_code_type codes: pwf_ok, 1
// (pwf_error_occurred) for a refusal that changed nothing, pwf_bad_index.
class cPWFVariable
{
public:
    static constexpr PWFSerializer::serializer_data_type serializerTag =
        PWFSerializer::type_variable;
    static constexpr std::uint64_t minimumSerializedSize = 13;

    cPWFVariable() = default;
    // Data format and vector size are taken from the type entry.
    cPWFVariable(std::uint64_t name, std::uint64_t typeIndex, std::uint64_t xAxisTypeIndex,
                 const cPWFTypeTableEntry& type);

    void defineExpression(const pwf_expression_type& expression)
    {
        mExpression.defineExpression(expression);
    }
    // Takes data format and vector size from the table entry of the curve's type;
    // pwf_bad_index, with the curve unchanged, for an index out of range.
    pwf_return_code_type initializeDataType(const cPWFTypeTable& types);

    // Appends one value (mNbOfValues 0) or a run of values from the record; the record's
    // format must be 0 or the curve's (1 also for text curves of format 14).
    pwf_return_code_type addValue(const pwf_data_value_type& value);
    // Overwrites the value at index: formats double, double complex and string only;
    // refused for an index at or beyond the number of values or not in the buffers.
    pwf_return_code_type setValue(std::uint64_t index, const pwf_data_value_type& value);
    // Points the record at the buffered values (nothing copied); valid until the values
    // change or are released.
    pwf_return_code_type getValues(pwf_data_value_type& value);
    // n values of the unset pattern (strings: n empty texts).
    pwf_return_code_type initializeBuffer(std::uint64_t n);
    // Reserves room for the curve's values, but never more than its data blocks hold.
    void reserveBuffers();
    // Appends n values from the serializer's read position (x parts, then y parts; for
    // strings every byte up to the end). Refused unless the bytes left are exactly n
    // values (strings: n texts, each ending with its terminator). The position stays.
    pwf_return_code_type appendValuesFromBuffer(const cPWFSerializer& serializer, std::uint64_t n);
    // Replaces both buffers with the curve's number of values from the start of the
    // serializer's buffer, which must hold exactly that many; string curves end empty.
    pwf_return_code_type copyValuesFromBuffer(const cPWFSerializer& serializer);
    // The x buffer's and then the y buffer's bytes, untagged (the data-block layout).
    void serializeBuffer(cPWFSerializer& serializer) const;
    bool checkIfBufferIsFull(std::uint64_t threshold) const
    {
        return mXBuffer.getBufferSize() + mYBuffer.getBufferSize() >= threshold;
    }
    // After the unsaved values went into a data block: both buffers emptied.
    void resetNumberOfUnsavedValues();
    bool checkHasBeenLoaded() const;
    void getDataSize(std::uint64_t& xSize, std::uint64_t& ySize) const;
    // Offset and length (without terminator) of the index-th text of a string curve.
    bool getStringEntryPositionAndSize(std::uint64_t index, std::uint64_t& position,
                                       std::uint64_t& size) const;
    const char** resizeTmpStringVector(std::uint64_t n);
    // The curve's name from the string table; empty when the table has no text for it.
    std::string getNameString(const cPWFStringTable& strings) const;
    // Frees the buffers and the scratch array; the values must be loaded again.
    void release();
    // Everything but the expression back to empty.
    void clear();

    // Name, type, x-axis type, number of values, properties, expression and, for curves
    // with values of their own, the data blocks. Reading replaces expression and blocks.
    void serialize(cPWFSerializer& serializer) const;
    void deserialize(cPWFSerializer& serializer);
    void print() const;
    void printStringVariable() const;

    cPWFPropertyTable mProperties;
    cPWFExpressionVariable mExpression;
    std::vector<cPWFVariableDataBlock> mDataBlocks;
    std::uint64_t mName = 0;
    std::uint64_t mTypeIndex = 0;
    std::uint64_t mXAxisTypeIndex = 0;
    pwf_data_format_type mDataFormat = pwf_format_not_given;
    std::uint64_t mVectorSize = 0;
    cPWFBuffer mXBuffer;
    cPWFBuffer mYBuffer;
    std::uint64_t mNbOfValues = 0;
    std::uint64_t mNbOfUnsavedValues = 0;

private:
    // The text pointers getValues hands out; a copy of a curve starts without them.
    class cTmpStringVector
    {
    public:
        cTmpStringVector() = default;
        cTmpStringVector(const cTmpStringVector&) {}
        cTmpStringVector& operator=(const cTmpStringVector&) { return *this; }
        std::vector<const char*> mPointers;
    };

    // Index-th text: offset and length; false when the buffer holds fewer texts.
    bool findText(std::uint64_t index, std::uint64_t& position, std::uint64_t& size) const;

    cTmpStringVector mTmpStrings;
};

}  // namespace pwf_1
