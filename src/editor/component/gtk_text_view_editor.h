// gtkTextViewEditor: the editing component built on GTK's text view: styles as tags,
// folding as invisible text, margins in the left border window, and byte positions mapped
// to text iterators through a per-line index.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "editor/component/editor_document.h"
#include "editor/component/editor_line_starts.h"

// GUI thread only. GTK's text buffer takes only valid UTF-8 without zero bytes: every byte
// that is not part of such a character (and the characters U+10FF00 to U+10FFFF, a lone
// CR and U+2029, which would clash with the escape or with the buffer's line breaks) is
// held as the character U+10FF00 + byte, and written back as that byte.
class gtkTextViewEditor
{
public:
    struct cStyle
    {
        uint32_t foreground = 0x000000;
        uint32_t background = 0xFFFFFF;
        bool bold = false;
    };

    gtkTextViewEditor();
    ~gtkTextViewEditor();
    gtkTextViewEditor(const gtkTextViewEditor&) = delete;
    gtkTextViewEditor& operator=(const gtkTextViewEditor&) = delete;

    GtkWidget* widget() const { return scrolled; }
    GtkWidget* textView() const { return view; }
    GdkWindow* textWindow() const;

    [[nodiscard]] bool readFile(const std::string& path);
    [[nodiscard]] bool writeFile(const std::string& path);
    long long length() const { return byteLength; }
    int lines() const { return starts.lines(); }
    long long lineStart(int line) const { return starts.start(line); }
    // The bytes as one array (a copy out of the buffer), valid until the next call.
    const char* contiguousText();

    // Edits as the user makes them (recorded for undo).
    void insert(long long position, const std::string& bytes);
    void erase(long long position, long long count);

    void setStyle(int number, const cStyle& look);
    void setStyles(long long position, long long count, unsigned char style);
    void setFoldLevel(int line, int level) { levels[static_cast<size_t>(line)] = level; }
    void addMarker(int line, int marker);
    void defineMarker(int marker, uint32_t colour)
    {
        markerColours[static_cast<size_t>(marker)] = colour;
    }
    void hideLines(int first, int last);
    void showLines(int first, int last);
    void toggleFold(int line);

    void gotoPosition(long long position);
    int firstVisibleLine() const;
    int linesOnScreen() const;
    void scrollPage();
    int lineHeight() const;
    int xFromPosition(long long position);
    int yFromPosition(long long position);
    int textWidth(int style, const char* bytes, long long count);

    // Own undo history (GTK 2's buffer has none).
    void undo();
    void redo();
    bool canUndo() const { return applied > 0; }
    std::function<void(const qv3::cEditorChange&)> onChange;

private:
    struct cAction
    {
        bool insertion;
        long long position;
        std::string bytes;
    };

    static void on_insertText(GtkTextBuffer*, GtkTextIter* location, gchar* text, gint length,
                              gpointer self);
    static void on_deleteRange(GtkTextBuffer*, GtkTextIter* start, GtkTextIter* end, gpointer self);
    static gboolean on_expose(GtkWidget*, GdkEventExpose* event, gpointer self);
    static gboolean on_keyPress(GtkWidget*, GdkEventKey* event, gpointer self);

    long long byteFromIter(const GtkTextIter* iter);
    void iterFromByte(long long position, GtkTextIter* iter);
    void insertIndexed(long long position, int line, const std::string& bytes, bool escaped);
    void paintMargins(GdkEventExpose* event);
    void record(bool insertion, long long position, const std::string& bytes);
    GtkTextTag* styleTag(int number);

    GtkWidget* scrolled = nullptr;
    GtkWidget* view = nullptr;
    GtkTextBuffer* buffer = nullptr;
    GtkTextTag* foldTag = nullptr;
    std::array<GtkTextTag*, 256> styleTags{};
    std::array<cStyle, 256> styles{};
    std::array<uint32_t, 32> markerColours{};

    // Byte index of the text: line starts, and whether a line holds escaped bytes (its
    // byte offsets then differ from GTK's line indices).
    qv3::cEditorLineStarts starts;
    std::vector<uint8_t> escapedLines;
    std::vector<uint8_t> styledLines;
    std::vector<int> levels;
    std::vector<uint32_t> markerMasks;
    long long byteLength = 0;
    std::string contiguous;

    std::vector<cAction> actions;
    size_t applied = 0;
    qv3::editorDocument::performed_by replaying = qv3::editorDocument::performed_by::user;
    bool loading = false;
    static constexpr int margin_widths[3] = {56, 16, 16};
};
