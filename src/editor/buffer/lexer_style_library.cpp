// The user style library: records 42 (languages), 45 (lexers) and 47 (keyword lists).
#include "editor/buffer/lexer_style_library.h"

#include <algorithm>
#include <exception>

#include "base/files/qv_file_path.h"
#include "base/system/base_data.h"
#include "settings/data_base_interface.h"

namespace lexerStyleLibrary
{

namespace
{

constexpr uint32_t styleLibraryVectorMarker = 12;
constexpr const char* styleLibraryFileName = "editor_styles.db";

}  // namespace

void cStyle::serialize(qv3::cDataBaseSerializer& serializer) const
{
    serializer.ser(styleNumber);
    serializer.ser(foreground);
    serializer.ser(background);
    serializer.ser(flagBackground);
    serializer.ser(flagBold);
    serializer.ser(flagNotBold);
    serializer.ser(flagItalic);
    serializer.ser(flagEolFilled);
}

void cStyle::deserialize(qv3::cDataBaseSerializer& serializer)
{
    serializer.deser(styleNumber);
    serializer.deser(foreground);
    serializer.deser(background);
    serializer.deser(flagBackground);
    serializer.deser(flagBold);
    serializer.deser(flagNotBold);
    serializer.deser(flagItalic);
    serializer.deser(flagEolFilled);
}

void cLexer::clear()
{
    name.clear();
    styles.clear();
    flagFold = false;
    id = 0;
    flagLoadFailed = false;
}

void cLexer::serialize(qv3::cDataBaseSerializer& serializer) const
{
    serializer.ser(name);
    serializer.setType(styleLibraryVectorMarker);
    serializer.ser(static_cast<uint64_t>(styles.size()));
    serializer.setType(cStyle::getDbType());
    for (const cStyle& style : styles)
        style.serialize(serializer);
    serializer.ser(flagFold);
}

void cLexer::deserialize(qv3::cDataBaseSerializer& serializer)
{
    serializer.serializing = false;
    serializer.deser(name);
    // The count is checked against the bytes left before anything is allocated.
    serializer.deservec(styles);
    serializer.deser(flagFold);
}

bool cLexer::loadFromConfig(const std::string& libraryFile, uint64_t recordId)
{
    bool ok = true;
    if (recordId != 0) {
        try {
            qv3::cDataBaseInterface database(libraryFile,
                                             qv3::sqliteDataBaseInterface::open_read_only);
            database.getDb(recordId, qv3::sqliteDataBaseInterface::perm_data);
            cLexer read;
            read.deserialize(database);
            *this = std::move(read);
            database.close();
        } catch (const std::exception&) {
            clear();
            flagLoadFailed = true;
            ok = false;
        }
    }
    id = recordId;
    return ok;
}

bool cLexer::saveToConfig(qv3::cDataBaseInterface& database)
{
    const uint64_t recordId = id != 0 ? id : database.getNewPrimaryKey();
    database.cDataBaseBuffer::clear();
    database.serializing = true;
    serialize(database);
    database.putToDb(recordId, database, qv3::sqliteDataBaseInterface::perm_data);
    id = recordId;
    return true;
}

bool cLexer::saveToConfig(const std::string& libraryFile)
{
    try {
        qv3::cDataBaseInterface database(libraryFile,
                                         qv3::sqliteDataBaseInterface::open_create_folders);
        const uint64_t before = id;
        saveToConfig(database);
        try {
            database.close();
        } catch (const std::exception&) {
            id = before;
            throw;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void cKeywordVector::serialize(qv3::cDataBaseSerializer& serializer) const
{
    serializer.ser(keywordLists);
}

void cKeywordVector::deserialize(qv3::cDataBaseSerializer& serializer)
{
    serializer.deser(keywordLists);
}

bool cKeywordVector::loadFromConfig(const std::string& libraryFile)
{
    keywordLists.clear();
    try {
        qv3::cDataBaseInterface database(libraryFile, qv3::sqliteDataBaseInterface::open_read_only);
        database.getDb(keywordListsId, qv3::sqliteDataBaseInterface::perm_data);
        std::vector<std::string> read;
        database.deser(read);
        keywordLists = std::move(read);
        database.close();
        return true;
    } catch (const std::exception&) {
        keywordLists.clear();
        return false;
    }
}

bool cKeywordVector::saveToConfig(qv3::cDataBaseInterface& database)
{
    const uint64_t recordId = keywordListsId != 0 ? keywordListsId : database.getNewPrimaryKey();
    database.cDataBaseBuffer::clear();
    database.serializing = true;
    cKeywordVector::serialize(database);
    database.putToDb(recordId, database, qv3::sqliteDataBaseInterface::perm_data);
    keywordListsId = recordId;
    return true;
}

bool cKeywordVector::saveToConfig(const std::string& libraryFile)
{
    try {
        qv3::cDataBaseInterface database(libraryFile,
                                         qv3::sqliteDataBaseInterface::open_create_folders);
        const uint64_t before = keywordListsId;
        saveToConfig(database);
        try {
            database.close();
        } catch (const std::exception&) {
            keywordListsId = before;
            throw;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void cLanguage::clear()
{
    keywordListsId = 0;
    keywordLists.clear();
    filePatterns.clear();
    lexerId = 0;
    lexerName.clear();
}

bool cLanguage::checkFileMatches(const std::string& fileName, const std::string& extension) const
{
    const std::string anyWithExtension = "*" + extension;
    return std::any_of(filePatterns.begin(), filePatterns.end(), [&](const std::string& pattern) {
        return pattern == anyWithExtension || pattern == fileName;
    });
}

void cLanguage::serialize(qv3::cDataBaseSerializer& serializer) const
{
    serializer.ser(lexerId);
    serializer.ser(filePatterns);
    serializer.ser(lexerName);
    serializer.ser(keywordListsId);
}

void cLanguage::deserialize(qv3::cDataBaseSerializer& serializer)
{
    serializer.deser(lexerId);
    serializer.deser(filePatterns);
    serializer.deser(lexerName);
    serializer.deser(keywordListsId);
}

}  // namespace lexerStyleLibrary

using lexerStyleLibrary::cLanguage;
using lexerStyleLibrary::cLexer;

cLexerStyleLibrary::cLexerStyleLibrary()
{
    qv3::cQvFilePath path(qv3::cBaseData::getLibaryPath());
    path.directoryUp();
    path /= lexerStyleLibrary::styleLibraryFileName;
    libraryFile = path.name();
}

cLexerStyleLibrary::cLexerStyleLibrary(const std::string& libraryFile) : libraryFile(libraryFile) {}

void cLexerStyleLibrary::serialize(qv3::cDataBaseSerializer& serializer)
{
    serializer.serializing = true;
    serializer.serdeservec(languages);
}

void cLexerStyleLibrary::deserialize(qv3::cDataBaseSerializer& serializer)
{
    serializer.serializing = false;
    serializer.deservec(languages);
}

bool cLexerStyleLibrary::loadFromConfig()
{
    if (!qv3::cQvFilePath(libraryFile).exists())
        return false;
    try {
        qv3::cDataBaseInterface database(libraryFile, qv3::sqliteDataBaseInterface::open_read_only);
        std::vector<uint64_t> ids;
        database.getDataBaseInterfaceContents().getEntriesForType(getDbType(), ids);
        if (ids.empty())
            return true;
        database.getDb(ids.front(), qv3::sqliteDataBaseInterface::perm_data);
        cLexerStyleLibrary read(libraryFile);
        read.deserialize(database);
        languages = std::move(read.languages);
        database.close();
        return true;
    } catch (const std::exception& error) {
        if (!flagLibraryDamageReported)
            logger.warnMsg("Style library " + libraryFile + " not read: " + error.what());
        flagLibraryDamageReported = true;
        return false;
    }
}

bool cLexerStyleLibrary::saveToConfig()
{
    if (!qv3::cQvFilePath(libraryFile).exists())
        return false;
    try {
        qv3::cDataBaseInterface database(libraryFile,
                                         qv3::sqliteDataBaseInterface::open_create_folders);
        std::vector<uint64_t> ids;
        database.getDataBaseInterfaceContents().getEntriesForType(getDbType(), ids);
        const uint64_t id = ids.empty() ? database.getNewPrimaryKey() : ids.front();
        database.cDataBaseBuffer::clear();
        serialize(database);
        database.putToDb(id, database, qv3::sqliteDataBaseInterface::perm_data);
        database.getDataBaseInterfaceContents().addEntry(id, getDbType());
        for (cLanguage& language : languages)
            language.cKeywordVector::saveToConfig(database);
        // A record that could not be read, or an empty placeholder, is never written
        // over what the file holds.
        for (cLexer& lexer : lexerCache) {
            if (!lexer.flagLoadFailed && !lexer.name.empty())
                lexer.saveToConfig(database);
        }
        database.close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

cLanguage* cLexerStyleLibrary::findLanguage(const std::string& fileName,
                                            const std::string& extension)
{
    if (languages.empty())
        static_cast<void>(loadFromConfig());  // a missing or damaged library has no language
    for (cLanguage& language : languages) {
        if (language.checkFileMatches(fileName, extension))
            return &language;
    }
    return nullptr;
}

cLexer* cLexerStyleLibrary::findLexer(cLanguage& language)
{
    for (cLexer& lexer : lexerCache) {
        if (lexer.id == language.lexerId)
            return lexer.checkIsUsable() ? &lexer : nullptr;
    }
    cLexer& lexer = lexerCache.emplace_back();
    if (!lexer.loadFromConfig(libraryFile, language.lexerId))
        logger.warnMsg("Style library " + libraryFile + ": lexer record " +
                       std::to_string(language.lexerId) + " not read.");
    return lexer.checkIsUsable() ? &lexer : nullptr;
}

cLanguage* cLexerStyleLibrary::findOrCreateLanguage(const std::vector<std::string>& patterns)
{
    for (cLanguage& language : languages) {
        if (language.filePatterns == patterns) {
            static_cast<void>(
                language.cKeywordVector::loadFromConfig(libraryFile));  // empty when unreadable
            return &language;
        }
    }
    cLanguage& language = languages.emplace_back();
    static_cast<void>(language.cKeywordVector::saveToConfig(libraryFile));  // id stays 0 on failure
    language.filePatterns = patterns;
    return &language;
}

cLexer* cLexerStyleLibrary::findOrCreateLexer(const std::string& name)
{
    for (cLexer& lexer : lexerCache) {
        if (lexer.name == name)
            return &lexer;
    }
    cLexer& lexer = lexerCache.emplace_back();
    for (const cLanguage& language : languages) {
        if (language.lexerName == name) {
            if (!lexer.loadFromConfig(libraryFile, language.lexerId))
                logger.warnMsg("Style library " + libraryFile + ": lexer record " +
                               std::to_string(language.lexerId) + " not read.");
            return &lexer;
        }
    }
    lexer.name = name;
    static_cast<void>(lexer.saveToConfig(libraryFile));  // id stays 0 on failure
    return &lexer;
}
