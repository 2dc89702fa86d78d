// The sidebar's indicator and the bar that holds indicators.
#include "gui/widgets/sidebar/sidebar_indicator_widget.h"

#include <algorithm>
#include <cstdlib>

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"

template class cQvAutoHiddenIndicatorWidget<cQvToolOrMenuBar>;

namespace sidebarIndicatorWidget
{

// ---------------------------------------------------------------------------------------
// cBarForIndicator

cBarForIndicator::cBarForIndicator(gtkQvWidget* parent)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0)
{
    setWidgetLabel("cBarForIndicator");
    bgStyle = qvSystemSettings::bg_style_window;
    registerEventHandlers(true, false, false, false, false, false);
}

void cBarForIndicator::boxSizerVirtualGetWidgetMinimumSize(int& w, int& h) const
{
    w = 1;
    h = 0;
    for (const gtkQvWidget* child : childWidgets()) {
        int childWidth = 0;
        int childHeight = 0;
        child->boxSizerVirtualGetWidgetMinimumSize(childWidth, childHeight);
        w = std::max(w, childWidth);
        h += childHeight;
    }
    h = std::max(h, 1);
}

void cBarForIndicator::layoutIndicators()
{
    int y = 0;
    for (gtkQvWidget* child : childWidgets()) {
        int childWidth = 0;
        int childHeight = 0;
        child->boxSizerVirtualGetWidgetMinimumSize(childWidth, childHeight);
        child->resizeWidget(0, y, width, childHeight);
        y += childHeight;
    }
}

void cBarForIndicator::on_size(int, int)
{
    layoutIndicators();
}

void cBarForIndicator::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
}

// ---------------------------------------------------------------------------------------
// cIndicator

cIndicator::cIndicator(gtkQvWidget* parent, cIndicatorVirtual& ownerOfIndicator,
                       std::weak_ptr<char> ownerLife)
    : cQvAutoHiddenIndicatorWidget<cQvToolOrMenuBar>(parent), owner(ownerOfIndicator),
      lifeOfOwner(std::move(ownerLife))
{
    setWidgetLabel("sidebarIndicator");
    sizer.flagVertical = true;
}

void cIndicator::setEntries(const std::vector<cEntry>& pages)
{
    clearMenu();
    for (unsigned i = 0; i < pages.size(); ++i) {
        const long id = firstEntryCommandId + static_cast<long>(i);
        pushMenuEntry(pages[i].bitmapId, qv3::cQvString(pages[i].label), id, false, 0);
        if (!pages[i].enabled)
            enableMenuEntry(id, false);
    }
    int w = 0;
    int h = 0;
    boxSizerVirtualGetWidgetMinimumSize(w, h);
    resizeWidget(w, h);
    // The bar lays its entries out only while shown; the entries have their places at once.
    layoutSizer(true);
    redrawRequired(true, true);
}

void cIndicator::setFlagCanBeDragged(bool flag)
{
    flagCanBeDragged = flag;
    if (!flag && flagDragging)
        endPress();
}

void cIndicator::boxSizerVirtualGetWidgetMinimumSize(int& w, int& h) const
{
    getWidgetBestSize(w, h, true);
}

void cIndicator::qvAutoHiddenIndicatorWidgetVirtualShow(bool clicked)
{
    if (!checkOwnerIsAlive())
        return;
    if (clicked)
        owner.indicatorVirtualClicked();
    else
        owner.indicatorVirtualEntered();
}

void cIndicator::on_commandEvent(long id)
{
    const long index = id - firstEntryCommandId;
    if (index < 0 || index >= static_cast<long>(entries.size()))
        return;
    stopIndicatorWidgetTimer();
    if (checkOwnerIsAlive())
        owner.indicatorVirtualClicked(static_cast<unsigned>(index));
}

void cIndicator::on_leftDown(int x, int y)
{
    stopIndicatorWidgetTimer();
    if (!flagCanBeDragged) {
        qvAutoHiddenIndicatorWidgetVirtualShow(true);
        return;
    }
    flagPressed = true;
    flagDragging = false;
    pressX = x;
    pressY = y;
}

void cIndicator::on_motion(int x, int y)
{
    if (!flagPressed) {
        cQvAutoHiddenIndicatorWidget<cQvToolOrMenuBar>::on_motion(x, y);
        return;
    }
    if (!flagDragging && std::abs(x - pressX) < dragThreshold &&
        std::abs(y - pressY) < dragThreshold)
        return;
    flagDragging = true;
    // In a bar the indicator stays put; elsewhere it follows the pointer inside its parent.
    if (dynamic_cast<cBarForIndicator*>(getParentWidgetPtr()) != nullptr)
        return;
    int parentWidth = 0;
    int parentHeight = 0;
    if (!getParentWidgetSize(parentWidth, parentHeight))
        return;
    const int newX = std::clamp(posX + x - pressX, 0, std::max(parentWidth - width, 0));
    const int newY = std::clamp(posY + y - pressY, 0, std::max(parentHeight - height, 0));
    resizeWidget(newX, newY, width, height);
    raiseWidget();
}

void cIndicator::on_leftUp(int x, int y)
{
    if (!flagPressed)
        return;
    const bool dragged = flagDragging;
    endPress();
    if (!dragged) {
        qvAutoHiddenIndicatorWidgetVirtualShow(true);
        return;
    }
    int screenX = 0;
    int screenY = 0;
    getWidgetScreenPosition(screenX, screenY);
    if (checkOwnerIsAlive())
        owner.indicatorVirtualMoved(screenX + x, screenY + y);
}

void cIndicator::on_hide()
{
    stopIndicatorWidgetTimer();
    endPress();
}

void cIndicator::endPress()
{
    flagPressed = false;
    flagDragging = false;
}

}  // namespace sidebarIndicatorWidget
