// cEditorDocument: the text of one editor document as bytes, one style byte per text
// byte, line starts, fold levels and markers per line, and the undo history; every change
// is reported with its byte position, in the order it happens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/component/editor_gap_buffer.h"
#include "editor/component/editor_line_starts.h"

namespace qv3
{

namespace editorDocument
{
// Who made a change: the user's own edit, or the undo or redo of one.
enum class performed_by
{
    user,
    undo,
    redo
};
const char* performed_by_text(performed_by value);

// Fold levels as the lexers set them: the level number plus flags.
inline constexpr int fold_level_base = 0x400;
inline constexpr int fold_level_white_flag = 0x1000;
inline constexpr int fold_level_header_flag = 0x2000;
inline constexpr int fold_level_number_mask = 0x0FFF;
}  // namespace editorDocument

// One insertion or deletion, reported after it took place.
struct cEditorChange
{
    bool insertion = true;
    long long position = 0;
    long long length = 0;
    // The bytes inserted or deleted (valid during the report).
    const char* bytes = nullptr;
    // Line of position, and the lines added (negative: removed).
    int line = 0;
    int linesAdded = 0;
    editorDocument::performed_by performedBy = editorDocument::performed_by::user;
    // Undo and redo of a step of several changes: false for all but the last.
    bool lastInStep = true;
};

class cEditorDocument
{
public:
    using changeListener = std::function<void(const cEditorChange&)>;

    cEditorDocument();
    cEditorDocument(const cEditorDocument&) = delete;
    cEditorDocument& operator=(const cEditorDocument&) = delete;

    // Text.
    long long length() const { return text.length(); }
    int lines() const { return starts.lines(); }
    unsigned char charAt(long long position) const { return text.at(position); }
    unsigned char styleAt(long long position) const { return styles.at(position); }
    void copyText(long long position, long long count, char* out) const
    {
        text.copyOut(position, count, out);
    }
    void copyStyles(long long position, long long count, char* out) const
    {
        styles.copyOut(position, count, out);
    }
    std::string textRange(long long position, long long count) const;
    // The whole text as one array, for lexers; valid until the next change.
    const char* contiguousText() { return text.contiguous(); }

    long long lineStart(int line) const;
    // End of the line's text, before its line end (LF, or CR LF).
    long long lineEnd(int line) const;
    int lineFromPosition(long long position) const;

    // Edits by the user (recorded for undo unless collection is off). Positions are
    // clipped to the text; nothing happens for an empty range.
    void insert(long long position, const char* bytes, long long count);
    void erase(long long position, long long count);
    // Replaces the whole text, all bytes kept (zero bytes included); the undo history is
    // emptied and the text marked as saved.
    void setText(const char* bytes, long long count);
    // Reads a file straight into the text (no second copy); false when it cannot be opened
    // or read, the document then unchanged.
    [[nodiscard]] bool readFile(const std::string& path);
    // Writes every byte; false when the file cannot be written completely.
    [[nodiscard]] bool writeFile(const std::string& path) const;

    // Styles: one byte per text byte, set by lexers from the contiguous text.
    void setStyle(long long position, long long count, unsigned char style);
    void setStyles(long long position, const unsigned char* values, long long count);

    // Per-line data.
    int foldLevel(int line) const { return levels[static_cast<size_t>(line)]; }
    void setFoldLevel(int line, int level) { levels[static_cast<size_t>(line)] = level; }
    // Last line of the fold that line heads (line itself when it heads none).
    int lastChild(int line) const;
    uint32_t markers(int line) const { return markerMasks[static_cast<size_t>(line)]; }
    void addMarker(int line, int marker);
    void deleteMarker(int line, int marker);

    // Undo history: changes made together (typing, a group) form one step.
    bool canUndo() const { return applied > 0; }
    bool canRedo() const { return applied < actions.size(); }
    void undo();
    void redo();
    // Steps in effect: grows when a new step begins, falls with undo, rises with redo.
    int currentUndoStep() const;
    void beginUndoGroup() { ++groupDepth; }
    void endUndoGroup();
    void emptyUndoHistory();
    void setUndoCollection(bool collect) { collectUndo = collect; }
    void setSavePoint() { savePoint = static_cast<long long>(applied); }
    bool isModified() const { return savePoint != static_cast<long long>(applied); }

    void setChangeListener(changeListener listener) { onChange = std::move(listener); }

private:
    struct cUndoAction
    {
        bool insertion;
        long long position;
        std::string bytes;
        int step;
    };

    void insertBytes(long long position, const char* bytes, long long count,
                     editorDocument::performed_by by, bool lastInStep);
    void eraseBytes(long long position, long long count, editorDocument::performed_by by,
                    bool lastInStep);
    void record(bool insertion, long long position, const char* bytes, long long count);
    void rebuildLines();

    cEditorGapBuffer text;
    cEditorGapBuffer styles;
    cEditorLineStarts starts;
    std::vector<int> levels;
    std::vector<uint32_t> markerMasks;

    std::vector<cUndoAction> actions;
    size_t applied = 0;
    long long savePoint = 0;
    int groupDepth = 0;
    bool groupStarted = false;
    bool collectUndo = true;
    changeListener onChange;
};

}  // namespace qv3
