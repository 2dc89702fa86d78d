// The editing component's margins, folds, braces and popups in a real window, read back from
// pictures: marker colours in the change-bar margin, fold symbols and the line under a
// contracted fold, a click in the fold margin told by SCN_MARGINCLICK to a handler that
// folds, braces in styles 34 and 35, the completion list driven by keys, a call tip in
// style 38.
#include <string>

#include "editor_widget_fixture.h"

namespace editor_widget_margins_test
{

namespace
{

using editor_widget_fixture::cEditorWidgetFixture;
using editor_widget_fixture::isRedInk;

constexpr unsigned marginsWhite = 0xFFFFFF;
constexpr unsigned marginsBlack = 0x000000;
constexpr unsigned marginsNumberGround = 0xC0C0C0;
constexpr unsigned marginsFoldGround = 0xF0F0F0;

class cMarginsTest : public cEditorWidgetFixture
{
protected:
    void SetUp() override
    {
        cEditorWidgetFixture::SetUp();
        if (HasFatalFailure())
            return;
        // As the editor's buffer sets them up: numbers, change bars, fold symbols.
        send(SCI_STYLESETBACK, STYLE_LINENUMBER, static_cast<sptr_t>(marginsNumberGround));
        send(SCI_SETMARGINWIDTHN, 0, 30);
        send(SCI_SETMARGINTYPEN, 1, SC_MARGIN_SYMBOL);
        send(SCI_SETMARGINMASKN, 1, 0);
        send(SCI_SETMARGINWIDTHN, 1, 10);
        send(SCI_SETMARGINMASKN, 1, send(SCI_GETMARGINMASKN, 1) | (1 << 23) | (1 << 24));
        send(SCI_SETMARGINTYPEN, 2, SC_MARGIN_SYMBOL);
        send(SCI_SETMARGINMASKN, 2, static_cast<sptr_t>(SC_MASK_FOLDERS));
        send(SCI_SETMARGINWIDTHN, 2, 16);
        send(SCI_SETMARGINSENSITIVEN, 2, 1);
        for (int marker : {23, 24})
            send(SCI_MARKERDEFINE, static_cast<uptr_t>(marker), SC_MARK_FULLRECT);
        send(SCI_MARKERSETBACK, 23, 0x0000FF);
        send(SCI_MARKERSETBACK, 24, 0x008000);
    }
    // Lines 0 head{ 1 2 } 3 4 5.
    void loadFold()
    {
        load("head\nbody 1\nbody 2\nafter\nlast\n");
        send(SCI_SETFOLDLEVEL, 0, SC_FOLDLEVELBASE | SC_FOLDLEVELHEADERFLAG);
        send(SCI_SETFOLDLEVEL, 1, SC_FOLDLEVELBASE + 1);
        send(SCI_SETFOLDLEVEL, 2, SC_FOLDLEVELBASE + 1);
    }
    int foldCentreX() { return 30 + 10 + 8; }
    int rowMiddle(int row) { return row * rowHeight() + rowHeight() / 2; }
    // Black pixels across the fold margin at y: a box's two edges, and its plus's stroke.
    static int blackAcrossFoldMargin(const qvtest::cScreenShot& shot, int y)
    {
        int count = 0;
        for (int x = 30 + 10; x < 30 + 10 + 16; ++x)
            count += (shot.pixel(x, y) & 0xFFFFFF) == marginsBlack ? 1 : 0;
        return count;
    }
};

// Markers 23 and 24 as full rectangles in margin 1 (24 over 23 on a line with both), a marker
// outside the margin's mask not drawn; the margins' grounds; widths and masks as set.
TEST_F(cMarginsTest, MarkerColoursInMarginOne)
{
    load("a\nb\nc\nd\ne\n");
    send(SCI_MARKERADD, 0, 23);
    send(SCI_MARKERADD, 1, 24);
    send(SCI_MARKERADD, 3, 23);
    send(SCI_MARKERADD, 3, 24);
    send(SCI_MARKERADD, 4, 5);
    EXPECT_EQ(send(SCI_GETMARGINWIDTHN, 1), 10);
    EXPECT_EQ(send(SCI_GETMARGINMASKN, 1), (1 << 23) | (1 << 24));
    EXPECT_EQ(send(SCI_GETMARGINMASKN, 2),
              static_cast<sptr_t>(static_cast<int32_t>(SC_MASK_FOLDERS)));
    EXPECT_EQ(send(SCI_GETMARGINTYPEN, 0), SC_MARGIN_NUMBER);
    EXPECT_EQ(send(SCI_MARKERSYMBOLDEFINED, 23), SC_MARK_FULLRECT);
    EXPECT_EQ(xAt(0), 30 + 10 + 16);
    ASSERT_TRUE(qvtest::drainMainLoop());

    const qvtest::cScreenShot shot(textWindow());
    const unsigned expected[] = {0x0000FF, 0x008000, marginsNumberGround, 0x008000,
                                 marginsNumberGround};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(shot.pixel(30 + 5, rowMiddle(row)), expected[row]) << row;
        EXPECT_EQ(shot.pixel(30 + 1, rowMiddle(row) - 3), expected[row]) << row;
    }
    EXPECT_EQ(shot.pixel(2, rowMiddle(2)), marginsNumberGround);
    EXPECT_EQ(shot.pixel(foldCentreX(), rowMiddle(2)), marginsFoldGround);
    // A margin of width 0 is not there.
    send(SCI_SETMARGINWIDTHN, 1, 0);
    EXPECT_EQ(xAt(0), 30 + 16);
}

// The fold symbols from the levels: an open box with its line down, the line of the body, the
// corner at the fold's end; contracted, a box with a plus and, with fold flag 16, a line under
// the head across the text.
TEST_F(cMarginsTest, FoldSymbolsAndTheLineUnderAContractedFold)
{
    loadFold();
    ASSERT_TRUE(qvtest::drainMainLoop());
    const int x = foldCentreX();
    const int bottom = rowHeight() - 1;
    {
        const qvtest::cScreenShot shot(textWindow());
        // Line 0: a box with a minus (white above the stroke), its line to the row's end.
        EXPECT_EQ(shot.pixel(x, rowMiddle(0)), marginsBlack);
        EXPECT_EQ(shot.pixel(x, rowMiddle(0) - 2), marginsWhite);
        EXPECT_EQ(blackAcrossFoldMargin(shot, rowMiddle(0) - 2), 2) << "the box's edges";
        EXPECT_EQ(shot.pixel(x, bottom), marginsBlack);
        // Line 1: the body line only.
        EXPECT_EQ(shot.pixel(x, rowMiddle(1)), marginsBlack);
        EXPECT_EQ(shot.pixel(x - 3, rowMiddle(1)), marginsFoldGround);
        // Line 2: the corner, nothing below it.
        EXPECT_EQ(shot.pixel(x, 2 * rowHeight() + 1), marginsBlack);
        EXPECT_EQ(shot.pixel(x + 5, rowMiddle(2)), marginsBlack);
        EXPECT_EQ(shot.pixel(x, 3 * rowHeight() - 1), marginsFoldGround);
        // Line 3: no symbol.
        EXPECT_EQ(shot.pixel(x, rowMiddle(3)), marginsFoldGround);
    }
    send(SCI_TOGGLEFOLD, 0);
    ASSERT_TRUE(qvtest::drainMainLoop());
    const int textX = xAt(0) + 40;
    {
        const qvtest::cScreenShot shot(textWindow());
        EXPECT_EQ(shot.pixel(x, rowMiddle(0) - 2), marginsBlack) << "the plus";
        EXPECT_EQ(blackAcrossFoldMargin(shot, rowMiddle(0) - 2), 3);
        EXPECT_EQ(shot.pixel(x, bottom), marginsFoldGround) << "no line below a closed box";
        EXPECT_EQ(shot.pixel(x, rowMiddle(1)), marginsFoldGround) << "row 1 shows line 3";
        EXPECT_EQ(shot.pixel(textX, bottom), marginsWhite) << "no fold flags yet";
    }
    send(SCI_SETFOLDFLAGS, SC_FOLDFLAG_LINEAFTER_CONTRACTED);
    ASSERT_TRUE(qvtest::drainMainLoop());
    {
        const qvtest::cScreenShot shot(textWindow());
        EXPECT_EQ(shot.pixel(textX, bottom), marginsBlack);
        EXPECT_EQ(shot.pixel(textX, bottom - 1), marginsWhite);
        EXPECT_EQ(shot.pixel(textX, 2 * rowHeight() - 1), marginsWhite) << "only under the head";
    }
}

// A click in the sensitive fold margin (xdotool) sends SCN_MARGINCLICK with the start of the
// line clicked and folds nothing by itself; a handler that toggles heads folds and unfolds;
// a click in a margin that is not sensitive tells nothing.
TEST_F(cMarginsTest, MarginClickToAHandlerThatFolds)
{
    loadFold();
    ASSERT_TRUE(qvtest::drainMainLoop());
    ASSERT_TRUE(pointTo(foldCentreX(), rowMiddle(1), 1));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        for (const auto& note : notes) {
            if (note.code == SCN_MARGINCLICK)
                return true;
        }
        return false;
    }));
    auto clicks = [&] {
        std::vector<std::pair<long long, int>> found;
        for (const auto& note : notes) {
            if (note.code == SCN_MARGINCLICK)
                found.emplace_back(note.position, note.margin);
        }
        notes.clear();
        return found;
    };
    EXPECT_EQ(clicks(), (std::vector<std::pair<long long, int>>{{5, 2}}));
    EXPECT_EQ(send(SCI_GETFOLDEXPANDED, 0), 1);
    EXPECT_EQ(send(SCI_GETLINEVISIBLE, 1), 1);

    // The buffer's handler: a click on a head toggles its fold.
    const auto toggleHeads = +[](GtkWidget* widget, gint, SCNotification* n, gpointer) {
        if (n->nmhdr.code != SCN_MARGINCLICK || n->margin != 2)
            return;
        QvEditorWidget* editor = QV_EDITOR_WIDGET(widget);
        const sptr_t line = scintilla_send_message(editor, SCI_LINEFROMPOSITION,
                                                   static_cast<uptr_t>(n->position), 0);
        if ((scintilla_send_message(editor, SCI_GETFOLDLEVEL, static_cast<uptr_t>(line), 0) &
             SC_FOLDLEVELHEADERFLAG) != 0)
            scintilla_send_message(editor, SCI_TOGGLEFOLD, static_cast<uptr_t>(line), 0);
    };
    g_signal_connect(editor, "sci-notify", G_CALLBACK(toggleHeads), nullptr);
    ASSERT_TRUE(pointTo(foldCentreX(), rowMiddle(0), 1));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return send(SCI_GETLINEVISIBLE, 1) == 0; }));
    EXPECT_EQ(send(SCI_GETFOLDEXPANDED, 0), 0);
    EXPECT_EQ(send(SCI_DOCLINEFROMVISIBLE, 1), 3) << "the line after the contracted fold";
    ASSERT_TRUE(qvtest::drainMainLoop());
    {
        const qvtest::cScreenShot shot(textWindow());
        EXPECT_EQ(shot.pixel(foldCentreX(), rowMiddle(0) - 2), marginsBlack) << "the plus";
    }
    ASSERT_TRUE(pointTo(foldCentreX(), rowMiddle(0), 1));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return send(SCI_GETLINEVISIBLE, 1) == 1; }));
    EXPECT_EQ(send(SCI_GETFOLDEXPANDED, 0), 1);
    clicks();
    // The change-bar margin is not sensitive: no notification, no caret move.
    send(SCI_GOTOPOS, 3);
    ASSERT_TRUE(pointTo(30 + 5, rowMiddle(3), 1));
    EXPECT_TRUE(clicks().empty());
    EXPECT_EQ(send(SCI_GETCURRENTPOS), 3);
}

// BRACEHIGHLIGHT draws two braces in style 34, BRACEBADLIGHT one in style 35 (in place of the
// highlight), -1 takes it away.
TEST_F(cMarginsTest, BracesInTheirStyles)
{
    load("(a [b] c)\n");
    send(SCI_STYLESETBACK, STYLE_BRACELIGHT, 0x00C000);
    send(SCI_STYLESETBACK, STYLE_BRACEBAD, 0x0000FF);
    const auto backAt = [&](long long position) {
        const qvtest::cScreenShot shot(textWindow());
        return shot.pixel(xAt(position) + 1, rowMiddle(0));
    };
    send(SCI_BRACEHIGHLIGHT, 0, 8);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(backAt(0), 0x00C000u);
    EXPECT_EQ(backAt(8), 0x00C000u);
    EXPECT_EQ(backAt(1), marginsWhite);
    EXPECT_EQ(backAt(3), marginsWhite);
    send(SCI_BRACEBADLIGHT, 3);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(backAt(3), 0x0000FFu);
    EXPECT_EQ(backAt(0), marginsWhite);
    EXPECT_EQ(backAt(8), marginsWhite);
    send(SCI_BRACEHIGHLIGHT, static_cast<uptr_t>(-1), -1);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(backAt(3), marginsWhite);
}

// Indicator settings are kept and answered (as the buffer sets indicators 10 and 11); an
// indicator beyond the last changes nothing.
TEST_F(cMarginsTest, IndicatorSettingsKept)
{
    send(SCI_INDICSETSTYLE, 11, INDIC_SQUIGGLE);
    send(SCI_INDICSETFORE, 11, 0x0000FF);
    send(SCI_INDICSETUNDER, 11, 1);
    send(SCI_INDICSETSTYLE, 10, INDIC_ROUNDBOX);
    send(SCI_INDICSETFORE, 10, 0xFF0000);
    send(SCI_INDICSETALPHA, 10, 128);
    send(SCI_INDICSETUNDER, 10, 1);
    send(SCI_SETINDICATORCURRENT, 10);
    send(SCI_INDICSETSTYLE, INDIC_MAX + 1, INDIC_BOX);
    send(SCI_SETINDICATORCURRENT, INDIC_MAX + 1);
    struct cIndicatorCase
    {
        unsigned int message;
        uptr_t indicator;
        sptr_t answer;
    };
    const cIndicatorCase cases[] = {
        {SCI_INDICGETSTYLE, 11, INDIC_SQUIGGLE},
        {SCI_INDICGETFORE, 11, 0x0000FF},
        {SCI_INDICGETUNDER, 11, 1},
        {SCI_INDICGETSTYLE, 10, INDIC_ROUNDBOX},
        {SCI_INDICGETFORE, 10, 0xFF0000},
        {SCI_INDICGETALPHA, 10, 128},
        {SCI_INDICGETUNDER, 10, 1},
        {SCI_INDICGETUNDER, 9, 0},
        {SCI_INDICGETSTYLE, INDIC_MAX + 1, 0},
        {SCI_GETINDICATORCURRENT, 0, 10},
    };
    for (const cIndicatorCase& c : cases)
        EXPECT_EQ(send(c.message, c.indicator), c.answer) << c.message << " " << c.indicator;
}

// AUTOCSHOW opens the list under the caret without taking the keys; Down and Return insert
// the second word; a typed letter selects the word it starts; Escape closes the list.
TEST_F(cMarginsTest, CompletionListByKeys)
{
    load("x \n");
    send(SCI_GOTOPOS, 2);
    sendText(SCI_AUTOCSHOW, 0, "alpha beta gamma");
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        GtkWidget* popup = view().completionPopup();
        return popup != nullptr && gtk_widget_get_window(popup) != nullptr &&
               gdk_window_is_viewable(gtk_widget_get_window(popup));
    }));
    // Under the caret's row, at the caret's x.
    int popupX = 0;
    int popupY = 0;
    int textX = 0;
    int textY = 0;
    gdk_window_get_origin(gtk_widget_get_window(view().completionPopup()), &popupX, &popupY);
    gdk_window_get_origin(textWindow(), &textX, &textY);
    EXPECT_EQ(popupY, textY + rowHeight());
    EXPECT_EQ(popupX, textX + xAt(2));
    EXPECT_TRUE(gtk_widget_has_focus(view().textArea()));
    const auto cursorRow = [&] {
        GtkTreePath* path = nullptr;
        gtk_tree_view_get_cursor(view().completionView(), &path, nullptr);
        const int row = path == nullptr ? -1 : gtk_tree_path_get_indices(path)[0];
        gtk_tree_path_free(path);
        return row;
    };
    EXPECT_EQ(cursorRow(), 0);
    ASSERT_TRUE(xdotool({"key", "Down"}));
    EXPECT_EQ(cursorRow(), 1);
    EXPECT_EQ(send(SCI_AUTOCGETCURRENT), 1);
    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_EQ(text(), "x beta\n");
    EXPECT_EQ(send(SCI_AUTOCACTIVE), 0);
    EXPECT_EQ(view().completionPopup(), nullptr);

    sendText(SCI_AUTOCSHOW, 0, "alpha beta gamma");
    ASSERT_TRUE(xdotool({"type", " g"}));
    EXPECT_EQ(send(SCI_AUTOCACTIVE), 0) << "the blank starts no word";
    sendText(SCI_AUTOCSHOW, 1, "alpha beta gamma");
    EXPECT_EQ(send(SCI_AUTOCGETCURRENT), 2);
    ASSERT_TRUE(xdotool({"key", "Tab"}));
    EXPECT_EQ(text(), "x beta gamma\n");
    sendText(SCI_AUTOCSHOW, 0, "alpha beta gamma");
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    EXPECT_EQ(send(SCI_AUTOCACTIVE), 0);
    EXPECT_EQ(text(), "x beta gamma\n");
}

// A call tip shows its text in style 38 (its colours read from the popup's picture) under the
// line of its position; it goes with CALLTIPCANCEL.
TEST_F(cMarginsTest, CallTipInStyleThirtyEight)
{
    load("call(\nnext\n");
    send(SCI_STYLESETFORE, STYLE_CALLTIP, 0x0000FF);
    send(SCI_STYLESETBACK, STYLE_CALLTIP, 0xC0FFFF);
    send(SCI_GOTOPOS, 5);
    sendText(SCI_CALLTIPSHOW, 4, "call(int first)");
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        GtkWidget* popup = view().callTipPopup();
        return popup != nullptr && gtk_widget_get_window(popup) != nullptr &&
               gdk_window_is_viewable(gtk_widget_get_window(popup));
    }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    GdkWindow* tipWindow = gtk_widget_get_window(view().callTipPopup());
    int tipX = 0;
    int tipY = 0;
    int textX = 0;
    int textY = 0;
    gdk_window_get_origin(tipWindow, &tipX, &tipY);
    gdk_window_get_origin(textWindow(), &textX, &textY);
    EXPECT_EQ(tipY, textY + rowHeight());
    EXPECT_EQ(tipX, textX + xAt(4));
    const qvtest::cScreenShot shot(tipWindow);
    EXPECT_EQ(shot.pixel(2, 2), 0xC0FFFFu);
    int redInk = 0;
    int otherInk = 0;
    for (int y = 3; y < shot.height - 3; ++y) {
        for (int x = 3; x < shot.width - 3; ++x) {
            const unsigned pixel = shot.pixel(x, y) & 0xFFFFFF;
            if (pixel == 0xC0FFFF)
                continue;
            ++(isRedInk(pixel) ? redInk : otherInk);
        }
    }
    EXPECT_GT(redInk, 30);
    EXPECT_LT(otherInk, redInk) << "antialiased edges only";
    EXPECT_EQ(send(SCI_CALLTIPACTIVE), 1);
    send(SCI_CALLTIPCANCEL);
    EXPECT_EQ(view().callTipPopup(), nullptr);
}

}  // namespace

}  // namespace editor_widget_margins_test
