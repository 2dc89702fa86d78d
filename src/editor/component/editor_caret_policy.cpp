// Where the view scrolls to show the caret or a line.
#include "editor/component/editor_caret_policy.h"

#include <algorithm>

#include "editor/component/editor_component_interface.h"

namespace qv3
{

long long editorCaretPolicy::scrollToShow(long long item, long long start, long long page,
                                          int policy, long long slop, bool useMargin)
{
    page = std::max(page, 1LL);
    const long long half = std::max(page - 1, 2LL) / 2;
    const bool useSlop = (policy & CARET_SLOP) != 0;
    const bool strict = (policy & CARET_STRICT) != 0;
    const bool jumps = (policy & CARET_JUMPS) != 0;
    const bool even = (policy & CARET_EVEN) != 0;
    const long long last = start + page - 1;
    if (useSlop) {
        if (strict) {
            // The unwanted zones: slop units at the top, at the bottom the same (even) or
            // all but the top zone (the caret then keeps to the top).
            long long marginTop = 0;
            long long marginBottom = 0;
            if (useMargin) {
                marginTop = std::clamp(slop, 1LL, half);
                marginBottom = even ? marginTop : page - marginTop - 1;
            }
            long long moveTop = marginTop;
            long long moveBottom = 0;
            if (even) {
                if (jumps)
                    moveTop = std::clamp(slop * 3, 1LL, half);
                moveBottom = moveTop;
            } else {
                moveBottom = page - moveTop - 1;
            }
            if (item < start + marginTop)
                return item - moveTop;
            if (item > last - marginBottom)
                return item - page + 1 + moveBottom;
            return start;
        }
        // Not strict: moved only once the item left the view, then away from the edge.
        const long long moveTop = std::clamp(jumps ? slop * 3 : slop, 1LL, half);
        const long long moveBottom = even ? moveTop : page - moveTop - 1;
        if (item < start)
            return item - moveTop;
        if (item > last)
            return item - page + 1 + moveBottom;
        return start;
    }
    if (!strict && !jumps) {
        // The least move: to the edge it left by (not even: to the top).
        if (item < start)
            return item;
        if (item > last)
            return even ? item - page + 1 : item;
        return start;
    }
    // Strict or jumping without slop: centred (even) or on the top.
    if (strict || item < start || item > last)
        return even ? item - half : item;
    return start;
}

long long editorCaretPolicy::scrollToShowLine(long long line, long long start, long long page,
                                              int policy, long long slop)
{
    page = std::max(page, 1LL);
    const bool useSlop = (policy & VISIBLE_SLOP) != 0;
    const bool strict = (policy & VISIBLE_STRICT) != 0;
    if (line < start || (strict && line < start + slop))
        return useSlop ? line - slop : line - page / 2 + 1;
    if (line > start + page - 1 || (strict && line > start + page - 1 - slop))
        return useSlop ? line - page + 1 + slop : line - page / 2 + 1;
    return start;
}

}  // namespace qv3
