// The access password of the control application: hashing, comparing and its record.
#include "control/model/vcu_access_password.h"

#include <crypt.h>
#include <string.h>

#include <exception>
#include <memory>
#include <vector>

#include "base/logging/qv_logger.h"
#include "settings/data_base_contents.h"
#include "settings/data_base_interface.h"

namespace
{

constexpr uint32_t recordVersion = 1;

// The hash library's work area, wiped before it goes: it held the password.
struct cCryptArea
{
    cCryptArea() { ::memset(&data, 0, sizeof(data)); }
    ~cCryptArea() { ::explicit_bzero(&data, sizeof(data)); }
    crypt_data data;
};

// The hash of the text under the setting (a salt, or a whole hash); empty on failure
// (crypt answers null or an invalid hash starting with '*').
std::string hashOf(const std::string& text, const char* setting)
{
    const auto area = std::make_unique<cCryptArea>();
    const char* result = ::crypt_r(text.c_str(), setting, &area->data);
    if (result == nullptr || result[0] == '\0' || result[0] == '*')
        return std::string();
    return result;
}

bool checkIsYescryptHash(const std::string& text)
{
    return text.size() > 4 && text.compare(0, 3, "$y$") == 0 &&
           text.find('\0') == std::string::npos;
}

}  // namespace

bool cVcuAccessPassword::setPassword(const std::string& text)
{
    // A NUL would end the text for the hash library: what follows it would not count.
    if (text.empty() || text.find('\0') != std::string::npos)
        return false;
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    // Null random bytes: the library takes them from the system's random source.
    if (::crypt_gensalt_rn("$y$", 0, nullptr, 0, salt, sizeof(salt)) == nullptr)
        return false;
    const std::string result = hashOf(text, salt);
    if (!checkIsYescryptHash(result))
        return false;
    hash = result;
    return true;
}

bool cVcuAccessPassword::checkPassword(const std::string& text) const
{
    if (hash.empty() || text.find('\0') != std::string::npos)
        return false;
    const std::string candidate = hashOf(text, hash.c_str());
    if (candidate.size() != hash.size())
        return false;
    // Every byte is looked at, whatever differs first.
    unsigned char difference = 0;
    for (size_t i = 0; i < hash.size(); ++i)
        difference |= static_cast<unsigned char>(candidate[i] ^ hash[i]);
    return difference == 0;
}

bool cVcuAccessPassword::saveToConfig(qv3::cDataBaseInterface& db, qv3::cQvLogger& log) const
{
    try {
        std::vector<uint64_t> ids;
        db.getDataBaseInterfaceContents().getEntriesForType(static_cast<int>(getDbType()), ids);
        const uint64_t id = ids.empty() ? db.getNewPrimaryKey() : ids.front();
        db.cDataBaseBuffer::clear();
        db.serializing = true;
        uint32_t version = recordVersion;
        std::string stored = hash;
        db.ser(version);
        db.ser(stored);
        db.putToDb(id, db, qv3::sqliteDataBaseInterface::perm_data);
        db.getDataBaseInterfaceContents().addEntry(id, getDbType());
    } catch (const std::exception&) {
        log.warnMsg("Could not save the access password.");
        return false;
    }
    return true;
}

bool cVcuAccessPassword::loadFromConfig(qv3::cDataBaseInterface& db, qv3::cQvLogger& log)
{
    hash.clear();
    std::vector<uint64_t> ids;
    try {
        db.getDataBaseInterfaceContents().getEntriesForType(static_cast<int>(getDbType()), ids);
    } catch (const std::exception&) {
        ids.clear();
    }
    if (ids.empty())
        return false;
    std::string stored;
    try {
        db.getDb(ids.front(), qv3::sqliteDataBaseInterface::perm_data);
        db.serializing = false;
        uint32_t version = 0;
        db.deser(version);
        db.deser(stored);
    } catch (const std::exception&) {
        stored.clear();
    }
    if (!checkIsYescryptHash(stored)) {
        log.warnMsg("The stored access password cannot be read; set it again.");
        return false;
    }
    hash = stored;
    return true;
}
