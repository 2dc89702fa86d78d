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

std::vector<char> rowsAt(const std::vector<unsigned>& order, unsigned first, unsigned end)
{
    const auto rows = static_cast<unsigned>(order.size());
    end = std::min(end, rows);
    std::vector<char> flags;
    if (first == 0 && end == rows) {
        return flags;
    }
    flags.assign(rows, 0);
    for (unsigned p = first; p < end; ++p) {
        if (order[p] < rows) {
            flags[order[p]] = 1;
        }
    }
    return flags;
}

namespace
{

// FNV-1a over bytes.
uint64_t hashBytes(const void* data, size_t size, uint64_t hash = 14695981039346656037ull)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

// Equal vectors (NaN equal to NaN, 0 equal to -0) hash alike.
uint64_t hashVector(const std::vector<double>& value)
{
    uint64_t hash = hashBytes(nullptr, 0);
    for (double x : value) {
        const double canonical = std::isnan(x) ? NAN : (x == 0 ? 0.0 : x);
        hash = hashBytes(&canonical, sizeof canonical, hash);
    }
    return (hash ^ value.size()) * 1099511628211ull;
}

}  // namespace

void cColumnKeys::fill(wxTreeGridVirtual& model, unsigned keyColumn, key_kind keyKind,
                       bool keyCaseSensitive, const std::vector<char>& rows, unsigned rowCount,
                       bool withHashes)
{
    filled = true;
    column = keyColumn;
    kind = keyKind;
    caseSensitive = keyCaseSensitive;
    numbers.clear();
    vectors.clear();
    texts.clear();
    hashes.clear();
    switch (kind) {
    case key_number:
        numbers.resize(rowCount);
        break;
    case key_vector:
        vectors.resize(rowCount);
        break;
    case key_text:
        texts.resize(rowCount);
        break;
    }
    if (withHashes && kind != key_number) {
        hashes.resize(rowCount);
    }
    for (unsigned r = 0; r < rowCount; ++r) {
        if (!rows.empty() && rows[r] == 0) {
            continue;
        }
        switch (kind) {
        case key_number:
            numbers[r] = model.treeGridVirtualGetDoubleValue(column, r);
            break;
        case key_vector:
            readVector(model, column, r, vectors[r]);
            if (withHashes) {
                hashes[r] = hashVector(vectors[r]);
            }
            break;
        case key_text:
            texts[r] = readText(model, column, r, caseSensitive);
            if (withHashes) {
                hashes[r] = hashBytes(texts[r].data(), texts[r].size());
            }
            break;
        }
    }
}

bool cColumnKeys::checkHolds(unsigned keyColumn, key_kind keyKind, bool keyCaseSensitive) const
{
    return filled && column == keyColumn && kind == keyKind &&
           (kind != key_text || caseSensitive == keyCaseSensitive);
}

int cColumnKeys::compare(unsigned rowA, unsigned rowB) const
{
    switch (kind) {
    case key_number:
        return compareNumbers(numbers[rowA], numbers[rowB]);
    case key_vector:
        return compareVectors(vectors[rowA], vectors[rowB]);
    case key_text:
        return compareTexts(texts[rowA], texts[rowB]);
    }
    return 0;
}

std::vector<cSortKey> collectSortKeys(const wxTreeGridGeometry& geometry)
{
    std::vector<cSortKey> keys;
    const unsigned shown = std::min<unsigned>(
        geometry.effectiveColCount, static_cast<unsigned>(geometry.effectiveToTotalCol.size()));
    for (unsigned e = 0; e < shown; ++e) {
        const unsigned column = geometry.effectiveToTotalCol[e];
        if (column >= geometry.sortMarks.size() ||
            (geometry.sortMarks[column] & treeGridGeometry::sort_unsorted) != 0) {
            continue;
        }
        keys.push_back({column, multiColumnKeyKind(geometry.getTotalColType(column)),
                        (geometry.sortMarks[column] & treeGridGeometry::sort_ascending) != 0});
    }
    return keys;
}

namespace
{

// A key with its row; the elements of one key of one range are sorted together.
template <class tKey>
struct cElement
{
    tKey key;
    unsigned dataRow;
};

// Per key: reused element buffers, so that the many small runs of equal keys allocate
// nothing, and for every key after the first its values by data row: the runs of equal
// earlier keys visit their rows in a random order, which is then served from there (with
// prefetching) instead of by the model.
struct cScratch
{
    std::vector<cElement<double>> numbers;
    std::vector<cElement<std::vector<double>>> vectors;
    std::vector<cElement<std::string>> texts;
    cColumnKeys cache;
};

// How far ahead of the row being visited a cache is prefetched.
constexpr unsigned prefetchDistance = 16;

class cKeySorter
{
public:
    cKeySorter(wxTreeGridVirtual& model, std::vector<unsigned>& order,
               const std::vector<cSortKey>& keys, bool caseSensitive)
        : model(model), order(order), keys(keys), caseSensitive(caseSensitive), scratch(keys.size())
    {}

    // Reads the keys after the first of the rows in [first, end) by data row.
    void fillCaches(unsigned first, unsigned end)
    {
        if (keys.size() < 2) {
            return;
        }
        const std::vector<char> rows = rowsAt(order, first, end);
        for (size_t k = 1; k < keys.size(); ++k) {
            scratch[k].cache.fill(model, keys[k].column, keys[k].kind, caseSensitive, rows,
                                  static_cast<unsigned>(order.size()), false);
        }
    }

    // Sorts [first, end) of the order by keys k, k + 1, ... and then by data row: by key k
    // first, then every run of rows equal in it by the next keys. Each key of each row is
    // read once.
    void sort(unsigned first, unsigned end, size_t k)
    {
        if (end - first < 2) {
            return;
        }
        if (k >= keys.size()) {
            std::sort(order.begin() + first, order.begin() + end);
            return;
        }
        cScratch& s = scratch[k];
        const bool cached = k > 0;
        switch (keys[k].kind) {
        case key_number:
            sortBy(
                s.numbers, first, end, k,
                [this, &s, cached](unsigned column, unsigned row, double& key) {
                    key = cached ? s.cache.number(row)
                                 : model.treeGridVirtualGetDoubleValue(column, row);
                },
                [](double a, double b) { return compareNumbers(a, b); }, s.cache, cached);
            break;
        case key_vector:
            sortBy(
                s.vectors, first, end, k,
                [this, &s, cached](unsigned column, unsigned row, std::vector<double>& key) {
                    if (cached) {
                        key = std::move(s.cache.vector(row));
                    } else {
                        readVector(model, column, row, key);
                    }
                },
                [](const std::vector<double>& a, const std::vector<double>& b) {
                    return compareVectors(a, b);
                },
                s.cache, cached);
            break;
        case key_text:
            sortBy(
                s.texts, first, end, k,
                [this, &s, cached](unsigned column, unsigned row, std::string& key) {
                    if (cached) {
                        key = std::move(s.cache.text(row));
                    } else {
                        key = readText(model, column, row, caseSensitive);
                    }
                },
                [](const std::string& a, const std::string& b) { return compareTexts(a, b); },
                s.cache, cached);
            break;
        }
    }

private:
    // Each row of a run is read once at each level: a cached value can be moved out.
    template <class tKey, class tRead, class tCompare>
    void sortBy(std::vector<cElement<tKey>>& elements, unsigned first, unsigned end, size_t k,
                tRead read, tCompare compare, const cColumnKeys& cache, bool cached)
    {
        const unsigned n = end - first;
        const unsigned column = keys[k].column;
        const bool ascending = keys[k].ascending;
        elements.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            if (cached && i + prefetchDistance < n) {
                cache.prefetchValue(order[first + i + prefetchDistance]);
            }
            elements[i].dataRow = order[first + i];
            read(column, elements[i].dataRow, elements[i].key);
        }
        std::sort(elements.begin(), elements.end(),
                  [&](const cElement<tKey>& a, const cElement<tKey>& b) {
                      const int c = compare(a.key, b.key);
                      if (c != 0) {
                          return ascending ? c < 0 : c > 0;
                      }
                      return a.dataRow < b.dataRow;
                  });
        for (unsigned i = 0; i < n; ++i) {
            order[first + i] = elements[i].dataRow;
        }
        if (k + 1 >= keys.size()) {
            return;
        }
        // The runs of equal keys, by the next keys; the deeper levels use their own buffers.
        unsigned runStart = 0;
        for (unsigned i = 1; i <= n; ++i) {
            if (i == n || compare(elements[runStart].key, elements[i].key) != 0) {
                if (i - runStart >= 2) {
                    sort(first + runStart, first + i, k + 1);
                }
                runStart = i;
            }
        }
    }

    wxTreeGridVirtual& model;
    std::vector<unsigned>& order;
    const std::vector<cSortKey>& keys;
    bool caseSensitive;
    std::vector<cScratch> scratch;
};

}  // namespace

void sortByKeys(wxTreeGridVirtual& model, std::vector<unsigned>& order, unsigned first,
                unsigned end, const std::vector<cSortKey>& keys, bool caseSensitive)
{
    end = std::min<unsigned>(end, static_cast<unsigned>(order.size()));
    if (first >= end || end - first < 2) {
        return;
    }
    cKeySorter sorter(model, order, keys, caseSensitive);
    sorter.fillCaches(first, end);
    sorter.sort(first, end, 0);
}

}  // namespace treeGridSorting

using treeGridSorting::cCellKey;
using treeGridSorting::compareCellKeys;
using treeGridSorting::compareTexts;
using treeGridSorting::readCellKey;

// ---- wxTreeGridImplSorter -----------------------------------------------------------------

wxTreeGridImplSorter::wxTreeGridImplSorter(wxTreeGridVirtual& model, wxTreeGridGeometry& geometry)
    : model(model), geometry(geometry), keys(treeGridSorting::collectSortKeys(geometry))
{}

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
{}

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
{}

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
{}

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
