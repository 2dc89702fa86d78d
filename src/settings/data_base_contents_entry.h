// One entry of the settings store's contents index: a record id with its entry type,
// in the older form and in the versioned form.
#pragma once

#include "settings/data_base_contents_types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv3
{

class cDataBaseSerializer;

class cDataBaseContentsEntry
{
public:
    cDataBaseContentsEntry() = default;
    cDataBaseContentsEntry(uint64_t id, dataBaseContentsTypes::dbEntryType type);
    cDataBaseContentsEntry(uint64_t id, dataBaseContentsTypes::dbEntryType type,
                           const std::string& text);
    cDataBaseContentsEntry(uint64_t id, dataBaseContentsTypes::dbEntryType type,
                           const std::vector<std::string>& texts);

    // Stored form: id (unsigned 64-bit), type (unsigned 32-bit), texts (vector of texts).
    void serializedeserialize(cDataBaseSerializer& serializer);
    void serialize(cDataBaseSerializer& serializer);
    void deserialize(cDataBaseSerializer& serializer);
    static dataBaseContentsTypes::dbEntryType getDbType()
    {
        return dataBaseContentsTypes::contents_entry;
    }

    uint64_t id = 0;
    dataBaseContentsTypes::dbEntryType type = dataBaseContentsTypes::undefined_entry;
    std::vector<std::string> texts;
};

class cDataBaseContentsEntryWithVersion : public cDataBaseContentsEntry
{
public:
    cDataBaseContentsEntryWithVersion() = default;
    cDataBaseContentsEntryWithVersion(uint64_t id, dataBaseContentsTypes::dbEntryType type,
                                      uint64_t version);
    explicit cDataBaseContentsEntryWithVersion(const cDataBaseContentsEntry& entry);

    // Stored form: the entry's three items, then version (unsigned 64-bit).
    void serializedeserialize(cDataBaseSerializer& serializer);
    void serialize(cDataBaseSerializer& serializer);
    void deserialize(cDataBaseSerializer& serializer);
    static dataBaseContentsTypes::dbEntryType getDbType()
    {
        return dataBaseContentsTypes::contents_entry_with_version;
    }

    uint64_t version = 0;
};

}  // namespace qv3
