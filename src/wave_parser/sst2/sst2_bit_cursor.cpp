// Table-driven code trees and the fast bit cursor of the SST2 decoders.
#include "wave_parser/sst2/sst2_bit_cursor.h"

#include <sys/types.h>

#include <cstdio>

#include "wave_parser/sst2/sst2_file_data.h"

namespace qv3::SST2FileData
{

namespace
{

void flatten(std::vector<cCodeLookup::cNode>& nodes, const cTableLeaf& leaf, std::size_t index,
             unsigned level, unsigned& maxDepth)
{
    maxDepth = std::max(maxDepth, level);
    const std::vector<cTableLeaf>& children = leaf.children();
    if (children.size() != 2)
        return;
    const std::size_t first = nodes.size();
    nodes.push_back({children[0].value(), -1});
    nodes.push_back({children[1].value(), -1});
    nodes[index].child0 = static_cast<std::int32_t>(first);
    flatten(nodes, children[0], first, level + 1, maxDepth);
    flatten(nodes, children[1], first + 1, level + 1, maxDepth);
}

void fillEntries(cCodeLookup& table, std::uint32_t node, unsigned level, std::uint32_t code)
{
    const cCodeLookup::cNode& n = table.mNodes[node];
    if (n.child0 < 0) {
        const unsigned free = table.mBits - level;
        const std::uint32_t from = code << free;
        const cCodeLookup::cEntry entry{n.value, static_cast<std::uint16_t>(level), 1};
        std::fill(table.mEntries.begin() + from, table.mEntries.begin() + from + (1u << free),
                  entry);
        return;
    }
    if (level == table.mBits) {
        table.mEntries[code] = {node, static_cast<std::uint16_t>(level), 0};
        return;
    }
    const auto child = static_cast<std::uint32_t>(n.child0);
    fillEntries(table, child, level + 1, code * 2);
    fillEntries(table, child + 1, level + 1, code * 2 + 1);
}

}  // namespace

cCodeLookup::cCodeLookup(const cTableLeaf& root)
{
    unsigned depth = 0;
    mNodes.push_back({root.value(), -1});
    flatten(mNodes, root, 0, 0, depth);
    mRootValue = root.value();
    if (mNodes[0].child0 < 0)
        return;
    mBits = std::min(depth, max_bits);
    mEntries.resize(std::size_t{1} << mBits);
    fillEntries(*this, 0, 0, 0);
}

// ---- cBitCursor --------------------------------------------------------------------------------

template <class Source>
cBitCursor<Source>::cBitCursor(cBitWiseParser<Source>& parser) : mParser(parser)
{
    std::uint64_t start = 0;
    if constexpr (mapped) {
        start = std::min<std::uint64_t>(parser.readPosition, far_position);
        mRealEnd = std::min<std::uint64_t>(parser.size, far_position);
        mRealEndBits = mRealEnd * 8;
    } else {
        const off_t at = parser.stream != nullptr ? ::ftello(parser.stream) : -1;
        if (at < 0) {
            mRealEnd = 0;
            mRealEndBits = 0;
        } else {
            start = std::min<std::uint64_t>(static_cast<std::uint64_t>(at), far_position);
            mStreamPosition = start;
            mStreamPositionKnown = true;
        }
        mEndOfFileAtTakeover = parser.stream != nullptr && std::feof(parser.stream) != 0;
    }
    updateStop();
    mRunStart = start;
    mRunByte = parser.byteBuffer();
    mHot.nextPos = start;
    // The unread bits of the parser's byte buffer come first. (A partly read byte before
    // position 0 cannot come from reading the file; it is left out.)
    const unsigned offset = parser.byteBufferOffset();
    if (offset < 8 && start > 0) {
        mHot.window = (static_cast<std::uint64_t>(mRunByte) << 56) << offset;
        mHot.avail = 8 - offset;
    }
    mTakeoverBits = bitPosition();
    mRunStartBits = mTakeoverBits;
    if constexpr (mapped) {
        if (start < mRealEnd) {
            mHot.next = reinterpret_cast<const unsigned char*>(parser.data) + start;
            mHot.end = reinterpret_cast<const unsigned char*>(parser.data) + mRealEnd;
        } else {
            goVirtual();
        }
    } else {
        mChunkStart = start;
        if (start >= mRealEnd)
            goVirtual();
    }
}

template <class Source>
void cBitCursor<Source>::seek(std::uint64_t position)
{
    position = std::min(position, far_position);
    mSeeked = true;
    mRunStart = position;
    mRunStartBits = position * 8;
    mRunByte = 0;
    mHot.window = 0;
    mHot.avail = 0;
    mHot.nextPos = position;
    mVirtual = false;
    mHot.next = nullptr;
    mHot.end = nullptr;
    if (position >= mRealEnd) {
        goVirtual();
        return;
    }
    if constexpr (mapped) {
        mHot.next = reinterpret_cast<const unsigned char*>(mParser.data) + position;
        mHot.end = reinterpret_cast<const unsigned char*>(mParser.data) + mRealEnd;
    } else if (position >= mChunkStart && position - mChunkStart < mChunkLength) {
        // Blocks of one request often follow each other: keep what was read ahead.
        mHot.next = mChunk.get() + history + (position - mChunkStart);
        mHot.end = mChunk.get() + history + mChunkLength;
    } else {
        mChunkStart = position;
        mChunkLength = 0;
        mHistoryLength = 0;
    }
}

template <class Source>
std::uint64_t cBitCursor<Source>::position() const
{
    const std::uint64_t at = bitPosition();
    return at == mRunStartBits ? mRunStart : (at + 7) / 8;
}

template <class Source>
std::uint64_t cBitCursor<Source>::bits(unsigned n)
{
    cFastBits<Source> in(*this);
    return in.bits(n);
}

template <class Source>
std::uint32_t cBitCursor<Source>::decode(const cCodeLookup& table)
{
    cFastBits<Source> in(*this);
    return in.decode(table);
}

template <class Source>
std::uint64_t cBitCursor<Source>::decodeBytes(const cCodeLookup& table, unsigned n)
{
    cFastBits<Source> in(*this);
    return in.decodeBytes(table, n);
}

template <class Source>
void cBitCursor<Source>::refillSlow()
{
    while (mHot.avail <= 56) {
        unsigned char b = mFill;
        if (mHot.next != mHot.end) {
            b = *mHot.next++;
        } else if (!mVirtual) {
            bool more = false;
            if constexpr (!mapped)
                more = loadChunk();
            if (more)
                continue;
            goVirtual();
            b = mFill;
        }
        mHot.window |= static_cast<std::uint64_t>(b) << (56 - mHot.avail);
        mHot.avail += 8;
        ++mHot.nextPos;
    }
}

template <class Source>
bool cBitCursor<Source>::loadChunk()
{
    if constexpr (!mapped) {
        auto noteLastByte = [this]() {
            if (mRealEnd == 0 || mChunk == nullptr)
                return;
            const std::uint64_t index = mRealEnd - 1;
            if (index + mHistoryLength >= mChunkStart && index < mChunkStart + mChunkLength) {
                mLastRealByte = mChunk[history + index - mChunkStart];
                mLastRealByteKnown = true;
            }
        };
        if (mHot.nextPos >= mRealEnd) {
            noteLastByte();
            return false;
        }
        if (mChunk == nullptr)
            mChunk = std::make_unique<unsigned char[]>(history + (std::uint64_t{1} << 16));
        // The bytes just before the new chunk stay readable for handing the state back.
        if (mChunkLength > 0 && mChunkStart + mChunkLength == mHot.nextPos) {
            const std::uint64_t have = mHistoryLength + mChunkLength;
            const std::uint64_t keep = std::min<std::uint64_t>(history, have);
            std::memmove(mChunk.get() + history - keep,
                         mChunk.get() + history + mChunkLength - keep, keep);
            mHistoryLength = keep;
        } else {
            mHistoryLength = 0;
        }
        // Small reads first: many runs read a few bytes only.
        mChunkCapacity =
            mChunkCapacity == 0 ? 256 : std::min<std::uint64_t>(2 * mChunkCapacity, 1u << 16);
        mChunkStart = mHot.nextPos;
        mChunkLength = 0;
        mStreamMoved = true;
        if (!mStreamPositionKnown || mStreamPosition != mHot.nextPos) {
            if (mParser.stream == nullptr ||
                ::fseeko(mParser.stream, static_cast<off_t>(mHot.nextPos), SEEK_SET) != 0) {
                mStreamPositionKnown = false;
                mRealEnd = mHot.nextPos;
                mRealEndBits = mRealEnd * 8;
                updateStop();
                noteLastByte();
                return false;
            }
            mStreamPosition = mHot.nextPos;
            mStreamPositionKnown = true;
        }
        const std::uint64_t got =
            std::fread(mChunk.get() + history, 1, mChunkCapacity, mParser.stream);
        mStreamPosition += got;
        mChunkLength = got;
        if (got < mChunkCapacity) {
            mRealEnd = mHot.nextPos + got;
            mRealEndBits = mRealEnd * 8;
            updateStop();
            noteLastByte();
        }
        if (got == 0)
            return false;
        mHot.next = mChunk.get() + history;
        mHot.end = mHot.next + got;
        return true;
    } else {
        return false;
    }
}

template <class Source>
void cBitCursor<Source>::goVirtual()
{
    mVirtual = true;
    mHot.next = nullptr;
    mHot.end = nullptr;
    if constexpr (mapped) {
        mFill = 0;
    } else {
        // A failed fetch leaves the parser's byte buffer as it was: the last byte it fetched.
        mFill = mRealEnd > mRunStart && mLastRealByteKnown ? mLastRealByte : mRunByte;
    }
}

template <class Source>
unsigned char cBitCursor<Source>::byteAt(std::uint64_t index) const
{
    if (!mSeeked && index + 1 == mRunStart)
        return mRunByte;
    if (index >= mRealEnd)
        return mFill;
    if constexpr (mapped) {
        return static_cast<unsigned char>(mParser.data[index]);
    } else {
        if (mChunk != nullptr && index + mHistoryLength >= mChunkStart &&
            index < mChunkStart + mChunkLength)
            return mChunk[history + index - mChunkStart];
        return mRunByte;
    }
}

template <class Source>
void cBitCursor<Source>::commit()
{
    const std::uint64_t at = bitPosition();
    if (!mSeeked && at == mTakeoverBits) {
        // Nothing read: the parser stays as it was, a stream read ahead goes back.
        if constexpr (!mapped) {
            if (mStreamMoved && mParser.stream != nullptr) {
                ::fseeko(mParser.stream, static_cast<off_t>(mRunStart), SEEK_SET);
                if (mEndOfFileAtTakeover)
                    static_cast<void>(std::fgetc(mParser.stream));
            }
        }
        return;
    }
    std::uint64_t position = mRunStart;
    unsigned char byte = 0;
    unsigned offset = 100;
    if (at != mRunStartBits) {
        position = (at + 7) / 8;
        offset = static_cast<unsigned>(at - 8 * (position - 1));
        byte = byteAt(position - 1);
    }
    if constexpr (mapped) {
        mParser.readPosition = position;
    } else if (mParser.stream != nullptr) {
        // The parser's fetches fail from the end of the file on; a failed one leaves the
        // stream where the last one succeeded (or where it was put) with the flag set, and
        // only a positioning clears the flag.
        const bool failedFetch = position > mRealEnd && at != mRunStartBits;
        const std::uint64_t target = failedFetch ? std::max(mRealEnd, mRunStart) : position;
        ::fseeko(mParser.stream, static_cast<off_t>(target), SEEK_SET);
        if (failedFetch || (!mSeeked && mEndOfFileAtTakeover))
            static_cast<void>(std::fgetc(mParser.stream));
    }
    if (offset == 100)
        mParser.clearBitBuffer();
    else
        mParser.setBitBuffer(byte, offset);
}

template class cBitCursor<cQvMemoryFile>;
template class cBitCursor<cQvBinFile>;

}  // namespace qv3::SST2FileData
