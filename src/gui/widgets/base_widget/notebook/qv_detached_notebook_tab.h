// cQvDetachedNotebookTab: the top-level window that holds a page torn off the self-drawn
// notebook; closing it hands the page back to the notebook, which removes it or puts it
// back as a tab. Widget toolkit (generic over the back-end types).
#pragma once

#include <string>

#include "gui/widgets/base_widget/notebook/qv_notebook_events.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_functions.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_widgets.h"
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

namespace qv3::qvNotebook
{

// tWidget: the back-end widget class; tString: the text type; tDrawContext: the buffered
// drawing context; tTopWidget: the back end's top-level window holding one content
// widget; tBitmapButton: the tab buttons' class (only the record type needs it).
//
// While it holds a page the window is the page widget's parent. A window the user closes
// deletes itself once the back end has destroyed it; a window its notebook closes is
// deleted by the notebook. GUI thread only.
template <class tWidget, class tString, class tDrawContext, class tTopWidget, class tBitmapButton>
class cQvDetachedNotebookTab : public tTopWidget
{
public:
    using tRecord = cQvNotebookWidgets<tWidget, tString, tDrawContext, tBitmapButton>;

    // Moves the page widget into the window (a page on the notebook's background gets the
    // window's), titles the window from the notebook's title and the page label and sets
    // the application icons.
    cQvDetachedNotebookTab(tWidget* notebook, cQvNotebookEvents& notebookEvents,
                           const tRecord& pageRecord, const tString& notebookTitle)
        : tTopWidget(notebook, true, false), events(&notebookEvents), page(pageRecord),
          title(notebookTitle)
    {
        this->setWidgetLabel("cQvDetachedNotebookTab");
        if (tWidget* widget = page.widget) {
            widget->showWidget();
            widget->reparentWidget(this);
            if (widget->bgStyle == qvSystemSettings::bg_style_notebook)
                widget->setBackgroundStyleRecursive(qvSystemSettings::bg_style_window);
        }
        this->setContents(
            std::string(cQvNotebookFunctions<tString>::createDetachedLabel(title, page.label)),
            page.widget);
        this->setIcons();
    }
    ~cQvDetachedNotebookTab() override = default;

    const tRecord& getPageRecord() const { return page; }
    tWidget* getPageWidget() const { return page.widget; }
    unsigned getTabSerial() const { return page.tabSerial; }

    // Empties the window without telling the notebook: no page, no title.
    void clearContents()
    {
        page = tRecord();
        this->setContents(std::string(), nullptr);
    }
    // The notebook goes away first: a later close only closes the window.
    void forgetNotebook() { events = nullptr; }

    void on_show() override
    {
        tTopWidget::on_show();
        this->bringToFront();
    }
    void on_hide() override {}

    // A closable page is removed with the owner's consent (a veto keeps the window open);
    // any other page goes back to the notebook as a tab. The window then closes empty.
    bool on_close() override
    {
        if (page.widget == nullptr || events == nullptr)
            return true;
        if (page.closable) {
            if (!events->on_notebookPageCanBeRemoved(page.widget))
                return false;
            events->notebookEventVirtualDetachedPageCloses(page.tabSerial, true);
        } else {
            events->notebookEventVirtualDetachedPageCloses(page.tabSerial, false);
        }
        clearContents();
        return true;
    }

    // The back end destroyed the closed window: nothing refers to this wrapper any more.
    void on_destroy() override { delete this; }

private:
    cQvNotebookEvents* events;
    tRecord page;
    tString title;
};

}  // namespace qv3::qvNotebook
