// cLexerStyleLibrary: the user style library "editor_styles.db" beside the program file.
// Languages map file-name patterns to a named lexer record (colours and font flags per
// style number, a fold flag) and may carry keyword lists. Lookups read the file on demand
// and never throw: a damaged record counts as absent.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"

namespace qv3
{
class cDataBaseInterface;
class cDataBaseSerializer;
}  // namespace qv3

namespace lexerStyleLibrary
{

// One style of a lexer record (element type 43).
class cStyle
{
public:
    // Stored size of the smallest style: three tagged 32-bit values and five bools.
    static constexpr uint64_t minimumSerializedSize = 3 * 8 + 5 * 4;
    static uint32_t getDbType() { return 43; }
    void clear() { *this = cStyle(); }
    void serialize(qv3::cDataBaseSerializer& serializer) const;
    void deserialize(qv3::cDataBaseSerializer& serializer);

    // Values above 255 are kept but never applied.
    uint32_t styleNumber = 0xFFFFFFFFu;
    // Colours 0xAABBGGRR.
    uint32_t foreground = 0;
    uint32_t background = 0;
    bool flagBackground = false;
    bool flagBold = false;
    bool flagNotBold = false;
    bool flagItalic = false;
    bool flagEolFilled = false;
};

// A lexer record (entry type 45), stored under its id.
class cLexer
{
public:
    static uint32_t getDbType() { return 45; }
    void clear();
    void serialize(qv3::cDataBaseSerializer& serializer) const;
    void deserialize(qv3::cDataBaseSerializer& serializer);
    // Reads the record of that id (none for id 0); id := id in every case. False, the
    // entry emptied and marked, when the record is missing or damaged.
    bool loadFromConfig(const std::string& libraryFile, uint64_t recordId);
    // Stores the record under its id, taking a new one first when it has none. The first
    // form opens the file (creating it) for this call; false when the store fails.
    [[nodiscard]] bool saveToConfig(const std::string& libraryFile);
    bool saveToConfig(qv3::cDataBaseInterface& database);
    // A lexer with a name and at least one style.
    bool checkIsUsable() const { return !name.empty() && !styles.empty(); }

    std::string name;
    std::vector<cStyle> styles;
    bool flagFold = false;
    uint64_t id = 0;
    // Not stored: reading the record failed, so it is never written back over the file.
    bool flagLoadFailed = false;
};

// The keyword lists of one language (entry type 47), one string per keyword set.
class cKeywordVector
{
public:
    static uint32_t getDbType() { return 47; }
    // Empties the lists; the id stays.
    void clear() { keywordLists.clear(); }
    void serialize(qv3::cDataBaseSerializer& serializer) const;
    void deserialize(qv3::cDataBaseSerializer& serializer);
    // Reads the lists of keywordListsId; empty when they cannot be read.
    bool loadFromConfig(const std::string& libraryFile);
    [[nodiscard]] bool saveToConfig(const std::string& libraryFile);
    bool saveToConfig(qv3::cDataBaseInterface& database);

    uint64_t keywordListsId = 0;
    std::vector<std::string> keywordLists;
};

// A language (element type 46 of the library record).
class cLanguage : public cKeywordVector
{
public:
    // Stored size of the smallest language: two tagged 64-bit values, an empty vector
    // of strings and an empty string.
    static constexpr uint64_t minimumSerializedSize = 2 * 12 + 20 + 16;
    static uint32_t getDbType() { return 46; }
    void clear();
    // A pattern "*" + extension, or exactly the file name (letter case counts).
    bool checkFileMatches(const std::string& fileName, const std::string& extension) const;
    void serialize(qv3::cDataBaseSerializer& serializer) const;
    void deserialize(qv3::cDataBaseSerializer& serializer);

    std::vector<std::string> filePatterns;
    uint64_t lexerId = 0;
    std::string lexerName;
};

}  // namespace lexerStyleLibrary

class cLexerStyleLibrary
{
public:
    // The library beside the program file.
    cLexerStyleLibrary();
    // The library in the given file.
    explicit cLexerStyleLibrary(const std::string& libraryFile);

    static uint32_t getDbType() { return 42; }
    std::string getLibraryFileName() const { return libraryFile; }

    // Reads the languages (without their keyword lists). False when the file is missing
    // or the record unreadable (languages then unchanged); true without a record.
    bool loadFromConfig();
    // Writes the library record, every language's keyword lists and every cached lexer;
    // never creates the file.
    [[nodiscard]] bool saveToConfig();
    // The first language matching the file; the library is read when it has none yet.
    lexerStyleLibrary::cLanguage* findLanguage(const std::string& fileName,
                                               const std::string& extension);
    // The language's lexer record, read once and then cached; null when it is missing,
    // damaged, unnamed or without styles.
    lexerStyleLibrary::cLexer* findLexer(lexerStyleLibrary::cLanguage& language);
    lexerStyleLibrary::cLanguage* findOrCreateLanguage(const std::vector<std::string>& patterns);
    lexerStyleLibrary::cLexer* findOrCreateLexer(const std::string& name);

    void serialize(qv3::cDataBaseSerializer& serializer);
    void deserialize(qv3::cDataBaseSerializer& serializer);

    std::vector<lexerStyleLibrary::cLanguage> languages;
    // Entries are never removed; pointers to them stay valid.
    std::list<lexerStyleLibrary::cLexer> lexerCache;
    // Damaged records are reported here, once each.
    qv3::cQvLogger logger;

private:
    std::string libraryFile;
    bool flagLibraryDamageReported = false;
};
