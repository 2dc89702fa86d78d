// gtkSystemSettings: the theme probe of the GTK back end. Hidden, never realised GTK
// widgets give the theme's colours, the button and scroll-bar sizes and the theme font.
#pragma once

#include <string>

#include <gtk/gtk.h>

#include "gui/widgets/base_widget/core/qv_theme_probe_virtual.h"

// Lives for one probe on the GUI thread; needs an initialised GTK.
class gtkSystemSettings : public cQvThemeProbeVirtual
{
public:
    gtkSystemSettings();
    ~gtkSystemSettings() override;
    gtkSystemSettings(const gtkSystemSettings&) = delete;
    gtkSystemSettings& operator=(const gtkSystemSettings&) = delete;

    unsigned themeProbeVirtualGetColour(int type) override;
    bool themeProbeVirtualGetButtonSize(int& width, int& height) override;
    bool themeProbeVirtualGetScrollbarWidth(int& width) override;
    std::string themeProbeVirtualGetFontName() override { return fontName; }

    // The colour of a probe source; 0 when the widget has no style.
    unsigned getColour(int type);
    GtkWidget* createNotebook();
    // Informational: the probe never realises its widgets.
    bool checkIsRealized() const;

private:
    static GtkWidget* keep(GtkWidget* widget);
    static void release(GtkWidget*& widget);

    GtkWidget* popupWindow = nullptr;
    GtkWidget* toolTipWindow = nullptr;
    GtkWidget* button = nullptr;
    GtkWidget* notebook = nullptr;
    GtkWidget* scrollbar = nullptr;
    GtkWidget* menu = nullptr;
    std::string fontName;
};
