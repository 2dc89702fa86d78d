// Native notebook on a real X display: page changes reported once, tab records in step
// with the GTK pages, disabled tabs, the page menu, and pages detached into windows and
// attached again.
#include <algorithm>
#include <string>
#include <vector>

#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"
#include "gui/widgets/base_widget/gtk/notebook/gtk_detached_notebook_tab.h"
#include "gui/widgets/base_widget/gtk/notebook/gtk_qv_notebook.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_extensions.h"
#include "recording_notebook.h"

namespace gtk_qv_notebook_test
{

namespace
{

using qv3::cQvMenuEntry;
using qv3::cQvString;
using qvtest::cGtkTest;
using qvtest::cRecordingWidget;
using qvtest::drainMainLoop;
using qvtest::runMainLoopUntil;
using qvtest::sendDelete;

// The applications' notebook over the native one, recording its hooks.
using cNotebook = qvNotebookTest::cRecordingNotebook<qv3::gtkQvNotebook>;
using qvNotebookTest::lines;
using qvNotebookTest::menuItems;

class gtkQvNotebookTest : public cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, 600, 400);
        notebook = new cNotebook(top);
        top->setContents("notebook", notebook);
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(runMainLoopUntil([&] { return notebook->width == 600; }));
    }
    void TearDown() override
    {
        if (notebook != nullptr)
            notebook->attachAllFloatingPages();
        delete top;
        cGtkTest::TearDown();
    }
    // A page made as a child of the notebook, then added.
    cRecordingWidget* add(const std::string& name, bool select = false, unsigned bitmap = 0)
    {
        auto* page = new cRecordingWidget(notebook, name);
        EXPECT_EQ(notebook->addNotebookPage(page, cQvString(name), select, bitmap), page);
        return page;
    }
    lines pageNames()
    {
        lines result;
        for (int i = 0; i < notebook->getNbOfNotebookPages(); ++i) {
            gtkQvWidget* page = notebook->getNotebookPage(i);
            result.push_back(page ? page->getWidgetLabel() + "/" +
                                        std::string(notebook->getNotebookPageText(i))
                                  : "?");
        }
        EXPECT_EQ(notebook->getNumberOfTabRecords(),
                  static_cast<unsigned>(notebook->getNbOfNotebookPages()));
        return result;
    }
    int current()
    {
        int index = -1;
        notebook->getCurrentNotebookPageIndex(index);
        return index;
    }

    gtkQvTopWidget* top = nullptr;
    cNotebook* notebook = nullptr;
};

// A page change is reported once, after the page concerned was added: the first page
// becomes current even when not selected; a selected page is switched to.
TEST_F(gtkQvNotebookTest, AddingReportsOnePageChangeAfterTheAdd)
{
    add("a");
    EXPECT_EQ(notebook->take(), (lines{"added a a", "changed -1 0"}));
    add("b", true);
    EXPECT_EQ(notebook->take(), (lines{"added b b", "changed 0 1"}));
    add("c");
    EXPECT_EQ(notebook->take(), (lines{"added c c"}));
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(pageNames(), (lines{"a/a", "b/b", "c/c"}));
    EXPECT_EQ(notebook->getCurrentNotebookPage()->getWidgetLabel(), "b");
}

// Switching by program reports the change once; the current page and disabled tabs are
// refused without a report; a switch GTK makes to a disabled tab is undone silently.
TEST_F(gtkQvNotebookTest, SwitchingAndDisabledTabs)
{
    for (const char* name : {"a", "b", "c", "d"})
        add(name);
    notebook->take();
    EXPECT_TRUE(notebook->switchToNotebookTab(2));
    EXPECT_EQ(notebook->take(), (lines{"changed 0 2"}));
    EXPECT_FALSE(notebook->switchToNotebookTab(2));
    EXPECT_FALSE(notebook->switchToNotebookTab(4));
    EXPECT_FALSE(notebook->switchToNotebookTab(-1));
    notebook->enableTab(3, false);
    EXPECT_FALSE(notebook->checkTabIsEnabled(3));
    EXPECT_TRUE(notebook->checkTabIsEnabled(9));
    EXPECT_FALSE(notebook->switchToNotebookTab(3));
    // As a click on the disabled tab would.
    gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook->getGtkWidget()), 3);
    EXPECT_EQ(current(), 2);
    EXPECT_TRUE(notebook->take().empty());

    // Disabling the current tab moves to the nearest enabled tab before it, else after it.
    notebook->enableTab(1, false);
    notebook->enableTab(2, false);
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(notebook->take(), (lines{"changed 2 0"}));
    notebook->enableTab(1, true);
    notebook->enableTab(0, false);
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(notebook->take(), (lines{"changed 0 1"}));
}

// Removing a page removes its GTK page and its tab record together: positions stay
// right, removing the current page reports its successor, vetoes keep the page, and a
// notebook emptied and filled again reports its new first page.
TEST_F(gtkQvNotebookTest, RemovingKeepsRecordsInStep)
{
    for (const char* name : {"a", "b", "c", "d"})
        add(name);
    notebook->switchToNotebookTab(2);
    notebook->take();

    notebook->removeNotebookPageWithoutDeleting(1, false);
    EXPECT_EQ(notebook->take(), (lines{"ask b", "removed b"}));
    EXPECT_EQ(pageNames(), (lines{"a/a", "c/c", "d/d"}));
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(notebook->getCurrentNotebookPage()->getWidgetLabel(), "c");

    notebook->removeNotebookPageWithoutDeleting(1, false);
    const lines afterCurrent = notebook->take();
    EXPECT_EQ(afterCurrent.front(), "ask c");
    EXPECT_EQ(afterCurrent.back(), "removed c");
    ASSERT_EQ(afterCurrent.size(), 3u);
    EXPECT_EQ(afterCurrent[1], "changed -1 " + std::to_string(current()));
    EXPECT_EQ(pageNames(), (lines{"a/a", "d/d"}));

    // An owner that refuses the bulk close is asked for each page.
    notebook->veto = "d";
    notebook->allowAll = false;
    notebook->on_commandEvent(qv3::qvNotebook::command_close_all_pages);
    EXPECT_EQ(pageNames(), (lines{"d/d"}));
    notebook->veto.clear();
    notebook->closeAllNotebookPages(true);
    EXPECT_EQ(notebook->getNbOfNotebookPages(), 0);
    EXPECT_EQ(notebook->getCurrentNotebookPage(), nullptr);
    notebook->take();
    add("e");
    EXPECT_EQ(notebook->take(), (lines{"added e e", "changed -1 0"}));
    // Indices that are no page change nothing.
    notebook->removeNotebookPageWithoutDeleting(5, true);
    notebook->setNotebookPageText(5, "x");
    EXPECT_EQ(pageNames(), (lines{"e/e"}));
    EXPECT_TRUE(notebook->take().empty());
}

// The page menu holds exactly the close items with the default flags, the detach items
// once a page is detached, and nothing for a tab without either.
TEST_F(gtkQvNotebookTest, PageMenuItems)
{
    add("a");
    add("b");
    cQvMenuEntry menu;
    ASSERT_TRUE(notebook->createContextMenu(0, menu));
    EXPECT_EQ(menuItems(menu),
              (lines{"Close Page 11428", "Close All Pages 11429", "Close All Other Pages 11430"}));
    EXPECT_FALSE(notebook->createContextMenu(2, menu));

    notebook->detachNotebookPage(1);
    ASSERT_TRUE(notebook->createContextMenu(0, menu));
    EXPECT_EQ(menuItems(menu),
              (lines{"Close Page 11428", "Close All Pages 11429", "Close All Other Pages 11430",
                     "-", "Detach Page 11431 (off)", "Attach Floating Pages 11435"}));

    notebook->flagPagesCanBeClosed = false;
    notebook->flagAllowToDetachTabs = true;
    add("c");
    ASSERT_TRUE(notebook->createContextMenu(1, menu));
    EXPECT_EQ(menuItems(menu), (lines{"Detach Page 11431", "Attach Floating Pages 11435"}));

    notebook->attachAllFloatingPages();
    notebook->flagAllowToDetachTabs = false;
    add("d");
    EXPECT_FALSE(notebook->createContextMenu(3, menu));
    notebook->showContextMenu(3);
    EXPECT_EQ(std::count_if(notebook->log.begin(), notebook->log.end(),
                            [](const std::string& l) { return l.rfind("menu", 0) == 0; }),
              0);
}

// A right click on a tab opens that tab's page menu with exactly its items; beside the
// tabs no menu opens.
TEST_F(gtkQvNotebookTest, RightClickOnTabOpensItsMenu)
{
    add("first");
    add("second");
    ASSERT_TRUE(drainMainLoop());
    qv3::qvNotebook::gtkQvNotebookTab* tab = notebook->getTab(1);
    ASSERT_NE(tab, nullptr);
    GtkAllocation box;
    gtk_widget_get_allocation(tab->box, &box);
    int index = -1;
    EXPECT_TRUE(notebook->notebookTabHitTest(box.x + 2, box.y + 2, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(notebook->notebookTabHitTest(590, 390, index));
    EXPECT_EQ(index, 2);
    notebook->take();

    // Notes the items of the open menu and closes it without a choice, from a timer that
    // runs inside the menu's loop.
    lines items;
    const qvtest::cScript reader(
        [&] {
            GtkWidget* menu = qvtest::findOpenMenu();
            if (menu == nullptr)
                return false;
            for (GtkWidget* item : qvtest::menuItems(menu)) {
                const std::string text = qvtest::menuItemLabel(item);
                items.push_back((text.empty() ? "-" : text) +
                                (gtk_widget_is_sensitive(item) ? "" : " (off)"));
            }
            gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
            return true;
        },
        nullptr);
    const std::string window = qvtest::xWindowId(top->getDrawableWindow());
    // A move beside the tab first, so that the waiting move always moves the pointer.
    const int x = box.x + box.width / 2;
    const int y = box.y + box.height / 2;
    ASSERT_TRUE(qvtest::runXdotool({"mousemove", "--window", window, std::to_string(x + 1),
                                    std::to_string(y + 1), "mousemove", "--sync", "--window",
                                    window, std::to_string(x), std::to_string(y), "click", "3"}));
    EXPECT_TRUE(runMainLoopUntil([&] { return notebook->log.size() >= 2; }));
    EXPECT_EQ(notebook->take(), (lines{"menu shown 1", "menu hidden 1"}));
    EXPECT_EQ(items, (lines{"Close Page", "Close All Pages", "Close All Other Pages"}));

    notebook->on_rightDown(590, 390);
    EXPECT_TRUE(notebook->take().empty());
}

// A detached page lives in a window titled from the prefix and the text it was added
// with; the size estimate of the only page is the notebook's size less 4 by 35; closing
// the window of a page without close button returns it as the last tab with its bitmap.
TEST_F(gtkQvNotebookTest, DetachedWindowTitleAndReturn)
{
    notebook->detachedTitlePrefix = "Viewer";
    notebook->flagPagesCanBeClosed = false;
    add("* plot", false, 70);
    notebook->setNotebookPageText(0, "renamed");
    EXPECT_EQ(std::string(notebook->getNotebookPageText(0)), "renamed");
    notebook->take();

    notebook->detachNotebookPage(0);
    EXPECT_EQ(notebook->take(), (lines{"estimate * plot 596 365", "detached * plot"}));
    EXPECT_EQ(notebook->getNbOfNotebookPages(), 0);
    ASSERT_EQ(notebook->getNumberOfDetachedPages(), 1u);
    auto* window = notebook->getDetachedWindow(0);
    EXPECT_EQ(std::string(window->getTitle()), "Viewer - plot");
    gtkQvWidget* page = notebook->getDetachedNotebookPage(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getParentWidgetPtr(), window);
    EXPECT_EQ(notebook->getDetachedNotebookPage(1), nullptr);
    EXPECT_TRUE(notebook->bringDetachedNotebookPageToFront(page));

    add("other");
    notebook->take();
    sendDelete(*window);
    EXPECT_EQ(notebook->take(), (lines{"added * plot * plot", "attached * plot"}));
    EXPECT_EQ(notebook->getNumberOfDetachedPages(), 0u);
    EXPECT_EQ(pageNames(), (lines{"other/other", "* plot/* plot"}));
    EXPECT_EQ(page->getParentWidgetPtr(), notebook);
    EXPECT_EQ(notebook->getTab(1)->bitmapId, 70u);
    EXPECT_FALSE(notebook->bringDetachedNotebookPageToFront(page));
}

// Closing the window of a page with a close button removes the page; it does not come
// back.
TEST_F(gtkQvNotebookTest, ClosingDetachedPageWithCloseButtonRemovesIt)
{
    add("a");
    add("b");
    notebook->detachNotebookPage(1);
    notebook->take();
    gtkQvWidget* page = notebook->getDetachedNotebookPage(0);
    sendDelete(*notebook->getDetachedWindow(0));
    EXPECT_EQ(notebook->take(), (lines{"removed b"}));
    EXPECT_EQ(pageNames(), (lines{"a/a"}));
    EXPECT_EQ(notebook->getNumberOfDetachedPages(), 0u);
    EXPECT_EQ(page->getParentWidgetPtr(), notebook);
}

// Attaching all floating pages appends them in detach order and ignores the windows'
// own close notices; removing a detached page attaches it first and then asks.
TEST_F(gtkQvNotebookTest, AttachAllAndRemoveDetachedPage)
{
    for (const char* name : {"a", "b", "c", "d"})
        add(name);
    notebook->detachNotebookPage(2);
    notebook->detachNotebookPage(0);
    notebook->detachNotebookPage(1);
    EXPECT_EQ(pageNames(), (lines{"b/b"}));
    notebook->take();
    notebook->on_commandEvent(qv3::qvNotebook::command_attach_floating_pages);
    EXPECT_EQ(pageNames(), (lines{"b/b", "c/c", "a/a", "d/d"}));
    EXPECT_EQ(notebook->getNumberOfDetachedPages(), 0u);
    EXPECT_EQ(notebook->take(), (lines{"added c c", "attached c", "added a a", "attached a",
                                       "added d d", "attached d"}));

    gtkQvWidget* page = notebook->getNotebookPage(3);
    notebook->detachNotebookPage(3);
    notebook->veto = "d";
    notebook->take();
    notebook->removeNotebookPageWithoutDeleting(page, false);
    EXPECT_EQ(notebook->take(), (lines{"added d d", "attached d", "ask d"}));
    EXPECT_EQ(pageNames(), (lines{"b/b", "c/c", "a/a", "d/d"}));
}

// A notebook destroyed while a page is detached leaves the window working: closing it
// later reaches no notebook.
TEST_F(gtkQvNotebookTest, WindowOutlivesItsNotebook)
{
    add("a");
    add("b");
    notebook->detachNotebookPage(1);
    auto* window = notebook->getDetachedWindow(0);
    delete notebook;
    notebook = new cNotebook(top);
    top->setContents("notebook", notebook);
    sendDelete(*window);
    ASSERT_TRUE(drainMainLoop());
    EXPECT_EQ(notebook->getNbOfNotebookPages(), 0);
}

}  // namespace

}  // namespace gtk_qv_notebook_test
