// cEditorComponent: the keyboard commands that need no display (caret moves by characters,
// words and lines, deleting, tabs, line ends, line commands) and typing.
#include <algorithm>
#include <cstring>
#include <string>

#include "editor/component/editor_component.h"
#include "editor/component/editor_text_rules.h"

namespace qv3
{

namespace
{

bool commandIsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

}  // namespace

long long cEditorComponent::positionBefore(long long position) const
{
    position = clampPosition(position);
    if (position == 0)
        return 0;
    if (position >= 2 && doc.charAt(position - 1) == '\n' && doc.charAt(position - 2) == '\r')
        return position - 2;
    // Valid UTF-8 moves as one character whatever the code page: the display shows it so.
    if (doc.charAt(position - 1) >= 0x80) {
        // The start of a valid sequence that ends right here, else the single byte.
        for (long long start = position - 1; start >= 0 && start >= position - 4; --start) {
            if (!commandIsContinuation(doc.charAt(start))) {
                unsigned char bytes[4] = {};
                const long long count = position - start;
                for (long long i = 0; i < count; ++i)
                    bytes[i] = doc.charAt(start + i);
                int length = 1;
                const unsigned int value = editorText::decodeCharacter(bytes, count, true, length);
                if (value < editorText::raw_byte_base && length == count)
                    return start;
                break;
            }
        }
    }
    return position - 1;
}

long long cEditorComponent::positionAfter(long long position) const
{
    const long long length = doc.length();
    position = clampPosition(position);
    if (position >= length)
        return length;
    if (doc.charAt(position) == '\r' && position + 1 < length && doc.charAt(position + 1) == '\n')
        return position + 2;
    if (doc.charAt(position) >= 0x80) {
        unsigned char bytes[4] = {};
        const long long count = std::min(4LL, length - position);
        for (long long i = 0; i < count; ++i)
            bytes[i] = doc.charAt(position + i);
        int used = 1;
        editorText::decodeCharacter(bytes, count, true, used);
        return position + used;
    }
    return position + 1;
}

long long cEditorComponent::wordStart(long long position, int direction) const
{
    using editorText::char_class;
    const long long length = doc.length();
    position = clampPosition(position);
    if (direction < 0) {
        while (position > 0 && editorText::classOf(doc.charAt(position - 1)) == char_class::blank)
            --position;
        if (position > 0) {
            const char_class start = editorText::classOf(doc.charAt(position - 1));
            while (position > 0 && editorText::classOf(doc.charAt(position - 1)) == start)
                --position;
        }
        return position;
    }
    if (position < length) {
        const char_class start = editorText::classOf(doc.charAt(position));
        while (position < length && editorText::classOf(doc.charAt(position)) == start)
            ++position;
    }
    while (position < length && editorText::classOf(doc.charAt(position)) == char_class::blank)
        ++position;
    return position;
}

long long cEditorComponent::wordEdge(long long position, int direction) const
{
    const long long length = doc.length();
    position = clampPosition(position);
    // The class of the character the edge belongs to: after position going on, before it
    // going back.
    if (direction < 0) {
        if (position == 0)
            return 0;
        const auto kind = editorText::classOf(doc.charAt(position - 1));
        while (position > 0 && editorText::classOf(doc.charAt(position - 1)) == kind)
            --position;
        return position;
    }
    if (position >= length)
        return length;
    const auto kind = editorText::classOf(doc.charAt(position));
    while (position < length && editorText::classOf(doc.charAt(position)) == kind)
        ++position;
    return position;
}

long long cEditorComponent::column(long long position) const
{
    const long long start = doc.lineStart(doc.lineFromPosition(position));
    long long result = 0;
    for (long long i = start; i < position; ++i) {
        const unsigned char byte = doc.charAt(i);
        if (byte == '\t')
            result = (result / tabSize + 1) * tabSize;
        else if (!commandIsContinuation(byte))
            ++result;
    }
    return result;
}

void cEditorComponent::moveByKeyboard(long long newCaret, bool extend)
{
    setSelection(newCaret, extend ? anchor : newCaret);
}

bool cEditorComponent::replaceRange(long long position, long long count, const char* bytes,
                                    long long insert)
{
    if (!canEdit() || !doc.canGrowBy(insert - count))
        return false;
    doc.beginUndoGroup();
    doc.erase(position, count);
    doc.insert(position, bytes, insert);
    doc.endUndoGroup();
    return true;
}

bool cEditorComponent::typeText(const char* bytes, long long count)
{
    if (bytes == nullptr || count <= 0)
        return false;
    bool typed = false;
    asMessage([&] {
        const long long start = selectionStart();
        const long long removed = selectionEnd() - start;
        if (canEdit() && doc.canGrowBy(count - removed)) {
            // Typing over a selection is one step; plain typing joins the typing before it.
            if (removed > 0) {
                typed = replaceRange(start, removed, bytes, count);
            } else {
                doc.insert(start, bytes, count);
                typed = true;
            }
        }
        if (!typed)
            return;
        setSelection(start + count, start + count);
        // Typed text is UTF-8.
        const bool utf8 = true;
        const auto* unsignedBytes = reinterpret_cast<const unsigned char*>(bytes);
        for (long long i = 0; i < count;) {
            int length = 1;
            const unsigned int value =
                editorText::decodeCharacter(unsignedBytes + i, count - i, utf8, length);
            SCNotification notification{};
            notification.nmhdr.code = SCN_CHARADDED;
            notification.ch = static_cast<int>(
                value >= editorText::raw_byte_base ? value - editorText::raw_byte_base : value);
            notify(notification);
            i += length;
        }
        // An open list follows the word typed so far.
        if (completion.active)
            completionTyped();
    });
    return typed;
}

void cEditorComponent::styledFirst(long long position, long long count)
{
    if (count <= 0)
        return;
    styledFrom = position;
    styledTo = position + count;
    if (onStyling)
        onStyling(position, count);
}

bool cEditorComponent::takeStyledRange(long long& from, long long& to)
{
    if (styledFrom < 0)
        return false;
    from = styledFrom;
    to = styledTo;
    styledFrom = -1;
    styledTo = -1;
    return true;
}

void cEditorComponent::deleteBack(bool acrossLines)
{
    const long long start = selectionStart();
    if (selectionEnd() > start) {
        if (replaceRange(start, selectionEnd() - start, "", 0))
            setSelection(start, start);
        return;
    }
    if (caret == 0 || !canEdit())
        return;
    const long long from = positionBefore(caret);
    if (!acrossLines && doc.lineFromPosition(from) != doc.lineFromPosition(caret))
        return;
    doc.erase(from, caret - from);
    setSelection(from, from);
}

void cEditorComponent::deleteForward()
{
    const long long start = selectionStart();
    if (selectionEnd() > start) {
        if (replaceRange(start, selectionEnd() - start, "", 0))
            setSelection(start, start);
        return;
    }
    if (caret >= doc.length() || !canEdit())
        return;
    doc.erase(caret, positionAfter(caret) - caret);
}

void cEditorComponent::insertTab()
{
    std::string indent = "\t";
    if (!tabsUsed) {
        const long long at = column(selectionStart());
        indent.assign(static_cast<size_t>(tabSize - at % tabSize), ' ');
    }
    const long long start = selectionStart();
    if (replaceRange(start, selectionEnd() - start, indent.data(),
                     static_cast<long long>(indent.size())))
        setSelection(start + static_cast<long long>(indent.size()),
                     start + static_cast<long long>(indent.size()));
}

void cEditorComponent::removeIndent()
{
    // One level of the line's indentation, when the caret stands inside it.
    const int line = doc.lineFromPosition(caret);
    const long long start = doc.lineStart(line);
    long long indentEnd = start;
    while (indentEnd < doc.lineEnd(line) &&
           (doc.charAt(indentEnd) == ' ' || doc.charAt(indentEnd) == '\t'))
        ++indentEnd;
    if (caret > indentEnd || indentEnd == start || !canEdit())
        return;
    long long count = 0;
    if (doc.charAt(start) == '\t') {
        count = 1;
    } else {
        while (count < tabSize && start + count < indentEnd && doc.charAt(start + count) == ' ')
            ++count;
    }
    const long long newCaret = std::max(caret - count, start);
    doc.erase(start, count);
    setSelection(newCaret, newCaret);
}

void cEditorComponent::newLine()
{
    // Typed like any text: over the selection, SCN_CHARADDED for each byte of the line end.
    const char* end = lineEndText();
    typeText(end, static_cast<long long>(std::strlen(end)));
}

sptr_t cEditorComponent::lineCommand(unsigned int message)
{
    if (!canEdit())
        return 0;
    const int first = doc.lineFromPosition(selectionStart());
    int last = doc.lineFromPosition(selectionEnd());
    // A selection that ends at a line's start does not take that line.
    if (last > first && selectionEnd() == doc.lineStart(last))
        --last;
    const long long start = doc.lineStart(first);
    const long long end = doc.lineStart(last + 1);
    switch (message) {
    case SCI_LINEDELETE:
        if (replaceRange(start, end - start, "", 0))
            setSelection(start, start);
        return 0;
    case SCI_LINEDUPLICATE: {
        // The line again below it; a last line without a line end gets one between.
        std::string copy = doc.textRange(start, end - start);
        long long at = end;
        if (doc.lineEnd(last) == end) {
            copy.insert(0, lineEndText());
        }
        replaceRange(at, 0, copy.data(), static_cast<long long>(copy.size()));
        return 0;
    }
    case SCI_SELECTIONDUPLICATE: {
        if (selectionEnd() == selectionStart())
            return lineCommand(SCI_LINEDUPLICATE);
        const long long from = selectionStart();
        const long long to = selectionEnd();
        const std::string copy = doc.textRange(from, to - from);
        const long long oldCaret = caret;
        const long long oldAnchor = anchor;
        if (replaceRange(to, 0, copy.data(), static_cast<long long>(copy.size())))
            setSelection(oldCaret, oldAnchor);
        return 0;
    }
    case SCI_LINETRANSPOSE: {
        // The caret's line and the one before it change places (their line ends stay).
        const int line = doc.lineFromPosition(caret);
        if (line == 0)
            return 0;
        const long long aStart = doc.lineStart(line - 1);
        const long long aEnd = doc.lineEnd(line - 1);
        const long long bStart = doc.lineStart(line);
        const long long bEnd = doc.lineEnd(line);
        const std::string a = doc.textRange(aStart, aEnd - aStart);
        const std::string between = doc.textRange(aEnd, bStart - aEnd);
        const std::string b = doc.textRange(bStart, bEnd - bStart);
        const std::string swapped = b + between + a;
        const long long offset = caret - bStart;
        if (replaceRange(aStart, bEnd - aStart, swapped.data(),
                         static_cast<long long>(swapped.size()))) {
            const long long newBStart = aStart + static_cast<long long>(b.size() + between.size());
            const long long newCaret = std::min(newBStart + offset, doc.lineEnd(line));
            setSelection(newCaret, newCaret);
        }
        return 0;
    }
    default:
        return 0;
    }
}

sptr_t cEditorComponent::handleCommandMessage(unsigned int message, uptr_t wParam, sptr_t,
                                              bool& handled)
{
    handled = true;
    const auto line = [this] { return doc.lineFromPosition(caret); };
    switch (message) {
    case SCI_CHARLEFT:
    case SCI_CHARLEFTEXTEND:
        // Without extending, a selection collapses to its start.
        if (message == SCI_CHARLEFT && caret != anchor)
            moveByKeyboard(selectionStart(), false);
        else
            moveByKeyboard(positionBefore(caret), message == SCI_CHARLEFTEXTEND);
        return 0;
    case SCI_CHARRIGHT:
    case SCI_CHARRIGHTEXTEND:
        if (message == SCI_CHARRIGHT && caret != anchor)
            moveByKeyboard(selectionEnd(), false);
        else
            moveByKeyboard(positionAfter(caret), message == SCI_CHARRIGHTEXTEND);
        return 0;
    case SCI_WORDLEFT:
    case SCI_WORDLEFTEXTEND:
        moveByKeyboard(wordStart(caret, -1), message == SCI_WORDLEFTEXTEND);
        return 0;
    case SCI_WORDRIGHT:
    case SCI_WORDRIGHTEXTEND:
        moveByKeyboard(wordStart(caret, 1), message == SCI_WORDRIGHTEXTEND);
        return 0;
    case SCI_HOME:
    case SCI_HOMEEXTEND:
        moveByKeyboard(doc.lineStart(line()), message == SCI_HOMEEXTEND);
        return 0;
    case SCI_VCHOME:
    case SCI_VCHOMEEXTEND: {
        // The line's first character that is no blank; from there, the line's start.
        long long first = doc.lineStart(line());
        while (first < doc.lineEnd(line()) &&
               (doc.charAt(first) == ' ' || doc.charAt(first) == '\t'))
            ++first;
        moveByKeyboard(caret == first ? doc.lineStart(line()) : first, message == SCI_VCHOMEEXTEND);
        return 0;
    }
    case SCI_LINEEND:
    case SCI_LINEENDEXTEND:
        moveByKeyboard(doc.lineEnd(line()), message == SCI_LINEENDEXTEND);
        return 0;
    case SCI_DOCUMENTSTART:
    case SCI_DOCUMENTSTARTEXTEND:
        moveByKeyboard(0, message == SCI_DOCUMENTSTARTEXTEND);
        return 0;
    case SCI_DOCUMENTEND:
    case SCI_DOCUMENTENDEXTEND:
        moveByKeyboard(doc.length(), message == SCI_DOCUMENTENDEXTEND);
        return 0;
    case SCI_CANCEL:
        moveByKeyboard(caret, false);
        return 0;
    case SCI_DELETEBACK:
    case SCI_DELETEBACKNOTLINE:
        deleteBack(message == SCI_DELETEBACK);
        return 0;
    case SCI_CLEAR:
        deleteForward();
        return 0;
    case SCI_DELWORDLEFT: {
        const long long from = wordStart(caret, -1);
        if (from < caret && replaceRange(from, caret - from, "", 0))
            setSelection(from, from);
        return 0;
    }
    case SCI_DELWORDRIGHT: {
        const long long to = wordStart(caret, 1);
        if (to > caret)
            replaceRange(caret, to - caret, "", 0);
        return 0;
    }
    case SCI_TAB:
        insertTab();
        return 0;
    case SCI_BACKTAB:
        removeIndent();
        return 0;
    case SCI_NEWLINE:
        newLine();
        return 0;
    case SCI_LINEDELETE:
    case SCI_LINEDUPLICATE:
    case SCI_SELECTIONDUPLICATE:
    case SCI_LINETRANSPOSE:
        return lineCommand(message);
    case SCI_WORDSTARTPOSITION:
        return static_cast<sptr_t>(wordEdge(editorMessage::signedParameter(wParam), -1));
    case SCI_WORDENDPOSITION:
        return static_cast<sptr_t>(wordEdge(editorMessage::signedParameter(wParam), 1));
    case SCI_POSITIONBEFORE:
        return static_cast<sptr_t>(positionBefore(editorMessage::signedParameter(wParam)));
    case SCI_POSITIONAFTER:
        return static_cast<sptr_t>(positionAfter(editorMessage::signedParameter(wParam)));
    case SCI_SETTABWIDTH:
        if (static_cast<sptr_t>(wParam) > 0)
            tabSize = static_cast<int>(std::min<uptr_t>(wParam, 256));
        return 0;
    case SCI_GETTABWIDTH:
        return tabSize;
    case SCI_SETUSETABS:
        tabsUsed = wParam != 0;
        return 0;
    case SCI_GETUSETABS:
        return tabsUsed ? 1 : 0;
    case SCI_GETCHARACTERPOINTER:
        // The text as one array with a zero byte after it, valid until the next change.
        return reinterpret_cast<sptr_t>(doc.contiguousText());
    case SCI_ALLOCATE:
        doc.reserve(editorMessage::signedParameter(wParam));
        return 0;
    default:
        handled = false;
        return 0;
    }
}

}  // namespace qv3
