// Contents index of the settings store: entries, their serialized forms and merging.
#include "settings/data_base_contents.h"

#include "settings/data_base_serializer.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

namespace data_base_contents_test
{

using qv3::cDataBaseContents;
using qv3::cDataBaseContentsEntryWithVersion;
using qvtest::bytesToHex;

namespace
{

struct idVersion
{
    uint64_t id;
    uint64_t version;
    bool operator==(const idVersion&) const = default;
};

cDataBaseContents versionedIndex(const std::vector<idVersion>& list)
{
    cDataBaseContents index;
    index.versioned = true;
    for (const auto& e : list)
        index.versionedEntries.emplace_back(e.id, 101, e.version);
    return index;
}

std::vector<idVersion> listOf(const cDataBaseContents& index)
{
    std::vector<idVersion> list;
    for (const auto& e : index.versionedEntries)
        list.push_back({e.id, e.version});
    return list;
}

}  // namespace

// An entry is added once; the same id with another type is refused and changes nothing.
TEST(DataBaseContents, AddEntry)
{
    cDataBaseContents index;
    index.addEntry(100, 101);
    index.addEntry(100, 101);
    ASSERT_EQ(index.entries.size(), 1u);
    EXPECT_EQ(index.contentsVersion, 1u);
    EXPECT_TRUE(index.changed);
    index.changed = false;
    EXPECT_EQ(qvtest::exceptionText([&] { index.addEntry(100, 102); }),
              "SQLITE EXCEPTION : Entry of incompatible type already exists.");
    EXPECT_EQ(index.entries.size(), 1u);
    EXPECT_EQ(index.contentsVersion, 1u);
    EXPECT_FALSE(index.changed);
    EXPECT_TRUE(index.checkIfEntryExists(100, 101));
    EXPECT_FALSE(index.checkIfEntryExists(101, 101));

    cDataBaseContents versioned;
    versioned.versioned = true;
    versioned.addEntry(200, 3);
    versioned.addEntryWithVersion(200, 3, 9);
    ASSERT_EQ(versioned.versionedEntries.size(), 1u);
    EXPECT_TRUE(versioned.entries.empty());
    EXPECT_EQ(versioned.versionedEntries[0].version, 0u);
    EXPECT_EQ(versioned.contentsVersion, 1u);
}

// Lookups search the older entries first, and getEntriesForType replaces the given ids.
TEST(DataBaseContents, Lookups)
{
    cDataBaseContents index;
    index.entries = {{105, 101}, {106, 3}};
    index.versionedEntries = {{100, 101, 1}, {107, 101, 0}};
    std::vector<uint64_t> ids{1, 2, 3};
    index.getEntriesForType(101, ids);
    EXPECT_EQ(ids, (std::vector<uint64_t>{105, 100, 107}));
    index.getEntriesForType(qv3::dataBaseContentsTypes::saved_profile, ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(index.getNumberOfEntriesForType(101), 3u);
    EXPECT_EQ(index.getTypeForEntry(106), 3u);
    EXPECT_EQ(index.getTypeForEntry(100), 101u);
    EXPECT_EQ(index.getTypeForEntry(999), 0u);
    EXPECT_EQ(index.getEntry(999), nullptr);
    EXPECT_EQ(index.getEntry(107)->id, 107u);
}

// Removal keeps the order of the rest; an unknown id changes nothing.
TEST(DataBaseContents, RemoveAndVersion)
{
    cDataBaseContents index = versionedIndex({{100, 1}, {101, 1}, {102, 1}});
    EXPECT_FALSE(index.removeEntry(55));
    EXPECT_EQ(index.contentsVersion, 0u);
    EXPECT_FALSE(index.changed);
    EXPECT_TRUE(index.removeEntry(101));
    EXPECT_EQ(listOf(index), (std::vector<idVersion>{{100, 1}, {102, 1}}));
    EXPECT_EQ(index.contentsVersion, 1u);

    index.changed = false;
    EXPECT_TRUE(index.setVersionForIndex(102, 1));
    EXPECT_FALSE(index.changed);
    EXPECT_TRUE(index.setVersionForIndex(102, 4));
    EXPECT_TRUE(index.changed);
    EXPECT_EQ(index.contentsVersion, 1u);
    EXPECT_FALSE(index.setVersionForIndex(55, 4));

    index.clear();
    EXPECT_TRUE(index.versionedEntries.empty());
    EXPECT_EQ(index.contentsVersion, 2u);
    index.clear();
    EXPECT_EQ(index.contentsVersion, 2u);
}

// Merging a newer index takes over versions, adds and notes removed ids in id order.
TEST(DataBaseContents, MergeNewVersion)
{
    struct mergeCase
    {
        const char* name;
        std::vector<idVersion> local;
        std::vector<idVersion> newer;
        bool removeMissing;
        bool result;
        std::vector<idVersion> merged;
        std::vector<uint64_t> added;
        std::vector<uint64_t> changedIds;
        std::vector<uint64_t> removed;
    };
    const mergeCase cases[] = {
        {"versions, insertion",
         {{100, 1}, {105, 1}},
         {{100, 2}, {103, 1}, {105, 1}},
         false,
         true,
         {{100, 2}, {103, 1}, {105, 1}},
         {103},
         {100},
         {}},
        {"missing kept",
         {{100, 1}, {101, 1}, {102, 1}},
         {{100, 1}, {102, 1}},
         false,
         true,
         {{100, 1}, {101, 1}, {102, 1}},
         {},
         {},
         {101}},
        {"missing removed",
         {{100, 1}, {101, 1}, {102, 1}},
         {{100, 1}, {102, 1}},
         true,
         true,
         {{100, 1}, {102, 1}},
         {},
         {},
         {101}},
        {"nothing new", {{100, 1}}, {{100, 1}}, true, false, {{100, 1}}, {}, {}, {}},
        {"into empty",
         {},
         {{104, 3}, {100, 1}},
         false,
         true,
         {{100, 1}, {104, 3}},
         {100, 104},
         {},
         {}},
        {"all removed", {{100, 1}, {101, 2}}, {}, true, true, {}, {}, {}, {100, 101}},
        {"appended after",
         {{100, 1}},
         {{100, 1}, {200, 0}},
         false,
         true,
         {{100, 1}, {200, 0}},
         {200},
         {},
         {}},
    };
    for (const auto& c : cases) {
        cDataBaseContents local = versionedIndex(c.local);
        cDataBaseContents newer = versionedIndex(c.newer);
        newer.contentsVersion = 17;
        local.changed = false;
        EXPECT_EQ(local.mergeNewVersion(newer, c.removeMissing), c.result) << c.name;
        EXPECT_EQ(listOf(local), c.merged) << c.name;
        EXPECT_EQ(local.addedIds, c.added) << c.name;
        EXPECT_EQ(local.changedIds, c.changedIds) << c.name;
        EXPECT_EQ(local.removedIds, c.removed) << c.name;
        EXPECT_EQ(local.contentsVersion, 17u) << c.name;
        EXPECT_FALSE(local.changed) << c.name;
    }

    cDataBaseContents unversioned;
    unversioned.addedIds = {1};
    unversioned.changedIds = {2};
    unversioned.removedIds = {3};
    EXPECT_FALSE(unversioned.mergeNewVersion(versionedIndex({{100, 1}}), true));
    EXPECT_TRUE(unversioned.addedIds.empty() && unversioned.changedIds.empty() &&
                unversioned.removedIds.empty());
    EXPECT_TRUE(unversioned.versionedEntries.empty());
}

// The index is stored as its entries, the highest id and, when versioned, the change
// counter and the versioned entries.
TEST(DataBaseContents, StoredForm)
{
    cDataBaseContents older;
    older.entries = {{100, 101}};
    older.maxPrimaryKey = 100;
    qv3::cDataBaseSerializer s;
    older.serialize(s);
    EXPECT_EQ(bytesToHex(s.getBufferAsString()),
              "0c 00 00 00 13 00 00 00 01 00 00 00 00 00 00 00 1e 00 00 00 "
              "13 00 00 00 64 00 00 00 00 00 00 00 12 00 00 00 65 00 00 00 "
              "0c 00 00 00 13 00 00 00 00 00 00 00 00 00 00 00 0b 00 00 00 "
              "13 00 00 00 64 00 00 00 00 00 00 00");

    cDataBaseContents versioned = versionedIndex({{100, 2}});
    versioned.maxPrimaryKey = 100;
    versioned.contentsVersion = 3;
    s.clear();
    versioned.serialize(s);
    EXPECT_EQ(bytesToHex(s.getBufferAsString()),
              "0c 00 00 00 13 00 00 00 00 00 00 00 00 00 00 00 1e 00 00 00 "
              "13 00 00 00 64 00 00 00 00 00 00 00 "
              "13 00 00 00 03 00 00 00 00 00 00 00 "
              "0c 00 00 00 13 00 00 00 01 00 00 00 00 00 00 00 31 00 00 00 "
              "13 00 00 00 64 00 00 00 00 00 00 00 12 00 00 00 65 00 00 00 "
              "0c 00 00 00 13 00 00 00 00 00 00 00 00 00 00 00 0b 00 00 00 "
              "13 00 00 00 02 00 00 00 00 00 00 00");

    // Reading the versioned form moves older entries found in it to the versioned list.
    cDataBaseContents withOlder = versionedIndex({{102, 5}});
    withOlder.entries = {{101, 3}};
    s.clear();
    withOlder.serialize(s);
    cDataBaseContents read;
    read.versioned = true;
    read.deserialize(s);
    EXPECT_TRUE(read.entries.empty());
    EXPECT_EQ(listOf(read), (std::vector<idVersion>{{102, 5}, {101, 0}}));
    EXPECT_EQ(read.getTypeForEntry(101), 3u);
}

}  // namespace data_base_contents_test
