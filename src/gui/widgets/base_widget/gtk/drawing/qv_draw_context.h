// Pen, brush and line-style records shared by every drawing context of the toolkit, and
// the dash patterns the cairo drawing core applies for the line styles.
#pragma once

namespace qvDrawContext
{

// Line styles of a pen. Stored in curve styles and settings: never renumber.
enum qv_line_style : int
{
    transparent = 0,  // nothing is stroked
    solid = 1,
    long_dashed = 2,
    short_dashed = 3,
    dot_dashed = 4,
    dotted = 5,
};

// "transparent", "solid", "long dashed", "short dashed", "dot dashed", "dotted"; "" for
// any other number.
const char* getLineStyleAsString(int style);

// Dash patterns (on, off, ...) in pixels, applied with offset 0.
inline constexpr double longDashedPattern[] = {4, 8};
inline constexpr double shortDashedPattern[] = {4, 4};
inline constexpr double dotDashedPattern[] = {6, 6, 2, 6};
inline constexpr double dottedPattern[] = {2, 5};

// The dash pattern of a style and its length; none (solid) for any other style.
void getDashPattern(int style, const double*& pattern, int& count);

// Brush styles.
enum brush_style : int
{
    brush_transparent = 0,
    brush_solid = 1,
};

// Colours are 0xAABBGGRR words; alpha 0 and 255 draw opaque, other values alpha/255.
struct cQvPen
{
    unsigned colour = 0xFFFFFF;
    unsigned width = 1;       // pixels
    unsigned extraWidth = 0;  // pixels added to width when the line width is applied
    int style = solid;        // qv_line_style
};

struct cQvBrush
{
    unsigned colour = 0xFFFFFF;
    int style = brush_solid;  // brush_style
};

}  // namespace qvDrawContext
