// Test support: direct SQLite access to a settings file, an oracle independent of the
// settings store classes under test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace qvtest
{

// Direct SQLite access to a settings file, independent of the classes under test.
class cRawDataBase
{
public:
    explicit cRawDataBase(const std::string& path, bool writable = false);
    ~cRawDataBase();
    cRawDataBase(const cRawDataBase&) = delete;
    cRawDataBase& operator=(const cRawDataBase&) = delete;
    // The blob of a row, or nothing when there is no such row.
    bool getBlob(const std::string& table, int64_t id, std::string& bytes);
    std::vector<int64_t> getIds(const std::string& table);
    std::vector<std::string> getTableNames();
    void execute(const std::string& sql);
    void putBlob(const std::string& table, int64_t id, const std::string& bytes);

private:
    sqlite3* handle = nullptr;
};

}  // namespace qvtest
