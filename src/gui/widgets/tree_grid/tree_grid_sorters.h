// The tree grid's sorting rules: key comparisons by cell type, the comparators the heap sort
// (qv3::cQvSort) runs over the row order and over smaller index lists, and the sort by keys
// read once per row that the grid uses for whole-grid sorts. Display-free.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/core/qv_sort.h"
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

// The flags by data row of the rows at the positions [first, end) of order; empty when
// they are all the rows.
std::vector<char> rowsAt(const std::vector<unsigned>& order, unsigned first, unsigned end);

// The keys of one column by data row, read from the model in data-row order: later visits
// in another order (the rows of a sorted grid) touch only this memory, which they prefetch.
// Texts and vectors also get a hash each, so that a test for equality mostly reads 8 bytes.
class cColumnKeys
{
public:
    // Reads the rows whose flag in rows is set, all rowCount rows when rows is empty;
    // equal needs the hashes.
    void fill(wxTreeGridVirtual& model, unsigned column, key_kind kind, bool caseSensitive,
              const std::vector<char>& rows, unsigned rowCount, bool withHashes);
    // Filled for this column and rule.
    bool checkHolds(unsigned column, key_kind kind, bool caseSensitive) const;
    int compare(unsigned rowA, unsigned rowB) const;
    bool equal(unsigned rowA, unsigned rowB) const
    {
        if (kind == key_number) {
            return compareNumbers(numbers[rowA], numbers[rowB]) == 0;
        }
        return hashes[rowA] == hashes[rowB] && compare(rowA, rowB) == 0;
    }
    // What equal reads of a row, and what the key accessors read.
    void prefetch(unsigned row) const
    {
        __builtin_prefetch(kind == key_number ? static_cast<const void*>(numbers.data() + row)
                                              : static_cast<const void*>(hashes.data() + row));
    }
    void prefetchValue(unsigned row) const
    {
        switch (kind) {
        case key_number:
            __builtin_prefetch(numbers.data() + row);
            break;
        case key_vector:
            __builtin_prefetch(vectors.data() + row);
            break;
        case key_text:
            __builtin_prefetch(texts.data() + row);
            break;
        }
    }
    // A row's key, to move from.
    double& number(unsigned row) { return numbers[row]; }
    std::vector<double>& vector(unsigned row) { return vectors[row]; }
    std::string& text(unsigned row) { return texts[row]; }

private:
    bool filled = false;
    unsigned column = 0;
    key_kind kind = key_text;
    bool caseSensitive = true;
    std::vector<double> numbers;
    std::vector<std::vector<double>> vectors;
    std::vector<std::string> texts;
    std::vector<uint64_t> hashes;
};

// The keys of the multi-column sort: the shown columns in display order whose unsorted bit
// is clear, each ascending when its ascending bit is set.
std::vector<cSortKey> collectSortKeys(const wxTreeGridGeometry& geometry);

// Sorts the positions [first, end) of order (data rows) by the keys in turn and then by
// data row, ascending. Reads every key of every row once (the keys after the first in
// data-row order, before sorting) and sorts the cached keys: the result is the one the heap
// sort gives with the comparators below, since the data row makes the order total.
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
class wxTreeGridImplSimplifiedSorter : public qv3::cQvSort<unsigned, wxTreeGridImplSimplifiedSorter>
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
