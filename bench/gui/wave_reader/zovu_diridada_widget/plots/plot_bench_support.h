// Support of the plot benchmarks: GTK opened on the display before their scenes are built, and
// the picture the scenes draw into.
#pragma once

#include <gtk/gtk.h>

#include <cstdio>
#include <memory>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"

namespace plotBench
{

// GTK initialised; false, with the reason printed, without a display.
inline bool openDisplay(int& argc, char**& argv)
{
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return false;
    }
    return true;
}

// A bitmap of width x height pixels drawn through an inverted memory context.
struct cPicture
{
    gtkApplicationRoot root;
    gtkQvDrawableBitmap bitmap;
    std::unique_ptr<gtkQvMemoryDrawContextInverted> dc;

    cPicture(int width, int height)
    {
        bitmap.createBitmap(static_cast<GdkDrawable*>(nullptr), width, height);
        dc = std::make_unique<gtkQvMemoryDrawContextInverted>(root, bitmap);
        dc->invertedHeight = height - 1;
    }
};

}  // namespace plotBench
