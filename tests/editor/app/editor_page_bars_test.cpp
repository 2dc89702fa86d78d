// The page base with its two bars over a buffer in a real window: which bar is shown, where,
// with what search text; the status line's switch; the find/replace bar's acts from keys and
// clicks; the goto-line bar's fields.
#include <gtest/gtest.h>

#include "editor/app/editor_page_fixture.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_check_box.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_combo_box.h"
#include "gui/widgets/sidebar/custom_status_bar_impl.h"

namespace editor_page_bars_test
{

using editor_page_fixture::cEditorPageWindow;
using gotoLineDialog::cNumberField;
using textEditorAction::act_type;
using u32s = std::vector<uint32_t>;

class EditorPageBars : public cEditorPageWindow
{
protected:
    cFindReplaceDialog& openFindBar(int mode)
    {
        page->createFindReplaceDialog(buffer, mode);
        EXPECT_NE(page->getFindReplaceDialog(), nullptr);
        EXPECT_TRUE(qvtest::drainMainLoop());
        return *page->getFindReplaceDialog();
    }
    cGotoLineDialog& openGotoBar()
    {
        page->createGotoLineDialog(buffer);
        EXPECT_NE(page->getGotoLineDialog(), nullptr);
        EXPECT_TRUE(qvtest::drainMainLoop());
        return *page->getGotoLineDialog();
    }
    static bool shown(gtkQvWidget* bar) { return bar != nullptr && bar->checkWidgetIsShown(); }
    // Focus in the bar's search field, then the keys.
    bool typeIntoSearchField(const std::vector<std::string>& keys)
    {
        gtkQvComboBox& field = *page->getFindReplaceDialog()->getControls()->getSearchField();
        if (!clickOn(field))
            return false;
        return xdotool(keys);
    }
};

// Each bar hides the other; a bar stands in the buffer's top right corner.
TEST_F(EditorPageBars, FindBarAndGotoBarHideEachOther)
{
    cFindReplaceDialog& find = openFindBar(0);
    ASSERT_TRUE(shown(&find));
    EXPECT_EQ(find.posX + find.width, buffer->posX + buffer->width);
    EXPECT_EQ(find.posY, buffer->posY);
    EXPECT_EQ(find.height, find.minimumHeight);

    cGotoLineDialog& go = openGotoBar();
    EXPECT_TRUE(shown(&go));
    EXPECT_FALSE(shown(&find));
    EXPECT_EQ(go.posX + go.width, buffer->posX + buffer->width);
    EXPECT_EQ(go.height, go.minimumHeight);

    openFindBar(3);
    EXPECT_TRUE(shown(&find));
    EXPECT_FALSE(shown(&go));
}

// Opened again while shown, the bar stays where it is and only changes mode and text; the
// selection is the search text only when the buffer has the focus.
TEST_F(EditorPageBars, SecondOpeningKeepsPlaceAndTakesSelectionFromFocusedBuffer)
{
    buffer->SetText(qv3::cQvString("alpha beta gamma\n"));
    buffer->SetSelectionVoid(6, 10);
    cFindReplaceDialog& find = openFindBar(0);
    gtkQvComboBox& searchField = *find.getControls()->getSearchField();
    EXPECT_EQ(searchField.getText(), "") << "the buffer had no focus";
    find.resizeWidget(find.posX - 30, find.posY + 7, find.width, find.height);
    const int x = find.posX;
    const int y = find.posY;

    ASSERT_TRUE(typeIntoBuffer({"key", "shift+End"}));
    ASSERT_TRUE(waitFor([&] { return buffer->checkBufferHasFocus(); }));
    buffer->SetSelectionVoid(6, 10);
    page->createFindReplaceDialog(buffer, 3);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(find.getDialogType(), genericFindReplaceDialog::replace_in_current_file);
    EXPECT_EQ(searchField.getText(), "beta");
    EXPECT_EQ(find.posX, x);
    EXPECT_EQ(find.posY, y);
    EXPECT_TRUE(shown(&find));
}

// Over a buffer without size the bar is made but not shown.
TEST_F(EditorPageBars, BufferWithoutSizeGetsHiddenBar)
{
    buffer->width = 0;
    page->createFindReplaceDialog(buffer, 0);
    page->createGotoLineDialog(buffer);
    ASSERT_TRUE(qvtest::drainMainLoop());
    ASSERT_NE(page->getFindReplaceDialog(), nullptr);
    ASSERT_NE(page->getGotoLineDialog(), nullptr);
    EXPECT_FALSE(shown(page->getFindReplaceDialog()));
    EXPECT_FALSE(shown(page->getGotoLineDialog()));
    // Nothing without a buffer.
    page->hideDialogs();
    page->createFindReplaceDialog(nullptr, 0);
    EXPECT_FALSE(shown(page->getFindReplaceDialog()));
}

// Act 194: no integer changes nothing; 0 switches the line off, 1 on (and answers true).
TEST_F(EditorPageBars, StatusLineSwitchedByAct194)
{
    cQvTextEditorAction noStatusLine(act_type::act_set_option_enable_status_bar, 1LL);
    EXPECT_FALSE(page->executeActionEditorPage(noStatusLine));
    page->createStatusBar();
    ASSERT_NE(page->getStatusBar(), nullptr);
    EXPECT_FALSE(page->getStatusBar()->getFlagEnable());
    struct cCase
    {
        bool withInteger;
        long long value;
        bool result;
        bool enabled;
    };
    const cCase cases[] = {{false, 0, false, false},
                           {true, 1, true, true},
                           {false, 0, false, true},
                           {true, 0, false, false}};
    for (const cCase& c : cases) {
        cQvTextEditorAction action(act_type::act_set_option_enable_status_bar);
        if (c.withInteger)
            action.intArguments.push_back(c.value);
        EXPECT_EQ(page->executeActionEditorPage(action), c.result) << c.value;
        EXPECT_EQ(page->getStatusBar()->getFlagEnable(), c.enabled) << c.value;
        EXPECT_EQ(settings.flagStatusBarShown, c.enabled) << c.value;
    }
    cQvTextEditorAction other(act_type::act_hide_bars, 1LL);
    EXPECT_FALSE(page->executeActionEditorPage(other));
    EXPECT_TRUE(page->printStatusBarMessage(1, "Saved %%", "a.sp") ||
                !page->getStatusBar()->getFlagEnable());
}

// ---- the find/replace bar ----------------------------------------------------------------------

// Typed characters search as typed: with a start recorded for 97 the second character sends
// only 100 and F3 only 98; while the start stays undefined every step starts anew with 97.
TEST_F(EditorPageBars, SearchAsTypedAndFindNext)
{
    for (bool recorded : {true, false}) {
        SCOPED_TRACE(recorded ? "start recorded" : "start undefined");
        owner.recordSearchStart = recorded;
        settings.findReplace.clearSearchPosition();
        openFindBar(0).getControls()->getSearchField()->setText("");
        ASSERT_TRUE(qvtest::drainMainLoop());
        owner.reports.clear();
        ASSERT_TRUE(typeIntoSearchField({"type", recorded ? "ab" : "cd"}));
        const u32s typed = recorded ? u32s{97, 100, 100} : u32s{97, 100, 97, 100};
        EXPECT_EQ(owner.searchActs(), typed);
        owner.reports.clear();
        ASSERT_TRUE(xdotool({"key", "F3"}));
        EXPECT_EQ(owner.searchActs(), (recorded ? u32s{98} : u32s{97, 98}));
        EXPECT_EQ(page->getFindReplaceDialog()->getLastSearchAct(), 98);
        owner.reports.clear();
        page->hideDialogs();
    }
}

// A check box stores its option at once and searches nothing; the next F3 finds nothing
// changed and, with a defined start, sends 98 alone. Return after a backward search goes
// backward again.
TEST_F(EditorPageBars, CheckBoxStoresOptionWithoutSearching)
{
    owner.recordSearchStart = true;
    cFindReplaceDialog& find = openFindBar(0);
    ASSERT_TRUE(typeIntoSearchField({"type", "x"}));
    owner.reports.clear();
    gtkQvCheckBox* box = find.getControls()->getCheckBoxes()->getCheckBox(
        genericFindReplaceDialog::id_case_sensitive);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(clickOn(*box, 6, box->height / 2));
    ASSERT_TRUE(waitFor([&] { return settings.findReplace.dialog.flagCaseSensitive; }));
    EXPECT_EQ(owner.searchActs(), u32s{});
    ASSERT_TRUE(xdotool({"key", "F3"}));
    EXPECT_EQ(owner.searchActs(), u32s{98});
    owner.reports.clear();
    ASSERT_TRUE(xdotool({"key", "shift+F3"}));
    ASSERT_TRUE(typeIntoSearchField({"key", "Return"}));
    EXPECT_EQ(owner.searchActs(), (u32s{99, 99}));
}

// Return in the replace field: nothing in mode 0; in mode 3 replace, then search on in the
// last direction (forward after a change).
TEST_F(EditorPageBars, ReturnInReplaceField)
{
    owner.recordSearchStart = true;
    cFindReplaceDialog& find = openFindBar(0);
    find.on_commandEvent(genericFindReplaceDialog::id_return_in_replace);
    EXPECT_EQ(owner.searchActs(), u32s{});

    openFindBar(3);
    ASSERT_TRUE(typeIntoSearchField({"type", "a"}));
    ASSERT_TRUE(xdotool({"key", "shift+F3"}));
    owner.reports.clear();
    gtkQvComboBox& replaceField = *find.getControls()->getReplaceField();
    ASSERT_TRUE(clickOn(replaceField));
    EXPECT_TRUE(find.getControls()->checkReplaceLineEditHasFocus());
    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_EQ(owner.searchActs(), (u32s{101, 99})) << "nothing changed: backward again";
    owner.reports.clear();
    ASSERT_TRUE(xdotool({"type", "b"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_EQ(owner.searchActs(), (u32s{101, 98})) << "a new replace text: forward";
    // Nothing found: the replace button goes grey.
    owner.found = false;
    owner.reports.clear();
    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_FALSE(find.getButtonBar()
                     ->findButton(genericFindReplaceDialog::id_replace_current)
                     ->checkWidgetIsEnabled());
}

// "Find And Replace" in mode 0 switches to mode 3 and makes the start undefined; "Close
// Dialog" sends 85 twice and the record's rectangle is all zero while the bar is hidden.
TEST_F(EditorPageBars, ButtonsOfTheBar)
{
    owner.recordSearchStart = true;
    cFindReplaceDialog& find = openFindBar(0);
    ASSERT_TRUE(typeIntoSearchField({"type", "q"}));
    ASSERT_FALSE(settings.findReplace.checkSearchStartPositionIsUndefined());
    int x = 0, y = 0, w = 0, h = 0;
    settings.findReplace.getFindDialogPosition(x, y, w, h);
    int screenX = 0, screenY = 0;
    find.getWidgetScreenPosition(screenX, screenY);
    EXPECT_EQ(x, screenX);
    EXPECT_EQ(y, screenY);
    EXPECT_EQ(w, find.width);
    EXPECT_GT(h, 0);

    ASSERT_TRUE(clickButton(*find.getButtonBar(), genericFindReplaceDialog::id_switch_to_replace));
    EXPECT_EQ(find.getDialogType(), genericFindReplaceDialog::replace_in_current_file);
    EXPECT_TRUE(settings.findReplace.checkSearchStartPositionIsUndefined());
    owner.reports.clear();
    ASSERT_TRUE(xdotool({"key", "F3"}));
    EXPECT_EQ(owner.searchActs(), (u32s{97, 98}));

    owner.reports.clear();
    ASSERT_TRUE(clickButton(*find.getButtonBar(), genericFindReplaceDialog::id_close));
    ASSERT_TRUE(waitFor([&] { return owner.count(act_type::act_find_bar_hidden) >= 2; }))
        << ::testing::PrintToString(owner.acts());
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(owner.count(act_type::act_find_bar_hidden), 2u)
        << ::testing::PrintToString(owner.acts());
    EXPECT_FALSE(shown(&find));
    settings.findReplace.getFindDialogPosition(x, y, w, h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{0, 0, 0, 0}));
}

// ---- the goto-line bar -------------------------------------------------------------------------

// 25 and Return: act 175 with 24, the bar stays; "0" empties the field and sends nothing;
// in the position field 1 gives 177 with 0 and the line field is emptied.
TEST_F(EditorPageBars, GotoBarFields)
{
    cGotoLineDialog& go = openGotoBar();
    gotoLineDialog::cDialogControls& fields = *go.getControls();
    ASSERT_TRUE(clickOn(*fields.getLineNumberEdit()));
    ASSERT_TRUE(xdotool({"type", "25"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(waitFor([&] { return owner.count(act_type::act_goto_line_request) == 1; }))
        << ::testing::PrintToString(owner.acts());
    EXPECT_EQ(owner.last(act_type::act_goto_line_request).getIntArgument(0), 24);
    EXPECT_TRUE(shown(&go));

    ASSERT_TRUE(xdotool({"key", "BackSpace", "BackSpace", "type", "0"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_EQ(fields.getLineNumberEdit()->getText(), "");
    EXPECT_EQ(owner.count(act_type::act_goto_line_request), 1u);

    fields.setLineNumber(6);
    ASSERT_TRUE(clickOn(*fields.getTextPositionEdit()));
    EXPECT_EQ(fields.getLineNumberEdit()->getText(), "");
    EXPECT_FALSE(go.getFlagLineMode());
    ASSERT_TRUE(xdotool({"type", "1x"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(waitFor([&] { return owner.count(act_type::act_goto_position_request) == 1; }));
    EXPECT_EQ(owner.last(act_type::act_goto_position_request).getIntArgument(0), 0);
    EXPECT_EQ(fields.getTextPositionEdit()->getText(), "1") << "digits only";
}

// Tab moves the focus between the two fields and wraps around; Shift+Tab goes back.
TEST_F(EditorPageBars, GotoBarTabWraps)
{
    cGotoLineDialog& go = openGotoBar();
    gotoLineDialog::cDialogControls& fields = *go.getControls();
    cNumberField* line = fields.getLineNumberEdit();
    cNumberField* position = fields.getTextPositionEdit();
    ASSERT_TRUE(clickOn(*line));
    ASSERT_TRUE(waitFor([&] { return line->checkWidgetHasFocus(); }));
    for (cNumberField* next : {position, line, position}) {
        EXPECT_TRUE(go.on_keyDown(qvSystemSettings::key_tab, ""));
        EXPECT_TRUE(waitFor([&] { return next->checkWidgetHasFocus(); }))
            << (next == line ? "line" : "position");
    }
    for (cNumberField* next : {line, position}) {
        EXPECT_TRUE(go.on_keyDown(qvSystemSettings::key_shift_tab, ""));
        EXPECT_TRUE(waitFor([&] { return next->checkWidgetHasFocus(); }))
            << (next == line ? "line" : "position");
    }
}

// The status text: the caret's line and position when placed, then what act 68 says.
TEST_F(EditorPageBars, GotoBarStatusText)
{
    buffer->SetText(qv3::cQvString("one\ntwo\nthree\n"));
    buffer->GotoPos(6);
    cGotoLineDialog& go = openGotoBar();
    EXPECT_EQ(std::string(go.getStatusText()->getLabel()), "Line: 2, Position : 7  ");
    cQvTextEditorAction report(act_type::act_show_line_and_position, 11LL, 340LL);
    EXPECT_TRUE(go.executeAction(report));
    EXPECT_EQ(std::string(go.getStatusText()->getLabel()), "Line: 12, Position : 341  ");
}

// Ctrl+Z in a field of the goto-line bar undoes in the buffer: act 93 to the page, which
// handles it (the owner never sees it).
TEST_F(EditorPageBars, ControlZInGotoFieldUndoesInBuffer)
{
    ASSERT_TRUE(typeIntoBuffer({"type", "abc"}));
    ASSERT_TRUE(waitFor([&] { return text() == "abc"; }));
    cGotoLineDialog& go = openGotoBar();
    ASSERT_TRUE(clickOn(*go.getControls()->getLineNumberEdit()));
    ASSERT_TRUE(xdotool({"key", "ctrl+z"}));
    ASSERT_TRUE(waitFor([&] { return text().empty(); })) << text();
    EXPECT_EQ(owner.count(act_type::act_ctrl_key), 0u);
}

}  // namespace editor_page_bars_test
