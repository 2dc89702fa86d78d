// Menu model: building, shortcut texts, search by id, check and radio behaviour, label
// shortening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"

namespace qv_menu_entry_test
{

namespace
{

using qv3::cQvMenuEntry;
using qv3::cQvString;
namespace entry = qv3::qvMenuEntry;

std::vector<bool> checkedChildren(const cQvMenuEntry& menu)
{
    std::vector<bool> result;
    for (const auto& child : menu.children)
        result.push_back(child.flagChecked);
    return result;
}

// A menu: root, title, separator, item, check item, and a sub-menu of three radio items.
class MenuEntry : public ::testing::Test
{
protected:
    MenuEntry() : menu("Title")
    {
        menu.pushItem(10, "Save\tctrl+s");
        menu.pushCheckItem(11, "Grid", true);
        cQvMenuEntry sub(12, entry::entry_sub_menu, "Mode", false, true, 0);
        for (int id : {20, 21, 22})
            sub.children.emplace_back(id, entry::entry_radio_item, "r", id == 20, true, 0);
        menu.children.push_back(sub);
    }

    cQvMenuEntry& radios() { return menu.children[4]; }

    cQvMenuEntry menu;
};

// The title constructor gives a title and a separator; separators never start a menu.
TEST_F(MenuEntry, BuildsTitleItemsAndSeparators)
{
    ASSERT_EQ(menu.children.size(), 5u);
    EXPECT_EQ(menu.children[0].entryType, entry::entry_title);
    EXPECT_EQ(menu.children[0].label, "Title");
    EXPECT_EQ(menu.children[1].entryType, entry::entry_separator);
    EXPECT_EQ(menu.children[2].label, "Save");
    EXPECT_EQ(menu.children[2].shortcutText, "Ctrl+S");
    EXPECT_EQ(menu.children[2].entryType, entry::entry_item);
    EXPECT_EQ(menu.children[3].entryType, entry::entry_check_item);
    EXPECT_TRUE(menu.children[3].flagChecked);

    cQvMenuEntry empty;
    empty.pushSeparator();
    EXPECT_TRUE(empty.children.empty());
    empty.pushItem(1, "a");
    empty.pushSeparator();
    empty.pushSeparator();
    EXPECT_EQ(empty.children.size(), 3u);
    EXPECT_EQ(empty.children[2].entryType, entry::entry_separator);
    EXPECT_TRUE(empty.flagShown);
    EXPECT_TRUE(empty.flagEnabled);
}

// Label and shortcut split at the first TAB, trimmed, shortcut normalised.
TEST(MenuEntryShortcut, SplitsAndNormalisesShortcuts)
{
    const struct
    {
        const char* text;
        const char* label;
        const char* shortcut;
    } cases[] = {
        {"Save\tctrl+s", "Save", "Ctrl+S"},     {"Save", "Save", ""},
        {" Undo \t CTRL+Z ", "Undo", "Ctrl+Z"}, {"Redo\tctrl+shift+z", "Redo", "Ctrl+Shift+z"},
        {"Find\tSHIFT+F3", "Find", "Shift+F3"}, {"Next\tF3", "Next", "f3"},
        {"Delete\tdel", "Delete", "del"},       {"A\tb\tc", "A", "b\tc"},
    };
    for (const auto& c : cases) {
        const cQvMenuEntry item(1, entry::entry_item, c.text, false, true, 0);
        EXPECT_EQ(item.label, c.label) << c.text;
        EXPECT_EQ(item.shortcutText, c.shortcut) << c.text;
    }
    const cQvMenuEntry apart(1, entry::entry_item, " Quit ", " alt+F4 ", false, true, 0);
    EXPECT_EQ(apart.label, "Quit");
    EXPECT_EQ(apart.shortcutText, "Alt+F4");

    cQvMenuEntry menu;
    menu.pushItem(5, "Open");
    EXPECT_TRUE(menu.setMenuShortcut("CTRL+O", 5));
    EXPECT_EQ(menu.children[0].shortcutText, "Ctrl+O");
    EXPECT_FALSE(menu.setMenuShortcut("x", 6));
    menu.children[0].shortcutText = "SHIFT+TAB";
    menu.children[0].adjustKeyboardShortCut();
    EXPECT_EQ(menu.children[0].shortcutText, "Shift+Tab");
}

// Radio items of one sub-menu: checking one leaves only it checked; choosing the checked
// one again unchecks it; check items toggle alone.
TEST_F(MenuEntry, ChecksRadioAndCheckItems)
{
    EXPECT_TRUE(menu.checkMenuEntry(21, true));
    EXPECT_EQ(checkedChildren(radios()), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(menu.checkOrUncheckMenuEntry(21));
    EXPECT_EQ(checkedChildren(radios()), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(menu.checkOrUncheckMenuEntry(22));
    EXPECT_EQ(checkedChildren(radios()), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(menu.checkMenuEntry(20, false));
    EXPECT_EQ(checkedChildren(radios()), (std::vector<bool>{false, false, false}));

    EXPECT_TRUE(menu.checkOrUncheckMenuEntry(11));
    EXPECT_FALSE(menu.children[3].flagChecked);
    EXPECT_TRUE(menu.checkMenuEntry(11, true));
    EXPECT_TRUE(menu.children[3].flagChecked);
    EXPECT_FALSE(menu.checkMenuEntry(99, true));
    EXPECT_FALSE(menu.checkOrUncheckMenuEntry(99));

    bool checked = false;
    EXPECT_TRUE(menu.findOutIsChecked(11, checked));
    EXPECT_TRUE(checked);
    checked = true;
    EXPECT_FALSE(menu.findOutIsChecked(99, checked));
    EXPECT_TRUE(checked);

    menu.uncheckMenuEntries();
    EXPECT_FALSE(menu.children[3].flagChecked);
}

// On the entry itself: checkMenuEntry checks only check and radio items, but the toggle
// works on any kind.
TEST(MenuEntryRoot, ChecksTheRootByItsKind)
{
    cQvMenuEntry item(5, entry::entry_item, "Plain", false, true, 0);
    EXPECT_TRUE(item.checkMenuEntry(5, true));
    EXPECT_FALSE(item.flagChecked);
    EXPECT_TRUE(item.checkOrUncheckMenuEntry(5));
    EXPECT_TRUE(item.flagChecked);
    cQvMenuEntry check(5, entry::entry_check_item, "Check", false, true, 0);
    EXPECT_TRUE(check.checkMenuEntry(5, true));
    EXPECT_TRUE(check.flagChecked);
}

// Searches by id go depth-first, the entry before its children; the first match wins.
TEST_F(MenuEntry, FindsTheFirstEntryInPreOrder)
{
    radios().children[1].children.emplace_back(10, entry::entry_item, "deep", false, true, 0);
    menu.children.emplace_back(21, entry::entry_item, "later", false, true, 0);
    ASSERT_NE(menu.findMenuEntryForId(21), nullptr);
    EXPECT_EQ(menu.findMenuEntryForId(21), &radios().children[1]);
    EXPECT_EQ(menu.findMenuEntryForId(10), &menu.children[2]);
    EXPECT_EQ(menu.findMenuEntryForId(0), &menu);
    EXPECT_EQ(menu.findMenuEntryForId(77), nullptr);
    EXPECT_TRUE(menu.checkEventIdMatches(22));
    EXPECT_FALSE(menu.checkEventIdMatches(77));

    EXPECT_TRUE(menu.enableMenuEntry(21, false));
    EXPECT_FALSE(radios().children[1].flagEnabled);
    EXPECT_TRUE(menu.children.back().flagEnabled);
    EXPECT_TRUE(menu.showMenuEntry(12, false));
    EXPECT_FALSE(radios().flagShown);
    EXPECT_FALSE(menu.enableMenuEntry(77, false));

    menu.enableMenuAndItems(false);
    EXPECT_FALSE(radios().children[2].flagEnabled);
    EXPECT_FALSE(menu.flagEnabled);
}

// Copies are deep; direct children can be numbered in order.
TEST_F(MenuEntry, CopiesSubtreesAndNumbersChildren)
{
    cQvMenuEntry copy = menu;
    copy.checkMenuEntry(22, true);
    EXPECT_EQ(checkedChildren(radios()), (std::vector<bool>{true, false, false}));
    radios().defineIncrementalEventIdsOfSubItems(100);
    EXPECT_EQ(radios().children[2].commandId, 102);
    EXPECT_EQ(copy.children[4].children[2].commandId, 22);
}

// Measures text as 10 pixels per character.
struct cFixedWidthFont
{
    void getWidgetTextExtent(const std::string& text, int& width, int& height) const
    {
        width = static_cast<int>(text.size()) * 10;
        height = 12;
        ++measured;
    }
    mutable int measured = 0;
};

// Too-wide labels lose their start separator by separator, then 3 characters at a time.
TEST(MenuEntryWidth, ShortensLabelsFromTheStart)
{
    const struct
    {
        const char* label;
        int maxWidth;
        const char* expected;
    } cases[] = {
        {"/home/user/projects/a/b/file.txt", 1000, "/home/user/projects/a/b/file.txt"},
        {"/home/user/projects/a/b/file.txt", 300, ".../user/projects/a/b/file.txt"},
        {"/home/user/projects/a/b/file.txt", 270, ".../projects/a/b/file.txt"},
        {"/home/user/projects/a/b/file.txt", 200, ".../a/b/file.txt"},
        {"/home/user/projects/a/b/file.txt", 130, ".../file.txt"},
        {"/home/user/projects/a/b/file.txt", 100, "...le.txt"},
        {"/home/user/projects/a/b/file.txt", 10, "...txt"},
        {"abcdefghijklmnop", 100, "...jklmnop"},
        {"abc/defghijklmnop", 100, "...lmnop"},
        {"C:\\data\\x\\file.csv", 120, "...\\file.csv"},
        {"abcde", 10, "abcde"},
    };
    for (const auto& c : cases) {
        cQvMenuEntry menu;
        cFixedWidthFont font;
        cQvString label = c.label;
        menu.adjustMenuWidth(font, label, c.maxWidth);
        EXPECT_EQ(label, c.expected) << c.label << " in " << c.maxWidth;
    }
}

}  // namespace

}  // namespace qv_menu_entry_test
