// Detached notebook pages: the window that holds one page outside its notebook.
#include "gui/widgets/base_widget/gtk/notebook/gtk_detached_notebook_tab.h"

#include "gui/widgets/base_widget/notebook/qv_notebook_functions.h"

namespace qv3::qvNotebook
{

gtkDetachedNotebookTab::gtkDetachedNotebookTab(gtkQvNotebook* notebook,
                                               cQvNotebookEvents* notebookEvents,
                                               const gtkQvNotebookPageData& data,
                                               const cQvString& titlePrefix)
    : gtkQvTopWidget(notebook, true, false), events(notebookEvents), pageData(data)
{
    setWidgetLabel("gtkDetachedNotebookTab");
    gtkQvWidget* page = pageData.widget;
    if (page != nullptr) {
        page->reparentWidget(this);
        if (page->bgStyle == qvSystemSettings::bg_style_notebook)
            page->setBackgroundStyleRecursive(qvSystemSettings::bg_style_window);
        page->showWidget();
    }
    setContents(cQvNotebookFunctions<cQvString>::createDetachedLabel(titlePrefix, pageData.text),
                page);
}

gtkDetachedNotebookTab::~gtkDetachedNotebookTab() = default;

cQvString gtkDetachedNotebookTab::getTitle() const
{
    GtkWidget* widget = getGtkWidget();
    if (widget == nullptr || !GTK_IS_WINDOW(widget))
        return cQvString();
    const gchar* title = gtk_window_get_title(GTK_WINDOW(widget));
    return cQvString(title ? title : "");
}

void gtkDetachedNotebookTab::clearContents()
{
    pageData.clear();
    setContents(std::string(), nullptr);
}

bool gtkDetachedNotebookTab::on_close()
{
    if (events != nullptr)
        events->notebookEventVirtualDetachedPageCloses(pageData.pageId, true);
    clearContents();
    return true;
}

void gtkDetachedNotebookTab::on_destroy()
{
    // GTK destroyed the window after a close: nothing refers to this wrapper any more.
    delete this;
}

void gtkDetachedNotebookTab::show()
{
    showWidget();
    if (GtkWidget* widget = getGtkWidget())
        gtk_widget_show(widget);
}

}  // namespace qv3::qvNotebook
