// Native menu bar: shortcut texts resolved to GDK keys, accelerators pressed from outside,
// separate shortcuts per bar, check states set without commands, hidden and removed
// entries, menus refilled from a model.
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>

#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_menu_bar.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "../support/native_controls_fixture.h"

namespace gtk_qv_menu_bar_test
{

namespace
{

using nativeControlsTest::cNativeControls;
using nativeControlsTest::flushEvents;
using nativeControlsTest::runMainLoopUntil;
using Commands = std::vector<long>;

// Shortcut texts to GDK key and modifiers.
TEST(MenuBarShortcut, Resolution)
{
    struct Case
    {
        const char* text;
        unsigned key;
        unsigned modifiers;
    };
    const unsigned shift = GDK_SHIFT_MASK, ctrl = GDK_CONTROL_MASK, alt = GDK_MOD1_MASK;
    const Case cases[] = {
        {"CTRL+S", GDK_s, ctrl},     {"ctrl+shift+z", GDK_z, ctrl | shift},
        {"SHIFT+F3", GDK_F3, shift}, {"F1", GDK_F1, 0},
        {"F5", GDK_F5, 0},           {"F12", GDK_F12, 0},
        {"ALT+F4", GDK_F4, alt},     {"DEL", GDK_Delete, 0},
        {"Delete", GDK_Delete, 0},   {"TAB", GDK_Tab, 0},
        {"HOME", GDK_Home, 0},       {"END", GDK_End, 0},
        {"UP", GDK_Up, 0},           {"PAGE_UP", GDK_Page_Up, 0},
        {"PgDn", GDK_Page_Down, 0},  {"ESC", GDK_Escape, 0},
        {"Ctrl+1", GDK_1, ctrl},     {"CTRL+-", GDK_minus, ctrl},
        {"Control+Q", GDK_q, ctrl},  {"Meta+Q", GDK_q, 0},
        {"CTRL+NOSUCHKEY", 0, ctrl}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        unsigned key = 99, modifiers = 99;
        qvMenuBar::parseShortcut(c.text, key, modifiers);
        EXPECT_EQ(key, c.key) << c.text;
        EXPECT_EQ(modifiers, c.modifiers) << c.text;
    }
}

class MenuBar : public cNativeControls
{
protected:
    gtkQvMenuBar* makeBar(gtkQvWidget* parent)
    {
        auto* bar = new gtkQvMenuBar(parent);
        bar->resizeWidget(0, 0, 400, 30);
        bar->showWidget();
        return bar;
    }

    // The labels of a GTK menu's children ("-" for a separator).
    static std::vector<std::string> labels(GtkWidget* menu)
    {
        std::vector<std::string> result;
        GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
        for (GList* node = children; node != nullptr; node = node->next) {
            GtkWidget* child = GTK_WIDGET(node->data);
            if (GTK_IS_SEPARATOR_MENU_ITEM(child)) {
                result.push_back("-");
                continue;
            }
            GtkWidget* label = gtk_bin_get_child(GTK_BIN(child));
            result.push_back(label != nullptr && GTK_IS_LABEL(label)
                                 ? gtk_label_get_text(GTK_LABEL(label))
                                 : "?");
        }
        g_list_free(children);
        return result;
    }
};

// Shortcuts pressed from outside fire their entry once: Control+S and F5.
TEST_F(MenuBar, AcceleratorsFromOutside)
{
    gtkQvMenuBar* bar = makeBar(content);
    bar->pushMenu("File", 1);
    bar->pushMenuEntry(nullptr, "Save", "CTRL+S", 100);
    bar->pushMenuEntryId(0, "Reload", "F5", 101);
    bar->pushSubMenuId(0, "More", 2);
    bar->pushSubMenuEntry(nullptr, "Nested", "CTRL+N", 102);
    showAndFocusWindow();

    ASSERT_TRUE(xdotool({"key", "ctrl+s"}));
    ASSERT_TRUE(runMainLoopUntil([this] { return !content->commands.empty(); }));
    flushEvents();
    EXPECT_EQ(content->commands, Commands{100});

    ASSERT_TRUE(xdotool({"key", "F5"}));
    ASSERT_TRUE(runMainLoopUntil([this] { return content->commands.size() >= 2; }));
    // An entry of a sub-menu gets no accelerator.
    ASSERT_TRUE(xdotool({"key", "ctrl+n"}));
    flushEvents();
    EXPECT_EQ(content->commands, (Commands{100, 101}));

    // Switched off, the shortcut does nothing; switched on again, it works.
    bar->enableKeyboardShortcuts(false);
    ASSERT_TRUE(xdotool({"key", "ctrl+s"}));
    flushEvents();
    EXPECT_EQ(content->commands, (Commands{100, 101}));
    bar->enableKeyboardShortcuts(true);
    ASSERT_TRUE(xdotool({"key", "ctrl+s"}));
    ASSERT_TRUE(runMainLoopUntil([this] { return content->commands.size() >= 3; }));
    EXPECT_EQ(content->commands, (Commands{100, 101, 100}));
}

// Two bars with the same menu and entry names keep their shortcuts apart: switching one
// off leaves the other working.
TEST_F(MenuBar, TwoBarsKeepTheirShortcuts)
{
    gtkQvMenuBar* first = makeBar(content);
    first->pushMenu("File", 1);
    first->pushMenuEntry(nullptr, "Save", "CTRL+S", 100);

    auto* otherTop = new gtkQvTopWidget(*root, nullptr, 300, 200);
    auto* otherContent = new nativeControlsTest::cRecorder(otherTop);
    otherContent->resizeWidget(0, 0, 300, 200);
    otherTop->setContents("other", otherContent);
    gtkQvMenuBar* second = makeBar(otherContent);
    second->pushMenu("File", 1);
    second->pushMenuEntry(nullptr, "Save", "CTRL+S", 200);
    EXPECT_NE(first->getAcceleratorPrefix(), second->getAcceleratorPrefix());
    gtk_widget_show_all(otherTop->getGtkWidget());

    second->enableKeyboardShortcuts(false);
    showAndFocusWindow();
    ASSERT_TRUE(xdotool({"key", "ctrl+s"}));
    ASSERT_TRUE(runMainLoopUntil([this] { return !content->commands.empty(); }));
    EXPECT_EQ(content->commands, Commands{100});
    EXPECT_EQ(otherContent->commands, Commands{});
    delete otherTop;
}

// Check states set by the program send nothing; the user's choice sends once.
TEST_F(MenuBar, CheckWithoutCommand)
{
    gtkQvMenuBar* bar = makeBar(content);
    bar->pushMenu("View", 1);
    bar->pushCheckableMenuEntry("Grid", "", 110);
    bar->pushSubMenuId(0, "Modes", 2);
    bar->pushCheckableSubMenuEntry("Fast", "", 111);
    showWindow();
    bar->checkMenuEntry(110, true);
    bar->checkSubMenuEntry(2, 111, true);
    GtkWidget* grid = bar->findMenuEntry(110)->menuItem;
    EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(grid)));
    bar->uncheckMenuEntries(2);
    bar->checkMenuEntryInMenu(1, 0, false);
    EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(grid)));
    EXPECT_EQ(content->commands, Commands{});

    gtk_menu_item_activate(GTK_MENU_ITEM(grid));
    EXPECT_EQ(content->commands, Commands{110});
    EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(grid)));
}

// Hidden entries leave their menu once and come back at its end; a removed entry is
// gone for every later operation; pushes before the first menu do nothing.
TEST_F(MenuBar, ShowRemoveAndOrphanPushes)
{
    gtkQvMenuBar* bar = makeBar(content);
    bar->pushMenuEntry(nullptr, "Orphan", "", 90);
    bar->pushSeparator();
    bar->pushSubMenuId(0, "Orphan menu", 91);
    EXPECT_EQ(bar->findMenuEntry(90), nullptr);
    EXPECT_EQ(bar->findMenu(91), nullptr);

    bar->pushMenu("Edit", 1);
    bar->pushMenuEntry(nullptr, "Cut", "", 120);
    bar->pushMenuEntry(nullptr, "Copy", "", 121);
    bar->pushMenuEntry(nullptr, "Paste", "", 122);
    GtkWidget* menu = bar->findMenu(1)->subMenu();
    bar->showItem(120, false);
    bar->showItem(120, false);
    EXPECT_EQ(labels(menu), (std::vector<std::string>{"Copy", "Paste"}));
    bar->showItem(120, true);
    EXPECT_EQ(labels(menu), (std::vector<std::string>{"Copy", "Paste", "Cut"}));

    bar->removeMenuItem(1, 121);
    EXPECT_EQ(labels(menu), (std::vector<std::string>{"Paste", "Cut"}));
    EXPECT_EQ(bar->findMenuEntry(121), nullptr);
    bar->enableMenuEntry(121, false);
    bar->showItem(121, true);
    EXPECT_EQ(labels(menu), (std::vector<std::string>{"Paste", "Cut"}));

    // Removing an entry while it is hidden destroys it for good.
    bar->showItem(122, false);
    bar->removeMenuItem(1, 122);
    bar->showItem(122, true);
    EXPECT_EQ(labels(menu), (std::vector<std::string>{"Cut"}));
}

// A predefined bitmap gives the entry an image; bitmap 0 a plain entry.
TEST_F(MenuBar, EntryImages)
{
    gtkQvMenuBar* bar = makeBar(content);
    bar->pushMenu("File", 1);
    bar->pushMenuEntryId(6, "Open", "", 130);
    bar->pushMenuEntryId(0, "Close", "", 131);
    bar->pushSubMenuId(6, "Recent", 2);
    GtkWidget* open = bar->findMenuEntry(130)->menuItem;
    ASSERT_TRUE(GTK_IS_IMAGE_MENU_ITEM(open));
    GtkWidget* image = gtk_image_menu_item_get_image(GTK_IMAGE_MENU_ITEM(open));
    ASSERT_NE(image, nullptr);
    EXPECT_NE(gtk_image_get_pixbuf(GTK_IMAGE(image)), nullptr);
    EXPECT_FALSE(GTK_IS_IMAGE_MENU_ITEM(bar->findMenuEntry(131)->menuItem));
    EXPECT_TRUE(GTK_IS_IMAGE_MENU_ITEM(bar->findMenu(2)->menuItem));
}

// Refilling a sub-menu from a model replaces the entries; a checked entry sends nothing
// while it is made; an unknown menu id changes nothing; chosen entries send their ids.
TEST_F(MenuBar, SetMenuEvents)
{
    gtkQvMenuBar* bar = makeBar(content);
    bar->pushMenu("Recent", 1);
    bar->pushSubMenuId(0, "Files", 13700);
    qv3::cQvMenuEntry model;
    model.pushItem(301, "a.txt");
    model.pushSeparator();
    model.pushCheckItem(302, "b.txt", true);
    model.pushItem(303, "disabled", false);
    showWindow();
    bar->setMenuEvents(13700, model);
    bar->setMenuEvents(13700, model);
    bar->setMenuEvents(4242, model);
    GtkWidget* menu = bar->findMenu(13700)->subMenu();
    EXPECT_EQ(labels(menu), (std::vector<std::string>{"a.txt", "-", "b.txt", "disabled"}));
    EXPECT_EQ(content->commands, Commands{});
    EXPECT_EQ(labels(bar->findMenu(1)->subMenu()), std::vector<std::string>{"Files"});

    const auto& items = bar->findMenu(13700)->items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(items[1].second.menuItem)));
    EXPECT_FALSE(gtk_widget_get_sensitive(items[2].second.menuItem));
    gtk_menu_item_activate(GTK_MENU_ITEM(items[0].second.menuItem));
    gtk_menu_item_activate(GTK_MENU_ITEM(items[1].second.menuItem));
    EXPECT_EQ(content->commands, (Commands{301, 302}));

    bar->enableMenu(13700, false);
    EXPECT_FALSE(gtk_widget_get_sensitive(items[0].second.menuItem));
    bar->removeMenuItem(13700, 301);
    EXPECT_EQ(labels(menu), (std::vector<std::string>{"-", "b.txt", "disabled"}));
}

}  // namespace

}  // namespace gtk_qv_menu_bar_test
