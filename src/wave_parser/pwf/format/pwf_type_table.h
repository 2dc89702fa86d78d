// Type table of a PWF file: the data types of its curves (data format, unit, vector size,
// struct members, properties), written incrementally from the saved count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wave_parser/pwf/interface/pwf_interface.h"
#include "wave_parser/pwf/format/pwf_property_table.h"

namespace pwf_1
{

class cPWFTypeTableEntry
{
public:
    static constexpr PWFSerializer::serializer_data_type serializerTag =
        PWFSerializer::type_type_table_entry;
    static constexpr std::uint64_t minimumSerializedSize = 7;

    cPWFTypeTableEntry() = default;
    cPWFTypeTableEntry(pwf_type_unit_type unit, std::uint64_t unitName,
                       pwf_data_format_type dataFormat, std::uint64_t vectorSize,
                       const std::vector<std::uint64_t>& subTypes)
        : mUnit(unit), mUnitName(unitName), mDataFormat(dataFormat), mVectorSize(vectorSize),
          mSubTypes(subTypes)
    {}

    // Only what the format uses is written: the unit name for unit 1, the members for
    // structs, the vector size for formats 13 and 14. Reading sets the rest to 0/empty.
    void serialize(cPWFSerializer& serializer) const;
    void deserialize(cPWFSerializer& serializer);

    bool checkIsVectorType() const { return mDataFormat == pwf_format_uint8_vector; }
    bool checkIsStructType() const { return mDataFormat == pwf_format_struct; }
    bool checkIsParameterizedType() const
    {
        return pwf_check_data_format_is_parameterized(mDataFormat);
    }
    bool checkIsComplexType() const { return pwf_check_data_format_is_complex(mDataFormat); }
    std::string getDataFormatAsString() const
    {
        return pwf_get_data_format_code_as_string(mDataFormat);
    }
    std::string getUnitAsString() const { return pwf_get_unit_code_as_string(mUnit); }
    // For unit 1 its own name when the string table has it, else the unit code's text.
    std::string getUnitAsString(const cPWFStringTable& strings) const;
    // pwf_ok, or pwf_inconsistent_type_definition for a type that breaks the rules;
    // ownIndex is the type's index (struct members must lie below it).
    pwf_return_code_type checkConsistencyOfDataType(std::uint64_t ownIndex) const;
    // Unit, unit name, format, vector size and members equal (properties ignored).
    bool checkIsSameType(const cPWFTypeTableEntry& other) const;

    cPWFPropertyTable mProperties;
    pwf_type_unit_type mUnit = pwf_unit_none;
    std::uint64_t mUnitName = 0;
    pwf_data_format_type mDataFormat = pwf_format_not_given;
    std::uint64_t mVectorSize = 0;
    std::vector<std::uint64_t> mSubTypes;
};

class cPWFTypeTable
{
public:
    // The first entry equal to the given one (properties ignored): true and its index;
    // otherwise false and the index a new entry would get.
    bool findType(const cPWFTypeTableEntry& entry, std::uint64_t& index) const;
    // False for an index out of range.
    bool checkIsParameterizedType(std::uint64_t typeIndex) const;
    // Scratch array of at least n member indices (contents not kept; never shrinks).
    std::int32_t* resizeTmpSubTypeArray(std::uint64_t n);

    void clear();
    // The entries from the saved count on; reading appends.
    void serialize(cPWFSerializer& serializer) const;
    void deserialize(cPWFSerializer& serializer);

    std::uint64_t getNumberOfTypes() const { return mEntries.size(); }

    std::uint64_t mNbOfSavedEntries = 0;
    std::vector<cPWFTypeTableEntry> mEntries;
    // What the last type read out handed out: the unit name and the member indices.
    std::string mUnitText;
    std::vector<std::int32_t> mTmpSubTypes;
};

}  // namespace pwf_1
