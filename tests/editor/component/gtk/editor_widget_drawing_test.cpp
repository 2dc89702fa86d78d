// The editing component's widget draws what its messages set, read back from a picture of
// the window: colours of styled runs, an underline, a line filled to the edge, the
// selection, blanks and line ends, a byte that is no UTF-8 (as its Latin-1 character, the
// byte kept), and the x of positions against the glyphs' ink, also scrolled sideways.
#include <string>

#include "editor_widget_fixture.h"

namespace editor_widget_drawing_test
{

namespace
{

using editor_widget_fixture::cEditorWidgetFixture;
using editor_widget_fixture::isRedInk;

constexpr unsigned drawingWhite = 0xFFFFFF;

class cDrawingTest : public cEditorWidgetFixture
{
protected:
    // Styles positions from..to with style.
    void styleRange(long long from, long long to, int style)
    {
        send(SCI_STARTSTYLING, static_cast<uptr_t>(from), 0xFF);
        send(SCI_SETSTYLING, static_cast<uptr_t>(to - from), style);
    }
    // First x in [left, right) of the rows top to top + height - 1 that is not white (with
    // half: at least half covered, the channels under 0x80); -1: none.
    static int firstInk(const qvtest::cScreenShot& shot, int left, int right, int top, int height,
                        bool half = false)
    {
        for (int x = left; x < right; ++x) {
            for (int y = top; y < top + height; ++y) {
                const unsigned pixel = shot.pixel(x, y) & 0xFFFFFF;
                const bool dark = (pixel & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 &&
                                  ((pixel >> 16) & 0xFF) < 0x80;
                if (half ? dark : pixel != drawingWhite)
                    return x;
            }
        }
        return -1;
    }
};

// Foreground and background of styled runs; an underlined run; a line whose last style is
// filled to the window's edge; the selection over a styled background.
TEST_F(cDrawingTest, StyledRunsUnderlineLineEndFillAndSelection)
{
    send(SCI_SETLEXER, SCLEX_NULL);
    load("AAAA BBBB CCCC\nDDDD\nend\n");
    send(SCI_STYLESETFORE, 1, 0x0000FF);  // red text
    send(SCI_STYLESETBACK, 2, 0x00C000);  // green ground
    send(SCI_STYLESETUNDERLINE, 3, 1);
    send(SCI_STYLESETFORE, 3, 0xFF0000);  // blue, underlined
    send(SCI_STYLESETBACK, 4, 0x00FFFF);  // yellow ground, filled to the edge
    send(SCI_STYLESETEOLFILLED, 4, 1);
    EXPECT_EQ(send(SCI_STYLEGETEOLFILLED, 4), 1);
    EXPECT_EQ(send(SCI_STYLEGETBACK, 2), 0x00C000);
    // The null lexer leaves styles it is not asked about: set after its pass.
    send(SCI_COLOURISE, 0, -1);
    styleRange(0, 4, 1);
    styleRange(5, 9, 2);
    styleRange(10, 14, 3);
    styleRange(15, 20, 4);
    send(SCI_SETSELBACK, 1, 0xA0A0FF);
    send(SCI_SETSEL, 6, 8);
    ASSERT_TRUE(qvtest::drainMainLoop());

    const int row = rowHeight();
    const qvtest::cScreenShot shot(textWindow());
    // Red ink only over "AAAA".
    bool redInside = false;
    bool redOutside = false;
    for (int x = xAt(0) - 3; x < xAt(15) + 20; ++x) {
        for (int y = 0; y < row; ++y) {
            const bool red = isRedInk(shot.pixel(x, y));
            (x >= xAt(0) && x < xAt(4) ? redInside : redOutside) |= red;
        }
    }
    EXPECT_TRUE(redInside);
    EXPECT_FALSE(redOutside);
    // Green from x(5) to x(9), whole rows high, the selection's colour over "BB" (6 to 8).
    EXPECT_EQ(shot.pixel(xAt(5), 0), 0x00C000u);
    EXPECT_EQ(shot.pixel(xAt(9) - 1, row - 1), 0x00C000u);
    EXPECT_EQ(shot.pixel(xAt(5) - 1, 0), drawingWhite);
    EXPECT_EQ(shot.pixel(xAt(6), 1), 0xA0A0FFu);
    EXPECT_EQ(shot.pixel(xAt(8) - 1, row - 2), 0xA0A0FFu);
    EXPECT_EQ(shot.pixel(xAt(8) + 1, 1), 0x00C000u) << "after the caret";
    // An underline: a row of pixels under "CCCC" dark from end to end; none under "AAAA".
    const auto underlined = [&](long long from, long long to) {
        for (int y = row / 2; y < row; ++y) {
            bool whole = true;
            for (int x = xAt(from) + 1; x < xAt(to) - 1 && whole; ++x)
                whole = (shot.pixel(x, y) & 0xFFFFFF) != drawingWhite;
            if (whole)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(underlined(10, 14));
    EXPECT_FALSE(underlined(0, 4));
    // The filled line reaches the window's right edge; the next line does not.
    EXPECT_EQ(shot.pixel(xAt(19) + 30, row + row / 2), 0x00FFFFu);
    EXPECT_EQ(shot.pixel(shot.width - 20, row + row / 2), 0x00FFFFu);
    EXPECT_EQ(shot.pixel(shot.width - 20, 2 * row + row / 2), drawingWhite);
}

// Style messages: a larger size in any style makes every line taller; fonts read back with
// their length; STYLECLEARALL gives every style the default's look, STYLERESETDEFAULT resets
// the default; style numbers beyond 255 change nothing.
TEST_F(cDrawingTest, StyleMessagesAndLineHeight)
{
    load("text\n");
    const sptr_t height = send(SCI_TEXTHEIGHT, 0);
    EXPECT_EQ(send(SCI_STYLEGETSIZE, STYLE_DEFAULT), 10);
    send(SCI_STYLESETSIZE, 5, 20);
    EXPECT_EQ(send(SCI_STYLEGETSIZE, 5), 20);
    EXPECT_GT(send(SCI_TEXTHEIGHT, 0), height + 8) << "the tallest style sets the lines' height";
    sendText(SCI_STYLESETFONT, STYLE_DEFAULT, "Sans");
    EXPECT_EQ(send(SCI_STYLEGETFONT, STYLE_DEFAULT, 0), 4);
    std::string font(5, '?');
    EXPECT_EQ(send(SCI_STYLEGETFONT, STYLE_DEFAULT, reinterpret_cast<sptr_t>(font.data())), 4);
    EXPECT_EQ(font, std::string("Sans\0", 5));
    send(SCI_STYLESETFORE, STYLE_DEFAULT, 0x123456);
    send(SCI_STYLESETITALIC, STYLE_DEFAULT, 1);
    send(SCI_STYLECLEARALL);
    EXPECT_EQ(send(SCI_STYLEGETFORE, 200), 0x123456);
    EXPECT_EQ(send(SCI_STYLEGETITALIC, 5), 1);
    EXPECT_EQ(send(SCI_STYLEGETSIZE, 5), 10);
    EXPECT_EQ(send(SCI_TEXTHEIGHT, 0), send(SCI_TEXTHEIGHT, 0));
    send(SCI_STYLERESETDEFAULT);
    EXPECT_EQ(send(SCI_STYLEGETFORE, STYLE_DEFAULT), 0);
    EXPECT_EQ(send(SCI_STYLEGETITALIC, STYLE_DEFAULT), 0);
    EXPECT_EQ(send(SCI_STYLEGETFORE, 200), 0x123456) << "only the default style";
    send(SCI_STYLESETFORE, 256, 0x00FF00);
    EXPECT_EQ(send(SCI_STYLEGETFORE, 0), 0x123456);
    EXPECT_EQ(send(SCI_STYLEGETFORE, 256), 0);
}

// Blanks and line ends show only on request: a dot in a space, an arrow across a tab, a box
// after the line.
TEST_F(cDrawingTest, BlanksAndLineEndsOnRequest)
{
    load("a b\tc\nx\n");
    const int row = rowHeight();
    const int middle = row / 2;
    const auto marks = [&] {
        const qvtest::cScreenShot shot(textWindow());
        const bool dot = firstInk(shot, xAt(1) + 1, xAt(2) - 1, middle - 2, 4) >= 0;
        const bool arrow = firstInk(shot, xAt(3) + 2, xAt(4) - 3, middle - 1, 2) >= 0;
        const bool lineEnd = firstInk(shot, xAt(5) + 1, xAt(5) + 12, 2, row - 4) >= 0;
        return std::string(dot ? "dot " : "") + (arrow ? "arrow " : "") + (lineEnd ? "end" : "");
    };
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(marks(), "");
    send(SCI_SETVIEWWS, SCWS_VISIBLEALWAYS);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(marks(), "dot arrow ");
    EXPECT_EQ(send(SCI_GETVIEWWS), SCWS_VISIBLEALWAYS);
    send(SCI_SETVIEWEOL, 1);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(marks(), "dot arrow end");
    send(SCI_SETVIEWWS, SCWS_INVISIBLE);
    send(SCI_SETVIEWEOL, 0);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(marks(), "");
}

// A 0xE9 byte alone (no UTF-8) is drawn like the character U+00E9 and stays one byte 0xE9.
TEST_F(cDrawingTest, ByteThatIsNoUtf8DrawnAsLatin1AndKept)
{
    load("x\xE9y\nx\xC3\xA9y\n");
    send(SCI_GOTOPOS, 11);  // the caret out of the way
    ASSERT_TRUE(qvtest::drainMainLoop());
    const int row = rowHeight();
    const qvtest::cScreenShot shot(textWindow());
    int inked = 0;
    for (int x = xAt(0); x < xAt(3); ++x) {
        for (int y = 0; y < row; ++y) {
            EXPECT_EQ(shot.pixel(x, y), shot.pixel(x, y + row)) << x << "," << y;
            inked += (shot.pixel(x, y) & 0xFFFFFF) != drawingWhite ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(xAt(3), xAt(4 + 4)) << "both lines as wide";
    EXPECT_EQ(send(SCI_GETCHARAT, 1), 0xE9);
    EXPECT_EQ(text(), "x\xE9y\nx\xC3\xA9y\n");
}

// The x of each position is where the glyph's ink starts (full blocks: ink from the cell's
// left edge; the first pixel covered at least half), before and after scrolling sideways.
TEST_F(cDrawingTest, PointXFromPositionMeetsTheInk)
{
    std::string line;
    for (int i = 0; i < 120; ++i)
        line += i % 2 == 0 ? "\xE2\x96\x88" : " ";  // a full block, a space
    load(line + "\n");
    const int row = rowHeight();
    const auto checkInk = [&](const char* when) {
        ASSERT_TRUE(qvtest::drainMainLoop());
        const qvtest::cScreenShot shot(textWindow());
        const int left = static_cast<int>(send(SCI_POINTXFROMPOSITION, 0, 0)) -
                         static_cast<int>(send(SCI_GETXOFFSET));
        int checked = 0;
        for (long long block = 0; block < 240; block += 2) {
            const long long position = block / 2 * 4;  // 3 bytes a block and 1 a space
            const int x = xAt(position);
            if (x < left + static_cast<int>(send(SCI_GETXOFFSET)) || x + 20 > shot.width ||
                x <= view().textLeft())
                continue;
            EXPECT_EQ(firstInk(shot, x - 4, x + 4, row / 2 - 1, 2, true), x)
                << when << " " << position;
            ++checked;
        }
        EXPECT_GT(checked, 5) << when;
    };
    checkInk("unscrolled");
    const int before = xAt(40);
    send(SCI_SETXOFFSET, 57);
    EXPECT_EQ(send(SCI_GETXOFFSET), 57);
    EXPECT_EQ(xAt(40), before - 57);
    checkInk("scrolled");
    // A position from a point inverts it.
    EXPECT_EQ(send(SCI_POSITIONFROMPOINT, static_cast<uptr_t>(xAt(40) + 1), rowHeight() / 2), 40);
}

}  // namespace

}  // namespace editor_widget_drawing_test
