// The curve style: defaults and setters, pens, names and cycling lists, copies of one part,
// the stored form with its repairs, and the menu fragments that edit a style.
#include "gui/wave_reader/zovu_diridada_widget/styles/curve_style.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "settings/data_base_serializer.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace curve_style_test
{

namespace codes = qv3::curvePlotProperties;
using qv3::cQvMenuEntry;

// The eight values of a style, real then imaginary, for comparisons.
std::vector<std::int64_t> curveStyleValues(const wxCurveStyle& style)
{
    return {style.realColour,    style.imagColour,    style.realLineWidth, style.imagLineWidth,
            style.realLineStyle, style.imagLineStyle, style.realSymbol,    style.imagSymbol};
}

// A style with every value away from the defaults.
wxCurveStyle curveStyleSample()
{
    wxCurveStyle style;
    style.realColour = 0x0000FF;
    style.imagColour = 0x00FF00;
    style.realLineWidth = 3;
    style.imagLineWidth = 4;
    style.realLineStyle = curveStyle::line_dashed;
    style.imagLineStyle = curveStyle::line_histogram;
    style.realSymbol = curveStyle::symbol_diamonds;
    style.imagSymbol = curveStyle::symbol_automatic;
    return style;
}

TEST(CurveStyle, DefaultsAreGreySolidWithoutSymbols)
{
    const wxCurveStyle style;
    EXPECT_EQ(curveStyleValues(style),
              (std::vector<std::int64_t>{0x808080, 0x808080, 1, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(style.checkDrawRealLine());
    EXPECT_TRUE(style.checkDrawImagLine());
    const qvDrawContext::cQvPen pen = style.getRealPen();
    EXPECT_EQ(pen.colour, 0x808080u);
    EXPECT_EQ(pen.width, 1u);
    EXPECT_EQ(pen.extraWidth, 0u);
    EXPECT_EQ(pen.style, qvDrawContext::solid);
}

// Each setter with a value it takes and values it ignores; the last case runs the steps of
// "set_curve_style * * x automatic -1 -1 -1 -1 x automatic -1 -1 -1".
TEST(CurveStyle, SettersIgnoreValuesOutsideTheirRanges)
{
    struct cCase
    {
        const char* what;
        std::function<void(wxCurveStyle&)> set;
        std::vector<std::int64_t> expected;  // realColour, imagColour, widths, styles, symbols
    };
    const std::vector<cCase> cases = {
        {"width 0",
         [](wxCurveStyle& s) { s.setRealLineWidth(0); },
         {0x808080, 0x808080, 1, 1, 0, 0, 0, 0}},
        {"width 6",
         [](wxCurveStyle& s) { s.setImagLineWidth(6); },
         {0x808080, 0x808080, 1, 1, 0, 0, 0, 0}},
        {"width 5",
         [](wxCurveStyle& s) {
             s.setRealLineWidth(5);
             s.setImagLineWidth(5);
         },
         {0x808080, 0x808080, 5, 5, 0, 0, 0, 0}},
        {"component 256",
         [](wxCurveStyle& s) { s.setRealLineColour(255, 0, 256); },
         {0x808080, 0x808080, 1, 1, 0, 0, 0, 0}},
        {"component -1",
         [](wxCurveStyle& s) { s.setImagLineColour(-1, 0, 0); },
         {0x808080, 0x808080, 1, 1, 0, 0, 0, 0}},
        // Red in the low byte, alpha 0.
        {"colours",
         [](wxCurveStyle& s) {
             s.setRealLineColour(255, 128, 1);
             s.setImagLineColour(0, 0, 255);
         },
         {0x0180FF, 0xFF0000, 1, 1, 0, 0, 0, 0}},
        {"line style in another case",
         [](wxCurveStyle& s) { s.setLineStyleReal("Dotted Line"); },
         {0x808080, 0x808080, 1, 1, 0, 0, 0, 0}},
        {"line style names",
         [](wxCurveStyle& s) {
             s.setLineStyleReal("dotted line");
             s.setLineStyleImag("automatic");
         },
         {0x808080, 0x808080, 1, 1, 3, 7, 0, 0}},
        {"symbol names",
         [](wxCurveStyle& s) {
             s.setSymbolReal("right triangles");
             s.setSymbolImag("circles ");
         },
         {0x808080, 0x808080, 1, 1, 0, 0, 8, 0}},
        {"set_curve_style steps",
         [](wxCurveStyle& s) {
             s = curveStyleSample();
             s.setLineStyleReal("x");
             s.setSymbolReal("automatic");
             s.setLineStyleImag("x");
             s.setSymbolImag("automatic");
             s.setRealLineWidth(-1);
             s.setRealLineColour(-1, -1, -1);
             s.setImagLineWidth(-1);
             s.setImagLineColour(-1, -1, -1);
         },
         {0x0000FF, 0x00FF00, 3, 4, 4, 6, 10, 10}},
    };
    for (const cCase& c : cases) {
        wxCurveStyle style;
        c.set(style);
        EXPECT_EQ(curveStyleValues(style), c.expected) << c.what;
    }
}

// Which line styles draw a line and with which dash; the solid pens never dash.
TEST(CurveStyle, PensFollowTheLineStyle)
{
    const int dashes[] = {qvDrawContext::solid,       qvDrawContext::solid,
                          qvDrawContext::solid,       qvDrawContext::dotted,
                          qvDrawContext::long_dashed, qvDrawContext::short_dashed,
                          qvDrawContext::solid,       qvDrawContext::solid};
    const bool drawn[] = {true, false, false, true, true, true, false, false};
    for (int lineStyle = 0; lineStyle < 8; ++lineStyle) {
        wxCurveStyle style;
        style.imagLineStyle = lineStyle;
        style.imagLineWidth = 4;
        style.imagColour = 0x123456;
        EXPECT_EQ(style.checkDrawImagLine(), drawn[lineStyle]) << lineStyle;
        const qvDrawContext::cQvPen pen = style.getImagPen();
        EXPECT_EQ(pen.style, dashes[lineStyle]) << lineStyle;
        EXPECT_EQ(pen.width, 4u);
        EXPECT_EQ(pen.colour, 0x123456u);
        EXPECT_EQ(style.getImagSolidPen().style, qvDrawContext::solid) << lineStyle;
        EXPECT_TRUE(style.checkDrawRealLine());
    }
}

TEST(CurveStyle, NamesAndCyclingLists)
{
    EXPECT_EQ(curveStyle::line_style_type_to_string(curveStyle::line_short_dashed),
              "short dashed line");
    EXPECT_EQ(curveStyle::line_style_type_to_string(-1), "");
    EXPECT_EQ(curveStyle::line_style_type_to_string(8), "");
    EXPECT_EQ(curveStyle::symbol_type_to_string(curveStyle::symbol_up_triangles), "up triangles");
    EXPECT_EQ(curveStyle::symbol_type_to_string(10), "automatic");
    EXPECT_EQ(curveStyle::symbol_type_to_string(11), "");

    std::vector<int> lines;
    std::vector<int> symbols;
    for (unsigned n = 0; n < 9; ++n) {
        lines.push_back(curveStyle::get_line_style_from_list(n));
        symbols.push_back(curveStyle::get_symbol_from_list(n));
    }
    EXPECT_EQ(lines, (std::vector<int>{0, 3, 4, 5, 0, 3, 4, 5, 0}));
    EXPECT_EQ(symbols, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1}));
    EXPECT_EQ(curveStyle::get_symbol_from_list(4294967295u), curveStyle::symbol_right_triangles);

    const wxCurveStyle style;
    std::vector<std::string> names = {"stale"};
    style.getSymbolsAsStrings(names, true);
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names.front(), "no symbol");
    EXPECT_EQ(names.back(), "automatic");
    style.getSymbolsAsStrings(names, false);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.back(), "histogram");
    style.getLineStylesAsStrings(names, true);
    EXPECT_EQ(names.size(), 8u);
    EXPECT_EQ(names.back(), "automatic");
    style.getLineStylesAsStrings(names, false);
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names.back(), "histogram");
    wxCurveStyle::getDigitalDataAsStrings(names);
    EXPECT_EQ(names, (std::vector<std::string>{"hexadecimal", "decimal", "binary", "octal",
                                               "hexadecimal with base", "decimal with base",
                                               "binary with base", "octal with base"}));
}

// Line style and symbol are copied, the width only when it is 1 to 5, colours never.
TEST(CurveStyle, CopiesOfOnePart)
{
    wxCurveStyle source = curveStyleSample();
    source.realLineWidth = 0;

    wxCurveStyle real;
    real.realLineWidth = 2;
    real.copyRealStyle(source);
    EXPECT_EQ(curveStyleValues(real),
              (std::vector<std::int64_t>{0x808080, 0x808080, 2, 1, 4, 0, 4, 0}));

    wxCurveStyle imag;
    imag.copyImagStyle(source);
    EXPECT_EQ(curveStyleValues(imag),
              (std::vector<std::int64_t>{0x808080, 0x808080, 1, 4, 0, 6, 0, 10}));

    wxCurveStyle crossed;
    crossed.copyImagToRealStyle(source);
    crossed.copyRealToImagStyle(source);
    EXPECT_EQ(curveStyleValues(crossed),
              (std::vector<std::int64_t>{0x808080, 0x808080, 4, 1, 6, 4, 10, 4}));
}

// Two styles stored one after the other come back; the items are two unsigned and six
// signed 32-bit values (tags 18 and 16) and nothing else.
TEST(CurveStyle, StoredFormRoundTrips)
{
    qv3::cDataBaseSerializer serializer;
    serializer.serializing = true;
    wxCurveStyle first = curveStyleSample();
    wxCurveStyle second;
    second.realColour = 0xFFFFFFFF;
    first.serializedeserialize(serializer);
    second.serializedeserialize(serializer);
    const std::string bytes = serializer.getBufferAsString();
    ASSERT_EQ(bytes.size(), 2u * 8u * 8u);
    const auto tagAt = [&bytes](std::size_t item) {
        std::uint32_t tag = 0;
        std::memcpy(&tag, bytes.data() + item * 8, 4);
        return tag;
    };
    EXPECT_EQ(tagAt(0), 18u);
    EXPECT_EQ(tagAt(1), 18u);
    for (std::size_t item = 2; item < 8; ++item)
        EXPECT_EQ(tagAt(item), 16u) << item;

    serializer.serializing = false;
    wxCurveStyle readFirst;
    wxCurveStyle readSecond;
    readFirst.serializedeserialize(serializer);
    readSecond.serializedeserialize(serializer);
    EXPECT_EQ(curveStyleValues(readFirst), curveStyleValues(first));
    EXPECT_EQ(curveStyleValues(readSecond), curveStyleValues(second));
}

// Stored values outside the ranges are repaired on reading only: widths clamped, symbols
// crosses, line styles solid; colours as stored.
TEST(CurveStyle, StoredValuesOutOfRangeAreRepaired)
{
    struct cCase
    {
        std::int32_t widths[2];
        std::int32_t lineStyles[2];
        std::int32_t symbols[2];
        std::vector<std::int64_t> expected;
    };
    const cCase cases[] = {
        {{0, 9}, {8, -3}, {-1, 11}, {0xAABBCCDD, 7, 1, 5, 0, 0, 1, 1}},
        {{-5, 5}, {7, 0}, {10, 0}, {0xAABBCCDD, 7, 1, 5, 7, 0, 10, 0}},
    };
    for (const cCase& c : cases) {
        qv3::cDataBaseSerializer serializer;
        serializer.serializing = true;
        serializer.ser(std::uint32_t{0xAABBCCDD});
        serializer.ser(std::uint32_t{7});
        for (const std::int32_t* pair : {c.widths, c.lineStyles, c.symbols}) {
            serializer.ser(pair[0]);
            serializer.ser(pair[1]);
        }
        serializer.serializing = false;
        wxCurveStyle style;
        style.serializedeserialize(serializer);
        EXPECT_EQ(curveStyleValues(style), c.expected) << c.widths[0];
    }
}

// The check items of a sub-menu as "id label" plus " checked" and " disabled".
std::vector<std::string> curveStyleMenuItems(const cQvMenuEntry& subMenu)
{
    std::vector<std::string> items;
    for (const cQvMenuEntry& item : subMenu.children) {
        EXPECT_EQ(item.entryType, qv3::qvMenuEntry::entry_check_item);
        items.push_back(std::to_string(item.commandId) + " " + item.label +
                        (item.flagChecked ? " checked" : "") +
                        (item.flagEnabled ? "" : " disabled"));
    }
    return items;
}

class CurveStyleMenus : public ::testing::Test
{
protected:
    qv3::cCurvePlotVariable curve(codes::data_type code, unsigned width = 0)
    {
        return qv3::cCurvePlotVariable(
            nullptr, mContainer.addType("v", code, qv3::curvePlotDataType::unit_volt, width), "c");
    }
    qv3::cCurvePlotDataFile mContainer;
};

// The sub-menus of a complex curve: real part, then the imaginary part from first id + 10
// (widths, symbols) or + 7 (line styles); each checks the part's value.
TEST_F(CurveStyleMenus, TwoPartMenusOfComplexCurves)
{
    wxCurveStyle style = curveStyleSample();
    const qv3::cCurvePlotVariable complex = curve(codes::data_double_complex);
    cQvMenuEntry menu;
    style.appendLineWidthMenu(100, menu, complex);
    style.appendSymbolMenu(200, menu, complex);
    style.appendLineStyleMenu(300, menu, complex);
    ASSERT_EQ(menu.children.size(), 6u);
    const char* labels[] = {"Line Width",    "Line Width (imag)", "Symbol",
                            "Symbol (imag)", "Line Style",        "Line Style (imag)"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(menu.children[i].label, labels[i]);
        EXPECT_EQ(menu.children[i].entryType, qv3::qvMenuEntry::entry_sub_menu);
        EXPECT_EQ(menu.children[i].commandId, 0);
        EXPECT_TRUE(menu.children[i].flagEnabled);
    }
    EXPECT_EQ(curveStyleMenuItems(menu.children[0]),
              (std::vector<std::string>{"100 1", "101 2", "102 3 checked", "103 4", "104 5"}));
    EXPECT_EQ(curveStyleMenuItems(menu.children[1]),
              (std::vector<std::string>{"110 1", "111 2", "112 3", "113 4 checked", "114 5"}));
    const std::vector<std::string> symbols = curveStyleMenuItems(menu.children[2]);
    ASSERT_EQ(symbols.size(), 10u);
    EXPECT_EQ(symbols[4], "204 diamonds checked");
    EXPECT_EQ(symbols[9], "209 histogram");
    const std::vector<std::string> imagSymbols = curveStyleMenuItems(menu.children[3]);
    ASSERT_EQ(imagSymbols.size(), 10u);
    EXPECT_EQ(imagSymbols.front(), "210 no symbol");
    EXPECT_EQ(imagSymbols.back(), "219 histogram");  // "automatic" is not offered
    EXPECT_EQ(curveStyleMenuItems(menu.children[4]),
              (std::vector<std::string>{"300 solid line", "301 no line", "302 data points",
                                        "303 dotted line", "304 dashed line checked",
                                        "305 short dashed line", "306 histogram"}));
    EXPECT_EQ(curveStyleMenuItems(menu.children[5]),
              (std::vector<std::string>{"307 solid line", "308 no line", "309 data points",
                                        "310 dotted line", "311 dashed line",
                                        "312 short dashed line", "313 histogram checked"}));

    cQvMenuEntry real;
    style.appendLineStyleMenu(300, real, curve(codes::data_double));
    EXPECT_EQ(real.children.size(), 1u);
    cQvMenuEntry imagOnly;
    style.appendSymbolMenu(50, imagOnly, true, curve(codes::data_double));
    ASSERT_EQ(imagOnly.children.size(), 1u);
    EXPECT_EQ(imagOnly.children[0].label, "Symbol");
    EXPECT_EQ(curveStyleMenuItems(imagOnly.children[0]).back(), "59 histogram");
}

// Buses offer no symbol, digital curves no line style, discrete curves no histogram.
TEST_F(CurveStyleMenus, DigitalAndDiscreteCurvesDisableEntries)
{
    wxCurveStyle style;
    style.realSymbol = curveStyle::symbol_circles;
    style.realLineStyle = curveStyle::line_dotted;
    struct cCase
    {
        const char* what;
        qv3::cCurvePlotVariable curve;
        std::vector<std::string> symbols;
        std::vector<std::string> lineStyles;
    };
    const std::vector<cCase> cases = {
        {"4-bit bus",
         curve(codes::data_interleaved_sparse_logic_vector, 4),
         {"0 no symbol checked disabled", "1 crosses disabled", "2 circles disabled",
          "3 rectangles disabled", "4 diamonds disabled", "5 up triangles disabled",
          "6 down triangles disabled", "7 left triangles disabled", "8 right triangles disabled",
          "9 histogram disabled"},
         {"0 solid line checked disabled", "1 no line disabled", "2 data points disabled",
          "3 dotted line disabled", "4 dashed line disabled", "5 short dashed line disabled",
          "6 histogram disabled"}},
        {"1-bit logic",
         curve(codes::data_interleaved_sparse_logic, 1),
         {"0 no symbol", "1 crosses", "2 circles checked", "3 rectangles", "4 diamonds",
          "5 up triangles", "6 down triangles", "7 left triangles", "8 right triangles",
          "9 histogram disabled"},
         {"0 solid line checked disabled", "1 no line disabled", "2 data points disabled",
          "3 dotted line disabled", "4 dashed line disabled", "5 short dashed line disabled",
          "6 histogram disabled"}},
        {"discrete",
         curve(codes::data_discrete),
         {"0 no symbol", "1 crosses", "2 circles checked", "3 rectangles", "4 diamonds",
          "5 up triangles", "6 down triangles", "7 left triangles", "8 right triangles",
          "9 histogram disabled"},
         {"0 solid line", "1 no line", "2 data points", "3 dotted line checked", "4 dashed line",
          "5 short dashed line", "6 histogram disabled"}},
        {"real",
         curve(codes::data_float),
         {"0 no symbol", "1 crosses", "2 circles checked", "3 rectangles", "4 diamonds",
          "5 up triangles", "6 down triangles", "7 left triangles", "8 right triangles",
          "9 histogram"},
         {"0 solid line", "1 no line", "2 data points", "3 dotted line checked", "4 dashed line",
          "5 short dashed line", "6 histogram"}},
    };
    for (const cCase& c : cases) {
        cQvMenuEntry menu;
        style.appendSymbolMenu(0, menu, false, c.curve);
        style.appendLineStyleMenu(0, menu, false, c.curve);
        ASSERT_EQ(menu.children.size(), 2u) << c.what;
        EXPECT_EQ(curveStyleMenuItems(menu.children[0]), c.symbols) << c.what;
        EXPECT_EQ(curveStyleMenuItems(menu.children[1]), c.lineStyles) << c.what;
    }
}

}  // namespace curve_style_test
