// cEditorComponent: the message interface over the editor document.
#include "editor/component/editor_component.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editor/component/editor_search.h"
#include "editor/component/editor_text_rules.h"

extern "C" sptr_t qv_editor_component_send_message(qvEditorComponentHandle* component,
                                                   unsigned int message, uptr_t wParam,
                                                   sptr_t lParam)
{
    if (component == nullptr || component->component == nullptr)
        return 0;
    return component->component->sendMessage(message, wParam, lParam);
}

namespace qv3
{

namespace
{

// Where a position goes when text is inserted or deleted before it: a position at the place
// of an insertion stays before the new text; one inside a deleted range goes to its start.
long long componentMovedPosition(long long position, const cEditorChange& change)
{
    if (position <= change.position)
        return position;
    if (change.insertion)
        return position + change.length;
    return position > change.position + change.length ? position - change.length : change.position;
}

}  // namespace

cEditorComponent::cEditorComponent()
    : foldState(doc, [this](int line, int level) { return lastChildStyled(line, level); })
{
    ownHandle.component = this;
    doc.setChangeListener([this](const cEditorChange& change) { documentChanged(change); });
}

cEditorComponent::~cEditorComponent()
{
    releaseLexer();
    doc.setChangeListener(nullptr);
    ownHandle.component = nullptr;
}

void cEditorComponent::setNotificationSink(notificationSink newSink, uptr_t identifier)
{
    sink = std::move(newSink);
    sinkIdentifier = identifier;
}

long long cEditorComponent::clampPosition(long long position) const
{
    return std::clamp(position, 0LL, doc.length());
}

void cEditorComponent::setSelection(long long newCaret, long long newAnchor)
{
    caret = clampPosition(newCaret);
    anchor = clampPosition(newAnchor);
}

void cEditorComponent::selectByMessage(long long newCaret, long long newAnchor)
{
    doc.endUndoMerge();
    setSelection(newCaret, newAnchor);
}

void cEditorComponent::moveSelection(long long newCaret, long long newAnchor)
{
    asMessage([&] { setSelection(newCaret, newAnchor); });
}

sptr_t cEditorComponent::sendMessage(unsigned int message, uptr_t wParam, sptr_t lParam)
{
    sptr_t result = 0;
    asMessage([&] { result = handleMessage(message, wParam, lParam); });
    return result;
}

void cEditorComponent::afterOutermostMessage(long long caretBefore, long long anchorBefore)
{
    checkSavePoint();
    // A change of the selection is told as such; an edit that left it in place as content.
    if (caret != caretBefore || anchor != anchorBefore)
        notifyCode(SCN_UPDATEUI, SC_UPDATE_SELECTION);
    else if (contentChanged)
        notifyCode(SCN_UPDATEUI, SC_UPDATE_CONTENT);
    contentChanged = false;
}

void cEditorComponent::notify(SCNotification& notification)
{
    if (!sink)
        return;
    notification.nmhdr.hwndFrom =
        notificationSource != nullptr ? notificationSource : static_cast<void*>(&ownHandle);
    notification.nmhdr.idFrom = sinkIdentifier;
    sink(notification);
}

void cEditorComponent::notifyCode(unsigned int code, int updated)
{
    SCNotification notification{};
    notification.nmhdr.code = code;
    notification.updated = updated;
    notify(notification);
}

void cEditorComponent::checkSavePoint()
{
    const bool modified = doc.isModified();
    if (modified == reportedModified)
        return;
    reportedModified = modified;
    notifyCode(modified ? SCN_SAVEPOINTLEFT : SCN_SAVEPOINTREACHED);
}

void cEditorComponent::documentChanged(const cEditorChange& change)
{
    const bool byUser = change.performedBy == editorDocument::performed_by::user;
    if (!change.mark) {
        contentChanged = true;
        caret = componentMovedPosition(caret, change);
        anchor = componentMovedPosition(anchor, change);
        // Styles from the start of the changed line on are stale, and from the line before
        // when the edit joined a CR and an LF (the LF now ends that line).
        int staleLine = change.line;
        if (change.position > 0 && doc.charAt(change.position - 1) == '\r')
            staleLine = std::min(staleLine, doc.lineFromPosition(change.position));
        endStyled = std::min({endStyled, doc.lineStart(staleLine), doc.length()});
        if (!byUser)
            stepEnd = change.insertion ? change.position + change.length : change.position;
        completion.start = componentMovedPosition(completion.start, change);
        tip.start = componentMovedPosition(tip.start, change);
        tip.position = componentMovedPosition(tip.position, change);
        foldState.followChange(change);
    }
    if (onChange)
        onChange(change);
    // An edit that leaves the save point says so before it reports itself.
    if (byUser)
        checkSavePoint();
    SCNotification notification{};
    notification.nmhdr.code = SCN_MODIFIED;
    notification.position = static_cast<Sci_Position>(change.position);
    notification.length = static_cast<Sci_Position>(change.length);
    notification.text = change.bytes;
    notification.linesAdded = change.linesAdded;
    notification.line = change.line;
    notification.token = change.token;
    int type =
        change.mark ? SC_MOD_CONTAINER : (change.insertion ? SC_MOD_INSERTTEXT : SC_MOD_DELETETEXT);
    switch (change.performedBy) {
    case editorDocument::performed_by::user:
        type |= SC_PERFORMED_USER;
        break;
    case editorDocument::performed_by::undo:
        type |= SC_PERFORMED_UNDO;
        break;
    case editorDocument::performed_by::redo:
        type |= SC_PERFORMED_REDO;
        break;
    }
    if (!byUser) {
        if (change.multiStep)
            type |= SC_MULTISTEPUNDOREDO;
        if (change.lastInStep)
            type |= SC_LASTSTEPINUNDOREDO;
    }
    notification.modificationType = type;
    notify(notification);
    // Undo and redo tell the save point after the whole step.
    if (!byUser && change.lastInStep)
        checkSavePoint();
}

sptr_t cEditorComponent::handleMessage(unsigned int message, uptr_t wParam, sptr_t lParam)
{
    // A keyboard command may belong to the completion list, or close it.
    if (completion.active || tip.active) {
        if (completionTakes(message)) {
            completionCommand(message);
            return 0;
        }
        popupsBeforeCommand(message);
    }
    bool handled = false;
    sptr_t result = handleTextMessage(message, wParam, lParam, handled);
    if (!handled)
        result = handleSelectionMessage(message, wParam, lParam, handled);
    if (!handled)
        result = handleUndoMessage(message, wParam, lParam, handled);
    if (!handled)
        result = handleStylingMessage(message, wParam, lParam, handled);
    if (!handled)
        result = handleCommandMessage(message, wParam, lParam, handled);
    if (!handled)
        result = handleLineMessage(message, wParam, lParam, handled);
    if (!handled)
        result = handleLexerMessage(message, wParam, lParam, handled);
    if (!handled)
        result = handlePopupMessage(message, wParam, lParam, handled);
    // Deleting back to where the call tip opened closes it.
    if (tip.active && (message == SCI_DELETEBACK || message == SCI_DELETEBACKNOTLINE) &&
        caret <= tip.start) {
        tip = cEditorCallTip{};
        popupsChanged();
    }
    return handled ? result : 0;
}

sptr_t cEditorComponent::copyBytes(long long position, long long count, char* out) const
{
    doc.copyText(position, count, out);
    return static_cast<sptr_t>(count);
}

sptr_t cEditorComponent::handleTextMessage(unsigned int message, uptr_t wParam, sptr_t lParam,
                                           bool& handled)
{
    handled = true;
    char* const out = reinterpret_cast<char*>(lParam);
    const char* const in = reinterpret_cast<const char*>(lParam);
    const long long length = doc.length();
    switch (message) {
    case SCI_SETTEXT: {
        if (in == nullptr || !canEdit())
            return 0;
        const auto count = static_cast<long long>(std::strlen(in));
        if (count > doc.maximumLength())
            return 0;
        doc.setText(in, count);
        setSelection(0, 0);
        return 1;
    }
    case SCI_GETTEXT: {
        if (out == nullptr)
            return static_cast<sptr_t>(length + 1);
        if (wParam == 0)
            return 0;
        const auto count = static_cast<long long>(
            std::min<unsigned long long>(wParam - 1, static_cast<unsigned long long>(length)));
        copyBytes(0, count, out);
        out[count] = '\0';
        return static_cast<sptr_t>(count);
    }
    case SCI_ADDTEXT: {
        const long long count = editorMessage::signedParameter(wParam);
        if (in == nullptr || count <= 0 || !canEdit() || !doc.canGrowBy(count))
            return 0;
        const long long at = caret;
        doc.insert(at, in, count);
        setSelection(at + count, at + count);
        return 0;
    }
    case SCI_APPENDTEXT: {
        const long long count = editorMessage::signedParameter(wParam);
        if (in == nullptr || count <= 0 || !canEdit() || !doc.canGrowBy(count))
            return 0;
        doc.insert(length, in, count);
        return 0;
    }
    case SCI_INSERTTEXT: {
        long long position = editorMessage::signedParameter(wParam);
        if (position == -1)
            position = caret;
        if (in == nullptr || position < 0 || position > length)
            return 0;
        return insertText(position, in, static_cast<long long>(std::strlen(in)));
    }
    case SCI_REPLACESEL:
        if (in == nullptr)
            return 0;
        return replaceSelection(in, static_cast<long long>(std::strlen(in)));
    case SCI_CLEARALL:
        if (!canEdit())
            return 0;
        doc.beginUndoGroup();
        doc.erase(0, length);
        doc.endUndoGroup();
        setSelection(0, 0);
        return 0;
    case SCI_DELETERANGE: {
        const long long position = editorMessage::signedParameter(wParam);
        const long long count = lParam;
        if (position < 0 || count <= 0 || count > length - position || !canEdit())
            return 0;
        doc.erase(position, count);
        return 0;
    }
    case SCI_GETTEXTLENGTH:
    case SCI_GETLENGTH:
        return static_cast<sptr_t>(length);
    case SCI_GETCHARAT: {
        const long long position = editorMessage::signedParameter(wParam);
        return position >= 0 && position < length ? doc.charAt(position) : 0;
    }
    case SCI_GETLINE: {
        const long long line = editorMessage::signedParameter(wParam);
        if (line < 0 || line >= doc.lines())
            return 0;
        const long long start = doc.lineStart(static_cast<int>(line));
        const long long count = doc.lineStart(static_cast<int>(line) + 1) - start;
        return out == nullptr ? static_cast<sptr_t>(count) : copyBytes(start, count, out);
    }
    case SCI_GETCURLINE: {
        const int line = doc.lineFromPosition(caret);
        const long long start = doc.lineStart(line);
        const long long count = doc.lineStart(line + 1) - start;
        if (out == nullptr)
            return static_cast<sptr_t>(count + 1);
        if (wParam > 0) {
            const auto copied = static_cast<long long>(
                std::min<unsigned long long>(wParam - 1, static_cast<unsigned long long>(count)));
            copyBytes(start, copied, out);
            out[copied] = '\0';
        }
        return static_cast<sptr_t>(caret - start);
    }
    case SCI_LINELENGTH: {
        const long long line = editorMessage::signedParameter(wParam);
        if (line < 0 || line >= doc.lines())
            return 0;
        return static_cast<sptr_t>(doc.lineStart(static_cast<int>(line) + 1) -
                                   doc.lineStart(static_cast<int>(line)));
    }
    case SCI_GETLINECOUNT:
        return doc.lines();
    case SCI_LINEFROMPOSITION:
        return doc.lineFromPosition(editorMessage::signedParameter(wParam));
    case SCI_POSITIONFROMLINE: {
        long long line = editorMessage::signedParameter(wParam);
        if (line < 0)
            line = doc.lineFromPosition(selectionStart());
        if (line > doc.lines())
            return -1;
        return static_cast<sptr_t>(doc.lineStart(static_cast<int>(line)));
    }
    case SCI_GETLINEENDPOSITION: {
        const long long line = editorMessage::signedParameter(wParam);
        if (line < 0)
            return 0;
        return static_cast<sptr_t>(
            doc.lineEnd(static_cast<int>(std::min<long long>(line, doc.lines()))));
    }
    case SCI_GETTEXTRANGE: {
        auto* range = reinterpret_cast<Sci_TextRange*>(lParam);
        if (range == nullptr || range->lpstrText == nullptr)
            return 0;
        const long long start = clampPosition(range->chrg.cpMin);
        const long long end = range->chrg.cpMax == -1 ? length : clampPosition(range->chrg.cpMax);
        const long long count = std::max(end - start, 0LL);
        copyBytes(start, count, range->lpstrText);
        range->lpstrText[count] = '\0';
        return static_cast<sptr_t>(count);
    }
    case SCI_GETSELTEXT: {
        const long long count = selectionEnd() - selectionStart();
        if (out == nullptr)
            return static_cast<sptr_t>(count + 1);
        copyBytes(selectionStart(), count, out);
        out[count] = '\0';
        return count == 0 ? 0 : static_cast<sptr_t>(count + 1);
    }
    case SCI_SETCODEPAGE:
        codePage = static_cast<int>(editorMessage::signedParameter(wParam));
        return 0;
    case SCI_GETCODEPAGE:
        return codePage;
    case SCI_CONVERTEOLS:
        return convertLineEnds(static_cast<int>(editorMessage::signedParameter(wParam)));
    case SCI_SETEOLMODE:
        if (wParam <= SC_EOL_LF)
            eolKind = static_cast<int>(wParam);
        return 0;
    case SCI_GETEOLMODE:
        return eolKind;
    default:
        handled = false;
        return 0;
    }
}

sptr_t cEditorComponent::handleSelectionMessage(unsigned int message, uptr_t wParam, sptr_t lParam,
                                                bool& handled)
{
    handled = true;
    const long long position = editorMessage::signedParameter(wParam);
    switch (message) {
    case SCI_GETCURRENTPOS:
        return static_cast<sptr_t>(caret);
    case SCI_SETCURRENTPOS:
        selectByMessage(position, anchor);
        return 0;
    case SCI_GETANCHOR:
        return static_cast<sptr_t>(anchor);
    case SCI_SETANCHOR:
        selectByMessage(caret, position);
        return 0;
    case SCI_GETSELECTIONSTART:
        return static_cast<sptr_t>(selectionStart());
    case SCI_GETSELECTIONEND:
        return static_cast<sptr_t>(selectionEnd());
    case SCI_SETSELECTIONSTART:
        selectByMessage(std::max(caret, position), position);
        return 0;
    case SCI_SETSELECTIONEND:
        selectByMessage(position, std::min(anchor, position));
        return 0;
    case SCI_SETSEL: {
        const long long end = lParam < 0 ? doc.length() : static_cast<long long>(lParam);
        const long long start = position < 0 ? end : position;
        selectByMessage(end, start);
        return 0;
    }
    case SCI_GOTOPOS:
    case SCI_SETEMPTYSELECTION:
        selectByMessage(position, position);
        return 0;
    case SCI_GOTOLINE: {
        const long long start =
            doc.lineStart(static_cast<int>(std::clamp<long long>(position, 0, doc.lines())));
        selectByMessage(start, start);
        return 0;
    }
    case SCI_SELECTALL:
        selectByMessage(0, doc.length());
        return 0;
    case SCI_UPPERCASE:
    case SCI_LOWERCASE:
        return changeCase(message == SCI_UPPERCASE);
    case SCI_SEARCHANCHOR:
        searchAnchor = selectionStart();
        return 0;
    case SCI_SEARCHNEXT:
    case SCI_SEARCHPREV:
        return search(message == SCI_SEARCHNEXT, static_cast<int>(wParam),
                      reinterpret_cast<const char*>(lParam));
    default:
        handled = false;
        return 0;
    }
}

sptr_t cEditorComponent::handleUndoMessage(unsigned int message, uptr_t wParam, sptr_t lParam,
                                           bool& handled)
{
    handled = true;
    switch (message) {
    case SCI_UNDO:
        return undoOrRedo(true);
    case SCI_REDO:
        return undoOrRedo(false);
    case SCI_CANUNDO:
        return doc.canUndo() ? 1 : 0;
    case SCI_CANREDO:
        return doc.canRedo() ? 1 : 0;
    case SCI_BEGINUNDOACTION:
        doc.beginUndoGroup();
        return 0;
    case SCI_ENDUNDOACTION:
        // An end without its beginning is ignored.
        if (doc.undoGroupDepth() > 0)
            doc.endUndoGroup();
        return 0;
    case SCI_EMPTYUNDOBUFFER:
        doc.emptyUndoHistory();
        return 0;
    case SCI_ADDUNDOACTION:
        doc.addUndoMark(static_cast<int>(wParam), (lParam & UNDO_MAY_COALESCE) != 0);
        return 0;
    case SCI_SETUNDOCOLLECTION:
        doc.setUndoCollection(wParam != 0);
        return 0;
    case SCI_GETUNDOCOLLECTION:
        return doc.undoCollection() ? 1 : 0;
    case SCI_SETSAVEPOINT:
        doc.setSavePoint();
        // Told every time, as the file was just saved.
        reportedModified = false;
        notifyCode(SCN_SAVEPOINTREACHED);
        return 0;
    case SCI_GETMODIFY:
        return doc.isModified() ? 1 : 0;
    case SCI_SETREADONLY:
        readOnly = wParam != 0;
        return 0;
    case SCI_GETREADONLY:
        return readOnly ? 1 : 0;
    case SCI_QV_GETCURRENTUNDOACTION:
        return doc.currentUndoStep();
    default:
        handled = false;
        return 0;
    }
}

sptr_t cEditorComponent::handleStylingMessage(unsigned int message, uptr_t wParam, sptr_t lParam,
                                              bool& handled)
{
    handled = true;
    switch (message) {
    case SCI_STARTSTYLING:
        endStyled = clampPosition(editorMessage::signedParameter(wParam));
        stylingMask = static_cast<unsigned char>(lParam & 0xFF);
        return 0;
    case SCI_SETSTYLING:
        setStyling(editorMessage::signedParameter(wParam),
                   static_cast<unsigned char>(lParam & 0xFF));
        return 0;
    case SCI_SETSTYLINGEX: {
        const long long count =
            std::min(editorMessage::signedParameter(wParam), doc.length() - endStyled);
        if (count <= 0 || lParam == 0)
            return 0;
        doc.setStylesMasked(endStyled, reinterpret_cast<const unsigned char*>(lParam), count,
                            stylingMask);
        endStyled += count;
        styled(endStyled - count, count);
        return 0;
    }
    case SCI_GETSTYLEAT: {
        const long long position = editorMessage::signedParameter(wParam);
        return position >= 0 && position < doc.length() ? doc.styleAt(position) : 0;
    }
    case SCI_GETENDSTYLED:
        return static_cast<sptr_t>(endStyled);
    case SCI_CLEARDOCUMENTSTYLE:
        doc.clearStylesAndLevels();
        stylingMask = 0xFF;
        endStyled = doc.length();
        styled(0, doc.length());
        return 0;
    default:
        handled = false;
        return 0;
    }
}

bool cEditorComponent::setStylingMasked(long long count, unsigned char style)
{
    doc.setStyleMasked(endStyled, count, style, stylingMask);
    return true;
}

sptr_t cEditorComponent::insertText(long long position, const char* bytes, long long count)
{
    if (count <= 0 || !canEdit() || !doc.canGrowBy(count))
        return 0;
    // The selection collapses to the caret, which moves on when it stood after the text.
    long long newCaret = caret;
    doc.insert(position, bytes, count);
    if (newCaret > position)
        newCaret += count;
    setSelection(newCaret, newCaret);
    return 0;
}

sptr_t cEditorComponent::replaceSelection(const char* bytes, long long count)
{
    const long long start = selectionStart();
    const long long removed = selectionEnd() - start;
    if (!canEdit() || !doc.canGrowBy(count - removed))
        return 0;
    doc.beginUndoGroup();
    doc.erase(start, removed);
    doc.insert(start, bytes, count);
    doc.endUndoGroup();
    setSelection(start + count, start + count);
    return 0;
}

sptr_t cEditorComponent::convertLineEnds(int mode)
{
    if (mode < SC_EOL_CRLF || mode > SC_EOL_LF || !canEdit())
        return 0;
    // Every line end of the text first, as position and kind; then one edit or two per line
    // end, in order, each keeping the line count (a CR LF pair in between).
    enum class lineEnd : unsigned char
    {
        cr,
        lf,
        crlf
    };
    std::vector<std::pair<long long, lineEnd>> ends;
    const char* all = doc.contiguousText();
    const long long length = doc.length();
    long long growth = 0;
    for (long long i = 0; i < length; ++i) {
        if (all[i] == '\n') {
            ends.emplace_back(i, lineEnd::lf);
        } else if (all[i] == '\r') {
            if (i + 1 < length && all[i + 1] == '\n') {
                ends.emplace_back(i, lineEnd::crlf);
                ++i;
            } else {
                ends.emplace_back(i, lineEnd::cr);
            }
        } else {
            continue;
        }
        const lineEnd kind = ends.back().second;
        if (mode == SC_EOL_CRLF && kind != lineEnd::crlf)
            ++growth;
        else if (mode != SC_EOL_CRLF && kind == lineEnd::crlf)
            --growth;
    }
    if (!doc.canGrowBy(growth))
        return 0;
    doc.beginUndoGroup();
    long long shift = 0;
    for (const auto& [original, kind] : ends) {
        const long long at = original + shift;
        switch (kind) {
        case lineEnd::crlf:
            if (mode == SC_EOL_LF)
                doc.erase(at, 1);
            else if (mode == SC_EOL_CR)
                doc.erase(at + 1, 1);
            else
                continue;
            --shift;
            break;
        case lineEnd::cr:
            if (mode == SC_EOL_CR)
                continue;
            doc.insert(at + 1, "\n", 1);
            if (mode == SC_EOL_LF)
                doc.erase(at, 1);
            else
                ++shift;
            break;
        case lineEnd::lf:
            if (mode == SC_EOL_LF)
                continue;
            doc.insert(at, "\r", 1);
            if (mode == SC_EOL_CR)
                doc.erase(at + 1, 1);
            else
                ++shift;
            break;
        }
    }
    doc.endUndoGroup();
    return 0;
}

sptr_t cEditorComponent::changeCase(bool upper)
{
    const long long start = selectionStart();
    const long long end = selectionEnd();
    if (start == end || !canEdit())
        return 0;
    const std::string original = doc.textRange(start, end - start);
    const std::string mapped =
        editorText::mapCase(original, upper, codePage == editorText::code_page_utf8);
    if (mapped == original)
        return 0;
    // Only the bytes from the first to the last difference are replaced.
    size_t head = 0;
    while (head < original.size() && head < mapped.size() && original[head] == mapped[head])
        ++head;
    size_t tail = 0;
    while (tail < original.size() - head && tail < mapped.size() - head &&
           original[original.size() - 1 - tail] == mapped[mapped.size() - 1 - tail])
        ++tail;
    const auto growth =
        static_cast<long long>(mapped.size()) - static_cast<long long>(original.size());
    if (!doc.canGrowBy(growth))
        return 0;
    const long long oldCaret = caret;
    const long long oldAnchor = anchor;
    doc.beginUndoGroup();
    doc.erase(start + static_cast<long long>(head),
              static_cast<long long>(original.size() - head - tail));
    doc.insert(start + static_cast<long long>(head), mapped.data() + head,
               static_cast<long long>(mapped.size() - head - tail));
    doc.endUndoGroup();
    // The same text stays selected, its end moved by the change of length.
    if (oldCaret > oldAnchor)
        setSelection(oldCaret + growth, oldAnchor);
    else
        setSelection(oldCaret, oldAnchor + growth);
    return 0;
}

sptr_t cEditorComponent::search(bool forward, int flags, const char* pattern)
{
    // Regular expressions are not offered.
    constexpr int known = SCFIND_WHOLEWORD | SCFIND_MATCHCASE | SCFIND_WORDSTART;
    if (pattern == nullptr || (flags & ~known) != 0)
        return -1;
    const editorSearch::cFound found = editorSearch::findText(
        doc, searchAnchor, forward, pattern, static_cast<long long>(std::strlen(pattern)), flags,
        codePage == editorText::code_page_utf8);
    if (found.position < 0)
        return -1;
    selectByMessage(found.position, found.position + found.length);
    return static_cast<sptr_t>(found.position);
}

sptr_t cEditorComponent::undoOrRedo(bool undo)
{
    if (!canEdit() || !(undo ? doc.canUndo() : doc.canRedo()))
        return 0;
    stepEnd = -1;
    if (undo)
        doc.undo();
    else
        doc.redo();
    // The caret goes where the step's last change left the text.
    if (stepEnd >= 0)
        setSelection(stepEnd, stepEnd);
    return 0;
}

}  // namespace qv3
