// Window-less child widgets. GTK back end.
#include "gui/widgets/base_widget/gtk/self_drawn/qv_simple_alien_widget.h"

#include <algorithm>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

cQvSimpleAlienWidget::cQvSimpleAlienWidget(gtkQvWidget* host)
    : cQvWidgetSizes(host->getApplicationRoot()), hostWidget(host)
{
    host->pushBackAlien(this);
}

cQvSimpleAlienWidget::cQvSimpleAlienWidget(cQvSimpleAlienWidget* parent)
    : cQvWidgetSizes(parent->globalTimer()), parentAlienWidget(parent)
{}

cQvSimpleAlienWidget::~cQvSimpleAlienWidget()
{
    // No other thread may wake the host for this widget from now on.
    detachFromOtherThreads();
    if (hostWidget != nullptr)
        hostWidget->eraseAlien(this);
}

// ---- event interface ----------------------------------------------------------------------

void cQvSimpleAlienWidget::wakeEffectiveParent()
{
    // Called by the timer thread or a posting thread: only the wake-up of the host, which
    // is thread-safe, happens here. The host delivers this widget's events on the GUI
    // thread after its own.
    if (gtkQvWidget* parent = getEffectiveParent())
        parent->insertCommandEvent(
            static_cast<long>(gtkApplicationRoot::commandThreadAndTimerEvents));
}

void cQvSimpleAlienWidget::on_threadEventInserted()
{
    wakeEffectiveParent();
}

void cQvSimpleAlienWidget::on_timerOccurredInThread()
{
    wakeEffectiveParent();
}

void cQvSimpleAlienWidget::redrawRequired(bool full, bool)
{
    if (gtkQvWidget* parent = getEffectiveParent())
        parent->redrawRequired(full, false);
}

// ---- pointer events -----------------------------------------------------------------------

bool cQvSimpleAlienWidget::handleMotion(int x, int y)
{
    if (!boxSizerVirtualCheckWidgetIsShown())
        return false;
    const int lx = x - posX;
    const int ly = y - posY;
    if (lx < 0 || ly < 0 || lx >= width || ly >= height) {
        if (flagEntered) {
            setFlagsEnterLeave(false, true, 0, 0);
            if (gtkQvWidget* parent = getEffectiveParent())
                parent->setToolTipText("");
        }
        return false;
    }
    if (!flagEntered) {
        setFlagsEnterLeave(true, false, lx, ly);
        if (flagEnabled) {
            if (gtkQvWidget* parent = getEffectiveParent())
                parent->setToolTipText(toolTipText);
        }
    }
    on_motion(lx, ly);
    return true;
}

bool cQvSimpleAlienWidget::handleMotionWithMouseCapture(int x, int y)
{
    on_motion(x - posX, y - posY);
    return true;
}

void cQvSimpleAlienWidget::handleLeftDown(int x, int y)
{
    onEvtLeftDown(x - posX, y - posY);
}

void cQvSimpleAlienWidget::handleLeftUp(int x, int y)
{
    on_leftUp(x - posX, y - posY);
}

void cQvSimpleAlienWidget::handleMiddleDown(int x, int y)
{
    on_middleDown(x - posX, y - posY);
}

void cQvSimpleAlienWidget::handleMiddleUp(int x, int y)
{
    on_middleUp(x - posX, y - posY);
}

void cQvSimpleAlienWidget::handleRightDown(int x, int y)
{
    on_rightDown(x - posX, y - posY);
}

void cQvSimpleAlienWidget::handleRightUp(int x, int y)
{
    on_rightUp(x - posX, y - posY);
}

// ---- layout-item interface ----------------------------------------------------------------

void cQvSimpleAlienWidget::boxSizerVirtualGetWidgetPositionAndSize(int& x, int& y, int& w,
                                                                   int& h) const
{
    x = posX;
    y = posY;
    w = width;
    h = height;
}

bool cQvSimpleAlienWidget::boxSizerVirtualResizeWidget(int x, int y, int w, int h)
{
    const bool changed =
        x != posX || y != posY || std::max(1, w) != width || std::max(1, h) != height;
    setPosXY(x, y);
    setSizeWH(w, h);
    on_size(w, h);
    return changed;
}

void cQvSimpleAlienWidget::boxSizerVirtualGetWidgetMinimumSize(int& w, int& h) const
{
    w = minimumWidth;
    h = minimumHeight;
}

void cQvSimpleAlienWidget::boxSizerVirtualGetWidgetMaximumSize(int& w, int& h) const
{
    w = maximumWidth;
    h = maximumHeight;
}

void cQvSimpleAlienWidget::boxSizerVirtualGetWidgetOptimumSize(int& w, int& h, int, int)
{
    w = minimumWidth;
    h = minimumHeight;
}

bool cQvSimpleAlienWidget::boxSizerVirtualSetFocusToWidget()
{
    if (hostWidget != nullptr)
        hostWidget->boxSizerVirtualSetFocusToWidget();
    else if (parentAlienWidget != nullptr)
        parentAlienWidget->boxSizerVirtualSetFocusToWidget();
    flagHasFocus = true;
    on_focusIn();
    return true;
}

void cQvSimpleAlienWidget::boxSizerVirtualClearFocusFromWidget()
{
    if (!flagHasFocus)
        return;
    flagHasFocus = false;
    on_focusLost();
}

bool cQvSimpleAlienWidget::boxSizerVirtualCheckWidgetOrChildHasFocus() const
{
    // The host answers; a nested widget asks the widget it is nested in.
    if (hostWidget != nullptr)
        return hostWidget->checkWidgetHasFocus();
    return parentAlienWidget != nullptr &&
           parentAlienWidget->boxSizerVirtualCheckWidgetOrChildHasFocus();
}

// ---- services -----------------------------------------------------------------------------

void cQvSimpleAlienWidget::getWidgetPosition(int& x, int& y) const
{
    x = posX;
    y = posY;
}

void cQvSimpleAlienWidget::getWidgetScreenPosition(int& x, int& y) const
{
    x = 0;
    y = 0;
    if (hostWidget != nullptr)
        hostWidget->getWidgetScreenPosition(x, y);
    else if (parentAlienWidget != nullptr)
        parentAlienWidget->getWidgetScreenPosition(x, y);
    x += posX;
    y += posY;
}

void cQvSimpleAlienWidget::getMousePositionOnScreen(int& x, int& y) const
{
    x = 0;
    y = 0;
    if (const gtkQvWidget* parent = getEffectiveParent())
        parent->getMousePositionOnScreen(x, y);
}

void cQvSimpleAlienWidget::getMousePositionOnWidget(int& x, int& y) const
{
    x = 0;
    y = 0;
    if (hostWidget != nullptr)
        hostWidget->getMousePositionOnWidget(x, y);
    else if (parentAlienWidget != nullptr)
        parentAlienWidget->getMousePositionOnWidget(x, y);
    x -= posX;
    y -= posY;
}

bool cQvSimpleAlienWidget::checkMouseIsOverWidget() const
{
    int x = 0;
    int y = 0;
    return checkMouseIsOverWidget(x, y);
}

bool cQvSimpleAlienWidget::checkMouseIsOverWidget(int& x, int& y) const
{
    getMousePositionOnWidget(x, y);
    return checkIsInBBox(x, y);
}

gtkQvWidget* cQvSimpleAlienWidget::getEffectiveParent()
{
    if (hostWidget != nullptr)
        return hostWidget;
    return parentAlienWidget != nullptr ? parentAlienWidget->getEffectiveParent() : nullptr;
}

const gtkQvWidget* cQvSimpleAlienWidget::getEffectiveParent() const
{
    if (hostWidget != nullptr)
        return hostWidget;
    return parentAlienWidget != nullptr ? parentAlienWidget->getEffectiveParent() : nullptr;
}

gtkApplicationRoot& cQvSimpleAlienWidget::getApplicationRoot() const
{
    return getEffectiveParent()->getApplicationRoot();
}

double cQvSimpleAlienWidget::getScreenScaleFactor() const
{
    const gtkQvWidget* parent = getEffectiveParent();
    return parent != nullptr ? parent->getApplicationRoot().getScreenScaleFactor() : 1.0;
}

void cQvSimpleAlienWidget::getWidgetTextExtent(const std::string& text, int& w, int& h) const
{
    w = 0;
    h = 0;
    if (const gtkQvWidget* parent = getEffectiveParent())
        const_cast<gtkQvWidget*>(parent)->getWidgetTextExtent(text, w, h);
}

bool cQvSimpleAlienWidget::showPopupMenuDialog(qv3::cQvMenuEntry& menu, int& id)
{
    id = 0;
    gtkQvWidget* parent = getEffectiveParent();
    return parent != nullptr && parent->showPopupMenuDialog(menu, id);
}

bool cQvSimpleAlienWidget::showPopupMenuDialog(qv3::cQvMenuEntry& menu, int x, int y, int& id)
{
    id = 0;
    gtkQvWidget* parent = getEffectiveParent();
    return parent != nullptr && parent->showPopupMenuDialog(menu, x, y, id);
}

bool cQvSimpleAlienWidget::showPopupMenuDialogFlex(qv3::cQvMenuEntry& menu, int x, int y,
                                                   bool flag1, bool flag2, int& id)
{
    id = 0;
    gtkQvWidget* parent = getEffectiveParent();
    return parent != nullptr && parent->showPopupMenuDialogFlex(menu, x, y, flag1, flag2, id);
}

void cQvSimpleAlienWidget::hidePopupMenu()
{
    if (gtkQvWidget* parent = getEffectiveParent())
        parent->hidePopupMenu();
}

bool cQvSimpleAlienWidget::checkPopupMenuIsShown() const
{
    const gtkQvWidget* parent = getEffectiveParent();
    return parent != nullptr && parent->checkPopupMenuIsShown(false);
}

void cQvSimpleAlienWidget::registerEventHandlers(bool expose, bool mouse, bool enterLeave,
                                                 bool keys, bool fifth, bool focus)
{
    if (gtkQvWidget* parent = getEffectiveParent())
        parent->registerEventHandlers(expose, mouse, enterLeave, keys, fifth, focus);
}

void cQvSimpleAlienWidget::commandEventFromChild(long id)
{
    gtkQvWidget* parent = getEffectiveParent();
    if (parent == nullptr)
        return;
    if (parent->flagForwardCommandEventsToParent)
        parent->commandEventFromChild(id);
    else
        parent->forwardCommandEvent(id);
}
