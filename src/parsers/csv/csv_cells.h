// Compact storage of the cells of a text table: per cell its value and a packed reference
// to its written text, which lies in the scanned input or in an owned text block; long
// tables of numbers by column. Part of the text-table store.
#pragma once

#include "base/buffers/qv_huge_pages.h"
#include "parsers/csv/csv_parser_temp_data_entry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qv3::csvParserTempData
{

// Cells in reading order, 16 bytes each. A text handed in that lies inside the text
// source is kept as a span into it (no copy); any other text is copied into an owned
// block. The imaginary part of a complex cell lives in that block too. Cells never point
// at each other, so cells can be moved, cut and padded freely.
//
// A scanner's bulk route may open the row block at the start of a row: from there on the
// cells are held by rows of a fixed number of columns, the values by column (8 bytes a
// cell). A row the bulk route read holds plain numbers (a sign, digits with a decimal
// mark, an exponent) one separator byte apart in the text source; only where it starts
// is kept, and a cell's text is found again there when asked for. Any other row (cells
// added one by one) is kept as cells beside its values. The block reads like the cells it
// stands for; a change that would move its rows turns it into cells first.
class cCsvCells
{
public:
    // Texts inside [first, first + size) are kept as spans; the bytes must stay valid and
    // unchanged while cells refer to them. Call with nullptr to copy every text.
    void setTextSource(const char* first, std::size_t size);

    std::size_t size() const { return m_cells.size() + m_block.cells() + m_block.staging.size(); }
    bool empty() const { return size() == 0; }
    // Room for n cells (also for the row block, when one is opened).
    void reserve(std::size_t n)
    {
        m_cells.reserve(n);
        m_cellsHint = n;
    }
    // Room for `bytes` of copied texts, for a reader that knows how much it will copy.
    void reserveTexts(std::size_t bytes) { m_owned.reserve(bytes); }
    // Drops every cell and the owned texts; the text source stays.
    void clear();

    void pushEmpty() { append({m_nan, 0}); }
    // Inlined into the scanner's row-by-row route.
    [[gnu::always_inline]] void pushReal(double value, std::string_view text)
    {
        append({value, textRef(csvParserTempDataEntry::real_entry, text)});
    }
    void pushComplex(double re, double im, std::string_view text);
    // An empty text gives an empty cell.
    void pushString(std::string_view text) { append({m_nan, stringRef(text)}); }
    void push(const cCsvParserTempDataEntry& entry);

    std::int32_t kind(std::size_t i) const
    {
        const cCell* cell = stored(i);
        return cell != nullptr ? static_cast<std::int32_t>(cell->ref & kind_mask)
                               : csvParserTempDataEntry::real_entry;
    }
    bool isEmpty(std::size_t i) const { return kind(i) == csvParserTempDataEntry::empty_entry; }
    // The real value: NaN for empty and string cells.
    double real(std::size_t i) const
    {
        const std::size_t k = i - m_block.first;
        if (k < m_block.cells())
            return m_block.column(k % m_block.columns)[k / m_block.columns];
        return stored(i)->value;
    }
    // The imaginary value: NaN unless the cell is complex.
    double imag(std::size_t i) const;
    std::string_view text(std::size_t i) const;
    // The offset of the cell's text in the text source; false when it lies elsewhere.
    bool sourceOffset(std::size_t i, std::size_t& offset) const;
    // The real values of the count cells first, first + stride, ... into out.
    void copyReals(std::size_t first, std::size_t stride, std::size_t count, double* out) const;
    void copyReals(std::size_t first, std::size_t stride, std::size_t count, float* out) const;
    cCsvParserTempDataEntry entry(std::size_t i) const;
    cCsvParserTempDataEntry operator[](std::size_t i) const { return entry(i); }

    // Makes the cell a real cell holding `value`; its text stays.
    void setReal(std::size_t i, double value);
    // Makes the cell a string cell again (an empty cell when its text is empty), value NaN.
    void setStringKeepingText(std::size_t i);
    void set(std::size_t i, const cCsvParserTempDataEntry& entry);
    // Copies cell `from` over cell `to` (both existing).
    void copy(std::size_t from, std::size_t to);
    // Same kind and content: equal values, texts or both parts; empty cells and NaN never
    // compare equal.
    bool checkSameContent(std::size_t a, std::size_t b) const;

    // Cuts to `n` cells or pads with empty cells.
    void resize(std::size_t n);
    // Keeps the columns whose flag is set, in order, of rows of keep.size() cells (cells
    // after the last whole row are dropped).
    void keepColumns(const std::vector<bool>& keep);
    void erase(std::size_t first, std::size_t last);
    void insertEmpty(std::size_t at, std::size_t count);
    // Rebuilds the cells: position i takes old cell order[i], or an empty cell where
    // order[i] is empty_cell.
    static constexpr std::size_t empty_cell = static_cast<std::size_t>(-1);
    void rearrange(const std::vector<std::size_t>& order);

    // ---- a scanner's bulk route ----
    // Whether rows of `columns` cells read from [first, last) of the text source, numbers
    // read with decimal commas allowed or not, may go to the row block now: at the start of
    // a row, with the texts kept as spans, and the block (when open) holding rows like them.
    bool checkBlockCanGrow(unsigned columns, bool decimalComma, const char* first,
                           const char* last) const;
    // Appends n rows to the block (opened here when it is not) that hold nothing yet and
    // returns the index of the first among the block's rows. Each must be set by
    // putBlockRow and putBlockValue (threads may set different rows at once), moved over
    // by moveBlockRows or cut off by cutBlockRows before anything else uses the cells.
    std::size_t appendBlockRows(std::size_t n, unsigned columns, bool decimalComma);
    // Row `row` of the block begins at `start` in the text source.
    void putBlockRow(std::size_t row, const char* start)
    {
        m_block.rowStarts[row] = static_cast<std::uint64_t>(start - m_source);
    }
    void putBlockValue(std::size_t row, unsigned column, double value)
    {
        m_block.column(column)[row] = value;
    }
    // Moves count appended rows from `from` to `to` (the ranges may overlap).
    void moveBlockRows(std::size_t from, std::size_t to, std::size_t count);
    // The block keeps its first `rows` rows (cutting appended rows only).
    void cutBlockRows(std::size_t rows);
    // Rows the block holds (0: none), those of them kept as cells, and whether it is open.
    std::size_t blockRows() const { return m_block.rows; }
    std::size_t blockRowsAsCells() const
    {
        return m_block.columns != 0 ? m_block.rowCells.size() / m_block.columns : 0;
    }
    bool checkBlockOpen() const { return m_block.columns != 0; }

    // Bytes reserved by the cells, the block and the owned texts.
    std::size_t heldBytes() const;

private:
    struct cCell
    {
        double value;
        // bits 0-1 kind, bit 2 text in the owned block, bit 3 record starts with the
        // imaginary part, bits 4-23 text length (all ones: length stored in the record),
        // bits 24-63 offset in the source or the owned block.
        std::uint64_t ref;
    };

    static constexpr std::uint64_t kind_mask = 3;
    static constexpr std::uint64_t owned_bit = 4;
    static constexpr std::uint64_t imag_bit = 8;
    static constexpr unsigned length_shift = 4;
    static constexpr std::uint64_t length_mask = (1u << 20) - 1;
    static constexpr std::uint64_t long_length = length_mask;  // length stored in the record
    static constexpr unsigned offset_shift = 24;
    static constexpr std::uint64_t offset_limit = std::uint64_t(1) << 40;
    static constexpr double m_nan = __builtin_nan("");

    // The reference of a non-empty text inside the source; false when it lies elsewhere.
    bool spanRef(std::int32_t kind, std::string_view text, std::uint64_t& ref) const
    {
        std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(text.data()) -
                                reinterpret_cast<std::uintptr_t>(m_source);
        // The source is registered at most offset_limit long, so offsets fit their bits.
        if (text.size() > m_sourceSize || offset > m_sourceSize - text.size() ||
            text.size() >= long_length)
            return false;
        ref = static_cast<std::uint64_t>(kind) | (std::uint64_t(text.size()) << length_shift) |
              (std::uint64_t(offset) << offset_shift);
        return true;
    }
    // Copies the text (and the imaginary part) into the owned block.
    std::uint64_t makeRef(std::int32_t kind, std::string_view text, const double* imag);
    // The reference of a text: a span where it lies in the source, else a copy.
    [[gnu::always_inline]] std::uint64_t textRef(std::int32_t kind, std::string_view text)
    {
        std::uint64_t ref;
        if (!spanRef(kind, text, ref))
            ref = makeRef(kind, text, nullptr);
        return ref;
    }
    // A string cell's reference; an empty text makes an empty cell.
    std::uint64_t stringRef(std::string_view text)
    {
        return text.empty() ? std::uint64_t{csvParserTempDataEntry::empty_entry}
                            : textRef(csvParserTempDataEntry::string_entry, text);
    }
    cCell makeCell(const cCsvParserTempDataEntry& entry);
    std::string_view textOf(const cCell& cell) const;
    template <class Real>
    void copyRealsAs(std::size_t first, std::size_t stride, std::size_t count, Real* out) const;

    using cValues = std::vector<double, cQvHugePageAllocator<double>>;
    using cCellVector = std::vector<cCell, cQvHugePageAllocator<cCell>>;
    // Marks the row start of a row kept as cells; the rest is the index of its cells.
    static constexpr std::uint64_t cells_row = std::uint64_t(1) << 63;
    struct cBlock
    {
        std::size_t first = 0;  // the index of its first cell: the cells before it
        std::size_t rows = 0;
        unsigned columns = 0;  // 0: the block is not open
        bool decimalComma = false;
        std::size_t capacity = 0;  // rows each column has room for
        cValues values;            // by column, capacity values each
        // Per row: where it starts in the source, or cells_row and the index of its cells.
        std::vector<std::uint64_t, cQvHugePageAllocator<std::uint64_t>> rowStarts;
        cCellVector rowCells;  // rows kept as cells, columns cells each
        cCellVector staging;   // the cells of the row being added (fewer than columns)
        // Per column: its place among the numbers of a row in the source.
        std::vector<unsigned> sourceColumns;

        std::size_t cells() const { return rows * columns; }
        double* column(std::size_t c) { return values.data() + c * capacity; }
        const double* column(std::size_t c) const { return values.data() + c * capacity; }
    };

    // The stored cell i, or null for a cell of a block row held by its source.
    const cCell* stored(std::size_t i) const
    {
        const std::size_t k = i - m_block.first;
        if (i < m_block.first || m_block.columns == 0)
            return &m_cells[i];
        if (k >= m_block.cells())
            return &m_block.staging[k - m_block.cells()];
        const std::uint64_t start = m_block.rowStarts[k / m_block.columns];
        if ((start & cells_row) == 0)
            return nullptr;
        return &m_block.rowCells[(start & ~cells_row) * m_block.columns + k % m_block.columns];
    }
    // The same for a change: a block row held by its source is kept as cells first.
    cCell& storedForChange(std::size_t i);
    // The value of a block cell mirrors its stored cell.
    void mirror(std::size_t i);
    // Appends a cell at the end (to the row being added while the block is open).
    void append(const cCell& cell)
    {
        if (m_block.columns == 0) {
            m_cells.push_back(cell);
        } else {
            m_block.staging.push_back(cell);
            if (m_block.staging.size() == m_block.columns)
                addStagedRow();
        }
    }
    void addStagedRow();
    void growBlock(std::size_t rows);
    // The text of a cell of a block row held by its source, found again there.
    std::string_view blockText(std::size_t i) const;
    // A cell of a block row held by its source as a stored cell.
    cCell blockCell(std::size_t i)
    {
        return {real(i), textRef(csvParserTempDataEntry::real_entry, blockText(i))};
    }
    // The cells of a block row held by its source.
    void rowAsCells(std::size_t row, cCell* out);
    // Turns the block into cells.
    void dissolveBlock();

    cCellVector m_cells;  // all cells, or those before the block
    cBlock m_block;
    std::size_t m_cellsHint = 0;
    std::vector<char> m_owned;
    const char* m_source = nullptr;
    std::size_t m_sourceSize = 0;
};

}  // namespace qv3::csvParserTempData
