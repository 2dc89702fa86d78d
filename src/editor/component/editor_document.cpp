// cEditorDocument: text, styles, lines and undo of one editor document.
#include "editor/component/editor_document.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv3
{

const char* editorDocument::performed_by_text(performed_by value)
{
    switch (value) {
    case performed_by::user:
        return "user";
    case performed_by::undo:
        return "undo";
    case performed_by::redo:
        return "redo";
    }
    return "?";
}

void editorDocument::appendInnerLineStarts(const char* bytes, long long count, long long base,
                                           std::vector<long long>& starts)
{
    const auto lineEndAt = [&](long long i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && i + 1 < count && bytes[i + 1] != '\n')) {
            if (i + 1 < count)
                starts.push_back(base + i + 1);
        }
    };
    long long i = 0;
#if defined(__SSE2__)
    // 16 bytes at a time: most blocks hold no line end, those with LF only give their starts
    // from the bit mask.
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= count; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        auto lfMask = static_cast<unsigned int>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)));
        const auto crMask = static_cast<unsigned int>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)));
        if (crMask != 0) {
            for (long long k = i; k < i + 16; ++k)
                lineEndAt(k);
            continue;
        }
        for (; lfMask != 0; lfMask &= lfMask - 1) {
            const long long next = i + __builtin_ctz(lfMask) + 1;
            if (next < count)
                starts.push_back(base + next);
        }
    }
#endif
    for (; i < count; ++i)
        lineEndAt(i);
}

bool editorDocument::holdsLineEnd(const char* bytes, long long count)
{
    for (long long i = 0; i < count; ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r')
            return true;
    }
    return false;
}

cEditorDocument::cEditorDocument()
{
    levels.assign(1, editorDocument::fold_level_base);
    markerMasks.assign(1, 0);
}

std::string cEditorDocument::textRange(long long position, long long count) const
{
    position = std::clamp(position, 0LL, length());
    count = std::clamp(count, 0LL, length() - position);
    std::string out(static_cast<size_t>(count), '\0');
    text.copyOut(position, count, out.data());
    return out;
}

long long cEditorDocument::lineStart(int line) const
{
    if (line <= 0)
        return 0;
    if (line >= lines())
        return length();
    return starts.start(line);
}

long long cEditorDocument::lineEnd(int line) const
{
    const long long begin = lineStart(line);
    long long end = lineStart(line + 1);
    // Every line but the last ends with its line end.
    if (line + 1 < lines() && end > begin) {
        const unsigned char last = text.at(end - 1);
        --end;
        if (last == '\n' && end > begin && text.at(end - 1) == '\r')
            --end;
    }
    return end;
}

int cEditorDocument::lineFromPosition(long long position) const
{
    return starts.lineFromPosition(std::clamp(position, 0LL, length()));
}

bool cEditorDocument::startsLineAt(long long position) const
{
    const unsigned char before = text.at(position - 1);
    return before == '\n' ||
           (before == '\r' && (position >= length() || text.at(position) != '\n'));
}

void cEditorDocument::report(cEditorChange& change)
{
    if (!onChange)
        return;
    // Cleared again however the listener leaves.
    struct cReportingScope
    {
        bool& flag;
        explicit cReportingScope(bool& f) : flag(f) { flag = true; }
        ~cReportingScope() { flag = false; }
        cReportingScope(const cReportingScope&) = delete;
        cReportingScope& operator=(const cReportingScope&) = delete;
    } scope(reporting);
    onChange(change);
}

void cEditorDocument::dropHistoryAfterUncollectedEdit()
{
    if (actions.empty())
        return;
    const bool modified = isModified();
    actions.clear();
    actions.shrink_to_fit();
    applied = 0;
    savePoint = modified ? -1 : 0;
    groupStarted = false;
}

void cEditorDocument::insert(long long position, const char* bytes, long long count)
{
    position = std::clamp(position, 0LL, length());
    if (count <= 0 || reporting || !canGrowBy(count))
        return;
    if (collectUndo)
        record(action_kind::insertion, position, bytes, count, false);
    else
        dropHistoryAfterUncollectedEdit();
    insertBytes(position, bytes, count, cReportFlags{});
}

void cEditorDocument::erase(long long position, long long count)
{
    position = std::clamp(position, 0LL, length());
    count = std::min(count, length() - position);
    if (count <= 0 || reporting)
        return;
    if (collectUndo) {
        std::string removed(static_cast<size_t>(count), '\0');
        text.copyOut(position, count, removed.data());
        record(action_kind::deletion, position, removed.data(), count, false);
    } else {
        dropHistoryAfterUncollectedEdit();
    }
    eraseBytes(position, count, cReportFlags{});
}

void cEditorDocument::insertBytes(long long position, const char* bytes, long long count,
                                  const cReportFlags& flags)
{
    const int line = starts.lineFromPosition(position);
    const bool startedHere = line > 0 && starts.start(line) == position;
    text.insert(position, bytes, count);
    styles.insertFill(position, 0, count);
    // Only the line starts from position to position + count can differ from before: the
    // bytes on both sides of every other start are the same.
    std::vector<long long> found;
    bool keptHere = false;
    if (position > 0 && startsLineAt(position)) {
        if (startedHere)
            keptHere = true;
        else
            found.push_back(position);  // splits a CR LF pair
    }
    editorDocument::appendInnerLineStarts(bytes, count, position, found);
    if (startsLineAt(position + count))
        found.push_back(position + count);
    int before = line;
    if (startedHere && !keptHere) {
        // A line end joined the CR before position: the line starts later now.
        starts.removeLines(line, 1);
        before = line - 1;
    }
    if (plannedLength > 0 && position + count < plannedLength &&
        count >= editorDocument::planning_piece && !found.empty()) {
        // The first large piece of a text loaded in pieces (reserve): room for as many lines
        // as the whole text will have at this piece's density, so that the per-line arrays
        // are not copied again and again as the pieces arrive.
        const long long expected =
            lines() + static_cast<long long>(found.size()) * (plannedLength - position) / count;
        reserveLines(static_cast<size_t>(std::min<long long>(expected + expected / 16, 1LL << 31)));
        plannedLength = 0;
    }
    starts.shiftAfter(before, count);
    starts.insertLines(before + 1, found);
    const int added = static_cast<int>(found.size()) - (startedHere && !keptHere ? 1 : 0);
    // Text inserted at a line's start pushes the line down: its markers, level and state go
    // with it, the new lines come before it.
    const int addedAt = position == 0 || startedHere ? line : line + 1;
    if (added > 0) {
        levels.insert(levels.begin() + addedAt, static_cast<size_t>(added),
                      levels[static_cast<size_t>(line)] & ~editorDocument::fold_level_header_flag);
        markerMasks.insert(markerMasks.begin() + addedAt, static_cast<size_t>(added), 0);
        if (!lineStates.empty())
            lineStates.insert(lineStates.begin() + addedAt, static_cast<size_t>(added),
                              lineStates[static_cast<size_t>(line)]);
    }
    cEditorChange change;
    change.insertion = true;
    change.position = position;
    change.length = count;
    change.bytes = bytes;
    change.line = line;
    change.linesAdded = added;
    change.linesAddedAt = addedAt;
    change.performedBy = flags.by;
    change.lastInStep = flags.lastInStep;
    change.multiStep = flags.multiStep;
    report(change);
}

void cEditorDocument::takeWholeText(cEditorGapBuffer& into)
{
    // The old bytes move out without a copy (the report hands them on); styles and lines
    // start anew, the markers of every line stay on line 0.
    text.contiguous();
    text.swapWith(into);
    styles.clear();
    starts.reset();
    plannedLength = 0;
    uint32_t markersLeft = 0;
    for (const uint32_t mask : markerMasks)
        markersLeft |= mask;
    levels.assign(1, levels.front());
    markerMasks.assign(1, markersLeft);
    lineStates.clear();
}

void cEditorDocument::eraseBytes(long long position, long long count, const cReportFlags& flags)
{
    cEditorChange change;
    change.insertion = false;
    change.position = position;
    change.length = count;
    change.line = starts.lineFromPosition(position);
    change.performedBy = flags.by;
    change.lastInStep = flags.lastInStep;
    change.multiStep = flags.multiStep;
    if (position == 0 && count == length()) {
        cEditorGapBuffer old;
        change.linesAdded = 1 - lines();
        takeWholeText(old);
        change.bytes = old.contiguous();
        report(change);
        return;
    }
    const int first = change.line;
    // The line starts from position to position + count go; position itself may start a
    // line afterwards (a CR before it and no LF after it any more).
    const int firstGone = first > 0 && starts.start(first) == position ? first : first + 1;
    const int last = starts.lineFromPosition(position + count);
    const int gone = std::max(0, last - firstGone + 1);
    // The report hands the deleted bytes on; they are copied only when someone listens.
    std::string deleted;
    if (onChange) {
        deleted.resize(static_cast<size_t>(count));
        text.copyOut(position, count, deleted.data());
    }
    text.erase(position, count);
    styles.erase(position, count);
    int added = 0;
    int removed = 0;
    if (firstGone == first && gone > 0 && startsLineAt(position)) {
        // A line start at position that stays one keeps its place: only the starts after
        // it go and move (no removal and insertion of the whole tail of the start list).
        if (gone > 1)
            starts.removeLines(first + 1, gone - 1);
        starts.shiftAfter(first, -count);
        removed = gone - 1;
    } else {
        if (gone > 0)
            starts.removeLines(firstGone, gone);
        starts.shiftAfter(firstGone - 1, -count);
        if (position > 0 && startsLineAt(position)) {
            starts.insertLines(firstGone, {position});
            added = 1;
        }
        removed = gone - added;
    }
    if (removed > 0) {
        // Markers of joined lines stay on the line they joined.
        for (int line = first + 1; line <= first + removed; ++line)
            markerMasks[static_cast<size_t>(first)] |= markerMasks[static_cast<size_t>(line)];
        levels.erase(levels.begin() + first + 1, levels.begin() + first + removed + 1);
        markerMasks.erase(markerMasks.begin() + first + 1,
                          markerMasks.begin() + first + removed + 1);
        if (!lineStates.empty())
            lineStates.erase(lineStates.begin() + first + 1,
                             lineStates.begin() + first + removed + 1);
    }
    change.linesAdded = -removed;
    change.bytes = deleted.data();
    report(change);
}

void cEditorDocument::reportMark(int token, const cReportFlags& flags)
{
    cEditorChange change;
    change.insertion = false;
    change.mark = true;
    change.token = token;
    change.length = 0;
    change.bytes = "";
    change.performedBy = flags.by;
    change.lastInStep = flags.lastInStep;
    change.multiStep = flags.multiStep;
    report(change);
}

void cEditorDocument::record(action_kind kind, long long position, const char* bytes,
                             long long count, bool markMayJoin)
{
    // A new edit drops what could have been redone.
    if (applied < actions.size()) {
        actions.resize(applied);
        if (savePoint > static_cast<long long>(applied))
            savePoint = -1;
    }
    const bool blocked = mergeBlocked;
    mergeBlocked = false;
    const int lastStep = actions.empty() ? -1 : actions.back().step;
    int step = lastStep + 1;
    if (groupDepth > 0) {
        if (groupStarted)
            step = lastStep;
        groupStarted = true;
    } else if (!actions.empty() && !blocked && savePoint != static_cast<long long>(applied)) {
        cUndoAction& previous = actions.back();
        if (kind == action_kind::mark) {
            if (markMayJoin)
                step = lastStep;
        } else if (kind == action_kind::insertion) {
            // Typing forms one step, up to a line end.
            if (previous.kind == action_kind::insertion &&
                position == previous.position + static_cast<long long>(previous.bytes.size()) &&
                !editorDocument::holdsLineEnd(bytes, count)) {
                previous.bytes.append(bytes, static_cast<size_t>(count));
                return;
            }
        } else if (previous.kind == action_kind::deletion && count == 1) {
            // So do characters deleted one by one, forward (Delete) or backward (BackSpace).
            if (position == previous.position) {
                previous.bytes.append(bytes, static_cast<size_t>(count));
                return;
            }
            if (position + count == previous.position) {
                previous.bytes.insert(previous.bytes.begin(), bytes[0]);
                previous.position = position;
                return;
            }
        }
    }
    actions.push_back(
        cUndoAction{kind, position, std::string(bytes, static_cast<size_t>(count)), step});
    applied = actions.size();
}

void cEditorDocument::addUndoMark(int token, bool mayJoin)
{
    if (!collectUndo || reporting)
        return;
    record(action_kind::mark, token, "", 0, mayJoin);
}

void cEditorDocument::endUndoGroup()
{
    assert(groupDepth > 0);
    if (--groupDepth == 0) {
        groupStarted = false;
        mergeBlocked = true;
    }
}

int cEditorDocument::currentUndoStep() const
{
    return applied == 0 ? 0 : actions[applied - 1].step + 1;
}

void cEditorDocument::undo()
{
    if (applied == 0 || reporting)
        return;
    const int step = actions[applied - 1].step;
    size_t first = applied;
    while (first > 0 && actions[first - 1].step == step)
        --first;
    const bool multiStep = applied - first > 1;
    while (applied > first) {
        const cUndoAction& action = actions[--applied];
        const cReportFlags flags{editorDocument::performed_by::undo, applied == first, multiStep};
        const auto count = static_cast<long long>(action.bytes.size());
        switch (action.kind) {
        case action_kind::insertion:
            eraseBytes(action.position, count, flags);
            break;
        case action_kind::deletion:
            insertBytes(action.position, action.bytes.data(), count, flags);
            break;
        case action_kind::mark:
            reportMark(static_cast<int>(action.position), flags);
            break;
        }
    }
    mergeBlocked = true;
}

void cEditorDocument::redo()
{
    if (applied >= actions.size() || reporting)
        return;
    const int step = actions[applied].step;
    size_t end = applied;
    while (end < actions.size() && actions[end].step == step)
        ++end;
    const bool multiStep = end - applied > 1;
    while (applied < end) {
        const cUndoAction& action = actions[applied++];
        const cReportFlags flags{editorDocument::performed_by::redo, applied == end, multiStep};
        const auto count = static_cast<long long>(action.bytes.size());
        switch (action.kind) {
        case action_kind::insertion:
            insertBytes(action.position, action.bytes.data(), count, flags);
            break;
        case action_kind::deletion:
            eraseBytes(action.position, count, flags);
            break;
        case action_kind::mark:
            reportMark(static_cast<int>(action.position), flags);
            break;
        }
    }
    mergeBlocked = true;
}

void cEditorDocument::emptyUndoHistory()
{
    // Not under an undo in progress, which walks the history.
    if (reporting)
        return;
    actions.clear();
    actions.shrink_to_fit();
    applied = 0;
    savePoint = 0;
    groupStarted = false;
}

int cEditorDocument::lastChild(int line, int level) const
{
    using namespace editorDocument;
    if (line < 0 || line >= lines())
        return line;
    if (level < 0)
        level = foldLevel(line) & fold_level_number_mask;
    const auto under = [level](int levelTried) {
        return (levelTried & fold_level_white_flag) != 0 ||
               (levelTried & fold_level_number_mask) > level;
    };
    int last = line;
    while (last + 1 < lines() && under(foldLevel(last + 1)))
        ++last;
    // White lines at the end belong to the fold after it when that one is outer.
    const int after =
        last + 1 < lines() ? foldLevel(last + 1) & fold_level_number_mask : fold_level_base;
    if (last > line && level > after) {
        while (last > line && (foldLevel(last) & fold_level_white_flag) != 0)
            --last;
    }
    return last;
}

int cEditorDocument::foldParent(int line) const
{
    using namespace editorDocument;
    if (line <= 0 || line >= lines())
        return -1;
    const int level = foldLevel(line) & fold_level_number_mask;
    for (int look = line - 1; look >= 0; --look) {
        const int tried = foldLevel(look);
        if ((tried & fold_level_header_flag) != 0 && (tried & fold_level_number_mask) < level)
            return look;
    }
    return -1;
}

void cEditorDocument::setLineState(int line, int state)
{
    if (line < 0 || line >= lines())
        return;
    if (lineStates.empty()) {
        if (state == 0)
            return;
        lineStates.assign(static_cast<size_t>(lines()), 0);
    }
    lineStates[static_cast<size_t>(line)] = state;
}

void cEditorDocument::addMarker(int line, int marker)
{
    if (line >= 0 && line < lines() && marker >= 0 && marker < 32)
        markerMasks[static_cast<size_t>(line)] |= 1U << marker;
}

void cEditorDocument::deleteMarker(int line, int marker)
{
    if (line >= 0 && line < lines() && marker >= 0 && marker < 32)
        markerMasks[static_cast<size_t>(line)] &= ~(1U << marker);
}

void cEditorDocument::setStyle(long long position, long long count, unsigned char style)
{
    position = std::clamp(position, 0LL, length());
    count = std::min(count, length() - position);
    styles.fill(position, static_cast<char>(style), count);
}

void cEditorDocument::setStyles(long long position, const unsigned char* values, long long count)
{
    position = std::clamp(position, 0LL, length());
    count = std::min(count, length() - position);
    styles.overwrite(position, reinterpret_cast<const char*>(values), count);
}

void cEditorDocument::setStyleMasked(long long position, long long count, unsigned char style,
                                     unsigned char mask)
{
    if (mask == 0xFF) {
        setStyle(position, count, style);
        return;
    }
    position = std::clamp(position, 0LL, length());
    count = std::min(count, length() - position);
    for (long long i = 0; i < count; ++i) {
        const unsigned char old = styles.at(position + i);
        const auto value = static_cast<char>((old & ~mask) | (style & mask));
        styles.fill(position + i, value, 1);
    }
}

void cEditorDocument::setStylesMasked(long long position, const unsigned char* values,
                                      long long count, unsigned char mask)
{
    if (mask == 0xFF) {
        setStyles(position, values, count);
        return;
    }
    position = std::clamp(position, 0LL, length());
    count = std::min(count, length() - position);
    for (long long i = 0; i < count; ++i) {
        const unsigned char old = styles.at(position + i);
        const auto value = static_cast<char>((old & ~mask) | (values[i] & mask));
        styles.fill(position + i, value, 1);
    }
}

void cEditorDocument::clearStylesAndLevels()
{
    styles.fill(0, 0, styles.length());
    std::fill(levels.begin(), levels.end(), editorDocument::fold_level_base);
}

void cEditorDocument::rebuildLines()
{
    const char* all = text.contiguous();
    const long long n = text.length();
    std::vector<long long> found{0};
    // Room for lines of 32 bytes on average, so that the starts of a large file are rarely
    // copied while growing (room not written to costs no memory).
    found.reserve(static_cast<size_t>(n / 32) + 16);
    editorDocument::appendInnerLineStarts(all, n, 0, found);
    if (n > 0 && (all[n - 1] == '\n' || all[n - 1] == '\r'))
        found.push_back(n);
    levels.assign(found.size(), editorDocument::fold_level_base);
    markerMasks.assign(found.size(), 0);
    lineStates.clear();
    starts.assign(std::move(found));
}

void cEditorDocument::replaceWholeText(cEditorGapBuffer& loaded)
{
    // Reported as two changes that really take place one after the other: the old text goes,
    // the new one comes; nothing is recorded and the history empties.
    emptyUndoHistory();
    if (length() > 0) {
        cEditorChange change;
        change.insertion = false;
        change.length = length();
        change.linesAdded = 1 - lines();
        cEditorGapBuffer old;
        takeWholeText(old);
        markerMasks.assign(1, 0);
        levels.assign(1, editorDocument::fold_level_base);
        change.bytes = old.contiguous();
        report(change);
    }
    text.swapWith(loaded);
    styles.clear();
    styles.insertFill(0, 0, text.length());
    rebuildLines();
    if (text.length() > 0) {
        cEditorChange change;
        change.length = text.length();
        change.bytes = text.contiguous();
        change.linesAdded = lines() - 1;
        report(change);
    }
}

void cEditorDocument::setText(const char* bytes, long long count)
{
    count = std::max(count, 0LL);
    if (reporting || count > lengthLimit)
        return;
    cEditorGapBuffer loaded;
    std::memcpy(loaded.appendArea(count), bytes, static_cast<size_t>(count));
    loaded.commitAtEnd(count);
    replaceWholeText(loaded);
}

void cEditorDocument::reserve(long long count)
{
    count = std::min(count, lengthLimit);
    if (count <= length())
        return;
    text.reserve(count - length());
    styles.reserve(count - length());
    plannedLength = count;
}

void cEditorDocument::reserveLines(size_t count)
{
    starts.reserve(count);
    levels.reserve(count);
    markerMasks.reserve(count);
}

bool cEditorDocument::readFile(const std::string& path)
{
    if (reporting)
        return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(file.get());
    if (size < 0 || size > lengthLimit || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    // Read into a buffer of its own first, so that a failed read leaves the document as
    // it was; the buffer then becomes the document's text without a copy.
    cEditorGapBuffer loaded;
    char* area = loaded.appendArea(size);
    const size_t got = std::fread(area, 1, static_cast<size_t>(size), file.get());
    if (got != static_cast<size_t>(size) || std::ferror(file.get()) != 0)
        return false;
    loaded.commitAtEnd(size);
    replaceWholeText(loaded);
    return true;
}

bool cEditorDocument::writeFile(const std::string& path) const
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        return false;
    std::vector<char> chunk(1 << 20);
    for (long long position = 0; position < length();) {
        const long long count =
            std::min<long long>(static_cast<long long>(chunk.size()), length() - position);
        text.copyOut(position, count, chunk.data());
        if (std::fwrite(chunk.data(), 1, static_cast<size_t>(count), file.get()) !=
            static_cast<size_t>(count))
            return false;
        position += count;
    }
    return std::fclose(file.release()) == 0;
}

}  // namespace qv3
