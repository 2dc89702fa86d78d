// cVcuAccessPassword: the access password that protected device values need, kept only as
// a salted slow hash (yescrypt) in a record of its own in the configuration file; control
// application model.
#pragma once

#include <cstdint>
#include <string>

namespace qv3
{
class cDataBaseInterface;
class cQvLogger;
}  // namespace qv3

// A plain value record; GUI thread only. The password itself is never kept, logged or
// stored: only its hash ("$y$..." as crypt writes it), compared in constant time.
class cVcuAccessPassword
{
public:
    // Entry type of the record in the configuration file (records 100 and 101 are the GUI
    // settings and the device list). Stored: never renumber.
    static uint32_t getDbType() { return 102; }

    bool checkIsSet() const { return !hash.empty(); }
    // Hashes the text under a fresh random salt. An empty text, or a failure of the hash
    // library, answers false and leaves the hash as it was.
    [[nodiscard]] bool setPassword(const std::string& text);
    // True when a password is set and the text hashes to it (every character counts:
    // case, blanks around it).
    bool checkPassword(const std::string& text) const;
    void clear() { hash.clear(); }
    const std::string& getHash() const { return hash; }

    // Writes the record under the first id of the entry type (or a new one) into an open
    // database; false with a warning when the store throws.
    [[nodiscard]] bool saveToConfig(qv3::cDataBaseInterface& db, qv3::cQvLogger& log) const;
    // Reads the first record of the entry type. No record: false, no password, no message.
    // An unreadable record, or one that holds no yescrypt hash, warns and leaves no
    // password set (protected writes are refused until one is set again).
    [[nodiscard]] bool loadFromConfig(qv3::cDataBaseInterface& db, qv3::cQvLogger& log);

private:
    std::string hash;
};
