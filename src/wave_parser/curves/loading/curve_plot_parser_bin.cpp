// Binary stream helpers of the curve file readers and writers.
#include "wave_parser/curves/loading/curve_plot_parser_bin.h"

#include <zlib.h>

#include <bit>
#include <cassert>
#include <cstring>
#include <iostream>
#include <sstream>
#include <vector>

#include "base/buffers/qv_byte_swap.h"

namespace qv3
{

namespace
{

bool isTextByte(unsigned char c)
{
    return (c >= 32 && c <= 126) || c == '\t' || c == '\n' || c == '\r';
}

std::string hexPosition(std::uint64_t position)
{
    if (position == 0)
        return "0";
    std::ostringstream text;
    text << "0x" << std::hex << position;
    return text.str();
}

std::ostream& putBytes(std::ostream& out, const void* bytes, std::size_t n)
{
    return out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(n));
}

template <typename T>
std::ostream& putNative(std::ostream& out, T value)
{
    return putBytes(out, &value, sizeof(T));
}

template <typename T>
std::ostream& putReversed(std::ostream& out, T value)
{
    T swapped = qv_byte_swap(value);
    return putBytes(out, &swapped, sizeof(T));
}

// Leaves the standard output in decimal without base prefix, whatever a dump set.
void restoreStandardOutput()
{
    std::cout << std::dec << std::noshowbase;
}

}  // namespace

// ---- hooks ----------------------------------------------------------------------------

bool cCurvePlotParserBin::parseStringPsf(std::istream&, std::string&)
{
    return false;
}

bool cCurvePlotParserBin::parseStringVectorPsf(std::istream&, std::vector<std::string>&)
{
    return false;
}

// ---- position and raw input -----------------------------------------------------------

std::uint64_t cCurvePlotParserBin::getStreamPosition(std::istream&) const
{
    return streamPosition;
}

std::uint64_t cCurvePlotParserBin::getStreamPosition(std::ostream& out) const
{
    std::streamoff position = out.tellp();
    return position < 0 ? 0 : static_cast<std::uint64_t>(position);
}

void cCurvePlotParserBin::setStreamPosition(std::istream& in, std::uint64_t position)
{
    in.seekg(static_cast<std::streamoff>(position), std::ios::beg);
    streamPosition = position;
}

void cCurvePlotParserBin::setStreamPosition(std::ostream& out, std::uint64_t position)
{
    out.seekp(static_cast<std::streamoff>(position), std::ios::beg);
    streamPosition = position;
}

void cCurvePlotParserBin::readInput(std::istream& in, char* buffer, unsigned n)
{
    in.read(buffer, n);
    streamPosition += n;
}

void cCurvePlotParserBin::skipInvalid(std::istream& in, unsigned n)
{
    setStreamPosition(in, streamPosition + n);
}

void cCurvePlotParserBin::getCharacters(std::istream& in, char* buffer, int n, int trace)
{
    if (n <= 0)
        return;
    const std::uint64_t before = streamPosition;
    readInput(in, buffer, static_cast<unsigned>(n));
    if (trace > 9) {
        std::cout << hexPosition(before) << " == ";
        for (int i = 0; i < n; ++i)
            std::cout << buffer[i] << ' ';
        std::cout << std::endl;
    }
}

std::string cCurvePlotParserBin::getStringStreamPosition(std::istream&) const
{
    return hexPosition(streamPosition);
}

std::string cCurvePlotParserBin::getStringStreamPosition(std::ostream& out) const
{
    return hexPosition(getStreamPosition(out));
}

void cCurvePlotParserBin::pStreamPosition(std::istream& in) const
{
    std::cout << getStringStreamPosition(in) << std::endl;
}

void cCurvePlotParserBin::pStreamPosition(std::ostream& out) const
{
    std::cout << getStringStreamPosition(out) << std::endl;
}

// ---- writes ---------------------------------------------------------------------------

std::ostream& cCurvePlotParserBin::putUnsigned(std::ostream& out, std::uint32_t value) const
{
    return putNative(out, value);
}

std::ostream& cCurvePlotParserBin::putUnsignedReverse(std::ostream& out, std::uint32_t value) const
{
    return putReversed(out, value);
}

std::ostream& cCurvePlotParserBin::putUnsignedLongLong(std::ostream& out, std::uint64_t value) const
{
    return putNative(out, value);
}

std::ostream& cCurvePlotParserBin::putPairOfUnsigned(std::ostream& out, std::uint32_t first,
                                                     std::uint32_t second) const
{
    putNative(out, first);
    return putNative(out, second);
}

std::ostream& cCurvePlotParserBin::putDouble(std::ostream& out, double value) const
{
    return putNative(out, value);
}

std::ostream& cCurvePlotParserBin::putDoubleReverse(std::ostream& out, double value) const
{
    return putReversed(out, value);
}

std::ostream& cCurvePlotParserBin::putFloat(std::ostream& out, double value) const
{
    return putNative(out, static_cast<float>(value));
}

std::ostream& cCurvePlotParserBin::putFloatReverse(std::ostream& out, double value) const
{
    return putReversed(out, static_cast<float>(value));
}

std::ostream& cCurvePlotParserBin::putDoubleCastedUnsigned(std::ostream& out,
                                                           std::uint32_t value) const
{
    return putNative(out, static_cast<double>(value));
}

std::ostream& cCurvePlotParserBin::putDoubleCastedInteger(std::ostream& out,
                                                          std::int32_t value) const
{
    return putNative(out, static_cast<double>(value));
}

std::ostream& cCurvePlotParserBin::putChars(std::ostream& out, const char* bytes, unsigned n) const
{
    return putBytes(out, bytes, n);
}

std::ostream& cCurvePlotParserBin::putChars(std::ostream& out, char c, unsigned n) const
{
    for (unsigned i = 0; i < n; ++i)
        out.put(c);
    return out;
}

std::ostream& cCurvePlotParserBin::putString(std::ostream& out, const std::string& text) const
{
    return putBytes(out, text.data(), text.size());
}

// ---- positioned writes ----------------------------------------------------------------

namespace
{

// Writes at position, then returns to where writing stood.
template <typename Write>
void writeAt(cCurvePlotParserBin& self, std::ostream& out, std::uint64_t position, Write write)
{
    const std::uint64_t resume = self.getStreamPosition(out);
    self.setStreamPosition(out, position);
    write();
    self.setStreamPosition(out, resume);
}

}  // namespace

void cCurvePlotParserBin::putUnsignedReverseAtStreamPosition(std::ostream& out,
                                                             std::uint64_t position,
                                                             std::uint32_t value)
{
    writeAt(*this, out, position, [&] { putUnsignedReverse(out, value); });
}

void cCurvePlotParserBin::putDoubleReverseAtStreamPosition(std::ostream& out,
                                                           std::uint64_t position, double value)
{
    writeAt(*this, out, position, [&] { putDoubleReverse(out, value); });
}

void cCurvePlotParserBin::putDoubleAtStreamPosition(std::ostream& out, std::uint64_t position,
                                                    double value)
{
    writeAt(*this, out, position, [&] { putDouble(out, value); });
}

void cCurvePlotParserBin::putDoubleCastedIntegerAtStreamPosition(std::ostream& out,
                                                                 std::uint64_t position,
                                                                 std::int32_t value)
{
    writeAt(*this, out, position, [&] { putDoubleCastedInteger(out, value); });
}

void cCurvePlotParserBin::putDoubleCastedUnsignedAtStreamPosition(std::ostream& out,
                                                                  std::uint64_t position,
                                                                  std::uint32_t value)
{
    writeAt(*this, out, position, [&] { putDoubleCastedUnsigned(out, value); });
}

// ---- fixed-width reads ----------------------------------------------------------------

void cCurvePlotParserBin::readWord(std::istream& in, unsigned n)
{
    assert(n <= sizeof(scratchWord));
    std::memset(scratchWord, 0, sizeof(scratchWord));
    in.read(reinterpret_cast<char*>(scratchWord), n);
    streamPosition += n;
}

std::uint64_t cCurvePlotParserBin::wordLittleEndian(unsigned n) const
{
    std::uint64_t value = 0;
    for (unsigned i = n; i-- > 0;)
        value = (value << 8) | scratchWord[i];
    return value;
}

std::uint64_t cCurvePlotParserBin::wordBigEndian(unsigned n) const
{
    std::uint64_t value = 0;
    for (unsigned i = 0; i < n; ++i)
        value = (value << 8) | scratchWord[i];
    return value;
}

namespace
{

// Two's complement of the low `bits` bits, widened with its sign.
int widenSigned(std::uint64_t value, unsigned bits)
{
    const std::uint64_t sign = std::uint64_t{1} << (bits - 1);
    return static_cast<int>(static_cast<std::int64_t>((value ^ sign)) -
                            static_cast<std::int64_t>(sign));
}

}  // namespace

std::uint16_t cCurvePlotParserBin::getUnsignedShort(std::istream& in)
{
    readWord(in, 2);
    return static_cast<std::uint16_t>(wordLittleEndian(2));
}

int cCurvePlotParserBin::getShortInt(std::istream& in)
{
    readWord(in, 2);
    return widenSigned(wordLittleEndian(2), 16);
}

unsigned cCurvePlotParserBin::getUnsigned3Bit(std::istream& in)
{
    readWord(in, 3);
    return static_cast<unsigned>(wordLittleEndian(3));
}

int cCurvePlotParserBin::getInt3Bit(std::istream& in)
{
    readWord(in, 3);
    return widenSigned(wordLittleEndian(3), 24);
}

unsigned cCurvePlotParserBin::getUnsigned(std::istream& in)
{
    readWord(in, 4);
    return static_cast<unsigned>(wordLittleEndian(4));
}

float cCurvePlotParserBin::getFloat(std::istream& in)
{
    readWord(in, 4);
    return std::bit_cast<float>(static_cast<std::uint32_t>(wordLittleEndian(4)));
}

double cCurvePlotParserBin::getDouble(std::istream& in)
{
    readWord(in, 8);
    return std::bit_cast<double>(wordLittleEndian(8));
}

std::uint16_t cCurvePlotParserBin::getUnsignedShortReverse(std::istream& in)
{
    readWord(in, 2);
    return static_cast<std::uint16_t>(wordBigEndian(2));
}

int cCurvePlotParserBin::getShortIntReverse(std::istream& in)
{
    readWord(in, 2);
    return widenSigned(wordBigEndian(2), 16);
}

unsigned cCurvePlotParserBin::getUnsigned3BitReverse(std::istream& in)
{
    readWord(in, 3);
    return static_cast<unsigned>(wordBigEndian(3));
}

int cCurvePlotParserBin::getInt3BitReverse(std::istream& in)
{
    readWord(in, 3);
    return widenSigned(wordBigEndian(3), 24);
}

unsigned cCurvePlotParserBin::getUnsignedReverse(std::istream& in)
{
    readWord(in, 4);
    return static_cast<unsigned>(wordBigEndian(4));
}

int cCurvePlotParserBin::getIntReverse(std::istream& in)
{
    readWord(in, 4);
    return static_cast<int>(static_cast<std::uint32_t>(wordBigEndian(4)));
}

std::uint64_t cCurvePlotParserBin::getUnsigned64Reverse(std::istream& in)
{
    readWord(in, 8);
    return wordBigEndian(8);
}

float cCurvePlotParserBin::getFloatReverse(std::istream& in)
{
    readWord(in, 4);
    return std::bit_cast<float>(static_cast<std::uint32_t>(wordBigEndian(4)));
}

double cCurvePlotParserBin::getDoubleReverse(std::istream& in)
{
    readWord(in, 8);
    return std::bit_cast<double>(wordBigEndian(8));
}

// ---- traced reads ---------------------------------------------------------------------

namespace
{

template <typename T>
T traced(T value, std::uint64_t before, int trace)
{
    if (trace > 9)
        std::cout << hexPosition(before) << " == " << value << std::endl;
    return value;
}

}  // namespace

unsigned cCurvePlotParserBin::getUnsigned(std::istream& in, int trace)
{
    const std::uint64_t before = streamPosition;
    return traced(getUnsigned(in), before, trace);
}

double cCurvePlotParserBin::getDouble(std::istream& in, int trace)
{
    const std::uint64_t before = streamPosition;
    return traced(getDouble(in), before, trace);
}

unsigned cCurvePlotParserBin::getUnsignedReverse(std::istream& in, int trace)
{
    const std::uint64_t before = streamPosition;
    return traced(getUnsignedReverse(in), before, trace);
}

int cCurvePlotParserBin::getIntReverse(std::istream& in, int trace)
{
    const std::uint64_t before = streamPosition;
    return traced(getIntReverse(in), before, trace);
}

std::uint64_t cCurvePlotParserBin::getUnsigned64Reverse(std::istream& in, int trace)
{
    const std::uint64_t before = streamPosition;
    return traced(getUnsigned64Reverse(in), before, trace);
}

float cCurvePlotParserBin::getFloatReverse(std::istream& in, int trace)
{
    const std::uint64_t before = streamPosition;
    return traced(getFloatReverse(in), before, trace);
}

double cCurvePlotParserBin::getDoubleReverse(std::istream& in, int trace)
{
    const std::uint64_t before = streamPosition;
    return traced(getDoubleReverse(in), before, trace);
}

void cCurvePlotParserBin::getUnknown(std::istream& in, int trace)
{
    const std::uint64_t before = streamPosition;
    readWord(in, 4);
    if (trace <= 9)
        return;
    const auto big = static_cast<std::int32_t>(wordBigEndian(4));
    const auto little = static_cast<std::int32_t>(wordLittleEndian(4));
    std::cout << hexPosition(before) << " == " << big << " or " << little << " ( " << std::hex
              << "0x" << static_cast<std::uint32_t>(little) << std::dec << " ) "
              << " ( ";
    for (unsigned i = 0; i < 4; ++i)
        std::cout << static_cast<char>(scratchWord[i]);
    std::cout << " ) " << std::endl;
    restoreStandardOutput();
}

// ---- block and sized reads ------------------------------------------------------------

void cCurvePlotParserBin::getFloats(std::istream& in, float* values, unsigned n)
{
    readInput(in, reinterpret_cast<char*>(values), n * static_cast<unsigned>(sizeof(float)));
}

void cCurvePlotParserBin::getDoubles(std::istream& in, double* values, unsigned n)
{
    readInput(in, reinterpret_cast<char*>(values), n * static_cast<unsigned>(sizeof(double)));
}

void cCurvePlotParserBin::getFloatsAndReverse(std::istream& in, float* values, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        values[i] = getFloatReverse(in);
}

void cCurvePlotParserBin::getDoublesAndReverse(std::istream& in, double* values, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        values[i] = getDoubleReverse(in);
}

bool cCurvePlotParserBin::readNLengthUnsignedReverse(std::istream& in, std::uint64_t& value,
                                                     unsigned n)
{
    assert(n >= 1 && n <= 8 && "1 to 8 bytes");
    unsigned char* bytes = getTmpBufferUnsigned(n);
    std::memset(bytes, 0, n);
    readInput(in, reinterpret_cast<char*>(bytes), n);
    value = 0;
    for (unsigned i = 0; i < n; ++i)
        value = (value << 8) | bytes[i];
    return true;
}

// ---- reads from a byte cursor ---------------------------------------------------------

namespace
{

std::uint64_t takeBigEndian(const char** cursor, unsigned n)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(*cursor);
    std::uint64_t value = 0;
    for (unsigned i = 0; i < n; ++i)
        value = (value << 8) | bytes[i];
    *cursor += n;
    return value;
}

}  // namespace

bool cCurvePlotParserBin::readUnsignedShortReverse(const char** cursor, std::uint64_t& value) const
{
    value = takeBigEndian(cursor, 2);
    return true;
}

bool cCurvePlotParserBin::readUnsigned3BitReverse(const char** cursor, std::uint64_t& value) const
{
    value = takeBigEndian(cursor, 3);
    return true;
}

bool cCurvePlotParserBin::readUnsignedReverse(const char** cursor, std::uint64_t& value) const
{
    value = takeBigEndian(cursor, 4);
    return true;
}

void cCurvePlotParserBin::getDoublesAndReverse(const char** cursor, double* values,
                                               unsigned n) const
{
    for (unsigned i = 0; i < n; ++i)
        values[i] = std::bit_cast<double>(takeBigEndian(cursor, 8));
}

bool cCurvePlotParserBin::readReverseFirst4BytesDouble(const char** cursor, double& value) const
{
    value = std::bit_cast<double>(takeBigEndian(cursor, 4) << 32);
    return true;
}

bool cCurvePlotParserBin::readReverseSecond4BytesDouble(const char** cursor, double& value) const
{
    const std::uint64_t high = std::bit_cast<std::uint64_t>(value) & 0xFFFFFFFF00000000ULL;
    value = std::bit_cast<double>(high | takeBigEndian(cursor, 4));
    return true;
}

double cCurvePlotParserBin::convertEndianType(const double& value) const
{
    return qv_byte_swap(value);
}

float cCurvePlotParserBin::convertEndianType(const float& value) const
{
    return qv_byte_swap(value);
}

// ---- strings --------------------------------------------------------------------------

bool cCurvePlotParserBin::parseStringUntil(std::istream& in, std::string& text, char terminator)
{
    text.clear();
    for (;;) {
        const int c = in.get();
        ++streamPosition;
        if (c == std::char_traits<char>::eof())
            return false;
        if (static_cast<char>(c) == terminator)
            return true;
        text.push_back(static_cast<char>(c));
        if (!isTextByte(static_cast<unsigned char>(c)))
            return false;
    }
}

bool cCurvePlotParserBin::parseNullTerminatedString(std::istream& in, std::string& text)
{
    return parseStringUntil(in, text, '\0');
}

void cCurvePlotParserBin::getString(std::istream& in, unsigned n, std::string& text)
{
    text.clear();
    if (n == 0)
        return;
    unsigned char* bytes = getTmpBufferUnsigned(n);
    std::memset(bytes, 0, n);
    readInput(in, reinterpret_cast<char*>(bytes), n);
    unsigned length = 0;
    while (length < n && isTextByte(bytes[length]))
        ++length;
    text.assign(reinterpret_cast<const char*>(bytes), length);
}

bool cCurvePlotParserBin::verifyString(std::istream& in, const std::string& expected)
{
    const auto n = static_cast<unsigned>(expected.size());
    char* bytes = getTmpBuffer(n);
    readInput(in, bytes, n);
    if (!in)
        return false;
    return std::memcmp(bytes, expected.data(), n) == 0;
}

// ---- debugging dumps ------------------------------------------------------------------

std::string cCurvePlotParserBin::pchar(char c) const
{
    static const char digits[] = "0123456789abcdef";
    const auto b = static_cast<unsigned char>(c);
    return std::string{digits[b >> 4], digits[b & 15]};
}

std::string cCurvePlotParserBin::pbit(char c) const
{
    std::string bits(8, '0');
    for (unsigned i = 0; i < 8; ++i) {
        if (static_cast<unsigned char>(c) & (0x80u >> i))
            bits[i] = '1';
    }
    return bits;
}

std::string cCurvePlotParserBin::puichar(unsigned value) const
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += " " + pchar(static_cast<char>((value >> shift) & 0xFF));
    return text;
}

std::string cCurvePlotParserBin::getHexString(const unsigned char* bytes, unsigned n)
{
    std::ostringstream text;
    text << "0x" << std::hex;
    for (unsigned i = 0; i < n; ++i)
        text << (bytes[i] < 16 ? " 0" : " ") << static_cast<unsigned>(bytes[i]);
    return text.str();
}

std::string cCurvePlotParserBin::getCharString(const unsigned char* bytes, unsigned n)
{
    std::string text;
    for (unsigned i = 0; i < n; ++i)
        text.push_back(bytes[i] >= 32 && bytes[i] <= 126 ? static_cast<char>(bytes[i]) : '.');
    return text;
}

std::string cCurvePlotParserBin::getHexString(const cQvVectorMemory<unsigned char>& bytes)
{
    return getHexString(bytes.data, static_cast<unsigned>(bytes.used));
}

std::string cCurvePlotParserBin::getCharString(const cQvVectorMemory<unsigned char>& bytes)
{
    return getCharString(bytes.data, static_cast<unsigned>(bytes.used));
}

void cCurvePlotParserBin::printBuffer(const unsigned char* bytes, unsigned n) const
{
    std::cout << "buffer = ";
    for (unsigned i = 0; i < n; ++i)
        std::cout << pchar(static_cast<char>(bytes[i])) << ' ';
    std::cout << std::endl;
}

void cCurvePlotParserBin::printBufferBin(const unsigned char* bytes, unsigned n) const
{
    std::cout << "buffer = ";
    for (unsigned i = 0; i < n; ++i)
        std::cout << pbit(static_cast<char>(bytes[i])) << ' ';
    std::cout << std::endl;
}

void cCurvePlotParserBin::printBufferNoEndl(const unsigned char* bytes, unsigned n) const
{
    for (unsigned i = 0; i < n; ++i)
        std::cout << pchar(static_cast<char>(bytes[i])) << ' ';
}

void cCurvePlotParserBin::printBufferNoEndl(const char* bytes, unsigned n) const
{
    printBufferNoEndl(reinterpret_cast<const unsigned char*>(bytes), n);
}

void cCurvePlotParserBin::printBufferHexBin(const unsigned char* bytes, unsigned n) const
{
    std::cout << "buffer : " << std::endl;
    for (unsigned i = 0; i < n; ++i)
        std::cout << ' ' << pchar(static_cast<char>(bytes[i])) << "      ";
    std::cout << std::endl;
    for (unsigned i = 0; i < n; ++i)
        std::cout << ' ' << pbit(static_cast<char>(bytes[i]));
    std::cout << std::endl;
}

void cCurvePlotParserBin::printDataHexBin(const unsigned char* bytes, unsigned n) const
{
    std::cout << "  0x";
    for (unsigned i = 0; i < n; ++i)
        std::cout << ' ' << pchar(static_cast<char>(bytes[i]));
    std::cout << "  0b";
    for (unsigned i = 0; i < n; ++i)
        std::cout << ' ' << pbit(static_cast<char>(bytes[i]));
    std::cout << std::endl;
}

std::string cCurvePlotParserBin::peekBytes(std::istream& in, unsigned n)
{
    std::string bytes(n, '\0');
    in.read(bytes.data(), n);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // A peek that ran into the end must not leave the stream failed for the reader.
    in.clear();
    in.seekg(static_cast<std::streamoff>(streamPosition), std::ios::beg);
    return bytes;
}

namespace
{

std::string positionHeader(std::uint64_t position)
{
    std::ostringstream text;
    text << "stream pos : " << std::hex << position << '\n';
    return text.str();
}

}  // namespace

void cCurvePlotParserBin::printNBytes(std::istream& in, unsigned n)
{
    const std::string bytes = peekBytes(in, n);
    std::cout << positionHeader(streamPosition);
    for (char c : bytes)
        std::cout << ' ' << pchar(c);
    std::cout << std::endl;
}

void cCurvePlotParserBin::printNBytesBinary(std::istream& in, unsigned n)
{
    const std::string bytes = peekBytes(in, n);
    std::cout << positionHeader(streamPosition);
    for (char c : bytes)
        std::cout << ' ' << pbit(c);
    std::cout << std::endl;
}

void cCurvePlotParserBin::printNBytesModulo(std::istream& in, unsigned n, unsigned bits)
{
    const std::string bytes = peekBytes(in, n);
    std::cout << positionHeader(streamPosition);
    if (bits == 0) {
        std::cout << std::endl;
        return;
    }
    const std::uint64_t totalBits = std::uint64_t{bytes.size()} * 8;
    auto bitAt = [&](std::uint64_t k) {
        return (static_cast<unsigned char>(bytes[k / 8]) >> (7 - k % 8)) & 1u;
    };
    for (std::uint64_t start = 0; start + bits <= totalBits; start += bits) {
        std::uint64_t k = start;
        std::cout << ' ';
        const unsigned leading = bits % 8;
        if (leading != 0) {
            unsigned byte = 0;
            for (unsigned i = 0; i < leading; ++i)
                byte = (byte << 1) | bitAt(k++);
            std::cout << pchar(static_cast<char>(byte));
        }
        for (unsigned whole = bits / 8; whole > 0; --whole) {
            unsigned byte = 0;
            for (unsigned i = 0; i < 8; ++i)
                byte = (byte << 1) | bitAt(k++);
            std::cout << pchar(static_cast<char>(byte));
        }
    }
    std::cout << std::endl;
}

std::string cCurvePlotParserBin::getNBytesHexBin(std::istream& in, unsigned n)
{
    const std::string bytes = peekBytes(in, n);
    std::string text;
    for (char c : bytes)
        text += " " + pchar(c) + "      ";
    text += "\n";
    for (char c : bytes)
        text += "  " + pbit(c);
    text += "\n";
    return text;
}

void cCurvePlotParserBin::printNBytesHexBin(std::istream& in, unsigned n)
{
    std::cout << getNBytesHexBin(in, n) << std::flush;
}

void cCurvePlotParserBin::watch(std::istream& in)
{
    printNBytes(in, 16);
}

void cCurvePlotParserBin::watchBits(std::istream& in)
{
    printNBytesBinary(in, 16);
}

void cCurvePlotParserBin::watchHexBin(std::istream& in)
{
    printNBytesHexBin(in, 16);
}

void cCurvePlotParserBin::watchMod5(std::istream& in)
{
    printNBytesModulo(in, 16, 5);
}

unsigned cCurvePlotParserBin::readRange(std::istream& in, std::uint64_t start, std::uint64_t end)
{
    const auto n = static_cast<unsigned>(end > start ? end - start : 0);
    setStreamPosition(in, start);
    readInput(in, getTmpBuffer(n), n);
    return n;
}

namespace
{

// One deflate call with finish into a zero-filled buffer of 10 n bytes; false when
// compression fails.
bool deflateBytes(const char* bytes, unsigned n, std::vector<unsigned char>& out)
{
    out.assign(std::size_t{n} * 10 + 64, 0);
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
    stream.avail_in = n;
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

}  // namespace

void cCurvePlotParserBin::deflateAndPrintBytes(std::istream& in, std::uint64_t start,
                                               std::uint64_t end)
{
    const unsigned n = readRange(in, start, end);
    std::vector<unsigned char> compressed;
    if (!deflateBytes(getTmpBufferData(), n, compressed))
        return;
    for (unsigned char c : compressed)
        std::cout << pchar(static_cast<char>(c)) << ' ';
    std::cout << std::flush;
}

void cCurvePlotParserBin::uncompressAndPrintBytes(std::istream& in, std::uint64_t start,
                                                  std::uint64_t end)
{
    const unsigned n = readRange(in, start, end);
    std::vector<unsigned char> expanded(std::size_t{n} * 10, 0);
    uLongf length = static_cast<uLongf>(expanded.size());
    if (uncompress(expanded.data(), &length, reinterpret_cast<const Bytef*>(getTmpBufferData()),
                   n) != Z_OK)
        return;
    for (uLongf i = 0; i < length; ++i)
        std::cout << pchar(static_cast<char>(expanded[i])) << ' ';
    std::cout << std::flush;
}

void cCurvePlotParserBin::deflateAndDumpBytes(std::ostream& out, std::istream& in,
                                              std::uint64_t start, std::uint64_t end)
{
    const unsigned n = readRange(in, start, end);
    std::vector<unsigned char> compressed;
    if (!deflateBytes(getTmpBufferData(), n, compressed))
        return;
    putBytes(out, compressed.data(), compressed.size());
}

}  // namespace qv3
