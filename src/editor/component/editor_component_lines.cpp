// cEditorComponent: per-line messages: markers, fold levels, folds and the lines shown.
#include <algorithm>

#include "editor/component/editor_component.h"

namespace qv3
{

namespace
{

constexpr int linesMarkers = 32;

}  // namespace

void cEditorComponent::linesChanged(int first, int last)
{
    // A lexer sets the levels of many lines: the display hears of them once, afterwards.
    if (lexing) {
        linesLexedFirst = linesLexedFirst < 0 ? first : std::min(linesLexedFirst, first);
        linesLexedLast = std::max(linesLexedLast, last);
        return;
    }
    if (display.linesChanged)
        display.linesChanged(first, last);
}

void cEditorComponent::foldsChanged()
{
    if (display.foldsChanged)
        display.foldsChanged();
}

int cEditorComponent::setFoldLevel(int line, int level)
{
    if (line < 0 || line >= doc.lines())
        return 0;
    const int previous = doc.foldLevel(line);
    if (previous == level)
        return previous;
    doc.setFoldLevel(line, level);
    const bool shown = foldState.levelChanged(line, previous, level);
    // The symbol of the line before depends on this line's level too.
    linesChanged(std::max(line - 1, 0), line);
    if (shown)
        foldsChanged();
    return previous;
}

sptr_t cEditorComponent::handleLineMessage(unsigned int message, uptr_t wParam, sptr_t lParam,
                                           bool& handled)
{
    handled = true;
    const long long first = editorMessage::signedParameter(wParam);
    const int lines = doc.lines();
    const bool lineInRange = first >= 0 && first < lines;
    const int line = lineInRange ? static_cast<int>(first) : -1;
    switch (message) {
    // Markers.
    case SCI_MARKERADD:
        if (!lineInRange || lParam < 0 || lParam >= linesMarkers)
            return -1;
        doc.addMarker(line, static_cast<int>(lParam));
        linesChanged(line, line);
        return 0;
    case SCI_MARKERADDSET:
        if (lineInRange) {
            doc.setMarkers(line, doc.markers(line) | static_cast<uint32_t>(lParam));
            linesChanged(line, line);
        }
        return 0;
    case SCI_MARKERDELETE:
        // Marker -1: every marker of the line.
        if (lineInRange && lParam >= -1 && lParam < linesMarkers) {
            if (lParam == -1)
                doc.setMarkers(line, 0);
            else
                doc.deleteMarker(line, static_cast<int>(lParam));
            linesChanged(line, line);
        }
        return 0;
    case SCI_MARKERDELETEALL: {
        // Marker -1: every marker of every line.
        const long long marker = first;
        if (marker < -1 || marker >= linesMarkers)
            return 0;
        const uint32_t keep = marker == -1 ? 0 : ~(1U << marker);
        for (int each = 0; each < lines; ++each)
            doc.setMarkers(each, doc.markers(each) & keep);
        linesChanged(0, lines - 1);
        return 0;
    }
    case SCI_MARKERGET:
        return lineInRange ? static_cast<sptr_t>(doc.markers(line)) : 0;
    case SCI_MARKERNEXT: {
        const auto mask = static_cast<uint32_t>(lParam);
        for (long long each = std::max(first, 0LL); each < lines; ++each) {
            if ((doc.markers(static_cast<int>(each)) & mask) != 0)
                return static_cast<sptr_t>(each);
        }
        return -1;
    }
    case SCI_MARKERPREVIOUS: {
        const auto mask = static_cast<uint32_t>(lParam);
        for (long long each = std::min<long long>(first, lines - 1); each >= 0; --each) {
            if ((doc.markers(static_cast<int>(each)) & mask) != 0)
                return static_cast<sptr_t>(each);
        }
        return -1;
    }
    // Fold levels.
    case SCI_SETFOLDLEVEL:
        return setFoldLevel(line, static_cast<int>(lParam));
    case SCI_GETFOLDLEVEL:
        return lineInRange ? doc.foldLevel(line) : editorDocument::fold_level_base;
    case SCI_GETLASTCHILD:
        if (!lineInRange)
            return first;
        return lastChildStyled(
            line,
            lParam < 0 ? -1 : static_cast<int>(lParam & editorDocument::fold_level_number_mask));
    case SCI_GETFOLDPARENT:
        return lineInRange ? doc.foldParent(line) : -1;
    // Folds.
    case SCI_SETFOLDEXPANDED:
        if (foldState.setExpanded(line, lParam != 0))
            linesChanged(line, line);
        return 0;
    case SCI_GETFOLDEXPANDED:
        return foldState.isExpanded(line) ? 1 : 0;
    case SCI_CONTRACTEDFOLDNEXT:
        return foldState.contractedFoldNext(
            static_cast<int>(std::clamp<long long>(first, 0, lines)));
    case SCI_TOGGLEFOLD: {
        if (!lineInRange)
            return 0;
        const bool headHidden = !foldState.isVisible(line) &&
                                (doc.foldLevel(line) & editorDocument::fold_level_header_flag) != 0;
        // The display redraws everything after a fold changed: no line of its own.
        if (foldState.toggle(line))
            foldsChanged();
        // A head brought into view takes the caret.
        if (headHidden)
            selectByMessage(doc.lineStart(line), doc.lineStart(line));
        return 0;
    }
    case SCI_ENSUREVISIBLE:
    case SCI_ENSUREVISIBLEENFORCEPOLICY:
        if (foldState.ensureVisible(line))
            foldsChanged();
        return 0;
    // Lines shown.
    case SCI_SHOWLINES:
    case SCI_HIDELINES: {
        // Line 0 is always shown.
        const int from = static_cast<int>(std::clamp<long long>(first, 0, lines));
        const int to = static_cast<int>(std::clamp<long long>(lParam, -1, lines - 1));
        const bool changed = message == SCI_SHOWLINES ? foldState.showLines(from, to)
                                                      : foldState.hideLines(std::max(from, 1), to);
        if (changed)
            foldsChanged();
        return 0;
    }
    case SCI_GETLINEVISIBLE:
        return foldState.isVisible(line) ? 1 : 0;
    case SCI_GETALLLINESVISIBLE:
        return foldState.visibleLines().hiddenCount() == 0 ? 1 : 0;
    case SCI_VISIBLEFROMDOCLINE: {
        const cEditorVisibleLines& visible = foldState.visibleLines();
        if (first < 0)
            return 0;
        if (first >= lines)
            return static_cast<sptr_t>(visible.displayLines() + (first - lines));
        return visible.displayFromDoc(line);
    }
    case SCI_DOCLINEFROMVISIBLE:
        return first < 0 ? 0
                         : foldState.visibleLines().docFromDisplay(
                               static_cast<int>(std::min<long long>(first, 1 << 30)));
    default:
        handled = false;
        return 0;
    }
}

}  // namespace qv3
