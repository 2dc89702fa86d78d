// Match of a text against a pattern with '*' and '?' (base library): file-name
// wildcards, curve and section search, equality operators of the expression language.
#pragma once

#include <string>

namespace qv3
{

// Bytes are compared exactly (case matters, no classes, no escape). The match is
// anchored at both ends; '?' takes one byte; a final '*' takes any rest, also an empty
// one; a '*' followed by more pattern takes at least one byte and hands over at the
// first following byte equal to the pattern byte after it, without going back.
class cWildCardPatternMatch
{
public:
    // Both are read as zero-terminated texts: a zero byte ends either.
    bool checkMatches(const std::string& text, const std::string& pattern) const;
    // A null pointer counts as the empty text.
    bool checkMatches(const char* text, const char* pattern) const;
};

}  // namespace qv3
