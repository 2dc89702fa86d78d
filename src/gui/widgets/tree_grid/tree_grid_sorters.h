// The tree grid's sorting rules: key comparisons by cell type, the comparators the heap sort
// (qv3::cQvSort) runs over the row order and over smaller index lists, and the sort by keys
// read once per row that the grid uses for whole-grid sorts. Display-free.
#pragma once

#include <string>
#include <vector>

#include "base/qv_sort.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

class wxTreeGridGeometry;

namespace treeGridSorting
{

// How a column's cells are compared.
enum key_kind : int
{
    key_number = 0,  // treeGridVirtualGetDoubleValue
    key_vector = 1,  // treeGridVirtualGetDoubleVectorValue, element by element
    key_text = 2     // treeGridVirtualGetValue, bytes as unsigned values
};

// Three-way comparisons: negative when a sorts before b in ascending order, 0 for a tie.
// NaN counts as greater than every number and equal to another NaN, so every comparison
// is a total order.
int compareNumbers(double a, double b);
// The first pair of elements that differs decides; otherwise the shorter vector is smaller.
int compareVectors(const std::vector<double>& a, const std::vector<double>& b);
// Unsigned bytes; a proper prefix is the smaller text.
int compareTexts(const std::string& a, const std::string& b);

// Key of a column type in the multi-column sort: 2 number, 3 and 6 vector, else text.
key_kind multiColumnKeyKind(treeGridVirtual::data_type type);
// Key of a (column or cell) type in the single-column sort: 1 and 2 number, 3 vector, else
// text.
key_kind singleColumnKeyKind(treeGridVirtual::data_type type);

// One cell read as a key. Texts are lower-cased (cQvString::lowerCase) when the sorting is
// not case-sensitive.
struct cCellKey
{
    double number = 0;
    std::vector<double> vector;
    std::string text;
};
void readCellKey(wxTreeGridVirtual& model, unsigned column, unsigned row, key_kind kind,
                 bool caseSensitive, cCellKey& key);
int compareCellKeys(const cCellKey& a, const cCellKey& b, key_kind kind);

struct cSortKey
{
    unsigned column = 0;  // total column
    key_kind kind = key_text;
    bool ascending = true;
};

// A column that groups rows when runs are reversed: sorted columns compare by their sort
// rule, columns that only carry automatic expanders by their exact texts.
struct cGroupingKey
{
    cSortKey key;
    bool caseSensitive = true;
};

// The end of the block of positions from start on (at most end) whose rows agree in every
// key. Each row's keys are read until the first that differs.
unsigned findBlockEnd(wxTreeGridVirtual& model, const std::vector<unsigned>& order,
                      const std::vector<cGroupingKey>& keys, unsigned start, unsigned end);

// The keys of the multi-column sort: the shown columns in display order whose unsorted bit
// is clear, each ascending when its ascending bit is set.
std::vector<cSortKey> collectSortKeys(const wxTreeGridGeometry& geometry);

// Sorts the positions [first, end) of order (data rows) by the keys in turn and then by
// data row, ascending. Reads every key of every row once and sorts the cached keys: the
// result is the one the heap sort gives with the comparators below, since the data row
// makes the order total.
void sortByKeys(wxTreeGridVirtual& model, std::vector<unsigned>& order, unsigned first,
                unsigned end, const std::vector<cSortKey>& keys, bool caseSensitive);

}  // namespace treeGridSorting

// The comparators: comp(i, j) is true when the entry at position i of the comparator's index
// list must come before the entry at position j; swap exchanges two entries. Each lives for
// one sort and reads the model at every comparison; every one ends with the data row as the
// last key, so no two rows tie.

// All sorted shown columns of the geometry, over its row order.
class wxTreeGridImplSorter : public qv3::cQvSort<unsigned, wxTreeGridImplSorter>
{
public:
    wxTreeGridImplSorter(wxTreeGridVirtual& model, wxTreeGridGeometry& geometry);
    bool comp(unsigned i, unsigned j);
    void swap(unsigned i, unsigned j);

private:
    wxTreeGridVirtual& model;
    wxTreeGridGeometry& geometry;
    std::vector<treeGridSorting::cSortKey> keys;
    treeGridSorting::cCellKey first;
    treeGridSorting::cCellKey second;
};

// One total column over the geometry's row order; a negative column compares the row header
// labels by the row-header sort state.
class wxTreeGridImplSingleColSorter : public qv3::cQvSort<unsigned, wxTreeGridImplSingleColSorter>
{
public:
    wxTreeGridImplSingleColSorter(wxTreeGridVirtual& model, wxTreeGridGeometry& geometry,
                                  int column);
    bool comp(unsigned i, unsigned j);
    void swap(unsigned i, unsigned j);

private:
    wxTreeGridVirtual& model;
    wxTreeGridGeometry& geometry;
    int column;
    treeGridSorting::cCellKey first;
    treeGridSorting::cCellKey second;
};

// Top-level expander blocks, by the first rows of the blocks in the first shown column and
// its higher-level sort marks.
class wxTreeGridImplHighLevelSorter : public qv3::cQvSort<unsigned, wxTreeGridImplHighLevelSorter>
{
public:
    wxTreeGridImplHighLevelSorter(wxTreeGridVirtual& model, wxTreeGridGeometry& geometry,
                                  std::vector<unsigned>& expanderIndices);
    bool comp(unsigned i, unsigned j);
    void swap(unsigned i, unsigned j);

private:
    unsigned firstDataRow(unsigned position) const;

    wxTreeGridVirtual& model;
    wxTreeGridGeometry& geometry;
    std::vector<unsigned>& expanderIndices;
};

// The value indices of one dimension column, compared through their representative data
// rows (value index x stride).
class wxTreeGridImplSimplifiedSorter
    : public qv3::cQvSort<unsigned, wxTreeGridImplSimplifiedSorter>
{
public:
    wxTreeGridImplSimplifiedSorter(wxTreeGridVirtual& model, wxTreeGridGeometry& geometry,
                                   unsigned column, unsigned stride,
                                   std::vector<unsigned>& valueIndices);
    bool comp(unsigned i, unsigned j);
    void swap(unsigned i, unsigned j);

private:
    wxTreeGridVirtual& model;
    wxTreeGridGeometry& geometry;
    unsigned column;
    unsigned stride;
    std::vector<unsigned>& valueIndices;
    treeGridSorting::cCellKey first;
    treeGridSorting::cCellKey second;
};
