// Theme settings: colour table with built-in values, user colours that survive a re-probe,
// fonts, metrics and the text-metric cache.
#include "gui/widgets/base_widget/core/qv_system_settings.h"

#include <algorithm>

using namespace qvSystemSettings;

namespace
{

// What a colour type reads before the theme was probed (types 28 and 39 are derived).
constexpr unsigned beforeProbe[color_count] = {
    0xFFFFFF, 0,        0xFF0000, 0x00FF00, 0x21B5E0, 0x00E4FF, 0x0000FF, 0x80FF80,
    0x8080FF, 0xFF8080, 0xD9D9D9, 0xFFFFFF, 0,        0,        0x808080, 0x808080,
    0x84694A, 0xFFFFFF, 0xFFFFFF, 0xD9D9D9, 0xD9D9D9, 0xC3C3C3, 0,        0,
    0x8E8E8E, 0xFFFFFF, 0xD9D9D9, 0xD9D9D9, 0,        0xECECEC, 0xBFFFFF, 0,
    0,        0,        0,        0,        0,        0,        0,        0,
    0xC3C3C3, 0xFFFFFF, 0,        0,        0,        0,        0,        0};

}  // namespace

cQvSystemSettings::cQvSystemSettings()
{
    storedMetrics[metric_stored_2] = 32;
    storedMetrics[metric_small_toolbar_button] = 24;
}

cQvSystemSettings::cQvSystemSettings(int type) : cQvSystemSettings()
{
    systemType = type;
    drawingStyle = type;
}

cQvSystemSettings::~cQvSystemSettings() = default;

void cQvSystemSettings::setThemeProbeFactory(themeProbeFactory factory)
{
    probeFactory = std::move(factory);
}

unsigned cQvSystemSettings::getSystemColor(int type)
{
    // Never while a probe runs: the probe itself may ask for colours.
    if (colourTable.empty() && !probe)
        defineGtkSystemSettings();
    if (type >= 0 && static_cast<size_t>(type) < colourTable.size())
        return colourTable[type];
    return colourBeforeProbe(type);
}

unsigned cQvSystemSettings::colourBeforeProbe(int type)
{
    if (type == color_button_face_hovered || type == color_alt_button_hovered) {
        if (systemType == system_tk)
            return getSystemColor(color_button_face_default);
        return hoveredFaceColour();
    }
    if (type < 0 || type >= color_count)
        return 0;
    return beforeProbe[type];
}

unsigned cQvSystemSettings::hoveredFaceColour()
{
    return mixColours(getSystemColor(color_window_background),
                      getSystemColor(color_highlight_background), 0.2);
}

void cQvSystemSettings::growColourTable(int type)
{
    if (colourTable.empty() && !probe)
        defineGtkSystemSettings();
    while (colourTable.size() < static_cast<size_t>(type) + 1)
        colourTable.push_back(getSystemColor(static_cast<int>(colourTable.size())));
}

void cQvSystemSettings::setSystemColor(int type, unsigned colour)
{
    if (type < 0)
        return;
    growColourTable(type);
    colourTable[type] = colour;
    userColours[type] = colour;
    if (type == color_window_background)
        flagBackgroundColourDefined = true;
    if (type == color_highlight_background && systemType != system_tk)
        setSystemColor(color_button_face_hovered,
                       mixColours(getSystemColor(color_window_background), colour, 0.2));
    ++changeCounter;
}

void cQvSystemSettings::restoreUserDefinedColors()
{
    for (const auto& [type, colour] : userColours) {
        growColourTable(type);
        colourTable[type] = colour;
    }
}

unsigned cQvSystemSettings::getSystemColorStatic(int type)
{
    switch (type) {
    case 2:
        return 0xFF0000;
    case 3:
        return 0x00FF00;
    case 4:
        return 0x21B5E0;
    case 5:
        return 0x00E4FF;
    case 6:
        return 0x0000FF;
    case 7:
        return 0x80FF80;
    case 8:
        return 0x8080FF;
    case 9:
        return 0xFF8080;
    case 43:
        return 0x2A2AA5;
    case 44:
        return 0x00FF00;
    case 45:
        return 0x0000FF;
    case 46:
        return 0xFF0000;
    case 47:
        return 0xFF8080;
    default:
        return 0;
    }
}

void cQvSystemSettings::defineGtkSystemSettings()
{
    if (!probeFactory || probe)
        return;
    probe = probeFactory();
    if (!probe)
        return;
    // The probe is dropped however this ends.
    struct cDropProbe
    {
        std::unique_ptr<cQvThemeProbeVirtual>& probe;
        ~cDropProbe() { probe.reset(); }
    } dropProbe{probe};

    std::vector<unsigned> table(color_count);
    for (int n = 0; n < color_count; ++n) {
        // The hovered face comes from the probe's own window and highlight colours, so
        // the probe is never asked back through getSystemColor.
        table[n] =
            n == color_button_face_hovered
                ? mixColours(table[color_window_background], table[color_highlight_background], 0.2)
                : probe->themeProbeVirtualGetColour(n);
    }
    int width = 0;
    int height = 0;
    if (!probe->themeProbeVirtualGetButtonSize(width, height))
        width = height = 0;
    storedMetrics[metric_button_height] = height % 2 != 0 ? height + 1 : height;
    storedMetrics[metric_button_width] = width;
    storedMetrics[metric_vertical_scrollbar_width] = 0;
    storedMetrics[metric_horizontal_scrollbar_height] = 0;
    int scrollbarWidth = 0;
    if (probe->themeProbeVirtualGetScrollbarWidth(scrollbarWidth)) {
        storedMetrics[metric_vertical_scrollbar_width] = scrollbarWidth;
        storedMetrics[metric_horizontal_scrollbar_height] = scrollbarWidth;
    }
    const std::string fontName = probe->themeProbeVirtualGetFontName();
    colourTable = std::move(table);
    setSystemFont(font_default, fontName);
    flagBackgroundColourDefined = true;
    ++changeCounter;
}

int cQvSystemSettings::getSystemMetric(int metric) const
{
    switch (metric) {
    case metric_vertical_scrollbar_width:
    case metric_horizontal_scrollbar_height:
        return std::max(storedMetrics[metric], 13);
    case metric_stored_2:
    case metric_button_height:
    case metric_button_width:
    case metric_small_toolbar_button:
        return storedMetrics[metric];
    case metric_fixed_3:
        return 20;
    case metric_fixed_4:
    case metric_fixed_5:
        return 3;
    case metric_fixed_6:
        return 5;
    case metric_double_click_dx:
    case metric_double_click_dy:
        return 10;
    case metric_double_click_time:
        return 400;
    case metric_notebook_tab_height:
        return std::max(storedMetrics[metric], 27);
    case metric_stored_14:
        return std::max(storedMetrics[metric], 5);
    default:
        return 0;
    }
}

void cQvSystemSettings::setSystemMetric(int metric, int value)
{
    switch (metric) {
    case metric_vertical_scrollbar_width:
    case metric_horizontal_scrollbar_height:
    case metric_stored_2:
    case metric_small_toolbar_button:
        storedMetrics[metric] = value;
        break;
    default:
        break;
    }
}

int cQvSystemSettings::getSmallToolbarButtonSize(int, int) const
{
    return getSystemMetric(metric_small_toolbar_button);
}

std::string cQvSystemSettings::getSystemToolBarButtonStyleAsString(unsigned style)
{
    switch (style) {
    case 0:
        return "Classic";
    case 1:
        return "Plain";
    default:
        return std::string();
    }
}

int cQvSystemSettings::getBorderConstructorFlags(int) const
{
    return 0;
}

bool cQvSystemSettings::checkUseTkStyleBorders() const
{
    return systemType == system_tk;
}

int cQvSystemSettings::getSystemCursorIndex(int) const
{
    return -1;
}

std::string cQvSystemSettings::getSystemFontNoDefault(int type) const
{
    if (type < 0 || static_cast<size_t>(type) >= fontTable.size())
        return std::string();
    return fontTable[type];
}

std::string cQvSystemSettings::getSystemFont(int type) const
{
    std::string font = getSystemFontNoDefault(type);
    if (font.empty() && type != font_default)
        font = getSystemFontNoDefault(font_default);
    return font;
}

void cQvSystemSettings::setSystemFont(int type, const std::string& description)
{
    if (type < 0)
        return;
    if (fontTable.size() < static_cast<size_t>(type) + 1)
        fontTable.resize(static_cast<size_t>(type) + 1);
    fontTable[type] = description;
}

void cQvSystemSettings::getSystemTextMetric(const std::string& description, int& height,
                                            int& ascent, int& characterWidth) const
{
    height = ascent = characterWidth = -1;
    if (const cTextMetrics* entry = getSystemTextMetricPtr(description)) {
        height = entry->height;
        ascent = entry->ascent;
        characterWidth = entry->characterWidth;
    }
}

const cTextMetrics* cQvSystemSettings::getSystemTextMetricPtr(const std::string& description) const
{
    const auto found = textMetricCache.find(description);
    return found != textMetricCache.end() ? &found->second : nullptr;
}

void cQvSystemSettings::setSystemTextMetric(const std::string& description, int height, int ascent,
                                            int characterWidth)
{
    cTextMetrics& entry = textMetricCache[description];
    entry.height = height;
    entry.ascent = ascent;
    entry.characterWidth = characterWidth;
}

cTextMetrics& cQvSystemSettings::systemTextMetric(const std::string& description)
{
    return textMetricCache[description];
}
