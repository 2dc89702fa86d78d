// Entries of the settings store's contents index and their serialized forms.
#include "settings/data_base_contents_entry.h"

#include "settings/data_base_serializer.h"

namespace qv3
{

cDataBaseContentsEntry::cDataBaseContentsEntry(uint64_t id_,
                                               dataBaseContentsTypes::dbEntryType type_)
    : id(id_), type(type_)
{}

cDataBaseContentsEntry::cDataBaseContentsEntry(uint64_t id_,
                                               dataBaseContentsTypes::dbEntryType type_,
                                               const std::string& text)
    : id(id_), type(type_), texts{text}
{}

cDataBaseContentsEntry::cDataBaseContentsEntry(uint64_t id_,
                                               dataBaseContentsTypes::dbEntryType type_,
                                               const std::vector<std::string>& texts_)
    : id(id_), type(type_), texts(texts_)
{}

void cDataBaseContentsEntry::serializedeserialize(cDataBaseSerializer& serializer)
{
    if (serializer.serializing) {
        serializer.ser(id);
        serializer.ser(type);
        serializer.ser(texts);
    } else {
        serializer.deser(id);
        serializer.deser(type);
        serializer.deser(texts);
    }
}

void cDataBaseContentsEntry::serialize(cDataBaseSerializer& serializer)
{
    serializer.serializing = true;
    serializedeserialize(serializer);
}

void cDataBaseContentsEntry::deserialize(cDataBaseSerializer& serializer)
{
    serializer.serializing = false;
    serializedeserialize(serializer);
}

cDataBaseContentsEntryWithVersion::cDataBaseContentsEntryWithVersion(
    uint64_t id_, dataBaseContentsTypes::dbEntryType type_, uint64_t version_)
    : cDataBaseContentsEntry(id_, type_), version(version_)
{}

cDataBaseContentsEntryWithVersion::cDataBaseContentsEntryWithVersion(
    const cDataBaseContentsEntry& entry)
    : cDataBaseContentsEntry(entry)
{}

void cDataBaseContentsEntryWithVersion::serializedeserialize(cDataBaseSerializer& serializer)
{
    cDataBaseContentsEntry::serializedeserialize(serializer);
    if (serializer.serializing)
        serializer.ser(version);
    else
        serializer.deser(version);
}

void cDataBaseContentsEntryWithVersion::serialize(cDataBaseSerializer& serializer)
{
    serializer.serializing = true;
    serializedeserialize(serializer);
}

void cDataBaseContentsEntryWithVersion::deserialize(cDataBaseSerializer& serializer)
{
    serializer.serializing = false;
    serializedeserialize(serializer);
}

}  // namespace qv3
