// gtkQvEditorView: the completion list and the call tip in popup windows under the text (they
// never take the focus: the keys stay with the text area, whose key map moves in the list).
#include <algorithm>

#include "editor/component/gtk_qv_editor_view.h"

namespace
{

// Rows the completion list shows at once.
constexpr int popupsVisibleRows = 5;
// Pixels between the call tip's edge and its text.
constexpr int popupsTipPadding = 3;

}  // namespace

void gtkQvEditorView::closeCompletion()
{
    if (completionWindow == nullptr)
        return;
    g_signal_handlers_disconnect_by_data(completionTree, this);
    gtk_widget_destroy(completionWindow);
    g_object_unref(completionWords);
    completionWindow = nullptr;
    completionTree = nullptr;
    completionWords = nullptr;
    completionShown.clear();
    completionShownAt = -1;
}

void gtkQvEditorView::closeCallTip()
{
    if (tipWindow == nullptr)
        return;
    g_signal_handlers_disconnect_by_data(tipArea, this);
    gtk_widget_destroy(tipWindow);
    tipWindow = nullptr;
    tipArea = nullptr;
}

void gtkQvEditorView::closePopups()
{
    closeCompletion();
    closeCallTip();
}

void gtkQvEditorView::popupsChanged()
{
    if (editor.completionList().active)
        showCompletion();
    else
        closeCompletion();
    if (editor.callTip().active)
        showCallTip();
    else
        closeCallTip();
}

void gtkQvEditorView::placePopup(GtkWidget* popup, long long position)
{
    // Under the line of position, at its x; above the line where the screen ends below.
    GdkWindow* window = gtk_widget_get_window(area);
    if (window == nullptr)
        return;
    refreshMetrics();
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(window, &originX, &originY);
    GtkRequisition size{};
    gtk_widget_size_request(popup, &size);
    const int x = originX + std::max(xFromPosition(position), 0);
    const int lineTop = originY + yFromPosition(position);
    int y = lineTop + rowHeight;
    GdkScreen* screen = gtk_widget_get_screen(area);
    if (y + size.height > gdk_screen_get_height(screen) && lineTop - size.height >= 0)
        y = lineTop - size.height;
    gtk_window_move(GTK_WINDOW(popup),
                    std::max(std::min(x, gdk_screen_get_width(screen) - size.width), 0), y);
}

void gtkQvEditorView::showCompletion()
{
    const qv3::cEditorCompletionList& list = editor.completionList();
    const long long at = list.start - list.typedLength;
    if (completionWindow == nullptr || completionShown != list.words || completionShownAt != at) {
        closeCompletion();
        completionShown = list.words;
        completionShownAt = at;
        completionWords = gtk_list_store_new(1, G_TYPE_STRING);
        for (const std::string& word : list.words) {
            GtkTreeIter row;
            gtk_list_store_append(completionWords, &row);
            gtk_list_store_set(completionWords, &row, 0, shownText(word).c_str(), -1);
        }
        completionTree =
            GTK_TREE_VIEW(gtk_tree_view_new_with_model(GTK_TREE_MODEL(completionWords)));
        gtk_tree_view_set_headers_visible(completionTree, FALSE);
        gtk_widget_set_can_focus(GTK_WIDGET(completionTree), FALSE);
        gtk_widget_modify_font(GTK_WIDGET(completionTree), fontFor(style_default));
        GtkCellRenderer* cell = gtk_cell_renderer_text_new();
        GtkTreeViewColumn* column =
            gtk_tree_view_column_new_with_attributes("", cell, "text", 0, nullptr);
        gtk_tree_view_append_column(completionTree, column);
        // As wide as the widest word, as high as five rows.
        int widest = 0;
        int rowPixels = 1;
        GtkTreeIter row;
        int rows = 0;
        for (gboolean more = gtk_tree_model_get_iter_first(GTK_TREE_MODEL(completionWords), &row);
             more && rows < 1000;
             more = gtk_tree_model_iter_next(GTK_TREE_MODEL(completionWords), &row), ++rows) {
            gtk_tree_view_column_cell_set_cell_data(column, GTK_TREE_MODEL(completionWords), &row,
                                                    FALSE, FALSE);
            int width = 0;
            int height = 0;
            gtk_tree_view_column_cell_get_size(column, nullptr, nullptr, nullptr, &width, &height);
            widest = std::max(widest, width);
            rowPixels = std::max(rowPixels, height);
        }
        gint separator = 0;
        gtk_widget_style_get(GTK_WIDGET(completionTree), "vertical-separator", &separator, nullptr);
        rowPixels += separator;
        const int shownRows = std::min(static_cast<int>(list.words.size()), popupsVisibleRows);
        GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER,
                                       GTK_POLICY_AUTOMATIC);
        gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_OUT);
        gtk_container_add(GTK_CONTAINER(scrolled), GTK_WIDGET(completionTree));
        int scrollBarWidth = 0;
        if (static_cast<int>(list.words.size()) > popupsVisibleRows) {
            GtkRequisition bar{};
            gtk_widget_size_request(
                gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(scrolled)), &bar);
            scrollBarWidth = bar.width;
        }
        gtk_widget_set_size_request(scrolled, std::max(widest + 8, 60) + scrollBarWidth,
                                    shownRows * rowPixels + 4);
        completionWindow = gtk_window_new(GTK_WINDOW_POPUP);
        gtk_container_add(GTK_CONTAINER(completionWindow), scrolled);
        g_signal_connect(completionTree, "row-activated", G_CALLBACK(on_completionClicked), this);
        g_signal_connect(completionTree, "cursor-changed", G_CALLBACK(on_completionCursor), this);
        gtk_widget_show_all(scrolled);
        placePopup(completionWindow, at);
        gtk_widget_show(completionWindow);
    }
    // The selected word in the list, scrolled into view.
    updatingCompletion = true;
    GtkTreePath* path = gtk_tree_path_new_from_indices(list.selected, -1);
    gtk_tree_view_set_cursor(completionTree, path, nullptr, FALSE);
    gtk_tree_view_scroll_to_cell(completionTree, path, nullptr, FALSE, 0, 0);
    gtk_tree_path_free(path);
    updatingCompletion = false;
}

void gtkQvEditorView::on_completionCursor(GtkTreeView* tree, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    if (view->updatingCompletion)
        return;
    GtkTreePath* path = nullptr;
    gtk_tree_view_get_cursor(tree, &path, nullptr);
    if (path == nullptr)
        return;
    const int index = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
    view->editor.selectCompletion(index);
}

void gtkQvEditorView::on_completionClicked(GtkTreeView*, GtkTreePath* path, GtkTreeViewColumn*,
                                           gpointer self)
{
    // A double click on a word completes with it.
    auto* view = static_cast<gtkQvEditorView*>(self);
    const long long caretBefore = view->editor.currentPosition();
    const long long anchorBefore = view->editor.anchorPosition();
    view->editor.selectCompletion(gtk_tree_path_get_indices(path)[0]);
    view->editor.completeWithSelection();
    view->selectionMoved(caretBefore, anchorBefore);
    view->ensureCaretVisible();
}

void gtkQvEditorView::showCallTip()
{
    const qv3::cEditorCallTip& tip = editor.callTip();
    if (tipWindow == nullptr) {
        tipWindow = gtk_window_new(GTK_WINDOW_POPUP);
        tipArea = gtk_drawing_area_new();
        gtk_container_add(GTK_CONTAINER(tipWindow), tipArea);
        g_signal_connect(tipArea, "expose-event", G_CALLBACK(on_tipExpose), this);
    }
    // The text in the call tip's style, with a little room around it.
    PangoLayout* layout = gtk_widget_create_pango_layout(tipArea, shownText(tip.text).c_str());
    pango_layout_set_font_description(layout, fontFor(STYLE_CALLTIP));
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    gtk_widget_set_size_request(tipArea, width + 2 * popupsTipPadding,
                                height + 2 * popupsTipPadding);
    gtk_widget_show(tipArea);
    placePopup(tipWindow, tip.position);
    gtk_widget_show(tipWindow);
    gtk_widget_queue_draw(tipArea);
}

gboolean gtkQvEditorView::on_tipExpose(GtkWidget* widget, GdkEventExpose*, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    const cStyle& look = view->styles[STYLE_CALLTIP];
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    cairo_t* cr = gdk_cairo_create(gtk_widget_get_window(widget));
    setColour(cr, look.background);
    cairo_paint(cr);
    setColour(cr, look.foreground);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, allocation.width - 1, allocation.height - 1);
    cairo_stroke(cr);
    PangoLayout* layout =
        gtk_widget_create_pango_layout(widget, shownText(view->editor.callTip().text).c_str());
    pango_layout_set_font_description(layout, view->fontFor(STYLE_CALLTIP));
    cairo_move_to(cr, popupsTipPadding, popupsTipPadding);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    return TRUE;
}
