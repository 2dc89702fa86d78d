// Compact storage of the cells of a text table: per cell its value and a packed reference
// to its written text, which lies in the scanned input or in an owned text block. Part of
// the text-table store.
#pragma once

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
class cCsvCells
{
public:
    // Texts inside [first, first + size) are kept as spans; the bytes must stay valid and
    // unchanged while cells refer to them. Call with nullptr to copy every text.
    void setTextSource(const char* first, std::size_t size);

    std::size_t size() const { return m_cells.size(); }
    bool empty() const { return m_cells.empty(); }
    void reserve(std::size_t n) { m_cells.reserve(n); }
    // Room for `bytes` of copied texts, for a reader that knows how much it will copy.
    void reserveTexts(std::size_t bytes) { m_owned.reserve(bytes); }
    // Drops every cell and the owned texts; the text source stays.
    void clear();

    void pushEmpty();
    // Inlined into the scanner's bulk route.
    [[gnu::always_inline]] void pushReal(double value, std::string_view text)
    {
        std::uint64_t ref;
        if (!spanRef(csvParserTempDataEntry::real_entry, text, ref))
            ref = makeRef(csvParserTempDataEntry::real_entry, text, nullptr);
        m_cells.push_back({value, ref});
    }
    void pushComplex(double re, double im, std::string_view text);
    // An empty text gives an empty cell.
    void pushString(std::string_view text)
    {
        std::uint64_t ref;
        if (text.empty())
            ref = csvParserTempDataEntry::empty_entry;
        else if (!spanRef(csvParserTempDataEntry::string_entry, text, ref))
            ref = makeRef(csvParserTempDataEntry::string_entry, text, nullptr);
        m_cells.push_back({m_nan, ref});
    }
    void push(const cCsvParserTempDataEntry& entry);

    std::int32_t kind(std::size_t i) const { return static_cast<std::int32_t>(m_cells[i].ref & 3); }
    bool isEmpty(std::size_t i) const { return (m_cells[i].ref & 3) == 0; }
    // The real value: NaN for empty and string cells.
    double real(std::size_t i) const { return m_cells[i].value; }
    // The imaginary value: NaN unless the cell is complex.
    double imag(std::size_t i) const;
    std::string_view text(std::size_t i) const;
    // The offset of the cell's text in the text source; false when it lies elsewhere.
    bool sourceOffset(std::size_t i, std::size_t& offset) const
    {
        const std::uint64_t ref = m_cells[i].ref;
        if ((ref & 3) == 0 || (ref & owned_bit) != 0 || m_source == nullptr)
            return false;
        offset = static_cast<std::size_t>(ref >> offset_shift);
        return true;
    }
    cCsvParserTempDataEntry entry(std::size_t i) const;
    cCsvParserTempDataEntry operator[](std::size_t i) const { return entry(i); }

    // Makes the cell a real cell holding `value`; its text stays.
    void setReal(std::size_t i, double value);
    // Makes the cell a string cell again (an empty cell when its text is empty), value NaN.
    void setStringKeepingText(std::size_t i);
    void set(std::size_t i, const cCsvParserTempDataEntry& entry);
    // Copies cell `from` over cell `to` (both existing).
    void copy(std::size_t from, std::size_t to) { m_cells[to] = m_cells[from]; }
    // Same kind and content: equal values, texts or both parts; empty cells and NaN never
    // compare equal.
    bool checkSameContent(std::size_t a, std::size_t b) const;

    // Cuts to `n` cells or pads with empty cells.
    void resize(std::size_t n);
    void erase(std::size_t first, std::size_t last);
    void insertEmpty(std::size_t at, std::size_t count);
    // Rebuilds the cells: position i takes old cell order[i], or an empty cell where
    // order[i] is empty_cell.
    static constexpr std::size_t empty_cell = static_cast<std::size_t>(-1);
    void rearrange(const std::vector<std::size_t>& order);

    // Bytes reserved by the cells and the owned texts.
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

    std::vector<cCell> m_cells;
    std::vector<char> m_owned;
    const char* m_source = nullptr;
    std::size_t m_sourceSize = 0;
};

}  // namespace qv3::csvParserTempData
