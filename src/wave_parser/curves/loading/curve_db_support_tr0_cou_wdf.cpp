// TR0, COU and WDF value blocks of cCurveDbSupport: values found by stepping through data
// interleaved with other curves (TR0 across the gaps between blocks, COU record by
// record) and the sweep values of a WDF record chain.
#include "wave_parser/curves/loading/curve_db_support.h"
#include "wave_parser/curves/loading/curve_db_support_source.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace qv3
{

using namespace dbSource;

namespace
{

// Positions in the data of a TR0 file, carried across the gaps between its blocks.
class cTr0Blocks
{
public:
    cTr0Blocks(const std::vector<std::uint64_t>& table, std::uint64_t block)
        : mTable(table), mLimit(table[block + 1]), mNext(block + 2)
    {}

    // Moves a position at or past the end of the current block into the following
    // blocks by as much as it passed the end; false when no block is left.
    bool carry(std::uint64_t& position)
    {
        while (position >= mLimit) {
            if (mNext + 1 >= mTable.size())
                return false;
            const std::uint64_t beyond = position - mLimit;
            const std::uint64_t start = mTable[mNext];
            if (beyond > max64 - start)
                return false;
            position = start + beyond;
            mLimit = mTable[mNext + 1];
            mNext += 2;
        }
        return true;
    }

private:
    const std::vector<std::uint64_t>& mTable;
    std::uint64_t mLimit;
    std::uint64_t mNext;
};

// Both TR0 readers: parts values per point (1, or 2 for real and imaginary part).
template <class Parser, typename T>
returnCode loadTr0(cCurveDbSupport& curve, Parser& parser, T* destination, unsigned parts)
{
    if (curve.mDbOffsets.size() != 2 || curve.mDbSizes.size() != 2 ||
        curve.mFileDbSupport == nullptr)
        return returnCode::failed;
    const std::vector<std::uint64_t>& table = curve.mFileDbSupport->mBlockTable;
    const std::uint64_t block = curve.mDbOffsets[1];
    if (block > std::numeric_limits<std::uint32_t>::max() - 2u || table.size() % 2 != 0 ||
        table.size() < block + 2)
        return returnCode::failed;
    if (curve.mDbSize == 0)
        return returnCode::ok;

    cTr0Blocks blocks(table, block);
    const std::uint64_t step = curve.mDbSizes[0];
    std::uint64_t at = curve.mDbOffsets[0];
    std::uint64_t done = 0;
    for (; done < curve.mDbSize; ++done) {
        for (unsigned part = 0; part < parts; ++part) {
            if (part != 0) {
                // The imaginary part follows the real part, perhaps in the next block.
                if (at > max64 - sizeof(T))
                    return returnCode::failed;
                at += sizeof(T);
            }
            if (!blocks.carry(at))
                return returnCode::failed;
            seek(parser, at);
            if (readValues(parser, destination + parts * done + part, 1) != 1) {
                // The file ends before the value: what was read is all there is.
                curve.mDbSize = done;
                return returnCode::ok;
            }
        }
        if (done + 1 < curve.mDbSize) {
            // The step counts from the real part's position.
            const std::uint64_t back = (parts - 1) * sizeof(T);
            if (step >= back) {
                if (step - back > max64 - at)
                    return returnCode::failed;
                at += step - back;
            } else {
                if (back - step > at)
                    return returnCode::failed;
                at -= back - step;
            }
        }
    }
    return returnCode::ok;
}

// Both COU readers.
template <class Parser, typename T>
returnCode loadCou(cCurveDbSupport& curve, Parser& parser, T* destination, bool bigEndian)
{
    if (curve.mDbOffsets.size() != 2 || curve.mDbSizes.size() != 2)
        return returnCode::failed;
    const std::uint64_t first = curve.mDbOffsets[0];
    const std::uint64_t stride = static_cast<std::uint32_t>(curve.mDbSizes[0]);
    const std::uint64_t perRecord = curve.mDbOffsets[1];
    const std::uint64_t records = curve.mDbSizes[1];
    std::uint64_t total = 0;
    for (std::uint64_t r = 0; r < records && total < curve.mDbSize; ++r) {
        const std::uint64_t n = std::min(perRecord, curve.mDbSize - total);
        const std::uint64_t at = addSaturated(first, mulSaturated(r, stride));
        if (n == 0 || at == max64)
            break;
        seek(parser, at);
        T* to = destination + total;
        std::uint64_t arrived = 0;
        if (bigEndian) {
            arrived =
                forEachRun(parser, n, sizeof(T), [&](const unsigned char* bytes, std::uint64_t k) {
                    for (std::uint64_t i = 0; i < k; ++i)
                        to[i] = reversed<T>(bytes + i * sizeof(T));
                    to += k;
                });
        } else {
            arrived = readValues(parser, to, n);
        }
        total += arrived;
        if (arrived < n)
            break;
    }
    if (total < curve.mDbSize)
        curve.mDbSize = total;
    return returnCode::ok;
}

// Tag every WDF record carries, and the record type that holds sweep values.
constexpr std::uint32_t wdf_record_tag = 0x40000000;
constexpr std::uint32_t wdf_sweep_values = 384;

}  // namespace

template <class Parser, typename T>
returnCode cCurveDbSupport::loadDataFromTr0Bin(Parser& parser, T* destination)
{
    return loadTr0(*this, parser, destination, 1);
}

template <class Parser, typename T>
returnCode cCurveDbSupport::loadDataFromTr0BinComplex(Parser& parser, T* destination)
{
    return loadTr0(*this, parser, destination, 2);
}

template <class Parser, typename T>
returnCode cCurveDbSupport::loadDataFromCou47DbLittle(Parser& parser, T* destination)
{
    return loadCou(*this, parser, destination, false);
}

template <class Parser, typename T>
returnCode cCurveDbSupport::loadDataFromCou47DbBig(Parser& parser, T* destination)
{
    return loadCou(*this, parser, destination, true);
}

template <class Parser>
returnCode cCurveDbSupport::loadDataFromWdfSweepFloat(Parser& parser, float* destination)
{
    std::uint64_t total = 0;
    std::uint64_t at = mDbOffsets.empty() ? 0 : mDbOffsets[0];
    while (at != 0 && total < mDbSize) {
        seek(parser, at);
        const std::uint64_t next = readLittleEndian(parser, 8);
        const auto tag = static_cast<std::uint32_t>(readLittleEndian(parser, 4));
        const auto typeAndLength = static_cast<std::uint32_t>(readLittleEndian(parser, 4));
        if (tag != wdf_record_tag)
            return returnCode::failed;
        if ((typeAndLength >> 16) == wdf_sweep_values) {
            // Floats one after the other while they start inside the payload.
            const std::uint64_t length = typeAndLength & 0xFFFF;
            const std::uint64_t n = std::min((length + 3) / 4, mDbSize - total);
            const std::uint64_t arrived = readValues(parser, destination + total, n);
            total += arrived;
            if (arrived < n)
                break;
        }
        // A chain that does not move forward would never end.
        if (next <= at)
            break;
        at = next;
    }
    if (total < mDbSize)
        mDbSize = total;
    return returnCode::ok;
}

// ---- instances ------------------------------------------------------------------------

#define QV_TR0_COU(P, T)                                                                           \
    template returnCode cCurveDbSupport::loadDataFromTr0Bin<P, T>(P&, T*);                         \
    template returnCode cCurveDbSupport::loadDataFromTr0BinComplex<P, T>(P&, T*);                  \
    template returnCode cCurveDbSupport::loadDataFromCou47DbLittle<P, T>(P&, T*);                  \
    template returnCode cCurveDbSupport::loadDataFromCou47DbBig<P, T>(P&, T*);
#define QV_TR0_COU_WDF(P)                                                                          \
    QV_TR0_COU(P, float)                                                                           \
    QV_TR0_COU(P, double)                                                                          \
    template returnCode cCurveDbSupport::loadDataFromWdfSweepFloat<P>(P&, float*);

QV_TR0_COU_WDF(cStreamParser)
QV_TR0_COU_WDF(cMappedParser)

}  // namespace qv3
