// Blob store on one SQLite file: opening with recovery of an interrupted write, explicit
// write transactions, and reading, writing and deleting blobs.
#include "settings/sqlite_data_base_interface.h"

#include "base/core/logged_exception.h"
#include "base/files/qv_file_path.h"
#include "settings/data_base_buffer.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <memory>

namespace qv3
{

using sqliteDataBaseInterface::permTableName;
using sqliteDataBaseInterface::tmpTableName;

namespace sqliteDataBaseInterface
{

std::string table_id_to_string(int table)
{
    switch (table) {
    case tmp_data:
        return "tmp_data";
    case perm_data:
        return "perm_data";
    default:
        return std::string();
    }
}

}  // namespace sqliteDataBaseInterface

namespace
{


struct statementDeleter
{
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using statementPtr = std::unique_ptr<sqlite3_stmt, statementDeleter>;

struct blobDeleter
{
    void operator()(sqlite3_blob* blob) const noexcept { sqlite3_blob_close(blob); }
};
using blobPtr = std::unique_ptr<sqlite3_blob, blobDeleter>;

// The statement, or null when SQLite cannot prepare it (its message is then on the
// connection).
statementPtr prepareStatement(sqlite3* handle, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr);
    return statementPtr(statement);
}

// SQLite keeps row ids as signed 64-bit numbers; ids above 2^63 - 1 keep their bits.
sqlite3_int64 toRowId(uint64_t id)
{
    return static_cast<sqlite3_int64>(id);
}

}  // namespace

cSqliteDataBaseInterface::cSqliteDataBaseInterface() = default;

cSqliteDataBaseInterface::cSqliteDataBaseInterface(const std::string& pathText,
                                                   sqliteDataBaseInterface::flagT flag)
{
    open(pathText, flag);
}

cSqliteDataBaseInterface::~cSqliteDataBaseInterface()
{
    closeQuietly();
}

void cSqliteDataBaseInterface::fail(const std::string& text)
{
    lastErrorMessage = text;
    throw cSqliteDataBaseException(lastErrorMessage);
}

const std::string& cSqliteDataBaseInterface::checkedTable(const std::string& table)
{
    // Only the two tables of the store ever reach SQL text.
    if (table != tmpTableName && table != permTableName)
        fail("Unknown table.");
    return table;
}

void cSqliteDataBaseInterface::throwSqliteError(const std::string& prefix)
{
    lastErrorMessage =
        prefix + (handle != nullptr ? sqlite3_errmsg(handle) : "The database has not been opened.");
    throw cSqliteDataBaseException(lastErrorMessage);
}

void cSqliteDataBaseInterface::execute(const std::string& sql, const std::string& errorPrefix)
{
    if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throwSqliteError(errorPrefix);
}

// ---- opening and closing ----

void cSqliteDataBaseInterface::open(const std::string& pathText,
                                    sqliteDataBaseInterface::flagT flag)
{
    cQvFilePath filePath(pathText);
    path = filePath.name();
    close();

    int sqliteFlags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE;
    bool openForWriting = true;
    switch (flag) {
    case sqliteDataBaseInterface::open_read_write:
    case sqliteDataBaseInterface::open_delete_first:
    case sqliteDataBaseInterface::open_create_folders:
        sqliteFlags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case sqliteDataBaseInterface::open_read_only:
        sqliteFlags |= SQLITE_OPEN_READONLY;
        openForWriting = false;
        break;
    default:
        fail("Unknown flag.");
    }
    // SQLite would silently use a temporary database for an empty name.
    if (path.empty())
        fail("No database file name.");

    if (flag == sqliteDataBaseInterface::open_delete_first) {
        // The journal belongs to the deleted file and must not be played into the new one.
        ::unlink(path.c_str());
        ::unlink((path + "-journal").c_str());
    } else if (flag == sqliteDataBaseInterface::open_create_folders) {
        cQvFilePath parent = filePath.getParentPath();
        if (!parent.name().empty() && !parent.exists() && !parent.createDirectories())
            fail("Failed to create the folder " + parent.name() + ".");
    }

    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &opened, sqliteFlags, nullptr);
    if (result != SQLITE_OK) {
        lastErrorMessage = opened != nullptr ? sqlite3_errmsg(opened) : sqlite3_errstr(result);
        sqlite3_close_v2(opened);
        throw cSqliteDataBaseException(lastErrorMessage);
    }
    sqlite3_busy_timeout(opened, getBusyTimeoutMilliseconds());
    handle = opened;
    writable = openForWriting;

    if (!writable)
        recoverInterruptedWrite();
    if (writable) {
        try {
            dropAndRecreateTables();
        } catch (...) {
            closeQuietly();
            throw;
        }
    }
}

namespace
{
std::atomic<int> sqliteBusyTimeoutMilliseconds{
    cSqliteDataBaseInterface::defaultBusyTimeoutMilliseconds};
}  // namespace

void cSqliteDataBaseInterface::setBusyTimeoutMilliseconds(int milliseconds)
{
    sqliteBusyTimeoutMilliseconds.store(milliseconds < 0 ? 0 : milliseconds);
}

int cSqliteDataBaseInterface::getBusyTimeoutMilliseconds()
{
    return sqliteBusyTimeoutMilliseconds.load();
}

void cSqliteDataBaseInterface::recoverInterruptedWrite() noexcept
{
    if (sqlite3_exec(handle, "select count(*) from sqlite_master;", nullptr, nullptr, nullptr) ==
        SQLITE_OK)
        return;
    if (sqlite3_extended_errcode(handle) != SQLITE_READONLY_ROLLBACK)
        return;
    // A process killed in the middle of a write left a journal that only a writable
    // connection may play back; until then every read here would fail. The first read
    // of a writable connection restores the last committed state.
    sqlite3* recovering = nullptr;
    if (sqlite3_open_v2(path.c_str(), &recovering,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE,
                        nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(recovering, getBusyTimeoutMilliseconds());
        sqlite3_exec(recovering, "select count(*) from sqlite_master;", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(recovering);
}

void cSqliteDataBaseInterface::close()
{
    if (handle == nullptr)
        return;
    // An open transaction is rolled back by the close: commits are always explicit.
    const int result = sqlite3_close_v2(handle);
    if (result != SQLITE_OK)
        lastErrorMessage = sqlite3_errmsg(handle);
    handle = nullptr;
    writable = false;
    if (result != SQLITE_OK)
        throw cSqliteDataBaseException(lastErrorMessage);
}

void cSqliteDataBaseInterface::closeQuietly() noexcept
{
    if (handle == nullptr)
        return;
    sqlite3_close_v2(handle);
    handle = nullptr;
    writable = false;
}

// ---- transactions ----

bool cSqliteDataBaseInterface::checkTransactionOpen() const
{
    return handle != nullptr && sqlite3_get_autocommit(handle) == 0;
}

void cSqliteDataBaseInterface::beginWriteTransaction()
{
    if (isWritable() && !checkTransactionOpen())
        execute("BEGIN IMMEDIATE;", std::string());
}

void cSqliteDataBaseInterface::commitWriteTransaction()
{
    if (!checkTransactionOpen())
        return;
    if (sqlite3_exec(handle, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        lastErrorMessage = sqlite3_errmsg(handle);
        rollbackWriteTransaction();
        throw cSqliteDataBaseException(lastErrorMessage);
    }
}

void cSqliteDataBaseInterface::rollbackWriteTransaction() noexcept
{
    if (checkTransactionOpen())
        sqlite3_exec(handle, "ROLLBACK;", nullptr, nullptr, nullptr);
}

cSqliteDataBaseInterface::cWriteScope::cWriteScope(cSqliteDataBaseInterface& owner_) : owner(owner_)
{
    savepoint = owner.checkTransactionOpen();
    owner.execute(savepoint ? "SAVEPOINT qv_write;" : "BEGIN IMMEDIATE;", std::string());
}

void cSqliteDataBaseInterface::cWriteScope::commit()
{
    if (savepoint) {
        owner.execute("RELEASE qv_write;", std::string());
        done = true;
        return;
    }
    done = true;
    owner.commitWriteTransaction();
}

cSqliteDataBaseInterface::cWriteScope::~cWriteScope()
{
    if (done || owner.handle == nullptr)
        return;
    if (savepoint) {
        // Fails harmlessly when SQLite has already rolled back the whole transaction.
        sqlite3_exec(owner.handle, "ROLLBACK TO qv_write; RELEASE qv_write;", nullptr, nullptr,
                     nullptr);
    } else {
        owner.rollbackWriteTransaction();
    }
}

// ---- blobs ----

bool cSqliteDataBaseInterface::checkBlobExistsStrict(uint64_t id, const std::string& table)
{
    statementPtr statement =
        prepareStatement(handle, "select 1 from " + checkedTable(table) + " where id = ?1;");
    if (!statement)
        throwSqliteError("SQL error: ");
    sqlite3_bind_int64(statement.get(), 1, toRowId(id));
    const int result = sqlite3_step(statement.get());
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    throwSqliteError("SQL error: ");
}

bool cSqliteDataBaseInterface::checkBlobExists(uint64_t id, const std::string& table)
{
    if (handle == nullptr)
        return false;
    try {
        return checkBlobExistsStrict(id, table);
    } catch (const cSqliteDataBaseException&) {
        return false;
    }
}

bool cSqliteDataBaseInterface::checkBlobExists(uint64_t id, int table)
{
    return checkBlobExists(id, sqliteDataBaseInterface::table_id_to_string(table));
}

uint64_t cSqliteDataBaseInterface::getLargestStoredId(const std::string& table)
{
    if (handle == nullptr)
        return 0;
    statementPtr statement =
        prepareStatement(handle, "select max(id) from " + checkedTable(table) + ";");
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW)
        throwSqliteError("SQL error: ");
    return static_cast<uint64_t>(sqlite3_column_int64(statement.get(), 0));
}

void cSqliteDataBaseInterface::getFromDb(uint64_t id, cDataBaseBuffer& buffer,
                                         const std::string& table)
{
    if (handle == nullptr)
        fail("The database has not been opened.");
    sqlite3_blob* raw = nullptr;
    if (sqlite3_blob_open(handle, "main", checkedTable(table).c_str(), "data", toRowId(id), 0,
                          &raw) != SQLITE_OK) {
        sqlite3_blob_close(raw);
        throwSqliteError();
    }
    blobPtr blob(raw);
    const int size = sqlite3_blob_bytes(raw);
    buffer.clear();
    if (size > 0) {
        buffer.enlargeBuffer(static_cast<uint64_t>(size));
        if (sqlite3_blob_read(raw, buffer.getData(), size, 0) != SQLITE_OK) {
            buffer.clear();
            throwSqliteError();
        }
        buffer.setSize(static_cast<uint64_t>(size));
    }
    if (sqlite3_blob_close(blob.release()) != SQLITE_OK) {
        buffer.clear();
        throwSqliteError();
    }
}

void cSqliteDataBaseInterface::getFromDb(uint64_t id, cDataBaseBuffer& buffer, int table)
{
    getFromDb(id, buffer, sqliteDataBaseInterface::table_id_to_string(table));
}

void cSqliteDataBaseInterface::insertBlob(uint64_t id, const cDataBaseBuffer* buffer,
                                          uint64_t zeroSize, const std::string& table)
{
    statementPtr statement = prepareStatement(handle, "insert into " + checkedTable(table) +
                                                          " (id, data) values (?1, ?2);");
    if (!statement)
        throwSqliteError();
    sqlite3_bind_int64(statement.get(), 1, toRowId(id));
    int bound = SQLITE_OK;
    // An empty blob is bound as a zero-length blob, never as NULL, so it reads back.
    if (buffer != nullptr && buffer->getSize() > 0)
        bound = sqlite3_bind_blob64(statement.get(), 2, buffer->getData(), buffer->getSize(),
                                    SQLITE_TRANSIENT);
    else
        bound = sqlite3_bind_zeroblob64(statement.get(), 2, buffer != nullptr ? 0 : zeroSize);
    if (bound != SQLITE_OK || sqlite3_step(statement.get()) != SQLITE_DONE)
        throwSqliteError();
}

bool cSqliteDataBaseInterface::deleteRow(uint64_t id, const std::string& table)
{
    statementPtr statement =
        prepareStatement(handle, "delete from " + checkedTable(table) + " where id = ?1;");
    if (!statement)
        throwSqliteError("SQL error: ");
    sqlite3_bind_int64(statement.get(), 1, toRowId(id));
    if (sqlite3_step(statement.get()) != SQLITE_DONE)
        throwSqliteError("SQL error: ");
    return sqlite3_changes(handle) > 0;
}

void cSqliteDataBaseInterface::putToDb(uint64_t id, const cDataBaseBuffer& buffer,
                                       const std::string& table)
{
    if (handle == nullptr)
        return;
    checkedTable(table);
    cWriteScope scope(*this);
    deleteRow(id, table);
    insertBlob(id, &buffer, 0, table);
    scope.commit();
}

void cSqliteDataBaseInterface::putToDb(uint64_t id, const cDataBaseBuffer& buffer, int table)
{
    putToDb(id, buffer, sqliteDataBaseInterface::table_id_to_string(table));
}

uint64_t cSqliteDataBaseInterface::putToDb(const cDataBaseBuffer& buffer, const std::string& table)
{
    if (handle == nullptr)
        return 0;
    checkedTable(table);
    const uint64_t id = getNewPrimaryKey();
    putToDb(id, buffer, table);
    return id;
}

uint64_t cSqliteDataBaseInterface::putToDb(const cDataBaseBuffer& buffer, int table)
{
    return putToDb(buffer, sqliteDataBaseInterface::table_id_to_string(table));
}

bool cSqliteDataBaseInterface::del(uint64_t id, const std::string& table)
{
    if (handle == nullptr)
        return false;
    return deleteRow(id, table);
}

bool cSqliteDataBaseInterface::del(uint64_t id, int table)
{
    return del(id, sqliteDataBaseInterface::table_id_to_string(table));
}

void cSqliteDataBaseInterface::writeBlob(uint64_t id, uint64_t offset,
                                         const cDataBaseBuffer& buffer, const std::string& table)
{
    sqlite3_blob* raw = nullptr;
    if (sqlite3_blob_open(handle, "main", checkedTable(table).c_str(), "data", toRowId(id), 1,
                          &raw) != SQLITE_OK) {
        sqlite3_blob_close(raw);
        throwSqliteError();
    }
    blobPtr blob(raw);
    const uint64_t size = buffer.getSize();
    if (size > 0) {
        if (offset > INT_MAX || size > INT_MAX)
            fail("Blob offset or size out of range.");
        if (sqlite3_blob_write(raw, buffer.getData(), static_cast<int>(size),
                               static_cast<int>(offset)) != SQLITE_OK)
            throwSqliteError();
    }
    if (sqlite3_blob_close(blob.release()) != SQLITE_OK)
        throwSqliteError();
}

uint64_t cSqliteDataBaseInterface::createNewBlob(uint64_t size, const cDataBaseBuffer& buffer,
                                                 const std::string& table)
{
    if (handle == nullptr)
        return 0;
    checkedTable(table);
    cWriteScope scope(*this);
    const uint64_t id = getNewPrimaryKey();
    insertBlob(id, nullptr, size, table);
    writeBlob(id, 0, buffer, table);
    scope.commit();
    return id;
}

uint64_t cSqliteDataBaseInterface::createNewBlob(uint64_t size, const cDataBaseBuffer& buffer,
                                                 int table)
{
    return createNewBlob(size, buffer, sqliteDataBaseInterface::table_id_to_string(table));
}

void cSqliteDataBaseInterface::appendToBlob(uint64_t id, uint64_t offset,
                                            const cDataBaseBuffer& buffer, const std::string& table)
{
    if (handle == nullptr)
        return;
    checkedTable(table);
    cWriteScope scope(*this);
    writeBlob(id, offset, buffer, table);
    scope.commit();
}

void cSqliteDataBaseInterface::appendToBlob(uint64_t id, uint64_t offset,
                                            const cDataBaseBuffer& buffer, int table)
{
    appendToBlob(id, offset, buffer, sqliteDataBaseInterface::table_id_to_string(table));
}

// ---- tables ----

bool cSqliteDataBaseInterface::checkTableExists(const std::string& name)
{
    if (handle == nullptr)
        return false;
    statementPtr statement =
        prepareStatement(handle, "select 1 from sqlite_master where type = 'table' and name = ?1;");
    if (!statement)
        throwSqliteError("SQL error: ");
    sqlite3_bind_text(statement.get(), 1, name.data(), static_cast<int>(name.size()),
                      SQLITE_TRANSIENT);
    const int result = sqlite3_step(statement.get());
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    throwSqliteError("SQL error: ");
}

void cSqliteDataBaseInterface::createTable(const std::string& name)
{
    checkedTable(name);
    if (handle != nullptr && !checkTableExists(name))
        execute("CREATE TABLE " + name + "(id INTEGER PRIMARY KEY, data BLOB);", "SQL error: ");
}

void cSqliteDataBaseInterface::dropTable(const std::string& name)
{
    checkedTable(name);
    if (handle != nullptr && checkTableExists(name))
        execute("DROP TABLE " + name + ";", "SQL error: ");
}

bool cSqliteDataBaseInterface::checkTableExists(int table)
{
    return checkTableExists(sqliteDataBaseInterface::table_id_to_string(table));
}

void cSqliteDataBaseInterface::createTable(int table)
{
    createTable(sqliteDataBaseInterface::table_id_to_string(table));
}

void cSqliteDataBaseInterface::dropTable(int table)
{
    dropTable(sqliteDataBaseInterface::table_id_to_string(table));
}

void cSqliteDataBaseInterface::dropAndRecreateTables()
{
    if (handle == nullptr)
        return;
    cWriteScope scope(*this);
    dropTable(tmpTableName);
    createTable(tmpTableName);
    createTable(permTableName);
    scope.commit();
}

// ---- queries ----

bool cSqliteDataBaseInterface::executeQuery(const std::string& sql)
{
    columnNames.clear();
    rows.clear();
    if (handle == nullptr)
        return true;
    char* error = nullptr;
    const int result = sqlite3_exec(handle, sql.c_str(), &sql_query_results_callback, this, &error);
    sqlite3_free(error);
    return result == SQLITE_OK;
}

bool cSqliteDataBaseInterface::runCollectingStatement(const std::string& sql,
                                                      const std::string& boundText)
{
    columnNames.clear();
    rows.clear();
    if (handle == nullptr)
        return true;
    statementPtr statement = prepareStatement(handle, sql);
    if (!statement)
        return false;
    sqlite3_stmt* raw = statement.get();
    sqlite3_bind_text(raw, 1, boundText.data(), static_cast<int>(boundText.size()),
                      SQLITE_TRANSIENT);
    const int count = sqlite3_column_count(raw);
    std::vector<char*> values(static_cast<size_t>(count));
    std::vector<char*> names(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        names[static_cast<size_t>(i)] = const_cast<char*>(sqlite3_column_name(raw, i));
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(raw)) == SQLITE_ROW) {
        for (int i = 0; i < count; ++i)
            values[static_cast<size_t>(i)] =
                const_cast<char*>(reinterpret_cast<const char*>(sqlite3_column_text(raw, i)));
        handleQueryResultCallback(count, values.data(), names.data());
    }
    return result == SQLITE_DONE;
}

bool cSqliteDataBaseInterface::getAllTableNames(std::vector<std::string>& names)
{
    if (!executeQuery("select name from sqlite_master where type = 'table';"))
        return false;
    for (const auto& row : rows) {
        if (!row.values.empty())
            names.push_back(row.values.front());
    }
    return !names.empty();
}

bool cSqliteDataBaseInterface::getAllTableColumnNames(const std::string& table,
                                                      std::vector<std::string>& texts)
{
    if (!runCollectingStatement(
            "select sql from sqlite_master where type = 'table' and tbl_name = ?1;", table))
        return false;
    for (const auto& row : rows) {
        if (!row.values.empty())
            texts.push_back(row.values.front());
    }
    return !texts.empty();
}

bool cSqliteDataBaseInterface::getAllTableContents(const std::string& table)
{
    return executeQuery("select * from " + checkedTable(table) + ";");
}

bool cSqliteDataBaseInterface::getAllTableContents(const std::string& table,
                                                   const std::string& column,
                                                   std::vector<std::string>& values)
{
    values.clear();
    if (column != "id" && column != "data")
        fail("Unknown column.");
    if (!executeQuery("select " + column + "  from " + checkedTable(table) + ";"))
        return false;
    for (const auto& row : rows) {
        if (!row.values.empty())
            values.push_back(row.values.front());
    }
    return !values.empty();
}

bool cSqliteDataBaseInterface::getAllTableColumnNames(int table, std::vector<std::string>& texts)
{
    return getAllTableColumnNames(sqliteDataBaseInterface::table_id_to_string(table), texts);
}

bool cSqliteDataBaseInterface::getAllTableContents(int table)
{
    return getAllTableContents(sqliteDataBaseInterface::table_id_to_string(table));
}

bool cSqliteDataBaseInterface::getAllTableContents(int table, const std::string& column,
                                                   std::vector<std::string>& values)
{
    return getAllTableContents(sqliteDataBaseInterface::table_id_to_string(table), column, values);
}

int cSqliteDataBaseInterface::handleQueryResultCallback(int count, char** values, char** names)
{
    if (names != nullptr && columnNames.empty() && count > 0) {
        for (int i = 0; i < count && names[i] != nullptr; ++i)
            columnNames.emplace_back(names[i]);
    }
    if (values != nullptr) {
        sqliteDataBaseInterface::cQueryResultRow row;
        for (int i = 0; i < count && values[i] != nullptr; ++i)
            row.values.emplace_back(values[i]);
        rows.push_back(std::move(row));
    }
    return 0;
}

int cSqliteDataBaseInterface::sql_query_results_callback(void* object, int count, char** values,
                                                         char** names)
{
    if (object == nullptr)
        return 0;
    return static_cast<cSqliteDataBaseInterface*>(object)->handleQueryResultCallback(count, values,
                                                                                     names);
}

int cSqliteDataBaseInterface::count_nb_of_sql_results(void* counter, int count, char**, char**)
{
    if (counter != nullptr)
        *static_cast<int*>(counter) = count;
    return 0;
}

}  // namespace qv3
