// Change bars of a buffer in a real window, typed, pasted and undone with xdotool, the
// bars read from the margin's pixels; search and replace in the buffer.
#include "qv_scintilla_fixture.h"

namespace qv_scintilla_change_bars_test
{

using qv_scintilla_fixture::cQvScintillaWindow;
namespace act = textEditorAction;

constexpr int unsavedBar = qvScintilla::marker_unsaved_change;
constexpr int savedBar = qvScintilla::marker_saved_change;

class cChangeBarsTest : public cQvScintillaWindow
{
protected:
    void openLines(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "line " + std::to_string(i) + "\n";
        ASSERT_TRUE(buffer->openFile(writeFile("bars.txt", text), false, -1));
    }
    // The colour of the change-bar margin beside a line, as painted.
    unsigned barPixel(int line)
    {
        EXPECT_TRUE(qvtest::drainMainLoop());
        const qvtest::cScreenShot shot(textWindow());
        int x = 0;
        int y = 0;
        buffer->PointFromPosition(buffer->PositionFromLine(line), x, y);
        const int marginX = buffer->getLineNumberMarginWidth() + 5;
        return shot.pixel(marginX, y + 2) & 0xFFFFFF;
    }
    // Types into the window at the start of a line.
    void typeAt(int line, const std::string& text)
    {
        buffer->GotoPos(buffer->PositionFromLine(line));
        ASSERT_TRUE(xdotool({"type", "--delay", "10", text}));
    }
    std::string lineText(int line)
    {
        std::string text;
        buffer->GetLine(line, text);
        return text;
    }
    bool key(const std::string& keys) { return xdotool({"key", keys}); }
    std::vector<int> lastRecord() const
    {
        const auto& history = buffer->getChangeBarHistory();
        return history.empty() ? std::vector<int>() : history.back().operations;
    }
    void SetUp() override
    {
        cQvScintillaWindow::SetUp();
        if (HasFatalFailure())
            return;
        // The first click gives the text the keyboard focus.
        ASSERT_TRUE(xdotool({"click", "1"}));
    }
};

const unsigned red = 0x0000FF;
const unsigned green = 0x008000;

TEST_F(cChangeBarsTest, TypingMarksALineAndUndoKeepsItRed)
{
    openLines(6);
    EXPECT_TRUE(barLines(unsavedBar).empty()) << "loading leaves no bars";
    const unsigned plain = barPixel(2);
    typeAt(0, "w");
    typeAt(2, "x");
    EXPECT_EQ(barLines(unsavedBar), (std::vector<int>{0, 2}));
    EXPECT_EQ(lastRecord(), (std::vector<int>{1, 2}));
    EXPECT_EQ(barPixel(2), red);
    EXPECT_EQ(barPixel(1), plain);
    ASSERT_TRUE(key("ctrl+z"));
    EXPECT_EQ(lineText(2), "line 2\n");
    EXPECT_EQ(buffer->getChangeBarHistoryPosition(), 1U);
    // The undo's own deletion marks the line again: it stays red until a save.
    EXPECT_EQ(barLines(unsavedBar), (std::vector<int>{0, 2}));
    EXPECT_EQ(barPixel(2), red);
    ASSERT_TRUE(key("ctrl+shift+z"));
    EXPECT_EQ(lineText(2), "xline 2\n");
    EXPECT_EQ(buffer->getChangeBarHistoryPosition(), 2U);
    ASSERT_TRUE(key("ctrl+z"));
    ASSERT_TRUE(key("ctrl+y"));
    EXPECT_EQ(lineText(2), "xline 2\n");
    // Undoing every edit reaches the file's state: the changed lines show as saved.
    ASSERT_TRUE(key("ctrl+z"));
    ASSERT_TRUE(key("ctrl+z"));
    EXPECT_FALSE(buffer->GetModify());
    EXPECT_TRUE(barLines(unsavedBar).empty());
    EXPECT_EQ(barLines(savedBar), (std::vector<int>{0, 2}));
    EXPECT_EQ(barPixel(0), green);
}

TEST_F(cChangeBarsTest, SavedLinesTurnGreenAndRedAgain)
{
    openLines(6);
    typeAt(1, "a");
    typeAt(3, "b");
    ASSERT_TRUE(buffer->saveFile(""));
    EXPECT_TRUE(barLines(unsavedBar).empty());
    EXPECT_EQ(barLines(savedBar), (std::vector<int>{1, 3}));
    EXPECT_EQ(barPixel(3), green);
    typeAt(5, "d");
    typeAt(3, "c");
    EXPECT_EQ(lastRecord(), (std::vector<int>{2, 3}));
    EXPECT_EQ(barPixel(3), red);
    EXPECT_EQ(barLines(savedBar), (std::vector<int>{1}));
    // Undo: green back through the history, then red through the undo's own change.
    ASSERT_TRUE(key("ctrl+z"));
    EXPECT_EQ(barLines(unsavedBar), (std::vector<int>{3, 5}));
    EXPECT_EQ(barLines(savedBar), (std::vector<int>{1}));
}

TEST_F(cChangeBarsTest, PastingLinesRecordsOneRun)
{
    openLines(8);
    typeAt(7, "z");
    buffer->CopyText(std::string("p1\np2\np3").size(), "p1\np2\np3");
    buffer->GotoPos(buffer->PositionFromLine(2));
    ASSERT_TRUE(key("ctrl+v"));
    EXPECT_EQ(lineText(2), "p1\n");
    EXPECT_EQ(barLines(unsavedBar), (std::vector<int>{2, 3, 4, 9}));
    EXPECT_EQ(lastRecord(), (std::vector<int>{3, 2, 4}));
    for (int line : {2, 3, 4})
        EXPECT_EQ(barPixel(line), red) << line;
    ASSERT_TRUE(key("ctrl+z"));
    // The run goes; the undo's deletion marks the line where it starts.
    EXPECT_EQ(barLines(unsavedBar), (std::vector<int>{2, 7}));

    // Text ending with a line break marks up to the line of its last character.
    buffer->InsertTextStd(buffer->PositionFromLine(4), "q1\nq2\n");
    EXPECT_EQ(barLines(unsavedBar), (std::vector<int>{2, 4, 5, 9}));
    // A deletion that joins lines marks only the line where it starts.
    buffer->DeleteRange(buffer->PositionFromLine(0) + 2, 10);
    EXPECT_EQ(barLines(unsavedBar).front(), 0);
    EXPECT_EQ(barLines(unsavedBar)[1], 1) << "line 2 moved up by the joined line";
    EXPECT_EQ(lastRecord(), (std::vector<int>{1, 0}));
}

TEST_F(cChangeBarsTest, NewTypingAfterUndoDropsTheRedoTail)
{
    openLines(6);
    typeAt(1, "a");
    typeAt(4, "b");
    ASSERT_EQ(buffer->getChangeBarHistory().size(), 2U);
    buffer->Undo();
    EXPECT_EQ(buffer->getChangeBarHistoryPosition(), 1U);
    typeAt(0, "c");
    EXPECT_EQ(buffer->getChangeBarHistory().size(), 2U);
    EXPECT_EQ(lastRecord(), (std::vector<int>{1, 0}));
    EXPECT_FALSE(buffer->CanRedo());
    // Clearing keeps the position: the next record pads with a filler entry.
    ASSERT_TRUE(buffer->clearEditorForced());
    EXPECT_TRUE(buffer->getChangeBarHistory().empty());
    EXPECT_TRUE(barLines(unsavedBar).empty());
    buffer->AppendText("new");
    ASSERT_EQ(buffer->getChangeBarHistory().size(), 3U);
    EXPECT_EQ(buffer->getChangeBarHistory()[0].undoIndex, -1);
}

// ---- Search and replace --------------------------------------------------------------------

class cSearchTest : public cQvScintillaWindow
{
protected:
    void searchFor(const std::string& search, const std::string& replace = "")
    {
        settings.findReplace.dialog.currentSearchText = search;
        settings.findReplace.dialog.currentReplaceText = replace;
    }
    bool act(uint32_t code)
    {
        cQvTextEditorAction action(code);
        EXPECT_TRUE(buffer->executeAction(action));
        return action.flagHandled;
    }
};

TEST_F(cSearchTest, AllFilesSearchEndsAfterComingFullCircle)
{
    ASSERT_TRUE(buffer->openTextStringForced("alpha beta gamma\n", ".txt"));
    buffer->GotoPos(2);
    cQvTextEditorAction reset(act::act_reset_search_start);
    ASSERT_TRUE(buffer->executeAction(reset));
    searchFor("beta");
    settings.findReplace.dialog.flagAllOpenFiles = true;
    EXPECT_TRUE(act(act::act_find_next));
    EXPECT_EQ(buffer->GetSelectionStart(), 6);
    EXPECT_TRUE(act(act::act_find_next)) << "the first wrap is allowed";
    EXPECT_EQ(buffer->GetSelectionStart(), 6);
    EXPECT_TRUE(buffer->getFlagFindNextWrapped());
    buffer->GotoPos(3);
    EXPECT_FALSE(act(act::act_find_next)) << "full circle";
    EXPECT_EQ(buffer->GetCurrentPos(), 3) << "view restored";

    // Without the option the search cycles for ever.
    settings.findReplace.dialog.flagAllOpenFiles = false;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(act(act::act_find_next)) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(act(act::act_find_previous)) << i;
    EXPECT_TRUE(buffer->getFlagFindPreviousWrapped());
    EXPECT_FALSE(buffer->getFlagFindNextWrapped());
}

TEST_F(cSearchTest, WithTheFocusInTheBufferEverySelectionResetsTheStart)
{
    ASSERT_TRUE(buffer->openTextStringForced("one two one two\n", ".txt"));
    ASSERT_TRUE(xdotool({"click", "1"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return buffer->checkBufferHasFocus(); }));
    searchFor("two");
    settings.findReplace.dialog.flagAllOpenFiles = true;
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(act(act::act_find_next)) << i;
}

TEST_F(cSearchTest, ReplaceAndReplaceAll)
{
    struct cReplaceCase
    {
        const char* name;
        const char* text;
        const char* search;
        const char* replace;
        long long selectionStart;
        long long selectionEnd;
        uint32_t code;
        const char* result;
        bool handled;
    };
    const cReplaceCase cases[] = {
        {"the selection is no match", "abc abc", "abc", "x", 1, 3, act::act_replace_selection,
         "abc abc", false},
        {"the selection is a match", "abc abc", "abc", "xy", 4, 7, act::act_replace_selection,
         "abc xy", true},
        {"the replacement holds the text", "a aa a", "a", "ba", 0, 0, act::act_replace_all,
         "ba baba ba", false},
        {"in the selection only", "a a a a", "a", "b", 2, 5, act::act_replace_all_in_selection,
         "a b b a", false},
        {"an empty search text", "a a", "", "b", 0, 0, act::act_replace_all, "a a", false},
        {"case", "Ab ab", "ab", "x", 0, 0, act::act_replace_all, "x x", false},
    };
    for (const cReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(buffer->openTextStringForced(c.text, ".txt"));
        searchFor(c.search, c.replace);
        buffer->SetSelectionStart(c.selectionStart);
        buffer->SetSelectionEnd(c.selectionEnd);
        EXPECT_EQ(act(c.code), c.handled);
        EXPECT_EQ(buffer->GetTextStd(), c.result);
    }
    // Match case.
    ASSERT_TRUE(buffer->openTextStringForced("Ab ab", ".txt"));
    settings.findReplace.dialog.flagCaseSensitive = true;
    act(act::act_replace_all);
    EXPECT_EQ(buffer->GetTextStd(), "Ab x");
    settings.findReplace.dialog.flagCaseSensitive = false;

    // The caret after replaced matches stays at the same text; one undo takes all back.
    ASSERT_TRUE(buffer->openTextStringForced("a1 a2 a3 end", ".txt"));
    searchFor("a", "long");
    buffer->GotoPos(9);
    act(act::act_replace_all);
    EXPECT_EQ(buffer->GetTextStd(), "long1 long2 long3 end");
    EXPECT_EQ(buffer->GetTextStd().substr(static_cast<size_t>(buffer->GetCurrentPos())), "end");
    buffer->Undo();
    EXPECT_EQ(buffer->GetTextStd(), "a1 a2 a3 end");
}

// Replace all over many lines, the view scrolled away from the matches: the text, the view
// port (first line, caret, selection, no sideways scroll), one undo step, the change bars of
// the changed lines and two text reports per match.
TEST_F(cSearchTest, ReplaceAllKeepsTheViewAndFormsOneStep)
{
    std::string text;
    std::string expected;
    std::vector<int> changedLines;
    for (int line = 0; line < 300; ++line) {
        const bool hasMatch = line % 7 == 3;
        std::string row = "n" + std::to_string(line) + (hasMatch ? " R1 x R1" : " Q1");
        if (line == 150)
            row += std::string(200, '-') + " R1";
        text += row + "\n";
        std::string replaced = row;
        for (size_t at = replaced.find("R1 "); at != std::string::npos;
             at = replaced.find("R1 ", at + 5))
            replaced.replace(at, 3, "Rout ");
        if (replaced != row)
            changedLines.push_back(line);
        expected += replaced + "\n";
    }
    ASSERT_TRUE(buffer->openFile(writeFile("replace.txt", text), false, -1));
    searchFor("R1 ", "Rout ");
    buffer->SetFirstVisibleLine(100);
    const long long selected = buffer->PositionFromLine(120);
    buffer->SetSelectionStart(selected);
    buffer->SetSelectionEnd(selected + 4);
    const std::string selectedText = buffer->GetSelectedTextStd();
    const size_t reportsBefore = owner.count(act::act_text_modified);
    act(act::act_replace_all);
    EXPECT_EQ(buffer->GetTextStd(), expected);
    EXPECT_EQ(buffer->GetFirstVisibleLine(), 100);
    EXPECT_EQ(buffer->GetXOffset(), 0);
    EXPECT_EQ(buffer->GetSelectedTextStd(), selectedText);
    EXPECT_EQ(buffer->LineFromPosition(buffer->GetCurrentPos()), 120);
    EXPECT_EQ(barLines(qvScintilla::marker_unsaved_change), changedLines);
    size_t matches = 0;
    for (size_t at = text.find("R1 "); at != std::string::npos; at = text.find("R1 ", at + 3))
        ++matches;
    EXPECT_EQ(owner.count(act::act_text_modified) - reportsBefore, 2 * matches);
    buffer->Undo();
    EXPECT_EQ(buffer->GetTextStd(), text);
    EXPECT_FALSE(buffer->CanUndo());
    buffer->Redo();
    EXPECT_EQ(buffer->GetTextStd(), expected);

    // Room for two replacements only: the last two matches are replaced, the others kept
    // whole, and the caret after them moves by those two.
    ASSERT_TRUE(buffer->clearEditorForced());
    ASSERT_TRUE(buffer->openFile(writeFile("limit.txt", "R1 a R1 b R1 c R1 d"), false, -1));
    auto* view = static_cast<gtkQvEditorView*>(buffer->getScintilla()->view);
    view->component().document().setMaximumLength(buffer->GetLength() + 5);
    buffer->GotoPos(buffer->GetLength());
    act(act::act_replace_all);
    view->component().document().setMaximumLength(qv3::cEditorDocument::default_maximum_length);
    EXPECT_EQ(buffer->GetTextStd(), "R1 a R1 b Rout c Rout d");
    EXPECT_EQ(buffer->GetCurrentPos(), buffer->GetLength());
    buffer->Undo();
    EXPECT_EQ(buffer->GetTextStd(), "R1 a R1 b R1 c R1 d");
}

TEST_F(cSearchTest, AMatchUnderTheFindBarIsScrolledClear)
{
    std::string line(120, 'x');
    line.replace(70, 5, "match");
    ASSERT_TRUE(buffer->openTextStringForced(line + "\n", ".txt"));
    int screenX = 0;
    int screenY = 0;
    buffer->getWidgetScreenPosition(screenX, screenY);
    // The bar over the right half of the window.
    settings.findReplace.setFindDialogPosition(screenX + 250, screenY - 10, 250, 300);
    searchFor("match");
    buffer->GotoPos(0);
    EXPECT_TRUE(act(act::act_find_next));
    int x = 0;
    int y = 0;
    buffer->PointFromPosition(75, x, y);
    EXPECT_LE(screenX + x, screenX + 250) << "the match's end is left of the bar";
    EXPECT_GT(buffer->GetXOffset(), 0);
    EXPECT_EQ(buffer->GetSelectedTextStd(), "match");
}

TEST_F(cSearchTest, FilePositionCorrections)
{
    auto& corrections = buffer->getPositionCorrections();
    corrections = {qvScintilla::cPositionCorrection(10, 5),
                   qvScintilla::cPositionCorrection(30, -4)};
    struct cCorrectionCase
    {
        int position;
        bool strict;
        int result;
    };
    const cCorrectionCase cases[] = {
        {5, true, 5},  {10, true, 15},  {20, true, 25},  {31, true, 32},
        {5, false, 5}, {20, false, 25}, {26, false, 27},
    };
    for (const cCorrectionCase& c : cases)
        EXPECT_EQ(buffer->correctFilePosition(c.position, c.strict), c.result)
            << c.position << (c.strict ? " strict" : "");
    corrections = {qvScintilla::cPositionCorrection(10, -5)};
    EXPECT_EQ(buffer->correctFilePosition(12, true), -1) << "inside a removed stretch";
    EXPECT_EQ(buffer->correctFilePosition(16, true), 11);
    const qvScintilla::cPositionCorrection added(4, 3);
    EXPECT_EQ(added.getEndPos(), 7);
    EXPECT_TRUE(added.checkIsConcerned(7));
    EXPECT_FALSE(added.checkIsConcerned(8));
}

}  // namespace qv_scintilla_change_bars_test
