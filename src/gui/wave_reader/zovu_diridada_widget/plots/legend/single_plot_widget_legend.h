// wxSinglePlotWidgetLegend: the legend of one plot window: one entry per shown curve part
// with a line-and-symbol sample and the curve's name. It floats inside the plot (title bar
// to move it, close button), hides itself automatically or is docked left or right; it lays
// itself out from the names' extents, scrolls by entries and by pixels with its own scroll
// bars, answers hit tests, draws into the plot's inverted context and decides which parts of
// the section names tell its curves apart (its cLegendNameParts). GUI thread only.
//
// Coordinates are the plot's (x from the left, y upward from the bottom): the legend spans
// (x, y) to (x + width, y + totalHeight), its entries the lower bodyHeight pixels, the title
// bar the band above.
#pragma once

#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/single_plot_widget_legend_types.h"
#include "gui/widgets/base_widget/gtk/drawing/qv_draw_context.h"

class gtkQvWidget;
class gtkQvMemoryDrawContextInverted;
class wxSinglePlotWidgetData;
class wxZovuDiridadaConfiguration;

class wxSinglePlotWidgetLegend : public singlePlotWidgetLegend::cLegendNameParts
{
public:
    using legend_type = singlePlotWidgetLegend::legend_type;
    static constexpr unsigned noCurve = 0xFFFFFFFFu;

    // parent gives the names' extents and the screen scale of the title bar (12 pixels
    // without one); curves belong to the plot window.
    wxSinglePlotWidgetLegend(gtkQvWidget* parent, wxZovuDiridadaConfiguration& configuration,
                             std::vector<wxSinglePlotWidgetData>& curves);

    // ---- layout and position -----------------------------------------------------------------
    // Rebuilds the entries and lays the legend out for the area (0, 0) to (maxX, maxY);
    // nothing for an empty area.
    void update(int maxX, int maxY);
    void updateForData(std::vector<wxSinglePlotWidgetData>& data, int& maxWidth, int& maxHeight,
                       unsigned& counter);
    // Docked types only: the band given by the plot window; true when anything changed.
    bool setFixedPosition(int newX, int newY, int newWidth, int height);
    // Types 0 and 2: the top-right corner to (right, top).
    void setPosition(int right, int top);
    void setPositionImpl(int px, int py, int maxX, int maxY);
    // A title-bar drag to the pointer; true when the legend moved.
    bool moveLegend(int px, int py, int maxX, int maxY);
    // Keeps the distances to the area's right and top edges after a resize.
    void rePositionLegend(int maxX, int maxY);
    bool showLegendIfPossible(bool show, int maxX, int maxY);
    bool checkIfLegendIsShown() const;
    bool checkIfLegendCanBeToggled() const;
    bool checkIfVerticalScrollBarIsUsed() const;
    void getX1Y1(int& right, int& top) const;
    bool checkLegendIntersectsAxes(int xLimit, int yLimit) const;

    // ---- scrolling (each answers whether it could move) --------------------------------------
    bool scroll(bool up);
    bool horizontalScroll(bool left);
    bool moveTab();
    bool moveShiftTab();
    bool movePageUp();
    bool movePageDown();
    bool moveHome();
    bool moveEnd();
    bool scrollToPosition(int px, int py);
    bool horizontalScrollToPosition(int px, int py);
    // Thumb drags; a track of 4 pixels or less ignores them.
    bool moveScrollBar(int px, int py);
    bool moveHorizontalScrollBar(int px);
    void getScrollBarPosition(int& top, int& length) const;
    void getHorizontalScrollBarPosition(int& right, int& length) const;

    // ---- hit tests ---------------------------------------------------------------------------
    bool checkInBBox(int px, int py) const;
    // The title bar; remembers the grab offset.
    bool checkOverDecoration(int px, int py);
    bool checkOverCloseButton(int px, int py) const;
    bool checkOverScrollBar(int px, int py) const;
    bool checkOverHorizontalScrollBar(int px, int py) const;
    // The curve index of the entry under (px, py), noCurve for none.
    unsigned getCurveIndex(int px, int py, bool& imag) const;

    // ---- drawing -----------------------------------------------------------------------------
    void clear(gtkQvMemoryDrawContextInverted& dc) const;
    void draw(gtkQvMemoryDrawContextInverted& dc, int, int, int maxX, int maxY,
              unsigned frameColour);
    void drawLegendEntry(gtkQvMemoryDrawContextInverted& dc, const wxSinglePlotWidgetData& curve,
                         bool imag, int textX, int top, unsigned colour, int textLimit) const;
    void drawEntry(gtkQvMemoryDrawContextInverted& dc, int textX, int top,
                   qvDrawContext::cQvPen pen, bool lineDrawn, int symbol, int lineStyle,
                   bool highlighted) const;
    void drawTruncatedText(gtkQvMemoryDrawContextInverted& dc, const std::string& text, int textX,
                           int top, int limit) const;
    // The text, or as many of its first characters as fit with "..." (at least "...").
    static std::string computeTruncatedText(gtkQvMemoryDrawContextInverted& dc,
                                            const std::string& text, int available);

    // ---- entries -----------------------------------------------------------------------------
    const wxSinglePlotWidgetData* getCurvePtr(unsigned entry) const;
    std::string getCurveName(unsigned entry) const;
    bool getFlagImagPart(unsigned entry) const;
    // The name an entry shows (the curve-name label).
    std::string getEntryName(const wxSinglePlotWidgetData& curve, bool imag) const;
    // Which section-name parts and sweep values differ among the plotted curves.
    void computeSectionNameGeneFlags();

    std::vector<wxSinglePlotWidgetData>& data() { return *curves; }
    const std::vector<wxSinglePlotWidgetData>& data() const { return *curves; }
    wxZovuDiridadaConfiguration& confData() const { return *configuration; }

    // ---- fields, in declared order -----------------------------------------------------------
    gtkQvWidget* parentWidget = nullptr;
    std::vector<wxSinglePlotWidgetData>* curves = nullptr;
    wxZovuDiridadaConfiguration* configuration = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int bodyHeight = 0;
    int contentWidth = 0;
    bool flagHorizontalScrollBar = false;
    int totalHeight = 0;
    int entryHeight = 0;
    int numberOfColumns = 1;
    int numberOfRows = 0;
    int grabX = 0;
    int grabY = 0;
    int scrollBarThickness = 6;
    int rightGap = 0;
    int topGap = 0;
    unsigned legendType = singlePlotWidgetLegend::legend_none;
    unsigned firstVisibleEntry = 0;
    int horizontalOffset = 0;
    unsigned visibleEntries = 0;
    unsigned numberOfEntries = 0;
    std::vector<unsigned> entryCurveIndex;
    std::vector<bool> entryImagPart;
    qvDrawContext::cQvBrush selectionBrush;
    int horizontalGrabX = 0;
    int verticalGrabY = 0;

private:
    double screenScale() const;
    // Title bar height and close-button size: 12 pixels times the application's scale.
    int decorationSize() const;
    bool checkIsFloating() const;
    // Moves the vertical position by n entries (n > 0 towards the first).
    bool scrollEntries(int n);
    bool scrollPixels(int n);
};
