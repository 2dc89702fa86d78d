// cQvScintillaConfiguration: the one settings record of a text editor, shared by reference
// by all its parts: what is kept in the settings store (entry type 41: recent files,
// favourites, last folder, search and replace histories, window size), the display
// settings reset at every load, and the live state the parts share (menu state of the
// current buffer, find and replace state, open files).
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/dialogs/generic_find_replace_dialog_configuration.h"
#include "gui/widgets/sidebar/sidebar_widget_configuration.h"

namespace qv3
{
class cDataBaseSerializer;
class cQvLogger;
}  // namespace qv3

namespace qvScintillaConfiguration
{

// The state of the current buffer that decides which menu entries are enabled.
class cMenuActivationFlag
{
public:
    cMenuActivationFlag() { clear(); }
    void clear();
    bool operator==(const cMenuActivationFlag&) const = default;

    bool flagUntitled;
    bool flagReadOnly;
    bool flagViewEndOfLine;
    bool flagViewWhitespace;
    bool flagModified;
    bool flagCanUndo;
    bool flagCanRedo;
    bool flagHasSelection;
    bool flagCanPaste;
    bool flagAllFoldsExpanded;
    bool flagAllFoldsCollapsed;
    // 0 no page, 1 a text buffer, 2 the notebook's message logger.
    int32_t activePage;
};

// Find and replace state shared by the bars and buffers of one editor.
class cFindReplaceConfiguration
{
public:
    void clearSearchPosition();
    bool checkSearchStartPositionIsUndefined() const;
    void defineSearchStartPosition(int32_t page, int32_t position);
    void setFindDialogPosition(int32_t x, int32_t y, int32_t width, int32_t height);
    void getFindDialogPosition(int32_t& x, int32_t& y, int32_t& width, int32_t& height) const;
    // The point lies strictly inside the shown bar (never while it is hidden).
    bool checkIsHiddenByDialog(int32_t x, int32_t y) const;

    cGenericFindReplaceDialogConfiguration dialog;
    int32_t searchStartPage = -1;
    int32_t searchStartPosition = -1;
    bool flagGotoBarShown = false;
    // Screen rectangle of the bar while it is shown; all 0 while hidden.
    int32_t dialogX = 0;
    int32_t dialogY = 0;
    int32_t dialogWidth = 0;
    int32_t dialogHeight = 0;
};

}  // namespace qvScintillaConfiguration

class cQvScintillaConfiguration
{
public:
    static constexpr size_t spiceColourCount = 13;

    cQvScintillaConfiguration();

    // The display settings only: SPICE extensions, view options, tab width, colours.
    void setDefaults();
    static int getDbType() { return 41; }

    void setWindowDimensions(int32_t width, int32_t height);
    void getWindowDimensions(int32_t& width, int32_t& height) const;
    // Exactly one of spiceExtensions (letter case counts).
    bool checkIsSpiceExtension(const std::string& extension) const;
    // "" past the end.
    std::string getRecentFile(size_t index) const;
    // Puts an existing file or folder first in recentFiles and makes its folder the last
    // one; nothing for an empty name or one that does not exist.
    void updateRecentFiles(const std::string& fileName);
    // True when an entry was removed.
    bool removeFromFavorites(const std::string& fileName);

    // Entry type 41: recent files, favourites, last folder, search history, replace
    // history, window width and height. Failures throw (settings store).
    void serializedeserialize(qv3::cDataBaseSerializer& serializer);
    void serialize(qv3::cDataBaseSerializer& serializer);
    void deserialize(qv3::cDataBaseSerializer& serializer);

    // The settings database of the user's configuration folder, opened for this call only.
    // A missing file or record keeps the defaults (true); an unreadable record is reported
    // as a warning and answers false. The display settings are reset in every case.
    [[nodiscard]] bool loadFromConfig(qv3::cQvLogger* logger);
    // Writes the record when it or the search state changed; the flags are cleared only
    // after the record reached the file. False whenever nothing was written.
    [[nodiscard]] bool saveToConfig(qv3::cQvLogger* logger);
    // The settings database's path.
    static std::string getSettingsFileName();

    bool flagModified = false;
    bool flagStatusBarShown = false;
    std::string lexerLibraryPath;
    std::string lastSaveDirectory;
    std::string lastOpenDirectory;
    std::vector<std::string> spiceExtensions;
    qvScintillaConfiguration::cMenuActivationFlag menuActivation;
    qvScintillaConfiguration::cFindReplaceConfiguration findReplace;
    std::string windowTitle;
    bool flagUsesNotebook = false;
    bool flagViewEndOfLine = false;
    bool flagUseTabs = false;
    bool flagFoldCommentLines = true;
    bool flagFoldModelDescriptions = true;
    // Negative: the component's own width.
    int32_t tabWidth = 4;
    std::string lineNumberFont;
    std::string textFont;
    // Colours 0xAABBGGRR.
    unsigned textForeground = 0;
    unsigned textBackground = 0;
    unsigned lineNumberForeground = 0;
    unsigned lineNumberBackground = 0;
    // SPICE styles 1 to 8, 11, 12, 13, 9 and 14, in this order.
    std::array<unsigned, spiceColourCount> spiceForeground{};
    std::array<unsigned, spiceColourCount> spiceBackground{};
    int32_t windowWidth = 800;
    int32_t windowHeight = 600;
    uint32_t maxRecentFiles = 30;
    // Most recent first, no duplicates.
    std::list<std::string> recentFiles;
    std::string lastDirectory;
    std::set<std::string> currentFiles;
    std::list<std::string> favorites;
    wxSidebarWidgetConfiguration sidebar;
};
