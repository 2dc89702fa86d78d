// The detachable page in a real window: its file-name label (cut at the front, tool tip,
// "Copy File Path"), the tool bar when detached, its Control keys attached and detached,
// its own find/replace state and bars, a picture of a detached page.
#include <gtest/gtest.h>

#include "editor/app/editor_page_fixture.h"
#include "editor/app/qv_text_editor_file_name.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_combo_box.h"
#include "support/gtk/gtk_answers.h"
#include "support/gtk/screen_shot.h"
#include "support/temporary_directory.h"

namespace qv_scintilla_detached_test
{

using editor_page_fixture::cEditorPageWindow;
using textEditorAction::act_type;

class DetachedPage : public cEditorPageWindow
{
protected:
    cQvTextEditorFileName& label() { return *page->getFileNameLabel(); }
    std::string shownLabel() { return std::string(label().getLabel()); }
    static bool shown(gtkQvWidget* widget)
    {
        return widget != nullptr && widget->checkWidgetIsShown();
    }
    bool detach()
    {
        page->setFlagDetached(true);
        return qvtest::drainMainLoop();
    }
};

// ---- the file-name label -------------------------------------------------------------------

// Six characters are never cut; a long path is cut at the front behind "..." with the whole
// path as tool tip, and a wider label shows more of it; an empty path reads "File Not Saved".
TEST_F(DetachedPage, LabelCutsLongPathsAtTheFront)
{
    ASSERT_NE(page->getFileNameLabel(), nullptr);
    EXPECT_EQ(shownLabel(), qvTextEditorFileName::file_not_saved) << "a page without a file";

    label().resizeWidget(label().posX, label().posY, 5, label().height);
    EXPECT_FALSE(label().setLabelTruncateFront(qv3::cQvString("/a/b.c")));
    EXPECT_EQ(shownLabel(), "/a/b.c");

    const std::string path =
        "/home/someone/projects/power_supplies/netlists/regulator/stage_two/output_filter.sp";
    label().resizeWidget(label().posX, label().posY, 200, label().height);
    EXPECT_TRUE(label().setLabelTruncateFront(qv3::cQvString(path)));
    const std::string narrow = shownLabel();
    ASSERT_EQ(narrow.rfind("...", 0), 0u) << narrow;
    EXPECT_EQ(path.substr(path.size() - (narrow.size() - 3)), narrow.substr(3));
    EXPECT_LT(narrow.size(), path.size());

    ASSERT_TRUE(qvtest::drainMainLoop());
    int sx = 0, sy = 0;
    label().getWidgetScreenPosition(sx, sy);
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(sx + 20), std::to_string(sy + 4)}));
    ASSERT_TRUE(waitFor([&] { return !label().getToolTipText().empty(); }));
    EXPECT_EQ(std::string(label().getToolTipText()), path);

    // Wider: the size event cuts again, and less.
    label().resizeWidget(label().posX, label().posY, 400, label().height);
    ASSERT_TRUE(waitFor([&] { return shownLabel().size() > narrow.size(); })) << shownLabel();
    EXPECT_EQ(path.substr(path.size() - (shownLabel().size() - 3)), shownLabel().substr(3));

    EXPECT_FALSE(label().setLabelTruncateFront(qv3::cQvString()));
    EXPECT_EQ(shownLabel(), "File Not Saved");
}

// "Copy File Path" from the right button's menu puts exactly the path on the clipboard; the
// placeholder of a page without a file is never copied.
TEST_F(DetachedPage, CopyFilePathPutsThePathOnTheClipboard)
{
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    gtk_clipboard_set_text(clipboard, "before", -1);
    EXPECT_FALSE(label().copyFilePath());
    const std::string path = "/tmp/some folder/a.sp";
    page->setFileNameText(path);
    {
        qvtest::cMenuAnswer answer(0);
        int sx = 0, sy = 0;
        label().getWidgetScreenPosition(sx, sy);
        ASSERT_TRUE(
            xdotool({"mousemove", std::to_string(sx + 10), std::to_string(sy + 4), "click", "3"}));
        ASSERT_TRUE(waitFor([&] { return answer.answered; }));
        EXPECT_EQ(answer.itemCount, 1);
    }
    ASSERT_TRUE(qvtest::drainMainLoop());
    gchar* text = gtk_clipboard_wait_for_text(clipboard);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), path);
    g_free(text);
}

// ---- detaching and attaching ---------------------------------------------------------------

// Detached: the six buttons in order along the left edge 5 pixels inside, label and buffer
// right of it by the bar's width plus 10; a frame round the buffer; attached again the bar
// is hidden.
TEST_F(DetachedPage, DetachShowsToolBarAlongTheLeftEdge)
{
    const int attachedBufferX = buffer->posX;
    const int attachedLabelX = label().posX;
    ASSERT_TRUE(detach());
    cQvGtkBitmapButtonBar* bar = page->getToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(shown(bar));
    const std::vector<std::pair<long, std::string>> expected = {
        {13241, "Attach To Tabs"}, {13242, "Save File"}, {13243, "Save File As"},
        {13244, "Find In File"},   {13245, "Unfold"},    {13246, "Fold"}};
    ASSERT_EQ(bar->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*bar)[i]->getEventId(), expected[i].first) << i;
        EXPECT_EQ((*bar)[i]->getWidgetLabel(), expected[i].second) << i;
        if (i > 0)
            EXPECT_GT((*bar)[i]->posY, (*bar)[i - 1]->posY) << "one column, in order";
    }
    EXPECT_EQ(bar->posX, 5);
    EXPECT_EQ(bar->posY, 5);
    EXPECT_EQ(buffer->posX, 5 + bar->width + 10 + attachedBufferX);
    EXPECT_EQ(label().posX, 5 + bar->width + 10 + attachedLabelX);
    EXPECT_EQ(buffer->individualFindReplaceConf().dialog.searchHistory,
              page->getFindReplace().dialog.searchHistory);
    EXPECT_EQ(&buffer->individualFindReplaceConf(), &page->getFindReplace());

    // The picture: the frame round the buffer differs from the page's background.
    ASSERT_TRUE(waitFor([&] {
        page->eventuallyRedraw(true, false);
        return !page->flagRedrawRequired;
    }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_TRUE(
        editor_page_fixture::saveScreenShot(page->getDrawableWindow(), "editor_detached_page"));
    qvtest::cScreenShot shot(page->getDrawableWindow());
    EXPECT_NE(shot.pixel(buffer->posX - 1, buffer->posY + 20), shot.pixel(2, page->height - 3));

    page->setFlagDetached(false);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_FALSE(shown(bar));
    EXPECT_EQ(buffer->posX, attachedBufferX);
    EXPECT_EQ(&buffer->individualFindReplaceConf(), &settings.findReplace);
}

// "Save File" stays grey for a modified buffer without a name; "Find In File" is grey while
// the page's own bar is shown.
TEST_F(DetachedPage, ToolBarState)
{
    ASSERT_TRUE(typeIntoBuffer({"type", "x"}));
    ASSERT_TRUE(detach());
    cQvGtkBitmapButtonBar& bar = *page->getToolBar();
    const auto enabled = [&](long id) { return bar.findButton(id)->getFlagEnabled(); };
    EXPECT_TRUE(buffer->GetModify());
    EXPECT_FALSE(enabled(qvScintillaDetached::id_save));
    EXPECT_TRUE(enabled(qvScintillaDetached::id_save_as));
    EXPECT_TRUE(enabled(qvScintillaDetached::id_find));
    ASSERT_TRUE(clickButton(bar, qvScintillaDetached::id_find));
    ASSERT_TRUE(waitFor([&] { return !enabled(qvScintillaDetached::id_find); }));
    EXPECT_TRUE(shown(page->getFindReplaceDialog()));
    cFindReplaceDialog& find = *page->getFindReplaceDialog();
    ASSERT_TRUE(clickButton(*find.getButtonBar(), genericFindReplaceDialog::id_close));
    ASSERT_TRUE(waitFor([&] { return enabled(qvScintillaDetached::id_find); }));
    EXPECT_EQ(owner.count(act_type::act_find_bar_hidden), 0u) << "a detached page keeps them";
}

// Ctrl+F goes to the owner while attached; detached it opens the page's own bar (Ctrl+H in
// replace mode, Ctrl+G the goto-line bar). Ctrl+A, U, L, Z and Y act on the buffer in both
// settings and never reach the owner. Attached again, the bars are hidden.
TEST_F(DetachedPage, ControlKeysAttachedAndDetached)
{
    ASSERT_TRUE(typeIntoBuffer({"type", "Hello"}));
    ASSERT_TRUE(waitFor([&] { return text() == "Hello"; }));
    ASSERT_TRUE(xdotool({"key", "ctrl+a", "ctrl+u"}));
    ASSERT_TRUE(waitFor([&] { return text() == "HELLO"; })) << text();
    ASSERT_TRUE(xdotool({"key", "ctrl+l"}));
    ASSERT_TRUE(waitFor([&] { return text() == "hello"; })) << text();
    ASSERT_TRUE(xdotool({"key", "ctrl+z"}));
    ASSERT_TRUE(waitFor([&] { return text() == "HELLO"; })) << text();
    ASSERT_TRUE(xdotool({"key", "ctrl+y"}));
    ASSERT_TRUE(waitFor([&] { return text() == "hello"; })) << text();
    EXPECT_EQ(owner.count(act_type::act_ctrl_key), 0u);

    ASSERT_TRUE(xdotool({"key", "ctrl+f"}));
    ASSERT_TRUE(waitFor([&] { return owner.count(act_type::act_ctrl_key) == 1; }))
        << ::testing::PrintToString(owner.acts());
    EXPECT_EQ(owner.last(act_type::act_ctrl_key).getIntArgument(0), 'f');
    EXPECT_EQ(page->getFindReplaceDialog(), nullptr);

    ASSERT_TRUE(detach());
    owner.reports.clear();
    ASSERT_TRUE(typeIntoBuffer({"key", "ctrl+f"}));
    ASSERT_TRUE(waitFor([&] { return shown(page->getFindReplaceDialog()); }));
    EXPECT_EQ(page->getFindReplaceDialog()->getDialogType(),
              genericFindReplaceDialog::find_in_current_file);
    EXPECT_EQ(page->getFindReplaceDialog()->getIndividualFindReplace(), &page->getFindReplace());
    ASSERT_TRUE(typeIntoBuffer({"key", "ctrl+h"}));
    ASSERT_TRUE(waitFor([&] {
        return page->getFindReplaceDialog()->getDialogType() ==
               genericFindReplaceDialog::replace_in_current_file;
    }));
    ASSERT_TRUE(typeIntoBuffer({"key", "ctrl+g"}));
    ASSERT_TRUE(waitFor([&] { return shown(page->getGotoLineDialog()); }));
    EXPECT_FALSE(shown(page->getFindReplaceDialog()));
    ASSERT_TRUE(typeIntoBuffer({"key", "ctrl+a", "ctrl+u"}));
    ASSERT_TRUE(waitFor([&] { return text() == "HELLO"; })) << text();
    EXPECT_EQ(owner.count(act_type::act_ctrl_key), 0u);

    page->setFlagDetached(false);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_FALSE(shown(page->getGotoLineDialog()));
    EXPECT_FALSE(shown(page->getToolBar()));
}

// Detached, the page searches with its own bar on its own buffer: typed text (act 100),
// F3 (111) and Escape (110) never go to the owner.
TEST_F(DetachedPage, DetachedPageSearchesItsOwnBuffer)
{
    buffer->SetText(qv3::cQvString("one beta two beta three\n"));
    ASSERT_TRUE(detach());
    ASSERT_TRUE(typeIntoBuffer({"key", "ctrl+Home", "ctrl+f"}));
    ASSERT_TRUE(waitFor([&] { return shown(page->getFindReplaceDialog()); }));
    cFindReplaceDialog& find = *page->getFindReplaceDialog();
    ASSERT_TRUE(clickOn(*find.getControls()->getSearchField()));
    ASSERT_TRUE(xdotool({"type", "beta"}));
    ASSERT_TRUE(waitFor([&] { return buffer->GetSelectedTextStd() == "beta"; }));
    EXPECT_EQ(buffer->GetSelectionStart(), 4);
    ASSERT_TRUE(xdotool({"key", "F3"}));
    ASSERT_TRUE(waitFor([&] { return buffer->GetSelectionStart() == 13; }))
        << buffer->GetSelectionStart();
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_TRUE(waitFor([&] { return !shown(&find); }));
    for (uint32_t act : {97u, 98u, 100u, 110u, 111u, 112u})
        EXPECT_EQ(owner.count(act), 0u) << act;
    // The search texts stay with the page across attaching; the position is cleared by the
    // next detach.
    page->setFlagDetached(false);
    EXPECT_EQ(page->getFindReplace().dialog.currentSearchText, "beta");
    EXPECT_TRUE(settings.findReplace.dialog.currentSearchText.empty());
    ASSERT_TRUE(detach());
    EXPECT_TRUE(page->getFindReplace().checkSearchStartPositionIsUndefined());
    EXPECT_EQ(page->getFindReplace().dialog.currentSearchText, "beta");
}

// Without a buffer: empty names, -1 positions, false flags; act 91 updates the label and
// still reaches the owner.
TEST_F(DetachedPage, QueriesAndFileNameReports)
{
    auto* empty = new cQvScintillaDetached(host, settings, owner);
    EXPECT_EQ(empty->getFileName(), "");
    EXPECT_EQ(empty->GetCurrentPos(), -1);
    EXPECT_EQ(empty->GetSelectionStart(), -1);
    EXPECT_FALSE(empty->GetModify());
    EXPECT_FALSE(empty->getFlagTabMarkedAsModified());
    cQvTextEditorAction request(act_type::act_find_next);
    EXPECT_FALSE(empty->executeAction(request));
    ASSERT_NE(empty->getFileNameLabel(), nullptr);
    EXPECT_EQ(std::string(empty->getFileNameLabel()->getFullText()), "File Not Saved");
    empty->resizeWidget(0, 0, 400, 100);
    empty->showWidget();
    ASSERT_TRUE(waitFor(
        [&] { return std::string(empty->getFileNameLabel()->getLabel()) == "File Not Saved"; }));

    qvtest::cTemporaryDirectory folder;
    const std::string path = folder.writeFile("named.sp", "* netlist\n");
    cQvTextEditorAction open(act_type::act_open_file, path, 0LL, -1LL);
    ASSERT_TRUE(page->executeAction(open));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(page->getFileNameLabel()->getFullText(), qv3::cQvString(path));
    EXPECT_GE(owner.count(act_type::act_file_name_changed) + owner.count(act_type::act_file_opened),
              1u);
    EXPECT_EQ(page->getFileName(), path);
}

}  // namespace qv_scintilla_detached_test
