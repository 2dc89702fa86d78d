// cEditorDocument: the text of one editor document as bytes, one style byte per text
// byte, line starts (lines end at LF, CR LF or a lone CR), fold levels and markers per line,
// and the undo history; every change is reported with its byte position, in the order it
// happens.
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
// An insertion at least this long into a text given room with reserve() sizes the per-line
// arrays for the whole text.
inline constexpr long long planning_piece = 1 << 16;

// Appends base + k for every k from 1 to count - 1 at which a line starts inside bytes: after
// an LF, or after a CR that no LF follows (the bytes around the ends are someone else's).
void appendInnerLineStarts(const char* bytes, long long count, long long base,
                           std::vector<long long>& starts);
// Whether bytes hold a CR or LF.
bool holdsLineEnd(const char* bytes, long long count);
}  // namespace editorDocument

// One insertion or deletion, or the undo or redo of a textless step mark, reported after
// it took place.
struct cEditorChange
{
    bool insertion = true;
    // A textless mark of the undo history (addUndoMark) was undone or redone; token is its
    // caller's number, position and length are 0.
    bool mark = false;
    int token = 0;
    long long position = 0;
    long long length = 0;
    // The bytes inserted or deleted (valid during the report).
    const char* bytes = nullptr;
    // Line of position (before the change), and the lines added (negative: removed); an edit
    // that splits or joins a CR LF pair counts the line it adds or removes.
    int line = 0;
    int linesAdded = 0;
    // Where the per-line data of added lines went in: before line for an insertion at its
    // start (the line's data moves down with its text), else after it.
    int linesAddedAt = 1;
    editorDocument::performed_by performedBy = editorDocument::performed_by::user;
    // Undo and redo of a step of several changes: false for all but the last.
    bool lastInStep = true;
    // Undo and redo: the step holds more than one change.
    bool multiStep = false;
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
    // The text as two arrays, before and after the gap; valid until the next change.
    void textSegments(const char*& first, long long& firstLength, const char*& second,
                      long long& secondLength) const
    {
        text.segments(first, firstLength, second, secondLength);
    }
    // The whole text as one array, for lexers; valid until the next change.
    const char* contiguousText() { return text.contiguous(); }

    // Start of a line; lines before the first start at 0, lines after the last at the end.
    long long lineStart(int line) const;
    // End of the line's text, before its line end (LF, CR LF or CR).
    long long lineEnd(int line) const;
    int lineFromPosition(long long position) const;

    // The text never grows past maximumLength() bytes (positions must fit 32-bit integers of
    // the message interface's users); an edit that would is refused, the text unchanged.
    static constexpr long long default_maximum_length = 0x7FFFFFFF;
    long long maximumLength() const { return lengthLimit; }
    void setMaximumLength(long long limit) { lengthLimit = limit; }
    bool canGrowBy(long long count) const { return count <= lengthLimit - length(); }
    // True while a change is being reported: edits are refused then (a listener must not
    // change the text under the report, nor under an undo in progress).
    bool isReporting() const { return reporting; }

    // Edits by the user (recorded for undo unless collection is off). Positions are
    // clipped to the text; nothing happens for an empty range, an insertion beyond the
    // length limit or while a change is reported. An edit while collection is off empties
    // the undo history, whose positions would no longer fit the text (the modified state
    // stays as it was).
    void insert(long long position, const char* bytes, long long count);
    void erase(long long position, long long count);
    // Replaces the whole text, all bytes kept (zero bytes included); the undo history is
    // emptied and the text marked as saved. Reported as the deletion of the old text and
    // the insertion of the new one. Refused beyond the length limit.
    void setText(const char* bytes, long long count);
    // Room for a text of count bytes (and its styles), so that filling it in pieces copies
    // nothing (SCI_ALLOCATE before a load in parts).
    void reserve(long long count);
    // Reads a file straight into the text (no second copy); false when it cannot be opened
    // or read or is larger than the length limit, the document then unchanged.
    [[nodiscard]] bool readFile(const std::string& path);
    // Writes every byte; false when the file cannot be written completely.
    [[nodiscard]] bool writeFile(const std::string& path) const;

    // Styles: one byte per text byte, set by lexers from the contiguous text. The masked
    // forms change only the bits of mask. Ranges are clipped to the text.
    void setStyle(long long position, long long count, unsigned char style);
    void setStyles(long long position, const unsigned char* values, long long count);
    void setStyleMasked(long long position, long long count, unsigned char style,
                        unsigned char mask);
    void setStylesMasked(long long position, const unsigned char* values, long long count,
                         unsigned char mask);
    // Sets the styles of a range inside the text; true when any changed.
    bool fillStyle(long long position, long long count, unsigned char style)
    {
        return styles.fillChanged(position, static_cast<char>(style), count);
    }
    // Sets the styles of a range inside the text from values; false when none changed, else
    // first and last are the offsets in values of the first and last that did.
    bool overwriteStyles(long long position, const unsigned char* values, long long count,
                         long long& first, long long& last)
    {
        return styles.overwriteChanged(position, reinterpret_cast<const char*>(values), count,
                                       first, last);
    }
    // Every style byte 0 and every fold level the base level.
    void clearStylesAndLevels();

    // Per-line data: fold levels, marker masks, the lexers' line states. A split line's new
    // lines take its level (without the header flag) and state; a joined line keeps the
    // union of both marker masks.
    int foldLevel(int line) const { return levels[static_cast<size_t>(line)]; }
    void setFoldLevel(int line, int level) { levels[static_cast<size_t>(line)] = level; }
    // The last line of the fold under line: the lines after it whose level number is above
    // level (the line's own level number for -1), or that are white, and no white lines at
    // the end that belong to an outer fold. Line itself when none follows.
    int lastChild(int line, int level = -1) const;
    // The header line of the fold that holds line, -1 for none.
    int foldParent(int line) const;
    uint32_t markers(int line) const { return markerMasks[static_cast<size_t>(line)]; }
    void addMarker(int line, int marker);
    void deleteMarker(int line, int marker);
    void setMarkers(int line, uint32_t mask) { markerMasks[static_cast<size_t>(line)] = mask; }
    // Line states are kept only once one is not 0.
    int lineState(int line) const
    {
        return static_cast<size_t>(line) < lineStates.size() ? lineStates[static_cast<size_t>(line)]
                                                             : 0;
    }
    void setLineState(int line, int state);

    // Undo history: changes made together (typing, a group) form one step.
    bool canUndo() const { return applied > 0; }
    bool canRedo() const { return applied < actions.size(); }
    // Undoes or redoes one step, change by change (nothing while a change is reported); the
    // edit after it begins a new step.
    void undo();
    void redo();
    // Steps in effect: grows when a new step begins, falls with undo, rises with redo.
    int currentUndoStep() const;
    // A group forms one step of its own: the edit after it begins a new step.
    void beginUndoGroup() { ++groupDepth; }
    void endUndoGroup();
    int undoGroupDepth() const { return groupDepth; }
    // The next edit begins a new step instead of joining the typing or deleting before it
    // (the caret was moved).
    void endUndoMerge() { mergeBlocked = true; }
    // A textless step carrying the caller's token (the text then counts as modified); with
    // mayJoin it joins the step before it like typing does. Undo and redo report it as a
    // change with mark set. Nothing while collection is off.
    void addUndoMark(int token, bool mayJoin);
    void emptyUndoHistory();
    void setUndoCollection(bool collect) { collectUndo = collect; }
    bool undoCollection() const { return collectUndo; }
    void setSavePoint() { savePoint = static_cast<long long>(applied); }
    bool isModified() const { return savePoint != static_cast<long long>(applied); }

    void setChangeListener(changeListener listener) { onChange = std::move(listener); }

private:
    enum class action_kind : unsigned char
    {
        insertion,
        deletion,
        mark
    };
    struct cUndoAction
    {
        action_kind kind;
        // A mark's token is kept in position.
        long long position;
        std::string bytes;
        int step;
    };
    // Flags of a reported change beyond its bytes.
    struct cReportFlags
    {
        editorDocument::performed_by by = editorDocument::performed_by::user;
        bool lastInStep = true;
        bool multiStep = false;
    };

    void insertBytes(long long position, const char* bytes, long long count,
                     const cReportFlags& flags);
    void eraseBytes(long long position, long long count, const cReportFlags& flags);
    void report(cEditorChange& change);
    void reportMark(int token, const cReportFlags& flags);
    void record(action_kind kind, long long position, const char* bytes, long long count,
                bool markMayJoin);
    void dropHistoryAfterUncollectedEdit();
    void reserveLines(size_t count);
    // Whether a line starts at position of the current text (LF before it, or a CR not
    // followed by LF); position 0 starts line 0 and is not asked about.
    bool startsLineAt(long long position) const;
    void rebuildLines();
    void takeWholeText(cEditorGapBuffer& into);
    void replaceWholeText(cEditorGapBuffer& loaded);

    cEditorGapBuffer text;
    cEditorGapBuffer styles;
    cEditorLineStarts starts;
    std::vector<int> levels;
    std::vector<uint32_t> markerMasks;
    // Empty while every line state is 0, else one per line.
    std::vector<int> lineStates;

    std::vector<cUndoAction> actions;
    size_t applied = 0;
    long long savePoint = 0;
    int groupDepth = 0;
    bool groupStarted = false;
    bool mergeBlocked = false;
    bool collectUndo = true;
    bool reporting = false;
    long long lengthLimit = default_maximum_length;
    // The length reserve() made room for, until the first large piece sized the lines.
    long long plannedLength = 0;
    changeListener onChange;
};

}  // namespace qv3
