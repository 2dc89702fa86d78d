// wxCurveStyle: how the viewer draws one curve (colour, line width, line style and symbol
// of the real and of the imaginary part), its names, cycling lists, stored form and the
// menu fragments that edit it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/drawing/qv_draw_context.h"

namespace qv3
{
class cCurvePlotVariable;
class cDataBaseSerializer;
class cQvMenuEntry;
}  // namespace qv3

namespace curveStyle
{

// Line styles. Stored in the viewer settings and named by commands: never renumber.
enum line_style_type : std::int32_t
{
    line_solid = 0,
    line_none = 1,
    line_data_points = 2,
    line_dotted = 3,
    line_dashed = 4,
    line_short_dashed = 5,
    line_histogram = 6,
    line_automatic = 7  // a request: whoever assigns styles replaces it by a cycled value
};

// Symbols. Stored in the viewer settings and named by commands: never renumber.
enum symbol_type : std::int32_t
{
    symbol_none = 0,
    symbol_crosses = 1,
    symbol_circles = 2,
    symbol_rectangles = 3,
    symbol_diamonds = 4,
    symbol_up_triangles = 5,
    symbol_down_triangles = 6,
    symbol_left_triangles = 7,
    symbol_right_triangles = 8,
    symbol_histogram = 9,
    symbol_automatic = 10  // a request, like line_automatic
};

// "solid line", "no line", "data points", "dotted line", "dashed line", "short dashed
// line", "histogram", "automatic"; "" for any other number.
std::string line_style_type_to_string(line_style_type style);
std::string line_style_type_to_string(int style);
// "no symbol", "crosses", "circles", "rectangles", "diamonds", "up triangles", "down
// triangles", "left triangles", "right triangles", "histogram", "automatic"; "" otherwise.
std::string symbol_type_to_string(symbol_type symbol);
std::string symbol_type_to_string(int symbol);

// The drawn line styles in turn for running number n: solid, dotted, dashed, short dashed.
line_style_type get_line_style_from_list(unsigned n);
// The symbols crosses to right triangles in turn for running number n.
symbol_type get_symbol_from_list(unsigned n);

}  // namespace curveStyle

class wxZovuDiridadaCommand;

// A plain value, copied freely. The setters ignore values outside their ranges (widths 1
// to 5, colour components 0 to 255, names of the tables, compared exactly); a stored style
// is repaired when read. Colours are 0xAABBGGRR words (red in the low byte).
class wxCurveStyle
{
public:
    wxCurveStyle() = default;

    void setRealLineWidth(int width);
    void setImagLineWidth(int width);
    // Red, green, blue, each 0 to 255; the colour is opaque (alpha 0).
    void setRealLineColour(int red, int green, int blue);
    void setImagLineColour(int red, int green, int blue);
    void setLineStyleReal(const std::string& name);
    void setLineStyleImag(const std::string& name);
    void setSymbolReal(const std::string& name);
    void setSymbolImag(const std::string& name);
    // The style fields of a set_curve_style command, through the setters above: a name not
    // in the tables, a width outside 1 to 5 or a colour with a component outside 0 to 255
    // (-1 where the command gave none) keeps the part's value. Defined with the commands.
    void setStyle(const wxZovuDiridadaCommand& command);

    // The line style draws a line (solid, dotted, dashed, short dashed).
    bool checkDrawRealLine() const;
    bool checkDrawImagLine() const;
    // Colour, width, extra width 0 and the dash kind of the line style.
    qvDrawContext::cQvPen getRealPen() const;
    qvDrawContext::cQvPen getImagPen() const;
    // The same, always solid.
    qvDrawContext::cQvPen getRealSolidPen() const;
    qvDrawContext::cQvPen getImagSolidPen() const;

    // Line style, symbol and (when 1 to 5) width of one part of other into one part of
    // this style; colours are not copied.
    void copyRealStyle(const wxCurveStyle& other);
    void copyImagStyle(const wxCurveStyle& other);
    void copyRealToImagStyle(const wxCurveStyle& other);
    void copyImagToRealStyle(const wxCurveStyle& other);

    // Both colours as unsigned, then widths, line styles and symbols (real before
    // imaginary) as signed 32-bit items; no header of its own. Reading repairs widths
    // (clamped to 1 to 5), symbols (outside 0 to 10 become crosses) and line styles
    // (outside 0 to 7 become solid). Throws what the serializer throws.
    void serializedeserialize(qv3::cDataBaseSerializer& serializer);

    // The names of symbols 0 to 9 (and "automatic"), of line styles 0 to 6 (and
    // "automatic"), of the digital representations 0 to 7; out is emptied first.
    void getSymbolsAsStrings(std::vector<std::string>& out, bool withAutomatic) const;
    void getLineStylesAsStrings(std::vector<std::string>& out, bool withAutomatic) const;
    static void getDigitalDataAsStrings(std::vector<std::string>& out);

    // Menu fragments: a sub-menu of check items appended to menu's children, for the real
    // or the imaginary part of curve's style. Ids: firstId + width - 1, firstId + symbol,
    // firstId + line style. The forms without imag append the real part's sub-menu and,
    // for a complex curve, the imaginary part's ("... (imag)") from firstId + 10 (width,
    // symbol) or firstId + 7 (line style).
    void appendLineWidthMenu(long firstId, qv3::cQvMenuEntry& menu, bool imag,
                             const qv3::cCurvePlotVariable& curve) const;
    void appendSymbolMenu(long firstId, qv3::cQvMenuEntry& menu, bool imag,
                          const qv3::cCurvePlotVariable& curve) const;
    void appendLineStyleMenu(long firstId, qv3::cQvMenuEntry& menu, bool imag,
                             const qv3::cCurvePlotVariable& curve) const;
    void appendLineWidthMenu(long firstId, qv3::cQvMenuEntry& menu,
                             const qv3::cCurvePlotVariable& curve) const;
    void appendSymbolMenu(long firstId, qv3::cQvMenuEntry& menu,
                          const qv3::cCurvePlotVariable& curve) const;
    void appendLineStyleMenu(long firstId, qv3::cQvMenuEntry& menu,
                             const qv3::cCurvePlotVariable& curve) const;
    // Five items "1" to "5".
    void appendLineWidthMenuImpl(const std::string& label, long firstId, qv3::cQvMenuEntry& menu,
                                 bool imag, const qv3::cCurvePlotVariable& curve) const;
    // Symbols 0 to 9; "histogram" disabled for discrete curves; a digital bus gets every
    // item disabled with only "no symbol" checked.
    void appendSymbolMenuImpl(const std::string& label, long firstId, qv3::cQvMenuEntry& menu,
                              bool imag, const qv3::cCurvePlotVariable& curve) const;
    // Line styles 0 to 6; a digital curve gets every item disabled with only "solid line"
    // checked, a discrete one "histogram" disabled.
    void appendLineStyleMenuImpl(const std::string& label, long firstId, qv3::cQvMenuEntry& menu,
                                 bool imag, const qv3::cCurvePlotVariable& curve) const;

    std::uint32_t realColour = 0x808080;
    std::uint32_t imagColour = 0x808080;
    std::int32_t realLineWidth = 1;
    std::int32_t imagLineWidth = 1;
    std::int32_t realLineStyle = curveStyle::line_solid;
    std::int32_t imagLineStyle = curveStyle::line_solid;
    std::int32_t realSymbol = curveStyle::symbol_none;
    std::int32_t imagSymbol = curveStyle::symbol_none;
};
