// Blob store on one SQLite file: open modes, blobs in both tables, failures that keep
// what was stored, waiting for another writer.
#include "settings/sqlite_data_base_interface.h"

#include "base/core/logged_exception.h"
#include "settings/data_base_buffer.h"
#include "support/fault_injecting_vfs.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <atomic>
#include <thread>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sqlite_data_base_interface_test
{

using qv3::cDataBaseBuffer;
using qvtest::bytesToHex;
using qvtest::cRawDataBase;
using qvtest::cTemporaryDirectory;
using qvtest::exceptionText;
namespace sdb = qv3::sqliteDataBaseInterface;

namespace
{

// The blob store alone, handing out ids from a counter.
class cPlainBlobStore : public qv3::cSqliteDataBaseInterface
{
public:
    cPlainBlobStore() = default;
    cPlainBlobStore(const std::string& path, sdb::flagT flag) : cSqliteDataBaseInterface(path, flag)
    {}
    void putDataBaseInterfaceContents() override {}
    uint64_t getNewPrimaryKey() override { return ++lastId; }
    uint64_t lastId = 99;
};

cDataBaseBuffer bufferOf(const std::string& bytes)
{
    cDataBaseBuffer buffer;
    buffer.setBufferString(bytes);
    return buffer;
}

std::string blob(const std::string& path, const std::string& table, int64_t id)
{
    cRawDataBase raw(path);
    std::string bytes;
    return raw.getBlob(table, id, bytes) ? bytes : "<none>";
}

}  // namespace

// Writable modes empty the temporary table and keep the permanent one; mode 2 starts
// afresh; read-only keeps both.
TEST(SqliteDataBaseInterface, OpenModes)
{
    struct modeCase
    {
        sdb::flagT flag;
        bool writable;
        std::string permRow;
        std::string tmpRow;
    };
    const modeCase cases[] = {
        {sdb::open_read_write, true, "perm", "<none>"},
        {sdb::open_read_only, false, "perm", "tmp"},
        {sdb::open_delete_first, true, "<none>", "<none>"},
        {sdb::open_create_folders, true, "perm", "<none>"},
    };
    for (const auto& c : cases) {
        cTemporaryDirectory folder;
        const std::string path = folder / "modes.db";
        {
            cPlainBlobStore store(path, sdb::open_read_write);
            store.putToDb(100, bufferOf("perm"), sdb::perm_data);
            store.putToDb(5, bufferOf("tmp"), sdb::tmp_data);
        }
        {
            cPlainBlobStore store(path, c.flag);
            EXPECT_TRUE(store.isOpen());
            EXPECT_EQ(store.isWritable(), c.writable) << c.flag;
            EXPECT_EQ(store.getPath(), path);
        }
        EXPECT_EQ(blob(path, "perm_data", 100), c.permRow) << c.flag;
        EXPECT_EQ(blob(path, "tmp_data", 5), c.tmpRow) << c.flag;
        cRawDataBase raw(path);
        EXPECT_EQ(raw.getTableNames(), (std::vector<std::string>{"perm_data", "tmp_data"}))
            << c.flag;
    }
}

// Mode 3 creates every missing folder above the file; unknown modes and unopenable files
// throw and leave the object closed.
TEST(SqliteDataBaseInterface, OpenCreatesFoldersAndReportsFailures)
{
    cTemporaryDirectory folder;
    const std::string path = folder.path() + "/a/b/c/settings.db";
    {
        cPlainBlobStore store(path, sdb::open_create_folders);
        EXPECT_TRUE(store.isWritable());
    }
    struct stat info
    {};
    EXPECT_EQ(::stat((folder.path() + "/a/b/c").c_str(), &info), 0);
    EXPECT_EQ(::stat(path.c_str(), &info), 0);

    cPlainBlobStore store;
    EXPECT_EQ(exceptionText([&] { store.open(path, static_cast<sdb::flagT>(7)); }),
              "SQLITE EXCEPTION : Unknown flag.");
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(exceptionText([&] { store.open(folder / "missing.db", sdb::open_read_only); }),
              "SQLITE EXCEPTION : unable to open database file");
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(exceptionText([&] { store.open(folder / "x/y.db", sdb::open_read_write); }),
              "SQLITE EXCEPTION : unable to open database file");
    EXPECT_EQ(exceptionText([&] { store.open("  ", sdb::open_read_write); }),
              "SQLITE EXCEPTION : No database file name.");

    // A file that is not a database fails when the tables are set up.
    const std::string text =
        folder.writeFile("text.db", "this is not a database, but long enough for a header\n");
    EXPECT_EQ(exceptionText([&] { store.open(text, sdb::open_read_write); }),
              "SQLITE EXCEPTION : file is not a database");
    EXPECT_FALSE(store.isOpen());
}

// Blobs are stored whole, replaced under the same id, read back and deleted.
TEST(SqliteDataBaseInterface, StoreReadReplaceDelete)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "blobs.db";
    cPlainBlobStore store(path, sdb::open_read_write);

    cDataBaseBuffer partlyRead = bufferOf(std::string("\x01\x02\x00\x03", 4));
    partlyRead.skip(3);
    store.putToDb(100, partlyRead, sdb::perm_data);
    store.putToDb(100, bufferOf("second"), "perm_data");
    store.putToDb(101, partlyRead, sdb::perm_data);
    store.putToDb(102, cDataBaseBuffer(), sdb::perm_data);
    EXPECT_EQ(store.putToDb(bufferOf("new id"), sdb::perm_data), 100u);

    cDataBaseBuffer read = bufferOf("old contents");
    store.getFromDb(100, read, sdb::perm_data);
    EXPECT_EQ(read.getBufferAsString(), "new id");
    EXPECT_EQ(read.getReadOffset(), 0u);
    store.getFromDb(101, read, "perm_data");
    EXPECT_EQ(read.getBufferAsString(), std::string("\x01\x02\x00\x03", 4));
    store.getFromDb(102, read, sdb::perm_data);
    EXPECT_EQ(read.getSize(), 0u);

    read.setBufferString("kept");
    EXPECT_EQ(exceptionText([&] {
                  store.getFromDb(555, read, sdb::perm_data);
              }).rfind("SQLITE EXCEPTION : ", 0),
              0u);
    EXPECT_EQ(read.getBufferAsString(), "kept");
    EXPECT_THROW(store.getFromDb(101, read, sdb::tmp_data), qv3::cSqliteDataBaseException);

    EXPECT_TRUE(store.checkBlobExists(101, sdb::perm_data));
    EXPECT_FALSE(store.checkBlobExists(101, sdb::tmp_data));
    EXPECT_FALSE(store.del(555, sdb::perm_data));
    EXPECT_TRUE(store.del(101, "perm_data"));
    EXPECT_FALSE(store.checkBlobExists(101, sdb::perm_data));

    cRawDataBase raw(path);
    EXPECT_EQ(raw.getIds("perm_data"), (std::vector<int64_t>{100, 102}));
    std::string bytes;
    ASSERT_TRUE(raw.getBlob("perm_data", 102, bytes));
    EXPECT_EQ(bytes, "");
}

// A new blob has its given size with the buffer at its start; writes past its end fail
// and change nothing.
TEST(SqliteDataBaseInterface, FixedSizeBlobs)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "fixed.db";
    cPlainBlobStore store(path, sdb::open_read_write);
    const uint64_t id = store.createNewBlob(100, bufferOf("0123456789"), sdb::perm_data);
    EXPECT_EQ(id, 100u);
    EXPECT_EQ(blob(path, "perm_data", 100), "0123456789" + std::string(90, '\0'));

    EXPECT_THROW(store.appendToBlob(id, 90, bufferOf(std::string(20, 'z')), sdb::perm_data),
                 qv3::cSqliteDataBaseException);
    EXPECT_EQ(blob(path, "perm_data", 100), "0123456789" + std::string(90, '\0'));
    store.appendToBlob(id, 95, bufferOf("abcde"), sdb::perm_data);
    EXPECT_EQ(blob(path, "perm_data", 100), "0123456789" + std::string(85, '\0') + "abcde");
    EXPECT_THROW(store.appendToBlob(777, 0, bufferOf("a"), sdb::perm_data),
                 qv3::cSqliteDataBaseException);

    // A buffer larger than the blob leaves no row behind.
    EXPECT_THROW(store.createNewBlob(4, bufferOf("too long"), sdb::perm_data),
                 qv3::cSqliteDataBaseException);
    cRawDataBase raw(path);
    EXPECT_EQ(raw.getIds("perm_data"), (std::vector<int64_t>{100}));
}

// Replacing a blob is one transaction: when the new row cannot be stored the old one stays.
TEST(SqliteDataBaseInterface, FailedReplacementKeepsOldBlob)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "replace.db";
    cPlainBlobStore store(path, sdb::open_read_write);
    store.putToDb(7, bufferOf("old"), sdb::perm_data);
    ASSERT_TRUE(
        store.executeQuery("CREATE TRIGGER refuse BEFORE INSERT ON perm_data WHEN NEW.id = 7 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    EXPECT_EQ(exceptionText([&] { store.putToDb(7, bufferOf("new"), sdb::perm_data); }),
              "SQLITE EXCEPTION : refused");
    EXPECT_EQ(blob(path, "perm_data", 7), "old");
    store.putToDb(8, bufferOf("other"), sdb::perm_data);
    EXPECT_EQ(blob(path, "perm_data", 8), "other");
}

// A connection waits for another process's write lock instead of failing at once: the
// other process commits only once this one's lock attempt has been refused.
TEST(SqliteDataBaseInterface, WaitsForAnotherWriter)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "busy.db";
    cPlainBlobStore(path, sdb::open_read_write).close();

    int ready[2];
    int go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* handle = nullptr;
        sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        // The waiting writer holds a shared lock for a moment at each retry; like every
        // connection of the program, this one waits that out instead of failing its commit.
        sqlite3_busy_timeout(handle, 5000);
        sqlite3_exec(handle, "BEGIN IMMEDIATE; insert into perm_data values (500, x'01');", nullptr,
                     nullptr, nullptr);
        (void)!write(ready[1], "x", 1);
        char signal = 0;
        (void)!read(go[0], &signal, 1);
        const int committed = sqlite3_exec(handle, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close_v2(handle);
        _exit(committed == SQLITE_OK ? 0 : 1);
    }
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    // Counts the refused lock attempts of this process's connections.
    qvtest::cFaultInjectingVfs vfs;
    std::atomic<bool> written{false};
    std::string error;
    std::thread writer([&] {
        error = exceptionText([&] {
            cPlainBlobStore store(path, sdb::open_read_write);
            store.putToDb(501, bufferOf("mine"), sdb::perm_data);
        });
        written = true;
    });
    bool refused = false;
    for (int polls = 0; polls < 10000 && !refused && !written; ++polls) {
        refused = vfs.busyLocks() > 0;
        if (!refused)
            usleep(1000);
    }
    (void)!write(go[1], "x", 1);
    writer.join();
    EXPECT_TRUE(refused);
    EXPECT_EQ(error, "no exception");
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int descriptor : {ready[0], ready[1], go[0], go[1]})
        close(descriptor);
    cRawDataBase raw(path);
    EXPECT_EQ(raw.getIds("perm_data"), (std::vector<int64_t>{500, 501}));
}

// A closed store answers harmlessly, except reading a blob.
TEST(SqliteDataBaseInterface, ClosedStore)
{
    cPlainBlobStore store;
    const cDataBaseBuffer buffer = bufferOf("x");
    EXPECT_FALSE(store.isOpen());
    EXPECT_FALSE(store.isWritable());
    EXPECT_FALSE(store.checkBlobExists(1, sdb::perm_data));
    EXPECT_FALSE(store.del(1, sdb::perm_data));
    EXPECT_FALSE(store.checkTableExists("perm_data"));
    EXPECT_EQ(store.createNewBlob(10, buffer, sdb::perm_data), 0u);
    EXPECT_EQ(store.putToDb(buffer, sdb::perm_data), 0u);
    EXPECT_NO_THROW(store.putToDb(1, buffer, sdb::perm_data));
    EXPECT_NO_THROW(store.appendToBlob(1, 0, buffer, sdb::perm_data));
    EXPECT_NO_THROW(store.createTable("perm_data"));
    EXPECT_NO_THROW(store.dropTable("perm_data"));
    EXPECT_NO_THROW(store.close());
    EXPECT_TRUE(store.executeQuery("select 1;"));
    cDataBaseBuffer target;
    EXPECT_EQ(exceptionText([&] { store.getFromDb(1, target, sdb::perm_data); }),
              "SQLITE EXCEPTION : The database has not been opened.");
    EXPECT_EQ(store.lastId, 99u);
}

// Only the two tables and their two columns ever reach SQL text; other names are refused
// before anything runs, and names used as values are bound.
TEST(SqliteDataBaseInterface, NamesNeverChangeStatements)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "names.db";
    cPlainBlobStore store(path, sdb::open_read_write);
    store.putToDb(100, bufferOf("keep"), sdb::perm_data);
    const cDataBaseBuffer buffer = bufferOf("x");
    const std::string hostile = "perm_data; DROP TABLE perm_data; --";
    std::vector<std::string> values;
    struct refusal
    {
        const char* name;
        std::function<void()> action;
        const char* text;
    };
    const refusal cases[] = {
        {"putToDb", [&] { store.putToDb(1, buffer, hostile); },
         "SQLITE EXCEPTION : Unknown table."},
        {"del", [&] { static_cast<void>(store.del(1, hostile)); },
         "SQLITE EXCEPTION : Unknown table."},
        {"getFromDb",
         [&] {
             cDataBaseBuffer b;
             store.getFromDb(100, b, hostile);
         },
         "SQLITE EXCEPTION : Unknown table."},
        {"createTable", [&] { store.createTable(hostile); }, "SQLITE EXCEPTION : Unknown table."},
        {"dropTable", [&] { store.dropTable(hostile); }, "SQLITE EXCEPTION : Unknown table."},
        {"table contents", [&] { store.getAllTableContents(hostile); },
         "SQLITE EXCEPTION : Unknown table."},
        {"column",
         [&] {
             store.getAllTableContents("perm_data", "id from perm_data; DROP TABLE perm_data; --",
                                       values);
         },
         "SQLITE EXCEPTION : Unknown column."},
        {"table by number", [&] { store.putToDb(1, buffer, 2); },
         "SQLITE EXCEPTION : Unknown table."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exceptionText(c.action), c.text) << c.name;
    EXPECT_FALSE(store.checkBlobExists(100, hostile));
    EXPECT_FALSE(store.checkTableExists(hostile));
    std::vector<std::string> texts;
    EXPECT_FALSE(store.getAllTableColumnNames("perm_data' or '1' = '1", texts));
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(blob(path, "perm_data", 100), "keep");
    EXPECT_EQ(sdb::table_id_to_string(0), "tmp_data");
    EXPECT_EQ(sdb::table_id_to_string(1), "perm_data");
    EXPECT_EQ(sdb::table_id_to_string(2), "");
}

// Query results are collected as texts: column names from the first row, values up to
// the first NULL.
TEST(SqliteDataBaseInterface, Queries)
{
    cTemporaryDirectory folder;
    cPlainBlobStore store(folder / "queries.db", sdb::open_read_write);
    ASSERT_TRUE(store.executeQuery("select 1 as a, NULL as b, 3 as c union all select 4, 5, 6;"));
    EXPECT_EQ(store.getColumnNames(), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_EQ(store.getRows().size(), 2u);
    EXPECT_EQ(store.getRows()[0].values, (std::vector<std::string>{"1"}));
    EXPECT_EQ(store.getRows()[1].values, (std::vector<std::string>{"4", "5", "6"}));
    EXPECT_FALSE(store.executeQuery("select * from nowhere;"));
    EXPECT_TRUE(store.getRows().empty());

    std::vector<std::string> names{"earlier"};
    EXPECT_TRUE(store.getAllTableNames(names));
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "earlier");
    EXPECT_EQ(std::set<std::string>(names.begin() + 1, names.end()),
              (std::set<std::string>{"tmp_data", "perm_data"}));

    std::vector<std::string> statements;
    EXPECT_TRUE(store.getAllTableColumnNames("perm_data", statements));
    EXPECT_EQ(statements, (std::vector<std::string>{
                              "CREATE TABLE perm_data(id INTEGER PRIMARY KEY, data BLOB)"}));

    store.putToDb(100, bufferOf("a"), sdb::perm_data);
    store.putToDb(101, bufferOf("b"), sdb::perm_data);
    std::vector<std::string> ids{"stale"};
    EXPECT_TRUE(store.getAllTableContents("perm_data", "id", ids));
    EXPECT_EQ(ids, (std::vector<std::string>{"100", "101"}));
    EXPECT_FALSE(store.getAllTableContents(sdb::tmp_data, "id", ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(store.checkTableExists(sdb::tmp_data));
    store.dropTable(sdb::tmp_data);
    EXPECT_FALSE(store.checkTableExists("tmp_data"));
    store.createTable(sdb::tmp_data);
    EXPECT_TRUE(store.checkTableExists(sdb::tmp_data));
    EXPECT_TRUE(store.getAllTableContents("perm_data"));
    EXPECT_EQ(store.getColumnNames(), (std::vector<std::string>{"id", "data"}));
    EXPECT_EQ(store.getRows().size(), 2u);

    int counter = 0;
    char* row[] = {const_cast<char*>("x"), const_cast<char*>("y")};
    EXPECT_EQ(qv3::cSqliteDataBaseInterface::count_nb_of_sql_results(&counter, 2, row, row), 0);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(qv3::cSqliteDataBaseInterface::sql_query_results_callback(nullptr, 2, row, row), 0);
}

// A read-only store refuses to write.
TEST(SqliteDataBaseInterface, ReadOnlyRefusesWrites)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "readonly.db";
    cPlainBlobStore(path, sdb::open_read_write).putToDb(100, bufferOf("a"), sdb::perm_data);
    cPlainBlobStore store(path, sdb::open_read_only);
    EXPECT_THROW(store.putToDb(100, bufferOf("b"), sdb::perm_data), qv3::cSqliteDataBaseException);
    EXPECT_THROW(static_cast<void>(store.del(100, sdb::perm_data)), qv3::cSqliteDataBaseException);
    EXPECT_EQ(blob(path, "perm_data", 100), "a");
}

// The sqlite3 command-line tool sees the two tables and the stored bytes.
TEST(SqliteDataBaseInterface, FileReadableBySqliteTool)
{
    if (qvtest::runCommand("command -v sqlite3").empty())
        GTEST_SKIP() << "sqlite3 tool not installed";
    cTemporaryDirectory folder;
    const std::string path = folder / "tool.db";
    {
        cPlainBlobStore store(path, sdb::open_read_write);
        store.putToDb(100, bufferOf(std::string("\x00\xff\x10", 3)), sdb::perm_data);
        store.putToDb(3, bufferOf("t"), sdb::tmp_data);
    }
    EXPECT_EQ(qvtest::runCommand(
                  "sqlite3 '" + path +
                  "' \"select name from sqlite_master where type='table' order by name;\""),
              "perm_data\ntmp_data\n");
    EXPECT_EQ(qvtest::runCommand(
                  "sqlite3 '" + path +
                  "' 'select id, hex(data) from perm_data; select id, hex(data) from tmp_data;'"),
              "100|00FF10\n3|74\n");
    EXPECT_EQ(qvtest::runCommand("sqlite3 '" + path + "' 'pragma integrity_check;'"), "ok\n");
}

}  // namespace sqlite_data_base_interface_test
