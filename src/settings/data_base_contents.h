// Contents index of the settings store: every stored record's id with its entry type,
// kept as a serialized record in the same file.
#pragma once

#include "settings/data_base_contents_entry.h"

#include <cstdint>
#include <vector>

namespace qv3
{

class cDataBaseSerializer;

// The older form keeps its entries in `entries`; the versioned form in
// `versionedEntries` (and `entries` is empty once read). Lookups search `entries` first.
class cDataBaseContents
{
public:
    using dbEntryType = dataBaseContentsTypes::dbEntryType;

    // The entry with that id, or null.
    const cDataBaseContentsEntry* getEntry(uint64_t id) const;
    cDataBaseContentsEntry* getEntry(uint64_t id);
    // The entry type of that id, 0 when it is not listed.
    dbEntryType getTypeForEntry(uint64_t id) const;
    // Replaces `ids` by the ids of every entry of that type, those of `entries` first.
    void getEntriesForType(dbEntryType type, std::vector<uint64_t>& ids) const;
    void getEntriesForType(int type, std::vector<uint64_t>& ids) const;
    uint64_t getNumberOfEntriesForType(dbEntryType type) const;
    uint64_t getNumberOfEntriesForType(int type) const;

    // True when the id is listed with that type, false when it is not listed; throws
    // cSqliteDataBaseException when it is listed with another type.
    bool checkIfEntryExists(uint64_t id, dbEntryType type) const;
    // Adds an entry unless the same one is listed (throws as checkIfEntryExists). On a
    // versioned index the entry is added with version 0.
    void addEntry(uint64_t id, dbEntryType type);
    void addEntryWithVersion(uint64_t id, dbEntryType type, uint64_t version);
    // Sets the version of a versioned entry; false when the id has no versioned entry.
    [[nodiscard]] bool setVersionForIndex(uint64_t id, uint64_t version);
    // False when the id is not listed.
    [[nodiscard]] bool removeEntry(uint64_t id);
    // Empties both entry lists.
    void clear();

    // Takes over what a newer index read from the file lists (versions, added ids, and
    // with removeMissing the removal of ids it no longer lists); notes them in addedIds,
    // changedIds and removedIds. Answers whether anything was noted; false on an
    // unversioned index.
    [[nodiscard]] bool mergeNewVersion(const cDataBaseContents& newer, bool removeMissing);
    // Moves every entry of `entries` to `versionedEntries` with version 0.
    void convertToVersionized();

    // Stored form: entries, maxPrimaryKey, and when versioned contentsVersion and
    // versionedEntries. `versioned` must be set before reading.
    void serializedeserialize(cDataBaseSerializer& serializer);
    void serialize(cDataBaseSerializer& serializer);
    void deserialize(cDataBaseSerializer& serializer);

    // One line per entry to standard output.
    void p() const;

    std::vector<cDataBaseContentsEntry> entries;
    std::vector<cDataBaseContentsEntryWithVersion> versionedEntries;
    uint64_t maxPrimaryKey = 99;  // highest record id handed out so far
    bool changed = false;         // differs from the file and has to be written
    bool versioned = false;
    uint64_t contentsVersion = 0;  // change counter of the index
    std::vector<uint64_t> addedIds;
    std::vector<uint64_t> changedIds;
    std::vector<uint64_t> removedIds;
};

}  // namespace qv3
