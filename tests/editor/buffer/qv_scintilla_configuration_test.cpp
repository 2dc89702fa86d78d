// The editor settings record: recent files, defaults, the find bar's rectangle and entry
// type 41 in the settings file, read back with the sqlite3 program.
#include <cstdio>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "base/logging/qv_logger.h"
#include "base/logging/qv_logger_call_back.h"
#include "base/files/qv_file_path.h"
#include "settings/data_base_interface.h"
#include "editor/buffer/qv_scintilla_configuration.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace qv_scintilla_configuration_test
{

// Collects what a logger sends.
class cConfigurationLogLines : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        lines.push_back(std::to_string(level) + " " + text);
    }
    void loggerCallBackVirtualCout(const std::string&) override {}
    std::vector<std::string> lines;
};

// A home folder of the test's own, so that the settings file is the test's.
class cScintillaConfigurationHome : public ::testing::Test
{
protected:
    qvtest::cTemporaryDirectory home;
    qvtest::cScopedEnvironment homeVariable{"HOME", home.path()};
    cConfigurationLogLines log;
    qv3::cQvLogger logger;
    void SetUp() override
    {
        logger.setLoggerCallBack(&log);
        logger.setMaxLevel(7);
    }
};

TEST(ScintillaConfiguration, DefaultsOfANewRecord)
{
    cQvScintillaConfiguration record;
    EXPECT_FALSE(record.flagModified);
    EXPECT_EQ(record.windowWidth, 800);
    EXPECT_EQ(record.windowHeight, 600);
    EXPECT_EQ(record.lastDirectory, "~");
    EXPECT_EQ(record.windowTitle, "Ostrel - Lumzo Text");
    EXPECT_EQ(record.maxRecentFiles, 30u);
    EXPECT_EQ(record.spiceExtensions, (std::vector<std::string>{".sp", ".spi", ".cir"}));
    EXPECT_EQ(record.spiceForeground[0], 0xA0300Cu);
    EXPECT_EQ(record.spiceForeground[7], 0x808080u);
    EXPECT_EQ(record.spiceForeground[12], 0x353573u);
    EXPECT_EQ(record.lineNumberBackground, 0xE0E0E0u);
    EXPECT_TRUE(record.checkIsSpiceExtension(".sp"));
    EXPECT_FALSE(record.checkIsSpiceExtension(".SP"));
    EXPECT_FALSE(record.checkIsSpiceExtension(".s"));
    EXPECT_TRUE(record.menuActivation.flagUntitled);
    EXPECT_TRUE(record.menuActivation.flagAllFoldsCollapsed);
    EXPECT_TRUE(record.findReplace.checkSearchStartPositionIsUndefined());
}

TEST(ScintillaConfiguration, TheFindBarHidesOnlyPointsStrictlyInside)
{
    cQvScintillaConfiguration record;
    EXPECT_FALSE(record.findReplace.checkIsHiddenByDialog(0, 0)) << "hidden bar";
    record.findReplace.setFindDialogPosition(100, 50, 200, 30);
    EXPECT_TRUE(record.findReplace.checkIsHiddenByDialog(101, 51));
    EXPECT_TRUE(record.findReplace.checkIsHiddenByDialog(299, 79));
    EXPECT_FALSE(record.findReplace.checkIsHiddenByDialog(100, 60)) << "left edge";
    EXPECT_FALSE(record.findReplace.checkIsHiddenByDialog(300, 60)) << "right edge";
    EXPECT_FALSE(record.findReplace.checkIsHiddenByDialog(150, 80)) << "bottom edge";
    record.findReplace.defineSearchStartPosition(2, 0);
    EXPECT_FALSE(record.findReplace.checkSearchStartPositionIsUndefined());
    record.findReplace.clearSearchPosition();
    EXPECT_TRUE(record.findReplace.checkSearchStartPositionIsUndefined());
}

TEST(ScintillaConfiguration, RecentFilesMostRecentFirstWithoutDuplicates)
{
    qvtest::cTemporaryDirectory folder;
    std::vector<std::string> files;
    for (int i = 0; i < 31; ++i)
        files.push_back(folder.writeFile("f" + std::to_string(i) + ".sp", "x"));
    cQvScintillaConfiguration record;

    record.updateRecentFiles(folder / "missing.sp");
    record.updateRecentFiles("");
    EXPECT_TRUE(record.recentFiles.empty());
    EXPECT_FALSE(record.flagModified) << "a path that does not exist changes nothing";

    for (int i = 0; i < 3; ++i)
        record.updateRecentFiles(files[i]);
    EXPECT_EQ(record.recentFiles, (std::list<std::string>{files[2], files[1], files[0]}));
    record.updateRecentFiles(files[0]);
    EXPECT_EQ(record.recentFiles, (std::list<std::string>{files[0], files[2], files[1]}));
    EXPECT_EQ(record.lastDirectory, folder.path());
    EXPECT_EQ(record.lastOpenDirectory, folder.path());

    // The first one again: the list stays, the folders and the flag are set.
    record.flagModified = false;
    record.lastDirectory = "elsewhere";
    record.lastOpenDirectory.clear();
    record.updateRecentFiles(files[0]);
    EXPECT_EQ(record.recentFiles.size(), 3u);
    EXPECT_EQ(record.lastDirectory, folder.path());
    EXPECT_EQ(record.lastOpenDirectory, folder.path());
    EXPECT_TRUE(record.flagModified);

    for (int i = 3; i < 31; ++i)
        record.updateRecentFiles(files[i]);
    ASSERT_EQ(record.recentFiles.size(), 30u);
    EXPECT_EQ(record.getRecentFile(0), files[30]);
    EXPECT_EQ(record.getRecentFile(29), files[2]) << "the oldest one was dropped";
    EXPECT_EQ(record.getRecentFile(30), "");

    record.favorites = {files[1], files[2], files[1]};
    EXPECT_TRUE(record.removeFromFavorites(files[1]));
    EXPECT_FALSE(record.removeFromFavorites(files[1]));
    EXPECT_EQ(record.favorites, (std::list<std::string>{files[2]}));
}

TEST(ScintillaConfiguration, WindowSizeMarksTheRecordOnlyWhenItChanges)
{
    cQvScintillaConfiguration record;
    record.setWindowDimensions(800, 600);
    EXPECT_FALSE(record.flagModified);
    record.setWindowDimensions(1024, 600);
    EXPECT_TRUE(record.flagModified);
    int32_t width = 0;
    int32_t height = 0;
    record.getWindowDimensions(width, height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 600);
}

// ---- The independent reading of entry type 41 -------------------------------------------

// The blobs of "perm_data" as the sqlite3 program prints them, one "id|HEX" per line.
std::vector<std::pair<long long, std::string>> configurationBlobs(const std::string& file)
{
    std::vector<std::pair<long long, std::string>> rows;
    const std::string command =
        "sqlite3 -readonly '" + file + "' 'SELECT id, hex(data) FROM perm_data ORDER BY id'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (pipe == nullptr)
        return rows;
    char line[65536];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        const size_t bar = text.find('|');
        if (bar == std::string::npos)
            continue;
        std::string bytes;
        for (size_t i = bar + 1; i + 1 < text.size(); i += 2)
            bytes.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
        rows.emplace_back(std::stoll(text.substr(0, bar)), bytes);
    }
    return rows;
}

// Reads the tagged items of the record's layout: tags and sizes little-endian.
class cConfigurationBlobReader
{
public:
    explicit cConfigurationBlobReader(std::string bytes) : bytes(std::move(bytes)) {}
    uint32_t word()
    {
        uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        at += 4;
        return value;
    }
    uint64_t count()
    {
        EXPECT_EQ(word(), 19u);
        uint64_t value = 0;
        std::memcpy(&value, bytes.data() + at, 8);
        at += 8;
        return value;
    }
    std::string body()
    {
        const uint64_t size = count();
        std::string text = bytes.substr(at, size);
        at += size;
        return text;
    }
    std::string text()
    {
        EXPECT_EQ(word(), 11u);
        return body();
    }
    std::vector<std::string> list()
    {
        EXPECT_EQ(word(), 13u);
        const uint64_t entries = count();
        EXPECT_EQ(word(), 11u);
        std::vector<std::string> result;
        for (uint64_t i = 0; i < entries && at < bytes.size(); ++i)
            result.push_back(body());
        return result;
    }
    int32_t int32()
    {
        EXPECT_EQ(word(), 16u);
        return static_cast<int32_t>(word());
    }
    bool atEnd() const { return at == bytes.size(); }

private:
    std::string bytes;
    size_t at = 0;
};

TEST_F(cScintillaConfigurationHome, SavedRecordReadsBackWithSqlite)
{
    cQvScintillaConfiguration record;
    EXPECT_FALSE(record.saveToConfig(&logger)) << "nothing changed, nothing written";
    EXPECT_FALSE(qv3::cQvFilePath(record.getSettingsFileName()).exists());

    record.recentFiles = {"/a/one.sp", "/b/two.cir"};
    record.favorites = {"/fav.sp"};
    record.lastDirectory = "/a";
    record.findReplace.dialog.searchHistory = {"find me", "older"};
    record.findReplace.dialog.replaceHistory = {"by this"};
    record.setWindowDimensions(1000, 700);
    ASSERT_TRUE(record.saveToConfig(&logger));
    EXPECT_FALSE(record.flagModified);
    const std::string file = record.getSettingsFileName();
    EXPECT_EQ(file, home.path() + "/.Ostrel/conf.db");
    EXPECT_EQ(log.lines.back(), "7 Saved configuration to " + file + ".");

    // The record is the one blob besides the index (ids 2 and 4).
    std::string blob;
    for (const auto& [id, bytes] : configurationBlobs(file)) {
        if (id != 2 && id != 4)
            blob = bytes;
    }
    ASSERT_FALSE(blob.empty());
    cConfigurationBlobReader reader(blob);
    EXPECT_EQ(reader.list(), (std::vector<std::string>{"/a/one.sp", "/b/two.cir"}));
    EXPECT_EQ(reader.list(), (std::vector<std::string>{"/fav.sp"}));
    EXPECT_EQ(reader.text(), "/a");
    EXPECT_EQ(reader.list(), (std::vector<std::string>{"find me", "older"}));
    EXPECT_EQ(reader.list(), (std::vector<std::string>{"by this"}));
    EXPECT_EQ(reader.int32(), 1000);
    EXPECT_EQ(reader.int32(), 700);
    EXPECT_TRUE(reader.atEnd());

    // Saved again under the same id; loaded into a fresh record with the display defaults.
    record.findReplace.dialog.flagChanged = true;
    record.recentFiles.pop_back();
    ASSERT_TRUE(record.saveToConfig(&logger));
    EXPECT_FALSE(record.findReplace.dialog.flagChanged);
    EXPECT_EQ(configurationBlobs(file).size(), 2u);
    cQvScintillaConfiguration loaded;
    loaded.tabWidth = 8;
    loaded.spiceExtensions = {".x"};
    loaded.flagViewEndOfLine = true;
    ASSERT_TRUE(loaded.loadFromConfig(&logger));
    EXPECT_EQ(loaded.recentFiles, (std::list<std::string>{"/a/one.sp"}));
    EXPECT_EQ(loaded.findReplace.dialog.searchHistory, record.findReplace.dialog.searchHistory);
    EXPECT_EQ(loaded.windowWidth, 1000);
    EXPECT_EQ(loaded.tabWidth, 4);
    EXPECT_EQ(loaded.spiceExtensions.size(), 3u);
    EXPECT_FALSE(loaded.flagViewEndOfLine);
    EXPECT_EQ(log.lines.back(), "7 Loaded configuration from " + file + ".");
}

TEST_F(cScintillaConfigurationHome, LoadWithoutRecordKeepsTheDefaults)
{
    cQvScintillaConfiguration record;
    EXPECT_TRUE(record.loadFromConfig(&logger)) << "no file yet";
    EXPECT_TRUE(log.lines.empty());
    // A settings file holding only other records.
    {
        qv3::cDataBaseInterface database(record.getSettingsFileName(),
                                         qv3::sqliteDataBaseInterface::open_create_folders);
        database.cDataBaseBuffer::clear();
        database.ser(std::string("another record"));
        const uint64_t id = database.getNewPrimaryKey();
        database.putToDb(id, database, qv3::sqliteDataBaseInterface::perm_data);
        database.getDataBaseInterfaceContents().addEntry(id, 3);
        database.close();
    }
    record.lastDirectory = "kept";
    EXPECT_TRUE(record.loadFromConfig(nullptr));
    EXPECT_EQ(record.windowWidth, 800);
    EXPECT_EQ(record.lastDirectory, "kept");
}

TEST_F(cScintillaConfigurationHome, DamagedRecordIsReportedAndTheSaveFailsOnAStoreThatCannotOpen)
{
    cQvScintillaConfiguration record;
    record.flagModified = true;
    ASSERT_TRUE(record.saveToConfig(nullptr));
    const std::string file = record.getSettingsFileName();
    // The record cut after its first item.
    {
        qv3::cDataBaseInterface database(file, qv3::sqliteDataBaseInterface::open_read_write);
        std::vector<uint64_t> ids;
        database.getDataBaseInterfaceContents().getEntriesForType(41, ids);
        ASSERT_EQ(ids.size(), 1u);
        database.cDataBaseBuffer::clear();
        database.ser(std::list<std::string>{"/only/recent.sp"});
        database.putToDb(ids.front(), database, qv3::sqliteDataBaseInterface::perm_data);
        database.close();
    }
    cQvScintillaConfiguration loaded;
    loaded.tabWidth = 9;
    EXPECT_FALSE(loaded.loadFromConfig(&logger));
    EXPECT_EQ(log.lines.back(), "5 Could not load configuration at " + file + ".");
    EXPECT_EQ(loaded.tabWidth, 4);
    EXPECT_EQ(loaded.recentFiles, (std::list<std::string>{"/only/recent.sp"}));

    // A settings folder that is a file: nothing can be opened, nothing is written.
    qvtest::cTemporaryDirectory otherHome;
    qvtest::cScopedEnvironment otherVariable("HOME", otherHome.path());
    otherHome.writeFile(".Ostrel", "not a folder");
    cQvScintillaConfiguration unsaved;
    unsaved.flagModified = true;
    EXPECT_FALSE(unsaved.saveToConfig(&logger));
    EXPECT_TRUE(unsaved.flagModified) << "the next save tries again";
    EXPECT_EQ(log.lines.back(),
              "5 Could not save configuration to " + unsaved.getSettingsFileName() + ".");
}

}  // namespace qv_scintilla_configuration_test
