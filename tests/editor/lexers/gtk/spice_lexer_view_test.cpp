// A netlist in every SPICE style in a real window: each token drawn in its style's colour, the
// fold box of a subcircuit in the fold margin; a click there, handled as the editor's buffer
// handles SCN_MARGINCLICK, contracts the subcircuit so that the line after ".ends" follows
// its head.
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "editor/component/editor_component_widget.h"
#include "editor/component/gtk_qv_editor_view.h"
#include "editor/lexers/dynamic_library_impl.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/screen_shot.h"

namespace spice_lexer_view_test
{
namespace
{

constexpr int viewFoldMarginWidth = 16;

// Style and its ink (0x00BBGGRR) as the settings colour them.
struct cViewStyleInk
{
    int style;
    unsigned colour;
};
constexpr cViewStyleInk viewInks[] = {{1, 0x0000D0},  {8, 0x00A000},  {9, 0x808000}, {11, 0xD000D0},
                                      {12, 0xD00000}, {14, 0x0080FF}, {15, 0x606060}};

bool viewInkNear(unsigned pixel, unsigned colour)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((pixel >> shift) & 0xFF);
        const int b = static_cast<int>((colour >> shift) & 0xFF);
        if (std::abs(a - b) > 40)
            return false;
    }
    return true;
}

class cSpiceLexerViewTest : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, 520, 260);
        editor = scintilla_new();
        gtk_container_add(GTK_CONTAINER(top->getGtkWidget()), editor);
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
            GdkWindow* window = textWindow();
            return window != nullptr && gdk_window_is_viewable(window);
        }));
        qvtest::giveToplevelFocus(top->getGtkWidget());
        send(SCI_LOADLEXERLIBRARY, 0, reinterpret_cast<sptr_t>(qv3::dynamicLibrary::built_in_name));
        send(SCI_SETLEXER, 1001);
        send(SCI_STYLESETFORE, STYLE_DEFAULT, 0x000000);
        send(SCI_STYLESETBACK, STYLE_DEFAULT, 0xFFFFFF);
        send(SCI_STYLECLEARALL);
        for (const cViewStyleInk& ink : viewInks) {
            send(SCI_STYLESETFORE, static_cast<uptr_t>(ink.style), static_cast<sptr_t>(ink.colour));
            send(SCI_STYLESETBOLD, static_cast<uptr_t>(ink.style), 1);
        }
        // The margins as the buffer sets them up: only the fold margin here.
        send(SCI_SETMARGINWIDTHN, 0, 0);
        send(SCI_SETMARGINWIDTHN, 1, 0);
        send(SCI_SETMARGINTYPEN, 2, SC_MARGIN_SYMBOL);
        send(SCI_SETMARGINMASKN, 2, static_cast<sptr_t>(SC_MASK_FOLDERS));
        send(SCI_SETMARGINWIDTHN, 2, viewFoldMarginWidth);
        send(SCI_SETMARGINSENSITIVEN, 2, 1);
        const int folds[][2] = {{SC_MARKNUM_FOLDEROPEN, SC_MARK_BOXMINUS},
                                {SC_MARKNUM_FOLDER, SC_MARK_BOXPLUS},
                                {SC_MARKNUM_FOLDERSUB, SC_MARK_VLINE},
                                {SC_MARKNUM_FOLDERTAIL, SC_MARK_LCORNER},
                                {SC_MARKNUM_FOLDEREND, SC_MARK_BOXPLUSCONNECTED},
                                {SC_MARKNUM_FOLDEROPENMID, SC_MARK_BOXMINUSCONNECTED},
                                {SC_MARKNUM_FOLDERMIDTAIL, SC_MARK_TCORNER}};
        for (const auto& fold : folds) {
            send(SCI_MARKERDEFINE, static_cast<uptr_t>(fold[0]), fold[1]);
            send(SCI_MARKERSETFORE, static_cast<uptr_t>(fold[0]), 0xFFFFFF);
            send(SCI_MARKERSETBACK, static_cast<uptr_t>(fold[0]), 0x000000);
        }
    }
    void TearDown() override
    {
        delete top;
        cGtkTest::TearDown();
    }
    sptr_t send(unsigned int message, uptr_t wParam = 0, sptr_t lParam = 0)
    {
        return scintilla_send_message(QV_EDITOR_WIDGET(editor), message, wParam, lParam);
    }
    GdkWindow* textWindow()
    {
        auto* view = static_cast<gtkQvEditorView*>(QV_EDITOR_WIDGET(editor)->view);
        return gtk_widget_get_window(view->textArea());
    }
    int rowHeight() { return static_cast<int>(send(SCI_TEXTHEIGHT, 0)); }
    // Whether the ink of style shows between positions from and to (in one row).
    bool inkShows(const qvtest::cScreenShot& shot, long long from, long long to, unsigned colour)
    {
        const int x0 = static_cast<int>(send(SCI_POINTXFROMPOSITION, 0, from));
        const int x1 = static_cast<int>(send(SCI_POINTXFROMPOSITION, 0, to));
        const int y0 = static_cast<int>(send(SCI_POINTYFROMPOSITION, 0, from));
        for (int y = y0; y < y0 + rowHeight(); ++y) {
            for (int x = x0; x < x1; ++x) {
                if (viewInkNear(shot.pixel(x, y), colour))
                    return true;
            }
        }
        return false;
    }
    bool clickFoldMargin(int row)
    {
        const bool clicked =
            qvtest::runXdotool({"mousemove", "--window", qvtest::xWindowId(textWindow()),
                                std::to_string(viewFoldMarginWidth / 2),
                                std::to_string(row * rowHeight() + rowHeight() / 2), "click", "1"});
        return qvtest::drainMainLoop() && clicked;
    }

    gtkQvTopWidget* top = nullptr;
    GtkWidget* editor = nullptr;
};

TEST_F(cSpiceLexerViewTest, EveryStyleAndAContractedSubcircuit)
{
    const std::string netlist = "* amplifier\n"
                                ".subckt amp in out\n"
                                "M1 out in 0 0 nch w={w} l=1u\n"
                                "V1 in 0 pulse(0 1)\n"
                                "#com\n"
                                "block comment\n"
                                "#end\n"
                                ".ends amp\n"
                                "R1 a b 1k\n";
    send(SCI_APPENDTEXT, netlist.size(), reinterpret_cast<sptr_t>(netlist.c_str()));
    ASSERT_TRUE(qvtest::drainMainLoop());
    // Token, its style.
    const struct
    {
        const char* token;
        int style;
    } tokens[] = {{"* amplifier", 8},   {".subckt", 1}, {" amp in out", 15},
                  {"M1", 14},           {"{w}", 12},    {"pulse", 11},
                  {"block comment", 9}, {"R1", 14},     {" a b 1k", 15}};
    {
        const qvtest::cScreenShot shot(textWindow());
        for (const auto& token : tokens) {
            const auto at = static_cast<long long>(netlist.find(token.token));
            ASSERT_EQ(send(SCI_GETSTYLEAT, static_cast<uptr_t>(at)), token.style) << token.token;
            unsigned colour = 0;
            for (const cViewStyleInk& ink : viewInks)
                colour = ink.style == token.style ? ink.colour : colour;
            EXPECT_TRUE(
                inkShows(shot, at, at + static_cast<long long>(std::strlen(token.token)), colour))
                << token.token;
        }
        // The open fold box at the head: black edges across the margin in its row.
        int black = 0;
        for (int x = 0; x < viewFoldMarginWidth; ++x)
            black += shot.pixel(x, rowHeight() + rowHeight() / 2) == 0x000000 ? 1 : 0;
        EXPECT_GE(black, 2) << "the fold box of the subcircuit";
    }

    // The buffer's handler: a click on a head toggles its fold.
    const auto toggleHeads = +[](GtkWidget* widget, gint, SCNotification* n, gpointer) {
        if (n->nmhdr.code != SCN_MARGINCLICK || n->margin != 2)
            return;
        QvEditorWidget* view = QV_EDITOR_WIDGET(widget);
        const sptr_t line =
            scintilla_send_message(view, SCI_LINEFROMPOSITION, static_cast<uptr_t>(n->position), 0);
        if ((scintilla_send_message(view, SCI_GETFOLDLEVEL, static_cast<uptr_t>(line), 0) &
             SC_FOLDLEVELHEADERFLAG) != 0)
            scintilla_send_message(view, SCI_TOGGLEFOLD, static_cast<uptr_t>(line), 0);
    };
    g_signal_connect(editor, "sci-notify", G_CALLBACK(toggleHeads), nullptr);
    ASSERT_TRUE(clickFoldMargin(1));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return send(SCI_GETLINEVISIBLE, 2) == 0; }));
    EXPECT_EQ(send(SCI_GETFOLDEXPANDED, 1), 0);
    EXPECT_EQ(send(SCI_DOCLINEFROMVISIBLE, 2), 8) << "the line after .ends follows the head";
    ASSERT_TRUE(qvtest::drainMainLoop());
    {
        const qvtest::cScreenShot shot(textWindow());
        // "R1" in the third row now, in the element colour.
        const int y = 2 * rowHeight();
        bool found = false;
        for (int row = y; row < y + rowHeight() && !found; ++row) {
            for (int x = viewFoldMarginWidth; x < viewFoldMarginWidth + 30 && !found; ++x)
                found = viewInkNear(shot.pixel(x, row), 0x0080FF);
        }
        EXPECT_TRUE(found) << "R1 drawn right under the contracted head";
        int black = 0;
        for (int x = 0; x < viewFoldMarginWidth; ++x)
            black += shot.pixel(x, rowHeight() + rowHeight() / 2 - 1) == 0x000000 ? 1 : 0;
        EXPECT_GE(black, 3) << "a box with a plus";
    }
}

}  // namespace
}  // namespace spice_lexer_view_test
