// gtkQvEditorView: the editing component's GTK 2 widget: lays out only the visible lines
// of a cEditorDocument with pango, draws them with their styles, the three margins (line
// numbers, markers, fold symbols) and contracted folds with cairo, and takes keys and clicks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtk/gtk.h>

#include "editor/component/editor_component.h"
#include "editor/component/editor_document.h"
#include "editor/component/editor_visible_lines.h"

// GUI thread only. Colours are 0xBBGGRR (red in the low byte). Pixel positions are in the
// text area's window, whose left part holds the margins.
class gtkQvEditorView
{
public:
    struct cStyle
    {
        uint32_t foreground = 0x000000;
        uint32_t background = 0xFFFFFF;
        bool bold = false;
        bool italic = false;
    };
    static constexpr int style_default = 32;
    static constexpr int style_line_number = 33;
    static constexpr int margin_count = 3;

    gtkQvEditorView();
    ~gtkQvEditorView();
    gtkQvEditorView(const gtkQvEditorView&) = delete;
    gtkQvEditorView& operator=(const gtkQvEditorView&) = delete;

    // The widget to pack (text area and scroll bar), and the text area that paints and
    // takes the keys.
    GtkWidget* widget() const { return outer; }
    GtkWidget* textArea() const { return area; }
    qv3::cEditorDocument& document() { return doc; }
    // The component without display: caret, selection, messages and notifications.
    qv3::cEditorComponent& component() { return editor; }

    // Look.
    void setFont(const std::string& family, int points);
    void setStyle(int style, const cStyle& look);
    const cStyle& style(int number) const { return styles[static_cast<size_t>(number & 0xFF)]; }
    // Margin 0 line numbers, 1 markers, 2 fold symbols; width 0 hides one.
    void setMarginWidth(int margin, int pixels);
    int marginWidth(int margin) const { return margins[static_cast<size_t>(margin)]; }
    void defineMarker(int marker, uint32_t colour);
    // The text changed its styles from position on (count bytes): lines laid out again.
    void stylesChanged(long long position, long long count);

    // Caret and view.
    long long caret() const { return editor.currentPosition(); }
    void gotoPosition(long long position);
    int firstVisibleLine() const { return topDisplayLine; }
    void setFirstVisibleLine(int displayLine);
    int linesOnScreen() const;
    int lineHeight() const { return rowHeight; }

    // Folding: hidden lines, and the folds that fold levels head.
    void hideLines(int first, int last);
    void showLines(int first, int last);
    bool foldExpanded(int line) const;
    void toggleFold(int line);
    const qv3::cEditorVisibleLines& visibleLines() const { return visible; }

    // Measuring: the x of a position (its line laid out as shown) and the width of text
    // in a style.
    int xFromPosition(long long position);
    int yFromPosition(long long position);
    int textWidth(int style, const char* bytes, long long count);
    long long positionFromPoint(int x, int y);
    int textLeft() const;

    // Every change of the document, after the view followed it.
    std::function<void(const qv3::cEditorChange&)> onChange;

private:
    struct cLineLayout
    {
        PangoLayout* layout = nullptr;
        // Index into the shown text of each byte offset of the line (and of its end).
        std::vector<int> byteToIndex;
    };

    static gboolean on_expose(GtkWidget* widget, GdkEventExpose* event, gpointer self);
    static gboolean on_keyPress(GtkWidget* widget, GdkEventKey* event, gpointer self);
    static gboolean on_buttonPress(GtkWidget* widget, GdkEventButton* event, gpointer self);
    static gboolean on_scroll(GtkWidget* widget, GdkEventScroll* event, gpointer self);
    static void on_sizeAllocate(GtkWidget* widget, GtkAllocation* allocation, gpointer self);
    static void on_valueChanged(GtkAdjustment* adjustment, gpointer self);

    void paint(cairo_t* cr, const GdkRectangle& area);
    void paintMargins(cairo_t* cr, int line, int y);
    cLineLayout& layoutFor(int line);
    void dropLayouts();
    void documentChanged(const qv3::cEditorChange& change);
    bool keyPress(const GdkEventKey* event);
    void moveCaret(long long position);
    // Redraws the caret's old and new line and scrolls the caret into view.
    void showCaret(int lineBefore);
    // An edit through the component's messages at the caret.
    void edit(unsigned int message, uptr_t wParam, sptr_t lParam);
    void ensureCaretVisible();
    void updateScrollBar();
    void configureScrollBar();
    void redrawLine(int line);
    void redrawAll();
    void measureFont();
    void updateLineNumberWidth();
    PangoAttrList* attributesFor(long long start, const std::vector<int>& byteToIndex,
                                 long long count);

    qv3::cEditorComponent editor;
    qv3::cEditorDocument& doc = editor.document();
    qv3::cEditorVisibleLines visible;
    std::vector<uint8_t> contracted;  // per line: its fold was contracted by toggleFold

    GtkWidget* outer = nullptr;
    GtkWidget* area = nullptr;
    GtkWidget* scrollBar = nullptr;
    GtkAdjustment* adjustment = nullptr;
    PangoFontDescription* font = nullptr;
    PangoFontDescription* boldFont = nullptr;
    PangoLayout* numberLayout = nullptr;

    std::array<cStyle, 256> styles{};
    std::array<int, margin_count> margins{40, 16, 16};
    std::array<uint32_t, 32> markerColours{};
    std::unordered_map<int, cLineLayout> layouts;

    int topDisplayLine = 0;
    int rowHeight = 16;
    int rowAscent = 12;
    int lineNumberDigits = 0;
    bool settingScrollBar = false;
    guint scrollBarIdle = 0;
};
