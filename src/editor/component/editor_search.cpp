// Literal search in an editor document: the text's two arrays (before and after the gap) are
// scanned 16 start positions at a time for the first and last byte of the pattern, and the
// few candidates compared in full; matches across the gap are compared byte by byte.
#include "editor/component/editor_search.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "editor/component/editor_component_interface.h"
#include "editor/component/editor_text_rules.h"

namespace qv3
{

namespace
{

using editorText::char_class;

unsigned char searchFoldAscii(unsigned char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

unsigned char searchOtherCase(unsigned char byte)
{
    if (byte >= 'A' && byte <= 'Z')
        return static_cast<unsigned char>(byte + ('a' - 'A'));
    if (byte >= 'a' && byte <= 'z')
        return static_cast<unsigned char>(byte - ('a' - 'A'));
    return byte;
}

bool searchWordStartAt(const cEditorDocument& doc, long long position)
{
    if (position <= 0)
        return true;
    const char_class at = editorText::classOf(doc.charAt(position));
    return (at == char_class::word || at == char_class::punctuation) &&
           at != editorText::classOf(doc.charAt(position - 1));
}

bool searchWordEndAt(const cEditorDocument& doc, long long position)
{
    if (position >= doc.length())
        return true;
    const char_class before = editorText::classOf(doc.charAt(position - 1));
    return (before == char_class::word || before == char_class::punctuation) &&
           before != editorText::classOf(doc.charAt(position));
}

bool searchWordOptionsHold(const cEditorDocument& doc, int flags, long long position,
                           long long length)
{
    const bool word = (flags & SCFIND_WHOLEWORD) != 0;
    const bool wordStart = (flags & SCFIND_WORDSTART) != 0;
    return (!word && !wordStart) ||
           (word && length > 0 && searchWordStartAt(doc, position) &&
            searchWordEndAt(doc, position + length)) ||
           (wordStart && searchWordStartAt(doc, position));
}

// A pattern compared byte for byte, or with ASCII letters folded.
struct cBytePattern
{
    std::vector<unsigned char> bytes;  // folded when blind
    bool blind = false;
    unsigned char first[2] = {0, 0};
    unsigned char last[2] = {0, 0};

    bool equalAt(const unsigned char* at) const
    {
        if (!blind)
            return std::memcmp(at, bytes.data(), bytes.size()) == 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (searchFoldAscii(at[i]) != bytes[i])
                return false;
        }
        return true;
    }
};

// The first (forward) or last start in [lo, hi] of data whose bytes equal the pattern and
// that accept takes.
template <typename Accept>
long long searchScanArray(const unsigned char* data, long long lo, long long hi, bool forward,
                          const cBytePattern& pattern, const Accept& accept)
{
    if (lo > hi)
        return -1;
    const auto lastOffset = static_cast<long long>(pattern.bytes.size()) - 1;
    const auto candidate = [&](long long i) {
        const unsigned char a = data[i];
        const unsigned char b = data[i + lastOffset];
        return (a == pattern.first[0] || a == pattern.first[1]) &&
               (b == pattern.last[0] || b == pattern.last[1]) && pattern.equalAt(data + i) &&
               accept(i);
    };
#if defined(__SSE2__)
    const __m128i first0 = _mm_set1_epi8(static_cast<char>(pattern.first[0]));
    const __m128i first1 = _mm_set1_epi8(static_cast<char>(pattern.first[1]));
    const __m128i last0 = _mm_set1_epi8(static_cast<char>(pattern.last[0]));
    const __m128i last1 = _mm_set1_epi8(static_cast<char>(pattern.last[1]));
    // Bit k: start i + k has the pattern's first and last byte.
    const auto blockMask = [&](long long i) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + lastOffset));
        const __m128i firstHit = _mm_or_si128(_mm_cmpeq_epi8(a, first0), _mm_cmpeq_epi8(a, first1));
        const __m128i lastHit = _mm_or_si128(_mm_cmpeq_epi8(b, last0), _mm_cmpeq_epi8(b, last1));
        return static_cast<unsigned int>(_mm_movemask_epi8(_mm_and_si128(firstHit, lastHit)));
    };
    if (forward) {
        long long i = lo;
        for (; i + 15 <= hi; i += 16) {
            for (unsigned int mask = blockMask(i); mask != 0; mask &= mask - 1) {
                const long long at = i + __builtin_ctz(mask);
                if (pattern.equalAt(data + at) && accept(at))
                    return at;
            }
        }
        for (; i <= hi; ++i) {
            if (candidate(i))
                return i;
        }
    } else {
        long long i = hi - 15;
        for (; i >= lo; i -= 16) {
            for (unsigned int mask = blockMask(i); mask != 0;) {
                const int bit = 31 - __builtin_clz(mask);
                mask &= ~(1U << bit);
                const long long at = i + bit;
                if (pattern.equalAt(data + at) && accept(at))
                    return at;
            }
        }
        for (long long k = i + 15; k >= lo; --k) {
            if (candidate(k))
                return k;
        }
    }
#else
    if (forward) {
        for (long long i = lo; i <= hi; ++i) {
            if (candidate(i))
                return i;
        }
    } else {
        for (long long i = hi; i >= lo; --i) {
            if (candidate(i))
                return i;
        }
    }
#endif
    return -1;
}

// Starts in [lo, hi] of the whole text, in the order of the direction: the array before the
// gap, the starts whose match would cross the gap, the array after it.
editorSearch::cFound searchBytes(const cEditorDocument& doc, long long lo, long long hi,
                                 bool forward, const cBytePattern& pattern, int flags)
{
    const char* before = nullptr;
    const char* after = nullptr;
    long long gap = 0;
    long long afterLength = 0;
    doc.textSegments(before, gap, after, afterLength);
    const auto n = static_cast<long long>(pattern.bytes.size());
    const auto wordsHold = [&](long long position) {
        return searchWordOptionsHold(doc, flags, position, n);
    };
    const auto inBefore = [&]() {
        return searchScanArray(reinterpret_cast<const unsigned char*>(before), lo,
                               std::min(hi, gap - n), forward, pattern, wordsHold);
    };
    const auto inAfter = [&]() {
        const long long at = searchScanArray(reinterpret_cast<const unsigned char*>(after),
                                             std::max(lo, gap) - gap, hi - gap, forward, pattern,
                                             [&](long long i) { return wordsHold(i + gap); });
        return at < 0 ? -1 : at + gap;
    };
    const auto acrossGap = [&]() {
        const long long low = std::max(lo, gap - n + 1);
        const long long high = std::min(hi, gap - 1);
        std::vector<unsigned char> window(static_cast<size_t>(n));
        for (long long k = 0; k <= high - low; ++k) {
            const long long at = forward ? low + k : high - k;
            doc.copyText(at, n, reinterpret_cast<char*>(window.data()));
            if (pattern.equalAt(window.data()) && wordsHold(at))
                return at;
        }
        return -1LL;
    };
    long long found = -1;
    if (forward) {
        if ((found = inBefore()) < 0 && (found = acrossGap()) < 0)
            found = inAfter();
    } else {
        if ((found = inAfter()) < 0 && (found = acrossGap()) < 0)
            found = inBefore();
    }
    return editorSearch::cFound{found, found < 0 ? 0 : n};
}

// Case-blind search of a pattern with characters beyond ASCII: character by character.
editorSearch::cFound searchCharacters(const cEditorDocument& doc, long long from, bool forward,
                                      const unsigned char* pattern, long long patternLength,
                                      int flags)
{
    std::vector<unsigned int> folded;
    for (long long i = 0; i < patternLength;) {
        int length = 1;
        folded.push_back(editorText::foldCharacter(
            editorText::decodeCharacter(pattern + i, patternLength - i, true, length)));
        i += length;
    }
    const long long limit = forward ? doc.length() : from;
    unsigned char window[4];
    // Length of the match at position, or -1.
    const auto matchAt = [&](long long position) -> long long {
        long long at = position;
        for (const unsigned int wanted : folded) {
            if (at >= limit)
                return -1;
            const long long available = std::min(4LL, doc.length() - at);
            doc.copyText(at, available, reinterpret_cast<char*>(window));
            int length = 1;
            if (editorText::foldCharacter(
                    editorText::decodeCharacter(window, available, true, length)) != wanted)
                return -1;
            at += length;
        }
        return at <= limit ? at - position : -1;
    };
    const auto isContinuation = [&](long long position) {
        return (doc.charAt(position) & 0xC0) == 0x80;
    };
    if (forward) {
        for (long long position = from; position < limit; ++position) {
            if (position > from && isContinuation(position))
                continue;
            const long long length = matchAt(position);
            if (length > 0 && searchWordOptionsHold(doc, flags, position, length))
                return editorSearch::cFound{position, length};
        }
    } else {
        for (long long position = from - 1; position >= 0; --position) {
            if (position > 0 && isContinuation(position))
                continue;
            const long long length = matchAt(position);
            if (length > 0 && searchWordOptionsHold(doc, flags, position, length))
                return editorSearch::cFound{position, length};
        }
    }
    return editorSearch::cFound{};
}

}  // namespace

editorSearch::cFound editorSearch::findText(const cEditorDocument& doc, long long from,
                                            bool forward, const char* pattern,
                                            long long patternLength, int flags, bool utf8)
{
    if (pattern == nullptr || patternLength <= 0)
        return cFound{};
    from = std::clamp(from, 0LL, doc.length());
    const auto* bytes = reinterpret_cast<const unsigned char*>(pattern);
    const bool blind = (flags & SCFIND_MATCHCASE) == 0;
    if (blind && utf8 &&
        std::any_of(bytes, bytes + patternLength, [](unsigned char b) { return b >= 0x80; }))
        return searchCharacters(doc, from, forward, bytes, patternLength, flags);
    cBytePattern byPattern;
    byPattern.blind = blind;
    byPattern.bytes.assign(bytes, bytes + patternLength);
    if (blind) {
        for (unsigned char& b : byPattern.bytes)
            b = searchFoldAscii(b);
    }
    const unsigned char first = byPattern.bytes.front();
    const unsigned char last = byPattern.bytes.back();
    byPattern.first[0] = first;
    byPattern.first[1] = blind ? searchOtherCase(first) : first;
    byPattern.last[0] = last;
    byPattern.last[1] = blind ? searchOtherCase(last) : last;
    if (forward)
        return searchBytes(doc, from, doc.length() - patternLength, true, byPattern, flags);
    return searchBytes(doc, 0, from - patternLength, false, byPattern, flags);
}

}  // namespace qv3
