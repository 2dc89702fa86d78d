#include "base/text/qv_wide_string.h"

#include <clocale>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/text/qv_string.h"

namespace qv_wide_string_test
{

using qv3::cQvString;
using qv3::cQvWideString;

namespace
{

// Conversions follow the process locale: these tests run in a UTF-8 one.
class WideString : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* old = std::setlocale(LC_ALL, nullptr);
        m_oldLocale = old != nullptr ? old : "C";
        ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    }
    void TearDown() override { std::setlocale(LC_ALL, m_oldLocale.c_str()); }

private:
    std::string m_oldLocale;
};

}  // namespace

// Wide text to multibyte: whole texts without a length cap, counts cut at whole
// characters, unrepresentable text gives an empty string.
TEST_F(WideString, WideToMultibyte)
{
    std::wstring long_text(600, L'\u00e9');  // 1200 bytes in UTF-8
    long_text += L"!";
    const cQvString whole(long_text.c_str());
    EXPECT_EQ(whole.size(), 1201u);
    EXPECT_EQ(whole.substr(1198), "\xc3\xa9!");
    EXPECT_EQ(cQvString(long_text).size(), 1201u);
    EXPECT_EQ(qv3::qvString::to_std_string(long_text).size(), 1201u);

    struct cCase
    {
        const wchar_t* text;
        int count;
        std::string expected;
    };
    const cCase cases[] = {
        {L"abcdef", 3, "abc"},
        {L"abcdef", 0, ""},
        {L"abcdef", -2, ""},
        {L"\u00e9\u00e9", 3, "\xc3\xa9"},
        {L"\u00e9\u00e9", 4, "\xc3\xa9\xc3\xa9"},
        {L"ab", 10, "ab"},
        {nullptr, 3, ""},
    };
    for (const cCase& c : cases) {
        EXPECT_EQ(cQvString(c.text, c.count), c.expected);
    }
    EXPECT_EQ(cQvString(static_cast<const wchar_t*>(nullptr)), "");
    cQvString created("keep");
    created.create(nullptr, 3);
    created.create(L"x", 0);
    EXPECT_EQ(created, "keep");
    created.create(L"\u00e9z", 2);
    EXPECT_EQ(created, "\xc3\xa9");
    EXPECT_EQ(qv3::qvString::to_std_string(std::wstring(L"a\xD800")), "");
    EXPECT_EQ(qv3::qvString::to_std_string(std::wstring()), "");
    EXPECT_EQ(qv3::qvString::to_std_string(std::wstring(L"a\0b", 3)), "a");
}

// Multibyte to wide: lengths, embedded zeros, the 100000-byte count and bad bytes.
TEST_F(WideString, MultibyteToWide)
{
    EXPECT_EQ(cQvWideString("a\xc3\xa9z"), L"a\u00e9z");
    EXPECT_EQ(cQvWideString("abcdef", 3), L"abc");
    EXPECT_EQ(cQvWideString(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(cQvWideString(std::string("\xff")), L"");
    EXPECT_EQ(cQvWideString(static_cast<const char*>(nullptr)), L"");
    EXPECT_EQ(cQvWideString("abc", -1), L"");
    const std::string huge(100005, 'k');
    EXPECT_EQ(cQvWideString(huge.c_str()).size(), 100000u);
    EXPECT_EQ(cQvWideString::computeStringSize(huge.c_str()), 100000u);
    EXPECT_EQ(cQvWideString::computeStringSize("abc"), 3u);

    cQvWideString kept(L"keep");
    kept.create(static_cast<const char*>(nullptr), 3);
    kept.create("x", 0);
    EXPECT_EQ(kept, L"keep");
    kept.create(L"ab\0\0", 4);
    EXPECT_EQ(kept, L"ab");
    kept.create(std::wstring(L"\0\0", 2).c_str(), 2);
    EXPECT_EQ(kept, L"");
    kept.create(L"zz", -1);
    EXPECT_EQ(kept, L"");
    EXPECT_EQ(cQvWideString(std::wstring(L"xy\0", 3)), L"xy");
    EXPECT_EQ(cQvWideString(L"q\u0120").getStdStr(), "q\xc4\xa0");
}

// Searching, substrings and splitting on whole wide characters.
TEST_F(WideString, SearchSubstringAndSplit)
{
    const cQvWideString text(L"ab\u00e9c");
    unsigned int position = 0;
    EXPECT_TRUE(text.findFirst('c', 0, position));
    EXPECT_EQ(position, 3u);
    EXPECT_FALSE(text.findFirst('a', 1, position));
    EXPECT_EQ(position, static_cast<unsigned int>(cQvWideString::npos));
    // A byte above 127 widens to a negative value and never finds U+00E9.
    EXPECT_FALSE(text.findFirst('\xe9', 0, position));

    EXPECT_EQ(text.subString(1, 2), L"b\u00e9");
    EXPECT_EQ(text.subString(4, 2), L"");
    EXPECT_THROW(text.subString(5, 1), std::out_of_range);

    struct cCase
    {
        std::wstring text;
        wchar_t separator;
        std::vector<std::wstring> tokens;
    };
    const cCase cases[] = {
        {L"a\n\nb\n", L'\n', {L"a", L"b"}},
        {L" a ;; b", L';', {L" a ", L" b"}},
        {L"", L';', {}},
        {L"\u0120;\u013b", L';', {L"\u0120", L"\u013b"}},
        {L"a\u0120b", L' ', {L"a\u0120b"}},
    };
    for (const cCase& c : cases) {
        std::vector<cQvWideString> tokens{cQvWideString(L"old")};
        cQvWideString(c.text).splitString(tokens, c.separator);
        EXPECT_EQ(std::vector<std::wstring>(tokens.begin(), tokens.end()), c.tokens);
    }
    std::vector<cQvWideString> lines;
    cQvWideString(L"x\ny").splitString(lines);
    EXPECT_EQ(lines.size(), 2u);
}

// Trimming, case, replacing and newline handling compare whole wide characters.
TEST_F(WideString, WideHelpers)
{
    namespace qs = qv3::qvString;
    struct cCase
    {
        std::wstring text;
        std::wstring trimmed, quotesTrimmed, commaTrimmed;
    };
    const cCase cases[] = {
        {L" \t\u0120ab\u0120\r\n", L"\u0120ab\u0120", L"\u0120ab\u0120", L"\u0120ab\u0120"},
        {std::wstring(L"\0 'x' \0", 7), L"'x'", L"x", L"'x'"},
        {L", a, b ,", L", a, b ,", L", a, b ,", L"a, b"},
        {L"   ", L"", L"", L""},
    };
    for (const cCase& c : cases) {
        std::wstring a = c.text, b = c.text, d = c.text;
        qs::trim(a);
        qs::trim_quotes(b);
        qs::trim_comma(d);
        EXPECT_EQ(a, c.trimmed);
        EXPECT_EQ(b, c.quotesTrimmed);
        EXPECT_EQ(d, c.commaTrimmed);
    }
    EXPECT_EQ(qs::to_upper_copy(L"ab\u0120z"), L"AB\u0120Z");
    EXPECT_EQ(qs::to_lower_copy(L"AB\u0120Z"), L"ab\u0120z");

    std::wstring text = L"aaa";
    qs::replace_string_all(text, L"a", L"aa");
    EXPECT_EQ(text, L"aaaaaa");
    qs::replace_string_all(text, L"", L"x");
    EXPECT_EQ(text, L"aaaaaa");
    qs::replace_string_first(text, L"aa", L"b");
    EXPECT_EQ(text, L"baaaa");
    qs::remove_string_all(text, L'a');
    EXPECT_EQ(text, L"b");

    cQvWideString wide(L"x\u00e9 y\u00e9");
    wide.replaceAll("\xc3\xa9", "E");
    EXPECT_EQ(wide, L"xE yE");
    wide.replaceFirst("E", "");
    EXPECT_EQ(wide, L"x yE");
    wide.upperCase();
    EXPECT_EQ(wide, L"X YE");
    wide.lowerCase();
    EXPECT_EQ(wide, L"x ye");
    wide.trim();
    EXPECT_EQ(wide, L"x ye");

    cQvWideString lines(L"a\r\nb\rc\n");
    cQvWideString native(lines);
    native.useNativeNewlineCharacters();
    EXPECT_EQ(native, L"a\nbc\n");
    lines.replaceNewlineCharacters("<br>");
    EXPECT_EQ(lines, L"a<br>bc<br>");
}

// Number conversions of wide text follow the strict rules of the byte string.
TEST_F(WideString, NumberConversions)
{
    unsigned int u = 7;
    EXPECT_TRUE(cQvWideString(L"42").toUnsignedInt(u));
    EXPECT_EQ(u, 42u);
    EXPECT_FALSE(cQvWideString(L"42x").toUnsignedInt(u));
    EXPECT_EQ(u, 42u);
    EXPECT_FALSE(cQvWideString(L"4294967296").toUnsignedInt(u));
    unsigned long long big = 0;
    EXPECT_TRUE(cQvWideString(L"4294967296").toUnsignedInt(big));
    EXPECT_EQ(big, 4294967296ULL);
    double value = 0;
    EXPECT_TRUE(cQvWideString(L"0.3").toDouble(value));
    EXPECT_EQ(value, 0.3);
    EXPECT_FALSE(cQvWideString(L"0.3\u00e9").toDouble(value));
}

}  // namespace qv_wide_string_test
