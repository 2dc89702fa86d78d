// Settings database: records with their index, sessions and ids, and what a killed or
// failing save leaves in the file.
#include "settings/data_base_interface.h"

#include "base/core/logged_exception.h"
#include "support/fault_injecting_vfs.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace data_base_interface_test
{

using qv3::cDataBaseContents;
using qv3::cDataBaseInterface;
using qvtest::bytesToHex;
using qvtest::cRawDataBase;
using qvtest::cTemporaryDirectory;
using qvtest::exceptionText;
using qvtest::hexToBytes;
namespace sdb = qv3::sqliteDataBaseInterface;

namespace
{

constexpr qv3::dataBaseContentsTypes::dbEntryType deviceList =
    qv3::dataBaseContentsTypes::control_device_list;

// Saves a record the way every owner does: the first id of its type, or a new one.
void saveRecord(const std::string& path, qvtest::cSampleRecord record, uint32_t type = deviceList)
{
    cDataBaseInterface db(path, sdb::open_create_folders);
    std::vector<uint64_t> ids;
    cDataBaseContents(db.getDataBaseInterfaceContents()).getEntriesForType(type, ids);
    const uint64_t id = ids.empty() ? db.getNewPrimaryKey() : ids.front();
    db.clear();
    record.serialize(db);
    db.putToDb(id, db, sdb::perm_data);
    db.getDataBaseInterfaceContents().addEntry(id, type);
}

// Loads the first record of the type; false when the index lists none.
bool loadRecord(const std::string& path, qvtest::cSampleRecord& record, uint32_t type = deviceList)
{
    cDataBaseInterface db(path, sdb::open_read_only);
    std::vector<uint64_t> ids;
    db.getDataBaseInterfaceContents().getEntriesForType(type, ids);
    if (ids.empty())
        return false;
    db.getDb(ids.front(), sdb::perm_data);
    record.deserialize(db);
    return true;
}

std::string storedBlob(const std::string& path, int64_t id)
{
    cRawDataBase raw(path);
    std::string bytes;
    return raw.getBlob("perm_data", id, bytes) ? bytesToHex(bytes) : "<none>";
}

std::string storedIndex(const cDataBaseContents& index)
{
    qv3::cDataBaseSerializer s;
    cDataBaseContents(index).serialize(s);
    return bytesToHex(s.getBufferAsString());
}

}  // namespace

// A new file hands out 100, then 101, and is closed with an empty older-form index.
TEST(DataBaseInterface, NewFileIndex)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "new.db";
    {
        cDataBaseInterface db(path, sdb::open_create_folders);
        EXPECT_EQ(db.getNewPrimaryKey(), 100u);
        EXPECT_EQ(db.getNewPrimaryKey(), 101u);
    }
    EXPECT_EQ(storedBlob(path, 2), "0c 00 00 00 13 00 00 00 00 00 00 00 00 00 00 00 1e 00 00 00 13 "
                                   "00 00 00 65 00 00 00 00 00 00 00");
    EXPECT_EQ(storedBlob(path, 4), "<none>");

    // Opening and closing without touching the index writes nothing.
    const std::string untouched = folder / "untouched.db";
    cDataBaseInterface(untouched, sdb::open_create_folders).close();
    EXPECT_EQ(storedBlob(untouched, 2), "<none>");
}

// Records are saved under their entry type, replaced in place and read back whole.
TEST(DataBaseInterface, SaveAndLoadRecords)
{
    cTemporaryDirectory folder;
    const std::string path = folder.path() + "/config/dir/settings_conf.db";
    qvtest::cSampleRecord loaded;
    EXPECT_THROW(loadRecord(path, loaded), qv3::cSqliteDataBaseException);

    saveRecord(path, qvtest::cSampleRecord::filled(1));
    saveRecord(path, qvtest::cSampleRecord::filled(2),
               qv3::dataBaseContentsTypes::control_gui_main_data);
    saveRecord(path, qvtest::cSampleRecord::filled(3));

    ASSERT_TRUE(loadRecord(path, loaded));
    EXPECT_TRUE(loaded == qvtest::cSampleRecord::filled(3));
    ASSERT_TRUE(loadRecord(path, loaded, qv3::dataBaseContentsTypes::control_gui_main_data));
    EXPECT_TRUE(loaded == qvtest::cSampleRecord::filled(2));
    EXPECT_FALSE(loadRecord(path, loaded, qv3::dataBaseContentsTypes::saved_profile));

    cDataBaseInterface db(path, sdb::open_read_only);
    const cDataBaseContents& index = db.getDataBaseInterfaceContents();
    ASSERT_EQ(index.entries.size(), 2u);
    EXPECT_EQ(index.entries[0].id, 100u);
    EXPECT_EQ(index.entries[0].type, 101u);
    EXPECT_EQ(index.entries[1].id, 101u);
    EXPECT_EQ(index.entries[1].type, 100u);
    EXPECT_EQ(index.maxPrimaryKey, 101u);
    cRawDataBase raw(path);
    EXPECT_EQ(raw.getIds("perm_data"), (std::vector<int64_t>{2, 100, 101}));
}

// getDb refuses an empty record; putDbBuffer writes the database's own bytes into blobs.
TEST(DataBaseInterface, RecordAccess)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "access.db";
    cDataBaseInterface db(path, sdb::open_read_write);
    db.putToDb(100, qv3::cDataBaseBuffer(), sdb::perm_data);
    EXPECT_EQ(exceptionText([&] { db.getDb(100, sdb::perm_data); }),
              "SQLITE EXCEPTION : Failed to access database for reading.");
    EXPECT_THROW(db.getDb(555, sdb::perm_data), qv3::cSqliteDataBaseException);

    db.setBufferString("abc");
    const uint64_t id = db.putDbBuffer(6, sdb::tmp_data);
    EXPECT_EQ(id, 101u);
    db.setBufferString("Z");
    db.putDbBuffer(id, 4, sdb::tmp_data);
    db.getDb(id, sdb::tmp_data);
    EXPECT_EQ(db.getBufferAsString(), std::string("abc\0Z\0", 6));
    EXPECT_EQ(db.getDataBaseInterfaceInfo().texts, (std::array<std::string, 12>()));
}

// Storing under a new id taken while the index is read does not disturb the record
// that is being stored from the database's own buffer.
TEST(DataBaseInterface, NewIdDoesNotOverwriteTheBuffer)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "own_buffer.db";
    saveRecord(path, qvtest::cSampleRecord::filled(1));
    uint64_t id = 0;
    {
        cDataBaseInterface db(path, sdb::open_read_write);
        db.setBufferString("record bytes");
        id = db.putToDb(db, sdb::perm_data);
        db.getDataBaseInterfaceContents().addEntry(id, qv3::dataBaseContentsTypes::saved_profile);
    }
    EXPECT_EQ(id, 101u);
    EXPECT_EQ(storedBlob(path, 101), bytesToHex("record bytes"));
}

// An index stored as record 4 is versioned: entries go to the versioned list and the
// index is written back as record 4; record 4 wins over record 2.
TEST(DataBaseInterface, VersionedIndex)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "versioned.db";
    cDataBaseInterface(path, sdb::open_read_write).close();
    cDataBaseContents stored;
    stored.versioned = true;
    stored.versionedEntries = {{100, 101, 3}};
    stored.maxPrimaryKey = 100;
    stored.contentsVersion = 5;
    cDataBaseContents older;
    older.entries = {{100, 3}, {101, 3}};
    older.maxPrimaryKey = 101;
    {
        cRawDataBase raw(path, true);
        raw.putBlob("perm_data", 4, hexToBytes(storedIndex(stored)));
        raw.putBlob("perm_data", 2, hexToBytes(storedIndex(older)));
    }
    {
        cDataBaseInterface db(path, sdb::open_read_write);
        cDataBaseContents& index = db.getDataBaseInterfaceContents();
        EXPECT_TRUE(index.versioned);
        EXPECT_TRUE(index.entries.empty());
        ASSERT_EQ(index.versionedEntries.size(), 1u);
        EXPECT_EQ(index.versionedEntries[0].version, 3u);
        EXPECT_EQ(index.contentsVersion, 5u);
        EXPECT_EQ(db.getNewPrimaryKey(), 101u);
        index.addEntry(101, 102);
    }
    cDataBaseContents expected = stored;
    expected.versionedEntries.emplace_back(101, 102, 0);
    expected.maxPrimaryKey = 101;
    expected.contentsVersion = 6;
    EXPECT_EQ(storedBlob(path, 4), storedIndex(expected));
    EXPECT_EQ(storedBlob(path, 2), storedIndex(older));
}

// deleteDb takes temporary records without the index, permanent ones with their entry.
TEST(DataBaseInterface, DeleteRecords)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "delete.db";
    saveRecord(path, qvtest::cSampleRecord::filled(1));
    saveRecord(path, qvtest::cSampleRecord::filled(2), qv3::dataBaseContentsTypes::saved_profile);
    {
        cDataBaseInterface db(path, sdb::open_read_write);
        db.setBufferString("t");
        db.putToDb(100, db, sdb::tmp_data);
        EXPECT_TRUE(db.deleteDb(100));
        EXPECT_EQ(db.getDataBaseInterfaceContents().getTypeForEntry(100), deviceList);
        EXPECT_TRUE(db.checkBlobExists(100, sdb::perm_data));
        EXPECT_TRUE(db.deleteDb(100));
        EXPECT_EQ(db.getDataBaseInterfaceContents().getTypeForEntry(100), 0u);
        EXPECT_FALSE(db.deleteDb(100));
        EXPECT_FALSE(db.deleteDb(999));
    }
    cDataBaseInterface db(path, sdb::open_read_only);
    EXPECT_EQ(db.getDataBaseInterfaceContents().getTypeForEntry(100), 0u);
    EXPECT_EQ(db.getDataBaseInterfaceContents().getTypeForEntry(101), 102u);
    cRawDataBase raw(path);
    EXPECT_EQ(raw.getIds("perm_data"), (std::vector<int64_t>{2, 101}));
}

// A stored index that cannot be read is reported, never overwritten, and no new id is
// handed out that could overwrite a record.
TEST(DataBaseInterface, UnreadableIndexIsKept)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "corrupt.db";
    saveRecord(path, qvtest::cSampleRecord::filled(1));
    const std::string corrupt = "0c 00 00 00 13 00 00 00 01 00 00 00 00 00 00 00 31 00 00 00";
    cRawDataBase(path, true).putBlob("perm_data", 2, hexToBytes(corrupt));

    qvtest::cMessageRecorder recorder;
    {
        cDataBaseInterface db(path, sdb::open_read_write);
        db.setLoggerCallBack(&recorder);
        db.setMaxLevel(7);
        db.getDataBaseInterfaceContents();
        db.getDataBaseInterfaceContents();
        EXPECT_EQ(recorder.messages,
                  (std::vector<qvtest::cMessageRecorder::cMessage>{
                      {7, "Failed to load db contents."}, {7, "Failed to load db contents."}}));
        EXPECT_EQ(exceptionText([&] { db.getNewPrimaryKey(); }),
                  "SQLITE EXCEPTION : The contents index of the database cannot be read.");
        db.getDataBaseInterfaceContents().addEntry(500, 3);
    }
    EXPECT_EQ(storedBlob(path, 2), corrupt);
    EXPECT_EQ(recorder.messages.back(),
              (qvtest::cMessageRecorder::cMessage{7, "Failed to save db contents."}));
}

// New ids lie above every stored record, also when the index lags behind the table.
TEST(DataBaseInterface, NewIdsAboveStoredRecords)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "stale.db";
    cDataBaseInterface(path, sdb::open_read_write).close();
    {
        cRawDataBase raw(path, true);
        raw.putBlob("perm_data", 100, "a");
        raw.putBlob("perm_data", 103, "b");
    }
    cDataBaseInterface db(path, sdb::open_read_write);
    db.setBufferString("c");
    db.putToDb(104, db, sdb::tmp_data);
    EXPECT_EQ(db.getNewPrimaryKey(), 105u);
    db.putToDb(105, db, sdb::perm_data);
    db.setMaxPrimaryKey(3);
    EXPECT_EQ(db.getNewPrimaryKey(), 106u);
    db.setMaxPrimaryKey(500);
    EXPECT_EQ(db.getNewPrimaryKey(), 501u);
}

// A read-only database hands out ids and takes entries in memory but never writes.
TEST(DataBaseInterface, ReadOnlyNeverWritesIndex)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "readonly.db";
    saveRecord(path, qvtest::cSampleRecord::filled(1));
    const std::string before = storedBlob(path, 2);
    {
        cDataBaseInterface db(path, sdb::open_read_only);
        EXPECT_FALSE(db.isWritable());
        EXPECT_EQ(db.getNewPrimaryKey(), 101u);
        db.getDataBaseInterfaceContents().addEntry(101, 3);
        db.putDataBaseInterfaceContents();
    }
    EXPECT_EQ(storedBlob(path, 2), before);
}

// Another process's additions to a versioned index are merged by their change counter.
TEST(DataBaseInterface, UpdateContentsFromFile)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "shared.db";
    {
        cDataBaseInterface db(path, sdb::open_read_write);
        db.getDataBaseInterfaceContents().versioned = true;
        db.getDataBaseInterfaceContents().addEntry(db.getNewPrimaryKey(), 3);
    }
    cDataBaseInterface reader(path, sdb::open_read_only);
    EXPECT_EQ(reader.getDataBaseInterfaceContents().contentsVersion, 1u);
    EXPECT_FALSE(reader.updateContentsFromFile(false));
    {
        cDataBaseInterface writer(path, sdb::open_read_write);
        cDataBaseContents& index = writer.getDataBaseInterfaceContents();
        ASSERT_TRUE(index.setVersionForIndex(100, 2));
        index.addEntry(writer.getNewPrimaryKey(), 41);
    }
    EXPECT_TRUE(reader.updateContentsFromFile(false));
    const cDataBaseContents& index = reader.getDataBaseInterfaceContents();
    EXPECT_EQ(index.addedIds, (std::vector<uint64_t>{101}));
    EXPECT_EQ(index.changedIds, (std::vector<uint64_t>{100}));
    EXPECT_EQ(index.getTypeForEntry(101), 41u);
    EXPECT_EQ(index.contentsVersion, 2u);
    EXPECT_FALSE(reader.updateContentsFromFile(false));
}

// Opening another file starts with that file's index, never the previous one's.
TEST(DataBaseInterface, OpenAnotherFileStartsAfresh)
{
    cTemporaryDirectory folder;
    const std::string first = folder / "first.db";
    const std::string second = folder / "second.db";
    saveRecord(first, qvtest::cSampleRecord::filled(1));
    cDataBaseInterface db(first, sdb::open_read_write);
    EXPECT_EQ(db.getDataBaseInterfaceContents().entries.size(), 1u);
    EXPECT_TRUE(db.open(second, sdb::open_read_write));
    EXPECT_TRUE(db.getDataBaseInterfaceContents().entries.empty());
    EXPECT_EQ(db.getNewPrimaryKey(), 100u);
    db.close();
    EXPECT_EQ(storedBlob(second, 2), "0c 00 00 00 13 00 00 00 00 00 00 00 00 00 00 00 1e 00 00 00 "
                                     "13 00 00 00 64 00 00 00 00 00 00 00");
    EXPECT_FALSE(db.open(first, sdb::open_read_only));
    EXPECT_EQ(db.getDataBaseInterfaceContents().entries.size(), 1u);
}

// A released index is read again before use and never written as the empty index.
TEST(DataBaseInterface, ReleasedIndexIsNotWritten)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "release.db";
    saveRecord(path, qvtest::cSampleRecord::filled(1));
    const std::string before = storedBlob(path, 2);
    {
        cDataBaseInterface db(path, sdb::open_read_write);
        db.getDataBaseInterfaceContents();
        db.releaseDataBaseInterfaceContents();
    }
    EXPECT_EQ(storedBlob(path, 2), before);
    cDataBaseInterface db(path, sdb::open_read_write);
    db.releaseDataBaseInterfaceContents();
    EXPECT_EQ(db.getDataBaseInterfaceContents().entries.size(), 1u);
}

// A record and the index entry that lists it are saved together or not at all.
TEST(DataBaseInterface, RecordAndIndexSavedTogether)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "together.db";
    cDataBaseInterface(path, sdb::open_read_write).close();
    cRawDataBase(path, true)
        .execute("CREATE TRIGGER refuse BEFORE INSERT ON perm_data WHEN NEW.id = 2 "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    qvtest::cMessageRecorder recorder;
    {
        cDataBaseInterface db(path, sdb::open_read_write);
        db.setLoggerCallBack(&recorder);
        db.setBufferString("record");
        db.putToDb(db.getNewPrimaryKey(), db, sdb::perm_data);
        db.getDataBaseInterfaceContents().addEntry(100, 3);
        EXPECT_EQ(exceptionText([&] { db.close(); }),
                  "SQLITE EXCEPTION : Failed to save changes to the database.");
        EXPECT_FALSE(db.isOpen());
    }
    {
        cDataBaseInterface db(path, sdb::open_read_write);
        db.setLoggerCallBack(&recorder);
        db.setBufferString("record");
        db.putToDb(db.getNewPrimaryKey(), db, sdb::perm_data);
        db.getDataBaseInterfaceContents().addEntry(100, 3);
    }
    cRawDataBase raw(path);
    EXPECT_TRUE(raw.getIds("perm_data").empty());
    const qvtest::cMessageRecorder::cMessage failed{
        3, "Failed to save changes to the database: refused"};
    EXPECT_EQ(recorder.messages, (std::vector<qvtest::cMessageRecorder::cMessage>{failed, failed}));
}

namespace
{

// A record whose every part repeats its generation, so that a mixed or cut record shows.
struct cGenerationRecord
{
    uint64_t generation = 0;
    std::vector<uint64_t> values;
    std::string text;

    static qv3::dataBaseContentsTypes::dbEntryType getDbType() { return deviceList; }
    void serialize(qv3::cDataBaseSerializer& s)
    {
        s.serializing = true;
        s.ser(generation);
        s.ser(values);
        s.ser(text);
    }
    void deserialize(qv3::cDataBaseSerializer& s)
    {
        s.serializing = false;
        s.deser(generation);
        s.deser(values);
        s.deser(text);
    }
    static cGenerationRecord make(uint64_t generation)
    {
        // Sizes vary so that a record of one generation never fits another's bytes.
        return {generation, std::vector<uint64_t>(20000 + generation % 7 * 1000, generation),
                "generation " + std::to_string(generation)};
    }
    bool checkIsComplete() const
    {
        return values.size() == 20000 + generation % 7 * 1000 &&
               std::all_of(values.begin(), values.end(),
                           [this](uint64_t v) { return v == generation; }) &&
               text == "generation " + std::to_string(generation);
    }
};

// Saves the generation as an owner that checks the result does: an explicit close, which
// reports a commit that failed. False when anything of the save threw.
bool trySaveGeneration(const std::string& path, uint64_t generation)
{
    try {
        cDataBaseInterface db(path, sdb::open_create_folders);
        std::vector<uint64_t> ids;
        cDataBaseContents(db.getDataBaseInterfaceContents()).getEntriesForType(deviceList, ids);
        const uint64_t id = ids.empty() ? db.getNewPrimaryKey() : ids.front();
        db.clear();
        cGenerationRecord::make(generation).serialize(db);
        db.putToDb(id, db, sdb::perm_data);
        db.getDataBaseInterfaceContents().addEntry(id, deviceList);
        db.close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The generation the file holds, read as a reader opens it: the index must read and list
// exactly one record of the type, and that record must be complete. 0 when it is not.
uint64_t storedGeneration(const std::string& path)
{
    try {
        cDataBaseInterface db(path, sdb::open_read_only);
        cDataBaseContents index;
        EXPECT_TRUE(db.readDbContents(index));
        std::vector<uint64_t> ids;
        index.getEntriesForType(deviceList, ids);
        EXPECT_EQ(ids.size(), 1u);
        if (ids.size() != 1)
            return 0;
        cGenerationRecord record;
        db.getDb(ids.front(), sdb::perm_data);
        record.deserialize(db);
        EXPECT_TRUE(record.checkIsComplete());
        return record.checkIsComplete() ? record.generation : 0;
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
        return 0;
    }
}

void saveGeneration(const std::string& path, uint64_t generation)
{
    cDataBaseInterface db(path, sdb::open_create_folders);
    std::vector<uint64_t> ids;
    cDataBaseContents(db.getDataBaseInterfaceContents()).getEntriesForType(deviceList, ids);
    const uint64_t id = ids.empty() ? db.getNewPrimaryKey() : ids.front();
    db.clear();
    cGenerationRecord::make(generation).serialize(db);
    db.putToDb(id, db, sdb::perm_data);
    db.getDataBaseInterfaceContents().addEntry(id, deviceList);
}

}  // namespace

// A process killed at any moment of a save leaves the old or the new record, complete and
// listed once in the index.
TEST(DataBaseInterface, KilledSaveLeavesOldOrNewRecord)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "killed.db";
    saveGeneration(path, 1);
    uint64_t last = 1;
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                for (uint64_t generation = last + 1;; ++generation)
                    saveGeneration(path, generation);
            } catch (...) {
            }
            _exit(3);
        }
        usleep(static_cast<useconds_t>(200 + round * 700));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the saving process stopped by itself in round " << round;

        cDataBaseInterface db(path, sdb::open_read_only);
        std::vector<uint64_t> ids;
        db.getDataBaseInterfaceContents().getEntriesForType(deviceList, ids);
        ASSERT_EQ(ids.size(), 1u) << "round " << round;
        cGenerationRecord record;
        ASSERT_NO_THROW({
            db.getDb(ids.front(), sdb::perm_data);
            record.deserialize(db);
        }) << "round "
           << round;
        EXPECT_TRUE(record.checkIsComplete()) << "round " << round;
        EXPECT_GE(record.generation, last) << "round " << round;
        last = record.generation;
    }
    cRawDataBase raw(path);
    EXPECT_EQ(raw.getIds("perm_data"), (std::vector<int64_t>{2, 100}));
}

// The loop of SQLite's own I/O error tests: the N-th write, sync or truncate of a save
// fails, for N = 1, 2, 3 ... until a save runs untouched. After each failed save the file,
// opened again without faults, holds the old record; after each successful one the new;
// either complete and listed once by an index that reads. The fault is transient (the
// connection rolls back itself) or persists (the next open plays the journal back).
TEST(DataBaseInterface, FailingWriteSyncOrTruncateKeepsOldOrNewRecord)
{
    for (const bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "persistent fault" : "transient fault");
        cTemporaryDirectory folder;
        const std::string path = folder / "faults.db";
        saveGeneration(path, 1);
        uint64_t stored = 1;
        bool untouched = false;
        unsigned n = 1;
        for (; !untouched && n <= 5000; ++n) {
            bool saved = false;
            {
                qvtest::cFaultInjectingVfs vfs;
                vfs.failAt(n, qvtest::cFaultInjectingVfs::faultKind::io_error, persistent);
                saved = trySaveGeneration(path, stored + 1);
                untouched = !vfs.faultInjected();
            }
            const uint64_t found = storedGeneration(path);
            ASSERT_EQ(found, saved ? stored + 1 : stored) << "fault at operation " << n;
            stored = found;
        }
        EXPECT_TRUE(untouched) << "no save ran untouched within " << n - 1 << " operations";
        // The journal's and the file's writes were all among the fault points.
        EXPECT_GT(n, 20u);
        cRawDataBase raw(path);
        EXPECT_EQ(raw.getIds("perm_data"), (std::vector<int64_t>{2, 100}));
    }
}

// On a full disk a save reports failure and nothing stored is lost; with room again the
// same save succeeds.
TEST(DataBaseInterface, FullDiskKeepsStoredRecord)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "full.db";
    saveGeneration(path, 1);
    {
        qvtest::cFaultInjectingVfs vfs;
        vfs.failAt(1, qvtest::cFaultInjectingVfs::faultKind::disk_full, true);
        EXPECT_FALSE(trySaveGeneration(path, 2));
        EXPECT_TRUE(vfs.faultInjected());
    }
    EXPECT_EQ(storedGeneration(path), 1u);
    EXPECT_TRUE(trySaveGeneration(path, 2));
    EXPECT_EQ(storedGeneration(path), 2u);
}

}  // namespace data_base_interface_test
