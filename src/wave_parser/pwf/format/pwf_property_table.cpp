// Property tables of a PWF file.
#include "wave_parser/pwf/format/pwf_property_table.h"

#include <iostream>

#include "wave_parser/pwf/format/pwf_string_table.h"

namespace pwf_1
{

void cPWFPropertyTableEntry::serialize(cPWFSerializer& serializer) const
{
    serializer.serializeBasic(static_cast<std::uint64_t>(mCode));
    if (mCode == pwf_property_own_name)
        serializer.serializeBasic(mName);
    serializer.serializeBasic(mStringValue);
    serializer.serializeBasic(mDoubleValue);
}

void cPWFPropertyTableEntry::deserialize(cPWFSerializer& serializer)
{
    clear();
    std::uint32_t code = 0;
    serializer.deserializeUInt32(code);
    mCode = static_cast<pwf_property_code_type>(code);
    if (mCode == pwf_property_own_name)
        serializer.deserializeBasic(mName);
    serializer.deserializeBasic(mStringValue);
    serializer.deserializeBasic(mDoubleValue);
}

bool cPWFPropertyTableEntry::checkConsistencyOfProperty() const
{
    return mCode == pwf_property_own_name || mName == 0;
}

std::string cPWFPropertyTableEntry::getTypeAsString() const
{
    return pwf_get_porperty_code_as_string(static_cast<std::uint64_t>(mCode));
}

void cPWFPropertyTableEntry::print(const cPWFStringTable& strings) const
{
    if (mCode == pwf_property_own_name) {
        std::string name;
        strings.convertToString(mName, name);
        std::cout << "string(" << mName << ") ~ " << (name.empty() ? "xxx" : name);
    } else {
        const std::string text = getTypeAsString();
        std::cout << "type[" << static_cast<std::uint64_t>(mCode) << "] ~ "
                  << (text.empty() ? "xxx" : text);
    }
    std::cout << " : ";
    std::string value;
    if (!strings.convertToString(mStringValue, value)) {
        std::cout << " xxx ";
        return;
    }
    const bool hasDouble = !pwf_check_double_is_unset(mDoubleValue);
    if (!value.empty()) {
        std::cout << "string(" << mStringValue << ") ~ " << value;
        if (hasDouble)
            std::cout << " = " << mDoubleValue;
    } else if (hasDouble) {
        std::cout << mDoubleValue;
    } else {
        std::cout << " xxx ";
    }
}

void cPWFPropertyTable::clear()
{
    mNbOfSavedEntries = 0;
    mEntries.clear();
}

void cPWFPropertyTable::serialize(cPWFSerializer& serializer) const
{
    serializer.serializeVector(mEntries, mNbOfSavedEntries);
}

void cPWFPropertyTable::deserialize(cPWFSerializer& serializer)
{
    serializer.deserializeVector(mEntries);
}

pwf_return_code_type cPWFPropertyTable::addProperty(const pwf_property_type& property)
{
    if (property.mName != nullptr || property.mStringValue != nullptr)
        return pwf_inconsistent_property_definition;
    mEntries.emplace_back(property.mCode, 0, 0, property.mDoubleValue);
    return pwf_ok;
}

void cPWFPropertyTable::print(const cPWFStringTable& strings) const
{
    std::cout << mEntries.size() << " properties" << std::endl;
    for (std::uint64_t i = 0; i < mEntries.size(); ++i) {
        std::cout << "prop #" << i << " : ";
        mEntries[i].print(strings);
        std::cout << std::endl;
    }
}

}  // namespace pwf_1
