// Compact cell storage of the text-table store.
#include "parsers/csv/csv_cells.h"

#include "base/core/qv_numbers.h"
#include "parsers/base/real_number_text.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace qv3::csvParserTempData
{


void cCsvCells::setTextSource(const char* first, std::size_t size)
{
    m_source = first;
    // Texts beyond the first TiB of a source are copied: their offset has no room.
    m_sourceSize = first ? std::min<std::size_t>(size, offset_limit - 1) : 0;
}

void cCsvCells::clear()
{
    m_cells.clear();
    m_owned.clear();
    m_block = cBlock();
}

std::uint64_t cCsvCells::makeRef(std::int32_t kind, std::string_view text, const double* imag)
{
    std::uint64_t ref = static_cast<std::uint64_t>(kind) & kind_mask;
    if (text.empty() && !imag)
        return ref;
    // Owned record: [imaginary part][length when long][text].
    std::size_t offset = m_owned.size();
    assert(offset < offset_limit && "owned cell texts beyond 1 TiB");
    if (imag) {
        ref |= imag_bit;
        const char* bytes = reinterpret_cast<const char*>(imag);
        m_owned.insert(m_owned.end(), bytes, bytes + sizeof(double));
    }
    std::uint64_t length = text.size();
    if (length >= long_length) {
        const char* bytes = reinterpret_cast<const char*>(&length);
        m_owned.insert(m_owned.end(), bytes, bytes + sizeof length);
        length = long_length;
    }
    m_owned.insert(m_owned.end(), text.begin(), text.end());
    return ref | owned_bit | (length << length_shift) | (std::uint64_t(offset) << offset_shift);
}

cCsvCells::cCell cCsvCells::makeCell(const cCsvParserTempDataEntry& entry)
{
    switch (entry.kind) {
    case csvParserTempDataEntry::real_entry:
        return {entry.real, textRef(csvParserTempDataEntry::real_entry, entry.text)};
    case csvParserTempDataEntry::complex_entry:
        return {entry.real,
                makeRef(csvParserTempDataEntry::complex_entry, entry.text, &entry.imag)};
    case csvParserTempDataEntry::string_entry:
        return {notANumber, stringRef(entry.text)};
    default:
        return {notANumber, 0};
    }
}

void cCsvCells::pushComplex(double re, double im, std::string_view text)
{
    append({re, makeRef(csvParserTempDataEntry::complex_entry, text, &im)});
}

void cCsvCells::push(const cCsvParserTempDataEntry& entry)
{
    append(makeCell(entry));
}

// ---- reading ---------------------------------------------------------------------------------

std::string_view cCsvCells::textOf(const cCell& cell) const
{
    std::uint64_t ref = cell.ref;
    std::uint64_t length = (ref >> length_shift) & length_mask;
    std::uint64_t offset = ref >> offset_shift;
    if (!(ref & owned_bit))
        return length ? std::string_view(m_source + offset, length) : std::string_view();
    const char* p = m_owned.data() + offset;
    if (ref & imag_bit)
        p += sizeof(double);
    if (length == long_length) {
        std::memcpy(&length, p, sizeof length);
        p += sizeof length;
    }
    return std::string_view(p, length);
}

double cCsvCells::imag(std::size_t i) const
{
    const cCell* cell = stored(i);
    if (cell == nullptr || (cell->ref & kind_mask) != csvParserTempDataEntry::complex_entry)
        return notANumber;
    double im;
    std::memcpy(&im, m_owned.data() + (cell->ref >> offset_shift), sizeof im);
    return im;
}

std::string_view cCsvCells::text(std::size_t i) const
{
    const cCell* cell = stored(i);
    return cell != nullptr ? textOf(*cell) : blockText(i);
}

bool cCsvCells::sourceOffset(std::size_t i, std::size_t& offset) const
{
    const cCell* cell = stored(i);
    if (cell == nullptr) {
        offset = static_cast<std::size_t>(blockText(i).data() - m_source);
        return true;
    }
    const std::uint64_t ref = cell->ref;
    if ((ref & kind_mask) == 0 || (ref & owned_bit) != 0 || m_source == nullptr)
        return false;
    offset = static_cast<std::size_t>(ref >> offset_shift);
    return true;
}

template <class Real>
void cCsvCells::copyRealsAs(std::size_t first, std::size_t stride, std::size_t count,
                            Real* out) const
{
    // A column of the block is copied in one piece.
    const std::size_t k = first - m_block.first;
    if (count != 0 && stride == m_block.columns && k < m_block.cells() &&
        k + (count - 1) * stride < m_block.cells()) {
        const double* in = m_block.column(k % stride) + k / stride;
        if constexpr (std::is_same_v<Real, double>) {
            std::memcpy(out, in, count * sizeof(double));
        } else {
            for (std::size_t j = 0; j < count; ++j)
                out[j] = static_cast<Real>(in[j]);
        }
        return;
    }
    for (std::size_t j = 0; j < count; ++j, first += stride)
        out[j] = static_cast<Real>(real(first));
}

void cCsvCells::copyReals(std::size_t first, std::size_t stride, std::size_t count,
                          double* out) const
{
    copyRealsAs(first, stride, count, out);
}

void cCsvCells::copyReals(std::size_t first, std::size_t stride, std::size_t count,
                          float* out) const
{
    copyRealsAs(first, stride, count, out);
}

cCsvParserTempDataEntry cCsvCells::entry(std::size_t i) const
{
    cCsvParserTempDataEntry e;
    e.kind = kind(i);
    if (e.kind != csvParserTempDataEntry::empty_entry)
        e.text = std::string(text(i));
    e.real = real(i);
    e.imag = imag(i);
    return e;
}

bool cCsvCells::checkSameContent(std::size_t a, std::size_t b) const
{
    std::int32_t k = kind(a);
    if (k != kind(b))
        return false;
    switch (k) {
    case csvParserTempDataEntry::real_entry:
        return real(a) == real(b);
    case csvParserTempDataEntry::complex_entry:
        return real(a) == real(b) && imag(a) == imag(b);
    case csvParserTempDataEntry::string_entry:
        return text(a) == text(b);
    default:
        return false;
    }
}

// ---- changing single cells ---------------------------------------------------------------------

cCsvCells::cCell& cCsvCells::storedForChange(std::size_t i)
{
    const std::size_t k = i - m_block.first;
    if (m_block.columns != 0 && k < m_block.cells()) {
        const std::size_t row = k / m_block.columns;
        if ((m_block.rowStarts[row] & cells_row) == 0) {
            // The row is kept as cells from now on.
            const std::size_t index = m_block.rowCells.size() / m_block.columns;
            m_block.rowCells.resize(m_block.rowCells.size() + m_block.columns);
            rowAsCells(row, m_block.rowCells.data() + index * m_block.columns);
            m_block.rowStarts[row] = cells_row | index;
        }
    }
    return const_cast<cCell&>(*stored(i));
}

void cCsvCells::mirror(std::size_t i)
{
    const std::size_t k = i - m_block.first;
    if (m_block.columns != 0 && k < m_block.cells())
        m_block.column(k % m_block.columns)[k / m_block.columns] = stored(i)->value;
}

void cCsvCells::setReal(std::size_t i, double value)
{
    const std::size_t k = i - m_block.first;
    if (m_block.columns != 0 && k < m_block.cells() && stored(i) == nullptr) {
        m_block.column(k % m_block.columns)[k / m_block.columns] = value;
        return;
    }
    cCell& cell = storedForChange(i);
    cell.value = value;
    cell.ref = (cell.ref & ~kind_mask) | csvParserTempDataEntry::real_entry;
    mirror(i);
}

void cCsvCells::setStringKeepingText(std::size_t i)
{
    cCell& cell = storedForChange(i);
    cell.value = notANumber;
    std::uint64_t kind = textOf(cell).empty() ? csvParserTempDataEntry::empty_entry
                                              : csvParserTempDataEntry::string_entry;
    cell.ref = (cell.ref & ~kind_mask) | kind;
    mirror(i);
}

void cCsvCells::set(std::size_t i, const cCsvParserTempDataEntry& entry)
{
    const cCell made = makeCell(entry);
    storedForChange(i) = made;
    mirror(i);
}

void cCsvCells::copy(std::size_t from, std::size_t to)
{
    const cCell* source = stored(from);
    const cCell cell = source != nullptr ? *source : blockCell(from);
    storedForChange(to) = cell;
    mirror(to);
}

// ---- changing the layout -----------------------------------------------------------------------

void cCsvCells::resize(std::size_t n)
{
    const std::size_t blockEnd = m_block.first + m_block.cells();
    if (m_block.columns != 0 && n >= blockEnd) {
        // The row being added is cut or padded (completed rows go to the block).
        if (n - blockEnd < m_block.staging.size()) {
            m_block.staging.resize(n - blockEnd);
            return;
        }
        while (size() < n)
            append({notANumber, 0});
        return;
    }
    dissolveBlock();
    m_cells.resize(n, cCell{notANumber, 0});
}

void cCsvCells::erase(std::size_t first, std::size_t last)
{
    const std::size_t blockEnd = m_block.first + m_block.cells();
    if (m_block.columns != 0 && first >= blockEnd) {
        m_block.staging.erase(
            m_block.staging.begin() + static_cast<std::ptrdiff_t>(first - blockEnd),
            m_block.staging.begin() + static_cast<std::ptrdiff_t>(last - blockEnd));
        return;
    }
    dissolveBlock();
    m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(first),
                  m_cells.begin() + static_cast<std::ptrdiff_t>(last));
}

void cCsvCells::insertEmpty(std::size_t at, std::size_t count)
{
    const std::size_t blockEnd = m_block.first + m_block.cells();
    if (m_block.columns != 0 && at >= blockEnd) {
        // Into the row being added; rows it completes go to the block.
        cCellVector staged(m_block.staging.begin(), m_block.staging.end());
        staged.insert(staged.begin() + static_cast<std::ptrdiff_t>(at - blockEnd), count,
                      cCell{notANumber, 0});
        m_block.staging.clear();
        for (const cCell& cell : staged)
            append(cell);
        return;
    }
    dissolveBlock();
    m_cells.insert(m_cells.begin() + static_cast<std::ptrdiff_t>(at), count, cCell{notANumber, 0});
}

void cCsvCells::rearrange(const std::vector<std::size_t>& order)
{
    dissolveBlock();
    cCellVector rebuilt;
    // A reservation made for the whole table survives the rebuild.
    rebuilt.reserve(std::max(order.size(), m_cells.capacity()));
    for (std::size_t from : order)
        rebuilt.push_back(from == empty_cell ? cCell{notANumber, 0} : m_cells[from]);
    m_cells = std::move(rebuilt);
}

void cCsvCells::keepColumns(const std::vector<bool>& keep)
{
    const std::size_t n = keep.size();
    if (n == 0)
        return;
    // The block keeps its columns in place when its rows are rows of the table.
    if (m_block.columns != 0 && (m_block.columns != n || m_block.first % n != 0))
        dissolveBlock();
    std::size_t kept = 0;
    for (bool k : keep)
        kept += k ? 1 : 0;
    // Writes only go to positions at or before the cell read, so one forward walk works.
    auto compact = [&](cCellVector& cells, std::size_t rows) {
        std::size_t write = 0;
        for (std::size_t r = 0; r < rows; ++r) {
            for (std::size_t c = 0; c < n; ++c) {
                if (keep[c])
                    cells[write++] = cells[r * n + c];
            }
        }
        cells.resize(write);
    };
    compact(m_cells, m_cells.size() / n);
    if (m_block.columns == 0)
        return;
    compact(m_block.rowCells, m_block.rowCells.size() / n);
    std::size_t column = 0;
    for (std::size_t c = 0; c < n; ++c) {
        if (!keep[c])
            continue;
        if (column != c) {
            std::memmove(m_block.column(column), m_block.column(c), m_block.rows * sizeof(double));
            m_block.sourceColumns[column] = m_block.sourceColumns[c];
        }
        ++column;
    }
    m_block.sourceColumns.resize(kept);
    m_block.staging.clear();
    m_block.first = m_cells.size();
    m_block.columns = static_cast<unsigned>(kept);
    if (kept == 0)
        m_block = cBlock();
}

// ---- the row block -------------------------------------------------------------------------------

std::string_view cCsvCells::blockText(std::size_t i) const
{
    const std::size_t k = i - m_block.first;
    const unsigned place = m_block.sourceColumns[k % m_block.columns];
    const char* p = m_source + m_block.rowStarts[k / m_block.columns];
    const char* const end = m_source + m_sourceSize;
    // The numbers of the row one separator byte apart, as the bulk route read them.
    for (unsigned c = 0;; ++c) {
        const char* const start = p;
        if (p < end && (*p == '-' || *p == '+'))
            ++p;
        parserBase::cDecimalParts parts;
        p = parserBase::scanDecimal(p, end, m_block.decimalComma, parts);
        if (c == place)
            return std::string_view(start, static_cast<std::size_t>(p - start));
        ++p;
    }
}

void cCsvCells::rowAsCells(std::size_t row, cCell* out)
{
    const std::size_t first = m_block.first + row * m_block.columns;
    for (unsigned c = 0; c < m_block.columns; ++c)
        out[c] = blockCell(first + c);
}

void cCsvCells::dissolveBlock()
{
    if (m_block.columns == 0)
        return;
    const unsigned n = m_block.columns;
    cCellVector rebuilt;
    rebuilt.reserve(m_cells.size() + m_block.cells() + m_block.staging.size());
    rebuilt.insert(rebuilt.end(), m_cells.begin(), m_cells.end());
    std::vector<cCell> row(n);
    for (std::size_t r = 0; r < m_block.rows; ++r) {
        const std::uint64_t start = m_block.rowStarts[r];
        if ((start & cells_row) != 0) {
            const cCell* cells = m_block.rowCells.data() + (start & ~cells_row) * n;
            rebuilt.insert(rebuilt.end(), cells, cells + n);
        } else {
            rowAsCells(r, row.data());
            rebuilt.insert(rebuilt.end(), row.begin(), row.end());
        }
    }
    rebuilt.insert(rebuilt.end(), m_block.staging.begin(), m_block.staging.end());
    m_cells = std::move(rebuilt);
    m_block = cBlock();
}

void cCsvCells::growBlock(std::size_t rows)
{
    if (rows <= m_block.capacity)
        return;
    // The columns move apart into a larger block: room for the whole table as first
    // estimated, or twice as much as before.
    const std::size_t capacity =
        std::max({rows, 2 * m_block.capacity, m_cellsHint / m_block.columns});
    cValues grown(capacity * m_block.columns);
    for (unsigned c = 0; c < m_block.columns; ++c)
        std::memcpy(grown.data() + c * capacity, m_block.column(c), m_block.rows * sizeof(double));
    m_block.values = std::move(grown);
    m_block.capacity = capacity;
    m_block.rowStarts.reserve(capacity);
}

void cCsvCells::addStagedRow()
{
    const std::size_t row = m_block.rows;
    growBlock(row + 1);
    const std::size_t index = m_block.rowCells.size() / m_block.columns;
    m_block.rowCells.insert(m_block.rowCells.end(), m_block.staging.begin(), m_block.staging.end());
    for (unsigned c = 0; c < m_block.columns; ++c)
        m_block.column(c)[row] = m_block.staging[c].value;
    m_block.rowStarts.push_back(cells_row | index);
    m_block.rows = row + 1;
    m_block.staging.clear();
}

bool cCsvCells::checkBlockCanGrow(unsigned columns, bool decimalComma, const char* first,
                                  const char* last) const
{
    if (columns == 0 || m_source == nullptr || first < m_source || last > m_source + m_sourceSize)
        return false;
    if (m_block.columns == 0)
        return m_cells.size() % columns == 0;
    return m_block.columns == columns && m_block.decimalComma == decimalComma &&
           m_block.staging.empty() && m_block.sourceColumns.back() == columns - 1;
}

std::size_t cCsvCells::appendBlockRows(std::size_t n, unsigned columns, bool decimalComma)
{
    if (m_block.columns == 0) {
        m_block.first = m_cells.size();
        m_block.columns = columns;
        m_block.decimalComma = decimalComma;
        m_block.sourceColumns.resize(columns);
        for (unsigned c = 0; c < columns; ++c)
            m_block.sourceColumns[c] = c;
    }
    const std::size_t first = m_block.rows;
    growBlock(first + n);
    m_block.rowStarts.resize(first + n);
    m_block.rows = first + n;
    return first;
}

void cCsvCells::moveBlockRows(std::size_t from, std::size_t to, std::size_t count)
{
    if (count == 0 || from == to)
        return;
    for (unsigned c = 0; c < m_block.columns; ++c)
        std::memmove(m_block.column(c) + to, m_block.column(c) + from, count * sizeof(double));
    std::memmove(m_block.rowStarts.data() + to, m_block.rowStarts.data() + from,
                 count * sizeof(std::uint64_t));
}

void cCsvCells::cutBlockRows(std::size_t rows)
{
    m_block.rowStarts.resize(rows);
    m_block.rows = rows;
}

std::size_t cCsvCells::heldBytes() const
{
    return (m_cells.capacity() + m_block.rowCells.capacity() + m_block.staging.capacity()) *
               sizeof(cCell) +
           m_owned.capacity() + m_block.rowStarts.capacity() * sizeof(std::uint64_t) +
           m_block.values.capacity() * sizeof(double);
}

}  // namespace qv3::csvParserTempData
