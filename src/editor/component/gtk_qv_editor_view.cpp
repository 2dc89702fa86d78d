// gtkQvEditorView: only the visible lines are laid out (pango) and drawn (cairo).
#include "editor/component/gtk_qv_editor_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "editor/component/editor_caret_policy.h"

void gtkQvEditorView::setColour(cairo_t* cr, uint32_t colour)
{
    cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                         ((colour >> 16) & 0xFF) / 255.0);
}

namespace
{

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

// x in pixels of a byte offset of a laid-out line.
int layoutX(PangoLayout* layout, const std::vector<int>& byteToIndex, long long offset)
{
    offset = std::clamp(offset, 0LL, static_cast<long long>(byteToIndex.size()) - 1);
    PangoRectangle rectangle;
    pango_layout_index_to_pos(layout, byteToIndex[static_cast<size_t>(offset)], &rectangle);
    return PANGO_PIXELS(rectangle.x);
}

bool sameFont(const gtkQvEditorView::cStyle& a, const gtkQvEditorView::cStyle& b)
{
    return a.font == b.font && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}

}  // namespace

gtkQvEditorView::gtkQvEditorView(GtkWidget* container)
{
    styles.fill(cStyle{});
    styles[style_line_number].foreground = 0x404040;
    styles[style_line_number].background = 0xE8E8E8;
    // Margin 0 takes line numbers, margin 1 the markers that are no fold symbols.
    margins[0].type = SC_MARGIN_NUMBER;
    margins[1].width = 16;
    margins[1].mask = ~static_cast<uint32_t>(SC_MASK_FOLDERS);
    // The fold symbols: boxes with minus and plus, lines and corners, white on black.
    const std::pair<int, int> foldSymbols[] = {
        {SC_MARKNUM_FOLDEROPEN, SC_MARK_BOXMINUS},
        {SC_MARKNUM_FOLDER, SC_MARK_BOXPLUS},
        {SC_MARKNUM_FOLDERSUB, SC_MARK_VLINE},
        {SC_MARKNUM_FOLDERTAIL, SC_MARK_LCORNER},
        {SC_MARKNUM_FOLDEREND, SC_MARK_BOXPLUSCONNECTED},
        {SC_MARKNUM_FOLDEROPENMID, SC_MARK_BOXMINUSCONNECTED},
        {SC_MARKNUM_FOLDERMIDTAIL, SC_MARK_TCORNER},
    };
    for (const auto& [number, symbol] : foldSymbols)
        markers[static_cast<size_t>(number)] = cMarker{symbol, 0xFFFFFF, 0x000000};
    indicators[0] = cIndicator{INDIC_SQUIGGLE, 0x007F00};
    indicators[1] = cIndicator{INDIC_TT, 0xFF0000};
    indicators[2] = cIndicator{INDIC_PLAIN, 0x0000FF};

    embedded = container != nullptr;
    outer = embedded ? container : gtk_table_new(2, 2, FALSE);
    if (!embedded)
        g_object_ref_sink(outer);
    area = gtk_drawing_area_new();
    gtk_widget_set_can_focus(area, TRUE);
    gtk_widget_add_events(area, GDK_EXPOSURE_MASK | GDK_BUTTON_PRESS_MASK |
                                    GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK |
                                    GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_SCROLL_MASK |
                                    GDK_FOCUS_CHANGE_MASK | GDK_ENTER_NOTIFY_MASK |
                                    GDK_LEAVE_NOTIFY_MASK);
    adjustment = GTK_ADJUSTMENT(gtk_adjustment_new(0, 0, 1, 1, 10, 1));
    horizontal = GTK_ADJUSTMENT(gtk_adjustment_new(0, 0, 1, 10, 100, 1));
    scrollBar = gtk_vscrollbar_new(adjustment);
    horizontalBar = gtk_hscrollbar_new(horizontal);
    // Held until the destructor: a container destroyed first must not free them under
    // the signal handlers' feet.
    g_object_ref_sink(area);
    g_object_ref_sink(adjustment);
    g_object_ref_sink(horizontal);
    const auto fill = static_cast<GtkAttachOptions>(GTK_EXPAND | GTK_FILL);
    gtk_table_attach(GTK_TABLE(outer), area, 0, 1, 0, 1, fill, fill, 0, 0);
    gtk_table_attach(GTK_TABLE(outer), scrollBar, 1, 2, 0, 1, GTK_FILL, fill, 0, 0);
    gtk_table_attach(GTK_TABLE(outer), horizontalBar, 0, 1, 1, 2, fill, GTK_FILL, 0, 0);

    inputMethod = gtk_im_multicontext_new();
    g_signal_connect(inputMethod, "commit", G_CALLBACK(on_commit), this);
    g_signal_connect(area, "expose-event", G_CALLBACK(on_expose), this);
    // Keys and presses go to the outer widget first: handlers its owner connects there run
    // before the view acts and may stop it.
    g_signal_connect_after(outer, "key-press-event", G_CALLBACK(on_keyPress), this);
    g_signal_connect_after(outer, "key-release-event", G_CALLBACK(on_keyRelease), this);
    g_signal_connect_after(outer, "button-press-event", G_CALLBACK(on_buttonPress), this);
    g_signal_connect(area, "button-release-event", G_CALLBACK(on_buttonRelease), this);
    g_signal_connect(area, "motion-notify-event", G_CALLBACK(on_motion), this);
    g_signal_connect(area, "scroll-event", G_CALLBACK(on_scroll), this);
    // Crossings do not travel up the widget tree: handed to the outer widget's handlers.
    g_signal_connect(area, "enter-notify-event", G_CALLBACK(on_crossing), this);
    g_signal_connect(area, "leave-notify-event", G_CALLBACK(on_crossing), this);
    g_signal_connect(area, "focus-in-event", G_CALLBACK(on_focusIn), this);
    g_signal_connect(area, "focus-out-event", G_CALLBACK(on_focusOut), this);
    g_signal_connect(area, "realize", G_CALLBACK(on_realize), this);
    g_signal_connect(area, "unrealize", G_CALLBACK(on_unrealize), this);
    g_signal_connect(area, "size-allocate", G_CALLBACK(on_sizeAllocate), this);
    g_signal_connect(adjustment, "value-changed", G_CALLBACK(on_valueChanged), this);
    g_signal_connect(horizontal, "value-changed", G_CALLBACK(on_horizontalChanged), this);
    // Drops: file lists and text.
    static const GtkTargetEntry dropTargets[] = {
        {const_cast<gchar*>("text/uri-list"), 0, 0},
        {const_cast<gchar*>("UTF8_STRING"), 0, 1},
        {const_cast<gchar*>("text/plain;charset=utf-8"), 0, 1},
        {const_cast<gchar*>("text/plain"), 0, 1},
        {const_cast<gchar*>("STRING"), 0, 1},
    };
    gtk_drag_dest_set(area, static_cast<GtkDestDefaults>(0), dropTargets, G_N_ELEMENTS(dropTargets),
                      static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE));
    g_signal_connect(area, "drag-motion", G_CALLBACK(on_dragMotion), this);
    g_signal_connect(area, "drag-leave", G_CALLBACK(on_dragLeave), this);
    g_signal_connect(area, "drag-drop", G_CALLBACK(on_dragDrop), this);
    g_signal_connect(area, "drag-data-received", G_CALLBACK(on_dragDataReceived), this);
    gtk_widget_show(area);
    gtk_widget_show(scrollBar);
    gtk_widget_show(horizontalBar);
    if (!embedded)
        gtk_widget_show(outer);

    setFont("Monospace", 10);
    editor.setChangeObserver([this](const qv3::cEditorChange& change) { documentChanged(change); });
    // The first style change after a paint asks for the next; the lines follow then.
    editor.setStylingObserver([this](long long, long long) {
        if (!painting)
            redrawAll();
    });
    qv3::cEditorDisplayHooks hooks;
    hooks.linesChanged = [this](int first, int last) { linesChanged(first, last); };
    hooks.foldsChanged = [this] { foldsChanged(); };
    hooks.popupsChanged = [this] { popupsChanged(); };
    hooks.restyleNeeded = [this] {
        if (!painting)
            redrawAll();
    };
    editor.setDisplayHooks(std::move(hooks));
}

gtkQvEditorView::~gtkQvEditorView()
{
    editor.setChangeObserver(nullptr);
    editor.setStylingObserver(nullptr);
    editor.setDisplayHooks({});
    editor.setNotificationSink(nullptr);
    closePopups();
    for (cPendingPaste* request : pendingPastes)
        request->view = nullptr;
    if (ownsPrimary)
        gtk_clipboard_clear(gtk_clipboard_get(GDK_SELECTION_PRIMARY));
    if (scrollBarIdle != 0)
        g_source_remove(scrollBarIdle);
    dropLayouts();
    g_signal_handlers_disconnect_by_data(area, this);
    g_signal_handlers_disconnect_by_data(outer, this);
    g_signal_handlers_disconnect_by_data(adjustment, this);
    g_signal_handlers_disconnect_by_data(horizontal, this);
    g_signal_handlers_disconnect_by_data(inputMethod, this);
    gtk_im_context_set_client_window(inputMethod, nullptr);
    g_object_unref(inputMethod);
    if (numberLayout != nullptr)
        g_object_unref(numberLayout);
    for (PangoFontDescription*& font : fonts) {
        if (font != nullptr)
            pango_font_description_free(font);
        font = nullptr;
    }
    if (embedded) {
        gtk_widget_destroy(horizontalBar);
        gtk_widget_destroy(scrollBar);
        gtk_widget_destroy(area);
    } else {
        gtk_widget_destroy(outer);
        g_object_unref(outer);
    }
    g_object_unref(area);
    g_object_unref(adjustment);
    g_object_unref(horizontal);
}

// Looks -------------------------------------------------------------------------------

PangoFontDescription* gtkQvEditorView::fontFor(int number)
{
    PangoFontDescription*& font = fonts[static_cast<size_t>(number & 0xFF)];
    if (font == nullptr) {
        const cStyle& look = styles[static_cast<size_t>(number & 0xFF)];
        font = pango_font_description_new();
        pango_font_description_set_family(font, look.font.c_str());
        pango_font_description_set_size(font, std::max(look.size + zoom, 2) * PANGO_SCALE);
        if (look.bold)
            pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
        if (look.italic)
            pango_font_description_set_style(font, PANGO_STYLE_ITALIC);
    }
    return font;
}

void gtkQvEditorView::invalidateLooks()
{
    for (PangoFontDescription*& font : fonts) {
        if (font != nullptr)
            pango_font_description_free(font);
        font = nullptr;
    }
    metricsStale = true;
    dropLayouts();
    redrawAll();
}

void gtkQvEditorView::refreshMetrics()
{
    if (!metricsStale)
        return;
    metricsStale = false;
    // Every line is as high as the highest style needs (the fonts of all styles).
    PangoContext* context = gtk_widget_get_pango_context(area);
    std::map<std::string, std::pair<int, int>> measured;
    int ascent = 1;
    int descent = 0;
    for (int number = 0; number < 256; ++number) {
        const cStyle& look = styles[static_cast<size_t>(number)];
        const std::string key = look.font + "/" + std::to_string(look.size) +
                                (look.bold ? "b" : "") + (look.italic ? "i" : "");
        auto found = measured.find(key);
        if (found == measured.end()) {
            PangoFontMetrics* metrics =
                pango_context_get_metrics(context, fontFor(number), nullptr);
            found =
                measured
                    .emplace(key, std::make_pair(
                                      PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics)),
                                      PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(metrics))))
                    .first;
            pango_font_metrics_unref(metrics);
        }
        ascent = std::max(ascent, found->second.first);
        descent = std::max(descent, found->second.second);
    }
    rowAscent = ascent;
    rowHeight = ascent + descent;
    PangoLayout* space = gtk_widget_create_pango_layout(area, " ");
    pango_layout_set_font_description(space, fontFor(style_default));
    int height = 0;
    pango_layout_get_pixel_size(space, &spacePixels, &height);
    g_object_unref(space);
    spacePixels = std::max(spacePixels, 1);
    if (numberLayout != nullptr)
        g_object_unref(numberLayout);
    numberLayout = gtk_widget_create_pango_layout(area, nullptr);
    pango_layout_set_font_description(numberLayout, fontFor(style_line_number));
    updateScrollBar();
}

void gtkQvEditorView::setTabs(PangoLayout* layout)
{
    PangoTabArray* tabs = pango_tab_array_new(1, TRUE);
    pango_tab_array_set_tab(tabs, 0, PANGO_TAB_LEFT, editor.tabWidth() * spacePixels);
    pango_layout_set_tabs(layout, tabs);
    pango_tab_array_free(tabs);
}

void gtkQvEditorView::setFont(const std::string& family, int points)
{
    styleLook(style_default, [&](cStyle& look) {
        look.font = family;
        look.size = points;
    });
}

int gtkQvEditorView::lineHeight()
{
    refreshMetrics();
    return rowHeight;
}

void gtkQvEditorView::styleLook(int number, const std::function<void(cStyle&)>& change)
{
    cStyle& look = styles[static_cast<size_t>(number & 0xFF)];
    change(look);
    PangoFontDescription*& font = fonts[static_cast<size_t>(number & 0xFF)];
    if (font != nullptr)
        pango_font_description_free(font);
    font = nullptr;
    metricsStale = true;
    dropLayouts();
    redrawAll();
}

void gtkQvEditorView::setStyle(int number, const cStyle& look)
{
    styleLook(number, [&](cStyle& current) { current = look; });
}

int gtkQvEditorView::textLeft() const
{
    int left = 0;
    for (const cMargin& each : margins)
        left += each.width;
    return left;
}

int gtkQvEditorView::textAreaWidth() const
{
    GtkAllocation allocation;
    gtk_widget_get_allocation(area, &allocation);
    return std::max(allocation.width - textLeft(), 1);
}

// Layouts ------------------------------------------------------------------------------

void gtkQvEditorView::dropLayouts()
{
    for (auto& [line, entry] : layouts)
        g_object_unref(entry.layout);
    layouts.clear();
}

void gtkQvEditorView::dropLayout(int line)
{
    auto found = layouts.find(line);
    if (found != layouts.end()) {
        g_object_unref(found->second.layout);
        layouts.erase(found);
    }
}

void gtkQvEditorView::takeRestyled()
{
    long long from = 0;
    long long to = 0;
    if (editor.takeStyledRange(from, to)) {
        restyledFrom = restyledFrom < 0 ? from : std::min(restyledFrom, from);
        restyledTo = restyledTo < 0 ? to : std::max(restyledTo, to);
    }
}

void gtkQvEditorView::applyRestyled()
{
    takeRestyled();
    if (restyledFrom < 0)
        return;
    const int first = doc.lineFromPosition(restyledFrom);
    const int last = doc.lineFromPosition(restyledTo);
    restyledFrom = -1;
    restyledTo = -1;
    if (last - first > 200) {
        dropLayouts();
        return;
    }
    for (int line = first; line <= last; ++line)
        dropLayout(line);
}

void gtkQvEditorView::shownStyles(long long start, long long count, std::vector<char>& out) const
{
    out.resize(static_cast<size_t>(count));
    doc.copyStyles(start, count, out.data());
    for (const long long brace : braces) {
        if (brace >= start && brace < start + count)
            out[static_cast<size_t>(brace - start)] = static_cast<char>(braceStyle);
    }
}

PangoAttrList* gtkQvEditorView::attributesFor(const std::vector<char>& lineStyles,
                                              const std::vector<int>& byteToIndex)
{
    PangoAttrList* list = pango_attr_list_new();
    const auto count = static_cast<long long>(lineStyles.size());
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
        if (!sameFont(look, base))
            add(pango_attr_font_desc_new(fontFor(number)));
        if (look.underline)
            add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        runStart = runEnd;
    }
    return list;
}

void gtkQvEditorView::measureRuns(cLineLayout& entry, const std::vector<char>& lineStyles)
{
    // The pixel span of every style run, for backgrounds drawn in whole rows.
    entry.runs.clear();
    const auto count = static_cast<long long>(lineStyles.size());
    long long runStart = 0;
    while (runStart < count) {
        const auto number = static_cast<unsigned char>(lineStyles[static_cast<size_t>(runStart)]);
        long long runEnd = runStart + 1;
        while (runEnd < count &&
               static_cast<unsigned char>(lineStyles[static_cast<size_t>(runEnd)]) == number)
            ++runEnd;
        if (styles[number].background != styles[style_default].background)
            entry.runs.push_back(cStyleRun{layoutX(entry.layout, entry.byteToIndex, runStart),
                                           layoutX(entry.layout, entry.byteToIndex, runEnd),
                                           number});
        runStart = runEnd;
    }
}

gtkQvEditorView::cLineLayout& gtkQvEditorView::layoutFor(int line)
{
    refreshMetrics();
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
    pango_layout_set_font_description(entry.layout, fontFor(style_default));
    setTabs(entry.layout);
    pango_layout_set_text(entry.layout, shown.data(), static_cast<int>(shown.size()));
    std::vector<char> lineStyles;
    shownStyles(start, count, lineStyles);
    PangoAttrList* attributes = attributesFor(lineStyles, entry.byteToIndex);
    pango_layout_set_attributes(entry.layout, attributes);
    pango_attr_list_unref(attributes);
    measureRuns(entry, lineStyles);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(entry.layout, nullptr, &logical);
    entry.width = logical.width;
    entry.baseline = PANGO_PIXELS(pango_layout_get_baseline(entry.layout));
    return layouts.emplace(line, std::move(entry)).first->second;
}

void gtkQvEditorView::trackWidth(int pixels)
{
    if (scrollWidthTracking && pixels > scrollWidth) {
        scrollWidth = pixels;
        updateScrollBar();
    }
}

// Scrolling ----------------------------------------------------------------------------

int gtkQvEditorView::linesOnScreen() const
{
    GtkAllocation allocation;
    gtk_widget_get_allocation(area, &allocation);
    return std::max(allocation.height / std::max(rowHeight, 1), 1);
}

void gtkQvEditorView::updateScrollBar()
{
    // Once per pass of the main loop, before the resize and redraw passes: a run of folds
    // or edits then costs one update of the scroll bars.
    if (scrollBarIdle != 0)
        return;
    scrollBarIdle = g_idle_add_full(
        G_PRIORITY_HIGH_IDLE,
        [](gpointer self) -> gboolean {
            auto* view = static_cast<gtkQvEditorView*>(self);
            view->scrollBarIdle = 0;
            view->configureScrollBars();
            return FALSE;
        },
        this, nullptr);
}

void gtkQvEditorView::configureScrollBars()
{
    settingScrollBar = true;
    const int page = linesOnScreen();
    const int total = visible.displayLines();
    gtk_adjustment_configure(adjustment, topDisplayLine, 0, std::max(total, 1), 1,
                             std::max(page - 1, 1), std::min(page, std::max(total, 1)));
    const int width = textAreaWidth();
    const int upper = std::max({scrollWidth, width, horizontalOffset + width});
    gtk_adjustment_configure(horizontal, horizontalOffset, 0, upper, std::max(spacePixels, 1) * 4,
                             std::max(width - 20, 1), width);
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

void gtkQvEditorView::setXOffset(int pixels)
{
    pixels = std::max(pixels, 0);
    if (pixels == horizontalOffset)
        return;
    horizontalOffset = pixels;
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

void gtkQvEditorView::redrawRange(long long from, long long to)
{
    if (!gtk_widget_get_realized(area))
        return;
    const int first = visible.displayFromDoc(doc.lineFromPosition(std::min(from, to)));
    const int last = visible.displayFromDoc(doc.lineFromPosition(std::max(from, to)));
    const int firstRow = std::max(first - topDisplayLine, 0);
    const int lastRow = std::min(last - topDisplayLine, linesOnScreen());
    if (lastRow < firstRow)
        return;
    GtkAllocation allocation;
    gtk_widget_get_allocation(area, &allocation);
    gtk_widget_queue_draw_area(area, 0, firstRow * rowHeight, allocation.width,
                               (lastRow - firstRow + 1) * rowHeight);
}

void gtkQvEditorView::selectionMoved(long long caretBefore, long long anchorBefore)
{
    const long long caretNow = editor.currentPosition();
    const long long anchorNow = editor.anchorPosition();
    if (caretNow == caretBefore && anchorNow == anchorBefore)
        return;
    // The old and the new selection (each at least the caret's line).
    redrawRange(std::min(caretBefore, anchorBefore), std::max(caretBefore, anchorBefore));
    redrawRange(std::min(caretNow, anchorNow), std::max(caretNow, anchorNow));
    if (caretNow != anchorNow)
        claimPrimary();
}

void gtkQvEditorView::ensureCaretVisible(bool useMargin)
{
    refreshMetrics();
    const long long position = editor.currentPosition();
    const int displayLine = visible.displayFromDoc(doc.lineFromPosition(position));
    const long long top = qv3::editorCaretPolicy::scrollToShow(
        displayLine, topDisplayLine, linesOnScreen(), caretPolicyY, caretSlopY, useMargin);
    setFirstVisibleLine(static_cast<int>(std::clamp<long long>(top, 0, visible.displayLines())));
    const int x = xFromPosition(position) - textLeft() + horizontalOffset;
    const long long offset = qv3::editorCaretPolicy::scrollToShow(
        x, horizontalOffset, textAreaWidth() - caretWidth, caretPolicyX, caretSlopX, useMargin);
    setXOffset(static_cast<int>(std::max<long long>(offset, 0)));
}

void gtkQvEditorView::ensureLineVisible(int line, bool enforcePolicy)
{
    // The component opened the folds around the line; the view scrolls to it.
    if (line < 0 || line >= doc.lines() || !enforcePolicy)
        return;
    const long long top = qv3::editorCaretPolicy::scrollToShowLine(
        visible.displayFromDoc(line), topDisplayLine, linesOnScreen(), visiblePolicy, visibleSlop);
    setFirstVisibleLine(static_cast<int>(std::clamp<long long>(top, 0, visible.displayLines())));
}

void gtkQvEditorView::setZoom(int points)
{
    points = std::clamp(points, -10, 20);
    if (points == zoom)
        return;
    zoom = points;
    invalidateLooks();
    notifyZoom();
}

void gtkQvEditorView::notifyZoom()
{
    SCNotification notification{};
    notification.nmhdr.code = SCN_ZOOM;
    editor.notifyParent(notification);
}

void gtkQvEditorView::documentChanged(const qv3::cEditorChange& change)
{
    // The component's folds followed the change already.
    if (change.linesAdded != 0) {
        dropLayouts();
        topDisplayLine = std::min(topDisplayLine, std::max(visible.displayLines() - 1, 0));
        updateScrollBar();
        redrawAll();
    } else {
        dropLayout(change.line);
        redrawLine(change.line);
    }
    if (onChange)
        onChange(change);
}

// Measuring ----------------------------------------------------------------------------

int gtkQvEditorView::xFromPosition(long long position)
{
    position = std::clamp(position, 0LL, doc.length());
    const int line = doc.lineFromPosition(position);
    cLineLayout& entry = layoutFor(line);
    return textLeft() - horizontalOffset +
           layoutX(entry.layout, entry.byteToIndex, position - doc.lineStart(line));
}

int gtkQvEditorView::yFromPosition(long long position)
{
    refreshMetrics();
    const int line = doc.lineFromPosition(position);
    return (visible.displayFromDoc(line) - topDisplayLine) * rowHeight;
}

int gtkQvEditorView::textWidth(int number, const char* bytes, long long count)
{
    std::string shown;
    std::vector<int> byteToIndex;
    showBytes(bytes, count, shown, byteToIndex);
    PangoLayout* layout = gtk_widget_create_pango_layout(area, nullptr);
    pango_layout_set_font_description(layout, fontFor(number));
    pango_layout_set_text(layout, shown.data(), static_cast<int>(shown.size()));
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    return width;
}

long long gtkQvEditorView::positionInLine(int line, int layoutPixel)
{
    cLineLayout& entry = layoutFor(line);
    int index = 0;
    int trailing = 0;
    pango_layout_xy_to_index(entry.layout, layoutPixel * PANGO_SCALE, 0, &index, &trailing);
    const long long start = doc.lineStart(line);
    const long long end = doc.lineEnd(line);
    const auto offset =
        std::lower_bound(entry.byteToIndex.begin(), entry.byteToIndex.end(), index) -
        entry.byteToIndex.begin();
    long long position = start + offset;
    if (trailing > 0) {
        // On past the character: its whole length in bytes.
        long long next = position + 1;
        while (next < end && entry.byteToIndex[static_cast<size_t>(next - start)] == index)
            ++next;
        position = next;
    }
    return std::min(position, end);
}

long long gtkQvEditorView::positionFromPoint(int x, int y, bool close)
{
    refreshMetrics();
    if (close && (x < textLeft() || y < 0))
        return -1;
    const int displayLine = topDisplayLine + std::max(y, 0) / rowHeight;
    if (displayLine >= visible.displayLines())
        return close ? -1 : doc.length();
    const int line = visible.docFromDisplay(displayLine);
    const int layoutPixel = x - textLeft() + horizontalOffset;
    if (close && layoutPixel > layoutFor(line).width)
        return -1;
    return positionInLine(line, layoutPixel);
}

// Painting -----------------------------------------------------------------------------

void gtkQvEditorView::paintMarks(cairo_t* cr, int line, const cLineLayout& entry, double originX,
                                 int y)
{
    const long long start = doc.lineStart(line);
    const long long end = doc.lineEnd(line);
    const double middle = y + rowHeight / 2.0;
    if (viewWhitespace != SCWS_INVISIBLE) {
        // Blanks: a dot in a space's middle, an arrow across a tab.
        bool indent = true;
        for (long long position = start; position < end; ++position) {
            const unsigned char byte = doc.charAt(position);
            const bool blank = byte == ' ' || byte == '\t';
            if (!blank) {
                indent = false;
                continue;
            }
            if ((viewWhitespace == SCWS_VISIBLEAFTERINDENT && indent) ||
                (viewWhitespace == SCWS_VISIBLEONLYININDENT && !indent))
                continue;
            const double x0 = originX + layoutX(entry.layout, entry.byteToIndex, position - start);
            const double x1 =
                originX + layoutX(entry.layout, entry.byteToIndex, position - start + 1);
            if (whitespaceBackUsed) {
                setColour(cr, whitespaceBack);
                cairo_rectangle(cr, x0, y, x1 - x0, rowHeight);
                cairo_fill(cr);
            }
            setColour(cr, whitespaceForeUsed ? whitespaceFore
                                             : styles[doc.styleAt(position)].foreground);
            if (byte == ' ') {
                const double centre = std::floor((x0 + x1) / 2);
                cairo_rectangle(cr, centre - 1, std::floor(middle) - 1, 2, 2);
                cairo_fill(cr);
            } else {
                cairo_set_line_width(cr, 1);
                const double arrowY = std::floor(middle) + 0.5;
                cairo_move_to(cr, x0 + 1, arrowY);
                cairo_line_to(cr, x1 - 2, arrowY);
                cairo_move_to(cr, x1 - 5, arrowY - 3);
                cairo_line_to(cr, x1 - 2, arrowY);
                cairo_line_to(cr, x1 - 5, arrowY + 3);
                cairo_stroke(cr);
            }
        }
    }
    const long long next = doc.lineStart(line + 1);
    if (viewLineEnds && next > end) {
        // The line end's name in a box of the text colour.
        std::string name;
        for (long long position = end; position < next; ++position)
            name += doc.charAt(position) == '\r' ? "CR" : "LF";
        PangoLayout* label = gtk_widget_create_pango_layout(area, name.c_str());
        PangoFontDescription* small = pango_font_description_copy(fontFor(style_default));
        pango_font_description_set_size(small, pango_font_description_get_size(small) * 3 / 4);
        pango_layout_set_font_description(label, small);
        int width = 0;
        int height = 0;
        pango_layout_get_pixel_size(label, &width, &height);
        const double x = originX + entry.width + 1;
        const uint32_t colour = styles[doc.styleAt(end)].foreground;
        setColour(cr, colour);
        cairo_rectangle(cr, x, y + 1, width + 4, rowHeight - 2);
        cairo_fill(cr);
        setColour(cr, styles[doc.styleAt(end)].background);
        cairo_move_to(cr, x + 2, y + (rowHeight - height) / 2);
        pango_cairo_show_layout(cr, label);
        pango_font_description_free(small);
        g_object_unref(label);
    }
}

void gtkQvEditorView::paintLine(cairo_t* cr, int line, int y, int width)
{
    const int left = textLeft();
    cLineLayout& entry = layoutFor(line);
    const long long start = doc.lineStart(line);
    const long long end = doc.lineEnd(line);
    const long long next = doc.lineStart(line + 1);
    const double originX = left - horizontalOffset;
    const uint32_t ground = styles[style_default].background;
    // With tracking, the scroll width grows to the widest line drawn.
    trackWidth(entry.width + spacePixels);
    cairo_save(cr);
    cairo_rectangle(cr, left, y, width - left, rowHeight);
    cairo_clip(cr);
    // Backgrounds of the style runs, each a whole row high.
    for (const cStyleRun& run : entry.runs) {
        setColour(cr, styles[run.style].background);
        cairo_rectangle(cr, originX + run.from, y, run.to - run.from, rowHeight);
        cairo_fill(cr);
    }
    // A line whose last style is filled to the end of the line: to the window's edge.
    if (next > start) {
        const cStyle& last = styles[doc.styleAt(next - 1)];
        if (last.eolFilled && last.background != ground) {
            setColour(cr, last.background);
            cairo_rectangle(cr, originX + entry.width, y, width, rowHeight);
            cairo_fill(cr);
        }
    }
    // The selection: its part of the line, and a space's width where it takes the line end.
    const long long selectionStart = std::min(editor.currentPosition(), editor.anchorPosition());
    const long long selectionEnd = std::max(editor.currentPosition(), editor.anchorPosition());
    double selectionLeft = 0;
    double selectionRight = 0;
    if (selectionStart < selectionEnd && selectionStart <= end && selectionEnd > start &&
        (selectionStart < end || selectionEnd > end)) {
        selectionLeft = originX + layoutX(entry.layout, entry.byteToIndex,
                                          std::max(selectionStart, start) - start);
        selectionRight =
            originX + layoutX(entry.layout, entry.byteToIndex, std::min(selectionEnd, end) - start);
        if (selectionEnd > end && next > end)
            selectionRight += spacePixels;
        if (selectionBackUsed) {
            setColour(cr, selectionBack);
            cairo_rectangle(cr, selectionLeft, y, selectionRight - selectionLeft, rowHeight);
            cairo_fill(cr);
        }
    }
    const double textY = y + rowAscent - entry.baseline;
    if (selectionForeUsed && selectionRight > selectionLeft) {
        // The text outside the selection in its colours, inside in the selection's.
        cairo_save(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, left, y, width - left, rowHeight);
        cairo_rectangle(cr, selectionLeft, y, selectionRight - selectionLeft, rowHeight);
        cairo_clip(cr);
        setColour(cr, styles[style_default].foreground);
        cairo_move_to(cr, originX, textY);
        pango_cairo_show_layout(cr, entry.layout);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_rectangle(cr, selectionLeft, y, selectionRight - selectionLeft, rowHeight);
        cairo_clip(cr);
        setColour(cr, selectionFore);
        cairo_move_to(cr, originX, textY);
        pango_cairo_layout_path(cr, entry.layout);
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        setColour(cr, styles[style_default].foreground);
        cairo_move_to(cr, originX, textY);
        pango_cairo_show_layout(cr, entry.layout);
    }
    if (viewWhitespace != SCWS_INVISIBLE || viewLineEnds)
        paintMarks(cr, line, entry, originX, y);
    // The caret, and where a drag would drop.
    const long long caretPosition = editor.currentPosition();
    if (caretPosition >= start && caretPosition <= end) {
        setColour(cr, caretFore);
        cairo_rectangle(cr,
                        originX + layoutX(entry.layout, entry.byteToIndex, caretPosition - start),
                        y, caretWidth, rowHeight);
        cairo_fill(cr);
    }
    if (dropPosition >= start && dropPosition <= end) {
        setColour(cr, caretFore);
        cairo_rectangle(cr,
                        originX + layoutX(entry.layout, entry.byteToIndex, dropPosition - start), y,
                        1, rowHeight);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void gtkQvEditorView::paint(cairo_t* cr, const GdkRectangle& clip)
{
    refreshMetrics();
    GtkAllocation allocation;
    gtk_widget_get_allocation(area, &allocation);
    const int left = textLeft();
    // Styles up to the last line on the screen before any of it is painted.
    const int lastShown =
        std::min(topDisplayLine + linesOnScreen(), std::max(visible.displayLines() - 1, 0));
    painting = true;
    editor.ensureStyledTo(doc.lineStart(visible.docFromDisplay(lastShown) + 1));
    painting = false;
    takeRestyled();
    const long long restyledStart = restyledFrom;
    const long long restyledEnd = restyledTo;
    applyRestyled();
    const int firstRow = clip.y / rowHeight;
    const int lastRow = (clip.y + clip.height - 1) / rowHeight;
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
        paintLine(cr, line, y, allocation.width);
        if (foldFlags != 0)
            paintFoldLines(cr, line, y, allocation.width);
    }
    // Lines on the screen that the styling request changed outside this picture are
    // painted next.
    if (restyledStart >= 0 && visible.displayLines() > 0) {
        const auto startOfRow = [&](int row) {
            const int displayLine = std::min(topDisplayLine + row, visible.displayLines() - 1);
            return doc.lineStart(visible.docFromDisplay(displayLine));
        };
        const auto endOfRow = [&](int row) {
            const int displayLine = std::min(topDisplayLine + row, visible.displayLines() - 1);
            return doc.lineStart(visible.docFromDisplay(displayLine) + 1);
        };
        const long long from = std::max(restyledStart, startOfRow(0));
        const long long to = std::min(restyledEnd, endOfRow(lastShown - topDisplayLine));
        if (from < to && (from < startOfRow(firstRow) || to > endOfRow(lastRow)))
            redrawRange(from, to);
    }
}
