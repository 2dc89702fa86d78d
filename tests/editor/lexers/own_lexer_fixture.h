// Test support for the own lexers: a component without a display on the built-in lexer
// library, a text styled and folded through the component's messages, the styles as one hex
// digit per byte and the fold levels line by line.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/component/editor_component.h"
#include "editor/lexers/dynamic_library_impl.h"

namespace own_lexer_fixture
{

inline constexpr int spiceLexerNumber = 1001;
inline constexpr int upfLexerNumber = 1002;

// "\n" as "\r\n"; for a style string, the style of each LF doubled for its CR.
inline std::string withCrLf(const std::string& text, const std::string& styles = std::string())
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            out.push_back(styles.empty() ? '\r' : styles[i]);
        out.push_back(styles.empty() ? text[i] : styles[i]);
    }
    return out;
}

class cOwnLexerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The first library loaded in the process: its lexers get 1001 and 1002.
        send(SCI_LOADLEXERLIBRARY, 0, reinterpret_cast<sptr_t>(qv3::dynamicLibrary::built_in_name));
    }
    sptr_t send(unsigned int message, uptr_t wParam = 0, sptr_t lParam = 0)
    {
        return component.sendMessage(message, wParam, lParam);
    }
    void setProperty(const std::string& key, const std::string& value)
    {
        setPropertyOf(component, key, value);
    }
    void load(const std::string& bytes) { loadInto(component, bytes); }
    // Styles and folds the whole text.
    void colourise() { send(SCI_COLOURISE, 0, -1); }
    // The style of every byte as a hex digit (0-9, a-f; "?" above 15).
    static std::string stylesOf(qv3::cEditorComponent& editor)
    {
        std::string out;
        const auto length = static_cast<long long>(editor.sendMessage(SCI_GETLENGTH, 0, 0));
        for (long long i = 0; i < length; ++i) {
            const auto style =
                static_cast<int>(editor.sendMessage(SCI_GETSTYLEAT, static_cast<uptr_t>(i), 0));
            out.push_back(style < 16 ? "0123456789abcdef"[style] : '?');
        }
        return out;
    }
    // The fold level of every line but the last (empty) one after a final line end.
    static std::vector<int> levelsOf(qv3::cEditorComponent& editor)
    {
        std::vector<int> out;
        const auto lines = static_cast<int>(editor.sendMessage(SCI_GETLINECOUNT, 0, 0));
        for (int line = 0; line < lines; ++line) {
            if (line == lines - 1 &&
                editor.sendMessage(SCI_POSITIONFROMLINE, static_cast<uptr_t>(line), 0) ==
                    editor.sendMessage(SCI_GETLENGTH, 0, 0))
                break;
            out.push_back(static_cast<int>(
                editor.sendMessage(SCI_GETFOLDLEVEL, static_cast<uptr_t>(line), 0)));
        }
        return out;
    }
    static std::string textOf(qv3::cEditorComponent& editor)
    {
        const auto length = static_cast<size_t>(editor.sendMessage(SCI_GETLENGTH, 0, 0));
        std::string out(length + 1, '\0');
        editor.sendMessage(SCI_GETTEXT, length + 1, reinterpret_cast<sptr_t>(out.data()));
        out.resize(length);
        return out;
    }
    static void loadInto(qv3::cEditorComponent& editor, const std::string& bytes)
    {
        editor.sendMessage(SCI_CLEARALL, 0, 0);
        editor.sendMessage(SCI_APPENDTEXT, bytes.size(), reinterpret_cast<sptr_t>(bytes.data()));
        editor.sendMessage(SCI_EMPTYUNDOBUFFER, 0, 0);
    }
    static void setPropertyOf(qv3::cEditorComponent& editor, const std::string& key,
                              const std::string& value)
    {
        editor.sendMessage(SCI_SETPROPERTY, reinterpret_cast<uptr_t>(key.c_str()),
                           reinterpret_cast<sptr_t>(value.c_str()));
    }
    std::string styles() { return stylesOf(component); }
    std::vector<int> levels() { return levelsOf(component); }
    std::string lexed(const std::string& text)
    {
        load(text);
        colourise();
        return styles();
    }

    qv3::cEditorComponent component;
};

}  // namespace own_lexer_fixture
