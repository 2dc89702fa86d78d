// Test helper: compares a text with a shape in which '#' stands for one decimal digit
// and '?' for any byte; every other byte stands for itself. Used where a clock reading
// or the time of day varies from run to run.
#pragma once

#include <string>
#include <string_view>

namespace qvtest
{

// The local ctime form ("Thu Jan  1 00:00:00 1970") and an elapsed time below 100 h.
inline const std::string localTimeShape = "??? ??? ?# ##:##:## ####";
inline const std::string elapsedShape = "##:##:##.###";

inline bool matchesShape(std::string_view text, std::string_view shape)
{
    if (text.size() != shape.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (shape[i] == '?')
            continue;
        if (shape[i] == '#' ? (text[i] < '0' || text[i] > '9') : text[i] != shape[i])
            return false;
    }
    return true;
}

}  // namespace qvtest
