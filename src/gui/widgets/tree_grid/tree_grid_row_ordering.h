// wxTreeGridRowOrdering: the display-free half of the tree grid's sorting, inverse and
// level-dependent sorting and automatic expander building, over a model and a geometry.
// The grid (wxTreeGridImpl) runs its operations of the same names through it and adds the
// repaints and the filters.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/widgets/tree_grid/tree_grid_expander_handler.h"
#include "gui/widgets/tree_grid/tree_grid_sorters.h"

namespace qv3
{
class cQvLogger;
}

// Built on the stack for one operation; model, geometry and logger must outlive it. Every
// operation that changes the row order or the expander list clears the geometry's window of
// visible rows; none repaints. Positions before firstSortableRow and from
// nonSuppressedRowCount on never change their rows. GUI thread only; the model must not
// change its data meanwhile.
class wxTreeGridRowOrdering
{
public:
    wxTreeGridRowOrdering(wxTreeGridVirtual& model, wxTreeGridGeometry& geometry,
                          const qv3::cQvLogger& logger);

    // ---- sorting ------------------------------------------------------------------------------
    // Re-sorts the row order from the sort marks: data-row (or dimension) order without a
    // sorted shown column, singleColSort with one and singleSortColumn on, simplified sorting
    // over dimension columns, else by the sorted shown columns in display order.
    void sort();
    // By one total column; a negative column sorts by the row header labels. The outermost
    // dimension column (count x stride = the data rows) whose values follow the data rows
    // takes data-row order or its reverse without comparisons.
    void singleColSort(int column);
    // Every column unsorted (36), the row-header state 0, data-row order.
    void unsort();
    // Collects the shown dimension columns in display order; false when none is shown, a
    // sorted shown column is no dimension column, or their counts do not make up the data
    // rows.
    bool getVectorsForSimplifiedSorting(std::vector<unsigned>& counts,
                                        std::vector<unsigned>& strides, std::vector<bool>& reversed,
                                        std::vector<unsigned>& effectiveIndices,
                                        std::vector<bool>& needsValueSort);
    // The order by enumeration of the dimension columns; false (nothing changed) when it does
    // not apply.
    bool preformSimplifiedSorting();
    // Appends, for dimension k on, the data rows base + value index x stride to rows.
    void preformSimplifiedSortingRecursive(unsigned k, unsigned base,
                                           const std::vector<unsigned>& counts,
                                           const std::vector<unsigned>& strides,
                                           const std::vector<bool>& reversed,
                                           const std::vector<std::vector<unsigned>>& valueOrders,
                                           std::vector<unsigned>& rows);
    // The value indices 0 .. count - 1 of the dimension at that display position, sorted by
    // its values; false for a position past the shown columns.
    bool simplifiedSortingCreatePartialSortVector(unsigned effectiveIndex,
                                                  std::vector<unsigned>& values, unsigned count,
                                                  unsigned stride);

    // ---- inverse sorting ----------------------------------------------------------------------
    // Reverses the sortable positions (single sort column).
    void inverseSortingReverseAll();
    // After the direction of a sorted shown column was switched: reverses the runs of equal
    // values of the column inside every block of rows that agree in all sorted columns left
    // of it; the result is a full re-sort in the new direction.
    void inverseSortingNoExpanders(unsigned totalColumn);
    // The end of the block that starts at start.
    unsigned inverseSortingNoExpandersGetRowBlock(unsigned effectiveColumn, unsigned start);
    // The end of the run of rows equal to the row at position in the column, at most end.
    unsigned inverseSortingGetRowBlockOfIdenticalData(unsigned column, unsigned position,
                                                      unsigned end);
    // Writes the runs of the block [start, end) into newOrder, last run first.
    void inverseSortingInverseBlockInPermArray(unsigned column, unsigned start, unsigned end,
                                               std::vector<unsigned>& newOrder);
    void inverseSortingCopyToPermArray(unsigned from, unsigned count, unsigned to,
                                       std::vector<unsigned>& newOrder) const;
    // The same with automatic expanders: the runs carry their expander groups (and their
    // expanded states) with them. False, with nothing changed, when the expanders do not
    // follow the runs (a group of a left column inside a block, as with texts that differ
    // only in case under case-insensitive sorting, or rows fixed before firstSortableRow);
    // the caller sorts again instead.
    bool inverseSortingWithExpanders(unsigned totalColumn);
    // The end of the block that starts at start: rows that agree in the sorted columns left
    // of the switched one and in the texts of the columns left of it that carry expanders.
    // expander: the first expander of a left column that starts the block (0 for column 0,
    // the number of expanders for none).
    unsigned inverseSortingWithExpandersGetRowBlock(unsigned effectiveColumn, unsigned start,
                                                    unsigned& expander);
    // The run of equal values of the column from position on, at most end; the caller
    // widens it over the expander groups that start in it.
    unsigned inverseSortingWithExpanderGetRowBlockOfIdenticalData(unsigned effectiveColumn,
                                                                  unsigned column,
                                                                  unsigned position, unsigned end);
    // Writes the runs of the block [start, end) into newOrder, last run first, and their
    // expander groups into newList, from expander index expander on (moved past the
    // block's groups); newIndex receives the new index of every moved record. False when a
    // group does not fit its run.
    bool inverseSortingWithExpandersInverseBlockInPermArray(
        unsigned effectiveColumn, unsigned column, unsigned start, unsigned end, unsigned& expander,
        std::vector<unsigned>& newOrder, std::vector<wxTreeGridExpander>& newList,
        std::vector<unsigned>& newIndex);
    // Copies the records [from, to) of the expander list to newList from index to on, their
    // first rows moved by rowShift; records of column effectiveColumn keep their sibling
    // links for the caller, the others' links move with them. False when such a link leaves
    // the group.
    bool inverseSortingCopyToExpanderArray(unsigned from, unsigned to, unsigned destination,
                                           int64_t rowShift, unsigned effectiveColumn,
                                           std::vector<wxTreeGridExpander>& newList) const;

    // ---- level-dependent sorting (expanders built by the model) -------------------------------
    // Sorts the rows below each innermost expander.
    void sortLow();
    template <class tSorter>
    void sortLowImpl(tSorter& sorter);
    // Orders the top-level expander blocks; false after logging "tree grid sort high :
    // failed." when they do not form a chain of top-level blocks (nothing changed).
    bool sortHigh();

    // ---- automatic expanders ------------------------------------------------------------------
    // All expanders anew in the model's default state.
    void createExpanders();
    // The expanders of the displayed columns from start on anew (states from the column
    // states, per total column); those left of it keep their expanded states.
    void createExpandersPartial(unsigned start, const std::vector<bool>& states);
    // Full build by text comparison.
    void createExpandersImpl(const std::vector<bool>& states);
    // Groups the positions [first, end) by the texts of displayed column d; hidden returns
    // the rows that collapsed expanders hide. True when it created an expander.
    bool createExpandersRecursive(unsigned d, unsigned first, unsigned end, unsigned& hidden,
                                  bool parentEmpty, const std::vector<bool>& states);
    // Build over dimension columns; false when that layout does not apply to the row order.
    bool createExpandersSimplified(unsigned start, const std::vector<bool>& states);
    void createExpandersSimplifiedRecursive(unsigned k, const std::vector<unsigned>& counts,
                                            const std::vector<unsigned>& columns, unsigned first,
                                            unsigned end, unsigned& hidden,
                                            const std::vector<bool>& states);
    // The partial rebuilds: the same builds with the expanded states of the old records left
    // of start.
    void createExpandersPartialRecursive(unsigned start, const std::vector<bool>& states,
                                         const std::vector<wxTreeGridExpander>& old);
    bool createExpandersPartialSimplifiedRecursive(unsigned start, const std::vector<bool>& states,
                                                   const std::vector<wxTreeGridExpander>& old);
    // Per total column: the model's default, turned over for a displayed column from start
    // on whose expanders were all toggled away from it.
    void computeArrayTotalColShouldBeExpanded(std::vector<bool>& states, unsigned start);

private:
    // Rows of newOrder (every data row once) into the row order, keeping the rows of the
    // positions before firstSortableRow and from nonSuppressedRowCount on.
    void applyNewOrder(const std::vector<unsigned>& newOrder);
    void setDataRowOrder(bool reversed);
    void rowOrderChanged();
    // The enumeration of the dimension columns with their value orders; false when the
    // answers do not make every data row once.
    bool buildEnumeration(const std::vector<unsigned>& counts, const std::vector<unsigned>& strides,
                          const std::vector<bool>& reversed,
                          const std::vector<std::vector<unsigned>>& valueOrders,
                          std::vector<unsigned>& rows);
    unsigned sortableStart() const;
    unsigned sortableEnd() const;
    bool expandedState(unsigned effectiveColumn, unsigned first, unsigned rows,
                       const std::vector<bool>& states);
    void beginBuild(const std::vector<wxTreeGridExpander>* old, unsigned keepBelow);

    // The grouping of the inverse sort of one displayed column: the sorted columns left of
    // it and, with expanders, the columns left of it that carry expanders.
    void prepareGrouping(unsigned effectiveColumn, bool withExpanders);
    // Drops the keys read for an earlier reversal: the marks may have changed since.
    void forgetKeys();
    // The end of the block of positions from start on (at most end) whose rows agree in
    // every grouping key.
    unsigned findBlockEnd(unsigned start, unsigned end);

    wxTreeGridVirtual& model;
    wxTreeGridGeometry& geometry;
    const qv3::cQvLogger& logger;

    unsigned groupingColumn = ~0u;
    bool groupingWithExpanders = false;
    std::vector<treeGridSorting::cGroupingKey> groupingKeys;
    // The grouping keys and the keys of the switched column by data row (the rows of the
    // sortable positions), read once in data-row order.
    std::vector<treeGridSorting::cColumnKeys> groupingValues;
    treeGridSorting::cColumnKeys runValues;
    // The first expander not before the last block asked for, and that block's start.
    unsigned blockCursor = 0;
    unsigned blockCursorStart = 0;

    // While expanders are built: the former list whose states the columns below keepBelow
    // keep, and the walk through it.
    const std::vector<wxTreeGridExpander>* oldExpanders = nullptr;
    unsigned keepBelow = 0;
    unsigned oldCursor = 0;
    bool defaultExpanded = false;
};
