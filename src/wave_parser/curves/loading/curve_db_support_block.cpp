// Typed block reading and multi-file blocks of cCurveDbSupport: stored numbers converted
// to the curve's element type, raw blocks, uint32 string table chunks and big-endian
// blocks spread over the partial files of a data set.
#include <vector>

#include "wave_parser/curves/loading/curve_db_support.h"
#include "wave_parser/curves/loading/curve_db_support_source.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{

using namespace dbSource;

namespace
{

// count values stored as S, converted to T; the number that arrived.
template <typename S, class Parser, typename T>
std::uint64_t readConverted(Parser& parser, T* destination, std::uint64_t count)
{
    if constexpr (std::is_same_v<S, T>) {
        return readValues(parser, destination, count);
    } else {
        return forEachRun(
            parser, count, sizeof(S), [&](const unsigned char* bytes, std::uint64_t k) {
                for (std::uint64_t i = 0; i < k; ++i)
                    destination[i] = convertValue<T>(loadValue<S>(bytes + i * sizeof(S)));
                destination += k;
            });
    }
}

}  // namespace

namespace dbSource
{

// getBlockOfData with the number of values that arrived; false for a code outside the
// conversion table.
template <class Parser, typename T>
bool readConvertedBlock(Parser& parser, T* destination, std::uint64_t count,
                        curvePlotProperties::data_type stored, std::uint64_t& arrived)
{
    using namespace curvePlotProperties;
    switch (stored) {
    case data_int_8:
        arrived = readConverted<std::int8_t>(parser, destination, count);
        return true;
    case data_uint_8:
        arrived = readConverted<std::uint8_t>(parser, destination, count);
        return true;
    case data_int_16:
        arrived = readConverted<std::int16_t>(parser, destination, count);
        return true;
    case data_uint_16:
        arrived = readConverted<std::uint16_t>(parser, destination, count);
        return true;
    case data_int_32:
        arrived = readConverted<std::int32_t>(parser, destination, count);
        return true;
    case data_uint_32:
        arrived = readConverted<std::uint32_t>(parser, destination, count);
        return true;
    case data_int_64:
        arrived = readConverted<std::int64_t>(parser, destination, count);
        return true;
    case data_uint_64:
        arrived = readConverted<std::uint64_t>(parser, destination, count);
        return true;
    case data_float:
        arrived = readConverted<float>(parser, destination, count);
        return true;
    case data_double:
        arrived = readConverted<double>(parser, destination, count);
        return true;
    default:
        arrived = 0;
        return false;
    }
}

#define QV_READ_CONVERTED_BLOCK(P, T)                                                              \
    template bool readConvertedBlock<P, T>(P&, T*, std::uint64_t, curvePlotProperties::data_type,  \
                                           std::uint64_t&);
#define QV_READ_CONVERTED_BLOCKS(P)                                                                \
    QV_READ_CONVERTED_BLOCK(P, std::int8_t)                                                        \
    QV_READ_CONVERTED_BLOCK(P, std::uint8_t)                                                       \
    QV_READ_CONVERTED_BLOCK(P, std::int16_t)                                                       \
    QV_READ_CONVERTED_BLOCK(P, std::uint16_t)                                                      \
    QV_READ_CONVERTED_BLOCK(P, std::int32_t)                                                       \
    QV_READ_CONVERTED_BLOCK(P, std::uint32_t)                                                      \
    QV_READ_CONVERTED_BLOCK(P, std::int64_t)                                                       \
    QV_READ_CONVERTED_BLOCK(P, std::uint64_t)                                                      \
    QV_READ_CONVERTED_BLOCK(P, float)                                                              \
    QV_READ_CONVERTED_BLOCK(P, double)
QV_READ_CONVERTED_BLOCKS(cStreamParser)
QV_READ_CONVERTED_BLOCKS(cMappedParser)

}  // namespace dbSource

template <class Parser, typename T>
bool cCurveDbSupport::getBlockOfData(Parser& parser, T* destination, std::uint32_t count,
                                     data_type stored)
{
    std::uint64_t arrived = 0;
    return readConvertedBlock(parser, destination, count, stored, arrived);
}

template <class Parser, typename T>
returnCode cCurveDbSupport::getBlockOfDataAny(Parser& parser, T* destination)
{
    const std::uint64_t entries = std::min(mDbOffsets.size(), mDbSizes.size());
    std::uint64_t total = 0;
    for (std::uint64_t e = 0; e < entries && total < mDbSize; ++e) {
        const std::uint64_t n = std::min(mDbSizes[e], mDbSize - total);
        seek(parser, mDbOffsets[e]);
        const std::uint64_t arrived = readValues(parser, destination + total, n);
        total += arrived;
        // A block cut by the end of the file ends the data: later values would not line
        // up with their places.
        if (arrived < n)
            break;
    }
    if (total < mDbSize)
        mDbSize = total;
    return returnCode::ok;
}

template <class Parser>
returnCode cCurveDbSupport::getBlockOfDataDoubleParameterized(Parser& parser, double* x, double* y)
{
    const std::uint64_t entries = std::min(mDbOffsets.size(), mDbSizes.size());
    std::uint64_t total = 0;
    for (std::uint64_t e = 0; e < entries && total < mDbSize; ++e) {
        const std::uint64_t n = std::min(mDbSizes[e], mDbSize - total);
        // The y half follows all n x values of the block, so it is positioned by the
        // block's own count even when fewer are kept.
        const std::uint64_t yPosition = addSaturated(mDbOffsets[e], mulSaturated(mDbSizes[e], 8));
        seek(parser, mDbOffsets[e]);
        std::uint64_t pairs = readValues(parser, x + total, n);
        if (pairs == n) {
            seek(parser, yPosition);
            pairs = readValues(parser, y + total, n);
        } else {
            pairs = 0;
        }
        total += pairs;
        if (pairs < n)
            break;
    }
    if (total < mDbSize)
        mDbSize = total;
    return returnCode::ok;
}

template <class Parser>
bool cCurveDbSupport::getBlockOfUi32StringData(Parser& parser, cCurvePlotVariable& curve,
                                               std::uint32_t strings, std::uint32_t bytes,
                                               std::uint32_t& stringsStored,
                                               std::uint32_t& bytesStored, bool bigEndian)
{
    constexpr std::uint64_t max32 = std::numeric_limits<std::uint32_t>::max();
    const std::uint64_t k = strings;
    const std::uint64_t b = bytes;
    const std::uint64_t s = stringsStored;
    const std::uint64_t c = bytesStored;
    if (b < 4 * k || s + k > max32 || c + b > max32)
        return false;
    // The chunk must lie in the file: nothing is allocated for bytes that are not there.
    if (bytesBefore(parser, fileSize(parser)) < b)
        return false;

    // What is stored so far must be a table of s entries followed by its characters.
    std::uint64_t base = 0;
    if (s != 0) {
        if (curve.nbOfValues != s || c < 4 * s || curve.usedBytes < c)
            return false;
        std::uint32_t last = 0;
        std::memcpy(&last, curve.getBuffer() + 4 * (s - 1), 4);
        base = last;
        if (base > c - 4 * s)
            return false;
    }

    std::vector<std::uint32_t> ends(k);
    if (readBytes(parser, ends.data(), 4 * k) != 4 * k)
        return false;
    const std::uint64_t characters = b - 4 * k;
    std::uint64_t previous = 0;
    for (std::uint32_t& end : ends) {
        if (bigEndian)
            end = __builtin_bswap32(end);
        if (end < previous || end > characters)
            return false;
        previous = end;
    }
    if (base + previous > max32)
        return false;

    curve.nbOfValues = s;
    curve.reserveForUint32StringValues(s + k, c + b);
    char* data = curve.getBuffer();
    for (std::uint64_t i = 0; i < k; ++i) {
        const std::uint32_t end = static_cast<std::uint32_t>(base + ends[i]);
        std::memcpy(data + 4 * (s + i), &end, 4);
    }
    char* text = data + 4 * (s + k) + base;
    const std::uint64_t arrived = readBytes(parser, text, characters);
    // The stream may still end early when the file shrank: the table stays consistent
    // with zero characters in place of the missing ones.
    if (arrived < characters)
        std::memset(text + arrived, 0, characters - arrived);
    curve.nbOfValues = s + k;
    curve.usedBytes = c + b;
    stringsStored = static_cast<std::uint32_t>(s + k);
    bytesStored = static_cast<std::uint32_t>(c + b);
    return arrived == characters;
}

namespace
{

// Opens a partial file in place of what the parser holds.
bool openPartialFile(cStreamParser& parser, const std::string& path)
{
    parser.clearBitBuffer();
    return parser.openFile(path);
}

bool openPartialFile(cMappedParser& parser, const std::string& path)
{
    parser.clearBitBuffer();
    return parser.openFile(path);
}

}  // namespace

template <class Parser, typename T>
returnCode cCurveDbSupport::getSeveralMultiFileBlocksOfDataReverse(Parser& parser, T* destination)
{
    if (mFileDbSupport == nullptr || mDbOffsets.size() != mDbSizes.size() ||
        mDbOffsets.size() % 2 != 0)
        return returnCode::failed;
    const auto& partialFiles = mFileDbSupport->mPartialFiles;
    // Whatever happens once a partial file is open, the next load opens the data file
    // again.
    auto closeHandles = [&]() {
        parser.closeFile();
        parser.clearBitBuffer();
        mFileDbSupport->closeFile();
    };

    std::uint64_t current = 0;
    std::uint64_t total = 0;
    for (std::uint64_t e = 0; e + 1 < mDbOffsets.size() && total < mDbSize; e += 2) {
        const std::uint64_t index = mDbOffsets[e];
        if (index != current) {
            if (index == 0) {
                if (current != 0)
                    closeHandles();
                return returnCode::failed;
            }
            if (index > partialFiles.size() || index > std::numeric_limits<std::uint32_t>::max() ||
                !openPartialFile(parser, partialFiles[index - 1].mName)) {
                closeHandles();
                return returnCode::failed;
            }
            current = index;
        }
        const std::uint64_t n = std::min(mDbSizes[e + 1], mDbSize - total);
        seek(parser, mDbOffsets[e + 1]);
        T* to = destination + total;
        const std::uint64_t arrived =
            forEachRun(parser, n, sizeof(T), [&](const unsigned char* bytes, std::uint64_t k) {
                for (std::uint64_t i = 0; i < k; ++i)
                    to[i] = reversed<T>(bytes + i * sizeof(T));
                to += k;
            });
        total += arrived;
        if (arrived < n)
            break;
    }
    if (current != 0)
        closeHandles();
    if (total < mDbSize)
        mDbSize = total;
    return returnCode::ok;
}

// ---- instances ------------------------------------------------------------------------

#define QV_BLOCK_OF_DATA(P, T)                                                                     \
    template bool cCurveDbSupport::getBlockOfData<P, T>(P&, T*, std::uint32_t, data_type);
#define QV_BLOCK_OF_DATA_ALL(P)                                                                    \
    QV_BLOCK_OF_DATA(P, std::int8_t)                                                               \
    QV_BLOCK_OF_DATA(P, std::uint8_t)                                                              \
    QV_BLOCK_OF_DATA(P, std::int16_t)                                                              \
    QV_BLOCK_OF_DATA(P, std::uint16_t)                                                             \
    QV_BLOCK_OF_DATA(P, std::int32_t)                                                              \
    QV_BLOCK_OF_DATA(P, std::uint32_t)                                                             \
    QV_BLOCK_OF_DATA(P, std::int64_t)                                                              \
    QV_BLOCK_OF_DATA(P, std::uint64_t)                                                             \
    QV_BLOCK_OF_DATA(P, float)                                                                     \
    QV_BLOCK_OF_DATA(P, double)                                                                    \
    template returnCode cCurveDbSupport::getBlockOfDataAny<P, float>(P&, float*);                  \
    template returnCode cCurveDbSupport::getBlockOfDataAny<P, double>(P&, double*);                \
    template returnCode cCurveDbSupport::getBlockOfDataAny<P, float_complex>(P&, float_complex*);  \
    template returnCode cCurveDbSupport::getBlockOfDataAny<P, double_complex>(P&,                  \
                                                                              double_complex*);    \
    template returnCode cCurveDbSupport::getBlockOfDataDoubleParameterized<P>(P&, double*,         \
                                                                              double*);            \
    template bool cCurveDbSupport::getBlockOfUi32StringData<P>(                                    \
        P&, cCurvePlotVariable&, std::uint32_t, std::uint32_t, std::uint32_t&, std::uint32_t&,     \
        bool);                                                                                     \
    template returnCode cCurveDbSupport::getSeveralMultiFileBlocksOfDataReverse<P, float>(P&,      \
                                                                                          float*); \
    template returnCode cCurveDbSupport::getSeveralMultiFileBlocksOfDataReverse<P, double>(        \
        P&, double*);

QV_BLOCK_OF_DATA_ALL(cStreamParser)
QV_BLOCK_OF_DATA_ALL(cMappedParser)

}  // namespace qv3
