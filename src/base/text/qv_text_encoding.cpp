// Encoding and line-end detection, UTF-16 <-> UTF-8 conversion.
#include "base/text/qv_text_encoding.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/text/qv_utf8_16.h"

namespace qv3
{

namespace
{

Utf8_16::encodingType iteratorEncoding(unsigned int encoding)
{
    return encoding == cQvTextEncoding::encodingUtf16BigEndian ? Utf8_16::utf16BigEndian
                                                               : Utf8_16::utf16LittleEndian;
}

}  // namespace

cQvTextEncoding::~cQvTextEncoding()
{
    releaseOutput();
}

void cQvTextEncoding::releaseOutput()
{
    std::free(outputData);
    outputData = nullptr;
    outputLength = 0;
    outputCapacity = 0;
    outputReserved = 0;
}

bool cQvTextEncoding::reserveOutput(unsigned long long needed)
{
    if (needed > static_cast<unsigned long long>(INT_MAX))
        return false;
    if (outputData != nullptr && outputCapacity >= needed)
        return true;
    unsigned long long capacity = needed;
    if (outputData != nullptr && outputCapacity + 16ULL > capacity)
        capacity = outputCapacity + 16ULL;
    void* grown = std::realloc(outputData, capacity);
    if (grown == nullptr)
        return false;
    outputData = static_cast<char*>(grown);
    outputCapacity = static_cast<unsigned int>(capacity);
    return true;
}

bool cQvTextEncoding::detectEncoding(const char* data, unsigned int length)
{
    encoding = encodingUnknown;
    bomLength = 0;
    if (data == nullptr)
        return false;
    const auto* b = reinterpret_cast<const unsigned char*>(data);
    if (length >= 4) {
        if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
            encoding = encodingUtf8;
            bomLength = 3;
            return true;
        }
        if (b[0] == 0xFE && b[1] == 0xFF) {
            encoding = encodingUtf16BigEndian;
            bomLength = 2;
            return true;
        }
        if (b[0] == 0xFF && b[1] == 0xFE) {
            const bool utf32 = b[2] == 0 && b[3] == 0;
            encoding = utf32 ? encodingUtf32LittleEndian : encodingUtf16LittleEndian;
            bomLength = utf32 ? 4 : 2;
            return true;
        }
        if (b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) {
            encoding = encodingUtf32BigEndian;
            bomLength = 4;
            return true;
        }
    }
    unsigned int examined = length < 1000 ? length : 1000;
    examined -= examined % 4;
    std::vector<unsigned int> counts(4, 0);
    unsigned int groups = 0;
    for (unsigned int i = 0; i < examined; i += 4) {
        for (unsigned int k = 0; k < 4; ++k) {
            if (b[i + k] != 0)
                ++counts[k];
        }
        ++groups;
        if (groups >= 10 && checkCounter(counts, groups))
            return true;
    }
    return checkCounter(counts, 10);
}

bool cQvTextEncoding::checkCounter(const std::vector<unsigned int>& counts, unsigned int groups)
{
    if (counts.size() < 4)
        return false;
    const bool full0 = counts[0] >= groups;
    const bool full1 = counts[1] >= groups;
    const bool full2 = counts[2] >= groups;
    const bool full3 = counts[3] >= groups;
    if (full0) {
        if (!full2) {
            encoding = encodingUtf32LittleEndian;
        } else if (!full1 || !full3) {
            encoding = encodingUtf16LittleEndian;
        } else {
            encoding = encodingUtf8;
        }
        return true;
    }
    if (!full3)
        return false;
    encoding = full1 ? encodingUtf16BigEndian : encodingUtf32BigEndian;
    return true;
}

bool cQvTextEncoding::detectEolMode(const char* data, unsigned int length)
{
    eolMode = eolNone;
    if (encoding != encodingBytes && encoding != encodingUtf8)
        return false;
    if (data == nullptr)
        return false;
    unsigned int cr = 0, lf = 0, crlf = 0;
    for (unsigned int i = bomLength; i < length; ++i) {
        if (data[i] == '\r') {
            if (i + 1 < length && data[i + 1] == '\n') {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        } else if (data[i] == '\n') {
            ++lf;
        }
    }
    const int kinds = (cr != 0) + (lf != 0) + (crlf != 0);
    if (kinds == 0)
        return false;
    if (kinds == 1) {
        eolMode = crlf != 0 ? eolCrLf : (cr != 0 ? eolCr : eolLf);
    } else if (crlf != 0 && crlf >= cr && crlf >= lf) {
        eolMode = eolMixedCrLf;
    } else if (lf != 0 && lf >= cr && lf >= crlf) {
        eolMode = eolMixedLf;
    } else {
        eolMode = eolMixedCr;
    }
    return true;
}

bool cQvTextEncoding::convertToUtf8(const char* data, unsigned int length)
{
    if (encoding != encodingUtf16BigEndian && encoding != encodingUtf16LittleEndian)
        return false;
    // Two input bytes give at most three output bytes (a surrogate pair four for four);
    // a final odd byte gives one U+FFFD; then the terminating zero.
    const unsigned long long needed =
        static_cast<unsigned long long>(length / 2) * 3 + (length % 2 != 0 ? 3 : 0) + 1;
    if (!reserveOutput(needed))
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    unsigned long long produced = 0;
    Utf16_Iter iter;
    for (iter.set(bytes, data == nullptr ? 0 : length, iteratorEncoding(encoding)); iter; ++iter) {
        outputData[produced++] = static_cast<char>(iter.get());
    }
    for (iter.finish(); iter; ++iter)
        outputData[produced++] = static_cast<char>(iter.get());
    outputData[produced] = '\0';
    outputLength = static_cast<int>(produced);
    return true;
}

bool cQvTextEncoding::convertFromUtf8(const char* data, unsigned int length)
{
    if (encoding != encodingUtf16BigEndian && encoding != encodingUtf16LittleEndian)
        return false;
    // Mark, at most one unit per input byte, a U+FFFD for a cut final sequence, zero.
    const unsigned long long needed = 2 + 2ULL * length + 2 + 2;
    if (!reserveOutput(needed))
        return false;
    const bool bigEndian = encoding == encodingUtf16BigEndian;
    auto* out = reinterpret_cast<unsigned char*>(outputData);
    unsigned long long used = 0;
    auto putUnit = [&](unsigned int unit) {
        out[used + (bigEndian ? 0 : 1)] = static_cast<unsigned char>(unit >> 8);
        out[used + (bigEndian ? 1 : 0)] = static_cast<unsigned char>(unit & 0xFF);
        used += 2;
    };
    auto putCodePoint = [&](unsigned int cp) {
        if (cp < 0x10000) {
            putUnit(cp);
        } else {
            putUnit(0xD800 + ((cp - 0x10000) >> 10));
            putUnit(0xDC00 + (cp & 0x3FF));
        }
    };
    putUnit(0xFEFF);
    Utf8_Iter iter;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    for (iter.set(bytes, data == nullptr ? 0 : length, Utf8_16::utf8); iter; ++iter) {
        if (iter.checkCanGet())
            putCodePoint(iter.get());
    }
    if (iter.finish())
        putCodePoint(iter.get());
    out[used] = 0;
    out[used + 1] = 0;
    outputLength = static_cast<int>(used);
    return true;
}

}  // namespace qv3
