// Where the view scrolls to show the caret or a line: the caret policies (slop, strict,
// jumps, even) and the visible policy, as first visible unit (display line or pixel).
#pragma once

namespace qv3::editorCaretPolicy
{

// The first visible unit after showing item (a display line, or a pixel of the text) in a
// view of page units starting at start, by the policy flags CARET_SLOP, CARET_STRICT,
// CARET_JUMPS and CARET_EVEN with slop units of unwanted zone; useMargin false keeps the
// strict zone out (a drag that selects). The result is not clamped to the text.
long long scrollToShow(long long item, long long start, long long page, int policy, long long slop,
                       bool useMargin = true);

// The first visible line after making line visible by the visible policy (VISIBLE_SLOP,
// VISIBLE_STRICT with slop lines); start when nothing needs to move.
long long scrollToShowLine(long long line, long long start, long long page, int policy,
                           long long slop);

}  // namespace qv3::editorCaretPolicy
