// gridExporter::cColumnBlocks: the real values of table columns in blocks of rows, read
// straight from the curve buffers where the table allows it, for the binary table formats
// (TDMS, Marlex-compatible tables, MATLAB) of the table exporter (curve file writers).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "wave_parser/export_grid/export_grid_sweep_value.h"

namespace qv3
{

namespace gridExporter
{

// Where the values of a real curve column lie: a double or float array read at row ·
// stride for rows below count (no array: count 0).
struct cDirectValues
{
    const double* d = nullptr;
    const float* f = nullptr;
    std::uint64_t stride = 1;
    std::uint64_t count = 0;
};

// Rows first to first + n - 1 of values into out; the caller keeps them below count.
void copyDirectValues(const cDirectValues& values, std::uint64_t first, std::uint64_t n,
                      double* out);
// n doubles as floats (as static_cast gives them).
void convertToSingle(const double* in, std::uint64_t n, float* out);

// Reads rows of table columns as getDoubleValueImpl gives them, in blocks. The direct route
// serves a table of one section record with one sweep column: one pass over the rows
// positions the table at each row, keeps the key column's values (the column the formats
// compare with their x range) and notes the rows the table could not position; real curve
// columns whose values the table reads straight from their arrays are then copied from
// those arrays, every other cell (and every cell of another table) goes through
// getDoubleValueImpl. The table must not change while the reader lives. One thread.
template <class TABLE>
class cColumnBlocks
{
public:
    // Rows per block the formats read at a time.
    static constexpr std::uint64_t block_rows = 8192;

    cColumnBlocks(TABLE& table, unsigned keyColumn);

    // The key column's value of a row (below the table's row count).
    double key(std::uint64_t row);
    // Rows first to first + n - 1 (below the table's row count) of table column col.
    void read(unsigned col, std::uint64_t first, std::uint64_t n, double* out);
    // The same rows where they already lie one after the other as doubles (the key column,
    // a double curve array of stride 1), else null: read them then.
    const double* span(unsigned col, std::uint64_t first, std::uint64_t n);

private:
    void prepare();

    TABLE& mTable;
    unsigned mKeyColumn;
    bool mPrepared = false;
    bool mDirect = false;
    std::vector<double> mKey;
    // Rows the table could not position, ascending.
    std::vector<std::uint64_t> mUnpositioned;
    // Per curve column (count 0: read cell by cell).
    std::vector<cDirectValues> mCurves;
};

template <class TABLE>
cColumnBlocks<TABLE>::cColumnBlocks(TABLE& table, unsigned keyColumn)
    : mTable(table), mKeyColumn(keyColumn)
{}

template <class TABLE>
void cColumnBlocks<TABLE>::prepare()
{
    mPrepared = true;
    if constexpr (requires(TABLE & t) {
                      t.sectionData().front().curveArrays(0u, false).directReal;
                      t.colToCurveMap();
                      t.initializeCurrentRowIndex(0u);
                      t.currentSweepValues();
                  }) {
        if (mTable.sectionData().size() != 1 || mTable.getNumberOfSweepVariables() != 1)
            return;
        const std::uint64_t rows = mTable.getNumberOfRows();
        mKey.resize(rows);
        // A real sweep key is the table's current sweep value once it stands at the row.
        const auto& current = mTable.currentSweepValues();
        for (std::uint64_t r = 0; r < rows; ++r) {
            const auto row = static_cast<unsigned>(r);
            if (!mTable.initializeCurrentRowIndex(row)) {
                mUnpositioned.push_back(r);
                mKey[r] = mTable.getDoubleValueImpl(mKeyColumn, row);
            } else {
                mKey[r] =
                    mKeyColumn == 0 && current.size() == 1 &&
                            current[0].sweepValueType == exportGridSectionData::sweep_value_real
                        ? current[0].realValue
                        : mTable.getDoubleValueImpl(mKeyColumn, row);
            }
        }
        // As the table reads a curve column of a one-record table at a positioned row.
        const auto& map = mTable.colToCurveMap();
        mCurves.resize(map.size());
        for (std::size_t k = 0; k < map.size(); ++k) {
            const auto& arrays = map[k].first->curveArrays(map[k].second, false);
            if (arrays.directReal && (arrays.yD != nullptr || arrays.yF != nullptr)) {
                mCurves[k].d = arrays.yD;
                mCurves[k].f = arrays.yF;
                mCurves[k].stride = arrays.stride;
                mCurves[k].count = arrays.nbOfValues;
            }
        }
        mDirect = true;
    }
}

template <class TABLE>
double cColumnBlocks<TABLE>::key(std::uint64_t row)
{
    if (!mPrepared)
        prepare();
    return mDirect ? mKey[row] : mTable.getDoubleValueImpl(mKeyColumn, static_cast<unsigned>(row));
}

template <class TABLE>
const double* cColumnBlocks<TABLE>::span(unsigned col, std::uint64_t first, std::uint64_t n)
{
    if (!mPrepared)
        prepare();
    if (!mDirect)
        return nullptr;
    if (col == mKeyColumn)
        return mKey.data() + first;
    const unsigned sweeps = mTable.getNumberOfSweepVariables();
    if (col < sweeps || col - sweeps >= mCurves.size())
        return nullptr;
    const cDirectValues& values = mCurves[col - sweeps];
    if (values.d == nullptr || values.stride != 1 || first > values.count ||
        n > values.count - first)
        return nullptr;
    const auto at = std::lower_bound(mUnpositioned.begin(), mUnpositioned.end(), first);
    if (at != mUnpositioned.end() && *at < first + n)
        return nullptr;
    return values.d + first;
}

template <class TABLE>
void cColumnBlocks<TABLE>::read(unsigned col, std::uint64_t first, std::uint64_t n, double* out)
{
    if (!mPrepared)
        prepare();
    const unsigned sweeps = mTable.getNumberOfSweepVariables();
    std::uint64_t done = 0;
    if (mDirect) {
        if (col == mKeyColumn) {
            std::copy(mKey.begin() + static_cast<std::ptrdiff_t>(first),
                      mKey.begin() + static_cast<std::ptrdiff_t>(first + n), out);
            return;
        }
        if (col >= sweeps && col - sweeps < mCurves.size()) {
            const cDirectValues& values = mCurves[col - sweeps];
            if (first < values.count) {
                done = std::min(n, values.count - first);
                copyDirectValues(values, first, done, out);
                // Rows the table could not position are read as it reads them.
                auto at = std::lower_bound(mUnpositioned.begin(), mUnpositioned.end(), first);
                for (; at != mUnpositioned.end() && *at < first + done; ++at)
                    out[*at - first] = mTable.getDoubleValueImpl(col, static_cast<unsigned>(*at));
            }
        }
    }
    for (std::uint64_t i = done; i < n; ++i)
        out[i] = mTable.getDoubleValueImpl(col, static_cast<unsigned>(first + i));
}

}  // namespace gridExporter

}  // namespace qv3
