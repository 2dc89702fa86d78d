// gtkQvEditorView: keys (the key map, then the input method), the mouse, the focus, the
// clipboards and drops.
#include <algorithm>
#include <cctype>
#include <string>

#include <gdk/gdkkeysyms.h>

#include "editor/component/gtk_qv_editor_view.h"

namespace
{

// The key as the key map names it: SCK_ codes for the keys that have one, upper-case
// letters with Control or Alt, else the key value.
int viewKeyCode(guint keyval, bool controlOrAlt)
{
    switch (keyval) {
    case GDK_Down:
    case GDK_KP_Down:
        return SCK_DOWN;
    case GDK_Up:
    case GDK_KP_Up:
        return SCK_UP;
    case GDK_Left:
    case GDK_KP_Left:
        return SCK_LEFT;
    case GDK_Right:
    case GDK_KP_Right:
        return SCK_RIGHT;
    case GDK_Home:
    case GDK_KP_Home:
        return SCK_HOME;
    case GDK_End:
    case GDK_KP_End:
        return SCK_END;
    case GDK_Page_Up:
    case GDK_KP_Page_Up:
        return SCK_PRIOR;
    case GDK_Page_Down:
    case GDK_KP_Page_Down:
        return SCK_NEXT;
    case GDK_Delete:
    case GDK_KP_Delete:
        return SCK_DELETE;
    case GDK_Insert:
    case GDK_KP_Insert:
        return SCK_INSERT;
    case GDK_Escape:
        return SCK_ESCAPE;
    case GDK_BackSpace:
        return SCK_BACK;
    case GDK_Tab:
    case GDK_KP_Tab:
    case GDK_ISO_Left_Tab:
        return SCK_TAB;
    case GDK_Return:
    case GDK_KP_Enter:
        return SCK_RETURN;
    case GDK_KP_Add:
        return SCK_ADD;
    case GDK_KP_Subtract:
        return SCK_SUBTRACT;
    case GDK_KP_Divide:
        return SCK_DIVIDE;
    case GDK_Super_L:
        return SCK_WIN;
    case GDK_Super_R:
        return SCK_RWIN;
    case GDK_Menu:
        return SCK_MENU;
    default:
        break;
    }
    const auto key = static_cast<int>(keyval);
    if (controlOrAlt && key < 128)
        return std::toupper(key);
    return key;
}

}  // namespace

std::string gtkQvEditorView::shownText(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    const char* data = bytes.data();
    const auto count = static_cast<long long>(bytes.size());
    for (long long i = 0; i < count;) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c < 0x80) {
            text.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        const gunichar decoded = g_utf8_get_char_validated(data + i, count - i);
        if (decoded != static_cast<gunichar>(-1) && decoded != static_cast<gunichar>(-2)) {
            text.append(data + i, g_utf8_skip[c]);
            i += g_utf8_skip[c];
            continue;
        }
        char encoded[8];
        text.append(encoded, static_cast<size_t>(g_unichar_to_utf8(c, encoded)));
        ++i;
    }
    return text;
}


// Keys -----------------------------------------------------------------------------------

bool gtkQvEditorView::keyPress(const GdkEventKey* event)
{
    if (event->is_modifier != 0)
        return false;
    const bool shift = (event->state & GDK_SHIFT_MASK) != 0;
    const bool control = (event->state & GDK_CONTROL_MASK) != 0;
    const bool alt = (event->state & GDK_MOD1_MASK) != 0;
    const int key = viewKeyCode(event->keyval, control || alt);
    const int modifiers =
        (shift ? SCMOD_SHIFT : 0) | (control ? SCMOD_CTRL : 0) | (alt ? SCMOD_ALT : 0);
    const int command = keys.find(key, modifiers);
    if (command != 0) {
        gtk_im_context_reset(inputMethod);
        sendMessage(static_cast<unsigned int>(command), 0, 0);
        return true;
    }
    // Text comes from the input method; keys with Control or Alt type nothing (and never
    // start the input method's own sequences).
    if (!control && !alt &&
        gtk_im_context_filter_keypress(inputMethod, const_cast<GdkEventKey*>(event)))
        return true;
    SCNotification notification{};
    notification.nmhdr.code = SCN_KEY;
    notification.ch = key;
    notification.modifiers = modifiers;
    editor.notifyParent(notification);
    return false;
}

void gtkQvEditorView::typeText(const char* utf8, long long count)
{
    const long long caretBefore = editor.currentPosition();
    const long long anchorBefore = editor.anchorPosition();
    editor.typeText(utf8, count);
    wantedX = -1;
    selectionMoved(caretBefore, anchorBefore);
    ensureCaretVisible();
}

gboolean gtkQvEditorView::on_keyPress(GtkWidget*, GdkEventKey* event, gpointer self)
{
    return static_cast<gtkQvEditorView*>(self)->keyPress(event) ? TRUE : FALSE;
}

gboolean gtkQvEditorView::on_keyRelease(GtkWidget*, GdkEventKey* event, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    return gtk_im_context_filter_keypress(view->inputMethod, event);
}

void gtkQvEditorView::on_commit(GtkIMContext*, const gchar* text, gpointer self)
{
    if (text != nullptr && text[0] != '\0')
        static_cast<gtkQvEditorView*>(self)->typeText(text, static_cast<long long>(strlen(text)));
}

// Mouse ----------------------------------------------------------------------------------

void gtkQvEditorView::moveCaret(long long position)
{
    selectTo(position, false);
}

void gtkQvEditorView::selectTo(long long position, bool extend)
{
    const long long caretBefore = editor.currentPosition();
    const long long anchorBefore = editor.anchorPosition();
    editor.moveSelection(position, extend ? anchorBefore : position);
    wantedX = -1;
    selectionMoved(caretBefore, anchorBefore);
    ensureCaretVisible(!selecting);
}

void gtkQvEditorView::gotoPosition(long long position)
{
    moveCaret(position);
}

gboolean gtkQvEditorView::on_buttonPress(GtkWidget*, GdkEventButton* event, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    // Presses on the scroll bars are theirs.
    if (event->window != gtk_widget_get_window(view->area))
        return FALSE;
    gtk_widget_grab_focus(view->area);
    // A press in the window closes the completion list and the call tip.
    view->editor.cancelPopups();
    const int x = static_cast<int>(event->x);
    const int y = static_cast<int>(event->y);
    const long long position = view->positionFromPoint(x, y);
    if (event->button == 2 && event->type == GDK_BUTTON_PRESS) {
        if (x >= view->textLeft() && !view->editor.isReadOnly())
            view->requestPaste(gtk_clipboard_get(GDK_SELECTION_PRIMARY), position);
        return TRUE;
    }
    if (event->button != 1)
        return FALSE;
    if (x < view->textLeft()) {
        // A sensitive margin tells its owner, who decides (folds nothing by itself).
        const int margin = view->marginAt(x);
        if (event->type == GDK_BUTTON_PRESS && margin >= 0 &&
            view->margins[static_cast<size_t>(margin)].sensitive) {
            SCNotification notification{};
            notification.nmhdr.code = SCN_MARGINCLICK;
            notification.position = static_cast<Sci_Position>(
                view->doc.lineStart(view->doc.lineFromPosition(position)));
            notification.margin = margin;
            notification.modifiers = ((event->state & GDK_SHIFT_MASK) != 0 ? SCMOD_SHIFT : 0) |
                                     ((event->state & GDK_CONTROL_MASK) != 0 ? SCMOD_CTRL : 0) |
                                     ((event->state & GDK_MOD1_MASK) != 0 ? SCMOD_ALT : 0);
            view->editor.notifyParent(notification);
        }
        return TRUE;
    }
    if (event->type == GDK_2BUTTON_PRESS) {
        // The word (or run of one kind of characters) under the pointer.
        const long long start = view->editor.wordEdge(position, -1);
        const long long end = view->editor.wordEdge(position, 1);
        view->selecting = false;
        const long long caretBefore = view->editor.currentPosition();
        const long long anchorBefore = view->editor.anchorPosition();
        view->editor.moveSelection(end, start);
        view->selectionMoved(caretBefore, anchorBefore);
        return TRUE;
    }
    if (event->type != GDK_BUTTON_PRESS)
        return TRUE;
    const bool extend = (event->state & GDK_SHIFT_MASK) != 0;
    view->selecting = true;
    view->selectTo(position, extend);
    view->dragAnchor = view->editor.anchorPosition();
    return TRUE;
}

gboolean gtkQvEditorView::on_motion(GtkWidget*, GdkEventMotion* event, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    if (!view->selecting || (event->state & GDK_BUTTON1_MASK) == 0)
        return FALSE;
    const int x = static_cast<int>(event->x);
    const int y = static_cast<int>(event->y);
    // Beyond the top or bottom the view follows one line per motion.
    if (y < 0)
        view->setFirstVisibleLine(view->topDisplayLine - 1);
    else if (y >= view->linesOnScreen() * view->rowHeight)
        view->setFirstVisibleLine(view->topDisplayLine + 1);
    const long long position = view->positionFromPoint(std::max(x, view->textLeft()), y);
    const long long caretBefore = view->editor.currentPosition();
    const long long anchorBefore = view->editor.anchorPosition();
    view->editor.moveSelection(position, view->dragAnchor);
    view->selectionMoved(caretBefore, anchorBefore);
    view->ensureCaretVisible(false);
    return TRUE;
}

gboolean gtkQvEditorView::on_buttonRelease(GtkWidget*, GdkEventButton* event, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    if (event->button == 1)
        view->selecting = false;
    return FALSE;
}

gboolean gtkQvEditorView::on_scroll(GtkWidget*, GdkEventScroll* event, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    view->refreshMetrics();
    const bool up = event->direction == GDK_SCROLL_UP;
    const bool down = event->direction == GDK_SCROLL_DOWN;
    if ((event->state & GDK_CONTROL_MASK) != 0 && (up || down)) {
        view->setZoom(view->zoom + (up ? 1 : -1));
        return TRUE;
    }
    const bool sideways = event->direction == GDK_SCROLL_LEFT ||
                          event->direction == GDK_SCROLL_RIGHT ||
                          ((event->state & GDK_SHIFT_MASK) != 0 && (up || down));
    if (sideways) {
        const bool left = event->direction == GDK_SCROLL_LEFT || up;
        view->setXOffset(view->horizontalOffset + (left ? -1 : 1) * 4 * view->spacePixels);
        return TRUE;
    }
    view->setFirstVisibleLine(view->topDisplayLine + (up ? -3 : down ? 3 : 0));
    return TRUE;
}

gboolean gtkQvEditorView::on_crossing(GtkWidget*, GdkEventCrossing* event, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    gboolean handled = FALSE;
    g_signal_emit_by_name(
        view->outer, event->type == GDK_ENTER_NOTIFY ? "enter-notify-event" : "leave-notify-event",
        event, &handled);
    return handled;
}

// Focus ----------------------------------------------------------------------------------

void gtkQvEditorView::notifyFocus(bool in)
{
    SCNotification notification{};
    notification.nmhdr.code = in ? SCN_FOCUSIN : SCN_FOCUSOUT;
    editor.notifyParent(notification);
}

gboolean gtkQvEditorView::on_focusIn(GtkWidget*, GdkEventFocus*, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    gtk_im_context_focus_in(view->inputMethod);
    view->redrawLine(view->doc.lineFromPosition(view->editor.currentPosition()));
    view->notifyFocus(true);
    return FALSE;
}

gboolean gtkQvEditorView::on_focusOut(GtkWidget*, GdkEventFocus*, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    gtk_im_context_focus_out(view->inputMethod);
    view->selecting = false;
    view->notifyFocus(false);
    return FALSE;
}

void gtkQvEditorView::on_realize(GtkWidget* widget, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    gtk_im_context_set_client_window(view->inputMethod, gtk_widget_get_window(widget));
    view->metricsStale = true;
}

void gtkQvEditorView::on_unrealize(GtkWidget*, gpointer self)
{
    gtk_im_context_set_client_window(static_cast<gtkQvEditorView*>(self)->inputMethod, nullptr);
}

gboolean gtkQvEditorView::on_expose(GtkWidget*, GdkEventExpose* event, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    cairo_t* cr = gdk_cairo_create(event->window);
    gdk_cairo_region(cr, event->region);
    cairo_clip(cr);
    view->paint(cr, event->area);
    cairo_destroy(cr);
    return TRUE;
}

void gtkQvEditorView::on_sizeAllocate(GtkWidget*, GtkAllocation*, gpointer self)
{
    static_cast<gtkQvEditorView*>(self)->updateScrollBar();
}

void gtkQvEditorView::on_valueChanged(GtkAdjustment* adjustment, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    if (view->settingScrollBar)
        return;
    view->setFirstVisibleLine(static_cast<int>(gtk_adjustment_get_value(adjustment)));
}

void gtkQvEditorView::on_horizontalChanged(GtkAdjustment* adjustment, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    if (view->settingScrollBar)
        return;
    view->setXOffset(static_cast<int>(gtk_adjustment_get_value(adjustment)));
}

// Clipboards -----------------------------------------------------------------------------

std::string gtkQvEditorView::selectedText() const
{
    const long long start = std::min(editor.currentPosition(), editor.anchorPosition());
    const long long end = std::max(editor.currentPosition(), editor.anchorPosition());
    return doc.textRange(start, end - start);
}

void gtkQvEditorView::copyToClipboard(const std::string& bytes)
{
    const std::string text = shownText(bytes);
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.data(),
                           static_cast<gint>(text.size()));
}

void gtkQvEditorView::claimPrimary()
{
    // The selection is offered as it is when someone asks for it.
    if (ownsPrimary || !gtk_widget_get_realized(area))
        return;
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_text_targets(list, 0);
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    ownsPrimary = gtk_clipboard_set_with_data(gtk_clipboard_get(GDK_SELECTION_PRIMARY), targets,
                                              static_cast<guint>(count), &on_primaryGet,
                                              &on_primaryClear, this) != FALSE;
    gtk_target_table_free(targets, count);
    gtk_target_list_unref(list);
}

void gtkQvEditorView::on_primaryGet(GtkClipboard*, GtkSelectionData* data, guint, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    const std::string text = shownText(view->selectedText());
    gtk_selection_data_set_text(data, text.data(), static_cast<gint>(text.size()));
}

void gtkQvEditorView::on_primaryClear(GtkClipboard*, gpointer self)
{
    static_cast<gtkQvEditorView*>(self)->ownsPrimary = false;
}

void gtkQvEditorView::requestPaste(GtkClipboard* clipboard, long long position)
{
    // The text arrives later; the request forgets the view if it goes first.
    auto* request = new cPendingPaste{this, position};
    pendingPastes.push_back(request);
    gtk_clipboard_request_text(clipboard, &on_clipboardText, request);
}

void gtkQvEditorView::on_clipboardText(GtkClipboard*, const gchar* text, gpointer data)
{
    auto* request = static_cast<cPendingPaste*>(data);
    gtkQvEditorView* view = request->view;
    if (view != nullptr) {
        auto& pending = view->pendingPastes;
        pending.erase(std::remove(pending.begin(), pending.end(), request), pending.end());
        if (text != nullptr)
            view->insertPasted(text, request->position);
    }
    delete request;
}

void gtkQvEditorView::insertPasted(const char* text, long long position)
{
    // Line ends become those of the line-end mode.
    const char* eol = editor.lineEndText();
    std::string bytes;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\r' || *c == '\n') {
            bytes += eol;
            if (*c == '\r' && c[1] == '\n')
                ++c;
        } else {
            bytes.push_back(*c);
        }
    }
    if (bytes.empty())
        return;
    if (position >= 0)
        sendMessage(SCI_GOTOPOS, static_cast<uptr_t>(position), 0);
    sendMessage(SCI_REPLACESEL, 0, reinterpret_cast<sptr_t>(bytes.c_str()));
}

// Drops ----------------------------------------------------------------------------------

gboolean gtkQvEditorView::on_dragMotion(GtkWidget*, GdkDragContext* context, gint x, gint y,
                                        guint time, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    if (gtk_drag_dest_find_target(view->area, context, nullptr) == GDK_NONE) {
        gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
        return FALSE;
    }
    const long long before = view->dropPosition;
    view->dropPosition = view->positionFromPoint(x, y);
    if (before >= 0)
        view->redrawRange(before, before);
    view->redrawRange(view->dropPosition, view->dropPosition);
    gdk_drag_status(context, GDK_ACTION_COPY, time);
    return TRUE;
}

void gtkQvEditorView::on_dragLeave(GtkWidget*, GdkDragContext*, guint, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    if (view->dropPosition >= 0)
        view->redrawRange(view->dropPosition, view->dropPosition);
    view->dropPosition = -1;
}

gboolean gtkQvEditorView::on_dragDrop(GtkWidget*, GdkDragContext* context, gint x, gint y,
                                      guint time, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    const GdkAtom target = gtk_drag_dest_find_target(view->area, context, nullptr);
    if (target == GDK_NONE) {
        gtk_drag_finish(context, FALSE, FALSE, time);
        return TRUE;
    }
    view->dropPosition = view->positionFromPoint(x, y);
    gtk_drag_get_data(view->area, context, target, time);
    return TRUE;
}

void gtkQvEditorView::on_dragDataReceived(GtkWidget*, GdkDragContext* context, gint x, gint y,
                                          GtkSelectionData* data, guint info, guint time,
                                          gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    const long long position =
        view->dropPosition >= 0 ? view->dropPosition : view->positionFromPoint(x, y);
    if (view->dropPosition >= 0)
        view->redrawRange(view->dropPosition, view->dropPosition);
    view->dropPosition = -1;
    const guchar* bytes = gtk_selection_data_get_data(data);
    const gint length = gtk_selection_data_get_length(data);
    if (bytes == nullptr || length < 0) {
        gtk_drag_finish(context, FALSE, FALSE, time);
        return;
    }
    const std::string text(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    if (info == 0) {
        // A file list: the owner opens the files.
        SCNotification notification{};
        notification.nmhdr.code = SCN_URIDROPPED;
        notification.text = text.c_str();
        view->editor.notifyParent(notification);
        gtk_drag_finish(context, TRUE, FALSE, time);
        return;
    }
    gchar* utf8 = reinterpret_cast<gchar*>(gtk_selection_data_get_text(data));
    const bool inserted = utf8 != nullptr && !view->editor.isReadOnly();
    if (inserted)
        view->insertPasted(utf8, position);
    g_free(utf8);
    gtk_drag_finish(context, inserted ? TRUE : FALSE, FALSE, time);
}
