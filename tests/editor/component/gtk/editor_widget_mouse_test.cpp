// The editing component's widget and the pointer, the clipboards and drops, driven from
// outside with xdotool: clicks, Shift+click, a drag and a double click select exactly the
// expected bytes; text goes through CLIPBOARD and PRIMARY to a second widget; a file list
// dragged from a drag source arrives as SCN_URIDROPPED, with the drop position asked during
// the drag.
#include <string>
#include <vector>

#include "editor_widget_fixture.h"

namespace editor_widget_mouse_test
{

namespace
{

using editor_widget_fixture::cEditorWidgetFixture;

class cMouseTest : public cEditorWidgetFixture
{
protected:
    cMouseTest() { windowWidth = 600; }
    // The selection as anchor..caret.
    std::string selection()
    {
        return std::to_string(send(SCI_GETANCHOR)) + ".." + std::to_string(send(SCI_GETCURRENTPOS));
    }
};

TEST_F(cMouseTest, ClicksDragAndDoubleClickSelectExactly)
{
    load("alpha beta gamma\nsecond line here\n");
    const long long second = send(SCI_POSITIONFROMLINE, 1);
    // Each press far enough from the one before (more than the double-click distance) not to
    // count as a double click.
    ASSERT_TRUE(pointTo(xAt(6) + 1, yAt(6), 1));
    EXPECT_EQ(selection(), "6..6");
    ASSERT_TRUE(pointTo(xAt(10) + 1, yAt(10)));
    ASSERT_TRUE(qvtest::runXdotool({"keydown", "shift", "click", "1", "keyup", "shift"}));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(selection(), "6..10");
    // A drag from the start to the second line's seventh byte.
    ASSERT_TRUE(pointTo(xAt(0) + 1, yAt(0)));
    ASSERT_TRUE(qvtest::runXdotool({"mousedown", "1"}));
    ASSERT_TRUE(qvtest::drainMainLoop());
    ASSERT_TRUE(pointTo(xAt(second + 3) + 1, yAt(second)));
    ASSERT_TRUE(pointTo(xAt(second + 7) + 1, yAt(second)));
    ASSERT_TRUE(qvtest::runXdotool({"mouseup", "1"}));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(selection(), "0.." + std::to_string(second + 7));
    // A double click on "gamma" selects the word.
    ASSERT_TRUE(pointTo(xAt(13) + 1, yAt(13)));
    ASSERT_TRUE(qvtest::runXdotool({"click", "--repeat", "2", "--delay", "50", "1"}));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(selection(), "11..16");
}

// Ctrl+C in one widget and Ctrl+V in another bring the bytes over (a byte that is no UTF-8
// as its Latin-1 character); a selection offered as PRIMARY is pasted with the middle button
// where it is clicked.
TEST_F(cMouseTest, ClipboardsToASecondWidget)
{
    GtkWidget* second = makeEditor();
    gtk_box_pack_start(GTK_BOX(box), second, TRUE, TRUE, 0);
    gtk_widget_show(second);
    ASSERT_TRUE(qvtest::drainMainLoop());
    load("copy me\xC3\xA9 and \xE9 too");
    loadInto(second, "[]");
    send(SCI_SETSEL, 0, 15);
    gtk_widget_grab_focus(editor);
    ASSERT_TRUE(xdotool({"key", "ctrl+c"}));
    gtk_widget_grab_focus(second);
    sendTo(second, SCI_GOTOPOS, 1);
    ASSERT_TRUE(xdotool({"key", "ctrl+v"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return sendTo(second, SCI_GETLENGTH) > 2; }));
    EXPECT_EQ(textOf(second), "[copy me\xC3\xA9 and \xC3\xA9]");
    EXPECT_EQ(sendTo(second, SCI_CANPASTE), 1);

    // PRIMARY: the selection "and" of the first widget, clicked into the second at its end.
    send(SCI_SETSEL, 10, 13);
    ASSERT_TRUE(qvtest::drainMainLoop());
    loadInto(second, "ab");
    GdkWindow* secondWindow = gtk_widget_get_window(viewOf(second).textArea());
    const int x = static_cast<int>(sendTo(second, SCI_POINTXFROMPOSITION, 0, 2)) + 2;
    ASSERT_TRUE(
        qvtest::runXdotool({"mousemove", "--window", qvtest::xWindowId(secondWindow),
                            std::to_string(x), std::to_string(rowHeight() / 2), "click", "2"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return sendTo(second, SCI_GETLENGTH) > 2; }));
    EXPECT_EQ(textOf(second), "aband");
    EXPECT_EQ(text(), "copy me\xC3\xA9 and \xE9 too") << "the source unchanged";
}

// A file list dragged from a drag source: the drop position is asked during the drag, the
// list arrives as SCN_URIDROPPED, the text stays. The widget starts no drags of its own.
TEST_F(cMouseTest, DroppedFileListArrivesAsUriDropped)
{
    load("drop here\nsecond\n");
    static const GtkTargetEntry uriTarget[] = {{const_cast<gchar*>("text/uri-list"), 0, 0}};
    GtkWidget* source = gtk_event_box_new();
    gtk_widget_set_size_request(source, 120, 120);
    gtk_box_pack_start(GTK_BOX(box), source, FALSE, FALSE, 0);
    gtk_drag_source_set(source, GDK_BUTTON1_MASK, uriTarget, 1, GDK_ACTION_COPY);
    const auto giveList =
        +[](GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer) {
            const std::string list = "file:///tmp/a.net\r\nfile:///tmp/b%20c.net\r\n";
            gtk_selection_data_set(data, gdk_atom_intern("text/uri-list", FALSE), 8,
                                   reinterpret_cast<const guchar*>(list.data()),
                                   static_cast<gint>(list.size()));
        };
    g_signal_connect(source, "drag-data-get", G_CALLBACK(giveList), nullptr);
    gtk_widget_show(source);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(send(SCI_QV_GETCURRENTDRAGPOSITION), -1);

    const std::string sourceWindow = qvtest::xWindowId(gtk_widget_get_window(source));
    ASSERT_TRUE(
        qvtest::runXdotool({"mousemove", "--window", sourceWindow, "60", "60", "mousedown", "1"}));
    ASSERT_TRUE(qvtest::drainMainLoop());
    for (int step = 70; step <= 110; step += 20) {
        ASSERT_TRUE(qvtest::runXdotool(
            {"mousemove", "--window", sourceWindow, std::to_string(step), "62"}));
        ASSERT_TRUE(qvtest::drainMainLoop());
    }
    // Over the second line's fourth byte.
    const long long target = send(SCI_POSITIONFROMLINE, 1) + 3;
    const std::string textWindowId = qvtest::xWindowId(textWindow());
    for (int dx : {6, 1}) {
        ASSERT_TRUE(
            qvtest::runXdotool({"mousemove", "--window", textWindowId,
                                std::to_string(xAt(target) + dx), std::to_string(yAt(target))}));
        ASSERT_TRUE(qvtest::drainMainLoop());
    }
    ASSERT_TRUE(
        qvtest::runMainLoopUntil([&] { return send(SCI_QV_GETCURRENTDRAGPOSITION) == target; }));
    EXPECT_EQ(send(SCI_QV_GETISINDRAGDROP), 0);
    notes.clear();
    ASSERT_TRUE(qvtest::runXdotool({"mouseup", "1"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        for (const auto& note : notes) {
            if (note.code == SCN_URIDROPPED)
                return true;
        }
        return false;
    }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    std::vector<std::string> dropped;
    for (const auto& note : notes) {
        if (note.code == SCN_URIDROPPED)
            dropped.push_back(note.text);
    }
    EXPECT_EQ(dropped, std::vector<std::string>{"file:///tmp/a.net\r\nfile:///tmp/b%20c.net\r\n"});
    EXPECT_EQ(text(), "drop here\nsecond\n");
    EXPECT_EQ(send(SCI_QV_GETCURRENTDRAGPOSITION), -1);
}

}  // namespace

}  // namespace editor_widget_mouse_test
