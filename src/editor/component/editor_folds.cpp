// cEditorFolds: contraction flags and visible lines over the document's fold levels.
#include "editor/component/editor_folds.h"

#include <algorithm>

#include "editor/component/editor_component_interface.h"

namespace qv3
{

namespace
{

bool foldsIsHeader(int level)
{
    return (level & editorDocument::fold_level_header_flag) != 0;
}

int foldsNumber(int level)
{
    return level & editorDocument::fold_level_number_mask;
}

}  // namespace

cEditorFolds::cEditorFolds(const cEditorDocument& document, lastChildFunction lastChildOf)
    : doc(document), lastChild(std::move(lastChildOf)), visible(document.lines()),
      contracted(static_cast<size_t>(document.lines()), 0)
{}

bool cEditorFolds::setExpanded(int line, bool expanded)
{
    if (line < 0 || line >= doc.lines())
        return false;
    const uint8_t wanted = expanded ? 0 : 1;
    if (contracted[static_cast<size_t>(line)] == wanted)
        return false;
    contracted[static_cast<size_t>(line)] = wanted;
    return true;
}

int cEditorFolds::contractedFoldNext(int line) const
{
    const auto from = static_cast<size_t>(std::max(line, 0));
    if (from >= contracted.size())
        return -1;
    const auto found = std::find(contracted.begin() + static_cast<long>(from), contracted.end(), 1);
    return found == contracted.end() ? -1 : static_cast<int>(found - contracted.begin());
}

bool cEditorFolds::contract(int line)
{
    if (line < 0 || line >= doc.lines() || !foldsIsHeader(doc.foldLevel(line)) || !isExpanded(line))
        return false;
    const int last = lastChild(line, -1);
    if (last <= line)
        return false;
    contracted[static_cast<size_t>(line)] = 1;
    visible.setVisible(line + 1, last, false);
    return true;
}

void cEditorFolds::expandBody(int line, int lastLine)
{
    for (int child = line + 1; child <= lastLine;) {
        visible.setVisible(child, child, true);
        if (foldsIsHeader(doc.foldLevel(child)) && !isExpanded(child))
            child = std::max(lastChild(child, -1), child) + 1;
        else
            ++child;
    }
}

bool cEditorFolds::expand(int line)
{
    if (line < 0 || line >= doc.lines())
        return false;
    const int hiddenBefore = visible.hiddenCount();
    contracted[static_cast<size_t>(line)] = 0;
    expandBody(line, lastChild(line, -1));
    return visible.hiddenCount() != hiddenBefore;
}

bool cEditorFolds::toggle(int line)
{
    if (line < 0 || line >= doc.lines())
        return false;
    if (!foldsIsHeader(doc.foldLevel(line))) {
        line = doc.foldParent(line);
        if (line < 0)
            return false;
    }
    if (isExpanded(line))
        return contract(line);
    // A head that is hidden itself comes into view first.
    const bool opened = ensureVisible(line);
    return expand(line) || opened;
}

bool cEditorFolds::ensureVisible(int line)
{
    if (line < 0 || line >= doc.lines() || isVisible(line))
        return false;
    // The heads around the line, innermost first; white lines take the parent of the line
    // above them.
    int look = line;
    while (look > 0 && (doc.foldLevel(look) & editorDocument::fold_level_white_flag) != 0)
        --look;
    int parent = doc.foldParent(look);
    if (parent < 0)
        parent = doc.foldParent(line);
    std::vector<int> heads;
    for (; parent >= 0; parent = doc.foldParent(parent))
        heads.push_back(parent);
    const int hiddenBefore = visible.hiddenCount();
    for (auto head = heads.rbegin(); head != heads.rend(); ++head) {
        if (!isExpanded(*head)) {
            contracted[static_cast<size_t>(*head)] = 0;
            expandBody(*head, lastChild(*head, -1));
        }
    }
    return visible.hiddenCount() != hiddenBefore;
}

bool cEditorFolds::showLines(int first, int last)
{
    return visible.setVisible(first, last, true);
}

bool cEditorFolds::hideLines(int first, int last)
{
    return visible.setVisible(first, last, false);
}

void cEditorFolds::matchLines()
{
    if (visible.lines() != doc.lines()) {
        // A whole new text.
        visible.reset(doc.lines());
        contracted.assign(static_cast<size_t>(doc.lines()), 0);
    }
    contracted.resize(static_cast<size_t>(doc.lines()), 0);
}

void cEditorFolds::followChange(const cEditorChange& change)
{
    if (change.linesAdded > 0) {
        // The lines' flags go in where their per-line data went.
        const int at = std::clamp(change.linesAddedAt, 0, visible.lines());
        visible.insertLines(at, change.linesAdded);
        contracted.insert(contracted.begin() + static_cast<long>(std::min(contracted.size(),
                                                                          static_cast<size_t>(at))),
                          static_cast<size_t>(change.linesAdded), 0);
    } else if (change.linesAdded < 0) {
        const int removed = std::min(-change.linesAdded, visible.lines() - change.line - 1);
        if (removed > 0)
            visible.removeLines(change.line + 1, removed);
        const auto from = std::min(contracted.size(), static_cast<size_t>(change.line + 1));
        const auto to = std::min(contracted.size(), from + static_cast<size_t>(-change.linesAdded));
        contracted.erase(contracted.begin() + static_cast<long>(from),
                         contracted.begin() + static_cast<long>(to));
    }
    matchLines();
}

bool cEditorFolds::levelChanged(int line, int previous, int now)
{
    if (line < 0 || line >= doc.lines())
        return false;
    bool changed = false;
    if (foldsIsHeader(now)) {
        if (!foldsIsHeader(previous))
            contracted[static_cast<size_t>(line)] = 0;
    } else if (foldsIsHeader(previous) && !isExpanded(line)) {
        // Its lines would stay hidden with nothing to open them: shown as the fold had them.
        contracted[static_cast<size_t>(line)] = 0;
        if (isVisible(line)) {
            const int hiddenBefore = visible.hiddenCount();
            expandBody(line, lastChild(line, foldsNumber(previous)));
            changed = visible.hiddenCount() != hiddenBefore;
        }
    }
    if (visible.hiddenCount() > 0 && !isVisible(line) &&
        (now & editorDocument::fold_level_white_flag) == 0 &&
        foldsNumber(previous) > foldsNumber(now)) {
        // It may have left the contracted fold that hid it.
        const int parent = doc.foldParent(line);
        if (parent < 0 || (isExpanded(parent) && isVisible(parent))) {
            visible.setVisible(line, line, true);
            changed = true;
        }
    }
    return changed;
}

int cEditorFolds::foldMarker(int line) const
{
    if (line < 0 || line >= doc.lines())
        return -1;
    const int level = doc.foldLevel(line);
    const int number = foldsNumber(level);
    const int next = line + 1 < doc.lines() ? foldsNumber(doc.foldLevel(line + 1))
                                            : editorDocument::fold_level_base;
    const bool top = number <= editorDocument::fold_level_base;
    if (foldsIsHeader(level) && number < next) {
        if (isExpanded(line))
            return top ? SC_MARKNUM_FOLDEROPEN : SC_MARKNUM_FOLDEROPENMID;
        return top ? SC_MARKNUM_FOLDER : SC_MARKNUM_FOLDEREND;
    }
    if (top)
        return -1;
    if (next < number && !foldsIsHeader(level))
        return next > editorDocument::fold_level_base ? SC_MARKNUM_FOLDERMIDTAIL
                                                      : SC_MARKNUM_FOLDERTAIL;
    return SC_MARKNUM_FOLDERSUB;
}

}  // namespace qv3
