// gtkQvBufferedDrawContext: the context of one paint pass of a widget: draws into the
// widget's off-screen bitmap and shows the whole bitmap in the window when destroyed.
#pragma once

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_draw_context.h"
#include "gui/widgets/base_widget/gtk/drawing/qv_draw_context_extensions.h"

class gtkQvWidget;

namespace qvDrawContext
{
// Copies the widget's off-screen bitmap to its window at (0, 0), unclipped; nothing when
// the widget has no window.
void copyBitmapBufferToWindow(gtkQvWidget* widget);
// The widget of a paint pass; a null widget is a programmer's mistake.
gtkQvWidget& checkedPaintWidget(gtkQvWidget* widget);
}  // namespace qvDrawContext

// Made on the stack at the start of on_display; the widget must not be null. The
// off-screen bitmap is re-created at the widget's size when that changed, losing its
// contents. GUI thread only.
class gtkQvBufferedDrawContext : public qvDrawContext::cExtensions<gtkQvDrawContext>
{
public:
    // copyBackground is accepted and not used: the bitmap keeps what was drawn last.
    gtkQvBufferedDrawContext(gtkQvWidget* widget, bool copyBackground);
    ~gtkQvBufferedDrawContext();

    // Kept for the generic widgets; answers 0 and draws nothing.
    unsigned estimateBgColour(gtkQvWidget* /*widget*/) const { return 0; }
    gtkQvWidget* getWidget() const { return widget; }

private:
    gtkQvWidget* widget;
};
