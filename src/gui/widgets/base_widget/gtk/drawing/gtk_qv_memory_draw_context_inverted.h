// gtkQvMemoryDrawContextInverted: the memory context of plots, with the y axis up for
// the drawing helpers (cQvDrawContextInverted).
#pragma once

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_draw_context.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_drawable_bitmap.h"
#include "gui/widgets/base_widget/gtk/drawing/qv_draw_context_extensions.h"
#include "gui/widgets/base_widget/gtk/drawing/qv_draw_context_inverted.h"

class gtkQvMemoryDrawContextInverted
    : public qvDrawContext::cExtensions<cQvDrawContextInverted<gtkQvDrawContext>>
{
public:
    gtkQvMemoryDrawContextInverted(gtkApplicationRoot& root, gtkQvDrawableBitmap& bitmap)
        : qvDrawContext::cExtensions<cQvDrawContextInverted<gtkQvDrawContext>>(root, bitmap)
    {
        setArrowSize(5);
        invertedHeight = 0;
        invertedTextAscent = 0;
    }

    bool estimateBgColour(unsigned& /*colour*/, int /*x*/, int /*y*/, int /*width*/,
                          int /*height*/) const
    {
        return false;
    }
};
