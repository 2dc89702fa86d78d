// The editor settings record: defaults, recent files and entry type 41 in the settings store.
#include "editor/buffer/qv_scintilla_configuration.h"

#include <algorithm>
#include <exception>

#include "base/files/qv_config_file_dir.h"
#include "base/files/qv_file_path.h"
#include "base/logging/qv_logger.h"
#include "settings/data_base_contents_types.h"
#include "settings/data_base_interface.h"

namespace qvScintillaConfiguration
{

void cMenuActivationFlag::clear()
{
    flagUntitled = true;
    flagReadOnly = true;
    flagViewEndOfLine = false;
    flagViewWhitespace = false;
    flagModified = false;
    flagCanUndo = false;
    flagCanRedo = false;
    flagHasSelection = false;
    flagCanPaste = false;
    flagAllFoldsExpanded = true;
    flagAllFoldsCollapsed = true;
    activePage = 0;
}

void cFindReplaceConfiguration::clearSearchPosition()
{
    searchStartPage = -1;
    searchStartPosition = -1;
}

bool cFindReplaceConfiguration::checkSearchStartPositionIsUndefined() const
{
    return searchStartPage < 0 || searchStartPosition < 0;
}

void cFindReplaceConfiguration::defineSearchStartPosition(int32_t page, int32_t position)
{
    searchStartPage = page;
    searchStartPosition = position;
}

void cFindReplaceConfiguration::setFindDialogPosition(int32_t x, int32_t y, int32_t width,
                                                      int32_t height)
{
    dialogX = x;
    dialogY = y;
    dialogWidth = width;
    dialogHeight = height;
}

void cFindReplaceConfiguration::getFindDialogPosition(int32_t& x, int32_t& y, int32_t& width,
                                                      int32_t& height) const
{
    x = dialogX;
    y = dialogY;
    width = dialogWidth;
    height = dialogHeight;
}

bool cFindReplaceConfiguration::checkIsHiddenByDialog(int32_t x, int32_t y) const
{
    // In 64 bits: a rectangle at the end of the range must not wrap round.
    const long long right = static_cast<long long>(dialogX) + dialogWidth;
    const long long bottom = static_cast<long long>(dialogY) + dialogHeight;
    return x > dialogX && x < right && y > dialogY && y < bottom;
}

}  // namespace qvScintillaConfiguration

namespace
{

// Default SPICE foregrounds of styles 1 to 8, 11, 12, 13, 9 and 14.
constexpr std::array<unsigned, cQvScintillaConfiguration::spiceColourCount>
    scintillaConfigurationSpiceInks = {0xA0300C, 0x000000, 0x000000, 0x000000, 0x000000,
                                       0x000000, 0x000000, 0x808080, 0x46960A, 0xDC9926,
                                       0xCD0C96, 0x808080, 0x353573};

}  // namespace

cQvScintillaConfiguration::cQvScintillaConfiguration()
{
    setDefaults();
    flagModified = false;
    maxRecentFiles = 30;
    lastDirectory = "~";
    windowWidth = 800;
    windowHeight = 600;
    windowTitle = "Ostrel - Lumzo Text";
}

void cQvScintillaConfiguration::setDefaults()
{
    spiceExtensions = {".sp", ".spi", ".cir"};
    flagViewEndOfLine = false;
    flagUseTabs = false;
    flagUsesNotebook = false;
    flagFoldCommentLines = true;
    flagFoldModelDescriptions = true;
    tabWidth = 4;
    textForeground = 0x000000;
    textBackground = 0xFFFFFF;
    lineNumberForeground = 0x000000;
    lineNumberBackground = 0xE0E0E0;
    spiceForeground = scintillaConfigurationSpiceInks;
    spiceBackground.fill(0xFFFFFF);
}

void cQvScintillaConfiguration::setWindowDimensions(int32_t width, int32_t height)
{
    if (width != windowWidth || height != windowHeight)
        flagModified = true;
    windowWidth = width;
    windowHeight = height;
}

void cQvScintillaConfiguration::getWindowDimensions(int32_t& width, int32_t& height) const
{
    width = windowWidth;
    height = windowHeight;
}

bool cQvScintillaConfiguration::checkIsSpiceExtension(const std::string& extension) const
{
    return std::find(spiceExtensions.begin(), spiceExtensions.end(), extension) !=
           spiceExtensions.end();
}

std::string cQvScintillaConfiguration::getRecentFile(size_t index) const
{
    if (index >= recentFiles.size())
        return {};
    return *std::next(recentFiles.begin(), static_cast<std::ptrdiff_t>(index));
}

void cQvScintillaConfiguration::updateRecentFiles(const std::string& fileName)
{
    if (fileName.empty())
        return;
    qv3::cQvFilePath path(fileName);
    if (!path.exists())
        return;
    const std::string full = path.name();
    if (recentFiles.empty()) {
        recentFiles.push_back(full);
    } else if (recentFiles.front() != full) {
        recentFiles.remove(full);
        recentFiles.push_front(full);
    }
    if (recentFiles.size() > maxRecentFiles)
        recentFiles.resize(maxRecentFiles);
    path.directoryUp();
    if (lastDirectory != path.name())
        lastDirectory = path.name();
    lastOpenDirectory = path.name();
    flagModified = true;
}

bool cQvScintillaConfiguration::removeFromFavorites(const std::string& fileName)
{
    const size_t before = favorites.size();
    favorites.remove(fileName);
    return favorites.size() != before;
}

void cQvScintillaConfiguration::serializedeserialize(qv3::cDataBaseSerializer& serializer)
{
    // The histories are vectors in memory and lists in the record.
    std::list<std::string> searchHistory(findReplace.dialog.searchHistory.begin(),
                                         findReplace.dialog.searchHistory.end());
    std::list<std::string> replaceHistory(findReplace.dialog.replaceHistory.begin(),
                                          findReplace.dialog.replaceHistory.end());
    if (serializer.serializing) {
        serializer.ser(recentFiles);
        serializer.ser(favorites);
        serializer.ser(lastDirectory);
        serializer.ser(searchHistory);
        serializer.ser(replaceHistory);
        serializer.ser(windowWidth);
        serializer.ser(windowHeight);
        return;
    }
    serializer.deser(recentFiles);
    serializer.deser(favorites);
    serializer.deser(lastDirectory);
    serializer.deser(searchHistory);
    findReplace.dialog.searchHistory.assign(searchHistory.begin(), searchHistory.end());
    serializer.deser(replaceHistory);
    findReplace.dialog.replaceHistory.assign(replaceHistory.begin(), replaceHistory.end());
    serializer.deser(windowWidth);
    serializer.deser(windowHeight);
}

void cQvScintillaConfiguration::serialize(qv3::cDataBaseSerializer& serializer)
{
    serializer.serializing = true;
    serializedeserialize(serializer);
}

void cQvScintillaConfiguration::deserialize(qv3::cDataBaseSerializer& serializer)
{
    serializer.serializing = false;
    serializedeserialize(serializer);
}

std::string cQvScintillaConfiguration::getSettingsFileName()
{
    return qv3::getConfigFileName("", "");
}

bool cQvScintillaConfiguration::loadFromConfig(qv3::cQvLogger* logger)
{
    const std::string fileName = getSettingsFileName();
    try {
        setDefaults();
        // First run: nothing stored yet.
        if (!qv3::cQvFilePath(fileName).exists())
            return true;
        qv3::cDataBaseInterface database(fileName, qv3::sqliteDataBaseInterface::open_read_only);
        const qv3::cDataBaseContents index = database.getDataBaseInterfaceContents();
        std::vector<uint64_t> ids;
        index.getEntriesForType(getDbType(), ids);
        if (!ids.empty()) {
            database.getDb(ids.front(), qv3::sqliteDataBaseInterface::perm_data);
            deserialize(database);
            if (logger != nullptr)
                logger->noclMsg("Loaded configuration from " + fileName + ".");
        }
        database.close();
        return true;
    } catch (const std::exception&) {
        if (logger != nullptr)
            logger->warnMsg("Could not load configuration at " + fileName + ".");
        setDefaults();
        return false;
    }
}

bool cQvScintillaConfiguration::saveToConfig(qv3::cQvLogger* logger)
{
    if (!flagModified && !findReplace.dialog.flagChanged)
        return false;
    const std::string fileName = getSettingsFileName();
    try {
        qv3::cDataBaseInterface database(fileName,
                                         qv3::sqliteDataBaseInterface::open_create_folders);
        std::vector<uint64_t> ids;
        database.getDataBaseInterfaceContents().getEntriesForType(getDbType(), ids);
        const uint64_t id = ids.empty() ? database.getNewPrimaryKey() : ids.front();
        database.cDataBaseBuffer::clear();
        serialize(database);
        database.putToDb(id, database, qv3::sqliteDataBaseInterface::perm_data);
        database.getDataBaseInterfaceContents().addEntry(id, getDbType());
        // The record and its index entry are in the file only once this committed.
        database.close();
    } catch (const std::exception&) {
        if (logger != nullptr)
            logger->warnMsg("Could not save configuration to " + fileName + ".");
        return false;
    }
    flagModified = false;
    findReplace.dialog.flagChanged = false;
    if (logger != nullptr)
        logger->noclMsg("Saved configuration to " + fileName + ".");
    return true;
}
