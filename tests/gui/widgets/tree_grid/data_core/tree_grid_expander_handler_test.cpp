// The expander list: the walking cursor against the displayed rows of random trees, the
// queries on fixed trees, sibling links through removals, relocations and moves, and the
// indentation state for painting.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "expander_tree_support.h"
#include "gui/widgets/tree_grid/tree_grid_expander_handler.h"

namespace tree_grid_expander_handler_test
{

using qvTreeGridTest::treeShape;

namespace
{

constexpr unsigned none = ~0u;

wxTreeGridExpander makeExpander(unsigned first, unsigned rows, unsigned column, unsigned level,
                                bool expanded, unsigned next, unsigned previous)
{
    wxTreeGridExpander record;
    record.totalPermutedRow = first;
    record.nbRows = rows;
    record.effectiveCol = column;
    record.level = level;
    record.expanded = expanded;
    record.nextIdentical = next;
    record.previousIdentical = previous;
    return record;
}

// A tree within column 0 over rows 0..8 (row 8 plain):
//   0 A rows 0-5 level 0 expanded      4 F rows 6-7 level 0 collapsed
//   1  B rows 1-3 level 1 expanded
//   2   C rows 2-3 level 2 collapsed (its next sibling written as its own index)
//   3  D rows 4-5 level 1 expanded (its next sibling written as 0)
wxTreeGridExpanderHandler levelTree()
{
    wxTreeGridExpanderHandler handler;
    handler.addExpander(makeExpander(0, 6, 0, 0, true, 4, 0));
    handler.addExpander(makeExpander(1, 3, 0, 1, true, 3, 1));
    handler.addExpander(makeExpander(2, 2, 0, 2, false, 2, 2));
    handler.addExpander(makeExpander(4, 2, 0, 1, true, 0, 1));
    handler.addExpander(makeExpander(6, 2, 0, 0, false, 4, 0));
    return handler;
}

// Automatic expanders over two columns, rows 0..7:
//   0 P col 0 rows 0-3    2 R col 0 rows 4-7
//   1  Q col 1 rows 0-1   3  S col 1 rows 5-6
wxTreeGridExpanderHandler columnTree()
{
    wxTreeGridExpanderHandler handler;
    handler.addExpander(makeExpander(0, 4, 0, 0, true, 2, 0));
    handler.addExpander(makeExpander(0, 2, 1, 0, false, 0, 1));
    handler.addExpander(makeExpander(4, 4, 0, 0, true, 2, 0));
    handler.addExpander(makeExpander(5, 2, 1, 0, true, 3, 3));
    return handler;
}

// Number of records starting before the row: the first expander not yet passed there.
unsigned expandersBefore(const std::vector<wxTreeGridExpander>& list, unsigned row)
{
    return static_cast<unsigned>(
        std::count_if(list.begin(), list.end(), [row](const wxTreeGridExpander& record) {
            return record.totalPermutedRow < row;
        }));
}

// Rows covered by the records from index on that form its group (nested by rows).
unsigned groupEnd(const std::vector<wxTreeGridExpander>& list, unsigned index)
{
    const wxTreeGridExpander& head = list[index];
    unsigned end = index + 1;
    while (end < list.size()) {
        const wxTreeGridExpander& record = list[end];
        const bool deeper = record.effectiveCol > head.effectiveCol ||
                            (record.effectiveCol == head.effectiveCol && record.level > head.level);
        if (!deeper || record.totalPermutedRow >= head.totalPermutedRow + head.nbRows) {
            break;
        }
        ++end;
    }
    return end;
}

void expectSameRecords(const std::vector<wxTreeGridExpander>& actual,
                       const std::vector<wxTreeGridExpander>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].totalPermutedRow, expected[i].totalPermutedRow);
        EXPECT_EQ(actual[i].nbRows, expected[i].nbRows);
        EXPECT_EQ(actual[i].effectiveCol, expected[i].effectiveCol);
        EXPECT_EQ(actual[i].level, expected[i].level);
        EXPECT_EQ(actual[i].expanded, expected[i].expanded);
    }
    EXPECT_EQ(qvTreeGridTest::actualSiblingLinks(actual),
              qvTreeGridTest::expectedSiblingLinks(expected));
}

}  // namespace

// The cursor always stands on a displayed row at or before the target, at the start or on
// the first row of a top-level expander, with the first expander not yet passed there, and
// no top-level expander lies between it and the target. Random trees of both shapes,
// targets stepping forwards, backwards and jumping.
TEST(TreeGridExpanderHandlerTest, CursorAgreesWithDisplayedRowsOfRandomTrees)
{
    std::mt19937 random(20);
    for (treeShape shape : {treeShape::columns, treeShape::levels}) {
        for (int tree = 0; tree < 40; ++tree) {
            const unsigned rows = qvTreeGridTest::treeSupport::pick(random, 20, 400);
            const qvTreeGridTest::cGeneratedTree generated =
                qvTreeGridTest::generateTree(random, shape, rows, 3);
            wxTreeGridExpanderHandler handler;
            handler.pushBackExpanders(generated.expanders);
            const std::vector<unsigned> displayed =
                qvTreeGridTest::displayedRows(generated.expanders, rows);
            const unsigned count = static_cast<unsigned>(displayed.size());
            // Effective rows of the top-level expanders.
            std::vector<unsigned> topRows;
            for (const wxTreeGridExpander& record : generated.expanders) {
                if (record.effectiveCol == 0 && record.level == 0) {
                    const auto at =
                        std::find(displayed.begin(), displayed.end(), record.totalPermutedRow);
                    ASSERT_NE(at, displayed.end());
                    topRows.push_back(static_cast<unsigned>(at - displayed.begin()));
                }
            }
            unsigned target = 0;
            for (int step = 0; step < 150; ++step) {
                const unsigned kind = qvTreeGridTest::treeSupport::pick(random, 0, 3);
                if (kind == 0) {
                    target = qvTreeGridTest::treeSupport::pick(random, 0, count + 3);
                } else if (kind == 1) {
                    target =
                        target > 3 ? target - qvTreeGridTest::treeSupport::pick(random, 1, 3) : 0;
                } else {
                    target += qvTreeGridTest::treeSupport::pick(random, 1, 4);
                }
                handler.initExpanders(target);
                SCOPED_TRACE(testing::Message() << "tree " << tree << " target " << target);
                const unsigned e = handler.currentEffectiveRow;
                const unsigned v = handler.currentTotalRow;
                const unsigned x = handler.currentExpander;
                EXPECT_LE(e, target);
                ASSERT_LT(e, count);
                EXPECT_EQ(displayed[e], v);
                EXPECT_EQ(x, expandersBefore(generated.expanders, v));
                const bool atStart = e == 0 && v == 0 && x == 0;
                const bool atTopLevel = x < generated.expanders.size() &&
                                        generated.expanders[x].effectiveCol == 0 &&
                                        generated.expanders[x].level == 0 &&
                                        generated.expanders[x].totalPermutedRow == v;
                EXPECT_TRUE(atStart || atTopLevel);
                for (unsigned top : topRows) {
                    if (top < target) {
                        EXPECT_LE(top, e);
                    }
                }
            }
        }
    }
}

// A target equal to the last request leaves the cursor alone; reset forgets it.
TEST(TreeGridExpanderHandlerTest, CursorRemembersTheLastRequest)
{
    wxTreeGridExpanderHandler handler = columnTree();
    handler.initExpanders(6);
    EXPECT_EQ(handler.currentExpander, 2u);
    EXPECT_EQ(handler.currentEffectiveRow, 3u);  // rows 0, 2, 3 before row 4
    handler.currentEffectiveRow = 99;            // a stale cursor is the caller's to reset
    handler.initExpanders(6);
    EXPECT_EQ(handler.currentEffectiveRow, 99u);
    handler.reset();
    EXPECT_EQ(handler.currentEffectiveRow, 0u);
    EXPECT_EQ(handler.lastRequestedRow, 0u);
}

// Ends of groups, parents, enclosing records and collapsed parents on the tree within one
// column; a next sibling written as 0 or as the record's own index both mean none.
TEST(TreeGridExpanderHandlerTest, LevelTreeQueries)
{
    const wxTreeGridExpanderHandler handler = levelTree();
    struct cCase
    {
        unsigned index;
        unsigned groupEnd;
        unsigned parent;    // none: getParentIndex is false
        unsigned encloser;  // none: getPreviousHigherLevelExpanderIndex is false
    };
    const cCase cases[] = {
        {0, 4, none, none}, {1, 3, 0, 0}, {2, 3, 1, 1}, {3, 4, 0, 0}, {4, 5, none, none},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(handler.getNextEquivalentExpander(c.index), c.groupEnd);
        unsigned parent = none;
        EXPECT_EQ(handler.getParentIndex(c.index, parent), c.parent != none);
        if (c.parent != none) {
            EXPECT_EQ(parent, c.parent);
        }
        unsigned encloser = c.index;
        EXPECT_EQ(handler.getPreviousHigherLevelExpanderIndex(encloser), c.encloser != none);
        EXPECT_EQ(encloser, c.encloser != none ? c.encloser : c.index);
    }
    EXPECT_EQ(handler.getNextEquivalentExpander(9u), 9u);
    EXPECT_EQ(handler.getNextVisibleExpander(handler.expander(1), 1), 2u);
    EXPECT_EQ(handler.getNextVisibleExpander(handler.expander(2), 2), 3u);
    EXPECT_EQ(handler.getEffectiveColExpandersLevel(0), 3u);
    EXPECT_EQ(handler.getEffectiveColExpandersLevel(1), 0u);
    EXPECT_FALSE(handler.flagCheckMultiColMode());

    // Rows shown by an open record: C (collapsed) shows one of its two rows. D is the last
    // sibling: F after its parent, although collapsed, must not count.
    EXPECT_EQ(handler.computeVisibleNbOfRows(0), 5u);
    EXPECT_EQ(handler.computeVisibleNbOfRows(1), 2u);
    EXPECT_EQ(handler.computeVisibleNbOfRows(3), 2u);
    EXPECT_EQ(handler.computeVisibleNbOfRows(7), 0u);

    wxTreeGridExpanderHandler collapsed = levelTree();
    EXPECT_FALSE(collapsed.checkIfParentIsCollapsed(2));
    collapsed.expander(0).expanded = false;
    EXPECT_TRUE(collapsed.checkIfParentIsCollapsed(2));
    EXPECT_TRUE(collapsed.checkIfParentIsCollapsed(3));
    EXPECT_FALSE(collapsed.checkIfParentIsCollapsed(0));
}

// The deepest record holding a row after its own first row, searched forwards from a
// start or backwards from one.
TEST(TreeGridExpanderHandlerTest, FindsTheDeepestBlockHoldingARow)
{
    const wxTreeGridExpanderHandler handler = levelTree();
    const std::pair<unsigned, unsigned> forward[] = {
        {0, none}, {1, 0}, {2, 1}, {3, 2}, {5, 3}, {6, none}, {7, 4}, {8, none},
    };
    for (const auto& [row, expected] : forward) {
        EXPECT_EQ(handler.findExpanderIndexContainingRowForward(row, 0), expected) << row;
    }
    EXPECT_EQ(handler.findExpanderIndexContainingRowBackward(5, 4), 3u);
    EXPECT_EQ(handler.findExpanderIndexContainingRowBackward(3, 3), 2u);
    EXPECT_EQ(handler.findExpanderIndexContainingRowBackward(7, 10), 4u);
    EXPECT_EQ(handler.findExpanderIndexContainingRowBackward(8, 4), none);
}

// Across columns: a level-0 record of column 1 is enclosed by the record of column 0
// before it; column queries and the walk over one column's siblings.
TEST(TreeGridExpanderHandlerTest, ColumnTreeQueries)
{
    wxTreeGridExpanderHandler handler = columnTree();
    unsigned index = 1;
    EXPECT_TRUE(handler.getPreviousHigherLevelExpanderIndex(index));
    EXPECT_EQ(index, 0u);
    index = 3;
    EXPECT_TRUE(handler.getPreviousHigherLevelExpanderIndex(index));
    EXPECT_EQ(index, 2u);
    index = 2;
    EXPECT_FALSE(handler.getPreviousHigherLevelExpanderIndex(index));

    EXPECT_EQ(handler.getNextEquivalentExpander(0u), 2u);
    EXPECT_EQ(handler.getNextEquivalentExpander(2u), 4u);
    EXPECT_EQ(handler.getNextExpanderInColumn(1, none), 1u);
    EXPECT_EQ(handler.getNextExpanderInColumn(1, 1), 3u);
    EXPECT_EQ(handler.getNextExpanderInColumn(1, 3), 4u);
    EXPECT_EQ(handler.getLastEffectiveColWithExpanders(), 1u);
    EXPECT_TRUE(handler.flagCheckMultiColMode());

    bool anyExpanded = false;
    bool anyCollapsed = false;
    EXPECT_TRUE(handler.checkIfEffectiveColHasExpanders(1, anyExpanded, anyCollapsed));
    EXPECT_TRUE(anyExpanded && anyCollapsed);
    EXPECT_TRUE(handler.checkIfEffectiveColHasExpanders(0, anyExpanded, anyCollapsed));
    EXPECT_TRUE(anyExpanded);
    EXPECT_FALSE(anyCollapsed);
    EXPECT_FALSE(handler.checkIfEffectiveColHasExpanders(2, anyExpanded, anyCollapsed));
    handler.expander(3).shown = false;  // a hidden record is not visited
    EXPECT_TRUE(handler.checkIfEffectiveColHasExpanders(1, anyExpanded, anyCollapsed));
    EXPECT_FALSE(anyExpanded);

    EXPECT_TRUE(handler.expandEffectiveColumn(1, true));
    EXPECT_FALSE(handler.expandEffectiveColumn(1, true));
    EXPECT_TRUE(handler.expander(1).expanded);

    handler.clear();
    EXPECT_FALSE(handler.hasExpanders);
    EXPECT_FALSE(handler.checkIfEffectiveColHasExpanders(0));
    EXPECT_FALSE(handler.expandEffectiveColumn(0, false));
}

// Displayed rows of a run of sibling blocks: an open block shows its rows, a closed one
// its first; shifting first rows from an index on.
TEST(TreeGridExpanderHandlerTest, RowsOfSiblingBlocks)
{
    wxTreeGridExpanderHandler handler;
    handler.addExpander(makeExpander(0, 3, 0, 0, true, 1, 0));
    handler.addExpander(makeExpander(3, 4, 0, 0, false, 2, 0));
    handler.addExpander(makeExpander(7, 2, 0, 0, true, 2, 1));
    const std::vector<wxTreeGridExpander>& list = handler.expanders;
    EXPECT_EQ(wxTreeGridExpanderHandler::computeEffectiveNbOfRows(list), 6u);
    EXPECT_EQ(wxTreeGridExpanderHandler::computeEffectiveNbOfRows(list, 1, 3), 3u);
    EXPECT_EQ(wxTreeGridExpanderHandler::computeEffectiveNbOfRows(list, 2, 2), 0u);
    EXPECT_EQ(wxTreeGridExpanderHandler::computeEffectiveNbOfRows(list, 5, 9), 0u);
    handler.increaseFirstRowInAllExpanders(1, 10);
    handler.increaseFirstRowInAllExpanders(2, -20);
    EXPECT_EQ(handler.expander(0).totalPermutedRow, 0u);
    EXPECT_EQ(handler.expander(1).totalPermutedRow, 13u);
    EXPECT_EQ(handler.expander(2).totalPermutedRow, 0u);  // never below 0
}

// Removing a group of a random tree, with the caller mending the parents first, leaves
// rows shifted, the parents shortened and every sibling link as the structure demands.
TEST(TreeGridExpanderHandlerTest, RemovingAGroupKeepsSiblingLinks)
{
    std::mt19937 random(7);
    int removals = 0;
    while (removals < 150) {
        const qvTreeGridTest::cGeneratedTree generated =
            qvTreeGridTest::generateTree(random, treeShape::levels, 60, 3);
        if (generated.expanders.empty()) {
            continue;
        }
        ++removals;
        const std::vector<wxTreeGridExpander>& list = generated.expanders;
        const unsigned index =
            qvTreeGridTest::treeSupport::pick(random, 0, static_cast<unsigned>(list.size()) - 1);
        const unsigned end = groupEnd(list, index);
        const unsigned rows = list[index].nbRows;

        std::vector<wxTreeGridExpander> expected = list;
        for (unsigned i = 0; i < index; ++i) {
            if (groupEnd(list, i) > index) {
                expected[i].nbRows -= rows;  // an ancestor
            }
        }
        for (size_t i = end; i < list.size(); ++i) {
            expected[i].totalPermutedRow -= rows;
        }
        expected.erase(expected.begin() + index, expected.begin() + end);

        wxTreeGridExpanderHandler handler;
        handler.pushBackExpanders(list);
        unsigned parent = 0;
        if (handler.getParentIndex(index, parent)) {
            handler.incrementNbOfRowsInExpanderAndParents(parent, -static_cast<int>(rows));
        }
        handler.incrementExpanderIndicesInParents(index, -static_cast<int>(end - index));
        handler.removeExpander(handler.expander(index), index);
        SCOPED_TRACE(testing::Message() << "removal " << removals << " of " << index);
        expectSameRecords(handler.expanders, expected);
    }
}

// The only child group of a parent goes; the parent keeps its row count until the caller
// updates it.
TEST(TreeGridExpanderHandlerTest, RemovingTheOnlyChildLeavesTheParentRows)
{
    wxTreeGridExpanderHandler handler = columnTree();
    handler.removeExpander(handler.expander(1), 1);
    ASSERT_EQ(handler.expanders.size(), 3u);
    EXPECT_EQ(handler.expander(0).nbRows, 4u);
    EXPECT_EQ(handler.expander(0).nextIdentical, 2u);
    EXPECT_EQ(handler.expander(1).totalPermutedRow, 2u);
    EXPECT_EQ(handler.expander(1).previousIdentical, 0u);
    EXPECT_EQ(handler.expander(2).totalPermutedRow, 3u);
    EXPECT_EQ(handler.expander(2).previousIdentical, 2u);
}

// Reordering whole top-level blocks, as sorting does: each block's records are copied to
// their new place and relocated with the new row and index and the new neighbours.
TEST(TreeGridExpanderHandlerTest, RelocatingBlocksKeepsSiblingLinks)
{
    std::mt19937 random(11);
    for (treeShape shape : {treeShape::columns, treeShape::levels}) {
        for (int tree = 0; tree < 60; ++tree) {
            const qvTreeGridTest::cGeneratedTree generated = qvTreeGridTest::generateTree(
                random, shape, qvTreeGridTest::treeSupport::pick(random, 10, 80), 3);
            const std::vector<wxTreeGridExpander>& list = generated.expanders;
            // Blocks: every top-level group, and every row outside them on its own.
            struct cBlock
            {
                unsigned firstRow, rows, firstExpander, expanderCount;
            };
            std::vector<cBlock> blocks;
            unsigned next = 0;
            for (unsigned row = 0; row < generated.rows;) {
                if (next < list.size() && list[next].totalPermutedRow == row) {
                    const unsigned end = groupEnd(list, next);
                    blocks.push_back({row, list[next].nbRows, next, end - next});
                    row += list[next].nbRows;
                    next = end;
                } else {
                    blocks.push_back({row, 1, 0, 0});
                    ++row;
                }
            }
            std::shuffle(blocks.begin(), blocks.end(), random);

            std::vector<unsigned> newIndex(blocks.size());
            std::vector<unsigned> newRow(blocks.size());
            unsigned index = 0;
            unsigned row = 0;
            for (size_t b = 0; b < blocks.size(); ++b) {
                newIndex[b] = index;
                newRow[b] = row;
                index += blocks[b].expanderCount;
                row += blocks[b].rows;
            }
            std::vector<wxTreeGridExpander> expected;
            std::vector<wxTreeGridExpander> moved = list;  // stale until overwritten
            unsigned previous = none;
            for (size_t b = 0; b < blocks.size(); ++b) {
                const cBlock& block = blocks[b];
                if (block.expanderCount == 0) {
                    continue;
                }
                unsigned following = newIndex[b];
                for (size_t a = b + 1; a < blocks.size(); ++a) {
                    if (blocks[a].expanderCount != 0) {
                        following = newIndex[a];
                        break;
                    }
                }
                const int rowShift = static_cast<int>(newRow[b]) - static_cast<int>(block.firstRow);
                for (unsigned k = 0; k < block.expanderCount; ++k) {
                    wxTreeGridExpander record = list[block.firstExpander + k];
                    moved[newIndex[b] + k] = record;
                    record.totalPermutedRow += rowShift;
                    expected.push_back(record);
                }
                wxTreeGridExpanderHandler::relocateExpanders(
                    moved, newIndex[b], rowShift,
                    static_cast<int>(newIndex[b]) - static_cast<int>(block.firstExpander),
                    previous == none ? newIndex[b] : previous, following);
                previous = newIndex[b];
            }
            SCOPED_TRACE(testing::Message() << "tree " << tree);
            expectSameRecords(moved, expected);
        }
    }
}

// The handler's form shifts the next sibling by the index shift, except that none
// written as 0 stays none.
TEST(TreeGridExpanderHandlerTest, RelocatingInTheHandlerShiftsTheNextSibling)
{
    wxTreeGridExpanderHandler handler = columnTree();
    const std::vector<wxTreeGridExpander> old = handler.expanders;
    // R with its child moves to the front and P with its child behind it: each group is
    // written to its place and relocated before the next one is written, as sorting does.
    handler.expanders[0] = old[2];
    handler.expanders[1] = old[3];
    handler.relocateExpanders(0, -4, -2, 0);
    handler.expanders[2] = old[0];
    handler.expanders[3] = old[1];
    handler.relocateExpanders(2, 4, 2, 0);
    EXPECT_EQ(handler.expander(0).totalPermutedRow, 0u);
    EXPECT_EQ(handler.expander(0).nextIdentical, 0u);  // was 2 (its own index): 2 - 2
    EXPECT_EQ(handler.expander(1).totalPermutedRow, 1u);
    EXPECT_EQ(handler.expander(1).previousIdentical, 1u);
    EXPECT_EQ(handler.expander(1).nextIdentical, 1u);
    EXPECT_EQ(handler.expander(2).totalPermutedRow, 4u);
    EXPECT_EQ(handler.expander(2).previousIdentical, 0u);
    EXPECT_EQ(handler.expander(2).nextIdentical, 4u);  // 2 + 2: the caller mends it
    EXPECT_EQ(handler.expander(3).totalPermutedRow, 4u);
    EXPECT_EQ(handler.expander(3).nextIdentical, 0u);  // none stays none
    EXPECT_EQ(handler.expander(3).previousIdentical, 3u);
}

// Making room for a new top-level group in the middle and closing the gap again: the moved
// records keep their own links; the caller mends those of the neighbours.
TEST(TreeGridExpanderHandlerTest, MovingRecordsKeepsSiblingLinks)
{
    std::mt19937 random(3);
    for (int tree = 0; tree < 60; ++tree) {
        const treeShape shape = tree % 2 ? treeShape::columns : treeShape::levels;
        const qvTreeGridTest::cGeneratedTree generated = qvTreeGridTest::generateTree(
            random, shape, qvTreeGridTest::treeSupport::pick(random, 10, 80), 2);
        std::vector<unsigned> tops;
        for (unsigned i = 0; i < generated.expanders.size(); ++i) {
            if (generated.expanders[i].effectiveCol == 0 && generated.expanders[i].level == 0) {
                tops.push_back(i);
            }
        }
        if (tops.size() < 2) {
            continue;
        }
        SCOPED_TRACE(tree);
        // Insert a group of two records and three rows before the second top-level group.
        const unsigned at = tops[1];
        const unsigned atRow = generated.expanders[at].totalPermutedRow;
        wxTreeGridExpanderHandler handler;
        handler.pushBackExpanders(generated.expanders);
        const unsigned size = handler.getNumberOfExpanders();
        handler.expanders.resize(size + 2);
        handler.moveExpandersBackWard(at, size, 2, 3);
        wxTreeGridExpander head = makeExpander(atRow, 3, 0, 0, true, at + 2, tops[0]);
        wxTreeGridExpander child = shape == treeShape::columns
                                       ? makeExpander(atRow, 2, 1, 0, false, at + 1, at + 1)
                                       : makeExpander(atRow + 1, 2, 0, 1, false, at + 1, at + 1);
        handler.insertExpanders(at, {head, child});
        handler.expander(at + 2).previousIdentical = at;

        std::vector<wxTreeGridExpander> expected(generated.expanders.begin(),
                                                 generated.expanders.begin() + at);
        expected.push_back(head);
        expected.push_back(child);
        for (size_t i = at; i < generated.expanders.size(); ++i) {
            wxTreeGridExpander record = generated.expanders[i];
            record.totalPermutedRow += 3;
            expected.push_back(record);
        }
        expectSameRecords(handler.expanders, expected);

        // And out again: the records after the group move down over it.
        handler.moveExpandersForWard(at, 2, 3);
        handler.expanders.resize(size);
        handler.expander(at).previousIdentical = tops[0];
        expectSameRecords(handler.expanders, generated.expanders);
    }
}

// The indentation walk over a tree within one column: each line reads the level of its
// enclosing block + 2, 1 outside every block; a collapsed block is one line; positioning
// with several lines at once gives the state of walking line by line.
TEST(TreeGridExpanderHandlerTest, IndentationOfMultiLevelTree)
{
    wxTreeGridExpanderHandler handler = levelTree();
    handler.multiLevelMode = true;
    handler.expander(4).expanded = true;
    struct cLine
    {
        unsigned totalRow;
        unsigned level;
    };
    const cLine lines[] = {{0, 1}, {1, 2}, {2, 3}, {4, 2}, {5, 3}, {6, 1}, {7, 2}, {8, 1}, {9, 1}};
    unsigned x = 0;
    unsigned e = 0;
    unsigned v = 0;
    handler.initIndentLevelAutoMode(0, x, e, v);
    for (unsigned line = 0; line < std::size(lines); ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(e, line);
        EXPECT_EQ(v, lines[line].totalRow);
        ASSERT_EQ(handler.indentLevels.size(), 1u);
        EXPECT_EQ(handler.indentLevels[0], lines[line].level);
        handler.initIndentLevelContinue(line + 1, x, e, v);
    }

    for (unsigned line = 0; line < std::size(lines); ++line) {
        unsigned jumpX = 0;
        unsigned jumpE = 0;
        unsigned jumpV = 0;
        handler.initIndentLevelAutoMode(line, jumpX, jumpE, jumpV);
        EXPECT_EQ(jumpV, lines[line].totalRow) << line;
        EXPECT_EQ(handler.indentLevels[0], lines[line].level) << line;
    }
}

// Without the multi-level mode a column reads 1 inside and outside its level-0 blocks and
// a column without expanders 0.
TEST(TreeGridExpanderHandlerTest, IndentationOfColumns)
{
    wxTreeGridExpanderHandler handler = columnTree();
    handler.resize(3);
    unsigned x = 0;
    unsigned e = 0;
    unsigned v = 0;
    handler.initIndentLevelAutoMode(3, x, e, v);
    EXPECT_EQ(handler.indentLevels, (std::vector<unsigned>{1, 1, 0}));
    EXPECT_EQ(v, 4u);  // Q collapsed: rows 0, 2, 3 before row 4
    EXPECT_EQ(x, 2u);
}

}  // namespace tree_grid_expander_handler_test
