// UTF-8 checks for text handed to the native toolkit, which rejects (and drops) text that
// is not valid UTF-8, and character-boundary cuts of such text. Widget toolkit core.
#pragma once

#include <cstddef>
#include <string>

namespace qvUtf8Text
{

// True when text is valid UTF-8 without NUL bytes: what GTK accepts.
bool checkIsValidUtf8(const std::string& text);

// Valid UTF-8 of text: well-formed sequences stay; every other byte is taken as the
// 8-bit (Latin-1) character of that value, which keeps 8-bit text readable; a NUL byte
// becomes U+FFFD. Valid text comes back unchanged.
std::string makeValidUtf8(const std::string& text);

// The first character boundary at or after position (text.size() at most): continuation
// bytes of a sequence are skipped, at most three of them, so a cut never splits a
// character of valid text.
size_t findCharacterBoundary(const std::string& text, size_t position);

}  // namespace qvUtf8Text
