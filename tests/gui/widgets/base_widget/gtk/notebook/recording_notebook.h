// Fixture of the notebook tests: an owner of either notebook (the native one or the
// self-drawn one) under the command layer, recording the notebook's events as text lines.
#pragma once

#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_extensions.h"

namespace qvNotebookTest
{

using lines = std::vector<std::string>;

// The applications' notebook over tNotebook, recording its hooks ("added a a",
// "changed -1 0", "ask b", "removed b", ...); veto names a page whose removal it refuses,
// allowAll answers the bulk closes.
template <class tNotebook>
class cRecordingNotebook : public cQvNotebookExtensions<tNotebook>
{
public:
    using cQvNotebookExtensions<tNotebook>::cQvNotebookExtensions;

    static std::string nameOf(void* page)
    {
        return page ? static_cast<gtkQvWidget*>(page)->getWidgetLabel() : "null";
    }
    void on_notebookPageAdded(void* page, const std::string& text) override
    {
        log.push_back("added " + nameOf(page) + " " + text);
    }
    void on_notebookPageRemoved(void* page) override { log.push_back("removed " + nameOf(page)); }
    bool on_notebookPageCanBeRemoved(void* page) override
    {
        log.push_back("ask " + nameOf(page));
        return nameOf(page) != veto;
    }
    bool on_allNotebookPagesCanBeRemoved(void*) override { return allowAll; }
    void on_notebookPageChanged(int previous, int index) override
    {
        log.push_back("changed " + std::to_string(previous) + " " + std::to_string(index));
    }
    void on_estimateDetachedNotebookPageSize(void* page, int& width, int& height) override
    {
        log.push_back("estimate " + nameOf(page) + " " + std::to_string(width) + " " +
                      std::to_string(height));
    }
    void on_notebookPageDetached(void* page) override { log.push_back("detached " + nameOf(page)); }
    void on_notebookPageAttached(void* page) override { log.push_back("attached " + nameOf(page)); }
    void on_notebookContextMenuShown(bool shown) override
    {
        log.push_back(std::string("menu ") + (shown ? "shown " : "hidden ") +
                      std::to_string(this->getPopupMenuSelection()));
    }
    void on_notebookAddToContextMenu(qv3::cQvMenuEntry& menu, int tab, unsigned stage) override
    {
        if (addToMenu)
            menu.pushItem(static_cast<int>(900 + stage),
                          "stage " + std::to_string(stage) + " tab " + std::to_string(tab));
    }

    lines take()
    {
        lines result;
        result.swap(log);
        return result;
    }

    lines log;
    std::string veto;
    bool allowAll = true;
    // Owner entries at each stage of a tab menu.
    bool addToMenu = false;
};

// The items of a menu as "label id" (" (off)" when disabled, " (on)" when checked),
// separators as "-".
inline lines menuItems(const qv3::cQvMenuEntry& menu)
{
    lines result;
    for (const auto& entry : menu.children) {
        if (entry.entryType == qv3::qvMenuEntry::entry_separator)
            result.push_back("-");
        else
            result.push_back(std::string(entry.label) + " " + std::to_string(entry.commandId) +
                             (entry.flagChecked ? " (on)" : "") +
                             (entry.flagEnabled ? "" : " (off)"));
    }
    return result;
}

}  // namespace qvNotebookTest
