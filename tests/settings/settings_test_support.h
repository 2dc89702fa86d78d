// Helpers of the settings store tests: temporary folders, hexadecimal byte texts, a
// record with a field of every stored kind, and direct SQLite access as an oracle.
#pragma once

#include "settings/data_base_contents_entry.h"
#include "settings/data_base_serializer.h"

#include "base/logging/qv_logger_call_back.h"
#include "support/raw_data_base.h"
#include "support/temporary_directory.h"

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qvtest
{

// "0b 00 ff" <-> bytes; blanks and commas in the text are ignored.
std::string hexToBytes(const std::string& hex);
std::string bytesToHex(const std::string& bytes);

// A record with one field of every kind the serializer stores.
struct cSampleRecord
{
    bool flag = false;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    std::string text;
    std::vector<std::string> texts;
    std::vector<std::pair<uint64_t, std::string>> numberedTexts;
    std::vector<double> doubles;
    std::vector<int32_t> i32s;
    std::vector<uint32_t> u32s;
    std::vector<int64_t> i64s;
    std::vector<uint64_t> u64s;
    std::vector<bool> bools;
    std::vector<std::pair<uint32_t, uint32_t>> u32Pairs;
    std::vector<std::pair<uint32_t, double>> u32DoublePairs;
    std::set<std::string> textSet;
    std::list<std::string> textList;
    std::map<uint64_t, uint64_t> numberMap;
    std::map<std::string, uint64_t> textMap;
    std::vector<qv3::cDataBaseContentsEntry> records;

    static qv3::dataBaseContentsTypes::dbEntryType getDbType() { return 101; }
    void serializedeserialize(qv3::cDataBaseSerializer& s);
    void serialize(qv3::cDataBaseSerializer& s)
    {
        s.serializing = true;
        serializedeserialize(s);
    }
    void deserialize(qv3::cDataBaseSerializer& s)
    {
        s.serializing = false;
        serializedeserialize(s);
    }
    // A record with every field filled with values that show up byte errors.
    static cSampleRecord filled(uint64_t seed);
    bool operator==(const cSampleRecord& other) const;
};

// Runs a shell command and returns its standard output.
std::string runCommand(const std::string& command);

// Runs `action` and returns the composed text of the program exception it throws
// ("SQLITE EXCEPTION : ..."), or "no exception".
std::string exceptionText(const std::function<void()>& action);

// Keeps every message it receives with its level.
class cMessageRecorder : public qv3::cQvLoggerCallBack
{
public:
    struct cMessage
    {
        unsigned level;
        std::string text;
        bool operator==(const cMessage&) const = default;
    };
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        messages.push_back({level, text});
    }
    std::vector<cMessage> messages;
};

}  // namespace qvtest
