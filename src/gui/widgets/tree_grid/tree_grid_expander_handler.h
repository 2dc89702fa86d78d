// wxTreeGridExpanderHandler: the ordered list of the tree grid's expanders (collapsible
// blocks of rows), its bookkeeping, the walking cursor and the indentation state for painting.
#pragma once

#include <vector>

// One collapsible block of consecutive rows of the grid's row order; its first row keeps
// the glyph and stays visible. A plain record, copied by value.
class wxTreeGridExpander
{
public:
    void toggle() { expanded = !expanded; }
    // Prints the record on standard output, indented two blanks per level.
    void p() const;

    // False when the filters hide the expander's own row or an ancestor; such a record is
    // passed over, with the expanders nested in it, when rows are mapped.
    bool shown = true;
    // Rows of the block hidden by the filters (expanders of the last expander column only).
    unsigned hiddenValueCount = 0;
    bool expanded = false;
    // First row of the block as a position in the row order; it carries the glyph.
    unsigned totalPermutedRow = 0;
    // Displayed column that carries the glyph.
    unsigned effectiveCol = 0;
    // Rows of the block, its first row included.
    unsigned nbRows = 0;
    // Nesting depth within its column, 0 outermost.
    unsigned level = 0;
    // Next sibling (same column and level, same parent); a value not above the record's own
    // index means there is none.
    unsigned nextIdentical = 0;
    // Previous sibling; the first sibling holds its own index.
    unsigned previousIdentical = 0;
};

// The list keeps these invariants, and callers that build their own expanders must keep
// them too: records are ordered by first row with every expander before those nested in it
// (pre-order); F after E is nested in E when F's column is greater, or equal with a greater
// level; the records nested in E run from E's index + 1 to the end of E's group
// (getNextEquivalentExpander); a nested block lies inside its parent's block; the parent of
// a nested record is the record just before its first sibling.
//
// Queries answer out-of-range indices with neutral values (0, false, the number of
// expanders, or -1 as unsigned where an index is returned). The record operations trust
// the caller's indices. GUI thread only.
class wxTreeGridExpanderHandler
{
public:
    wxTreeGridExpanderHandler() = default;
    ~wxTreeGridExpanderHandler() = default;

    // ---- building and resetting --------------------------------------------------------
    // Empties the list, the column levels and the indentation levels and forgets the cursor.
    void clear();
    // Forgets the cursor.
    void reset();
    // Sizes the per-column vectors to columns entries (new ones 0).
    void resize(unsigned columns);
    // Appends a copy and raises its column's level to at least its level + 1.
    wxTreeGridExpander& addExpander(const wxTreeGridExpander& expander);
    // Copies the records over the slots from index on; the caller has made room. The list
    // grows when they would reach past its end.
    void insertExpanders(unsigned index, const std::vector<wxTreeGridExpander>& records);
    void pushBackExpanders(const std::vector<wxTreeGridExpander>& records);
    // Raises the column's level to at least level (not level + 1).
    void setEffectiveColExpanderLevel(unsigned column, unsigned level);

    // ---- queries -----------------------------------------------------------------------
    wxTreeGridExpander& expander(unsigned index);
    const wxTreeGridExpander& expander(unsigned index) const;
    unsigned getNumberOfExpanders() const { return static_cast<unsigned>(expanders.size()); }
    unsigned getEffectiveColExpandersLevel(unsigned column) const;
    bool checkIfEffectiveColHasExpanders(unsigned column) const;
    // Visits the shown expanders of the column sibling by sibling; false when the column
    // has none.
    bool checkIfEffectiveColHasExpanders(unsigned column, bool& anyExpanded,
                                         bool& anyCollapsed) const;
    // The highest column with expanders; 0 when none.
    unsigned getLastEffectiveColWithExpanders() const;
    // Two or more columns have expanders.
    bool flagCheckMultiColMode() const;

    // End of the record's group: the index after the last record nested in it.
    unsigned getNextEquivalentExpander(unsigned index) const;
    unsigned getNextEquivalentExpander(const wxTreeGridExpander& record, unsigned start) const;
    static unsigned getNextEquivalentExpander(const std::vector<wxTreeGridExpander>& list,
                                              const wxTreeGridExpander& record, unsigned start);
    // index + 1 for an expanded record, else the end of its group.
    unsigned getNextVisibleExpander(const wxTreeGridExpander& record, unsigned index) const;
    // The first index after start (start = -1 searches from 0) with that column; the number
    // of expanders when none.
    unsigned getNextExpanderInColumn(unsigned column, unsigned start) const;
    static unsigned getNextExpanderInColumn(const std::vector<wxTreeGridExpander>& list,
                                            unsigned column, unsigned start);
    // The record's next sibling when above start, else the next record of its column.
    unsigned getNextExpanderWithIdenticalColIndex(const wxTreeGridExpander& record,
                                                  unsigned start) const;
    static unsigned
    getNextExpanderWithIdenticalColIndex(const std::vector<wxTreeGridExpander>& list,
                                         const wxTreeGridExpander& record, unsigned start);
    // False for level 0; otherwise the record just before the first sibling.
    bool getParentIndex(unsigned index, unsigned& parent) const;
    // Moves index to the closest enclosing record (lower column, or same column and lower
    // level); false when there is none.
    bool getPreviousHigherLevelExpanderIndex(unsigned& index) const;
    // True when some parent up the level chain is collapsed.
    bool checkIfParentIsCollapsed(unsigned index) const;
    // Rows an expanded record displays, nested collapsed records counting one each, judged
    // by level (trees within one column).
    unsigned computeVisibleNbOfRows(unsigned index) const;
    static unsigned computeEffectiveNbOfRows(const std::vector<wxTreeGridExpander>& list);
    static unsigned computeEffectiveNbOfRows(const std::vector<wxTreeGridExpander>& list,
                                             unsigned first, unsigned end);
    // The deepest record whose block holds row after its first row; -1 as unsigned if none.
    unsigned findExpanderIndexContainingRowForward(unsigned row, unsigned start) const;
    unsigned findExpanderIndexContainingRowBackward(unsigned row, unsigned start) const;
    bool checkRowColHasVisibleExpander(unsigned totalRow, unsigned effectiveCol) const;
    unsigned getNextExpanderIndex(unsigned index) const;
    bool convertEffectiveIndexToTotalIndex(unsigned& index) const;
    bool verifyNextAndPrevious() const;

    // ---- changes for grids that insert and remove rows -------------------------------------
    // Sets every record of the column to the state; true when one changed. Row counts stay.
    bool expandEffectiveColumn(unsigned column, bool expand);
    // Copies [first, end) into the last end - first slots, last one first; the caller has
    // grown the list by indexShift. Moved links shift by indexShift, first rows by rowShift.
    void moveExpandersBackWard(unsigned first, unsigned end, int indexShift, int rowShift);
    // Moves the records after first + count - 1 down to first; the caller erases the tail.
    void moveExpandersForWard(unsigned first, unsigned count, int rowShift);
    // Adds delta to nextIdentical of each parent up to level 0 whose next sibling exists.
    void incrementExpanderIndicesInParents(unsigned index, int delta);
    // Adds delta to nbRows of the record and each parent up to level 0 (when it stays
    // positive).
    void incrementNbOfRowsInExpanderAndParents(unsigned index, int delta);
    void increaseFirstRowInAllExpanders(unsigned index, int delta);
    // Shifts the record at index and its group by rowShift rows and indexShift places and
    // sets its previous sibling; the list form also sets its next sibling.
    void relocateExpanders(unsigned index, int rowShift, int indexShift, unsigned newPrevious);
    static void relocateExpanders(std::vector<wxTreeGridExpander>& list, unsigned index,
                                  int rowShift, int indexShift, unsigned newPrevious,
                                  unsigned newNext);
    // Removes the group of record index and mends the sibling links around it; the parents'
    // nbRows and nextIdentical are the caller's to update.
    void removeExpander(const wxTreeGridExpander& record, unsigned index);

    // ---- walking -----------------------------------------------------------------------
    // Positions the cursor at the start or at the first row of a top-level expander (column
    // 0, level 0) at or before the effective row target. Filters are not consulted; a
    // record that is not shown counts as plain rows, as the row window treats it.
    void initExpanders(unsigned target);
    // Indentation state of the painted rows (effective row, total row, next expander).
    void initIndentLevelAutoMode(unsigned last, unsigned& expanderIndex, unsigned& effectiveRow,
                                 unsigned& totalRow);
    void initIndentLevelContinue(unsigned last, unsigned& expanderIndex, unsigned& effectiveRow,
                                 unsigned& totalRow);
    void detectIfExpandersAreOver(unsigned row);

    // Prints the list on standard output.
    void p() const;

    // Set when an expander is added; false means the grid skips all expander logic.
    bool hasExpanders = false;
    // Per effective column: 0 without expanders, else 1 + the highest level in it.
    std::vector<unsigned> colExpanderLevels;
    std::vector<wxTreeGridExpander> expanders;
    // Per effective column, the indentation of the row being painted.
    std::vector<unsigned> indentLevels;
    // Per effective column, the open expanders at the painted row (multiLevelMode only).
    std::vector<std::vector<unsigned>> indentStacks;
    // Per effective column, the row after the block being painted.
    std::vector<unsigned> blockEnds;
    // The expanders form a tree within one column, painted one step per level.
    bool multiLevelMode = false;
    // The cursor: a total row, the effective row showing it and the first expander not yet
    // passed there.
    unsigned currentTotalRow = 0;
    unsigned currentEffectiveRow = 0;
    unsigned currentExpander = 0;
    unsigned lastRequestedRow = 0;

private:
    void noteColumnLevel(unsigned column, unsigned level);
    // Row after the block (first row + nbRows, at least one row).
    static unsigned blockEnd(const wxTreeGridExpander& record);
    // F is nested in E.
    static bool checkIsNested(const wxTreeGridExpander& e, const wxTreeGridExpander& f);
    bool checkIsTopLevel(unsigned index) const;
    // Rows a top-level group displays as the row window counts them without filters.
    unsigned countDisplayedRowsOfGroup(unsigned index) const;
    // Passes the expanders at totalRow as the row window does; collapsed ones move totalRow
    // to their last row.
    void passExpandersAtRow(unsigned& expanderIndex, unsigned& totalRow) const;
};
