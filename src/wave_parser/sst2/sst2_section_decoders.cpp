// Variable headers, incidence vectors and value blocks of SST2 transaction files, decoded
// through the fast bit cursor.
#include "wave_parser/sst2/sst2_section_decoders.h"

#include <algorithm>
#include <cstring>

#include "base/core/logged_exception.h"

// The helpers that read bits are inlined into the loops, so that the loops' cFastBits stays a
// local whose fields live in registers.
#define QV_SST2_INLINE inline __attribute__((always_inline))

namespace qv3::SST2FileData::decoders
{

namespace
{

constexpr std::uint64_t all_ones = std::numeric_limits<std::uint64_t>::max();
// Value prefixes (table 2): a new value size follows, a literal value follows; below 23 a
// repeat of an earlier value.
constexpr std::uint32_t prefix_new_size = 23;
constexpr std::uint32_t prefix_literal = 24;
// Incidence codes (table 1): up to 27 repeat, 28 restart, up to 43 a small step.
constexpr std::uint32_t last_repeat_code = 27;
constexpr std::uint32_t restart_code = 28;
constexpr std::uint32_t last_small_step = 43;

unsigned char* element(const cArea& area, std::uint64_t index)
{
    return area.at + index * area.stride;
}

// The element `back` places before index (which the callers checked lies in the request).
unsigned char* elementBefore(const cArea& area, std::uint64_t index, std::uint64_t back)
{
    return area.at + (static_cast<std::ptrdiff_t>(index) - static_cast<std::ptrdiff_t>(back)) *
                         static_cast<std::ptrdiff_t>(area.stride);
}

void storeWord(unsigned char* at, std::uint64_t word)
{
    std::memcpy(at, &word, 8);
}

std::uint64_t loadWord(const unsigned char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}

// The prefix, size and data tables of a value block and the value size in force.
struct cValueCodes
{
    const cCodeLookup& prefixes;
    const cCodeLookup& sizes;
    const cCodeLookup& data;
    std::uint32_t size;
};

template <class Bits>
QV_SST2_INLINE bool readSizeImpl(Bits& in, const cCodeLookup& table, std::uint32_t& size)
{
    const std::uint32_t code = in.decode(table);
    if (code <= 16) {
        size = code;
        return true;
    }
    const std::uint32_t extra = code - 13;
    if (extra > 31)
        return false;
    size = static_cast<std::uint32_t>((std::uint64_t{1} << extra) + 1 + in.bits(extra));
    return true;
}

// The step of a single incidence code (29 and above; 28 restarts with step 0). False for a
// long step of more than 63 bits.
template <class Bits>
QV_SST2_INLINE bool singleStep(Bits& in, std::uint32_t code, std::uint64_t& step)
{
    if (code <= last_small_step) {
        step = code == restart_code ? 0 : code - restart_code;
        return true;
    }
    const std::uint32_t extra = code - 40;
    if (extra > 63)
        return false;
    step = (std::uint64_t{1} << extra) + in.bits(extra);
    return true;
}

// size data codes as one number, the first most significant; only the last eight bytes stay.
template <class Bits>
QV_SST2_INLINE bool assemble(Bits& in, const cCodeLookup& data, std::uint32_t size,
                             std::uint64_t& value)
{
    if (size <= 8) {
        value = in.decodeBytes(data, size);
        return true;
    }
    if (data.mBits == 0) {
        // Codes of no bits: the same byte every time.
        value = (data.mRootValue & 0xFF) * 0x0101010101010101ULL;
        return true;
    }
    std::uint64_t v = 0;
    for (std::uint32_t i = 0; i < size; ++i) {
        v = (v << 8) | (in.decode(data) & 0xFF);
        if ((i & 63) == 63 && in.checkBeyond())
            return false;
    }
    value = v;
    return true;
}

// One byte-assembled value: a prefix (23 sets a new value size), then the data codes.
template <class Bits>
QV_SST2_INLINE bool readValue(Bits& in, cValueCodes& codes, std::uint64_t& value)
{
    if (in.decode(codes.prefixes) == prefix_new_size && !readSizeImpl(in, codes.sizes, codes.size))
        return false;
    return assemble(in, codes.data, codes.size, value);
}

// The first code's low byte is the most significant of a little-endian integer.
template <class Bits>
QV_SST2_INLINE void decodeInteger(Bits& in, const cCodeLookup& data, std::uint32_t size,
                                  unsigned char* to)
{
    for (std::uint32_t done = 0; done < size;) {
        const unsigned n = std::min<std::uint32_t>(size - done, 8);
        const std::uint64_t bytes = in.decodeBytes(data, n);
        // Byte k of the group (from the most significant) goes to size - 1 - (done + k).
        for (unsigned k = 0; k < n; ++k)
            to[size - 1 - done - k] = static_cast<unsigned char>(bytes >> (8 * (n - 1 - k)));
        done += n;
    }
}

// The characters of one code: eight of one bit each or four of two bits each ("0", "1", "X",
// "Z"), the first from the most significant bits.
struct cLogicCharacters
{
    char oneBit[256][8];
    char twoBits[256][4];

    constexpr cLogicCharacters() : oneBit(), twoBits()
    {
        constexpr char states[] = "01XZ";
        for (unsigned byte = 0; byte < 256; ++byte) {
            for (unsigned j = 0; j < 8; ++j)
                oneBit[byte][7 - j] = states[(byte >> j) & 1];
            for (unsigned j = 0; j < 4; ++j)
                twoBits[byte][3 - j] = states[(byte >> (2 * j)) & 3];
        }
    }
};
constexpr cLogicCharacters logic_characters;

// Logic characters from size codes: one bit each with a value size of 4, else two bits each.
// A code short of characters fills the last of its group's places: its lowest bits give the
// last character.
template <class Bits>
QV_SST2_INLINE void decodeLogic(Bits& in, const cCodeLookup& data, std::uint32_t size,
                                std::uint64_t width, unsigned char* to)
{
    const bool oneBit = size == 4;
    const unsigned perCode = oneBit ? 8 : 4;
    std::uint64_t remaining = width;
    std::uint64_t position = 0;
    for (std::uint32_t done = 0; done < size;) {
        const unsigned n = std::min<std::uint32_t>(size - done, 8);
        const std::uint64_t bytes = in.decodeBytes(data, n);
        for (unsigned k = 0; k < n; ++k) {
            const unsigned byte = static_cast<unsigned>(bytes >> (8 * (n - 1 - k))) & 0xFF;
            const auto group = static_cast<unsigned>(std::min<std::uint64_t>(remaining, perCode));
            const char* chars =
                oneBit ? logic_characters.oneBit[byte] : logic_characters.twoBits[byte];
            // Whole groups as one copy of a fixed size.
            if (group == 8)
                std::memcpy(to + position, chars, 8);
            else if (group == 4 && !oneBit)
                std::memcpy(to + position, chars, 4);
            else
                std::memcpy(to + position, chars + perCode - group, group);
            remaining -= group;
            position += perCode;
        }
        done += n;
    }
}

template <class Bits>
QV_SST2_INLINE const cCompressionTable& dataTableImpl(const cSectionData& section, Bits& in)
{
    if (section.mLogicCompressionTables.size() >= 6 && in.bit() == 1)
        return section.mLogicCompressionTables[5];
    if (section.mCompressionTables.size() >= 6)
        return section.mCompressionTables[5];
    throw cLoggedException("cSectionData::getDataCompressionTable bad table index.");
}

// Values of a double block into values (64-bit patterns), after skip dropped ones.
template <class Source>
bool doubleValues(const cSectionData& section, cBitCursor<Source>& cursor, const cArea& values,
                  std::uint64_t count, std::uint32_t skip)
{
    const std::vector<cCompressionTable>& tables = section.mCompressionTables;
    cFastBits<Source> in(cursor);
    cValueCodes codes{tables[2].lookup(), tables[4].lookup(), dataTableImpl(section, in).lookup(),
                      8};
    std::uint64_t delivered = 0;
    while (delivered < count) {
        if (in.checkBeyond())
            return false;
        const std::uint64_t mark = in.bitPosition();
        const std::uint32_t size = codes.size;
        std::uint64_t v = 0;
        if (!readValue(in, codes, v))
            return false;
        if (skip > 0) {
            --skip;
            if (in.bitPosition() == mark && codes.size == size)
                skip = 0;  // the same value again and again
            continue;
        }
        if (values.at != nullptr && delivered < values.room)
            storeWord(element(values, delivered), v);
        ++delivered;
    }
    return !in.checkBeyond();
}

// Logic vectors or integers after a value prefix each (repeats only in the repeating form).
template <class Source>
bool elementValues(const cSectionData& section, cBitCursor<Source>& cursor, const cArea& output,
                   std::uint64_t count, std::uint32_t skip, bool logic, bool repeating)
{
    const std::vector<cCompressionTable>& tables = section.mCompressionTables;
    const std::uint64_t e = output.stride;
    const cCodeLookup& prefixes = tables[2].lookup();
    const cCodeLookup& sizes = tables[4].lookup();
    const cCodeLookup* repeats = repeating ? &tables[3].lookup() : nullptr;
    cFastBits<Source> in(cursor);
    const cCodeLookup& data = dataTableImpl(section, in).lookup();
    std::uint32_t size = logic ? cSectionData::computeLogicByteSize(static_cast<std::uint32_t>(
                                     std::min<std::uint64_t>(e, 0xFFFFFFFF)))
                               : static_cast<std::uint32_t>(std::min<std::uint64_t>(e, 0xFFFFFFFF));
    std::uint64_t delivered = 0;
    while (delivered < count) {
        if (in.checkBeyond())
            return false;
        const std::uint64_t mark = in.bitPosition();
        const std::uint32_t sizeBefore = size;
        const std::uint32_t prefix = in.decode(prefixes);
        if (prefix == prefix_new_size) {
            std::uint32_t s = 0;
            if (!readSizeImpl(in, sizes, s))
                return false;
            // Logic vectors cap at the width in characters, not in bytes.
            size = static_cast<std::uint32_t>(std::min<std::uint64_t>(s, e));
        } else if (repeating && prefix < prefix_new_size) {
            std::uint32_t n = 0;
            if (!readSizeImpl(in, *repeats, n))
                return false;
            const std::uint64_t left = count - delivered;
            const std::uint64_t m = n == 0 ? left : std::min<std::uint64_t>(n, left);
            if (output.at != nullptr) {
                const std::uint64_t back = std::uint64_t{prefix} + 1;
                if (delivered + output.before < back)
                    return false;
                const std::uint64_t end = delivered < output.room
                                              ? delivered + std::min(m, output.room - delivered)
                                              : delivered;
                for (std::uint64_t j = delivered; j < end; ++j)
                    std::memcpy(element(output, j), elementBefore(output, j, back), e);
            } else if (in.bitPosition() == mark) {
                delivered = count;
                continue;
            }
            delivered += m;
            continue;
        } else if (repeating && prefix != prefix_literal) {
            return false;
        }
        if (skip > 0 || output.at == nullptr || delivered >= output.room) {
            std::uint64_t ignored = 0;
            if (!assemble(in, data, size, ignored))
                return false;
            if (skip > 0) {
                --skip;
                if (in.bitPosition() == mark && size == sizeBefore)
                    skip = 0;  // the same value again and again
                continue;
            }
        } else if (logic) {
            decodeLogic(in, data, size, e, element(output, delivered));
        } else {
            decodeInteger(in, data, size, element(output, delivered));
        }
        ++delivered;
    }
    return !in.checkBeyond();
}

}  // namespace

template <class Source>
bool cDecoders<Source>::readSize(cCursor& cursor, const cCodeLookup& table, std::uint32_t& size)
{
    cFastBits<Source> in(cursor);
    return readSizeImpl(in, table, size);
}

template <class Source>
bool cDecoders<Source>::readHeader(const cSectionData& section, cCursor& cursor,
                                   cVariableHeader& header, bool withData)
{
    header = cVariableHeader{};
    const std::vector<cCompressionTable>& tables = section.mCompressionTables;
    if (tables.size() < header_tables)
        return false;
    const bool longHeaders = tables.size() >= long_header_tables;
    {
        cFastBits<Source> in(cursor);
        // An undefined type table: the type is one bit.
        const cTableLeaf& typeRoot = tables[10].root();
        if (typeRoot.checkIsLeaf() && typeRoot.value() > 999999)
            header.type = in.bit();
        else
            header.type = in.decode(tables[10].lookup());
        const cCodeLookup& counts = tables[11].lookup();
        bool read = true;
        switch (header.type) {
        case 0:
        case 1:
        case 2:
        case 4:
        case 5:
            read = readSizeImpl(in, counts, header.count);
            break;
        case 3:
            if (!longHeaders)
                return false;
            read = readSizeImpl(in, tables[12].lookup(), header.length2);
            break;
        case 6: {
            if (!longHeaders)
                return false;
            const cCodeLookup& small = tables[1].lookup();
            read = readSizeImpl(in, counts, header.count);
            if (!read)
                break;
            header.small1 = in.decode(small);
            header.small2 = in.decode(small);
            if (header.count > 2)
                header.small3 = in.decode(small) + 1;
            read = readSizeImpl(in, tables[12].lookup(), header.length1);
            break;
        }
        case 7:
            if (!longHeaders)
                return false;
            read = readSizeImpl(in, tables[12].lookup(), header.length2) &&
                   readSizeImpl(in, tables[12].lookup(), header.length1);
            break;
        case 8:
            if (!longHeaders)
                return false;
            read = readSizeImpl(in, tables[12].lookup(), header.length1);
            header.length2 = header.length1;
            break;
        default:
            return false;
        }
        if (!read)
            return false;
    }
    if (withData && (header.type == 4 || header.type == 5)) {
        if (!longHeaders)
            return false;
        std::uint64_t running = 0;
        if (!logicType1(section, cursor, cArea{}, header.count, 0, running))
            return false;
        cFastBits<Source> in(cursor);
        if (!readSizeImpl(in, tables[12].lookup(), header.length1))
            return false;
    }
    return !cursor.checkBeyond();
}

template <class Source>
const cCompressionTable& cDecoders<Source>::dataTable(const cSectionData& section, cCursor& cursor)
{
    cFastBits<Source> in(cursor);
    return dataTableImpl(section, in);
}

template <class Source>
bool cDecoders<Source>::incidences(const cSectionData& section, cCursor& cursor,
                                   std::uint64_t count, const cArea& list)
{
    const std::vector<cCompressionTable>& tables = section.mCompressionTables;
    if (tables.size() < incidence_tables)
        return false;
    const cCodeLookup& codes = tables[1].lookup();
    const cCodeLookup& repeats = tables[3].lookup();
    cFastBits<Source> in(cursor);
    std::uint64_t r = 0;
    std::uint64_t delivered = 0;
    while (delivered < count) {
        if (in.checkBeyond())
            return false;
        const std::uint64_t mark = in.bitPosition();
        // Once nothing more can be stored the running value no longer matters.
        const bool storing = list.at != nullptr && delivered < list.room;
        const std::uint32_t code = in.decode(codes);
        if (code <= last_repeat_code) {
            std::uint32_t n = 0;
            if (!readSizeImpl(in, repeats, n))
                return false;
            if (n == 0) {
                // The vector ends early, marked by an all-ones word.
                if (storing)
                    storeWord(element(list, delivered), all_ones);
                break;
            }
            const std::uint64_t m = std::min<std::uint64_t>(n, count - delivered);
            if (storing) {
                const std::uint64_t back = std::uint64_t{code} + 2;
                if (delivered + list.before < back)
                    return false;
                const std::uint64_t end = delivered + std::min(m, list.room - delivered);
                for (std::uint64_t j = delivered; j < end; ++j) {
                    r += loadWord(elementBefore(list, j, back - 1)) -
                         loadWord(elementBefore(list, j, back));
                    storeWord(element(list, j), r);
                }
            }
            delivered += m;
        } else {
            std::uint64_t step = 0;
            if (!singleStep(in, code, step))
                return false;
            r = code == restart_code ? 0 : r + step;
            if (storing)
                storeWord(element(list, delivered), r);
            ++delivered;
        }
        // An entry that took no bits comes again and again.
        if (!storing && in.bitPosition() == mark)
            delivered = count;
    }
    return !in.checkBeyond();
}

template <class Source>
bool cDecoders<Source>::logicType1(const cSectionData& section, cCursor& cursor,
                                   const cArea& output, std::uint64_t count, std::uint32_t skip,
                                   std::uint64_t& running)
{
    const std::vector<cCompressionTable>& tables = section.mCompressionTables;
    if (tables.size() < incidence_tables)
        return false;
    const cCodeLookup& codes = tables[1].lookup();
    const cCodeLookup& repeats = tables[3].lookup();
    cFastBits<Source> in(cursor);
    const bool store = output.at != nullptr;
    const std::uint64_t start = running;
    std::uint64_t r = start;
    std::uint64_t delivered = 0;
    bool ok = true;
    while (delivered < count) {
        if (in.checkBeyond()) {
            ok = false;
            break;
        }
        const std::uint64_t mark = in.bitPosition();
        const std::uint32_t code = in.decode(codes);
        if (code <= last_repeat_code) {
            std::uint32_t n = 0;
            if (!readSizeImpl(in, repeats, n)) {
                ok = false;
                break;
            }
            const std::uint64_t left = count - delivered;
            const std::uint64_t m = n == 0 ? left : std::min<std::uint64_t>(n, left);
            if (store) {
                const std::uint64_t back = std::uint64_t{code} + 2;
                if (delivered + output.before < back) {
                    ok = false;
                    break;
                }
                const std::uint64_t end = delivered < output.room
                                              ? delivered + std::min(m, output.room - delivered)
                                              : delivered;
                for (std::uint64_t j = delivered; j < end; ++j) {
                    r += loadWord(elementBefore(output, j, back - 1)) -
                         loadWord(elementBefore(output, j, back));
                    storeWord(element(output, j), r);
                }
            }
            delivered += m;
            if (!store && in.bitPosition() == mark)
                delivered = count;
            continue;
        }
        std::uint64_t step = 0;
        if (!singleStep(in, code, step)) {
            ok = false;
            break;
        }
        if (code == restart_code)
            r = start;
        // Skipped entries neither advance the running value nor count.
        if (skip > 0) {
            --skip;
        } else {
            r += step;
            if (store && delivered < output.room)
                storeWord(element(output, delivered), r);
            ++delivered;
        }
        if (!store && in.bitPosition() == mark) {
            // The same entry again and again: the skips leave r, each delivery adds the step
            // (a restart's is 0 from the start value).
            skip = 0;
            r += step * (count - delivered);
            delivered = count;
        }
    }
    running = r;
    return ok && !in.checkBeyond();
}

template <class Source>
bool cDecoders<Source>::doubleType2Std(const cSectionData& section, cCursor& cursor,
                                       const cArea& values, std::uint64_t count, const cArea& list,
                                       std::uint32_t skip)
{
    if (section.mCompressionTables.size() < incidence_tables ||
        !incidences(section, cursor, addSaturated(count, skip), list))
        return false;
    return doubleValues(section, cursor, values, count, skip);
}

template <class Source>
bool cDecoders<Source>::doubleType3(const cSectionData& section, cCursor& cursor,
                                    const cArea& values, std::uint64_t count, std::uint32_t skip)
{
    if (section.mCompressionTables.size() < repeating_tables)
        return false;
    return doubleValues(section, cursor, values, count, skip);
}

template <class Source>
bool cDecoders<Source>::logicType2Sweep(const cSectionData& section, cCursor& cursor,
                                        const cArea& output, std::uint64_t count,
                                        std::uint32_t skip, const unsigned char* filter,
                                        std::uint64_t filterLength, std::uint64_t limit)
{
    const std::vector<cCompressionTable>& tables = section.mCompressionTables;
    if (tables.size() < incidence_tables ||
        !incidences(section, cursor, addSaturated(count, skip), cArea{}))
        return false;
    cFastBits<Source> in(cursor);
    cValueCodes codes{tables[2].lookup(), tables[4].lookup(), dataTableImpl(section, in).lookup(),
                      8};
    std::uint64_t sum = 0;
    std::uint64_t i = 0;
    std::uint64_t stored = 0;
    std::uint64_t next = 0;  // the filter's current entry
    bool filtered = filter != nullptr;
    while (i < count && limit > 0) {
        if (in.checkBeyond())
            return false;
        const std::uint64_t mark = in.bitPosition();
        const std::uint32_t size = codes.size;
        std::uint64_t v = 0;
        if (!readValue(in, codes, v))
            return false;
        sum += v;
        if (skip > 0) {
            --skip;
            if (in.bitPosition() == mark && codes.size == size) {
                // The same value again and again: each skipped one still adds to the sum.
                sum += v * skip;
                skip = 0;
            }
            continue;
        }
        if (filtered) {
            if (next >= filterLength) {
                filtered = false;
            } else {
                const std::uint64_t f = loadWord(filter + 8 * next);
                if (f < count) {
                    if (f != i) {
                        ++i;
                        continue;
                    }
                    ++next;
                } else {
                    filtered = false;
                }
            }
        }
        if (output.at != nullptr && stored < output.room)
            storeWord(element(output, stored), sum);
        ++stored;
        --limit;
        ++i;
    }
    return !in.checkBeyond();
}

template <class Source>
bool cDecoders<Source>::int32Type3(const cSectionData& section, cCursor& cursor,
                                   const cArea& output, std::uint64_t count, std::uint32_t skip)
{
    if (section.mCompressionTables.size() < repeating_tables)
        return false;
    return elementValues(section, cursor, output, count, skip, false, true);
}

template <class Source>
bool cDecoders<Source>::logicType2Std(const cSectionData& section, cCursor& cursor,
                                      const cArea& output, std::uint64_t count, const cArea& list,
                                      std::uint32_t skip)
{
    if (section.mCompressionTables.size() < incidence_tables ||
        !incidences(section, cursor, addSaturated(count, skip), list))
        return false;
    return elementValues(section, cursor, output, count, skip, true, false);
}

template <class Source>
bool cDecoders<Source>::logicType3(const cSectionData& section, cCursor& cursor,
                                   const cArea& output, std::uint64_t count, std::uint32_t skip)
{
    if (section.mCompressionTables.size() < repeating_tables)
        return false;
    return elementValues(section, cursor, output, count, skip, true, true);
}

template struct cDecoders<cQvMemoryFile>;
template struct cDecoders<cQvBinFile>;

}  // namespace qv3::SST2FileData::decoders
