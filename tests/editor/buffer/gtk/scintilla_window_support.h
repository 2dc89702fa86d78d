// Shared by the editor's window tests: a buffer's text area window, showing a window until
// that text area is on screen, xdotool with the pointer over the text.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "editor/buffer/gtk_qv_scintilla.h"
#include "editor/component/gtk_qv_editor_view.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"

namespace scintilla_window_support
{

// The window of the buffer's text area; none before the view is realised.
inline GdkWindow* textAreaWindow(const gtkQvScintilla& buffer)
{
    auto* view = static_cast<gtkQvEditorView*>(buffer.getScintilla()->view);
    return view == nullptr ? nullptr : gtk_widget_get_window(view->textArea());
}

// Shows the top window and runs the main loop until the buffer's text area is viewable and
// the loop is idle; false when either wait gave up.
inline bool showUntilTextIsViewable(gtkQvTopWidget& top, const gtkQvScintilla& buffer)
{
    top.showWidget();
    gtk_widget_show_all(top.getGtkWidget());
    if (!qvtest::runMainLoopUntil([&] {
            GdkWindow* window = textAreaWindow(buffer);
            return window != nullptr && gdk_window_is_viewable(window);
        }))
        return false;
    return qvtest::drainMainLoop();
}

// xdotool with the top window focused first; the main loop drained after it.
inline bool xdotoolInWindow(gtkQvTopWidget& top, const std::vector<std::string>& arguments)
{
    std::vector<std::string> words = {"windowfocus", "--sync",
                                      qvtest::xWindowId(gtk_widget_get_window(top.getGtkWidget()))};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const bool success = qvtest::runXdotool(words);
    return qvtest::drainMainLoop() && success;
}

// The same with the pointer moved to (x, y) of the buffer's text first.
inline bool xdotoolOverText(gtkQvTopWidget& top, const gtkQvScintilla& buffer, int x, int y,
                            const std::vector<std::string>& arguments)
{
    std::vector<std::string> words = {"mousemove", "--window",
                                      qvtest::xWindowId(textAreaWindow(buffer)), std::to_string(x),
                                      std::to_string(y)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return xdotoolInWindow(top, words);
}

}  // namespace scintilla_window_support
