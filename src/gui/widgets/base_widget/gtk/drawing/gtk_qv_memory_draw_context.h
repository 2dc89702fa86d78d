// gtkQvMemoryDrawContext: drawing with the helpers into a free drawable bitmap; nothing
// is copied anywhere.
#pragma once

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_draw_context.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_drawable_bitmap.h"
#include "gui/widgets/base_widget/gtk/drawing/qv_draw_context_extensions.h"

// The bitmap outlives the context; a bitmap without a surface gives a context that
// draws nothing. GUI thread only.
class gtkQvMemoryDrawContext : public qvDrawContext::cExtensions<gtkQvDrawContext>
{
public:
    gtkQvMemoryDrawContext(gtkApplicationRoot& root, gtkQvDrawableBitmap& bitmap)
        : qvDrawContext::cExtensions<gtkQvDrawContext>(root, bitmap)
    {
        setArrowSize(5);
    }

    // Kept for the generic widgets; answers false and leaves colour as it is.
    bool estimateBgColour(unsigned& /*colour*/, int /*x*/, int /*y*/, int /*width*/,
                          int /*height*/) const
    {
        return false;
    }
};
