// Test support: direct SQLite access to settings files.
#include "support/raw_data_base.h"

#include <sqlite3.h>

#include <stdexcept>

namespace qvtest
{

cRawDataBase::cRawDataBase(const std::string& path, bool writable)
{
    const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(path.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(handle);
        throw std::runtime_error("cannot open " + path);
    }
    sqlite3_busy_timeout(handle, 5000);
}

cRawDataBase::~cRawDataBase()
{
    sqlite3_close_v2(handle);
}

bool cRawDataBase::getBlob(const std::string& table, int64_t id, std::string& bytes)
{
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "select data from " + table + " where id = ?;";
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle));
    sqlite3_bind_int64(statement, 1, id);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    if (found) {
        const char* data = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        bytes.assign(data != nullptr ? data : "",
                     static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
    return found;
}

std::vector<int64_t> cRawDataBase::getIds(const std::string& table)
{
    std::vector<int64_t> ids;
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "select id from " + table + " order by id;";
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle));
    while (sqlite3_step(statement) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    return ids;
}

std::vector<std::string> cRawDataBase::getTableNames()
{
    std::vector<std::string> names;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, "select name from sqlite_master where type = 'table' order by name;",
                       -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return names;
}

void cRawDataBase::execute(const std::string& sql)
{
    if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle));
}

void cRawDataBase::putBlob(const std::string& table, int64_t id, const std::string& bytes)
{
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "insert or replace into " + table + " (id, data) values (?, ?);";
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle));
    sqlite3_bind_int64(statement, 1, id);
    sqlite3_bind_blob(statement, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    const int result = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(handle));
}

}  // namespace qvtest
