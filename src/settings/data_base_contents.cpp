// Contents index of the settings store: adding, finding and merging entries, and its
// serialized form.
#include "settings/data_base_contents.h"

#include "base/core/logged_exception.h"
#include "settings/data_base_serializer.h"

#include <algorithm>
#include <iostream>
#include <numeric>
#include <utility>

namespace qv3
{

const cDataBaseContentsEntry* cDataBaseContents::getEntry(uint64_t id) const
{
    for (const auto& entry : entries) {
        if (entry.id == id)
            return &entry;
    }
    for (const auto& entry : versionedEntries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

cDataBaseContentsEntry* cDataBaseContents::getEntry(uint64_t id)
{
    return const_cast<cDataBaseContentsEntry*>(std::as_const(*this).getEntry(id));
}

cDataBaseContents::dbEntryType cDataBaseContents::getTypeForEntry(uint64_t id) const
{
    const cDataBaseContentsEntry* entry = getEntry(id);
    return entry != nullptr ? entry->type : dataBaseContentsTypes::undefined_entry;
}

void cDataBaseContents::getEntriesForType(dbEntryType type, std::vector<uint64_t>& ids) const
{
    ids.clear();
    for (const auto& entry : entries) {
        if (entry.type == type)
            ids.push_back(entry.id);
    }
    for (const auto& entry : versionedEntries) {
        if (entry.type == type)
            ids.push_back(entry.id);
    }
}

void cDataBaseContents::getEntriesForType(int type, std::vector<uint64_t>& ids) const
{
    getEntriesForType(static_cast<dbEntryType>(type), ids);
}

uint64_t cDataBaseContents::getNumberOfEntriesForType(dbEntryType type) const
{
    std::vector<uint64_t> ids;
    getEntriesForType(type, ids);
    return ids.size();
}

uint64_t cDataBaseContents::getNumberOfEntriesForType(int type) const
{
    return getNumberOfEntriesForType(static_cast<dbEntryType>(type));
}

bool cDataBaseContents::checkIfEntryExists(uint64_t id, dbEntryType type) const
{
    const cDataBaseContentsEntry* entry = getEntry(id);
    if (entry == nullptr)
        return false;
    if (entry->type != type)
        throw cSqliteDataBaseException("Entry of incompatible type already exists.");
    return true;
}

void cDataBaseContents::addEntry(uint64_t id, dbEntryType type)
{
    if (versioned) {
        addEntryWithVersion(id, type, 0);
        return;
    }
    if (checkIfEntryExists(id, type))
        return;
    entries.emplace_back(id, type);
    ++contentsVersion;
    changed = true;
}

void cDataBaseContents::addEntryWithVersion(uint64_t id, dbEntryType type, uint64_t version)
{
    if (checkIfEntryExists(id, type))
        return;
    versionedEntries.emplace_back(id, type, version);
    ++contentsVersion;
    changed = true;
}

bool cDataBaseContents::setVersionForIndex(uint64_t id, uint64_t version)
{
    for (auto& entry : versionedEntries) {
        if (entry.id != id)
            continue;
        if (entry.version != version) {
            entry.version = version;
            changed = true;
        }
        return true;
    }
    return false;
}

bool cDataBaseContents::removeEntry(uint64_t id)
{
    auto byId = [id](const cDataBaseContentsEntry& entry) { return entry.id == id; };
    auto found = std::find_if(entries.begin(), entries.end(), byId);
    if (found != entries.end()) {
        entries.erase(found);
    } else {
        auto versionedFound = std::find_if(versionedEntries.begin(), versionedEntries.end(), byId);
        if (versionedFound == versionedEntries.end())
            return false;
        versionedEntries.erase(versionedFound);
    }
    ++contentsVersion;
    changed = true;
    return true;
}

void cDataBaseContents::clear()
{
    if (entries.empty() && versionedEntries.empty())
        return;
    entries.clear();
    versionedEntries.clear();
    ++contentsVersion;
    changed = true;
}

void cDataBaseContents::convertToVersionized()
{
    for (const auto& entry : entries)
        versionedEntries.emplace_back(entry);
    entries.clear();
}

namespace
{

// Positions of the entries in ascending id order (stable for equal ids).
std::vector<size_t> orderById(const std::vector<cDataBaseContentsEntryWithVersion>& list)
{
    std::vector<size_t> order(list.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&list](size_t a, size_t b) { return list[a].id < list[b].id; });
    return order;
}

}  // namespace

bool cDataBaseContents::mergeNewVersion(const cDataBaseContents& newer, bool removeMissing)
{
    addedIds.clear();
    changedIds.clear();
    removedIds.clear();
    if (!versioned)
        return false;
    contentsVersion = newer.contentsVersion;

    const std::vector<size_t> mine = orderById(versionedEntries);
    const std::vector<size_t> theirs = orderById(newer.versionedEntries);
    std::vector<bool> removeMine(versionedEntries.size(), false);
    std::vector<cDataBaseContentsEntryWithVersion> added;

    size_t i = 0;
    size_t j = 0;
    while (i < mine.size() || j < theirs.size()) {
        if (j == theirs.size() || (i < mine.size() && versionedEntries[mine[i]].id <
                                                          newer.versionedEntries[theirs[j]].id)) {
            removedIds.push_back(versionedEntries[mine[i]].id);
            removeMine[mine[i]] = removeMissing;
            ++i;
        } else if (i == mine.size() ||
                   newer.versionedEntries[theirs[j]].id < versionedEntries[mine[i]].id) {
            added.push_back(newer.versionedEntries[theirs[j]]);
            addedIds.push_back(added.back().id);
            ++j;
        } else {
            auto& local = versionedEntries[mine[i]];
            const auto& remote = newer.versionedEntries[theirs[j]];
            if (local.version != remote.version) {
                local.version = remote.version;
                changedIds.push_back(local.id);
            }
            ++i;
            ++j;
        }
    }

    if (removeMissing) {
        std::vector<cDataBaseContentsEntryWithVersion> kept;
        kept.reserve(versionedEntries.size());
        for (size_t k = 0; k < versionedEntries.size(); ++k) {
            if (!removeMine[k])
                kept.push_back(std::move(versionedEntries[k]));
        }
        versionedEntries = std::move(kept);
    }
    for (auto& entry : added) {
        auto place = std::find_if(
            versionedEntries.begin(), versionedEntries.end(),
            [&entry](const cDataBaseContentsEntryWithVersion& e) { return e.id > entry.id; });
        versionedEntries.insert(place, std::move(entry));
    }
    return !addedIds.empty() || !changedIds.empty() || !removedIds.empty();
}

void cDataBaseContents::serializedeserialize(cDataBaseSerializer& serializer)
{
    serializer.serdeservec(entries);
    if (serializer.serializing)
        serializer.ser(maxPrimaryKey);
    else
        serializer.deser(maxPrimaryKey);
    if (!versioned)
        return;
    if (serializer.serializing)
        serializer.ser(contentsVersion);
    else
        serializer.deser(contentsVersion);
    serializer.serdeservec(versionedEntries);
}

void cDataBaseContents::serialize(cDataBaseSerializer& serializer)
{
    serializer.serializing = true;
    serializedeserialize(serializer);
}

void cDataBaseContents::deserialize(cDataBaseSerializer& serializer)
{
    serializer.serializing = false;
    serializedeserialize(serializer);
    if (versioned)
        convertToVersionized();
}

void cDataBaseContents::p() const
{
    for (const auto& entry : entries)
        std::cout << "record " << entry.id << " of type " << entry.type << '\n';
    for (const auto& entry : versionedEntries)
        std::cout << "record " << entry.id << " of type " << entry.type << " version "
                  << entry.version << '\n';
    std::cout.flush();
}

}  // namespace qv3
