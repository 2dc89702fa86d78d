// Notebook command layer over a notebook model: page-menu commands, bulk closing with the
// owner's answers, cycling pages; and the title of a detached page's window.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_extensions.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_functions.h"

namespace qv_notebook_extensions_test
{

namespace
{

namespace nb = qv3::qvNotebook;

// A notebook of named pages with the operations the command layer needs; it records
// what reached it.
class cModelNotebook : public nb::cQvNotebookEvents
{
public:
    int getNbOfNotebookPages() const { return static_cast<int>(pages.size()); }
    bool getCurrentNotebookPageIndex(int& index) const
    {
        index = current;
        return current >= 0;
    }
    std::string* getCurrentNotebookPage()
    {
        return current >= 0 ? &pages[static_cast<size_t>(current)] : nullptr;
    }
    int getPopupMenuSelection() const { return popupMenuSelection; }
    void removeNotebookPageWithoutDeleting(int index, bool force)
    {
        if (index < 0 || index >= getNbOfNotebookPages())
            return;
        const std::string name = pages[static_cast<size_t>(index)];
        if (!force && !on_notebookPageCanBeRemoved(&pages[static_cast<size_t>(index)]))
            return;
        removed.push_back(name + (closingAll() ? "*" : ""));
        pages.erase(pages.begin() + index);
        if (pages.empty())
            current = -1;
        else if (index < current || current >= getNbOfNotebookPages())
            current = std::max(0, current - 1);
    }
    bool switchToNotebookTab(int index)
    {
        if (index < 0 || index >= getNbOfNotebookPages() || index == current)
            return false;
        current = index;
        return true;
    }
    void detachNotebookPage(int index) { detached.push_back(index); }
    void attachAllFloatingPages() { ++attachAll; }
    void setNotebookPageText(int index, const std::string& text)
    {
        pages[static_cast<size_t>(index)] = text;
    }
    virtual void on_commandEvent(long id) { passedOn.push_back(id); }
    virtual bool closingAll() const { return false; }

    bool on_notebookPageCanBeRemoved(void* page) override
    {
        const auto& name = *static_cast<std::string*>(page);
        asked.push_back(name);
        return !kept.count(name);
    }
    bool on_allNotebookPagesCanBeRemoved(void* page) override
    {
        askedAll.push_back(page ? *static_cast<std::string*>(page) : "null");
        return allowAll;
    }
    void notebookEventVirtualChangePageLabel(void*, const std::string&) override {}
    void notebookEventVirtualClosePageDelayed(void*) override {}
    int notebookEventVirtualGetNumberOfPages() override { return getNbOfNotebookPages(); }

    std::vector<std::string> pages{"a", "b", "c", "d", "e"};
    int current = 2;
    bool allowAll = true;
    std::set<std::string> kept;
    std::vector<std::string> removed, asked, askedAll;
    std::vector<int> detached;
    std::vector<long> passedOn;
    int attachAll = 0;
};

class cNotebook : public cQvNotebookExtensions<cModelNotebook>
{
public:
    bool closingAll() const override { return getFlagClosingAllPages(); }
};

// Bulk closes remove the pages after the current one from the last backwards, then those
// before it from the nearest; the owner is asked once, and per page only when it refuses.
TEST(NotebookExtensions, BulkCloseOrderAndQuestions)
{
    struct Case
    {
        long command;
        int menuTab;
        bool allowAll;
        std::set<std::string> kept;
        std::vector<std::string> removed;
        std::vector<std::string> askedAll;
        std::vector<std::string> asked;
        std::vector<std::string> remaining;
    };
    const Case cases[] = {
        {11429, 0, true, {}, {"e*", "d*", "b*", "a*", "c*"}, {"null"}, {}, {}},
        {11429,
         0,
         false,
         {},
         {"e*", "d*", "b*", "a*", "c*"},
         {"null"},
         {"e", "d", "b", "a", "c"},
         {}},
        {11429,
         0,
         false,
         {"d"},
         {"e*", "b*", "a*", "c*"},
         {"null"},
         {"e", "d", "b", "a", "c"},
         {"d"}},
        // "Close All Other Pages" in the menu of tab 4 selects it first.
        {11430, 4, true, {}, {"d*", "c*", "b*", "a*"}, {"e"}, {}, {"e"}},
        {11430, 0, false, {"b"}, {"e*", "d*", "c*"}, {"a"}, {"e", "d", "c", "b"}, {"a", "b"}},
        // Id 11434 keeps the current page.
        {11434, 0, true, {}, {"e*", "d*", "b*", "a*"}, {"c"}, {}, {"c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " allowAll " + std::to_string(c.allowAll));
        cNotebook notebook;
        notebook.popupMenuSelection = c.menuTab;
        notebook.allowAll = c.allowAll;
        notebook.kept = c.kept;
        notebook.on_commandEvent(c.command);
        EXPECT_EQ(notebook.removed, c.removed);
        EXPECT_EQ(notebook.askedAll, c.askedAll);
        EXPECT_EQ(notebook.asked, c.asked);
        EXPECT_EQ(notebook.pages, c.remaining);
        EXPECT_FALSE(notebook.getFlagClosingAllPages());
    }
}

// Single-page commands act on the menu's tab or the current page; 11432 does nothing and
// other ids reach the notebook unchanged.
TEST(NotebookExtensions, SinglePageCommands)
{
    cNotebook notebook;
    notebook.popupMenuSelection = 4;
    notebook.on_commandEvent(11428);
    EXPECT_EQ(notebook.removed, (std::vector<std::string>{"e"}));
    EXPECT_EQ(notebook.asked, (std::vector<std::string>{"e"}));

    notebook.on_commandEvent(11433);
    EXPECT_EQ(notebook.removed, (std::vector<std::string>{"e", "c"}));

    notebook.popupMenuSelection = 1;
    notebook.on_commandEvent(11431);
    notebook.on_commandEvent(11435);
    EXPECT_EQ(notebook.detached, (std::vector<int>{1}));
    EXPECT_EQ(notebook.attachAll, 1);

    const auto pagesBefore = notebook.pages;
    for (long id : {11432L, 11427L, 11436L, 0L, 11500L})
        notebook.on_commandEvent(id);
    EXPECT_EQ(notebook.passedOn, (std::vector<long>{11427, 11436, 0, 11500}));
    EXPECT_EQ(notebook.pages, pagesBefore);

    // Without a current page the current-page commands do nothing.
    cNotebook empty;
    empty.current = -1;
    empty.on_commandEvent(11433);
    empty.on_commandEvent(11434);
    empty.closeCurrentNotebookPage(true);
    EXPECT_TRUE(empty.removed.empty());
    EXPECT_EQ(empty.pages.size(), 5u);
}

// switchToNextPage moves on, wraps to page 0, and answers false for a single page or no
// current page.
TEST(NotebookExtensions, SwitchToNextPage)
{
    struct Case
    {
        int pages;
        int current;
        bool result;
        int after;
    };
    const Case cases[] = {{5, 2, true, 3},  {5, 4, true, 0},   {5, 0, true, 1},
                          {1, 0, false, 0}, {3, -1, false, 0}, {0, -1, false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + "/" + std::to_string(c.current));
        cNotebook notebook;
        notebook.pages.resize(static_cast<size_t>(c.pages));
        notebook.current = c.current;
        EXPECT_EQ(notebook.switchToNextPage(), c.result);
        EXPECT_EQ(notebook.current, c.after);
    }
}

// The current page's text changes only when there is a current page.
TEST(NotebookExtensions, CurrentPageText)
{
    cNotebook notebook;
    notebook.setCurrentNotebookPageText(std::string("new"));
    EXPECT_EQ(notebook.pages[2], "new");
    notebook.current = -1;
    notebook.setCurrentNotebookPageText(std::string("none"));
    EXPECT_EQ(notebook.pages, (std::vector<std::string>{"a", "b", "new", "d", "e"}));
}

// A detached window's title: the "* " mark of a modified document is dropped, the prefix
// is joined with " - ".
TEST(NotebookFunctions, DetachedLabel)
{
    struct Case
    {
        const char* prefix;
        const char* text;
        const char* title;
    };
    const Case cases[] = {{"Viewer", "* plot.txt", "Viewer - plot.txt"},
                          {"", "* plot.txt", "plot.txt"},
                          {"Viewer", "plot.txt", "Viewer - plot.txt"},
                          {"", "*plot", "*plot"},
                          {"P", "", "P - "},
                          {"", "* ", ""},
                          {"", " * a", " * a"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(nb::cQvNotebookFunctions<qv3::cQvString>::createDetachedLabel(c.prefix, c.text),
                  c.title);
        EXPECT_EQ(nb::cQvNotebookFunctions<std::string>::createDetachedLabel(c.prefix, c.text),
                  c.title);
    }
}

}  // namespace

}  // namespace qv_notebook_extensions_test
