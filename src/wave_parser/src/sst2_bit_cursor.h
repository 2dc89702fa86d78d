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

    struct cEntry
    {
        std::uint32_t payload;  // the symbol of a leaf, else the node to continue from
        std::uint8_t length;    // bits the entry consumes
        std::uint8_t leaf;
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

// Reads bits most significant first through a 64-bit window. The bytes it sees are those the
// parser would fetch: the file's bytes, then past their end zeros (memory file) or, for a
// stream, the byte buffer as the failed fetch left it. A stream is read ahead in chunks and
// put back to the position the parser would have when the cursor is destroyed.
//
// Positions are byte positions in the file; the read position is that of the parser, one past
// the last byte fetched. checkBeyond() tells whether bits were taken past the end of the data
// or past the limit set for the current block.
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
    void clearLimit()
    {
        mLimitBits = std::numeric_limits<std::uint64_t>::max();
        updateStop();
    }

    std::uint64_t bitPosition() const { return mNextPos * 8 - mAvail; }
    std::uint64_t position() const;
    bool checkBeyond() const { return bitPosition() > mStopBits; }
    bool checkPastEnd() const { return bitPosition() > mRealEndBits; }

    // n bits (0 to 64) as a number.
    std::uint64_t bits(unsigned n)
    {
        if (n > 56) {
            const std::uint64_t high = bits(n - 32);
            return (high << 32) | bits(32);
        }
        refill();
        const std::uint64_t v = n != 0 ? mWindow >> (64 - n) : 0;
        consume(n);
        return v;
    }
    unsigned bit()
    {
        if (mAvail == 0)
            refill();
        const unsigned b = static_cast<unsigned>(mWindow >> 63);
        consume(1);
        return b;
    }
    // One code of the table.
    std::uint32_t decode(const cCodeLookup& table)
    {
        if (table.mBits == 0)
            return table.mRootValue;
        refill();
        const cCodeLookup::cEntry e = table.mEntries[mWindow >> (64 - table.mBits)];
        if (e.leaf != 0) {
            consume(e.length);
            return e.payload;
        }
        consume(table.mBits);
        return walk(table, e.payload);
    }

private:
    void consume(unsigned n)
    {
        mWindow <<= n;
        mAvail -= n;
    }
    // At least 57 bits in the window afterwards.
    void refill()
    {
        if (mAvail > 56)
            return;
        if (mEnd - mNext >= 8) {
            std::uint64_t w;
            std::memcpy(&w, mNext, 8);
            w = __builtin_bswap64(w);
            const unsigned take = (64 - mAvail) >> 3;
            if (take < 8)
                w &= ~(std::numeric_limits<std::uint64_t>::max() >> (8 * take));
            mWindow |= w >> mAvail;
            mNext += take;
            mNextPos += take;
            mAvail += 8 * take;
        } else {
            refillSlow();
        }
    }
    std::uint32_t walk(const cCodeLookup& table, std::uint32_t node);
    void refillSlow();
    // Stream: the next chunk of the file behind the current one; false at the end.
    bool loadChunk();
    void goVirtual();
    unsigned char byteAt(std::uint64_t index) const;
    void updateStop() { mStopBits = std::min(mLimitBits, mRealEndBits); }
    void commit();

    cBitWiseParser<Source>& mParser;
    std::uint64_t mWindow = 0;  // unread bits at the top, zeros below them
    unsigned mAvail = 0;
    const unsigned char* mNext = nullptr;  // real bytes not yet in the window
    const unsigned char* mEnd = nullptr;
    std::uint64_t mNextPos = 0;  // file position of *mNext
    bool mVirtual = false;       // past the end of the data: every byte is mFill
    unsigned char mFill = 0;

    std::uint64_t mRealEnd = far_position;  // stream: known once a read came back short
    std::uint64_t mRealEndBits = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t mLimitBits = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t mStopBits = std::numeric_limits<std::uint64_t>::max();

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
    unsigned char mLastRealByte = 0;  // the file's last byte, once its end is known
    bool mLastRealByteKnown = false;
};

extern template class cBitCursor<cQvMemoryFile>;
extern template class cBitCursor<cQvBinFile>;

}  // namespace qv3::SST2FileData
