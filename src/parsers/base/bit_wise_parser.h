// cBitWiseParser: reads packed binary data a few bits at a time from a binary file stream
// (cQvBinFile) or a memory file (cQvMemoryFile); part of the parsers.
#pragma once

#include "base/buffers/qv_memory_file.h"
#include "parsers/base/qv_bin_file.h"

#include <string>

namespace qv3
{

// Bits are handed out most significant first within each byte. The source's fields stay
// usable directly for whole-byte reads, which neither use nor change the bit state. Over
// a memory file, bytes beyond the contents read as zero; over a stream, a fetch at the
// end of the file leaves the byte buffer as it was (the stream's end-of-file flag is set).
template <class T>
class cBitWiseParser : public T
{
public:
    cBitWiseParser() = default;

    // The next n bits (0 to 8), right-aligned in `out`.
    void readBitwise(unsigned n, unsigned char& out);
    // Memory file only: n bits (1 to 32) from little-endian 32-bit words, taken from the
    // low end of each word; the caller keeps `word` and `bitsLeft` (0 at the start) and
    // masks the low n bits of `value`.
    template <typename ValueType, typename WordType>
    void getBits(unsigned n, ValueType& value, WordType& word, unsigned int& bitsLeft);

    // Moves the source to byte `pos` and empties the bit state.
    void setStreamPosition(unsigned long long pos);
    // Moves the source to byte `pos` and resumes a byte saved with byteBuffer() and
    // byteBufferOffset().
    void setStreamPosition(unsigned long long pos, unsigned char byte, unsigned int offset);
    void clearBitBuffer();
    void setBitBuffer(unsigned char byte, unsigned int offset);
    const unsigned char& byteBuffer() const { return m_byteBuffer; }
    // Bits of the byte buffer handed out; 8 or more: spent; 100: empty.
    const unsigned int& byteBufferOffset() const { return m_bitOffset; }

    // Diagnosis: a byte as two hexadecimal digits and as eight binary digits, and the
    // next n bytes of the source in both forms (the source advances, the bit state not).
    std::string pchar(char c) const;
    std::string pbit(char c) const;
    std::string getNBytesHexBin(unsigned n);

private:
    void fetchByte();

    unsigned char m_byteBuffer = 0;
    unsigned int m_bitOffset = 100;
};

extern template class cBitWiseParser<cQvBinFile>;
extern template class cBitWiseParser<cQvMemoryFile>;
extern template void
cBitWiseParser<cQvMemoryFile>::getBits<unsigned int, unsigned int>(unsigned, unsigned int&,
                                                                   unsigned int&, unsigned int&);

}  // namespace qv3
