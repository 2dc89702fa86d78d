// gtkQvEditorView: only the visible lines are laid out (pango) and drawn (cairo).
#include "editor/component/gtk_qv_editor_view.h"

#include <algorithm>
#include <cstring>

#include <gdk/gdkkeysyms.h>

namespace
{

void setColour(cairo_t* cr, uint32_t colour)
{
    cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                         ((colour >> 16) & 0xFF) / 255.0);
}

guint16 component16(uint32_t colour, int shift)
{
    return static_cast<guint16>(((colour >> shift) & 0xFF) * 257);
}

// Appends the shown form of a line's bytes: valid UTF-8 stays, every other byte shows as
// its Latin-1 character, a zero byte as the NUL symbol. byteToIndex gets the shown index of
// every byte offset (bytes inside one character share the index of its first byte).
void showBytes(const char* bytes, long long count, std::string& shown,
               std::vector<int>& byteToIndex)
{
    byteToIndex.assign(static_cast<size_t>(count) + 1, 0);
    long long i = 0;
    while (i < count) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const int index = static_cast<int>(shown.size());
        if (c >= 0x20 && c < 0x80) {
            byteToIndex[static_cast<size_t>(i)] = index;
            shown.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        const gunichar decoded =
            c >= 0x80 ? g_utf8_get_char_validated(bytes + i, static_cast<gssize>(count - i))
                      : static_cast<gunichar>(-1);
        long long used = 1;
        char encoded[8];
        int encodedLength = 0;
        if (c >= 0x80 && decoded != static_cast<gunichar>(-1) &&
            decoded != static_cast<gunichar>(-2)) {
            used = g_utf8_skip[c];
            encodedLength = g_unichar_to_utf8(decoded, encoded);
        } else if (c == 0) {
            encodedLength = g_unichar_to_utf8(0x2400, encoded);
        } else if (c == '\t') {
            encoded[0] = '\t';
            encodedLength = 1;
        } else if (c < 0x20) {
            // Other control characters as their control pictures.
            encodedLength = g_unichar_to_utf8(0x2400 + c, encoded);
        } else {
            encodedLength = g_unichar_to_utf8(c, encoded);
        }
        for (long long k = 0; k < used; ++k)
            byteToIndex[static_cast<size_t>(i + k)] = index;
        shown.append(encoded, static_cast<size_t>(encodedLength));
        i += used;
    }
    byteToIndex[static_cast<size_t>(count)] = static_cast<int>(shown.size());
}

}  // namespace

gtkQvEditorView::gtkQvEditorView()
{
    styles.fill(cStyle{});
    styles[style_line_number] = cStyle{0x404040, 0xE8E8E8, false, false};
    markerColours.fill(0x0000FF);

    outer = gtk_hbox_new(FALSE, 0);
    g_object_ref_sink(outer);
    area = gtk_drawing_area_new();
    gtk_widget_set_can_focus(area, TRUE);
    gtk_widget_add_events(area, GDK_EXPOSURE_MASK | GDK_BUTTON_PRESS_MASK | GDK_KEY_PRESS_MASK |
                                    GDK_SCROLL_MASK);
    adjustment = GTK_ADJUSTMENT(gtk_adjustment_new(0, 0, 1, 1, 10, 1));
    scrollBar = gtk_vscrollbar_new(adjustment);
    // Held until the destructor: a container destroyed first must not free them under
    // the signal handlers' feet.
    g_object_ref_sink(area);
    g_object_ref_sink(adjustment);
    gtk_box_pack_start(GTK_BOX(outer), area, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(outer), scrollBar, FALSE, FALSE, 0);
    g_signal_connect(area, "expose-event", G_CALLBACK(on_expose), this);
    g_signal_connect(area, "key-press-event", G_CALLBACK(on_keyPress), this);
    g_signal_connect(area, "button-press-event", G_CALLBACK(on_buttonPress), this);
    g_signal_connect(area, "scroll-event", G_CALLBACK(on_scroll), this);
    g_signal_connect(area, "size-allocate", G_CALLBACK(on_sizeAllocate), this);
    g_signal_connect(adjustment, "value-changed", G_CALLBACK(on_valueChanged), this);
    gtk_widget_show_all(outer);

    setFont("Monospace", 10);
    editor.setChangeObserver([this](const qv3::cEditorChange& change) { documentChanged(change); });
}

gtkQvEditorView::~gtkQvEditorView()
{
    editor.setChangeObserver(nullptr);
    if (scrollBarIdle != 0)
        g_source_remove(scrollBarIdle);
    dropLayouts();
    g_signal_handlers_disconnect_by_data(area, this);
    g_signal_handlers_disconnect_by_data(adjustment, this);
    if (numberLayout != nullptr)
        g_object_unref(numberLayout);
    pango_font_description_free(font);
    pango_font_description_free(boldFont);
    gtk_widget_destroy(outer);
    g_object_unref(area);
    g_object_unref(adjustment);
    g_object_unref(outer);
}

void gtkQvEditorView::setFont(const std::string& family, int points)
{
    if (font != nullptr)
        pango_font_description_free(font);
    if (boldFont != nullptr)
        pango_font_description_free(boldFont);
    font = pango_font_description_new();
    pango_font_description_set_family(font, family.c_str());
    pango_font_description_set_size(font, points * PANGO_SCALE);
    boldFont = pango_font_description_copy(font);
    pango_font_description_set_weight(boldFont, PANGO_WEIGHT_BOLD);
    measureFont();
    dropLayouts();
    redrawAll();
}

void gtkQvEditorView::measureFont()
{
    if (numberLayout != nullptr)
        g_object_unref(numberLayout);
    numberLayout = gtk_widget_create_pango_layout(area, nullptr);
    pango_layout_set_font_description(numberLayout, font);
    PangoFontMetrics* metrics =
        pango_context_get_metrics(gtk_widget_get_pango_context(area), font, nullptr);
    rowAscent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics));
    rowHeight = rowAscent + PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
    lineNumberDigits = 0;
    updateLineNumberWidth();
}

void gtkQvEditorView::updateLineNumberWidth()
{
    // The line-number margin holds at least three digits.
    int digits = 3;
    for (int n = std::max(doc.lines(), 100); n >= 1000; n /= 10)
        ++digits;
    if (digits == lineNumberDigits)
        return;
    lineNumberDigits = digits;
    const std::string sample(static_cast<size_t>(digits), '9');
    margins[0] = textWidth(style_line_number, sample.data(), digits) + 10;
}

void gtkQvEditorView::setStyle(int number, const cStyle& look)
{
    styles[static_cast<size_t>(number & 0xFF)] = look;
    dropLayouts();
    redrawAll();
}

void gtkQvEditorView::setMarginWidth(int margin, int pixels)
{
    if (margin < 0 || margin >= margin_count)
        return;
    margins[static_cast<size_t>(margin)] = std::max(pixels, 0);
    redrawAll();
}

void gtkQvEditorView::defineMarker(int marker, uint32_t colour)
{
    if (marker >= 0 && marker < 32)
        markerColours[static_cast<size_t>(marker)] = colour;
}

int gtkQvEditorView::textLeft() const
{
    return margins[0] + margins[1] + margins[2];
}

void gtkQvEditorView::dropLayouts()
{
    for (auto& [line, entry] : layouts)
        g_object_unref(entry.layout);
    layouts.clear();
}

void gtkQvEditorView::stylesChanged(long long position, long long count)
{
    const int first = doc.lineFromPosition(position);
    const int last = doc.lineFromPosition(position + count);
    if (last - first > 200) {
        dropLayouts();
    } else {
        for (int line = first; line <= last; ++line) {
            auto found = layouts.find(line);
            if (found != layouts.end()) {
                g_object_unref(found->second.layout);
                layouts.erase(found);
            }
        }
    }
    redrawAll();
}

PangoAttrList* gtkQvEditorView::attributesFor(long long start, const std::vector<int>& byteToIndex,
                                              long long count)
{
    PangoAttrList* list = pango_attr_list_new();
    std::vector<char> lineStyles(static_cast<size_t>(count));
    doc.copyStyles(start, count, lineStyles.data());
    const cStyle& base = styles[style_default];
    long long runStart = 0;
    while (runStart < count) {
        const auto number = static_cast<unsigned char>(lineStyles[static_cast<size_t>(runStart)]);
        long long runEnd = runStart + 1;
        while (runEnd < count &&
               static_cast<unsigned char>(lineStyles[static_cast<size_t>(runEnd)]) == number)
            ++runEnd;
        const cStyle& look = styles[number];
        const auto from = static_cast<guint>(byteToIndex[static_cast<size_t>(runStart)]);
        const auto to = static_cast<guint>(byteToIndex[static_cast<size_t>(runEnd)]);
        auto add = [&](PangoAttribute* attribute) {
            attribute->start_index = from;
            attribute->end_index = to;
            pango_attr_list_insert(list, attribute);
        };
        if (look.foreground != base.foreground)
            add(pango_attr_foreground_new(component16(look.foreground, 0),
                                          component16(look.foreground, 8),
                                          component16(look.foreground, 16)));
        if (look.background != base.background)
            add(pango_attr_background_new(component16(look.background, 0),
                                          component16(look.background, 8),
                                          component16(look.background, 16)));
        if (look.bold)
            add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
        if (look.italic)
            add(pango_attr_style_new(PANGO_STYLE_ITALIC));
        runStart = runEnd;
    }
    return list;
}

gtkQvEditorView::cLineLayout& gtkQvEditorView::layoutFor(int line)
{
    auto found = layouts.find(line);
    if (found != layouts.end())
        return found->second;
    // Only the lines on the screen are kept; a long scroll would otherwise keep them all.
    if (layouts.size() > 4 * static_cast<size_t>(linesOnScreen() + 8))
        dropLayouts();
    const long long start = doc.lineStart(line);
    const long long count = doc.lineEnd(line) - start;
    std::string bytes(static_cast<size_t>(count), '\0');
    doc.copyText(start, count, bytes.data());
    cLineLayout entry;
    std::string shown;
    shown.reserve(static_cast<size_t>(count) + 8);
    showBytes(bytes.data(), count, shown, entry.byteToIndex);
    entry.layout = pango_layout_new(gtk_widget_get_pango_context(area));
    pango_layout_set_font_description(entry.layout, font);
    pango_layout_set_text(entry.layout, shown.data(), static_cast<int>(shown.size()));
    PangoAttrList* attributes = attributesFor(start, entry.byteToIndex, count);
    pango_layout_set_attributes(entry.layout, attributes);
    pango_attr_list_unref(attributes);
    return layouts.emplace(line, std::move(entry)).first->second;
}

int gtkQvEditorView::linesOnScreen() const
{
    GtkAllocation allocation;
    gtk_widget_get_allocation(area, &allocation);
    return std::max(allocation.height / std::max(rowHeight, 1), 1);
}

void gtkQvEditorView::updateScrollBar()
{
    // Once per pass of the main loop, before the resize and redraw passes: a run of folds
    // or edits then costs one update of the scroll bar.
    if (scrollBarIdle != 0)
        return;
    scrollBarIdle = g_idle_add_full(
        G_PRIORITY_HIGH_IDLE,
        [](gpointer self) -> gboolean {
            auto* view = static_cast<gtkQvEditorView*>(self);
            view->scrollBarIdle = 0;
            view->configureScrollBar();
            return FALSE;
        },
        this, nullptr);
}

void gtkQvEditorView::configureScrollBar()
{
    settingScrollBar = true;
    const int page = linesOnScreen();
    const int total = visible.displayLines();
    gtk_adjustment_configure(adjustment, topDisplayLine, 0, std::max(total, 1), 1,
                             std::max(page - 1, 1), std::min(page, std::max(total, 1)));
    settingScrollBar = false;
}

void gtkQvEditorView::setFirstVisibleLine(int displayLine)
{
    const int last = std::max(visible.displayLines() - linesOnScreen(), 0);
    const int wanted = std::clamp(displayLine, 0, last);
    if (wanted == topDisplayLine)
        return;
    topDisplayLine = wanted;
    updateScrollBar();
    redrawAll();
}

void gtkQvEditorView::redrawAll()
{
    if (gtk_widget_get_realized(area))
        gtk_widget_queue_draw(area);
}

void gtkQvEditorView::redrawLine(int line)
{
    if (!gtk_widget_get_realized(area) || !visible.isVisible(line))
        return;
    const int row = visible.displayFromDoc(line) - topDisplayLine;
    if (row < 0 || row > linesOnScreen())
        return;
    GtkAllocation allocation;
    gtk_widget_get_allocation(area, &allocation);
    gtk_widget_queue_draw_area(area, 0, row * rowHeight, allocation.width, rowHeight);
}

void gtkQvEditorView::documentChanged(const qv3::cEditorChange& change)
{
    if (change.linesAdded > 0) {
        visible.insertLines(change.line + 1, change.linesAdded);
        contracted.insert(
            contracted.begin() +
                std::min<size_t>(contracted.size(), static_cast<size_t>(change.line + 1)),
            static_cast<size_t>(change.linesAdded), 0);
    } else if (change.linesAdded < 0) {
        visible.removeLines(change.line + 1, -change.linesAdded);
        const auto from = std::min<size_t>(contracted.size(), static_cast<size_t>(change.line + 1));
        const auto to =
            std::min<size_t>(contracted.size(), from + static_cast<size_t>(-change.linesAdded));
        contracted.erase(contracted.begin() + from, contracted.begin() + to);
    }
    if (visible.lines() != doc.lines()) {
        // A whole new text.
        visible.reset(doc.lines());
        contracted.clear();
    }
    contracted.resize(static_cast<size_t>(doc.lines()), 0);
    if (change.linesAdded != 0) {
        dropLayouts();
        updateLineNumberWidth();
        updateScrollBar();
        redrawAll();
    } else {
        auto found = layouts.find(change.line);
        if (found != layouts.end()) {
            g_object_unref(found->second.layout);
            layouts.erase(found);
        }
        redrawLine(change.line);
    }
    if (onChange)
        onChange(change);
}

void gtkQvEditorView::hideLines(int first, int last)
{
    if (visible.setVisible(first, last, false)) {
        topDisplayLine = std::min(topDisplayLine, std::max(visible.displayLines() - 1, 0));
        updateScrollBar();
        redrawAll();
    }
}

void gtkQvEditorView::showLines(int first, int last)
{
    if (visible.setVisible(first, last, true)) {
        updateScrollBar();
        redrawAll();
    }
}

bool gtkQvEditorView::foldExpanded(int line) const
{
    return line < 0 || line >= static_cast<int>(contracted.size()) ||
           contracted[static_cast<size_t>(line)] == 0;
}

void gtkQvEditorView::toggleFold(int line)
{
    if (line < 0 || line >= doc.lines() ||
        (doc.foldLevel(line) & qv3::editorDocument::fold_level_header_flag) == 0)
        return;
    const int last = doc.lastChild(line);
    if (foldExpanded(line)) {
        contracted[static_cast<size_t>(line)] = 1;
        hideLines(line + 1, last);
    } else {
        contracted[static_cast<size_t>(line)] = 0;
        // Folds inside that stay contracted keep their lines hidden.
        for (int child = line + 1; child <= last; ++child) {
            visible.setVisible(child, child, true);
            if (!foldExpanded(child))
                child = doc.lastChild(child);
        }
        updateScrollBar();
        redrawAll();
    }
}

int gtkQvEditorView::xFromPosition(long long position)
{
    position = std::clamp(position, 0LL, doc.length());
    const int line = doc.lineFromPosition(position);
    cLineLayout& entry = layoutFor(line);
    const long long offset = std::min(position - doc.lineStart(line),
                                      static_cast<long long>(entry.byteToIndex.size()) - 1);
    PangoRectangle rectangle;
    pango_layout_index_to_pos(entry.layout, entry.byteToIndex[static_cast<size_t>(offset)],
                              &rectangle);
    return textLeft() + PANGO_PIXELS(rectangle.x);
}

int gtkQvEditorView::yFromPosition(long long position)
{
    const int line = doc.lineFromPosition(position);
    return (visible.displayFromDoc(line) - topDisplayLine) * rowHeight;
}

int gtkQvEditorView::textWidth(int number, const char* bytes, long long count)
{
    std::string shown;
    std::vector<int> byteToIndex;
    showBytes(bytes, count, shown, byteToIndex);
    PangoLayout* layout = gtk_widget_create_pango_layout(area, nullptr);
    const cStyle& look = styles[static_cast<size_t>(number & 0xFF)];
    pango_layout_set_font_description(layout, look.bold ? boldFont : font);
    pango_layout_set_text(layout, shown.data(), static_cast<int>(shown.size()));
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    return width;
}

long long gtkQvEditorView::positionFromPoint(int x, int y)
{
    const int displayLine = topDisplayLine + std::max(y, 0) / rowHeight;
    if (displayLine >= visible.displayLines())
        return doc.length();
    const int line = visible.docFromDisplay(displayLine);
    cLineLayout& entry = layoutFor(line);
    int index = 0;
    int trailing = 0;
    pango_layout_xy_to_index(entry.layout, (x - textLeft()) * PANGO_SCALE, 0, &index, &trailing);
    const auto offset =
        std::lower_bound(entry.byteToIndex.begin(), entry.byteToIndex.end(), index) -
        entry.byteToIndex.begin();
    long long position = doc.lineStart(line) + offset;
    if (trailing > 0)
        position = std::min(position + 1, doc.lineEnd(line));
    return position;
}

void gtkQvEditorView::ensureCaretVisible()
{
    const int displayLine = visible.displayFromDoc(doc.lineFromPosition(editor.currentPosition()));
    const int page = linesOnScreen();
    if (displayLine < topDisplayLine)
        setFirstVisibleLine(displayLine);
    else if (displayLine >= topDisplayLine + page)
        setFirstVisibleLine(displayLine - page + 1);
}

void gtkQvEditorView::moveCaret(long long position)
{
    const int before = doc.lineFromPosition(editor.currentPosition());
    editor.moveSelection(position, position);
    showCaret(before);
}

void gtkQvEditorView::showCaret(int lineBefore)
{
    redrawLine(lineBefore);
    redrawLine(doc.lineFromPosition(editor.currentPosition()));
    ensureCaretVisible();
}

void gtkQvEditorView::edit(unsigned int message, uptr_t wParam, sptr_t lParam)
{
    const int before = doc.lineFromPosition(editor.currentPosition());
    editor.sendMessage(message, wParam, lParam);
    showCaret(before);
}

void gtkQvEditorView::gotoPosition(long long position)
{
    moveCaret(position);
}

bool gtkQvEditorView::keyPress(const GdkEventKey* event)
{
    const bool control = (event->state & GDK_CONTROL_MASK) != 0;
    const bool shift = (event->state & GDK_SHIFT_MASK) != 0;
    const long long caretPosition = editor.currentPosition();
    const int line = doc.lineFromPosition(caretPosition);
    switch (event->keyval) {
    case GDK_End:
    case GDK_KP_End:
        moveCaret(control ? doc.length() : doc.lineEnd(line));
        return true;
    case GDK_Home:
    case GDK_KP_Home:
        moveCaret(control ? 0 : doc.lineStart(line));
        return true;
    case GDK_Left:
        moveCaret(caretPosition - 1);
        return true;
    case GDK_Right:
        moveCaret(caretPosition + 1);
        return true;
    case GDK_Up:
    case GDK_Down:
    case GDK_Page_Up:
    case GDK_Page_Down: {
        const int rows = event->keyval == GDK_Up || event->keyval == GDK_Down
                             ? 1
                             : std::max(linesOnScreen() - 1, 1);
        const int direction = event->keyval == GDK_Up || event->keyval == GDK_Page_Up ? -1 : 1;
        const int target =
            visible.docFromDisplay(std::max(visible.displayFromDoc(line) + direction * rows, 0));
        const long long column = caretPosition - doc.lineStart(line);
        moveCaret(std::min(doc.lineStart(target) + column, doc.lineEnd(target)));
        return true;
    }
    case GDK_Return:
    case GDK_KP_Enter:
        edit(SCI_ADDTEXT, 1, reinterpret_cast<sptr_t>("\n"));
        return true;
    case GDK_BackSpace:
        if (caretPosition > 0) {
            // A whole character, so that no partial UTF-8 sequence stays behind.
            long long from = caretPosition - 1;
            while (from > doc.lineStart(line) && (doc.charAt(from) & 0xC0) == 0x80 &&
                   caretPosition - from < 4)
                --from;
            if ((doc.charAt(from) & 0xC0) != 0xC0 && (doc.charAt(from) & 0x80) != 0)
                from = caretPosition - 1;
            edit(SCI_DELETERANGE, static_cast<uptr_t>(from), caretPosition - from);
        }
        return true;
    case GDK_Delete:
        edit(SCI_DELETERANGE, static_cast<uptr_t>(caretPosition), 1);
        return true;
    default:
        break;
    }
    if (control) {
        if (event->keyval == GDK_z || event->keyval == GDK_Z) {
            edit(shift ? SCI_REDO : SCI_UNDO, 0, 0);
            return true;
        }
        if (event->keyval == GDK_y) {
            edit(SCI_REDO, 0, 0);
            return true;
        }
        return false;
    }
    const gunichar character = gdk_keyval_to_unicode(event->keyval);
    if (character == 0 || g_unichar_iscntrl(character))
        return false;
    char encoded[8];
    const int count = g_unichar_to_utf8(character, encoded);
    edit(SCI_ADDTEXT, static_cast<uptr_t>(count), reinterpret_cast<sptr_t>(encoded));
    return true;
}

void gtkQvEditorView::paintMargins(cairo_t* cr, int line, int y)
{
    int x = 0;
    // Line numbers, right-aligned.
    if (margins[0] > 0) {
        const cStyle& look = styles[style_line_number];
        setColour(cr, look.background);
        cairo_rectangle(cr, x, y, margins[0], rowHeight);
        cairo_fill(cr);
        char number[16];
        const int length = std::snprintf(number, sizeof number, "%d", line + 1);
        pango_layout_set_text(numberLayout, number, length);
        int width = 0;
        int height = 0;
        pango_layout_get_pixel_size(numberLayout, &width, &height);
        setColour(cr, look.foreground);
        cairo_move_to(cr, x + margins[0] - 5 - width, y);
        pango_cairo_show_layout(cr, numberLayout);
        x += margins[0];
    }
    // Markers: a rectangle in the colour of each marker on the line, the highest on top.
    if (margins[1] > 0) {
        setColour(cr, styles[style_default].background);
        cairo_rectangle(cr, x, y, margins[1], rowHeight);
        cairo_fill(cr);
        const uint32_t mask = doc.markers(line);
        for (int marker = 0; marker < 25; ++marker) {
            if ((mask & (1U << marker)) == 0)
                continue;
            setColour(cr, markerColours[static_cast<size_t>(marker)]);
            cairo_rectangle(cr, x + 2, y + 1, margins[1] - 4, rowHeight - 2);
            cairo_fill(cr);
        }
        x += margins[1];
    }
    // Fold symbols: a box with minus or plus on a fold's head, a line down its body and a
    // corner at its end.
    if (margins[2] > 0) {
        const int width = margins[2];
        setColour(cr, 0xF0F0F0);
        cairo_rectangle(cr, x, y, width, rowHeight);
        cairo_fill(cr);
        const int level = doc.foldLevel(line);
        const int number = level & qv3::editorDocument::fold_level_number_mask;
        const bool header = (level & qv3::editorDocument::fold_level_header_flag) != 0;
        const int nextNumber =
            line + 1 < doc.lines()
                ? doc.foldLevel(line + 1) & qv3::editorDocument::fold_level_number_mask
                : qv3::editorDocument::fold_level_base;
        const double middle = x + width / 2 + 0.5;
        const int box = std::min(width, rowHeight) - 6;
        const double top = y + (rowHeight - box) / 2 + 0.5;
        cairo_set_line_width(cr, 1);
        setColour(cr, 0x000000);
        if (number > qv3::editorDocument::fold_level_base) {
            // Inside a fold: the body line, ending in a corner on the fold's last line.
            cairo_move_to(cr, middle, y);
            if (nextNumber < number && !header) {
                cairo_line_to(cr, middle, y + rowHeight / 2 + 0.5);
                cairo_line_to(cr, x + width - 2, y + rowHeight / 2 + 0.5);
            } else {
                cairo_line_to(cr, middle, y + rowHeight);
            }
            cairo_stroke(cr);
        }
        if (header) {
            if (foldExpanded(line)) {
                cairo_move_to(cr, middle, top + box);
                cairo_line_to(cr, middle, y + rowHeight);
                cairo_stroke(cr);
            }
            const double left = middle - box / 2;
            setColour(cr, 0xFFFFFF);
            cairo_rectangle(cr, left, top, box, box);
            cairo_fill_preserve(cr);
            setColour(cr, 0x000000);
            cairo_stroke(cr);
            cairo_move_to(cr, left + 2, top + box / 2);
            cairo_line_to(cr, left + box - 2, top + box / 2);
            if (!foldExpanded(line)) {
                cairo_move_to(cr, middle, top + 2);
                cairo_line_to(cr, middle, top + box - 2);
            }
            cairo_stroke(cr);
        }
    }
}

void gtkQvEditorView::paint(cairo_t* cr, const GdkRectangle& clip)
{
    GtkAllocation allocation;
    gtk_widget_get_allocation(area, &allocation);
    const int left = textLeft();
    const int firstRow = clip.y / rowHeight;
    const int lastRow = (clip.y + clip.height - 1) / rowHeight;
    const long long caretPosition = editor.currentPosition();
    const int caretLine = doc.lineFromPosition(caretPosition);
    for (int row = firstRow; row <= lastRow; ++row) {
        const int y = row * rowHeight;
        const int displayLine = topDisplayLine + row;
        setColour(cr, styles[style_default].background);
        cairo_rectangle(cr, left, y, allocation.width - left, rowHeight);
        cairo_fill(cr);
        if (displayLine >= visible.displayLines()) {
            setColour(cr, styles[style_line_number].background);
            cairo_rectangle(cr, 0, y, left, rowHeight);
            cairo_fill(cr);
            continue;
        }
        const int line = visible.docFromDisplay(displayLine);
        if (clip.x < left)
            paintMargins(cr, line, y);
        cLineLayout& entry = layoutFor(line);
        setColour(cr, styles[style_default].foreground);
        cairo_move_to(cr, left, y);
        pango_cairo_show_layout(cr, entry.layout);
        if (line == caretLine) {
            const int x = xFromPosition(caretPosition);
            setColour(cr, 0x000000);
            cairo_rectangle(cr, x, y, 1, rowHeight);
            cairo_fill(cr);
        }
        if (!foldExpanded(line)) {
            // A contracted fold: a line under its head.
            setColour(cr, 0x000000);
            cairo_rectangle(cr, left, y + rowHeight - 1, allocation.width - left, 1);
            cairo_fill(cr);
        }
    }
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

gboolean gtkQvEditorView::on_keyPress(GtkWidget*, GdkEventKey* event, gpointer self)
{
    return static_cast<gtkQvEditorView*>(self)->keyPress(event) ? TRUE : FALSE;
}

gboolean gtkQvEditorView::on_buttonPress(GtkWidget* widget, GdkEventButton* event, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    gtk_widget_grab_focus(widget);
    if (event->type != GDK_BUTTON_PRESS || event->button != 1)
        return FALSE;
    const int x = static_cast<int>(event->x);
    const int y = static_cast<int>(event->y);
    const long long position = view->positionFromPoint(x, y);
    const int foldLeft = view->margins[0] + view->margins[1];
    if (x >= foldLeft && x < foldLeft + view->margins[2])
        view->toggleFold(view->doc.lineFromPosition(position));
    else if (x >= view->textLeft())
        view->moveCaret(position);
    return TRUE;
}

gboolean gtkQvEditorView::on_scroll(GtkWidget*, GdkEventScroll* event, gpointer self)
{
    auto* view = static_cast<gtkQvEditorView*>(self);
    const int step = event->direction == GDK_SCROLL_UP     ? -3
                     : event->direction == GDK_SCROLL_DOWN ? 3
                                                           : 0;
    view->setFirstVisibleLine(view->topDisplayLine + step);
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
