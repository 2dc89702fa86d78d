// wxPlotWidgetButtonBar: the row of icon buttons in the top-right corner of a plot window
// (close, clear, maximise, minimise, unzoom, cursor mode on and off, show legend): which
// are shown, their geometry, their drawing and the hit test. Clicks are handled by the
// plot window's mouse code with the answer of the hit test.
#pragma once

#include <string>

#include "gui/wave_reader/zovu_diridada_widget/plots/window/plot_mouse_position.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"

class gtkApplicationRoot;

namespace plotWidgetButtonBar
{

enum plot_widget_button_type : int
{
    button_none = 0,
    button_close = 1,
    button_trash = 2,
    button_maximize = 3,
    button_minimize = 4,
    button_legend = 5,
    button_fit = 6,
    button_rulers = 7,
    button_no_rulers = 8
};
std::string plot_widget_button_type_to_string(int button);

}  // namespace plotWidgetButtonBar

// Coordinates are those of the inverted plot context: y upward, so the bar lies below the
// canvas height h. The buttons stand from the right edge leftwards in the order close,
// trash, maximize, minimize, fit, rulers, no rulers, legend; a hidden one takes no room.
class wxPlotWidgetButtonBar
{
public:
    using plot_widget_button_type = plotWidgetButtonBar::plot_widget_button_type;
    using mouse_position_type = singlePlotWidgetImpl::mouse_position_type;

    // Icon glyphs of the buttons.
    static constexpr unsigned glyphClose = 71;
    static constexpr unsigned glyphTrash = 93;
    static constexpr unsigned glyphMaximize = 182;
    static constexpr unsigned glyphMinimize = 162;
    static constexpr unsigned glyphFit = 159;
    static constexpr unsigned glyphRulers = 158;
    static constexpr unsigned glyphNoRulers = 104;
    static constexpr unsigned glyphLegend = 202;

    // Sizes from the root's screen scale.
    explicit wxPlotWidgetButtonBar(gtkApplicationRoot& root);

    int getButtonBarHeight() const { return buttonSize + 2 * buttonSpacing; }
    void getButtonBarDimensions(int& width, int& height) const;
    bool checkIsOverButtonBar(int x, int y, int w, int h, plot_widget_button_type& button) const;
    // position becomes 1 (plot area), or the button's position when one is hit.
    bool adaptMousePositionFromButtonBar(int x, int y, int w, int h,
                                         mouse_position_type& position) const;
    // Axis font, axis (or disabled axis) colour, background brush, then the bar.
    void drawButtonBar(gtkQvMemoryDrawContextInverted& dc,
                       const wxZovuDiridadaConfiguration& configuration, bool active, int w, int h);
    // The frame with the current pen and brush at the top edge, then the shown glyphs.
    void drawButtonBar(gtkQvMemoryDrawContextInverted& dc, unsigned iconColour,
                       unsigned disabledColour, unsigned background, int w, int h);
    // Each draws its glyph when shown and moves the running right edge x left.
    void drawCloseButton(gtkQvMemoryDrawContextInverted& dc, unsigned colour, int& x);
    void drawTrashButton(gtkQvMemoryDrawContextInverted& dc, unsigned colour, int& x);
    void drawMaximizeButton(gtkQvMemoryDrawContextInverted& dc, unsigned colour, int& x);
    void drawMinimizeButton(gtkQvMemoryDrawContextInverted& dc, unsigned colour, int& x);
    void drawFitButton(gtkQvMemoryDrawContextInverted& dc, unsigned colour, int& x);
    void drawRulersButton(gtkQvMemoryDrawContextInverted& dc, unsigned colour, int& x);
    void drawNoRulersButton(gtkQvMemoryDrawContextInverted& dc, unsigned colour, int& x);
    void drawLegendButton(gtkQvMemoryDrawContextInverted& dc, unsigned colour, int& x);

    // ---- members, in order ---------------------------------------------------------------------
    bool showClose = false;
    bool showTrash = false;
    bool showMaximize = false;
    bool showMinimize = false;
    bool showLegendButton = false;
    bool showFit = true;
    bool showRulers = true;
    bool showNoRulers = false;
    int buttonSize = 14;
    int buttonSpacing = 4;
    int iconOffsetY = 11;
    int iconOffsetX = -11;

private:
    struct cButton
    {
        bool shown;
        plot_widget_button_type button;
        mouse_position_type position;
        unsigned glyph;
    };
    // The buttons in their order from the right edge.
    static constexpr int numberOfButtons = 8;
    void listButtons(cButton (&buttons)[numberOfButtons]) const;
    // The index in the list of the button under the point; -1 for none.
    int findButton(int x, int y, int w, int h) const;
    void drawGlyphButton(gtkQvMemoryDrawContextInverted& dc, bool shown, unsigned glyph,
                         unsigned colour, int& x) const;
};
