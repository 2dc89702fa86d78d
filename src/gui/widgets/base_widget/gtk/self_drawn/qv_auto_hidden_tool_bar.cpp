// The auto-hiding tool bar. GTK back end.
#include "gui/widgets/base_widget/gtk/self_drawn/qv_auto_hidden_tool_bar.h"

#include "gui/widgets/base_widget/self_drawn/qv_auto_hidden_indicator_widget.h"

template class cQvAutoHiddenWidget<cQvToolOrMenuBar>;
// The painting for auto-hiding widgets that show only a border, and the indicator strip,
// instantiated here for the back end's widgets.
template void
cQvAutoHiddenWidget<cQvToolOrMenuBar>::onDisplayResizeBarsImpl<gtkQvBufferedDrawContext>();
template class cQvAutoHiddenIndicatorWidget<gtkQvWidget>;

cQvAutoHiddenToolBar::cQvAutoHiddenToolBar(gtkQvWidget* parent)
    : cQvAutoHiddenWidget<cQvToolOrMenuBar>(parent)
{
    setCurrentPosition(autoHiddenWidget::state_hidden);
}

void cQvAutoHiddenToolBar::setToolBarStyle(bool permanent, int position)
{
    setHiddenWidgetPositionInParent(position);
    setCurrentPosition(permanent ? autoHiddenWidget::state_permanently_shown
                                 : autoHiddenWidget::state_hidden);
}

void cQvAutoHiddenToolBar::disableAndHideToolBar()
{
    setCurrentPosition(autoHiddenWidget::state_disabled);
}

void cQvAutoHiddenToolBar::boxSizerVirtualGetWidgetMinimumSize(int& w, int& h) const
{
    getButtonSize(w, h);
    w += 8;
    h += 8;
    if (userResizedWidth > 0)
        w = userResizedWidth;
    if (userResizedHeight > 0)
        h = userResizedHeight;
}

void cQvAutoHiddenToolBar::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    const bool copy = checkIfBgHasToBeCopied(this);
    gtkQvBufferedDrawContext dc(this, copy);
    onDisplayImpl(dc, copy);
    const int w = width;
    const int h = height;
    switch (resizeBorderIndex) {
    case 1:
        dc.drawVerticalResizeBar(w - 2, h, 2);
        break;
    case 2:
        dc.drawVerticalResizeBar(2, h, 2);
        break;
    case 3:
        dc.drawHorizontalResizeBar(w, h - 2, 2);
        break;
    case 4:
        dc.drawHorizontalResizeBar(w, 2, 2);
        break;
    default:
        break;
    }
}
