// cQvTextEditorPage: the common base of the editor's pages (the panel and the detachable
// page): a widget that is the call-back of its buffers and bars, owns the status line and
// floats the find/replace bar and the goto-line bar over the buffer its subclass names.
#pragma once

#include <string>

#include "editor/buffer/qv_scintilla_configuration.h"
#include "editor/buffer/qv_text_editor_virtual.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/sidebar/custom_status_bar_virtual.h"
#include "gui/widgets/sidebar/sidebar_widget_virtual.h"

class cFindReplaceDialog;
class cGotoLineDialog;
class cQvScintilla;
class wxCustomStatusBarImpl;
class wxSidebarWidget;

// The bars are created on first use and hidden, never destroyed, until the page goes; at
// most one of them is shown. A missing buffer, bar or status line makes every operation do
// nothing. GUI thread only, but printStatusBarMessage.
class cQvTextEditorPage : public gtkQvWidget,
                          public cQvTextEditorVirtual,
                          public wxSidebarWidgetVirtual,
                          public wxCustomStatusBarVirtual
{
public:
    // settings: the editor's record, not owned; it outlives the page.
    cQvTextEditorPage(gtkQvWidget* parent, cQvScintillaConfiguration& settings);
    ~cQvTextEditorPage() override;

    void createTextEditorPage();
    // Once: the status line, on or off as the record's flagStatusBarShown says.
    void createStatusBar();
    // False without a status line. From another thread only the line's thread-safe print.
    bool printStatusBarMessage(unsigned level, const std::string& message,
                               const std::string& argument);
    // Act 194 (status line on or off by integer 0); true when it was switched on.
    bool executeActionEditorPage(cQvTextEditorAction& action);

    void customStatusBarVirtualGetParentWindowDimension(int& width, int& height) override;
    void customStatusBarVirtualGetParentWindowPosition(int& x, int& y) override;

    // type: the bar's mode, 0 find in the file, 1 in all files, 3 replace in the file, 4 in
    // all files. The search text is the selection when the buffer has the focus.
    void createFindReplaceDialog(cQvScintilla* buffer, int type);
    void createGotoLineDialog(cQvScintilla* buffer);
    void repositionFindReplaceDialog(cQvScintilla* buffer);
    void repositionGotoLineDialog(cQvScintilla* buffer);
    // After the buffer moved or was resized: the shown bar is placed again.
    void repositionDialogs(cQvScintilla* buffer);
    bool checkFindReplaceDialogHasFocus() const;
    // Both bars hidden at once, without sliding.
    void hideDialogs();
    // Sidebar, bars and status line above the buffers.
    void raiseSideBar();

    cQvScintillaConfiguration& getSettings() const { return settings; }
    cFindReplaceDialog* getFindReplaceDialog() const { return findReplaceBar; }
    cGotoLineDialog* getGotoLineDialog() const { return gotoLineBar; }
    wxCustomStatusBarImpl* getStatusBar() const { return statusBar; }

protected:
    // The bar over the buffer's rectangle (the page's own without a buffer), shown at once;
    // nothing when that rectangle is empty.
    template <class tBar>
    void repositionDialog(tBar* bar, cQvScintilla* buffer);

    cQvScintillaConfiguration& settings;
    wxSidebarWidget* sidebar = nullptr;
    wxCustomStatusBarImpl* statusBar = nullptr;
    cFindReplaceDialog* findReplaceBar = nullptr;
    cGotoLineDialog* gotoLineBar = nullptr;
};
