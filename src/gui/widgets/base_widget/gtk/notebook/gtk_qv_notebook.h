// gtkQvNotebook: the toolkit's native notebook, a GtkNotebook whose pages are toolkit
// widgets, with tab bitmaps, close and detach buttons, a page menu and detachable pages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_events.h"
#include "gui/widgets/base_widget/notebook/qv_notebook_page_data.h"

namespace qv3
{

class gtkQvNotebook;

namespace qvNotebook
{

class gtkDetachedNotebookTab;

using gtkQvNotebookPageData = cQvNotebookPageData<gtkQvWidget, GtkWidget, cQvString>;

// One tab: the page data and the GTK widgets of its label. GTK owns the widgets once the
// box is the page's tab label.
class gtkQvNotebookTab : public gtkQvNotebookPageData
{
public:
    gtkQvNotebookTab() = default;
    gtkQvNotebookTab(gtkQvWidget* page, const cQvString& text, unsigned pageId, bool closeButton,
                     bool detachButton);

    // Builds the box: image, label, detach button, close button from left to right.
    void init(gtkQvNotebook* owner);
    // 0 removes the image; another id replaces or adds it (on a tab with a box).
    void updateBitmap(unsigned id);
    void enableTab(bool enable);
    // Forgets the GTK parts and the notebook; destroys nothing.
    void clear();

    GtkWidget* box = nullptr;
    GtkWidget* label = nullptr;
    GtkWidget* closeButton = nullptr;
    GtkWidget* detachButton = nullptr;
    GtkWidget* image = nullptr;
    bool flagEnabled = true;
    gtkQvNotebook* notebook = nullptr;
};

}  // namespace qvNotebook

// GUI thread only. Operations taking an index do nothing (or answer false, null, an empty
// text) for an index that is no page; those taking a page widget do nothing for a widget
// that is not a page. Each page change is reported once through on_notebookPageChanged,
// after the page concerned has been added; a page and its tab record are always removed
// together. Detached windows are not owned by the notebook.
class gtkQvNotebook : public gtkQvWidget, public qvNotebook::cQvNotebookEvents
{
public:
    using cTab = qvNotebook::gtkQvNotebookTab;
    using cPageData = qvNotebook::gtkQvNotebookPageData;

    explicit gtkQvNotebook(gtkQvWidget* parent);
    ~gtkQvNotebook() override;

    // Shape.
    void setFlagShowTabs(bool show);
    bool getFlagShowTabs() const { return flagShowTabs; }
    // Background style 5 (active) or 3 for the page widgets that use a default style.
    void adjustBackground(bool active);

    // Pages. addNotebookPage returns the page, or null when GTK gave no index.
    gtkQvWidget* addNotebookPage(gtkQvWidget* page, const cQvString& text, bool select,
                                 unsigned bitmapId);
    void removeNotebookPageWithoutDeleting(int index, bool force);
    // A detached page is attached again first.
    void removeNotebookPageWithoutDeleting(gtkQvWidget* page, bool force);
    bool switchToNotebookTab(int index);
    bool switchToNotebookTab(gtkQvWidget* page);
    void enableTab(int index, bool enable);
    void enableTab(gtkQvWidget* page, bool enable);
    bool checkTabIsEnabled(int index) const;
    bool checkTabIsEnabled(gtkQvWidget* page) const;
    // The label only; the text a detached window is titled with stays.
    void setNotebookPageText(int index, const cQvString& text);
    void setNotebookPageToolTip(int index, const cQvString& text);
    void setNotebookPageBitmapId(int index, unsigned bitmapId);
    void getFlagsForTab(int index, bool& close, bool& detach) const;

    // Queries.
    int getNbOfNotebookPages() const;
    bool getCurrentNotebookPageIndex(int& index) const;
    bool getNotebookPageIndex(gtkQvWidget* page, int& index) const;
    gtkQvWidget* getNotebookPage(int index) const;
    gtkQvWidget* getCurrentNotebookPage() const;
    gtkQvWidget* findNotebookPage(GtkWidget* widget) const;
    cTab* getTab(int index);
    const cTab* getTab(int index) const;
    GtkWidget* getNotebookPageLabel(int index) const;
    cQvString getNotebookPageText(int index) const;
    // The tab under a point of the notebook; no hit: false with index = number of tabs.
    bool notebookTabHitTest(int x, int y, int& index) const;
    void getAvailableSpaceForWidget(int& x, int& y, int& width, int& height) const;
    int getPopupMenuSelection() const { return popupMenuSelection; }
    unsigned getNumberOfTabRecords() const { return static_cast<unsigned>(tabs.size()); }

    // Detaching and attaching.
    void detachNotebookPage(int index);
    void detachNotebookPage(gtkQvWidget* page);
    void attachNotebookPage(gtkQvWidget* page);
    void attachAllFloatingPages();
    // The page back as the last tab; the new tab's index, -1 without a page widget.
    int attachPageImpl(const cPageData& pageData);
    bool bringDetachedNotebookPageToFront(gtkQvWidget* page);
    gtkQvWidget* getDetachedNotebookPage(unsigned i) const;
    unsigned getNumberOfDetachedPages() const
    {
        return static_cast<unsigned>(detachedPages.size());
    }
    qvNotebook::gtkDetachedNotebookTab* getDetachedWindow(unsigned i) const;

    // The page menu of a tab: false when none is shown for it.
    bool createContextMenu(int index, cQvMenuEntry& menu);
    void showContextMenu(int index);

    // Requests of pages and detached windows.
    void notebookEventVirtualChangePageLabel(void* page, const std::string& text) override;
    void notebookEventVirtualClosePageDelayed(void*) override {}
    int notebookEventVirtualGetNumberOfPages() override { return getNbOfNotebookPages(); }
    void notebookEventVirtualDetachedPageCloses(unsigned pageId, bool closePage) override;
    void notebookEventVirtualGetAvailableSpaceForWidget(int& x, int& y, int& width,
                                                        int& height) override;

    // Events.
    void on_rightDown(int x, int y) override;
    bool on_drop(int x, int y, const std::string& format, const char* data,
                 unsigned length) override;
    // Paints the background of the notebook's style behind GTK's own drawing.
    void on_display() override;
    void on_commandEvent(long) override {}
    void clearNotebookWithoutDeletingAndCallback(bool) {}
    // Called by the GTK callbacks.
    void handlePageHasChanged(GtkWidget* page, int index);
    bool handleButtonPressed(GdkEventButton* event);

    // Close flag given to tabs added later.
    bool flagPagesCanBeClosed = true;
    // Detach flag given to tabs added later.
    bool flagAllowToDetachTabs = false;

private:
    GtkNotebook* gtkNotebook() const;
    // Removes the GTK page and its tab record together and brings the reported current
    // page up to date; reports a new current page when the removed one was current.
    void removeGtkPageAndRecord(int index);
    // Reports a change of GTK's current page since the last report, once.
    void reportCurrentPageChange();
    void restyleBackgrounds(int style);
    int findDetachedWindow(gtkQvWidget* page) const;
    bool checkValidIndex(int index) const { return index >= 0 && index < getNbOfNotebookPages(); }

    bool flagShowTabs = true;
    unsigned savedBorderWidth = 0;
    bool flagAttaching = false;
    // Set while GTK's own page switches must not be reported (adding, removing).
    bool flagSilentSwitch = false;
    // The page last reported as current; -1 for none.
    int shownIndex = -1;
    unsigned pageCounter = 0;
    gulong switchHandler = 0;
    // One per GTK page, in page order; held by pointer because GTK's button call-backs
    // keep the record's address.
    std::vector<std::unique_ptr<cTab>> tabs;
    std::vector<qvNotebook::gtkDetachedNotebookTab*> detachedPages;
};

}  // namespace qv3
