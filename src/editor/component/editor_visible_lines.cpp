// cEditorVisibleLines: visibility flags with a Fenwick tree for the line maps.
#include "editor/component/editor_visible_lines.h"

#include <algorithm>
#include <cassert>

namespace qv3
{

void cEditorVisibleLines::reset(int lines)
{
    visible.assign(static_cast<size_t>(std::max(lines, 1)), 1);
    hidden = 0;
    tree.clear();
    stale = true;
}

void cEditorVisibleLines::rebuild() const
{
    const size_t n = visible.size();
    tree.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        tree[i] += visible[i - 1];
        const size_t parent = i + (i & (~i + 1));
        if (parent <= n)
            tree[parent] += tree[i];
    }
    stale = false;
    changesSinceBuild = 0;
}

// Visible lines among the first count document lines.
int cEditorVisibleLines::prefix(int count) const
{
    if (hidden == 0)
        return count;
    if (stale)
        rebuild();
    int sum = 0;
    for (auto i = static_cast<size_t>(count); i > 0; i -= i & (~i + 1))
        sum += tree[i];
    return sum;
}

bool cEditorVisibleLines::setVisible(int first, int last, bool show)
{
    first = std::max(first, 0);
    last = std::min(last, lines() - 1);
    bool changed = false;
    const uint8_t wanted = show ? 1 : 0;
    for (int line = first; line <= last; ++line) {
        uint8_t& flag = visible[static_cast<size_t>(line)];
        if (flag == wanted)
            continue;
        flag = wanted;
        changed = true;
        hidden += show ? -1 : 1;
        // Each change costs O(log n) on the tree; after as many as a rebuild would cost
        // (a run of folds), the tree waits for the next question and is rebuilt in O(n).
        if (!stale && ++changesSinceBuild > visible.size() / 16)
            stale = true;
        if (!stale) {
            const int delta = show ? 1 : -1;
            for (auto i = static_cast<size_t>(line) + 1; i < tree.size(); i += i & (~i + 1))
                tree[i] += delta;
        }
    }
    return changed;
}

int cEditorVisibleLines::displayFromDoc(int line) const
{
    line = std::clamp(line, 0, lines() - 1);
    // Visible lines before it, less one when it is hidden itself.
    const int before = prefix(line);
    return isVisible(line) ? before : std::max(before - 1, 0);
}

int cEditorVisibleLines::docFromDisplay(int displayLine) const
{
    if (displayLine < 0)
        displayLine = 0;
    if (hidden == 0)
        return std::min(displayLine, lines() - 1);
    if (displayLine >= displayLines()) {
        for (int line = lines() - 1; line > 0; --line) {
            if (isVisible(line))
                return line;
        }
        return 0;
    }
    if (stale)
        rebuild();
    // The smallest index whose prefix count exceeds displayLine.
    size_t position = 0;
    int remaining = displayLine + 1;
    size_t step = 1;
    while (step * 2 < tree.size())
        step *= 2;
    for (; step > 0; step /= 2) {
        if (position + step < tree.size() && tree[position + step] < remaining) {
            position += step;
            remaining -= tree[position];
        }
    }
    return static_cast<int>(position);
}

void cEditorVisibleLines::insertLines(int line, int count)
{
    assert(line >= 0 && line <= lines() && count >= 0);
    if (count == 0)
        return;
    visible.insert(visible.begin() + line, static_cast<size_t>(count), 1);
    stale = true;
}

void cEditorVisibleLines::removeLines(int line, int count)
{
    assert(line >= 0 && count >= 0 && line + count <= lines());
    if (count == 0)
        return;
    for (int i = line; i < line + count; ++i)
        hidden -= visible[static_cast<size_t>(i)] == 0 ? 1 : 0;
    visible.erase(visible.begin() + line, visible.begin() + line + count);
    if (visible.empty())
        visible.push_back(1);
    stale = true;
}

}  // namespace qv3
