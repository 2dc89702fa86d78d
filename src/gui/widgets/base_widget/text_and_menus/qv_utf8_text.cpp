// UTF-8 checks and repair for text handed to the native toolkit.
#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"

namespace qvUtf8Text
{

namespace
{

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed sequence starting at position, 0 when there is none. NUL is
// not accepted: GTK ends its texts there.
size_t sequenceLength(const std::string& text, size_t position)
{
    const auto at = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(position);
    const size_t left = text.size() - position;
    if (lead == 0)
        return 0;
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    unsigned char low = 0x80;   // bounds of the second byte: they exclude overlong forms,
    unsigned char high = 0xBF;  // surrogates and code points above U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    if (at(position + 1) < low || at(position + 1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i) {
        if (!isContinuation(at(position + i)))
            return 0;
    }
    return length;
}

}  // namespace

bool checkIsValidUtf8(const std::string& text)
{
    for (size_t position = 0; position < text.size();) {
        const size_t length = sequenceLength(text, position);
        if (length == 0)
            return false;
        position += length;
    }
    return true;
}

std::string makeValidUtf8(const std::string& text)
{
    if (checkIsValidUtf8(text))
        return text;
    std::string result;
    result.reserve(text.size() + text.size() / 2);
    for (size_t position = 0; position < text.size();) {
        const size_t length = sequenceLength(text, position);
        if (length > 0) {
            result.append(text, position, length);
            position += length;
            continue;
        }
        const unsigned char byte = static_cast<unsigned char>(text[position]);
        if (byte == 0) {
            result += "\xEF\xBF\xBD";
        } else {
            // Only bytes 0x80..0xFF get here: two-byte form of the Latin-1 code point.
            result += static_cast<char>(0xC0 | (byte >> 6));
            result += static_cast<char>(0x80 | (byte & 0x3F));
        }
        ++position;
    }
    return result;
}

size_t findCharacterBoundary(const std::string& text, size_t position)
{
    if (position >= text.size())
        return text.size();
    for (int skipped = 0; skipped < 3 && position < text.size(); ++skipped) {
        if (!isContinuation(static_cast<unsigned char>(text[position])))
            break;
        ++position;
    }
    return position;
}

}  // namespace qvUtf8Text
