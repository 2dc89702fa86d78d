// Blob store on one SQLite file: byte blobs addressed by record id in the tables
// "tmp_data" and "perm_data" (settings store).
#pragma once

#include "base/logging/qv_logger.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

struct sqlite3;

namespace qv3
{

class cDataBaseBuffer;

namespace sqliteDataBaseInterface
{

// Table of a record: 0 "tmp_data", 1 "perm_data".
enum tableId : int
{
    tmp_data = 0,
    perm_data = 1,
};

// The tables' names in the settings file.
inline constexpr const char* tmpTableName = "tmp_data";
inline constexpr const char* permTableName = "perm_data";
// The table's name, or the empty text for any other value.
std::string table_id_to_string(int table);

// Open mode; the numbers are passed by the owners of settings files.
enum flagT : int
{
    open_read_write = 0,  // reading and writing, the file created when missing
    open_read_only = 1,
    open_delete_first = 2,    // the file deleted first, then as 0
    open_create_folders = 3,  // missing parent folders created first, then as 0
};

// One row of a query result: its column values as texts.
class cQueryResultRow
{
public:
    std::vector<std::string> values;
};

}  // namespace sqliteDataBaseInterface

// Every SQLite failure throws cSqliteDataBaseException; the object stays usable
// afterwards. Each change to the file runs in a write transaction: on its own when none
// is open, otherwise as a savepoint inside the open one, so a failing or interrupted
// change never leaves half of it behind. Every connection opened afterwards waits up to
// getBusyTimeoutMilliseconds() (5 s unless set) for a lock held by another connection
// before it fails.
//
// Table names are only "tmp_data" and "perm_data" (anything else throws "Unknown
// table."); ids and other values are bound to statements, never spliced into SQL text.
//
// One object is used by one thread at a time; other threads open their own.
class cSqliteDataBaseInterface : public cQvLogger
{
public:
    static constexpr int defaultBusyTimeoutMilliseconds = 5000;
    // The wait of connections opened from now on, for the whole process (tests shorten it).
    static void setBusyTimeoutMilliseconds(int milliseconds);
    static int getBusyTimeoutMilliseconds();

    cSqliteDataBaseInterface();
    // Opens the file at once; failures of open() escape.
    cSqliteDataBaseInterface(const std::string& path, sqliteDataBaseInterface::flagT flag);
    cSqliteDataBaseInterface(const cSqliteDataBaseInterface&) = delete;
    cSqliteDataBaseInterface& operator=(const cSqliteDataBaseInterface&) = delete;
    // Closes the file; never throws.
    virtual ~cSqliteDataBaseInterface();

    // Saves the owner's contents index; provided by the settings database.
    virtual void putDataBaseInterfaceContents() = 0;
    // A fresh record id; provided by the settings database.
    virtual uint64_t getNewPrimaryKey() = 0;

    // Opens the file (closing an open one first). Writable modes empty "tmp_data" and
    // create "perm_data" when missing. Throws "Unknown flag." for another mode, and
    // SQLite's message when the file cannot be opened (the object is then closed).
    void open(const std::string& path, sqliteDataBaseInterface::flagT flag);
    // Closes the connection; SQLite's message is thrown when it refuses, and the
    // object is closed all the same.
    void close();
    bool isOpen() const { return handle != nullptr; }
    bool isWritable() const { return handle != nullptr && writable; }
    const std::string& getPath() const { return path; }

    bool checkBlobExists(uint64_t id, const std::string& table);
    bool checkBlobExists(uint64_t id, int table);
    // Reads the blob of row `id` into the buffer (emptied first; read position at its
    // start). Throws when no file is open or the row does not exist.
    void getFromDb(uint64_t id, cDataBaseBuffer& buffer, const std::string& table);
    void getFromDb(uint64_t id, cDataBaseBuffer& buffer, int table);
    // Stores all data bytes of the buffer as the blob of row `id`, replacing an earlier
    // row in one transaction. Does nothing when no file is open.
    void putToDb(uint64_t id, const cDataBaseBuffer& buffer, const std::string& table);
    void putToDb(uint64_t id, const cDataBaseBuffer& buffer, int table);
    // Stores the buffer under a new id from getNewPrimaryKey() and returns that id.
    uint64_t putToDb(const cDataBaseBuffer& buffer, const std::string& table);
    uint64_t putToDb(const cDataBaseBuffer& buffer, int table);
    // Deletes row `id`; false when there is none or no file is open.
    [[nodiscard]] bool del(uint64_t id, const std::string& table);
    [[nodiscard]] bool del(uint64_t id, int table);
    // Inserts a zero-filled blob of `size` bytes under a new id, writes the buffer at its
    // start and returns the id; 0 when no file is open. A buffer larger than `size`
    // throws and leaves no row behind.
    uint64_t createNewBlob(uint64_t size, const cDataBaseBuffer& buffer, const std::string& table);
    uint64_t createNewBlob(uint64_t size, const cDataBaseBuffer& buffer, int table);
    // Writes the buffer's data at `offset` of the existing blob of row `id`; the blob
    // keeps its size, so bytes past its end throw.
    void appendToBlob(uint64_t id, uint64_t offset, const cDataBaseBuffer& buffer,
                      const std::string& table);
    void appendToBlob(uint64_t id, uint64_t offset, const cDataBaseBuffer& buffer, int table);

    bool checkTableExists(const std::string& name);
    bool checkTableExists(int table);
    void createTable(const std::string& name);
    void createTable(int table);
    void dropTable(const std::string& name);
    void dropTable(int table);
    void dropAndRecreateTables();

    // Runs SQL text given by the program itself (never text from users or files) and
    // collects the rows in columnNames and rows; false on an SQL error.
    [[nodiscard]] bool executeQuery(const std::string& sql);
    bool getAllTableNames(std::vector<std::string>& names);
    bool getAllTableColumnNames(const std::string& table, std::vector<std::string>& texts);
    bool getAllTableColumnNames(int table, std::vector<std::string>& texts);
    // Leaves all rows of the table in columnNames and rows; false on an SQL error.
    bool getAllTableContents(const std::string& table);
    bool getAllTableContents(int table);
    // Values of one column ("id" or "data") of every row; false when there are none.
    bool getAllTableContents(const std::string& table, const std::string& column,
                             std::vector<std::string>& values);
    bool getAllTableContents(int table, const std::string& column,
                             std::vector<std::string>& values);

    // The text of the last failure that threw (SQLite's message where it came from
    // SQLite), for the catching layer's report: the exceptions carry no text.
    const std::string& getLastErrorMessage() const { return lastErrorMessage; }

    const std::vector<std::string>& getColumnNames() const { return columnNames; }
    const std::vector<sqliteDataBaseInterface::cQueryResultRow>& getRows() const { return rows; }

    // Collects one row of a query (column names from the first row only; values up to
    // the first NULL); returns 0 so that SQLite goes on.
    int handleQueryResultCallback(int count, char** values, char** names);

    // Call-backs handed to SQLite: the first forwards to the object's
    // handleQueryResultCallback, the second stores the row's column count in the int
    // that `counter` points to.
    static int sql_query_results_callback(void* object, int count, char** values, char** names);
    static int count_nb_of_sql_results(void* counter, int count, char** values, char** names);

    void p() const {}
    void pof(std::ostream&) const {}

protected:
    // Starts a write transaction (waiting for other writers) when none is open.
    void beginWriteTransaction();
    // Commits the open transaction, if any; throws SQLite's message when that fails
    // (the transaction is then rolled back).
    void commitWriteTransaction();
    // Rolls back the open transaction, if any; never throws.
    void rollbackWriteTransaction() noexcept;
    bool checkTransactionOpen() const;

    // Like checkBlobExists, but SQL errors throw instead of counting as absent.
    bool checkBlobExistsStrict(uint64_t id, const std::string& table);
    // The largest id stored in the table, 0 when it is empty.
    uint64_t getLargestStoredId(const std::string& table);

    // Closes the connection without throwing.
    void closeQuietly() noexcept;
    // Lets a read-only connection read a file whose last write was interrupted, by
    // having a short-lived writable connection roll the write back.
    void recoverInterruptedWrite() noexcept;

    // A change to the file: begins a transaction, or a savepoint inside an open one;
    // commit() makes it final, and leaving the scope without commit() undoes it.
    class cWriteScope
    {
    public:
        explicit cWriteScope(cSqliteDataBaseInterface& owner);
        cWriteScope(const cWriteScope&) = delete;
        cWriteScope& operator=(const cWriteScope&) = delete;
        ~cWriteScope();
        void commit();

    private:
        cSqliteDataBaseInterface& owner;
        bool savepoint = false;
        bool done = false;
    };

    [[noreturn]] void throwSqliteError(const std::string& prefix = std::string());
    [[noreturn]] void fail(const std::string& text);
    // The name when it is one of the two tables; throws "Unknown table." otherwise.
    const std::string& checkedTable(const std::string& table);
    void execute(const std::string& sql, const std::string& errorPrefix);

    sqlite3* handle = nullptr;
    std::string path;
    bool writable = false;
    std::vector<std::string> columnNames;
    std::vector<sqliteDataBaseInterface::cQueryResultRow> rows;
    std::string lastErrorMessage;

private:
    bool runCollectingStatement(const std::string& sql, const std::string& boundText);
    // Deletes the row; false when there was none. SQL errors throw.
    bool deleteRow(uint64_t id, const std::string& table);
    void insertBlob(uint64_t id, const cDataBaseBuffer* buffer, uint64_t zeroSize,
                    const std::string& table);
    void writeBlob(uint64_t id, uint64_t offset, const cDataBaseBuffer& buffer,
                   const std::string& table);
};

}  // namespace qv3
