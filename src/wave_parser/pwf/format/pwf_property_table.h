// Property tables of a PWF file: the typed name/value lists of the file header and of
// every type, section and curve, written incrementally from their saved count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wave_parser/pwf/interface/pwf_interface.h"
#include "wave_parser/pwf/format/pwf_serializer.h"

namespace pwf_1
{

class cPWFStringTable;

// One property: named by its code, or by its own text (code 2, name index); its value
// is a string-table index and a double (pwf_unset_double_value for none).
class cPWFPropertyTableEntry
{
public:
    static constexpr PWFSerializer::serializer_data_type serializerTag =
        PWFSerializer::type_property_table_entry;
    static constexpr std::uint64_t minimumSerializedSize = 13;

    cPWFPropertyTableEntry() = default;
    cPWFPropertyTableEntry(pwf_property_code_type code, std::uint64_t name,
                           std::uint64_t stringValue, double doubleValue)
        : mCode(code), mName(name), mStringValue(stringValue), mDoubleValue(doubleValue)
    {}

    void clear() { *this = cPWFPropertyTableEntry(); }
    void serialize(cPWFSerializer& serializer) const;
    void deserialize(cPWFSerializer& serializer);
    // Code 2 always; any other code only without a name index.
    bool checkConsistencyOfProperty() const;
    std::string getTypeAsString() const;
    // One line of the database's listing (no line end).
    void print(const cPWFStringTable& strings) const;

    pwf_property_code_type mCode = pwf_property_own_name;
    std::uint64_t mName = 0;
    std::uint64_t mStringValue = 0;
    double mDoubleValue = pwf_unset_double_value;
};

class cPWFPropertyTable
{
public:
    void clear();
    // The entries from the saved count on; reading appends.
    void serialize(cPWFSerializer& serializer) const;
    void deserialize(cPWFSerializer& serializer);
    // Adds a property given by code and double only: a record with a name or a string
    // value is refused with pwf_inconsistent_property_definition.
    pwf_return_code_type addProperty(const pwf_property_type& property);
    // The number of entries and one line per entry on standard output.
    void print(const cPWFStringTable& strings) const;

    std::uint64_t getNumberOfProperties() const { return mEntries.size(); }

    std::uint64_t mNbOfSavedEntries = 0;
    std::vector<cPWFPropertyTableEntry> mEntries;
    // The texts the last property read out of this table handed out.
    std::string mNameText;
    std::string mStringValueText;
};

}  // namespace pwf_1
