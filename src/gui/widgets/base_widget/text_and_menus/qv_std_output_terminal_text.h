// How the standard-output window keeps its text short: old text is dropped before an
// append once the text has grown past a limit. Widget toolkit core.
#pragma once

#include <cstddef>
#include <string>

namespace qvStdOutputTerminal
{

// Bytes above which old text is dropped, and how many of the last bytes are kept then.
constexpr size_t maxTextLength = 10000;
constexpr size_t keptTextLength = 1000;

// Where the part of text kept before the next append starts: 0 while text is at most
// maxTextLength bytes long; else the last keptTextLength bytes, moved forward to the next
// character boundary so that no UTF-8 character is cut.
size_t computeKeptTextStart(const std::string& text);

}  // namespace qvStdOutputTerminal
