// Byte access of the on-demand block readers over the two parsers of a data file: bounded
// positioning, reads that report what arrived and runs of values handed out in pieces;
// internal to the block readers of cCurveDbSupport (waveform data).
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>

#include "base/buffers/qv_byte_swap.h"
#include "base/core/qv_complex.h"
#include "parsers/base/bit_wise_parser.h"
#include "wave_parser/curves/types/curve_plot_data_codes.h"

namespace qv3::dbSource
{

static_assert(std::endian::native == std::endian::little,
              "stored values are read in the machine's order as little-endian");

using cStreamParser = cBitWiseParser<cQvBinFile>;
using cMappedParser = cBitWiseParser<cQvMemoryFile>;

constexpr std::uint64_t max64 = std::numeric_limits<std::uint64_t>::max();

// a + b, or all ones when the sum does not fit.
inline std::uint64_t addSaturated(std::uint64_t a, std::uint64_t b)
{
    return b > max64 - a ? max64 : a + b;
}

// a * b, or all ones when the product does not fit.
inline std::uint64_t mulSaturated(std::uint64_t a, std::uint64_t b)
{
    return a != 0 && b > max64 / a ? max64 : a * b;
}

inline std::uint64_t fileSize(const cStreamParser& parser)
{
    return parser.fileSize;
}
inline std::uint64_t fileSize(const cMappedParser& parser)
{
    return parser.size;
}

// Moves to position and empties the bit buffer. True when a read there finds at least one
// byte of the file. A position the stream cannot reach leaves it at its end, so that the
// next read finds nothing instead of bytes from an earlier place.
inline bool seek(cStreamParser& parser, std::uint64_t position)
{
    parser.clearBitBuffer();
    if (parser.stream == nullptr)
        return false;
    if (position > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) ||
        ::fseeko(parser.stream, static_cast<off_t>(position), SEEK_SET) != 0) {
        ::fseeko(parser.stream, 0, SEEK_END);
        return false;
    }
    return position < parser.fileSize;
}
inline bool seek(cMappedParser& parser, std::uint64_t position)
{
    parser.setStreamPosition(position);
    return position < parser.size;
}

// The read position (all ones when the stream cannot tell).
inline std::uint64_t position(cStreamParser& parser)
{
    const off_t at = parser.stream != nullptr ? ::ftello(parser.stream) : -1;
    return at < 0 ? max64 : static_cast<std::uint64_t>(at);
}
inline std::uint64_t position(const cMappedParser& parser)
{
    return parser.readPosition;
}

// Bytes from the read position to end (0 when it lies at or behind it).
template <class Parser>
std::uint64_t bytesBefore(Parser& parser, std::uint64_t end)
{
    const std::uint64_t at = position(parser);
    return at < end ? end - at : 0;
}

// Up to n bytes into destination; the number that arrived. The mapped position moves by n
// whatever arrived (bytes past the end count as read, as the bit-level reader does), never
// wrapping; nothing outside the contents is touched.
inline std::uint64_t readBytes(cStreamParser& parser, void* destination, std::uint64_t n)
{
    if (parser.stream == nullptr || n == 0)
        return 0;
    return std::fread(destination, 1, n, parser.stream);
}
inline std::uint64_t readBytes(cMappedParser& parser, void* destination, std::uint64_t n)
{
    std::uint64_t arrived = 0;
    if (parser.readPosition < parser.size && n != 0) {
        arrived = std::min<std::uint64_t>(n, parser.size - parser.readPosition);
        std::memcpy(destination, parser.data + parser.readPosition, arrived);
    }
    parser.readPosition = addSaturated(parser.readPosition, n);
    return arrived;
}

// One byte; false (byte 0) past the end of the file.
inline bool readByte(cStreamParser& parser, std::uint8_t& byte)
{
    const int c = parser.stream != nullptr ? std::fgetc(parser.stream) : EOF;
    byte = c == EOF ? 0 : static_cast<std::uint8_t>(c);
    return c != EOF;
}
inline bool readByte(cMappedParser& parser, std::uint8_t& byte)
{
    const bool inside = parser.readPosition < parser.size;
    byte = inside ? static_cast<std::uint8_t>(parser.data[parser.readPosition]) : 0;
    parser.readPosition = addSaturated(parser.readPosition, 1);
    return inside;
}

// A field of n bytes (1 to 8) as a number; bytes that did not arrive read as zero.
// complete (when given) tells whether all arrived.
template <class Parser>
std::uint64_t readBigEndian(Parser& parser, unsigned n, bool* complete = nullptr)
{
    unsigned char bytes[8] = {};
    const std::uint64_t arrived = readBytes(parser, bytes, n);
    if (complete != nullptr)
        *complete = arrived == n;
    std::uint64_t value = 0;
    for (unsigned i = 0; i < n; ++i)
        value = (value << 8) | bytes[i];
    return value;
}
template <class Parser>
std::uint64_t readLittleEndian(Parser& parser, unsigned n, bool* complete = nullptr)
{
    unsigned char bytes[8] = {};
    const std::uint64_t arrived = readBytes(parser, bytes, n);
    if (complete != nullptr)
        *complete = arrived == n;
    std::uint64_t value = 0;
    for (unsigned i = n; i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

// count values of T, stored as in memory, straight into destination (one read or one
// copy); the number of whole values that arrived. Only whole values inside the file are
// asked for, so that no part of a value beyond the file lands in the destination.
template <typename T>
std::uint64_t readValues(cStreamParser& parser, T* destination, std::uint64_t count)
{
    const std::uint64_t inside = std::min(count, bytesBefore(parser, parser.fileSize) / sizeof(T));
    return readBytes(parser, destination, inside * sizeof(T)) / sizeof(T);
}
template <typename T>
std::uint64_t readValues(cMappedParser& parser, T* destination, std::uint64_t count)
{
    std::uint64_t whole = 0;
    if (parser.readPosition < parser.size)
        whole = std::min<std::uint64_t>(count, (parser.size - parser.readPosition) / sizeof(T));
    if (whole != 0)
        std::memcpy(static_cast<void*>(destination), parser.data + parser.readPosition,
                    whole * sizeof(T));
    parser.readPosition = addSaturated(parser.readPosition, mulSaturated(count, sizeof(T)));
    return whole;
}

// Hands the next count values of width bytes to use(bytes, k) in pieces of whole values:
// straight from the mapping, or through the stream parser's scratch buffer a megabyte at
// a time. Stops at the end of the file; the number of values handed out.
template <class Use>
std::uint64_t forEachRun(cStreamParser& parser, std::uint64_t count, unsigned width, Use&& use)
{
    if (count == 0 || parser.stream == nullptr)
        return 0;
    constexpr std::uint64_t pieceBytes = std::uint64_t{1} << 20;
    const std::uint64_t perPiece = std::max<std::uint64_t>(1, pieceBytes / width);
    unsigned char* scratch =
        parser.getScratch(static_cast<unsigned>(std::min(count, perPiece) * width));
    std::uint64_t done = 0;
    while (done < count) {
        const std::uint64_t wanted = std::min(count - done, perPiece);
        const std::uint64_t whole = std::fread(scratch, 1, wanted * width, parser.stream) / width;
        if (whole != 0)
            use(static_cast<const unsigned char*>(scratch), whole);
        done += whole;
        if (whole < wanted)
            break;
    }
    return done;
}
template <class Use>
std::uint64_t forEachRun(cMappedParser& parser, std::uint64_t count, unsigned width, Use&& use)
{
    std::uint64_t whole = 0;
    if (parser.readPosition < parser.size)
        whole = std::min<std::uint64_t>(count, (parser.size - parser.readPosition) / width);
    if (whole != 0)
        use(reinterpret_cast<const unsigned char*>(parser.data + parser.readPosition), whole);
    parser.readPosition = addSaturated(parser.readPosition, mulSaturated(count, width));
    return whole;
}

template <typename T>
T loadValue(const unsigned char* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

// A stored number reversed byte for byte (big-endian to the machine's order); complex
// values reverse each part by itself.
template <typename T>
T reversed(const unsigned char* bytes)
{
    if constexpr (std::is_same_v<T, float_complex> || std::is_same_v<T, double_complex>) {
        using part = typename T::value_type;
        return T(reversed<part>(bytes), reversed<part>(bytes + sizeof(part)));
    } else if constexpr (sizeof(T) == 1) {
        return loadValue<T>(bytes);
    } else {
        using word =
            std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
        static_assert(sizeof(word) == sizeof(T), "numbers of 1, 2, 4 or 8 bytes");
        return std::bit_cast<T>(qv_byte_swap(loadValue<word>(bytes)));
    }
}

// Storage code of an element type (data_unclear for types without one).
template <typename T>
constexpr curvePlotProperties::data_type codeOf()
{
    using namespace curvePlotProperties;
    if constexpr (std::is_same_v<T, std::int8_t>)
        return data_int_8;
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return data_uint_8;
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return data_int_16;
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return data_uint_16;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return data_int_32;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return data_uint_32;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return data_int_64;
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return data_uint_64;
    else if constexpr (std::is_same_v<T, float>)
        return data_float;
    else if constexpr (std::is_same_v<T, double>)
        return data_double;
    else if constexpr (std::is_same_v<T, float_complex>)
        return data_float_complex;
    else if constexpr (std::is_same_v<T, double_complex>)
        return data_double_complex;
    else
        return data_unclear;
}

// One stored number as element type T: integers keep their low bits, integers become
// their numeric value as reals, reals go to integers truncated toward zero and saturated
// at T's limits (NaN gives 0), reals between themselves round to nearest.
template <typename T, typename S>
T convertValue(S value)
{
    if constexpr (std::is_floating_point_v<S> && std::is_integral_v<T>) {
        const double real = static_cast<double>(value);
        if (std::isnan(real))
            return 0;
        // 2^digits is the first whole number above T's maximum.
        const double above = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (real >= above)
            return std::numeric_limits<T>::max();
        if constexpr (std::is_signed_v<T>) {
            if (real <= -above)
                return std::numeric_limits<T>::min();
        } else {
            if (real <= -1.0)
                return 0;
        }
        return static_cast<T>(real);
    } else {
        return static_cast<T>(value);
    }
}

// count values of a stored code (7 to 14, 17, 18) converted to T as by convertValue;
// arrived: the number of values that were in the file. False for another code, nothing
// read. Instances for the two parsers and the ten element types of getBlockOfData.
template <class Parser, typename T>
bool readConvertedBlock(Parser& parser, T* destination, std::uint64_t count,
                        curvePlotProperties::data_type stored, std::uint64_t& arrived);

}  // namespace qv3::dbSource
