// Rules of the editing component about characters: the classes that delimit words, case
// folding for searches and case mapping for the case commands. Bytes of valid UTF-8 count as
// characters when the code page is UTF-8; every other byte counts as a character of its own.
#pragma once

#include <string>

namespace qv3::editorText
{

inline constexpr int code_page_utf8 = 65001;

// Classes of a byte: words are letters, digits, '_' and every byte from 0x80 on; CR and LF
// end lines; other control bytes and the space are blanks; the rest is punctuation.
enum class char_class
{
    blank,
    line_end,
    word,
    punctuation
};
char_class classOf(unsigned char byte);

// One character at bytes (count > 0 bytes available): its length in bytes and its value; a
// byte that starts no valid UTF-8 sequence (or any byte, without utf8) is a character of its
// own with the value raw_byte_base + byte, so that it never equals a decoded character.
inline constexpr unsigned int raw_byte_base = 0x110000;
unsigned int decodeCharacter(const unsigned char* bytes, long long count, bool utf8, int& length);
// The value a case-blind search compares: ASCII letters in lower case; with utf8 every other
// letter by its simple lower case of its upper case, except that it never becomes ASCII.
unsigned int foldCharacter(unsigned int character);
// The text in upper or lower case: ASCII letters always, other characters only with utf8;
// bytes that are no valid UTF-8 stay as they are.
std::string mapCase(const std::string& text, bool upper, bool utf8);

}  // namespace qv3::editorText
