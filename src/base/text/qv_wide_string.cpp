// Wide text and its conversions from and to multibyte text in the current locale.
#include "base/text/qv_wide_string.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/text/qv_string.h"

namespace qv3
{

namespace
{

constexpr unsigned int kMaximumCountedBytes = 100000;

bool isBlank(wchar_t c)
{
    return c == L'\t' || c == L'\n' || c == L'\r' || c == L' ';
}

template <typename InSet>
void trimWide(std::wstring& text, InSet inSet)
{
    std::size_t first = 0;
    while (first < text.size() && inSet(text[first]))
        ++first;
    if (first == text.size()) {
        text.clear();
        return;
    }
    std::size_t last = text.size();
    while (last > first + 1 && inSet(text[last - 1]))
        --last;
    text = text.substr(first, last - first);
}

// Multibyte form of at most `limit` bytes of whole characters; npos as limit means
// the whole text. Empty when the locale cannot express a character.
std::string toMultibyte(const std::wstring& text, std::size_t limit)
{
    if (text.empty())
        return std::string();
    const wchar_t* source = text.c_str();
    std::mbstate_t state{};
    const std::size_t needed = std::wcsrtombs(nullptr, &source, 0, &state);
    if (needed == static_cast<std::size_t>(-1))
        return std::string();
    std::size_t capacity = std::min(needed, limit);
    std::string result(capacity, '\0');
    source = text.c_str();
    state = std::mbstate_t{};
    // Stops before a character that would not fit whole into `capacity` bytes.
    const std::size_t written = std::wcsrtombs(result.data(), &source, capacity, &state);
    if (written == static_cast<std::size_t>(-1))
        return std::string();
    result.resize(written);
    return result;
}

}  // namespace

// ------------------------------------------------------- cQvString from wide text

cQvString::cQvString(const wchar_t* text)
{
    if (text != nullptr)
        assign(qvString::to_std_string(std::wstring(text)));
}

cQvString::cQvString(const wchar_t* text, int count)
{
    if (count > 0)
        create(text, static_cast<unsigned int>(count));
}

void cQvString::create(const wchar_t* text, unsigned int count)
{
    if (text == nullptr || count == 0)
        return;
    // Only the first `count` characters are read: each one gives at least one byte.
    const std::wstring prefix(text, ::wcsnlen(text, count));
    assign(toMultibyte(prefix, count));
    while (!empty() && std::string::back() == '\0')
        pop_back();
}

cQvString::cQvString(const std::wstring& text) : std::string(qvString::to_std_string(text)) {}

// ------------------------------------------------------------------ cQvWideString

cQvWideString::cQvWideString(const char* text)
{
    if (text != nullptr)
        create(text, static_cast<int>(computeStringSize(text)));
}

cQvWideString::cQvWideString(const char* text, int length)
{
    create(text, length);
}

cQvWideString::cQvWideString(const std::string& text)
{
    // Lengths beyond the int range are cut; such texts are not wide-text material.
    const std::size_t length = std::min<std::size_t>(text.size(), 0x7FFFFFFF);
    create(text.data(), static_cast<int>(length));
}

cQvWideString::cQvWideString(const wchar_t* text)
{
    if (text != nullptr)
        assign(text);
}

cQvWideString::cQvWideString(const wchar_t* text, int length)
{
    create(text, length);
}

cQvWideString::cQvWideString(const std::wstring& text)
{
    const std::size_t length = std::min<std::size_t>(text.size(), 0x7FFFFFFF);
    create(text.data(), static_cast<int>(length));
}

unsigned int cQvWideString::computeStringSize(const char* text)
{
    if (text == nullptr)
        return 0;
    return static_cast<unsigned int>(strnlen(text, kMaximumCountedBytes));
}

void cQvWideString::create(const char* text, int length)
{
    if (text == nullptr || length == 0)
        return;
    clear();
    if (length < 0)
        return;
    const std::string bytes(text, strnlen(text, static_cast<std::size_t>(length)));
    if (bytes.empty())
        return;
    // A multibyte text never has more characters than bytes.
    std::wstring wide(bytes.size(), L'\0');
    const char* source = bytes.c_str();
    std::mbstate_t state{};
    const std::size_t converted = std::mbsrtowcs(wide.data(), &source, wide.size(), &state);
    if (converted == static_cast<std::size_t>(-1))
        return;
    wide.resize(converted);
    assign(wide);
    while (!empty() && std::wstring::back() == L'\0')
        pop_back();
}

void cQvWideString::create(const wchar_t* text, int length)
{
    if (text == nullptr || length == 0)
        return;
    clear();
    if (length < 0)
        return;
    std::size_t end = static_cast<std::size_t>(length);
    while (end > 0 && text[end - 1] == L'\0')
        --end;
    assign(text, end);
}

std::string cQvWideString::getStdStr() const
{
    return qvString::to_std_string(*this);
}

bool cQvWideString::findFirst(char c, unsigned int start, unsigned int& position) const
{
    // Widened with its sign: bytes from 128 up never find a character.
    const wchar_t wide = static_cast<wchar_t>(static_cast<signed char>(c));
    const size_type found = find(wide, start);
    position = static_cast<unsigned int>(found);
    return found != npos;
}

cQvWideString cQvWideString::subString(unsigned int position, unsigned int count) const
{
    return cQvWideString(substr(position, count));
}

void cQvWideString::splitString(std::vector<cQvWideString>& tokens, wchar_t separator) const
{
    tokens.clear();
    size_type start = 0;
    while (start < size()) {
        size_type end = find(separator, start);
        if (end == npos)
            end = size();
        if (end > start)
            tokens.emplace_back(substr(start, end - start));
        start = end + 1;
    }
}

void cQvWideString::splitString(std::vector<cQvWideString>& tokens) const
{
    splitString(tokens, L'\n');
}

void cQvWideString::upperCase()
{
    qvString::to_upper(*this);
}

void cQvWideString::lowerCase()
{
    qvString::to_lower(*this);
}

void cQvWideString::replaceAll(const std::string& from, const std::string& to)
{
    qvString::replace_string_all(*this, cQvWideString(from), cQvWideString(to));
}

void cQvWideString::replaceFirst(const std::string& from, const std::string& to)
{
    qvString::replace_string_first(*this, cQvWideString(from), cQvWideString(to));
}

void cQvWideString::useNativeNewlineCharacters()
{
    qvString::remove_string_all(*this, L'\r');
}

void cQvWideString::replaceNewlineCharacters(const std::string& text)
{
    qvString::remove_string_all(*this, L'\r');
    qvString::replace_string_all(*this, L"\n", cQvWideString(text));
}

bool cQvWideString::toUnsignedInt(unsigned int& value) const
{
    return cQvString(getStdStr()).toUnsignedInt(value);
}

bool cQvWideString::toUnsignedInt(unsigned long long& value) const
{
    return cQvString(getStdStr()).toUnsignedInt(value);
}

bool cQvWideString::toDouble(double& value) const
{
    return cQvString(getStdStr()).toDouble(value);
}

// ------------------------------------------------------------- qvString wide helpers

namespace qvString
{

std::string to_std_string(const std::wstring& text)
{
    return toMultibyte(text, std::string::npos);
}

void to_upper(std::wstring& text)
{
    for (wchar_t& c : text) {
        if (c >= 0 && c <= 255)
            c = static_cast<wchar_t>(std::toupper(static_cast<int>(c)));
    }
}

void to_lower(std::wstring& text)
{
    for (wchar_t& c : text) {
        if (c >= 0 && c <= 255)
            c = static_cast<wchar_t>(std::tolower(static_cast<int>(c)));
    }
}

std::wstring to_upper_copy(const std::wstring& text)
{
    std::wstring copy(text);
    to_upper(copy);
    return copy;
}

std::wstring to_lower_copy(const std::wstring& text)
{
    std::wstring copy(text);
    to_lower(copy);
    return copy;
}

void trim(std::wstring& text)
{
    trimWide(text, [](wchar_t c) { return isBlank(c) || c == L'\0'; });
}

void trim_quotes(std::wstring& text)
{
    trimWide(text, [](wchar_t c) { return isBlank(c) || c == L'\0' || c == L'"' || c == L'\''; });
}

void trim_comma(std::wstring& text)
{
    trimWide(text, [](wchar_t c) { return isBlank(c) || c == L'\0' || c == L','; });
}

void replace_string_all(std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    if (from.empty())
        return;
    std::size_t position = text.find(from);
    while (position != std::wstring::npos) {
        text.replace(position, from.size(), to);
        position = text.find(from, position + to.size());
    }
}

void replace_string_first(std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    if (from.empty())
        return;
    const std::size_t position = text.find(from);
    if (position != std::wstring::npos)
        text.replace(position, from.size(), to);
}

void remove_string_all(std::wstring& text, wchar_t c)
{
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

}  // namespace qvString
}  // namespace qv3
