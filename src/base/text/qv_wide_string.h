// Wide text (one 32-bit character per element) converted from and to multibyte text in
// the current locale, and the wide forms of the qvString helpers (base library).
#pragma once

#include <string>
#include <vector>

namespace qv3
{

class cQvWideString : public std::wstring
{
public:
    cQvWideString() = default;
    // Multibyte text in the current locale; bytes it cannot decode give an empty string.
    cQvWideString(const char* text);
    cQvWideString(const char* text, int length);
    cQvWideString(const std::string& text);
    cQvWideString(const wchar_t* text);
    cQvWideString(const wchar_t* text, int length);
    cQvWideString(const std::wstring& text);

    // Length of a zero-terminated text, counting at most 100000 bytes.
    static unsigned int computeStringSize(const char* text);
    // Null or a length of 0 leaves the string unchanged; otherwise it becomes the wide
    // form of the bytes up to `length` (stopping at a zero byte), empty for a negative
    // length or bytes the locale cannot decode. Trailing zero characters are dropped.
    void create(const char* text, int length);
    // Null or a length of 0 leaves the string unchanged; a negative length empties it;
    // otherwise the `length` characters without trailing zero characters.
    void create(const wchar_t* text, int length);

    // The multibyte form (qvString::to_std_string).
    std::string getStdStr() const;
    // Finds the character whose value is `c` widened with its sign from `start`; stores
    // the position or npos (cut to 32 bits) and returns whether found.
    bool findFirst(char c, unsigned int start, unsigned int& position) const;
    // Throws std::out_of_range when `position` is beyond the length.
    cQvWideString subString(unsigned int position, unsigned int count) const;
    // Splits at `separator` (at LF); never trims, drops empty tokens.
    void splitString(std::vector<cQvWideString>& tokens, wchar_t separator) const;
    void splitString(std::vector<cQvWideString>& tokens) const;
    // Does nothing: wide text is kept as it is.
    void trim() {}
    void upperCase();
    void lowerCase();
    void replaceAll(const std::string& from, const std::string& to);
    void replaceFirst(const std::string& from, const std::string& to);
    // Removes every CR.
    void useNativeNewlineCharacters();
    // Removes every CR, then replaces every LF by the wide form of `text`.
    void replaceNewlineCharacters(const std::string& text);
    // Strict conversions of the multibyte form, as the cQvString members of the same name.
    [[nodiscard]] bool toUnsignedInt(unsigned int& value) const;
    [[nodiscard]] bool toUnsignedInt(unsigned long long& value) const;
    [[nodiscard]] bool toDouble(double& value) const;
};

namespace qvString
{

// The multibyte form of the whole text (up to its first zero character) in the current
// locale; empty when the locale cannot express it.
std::string to_std_string(const std::wstring& text);

// Characters up to 255 through the single-byte toupper/tolower of the current locale.
void to_upper(std::wstring& text);
void to_lower(std::wstring& text);
std::wstring to_upper_copy(const std::wstring& text);
std::wstring to_lower_copy(const std::wstring& text);
// Trimming on whole wide characters; a zero character is trimmed at both ends.
void trim(std::wstring& text);
void trim_quotes(std::wstring& text);
void trim_comma(std::wstring& text);
// An empty `from` changes nothing; inserted text is never searched again.
void replace_string_all(std::wstring& text, const std::wstring& from, const std::wstring& to);
void replace_string_first(std::wstring& text, const std::wstring& from, const std::wstring& to);
void remove_string_all(std::wstring& text, wchar_t c);

}  // namespace qvString
}  // namespace qv3
