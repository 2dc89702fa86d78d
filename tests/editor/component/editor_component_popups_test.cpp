// The completion list and call tips of the editing component without a display: what opens
// them, the keyboard commands that move in the list, complete or close it, typing and
// deleting in the typed word, and the commands that keep or close a call tip.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor_message_fixture.h"

namespace editor_component_popups_test
{

namespace
{

class cPopupsFixture : public editor_message_fixture::cEditorMessageFixture
{
protected:
    void load(const std::string& bytes, long long caret)
    {
        cEditorMessageFixture::load(bytes);
        send(SCI_GOTOPOS, static_cast<uptr_t>(caret));
    }
    sptr_t selected() { return send(SCI_AUTOCGETCURRENT); }
};

// AUTOCSHOW opens the list at the caret with the word typed so far selected; the arrows,
// pages, Home and End move in it; Return or Tab replaces the typed part with the word in
// one undo step; Escape closes it; an empty list or a typed part no word starts with does
// not open it.
TEST_F(cPopupsFixture, ListOpensMovesAndCompletes)
{
    const std::string words = "alpha beta betamax gamma delta epsilon zeta";
    struct cListCase
    {
        const char* name;
        const char* typed;  // before the caret
        std::vector<unsigned int> commands;
        sptr_t selected;  // after the commands, -1: closed
        const char* result;
    };
    const std::vector<cListCase> cases = {
        {"nothing typed", "x ", {}, 0, "x "},
        {"down once, return", "x ", {SCI_LINEDOWN, SCI_NEWLINE}, -1, "x beta"},
        {"typed part selects", "x be", {}, 1, "x be"},
        {"typed part, tab", "x bet", {SCI_LINEDOWN, SCI_TAB}, -1, "x betamax"},
        {"up at the top stays", "x ", {SCI_LINEUP}, 0, "x "},
        {"page down, end, home", "x ", {SCI_PAGEDOWN}, 5, "x "},
        {"end", "x ", {SCI_LINEEND}, 6, "x "},
        {"end then home", "x ", {SCI_LINEEND, SCI_VCHOME}, 0, "x "},
        {"escape", "x ", {SCI_CANCEL}, -1, "x "},
        {"another command closes it", "x ", {SCI_CHARLEFT}, -1, "x "},
        {"no word starts so", "x q", {}, -1, "x q"},
    };
    for (const cListCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string typed = c.typed;
        const size_t wordStart = typed.find(' ') + 1;
        load(typed, static_cast<long long>(typed.size()));
        sendText(SCI_AUTOCSHOW, typed.size() - wordStart, words);
        for (unsigned int command : c.commands)
            send(command);
        EXPECT_EQ(send(SCI_AUTOCACTIVE), c.selected >= 0 ? 1 : 0);
        EXPECT_EQ(selected(), c.selected);
        EXPECT_EQ(text(), c.result);
        if (c.selected >= 0) {
            EXPECT_EQ(send(SCI_AUTOCPOSSTART), static_cast<sptr_t>(typed.size()));
            send(SCI_AUTOCCANCEL);
            EXPECT_EQ(send(SCI_AUTOCACTIVE), 0);
        }
    }
    // A completion is one undo step, with the caret after the word.
    load("x ga", 4);
    sendText(SCI_AUTOCSHOW, 2, words);
    send(SCI_NEWLINE);
    EXPECT_EQ(text(), "x gamma");
    EXPECT_EQ(send(SCI_GETCURRENTPOS), 7);
    send(SCI_UNDO);
    EXPECT_EQ(text(), "x ga");
    sendText(SCI_AUTOCSHOW, 0, "   ");
    EXPECT_EQ(send(SCI_AUTOCACTIVE), 0) << "no words";
}

// Typing follows the word in the list and closes it when no word starts so; deleting back
// follows it until the place where the list opened.
TEST_F(cPopupsFixture, TypingAndDeletingInTheTypedWord)
{
    load("x ", 2);
    sendText(SCI_AUTOCSHOW, 0, "alpha beta betamax bison");
    ASSERT_EQ(selected(), 0);
    component.typeText("b", 1);
    EXPECT_EQ(selected(), 1);
    component.typeText("i", 1);
    EXPECT_EQ(selected(), 3);
    send(SCI_DELETEBACK);
    EXPECT_EQ(selected(), 1) << "back to 'b'";
    component.typeText("e", 1);
    component.typeText("tam", 3);
    EXPECT_EQ(selected(), 2);
    component.typeText("q", 1);
    EXPECT_EQ(send(SCI_AUTOCACTIVE), 0) << "no word starts with 'betamq'";

    // Deleting back to the place where the list opened closes it.
    load("x b", 3);
    sendText(SCI_AUTOCSHOW, 1, "alpha beta");
    component.typeText("et", 2);
    send(SCI_DELETEBACK);
    EXPECT_EQ(send(SCI_AUTOCACTIVE), 1);
    EXPECT_EQ(selected(), 1);
    send(SCI_DELETEBACK);
    EXPECT_EQ(send(SCI_AUTOCACTIVE), 0);
    EXPECT_EQ(text(), "x b");
}

// A call tip: shown at a position, kept by moving sideways and typing, closed by other
// commands, by deleting back to where it opened and by a completion list; it closes the list.
TEST_F(cPopupsFixture, CallTipsOpenAndClose)
{
    struct cTipCase
    {
        const char* name;
        std::vector<unsigned int> commands;
        bool active;
    };
    const std::vector<cTipCase> cases = {
        {"left and right keep it", {SCI_CHARLEFT, SCI_CHARRIGHT, SCI_CHARRIGHTEXTEND}, true},
        {"one delete back keeps it", {SCI_DELETEBACK}, true},
        {"deleting back to its start closes it", {SCI_DELETEBACK, SCI_DELETEBACK}, false},
        {"down closes it", {SCI_LINEDOWN}, false},
        {"escape closes it", {SCI_CANCEL}, false},
        {"a message that is no command keeps it", {SCI_GETLENGTH}, true},
    };
    for (const cTipCase& c : cases) {
        SCOPED_TRACE(c.name);
        load("call(\nnext\n", 5);
        sendText(SCI_CALLTIPSHOW, 4, "call(int first, int second)");
        component.typeText("ab", 2);
        ASSERT_EQ(send(SCI_CALLTIPACTIVE), 1);
        EXPECT_EQ(send(SCI_CALLTIPPOSSTART), 5);
        for (unsigned int command : c.commands)
            send(command);
        EXPECT_EQ(send(SCI_CALLTIPACTIVE), c.active ? 1 : 0);
        EXPECT_EQ(component.callTip().text, c.active ? "call(int first, int second)" : "");
    }
    load("call(\n", 5);
    sendText(SCI_CALLTIPSHOW, 4, "call(x)");
    sendText(SCI_AUTOCSHOW, 0, "one two");
    EXPECT_EQ(send(SCI_CALLTIPACTIVE), 0);
    EXPECT_EQ(send(SCI_AUTOCACTIVE), 1);
    sendText(SCI_CALLTIPSHOW, 4, "call(x)");
    EXPECT_EQ(send(SCI_AUTOCACTIVE), 0);
    EXPECT_EQ(component.callTip().position, 4);
    send(SCI_CALLTIPCANCEL);
    EXPECT_EQ(send(SCI_CALLTIPACTIVE), 0);
}

}  // namespace

}  // namespace editor_component_popups_test
