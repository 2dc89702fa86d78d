// The curve style: names, cycling, setters, pens, stored form and menu fragments.
#include "gui/wave_reader/zovu_diridada_widget/styles/curve_style.h"

#include <algorithm>
#include <array>

#include "gui/widgets/base_widget/core/qv_gui_base.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "settings/data_base_serializer.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/derived_curve_function.h"

namespace curveStyle
{

namespace
{

constexpr std::array<const char*, 8> lineStyleNames = {
    "solid line",  "no line",           "data points", "dotted line",
    "dashed line", "short dashed line", "histogram",   "automatic"};

constexpr std::array<const char*, 11> symbolNames = {
    "no symbol",      "crosses",        "circles",         "rectangles", "diamonds", "up triangles",
    "down triangles", "left triangles", "right triangles", "histogram",  "automatic"};

}  // namespace

std::string line_style_type_to_string(line_style_type style)
{
    return line_style_type_to_string(static_cast<int>(style));
}

std::string line_style_type_to_string(int style)
{
    if (style < 0 || style >= static_cast<int>(lineStyleNames.size()))
        return std::string();
    return lineStyleNames[static_cast<std::size_t>(style)];
}

std::string symbol_type_to_string(symbol_type symbol)
{
    return symbol_type_to_string(static_cast<int>(symbol));
}

std::string symbol_type_to_string(int symbol)
{
    if (symbol < 0 || symbol >= static_cast<int>(symbolNames.size()))
        return std::string();
    return symbolNames[static_cast<std::size_t>(symbol)];
}

line_style_type get_line_style_from_list(unsigned n)
{
    static constexpr line_style_type cycle[] = {line_solid, line_dotted, line_dashed,
                                                line_short_dashed};
    return cycle[n % 4];
}

symbol_type get_symbol_from_list(unsigned n)
{
    return static_cast<symbol_type>(symbol_crosses + static_cast<int>(n % 8));
}

}  // namespace curveStyle

namespace
{

using qv3::cQvMenuEntry;
namespace menuKinds = qv3::qvMenuEntry;

bool curveStyleWidthInRange(int width)
{
    return width >= 1 && width <= 5;
}

bool curveStyleComponentsInRange(int red, int green, int blue)
{
    const auto inRange = [](int component) { return component >= 0 && component <= 255; };
    return inRange(red) && inRange(green) && inRange(blue);
}

// Sets value to the first one whose name in the table equals name exactly; leaves it when
// none does.
template <std::size_t count>
void curveStyleSetByName(const std::string& name, const std::array<const char*, count>& names,
                         std::int32_t& value)
{
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end())
        value = static_cast<std::int32_t>(found - names.begin());
}

// The pen's dash kind for a line style: only the drawn dashed styles dash.
int curveStyleDashKind(std::int32_t lineStyle)
{
    switch (lineStyle) {
    case curveStyle::line_dotted:
        return qvDrawContext::dotted;
    case curveStyle::line_dashed:
        return qvDrawContext::long_dashed;
    case curveStyle::line_short_dashed:
        return qvDrawContext::short_dashed;
    default:
        return qvDrawContext::solid;
    }
}

qvDrawContext::cQvPen curveStylePen(std::uint32_t colour, std::int32_t width, int dashKind)
{
    qvDrawContext::cQvPen pen;
    pen.colour = colour;
    pen.width = static_cast<unsigned>(std::max<std::int32_t>(width, 0));
    pen.extraWidth = 0;
    pen.style = dashKind;
    return pen;
}

bool curveStyleDrawsLine(std::int32_t lineStyle)
{
    return lineStyle == curveStyle::line_solid || lineStyle == curveStyle::line_dotted ||
           lineStyle == curveStyle::line_dashed || lineStyle == curveStyle::line_short_dashed;
}

// The line style, symbol and width of one part (real or imaginary) of a style.
struct cCurveStylePart
{
    std::int32_t wxCurveStyle::*lineStyle;
    std::int32_t wxCurveStyle::*symbol;
    std::int32_t wxCurveStyle::*width;
};

constexpr cCurveStylePart curveStyleRealPart{
    &wxCurveStyle::realLineStyle, &wxCurveStyle::realSymbol, &wxCurveStyle::realLineWidth};
constexpr cCurveStylePart curveStyleImagPart{
    &wxCurveStyle::imagLineStyle, &wxCurveStyle::imagSymbol, &wxCurveStyle::imagLineWidth};

// Line style, symbol and (when in range) width of part `from` of source into part `to` of
// target; source may be target.
void curveStyleCopyPart(wxCurveStyle& target, const cCurveStylePart& to, const wxCurveStyle& source,
                        const cCurveStylePart& from)
{
    const std::int32_t width = source.*from.width;
    target.*to.lineStyle = source.*from.lineStyle;
    target.*to.symbol = source.*from.symbol;
    if (curveStyleWidthInRange(width))
        target.*to.width = width;
}

// Appends the sub-menu entry and returns it for its items.
cQvMenuEntry& curveStyleAppendSubMenu(cQvMenuEntry& menu, const std::string& label)
{
    menu.children.emplace_back(0, menuKinds::entry_sub_menu, label, false, true, 0);
    return menu.children.back();
}

void curveStyleAppendItem(cQvMenuEntry& subMenu, long id, const std::string& label, bool checked,
                          bool enabled)
{
    subMenu.children.emplace_back(static_cast<int>(id), menuKinds::entry_check_item, label, checked,
                                  enabled, 0);
}

}  // namespace

// ---- setters ------------------------------------------------------------------------------------

void wxCurveStyle::setRealLineWidth(int width)
{
    if (curveStyleWidthInRange(width))
        realLineWidth = width;
}

void wxCurveStyle::setImagLineWidth(int width)
{
    if (curveStyleWidthInRange(width))
        imagLineWidth = width;
}

void wxCurveStyle::setRealLineColour(int red, int green, int blue)
{
    if (curveStyleComponentsInRange(red, green, blue))
        realColour = cQvGuiBase::composeColour(red, green, blue);
}

void wxCurveStyle::setImagLineColour(int red, int green, int blue)
{
    if (curveStyleComponentsInRange(red, green, blue))
        imagColour = cQvGuiBase::composeColour(red, green, blue);
}

void wxCurveStyle::setLineStyleReal(const std::string& name)
{
    curveStyleSetByName(name, curveStyle::lineStyleNames, realLineStyle);
}

void wxCurveStyle::setLineStyleImag(const std::string& name)
{
    curveStyleSetByName(name, curveStyle::lineStyleNames, imagLineStyle);
}

void wxCurveStyle::setSymbolReal(const std::string& name)
{
    curveStyleSetByName(name, curveStyle::symbolNames, realSymbol);
}

void wxCurveStyle::setSymbolImag(const std::string& name)
{
    curveStyleSetByName(name, curveStyle::symbolNames, imagSymbol);
}

// ---- drawing --------------------------------------------------------------------------------

bool wxCurveStyle::checkDrawRealLine() const
{
    return curveStyleDrawsLine(realLineStyle);
}

bool wxCurveStyle::checkDrawImagLine() const
{
    return curveStyleDrawsLine(imagLineStyle);
}

qvDrawContext::cQvPen wxCurveStyle::getRealPen() const
{
    return curveStylePen(realColour, realLineWidth, curveStyleDashKind(realLineStyle));
}

qvDrawContext::cQvPen wxCurveStyle::getImagPen() const
{
    return curveStylePen(imagColour, imagLineWidth, curveStyleDashKind(imagLineStyle));
}

qvDrawContext::cQvPen wxCurveStyle::getRealSolidPen() const
{
    return curveStylePen(realColour, realLineWidth, qvDrawContext::solid);
}

qvDrawContext::cQvPen wxCurveStyle::getImagSolidPen() const
{
    return curveStylePen(imagColour, imagLineWidth, qvDrawContext::solid);
}

// ---- copies of one part -------------------------------------------------------------------

void wxCurveStyle::copyRealStyle(const wxCurveStyle& other)
{
    curveStyleCopyPart(*this, curveStyleRealPart, other, curveStyleRealPart);
}

void wxCurveStyle::copyImagStyle(const wxCurveStyle& other)
{
    curveStyleCopyPart(*this, curveStyleImagPart, other, curveStyleImagPart);
}

void wxCurveStyle::copyRealToImagStyle(const wxCurveStyle& other)
{
    curveStyleCopyPart(*this, curveStyleImagPart, other, curveStyleRealPart);
}

void wxCurveStyle::copyImagToRealStyle(const wxCurveStyle& other)
{
    curveStyleCopyPart(*this, curveStyleRealPart, other, curveStyleImagPart);
}

// ---- stored form ----------------------------------------------------------------------------

void wxCurveStyle::serializedeserialize(qv3::cDataBaseSerializer& serializer)
{
    std::uint32_t* const colours[] = {&realColour, &imagColour};
    std::int32_t* const numbers[] = {&realLineWidth, &imagLineWidth, &realLineStyle,
                                     &imagLineStyle, &realSymbol,    &imagSymbol};
    if (serializer.serializing) {
        for (const std::uint32_t* colour : colours)
            serializer.ser(*colour);
        for (const std::int32_t* number : numbers)
            serializer.ser(*number);
        return;
    }
    for (std::uint32_t* colour : colours)
        serializer.deser(*colour);
    for (std::int32_t* number : numbers)
        serializer.deser(*number);
    for (std::int32_t* width : {&realLineWidth, &imagLineWidth})
        *width = std::clamp<std::int32_t>(*width, 1, 5);
    for (std::int32_t* symbol : {&realSymbol, &imagSymbol})
        if (*symbol < curveStyle::symbol_none || *symbol > curveStyle::symbol_automatic)
            *symbol = curveStyle::symbol_crosses;
    for (std::int32_t* style : {&realLineStyle, &imagLineStyle})
        if (*style < curveStyle::line_solid || *style > curveStyle::line_automatic)
            *style = curveStyle::line_solid;
}

// ---- name lists -------------------------------------------------------------------------------

void wxCurveStyle::getSymbolsAsStrings(std::vector<std::string>& out, bool withAutomatic) const
{
    out.clear();
    for (int symbol = curveStyle::symbol_none; symbol <= curveStyle::symbol_histogram; ++symbol)
        out.push_back(curveStyle::symbol_type_to_string(symbol));
    if (withAutomatic)
        out.push_back(curveStyle::symbol_type_to_string(curveStyle::symbol_automatic));
}

void wxCurveStyle::getLineStylesAsStrings(std::vector<std::string>& out, bool withAutomatic) const
{
    out.clear();
    for (int style = curveStyle::line_solid; style <= curveStyle::line_histogram; ++style)
        out.push_back(curveStyle::line_style_type_to_string(style));
    if (withAutomatic)
        out.push_back(curveStyle::line_style_type_to_string(curveStyle::line_automatic));
}

void wxCurveStyle::getDigitalDataAsStrings(std::vector<std::string>& out)
{
    out.clear();
    for (int representation = qv3::derivedCurveFunction::digital_hexadecimal;
         representation <= static_cast<int>(qv3::derivedCurveFunction::digital_octal_with_base);
         ++representation)
        out.push_back(qv3::derivedCurveFunction::digital_data_type_to_string(representation));
}

// ---- menu fragments -----------------------------------------------------------------------------

void wxCurveStyle::appendLineWidthMenu(long firstId, cQvMenuEntry& menu, bool imag,
                                       const qv3::cCurvePlotVariable& curve) const
{
    appendLineWidthMenuImpl("Line Width", firstId, menu, imag, curve);
}

void wxCurveStyle::appendSymbolMenu(long firstId, cQvMenuEntry& menu, bool imag,
                                    const qv3::cCurvePlotVariable& curve) const
{
    appendSymbolMenuImpl("Symbol", firstId, menu, imag, curve);
}

void wxCurveStyle::appendLineStyleMenu(long firstId, cQvMenuEntry& menu, bool imag,
                                       const qv3::cCurvePlotVariable& curve) const
{
    appendLineStyleMenuImpl("Line Style", firstId, menu, imag, curve);
}

void wxCurveStyle::appendLineWidthMenu(long firstId, cQvMenuEntry& menu,
                                       const qv3::cCurvePlotVariable& curve) const
{
    appendLineWidthMenuImpl("Line Width", firstId, menu, false, curve);
    if (curve.flagComplex())
        appendLineWidthMenuImpl("Line Width (imag)", firstId + 10, menu, true, curve);
}

void wxCurveStyle::appendSymbolMenu(long firstId, cQvMenuEntry& menu,
                                    const qv3::cCurvePlotVariable& curve) const
{
    appendSymbolMenuImpl("Symbol", firstId, menu, false, curve);
    if (curve.flagComplex())
        appendSymbolMenuImpl("Symbol (imag)", firstId + 10, menu, true, curve);
}

void wxCurveStyle::appendLineStyleMenu(long firstId, cQvMenuEntry& menu,
                                       const qv3::cCurvePlotVariable& curve) const
{
    appendLineStyleMenuImpl("Line Style", firstId, menu, false, curve);
    if (curve.flagComplex())
        appendLineStyleMenuImpl("Line Style (imag)", firstId + 7, menu, true, curve);
}

void wxCurveStyle::appendLineWidthMenuImpl(const std::string& label, long firstId,
                                           cQvMenuEntry& menu, bool imag,
                                           const qv3::cCurvePlotVariable&) const
{
    cQvMenuEntry& subMenu = curveStyleAppendSubMenu(menu, label);
    const std::int32_t current = imag ? imagLineWidth : realLineWidth;
    for (int width = 1; width <= 5; ++width)
        curveStyleAppendItem(subMenu, firstId + width - 1, std::to_string(width), width == current,
                             true);
}

void wxCurveStyle::appendSymbolMenuImpl(const std::string& label, long firstId, cQvMenuEntry& menu,
                                        bool imag, const qv3::cCurvePlotVariable& curve) const
{
    cQvMenuEntry& subMenu = curveStyleAppendSubMenu(menu, label);
    const std::int32_t current = imag ? imagSymbol : realSymbol;
    const bool bus = curve.checkCurveIsDigital() && curve.getVectorSize() > 1;
    const bool discrete = curve.checkIsDiscreteCurve();
    for (int symbol = curveStyle::symbol_none; symbol <= curveStyle::symbol_histogram; ++symbol) {
        const bool checked = bus ? symbol == curveStyle::symbol_none : symbol == current;
        const bool enabled = !bus && !(discrete && symbol == curveStyle::symbol_histogram);
        curveStyleAppendItem(subMenu, firstId + symbol, curveStyle::symbol_type_to_string(symbol),
                             checked, enabled);
    }
}

void wxCurveStyle::appendLineStyleMenuImpl(const std::string& label, long firstId,
                                           cQvMenuEntry& menu, bool imag,
                                           const qv3::cCurvePlotVariable& curve) const
{
    cQvMenuEntry& subMenu = curveStyleAppendSubMenu(menu, label);
    const std::int32_t current = imag ? imagLineStyle : realLineStyle;
    const bool digital = curve.checkCurveIsDigital();
    const bool discrete = curve.checkIsDiscreteCurve();
    for (int style = curveStyle::line_solid; style <= curveStyle::line_histogram; ++style) {
        const bool checked = digital ? style == curveStyle::line_solid : style == current;
        const bool enabled = !digital && !(discrete && style == curveStyle::line_histogram);
        curveStyleAppendItem(subMenu, firstId + style, curveStyle::line_style_type_to_string(style),
                             checked, enabled);
    }
}
