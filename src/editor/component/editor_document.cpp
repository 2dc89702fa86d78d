// cEditorDocument: text, styles, lines and undo of one editor document.
#include "editor/component/editor_document.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <memory>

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
    long long end = lineStart(line + 1);
    const long long begin = lineStart(line);
    if (line + 1 < lines() && end > begin && text.at(end - 1) == '\n')
        --end;
    if (end > begin && text.at(end - 1) == '\r')
        --end;
    return end;
}

int cEditorDocument::lineFromPosition(long long position) const
{
    return starts.lineFromPosition(std::clamp(position, 0LL, length()));
}

void cEditorDocument::insert(long long position, const char* bytes, long long count)
{
    position = std::clamp(position, 0LL, length());
    if (count <= 0)
        return;
    record(true, position, bytes, count);
    insertBytes(position, bytes, count, editorDocument::performed_by::user, true);
}

void cEditorDocument::erase(long long position, long long count)
{
    position = std::clamp(position, 0LL, length());
    count = std::min(count, length() - position);
    if (count <= 0)
        return;
    if (collectUndo) {
        std::string removed(static_cast<size_t>(count), '\0');
        text.copyOut(position, count, removed.data());
        record(false, position, removed.data(), count);
    }
    eraseBytes(position, count, editorDocument::performed_by::user, true);
}

void cEditorDocument::insertBytes(long long position, const char* bytes, long long count,
                                  editorDocument::performed_by by, bool lastInStep)
{
    const int line = starts.lineFromPosition(position);
    text.insert(position, bytes, count);
    styles.insertFill(position, 0, count);
    starts.shiftAfter(line, count);
    std::vector<long long> newStarts;
    for (const char* p = bytes; (p = static_cast<const char*>(std::memchr(
                                     p, '\n', static_cast<size_t>(bytes + count - p)))) != nullptr;
         ++p)
        newStarts.push_back(position + (p - bytes) + 1);
    const auto added = static_cast<int>(newStarts.size());
    if (added > 0) {
        starts.insertLines(line + 1, newStarts);
        levels.insert(levels.begin() + line + 1, static_cast<size_t>(added),
                      levels[static_cast<size_t>(line)] & ~editorDocument::fold_level_header_flag);
        markerMasks.insert(markerMasks.begin() + line + 1, static_cast<size_t>(added), 0);
    }
    if (onChange) {
        cEditorChange change;
        change.insertion = true;
        change.position = position;
        change.length = count;
        change.bytes = bytes;
        change.line = line;
        change.linesAdded = added;
        change.performedBy = by;
        change.lastInStep = lastInStep;
        onChange(change);
    }
}

void cEditorDocument::eraseBytes(long long position, long long count,
                                 editorDocument::performed_by by, bool lastInStep)
{
    const int first = starts.lineFromPosition(position);
    const int last = starts.lineFromPosition(position + count);
    const int removed = last - first;
    // The report hands the deleted bytes on; they are copied only when someone listens.
    std::string deleted;
    if (onChange) {
        deleted.resize(static_cast<size_t>(count));
        text.copyOut(position, count, deleted.data());
    }
    text.erase(position, count);
    styles.erase(position, count);
    if (removed > 0) {
        // Markers of joined lines stay on the line they joined.
        for (int line = first + 1; line <= last; ++line)
            markerMasks[static_cast<size_t>(first)] |= markerMasks[static_cast<size_t>(line)];
        starts.removeLines(first + 1, removed);
        levels.erase(levels.begin() + first + 1, levels.begin() + last + 1);
        markerMasks.erase(markerMasks.begin() + first + 1, markerMasks.begin() + last + 1);
    }
    starts.shiftAfter(first, -count);
    if (onChange) {
        cEditorChange change;
        change.insertion = false;
        change.position = position;
        change.length = count;
        change.bytes = deleted.data();
        change.line = first;
        change.linesAdded = -removed;
        change.performedBy = by;
        change.lastInStep = lastInStep;
        onChange(change);
    }
}

void cEditorDocument::record(bool insertion, long long position, const char* bytes, long long count)
{
    if (!collectUndo)
        return;
    // A new edit drops what could have been redone.
    if (applied < actions.size()) {
        actions.resize(applied);
        if (savePoint > static_cast<long long>(applied))
            savePoint = -1;
    }
    const int lastStep = actions.empty() ? -1 : actions.back().step;
    int step = lastStep + 1;
    if (groupDepth > 0) {
        if (groupStarted)
            step = lastStep;
        groupStarted = true;
    } else if (!actions.empty() && savePoint != static_cast<long long>(applied)) {
        // Typing and deleting character by character form one step, up to a line end.
        cUndoAction& previous = actions.back();
        const bool typing =
            insertion && previous.insertion &&
            position == previous.position + static_cast<long long>(previous.bytes.size()) &&
            std::memchr(bytes, '\n', static_cast<size_t>(count)) == nullptr;
        const bool deleting =
            !insertion && !previous.insertion && count == 1 &&
            (position == previous.position || position + count == previous.position);
        if (typing || (deleting && position == previous.position)) {
            previous.bytes.append(bytes, static_cast<size_t>(count));
            return;
        }
        if (deleting) {
            previous.bytes.insert(0, bytes, static_cast<size_t>(count));
            previous.position = position;
            return;
        }
    }
    actions.push_back(
        cUndoAction{insertion, position, std::string(bytes, static_cast<size_t>(count)), step});
    applied = actions.size();
}

void cEditorDocument::endUndoGroup()
{
    assert(groupDepth > 0);
    if (--groupDepth == 0)
        groupStarted = false;
}

int cEditorDocument::currentUndoStep() const
{
    return applied == 0 ? 0 : actions[applied - 1].step + 1;
}

void cEditorDocument::undo()
{
    if (applied == 0)
        return;
    const int step = actions[applied - 1].step;
    while (applied > 0 && actions[applied - 1].step == step) {
        const cUndoAction& action = actions[--applied];
        const bool last = applied == 0 || actions[applied - 1].step != step;
        const auto count = static_cast<long long>(action.bytes.size());
        if (action.insertion)
            eraseBytes(action.position, count, editorDocument::performed_by::undo, last);
        else
            insertBytes(action.position, action.bytes.data(), count,
                        editorDocument::performed_by::undo, last);
    }
}

void cEditorDocument::redo()
{
    if (applied >= actions.size())
        return;
    const int step = actions[applied].step;
    while (applied < actions.size() && actions[applied].step == step) {
        const cUndoAction& action = actions[applied++];
        const bool last = applied == actions.size() || actions[applied].step != step;
        const auto count = static_cast<long long>(action.bytes.size());
        if (action.insertion)
            insertBytes(action.position, action.bytes.data(), count,
                        editorDocument::performed_by::redo, last);
        else
            eraseBytes(action.position, count, editorDocument::performed_by::redo, last);
    }
}

void cEditorDocument::emptyUndoHistory()
{
    actions.clear();
    actions.shrink_to_fit();
    applied = 0;
    savePoint = 0;
    groupStarted = false;
}

int cEditorDocument::lastChild(int line) const
{
    const int level = foldLevel(line);
    if ((level & editorDocument::fold_level_header_flag) == 0)
        return line;
    const int number = level & editorDocument::fold_level_number_mask;
    int last = line;
    for (int next = line + 1; next < lines(); ++next) {
        if ((foldLevel(next) & editorDocument::fold_level_number_mask) <= number)
            break;
        last = next;
    }
    return last;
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

void cEditorDocument::rebuildLines()
{
    const char* all = text.contiguous();
    const long long n = text.length();
    std::vector<long long> found;
    for (const char* p = all;
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(all + n - p)))) !=
         nullptr;
         ++p)
        found.push_back(p - all + 1);
    starts.reset();
    starts.insertLines(1, found);
    levels.assign(found.size() + 1, editorDocument::fold_level_base);
    markerMasks.assign(found.size() + 1, 0);
}

void cEditorDocument::setText(const char* bytes, long long count)
{
    const bool collect = collectUndo;
    collectUndo = false;
    erase(0, length());
    collectUndo = collect;
    text.clear();
    styles.clear();
    std::memcpy(text.appendArea(count), bytes, static_cast<size_t>(std::max(count, 0LL)));
    text.commitAtEnd(std::max(count, 0LL));
    styles.insertFill(0, 0, text.length());
    rebuildLines();
    emptyUndoHistory();
    if (onChange && count > 0) {
        cEditorChange change;
        change.position = 0;
        change.length = count;
        change.bytes = bytes;
        change.linesAdded = lines() - 1;
        onChange(change);
    }
}

bool cEditorDocument::readFile(const std::string& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    // Read into a buffer of its own first, so that a failed read leaves the document as
    // it was; the buffer then becomes the document's text without a copy.
    cEditorGapBuffer loaded;
    char* area = loaded.appendArea(size);
    const size_t got = std::fread(area, 1, static_cast<size_t>(size), file.get());
    if (got != static_cast<size_t>(size) || std::ferror(file.get()) != 0)
        return false;
    loaded.commitAtEnd(size);
    const bool collect = collectUndo;
    collectUndo = false;
    erase(0, length());
    collectUndo = collect;
    text.swapWith(loaded);
    styles.clear();
    styles.insertFill(0, 0, text.length());
    rebuildLines();
    emptyUndoHistory();
    if (onChange && size > 0) {
        cEditorChange change;
        change.position = 0;
        change.length = size;
        change.bytes = text.contiguous();
        change.linesAdded = lines() - 1;
        onChange(change);
    }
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
