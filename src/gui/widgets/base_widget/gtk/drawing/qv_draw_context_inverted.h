// cQvDrawContextInverted: a drawing context for plots, whose callers count y upward from
// the bottom of the plot area. The context's own operations keep device coordinates.
#pragma once

#include <utility>

// Plot code converts with the two members: a shape at plot height y goes to device row
// invertedHeight - y, a text whose top is at plot height y gets its baseline at
// invertedHeight + invertedTextAscent - y. The drawing helpers do the same (see
// qvDrawContext::cExtensions).
template <class tContext>
class cQvDrawContextInverted : public tContext
{
public:
    // Marks the inverted contexts for the drawing helpers.
    static constexpr bool flagInvertedContext = true;

    template <class... tArgs>
    explicit cQvDrawContextInverted(tArgs&&... args) : tContext(std::forward<tArgs>(args)...)
    {}

    // Device row of plot height y.
    int invertY(int y) const { return invertedHeight - y; }
    double invertY(double y) const { return invertedHeight - y; }
    // Device baseline of a text whose top is at plot height y.
    int invertTextY(int y) const { return invertedHeight + invertedTextAscent - y; }

    // Height of the plot area in pixels; set by the plot before it draws.
    int invertedHeight = 0;
    // Ascent of the current font in pixels; the plot stores it after each font change.
    int invertedTextAscent = 0;
};
