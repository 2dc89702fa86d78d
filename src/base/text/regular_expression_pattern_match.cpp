// Whole-text regular-expression match through PCRE2.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "base/text/regular_expression_pattern_match.h"

#include <pcre2.h>

#include <cstdio>

namespace qv3
{

cRegularExpressionPatternMatch::cRegularExpressionPatternMatch(
    const cRegularExpressionPatternMatch&)
{}

cRegularExpressionPatternMatch&
cRegularExpressionPatternMatch::operator=(const cRegularExpressionPatternMatch&)
{
    release();
    return *this;
}

cRegularExpressionPatternMatch::~cRegularExpressionPatternMatch()
{
    release();
}

void cRegularExpressionPatternMatch::release() const
{
    if (m_matchData != nullptr)
        pcre2_match_data_free_8(m_matchData);
    if (m_code != nullptr)
        pcre2_code_free_8(m_code);
    m_matchData = nullptr;
    m_code = nullptr;
    if (m_matchContext != nullptr)
        pcre2_match_context_free_8(m_matchContext);
    m_matchContext = nullptr;
    m_compiled = false;
    m_pattern.clear();
}

bool cRegularExpressionPatternMatch::compile(const std::string& pattern) const
{
    if (m_compiled && m_pattern == pattern)
        return m_code != nullptr;
    release();
    m_pattern = pattern;
    m_compiled = true;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    m_code = pcre2_compile_8(reinterpret_cast<PCRE2_SPTR8>(pattern.c_str()), PCRE2_ZERO_TERMINATED,
                             0, &errorCode, &errorOffset, nullptr);
    if (m_code == nullptr) {
        PCRE2_UCHAR8 message[256];
        pcre2_get_error_message_8(errorCode, message, sizeof(message));
        std::printf("PCRE2 compilation failed at offset %d: %s\n", static_cast<int>(errorOffset),
                    reinterpret_cast<const char*>(message));
        std::fflush(stdout);
        return false;
    }
    m_matchData = pcre2_match_data_create_from_pattern_8(m_code, nullptr);
    m_matchContext = pcre2_match_context_create_8(nullptr);
    if (m_matchData == nullptr || m_matchContext == nullptr) {
        release();
        return false;
    }
    pcre2_set_match_limit_8(m_matchContext, matchLimit);
    pcre2_set_depth_limit_8(m_matchContext, matchLimit);
    return true;
}

bool cRegularExpressionPatternMatch::checkMatches(const std::string& text,
                                                  const std::string& pattern) const
{
    if (!compile(pattern))
        return false;
    // Anchored at both ends: an alternative that matches only a prefix must not hide
    // one that matches the whole text ("a|ab" against "ab"). Hitting the match or depth
    // limit (PCRE2_ERROR_MATCHLIMIT, PCRE2_ERROR_DEPTHLIMIT) is a negative answer too.
    const int rc = pcre2_match_8(m_code, reinterpret_cast<PCRE2_SPTR8>(text.data()), text.size(), 0,
                                 PCRE2_ANCHORED | PCRE2_ENDANCHORED | PCRE2_NOTEMPTY, m_matchData,
                                 m_matchContext);
    if (rc <= 0)
        return false;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_8(m_matchData);
    return ovector[0] == 0 && ovector[1] == text.size();
}

bool cRegularExpressionPatternMatch::checkMatches(const char* text, const char* pattern) const
{
    if (text == nullptr || pattern == nullptr)
        return false;
    return checkMatches(std::string(text), std::string(pattern));
}

}  // namespace qv3
