// TDMS value blocks of cCurveDbSupport: the chunks of one channel, contiguous or
// interleaved with other channels, little- or big-endian, converted to the curve's
// element type where the stored one differs; time stamps and string tables.
#include "wave_parser/curves/loading/curve_db_support.h"
#include "wave_parser/curves/loading/curve_db_support_source.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/curves/types/int128.h"

namespace qv3
{

using namespace dbSource;

namespace
{

// Stored code of double complex values kept as all real parts, then all imaginary parts.
constexpr std::uint32_t tdms_split_double_complex = 80;

// One chunk's three entries.
struct cTdmsChunk
{
    std::uint64_t position;
    std::uint64_t count;  // the low 32 bits of the entry
    std::uint64_t stride;
    std::uint64_t stringBytes;
    std::uint64_t width;
    std::uint32_t code;

    bool interleaved() const { return stride != 0 && stride != width; }
};

cTdmsChunk chunkAt(const std::vector<std::uint64_t>& offsets,
                   const std::vector<std::uint64_t>& sizes, std::uint64_t k)
{
    return {offsets[3 * k],     static_cast<std::uint32_t>(sizes[3 * k]),
            offsets[3 * k + 1], sizes[3 * k + 1],
            offsets[3 * k + 2], static_cast<std::uint32_t>(sizes[3 * k + 2])};
}

std::uint64_t chunkCount(const std::vector<std::uint64_t>& offsets)
{
    return offsets.size() / 3;
}

// count values of width bytes at position, position + stride, ... handed to use(bytes, i)
// in order; stops at the end of the file. The number handed out.
template <class Use>
std::uint64_t forEachStrided(cMappedParser& parser, std::uint64_t position, std::uint64_t count,
                             std::uint64_t stride, unsigned width, Use&& use)
{
    std::uint64_t i = 0;
    for (std::uint64_t at = position; i < count; ++i, at = addSaturated(at, stride)) {
        if (at >= parser.size || parser.size - at < width)
            break;
        use(reinterpret_cast<const unsigned char*>(parser.data + at), i);
    }
    return i;
}

template <class Use>
std::uint64_t forEachStrided(cStreamParser& parser, std::uint64_t position, std::uint64_t count,
                             std::uint64_t stride, unsigned width, Use&& use)
{
    // Close values are read a span at a time through the scratch buffer, distant ones
    // one by one.
    constexpr std::uint64_t spanBytes = std::uint64_t{1} << 20;
    const std::uint64_t perSpan =
        stride < spanBytes ? std::max<std::uint64_t>(1, spanBytes / stride) : 1;
    std::uint64_t i = 0;
    while (i < count) {
        const std::uint64_t m = std::min(count - i, perSpan);
        const std::uint64_t span = (m - 1) * stride + width;
        unsigned char* scratch = parser.getScratch(static_cast<unsigned>(span));
        seek(parser, addSaturated(position, mulSaturated(i, stride)));
        const std::uint64_t arrived = readBytes(parser, scratch, span);
        std::uint64_t j = 0;
        for (; j < m && j * stride + width <= arrived; ++j)
            use(static_cast<const unsigned char*>(scratch) + j * stride, i + j);
        i += j;
        if (j < m)
            break;
    }
    return i;
}

}  // namespace

template <class Parser, typename T>
returnCode cCurveDbSupport::loadDataFromTdmsDb(Parser& parser, T* destination, data_type requested)
{
    if (destination == nullptr || mDbOffsets.size() != mDbSizes.size())
        return returnCode::failed;
    const std::uint64_t size = fileSize(parser);
    std::uint64_t total = 0;
    for (std::uint64_t k = 0; k < chunkCount(mDbOffsets) && total < mDbSize; ++k) {
        const cTdmsChunk chunk = chunkAt(mDbOffsets, mDbSizes, k);
        if (!seek(parser, chunk.position))
            return returnCode::failed;
        std::uint64_t n = std::min(chunk.count, mDbSize - total);
        T* to = destination + total;
        const bool asStored = chunk.code == requested && chunk.code == codeOf<T>();
        std::uint64_t arrived = 0;
        if (chunk.interleaved()) {
            // Values of another width read only as stored float complex or converted from
            // stored reals.
            unsigned width = sizeof(T);
            if (!asStored) {
                if constexpr (std::is_arithmetic_v<T>) {
                    if (chunk.code == curvePlotProperties::data_float)
                        width = 4;
                    else if (chunk.code == curvePlotProperties::data_double)
                        width = 8;
                    else
                        return returnCode::failed;
                } else if constexpr (std::is_same_v<T, float_complex>) {
                    if (chunk.code != curvePlotProperties::data_float_complex)
                        return returnCode::failed;
                } else {
                    return returnCode::failed;
                }
            }
            if (!checkOrAdjustNbValuesFromFileSize(n, chunk.position, chunk.stride, size, width))
                return returnCode::failed;
            if (asStored || !std::is_arithmetic_v<T>) {
                arrived = forEachStrided(parser, chunk.position, n, chunk.stride, sizeof(T),
                                         [&](const unsigned char* bytes, std::uint64_t i) {
                                             to[i] = loadValue<T>(bytes);
                                         });
            } else if constexpr (std::is_arithmetic_v<T>) {
                if (width == 4)
                    arrived = forEachStrided(parser, chunk.position, n, chunk.stride, 4,
                                             [&](const unsigned char* bytes, std::uint64_t i) {
                                                 to[i] = convertValue<T>(loadValue<float>(bytes));
                                             });
                else
                    arrived = forEachStrided(parser, chunk.position, n, chunk.stride, 8,
                                             [&](const unsigned char* bytes, std::uint64_t i) {
                                                 to[i] = convertValue<T>(loadValue<double>(bytes));
                                             });
            }
        } else if (asStored) {
            arrived = readValues(parser, to, n);
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (!readConvertedBlock(parser, to, n, static_cast<data_type>(chunk.code), arrived))
                return returnCode::failed;
        } else if constexpr (std::is_same_v<T, double_complex>) {
            if (chunk.code == curvePlotProperties::data_double_complex) {
                arrived = readValues(parser, to, n);
            } else if (chunk.code == tdms_split_double_complex) {
                // The imaginary parts follow all real parts of the chunk, however many of
                // them are kept.
                std::uint64_t reals =
                    forEachRun(parser, n, 8, [&](const unsigned char* bytes, std::uint64_t m) {
                        for (std::uint64_t i = 0; i < m; ++i)
                            to[i].real(loadValue<double>(bytes + 8 * i));
                        to += m;
                    });
                to = destination + total;
                std::uint64_t imaginaries = 0;
                if (reals == n) {
                    seek(parser, addSaturated(chunk.position, mulSaturated(chunk.count, 8)));
                    imaginaries =
                        forEachRun(parser, n, 8, [&](const unsigned char* bytes, std::uint64_t m) {
                            for (std::uint64_t i = 0; i < m; ++i)
                                to[i].imag(loadValue<double>(bytes + 8 * i));
                            to += m;
                        });
                }
                arrived = std::min(reals, imaginaries);
            } else {
                return returnCode::failed;
            }
        } else {
            return returnCode::failed;
        }
        total += arrived;
        // A chunk cut by the end of the file ends the data.
        if (arrived < n)
            break;
    }
    if (total < mDbSize)
        mDbSize = total;
    return returnCode::ok;
}

template <class Parser, typename T>
returnCode cCurveDbSupport::loadDataFromTdmsDbBigEndian(Parser& parser, T* destination,
                                                        data_type requested)
{
    if (destination == nullptr || mDbOffsets.size() != mDbSizes.size())
        return returnCode::failed;
    const std::uint64_t size = fileSize(parser);
    std::uint64_t total = 0;
    for (std::uint64_t k = 0; k < chunkCount(mDbOffsets) && total < mDbSize; ++k) {
        const cTdmsChunk chunk = chunkAt(mDbOffsets, mDbSizes, k);
        if (!seek(parser, chunk.position))
            return returnCode::failed;
        // Big-endian chunks are never converted.
        if (chunk.code != requested || chunk.code != codeOf<T>())
            return returnCode::failed;
        std::uint64_t n = std::min(chunk.count, mDbSize - total);
        T* to = destination + total;
        std::uint64_t arrived = 0;
        if (chunk.interleaved()) {
            if (!checkOrAdjustNbValuesFromFileSize(n, chunk.position, chunk.stride, size,
                                                   sizeof(T)))
                return returnCode::failed;
            arrived = forEachStrided(
                parser, chunk.position, n, chunk.stride, sizeof(T),
                [&](const unsigned char* bytes, std::uint64_t i) { to[i] = reversed<T>(bytes); });
        } else {
            arrived =
                forEachRun(parser, n, sizeof(T), [&](const unsigned char* bytes, std::uint64_t m) {
                    for (std::uint64_t i = 0; i < m; ++i)
                        to[i] = reversed<T>(bytes + i * sizeof(T));
                    to += m;
                });
        }
        total += arrived;
        if (arrived < n)
            break;
    }
    if (total < mDbSize)
        mDbSize = total;
    return returnCode::ok;
}

namespace
{

// Time stamps of 16 bytes: little-endian low half then high half, or big-endian high half
// then low half.
template <class Parser>
returnCode loadTdmsTimeStamps(cCurveDbSupport& curve, Parser& parser, cInt128* destination,
                              bool bigEndian)
{
    if (destination == nullptr || curve.mDbOffsets.size() != curve.mDbSizes.size())
        return returnCode::failed;
    std::uint64_t total = 0;
    for (std::uint64_t k = 0; k < chunkCount(curve.mDbOffsets) && total < curve.mDbSize; ++k) {
        const cTdmsChunk chunk = chunkAt(curve.mDbOffsets, curve.mDbSizes, k);
        if (!seek(parser, chunk.position) || chunk.stride != chunk.width)
            return returnCode::failed;
        const std::uint64_t n = std::min(chunk.count, curve.mDbSize - total);
        cInt128* to = destination + total;
        const std::uint64_t arrived =
            forEachRun(parser, n, 16, [&](const unsigned char* bytes, std::uint64_t m) {
                for (std::uint64_t i = 0; i < m; ++i, bytes += 16) {
                    if (bigEndian)
                        to[i] = cInt128(static_cast<long long>(reversed<std::uint64_t>(bytes)),
                                        reversed<std::uint64_t>(bytes + 8));
                    else
                        to[i] = cInt128(static_cast<long long>(loadValue<std::uint64_t>(bytes + 8)),
                                        loadValue<std::uint64_t>(bytes));
                }
                to += m;
            });
        total += arrived;
        if (arrived < n)
            break;
    }
    if (total < curve.mDbSize)
        curve.mDbSize = total;
    return returnCode::ok;
}

}  // namespace

template <class Parser>
returnCode cCurveDbSupport::loadDataFromTdmsDbInt128(Parser& parser, cInt128* destination)
{
    return loadTdmsTimeStamps(*this, parser, destination, false);
}

template <class Parser>
returnCode cCurveDbSupport::loadDataFromTdmsDbInt128BigEndian(Parser& parser, cInt128* destination)
{
    return loadTdmsTimeStamps(*this, parser, destination, true);
}

template <class Parser>
returnCode cCurveDbSupport::loadDataFromTdmsDbString(Parser& parser, cCurvePlotVariable& curve,
                                                     bool bigEndian)
{
    if (mDbOffsets.size() != mDbSizes.size())
        return returnCode::failed;
    curve.nbOfValues = 0;
    curve.usedBytes = 0;
    std::uint32_t strings = 0;
    std::uint32_t bytes = 0;
    for (std::uint64_t k = 0; k < chunkCount(mDbOffsets); ++k) {
        const cTdmsChunk chunk = chunkAt(mDbOffsets, mDbSizes, k);
        if (!seek(parser, chunk.position) || chunk.stride != chunk.width ||
            chunk.stringBytes > std::numeric_limits<std::uint32_t>::max())
            return returnCode::failed;
        if (!getBlockOfUi32StringData(parser, curve, static_cast<std::uint32_t>(chunk.count),
                                      static_cast<std::uint32_t>(chunk.stringBytes), strings, bytes,
                                      bigEndian))
            return returnCode::failed;
        curve.nbOfValues = strings;
    }
    return returnCode::ok;
}

// ---- instances ------------------------------------------------------------------------

#define QV_TDMS_NUMBERS(P, T)                                                                      \
    template returnCode cCurveDbSupport::loadDataFromTdmsDb<P, T>(P&, T*, data_type);              \
    template returnCode cCurveDbSupport::loadDataFromTdmsDbBigEndian<P, T>(P&, T*, data_type);
#define QV_TDMS_ALL(P)                                                                             \
    QV_TDMS_NUMBERS(P, std::int8_t)                                                                \
    QV_TDMS_NUMBERS(P, std::uint8_t)                                                               \
    QV_TDMS_NUMBERS(P, std::int16_t)                                                               \
    QV_TDMS_NUMBERS(P, std::uint16_t)                                                              \
    QV_TDMS_NUMBERS(P, std::int32_t)                                                               \
    QV_TDMS_NUMBERS(P, std::uint32_t)                                                              \
    QV_TDMS_NUMBERS(P, std::int64_t)                                                               \
    QV_TDMS_NUMBERS(P, std::uint64_t)                                                              \
    QV_TDMS_NUMBERS(P, float)                                                                      \
    QV_TDMS_NUMBERS(P, double)                                                                     \
    QV_TDMS_NUMBERS(P, float_complex)                                                              \
    QV_TDMS_NUMBERS(P, double_complex)                                                             \
    template returnCode cCurveDbSupport::loadDataFromTdmsDbInt128<P>(P&, cInt128*);                \
    template returnCode cCurveDbSupport::loadDataFromTdmsDbInt128BigEndian<P>(P&, cInt128*);       \
    template returnCode cCurveDbSupport::loadDataFromTdmsDbString<P>(P&, cCurvePlotVariable&, bool);

QV_TDMS_ALL(cStreamParser)
QV_TDMS_ALL(cMappedParser)

}  // namespace qv3
