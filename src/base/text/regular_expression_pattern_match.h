// Whole-text match against a regular expression through PCRE2 with 8-bit code units
// (base library): the match and mismatch operators of the expression language.
#pragma once

#include <string>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;
struct pcre2_real_match_context_8;

namespace qv3
{

// The last pattern stays compiled in the object, so a caller that tests many texts
// against one pattern with the same object compiles it once. A copy starts without a
// compiled pattern.
class cRegularExpressionPatternMatch
{
public:
    cRegularExpressionPatternMatch() = default;
    cRegularExpressionPatternMatch(const cRegularExpressionPatternMatch&);
    cRegularExpressionPatternMatch& operator=(const cRegularExpressionPatternMatch&);
    ~cRegularExpressionPatternMatch();

    // Steps (and backtracking depth) one match may take: a pattern that backtracks
    // catastrophically ("(a+)+$" against a long run of a's) ends there instead of after
    // PCRE2's default ten million steps.
    static constexpr unsigned matchLimit = 1000000;

    // True when the whole text (zero bytes inside included) matches and the match is
    // not empty. A pattern that does not compile gives false and, once per pattern, the
    // line "PCRE2 compilation failed at offset N: <reason>" on standard output. A match
    // that reaches matchLimit counts as no match.
    bool checkMatches(const std::string& text, const std::string& pattern) const;
    // False when either pointer is null.
    bool checkMatches(const char* text, const char* pattern) const;

private:
    [[nodiscard]] bool compile(const std::string& pattern) const;
    void release() const;

    mutable std::string m_pattern;
    mutable bool m_compiled = false;  // m_pattern has been tried (m_code null on failure)
    mutable pcre2_real_code_8* m_code = nullptr;
    mutable pcre2_real_match_data_8* m_matchData = nullptr;
    mutable pcre2_real_match_context_8* m_matchContext = nullptr;
};

}  // namespace qv3
