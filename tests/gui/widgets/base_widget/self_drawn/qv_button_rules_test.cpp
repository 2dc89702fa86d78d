// Button rules without a display: which keys a control hands to its parent, the focus
// step of keyboard traversal, the command id and menu of a button, and the default and
// focus rules of a row of buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/base_widget/self_drawn/qv_button_common_event_id.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common_functions.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_vector.h"

namespace qv_button_rules_test
{

namespace
{

using namespace qvSystemSettings;
using Rule = cQvButtonCommonFunctions;

struct KeyCase
{
    key_code_type key;
    std::string text;
    bool keepEdit;
    bool keepNavigation;
    bool passReturn;
    bool controlHeld;
    bool expected;
};

// The forwarding table: always-forwarded keys, navigation and edit keys by the keep
// flags, Return by passReturn, Control characters and the text shortcuts a text control
// keeps.
TEST(ButtonKeyRule, ForwardsByTheTable)
{
    const std::vector<KeyCase> cases = {
        {key_escape, "", true, true, false, false, true},
        {key_shift_tab, "", true, true, false, false, true},
        {key_f3, "", true, true, false, false, true},
        {key_shift_f3, "", true, true, false, false, true},
        {key_tab, "", false, false, false, false, true},
        {key_tab, "", false, true, false, false, false},
        {key_down, "", true, false, false, false, true},
        {key_page_up, "", false, true, false, false, false},
        {key_left, "", false, false, false, false, true},
        {key_left, "", true, false, false, false, false},
        {key_home, "", false, true, false, false, false},
        {key_return, "", false, false, true, false, true},
        {key_return, "", false, false, false, false, false},
        {key_return, "", false, true, true, false, false},
        {key_space, "", false, false, true, false, false},
        {key_delete, "", false, false, true, false, false},
        {key_character, "c", false, false, true, false, false},
        {key_ctrl, "c", false, false, true, false, true},
        {key_character, "c", false, false, true, true, true},
        {key_ctrl, "C", true, false, false, false, false},
        {key_ctrl, "v", true, false, false, false, false},
        {key_ctrl, "s", true, false, false, false, true},
        {key_ctrl, "\xc3\xa4", false, false, false, false, false},
        {key_ctrl, "", false, false, false, false, false},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(Rule::checkKeyGoesToParent(c.key, c.text, c.keepEdit, c.keepNavigation,
                                             c.passReturn, c.controlHeld),
                  c.expected)
            << "key " << c.key << " text '" << c.text << "' edit " << c.keepEdit << " nav "
            << c.keepNavigation << " return " << c.passReturn << " ctrl " << c.controlHeld;
}

// A parent that records what reached it.
struct FakeParent
{
    bool controlDown = false;
    std::vector<key_code_type> keys;
    bool checkCtrlIsDown() const { return controlDown; }
    bool keyDownFromChild(key_code_type key, const std::string&)
    {
        keys.push_back(key);
        return false;
    }
};

// A forwarded key reaches the parent and answers true whatever the parent did; a kept
// key and a missing parent answer false.
TEST(ButtonKeyRule, HandsKeysToTheParent)
{
    FakeParent parent;
    EXPECT_TRUE(Rule::handleKeyToParent(&parent, key_tab, "", false, false, true));
    EXPECT_FALSE(Rule::handleKeyToParent(&parent, key_character, "c", false, false, true));
    parent.controlDown = true;
    EXPECT_TRUE(Rule::handleKeyToParent(&parent, key_character, "c", false, false, true));
    EXPECT_EQ(parent.keys, (std::vector<key_code_type>{key_tab, key_character}));
    EXPECT_FALSE(Rule::handleKeyToParent<FakeParent>(nullptr, key_escape, "", false, false, true));
}

// A leaf control as the traversal sees it.
struct FakeLeaf
{
    bool focused = false;
    bool enabled = true;
    bool shown = true;
    int focusCalls = 0;
    bool boxSizerVirtualCheckWidgetHasFocus() const { return focused; }
    void boxSizerVirtualClearFocusFromWidget() { focused = false; }
    bool boxSizerVirtualGetFlagEnabled() const { return enabled; }
    bool boxSizerVirtualCheckWidgetIsShown() const { return shown; }
    bool boxSizerVirtualSetFocusToWidget()
    {
        ++focusCalls;
        focused = true;
        return true;
    }
};

struct LeafCase
{
    const char* what;
    bool focused, enabled, shown, searching, allow;
    int index;
    bool expectedResult, expectedSearching;
    int expectedIndex;
    bool expectedFocused;
};

// The focus step of one control: the focused control ends the search; later an enabled,
// shown control counts the index down and takes the focus at 0.
TEST(ButtonFocusRule, OneStepOfTheTraversal)
{
    const std::vector<LeafCase> cases = {
        {"focused while searching", true, true, true, true, true, 7, false, false, 0, false},
        {"other while searching", false, true, true, true, true, 7, false, true, 7, false},
        {"first after the focused", false, true, true, false, true, 0, true, false, -1, true},
        {"counting down", false, true, true, false, true, 2, false, false, 1, false},
        {"reaching one", false, true, true, false, true, 1, true, false, 0, true},
        {"disabled", false, false, true, false, true, 0, false, false, 0, false},
        {"hidden", false, true, false, false, true, 0, false, false, 0, false},
        {"not allowed", false, true, true, false, false, 0, false, false, 0, false},
    };
    for (const LeafCase& c : cases) {
        FakeLeaf leaf{c.focused, c.enabled, c.shown};
        bool searching = c.searching;
        int index = c.index;
        const bool result =
            Rule::setFocusForButtonTraversal(&leaf, index, true, searching, c.allow);
        EXPECT_EQ(result, c.expectedResult) << c.what;
        EXPECT_EQ(searching, c.expectedSearching) << c.what;
        EXPECT_EQ(index, c.expectedIndex) << c.what;
        EXPECT_EQ(leaf.focused, c.expectedFocused) << c.what;
    }
    bool searching = false;
    int index = 0;
    EXPECT_FALSE(Rule::setFocusForButtonTraversal<FakeLeaf>(nullptr, index, true, searching, true));
}

// The button's own id (never 0) and the ids of its menu; sub-menu changes only through
// the button's own id.
TEST(ButtonCommonEventId, OwnIdAndMenuIds)
{
    cQvButtonCommonEventId button(40);
    button.menuEvents.pushCheckItem(41, "one", false);
    button.menuEvents.pushItem(42, "two");
    EXPECT_TRUE(button.checkEventIdMatches(40));
    EXPECT_TRUE(button.checkEventIdMatches(42));
    EXPECT_FALSE(button.checkEventIdMatches(43));

    EXPECT_FALSE(button.checkSubMenuEntry(39, 41, true));
    EXPECT_FALSE(button.menuEvents.children[0].flagChecked);
    EXPECT_TRUE(button.checkSubMenuEntry(40, 41, true));
    EXPECT_TRUE(button.menuEvents.children[0].flagChecked);
    EXPECT_TRUE(button.enableSubMenuEntry(40, 42, false));
    EXPECT_FALSE(button.menuEvents.children[1].flagEnabled);
    EXPECT_TRUE(button.showSubMenuEntry(40, 42, false));
    EXPECT_FALSE(button.menuEvents.children[1].flagShown);
    EXPECT_FALSE(button.enableSubMenuEntry(40, 99, false));
    button.uncheckMenuEntries();
    EXPECT_FALSE(button.menuEvents.children[0].flagChecked);
}

// A button of a row as the vector sees it.
struct FakeButton
{
    long eventId = 0;
    qv3::cQvMenuEntry menuEvents;
    std::string text;
    bool enabled = true;
    bool visible = true;
    bool focused = false;
    bool isDefault = false;
    bool checked = false;
    int minWidth = 1, minHeight = 1, maxWidth = 0, maxHeight = 0;
    int x = 0, y = 0, width = 1, height = 1;

    std::string label() const { return text; }
    void setFlagEnabled(bool on) { enabled = on; }
    void setFlagChecked(bool on) { checked = on; }
    void setFlagDefault(bool on) { isDefault = on; }
    bool getFlagDefault() const { return isDefault; }
    void checkButtonActivation() {}
    bool checkShowPopupMenu(long) const { return false; }
    bool boxSizerVirtualGetFlagEnabled() const { return enabled; }
    bool boxSizerVirtualCheckWidgetIsVisibleToSizer() const { return visible; }
    void boxSizerVirtualShowWidget() { visible = true; }
    void boxSizerVirtualHideWidget() { visible = false; }
    bool boxSizerVirtualCheckWidgetHasFocus() const { return focused; }
    bool boxSizerVirtualSetFocusToWidget()
    {
        focused = true;
        return true;
    }
    void boxSizerVirtualGetWidgetMinimumSize(int& w, int& h) const
    {
        w = minWidth;
        h = minHeight;
    }
    void setWidgetMinimumSize(int w, int h)
    {
        minWidth = w;
        minHeight = h;
    }
    void setWidgetMaximumSize(int w, int h)
    {
        maxWidth = w;
        maxHeight = h;
    }
    void boxSizerVirtualGetWidgetPositionAndSize(int& px, int& py, int& w, int& h) const
    {
        px = x;
        py = y;
        w = width;
        h = height;
    }
    bool boxSizerVirtualResizeWidget(int px, int py, int w, int h)
    {
        x = px;
        y = py;
        width = w;
        height = h;
        return true;
    }
};

// OK (1), Apply (2), Cancel (3) in push order.
class ButtonRow : public ::testing::Test
{
protected:
    ButtonRow()
    {
        for (long id : {1, 2, 3}) {
            buttons.emplace_back();
            buttons.back().eventId = id;
            buttons.back().text = "b" + std::to_string(id);
        }
        for (FakeButton& b : buttons)
            row.push_back(&b);
    }
    std::vector<bool> defaults() const
    {
        std::vector<bool> marks;
        for (const FakeButton& b : buttons)
            marks.push_back(b.isDefault);
        return marks;
    }

    std::vector<FakeButton> buttons;
    cQvButtonVector<std::string, FakeButton> row;
};

// The requested button becomes the only default; a focused button wins over it; a
// disabled or hidden request fails and changes nothing.
TEST_F(ButtonRow, DefaultButtonFollowsTheFocus)
{
    EXPECT_TRUE(row.setDefaultButton(3));
    EXPECT_EQ(defaults(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(row.getDefaultButtonEventId(), 3);

    buttons[0].focused = true;
    EXPECT_TRUE(row.setDefaultButton(3));
    EXPECT_EQ(defaults(), (std::vector<bool>{true, false, false}));

    buttons[0].focused = false;
    buttons[1].enabled = false;
    EXPECT_FALSE(row.setDefaultButton(2));
    EXPECT_EQ(defaults(), (std::vector<bool>{true, false, false}));
    buttons[2].visible = false;
    EXPECT_FALSE(row.setDefaultButton(3));
    EXPECT_FALSE(row.setDefaultButton(77));
    EXPECT_EQ(row.getDefaultButtonEventId(), 1);
}

// Without a marked button the first enabled, visible one becomes the default; a marked
// one stays; with none enabled the answer is 0 and nothing is marked.
TEST_F(ButtonRow, DefaultToAnyButton)
{
    buttons[0].enabled = false;
    EXPECT_EQ(row.setDefaultToAnyButton(), 2);
    EXPECT_EQ(defaults(), (std::vector<bool>{false, true, false}));

    buttons[2].isDefault = true;  // a second mark, the later one is kept
    EXPECT_EQ(row.setDefaultToAnyButton(), 3);
    EXPECT_EQ(defaults(), (std::vector<bool>{false, false, true}));

    for (FakeButton& b : buttons) {
        b.enabled = false;
        b.isDefault = false;
    }
    EXPECT_EQ(row.setDefaultToAnyButton(), 0);
    EXPECT_EQ(defaults(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(row.getDefaultButtonEventId(), 0);
}

// Focus goes only to an enabled, visible button; the first such button otherwise.
TEST_F(ButtonRow, FocusToButtons)
{
    buttons[1].enabled = false;
    EXPECT_FALSE(row.setFocusToButton(2));
    EXPECT_FALSE(row.setFocusToButton(9));
    EXPECT_TRUE(row.setFocusToButton(3));
    EXPECT_TRUE(buttons[2].focused);
    buttons[0].visible = false;
    EXPECT_EQ(row.setFocusToAnyButton(), 3);
    for (FakeButton& b : buttons)
        b.enabled = false;
    EXPECT_EQ(row.setFocusToAnyButton(), 0);
}

// Showing a shown button is no change; hiding and showing by id report a change once.
TEST_F(ButtonRow, ShowAndHideById)
{
    EXPECT_FALSE(row.showButtonImpl(1, true));
    EXPECT_TRUE(row.showButtonImpl(1, false));
    EXPECT_FALSE(row.showButtonImpl(1, false));
    EXPECT_FALSE(row.getFlagButtonShown(1));
    EXPECT_TRUE(row.getFlagButtonShown(42));
    EXPECT_TRUE(row.showButtonsImpl({3}));
    EXPECT_FALSE(buttons[1].visible);
    EXPECT_TRUE(buttons[2].visible);
    EXPECT_EQ(row.getLabel(3), "b3");
    EXPECT_EQ(row.getLabel(4), "");
}

// Buttons of 60, 75 and 68 by 27, 27 and 29 all become 95 by 29, also in place.
TEST_F(ButtonRow, IdenticalSizes)
{
    const int widths[] = {60, 75, 68};
    const int heights[] = {27, 27, 29};
    for (int i = 0; i < 3; ++i) {
        buttons[i].setWidgetMinimumSize(widths[i], heights[i]);
        buttons[i].x = 10 * i;
    }
    row.makeSureButtonsHaveIdenticalSize();
    for (int i = 0; i < 3; ++i) {
        const FakeButton& b = buttons[i];
        EXPECT_EQ(b.minWidth, 95);
        EXPECT_EQ(b.minHeight, 29);
        EXPECT_EQ(b.maxWidth, 95);
        EXPECT_EQ(b.maxHeight, 29);
        EXPECT_EQ(b.width, 95);
        EXPECT_EQ(b.height, 29);
        EXPECT_EQ(b.x, 10 * i);
    }
}

}  // namespace

}  // namespace qv_button_rules_test
