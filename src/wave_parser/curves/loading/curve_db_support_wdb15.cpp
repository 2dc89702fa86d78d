// Compressed WDB15 sections of cCurveDbSupport: 32-bit word streams coded as differences
// (plain bytes, 16-bit pairs, whole words, or indexes into small tables of corrections and
// patterns) and byte sections coded as indexes into tables of symbols.
#include <vector>

#include "wave_parser/curves/loading/curve_db_support.h"
#include "wave_parser/curves/loading/curve_db_support_source.h"

namespace qv3
{

using namespace dbSource;

namespace
{

void storeWord(unsigned char* destination, std::uint32_t word)
{
    std::memcpy(destination, &word, 4);
}

// Bits per index into a table of size entries: 1, 2 or 4; 0 for a table that cannot be
// indexed (fewer than 2 or more than 16 entries).
unsigned indexBits(std::uint64_t size)
{
    if (size == 2)
        return 1;
    if (size >= 3 && size <= 4)
        return 2;
    if (size >= 5 && size <= 16)
        return 4;
    return 0;
}

bool isTableMethod(std::uint8_t method)
{
    return method >= 129 && method <= 144;
}

}  // namespace

template <class Parser>
bool cCurveDbSupport::loadDataFromWdb15DbCompressedConstantSize1(Parser& parser, std::uint64_t,
                                                                 std::uint32_t firstWord,
                                                                 unsigned char* destination,
                                                                 std::uint64_t n,
                                                                 std::uint32_t stride)
{
    if (n == 0)
        return true;
    std::uint32_t word = firstWord;
    storeWord(destination, word);
    for (std::uint64_t i = 1; i < n; ++i) {
        std::uint8_t byte = 0;
        readByte(parser, byte);
        std::uint32_t difference = byte;
        if (byte == 253)
            return false;
        if (byte == 254)
            difference = static_cast<std::uint32_t>(readBigEndian(parser, 2));
        else if (byte == 255)
            difference = static_cast<std::uint32_t>(readBigEndian(parser, 4));
        word += difference;
        storeWord(destination + i * stride, word);
    }
    return true;
}

template <class Parser>
bool cCurveDbSupport::loadDataFromWdb15DbCompressedConstantSize2(Parser& parser, std::uint64_t,
                                                                 std::uint32_t firstWord,
                                                                 unsigned char* destination,
                                                                 std::uint64_t n,
                                                                 std::uint32_t stride)
{
    if (n == 0)
        return true;
    std::uint32_t word = firstWord;
    storeWord(destination, word);
    for (std::uint64_t i = 1; i < n; ++i) {
        std::uint32_t difference = static_cast<std::uint32_t>(readBigEndian(parser, 2));
        if (difference == 0xFFFF)
            difference = static_cast<std::uint32_t>(readBigEndian(parser, 4));
        word += difference;
        storeWord(destination + i * stride, word);
    }
    return true;
}

template <class Parser>
bool cCurveDbSupport::loadDataFromWdb15DbCompressedVariableSizeReadCorrections(
    Parser& parser, std::uint64_t blockEnd, std::vector<std::int32_t>& corrections, unsigned count)
{
    corrections.clear();
    for (unsigned i = 0; i < count; ++i) {
        std::uint8_t type = 0;
        readByte(parser, type);
        std::int64_t correction = 0;
        if (type == 16)
            correction = 0;
        else if (type >= 17 && type <= 20) {
            const unsigned bytes = type - 16u;
            const unsigned shift = 64 - 8 * bytes;
            correction = static_cast<std::int64_t>(readBigEndian(parser, bytes) << shift) >> shift;
        } else if (type >= 25 && type <= 31)
            correction = type - 24;
        else
            return false;
        corrections.push_back(static_cast<std::int32_t>(correction));
    }
    return position(parser) <= blockEnd;
}

template <class Parser, typename Entry>
bool cCurveDbSupport::loadDataFromWdb15DbCompressedVariableSizeReadPatterns(
    Parser& parser, std::uint64_t, const std::vector<Entry>& table,
    std::vector<std::vector<Entry>>& patterns, unsigned count)
{
    patterns.clear();
    const unsigned bits = indexBits(table.size());
    if (bits == 0)
        return false;
    const unsigned perByte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    for (unsigned p = 0; p < count; ++p) {
        std::uint8_t byte = 0;
        readByte(parser, byte);
        std::vector<Entry> pattern;
        pattern.reserve(perByte);
        for (unsigned j = 0; j < perByte; ++j) {
            const unsigned index = (byte >> (8 - bits * (j + 1))) & mask;
            if (index >= table.size())
                return false;
            pattern.push_back(table[index]);
        }
        patterns.push_back(std::move(pattern));
    }
    return true;
}

void cCurveDbSupport::loadDataFromWdb15DbCompressedVariableSizeApplyCorrectionsGenerateValues(
    std::uint32_t& word, unsigned char*& destination, std::uint64_t& count, std::uint64_t,
    std::int32_t correction, std::uint32_t stride)
{
    word += static_cast<std::uint32_t>(correction);
    storeWord(destination, word);
    destination += stride;
    ++count;
}

void cCurveDbSupport::loadDataFromWdb15DbCompressedVariableSizeApplyCorrectionsGenerateValues(
    std::uint32_t& word, unsigned char*& destination, std::uint64_t& count, std::uint64_t n,
    const std::vector<std::int32_t>& pattern, std::uint32_t stride)
{
    for (std::int32_t correction : pattern) {
        if (count >= n)
            return;
        loadDataFromWdb15DbCompressedVariableSizeApplyCorrectionsGenerateValues(
            word, destination, count, n, correction, stride);
    }
}

void cCurveDbSupport::loadDataFromWdb15DbCompressedVariableSizeApplyCorrectionsGenerateValues(
    std::uint32_t&, unsigned char*& destination, std::uint64_t& count, std::uint64_t,
    std::uint8_t symbol, std::uint32_t)
{
    *destination++ = symbol;
    ++count;
}

void cCurveDbSupport::loadDataFromWdb15DbCompressedVariableSizeApplyCorrectionsGenerateValues(
    std::uint32_t& word, unsigned char*& destination, std::uint64_t& count, std::uint64_t n,
    const std::vector<std::uint8_t>& pattern, std::uint32_t stride)
{
    for (std::uint8_t symbol : pattern) {
        if (count >= n)
            return;
        loadDataFromWdb15DbCompressedVariableSizeApplyCorrectionsGenerateValues(
            word, destination, count, n, symbol, stride);
    }
}

template <class Parser, typename Table>
bool cCurveDbSupport::loadDataFromWdb15DbCompressedVariableSizeApplyCorrections(
    Parser& parser, std::uint64_t blockEnd, std::uint32_t word, unsigned char* destination,
    std::uint64_t n, const Table& table, unsigned valuesPerEntry, std::uint64_t firstIndex,
    std::uint32_t stride)
{
    if (valuesPerEntry == 0 || table.empty())
        return false;
    std::uint64_t count = firstIndex;
    unsigned char* at = destination + firstIndex * stride;
    if (count >= n)
        return true;
    if (table.size() == 1) {
        while (count < n)
            loadDataFromWdb15DbCompressedVariableSizeApplyCorrectionsGenerateValues(
                word, at, count, n, table[0], stride);
        return true;
    }
    const unsigned bits = indexBits(table.size());
    if (bits == 0)
        return false;
    const unsigned perByte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    // Every index byte the values need must lie in the block.
    const std::uint64_t perIndexByte = std::uint64_t{valuesPerEntry} * perByte;
    const std::uint64_t needed = (n - firstIndex + perIndexByte - 1) / perIndexByte;
    if (needed > bytesBefore(parser, blockEnd))
        return false;
    while (count < n) {
        std::uint8_t byte = 0;
        readByte(parser, byte);
        for (unsigned j = 0; j < perByte && count < n; ++j) {
            const unsigned index = (byte >> (8 - bits * (j + 1))) & mask;
            if (index >= table.size())
                return false;
            loadDataFromWdb15DbCompressedVariableSizeApplyCorrectionsGenerateValues(
                word, at, count, n, table[index], stride);
        }
    }
    return true;
}

template <class Parser>
bool cCurveDbSupport::loadDataFromWdb15DbCompressedVariableSize(
    Parser& parser, std::uint64_t blockEnd, std::uint32_t firstWord, unsigned char* destination,
    std::uint64_t n, unsigned corrections, std::uint32_t stride)
{
    std::vector<std::int32_t> table;
    if (!loadDataFromWdb15DbCompressedVariableSizeReadCorrections(parser, blockEnd, table,
                                                                  corrections))
        return false;
    if (n == 0)
        return true;
    storeWord(destination, firstWord);
    if (table.size() == 1) {
        std::uint32_t word = firstWord;
        for (std::uint64_t i = 1; i < n; ++i) {
            word += static_cast<std::uint32_t>(table[0]);
            storeWord(destination + i * stride, word);
        }
        return true;
    }
    std::uint8_t method = 0;
    readByte(parser, method);
    if (method == 0)
        return loadDataFromWdb15DbCompressedVariableSizeApplyCorrections(
            parser, blockEnd, firstWord, destination, n, table, 1, 1, stride);
    if (!isTableMethod(method))
        return false;
    std::vector<std::vector<std::int32_t>> patterns;
    if (!loadDataFromWdb15DbCompressedVariableSizeReadPatterns(parser, blockEnd, table, patterns,
                                                               method - 128u))
        return false;
    return loadDataFromWdb15DbCompressedVariableSizeApplyCorrections(
        parser, blockEnd, firstWord, destination, n, patterns,
        static_cast<unsigned>(patterns.front().size()), 1, stride);
}

namespace
{

// One word stream: the first word, the method, the coded differences.
template <class Parser>
bool decodeWordStream(cCurveDbSupport& curve, Parser& parser, std::uint64_t blockEnd,
                      unsigned char* destination, std::uint64_t n, std::uint32_t stride)
{
    if (n == 0)
        return true;
    const auto first = static_cast<std::uint32_t>(readBigEndian(parser, 4));
    if (position(parser) > blockEnd)
        return false;
    std::uint8_t method = 0;
    readByte(parser, method);
    switch (method) {
    case 1:
        return curve.loadDataFromWdb15DbCompressedConstantSize1(parser, blockEnd, first,
                                                                destination, n, stride);
    case 2:
        return curve.loadDataFromWdb15DbCompressedConstantSize2(parser, blockEnd, first,
                                                                destination, n, stride);
    case 4: {
        std::uint32_t word = first;
        storeWord(destination, word);
        for (std::uint64_t i = 1; i < n; ++i) {
            word += static_cast<std::uint32_t>(readBigEndian(parser, 4));
            storeWord(destination + i * stride, word);
        }
        return true;
    }
    default:
        if (!isTableMethod(method))
            return false;
        return curve.loadDataFromWdb15DbCompressedVariableSize(parser, blockEnd, first, destination,
                                                               n, method - 128u, stride);
    }
}

}  // namespace

template <class Parser>
bool cCurveDbSupport::loadDataFromWdb15DbCompressed(Parser& parser, std::uint64_t blockEnd,
                                                    float* destination, std::uint64_t n)
{
    return decodeWordStream(*this, parser, blockEnd, reinterpret_cast<unsigned char*>(destination),
                            n, 4);
}

template <class Parser>
bool cCurveDbSupport::loadDataFromWdb15DbCompressed(Parser& parser, std::uint64_t blockEnd,
                                                    double* destination, std::uint64_t n,
                                                    bool lowHalves)
{
    // Little-endian doubles: the low half is the first 4 bytes, the high half the next 4.
    unsigned char* bytes = reinterpret_cast<unsigned char*>(destination) + (lowHalves ? 0 : 4);
    return decodeWordStream(*this, parser, blockEnd, bytes, n, 8);
}

template <class Parser>
bool cCurveDbSupport::loadDataFromWdb15DbDoubleSection(Parser& parser, std::uint64_t blockEnd,
                                                       double* destination, std::uint64_t n)
{
    if (n == 0)
        return true;
    if (n == 1) {
        bool complete = false;
        destination[0] = std::bit_cast<double>(readBigEndian(parser, 8, &complete));
        return complete;
    }
    std::memset(static_cast<void*>(destination), 0, n * sizeof(double));
    if (!loadDataFromWdb15DbCompressed(parser, blockEnd, destination, n, false))
        return false;
    // Without room for a second stream the low halves stay zero.
    if (bytesBefore(parser, blockEnd) > 7)
        return loadDataFromWdb15DbCompressed(parser, blockEnd, destination, n, true);
    return true;
}

template <class Parser>
bool cCurveDbSupport::loadDataFromWdb15DbCharSection(Parser& parser, std::uint64_t blockEnd,
                                                     std::uint8_t* destination, std::uint64_t n,
                                                     std::uint32_t)
{
    if (n == 0)
        return true;
    std::uint8_t method = 0;
    readByte(parser, method);
    if (method == 0)
        return readBytes(parser, destination, n) == n;
    if (!isTableMethod(method))
        return false;
    std::vector<std::uint8_t> symbols(method - 128u);
    for (std::uint8_t& symbol : symbols)
        readByte(parser, symbol);
    if (symbols.size() == 1) {
        std::memset(destination, symbols[0], n);
        return true;
    }
    std::uint8_t patternMethod = 0;
    readByte(parser, patternMethod);
    if (patternMethod == 0)
        return loadDataFromWdb15DbCompressedVariableSizeApplyCorrections(
            parser, blockEnd, 0, destination, n, symbols, 1, 0, 1);
    if (!isTableMethod(patternMethod))
        return false;
    std::vector<std::vector<std::uint8_t>> patterns;
    if (!loadDataFromWdb15DbCompressedVariableSizeReadPatterns(parser, blockEnd, symbols, patterns,
                                                               patternMethod - 128u))
        return false;
    return loadDataFromWdb15DbCompressedVariableSizeApplyCorrections(
        parser, blockEnd, 0, destination, n, patterns,
        static_cast<unsigned>(patterns.front().size()), 0, 1);
}

// ---- instances ------------------------------------------------------------------------

#define QV_WDB15_SECTIONS(P)                                                                       \
    template bool cCurveDbSupport::loadDataFromWdb15DbDoubleSection<P>(P&, std::uint64_t, double*, \
                                                                       std::uint64_t);             \
    template bool cCurveDbSupport::loadDataFromWdb15DbCompressed<P>(P&, std::uint64_t, float*,     \
                                                                    std::uint64_t);                \
    template bool cCurveDbSupport::loadDataFromWdb15DbCompressed<P>(P&, std::uint64_t, double*,    \
                                                                    std::uint64_t, bool);          \
    template bool cCurveDbSupport::loadDataFromWdb15DbCompressedConstantSize1<P>(                  \
        P&, std::uint64_t, std::uint32_t, unsigned char*, std::uint64_t, std::uint32_t);           \
    template bool cCurveDbSupport::loadDataFromWdb15DbCompressedConstantSize2<P>(                  \
        P&, std::uint64_t, std::uint32_t, unsigned char*, std::uint64_t, std::uint32_t);           \
    template bool cCurveDbSupport::loadDataFromWdb15DbCompressedVariableSize<P>(                   \
        P&, std::uint64_t, std::uint32_t, unsigned char*, std::uint64_t, unsigned, std::uint32_t); \
    template bool cCurveDbSupport::loadDataFromWdb15DbCompressedVariableSizeReadCorrections<P>(    \
        P&, std::uint64_t, std::vector<std::int32_t>&, unsigned);                                  \
    template bool                                                                                  \
    cCurveDbSupport::loadDataFromWdb15DbCompressedVariableSizeReadPatterns<P, std::int32_t>(       \
        P&, std::uint64_t, const std::vector<std::int32_t>&,                                       \
        std::vector<std::vector<std::int32_t>>&, unsigned);                                        \
    template bool                                                                                  \
    cCurveDbSupport::loadDataFromWdb15DbCompressedVariableSizeReadPatterns<P, std::uint8_t>(       \
        P&, std::uint64_t, const std::vector<std::uint8_t>&,                                       \
        std::vector<std::vector<std::uint8_t>>&, unsigned);                                        \
    template bool cCurveDbSupport::loadDataFromWdb15DbCompressedVariableSizeApplyCorrections<      \
        P, std::vector<std::int32_t>>(P&, std::uint64_t, std::uint32_t, unsigned char*,            \
                                      std::uint64_t, const std::vector<std::int32_t>&, unsigned,   \
                                      std::uint64_t, std::uint32_t);                               \
    template bool cCurveDbSupport::loadDataFromWdb15DbCompressedVariableSizeApplyCorrections<      \
        P, std::vector<std::vector<std::int32_t>>>(                                                \
        P&, std::uint64_t, std::uint32_t, unsigned char*, std::uint64_t,                           \
        const std::vector<std::vector<std::int32_t>>&, unsigned, std::uint64_t, std::uint32_t);    \
    template bool cCurveDbSupport::loadDataFromWdb15DbCompressedVariableSizeApplyCorrections<      \
        P, std::vector<std::uint8_t>>(P&, std::uint64_t, std::uint32_t, unsigned char*,            \
                                      std::uint64_t, const std::vector<std::uint8_t>&, unsigned,   \
                                      std::uint64_t, std::uint32_t);                               \
    template bool cCurveDbSupport::loadDataFromWdb15DbCompressedVariableSizeApplyCorrections<      \
        P, std::vector<std::vector<std::uint8_t>>>(                                                \
        P&, std::uint64_t, std::uint32_t, unsigned char*, std::uint64_t,                           \
        const std::vector<std::vector<std::uint8_t>>&, unsigned, std::uint64_t, std::uint32_t);    \
    template bool cCurveDbSupport::loadDataFromWdb15DbCharSection<P>(                              \
        P&, std::uint64_t, std::uint8_t*, std::uint64_t, std::uint32_t);

QV_WDB15_SECTIONS(cStreamParser)
QV_WDB15_SECTIONS(cMappedParser)

}  // namespace qv3
