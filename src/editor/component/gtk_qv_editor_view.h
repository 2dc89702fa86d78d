// gtkQvEditorView: the editing component's GTK 2 display: lays out only the visible lines
// of a cEditorDocument with pango, draws them with their styles, braces, the selection, the
// caret, blanks and line ends on request, five margins (line numbers or markers with the
// fold symbols) and the lines of contracted folds with cairo, shows the completion list and
// call tips in popups, scrolls both ways, and takes keys (through a key map and the input
// method), the mouse, the clipboards and drops. The messages of the display are answered
// here; every other message goes to the component.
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
#include "editor/component/editor_key_map.h"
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
        bool underline = false;
        // The background goes on to the window's right edge after the line's end.
        bool eolFilled = false;
        int size = 10;
        std::string font = "Monospace";
    };
    static constexpr int style_default = STYLE_DEFAULT;
    static constexpr int style_line_number = STYLE_LINENUMBER;
    static constexpr int margin_count = 5;
    static constexpr int indicator_count = INDIC_MAX + 1;
    struct cMargin
    {
        int type = SC_MARGIN_SYMBOL;
        int width = 0;
        uint32_t mask = 0;
        bool sensitive = false;
    };
    struct cMarker
    {
        int symbol = SC_MARK_CIRCLE;
        uint32_t foreground = 0x000000;
        uint32_t background = 0xFFFFFF;
    };
    struct cIndicator
    {
        int style = INDIC_PLAIN;
        uint32_t foreground = 0x000000;
        bool under = false;
        int alpha = 30;
        int outlineAlpha = 50;
    };

    // container: a GtkTable (the widget of scintilla_new) that gets the text area and the
    // scroll bars, or null for a table of the view's own (widget()).
    explicit gtkQvEditorView(GtkWidget* container = nullptr);
    ~gtkQvEditorView();
    gtkQvEditorView(const gtkQvEditorView&) = delete;
    gtkQvEditorView& operator=(const gtkQvEditorView&) = delete;

    // The widget to pack (text area and scroll bars), and the text area that paints and
    // takes the keys.
    GtkWidget* widget() const { return outer; }
    GtkWidget* textArea() const { return area; }
    qv3::cEditorDocument& document() { return doc; }
    // The component without display: caret, selection, messages and notifications.
    qv3::cEditorComponent& component() { return editor; }

    // One message: the display's own here, every other one through the component.
    sptr_t sendMessage(unsigned int message, uptr_t wParam, sptr_t lParam);

    // Look.
    void setFont(const std::string& family, int points);
    void setStyle(int style, const cStyle& look);
    const cStyle& style(int number) const { return styles[static_cast<size_t>(number & 0xFF)]; }
    const cMarker& marker(int number) const { return markers[static_cast<size_t>(number)]; }

    // Caret and view.
    long long caret() const { return editor.currentPosition(); }
    void gotoPosition(long long position);
    int firstVisibleLine() const { return topDisplayLine; }
    void setFirstVisibleLine(int displayLine);
    int linesOnScreen() const;
    int lineHeight();
    void setXOffset(int pixels);

    // The lines shown (folds are the component's).
    const qv3::cEditorVisibleLines& visibleLines() const { return visible; }
    // The popups of the completion list and the call tip (null while closed).
    GtkWidget* completionPopup() const { return completionWindow; }
    GtkWidget* callTipPopup() const { return tipWindow; }
    GtkTreeView* completionView() const { return completionTree; }

    // Measuring: the x of a position (its line laid out as shown, the sideways scroll
    // taken off) and the width of text in a style.
    int xFromPosition(long long position);
    int yFromPosition(long long position);
    int textWidth(int style, const char* bytes, long long count);
    // The position nearest a point; with close, -1 off the text (margins, beyond a line's
    // end, below the last line).
    long long positionFromPoint(int x, int y, bool close = false);
    // The position at a pixel of a line's layout (0 at the line's left, before scrolling).
    long long positionInLine(int line, int layoutPixel);
    int textLeft() const;

    // Every change of the document, after the view followed it.
    std::function<void(const qv3::cEditorChange&)> onChange;

private:
    struct cStyleRun
    {
        int from;  // pixels from the line's left
        int to;
        unsigned char style;
    };
    struct cLineLayout
    {
        PangoLayout* layout = nullptr;
        // Index into the shown text of each byte offset of the line (and of its end).
        std::vector<int> byteToIndex;
        std::vector<cStyleRun> runs;
        int width = 0;     // pixels
        int baseline = 0;  // pixels from the layout's top
    };
    // A clipboard request on its way; view null once the view is gone.
    struct cPendingPaste
    {
        gtkQvEditorView* view;
        long long position;  // -1: over the selection
    };

    // Events (gtk_qv_editor_view_input.cpp).
    static gboolean on_expose(GtkWidget* widget, GdkEventExpose* event, gpointer self);
    static gboolean on_keyPress(GtkWidget* widget, GdkEventKey* event, gpointer self);
    static gboolean on_keyRelease(GtkWidget* widget, GdkEventKey* event, gpointer self);
    static gboolean on_buttonPress(GtkWidget* widget, GdkEventButton* event, gpointer self);
    static gboolean on_buttonRelease(GtkWidget* widget, GdkEventButton* event, gpointer self);
    static gboolean on_motion(GtkWidget* widget, GdkEventMotion* event, gpointer self);
    static gboolean on_scroll(GtkWidget* widget, GdkEventScroll* event, gpointer self);
    static gboolean on_crossing(GtkWidget* widget, GdkEventCrossing* event, gpointer self);
    static gboolean on_focusIn(GtkWidget* widget, GdkEventFocus* event, gpointer self);
    static gboolean on_focusOut(GtkWidget* widget, GdkEventFocus* event, gpointer self);
    static void on_realize(GtkWidget* widget, gpointer self);
    static void on_unrealize(GtkWidget* widget, gpointer self);
    static void on_sizeAllocate(GtkWidget* widget, GtkAllocation* allocation, gpointer self);
    static void on_valueChanged(GtkAdjustment* adjustment, gpointer self);
    static void on_horizontalChanged(GtkAdjustment* adjustment, gpointer self);
    static void on_commit(GtkIMContext* context, const gchar* text, gpointer self);
    static gboolean on_dragMotion(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                                  guint time, gpointer self);
    static void on_dragLeave(GtkWidget* widget, GdkDragContext* context, guint time, gpointer self);
    static gboolean on_dragDrop(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                                guint time, gpointer self);
    static void on_dragDataReceived(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                                    GtkSelectionData* data, guint info, guint time, gpointer self);
    static void on_clipboardText(GtkClipboard* clipboard, const gchar* text, gpointer request);
    static void on_primaryGet(GtkClipboard* clipboard, GtkSelectionData* data, guint info,
                              gpointer self);
    static void on_primaryClear(GtkClipboard* clipboard, gpointer self);

    // Drawing (gtk_qv_editor_view.cpp).
    static void setColour(cairo_t* cr, uint32_t colour);
    // Text for GTK (the clipboard, popups): valid UTF-8 as it is, every other byte as its
    // Latin-1 character, as the view shows it.
    static std::string shownText(const std::string& bytes);
    void paint(cairo_t* cr, const GdkRectangle& area);
    void paintLine(cairo_t* cr, int line, int y, int width);
    void paintMarks(cairo_t* cr, int line, const cLineLayout& entry, double originX, int y);
    // Margins (gtk_qv_editor_view_margins.cpp).
    void paintMargins(cairo_t* cr, int line, int y);
    void paintMarker(cairo_t* cr, int number, const GdkRectangle& box);
    void paintFoldLines(cairo_t* cr, int line, int y, int width);
    int marginAt(int x) const;
    bool handleMarginMessage(unsigned int message, uptr_t wParam, sptr_t lParam, sptr_t& result);
    void linesChanged(int first, int last);
    void foldsChanged();
    // Popups (gtk_qv_editor_view_popups.cpp).
    void popupsChanged();
    void showCompletion();
    void showCallTip();
    void closeCompletion();
    void closeCallTip();
    void closePopups();
    void placePopup(GtkWidget* popup, long long position);
    static gboolean on_tipExpose(GtkWidget* widget, GdkEventExpose* event, gpointer self);
    static void on_completionClicked(GtkTreeView* tree, GtkTreePath* path,
                                     GtkTreeViewColumn* column, gpointer self);
    static void on_completionCursor(GtkTreeView* tree, gpointer self);
    cLineLayout& layoutFor(int line);
    // The styles of a line's bytes as drawn (braces in their styles).
    void shownStyles(long long start, long long count, std::vector<char>& out) const;
    void setBraces(long long first, long long second, int style);
    void measureRuns(cLineLayout& entry, const std::vector<char>& lineStyles);
    void dropLayouts();
    void dropLayout(int line);
    void takeRestyled();
    void applyRestyled();
    void documentChanged(const qv3::cEditorChange& change);
    void styleLook(int number, const std::function<void(cStyle&)>& change);
    PangoFontDescription* fontFor(int style);
    void refreshMetrics();
    void invalidateLooks();
    PangoAttrList* attributesFor(const std::vector<char>& lineStyles,
                                 const std::vector<int>& byteToIndex);
    void setTabs(PangoLayout* layout);

    // View and scrolling.
    void ensureCaretVisible(bool useMargin = true);
    void ensureLineVisible(int line, bool enforcePolicy);
    int textAreaWidth() const;
    void updateScrollBar();
    void configureScrollBars();
    void redrawLine(int line);
    void redrawRange(long long from, long long to);
    void redrawAll();
    void trackWidth(int pixels);
    void setZoom(int points);

    // Commands and input (gtk_qv_editor_view_messages.cpp, gtk_qv_editor_view_input.cpp).
    bool handleViewMessage(unsigned int message, uptr_t wParam, sptr_t lParam, sptr_t& result);
    void moveVertically(int rows, bool extend, bool page);
    bool keyPress(const GdkEventKey* event);
    void typeText(const char* utf8, long long count);
    void moveCaret(long long position);
    void selectTo(long long position, bool extend);
    std::string selectedText() const;
    void copyToClipboard(const std::string& bytes);
    void requestPaste(GtkClipboard* clipboard, long long position);
    void insertPasted(const char* text, long long position);
    void claimPrimary();
    void notifyFocus(bool in);
    void notifyZoom();
    // Redraws what a change of caret or anchor uncovered.
    void selectionMoved(long long caretBefore, long long anchorBefore);

    qv3::cEditorComponent editor;
    qv3::cEditorDocument& doc = editor.document();
    const qv3::cEditorFolds& folds = editor.folds();
    const qv3::cEditorVisibleLines& visible = folds.visibleLines();
    qv3::cEditorKeyMap keys;

    bool embedded = false;
    GtkWidget* outer = nullptr;
    GtkWidget* area = nullptr;
    GtkWidget* scrollBar = nullptr;
    GtkWidget* horizontalBar = nullptr;
    GtkAdjustment* adjustment = nullptr;
    GtkAdjustment* horizontal = nullptr;
    GtkIMContext* inputMethod = nullptr;
    PangoLayout* numberLayout = nullptr;

    std::array<cStyle, 256> styles{};
    std::array<PangoFontDescription*, 256> fonts{};
    // Margins 0 to 4 left of the text in that order; width 0 hides one.
    std::array<cMargin, margin_count> margins{};
    std::array<cMarker, 32> markers{};
    std::array<cIndicator, indicator_count> indicators{};
    int currentIndicator = 0;
    int foldFlags = 0;
    // Braces drawn in the style of braceStyle (-1: none).
    long long braces[2] = {-1, -1};
    int braceStyle = STYLE_BRACELIGHT;
    std::unordered_map<int, cLineLayout> layouts;
    bool metricsStale = true;
    int spacePixels = 0;

    // Styles set since the last paint (lines laid out again before the next).
    long long restyledFrom = -1;
    long long restyledTo = -1;
    bool painting = false;

    int topDisplayLine = 0;
    int horizontalOffset = 0;
    int rowHeight = 16;
    int rowAscent = 12;
    int zoom = 0;
    int scrollWidth = 2000;
    bool scrollWidthTracking = false;
    bool settingScrollBar = false;
    guint scrollBarIdle = 0;

    // Look of the selection, caret, blanks and line ends.
    bool selectionForeUsed = false;
    uint32_t selectionFore = 0x000000;
    bool selectionBackUsed = true;
    uint32_t selectionBack = 0xC0C0C0;
    uint32_t caretFore = 0x000000;
    int caretWidth = 1;
    bool whitespaceForeUsed = false;
    uint32_t whitespaceFore = 0x000000;
    bool whitespaceBackUsed = false;
    uint32_t whitespaceBack = 0xFFFFFF;
    int viewWhitespace = SCWS_INVISIBLE;
    bool viewLineEnds = false;

    // Caret and visible policies.
    int caretPolicyX = CARET_SLOP | CARET_EVEN;
    int caretSlopX = 50;
    int caretPolicyY = CARET_EVEN;
    int caretSlopY = 0;
    int visiblePolicy = 0;
    int visibleSlop = 0;
    // The x the caret keeps on moves up and down (-1: its present x).
    int wantedX = -1;

    // Mouse, clipboard and drops.
    bool selecting = false;
    long long dragAnchor = 0;
    long long dropPosition = -1;
    bool ownsPrimary = false;
    std::vector<cPendingPaste*> pendingPastes;

    // Popups: the completion list (a tree of one column in a scrolled window) and the tip.
    GtkWidget* completionWindow = nullptr;
    GtkTreeView* completionTree = nullptr;
    GtkListStore* completionWords = nullptr;
    bool updatingCompletion = false;
    std::vector<std::string> completionShown;
    long long completionShownAt = -1;
    GtkWidget* tipWindow = nullptr;
    GtkWidget* tipArea = nullptr;
};
