// The editing component's widget and its view: a document of 10^6 lines (Ctrl+End shows the
// last line, Page Down pages), the caret policy, sideways scrolling after the caret, zoom by
// Ctrl+wheel with SCN_ZOOM, container styling asked for before painting, and the focus.
#include <string>
#include <vector>

#include "editor_widget_fixture.h"

namespace editor_widget_view_test
{

namespace
{

using editor_widget_fixture::cEditorWidgetFixture;

using cViewTest = cEditorWidgetFixture;

TEST_F(cViewTest, MillionLinesEndAndPages)
{
    std::string lines;
    for (int i = 0; i < 1000000; ++i)
        lines += "line " + std::to_string(i) + "\n";
    load(lines);
    const sptr_t count = send(SCI_GETLINECOUNT);
    ASSERT_EQ(count, 1000001);
    const sptr_t page = send(SCI_LINESONSCREEN);
    ASSERT_GT(page, 3);
    ASSERT_TRUE(xdotool({"key", "ctrl+End"}));
    EXPECT_EQ(send(SCI_GETCURRENTPOS), send(SCI_GETLENGTH));
    EXPECT_EQ(send(SCI_GETFIRSTVISIBLELINE), count - page) << "the last line at the bottom";
    ASSERT_TRUE(xdotool({"key", "ctrl+Home"}));
    EXPECT_EQ(send(SCI_GETFIRSTVISIBLELINE), 0);
    send(SCI_GOTOPOS, 2);
    // Page Down moves view and caret by a page less one line; the caret keeps its column.
    ASSERT_TRUE(xdotool({"key", "Next"}));
    EXPECT_EQ(send(SCI_GETFIRSTVISIBLELINE), page - 1);
    EXPECT_EQ(send(SCI_GETCURRENTPOS), send(SCI_POSITIONFROMLINE, page - 1) + 2);
    ASSERT_TRUE(xdotool({"key", "Next", "Next", "Prior"}));
    EXPECT_EQ(send(SCI_GETFIRSTVISIBLELINE), 2 * (page - 1));
    // The last line is painted: its number's text at the bottom after Ctrl+End.
    ASSERT_TRUE(xdotool({"key", "ctrl+End", "BackSpace"}));
    EXPECT_EQ(send(SCI_GETLINECOUNT), count - 1);
    EXPECT_EQ(send(SCI_GETFIRSTVISIBLELINE), count - 1 - page);
}

// The buffer's caret policy (slop 1, strict, even) keeps the caret a line off the top and
// bottom edges; SCROLLCARET and GOTOPOS follow it too; LINESCROLL scrolls lines and columns.
TEST_F(cViewTest, CaretPolicyAndLineScroll)
{
    std::string lines;
    for (int i = 0; i < 100; ++i)
        lines += "line " + std::to_string(i) + "\n";
    load(lines);
    send(SCI_SETYCARETPOLICY, CARET_SLOP | CARET_STRICT | CARET_EVEN, 1);
    const sptr_t page = send(SCI_LINESONSCREEN);
    send(SCI_GOTOLINE, static_cast<uptr_t>(page - 3));
    ASSERT_TRUE(xdotool({"key", "Down"}));
    EXPECT_EQ(send(SCI_GETFIRSTVISIBLELINE), 0) << "the last row but one is still allowed";
    ASSERT_TRUE(xdotool({"key", "Down"}));
    EXPECT_EQ(send(SCI_GETFIRSTVISIBLELINE), 1);
    send(SCI_GOTOLINE, 50);
    EXPECT_EQ(send(SCI_GETFIRSTVISIBLELINE), 50 - page + 2);
    send(SCI_LINESCROLL, 0, -10);
    EXPECT_EQ(send(SCI_GETFIRSTVISIBLELINE), 50 - page - 8);
    send(SCI_SCROLLCARET);
    EXPECT_EQ(send(SCI_GETFIRSTVISIBLELINE), 50 - page + 2);
    send(SCI_SETFIRSTVISIBLELINE, 10);
    EXPECT_EQ(send(SCI_GETFIRSTVISIBLELINE), 10);
    send(SCI_SETFIRSTVISIBLELINE, 1000);
    EXPECT_EQ(send(SCI_GETFIRSTVISIBLELINE), 101 - page) << "no further than the end";
    send(SCI_LINESCROLL, 3, 0);
    EXPECT_EQ(send(SCI_GETXOFFSET),
              3 * send(SCI_TEXTWIDTH, STYLE_DEFAULT, reinterpret_cast<sptr_t>("x")));
}

// ENSUREVISIBLE opens the contracted folds around a hidden line, and with the visible
// policy scrolls it into view.
TEST_F(cViewTest, EnsureVisibleOpensFoldsAndScrolls)
{
    std::string lines;
    for (int i = 0; i < 100; ++i)
        lines += "line " + std::to_string(i) + "\n";
    load(lines);
    using namespace qv3::editorDocument;
    auto& document = view().document();
    document.setFoldLevel(10, fold_level_base | fold_level_header_flag);
    document.setFoldLevel(11, (fold_level_base + 1) | fold_level_header_flag);
    for (int line = 12; line < 60; ++line)
        document.setFoldLevel(line, fold_level_base + 2);
    view().toggleFold(11);
    view().toggleFold(10);
    ASSERT_FALSE(view().visibleLines().isVisible(40));
    send(SCI_SETVISIBLEPOLICY, VISIBLE_SLOP | VISIBLE_STRICT, 1);
    send(SCI_ENSUREVISIBLEENFORCEPOLICY, 40);
    EXPECT_TRUE(view().visibleLines().isVisible(40));
    EXPECT_TRUE(view().foldExpanded(10));
    EXPECT_TRUE(view().foldExpanded(11));
    const sptr_t display = send(SCI_VISIBLEFROMDOCLINE, 40);
    EXPECT_EQ(display, 40);
    EXPECT_EQ(send(SCI_GETFIRSTVISIBLELINE), 40 - send(SCI_LINESONSCREEN) + 2);
    EXPECT_EQ(send(SCI_DOCLINEFROMVISIBLE, static_cast<uptr_t>(display)), 40);
}

// A line wider than the window: End scrolls sideways to show the caret, Home back; the
// scroll width grows with tracking; the horizontal scroll bar follows.
TEST_F(cViewTest, SidewaysScrollFollowsTheCaret)
{
    load(std::string(300, 'w') + "\nshort\n");
    send(SCI_SETSCROLLWIDTH, 100);
    send(SCI_SETSCROLLWIDTHTRACKING, 1);
    ASSERT_TRUE(qvtest::drainMainLoop());
    ASSERT_TRUE(xdotool({"key", "End"}));
    const sptr_t offset = send(SCI_GETXOFFSET);
    EXPECT_GT(offset, 0);
    const int caretX = xAt(300);
    GtkAllocation allocation;
    gtk_widget_get_allocation(view().textArea(), &allocation);
    EXPECT_GE(caretX, view().textLeft());
    EXPECT_LT(caretX, allocation.width);
    EXPECT_GE(send(SCI_GETSCROLLWIDTH),
              300 * send(SCI_TEXTWIDTH, STYLE_DEFAULT, reinterpret_cast<sptr_t>("w")));
    ASSERT_TRUE(xdotool({"key", "Home"}));
    EXPECT_EQ(send(SCI_GETXOFFSET), 0);
}

// Ctrl+wheel zooms (SCN_ZOOM, taller lines); SETZOOM tells a change only.
TEST_F(cViewTest, ZoomByCtrlWheel)
{
    load("zoomed text\n");
    const sptr_t height = send(SCI_TEXTHEIGHT, 0);
    ASSERT_TRUE(pointTo(xAt(2), yAt(2)));
    ASSERT_TRUE(
        qvtest::runXdotool({"keydown", "ctrl", "click", "4", "click", "4", "keyup", "ctrl"}));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(send(SCI_GETZOOM), 2);
    EXPECT_GT(send(SCI_TEXTHEIGHT, 0), height);
    EXPECT_EQ(takeNotes({SCN_ZOOM}), (std::vector<std::string>{"code 2018", "code 2018"}));
    send(SCI_SETZOOM, 0);
    send(SCI_SETZOOM, 0);
    EXPECT_EQ(takeNotes({SCN_ZOOM}), std::vector<std::string>{"code 2018"});
    EXPECT_EQ(send(SCI_TEXTHEIGHT, 0), height);
    // The wheel without Control scrolls.
    std::string lines;
    for (int i = 0; i < 100; ++i)
        lines += "line\n";
    load(lines);
    ASSERT_TRUE(pointTo(xAt(1), yAt(1), 5));
    EXPECT_EQ(send(SCI_GETFIRSTVISIBLELINE), 3);
}

// With the container lexer, painting asks SCN_STYLENEEDED for the lines on the screen
// first; the handler's styles are drawn in that same picture.
TEST_F(cViewTest, StylesNeededBeforePainting)
{
    std::string lines;
    for (int i = 0; i < 200; ++i)
        lines += "#### " + std::to_string(i) + "\n";
    send(SCI_STYLESETBACK, 7, 0x00C000);
    const auto styleAll = +[](GtkWidget* widget, gint, SCNotification* n, gpointer) {
        if (n->nmhdr.code != SCN_STYLENEEDED)
            return;
        QvEditorWidget* editor = QV_EDITOR_WIDGET(widget);
        const sptr_t from = scintilla_send_message(editor, SCI_GETENDSTYLED, 0, 0);
        scintilla_send_message(editor, SCI_STARTSTYLING, static_cast<uptr_t>(from), 0xFF);
        scintilla_send_message(editor, SCI_SETSTYLING, static_cast<uptr_t>(n->position - from), 7);
    };
    g_signal_connect(editor, "sci-notify", G_CALLBACK(styleAll), nullptr);
    load(lines);
    ASSERT_TRUE(qvtest::drainMainLoop());
    std::vector<long long> asked;
    for (const auto& note : notes) {
        if (note.code == SCN_STYLENEEDED)
            asked.push_back(note.position);
    }
    const sptr_t page = send(SCI_LINESONSCREEN);
    // The last line shown (also the one partly shown) is styled, nothing beyond.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), send(SCI_POSITIONFROMLINE, static_cast<uptr_t>(page + 1)));
    EXPECT_EQ(send(SCI_GETENDSTYLED), asked.back());
    const qvtest::cScreenShot shot(textWindow());
    EXPECT_EQ(shot.pixel(xAt(4) + 2, static_cast<int>(page - 1) * rowHeight() + 1), 0x00C000u);
    // COLOURISE to the end asks for the rest.
    send(SCI_COLOURISE, 0, -1);
    EXPECT_EQ(send(SCI_GETENDSTYLED), send(SCI_GETLENGTH));
}

// Focus in and out are told.
TEST_F(cViewTest, FocusNotifications)
{
    GtkWidget* other = gtk_entry_new();
    gtk_box_pack_start(GTK_BOX(box), other, FALSE, FALSE, 0);
    gtk_widget_show(other);
    ASSERT_TRUE(qvtest::drainMainLoop());
    notes.clear();
    gtk_widget_grab_focus(other);
    ASSERT_TRUE(qvtest::drainMainLoop());
    send(SCI_GRABFOCUS);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(send(SCI_GETFOCUS), 1);
    EXPECT_EQ(takeNotes({SCN_FOCUSIN, SCN_FOCUSOUT}),
              (std::vector<std::string>{"code 2029", "code 2028"}));
}

}  // namespace

}  // namespace editor_widget_view_test
