// Compact cell storage of the text-table store.
#include "parsers/csv/csv_cells.h"

#include "base/core/qv_numbers.h"

#include <cassert>
#include <cmath>
#include <algorithm>
#include <cstring>
#include <limits>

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

void cCsvCells::pushEmpty()
{
    m_cells.push_back({notANumber, 0});
}

void cCsvCells::pushComplex(double re, double im, std::string_view text)
{
    m_cells.push_back({re, makeRef(csvParserTempDataEntry::complex_entry, text, &im)});
}

void cCsvCells::push(const cCsvParserTempDataEntry& entry)
{
    switch (entry.kind) {
    case csvParserTempDataEntry::real_entry:
        pushReal(entry.real, entry.text);
        break;
    case csvParserTempDataEntry::complex_entry:
        pushComplex(entry.real, entry.imag, entry.text);
        break;
    case csvParserTempDataEntry::string_entry:
        pushString(entry.text);
        break;
    default:
        pushEmpty();
        break;
    }
}

double cCsvCells::imag(std::size_t i) const
{
    const cCell& cell = m_cells[i];
    if ((cell.ref & kind_mask) != csvParserTempDataEntry::complex_entry)
        return notANumber;
    double im;
    std::memcpy(&im, m_owned.data() + (cell.ref >> offset_shift), sizeof im);
    return im;
}

std::string_view cCsvCells::text(std::size_t i) const
{
    std::uint64_t ref = m_cells[i].ref;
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

cCsvParserTempDataEntry cCsvCells::entry(std::size_t i) const
{
    cCsvParserTempDataEntry e;
    e.kind = kind(i);
    if (e.kind != csvParserTempDataEntry::empty_entry)
        e.text = std::string(text(i));
    e.real = m_cells[i].value;
    e.imag = imag(i);
    return e;
}

void cCsvCells::setReal(std::size_t i, double value)
{
    cCell& cell = m_cells[i];
    cell.value = value;
    cell.ref = (cell.ref & ~kind_mask) | csvParserTempDataEntry::real_entry;
}

void cCsvCells::setStringKeepingText(std::size_t i)
{
    cCell& cell = m_cells[i];
    cell.value = notANumber;
    std::uint64_t kind = text(i).empty() ? csvParserTempDataEntry::empty_entry
                                         : csvParserTempDataEntry::string_entry;
    cell.ref = (cell.ref & ~kind_mask) | kind;
}

void cCsvCells::set(std::size_t i, const cCsvParserTempDataEntry& entry)
{
    // Built at the end and moved into place, so the owned block takes the new text once.
    push(entry);
    m_cells[i] = m_cells.back();
    m_cells.pop_back();
}

bool cCsvCells::checkSameContent(std::size_t a, std::size_t b) const
{
    std::int32_t k = kind(a);
    if (k != kind(b))
        return false;
    switch (k) {
    case csvParserTempDataEntry::real_entry:
        return m_cells[a].value == m_cells[b].value;
    case csvParserTempDataEntry::complex_entry:
        return m_cells[a].value == m_cells[b].value && imag(a) == imag(b);
    case csvParserTempDataEntry::string_entry:
        return text(a) == text(b);
    default:
        return false;
    }
}

void cCsvCells::resize(std::size_t n)
{
    m_cells.resize(n, cCell{notANumber, 0});
}

void cCsvCells::erase(std::size_t first, std::size_t last)
{
    m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(first),
                  m_cells.begin() + static_cast<std::ptrdiff_t>(last));
}

void cCsvCells::insertEmpty(std::size_t at, std::size_t count)
{
    m_cells.insert(m_cells.begin() + static_cast<std::ptrdiff_t>(at), count, cCell{notANumber, 0});
}

void cCsvCells::rearrange(const std::vector<std::size_t>& order)
{
    std::vector<cCell> rebuilt;
    // A reservation made for the whole table survives the rebuild.
    rebuilt.reserve(std::max(order.size(), m_cells.capacity()));
    for (std::size_t from : order)
        rebuilt.push_back(from == empty_cell ? cCell{notANumber, 0} : m_cells[from]);
    m_cells = std::move(rebuilt);
}

std::size_t cCsvCells::heldBytes() const
{
    return m_cells.capacity() * sizeof(cCell) + m_owned.capacity();
}

}  // namespace qv3::csvParserTempData
