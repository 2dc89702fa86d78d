// wxPlotWidgetButtonBar: geometry, drawing and hit test.
#include "gui/wave_reader/zovu_diridada_widget/plots/window/plot_widget_button_bar.h"

#include <cmath>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"

namespace plotWidgetButtonBar
{

std::string plot_widget_button_type_to_string(int button)
{
    switch (button) {
    case button_none:
        return "none";
    case button_close:
        return "close";
    case button_trash:
        return "trash";
    case button_maximize:
        return "maximize";
    case button_minimize:
        return "minimize";
    case button_legend:
        return "legend";
    case button_fit:
        return "fit";
    case button_rulers:
        return "rulers";
    case button_no_rulers:
        return "no rulers";
    default:
        return std::string();
    }
}

}  // namespace plotWidgetButtonBar

wxPlotWidgetButtonBar::wxPlotWidgetButtonBar(gtkApplicationRoot& root)
{
    const double scale = root.getScreenScaleFactor();
    buttonSize = static_cast<int>(std::trunc(14 * scale));
    buttonSpacing = static_cast<int>(std::trunc(4 * scale));
    iconOffsetY = buttonSize / 2 + buttonSpacing;
    iconOffsetX = -(buttonSize / 2) - buttonSpacing;
}

void wxPlotWidgetButtonBar::listButtons(cButton (&buttons)[numberOfButtons]) const
{
    using namespace plotWidgetButtonBar;
    using namespace singlePlotWidgetImpl;
    buttons[0] = {showClose, button_close, mouse_close_button, glyphClose};
    buttons[1] = {showTrash, button_trash, mouse_clear_button, glyphTrash};
    buttons[2] = {showMaximize, button_maximize, mouse_maximize_button, glyphMaximize};
    buttons[3] = {showMinimize, button_minimize, mouse_minimize_button, glyphMinimize};
    buttons[4] = {showFit, button_fit, mouse_unzoom_button, glyphFit};
    buttons[5] = {showRulers, button_rulers, mouse_cursor_mode_button, glyphRulers};
    buttons[6] = {showNoRulers, button_no_rulers, mouse_no_cursor_mode_button, glyphNoRulers};
    buttons[7] = {showLegendButton, button_legend, mouse_legend_button, glyphLegend};
}

void wxPlotWidgetButtonBar::getButtonBarDimensions(int& width, int& height) const
{
    cButton buttons[numberOfButtons];
    listButtons(buttons);
    height = getButtonBarHeight();
    width = buttonSpacing;
    for (const cButton& button : buttons) {
        if (button.shown)
            width += buttonSize + buttonSpacing;
    }
}

int wxPlotWidgetButtonBar::findButton(int x, int y, int w, int h) const
{
    if (y > h || y < h - (buttonSize + buttonSpacing) || x > w)
        return -1;
    cButton buttons[numberOfButtons];
    listButtons(buttons);
    int edge = w - buttonSpacing / 2;
    for (int i = 0; i < numberOfButtons; ++i) {
        if (!buttons[i].shown)
            continue;
        edge -= buttonSize + buttonSpacing;
        if (edge < x)
            return i;
    }
    return -1;
}

bool wxPlotWidgetButtonBar::checkIsOverButtonBar(int x, int y, int w, int h,
                                                 plot_widget_button_type& button) const
{
    button = plotWidgetButtonBar::button_none;
    const int index = findButton(x, y, w, h);
    if (index < 0)
        return false;
    cButton buttons[numberOfButtons];
    listButtons(buttons);
    button = buttons[index].button;
    return true;
}

bool wxPlotWidgetButtonBar::adaptMousePositionFromButtonBar(int x, int y, int w, int h,
                                                            mouse_position_type& position) const
{
    position = singlePlotWidgetImpl::mouse_plot_area;
    const int index = findButton(x, y, w, h);
    if (index < 0)
        return false;
    cButton buttons[numberOfButtons];
    listButtons(buttons);
    position = buttons[index].position;
    return true;
}

void wxPlotWidgetButtonBar::drawButtonBar(gtkQvMemoryDrawContextInverted& dc,
                                          const wxZovuDiridadaConfiguration& configuration,
                                          bool active, int w, int h)
{
    if (!configuration.axisFont.empty())
        dc.setDcFont(configuration.axisFont);
    int ascent = 0;
    dc.getDcTextAscentHeight(ascent);
    dc.invertedTextAscent = ascent;
    const unsigned colour =
        active ? configuration.getAxisColor() : configuration.getDisabledAxisColor();
    const unsigned background = configuration.basicSettings.getBackgroundColor();
    dc.setDcPen(colour);
    dc.dcTextColour = colour;
    dc.setDcBrush(background);
    drawButtonBar(dc, colour, configuration.getDisabledAxisColor(), background, w, h);
}

void wxPlotWidgetButtonBar::drawButtonBar(gtkQvMemoryDrawContextInverted& dc, unsigned iconColour,
                                          unsigned /*disabledColour*/, unsigned /*background*/,
                                          int w, int /*h*/)
{
    const int barHeight = getButtonBarHeight();
    int barWidth = showClose ? buttonSize + 2 * buttonSpacing : buttonSpacing;
    for (bool shown : {showTrash, showMaximize, showMinimize, showFit, showRulers, showNoRulers,
                       showLegendButton}) {
        if (shown)
            barWidth += buttonSize + buttonSpacing;
    }
    // The top edge of the canvas is device row 0.
    dc.dRectangle(w - barWidth, 0, barWidth, barHeight);
    int x = w;
    drawCloseButton(dc, iconColour, x);
    drawTrashButton(dc, iconColour, x);
    drawMaximizeButton(dc, iconColour, x);
    drawMinimizeButton(dc, iconColour, x);
    drawFitButton(dc, iconColour, x);
    drawRulersButton(dc, iconColour, x);
    drawNoRulersButton(dc, iconColour, x);
    drawLegendButton(dc, iconColour, x);
}

void wxPlotWidgetButtonBar::drawGlyphButton(gtkQvMemoryDrawContextInverted& dc, bool shown,
                                            unsigned glyph, unsigned colour, int& x) const
{
    if (!shown)
        return;
    static_cast<void>(dc.dGlyphIconCenteredWithColor(glyph, x + iconOffsetX,
                                                     dc.invertedHeight - iconOffsetY, colour));
    x -= buttonSize + buttonSpacing;
}

void wxPlotWidgetButtonBar::drawCloseButton(gtkQvMemoryDrawContextInverted& dc, unsigned colour,
                                            int& x)
{
    drawGlyphButton(dc, showClose, glyphClose, colour, x);
}

void wxPlotWidgetButtonBar::drawTrashButton(gtkQvMemoryDrawContextInverted& dc, unsigned colour,
                                            int& x)
{
    drawGlyphButton(dc, showTrash, glyphTrash, colour, x);
}

void wxPlotWidgetButtonBar::drawMaximizeButton(gtkQvMemoryDrawContextInverted& dc, unsigned colour,
                                               int& x)
{
    drawGlyphButton(dc, showMaximize, glyphMaximize, colour, x);
}

void wxPlotWidgetButtonBar::drawMinimizeButton(gtkQvMemoryDrawContextInverted& dc, unsigned colour,
                                               int& x)
{
    drawGlyphButton(dc, showMinimize, glyphMinimize, colour, x);
}

void wxPlotWidgetButtonBar::drawFitButton(gtkQvMemoryDrawContextInverted& dc, unsigned colour,
                                          int& x)
{
    drawGlyphButton(dc, showFit, glyphFit, colour, x);
}

void wxPlotWidgetButtonBar::drawRulersButton(gtkQvMemoryDrawContextInverted& dc, unsigned colour,
                                             int& x)
{
    drawGlyphButton(dc, showRulers, glyphRulers, colour, x);
}

void wxPlotWidgetButtonBar::drawNoRulersButton(gtkQvMemoryDrawContextInverted& dc, unsigned colour,
                                               int& x)
{
    drawGlyphButton(dc, showNoRulers, glyphNoRulers, colour, x);
}

void wxPlotWidgetButtonBar::drawLegendButton(gtkQvMemoryDrawContextInverted& dc, unsigned colour,
                                             int& x)
{
    drawGlyphButton(dc, showLegendButton, glyphLegend, colour, x);
}
