// wxPlotDrawerColBuffer: the marks of one pixel column of a curve, one bit per pixel row, so
// that every marked pixel gets one symbol however many values fall on it. One per plot
// window; every pass resizes and empties it at its start and leaves it empty.
#pragma once

#include <vector>

class gtkQvMemoryDrawContextInverted;

class wxPlotDrawerColBuffer
{
public:
    wxPlotDrawerColBuffer() = default;

    // Rows min(a, b) - 100 to max(a, b) + 98 (max - min + 200 of them), all clear.
    void resize(int a, int b);
    // Marks a row; rows outside the buffer's range are dropped.
    void insert(int row);
    // All clear; the row range stays.
    void clear();

    // Flushes of the current column: each marked row, bottom to top, gets its shape at
    // (column, row); the buffer is empty afterwards. size is the symbol's half-size
    // (circles: the diameter).
    void drawPoints(gtkQvMemoryDrawContextInverted& dc);
    void drawCrosses(gtkQvMemoryDrawContextInverted& dc, int size);
    void drawCircles(gtkQvMemoryDrawContextInverted& dc, int size);
    void drawBoxes(gtkQvMemoryDrawContextInverted& dc, int size);
    void drawDiamonds(gtkQvMemoryDrawContextInverted& dc, int size);
    void drawUpTriangles(gtkQvMemoryDrawContextInverted& dc, int size);
    void drawDownTriangles(gtkQvMemoryDrawContextInverted& dc, int size);
    void drawLeftTriangles(gtkQvMemoryDrawContextInverted& dc, int size);
    void drawRightTriangles(gtkQvMemoryDrawContextInverted& dc, int size);

    bool empty() const { return lowestMark > highestMark; }

    // ---- fields, in declared order -------------------------------------------------------------
    std::vector<bool> marks;
    int rowOffset = 0;
    int lowestMark = 0;
    int highestMark = 0;
    int column = 0;

private:
    template <typename tShape>
    void flush(tShape&& shape);
};
