// Dialog bodies in modal dialog windows, driven by key events from a script that runs
// inside the modal loop: Tab and Shift+Tab wrap, the default button follows the focus,
// Return posts the default button's id, Escape closes without on_close, the window's
// close box calls on_close, and the open-dialog count returns to 0, also for nested
// dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gdk/gdkkeysyms.h>

#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/dialogs/gtk_generic_dialog.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_check_box.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/gtk/dialogs/qv_dialog_main.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace dialog_body_test
{

namespace
{

using qvtest::cScript;

// What a test body saw; lives in the test, the body dies with its dialog.
struct cBodyLog
{
    std::vector<long> commands;
    int closeCalls = 0;
    std::function<void(long)> onCommand;
};

// Two check boxes and, optionally, a button row with OK (1, the default) and Cancel (2),
// one item per row.
class cTestBody : public cQvDialogMain
{
public:
    cTestBody(gtkQvWidget* window, cBodyLog& bodyLog, bool withButtons)
        : cQvDialogMain(window), log(bodyLog)
    {
        setBoxSizer(new cQvBoxSizer());
        one = new gtkQvCheckBox(this, "one", false, 201);
        two = new gtkQvCheckBox(this, "two", false, 202);
        boxSizer->addManagedWidget(one);
        boxSizer->addManagedWidget(two);
        one->showWidget();
        two->showWidget();
        if (withButtons) {
            buttonBar = new buttonBarType(this, true, true);
            ok = buttonBar->pushButton("OK", 1);
            cancel = buttonBar->pushButton("Cancel", 2);
            buttonBar->showWidget();
            boxSizer->addManagedWidget(buttonBar);
            defaultButtonId = 1;
        }
        int width = 0;
        int height = 0;
        boxSizer->computeMinimumSize(width, height, true);
        setWidgetMinimumSize(width, height);
    }
    void on_commandEvent(long id) override
    {
        log.commands.push_back(id);
        if (log.onCommand)
            log.onCommand(id);
    }
    bool on_close() override
    {
        ++log.closeCalls;
        return true;
    }

    // The button GTK shows as the window's default: "OK", "Cancel" or "".
    std::string gtkDefault() const
    {
        if (ok != nullptr && gtk_widget_has_default(ok->getGtkWidget()))
            return "OK";
        if (cancel != nullptr && gtk_widget_has_default(cancel->getGtkWidget()))
            return "Cancel";
        return "";
    }

    // The control that has the keyboard focus: "one", "two", "OK", "Cancel" or "".
    std::string focused() const
    {
        const std::pair<gtkQvWidget*, const char*> controls[] = {
            {one, "one"}, {two, "two"}, {ok, "OK"}, {cancel, "Cancel"}};
        for (const auto& [control, name] : controls)
            if (control != nullptr && control->checkWidgetHasFocus())
                return name;
        return "";
    }

    cBodyLog& log;
    gtkQvCheckBox* one = nullptr;
    gtkQvCheckBox* two = nullptr;
    gtkQvButton* ok = nullptr;
    gtkQvButton* cancel = nullptr;
};

class DialogBody : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qvtest::initGtk()) << "no display";
        root = std::make_unique<gtkApplicationRoot>();
        top = new gtkQvTopWidget(*root, nullptr, 300, 200);
        top->showWidget();
        qvtest::flushEvents();
    }
    void TearDown() override
    {
        delete top;
        qvtest::flushEvents();
        root.reset();
    }

    // A modal dialog on top with a test body.
    cTestBody* makeDialog(gtkGenericDialog*& dialog, cBodyLog& log, bool withButtons,
                          gtkQvWidget* owner = nullptr)
    {
        dialog = new gtkGenericDialog(owner != nullptr ? owner : top);
        auto* body = new cTestBody(dialog, log, withButtons);
        dialog->setContents("Test dialog", body);
        return body;
    }

    int openDialogs() const { return root->getOpenDialogCount(); }

    std::unique_ptr<gtkApplicationRoot> root;
    gtkQvTopWidget* top = nullptr;
};

GtkWidget* dialogWindow(cTestBody* body)
{
    return gtk_widget_get_toplevel(body->getGtkWidget());
}

// One key and the focus and default button it must leave, or -1 for "not checked".
struct Step
{
    guint keyValue;
    GdkModifierType state;
    const char* focusAfter;
    long defaultAfter;
};

// Tab and Shift+Tab visit the controls row by row and wrap at both ends; the default
// button follows the focus among the buttons and returns when the focus leaves them;
// Return posts the current default's id; Escape ends the dialog without on_close.
TEST_F(DialogBody, TraversalDefaultButtonAndKeys)
{
    cBodyLog log;
    gtkGenericDialog* dialog = nullptr;
    cTestBody* body = makeDialog(dialog, log, true);
    EXPECT_EQ(openDialogs(), 1);
    EXPECT_EQ(body->getDefaultButton(), body->ok);
    EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(dialog->getDialogWindow())),
              std::string("Test dialog"));

    const GdkModifierType none = GdkModifierType(0);
    const std::vector<Step> steps = {
        {GDK_Tab, none, "Cancel", 2},
        {GDK_Return, none, "Cancel", 2},
        {GDK_Tab, none, "one", 1},
        {GDK_Return, none, "one", 1},
        {GDK_Tab, none, "two", 1},
        {GDK_Tab, none, "OK", 1},
        {GDK_ISO_Left_Tab, GDK_SHIFT_MASK, "two", 1},
        {GDK_ISO_Left_Tab, GDK_SHIFT_MASK, "one", 1},
        {GDK_ISO_Left_Tab, GDK_SHIFT_MASK, "Cancel", 2},
        {GDK_Escape, none, "", -1},
    };
    std::string initialFocus;
    std::vector<std::string> focus;
    std::vector<long> defaults;
    std::vector<std::string> gtkDefaults;
    size_t next = 0;
    cScript script(
        [&]() {
            GtkWidget* window = dialogWindow(body);
            if (!gtk_widget_get_visible(window))
                return false;
            if (next == 0) {
                qvtest::giveToplevelFocus(window);
                initialFocus = body->focused();
            } else if (next <= steps.size() && steps[next - 1].keyValue != GDK_Escape) {
                focus.push_back(body->focused());
                defaults.push_back(body->buttonBar->getDefaultButtonEventId());
                gtkDefaults.push_back(body->gtkDefault());
            }
            if (next == steps.size())
                return true;
            const Step& step = steps[next++];
            qvtest::typeKey(window, step.keyValue, step.state);
            return step.keyValue == GDK_Escape;
        },
        [&]() { gtk_widget_destroy(GTK_WIDGET(dialog->getDialogWindow())); });
    EXPECT_TRUE(top->showGenericDialogModal(dialog));
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(initialFocus, "OK");
    std::vector<std::string> expectedFocus;
    std::vector<long> expectedDefaults;
    for (const Step& step : steps) {
        if (step.defaultAfter < 0)
            continue;
        expectedFocus.push_back(step.focusAfter);
        expectedDefaults.push_back(step.defaultAfter);
    }
    EXPECT_EQ(focus, expectedFocus);
    EXPECT_EQ(defaults, expectedDefaults);
    std::vector<std::string> expectedGtkDefaults;
    for (long id : expectedDefaults)
        expectedGtkDefaults.push_back(id == 1 ? "OK" : "Cancel");
    EXPECT_EQ(gtkDefaults, expectedGtkDefaults);
    EXPECT_EQ(log.commands, (std::vector<long>{2, 1}));
    EXPECT_EQ(log.closeCalls, 0);
    EXPECT_EQ(openDialogs(), 0);
}

// Disabled and hidden controls are skipped; a control that alone can take the focus
// takes it again on Tab.
TEST_F(DialogBody, TraversalSkipsDisabledAndHidden)
{
    cBodyLog log;
    gtkGenericDialog* dialog = nullptr;
    cTestBody* body = makeDialog(dialog, log, true);
    std::vector<std::string> focus;
    int step = 0;
    cScript script(
        [&]() {
            GtkWidget* window = dialogWindow(body);
            if (!gtk_widget_get_visible(window))
                return false;
            switch (step++) {
            case 0:
                qvtest::giveToplevelFocus(window);
                body->one->enableWidget(false);
                gtk_widget_grab_focus(body->cancel->getGtkWidget());
                qvtest::typeKey(window, GDK_Tab);  // Cancel -> two (one is disabled)
                return false;
            case 1:
                focus.push_back(body->focused());
                body->cancel->hideWidget();
                body->ok->enableWidget(false);
                qvtest::typeKey(window, GDK_Tab);  // two -> two: the only one left
                return false;
            case 2:
                focus.push_back(body->focused());
                body->decrementTabTraversalIndex();
                focus.push_back(body->focused());
                body->closeDialog();
                return true;
            default:
                return true;
            }
        },
        [&]() { gtk_widget_destroy(GTK_WIDGET(dialog->getDialogWindow())); });
    top->showGenericDialogModal(dialog);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(focus, (std::vector<std::string>{"two", "two", "two"}));
    EXPECT_EQ(openDialogs(), 0);
}

// Without a button row Return is consumed and posts nothing; resetTabTraversalIndex(-1)
// focuses the last control and 1 the first.
TEST_F(DialogBody, WithoutButtons)
{
    cBodyLog log;
    gtkGenericDialog* dialog = nullptr;
    cTestBody* body = makeDialog(dialog, log, false);
    EXPECT_EQ(body->getDefaultButton(), nullptr);
    EXPECT_FALSE(body->setFocusToDefaultButton(true));
    std::vector<std::string> focus;
    int step = 0;
    cScript script(
        [&]() {
            GtkWidget* window = dialogWindow(body);
            if (!gtk_widget_get_visible(window))
                return false;
            switch (step++) {
            case 0:
                qvtest::giveToplevelFocus(window);
                body->resetTabTraversalIndex(-1);
                focus.push_back(body->focused());
                body->resetTabTraversalIndex(1);
                focus.push_back(body->focused());
                qvtest::typeKey(window, GDK_Return);
                return false;
            case 1:
            case 2:
                return false;  // room for a posted command to arrive
            default:
                qvtest::typeKey(window, GDK_Escape);
                return true;
            }
        },
        [&]() { gtk_widget_destroy(GTK_WIDGET(dialog->getDialogWindow())); });
    top->showGenericDialogModal(dialog);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(focus, (std::vector<std::string>{"two", "one"}));
    EXPECT_TRUE(log.commands.empty());
    EXPECT_EQ(log.closeCalls, 0);
    EXPECT_EQ(openDialogs(), 0);
}

// The window manager's close box calls the body's on_close and ends the dialog.
TEST_F(DialogBody, CloseBoxCallsOnClose)
{
    cBodyLog log;
    gtkGenericDialog* dialog = nullptr;
    cTestBody* body = makeDialog(dialog, log, true);
    dialog->setWindowTitle("Renamed");
    EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(dialog->getDialogWindow())), std::string("Renamed"));
    int countWhileOpen = -1;
    cScript script(
        [&]() {
            GtkWidget* window = dialogWindow(body);
            if (!gtk_widget_get_visible(window))
                return false;
            countWhileOpen = openDialogs();
            GdkEvent* event = gdk_event_new(GDK_DELETE);
            event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
            event->any.send_event = TRUE;
            gtk_main_do_event(event);
            gdk_event_free(event);
            return true;
        },
        [&]() { gtk_widget_destroy(GTK_WIDGET(dialog->getDialogWindow())); });
    EXPECT_TRUE(top->showGenericDialogModal(dialog));
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(countWhileOpen, 1);
    EXPECT_EQ(log.closeCalls, 1);
    EXPECT_EQ(openDialogs(), 0);
}

// A dialog opened from a dialog's command raises the count to 2; closing it brings the
// count back to 1 while the first is still open, and to 0 after both.
TEST_F(DialogBody, NestedDialogsCountOnceEach)
{
    cBodyLog outerLog;
    cBodyLog innerLog;
    gtkGenericDialog* outer = nullptr;
    cTestBody* outerBody = makeDialog(outer, outerLog, true);
    std::vector<int> counts;
    outerLog.onCommand = [&](long id) {
        if (id != 1)
            return;
        gtkGenericDialog* inner = nullptr;
        cTestBody* innerBody = makeDialog(inner, innerLog, true, outerBody);
        cScript innerScript(
            [&]() {
                GtkWidget* window = dialogWindow(innerBody);
                if (!gtk_widget_get_visible(window))
                    return false;
                counts.push_back(openDialogs());
                gtk_button_clicked(GTK_BUTTON(innerBody->cancel->getGtkWidget()));
                innerBody->closeDialog();
                return true;
            },
            [&]() { gtk_widget_destroy(GTK_WIDGET(inner->getDialogWindow())); });
        outerBody->showGenericDialogModal(inner);
        counts.push_back(openDialogs());
        outerBody->closeDialog();
        counts.push_back(openDialogs());
    };
    cScript script(
        [&]() {
            if (!gtk_widget_get_visible(dialogWindow(outerBody)))
                return false;
            gtk_button_clicked(GTK_BUTTON(outerBody->ok->getGtkWidget()));
            return true;
        },
        [&]() { gtk_widget_destroy(GTK_WIDGET(outer->getDialogWindow())); });
    top->showGenericDialogModal(outer);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(innerLog.commands, (std::vector<long>{2}));
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(openDialogs(), 0);
}

// A dialog deleted without being run gives its count back as well.
TEST_F(DialogBody, DeletedUnrunDialogGivesItsCountBack)
{
    cBodyLog log;
    gtkGenericDialog* dialog = nullptr;
    makeDialog(dialog, log, true);
    EXPECT_EQ(openDialogs(), 1);
    delete dialog;
    EXPECT_EQ(openDialogs(), 0);
    qvtest::flushEvents();
    EXPECT_TRUE(qvtest::visibleToplevels(GTK_TYPE_DIALOG).empty());
}

}  // namespace

}  // namespace dialog_body_test
