// Quoting of text for the table exports: HTML entities and doubled delimiters.
#include "base/text/qv_text_quoting.h"

#include <gtest/gtest.h>

#include <string>

namespace qv_text_quoting_test
{

namespace textQuoting = qv3::textQuoting;

// The four characters become entities, everything else (an apostrophe, bytes of UTF-8,
// NUL) is kept; the text is appended to what the string holds.
TEST(QvTextQuoting, HtmlEscaped)
{
    struct Case
    {
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"", "<TD>"},
        {"plain 'text'", "<TD>plain 'text'"},
        {"a&b<c>\"d", "<TD>a&amp;b&lt;c&gt;&quot;d"},
        {"&amp;", "<TD>&amp;amp;"},
        {std::string("\xc2\xb5V\0x", 4), nullptr},
    };
    for (const Case& c : cases) {
        std::string out = "<TD>";
        textQuoting::appendHtmlEscaped(out, c.text);
        EXPECT_EQ(out, c.expected != nullptr ? std::string(c.expected) : "<TD>" + c.text) << c.text;
    }
}

// Quotes inside are doubled, also several-character quotes and quotes that follow each
// other; an empty quote appends the text unchanged.
TEST(QvTextQuoting, Quoted)
{
    struct Case
    {
        const char* text;
        const char* quote;
        const char* expected;
    };
    const Case cases[] = {
        {"", "\"", ";\"\""},
        {"a,b", "\"", ";\"a,b\""},
        {"say \"hi\"", "\"", ";\"say \"\"hi\"\"\""},
        {"\"\"", "\"", ";\"\"\"\"\"\""},
        {"x''y", "''", ";''x''''y''"},
        {"x'y", "''", ";''x'y''"},
        {"a\"b", "", ";a\"b"},
    };
    for (const Case& c : cases) {
        std::string out = ";";
        textQuoting::appendQuoted(out, c.text, c.quote);
        EXPECT_EQ(out, c.expected) << c.text << " quoted by " << c.quote;
    }
}

}  // namespace qv_text_quoting_test
