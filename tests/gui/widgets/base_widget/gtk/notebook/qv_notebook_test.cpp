// Self-drawn notebook on a real X display: the page area, selecting and removing pages,
// the tab strip's widths, scrolling, menus and buttons (clicked with xdotool, the buttons
// ask the display where the pointer is), its look read back from the screen, and pages
// detached into windows and put back.
#include <algorithm>
#include <string>
#include <vector>

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"
#include "support/gtk/screen_shot.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/gtk/notebook/qv_notebook_gtk.h"
#include "recording_notebook.h"

namespace qv_notebook_test
{

namespace
{

namespace nb = qv3::qvNotebook;
using namespace qvSystemSettings;
using qv3::cQvMenuEntry;
using qv3::cQvString;
using qvNotebookTest::lines;
using qvNotebookTest::menuItems;
using qvtest::cRecordingWidget;
using qvtest::drainMainLoop;
using qvtest::runMainLoopUntil;

using cNotebook = qvNotebookTest::cRecordingNotebook<cQvGtkNotebook>;
using cRecord = cQvGtkNotebookWidgets;

// A 400 x 300 notebook with 27-pixel tabs in a shown window, inside a content widget
// that records the commands posted to the notebook's parent.
class SelfDrawnNotebook : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        root->setSystemMetric(metric_notebook_tab_height, 27);
        top = new gtkQvTopWidget(*root, nullptr, 400, 300);
        content = new cRecordingWidget(top, "content");
        top->setContents("self-drawn notebook", content);
        notebook = new cNotebook(content);
        notebook->resizeWidget(0, 0, 400, 300);
        notebook->showWidget();
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(runMainLoopUntil([&] {
            return notebook->checkWidgetIsShown() && strip()->checkWidgetIsShown() &&
                   notebook->width == 400 && notebook->height == 300;
        }));
    }
    void TearDown() override
    {
        if (notebook != nullptr)
            notebook->attachAllFloatingPages();
        delete top;
        cGtkTest::TearDown();
    }

    cQvGtkNotebookTabs* strip() const { return notebook->getTabStrip(); }
    const cRecord& tab(int i) const { return strip()->getTabs().at(static_cast<size_t>(i)); }
    int buttonSize() const { return strip()->getButtonSize(); }

    cRecordingWidget* add(const std::string& name, bool select = false, unsigned bitmap = 0)
    {
        auto* page = new cRecordingWidget(notebook, name);
        EXPECT_EQ(notebook->addNotebookPage(page, cQvString(name), select, bitmap), page);
        return page;
    }
    lines pageNames() const
    {
        lines result;
        for (int i = 0; i < notebook->getNbOfNotebookPages(); ++i)
            result.push_back(notebook->getNotebookPage(i)->getWidgetLabel());
        return result;
    }
    int current() const
    {
        int index = -1;
        notebook->getCurrentNotebookPageIndex(index);
        return index;
    }
    std::vector<int> pageArea() const
    {
        int x = 0, y = 0, w = 0, h = 0;
        notebook->getAvailableSpaceForWidget(x, y, w, h);
        return {x, y, w, h};
    }
    static std::vector<int> placeOf(const gtkQvWidget* page)
    {
        return {page->posX, page->posY, page->width, page->height};
    }
    // The lines of the log that are not menu reports.
    lines takePageEvents()
    {
        lines result;
        for (const std::string& line : notebook->take())
            if (line.rfind("menu ", 0) != 0)
                result.push_back(line);
        return result;
    }
    // An xdotool click at (x, y) of the strip's window: a move beside the point first, so
    // that the waiting move always moves the pointer.
    void clickStrip(int x, int y, int button = 1)
    {
        const std::string window = qvtest::xWindowId(strip()->getDrawableWindow());
        ASSERT_TRUE(qvtest::runXdotool({"mousemove", "--window", window, std::to_string(x + 1),
                                        std::to_string(y + 1), "mousemove", "--sync", "--window",
                                        window, std::to_string(x), std::to_string(y), "click",
                                        std::to_string(button)}));
        ASSERT_TRUE(drainMainLoop());
    }
    // The centre of a tab's label and of one of its buttons, in strip coordinates.
    void clickLabel(int i)
    {
        ASSERT_TRUE(drainMainLoop());
        clickStrip(tab(i).x + 5 + tab(i).textWidth / 2, 13);
    }
    template <class tButton>
    void clickButton(const tButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(drainMainLoop());
        clickStrip(button->posX + button->width / 2, button->posY + button->height / 2);
    }

    gtkQvTopWidget* top = nullptr;
    cRecordingWidget* content = nullptr;
    cNotebook* notebook = nullptr;
};

// With 27-pixel tabs and the border the page area of a 400 x 300 notebook is
// (4, 30, 392, 266), with the tabs hidden (1, 1, 398, 298): the shown page fills it.
// Without tabs the frame is drawn around the page area.
TEST_F(SelfDrawnNotebook, PageAreaFollowsTheTabs)
{
    cRecordingWidget* a = add("a");
    EXPECT_EQ(pageArea(), (std::vector<int>{4, 30, 392, 266}));
    EXPECT_EQ(placeOf(a), (std::vector<int>{4, 30, 392, 266}));
    notebook->switchToReducedNotebook();
    EXPECT_FALSE(notebook->getFlagShowTabs());
    EXPECT_EQ(pageArea(), (std::vector<int>{1, 1, 398, 298}));
    EXPECT_EQ(placeOf(a), (std::vector<int>{1, 1, 398, 298}));
    ASSERT_TRUE(runMainLoopUntil([&] { return !strip()->checkWidgetIsShown(); }));

    ASSERT_FALSE(root->checkUseTkStyleBorders());
    ASSERT_TRUE(drainMainLoop());
    const qvtest::cScreenShot shot(notebook->getDrawableWindow());
    const unsigned frame = root->getSystemColor(color_shadow) & 0xFFFFFF;
    EXPECT_EQ(shot.pixel(0, 150), frame);
    EXPECT_EQ(shot.pixel(399, 150), frame);
    EXPECT_EQ(shot.pixel(200, 299), frame);

    notebook->switchToCompleteNotebook();
    EXPECT_EQ(placeOf(a), (std::vector<int>{4, 30, 392, 266}));
}

// The first page added without select is shown and reported from "no page"; a later page
// stays hidden; selecting the shown tab reports nothing; 11500 + i selects tab i and an
// id that is no selectable tab goes to the parent; the notebook's own next page does not
// wrap.
TEST_F(SelfDrawnNotebook, AddingAndSelecting)
{
    cRecordingWidget* a = add("a");
    EXPECT_EQ(notebook->take(), (lines{"added a a", "changed -1 0"}));
    cRecordingWidget* b = add("b");
    EXPECT_EQ(notebook->take(), (lines{"added b b"}));
    ASSERT_TRUE(runMainLoopUntil([&] { return a->checkWidgetIsShown(); }));
    EXPECT_FALSE(b->checkWidgetIsShown());
    EXPECT_TRUE(notebook->switchToNotebookTab(0));
    EXPECT_TRUE(notebook->take().empty());

    notebook->on_commandEvent(nb::command_show_page + 1);
    EXPECT_EQ(notebook->take(), (lines{"changed 0 1"}));
    EXPECT_EQ(placeOf(b), (std::vector<int>{4, 30, 392, 266}));
    ASSERT_TRUE(runMainLoopUntil([&] { return b->checkWidgetIsShown(); }));
    EXPECT_FALSE(a->checkWidgetIsShown());

    notebook->on_commandEvent(nb::command_show_page + 7);
    ASSERT_TRUE(runMainLoopUntil([&] {
        return std::find(content->events.begin(), content->events.end(), "content command 11507") !=
               content->events.end();
    }));
    EXPECT_FALSE(static_cast<cQvGtkNotebook*>(notebook)->switchToNextPage());
    notebook->on_commandEvent(nb::command_previous_page);
    EXPECT_EQ(takePageEvents(), (lines{"changed 1 0"}));
    EXPECT_EQ(current(), 0);
}

// Removing the shown page i > 0 selects the nearest enabled page before it, the shown page
// 0 the next enabled one; a removal before the shown page keeps that page shown with its
// index one lower; a veto keeps the page and the selection.
TEST_F(SelfDrawnNotebook, RemovingMovesTheSelection)
{
    for (const char* name : {"a", "b", "c", "d", "e"})
        add(name);
    notebook->switchToNotebookTab(2);
    notebook->enableTab(1, false);
    notebook->take();

    notebook->removeNotebookPageWithoutDeleting(2, false);
    EXPECT_EQ(notebook->take(), (lines{"ask c", "changed 2 0", "removed c"}));
    EXPECT_EQ(pageNames(), (lines{"a", "b", "d", "e"}));
    EXPECT_EQ(current(), 0);

    notebook->removeNotebookPageWithoutDeleting(0, false);
    EXPECT_EQ(notebook->take(), (lines{"ask a", "changed 0 2", "removed a"}));
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(notebook->getCurrentNotebookPage()->getWidgetLabel(), "d");

    notebook->veto = "d";
    notebook->removeNotebookPageWithoutDeleting(1, false);
    EXPECT_EQ(notebook->take(), (lines{"ask d"}));
    EXPECT_EQ(pageNames(), (lines{"b", "d", "e"}));
    EXPECT_EQ(current(), 1);

    notebook->removeNotebookPageWithoutDeleting(0, true);
    EXPECT_EQ(notebook->take(), (lines{"removed b"}));
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(notebook->getCurrentNotebookPage()->getWidgetLabel(), "d");

    // Disabling the shown tab with no enabled tab before it moves on to the next; with no
    // other enabled tab the disabled one stays shown.
    notebook->enableTab(0, false);
    EXPECT_EQ(notebook->take(), (lines{"changed 0 1"}));
    notebook->enableTab(1, false);
    EXPECT_EQ(current(), 1);
    EXPECT_TRUE(notebook->take().empty());
    EXPECT_FALSE(notebook->switchToNotebookTab(0));
}

// A tab is its text, S for each of bitmap, detach and close button, and 10 pixels wide at
// screen scale 1; a tab whose detach button the settings hide counts no room for it. The
// buttons take the small or the large bitmaps.
TEST_F(SelfDrawnNotebook, TabWidthRule)
{
    ASSERT_EQ(root->getScreenScaleFactor(), 1.0);
    const int S = buttonSize();
    const auto textWidth = [&](const std::string& text) {
        int w = 0;
        int h = 0;
        strip()->getWidgetTextExtent(text, w, h);
        return w;
    };
    root->flagShowDetachButtons = true;
    notebook->setFlagAllowToDetachTabs(true);
    add("plot", false, 70);
    EXPECT_EQ(tab(0).textWidth, textWidth("plot"));
    EXPECT_EQ(tab(0).tabWidth, textWidth("plot") + 3 * S + 10);
    ASSERT_NE(tab(0).closeButton, nullptr);
    ASSERT_NE(tab(0).detachButton, nullptr);
    const bool small = strip()->getFlagSmallIcons();
    EXPECT_EQ(tab(0).closeButton->getBitmapId(), small ? 72u : 71u);
    EXPECT_EQ(tab(0).detachButton->getBitmapId(), small ? 74u : 162u);
    EXPECT_EQ(tab(0).closeButton->width, S);

    root->flagShowDetachButtons = false;
    add("table");
    EXPECT_TRUE(tab(1).detachable);
    EXPECT_EQ(tab(1).detachButton, nullptr);
    EXPECT_EQ(tab(1).tabWidth, textWidth("table") + S + 10);

    notebook->setFlagPagesCanBeClosed(false);
    add("log");
    EXPECT_EQ(tab(2).closeButton, nullptr);
    EXPECT_EQ(tab(2).tabWidth, textWidth("log") + 10);
    notebook->setNotebookPageText(2, "a longer log");
    EXPECT_EQ(tab(2).tabWidth, textWidth("a longer log") + 10);
    EXPECT_EQ(std::string(notebook->getNotebookPageText(2)), "a longer log");
}

// Five tabs wider than the strip: the last tab, when shown, ends 10 pixels left of the
// previous/next bar, the first one brings the strip back to offset 0; removing a tab left
// of the shown one leaves the shown tab where it is. On the screen the shown tab has the
// notebook's face colour, the others the strip's.
TEST_F(SelfDrawnNotebook, StripScrollsTheShownTabIntoView)
{
    for (int i = 0; i < 5; ++i)
        add("a page with a long label " + std::to_string(i));
    const int A = strip()->getAvailableWidth();
    ASSERT_EQ(A, 400 - strip()->getButtonBar()->width);
    ASSERT_GT(tab(4).x + tab(4).tabWidth, A);
    EXPECT_FALSE(strip()->getButtonBar()->getFlagButtonEnabled(nb::command_previous_page));
    EXPECT_TRUE(strip()->getButtonBar()->getFlagButtonEnabled(nb::command_next_page));

    notebook->switchToNotebookTab(4);
    EXPECT_EQ(tab(4).x + tab(4).tabWidth, A - 10);
    EXPECT_TRUE(strip()->getButtonBar()->getFlagButtonEnabled(nb::command_previous_page));
    EXPECT_FALSE(strip()->getButtonBar()->getFlagButtonEnabled(nb::command_next_page));

    ASSERT_TRUE(drainMainLoop());
    {
        const qvtest::cScreenShot shot(strip()->getDrawableWindow());
        EXPECT_EQ(shot.pixel(tab(4).x + 3, 4),
                  root->getSystemColor(color_notebook_background) & 0xFFFFFF);
        // Tab 3 reaches into view from the left.
        EXPECT_EQ(shot.pixel(tab(4).x - 5, 4),
                  root->getSystemColor(color_scrollbar_trough) & 0xFFFFFF);
        // The base line runs below the other tabs and leaves the shown one open.
        EXPECT_NE(shot.pixel(tab(4).x + 3, 26), shot.pixel(tab(4).x - 5, 26));
    }

    int sx = 0;
    int sy = 0;
    strip()->getWidgetScreenPosition(sx, sy);
    int hit = -1;
    EXPECT_TRUE(notebook->notebookTabHitTest(sx + tab(4).x + 3, sy + 10, hit));
    EXPECT_EQ(hit, 4);
    EXPECT_FALSE(notebook->notebookTabHitTest(sx + A + 2, sy + 10, hit));
    EXPECT_EQ(hit, 5);

    notebook->switchToNotebookTab(0);
    EXPECT_EQ(strip()->getScrollOffset(), 0);
    EXPECT_EQ(tab(0).x, 0);

    notebook->switchToNotebookTab(4);
    const int shownX = tab(4).x;
    notebook->removeNotebookPageWithoutDeleting(1, true);
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(tab(3).x, shownX);
}

// The menu of a single closable tab: "Close Page" enabled, the bulk closes disabled, and
// the page list with the tab checked and disabled; owner entries come at the four stages.
// A right click on the tab opens that menu and reports it shown and hidden for tab 0.
TEST_F(SelfDrawnNotebook, TabMenuOfOneClosableTab)
{
    add("a");
    cQvMenuEntry menu;
    strip()->createTabMenu(0, menu);
    EXPECT_EQ(menuItems(menu),
              (lines{"Close Page 11428", "Close All Pages 11429 (off)",
                     "Close All Other Pages 11430 (off)", "-", "a 11500 (on) (off)"}));
    notebook->addToMenu = true;
    cQvMenuEntry withOwner;
    strip()->createTabMenu(0, withOwner);
    EXPECT_EQ(menuItems(withOwner),
              (lines{"stage 0 tab 0 900", "Close Page 11428", "Close All Pages 11429 (off)",
                     "Close All Other Pages 11430 (off)", "stage 1 tab 0 901", "stage 2 tab 0 902",
                     "-", "a 11500 (on) (off)", "stage 3 tab 0 903"}));
    notebook->addToMenu = false;
    notebook->take();

    lines items;
    const qvtest::cScript reader(
        [&] {
            GtkWidget* open = qvtest::findOpenMenu();
            if (open == nullptr)
                return false;
            for (GtkWidget* item : qvtest::menuItems(open)) {
                const std::string text = qvtest::menuItemLabel(item);
                items.push_back((text.empty() ? "-" : text) +
                                (gtk_widget_is_sensitive(item) ? "" : " (off)"));
            }
            gtk_menu_shell_cancel(GTK_MENU_SHELL(open));
            return true;
        },
        nullptr);
    ASSERT_TRUE(drainMainLoop());
    clickStrip(tab(0).x + 5 + tab(0).textWidth / 2, 13, 3);
    ASSERT_TRUE(runMainLoopUntil([&] { return notebook->log.size() >= 2; }));
    EXPECT_EQ(notebook->take(), (lines{"menu shown 0", "menu hidden 0"}));
    EXPECT_EQ(items, (lines{"Close Page", "Close All Pages (off)", "Close All Other Pages (off)",
                            "-", "a (off)"}));
}

// A click on a tab selects it; a click on a tab's close button closes that tab, after the
// owner's consent, and no other.
TEST_F(SelfDrawnNotebook, ClicksSelectAndClose)
{
    for (const char* name : {"a", "b", "c"})
        add(name);
    notebook->take();
    clickLabel(2);
    ASSERT_TRUE(runMainLoopUntil([&] { return current() == 2; }));
    EXPECT_EQ(takePageEvents(), (lines{"changed 0 2"}));

    gtkQvWidget* b = notebook->getNotebookPage(1);
    clickButton(tab(1).closeButton);
    ASSERT_TRUE(runMainLoopUntil([&] { return notebook->getNbOfNotebookPages() == 2; }));
    EXPECT_EQ(takePageEvents(), (lines{"ask b", "removed b"}));
    EXPECT_EQ(pageNames(), (lines{"a", "c"}));
    EXPECT_EQ(current(), 1);
    EXPECT_FALSE(b->checkWidgetIsShown());

    notebook->veto = "a";
    clickButton(tab(0).closeButton);
    ASSERT_TRUE(runMainLoopUntil([&] { return !notebook->log.empty(); }));
    ASSERT_TRUE(drainMainLoop());
    EXPECT_EQ(takePageEvents(), (lines{"ask a"}));
    EXPECT_EQ(pageNames(), (lines{"a", "c"}));
}

// A tab button fired by the keyboard acts on its own tab, wherever the pointer is; the
// button command without a sending button acts on no tab.
TEST_F(SelfDrawnNotebook, KeyboardButtonActsOnItsOwnTab)
{
    root->flagShowDetachButtons = true;
    notebook->setFlagAllowToDetachTabs(true);
    for (const char* name : {"a", "b", "c"})
        add(name);
    ASSERT_TRUE(drainMainLoop());
    // The pointer rests on the first tab's close button.
    const auto* aClose = tab(0).closeButton;
    qvtest::warpPointer(*strip(), aClose->posX + aClose->width / 2,
                        aClose->posY + aClose->height / 2);
    qvtest::sendMotion(*strip(), aClose->posX + aClose->width / 2,
                       aClose->posY + aClose->height / 2);
    notebook->take();

    tab(2).closeButton->boxSizerVirtualSetFocusToWidget();
    qvtest::giveToplevelFocus(strip()->getGtkWidget());
    qvtest::typeKey(strip()->getGtkWidget(), GDK_space);
    ASSERT_TRUE(runMainLoopUntil([&] { return notebook->getNbOfNotebookPages() == 2; }));
    EXPECT_EQ(pageNames(), (lines{"a", "b"}));

    tab(1).detachButton->on_keyDown(key_return, "");
    ASSERT_TRUE(runMainLoopUntil([&] { return notebook->getNbOfNotebookPages() == 1; }));
    EXPECT_EQ(pageNames(), (lines{"a"}));
    ASSERT_NE(notebook->getDetachedNotebookPage(0), nullptr);
    EXPECT_EQ(notebook->getDetachedNotebookPage(0)->getWidgetLabel(), "b");

    notebook->on_commandEvent(nb::command_close_button);
    notebook->on_commandEvent(nb::command_detach_button);
    ASSERT_TRUE(drainMainLoop());
    EXPECT_EQ(pageNames(), (lines{"a"}));
}

// Detaching the only page: its window, titled by the title rule, lies over the notebook
// as large as the page area; the notebook has no tab and its page menu offers "Attach
// Floating Pages". Closing the window of a page that cannot be closed puts it back.
TEST_F(SelfDrawnNotebook, DetachedPageWindow)
{
    notebook->detachedTitlePrefix = "Viewer";
    notebook->setFlagPagesCanBeClosed(false);
    cRecordingWidget* plot = add("* plot");
    notebook->take();
    notebook->detachNotebookPage(0);
    EXPECT_EQ(notebook->take(), (lines{"estimate * plot 392 266", "detached * plot"}));
    EXPECT_EQ(notebook->getNbOfNotebookPages(), 0);
    ASSERT_EQ(notebook->getNbOfDetachedNotebookPages(), 1u);
    EXPECT_EQ(notebook->getDetachedNotebookPage(0), plot);
    EXPECT_EQ(notebook->getDetachedNotebookPage(1), nullptr);
    EXPECT_TRUE(notebook->checkIsDetachedNotebookPage(plot));
    auto* window = dynamic_cast<cQvGtkDetachedNotebookTab*>(plot->getParentWidgetPtr());
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(window->getGtkWidget())), "Viewer - plot");
    ASSERT_TRUE(runMainLoopUntil([&] { return plot->checkWidgetIsShown(); }));
    int nx = 0, ny = 0;
    notebook->getWidgetScreenPosition(nx, ny);
    int wx = 0, wy = 0;
    ASSERT_TRUE(runMainLoopUntil([&] {
        gdk_window_get_origin(gtk_widget_get_window(window->getGtkWidget()), &wx, &wy);
        int w = 0, h = 0;
        window->getTopWidgetSize(w, h);
        return wx == nx && wy == ny && w == 392 && h == 266;
    }));

    cQvMenuEntry menu;
    strip()->createPageMenu(menu);
    EXPECT_EQ(menuItems(menu),
              (lines{"Detach Current Page 11431 (off)", "Attach Floating Pages 11435"}));

    qvtest::sendDelete(*window);
    EXPECT_EQ(notebook->take(), (lines{"added * plot * plot", "changed -1 0", "attached * plot"}));
    EXPECT_EQ(pageNames(), (lines{"* plot"}));
    EXPECT_EQ(plot->getParentWidgetPtr(), notebook);
    EXPECT_EQ(notebook->getNbOfDetachedNotebookPages(), 0u);
    EXPECT_EQ(placeOf(plot), (std::vector<int>{4, 30, 392, 266}));
}

// Closing the window of a closable page asks the owner: a veto keeps the window with its
// page; with consent the page is hidden under the notebook and reported removed, and no
// tab is added.
TEST_F(SelfDrawnNotebook, ClosingTheWindowOfAClosablePage)
{
    add("a");
    cRecordingWidget* b = add("b");
    notebook->detachNotebookPage(1);
    auto* window = dynamic_cast<cQvGtkDetachedNotebookTab*>(b->getParentWidgetPtr());
    ASSERT_NE(window, nullptr);
    notebook->take();

    notebook->veto = "b";
    qvtest::sendDelete(*window);
    EXPECT_EQ(notebook->take(), (lines{"ask b"}));
    EXPECT_EQ(b->getParentWidgetPtr(), window);
    EXPECT_EQ(notebook->getDetachedNotebookPage(0), b);

    notebook->veto.clear();
    qvtest::sendDelete(*window);
    EXPECT_EQ(notebook->take(), (lines{"ask b", "removed b"}));
    EXPECT_EQ(b->getParentWidgetPtr(), notebook);
    EXPECT_FALSE(b->checkWidgetIsShown());
    EXPECT_EQ(pageNames(), (lines{"a"}));
    EXPECT_EQ(notebook->getNbOfDetachedNotebookPages(), 0u);
}

// "Attach Floating Pages", chosen in the page menu (command 10609 opens it at the pointer,
// there being no bar button for it), returns the pages as the last tabs in detach order
// and leaves the shown page as it was.
TEST_F(SelfDrawnNotebook, AttachFloatingPagesInDetachOrder)
{
    for (const char* name : {"a", "b", "c", "d"})
        add(name);
    notebook->switchToNotebookTab(2);
    notebook->detachNotebookPage(3);
    notebook->detachNotebookPage(0);
    EXPECT_EQ(pageNames(), (lines{"b", "c"}));
    EXPECT_EQ(current(), 1);
    cQvMenuEntry menu;
    strip()->createPageMenu(menu);
    const lines items = menuItems(menu);
    ASSERT_EQ(items, (lines{"Close Current Page 11428", "Close All Pages 11429",
                            "Close All Other Pages 11430", "-", "Detach Current Page 11431 (off)",
                            "Attach Floating Pages 11435", "-", "b 11500", "c 11501 (on) (off)"}));
    notebook->take();

    const qvtest::cMenuAnswer answer(5);
    notebook->on_commandEvent(nb::command_show_page_menu);
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(answer.itemCount, 9);
    ASSERT_TRUE(runMainLoopUntil([&] { return notebook->getNbOfNotebookPages() == 4; }));
    EXPECT_EQ(pageNames(), (lines{"b", "c", "d", "a"}));
    EXPECT_EQ(notebook->take(), (lines{"menu shown 1", "added d d", "attached d", "added a a",
                                       "attached a", "menu hidden 1"}));
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(notebook->getNbOfDetachedNotebookPages(), 0u);
}

}  // namespace

}  // namespace qv_notebook_test
