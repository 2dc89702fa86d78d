// Where the view scrolls to show the caret: each combination of slop, strict, jumps and even
// that the buffer and the defaults use, at the edges of a view of 20 lines from line 100.
#include <gtest/gtest.h>

#include "editor/component/editor_caret_policy.h"
#include "editor/component/editor_component_interface.h"

namespace editor_caret_policy_test
{

namespace
{

using qv3::editorCaretPolicy::scrollToShow;
using qv3::editorCaretPolicy::scrollToShowLine;

struct cCaretCase
{
    const char* name;
    int policy;
    long long slop;
    long long item;
    long long expected;
};

TEST(EditorCaretPolicy, CaretPoliciesAtTheEdges)
{
    constexpr int slopStrictEven = CARET_SLOP | CARET_STRICT | CARET_EVEN;
    // A view of lines 100 to 119.
    const cCaretCase cases[] = {
        {"inside, plain", 0, 0, 110, 100},
        {"above, plain: to the top", 0, 0, 90, 90},
        {"below, plain: to the top", 0, 0, 130, 130},
        {"below, even: to the bottom", CARET_EVEN, 0, 130, 111},
        {"inside, strict even: centred", CARET_STRICT | CARET_EVEN, 0, 110, 101},
        {"inside, strict: on top", CARET_STRICT, 0, 110, 110},
        // The buffer's policy: slop 1, strict, even: one line kept clear at both edges.
        {"top row, slop strict even", slopStrictEven, 1, 100, 99},
        {"second row, slop strict even", slopStrictEven, 1, 101, 100},
        {"last row, slop strict even", slopStrictEven, 1, 119, 101},
        {"next to last, slop strict even", slopStrictEven, 1, 118, 100},
        {"far below, slop strict even", slopStrictEven, 1, 500, 482},
        {"above, slop strict even jumps", slopStrictEven | CARET_JUMPS, 1, 99, 96},
        // Slop without strict: moved once the caret left, then slop lines from the edge.
        {"inside at the edge, slop even", CARET_SLOP | CARET_EVEN, 3, 119, 100},
        {"below, slop even", CARET_SLOP | CARET_EVEN, 3, 120, 104},
        {"above, slop even", CARET_SLOP | CARET_EVEN, 3, 99, 96},
        {"below, slop uneven", CARET_SLOP, 3, 120, 117},
    };
    for (const cCaretCase& c : cases)
        EXPECT_EQ(scrollToShow(c.item, 100, 20, c.policy, c.slop), c.expected) << c.name;
    // A drag keeps the strict zone out: the caret may reach the edge.
    EXPECT_EQ(scrollToShow(119, 100, 20, slopStrictEven, 1, false), 100);
    // Pixels work the same way: the default x policy keeps 50 pixels of context.
    EXPECT_EQ(scrollToShow(1000, 0, 400, CARET_SLOP | CARET_EVEN, 50), 651);
    EXPECT_EQ(scrollToShow(10, 300, 400, CARET_SLOP | CARET_EVEN, 50), -40);
}

TEST(EditorCaretPolicy, VisiblePolicy)
{
    constexpr int slopStrict = VISIBLE_SLOP | VISIBLE_STRICT;
    EXPECT_EQ(scrollToShowLine(110, 100, 20, slopStrict, 1), 100) << "inside";
    EXPECT_EQ(scrollToShowLine(100, 100, 20, slopStrict, 1), 99) << "in the top zone";
    EXPECT_EQ(scrollToShowLine(119, 100, 20, slopStrict, 1), 101) << "in the bottom zone";
    EXPECT_EQ(scrollToShowLine(119, 100, 20, VISIBLE_SLOP, 1), 100) << "not strict: visible";
    EXPECT_EQ(scrollToShowLine(300, 100, 20, 0, 0), 291) << "no slop: centred";
}

}  // namespace

}  // namespace editor_caret_policy_test
