// The per-line messages of the editing component without a display: markers that follow their
// lines through edits and undo, MARKERNEXT and MARKERPREVIOUS with masks, fold levels, folds
// contracted and expanded with the lines they show, and the fold symbol of every line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor_message_fixture.h"

namespace editor_component_lines_test
{

namespace
{

constexpr int linesHead = SC_FOLDLEVELBASE | SC_FOLDLEVELHEADERFLAG;

class cLinesFixture : public editor_message_fixture::cEditorMessageFixture
{
protected:
    // Markers survive SCI_CLEARALL (on line 0): deleted first.
    void load(const std::string& bytes)
    {
        send(SCI_MARKERDELETEALL, static_cast<uptr_t>(-1));
        cEditorMessageFixture::load(bytes);
    }
    // Lines "0" to "n-1", one per line.
    void loadLines(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += std::to_string(i) + "\n";
        load(text);
    }
    // Every line's marker mask.
    std::vector<sptr_t> masks()
    {
        std::vector<sptr_t> all;
        for (sptr_t line = 0; line < send(SCI_GETLINECOUNT); ++line)
            all.push_back(send(SCI_MARKERGET, static_cast<uptr_t>(line)));
        return all;
    }
    // The levels of lines 0, 1, ...
    void setLevels(const std::vector<int>& levels)
    {
        for (size_t line = 0; line < levels.size(); ++line)
            send(SCI_SETFOLDLEVEL, line, levels[line]);
    }
    // "1" for every line shown, "." for every hidden one.
    std::string shown()
    {
        std::string flags;
        for (sptr_t line = 0; line < send(SCI_GETLINECOUNT); ++line)
            flags += send(SCI_GETLINEVISIBLE, static_cast<uptr_t>(line)) != 0 ? '1' : '.';
        return flags;
    }
};

// Markers stay with their lines: lines inserted before (at a line's start the line moves
// down with its markers) or inside, lines joined (the union of their masks stays on the
// first), and the undo of each insertion gives the masks back.
TEST_F(cLinesFixture, MarkersFollowTheirLinesThroughEditsAndUndo)
{
    struct cMarkerCase
    {
        const char* name;
        unsigned int message;
        uptr_t wParam;
        const char* text;  // inserted text, or null: delete lParam bytes
        sptr_t count;
        std::vector<sptr_t> after;
    };
    constexpr sptr_t m1 = 1 << 1;
    constexpr sptr_t m23 = 1 << 23;
    constexpr sptr_t m24 = 1 << 24;
    // "aa\nbb\ncc\ndd\n": lines start at 0, 3, 6, 9; markers on lines 1 (1, 23) and 2 (24).
    const std::vector<cMarkerCase> cases = {
        {"two lines before", SCI_INSERTTEXT, 0, "x\ny\n", 0, {0, 0, 0, m1 | m23, m24, 0, 0}},
        {"line split after the marker", SCI_INSERTTEXT, 4, "\n", 0, {0, m1 | m23, 0, m24, 0, 0}},
        {"line split at its start", SCI_INSERTTEXT, 3, "new\n", 0, {0, 0, m1 | m23, m24, 0, 0}},
        {"lines 1 and 2 joined", SCI_DELETERANGE, 5, nullptr, 1, {0, m1 | m23 | m24, 0, 0}},
        {"lines 1 to 3 deleted", SCI_DELETERANGE, 3, nullptr, 9, {0, m1 | m23 | m24}},
    };
    for (const cMarkerCase& c : cases) {
        SCOPED_TRACE(c.name);
        load("aa\nbb\ncc\ndd\n");
        send(SCI_MARKERADD, 1, 1);
        send(SCI_MARKERADD, 1, 23);
        send(SCI_MARKERADD, 2, 24);
        const std::vector<sptr_t> before = masks();
        if (c.text != nullptr)
            send(c.message, c.wParam, reinterpret_cast<sptr_t>(c.text));
        else
            send(c.message, c.wParam, c.count);
        EXPECT_EQ(masks(), c.after);
        send(SCI_UNDO);
        EXPECT_EQ(send(SCI_GETLINECOUNT), 5);
        if (c.text != nullptr) {
            EXPECT_EQ(masks(), before);
        }
    }
}

// MARKERADD, MARKERDELETE and MARKERDELETEALL with -1 (every marker), refusals out of range.
TEST_F(cLinesFixture, MarkerAddAndDelete)
{
    loadLines(4);
    EXPECT_EQ(send(SCI_MARKERADD, 1, 3), 0);
    EXPECT_EQ(send(SCI_MARKERADD, 1, 31), 0);
    EXPECT_EQ(send(SCI_MARKERADD, 2, 3), 0);
    send(SCI_MARKERADDSET, 3, 0x30);
    EXPECT_EQ(send(SCI_MARKERADD, 9, 3), -1) << "line beyond the text";
    EXPECT_EQ(send(SCI_MARKERADD, static_cast<uptr_t>(-1), 3), -1);
    EXPECT_EQ(send(SCI_MARKERADD, 1, 32), -1) << "marker beyond 31";
    EXPECT_EQ(masks(), (std::vector<sptr_t>{0, static_cast<sptr_t>(0x80000008U), 8, 0x30, 0}));
    send(SCI_MARKERDELETE, 1, 31);
    send(SCI_MARKERDELETE, 3, -1);
    EXPECT_EQ(masks(), (std::vector<sptr_t>{0, 8, 8, 0, 0}));
    send(SCI_MARKERADD, 0, 5);
    send(SCI_MARKERDELETEALL, 3);
    EXPECT_EQ(masks(), (std::vector<sptr_t>{0x20, 0, 0, 0, 0}));
    send(SCI_MARKERDELETEALL, static_cast<uptr_t>(-1));
    EXPECT_EQ(masks(), (std::vector<sptr_t>(5, 0)));
}

// MARKERNEXT and MARKERPREVIOUS: the first line from the start on (back) with any marker of
// the mask; -1 when none; a start outside the lines begins at the nearest one.
TEST_F(cLinesFixture, MarkerNextAndPreviousWithMasks)
{
    loadLines(10);
    send(SCI_MARKERADD, 2, 23);
    send(SCI_MARKERADD, 5, 24);
    send(SCI_MARKERADD, 5, 1);
    send(SCI_MARKERADD, 8, 23);
    struct cFindCase
    {
        unsigned int message;
        sptr_t start;
        sptr_t mask;
        sptr_t line;
    };
    const cFindCase cases[] = {
        {SCI_MARKERNEXT, 0, 1 << 23, 2},
        {SCI_MARKERNEXT, 2, 1 << 23, 2},
        {SCI_MARKERNEXT, 3, 1 << 23, 8},
        {SCI_MARKERNEXT, 9, 1 << 23, -1},
        {SCI_MARKERNEXT, 0, 1 << 24, 5},
        {SCI_MARKERNEXT, 0, (1 << 23) | (1 << 24), 2},
        {SCI_MARKERNEXT, 3, (1 << 1) | (1 << 23), 5},
        {SCI_MARKERNEXT, 0, 1 << 7, -1},
        {SCI_MARKERNEXT, 0, 0, -1},
        {SCI_MARKERNEXT, -4, 1 << 23, 2},
        {SCI_MARKERNEXT, 50, 1 << 23, -1},
        {SCI_MARKERPREVIOUS, 10, 1 << 23, 8},
        {SCI_MARKERPREVIOUS, 7, 1 << 23, 2},
        {SCI_MARKERPREVIOUS, 1, 1 << 23, -1},
        {SCI_MARKERPREVIOUS, 50, 1 << 24, 5},
    };
    for (const cFindCase& c : cases)
        EXPECT_EQ(send(c.message, static_cast<uptr_t>(c.start), c.mask), c.line)
            << c.message << " from " << c.start << " mask " << c.mask;
    // The buffer's walk over marker 23 (its change bars), continuing after each hit.
    std::vector<sptr_t> found;
    for (sptr_t line = send(SCI_MARKERNEXT, 0, 1 << 23); line >= 0;
         line = send(SCI_MARKERNEXT, static_cast<uptr_t>(line + 1), 1 << 23))
        found.push_back(line);
    EXPECT_EQ(found, (std::vector<sptr_t>{2, 8}));
}

// Fold levels: set and read, the line after the last, GETLASTCHILD and GETFOLDPARENT over
// nested folds (with a white line at the end of an inner fold).
TEST_F(cLinesFixture, FoldLevelsLastChildAndParent)
{
    loadLines(9);
    constexpr int b = SC_FOLDLEVELBASE;
    // 0 head{ 1 body 2 head{ 3 body 4 white } 5 body } 6 top 7 head{ 8 body }
    setLevels({linesHead, b + 1, (b + 1) | SC_FOLDLEVELHEADERFLAG, b + 2,
               (b + 2) | SC_FOLDLEVELWHITEFLAG, b + 1, b, linesHead, b + 1});
    EXPECT_EQ(send(SCI_SETFOLDLEVEL, 6, b), b) << "the level before";
    EXPECT_EQ(send(SCI_GETFOLDLEVEL, 2), (b + 1) | SC_FOLDLEVELHEADERFLAG);
    EXPECT_EQ(send(SCI_GETFOLDLEVEL, 9), b) << "the line after the last";
    EXPECT_EQ(send(SCI_GETFOLDLEVEL, 40), b);
    struct cFoldCase
    {
        sptr_t line;
        sptr_t lastChild;
        sptr_t parent;
    };
    // Line 3's fold ends before the white line 4, which line 5's outer level follows.
    const cFoldCase cases[] = {{0, 5, -1}, {1, 1, 0},  {2, 4, 0},  {3, 3, 2}, {4, 4, 2},
                               {5, 5, 0},  {6, 6, -1}, {7, 8, -1}, {8, 8, 7}};
    for (const cFoldCase& c : cases) {
        EXPECT_EQ(send(SCI_GETLASTCHILD, static_cast<uptr_t>(c.line), -1), c.lastChild) << c.line;
        EXPECT_EQ(send(SCI_GETFOLDPARENT, static_cast<uptr_t>(c.line)), c.parent) << c.line;
    }
    // An explicit level: the lines above it.
    EXPECT_EQ(send(SCI_GETLASTCHILD, 1, b), 5);
    // White lines at the end of a fold that an outer level follows belong to the outer.
    send(SCI_SETFOLDLEVEL, 5, b | SC_FOLDLEVELWHITEFLAG);
    EXPECT_EQ(send(SCI_GETLASTCHILD, 2, -1), 3);
}

// TOGGLEFOLD contracts a head with lines under it and expands it again; inner contracted
// folds keep their lines hidden; a line that heads no fold toggles the fold holding it; a
// head without lines does not contract; the display maps follow.
TEST_F(cLinesFixture, TogglesAndVisibleLines)
{
    loadLines(10);
    constexpr int b = SC_FOLDLEVELBASE;
    constexpr int h = SC_FOLDLEVELHEADERFLAG;
    // 0 head{ 1 2 head{ 3 4 } 5 } 6 head-without-lines 7 head{ 8 9 }
    setLevels({b | h, b + 1, (b + 1) | h, b + 2, b + 2, b + 1, b | h, b | h, b + 1, b + 1});
    struct cToggleCase
    {
        const char* name;
        std::vector<uptr_t> toggles;
        const char* shown;
        std::vector<int> contracted;
    };
    const std::vector<cToggleCase> cases = {
        {"outer", {0}, "1.....11111", {0}},
        {"inner", {2}, "111..111111", {2}},
        {"inner then outer", {2, 0}, "1.....11111", {0, 2}},
        {"inner, outer, outer again: the inner stays", {2, 0, 0}, "111..111111", {2}},
        {"a body line toggles its fold", {4}, "111..111111", {2}},
        {"a hidden body line opens its fold again", {4, 3}, "11111111111", {}},
        {"a head without lines", {6}, "11111111111", {}},
        {"the last fold", {7}, "11111111..1", {7}},
    };
    for (const cToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (sptr_t line = 0; line < 10; ++line)
            send(SCI_SETFOLDEXPANDED, static_cast<uptr_t>(line), 1);
        send(SCI_SHOWLINES, 0, 10);
        for (uptr_t line : c.toggles)
            send(SCI_TOGGLEFOLD, line);
        EXPECT_EQ(shown(), c.shown);
        std::vector<int> contracted;
        for (sptr_t line = 0; line < 10; ++line) {
            if (send(SCI_GETFOLDEXPANDED, static_cast<uptr_t>(line)) == 0)
                contracted.push_back(static_cast<int>(line));
        }
        EXPECT_EQ(contracted, c.contracted);
        EXPECT_EQ(send(SCI_CONTRACTEDFOLDNEXT, 0), c.contracted.empty() ? -1 : c.contracted[0]);
        // Both maps: every shown line's display line and back.
        sptr_t display = 0;
        for (sptr_t line = 0; line < 10; ++line) {
            if (c.shown[line] != '1')
                continue;
            EXPECT_EQ(send(SCI_VISIBLEFROMDOCLINE, static_cast<uptr_t>(line)), display) << line;
            EXPECT_EQ(send(SCI_DOCLINEFROMVISIBLE, static_cast<uptr_t>(display)), line) << line;
            ++display;
        }
        EXPECT_EQ(send(SCI_GETALLLINESVISIBLE),
                  std::string(c.shown).find('.') == std::string::npos);
    }
}

// ENSUREVISIBLE opens every contracted fold around a line, outermost first, and no other;
// a hidden head toggled open comes into view and takes the caret.
TEST_F(cLinesFixture, EnsureVisibleAndHiddenHeads)
{
    loadLines(10);
    constexpr int b = SC_FOLDLEVELBASE;
    constexpr int h = SC_FOLDLEVELHEADERFLAG;
    // 0 head{ 1 head{ 2 head{ 3 } } 4 head{ 5 } } 6 ...
    setLevels({b | h, (b + 1) | h, (b + 2) | h, b + 3, (b + 1) | h, b + 2, b, b, b, b});
    for (uptr_t line : {2, 4, 1, 0})
        send(SCI_TOGGLEFOLD, line);
    ASSERT_EQ(shown(), "1.....11111");
    send(SCI_ENSUREVISIBLE, 3);
    EXPECT_EQ(shown(), "11111.11111") << "folds 0, 1 and 2 open, 4 stays contracted";
    EXPECT_EQ(send(SCI_GETFOLDEXPANDED, 4), 0);
    send(SCI_TOGGLEFOLD, 1);
    send(SCI_TOGGLEFOLD, 0);
    ASSERT_EQ(shown(), "1.....11111");
    // Line 4 heads a fold and is hidden: toggling it opens fold 0 and it (fold 1 stays
    // contracted) and moves the caret there.
    send(SCI_TOGGLEFOLD, 4);
    EXPECT_EQ(shown(), "11..1111111");
    EXPECT_EQ(send(SCI_GETCURRENTPOS), send(SCI_POSITIONFROMLINE, 4));
    // Lines hidden outside folds stay hidden; line 0 cannot be hidden.
    send(SCI_HIDELINES, 7, 8);
    send(SCI_HIDELINES, 0, 0);
    EXPECT_EQ(shown(), "11..111..11");
    send(SCI_ENSUREVISIBLE, 8);
    EXPECT_EQ(shown(), "11..111..11");
    send(SCI_SHOWLINES, 7, 8);
    EXPECT_EQ(send(SCI_GETALLLINESVISIBLE), 0) << "fold 1 is still contracted";
}

// A contracted head that a lexer makes a plain line shows its lines again (else nothing could
// open them); a hidden line whose level drops out of the contracted fold is shown; lines
// inserted inside a contracted fold are shown, removed ones go with their state.
TEST_F(cLinesFixture, LevelChangesAndEditsUnderContractedFolds)
{
    loadLines(8);
    constexpr int b = SC_FOLDLEVELBASE;
    constexpr int h = SC_FOLDLEVELHEADERFLAG;
    setLevels({b | h, b + 1, b + 1, b + 1, b, (b + 1) | h, b + 2, b + 2});
    send(SCI_TOGGLEFOLD, 0);
    ASSERT_EQ(shown(), "1...11111");
    send(SCI_SETFOLDLEVEL, 3, b);
    EXPECT_EQ(shown(), "1..111111") << "line 3 left the fold";
    send(SCI_SETFOLDLEVEL, 0, b);
    EXPECT_EQ(shown(), "111111111");
    EXPECT_EQ(send(SCI_GETFOLDEXPANDED, 0), 1);

    send(SCI_TOGGLEFOLD, 5);
    ASSERT_EQ(shown(), "111111..1");
    // Two lines inserted at the start of the hidden line 6 are shown before it; the hidden
    // lines stay hidden and the fold contracted.
    const std::string two = "a\nb\n";
    send(SCI_INSERTTEXT, static_cast<uptr_t>(send(SCI_POSITIONFROMLINE, 6)),
         reinterpret_cast<sptr_t>(two.c_str()));
    EXPECT_EQ(shown(), "11111111..1");
    EXPECT_EQ(send(SCI_GETFOLDEXPANDED, 5), 0);
    // Lines 5 to 7 deleted from line 5's start: the states of lines 6 to 8 go, line 5's stay
    // with the line that now holds the text of the hidden line 8.
    send(SCI_DELETERANGE, static_cast<uptr_t>(send(SCI_POSITIONFROMLINE, 5)),
         send(SCI_POSITIONFROMLINE, 8) - send(SCI_POSITIONFROMLINE, 5));
    EXPECT_EQ(send(SCI_GETLINECOUNT), 8);
    EXPECT_EQ(shown(), "111111.1");
    EXPECT_EQ(send(SCI_GETFOLDEXPANDED, 5), 0);
}

// The fold symbol of every line, as the fold margin draws it: open and closed heads at the
// top level and inside a fold, the body, the end of an inner and of a top-level fold.
TEST_F(cLinesFixture, FoldSymbolsFromLevels)
{
    loadLines(9);
    constexpr int b = SC_FOLDLEVELBASE;
    constexpr int h = SC_FOLDLEVELHEADERFLAG;
    // 0 head{ 1 2 head{ 3 4 } 5 } 6 head-alone 7 top 8
    setLevels({b | h, b + 1, (b + 1) | h, b + 2, b + 2, b + 1, b | h, b, b});
    const qv3::cEditorFolds& folds = component.folds();
    const std::vector<int> open = {SC_MARKNUM_FOLDEROPEN,
                                   SC_MARKNUM_FOLDERSUB,
                                   SC_MARKNUM_FOLDEROPENMID,
                                   SC_MARKNUM_FOLDERSUB,
                                   SC_MARKNUM_FOLDERMIDTAIL,
                                   SC_MARKNUM_FOLDERTAIL,
                                   -1,
                                   -1,
                                   -1};
    for (int line = 0; line < 9; ++line)
        EXPECT_EQ(folds.foldMarker(line), open[static_cast<size_t>(line)]) << line;
    send(SCI_TOGGLEFOLD, 2);
    EXPECT_EQ(folds.foldMarker(2), SC_MARKNUM_FOLDEREND);
    send(SCI_TOGGLEFOLD, 0);
    EXPECT_EQ(folds.foldMarker(0), SC_MARKNUM_FOLDER);
}

}  // namespace

}  // namespace editor_component_lines_test
