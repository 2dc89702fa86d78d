// An editor panel in a real window with a recording owner. In notebook mode the panel is the
// class a host derives: it owns a notebook in a holder widget and makes its pages. Helpers
// answer the panel's modal file dialogs by clicking their buttons through xdotool.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/app/qv_text_editor.h"
#include "editor/app/qv_text_editor_dialogs.h"
#include "editor/app/qv_text_editor_notebook.h"
#include "editor/buffer/gtk/scintilla_window_support.h"
#include "editor/buffer/qv_scintilla.h"
#include "editor/component/gtk_qv_editor_view.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"
#include "support/temporary_directory.h"

namespace text_editor_panel_fixture
{

using textEditorAction::act_type;

// Keeps every act that reaches the owner; handles act 74 only when asked to.
class cPanelOwner : public cQvTextEditorVirtual
{
public:
    void textEditorVirtualExecuteCallBackAction(cQvTextEditorAction& action) override
    {
        if (action.commandId == act_type::act_status_message && handleStatusMessages)
            action.flagHandled = true;
        reports.push_back(action);
    }
    size_t count(uint32_t act) const
    {
        return static_cast<size_t>(
            std::count_if(reports.begin(), reports.end(), [act](const cQvTextEditorAction& action) {
                return action.commandId == act;
            }));
    }
    // The acts among those given, in the order they came.
    std::vector<uint32_t> only(const std::vector<uint32_t>& wanted) const
    {
        std::vector<uint32_t> codes;
        for (const cQvTextEditorAction& action : reports)
            if (std::find(wanted.begin(), wanted.end(), action.commandId) != wanted.end())
                codes.push_back(action.commandId);
        return codes;
    }

    std::vector<cQvTextEditorAction> reports;
    bool handleStatusMessages = false;
};

// The panel as a host builds it: in notebook mode it holds the notebook and makes pages.
class cTestPanel : public cQvTextEditor
{
public:
    cTestPanel(gtkQvWidget* parent, cQvScintillaConfiguration& record, cQvTextEditorVirtual& host,
               int flags)
        : cQvTextEditor(parent, record, host, flags)
    {
        if ((flags & qvTextEditor::flag_notebook) == 0)
            return;
        holder = new qvtest::cRecordingWidget(this, "holder");
        pages = new cQvScintillaNotebook(holder, record, *this);
        auto* sizer = new cQvBoxSizer(1, 1);
        sizer->setManagedWidget(0, pages);
        holder->setBoxSizer(sizer);
        setNotenbookPtr(pages, holder);
    }
    cQvScintillaDetached* qvTextEditorVirtualCreateNotebookPage(const qv3::cQvString& label,
                                                                bool closeButton) override
    {
        if (pages == nullptr)
            return nullptr;
        cQvScintillaDetached* page = pages->createNotebookPage(label, closeButton);
        if (page == nullptr)
            return nullptr;
        page->setScintilla(new cQvScintilla(page, *page, getSettings()));
        cQvTextEditorAction report(act_type::act_report_menu_activation);
        page->executeAction(report);
        return page;
    }
    cQvScintillaDetached* qvTextEditorVirtualGetCurrentEditorPage() override
    {
        return pages != nullptr ? pages->getCurrentEditorPage() : nullptr;
    }
    void qvTextEditorVirtualExecuteAction(cQvTextEditorAction& action) override
    {
        if (pages != nullptr)
            pages->executeAction(action);
    }
    void qvTextEditorVirtualSetCodeCompletionPtr(int pageId,
                                                 const cQvScintillaCodeCompletion* store) override
    {
        int tabIndex = -1;
        if (pages != nullptr)
            if (cQvScintillaDetached* page = pages->getEditorPageFromId(pageId, tabIndex))
                page->setCodeCompletion(store);
    }

    qvtest::cRecordingWidget* holder = nullptr;
    cQvScintillaNotebook* pages = nullptr;
};

// What a file dialog showed: its rows as "label|path".
struct cDialogSeen
{
    std::vector<std::string> rows;
    bool shown = false;
};

class cPanelWindow : public qvtest::cGtkTest
{
protected:
    static void SetUpTestSuite() { qvtest::useTemporaryHomeFolder(); }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        cGtkTest::TearDown();
    }
    // A window holding a panel built with flags, shown and laid out.
    void build(int flags)
    {
        top = new gtkQvTopWidget(*root, nullptr, windowWidth, windowHeight);
        panel = new cTestPanel(top, settings, owner, flags);
        panel->resizeWidget(0, 0, windowWidth, windowHeight);
        top->showWidget();
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(qvtest::drainMainLoop());
        if ((flags & qvTextEditor::flag_notebook) == 0) {
            ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
                GdkWindow* window = textWindow(buffer());
                return window != nullptr && gdk_window_is_viewable(window);
            }));
        }
        ASSERT_TRUE(qvtest::drainMainLoop());
    }
    cQvScintilla* buffer() const { return panel->getCurrentScintillaPage(); }
    cQvScintillaNotebook& pages() const { return *panel->pages; }
    static GdkWindow* textWindow(cQvScintilla* scintilla)
    {
        return scintilla == nullptr ? nullptr
                                    : scintilla_window_support::textAreaWindow(*scintilla);
    }
    bool xdotool(const std::vector<std::string>& arguments)
    {
        return scintilla_window_support::xdotoolInWindow(*top, arguments);
    }
    // A click into the current buffer's text, then the keys.
    bool typeIntoBuffer(const std::vector<std::string>& keys)
    {
        GdkWindow* window = textWindow(buffer());
        if (window == nullptr ||
            !qvtest::runMainLoopUntil([&] { return gdk_window_is_viewable(window); }))
            return false;
        std::vector<std::string> words = {
            "mousemove", "--window", qvtest::xWindowId(window), "20", "20", "click", "1"};
        words.insert(words.end(), keys.begin(), keys.end());
        return xdotool(words);
    }
    // Opens a file into the panel (a new tab in notebook mode).
    bool open(const std::string& path)
    {
        const bool opened = panel->openFile(path, false, false, -1);
        return qvtest::drainMainLoop() && opened;
    }
    // The tab texts of the notebook, in tab order.
    std::vector<std::string> tabTexts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < pages().getNbOfNotebookPages(); ++i)
            texts.emplace_back(pages().getNotebookPageText(i));
        return texts;
    }
    // The one file dialog of the panel on screen, once shown.
    qvTextEditorDialogs::cTextEditDialogTextAndButtons* shownDialog() const
    {
        const auto& open = panel->getDialogs()->getOpenDialogs();
        if (open.size() != 1)
            return nullptr;
        auto* body =
            dynamic_cast<qvTextEditorDialogs::cTextEditDialogTextAndButtons*>(open.begin()->second);
        return body != nullptr && body->checkWidgetIsShown() ? body : nullptr;
    }
    // Runs work, which shows a file dialog; answers it with the button labelled answer and
    // keeps what it showed.
    cDialogSeen answerDialog(const std::function<void()>& work, const std::string& answer)
    {
        cDialogSeen seen;
        bool answered = false;
        qvtest::cScript script(
            [&] {
                auto* body = shownDialog();
                if (answered)
                    return body == nullptr;
                if (body == nullptr || !qvtest::drainMainLoop(50))
                    return false;
                seen.shown = true;
                auto& table = *body->getTextPart()->getFileList();
                for (unsigned row = 0; row < table.treeGridVirtualGetNumberOfRows(); ++row)
                    seen.rows.push_back(std::string(table.treeGridVirtualGetValue(0, row)) + "|" +
                                        std::string(table.treeGridVirtualGetValue(1, row)));
                GtkWidget* window = gtk_widget_get_toplevel(body->getGtkWidget());
                GtkWidget* button = qvtest::findButtonLabelled(window, answer);
                int x = 0, y = 0;
                if (button == nullptr || !qvtest::widgetCentreOnScreen(button, x, y))
                    return false;
                qvtest::startXdotool({"windowfocus", "--sync",
                                      qvtest::xWindowId(gtk_widget_get_window(window)), "mousemove",
                                      std::to_string(x), std::to_string(y), "click", "1"});
                answered = true;
                return false;
            },
            [] {
                if (GtkWidget* dialog = qvtest::findVisibleToplevel(GTK_TYPE_DIALOG))
                    gtk_widget_destroy(dialog);
            });
        work();
        EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return script.finished(); }));
        EXPECT_FALSE(script.timedOut());
        EXPECT_TRUE(qvtest::drainMainLoop());
        return seen;
    }

    int windowWidth = 800;
    int windowHeight = 500;
    cQvScintillaConfiguration settings;
    cPanelOwner owner;
    gtkQvTopWidget* top = nullptr;
    cTestPanel* panel = nullptr;
    qvtest::cTemporaryDirectory folder;
};

}  // namespace text_editor_panel_fixture
