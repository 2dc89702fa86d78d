// cEditorVisibleLines: which document lines are shown (folding), and the map between
// document lines and display lines.
#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

namespace qv3
{

// Without hidden lines both maps are the identity and cost nothing. Otherwise a Fenwick
// tree over the visibility flags answers both directions in O(log n); inserting or removing
// lines, or showing and hiding more lines than a rebuild costs, only marks it stale, and the
// next question rebuilds it in O(n).
class cEditorVisibleLines
{
public:
    explicit cEditorVisibleLines(int lines = 1) { reset(lines); }

    void reset(int lines);
    int lines() const { return static_cast<int>(visible.size()); }
    int hiddenCount() const { return hidden; }
    int displayLines() const { return lines() - hidden; }

    bool isVisible(int line) const { return visible[static_cast<std::size_t>(line)] != 0; }
    // Shows or hides lines first to last (inclusive, clipped to the document); true when
    // any changed.
    bool setVisible(int first, int last, bool show);

    // Display line of a document line; a hidden line gives the display line of the
    // nearest visible line before it (0 when none).
    int displayFromDoc(int line) const;
    // Document line shown at a display line; beyond the end gives the last visible line.
    int docFromDisplay(int displayLine) const;

    // Lines inserted before line (they are visible) or removed from it.
    void insertLines(int line, int count);
    void removeLines(int line, int count);

private:
    void rebuild() const;
    int prefix(int count) const;

    std::vector<uint8_t> visible;
    int hidden = 0;
    mutable std::vector<int> tree;
    mutable bool stale = true;
    // Lines shown or hidden since the tree was built.
    mutable size_t changesSinceBuild = 0;
};

}  // namespace qv3
