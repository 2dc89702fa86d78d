// WDB value blocks of cCurveDbSupport: the block header shared by all WDB kinds, plain
// big-endian blocks of kind 1 and the WDB15 blocks of kinds 2 and 3 with their plain or
// compressed sections.
#include "wave_parser/curves/loading/curve_db_support.h"
#include "wave_parser/curves/loading/curve_db_support_source.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{

using namespace dbSource;

namespace
{

using curvePlotProperties::data_type;

// Block size every block of a kind-1 data file declares.
constexpr std::uint64_t wdb_block_size = 512;

// Data codes of block kinds 2 to 5 (curves without x values).
bool plainCurveType(std::uint8_t code, data_type& type)
{
    switch (code) {
    case 1:
        type = curvePlotProperties::data_double_complex;
        return true;
    case 2:
        type = curvePlotProperties::data_double;
        return true;
    case 8:
        type = curvePlotProperties::data_float;
        return true;
    case 12:
        type = curvePlotProperties::data_double_smith_chart;
        return true;
    default:
        return false;
    }
}

// Data codes of block kinds 6 and 7 (curves with their own x values).
bool parameterizedCurveType(std::uint8_t code, data_type& type)
{
    switch (code) {
    case 0:
        type = curvePlotProperties::data_parameterized_discrete;
        return true;
    case 1:
        type = curvePlotProperties::data_parameterized_double_complex;
        return true;
    case 2:
        type = curvePlotProperties::data_parameterized_double;
        return true;
    case 8:
        type = curvePlotProperties::data_reserved_38;  // double x, float y
        return true;
    default:
        return false;
    }
}

// Reads up to and including the next byte 9; false when the block or the file ends first.
template <class Parser>
bool skipThroughTab(Parser& parser, std::uint64_t blockEnd)
{
    std::uint8_t byte = 0;
    do {
        if (position(parser) >= blockEnd || !readByte(parser, byte))
            return false;
    } while (byte != 9);
    return true;
}

// n big-endian values into destination; the number that arrived.
template <class Parser, typename T>
std::uint64_t readReversed(Parser& parser, T* destination, std::uint64_t n)
{
    return forEachRun(parser, n, sizeof(T), [&](const unsigned char* bytes, std::uint64_t k) {
        for (std::uint64_t i = 0; i < k; ++i)
            destination[i] = reversed<T>(bytes + i * sizeof(T));
        destination += k;
    });
}

// n floats of a kind-3 block: one big-endian float, or a compressed stream. Stored bytewise:
// the floats may lie in the storage of doubles.
template <class Parser>
bool readCompressedFloats(cCurveDbSupport& curve, Parser& parser, std::uint64_t blockEnd,
                          float* destination, std::uint64_t n)
{
    if (n == 1) {
        bool complete = false;
        const auto word = static_cast<std::uint32_t>(readBigEndian(parser, 4, &complete));
        std::memcpy(static_cast<void*>(destination), &word, 4);
        return complete;
    }
    std::memset(static_cast<void*>(destination), 0, n * sizeof(float));
    return curve.loadDataFromWdb15DbCompressed(parser, blockEnd, destination, n);
}

// The steps every WDB15 reader shares, block by block: markers, header, data type check
// (accept), room for the header's count, then sections(parser, block end, values before,
// count, data type). The data type found carries over to a block without a recognised code.
template <class Parser, class Accept, class Sections>
returnCode forEachWdb15Block(cCurveDbSupport& curve, Parser& parser, Accept&& accept,
                             Sections&& sections)
{
    const std::uint64_t entries = std::min(curve.mDbOffsets.size(), curve.mDbSizes.size());
    data_type type = curvePlotProperties::data_unclear;
    std::uint64_t total = 0;
    for (std::uint64_t e = 0; e < entries; ++e) {
        const std::uint64_t offset = curve.mDbOffsets[e];
        const std::uint64_t blockEnd = addSaturated(offset, curve.mDbSizes[e]);
        seek(parser, offset);
        std::uint8_t first = 0;
        std::uint8_t second = 0;
        readByte(parser, first);
        readByte(parser, second);
        if (first != 0x40 || second != 0x70)
            return returnCode::failed;
        std::uint64_t n = 0;
        if (!curve.loadDataFromWdbDbHeaderCommon(parser, n, type, blockEnd) || !accept(type))
            return returnCode::failed;
        // total never exceeds the value count.
        if (n > curve.mDbSize - total)
            return returnCode::failed;
        if (n == 0)
            continue;
        if (!sections(parser, blockEnd, total, n, type))
            return returnCode::failed;
        total += n;
    }
    return returnCode::ok;
}

bool isOneOf(data_type type, std::initializer_list<data_type> accepted)
{
    return std::find(accepted.begin(), accepted.end(), type) != accepted.end();
}

}  // namespace

template <class Parser>
bool cCurveDbSupport::loadDataFromWdbDbHeaderCommon(Parser& parser, std::uint64_t& count,
                                                    data_type& type, std::uint64_t blockEnd)
{
    std::uint8_t kind = 0;
    readByte(parser, kind);
    count = 0;
    const std::uint64_t blockSize = getVariableLengthUnsigned(parser);
    if (mFileDbSupport != nullptr && mFileDbSupport->mDbType == fileDbSupport::db_wdb &&
        blockSize != wdb_block_size)
        return false;
    count = blockSize;
    if (kind == 3 || kind == 5 || kind == 7)
        count = getVariableLengthUnsigned(parser);
    if (kind >= 2 && kind <= 5) {
        std::uint8_t code = 0;
        readByte(parser, code);  // not used
        readByte(parser, code);
        plainCurveType(code, type);
        // Filler up to and including the first byte 9 (none when the code is 9).
        if (code != 9 && !skipThroughTab(parser, blockEnd))
            return false;
    } else if (kind == 6 || kind == 7) {
        std::uint8_t code = 0;
        readByte(parser, code);  // not used
        readByte(parser, code);
        parameterizedCurveType(code, type);
    }
    return true;
}

template <class Parser, typename T>
returnCode cCurveDbSupport::loadDataFromWdbDb(Parser& parser, T* destination)
{
    const std::uint64_t entries = std::min(mDbOffsets.size(), mDbSizes.size());
    data_type type = curvePlotProperties::data_unclear;
    std::uint64_t total = 0;
    for (std::uint64_t e = 0; e < entries; ++e) {
        const std::uint64_t offset = mDbOffsets[e];
        const std::uint64_t size = mDbSizes[e];
        seek(parser, offset);
        std::uint8_t marker = 0;
        readByte(parser, marker);
        std::uint64_t count = 0;
        if (marker != 0x70 ||
            !loadDataFromWdbDbHeaderCommon(parser, count, type, addSaturated(offset, size)))
            return returnCode::failed;
        // The values fill the block behind its header; a block shorter than its header
        // holds none.
        const std::uint64_t at = position(parser);
        const std::uint64_t header = at >= offset ? at - offset : size;
        std::uint64_t n = size > header ? (size - header) / sizeof(T) : 0;
        n = std::min(n, mDbSize - total);
        const std::uint64_t arrived = readReversed(parser, destination + total, n);
        total += arrived;
        if (arrived < n)
            break;
    }
    if (total < mDbSize)
        mDbSize = total;
    return returnCode::ok;
}

template <class Parser>
returnCode cCurveDbSupport::loadDataFromWdb15Db(Parser& parser, float* destination)
{
    return forEachWdb15Block(
        *this, parser, [](data_type type) { return type == curvePlotProperties::data_float; },
        [&](Parser& p, std::uint64_t, std::uint64_t before, std::uint64_t n, data_type) {
            return readReversed(p, destination + before, n) == n;
        });
}

template <class Parser>
returnCode cCurveDbSupport::loadDataFromWdb19Db(Parser& parser, float* destination)
{
    return forEachWdb15Block(
        *this, parser, [](data_type type) { return type == curvePlotProperties::data_float; },
        [&](Parser& p, std::uint64_t blockEnd, std::uint64_t before, std::uint64_t n, data_type) {
            return readCompressedFloats(*this, p, blockEnd, destination + before, n);
        });
}

template <class Parser>
returnCode cCurveDbSupport::loadDataFromWdb15Db(Parser& parser, double* destination)
{
    return forEachWdb15Block(
        *this, parser,
        [](data_type type) {
            return isOneOf(type,
                           {curvePlotProperties::data_double, curvePlotProperties::data_unclear});
        },
        [&](Parser& p, std::uint64_t blockEnd, std::uint64_t before, std::uint64_t n, data_type) {
            return loadDataFromWdb15DbDoubleSection(p, blockEnd, destination + before, n);
        });
}

template <class Parser>
returnCode cCurveDbSupport::loadDataFromWdb15Db(Parser& parser, double_complex* destination)
{
    return forEachWdb15Block(
        *this, parser,
        [](data_type type) {
            return isOneOf(type, {curvePlotProperties::data_double_complex,
                                  curvePlotProperties::data_unclear});
        },
        [&](Parser& p, std::uint64_t, std::uint64_t before, std::uint64_t n, data_type) {
            return readReversed(p, destination + before, n) == n;
        });
}

template <class Parser>
returnCode cCurveDbSupport::loadDataFromWdb15DbSmithChart(Parser& parser, double* destination)
{
    return forEachWdb15Block(
        *this, parser,
        [](data_type type) {
            return isOneOf(type, {curvePlotProperties::data_double_smith_chart,
                                  curvePlotProperties::data_unclear});
        },
        [&](Parser& p, std::uint64_t, std::uint64_t before, std::uint64_t n, data_type) {
            return readReversed(p, destination + 3 * before, 3 * n) == 3 * n;
        });
}

template <class Parser>
returnCode cCurveDbSupport::loadDataFromWdb15Db(Parser& parser, double* x, double_complex* y)
{
    return forEachWdb15Block(
        *this, parser,
        [](data_type type) {
            return type == curvePlotProperties::data_parameterized_double_complex;
        },
        [&](Parser& p, std::uint64_t blockEnd, std::uint64_t before, std::uint64_t n, data_type) {
            return loadDataFromWdb15DbDoubleSection(p, blockEnd, x + before, n) &&
                   skipThroughTab(p, blockEnd) && readReversed(p, y + before, n) == n;
        });
}

template <class Parser>
returnCode cCurveDbSupport::loadDataFromWdb15Db(Parser& parser, double* x, std::uint8_t* y)
{
    return forEachWdb15Block(
        *this, parser,
        [](data_type type) { return type == curvePlotProperties::data_parameterized_discrete; },
        [&](Parser& p, std::uint64_t blockEnd, std::uint64_t before, std::uint64_t n, data_type) {
            return loadDataFromWdb15DbDoubleSection(p, blockEnd, x + before, n) &&
                   skipThroughTab(p, blockEnd) &&
                   loadDataFromWdb15DbCharSection(p, blockEnd, y + before, n, 1);
        });
}

template <class Parser>
returnCode cCurveDbSupport::loadDataFromWdb15Db(Parser& parser, double* x, double* y)
{
    return forEachWdb15Block(
        *this, parser,
        [](data_type type) {
            return isOneOf(type, {curvePlotProperties::data_parameterized_double,
                                  curvePlotProperties::data_reserved_38});
        },
        [&](Parser& p, std::uint64_t blockEnd, std::uint64_t before, std::uint64_t n,
            data_type type) {
            if (!loadDataFromWdb15DbDoubleSection(p, blockEnd, x + before, n) ||
                !skipThroughTab(p, blockEnd))
                return false;
            double* to = y + before;
            if (type == curvePlotProperties::data_parameterized_double)
                return loadDataFromWdb15DbDoubleSection(p, blockEnd, to, n);
            // Floats into the second half of the y values, then widened in ascending order:
            // double i covers floats 2i and 2i + 1, never one not widened yet.
            unsigned char* bytes = reinterpret_cast<unsigned char*>(to);
            if (!readCompressedFloats(*this, p, blockEnd, reinterpret_cast<float*>(bytes + 4 * n),
                                      n))
                return false;
            for (std::uint64_t i = 0; i < n; ++i) {
                const double value = loadValue<float>(bytes + 4 * (n + i));
                std::memcpy(bytes + 8 * i, &value, 8);
            }
            return true;
        });
}

// ---- instances ------------------------------------------------------------------------

#define QV_WDB_BLOCKS(P)                                                                           \
    template bool cCurveDbSupport::loadDataFromWdbDbHeaderCommon<P>(P&, std::uint64_t&,            \
                                                                    data_type&, std::uint64_t);    \
    template returnCode cCurveDbSupport::loadDataFromWdbDb<P, double>(P&, double*);                \
    template returnCode cCurveDbSupport::loadDataFromWdbDb<P, double_complex>(P&,                  \
                                                                              double_complex*);    \
    template returnCode cCurveDbSupport::loadDataFromWdb15Db<P>(P&, float*);                       \
    template returnCode cCurveDbSupport::loadDataFromWdb19Db<P>(P&, float*);                       \
    template returnCode cCurveDbSupport::loadDataFromWdb15Db<P>(P&, double*);                      \
    template returnCode cCurveDbSupport::loadDataFromWdb15Db<P>(P&, double_complex*);              \
    template returnCode cCurveDbSupport::loadDataFromWdb15DbSmithChart<P>(P&, double*);            \
    template returnCode cCurveDbSupport::loadDataFromWdb15Db<P>(P&, double*, double_complex*);     \
    template returnCode cCurveDbSupport::loadDataFromWdb15Db<P>(P&, double*, std::uint8_t*);       \
    template returnCode cCurveDbSupport::loadDataFromWdb15Db<P>(P&, double*, double*);

QV_WDB_BLOCKS(cStreamParser)
QV_WDB_BLOCKS(cMappedParser)

}  // namespace qv3
