// Find next and previous, replace and replace all inside one buffer.
#include <algorithm>

#include "editor/buffer/qv_scintilla.h"

qvScintillaConfiguration::cFindReplaceConfiguration& cQvScintilla::initializeSearchFlags(int& flags)
{
    qvScintillaConfiguration::cFindReplaceConfiguration& record = individualFindReplaceConf();
    flags = 0;
    if (record.dialog.flagCaseSensitive)
        flags |= SCFIND_MATCHCASE;
    if (record.dialog.flagEntireWords)
        flags |= SCFIND_WHOLEWORD;
    if (record.dialog.flagWordBeginning)
        flags |= SCFIND_WORDSTART;
    return record;
}

void cQvScintilla::moveSearchAnchor(long long position)
{
    SetCurrentPos(position);
    SetSelectionStart(position);
    SetSelectionEnd(position);
    SearchAnchor();
}

void cQvScintilla::resetSearch()
{
    long long origin = GetSelectionStart();
    if (origin < 0)
        origin = GetCurrentPos();
    searchOrigin = static_cast<int>(origin);
    flagFindNextWrapped = false;
    flagFindPreviousWrapped = false;
}

bool cQvScintilla::findNext(bool continuous)
{
    int flags = 0;
    const std::string text = initializeSearchFlags(flags).dialog.currentSearchText;
    const bool wrappedBefore = flagFindNextWrapped;
    bool wrapped = wrappedBefore;
    flagFindPreviousWrapped = false;
    saveViewPort();
    moveSearchAnchor(GetSelectionEnd());
    long long hit = SearchNextStd(flags, text);
    if (hit < 0) {
        moveSearchAnchor(0);
        hit = SearchNextStd(flags, text);
        if (continuous) {
            wrapped = false;
        } else {
            wrapped = true;
            if (wrappedBefore)
                hit = -1;
        }
    }
    if (wrappedBefore && hit >= searchOrigin) {
        if (continuous) {
            wrapped = false;
        } else {
            flagFindNextWrapped = wrapped;
            restoreViewPort();
            return false;
        }
    }
    flagFindNextWrapped = wrapped;
    if (hit < 0) {
        restoreViewPort();
        return false;
    }
    makeSearchPositionVisible(static_cast<int>(hit), static_cast<int>(text.size()));
    return true;
}

bool cQvScintilla::findPrevious(bool continuous)
{
    int flags = 0;
    const std::string text = initializeSearchFlags(flags).dialog.currentSearchText;
    const bool wrappedBefore = flagFindPreviousWrapped;
    bool wrapped = wrappedBefore;
    flagFindNextWrapped = false;
    saveViewPort();
    moveSearchAnchor(GetSelectionStart());
    long long hit = SearchPrevStd(flags, text);
    if (hit < 0) {
        moveSearchAnchor(GetLength());
        hit = SearchPrevStd(flags, text);
        wrapped = true;
        if (!continuous) {
            if (wrappedBefore)
                hit = -1;
            if (wrappedBefore && hit < searchOrigin) {
                flagFindPreviousWrapped = wrapped;
                restoreViewPort();
                return false;
            }
        }
    } else if (!continuous && wrappedBefore && hit < searchOrigin) {
        flagFindPreviousWrapped = wrapped;
        restoreViewPort();
        return false;
    }
    flagFindPreviousWrapped = wrapped;
    if (hit < 0) {
        restoreViewPort();
        return false;
    }
    makeSearchPositionVisible(static_cast<int>(hit), static_cast<int>(text.size()));
    return true;
}

void cQvScintilla::makeSearchPositionVisible(int position, int length)
{
    const long long line = LineFromPosition(position);
    const long long end = static_cast<long long>(position) + length;
    GotoPos(std::max(position, 0));
    GotoPos(std::max(end, 0LL));
    ensureStyled(position, length);
    EnsureVisible(line);
    SetSelectionStart(position);
    SetSelectionEnd(end);
    int screenX = 0;
    int screenY = 0;
    getWidgetScreenPosition(screenX, screenY);
    const auto pointOf = [&](long long at, int& x, int& y) {
        PointFromPosition(at, x, y);
        x += screenX;
        y += screenY;
    };
    int x = 0;
    int y = 0;
    pointOf(end, x, y);
    qvScintillaConfiguration::cFindReplaceConfiguration& record = individualFindReplaceConf();
    if (!record.checkIsHiddenByDialog(x, y))
        return;
    const long long lineEnd = PositionFromLine(line + 1) - 2;
    if (position < lineEnd) {
        // To the line's end and back: the view scrolls so that the match's end shows.
        GotoPos(std::max(lineEnd, 0LL));
        GotoPos(std::max(position, 0));
        GotoPos(std::max(end, 0LL));
        SetSelectionStart(position);
        SetSelectionEnd(end);
        pointOf(end, x, y);
    }
    int barX = 0;
    int barY = 0;
    int barWidth = 0;
    int barHeight = 0;
    record.getFindDialogPosition(barX, barY, barWidth, barHeight);
    while (barX < x) {
        LineScroll(10, 0);
        int movedX = 0;
        int movedY = 0;
        pointOf(end, movedX, movedY);
        if (movedX >= x || barX >= movedX)
            break;
        x = movedX;
    }
}

bool cQvScintilla::ensureStyled(int position, int length)
{
    const long long line = LineFromPosition(static_cast<long long>(position) + length);
    const long long textLength = GetLength();
    long long end = line + 1 < GetLineCount() ? PositionFromLine(line + 1) : textLength;
    const long long styled = GetEndStyled();
    if (styled >= end)
        return false;
    end = std::min(end, textLength);
    Colourise(styled, end);
    return true;
}

bool cQvScintilla::replaceCurrentSelection()
{
    int flags = 0;
    qvScintillaConfiguration::cFindReplaceConfiguration& record = initializeSearchFlags(flags);
    const long long a = GetSelectionStart();
    const long long b = GetSelectionEnd();
    saveViewPort();
    SetCurrentPos(a);
    SearchAnchor();
    const long long hit = SearchNextStd(flags, record.dialog.currentSearchText);
    if (hit != a) {
        restoreViewPort();
        return false;
    }
    const std::string& replacement = record.dialog.currentReplaceText;
    const long long replaced = static_cast<long long>(replacement.size());
    ReplaceSelectionStd(replacement);
    if (a < searchOrigin)
        searchOrigin += static_cast<int>(replaced - (b - a));
    SetSelectionStart(a);
    SetSelectionEnd(a + replaced);
    return true;
}

void cQvScintilla::replaceAllMatchesImpl(int start, int end)
{
    int flags = 0;
    qvScintillaConfiguration::cFindReplaceConfiguration& record = initializeSearchFlags(flags);
    const std::string search = record.dialog.currentSearchText;
    const std::string replacement = record.dialog.currentReplaceText;
    if (search.empty())
        return;
    saveViewPort();
    // The matches first, each search going on after the previous match (a replacement is
    // never searched again); then the replacements from the last to the first, so that the
    // text between them moves once and not once per match.
    // Neither pass scrolls: the caret goes where the search goes on without being shown, and
    // each match is deleted and the replacement inserted in its place (the changes, undo
    // step and reports of replacing it as the selection), for the view port is restored after.
    std::vector<long long> hits;
    SetEmptySelection(start);
    SearchAnchor();
    for (long long hit = SearchNextStd(flags, search); hit >= 0 && hit < end;
         hit = SearchNextStd(flags, search)) {
        hits.push_back(hit);
        SetEmptySelection(hit + static_cast<long long>(search.size()));
        SearchAnchor();
    }
    const auto searchLength = static_cast<long long>(search.size());
    const long long delta = static_cast<long long>(replacement.size()) - searchLength;
    BeginUndoAction();
    std::string matched;
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        // A text that would grow past the component's limit keeps the match, as a refused
        // replacement of the selection does (and so do the matches before it).
        if (delta > 0)
            GetTextRange(*it, *it + searchLength, matched);
        const long long lengthBefore = GetLength();
        DeleteRange(*it, searchLength);
        InsertTextStd(*it, replacement);
        if (delta > 0 && GetLength() != lengthBefore + delta) {
            InsertTextStd(*it, matched);
            hits.erase(hits.begin(), it.base());
            break;
        }
    }
    // Each remembered position moves by the change of every match before it.
    for (long long* stored : {&viewPort.caret, &viewPort.selectionStart, &viewPort.selectionEnd}) {
        const auto before = std::lower_bound(hits.begin(), hits.end(), *stored);
        *stored += delta * static_cast<long long>(before - hits.begin());
    }
    restoreViewPort();
    EndUndoAction();
}

void cQvScintilla::replaceAllMatchesInCurrentSelection()
{
    replaceAllMatchesImpl(static_cast<int>(GetSelectionStart()),
                          static_cast<int>(GetSelectionEnd()));
}

void cQvScintilla::replaceAllMatches()
{
    replaceAllMatchesImpl(0, static_cast<int>(GetLength()));
}

int cQvScintilla::correctFilePosition(int position, bool strict) const
{
    if (positionCorrections.empty() || position < positionCorrections.front().start)
        return position;
    if (strict) {
        for (const qvScintilla::cPositionCorrection& correction : positionCorrections) {
            if (correction.start > position)
                break;
            if (correction.size < 0 && position < correction.start - correction.size)
                return -1;
            position += correction.size;
        }
        return position;
    }
    position += positionCorrections.front().size;
    for (size_t i = 1; i < positionCorrections.size(); ++i) {
        if (position < positionCorrections[i].start)
            break;
        position += positionCorrections[i].size;
    }
    return position;
}
