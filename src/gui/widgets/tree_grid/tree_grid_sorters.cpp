// The tree grid's sorting rules, its comparators and the sort by cached keys.
#include "gui/widgets/tree_grid/tree_grid_sorters.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gui/widgets/tree_grid/tree_grid_geometry.h"

namespace treeGridSorting
{

int compareNumbers(double a, double b)
{
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    if (aNan || bNan) {
        return aNan == bNan ? 0 : (aNan ? 1 : -1);
    }
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareVectors(const std::vector<double>& a, const std::vector<double>& b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t k = 0; k < common; ++k) {
        const int c = compareNumbers(a[k], b[k]);
        if (c != 0) {
            return c;
        }
    }
    return a.size() < b.size() ? -1 : (b.size() < a.size() ? 1 : 0);
}

int compareTexts(const std::string& a, const std::string& b)
{
    // char_traits<char> compares bytes as unsigned char.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

key_kind multiColumnKeyKind(treeGridVirtual::data_type type)
{
    switch (type) {
    case treeGridVirtual::data_number:
        return key_number;
    case treeGridVirtual::data_number_vector:
    case treeGridVirtual::data_complex:
        return key_vector;
    default:
        return key_text;
    }
}

key_kind singleColumnKeyKind(treeGridVirtual::data_type type)
{
    switch (type) {
    case treeGridVirtual::data_bitmap:
    case treeGridVirtual::data_number:
        return key_number;
    case treeGridVirtual::data_number_vector:
        return key_vector;
    default:
        return key_text;
    }
}

namespace
{

std::string readText(wxTreeGridVirtual& model, unsigned column, unsigned row, bool caseSensitive)
{
    qv3::cQvString text = model.treeGridVirtualGetValue(column, row);
    if (!caseSensitive) {
        text.lowerCase();
    }
    return std::move(static_cast<std::string&>(text));
}

void readVector(wxTreeGridVirtual& model, unsigned column, unsigned row, std::vector<double>& value)
{
    // The model may leave the vector untouched.
    value.clear();
    model.treeGridVirtualGetDoubleVectorValue(column, row, value);
}

}  // namespace

void readCellKey(wxTreeGridVirtual& model, unsigned column, unsigned row, key_kind kind,
                 bool caseSensitive, cCellKey& key)
{
    switch (kind) {
    case key_number:
        key.number = model.treeGridVirtualGetDoubleValue(column, row);
        break;
    case key_vector:
        readVector(model, column, row, key.vector);
        break;
    case key_text:
        key.text = readText(model, column, row, caseSensitive);
        break;
    }
}

int compareCellKeys(const cCellKey& a, const cCellKey& b, key_kind kind)
{
    switch (kind) {
    case key_number:
        return compareNumbers(a.number, b.number);
    case key_vector:
        return compareVectors(a.vector, b.vector);
    case key_text:
        return compareTexts(a.text, b.text);
    }
    return 0;
}

std::vector<cSortKey> collectSortKeys(const wxTreeGridGeometry& geometry)
{
    std::vector<cSortKey> keys;
    const unsigned shown =
        std::min<unsigned>(geometry.effectiveColCount,
                           static_cast<unsigned>(geometry.effectiveToTotalCol.size()));
    for (unsigned e = 0; e < shown; ++e) {
        const unsigned column = geometry.effectiveToTotalCol[e];
        if (column >= geometry.sortMarks.size() ||
            (geometry.sortMarks[column] & treeGridGeometry::sort_unsorted) != 0) {
            continue;
        }
        const treeGridVirtual::data_type type =
            column < geometry.colTypes.size() ? geometry.colTypes[column] : treeGridVirtual::data_text;
        keys.push_back({column, multiColumnKeyKind(type),
                        (geometry.sortMarks[column] & treeGridGeometry::sort_ascending) != 0});
    }
    return keys;
}

unsigned findBlockEnd(wxTreeGridVirtual& model, const std::vector<unsigned>& order,
                      const std::vector<cGroupingKey>& keys, unsigned start, unsigned end)
{
    end = std::min<unsigned>(end, static_cast<unsigned>(order.size()));
    if (start >= end || keys.empty()) {
        return end;
    }
    std::vector<cCellKey> first(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        readCellKey(model, keys[k].key.column, order[start], keys[k].key.kind, keys[k].caseSensitive,
                    first[k]);
    }
    cCellKey current;
    for (unsigned p = start + 1; p < end; ++p) {
        for (size_t k = 0; k < keys.size(); ++k) {
            readCellKey(model, keys[k].key.column, order[p], keys[k].key.kind,
                        keys[k].caseSensitive, current);
            if (compareCellKeys(first[k], current, keys[k].key.kind) != 0) {
                return p;
            }
        }
    }
    return end;
}

namespace
{

// The keys after the first, one cached value per row of the range.
struct cTailKey
{
    key_kind kind = key_text;
    bool ascending = true;
    std::vector<double> numbers;
    std::vector<std::vector<double>> vectors;
    std::vector<std::string> texts;
};

int compareTail(const std::vector<cTailKey>& tail, unsigned a, unsigned b)
{
    for (const cTailKey& key : tail) {
        int c = 0;
        switch (key.kind) {
        case key_number:
            c = compareNumbers(key.numbers[a], key.numbers[b]);
            break;
        case key_vector:
            c = compareVectors(key.vectors[a], key.vectors[b]);
            break;
        case key_text:
            c = compareTexts(key.texts[a], key.texts[b]);
            break;
        }
        if (c != 0) {
            return key.ascending ? c : -c;
        }
    }
    return 0;
}

// The first key travels with its row, so that most comparisons read nothing else.
template <class tKey>
struct cElement
{
    tKey key;
    unsigned dataRow;
    unsigned index;  // position in the range, for the tail keys
};

template <class tKey, class tCompare>
void sortElements(std::vector<cElement<tKey>>& elements, bool ascending,
                  const std::vector<cTailKey>& tail, tCompare compare,
                  std::vector<unsigned>& order, unsigned first)
{
    std::sort(elements.begin(), elements.end(),
              [&](const cElement<tKey>& a, const cElement<tKey>& b) {
                  int c = compare(a.key, b.key);
                  if (c != 0) {
                      return ascending ? c < 0 : c > 0;
                  }
                  if (!tail.empty()) {
                      c = compareTail(tail, a.index, b.index);
                      if (c != 0) {
                          return c < 0;
                      }
                  }
                  return a.dataRow < b.dataRow;
              });
    for (size_t i = 0; i < elements.size(); ++i) {
        order[first + i] = elements[i].dataRow;
    }
}

}  // namespace

void sortByKeys(wxTreeGridVirtual& model, std::vector<unsigned>& order, unsigned first,
                unsigned end, const std::vector<cSortKey>& keys, bool caseSensitive)
{
    end = std::min<unsigned>(end, static_cast<unsigned>(order.size()));
    if (first >= end || end - first < 2) {
        return;
    }
    const unsigned n = end - first;
    if (keys.empty()) {
        std::sort(order.begin() + first, order.begin() + end);
        return;
    }
    std::vector<cTailKey> tail(keys.size() - 1);
    for (size_t k = 1; k < keys.size(); ++k) {
        cTailKey& key = tail[k - 1];
        key.kind = keys[k].kind;
        key.ascending = keys[k].ascending;
        const unsigned column = keys[k].column;
        switch (key.kind) {
        case key_number:
            key.numbers.resize(n);
            for (unsigned i = 0; i < n; ++i) {
                key.numbers[i] = model.treeGridVirtualGetDoubleValue(column, order[first + i]);
            }
            break;
        case key_vector:
            key.vectors.resize(n);
            for (unsigned i = 0; i < n; ++i) {
                readVector(model, column, order[first + i], key.vectors[i]);
            }
            break;
        case key_text:
            key.texts.resize(n);
            for (unsigned i = 0; i < n; ++i) {
                key.texts[i] = readText(model, column, order[first + i], caseSensitive);
            }
            break;
        }
    }
    const cSortKey& head = keys.front();
    switch (head.kind) {
    case key_number: {
        std::vector<cElement<double>> elements(n);
        for (unsigned i = 0; i < n; ++i) {
            const unsigned row = order[first + i];
            elements[i] = {model.treeGridVirtualGetDoubleValue(head.column, row), row, i};
        }
        sortElements(elements, head.ascending, tail,
                     [](double a, double b) { return compareNumbers(a, b); }, order, first);
        break;
    }
    case key_vector: {
        std::vector<cElement<std::vector<double>>> elements(n);
        for (unsigned i = 0; i < n; ++i) {
            const unsigned row = order[first + i];
            readVector(model, head.column, row, elements[i].key);
            elements[i].dataRow = row;
            elements[i].index = i;
        }
        sortElements(
            elements, head.ascending, tail,
            [](const std::vector<double>& a, const std::vector<double>& b) {
                return compareVectors(a, b);
            },
            order, first);
        break;
    }
    case key_text: {
        std::vector<cElement<std::string>> elements(n);
        for (unsigned i = 0; i < n; ++i) {
            const unsigned row = order[first + i];
            elements[i].key = readText(model, head.column, row, caseSensitive);
            elements[i].dataRow = row;
            elements[i].index = i;
        }
        sortElements(
            elements, head.ascending, tail,
            [](const std::string& a, const std::string& b) { return compareTexts(a, b); }, order,
            first);
        break;
    }
    }
}

}  // namespace treeGridSorting

using treeGridSorting::cCellKey;
using treeGridSorting::compareCellKeys;
using treeGridSorting::compareTexts;
using treeGridSorting::readCellKey;

// ---- wxTreeGridImplSorter -----------------------------------------------------------------

wxTreeGridImplSorter::wxTreeGridImplSorter(wxTreeGridVirtual& model, wxTreeGridGeometry& geometry)
    : model(model), geometry(geometry), keys(treeGridSorting::collectSortKeys(geometry))
{
}

bool wxTreeGridImplSorter::comp(unsigned i, unsigned j)
{
    const unsigned r1 = geometry.rowPermutation[i];
    const unsigned r2 = geometry.rowPermutation[j];
    for (const treeGridSorting::cSortKey& key : keys) {
        readCellKey(model, key.column, r1, key.kind, geometry.caseSensitiveSorting, first);
        readCellKey(model, key.column, r2, key.kind, geometry.caseSensitiveSorting, second);
        const int c = compareCellKeys(first, second, key.kind);
        if (c != 0) {
            return key.ascending ? c < 0 : c > 0;
        }
    }
    return r1 < r2;
}

void wxTreeGridImplSorter::swap(unsigned i, unsigned j)
{
    std::swap(geometry.rowPermutation[i], geometry.rowPermutation[j]);
}

// ---- wxTreeGridImplSingleColSorter --------------------------------------------------------

wxTreeGridImplSingleColSorter::wxTreeGridImplSingleColSorter(wxTreeGridVirtual& model,
                                                             wxTreeGridGeometry& geometry,
                                                             int column)
    : model(model), geometry(geometry), column(column)
{
}

bool wxTreeGridImplSingleColSorter::comp(unsigned i, unsigned j)
{
    const unsigned r1 = geometry.rowPermutation[i];
    const unsigned r2 = geometry.rowPermutation[j];
    const bool caseSensitive = geometry.caseSensitiveSorting;
    if (column < 0) {
        const unsigned state = geometry.rowHeaderSortState;
        if (state == 0) {
            return r1 < r2;
        }
        qv3::cQvString a = model.treeGridVirtualGetRowHeaderLabel(r1);
        qv3::cQvString b = model.treeGridVirtualGetRowHeaderLabel(r2);
        if (!caseSensitive) {
            a.lowerCase();
            b.lowerCase();
        }
        const int c = compareTexts(a, b);
        if (c != 0) {
            return state == 1 ? c < 0 : c > 0;
        }
        return r1 < r2;
    }
    const auto t = static_cast<unsigned>(column);
    if (t >= geometry.sortMarks.size() || t >= geometry.colTypes.size() ||
        (geometry.sortMarks[t] & treeGridGeometry::sort_unsorted) != 0) {
        return r1 < r2;
    }
    treeGridVirtual::data_type type = geometry.colTypes[t];
    treeGridSorting::key_kind kind = treeGridSorting::key_text;
    if (type == treeGridVirtual::data_per_cell) {
        const treeGridVirtual::data_type a = model.treeGridVirtualGetCellDataType(t, r1);
        const treeGridVirtual::data_type b = model.treeGridVirtualGetCellDataType(t, r2);
        kind = a != b ? treeGridSorting::key_text : treeGridSorting::singleColumnKeyKind(a);
    } else {
        kind = treeGridSorting::singleColumnKeyKind(type);
    }
    readCellKey(model, t, r1, kind, caseSensitive, first);
    readCellKey(model, t, r2, kind, caseSensitive, second);
    const int c = compareCellKeys(first, second, kind);
    if (c != 0) {
        const bool ascending = (geometry.sortMarks[t] & treeGridGeometry::sort_ascending) != 0;
        return ascending ? c < 0 : c > 0;
    }
    return r1 < r2;
}

void wxTreeGridImplSingleColSorter::swap(unsigned i, unsigned j)
{
    std::swap(geometry.rowPermutation[i], geometry.rowPermutation[j]);
}

// ---- wxTreeGridImplHighLevelSorter --------------------------------------------------------

wxTreeGridImplHighLevelSorter::wxTreeGridImplHighLevelSorter(wxTreeGridVirtual& model,
                                                             wxTreeGridGeometry& geometry,
                                                             std::vector<unsigned>& expanderIndices)
    : model(model), geometry(geometry), expanderIndices(expanderIndices)
{
}

unsigned wxTreeGridImplHighLevelSorter::firstDataRow(unsigned position) const
{
    const unsigned row = geometry.expander(expanderIndices[position]).totalPermutedRow;
    return row < geometry.rowPermutation.size() ? geometry.rowPermutation[row] : row;
}

bool wxTreeGridImplHighLevelSorter::comp(unsigned i, unsigned j)
{
    const unsigned r1 = firstDataRow(i);
    const unsigned r2 = firstDataRow(j);
    if (geometry.effectiveColCount == 0 || geometry.effectiveToTotalCol.empty()) {
        return r1 < r2;
    }
    const unsigned t = geometry.effectiveToTotalCol[0];
    if (t >= geometry.sortMarks.size() ||
        (geometry.sortMarks[t] & treeGridGeometry::sort_high_unsorted) != 0) {
        return r1 < r2;
    }
    qv3::cQvString a = model.treeGridVirtualGetValue(t, r1);
    qv3::cQvString b = model.treeGridVirtualGetValue(t, r2);
    if (!geometry.caseSensitiveSorting) {
        a.lowerCase();
        b.lowerCase();
    }
    const int c = compareTexts(a, b);
    if (c != 0) {
        const bool ascending = (geometry.sortMarks[t] & treeGridGeometry::sort_high_ascending) != 0;
        return ascending ? c < 0 : c > 0;
    }
    return r1 < r2;
}

void wxTreeGridImplHighLevelSorter::swap(unsigned i, unsigned j)
{
    std::swap(expanderIndices[i], expanderIndices[j]);
}

// ---- wxTreeGridImplSimplifiedSorter -------------------------------------------------------

wxTreeGridImplSimplifiedSorter::wxTreeGridImplSimplifiedSorter(wxTreeGridVirtual& model,
                                                               wxTreeGridGeometry& geometry,
                                                               unsigned column, unsigned stride,
                                                               std::vector<unsigned>& valueIndices)
    : model(model), geometry(geometry), column(column), stride(stride), valueIndices(valueIndices)
{
}

bool wxTreeGridImplSimplifiedSorter::comp(unsigned i, unsigned j)
{
    const unsigned r1 = valueIndices[i] * stride;
    const unsigned r2 = valueIndices[j] * stride;
    if (column >= geometry.sortMarks.size() || column >= geometry.colTypes.size() ||
        (geometry.sortMarks[column] & treeGridGeometry::sort_unsorted) != 0) {
        return r1 < r2;
    }
    const treeGridSorting::key_kind kind =
        treeGridSorting::multiColumnKeyKind(geometry.colTypes[column]);
    readCellKey(model, column, r1, kind, geometry.caseSensitiveSorting, first);
    readCellKey(model, column, r2, kind, geometry.caseSensitiveSorting, second);
    const int c = compareCellKeys(first, second, kind);
    if (c != 0) {
        const bool ascending = (geometry.sortMarks[column] & treeGridGeometry::sort_ascending) != 0;
        return ascending ? c < 0 : c > 0;
    }
    return r1 < r2;
}

void wxTreeGridImplSimplifiedSorter::swap(unsigned i, unsigned j)
{
    std::swap(valueIndices[i], valueIndices[j]);
}
