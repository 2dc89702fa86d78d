// cEditorFolds: which folds of a document are contracted and which lines are shown, kept
// beside the document's fold levels; contracting, expanding and opening folds around a line,
// and the fold symbol (markers 25 to 31) each line shows.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "editor/component/editor_document.h"
#include "editor/component/editor_visible_lines.h"

namespace qv3
{

// GUI thread only. Lines are document lines.
class cEditorFolds
{
public:
    // lastChild: the document's lastChild, after whatever styling the levels need.
    using lastChildFunction = std::function<int(int line, int level)>;

    cEditorFolds(const cEditorDocument& document, lastChildFunction lastChildOf);

    const cEditorVisibleLines& visibleLines() const { return visible; }
    bool isVisible(int line) const
    {
        return line < 0 || line >= visible.lines() || visible.isVisible(line);
    }
    // Expanded is every line's state until a fold is contracted.
    bool isExpanded(int line) const
    {
        return static_cast<size_t>(line) >= contracted.size() ||
               contracted[static_cast<size_t>(line)] == 0;
    }
    // The flag alone, lines shown or hidden as they are; true when it changed.
    bool setExpanded(int line, bool expanded);
    // The next line from line on whose fold is contracted, -1 for none.
    int contractedFoldNext(int line) const;

    // Hides the fold's body; nothing for a line that heads no fold or whose fold has no line.
    bool contract(int line);
    // Shows the fold's body; folds inside it that are contracted keep their lines hidden.
    bool expand(int line);
    // A line that heads no fold toggles the fold that holds it. True when lines changed.
    bool toggle(int line);
    // Opens every contracted fold around line, the outermost first; true when lines changed.
    bool ensureVisible(int line);
    bool showLines(int first, int last);
    bool hideLines(int first, int last);

    // After the document changed (lines inserted are shown, lines removed go with their
    // state), before anyone asks.
    void followChange(const cEditorChange& change);
    // After a line's fold level changed from previous to now: a line that no longer heads a
    // fold cannot stay contracted (its body is shown), a new head is expanded, and a hidden
    // line whose level fell out of its contracted fold is shown. True when lines changed.
    bool levelChanged(int line, int previous, int now);

    // The fold symbol of a line from the levels and the contraction: SC_MARKNUM_FOLDEROPEN
    // (31) or FOLDER (30) on a top-level head, FOLDEROPENMID (26) or FOLDEREND (25) on a head
    // inside a fold, FOLDERSUB (29) in a fold's body, FOLDERTAIL (28) on the last line of a
    // top-level fold, FOLDERMIDTAIL (27) on the last line of an inner fold; -1 for none.
    int foldMarker(int line) const;

private:
    void expandBody(int line, int lastLine);
    void matchLines();

    const cEditorDocument& doc;
    lastChildFunction lastChild;
    cEditorVisibleLines visible;
    std::vector<uint8_t> contracted;  // per line: 1 when its fold is contracted
};

}  // namespace qv3
