// The editing component's GObject widget in a real window: one component per widget, gone
// with it; "sci-notify" with the identifier; handlers the owner connects run first; keys
// typed with xdotool (ASCII and UTF-8, Return per line-end mode, Shift+arrows, Ctrl+Z, the
// key map) and the notifications of each keystroke in order.
#include <string>
#include <vector>

#include "editor_widget_fixture.h"

namespace editor_component_widget_test
{

namespace
{

using editor_widget_fixture::cEditorWidgetFixture;

using cWidgetTest = cEditorWidgetFixture;

// The widget answers through its component and tells it with its identifier; once the
// window went first and destroyed the widget, messages answer 0 and do nothing.
TEST_F(cWidgetTest, OneComponentPerWidgetUntilDestroyed)
{
    ASSERT_TRUE(QV_IS_EDITOR_WIDGET(editor));
    EXPECT_EQ(scintilla_send_message(nullptr, SCI_GETLENGTH, 0, 0), 0);
    scintilla_set_id(QV_EDITOR_WIDGET(editor), 4711);
    notes.clear();
    sendText(SCI_SETTEXT, 0, "text\n");
    EXPECT_EQ(send(SCI_GETLENGTH), 5);
    ASSERT_FALSE(notes.empty());
    for (const auto& note : notes) {
        EXPECT_EQ(note.signalId, 4711);
        EXPECT_EQ(note.idFrom, 4711U);
        EXPECT_EQ(note.from, static_cast<void*>(editor));
    }
    // A second widget holds a component of its own.
    GtkWidget* second = makeEditor();
    gtk_box_pack_start(GTK_BOX(box), second, TRUE, TRUE, 0);
    gtk_widget_show(second);
    EXPECT_EQ(sendTo(second, SCI_GETLENGTH), 0);

    g_object_ref(editor);
    delete top;
    top = nullptr;
    EXPECT_EQ(QV_EDITOR_WIDGET(editor)->view, nullptr);
    EXPECT_EQ(send(SCI_GETLENGTH), 0);
    EXPECT_EQ(sendText(SCI_SETTEXT, 0, "more"), 0);
    EXPECT_EQ(send(SCI_GETCURRENTPOS), 0);
    g_object_unref(editor);
    ASSERT_TRUE(qvtest::drainMainLoop());
}

// A right click that a connected handler takes never reaches the widget: caret and
// selection stay. Other presses, the pointer's entering and leaving reach the handlers first
// and then the widget.
TEST_F(cWidgetTest, ConnectedHandlersRunBeforeTheWidget)
{
    load("alpha beta gamma\nsecond\n");
    send(SCI_SETSEL, 6, 10);
    struct cSeen
    {
        std::vector<std::string> events;
        long long caretAtPress = -1;
        GtkWidget* editor = nullptr;
    } seen;
    seen.editor = editor;
    const auto onPress = +[](GtkWidget*, GdkEventButton* event, gpointer data) -> gboolean {
        auto* record = static_cast<cSeen*>(data);
        record->events.push_back("press " + std::to_string(event->button));
        record->caretAtPress =
            scintilla_send_message(QV_EDITOR_WIDGET(record->editor), SCI_GETCURRENTPOS, 0, 0);
        return event->button == 3 ? TRUE : FALSE;
    };
    const auto onCrossing = +[](GtkWidget*, GdkEventCrossing* event, gpointer data) -> gboolean {
        static_cast<cSeen*>(data)->events.push_back(event->type == GDK_ENTER_NOTIFY ? "enter"
                                                                                    : "leave");
        return FALSE;
    };
    g_signal_connect(editor, "button_press_event", G_CALLBACK(onPress), &seen);
    g_signal_connect(editor, "enter_notify_event", G_CALLBACK(onCrossing), &seen);
    g_signal_connect(editor, "leave_notify_event", G_CALLBACK(onCrossing), &seen);

    ASSERT_TRUE(pointTo(xAt(1) + 1, yAt(1), 3));
    EXPECT_EQ(send(SCI_GETCURRENTPOS), 10);
    EXPECT_EQ(send(SCI_GETANCHOR), 6);
    ASSERT_TRUE(pointTo(xAt(2) + 1, yAt(2), 1));
    EXPECT_EQ(send(SCI_GETCURRENTPOS), 2);
    EXPECT_EQ(send(SCI_GETANCHOR), 2);
    EXPECT_EQ(seen.caretAtPress, 10) << "the handler ran before the caret moved";
    ASSERT_TRUE(qvtest::runXdotool({"mousemove", "1270", "1010"}));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(seen.events, (std::vector<std::string>{"enter", "press 3", "press 1", "leave"}));
}

// Typed text, ASCII and UTF-8: each keystroke inserts and tells SCN_MODIFIED, SCN_CHARADDED
// with the character and SCN_UPDATEUI, in this order.
TEST_F(cWidgetTest, TypedCharactersAndTheirNotifications)
{
    load("[]");
    send(SCI_GOTOPOS, 1);
    notes.clear();
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "a\xC3\xA9\xE2\x82\xAC"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return send(SCI_GETLENGTH) == 8; }));
    EXPECT_EQ(text(), "[a\xC3\xA9\xE2\x82\xAC]");
    EXPECT_EQ(send(SCI_GETCURRENTPOS), 7);
    EXPECT_EQ(takeNotes({SCN_MODIFIED, SCN_CHARADDED, SCN_UPDATEUI, SCN_KEY}),
              (std::vector<std::string>{"ins 'a'", "char 97", "ui", "ins '\xC3\xA9'", "char 233",
                                        "ui", "ins '\xE2\x82\xAC'", "char 8364", "ui"}));
}

// Return inserts the line end of the line-end mode; Shift+arrows extend the selection,
// typing replaces it and Ctrl+Z takes the whole typing back.
TEST_F(cWidgetTest, ReturnShiftArrowsAndUndo)
{
    struct cEolCase
    {
        int mode;
        std::string eol;
    };
    for (const cEolCase& c :
         {cEolCase{SC_EOL_CRLF, "\r\n"}, cEolCase{SC_EOL_CR, "\r"}, cEolCase{SC_EOL_LF, "\n"}}) {
        load("ab");
        send(SCI_SETEOLMODE, static_cast<uptr_t>(c.mode));
        send(SCI_GOTOPOS, 1);
        ASSERT_TRUE(xdotool({"key", "Return"}));
        EXPECT_EQ(text(), "a" + c.eol + "b") << c.mode;
        EXPECT_EQ(send(SCI_GETCURRENTPOS), static_cast<sptr_t>(1 + c.eol.size()));
    }

    load("hello world\nsecond line\n");
    ASSERT_TRUE(xdotool({"key", "shift+Right", "shift+Right"}));
    EXPECT_EQ(send(SCI_GETANCHOR), 0);
    EXPECT_EQ(send(SCI_GETCURRENTPOS), 2);
    ASSERT_TRUE(xdotool({"key", "shift+ctrl+Right"}));
    EXPECT_EQ(send(SCI_GETCURRENTPOS), 6);
    ASSERT_TRUE(xdotool({"key", "shift+Down"}));
    EXPECT_EQ(send(SCI_GETCURRENTPOS), 18) << "the same x on the next line";
    ASSERT_TRUE(xdotool({"type", "X"}));
    EXPECT_EQ(text(), "X line\n");
    ASSERT_TRUE(xdotool({"key", "ctrl+z"}));
    EXPECT_EQ(text(), "hello world\nsecond line\n");
    ASSERT_TRUE(xdotool({"key", "ctrl+y"}));
    EXPECT_EQ(text(), "X line\n");
}

// The key map: an unbound Control key tells SCN_KEY and inserts nothing; keys can be
// cleared, bound to other commands or to nothing; without any binding an arrow is told too.
TEST_F(cWidgetTest, KeyMapAndUnboundKeys)
{
    load("abc");
    send(SCI_GOTOPOS, 1);
    ASSERT_TRUE(xdotool({"key", "ctrl+e"}));
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(takeNotes({SCN_MODIFIED, SCN_CHARADDED, SCN_KEY}),
              std::vector<std::string>{"key 69 mod 2"});

    // The buffer's own handling of Ctrl+Z: the component no longer undoes on it.
    sendText(SCI_REPLACESEL, 0, "x");
    send(SCI_CLEARCMDKEY, 'Z' | (SCMOD_CTRL << 16));
    notes.clear();
    ASSERT_TRUE(xdotool({"key", "ctrl+z"}));
    EXPECT_EQ(text(), "axbc");
    EXPECT_EQ(takeNotes({SCN_MODIFIED, SCN_KEY}), std::vector<std::string>{"key 90 mod 2"});

    send(SCI_ASSIGNCMDKEY, 'E' | (SCMOD_CTRL << 16), SCI_SELECTALL);
    send(SCI_ASSIGNCMDKEY, 'R' | (SCMOD_CTRL << 16), SCI_NULL);
    ASSERT_TRUE(xdotool({"key", "ctrl+e", "ctrl+r"}));
    EXPECT_EQ(send(SCI_GETSELECTIONSTART), 0);
    EXPECT_EQ(send(SCI_GETSELECTIONEND), 4);
    EXPECT_EQ(takeNotes({SCN_KEY}), std::vector<std::string>{}) << "bound keys tell nothing";

    send(SCI_CLEARALLCMDKEYS);
    send(SCI_GOTOPOS, 1);
    ASSERT_TRUE(xdotool({"key", "Right"}));
    EXPECT_EQ(send(SCI_GETCURRENTPOS), 1);
    EXPECT_EQ(takeNotes({SCN_KEY}),
              std::vector<std::string>{"key " + std::to_string(SCK_RIGHT) + " mod 0"});
}

// A read-only text refuses typing, Return and deleting, and tells no change.
TEST_F(cWidgetTest, ReadOnlyRefusesKeys)
{
    load("fixed");
    send(SCI_SETREADONLY, 1);
    send(SCI_GOTOPOS, 2);
    ASSERT_TRUE(xdotool({"key", "Return", "BackSpace", "Delete", "ctrl+v", "type", "xy"}));
    EXPECT_EQ(text(), "fixed");
    EXPECT_EQ(takeNotes({SCN_MODIFIED, SCN_CHARADDED}), std::vector<std::string>{});
}

}  // namespace

}  // namespace editor_component_widget_test
