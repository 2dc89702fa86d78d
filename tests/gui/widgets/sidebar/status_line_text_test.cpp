// The status line's text rules without a display: the "%%" replacement, the level icons and
// shortening with "..." on character boundaries.
#include <gtest/gtest.h>

#include <string>

#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"
#include "gui/widgets/sidebar/custom_status_bar_impl.h"

namespace status_line_text_test
{

namespace
{

using customStatusBar::composeMessage;
using customStatusBar::shortenToWidth;

// Only the first "%%" takes the argument; line ends become blanks; 8-bit bytes are repaired.
TEST(StatusLineText, ComposeReplacesTheFirstMark)
{
    struct cCase
    {
        const char* text;
        const char* argument;
        std::string expected;
    };
    const cCase cases[] = {
        {"Loaded %% of %%", "x.csv", "Loaded x.csv of %%"},
        {"no mark", "ignored", "no mark"},
        {"%%", "", ""},
        {"%%%", "a", "a%"},
        {"two\r\nlines\nand\rmore", "", "two lines and more"},
        {"end %%", "a\nb", "end a b"},
        {"caf\xe9 %%", "", "caf\xc3\xa9 "},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(composeMessage(c.text, c.argument), c.expected);
    }
}

// The icons of the levels 1 to 7; any other level has none.
TEST(StatusLineText, LevelIcons)
{
    const unsigned expected[] = {0, 50, 52, 53, 54, 55, 56, 62, 0};
    for (int level = 0; level <= 8; ++level)
        EXPECT_EQ(customStatusBar::getLevelBitmapId(level), expected[level]) << level;
    EXPECT_EQ(customStatusBar::getLevelBitmapId(-1), 0u);
}

// With every character 10 pixels wide (a continuation byte adds nothing), the shortened text
// is the longest start that fits with "...", never split inside a character.
TEST(StatusLineText, ShortensOnCharacterBoundaries)
{
    const auto measure = [](const std::string& text) {
        int characters = 0;
        for (unsigned char c : text)
            characters += (c & 0xC0) != 0x80 ? 1 : 0;
        return characters * 10;
    };
    const std::string euro = "\xe2\x82\xac";  // three bytes, one character
    struct cCase
    {
        std::string text;
        int width;
        std::string expected;
    };
    const cCase cases[] = {
        {"abcdef", 60, "abcdef"},  // fits exactly
        {"abcdef", 59, "ab..."},   // five characters of room
        {"abcdef", 30, "..."},     // room for the dots alone
        {"abcdef", 0, "..."},      // not even that: the dots all the same
        {"", 0, ""},
        {euro + euro + euro + euro + euro, 49, euro + "..."},
        {"a" + euro + "b" + euro + "cd", 59, "a" + euro + "..."},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        const std::string shortened = shortenToWidth(c.text, c.width, measure);
        EXPECT_EQ(shortened, c.expected);
        EXPECT_TRUE(qvUtf8Text::checkIsValidUtf8(shortened) || shortened.empty());
    }
}

}  // namespace

}  // namespace status_line_text_test
