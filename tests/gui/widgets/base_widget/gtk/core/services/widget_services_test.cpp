// Widget services in a real window: cursors, enabling, text measurement, popup menus
// (clicked and dismissed from outside with xdotool), message boxes and the open-dialog
// count of the standard dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gdk/gdkkeysyms.h>

#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "gui/widgets/base_widget/dialogs/qv_message_box_dialog_data.h"

namespace widget_services_test
{

namespace
{

using namespace qvSystemSettings;
using qvtest::cScript;

// Records what the services under test deliver to it.
class cServiceWidget : public gtkQvWidget
{
public:
    explicit cServiceWidget(gtkQvWidget* parent)
        : gtkQvWidget(parent, 0, 0, 1, 1, 0, border_simple, 0)
    {}
    void on_enableWidget(bool enabled, cursor_type) override { enableCalls.push_back(enabled); }
    void on_contextMenuShown(bool shown) override { menuShown.push_back(shown); }
    void on_dialogShown(bool shown) override { dialogShown.push_back(shown); }
    std::vector<bool> enableCalls;
    std::vector<bool> menuShown;
    std::vector<bool> dialogShown;
};

class WidgetServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qvtest::initGtk()) << "no display";
        root = std::make_unique<gtkApplicationRoot>();
        top = new gtkQvTopWidget(*root, nullptr, 300, 200);
        widget = new cServiceWidget(top);
        top->setContents("services", widget);
        widget->resizeWidget(0, 0, 300, 200);
        widget->showWidget();
        top->showWidget();
        qvtest::flushEvents();
    }
    void TearDown() override
    {
        delete top;
        qvtest::flushEvents();
        root.reset();
    }

    GdkCursorType shownCursor() const
    {
        GdkCursor* cursor = gdk_window_get_cursor(widget->getDrawableWindow());
        return cursor != nullptr ? gdk_cursor_get_cursor_type(cursor) : GDK_X_CURSOR;
    }

    std::unique_ptr<gtkApplicationRoot> root;
    gtkQvTopWidget* top = nullptr;
    cServiceWidget* widget = nullptr;
};

// Every cursor type shows its GDK cursor once the pointer is inside the widget.
TEST_F(WidgetServices, CursorTable)
{
    const struct
    {
        int type;
        GdkCursorType shape;
    } cases[] = {{0, GDK_LEFT_PTR},
                 {1, GDK_LEFT_PTR},
                 {2, GDK_SB_H_DOUBLE_ARROW},
                 {3, GDK_SB_V_DOUBLE_ARROW},
                 {4, GDK_SB_H_DOUBLE_ARROW},
                 {5, GDK_LEFT_PTR},
                 {7, GDK_HAND2},
                 {8, GDK_PENCIL},
                 {9, GDK_CROSSHAIR},
                 {10, GDK_CROSSHAIR},
                 {11, GDK_WATCH},
                 {12, GDK_LL_ANGLE},
                 {13, GDK_LR_ANGLE},
                 {14, GDK_UL_ANGLE},
                 {15, GDK_UR_ANGLE},
                 {16, GDK_XTERM},
                 {17, GDK_RIGHT_PTR},
                 {18, GDK_LEFT_PTR},
                 {40, GDK_LEFT_PTR}};
    widget->widgetEntered(5, 5);
    for (const auto& c : cases) {
        widget->setWidgetCursor(static_cast<cursor_type>(c.type == 0 ? 17 : 0));
        widget->setWidgetCursor(static_cast<cursor_type>(c.type));
        EXPECT_EQ(shownCursor(), c.shape) << c.type;
        EXPECT_EQ(widget->getCurrentCursorType(), c.type);
    }
}

// A cursor set while the pointer is elsewhere is shown when the pointer enters.
TEST_F(WidgetServices, CursorWaitsForTheEnter)
{
    widget->setWidgetCursor(cursor_wait);
    EXPECT_EQ(gdk_window_get_cursor(widget->getDrawableWindow()), nullptr);
    EXPECT_EQ(widget->cursorType, cursor_wait);
    widget->widgetEntered(5, 5);
    EXPECT_EQ(shownCursor(), GDK_WATCH);
}

// Disabling shows the disabled cursor and remembers the cursor to return to once;
// enabling shows it again; enabling an enabled widget does nothing.
TEST_F(WidgetServices, EnablingAndCursors)
{
    widget->widgetEntered(5, 5);
    widget->setWidgetCursor(cursor_hand);
    widget->enableWidget(true, cursor_wait);
    EXPECT_TRUE(widget->enableCalls.empty());

    widget->enableWidget(false, cursor_wait);
    EXPECT_FALSE(widget->checkWidgetIsEnabled());
    EXPECT_EQ(shownCursor(), GDK_WATCH);
    widget->enableWidget(true, cursor_wait);
    EXPECT_TRUE(widget->checkWidgetIsEnabled());
    EXPECT_EQ(shownCursor(), GDK_HAND2);

    // The first remembered cursor stays through later cycles.
    widget->setWidgetCursor(cursor_pencil);
    widget->enableWidget(false, cursor_cross);
    EXPECT_EQ(shownCursor(), GDK_CROSSHAIR);
    widget->enableWidget(true, cursor_cross);
    EXPECT_EQ(shownCursor(), GDK_HAND2);

    widget->setEnabledWidgetCursor(cursor_text);
    widget->enableWidget(false, cursor_wait);
    widget->enableWidget(true, cursor_wait);
    EXPECT_EQ(shownCursor(), GDK_XTERM);
    EXPECT_EQ(widget->enableCalls, (std::vector<bool>{false, true, false, true, false, true}));
}

// Text extents: empty text 0 x 0, two lines twice one line high, a larger font larger;
// the metrics are kept per font description and shared through the theme's cache.
TEST_F(WidgetServices, TextMeasurement)
{
    int width = -1;
    int height = -1;
    widget->getWidgetTextExtent("", width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    widget->setWidgetFont(qv3::cQvString("Sans 10"));
    int lineWidth = 0, lineHeight = 0, twoWidth = 0, twoHeight = 0;
    widget->getWidgetTextExtent("Hello", lineWidth, lineHeight);
    widget->getWidgetTextExtent("Hello\nHello", twoWidth, twoHeight);
    EXPECT_GT(lineWidth, 0);
    EXPECT_EQ(twoWidth, lineWidth);
    EXPECT_EQ(twoHeight, 2 * lineHeight);

    int small = 0, ascent = 0, average = 0;
    widget->getWidgetTextHeight(small);
    widget->getWidgetTextAscentHeight(ascent);
    widget->getWidgetTextAverageWidth(average);
    EXPECT_GT(small, 2);
    EXPECT_GT(ascent, 0);
    EXPECT_LT(ascent, small);
    EXPECT_GT(average, 0);
    const qvSystemSettings::cTextMetrics* cached = root->getSystemTextMetricPtr("Sans 10");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->height, small);
    EXPECT_EQ(cached->ascent, ascent);
    EXPECT_EQ(cached->characterWidth, average);

    widget->setWidgetFont(qv3::cQvString("Sans 20"));
    int large = 0;
    widget->getWidgetTextHeight(large);
    EXPECT_GT(large, small);
    EXPECT_EQ(widget->fontDescription, "Sans 20");
}

// The application-wide average text size is measured once in the default font and
// stored in the root; the widget keeps its own font.
TEST_F(WidgetServices, AverageTextSize)
{
    int width = 0;
    int height = 0;
    ASSERT_FALSE(root->getAverageTextSize(width, height));
    widget->setWidgetFont(qv3::cQvString("Sans 30"));
    widget->getAverageTextSize(width, height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    int storedWidth = 0;
    int storedHeight = 0;
    EXPECT_TRUE(root->getAverageTextSize(storedWidth, storedHeight));
    EXPECT_EQ(storedWidth, width);
    EXPECT_EQ(storedHeight, height);
    EXPECT_EQ(widget->fontDescription, "Sans 30");
    int large = 0;
    widget->getWidgetTextHeight(large);
    EXPECT_GT(large, height);
}

// A menu model: a title with an icon, an item with id 0, a check item, a separator, a sub-menu with
// one item, a disabled item and an entry of an unknown kind.
qv3::cQvMenuEntry makeMenu()
{
    using namespace qv3::qvMenuEntry;
    qv3::cQvMenuEntry menu;
    menu.children.emplace_back(10, entry_title, "Title", false, true, 4);
    menu.pushItem(0, "No id");
    menu.pushCheckItem(12, "Check", false);
    menu.pushSeparator();
    qv3::cQvMenuEntry sub(0, entry_sub_menu, "More", false, true, 0);
    sub.pushItem(14, "Inner");
    menu.children.push_back(sub);
    menu.pushItem(15, "Disabled", false);
    menu.children.emplace_back(16, static_cast<menu_entry_type>(9), "Unknown", false, true, 0);
    return menu;
}

struct PopupCase
{
    const char* what;
    int item;  // index among the shown items; -1 dismisses
    int expected;
    bool checked;
};

// The popup shows the entries of the model in order (unknown kinds left out), answers the
// id of the activated item (0 for none or an item without id), toggles a chosen check
// item in the model and keeps the context-menu flag raised while it is open.
TEST_F(WidgetServices, PopupMenuAnswers)
{
    const std::vector<PopupCase> cases = {
        {"title", 0, 10, false},
        {"item without id", 1, 0, false},
        {"check item", 2, 12, true},
        {"dismissed", -1, 0, false},
    };
    for (const PopupCase& c : cases) {
        qv3::cQvMenuEntry menu = makeMenu();
        std::vector<std::string> labels;
        std::vector<bool> sensitive;
        std::vector<bool> withImage;
        bool flagWhileOpen = false;
        int menuX = -1;
        int menuY = -1;
        cScript script(
            [&]() {
                GtkWidget* open = qvtest::findOpenMenu();
                if (open == nullptr)
                    return false;
                flagWhileOpen = root->getFlagContextMenuIsShown();
                gdk_window_get_origin(gtk_widget_get_window(gtk_widget_get_toplevel(open)), &menuX,
                                      &menuY);
                const std::vector<GtkWidget*> items = qvtest::menuItems(open);
                for (GtkWidget* item : items) {
                    labels.push_back(qvtest::menuItemLabel(item));
                    sensitive.push_back(gtk_widget_is_sensitive(item));
                    withImage.push_back(GTK_IS_IMAGE_MENU_ITEM(item) &&
                                        gtk_image_menu_item_get_image(GTK_IMAGE_MENU_ITEM(item)) !=
                                            nullptr);
                }
                if (c.item < 0)
                    gtk_menu_shell_cancel(GTK_MENU_SHELL(open));
                else
                    gtk_menu_shell_activate_item(GTK_MENU_SHELL(open), items[c.item], TRUE);
                return true;
            },
            []() {
                if (GtkWidget* open = qvtest::findOpenMenu())
                    gtk_menu_shell_cancel(GTK_MENU_SHELL(open));
            });
        int selected = -1;
        EXPECT_TRUE(widget->showPopupMenuDialog(menu, 100, 120, selected));
        EXPECT_FALSE(script.timedOut()) << c.what;
        EXPECT_EQ(selected, c.expected) << c.what;
        EXPECT_EQ(labels,
                  (std::vector<std::string>{"Title", "No id", "Check", "", "More", "Disabled"}))
            << c.what;
        EXPECT_EQ(sensitive, (std::vector<bool>{true, true, true, true, true, false}));
        EXPECT_EQ(withImage, (std::vector<bool>{true, false, false, false, false, false}));
        EXPECT_EQ(menu.children[2].flagChecked, c.checked) << c.what;
        EXPECT_EQ(menuX, 100);
        EXPECT_EQ(menuY, 120);
        EXPECT_TRUE(flagWhileOpen);
        EXPECT_FALSE(root->getFlagContextMenuIsShown());
    }
    EXPECT_EQ(widget->menuShown.size(), 2 * cases.size());
}

// From outside: a click on an item answers its id, Escape answers 0.
TEST_F(WidgetServices, PopupMenuWithXdotool)
{
    struct Case
    {
        const char* what;
        bool click;
        int expected;
    };
    for (const Case& c : {Case{"click", true, 12}, Case{"escape", false, 0}}) {
        qv3::cQvMenuEntry menu = makeMenu();
        bool launched = false;
        cScript script(
            [&]() {
                GtkWidget* open = qvtest::findOpenMenu();
                if (open == nullptr)
                    return launched;
                if (!launched) {
                    int x = 0;
                    int y = 0;
                    const std::vector<GtkWidget*> items = qvtest::menuItems(open);
                    if (!qvtest::widgetCentreOnScreen(items[2], x, y))
                        return false;
                    launched = c.click ? qvtest::startXdotool({"mousemove", std::to_string(x),
                                                               std::to_string(y), "click", "1"})
                                       : qvtest::startXdotool({"key", "Escape"});
                }
                return false;
            },
            []() {
                if (GtkWidget* open = qvtest::findOpenMenu())
                    gtk_menu_shell_cancel(GTK_MENU_SHELL(open));
            },
            10000);
        int selected = -1;
        widget->showPopupMenuDialog(menu, 50, 60, selected);
        EXPECT_TRUE(launched) << c.what << ": xdotool did not start";
        EXPECT_FALSE(script.timedOut()) << c.what;
        EXPECT_EQ(selected, c.expected) << c.what;
    }
}

struct MessageCase
{
    const char* what;
    bool question;
    bool withOk;
    int kind;
    std::vector<int> responses;  // the buttons' responses, sorted
    int answer;
    int result;
    GtkMessageType type;
};

// Buttons, kind and title of a message box, the message shown literally, and the result
// 1 only after OK or Yes.
TEST_F(WidgetServices, MessageBoxAnswers)
{
    const std::vector<MessageCase> cases = {
        {"plain", false, true, 0, {GTK_RESPONSE_OK}, GTK_RESPONSE_OK, 1, GTK_MESSAGE_INFO},
        {"plain closed",
         false,
         true,
         1,
         {GTK_RESPONSE_OK},
         GTK_RESPONSE_DELETE_EVENT,
         0,
         GTK_MESSAGE_WARNING},
        {"question ok",
         true,
         true,
         2,
         {GTK_RESPONSE_CANCEL, GTK_RESPONSE_OK},
         GTK_RESPONSE_OK,
         1,
         GTK_MESSAGE_ERROR},
        {"question cancel",
         true,
         true,
         5,
         {GTK_RESPONSE_CANCEL, GTK_RESPONSE_OK},
         GTK_RESPONSE_CANCEL,
         0,
         GTK_MESSAGE_INFO},
        {"yes",
         true,
         false,
         0,
         {GTK_RESPONSE_NO, GTK_RESPONSE_YES},
         GTK_RESPONSE_YES,
         1,
         GTK_MESSAGE_INFO},
        {"no",
         true,
         false,
         0,
         {GTK_RESPONSE_NO, GTK_RESPONSE_YES},
         GTK_RESPONSE_NO,
         0,
         GTK_MESSAGE_INFO},
    };
    for (const MessageCase& c : cases) {
        qv3::qvDialogBoxes::cMessageBoxDialogData data;
        data.title = c.what;
        data.message = "100% done %s %d";
        data.flagQuestion = c.question;
        data.flagWithOk = c.withOk;
        data.kind = c.kind;
        std::vector<int> responses;
        std::string title, text;
        GtkMessageType type = GTK_MESSAGE_OTHER;
        int dialogCount = -1;
        cScript script(
            [&]() {
                GtkWidget* box = qvtest::findVisibleToplevel(GTK_TYPE_MESSAGE_DIALOG);
                if (box == nullptr)
                    return false;
                title = gtk_window_get_title(GTK_WINDOW(box));
                gchar* shown = nullptr;
                g_object_get(box, "text", &shown, "message-type", &type, nullptr);
                text = shown != nullptr ? shown : "";
                g_free(shown);
                GList* buttons = gtk_container_get_children(
                    GTK_CONTAINER(gtk_dialog_get_action_area(GTK_DIALOG(box))));
                for (GList* b = buttons; b != nullptr; b = b->next)
                    responses.push_back(
                        gtk_dialog_get_response_for_widget(GTK_DIALOG(box), GTK_WIDGET(b->data)));
                g_list_free(buttons);
                std::sort(responses.begin(), responses.end());
                dialogCount = root->getOpenDialogCount();
                gtk_dialog_response(GTK_DIALOG(box), c.answer);
                return true;
            },
            []() {
                if (GtkWidget* box = qvtest::findVisibleToplevel(GTK_TYPE_MESSAGE_DIALOG))
                    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_DELETE_EVENT);
            });
        EXPECT_TRUE(widget->showModalMessageBoxDialog(data));
        EXPECT_FALSE(script.timedOut()) << c.what;
        EXPECT_EQ(responses, c.responses) << c.what;
        EXPECT_EQ(title, c.what);
        EXPECT_EQ(text, "100% done %s %d");
        EXPECT_EQ(type, c.type) << c.what;
        EXPECT_EQ(dialogCount, 0) << "a message box is not counted as a dialog";
        EXPECT_EQ(data.result, c.result) << c.what;
    }
}

// The standard dialogs count as an open dialog while they run and keep the caller's
// value when cancelled.
TEST_F(WidgetServices, StandardDialogsCountWhileOpen)
{
    int countWhileOpen = -1;
    cScript script(
        [&]() {
            GtkWidget* dialog = qvtest::findVisibleToplevel(GTK_TYPE_COLOR_SELECTION_DIALOG);
            if (dialog == nullptr)
                return false;
            countWhileOpen = root->getOpenDialogCount();
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            return true;
        },
        []() {
            if (GtkWidget* dialog = qvtest::findVisibleToplevel(GTK_TYPE_DIALOG))
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        });
    unsigned chosen = 0;
    EXPECT_TRUE(widget->openColourDialog(0x40302010, chosen));
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(countWhileOpen, 1);
    EXPECT_EQ(root->getOpenDialogCount(), 0);
    EXPECT_EQ(chosen, 0x40302010u);
    EXPECT_EQ(widget->dialogShown, (std::vector<bool>{true, false}));
}

}  // namespace

}  // namespace widget_services_test
