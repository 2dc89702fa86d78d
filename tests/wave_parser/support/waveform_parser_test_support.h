// Test support of the waveform data interface: the messages its logger callback hands out,
// collected in order, and searches over them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace waveformParserTest
{

// The level and text of each message, in the order they were logged.
using cWaveformTestMessages = std::vector<std::pair<int, std::string>>;

// The logger callback: user is the cWaveformTestMessages that collects.
inline void collectWaveformTestMessage(void* user, int level, const char* text)
{
    static_cast<cWaveformTestMessages*>(user)->emplace_back(level, text);
}

// Whether a message of exactly that text was logged, at any level.
inline bool loggedText(const cWaveformTestMessages& messages, const std::string& text)
{
    for (const auto& [level, logged] : messages) {
        if (logged == text)
            return true;
    }
    return false;
}

// Whether a message of exactly that text was logged at that level.
inline bool loggedText(const cWaveformTestMessages& messages, int level, const std::string& text)
{
    for (const auto& [loggedLevel, logged] : messages) {
        if (loggedLevel == level && logged == text)
            return true;
    }
    return false;
}

}  // namespace waveformParserTest
