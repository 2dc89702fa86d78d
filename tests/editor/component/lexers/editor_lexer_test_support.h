// Test support for the stock lexers: a component without display set up for one language as
// the editor sets it up, the style of every byte and the fold level of every line after
// styling, written compactly: one character per byte ('0' to '9', then 'a' for 10, 'b' for
// 11, ...), and per line the level number above the base with 'h' for a header and 'w' for a
// white line ("0h", "1", "0w").
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/component/editor_component.h"
#include "editor_lexer_languages.h"

namespace editor_lexer_test_support
{

inline char styleLetter(int style)
{
    return style < 10 ? static_cast<char>('0' + style) : static_cast<char>('a' + style - 10);
}

inline std::string levelText(int level)
{
    std::string text = std::to_string((level & 0x0FFF) - 0x400);
    if ((level & 0x2000) != 0)
        text += 'h';
    if ((level & 0x1000) != 0)
        text += 'w';
    return text;
}

class cLexerHarness
{
public:
    explicit cLexerHarness(const editor_lexer_languages::cLanguage& language)
    {
        send(SCI_SETLEXER, static_cast<uptr_t>(language.lexer));
        for (const auto& [key, value] : language.properties)
            send(SCI_SETPROPERTY, reinterpret_cast<uptr_t>(key.c_str()),
                 reinterpret_cast<sptr_t>(value.c_str()));
        for (const auto& [set, words] : language.keywords)
            send(SCI_SETKEYWORDS, static_cast<uptr_t>(set),
                 reinterpret_cast<sptr_t>(words.c_str()));
    }
    // A name ending in "+fold" adds the property "fold" "1".
    explicit cLexerHarness(const std::string& language) : cLexerHarness(withFold(language)) {}
    static editor_lexer_languages::cLanguage withFold(const std::string& name)
    {
        const size_t plus = name.find("+fold");
        editor_lexer_languages::cLanguage language =
            editor_lexer_languages::editorLanguage(name.substr(0, plus));
        if (plus != std::string::npos)
            language.properties.emplace_back("fold", "1");
        return language;
    }

    sptr_t send(unsigned int message, uptr_t wParam = 0, sptr_t lParam = 0)
    {
        return component.sendMessage(message, wParam, lParam);
    }
    void load(const std::string& bytes)
    {
        send(SCI_CLEARALL);
        send(SCI_APPENDTEXT, bytes.size(), reinterpret_cast<sptr_t>(bytes.data()));
        send(SCI_EMPTYUNDOBUFFER);
    }
    void colouriseAll() { send(SCI_COLOURISE, 0, -1); }
    int length() { return static_cast<int>(send(SCI_GETLENGTH)); }
    int style(int position)
    {
        return static_cast<int>(send(SCI_GETSTYLEAT, static_cast<uptr_t>(position)));
    }
    std::string styles()
    {
        std::string out;
        for (int p = 0, n = length(); p < n; ++p)
            out += styleLetter(style(p));
        return out;
    }
    std::vector<int> rawStyles()
    {
        std::vector<int> out;
        for (int p = 0, n = length(); p < n; ++p)
            out.push_back(style(p));
        return out;
    }
    std::string levels()
    {
        std::string out;
        const auto lines = static_cast<int>(send(SCI_GETLINECOUNT));
        for (int line = 0; line < lines; ++line) {
            if (!out.empty())
                out += ' ';
            out += levelText(static_cast<int>(send(SCI_GETFOLDLEVEL, static_cast<uptr_t>(line))));
        }
        return out;
    }

    qv3::cEditorComponent component;
};

// One snippet: its text with LF line ends, the style of every byte and the levels of its lines
// (either empty: not checked).
struct cLexerCase
{
    const char* text;
    const char* styles;
    const char* levels;
};

inline std::string withCrLf(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The case styled as it stands and with CR LF line ends: a CR takes the style of its LF.
inline void expectLexes(const char* language, const cLexerCase& lexerCase)
{
    for (const bool crlf : {false, true}) {
        SCOPED_TRACE(std::string(language) + (crlf ? " CR LF: " : " LF: ") + lexerCase.text);
        cLexerHarness harness(language);
        const std::string text = lexerCase.text;
        std::string expected = lexerCase.styles;
        const bool stylesGiven = !expected.empty();
        ASSERT_TRUE(!stylesGiven || text.size() == expected.size())
            << "the case's styles do not match its text";
        if (crlf) {
            std::string styles;
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\n')
                    styles += expected[i];
                styles += expected[i];
            }
            expected = styles;
        }
        harness.load(crlf ? withCrLf(text) : text);
        harness.colouriseAll();
        if (stylesGiven) {
            EXPECT_EQ(harness.styles(), expected);
        }
        if (lexerCase.levels != nullptr && lexerCase.levels[0] != '\0') {
            EXPECT_EQ(harness.levels(), lexerCase.levels);
        }
    }
}

}  // namespace editor_lexer_test_support
