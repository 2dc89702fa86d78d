// The fast bit access of the SST2 decoders: cCodeLookup, a table-driven form of a prefix-code
// tree, and cBitCursor, which takes over a cBitWiseParser for one decoding run and hands its
// state back as if the parser had read the same bits; internal to the decoders (waveform data).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>


#include "parsers/base/bit_wise_parser.h"

namespace qv3::SST2FileData
{

class cTableLeaf;

// A code tree as a table over its first bits: one look-up decodes every code of up to
// `bits` bits; longer codes continue bit by bit in the flattened tree. Consumes exactly
// the bits of the walk from the root.
class cCodeLookup
{
public:
    explicit cCodeLookup(const cTableLeaf& root);

    // No character-typed fields: loads of them could alias anything, and the decoding loops
    // would have to keep their bit window in memory.
    struct cEntry
    {
        std::uint32_t payload;  // the symbol of a leaf, else the node to continue from
        std::uint16_t length;   // bits the entry consumes
        std::uint16_t leaf;
    };
    struct cNode
    {
        std::uint32_t value;
        std::int32_t child0;  // child 1 follows it; negative for a leaf
    };

    static constexpr unsigned max_bits = 10;
    unsigned mBits = 0;  // 0: the root is a lone leaf, whose value takes no bits
    std::uint32_t mRootValue = 0;
    std::vector<cEntry> mEntries;
    std::vector<cNode> mNodes;
};

template <class Source>
class cFastBits;

// Reads bits most significant first through a 64-bit window. The bytes it sees are those the
// parser would fetch: the file's bytes, then past their end zeros (memory file) or, for a
// stream, the byte buffer as the failed fetch left it. A stream is read ahead in chunks and
// put back to the position the parser would have when the cursor is destroyed.
//
// Positions are byte positions in the file; the read position is that of the parser, one past
// the last byte fetched. checkBeyond() tells whether bits were taken past the end of the data
// or past the limit set for the current block. Decoding loops read through a cFastBits, which
// holds the window in its own (local) copy.
template <class Source>
class cBitCursor
{
public:
    static constexpr bool mapped = std::is_same_v<Source, cQvMemoryFile>;
    // Positions beyond any file are all the same place.
    static constexpr std::uint64_t far_position = std::uint64_t{1} << 60;

    explicit cBitCursor(cBitWiseParser<Source>& parser);
    ~cBitCursor() { commit(); }
    cBitCursor(const cBitCursor&) = delete;
    cBitCursor& operator=(const cBitCursor&) = delete;

    // As the parser's setStreamPosition: to byte position with an empty bit state.
    void seek(std::uint64_t position);
    // Bits taken past this byte position count as beyond; none: only the end of the data.
    void setLimit(std::uint64_t endPosition)
    {
        mLimitBits = std::min(endPosition, far_position) * 8;
        updateStop();
    }

    std::uint64_t bitPosition() const { return mHot.nextPos * 8 - mHot.avail; }
    std::uint64_t position() const;
    bool checkBeyond() const { return bitPosition() > mHot.stopBits; }

    // Single reads (a decoding loop takes a cFastBits instead): n bits (0 to 64) as a number,
    // one code of the table, n codes (up to 8) as bytes, the first most significant.
    std::uint64_t bits(unsigned n);
    std::uint32_t decode(const cCodeLookup& table);
    std::uint64_t decodeBytes(const cCodeLookup& table, unsigned n);

private:
    friend class cFastBits<Source>;

    // What the decoding loops use.
    struct cHot
    {
        // Unread bits at the top; below them zeros or the file's next bits.
        std::uint64_t window = 0;
        unsigned avail = 0;
        const unsigned char* next = nullptr;  // real bytes not yet in the window
        const unsigned char* end = nullptr;
        std::uint64_t nextPos = 0;  // file position of *next
        std::uint64_t stopBits = std::numeric_limits<std::uint64_t>::max();
    };

    // At least 57 bits in the window afterwards.
    void refillSlow();
    // Stream: the next chunk of the file behind the current one; false at the end.
    bool loadChunk();
    void goVirtual();
    unsigned char byteAt(std::uint64_t index) const;
    void updateStop() { mHot.stopBits = std::min(mLimitBits, mRealEndBits); }
    void commit();

    cBitWiseParser<Source>& mParser;
    cHot mHot;
    bool mVirtual = false;  // past the end of the data: every byte is mFill
    unsigned char mFill = 0;

    std::uint64_t mRealEnd = far_position;  // stream: known once a read came back short
    std::uint64_t mRealEndBits = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t mLimitBits = std::numeric_limits<std::uint64_t>::max();

    // The run since taking over or the last seek: its start, the parser's byte buffer then,
    // and the parser's state at the takeover (left untouched when nothing was read).
    std::uint64_t mRunStart = 0;
    std::uint64_t mRunStartBits = 0;
    unsigned char mRunByte = 0;
    bool mSeeked = false;
    std::uint64_t mTakeoverBits = 0;
    bool mEndOfFileAtTakeover = false;  // stream

    // Stream only: a chunk of the file with up to 16 bytes before it kept in front.
    static constexpr unsigned history = 16;
    std::unique_ptr<unsigned char[]> mChunk;
    std::uint64_t mChunkStart = 0;
    std::uint64_t mChunkLength = 0;
    std::uint64_t mHistoryLength = 0;
    std::uint64_t mChunkCapacity = 0;
    std::uint64_t mStreamPosition = 0;  // where the stream stands
    bool mStreamPositionKnown = false;
    bool mStreamMoved = false;        // read or positioned by the cursor
    unsigned char mLastRealByte = 0;  // the file's last byte, once its end is known
    bool mLastRealByteKnown = false;
};

// The window of a cursor copied for one decoding loop and handed back on destruction. Being a
// local object whose address stays put, its fields live in registers: the loop's stores into
// the caller's buffers cannot alias them. Slow paths go through the cursor.
template <class Source>
class cFastBits
{
public:
    explicit cFastBits(cBitCursor<Source>& cursor) : mCursor(cursor), mHot(cursor.mHot) {}
    ~cFastBits() { mCursor.mHot = mHot; }
    cFastBits(const cFastBits&) = delete;
    cFastBits& operator=(const cFastBits&) = delete;

    std::uint64_t bitPosition() const { return mHot.nextPos * 8 - mHot.avail; }
    bool checkBeyond() const { return bitPosition() > mHot.stopBits; }

    // n bits (0 to 64) as a number.
    __attribute__((always_inline)) std::uint64_t bits(unsigned n)
    {
        if (n > 56) {
            const std::uint64_t high = fewBits(n - 32);
            return (high << 32) | fewBits(32);
        }
        return fewBits(n);
    }
    __attribute__((always_inline)) unsigned bit()
    {
        if (mHot.avail == 0)
            refill();
        const unsigned b = static_cast<unsigned>(mHot.window >> 63);
        consume(1);
        return b;
    }
    // One code of the table.
    __attribute__((always_inline)) std::uint32_t decode(const cCodeLookup& table)
    {
        if (table.mBits == 0)
            return table.mRootValue;
        refill();
        const cCodeLookup::cEntry e = table.mEntries[mHot.window >> (64 - table.mBits)];
        if (e.leaf != 0) {
            consume(e.length);
            return e.payload;
        }
        consume(table.mBits);
        // A longer code goes on bit by bit.
        std::uint32_t node = e.payload;
        for (;;) {
            const cCodeLookup::cNode& n = table.mNodes[node];
            if (n.child0 < 0)
                return n.value;
            if (mHot.avail == 0)
                refill();
            node = static_cast<std::uint32_t>(n.child0) +
                   static_cast<std::uint32_t>(mHot.window >> 63);
            consume(1);
        }
    }
    // n codes of the table (up to 8), the low byte of each, the first most significant. A
    // full window holds five codes of the look-up's length, so it is topped up once, before
    // the sixth code; the bits below the count are the file's next bits already, so loading
    // them again changes nothing. The usual group sizes are unrolled.
    __attribute__((always_inline)) std::uint64_t decodeBytes(const cCodeLookup& table, unsigned n)
    {
        switch (n) {
        case 8:
            return decodeGroup<8>(table, 8);
        case 4:
            return decodeGroup<4>(table, 4);
        default:
            return decodeGroup<0>(table, n);
        }
    }

private:
    // decodeBytes with a fixed count N, or any count n when N is 0.
    template <unsigned N>
    __attribute__((always_inline)) std::uint64_t decodeGroup(const cCodeLookup& table, unsigned n)
    {
        static_assert(cCodeLookup::max_bits * 5 <= 56, "five codes in a full window");
        const unsigned count = N != 0 ? N : n;
        if (table.mBits == 0) {
            std::uint64_t v = 0;
            for (unsigned i = 0; i < count; ++i)
                v = (v << 8) | (table.mRootValue & 0xFF);
            return v;
        }
        refill();
        const cCodeLookup::cEntry* const entries = table.mEntries.data();
        const unsigned shift = 64 - table.mBits;
        std::uint64_t v = 0;
#pragma GCC unroll 8
        for (unsigned i = 0; i < count; ++i) {
            if (i == 5) {
                if (mHot.end - mHot.next < 8)
                    return finishBytes(table, count, i, v);
                std::uint64_t w;
                std::memcpy(&w, mHot.next, 8);
                mHot.window |= __builtin_bswap64(w) >> mHot.avail;
                const unsigned take = (63 - mHot.avail) >> 3;
                mHot.next += take;
                mHot.nextPos += take;
                mHot.avail |= 56;
            }
            const cCodeLookup::cEntry e = entries[mHot.window >> shift];
            if (e.leaf == 0)
                return finishBytes(table, count, i, v);
            consume(e.length);
            v = (v << 8) | (e.payload & 0xFF);
        }
        return v;
    }
    // decodeBytes from code i on, one code at a time (a long code, or too few bytes left).
    std::uint64_t finishBytes(const cCodeLookup& table, unsigned n, unsigned i, std::uint64_t v)
    {
        for (; i < n; ++i)
            v = (v << 8) | (decode(table) & 0xFF);
        return v;
    }
    // n bits, 0 to 56.
    __attribute__((always_inline)) std::uint64_t fewBits(unsigned n)
    {
        refill();
        const std::uint64_t v = n != 0 ? mHot.window >> (64 - n) : 0;
        consume(n);
        return v;
    }
    __attribute__((always_inline)) void consume(unsigned n)
    {
        mHot.window <<= n;
        mHot.avail -= n;
    }
    // At least 57 bits in the window afterwards.
    __attribute__((always_inline)) void refill()
    {
        if (mHot.avail > 56)
            return;
        if (mHot.end - mHot.next >= 8) {
            std::uint64_t w;
            std::memcpy(&w, mHot.next, 8);
            mHot.window |= __builtin_bswap64(w) >> mHot.avail;
            const unsigned take = (64 - mHot.avail) >> 3;
            mHot.next += take;
            mHot.nextPos += take;
            mHot.avail += 8 * take;
        } else {
            mCursor.mHot = mHot;
            mCursor.refillSlow();
            mHot = mCursor.mHot;
        }
    }

    cBitCursor<Source>& mCursor;
    typename cBitCursor<Source>::cHot mHot;
};

extern template class cBitCursor<cQvMemoryFile>;
extern template class cBitCursor<cQvBinFile>;

}  // namespace qv3::SST2FileData
