// Tabulated text reader: the table copy layouts (general blocks of parameter values,
// several runs of a PRN table, single column, "format" tables, sweep matrices) and the
// storage of cells into curve buffers by data type.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/core/qv_complex.h"
#include "base/text/qv_string.h"
#include "parsers/base/string_parser_base.h"
#include "parsers/csv/csv_parser_temp_data.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/readers/text_tables/curve_plot_parser_tabulated_data.h"

namespace qv3
{

namespace codes = curvePlotProperties;
using namespace csvParserTempData;

namespace
{

// Rows copied per column before the next column is taken: the block of cells stays in
// the cache while each column's loop runs over it.
constexpr unsigned rows_per_block = 2048;

bool isNumericStorage(unsigned code)
{
    switch (code) {
    case codes::data_float:
    case codes::data_double:
    case codes::data_float_sweep_matrix:
    case codes::data_double_sweep_matrix:
        return true;
    default:
        return false;
    }
}

std::uint8_t levelByte(double value)
{
    return value >= 0 && value < 256 ? static_cast<std::uint8_t>(value) : 255;
}

// The imaginary part a cell gives to a complex curve: a real cell lies on the real axis.
double imaginaryOf(const cCsvCells& cells, std::size_t i)
{
    const std::int32_t kind = cells.kind(i);
    if (kind == csvParserTempDataEntry::complex_entry)
        return cells.imag(i);
    return kind == csvParserTempDataEntry::real_entry ? 0.0 : std::nan("");
}

// Writes the cells of one column into one curve buffer of known size. Values beyond the
// prepared room are dropped; text codes are laid out when the writer finishes.
class cValueWriter
{
public:
    // False when a text code has no text to hold (nothing is stored then).
    bool begin(cCurvePlotVariable& variable, std::uint64_t n, std::uint64_t sparseRoom,
               unsigned longestText)
    {
        m_variable = &variable;
        m_code = variable.getDataType();
        m_room = n;
        m_count = 0;
        m_previous = -1.0;
        m_texts.clear();
        switch (m_code) {
        case codes::data_uint32_string:
        case codes::data_uint32_string_sweep_matrix:
            m_texts.reserve(n);
            return longestText != 0;
        case codes::data_constant_size_string:
        case codes::data_constant_size_string_sweep_matrix:
            m_width = variable.getType() != nullptr ? variable.getType()->mVectorWidth : 0;
            if (m_width == 0)
                return false;
            variable.resize(n);
            return true;
        case codes::data_interleaved_sparse_discrete:
            variable.resize(sparseRoom);
            return true;
        default:
            variable.resize(n);
            return true;
        }
    }

    std::uint64_t count() const { return m_count; }
    unsigned code() const { return m_code; }

    // Dense real columns in bulk: cells first, first + stride, ... (count of them).
    void putReals(const cCsvCells& cells, std::size_t first, std::size_t stride, std::size_t count)
    {
        count = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_room - m_count));
        char* base = m_variable->getBuffer();
        if (m_code == codes::data_double || m_code == codes::data_double_sweep_matrix)
            cells.copyReals(first, stride, count, reinterpret_cast<double*>(base) + m_count);
        else
            cells.copyReals(first, stride, count, reinterpret_cast<float*>(base) + m_count);
        m_count += count;
    }

    void put(const cCsvCells& cells, std::size_t i)
    {
        const std::uint64_t k = m_count;
        char* base = m_variable->getBuffer();
        switch (m_code) {
        case codes::data_float:
        case codes::data_float_sweep_matrix:
            if (k < m_room)
                reinterpret_cast<float*>(base)[k] = static_cast<float>(cells.real(i));
            break;
        case codes::data_double:
        case codes::data_double_sweep_matrix:
            if (k < m_room)
                reinterpret_cast<double*>(base)[k] = cells.real(i);
            break;
        case codes::data_float_complex:
        case codes::data_float_complex_sweep_matrix:
            if (k < m_room)
                reinterpret_cast<float_complex*>(base)[k] = float_complex(
                    static_cast<float>(cells.real(i)), static_cast<float>(imaginaryOf(cells, i)));
            break;
        case codes::data_double_complex:
        case codes::data_double_complex_sweep_matrix:
            if (k < m_room)
                reinterpret_cast<double_complex*>(base)[k] =
                    double_complex(cells.real(i), imaginaryOf(cells, i));
            break;
        case codes::data_discrete:
            if (k < m_room)
                reinterpret_cast<std::uint8_t*>(base)[k] = levelByte(cells.real(i));
            break;
        case codes::data_interleaved_sparse_discrete: {
            const double value = cells.real(i);
            if (value != m_previous || std::isnan(value) || std::isnan(m_previous))
                m_variable->pushBackSparseValuePair(k, levelByte(value));
            m_previous = value;
            break;
        }
        case codes::data_uint32_string:
        case codes::data_uint32_string_sweep_matrix:
            if (k < m_room)
                m_texts.push_back(cells.text(i));
            break;
        case codes::data_constant_size_string:
        case codes::data_constant_size_string_sweep_matrix:
            if (k < m_room) {
                const std::string_view text = cells.text(i);
                char* slot = base + k * m_width;
                const std::size_t length = std::min<std::size_t>(text.size(), m_width);
                if (length != 0)
                    std::memcpy(slot, text.data(), length);
                std::memset(slot + length, 0, m_width - length);
            }
            break;
        default:
            return;  // other codes store nothing
        }
        ++m_count;
    }

    void finish()
    {
        cCurvePlotVariable& v = *m_variable;
        const std::uint64_t stored = std::min(m_count, m_room);
        switch (m_code) {
        case codes::data_interleaved_sparse_discrete:
            break;
        case codes::data_uint32_string:
        case codes::data_uint32_string_sweep_matrix: {
            std::uint64_t total = 0;
            for (std::string_view text : m_texts)
                total += text.size();
            const std::uint64_t n = m_texts.size();
            v.resize(4 * n + total);
            char* base = v.getBuffer();
            std::uint64_t end = 0;
            for (std::uint64_t k = 0; k < n; ++k) {
                if (!m_texts[k].empty())
                    std::memcpy(base + 4 * n + end, m_texts[k].data(), m_texts[k].size());
                end += m_texts[k].size();
                const std::uint32_t offset = static_cast<std::uint32_t>(end);
                std::memcpy(base + 4 * k, &offset, 4);
            }
            v.usedBytes = 4 * n + total;
            v.nbOfValues = n;
            m_texts.clear();
            break;
        }
        default:
            if (m_code != codes::data_unclear)
                v.setSize(stored);
            break;
        }
    }

private:
    cCurvePlotVariable* m_variable = nullptr;
    unsigned m_code = 0;
    std::uint64_t m_room = 0;
    std::uint64_t m_count = 0;
    unsigned m_width = 0;
    double m_previous = -1.0;
    std::vector<std::string_view> m_texts;
};

// Appends one cell's real value to a growing float or double buffer.
void pushReal(cCurvePlotVariable& variable, double value, bool singlePrecision)
{
    if (singlePrecision)
        variable.pushBackValue(static_cast<float>(value));
    else
        variable.pushBackValue(value);
}

void pushComplex(cCurvePlotVariable& variable, double re, double im, bool singlePrecision)
{
    if (singlePrecision)
        variable.pushBackValue(float_complex(static_cast<float>(re), static_cast<float>(im)));
    else
        variable.pushBackValue(double_complex(re, im));
}

}  // namespace

// ---- rows and buffers -------------------------------------------------------------------------

void cCurvePlotParserTabulatedData::dataRowRuns(const cCsvParserTempData& table, unsigned firstRow,
                                                unsigned endRow, std::vector<cRowRun>& runs) const
{
    runs.clear();
    endRow = std::min(endRow, table.getNbOfRows());
    const std::vector<cCommentLine>& comments = table.commentLines;
    auto next =
        std::lower_bound(comments.begin(), comments.end(), firstRow,
                         [](const cCommentLine& line, unsigned row) { return line.row < row; });
    unsigned row = firstRow;
    while (row < endRow) {
        while (next != comments.end() && next->row < row)
            ++next;
        if (next != comments.end() && next->row == row) {
            ++row;
            continue;
        }
        const unsigned stop = next != comments.end() ? std::min(next->row, endRow) : endRow;
        runs.push_back({row, stop});
        row = stop;
    }
}

bool cCurvePlotParserTabulatedData::prepareBuffer(const cCsvParserTempData& table,
                                                  cCurvePlotVariable& variable, unsigned column,
                                                  [[maybe_unused]] std::uint64_t n) const
{
    const unsigned code = variable.getDataType();
    if ((code == codes::data_uint32_string || code == codes::data_uint32_string_sweep_matrix) &&
        (column >= table.getNbOfCols() || table.cols[column].longestText == 0))
        return false;
    if ((code == codes::data_constant_size_string ||
         code == codes::data_constant_size_string_sweep_matrix) &&
        (variable.getType() == nullptr || variable.getType()->mVectorWidth == 0))
        return false;
    return true;
}

void cCurvePlotParserTabulatedData::copyRowsIntoFillOrder(cCsvParserTempData& table,
                                                          const std::vector<cRowRun>& runs,
                                                          unsigned firstColumn, std::uint64_t n)
{
    const unsigned columns = table.getNbOfCols();
    const cCsvCells& cells = table.cells;
    // A fill order longer than the columns (a generated x first) maps its first entry to
    // the point index.
    const bool generatedX = columns < 2;
    std::vector<cValueWriter> writers(mFillOrder.size());
    std::vector<unsigned> columnOf(mFillOrder.size());
    std::vector<char> active(mFillOrder.size(), 0);
    for (std::size_t k = 0; k < mFillOrder.size(); ++k) {
        cCurvePlotVariable& variable = *mFillOrder[k];
        if (generatedX && k == 0) {
            variable.resize(n);
            active[k] = 2;
            continue;
        }
        const unsigned column = firstColumn + static_cast<unsigned>(k) - (generatedX ? 1 : 0);
        columnOf[k] = column;
        if (column >= columns || !prepareBuffer(table, variable, column, n)) {
            variable.clearValues();
            continue;
        }
        const unsigned longest = table.cols[column].longestText;
        if (writers[k].begin(variable, n, std::uint64_t(table.cols[column].runCount) + 1, longest))
            active[k] = 1;
    }
    std::uint64_t point = 0;
    for (const cRowRun& run : runs) {
        for (unsigned r0 = run.first; r0 < run.end; r0 += rows_per_block) {
            const unsigned r1 = std::min(run.end, r0 + rows_per_block);
            // Texts of earlier rows are not read again: a mapped input may let them go.
            if (r0 % (8 * rows_per_block) < rows_per_block)
                table.releaseTextsBefore(r0);
            for (std::size_t k = 0; k < mFillOrder.size(); ++k) {
                if (active[k] == 2) {
                    cCurvePlotVariable& x = *mFillOrder[k];
                    for (unsigned r = r0; r < r1 && point + (r - r0) < n; ++r) {
                        const std::uint64_t index = point + (r - r0);
                        if (flagSinglePrecision)
                            x.pushBackValue(static_cast<float>(index));
                        else
                            x.pushBackValue(static_cast<double>(index));
                    }
                    continue;
                }
                if (active[k] != 1)
                    continue;
                cValueWriter& writer = writers[k];
                const std::size_t first = std::size_t(r0) * columns + columnOf[k];
                if (isNumericStorage(writer.code())) {
                    writer.putReals(cells, first, columns, r1 - r0);
                } else {
                    std::size_t i = first;
                    for (unsigned r = r0; r < r1; ++r, i += columns)
                        writer.put(cells, i);
                }
            }
            point += r1 - r0;
        }
    }
    for (std::size_t k = 0; k < mFillOrder.size(); ++k) {
        if (active[k] == 1)
            writers[k].finish();
    }
}

void cCurvePlotParserTabulatedData::finishSection()
{
    cCurvePlotDataSection& section = *mDataSection;
    for (unsigned k = 0; k < section.mVariables.size(); ++k)
        static_cast<void>(section.duplicateLastValueIfNecessary(k));
}

// ---- general layout --------------------------------------------------------------------------

void cCurvePlotParserTabulatedData::copyUnformatedTempCsvData(cCsvParserTempData& table)
{
    const cCsvSweepColInformation& root = table.generateSweepColInfo();
    if (flagPrnFile && root.children.empty() && copyTempCsvDataWithSeveralRuns(table))
        return;
    unsigned row = 0;
    unsigned runCounter = root.children.empty() ? 0 : 1;
    copyUnformatedTempCsvDataImpl(table, root, 0, row, runCounter);
}

void cCurvePlotParserTabulatedData::copyUnformatedTempCsvDataImpl(
    cCsvParserTempData& table, const cCsvSweepColInformation& node, unsigned depth, unsigned& row,
    unsigned& runCounter)
{
    if (!node.children.empty()) {
        for (const cCsvSweepColInformation& child : node.children)
            copyUnformatedTempCsvDataImpl(table, child, depth + 1, row, runCounter);
        return;
    }
    // A flat root of a table too small for the block analysis covers every row.
    const unsigned endRow = depth == 0 && node.endRow == 0 ? table.getNbOfRows() : node.endRow;
    completeColNames(table, depth, 1);
    createOrFindNewDataSection(table, runCounter, depth, false, false);
    ++runCounter;

    std::vector<cRowRun> runs;
    dataRowRuns(table, row, endRow, runs);
    const unsigned columns = table.getNbOfCols();
    if (depth != 0 && !runs.empty()) {
        // The block's parameter values, from its first data row.
        const std::size_t first = std::size_t(runs.front().first) * columns;
        for (unsigned c = 0; c < depth && c < columns; ++c) {
            const std::string& name = table.cols[c].name;
            const std::size_t i = first + c;
            switch (table.cols[c].type) {
            case real_col:
            case date_and_time_col:
            case milliseconds_col:
            case date_col:
            case index_col:
                mDataSection->pushBackStepParameter(name, table.cells.real(i));
                break;
            case string_col:
            case fixed_width_string_col:
            case enumeration_col:
            case enumeration_in_runs_col:
            case fixed_width_enumeration_col:
            case fixed_width_enumeration_in_runs_col:
                mDataSection->pushBackStepParameter(name, std::string(table.cells.text(i)));
                break;
            case complex_col:
                mDataSection->pushBackStepParameter(name, table.cells.real(i),
                                                    imaginaryOf(table.cells, i));
                break;
            default:
                break;
            }
        }
    }
    std::uint64_t n = 0;
    for (const cRowRun& run : runs)
        n += run.end - run.first;
    copyRowsIntoFillOrder(table, runs, depth, n);
    row = std::max(row, endRow);
    finishSection();
}

// ---- several runs -------------------------------------------------------------------------------

bool cCurvePlotParserTabulatedData::copyTempCsvDataWithSeveralRuns(cCsvParserTempData& table)
{
    const unsigned columns = table.getNbOfCols();
    if (table.getNbOfNumericCols() != columns)
        return false;
    completeColNames(table, 0, 1);
    if (table.cells.empty())
        return true;
    std::vector<cRowRun> runs;
    dataRowRuns(table, 0, table.getNbOfRows(), runs);
    const cCsvCells& cells = table.cells;
    double previous = 1e300;
    unsigned runCount = 0;
    cCurvePlotDataSection* firstSection = nullptr;
    for (const cRowRun& run : runs) {
        for (unsigned r = run.first; r < run.end; ++r) {
            const std::size_t base = std::size_t(r) * columns;
            const double x = cells.real(base);
            if (runCount == 0 || x < previous) {
                const unsigned runIndex = runCount == 0 ? 0 : runCount + 1;
                if (runCount == 1)
                    firstSection->mStepIndex = 1;
                createOrFindNewDataSection(table, runIndex, 0, true, true);
                if (runCount == 0)
                    firstSection = mDataSection;
                ++runCount;
            }
            previous = x;
            unsigned c = 0;
            for (cCurvePlotVariable* variable : mFillOrder) {
                if (c >= columns)
                    break;
                if (variable->flagComplex()) {
                    const double im = c + 1 < columns ? cells.real(base + c + 1) : std::nan("");
                    pushComplex(*variable, cells.real(base + c), im, flagSinglePrecision);
                    c += 2;
                } else {
                    pushReal(*variable, cells.real(base + c), flagSinglePrecision);
                    ++c;
                }
            }
        }
    }
    return true;
}

// ---- single column ---------------------------------------------------------------------------

bool cCurvePlotParserTabulatedData::copySingleColTempCsvData(cCsvParserTempData& table)
{
    completeColNames(table, 0, 0);
    const unsigned rows = table.getNbOfRows();
    std::vector<cRowRun> runs;
    dataRowRuns(table, 0, rows, runs);
    std::uint64_t n = 0;
    for (const cRowRun& run : runs)
        n += run.end - run.first;
    createOrFindNewDataSection(table, 0, 0, false, false);
    if (mFillOrder.size() < 2 || !prepareBuffer(table, *mFillOrder[1], 0, n))
        return false;
    copyRowsIntoFillOrder(table, runs, 0, n);
    finishSection();
    return rows > 1;
}

// ---- "format" tables --------------------------------------------------------------------------

void cCurvePlotParserTabulatedData::copyFormatedTempCsvData(cCsvParserTempData& table)
{
    const unsigned p = flag2dSweep ? 1 : 0;
    unsigned runIndex = p;
    double sweepValue = std::nan("");
    completeColNames(table, p, 1);
    const unsigned columns = table.getNbOfCols();
    const unsigned rows = table.getNbOfRows();
    const cCsvCells& cells = table.cells;
    std::size_t nextComment = 0;
    bool due = true;
    for (unsigned r = 0; r < rows; ++r) {
        while (nextComment < table.commentLines.size() && table.commentLines[nextComment].row < r)
            ++nextComment;
        if (nextComment < table.commentLines.size() && table.commentLines[nextComment].row == r) {
            if (flag2dSweep) {
                cStringParserBase words(table.commentLines[nextComment].text);
                std::string word;
                double value = 0;
                words.skipWhiteSpace();
                if (words.parseStringLowerCase(word) && word == "sweep") {
                    words.skipWhiteSpace();
                    if (words.parseDoubleWithUnits(value, false)) {
                        sweepValue = value;
                        due = true;
                    }
                }
            }
            continue;
        }
        if (due) {
            createOrFindNewDataSection(table, runIndex, 0, true, false);
            if (flag2dSweep)
                mDataSection->pushBackStepParameter(sweepParameterName, sweepValue);
            ++runIndex;
            due = false;
        }
        const std::size_t base = std::size_t(r) * columns;
        if (!flagComplexFormat) {
            const std::size_t count = std::min<std::size_t>(mFillOrder.size(), columns);
            for (std::size_t c = 0; c < count; ++c)
                pushReal(*mFillOrder[c], cells.real(base + c), flagSinglePrecision);
            continue;
        }
        if (mFillOrder.empty())
            continue;
        pushReal(*mFillOrder[0], cells.real(base), flagSinglePrecision);
        unsigned c = 1;
        for (std::size_t k = 1; k < mFillOrder.size() && c < columns; ++k, c += 2) {
            const double a = cells.real(base + c);
            const double b = c + 1 < columns ? cells.real(base + c + 1) : std::nan("");
            double re = a;
            double im = b;
            if (complexRepresentation == magnitude_and_degrees) {
                const double angle = b / 360.0 * 2.0 * M_PI;
                re = a * std::cos(angle);
                im = a * std::sin(angle);
            } else if (complexRepresentation == magnitude_and_radians) {
                re = a * std::cos(b);
                im = a * std::sin(b);
            }
            pushComplex(*mFillOrder[k], re, im, flagSinglePrecision);
        }
    }
}

// ---- sweep matrices ---------------------------------------------------------------------------

bool cCurvePlotParserTabulatedData::copySweepMatrixTempCsvData(cCsvParserTempData& table)
{
    const cCsvSweepColInformation& root = table.generateSweepColInfo();
    std::vector<unsigned> strides;
    std::vector<unsigned> sizes;
    std::vector<bool> redundant;
    if (!root.computeHomogeneousVectorSizes(strides, sizes, redundant) || sizes.size() < 2)
        return false;
    const unsigned levels = static_cast<unsigned>(sizes.size());
    if (levels >= table.getNbOfCols())
        return false;
    unsigned sweeps = 0;
    std::uint64_t points = 1;
    for (unsigned i = 0; i < levels; ++i) {
        if (!redundant[i]) {
            ++sweeps;
            points *= sizes[i];
        }
    }
    completeColNames(table, 0, levels);
    createOrFindNewDataSection(table, sweeps, redundant, false, false);
    for (unsigned i = 0; i < levels; ++i) {
        if (!redundant[i])
            copySweepMatrixTempCsvDataSweepVariable(table, i, strides[i], sizes[i]);
        else
            copySweepMatrixTempCsvDataRedundantSweepVariable(table, i, strides[i], sizes[i],
                                                             points);
    }
    for (unsigned c = levels; c < table.getNbOfCols(); ++c)
        copySweepMatrixTempCsvDataVariable(table, c, points);
    return true;
}

namespace
{

// Row index of each data row, in order.
std::vector<unsigned> dataRowsOf(const cCsvParserTempData& table)
{
    std::vector<unsigned> rows;
    rows.reserve(table.getNbOfRows());
    std::size_t next = 0;
    for (unsigned r = 0; r < table.getNbOfRows(); ++r) {
        while (next < table.commentLines.size() && table.commentLines[next].row < r)
            ++next;
        if (next < table.commentLines.size() && table.commentLines[next].row == r)
            continue;
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

void cCurvePlotParserTabulatedData::copySweepMatrixTempCsvDataSweepVariable(
    cCsvParserTempData& table, unsigned column, unsigned stride, unsigned count)
{
    if (column >= mFillOrder.size() || !prepareBuffer(table, *mFillOrder[column], column, count))
        return;
    const std::vector<unsigned> rows = dataRowsOf(table);
    const unsigned columns = table.getNbOfCols();
    cValueWriter writer;
    if (!writer.begin(*mFillOrder[column], count, count + 1, table.cols[column].longestText))
        return;
    for (std::uint64_t k = 0; k < count; ++k) {
        const std::uint64_t d = k * stride;
        if (d >= rows.size())
            break;
        writer.put(table.cells, std::size_t(rows[d]) * columns + column);
    }
    writer.finish();
}

void cCurvePlotParserTabulatedData::copySweepMatrixTempCsvDataRedundantSweepVariable(
    cCsvParserTempData& table, unsigned column, unsigned stride, unsigned size,
    std::uint64_t points)
{
    static_cast<void>(size);
    if (column >= mFillOrder.size() || !prepareBuffer(table, *mFillOrder[column], column, points))
        return;
    if (stride == 0)
        stride = 1;
    const std::vector<unsigned> rows = dataRowsOf(table);
    const unsigned columns = table.getNbOfCols();
    cValueWriter writer;
    if (!writer.begin(*mFillOrder[column], points, points + 1, table.cols[column].longestText))
        return;
    std::uint64_t stored = 0;
    for (std::uint64_t d = 0; stored < points && d < rows.size(); d += stride) {
        const std::size_t i = std::size_t(rows[d]) * columns + column;
        for (unsigned repeat = 0; repeat < stride && stored < points; ++repeat, ++stored)
            writer.put(table.cells, i);
    }
    writer.finish();
}

void cCurvePlotParserTabulatedData::copySweepMatrixTempCsvDataVariable(cCsvParserTempData& table,
                                                                       unsigned column,
                                                                       std::uint64_t points)
{
    if (column >= mFillOrder.size() || !prepareBuffer(table, *mFillOrder[column], column, points))
        return;
    const std::vector<unsigned> rows = dataRowsOf(table);
    const unsigned columns = table.getNbOfCols();
    cValueWriter writer;
    if (!writer.begin(*mFillOrder[column], points, std::uint64_t(table.cols[column].runCount) + 1,
                      table.cols[column].longestText))
        return;
    for (std::uint64_t d = 0; d < points && d < rows.size(); ++d)
        writer.put(table.cells, std::size_t(rows[d]) * columns + column);
    writer.finish();
}

}  // namespace qv3
