// cQvString: the program's byte-string type (UTF-8 or 8-bit text) with trimming,
// splitting, replacing, case changes and strict number conversions; base library.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qv3
{

class cQvString : public std::string
{
public:
    // Construction never throws for bad input: null pointers and non-positive lengths
    // give an empty string.
    cQvString() = default;
    cQvString(const std::string& text) : std::string(text) {}
    cQvString(std::string&& text) noexcept : std::string(std::move(text)) {}
    cQvString(const char* text);
    // The first `length` bytes with trailing zero bytes dropped (see initialize).
    cQvString(const char* data, int length);
    cQvString(const unsigned char* data, int length);
    // Multibyte form of wide text in the current locale; defined with the wide-string code.
    cQvString(const wchar_t* text);
    cQvString(const wchar_t* text, int count);
    cQvString(const std::wstring& text);
    // The text a default-formatted output stream writes for the value ("0.1", "1.23457e+06").
    explicit cQvString(const double& value);

    // Null data or a length of 0 leaves the string unchanged; a negative length empties
    // it; otherwise the bytes without their trailing zero bytes replace the string.
    void initialize(const char* data, int length);
    // Null text or a count of 0 leaves the string unchanged; otherwise it becomes the
    // multibyte form of the text, whole characters of at most `count` bytes (empty when
    // the locale cannot express it). Defined with the wide-string code.
    void create(const wchar_t* text, unsigned int count);

    // ---- queries --------------------------------------------------------------------
    // True when both have the same bytes (hides the standard three-way compare).
    bool compare(const std::string& other) const;
    bool contains(const std::string& text) const;
    bool startsWith(const std::string& prefix) const;
    bool startsWithCaseInsensitive(const std::string& prefix) const;
    bool endsWith(const std::string& suffix) const;
    // Position of the first `c`, or npos.
    size_type findFirst(char c) const;
    // Searches from `start`; stores the position (npos cut to 32 bits when absent).
    bool findFirst(char c, unsigned int start, unsigned int& position) const;
    // The last byte, or 0 for an empty string.
    char back() const;
    bool checkHasNonAsciiCharacters() const;
    // True for tab, LF, CR and the bytes 32 to 126.
    static bool isAsciiCharacter(char c);
    cQvString subString(unsigned int position, unsigned int count) const;
    cQvString subString(unsigned int position) const;
    static void removeEmptyTokens(std::vector<cQvString>& tokens);

    // ---- editing in place -----------------------------------------------------------
    void trim();
    void trimQuotes();
    void trimMultipleSpace();
    void lowerCase();
    void upperCase();
    void upperCaseLetter(unsigned int index);
    // Removes the last byte when its lower-case form equals `c` (pass `c` in lower case).
    void removeLastLowerCase(char c);
    void removeEnd(const std::string& suffix);
    // "name[3]" becomes "name"; "a[]" stays.
    void removeIndex();
    void removeAll(char c);
    void replaceAll(char from, char to);
    // An empty `from` changes nothing.
    void replaceAll(const std::string& from, const std::string& to);
    void replaceFirst(const std::string& from, const std::string& to);
    void useNativeNewlineCharacters();
    void allowNewlineCharacters();
    void replaceNewlineCharacters(const std::string& text);
    void replaceNewlineBySpace();
    void urlDecode();

    // ---- splitting (the list is emptied first) ---------------------------------------
    void splitString(std::vector<cQvString>& tokens, char separator, bool trim) const;
    void splitString(std::vector<cQvString>& tokens, char separator) const;
    void splitString(std::vector<cQvString>& tokens) const;
    void splitString(std::vector<std::string>& tokens, char separator, bool trim) const;
    void splitString(std::vector<std::string>& tokens, char separator) const;
    void splitString(std::vector<std::string>& tokens) const;
    void splitStringIsAnyOf(std::vector<cQvString>& tokens, const std::string& separators,
                            bool trim) const;
    void splitStringIsAnyOf(std::vector<cQvString>& tokens, const std::string& separators) const;
    void splitStringToWords(std::vector<cQvString>& tokens) const;
    void splitStringWithQuotes(std::vector<cQvString>& tokens) const;
    // A size of 0 means no size limit.
    void splitStringWithTokenSize(std::vector<cQvString>& tokens, char separator, bool trim,
                                  unsigned int size) const;
    // Every token as toUint64; an empty or bad token fails and leaves the list empty.
    [[nodiscard]] bool splitString(std::vector<unsigned long long>& values, char separator) const;

    // ---- strict number conversions ----------------------------------------------------
    // The whole string must be the number (leading white space and a sign allowed);
    // "#" starts hexadecimal. Values that do not fit the output type fail. The output
    // is written only on success.
    [[nodiscard]] bool toInt(int& value) const;
    [[nodiscard]] bool toLongLong(long long& value) const;
    [[nodiscard]] bool toInt64(long long& value) const;
    // Decimal only; the empty string gives 0.
    [[nodiscard]] bool toLong(long& value) const;
    [[nodiscard]] bool toUnsignedInt(unsigned long long& value) const;
    [[nodiscard]] bool toUnsignedInt(unsigned int& value) const;
    [[nodiscard]] bool toUint64(unsigned long long& value) const;
    // Hexadecimal digits only, optional leading "0x"; the empty string gives 0.
    [[nodiscard]] bool toUint64FromHexString(unsigned long long& value) const;
    // Correctly rounded and independent of the locale: "." is the decimal mark.
    [[nodiscard]] bool toDouble(double& value) const;
    // As toDouble, and also with the first "," taken as the decimal mark.
    [[nodiscard]] bool toDoubleCommaSep(double& value) const;
    // "(re im)", "(re, im)" or "(1,5,2,5)".
    [[nodiscard]] bool toDoubleComplexCommaSep(double& re, double& im) const;

    // Decimal digits of the value; instantiated for unsigned int.
    template <typename T>
    static std::string toString(const T& value);

    // Replaces the string by the bytes of the file; false when it cannot be opened.
    // Defined with the file-path code.
    [[nodiscard]] bool loadFromFile(const std::string& path);
};

extern template std::string cQvString::toString<unsigned int>(const unsigned int&);

// Free helpers on plain standard strings, working in place.
namespace qvString
{

bool check_is_digit_character(char c);
bool check_is_alpha_character(char c);
char convert_to_lower(char c);
char convert_to_upper(char c);
void to_lower(std::string& text);
void to_upper(std::string& text);
std::string to_lower_copy(const std::string& text);
std::string to_upper_copy(const std::string& text);
void trim(std::string& text);
void trim_quotes(std::string& text);
void trim_comma(std::string& text);
void trim_add_characters(std::string& text, const std::string& extra);
void trim_multiple_space(std::string& text);
void replace_string_all(std::string& text, char from, char to);
void replace_string_first(std::string& text, char from, char to);
// An empty `from` changes nothing.
void replace_string_all(std::string& text, const std::string& from, const std::string& to);
void replace_string_first(std::string& text, const std::string& from, const std::string& to);
void remove_string_all(std::string& text, char c);
void split_string_is_any_of(std::vector<std::string>& tokens, const std::string& text,
                            const std::string& separators);

}  // namespace qvString
}  // namespace qv3
