// Drawing in plot coordinates (y upward from the bottom, text placed by its top edge) on
// the plot's inverted context: the legend's and the rulers' shared vocabulary.
#pragma once

#include <string>

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"

inline void plotLine(gtkQvMemoryDrawContextInverted& dc, int x1, int y1, int x2, int y2)
{
    dc.dLine(x1, dc.invertY(y1), x2, dc.invertY(y2));
}

// Filled with the brush and framed with the pen, (x, y) the lower-left corner; the frame
// covers width + 1 columns and height + 1 rows.
inline void plotRect(gtkQvMemoryDrawContextInverted& dc, int x, int y, int width, int height)
{
    dc.dRectangle(x, dc.invertedHeight - y - height, width, height);
}

// The text's top at plot height top (the context's text ascent must be current).
inline void plotText(gtkQvMemoryDrawContextInverted& dc, const std::string& text, int x, int top)
{
    dc.dText(text, x, dc.invertTextY(top));
}
