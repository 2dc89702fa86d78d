// Settings of the find and replace bar: the four search options, the current search and
// replace texts and their histories of recent texts. Widget toolkit core.
#pragma once

#include <string>
#include <vector>

// A plain record owned by the bar's owner; the editor's find settings extend it.
class cGenericFindReplaceDialogConfiguration
{
public:
    // Most recent text first; longer histories are cut.
    static constexpr size_t maxHistoryLength = 20;

    // Puts text at the front of history, removing later equal entries and cutting the
    // history to its limit. False, history untouched, for a text that is blank after
    // trimming or that already stands first. The text is stored untrimmed.
    static bool insertString(const std::string& text, std::vector<std::string>& history);

    // Store the current text and mark the record changed; with addToHistory the text also
    // enters its history. True when the history changed.
    bool setCurrentSearchString(const std::string& text, bool addToHistory);
    bool setCurrentReplaceString(const std::string& text, bool addToHistory);

    bool flagChanged = false;
    bool flagCaseSensitive = false;
    bool flagEntireWords = false;
    bool flagWordBeginning = false;
    bool flagAllOpenFiles = false;
    bool flagShowAllOpenFilesOption = false;
    std::string currentSearchText;
    std::string currentReplaceText;
    std::vector<std::string> searchHistory;
    std::vector<std::string> replaceHistory;
};
