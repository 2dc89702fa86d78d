// Wildcard match with '*' and '?'.
#include "base/text/wild_card_pattern_match.h"

namespace qv3
{

bool cWildCardPatternMatch::checkMatches(const std::string& text, const std::string& pattern) const
{
    return checkMatches(text.c_str(), pattern.c_str());
}

bool cWildCardPatternMatch::checkMatches(const char* text, const char* pattern) const
{
    if (text == nullptr)
        text = "";
    if (pattern == nullptr)
        pattern = "";
    enum class mode
    {
        literal,
        any,
        star
    };
    const char* t = text;
    const char* p = pattern;
    const char* resume = nullptr;  // the pattern byte after the last '*'
    mode current = mode::literal;
    bool matched = true;
    while (*p != '\0') {
        if (*p == '*') {
            current = mode::star;
            resume = p + 1;
        } else {
            current = *p == '?' ? mode::any : mode::literal;
        }
        if (*t == '\0')
            break;
        if (current == mode::any) {
            ++t;
            ++p;
            matched = true;
        } else if (current == mode::star) {
            // The '*' stays current until the text reaches the byte that follows it.
            ++t;
            if (*t == *resume)
                p = resume;
            matched = true;
        } else {
            matched = *t == *p;
            ++t;
            ++p;
            if (!matched)
                break;
        }
    }
    switch (current) {
    case mode::star:
        return *t == *resume;
    case mode::any:
        return *t == *p;
    case mode::literal:
        break;
    }
    return matched && *t == *p;
}

}  // namespace qv3
