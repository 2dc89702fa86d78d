// Text helpers shared by the parser and the option searches of the command language, and by
// the settings that choose among their names by text.
#pragma once

#include <string>

namespace qv3
{
class cQvLogger;
}  // namespace qv3

namespace zovuDiridadaCommandParser
{

// "Interactive Mode: bad 1st argument.", "... bad 2nd argument." and so on by position, at
// warning level.
void warnBadArgument(qv3::cQvLogger& logger, unsigned position);

// Lower case of the ASCII letters only, whatever the process locale: command words, keywords
// and the values the language compares are ASCII, and other bytes (UTF-8 names) stay as they
// are.
inline char toLowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

inline void toLowerAscii(std::string& text)
{
    for (char& c : text)
        c = toLowerAscii(c);
}

inline std::string toLowerAsciiCopy(std::string text)
{
    toLowerAscii(text);
    return text;
}

}  // namespace zovuDiridadaCommandParser
