// The user style library, written by an independent writer (style_library_writer.py):
// languages by file pattern, lexer records read once, damaged records absent, and the
// library written back and read again.
#include <gtest/gtest.h>

#include "base/files/qv_file_path.h"
#include "base/logging/qv_logger_call_back.h"
#include "editor/buffer/lexer_style_library.h"
#include "settings/data_base_interface.h"
#include "support/gtk/gtk_input.h"
#include "support/temporary_directory.h"

namespace lexer_style_library_test
{

using lexerStyleLibrary::cLanguage;
using lexerStyleLibrary::cLexer;

class cStyleLibraryWarnings : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        if (level == 5)
            lines.push_back(text);
    }
    std::vector<std::string> lines;
};

class cStyleLibraryFile : public ::testing::Test
{
protected:
    // Writes the scenario's library with the independent writer; its file name.
    std::string writeLibrary(const std::string& scenario)
    {
        const std::string file = folder / ("editor_styles_" + scenario + ".db");
        EXPECT_TRUE(qvtest::runProgram({"/usr/bin/python3",
                                        QV_EDITOR_BUFFER_TEST_DIR "/style_library_writer.py", file,
                                        scenario}));
        return file;
    }
    qvtest::cTemporaryDirectory folder;
    cStyleLibraryWarnings warnings;
};

TEST_F(cStyleLibraryFile, LanguagesAreFoundByPatternFirstInOrder)
{
    cLexerStyleLibrary library(writeLibrary("library"));
    struct cCase
    {
        std::string fileName;
        std::string extension;
        std::string lexerName;  // "" for none
    };
    const cCase cases[] = {
        {"a.sp", ".sp", "spice_user"},    {"Makefile", "", "spice_user"},
        {"makefile", "", "no_extension"}, {"b.cir", ".cir", "second"},
        {"C.SP", ".sp", "spice_user"},    {"x.txt", ".txt", ""},
        {"x.miss", ".miss", "missing"},   {"x.SP", ".SP", "capitals"},
    };
    for (const cCase& c : cases) {
        const cLanguage* language = library.findLanguage(c.fileName, c.extension);
        EXPECT_EQ(language == nullptr ? std::string() : language->lexerName, c.lexerName)
            << c.fileName;
    }
    // Loaded languages carry no keyword lists until asked for.
    for (const cLanguage& language : library.languages)
        EXPECT_TRUE(language.keywordLists.empty());
    cLanguage* spice = library.findOrCreateLanguage({"*.sp", "Makefile"});
    EXPECT_EQ(spice, &library.languages[0]);
    EXPECT_EQ(spice->keywordLists, (std::vector<std::string>{"model subckt ends", "vdd gnd"}));
}

TEST_F(cStyleLibraryFile, LexersAreReadOnceAndDamagedOnesAreAbsent)
{
    cLexerStyleLibrary library(writeLibrary("library"));
    library.logger.setLoggerCallBack(&warnings);
    const auto lexerOf = [&](const std::string& fileName, const std::string& extension) {
        cLanguage* language = library.findLanguage(fileName, extension);
        return language == nullptr ? nullptr : library.findLexer(*language);
    };
    const cLexer* spice = lexerOf("a.sp", ".sp");
    ASSERT_NE(spice, nullptr);
    EXPECT_EQ(spice->name, "spice_user");
    EXPECT_TRUE(spice->flagFold);
    EXPECT_EQ(spice->id, 10u);
    ASSERT_EQ(spice->styles.size(), 3u);
    EXPECT_EQ(spice->styles[0].foreground, 0x0000FFu);
    EXPECT_TRUE(spice->styles[0].flagBackground);
    EXPECT_TRUE(spice->styles[1].flagEolFilled);
    EXPECT_EQ(spice->styles[2].styleNumber, 300u) << "kept, though never applied";
    EXPECT_EQ(lexerOf("x.SP", ".SP"), spice) << "the same record comes from the cache";

    for (const char* extension : {".miss", ".noname", ".bad", ".huge"}) {
        EXPECT_EQ(lexerOf(std::string("x") + extension, extension), nullptr) << extension;
        EXPECT_EQ(lexerOf(std::string("y") + extension, extension), nullptr) << extension;
    }
    // The missing, damaged and huge records are reported once each.
    EXPECT_EQ(warnings.lines.size(), 3u);
    EXPECT_EQ(library.lexerCache.size(), 5u);
}

TEST_F(cStyleLibraryFile, ADamagedLibraryRecordGivesNoLanguage)
{
    for (const char* scenario : {"huge_count", "wrong_marker"}) {
        cLexerStyleLibrary library(writeLibrary(scenario));
        library.logger.setLoggerCallBack(&warnings);
        EXPECT_FALSE(library.loadFromConfig()) << scenario;
        EXPECT_EQ(library.findLanguage("a.sp", ".sp"), nullptr) << scenario;
        EXPECT_EQ(library.findLanguage("b.sp", ".sp"), nullptr) << scenario;
    }
    EXPECT_EQ(warnings.lines.size(), 2u) << "one warning per library";
    cLexerStyleLibrary empty(writeLibrary("empty"));
    EXPECT_TRUE(empty.loadFromConfig()) << "a library without record";
    EXPECT_TRUE(empty.languages.empty());
}

TEST_F(cStyleLibraryFile, AMissingFileIsNeitherReadNorCreated)
{
    cLexerStyleLibrary library(folder / "none.db");
    EXPECT_FALSE(library.loadFromConfig());
    EXPECT_EQ(library.findLanguage("a.sp", ".sp"), nullptr);
    EXPECT_FALSE(library.saveToConfig());
    EXPECT_FALSE(qv3::cQvFilePath(folder / "none.db").exists());
    EXPECT_FALSE(cLexerStyleLibrary().getLibraryFileName().empty());
    EXPECT_EQ(qv3::cQvFilePath(cLexerStyleLibrary().getLibraryFileName()).fileName(),
              "editor_styles.db");
}

TEST_F(cStyleLibraryFile, CreatedLanguagesAndLexersAreWrittenAndReadBack)
{
    const std::string file = writeLibrary("library");
    {
        cLexerStyleLibrary library(file);
        ASSERT_TRUE(library.loadFromConfig());
        // The damaged record is read (and fails) before the save.
        cLanguage* damaged = library.findLanguage("x.bad", ".bad");
        ASSERT_NE(damaged, nullptr);
        EXPECT_EQ(library.findLexer(*damaged), nullptr);
        cLexer* created = library.findOrCreateLexer("mine");
        ASSERT_NE(created->id, 0u) << "stored at once";
        lexerStyleLibrary::cStyle style;
        style.styleNumber = 4;
        style.foreground = 0xABCDEF;
        created->styles.push_back(style);
        EXPECT_EQ(library.findOrCreateLexer("spice_user")->styles.size(), 3u)
            << "a lexer named by a language is read from its record";
        cLanguage* language = library.findOrCreateLanguage({"*.mine"});
        ASSERT_NE(language->keywordListsId, 0u);
        language->keywordLists = {"alpha beta"};
        language->lexerId = created->id;
        language->lexerName = "mine";
        ASSERT_TRUE(library.saveToConfig());
        // Record 42 was written before the keyword lists got their ids: a second save.
        ASSERT_TRUE(library.saveToConfig());
    }
    cLexerStyleLibrary reread(file);
    cLanguage* language = reread.findLanguage("a.mine", ".mine");
    ASSERT_NE(language, nullptr);
    const cLexer* lexer = reread.findLexer(*language);
    ASSERT_NE(lexer, nullptr);
    ASSERT_EQ(lexer->styles.size(), 1u);
    EXPECT_EQ(lexer->styles[0].foreground, 0xABCDEFu);
    EXPECT_TRUE(language->keywordLists.empty());
    ASSERT_TRUE(language->cKeywordVector::loadFromConfig(file));
    EXPECT_EQ(language->keywordLists, (std::vector<std::string>{"alpha beta"}));
    // The damaged record was not written over.
    qv3::cDataBaseInterface database(file, qv3::sqliteDataBaseInterface::open_read_only);
    database.getDb(13, qv3::sqliteDataBaseInterface::perm_data);
    EXPECT_EQ(database.getSize(), 40u);
}

TEST(StyleLibraryRecords, ClearedValuesAndMatching)
{
    lexerStyleLibrary::cStyle style;
    style.styleNumber = 3;
    style.flagBold = true;
    style.clear();
    EXPECT_EQ(style.styleNumber, 0xFFFFFFFFu);
    EXPECT_FALSE(style.flagBold);
    cLanguage language;
    language.filePatterns = {"*.sp", "Makefile", "*"};
    EXPECT_TRUE(language.checkFileMatches("x.sp", ".sp"));
    EXPECT_TRUE(language.checkFileMatches("Makefile", ".x"));
    EXPECT_TRUE(language.checkFileMatches("README", ""));
    EXPECT_FALSE(language.checkFileMatches("makefile.x", ".x"));
    language.keywordListsId = 7;
    language.lexerId = 8;
    language.clear();
    EXPECT_EQ(language.keywordListsId, 0u);
    EXPECT_EQ(language.lexerId, 0u);
    EXPECT_TRUE(language.filePatterns.empty());
}

}  // namespace lexer_style_library_test
