// Theme settings: built-in colours, the probe hook, user colours, metrics, fonts, cache.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "gui/widgets/base_widget/core/qv_system_settings.h"

namespace qv_system_settings_test
{

namespace
{

// A probe whose colours are given per type (0x0A0B0C + type by default).
class cFakeProbe : public cQvThemeProbeVirtual
{
public:
    unsigned themeProbeVirtualGetColour(int type) override
    {
        ++colourQueries;
        if (onColour)
            onColour(type);
        if (type == 10)
            return 0xC8C8C8;
        if (type == 16)
            return 0x6464FF;
        return 0x0A0B0C + static_cast<unsigned>(type);
    }
    bool themeProbeVirtualGetButtonSize(int& width, int& height) override
    {
        width = 70;
        height = 25;
        return hasButton;
    }
    bool themeProbeVirtualGetScrollbarWidth(int& width) override
    {
        width = 15;
        return true;
    }
    std::string themeProbeVirtualGetFontName() override { return "Sans 10"; }

    bool hasButton = true;
    int colourQueries = 0;
    std::function<void(int)> onColour;
};

struct cProbeCounter
{
    int built = 0;
    std::function<void(cFakeProbe&)> prepare;
};

void installFakeProbe(cQvSystemSettings& settings, cProbeCounter& counter)
{
    settings.setThemeProbeFactory([&counter]() -> std::unique_ptr<cQvThemeProbeVirtual> {
        ++counter.built;
        auto probe = std::make_unique<cFakeProbe>();
        if (counter.prepare)
            counter.prepare(*probe);
        return probe;
    });
}

// Without a probe hook the colours are the built-in values; 28 and 39 are derived.
TEST(SystemSettingsColours, AnswersBuiltInValuesWithoutProbe)
{
    cQvSystemSettings settings;
    const struct
    {
        int type;
        unsigned colour;
    } cases[] = {
        {0, 0xFFFFFF},  {1, 0},         {9, 0xFF8080},  {10, 0xD9D9D9}, {14, 0x808080},
        {16, 0x84694A}, {21, 0xC3C3C3}, {24, 0x8E8E8E}, {28, 0xC8C2BC}, {29, 0xECECEC},
        {30, 0xBFFFFF}, {39, 0xC8C2BC}, {40, 0xC3C3C3}, {42, 0},        {47, 0},
        {48, 0},        {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings.getSystemColor(c.type), c.colour) << c.type;
    EXPECT_FALSE(settings.checkBackgroundColourIsDefined());
    EXPECT_EQ(settings.getColourChangeCounter(), 0u);

    cQvSystemSettings tk(qvSystemSettings::system_tk);
    EXPECT_EQ(tk.getSystemColor(28), 0xECECECu);
    EXPECT_EQ(tk.getSystemColor(39), 0xECECECu);
    EXPECT_TRUE(tk.checkUseTkStyleBorders());
    EXPECT_EQ(tk.getDrawingStyle(), qvSystemSettings::system_tk);
}

// The first colour query probes the theme once: 48 colours, sizes, font, flags.
TEST(SystemSettingsColours, ProbesTheThemeOnFirstQuery)
{
    cQvSystemSettings settings;
    cProbeCounter counter;
    installFakeProbe(settings, counter);
    EXPECT_EQ(settings.getSystemColor(0), 0x0A0B0Cu);
    EXPECT_EQ(settings.getSystemColor(47), 0x0A0B0Cu + 47);
    EXPECT_EQ(settings.getSystemColor(28), 0xB4B4D3u);  // 80 % colour 10, 20 % colour 16
    EXPECT_EQ(settings.getSystemColor(48), 0u);
    EXPECT_EQ(counter.built, 1);
    EXPECT_EQ(settings.getColourChangeCounter(), 1u);
    EXPECT_TRUE(settings.checkBackgroundColourIsDefined());
    EXPECT_EQ(settings.getSystemMetric(qvSystemSettings::metric_button_height), 26);
    EXPECT_EQ(settings.getSystemMetric(qvSystemSettings::metric_button_width), 70);
    EXPECT_EQ(settings.getSystemMetric(qvSystemSettings::metric_vertical_scrollbar_width), 15);
    EXPECT_EQ(settings.getSystemMetric(qvSystemSettings::metric_horizontal_scrollbar_height), 15);
    EXPECT_EQ(settings.getSystemFont(qvSystemSettings::font_default), "Sans 10");
}

// A probe that asks the settings for colours while it runs does not start another probe.
TEST(SystemSettingsColours, ProbeCannotRecurse)
{
    cQvSystemSettings settings;
    cProbeCounter counter;
    unsigned seenDuringProbe = 0;
    counter.prepare = [&settings, &seenDuringProbe](cFakeProbe& probe) {
        probe.onColour = [&settings, &seenDuringProbe](int) {
            seenDuringProbe = settings.getSystemColor(28);
            settings.defineGtkSystemSettings();
        };
    };
    installFakeProbe(settings, counter);
    EXPECT_EQ(settings.getSystemColor(28), 0xB4B4D3u);
    EXPECT_EQ(counter.built, 1);
    EXPECT_EQ(seenDuringProbe, 0xC8C2BCu);  // built-in values while the probe runs
    EXPECT_EQ(settings.getColourChangeCounter(), 1u);
}

// A probe without a button leaves the button metrics 0; an odd height is made even.
TEST(SystemSettingsColours, ProbeWithoutButtonGivesZeroButtonSize)
{
    cQvSystemSettings settings;
    cProbeCounter counter;
    counter.prepare = [](cFakeProbe& probe) { probe.hasButton = false; };
    installFakeProbe(settings, counter);
    settings.defineGtkSystemSettings();
    EXPECT_EQ(settings.getSystemMetric(qvSystemSettings::metric_button_height), 0);
    EXPECT_EQ(settings.getSystemMetric(qvSystemSettings::metric_button_width), 0);
}

// Colour 16 also tints colour 28 in the GTK look (two counter steps); not in the Tk look.
TEST(SystemSettingsColours, HighlightColourTintsHoveredFace)
{
    cQvSystemSettings gtk;
    gtk.setSystemColor(16, 0x6464FF);
    EXPECT_EQ(gtk.getSystemColor(16), 0x6464FFu);
    EXPECT_EQ(gtk.getSystemColor(28), 0xC1C1E0u);  // 80 % of 0xD9D9D9, 20 % of the new colour
    EXPECT_EQ(gtk.getColourChangeCounter(), 2u);

    cQvSystemSettings tk(qvSystemSettings::system_tk);
    tk.setSystemColor(16, 0x6464FF);
    EXPECT_EQ(tk.getSystemColor(28), 0xECECECu);
    EXPECT_EQ(tk.getColourChangeCounter(), 1u);
}

// Colours set by the application come back after a re-probe; the last value wins.
TEST(SystemSettingsColours, UserColoursSurviveReprobe)
{
    cQvSystemSettings settings;
    cProbeCounter counter;
    installFakeProbe(settings, counter);
    settings.setSystemColor(10, 0x111111);
    settings.setSystemColor(10, 0x222222);
    settings.setSystemColor(42, 0x000000);
    settings.defineGtkSystemSettings();
    EXPECT_EQ(settings.getSystemColor(10), 0xC8C8C8u);
    EXPECT_EQ(settings.getSystemColor(42), 0x0A0B0Cu + 42);
    settings.restoreUserDefinedColors();
    EXPECT_EQ(settings.getSystemColor(10), 0x222222u);
    EXPECT_EQ(settings.getSystemColor(42), 0x000000u);
    EXPECT_EQ(counter.built, 2);
}

// Without a probe, setting one colour keeps the built-in values of the others.
TEST(SystemSettingsColours, SetColourWithoutProbeKeepsBuiltInValues)
{
    cQvSystemSettings settings;
    settings.setSystemColor(42, 0x123456);
    settings.setSystemColor(60, 0x654321);
    settings.setSystemColor(-3, 0x777777);
    EXPECT_EQ(settings.getSystemColor(42), 0x123456u);
    EXPECT_EQ(settings.getSystemColor(60), 0x654321u);
    EXPECT_EQ(settings.getSystemColor(10), 0xD9D9D9u);
    EXPECT_EQ(settings.getSystemColor(28), 0xC8C2BCu);
    EXPECT_EQ(settings.getSystemColor(41), 0xFFFFFFu);
    EXPECT_EQ(settings.getSystemColor(50), 0u);
    EXPECT_EQ(settings.getColourChangeCounter(), 2u);
    settings.setSystemColor(10, 0x0000FF);
    EXPECT_TRUE(settings.checkBackgroundColourIsDefined());
}

// The fixed palette does not depend on any instance.
TEST(SystemSettingsColours, StaticPalette)
{
    const struct
    {
        int type;
        unsigned colour;
    } cases[] = {{2, 0xFF0000}, {9, 0xFF8080}, {43, 0x2A2AA5}, {47, 0xFF8080},
                 {0, 0},        {10, 0},       {48, 0},        {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cQvSystemSettings::getSystemColorStatic(c.type), c.colour) << c.type;
}

// Metrics: stored ones with their floors, fixed ones unaffected by setters.
TEST(SystemSettingsMetrics, AnswersStoredAndFixedMetrics)
{
    cQvSystemSettings settings;
    const struct
    {
        int metric;
        int value;
    } initial[] = {{0, 13},  {1, 13},  {2, 32}, {3, 20},  {4, 3},  {5, 3},
                   {6, 5},   {7, 10},  {8, 10}, {9, 400}, {10, 0}, {11, 0},
                   {12, 24}, {13, 27}, {14, 5}, {15, 0},  {99, 0}, {-1, 0}};
    for (const auto& c : initial)
        EXPECT_EQ(settings.getSystemMetric(c.metric), c.value) << c.metric;

    settings.setSystemMetric(0, 16);
    settings.setSystemMetric(1, 12);
    settings.setSystemMetric(12, 36);
    settings.setSystemMetric(9, 5);
    settings.setSystemMetric(13, 40);
    settings.setSystemMetric(99, 1);
    EXPECT_EQ(settings.getSystemMetric(0), 16);
    EXPECT_EQ(settings.getSystemMetric(1), 13);
    EXPECT_EQ(settings.getSystemMetric(12), 36);
    EXPECT_EQ(settings.getSmallToolbarButtonSize(1, 1), 36);
    EXPECT_EQ(settings.getSystemMetric(9), 400);
    EXPECT_EQ(settings.getSystemMetric(13), 27);
    EXPECT_EQ(settings.getSystemMetric(99), 0);
}

// Styles and the tool-bar button style names.
TEST(SystemSettingsMetrics, AnswersStyleDefaults)
{
    cQvSystemSettings settings;
    EXPECT_EQ(settings.getDefaultBorderStyle(), 1);
    EXPECT_EQ(settings.getDefaultBgStyle(), 2);
    EXPECT_FALSE(settings.checkUseTkStyleBorders());
    EXPECT_FALSE(settings.flagShowDetachButtons);
    EXPECT_EQ(cQvSystemSettings::getSystemToolBarButtonStyleAsString(0), "Classic");
    EXPECT_EQ(cQvSystemSettings::getSystemToolBarButtonStyleAsString(1), "Plain");
    EXPECT_EQ(cQvSystemSettings::getSystemToolBarButtonStyleAsString(2), "");
    settings.setSystemToolBarButtonStyle(1);
    EXPECT_EQ(settings.getSystemToolBarButtonStyle(), 1u);
}

// Fonts: other types fall back to font 0; font 0 itself has no fallback.
TEST(SystemSettingsFonts, FallsBackToTheDefaultFont)
{
    cQvSystemSettings settings;
    EXPECT_EQ(settings.getSystemFont(0), "");
    EXPECT_EQ(settings.getSystemFont(3), "");
    settings.setSystemFont(0, "Sans 9");
    EXPECT_EQ(settings.getSystemFont(3), "Sans 9");
    EXPECT_EQ(settings.getSystemFontNoDefault(3), "");
    settings.setSystemFont(6, "Sans Bold 11");
    EXPECT_EQ(settings.getSystemFont(6), "Sans Bold 11");
    EXPECT_EQ(settings.getSystemFont(5), "Sans 9");
    settings.setSystemFont(0, "");
    EXPECT_EQ(settings.getSystemFont(0), "");
    EXPECT_EQ(settings.getSystemFont(1), "");
    EXPECT_EQ(settings.getSystemFont(6), "Sans Bold 11");
    EXPECT_EQ(settings.getSystemFontNoDefault(-2), "");
}

// Text metrics: -1 when not cached; an update keeps face name, style and size.
TEST(SystemSettingsFonts, CachesTextMetrics)
{
    cQvSystemSettings settings;
    int height = 0, ascent = 0, width = 0;
    settings.getSystemTextMetric("Sans 10", height, ascent, width);
    EXPECT_EQ((std::array<int, 3>{height, ascent, width}), (std::array<int, 3>{-1, -1, -1}));
    EXPECT_EQ(settings.getSystemTextMetricPtr("Sans 10"), nullptr);

    qvSystemSettings::cTextMetrics& entry = settings.systemTextMetric("Sans 10");
    EXPECT_EQ(entry.height, -1);
    entry.faceName = "Sans";
    entry.faceStyle = 2;
    entry.size = 10;
    settings.setSystemTextMetric("Sans 10", 14, 11, 7);
    const qvSystemSettings::cTextMetrics* cached = settings.getSystemTextMetricPtr("Sans 10");
    ASSERT_EQ(cached, &entry);
    EXPECT_EQ(cached->faceName, "Sans");
    EXPECT_EQ(cached->faceStyle, 2);
    EXPECT_EQ(cached->size, 10);
    settings.getSystemTextMetric("Sans 10", height, ascent, width);
    EXPECT_EQ((std::array<int, 3>{height, ascent, width}), (std::array<int, 3>{14, 11, 7}));
    EXPECT_EQ(settings.getSystemTextMetricPtr("sans 10"), nullptr);
}

}  // namespace

}  // namespace qv_system_settings_test
