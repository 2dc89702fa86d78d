// The command layer and owner code over both notebooks, the native one and the self-drawn
// one, on a real X display: the same owner, the same menu commands, the same answers.
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"
#include "gui/widgets/base_widget/gtk/notebook/gtk_qv_notebook.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/gtk/notebook/qv_notebook_gtk.h"
#include "recording_notebook.h"

namespace notebook_command_layer_test
{

namespace
{

namespace nb = qv3::qvNotebook;
using qv3::cQvString;
using qvNotebookTest::cRecordingNotebook;
using qvNotebookTest::lines;
using qvtest::cRecordingWidget;
using qvtest::runMainLoopUntil;

// The close flag of tabs added later, under each notebook's name for it.
void setPagesCanBeClosed(qv3::gtkQvNotebook& notebook, bool closable)
{
    notebook.flagPagesCanBeClosed = closable;
}
void setPagesCanBeClosed(cQvGtkNotebook& notebook, bool closable)
{
    notebook.setFlagPagesCanBeClosed(closable);
}

template <class tNotebook>
class NotebookCommandLayer : public qvtest::cGtkTest
{
protected:
    using cNotebook = cRecordingNotebook<tNotebook>;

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
    cRecordingWidget* add(const std::string& name, bool select = false)
    {
        auto* page = new cRecordingWidget(notebook, name);
        EXPECT_EQ(notebook->addNotebookPage(page, cQvString(name), select, 0), page);
        return page;
    }
    lines pageNames() const
    {
        lines result;
        for (int i = 0; i < notebook->getNbOfNotebookPages(); ++i) {
            gtkQvWidget* page = notebook->getNotebookPage(i);
            result.push_back(page != nullptr ? page->getWidgetLabel() : "?");
        }
        return result;
    }
    int current() const
    {
        int index = -1;
        notebook->getCurrentNotebookPageIndex(index);
        return index;
    }

    gtkQvTopWidget* top = nullptr;
    cNotebook* notebook = nullptr;
};

using notebookKinds = ::testing::Types<qv3::gtkQvNotebook, cQvGtkNotebook>;
TYPED_TEST_SUITE(NotebookCommandLayer, notebookKinds);

// The first page added is shown and reported as a change from "no page" (-1); a second
// page added without select stays hidden behind it.
TYPED_TEST(NotebookCommandLayer, FirstPageIsShownAndReportedFromNoPage)
{
    cRecordingWidget* a = this->add("a");
    EXPECT_EQ(this->notebook->take(), (lines{"added a a", "changed -1 0"}));
    cRecordingWidget* b = this->add("b");
    EXPECT_EQ(this->notebook->take(), (lines{"added b b"}));
    ASSERT_TRUE(runMainLoopUntil([&] { return a->checkWidgetIsShown(); }));
    EXPECT_FALSE(b->checkWidgetIsShown());
    EXPECT_EQ(this->current(), 0);
    EXPECT_EQ(this->notebook->getCurrentNotebookPage(), a);
}

// The menu commands act on the tab the menu was opened for: "Close Page" closes it,
// "Close All Other Pages" first selects it; the bulk close asks the owner once and, when
// it refuses, each page, so a vetoed page stays.
TYPED_TEST(NotebookCommandLayer, MenuCommandsActOnTheMenuTab)
{
    for (const char* name : {"a", "b", "c", "d", "e"})
        this->add(name);
    auto* notebook = this->notebook;
    notebook->popupMenuSelection = 1;
    notebook->on_commandEvent(nb::command_close_page);
    EXPECT_EQ(this->pageNames(), (lines{"a", "c", "d", "e"}));

    notebook->popupMenuSelection = 2;
    notebook->veto = "e";
    notebook->allowAll = false;
    notebook->on_commandEvent(nb::command_close_all_other_pages);
    EXPECT_EQ(this->pageNames(), (lines{"d", "e"}));
    EXPECT_EQ(notebook->getCurrentNotebookPage()->getWidgetLabel(), "d");

    notebook->take();
    notebook->on_commandEvent(nb::command_close_all_pages);
    EXPECT_EQ(this->pageNames(), (lines{"e"}));
    EXPECT_EQ(notebook->take().front(), "ask e");

    notebook->allowAll = true;
    notebook->on_commandEvent(nb::command_close_all_pages);
    EXPECT_EQ(this->pageNames(), lines{});
    EXPECT_EQ(notebook->take().back(), "removed e");
}

// The commands on the current page, the reserved id, and cycling with wrap-around.
TYPED_TEST(NotebookCommandLayer, CurrentPageCommandsAndCycling)
{
    for (const char* name : {"a", "b", "c", "d"})
        this->add(name);
    auto* notebook = this->notebook;
    notebook->switchToNotebookTab(3);
    EXPECT_TRUE(notebook->switchToNextPage());
    EXPECT_EQ(this->current(), 0);
    notebook->switchToNotebookTab(2);
    notebook->take();
    notebook->on_commandEvent(nb::command_reserved);
    EXPECT_EQ(this->pageNames(), (lines{"a", "b", "c", "d"}));
    EXPECT_TRUE(notebook->take().empty());

    notebook->on_commandEvent(nb::command_close_current_page);
    EXPECT_EQ(this->pageNames(), (lines{"a", "b", "d"}));
    notebook->switchToNotebookTab(1);
    notebook->on_commandEvent(nb::command_close_pages_but_current);
    EXPECT_EQ(this->pageNames(), (lines{"b"}));
    EXPECT_FALSE(notebook->switchToNextPage());
    EXPECT_EQ(this->current(), 0);
}

// Detaching through the menu command moves the page into a window titled by the title
// rule; closing the window of a page that cannot be closed puts it back as the last tab;
// "Attach Floating Pages" returns the others in detach order.
TYPED_TEST(NotebookCommandLayer, DetachAndAttachThroughCommands)
{
    auto* notebook = this->notebook;
    notebook->detachedTitlePrefix = "Viewer";
    setPagesCanBeClosed(*notebook, false);
    for (const char* name : {"* plot", "b", "c", "d"})
        this->add(name);
    notebook->popupMenuSelection = 0;
    notebook->on_commandEvent(nb::command_detach_page);
    gtkQvWidget* plot = notebook->getDetachedNotebookPage(0);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->getWidgetLabel(), "* plot");
    auto* window = dynamic_cast<gtkQvTopWidget*>(plot->getParentWidgetPtr());
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(window->getGtkWidget())), "Viewer - plot");
    EXPECT_TRUE(notebook->bringDetachedNotebookPageToFront(plot));
    EXPECT_EQ(this->pageNames(), (lines{"b", "c", "d"}));

    qvtest::sendDelete(*window);
    EXPECT_EQ(this->pageNames(), (lines{"b", "c", "d", "* plot"}));
    EXPECT_EQ(plot->getParentWidgetPtr(), notebook);
    EXPECT_EQ(notebook->getDetachedNotebookPage(0), nullptr);

    notebook->popupMenuSelection = 2;
    notebook->on_commandEvent(nb::command_detach_page);
    notebook->popupMenuSelection = 0;
    notebook->on_commandEvent(nb::command_detach_page);
    EXPECT_EQ(this->pageNames(), (lines{"c", "* plot"}));
    notebook->take();
    notebook->on_commandEvent(nb::command_attach_floating_pages);
    EXPECT_EQ(this->pageNames(), (lines{"c", "* plot", "d", "b"}));
    EXPECT_EQ(notebook->take(), (lines{"added d d", "attached d", "added b b", "attached b"}));
    EXPECT_EQ(notebook->getDetachedNotebookPage(0), nullptr);
}

}  // namespace

}  // namespace notebook_command_layer_test
