// Test side of the SST2 decoders: a bit writer, prefix-code books that build the model's code
// trees and encode symbols with them, and a standard section whose tables the tests, the
// fuzz target and the benchmark share. Header only.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "wave_parser/sst2/sst2_file_data.h"

namespace qvtest::sst2
{

// Bits most significant first; the last byte is padded with zeros.
class cBitWriter
{
public:
    void bits(std::uint64_t value, unsigned n)
    {
        if (n > 32) {
            bits(value >> 32, n - 32);
            value &= 0xFFFFFFFF;
            n = 32;
        }
        if (n == 0)
            return;
        mAcc = (mAcc << n) | (value & ((std::uint64_t{1} << n) - 1));
        mAccBits += n;
        mUsed += n;
        while (mAccBits >= 8) {
            mAccBits -= 8;
            mBytes.push_back(static_cast<char>(mAcc >> mAccBits));
        }
        mAcc &= (std::uint64_t{1} << mAccBits) - 1;
    }
    void bit(unsigned b) { bits(b, 1); }
    // Zero bits up to the next byte boundary.
    void align()
    {
        if (mAccBits != 0)
            bits(0, 8 - mAccBits);
    }
    std::uint64_t bitCount() const { return mUsed; }
    std::string str() const
    {
        std::string bytes = mBytes;
        if (mAccBits != 0)
            bytes.push_back(static_cast<char>(mAcc << (8 - mAccBits)));
        return bytes;
    }

private:
    std::string mBytes;
    std::uint64_t mAcc = 0;
    unsigned mAccBits = 0;
    std::uint64_t mUsed = 0;
};

// A prefix code: value -> (code, length), the code right-aligned.
class cCodeBook
{
public:
    cCodeBook() = default;
    // Canonical codes from (value, length) pairs in order of increasing length.
    static cCodeBook canonical(const std::vector<std::pair<std::uint32_t, unsigned>>& lengths)
    {
        cCodeBook book;
        std::uint32_t code = 0;
        unsigned last = lengths.empty() ? 0 : lengths.front().second;
        for (const auto& [value, length] : lengths) {
            code <<= (length - last);
            last = length;
            book.add(value, code, length);
            ++code;
        }
        return book;
    }
    // Values first .. first + 2^bits - 1 with bits-bit codes equal to value - first.
    static cCodeBook fixed(unsigned bits, std::uint32_t first = 0)
    {
        cCodeBook book;
        for (std::uint32_t i = 0; i < (1u << bits); ++i)
            book.add(first + i, i, bits);
        return book;
    }
    void add(std::uint32_t value, std::uint32_t code, unsigned length)
    {
        mCodes[value] = {code, length};
        if (value < flat_values) {
            if (mFlat.size() <= value)
                mFlat.resize(value + 1, {0, no_length});
            mFlat[value] = {code, length};
        }
    }
    void encode(cBitWriter& out, std::uint32_t value) const
    {
        if (value < mFlat.size() && mFlat[value].second != no_length) {
            out.bits(mFlat[value].first, mFlat[value].second);
            return;
        }
        const auto found = mCodes.find(value);
        if (found == mCodes.end())
            throw std::runtime_error("no code for " + std::to_string(value));
        out.bits(found->second.first, found->second.second);
    }
    bool has(std::uint32_t value) const { return mCodes.count(value) != 0; }
    unsigned length(std::uint32_t value) const { return mCodes.at(value).second; }
    // The tree of the book (every code through insertLeaf).
    qv3::SST2FileData::cCompressionTable table() const
    {
        qv3::SST2FileData::cCompressionTable t;
        for (const auto& [value, code] : mCodes) {
            const auto left = static_cast<std::uint16_t>(code.first << (16 - code.second));
            if (!t.root().insertLeaf(code.second, left, value))
                throw std::runtime_error("code book is not a prefix code");
        }
        return t;
    }

private:
    static constexpr std::uint32_t flat_values = 4096;
    static constexpr unsigned no_length = 99;
    std::map<std::uint32_t, std::pair<std::uint32_t, unsigned>> mCodes;
    std::vector<std::pair<std::uint32_t, unsigned>> mFlat;  // the codes of small values
};

// Bytes with lengths 1 to 11 (byte 0 one bit, 1 and 2 three, 3 to 6 five, 7 to 13 ten, the
// rest eleven): longer than the decoders' first look-up.
inline cCodeBook dataBook()
{
    std::vector<std::pair<std::uint32_t, unsigned>> lengths{{0, 1}, {1, 3}, {2, 3}};
    for (std::uint32_t v = 3; v <= 6; ++v)
        lengths.push_back({v, 5});
    for (std::uint32_t v = 7; v <= 13; ++v)
        lengths.push_back({v, 10});
    for (std::uint32_t v = 14; v <= 255; ++v)
        lengths.push_back({v, 11});
    return cCodeBook::canonical(lengths);
}

// The alternative data table: bytes with 8-bit codes, code = byte ^ 0xFF.
inline cCodeBook logicDataBook()
{
    cCodeBook book;
    for (std::uint32_t v = 0; v < 256; ++v)
        book.add(v, v ^ 0xFF, 8);
    return book;
}

// The books of the standard section by table number.
struct cBooks
{
    // User-provided, so that const members and objects of the type need no initializer.
    cBooks() {}

    cCodeBook incidences = cCodeBook::fixed(6);  // table 1: codes 0 to 63
    cCodeBook prefixes = cCodeBook::fixed(5);    // table 2: 0 to 31
    cCodeBook repeats = cCodeBook::fixed(5);     // table 3: size codes 0 to 31
    cCodeBook sizes = cCodeBook::fixed(5);       // table 4
    cCodeBook data = dataBook();                 // table 5
    cCodeBook types = cCodeBook::fixed(4);       // table 10: 0 to 15
    cCodeBook counts = cCodeBook::fixed(5);      // table 11
    cCodeBook lengths = cCodeBook::fixed(5);     // table 12
    cCodeBook logicData = logicDataBook();       // logic table 5
};

// A section with the standard tables: tableCount compression tables (the books' where the
// number is below it, empty trees elsewhere) and logicTables logic tables (table 5 the
// alternative data table).
inline qv3::SST2FileData::cSectionData standardSection(const cBooks& books,
                                                       unsigned tableCount = 13,
                                                       unsigned logicTables = 0,
                                                       double endValue = 0.0)
{
    qv3::SST2FileData::cSectionData section;
    section.mEndValue = endValue;
    const std::map<unsigned, const cCodeBook*> byNumber{
        {1, &books.incidences}, {2, &books.prefixes}, {3, &books.repeats}, {4, &books.sizes},
        {5, &books.data},       {10, &books.types},   {11, &books.counts}, {12, &books.lengths}};
    if (tableCount > 0)
        section.resizeCompressionTables(tableCount - 1);
    for (const auto& [number, book] : byNumber) {
        if (number < tableCount)
            section.insertCompressionTable(number, book->table());
    }
    if (logicTables > 0) {
        qv3::SST2FileData::cCompressionTable empty;
        section.insertLogicCompressionTable(logicTables - 1, empty);
        if (logicTables > 5)
            section.insertLogicCompressionTable(5, books.logicData.table());
    }
    return section;
}

// Writes codes of a section's standard books.
class cEncoder
{
public:
    explicit cEncoder(const cBooks& books) : mBooks(books) {}

    cBitWriter out;

    // A size through a size book: up to 16 its own code, else code c and c - 13 bits.
    void size(const cCodeBook& book, std::uint64_t n)
    {
        if (n <= 16) {
            book.encode(out, static_cast<std::uint32_t>(n));
            return;
        }
        unsigned extra = 4;
        while ((std::uint64_t{1} << (extra + 1)) < n)
            ++extra;
        book.encode(out, extra + 13);
        out.bits(n - (std::uint64_t{1} << extra) - 1, extra);
    }
    // Variable headers: a type with a count (types 0 to 2, 4 to 6), a type-3 header (its
    // second length), an element count alone (after a type bit).
    void header(std::uint32_t type, std::uint64_t count)
    {
        mBooks.types.encode(out, type);
        size(mBooks.counts, count);
    }
    void type3Header(std::uint64_t length2 = 0)
    {
        mBooks.types.encode(out, 3);
        size(mBooks.lengths, length2);
    }
    void count(std::uint64_t n) { size(mBooks.counts, n); }
    // Further header sizes (table 12) and small header values (table 1).
    void length(std::uint64_t n) { size(mBooks.lengths, n); }
    void small(std::uint32_t v) { mBooks.incidences.encode(out, v); }
    // Incidence entries.
    void step(std::uint64_t d)
    {
        if (d >= 1 && d <= 15) {
            mBooks.incidences.encode(out, static_cast<std::uint32_t>(28 + d));
            return;
        }
        unsigned k = 4;
        while (k < 63 && (std::uint64_t{1} << (k + 1)) <= d)
            ++k;
        mBooks.incidences.encode(out, 40 + k);
        out.bits(d - (std::uint64_t{1} << k), k);
    }
    void restart() { mBooks.incidences.encode(out, 28); }
    void repeat(std::uint32_t code, std::uint64_t n)
    {
        mBooks.incidences.encode(out, code);
        size(mBooks.repeats, n);
    }
    // Value blocks.
    void prefix(std::uint32_t p) { mBooks.prefixes.encode(out, p); }
    void newSize(std::uint64_t s)
    {
        prefix(23);
        size(mBooks.sizes, s);
    }
    void byte(std::uint32_t b) { mBooks.data.encode(out, b); }
    void logicByte(std::uint32_t b) { mBooks.logicData.encode(out, b); }
    // The low size bytes of v, most significant first, after a literal prefix.
    void value(std::uint64_t v, unsigned size = 8)
    {
        prefix(24);
        for (unsigned i = size; i-- > 0;)
            byte(static_cast<std::uint32_t>((v >> (8 * i)) & 0xFF));
    }
    void doubleValue(double d)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &d, 8);
        value(bits);
    }
    void repeatValues(std::uint32_t p, std::uint64_t n)
    {
        prefix(p);
        size(mBooks.repeats, n);
    }

private:
    const cBooks& mBooks;
};

inline std::uint64_t bitsOf(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    return bits;
}

}  // namespace qvtest::sst2
