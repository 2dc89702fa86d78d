// Theme settings of the widget toolkit: 48 numbered colours, fonts by type, numbered
// metrics, styles and a text-metric cache. Read from the theme through a probe; not saved.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/core/qv_gui_base.h"
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"
#include "gui/widgets/base_widget/core/qv_theme_probe_virtual.h"

namespace qvSystemSettings
{

// Text metrics of one font description; -1 means not measured yet.
struct cTextMetrics
{
    std::string faceName;
    int faceStyle = 0;  // 0 no simple face; 1 normal, 2 bold, 3 italic, 4 italic bold,
                        // 5 oblique, 6 oblique bold
    int size = -1;
    int height = -1;  // pixels, ascent + descent
    int ascent = -1;  // pixels
    int characterWidth = -1;
};

// Builds the probe of the theme; installed by the GTK application root.
using themeProbeFactory = std::function<std::unique_ptr<cQvThemeProbeVirtual>()>;

}  // namespace qvSystemSettings

// GUI thread only; no operation fails. Without an installed probe factory the colours are
// the built-in values the theme would otherwise replace.
class cQvSystemSettings : public cQvGuiBase
{
public:
    cQvSystemSettings();
    explicit cQvSystemSettings(int systemType);
    cQvSystemSettings(const cQvSystemSettings&) = delete;
    cQvSystemSettings& operator=(const cQvSystemSettings&) = delete;
    ~cQvSystemSettings();

    // The probe hook; an empty factory removes it.
    void setThemeProbeFactory(qvSystemSettings::themeProbeFactory factory);
    bool checkHasThemeProbe() const { return static_cast<bool>(probeFactory); }

    // Colours (0xAABBGGRR). The first query probes the theme; types above 47 give 0.
    unsigned getSystemColor(int type);
    // Overrides a colour and records it as the application's choice.
    void setSystemColor(int type, unsigned colour);
    // Writes every recorded application colour back, e.g. after a re-probe.
    void restoreUserDefinedColors();
    static unsigned getSystemColorStatic(int type);
    // Reads colours, button and scrollbar sizes and the font from the theme; does nothing
    // without a probe factory or while a probe runs.
    void defineGtkSystemSettings();

    unsigned getColourChangeCounter() const { return changeCounter; }
    bool checkBackgroundColourIsDefined() const { return flagBackgroundColourDefined; }
    bool getFlagUserHighlight() const { return flagUserHighlight; }
    void setFlagUserHighlight(bool on) { flagUserHighlight = on; }
    int getSystemType() const { return systemType; }
    int getDrawingStyle() const { return drawingStyle; }

    // Metrics, styles, cursors.
    int getSystemMetric(int metric) const;
    // Stores metrics 0, 1, 2 and 12; others are fixed and stay.
    void setSystemMetric(int metric, int value);
    int getSmallToolbarButtonSize(int width, int height) const;
    void setSystemToolBarButtonStyle(unsigned style) { toolBarButtonStyle = style; }
    unsigned getSystemToolBarButtonStyle() const { return toolBarButtonStyle; }
    // "Classic" for 0, "Plain" for 1, empty otherwise.
    static std::string getSystemToolBarButtonStyleAsString(unsigned style);
    int getDefaultBorderStyle() const { return defaultBorderStyle; }
    int getDefaultBgStyle() const { return defaultBgStyle; }
    int getBorderConstructorFlags(int borderStyle) const;
    bool checkUseTkStyleBorders() const;
    int getSystemCursorIndex(int cursorType) const;

    // Fonts by font type.
    std::string getSystemFontNoDefault(int type) const;
    // The slot, else font 0 for other types, else empty.
    std::string getSystemFont(int type) const;
    void setSystemFont(int type, const std::string& description);

    // Text-metric cache keyed by font description.
    void getSystemTextMetric(const std::string& description, int& height, int& ascent,
                             int& characterWidth) const;
    const qvSystemSettings::cTextMetrics*
    getSystemTextMetricPtr(const std::string& description) const;
    void setSystemTextMetric(const std::string& description, int height, int ascent,
                             int characterWidth);
    // The entry, inserted with defaults when absent; valid as long as the settings live.
    qvSystemSettings::cTextMetrics& systemTextMetric(const std::string& description);

    // Detach buttons may be shown on notebook tabs.
    bool flagShowDetachButtons = false;

private:
    unsigned colourBeforeProbe(int type);
    unsigned hoveredFaceColour();
    void growColourTable(int type);

    int systemType = qvSystemSettings::system_gtk;
    int drawingStyle = qvSystemSettings::system_gtk;
    unsigned changeCounter = 0;
    std::vector<unsigned> colourTable;
    std::map<int, unsigned> userColours;
    bool flagBackgroundColourDefined = false;
    std::vector<std::string> fontTable;
    bool flagUserHighlight = false;
    int defaultBorderStyle = qvSystemSettings::border_simple;
    int defaultBgStyle = qvSystemSettings::bg_style_widget;
    unsigned toolBarButtonStyle = 0;
    std::map<std::string, qvSystemSettings::cTextMetrics> textMetricCache;
    std::array<int, 15> storedMetrics{};
    std::unique_ptr<cQvThemeProbeVirtual> probe;
    qvSystemSettings::themeProbeFactory probeFactory;
};
