// Find and replace bar: Return posts the search or replace command by the focused field,
// the histories fill the fields newest first and drop the oldest past the limit, typed
// texts survive a refill, the exclusive word options, and the focus on entering the
// replace mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/dialogs/generic_find_replace_dialog.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_check_box.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice_line_edit.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_combo_box.h"
#include "../../support/native_controls_fixture.h"

namespace generic_find_replace_dialog_test
{

namespace
{

using nativeControlsTest::cNativeControls;
using nativeControlsTest::drainMainLoop;
using nativeControlsTest::flushEvents;
using nativeControlsTest::runMainLoopUntil;
using Commands = std::vector<long>;
namespace findBar = genericFindReplaceDialog;

// The owner: keeps the commands the bar hands it.
class cOwner : public cGenericFindReplaceDialog
{
public:
    cOwner(gtkQvWidget* parent, findBar::dialog_type mode) : cGenericFindReplaceDialog(parent, mode)
    {}
    void on_commandEvent(long id) override { commands.push_back(id); }
    Commands commands;
};

class FindReplaceBar : public cNativeControls
{
protected:
    cOwner* makeBar(findBar::dialog_type mode)
    {
        auto* bar = new cOwner(content, mode);
        bar->resizeWidget(0, 0, 600, bar->getWidgetMinimumHeight());
        bar->showWidget();
        flushEvents();
        return bar;
    }
    static gtkQvComboBox* search(cOwner* bar) { return bar->getControls()->getSearchField(); }
    static gtkQvComboBox* replace(cOwner* bar) { return bar->getControls()->getReplaceField(); }
    static std::vector<std::string> list(gtkQvComboBox* field)
    {
        std::vector<std::string> texts;
        for (unsigned i = 0; i < field->numberOfChoices; ++i)
            texts.push_back(field->getText(i));
        return texts;
    }
    static Commands without(const Commands& commands, std::initializer_list<long> dropped)
    {
        Commands kept;
        for (long id : commands)
            if (std::find(dropped.begin(), dropped.end(), id) == dropped.end())
                kept.push_back(id);
        return kept;
    }
};

// Return typed into the search field posts 12357, into the replace field 12358; in the
// find-only mode always 12357.
TEST_F(FindReplaceBar, ReturnPostsByField)
{
    showAndFocusWindow();
    cOwner* bar = makeBar(findBar::replace_in_current_file);
    ASSERT_TRUE(drainMainLoop());
    search(bar)->getEntryControl()->setFocusToWidget();
    flushEvents();
    ASSERT_TRUE(xdotool({"key", "Return"}));
    replace(bar)->getEntryControl()->setFocusToWidget();
    flushEvents();
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(runMainLoopUntil([bar] {
        return without(bar->commands, {12360, 12361, 12362}).size() >= 2;
    }));
    EXPECT_EQ(without(bar->commands, {12360, 12361, 12362}), (Commands{12357, 12358}));

    bar->setDialogType(findBar::find_only);
    bar->commands.clear();
    EXPECT_TRUE(bar->on_keyDown(qvSystemSettings::key_return, ""));
    ASSERT_TRUE(runMainLoopUntil([bar] { return !bar->commands.empty(); }));
    EXPECT_EQ(without(bar->commands, {12360, 12361, 12362}), Commands{12357});
}

// Searches stored with the history: newest first in the field's list, the oldest dropped
// past 20, the typed text kept.
TEST_F(FindReplaceBar, HistoryInTheField)
{
    cOwner* bar = makeBar(findBar::find_in_current_file);
    cGenericFindReplaceDialogConfiguration record;
    for (int i = 1; i <= 21; ++i) {
        search(bar)->setText("t" + std::to_string(i));
        EXPECT_TRUE(bar->dataToConfig(record, true)) << i;
    }
    ASSERT_EQ(record.searchHistory.size(), 20u);
    EXPECT_EQ(record.searchHistory.front(), "t21");
    EXPECT_EQ(record.searchHistory.back(), "t2");
    const std::vector<std::string> shown = list(search(bar));
    EXPECT_EQ(shown, record.searchHistory);
    EXPECT_EQ(search(bar)->getText(), "t21");
    EXPECT_EQ(record.currentSearchText, "t21");
    // The same search again changes nothing.
    EXPECT_FALSE(bar->dataToConfig(record, true));

    // A refill from another record keeps what is typed in both fields.
    search(bar)->setText("typed");
    replace(bar)->setText("by");
    cGenericFindReplaceDialogConfiguration other;
    other.searchHistory = {"x", "y"};
    other.replaceHistory = {"r"};
    bar->initFromConfig(other);
    EXPECT_EQ(list(search(bar)), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(list(replace(bar)), std::vector<std::string>{"r"});
    EXPECT_EQ(search(bar)->getText(), "typed");
    EXPECT_EQ(replace(bar)->getText(), "by");
}

// Options come from the record and go back to it; entire words and word beginning
// exclude each other.
TEST_F(FindReplaceBar, Options)
{
    cOwner* bar = makeBar(findBar::find_in_current_file);
    findBar::cDialogCheckBoxes* boxes = bar->getControls()->getCheckBoxes();
    cGenericFindReplaceDialogConfiguration record;
    record.flagCaseSensitive = true;
    bar->initFromConfig(record);
    EXPECT_TRUE(boxes->getCheckBox(findBar::id_case_sensitive)->isChecked());
    EXPECT_FALSE(boxes->getCheckBox(findBar::id_all_open_files)
                     ->boxSizerVirtualCheckWidgetIsVisibleToSizer());
    EXPECT_FALSE(bar->dataToConfig(record, false));

    // Clicks as the user makes them.
    gtkQvCheckBox* words = boxes->getCheckBox(findBar::id_entire_words);
    gtkQvCheckBox* beginning = boxes->getCheckBox(findBar::id_word_beginning);
    const auto click = [](gtkQvCheckBox* box) {
        gtk_button_clicked(GTK_BUTTON(box->getGtkWidget()));
    };
    click(beginning);
    ASSERT_TRUE(beginning->isChecked());
    click(words);
    EXPECT_TRUE(words->isChecked());
    EXPECT_FALSE(beginning->isChecked());
    EXPECT_FALSE(beginning->checkWidgetIsEnabled());
    click(words);
    EXPECT_FALSE(beginning->isChecked());
    EXPECT_TRUE(beginning->checkWidgetIsEnabled());
    EXPECT_EQ(bar->commands, (Commands{12350, 12349, 12349}));

    click(words);
    EXPECT_TRUE(bar->dataToConfig(record, false));
    EXPECT_TRUE(record.flagEntireWords);
    EXPECT_FALSE(record.flagWordBeginning);

    bar->checkMenuEntry(findBar::id_all_open_files, 0, true);
    EXPECT_TRUE(boxes->getCheckBox(findBar::id_all_open_files)->isChecked());
}

// Entering the replace mode moves the focus to the replace field only when there is a
// search text; leaving it brings the focus back to the search field.
TEST_F(FindReplaceBar, FocusOnModeChange)
{
    showAndFocusWindow();
    cOwner* bar = makeBar(findBar::find_in_current_file);
    ASSERT_TRUE(
        runMainLoopUntil([bar] { return search(bar)->boxSizerVirtualCheckWidgetHasFocus(); }));
    EXPECT_FALSE(replace(bar)->boxSizerVirtualCheckWidgetIsVisibleToSizer());

    bar->toggleReplace();
    EXPECT_EQ(bar->getDialogType(), findBar::replace_in_current_file);
    ASSERT_TRUE(drainMainLoop());
    EXPECT_TRUE(search(bar)->boxSizerVirtualCheckWidgetHasFocus());

    bar->toggleReplace();
    search(bar)->setText("needle");
    bar->toggleReplace();
    EXPECT_TRUE(
        runMainLoopUntil([bar] { return replace(bar)->boxSizerVirtualCheckWidgetHasFocus(); }));

    bar->setDialogType(findBar::find_in_several_files);
    EXPECT_TRUE(
        runMainLoopUntil([bar] { return search(bar)->boxSizerVirtualCheckWidgetHasFocus(); }));
    EXPECT_FALSE(replace(bar)->boxSizerVirtualCheckWidgetIsVisibleToSizer());
}

// Tab moves through the panel's controls and wraps around.
TEST_F(FindReplaceBar, TabWraps)
{
    showAndFocusWindow();
    cOwner* bar = makeBar(findBar::find_only);
    ASSERT_TRUE(
        runMainLoopUntil([bar] { return search(bar)->boxSizerVirtualCheckWidgetHasFocus(); }));
    findBar::cDialogCheckBoxes* boxes = bar->getControls()->getCheckBoxes();
    // Search field, then the four check boxes (the last one is shown until a record
    // hides it), then the search field again; the hidden replace field is skipped.
    const long order[] = {findBar::id_case_sensitive, findBar::id_entire_words,
                          findBar::id_word_beginning, findBar::id_all_open_files};
    for (long id : order) {
        EXPECT_TRUE(bar->on_keyDown(qvSystemSettings::key_tab, ""));
        flushEvents();
        EXPECT_TRUE(boxes->getCheckBox(id)->checkWidgetHasFocus()) << id;
    }
    EXPECT_TRUE(bar->on_keyDown(qvSystemSettings::key_tab, ""));
    flushEvents();
    EXPECT_TRUE(search(bar)->boxSizerVirtualCheckWidgetHasFocus());
    EXPECT_TRUE(bar->on_keyDown(qvSystemSettings::key_shift_tab, ""));
    flushEvents();
    EXPECT_TRUE(boxes->getCheckBox(findBar::id_all_open_files)->checkWidgetHasFocus());
}

}  // namespace

}  // namespace generic_find_replace_dialog_test
