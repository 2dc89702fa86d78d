// gtkQvBufferedDrawContextInverted: paint passes of plots through the widget's off-screen
// bitmap.
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context_inverted.h"

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

gtkQvBufferedDrawContextInverted::gtkQvBufferedDrawContextInverted(gtkQvWidget* widget)
    : qvDrawContext::cExtensions<cQvDrawContextInverted<gtkQvDrawContext>>(
          qvDrawContext::checkedPaintWidget(widget).getApplicationRoot(),
          widget->getBitmapBuffer()),
      widget(widget)
{
    setArrowSize(5);
}

gtkQvBufferedDrawContextInverted::~gtkQvBufferedDrawContextInverted()
{
    deleteCairoRenderer();
    qvDrawContext::copyBitmapBufferToWindow(widget);
}
