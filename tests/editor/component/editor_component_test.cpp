// The editing component through its messages, without a display: text and line ends,
// caret and selection, search, undo with the save point, styling, the notifications and
// their flags, and refusals (read-only, length limit, edits from inside a notification).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor_message_fixture.h"

namespace editor_component_test
{

namespace
{

class cEditorComponentFixture : public editor_message_fixture::cEditorMessageFixture
{
protected:
    // Every byte kept (zero bytes too), nothing to undo, not modified, caret at 0.
    void load(const std::string& bytes)
    {
        cEditorMessageFixture::load(bytes);
        send(SCI_SETSAVEPOINT);
    }
    std::string line(sptr_t number)
    {
        const sptr_t length = send(SCI_GETLINE, static_cast<uptr_t>(number), 0);
        std::string out(static_cast<size_t>(length), '?');
        EXPECT_EQ(
            send(SCI_GETLINE, static_cast<uptr_t>(number), reinterpret_cast<sptr_t>(out.data())),
            length);
        return out;
    }
    std::string range(long start, long end, sptr_t* result = nullptr)
    {
        std::string out(64, '?');
        Sci_TextRange request{{start, end}, out.data()};
        const sptr_t count = send(SCI_GETTEXTRANGE, 0, reinterpret_cast<sptr_t>(&request));
        if (result != nullptr)
            *result = count;
        return std::string(out.c_str());
    }
    sptr_t caret() { return send(SCI_GETCURRENTPOS); }
    sptr_t anchor() { return send(SCI_GETANCHOR); }
};

// Lines end at LF, CR LF and a lone CR: every line query for every line, the line after the
// last (it starts at the text length) and lines out of range.
TEST_F(cEditorComponentFixture, LineQueriesWithAllThreeLineEnds)
{
    load("ab\r\ncd\ref\n\ngh");
    EXPECT_EQ(send(SCI_GETLINECOUNT), 5);
    struct cLineCase
    {
        sptr_t line;
        sptr_t start;     // POSITIONFROMLINE
        sptr_t length;    // LINELENGTH (line end included)
        sptr_t end;       // GETLINEENDPOSITION
        std::string got;  // GETLINE
    };
    const std::vector<cLineCase> cases = {
        {0, 0, 4, 2, "ab\r\n"}, {1, 4, 3, 6, "cd\r"}, {2, 7, 3, 9, "ef\n"}, {3, 10, 1, 10, "\n"},
        {4, 11, 2, 13, "gh"},   {5, 13, 0, 13, ""},   {6, -1, 0, 13, ""},   {-1, 0, 0, 0, ""},
    };
    for (const cLineCase& c : cases) {
        SCOPED_TRACE(c.line);
        if (c.line >= 0) {
            EXPECT_EQ(send(SCI_POSITIONFROMLINE, static_cast<uptr_t>(c.line)), c.start);
        }
        EXPECT_EQ(send(SCI_LINELENGTH, static_cast<uptr_t>(c.line)), c.length);
        EXPECT_EQ(send(SCI_GETLINEENDPOSITION, static_cast<uptr_t>(c.line)), c.end);
        EXPECT_EQ(line(c.line), c.got);
    }
    // POSITIONFROMLINE of a negative line: the start of the selection's line.
    send(SCI_SETSEL, 8, 12);
    EXPECT_EQ(send(SCI_POSITIONFROMLINE, static_cast<uptr_t>(-1)), 7);
    const std::vector<sptr_t> lineOf = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 4, 4, 4};
    for (size_t position = 0; position < lineOf.size(); ++position)
        EXPECT_EQ(send(SCI_LINEFROMPOSITION, position), lineOf[position]) << position;
    EXPECT_EQ(send(SCI_LINEFROMPOSITION, static_cast<uptr_t>(-5)), 0);
    EXPECT_EQ(send(SCI_LINEFROMPOSITION, 1000), 4);
    // GETCURLINE: the caret's line with a terminating zero, the caret's offset as result.
    send(SCI_GOTOPOS, 5);
    EXPECT_EQ(send(SCI_GETCURLINE, 0, 0), 4);
    std::string current(8, '?');
    EXPECT_EQ(send(SCI_GETCURLINE, 3, reinterpret_cast<sptr_t>(current.data())), 1);
    EXPECT_EQ(std::string(current.c_str()), "cd");
    EXPECT_EQ(send(SCI_GETCURLINE, 8, reinterpret_cast<sptr_t>(current.data())), 1);
    EXPECT_EQ(std::string(current.c_str()), "cd\r");
}

// An empty text has one empty line; the line after it starts at 0.
TEST_F(cEditorComponentFixture, LineQueriesOfAnEmptyText)
{
    struct cEmptyCase
    {
        unsigned int message;
        uptr_t wParam;
        sptr_t result;
    };
    for (const cEmptyCase& c :
         {cEmptyCase{SCI_GETLINECOUNT, 0, 1}, cEmptyCase{SCI_GETLENGTH, 0, 0},
          cEmptyCase{SCI_GETTEXTLENGTH, 0, 0}, cEmptyCase{SCI_LINELENGTH, 0, 0},
          cEmptyCase{SCI_POSITIONFROMLINE, 0, 0}, cEmptyCase{SCI_POSITIONFROMLINE, 1, 0},
          cEmptyCase{SCI_POSITIONFROMLINE, 2, -1}, cEmptyCase{SCI_GETLINEENDPOSITION, 0, 0},
          cEmptyCase{SCI_LINEFROMPOSITION, 0, 0}, cEmptyCase{SCI_GETCURLINE, 0, 1},
          cEmptyCase{SCI_GETLINE, 0, 0}, cEmptyCase{SCI_GETCHARAT, 0, 0},
          cEmptyCase{SCI_GETSTYLEAT, 0, 0}, cEmptyCase{SCI_GETSELTEXT, 0, 1}})
        EXPECT_EQ(send(c.message, c.wParam), c.result) << c.message << " " << c.wParam;
    EXPECT_EQ(text(), "");
    EXPECT_EQ(range(0, 5), "");
    send(SCI_SELECTALL);
    send(SCI_UPPERCASE);
    send(SCI_CONVERTEOLS, SC_EOL_CRLF);
    EXPECT_EQ(send(SCI_CANUNDO), 0);
}

// An edit that splits or joins a CR LF pair adds or removes the line it makes or ends; the
// line count and the notification's lines added agree with the text.
TEST_F(cEditorComponentFixture, EditsSplitAndJoinCrLfPairs)
{
    struct cEditCase
    {
        const char* name;
        std::string before;
        bool insertion;
        sptr_t position;
        std::string bytes;  // inserted; for a deletion its length counts
        std::string after;
        sptr_t lines;
        sptr_t linesAdded;
    };
    const std::vector<cEditCase> cases = {
        {"split by a byte", "a\r\nb", true, 2, "x", "a\rx\nb", 3, 1},
        {"join by deleting between", "a\rx\nb", false, 2, "x", "a\r\nb", 2, -1},
        {"LF joins a lone CR", "a\rb", true, 2, "\n", "a\r\nb", 2, 0},
        {"CR joins an LF", "a\nb", true, 1, "\r", "a\r\nb", 2, 0},
        {"LF after a CR at the end", "a\r", true, 2, "\n", "a\r\n", 2, 0},
        {"text ending in CR before an LF", "a\nb", true, 1, "X\r", "aX\r\nb", 2, 0},
        {"text starting with LF after a CR", "a\rb", true, 2, "\nX\r", "a\r\nX\rb", 3, 1},
        {"CR into an empty text", "", true, 0, "\r", "\r", 2, 1},
        {"CR LF between CR and LF", "a\r\nb", true, 2, "\r\n", "a\r\r\n\nb", 4, 2},
        {"delete the CR of a pair", "a\r\nb", false, 1, "\r", "a\nb", 2, 0},
        {"delete the LF of a pair", "a\r\nb", false, 2, "\n", "a\rb", 2, 0},
        {"delete across two pairs", "a\r\nb\r\nc", false, 2, "\nb\r", "a\r\nc", 2, -1},
        {"delete a line's text between CRs", "a\rb\rc", false, 2, "b", "a\r\rc", 3, 0},
        {"delete a CR that ends a line", "a\rb\rc", false, 1, "\r", "ab\rc", 2, -1},
    };
    for (const cEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.before);
        sptr_t added = 99;
        component.setNotificationSink([&](SCNotification& n) {
            if (n.nmhdr.code == SCN_MODIFIED)
                added = n.linesAdded;
        });
        if (c.insertion)
            sendText(SCI_INSERTTEXT, static_cast<uptr_t>(c.position), c.bytes);
        else
            send(SCI_DELETERANGE, static_cast<uptr_t>(c.position),
                 static_cast<sptr_t>(c.bytes.size()));
        component.setNotificationSink(nullptr);
        EXPECT_EQ(text(), c.after);
        EXPECT_EQ(send(SCI_GETLINECOUNT), c.lines);
        EXPECT_EQ(added, c.linesAdded);
        // The undo gives the text and its lines back.
        send(SCI_UNDO);
        EXPECT_EQ(text(), c.before);
        load(c.after);
        EXPECT_EQ(send(SCI_GETLINECOUNT), c.lines) << "the same text loaded whole";
    }
}

// The getters' length rules: a null buffer asks for the size, the text comes with a
// terminating zero where the published messages give one; ranges are ordered and clamped.
TEST_F(cEditorComponentFixture, StringGettersAndRanges)
{
    load("0123456789abcdefghij");
    EXPECT_EQ(send(SCI_GETTEXT, 0, 0), 21);
    std::string out(8, '?');
    EXPECT_EQ(send(SCI_GETTEXT, 4, reinterpret_cast<sptr_t>(out.data())), 3);
    EXPECT_EQ(out, std::string("012\0????", 8));
    EXPECT_EQ(send(SCI_GETTEXT, 0, reinterpret_cast<sptr_t>(out.data())), 0);

    struct cRangeCase
    {
        long start;
        long end;
        std::string expected;
    };
    for (const cRangeCase& c :
         {cRangeCase{4, 10, "456789"}, cRangeCase{10, 4, ""},
          cRangeCase{4, 1000000, "456789abcdefghij"}, cRangeCase{7, 7, ""},
          cRangeCase{-5, 3, "012"}, cRangeCase{16, -1, "ghij"}, cRangeCase{30, 40, ""}}) {
        sptr_t count = -1;
        EXPECT_EQ(range(c.start, c.end, &count), c.expected) << c.start << " " << c.end;
        EXPECT_EQ(count, static_cast<sptr_t>(c.expected.size()));
    }
    EXPECT_EQ(send(SCI_GETTEXTRANGE, 0, 0), 0);

    // Selected text: the size with its zero, empty selections give an empty string.
    send(SCI_SETSEL, 12, 3);
    EXPECT_EQ(send(SCI_GETSELTEXT, 0, 0), 10);
    std::string selected(16, '?');
    EXPECT_EQ(send(SCI_GETSELTEXT, 0, reinterpret_cast<sptr_t>(selected.data())), 10);
    EXPECT_EQ(std::string(selected.c_str()), "3456789ab");
    send(SCI_GOTOPOS, 4);
    EXPECT_EQ(send(SCI_GETSELTEXT, 0, 0), 1);
    EXPECT_EQ(send(SCI_GETSELTEXT, 0, reinterpret_cast<sptr_t>(selected.data())), 0);
    EXPECT_EQ(selected[0], '\0');
}

// Every byte is kept: zero bytes through the length forms, a 0xE4 byte reads as 228; the
// zero-terminated forms stop at the first zero byte.
TEST_F(cEditorComponentFixture, BytesAndZeroBytes)
{
    const std::string bytes("a\0b\xE4\xFF\n\0", 7);
    send(SCI_APPENDTEXT, bytes.size(), reinterpret_cast<sptr_t>(bytes.data()));
    EXPECT_EQ(text(), bytes);
    struct cCharCase
    {
        sptr_t position;
        sptr_t value;
    };
    for (const cCharCase& c :
         {cCharCase{0, 'a'}, cCharCase{1, 0}, cCharCase{3, 228}, cCharCase{4, 255},
          cCharCase{-1, 0}, cCharCase{7, 0}, cCharCase{100, 0}})
        EXPECT_EQ(send(SCI_GETCHARAT, static_cast<uptr_t>(c.position)), c.value) << c.position;
    send(SCI_GOTOPOS, 1);
    send(SCI_ADDTEXT, 3, reinterpret_cast<sptr_t>("\0z\0"));
    EXPECT_EQ(text(), std::string("a\0z\0\0b\xE4\xFF\n\0", 10));
    EXPECT_EQ(caret(), 4);
    EXPECT_EQ(send(SCI_SETTEXT, 0, reinterpret_cast<sptr_t>("cut\0here")), 1);
    EXPECT_EQ(text(), "cut");
    EXPECT_FALSE(send(SCI_CANUNDO));
    EXPECT_EQ(send(SCI_SETTEXT, 0, 0), 0);
    EXPECT_EQ(text(), "cut");
}

// Caret and selection messages with the published rules: positions clamped into the text,
// SETSEL's negative ends, SETSELECTIONSTART and END keep the other end where the rules say.
TEST_F(cEditorComponentFixture, CaretAndSelection)
{
    load("line one\nline two\nend");  // 21 bytes
    struct cSelectionCase
    {
        const char* name;
        unsigned int message;
        sptr_t wParam;
        sptr_t lParam;
        sptr_t caret;
        sptr_t anchor;
    };
    // Each case starts from caret 12, anchor 5.
    const std::vector<cSelectionCase> cases = {
        {"set current pos keeps the anchor", SCI_SETCURRENTPOS, 2, 0, 2, 5},
        {"set anchor", SCI_SETANCHOR, 20, 0, 12, 20},
        {"goto pos", SCI_GOTOPOS, 7, 0, 7, 7},
        {"goto pos before the text", SCI_GOTOPOS, -5, 0, 0, 0},
        {"goto pos after the text", SCI_GOTOPOS, 1000, 0, 21, 21},
        {"goto line", SCI_GOTOLINE, 1, 0, 9, 9},
        {"goto line after the last", SCI_GOTOLINE, 9, 0, 21, 21},
        {"goto line before the first", SCI_GOTOLINE, -3, 0, 0, 0},
        {"set sel", SCI_SETSEL, 3, 8, 8, 3},
        {"set sel backwards", SCI_SETSEL, 8, 3, 3, 8},
        {"set sel to the end", SCI_SETSEL, 4, -1, 21, 4},
        {"set sel without selection", SCI_SETSEL, -1, 6, 6, 6},
        {"set sel everything", SCI_SETSEL, 0, -1, 21, 0},
        {"select all", SCI_SELECTALL, 0, 0, 0, 21},
        {"selection start below the caret", SCI_SETSELECTIONSTART, 3, 0, 12, 3},
        {"selection start above the caret", SCI_SETSELECTIONSTART, 15, 0, 15, 15},
        {"selection end above the anchor", SCI_SETSELECTIONEND, 18, 0, 18, 5},
        {"selection end below the anchor", SCI_SETSELECTIONEND, 2, 0, 2, 2},
        {"empty selection", SCI_SETEMPTYSELECTION, 4, 0, 4, 4},
    };
    for (const cSelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        send(SCI_SETSEL, 5, 12);
        send(c.message, static_cast<uptr_t>(c.wParam), c.lParam);
        EXPECT_EQ(caret(), c.caret);
        EXPECT_EQ(anchor(), c.anchor);
        EXPECT_EQ(send(SCI_GETSELECTIONSTART), std::min(c.caret, c.anchor));
        EXPECT_EQ(send(SCI_GETSELECTIONEND), std::max(c.caret, c.anchor));
    }
    // Edits move the selection: an insertion at the caret leaves it before the new text
    // (INSERTTEXT also empties the selection), a deletion around it takes it to the start.
    send(SCI_SETSEL, 5, 12);
    sendText(SCI_INSERTTEXT, 3, "XY");
    EXPECT_EQ(caret(), 14);
    EXPECT_EQ(anchor(), 14);
    sendText(SCI_INSERTTEXT, 14, "Z");
    EXPECT_EQ(caret(), 14);
    sendText(SCI_INSERTTEXT, static_cast<uptr_t>(-1), "W");
    EXPECT_EQ(caret(), 14);
    EXPECT_EQ(text(), "linXYe one\nlinWZe two\nend");
    send(SCI_DELETERANGE, 12, 4);
    EXPECT_EQ(caret(), 12);
    send(SCI_SETSEL, 1, 20);
    send(SCI_DELETERANGE, 3, 2);
    EXPECT_EQ(anchor(), 1);
    EXPECT_EQ(caret(), 18);
    // Out of range: nothing deleted, nothing inserted.
    const std::string before = text();
    send(SCI_DELETERANGE, 20, 5);
    send(SCI_DELETERANGE, static_cast<uptr_t>(-1), 2);
    sendText(SCI_INSERTTEXT, 100, "no");
    sendText(SCI_INSERTTEXT, static_cast<uptr_t>(-2), "no");
    EXPECT_EQ(text(), before);
}

// The edit messages: where they put the text and the caret, and what forms one undo step.
TEST_F(cEditorComponentFixture, EditMessagesAndTheirSteps)
{
    load("hello world");
    send(SCI_SETSEL, 0, 5);
    sendText(SCI_REPLACESEL, 0, "bye");
    EXPECT_EQ(text(), "bye world");
    EXPECT_EQ(caret(), 3);
    EXPECT_EQ(send(SCI_QV_GETCURRENTUNDOACTION), 1);
    // Typing right after the replacement is a step of its own; its characters one step.
    sendText(SCI_ADDTEXT, 1, "!");
    sendText(SCI_ADDTEXT, 1, "?");
    EXPECT_EQ(send(SCI_QV_GETCURRENTUNDOACTION), 2);
    // A caret message ends the typing step even where the next character joins it.
    send(SCI_GOTOPOS, 5);
    sendText(SCI_ADDTEXT, 1, "-");
    EXPECT_EQ(send(SCI_QV_GETCURRENTUNDOACTION), 3);
    sendText(SCI_APPENDTEXT, 2, "\r\n");
    EXPECT_EQ(send(SCI_QV_GETCURRENTUNDOACTION), 4);
    EXPECT_EQ(caret(), 6);
    EXPECT_EQ(text(), "bye!?- world\r\n");
    EXPECT_EQ(send(SCI_GETLINECOUNT), 2);
    send(SCI_CLEARALL);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(caret(), 0);
    std::vector<std::string> undone;
    while (send(SCI_CANUNDO) != 0) {
        send(SCI_UNDO);
        undone.push_back(text());
    }
    EXPECT_EQ(undone, (std::vector<std::string>{"bye!?- world\r\n", "bye!?- world", "bye!? world",
                                                "bye world", "hello world"}));
    EXPECT_EQ(send(SCI_GETMODIFY), 0);
    // Undo puts the caret where the step began (an undone deletion: after its text).
    EXPECT_EQ(caret(), 5);
    send(SCI_REDO);
    EXPECT_EQ(caret(), 3);
    EXPECT_EQ(send(SCI_CANREDO), 1);
}

// Line ends converted to each kind: the line count stays, the step is one, unknown modes and
// read-only change nothing.
TEST_F(cEditorComponentFixture, ConvertLineEnds)
{
    const std::string mixed = "a\rb\nc\r\nd\n\r";
    struct cConvertCase
    {
        sptr_t mode;
        std::string expected;
    };
    for (const cConvertCase& c :
         {cConvertCase{SC_EOL_CRLF, "a\r\nb\r\nc\r\nd\r\n\r\n"},
          cConvertCase{SC_EOL_CR, "a\rb\rc\rd\r\r"}, cConvertCase{SC_EOL_LF, "a\nb\nc\nd\n\n"},
          cConvertCase{7, mixed}}) {
        SCOPED_TRACE(c.mode);
        load(mixed);
        send(SCI_GOTOPOS, 4);  // before "c"
        send(SCI_CONVERTEOLS, static_cast<uptr_t>(c.mode));
        EXPECT_EQ(text(), c.expected);
        EXPECT_EQ(send(SCI_GETLINECOUNT), 6);
        EXPECT_EQ(send(SCI_LINEFROMPOSITION, static_cast<uptr_t>(caret())), 2);
        EXPECT_EQ(send(SCI_GETCHARAT, static_cast<uptr_t>(caret())), 'c');
        if (c.expected != mixed) {
            EXPECT_EQ(send(SCI_QV_GETCURRENTUNDOACTION), 1);
            send(SCI_UNDO);
            EXPECT_EQ(text(), mixed);
        }
    }
    send(SCI_SETEOLMODE, SC_EOL_CR);
    EXPECT_EQ(send(SCI_GETEOLMODE), SC_EOL_CR);
    send(SCI_SETEOLMODE, 5);
    EXPECT_EQ(send(SCI_GETEOLMODE), SC_EOL_CR);
}

// Search: the flags at word edges, both directions from the search anchor, the match
// selected; nothing found leaves the selection; a match across the gap of the text.
TEST_F(cEditorComponentFixture, SearchFlagsAndDirections)
{
    //            0         1         2         3
    //            0123456789012345678901234567890123456
    const std::string text = "cat concat cat_x Cat (cat) \xE4"
                             "cat cat";
    load(text);
    constexpr uptr_t word = SCFIND_WHOLEWORD;
    constexpr uptr_t start = SCFIND_WORDSTART;
    constexpr uptr_t matchCase = SCFIND_MATCHCASE;
    struct cSearchCase
    {
        const char* name;
        bool forward;
        sptr_t anchor;
        uptr_t flags;
        std::string pattern;
        sptr_t found;
    };
    const std::vector<cSearchCase> cases = {
        {"plain", true, 1, 0, "cat", 7},
        {"at the anchor", true, 7, 0, "cat", 7},
        {"case-blind", true, 12, 0, "CAT", 17},
        {"matching case", true, 12, matchCase, "Cat", 17},
        {"matching case skips", true, 12, matchCase, "CAT", -1},
        {"whole word skips word parts", true, 1, word, "cat", 17},
        {"whole word: punctuation is an edge", true, 18, word | matchCase, "cat", 22},
        {"whole word: a byte above 0x7F is a word byte", true, 23, word, "cat", 32},
        {"word start", true, 1, start, "cat", 11},
        {"word start and case", true, 12, start | matchCase, "cat", 22},
        {"punctuation as a whole word", true, 0, word, "(", 21},
        {"last word at the end", true, 30, word | matchCase, "cat", 32},
        {"backward ends by the anchor", false, 14, 0, "cat", 11},
        {"backward whole word", false, 16, word, "cat", 0},
        {"backward from the end", false, 35, word | matchCase, "cat", 32},
        {"backward nothing before", false, 2, 0, "cat", -1},
        {"not there", true, 0, 0, "dog", -1},
        {"empty pattern", true, 0, 0, "", -1},
        {"regular expressions are not offered", true, 0, SCFIND_REGEXP, "cat", -1},
    };
    for (const cSearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        send(SCI_SETSEL, 2, 3);
        send(SCI_GOTOPOS, static_cast<uptr_t>(c.anchor));
        send(SCI_SEARCHANCHOR);
        const sptr_t found =
            sendText(c.forward ? SCI_SEARCHNEXT : SCI_SEARCHPREV, c.flags, c.pattern);
        EXPECT_EQ(found, c.found);
        if (found >= 0) {
            EXPECT_EQ(caret(), found);
            EXPECT_EQ(anchor(), found + static_cast<sptr_t>(c.pattern.size()));
        } else {
            EXPECT_EQ(caret(), c.anchor);
            EXPECT_EQ(anchor(), c.anchor);
        }
    }
    // The anchor stays where SEARCHANCHOR put it: searching again finds the same match.
    send(SCI_GOTOPOS, 1);
    send(SCI_SEARCHANCHOR);
    EXPECT_EQ(sendText(SCI_SEARCHNEXT, 0, "cat"), 7);
    EXPECT_EQ(sendText(SCI_SEARCHNEXT, 0, "cat"), 7);
    // A match the gap of the text runs through (an edit just inside it, undone).
    send(SCI_DELETERANGE, 13, 1);
    send(SCI_UNDO);
    send(SCI_GOTOPOS, 9);
    send(SCI_SEARCHANCHOR);
    EXPECT_EQ(sendText(SCI_SEARCHNEXT, matchCase, "t cat_"), 9);
    send(SCI_GOTOPOS, 20);
    send(SCI_SEARCHANCHOR);
    EXPECT_EQ(sendText(SCI_SEARCHPREV, matchCase, "at_x"), 12);
}

// Case-blind search of text beyond ASCII with the UTF-8 code page: characters fold, also
// when the match has another length in bytes than the pattern; without UTF-8 bytes above
// 0x7F match only themselves.
TEST_F(cEditorComponentFixture, CaseBlindSearchOfUtf8)
{
    load("\xC3\x84pfel und Stra\xE1\xBA\x9E"
         "e");  // "Äpfel und Straẞe"
    struct cUtf8Case
    {
        sptr_t codePage;
        std::string pattern;
        sptr_t found;
        sptr_t length;
    };
    for (const cUtf8Case& c :
         {cUtf8Case{SC_CP_UTF8, "\xC3\xA4PFEL", 0, 6},
          cUtf8Case{SC_CP_UTF8,
                    "stra\xC3\x9F"
                    "e",
                    11, 8},
          cUtf8Case{SC_CP_UTF8, "UND", 7, 3}, cUtf8Case{0, "\xC3\xA4pfel", -1, 0},
          cUtf8Case{0, "\xC3\x84PFEL", 0, 6}}) {
        SCOPED_TRACE(c.pattern);
        send(SCI_SETCODEPAGE, static_cast<uptr_t>(c.codePage));
        send(SCI_GOTOPOS, 0);
        send(SCI_SEARCHANCHOR);
        EXPECT_EQ(sendText(SCI_SEARCHNEXT, 0, c.pattern), c.found);
        if (c.found >= 0) {
            EXPECT_EQ(anchor() - caret(), c.length);
        }
        send(SCI_GOTOPOS, 100);
        send(SCI_SEARCHANCHOR);
        EXPECT_EQ(sendText(SCI_SEARCHPREV, 0, c.pattern), c.found);
    }
    EXPECT_EQ(send(SCI_GETCODEPAGE), 0);
}

// UPPERCASE and LOWERCASE change the selection's case and keep the same text selected, also
// when the bytes change length; beyond ASCII only with the UTF-8 code page.
TEST_F(cEditorComponentFixture, CaseCommands)
{
    struct cCaseCase
    {
        sptr_t codePage;
        unsigned int message;
        std::string before;
        sptr_t anchor;
        sptr_t caret;
        std::string after;
        sptr_t caretAfter;
        sptr_t anchorAfter;
    };
    const std::vector<cCaseCase> cases = {
        {SC_CP_UTF8, SCI_UPPERCASE, "abc \xC3\xA4\xC3\xB6x yz", 2, 11, "abC \xC3\x84\xC3\x96X Yz",
         11, 2},
        {0, SCI_UPPERCASE, "abc \xC3\xA4\xC3\xB6x yz", 2, 11, "abC \xC3\xA4\xC3\xB6X Yz", 11, 2},
        {SC_CP_UTF8, SCI_UPPERCASE, "a\xC4\xB1xb", 4, 0, "AIXb", 0, 3},
        {SC_CP_UTF8, SCI_LOWERCASE,
         "A\xC3\x84\xFF"
         "B",
         0, 5,
         "a\xC3\xA4\xFF"
         "b",
         5, 0},
        {SC_CP_UTF8, SCI_UPPERCASE, "x\xC9\x90y", 0, 4, "X\xE2\xB1\xAFY", 5, 0},
        {SC_CP_UTF8, SCI_LOWERCASE, "done", 0, 4, "done", 4, 0},
        {SC_CP_UTF8, SCI_UPPERCASE, "empty", 2, 2, "empty", 2, 2},
    };
    for (const cCaseCase& c : cases) {
        SCOPED_TRACE(c.before);
        send(SCI_SETCODEPAGE, static_cast<uptr_t>(c.codePage));
        load(c.before);
        send(SCI_SETSEL, static_cast<uptr_t>(c.anchor), c.caret);
        send(c.message);
        EXPECT_EQ(text(), c.after);
        EXPECT_EQ(caret(), c.caretAfter);
        EXPECT_EQ(anchor(), c.anchorAfter);
        EXPECT_EQ(send(SCI_GETMODIFY), c.after != c.before ? 1 : 0);
        if (c.after != c.before) {
            send(SCI_UNDO);
            EXPECT_EQ(text(), c.before);
        }
    }
}

// The styling store: STARTSTYLING sets the position (and mask), SETSTYLING and SETSTYLINGEX
// style from it on and move it; lengths of 0 or less style nothing, lengths past the end are
// cut; an edit moves the end of styling back to its line's start.
TEST_F(cEditorComponentFixture, StylingStore)
{
    load("first line\nsecond line\nthird\n");  // 29 bytes, lines at 0, 11, 23
    send(SCI_STARTSTYLING, 0, 0xFF);
    send(SCI_SETSTYLING, 6, 3);
    send(SCI_SETSTYLING, 0, 9);
    send(SCI_SETSTYLING, static_cast<uptr_t>(-1), 9);
    EXPECT_EQ(send(SCI_GETENDSTYLED), 6);
    const unsigned char runs[] = {7, 7, 8, 8, 8};
    send(SCI_SETSTYLINGEX, 5, reinterpret_cast<sptr_t>(runs));
    EXPECT_EQ(send(SCI_GETENDSTYLED), 11);
    send(SCI_SETSTYLING, 100, 200);
    EXPECT_EQ(send(SCI_GETENDSTYLED), 29);
    // Only the bits of the mask change.
    send(SCI_STARTSTYLING, 2, 0x0F);
    send(SCI_SETSTYLING, 1, 0xF5);
    struct cStyleCase
    {
        sptr_t position;
        sptr_t style;
    };
    for (const cStyleCase& c :
         {cStyleCase{0, 3}, cStyleCase{2, 5}, cStyleCase{5, 3}, cStyleCase{6, 7}, cStyleCase{8, 8},
          cStyleCase{10, 8}, cStyleCase{11, 200}, cStyleCase{28, 200}, cStyleCase{29, 0},
          cStyleCase{-1, 0}})
        EXPECT_EQ(send(SCI_GETSTYLEAT, static_cast<uptr_t>(c.position)), c.style) << c.position;
    struct cEndCase
    {
        const char* name;
        sptr_t styledUpTo;
        unsigned int message;
        uptr_t wParam;
        sptr_t lParam;
        sptr_t endStyled;
    };
    const std::string x = "x";
    const auto xText = reinterpret_cast<sptr_t>(x.c_str());
    const std::vector<cEndCase> edits = {
        {"insertion in the second line", 1000, SCI_INSERTTEXT, 15, xText, 11},
        {"deletion in the third line", 1000, SCI_DELETERANGE, 26, 2, 24},
        {"insertion after the end of styling", 20, SCI_INSERTTEXT, 28, xText, 20},
        {"deletion in the first line", 1000, SCI_DELETERANGE, 3, 1, 0},
    };
    for (const cEndCase& c : edits) {
        SCOPED_TRACE(c.name);
        send(SCI_STARTSTYLING, 0, 0xFF);
        send(SCI_SETSTYLING, static_cast<uptr_t>(c.styledUpTo), 1);
        send(c.message, c.wParam, c.lParam);
        EXPECT_EQ(send(SCI_GETENDSTYLED), c.endStyled);
    }
    sendText(SCI_INSERTTEXT, 5, "zz");
    EXPECT_EQ(send(SCI_GETSTYLEAT, 5), 0) << "inserted bytes have style 0";
    EXPECT_EQ(send(SCI_GETSTYLEAT, 7), 1);
    send(SCI_CLEARDOCUMENTSTYLE);
    EXPECT_EQ(send(SCI_GETSTYLEAT, 5), 0);
    EXPECT_EQ(send(SCI_GETENDSTYLED), send(SCI_GETLENGTH));
    // Styling is no edit: allowed while read-only, and not modifying the text.
    send(SCI_SETREADONLY, 1);
    send(SCI_STARTSTYLING, 0, 0xFF);
    send(SCI_SETSTYLING, 3, 4);
    EXPECT_EQ(send(SCI_GETSTYLEAT, 1), 4);

    // An edit that joins a lone CR and an LF into one line end puts the LF at the end of the
    // line before: that line's styles are stale too.
    const struct
    {
        const char* name;
        const char* before;
        unsigned int message;
        uptr_t wParam;
        sptr_t lParam;
    } joins[] = {
        {"LF inserted after a CR", "ab\rcd\nef", SCI_INSERTTEXT, 3, reinterpret_cast<sptr_t>("\n")},
        {"bytes deleted between CR and LF", "ab\rX\nef", SCI_DELETERANGE, 3, 1},
    };
    send(SCI_SETREADONLY, 0);
    for (const auto& c : joins) {
        SCOPED_TRACE(c.name);
        load(c.before);
        send(SCI_STARTSTYLING, 0, 0xFF);
        send(SCI_SETSTYLING, 1000, 1);
        send(c.message, c.wParam, c.lParam);
        EXPECT_EQ(send(SCI_LINEFROMPOSITION, 3), 0);
        EXPECT_EQ(send(SCI_GETENDSTYLED), 0);
    }
}

// Read-only refuses every edit and changes nothing: text, selection, history, save point.
TEST_F(cEditorComponentFixture, ReadOnlyRefusesEveryEdit)
{
    load("one\ntwo\n");
    sendText(SCI_ADDTEXT, 1, "x");
    send(SCI_SETSEL, 1, 5);
    send(SCI_SETREADONLY, 1);
    EXPECT_EQ(send(SCI_GETREADONLY), 1);
    const std::string data = "data";
    const char* bytes = data.c_str();
    struct cRefusedCase
    {
        const char* name;
        unsigned int message;
        uptr_t wParam;
        sptr_t lParam;
    };
    const std::vector<cRefusedCase> cases = {
        {"SETTEXT", SCI_SETTEXT, 0, reinterpret_cast<sptr_t>(bytes)},
        {"ADDTEXT", SCI_ADDTEXT, 4, reinterpret_cast<sptr_t>(bytes)},
        {"APPENDTEXT", SCI_APPENDTEXT, 4, reinterpret_cast<sptr_t>(bytes)},
        {"INSERTTEXT", SCI_INSERTTEXT, 2, reinterpret_cast<sptr_t>(bytes)},
        {"REPLACESEL", SCI_REPLACESEL, 0, reinterpret_cast<sptr_t>(bytes)},
        {"CLEARALL", SCI_CLEARALL, 0, 0},
        {"DELETERANGE", SCI_DELETERANGE, 0, 3},
        {"CONVERTEOLS", SCI_CONVERTEOLS, SC_EOL_CRLF, 0},
        {"UPPERCASE", SCI_UPPERCASE, 0, 0},
        {"UNDO", SCI_UNDO, 0, 0},
    };
    for (const cRefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(send(c.message, c.wParam, c.lParam), 0);
        EXPECT_EQ(text(), "xone\ntwo\n");
        EXPECT_EQ(caret(), 5);
        EXPECT_EQ(anchor(), 1);
        EXPECT_EQ(send(SCI_QV_GETCURRENTUNDOACTION), 1);
        EXPECT_EQ(send(SCI_GETMODIFY), 1);
    }
    send(SCI_SETREADONLY, 0);
    send(SCI_UNDO);
    EXPECT_EQ(text(), "one\ntwo\n");
    send(SCI_SETREADONLY, 1);
    EXPECT_EQ(send(SCI_REDO), 0);
    EXPECT_EQ(text(), "one\ntwo\n");
    EXPECT_EQ(send(SCI_CANREDO), 1);
    // A textless undo step still marks a read-only text as modified (a file changed on disk).
    send(SCI_ADDUNDOACTION, 3333, 0);
    EXPECT_EQ(send(SCI_GETMODIFY), 1);
}

// The undo messages: steps, groups (an end without beginning is ignored), textless steps,
// the save point, emptying, and collection switched off as file loading uses it.
TEST_F(cEditorComponentFixture, UndoHistoryAndSavePoint)
{
    load("abc");
    EXPECT_EQ(send(SCI_GETUNDOCOLLECTION), 1);
    send(SCI_ENDUNDOACTION);
    send(SCI_BEGINUNDOACTION);
    send(SCI_BEGINUNDOACTION);
    sendText(SCI_APPENDTEXT, 1, "1");
    send(SCI_ENDUNDOACTION);
    sendText(SCI_APPENDTEXT, 1, "2");
    send(SCI_ENDUNDOACTION);
    send(SCI_ENDUNDOACTION);
    sendText(SCI_APPENDTEXT, 1, "3");
    EXPECT_EQ(send(SCI_QV_GETCURRENTUNDOACTION), 2);
    send(SCI_SETSAVEPOINT);
    EXPECT_EQ(send(SCI_GETMODIFY), 0);
    send(SCI_ADDUNDOACTION, 3333, 0);
    EXPECT_EQ(send(SCI_GETMODIFY), 1);
    EXPECT_EQ(send(SCI_QV_GETCURRENTUNDOACTION), 3);
    // A joining textless step goes into the one before it.
    send(SCI_ADDUNDOACTION, 7, UNDO_MAY_COALESCE);
    EXPECT_EQ(send(SCI_QV_GETCURRENTUNDOACTION), 3);
    send(SCI_UNDO);
    EXPECT_EQ(text(), "abc123");
    EXPECT_EQ(send(SCI_GETMODIFY), 0);
    send(SCI_UNDO);
    EXPECT_EQ(text(), "abc12");
    EXPECT_EQ(send(SCI_GETMODIFY), 1);
    send(SCI_UNDO);
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(send(SCI_CANUNDO), 0);
    send(SCI_REDO);
    send(SCI_REDO);
    EXPECT_EQ(send(SCI_GETMODIFY), 0);
    send(SCI_EMPTYUNDOBUFFER);
    EXPECT_EQ(send(SCI_CANUNDO), 0);
    EXPECT_EQ(send(SCI_CANREDO), 0);
    EXPECT_EQ(send(SCI_QV_GETCURRENTUNDOACTION), 0);

    // Loading with collection off: every byte, nothing recorded, not modified.
    const std::string file("x\0y\r\nz", 6);
    send(SCI_SETUNDOCOLLECTION, 0);
    EXPECT_EQ(send(SCI_GETUNDOCOLLECTION), 0);
    send(SCI_CLEARALL);
    send(SCI_APPENDTEXT, file.size(), reinterpret_cast<sptr_t>(file.data()));
    send(SCI_SETUNDOCOLLECTION, 1);
    EXPECT_EQ(text(), file);
    EXPECT_EQ(send(SCI_CANUNDO), 0);
    EXPECT_EQ(send(SCI_GETMODIFY), 0);
    // An edit without collection drops a history whose positions no longer fit the text;
    // the text stays modified.
    sendText(SCI_APPENDTEXT, 1, "!");
    EXPECT_EQ(send(SCI_GETMODIFY), 1);
    send(SCI_SETUNDOCOLLECTION, 0);
    send(SCI_DELETERANGE, 0, 3);
    send(SCI_SETUNDOCOLLECTION, 1);
    EXPECT_EQ(send(SCI_CANUNDO), 0);
    EXPECT_EQ(send(SCI_GETMODIFY), 1);
    send(SCI_UNDO);
    EXPECT_EQ(text(), std::string("\r\nz!", 4));
}

// The document never grows past its limit (2^31 - 1 bytes; lowered here): a larger insertion
// is refused whole, the text unchanged; edits that stay within it go through.
TEST_F(cEditorComponentFixture, LengthLimit)
{
    EXPECT_EQ(component.document().maximumLength(), 0x7FFFFFFFLL);
    component.document().setMaximumLength(12);
    load("0123456789");
    send(SCI_SETCODEPAGE, SC_CP_UTF8);
    struct cLimitCase
    {
        const char* name;
        unsigned int message;
        uptr_t wParam;
        std::string bytes;
        std::string after;
    };
    const std::vector<cLimitCase> cases = {
        {"APPENDTEXT over", SCI_APPENDTEXT, 3, "abc", "0123456789"},
        {"ADDTEXT up to the limit", SCI_ADDTEXT, 2, "ab", "ab0123456789"},
        {"INSERTTEXT over", SCI_INSERTTEXT, 0, "c", "ab0123456789"},
        {"REPLACESEL shrinking", SCI_REPLACESEL, 0, "xyz", "xyz23456789"},
        {"SETTEXT over", SCI_SETTEXT, 0, "0123456789abc", "xyz23456789"},
        {"CONVERTEOLS growing over", SCI_CONVERTEOLS, SC_EOL_CRLF, "", "xyz23456789"},
    };
    for (const cLimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.message == SCI_REPLACESEL)
            send(SCI_SETSEL, 0, 4);
        if (c.message == SCI_CONVERTEOLS) {
            load("\n\n\n\n\n\n\n");
            send(c.message, c.wParam);
            EXPECT_EQ(text(), "\n\n\n\n\n\n\n");
            continue;
        }
        if (c.message != SCI_REPLACESEL)
            send(SCI_GOTOPOS, 0);
        sendText(c.message, c.wParam, c.bytes);
        EXPECT_EQ(text(), c.after);
    }
    // A case change that would grow past the limit ("ɐ" has a longer upper case).
    load("\xC9\x90\xC9\x90\xC9\x90\xC9\x90\xC9\x90x");
    send(SCI_SELECTALL);
    send(SCI_UPPERCASE);
    EXPECT_EQ(send(SCI_GETLENGTH), 11);
    send(SCI_SETSEL, 0, 2);
    send(SCI_UPPERCASE);
    EXPECT_EQ(send(SCI_GETLENGTH), 12);
}

// The C entry point: pointer-sized parameters and results end to end (text addresses above
// 4 GiB), a null component answers 0.
TEST_F(cEditorComponentFixture, EntryPointTakesPointerSizedParameters)
{
    static_assert(sizeof(uptr_t) == sizeof(void*) && sizeof(sptr_t) == sizeof(void*));
    const std::string bytes = "through the entry point";
    ASSERT_GT(reinterpret_cast<uintptr_t>(bytes.c_str()), 0xFFFFFFFFULL)
        << "the check needs an address that does not fit 32 bits";
    qvEditorComponentHandle* handle = component.handle();
    EXPECT_EQ(qv_editor_component_send_message(handle, SCI_SETTEXT, 0,
                                               reinterpret_cast<sptr_t>(bytes.c_str())),
              1);
    std::string out(64, '?');
    EXPECT_EQ(qv_editor_component_send_message(handle, SCI_GETTEXT, out.size(),
                                               reinterpret_cast<sptr_t>(out.data())),
              static_cast<sptr_t>(bytes.size()));
    EXPECT_EQ(std::string(out.c_str()), bytes);
    EXPECT_EQ(qv_editor_component_send_message(nullptr, SCI_GETLENGTH, 0, 0), 0);
    qvEditorComponentHandle empty;
    EXPECT_EQ(qv_editor_component_send_message(&empty, SCI_GETLENGTH, 0, 0), 0);
    EXPECT_EQ(qv_editor_component_send_message(handle, 9999, 1, 2), 0) << "a message not handled";
}

// Notifications as lines of text: the code, for SCN_MODIFIED its kind, who made it, the
// undo flags, position, length, lines added and text; each with the undo position (message
// 14029) asked from inside the notification.
class cEditorNotificationFixture : public cEditorComponentFixture
{
protected:
    void record()
    {
        component.setNotificationSink(
            [this](SCNotification& n) {
                ASSERT_EQ(n.nmhdr.hwndFrom, component.handle());
                ASSERT_EQ(n.nmhdr.idFrom, 77U);
                const sptr_t undoPosition = send(SCI_QV_GETCURRENTUNDOACTION);
                seen.push_back(describe(n) + " u" + std::to_string(undoPosition));
            },
            77);
    }
    static std::string describe(const SCNotification& n)
    {
        switch (n.nmhdr.code) {
        case SCN_SAVEPOINTLEFT:
            return "left";
        case SCN_SAVEPOINTREACHED:
            return "reached";
        case SCN_UPDATEUI:
            return n.updated == SC_UPDATE_SELECTION ? "ui selection"
                   : n.updated == SC_UPDATE_CONTENT ? "ui content"
                                                    : "ui ?";
        case SCN_MODIFIED:
            break;
        default:
            return "code " + std::to_string(n.nmhdr.code);
        }
        const int t = n.modificationType;
        std::string out = (t & SC_MOD_INSERTTEXT) != 0   ? "ins"
                          : (t & SC_MOD_DELETETEXT) != 0 ? "del"
                          : (t & SC_MOD_CONTAINER) != 0  ? "mark " + std::to_string(n.token)
                                                         : "?";
        out += (t & SC_PERFORMED_USER) != 0 ? " user" : "";
        out += (t & SC_PERFORMED_UNDO) != 0 ? " undo" : "";
        out += (t & SC_PERFORMED_REDO) != 0 ? " redo" : "";
        out += (t & SC_MULTISTEPUNDOREDO) != 0 ? " multi" : "";
        out += (t & SC_LASTSTEPINUNDOREDO) != 0 ? " last" : "";
        std::string bytes(n.text, static_cast<size_t>(n.length));
        for (size_t i = 0; (i = bytes.find('\n', i)) != std::string::npos; i += 2)
            bytes.replace(i, 1, "\\n");
        return out + " @" + std::to_string(n.position) + "+" + std::to_string(n.length) + " la" +
               std::to_string(n.linesAdded) + " '" + bytes + "'";
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(seen);
        return out;
    }
    std::vector<std::string> seen;
};

using cNotes = std::vector<std::string>;

// Typing, a three-line paste and a replace-all group, then the undo and redo of each: the
// notifications, their flags and the undo position at each of them.
TEST_F(cEditorNotificationFixture, StepsOfTypingPasteAndReplaceAll)
{
    load("one\ntwo\nthree\n");
    record();
    // Typing: the first character leaves the save point before it reports itself.
    send(SCI_GOTOPOS, 3);
    sendText(SCI_ADDTEXT, 1, "x");
    sendText(SCI_ADDTEXT, 1, "y");
    EXPECT_EQ(take(), (cNotes{"ui selection u0", "left u1", "ins user @3+1 la0 'x' u1",
                              "ui selection u1", "ins user @4+1 la0 'y' u1", "ui selection u1"}));
    // A paste of three lines: one step.
    send(SCI_GOTOPOS, 6);
    sendText(SCI_REPLACESEL, 0, "A\nB\nC\n");
    EXPECT_EQ(take(), (cNotes{"ui selection u1", "ins user @6+6 la3 'A\\nB\\nC\\n' u2",
                              "ui selection u2"}));
    // Replace all "t" by "T" as the buffer does it: one group around searches and
    // replacements.
    send(SCI_BEGINUNDOACTION);
    send(SCI_GOTOPOS, 0);
    send(SCI_SEARCHANCHOR);
    for (sptr_t found = sendText(SCI_SEARCHNEXT, SCFIND_MATCHCASE, "t"); found >= 0;
         found = sendText(SCI_SEARCHNEXT, SCFIND_MATCHCASE, "t")) {
        sendText(SCI_REPLACESEL, 0, "T");
        send(SCI_SEARCHANCHOR);
    }
    send(SCI_ENDUNDOACTION);
    EXPECT_EQ(text(), "onexy\nA\nB\nC\nTwo\nThree\n");
    EXPECT_EQ(take(), (cNotes{"ui selection u2", "ui selection u2", "del user @12+1 la0 't' u3",
                              "ins user @12+1 la0 'T' u3", "ui selection u3", "ui selection u3",
                              "del user @16+1 la0 't' u3", "ins user @16+1 la0 'T' u3",
                              "ui selection u3"}));

    send(SCI_UNDO);
    EXPECT_EQ(take(), (cNotes{"del undo multi @16+1 la0 'T' u3", "ins undo multi @16+1 la0 't' u3",
                              "del undo multi @12+1 la0 'T' u3",
                              "ins undo multi last @12+1 la0 't' u2", "ui selection u2"}));
    EXPECT_EQ(caret(), 13);
    send(SCI_UNDO);
    EXPECT_EQ(take(), (cNotes{"del undo last @6+6 la-3 'A\\nB\\nC\\n' u1", "ui selection u1"}));
    EXPECT_EQ(caret(), 6);
    send(SCI_UNDO);
    EXPECT_EQ(take(), (cNotes{"del undo last @3+2 la0 'xy' u0", "reached u0", "ui selection u0"}));
    EXPECT_EQ(text(), "one\ntwo\nthree\n");
    EXPECT_EQ(caret(), 3);

    send(SCI_REDO);
    EXPECT_EQ(take(), (cNotes{"ins redo last @3+2 la0 'xy' u1", "left u1", "ui selection u1"}));
    EXPECT_EQ(caret(), 5);
    send(SCI_REDO);
    EXPECT_EQ(take(), (cNotes{"ins redo last @6+6 la3 'A\\nB\\nC\\n' u2", "ui selection u2"}));
    send(SCI_REDO);
    EXPECT_EQ(take(), (cNotes{"del redo multi @12+1 la0 't' u3", "ins redo multi @12+1 la0 'T' u3",
                              "del redo multi @16+1 la0 't' u3",
                              "ins redo multi last @16+1 la0 'T' u3", "ui selection u3"}));
    EXPECT_EQ(caret(), 17);
    // Saving tells the save point; a textless step leaves it; its undo reports the mark.
    send(SCI_SETSAVEPOINT);
    send(SCI_ADDUNDOACTION, 3333, 0);
    send(SCI_UNDO);
    EXPECT_EQ(take(), (cNotes{"reached u3", "left u4", "mark 3333 undo last @0+0 la0 '' u3",
                              "reached u3"}));
    // Queries and caret messages that change nothing tell nothing.
    send(SCI_GETLENGTH);
    send(SCI_GOTOPOS, 17);
    EXPECT_EQ(take(), cNotes{});
}

// SETTEXT reports the old text's deletion and the new one's insertion; loading with undo
// collection off reports the same without leaving the save point.
TEST_F(cEditorNotificationFixture, WholeTextReplacements)
{
    load("old\n");
    sendText(SCI_ADDTEXT, 1, "!");
    record();
    sendText(SCI_SETTEXT, 0, "new\ntext");
    EXPECT_EQ(take(), (cNotes{"reached u0", "del user @0+5 la-1 '!old\\n' u0",
                              "ins user @0+8 la1 'new\\ntext' u0", "ui selection u0"}));
    send(SCI_SETUNDOCOLLECTION, 0);
    send(SCI_CLEARALL);
    sendText(SCI_APPENDTEXT, 3, "a\rb");
    send(SCI_SETUNDOCOLLECTION, 1);
    // The caret stays at 0: the messages that changed the text tell it as content.
    EXPECT_EQ(take(), (cNotes{"del user @0+8 la-1 'new\\ntext' u0", "ui content u0",
                              "ins user @0+3 la1 'a\rb' u0", "ui content u0"}));
}

// A notification handler cannot edit under the change it is told about: its edit is
// refused, and emptying the history during an undo leaves the undo whole.
TEST_F(cEditorNotificationFixture, EditsFromInsideANotificationAreRefused)
{
    load("abc");
    sendText(SCI_APPENDTEXT, 1, "1");
    send(SCI_BEGINUNDOACTION);
    sendText(SCI_APPENDTEXT, 1, "2");
    sendText(SCI_APPENDTEXT, 1, "3");
    send(SCI_ENDUNDOACTION);
    int modified = 0;
    component.setNotificationSink([&](SCNotification& n) {
        if (n.nmhdr.code != SCN_MODIFIED)
            return;
        ++modified;
        EXPECT_EQ(sendText(SCI_INSERTTEXT, 0, "no"), 0);
        EXPECT_EQ(send(SCI_UNDO), 0);
        send(SCI_EMPTYUNDOBUFFER);
        send(SCI_CLEARALL);
        // Queries answer.
        EXPECT_GT(send(SCI_GETLENGTH), 0);
    });
    send(SCI_UNDO);
    EXPECT_EQ(modified, 2);
    EXPECT_EQ(text(), "abc1");
    send(SCI_UNDO);
    EXPECT_EQ(text(), "abc");
    component.setNotificationSink(nullptr);
    send(SCI_EMPTYUNDOBUFFER);
    EXPECT_EQ(send(SCI_CANREDO), 0);
}

}  // namespace

}  // namespace editor_component_test
