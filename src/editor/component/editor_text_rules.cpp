// Rules of the editing component about characters.
#include "editor/component/editor_text_rules.h"

#include <glib.h>

namespace qv3
{

editorText::char_class editorText::classOf(unsigned char byte)
{
    if (byte == '\r' || byte == '\n')
        return char_class::line_end;
    if (byte < 0x20 || byte == ' ')
        return char_class::blank;
    if (byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
        (byte >= 'A' && byte <= 'Z') || byte == '_')
        return char_class::word;
    return char_class::punctuation;
}

unsigned int editorText::decodeCharacter(const unsigned char* bytes, long long count, bool utf8,
                                         int& length)
{
    length = 1;
    if (bytes[0] < 0x80)
        return bytes[0];
    if (utf8) {
        const gunichar decoded = g_utf8_get_char_validated(
            reinterpret_cast<const gchar*>(bytes), static_cast<gssize>(count < 4 ? count : 4));
        if (decoded != static_cast<gunichar>(-1) && decoded != static_cast<gunichar>(-2)) {
            length = g_utf8_skip[bytes[0]];
            return decoded;
        }
    }
    return raw_byte_base + bytes[0];
}

unsigned int editorText::foldCharacter(unsigned int character)
{
    if (character < 0x80)
        return character >= 'A' && character <= 'Z' ? character + ('a' - 'A') : character;
    if (character >= raw_byte_base)
        return character;
    const gunichar folded = g_unichar_tolower(g_unichar_toupper(character));
    return folded < 0x80 ? character : folded;
}

std::string editorText::mapCase(const std::string& text, bool upper, bool utf8)
{
    std::string mapped;
    mapped.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const auto count = static_cast<long long>(text.size());
    for (long long i = 0; i < count;) {
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            if (upper && c >= 'a' && c <= 'z')
                mapped.push_back(static_cast<char>(c - ('a' - 'A')));
            else if (!upper && c >= 'A' && c <= 'Z')
                mapped.push_back(static_cast<char>(c + ('a' - 'A')));
            else
                mapped.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        int length = 1;
        const unsigned int character = decodeCharacter(bytes + i, count - i, utf8, length);
        if (character >= raw_byte_base) {
            mapped.push_back(static_cast<char>(c));
        } else {
            gchar encoded[8];
            const gint n = g_unichar_to_utf8(
                upper ? g_unichar_toupper(character) : g_unichar_tolower(character), encoded);
            mapped.append(encoded, static_cast<size_t>(n));
        }
        i += length;
    }
    return mapped;
}

}  // namespace qv3
