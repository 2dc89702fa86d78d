// Widget geometry, background, hover and freeze bookkeeping.
#include "gui/widgets/base_widget/core/qv_widget_sizes.h"

#include <algorithm>

#include "gui/widgets/base_widget/core/qv_global_event_timer.h"

namespace
{

int atLeastOne(int value)
{
    return value <= 0 ? 1 : value;
}

}  // namespace

cQvWidgetSizes::cQvWidgetSizes(qv3::cQvGlobalEventTimer& timer)
    : qv3::cQvEventHandler(timer), bgStyle(timer.getDefaultBgStyle()),
      bgColour(timer.getSystemColor(qvSystemSettings::color_widget_background))
{}

cQvWidgetSizes::~cQvWidgetSizes()
{
    if (globalTimer().widgetUnderPointer == this)
        globalTimer().widgetUnderPointer = nullptr;
}

void cQvWidgetSizes::getWidgetOptimumSize(int& w, int& h, int, int)
{
    w = minimumWidth;
    h = minimumHeight;
}

void cQvWidgetSizes::setPosXY(int x, int y)
{
    posX = x;
    posY = y;
}

void cQvWidgetSizes::setSizeWH(int w, int h)
{
    width = atLeastOne(w);
    height = atLeastOne(h);
}

void cQvWidgetSizes::setWidgetClientSize(int w, int h)
{
    clientWidth = atLeastOne(w);
    clientHeight = atLeastOne(h);
}

void cQvWidgetSizes::setWidgetVirtualSize(int w, int h)
{
    virtualWidth = atLeastOne(w);
    virtualHeight = atLeastOne(h);
}

void cQvWidgetSizes::setWidgetMinimumSize(int w, int h)
{
    minimumWidth = atLeastOne(w);
    minimumHeight = atLeastOne(h);
}

void cQvWidgetSizes::increaseWidgetMinimumSize(int w, int h)
{
    minimumWidth = std::max(minimumWidth, w);
    minimumHeight = std::max(minimumHeight, h);
}

void cQvWidgetSizes::setWidgetMaximumSize(int w, int h)
{
    maximumWidth = std::max(w, 0);
    maximumHeight = std::max(h, 0);
}

void cQvWidgetSizes::setWidgetViewStart(int x, int y)
{
    viewStartX = x;
    viewStartY = y;
}

void cQvWidgetSizes::setWidgetBackgroundColour(unsigned colour)
{
    bgColour = colour;
    bgStyle = qvSystemSettings::bg_style_colour;
}

void cQvWidgetSizes::resetUniBackgroundStyle()
{
    bgStyle = qvSystemSettings::bg_style_window;
}

void cQvWidgetSizes::setBoxSizerImpl(cQvBoxSizer* sizer)
{
    boxSizer.reset(sizer);
}

void cQvWidgetSizes::getWidgetClientSize(int& w, int& h) const
{
    w = clientWidth;
    h = clientHeight;
}

void cQvWidgetSizes::getWidgetVirtualSize(int& w, int& h) const
{
    w = virtualWidth;
    h = virtualHeight;
}

void cQvWidgetSizes::getWidgetViewStart(int& x, int& y) const
{
    x = viewStartX;
    y = viewStartY;
}

void cQvWidgetSizes::getSizerSize(int& w, int& h) const
{
    if (!boxSizer) {
        w = h = 1;
        return;
    }
    w = boxSizer->usedWidth;
    h = boxSizer->usedHeight;
}

bool cQvWidgetSizes::checkIsInBBox(int x, int y) const
{
    return x > 0 && x < width && y > 0 && y < height;
}

void cQvWidgetSizes::convertMousePositionToParentCoordinates(int& x, int& y) const
{
    x += posX;
    y += posY;
}

bool cQvWidgetSizes::checkHorScrollBarIsUsed() const
{
    return clientWidth < virtualWidth;
}

bool cQvWidgetSizes::checkVerScrollBarIsUsed() const
{
    return clientHeight < virtualHeight;
}

bool cQvWidgetSizes::checkHorScrollEndReached() const
{
    return viewStartX >= virtualWidth - clientWidth;
}

bool cQvWidgetSizes::checkVerScrollEndReached() const
{
    return viewStartY >= virtualHeight - clientHeight;
}

unsigned cQvWidgetSizes::getWidgetBackgroundColour()
{
    cQvSystemSettings& settings = systemSettings();
    switch (bgStyle) {
    case qvSystemSettings::bg_style_widget:
        return settings.getSystemColor(qvSystemSettings::color_widget_background);
    case qvSystemSettings::bg_style_window:
    case qvSystemSettings::bg_style_window_fixed:
        return settings.getSystemColor(settings.checkBackgroundColourIsDefined()
                                           ? qvSystemSettings::color_window_background
                                           : qvSystemSettings::color_widget_background);
    case qvSystemSettings::bg_style_notebook:
        return settings.getSystemColor(qvSystemSettings::color_notebook_background);
    default:
        return bgColour;
    }
}

bool cQvWidgetSizes::checkIsSystemBackGround() const
{
    return bgStyle >= 1 && bgStyle <= 5;
}

bool cQvWidgetSizes::checkRedrawBackGround() const
{
    return bgStyle != 1 && bgStyle != 2;
}

int cQvWidgetSizes::incrementFreezeCounter()
{
    if (freezeCounter == 0)
        redrawWhileFrozen = false;
    return ++freezeCounter;
}

int cQvWidgetSizes::decrementFreezeCounter()
{
    if (freezeCounter > 0)
        --freezeCounter;
    return freezeCounter;
}

bool cQvWidgetSizes::checkIsFrozen()
{
    if (freezeCounter == 0)
        return false;
    redrawWhileFrozen = true;
    return true;
}

void cQvWidgetSizes::setFlagsEnterLeave(bool entered, bool left, int x, int y)
{
    if (entered != flagEntered) {
        flagEntered = entered;
        if (entered) {
            qv3::cQvGlobalEventTimer& timer = globalTimer();
            cQvWidgetSizes* previous = timer.widgetUnderPointer;
            if (previous != nullptr && previous != this) {
                timer.widgetUnderPointer = nullptr;
                previous->setFlagsEnterLeave(false, true, 0, 0);
            }
            timer.widgetUnderPointer = this;
            if (flagEnabled) {
                on_enter(x, y);
                on_enteredAdjustCursor();
            }
        }
    }
    if (left != flagLeft) {
        flagLeft = left;
        if (left && flagEnabled) {
            eventHandlerVirtualLeave();
            on_leave();
        }
    }
}

bool cQvWidgetSizes::setFocusForTraversalImpl(int& index, bool forward, bool& searching,
                                              bool allowFocus)
{
    return setFocusForTraversalImpl(boxSizer.get(), index, forward, searching, allowFocus);
}

bool cQvWidgetSizes::setFocusForTraversalImpl(cQvBoxSizer* sizer, int& index, bool forward,
                                              bool& searching, bool allowFocus)
{
    if (!flagTraversal || sizer == nullptr)
        return false;
    if (!allowFocus && searching)
        return false;
    return sizer->setFocusForTraversal(index, forward, searching, allowFocus);
}
