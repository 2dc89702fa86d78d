// A curve style changed by a parsed set_curve_style command.
#include <gtest/gtest.h>

#include <string>

#include "command_test_support.h"
#include "gui/wave_reader/zovu_diridada_widget/styles/curve_style.h"

namespace curve_style_from_command_test
{

// A style unlike the default in every field.
wxCurveStyle startStyle()
{
    wxCurveStyle style;
    style.realColour = 0x112233;
    style.imagColour = 0x445566;
    style.realLineWidth = 3;
    style.imagLineWidth = 4;
    style.realLineStyle = curveStyle::line_dotted;
    style.imagLineStyle = curveStyle::line_dashed;
    style.realSymbol = 2;
    style.imagSymbol = 3;
    return style;
}

std::string describeStyle(const wxCurveStyle& s)
{
    char text[160];
    std::snprintf(text, sizeof text, "real %06x w%d l%d s%d imag %06x w%d l%d s%d", s.realColour,
                  s.realLineWidth, s.realLineStyle, s.realSymbol, s.imagColour, s.imagLineWidth,
                  s.imagLineStyle, s.imagSymbol);
    return text;
}

TEST(CurveStyleFromCommand, FieldsInRangeOnly)
{
    struct cCase
    {
        const char* line;
        const char* style;
    };
    const cCase cases[] = {
        {"set_curve_style s c", "real 112233 w3 l3 s2 imag 445566 w4 l4 s3"},
        // "x" names no line style; -1 gives no width or colour: only the symbols change.
        {"set_curve_style * * x automatic -1 -1 -1 -1 x automatic -1 -1 -1",
         "real 112233 w3 l3 s10 imag 445566 w4 l4 s10"},
        {"set_curve_style s c \"dashed line\" crosses 5 255 0 16 histogram \"up triangles\" 1 1 2 "
         "3",
         "real 1000ff w5 l4 s1 imag 030201 w1 l6 s5"},
        // Widths 0 and 6 and a component 256 change nothing; names compare exactly.
        {"set_curve_style s c \"Dashed Line\" Crosses 0 255 0 256 \"no line\" x 6 0 0 0",
         "real 112233 w3 l3 s2 imag 000000 w4 l1 s3"},
    };
    for (const cCase& c : cases) {
        const commandTest::cParsed parsed = commandTest::parseLine(c.line);
        ASSERT_TRUE(parsed.ok) << c.line;
        wxCurveStyle style = startStyle();
        style.setStyle(parsed.command);
        EXPECT_EQ(describeStyle(style), c.style) << c.line;
    }
}

}  // namespace curve_style_from_command_test
