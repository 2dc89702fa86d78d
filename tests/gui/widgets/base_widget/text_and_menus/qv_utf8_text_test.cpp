// Text for the native toolkit: UTF-8 validity, repair of invalid bytes, cuts on character
// boundaries, and the tail the standard-output window keeps.
#include <gtest/gtest.h>

#include <string>

#include "gui/widgets/base_widget/text_and_menus/qv_std_output_terminal_text.h"
#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"

namespace qv_utf8_text_test
{

namespace
{

// Valid text passes unchanged; each invalid byte becomes its Latin-1 character, NUL
// becomes U+FFFD; overlong forms, surrogates and code points past U+10FFFF are invalid.
TEST(Utf8Text, ValidityAndRepair)
{
    struct Case
    {
        const char* name;
        std::string input;
        bool valid;
        std::string repaired;
    };
    const Case cases[] = {
        {"ascii", "abc", true, "abc"},
        {"empty", "", true, ""},
        {"two, three and four bytes", "\xC2\xB5 \xE2\x82\xAC \xF0\x9F\x98\x80", true,
         "\xC2\xB5 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"latin-1 micro", "5 \xB5s", false, "5 \xC2\xB5s"},
        {"stray continuation", "a\x80z", false, "a\xC2\x80z"},
        {"truncated sequence at end", "ab\xE2\x82", false, "ab\xC3\xA2\xC2\x82"},
        {"overlong slash", "\xC0\xAF", false, "\xC3\x80\xC2\xAF"},
        {"overlong three bytes", "\xE0\x80\xAF", false, "\xC3\xA0\xC2\x80\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
        {"embedded NUL", std::string("a\0b", 3), false,
         "a\xEF\xBF\xBD"
         "b"},
        {"0xFF", "\xFF", false, "\xC3\xBF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qvUtf8Text::checkIsValidUtf8(c.input), c.valid) << c.name;
        const std::string repaired = qvUtf8Text::makeValidUtf8(c.input);
        EXPECT_EQ(repaired, c.repaired) << c.name;
        EXPECT_TRUE(qvUtf8Text::checkIsValidUtf8(repaired)) << c.name;
    }
}

// A cut position inside a character moves to the start of the next one.
TEST(Utf8Text, CharacterBoundary)
{
    const std::string text = "a\xE2\x82\xAC"
                             "b\xF0\x9F\x98\x80";  // a € b 😀
    const size_t expected[] = {0, 1, 4, 4, 4, 5, 9, 9, 9, 9, 9, 9};
    for (size_t position = 0; position < std::size(expected); ++position)
        EXPECT_EQ(qvUtf8Text::findCharacterBoundary(text, position), expected[position])
            << position;
    // A run of stray continuation bytes is not skipped as a whole.
    EXPECT_EQ(qvUtf8Text::findCharacterBoundary(std::string(8, '\x80'), 1), 4u);
}

// The window drops nothing up to 10000 bytes; past that it keeps the last 1000 bytes,
// starting on a character boundary.
TEST(StdOutputTerminalText, KeptTail)
{
    struct Case
    {
        const char* name;
        std::string text;
        size_t start;
    };
    // x...x, the three bytes of the euro sign, y...y: the cut falls on each byte of it.
    const auto euro = [](size_t before, size_t after) {
        return std::string(before, 'x') + "\xE2\x82\xAC" + std::string(after, 'y');
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"exactly the limit", std::string(10000, 'a'), 0},
        {"one byte over", std::string(10001, 'a'), 9001},
        {"cut on the lead byte", euro(9001, 997), 9001},
        {"cut on the second byte", euro(9000, 998), 9003},
        {"cut on the third byte", euro(9000, 999), 9003},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qvStdOutputTerminal::computeKeptTextStart(c.text), c.start) << c.name;
}

}  // namespace

}  // namespace qv_utf8_text_test
