// Random expander trees for the tree-grid tests, and oracles that tell which rows a grid
// displays over them, worked out from the rows alone (not by the walks under test).
#pragma once

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "gui/widgets/tree_grid/tree_grid_expander_handler.h"

namespace qvTreeGridTest
{

enum class treeShape
{
    columns,  // automatic expanders: column c + 1 blocks inside column c blocks, level 0
    levels    // a tree within column 0: level l + 1 blocks after the row of a level l block
};

struct cGeneratedTree
{
    std::vector<wxTreeGridExpander> expanders;
    unsigned rows = 0;
};

namespace treeSupport
{

inline unsigned pick(std::mt19937& random, unsigned low, unsigned high)
{
    return std::uniform_int_distribution<unsigned>(low, high)(random);
}

inline bool coin(std::mt19937& random, double probability)
{
    return std::bernoulli_distribution(probability)(random);
}

// Blocks over [first, first + count) in one column and level, with their nested blocks
// right after each of them (pre-order). A last sibling gets 0 or its own index as its
// next sibling: both mean none.
inline void buildSiblings(std::vector<wxTreeGridExpander>& list, std::mt19937& random,
                          treeShape shape, unsigned first, unsigned count, unsigned column,
                          unsigned level, unsigned depthLeft)
{
    std::vector<unsigned> siblings;
    const unsigned end = first + count;
    const unsigned largest = std::max(2u, count / 3);
    unsigned row = first;
    while (row < end) {
        const unsigned size = pick(random, 1, std::min(end - row, largest));
        if (size >= 2 && coin(random, 0.6)) {
            wxTreeGridExpander record;
            record.totalPermutedRow = row;
            record.nbRows = size;
            record.effectiveCol = column;
            record.level = level;
            record.expanded = coin(random, 0.5);
            siblings.push_back(static_cast<unsigned>(list.size()));
            list.push_back(record);
            if (depthLeft > 0) {
                if (shape == treeShape::columns) {
                    buildSiblings(list, random, shape, row, size, column + 1, 0, depthLeft - 1);
                } else {
                    buildSiblings(list, random, shape, row + 1, size - 1, column, level + 1,
                                  depthLeft - 1);
                }
            }
        }
        row += size;
    }
    for (size_t k = 0; k < siblings.size(); ++k) {
        wxTreeGridExpander& record = list[siblings[k]];
        record.previousIdentical = k == 0 ? siblings[k] : siblings[k - 1];
        record.nextIdentical =
            k + 1 < siblings.size() ? siblings[k + 1] : (coin(random, 0.5) ? 0 : siblings[k]);
    }
}

}  // namespace treeSupport

// A tree over `rows` rows, nested up to depth levels below the top.
inline cGeneratedTree generateTree(std::mt19937& random, treeShape shape, unsigned rows,
                                   unsigned depth)
{
    cGeneratedTree tree;
    tree.rows = rows;
    treeSupport::buildSiblings(tree.expanders, random, shape, 0, rows, 0, 0, depth);
    return tree;
}

// The total rows a grid displays, in order: rows below rowEnd that the filter shows and
// that no collapsed block hides. A collapsed block shows one row, its first shown one, and
// hides the rest of its rows.
inline std::vector<unsigned> displayedRows(const std::vector<wxTreeGridExpander>& list,
                                           unsigned rowEnd,
                                           const std::function<bool(unsigned)>& shown)
{
    std::vector<bool> visible(rowEnd);
    for (unsigned row = 0; row < rowEnd; ++row) {
        visible[row] = shown(row);
    }
    std::vector<bool> hidden(rowEnd, false);
    for (const wxTreeGridExpander& record : list) {
        if (record.expanded) {
            continue;
        }
        const unsigned end = std::min(rowEnd, record.totalPermutedRow + record.nbRows);
        unsigned firstShown = record.totalPermutedRow;
        while (firstShown < end && !visible[firstShown]) {
            ++firstShown;
        }
        for (unsigned row = firstShown + 1; row < end; ++row) {
            hidden[row] = true;
        }
    }
    std::vector<unsigned> rows;
    for (unsigned row = 0; row < rowEnd; ++row) {
        if (visible[row] && !hidden[row]) {
            rows.push_back(row);
        }
    }
    return rows;
}

inline std::vector<unsigned> displayedRows(const std::vector<wxTreeGridExpander>& list,
                                           unsigned rowEnd)
{
    return displayedRows(list, rowEnd, [](unsigned) { return true; });
}

// The parent of each record (~0u for none): the closest earlier record whose block holds
// its first row and in which it is nested.
inline std::vector<unsigned> parentsOf(const std::vector<wxTreeGridExpander>& list)
{
    const auto nests = [](const wxTreeGridExpander& e, const wxTreeGridExpander& f) {
        const bool deeper = f.effectiveCol > e.effectiveCol ||
                            (f.effectiveCol == e.effectiveCol && f.level > e.level);
        return deeper && e.totalPermutedRow <= f.totalPermutedRow &&
               f.totalPermutedRow < e.totalPermutedRow + e.nbRows;
    };
    std::vector<unsigned> parent(list.size(), ~0u);
    for (size_t i = 0; i < list.size(); ++i) {
        for (size_t j = i; j-- > 0;) {
            if (nests(list[j], list[i])) {
                parent[i] = static_cast<unsigned>(j);
                break;
            }
        }
    }
    return parent;
}

// Sibling links as the structure demands them: siblings share parent, column and level.
// Returns (next, previous) per record; none is the own index.
inline std::vector<std::pair<unsigned, unsigned>>
expectedSiblingLinks(const std::vector<wxTreeGridExpander>& list)
{
    const std::vector<unsigned> parent = parentsOf(list);
    std::vector<std::pair<unsigned, unsigned>> links(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        links[i] = {static_cast<unsigned>(i), static_cast<unsigned>(i)};
    }
    for (size_t i = 0; i < list.size(); ++i) {
        for (size_t j = i + 1; j < list.size(); ++j) {
            if (parent[j] == parent[i] && list[j].effectiveCol == list[i].effectiveCol &&
                list[j].level == list[i].level) {
                links[i].first = static_cast<unsigned>(j);
                links[j].second = static_cast<unsigned>(i);
                break;
            }
        }
    }
    return links;
}

// The list's links in the same form: a next sibling not above the own index is none.
inline std::vector<std::pair<unsigned, unsigned>>
actualSiblingLinks(const std::vector<wxTreeGridExpander>& list)
{
    std::vector<std::pair<unsigned, unsigned>> links(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const unsigned own = static_cast<unsigned>(i);
        links[i] = {list[i].nextIdentical > own ? list[i].nextIdentical : own,
                    list[i].previousIdentical};
    }
    return links;
}

}  // namespace qvTreeGridTest
