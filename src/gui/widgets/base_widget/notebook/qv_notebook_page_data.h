// What a notebook keeps of one page: its text, widgets, close and detach flags, page id
// and bitmap; detached windows keep a copy. Widget toolkit core.
#pragma once

namespace qv3::qvNotebook
{

// tWidget: the toolkit widget class; tGtkWidget: the back end's widget type; tString:
// the text type.
template <class tWidget, class tGtkWidget, class tString>
class cQvNotebookPageData
{
public:
    cQvNotebookPageData() = default;

    void clear()
    {
        text.clear();
        widget = nullptr;
        gtkWidget = nullptr;
        flagCloseButton = false;
        flagDetachButton = false;
        pageId = 0;
        flagDetached = false;
        bitmapId = 0;
    }

    // The text the page was added with; a detached window's title is built from it.
    tString text;
    tWidget* widget = nullptr;  // not owned
    tGtkWidget* gtkWidget = nullptr;
    // A detached page with a close button is removed, not re-attached, when its window
    // closes.
    bool flagCloseButton = false;
    bool flagDetachButton = false;
    // Given when the page was added; identifies a detached page.
    unsigned pageId = 0;
    bool flagDetached = false;
    // Predefined bitmap shown in the tab; 0 = none.
    unsigned bitmapId = 0;
};

}  // namespace qv3::qvNotebook
