// A detachable editor page with its buffer in a real window, the page's owner recording
// every act that reaches it; helpers for keys and clicks through xdotool and for pictures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/app/find_replace_dialog.h"
#include "editor/app/goto_line_dialog.h"
#include "editor/app/qv_scintilla_detached.h"
#include "editor/buffer/gtk/scintilla_window_support.h"
#include "editor/buffer/qv_scintilla.h"
#include "editor/component/gtk_qv_editor_view.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"

namespace editor_page_fixture
{

// Keeps every act; answers the search acts with found, and records a search start for
// act 97 when recordSearchStart is set (as the notebook does).
class cActRecorder : public cQvTextEditorVirtual
{
public:
    explicit cActRecorder(cQvScintillaConfiguration& record) : settings(record) {}
    void textEditorVirtualExecuteCallBackAction(cQvTextEditorAction& action) override
    {
        using textEditorAction::act_type;
        if (action.commandId == act_type::act_bar_reset_search_start && recordSearchStart)
            settings.findReplace.defineSearchStartPosition(1, 0);
        if (action.commandId >= act_type::act_bar_find_next &&
            action.commandId <= act_type::act_bar_replace_selection)
            action.flagHandled = found;
        reports.push_back(action);
    }
    std::vector<uint32_t> acts() const
    {
        std::vector<uint32_t> codes;
        for (const cQvTextEditorAction& action : reports)
            codes.push_back(action.commandId);
        return codes;
    }
    // The acts among 97 to 105, in order.
    std::vector<uint32_t> searchActs() const
    {
        std::vector<uint32_t> codes;
        for (uint32_t code : acts())
            if (code >= 97 && code <= 105)
                codes.push_back(code);
        return codes;
    }
    size_t count(uint32_t act) const
    {
        const std::vector<uint32_t> codes = acts();
        return static_cast<size_t>(std::count(codes.begin(), codes.end(), act));
    }
    cQvTextEditorAction last(uint32_t act) const
    {
        for (auto it = reports.rbegin(); it != reports.rend(); ++it)
            if (it->commandId == act)
                return *it;
        return {};
    }

    cQvScintillaConfiguration& settings;
    std::vector<cQvTextEditorAction> reports;
    bool found = true;
    bool recordSearchStart = false;
};

class cEditorPageWindow : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, windowWidth, windowHeight);
        host = new qvtest::cRecordingWidget(top, "host");
        host->resizeWidget(0, 0, windowWidth, windowHeight);
        page = new cQvScintillaDetached(host, settings, owner);
        page->resizeWidget(0, 0, windowWidth, windowHeight);
        buffer = new cQvScintilla(page, *page, settings);
        page->setScintilla(buffer);
        ASSERT_TRUE(scintilla_window_support::showUntilTextIsViewable(*top, *buffer));
        owner.reports.clear();
    }
    void TearDown() override
    {
        delete top;
        cGtkTest::TearDown();
    }
    GdkWindow* textWindow() const { return scintilla_window_support::textAreaWindow(*buffer); }
    // xdotool with the window focused first.
    bool xdotool(const std::vector<std::string>& arguments)
    {
        return scintilla_window_support::xdotoolInWindow(*top, arguments);
    }
    // A click at the centre of a widget's window, or at (x, y) of the widget.
    bool clickOn(gtkQvWidget& widget, int x = -1, int y = -1)
    {
        int sx = 0;
        int sy = 0;
        widget.getWidgetScreenPosition(sx, sy);
        // A widget without a window of its own lies in its parent's.
        GtkWidget* gtk = widget.getGtkWidget();
        if (gtk != nullptr && !gtk_widget_get_has_window(gtk)) {
            GtkAllocation allocation;
            gtk_widget_get_allocation(gtk, &allocation);
            sx += allocation.x;
            sy += allocation.y;
        }
        sx += x >= 0 ? x : widget.width / 2;
        sy += y >= 0 ? y : widget.height / 2;
        return xdotool({"mousemove", std::to_string(sx), std::to_string(sy), "click", "1"});
    }
    // Clicks the window-less button of a bar.
    template <class tBar>
    bool clickButton(tBar& bar, long id)
    {
        auto* button = bar.findButton(id);
        if (button == nullptr)
            return false;
        return clickOn(bar, button->posX + button->width / 2, button->posY + button->height / 2);
    }
    // Focus in the buffer's text (a click into it), then the keys.
    bool typeIntoBuffer(const std::vector<std::string>& keys)
    {
        std::vector<std::string> words = {
            "mousemove", "--window", qvtest::xWindowId(textWindow()), "20", "60", "click", "1"};
        words.insert(words.end(), keys.begin(), keys.end());
        return xdotool(words);
    }
    std::string text() { return buffer->GetTextStd(); }
    bool waitFor(const std::function<bool()>& done) { return qvtest::runMainLoopUntil(done); }

    int windowWidth = 640;
    int windowHeight = 400;
    cQvScintillaConfiguration settings;
    cActRecorder owner{settings};
    gtkQvTopWidget* top = nullptr;
    qvtest::cRecordingWidget* host = nullptr;
    cQvScintillaDetached* page = nullptr;
    cQvScintilla* buffer = nullptr;
};

// Writes the window's picture to QV_BINARY_DIR/screenshots/<name>.png; true when written.
inline bool saveScreenShot(GdkWindow* window, const std::string& name)
{
    if (window == nullptr)
        return false;
    const std::filesystem::path folder = std::filesystem::path(QV_BINARY_DIR) / "screenshots";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    int x = 0, y = 0, w = 0, h = 0, depth = 0;
    gdk_window_get_geometry(window, &x, &y, &w, &h, &depth);
    GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, window, nullptr, 0, 0, 0, 0, w, h);
    if (shot == nullptr)
        return false;
    const std::string path = (folder / (name + ".png")).string();
    const bool saved = gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr) != FALSE;
    g_object_unref(shot);
    return saved;
}

}  // namespace editor_page_fixture
