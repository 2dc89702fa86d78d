// The top-level window of a notebook page detached from its notebook; closing it hands
// the page back to the notebook, which removes it or attaches it again.
#pragma once

#include "gui/widgets/base_widget/gtk/notebook/gtk_qv_notebook.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"

namespace qv3::qvNotebook
{

// While it exists the window is the page widget's toolkit parent and holds its GTK
// widget. A window closed by the user deletes itself once GTK has destroyed it; a window
// closed by its notebook is deleted by the notebook. GUI thread only.
class gtkDetachedNotebookTab : public gtkQvTopWidget
{
public:
    // Moves the page into the window, titles it from the prefix and the page text and
    // shows the page.
    gtkDetachedNotebookTab(gtkQvNotebook* notebook, cQvNotebookEvents* events,
                           const gtkQvNotebookPageData& pageData, const cQvString& titlePrefix);
    ~gtkDetachedNotebookTab() override;

    // Reports the close to the notebook (which removes the page or attaches it again)
    // and empties the window; the window may close.
    bool on_close() override;
    void on_hide() override {}
    void on_destroy() override;
    void show();

    const gtkQvNotebookPageData& getPageData() const { return pageData; }
    // Empties the window without telling the notebook.
    void clearContents();
    // The notebook goes away: a later close only closes the window.
    void forgetNotebook() { events = nullptr; }
    // The window's title.
    cQvString getTitle() const;

private:
    cQvNotebookEvents* events;
    gtkQvNotebookPageData pageData;
};

}  // namespace qv3::qvNotebook
