// Type table of a PWF file.
#include "wave_parser/pwf/format/pwf_type_table.h"

#include "wave_parser/pwf/format/pwf_string_table.h"

namespace pwf_1
{

void cPWFTypeTableEntry::serialize(cPWFSerializer& serializer) const
{
    serializer.serializeBasic(static_cast<std::uint64_t>(mUnit));
    if (mUnit == pwf_unit_named)
        serializer.serializeBasic(mUnitName);
    serializer.serializeBasic(static_cast<std::uint64_t>(mDataFormat));
    if (mDataFormat == pwf_format_struct)
        serializer.serializeBasic(mSubTypes);
    else if (mDataFormat == pwf_format_uint8_vector || mDataFormat == pwf_format_fixed_length_text)
        serializer.serializeBasic(mVectorSize);
    mProperties.serialize(serializer);
}

void cPWFTypeTableEntry::deserialize(cPWFSerializer& serializer)
{
    mProperties.clear();
    mUnitName = 0;
    mVectorSize = 0;
    mSubTypes.clear();
    std::uint32_t code = 0;
    serializer.deserializeUInt32(code);
    mUnit = static_cast<pwf_type_unit_type>(code);
    if (mUnit == pwf_unit_named)
        serializer.deserializeBasic(mUnitName);
    serializer.deserializeUInt32(code);
    mDataFormat = static_cast<pwf_data_format_type>(code);
    if (mDataFormat == pwf_format_struct)
        serializer.deserializeBasic(mSubTypes);
    else if (mDataFormat == pwf_format_uint8_vector || mDataFormat == pwf_format_fixed_length_text)
        serializer.deserializeBasic(mVectorSize);
    mProperties.deserialize(serializer);
}

pwf_return_code_type cPWFTypeTableEntry::checkConsistencyOfDataType(std::uint64_t ownIndex) const
{
    if (mUnit == pwf_unit_none || (mUnit == pwf_unit_named && mUnitName == 0))
        return pwf_inconsistent_type_definition;
    if (mDataFormat == pwf_format_not_given || mDataFormat > pwf_format_fixed_length_text)
        return pwf_inconsistent_type_definition;
    bool consistent = false;
    if (mDataFormat == pwf_format_struct) {
        consistent = !mSubTypes.empty() && mVectorSize == 0;
        for (std::uint64_t member : mSubTypes)
            consistent = consistent && member < ownIndex;
    } else if (mDataFormat == pwf_format_uint8_vector ||
               mDataFormat == pwf_format_fixed_length_text) {
        consistent = mSubTypes.empty() && mVectorSize != 0;
    } else {
        consistent = mSubTypes.empty() && mVectorSize == 0;
    }
    return consistent ? pwf_ok : pwf_inconsistent_type_definition;
}

std::string cPWFTypeTableEntry::getUnitAsString(const cPWFStringTable& strings) const
{
    std::string text;
    if (mUnit == pwf_unit_named && strings.convertToString(mUnitName, text))
        return text;
    return getUnitAsString();
}

bool cPWFTypeTableEntry::checkIsSameType(const cPWFTypeTableEntry& other) const
{
    return mUnit == other.mUnit && mUnitName == other.mUnitName &&
           mDataFormat == other.mDataFormat && mVectorSize == other.mVectorSize &&
           mSubTypes == other.mSubTypes;
}

bool cPWFTypeTable::findType(const cPWFTypeTableEntry& entry, std::uint64_t& index) const
{
    for (std::uint64_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].checkIsSameType(entry)) {
            index = i;
            return true;
        }
    }
    index = mEntries.size();
    return false;
}

bool cPWFTypeTable::checkIsParameterizedType(std::uint64_t typeIndex) const
{
    return typeIndex < mEntries.size() && mEntries[typeIndex].checkIsParameterizedType();
}

std::int32_t* cPWFTypeTable::resizeTmpSubTypeArray(std::uint64_t n)
{
    if (n > mTmpSubTypes.size())
        mTmpSubTypes.resize(n);
    return mTmpSubTypes.data();
}

void cPWFTypeTable::clear()
{
    mNbOfSavedEntries = 0;
    mEntries.clear();
}

void cPWFTypeTable::serialize(cPWFSerializer& serializer) const
{
    serializer.serializeVector(mEntries, mNbOfSavedEntries);
}

void cPWFTypeTable::deserialize(cPWFSerializer& serializer)
{
    serializer.deserializeVector(mEntries);
}

}  // namespace pwf_1
