// wxTreeGridRowFiltering: adding and applying the tree grid's filter rules (rows, the
// expanders built from the data, the number of displayed rows) and suppressing rows. Needs
// only a model and a geometry.
#pragma once

#include <vector>

#include "base/text/qv_string.h"

class wxTreeGridGeometry;
class wxTreeGridVirtual;

// Short-lived: made for one operation over the grid's model and geometry. Changes only the
// geometry (rules, shown bits, expander flags, row order, row counts, the visible-row
// window); the grid adds sorting, repaints and scroll bars. The displayed rows are always
// the unsuppressed rows that pass the filters less the rows inside collapsed or hidden
// expanders: what the walk of the visible-row window shows. GUI thread only.
class wxTreeGridRowFiltering
{
public:
    wxTreeGridRowFiltering(wxTreeGridVirtual& model, wxTreeGridGeometry& geometry);

    // Adds a hidden text to the column's texts (a number rule of the column goes) and
    // applies the rules. False, nothing changed, for a column out of range or refused by
    // the model, or a text hidden already.
    bool addFilterRule(unsigned column, const qv3::cQvString& text);
    // Sets the column's number rule from [a, b] (number column) or [a, b, c, d] (complex
    // column), keeping its hidden texts, and applies the rules. Reversed bounds hide the
    // values inside them. False, nothing changed, for a column out of range or refused, or
    // a count that does not fit the column type.
    bool addFilterRule(unsigned column, const std::vector<double>& bounds);

    // Whether the column's rules hide the data row: one of its hidden texts, else the
    // number rule of a number or complex column. False for a column without rules.
    bool checkRowIsFiltered(unsigned column, unsigned row);

    // Applies every rule again: the shown bits, the expanders' shown flags and hidden
    // counts, and the number of displayed rows. Nothing while filtering is off.
    void filterRulesChanged();
    void filterRulesChangedUpdateRowArray(std::vector<unsigned>& counts);
    void filterRulesChangedHandleExpanders(const std::vector<unsigned>& counts);
    // After text was added to the column's hidden texts (the store holds it already): when
    // the shown bits were computed from the same rules apart from that text, only the rows
    // still shown are tested against it; otherwise every rule is applied again. Either way
    // the result is that of filterRulesChanged.
    void hiddenTextAdded(unsigned column, const qv3::cQvString& text);
    // The number of displayed rows counted again; the visible-row window is cleared.
    void recountDisplayedRows();

    // Moves the unsuppressed rows whose data row is selected behind the others: the number
    // of unsuppressed rows becomes the number kept. The kept rows are left in an order the
    // grid sorts again; the selection bits stay.
    void suppressSelectedRows();
    // Every row unsuppressed, in data-row order, every sort flag cleared.
    void showAllSuppressedRows();

private:
    // The shown bits stem from the current rules less text in the column's hidden texts.
    bool checkRefinementPossible(unsigned column, const qv3::cQvString& text);
    void rulesApplied(const std::vector<unsigned>& counts);

    wxTreeGridVirtual& model;
    wxTreeGridGeometry& geometry;
};
