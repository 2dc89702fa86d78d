// Interface of the theme probe: the GTK back end reads colours, sizes and the theme font
// through hidden GTK widgets; the toolkit core only sees this interface.
#pragma once

#include <string>

// One probe lives for one run of cQvSystemSettings::defineGtkSystemSettings, on the GUI
// thread. Colour words are 0xAABBGGRR.
class cQvThemeProbeVirtual
{
public:
    virtual ~cQvThemeProbeVirtual() = default;

    // Colour of theme colour type 0..47 as the theme gives it; colour 28 is not asked
    // (it is derived from colours 10 and 16).
    virtual unsigned themeProbeVirtualGetColour(int type) = 0;
    // Requested size of a plain labelled button; false when the probe has none.
    virtual bool themeProbeVirtualGetButtonSize(int& width, int& height) = 0;
    // Requested width of a vertical scrollbar; false when the probe has none.
    virtual bool themeProbeVirtualGetScrollbarWidth(int& width) = 0;
    // The theme's font description; empty when the theme has no settings object.
    virtual std::string themeProbeVirtualGetFontName() = 0;
};
