// Helpers shared by the viewer's settings records: one stored field in the serializer's
// direction, and the padding of enabled-kind vectors read back from a store.
#pragma once

#include <cstddef>
#include <vector>

#include "settings/data_base_serializer.h"

namespace settingsRecordFields
{

// Writes the field while the serializer writes, reads it otherwise.
template <class T>
void serdeser(qv3::cDataBaseSerializer& serializer, T& field)
{
    if (serializer.serializing)
        serializer.ser(field);
    else
        serializer.deser(field);
}

// Runs fields() (the record's fields in stored order, each through serdeser); when
// reading, then runs repair() to restore what the record promises its users, also when
// a field failed to read (the failure then goes on to the caller).
template <class FIELDS, class REPAIR>
void serdeserRecord(qv3::cDataBaseSerializer& serializer, FIELDS fields, REPAIR repair)
{
    if (serializer.serializing) {
        fields();
        return;
    }
    try {
        fields();
    } catch (...) {
        repair();
        throw;
    }
    repair();
}

// A vector of enabled kinds read back shorter than its number of kinds gains the missing
// kinds switched off; a longer one keeps its entries.
inline void padFlags(std::vector<bool>& flags, std::size_t count)
{
    if (flags.size() < count)
        flags.resize(count, false);
}

}  // namespace settingsRecordFields
