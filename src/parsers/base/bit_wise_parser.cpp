// Bit-level reading over a binary file stream or a memory file.
#include "parsers/base/bit_wise_parser.h"

#include <cassert>
#include <cstdint>
#include <type_traits>

namespace qv3
{

namespace
{

// One byte from the source; false when the stream has none left. Bytes beyond a memory
// file's contents read as zero without touching memory outside it.
bool nextByte(cQvMemoryFile& file, unsigned char& byte)
{
    byte = file.readPosition < file.size ? static_cast<unsigned char>(file.data[file.readPosition])
                                         : 0;
    ++file.readPosition;
    return true;
}

bool nextByte(cQvBinFile& file, unsigned char& byte)
{
    int c = file.stream ? std::fgetc(file.stream) : EOF;
    if (c == EOF)
        return false;
    byte = static_cast<unsigned char>(c);
    return true;
}

void moveTo(cQvMemoryFile& file, unsigned long long pos)
{
    file.readPosition = pos;
}

void moveTo(cQvBinFile& file, unsigned long long pos)
{
    if (file.stream)
        ::fseeko(file.stream, static_cast<off_t>(pos), SEEK_SET);
}

std::string readBytes(cQvMemoryFile& file, unsigned n)
{
    std::string bytes;
    if (file.readPosition < file.size) {
        unsigned long long available = file.size - file.readPosition;
        unsigned long long count = n < available ? n : available;
        bytes.assign(file.data + file.readPosition, count);
        file.readPosition += count;
    }
    return bytes;
}

std::string readBytes(cQvBinFile& file, unsigned n)
{
    std::string bytes(n, '\0');
    std::size_t count = file.stream ? std::fread(bytes.data(), 1, n, file.stream) : 0;
    bytes.resize(count);
    return bytes;
}

}  // namespace

template <class T>
void cBitWiseParser<T>::fetchByte()
{
    unsigned char byte;
    if (nextByte(*this, byte))
        m_byteBuffer = byte;
}

template <class T>
void cBitWiseParser<T>::readBitwise(unsigned n, unsigned char& out)
{
    assert(n <= 8 && "at most 8 bits per read");
    if (m_bitOffset > 7) {
        fetchByte();
        m_bitOffset = 0;
    }
    unsigned remaining = 8 - m_bitOffset;
    unsigned byte = m_byteBuffer;
    if (n < remaining) {
        out = static_cast<unsigned char>(((byte << m_bitOffset) & 0xFF) >> (8 - n));
        m_bitOffset += n;
    } else if (n == remaining) {
        out = static_cast<unsigned char>(byte & ((1u << remaining) - 1));
        m_bitOffset = 8;
    } else {
        unsigned fromNext = n - remaining;
        unsigned high = (byte & ((1u << remaining) - 1)) << fromNext;
        fetchByte();
        out = static_cast<unsigned char>(high |
                                         (static_cast<unsigned>(m_byteBuffer) >> (8 - fromNext)));
        m_bitOffset = fromNext;
    }
}

template <class T>
template <typename ValueType, typename WordType>
void cBitWiseParser<T>::getBits(unsigned n, ValueType& value, WordType& word,
                                unsigned int& bitsLeft)
{
    static_assert(std::is_same_v<T, cQvMemoryFile>, "32-bit words are read from memory files only");
    assert(n >= 1 && n <= 32 && "1 to 32 bits per read");
    auto nextWord = [this]() {
        std::uint32_t w = 0;
        for (unsigned i = 0; i < 4; ++i) {
            unsigned char byte;
            nextByte(*this, byte);
            w |= static_cast<std::uint32_t>(byte) << (8 * i);
        }
        return static_cast<WordType>(w);
    };
    if (bitsLeft == 0) {
        word = nextWord();
        value = static_cast<ValueType>(word);
        bitsLeft = 32 - n;
    } else if (bitsLeft >= n) {
        value = static_cast<ValueType>(word >> (32 - bitsLeft));
        bitsLeft -= n;
    } else {
        unsigned old = bitsLeft;
        value = static_cast<ValueType>(word >> (32 - old));
        word = nextWord();
        value |= static_cast<ValueType>(word << old);
        bitsLeft = 32 - (n - old);
    }
}

template <class T>
void cBitWiseParser<T>::setStreamPosition(unsigned long long pos)
{
    moveTo(*this, pos);
    clearBitBuffer();
}

template <class T>
void cBitWiseParser<T>::setStreamPosition(unsigned long long pos, unsigned char byte,
                                          unsigned int offset)
{
    moveTo(*this, pos);
    setBitBuffer(byte, offset);
}

template <class T>
void cBitWiseParser<T>::clearBitBuffer()
{
    m_byteBuffer = 0;
    m_bitOffset = 100;
}

template <class T>
void cBitWiseParser<T>::setBitBuffer(unsigned char byte, unsigned int offset)
{
    m_byteBuffer = byte;
    m_bitOffset = offset;
}

template <class T>
std::string cBitWiseParser<T>::pchar(char c) const
{
    static const char digits[] = "0123456789abcdef";
    unsigned char b = static_cast<unsigned char>(c);
    return std::string{digits[b >> 4], digits[b & 15]};
}

template <class T>
std::string cBitWiseParser<T>::pbit(char c) const
{
    std::string bits(8, '0');
    for (unsigned i = 0; i < 8; ++i) {
        if (static_cast<unsigned char>(c) & (0x80u >> i))
            bits[i] = '1';
    }
    return bits;
}

template <class T>
std::string cBitWiseParser<T>::getNBytesHexBin(unsigned n)
{
    // Only the bytes the source delivered are shown.
    std::string bytes = readBytes(*this, n);
    std::string hexLine;
    std::string binaryLine;
    for (char c : bytes) {
        hexLine += " " + pchar(c) + "      ";
        binaryLine += "  " + pbit(c);
    }
    return hexLine + "\n" + binaryLine + "\n";
}

template class cBitWiseParser<cQvBinFile>;
template class cBitWiseParser<cQvMemoryFile>;
template void cBitWiseParser<cQvMemoryFile>::getBits<unsigned int, unsigned int>(unsigned,
                                                                                 unsigned int&,
                                                                                 unsigned int&,
                                                                                 unsigned int&);

}  // namespace qv3
