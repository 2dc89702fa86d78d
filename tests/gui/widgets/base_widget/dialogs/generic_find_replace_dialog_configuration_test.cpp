// Find and replace settings: history bookkeeping, current texts, and what each mode of
// the bar shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/base_widget/dialogs/generic_find_replace_dialog_configuration.h"
#include "gui/widgets/base_widget/dialogs/generic_find_replace_dialog_types.h"

namespace generic_find_replace_dialog_configuration_test
{

namespace
{

using History = std::vector<std::string>;
namespace findBar = genericFindReplaceDialog;

History numbered(int count)
{
    History history;
    for (int i = count; i >= 1; --i)
        history.push_back("t" + std::to_string(i));
    return history;
}

// Inserting into a history: blanks, repeats, moves and the length limit.
TEST(FindReplaceConfiguration, InsertStringCases)
{
    struct Case
    {
        const char* name;
        History before;
        std::string text;
        bool inserted;
        History after;
    };
    History full = numbered(20);  // t20 first ... t1 last
    History fullAfter = full;
    fullAfter.insert(fullAfter.begin(), "new");
    fullAfter.pop_back();  // t1, the oldest, goes
    const Case cases[] = {
        {"into empty", {}, "abc", true, {"abc"}},
        {"blank only", {"a"}, " \t \r\n", false, {"a"}},
        {"empty", {"a"}, "", false, {"a"}},
        {"already first", {"a", "b"}, "a", false, {"a", "b"}},
        {"third moves to front", {"a", "b", "c", "d"}, "c", true, {"c", "a", "b", "d"}},
        {"blanks make it another entry", {"a", "b"}, " a ", true, {" a ", "a", "b"}},
        {"twenty-first drops the oldest", full, "new", true, fullAfter},
        {"repeat in a full history keeps all others", full, "t5", true,
         [] {
             History h = numbered(20);
             h.erase(h.begin() + 15);  // t5
             h.insert(h.begin(), "t5");
             return h;
         }()},
    };
    for (const Case& c : cases) {
        History history = c.before;
        EXPECT_EQ(cGenericFindReplaceDialogConfiguration::insertString(c.text, history), c.inserted)
            << c.name;
        EXPECT_EQ(history, c.after) << c.name;
    }
}

// A history that somehow grew past the limit is cut back by the next insertion.
TEST(FindReplaceConfiguration, OverlongHistoryIsCut)
{
    History history = numbered(25);
    EXPECT_TRUE(cGenericFindReplaceDialogConfiguration::insertString("x", history));
    ASSERT_EQ(history.size(), 20u);
    EXPECT_EQ(history.front(), "x");
    EXPECT_EQ(history.back(), "t7");
}

// Current texts are stored and mark the record changed whether or not the history
// takes them; the result tells whether the history changed.
TEST(FindReplaceConfiguration, CurrentTexts)
{
    cGenericFindReplaceDialogConfiguration record;
    EXPECT_FALSE(record.setCurrentSearchString("find", false));
    EXPECT_TRUE(record.flagChanged);
    EXPECT_EQ(record.currentSearchText, "find");
    EXPECT_TRUE(record.searchHistory.empty());

    record.flagChanged = false;
    EXPECT_TRUE(record.setCurrentSearchString("find", true));
    EXPECT_FALSE(record.setCurrentSearchString("find", true));
    EXPECT_TRUE(record.flagChanged);
    EXPECT_EQ(record.searchHistory, History{"find"});

    EXPECT_FALSE(record.setCurrentReplaceString("  ", true));
    EXPECT_EQ(record.currentReplaceText, "  ");
    EXPECT_TRUE(record.replaceHistory.empty());
    EXPECT_TRUE(record.setCurrentReplaceString("by", true));
    EXPECT_EQ(record.replaceHistory, History{"by"});
    EXPECT_EQ(record.searchHistory, History{"find"});
}

// Each mode's buttons, replace field and Options entries; find-only shows no replace
// button at all.
TEST(FindReplaceConfiguration, ModeLayouts)
{
    struct Case
    {
        int mode;
        bool toReplace, toFind, replaceCurrent, replaceField;
        std::vector<int> optionIds;
        std::vector<std::string> optionLabels;
    };
    const Case cases[] = {
        {0, true, false, false, false, {}, {}},
        {1, true, false, false, false, {13334}, {"Skip current file"}},
        {2, false, false, false, false, {}, {}},
        {3,
         false,
         true,
         true,
         true,
         {13336, 13338},
         {"Replace all occurences", "Replace all occurences in selection"}},
        {4,
         false,
         true,
         true,
         true,
         {13336, 13338, 13337, 13334},
         {"Replace all occurences in current file", "Replace all occurences in selection",
          "Replace all occurences in all files", "Skip current file"}},
        {7, true, false, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        const findBar::cModeLayout layout = findBar::getModeLayout(c.mode);
        EXPECT_EQ(layout.showSwitchToReplace, c.toReplace) << c.mode;
        EXPECT_EQ(layout.showSwitchToFind, c.toFind) << c.mode;
        EXPECT_EQ(layout.showReplaceCurrent, c.replaceCurrent) << c.mode;
        EXPECT_EQ(layout.showReplaceField, c.replaceField) << c.mode;
        std::vector<int> ids;
        std::vector<std::string> labels;
        for (const auto& entry : layout.optionsMenu.children) {
            ids.push_back(entry.commandId);
            labels.push_back(entry.label);
            EXPECT_EQ(entry.entryType, qv3::qvMenuEntry::entry_item);
            EXPECT_FALSE(entry.flagChecked);
            EXPECT_TRUE(entry.flagEnabled);
        }
        EXPECT_EQ(ids, c.optionIds) << c.mode;
        EXPECT_EQ(labels, c.optionLabels) << c.mode;
    }
}

// Switching between find and replace modes; find-only and unknown modes stay.
TEST(FindReplaceConfiguration, ToggleReplace)
{
    const int expected[][3] = {{0, 3, 0}, {1, 4, 0}, {2, 2, 0}, {3, 0, 1}, {4, 1, 1}, {9, 9, 0}};
    for (const auto& row : expected) {
        EXPECT_EQ(findBar::toggleReplace(row[0]), row[1]) << row[0];
        EXPECT_EQ(findBar::checkIsReplace(row[0]), row[2] == 1) << row[0];
    }
}

}  // namespace

}  // namespace generic_find_replace_dialog_configuration_test
