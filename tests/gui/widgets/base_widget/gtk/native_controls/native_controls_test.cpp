// Native buttons, check boxes, gauges, separators and labelled frames in a real window:
// commands reach the owner at once, keys go to the parent by the forwarding rule, sizes
// follow GTK's natural size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <gdk/gdkkeysyms.h>

#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_bitmap_menu_button.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_button.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_check_box.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_gauge.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_separator_line.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_widget_with_label.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace native_controls_test
{

namespace
{

using namespace qvSystemSettings;
using qvtest::cScript;

// The owner of the controls: records the commands and keys that reach it.
class cHost : public gtkQvWidget
{
public:
    explicit cHost(gtkQvWidget* parent) : gtkQvWidget(parent, 0, 0, 1, 1, 0, border_simple, 0) {}
    void on_commandEvent(long id) override { commands.push_back(id); }
    bool on_keyDown(key_code_type key, const std::string&) override
    {
        keys.push_back(key);
        return true;
    }
    std::vector<long> commands;
    std::vector<key_code_type> keys;
};

class NativeControls : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qvtest::initGtk(); }
    void SetUp() override
    {
        ASSERT_TRUE(qvtest::initGtk()) << "no display";
        root = std::make_unique<gtkApplicationRoot>();
        top = new gtkQvTopWidget(*root, nullptr, 400, 300);
        host = new cHost(top);
        top->setContents("controls", host);
        host->resizeWidget(0, 0, 400, 300);
        host->showWidget();
        top->showWidget();
        qvtest::flushEvents();
    }
    void TearDown() override
    {
        delete top;
        qvtest::flushEvents();
        root.reset();
    }

    // Presses and releases a key on the focused control of the window.
    void key(gtkQvWidget* control, guint keyValue, GdkModifierType state = GdkModifierType(0))
    {
        gtk_widget_grab_focus(control->getGtkWidget());
        qvtest::typeKey(control->getGtkWidget(), keyValue, state);
    }

    std::unique_ptr<gtkApplicationRoot> root;
    gtkQvTopWidget* top = nullptr;
    cHost* host = nullptr;
};

GtkRequisition naturalSize(gtkQvWidget* control)
{
    GtkRequisition size{};
    gtk_widget_size_request(control->getGtkWidget(), &size);
    return size;
}

// A click reports the command id to the owner before the click returns.
TEST_F(NativeControls, ButtonClickReportsAtOnce)
{
    auto* button = new gtkQvButton(host, "Go", 100);
    button->showWidget();
    EXPECT_EQ(button->label(), "Go");
    EXPECT_EQ(button->getWidgetLabel(), "gtkQvButton");
    gtk_button_clicked(GTK_BUTTON(button->getGtkWidget()));
    EXPECT_EQ(host->commands, (std::vector<long>{100}));
}

struct MenuCase
{
    const char* what;
    int item;  // index of the item activated; -1 closes the menu without a choice
    std::vector<long> expected;
    bool thirdChecked;
};

// A button with a menu reports the chosen entry, never its own id; closing the menu or
// choosing an entry without id reports nothing; a chosen check item toggles in the model.
TEST_F(NativeControls, ButtonMenuReportsTheChosenEntry)
{
    const std::vector<MenuCase> cases = {
        {"first entry", 0, {301}, false},
        {"entry without id", 1, {}, false},
        {"check entry", 2, {302}, true},
        {"closed", -1, {}, false},
    };
    for (const MenuCase& c : cases) {
        host->commands.clear();
        auto* button = new gtkQvButton(host, "Menu", 300);
        button->showWidget();
        qv3::cQvMenuEntry menu;
        menu.pushItem(301, "one");
        menu.pushItem(0, "zero");
        menu.pushCheckItem(302, "three", false);
        button->setMenuEvents(menu);
        std::vector<std::string> labels;
        cScript script(
            [&]() {
                GtkWidget* open = qvtest::findOpenMenu();
                if (open == nullptr)
                    return false;
                const std::vector<GtkWidget*> items = qvtest::menuItems(open);
                for (GtkWidget* item : items)
                    labels.push_back(qvtest::menuItemLabel(item));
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
        gtk_button_clicked(GTK_BUTTON(button->getGtkWidget()));
        EXPECT_FALSE(script.timedOut()) << c.what;
        EXPECT_EQ(labels, (std::vector<std::string>{"one", "zero", "three"})) << c.what;
        EXPECT_EQ(host->commands, c.expected) << c.what;
        bool checked = false;
        EXPECT_TRUE(button->menuEvents.findOutIsChecked(302, checked));
        EXPECT_EQ(checked, c.thirdChecked) << c.what;
        delete button;
    }
}

struct KeyCase
{
    const char* what;
    guint keyValue;
    GdkModifierType state;
    std::vector<long> commands;
    std::vector<key_code_type> forwarded;
};

// A button consumes every key: Space clicks, the navigation keys, Return, Escape and
// Control characters go to the parent, plain characters go nowhere, and GTK's own
// activation by Return never runs.
TEST_F(NativeControls, ButtonKeys)
{
    const std::vector<KeyCase> cases = {
        {"space", GDK_space, GdkModifierType(0), {100}, {}},
        {"return", GDK_Return, GdkModifierType(0), {}, {key_return}},
        {"tab", GDK_Tab, GdkModifierType(0), {}, {key_tab}},
        {"shift tab", GDK_ISO_Left_Tab, GDK_SHIFT_MASK, {}, {key_shift_tab}},
        {"escape", GDK_Escape, GdkModifierType(0), {}, {key_escape}},
        {"left", GDK_Left, GdkModifierType(0), {}, {key_left}},
        {"ctrl c", GDK_c, GDK_CONTROL_MASK, {}, {key_ctrl}},
        {"c", GDK_c, GdkModifierType(0), {}, {}},
        {"delete", GDK_Delete, GdkModifierType(0), {}, {}},
    };
    auto* button = new gtkQvButton(host, "Go", 100);
    button->showWidget();
    for (const KeyCase& c : cases) {
        host->commands.clear();
        host->keys.clear();
        key(button, c.keyValue, c.state);
        EXPECT_EQ(host->commands, c.commands) << c.what;
        EXPECT_EQ(host->keys, c.forwarded) << c.what;
    }
}

struct CheckAction
{
    const char* what;
    int action;  // 0 click, 1 Space, 2 setChecked(false), 3 setChecked(true), 4 Tab
    std::vector<long> commands;
    bool checked;
};

// A user's change (click or Space) reports the command id once; the program's own
// changes report nothing; other keys go to the parent.
TEST_F(NativeControls, CheckBoxReportsUserChangesOnce)
{
    auto* box = new gtkQvCheckBox(host, "Grid", false, 200);
    box->showWidget();
    const std::vector<CheckAction> actions = {
        {"click", 0, {200}, true},
        {"click again", 0, {200}, false},
        {"space", 1, {200}, true},
        {"set unchecked", 2, {}, false},
        {"set unchecked again", 2, {}, false},
        {"set checked", 3, {}, true},
        {"space", 1, {200}, false},
        {"tab", 4, {}, false},
    };
    for (const CheckAction& a : actions) {
        host->commands.clear();
        switch (a.action) {
        case 0:
            gtk_button_clicked(GTK_BUTTON(box->getGtkWidget()));
            break;
        case 1:
            key(box, GDK_space);
            break;
        case 2:
            box->setChecked(false);
            break;
        case 3:
            box->setChecked(true);
            break;
        default:
            key(box, GDK_Tab);
            break;
        }
        EXPECT_EQ(host->commands, a.commands) << a.what;
        EXPECT_EQ(box->isChecked(), a.checked) << a.what;
    }
    EXPECT_EQ(host->keys, (std::vector<key_code_type>{key_tab}));

    // The initial state reports nothing.
    host->commands.clear();
    auto* preset = new gtkQvCheckBox(host, "On", true, 201);
    EXPECT_TRUE(preset->isChecked());
    EXPECT_TRUE(host->commands.empty());
}

// The checked look: a new button keeps GTK's normal relief until the first change; then
// half relief when checked, none when unchecked.
TEST_F(NativeControls, ButtonCheckedRelief)
{
    auto* button = new gtkQvButton(host, "Go", 100);
    GtkButton* gtkButton = GTK_BUTTON(button->getGtkWidget());
    const struct
    {
        bool set;
        GtkReliefStyle relief;
    } steps[] = {{false, GTK_RELIEF_NORMAL},
                 {true, GTK_RELIEF_HALF},
                 {true, GTK_RELIEF_HALF},
                 {false, GTK_RELIEF_NONE}};
    for (const auto& step : steps) {
        button->setFlagChecked(step.set);
        EXPECT_EQ(button->getFlagChecked(), step.set);
        EXPECT_EQ(gtk_button_get_relief(gtkButton), step.relief);
    }
}

// The gauge shows value / maximum, the value itself with maximum 0, and keeps the
// fraction within 0..1.
TEST_F(NativeControls, GaugeFraction)
{
    const struct
    {
        double maximum;
        unsigned value;
        double fraction;
    } cases[] = {{100, 50, 0.5}, {100, 0, 0.0}, {200, 50, 0.25}, {0, 1, 1.0},
                 {0, 0, 0.0},    {0, 3, 1.0},   {100, 250, 1.0}};
    for (const auto& c : cases) {
        auto* gauge = new gtkQvGauge(host, c.maximum, false);
        gauge->setCurrentValue(c.value);
        EXPECT_DOUBLE_EQ(gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(gauge->getGtkWidget())),
                         c.fraction)
            << c.maximum << " " << c.value;
        delete gauge;
    }
    auto* standard = new gtkQvGauge(host);
    EXPECT_EQ(standard->getMaximum(), 100.0);
}

// Minimum and maximum sizes from GTK's natural size: buttons never stretch, check boxes,
// gauges and separators stretch in width only.
TEST_F(NativeControls, SizesFollowTheNaturalSize)
{
    struct Case
    {
        const char* what;
        gtkQvWidget* control;
        bool fixedWidth;
    };
    const std::vector<Case> cases = {
        {"button", new gtkQvButton(host, "A longer label", 1), true},
        {"check box", new gtkQvCheckBox(host, "Check", false, 2), false},
        {"gauge", new gtkQvGauge(host), false},
        {"separator", new gtkQvSeparatorLine(host), false},
    };
    for (const Case& c : cases) {
        const GtkRequisition natural = naturalSize(c.control);
        EXPECT_EQ(c.control->minimumWidth, natural.width) << c.what;
        EXPECT_EQ(c.control->minimumHeight, natural.height) << c.what;
        EXPECT_EQ(c.control->maximumWidth, c.fixedWidth ? natural.width : 0) << c.what;
        EXPECT_EQ(c.control->maximumHeight, natural.height) << c.what;
    }
}

// An image button is the small tool-button square, shows its label as tool tip and never
// takes the keyboard focus; without an image it is a plain text button.
TEST_F(NativeControls, ImageButtons)
{
    const int side = root->getSmallToolbarButtonSize(0, 0);
    auto* image = new gtkQvBitmapMenuButton(host, 4u, "Up", 400);
    image->showWidget();
    EXPECT_EQ(image->getBitmapId(), 4u);
    GtkWidget* picture = gtk_button_get_image(GTK_BUTTON(image->getGtkWidget()));
    ASSERT_TRUE(picture != nullptr && GTK_IS_IMAGE(picture));
    EXPECT_NE(gtk_image_get_pixbuf(GTK_IMAGE(picture)), nullptr);
    EXPECT_EQ(image->minimumWidth, side);
    EXPECT_EQ(image->minimumHeight, side);
    EXPECT_EQ(image->maximumWidth, side);
    EXPECT_EQ(image->maximumHeight, side);
    EXPECT_EQ(image->getToolTipText(), "Up");
    EXPECT_FALSE(gtk_widget_get_can_focus(image->getGtkWidget()));
    gtk_button_clicked(GTK_BUTTON(image->getGtkWidget()));
    EXPECT_EQ(host->commands, (std::vector<long>{400}));

    static const char* const xpm[] = {"2 2 2 1", ". c #000000", "x c #FFFFFF", ".x", "x."};
    auto* tool = new gtkQvBitmapMenuButton(host, xpm, "Xpm", 402);
    ASSERT_TRUE(GTK_IS_TOOL_BUTTON(tool->getGtkWidget()));
    EXPECT_EQ(tool->minimumWidth, side);
    EXPECT_EQ(tool->getToolTipText(), "Xpm");
    g_signal_emit_by_name(tool->getGtkWidget(), "clicked");
    EXPECT_EQ(host->commands, (std::vector<long>{400, 402}));

    auto* text = new gtkQvBitmapMenuButton(host, 0u, "Text", 401);
    EXPECT_EQ(text->label(), "Text");
    EXPECT_TRUE(gtk_widget_get_can_focus(text->getGtkWidget()));
}

// The button's own id enables the button, other ids the entries of its menu.
TEST_F(NativeControls, EnableMenuEntry)
{
    auto* button = new gtkQvButton(host, "Go", 100);
    button->showWidget();
    qv3::cQvMenuEntry menu;
    menu.pushItem(101, "a");
    button->setMenuEvents(menu);
    EXPECT_TRUE(button->enableMenuEntry(100, false));
    EXPECT_FALSE(button->checkWidgetIsEnabled());
    EXPECT_TRUE(button->enableMenuEntry(101, false));
    EXPECT_FALSE(button->menuEvents.children[0].flagEnabled);
    EXPECT_TRUE(button->checkWidgetIsEnabled() == false);
    EXPECT_FALSE(button->enableMenuEntry(102, false));
    EXPECT_TRUE(button->enableMenuEntry(100, true));
    EXPECT_TRUE(button->checkWidgetIsEnabled());
}

// The labelled frame lays its children out in rows below the title, never shrinks its
// minimum size and hands its children's commands on.
TEST_F(NativeControls, LabelledFrame)
{
    auto* frame = new gtkQvWidgetWithLabel(host, "Options");
    GtkWidget* gtkFrame = frame->getFrameWidget()->getGtkWidget();
    ASSERT_TRUE(GTK_IS_FRAME(gtkFrame));
    EXPECT_STREQ(gtk_frame_get_label(GTK_FRAME(gtkFrame)), "Options");
    EXPECT_EQ(gtk_container_get_border_width(GTK_CONTAINER(gtkFrame)), 5u);
    frame->setLabel("Other");
    EXPECT_STREQ(gtk_frame_get_label(GTK_FRAME(gtkFrame)), "Other");

    auto* wide = new gtkQvCheckBox(frame, "A rather wide check box label", false, 501);
    auto* narrow = new gtkQvCheckBox(frame, "B", false, 502);
    frame->addManagedWidget(wide, false);
    const int widthAfterFirst = frame->minimumWidth;
    const int heightAfterFirst = frame->minimumHeight;
    frame->addManagedWidget(narrow, true);
    EXPECT_EQ(frame->minimumWidth, widthAfterFirst);
    EXPECT_GT(frame->minimumHeight, heightAfterFirst);
    ASSERT_TRUE(frame->boxSizer);
    EXPECT_EQ(frame->boxSizer->nbOfRows, 2u);
    EXPECT_FALSE(frame->boxSizer->rowIsGrowable[0]);
    EXPECT_TRUE(frame->boxSizer->rowIsGrowable[1]);

    gtk_button_clicked(GTK_BUTTON(narrow->getGtkWidget()));
    EXPECT_EQ(host->commands, (std::vector<long>{502}));
}

}  // namespace

}  // namespace native_controls_test
