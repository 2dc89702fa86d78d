// The editing component's keyboard commands without a display: caret moves over UTF-8, CR LF
// and words, deleting, tabs, line ends, line commands; typing and its notifications; the
// styling requests of the container lexer and the others; loading in pieces.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor_message_fixture.h"

namespace editor_component_commands_test
{

namespace
{

using cEditorCommandsFixture = editor_message_fixture::cEditorMessageFixture;

// One command on a text with caret and anchor: the text, caret and anchor after it.
struct cCommandCase
{
    const char* name;
    const char* before;
    long long caret;
    long long anchor;
    unsigned int message;
    const char* after;
    long long caretAfter;
    long long anchorAfter;
};

TEST_F(cEditorCommandsFixture, CommandsMoveAndEditByCharactersWordsAndLines)
{
    // "\xC3\xA9" is one character of two bytes; "\xE9" alone is no UTF-8 (one byte).
    const cCommandCase cases[] = {
        {"left over a two-byte character", "a\xC3\xA9z", 3, 3, SCI_CHARLEFT, "a\xC3\xA9z", 1, 1},
        {"right over a two-byte character", "a\xC3\xA9z", 1, 1, SCI_CHARRIGHT, "a\xC3\xA9z", 3, 3},
        {"left over a broken byte", "a\xE9z", 2, 2, SCI_CHARLEFT, "a\xE9z", 1, 1},
        {"left over CR LF", "ab\r\ncd", 4, 4, SCI_CHARLEFT, "ab\r\ncd", 2, 2},
        {"right over CR LF", "ab\r\ncd", 2, 2, SCI_CHARRIGHT, "ab\r\ncd", 4, 4},
        {"left collapses a selection", "abcdef", 4, 1, SCI_CHARLEFT, "abcdef", 1, 1},
        {"right extends", "abcdef", 4, 1, SCI_CHARRIGHTEXTEND, "abcdef", 5, 1},
        {"word right skips the blanks", "alpha  beta.x", 1, 1, SCI_WORDRIGHT, "alpha  beta.x", 7,
         7},
        {"word right stops at punctuation", "alpha  beta.x", 7, 7, SCI_WORDRIGHT, "alpha  beta.x",
         11, 11},
        {"word left", "alpha  beta", 9, 9, SCI_WORDLEFT, "alpha  beta", 7, 7},
        {"word left stops at a line end", "ab\ncd", 3, 3, SCI_WORDLEFT, "ab\ncd", 2, 2},
        {"home on the first non-blank", "  ab", 4, 4, SCI_VCHOME, "  ab", 2, 2},
        {"home again to the start", "  ab", 2, 2, SCI_VCHOME, "  ab", 0, 0},
        {"line end before CR LF", "ab\r\ncd", 0, 0, SCI_LINEENDEXTEND, "ab\r\ncd", 2, 0},
        {"document end extends", "ab\ncd", 1, 1, SCI_DOCUMENTENDEXTEND, "ab\ncd", 5, 1},
        {"escape keeps the caret", "abcdef", 4, 1, SCI_CANCEL, "abcdef", 4, 4},
        {"back deletes a whole character", "a\xC3\xA9z", 3, 3, SCI_DELETEBACK, "az", 1, 1},
        {"back deletes CR LF whole", "ab\r\ncd", 4, 4, SCI_DELETEBACK, "abcd", 2, 2},
        {"back not over a line end", "ab\ncd", 3, 3, SCI_DELETEBACKNOTLINE, "ab\ncd", 3, 3},
        {"back deletes the selection", "abcdef", 1, 4, SCI_DELETEBACK, "aef", 1, 1},
        {"delete forward", "a\xC3\xA9z", 1, 1, SCI_CLEAR, "az", 1, 1},
        {"delete the word left", "alpha beta", 10, 10, SCI_DELWORDLEFT, "alpha ", 6, 6},
        {"delete the word right", "alpha beta", 0, 0, SCI_DELWORDRIGHT, "beta", 0, 0},
        {"tab inserts a tab", "ab", 1, 1, SCI_TAB, "a\tb", 2, 2},
        {"back tab takes one indent", "\t\tab", 2, 2, SCI_BACKTAB, "\tab", 1, 1},
        {"line delete takes the line end", "one\ntwo\nthree", 5, 5, SCI_LINEDELETE, "one\nthree", 4,
         4},
        {"line delete of the selection's lines", "a\nb\nc\nd", 2, 5, SCI_LINEDELETE, "a\nd", 2, 2},
        {"line transpose, caret on its line", "one\ntwo\n", 5, 5, SCI_LINETRANSPOSE, "two\none\n",
         5, 5},
        {"line duplicate of a last line", "one\ntwo", 5, 5, SCI_LINEDUPLICATE, "one\ntwo\ntwo", 5,
         5},
        {"selection duplicate", "abcd", 1, 3, SCI_SELECTIONDUPLICATE, "abcbcd", 1, 3},
    };
    for (const cCommandCase& c : cases) {
        load(c.before);
        send(SCI_SETSEL, static_cast<uptr_t>(c.anchor), c.caret);
        send(c.message);
        EXPECT_EQ(text(), c.after) << c.name;
        EXPECT_EQ(send(SCI_GETCURRENTPOS), c.caretAfter) << c.name;
        EXPECT_EQ(send(SCI_GETANCHOR), c.anchorAfter) << c.name;
    }
}

// Tabs as spaces fill to the next tab stop; Return inserts the line end of the EOL mode and
// tells each of its characters; read-only refuses both.
TEST_F(cEditorCommandsFixture, TabsAndLineEndsFollowTheSettings)
{
    load("ab");
    send(SCI_SETUSETABS, 0);
    send(SCI_SETTABWIDTH, 4);
    send(SCI_GOTOPOS, 1);
    send(SCI_TAB);
    EXPECT_EQ(text(), "a   b");
    struct cEolCase
    {
        int mode;
        const char* eol;
    };
    for (const cEolCase& c :
         {cEolCase{SC_EOL_CRLF, "\r\n"}, cEolCase{SC_EOL_CR, "\r"}, cEolCase{SC_EOL_LF, "\n"}}) {
        load("ab");
        send(SCI_SETEOLMODE, static_cast<uptr_t>(c.mode));
        send(SCI_GOTOPOS, 1);
        std::vector<int> added;
        component.setNotificationSink([&](SCNotification& n) {
            if (n.nmhdr.code == SCN_CHARADDED)
                added.push_back(n.ch);
        });
        send(SCI_NEWLINE);
        EXPECT_EQ(text(), std::string("a") + c.eol + "b") << c.mode;
        EXPECT_EQ(send(SCI_GETCURRENTPOS), 1 + static_cast<sptr_t>(std::string(c.eol).size()));
        EXPECT_EQ(added, std::vector<int>(c.eol, c.eol + std::string(c.eol).size()));
        component.setNotificationSink(nullptr);
    }
    send(SCI_SETREADONLY, 1);
    send(SCI_NEWLINE);
    send(SCI_TAB);
    EXPECT_FALSE(component.typeText("x", 1));
    EXPECT_EQ(text(), "a\nb");
}

// Typed text over a selection is one step; per typed text the order is SCN_MODIFIED (for the
// deletion and the insertion), SCN_CHARADDED per character with its code point, then
// SCN_UPDATEUI.
TEST_F(cEditorCommandsFixture, TypingNotifiesModifiedCharAddedThenUpdateUi)
{
    load("abcd");
    send(SCI_SETSEL, 1, 3);
    std::vector<std::string> seen;
    component.setNotificationSink([&](SCNotification& n) {
        if (n.nmhdr.code == SCN_MODIFIED)
            seen.push_back((n.modificationType & SC_MOD_INSERTTEXT) != 0 ? "ins" : "del");
        else if (n.nmhdr.code == SCN_CHARADDED)
            seen.push_back("char " + std::to_string(n.ch));
        else if (n.nmhdr.code == SCN_UPDATEUI)
            seen.push_back("ui");
    });
    ASSERT_TRUE(component.typeText("\xC3\xA9x", 3));
    EXPECT_EQ(text(), "a\xC3\xA9xd");
    EXPECT_EQ(seen, (std::vector<std::string>{"del", "ins", "char 233", "char 120", "ui"}));
    send(SCI_UNDO);
    EXPECT_EQ(text(), "abcd");
}

// COLOURISE and the requests before painting: the container lexer asks with SCN_STYLENEEDED
// up to the position (end -1: the text's end); any other lexer styles with 0 itself.
TEST_F(cEditorCommandsFixture, StylingRequestsByLexer)
{
    load("one\ntwo\nthree\n");
    std::vector<Sci_Position> asked;
    component.setNotificationSink([&](SCNotification& n) {
        if (n.nmhdr.code != SCN_STYLENEEDED)
            return;
        asked.push_back(n.position);
        // A container lexer: style 5 from the end styled to the position.
        const sptr_t from = send(SCI_GETENDSTYLED);
        send(SCI_STARTSTYLING, static_cast<uptr_t>(from), 0xFF);
        send(SCI_SETSTYLING, static_cast<uptr_t>(n.position - from), 5);
    });
    EXPECT_EQ(send(SCI_GETLEXER), SCLEX_CONTAINER);
    send(SCI_STARTSTYLING, 0, 0xFF);
    component.ensureStyledTo(8);
    component.ensureStyledTo(6);  // already styled: nothing asked
    send(SCI_COLOURISE, 4, -1);
    EXPECT_EQ(asked, (std::vector<Sci_Position>{8, 14}));
    EXPECT_EQ(send(SCI_GETENDSTYLED), 14);
    EXPECT_EQ(send(SCI_GETSTYLEAT, 13), 5);

    long long from = 0;
    long long to = 0;
    ASSERT_TRUE(component.takeStyledRange(from, to));
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 14);
    // Styles set again to what they are change nothing to tell.
    send(SCI_STARTSTYLING, 0, 0xFF);
    send(SCI_SETSTYLING, 4, 5);
    EXPECT_FALSE(component.takeStyledRange(from, to));

    send(SCI_SETLEXER, SCLEX_NULL);
    send(SCI_COLOURISE, 0, -1);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(send(SCI_GETSTYLEAT, 13), 0);
    EXPECT_EQ(send(SCI_GETENDSTYLED), 14);
}

// A text given room with ALLOCATE and appended in pieces keeps every byte (a CR LF split
// between two pieces is one line end) and is not undoable with collection off.
TEST_F(cEditorCommandsFixture, LoadingInPieces)
{
    std::string whole;
    for (int i = 0; i < 40000; ++i)
        whole += "line " + std::to_string(i) + (i % 2 == 0 ? "\r\n" : "\n");
    send(SCI_SETUNDOCOLLECTION, 0);
    send(SCI_CLEARALL);
    send(SCI_ALLOCATE, whole.size());
    const size_t piece = 70001;  // odd: pieces end inside CR LF pairs
    for (size_t at = 0; at < whole.size(); at += piece) {
        const size_t count = std::min(piece, whole.size() - at);
        send(SCI_APPENDTEXT, count, reinterpret_cast<sptr_t>(whole.data() + at));
    }
    send(SCI_SETUNDOCOLLECTION, 1);
    EXPECT_EQ(text(), whole);
    EXPECT_EQ(send(SCI_GETLINECOUNT), 40001);
    EXPECT_EQ(send(SCI_POSITIONFROMLINE, 39999), static_cast<sptr_t>(whole.rfind("line 39999")));
    EXPECT_EQ(send(SCI_CANUNDO), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(send(SCI_GETCHARACTERPOINTER)), whole.c_str());
}

}  // namespace

}  // namespace editor_component_commands_test
