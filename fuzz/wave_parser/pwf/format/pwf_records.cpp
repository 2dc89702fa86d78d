// Fuzz target: arbitrary bytes decoded as each kind of PWF record. The first byte picks
// the kind (contents page, property, string and type table, file header, curve record
// with its data block and expression tree, single records, a run of tagged values); the
// rest is the record's bytes. Every input must end with a return code.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "wave_parser/pwf/format/pwf_file_contents.h"
#include "wave_parser/pwf/format/pwf_file_header.h"
#include "wave_parser/pwf/interface/pwf_interface_values.h"
#include "wave_parser/pwf/format/pwf_string_table.h"
#include "wave_parser/pwf/database/pwf_tmp_vectors.h"
#include "wave_parser/pwf/format/pwf_type_table.h"
#include "wave_parser/pwf/format/pwf_variable.h"

namespace
{

using namespace pwf_1;

// Reads the compression marker of a framed record.
void readMarker(cPWFSerializer& serializer)
{
    std::uint64_t marker = 0;
    serializer.deserializeBasic(marker);
    serializer.decompressBuffer(marker);
}

// What a loader does with a curve read from a section record: load the block that
// follows, hand the values out, overwrite one, lay out the expression tree.
void exerciseCurve(cPWFVariable& curve, cPWFSerializer& serializer, std::uint8_t format,
                   std::uint8_t vectorSize)
{
    cPWFTypeTable types;
    types.mEntries.emplace_back(pwf_unit_v, 0, static_cast<pwf_data_format_type>(format % 23),
                                vectorSize, std::vector<std::uint64_t>{});
    curve.mTypeIndex %= 2;  // sometimes out of range
    if (curve.initializeDataType(types) != pwf_ok)
        curve.mDataFormat = pwf_format_double;
    curve.release();
    curve.reserveBuffers();
    const std::uint64_t count =
        curve.mDataBlocks.empty() ? curve.mNbOfValues : curve.mDataBlocks.front().mNbOfValues;
    curve.appendValuesFromBuffer(serializer, count);
    curve.checkHasBeenLoaded();
    pwf_data_value_type values;
    pwf_initialize_value(&values);
    curve.getValues(values);
    std::uint64_t position = 0;
    std::uint64_t size = 0;
    curve.getStringEntryPositionAndSize(0, position, size);
    cPWFInterfaceValues replacement("replacement");
    replacement.mDoubleRealValue = 1.0;
    curve.setValue(curve.mNbOfValues / 2, replacement);
    curve.copyValuesFromBuffer(serializer);

    const std::uint64_t nodes = curve.mExpression.countNumberOfExpressions();
    cPWFTmpVectors scratch;
    pwf_curve_type record;
    pwf_initialize_curve(&record);
    curve.mExpression.buildExpression(record, scratch.resizeTmpExpressionVector(nodes));
    cPWFExpressionVariable copy;
    copy.defineExpression(record.mExpression);

    // Whatever was read writes again.
    cPWFSerializer out;
    curve.serialize(out);
    curve.serializeBuffer(out);
}

// A run of tagged values read by the kind their tag names, until the data end or fail;
// integer tags start integer vectors when asked to.
void readValues(cPWFSerializer& serializer, bool integerVectors)
{
    while (serializer.getRemainingSize() != 0) {
        const std::uint8_t tag = *serializer.getBufferPositionPointer();
        std::uint64_t integer = 0;
        std::string text;
        double real = 0;
        bool flag = false;
        std::vector<std::uint64_t> integers;
        std::vector<cPWFFileRecord> records;
        switch (tag) {
        case PWFSerializer::type_vector:
            serializer.deserializeVector(records);
            break;
        case PWFSerializer::type_string:
            serializer.deserializeBasic(text);
            break;
        case PWFSerializer::type_false:
        case PWFSerializer::type_true:
            serializer.deserializeBasic(flag);
            break;
        case PWFSerializer::type_double:
            serializer.deserializeBasic(real);
            break;
        default:
            if (integerVectors)
                serializer.deserializeBasic(integers);
            else
                serializer.deserializeBasic(integer);
            break;
        }
    }
}

pwf_return_code_type decodeRecord(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return pwf_ok;
    const std::uint8_t kind = data[0];
    cPWFSerializer serializer;
    serializer.put(data + 3, size - 3);
    try {
        switch (kind % 8) {
        case 0: {
            cPWFFileContents contents;
            readMarker(serializer);
            contents.deserialize(serializer);
            std::vector<cPWFFileRecord> records;
            contents.getStringTableRecords(records);
            cPWFSerializer out;
            std::uint64_t counted = 0;
            contents.serialize(out, 994, counted);
            break;
        }
        case 1: {
            cPWFPropertyTable properties;
            properties.deserialize(serializer);
            for (const cPWFPropertyTableEntry& entry : properties.mEntries)
                entry.checkConsistencyOfProperty();
            break;
        }
        case 2: {
            cPWFStringTable strings;
            readMarker(serializer);
            strings.deserialize(serializer);
            std::string text;
            for (std::uint64_t index = 0; index <= strings.getNumberOfEntries() + 1; ++index)
                strings.convertToString(index, text);
            break;
        }
        case 3: {
            cPWFTypeTable types;
            readMarker(serializer);
            types.deserialize(serializer);
            for (std::uint64_t i = 0; i < types.mEntries.size(); ++i) {
                types.mEntries[i].checkConsistencyOfDataType(i);
                std::uint64_t found = 0;
                types.findType(types.mEntries[i], found);
            }
            break;
        }
        case 4: {
            cPWFFileHeader header;
            header.clear();
            readMarker(serializer);
            header.deserialize(serializer);
            return header.checkFileHeader();
        }
        case 5: {
            cPWFVariable curve;
            curve.deserialize(serializer);
            exerciseCurve(curve, serializer, data[1], data[2]);
            break;
        }
        case 6: {
            cPWFFileContentsEntry entry;
            cPWFVariableDataBlock block;
            if (data[1] % 2 == 0)
                serializer.deserializeBasic(entry);
            else
                serializer.deserializeBasic(block);
            break;
        }
        default:
            readValues(serializer, data[1] % 2 == 1);
            break;
        }
    } catch (const cPWFSerializerException&) {
        return pwf_string_table_error;
    }
    return pwf_ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    decodeRecord(data, size);
    return 0;
}
