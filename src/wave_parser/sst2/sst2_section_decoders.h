// The SST2 variable-header and value-block decoders over the fast bit cursor, with output
// areas that know how much of the request's buffer lies before and after them; internal to
// cSectionData and the loaders of cSST2FileData (waveform data).
#pragma once

#include <cstdint>
#include <limits>

#include "wave_parser/sst2/sst2_bit_cursor.h"
#include "wave_parser/sst2/sst2_file_data.h"

namespace qv3::SST2FileData::decoders
{

// Where a decoder stores: element i at at + i * stride. Repeats may refer to the `before`
// elements in front of at (earlier blocks of the same request); elements from `room` on are
// decoded but not stored.
struct cArea
{
    unsigned char* at = nullptr;  // null: nothing is stored
    std::uint64_t stride = 8;
    std::uint64_t before = 0;
    std::uint64_t room = std::numeric_limits<std::uint64_t>::max();
};

// a + b, or all ones when the sum does not fit (value counts plus skips).
inline std::uint64_t addSaturated(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    return b > top - a ? top : a + b;
}

// Minimum table counts of the decoders.
constexpr std::size_t incidence_tables = 6;
constexpr std::size_t repeating_tables = 8;
constexpr std::size_t header_tables = 12;
constexpr std::size_t long_header_tables = 13;

// The decoders over one reader source. Each returns false on the failures listed with
// cSectionData, and as soon as the cursor is beyond its limit or the end of the data.
template <class Source>
struct cDecoders
{
    using cCursor = cBitCursor<Source>;

    // A size through table (see cSectionData::parseSize); false for a code needing more
    // than 31 further bits.
    [[nodiscard]] static bool readSize(cCursor& in, const cCodeLookup& table, std::uint32_t& size);
    // withData: parseVariableImpl, else parseVariableWithoutData.
    [[nodiscard]] static bool readHeader(const cSectionData& section, cCursor& in,
                                         cVariableHeader& header, bool withData);
    static const cCompressionTable& dataTable(const cSectionData& section, cCursor& in);

    [[nodiscard]] static bool incidences(const cSectionData& section, cCursor& in,
                                         std::uint64_t count, const cArea& list);
    [[nodiscard]] static bool logicType1(const cSectionData& section, cCursor& in,
                                         const cArea& output, std::uint64_t count,
                                         std::uint32_t skip, std::uint64_t& running);
    [[nodiscard]] static bool doubleType2Std(const cSectionData& section, cCursor& in,
                                             const cArea& values, std::uint64_t count,
                                             const cArea& list, std::uint32_t skip);
    [[nodiscard]] static bool doubleType3(const cSectionData& section, cCursor& in,
                                          const cArea& values, std::uint64_t count,
                                          std::uint32_t skip);
    // filter: filterLength 64-bit words; it may lie in the output's own memory, since each
    // word is read before the store that could overwrite it.
    [[nodiscard]] static bool logicType2Sweep(const cSectionData& section, cCursor& in,
                                              const cArea& output, std::uint64_t count,
                                              std::uint32_t skip, const unsigned char* filter,
                                              std::uint64_t filterLength, std::uint64_t limit);
    // output.stride is the element size.
    [[nodiscard]] static bool int32Type3(const cSectionData& section, cCursor& in,
                                         const cArea& output, std::uint64_t count,
                                         std::uint32_t skip);
    // output.stride is the width in characters.
    [[nodiscard]] static bool logicType2Std(const cSectionData& section, cCursor& in,
                                            const cArea& output, std::uint64_t count,
                                            const cArea& list, std::uint32_t skip);
    [[nodiscard]] static bool logicType3(const cSectionData& section, cCursor& in,
                                         const cArea& output, std::uint64_t count,
                                         std::uint32_t skip);
};

extern template struct cDecoders<cQvMemoryFile>;
extern template struct cDecoders<cQvBinFile>;

}  // namespace qv3::SST2FileData::decoders
