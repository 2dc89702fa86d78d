// wxPlotBuffer: the off-screen state of one plot window: the plot bitmap (grid and curves),
// the complete bitmap copied to the screen, a scratch bitmap for scrolling, and the draw
// states that let the window redraw only what changed.
#pragma once

#include <string>

#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_drawable_bitmap.h"

class gtkQvWidget;

namespace plotBuffer
{

// State of a bitmap; the texts are those of getBufferSatus.
enum draw_status_type : int
{
    draw_none = 0,          // "none": everything must be drawn from scratch
    draw_background = 1,    // "bg": background and grid drawn, curves not complete
    draw_add_curve = 2,     // "add curve": curves beyond drawnCurves must be added
    draw_drawing = 3,       // "drawing": reserved
    draw_only_axes = 4,     // "only axes": complete bitmap only, axes must be redrawn
    draw_complete = 5,      // "complete": up to date
    draw_anti_aliasing = 6  // "anti-aliasing": reserved
};
std::string draw_status_type_to_string(int status);

}  // namespace plotBuffer

// The paint pipeline of the plot window reads and advances the states. GUI thread only.
class wxPlotBuffer
{
public:
    using draw_status_type = plotBuffer::draw_status_type;

    // The bitmaps follow the widget's window (image surfaces while it has none, or without
    // a widget).
    wxPlotBuffer(gtkQvWidget* widget, const wxZovuDiridadaConfiguration& configuration);
    wxPlotBuffer(const wxPlotBuffer&) = delete;
    wxPlotBuffer& operator=(const wxPlotBuffer&) = delete;

    void setFullRedrawRequired();
    void setCompleteBufferFullRedrawRequired() { completeStatus = plotBuffer::draw_none; }
    void setChangedSomething() { completeStatus = plotBuffer::draw_none; }
    void setCompleteBufferAxesRedrawRequired();
    void setAddedCurve();
    void setDrawingComplete();
    // New plot and scratch bitmaps (and a full redraw) unless the size is the same.
    void resizeBuffer(int width, int height);
    void resizeCompleteBuffer(int width, int height);
    void copyCurrentBufferToTmp(gtkQvWidget* widget);
    // Moves the plot bitmap's content by dx (content moves left for dx > 0) and records the
    // stripe to redraw; a shift of the bitmap's width or more, or a bitmap that was not
    // complete, asks for a full redraw.
    void scrollX(gtkQvWidget* widget, int dx);
    // The same upward (content moves down on the screen for dy > 0).
    void scrollY(gtkQvWidget* widget, int dy);
    // Narrows a redraw rectangle (plot coordinates, y upward) to the stripe a scroll uncovered.
    void adjustForScrolledBuffer(int& x0, int& y0, int& x1, int& y1) const;
    std::string getBufferSatus(draw_status_type status) const;
    // "(" plot bitmap state "-" complete bitmap state ")", for diagnostics.
    std::string getBufferSatus() const;

    // ---- members, in order ---------------------------------------------------------------------
    const wxZovuDiridadaConfiguration* configuration;
    gtkQvDrawableBitmap plotBitmap;
    gtkQvDrawableBitmap tmpBitmap;
    gtkQvDrawableBitmap completeBitmap;
    int drawnCurves = 0;
    bool paintEnabled = true;
    draw_status_type drawStatus = plotBuffer::draw_none;
    draw_status_type completeStatus = plotBuffer::draw_none;
    int scrolledLeft = 0;
    int scrolledRight = 0;
    int scrolledDown = 0;
    int scrolledUp = 0;

private:
    void createBitmap(gtkQvDrawableBitmap& bitmap, int width, int height);
    void resetScrollOffsets();
    // Copies the plot bitmap to the scratch one; false without a widget to draw with.
    bool copyPlotToTmp(gtkQvWidget* widget);
    void shiftPlotBitmap(gtkQvWidget* widget, int x, int y);

    gtkQvWidget* widget;  // not owned
};
