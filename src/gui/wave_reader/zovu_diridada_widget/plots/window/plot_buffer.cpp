// wxPlotBuffer: draw states and scrolling by copy.
#include "gui/wave_reader/zovu_diridada_widget/plots/window/plot_buffer.h"

#include "gui/widgets/base_widget/core/qv_system_settings_types.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context.h"

namespace plotBuffer
{

std::string draw_status_type_to_string(int status)
{
    switch (status) {
    case draw_none:
        return "none";
    case draw_background:
        return "bg";
    case draw_add_curve:
        return "add curve";
    case draw_drawing:
        return "drawing";
    case draw_only_axes:
        return "only axes";
    case draw_complete:
        return "complete";
    case draw_anti_aliasing:
        return "anti-aliasing";
    default:
        return std::string();
    }
}

}  // namespace plotBuffer

wxPlotBuffer::wxPlotBuffer(gtkQvWidget* widget, const wxZovuDiridadaConfiguration& configuration)
    : configuration(&configuration), widget(widget)
{}

void wxPlotBuffer::resetScrollOffsets()
{
    scrolledLeft = 0;
    scrolledRight = 0;
    scrolledDown = 0;
    scrolledUp = 0;
}

void wxPlotBuffer::setFullRedrawRequired()
{
    drawStatus = plotBuffer::draw_none;
    drawnCurves = 0;
    completeStatus = plotBuffer::draw_none;
    resetScrollOffsets();
}

void wxPlotBuffer::setCompleteBufferAxesRedrawRequired()
{
    if (completeStatus == plotBuffer::draw_complete)
        completeStatus = plotBuffer::draw_only_axes;
}

void wxPlotBuffer::setAddedCurve()
{
    if (drawStatus == plotBuffer::draw_complete)
        drawStatus = plotBuffer::draw_add_curve;
}

void wxPlotBuffer::setDrawingComplete()
{
    drawStatus = plotBuffer::draw_complete;
    completeStatus = plotBuffer::draw_complete;
    resetScrollOffsets();
}

void wxPlotBuffer::createBitmap(gtkQvDrawableBitmap& bitmap, int width, int height)
{
    if (widget != nullptr)
        bitmap.createBitmap(widget, width, height);
    else
        bitmap.createBitmap(static_cast<GdkDrawable*>(nullptr), width, height);
}

void wxPlotBuffer::resizeBuffer(int width, int height)
{
    if (plotBitmap.getSurface() != nullptr && plotBitmap.getWidth() == width &&
        plotBitmap.getHeight() == height)
        return;
    createBitmap(plotBitmap, width, height);
    createBitmap(tmpBitmap, width, height);
    setFullRedrawRequired();
}

void wxPlotBuffer::resizeCompleteBuffer(int width, int height)
{
    if (completeBitmap.getSurface() != nullptr && completeBitmap.getWidth() == width &&
        completeBitmap.getHeight() == height)
        return;
    createBitmap(completeBitmap, width, height);
    setFullRedrawRequired();
}

bool wxPlotBuffer::copyPlotToTmp(gtkQvWidget* drawingWidget)
{
    if (drawingWidget == nullptr)
        return false;
    gtkQvMemoryDrawContext dc(drawingWidget->getApplicationRoot(), tmpBitmap);
    dc.dBitmap(plotBitmap, 0, 0);
    return true;
}

void wxPlotBuffer::copyCurrentBufferToTmp(gtkQvWidget* drawingWidget)
{
    static_cast<void>(copyPlotToTmp(drawingWidget));
}

void wxPlotBuffer::shiftPlotBitmap(gtkQvWidget* drawingWidget, int x, int y)
{
    gtkQvMemoryDrawContext dc(drawingWidget->getApplicationRoot(), plotBitmap);
    dc.initWithBackgroundColour(qvSystemSettings::bg_style_colour,
                                configuration->basicSettings.getBackgroundColor());
    dc.dBitmap(tmpBitmap, x, y);
}

void wxPlotBuffer::scrollX(gtkQvWidget* drawingWidget, int dx)
{
    if (drawStatus != plotBuffer::draw_complete || !copyPlotToTmp(drawingWidget)) {
        setFullRedrawRequired();
        return;
    }
    drawStatus = plotBuffer::draw_add_curve;
    drawnCurves = 0;
    const int width = plotBitmap.getWidth();
    if ((dx > 0 && dx >= width) || (dx < 0 && -dx >= width)) {
        setFullRedrawRequired();
        return;
    }
    if (dx > 0)
        scrolledRight = dx;
    else
        scrolledLeft = -dx;
    shiftPlotBitmap(drawingWidget, -dx, 0);
}

void wxPlotBuffer::scrollY(gtkQvWidget* drawingWidget, int dy)
{
    if (drawStatus != plotBuffer::draw_complete || !copyPlotToTmp(drawingWidget)) {
        setFullRedrawRequired();
        return;
    }
    drawStatus = plotBuffer::draw_add_curve;
    drawnCurves = 0;
    const int height = plotBitmap.getHeight();
    if ((dy > 0 && dy >= height) || (dy < 0 && -dy >= height)) {
        setFullRedrawRequired();
        return;
    }
    if (dy > 0)
        scrolledUp = dy;
    else
        scrolledDown = -dy;
    shiftPlotBitmap(drawingWidget, 0, dy);
}

void wxPlotBuffer::adjustForScrolledBuffer(int& x0, int& y0, int& x1, int& y1) const
{
    if (scrolledRight != 0)
        x0 = x1 - scrolledRight - 1;
    else if (scrolledLeft != 0)
        x1 = x0 + scrolledLeft + 1;
    else if (scrolledDown != 0)
        y1 = y0 + scrolledDown + 2;
    else if (scrolledUp != 0)
        y0 = y1 - scrolledUp - 2;
}

std::string wxPlotBuffer::getBufferSatus(draw_status_type status) const
{
    return plotBuffer::draw_status_type_to_string(status);
}

std::string wxPlotBuffer::getBufferSatus() const
{
    return "(" + getBufferSatus(drawStatus) + "-" + getBufferSatus(completeStatus) + ")";
}
