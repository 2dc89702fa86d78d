// Tree grid: what the data window paints, read back from its off-screen bitmap: selected
// cells in theme colour 16, model colours on one cell only, grid lines, expander glyphs of
// every style, check boxes and truncated texts.
#include <gtest/gtest.h>

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context.h"
#include "tree_grid_widget_test_support.h"

namespace tree_grid_paint_test
{

namespace
{

using qvTreeGridTest::cBufferPixels;
using qvTreeGridTest::cTreeGridWindowTest;

// Counts Pango's messages while a test points it at a counter; every other message goes
// to GLib's default writer. Pango logs through the structured log, which only a writer
// sees; a process has one writer, installed on first use.
int* pangoMessages = nullptr;

GLogWriterOutput countPangoMessages(GLogLevelFlags level, const GLogField* fields, gsize count,
                                    gpointer data)
{
    for (gsize i = 0; i < count && pangoMessages != nullptr; ++i) {
        if (std::string(fields[i].key) == "GLIB_DOMAIN" && fields[i].length < 0 &&
            std::string(static_cast<const char*>(fields[i].value)) == "Pango") {
            ++*pangoMessages;
            return G_LOG_WRITER_HANDLED;
        }
    }
    return g_log_writer_default(level, fields, count, data);
}

void countPangoMessagesInto(int* counter)
{
    static const bool installed = [] {
        g_log_set_writer_func(countPangoMessages, nullptr, nullptr);
        return true;
    }();
    (void)installed;
    pangoMessages = counter;
}

class TreeGridPaint : public cTreeGridWindowTest
{
protected:
    // A point of a cell in window coordinates, dx from the cell's left, dy from its top.
    void at(unsigned row, unsigned column, int dx, int dy, int& x, int& y)
    {
        cellWindowPoint(row, column, x, y, dx);
        y = y - grid->rowHeight / 2 + dy;
    }
    unsigned colour(int type) { return root->getSystemColor(type) & 0xFFFFFF; }
};

// A selected cell is filled with theme colour 16; its neighbours keep the background; the
// model's colours fill their one cell, and the next cell of the row is plain again; grid
// lines in their colour between columns and under each row.
TEST_F(TreeGridPaint, CellsColoursAndGridLines)
{
    model.setTable({"A", "B", "C"}, qvTreeGridTest::numberedCells(5, 3));
    model.cellColours[{1, 3}] = {0xFF0000, 0x00C000};
    makeGrid([](wxTreeGridImpl& g) { g.cellSelection = true; });
    clickCell(1, 1);
    settle();
    cBufferPixels pixels(data());
    int x = 0;
    int y = 0;
    const unsigned background = grid->backgroundColour & 0xFFFFFF;
    at(1, 1, 80, 2, x, y);
    EXPECT_EQ(pixels.pixel(x, y), colour(qvSystemSettings::color_highlight_background));
    EXPECT_EQ(grid->selectedBackgroundColour & 0xFFFFFF,
              colour(qvSystemSettings::color_highlight_background));
    at(1, 2, 80, 2, x, y);
    EXPECT_EQ(pixels.pixel(x, y), background);
    at(3, 1, 80, 2, x, y);
    EXPECT_EQ(pixels.pixel(x, y), 0x00C000u);
    EXPECT_GT(pixels.count(x - 80, y, 100, grid->rowHeight - 3, 0xFF0000), 0);  // its text
    at(3, 2, 80, 2, x, y);
    EXPECT_EQ(pixels.pixel(x, y), background);
    EXPECT_EQ(pixels.count(x - 80, y, 100, grid->rowHeight - 3, 0xFF0000), 0);
    at(4, 1, 80, 2, x, y);
    EXPECT_EQ(pixels.pixel(x, y), background);

    const unsigned line = grid->gridLineColour & 0xFFFFFF;
    at(2, 1, 0, 5, x, y);
    EXPECT_EQ(pixels.pixel(x, y), line);
    EXPECT_EQ(pixels.pixel(x + 1, y), background);
    at(2, 2, 50, grid->rowHeight - 1, x, y);
    EXPECT_EQ(pixels.pixel(x, y), line);
    EXPECT_EQ(pixels.pixel(x, y - 1), background);
}

// A text too long for its cell ends in "..." before the cell's right edge; a cut of
// multi-byte characters stays whole characters.
TEST_F(TreeGridPaint, TruncatedText)
{
    model.setTable({"A", "B"}, {{"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", ""}});
    makeGrid();
    cBufferPixels pixels(data());
    const unsigned background = grid->backgroundColour & 0xFFFFFF;
    // No ink beyond the cell's right edge; the last pixels before it hold the dots, far
    // less ink than as many pixels of Ws.
    int x = 0;
    int y = 0;
    at(0, 1, 0, 0, x, y);
    const int rows = grid->rowHeight - 1;
    EXPECT_EQ(pixels.countOther(x + 1, y, 60, rows, background), 0);
    const int dots = pixels.countOther(x - 9, y, 9, rows, background);
    const int letters = pixels.countOther(x - 49, y, 9, rows, background);
    EXPECT_GT(dots, 0);
    EXPECT_GT(letters, 2 * dots);
}

// Cuts of texts keep whole UTF-8 characters, and text that is not UTF-8 is drawn as
// Latin-1: Pango never receives broken text (it would warn and drop it).
TEST_F(TreeGridPaint, TextCutsKeepCharacters)
{
    model.setTable({"A"}, {{"a"}});
    makeGrid();
    int pangoWarnings = 0;
    countPangoMessagesInto(&pangoWarnings);
    gtkQvDrawableBitmap bitmap;
    bitmap.createBitmap(&data(), 300, 40);
    gtkQvMemoryDrawContext dc(*root, bitmap);
    dc.initWithColour(0xFFFFFF);
    wxTreeGridElementBase element(*grid);
    int ellipsis = 0;
    int narrow = 0;
    wxTreeGridElementBase::measureFont(dc, ellipsis, narrow);
    element.setFontMeasures(ellipsis, narrow);
    std::string umlauts;
    for (int i = 0; i < 40; ++i)
        umlauts += "\xC3\xA4";
    const std::string latin1 = "caf\xE9 cr\xE8me br\xFBl\xE9"
                               "e, quite a long text";
    EXPECT_FALSE(element.drawTruncatedText(dc, umlauts.substr(0, 8), 0, 0, 20, 290));
    for (int right = 10; right < 120; right += 7) {
        EXPECT_TRUE(element.drawTruncatedText(dc, umlauts, 0, 0, 20, right));
        element.drawTruncatedText(dc, latin1, 0, 0, 20, right);
        element.drawTruncatedTextSimplified(dc, 0, 0, umlauts, right);
        element.drawTruncatedTextSimplified(dc, 0, 0, latin1, right);
    }
    EXPECT_FALSE(element.drawTruncatedText(dc, " ", 0, 0, 20, 30));
    countPangoMessagesInto(nullptr);
    EXPECT_EQ(pangoWarnings, 0);
    for (size_t cut = 0; cut <= 8; ++cut) {
        EXPECT_EQ(treeGridElement::findBoundaryBefore(umlauts, cut), cut - cut % 2) << cut;
    }
}

struct GlyphCase
{
    int style;
    bool hoverCollapsed;  // the pointer rests on the collapsed expander's glyph
    unsigned collapsed;   // glyph id drawn for the collapsed expander, 0: the box
    unsigned expanded;    // for the expanded one
};

// Expander glyphs by style, hover and state, each compared with the glyph drawn alone in
// the same place; style 0 draws a box with a minus (and a plus when collapsed).
TEST_F(TreeGridPaint, ExpanderGlyphs)
{
    model.setTable({"A", "B"}, qvTreeGridTest::numberedCells(8, 2));
    makeGrid();
    wxTreeGridExpander collapsed;
    collapsed.totalPermutedRow = 1;
    collapsed.nbRows = 3;
    collapsed.previousIdentical = 0;
    collapsed.nextIdentical = 1;
    wxTreeGridExpander expanded;
    expanded.totalPermutedRow = 4;
    expanded.nbRows = 3;
    expanded.expanded = true;
    expanded.previousIdentical = 0;
    grid->addExpander(collapsed);
    grid->addExpander(expanded);
    grid->multiLevelMode = true;
    grid->effectiveRowCount = 8 - 2;
    grid->clearVisibleToTotalPermutedRowIndexMap();
    // Lines: 0 row 0, 1 the collapsed block, 2 rows 4 (the expanded block) to 6, then 7.
    const unsigned collapsedLine = 1;
    const unsigned expandedLine = 2;

    const std::vector<GlyphCase> cases = {
        {1, false, 204, 208}, {1, true, 203, 208},  {2, false, 204, 206}, {2, true, 203, 206},
        {3, true, 203, 205},  {4, false, 203, 205}, {0, false, 0, 0},
    };
    const unsigned background = grid->backgroundColour & 0xFFFFFF;
    const int glyphX = grid->textMargin;
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + (c.hoverCollapsed ? " hovered" : ""));
        grid->expanderStyle = c.style;
        int x = 0;
        int y = 0;
        if (c.hoverCollapsed) {
            cellWindowPoint(collapsedLine, 0, x, y, glyphX + grid->expanderWidth / 2);
            qvtest::sendMotion(data(), x, y);
            ASSERT_TRUE(data().checkExpanderHovered());
            ASSERT_EQ(data().getHoveredExpander(), 0u);
        } else {
            data().on_leave();
        }
        settle();
        cBufferPixels pixels(data());
        for (const bool isCollapsed : {true, false}) {
            const unsigned line = isCollapsed ? collapsedLine : expandedLine;
            const int top = static_cast<int>(line) * grid->rowHeight;
            const int centre = top + grid->halfRowHeight;
            const unsigned id = isCollapsed ? c.collapsed : c.expanded;
            if (id == 0) {
                // The box: its inner frame and the minus in the text colour, the plus only
                // when collapsed.
                const unsigned ink = grid->textColour & 0xFFFFFF;
                const int boxTop = centre - 7;
                EXPECT_EQ(pixels.pixel(glyphX + 2, boxTop + 5), ink);
                EXPECT_EQ(pixels.pixel(glyphX + 6, boxTop + 7), ink);
                EXPECT_EQ(pixels.pixel(glyphX + 7, boxTop + 5) == ink, isCollapsed);
                continue;
            }
            // The glyph alone, drawn where the grid draws it, over the cell's background.
            gtkQvDrawableBitmap reference;
            reference.createBitmap(&data(), 40, grid->rowHeight);
            {
                gtkQvMemoryDrawContext dc(*root, reference);
                dc.initWithColour(grid->backgroundColour);
                dc.dGlyphIconAligned(id, glyphX, grid->halfRowHeight, true, grid->textColour, 3);
            }
            const cBufferPixels expected(reference);
            int different = 0;
            int ink = 0;
            for (int j = 0; j < grid->rowHeight - 1; ++j) {
                for (int i = 0; i < glyphX + grid->expanderWidth; ++i) {
                    const unsigned want = expected.pixel(i, j);
                    ink += want != background ? 1 : 0;
                    different += pixels.pixel(i, top + j) != want ? 1 : 0;
                }
            }
            EXPECT_GT(ink, 10) << id;
            EXPECT_EQ(different, 0) << id;
        }
    }
    EXPECT_GE(model.countOf("treeGridVirtualGetExpanderBitmap"), 2u);
}

// A check box cell: the theme's check box, or a 14-pixel square; ticked or not differ.
TEST_F(TreeGridPaint, CheckBoxes)
{
    model.setTable({"A", "B"}, {{"1", "x"}, {"0", "y"}});
    model.columnTypes = {treeGridVirtual::data_bool};
    makeGrid();
    cBufferPixels pixels(data());
    const unsigned background = grid->backgroundColour & 0xFFFFFF;
    int x = 0;
    int y = 0;
    int ticked = 0;
    int unticked = 0;
    at(0, 0, 0, 0, x, y);
    ticked = grid->rowHeight * 24 - pixels.count(x + 1, y, 24, grid->rowHeight - 1, background);
    at(1, 0, 0, 0, x, y);
    unticked = grid->rowHeight * 24 - pixels.count(x + 1, y, 24, grid->rowHeight - 1, background);
    EXPECT_GT(unticked, 20);
    EXPECT_GT(ticked, unticked);
}

}  // namespace

}  // namespace tree_grid_paint_test
