// Native text fields and choice boxes: reported command ids, integer-only input typed from
// outside, the placeholder kept apart from the text, number conversion, choice lists and
// the edit-done report of a choice with entry, the multi-line field and the in-place editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice_line_edit.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_combo_box.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_edited_text.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_multi_line_edit.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_single_line_edit.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_file_line_edit.h"
#include "../support/native_controls_fixture.h"

namespace gtk_qv_text_fields_test
{

namespace
{

using nativeControlsTest::cNativeControls;
using nativeControlsTest::flushEvents;
using nativeControlsTest::runMainLoopUntil;
using Commands = std::vector<long>;

class TextFields : public cNativeControls
{
protected:
    // A field at the top and a second one below it, to move the focus to.
    gtkQvSingleLineEdit* addField(int y)
    {
        auto* field = new gtkQvSingleLineEdit(content, 0);
        field->resizeWidget(10, y, 200, 28);
        field->showWidget();
        return field;
    }
};

// setText reports the change id like typing; without an id nothing is reported.
TEST_F(TextFields, SetTextReportsChange)
{
    gtkQvSingleLineEdit* field = addField(10);
    field->setText("quiet");
    EXPECT_EQ(content->commands, Commands{});
    field->eventIdChanged = 501;
    field->setText("one");
    field->setText("one");  // no change, no report
    field->setText("two");
    EXPECT_EQ(content->commands, (Commands{501, 501}));
    EXPECT_EQ(field->getText(), "two");
}

// Typed from outside, an integer-only field keeps the digits only; Ctrl+V still pastes
// anything.
TEST_F(TextFields, IntegerOnlyTyping)
{
    showAndFocusWindow();
    gtkQvSingleLineEdit* field = addField(10);
    field->limitToIntegerValues(true);
    flushEvents();
    field->setFocusToWidget();
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "1-2.3"}));
    ASSERT_TRUE(runMainLoopUntil([field] { return field->getText().size() >= 3; }));
    EXPECT_EQ(field->getText(), "123");

    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "-4.5", -1);
    ASSERT_TRUE(xdotool({"key", "ctrl+v"}));
    EXPECT_TRUE(runMainLoopUntil([field] { return field->getText() == "123-4.5"; }));
}

// The placeholder shows only while the field is empty and unfocused, reads as "", is
// never reported, and never erases a text that was set.
TEST_F(TextFields, PlaceholderIsNotText)
{
    showAndFocusWindow();
    gtkQvSingleLineEdit* field = addField(10);
    gtkQvSingleLineEdit* other = addField(50);
    field->eventIdChanged = 7;
    field->setPlaceholderText("hint");
    EXPECT_TRUE(field->checkPlaceholderIsShown());
    EXPECT_EQ(field->getText(), "");
    EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(field->getGtkWidget())), std::string("hint"));

    // A set text replaces the placeholder, is reported, and survives focus changes.
    field->setText("value");
    EXPECT_FALSE(field->checkPlaceholderIsShown());
    field->setFocusToWidget();
    flushEvents();
    other->setFocusToWidget();
    flushEvents();
    EXPECT_EQ(field->getText(), "value");
    EXPECT_EQ(content->commands, Commands{7});

    // Emptied while unfocused, the placeholder comes back; focus takes it away silently.
    field->setText("");
    EXPECT_TRUE(field->checkPlaceholderIsShown());
    field->setFocusToWidget();
    flushEvents();
    EXPECT_FALSE(field->checkPlaceholderIsShown());
    EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(field->getGtkWidget())), std::string(""));
    other->setFocusToWidget();
    flushEvents();
    EXPECT_TRUE(field->checkPlaceholderIsShown());
    EXPECT_EQ(content->commands, (Commands{7, 7}));

    // A new placeholder replaces the old one instead of staying as text.
    field->setPlaceholderText("other hint");
    EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(field->getGtkWidget())), std::string("other hint"));
    EXPECT_EQ(field->getText(), "");
}

// Focus ids are reported on focus changes.
TEST_F(TextFields, FocusIds)
{
    showAndFocusWindow();
    gtkQvSingleLineEdit* field = addField(10);
    gtkQvSingleLineEdit* other = addField(50);
    field->setEventIdForFocusInEvent(31);
    field->setEventIdForFocusLostEvent(32);
    field->setFocusToWidget();
    flushEvents();
    other->setFocusToWidget();
    flushEvents();
    EXPECT_EQ(content->commands, (Commands{31, 32}));
}

// Whole-text number conversion.
TEST_F(TextFields, NumberConversion)
{
    gtkQvSingleLineEdit* field = addField(10);
    struct Case
    {
        const char* text;
        bool isUnsigned;
        unsigned unsignedValue;
        bool isReal;
        double realValue;
    };
    const Case cases[] = {
        {"#1F", true, 31, false, -1.0},  {"12", true, 12, true, 12.0},
        {"12 ", false, 99, false, -1.0}, {"1.5", false, 99, true, 1.5},
        {"", false, 99, false, -1.0},    {"-3", false, 99, true, -3.0},
    };
    for (const Case& c : cases) {
        field->setText(c.text);
        unsigned u = 99;
        double d = -1.0;
        EXPECT_EQ(field->toUnsignedInt(u), c.isUnsigned) << c.text;
        EXPECT_EQ(u, c.unsignedValue) << c.text;
        EXPECT_EQ(field->toDouble(d), c.isReal) << c.text;
        EXPECT_DOUBLE_EQ(d, c.realValue) << c.text;
    }
}

// Text that is not UTF-8 reaches the field repaired instead of being dropped.
TEST_F(TextFields, InvalidUtf8IsKept)
{
    gtkQvSingleLineEdit* field = addField(10);
    field->setText("5 \xB5s");
    EXPECT_EQ(field->getText(), "5 \xC2\xB5s");
}

// A choice without entry: the selected item's text, the list, the count of items.
TEST_F(TextFields, ChoiceList)
{
    auto* choice = new gtkQvChoice(content, 40, false);
    EXPECT_EQ(choice->getText(), "");
    EXPECT_EQ(choice->getChoice(), ~0u);
    for (const char* text : {"a", "b", "c"})
        choice->pushText(text);
    choice->insertChoice(1, "x");
    EXPECT_EQ(choice->numberOfChoices, 4u);
    EXPECT_EQ(choice->getText(1), "x");
    EXPECT_EQ(choice->getText(9), "");

    choice->setChoice(2);
    EXPECT_EQ(choice->getText(), "b");
    EXPECT_EQ(choice->getChoice(), 2u);
    EXPECT_EQ(content->commands, Commands{40});

    // Removing outside the list changes nothing, not even the count.
    choice->removeChoice(17);
    EXPECT_EQ(choice->numberOfChoices, 4u);
    choice->removeChoice(0);
    EXPECT_EQ(choice->numberOfChoices, 3u);
    EXPECT_EQ(choice->getText(0), "x");

    choice->clear();
    EXPECT_EQ(choice->numberOfChoices, 0u);
    EXPECT_EQ(choice->getText(0), "");
    choice->clear();
    EXPECT_EQ(choice->numberOfChoices, 0u);

    // A count that went wrong does not keep clear from ending.
    choice->pushText("y");
    choice->numberOfChoices = 5;
    choice->clear();
    EXPECT_EQ(choice->numberOfChoices, 0u);
    EXPECT_EQ(choice->getText(0), "");
}

// A choice with entry: selecting reports the selection and not the text change; setText
// reports nothing; typing reports text changes; while the entry has the focus setChoice
// reports neither.
TEST_F(TextFields, ComboBoxReports)
{
    showAndFocusWindow();
    auto* combo = new gtkQvComboBox(content, 41);
    combo->eventIdTextChanged = 42;
    combo->eventIdTextEditingDone = 43;
    combo->resizeWidget(10, 10, 200, 30);
    combo->showWidget();
    gtkQvSingleLineEdit* other = addField(60);
    for (const char* text : {"alpha", "beta"})
        combo->pushText(text);
    flushEvents();

    combo->setChoice(1);
    EXPECT_EQ(combo->getText(), "beta");
    EXPECT_EQ(content->commands, Commands{41});

    content->commands.clear();
    combo->setText("gamma");
    EXPECT_EQ(combo->getText(), "gamma");
    EXPECT_EQ(content->commands, Commands{});

    combo->getEntryControl()->setFocusToWidget();
    flushEvents();
    combo->setChoice(0);
    EXPECT_EQ(content->commands, Commands{});

    // Leaving after a change reports the edit once; leaving unchanged reports nothing.
    other->setFocusToWidget();
    flushEvents();
    EXPECT_EQ(content->commands, Commands{43});
    content->commands.clear();
    combo->getEntryControl()->setFocusToWidget();
    flushEvents();
    other->setFocusToWidget();
    flushEvents();
    EXPECT_EQ(content->commands, Commands{});
}

// Typing and Return in the entry: text changes, the edit-done report, and Return
// travelling on up the widget tree.
TEST_F(TextFields, ComboBoxReturn)
{
    struct cKeys : nativeControlsTest::cRecorder
    {
        using cRecorder::cRecorder;
        bool on_keyDown(qvSystemSettings::key_code_type key, const std::string&) override
        {
            keys.push_back(key);
            return true;
        }
        std::vector<int> keys;
    };
    showAndFocusWindow();
    auto* panel = new cKeys(content);
    panel->resizeWidget(0, 0, 300, 100);
    panel->showWidget();
    auto* combo = new gtkQvComboBox(panel, 41);
    combo->eventIdTextChanged = 42;
    combo->eventIdTextEditingDone = 43;
    combo->resizeWidget(10, 10, 200, 30);
    combo->showWidget();
    flushEvents();
    combo->getEntryControl()->setFocusToWidget();
    flushEvents();
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "ab"}));
    ASSERT_TRUE(runMainLoopUntil([combo] { return combo->getText() == "ab"; }));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(runMainLoopUntil([panel] { return !panel->keys.empty(); }));
    EXPECT_EQ(panel->commands, (Commands{42, 42, 43}));
    EXPECT_EQ(panel->keys, std::vector<int>{qvSystemSettings::key_return});
}

// The placeholder of a choice with entry: empty text, no edit when left empty.
TEST_F(TextFields, ComboBoxPlaceholder)
{
    showAndFocusWindow();
    auto* combo = new gtkQvComboBox(content, 41);
    combo->eventIdTextChanged = 42;
    combo->eventIdTextEditingDone = 43;
    combo->showWidget();
    gtkQvSingleLineEdit* other = addField(60);
    combo->setPlaceholderText("search");
    EXPECT_TRUE(combo->getEntryControl()->checkPlaceholderIsShown());
    EXPECT_EQ(combo->getText(), "");
    combo->getEntryControl()->setFocusToWidget();
    flushEvents();
    EXPECT_FALSE(combo->getEntryControl()->checkPlaceholderIsShown());
    other->setFocusToWidget();
    flushEvents();
    EXPECT_TRUE(combo->getEntryControl()->checkPlaceholderIsShown());
    EXPECT_EQ(content->commands, Commands{});

    // A chosen item replaces the placeholder and is the user's text.
    combo->pushText("item");
    combo->setChoice(0);
    EXPECT_FALSE(combo->getEntryControl()->checkPlaceholderIsShown());
    EXPECT_EQ(combo->getText(), "item");
}

// The multi-line field appends at the end, keeps 8-bit text, and scrolls to the last line.
TEST_F(TextFields, MultiLine)
{
    showWindow();
    auto* edit = new gtkQvMultiLineEdit(content, false);
    edit->resizeWidget(0, 0, 200, 120);
    edit->showWidget();
    edit->setText("first\n");
    edit->insertText("second \xB5\n");
    EXPECT_EQ(edit->getText(), "first\nsecond \xC2\xB5\n");
    EXPECT_EQ(edit->getTextSize(), 16u);

    std::string lines;
    for (int i = 0; i < 60; ++i)
        lines += "line " + std::to_string(i) + "\n";
    edit->insertText(lines);
    edit->insertText("last");
    edit->scrollToEnd();
    GtkAdjustment* adj =
        gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(edit->getGtkWidget()));
    EXPECT_TRUE(runMainLoopUntil([adj] {
        return gtk_adjustment_get_upper(adj) > gtk_adjustment_get_page_size(adj) &&
               gtk_adjustment_get_value(adj) ==
                   gtk_adjustment_get_upper(adj) - gtk_adjustment_get_page_size(adj);
    }));
}

// The in-place editor reports its kill-focus id on focus loss, and nothing with id 0.
TEST_F(TextFields, EditedTextKillFocus)
{
    showAndFocusWindow();
    auto* edited = new gtkQvEditedText(content);
    edited->resizeWidget(10, 10, 100, 24);
    edited->showWidget();
    gtkQvSingleLineEdit* other = addField(60);
    edited->setCommandEventKillFocus(0);
    edited->init("cell");
    edited->setFocusToWidget();
    flushEvents();
    other->setFocusToWidget();
    flushEvents();
    EXPECT_EQ(content->commands, Commands{});

    edited->setCommandEventKillFocus(2014);
    edited->setFocusToWidget();
    flushEvents();
    other->setFocusToWidget();
    flushEvents();
    EXPECT_EQ(content->commands, Commands{2014});
    EXPECT_EQ(edited->text(), "cell");
    EXPECT_FALSE(gtk_entry_get_has_frame(GTK_ENTRY(edited->getGtkWidget())));
}

}  // namespace


namespace
{

// The file name field: caption by kind, the name in the edit; commands of its children
// end in the field.
TEST_F(TextFields, FileLineEdit)
{
    struct Case
    {
        bool directory;
        const char* caption;
    };
    for (const Case& c : {Case{false, "File Name"}, Case{true, "Directory Name"}}) {
        auto* field = new gtkQvFileLineEdit(content, true, c.directory);
        GtkWidget* label = field->getCaption()->getGtkWidget();
        ASSERT_TRUE(GTK_IS_LABEL(label));
        EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), c.caption);
        EXPECT_EQ(field->flagDirectory, c.directory);
        EXPECT_GE(field->getWidgetMinimumWidth(), field->getCaption()->getWidgetMinimumWidth());
        field->getEdit()->eventIdChanged = 77;
        field->setFileName("/tmp/a b.txt");
        EXPECT_EQ(field->getFileName(), "/tmp/a b.txt");
        EXPECT_EQ(content->commands, Commands{});
        delete field;
    }
}

}  // namespace

}  // namespace gtk_qv_text_fields_test
