// Text operations of cQvString and the qvString helpers on plain strings.
#include "base/text/qv_string.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace qv3
{

namespace
{

// A 256-entry membership table: the set tests run once per byte in the splitters.
class cByteSet
{
public:
    constexpr cByteSet() = default;
    cByteSet(const char* bytes, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            add(bytes[i]);
    }
    void add(char c) { m_members[static_cast<unsigned char>(c)] = true; }
    bool has(char c) const { return m_members[static_cast<unsigned char>(c)]; }

private:
    std::array<bool, 256> m_members{};
};

const cByteSet& blanks()
{
    static const cByteSet set("\t\n\r ", 4);
    return set;
}

const cByteSet& blanksAndNul()
{
    static const cByteSet set("\t\n\r \0", 5);
    return set;
}

const cByteSet& quoteTrimming()
{
    static const cByteSet set("\t\n\r \0\"'", 7);
    return set;
}

const cByteSet& commaTrimming()
{
    static const cByteSet set("\t\n\r \0,", 6);
    return set;
}

// The shared trimming scheme: a forward scan over `leading`, then a backward scan
// over `trailing`. With `nulEmpties` a zero byte met by the forward scan empties the
// whole string (the text is taken to end there).
void trimWith(std::string& text, const cByteSet& leading, const cByteSet& trailing, bool nulEmpties)
{
    const size_t length = text.size();
    size_t first = 0;
    while (first < length) {
        const char c = text[first];
        if (nulEmpties && c == '\0') {
            text.clear();
            return;
        }
        if (!leading.has(c))
            break;
        ++first;
    }
    if (first == length) {
        text.clear();
        return;
    }
    size_t last = length - 1;
    while (last > first && trailing.has(text[last]))
        --last;
    if (last + 1 < length)
        text.erase(last + 1);
    if (first > 0)
        text.erase(0, first);
}

// Tokens of a split at one separator, in the order of the splitting rules: empty
// tokens kept, none after a final separator.
template <typename Token>
void splitAtSeparator(const std::string& text, std::vector<Token>& tokens, char separator,
                      bool trim)
{
    tokens.clear();
    const size_t length = text.size();
    const char* data = text.data();
    size_t start = 0;
    while (start < length) {
        const void* hit = std::memchr(data + start, separator, length - start);
        const size_t end = hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : length;
        tokens.emplace_back(text.substr(start, end - start));
        if (trim)
            qvString::trim(tokens.back());
        start = end + 1;
    }
}

// Tokens of a split at any byte of a set; empty tokens (after trimming) dropped.
template <typename Token>
void splitAtAnyOf(const std::string& text, std::vector<Token>& tokens, const cByteSet& separators,
                  bool trim)
{
    tokens.clear();
    const size_t length = text.size();
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && !separators.has(text[i]))
            continue;
        if (i > start) {
            Token token(text.substr(start, i - start));
            if (trim)
                qvString::trim(token);
            if (!token.empty())
                tokens.push_back(std::move(token));
        }
        start = i + 1;
    }
}

}  // namespace

// ---- construction -------------------------------------------------------------------

cQvString::cQvString(const char* text)
{
    if (text)
        assign(text);
}

cQvString::cQvString(const char* data, int length)
{
    initialize(data, length);
}

cQvString::cQvString(const unsigned char* data, int length)
{
    initialize(reinterpret_cast<const char*>(data), length);
}

void cQvString::initialize(const char* data, int length)
{
    if (!data || length == 0)
        return;
    if (length < 0) {
        clear();
        return;
    }
    size_t used = static_cast<size_t>(length);
    while (used > 0 && data[used - 1] == '\0')
        --used;
    assign(data, used);
}

// ---- queries ------------------------------------------------------------------------

bool cQvString::compare(const std::string& other) const
{
    return size() == other.size() && std::string::compare(other) == 0;
}

bool cQvString::contains(const std::string& text) const
{
    return find(text) != npos;
}

bool cQvString::startsWith(const std::string& prefix) const
{
    return size() >= prefix.size() && std::string::compare(0, prefix.size(), prefix) == 0;
}

bool cQvString::startsWithCaseInsensitive(const std::string& prefix) const
{
    if (size() < prefix.size())
        return false;
    std::string head(*this, 0, prefix.size());
    std::string lowerPrefix(prefix);
    qvString::to_lower(head);
    qvString::to_lower(lowerPrefix);
    return head == lowerPrefix;
}

bool cQvString::endsWith(const std::string& suffix) const
{
    return size() >= suffix.size() &&
           std::string::compare(size() - suffix.size(), suffix.size(), suffix) == 0;
}

cQvString::size_type cQvString::findFirst(char c) const
{
    return find(c);
}

bool cQvString::findFirst(char c, unsigned int start, unsigned int& position) const
{
    const size_type found = find(c, start);
    position = static_cast<unsigned int>(found);
    return found != npos;
}

char cQvString::back() const
{
    return empty() ? '\0' : std::string::back();
}

bool cQvString::isAsciiCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte == 9 || byte == 10 || byte == 13 || (byte >= 32 && byte <= 126);
}

bool cQvString::checkHasNonAsciiCharacters() const
{
    return std::any_of(begin(), end(), [](char c) { return !isAsciiCharacter(c); });
}

cQvString cQvString::subString(unsigned int position, unsigned int count) const
{
    if (position >= size())
        return cQvString();
    return cQvString(substr(position, count));
}

cQvString cQvString::subString(unsigned int position) const
{
    if (position >= size())
        return cQvString();
    return cQvString(substr(position));
}

void cQvString::removeEmptyTokens(std::vector<cQvString>& tokens)
{
    std::erase_if(tokens, [](const cQvString& token) { return token.empty(); });
}

// ---- editing ------------------------------------------------------------------------

void cQvString::trim()
{
    qvString::trim(*this);
}

void cQvString::trimQuotes()
{
    qvString::trim_quotes(*this);
}

void cQvString::trimMultipleSpace()
{
    qvString::trim_multiple_space(*this);
}

void cQvString::lowerCase()
{
    qvString::to_lower(*this);
}

void cQvString::upperCase()
{
    qvString::to_upper(*this);
}

void cQvString::upperCaseLetter(unsigned int index)
{
    if (index < size())
        (*this)[index] = qvString::convert_to_upper((*this)[index]);
}

void cQvString::removeLastLowerCase(char c)
{
    if (!empty() && qvString::convert_to_lower(std::string::back()) == c)
        pop_back();
}

void cQvString::removeEnd(const std::string& suffix)
{
    if (!suffix.empty() && endsWith(suffix))
        erase(size() - suffix.size());
}

void cQvString::removeIndex()
{
    if (size() <= 2 || std::string::back() != ']')
        return;
    const size_type open = find('[');
    if (open != npos && open < size() - 2)
        erase(open);
}

void cQvString::removeAll(char c)
{
    qvString::remove_string_all(*this, c);
}

void cQvString::replaceAll(char from, char to)
{
    qvString::replace_string_all(*this, from, to);
}

void cQvString::replaceAll(const std::string& from, const std::string& to)
{
    if (from.size() == 1 && to.size() == 1)
        qvString::replace_string_all(*this, from[0], to[0]);
    else if (from.size() == 1 && to.empty())
        qvString::remove_string_all(*this, from[0]);
    else
        qvString::replace_string_all(*this, from, to);
}

void cQvString::replaceFirst(const std::string& from, const std::string& to)
{
    qvString::replace_string_first(*this, from, to);
}

void cQvString::useNativeNewlineCharacters()
{
    qvString::remove_string_all(*this, '\r');
}

void cQvString::allowNewlineCharacters()
{
    qvString::replace_string_all(*this, "\\r\\n", "\n");
    qvString::replace_string_all(*this, "\\n", "\n");
}

void cQvString::replaceNewlineCharacters(const std::string& text)
{
    qvString::remove_string_all(*this, '\r');
    qvString::replace_string_all(*this, "\n", text);
}

void cQvString::replaceNewlineBySpace()
{
    // Most texts (every log message passes here) hold no line break at all.
    if (find_first_of("\r\n") == npos)
        return;
    qvString::replace_string_all(*this, "\r\n", " ");
    qvString::replace_string_all(*this, "\n\r", " ");
    qvString::replace_string_all(*this, '\n', ' ');
    qvString::replace_string_all(*this, '\r', ' ');
}

void cQvString::urlDecode()
{
    const std::string source(std::move(*this));
    clear();
    reserve(source.size());
    const size_t length = source.size();
    size_t i = 0;
    while (i < length) {
        const char c = source[i];
        if (c == '%' && i + 2 < length) {
            unsigned long long value = 0;
            if (cQvString(source.substr(i + 1, 2)).toUint64FromHexString(value)) {
                push_back(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        push_back(c);
        ++i;
    }
}

// ---- splitting ----------------------------------------------------------------------

void cQvString::splitString(std::vector<cQvString>& tokens, char separator, bool trim) const
{
    splitAtSeparator(*this, tokens, separator, trim);
}

void cQvString::splitString(std::vector<cQvString>& tokens, char separator) const
{
    splitAtSeparator(*this, tokens, separator, true);
}

void cQvString::splitString(std::vector<cQvString>& tokens) const
{
    splitAtSeparator(*this, tokens, '\n', true);
}

void cQvString::splitString(std::vector<std::string>& tokens, char separator, bool trim) const
{
    splitAtSeparator(*this, tokens, separator, trim);
}

void cQvString::splitString(std::vector<std::string>& tokens, char separator) const
{
    splitAtSeparator(*this, tokens, separator, false);
}

void cQvString::splitString(std::vector<std::string>& tokens) const
{
    splitAtSeparator(*this, tokens, '\n', false);
}

void cQvString::splitStringIsAnyOf(std::vector<cQvString>& tokens, const std::string& separators,
                                   bool trim) const
{
    splitAtAnyOf(*this, tokens, cByteSet(separators.data(), separators.size()), trim);
}

void cQvString::splitStringIsAnyOf(std::vector<cQvString>& tokens,
                                   const std::string& separators) const
{
    splitAtAnyOf(*this, tokens, cByteSet(separators.data(), separators.size()), false);
}

void cQvString::splitStringToWords(std::vector<cQvString>& tokens) const
{
    splitAtAnyOf(*this, tokens, blanks(), true);
}

void cQvString::splitStringWithQuotes(std::vector<cQvString>& tokens) const
{
    tokens.clear();
    // Every byte up to an unquoted blank belongs to the token, so a token is one
    // contiguous piece of the text; quotes stay in it until the trimming.
    const size_t length = size();
    bool inQuotes = false;
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i < length) {
            const char c = (*this)[i];
            if (c == '"')
                inQuotes = !inQuotes;
            if (inQuotes || !blanks().has(c))
                continue;
        }
        if (i > start) {
            cQvString token(substr(start, i - start));
            qvString::trim(token);
            qvString::trim_quotes(token);
            if (!token.empty())
                tokens.push_back(std::move(token));
        }
        start = i + 1;
    }
}

void cQvString::splitStringWithTokenSize(std::vector<cQvString>& tokens, char separator, bool trim,
                                         unsigned int size) const
{
    std::vector<cQvString> whole;
    splitAtSeparator(*this, whole, separator, trim);
    if (size == 0) {
        tokens = std::move(whole);
        return;
    }
    tokens.clear();
    for (const cQvString& token : whole) {
        size_t start = 0;
        while (token.size() - start > size) {
            tokens.emplace_back(token.substr(start, size));
            start += size;
        }
        tokens.emplace_back(token.substr(start));
    }
}

// ---- free helpers -------------------------------------------------------------------

namespace qvString
{

bool check_is_digit_character(char c)
{
    return c >= '0' && c <= '9';
}

bool check_is_alpha_character(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

char convert_to_lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

char convert_to_upper(char c)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void to_lower(std::string& text)
{
    for (char& c : text)
        c = convert_to_lower(c);
}

void to_upper(std::string& text)
{
    for (char& c : text)
        c = convert_to_upper(c);
}

std::string to_lower_copy(const std::string& text)
{
    std::string copy(text);
    to_lower(copy);
    return copy;
}

std::string to_upper_copy(const std::string& text)
{
    std::string copy(text);
    to_upper(copy);
    return copy;
}

void trim(std::string& text)
{
    trimWith(text, blanks(), blanksAndNul(), true);
}

void trim_quotes(std::string& text)
{
    trimWith(text, quoteTrimming(), quoteTrimming(), false);
}

void trim_comma(std::string& text)
{
    trimWith(text, commaTrimming(), commaTrimming(), false);
}

void trim_add_characters(std::string& text, const std::string& extra)
{
    cByteSet leading = blanks();
    cByteSet trailing = blanksAndNul();
    for (const char c : extra) {
        leading.add(c);
        trailing.add(c);
    }
    trimWith(text, leading, trailing, true);
}

void trim_multiple_space(std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' || (!result.empty() && result.back() != ' '))
            result.push_back(c);
    }
    text.swap(result);
}

void replace_string_all(std::string& text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
}

void replace_string_first(std::string& text, char from, char to)
{
    const size_t position = text.find(from);
    if (position != std::string::npos)
        text[position] = to;
}

void replace_string_all(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return;
    size_t position = text.find(from);
    if (position == std::string::npos)
        return;
    // Built into a new string so that many replacements stay linear in the length.
    std::string result;
    result.reserve(text.size());
    size_t copied = 0;
    while (position != std::string::npos) {
        result.append(text, copied, position - copied);
        result.append(to);
        copied = position + from.size();
        position = text.find(from, copied);
    }
    result.append(text, copied, std::string::npos);
    text.swap(result);
}

void replace_string_first(std::string& text, const std::string& from, const std::string& to)
{
    const size_t position = text.find(from);
    if (position != std::string::npos)
        text.replace(position, from.size(), to);
}

void remove_string_all(std::string& text, char c)
{
    std::erase(text, c);
}

void split_string_is_any_of(std::vector<std::string>& tokens, const std::string& text,
                            const std::string& separators)
{
    splitAtAnyOf(text, tokens, cByteSet(separators.data(), separators.size()), true);
}

}  // namespace qvString
}  // namespace qv3
