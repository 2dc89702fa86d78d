// Standard-output window: the tail kept when the text overflows, Clear, repaired 8-bit
// text, and the refused close request.
#include <gtest/gtest.h>

#include <string>

#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_multi_line_edit.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/qv_std_output_terminal.h"
#include "../support/native_controls_fixture.h"

namespace qv_std_output_terminal_test
{

namespace
{

using nativeControlsTest::cNativeControls;
using nativeControlsTest::flushEvents;

class StdOutputTerminal : public cNativeControls
{
protected:
    void SetUp() override
    {
        cNativeControls::SetUp();
        if (HasFatalFailure())
            return;
        terminal = new cQvStdOutputTerminal(content);
        field = terminal->getBody()->getTextField();
    }
    void TearDown() override
    {
        delete terminal;
        cNativeControls::TearDown();
    }

    cQvStdOutputTerminal* terminal = nullptr;
    gtkQvMultiLineEdit* field = nullptr;
};

// Up to 10000 bytes nothing is dropped; past that the last 1000 bytes stay, then the new
// text follows.
TEST_F(StdOutputTerminal, KeepsTheTail)
{
    struct Case
    {
        const char* name;
        std::string before;
        std::string appended;
        std::string after;
    };
    std::string head(9001, 'h');
    const Case cases[] = {
        {"empty", "", "line\n", "line\n"},
        {"exactly the limit", std::string(10000, 'a'), "z", std::string(10000, 'a') + "z"},
        {"one byte over", head + std::string(1000, 't'), "z", std::string(1000, 't') + "z"},
        {"cut inside a character", std::string(9000, 'x') + "\xE2\x82\xAC" + std::string(998, 'y'),
         "z", std::string(998, 'y') + "z"},
        {"empty append", "abc", "", "abc"},
        {"8-bit text", "", "5 \xB5s\n", "5 \xC2\xB5s\n"},
    };
    for (const Case& c : cases) {
        field->setText(c.before);
        terminal->appendText(c.appended);
        EXPECT_EQ(field->getText(), c.after) << c.name;
    }
}

// The text may pass the limit until the next append; appends keep adding.
TEST_F(StdOutputTerminal, GrowsUntilTheNextAppend)
{
    field->setText(std::string(9990, 'a'));
    terminal->appendText(std::string(20, 'b'));
    EXPECT_EQ(field->getTextSize(), 10010u);
    terminal->appendText("c");
    EXPECT_EQ(field->getText(), std::string(980, 'a') + std::string(20, 'b') + "c");
}

// Clear empties the field; the next append starts a fresh text.
TEST_F(StdOutputTerminal, Clear)
{
    terminal->appendText("old\n");
    terminal->getBody()->on_commandEvent(qvStdOutputTerminal::commandClear);
    EXPECT_EQ(field->getText(), "");
    terminal->appendText("new\n");
    EXPECT_EQ(field->getText(), "new\n");
    terminal->getBody()->on_commandEvent(4711);
    EXPECT_EQ(field->getText(), "new\n");
}

// The window is titled "Std Out", is read-only, and stays open when asked to close.
TEST_F(StdOutputTerminal, RefusesToClose)
{
    GtkWidget* window = terminal->getGtkWidget();
    gtk_widget_show_all(window);
    flushEvents();
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(window)), "Std Out");
    EXPECT_FALSE(gtk_text_view_get_editable(field->getTextView()));
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
    gtk_main_do_event(event);
    gdk_event_free(event);
    flushEvents();
    EXPECT_EQ(terminal->getGtkWidget(), window);
    EXPECT_TRUE(gtk_widget_get_visible(window));
}

}  // namespace

}  // namespace qv_std_output_terminal_test
