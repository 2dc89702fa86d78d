// The action dispatcher of a buffer, one row per act with its effect, and the display
// settings: line-number margin widths, zoom, menu flags and their report.
#include <filesystem>
#include <functional>

#include "qv_scintilla_fixture.h"

namespace qv_scintilla_actions_test
{

using qv_scintilla_fixture::cQvScintillaWindow;
namespace act = textEditorAction;

class cActionsTest : public cQvScintillaWindow
{
protected:
    static std::string lines(int count)
    {
        std::string text;
        for (int i = 1; i < count; ++i)
            text += "line " + std::to_string(i) + "\n";
        return text + "last";
    }
};

// One act: the text it starts from, the action, what must hold afterwards.
struct cActCase
{
    const char* name;
    std::function<void(cQvScintilla&)> prepare;
    cQvTextEditorAction action;
    std::function<void(cQvScintilla&, cQvTextEditorAction&)> check;
};

TEST_F(cActionsTest, EveryActHasItsEffect)
{
    const std::string file = writeFile("acts.sp", "* acts\nR1 a b 1k\nR2 b c 2k\n");
    const std::string other = writeFile("other.sp", "* other\n");
    settings.findReplace.dialog.currentSearchText = "R";
    settings.findReplace.dialog.currentReplaceText = "Q";
    const auto text = [](cQvScintilla& b) { return b.GetTextStd(); };
    const auto select = [](long long from, long long to) {
        return [=](cQvScintilla& b) {
            b.SetSelectionStart(from);
            b.SetSelectionEnd(to);
        };
    };
    const auto none = [](cQvScintilla&) {};
    const std::vector<cActCase> cases = {
        {"3 file name", none, cQvTextEditorAction(act::act_get_file_name, "x", "y"),
         [&](cQvScintilla&, cQvTextEditorAction& a) {
             EXPECT_EQ(a.stringArguments.size(), 1U);
             EXPECT_EQ(a.getStringArgument(0), file);
             EXPECT_TRUE(a.flagHandled);
         }},
        {"12 find next", none, cQvTextEditorAction(act::act_find_next),
         [&](cQvScintilla& b, cQvTextEditorAction& a) {
             EXPECT_TRUE(a.flagHandled);
             EXPECT_EQ(b.GetSelectionStart(), 7);
         }},
        {"13 find previous", [](cQvScintilla& b) { b.GotoPos(b.GetLength()); },
         cQvTextEditorAction(act::act_find_previous),
         [&](cQvScintilla& b, cQvTextEditorAction& a) {
             EXPECT_TRUE(a.flagHandled);
             EXPECT_EQ(b.GetSelectionStart(), 17);
         }},
        {"14 find from the recorded start",
         [&](cQvScintilla&) { settings.findReplace.searchStartPosition = 10; },
         cQvTextEditorAction(act::act_find_from_search_start),
         [&](cQvScintilla& b, cQvTextEditorAction& a) {
             EXPECT_TRUE(a.flagHandled);
             EXPECT_EQ(b.GetSelectionStart(), 17);
             EXPECT_EQ(b.getSearchOrigin(), 10);
         }},
        {"15 replace selection", select(7, 8), cQvTextEditorAction(act::act_replace_selection),
         [&](cQvScintilla& b, cQvTextEditorAction& a) {
             EXPECT_TRUE(a.flagHandled);
             EXPECT_EQ(text(b), "* acts\nQ1 a b 1k\nR2 b c 2k\n");
         }},
        {"17 replace all", none, cQvTextEditorAction(act::act_replace_all),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_EQ(text(b), "* acts\nQ1 a b 1k\nQ2 b c 2k\n");
         }},
        {"19 replace in selection", select(0, 12),
         cQvTextEditorAction(act::act_replace_all_in_selection),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_EQ(text(b), "* acts\nQ1 a b 1k\nR2 b c 2k\n");
         }},
        {"18 read-only: reported, nothing replaced", [](cQvScintilla& b) { b.SetReadOnly(true); },
         cQvTextEditorAction(act::act_replace_all_in_files),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_EQ(text(b), "* acts\nR1 a b 1k\nR2 b c 2k\n");
             const cQvTextEditorAction m = owner.last(act::act_status_message);
             EXPECT_EQ(m.getStringArgument(0), "The file \"%%\" can't be edited (read-only).");
             EXPECT_EQ(m.getStringArgument(1), file);
             EXPECT_EQ(m.getIntArgument(0), 2);
         }},
        {"15 read-only: reported", [](cQvScintilla& b) { b.SetReadOnly(true); },
         cQvTextEditorAction(act::act_replace_selection),
         [&](cQvScintilla&, cQvTextEditorAction& a) {
             EXPECT_FALSE(a.flagHandled);
             EXPECT_EQ(owner.last(act::act_status_message).getStringArgument(0),
                       "The file can't be edited (read-only).");
         }},
        {"24 close an unmodified buffer", none, cQvTextEditorAction(act::act_query_close),
         [&](cQvScintilla& b, cQvTextEditorAction& a) {
             EXPECT_TRUE(a.flagHandled);
             EXPECT_EQ(b.getPendingAction().commandId, 0U);
         }},
        {"36 caret down", none, cQvTextEditorAction(act::act_caret_line_down),
         [&](cQvScintilla& b, cQvTextEditorAction&) { EXPECT_EQ(b.GetCurrentLine(), 1); }},
        {"42 document end", none, cQvTextEditorAction(act::act_caret_document_end),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_EQ(b.GetCurrentPos(), b.GetLength());
         }},
        {"40 line end", none, cQvTextEditorAction(act::act_caret_line_end),
         [&](cQvScintilla& b, cQvTextEditorAction&) { EXPECT_EQ(b.GetCurrentPos(), 6); }},
        {"47 read-only", none, cQvTextEditorAction(act::act_set_read_only),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_TRUE(b.GetReadOnly());
             EXPECT_TRUE(settings.menuActivation.flagReadOnly);
         }},
        {"49 show line ends", none, cQvTextEditorAction(act::act_show_end_of_line),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_TRUE(b.GetViewEOL());
             EXPECT_TRUE(settings.menuActivation.flagViewEndOfLine);
         }},
        {"51 show white space", none, cQvTextEditorAction(act::act_show_whitespace),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_EQ(b.GetViewWhiteSpace(), 1);
             EXPECT_TRUE(settings.menuActivation.flagViewWhitespace);
         }},
        {"53 to CR", none, cQvTextEditorAction(act::act_convert_eol_mac),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_EQ(text(b), "* acts\rR1 a b 1k\rR2 b c 2k\r");
         }},
        {"54 to CR LF, as its label says", none, cQvTextEditorAction(act::act_convert_eol_windows),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_EQ(text(b), "* acts\r\nR1 a b 1k\r\nR2 b c 2k\r\n");
         }},
        {"55 to LF", [](cQvScintilla& b) { b.ConvertEOLs(SC_EOL_CRLF); },
         cQvTextEditorAction(act::act_convert_eol_linux),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_EQ(text(b), "* acts\nR1 a b 1k\nR2 b c 2k\n");
         }},
        {"56 undo", [](cQvScintilla& b) { b.InsertTextStd(0, "new "); },
         cQvTextEditorAction(act::act_undo),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_EQ(text(b), "* acts\nR1 a b 1k\nR2 b c 2k\n");
             EXPECT_TRUE(settings.menuActivation.flagCanRedo);
         }},
        {"57 redo",
         [](cQvScintilla& b) {
             b.InsertTextStd(0, "new ");
             b.Undo();
         },
         cQvTextEditorAction(act::act_redo),
         [&](cQvScintilla& b, cQvTextEditorAction&) { EXPECT_EQ(text(b).substr(0, 4), "new "); }},
        {"58 cut, 60 paste", select(0, 2), cQvTextEditorAction(act::act_cut),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_EQ(text(b).substr(0, 4), "acts");
             b.GotoPos(4);
             cQvTextEditorAction paste(act::act_paste);
             EXPECT_TRUE(b.executeAction(paste));
             EXPECT_EQ(text(b).substr(0, 6), "acts* ");
         }},
        {"58 cut on a read-only buffer",
         [](cQvScintilla& b) {
             b.SetSelectionStart(0);
             b.SetSelectionEnd(2);
             b.SetReadOnly(true);
         },
         cQvTextEditorAction(act::act_cut),
         [&](cQvScintilla& b, cQvTextEditorAction&) { EXPECT_EQ(text(b).substr(0, 2), "* "); }},
        {"61 upper case", select(2, 6), cQvTextEditorAction(act::act_to_uppercase),
         [&](cQvScintilla& b, cQvTextEditorAction&) { EXPECT_EQ(text(b).substr(0, 6), "* ACTS"); }},
        {"66 report menus", none, cQvTextEditorAction(act::act_report_menu_activation),
         [&](cQvScintilla&, cQvTextEditorAction&) {
             EXPECT_EQ(owner.acts(), (std::vector<uint32_t>{act::act_menu_activation_changed}));
         }},
        {"67 removal query, modified", [](cQvScintilla& b) { b.AppendText("x"); },
         cQvTextEditorAction(act::act_query_remove, "why"),
         [&](cQvScintilla& b, cQvTextEditorAction& a) {
             EXPECT_FALSE(a.flagHandled);
             EXPECT_EQ(b.getPendingAction().commandId, act::act_pending_query_remove);
             EXPECT_EQ(owner.last(act::act_ask_save_one).getStringArgument(0), "why");
         }},
        {"167 may be removed", none, cQvTextEditorAction(act::act_pending_query_remove),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_EQ(owner.last(act::act_page_may_be_removed).getIntArgument(0), b.getUniqueId());
         }},
        {"71 clear the change history", [](cQvScintilla& b) { b.InsertTextStd(0, "x"); },
         cQvTextEditorAction(act::act_clear_change_history),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_FALSE(b.CanUndo());
             EXPECT_EQ(b.getChangeBarHistoryPosition(), 0U);
             EXPECT_EQ(b.MarkerNext(0, 1 << 23), -1);
         }},
        {"72 changes saved", [](cQvScintilla& b) { b.InsertTextStd(0, "x"); },
         cQvTextEditorAction(act::act_mark_changes_saved),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_EQ(b.MarkerNext(0, 1 << 23), -1);
             EXPECT_EQ(b.MarkerNext(0, 1 << 24), 0);
         }},
        {"73 SPICE", [](cQvScintilla& b) { b.setLexerMode(3, 0); },
         cQvTextEditorAction(act::act_use_spice_lexer),
         [&](cQvScintilla& b, cQvTextEditorAction&) { EXPECT_EQ(b.getLexerMode(), 1001U); }},
        {"168 open without asking", [](cQvScintilla& b) { b.AppendText("x"); },
         cQvTextEditorAction(act::act_pending_open_file, other, 1LL, -1LL),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_EQ(b.getFileName(), other);
             EXPECT_TRUE(b.GetReadOnly());
         }},
        {"172 close", none, cQvTextEditorAction(act::act_pending_close),
         [&](cQvScintilla&, cQvTextEditorAction&) {
             EXPECT_EQ(owner.acts(), (std::vector<uint32_t>{act::act_may_close}));
         }},
        {"173 open a text, extension in lower case", none,
         cQvTextEditorAction(act::act_pending_open_text, "x = 1\n", ".PY"),
         [&](cQvScintilla& b, cQvTextEditorAction& a) {
             EXPECT_TRUE(a.flagHandled);
             EXPECT_EQ(b.getLexerMode(), 2U);
             EXPECT_EQ(owner.last(act::act_file_name_changed).getStringArgument(0), "unsaved.py");
         }},
        {"174 clear", none, cQvTextEditorAction(act::act_pending_clear),
         [&](cQvScintilla& b, cQvTextEditorAction& a) {
             EXPECT_TRUE(a.flagHandled);
             EXPECT_EQ(text(b), "");
             EXPECT_EQ(b.getFileName(), "");
         }},
        {"176 go to a line", none, cQvTextEditorAction(act::act_goto_line, 1LL),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_EQ(b.GetSelectedTextStd(), "R1 a b 1k");
         }},
        {"176 go to the last line", none, cQvTextEditorAction(act::act_goto_line, 3LL),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             // The line after the last starts at the text's end: one character before it.
             EXPECT_EQ(b.GetSelectionStart(), b.GetLength() - 1);
             EXPECT_EQ(b.GetSelectionEnd(), b.GetLength());
         }},
        {"178 go to a position", none, cQvTextEditorAction(act::act_goto_position, 9LL),
         [&](cQvScintilla& b, cQvTextEditorAction&) { EXPECT_EQ(b.GetSelectedTextStd(), "1"); }},
        {"178 position 0 only moves", [](cQvScintilla& b) { b.GotoPos(5); },
         cQvTextEditorAction(act::act_goto_position, 0LL),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_EQ(b.GetCurrentPos(), 0);
             EXPECT_TRUE(b.GetSelectedTextStd().empty());
         }},
        {"183 open", none, cQvTextEditorAction(act::act_open_file, other, 0LL, -1LL),
         [&](cQvScintilla& b, cQvTextEditorAction& a) {
             EXPECT_TRUE(a.flagHandled);
             EXPECT_EQ(b.getFileName(), other);
         }},
        {"184 another file leaves the flag", none,
         cQvTextEditorAction(act::act_activate_file_page, other),
         [&](cQvScintilla&, cQvTextEditorAction& a) { EXPECT_FALSE(a.flagHandled); }},
        {"185 clear, unmodified", none, cQvTextEditorAction(act::act_clear_editor),
         [&](cQvScintilla& b, cQvTextEditorAction& a) {
             EXPECT_TRUE(a.flagHandled);
             EXPECT_EQ(text(b), "");
         }},
        {"187 open a text, modified: asks", [](cQvScintilla& b) { b.AppendText("x"); },
         cQvTextEditorAction(act::act_open_text_string, "y", ".SP"),
         [&](cQvScintilla& b, cQvTextEditorAction& a) {
             EXPECT_FALSE(a.flagHandled);
             EXPECT_EQ(b.getPendingAction().commandId, act::act_pending_open_text);
             EXPECT_EQ(b.getPendingAction().getStringArgument(1), ".sp");
         }},
        {"188 can replace, modified", [](cQvScintilla& b) { b.AppendText("x"); },
         cQvTextEditorAction(act::act_check_can_replace),
         [&](cQvScintilla&, cQvTextEditorAction& a) { EXPECT_FALSE(a.flagHandled); }},
        {"188 can replace", none, cQvTextEditorAction(act::act_check_can_replace),
         [&](cQvScintilla&, cQvTextEditorAction& a) { EXPECT_TRUE(a.flagHandled); }},
        {"1 save under a path", [](cQvScintilla& b) { b.AppendText("* more\n"); },
         cQvTextEditorAction(act::act_save_file, folder / "copy.sp"),
         [&](cQvScintilla& b, cQvTextEditorAction& a) {
             EXPECT_TRUE(a.flagHandled);
             EXPECT_EQ(b.getFileName(), folder / "copy.sp");
             EXPECT_EQ(readFile(folder / "copy.sp"), "* acts\nR1 a b 1k\nR2 b c 2k\n* more\n");
         }},
        {"166 keep the text",
         [&](cQvScintilla&) { writeFile("acts.sp", "changed on disk, longer\n"); },
         cQvTextEditorAction(act::act_keep_text),
         [&](cQvScintilla& b, cQvTextEditorAction&) {
             EXPECT_FALSE(b.checkIfFileChangedOnDisk());
             writeFile("acts.sp", "* acts\nR1 a b 1k\nR2 b c 2k\n");
         }},
    };
    for (const cActCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(buffer->clearEditorForced());
        ASSERT_TRUE(buffer->openFileForced(file, false, -1));
        buffer->GotoPos(0);
        buffer->setUniqueId(42);
        c.prepare(*buffer);
        owner.reports.clear();
        cQvTextEditorAction action = c.action;
        EXPECT_TRUE(buffer->executeAction(action));
        c.check(*buffer, action);
    }
    cQvTextEditorAction unknown(act::act_show_find_bar);
    EXPECT_FALSE(buffer->executeAction(unknown));
}

TEST_F(cActionsTest, FoldAllAndUnfoldAll)
{
    std::string text = "* top\n";
    for (int i = 0; i < 5; ++i)
        text += ".subckt s" + std::to_string(i) + " a b\nR1 a b 1k\n.ends\n";
    ASSERT_TRUE(buffer->openFile(writeFile("folds.sp", text), false, -1));
    cQvTextEditorAction fold(act::act_fold_all);
    ASSERT_TRUE(buffer->executeAction(fold));
    EXPECT_FALSE(buffer->getFlagAllFoldsExpanded());
    EXPECT_TRUE(buffer->getFlagAllFoldsCollapsed());
    EXPECT_FALSE(buffer->GetFoldExpanded(1));
    EXPECT_FALSE(buffer->GetLineVisible(2));
    EXPECT_FALSE(settings.menuActivation.flagAllFoldsExpanded);
    cQvTextEditorAction unfold(act::act_unfold_all);
    ASSERT_TRUE(buffer->executeAction(unfold));
    EXPECT_TRUE(buffer->getFlagAllFoldsExpanded());
    EXPECT_FALSE(buffer->getFlagAllFoldsCollapsed());
    EXPECT_TRUE(buffer->GetLineVisible(2));

    // A click in the fold margin on a header folds it; elsewhere nothing changes.
    buffer->on_MarginClick(static_cast<int>(buffer->PositionFromLine(4)), 2);
    EXPECT_FALSE(buffer->GetFoldExpanded(4));
    EXPECT_FALSE(buffer->getFlagAllFoldsExpanded());
    buffer->on_MarginClick(static_cast<int>(buffer->PositionFromLine(1)), 1);
    buffer->on_MarginClick(static_cast<int>(buffer->PositionFromLine(2)), 2);
    EXPECT_TRUE(buffer->GetFoldExpanded(1));

    // Text without folds: both flags stay true.
    ASSERT_TRUE(buffer->openTextStringForced("plain\ntext\n", ".txt"));
    ASSERT_TRUE(buffer->executeAction(fold));
    EXPECT_TRUE(buffer->getFlagAllFoldsExpanded());
    EXPECT_TRUE(buffer->getFlagAllFoldsCollapsed());
    ASSERT_TRUE(buffer->executeAction(unfold));
    EXPECT_TRUE(buffer->getFlagAllFoldsExpanded());
    EXPECT_TRUE(buffer->getFlagAllFoldsCollapsed());
}

TEST_F(cActionsTest, LineNumberMarginFollowsLineCountAndZoom)
{
    ASSERT_TRUE(buffer->openTextStringForced(lines(99), ".txt"));
    const int width99 = buffer->getLineNumberMarginWidth();
    EXPECT_EQ(buffer->GetMarginWidth(0), width99);
    ASSERT_TRUE(buffer->openTextStringForced(lines(100), ".txt"));
    EXPECT_EQ(buffer->getLineNumberMarginWidth(), width99);
    EXPECT_EQ(buffer->getLineNumberWidthLimit(), 1000);
    ASSERT_TRUE(buffer->openTextStringForced(lines(999), ".txt"));
    EXPECT_EQ(buffer->getLineNumberMarginWidth(), width99);
    buffer->AppendText("\nline 1000");
    EXPECT_GT(buffer->getLineNumberMarginWidth(), width99) << "widened by the insertion";
    EXPECT_EQ(buffer->getLineNumberWidthLimit(), 10000);
    const int width1000 = buffer->getLineNumberMarginWidth();

    buffer->SetZoom(4);
    EXPECT_GT(buffer->getLineNumberMarginWidth(), width1000) << "a zoom measures anew";
    // A zoom notification with the same level does not.
    buffer->SetMarginWidth(0, 7);
    SCNotification zoom{};
    zoom.nmhdr.code = SCN_ZOOM;
    buffer->on_scintillaNotification(zoom);
    EXPECT_EQ(buffer->GetMarginWidth(0), 7);
    EXPECT_EQ(buffer->GetMarginWidth(1), 10);
    EXPECT_EQ(buffer->GetMarginWidth(2), 16);
}

TEST_F(cActionsTest, MenuFlagsAndTheirReport)
{
    ASSERT_TRUE(buffer->openTextStringForced("abc def\n", ".txt"));
    owner.reports.clear();
    buffer->updateMenuItemActivation(false);
    EXPECT_EQ(owner.count(act::act_menu_activation_changed), 0U) << "nothing changed";
    buffer->updateMenuItemActivation(true);
    EXPECT_EQ(owner.count(act::act_menu_activation_changed), 1U);
    // A selection shows after its command event.
    buffer->SetSelectionStart(0);
    buffer->SetSelectionEnd(3);
    EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return settings.menuActivation.flagHasSelection; }));
    EXPECT_EQ(owner.count(act::act_menu_activation_changed), 2U);
    EXPECT_TRUE(settings.menuActivation.flagModified);
    EXPECT_TRUE(settings.menuActivation.flagCanUndo);
    EXPECT_TRUE(settings.menuActivation.flagUntitled);
    // A buffer's own record takes the flags instead of the shared one.
    qvScintillaConfiguration::cMenuActivationFlag own;
    buffer->setIndividualMenuActivation(&own);
    buffer->updateMenuItemActivation(false);
    EXPECT_TRUE(own.flagHasSelection);
    EXPECT_EQ(own.activePage, 1);
    buffer->setIndividualMenuActivation(nullptr);
}

TEST_F(cActionsTest, NegativeTabWidthKeepsTheComponentsOwn)
{
    settings.tabWidth = 3;
    buffer->configurationChanged();
    EXPECT_EQ(buffer->GetTabWidth(), 3);
    settings.tabWidth = -1;
    buffer->configurationChanged();
    EXPECT_EQ(buffer->GetTabWidth(), 3);
}

}  // namespace qv_scintilla_actions_test
