// gtkTextViewEditor: GTK's text view with tags, invisible text and a byte index.
#include "editor/component/gtk_text_view_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include <gdk/gdkkeysyms.h>

namespace
{

constexpr gunichar escape_base = 0x10FF00;

void appendEscaped(std::string& out, unsigned char byte)
{
    char encoded[8];
    out.append(encoded, static_cast<size_t>(g_unichar_to_utf8(escape_base + byte, encoded)));
}

// Bytes to the buffer's UTF-8. New line starts (after each LF) go to lineStarts, relative
// to the bytes; escapedFlags gets one flag for the first line and one per line end.
void decodeBytes(const char* bytes, long long count, std::string& out,
                 std::vector<long long>* lineStarts, std::vector<uint8_t>& escapedFlags)
{
    escapedFlags.push_back(0);
    long long i = 0;
    while (i < count) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            out.push_back('\n');
            ++i;
            if (lineStarts != nullptr)
                lineStarts->push_back(i);
            escapedFlags.push_back(0);
            continue;
        }
        if ((c >= 0x20 && c < 0x80) || c == '\t' ||
            (c == '\r' && i + 1 < count && bytes[i + 1] == '\n')) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        if (c >= 0x80) {
            const gunichar decoded =
                g_utf8_get_char_validated(bytes + i, static_cast<gssize>(count - i));
            if (decoded < 0x110000 && (decoded < escape_base) && decoded != 0x2029) {
                const int used = g_utf8_skip[c];
                out.append(bytes + i, static_cast<size_t>(used));
                i += used;
                continue;
            }
        } else if (c != 0 && c != '\r') {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        appendEscaped(out, c);
        escapedFlags.back() = 1;
        ++i;
    }
}

// The buffer's UTF-8 back to bytes.
std::string encodeText(const char* text, long long count)
{
    std::string out;
    out.reserve(static_cast<size_t>(count));
    const char* end = text + count;
    for (const char* p = text; p < end;) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == 0xF4) {
            const gunichar decoded = g_utf8_get_char(p);
            if (decoded >= escape_base) {
                out.push_back(static_cast<char>(decoded - escape_base));
                p += 4;
                continue;
            }
        }
        out.push_back(static_cast<char>(c));
        ++p;
    }
    return out;
}

void setColour(cairo_t* cr, uint32_t colour)
{
    cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                         ((colour >> 16) & 0xFF) / 255.0);
}

std::string colourText(uint32_t colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
}

}  // namespace

gtkTextViewEditor::gtkTextViewEditor()
{
    buffer = gtk_text_buffer_new(nullptr);
    view = gtk_text_view_new_with_buffer(buffer);
    g_object_unref(buffer);
    scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    g_object_ref_sink(scrolled);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_ALWAYS);
    gtk_container_add(GTK_CONTAINER(scrolled), view);
    PangoFontDescription* font = pango_font_description_from_string("Monospace 10");
    gtk_widget_modify_font(view, font);
    pango_font_description_free(font);
    gtk_text_view_set_border_window_size(GTK_TEXT_VIEW(view), GTK_TEXT_WINDOW_LEFT,
                                         margin_widths[0] + margin_widths[1] + margin_widths[2]);
    foldTag = gtk_text_buffer_create_tag(buffer, "fold", "invisible", TRUE, nullptr);
    markerColours.fill(0x0000FF);
    levels.assign(1, qv3::editorDocument::fold_level_base);
    markerMasks.assign(1, 0);
    escapedLines.assign(1, 0);
    styledLines.assign(1, 0);
    g_signal_connect(buffer, "insert-text", G_CALLBACK(on_insertText), this);
    g_signal_connect(buffer, "delete-range", G_CALLBACK(on_deleteRange), this);
    g_signal_connect_after(view, "expose-event", G_CALLBACK(on_expose), this);
    g_signal_connect(view, "key-press-event", G_CALLBACK(on_keyPress), this);
    gtk_widget_show_all(scrolled);
}

gtkTextViewEditor::~gtkTextViewEditor()
{
    g_signal_handlers_disconnect_by_data(buffer, this);
    g_signal_handlers_disconnect_by_data(view, this);
    gtk_widget_destroy(scrolled);
    g_object_unref(scrolled);
}

GdkWindow* gtkTextViewEditor::textWindow() const
{
    return gtk_text_view_get_window(GTK_TEXT_VIEW(view), GTK_TEXT_WINDOW_TEXT);
}

bool gtkTextViewEditor::readFile(const std::string& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return false;
    std::string bytes;
    std::vector<char> chunk(1 << 20);
    size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0)
        bytes.append(chunk.data(), got);
    if (std::ferror(file.get()) != 0)
        return false;
    std::string text;
    text.reserve(bytes.size());
    std::vector<long long> newStarts;
    std::vector<uint8_t> flags;
    decodeBytes(bytes.data(), static_cast<long long>(bytes.size()), text, &newStarts, flags);
    byteLength = static_cast<long long>(bytes.size());
    bytes = std::string();
    starts.reset();
    starts.insertLines(1, newStarts);
    escapedLines = std::move(flags);
    styledLines.assign(escapedLines.size(), 0);
    levels.assign(escapedLines.size(), qv3::editorDocument::fold_level_base);
    markerMasks.assign(escapedLines.size(), 0);
    loading = true;
    gtk_text_buffer_set_text(buffer, text.data(), static_cast<gint>(text.size()));
    loading = false;
    actions.clear();
    applied = 0;
    GtkTextIter start;
    gtk_text_buffer_get_start_iter(buffer, &start);
    gtk_text_buffer_place_cursor(buffer, &start);
    return true;
}

bool gtkTextViewEditor::writeFile(const std::string& path)
{
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, TRUE);
    const std::string bytes = encodeText(text, static_cast<long long>(std::strlen(text)));
    g_free(text);
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return false;
    return std::fclose(file.release()) == 0;
}

const char* gtkTextViewEditor::contiguousText()
{
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, TRUE);
    contiguous = encodeText(text, static_cast<long long>(std::strlen(text)));
    g_free(text);
    return contiguous.c_str();
}

long long gtkTextViewEditor::byteFromIter(const GtkTextIter* iter)
{
    const int line = gtk_text_iter_get_line(iter);
    const long long base = starts.start(line);
    if (escapedLines[static_cast<size_t>(line)] == 0)
        return base + gtk_text_iter_get_line_index(iter);
    GtkTextIter lineStart = *iter;
    gtk_text_iter_set_line_offset(&lineStart, 0);
    gchar* text = gtk_text_buffer_get_text(buffer, &lineStart, iter, TRUE);
    const long long offset =
        static_cast<long long>(encodeText(text, static_cast<long long>(std::strlen(text))).size());
    g_free(text);
    return base + offset;
}

void gtkTextViewEditor::iterFromByte(long long position, GtkTextIter* iter)
{
    position = std::clamp(position, 0LL, byteLength);
    const int line = starts.lineFromPosition(position);
    const long long offset = position - starts.start(line);
    gtk_text_buffer_get_iter_at_line(buffer, iter, line);
    if (escapedLines[static_cast<size_t>(line)] == 0) {
        const int lineBytes = gtk_text_iter_get_bytes_in_line(iter);
        gtk_text_iter_set_line_index(iter,
                                     static_cast<gint>(std::min<long long>(offset, lineBytes)));
        return;
    }
    // Walk the characters, counting an escaped character as one byte.
    long long counted = 0;
    while (counted < offset && !gtk_text_iter_ends_line(iter)) {
        const gunichar c = gtk_text_iter_get_char(iter);
        char encoded[8];
        counted += c >= escape_base ? 1 : g_unichar_to_utf8(c, encoded);
        gtk_text_iter_forward_char(iter);
    }
}

void gtkTextViewEditor::insertIndexed(long long position, int line, const std::string& bytes,
                                      bool escaped)
{
    starts.shiftAfter(line, static_cast<long long>(bytes.size()));
    std::vector<long long> newStarts;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            newStarts.push_back(position + static_cast<long long>(i) + 1);
    }
    if (!newStarts.empty()) {
        starts.insertLines(line + 1, newStarts);
        const auto count = static_cast<long>(newStarts.size());
        const uint8_t flag = escapedLines[static_cast<size_t>(line)] | (escaped ? 1 : 0);
        escapedLines.insert(escapedLines.begin() + line + 1, static_cast<size_t>(count), flag);
        styledLines.insert(styledLines.begin() + line + 1, static_cast<size_t>(count), 0);
        levels.insert(levels.begin() + line + 1, static_cast<size_t>(count),
                      levels[static_cast<size_t>(line)] &
                          ~qv3::editorDocument::fold_level_header_flag);
        markerMasks.insert(markerMasks.begin() + line + 1, static_cast<size_t>(count), 0);
    }
    if (escaped)
        escapedLines[static_cast<size_t>(line)] = 1;
    byteLength += static_cast<long long>(bytes.size());
}

void gtkTextViewEditor::on_insertText(GtkTextBuffer*, GtkTextIter* location, gchar* text,
                                      gint length, gpointer self)
{
    auto* editor = static_cast<gtkTextViewEditor*>(self);
    if (editor->loading)
        return;
    const int line = gtk_text_iter_get_line(location);
    const long long position = editor->byteFromIter(location);
    const std::string bytes = encodeText(text, length);
    const bool escaped = bytes.size() != static_cast<size_t>(length);
    editor->insertIndexed(position, line, bytes, escaped);
    if (editor->replaying == qv3::editorDocument::performed_by::user)
        editor->record(true, position, bytes);
    if (editor->onChange) {
        qv3::cEditorChange change;
        change.insertion = true;
        change.position = position;
        change.length = static_cast<long long>(bytes.size());
        change.bytes = bytes.data();
        change.line = line;
        change.linesAdded = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
        change.performedBy = editor->replaying;
        editor->onChange(change);
    }
}

void gtkTextViewEditor::on_deleteRange(GtkTextBuffer*, GtkTextIter* start, GtkTextIter* end,
                                       gpointer self)
{
    auto* editor = static_cast<gtkTextViewEditor*>(self);
    if (editor->loading)
        return;
    const int first = gtk_text_iter_get_line(start);
    const int last = gtk_text_iter_get_line(end);
    const long long position = editor->byteFromIter(start);
    gchar* text = gtk_text_buffer_get_text(editor->buffer, start, end, TRUE);
    const std::string bytes = encodeText(text, static_cast<long long>(std::strlen(text)));
    g_free(text);
    const int removed = last - first;
    if (removed > 0) {
        uint8_t escaped = 0;
        for (int line = first; line <= last; ++line) {
            escaped |= editor->escapedLines[static_cast<size_t>(line)];
            editor->markerMasks[static_cast<size_t>(first)] |=
                editor->markerMasks[static_cast<size_t>(line)];
        }
        editor->escapedLines[static_cast<size_t>(first)] = escaped;
        editor->starts.removeLines(first + 1, removed);
        for (auto* data : {&editor->escapedLines, &editor->styledLines})
            data->erase(data->begin() + first + 1, data->begin() + last + 1);
        editor->levels.erase(editor->levels.begin() + first + 1, editor->levels.begin() + last + 1);
        editor->markerMasks.erase(editor->markerMasks.begin() + first + 1,
                                  editor->markerMasks.begin() + last + 1);
    }
    editor->starts.shiftAfter(first, -static_cast<long long>(bytes.size()));
    editor->byteLength -= static_cast<long long>(bytes.size());
    if (editor->replaying == qv3::editorDocument::performed_by::user)
        editor->record(false, position, bytes);
    if (editor->onChange) {
        qv3::cEditorChange change;
        change.insertion = false;
        change.position = position;
        change.length = static_cast<long long>(bytes.size());
        change.bytes = bytes.data();
        change.line = first;
        change.linesAdded = -removed;
        change.performedBy = editor->replaying;
        editor->onChange(change);
    }
}

void gtkTextViewEditor::insert(long long position, const std::string& bytes)
{
    std::string text;
    std::vector<uint8_t> flags;
    decodeBytes(bytes.data(), static_cast<long long>(bytes.size()), text, nullptr, flags);
    GtkTextIter iter;
    iterFromByte(position, &iter);
    gtk_text_buffer_insert(buffer, &iter, text.data(), static_cast<gint>(text.size()));
}

void gtkTextViewEditor::erase(long long position, long long count)
{
    GtkTextIter start;
    GtkTextIter end;
    iterFromByte(position + count, &end);
    iterFromByte(position, &start);
    gtk_text_buffer_delete(buffer, &start, &end);
}

void gtkTextViewEditor::record(bool insertion, long long position, const std::string& bytes)
{
    actions.resize(applied);
    if (insertion && !actions.empty() && actions.back().insertion &&
        actions.back().position + static_cast<long long>(actions.back().bytes.size()) == position &&
        bytes.find('\n') == std::string::npos) {
        actions.back().bytes += bytes;
        return;
    }
    actions.push_back(cAction{insertion, position, bytes});
    applied = actions.size();
}

void gtkTextViewEditor::undo()
{
    if (applied == 0)
        return;
    const cAction action = actions[--applied];
    replaying = qv3::editorDocument::performed_by::undo;
    GtkTextIter start;
    GtkTextIter end;
    iterFromByte(action.position, &start);
    if (action.insertion) {
        iterFromByte(action.position + static_cast<long long>(action.bytes.size()), &end);
        iterFromByte(action.position, &start);
        gtk_text_buffer_delete(buffer, &start, &end);
    } else {
        std::string text;
        std::vector<uint8_t> flags;
        decodeBytes(action.bytes.data(), static_cast<long long>(action.bytes.size()), text, nullptr,
                    flags);
        gtk_text_buffer_insert(buffer, &start, text.data(), static_cast<gint>(text.size()));
    }
    replaying = qv3::editorDocument::performed_by::user;
}

void gtkTextViewEditor::redo()
{
    if (applied >= actions.size())
        return;
    const cAction action = actions[applied++];
    replaying = qv3::editorDocument::performed_by::redo;
    GtkTextIter start;
    GtkTextIter end;
    iterFromByte(action.position, &start);
    if (!action.insertion) {
        iterFromByte(action.position + static_cast<long long>(action.bytes.size()), &end);
        iterFromByte(action.position, &start);
        gtk_text_buffer_delete(buffer, &start, &end);
    } else {
        std::string text;
        std::vector<uint8_t> flags;
        decodeBytes(action.bytes.data(), static_cast<long long>(action.bytes.size()), text, nullptr,
                    flags);
        gtk_text_buffer_insert(buffer, &start, text.data(), static_cast<gint>(text.size()));
    }
    replaying = qv3::editorDocument::performed_by::user;
}

GtkTextTag* gtkTextViewEditor::styleTag(int number)
{
    GtkTextTag*& tag = styleTags[static_cast<size_t>(number & 0xFF)];
    if (tag == nullptr) {
        const cStyle& look = styles[static_cast<size_t>(number & 0xFF)];
        tag = gtk_text_buffer_create_tag(
            buffer, nullptr, "foreground", colourText(look.foreground).c_str(), "background",
            colourText(look.background).c_str(), "weight",
            look.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL, nullptr);
        // Styles lie under the fold tag, whose invisibility must win.
        gtk_text_tag_set_priority(
            foldTag, gtk_text_tag_table_get_size(gtk_text_buffer_get_tag_table(buffer)) - 1);
    }
    return tag;
}

void gtkTextViewEditor::setStyle(int number, const cStyle& look)
{
    styles[static_cast<size_t>(number & 0xFF)] = look;
    if (GtkTextTag* tag = styleTags[static_cast<size_t>(number & 0xFF)])
        g_object_set(tag, "foreground", colourText(look.foreground).c_str(), "background",
                     colourText(look.background).c_str(), "weight",
                     look.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL, nullptr);
}

void gtkTextViewEditor::setStyles(long long position, long long count, unsigned char style)
{
    GtkTextIter start;
    GtkTextIter end;
    iterFromByte(position, &start);
    iterFromByte(position + count, &end);
    const int first = gtk_text_iter_get_line(&start);
    const int last = gtk_text_iter_get_line(&end);
    bool styled = false;
    for (int line = first; line <= last && !styled; ++line)
        styled = styledLines[static_cast<size_t>(line)] != 0;
    if (styled) {
        for (GtkTextTag* tag : styleTags) {
            if (tag != nullptr)
                gtk_text_buffer_remove_tag(buffer, tag, &start, &end);
        }
    }
    if (style != 0)
        gtk_text_buffer_apply_tag(buffer, styleTag(style), &start, &end);
    for (int line = first; line <= last; ++line)
        styledLines[static_cast<size_t>(line)] = 1;
}

void gtkTextViewEditor::addMarker(int line, int marker)
{
    if (line >= 0 && line < lines())
        markerMasks[static_cast<size_t>(line)] |= 1U << marker;
}

void gtkTextViewEditor::hideLines(int first, int last)
{
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_iter_at_line(buffer, &start, first);
    gtk_text_buffer_get_iter_at_line(buffer, &end, last + 1);
    if (last + 1 >= lines())
        gtk_text_buffer_get_end_iter(buffer, &end);
    gtk_text_buffer_apply_tag(buffer, foldTag, &start, &end);
}

void gtkTextViewEditor::showLines(int first, int last)
{
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_iter_at_line(buffer, &start, first);
    gtk_text_buffer_get_iter_at_line(buffer, &end, last + 1);
    if (last + 1 >= lines())
        gtk_text_buffer_get_end_iter(buffer, &end);
    gtk_text_buffer_remove_tag(buffer, foldTag, &start, &end);
}

void gtkTextViewEditor::toggleFold(int line)
{
    if ((levels[static_cast<size_t>(line)] & qv3::editorDocument::fold_level_header_flag) == 0)
        return;
    const int number =
        levels[static_cast<size_t>(line)] & qv3::editorDocument::fold_level_number_mask;
    int last = line;
    while (last + 1 < lines() && (levels[static_cast<size_t>(last + 1)] &
                                  qv3::editorDocument::fold_level_number_mask) > number)
        ++last;
    GtkTextIter next;
    gtk_text_buffer_get_iter_at_line(buffer, &next, line + 1);
    if (gtk_text_iter_has_tag(&next, foldTag))
        showLines(line + 1, last);
    else
        hideLines(line + 1, last);
}

void gtkTextViewEditor::gotoPosition(long long position)
{
    GtkTextIter iter;
    iterFromByte(position, &iter);
    gtk_text_buffer_place_cursor(buffer, &iter);
    gtk_text_view_scroll_mark_onscreen(GTK_TEXT_VIEW(view), gtk_text_buffer_get_insert(buffer));
}

int gtkTextViewEditor::firstVisibleLine() const
{
    GdkRectangle visible;
    gtk_text_view_get_visible_rect(GTK_TEXT_VIEW(view), &visible);
    GtkTextIter iter;
    gtk_text_view_get_line_at_y(GTK_TEXT_VIEW(view), &iter, visible.y, nullptr);
    return gtk_text_iter_get_line(&iter);
}

int gtkTextViewEditor::lineHeight() const
{
    GtkTextIter iter;
    gtk_text_buffer_get_start_iter(buffer, &iter);
    int y = 0;
    int height = 0;
    gtk_text_view_get_line_yrange(GTK_TEXT_VIEW(view), &iter, &y, &height);
    return std::max(height, 1);
}

int gtkTextViewEditor::linesOnScreen() const
{
    GdkRectangle visible;
    gtk_text_view_get_visible_rect(GTK_TEXT_VIEW(view), &visible);
    return std::max(visible.height / lineHeight(), 1);
}

void gtkTextViewEditor::scrollPage()
{
    GtkAdjustment* adjustment = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scrolled));
    const double value =
        gtk_adjustment_get_value(adjustment) + gtk_adjustment_get_page_size(adjustment);
    gtk_adjustment_set_value(adjustment,
                             std::min(value, gtk_adjustment_get_upper(adjustment) -
                                                 gtk_adjustment_get_page_size(adjustment)));
}

int gtkTextViewEditor::xFromPosition(long long position)
{
    GtkTextIter iter;
    iterFromByte(position, &iter);
    GdkRectangle location;
    gtk_text_view_get_iter_location(GTK_TEXT_VIEW(view), &iter, &location);
    int x = 0;
    int y = 0;
    gtk_text_view_buffer_to_window_coords(GTK_TEXT_VIEW(view), GTK_TEXT_WINDOW_TEXT, location.x,
                                          location.y, &x, &y);
    return x;
}

int gtkTextViewEditor::yFromPosition(long long position)
{
    GtkTextIter iter;
    iterFromByte(position, &iter);
    GdkRectangle location;
    gtk_text_view_get_iter_location(GTK_TEXT_VIEW(view), &iter, &location);
    int x = 0;
    int y = 0;
    gtk_text_view_buffer_to_window_coords(GTK_TEXT_VIEW(view), GTK_TEXT_WINDOW_TEXT, location.x,
                                          location.y, &x, &y);
    return y;
}

int gtkTextViewEditor::textWidth(int style, const char* bytes, long long count)
{
    std::string text;
    std::vector<uint8_t> flags;
    decodeBytes(bytes, count, text, nullptr, flags);
    PangoLayout* layout = gtk_widget_create_pango_layout(view, nullptr);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    if (styles[static_cast<size_t>(style & 0xFF)].bold) {
        PangoAttrList* list = pango_attr_list_new();
        pango_attr_list_insert(list, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
        pango_layout_set_attributes(layout, list);
        pango_attr_list_unref(list);
    }
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    return width;
}

void gtkTextViewEditor::paintMargins(GdkEventExpose* event)
{
    GtkTextView* textView = GTK_TEXT_VIEW(view);
    GdkWindow* left = gtk_text_view_get_window(textView, GTK_TEXT_WINDOW_LEFT);
    cairo_t* cr = gdk_cairo_create(left);
    gdk_cairo_region(cr, event->region);
    cairo_clip(cr);
    GdkRectangle visible;
    gtk_text_view_get_visible_rect(textView, &visible);
    GtkTextIter iter;
    int lineTop = 0;
    gtk_text_view_get_line_at_y(textView, &iter, visible.y, &lineTop);
    PangoLayout* layout = gtk_widget_create_pango_layout(view, nullptr);
    setColour(cr, 0xE8E8E8);
    cairo_paint(cr);
    for (;;) {
        int y = 0;
        int height = 0;
        gtk_text_view_get_line_yrange(textView, &iter, &y, &height);
        if (y > visible.y + visible.height)
            break;
        const int line = gtk_text_iter_get_line(&iter);
        if (height > 0) {
            int windowY = 0;
            int windowX = 0;
            gtk_text_view_buffer_to_window_coords(textView, GTK_TEXT_WINDOW_LEFT, 0, y, &windowX,
                                                  &windowY);
            char number[16];
            const int length = std::snprintf(number, sizeof number, "%d", line + 1);
            pango_layout_set_text(layout, number, length);
            int width = 0;
            int textHeight = 0;
            pango_layout_get_pixel_size(layout, &width, &textHeight);
            setColour(cr, 0x404040);
            cairo_move_to(cr, margin_widths[0] - 5 - width, windowY);
            pango_cairo_show_layout(cr, layout);
            const int markerLeft = margin_widths[0];
            setColour(cr, 0xFFFFFF);
            cairo_rectangle(cr, markerLeft, windowY, margin_widths[1], height);
            cairo_fill(cr);
            const uint32_t mask = markerMasks[static_cast<size_t>(line)];
            for (int marker = 0; marker < 25; ++marker) {
                if ((mask & (1U << marker)) != 0) {
                    setColour(cr, markerColours[static_cast<size_t>(marker)]);
                    cairo_rectangle(cr, markerLeft + 2, windowY + 1, margin_widths[1] - 4,
                                    height - 2);
                    cairo_fill(cr);
                }
            }
            const int foldLeft = markerLeft + margin_widths[1];
            setColour(cr, 0xF0F0F0);
            cairo_rectangle(cr, foldLeft, windowY, margin_widths[2], height);
            cairo_fill(cr);
            const int level = levels[static_cast<size_t>(line)];
            const double middle = foldLeft + margin_widths[2] / 2 + 0.5;
            setColour(cr, 0x000000);
            cairo_set_line_width(cr, 1);
            if ((level & qv3::editorDocument::fold_level_header_flag) != 0) {
                GtkTextIter next = iter;
                gtk_text_iter_forward_line(&next);
                const bool contractedFold = gtk_text_iter_has_tag(&next, foldTag);
                const int box = std::min(margin_widths[2], height) - 6;
                const double top = windowY + (height - box) / 2 + 0.5;
                cairo_rectangle(cr, middle - box / 2, top, box, box);
                cairo_move_to(cr, middle - box / 2 + 2, top + box / 2);
                cairo_line_to(cr, middle + box / 2 - 2, top + box / 2);
                if (contractedFold) {
                    cairo_move_to(cr, middle, top + 2);
                    cairo_line_to(cr, middle, top + box - 2);
                } else {
                    cairo_move_to(cr, middle, top + box);
                    cairo_line_to(cr, middle, windowY + height);
                }
                cairo_stroke(cr);
            } else if ((level & qv3::editorDocument::fold_level_number_mask) >
                       qv3::editorDocument::fold_level_base) {
                cairo_move_to(cr, middle, windowY);
                cairo_line_to(cr, middle, windowY + height);
                cairo_stroke(cr);
            }
        }
        if (!gtk_text_iter_forward_line(&iter))
            break;
    }
    g_object_unref(layout);
    cairo_destroy(cr);
}

gboolean gtkTextViewEditor::on_expose(GtkWidget*, GdkEventExpose* event, gpointer self)
{
    auto* editor = static_cast<gtkTextViewEditor*>(self);
    if (event->window ==
        gtk_text_view_get_window(GTK_TEXT_VIEW(editor->view), GTK_TEXT_WINDOW_LEFT))
        editor->paintMargins(event);
    return FALSE;
}

gboolean gtkTextViewEditor::on_keyPress(GtkWidget*, GdkEventKey* event, gpointer self)
{
    auto* editor = static_cast<gtkTextViewEditor*>(self);
    if ((event->state & GDK_CONTROL_MASK) != 0 &&
        (event->keyval == GDK_z || event->keyval == GDK_y)) {
        if (event->keyval == GDK_z)
            editor->undo();
        else
            editor->redo();
        return TRUE;
    }
    return FALSE;
}
