// Settings of the find and replace bar: history bookkeeping.
#include "gui/widgets/base_widget/dialogs/generic_find_replace_dialog_configuration.h"

#include <algorithm>

#include "base/text/qv_string.h"

bool cGenericFindReplaceDialogConfiguration::insertString(const std::string& text,
                                                          std::vector<std::string>& history)
{
    std::string trimmed = text;
    qv3::qvString::trim(trimmed);
    if (trimmed.empty())
        return false;
    if (!history.empty() && history.front() == text)
        return false;
    history.insert(history.begin(), text);
    history.erase(std::remove(history.begin() + 1, history.end(), text), history.end());
    if (history.size() > maxHistoryLength)
        history.resize(maxHistoryLength);
    return true;
}

bool cGenericFindReplaceDialogConfiguration::setCurrentSearchString(const std::string& text,
                                                                    bool addToHistory)
{
    const bool inserted = addToHistory && insertString(text, searchHistory);
    currentSearchText = text;
    flagChanged = true;
    return inserted;
}

bool cGenericFindReplaceDialogConfiguration::setCurrentReplaceString(const std::string& text,
                                                                     bool addToHistory)
{
    const bool inserted = addToHistory && insertString(text, replaceHistory);
    currentReplaceText = text;
    flagChanged = true;
    return inserted;
}
